#include "engine/ui/dropdown.h"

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
