/*
 * Plays a pet or an effect as a flip-book: the two Init methods fill a map of sprites by name and
 * a frame table, and Update walks that table in fixed steps. A step looks up the record for the
 * current label and frame number, shows its picture and moves the number on. The idle swings back
 * and forth until another label is asked for; that label runs once, reports its marks and returns
 * to the idle. An effect or the death label stops at its end instead.
 */
#include "battle/screen/pet/game_bitmap_controller.h"

#include <fmt/format.h>

#include "core/utilities/parsing.h"
#include "engine/assets/bundle.h"
#include "engine/scene/clock.h"
#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(GameBitmapController)

void GameBitmapController::OnCreate() {
  if (!spriteRenderer) spriteRenderer = GetComponent<SpriteRenderer>();
}

void GameBitmapController::SetLayer(std::string_view layer) { spriteRenderer->SetSortingLayer(layer); }

void GameBitmapController::SortingOrder(int order) { spriteRenderer->SetSortingOrder(order); }

void GameBitmapController::InitData(int newPetId, const Shared<Bundle>& bundle, int newSkin,
                                    const Ref<PetController>& petView) {
  OnCreate();
  petId = newPetId;
  skin = newSkin;
  load(*bundle, fmt::format("pet{}_config_{}", petId, skin));
  onPlayNormal();
}

void GameBitmapController::InitEffect(int newEffectId, const Shared<Bundle>& bundle) {
  isEffect = true;
  effectId = newEffectId;
  currentLabel = NORMAL;
  if (bundle) load(*bundle, fmt::format("effect{}_config", effectId));
}

void GameBitmapController::load(const Bundle& bundle, const std::string& tableName) {
  dicImage.clear();
  for (const Sprite& sprite : bundle.LoadAllSprites()) dicImage.emplace(sprite.Name(), sprite);
  dicConfig = GameUtilities::ParseStringToDictionary(bundle.LoadText(tableName).value_or("{}"));
}

void GameBitmapController::OnPlayEffect() {
  if (!isEffect) return;
  currentFrame = 1;
  isRunning = true;
}

void GameBitmapController::onPlayNormal() {
  currentFrame = 1;
  currentLabel = NORMAL;
  isPingPong = isIncrease = isRunning = true;
}

void GameBitmapController::OnPlayAnimation(std::string label, Action<> onlyOnce, LabelAction onLabel, Action<> onEnd) {
  callBackLabelFrameOnlyOnce = std::move(onlyOnce);
  callBackLabelFrame = std::move(onLabel);
  callBackEndFrame = std::move(onEnd);
  currentLabel = std::move(label);
  currentFrame = 1;
  isPingPong = false;
}

void GameBitmapController::Update() {
  // Time left over is carried to the next update: 0.05 s gives two steps and keeps 0.01 s. A
  // stopped animation uses up its time too, so a later start has no backlog to catch up.
  for (unspentTime += Clock::DeltaTime(); unspentTime >= kStep; unspentTime -= kStep) {
    if (isRunning) step();
  }
}

void GameBitmapController::step() {
  if (++frame < speed) return;
  const JsonMap record =
      dicConfig.GetDictionary(isEffect ? NORMAL : currentLabel).GetDictionary(std::to_string(currentFrame));
  if (!record) {
    // The step counter is not reset here, so a gap in the numbering costs one step and not a full
    // frame.
    ++currentFrame;
    return;
  }
  frame = 0;
  show(record);
  if (isPingPong) return advanceIdle(record);
  if (const JsonList labels = record.GetList("label")) reportLabels(labels);
  if (record.ContainsKey("end")) return finish();
  ++currentFrame;
}

void GameBitmapController::show(const JsonMap& record) {
  const std::string pose = record.FindString("use").value_or(fmt::format("{}_{}", currentLabel, currentFrame));
  const std::string name =
      isEffect ? fmt::format("effect{}_{}", effectId, currentFrame) : fmt::format("pet{}_{}_{}", petId, skin, pose);
  if (const auto found = dicImage.find(name); found != dicImage.end()) spriteRenderer->SetSprite(found->second);
  // The sign of y is turned and 100 table units make one scene unit: x 50, y 30 puts the picture
  // at (0.5, -0.3).
  spriteRenderer->GetNode()->SetLocalPosition(Vec2{record.GetFloat("x"), -record.GetFloat("y")} / 100);
}

void GameBitmapController::advanceIdle(const JsonMap& record) {
  if (record.ContainsKey("end")) {
    isIncrease = false;
  } else if (currentFrame == 1) {
    isIncrease = true;
  }
  // With the end at frame 3 the numbers run 1, 2, 3, 2, 1, 2.
  currentFrame += isIncrease ? 1 : -1;
}

void GameBitmapController::reportLabels(const JsonList& list) {
  const std::vector<std::string> labels = list.ToStrings();
  const auto isHit = [](const std::string& label) { return label.starts_with("hit_"); };
  if (std::any_of(labels.begin(), labels.end(), isHit)) callBackLabelFrameOnlyOnce.Take()();
  callBackLabelFrame(labels);
}

void GameBitmapController::finish() {
  if (isEffect) spriteRenderer->SetSprite({});
  if (isEffect || currentLabel == DIE) {
    isRunning = false;
    return;
  }
  // The idle starts before the callback runs, so an animation that the callback starts is not
  // overwritten.
  onPlayNormal();
  callBackEndFrame();
}

}  // namespace vorn
