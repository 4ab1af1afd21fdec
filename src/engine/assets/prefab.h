#pragma once

#include <string>
#include <string_view>

#include "engine/assets/template_library.h"
#include "engine/scene/reflection.h"

namespace vorn {

/// A template that a component clones now and then, named in its own template (`prefabRow="MailRow"`) but built only
/// when first asked for: a component that lives from the start, such as the popups' owner, then costs nothing for the
/// popups that are never shown. A plain `Ref` field builds the named template with the tree that names it.
template <class T>
class Prefab {
 public:
  /// The template's own tree, never active: clone it. Empty when none was named or its root lacks a `T`.
  Ref<T> Get() const {
    if (!library) return nullptr;
    const Ref<Node> tree = library->Load(name);
    if constexpr (std::is_same_v<T, Node>) {
      return tree;
    } else {
      return tree ? tree->template Get<T>() : nullptr;
    }
  }
  explicit operator bool() const { return library != nullptr; }

 private:
  friend class TypedField<Prefab<T>>;

  TemplateLibrary* library = nullptr;
  std::string name;
};

template <class T>
class TypedField<Prefab<T>> final : public FieldType {
 public:
  void Copy(void* to, const void* from, const CloneMap&) const override {
    *static_cast<Prefab<T>*>(to) = *static_cast<const Prefab<T>*>(from);
  }
  bool IsBound(const void* field) const override { return static_cast<bool>(*static_cast<const Prefab<T>*>(field)); }
  bool NamesTemplate() const override { return true; }
  void NameTemplate(void* field, TemplateLibrary& library, std::string_view name) const override {
    auto& prefab = *static_cast<Prefab<T>*>(field);
    prefab.library = &library;
    prefab.name = name;
  }
};

}  // namespace vorn
