/*
 * Fills the rows of the guild list and passes taps on them to whoever set the two static actions.
 * The scroller holds the records and the ids already asked to join, and builds a row when the list
 * wants one. A row sends nothing itself: it checks for a full guild and hands over the guild's id.
 */
#include "guild/hall/join_guild_item.h"

#include <algorithm>

#include "app/sound_controller.h"
#include "boot/localised.h"
#include "engine/ui/button.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "guild/logo_guild.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(JoinGuildItem)
REGISTER_COMPONENT(JoinGuildScroller)

void JoinGuildItem::OnCreate() {
  btnJoin->OnClick = Bind(this, &JoinGuildItem::onClickJoin);
  btnCancel->OnClick = Bind(this, &JoinGuildItem::onClickCancel);
}

void JoinGuildItem::Init(const JsonMap& record, bool requested) {
  dataItem = record;
  idGuild = record.GetString("id");
  isRequest = requested;
  txtName->SetText(record.GetString("name"));
  txtMember->SetText(fmt::format("{}/{}", record.GetInt("quantity"), record.GetInt("max_quantity")));
  txtPoint->SetText("");
  logoGuild->InitFrom(record);
  // Exactly one of the two buttons shows, depending on whether a request is already waiting.
  btnJoin->SetActive(!isRequest);
  btnCancel->SetActive(isRequest);
}

void JoinGuildItem::onClickJoin() {
  PlayButtonSound();
  // Tested on the record the row was filled with, so a guild at 30/30 is refused here without
  // calling the action.
  if (dataItem.GetInt("quantity") >= dataItem.GetInt("max_quantity")) {
    return PopupController::Instance().ShowAlertBubble(Localised("already_enough_members"));
  }
  OnClickJoin(idGuild);
}

void JoinGuildItem::onClickCancel() {
  PlayButtonSound();
  OnClickCancel(idGuild);
}

// Only stores the rows and their count; nothing is drawn until the list asks for cells.
void JoinGuildScroller::SetRows(std::vector<JsonMap> records, std::vector<std::string> requested) {
  listData = std::move(records);
  listId = std::move(requested);
  count = static_cast<int>(listData.size());
}

Ref<CellView> JoinGuildScroller::GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) {
  const Ref<JoinGuildItem> row = takeCell(dataIndex)->GetComponent<JoinGuildItem>();
  const JsonMap& record = listData[dataIndex];
  // Init sets both buttons and every text, so nothing of a record shown earlier in this cell
  // remains.
  row->Init(record, std::ranges::find(listId, record.GetString("id")) != listId.end());
  return row;
}

}  // namespace vorn
