#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace vorn {

struct TemplateDefinition;
struct TemplateFile;

/// File contents by their names within a folder or archive.
using FileSet = std::map<std::string, std::string, std::less<>>;

/// The templates and picture lists of a set of XML files; `docs/templates.md` describes them. Whatever is broken is
/// reported as a fault with its file and line, and is then absent.
class TemplateLibrary {
 public:
  /// `origin` names the set in messages. Tags that it does not define are looked up in `fallback`.
  TemplateLibrary(std::string origin, const FileSet& files, TemplateLibrary* fallback);
  ~TemplateLibrary();

  /// The template's own tree, built on first use and never active: clone it. Empty when there is none.
  Ref<Node> Load(std::string_view name);
  /// Builds the template afresh and makes each child of its root a top-level node. False when there is none.
  bool Launch(std::string_view name);
  bool Has(std::string_view name) const;
  /// All that can be loaded, except the patterns.
  std::vector<std::string> Names() const;
  /// Destroys the trees that `Load` has built.
  void Unload();

  /// The pictures of the lists with that name.
  std::vector<Sprite> PicturesOf(std::string_view listName) const;

 private:
  friend class TemplateBuilder;

  void read(const std::string& path, const std::string& text);
  void define(const std::string& names, const TemplateDefinition& definition);
  /// `matches` receives what each `*` of a pattern stood for.
  const TemplateDefinition* find(std::string_view name, std::vector<std::string>& matches) const;
  Ref<Node> build(std::string_view name);

  std::string origin;
  TemplateLibrary* fallback;
  std::vector<std::unique_ptr<TemplateFile>> files;
  std::map<std::string, std::unique_ptr<TemplateDefinition>, std::less<>> definitions;
  std::map<std::string, std::vector<std::string>, std::less<>> pictureLists;
  std::map<std::string, Ref<Node>, std::less<>> built;
};

}  // namespace vorn
