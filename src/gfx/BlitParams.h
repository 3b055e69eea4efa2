// The parameter block of every blit and of DrawText: nine 32-bit words. Word 0 holds the flags that
// choose the pixel operation; the other words are read only by the operations that need them.
#pragma once

#include <array>
#include <cstdint>

namespace tarvo::gfx {

// Flags of word 0.
inline constexpr std::uint32_t kBlendModeMask = 0x7;  // 0 normal .. 6 darken; 7 is refused
inline constexpr std::uint32_t kBlitConstAlpha = 0x10;
inline constexpr std::uint32_t kBlitOver = 0x20;  // destination has alpha of its own
inline constexpr std::uint32_t kBlitSolidColour = 0xC0;
inline constexpr std::uint32_t kBlitChannelMask = 0x200;
inline constexpr std::uint32_t kBlitSourceAlpha = 0x800;
inline constexpr std::uint32_t kBlitTransition = 0x1000;
inline constexpr std::uint32_t kBlitSmooth = 0x2000;
inline constexpr std::uint32_t kBlitMirrorX = 0x4000;
inline constexpr std::uint32_t kBlitMirrorY = 0x8000;
inline constexpr std::uint32_t kBlitNoCopyShortcut = 0x10000;
inline constexpr std::uint32_t kBlitBlur = 0x20000;
inline constexpr std::uint32_t kBlitSecondScaledVariant = 0x40000;  // same results as the ordinary loops
inline constexpr std::uint32_t kBlitCustom = 0x80000000;

enum class BlendMode : std::uint32_t {
  kNormal = 0,
  kAdd = 1,
  kSubtract = 2,
  kMultiply = 3,
  kScreen = 4,
  kLighten = 5,
  kDarken = 6,
};

// Word indices.
inline constexpr int kWordFlags = 0;
inline constexpr int kWordChannelMask = 1;  // also the weight of the inverted copy
inline constexpr int kWordColour = 2;       // also the transition level
inline constexpr int kWordBlurRadius = 7;
inline constexpr int kWordConstAlpha = 8;

struct BlitParams {
  std::array<std::uint32_t, 9> word{};

  std::uint32_t Flags() const { return word[kWordFlags]; }
  std::uint32_t Mode() const { return word[kWordFlags] & kBlendModeMask; }
  std::uint32_t Colour() const { return word[kWordColour]; }

  friend bool operator==(const BlitParams&, const BlitParams&) = default;
};

// The blocks the application uses.
inline BlitParams CopyParams() {
  return BlitParams{};
}

inline BlitParams SourceAlphaParams() {
  BlitParams p;
  p.word[kWordFlags] = kBlitSourceAlpha;
  return p;
}

inline BlitParams SourceAlphaParams(std::uint32_t constAlpha) {
  BlitParams p;
  p.word[kWordFlags] = kBlitSourceAlpha | kBlitConstAlpha;
  p.word[kWordConstAlpha] = constAlpha;
  return p;
}

// Paints colour (0xAARRGGBB) where an 8-bit mask source is set: the text path.
inline BlitParams MaskedColourParams(std::uint32_t colour) {
  BlitParams p;
  p.word[kWordFlags] = kBlitSolidColour | kBlitSourceAlpha;
  p.word[kWordColour] = colour;
  return p;
}

// Paints colour over the destination rectangle (no source).
inline BlitParams SolidColourParams(std::uint32_t colour) {
  BlitParams p;
  p.word[kWordFlags] = kBlitSolidColour;
  p.word[kWordColour] = colour;
  return p;
}

}  // namespace tarvo::gfx
