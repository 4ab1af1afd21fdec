/*
 * Keeps lists of pointers to entries that several lists can share; each entry counts its lists and
 * is deleted when the last one lets go. Copying a list only copies pointers and raises counts,
 * which keeps the snapshot that an action fires on cheap. Appending and removing work from a copy
 * of the other list, as it may be the very list being changed. The counts are plain ints, so lists
 * that share entries must stay on one thread.
 */
#include "engine/base/action.h"

#include <algorithm>

namespace vorn {

ActionList::ActionList(const ActionList& other) : entries(other.entries) {
  for (Entry* entry : entries) ++entry->lists;
}

ActionList::ActionList(ActionList&& other) noexcept : entries(std::exchange(other.entries, {})) {}

ActionList& ActionList::operator=(ActionList other) noexcept {
  entries.swap(other.entries);
  return *this;
}

ActionList::~ActionList() { Clear(); }

void ActionList::Clear() {
  // The list is already empty when the first entry is deleted, so a callable's destructor that
  // reaches back here finds nothing half released.
  for (Entry* entry : std::exchange(entries, {})) release(entry);
}

std::vector<Hold> ActionList::HoldOwners() const {
  std::vector<Hold> holds;
  for (const Entry* entry : entries) {
    if (entry->owner.Alive()) holds.emplace_back(entry->owner);
  }
  return holds;
}

void ActionList::add(Entry* entry, const Lifeline& owner, const BindingKey& key) {
  entry->owner = owner;
  entry->key = key;
  ++entry->lists;
  entries.push_back(entry);
}

void ActionList::append(const ActionList& other) {
  ActionList added(other);
  dropOrphans();
  entries.insert(entries.end(), added.entries.begin(), added.entries.end());
  // The counts that the copy raised now belong to this list; without this, its destructor would
  // lower them again.
  added.entries.clear();
}

void ActionList::remove(const ActionList& other) {
  const ActionList unwanted(other);
  for (const Entry* sought : unwanted.entries) {
    const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](Entry* own) { return same(own, sought); });
    if (found == entries.rend()) continue;
    Entry* entry = *found;
    // Searching from the back removes the latest match: A B A without A leaves A B.
    entries.erase(std::next(found).base());
    release(entry);
  }
}

bool ActionList::contains(const ActionList& other) const {
  return std::all_of(other.entries.begin(), other.entries.end(), [this](const Entry* sought) {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry* own) { return same(own, sought); });
  });
}

bool ActionList::equals(const ActionList& other) const {
  return std::equal(entries.begin(), entries.end(), other.entries.begin(), other.entries.end(), same);
}

// A freed object's address may belong to a new one, so an orphan equals nothing but itself.
bool ActionList::same(const Entry* first, const Entry* second) {
  if (first == second) return true;
  // Lambdas have an empty key, so they match only as the same entry.
  return first->key != BindingKey{} && first->key == second->key && !first->Orphaned() && !second->Orphaned();
}

void ActionList::release(Entry* entry) {
  if (--entry->lists == 0) delete entry;
}

// Static hooks outlive the screens that subscribe to them, and would otherwise grow with every battle.
void ActionList::dropOrphans() {
  // Takes over the orphans' counts and releases them on return, once `entries` is consistent
  // again.
  ActionList orphans;
  std::erase_if(entries, [&](Entry* entry) {
    if (entry->Orphaned()) orphans.entries.push_back(entry);
    return entry->Orphaned();
  });
}

}  // namespace vorn
