#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"

namespace vorn {

class Picture;

/// A cheap shared handle to a picture; the default is none. No pixels exist until it is first drawn.
class Sprite {
 public:
  Sprite() = default;
  Sprite(std::string name, std::shared_ptr<const Picture> picture);

  /// A downloaded PNG, JPEG or SVG; none when the bytes are no such picture.
  static Sprite FromBytes(std::string name, std::string_view bytes);

  explicit operator bool() const { return data != nullptr; }
  bool operator==(const Sprite&) const = default;

  /// Empty for none.
  const std::string& Name() const;
  /// The native size in canvas units; zero for none.
  Vec2 Size() const;
  /// The margins that keep their size when it is sliced.
  Insets Border() const;
  /// The same picture under another name.
  Sprite Renamed(std::string name) const;
  /// What the renderer paints; null for none.
  std::shared_ptr<const Picture> Source() const;

 private:
  struct Data;
  std::shared_ptr<const Data> data;
};

}  // namespace vorn
