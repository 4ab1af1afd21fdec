#include "engine/render/fonts.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <sys/mman.h>
#include <unistd.h>
#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace vorn {
namespace {

constexpr std::array kFontFiles = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols-Bold.ttf",
};
constexpr size_t kEmojiFont = 1;
constexpr int kMeasuringSize = 1000;
constexpr float kEmojiSide = 1.1f;  // this and the next two are shares of the font size
constexpr float kEmojiAdvance = 1.2f;
constexpr float kEmojiAscent = 0.9f;
constexpr float kMaxOversampledSize = 160;
constexpr size_t kCacheBytes = 8 << 20;
constexpr size_t kLargeGlyphBytes = 2 << 20;   // the letters of a screen or two, drawn up to four times too large
constexpr size_t kEmojiCacheBytes = 12 << 20;  // some 160 emoji

/// Opening fonts, and the caches below, are shared by the threads that paint.
std::mutex& Shared() {
  static std::mutex shared;
  return shared;
}

/// What was worked out once, for all threads. The work is done outside the lock, so two threads may do it at once;
/// the first result is kept. Past its budget of bytes the cache starts afresh.
template <typename Map>
class SharedCache {
 public:
  using Key = typename Map::key_type;
  using Value = typename Map::mapped_type;
  using Cost = size_t (*)(const Key&, const Value&);

  SharedCache() = default;
  SharedCache(size_t budgetBytes, Cost costOf) : budgetBytes(budgetBytes), costOf(costOf) {}

  template <typename Make>
  Value Get(const Key& key, const Make& make) {
    {
      const std::lock_guard lock(Shared());
      if (const auto kept = values.find(key); kept != values.end()) return kept->second;
    }
    Value value = make();
    const std::lock_guard lock(Shared());
    if (usedBytes > budgetBytes) {
      values.clear();
      usedBytes = 0;
    }
    const auto [entry, isNew] = values.try_emplace(key, std::move(value));
    if (isNew && costOf) usedBytes += costOf(key, entry->second);
    return entry->second;
  }

 private:
  Map values;
  size_t usedBytes = 0;
  size_t budgetBytes = SIZE_MAX;
  Cost costOf = nullptr;
};

struct Mapping {
  const void* bytes = nullptr;
  size_t size = 0;
};

/// Read as a stream, a font costs several system calls for each glyph. The mapping is never undone; none when the file
/// cannot be read. Called with `Shared` held.
Mapping MappedFile(size_t index) {
  static std::array<std::optional<Mapping>, kFontFiles.size()> mappings;
  if (!mappings[index]) {
    Mapping mapping;
    if (const int file = open(kFontFiles[index], O_RDONLY | O_CLOEXEC); file >= 0) {
      const off_t size = lseek(file, 0, SEEK_END);
      const void* bytes = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0) : MAP_FAILED;
      if (bytes != MAP_FAILED) mapping = {bytes, static_cast<size_t>(size)};
      close(file);
    }
    mappings[index] = mapping;
  }
  return *mappings[index];
}

/// Called with `Shared` held.
SDL_RWops* MapFile(size_t index) {
  const Mapping mapping = MappedFile(index);
  if (!mapping.bytes) return SDL_RWFromFile(kFontFiles[index], "rb");  // for its error text
  return SDL_RWFromConstMem(mapping.bytes, static_cast<int>(mapping.size));
}

/// A thread's own fonts, since a font keeps its size and outline between calls.
struct ThreadFonts {
  std::array<std::optional<TTF_Font*>, kFontFiles.size()> fonts;

  ~ThreadFonts() {
    const std::lock_guard lock(Shared());
    for (const std::optional<TTF_Font*>& font : fonts) {
      if (font && *font) TTF_CloseFont(*font);
    }
  }
};

/// Null when the file is missing or broken, which is reported once.
TTF_Font* FontAt(size_t index) {
  thread_local ThreadFonts opened;
  std::array<std::optional<TTF_Font*>, kFontFiles.size()>& fonts = opened.fonts;
  if (fonts[index]) return *fonts[index];
  static std::array<bool, kFontFiles.size()> reported{};
  const std::lock_guard lock(Shared());
  SDL_RWops* file = TTF_WasInit() || TTF_Init() == 0 ? MapFile(index) : nullptr;
  TTF_Font* font = file ? TTF_OpenFontRW(file, SDL_TRUE, index == kEmojiFont ? 0 : kMeasuringSize) : nullptr;
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
  } else if (!std::exchange(reported[index], true)) {
    Log::Error("{}: cannot open the font: {}", kFontFiles[index], TTF_GetError());
  }
  return fonts[index].emplace(font);
}

bool IsInvisible(char32_t code) {
  const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(code));
  const bool isVariationSelector = code >= 0xFE00 && code <= 0xFE0F;
  return category == UTF8PROC_CATEGORY_CC || category == UTF8PROC_CATEGORY_CF || isVariationSelector;
}

/// The first font that has the character; the main one shows its missing-glyph box for the rest.
size_t FontIndexFor(char32_t code) {
  for (size_t index = 0; index < kFontFiles.size(); ++index) {
    if (TTF_Font* font = FontAt(index); font && TTF_GlyphIsProvided32(font, code)) return index;
  }
  return 0;
}

float Measure(char32_t code) {
  if (IsInvisible(code)) return 0;
  const size_t index = FontIndexFor(code);
  if (index == kEmojiFont) return kEmojiAdvance;
  TTF_Font* font = FontAt(index);
  if (!font) return 0;
  int advance = 0;
  TTF_SetFontOutline(font, 0);
  TTF_SetFontSize(font, kMeasuringSize);
  TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &advance);
  return static_cast<float>(advance) / kMeasuringSize;
}

std::pair<float, float> MeasureInk(char32_t code) {
  if (IsInvisible(code) || code == ' ') return {0, 0};
  const size_t index = FontIndexFor(code);
  if (index == kEmojiFont) return {(kEmojiAdvance - kEmojiSide) / 2, (kEmojiAdvance + kEmojiSide) / 2};
  TTF_Font* font = FontAt(index);
  if (!font) return {0, 0};
  int minX = 0;
  int maxX = 0;
  TTF_SetFontOutline(font, 0);
  TTF_SetFontSize(font, kMeasuringSize);
  TTF_GlyphMetrics32(font, code, &minX, &maxX, nullptr, nullptr, nullptr);
  return {static_cast<float>(minX) / kMeasuringSize, static_cast<float>(maxX) / kMeasuringSize};
}

/// A thread's own FreeType faces and stroker, since a face keeps its size between calls. SDL_ttf's fonts serve for
/// choosing the font and measuring; drawing through them costs shaping and several loads of each glyph.
struct ThreadFaces {
  FT_Library library = nullptr;
  FT_Stroker stroker = nullptr;
  std::array<std::optional<FT_Face>, kFontFiles.size()> faces;

  ~ThreadFaces() {
    for (const std::optional<FT_Face>& face : faces) {
      if (face && *face) FT_Done_Face(*face);
    }
    if (stroker) FT_Stroker_Done(stroker);
    if (library) FT_Done_FreeType(library);
  }
};

ThreadFaces& OwnFaces() {
  thread_local ThreadFaces faces;
  if (!faces.library && FT_Init_FreeType(&faces.library) == 0 && FT_Stroker_New(faces.library, &faces.stroker) != 0) {
    faces.stroker = nullptr;
  }
  return faces;
}

/// Null when the font cannot be read, which `FontAt` reports. The emoji font is at its one size.
FT_Face FaceAt(size_t index) {
  ThreadFaces& own = OwnFaces();
  if (own.faces[index]) return *own.faces[index];
  Mapping mapping;
  {
    const std::lock_guard lock(Shared());
    mapping = MappedFile(index);
  }
  FT_Face face = nullptr;
  if (!own.library || !mapping.bytes ||
      FT_New_Memory_Face(own.library, static_cast<const FT_Byte*>(mapping.bytes), static_cast<FT_Long>(mapping.size), 0,
                         &face) != 0) {
    face = nullptr;
  } else if (index == kEmojiFont && (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0)) {
    FT_Done_Face(std::exchange(face, nullptr));
  }
  return own.faces[index].emplace(face);
}

/// The character of a sequence that is one character, with or without the selector that asks for its emoji form.
std::optional<char32_t> LoneCharacter(const std::string& sequence) {
  constexpr char32_t kEmojiSelector = 0xFE0F;
  std::vector<char32_t> codes;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(sequence.data());
  const auto size = static_cast<utf8proc_ssize_t>(sequence.size());
  for (utf8proc_ssize_t at = 0; at < size && codes.size() < 3;) {
    utf8proc_int32_t code = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &code);
    if (length <= 0) return std::nullopt;
    codes.push_back(static_cast<char32_t>(code));
    at += length;
  }
  if (codes.size() == 2 && codes[1] == kEmojiSelector) codes.pop_back();
  if (codes.size() != 1) return std::nullopt;
  return codes[0];
}

/// SDL_ttf decodes a colour glyph's picture three times, to shape, to measure and to draw it. A lone character whose
/// picture fills its line exactly, as Noto's all do, is what SDL_ttf would draw, and FreeType decodes it once. None for
/// anything else.
std::optional<Bitmap> LoneEmoji(const std::string& sequence) {
  const std::optional<char32_t> code = LoneCharacter(sequence);
  FT_Face face = code ? FaceAt(kEmojiFont) : nullptr;
  const FT_UInt index = face ? FT_Get_Char_Index(face, *code) : 0;
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return std::nullopt;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& glyph = slot->bitmap;
  const FT_Size_Metrics& metrics = face->size->metrics;
  const auto pixels = [](FT_Pos position) { return static_cast<int>((position + 63) >> 6); };
  const int ascent = pixels(metrics.ascender);
  const int height = ascent - pixels(metrics.descender);
  const int width = static_cast<int>(glyph.width);
  const bool fillsLine = slot->bitmap_left == 0 && slot->bitmap_top == ascent &&
                         static_cast<int>(glyph.rows) == height && pixels(slot->advance.x) == width;
  if (glyph.pixel_mode != FT_PIXEL_MODE_BGRA || !fillsLine || width == 0 || glyph.pitch < width * 4) {
    return std::nullopt;
  }
  // Both are blue, green, red and alpha, and SDL_ttf keeps the colours multiplied by their alpha too.
  Bitmap line(width, height);
  for (int y = 0; y < height; ++y) std::memcpy(&line.At(0, y), glyph.buffer + y * glyph.pitch, line.Pitch());
  return line;
}

Bitmap Squared(const Bitmap& emoji) {
  const int side = emoji.Height();
  return emoji.Cropped({(emoji.Width() - side) / 2, 0, side, side});
}

GlyphImage RasteriseEmoji(char32_t code, float size) {
  const int side = Pixels(size * kEmojiSide);
  std::string sequence;
  utf8proc_uint8_t bytes[4];
  sequence.append(reinterpret_cast<const char*>(bytes),
                  utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), bytes));
  return {Fonts::Emoji(sequence)->Resized(side, side), PixelsDown(size * (kEmojiAdvance - kEmojiSide) / 2),
          -PixelsDown(size * kEmojiAscent), true};
}

/// A glyph as FreeType draws it, `factor` times too large, which is the same wherever the pen stands: the pen's
/// position only chooses which squares of it make up each pixel.
struct LargeGlyph {
  std::vector<unsigned char> coverage;  ///< Rows from the top.
  int width = 0;
  int rows = 0;
  int left = 0;  ///< From the pen on the baseline, y down.
  int top = 0;
  int factor = 1;
};

/// A white glyph from its coverage `factor` times too large, from the area that starts at `fromX`, `fromY`: each pixel
/// is the mean of a square of `factor` by `factor`, and what lies outside the glyph counts as empty. This is what
/// cropping and resizing would give, for a fraction of the work, since only the coverage needs adding up.
Bitmap ShrinkCoverage(const LargeGlyph& large, int fromX, int fromY, int width, int height) {
  const int factor = large.factor;
  Bitmap small(width, height);
  std::vector<int> sums(width);
  const int area = factor * factor;
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const int firstRow = std::max(fromY + y * factor, 0);
    const int endRow = std::min(fromY + (y + 1) * factor, large.rows);
    for (int row = firstRow; row < endRow; ++row) {
      const unsigned char* coverage = large.coverage.data() + static_cast<size_t>(row) * large.width;
      for (int column = std::max(fromX, 0); column < std::min(fromX + width * factor, large.width); ++column) {
        sums[(column - fromX) / factor] += coverage[column];
      }
    }
    for (int x = 0; x < width; ++x) {
      const auto alpha = static_cast<uint8_t>((2 * sums[x] + area) / (2 * area));  // rounded
      if (alpha > 0) small.At(x, y) = {255, 255, 255, alpha};
    }
  }
  return small;
}

int FloorToMultiple(int value, int step) { return PixelsDown(1.0f * value / step) * step; }

/// Renders larger, which gives fractional sizes, outlines and pen positions. The glyph and its outline are drawn as
/// SDL_ttf draws them: unhinted, and the outline stroked round by whole pixels at the larger size. None when FreeType
/// fails.
std::optional<LargeGlyph> RenderLarge(char32_t code, FT_Face face, float size, float outline) {
  const int factor = std::clamp(PixelsDown(kMaxOversampledSize / size), 1, 4);
  const int stroke = Pixels(outline * factor);
  FT_Stroker stroker = OwnFaces().stroker;
  FT_Glyph glyph = nullptr;
  if (FT_Set_Char_Size(face, 0, std::max(1, Pixels(size * factor)) * 64, 0, 0) != 0 ||
      FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_HINTING) != 0 ||
      FT_Get_Glyph(face->glyph, &glyph) != 0) {
    return std::nullopt;
  }
  bool drawn = stroke == 0 || stroker;
  if (stroke > 0 && drawn) {
    FT_Stroker_Set(stroker, stroke * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    drawn = FT_Glyph_Stroke(&glyph, stroker, true) == 0;
  }
  drawn = drawn && FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
  std::optional<LargeGlyph> large;
  if (drawn) {
    const auto& rendered = *reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = rendered.bitmap;
    large.emplace();
    large->width = static_cast<int>(bitmap.width);
    large->rows = static_cast<int>(bitmap.rows);
    large->left = rendered.left;
    large->top = -rendered.top;
    large->factor = factor;
    large->coverage.resize(static_cast<size_t>(large->width) * large->rows);
    for (int row = 0; row < large->rows; ++row) {
      // A negative pitch lists the rows from the bottom up.
      const int from = bitmap.pitch < 0 ? large->rows - 1 - row : row;
      std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(from) * std::abs(bitmap.pitch), large->width,
                  large->coverage.data() + static_cast<size_t>(row) * large->width);
    }
  }
  FT_Done_Glyph(glyph);
  return large;
}

/// Letters recur in a screen's texts at other pen positions, which need no drawing of their own.
std::shared_ptr<const std::optional<LargeGlyph>> LargeGlyphOf(char32_t code, FT_Face face, float size, float outline) {
  using Key = std::tuple<char32_t, float, float>;
  using Large = std::shared_ptr<const std::optional<LargeGlyph>>;
  static SharedCache<std::map<Key, Large>> glyphs(kLargeGlyphBytes, [](const Key&, const Large& large) {
    return (*large ? (*large)->coverage.size() : 0) + sizeof(Key) + sizeof(LargeGlyph);
  });
  return glyphs.Get({code, size, outline}, [&] {
    return std::make_shared<const std::optional<LargeGlyph>>(RenderLarge(code, face, size, outline));
  });
}

/// The pen stands `shift` past a whole pixel.
GlyphImage RasteriseLetter(char32_t code, FT_Face face, float size, float outline, float shift) {
  const std::shared_ptr<const std::optional<LargeGlyph>> kept = LargeGlyphOf(code, face, size, outline);
  if (!*kept) return {};
  const LargeGlyph& large = **kept;
  const int factor = large.factor;
  // From the pen on the baseline, y down, at the larger size.
  const int left = large.left + Pixels(shift * factor);
  const int top = large.top;
  const int alignedLeft = FloorToMultiple(left, factor);
  const int alignedTop = FloorToMultiple(top, factor);
  const int width = (left - alignedLeft + large.width + factor - 1) / factor;
  const int height = (top - alignedTop + large.rows + factor - 1) / factor;
  return {ShrinkCoverage(large, alignedLeft - left, alignedTop - top, width, height), alignedLeft / factor,
          alignedTop / factor, false};
}

GlyphImage RasteriseAny(char32_t code, float size, float outline, float shift) {
  const size_t index = FontIndexFor(code);
  // A glyph below a pixel is left out, and so is one or an outline larger than any texture.
  const bool fits = size >= 1 && size <= kMaxTextureSide && outline <= kMaxTextureSide;
  if (!FontAt(index) || IsInvisible(code) || code == ' ' || !fits) return {};
  if (index == kEmojiFont) return outline > 0 ? GlyphImage{} : RasteriseEmoji(code, size);
  FT_Face face = FaceAt(index);
  return face ? RasteriseLetter(code, face, size, outline, shift) : GlyphImage{};
}

}  // namespace

float Fonts::Advance(char32_t code) {
  static SharedCache<std::unordered_map<char32_t, float>> advances;
  return advances.Get(code, [&] { return Measure(code); });
}

std::pair<float, float> Fonts::Ink(char32_t code) {
  static SharedCache<std::unordered_map<char32_t, std::pair<float, float>>> spans;
  return spans.Get(code, [&] { return MeasureInk(code); });
}

std::shared_ptr<const GlyphImage> Fonts::Rasterise(char32_t code, float size, float outline, float shift) {
  using Key = std::tuple<char32_t, float, float, float>;
  static SharedCache<std::map<Key, std::shared_ptr<const GlyphImage>>> glyphs(
      kCacheBytes, [](const Key&, const std::shared_ptr<const GlyphImage>& image) {
        return image->bitmap.Bytes() + sizeof(Key) + sizeof(image);
      });
  const auto toQuarters = [](float value) { return std::round(value * 4) / 4; };
  const Key key(code, toQuarters(size), toQuarters(outline), toQuarters(shift));
  return glyphs.Get(key, [&] { return std::make_shared<const GlyphImage>(std::apply(RasteriseAny, key)); });
}

std::shared_ptr<const Bitmap> Fonts::Emoji(const std::string& sequence) {
  // Decoding one from the font costs as much as painting a dozen letters, and one screen may show the same one often.
  static SharedCache<std::unordered_map<std::string, std::shared_ptr<const Bitmap>>> decoded(
      kEmojiCacheBytes, [](const std::string& sequence, const std::shared_ptr<const Bitmap>& emoji) {
        return emoji->Bytes() + sequence.size();
      });
  return decoded.Get(sequence, [&] {
    if (std::optional<Bitmap> lone = LoneEmoji(sequence)) return std::make_shared<const Bitmap>(Squared(*lone));
    TTF_Font* font = FontAt(kEmojiFont);
    if (!font) return std::make_shared<const Bitmap>();
    Bitmap emoji = Squared(Bitmap::Adopt(TTF_RenderUTF8_Blended(font, sequence.c_str(), {255, 255, 255, 255})));
    TTF_SetFontSize(font, 0);  // empties the font's own cache, which would keep 70 KB for each
    return std::make_shared<const Bitmap>(std::move(emoji));
  });
}

}  // namespace vorn
