#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "ui/lists/optimize_scroll_view.h"

namespace vorn {

class Button;
class LogoGuild;
class Text;

/// One guild of the guild list.
class JoinGuildItem : public CellView {
 public:
  /// Set by the list when it is made; they outlive it.
  static inline Action<const std::string&> OnClickJoin, OnClickCancel;

  void Init(const JsonMap& record, bool isRequest);
  const std::string& Id() const { return idGuild; }
  std::string Name() const { return dataItem.GetString("name"); }

 private:
  void OnCreate() override;
  void onClickJoin();
  void onClickCancel();

  Ref<LogoGuild> logoGuild;
  Ref<Text> txtName, txtMember, txtPoint;
  Ref<Button> btnJoin, btnCancel;
  FIELDS(logoGuild, txtName, txtMember, txtPoint, btnJoin, btnCancel)

  std::string idGuild;
  bool isRequest = false;
  JsonMap dataItem;
};

/// The rows of the guild list; only those in view exist.
class JoinGuildScroller : public OptimizeScrollView {
 public:
  static constexpr int kRowHeight = 75;

  void SetRows(std::vector<JsonMap> records, std::vector<std::string> requested);
  Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) override;

 private:
  std::vector<JsonMap> listData;
  std::vector<std::string> listId;
};

}  // namespace vorn
