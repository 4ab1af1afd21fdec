// Turns elements into nodes: tags, parameters, slots and the node's own attributes.

#include "engine/assets/template_builder.h"

#include <fmt/format.h>

#include "engine/assets/template_library.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_types.h"
#include "engine/scene/layout.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vorn {
namespace {

constexpr int kDeepestNesting = 40;
constexpr int kMostRepeats = 1000;

// Absent, empty and "false" all count as false; any other text, "0" included, counts as true.
bool isFalse(std::string_view value) { return value.empty() || value == "false"; }

/// Replaces each "{name}" that has a value, and leaves other braces alone.
std::string substitute(std::string_view text, const std::map<std::string, std::string, std::less<>>& values) {
  std::string result;
  // Each round takes the text up to the next "}" and pairs that with the nearest "{" before it:
  // with i = 2, "a{b{i}" gives "a{b2". Inserted values are not searched for braces again.
  for (size_t close; (close = text.find('}')) != std::string_view::npos; text.remove_prefix(close + 1)) {
    const size_t open = text.rfind('{', close);
    const auto found =
        open == std::string_view::npos ? values.end() : values.find(text.substr(open + 1, close - open - 1));
    result += text.substr(0, found == values.end() ? close + 1 : open);
    if (found != values.end()) result += found->second;
  }
  return result += text;
}

bool hasSlot(pugi::xml_node tree, std::string_view name) {
  return tree.find_node([&](pugi::xml_node xml) {
    return std::string_view(xml.name()) == "Slot" && name == xml.attribute("name").value();
  });
}

// The margins become a size relative to the parent and a shift of the centre: 10 before and 30
// after give a size of -40 and a position of -10.
void stretch(Placement& placement, int axis, float before, float after) {
  placement.anchorMin[axis] = 0;
  placement.anchorMax[axis] = 1;
  placement.pivot[axis] = 0.5f;
  placement.sizeDelta[axis] = -before - after;
  placement.position[axis] = (before - after) / 2;
}

}  // namespace

std::string TemplateFile::PlaceOf(std::ptrdiff_t offset) const {
  const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
  return fmt::format("{}:{}", path, 1 + std::count(text.begin(), end, '\n'));
}

// Removes the value as well as returning it, so that what a caller has dealt with is not applied
// later as a field. An empty result means absent, because read() drops empty values.
std::string TemplateBuilder::Element::Take(std::string_view name) {
  const auto found =
      std::find_if(attributes.begin(), attributes.end(), [&](const auto& own) { return own.first == name; });
  if (found == attributes.end()) return {};
  std::string value = std::move(found->second);
  attributes.erase(found);
  return value;
}

bool TemplateBuilder::Element::Has(std::string_view name) const {
  return std::any_of(attributes.begin(), attributes.end(), [&](const auto& own) { return own.first == name; });
}

void TemplateBuilder::Element::Fail(const std::string& what) const {
  throw Error(file->PlaceOf(xml.offset_debug()), fmt::format("<{}>: {}", xml.name(), what));
}

// The whole tree is built first, then the deferred bindings run, and after them the required
// fields are checked, since a binding may be what fills them. The matches become {1}, {2} and so
// on. The node list and the bindings are not cleared, so each build needs a builder of its own.
Ref<Node> TemplateBuilder::Build(const TemplateDefinition& definition, std::string_view name,
                                 const std::vector<std::string>& matches) {
  Scope scope = scopeFor(definition, nullptr, nullptr);
  for (size_t i = 0; i < matches.size(); ++i) scope.values[std::to_string(i + 1)] = matches[i];
  buildElement(read(definition.root, scope), scope, nullptr);
  if (!definition.root.attribute("name")) root->name = name.substr(name.rfind('/') + 1);
  for (const auto& binding : deferred) binding();
  for (const NodeInfo& info : nodes) {
    checkRequired(info);
    settleSize(info);
  }
  return &Node::adopt(std::move(root), nullptr);
}

void TemplateBuilder::Launch(Node& tree) {
  // A separate list, because detaching changes the tree's own children. All of them reach the top
  // before the first is refreshed, so a hook that runs then finds its siblings in place.
  const std::vector<Ref<Node>> tops = tree.Children();
  for (const Ref<Node>& top : tops) Node::adopt(top->detach(), nullptr);
  tree.Destroy();
  for (const Ref<Node>& top : tops) top->refreshActive();
}

TemplateBuilder::Element TemplateBuilder::read(pugi::xml_node xml, const Scope& scope) {
  Element element{xml, scope.file};
  for (const pugi::xml_attribute attribute : xml.attributes()) {
    std::string value = substitute(attribute.value(), scope.values);
    // A value that comes out empty is dropped, so width="{w}" with an empty w acts as if width had
    // not been written.
    if (!value.empty()) element.attributes.emplace_back(attribute.name(), std::move(value));
  }
  return element;
}

TemplateBuilder::Scope TemplateBuilder::scopeFor(const TemplateDefinition& definition, Element* user,
                                                 const Scope* userScope) {
  Scope scope{
      definition.file, {}, user ? user->xml : pugi::xml_node(), userScope, userScope ? userScope->depth + 1 : 0};
  if (scope.depth > kDeepestNesting) user->Fail("the template contains itself");
  for (const pugi::xml_attribute parameter : definition.header.attributes()) {
    if (std::string_view(parameter.name()) == "name") continue;
    // The raw element is asked too, because an argument that came out empty is gone from the
    // attributes yet must still replace the default. The second test finds arguments that
    // passParameters() added, which the XML lacks. Taking the argument keeps it from being applied
    // to the node as well.
    const bool given = user && (user->xml.attribute(parameter.name()) || user->Has(parameter.name()));
    scope.values[parameter.name()] = given ? user->Take(parameter.name()) : parameter.value();
  }
  return scope;
}

void TemplateBuilder::addChild(pugi::xml_node xml, const Scope& scope, Node& parent) {
  if (xml.type() != pugi::node_element) return;
  Element element = read(xml, scope);
  // The raw element shows whether there is an "if" at all, since one that came out empty was
  // dropped and must count as false. "unless" needs no such test: absent or empty, it keeps the
  // element.
  if ((xml.attribute("if") && isFalse(element.Take("if"))) || !isFalse(element.Take("unless"))) return;
  const std::string_view tag = xml.name();
  if (tag == "Slot") return fillSlot(xml, scope, parent);
  if (tag == "Record") return deferred.push_back([this, element, &parent] { addRecord(element, parent); });
  if (!xml.attribute("repeat") && !xml.attribute("each")) return void(buildElement(element, scope, &parent));

  int count = 0;
  std::vector<std::string> items = SplitWords(element.Take("each"));
  // With both attributes, "repeat" sets the count and "each" supplies the words: "a b c" with a
  // repeat of 2 gives a and b, and with 5 it gives two more rounds with an empty item.
  if (const std::string repeat = element.Take("repeat"); !repeat.empty()) {
    if (!ParseField(repeat, count) || count < 0 || count > kMostRepeats) element.Fail("bad repeat \"" + repeat + "\"");
    items.resize(count);
  }
  for (size_t i = 0; i < items.size(); ++i) {
    // The element is read again in each round to fill in the new {i}, {i0} and {item}. Its "if"
    // was judged once, before the loop, and cannot depend on this loop's values.
    Scope round = scope;
    round.values["i"] = std::to_string(i + 1);
    round.values["i0"] = std::to_string(i);
    if (xml.attribute("each")) round.values["item"] = items[i];
    buildElement(read(xml, round), round, &parent);
  }
}

// The content is built with the scope of the element that uses the template, so it sees the
// parameters of the place where it was written. A child left out by its own "if" still counts as
// filling the slot and suppresses the default content. The outermost template has no user and so
// no such children, which is why its null user scope is not touched.
void TemplateBuilder::fillSlot(pugi::xml_node slot, const Scope& scope, Node& parent) {
  bool filled = false;
  for (const pugi::xml_node child : scope.user.children()) {
    if (std::string_view(child.attribute("slot").value()) != slot.attribute("name").value()) continue;
    addChild(child, *scope.userScope, parent);
    filled = true;
  }
  if (filled) return;
  for (const pugi::xml_node child : slot.children()) addChild(child, scope, parent);
}

const TemplateDefinition* TemplateBuilder::definitionOf(pugi::xml_node xml) const {
  for (const TemplateLibrary* source = &library; source; source = source->fallback) {
    const auto found = source->definitions.find(xml.name());
    if (found == source->definitions.end()) continue;
    // A template may take the name of the widget that it dresses up: its own root then means the widget.
    return found->second->root == xml ? nullptr : found->second.get();
  }
  return nullptr;
}

// A piece whose root is another piece has that one's parameters too.
void TemplateBuilder::passParameters(Element& user, Element& pieceRoot) const {
  const TemplateDefinition* base = definitionOf(pieceRoot.xml);
  // scopeFor() has already taken the piece's own parameters, so what the user still has may belong
  // further down. If Fancy's root is a Button and Button declares label, then label="Hi" on a
  // Fancy moves to that root and replaces the label written there. The limit ends the walk when
  // roots lead in a circle.
  for (int depth = 0; base && depth < kDeepestNesting; ++depth, base = definitionOf(base->root)) {
    for (const pugi::xml_attribute parameter : base->header.attributes()) {
      const std::string_view name = parameter.name();
      if (name == "name" || !user.Has(name)) continue;
      pieceRoot.Take(name);
      pieceRoot.attributes.emplace_back(name, user.Take(name));
    }
  }
}

// Returns an index and not a reference to the entry, because building children makes the list grow
// and may move it. For a template, the use and the template's root become one node: the root is
// built first and the attributes of the use are applied after it, so they override.
size_t TemplateBuilder::buildElement(Element element, const Scope& scope, Node* parent) {
  const TemplateDefinition* definition = definitionOf(element.xml);
  if (!definition) {
    const size_t index = createNode(element, parent);
    applyAttributes(element, index);
    for (const pugi::xml_node child : element.xml.children()) addChild(child, scope, *nodes[index].node);
    return index;
  }

  const Scope inner = scopeFor(*definition, &element, &scope);
  Element pieceRoot = read(definition->root, inner);
  passParameters(element, pieceRoot);
  const size_t index = buildElement(pieceRoot, inner, parent);
  Node& node = *nodes[index].node;
  // Later errors, such as an unbound required field, then point to where the template is used and
  // not into the template.
  nodes[index].element = element;
  if (!nodes[index].named) node.name = element.xml.name();
  applyAttributes(element, index);
  for (const pugi::xml_node child : element.xml.children()) {
    const std::string_view slot = child.attribute("slot").value();
    // Children whose slot exists were placed by fillSlot() while the root was built. Those that
    // name no slot go under the root node, after what it already has.
    if (hasSlot(definition->root, slot)) continue;
    if (!slot.empty()) read(child, scope).Fail(fmt::format("no slot \"{}\"", slot));
    addChild(child, scope, node);
  }
  return index;
}

size_t TemplateBuilder::createNode(const Element& element, Node* parent) {
  const std::string tag = element.xml.name();
  const ComponentFactory factory = ComponentTypes::FactoryOf(tag);
  if (!factory && tag != "Node" && tag != "Scene") element.Fail("unknown tag");
  std::unique_ptr<Node> created(new Node(tag));
  Node& node = *created;
  if (parent) {
    node.layer = parent->layer;
    Node::adopt(std::move(created), parent);
  } else {
    node.isTemplate = true;
    root = std::move(created);
  }
  if (factory) node.attach(factory);
  nodes.push_back({&node, element});
  return nodes.size() - 1;
}

void TemplateBuilder::applyAttributes(Element element, size_t index) {
  NodeInfo& info = nodes[index];
  for (const std::string& name : SplitWords(element.Take("component"))) {
    const ComponentFactory factory = ComponentTypes::FactoryOf(name);
    if (!factory) element.Fail("unknown component " + name);
    const auto isThatClass = [&](const auto& component) { return ComponentTypes::Of(*component).IsA(name); };
    const auto& present = info.node->components;
    if (std::none_of(present.begin(), present.end(), isThatClass)) info.node->attach(factory);
  }
  // The anchor comes first because it also sets the pivot, which a later attribute may change.
  if (const std::string anchor = element.Take("anchor"); !anchor.empty())
    applyPlacement(element, info, "anchor", anchor);
  // The order of the three decides whose attribute a name is: "scale" goes to the node. A
  // component's field of the same name is reached with the class name in front, which locate()
  // understands.
  for (const auto& [name, value] : element.attributes) {
    if (applyNodeAttribute(element, info, name, value) || applyPlacement(element, info, name, value)) continue;
    setComponentField(element, *info.node, name, value);
  }
}

bool TemplateBuilder::applyNodeAttribute(const Element& element, NodeInfo& info, std::string_view name,
                                         const std::string& value) {
  Node& node = *info.node;
  if (name == "name") {
    node.name = value;
    info.named = true;
  } else if (name == "active") {
    if (!ParseField(value, node.activeSelf)) element.Fail("bad active \"" + value + "\"");
  } else if (name == "layer") {
    if (Layers::ByName(value) < 0) element.Fail("unknown layer " + value);
    // Nodes are listed in order of creation, so those from this one to the end are its subtree so
    // far. In a piece that subtree already stands and has to change with its root; children still
    // to come copy the layer from their parent.
    for (size_t i = &info - nodes.data(); i < nodes.size(); ++i) nodes[i].node->layer = Layers::ByName(value);
  } else if (name == "field") {
    for (const std::string& path : SplitWords(value)) {
      deferred.push_back([element, &node, path] { bindField(element, node, path); });
      const std::string last = path.substr(path.rfind('.') + 1);
      if (!info.named) node.name = last.substr(0, last.find('['));
    }
  } else if (name == "click") {
    deferred.push_back([element, &node, value] { bindClick(element, node, value); });
  } else if (name == "disabled") {
    for (const Ref<Component>& component : node.Components()) {
      if (ComponentTypes::Of(*component).IsA(value)) component->SetEnabled(false);
    }
  } else {
    // These were dealt with while walking the children. They still turn up here, because a
    // repeated element is read afresh with all of them, and must not be taken for component
    // fields.
    return name == "slot" || name == "repeat" || name == "each" || name == "if" || name == "unless";
  }
  return true;
}

bool TemplateBuilder::applyPlacement(const Element& element, NodeInfo& info, std::string_view name,
                                     const std::string& value) {
  Placement& placement = info.node->placement;
  const auto parsed = [&]<class T>(T result) {
    if (!ParseField(value, result)) element.Fail(fmt::format("bad {} \"{}\"", name, value));
    return result;
  };
  const auto markSized = [&](int axis, bool fits = false) {
    info.sized[axis] = true;
    (axis == 0 ? placement.fitWidth : placement.fitHeight) = fits;
  };
  const auto setSize = [&](int axis, float size) {
    // A size on a stretched axis ends the stretching by moving both anchors to the pivot, to 0.5
    // for a pivot of 0.5. So a width given at the use can replace the fill of the template's root.
    if (placement.Stretches(axis)) placement.anchorMin[axis] = placement.anchorMax[axis] = placement.pivot[axis];
    placement.sizeDelta[axis] = size;
    markSized(axis);
  };
  const auto fill = [&](int axis, float before, float after) {
    stretch(placement, axis, before, after);
    markSized(axis);
  };

  if (name == "pos") {
    placement.position = parsed(Vec2{});
  } else if (name == "x" || name == "y") {
    placement.position[name == "y"] = parsed(0.0f);
  } else if (name == "size") {
    for (int axis : {0, 1}) setSize(axis, parsed(Vec2{})[axis]);
  } else if (name == "width" || name == "height") {
    setSize(name == "height", parsed(0.0f));
  } else if (name == "anchor") {
    placement.anchorMin = placement.anchorMax = placement.pivot = FractionOf(parsed(Alignment{}));
  } else if (name == "anchors") {
    const Insets corners = parsed(Insets{});
    placement.anchorMin = {corners.left, corners.bottom};
    placement.anchorMax = {corners.right, corners.top};
  } else if (name == "pivot") {
    placement.pivot = parsed(Vec2{});
  } else if (name == "fill") {
    const Insets insets = parsed(Insets{});
    fill(0, insets.left, insets.right);
    fill(1, insets.bottom, insets.top);
  } else if (name == "fillX" || name == "fillY") {
    fill(name == "fillY", parsed(Vec2{}).x, parsed(Vec2{}).y);
  } else if (name == "fit") {
    if (value != "width" && value != "height" && value != "both" && value != "none") element.Fail("bad fit " + value);
    // "none" marks both axes as sized without fitting them, which keeps settleSize() from choosing
    // a size.
    if (value != "height") markSized(0, value != "none");
    if (value != "width") markSized(1, value != "none");
  } else if (name == "scale") {
    placement.scale = parsed(Vec2{});
  } else if (name == "rotation") {
    placement.rotation = parsed(0.0f);
  } else if (name == "grow") {
    placement.grow = parsed(0.0f);
  } else if (name == "ignoreLayout") {
    placement.ignoreLayout = parsed(false);
  } else {
    return false;
  }
  return true;
}

// On an axis without a size, a canvas fills its parent, a text or group fits its content and an image takes its own.
void TemplateBuilder::settleSize(const NodeInfo& info) {
  Node& node = *info.node;
  for (int axis : {0, 1}) {
    // Each axis is settled alone: a text with width 200 keeps that width and still fits its
    // height.
    if (info.sized[axis] || node.placement.Stretches(axis)) continue;
    if (node.group || node.Get<Text>()) {
      (axis == 0 ? node.placement.fitWidth : node.placement.fitHeight) = true;
    } else if (const Ref<Image> image = node.Get<Image>(); image && image->GetSprite()) {
      node.placement.sizeDelta[axis] = image->GetSprite().Size()[axis];
    } else if (node.canvas && node.canvas->Mode() != CanvasMode::World && node.placement.position[axis] == 0) {
      // A canvas with a position other than 0 on this axis does not get here, since stretching
      // would overwrite that position.
      stretch(node.placement, axis, 0, 0);
    }
  }
}

}  // namespace vorn
