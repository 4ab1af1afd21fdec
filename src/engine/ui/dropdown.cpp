#include "engine/ui/dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/camera.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(Dropdown)

void Dropdown::SetOptions(std::vector<std::string> newOptions) {
  options = std::move(newOptions);
  value = 0;
  showCaption();
}

void Dropdown::SetValue(int index) {
  const int before = std::exchange(value, std::max(std::min(index, static_cast<int>(options.size()) - 1), 0));
  showCaption();
  if (value != before) OnValueChanged(value);
}

Ref<Text> Dropdown::ItemText() const { return rowTemplate->GetNode()->GetInChildren<Text>(true); }

void Dropdown::OnEnable() { showCaption(); }

void Dropdown::onClicked() {
  popup->SetActive(!popup->ActiveSelf());
  rows->DestroyChildren();
  if (!popup->ActiveSelf()) return;
  for (int index = 0; index < std::ssize(options); ++index) addRow(index);
  placePopup();
}

/// As tall as its rows, up to its greatest height. Below the box when it fits there, else on the side with more room,
/// shortened to the room on that side.
void Dropdown::placePopup() {
  Placement placement = popup->GetPlacement();
  if (listHeight <= 0) listHeight = popup->Size().y;
  popup->SetHeight(listHeight);
  const float frame = listHeight - rows->Parent()->Size().y;
  const float wanted = std::min(listHeight, rows->Size().y + frame);
  const float gap = std::abs(placement.position.y);
  const Rect box = GetNode()->ScreenRect();
  const float pixelsPerUnit = GetNode()->Size().y > 0 ? box.height / GetNode()->Size().y : 1;
  const float below = box.y / pixelsPerUnit - gap;
  const float above = (Screen::Size().y - box.y - box.height) / pixelsPerUnit - gap;
  const bool downward = below >= wanted || below >= above;
  placement.anchorMin.y = placement.anchorMax.y = downward ? 0 : 1;
  placement.pivot.y = downward ? 1 : 0;
  placement.position.y = downward ? -gap : gap;
  popup->SetPlacement(placement);
  popup->SetHeight(std::max(std::min(wanted, downward ? below : above), 0.0f));
}

void Dropdown::addRow(int index) {
  const Ref<Node> row = rowTemplate->GetNode()->Clone(rows);
  row->SetActive(true);
  row->GetInChildren<Text>()->SetText(options[index]);
  row->Get<Button>()->OnClick += Bind(this, [this, index] { SetValue(index); });
}

void Dropdown::showCaption() {
  popup->SetActive(false);
  caption->SetText(value >= 0 && value < std::ssize(options) ? options[value] : "");
}

}  // namespace vorn
