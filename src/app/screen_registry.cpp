#include "app/screen_registry.h"

#include <algorithm>
#include <utility>

#include "app/screen_ref.h"
#include "engine/base/faults.h"

namespace vorn {
namespace {

// Never freed: the router's static slots leave it as the program ends.
std::vector<ScreenRegistry::Entry>& entries() {
  static auto* all = new std::vector<ScreenRegistry::Entry>;
  return *all;
}

std::vector<ScreenRoute>& routes() {
  static std::vector<ScreenRoute> all;
  return all;
}

std::vector<ScreenWithoutRoute>& withoutRoutes() {
  static std::vector<ScreenWithoutRoute> all;
  return all;
}

std::vector<ScreenNoPlayerOpens>& noPlayerOpens() {
  static std::vector<ScreenNoPlayerOpens> all;
  return all;
}

std::vector<ScreenLobby>& lobbies() {
  static std::vector<ScreenLobby> all;
  return all;
}

/// Keeps a list of declarations in the order of their screens.
template <class Declared>
bool insertByScreen(std::vector<Declared>& all, Declared declared) {
  all.insert(std::ranges::upper_bound(all, declared.screen, {}, &Declared::screen), std::move(declared));
  return true;
}

}  // namespace

void ScreenRegistry::Entry::Close() const {
  if (role.close.Empty()) return slot->Hide();
  role.close();
}

void ScreenRegistry::Entry::Back() const {
  if (role.back.Empty()) return Close();
  role.back();
}

void ScreenRegistry::Entry::Quit() const {
  if (role.quit.Empty()) return Close();
  role.quit();
}

void ScreenRegistry::Add(const ScreenSlot& slot) {
  if (std::ranges::find(entries(), &slot, &Entry::slot) == entries().end()) entries().push_back({&slot, {}});
}

void ScreenRegistry::Register(const ScreenSlot& slot, ScreenRole role) {
  const auto known = std::ranges::find(entries(), &slot, &Entry::slot);
  if (known != entries().end()) {
    known->role = std::move(role);
  } else {
    entries().push_back({&slot, std::move(role)});
  }
}

void ScreenRegistry::Forget(const ScreenSlot& slot) {
  std::erase_if(entries(), [&](const Entry& entry) { return entry.slot == &slot; });
}

const std::vector<ScreenRegistry::Entry>& ScreenRegistry::All() { return entries(); }

bool ScreenRegistry::AnyCountedOpen() {
  return std::ranges::any_of(entries(), [](const Entry& entry) { return entry.role.counted && entry.slot->IsOpen(); });
}

void ScreenRegistry::CloseAll() {
  // A close may open or register another screen.
  const std::vector<Entry> all = entries();
  for (const Entry& entry : all) Guarded("reload", [&] { entry.Quit(); });
}

void ScreenRegistry::CloseMain() {
  const std::vector<Entry> all = entries();
  for (const Entry& entry : all) {
    if (entry.role.main) entry.Close();
  }
}

void ScreenRegistry::GiveWayToBattle() {
  const std::vector<Entry> all = entries();
  for (const Entry& entry : all) {
    if (!entry.role.staysForBattle && entry.slot->IsOpen()) Guarded("giving way to a battle", [&] { entry.Close(); });
  }
}

bool ScreenRoutes::Declare(const char* name, const char* screen, const char* event, void (*open)()) {
  std::vector<ScreenRoute>& all = routes();
  const ScreenRoute route{name, screen, event, open};
  all.insert(std::ranges::upper_bound(all, route.name, {}, &ScreenRoute::name), route);
  return true;
}

bool ScreenRoutes::DeclareWithout(ScreenWithoutRoute declared) {
  return insertByScreen(withoutRoutes(), std::move(declared));
}

bool ScreenRoutes::DeclareNoPlayerOpens(const char* screen, const char* reason) {
  return insertByScreen(noPlayerOpens(), ScreenNoPlayerOpens{screen, reason});
}

bool ScreenRoutes::DeclareLobby(ScreenLobby lobby) {
  std::vector<ScreenLobby>& all = lobbies();
  all.insert(std::ranges::upper_bound(all, lobby.route, {}, &ScreenLobby::route), std::move(lobby));
  return true;
}

const std::vector<ScreenRoute>& ScreenRoutes::All() { return routes(); }

const std::vector<ScreenWithoutRoute>& ScreenRoutes::Without() { return withoutRoutes(); }

const std::vector<ScreenNoPlayerOpens>& ScreenRoutes::NoPlayerOpens() { return noPlayerOpens(); }

const std::vector<ScreenLobby>& ScreenRoutes::Lobbies() { return lobbies(); }

}  // namespace vorn
