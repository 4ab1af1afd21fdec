/*
 * Gives each timed battle effect a number and groups those numbers into lists that other code can
 * walk. The lists repeat the ids as bare numbers, not through the constants, so a changed id must
 * be changed in them by hand. An effect belongs to several lists at once: STUN, 1, stands in
 * LIST_EFFECT_NO_ACTION, LIST_EFFECT_INJURY and LIST_EFFECT_CONTROL. A new effect is in no list
 * until its id is added, and the compiler does not notice the omission.
 */
#pragma once

#include <array>

namespace vorn {

/// Ids of the timed battle effects, and the lists that bar actions or are removed together.
struct EffectConstant {
  static constexpr int STUN = 1;
  static constexpr int WOUND_DEEP = 2;
  static constexpr int SILENT = 3;
  static constexpr int IGINTE = 4;
  static constexpr int PARALYSIS = 5;
  static constexpr int POSION = 6;
  static constexpr int BURNING = 7;
  static constexpr int FREEZE = 8;
  static constexpr int RUPTURE = 9;
  static constexpr int BLIND = 10;
  // Like ARMOR_PENETRATION and BUFF below, this id stands in none of the lists, so code that goes
  // by the lists alone does not see it. BUFF is therefore not a member of LIST_EFFECT_BUFF.
  static constexpr int TRUE_DAMAGE = 11;
  static constexpr int ARMOR_PENETRATION = 12;
  static constexpr int BUFF = 13;
  static constexpr int BROKEN_BONE = 14;
  static constexpr int CHILL = 15;
  static constexpr int WEAK_1 = 16;
  static constexpr int INIANITY = 17;
  static constexpr int RADIATION = 18;
  static constexpr int CRITICAL = 19;
  static constexpr int MARK_1 = 20;
  static constexpr int WEAK_2 = 21;
  static constexpr int LOCK_GUARDIAN = 22;
  static constexpr int ROPE = 23;
  static constexpr int STONE_GAZE = 24;
  static constexpr int SHIELD_ARMOR = 25;
  static constexpr int FRIGHTEN = 26;
  static constexpr int LOCK_SKILL = 27;
  static constexpr int HUT_MANA = 28;
  static constexpr int SPELL_SHIELD = 29;
  static constexpr int SPECIAL_CHESS = 30;
  static constexpr int BUFF_THOR = 31;
  static constexpr int MARK_THOR = 32;
  static constexpr int MARK_LOKI = 33;
  static constexpr int NATRA_DEBUFF = 34;
  static constexpr int WUKONG = 35;
  static constexpr int WUKONG_PHANTHAN = 36;
  static constexpr int SHIELD_NGU_MA_VUONG = 37;
  static constexpr int UPGRADE = 38;
  static constexpr int HAT_MAM = 39;
  static constexpr int QUAN_QUANH = 40;
  static constexpr int BAO_KICH_AQUA = 41;
  static constexpr int SPECIAL_MANA = 42;
  static constexpr int STACK_MANA = 43;
  static constexpr int SPECIAL_ANGRY_PIECE = 44;
  static constexpr int PRE_HOA_AN = 45;
  static constexpr int HOA_AN = 46;
  static constexpr int SPEC_3056 = 47;
  static constexpr int SHIELD_3057 = 48;
  static constexpr int TRI_LIEU = 49;
  static constexpr int SHIELD_3059 = 50;
  static constexpr int THANH_TAY = 51;
  static constexpr int TANG_DAMAGE = 52;
  static constexpr int TRONG_THUONG = 53;
  // The ids whose names end in _ACTIVE or _READY stand in none of the lists. Here TRI_LIEU, 49, is
  // in LIST_EFFECT_BUFF while 54 is not, so a walk of that list finds the one and passes over the
  // other.
  static constexpr int TRI_LIEU_ACTIVE = 54;
  static constexpr int BAT_DIET = 55;
  static constexpr int HOA_THIEU = 56;
  static constexpr int STEAL_POWER = 57;
  static constexpr int HAC_AN = 58;
  static constexpr int CUONG_HOA = 59;
  static constexpr int DAU_PHAP = 60;
  static constexpr int HINH_NHAN = 61;
  static constexpr int GIAM_ST_3063 = 62;
  static constexpr int KHIEN_3064 = 63;
  static constexpr int GIAM_GIAP_1 = 64;
  static constexpr int QUY_AN = 65;
  static constexpr int CAN_BANG_AN = 66;
  static constexpr int THANH_AN = 67;
  static constexpr int ODELA = 68;
  static constexpr int THANH_AN_ACTIVE = 69;
  static constexpr int HOA_LINH = 70;
  static constexpr int XICH_HON = 71;
  static constexpr int BUNG_NO = 72;
  static constexpr int CUONG_BAO = 73;
  static constexpr int LOT_XAC = 74;
  static constexpr int XA_AN = 75;
  static constexpr int KHIEN_NUOC = 76;
  static constexpr int BAO_TRO = 77;
  static constexpr int SPECIAL_KIEM = 78;
  static constexpr int STACK_KIEM = 79;
  static constexpr int CHAN_THUY = 80;
  static constexpr int KHIEN_SET = 81;
  static constexpr int THUONG_SET = 82;
  static constexpr int KHIEN_SET_ACTIVE = 83;
  static constexpr int THUY_AN = 84;
  static constexpr int THANH_LOC = 85;
  static constexpr int THANH_LOC_ACTIVE = 86;
  static constexpr int THANH_LOC_READY = 87;
  static constexpr int LUOI_HAI = 88;
  static constexpr int HOA_QUYEN = 89;
  static constexpr int CHUC_PHUC = 90;
  static constexpr int LINH_DIEP = 91;
  static constexpr int CHUC_PHUC_ACTIVE = 92;
  static constexpr int NU_THAN = 93;
  static constexpr int THIEN_HOA = 94;
  static constexpr int HAC_THUAN = 95;
  static constexpr int HAC_THUAN_ACTIVE = 96;
  static constexpr int KICH_NO = 97;
  static constexpr int KICH_NO_GIAM_DMG = 98;
  /// Shares its id with GUARDIAN_BONUS_ARMOR_DAMAGE; the servers know it by that id.
  static constexpr int JUST_BUFF_TRI_LIEU = 106;
  static constexpr int JUST_BUFF = 100;
  // Some guardian effects have an id of their own beside the plain one: IGINTE is 4 and this is
  // 101, FREEZE is 8 and 102, SILENT is 3 and 103, STUN is 1 and 104. A test for the plain id
  // misses the guardian's, so a list that means both must hold both, as LIST_EFFECT_NO_ACTION does
  // with 8 and 102.
  static constexpr int GUARDIAN_IGINTE = 101;
  static constexpr int GUARDIAN_FREEZE = 102;
  static constexpr int GUARDIAN_SILENT = 103;
  static constexpr int GUARDIAN_STUN = 104;
  static constexpr int GUARDIAN_SHIELD_ARMOR = 105;
  static constexpr int GUARDIAN_BONUS_ARMOR_DAMAGE = 106;
  static constexpr int GUARDIAN_LOI_AN = 107;
  static constexpr int GUARDIAN_HOA_KIEM = 108;
  static constexpr int GUARDIAN_BAO_HO = 109;
  static constexpr int GUARDIAN_PHAN_HUY = 110;
  static constexpr int GUARDIAN_KHIEN_RONG = 111;
  // The numbering jumps from 111 to 154, so the ids are not a dense range and a loop over them
  // meets numbers without a constant.
  static constexpr int CAM_DANH = 154;
  static constexpr int THIEN_THAN = 155;
  static constexpr int VIEN_HON = 156;
  static constexpr int VIEN_HON_READY = 157;
  static constexpr int NBPT_RANDOM = 158;
  static constexpr int PHONG_AN = 159;
  static constexpr int CHOI_MAT = 160;
  static constexpr int TRUNG_PHAT = 161;
  static constexpr int THUY_HO = 162;
  static constexpr int THUY_HO_ACTIVE = 163;
  static constexpr int THUY_HO_READY = 164;
  static constexpr int THUY_NGUC = 165;
  static constexpr int HU_VO = 166;
  static constexpr int THANH_KIEM = 167;
  static constexpr int LA_CHAN_5009 = 168;
  static constexpr int LUONG_CUC = 169;
  static constexpr int HUYET_THUAT = 170;
  static constexpr int LU_LAN = 171;
  static constexpr int BOC_HUYET = 172;
  static constexpr int CHUOI_SET = 173;
  static constexpr int VONG_SET = 174;
  static constexpr int SPECIAL_PIECE_5013 = 175;
  static constexpr int STACK_5013 = 176;
  static constexpr int SKILL_LORRAINE = 177;
  static constexpr int XUYEN_THAU = 178;
  static constexpr int LO_LUNG = 179;
  static constexpr int TANG_SAT_THUONG = 180;
  static constexpr int CUONG_LOI = 181;
  static constexpr int LOI_NO = 182;
  static constexpr int QUANG_PHO = 183;
  static constexpr int QUANG_KHAI = 184;
  static constexpr int QUANG_PHO_ACTIVE = 185;

  // The lists are walked in order. An id that stands twice is counted twice by the injury count.
  static constexpr std::array LIST_NO_BEAT = {5, 23, 10, 46, 154, 160};
  // The same ids as LIST_NO_BEAT without BLIND, 10: a blinded pet is barred from beating but not
  // from shooting.
  static constexpr std::array LIST_NO_SHOOT = {5, 23, 46, 154, 160};
  // HOA_AN, 46, and CAM_DANH, 154, stand in all six LIST_NO_ lists, so either one bars every
  // action that these lists cover.
  static constexpr std::array LIST_NO_SKILL = {3, 5, 103, 46, 107, 71, 154, 159};
  static constexpr std::array LIST_NO_GUARDIAN_ACTIVE = {22, 46, 154};
  // Differs from LIST_NO_SKILL in three ids: PARALYSIS, 5, is absent, while LOCK_SKILL, 27, and
  // CHOI_MAT, 160, are added.
  static constexpr std::array LIST_NO_SUMMON = {3, 103, 27, 46, 107, 71, 154, 159, 160};
  // SILENT, 3, and GUARDIAN_SILENT, 103, are absent, so a silence that bars skills and summons
  // leaves the ultimate open.
  static constexpr std::array LIST_NO_ULTIMATE = {27, 46, 107, 71, 154, 159};
  // None of these ids is repeated in the LIST_NO_ lists. A check of one action must therefore
  // consult this list as well: STUN, 1, is not found in LIST_NO_SKILL.
  static constexpr std::array LIST_EFFECT_NO_ACTION = {8, 1, 102, 24, 26, 40, 104, 171};
  // Shares no id with LIST_EFFECT_INJURY, so an effect is never in both; keep it so when adding
  // one. The 106 here stands for both constants that carry that number.
  static constexpr std::array LIST_EFFECT_BUFF = {183, 184, 182, 181, 180, 174, 168, 36, 37,  32,  29,  25,  38,
                                                  105, 48,  49,  50,  52,  106, 59,  61, 62,  63,  67,  109, 73,
                                                  74,  76,  77,  81,  85,  90,  111, 95, 155, 156, 162, 166};
  // GUARDIAN_IGINTE, 101, is the id that stands twice: it weighs two in the count, so together
  // with STUN it makes three.
  static constexpr std::array LIST_EFFECT_INJURY = {
      179, 178, 173, 172, 171, 169, 1,  8,  26, 24,  5,  3,  27,  10, 101, 107, 159, 102, 103, 101, 7,
      4,   6,   9,   16,  21,  14,  15, 17, 2,  20,  18, 33, 53,  23, 56,  58,  64,  65,  66,  108, 71,
      40,  46,  22,  75,  45,  39,  43, 79, 82, 104, 84, 88, 110, 91, 94,  98,  154, 160, 161, 165};
  // A subset of LIST_EFFECT_INJURY that takes in the whole of LIST_EFFECT_NO_ACTION.
  // GUARDIAN_SILENT, 103, CAM_DANH, 154, and CHOI_MAT, 160, bar actions too but stand only among
  // the injuries and not here.
  static constexpr std::array LIST_EFFECT_CONTROL = {8,   1,   102, 24, 26, 40, 104, 46, 71,
                                                     107, 159, 5,   3,  27, 22, 23,  10, 171};
  // Each id here is also in LIST_EFFECT_BUFF, so a shield is reached by a walk of either list.
  static constexpr std::array LIST_EFFECT_SHIELD = {168, 48, 50, 25, 37, 105, 29, 63, 76, 81, 95, 105, 109, 111};
};

}  // namespace vorn
