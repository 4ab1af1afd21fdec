// Turns a fighter's status object into icons, looks and numbers, and answers what the status forbids.

#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/fighter/effect_status.h"
#include "battle/screen/fighter/user_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "core/constants/effect_constant.h"
#include "core/constants/name_prefab_constant.h"
#include "core/utilities/collections.h"

namespace vorn {
namespace {

using Fx = EffectConstant;
using GameExtension::Contains;

/// The effects that are shown at all. The order matters: an entry without a number repeats the one before it.
constexpr int kShownEffects[] = {
    1,   2,  4,   5,   6,   7,   8,   102, 9,   88,  10,  14,  15,  16,  17,  18,  20,  110, 21,  3,   159, 160, 161,
    22,  23, 24,  25,  26,  27,  29,  32,  33,  36,  37,  38,  84,  85,  86,  39,  40,  43,  79,  103, 101, 104, 105,
    106, 45, 46,  48,  49,  50,  168, 169, 170, 171, 172, 52,  53,  55,  56,  58,  59,  61,  62,  63,  64,  65,  66,
    67,  69, 70,  71,  72,  73,  74,  75,  76,  77,  81,  82,  94,  107, 108, 109, 111, 100, 54,  83,  92,  90,  91,
    95,  98, 154, 155, 156, 162, 163, 165, 166, 167, 173, 174, 176, 178, 179, 180, 181, 182, 183, 185, 184};

// These have no look on the pet, so both show and end leave the pet out for them.
constexpr int kIconOnly[] = {Fx::UPGRADE,     Fx::THUY_AN,        Fx::THANH_LOC, Fx::JUST_BUFF_TRI_LIEU,
                             Fx::GIAM_GIAP_1, Fx::GUARDIAN_LOI_AN};
/// The others keep their icon until a status says that they have ended.
constexpr int kIconGoesWhenAbsent[] = {Fx::MARK_THOR, Fx::STACK_MANA,      Fx::STACK_KIEM, Fx::XUYEN_THAU,
                                       Fx::LO_LUNG,   Fx::TANG_SAT_THUONG, Fx::CUONG_LOI,  Fx::LOI_NO};

/// An effect that deals damage at the change of turn.
struct Tick {
  // Always shows the number at each change of turn. The other two need haveDamage, set by this
  // entry or one before it in the pass; LaterIfDamaged also passes true as the last argument of
  // ShowDamage.
  enum class When { Always, IfDamaged, LaterIfDamaged };
  int id;
  When when;
  // Passes the entry's "att_res" on with the damage; the rest pass an empty object.
  bool withReaction;
};
constexpr Tick kTicks[] = {{Fx::IGINTE, Tick::When::LaterIfDamaged, true},
                           {Fx::TRUNG_PHAT, Tick::When::LaterIfDamaged, true},
                           {Fx::RUPTURE, Tick::When::LaterIfDamaged, false},
                           {Fx::LUONG_CUC, Tick::When::LaterIfDamaged, false},
                           {Fx::HUYET_THUAT, Tick::When::LaterIfDamaged, false},
                           {Fx::LINH_DIEP, Tick::When::IfDamaged, true},
                           {Fx::LUOI_HAI, Tick::When::IfDamaged, false},
                           {Fx::HOA_THIEU, Tick::When::Always, true},
                           {Fx::HOA_LINH, Tick::When::Always, true},
                           {Fx::GUARDIAN_HOA_KIEM, Tick::When::Always, true},
                           {Fx::POSION, Tick::When::Always, false},
                           {Fx::GUARDIAN_IGINTE, Tick::When::Always, false}};

/// An effect that gives or takes mana and rage.
struct Drain {
  // Says which numbers are taken and shown. BothWithMana reads the rage when "mp" is present,
  // BothOrZero does so too but starts both from 0, and Each looks for "mp" and "ap" separately.
  enum class Reads { Mana, Rage, BothWithMana, BothOrZero, Each };
  int id;
  Reads reads;
  // If false, an entry whose turns have run out leaves the carried mana and rage untouched.
  bool readsWhenEnding = true;
  Vec2 rageOffset;
};
constexpr Drain kDrains[] = {{Fx::MARK_1, Drain::Reads::BothOrZero},
                             {Fx::GUARDIAN_PHAN_HUY, Drain::Reads::BothWithMana},
                             {Fx::QUY_AN, Drain::Reads::BothWithMana},
                             {Fx::CHUOI_SET, Drain::Reads::BothWithMana},
                             {Fx::KHIEN_NUOC, Drain::Reads::Mana},
                             {Fx::GUARDIAN_BAO_HO, Drain::Reads::Mana},
                             {Fx::LA_CHAN_5009, Drain::Reads::Mana, false},
                             {Fx::THUY_HO, Drain::Reads::Rage, true, {0, 1}},
                             {Fx::CUONG_LOI, Drain::Reads::Each, false, {-1, 0}},
                             {Fx::LOI_NO, Drain::Reads::Each, false}};

/// An effect that only reports a heal. It has no icon, and a visual if something takes that away again.
struct Heal {
  int id;
  // This is for an entry that is present without turns left, the next field for a missing entry.
  // If either is set, the heal also gets a visual.
  bool goesWhenEnding = false;
  bool goesWhenAbsent = false;
};
constexpr Heal kHeals[] = {{Fx::JUST_BUFF},
                           {Fx::CHUC_PHUC_ACTIVE},
                           {Fx::THUY_HO_ACTIVE},
                           {Fx::TRI_LIEU_ACTIVE, false, true},
                           {Fx::KHIEN_SET_ACTIVE, false, true},
                           {Fx::THANH_AN_ACTIVE, true, true},
                           {Fx::THANH_LOC_ACTIVE, true, true},
                           {Fx::QUANG_PHO_ACTIVE, true, false}};

// Gives null for an effect without a row, so callers use the result both as the test and as the
// data.
template <class Row, size_t count>
const Row* rowOf(const Row (&table)[count], int effectId) {
  const Row* found = std::find_if(table, table + count, [&](const Row& row) { return row.id == effectId; });
  return found == table + count ? nullptr : found;
}

// An entry can be present and yet ended: the status keeps it with no turns left, which is what
// triggers its removal.
bool isRunning(const RealtimeObject& entry) { return entry.GetInt("turn") > 0; }

}  // namespace

/// One pass over a status object.
class StatusDisplay {
 public:
  // Made anew for each pass, since damage, mana and rage carry over from one effect to the next
  // and must not reach the next status.
  StatusDisplay(UserController& fighter, PetController& pet, bool inChangeTurn)
      : fighter(fighter), pet(pet), inChangeTurn(inChangeTurn) {}

  void Apply(int effectId, const RealtimeObject& entry) {
    // Heals come before the test for a missing entry, because some of them remove their visual
    // exactly then.
    if (const Heal* heal = rowOf(kHeals, effectId)) return applyHeal(*heal, entry);
    if (!entry) return applyAbsent(effectId);
    // Read before the turns are checked, so that an ending effect can still supply the number that
    // a later entry repeats.
    readNumbers(effectId, entry);
    if (isRunning(entry)) return show(effectId, entry);
    if (effectId == Fx::SPELL_SHIELD && entry.GetBool("destroy_when_active")) {
      // The shield's look and icon stay until its clip has ended. The callback holds the fighter
      // and not this object, which is local to CheckUserStatus and may be gone by then; that is
      // why end is static.
      return pet.ActiveSpellShield(Bind(&fighter, [owner = &fighter] { end(*owner, Fx::SPELL_SHIELD); }));
    }
    end(fighter, effectId);
  }

  bool haveDamage = false;

 private:
  static void end(UserController& fighter, int effectId) {
    if (!Contains(kIconOnly, effectId)) fighter.MainPetController()->HideStatusLook(effectId);
    fighter.hideEffectIcon(effectId);
  }

  void applyAbsent(int effectId) {
    // A missing entry says nothing about most effects, so only the listed icons are taken away
    // here.
    if (Contains(kIconGoesWhenAbsent, effectId)) fighter.hideEffectIcon(effectId);
    if (effectId == Fx::MARK_THOR) pet.ShowEffectMarkThor(0);
  }

  void applyHeal(const Heal& heal, const RealtimeObject& entry) {
    if (isRunning(entry)) {
      // The status reports a heal as information; this shows the number and leaves Hp alone.
      fighter.JustShowTextUpdateBlood(entry.GetLong("buff").Value(), false);
      if (heal.goesWhenEnding || heal.goesWhenAbsent) pet.ShowEffectWithId(heal.id);
    } else if (entry ? heal.goesWhenEnding : heal.goesWhenAbsent) {
      // QUANG_PHO_ACTIVE, for example, goes when its entry has no turns left, but stays when the
      // entry is missing.
      pet.HideEffectWithId(heal.id);
    }
  }

  void readNumbers(int effectId, const RealtimeObject& entry) {
    if (rowOf(kTicks, effectId) && entry.ContainsKey("damage")) {
      damage = entry.GetLong("damage").Value();
      // POSION sets the number but not the flag, so on its own it neither lets the conditional
      // ticks show nor leads to the death check.
      haveDamage |= effectId != Fx::POSION;
    }
    const Drain* drain = rowOf(kDrains, effectId);
    // An effect without a row, or one that has ended and must not be read then, leaves the former
    // numbers standing.
    if (!drain || !(drain->readsWhenEnding || isRunning(entry))) return;
    using enum Drain::Reads;
    const bool together = drain->reads == BothWithMana || drain->reads == BothOrZero;
    // The other kinds keep the number of an earlier effect when a key is missing; this one must
    // not inherit it.
    if (drain->reads == BothOrZero) mana = angry = 0;
    if (drain->reads != Rage && entry.ContainsKey("mp")) mana = entry.GetInt("mp").Value();
    // For the joint kinds the presence of "mp" decides about both numbers, and "ap" is not tested
    // by itself.
    if (drain->reads != Mana && entry.ContainsKey(together ? "mp" : "ap")) angry = entry.GetInt("ap").Value();
  }

  void show(int effectId, const RealtimeObject& entry) {
    // Only the spell shield passes on which pet cast it; the others get 0.
    const int caster = effectId == Fx::SPELL_SHIELD ? entry.GetInt("pet_id").Value() : 0;
    if (!Contains(kIconOnly, effectId)) pet.ShowStatusLook(effectId, entry.GetInt("count").Value(), caster);
    if (const Tick* tick = rowOf(kTicks, effectId)) showTick(*tick, entry);
    if (const Drain* drain = rowOf(kDrains, effectId)) {
      if (drain->reads != Drain::Reads::Rage) pet.ShowMana(mana);
      if (drain->reads != Drain::Reads::Mana) pet.ShowAngry(angry, drain->rageOffset);
    }
    // STACK_5013 has its look on the pet but no icon.
    if (effectId != Fx::STACK_5013) fighter.showEffectIcon(effectId);
  }

  void showTick(const Tick& tick, const RealtimeObject& entry) {
    // Once an entry with 120 damage has set the flag, a later conditional tick without a number of
    // its own passes this test and shows 120 as well.
    if (!inChangeTurn || (tick.when != Tick::When::Always && !haveDamage)) return;
    pet.ShowDamage(damage, tick.withReaction ? entry.GetObject("att_res") : RealtimeObject(),
                   tick.when == Tick::When::LaterIfDamaged);
  }

  // References, so the fighter and its pet must outlive the pass.
  UserController& fighter;
  PetController& pet;
  bool inChangeTurn;
  int64_t damage = 0;
  int mana = 0;
  int angry = 0;
};

void UserController::CheckUserStatus(const RealtimeObject& status, const RealtimeObject& response, bool inChangeTurn) {
  // Stored before the pet is looked up, so CanAction and the like answer from the new status even
  // without a model. A missing status becomes an empty object, and no effect then counts as
  // running.
  StatusUser = status ? status : RealtimeObject::New();
  const Ref<PetController> pet = MainPetController();
  if (!pet) return;
  StatusDisplay display(*this, *pet, inChangeTurn);
  for (const int effectId : kShownEffects) display.Apply(effectId, StatusUser.GetObject(std::to_string(effectId)));
  // Checked once after the whole pass, so that all numbers are out before the pet can fall.
  // Without a response the damage counts as the last hit.
  if (display.haveDamage) CheckPetDie(!response || response.GetBool("is_last_hit"));
}

bool UserController::hasTurnsOf(int effectId) const {
  return isRunning(StatusUser.GetObject(std::to_string(effectId)));
}

// Returns the first blocking effect in the order of the list, so the caller can tell the reason; 0
// means free to act.
int UserController::CanAction() const {
  for (const int effectId : Fx::LIST_EFFECT_NO_ACTION) {
    if (hasTurnsOf(effectId)) return effectId;
  }
  return 0;
}

bool UserController::CanSkill() const {
  // Whatever forbids acting forbids skills too; the two kinds of silence forbid skills alone.
  return CanAction() == 0 && !hasTurnsOf(Fx::SILENT) && !hasTurnsOf(Fx::GUARDIAN_SILENT);
}

bool UserController::CanActionBoard() const { return !hasTurnsOf(Fx::PARALYSIS) && !hasTurnsOf(Fx::BLIND); }

void UserController::showEffectIcon(int effectId) {
  // An effect that already has its icon gets no second one, and a pet in its "die" clip gets none
  // at all.
  if (CheckExistEffect(effectId) || MainPetController()->CurrentAnim == "die" || !TransformEffectStatus) return;
  const Ref<Node> icon = PoolGamePlayController::Instance().GetGameObjectByName(NamePrefabConstant::EffectStatus);
  if (!icon) return;
  icon->SetParent(TransformEffectStatus);
  // Set after the new parent, so that a pooled icon starts at a known size in this row.
  icon->SetScale(1);
  icon->Get<EffectStatus>()->InitData(effectId, TransformEffectStatus->Parent()->Name() == "RightBotUI");
  dicEffectIcon[effectId] = icon;
}

void UserController::hideEffectIcon(int effectId) {
  // extract takes the entry out and hands over its icon, so a second call finds nothing and cannot
  // pool the same node twice.
  if (const auto icon = dicEffectIcon.extract(effectId)) {
    PoolGamePlayController::Instance().AddToPool(icon.mapped(), 0, true);
  }
}

}  // namespace vorn
