/*
 * Turns one record into a mine level, field by field, and offers its yields through a lookup by
 * resource kind.
 */
#include "core/config/miner_model.h"

#include "core/constants/server_key.h"

namespace vorn {

MinerModel::MinerModel(const JsonMap& data)
    : EvoStone(data.GetInt("evo_stone")),
      Elixir(data.GetInt(ServerKey::ELIXIR)),
      Gold(data.GetInt(ServerKey::GOLD)),
      GemSoul(data.GetInt(ServerKey::GEM_SOUL)),
      GemRquired(data.GetInt("gem_required")),
      TimeUpdate(data.GetInt("time_update")),
      Level(data.GetInt(ServerKey::LEVEL)) {}

ClampedInt MinerModel::YieldOf(Enums::InfoUserView resource) const {
  switch (resource) {
    case Enums::InfoUserView::Gold:
      return Gold;
    case Enums::InfoUserView::Elixir:
      return Elixir;
    case Enums::InfoUserView::StoneEvolve:
      return EvoStone;
    case Enums::InfoUserView::GemSoul:
      return GemSoul;
    // A resource without a case gets a value-initialised ClampedInt, so a new kind of yield needs
    // both a field and a case here.
    default:
      return ClampedInt{};
  }
}

}  // namespace vorn
