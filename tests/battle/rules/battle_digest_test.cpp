// A fingerprint of many whole battles: every reply with its value types, every log line and event, and every random
// draw. A change that means to keep the rules as they are (a faster container, a leaner reply) keeps it too; one that
// means to change them, or the pets and guardians of the content, writes the new digest of the default run below in
// the same commit. The battle arithmetic is float without contraction, so every build gives the same digest.
//
// A longer run compares with the digest that it printed before the change:
//
//   VORN_DIGEST_BATTLES=400 VORN_BATTLE_DIGEST=<the digest printed before the change> ctest -R BattleDigest

#include <bit>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "battle/rules/variants/campaign_variants.h"
#include "battle/rules/variants/server_game_logic_arena.h"
#include "battle/rules/variants/stage_variants.h"
#include "core/config/pet_model.h"
#include "core/game_static.h"
#include "tests/support/battle/bot_battle.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

/// 64-bit FNV-1a.
class Digest {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* byte = static_cast<const unsigned char*>(data);
    for (size_t index = 0; index < size; ++index) value_ = (value_ ^ byte[index]) * 0x100000001b3ULL;
  }
  void Text(std::string_view text) {
    Number(text.size());
    Bytes(text.data(), text.size());
  }
  template <typename T>
  void Number(T number) {
    Bytes(&number, sizeof number);
  }

  void Value(const RealtimeValue& value) {
    Number(static_cast<int>(value.GetType()));
    switch (value.GetType()) {
      case RealtimeValue::Type::Null:
        break;
      case RealtimeValue::Type::Bool:
        Number(value.ToBool());
        break;
      case RealtimeValue::Type::Int:
        Number(value.ToInt());
        break;
      case RealtimeValue::Type::Long:
        Number(value.ToLong());
        break;
      case RealtimeValue::Type::Float:
        Number(std::bit_cast<uint32_t>(value.ToFloat()));
        break;
      case RealtimeValue::Type::Double:
        Number(std::bit_cast<uint64_t>(value.ToDouble()));
        break;
      case RealtimeValue::Type::String:
        Text(value.ToString());
        break;
      case RealtimeValue::Type::IntArray:
        for (const ClampedInt number : value.ToIntArray()) Number(number.Value());
        break;
      case RealtimeValue::Type::StringArray:
        for (const std::string& text : value.ToStringArray()) Text(text);
        break;
      case RealtimeValue::Type::Object:
        Object(value.AsObject());
        break;
      case RealtimeValue::Type::Array:
        Number(value.AsArray().Count());
        for (const RealtimeValue& item : value.AsArray()) Value(item);
        break;
    }
  }
  void Object(const RealtimeObject& object) {
    Number(object.Count());
    for (const auto& [key, value] : object) {
      Text(key);
      Value(value);
    }
  }

  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ULL;
};

/// Adds every draw, what was asked and what came out, to the digest.
class TracedDice : public Random {
 public:
  TracedDice(uint64_t seed, Digest& digest) : Random(seed), digest_(digest) {}

  int Range(int min, int max) override {
    const int drawn = Random::Range(min, max);
    for (const int number : {min, max, drawn}) digest_.Number(number);
    return drawn;
  }
  float Range(float min, float max) override {
    const float drawn = Random::Range(min, max);
    for (const float number : {min, max, drawn}) digest_.Number(std::bit_cast<uint32_t>(number));
    return drawn;
  }

 private:
  Digest& digest_;
};

BotTeam teamOf(size_t index) {
  const auto& pets = GameStatic::ConfigPetModel;
  return {.PetIds = {pets[index % pets.size()]->Id, pets[(index + 1) % pets.size()]->Id},
          .Level = 20 + static_cast<int>(index % 3) * 10,
          .Star = 2 + static_cast<int>(index % 4),
          .GuardianId = static_cast<int>(index % GameStatic::ConfigGuardianModel.size()) + 1};
}

template <class Variant>
void play(size_t index, Digest& digest) {
  const BotTeam team = teamOf(index);
  BattleContext context = team.Context(0);
  context.Dice = MakeShared<TracedDice>(index * 7919 + 1, digest);
  context.WriteLog = [&digest](LogLevel level, const std::string& line) {
    digest.Number(static_cast<int>(level));
    digest.Text(line);
  };
  context.InsertLogError = [&digest](const std::string& report) { digest.Text(report); };
  context.LogEvent = [&digest](const std::string& name, const std::vector<ParamEvent>& parameters) {
    digest.Text(name);
    for (const ParamEvent& parameter : parameters) {
      digest.Text(parameter.Name);
      std::visit([&digest](const auto& value) { digest.Text(fmt::format("{}", value)); }, parameter.Value);
    }
  };
  teamOf(index * 5 + 3).Oppose(context, static_cast<int>(index % 7));
  Variant battle(context);
  battle.AddEventListener([&digest](const std::string& name, const RealtimeObject& reply) {
    digest.Text(name);
    digest.Object(reply);
  });
  const BotResult result = PlayWithBot(battle, team.InitRequest(), {.Iq = static_cast<int>(index % 5), .Check = false});
  digest.Number(result.Turns);
  EXPECT_TRUE(result.End) << "battle " << index << " did not end";
}

constexpr size_t kDefaultBattles = 24;
constexpr const char* kDefaultDigest = "66a13c89d0d8cd4f";

TEST(BattleDigest, SeededBattlesOfEveryVariant) {
  LoadGameTables();
  const char* count = std::getenv("VORN_DIGEST_BATTLES");
  const size_t battles = count != nullptr ? std::strtoul(count, nullptr, 10) : kDefaultBattles;
  const std::function<void(size_t, Digest&)> variants[] = {
      play<ServerGameLogicArena>,     play<ServerGameLogicBoss>,         play<ServerGameLogicAcientTreasure>,
      play<ServerGameLogicTower>,     play<ServerGameLogicHuntGuardian>, play<ServerGameLogicNewPetEvent>,
      play<ServerGameLogicWorldBoss>, play<ServerGameLogicTutorial>};
  Digest digest;
  for (size_t index = 0; index < battles; ++index) variants[index % std::size(variants)](index, digest);
  const std::string printed = fmt::format("{:016x}", digest.value());
  fmt::print("digest of {} battles: {}\n", battles, printed);
  if (const char* expected = std::getenv("VORN_BATTLE_DIGEST")) {
    EXPECT_EQ(printed, expected);
  } else if (battles == kDefaultBattles) {
    EXPECT_EQ(printed, kDefaultDigest) << "a change that means to change the rules writes its digest in kDefaultDigest";
  }
  // A longer run without a digest prints the one to compare with after the change.
}

}  // namespace
}  // namespace vorn
