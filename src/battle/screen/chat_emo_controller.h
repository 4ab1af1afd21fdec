#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

/// The emoji picker, of the chat panel and of the realtime battles.
class ChatEmoController : public Component {
 public:
  Action<const std::string&> OnChoseEmo;

  /// The full-screen button behind the picker; a tap on it closes the picker.
  void SetMask(const Ref<Node>& mask);
  void ShowEmoji() { ShowPanel_Editor(); }
  void ShowPanel_Editor() { show(true); }
  void HidePanel_Editor() { show(false); }
  void ChoseEmo(const std::string& emoId);

 protected:
  Ref<Node> transformPanel;
  FIELDS(transformPanel)
  OPERATIONS(ShowPanel_Editor, HidePanel_Editor, ChoseEmo)

 private:
  void show(bool shown);

  Ref<Node> eventMask;
};

/// The battle's picker, which offers the configured pictures and phrases.
class ChatEmoGamePlay : public ChatEmoController {
 public:
  void InitComponent();
  Ref<Node> ButtonBubbleChat() const { return gameObjectButtonBubble; }

 private:
  Ref<Node> makeButton(const std::string& id) const;

  std::vector<Sprite> sprites;
  Ref<Node> gameObjectButtonEmo, gameObjectButtonBubble;
  FIELDS(sprites, gameObjectButtonEmo, gameObjectButtonBubble)
};

}  // namespace vorn
