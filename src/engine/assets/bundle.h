#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace vorn {

class AudioClip;
class TemplateLibrary;

/// A named package of templates and files: a folder or a zip file. Each opener gives none when it cannot be read.
class Bundle {
 public:
  /// From `bundles/` of the content folder. A name such as "pet/pet_7_1" without a folder of its own gets "pet/any".
  static Shared<Bundle> OpenShipped(const std::string& name);
  static Shared<Bundle> OpenFile(const std::string& name, const std::string& path);
  static Shared<Bundle> FromBytes(const std::string& name, std::string_view zip);
  ~Bundle();

  const std::string& Name() const { return name; }

  /// A tree to clone; empty when the bundle has no such template.
  Ref<Node> LoadTemplate(std::string_view templateName);
  std::vector<std::string> TemplateNames() const;
  /// The bundle's own file "<name>.png", or else the row of the picture tables.
  Sprite LoadSprite(std::string_view spriteName) const;
  /// Those that its `<Pictures>` list, then its own PNG files.
  std::vector<Sprite> LoadAllSprites() const;
  /// Its own WAV and Ogg files, named without their ending.
  std::vector<AudioClip> LoadAllSounds() const;
  std::optional<std::string> LoadText(std::string_view fileName) const;

  /// Destroys the templates that were loaded from it. Their clones, and all sprites, stay.
  void Unload();

 private:
  struct Contents;
  Bundle(std::string name, std::unique_ptr<Contents> contents);
  template <class Files>
  static Shared<Bundle> from(const std::string& name, Files files);

  std::string name;
  std::unique_ptr<Contents> contents;
};

/// What the application has without any bundle: `kit/` and `resources/` of the content folder.
class Resources {
 public:
  /// Reads the picture and sound tables, the kit and the resources.
  static void Open(const std::string& contentRoot);
  static const std::string& ContentRoot();
  static TemplateLibrary& Templates();

  static Ref<Node> LoadTemplate(std::string_view path);
  /// The picture named by the path, or else by its last step.
  static Sprite LoadSprite(std::string_view path);
  /// The `<Pictures>` list of that name.
  static std::vector<Sprite> LoadAllSprites(std::string_view path);
  /// A file below `resources/`.
  static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace vorn
