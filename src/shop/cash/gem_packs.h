#pragma once

// What the cash shop's two gem tabs do alike: the shown tab and the plain twin that the window only fills. Each row
// sells the product "p" followed by its number.

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Text;

/// The first record of the list whose "package_id" is that product, or an absent map.
JsonMap GemPackRecord(const JsonList& list, const std::string& id);

/// The first row that sells that product, or none.
template <class Row>
Ref<Row> GemPackRow(const std::vector<Ref<Row>>& rows, const std::string& id) {
  for (const Ref<Row>& row : rows) {
    if (row->GetIDPackage() == id) return row;
  }
  return nullptr;
}

/// Fills each row with the record of its product; a row without one is left as it was.
template <class Row>
void FillGemPacks(const std::vector<Ref<Row>>& rows, const JsonList& list) {
  for (const Ref<Row>& row : rows) {
    const JsonMap record = GemPackRecord(list, "p" + std::to_string(row->GetIndexPackage()));
    if (!record.IsNullOrEmpty()) row->Init(record);
  }
}

/// Shows the row with the store's price when the store sells its product; the row stays as it was when it does not.
void ShowGemPackPrice(Component& row, const std::string& idPackage, double& cost, std::string& currency,
                      const Ref<Text>& txtCost);

/// A tap on a row: ignored while the tutorial leads to the gold; otherwise reported and raised with the product.
void TapGemPack(const std::string& idPackage, const std::string& namePackage,
                Action<const std::string&>& handleClickItem);

/// Starts buying the product for real money.
void BuyGemPack(const std::string& id, Action<const std::string&> onComplete, Action<const std::string&> onFail);

/// Reports a pack that the server has credited, at the price that its row showed.
void ReportGemPackBought(const std::string& key, const std::string& name, double price, const std::string& currency);

}  // namespace vorn
