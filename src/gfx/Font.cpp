// Fonts: the description, and the rasterizer's faces made on demand.
#include "gfx/Font.h"

#include "gfx/Toolkit.h"

namespace tarvo::gfx {

Font::Font() : Font("Arial", 10) {}

Font::Font(std::string_view face, std::int32_t height) {
  description_.height = height;
  description_.charSet = kDefaultCharSet;
  description_.SetFace(face);
}

// Only the description is copied. The copy makes its own faces on demand and starts not stale.
Font::Font(const Font& other) : description_(other.description_) {}

Font& Font::operator=(const Font& other) {
  if (this == &other) return *this;
  description_ = other.description_;
  // The faces still held belong to the old description; they are released at the next GetHandle.
  stale_ = true;
  return *this;
}

Font::~Font() {
  ReleaseHandles();
}

void Font::SetDescription(const FontDescription& description) {
  description_ = description;
  stale_ = true;
}

const GlyphFace* Font::GetHandle(bool large) {
  GlyphRasterizer* rasterizer = Toolkit::Instance().Rasterizer();
  // Faces of another rasterizer cannot be used with this one.
  if (stale_ || (maker_ != nullptr && maker_ != rasterizer)) {
    ReleaseHandles();
    stale_ = false;
  }
  std::unique_ptr<GlyphFace>& face = large ? large_ : normal_;
  if (face) return face.get();
  if (rasterizer == nullptr) return nullptr;
  FontDescription wanted = description_;
  if (large) {
    // The large face is four times the size: height 10 becomes 40.
    wanted.height *= 4;
    wanted.width *= 4;
  }
  face = rasterizer->CreateFace(wanted);
  // The maker is recorded only when a face is made; after a failure the slot stays empty and the
  // next call tries again.
  if (face) maker_ = rasterizer;
  return face.get();
}

void Font::ReleaseHandles() {
  normal_.reset();
  large_.reset();
  maker_ = nullptr;
}

}  // namespace tarvo::gfx
