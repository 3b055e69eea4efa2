// The pixel operations on 1024 x 1024 surfaces (and on 256 x 256 ones, which stay in the level-2
// cache and so show the loops rather than the memory), each variant of the row loops against pixman's
// nearest operation and against memcpy / memset:
//   copy (flags 0)            pixman SRC a8r8g8b8, memcpy
//   source alpha (0x800)      pixman OVER a8r8g8b8
//   half strength (0x810)     pixman OVER a8r8g8b8, and OVER through a solid 50% mask
//   text (0x8C0, 8-bit mask)  pixman OVER of a solid colour through an a8 mask
//   fill                      pixman_fill, memset
// Sources mix opaque, transparent and partly transparent runs as pictures do; the mask is mostly
// empty with strokes and soft edges, as text is. Rates are pixels per second of the destination.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "gfx/PixelOps.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {
namespace {

// Every scene is square with one of these two sides, so the large one holds 1,048,576 pixels (4
// MiB at 32 bits) and the cached one 65,536 (256 KiB).
constexpr std::int32_t kLargeSide = 1024;
constexpr std::int32_t kCachedSide = 256;

// Every random draw of the scenes goes through here; with the fixed seeds below, each scene comes
// out the same on every run.
std::uint32_t Next(std::mt19937& rng) {
  return static_cast<std::uint32_t>(rng());
}

// Runs of 4 to 200 pixels: about 45 % opaque, 40 % transparent, 15 % partly transparent.
std::vector<std::uint32_t> PictureRows(std::int64_t count) {
  // The seed is fixed, so OurScene and PixmanScene, both calling this with the same count, blend
  // the same pictures.
  std::mt19937 rng(2024);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(count));
  std::size_t i = 0;
  while (i < pixels.size()) {
    // 4 + (0..196) gives run lengths of 4 to 200 pixels.
    const std::size_t run = 4 + Next(rng) % 197;
    // Kind 0..44 is opaque, 45..84 transparent and 85..99 partly transparent, which gives the
    // 45/40/15 split.
    const std::uint32_t kind = Next(rng) % 100;
    // The buffer is flat, so a run can cross into the next row; the size check cuts the last run
    // short.
    for (std::size_t k = 0; k < run && i < pixels.size(); ++k, ++i) {
      const std::uint32_t colour = Next(rng) & 0x00FFFFFFu;
      if (kind < 45) {
        pixels[i] = colour | 0xFF000000u;
      } else if (kind < 85) {
        pixels[i] = 0;
      } else {
        // 1 + (0..253) keeps the alpha between 1 and 254, so a partly transparent pixel is never
        // fully opaque or empty.
        pixels[i] = colour | ((1 + Next(rng) % 254) << 24);
      }
    }
  }
  return pixels;
}

// About 85 % zero; strokes of 255 with partial edges.
std::vector<std::uint8_t> TextMask(std::int64_t count) {
  std::mt19937 rng(99);
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(count), 0);
  std::size_t i = 0;
  while (i < mask.size()) {
    // The mask starts all zero; skipping 6 to 35 pixels before each stroke leaves the gaps that
    // make it mostly empty.
    i += 6 + Next(rng) % 30;
    if (i >= mask.size()) break;
    // Leading soft edge: the low byte of a draw gives any coverage from 0 to 255.
    mask[i++] = static_cast<std::uint8_t>(Next(rng));
    // One to three full-coverage pixels follow, then a trailing soft edge, so a stroke spans at
    // most five pixels.
    const std::size_t stroke = 1 + Next(rng) % 3;
    for (std::size_t k = 0; k < stroke && i < mask.size(); ++k, ++i) mask[i] = 255;
    if (i < mask.size()) mask[i++] = static_cast<std::uint8_t>(Next(rng));
  }
  return mask;
}

// Pixman's pixels are premultiplied.
std::uint32_t Premultiply(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  std::uint32_t out = p & 0xFF000000u;
  // Each colour channel is scaled by alpha with truncation; 0x80FF0000 has a = 128, so red becomes
  // 255 * 128 / 255 = 128, giving 0x80800000.
  for (int shift = 0; shift < 24; shift += 8) out |= (((p >> shift) & 0xFF) * a / 255) << shift;
  return out;
}

struct OurScene {
  // Only dest takes the variant's row loops; RunBlit and Fill skip before building a scene when
  // ForVariant returns null.
  OurScene(PixelVariant variant, std::int32_t side) : dest(32), source(32), mask(8) {
    const std::int64_t count = std::int64_t{side} * side;
    dest.Create(side, side);
    source.Create(side, side);
    mask.Create(side, side);
    const PixelOps* ops = PixelOps::ForVariant(32, variant);
    if (ops != nullptr) dest.UsePixelOps(*ops);
    const std::vector<std::uint32_t> picture = PictureRows(count);
    const std::vector<std::uint8_t> text = TextMask(count);
    for (std::int32_t y = 0; y < side; ++y) {
      // Copies go row by row through Row32 and Row8, writing side pixels per row whatever row
      // layout Surface uses.
      std::memcpy(source.Row32(y), picture.data() + static_cast<std::size_t>(side) * y,
                  static_cast<std::size_t>(side) * 4);
      std::memcpy(mask.Row8(y), text.data() + static_cast<std::size_t>(side) * y,
                  static_cast<std::size_t>(side));
    }
    // This is the same opaque colour PixmanScene fills its destination with, so both sides start
    // from equal destinations.
    dest.FillRect(nullptr, 0xFF336699u);
  }
  Surface dest;
  Surface source;
  Surface mask;
};

struct PixmanScene {
  explicit PixmanScene(std::int32_t side)
      : destBits(static_cast<std::size_t>(side) * side), sourceBits(destBits.size()) {
    const std::int64_t count = std::int64_t{side} * side;
    const std::vector<std::uint32_t> picture = PictureRows(count);
    // pixman blends a8r8g8b8 as premultiplied, so the shared picture is converted here; our
    // surfaces get it as is.
    for (std::size_t i = 0; i < picture.size(); ++i) sourceBits[i] = Premultiply(picture[i]);
    maskBits = TextMask(count);
    std::fill(destBits.begin(), destBits.end(), 0xFF336699u);
    dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, side, side, destBits.data(), side * 4);
    source = pixman_image_create_bits(PIXMAN_a8r8g8b8, side, side, sourceBits.data(), side * 4);
    // The a8 stride is side bytes, one byte per mask pixel; for both sides used here it is a
    // multiple of four.
    mask = pixman_image_create_bits(PIXMAN_a8, side, side, reinterpret_cast<std::uint32_t*>(maskBits.data()),
                                    side);
    // Opaque black is the text colour, matching MaskedColourParams(0xFF000000u) on our side.
    const pixman_color_t black{0, 0, 0, 0xFFFF};
    solid = pixman_image_create_solid_fill(&black);
    // 0x8080 on every channel, alpha included, is a 50% mask, the counterpart of
    // SourceAlphaParams(128).
    const pixman_color_t half{0x8080, 0x8080, 0x8080, 0x8080};
    halfMask = pixman_image_create_solid_fill(&half);
  }
  ~PixmanScene() {
    for (pixman_image_t* image : {dest, source, mask, solid, halfMask}) pixman_image_unref(image);
  }
  std::vector<std::uint32_t> destBits;
  std::vector<std::uint32_t> sourceBits;
  std::vector<std::uint8_t> maskBits;
  pixman_image_t* dest;
  pixman_image_t* source;
  pixman_image_t* mask;
  pixman_image_t* solid;
  pixman_image_t* halfMask;
};

std::int32_t SideArg(const benchmark::State& state) {
  return static_cast<std::int32_t>(state.range(0));
}

void CountPixels(benchmark::State& state) {
  // Pixels per iteration, e.g. 1,048,576 at side 1024; the iteration-invariant rate multiplies it
  // by the iteration count and divides by time, giving destination pixels per second.
  const double pixels = static_cast<double>(SideArg(state)) * SideArg(state);
  state.counters["pixels"] = benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate);
}

PixelVariant VariantArg(const benchmark::State& state) {
  // range(1) is set only by Variants; the pixman and memcpy/memset benchmarks register a side
  // alone and never call this.
  return static_cast<PixelVariant>(state.range(1));
}

bool SkipUnavailable(benchmark::State& state) {
  if (PixelOps::ForVariant(32, VariantArg(state)) != nullptr) return false;
  // Returning true lets the caller return before building a scene or entering the timing loop.
  state.SkipWithError("variant not available on this processor");
  return true;
}

void RunBlit(benchmark::State& state, const BlitParams& params, bool fromMask) {
  if (SkipUnavailable(state)) return;
  OurScene scene(VariantArg(state), SideArg(state));
  state.SetLabel(VariantName(VariantArg(state)));
  // The text case blits from the 8-bit mask surface, and the colour comes from the params.
  const Surface* from = fromMask ? &scene.mask : &scene.source;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.dest.BlitRect(nullptr, from, nullptr, &params));
    // ClobberMemory makes the writes into dest count as observed, so the blit loop cannot be
    // dropped.
    benchmark::ClobberMemory();
  }
  CountPixels(state);
}

void Copy(benchmark::State& state) {
  RunBlit(state, CopyParams(), false);
}
void SourceAlpha(benchmark::State& state) {
  RunBlit(state, SourceAlphaParams(), false);
}
void HalfStrength(benchmark::State& state) {
  // 128 is half strength, compared with pixman OVER through the 0x8080 solid mask.
  RunBlit(state, SourceAlphaParams(128), false);
}
void Text(benchmark::State& state) {
  RunBlit(state, MaskedColourParams(0xFF000000u), true);
}

void Fill(benchmark::State& state) {
  if (SkipUnavailable(state)) return;
  OurScene scene(VariantArg(state), SideArg(state));
  state.SetLabel(VariantName(VariantArg(state)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.dest.FillRect(nullptr, 0xFF808080u));
    benchmark::ClobberMemory();
  }
  CountPixels(state);
}

void Variants(benchmark::internal::Benchmark* b) {
  for (std::int32_t side : {kLargeSide, kCachedSide}) {
    // Each side is registered with every variant index, 2 × kPixelVariantCount runs per operation.
    for (int v = 0; v < kPixelVariantCount; ++v) b->Args({side, v});
  }
}

void Sides(benchmark::internal::Benchmark* b) {
  for (std::int32_t side : {kLargeSide, kCachedSide}) b->Arg(side);
}

BENCHMARK(Copy)->Apply(Variants);
BENCHMARK(SourceAlpha)->Apply(Variants);
BENCHMARK(HalfStrength)->Apply(Variants);
BENCHMARK(Text)->Apply(Variants);
BENCHMARK(Fill)->Apply(Variants);

void PixmanComposite(benchmark::State& state, pixman_op_t op, bool withSource, int maskKind) {
  PixmanScene scene(SideArg(state));
  pixman_image_t* source = withSource ? scene.source : scene.solid;
  // maskKind 0 means no mask, 1 the a8 text mask and 2 the 50% solid mask; withSource false takes
  // the solid black as source.
  pixman_image_t* mask = maskKind == 1 ? scene.mask : (maskKind == 2 ? scene.halfMask : nullptr);
  for (auto _ : state) {
    pixman_image_composite32(op, source, mask, scene.dest, 0, 0, 0, 0, 0, 0, SideArg(state), SideArg(state));
    benchmark::ClobberMemory();
  }
  CountPixels(state);
}

void PixmanSrc(benchmark::State& state) {
  PixmanComposite(state, PIXMAN_OP_SRC, true, 0);
}
void PixmanOver(benchmark::State& state) {
  PixmanComposite(state, PIXMAN_OP_OVER, true, 0);
}
void PixmanOverHalfMask(benchmark::State& state) {
  PixmanComposite(state, PIXMAN_OP_OVER, true, 2);
}
void PixmanOverSolidA8(benchmark::State& state) {
  PixmanComposite(state, PIXMAN_OP_OVER, false, 1);
}

void PixmanFill(benchmark::State& state) {
  PixmanScene scene(SideArg(state));
  for (auto _ : state) {
    // pixman_fill takes its stride in 32-bit words, so side is passed with bpp 32.
    benchmark::DoNotOptimize(pixman_fill(scene.destBits.data(), SideArg(state), 32, 0, 0, SideArg(state),
                                         SideArg(state), 0xFF808080u));
    benchmark::ClobberMemory();
  }
  CountPixels(state);
}

BENCHMARK(PixmanSrc)->Apply(Sides);
BENCHMARK(PixmanOver)->Apply(Sides);
BENCHMARK(PixmanOverHalfMask)->Apply(Sides);
BENCHMARK(PixmanOverSolidA8)->Apply(Sides);
BENCHMARK(PixmanFill)->Apply(Sides);

void Memcpy(benchmark::State& state) {
  const auto pixels = static_cast<std::size_t>(SideArg(state)) * SideArg(state);
  std::vector<std::uint32_t> from(pixels, 0x12345678u);
  std::vector<std::uint32_t> to(pixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
  }
  CountPixels(state);
}

void Memset(benchmark::State& state) {
  std::vector<std::uint32_t> to(static_cast<std::size_t>(SideArg(state)) * SideArg(state));
  for (auto _ : state) {
    // memset repeats one byte, so every pixel becomes 0x80808080 rather than the fill colour
    // 0xFF808080.
    std::memset(to.data(), 0x80, to.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
  }
  CountPixels(state);
}

BENCHMARK(Memcpy)->Apply(Sides);
BENCHMARK(Memset)->Apply(Sides);

}  // namespace
}  // namespace tarvo::gfx
