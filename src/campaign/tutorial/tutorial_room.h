#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace vorn {

class Graphic;

/// Screen geometry shared by the hand, its caption and the guide's dialogs, which must leave in sight what the player
/// is to read and tap.
namespace TutorialRoom {

/// What a hidden square unit costs when the hand, its caption and the dialogs weigh their places: what must stay in
/// sight, then the other buttons that the player can tap, and what the words would hide of what can be read; anything
/// else costs 1.
constexpr float kHidingWhatMatters = 1000;
constexpr float kHidingAChoice = 100;
constexpr float kHidingAReading = 100;

/// A target that has moved this far, in canvas units, since a place was chosen for it needs a new one.
bool MovedFar(const Rect& then, const Rect& now);

float Area(const Rect& rect);
float Overlap(const Rect& a, const Rect& b);
/// The part of a rectangle that lies off the screen or in its margin.
float Outside(const Rect& rect);
/// Moves a rectangle onto the screen, within its margin, where it fits.
Rect OnScreen(Rect rect);
/// Grown by the gap that words keep from what they must leave in sight.
Rect Spaced(const Rect& rect);
/// The places on the screen for a rectangle like `start` whose middles lie within `reach` canvas units of its middle,
/// a step apart, `start` first.
std::vector<Rect> PlacesNear(const Rect& start, float reach);

/// The texts of the buttons and cards that hold a target: "Summon x1" over its price, the name and count of a card
/// whose picture is pointed at.
std::vector<Ref<Node>> LabelsAround(const Ref<Node>& target);

/// What the player reads: a text, counters among them, or a label drawn as a picture, a rarity's badge or an element's
/// icon.
bool IsReadable(const Graphic& graphic);

/// What lies on the screen, but for what is under `ignored`, through which it is seen.
struct Obstacles {
  /// The buttons that can be tapped outside the rows of a list, with their texts: the other choices of the step.
  std::vector<Rect> inReach;
  /// Every other text and button, but for backdrops and the rows of lists.
  std::vector<Rect> others;
  /// The rows of lists, which words may cover where they show no text, but not a hand.
  std::vector<Rect> rows;
  /// Whatever can be read, in the rows of lists too, which words must leave in sight.
  std::vector<Rect> readable;
};
Obstacles Gather(const std::vector<Ref<Node>>& ignored);

}  // namespace TutorialRoom
}  // namespace vorn
