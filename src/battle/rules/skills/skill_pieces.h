#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/rules/board/server_piece_data.h"
#include "core/json.h"

namespace vorn {

class ServerGameLogicBasic;

/// Marks board pieces for the attacker and lists the marks in a skill's result. A fighter has one holder of each kind
/// for the whole battle.
class ServerSkillData {
 public:
  explicit ServerSkillData(ServerGameLogicBasic& engine) : engine(engine) {}
  virtual ~ServerSkillData() = default;

 protected:
  ServerGameLogicBasic& engine;
};

/// Sets chess pieces of drawn kinds on random cells. The better kinds run out in the course of a battle.
class SkillChess : public ServerSkillData {
 public:
  static constexpr const char* PAWN = "pawn";
  static constexpr const char* ROOK = "rook";
  static constexpr const char* KNIGHT = "knight";
  static constexpr const char* BISHOP = "bishop";
  static constexpr const char* QUEEN = "queen";
  static constexpr const char* KING = "king";

  // The most that one fighter makes in a battle. MAX_PAWN does not limit the pawns, only their colours.
  static constexpr int MAX_PAWN = 16;
  static constexpr int MAX_ROOK = 4;
  static constexpr int MAX_KNIGHT = 4;
  static constexpr int MAX_BISHOP = 4;
  static constexpr int MAX_QUEEN = 2;
  static constexpr int MAX_KING = 2;

  using ServerSkillData::ServerSkillData;

  void GenerateChess(int maxChess, const JsonMap& config, const RealtimeObject& resEffect);

 private:
  using ChessList = std::vector<Shared<SkillPieceMark>>;

  std::string getColor(const ChessList& listChess, int cap) const;

  /// Every piece made so far, by kind.
  std::map<std::string, ChessList> DataChess;
};

/// Marks every mana piece.
class SkillMana3054 : public ServerSkillData {
 public:
  using ServerSkillData::ServerSkillData;
  void GenerateMana(const JsonMap& config, const RealtimeObject& resEffect) const;
};

/// Marks every shoot piece.
class SkillShoot3056 : public ServerSkillData {
 public:
  using ServerSkillData::ServerSkillData;
  void GeneratePieceShoot(const JsonMap& config, const RealtimeObject& resEffect) const;
};

/// Marks every beat piece.
class SkillBeat3070 : public ServerSkillData {
 public:
  using ServerSkillData::ServerSkillData;
  void GeneratePieceBeat(const JsonMap& config, const RealtimeObject& resEffect) const;
};

/// Marks every beat and shoot piece.
class SkillPiece5013 : public ServerSkillData {
 public:
  using ServerSkillData::ServerSkillData;
  void GeneratePiece5013(const JsonMap& config, const RealtimeObject& resEffect) const;
};

}  // namespace vorn
