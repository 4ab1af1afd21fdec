#pragma once

#include "battle/screen/game_main_basic.h"

namespace vorn {

class SmartFoxBasic;

/// Base of the battle screens whose battle runs on a realtime server. A mode's `initServer` calls `useConnection` and
/// sends "InitGame". The first turn opens when the server says that every player is ready.
class GameMainRealtime : public GameMainBasic {
 public:
  void SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                         const Action<const RealtimeObject&>& callback = {}) override;

 protected:
  /// Listens to the lobby's connection for as long as this screen lives, or until `releaseConnection`.
  void useConnection(const Ref<SmartFoxBasic>& connection);
  /// Stops listening; the lobby keeps the connection.
  void releaseConnection();
  /// Whether the battle shows the emote picker and the fighters' emotes.
  virtual bool hasEmotes() const { return true; }
  /// The star cap of the fighters' cards at the opening.
  virtual int openingStarCap(const RealtimeObject& response) const { return kNoStarCap; }

  /// Also builds the emoji and hides the help.
  void initComponent() override;
  Routine startInitGame(RealtimeObject response) override;
  void initGameCompleteHandler(const RealtimeObject& response) override;
  void onChoseEmo(const std::string& emoId) override;
  void exitGame() override;

  Ref<SmartFoxBasic> smartFoxBasic;

 private:
  void initEmoji(Bundle& chat);
  void initEmotion(FighterSide& side, const Ref<Node>& prefab, const std::string& holder, const Action<>& onLoop);

  RealtimeObject responseInitGame;
};

}  // namespace vorn
