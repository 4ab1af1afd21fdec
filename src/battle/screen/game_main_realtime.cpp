/*
 * Connects the battle screen to a realtime server. Requests leave through `SendServerRequest`, and
 * what the server sends comes back to `handleReponse` once `useConnection` has registered it.
 * Set-up builds the base screen first and then the emote parts, which need both the base's nodes
 * and the chat bundle. The opening takes two steps joined by `responseInitGame`: `startInitGame`
 * stores the response and reports to the server, and `initGameCompleteHandler` later opens the
 * first turn from the stored copy.
 */
#include "battle/screen/game_main_realtime.h"

#include "battle/screen/chat_emo_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/prefabs_helper.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "net/realtime/smart_fox_basic.h"

namespace vorn {

void GameMainRealtime::useConnection(const Ref<SmartFoxBasic>& connection) {
  smartFoxBasic = connection;
  connection->AddListenerResponse(Bind(this, &GameMainBasic::handleReponse));
}

void GameMainRealtime::releaseConnection() {
  // Names the same object and method as `useConnection`, which is how the listener to remove is
  // identified. The field keeps its value, so `SendServerRequest` can still send afterwards.
  if (smartFoxBasic) smartFoxBasic->RemoveListenerResponse(Bind(this, &GameMainBasic::handleReponse));
}

void GameMainRealtime::SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                                         const Action<const RealtimeObject&>& callback) {
  // Without a connection the request is dropped and `callback` is not passed to anyone, so a
  // caller must not count on an answer.
  if (smartFoxBasic) smartFoxBasic->HandleClientRequest(cmd, param, callback, true);
}

void GameMainRealtime::initComponent() {
  GameMainBasic::initComponent();
  // Must follow the base call, because `bindHelp` finds this canvas and switches it on.
  canvasHelp->SetActive(false);
  const Shared<Bundle> chat = AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::CHAT);
  // If the bundle is missing or the mode has no emotes, the emoji canvas stays hidden, as
  // `bindCanvases` left it.
  if (chat && hasEmotes()) initEmoji(*chat);
}

void GameMainRealtime::initEmoji(Bundle& chat) {
  canvasChatEmoji->SetActive(true);
  btnShowEmoji = part("CanvasEmotion/Button")->Get<Button>();
  btnShowEmoji->OnClick = Bind(this, &GameMainRealtime::showChatEmoji);

  // Has to exist before the two `initEmotion` calls below, which clone its bubble button for each
  // side.
  chatEmoGamePlay = PrefabsHelper::CloneGameObject(chat.LoadTemplate(NamePrefabConstant::ChatEmotionGamePlay),
                                                   part("CanvasEmotion/PanelEmo"))
                        ->Get<ChatEmoGamePlay>();
  chatEmoGamePlay->InitComponent();
  chatEmoGamePlay->SetMask(part("CanvasEmotion/EventMask"));
  chatEmoGamePlay->OnChoseEmo = Bind(this, &GameMainRealtime::onChoseEmo);
  chatEmoGamePlay->HidePanel_Editor();

  const Ref<Node> icon = chat.LoadTemplate(NamePrefabConstant::EmojiIcon);
  initEmotion(sideLeft, icon, "EmotionLeft", Bind(this, &GameMainRealtime::onEndEmotionLeft));
  initEmotion(sideRight, icon, "EmotionRight", Bind(this, &GameMainRealtime::onEndEmotionRight));
}

void GameMainRealtime::initEmotion(FighterSide& side, const Ref<Node>& prefab, const std::string& holder,
                                   const Action<>& onLoop) {
  const Ref<Node> parent = transformCenter->Find(holder);
  side.EmotionChat = PrefabsHelper::CloneGameObject(prefab, parent)->Get<Skeleton>();
  // The clip's name is dropped, so `onLoop` runs at the end of whichever clip completes.
  side.EmotionChat->Animation()->OnClipComplete += [onLoop](const std::string&) { onLoop(); };
  side.EmotionChat->SetActive(false);
  side.BubbleChat = PrefabsHelper::CloneGameObject(chatEmoGamePlay->ButtonBubbleChat(), parent);
  side.BubbleChat->SetActive(false);
}

Routine GameMainRealtime::startInitGame(RealtimeObject response) {
  // Kept for `initGameCompleteHandler`, whose own argument is ignored.
  responseInitGame = response;
  co_await NextFrame();
  Log::Debug("init user");
  showFighters(response, openingStarCap(response));
  playEffectAndSoundReadyGame();
  SendServerRequest(ServerCommand::INIT_GAME_COMPLETE, {});
}

void GameMainRealtime::initGameCompleteHandler(const RealtimeObject&) {
  // Without an attacker there is no turn to open, so the message is ignored.
  if (!UserControllerAttack) return;
  beginFirstTurn(responseInitGame);
}

void GameMainRealtime::onChoseEmo(const std::string& emoId) {
  Log::Debug("onChoseEmo {}", emoId);
  SendServerRequest(ServerCommand::CHAT_EMOTION, {{ServerKey::ID, emoId}});
}

void GameMainRealtime::exitGame() {
  if (IsEndGame) return;
  AllowAction = false;
  SendServerRequest(ServerCommand::EXIT_GAME, {});
}

}  // namespace vorn
