#pragma once

#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/scene/component.h"

namespace vorn {

/// A wheel that its screen turns by hand, one frame at a time, toward a sector that the server chose. It runs on frame
/// time and ends on time, exactly on its target, whatever the frames were; the next turn starts where this one stopped.
class WheelSpin {
 public:
  /// Where the next turn starts from once this one has stopped.
  enum class Rest {
    KeepSign,  // the target less its whole turns, negative for a wheel that turns backwards
    IntoTurn,  // brought into 0 to 360
  };

  struct Shape {
    /// By 1-based sector, the angle at which that sector stands under the pointer.
    std::vector<float> sectorAngles;
    /// Degrees of whole turns added on the way.
    float turns = 1440;
    /// A backward wheel goes to −(turns − angle).
    bool backwards = false;
    float seconds = 5;
    Ease ease = Ease::OutCubic;
    Rest rest = Rest::KeepSign;
  };

  WheelSpin() = default;
  explicit WheelSpin(Shape shape) : shape(std::move(shape)) {}

  /// Turns toward the sector, `extra` degrees further. False, and no turn, for a sector outside the table.
  bool Start(int sector, float extra = 0);
  /// Turns to exactly that angle, as a pointer drawn at random does.
  void StartTo(float target);
  /// Advances by the frame's time and gives the angle to draw.
  float Step(float seconds);
  /// Jumps to the end.
  void Finish();

  bool IsRunning() const { return running; }
  /// The eased share of the way, 0 to 1.
  float Progress() const;
  float Angle() const;
  float Target() const { return target; }
  /// Where the next turn starts.
  float StartAngle() const { return start; }
  /// The angle at which a sector stands, or nothing when the table has no such sector.
  std::optional<float> SectorAngle(int sector) const;

 private:
  void stop();

  Shape shape;
  float start = 0;
  float target = 0;
  float elapsed = 0;
  bool running = false;
};

/// How many pegs, `pegs` evenly round the rim with the first at `pegOffset` degrees, lie between two angles.
int PegCrossings(float from, float to, int pegs, float pegOffset);

/// The tick of a wheel's pointer against the pegs on its rim: each frame in which the rim's angle under the pointer
/// crosses a peg plays the one hit sound of whichever wheel screen opened last. It sits on the pointer, and `rim` names
/// the turning node among the pointer's siblings.
class WheelCheckHitPoint : public Component {
 public:
  /// Set by each wheel screen as it opens, replacing the last one's; never appended to.
  static inline Action<> HitSoundAction;

 private:
  void OnEnable() override;
  void LateUpdate() override;
  float relativeAngle() const;

  std::string rim;
  int pegs = 8;
  float pegOffset = 0;  // degrees of the first peg
  FIELDS(rim, pegs, pegOffset)

  Ref<Node> rimNode;
  float lastAngle = 0;
};

/// The slow sway of a wheel at rest, on the wheel's node: out to one side by a few degrees and back, then to the other
/// side. It centres on the z part of the orientation quaternion of `base` (a sibling's name; the wheel itself when
/// empty) read as degrees, which is always within a degree of 0.
class IdleSwing : public Component {
 public:
  void StartSwing();
  void StopSwing();
  bool IsSwinging() const { return sequence.IsActive(); }

 private:
  void swingOnce();

  std::string base;
  int maxDegrees = 17;
  FIELDS(base, maxDegrees)

  Sequence sequence;
  int side = 1;
};

/// A sector's chance in per cent, to hundredths (halves to even); 0 when the weights sum to nothing.
float SectorChance(double weight, double totalWeight);
/// "Chance: 33.33%", for an item's tooltip.
std::string ChanceNote(float chance);
/// Puts the chance into the tooltip of the item card under `container`, once the card has been laid out.
void NoteChanceLater(const Object* owner, const Ref<Node>& container, float chance);

}  // namespace vorn
