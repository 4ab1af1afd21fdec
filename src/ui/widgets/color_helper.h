/*
 * Constant colours and scale vectors, all fixed when compiling, so that using one costs no call
 * and needs no set-up order.
 */
#pragma once

#include "core/utilities/views.h"
#include "engine/base/color.h"

namespace vorn {

/// The colours that several screens share.
struct ColorHelper {
  // The channels are red, green, blue and alpha from 0 to 1, so this is black at four fifths of
  // full opacity.
  static constexpr Color BlackAlpha80{0, 0, 0, 0.8f};
  static constexpr Color BlackAlpha70{0, 0, 0, 0.7f};
  static constexpr Color WhiteAlpha70{1, 1, 1, 0.7f};
  static constexpr Color WhiteAlpha50{1, 1, 1, 0.5f};
  static constexpr Color White = Color::White();
  // FromBytes takes its channels from 0 to 255, unlike the braces above, so the two notations must
  // not be mixed.
  static constexpr Color ColorHitPointGamePlay = Color::FromBytes(255, 255, 107);
  static constexpr Color ColorGold = Color::FromBytes(255, 255, 153);
  // Taken from GameExtension and not written out again, so a change there reaches both names.
  static constexpr Color GreyDisable = GameExtension::GreyDisable;
  static constexpr Color GreyHighlight = GameExtension::GreyHighlight;
  static constexpr Color Alpha0 = Color::Clear();
  static constexpr Color Color_0_0_102 = Color::FromBytes(0, 0, 102);
  static constexpr Color Color_0_255_255 = Color::FromBytes(0, 255, 255);
  static constexpr Color Color_153_0_0 = Color::FromBytes(153, 0, 0);
  static constexpr Color Color_0_153_255 = Color::FromBytes(0, 153, 255);
  static constexpr Color Color_0_51_153 = Color::FromBytes(0, 51, 153);
  static constexpr Color Color_255_255_204 = Color::FromBytes(255, 255, 204);
  static constexpr Color Color_80_80_80 = Color::FromBytes(80, 80, 80);
  static constexpr Color Piece_1 = Color::FromBytes(200, 70, 15);
  static constexpr Color Piece_2 = Color::FromBytes(16, 82, 50);
  static constexpr Color Piece_3 = Color::FromBytes(4, 57, 144);
  static constexpr Color Piece_4 = Color::FromBytes(125, 0, 165);
  static constexpr Color Piece_5 = Color::FromBytes(198, 8, 0);
};

/// Scales that mirror or flatten a node.
struct VectorHelper {
  // Mirrors left and right.
  static constexpr Vec2 OneFlip{-1, 1};
  // Keeps the width and flattens the height to 0.
  static constexpr Vec2 Vector101{1, 0};
  // Mirrors top and bottom.
  static constexpr Vec2 FlipVertical{1, -1};
};

}  // namespace vorn
