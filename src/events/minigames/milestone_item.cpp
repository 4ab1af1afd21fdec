/*
 * Turns milestone records into the items of a mini-game's track and keeps each item's look in step
 * with its status. Both public fill methods bring their input to the same rows, and one private
 * method binds row k to item k and keeps the sorted milestones for the bar. Later changes go
 * through SetStatus, which stores the status and redraws at once. A tap on a claimable item only
 * calls the handler that OnClaim installed; the item stays claimable until MarkClaimed is called.
 */
#include "events/minigames/milestone_item.h"

#include <algorithm>
#include <tuple>

#include "core/game_utilities.h"
#include "core/number_text.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(MilestoneItem)

namespace {

using Status = Enums::StatusReceive;

Status statusOf(const std::string& text) { return static_cast<Status>(GameUtilities::GetStatusReceived(text)); }

}  // namespace

void MilestoneItem::OnCreate() {
  colorText = Color::Parse("#F4B260").value_or(Color::White());
  if (const Ref<Button> button = GetNode()->Get<Button>()) button->OnClick += Bind(this, &MilestoneItem::OnClickItem);
}

void MilestoneItem::Init(int mile, Enums::StatusReceive status, const JsonMap& gift, bool framed) {
  SetActive(true);
  // The same item can be filled again, so the previous gift has to go before the new one is shown.
  GameUtilities::ClearTransform(transGiftContainer);
  Mile = mile;
  if (framed) {
    GiftManager::Instance().ShowItemHaveFrame(gift, transGiftContainer, Alignment::Right);
  } else {
    GiftManager::Instance().ShowItemNoFrame(gift, transGiftContainer, Alignment::Right);
  }
  txtMile->SetText(std::to_string(mile));
  SetStatus(status);
}

void MilestoneItem::SetStatus(Enums::StatusReceive status) {
  Status = status;
  SetStatusUI();
}

void MilestoneItem::SetStatusUI() {
  // Every state starts from the look of a milestone still ahead, so nothing of the previous status
  // remains and None needs no branch below. The null checks are needed because a template may
  // leave these parts out.
  for (const Ref<Node>& node : {transEffectCanReceive, transChecked, transBackground2, maskClick}) {
    if (node) node->SetActive(false);
  }
  if (transAlpha) transAlpha->SetAlpha(1);
  txtMile->SetColor(Color::White());
  const bool bySprite = imgBackground && sprBG.size() >= 3;
  // The status's numeric value is the index, so the sprites must stand in the order of the enum's
  // values.
  if (bySprite) imgBackground->SetSprite(sprBG[static_cast<size_t>(Status)]);
  if (Status == Status::Claim) {
    if (transEffectCanReceive) transEffectCanReceive->SetActive(true);
    if (transBackground2 && !bySprite) transBackground2->SetActive(true);
    if (maskClick) maskClick->SetActive(true);
    txtMile->SetColor(colorText);
  } else if (Status == Status::Done) {
    if (transChecked) transChecked->SetActive(true);
    if (transAlpha) transAlpha->SetAlpha(0.5f);
  }
}

void MilestoneItem::OnClickItem() {
  if (Status == Status::Claim) OnClickReceive(Mile);
}

float MilestoneItem::X() const { return GetNode()->AnchoredPosition().x; }

MilestoneTrackView::MilestoneTrackView(std::vector<Ref<MilestoneItem>> items, MilestoneTrack shape, bool framedGifts)
    : items(std::move(items)), shape(shape), framed(framedGifts) {}

void MilestoneTrackView::FillFromMap(const JsonMap& progress) {
  std::vector<std::tuple<int, std::string, JsonMap>> rows;
  for (const auto& [key, entry] : progress) {
    const ClampedInt mile = ParseNumber<int>(key);
    if (mile <= 0) continue;
    rows.emplace_back(mile, entry.AsMap().GetString("status"), entry.AsMap().GetDictionary("gift"));
  }
  // Items must follow the milestones as numbers, whatever order the map gives: as text, "100"
  // would come before "20". Keys 100, 20 and 50 fill the items as 20, 50, 100.
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return std::get<0>(row); });
  fill(rows);
}

void MilestoneTrackView::FillFromList(const JsonList& progress) {
  std::vector<std::tuple<int, std::string, JsonMap>> rows;
  for (const JsonMap& entry : progress.Maps()) {
    rows.emplace_back(entry.GetInt("id"), entry.GetString("status"), entry.GetDictionary("gift"));
  }
  fill(rows);
}

void MilestoneTrackView::fill(const std::vector<std::tuple<int, std::string, JsonMap>>& rows) {
  miles.clear();
  for (size_t k = 0; k < items.size(); ++k) {
    // A spare item is hidden but keeps its old milestone and status, which is why the other
    // methods test ActiveSelf before reading them.
    if (k >= rows.size()) {
      items[k]->SetActive(false);
      continue;
    }
    const auto& [mile, status, gift] = rows[k];
    items[k]->Init(mile, statusOf(status), gift, framed);
  }
  // All rows count here, even those beyond the last item: with six rows and five items, the sixth
  // still sets Highest and takes the shape's missingX in BarX. The sort is needed because list
  // records keep their own order, while the track's searches expect ascending numbers.
  for (const auto& row : rows) miles.push_back(std::get<0>(row));
  std::ranges::sort(miles);
}

bool MilestoneTrackView::Reach(int points) {
  for (const Ref<MilestoneItem>& item : items) {
    if (!item->ActiveSelf() || item->Status != Status::None || item->Mile > points) continue;
    item->SetStatus(Status::Claim);
    return true;
  }
  return false;
}

void MilestoneTrackView::MarkClaimed(int mile) {
  for (const Ref<MilestoneItem>& item : items) {
    if (item->ActiveSelf() && item->Mile == mile) item->SetStatus(Status::Done);
  }
}

bool MilestoneTrackView::AllClaimed() const {
  bool any = false;
  for (const Ref<MilestoneItem>& item : items) {
    if (!item->ActiveSelf()) continue;
    if (item->Status != Status::Done) return false;
    any = true;
  }
  return any;
}

void MilestoneTrackView::Restart(int points) {
  for (const Ref<MilestoneItem>& item : items) {
    // Claimed items are not spared: with 30 points, a claimed milestone 20 becomes claimable again
    // and a milestone 50 goes back to ahead.
    if (item->ActiveSelf()) item->SetStatus(points >= item->Mile ? Status::Claim : Status::None);
  }
}

float MilestoneTrackView::BarX(int points) const {
  return shape.Position(miles, points, [this](int mile) -> std::optional<float> {
    for (const Ref<MilestoneItem>& item : items) {
      if (item->ActiveSelf() && item->Mile == mile) return item->X();
    }
    return std::nullopt;
  });
}

void MilestoneTrackView::OnClaim(const Action<int>& claim) {
  // Assignment replaces an earlier handler. Filling the track leaves the handler alone, so this
  // may be called before or after it.
  for (const Ref<MilestoneItem>& item : items) item->OnClickReceive = claim;
}

}  // namespace vorn
