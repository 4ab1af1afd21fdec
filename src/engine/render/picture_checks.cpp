#include "engine/render/picture_checks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/byte_order.h"
#include "engine/base/geometry.h"

namespace vorn {
namespace {

/// Whether the chunks lead to the end marker. The decoder does not notice the end of its input, and can loop there.
bool IsWholePng(std::string_view bytes) {
  constexpr size_t kSignature = 8;
  constexpr size_t kLengthTypeAndChecksum = 12;
  for (size_t at = kSignature; at + kLengthTypeAndChecksum <= bytes.size();) {
    if (bytes.substr(at + 4, 4) == "IEND") return true;
    at += kLengthTypeAndChecksum + BigEndian(bytes, at, 4);
  }
  return false;
}

/// The width and height in the header of a PNG file.
std::optional<Vec2> PngSize(std::string_view bytes) {
  constexpr size_t kWidthAt = 16;
  if (bytes.size() < kWidthAt + 8 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return Vec2{static_cast<float>(BigEndian(bytes, kWidthAt, 4)), static_cast<float>(BigEndian(bytes, kWidthAt + 4, 4))};
}

/// The width and height in the frame header of a JPEG file.
std::optional<Vec2> JpegSize(std::string_view bytes) {
  for (size_t at = 2; at + 4 <= bytes.size() && bytes[at] == '\xFF';) {
    const auto marker = static_cast<unsigned char>(bytes[at + 1]);
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame && at + 9 <= bytes.size()) {
      return Vec2{static_cast<float>(BigEndian(bytes, at + 7, 2)), static_cast<float>(BigEndian(bytes, at + 5, 2))};
    }
    // A marker may be padded with further 0xFF bytes, and some markers stand alone.
    const bool standsAlone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9);
    at += marker == 0xFF ? 1 : standsAlone ? 2 : 2 + BigEndian(bytes, at + 2, 2);
  }
  return std::nullopt;
}

/// A length of an SVG document in pixels; none for units that depend on what lies around it, or for spaces, which
/// the decoder reads in another way.
std::optional<float> SvgLength(std::string_view text) {
  constexpr std::pair<std::string_view, float> kUnits[] = {
      {"", 1}, {"px", 1}, {"pt", 96 / 72.0f}, {"pc", 16}, {"in", 96}, {"cm", 96 / 2.54f}, {"mm", 9.6f / 2.54f}};
  float number = 0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
  const std::string_view unit = text.substr(rest - text.data());
  for (const auto& [name, pixels] : kUnits) {
    if (unit == name) return number * pixels;
  }
  return std::nullopt;
}

/// The size that an SVG document gives its root: its width and height, or else those of its view box.
std::optional<Vec2> SvgSize(const pugi::xml_node root) {
  float box[4] = {};
  const std::string view = root.attribute("viewBox").value();
  const bool hasBox = std::sscanf(view.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &box[0], &box[1], &box[2], &box[3]) == 4;
  const auto side = [&](const char* name, float fromBox) -> std::optional<float> {
    if (const pugi::xml_attribute length = root.attribute(name)) return SvgLength(length.value());
    return hasBox ? std::optional(fromBox) : std::nullopt;
  };
  const std::optional<float> width = side("width", box[2]);
  const std::optional<float> height = side("height", box[3]);
  if (!width || !height) return std::nullopt;
  return Vec2{*width, *height};
}

bool IsDrawable(const pugi::xml_document& parsed) {
  for (const pugi::xpath_node gradient : parsed.select_nodes("//linearGradient | //radialGradient")) {
    int stops = 0;
    for (const pugi::xml_node child : gradient.node().children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) != "stop") return false;
      ++stops;
    }
    if (stops == 1) return false;
  }
  return true;
}

/// The markup as this reader made it out.
std::string WrittenOut(const pugi::xml_document& parsed) {
  std::ostringstream markup;
  parsed.save(markup, "", pugi::format_raw | pugi::format_no_declaration);
  return std::move(markup).str();
}

/// Whether a picture of that size is one that is decoded. A few bytes of header can claim gigabytes of pixels.
bool IsDecodable(std::optional<Vec2> size) {
  constexpr float kMaxPixels = 4096.0f * 4096.0f;
  return size && size->x > 0 && size->y > 0 && size->x * size->y <= kMaxPixels;
}

}  // namespace

bool IsDecodablePng(std::string_view bytes) { return IsWholePng(bytes) && IsDecodable(PngSize(bytes)); }

bool IsDecodableJpeg(std::string_view bytes) { return IsDecodable(JpegSize(bytes)); }

std::optional<CheckedSvg> CheckSvg(std::string_view bytes) {
  pugi::xml_document parsed;
  if (!parsed.load_buffer(bytes.data(), bytes.size())) return std::nullopt;
  const pugi::xml_node root = parsed.document_element();
  const std::optional<Vec2> size = SvgSize(root);
  if (std::string_view(root.name()) != "svg" || !IsDecodable(size) || !IsDrawable(parsed)) return std::nullopt;
  return CheckedSvg{WrittenOut(parsed), PixelsUp(size->x), PixelsUp(size->y)};
}

std::optional<std::string> DrawableSvg(std::string_view elements) {
  pugi::xml_document parsed;
  if (!parsed.load_buffer(elements.data(), elements.size(), pugi::parse_default | pugi::parse_fragment) ||
      !IsDrawable(parsed)) {
    return std::nullopt;
  }
  return WrittenOut(parsed);
}

}  // namespace vorn
