#pragma once

#include <array>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/ref.h"

namespace vorn {

/// What makes two entries of an action the same: the object and the method of a binding, or a plain function.
struct BindingKey {
  const void* object = nullptr;
  std::array<char, 16> method{};

  template <class Pointer>
  static BindingKey Of(const void* object, Pointer pointer) {
    static_assert(sizeof pointer <= sizeof method);
    BindingKey key{object};
    std::memcpy(key.method.data(), &pointer, sizeof pointer);
    return key;
  }
  bool operator==(const BindingKey&) const = default;
};

/// A callable with its owner and its identity; made by `Bind`.
template <class Callable>
struct Binding {
  Callable call;
  Lifeline owner;
  BindingKey key;
};

/// Binds a method, and optionally its first arguments. Bindings of one object and method are equal, so a second one
/// removes the first from an action. If the object is a node or component, the binding is skipped once it is freed.
template <class T, class Method, class... Bound>
  requires std::is_member_function_pointer_v<Method>
auto Bind(T* object, Method method, Bound... bound) {
  auto call = [object, method, bound...](auto&&... args) -> decltype(void((object->*method)(bound..., args...))) {
    (object->*method)(bound..., args...);
  };
  Binding<decltype(call)> binding{std::move(call), {}, BindingKey::Of(object, method)};
  if constexpr (std::is_base_of_v<Object, T>) binding.owner = object->Life();
  return binding;
}

/// Gives a lambda an owner. A lambda that captures `this` of a component must go through here.
template <class Callable>
  requires(!std::is_member_function_pointer_v<Callable>)
Binding<Callable> Bind(const Object* owner, Callable call) {
  return {std::move(call), owner->Life(), {}};
}

template <class T, class... Rest>
auto Bind(const Ref<T>& owner, Rest... rest) {
  return Bind(&*owner, std::move(rest)...);
}

/// The part of `Action` that does not depend on its arguments.
class ActionList {
 public:
  ActionList() = default;
  ActionList(const ActionList& other);
  ActionList(ActionList&& other) noexcept;
  ActionList& operator=(ActionList other) noexcept;
  ~ActionList();

  bool Empty() const { return entries.empty(); }
  explicit operator bool() const { return !Empty(); }
  void Clear();

  /// Keeps the bindings' owners from being freed. Whoever owes an answer to this action holds the result until then.
  std::vector<Hold> HoldOwners() const;

 protected:
  struct Entry {
    virtual ~Entry() = default;
    bool Orphaned() const { return owner.Attached() && !owner.Alive(); }

    Lifeline owner;
    BindingKey key;
    int lists = 0;
  };

  void add(Entry* entry, const Lifeline& owner, const BindingKey& key);
  void append(const ActionList& other);
  void remove(const ActionList& other);
  bool contains(const ActionList& other) const;
  bool equals(const ActionList& other) const;

  std::vector<Entry*> entries;

 private:
  static bool same(const Entry* first, const Entry* second);
  static void release(Entry* entry);
  void dropOrphans();
};

/// A multicast callback: `+=` appends, `=` replaces, `-=` removes, and calling an empty one does nothing. It fires on a
/// snapshot, so a handler may change or destroy the action that it runs from.
template <class... Args>
class Action : public ActionList {
 public:
  Action() = default;
  Action(std::nullptr_t) {}

  template <class Callable>
    requires(!std::is_base_of_v<ActionList, Callable> && std::is_invocable_v<Callable&, Args&...>)
  Action(Callable call) {
    BindingKey key;
    if constexpr (std::is_pointer_v<Callable>) key = BindingKey::Of(nullptr, call);
    add(new Handler<Callable>(std::move(call)), {}, key);
  }

  template <class Callable>
    requires std::is_invocable_v<Callable&, Args&...>
  Action(Binding<Callable> binding) {
    add(new Handler<Callable>(std::move(binding.call)), binding.owner, binding.key);
  }

  Action& operator+=(const Action& other) {
    append(other);
    return *this;
  }
  /// Removes the last entry equal to each of `other`'s.
  Action& operator-=(const Action& other) {
    remove(other);
    return *this;
  }
  bool Contains(const Action& other) const { return contains(other); }
  bool operator==(const Action& other) const { return equals(other); }

  void operator()(Args... args) const {
    if (Empty()) return;
    const Action snapshot = *this;
    for (Entry* entry : snapshot.entries) {
      if (!entry->Orphaned()) static_cast<Invoker*>(entry)->Invoke(args...);
    }
  }

  /// Empties the action and returns what it held: `OnClose.Take()()` fires a one-shot hook.
  Action Take() { return std::exchange(*this, Action()); }

 private:
  struct Invoker : Entry {
    virtual void Invoke(Args&... args) = 0;
  };

  template <class Callable>
  struct Handler final : Invoker {
    explicit Handler(Callable&& call) : call(std::move(call)) {}
    void Invoke(Args&... args) override { call(args...); }
    Callable call;
  };
};

}  // namespace vorn
