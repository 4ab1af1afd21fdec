/*
 * Opens packages of files and serves templates, pictures, sounds and text from them. The openers
 * of Bundle all end in one helper that turns a set of files into a bundle, or into an empty handle
 * when there is none. Resources does the same work for the content folder; it keeps the root path
 * and the built-in template library in this file's globals, which OpenShipped and each new bundle
 * use too, so Resources::Open has to come before shipped bundles are opened.
 */
#include "engine/assets/bundle.h"

#include "engine/assets/archive.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/pictures.h"
#include "engine/storage/files.h"

namespace vorn {
namespace {

constexpr std::string_view kPictureEnding = ".png";

std::string contentRoot;
std::unique_ptr<TemplateLibrary> builtIn;

}  // namespace

// The files must be declared before the templates: members are initialized in that order, and the
// library is built from the files already moved in.
struct Bundle::Contents {
  Contents(const std::string& name, FileSet fileSet)
      : files(std::move(fileSet)), templates("bundles/" + name, files, &Resources::Templates()) {}

  FileSet files;
  TemplateLibrary templates;
};

Bundle::Bundle(std::string name, std::unique_ptr<Contents> contents)
    : name(std::move(name)), contents(std::move(contents)) {}

Bundle::~Bundle() = default;

template <class Files>
Shared<Bundle> Bundle::from(const std::string& name, Files files) {
  if (!files) return {};
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<Bundle>(new Bundle(name, std::make_unique<Contents>(name, std::move(*files))));
}

// Tries a folder, then a zip file, then the shared fallback: "pet/pet_7_1" looks for
// "pet/pet_7_1", "pet/pet_7_1.zip" and "pet/any" in turn. The bundle keeps the name that was asked
// for, even when the fallback is what was read.
Shared<Bundle> Bundle::OpenShipped(const std::string& name) {
  if (!Files::IsSafeName(name)) return {};
  const std::string folder = contentRoot + "/bundles/";
  std::optional<FileSet> files = ReadArchive(folder + name);
  if (!files) files = ReadArchive(folder + name + ".zip");
  if (const size_t slash = name.rfind('/'); !files && slash != std::string::npos) {
    files = ReadArchive(folder + name.substr(0, slash) + "/any");
  }
  return from(name, std::move(files));
}

Shared<Bundle> Bundle::OpenFile(const std::string& name, const std::string& path) {
  // A file that cannot be read becomes empty bytes, which are too short for a zip file, so the
  // result is empty as well.
  return FromBytes(name, Files::Read(path).value_or(""));
}

Shared<Bundle> Bundle::FromBytes(const std::string& name, std::string_view zip) {
  return from(name, ReadArchiveBytes(zip));
}

Ref<Node> Bundle::LoadTemplate(std::string_view templateName) { return contents->templates.Load(templateName); }

std::vector<std::string> Bundle::TemplateNames() const { return contents->templates.Names(); }

Sprite Bundle::LoadSprite(std::string_view spriteName) const {
  const auto own = contents->files.find(std::string(spriteName).append(kPictureEnding));
  if (own == contents->files.end()) return Pictures::Find(spriteName);
  return Sprite::FromBytes(std::string(spriteName), own->second);
}

std::vector<Sprite> Bundle::LoadAllSprites() const {
  std::vector<Sprite> sprites = contents->templates.PicturesOf("");
  for (const auto& [path, bytes] : contents->files) {
    if (!path.ends_with(kPictureEnding)) continue;
    // LoadSprite adds the ending again, so it is cut off here: "ui/star.png" is loaded as
    // "ui/star". A picture that gives no sprite is left out.
    if (Sprite sprite = LoadSprite(path.substr(0, path.size() - kPictureEnding.size()))) sprites.push_back(sprite);
  }
  return sprites;
}

std::vector<AudioClip> Bundle::LoadAllSounds() const {
  std::vector<AudioClip> clips;
  for (const auto& [path, bytes] : contents->files) {
    if (!path.ends_with(".wav") && !path.ends_with(".ogg")) continue;
    if (AudioClip clip = AudioClip::FromBytes(path.substr(0, path.rfind('.')), bytes)) clips.push_back(clip);
  }
  return clips;
}

std::optional<std::string> Bundle::LoadText(std::string_view fileName) const {
  const auto found = contents->files.find(fileName);
  return found == contents->files.end() ? std::nullopt : std::optional(found->second);
}

void Bundle::Unload() { contents->templates.Unload(); }

void Resources::Open(const std::string& root) {
  contentRoot = root;
  Pictures::Load(root);
  Sounds::Load(root);
  FileSet files;
  for (const std::string folder : {"kit", "resources"}) {
    for (auto& [path, bytes] : ReadArchive(root + "/" + folder).value_or(FileSet())) {
      // The folder stays in the key, so a file of the same name in both folders is kept twice, as
      // "kit/a.xml" and "resources/a.xml".
      files[folder + "/" + path] = std::move(bytes);
    }
  }
  builtIn = std::make_unique<TemplateLibrary>("content", files, nullptr);
}

const std::string& Resources::ContentRoot() { return contentRoot; }

TemplateLibrary& Resources::Templates() {
  // Before Open, an empty library stands in, so that callers can always be given a reference.
  if (!builtIn) builtIn = std::make_unique<TemplateLibrary>("content", FileSet(), nullptr);
  return *builtIn;
}

Ref<Node> Resources::LoadTemplate(std::string_view path) { return Templates().Load(path); }

Sprite Resources::LoadSprite(std::string_view path) {
  const Sprite whole = Pictures::Find(path);
  // For "ui/icons/star" this looks up "star". Without a slash, rfind gives npos, and adding 1
  // wraps to 0, so the whole path is tried again.
  return whole ? whole : Pictures::Find(path.substr(path.rfind('/') + 1));
}

std::vector<Sprite> Resources::LoadAllSprites(std::string_view path) { return Templates().PicturesOf(path); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (!Files::IsSafeName(path)) return std::nullopt;
  return Files::Read(Files::Inside(contentRoot + "/resources", path));
}

}  // namespace vorn
