/*
 * Keeps a name and a picture in one shared block, made only for a picture that is not null, so a
 * null `data` is the one sign of none.
 */
#include "engine/render/sprite.h"

#include "engine/render/picture.h"

namespace vorn {

struct Sprite::Data {
  std::string name;
  PicturePtr picture;
};

Sprite::Sprite(std::string name, PicturePtr picture) {
  if (picture) data = std::make_shared<Data>(Data{std::move(name), std::move(picture)});
}

Sprite Sprite::FromBytes(std::string name, std::string_view bytes) { return {std::move(name), DecodePicture(bytes)}; }

const std::string& Sprite::Name() const {
  // Static, since a reference to it is returned.
  static const std::string none;
  return data ? data->name : none;
}

Vec2 Sprite::Size() const { return data ? data->picture->Size() : Vec2{}; }

Insets Sprite::Border() const { return data ? data->picture->Border() : Insets{}; }

// Gets a block of its own, so unless it is none it compares unequal to the original, even under
// the same name.
Sprite Sprite::Renamed(std::string name) const { return {std::move(name), Source()}; }

PicturePtr Sprite::Source() const { return data ? data->picture : nullptr; }

}  // namespace vorn
