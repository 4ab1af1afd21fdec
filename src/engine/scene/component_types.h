#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/reflection.h"

namespace vorn {

/// All that is registered about one concrete component type, its base classes included.
struct ComponentType {
  std::string_view name;
  std::vector<std::string_view> classNames;
  std::vector<Field> fields;
  OperationList operations;

  const Field* FindField(std::string_view fieldName) const;
  const Operation* FindOperation(std::string_view operationName) const;
  bool IsA(std::string_view className) const;
};

/// The register that `REGISTER_COMPONENT` fills.
struct ComponentTypes {
  /// Null when no such class is registered, or when it cannot be made.
  static ComponentFactory FactoryOf(std::string_view name);
  /// Every registered class, by name.
  static std::vector<std::string_view> Names();
  static const ComponentType& Of(Component& component);
};

}  // namespace vorn
