/*
 * Turns rows of the picture tables into pictures and keeps the finished sprites by name. `Find`
 * answers from the kept sprites or else has `Build` pick the row's kind, make the base picture and
 * pass it to `Finish` with the row's common attributes. Aliases and frames lead back into `Build`
 * through `Referenced`, and a `Reach` handed down the calls bounds that recursion. Broken rows are
 * reported by throwing `std::runtime_error`, which `Find` logs. The rows and sprites live in one
 * catalogue for the whole process, which has no lock of its own.
 */
#include "engine/render/pictures.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/assets/name_table.h"
#include "engine/base/log.h"
#include "engine/render/picture.h"
#include "engine/render/picture_checks.h"
#include "engine/render/text_layout.h"

namespace vorn {
namespace {

constexpr std::string_view kFinishAttributes = "size border tint grey flip frame padding";
constexpr Vec2 kDefaultSize{64, 64};
constexpr float kDefaultFontSize = 64;
constexpr float kOutlinePerFontSize = 0.07f;
constexpr float kDefaultEdgeWidth = 2;
constexpr float kFramePaddingShare = 0.12f;
// The first reference has depth 0, so a chain of 17 references is built and the 18th throws.
constexpr int kMaxReferenceDepth = 16;
constexpr int kMaxReferences = 64;

struct Catalogue {
  NameTable table;
  std::map<std::string, Sprite, std::less<>> sprites;
};

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

Color ToColor(const std::string& text) {
  const std::optional<Color> color = Color::Parse(text);
  if (!color) throw std::runtime_error(fmt::format("'{}' is not a colour", text));
  return *color;
}

/// One number stands for a square.
Vec2 ReadSize(const TableRow& row, std::string_view attribute) {
  const std::vector<float> sides = row.Numbers(attribute);
  if (sides.size() > 2 || sides.front() < 1 || sides.back() < 1) {
    throw std::runtime_error(fmt::format("'{}' needs a width and a height of at least 1", attribute));
  }
  return {sides.front(), sides.back()};
}

Vec2 SizeOrDefault(const TableRow& row) { return row.Has("size") ? ReadSize(row, "size") : kDefaultSize; }

Insets ReadBorder(const TableRow& row) {
  const std::vector<float> sides = row.Numbers("border");
  if (sides.size() == 1) return {sides[0], sides[0], sides[0], sides[0]};
  if (sides.size() == 4) return {sides[0], sides[1], sides[2], sides[3]};
  throw std::runtime_error("'border' needs one number, or left, bottom, right and top");
}

/// How far the building of the picture that was asked for has followed references to other rows.
struct Reach {
  // Passed by value and so counted for each chain apart, while `followed` points at one number
  // that all branches share.
  int depth = 0;
  /// All references of the picture so far: rows that refer to one row twice, each in turn, would multiply them.
  int* followed;
};

PicturePtr Build(const TableRow& row, Reach reach);

// Where each picture begins: the counter lives in this call and is fresh for every row that is
// asked for.
PicturePtr Build(const TableRow& row) {
  int followed = 0;
  return Build(row, {0, &followed});
}

// Both limits are checked before the lookup, which is what ends a circle of aliases or frames. The
// row is built anew and not looked up among the kept sprites, so a row that is referred to twice
// is built twice.
PicturePtr Referenced(const std::string& name, Reach reach) {
  if (reach.depth > kMaxReferenceDepth) throw std::runtime_error(fmt::format("'{}' refers to itself", name));
  if (++*reach.followed > kMaxReferences) {
    throw std::runtime_error(fmt::format("more than {} references, the last to '{}'", kMaxReferences, name));
  }
  const std::optional<TableRow> row = TheCatalogue().table.Find(name);
  if (!row) throw std::runtime_error(fmt::format("unknown picture '{}'", name));
  return Build(*row, {reach.depth + 1, reach.followed});
}

PicturePtr BuildEmoji(const TableRow& row, Reach) { return MakeEmojiPicture(row.Pick("glyph"), kDefaultSize); }

PicturePtr BuildText(const TableRow& row, Reach) {
  TextStyle style;
  style.rich = false;
  style.size = row.Number("fontSize", kDefaultFontSize);
  // The default grows with the letters: a font size of 100 gets an outline of 7.
  style.outlineWidth = row.Number("outlineWidth", style.size * kOutlinePerFontSize);
  if (row.Has("color")) style.color = ToColor(row.Pick("color"));
  if (row.Has("outline")) style.outlineColor = ToColor(row.Pick("outline"));
  const std::string fit = row.Text("fit");
  if (!fit.empty() && fit != "pen" && fit != "ink") throw std::runtime_error("'fit' is 'pen' or 'ink'");
  return MakeTextPicture(row.Required("text"), style, fit == "ink" ? TextFit::Ink : TextFit::Pen);
}

PicturePtr BuildBox(const TableRow& row, Reach) {
  const std::vector<std::string> fill = row.Words("fill");
  // One colour in `fill` is both the first and the last word, which gives a box of a single
  // colour. Without `edge` the edge width stays 0 and `edgeWidth` is not read.
  BoxLook look{ToColor(fill.front()), ToColor(fill.back()), {}, 0, row.Number("radius", 0)};
  if (row.Has("edge")) {
    look.edge = ToColor(row.Text("edge"));
    look.edgeWidth = row.Number("edgeWidth", kDefaultEdgeWidth);
  }
  return MakeBoxPicture(look, SizeOrDefault(row));
}

PicturePtr BuildShape(const TableRow& row, Reach) {
  if (row.body.empty()) throw std::runtime_error("<Shape> needs SVG elements inside it");
  if (!DrawableSvg(row.body)) {
    throw std::runtime_error("<Shape> has a gradient that holds more than stops, or one stop");
  }
  return MakeShapePicture(row.body, row.Has("view") ? ReadSize(row, "view") : SizeOrDefault(row));
}

PicturePtr BuildFile(const TableRow& row, Reach) {
  PicturePtr picture = DecodePicture(row.FileBytes("path"));
  if (!picture) throw std::runtime_error(fmt::format("'{}' is missing or is no PNG, JPEG or SVG", row.Text("path")));
  return picture;
}

PicturePtr BuildAlias(const TableRow& row, Reach reach) { return Referenced(row.Pick("of"), reach); }

struct RowKind {
  std::string_view tag;
  std::string_view attributes;
  PicturePtr (*build)(const TableRow&, Reach reach);
};

// A new kind needs its tag, its own attributes parted by spaces, and a builder; `Build` adds the
// common attributes.
constexpr RowKind kRowKinds[] = {
    {"Emoji", "glyph", BuildEmoji},
    {"Text", "text fontSize color outline outlineWidth fit", BuildText},
    {"Box", "fill edge edgeWidth radius", BuildBox},
    {"Shape", "view", BuildShape},
    {"File", "path", BuildFile},
    {"Alias", "of", BuildAlias},
};

PictureFinish ReadFinish(const TableRow& row, Reach reach) {
  PictureFinish finish;
  if (row.Has("size")) finish.size = ReadSize(row, "size");
  if (row.Has("border")) finish.border = ReadBorder(row);
  if (row.Has("tint")) finish.tint = ToColor(row.Pick("tint"));
  finish.grey = row.Text("grey") == "true";
  finish.flipX = row.Text("flip").find('x') != std::string::npos;
  finish.flipY = row.Text("flip").find('y') != std::string::npos;
  if (row.Has("frame")) {
    finish.frame = Referenced(row.Pick("frame"), reach);
    // The default padding is a share of the shorter side of the finished picture, which has the
    // frame's size unless the row gives another: 200 by 100 gets 12.
    const Vec2 size = finish.size.value_or(finish.frame->Size());
    finish.padding = row.Number("padding", std::min(size.x, size.y) * kFramePaddingShare);
  }
  return finish;
}

PicturePtr Build(const TableRow& row, Reach reach) {
  for (const RowKind& kind : kRowKinds) {
    if (kind.tag != row.kind) continue;
    row.AllowOnly(fmt::format("{} {}", kind.attributes, kFinishAttributes));
    // The builder and `ReadFinish` get the same depth and counter, so an alias that also has a
    // frame uses up two references. C++ leaves open which of the two runs first.
    return Finish(kind.build(row, reach), ReadFinish(row, reach));
  }
  throw std::runtime_error(fmt::format("unknown kind of picture <{}>", row.kind));
}

}  // namespace

void Pictures::Load(const std::string& contentRoot) {
  Catalogue& catalogue = TheCatalogue();
  // Kept sprites go first, or names would still answer with pictures of the old rows.
  catalogue.sprites.clear();
  catalogue.table.Load(contentRoot + "/art");
}

// Failed rows are forgotten too, so `Find` will try them again.
void Pictures::Forget() { TheCatalogue().sprites.clear(); }

void Pictures::Validate() {
  // The pictures are built and dropped, not kept. The lambda lets a broken row's exception through
  // to the table.
  TheCatalogue().table.Validate([](const TableRow& row) { Build(row); });
}

Sprite Pictures::Find(std::string_view name) {
  Catalogue& catalogue = TheCatalogue();
  if (const auto known = catalogue.sprites.find(name); known != catalogue.sprites.end()) return known->second;
  const std::optional<TableRow> row = catalogue.table.Find(name);
  // A name of no row is not kept: a bundle may ask for any number of them.
  if (!row) return {};
  // The entry is made before the building, under the name asked for, so each name that matches a
  // pattern has its own. When `Build` throws, the empty sprite stays, and later calls return it
  // without building or logging again.
  Sprite& sprite = catalogue.sprites[std::string(name)];
  try {
    sprite = Sprite(std::string(name), Build(*row));
  } catch (const std::runtime_error& error) {
    Log::Error("{}: {}", row->place, error.what());
  }
  return sprite;
}

std::vector<std::string> Pictures::Names() { return TheCatalogue().table.Names(); }

}  // namespace vorn
