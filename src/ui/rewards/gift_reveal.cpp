/*
 * Runs the schedule as a coroutine over `steps`, with `next` marking the first gift not handed out
 * yet. Each start or stop raises `runs`, and a waiting coroutine that finds its number outdated
 * ends without handing out anything more. A change of `steps` or `next` is followed by a recount,
 * which adjusts the gem total shared by the reveals.
 */
#include "ui/rewards/gift_reveal.h"

#include "app/main_game_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/number_text.h"
#include "core/player/home_state.h"
#include "core/utilities/records.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(GiftReveal)

namespace {

constexpr int kTopGrade = 5;

}  // namespace

bool GiftReveal::IsSpecialPiece(const JsonMap& gift) {
  const JsonMap pieces = gift.GetDictionary(GiftKey::PIECE);
  if (pieces.IsNullOrEmpty()) return false;
  const std::string id = pieces.FirstKey();
  const Shared<PetModel> pet = GameUtilities::GetPetModelById(ParseNumber<int>(id).Value());
  if (!pet || pet->Type < kTopGrade) return false;
  return pieces.GetInt(id) >= DataUpgradeConfig::getRequiredUpgradeStar(pet->TypeRarity, 0).GetInt(GiftKey::PIECE);
}

std::vector<GiftReveal::Step> GiftReveal::Evenly(const std::vector<JsonMap>& gifts, float interval) {
  std::vector<Step> steps;
  // The size is read before the step is added, so an interval of 0.5 gives 0.5, 1.0 and 1.5.
  for (const JsonMap& gift : gifts) steps.push_back({gift, interval * static_cast<float>(steps.size() + 1)});
  return steps;
}

void GiftReveal::Reveal(std::vector<Step> newSteps, float doneAt, std::string moduleName, std::string key) {
  Hold(std::move(newSteps), std::move(moduleName), std::move(key));
  Play(doneAt);
}

void GiftReveal::Hold(std::vector<Step> newSteps, std::string moduleName, std::string key) {
  // Has to come before the members are replaced, as it still needs the old steps, module and key.
  Finish();
  steps = std::move(newSteps);
  next = 0;
  module = std::move(moduleName);
  broadcastKey = std::move(key);
  recount();
  if (!ActiveInTree()) Finish();
}

void GiftReveal::Play(float doneAt) {
  ++runs;
  if (!ActiveInTree()) return Finish();
  StartRoutine(play(runs, doneAt));
}

void GiftReveal::HandOutNext() {
  if (IsRevealing()) handOut();
}

Routine GiftReveal::play(int run, float doneAt) {
  float now = 0;
  while (run == runs && IsRevealing()) {
    const float at = steps[next].at;
    // Times count from the start, so only the difference is waited: steps at 0.5, 0.5 and 1.2 wait
    // 0.5, 0 and 0.7 seconds.
    if (at > now) co_await Seconds(at - now);
    now = std::max(now, at);
    if (run != runs) co_return;
    handOut();
  }
  if (doneAt > now) co_await Seconds(doneAt - now);
  if (run == runs) OnDone();
}

void GiftReveal::handOut() {
  const int position = static_cast<int>(next);
  // `next` moves on first, so a callback that ends in Finish does not apply this gift a second
  // time.
  const JsonMap gift = steps[next++].gift;
  recount();
  if (gift.IsNullOrEmpty()) return OnStep(position, gift);
  GiftManager::AddGifts(gift, module, broadcastKey);
  if (IsSpecialPiece(gift)) HomeState::OnShowRating = [] { MainGameController::Instance().ShowRating(); };
  OnStep(position, gift);
}

void GiftReveal::Finish() {
  ++runs;
  for (; next < steps.size(); ++next) {
    if (!steps[next].gift.IsNullOrEmpty()) GiftManager::AddGifts(steps[next].gift, module, broadcastKey);
  }
  recount();
}

void GiftReveal::recount() {
  ClampedLong left;
  for (size_t i = next; i < steps.size(); ++i) left += steps[i].gift.GetLong(GiftKey::GEM);
  // Other reveals add to the same total, so only the change goes in: 60 gems held before and 50
  // left now lower it by 10.
  gemsHeld += left - std::exchange(gems, left);
}

void GiftReveal::OnDisable() { Finish(); }

void GiftReveal::OnDestroy() { Finish(); }

}  // namespace vorn
