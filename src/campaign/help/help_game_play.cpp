/*
 * Builds the help's animated first page, puts the player's lettering into it and turns the pages.
 * InitData has to come first, because it clones the animation that the lettering code works on and
 * stores the action run at the end. Page changes go through showPage, which keeps the pages, the
 * counter, the button's label and the animation in step. A tap beyond the last page runs the
 * stored action and then closes the help.
 */
#include "campaign/help/help_game_play.h"

#include "boot/language_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/bundle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(HelpGamePlay)

namespace {

constexpr float kContentScale = 85;
constexpr float kStartSeconds = 30;

/// The slots that hold lettering, each with the ending of its pictures' names.
constexpr std::pair<const char*, const char*> kLettering[] = {
    {"Noidung/textpower", "huongdan"},  {"Noidung/viendanh", "viendanh"}, {"Noidung/viendanh7", "viendo"},
    {"Noidung/viendanh10", "vienxanh"}, {"Noidung/viendanh9", "vientim"}, {"Noidung/viendanh8", "vienmau"},
    {"Noidung/viendanh6", "viendanh"},  {"Noidung/viendanh2", "viendo"},  {"Noidung/viendanh5", "vienxanh"},
    {"Noidung/viendanh4", "vientim"},   {"Noidung/viendanh3", "vienmau"}, {"Noidung/Symbol 9", "vienth"}};

}  // namespace

void HelpGamePlay::InitData(Action<> onEnd, Page first) {
  callBack = std::move(onEnd);
  GameUtilities::ClearTransform(content);
  loadPictures();
  // The pictures are loaded before this and fitted by reApplyLanguage after it, since that looks
  // up its slots inside this clone.
  skeletonAnimation =
      PrefabsHelper::LoadAndCloneGameObject("Prefabs/HelpGamePlayContent_vi", content, kContentScale)->Get<Skeleton>();
  const Ref<Animator> animation = skeletonAnimation->Animation();
  animation->Play("animation");
  animation->SkipTo(kStartSeconds);
  reApplyLanguage();
  btnNextPage->OnClick = Bind(this, &HelpGamePlay::onNextPage);
  showPage(first);
  AddActionBack(Bind(this, &HelpGamePlay::onClose));
}

void HelpGamePlay::Replay() {
  if (!skeletonAnimation) return;
  for (const Ref<Animator>& part : skeletonAnimation->GetNode()->GetAllInChildren<Animator>()) part->Restart();
  showPage(kMatch);
}

void HelpGamePlay::onNextPage() {
  // With seven pages, a tap on page 5 shows page 6, and a tap on page 6 ends the help.
  if (page + 1 < std::ssize(pages)) return showPage(page + 1);
  HandleEndSpine();
  onClose();
}

void HelpGamePlay::showPage(int shown) {
  // A page number out of range is brought to the nearest page: with seven pages, 9 becomes 6 and
  // -1 becomes 0.
  page = std::clamp(shown, 0, static_cast<int>(pages.size()) - 1);
  for (int i = 0; i < std::ssize(pages); ++i) pages[i]->SetActive(i == page);
  // The animation hangs in a node of its own, outside the list of pages, so it is switched
  // separately.
  content->SetActive(page == kMatch);
  const int count = static_cast<int>(pages.size());
  txtPage->SetText(Localised("help_page", page + 1, count));
  txtGoOn->SetKey(page + 1 < count ? "help_go_on" : "help_play_on");
}

void HelpGamePlay::HideHelp() {
  GameUtilities::ClearTransform(content);
  RemoveBasicModule();
}

void HelpGamePlay::loadPictures() {
  const std::string& language = LanguageHelper::LanguageSetting;
  // A language without pictures of its own falls back to the English ones. Vietnamese loads none,
  // because the animation already carries that lettering.
  spritesFolder = language == "vi" || language == "ja" || language == "ko" ? language : "en";
  if (language != "vi") sprites = Resources::LoadAllSprites("GamePlay/Help/" + spritesFolder);
}

void HelpGamePlay::reApplyLanguage() {
  for (const auto& [slot, suffix] : kLettering) reApplyImage(slot, suffix);
}

void HelpGamePlay::reApplyImage(const char* slot, const char* suffix) {
  const Sprite picture = SpriteAtlasHelper::GetSpriteByName(sprites, spritesFolder + "_" + suffix);
  // Without a matching picture the slot keeps its Vietnamese lettering.
  if (!picture) return;
  const Ref<Node> attachment = skeletonAnimation->GetNode()->Find(slot);
  GameExtension::GetRemappedClone(attachment, picture);
  // The old attachment is the model for the remapped one, so it may go only after the clone is
  // made.
  attachment->Destroy();
}

}  // namespace vorn
