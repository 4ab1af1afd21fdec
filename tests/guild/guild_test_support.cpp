/*
 * Gives the guild tests access to both sides of a guild: its document in the sandbox, which is
 * patched and read directly, and its rows on the client's screen.
 */
#include "tests/guild/guild_test_support.h"

#include "core/constants/url_constant.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"

namespace vorn {

// Membership is held twice, in the account's info and in the guild's member list, so both are
// cleared; otherwise the two would disagree.
void LeaveSeededGuild(Game& game) {
  game.Sandbox().PatchAccount(
      [](const JsonMap& account) { account.GetDictionary("info").Set("club_id", "").Set("club_name", ""); });
  game.Sandbox().PatchDocument("guilds", kVeteranGuild, [](const JsonMap& guild) {
    std::erase_if(guild.GetList("members").Items(),
                  [](const JsonValue& member) { return member.AsMap().GetString("account") == kClientAccount; });
  });
}

void Retype(Game& game, const Locator& field, const std::string& text) {
  game.Get(field)->Get<TextInput>()->SetText("");
  game.Type(field, text);
}

JsonMap GuildDocument(Game& game, const std::string& id) { return game.Sandbox().ReadDocument("guilds", id); }

int RoleIn(Game& game, const std::string& guildId, const std::string& accountId) {
  for (const JsonMap& member : GuildDocument(game, guildId).GetList("members").Maps()) {
    if (member.GetString("account") == accountId) return member.GetInt("role").Value();
  }
  // The roles in use run from 1 to 4, which leaves 0 free to mean absence.
  return 0;
}

Ref<Node> RowNamed(Game& game, const std::string& rowTap, const std::string& name) {
  for (const Ref<Node>& tap : game.FindAll(rowTap)) {
    // The label is sought under the tap node's parent, so the two must share a row. The first
    // match wins when names repeat.
    const Ref<Node> label = tap->Parent()->Find("txtName");
    if (label && label->Get<Text>()->GetText() == name) return tap;
  }
  return nullptr;
}

SecondPlayer::SecondPlayer(Game& game) : caller(game.Sandbox()) {
  caller.LogIn();
  userId = caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
}

}  // namespace vorn
