/*
 * Holds the registered screen slots with their roles, and the sorted lists in which openers
 * declare how their screens are reached. The two meet when a battle takes the window: an open
 * screen gives way unless its kind keeps it or its node carries the screen of a declared lobby,
 * which is looked up through the routes. Entries point at their slots without owning them, so a
 * slot must be forgotten before it is destroyed.
 */
#include "app/screen_registry.h"

#include <algorithm>
#include <utility>

#include "app/basic_module.h"
#include "app/screen_ref.h"
#include "engine/base/faults.h"
#include "engine/scene/component_types.h"
#include "ui/popups/popup_alert.h"

namespace vorn {
namespace {

// Never freed: the router's static slots leave it as the program ends.
std::vector<ScreenRegistry::Entry>& entries() {
  static auto* all = new std::vector<ScreenRegistry::Entry>;
  return *all;
}

// Built at the first call, because declarations run while the statics of other files are set up,
// in an order that the language does not fix between files.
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
  // Equal screens keep the order of their declaration, as the search lands after them: B put into
  // A, B, C goes in at index 2. The move is only a cast here, so the search still reads the screen
  // whichever argument is evaluated first.
  all.insert(std::ranges::upper_bound(all, declared.screen, {}, &Declared::screen), std::move(declared));
  return true;
}

/// Whether a component of the node is the screen of a declared lobby.
bool isDeclaredLobby(const Node& node) {
  for (const ScreenLobby& lobby : ScreenRoutes::Lobbies()) {
    const auto route = std::ranges::find(routes(), lobby.route, &ScreenRoute::name);
    // A lobby whose route is not declared names no screen to compare with.
    if (route == routes().end()) continue;
    for (const Ref<Component>& component : node.Components()) {
      if (dynamic_cast<BasicModule*>(component.Get()) && ComponentTypes::Of(*component).name == route->screen)
        return true;
    }
  }
  return false;
}

/// Whether the node's alert is one that cannot be closed, as it shows now.
bool mustBeAnswered(const Node& node) {
  const Ref<PopupAlert> alert = node.Get<PopupAlert>();
  return alert && !alert->GetStatusCanClosePopup();
}

}  // namespace

bool ScreenRegistry::Entry::StaysForBattle() const {
  const Ref<Node>& node = slot->GetNode();
  switch (role.kind) {
    case ScreenKind::Screen:
      // Without a node there is nothing to match against a lobby, so the screen gives way; the
      // town and the tutorial stay whatever their node is.
      return node && isDeclaredLobby(*node);
    case ScreenKind::Notice:
      return node && mustBeAnswered(*node);
    case ScreenKind::Town:
    case ScreenKind::Tutorial:
      break;
  }
  return true;
}

void ScreenRegistry::Entry::Close() const {
  if (role.close.Empty()) return slot->Hide();
  role.close();
}

void ScreenRegistry::Entry::Back() const {
  if (role.back.Empty()) return Close();
  role.back();
}

// Falls back in two steps: without a quit action it runs the close, and without that the slot is
// hidden.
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
    // Replaced in place, so the screen keeps its position from its first registration.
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
    // Openness is asked of the slot at its turn, so a screen that an earlier close has already
    // hidden is skipped.
    if (entry.slot->IsOpen() && !entry.StaysForBattle()) Guarded("giving way to a battle", [&] { entry.Close(); });
  }
}

// The pointer leads into the list itself and holds only until the next registration or `Forget`,
// which may move the entries.
const ScreenRegistry::Entry* ScreenRegistry::Of(const Ref<Node>& node) {
  const auto found = std::ranges::find_if(entries(), [&](const Entry& entry) { return entry.slot->GetNode() == node; });
  return found == entries().end() ? nullptr : &*found;
}

// Returns true so that `SCREEN_ROUTE` can run it as the initialiser of a static constant.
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
