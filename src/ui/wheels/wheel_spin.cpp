/*
 * Turns a wheel to a set angle in a set time, ticks as pegs go by, sways a wheel at rest and works
 * out chances. A screen calls `Start` or `StartTo` and then draws what `Step` returns in each
 * frame. `WheelSpin` touches no node itself; the tick and the sway work on the rotations of nodes,
 * so the tick follows a turn only once its angle is drawn.
 */
#include "ui/wheels/wheel_spin.h"

#include <fmt/format.h>
#include <cmath>

#include "boot/localised.h"
#include "engine/base/random.h"
#include "ui/rewards/general_item.h"

namespace vorn {

REGISTER_COMPONENT(WheelCheckHitPoint)
REGISTER_COMPONENT(IdleSwing)

namespace {

constexpr float kFullTurn = 360;
constexpr float kChanceDelay = 0.3f;

// `fmod` keeps the sign, so −90 stays −90 there and becomes 270 here.
float withinTurn(float degrees) {
  const float reduced = std::fmod(degrees, kFullTurn);
  return reduced < 0 ? reduced + kFullTurn : reduced;
}

/// The z part of the orientation quaternion of a turn about the screen's normal.
float quaternionZ(float degrees) { return std::sin(degrees * std::numbers::pi_v<float> / 360); }

/// The way from one angle to another the short way round.
float shortestTo(float from, float to) {
  // From 350 to 10 the difference is −340, which becomes 20, so the result is 370 and the node
  // turns 20 degrees on instead of 340 back.
  float way = std::fmod(to - from, kFullTurn);
  if (way > kFullTurn / 2) way -= kFullTurn;
  if (way < -kFullTurn / 2) way += kFullTurn;
  return from + way;
}

}  // namespace

std::optional<float> WheelSpin::SectorAngle(int sector) const {
  // Sectors count from 1: sector 1 reads entry 0, and 0 itself is refused.
  if (sector < 1 || sector > static_cast<int>(shape.sectorAngles.size())) return std::nullopt;
  return shape.sectorAngles[sector - 1];
}

bool WheelSpin::Start(int sector, float extra) {
  const std::optional<float> angle = SectorAngle(sector);
  if (!angle) return false;
  // With an angle of 90 and turns of 1440, a forward wheel goes to 1530 and a backward one to
  // −1350. Both stand at 90 after whole turns. `extra` is added with its own sign in either
  // direction.
  StartTo((shape.backwards ? -(shape.turns - *angle) : *angle + shape.turns) + extra);
  return true;
}

void WheelSpin::StartTo(float targetAngle) {
  target = targetAngle;
  elapsed = 0;
  running = true;
}

float WheelSpin::Step(float seconds) {
  // At rest this is the reduced angle, while the step that ends a turn returns the full target;
  // the two differ by whole turns and look the same.
  if (!running) return start;
  elapsed += seconds;
  if (elapsed < shape.seconds) return Angle();
  stop();
  return target;
}

void WheelSpin::Finish() {
  if (running) stop();
}

void WheelSpin::stop() {
  elapsed = shape.seconds;
  running = false;
  // Dropping the whole turns keeps the next way from shrinking: after 1530 it starts at 90, not at
  // 1530. A target of −1350 rests at −270, or at 90 with `IntoTurn`.
  start = shape.rest == Rest::IntoTurn ? withinTurn(target) : std::fmod(target, kFullTurn);
}

float WheelSpin::Progress() const {
  // Avoids a division by zero; a wheel without a duration is at its end at once.
  if (shape.seconds <= 0) return 1;
  return std::clamp(Eased(shape.ease, std::clamp(elapsed / shape.seconds, 0.f, 1.f)), 0.f, 1.f);
}

float WheelSpin::Angle() const {
  if (!running) return target;
  return start + Progress() * (target - start);
}

int PegCrossings(float from, float to, int pegs, float pegOffset) {
  // With 8 pegs the spacing is 45, so going from 40 to 100 passes the pegs at 45 and 90 and gives
  // 2. Fewer than one peg counts as one.
  const float spacing = kFullTurn / static_cast<float>(std::max(pegs, 1));
  const auto peg = [&](float degrees) { return std::floor((degrees - pegOffset) / spacing); };
  return static_cast<int>(std::abs(peg(to) - peg(from)));
}

void WheelCheckHitPoint::OnEnable() {
  if (!rimNode && GetNode()->Parent()) rimNode = GetNode()->Parent()->Find(rim);
  // Taken anew so that turning done while the component was off does not sound as a tick.
  lastAngle = relativeAngle();
}

void WheelCheckHitPoint::LateUpdate() {
  const float angle = relativeAngle();
  // The new angle is stored as the old one is read. Several pegs crossed in one frame still give
  // one sound.
  if (PegCrossings(std::exchange(lastAngle, angle), angle, pegs, pegOffset) > 0) HitSoundAction();
}

float WheelCheckHitPoint::relativeAngle() const {
  return rimNode ? rimNode->Rotation() - GetNode()->Rotation() : GetNode()->Rotation();
}

void IdleSwing::StartSwing() {
  StopSwing();
  swingOnce();
}

// The handle is emptied before the kill, so `IsSwinging` is false from then on.
void IdleSwing::StopSwing() { std::exchange(sequence, {}).Kill(); }

// Plays one sway and then calls itself through the sequence's end, with new random times and
// width, until `StopSwing` kills the sequence. `side` flips each time, even across a stop.
void IdleSwing::swingOnce() {
  Random& random = Random::Global();
  const int amplitude = random.Range(5, maxDegrees + 1);
  const float out = random.Range(2.5f, 7.5f);
  const float back = random.Range(2.5f, 5.5f);
  const Ref<Node> wheel = GetNode();
  const Ref<Node> centreNode = base.empty() || !wheel->Parent() ? nullptr : wheel->Parent()->Find(base);
  const float centre = quaternionZ(centreNode ? centreNode->Rotation() : wheel->Rotation());
  const float aside = shortestTo(wheel->Rotation(), centre + static_cast<float>(side * amplitude));
  side = -side;
  sequence = Tweens::NewSequence(this);
  sequence.Append(Tweens::Rotate(wheel, aside, out).SetEase(Ease::OutQuad))
      .Append(Tweens::Rotate(wheel, shortestTo(aside, centre), back).SetEase(Ease::InQuad))
      .AppendCallback(Bind(this, &IdleSwing::swingOnce));
}

float SectorChance(double weight, double totalWeight) {
  if (totalWeight <= 0) return 0;
  // Rounds in hundredths of a per cent: a weight of 1 out of 3 gives 3333.3, then 3333, then
  // 33.33.
  return static_cast<float>(std::nearbyint(weight * 10000 / totalWeight) / 100);
}

std::string ChanceNote(float chance) { return fmt::format("{}: {}%", Localised("ratio"), chance); }

void NoteChanceLater(const Object* owner, const Ref<Node>& container, float chance) {
  Tweens::Delay(owner, kChanceDelay, [container, chance] {
    // The container may have been destroyed during the delay.
    if (!container) return;
    if (const Ref<GeneralItem> item = container->GetInChildren<GeneralItem>(true))
      item->AddNoteTooltip(ChanceNote(chance));
  });
}

}  // namespace vorn
