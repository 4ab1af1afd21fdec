#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/enums.h"
#include "core/json.h"
#include "engine/scene/component.h"
#include "ui/rewards/claims_by_tap.h"

namespace vorn {

class Text;

/// A card of a calendar or a track whose gift is ahead, claimable or claimed. Every look starts again from the normal
/// one, so that a card that a new month makes claimable never keeps the grey of a claimed one.
class ClaimCard : public ClaimsByTap {
 public:
  Enums::StatusReceive Status = Enums::StatusReceive::None;
  int Day = 0;
  /// Runs with `Day` when the card is tapped while claimable.
  Action<int> OnClickReceive;

  void SetStatus(Enums::StatusReceive status);
  /// Draws `Status`.
  virtual void SetStatusUI();
  /// The card's tap: its press effect's, or else its button's.
  void OnClickCard();
  bool CanClaimByTap() const override { return Status == Enums::StatusReceive::Claim; }

 protected:
  Ref<Node> transGiftContainer, transIconChecked, transEffectCanReceive;
  Ref<Node> transEffectShiny;
  Ref<Text> txtDay;
  bool greyWhenDone = true;
  FIELDS(transGiftContainer, greyWhenDone)
  OPTIONAL_FIELDS(transIconChecked, transEffectCanReceive, transEffectShiny, txtDay)

  void OnCreate() override;

 private:
  void restoreLook();

  /// Greying recolours texts, and the normal look does not bring their colours back.
  std::vector<std::tuple<Ref<Text>, Color, Color>> textColours;
};

/// One claim at a time, behind the waiting overlay. On "code" 1 its gift is played and granted, and its card (if any)
/// becomes claimed; any other answer, and a request that ends with none (timed out, lost or reset), leaves everything
/// as it was, undoing a card marked claimed before the answer, and lets the next claim go.
class ClaimStep {
 public:
  using Answer = Action<const std::string&>;

  ClaimStep() = default;
  explicit ClaimStep(std::string module, std::string broadcastKey = "")
      : Module(std::move(module)), BroadcastKey(std::move(broadcastKey)) {}

  /// Names the source of the gifts, for analytics.
  std::string Module;
  std::string BroadcastKey;

  /// Sends with `send`, unless a claim is in flight. `onAccepted` gets the answer's "data" after the gift.
  bool Claim(const std::function<void(const Answer&)>& send, Action<const JsonMap&> onAccepted = {},
             const Ref<ClaimCard>& card = {}, bool markEarly = false);
  bool InFlight() const { return *inFlight; }

 private:
  std::shared_ptr<bool> inFlight = std::make_shared<bool>(false);
};

}  // namespace vorn
