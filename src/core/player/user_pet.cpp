/*
 * Builds pets from records, derives their sorting keys and equipment sums, and writes them back as
 * maps. updatePrioritizeValue finds the type record by Id and caches it in PetMod, and updateEquip
 * fills equipBonus from Equip; the power needs both, so they run before UpdatePowerValue. The
 * derived values do not follow the public fields by themselves: after changing Stat or Equip, call
 * the matching update method.
 */
#include "core/player/user_pet.h"

#include <algorithm>

#include "core/constants/properties_key.h"
#include "core/constants/server_key.h"
#include "core/utilities/records.h"

namespace vorn {
namespace {

using Key = PropertiesKey;

constexpr uint32_t kPriorityPerGrade = 100'000'000;
constexpr float kPriorityPerPiece = 1'000'000;
// 49 pieces add 49,000,000, less than the 100,000,000 between two grades, so pieces order pets
// within a grade without lifting one into the next.
constexpr int kMostPiecesThatSort = 49;
constexpr int kPriorityPerRarity = 1000;

}  // namespace

// LevelSkill and Rune stay null here, so code that reads them has to allow for that.
UserPet::UserPet() : Equip(JsonMap::New()), equipBonus(MakeShared<EquipBonus>()) {}

UserPet::UserPet(int id, int level) : UserPet() {
  Id = id;
  Level = ClampedInt(level);
  // Only the sorting value is refreshed; powerValue stays 0 until UpdatePowerValue is called.
  updatePrioritizeValue();
}

UserPet::UserPet(const JsonMap& dataPet)
    : Id(dataPet.GetInt(Key::ID)),
      Level(dataPet.GetInt(Key::LEVEL)),
      Star(dataPet.GetInt(Key::STAR)),
      Enhance(dataPet.GetInt(Key::ENHANCE)),
      Stat(dataPet.GetInt(Key::STAT)),
      Evolve(dataPet.GetInt(Key::EVOLVE)),
      AlreadyReceived(dataPet.GetInt(Key::STORY_GIFT)),
      LevelSkill(dataPet.GetDictionaryObscuredInt(Key::SKILL)),
      Rune(dataPet.GetDictionaryObscuredInt(Key::RUNE)),
      Equip(dataPet.GetDictionary(Key::EQUIP)),
      LevelBranchSoul(dataPet.GetInt(Key::LEVEL_BRANCH_SOUL)),
      piece(dataPet.GetInt(Key::PIECE)) {
  // A positive pet id replaces the plain id. This must come before the lookup below, which caches
  // the type record of whatever Id holds then.
  if (const int petId = dataPet.GetInt(ServerKey::PET_ID).Value(); petId > 0) Id = petId;
  updatePrioritizeValue();
  updateEquip();
  UpdatePowerValue();
}

void UserPet::SetPiece(int value) {
  piece = value;
  updatePrioritizeValue();
}

void UserPet::createNewEquipBonus() {
  if (equipBonus) {
    // Resets in place, so a DeepCopy that shares this object sees the new sums too.
    equipBonus->ResetData();
  } else {
    equipBonus = MakeShared<EquipBonus>();
  }
}

void UserPet::updateEquip() {
  createNewEquipBonus();
  equipBonus->ParseData(Equip);
  ReduceDamage = GetReduceDamage();
}

float UserPet::GetReduceDamage() const { return equipBonus ? equipBonus->ReduceDamage : 1; }

ObscuredIntMap UserPet::GetEquipSet() const { return equipBonus ? equipBonus->SetEquip : ObscuredIntMap(); }

void UserPet::updatePrioritizeValue() {
  // Looked up once: changing Id later does not change PetMod.
  if (!PetMod) PetMod = GameUtilities::GetPetModelById(Id);
  prioritizeValue = 0;
  if (!PetMod) return;

  // A 32-bit product: it wraps above grade 21.
  const auto byGrade = static_cast<int32_t>(static_cast<uint32_t>(PetMod->Type) * kPriorityPerGrade);
  prioritizeValue = static_cast<float>(byGrade);
  // Applies only to pets held in pieces. At grade 3 with 60 pieces the value is 300,000,000 +
  // 49,000,000 = 349,000,000.
  if (Stat == 0) prioritizeValue += static_cast<float>(std::min(piece, kMostPiecesThatSort)) * kPriorityPerPiece;
}

int UserPet::rarityPriority() const { return PetMod ? PetMod->TypeRarity * kPriorityPerRarity : 0; }

// A star counts 10 and a rarity step 1000, so rarity decides first as long as stars differ by less
// than 100.
ClampedInt UserPet::PrioritizeAwaken() const { return Star * 10 + rarityPriority(); }

float UserPet::PrioritizeBagItem() const {
  // Pieces add at most 0.49 and so only order pets of equal rarity: rarity 3 with 12 pieces gives
  // about 3000.12.
  return static_cast<float>(std::min(piece, kMostPiecesThatSort)) * 0.01f + static_cast<float>(rarityPriority());
}

JsonMap UserPet::ToDictionary() const {
  // Turns a null map into an empty one, so the skill and rune entries are present for a bare pet
  // too.
  const auto levels = [](const ObscuredIntMap& map) { return map ? map.ToNumbers() : JsonMap::New(); };
  return {{ServerKey::PET_ID, Id},
          {Key::ID, Id},
          {Key::LEVEL, Level},
          {Key::STAR, Star},
          {Key::ENHANCE, Enhance},
          {Key::EVOLVE, Evolve},
          {Key::SKILL, levels(LevelSkill)},
          {Key::RUNE, levels(Rune)},
          {Key::EQUIP, Equip},
          {ServerKey::SKIN, Skin()},
          {Key::LEVEL_BRANCH_SOUL, LevelBranchSoul}};
}

JsonMap UserPet::IdToDictionary() const { return JsonMap::New().Set(std::to_string(Id), 0); }

Shared<UserPet> UserPet::DeepCopy() const {
  auto copy = MakeShared<UserPet>();
  copy->Id = Id;
  // Copied before SetPiece, which then finds the type record in place and needs no lookup.
  copy->PetMod = PetMod;
  copy->Level = Level;
  copy->Star = Star;
  copy->Enhance = Enhance;
  // Set before Stat, so the copy of an owned pet sorts by its pieces too.
  copy->SetPiece(piece);
  copy->Stat = Stat;
  copy->Evolve = Evolve;
  copy->Equip = Equip;
  copy->equipBonus = equipBonus;
  copy->LevelSkill = LevelSkill;
  copy->Rune = Rune;
  copy->ReduceDamage = ReduceDamage;
  return copy;
}

}  // namespace vorn
