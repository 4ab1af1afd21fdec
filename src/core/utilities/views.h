#pragma once

#include <vector>

#include "engine/base/action.h"
#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Graphic;
class Sprite;

/// Base of the components that animate a button while it is pressed. They are switched on and off with their button.
class PressEffect : public Component {};

/// Helpers for the screens' nodes. "Under" a node means its images and texts and those of its active descendants.
namespace GameExtension {

inline constexpr Color GreyHighlight = Color::FromBytes(200, 200, 200);
inline constexpr Color GreyDisable = Color::FromBytes(100, 100, 100);

// Layout. The node itself has SetSize, SetWidth and SetHeight.
void AddHeight(const Ref<Node>& node, float height);
void SetLeft(const Ref<Node>& node, float left);
void SetRight(const Ref<Node>& node, float right);
std::vector<Ref<Node>> GetAllChilds(const Ref<Node>& node);
void FlipX(const Ref<Node>& node);

// Colour of everything under a node. A single graphic or skeleton has SetAlpha and SetColor of its own.
void SetAlpha(const Ref<Node>& node, float alpha);
void SetColor(const Ref<Node>& node, Color color, bool includeHidden = false);

/// Greys one graphic and turns its outline off. The alpha applies only while it is grey.
void GrayColor(const Ref<Graphic>& graphic, float alpha = 1);
void GrayColor2(const Ref<Graphic>& graphic);
void NormalColor(const Ref<Graphic>& graphic, bool enableOutline = true);

void ToGrey(const Ref<Node>& node, float alpha = 1);
void ToNormal(const Ref<Node>& node, float alpha = 1, bool setAlpha = true);
/// Greying also recolours the texts and their outlines, which the way back leaves as they are.
void SetGrayColor(const Ref<Node>& node, bool grey);
/// Includes hidden texts.
void AllowOutline(const Ref<Node>& node, bool allow);
void SetOutlineDisable(const Ref<Node>& node);
/// Switches the button itself, so its look does not change.
void SetButtonInteractable(const Ref<Button>& button, bool allow);

/// A short drop and return, for a world object.
void ShakeMonitor(const Ref<Node>& node);
void ShakeMonitorUI(const Ref<Node>& node);
/// Turns a card over: `halfWay` runs while it is edge-on.
void ActionFlip(const Ref<Node>& node, Action<> halfWay, Action<> end = {});

/// A copy of a skeleton's slot, beside it, that shows another picture at that picture's own size.
Ref<Node> GetRemappedClone(const Ref<Node>& attachment, const Sprite& sprite);
void SortSpine(const Ref<Node>& skeleton, int order);

}  // namespace GameExtension
}  // namespace vorn
