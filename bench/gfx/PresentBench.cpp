// Present of a 1280 x 800 window showing twenty image nodes, the way the result window is built: an
// opaque frame, grids blended by their alpha, cells, a half-strength highlight. Measured as a full
// repaint, as an ordinary update after one node moved, and against pixman composing the same scene
// into a 1280 x 800 picture and copying it to a screen buffer.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/FrameWindow.h"
#include "gfx/ImageNode.h"
#include "gfx/MemoryWindowPort.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {
namespace {

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 800;
constexpr uint32_t kBackground = 0xFFD3D3D3;

enum class Kind { kOpaque, kSourceAlpha, kHalfStrength };

struct Picture {
  int32_t x, y, width, height;
  Kind kind;
};

// Twenty pictures: the frame, two grids, fourteen cells, a drag picture, a highlight and a banner.
std::vector<Picture> Scene() {
  std::vector<Picture> scene = {
      {12, 54, 1240, 720, Kind::kOpaque},
      {16, 58, 1200, 420, Kind::kSourceAlpha},
      {16, 500, 1200, 260, Kind::kSourceAlpha},
  };
  for (int i = 0; i < 14; ++i) {
    scene.push_back({40 + (i % 7) * 170, 90 + (i / 7) * 200, 160, 16 * (1 + i % 4),
                     i % 3 == 0 ? Kind::kOpaque : Kind::kSourceAlpha});
  }
  scene.push_back({300, 300, 160, 16, Kind::kSourceAlpha});
  scene.push_back({520, 140, 160, 16, Kind::kHalfStrength});
  scene.push_back({0, 0, 1280, 48, Kind::kOpaque});
  return scene;
}

// Cells of opaque colour with anti-aliased (partly transparent) borders on a transparent ground, or
// wholly opaque for the opaque kind.
std::unique_ptr<Surface> MakeSurface(const Picture& picture, int seed) {
  auto surface = std::make_unique<Surface>(32);
  surface->Create(picture.width, picture.height);
  const uint32_t ground = picture.kind == Kind::kOpaque ? 0xFFFFFFFF : 0x00000000;
  surface->FillRect(nullptr, ground);
  for (int32_t y = 0; y + 16 <= picture.height; y += 18) {
    for (int32_t x = 0; x + 40 <= picture.width; x += 44) {
      const auto colour =
          static_cast<uint32_t>(0xFF000000u | (0x203040u * static_cast<uint32_t>(seed + x + y)));
      surface->FillRectXYWH(x, y, 40, 16, 0x80000000u | (colour & 0x00FFFFFF));
      surface->FillRectXYWH(x + 1, y + 1, 38, 14, colour);
    }
  }
  return surface;
}

BlitParams ParamsOf(Kind kind) {
  switch (kind) {
    case Kind::kOpaque:
      return CopyParams();
    case Kind::kSourceAlpha:
      return SourceAlphaParams();
    case Kind::kHalfStrength:
      return SourceAlphaParams(128);
  }
  return CopyParams();
}

class SceneWindow {
 public:
  SceneWindow() : port_(kWidth, kHeight) {
    window_.Attach(port_);
    window_.SetBackgroundColour(kBackground);
    const std::vector<Picture> scene = Scene();
    for (size_t i = 0; i < scene.size(); ++i) {
      surfaces_.push_back(MakeSurface(scene[i], static_cast<int>(i)));
      auto* node = new ImageNode(&window_, surfaces_.back().get());
      node->SetPosition(scene[i].x, scene[i].y);
      node->SetZOrder(static_cast<int32_t>(i));
      const BlitParams params = ParamsOf(scene[i].kind);
      node->SetBlitParams(&params, false);
      nodes_.push_back(node);
    }
    window_.Present(nullptr, 0);
  }
  ~SceneWindow() {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) delete *it;
  }

  FrameWindow& Window() { return window_; }
  MemoryWindowPort& Port() { return port_; }
  ImageNode& Node(size_t index) { return *nodes_[index]; }

 private:
  MemoryWindowPort port_;
  FrameWindow window_;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  std::vector<ImageNode*> nodes_;
};

void SetRate(benchmark::State& state, double pixelsPerIteration) {
  state.counters["px/s"] = benchmark::Counter(pixelsPerIteration * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

void BM_PresentFull(benchmark::State& state) {
  SceneWindow scene;
  for (auto _ : state) {
    scene.Port().ClearCopies();
    benchmark::DoNotOptimize(scene.Window().Present(nullptr, 1));
  }
  SetRate(state, double{kWidth} * kHeight);
}
BENCHMARK(BM_PresentFull)->Unit(benchmark::kMillisecond);

// The same window without pictures: the background fill, the band walk and the copy to the screen.
void BM_PresentFullBackgroundOnly(benchmark::State& state) {
  MemoryWindowPort port(kWidth, kHeight);
  FrameWindow window;
  window.Attach(port);
  window.SetBackgroundColour(kBackground);
  for (auto _ : state) {
    port.ClearCopies();
    benchmark::DoNotOptimize(window.Present(nullptr, 1));
  }
  SetRate(state, double{kWidth} * kHeight);
}
BENCHMARK(BM_PresentFullBackgroundOnly)->Unit(benchmark::kMillisecond);

// The drag of a member: one 160 x 16 picture moves by a few pixels each frame.
void BM_PresentDragOne(benchmark::State& state) {
  SceneWindow scene;
  ImageNode& dragged = scene.Node(17);
  int32_t step = 0;
  double pixels = 0;
  for (auto _ : state) {
    ++step;
    dragged.SetPosition(300 + (step % 64) * 3, 300 + (step % 32) * 2);
    scene.Port().ClearCopies();
    benchmark::DoNotOptimize(scene.Window().Present(nullptr, 0));
    for (const Rect& copy : scene.Port().Copies()) pixels += double(copy.Width()) * copy.Height();
  }
  state.counters["px/s"] = benchmark::Counter(pixels, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PresentDragOne)->Unit(benchmark::kMicrosecond);

// pixman composes with premultiplied colours; the pictures are premultiplied copies of the same ones.
pixman_image_t* PremultipliedImage(const Picture& picture, int seed, std::vector<uint32_t>& bits) {
  const auto surface = MakeSurface(picture, seed);
  bits.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint32_t p = surface->GetPixel(x, y);
      const uint32_t a = p >> 24;
      const auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
      bits[static_cast<size_t>(y * picture.width + x)] =
          (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
    }
  }
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, picture.width, picture.height, bits.data(),
                                  picture.width * 4);
}

void BM_PixmanScene(benchmark::State& state) {
  const std::vector<Picture> scene = Scene();
  std::vector<std::vector<uint32_t>> bits(scene.size());
  std::vector<pixman_image_t*> images;
  for (size_t i = 0; i < scene.size(); ++i)
    images.push_back(PremultipliedImage(scene[i], static_cast<int>(i), bits[i]));
  std::vector<uint32_t> canvasBits(static_cast<size_t>(kWidth) * kHeight);
  std::vector<uint32_t> screen(canvasBits.size());
  pixman_image_t* canvas =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, canvasBits.data(), kWidth * 4);
  pixman_color_t half{0x8080, 0x8080, 0x8080, 0x8080};
  pixman_image_t* halfMask = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_fill(canvasBits.data(), kWidth, 32, 0, 0, kWidth, kHeight, kBackground);
    for (size_t i = 0; i < scene.size(); ++i) {
      const Picture& p = scene[i];
      const pixman_op_t op = p.kind == Kind::kOpaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
      pixman_image_t* mask = p.kind == Kind::kHalfStrength ? halfMask : nullptr;
      pixman_image_composite32(op, images[i], mask, canvas, 0, 0, 0, 0, p.x, p.y, p.width, p.height);
    }
    std::memcpy(screen.data(), canvasBits.data(), screen.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(screen.data());
  }
  SetRate(state, double{kWidth} * kHeight);
  for (pixman_image_t* image : images) pixman_image_unref(image);
  pixman_image_unref(halfMask);
  pixman_image_unref(canvas);
}
BENCHMARK(BM_PixmanScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo::gfx
