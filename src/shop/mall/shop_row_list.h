#pragma once

// The row lists of the mall's shops: one row cloned from the shop's prefab for each record of its list, refilled in
// place while the list keeps its length.

#include <vector>

#include "core/json.h"
#include "core/utilities/scene.h"
#include "engine/scene/node.h"

namespace vorn {

/// Makes one row of `prefab` under `content` for each of `count` records, each tap going to `onClick`, unless there
/// are already as many rows. True when the rows were made anew.
template <class Row, class Handler>
bool RebuildShopRows(std::vector<Ref<Row>>& rows, int count, const Ref<Node>& prefab, const Ref<Node>& content,
                     const Handler& onClick) {
  if (!rows.empty() && static_cast<int>(rows.size()) == count) return false;
  rows.clear();
  GameUtilities::ClearTransform(content);
  for (int index = 0; index < count; ++index) {
    const Ref<Row> row = prefab->Clone(content)->template Get<Row>();
    row->GetNode()->SetScale(1);
    row->OnClickItemShop += onClick;
    rows.push_back(row);
  }
  return true;
}

/// Fills the rows with the records in order; rows beyond the records are hidden.
template <class Row>
void ShowShopRows(const std::vector<Ref<Row>>& rows, const JsonList& records, bool isStable) {
  for (const Ref<Row>& row : rows) row->SetActive(false);
  const std::vector<JsonMap> maps = records.Maps();
  for (size_t index = 0; index < rows.size() && index < maps.size(); ++index) {
    rows[index]->SetActive(true);
    rows[index]->Init(maps[index], isStable);
  }
}

}  // namespace vorn
