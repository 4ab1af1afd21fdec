/*
 * Runs a scene that plays one pet's animations against another and shows the damage their hits
 * would make. The first frame builds a button for each animation, reads two pieces of
 * configuration and counts them; once both are in, the dropdown is filled and both pets are
 * loaded. Loading is asynchronous and ends in createModel, which sets PetLeft or PetRight. A
 * button click then plays the animation on the left pet and hands it showHit, which turns each
 * reported share of the damage into a number over the right pet.
 */
#include "battle/screen/pet/testing_boss_skill.h"

#include "app/sound_controller.h"
#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/hit_widgets.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/loading_controller.h"
#include "boot/prefabs_helper.h"
#include "core/config/config_tables.h"
#include "core/config/pet_model.h"
#include "core/constants/name_asset_bundle.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/timer_controller.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"
#include "engine/assets/bundle_cache.h"
#include "engine/base/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "net/http/service_helper.h"

namespace vorn {

REGISTER_COMPONENT(TestingBossSkill)
REGISTER_COMPONENT(TestPerform)

namespace {

using Tool = TestingBossSkill;

constexpr const char* kListAnim[] = {Tool::NORMAL,  Tool::BEAT, Tool::SHOOT, Tool::SKILL_1,
                                     Tool::SKILL_2, Tool::BUFF, Tool::HURT,  Tool::DIE};
constexpr int kButtonsPerRow = 8;
constexpr Vec2 kButtonStep{130, -40};
constexpr float kSmallScale = 0.7f;
// The game configuration and the pet table, as counted in OnFirstFrame.
constexpr int kMaxConfig = 2;
constexpr int kFirstLeftPet = 1;
constexpr int kRightPet = 2;
constexpr int kSkin = 1;
// The damage of a whole attack, of which each hit shows its percentage.
constexpr int kDamage = 100000;

// A resource that is absent is read as an empty JSON object, so callers need no check of their
// own.
JsonMap readResource(const std::string& name) {
  return GameUtilities::ParseStringToDictionary(Resources::LoadText(name).value_or("{}"));
}

}  // namespace

void TestingBossSkill::OnFirstFrame() {
  SoundController::Instance().StatusSound = 1;
  AssetBundleHelper::Instance().LoadAssetBundle({NameAssetBundle::SOUND_PET}, Enums::TypeLoading::None, false,
                                                [] { SoundController::Instance().LoadAssetPetSound(); });
  buildButtons();
  // No pet is loaded yet, so this merely marks the button and zeroes the hit counters.
  onClickButton(NORMAL);
  dropdown->OnValueChanged = Bind(this, &TestingBossSkill::choosePet);
  // This counts the first piece. The pets must be in ConfigPetModel before the second is counted
  // below, because that count fills the dropdown from them.
  takeGameConfig(readResource(gameconfig));
  GameStatic::ConfigPetModel.clear();
  ConfigTables::LoadPets(readResource(petconfig));
  countPiece();
}

void TestingBossSkill::buildButtons() {
  TransformContainer->DestroyChildren();
  listButton.clear();
  for (const std::string anim : kListAnim) {
    // Taken before the new button is added, so it runs from 0 to 7. The last button stands at x =
    // 7 * 130 = 910 in row 0; a ninth animation would open row 1, 40 lower.
    const int index = static_cast<int>(listButton.size());
    const int row = index / kButtonsPerRow;
    const Ref<Node> button = PrefabsHelper::CloneGameObject(PrefabButton, TransformContainer, kSmallScale);
    button->SetName(anim);
    button->SetLocalPosition(kButtonStep * Vec2{static_cast<float>(index % kButtonsPerRow), static_cast<float>(row)});
    button->GetInChildren<Text>()->SetText(anim);
    button->Get<Button>()->OnClick = Bind(this, &TestingBossSkill::onClickButton, anim);
    listButton.push_back(button);
  }
}

// The text itself is just logged. Each table is requested separately and comes back through
// takeTable, in whatever order the server answers.
void TestingBossSkill::onLoginComplete(const std::string& text) {
  Log::Debug("{}", text);
  GameStatic::ConfigPetModel.clear();
  ServiceHelper& service = ServiceHelper::Instance();
  // Pairs a loader with takeTable, so that one method serves all five answers.
  const auto into = [this](void (*load)(const JsonMap&)) { return Bind(this, &TestingBossSkill::takeTable, load); };
  service.GetConfigCampaign(into(ConfigTables::LoadCampaign));
  service.GetConfigEquip(into(ConfigTables::LoadEquips));
  service.GetConfigSkill(into(ConfigTables::LoadSkills));
  service.GetConfigPet(into(ConfigTables::LoadPets));
  service.GetConfigLevel(into(ConfigTables::LoadLevels));

  // Cached files from the resources are applied later, and only those that exist; each one counts
  // as a further piece.
  StartRoutine(GameUtilities::DelayFunction(Bind(this, [this] {
    if (Resources::LoadText("VersionCacheAndroid")) {
      AssetBundleHelper::Instance().SetFileObect(readResource("VersionCacheAndroid"));
      countPiece();
    }
    if (Resources::LoadText("game_config")) takeGameConfig(readResource("game_config"));
  })));
}

void TestingBossSkill::takeTable(void (*load)(const JsonMap&), const std::string& answer) {
  load(GameUtilities::ParseStringToDictionary(answer));
  countPiece();
}

void TestingBossSkill::takeGameConfig(const JsonMap& config) {
  GameConfig::Configs = config;
  countPiece();
}

void TestingBossSkill::countPiece() {
  // The count is never set back. The first piece returns here, while the second and every later
  // one rebuild the dropdown and load both starting pets again, which is how tables from the
  // server reach the screen.
  if (++countConfig < kMaxConfig) return;
  std::vector<std::string> options;
  for (const Shared<PetModel>& pet : GameStatic::ConfigPetModel) {
    options.push_back(fmt::format("Boss {} - {}", pet->Id, pet->Name));
  }
  dropdown->ItemText()->SetFontSize(15);
  dropdown->SetOptions(std::move(options));
  indexBoss = 0;
  loadLeftPet(kFirstLeftPet);
  loadModel(kRightPet, false);
}

void TestingBossSkill::choosePet(int index) {
  // The options were added in the order of ConfigPetModel, so the dropdown's index is also the
  // index into that list. The id goes through the text field, which lets a chosen pet and a typed
  // one share LoadPet.
  indexBoss = index;
  txtPetId->SetText(std::to_string(GameStatic::ConfigPetModel.at(index)->Id));
  LoadPet();
}

void TestingBossSkill::LoadPet() { loadLeftPet(GameUtilities::ParseStringToInt(txtPetId->GetText()).Value()); }

// Moves just the dropdown; indexBoss follows in choosePet, which is bound to its value change.
void TestingBossSkill::NextPet() { dropdown->SetValue(indexBoss + 1); }

void TestingBossSkill::PrevPet() { dropdown->SetValue(indexBoss - 1); }

void TestingBossSkill::ClearCache() { Log::Debug("done {}", BundleDownload::ClearCache()); }

void TestingBossSkill::loadLeftPet(int petId) {
  ContainerLeft->DestroyChildren();
  // Clicks made while the next model loads find no pet and play nothing.
  PetLeft = nullptr;
  StartRoutine(AssetURLHelper::LoadPetAvatar(petId, "large", Bind(LargeImage, &Image::SetSprite)));
  StartRoutine(AssetURLHelper::LoadPetAvatar(petId, "small", Bind(SmallImage, &Image::SetSprite)));
  // The pictures are requested even for an id without a configuration, but a model is loaded only
  // for a known one.
  const bool known = GameUtilities::GetPetModelById(petId) != nullptr;
  txtStatus->SetText(known ? "Done" : "chua co pet nay");
  if (known) loadModel(petId, true);
}

void TestingBossSkill::loadModel(int petId, bool left) {
  // The id and the side travel with the callback, since both pets may be loading at once.
  AssetBundleHelper::Instance().LoadAssetBundle(GameUtilities::GenerenateListResourceByListPet({{petId, kSkin}}),
                                                Enums::TypeLoading::Boss, false,
                                                Bind(this, &TestingBossSkill::createModel, petId, left));
}

void TestingBossSkill::createModel(int petId, bool left) {
  LoadingController::Instance().HideLoadingForScene();
  const Ref<Node> holder = left ? ContainerLeft : ContainerRight;
  // Emptied again because two loads for one side can overlap; the model that arrives last replaces
  // the other.
  holder->DestroyChildren();
  // A reference, so the assignment below sets the member itself.
  Ref<PetController>& pet = left ? PetLeft : PetRight;
  pet = PetController::Create(petId, kSkin, holder);
  if (pet) pet->SortingOrderBitmap(left ? 15 : 5);
  PoolGamePlayController::Instance().InitPoolTesting(AssetBundleHelper::Instance().ParseDicToListTesting());
}

void TestingBossSkill::onClickButton(const std::string& anim) {
  // Each click begins a new attack, so shares left from an unfinished one must not count towards
  // it.
  checkPercent = 0;
  totalDamage = 0;
  for (const Ref<Node>& button : listButton) {
    button->Get<Image>()->SetColor(button->Name() == anim ? Color{0, 1, 0, 1} : Color::White());
  }
  if (!PetLeft) return;
  // The position is read at the click, so the numbers appear where the right pet stood then, even
  // if it moves during the animation.
  const PetController::LabelAction onHit =
      Bind(this, &TestingBossSkill::showHit, PetRight ? PetRight->GetNode()->Position() : Vec2());
  if (anim == BEAT) PetLeft->PetBeat({}, onHit, {}, PetRight);
  if (anim == SHOOT) PetLeft->PetShoot({}, onHit, {}, PetRight);
  if (anim == SKILL_1 || anim == SKILL_2) PetLeft->PetSkill(anim, {}, onHit, {}, PetRight);
  if (anim == BUFF) PetLeft->PetBuff();
  if (anim == HURT) PetLeft->PetHurt();
  if (anim == DIE) PetLeft->PetDie();
}

void TestingBossSkill::showHit(Vec2 position, const std::string& share) {
  const float percent = GameUtilities::ParseStringToFloat(share);
  if (percent == 0) return;
  checkPercent += percent;
  // Shares are rounded down, and the hit that brings the sum to exactly 100 takes what is left.
  // Shares of 33, 33 and 34 show 33000, 33000 and 100000 - 66000 = 34000.
  const int hit = checkPercent == 100 ? kDamage - totalDamage : FloorToInt(percent * kDamage / 100);
  totalDamage += hit;

  const Ref<Node> number = PrefabsHelper::CloneGameObject(PrefabHit, nullptr, kSmallScale);
  number->SetPosition(position);
  number->Get<EffectHitTextTypeA>()->ShowText(-hit, Sprites, "orange", true);
}

void TestPerform::Update() {
  // The clones become children of this node, and no reference to them is kept here.
  if (Input::KeyPressed(Key::Space)) PrefabsHelper::CloneGameObject(prefab, GetNode());
}

}  // namespace vorn
