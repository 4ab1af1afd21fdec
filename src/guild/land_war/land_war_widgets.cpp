/*
 * Drives two small parts of the land war screen: the list entry that reports its land's id when
 * tapped, and the looping dots. An entry's tap goes to one handler shared by the whole class, and
 * the entry doesn't mark itself; SetSelected does that.
 */
#include "guild/land_war/land_war_widgets.h"

#include <string>

#include "core/json.h"
#include "core/utilities/formatting.h"
#include "core/whole_numbers.h"
#include "engine/ui/text.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(LandWarLandItem)
REGISTER_COMPONENT(LandWarTextFindLand)

namespace {

constexpr const char* kSelectedColor = "#00FFFF";
constexpr const char* kIdleColor = "#CCCCCC";
constexpr int kDots = 3;
constexpr float kTypingSeconds = 1;

}  // namespace

void LandWarLandItem::OnCreate() {
  btnSelect->HandleClick += Bind(this, [this] {
    if (onSelectLand) onSelectLand(idLand.Value());
  });
}

void LandWarLandItem::InitData(const JsonMap& data) {
  SetActive(true);
  idLand = data.GetInt("id");
  txtName->SetText("Land " + std::to_string(idLand.Value()));
}

void LandWarLandItem::SetSelected(bool isSelect) {
  effectSelect->SetActive(isSelect);
  txtName->SetColor(GameUtilities::HexToColor(isSelect ? kSelectedColor : kIdleColor));
}

void LandWarTextFindLand::OnEnable() {
  // The text is looked up on the first showing and reused later.
  if (!text) text = GetNode()->Get<Text>();
  typeDots();
}

// Stops the loop; showing the text again starts it anew from no dots.
void LandWarTextFindLand::OnDisable() { tween.Kill(); }

/// Reveals the dots one by one over a second, and starts again while the text is shown.
void LandWarTextFindLand::typeDots() {
  if (!GetNode()->ActiveInTree()) return;
  text->SetText("");
  // The running value is cut to a whole number of dots: halfway it is 1.5, so one dot shows.
  tween = Tweens::Value(this, 0, kDots, kTypingSeconds,
                        Bind(this, [this](double shown) { text->SetText(std::string(TruncToInt(shown), '.')); }))
              .SetEase(Ease::Linear)
              .OnComplete(Bind(this, &LandWarTextFindLand::typeDots));
}

}  // namespace vorn
