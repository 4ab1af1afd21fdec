/*
 * Switches from one scene to the next, either at once or through a queue. Queued loads advance
 * with each step, the front one alone, and end in the same call that an immediate load uses. The
 * library of scene templates is made on first use and kept until the reset.
 */
#include "engine/assets/scenes.h"

#include <deque>

#include "engine/assets/archive.h"
#include "engine/assets/bundle.h"
#include "engine/scene/stage.h"

namespace vorn {
namespace {

constexpr float kHeldProgress = 0.9f;

std::string activeName;
std::deque<Shared<SceneLoad>> loads;
std::unique_ptr<TemplateLibrary> library;

bool checkKnown(const std::string& name) {
  const bool known = Scenes::Templates().Has(name);
  if (!known) Faults::Report("scenes", "no scene " + name);
  return known;
}

}  // namespace

TemplateLibrary& Scenes::Templates() {
  if (!library) {
    const FileSet files = ReadArchive(Resources::ContentRoot() + "/scenes").value_or(FileSet());
    library = std::make_unique<TemplateLibrary>("scenes", files, &Resources::Templates());
  }
  return *library;
}

Shared<SceneLoad> Scenes::LoadAsync(const std::string& name) {
  if (!checkKnown(name)) return {};
  return loads.emplace_back(MakeShared<SceneLoad>(SceneLoad{name}));
}

void Scenes::LoadNow(const std::string& name) {
  if (!checkKnown(name)) return;
  Stage::destroyScene();
  activeName = name;
  Templates().Launch(name);
  Guarded("scene loaded", [&] { OnLoaded(name); });
}

const std::string& Scenes::ActiveName() { return activeName; }

void Scenes::step() {
  if (loads.empty()) return;
  const Shared<SceneLoad> load = loads.front();
  // The first step just raises progress from 0 to 0.9, so even a load that is allowed to finish
  // does so at the second step at the earliest.
  if (std::exchange(load->progress, kHeldProgress) < kHeldProgress || !load->allowActivation) return;
  loads.pop_front();
  load->progress = 1;
  load->isDone = true;
  LoadNow(load->name);
}

void Scenes::reset() {
  activeName.clear();
  loads.clear();
  library.reset();
  OnLoaded.Clear();
}

}  // namespace vorn
