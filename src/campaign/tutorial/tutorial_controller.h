#pragma once

#include <string>
#include <vector>

#include "core/player/tutorial_state.h"
#include "engine/anim/tween.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Bundle;
class Button;
class GameMainBasic;
class Graphic;
class PetHouseItem;
class PieceController;
class TutorialHand;
class VideoPlayer;

/// Draws the tutorial's masks, hands and dialogs over whichever screen the player is on. It drives no screen: a step
/// points at something that the screen exposes, and is passed when one of that screen's hooks fires.
class TutorialController : public Component, public TutorialState {
 public:
  void SetAssetData(const Shared<Bundle>& bundle);
  /// Shows the current step, if it is one that can be entered from outside.
  void ShowStepTutorial();
  /// Leaves the masks, the input blocker and the dialogs that last for several steps.
  void HideAllStep();
  void HideHand3();
  /// Brings the hand back where it was, after the server has refused the action that it pointed at.
  void ShowHand3();
  bool IsShowHand() const { return goHand_3->ActiveInTree(); }
  /// Whether the player has been asked to take the explore gift.
  bool CheckCanStep1800() const { return goStep11->ActiveInTree(); }
  Routine enumeratorShowHand(Ref<Node> target);

  // The guided swaps of the scripted fight, and the way home from it.
  void OnShowStep5(const Ref<GameMainBasic>& battle, const Ref<Node>& center);
  void OnShowStep6(const Ref<GameMainBasic>& battle) { showSwap(battle, 1); }
  void OnShowStep7(const Ref<GameMainBasic>& battle) { showSwap(battle, 2); }
  void OnShowStep8(const Ref<GameMainBasic>& battle) { showSwap(battle, 3); }
  void OnShowStep9(const Ref<GameMainBasic>& battle) { showSwap(battle, 4); }
  void OnShowStep9_1(const Ref<GameMainBasic>& battle) { showSwap(battle, 5); }
  void StartTutorialHandSwap(const Ref<PieceController>& piece1, const Ref<PieceController>& piece2);
  void showStepAfterViewHelp();

  // Each leads the player back to a stage that has been lost.
  static void Step15Lose();
  static void Step17Lose();
  static void Step4600Lose();
  /// Points at the tower lobby's start button; the tower's battle is the next step.
  static void OnShowStep4800();

  /// The first pet has evolved.
  void OnPassStep22();
  // The quest screen has been laid out again after a claim.
  void OnShowStep30();
  void OnShowStepAfter5000();

  /// Where the swap hand starts and ends, in the world.
  Vec2 position1, position2;

 private:
  using Step = void (TutorialController::*)();

  /// Of a building, just above the town's mask.
  static constexpr int kLiftedOrder = 201;
  /// The pet house lays its cards out in this time.
  static constexpr float kCardPause = 0.2f;

  void OnCreate() override;
  void showLocalisedBubbles();
  void dispatch();
  void onFinishTutorial();

  // What the steps are made of.
  /// A missing target leaves the hand hidden. The caption is a text key; `labels` are what the step speaks of beside
  /// the target, which the hand must not hide, and `spokenOf` what only the caption must not.
  void pointAt(const Ref<Node>& target, const std::string& caption = {}, std::vector<Ref<Node>> labels = {},
               std::vector<Ref<Node>> spokenOf = {});
  /// Shows a dialog of the guide about a button, which it goes with; `subjects` are what else it speaks of.
  static void showDialog(const Ref<Node>& dialog, const Ref<Node>& button, std::vector<Ref<Node>> subjects = {});
  /// Dims the town but for one building, and points at that.
  void liftBuilding(const Ref<Node>& building, int order, const std::string& caption = {});
  static void lowerBuilding(const Ref<Node>& building);
  /// Takes no input meanwhile: no screen guards the gap between two steps.
  void afterPause(float seconds, Action<> step);
  /// A step may be shown twice before it is passed, and must be passed once.
  void hook(Action<>& slot, Step step);
  static void saveStep(int step);
  /// While an action waits for the home scene, the town takes no taps and opens nothing by itself.
  static void holdHome();

  // tutorial_intro.cpp
  void showIntro();
  void onShowStep3();
  void initVideoClip();
  Routine playVideo();
  void onStarted();
  void onFrameReady(int64_t frameIdx);
  void onErrorReceived(const std::string& message);
  void onEndVideo();
  void onSkipStep3();
  void finishVideoClip();

  // tutorial_fight.cpp
  void onShowStep4();
  void bindBoardMask();
  void showSkipQuestion(bool shown);
  void onPassNewbieComplete(const std::string& result);
  void showSwap(const Ref<GameMainBasic>& battle, size_t index);
  void onPassSwap(const Ref<GameMainBasic>& battle);
  std::vector<Ref<Node>> swapDialogs() const { return {goStep5, goStep6, goStep7, goStep8, goStep9, goStep9_1}; }
  void appearHand();
  void swapHand();
  void disappearHand();
  void destroyTweenerHand();

  // tutorial_first_pets.cpp
  void showFirstSummon();
  void resumeSecondSummon();
  void onShowStep1091(const Action<>& onStart, const Action<>& onDone);
  void onPassStep1091();
  void pointAtPull();
  void onShowStep1092();
  void onShowStep1904();
  void delaySummon1094();
  void onShowStep1093();
  void leaveSummon();
  void onShowStep11();
  void onPassStep11();
  void leaveTownForPetHouse();
  void onShowStep12();
  void pointAtFirstCombine();
  void onShowStep1201();
  void onShowStep1202();
  static Ref<PetHouseItem> cardOf(int petId);
  /// The combine button pointed at; empty when the pet has no card.
  Ref<Node> pointAtCombine(int petId, const std::string& caption);

  // tutorial_campaign.cpp
  void pointAtCampaign(int stepInLobby, Step onLobbyReady, const std::string& caption);
  static void lowerCampaign();
  void openCampaign(Step onLobbyReady);
  void pointAtStart(const std::string& caption);
  void pointAtListedPet(int petId, Step onChosen, const std::string& caption = {});
  void pointAtOkay(Step onAccepted);
  void onShowStep13();
  void onPassStep13();
  void onShowStep14();
  void onPassStep14();
  void onShowStep1500();
  void onPassStep1500();
  void onPassStep1501();
  void onPassStep1502();
  void onShowStep16();
  void pointAtSecondStage();
  void onPassStep16();
  void onShowStep18();
  void pointAtExploreGift();
  void onShowStep3800();
  void onPassStep3800();
  void onShowStep3901();
  void onShowStep3902();
  void onShowStep3903();
  void onPassStep4200();
  void onPassStep4300();
  void onShowStep4400();
  void onPassStep4400();
  void onShowStep4500();
  void onPassStep4500();

  // tutorial_growth.cpp
  void onShowStep19();
  void onPassStep19();
  void onShowStep20(int step);
  void pointAtNextPet();
  void onPassStep20(const Ref<PetHouseItem>& card);
  void onShowStep21();
  void pointAtLevelUp();
  void onShowStep22(const Ref<Node>& evolveButton);
  void initAndShowStep23();
  void onShowStep23();
  void onPassStep23();
  void onShowStep24();
  void onPassStep24();
  void leavePetScreens();

  // tutorial_quests.cpp
  void openQuests(Step onOpen);
  void pointAtSummonQuest();
  void initAndShowStep27() { openQuests(&TutorialController::onShowStep27); }
  void onShowStep27();
  void onShowStep28();
  void initAndShowStep29();
  void onShowStep29();
  void onPassStep26();
  void initAndShowStep30() { openQuests(&TutorialController::OnShowStep30); }

  // The feature tutorials, which only a step stored by the server leads to.
  void onPassStep3000();
  void onShowStep3100();
  void onShowStep3300();
  void onShowStep3500();
  void onShowStep4700();

  // tutorial_third_pet.cpp
  void onPassStep3300();
  void onShowStep3400();
  void onPassStep3500();
  void onShowStep3600();
  void onPassStep3600(const Ref<PetHouseItem>& card);
  void onShowStep3700();
  void onPassStep3700(int level);
  void onPassStep3701();
  void onPassStep3702();

  // tutorial_tower.cpp
  void onPassStep4700();
  void onShowStep4900();
  void onPassStep4900();

  // tutorial_check_in.cpp
  void onShowStep3200();
  void onPassStep3200();

  // tutorial_quest_loop.cpp
  void CheckStepAfter5000();
  void leaveSummonFor(Step next);
  void pointAtTutorialPull(const Ref<Node>& button, Step next);
  void onShowStep5100();
  /// Either guided pull has been sent.
  void onPassStep5100();
  void onShowStep5101();
  void onShowStep5401();
  void onShowStep5402();
  void enterForge();
  void onShowStep5201();
  void onPassStep5201();
  void onShowStep5501();
  void onPassStep5501();
  void OnShowStep5700();

  Ref<Node> goStep3, goTapOnStep3;
  Ref<Button> btnSkipStep3, btnOk_Step14, btnTapStep3;
  Ref<VideoPlayer> videoPlayer_Step3;
  Ref<Node> goStep5, goStep6, goStep7, goStep8, goStep9, goStep9_1;
  Ref<Node> goStep11, goStep12, goStep13, goStep14, goStep1200, goStep1500, goStep1901, goStep2100;
  Ref<Node> goHand_2, goHand_3, handFocus, imageBlockAction;
  float scaleHand = 1.5f;
  /// The pictures of the fight's dialogs, in every language.
  std::vector<Sprite> sprites;
  FIELDS(goStep3, goTapOnStep3, btnSkipStep3, btnTapStep3, btnOk_Step14, videoPlayer_Step3, goStep5, goStep6, goStep7,
         goStep8, goStep9, goStep9_1, goStep11, goStep12, goStep13, goStep14, goStep1200, goStep1500, goStep1901,
         goStep2100, goHand_2, goHand_3, handFocus, imageBlockAction, scaleHand, sprites)

  Ref<TutorialHand> hand;
  Ref<Graphic> spriteHand_2;
  Tween tweenerHand, sequenceHand;
  /// The masks hang under the battle and the town, and go with them.
  Ref<Node> goMaskGamePlay, goMaskHome;
  Ref<Node> transformPopupPassNewbie;
  std::vector<Ref<PieceController>> liftedPieces;
};

}  // namespace vorn
