#pragma once

#include <string>

#include "app/basic_module.h"

namespace vorn {

class Button;
class Text;

/// The modal alert: a text, a confirm button and perhaps a title and a cancel button.
class PopupAlert : public BasicModule {
 public:
  struct ParamAlert {
    std::string Title;
    Action<> Callback;
    /// Runs when the alert is closed without confirming.
    Action<> CallbackCancel;
    /// "OK" when empty.
    std::string TitleConfirm;
    /// Whether the cancel button, the back key and a tap outside may close it.
    bool CanClose = true;
    /// Whether confirming hides it.
    bool AutoHide = true;
    /// Whether a tap outside the frame closes it.
    bool TapToHide = true;
    bool VisibleBtnCancel = false;
    bool VisibleBtnConfirm = true;
    /// Tells of a lost or failed connection. While one such alert is up another is not raised: one outage, however
    /// many of the game's lines it cuts, takes one message.
    bool Outage = false;
    /// A button of the caller's screen, whose copy stands in for the confirm button.
    Ref<Node> GoCloneConfirm;
  };

  void ShowPopup(const std::string& text, const ParamAlert& options, int order, const Action<>& onShown = {});
  void OnClickConfirmButton();
  /// Closes it without confirming, if it may be closed.
  void OnHidePopupAlert();
  /// Makes it closable.
  void ResetAlert() { canClose = true; }
  bool GetStatusCanClosePopup() const { return canClose; }
  /// A place beside the confirm button for the caller's own buttons, until the next confirm or close.
  Ref<Node> CreateNewTransButtonParent();

 private:
  void OnCreate() override;
  void showButtons(const ParamAlert& options);
  void cloneConfirmButton(const Ref<Node>& model);
  void onClickButtonClose();
  void OnClose_Editor();
  void hide();

  Ref<Canvas> canvas;
  Ref<Text> txtContent, txtTitle;
  Ref<Button> btnConfirm, btnCancel;
  FIELDS(canvas, txtContent, txtTitle, btnConfirm, btnCancel)
  OPERATIONS(OnClickConfirmButton, OnClose_Editor)

  Ref<Node> transParentButton, goCloneButtonConfirm, transNewButton;
  Action<> OnConfirmAction, OnCancelAction;
  bool canClose = true;
  bool outage = false;
  bool autoHide = true;
  bool tapToHide = true;
  bool confirming = false;
  int showings = 0;  // tells whether an action has raised another alert, which must then stay
};

}  // namespace vorn
