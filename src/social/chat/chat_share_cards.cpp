/*
 * Shows a pet or a line-up that a player has shared, from the data posted with it. Both cards
 * replace the base fill completely, so they call showSender themselves. What is not ready at once,
 * such as a skill icon or the main pet's position, is finished by a routine that keeps its target
 * hidden until then.
 */
#include "social/chat/chat_share_cards.h"

#include "battle/screen/fighter/pet_support.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "boot/prefabs_helper.h"
#include "campaign/line_up/pet_view.h"
#include "core/config/pet_model.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "core/vorn_logger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(ChatNotifySharePet)
REGISTER_COMPONENT(ChatNotifyShareTeam)

void ChatNotifySharePet::InitData(const RealtimeObject& record) {
  const RealtimeObject pet = record.GetObject("data");
  const int petId = pet.GetInt("pet_id").Value();
  const Shared<PetModel> model = GameUtilities::GetPetModelById(petId);
  txtPetName->SetText(
      model->Name + UtilitiesLog::LogColor("FF0000", "(" + GameUtilities::GetTypeRarityName(model->TypeRarity) + ")"));
  txtPower->SetText(std::to_string(pet.GetInt("power_point").Value()));

  // Ends the icon loads of the card's previous record, which could otherwise put an old pet's
  // skill into an icon that now belongs to the new one.
  StopAllRoutines();
  for (size_t i = 0; i < rawImageSkills.size(); ++i) {
    // Skills count from 1: for pet 25 the first icon reads its level under "1" and loads "25_1".
    const std::string number = std::to_string(i + 1);
    txtLevelSkills[i]->SetText(std::to_string(pet.GetObject("skill").GetInt(number).Value()));
    StartRoutine(showSkillIcon(fmt::format("{}_{}", petId, number), rawImageSkills[i]));
  }
  petView->AllowDrag = false;
  petView->ShowPetView(petId, pet.GetInt("level").Value(), pet.GetInt("star").Value(), {});
  petView->HideButtonInfo();
  showSender(record);
}

// Tries the immediate load, then the fetch by name, then the icon "1_1", each only while the icon
// is still empty. Both parameters are taken by value, because the routine outlives the loop pass
// that starts it.
Routine ChatNotifySharePet::showSkillIcon(std::string name, Ref<Image> icon) {
  icon->SetAlpha(0);
  // The checks below take a sprite as proof that a source worked, so one left by the last record
  // must go first.
  icon->SetSprite({});
  ImagePetHelper::LoadIconSkillImmediate(name, Bind(icon, &Image::SetSprite));
  if (!icon->GetSprite()) co_await AssetURLHelper::LoadSkillIconById(name, icon);
  if (!icon->GetSprite()) co_await AssetURLHelper::LoadSkillIconById("1_1", icon);
  icon->SetAlpha(1);
}

void ChatNotifyShareTeam::InitData(const RealtimeObject& record) {
  const RealtimeObject lineUp = record.GetObject("data").GetObject("line_up");
  txtPower->SetText(std::to_string(record.GetObject("data").GetInt("power_point").Value()));
  // Hidden until labelMainPet has placed it over the new card.
  txtMainPet->SetActive(false);
  showSender(record);

  GameUtilities::ClearTransform(transformPetView);
  // The main pet is added before the loop, so it is the first card and always has a place.
  StartRoutine(labelMainPet(addPet(lineUp.GetObject("main"))));
  for (const auto& [slot, pet] : lineUp) {
    // The count includes the main pet: if the limit were 5, the row would be full at 6 cards. That
    // is why the test is "greater than".
    const bool isFull = transformPetView->ChildCount() > GameStatic::MAX_SLOT_SUPPORT;
    if (slot != "main" && slot != "guardian" && !isFull) addPet(pet.AsObject());
  }
}

Ref<Node> ChatNotifyShareTeam::addPet(const RealtimeObject& pet) {
  const Ref<Node> prefab = AssetBundleHelper::Instance().GetAssetBundleByName("home")->LoadTemplate("PetSupport");
  const Ref<Node> card = PrefabsHelper::CloneGameObject(prefab, transformPetView);
  card->Get<PetSupport>()->InitData(pet.GetInt("pet_id").Value(), pet.GetInt("star").Value(),
                                    pet.GetInt("level").Value(), pet.GetInt("skin").Value(),
                                    pet.GetObject("equip").ToDictionary());
  return card;
}

Routine ChatNotifyShareTeam::labelMainPet(Ref<Node> card) {
  // The card's position is read a frame later, to give the layout time to place it.
  co_await NextFrame();
  // The card may be gone by now if another record has cleared the row in the meantime.
  if (!card) co_return;
  const Ref<Node> label = txtMainPet->GetNode();
  // Only x follows the card; the label keeps its own height.
  label->SetPosition({card->Position().x, label->Position().y});
  label->SetActive(true);
}

}  // namespace vorn
