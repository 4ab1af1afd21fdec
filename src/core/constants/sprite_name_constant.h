/*
 * Supplies sprite names for the board and rankings.
 */
#pragma once

namespace vorn {

/// Names of board and ranking sprites.
struct SpriteNameConstant {
  static constexpr const char* SPEC_PIECE = "SpecPiece";
  static constexpr const char* PIECE = "Piece";
  static constexpr const char* FRAME_TURN = "FrameTurn";
  static constexpr const char* BG_BOARD = "mBgGems";
  // Both values end in an underscore, unlike the whole names above, and differ only by "PVP".
  static constexpr const char* ARENA_TOP_ICON = "TopItem-top_";
  static constexpr const char* ARENA_PVP_TOP_ICON = "TopPVPItem-top_";
};

}  // namespace vorn
