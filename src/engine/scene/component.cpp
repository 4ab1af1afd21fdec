/*
 * Moves a component between created, running, removed and finished, and calls its virtual hooks
 * through Stage::run on the way. The flags keep a hook from running twice for one change;
 * `running` follows from being created, enabled and active in the tree. Once removed, a component
 * can no longer be enabled, created or start routines.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/stage.h"

namespace vorn {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (flags.enabled == enabled || flags.removed) return;
  flags.enabled = enabled;
  ownerNode->MarkLayoutDirty();
  refreshRunning();
}

void Component::RemoveComponent() {
  if (flags.removed) return;
  // Has to come before `removed` is set: SetEnabled returns early on a removed component, so
  // OnDisable would not run.
  SetEnabled(false);
  StopAllRoutines();
  flags.removed = true;
  Stage::bury(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!ActiveInTree() || flags.removed) {
    Log::Debug("{}: no routine starts on an inactive node", ownerNode->Name());
    return {};
  }
  flags.hasRoutines = true;
  return Routines::start(std::move(routine), this);
}

void Component::StopAllRoutines() {
  if (std::exchange(flags.hasRoutines, false)) Routines::stopAllOf(this);
}

void Component::SetUpdating(bool updating) {
  flags.updates = updating;
  // A component that is not running is left unlisted here; refreshRunning lists it when it starts.
  if (updating && flags.running) Stage::list(*this);
}

void Component::createIfDue() {
  if (flags.created || flags.removed || !ActiveInTree()) return;
  flags.created = true;
  Stage::run(*this, &Component::OnCreate);
}

void Component::refreshRunning() {
  const bool shouldRun = flags.created && IsActiveAndEnabled();
  if (flags.running == shouldRun) return;
  flags.running = shouldRun;
  if (shouldRun) Stage::list(*this);
  Stage::run(*this, shouldRun ? &Component::OnEnable : &Component::OnDisable);
}

void Component::finish() {
  if (flags.created && !std::exchange(flags.finished, true)) Stage::run(*this, &Component::OnDestroy);
}

}  // namespace vorn
