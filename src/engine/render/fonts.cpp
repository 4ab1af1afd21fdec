#include "engine/render/fonts.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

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

/// Read as a stream, a font costs several system calls for each glyph. The mapping is never undone.
SDL_RWops* MapFile(const char* path) {
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return SDL_RWFromFile(path, "rb");  // for its error text
  const off_t size = lseek(file, 0, SEEK_END);
  const void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
  close(file);
  return bytes == MAP_FAILED ? SDL_RWFromFile(path, "rb") : SDL_RWFromConstMem(bytes, static_cast<int>(size));
}

/// Null when the file is missing or broken, which is reported once.
TTF_Font* FontAt(size_t index) {
  static std::array<std::optional<TTF_Font*>, kFontFiles.size()> fonts;  // open for the life of the process
  if (fonts[index]) return *fonts[index];
  SDL_RWops* file = TTF_WasInit() || TTF_Init() == 0 ? MapFile(kFontFiles[index]) : nullptr;
  TTF_Font* font = file ? TTF_OpenFontRW(file, SDL_TRUE, index == kEmojiFont ? 0 : kMeasuringSize) : nullptr;
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
  } else {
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

Bitmap Squared(const Bitmap& emoji) {
  const int side = emoji.Height();
  return emoji.Cropped({(emoji.Width() - side) / 2, 0, side, side});
}

GlyphImage RasteriseEmoji(TTF_Font* font, char32_t code, float size) {
  const int side = Pixels(size * kEmojiSide);
  const Bitmap emoji = Squared(Bitmap::Adopt(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255})));
  return {emoji.Resized(side, side), static_cast<int>(size * (kEmojiAdvance - kEmojiSide) / 2),
          -static_cast<int>(size * kEmojiAscent), true};
}

int FloorToMultiple(int value, int step) { return static_cast<int>(std::floor(1.0f * value / step)) * step; }

/// Renders larger and shrinks, which gives fractional sizes, outlines and pen positions.
GlyphImage RasteriseLetter(TTF_Font* font, char32_t code, float size, float outline, float shift) {
  const int factor = std::clamp(static_cast<int>(kMaxOversampledSize / size), 1, 4);
  const int stroke = Pixels(outline * factor);
  int minX = 0;
  int maxY = 0;
  TTF_SetFontOutline(font, 0);
  TTF_SetFontSize(font, std::max(1, Pixels(size * factor)));
  TTF_GlyphMetrics32(font, code, &minX, nullptr, nullptr, &maxY, nullptr);
  const int left = std::min(minX, 0) - stroke + Pixels(shift * factor);
  const int top = -std::max(TTF_FontAscent(font), maxY) - stroke;
  TTF_SetFontOutline(font, stroke);
  const Bitmap large = Bitmap::Adopt(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}));

  const int alignedLeft = FloorToMultiple(left, factor);
  const int alignedTop = FloorToMultiple(top, factor);
  const int width = large.Width() / factor + 2;
  const int height = large.Height() / factor + 2;
  const Bitmap aligned = large.Cropped({alignedLeft - left, alignedTop - top, width * factor, height * factor});
  return {aligned.Resized(width, height), alignedLeft / factor, alignedTop / factor, false};
}

GlyphImage RasteriseAny(char32_t code, float size, float outline, float shift) {
  const size_t index = FontIndexFor(code);
  TTF_Font* font = FontAt(index);
  if (!font || IsInvisible(code) || code == ' ' || size < 1) return {};
  if (index != kEmojiFont) return RasteriseLetter(font, code, size, outline, shift);
  return outline > 0 ? GlyphImage{} : RasteriseEmoji(font, code, size);
}

}  // namespace

float Fonts::Advance(char32_t code) {
  static std::unordered_map<char32_t, float> advances;
  const auto [entry, isNew] = advances.try_emplace(code, 0);
  if (isNew) entry->second = Measure(code);
  return entry->second;
}

std::pair<float, float> Fonts::Ink(char32_t code) {
  static std::unordered_map<char32_t, std::pair<float, float>> spans;
  const auto [entry, isNew] = spans.try_emplace(code);
  if (isNew) entry->second = MeasureInk(code);
  return entry->second;
}

const GlyphImage& Fonts::Rasterise(char32_t code, float size, float outline, float shift) {
  static std::map<std::tuple<char32_t, float, float, float>, GlyphImage> cache;
  static size_t cachedBytes = 0;
  if (cachedBytes > kCacheBytes) {
    cache.clear();
    cachedBytes = 0;
  }
  const auto toQuarters = [](float value) { return std::round(value * 4) / 4; };
  const std::tuple key(code, toQuarters(size), toQuarters(outline), toQuarters(shift));
  const auto [entry, isNew] = cache.try_emplace(key);
  if (isNew) {
    entry->second = std::apply(RasteriseAny, key);
    cachedBytes += entry->second.bitmap.Bytes() + sizeof(*entry);
  }
  return entry->second;
}

Bitmap Fonts::Emoji(const std::string& sequence) {
  TTF_Font* font = FontAt(kEmojiFont);
  if (!font) return {};
  const Bitmap emoji = Bitmap::Adopt(TTF_RenderUTF8_Blended(font, sequence.c_str(), {255, 255, 255, 255}));
  TTF_SetFontSize(font, 0);  // empties the font's own cache, which would keep 70 KB for each
  return Squared(emoji);
}

}  // namespace vorn
