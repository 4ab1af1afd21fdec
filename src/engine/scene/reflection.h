#pragma once

// How templates and clones reach a component's members:
//
//   class GiftCode : public Component {
//     Ref<Button> btnConfirm;
//     FIELDS(btnConfirm, cooldown)      // bound or set by the template, copied by a clone
//     OPTIONAL_FIELDS(txtHint)          // references that a template may leave unbound
//     OPERATIONS(OnClose_Editor)        // methods that `click="..."` may name; no argument or one constant
//   };
//   REGISTER_COMPONENT(GiftCode)        // in its .cpp file; base classes with fields are registered too
//
// A field is a `Ref`, a value that `ParseField` reads, an enumeration, a struct with FIELDS of its own, or a vector of
// any of these.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/node.h"

#define FIELDS(...) VORN_FIELD_LIST(ListFields, true, __VA_ARGS__)
#define OPTIONAL_FIELDS(...) VORN_FIELD_LIST(ListOptionalFields, false, __VA_ARGS__)
#define OPERATIONS(...)                              \
  friend struct ::vorn::Reflection;                  \
  template <class Self>                              \
  void ListOperations(::vorn::OperationList& list) { \
    VORN_RESCAN(VORN_EACH_OPERATION(__VA_ARGS__))    \
  }
#define REGISTER_COMPONENT(...)                                        \
  [[maybe_unused]] static const bool VORN_JOIN(registered, __LINE__) = \
      ::vorn::Reflection::Register<__VA_ARGS__>(#__VA_ARGS__);
/// Lets templates write an enumeration by name: `ENUM_NAMES(Side, "left right")`, in the order of its values from 0.
#define ENUM_NAMES(Enum, names) \
  constexpr std::string_view EnumNames(Enum) { return names; }

#define VORN_FIELD_LIST(function, required, ...)    \
  friend struct ::vorn::Reflection;                 \
  template <class List>                             \
  void function(List& list_) {                      \
    list_.Add(#__VA_ARGS__, required, __VA_ARGS__); \
  }
#define VORN_JOIN(a, b) VORN_JOIN_EXPANDED(a, b)
#define VORN_JOIN_EXPANDED(a, b) a##b
#define VORN_PARENS ()
#define VORN_RESCAN(...) VORN_RESCAN4(VORN_RESCAN4(VORN_RESCAN4(VORN_RESCAN4(VORN_RESCAN4(__VA_ARGS__)))))
#define VORN_RESCAN4(...) VORN_RESCAN1(VORN_RESCAN1(VORN_RESCAN1(VORN_RESCAN1(__VA_ARGS__))))
#define VORN_RESCAN1(...) __VA_ARGS__
#define VORN_EACH_OPERATION(name, ...)                        \
  ::vorn::Reflection::AddOperation<&Self::name>(list, #name); \
  __VA_OPT__(VORN_EACH_OPERATION_AGAIN VORN_PARENS(__VA_ARGS__))
#define VORN_EACH_OPERATION_AGAIN() VORN_EACH_OPERATION

namespace vorn {

class Sprite;
struct Field;

/// Reads an attribute's text into a field; false when the text is no such value. Other types may add overloads.
bool ParseField(std::string_view text, bool& value);
bool ParseField(std::string_view text, int& value);
bool ParseField(std::string_view text, int64_t& value);
bool ParseField(std::string_view text, float& value);
bool ParseField(std::string_view text, double& value);
bool ParseField(std::string_view text, std::string& value);
bool ParseField(std::string_view text, Vec2& value);
bool ParseField(std::string_view text, Insets& value);
bool ParseField(std::string_view text, Color& value);
bool ParseField(std::string_view text, Sprite& value);
bool ParseEnumField(std::string_view text, std::string_view names, int& value);
/// Splits at spaces, and writes "star_{1..3}" out as three words. A word that would stand for more than 10001 words
/// stays as it is.
std::vector<std::string> SplitWords(std::string_view text);

template <class Enum>
  requires std::is_enum_v<Enum>
bool ParseField(std::string_view text, Enum& value) {
  std::string_view names;
  if constexpr (requires { EnumNames(value); }) names = EnumNames(value);
  int number = 0;
  if (!ParseEnumField(text, names, number)) return false;
  value = static_cast<Enum>(number);
  return true;
}

class TemplateLibrary;

/// Says which copy stands for an object of a cloned subtree; an object outside it stands for itself.
struct CloneMap {
  virtual Object* Counterpart(Object* original) const = 0;
};

/// What can be done to a field whose type is known only by this description.
class FieldType {
 public:
  virtual void Copy(void* to, const void* from, const CloneMap& map) const = 0;
  virtual bool Parse(void* field, std::string_view text) const { return false; }

  virtual bool IsReference() const { return false; }
  virtual bool IsBound(const void* field) const { return true; }
  /// False when the node has no component of the wanted type.
  virtual bool BindTo(void* field, Node& node) const { return false; }
  /// A field that names a template to build on first use (`Prefab`), and keeps where to build it from.
  virtual bool NamesTemplate() const { return false; }
  virtual void NameTemplate(void* field, TemplateLibrary& library, std::string_view name) const {}

  /// For a list, the type of its elements.
  virtual const FieldType* ElementType() const { return nullptr; }
  virtual size_t Count(const void* field) const { return 0; }
  /// Grows the list when it is too short.
  virtual void* Element(void* field, size_t index) const { return nullptr; }

  /// For a record, its members.
  virtual const std::vector<Field>* Members() const { return nullptr; }
};

struct Field {
  std::string name;
  std::ptrdiff_t offset = 0;
  const FieldType* type = nullptr;
  bool required = false;

  void* In(void* object) const { return static_cast<char*>(object) + offset; }
  const void* In(const void* object) const { return static_cast<const char*>(object) + offset; }
};

struct Operation {
  std::string_view name;
  /// Calls it on `target`; with none, only checks the argument. False when the argument does not fit.
  bool (*invoke)(Component* target, std::string_view argument) = nullptr;
};
using OperationList = std::vector<Operation>;

/// Collects the fields of one object, as offsets from `origin`.
class FieldList {
 public:
  explicit FieldList(const void* origin) : origin(origin) {}

  template <class... Members>
  void Add(std::string_view names, bool required, Members&... members) {
    (add(names, required, &members, typeOf<Members>()), ...);
  }

  std::vector<Field> fields;

 private:
  template <class T>
  static const FieldType* typeOf();
  void add(std::string_view& names, bool required, const void* member, const FieldType* type);

  const void* origin;
};

/// A component class as `REGISTER_COMPONENT` describes it.
struct ComponentClass {
  std::string_view name;
  const std::type_info* type = nullptr;
  ComponentFactory factory = nullptr;  ///< Null for a class that cannot be made.
  /// Adds what the class itself declares, if the component is one of its kind.
  bool (*describe)(Component& component, FieldList& fields, OperationList& operations) = nullptr;
};

struct Reflection {
  template <class T>
  static bool Register(std::string_view name) {
    ComponentFactory factory = nullptr;
    if constexpr (std::is_default_constructible_v<T>) factory = &NewComponent<T>;
    add({name, &typeid(T), factory, &describe<T>});
    return true;
  }

  template <class T>
  static constexpr bool IsRecord() {
    return requires(T& record, FieldList& list) { record.ListFields(list); } ||
           requires(T& record, FieldList& list) { record.ListOptionalFields(list); };
  }

  template <class T>
  static void ListFieldsOf(T& object, FieldList& list) {
    if constexpr (requires { declaredIn<T>(&T::template ListFields<FieldList>); }) object.ListFields(list);
    if constexpr (requires { declaredIn<T>(&T::template ListOptionalFields<FieldList>); })
      object.ListOptionalFields(list);
  }

  template <auto method>
  static void AddOperation(OperationList& list, std::string_view name) {
    list.push_back({name, [](Component* target, std::string_view text) { return invoke(target, method, text); }});
  }

 private:
  static void add(const ComponentClass& description);

  template <class T, class Owner, class Parameter>
    requires std::is_same_v<T, Owner>
  static void declaredIn(void (Owner::*)(Parameter));

  template <class T>
  static bool describe(Component& component, FieldList& fields, OperationList& operations) {
    T* object = dynamic_cast<T*>(&component);
    if (!object) return false;
    ListFieldsOf(*object, fields);
    if constexpr (requires { declaredIn<T>(&T::template ListOperations<T>); }) {
      object->template ListOperations<T>(operations);
    }
    return true;
  }

  template <class T, class Result>
  static bool invoke(Component* target, Result (T::*method)(), std::string_view text) {
    if (target) (static_cast<T*>(target)->*method)();
    return text.empty();
  }

  template <class T, class Result, class Parameter>
  static bool invoke(Component* target, Result (T::*method)(Parameter), std::string_view text) {
    std::remove_cvref_t<Parameter> argument{};
    if (!ParseField(text, argument)) return false;
    if (target) (static_cast<T*>(target)->*method)(argument);
    return true;
  }
};

template <class T>
class TypedField final : public FieldType {
 public:
  void Copy(void* to, const void* from, const CloneMap& map) const override {
    if constexpr (Reflection::IsRecord<T>()) {
      for (const Field& member : *Members()) member.type->Copy(member.In(to), member.In(from), map);
    } else {
      *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
  }

  bool Parse(void* field, std::string_view text) const override {
    if constexpr (requires(T& value) { ParseField(text, value); }) return ParseField(text, *static_cast<T*>(field));
    return false;
  }

  const std::vector<Field>* Members() const override {
    if constexpr (Reflection::IsRecord<T>()) {
      static const std::vector<Field> members = [] {
        T sample{};
        FieldList list(&sample);
        Reflection::ListFieldsOf(sample, list);
        return list.fields;
      }();
      return &members;
    }
    return nullptr;
  }
};

template <class T>
class TypedField<Ref<T>> final : public FieldType {
 public:
  void Copy(void* to, const void* from, const CloneMap& map) const override {
    *static_cast<Ref<T>*>(to) = static_cast<T*>(map.Counterpart(static_cast<const Ref<T>*>(from)->Get()));
  }
  bool IsReference() const override { return true; }
  bool IsBound(const void* field) const override { return static_cast<const Ref<T>*>(field)->Get() != nullptr; }
  bool BindTo(void* field, Node& node) const override {
    if constexpr (std::is_same_v<T, Node>) {
      *static_cast<Ref<T>*>(field) = &node;
    } else {
      *static_cast<Ref<T>*>(field) = node.Get<T>();
    }
    return IsBound(field);
  }
};

template <class T>
class TypedField<std::vector<T>> final : public FieldType {
 public:
  void Copy(void* to, const void* from, const CloneMap& map) const override {
    const auto& source = *static_cast<const std::vector<T>*>(from);
    auto& copy = *static_cast<std::vector<T>*>(to);
    copy.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) element.Copy(&copy[i], &source[i], map);
  }
  const FieldType* ElementType() const override { return &element; }
  size_t Count(const void* field) const override { return static_cast<const std::vector<T>*>(field)->size(); }
  void* Element(void* field, size_t index) const override {
    auto& list = *static_cast<std::vector<T>*>(field);
    if (index >= list.size()) list.resize(index + 1);
    return &list[index];
  }

 private:
  TypedField<T> element;
};

template <class T>
const FieldType* FieldList::typeOf() {
  static constexpr TypedField<T> type{};
  return &type;
}

}  // namespace vorn
