/*
 * Keeps the register of component classes by name and answers lookups from it. Reflection::add
 * fills the map, FactoryOf and Names read it, and Of builds the description of a component's
 * concrete type once, then serves it to later components of that type.
 */
#include "engine/scene/component_types.h"

#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/component.h"

namespace vorn {
namespace {

std::map<std::string_view, ComponentClass>& classes() {
  // Built on the first call, so a class registered during static initialisation finds the map
  // ready, whatever the order of the source files. The keys are views: the text of a name must
  // outlive the map.
  static std::map<std::string_view, ComponentClass> byName;
  return byName;
}

template <class Item>
const Item* findNamed(const std::vector<Item>& items, std::string_view name) {
  for (const Item& item : items) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

// Asking every class whether the component is one of its kind spares each class from naming its bases.
ComponentType describe(Component& component) {
  // The typeid name stands unless a registered class matches the type exactly; an unregistered
  // subclass keeps it.
  ComponentType type{typeid(component).name()};
  FieldList fields(&component);
  for (const auto& [name, description] : classes()) {
    if (description.describe(component, fields, type.operations)) type.classNames.push_back(name);
    if (*description.type == typeid(component)) type.name = name;
  }
  type.fields = std::move(fields.fields);
  return type;
}

}  // namespace

void Reflection::add(const ComponentClass& description) { classes()[description.name] = description; }

const Field* ComponentType::FindField(std::string_view fieldName) const { return findNamed(fields, fieldName); }

const Operation* ComponentType::FindOperation(std::string_view operationName) const {
  return findNamed(operations, operationName);
}

bool ComponentType::IsA(std::string_view className) const {
  return std::find(classNames.begin(), classNames.end(), className) != classNames.end();
}

ComponentFactory ComponentTypes::FactoryOf(std::string_view name) {
  const auto found = classes().find(name);
  return found == classes().end() ? nullptr : found->second.factory;
}

std::vector<std::string_view> ComponentTypes::Names() {
  std::vector<std::string_view> names;
  for (const auto& [name, description] : classes()) names.push_back(name);
  return names;
}

const ComponentType& ComponentTypes::Of(Component& component) {
  static std::unordered_map<const std::type_info*, ComponentType> known;
  const auto found = known.find(&typeid(component));
  // References into an unordered_map survive later insertions. A class registered after a type was
  // first described does not appear in that description.
  return found != known.end() ? found->second : known.emplace(&typeid(component), describe(component)).first->second;
}

}  // namespace vorn
