#pragma once

#include "engine/anim/tween.h"
#include "engine/base/action.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;

/// A lobby's search for a rival, from its start until the lobby ends it, with the ring that drains over its
/// time. It lives on the lobby's node, so it goes off with the lobby: a lobby switched off while it searches, as when a
/// shop reached from its bar takes its place, hears nothing of the match that the server goes on to make, and the
/// battle that nobody sees is scored lost. The search is then called off as the player would call it off, whatever
/// switched the lobby off, and a lobby that searches thus cannot forget to.
///
///     void Lobby::startSearch() { LobbySearch::Of(*this)->Begin(ring, seconds, Bind(this, &Lobby::StopSearch)); ... }
///     void Lobby::StopSearch() { LobbySearch::Of(*this)->End(); ...hide the panel, tell the server... }
class LobbySearch : public Component {
 public:
  /// The lobby's own, made with its first search.
  static Ref<LobbySearch> Of(const Component& lobby);

  /// Drains the ring from full over the seconds; `callOff` ends the search, at the ring's end or when the lobby goes
  /// off meanwhile.
  void Begin(const Ref<Image>& ring, int seconds, Action<> callOff);
  /// The search is over, and the ring stops.
  void End();
  bool IsSearching() const { return searching; }

 private:
  void OnDisable() override;

  bool searching = false;
  Action<> callOff;
  Tween ring;
};

}  // namespace vorn
