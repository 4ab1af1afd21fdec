/*
 * Reads equipment stacks and general piece stocks from their maps, and writes a piece stock back
 * as item data.
 */
#include "core/player/user_stocks.h"

#include "core/constants/properties_key.h"

namespace vorn {

UserEquip::UserEquip(const JsonMap& dataEquip)
    : Id(dataEquip.GetInt(PropertiesKey::EQUIP_ID)),
      Used(dataEquip.GetInt(PropertiesKey::USED)),
      Quantity(dataEquip.GetInt(PropertiesKey::QUANTITY)) {}

// idPiece is declared after Type and Branch, so both are set when it is built: type 3 and branch
// "x" give "3_x".
UserPieceGeneral::UserPieceGeneral(const JsonMap& dataPiece)
    : Type(dataPiece.GetInt(PropertiesKey::TYPE)),
      Branch(dataPiece.GetString(PropertiesKey::BRANCH)),
      Quantity(dataPiece.GetInt(PropertiesKey::QUANTITY)),
      idPiece(std::to_string(Type) + "_" + Branch) {}

JsonMap UserPieceGeneral::DataDictionary() const {
  return {{PropertiesKey::TYPE, Type},
          {PropertiesKey::QUANTITY, std::to_string(Quantity.Value())},
          {PropertiesKey::BRANCH, Branch}};
}

}  // namespace vorn
