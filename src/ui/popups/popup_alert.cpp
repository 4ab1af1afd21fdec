#include "ui/popups/popup_alert.h"

#include "app/sound_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/outages.h"
#include "ui/popups/confirm_label.h"

namespace vorn {

REGISTER_COMPONENT(PopupAlert)

namespace {

void discard(const Ref<Node>& node) {
  if (node) node->Destroy();
}

}  // namespace

void PopupAlert::OnCreate() {
  btnCancel->OnClick += Bind(this, &PopupAlert::onClickButtonClose);
  transParentButton = btnConfirm->GetNode()->Parent();
}

void PopupAlert::ShowPopup(const std::string& text, const ParamAlert& options, int order, const Action<>& onShown) {
  // The player knows of the outage, whichever of its messages shows.
  if (options.Outage) Outages::Told();
  // An alert that cannot be closed is the only way on, to a reload or away from a battle that is over, often with the
  // game stopped behind it. One that can be closed must not take its place, or closing that would leave the player in a
  // game that no longer moves. Its own confirm action may raise any alert.
  if (ActiveSelf() && !canClose && !confirming && (options.CanClose || (outage && options.Outage))) return;
  ++showings;
  canvas->SetSortingOrder(order);
  txtContent->SetText(text);
  txtTitle->SetText(options.Title);
  txtTitle->GetNode()->Parent()->SetActive(!options.Title.empty());
  showButtons(options);

  OnConfirmAction = options.Callback;
  OnCancelAction = options.CallbackCancel;
  canClose = options.CanClose;
  outage = options.Outage;
  autoHide = options.AutoHide;
  tapToHide = options.TapToHide;
  // Once it knows what it shows, which decides whether it may stand over a battle.
  SetActive(true);
  AddActionBack(Bind(this, &PopupAlert::onClickButtonClose));
  onShown();
}

void PopupAlert::showButtons(const ParamAlert& options) {
  discard(goCloneButtonConfirm);
  if (options.GoCloneConfirm) cloneConfirmButton(options.GoCloneConfirm);
  SetConfirmLabel(*btnConfirm, options.TitleConfirm);
  btnConfirm->SetActive(options.VisibleBtnConfirm && !options.GoCloneConfirm);
  btnCancel->SetActive(options.VisibleBtnCancel);
}

void PopupAlert::cloneConfirmButton(const Ref<Node>& model) {
  const Ref<Node> standard = btnConfirm->GetNode();
  goCloneButtonConfirm = model->Clone(transParentButton);
  goCloneButtonConfirm->SetSiblingIndex(standard->SiblingIndex());
  goCloneButtonConfirm->SetLocalPosition(standard->LocalPosition());
  goCloneButtonConfirm->SetScale(standard->Scale());
  if (const Ref<Button> button = goCloneButtonConfirm->Get<Button>()) {
    button->OnClick += Bind(this, &PopupAlert::OnClickConfirmButton);
  }
}

Ref<Node> PopupAlert::CreateNewTransButtonParent() {
  transNewButton = Node::Create("NewButtons", transParentButton);
  return transNewButton;
}

void PopupAlert::OnClickConfirmButton() {
  const int confirmed = showings;
  const Ref<Node> extraButtons = transNewButton;
  if (OnConfirmAction) OnCancelAction.Clear();
  confirming = true;
  OnConfirmAction();
  confirming = false;
  discard(extraButtons);
  PlayButtonSound();
  if (showings != confirmed) return;
  if (autoHide) return hide();
  SetActive(true);
}

void PopupAlert::onClickButtonClose() {
  PlayButtonSound();
  OnHidePopupAlert();
}

void PopupAlert::OnClose_Editor() {
  if (tapToHide) OnHidePopupAlert();
}

void PopupAlert::OnHidePopupAlert() {
  if (!canClose) return;
  const int closed = showings;
  discard(transNewButton);
  OnCancelAction.Take()();
  if (showings == closed) hide();
}

void PopupAlert::hide() {
  OnCancelAction.Clear();
  SetActive(false);
  RemoveBasicModule();
}

}  // namespace vorn
