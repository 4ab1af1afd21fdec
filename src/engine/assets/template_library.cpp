/*
 * Parses XML files into named definitions and builds node trees from them on demand. The
 * constructor passes each `.xml` file to `read`, which registers templates through `define` and
 * fills the picture lists. `build` gets a definition from `find`, which prefers an exact name to a
 * `*` pattern, and hands it to TemplateBuilder. `Load` keeps the result in `built` until `Unload`,
 * while `Launch` builds a new tree each time.
 */
#include "engine/assets/template_library.h"

#include "engine/assets/template_builder.h"
#include "engine/base/faults.h"
#include "engine/render/pictures.h"

namespace vorn {
namespace {

// Each `*` stands for at least one character and tries the shortest text first. For `*_x` and
// `a_b_x` it tries `a` and `a_`, then succeeds with `a_b`. A failed try takes its text off again,
// so `matches` is unchanged when the result is false.
bool matchPattern(std::string_view pattern, std::string_view name, std::vector<std::string>& matches) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == name;
  if (!name.starts_with(pattern.substr(0, star))) return false;
  for (size_t end = star + 1; end <= name.size(); ++end) {
    matches.emplace_back(name.substr(star, end - star));
    if (matchPattern(pattern.substr(star + 1), name.substr(end), matches)) return true;
    matches.pop_back();
  }
  return false;
}

size_t fixedLength(const std::string& pattern) {
  return pattern.size() - std::count(pattern.begin(), pattern.end(), '*');
}

}  // namespace

TemplateLibrary::TemplateLibrary(std::string origin, const FileSet& fileSet, TemplateLibrary* fallback)
    : origin(std::move(origin)), fallback(fallback) {
  for (const auto& [path, text] : fileSet) {
    if (path.ends_with(".xml")) read(path, text);
  }
}

TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::read(const std::string& path, const std::string& text) {
  // Definitions keep raw pointers to this TemplateFile, so it is held by pointer and stays in
  // place when `files` grows.
  TemplateFile& file = *files.emplace_back(new TemplateFile{origin + "/" + path, text});
  const pugi::xml_parse_result result = file.document.load_buffer(file.text.data(), file.text.size());
  if (!result) return Faults::Report(file.PlaceOf(result.offset), result.description());

  const pugi::xml_node top = file.document.document_element();
  if (std::string_view(top.name()) != "Templates") {
    // The whole document is one template here, so `ui/menu.xml` without a name attribute becomes
    // `ui/menu`.
    return define(top.attribute("name").as_string(path.substr(0, path.rfind('.')).c_str()), {&file, top});
  }
  for (const pugi::xml_node entry : top.children()) {
    const std::string_view tag = entry.name();
    const std::string name = entry.attribute("name").value();
    const bool hasOneRoot = entry.first_child().type() == pugi::node_element && !entry.first_child().next_sibling();
    if (tag == "Pictures") {
      for (std::string& picture : SplitWords(entry.attribute("names").value())) {
        if (!Pictures::Find(picture)) Faults::Report(file.PlaceOf(entry.offset_debug()), "unknown picture " + picture);
        pictureLists[name].push_back(std::move(picture));
      }
    } else if ((tag == "Template" || tag == "Piece") && hasOneRoot && !name.empty()) {
      define(name, {&file, entry.first_child(), entry, tag == "Template"});
    } else {
      Faults::Report(file.PlaceOf(entry.offset_debug()),
                     "expected <Pictures>, or a named <Template> or <Piece> with one root");
    }
  }
}

// Splits at `|`, so `ok|cancel` gives two entries, each with its own copy of the definition. When
// a name is taken, `emplace` leaves the earlier definition in place.
void TemplateLibrary::define(const std::string& names, const TemplateDefinition& definition) {
  for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
    end = names.find('|', start);
    const std::string name = names.substr(start, end - start);
    if (!definitions.emplace(name, std::make_unique<TemplateDefinition>(definition)).second) {
      Faults::Report(definition.file->PlaceOf(definition.root.offset_debug()), name + " is defined twice");
    }
  }
}

// Among matching patterns the one with the most fixed characters wins: for `icon_big_a`,
// `icon_big_*` (9) beats `icon_*` (5). In a tie the first in map order stays. An exact hit leaves
// `matches` as it was.
const TemplateDefinition* TemplateLibrary::find(std::string_view name, std::vector<std::string>& matches) const {
  if (const auto exact = definitions.find(name); exact != definitions.end()) return exact->second.get();
  const TemplateDefinition* best = nullptr;
  size_t bestLength = 0;
  for (const auto& [pattern, definition] : definitions) {
    std::vector<std::string> found;
    // Testing `best` first lets a lone `*`, whose fixed length is 0, be chosen when nothing has
    // matched yet.
    if ((best && fixedLength(pattern) <= bestLength) || !matchPattern(pattern, name, found)) continue;
    best = definition.get();
    bestLength = fixedLength(pattern);
    matches = std::move(found);
  }
  return best;
}

bool TemplateLibrary::Has(std::string_view name) const {
  std::vector<std::string> matches;
  return find(name, matches);
}

Ref<Node> TemplateLibrary::build(std::string_view name) {
  std::vector<std::string> matches;
  const TemplateDefinition* definition = find(name, matches);
  if (!definition) return {};
  try {
    return TemplateBuilder(*this).Build(*definition, name, matches);
  } catch (const TemplateBuilder::Error& error) {
    Faults::Report(error.place, error.what());
    return {};
  }
}

// The entry is made before the tree is, so that a template which refers to itself finds nothing rather than recursing.
Ref<Node> TemplateLibrary::Load(std::string_view name) {
  // A failed build stays as an empty entry, so later `Load` calls neither retry it nor report it
  // again until `Unload`.
  const auto [entry, isNew] = built.try_emplace(std::string(name));
  if (isNew) entry->second = build(name);
  return entry->second;
}

bool TemplateLibrary::Launch(std::string_view name) {
  const Ref<Node> tree = build(name);
  if (tree) TemplateBuilder::Launch(*tree);
  return static_cast<bool>(tree);
}

std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, definition] : definitions) {
    if (definition->loadable && name.find('*') == std::string::npos) names.push_back(name);
  }
  return names;
}

void TemplateLibrary::Unload() {
  // `built` is emptied before the first Destroy, so a `Load` made during the destruction would
  // fill a new map, not the one being walked.
  for (const auto& [name, tree] : std::exchange(built, {})) {
    if (tree) tree->Destroy();
  }
}

std::vector<Sprite> TemplateLibrary::PicturesOf(std::string_view listName) const {
  std::vector<Sprite> sprites;
  const auto list = pictureLists.find(listName);
  if (list == pictureLists.end()) return sprites;
  for (const std::string& name : list->second) {
    if (Sprite sprite = Pictures::Find(name)) sprites.push_back(std::move(sprite));
  }
  return sprites;
}

}  // namespace vorn
