// Sets and binds the fields of a template's components.

#include <fmt/format.h>

#include "engine/assets/template_builder.h"
#include "engine/assets/template_library.h"
#include "engine/scene/component_types.h"
#include "engine/ui/button.h"

namespace vorn {
namespace {

constexpr int kLargestIndex = 1000;

/// One step of a field's path: "cards", "cards[]" or "cards[2]".
struct Step {
  std::string_view name;
  bool indexed = false;
  int index = -1;
};

Step takeStep(std::string_view& path) {
  const std::string_view text = path.substr(0, path.find('.'));
  path.remove_prefix(std::min(text.size() + 1, path.size()));
  const size_t open = text.find('[');
  // "cards[2]" gives the name "cards" and index 2. In "cards[]" the text between the brackets is
  // empty and the index stays -1, which locate() takes as open.
  Step step{text.substr(0, open), open != std::string_view::npos};
  if (step.indexed) ParseField(text.substr(open + 1, text.size() - open - 2), step.index);
  return step;
}

const Field* findMember(const FieldType& record, std::string_view name) {
  if (!record.Members()) return nullptr;
  for (const Field& member : *record.Members()) {
    if (member.name == name) return &member;
  }
  return nullptr;
}

/// Where "[]" points: at a new element, or at the last record while the member in question is still unbound.
size_t openIndex(const FieldType& list, void* address, std::string_view rest) {
  // Say the records have the references icon and label. "rows[].icon" starts record 0,
  // "rows[].label" finds label unbound there and goes to record 0 too, and the next "rows[].icon"
  // starts record 1. A member that is not a reference goes to the last record. When the elements
  // have no such member, as in a plain list of references, the result is a new element.
  const size_t count = list.Count(address);
  const Field* member = findMember(*list.ElementType(), takeStep(rest).name);
  if (count == 0 || !member) return count;
  const bool taken = member->type->IsReference() && member->type->IsBound(member->In(list.Element(address, count - 1)));
  return taken ? count : count - 1;
}

}  // namespace

TemplateBuilder::Target TemplateBuilder::locate(Component& component, std::string_view path) {
  const ComponentType& type = ComponentTypes::Of(component);
  Step step = takeStep(path);
  // A path may begin with the component's class, as in "Image.color", to choose among components
  // that share a field name. A lone name is taken as a field.
  if (!path.empty() && type.IsA(step.name)) step = takeStep(path);
  void* owner = &component;
  for (const Field* field = type.FindField(step.name); field;) {
    Target target{field->In(owner), field->type};
    if (step.indexed) {
      if (!target.type->ElementType() || step.index > kLargestIndex) return {};
      // The path has already lost this step, so openIndex() sees what follows it.
      const size_t index = step.index >= 0 ? step.index : openIndex(*target.type, target.address, path);
      target = {target.type->Element(target.address, index), target.type->ElementType()};
    }
    if (path.empty()) return target;
    step = takeStep(path);
    field = findMember(*target.type, step.name);
    owner = target.address;
  }
  return {};
}

void TemplateBuilder::setComponentField(const Element& element, Node& node, std::string_view name,
                                        const std::string& value) {
  // The component attached last is asked first, so one added by "component" wins over the tag's
  // own when both have the field.
  for (auto component = node.components.rbegin(); component != node.components.rend(); ++component) {
    if (const Target target = locate(**component, name)) return setValue(element, target, name, value);
  }
  element.Fail(fmt::format("unknown attribute {}", name));
}

void TemplateBuilder::setValue(const Element& element, Target target, std::string_view name, const std::string& value) {
  if (const FieldType* elementType = target.type->ElementType()) {
    for (const std::string& word : SplitWords(value)) {
      // Counted again for each word, since each is added behind what the list holds. A list set
      // both on a template's root and at its use therefore keeps both parts.
      const size_t end = target.type->Count(target.address);
      setValue(element, {target.type->Element(target.address, end), elementType}, name, word);
    }
  } else if (target.type->IsReference()) {
    setReference(element, target, value);
  } else if (target.type->NamesTemplate()) {
    // The field just notes which library has the template; building it is left to the first
    // request.
    TemplateLibrary* source = library.Has(value) ? &library : library.fallback;
    if (!source || !source->Has(value)) element.Fail("no template " + value);
    target.type->NameTemplate(target.address, *source, value);
  } else if (!target.type->Parse(target.address, value)) {
    element.Fail(fmt::format("bad or unknown {} \"{}\"", name, value));
  }
}

void TemplateBuilder::setReference(const Element& element, Target target, const std::string& value) {
  Ref<Node> node = library.Load(value);
  if (!node && library.fallback) node = library.fallback->Load(value);
  if (!node) element.Fail("no template " + value);
  if (!target.type->BindTo(target.address, *node))
    element.Fail("the template " + value + " lacks the wanted component");
}

// The search starts at the node itself and goes outward. Fields already bound are passed over, so
// several nodes may name the same field and reach different components. Once a field is chosen, a
// node that lacks the wanted component is an error and the search does not go on.
void TemplateBuilder::bindField(const Element& element, Node& node, const std::string& path) {
  for (Node* holder = &node; holder; holder = holder->parent.Get()) {
    for (const auto& component : holder->components) {
      const Target target = locate(*component, path);
      if (!target || !target.type->IsReference() || target.type->IsBound(target.address)) continue;
      if (!target.type->BindTo(target.address, node)) element.Fail("lacks the component that " + path + " refers to");
      return;
    }
  }
  element.Fail("no enclosing component has an unbound field " + path);
}

void TemplateBuilder::bindClick(const Element& element, Node& node, const std::string& call) {
  const Ref<Pressable> button = node.Get<Pressable>();
  if (!button) element.Fail("click needs a button or a toggle");
  const size_t open = call.find('(');
  const std::string name = call.substr(0, open);
  // "Buy(3)" gives the name "Buy" and the argument "3"; "Buy" and "Buy()" both give an empty
  // argument.
  const std::string argument = open == std::string::npos ? "" : call.substr(open + 1, call.size() - open - 2);
  for (Node* holder = &node; holder; holder = holder->parent.Get()) {
    for (const auto& component : holder->components) {
      const Operation* operation = ComponentTypes::Of(*component).FindOperation(name);
      if (!operation) continue;
      // This trial call with a null component turns a rejected argument into an error of the
      // build, before the button can be pressed.
      if (!operation->invoke(nullptr, argument)) element.Fail("bad argument in " + call);
      return button->AddBoundOperation({component.get(), name, argument});
    }
  }
  element.Fail("no enclosing component has an operation " + name);
}

void TemplateBuilder::addRecord(Element element, Node& node) {
  const std::string path = element.Take("field");
  for (Node* holder = &node; holder; holder = holder->parent.Get()) {
    for (const auto& component : holder->components) {
      // Located once for all the attributes, because looking up "rows[]" again would give another
      // new record.
      const Target record = locate(*component, path);
      if (!record) continue;
      for (const auto& [name, value] : element.attributes) {
        const Field* member = findMember(*record.type, name);
        if (!member) element.Fail("unknown attribute " + name);
        setValue(element, {member->In(record.address), member->type}, name, value);
      }
      return;
    }
  }
  element.Fail("no enclosing component has a field " + path);
}

void TemplateBuilder::checkRequired(const NodeInfo& info) {
  for (const auto& component : info.node->components) {
    const ComponentType& type = ComponentTypes::Of(*component);
    // Collected per component, so that one error names all its unbound fields.
    std::vector<std::string_view> unbound;
    for (const Field& field : type.fields) {
      if (field.required && !field.type->IsBound(field.In(component.get()))) unbound.push_back(field.name);
    }
    if (!unbound.empty())
      info.element.Fail(fmt::format("{} has unbound fields: {}", type.name, fmt::join(unbound, ", ")));
  }
}

}  // namespace vorn
