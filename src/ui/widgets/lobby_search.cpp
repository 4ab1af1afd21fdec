/*
 * Begin keeps the caller's callOff, which runs when the ring is empty or the node is disabled
 * while searching is set.
 */
#include "ui/widgets/lobby_search.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/reflection.h"
#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(LobbySearch)

Ref<LobbySearch> LobbySearch::Of(const Component& lobby) { return lobby.GetNode()->GetOrAdd<LobbySearch>(); }

void LobbySearch::Begin(const Ref<Image>& ringImage, int seconds, Action<> callOffSearch) {
  // Otherwise the ring of an earlier search could run out and call off this one.
  ring.Kill();
  searching = true;
  callOff = std::move(callOffSearch);
  ringImage->SetFillAmount(1);
  // For 30 seconds the value runs from 30 to 0, and 15 fills half the ring.
  ring = Tweens::Value(
             this, static_cast<float>(seconds), 0, static_cast<float>(seconds),
             [ringImage, seconds](double value) { ringImage->SetFillAmount(static_cast<float>(value / seconds)); })
             .SetEase(Ease::Linear)
             .OnComplete(Bind(this, [this] { callOff(); }));
}

void LobbySearch::End() {
  // Keeps a later OnDisable from calling off a search that is over.
  searching = false;
  ring.Kill();
}

void LobbySearch::OnDisable() {
  if (searching) callOff();
}

}  // namespace vorn
