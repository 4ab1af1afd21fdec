#pragma once

#include <vector>

#include "app/basic_module.h"

namespace vorn {

class AchievementItem;
class Button;
class ScrollView;

/// The achievements: one row for the current tier of each, to claim it or to go where it advances.
class AchievementManager : public BasicModule {
 public:
  /// Each runs once: when the list is shown, and when the screen closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  void OnShow();

  const std::vector<Ref<AchievementItem>>& Rows() const { return listItem; }

 private:
  void OnCreate() override;
  Routine waitForList();
  void showList();
  Ref<AchievementItem> findRow(int id) const;
  void onClickReceiveGift(int id);
  void onReceiveAnswer(int id, const std::string& result);
  void onClickGoToModule(const std::string& key);
  void onClickClose();
  /// Leaves for another screen: the top bar stays hidden.
  void closeQuietly();

  Ref<Button> btnClose;
  Ref<Node> transContent, prefabItem;
  Ref<ScrollView> scrollRect;
  FIELDS(btnClose, transContent, prefabItem, scrollRect)

  std::vector<Ref<AchievementItem>> listItem;
  int curAchieventID = 0;
  RoutineHandle waiting;
};

}  // namespace vorn
