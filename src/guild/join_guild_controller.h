#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/scene/input.h"

namespace vorn {

class Button;
class CreateNewGuild;
class JoinGuildScroller;
class SFSGuild;
class TextInput;

/// The list of guilds for a player who has none: search, join requests and the founding of a guild. While it is open
/// it listens on a guild connection of its own, so that an acceptance takes the player straight into the hall.
class JoinGuildController : public BasicModule, public InertTaps {
 public:
  /// Runs once, when the list has loaded.
  static inline Action<> OnComplete;
  static void DisposeEvent();

  void OnShow();
  /// With nothing typed, a search lists every guild from the top, which the list may show already.
  std::string_view WhyTapInertBelow(const Node& control) const override;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void handleReponse(const std::string& cmd, const RealtimeObject& params);
  void getDataAllGuildComplete(const std::string& result);
  void initItemNew(const std::vector<JsonMap>& list);
  void onClickJoinGuild(const std::string& id);
  void onJoinGuildComplete(const std::string& result);
  void onCancelJoinGuild(const std::string& id);
  void onCancelJoinGuildComplete(const std::string& result);
  void reloadRows();
  /// What a search looks for: the typed text in lower case.
  std::string soughtName() const;
  /// A search would show the list as it stands, so a tap on it changes nothing.
  bool findListsWhatIsShown() const;
  void onClickFind();
  void onClickCreate();
  void onCloseCreateGuild();
  void onCreateGuildComplete();
  void onClickClose();
  void closeScreen();
  void disconnect();

  Ref<Node> transAllGuild, transformSFS, prefabItem;
  Ref<CreateNewGuild> CreateGuild;
  Ref<Button> btnClose, btnCreate, btnFind;
  Ref<TextInput> inputFind;
  Ref<JoinGuildScroller> optimizeScrollView;
  FIELDS(transAllGuild, transformSFS, prefabItem, CreateGuild, btnClose, btnCreate, btnFind, inputFind,
         optimizeScrollView)

  std::vector<JsonMap> listData;
  /// What the list shows: all of listData, or what the search found.
  std::vector<JsonMap> listShown;
  std::vector<std::string> listIDRequest;
  std::string idInteract;
  Ref<SFSGuild> _SFSGuild;
};

}  // namespace vorn
