/*
 * Implements the drawing device on an SDL renderer. Opening it yields a device only if the
 * renderer is truly accelerated; bitmaps then become textures through Upload, and Copy stamps
 * those onto the frame between Clear and Present. Colours, blend modes and the clip are lasting
 * SDL state, so each drawing call sets what it depends on, except for the clip.
 */
#include "engine/render/accelerated_device.h"

#include <string_view>

namespace vorn {
namespace {

// Must be destroyed before its device, because SDL_DestroyRenderer also frees the renderer's
// textures.
struct CardTexture : Texture {
  explicit CardTexture(SDL_Texture* owned) : handle(owned, SDL_DestroyTexture) {}

  std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> handle;
};

/// An OpenGL that is itself emulated on the processor is several times slower than our plain copies.
bool IsEmulated(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (!std::string_view(info.name).starts_with("opengl")) return false;
  constexpr unsigned kGlRendererName = 0x1F01;
  // Asking OpenGL itself works only while the renderer's context is current, which is why this
  // runs right after the renderer is created.
  const auto getString = reinterpret_cast<const char* (*)(unsigned)>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? getString(kGlRendererName) : nullptr;
  return name && (SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe"));
}

}  // namespace

std::unique_ptr<AcceleratedDevice> AcceleratedDevice::Open(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return nullptr;
  auto device = std::make_unique<AcceleratedDevice>(renderer);
  // The device already owns the renderer, so refusing an emulated one also destroys it.
  return IsEmulated(renderer) ? nullptr : std::move(device);
}

std::unique_ptr<Texture> AcceleratedDevice::Upload(Bitmap bitmap) {
  SDL_Texture* texture = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC,
                                           bitmap.Width(), bitmap.Height());
  // SDL refuses a texture without width or height, so an empty bitmap leaves here, before its
  // first pixel is addressed.
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, &bitmap.At(0, 0), bitmap.Pitch());
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return std::make_unique<CardTexture>(texture);
}

void AcceleratedDevice::Clear(Texel color) {
  // Otherwise the last clip of the previous frame would still cut what this frame draws.
  SDL_RenderSetClipRect(renderer.get(), nullptr);
  SDL_SetRenderDrawColor(renderer.get(), color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer.get());
}

void AcceleratedDevice::SetClip(SDL_Rect clip) { SDL_RenderSetClipRect(renderer.get(), &clip); }

void AcceleratedDevice::Fill(SDL_Rect area, Texel color, SDL_BlendMode blend) {
  SDL_SetRenderDrawColor(renderer.get(), color.r, color.g, color.b, color.a);
  SDL_SetRenderDrawBlendMode(renderer.get(), blend);
  SDL_RenderFillRect(renderer.get(), &area);
}

void AcceleratedDevice::Copy(const Texture& texture, const Stamp& stamp) {
  // The cast is unchecked: the texture must come from this class's Upload.
  SDL_Texture* handle = static_cast<const CardTexture&>(texture).handle.get();
  SDL_SetTextureColorMod(handle, stamp.tint.r, stamp.tint.g, stamp.tint.b);
  SDL_SetTextureAlphaMod(handle, stamp.tint.a);
  SDL_SetTextureBlendMode(handle, stamp.blend);
  SDL_RenderCopyEx(renderer.get(), handle, &stamp.source, &stamp.area, stamp.degrees, nullptr,
                   static_cast<SDL_RendererFlip>(stamp.flip));
}

Bitmap AcceleratedDevice::Read(SDL_Rect area) {
  Bitmap bitmap(area.w, area.h);
  // An empty bitmap has no first pixel to point at.
  if (bitmap.Empty()) return bitmap;
  // Read before Present, since the back buffer's contents are undefined afterwards.
  SDL_RenderReadPixels(renderer.get(), &area, SDL_PIXELFORMAT_BGRA32, &bitmap.At(0, 0), bitmap.Pitch());
  return bitmap;
}

SDL_Point AcceleratedDevice::OutputSize() const {
  SDL_Point size{};
  SDL_GetRendererOutputSize(renderer.get(), &size.x, &size.y);
  return size;
}

void AcceleratedDevice::Present() { SDL_RenderPresent(renderer.get()); }

}  // namespace vorn
