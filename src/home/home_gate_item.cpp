/*
 * Fills the cards that stand for gates from a DataGate. Each InitData goes through showState,
 * which reads the data as open, locked by level or closed until a time, sets the parts that the
 * card kinds share and returns the state for the kind to refine. A closed gate runs a countdown
 * whose end removes the time from the data and calls onOpened.
 */
#include "home/home_gate_item.h"

#include "boot/localised.h"
#include "boot/sprite_atlas_helper.h"
#include "core/game_static.h"
#include "core/utilities/elements.h"
#include "core/utilities/views.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/home_support.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/number_image.h"

namespace vorn {

using namespace HomeSupport;

REGISTER_COMPONENT(HomeGateItem)
REGISTER_COMPONENT(HomeArenaGateItem)
REGISTER_COMPONENT(HomeGateMysteryLandItem)

namespace {

constexpr float kDigitSpacing = -5;
constexpr float kDigitScale = 0.55f;

// Most modules are their own title key; exchange_pet, for one, becomes exchange_pet_n.
std::string titleKeyOf(const std::string& module) {
  if (module == "arena_skill") return "arena_skill_event_name";
  if (module == "guardian") return "guardian_land";
  if (module == "exchange_pet" || module == "enhance") return module + "_n";
  return module;
}

std::string emphasised(const std::string& text) { return "<size=24><color=#FFFFCC>" + text + "</color></size>"; }

void paintBackground(const Ref<Image>& background, bool isOpen) {
  if (isOpen) return GameExtension::NormalColor(background, true);
  GameExtension::GrayColor(background, 1);
}

}  // namespace

void HomeGateItem::InitData(const DataGate& gate) {
  // This has to come first, because it sets Module, which the background's name is made from:
  // bg-arena_pve, for example.
  showState(gate);
  btnGo->HandleClick = gate.OnClickGo;
  imageBg->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, "bg-" + Module));
}

HomeGateItem::State HomeGateItem::showState(const DataGate& gate) {
  // A card can be filled again while it counts down, and the former countdown would go on writing
  // to txtRequire.
  StopTimer(timerController);
  currentActionGo = gate.OnClickGo;
  Module = gate.Data.GetString("module");
  txtTitle->SetText(Localised(titleKeyOf(Module)));

  State state = State::Open;
  // The level is tested before the time, so a gate with both shows as locked and starts no
  // countdown.
  if (gate.Data.ContainsKey("need_level")) {
    state = State::Locked;
    txtRequire->SetText(Localised("unlock_at_level", " " + emphasised(gate.Data.GetString("need_level"))));
  } else if (gate.Data.ContainsKey("time")) {
    state = State::Closed;
    showCountdown(gate);
  }
  transformRerequire->SetActive(state != State::Open);
  if (btnGo) btnGo->SetActive(state == State::Open);
  imageMaskClose->SetActive(false);
  showGUI(state == State::Open);

  goRank->SetActive(Module == "arena_pve" || Module == "arena_pvp");
  // The points are read for the two ranked arenas only, so other gates need not carry them.
  if (goRank->ActiveSelf()) showRank(gate.Data.GetInt("point").Value());
  return state;
}

void HomeGateItem::showCountdown(const DataGate& gate) {
  const auto showTime = [this](int seconds) {
    txtRequire->SetText(Localised("open_in", emphasised(GameUtilities::ConvertSecondToHHMMSS(seconds))));
  };
  const auto open = [this, gate] {
    // With the time left in, showState would find the gate closed again when onOpened refills the
    // card.
    gate.Data.Remove("time");
    onOpened(gate);
  };
  StartTimer(timerController, GetNode(), gate.Data.GetInt("time").Value(), Bind(this, open), Bind(this, showTime));
}

void HomeGateItem::showRank(int elo) {
  const std::string icon =
      Module == "arena_pve" ? GameUtilities::GetNameSpriteEloIcon(elo) : GameUtilities::GetNameSpriteEloIconPVP(elo);
  imageIcon->SetSprite(SpriteAtlasHelper::GetSpriteByName(GameStatic::IconRank, icon));
  numberImagePoint->ShowNumber(elo, sprites, "eloNumber-point", "", kDigitSpacing, NumberImage::TypeAlign::Center,
                               kDigitScale);
}

void HomeGateItem::showGUI(bool isOpen) {
  imageMaskClose->SetActive(true);
  paintBackground(imageBg, isOpen);
}

void HomeArenaGateItem::InitData(const DataGate& gate) {
  const bool isOpen = showState(gate) == State::Open;
  showNotify(isOpen && Module == "arena_skill");
  if (isOpen) return;
  // This undoes what showState has just set: the action is stored for any state, and the rank
  // shows for a ranked arena even while it is shut.
  currentActionGo.Clear();
  goRank->SetActive(false);
}

// Unlike the base, this leaves imageMaskClose hidden, as showState set it.
void HomeArenaGateItem::showGUI(bool isOpen) { paintBackground(imageBg, isOpen); }

void HomeArenaGateItem::onOpened(const DataGate& gate) {
  InitData(gate);
  // InitData lights the dot for an open arena_skill only, so a gate that has just opened gets its
  // dot after that call.
  showNotify(true);
}

void HomeArenaGateItem::showNotify(bool isNotify) { SetShown(transNotify, isNotify); }

void HomeGateMysteryLandItem::InitData(const DataGate& gate) {
  // Only a locked gate loses its action here; one that is closed until a time keeps it.
  if (showState(gate) == State::Locked) currentActionGo.Clear();
}

}  // namespace vorn
