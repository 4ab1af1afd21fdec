/*
 * Shows the gated modes as rows, each open, locked by level or counting down. InitDataMysteryLand
 * matches gates to rows by module key, and each row sets itself up from its gate's record. When a
 * countdown ends, the row takes the time out of the record and runs the same setup again, which
 * moves it to its next state.
 */
#include "rewards/offers/popup_mystery_land.h"

#include <algorithm>

#include "boot/localised.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "engine/anim/skeleton.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/data_gate.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(PopupMysteryLandItem)
REGISTER_COMPONENT(PopupMysteryLand)

namespace {

// Gives an empty sprite when no name matches, so callers need no check of their own.
Sprite spriteNamed(const std::vector<Sprite>& sprites, const std::string& name) {
  const auto found =
      std::find_if(sprites.begin(), sprites.end(), [&name](const Sprite& sprite) { return sprite.Name() == name; });
  return found != sprites.end() ? *found : Sprite();
}

}  // namespace

// A mode.

void PopupMysteryLandItem::InitData(const JsonMap& dataGate_Data, const Action<>& dataGate_OnClickGo) {
  data = dataGate_Data;
  go = dataGate_OnClickGo;
  // A row is set up more than once, so the click, the requirement and the old timer are reset
  // before a state is chosen.
  actionClick->HandleClick = go;
  transRequired->SetActive(false);
  // The member is emptied before the timer is destroyed, so the row never keeps a reference to a
  // dead one.
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();

  // A level lock wins over a time.
  if (data.ContainsKey("need_level")) {
    // Only the click is cleared; go keeps the action for a later setup.
    actionClick->HandleClick.Clear();
    skeleGraphic->Animation()->Play("old", true);
    transRequired->SetActive(true);
    imgRequired->SetSprite(spriteNamed(sprRequired, "lockLevel"));
    imgRequired->SetNativeSize();
    txtRequired->SetText(
        Localised("unlock_at_level",
                  " <size=24><color=#FFFFCC>" + std::to_string(data.GetInt("need_level").Value()) + "</color></size>"));
  } else if (data.ContainsKey("time")) {
    transRequired->SetActive(true);
    imgRequired->SetSprite(spriteNamed(sprRequired, "clockImg0001"));
    skeleGraphic->Animation()->Play("old", true);
    timerController = GameUtilities::CreateTimer(GetNode());
    timerController->InitTimer(
        data.GetInt("time").Value(),
        [label = txtRequired](int seconds) {
          label->SetText(Localised("open_in", "<size=22><color=#FFFFCC>" +
                                                  GameUtilities::ConvertSecondToHHMMSS(seconds) + "</color></size>"));
        },
        Bind(this, &PopupMysteryLandItem::onOpened));
  } else {
    skeleGraphic->Animation()->Play("action", true);
  }
  actionClick->SetActive(true);
}

void PopupMysteryLandItem::onOpened() {
  // Without this the setup below would find the time again and restart the countdown.
  data.Remove("time");
  InitData(data, go);
}

bool PopupMysteryLandItem::IsTappable() const { return static_cast<bool>(actionClick->HandleClick); }

// Judged by the playing clip, so renaming "action" in InitData must be matched here.
bool PopupMysteryLandItem::IsOpen() const { return skeleGraphic->Animation()->CurrentClip() == "action"; }

// The popup.

void PopupMysteryLand::InitDataMysteryLand(const std::vector<DataGate>& listModule) {
  SetActive(true);
  for (const DataGate& gate : listModule) {
    // A gate whose module has no row is skipped, and a row without a gate is left as it was.
    if (const Ref<PopupMysteryLandItem> row = Row(gate.Data.GetString("module")))
      row->InitData(gate.Data, gate.OnClickGo);
  }
  const Action<> back = Bind(this, &PopupMysteryLand::OnClickBack);
  // Removed first, so reopening the popup leaves a single back action.
  removeActionBack(back);
  AddActionBack(back);
}

Ref<PopupMysteryLandItem> PopupMysteryLand::Row(const std::string& module) const {
  for (const Ref<PopupMysteryLandItem>& row : mysteryLandItems) {
    if (row->Module == module) return row;
  }
  return nullptr;
}

void PopupMysteryLand::OnClickBack() {
  RemoveBasicModule();
  SetActive(false);
}

void PopupMysteryLand::OnClose_Editor() { OnClickBack(); }

}  // namespace vorn
