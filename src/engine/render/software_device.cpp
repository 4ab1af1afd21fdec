#include "engine/render/software_device.h"

#include <pixman.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/render/turned_copy.h"

namespace vorn {
namespace {

/// Opaque steps of at least this share of the frame are worth a search for what they cover.
constexpr int kCoveringShare = 8;

struct MemoryTexture : Texture {
  Bitmap premultiplied;
};

struct Release {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, Release>;

SDL_Rect WholeOf(const Bitmap& bitmap) { return {0, 0, bitmap.Width(), bitmap.Height()}; }

SDL_Rect Overlap(SDL_Rect a, SDL_Rect b) {
  SDL_Rect both{};
  return SDL_IntersectRect(&a, &b, &both) ? both : SDL_Rect{};
}

bool Contains(SDL_Rect outer, SDL_Rect inner) {
  const SDL_Rect both = Overlap(outer, inner);
  return SDL_RectEquals(&both, &inner);
}

Image ViewOf(const Bitmap& bitmap, SDL_Rect part) {
  auto* first = reinterpret_cast<uint32_t*>(const_cast<Texel*>(&bitmap.At(part.x, part.y)));
  return Image(pixman_image_create_bits(PIXMAN_a8r8g8b8, part.w, part.h, first, bitmap.Pitch()));
}

Image SolidOfPremultiplied(Texel color) {
  const auto widen = [](uint8_t value) { return static_cast<uint16_t>(value * 257); };
  const pixman_color_t wide{widen(color.r), widen(color.g), widen(color.b), widen(color.a)};
  return Image(pixman_image_create_solid_fill(&wide));
}

Image Solid(Texel color) {
  const auto scaled = [&](int value) { return static_cast<uint8_t>((value * color.a + 127) / 255); };
  return SolidOfPremultiplied({scaled(color.b), scaled(color.g), scaled(color.r), color.a});
}

pixman_op_t OperatorOf(SDL_BlendMode blend) {
  if (blend == SDL_BLENDMODE_ADD) return PIXMAN_OP_ADD;
  return blend == SDL_BLENDMODE_NONE ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
}

double Radians(const Stamp& stamp) { return stamp.degrees * std::numbers::pi / 180; }

SDL_Rect BoundsOf(const Stamp& stamp) {
  const SDL_Rect area = stamp.area;
  if (stamp.degrees == 0) return area;
  const double cos = std::abs(std::cos(Radians(stamp)));
  const double sin = std::abs(std::sin(Radians(stamp)));
  const int width = static_cast<int>(area.w * cos + area.h * sin) + 4;
  const int height = static_cast<int>(area.w * sin + area.h * cos) + 4;
  return {area.x + (area.w - width) / 2, area.y + (area.h - height) / 2, width, height};
}

/// The map from the pixels of `reach` to those of the stamp's source, which pixman samples at their centres. None when
/// that is beyond pixman's numbers.
std::optional<pixman_transform> TransformOf(const Stamp& stamp, SDL_Rect reach) {
  const SDL_Rect area = stamp.area;
  const double scaleX = (stamp.flip & SDL_FLIP_HORIZONTAL ? -1.0 : 1.0) * stamp.source.w / area.w;
  const double scaleY = (stamp.flip & SDL_FLIP_VERTICAL ? -1.0 : 1.0) * stamp.source.h / area.h;
  pixman_f_transform exact;
  pixman_f_transform_init_translate(&exact, reach.x - area.x - area.w / 2.0, reach.y - area.y - area.h / 2.0);
  pixman_f_transform_rotate(&exact, nullptr, std::cos(Radians(stamp)), -std::sin(Radians(stamp)));
  pixman_f_transform_scale(&exact, nullptr, scaleX, scaleY);
  pixman_f_transform_translate(&exact, nullptr, stamp.source.w / 2.0, stamp.source.h / 2.0);

  pixman_transform fixed;
  if (!pixman_transform_from_pixman_f_transform(&fixed, &exact)) return std::nullopt;
  return fixed;
}

bool KeepsRows(const Stamp& stamp) {
  return stamp.degrees == 0 && stamp.flip == SDL_FLIP_NONE && stamp.source.h == stamp.area.h;
}

}  // namespace

std::unique_ptr<Texture> SoftwareDevice::Upload(Bitmap bitmap) {
  auto texture = std::make_unique<MemoryTexture>();
  bitmap.Premultiply();
  texture->premultiplied = std::move(bitmap);
  return texture;
}

void SoftwareDevice::Resize(int width, int height) {
  if (width != frame.Width() || height != frame.Height()) frame = Bitmap(width, height);
}

void SoftwareDevice::Clear(Texel color) {
  steps.clear();
  clip = WholeOf(frame);
  color.a = 255;
  Fill(clip, color, SDL_BLENDMODE_NONE);
}

void SoftwareDevice::SetClip(SDL_Rect area) { clip = Overlap(area, WholeOf(frame)); }

void SoftwareDevice::Fill(SDL_Rect area, Texel color, SDL_BlendMode blend) {
  add(nullptr, {.area = area, .tint = color, .blend = blend});
}

void SoftwareDevice::Copy(const Texture& texture, const Stamp& stamp) {
  const Bitmap& bitmap = static_cast<const MemoryTexture&>(texture).premultiplied;
  Stamp within = stamp;
  within.source = Overlap(stamp.source, WholeOf(bitmap));
  if (!SDL_RectEmpty(&within.source)) add(&bitmap, within);
}

void SoftwareDevice::add(const Bitmap* texture, const Stamp& stamp) {
  const SDL_Rect reach = Overlap(BoundsOf(stamp), clip);
  if (SDL_RectEmpty(&reach)) return;
  if (stamp.blend == SDL_BLENDMODE_NONE && reach.w * reach.h >= frame.Width() * frame.Height() / kCoveringShare) {
    std::erase_if(steps, [&](const Step& earlier) { return Contains(reach, earlier.reach); });
  }
  steps.push_back({texture, stamp, reach});
}

const Bitmap& SoftwareDevice::Finish() {
  for (const Step& step : steps) draw(step);
  steps.clear();
  return frame;
}

void SoftwareDevice::draw(const Step& step) {
  const Bitmap* texture = step.texture;
  const Stamp& stamp = step.stamp;
  const SDL_Rect reach = step.reach;
  const auto composite = [&](const Image& source, const Image& mask, int x, int y) {
    pixman_image_composite32(OperatorOf(stamp.blend), source.get(), mask.get(), ViewOf(frame, reach).get(), x, y, 0, 0,
                             0, 0, reach.w, reach.h);
  };
  if (!texture) return composite(Solid(stamp.tint), nullptr, 0, 0);
  if (KeepsRows(stamp) && stamp.source.w == 1) return drawStretchedColumn(step);

  // Only the part that is shown is tinted: the ends of a box or the filled share of a bar are drawn by parts.
  const bool isTinted = (stamp.tint.r & stamp.tint.g & stamp.tint.b) != 255;
  if (isTinted) {
    const SDL_Rect whole = WholeOf(*texture);
    if (SDL_RectEquals(&stamp.source, &whole)) {
      tinted = *texture;
    } else {
      tinted = texture->Cropped({stamp.source.x, stamp.source.y, stamp.source.w, stamp.source.h});
    }
    tinted.Tint({stamp.tint.r / 255.0f, stamp.tint.g / 255.0f, stamp.tint.b / 255.0f, 1});
  }
  const Bitmap& shown = isTinted ? tinted : *texture;
  const SDL_Rect part = isTinted ? WholeOf(tinted) : stamp.source;
  const Image source = ViewOf(shown, part);
  const Image fade = stamp.tint.a < 255 ? Solid(stamp.tint) : nullptr;
  if (KeepsRows(stamp) && stamp.source.w == stamp.area.w) {
    return composite(source, fade, reach.x - stamp.area.x, reach.y - stamp.area.y);
  }
  const std::optional<pixman_transform> transform = TransformOf(stamp, reach);
  if (!transform) return;
  if (stamp.degrees != 0 && stamp.blend != SDL_BLENDMODE_NONE) {
    const auto& matrix = transform->matrix;
    const FixedMap map{matrix[0][0], matrix[0][1], matrix[0][2], matrix[1][0], matrix[1][1], matrix[1][2]};
    return DrawTurned(shown, {part.x, part.y, part.w, part.h}, map, stamp.tint.a, stamp.blend == SDL_BLENDMODE_ADD,
                      frame, {reach.x, reach.y, reach.w, reach.h});
  }
  pixman_image_set_transform(source.get(), &*transform);
  pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  if (stamp.degrees == 0) pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
  composite(source, fade, 0, 0);
}

/// Each row has one colour, and filling is far quicker than stretching.
void SoftwareDevice::drawStretchedColumn(const Step& step) {
  const auto& [texture, stamp, reach] = step;
  Bitmap column = texture->Cropped({stamp.source.x, stamp.source.y + reach.y - stamp.area.y, 1, reach.h});
  const float alpha = stamp.tint.a / 255.0f;
  column.Tint({alpha * stamp.tint.r / 255, alpha * stamp.tint.g / 255, alpha * stamp.tint.b / 255, alpha});
  const Image target = ViewOf(frame, reach);
  for (int y = 0; y < reach.h; ++y) {
    pixman_image_composite32(OperatorOf(stamp.blend), SolidOfPremultiplied(column.At(0, y)).get(), nullptr,
                             target.get(), 0, 0, 0, 0, 0, y, reach.w, 1);
  }
}

Bitmap SoftwareDevice::Read(SDL_Rect area) { return Finish().Cropped({area.x, area.y, area.w, area.h}); }

}  // namespace vorn
