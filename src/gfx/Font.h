// A font: its description, and the rasterizer's face for it made on demand and kept until the
// description changes. The description is what a Font is; assignment copies only the description.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "gfx/GlyphRasterizer.h"

namespace tarvo::gfx {

class Font {
 public:
  // "Arial", height 10, the default character set.
  Font();
  Font(std::string_view face, std::int32_t height);
  Font(const Font& other);
  Font& operator=(const Font& other);
  ~Font();

  const FontDescription& Description() const { return description_; }
  // Replaces the description; the faces made for the old one are stale from now on.
  void SetDescription(const FontDescription& description);

  // The face of the current description (large: at four times the height and width), made with the
  // toolkit's rasterizer when needed; none without a rasterizer or when the rasterizer fails.
  const GlyphFace* GetHandle(bool large);
  // The rasterizer that made the current faces (none if none is made).
  GlyphRasterizer* HandleMaker() const { return maker_; }
  void ReleaseHandles();
  bool IsStale() const { return stale_; }

 private:
  FontDescription description_;
  std::unique_ptr<GlyphFace> normal_;
  std::unique_ptr<GlyphFace> large_;
  GlyphRasterizer* maker_ = nullptr;
  bool stale_ = false;
};

}  // namespace tarvo::gfx
