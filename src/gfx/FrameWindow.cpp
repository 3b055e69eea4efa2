// The root of a drawing tree: tiles, the band, attaching to a window port and Present.
#include "gfx/FrameWindow.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "gfx/Surface.h"

namespace tarvo::gfx {

namespace {

// Milliseconds are cut to 32 bits and wrap. FrameCounter subtracts them as unsigned numbers, so
// the wrap does no harm.
std::uint32_t TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::int32_t PowerOfTwoAtLeast(std::int32_t value) {
  // The clamp keeps bit_ceil within range: 20 gives 32, and 0 or a negative value gives 1.
  return static_cast<std::int32_t>(std::bit_ceil(static_cast<std::uint32_t>(std::clamp(value, 1, 1 << 30))));
}

std::uint32_t WithAlpha(std::uint32_t colour, std::uint32_t alpha) {
  return (colour & 0x00FFFFFFu) | ((alpha & 0xFFu) << 24);
}

}  // namespace

void FrameCounter::Count(std::uint32_t nowMs) {
  ++frames;
  // Unsigned subtraction gives the right interval across a wrap of the tick count.
  if (nowMs - lastTick < 1000) return;
  // The rate is frames per 1000 seconds: 60 frames in 1000 ms give 60000. lastTick then advances
  // by exactly one second.
  rate = static_cast<std::int64_t>(std::uint64_t{frames} * 1000000u / (nowMs - lastTick));
  lastTick += 1000;
  frames = 0;
}

FrameWindow::FrameWindow() {
  frameCounter_.lastTick = TickCount();
}

FrameWindow::~FrameWindow() {
  FrameWindow::Detach();
}

int FrameWindow::SetRect(const Rect* rect) {
  const Rect before = GetRect();
  const int result = Node::SetRect(rect);
  const Rect& after = GetRect();
  // The tile map is made anew only when the width or height changed.
  if (tileMode_) RebuildTiles(before.Width() != after.Width() || before.Height() != after.Height());
  return result;
}

void FrameWindow::RebuildTiles(bool sizeChanged) {
  const Rect& area = GetRect();
  if (area.IsEmpty()) {
    // An empty window keeps no tile map, and Present then repaints in blocks.
    tiles_.reset();
  } else if (sizeChanged || tiles_ == nullptr) {
    tiles_ = std::make_unique<DirtyTileMap>(area.Width(), area.Height(), tileWidth_, tileHeight_);
  } else {
    tiles_->SetAllDirty();
  }
}

Node* FrameWindow::SetParent(Node*) {
  return nullptr;
}

int FrameWindow::Draw(Surface& surface, const Rect& clip) {
  if (!Visible()) {
    // A hidden window shows only the dark fade colour.
    surface.FillRect(clip, fadeDarkColour_);
  } else if (backgroundColour_ >= 0x01000000u) {
    surface.FillRect(clip, backgroundColour_);
  }
  return 1;
}

void FrameWindow::DrawOver(Surface& surface, const Rect& clip) {
  if (fadeLevel_ == 255) return;
  // Level 0 gives the dark colour at alpha 255. Level 300 gives the light colour at alpha 300 &
  // 255 = 44, and 511 gives alpha 255.
  const std::uint32_t colour = fadeLevel_ < 255 ? WithAlpha(fadeDarkColour_, 255u - fadeLevel_)
                                                : WithAlpha(fadeLightColour_, fadeLevel_ & 255);
  const BlitParams params = SolidColourParams(colour);
  surface.BlitRect(&clip, nullptr, nullptr, &params);
}

void FrameWindow::SetFadeLevel(int level) {
  fadeLevel_ = std::clamp(level, 0, 511);
  Invalidate();
}

int FrameWindow::SetTileSize(std::int32_t width, std::int32_t height) {
  tileWidth_ = PowerOfTwoAtLeast(width);
  tileHeight_ = PowerOfTwoAtLeast(height);
  if (tileMode_) RebuildTiles(true);
  // If the new band cannot be made, none remains, and BeginPresent returns 0 until one is.
  band_.reset();
  return MakeBand();
}

// The band holds whole tiles: the widest row of them within the usual band width, and at least one.
int FrameWindow::MakeBand() {
  // The width is a whole number of tiles: 32-pixel tiles give 640. A 1024-pixel tile exceeds the
  // usual width, so max() keeps one tile.
  const std::int32_t width = std::max(tileWidth_, kBandWidth - kBandWidth % tileWidth_);
  auto band = std::make_unique<Surface>(32);
  if (band->Create(width, tileHeight_) == 0) return 0;
  band_ = std::move(band);
  return 1;
}

void FrameWindow::RenderBand(const Rect& area, PresentContext& context) {
  // Each run is rendered at the band's origin, then copied to its place in the target.
  RenderInto(*context.band, 0, 0, area);
  context.window->CopyFromBand(area, *context.band, 0, 0);
}

int FrameWindow::BeginPresent(PresentContext& context) {
  if (band_ == nullptr) return 0;
  context.band = band_.get();
  // A target given by the caller is used as it is and is not handed back in EndPresent.
  if (context.window != nullptr) return 1;
  if (port_ != nullptr) context.window = port_->BeginPaint();
  if (context.window == nullptr) return 0;
  context.tookWindow = true;
  return 1;
}

void FrameWindow::EndPresent(PresentContext& context) {
  if (context.tookWindow && port_ != nullptr) port_->EndPaint(*context.window);
  context.tookWindow = false;
  context.band = nullptr;
}

int FrameWindow::Attach(WindowPort& port) {
  if (port_ != nullptr) return 0;
  if (!port.Subscribe(*this)) return 0;
  // The band is kept only when it matches the current tile size.
  const bool bandFits =
      band_ != nullptr && band_->Height() == tileHeight_ && band_->Width() % tileWidth_ == 0;
  if (!bandFits) {
    band_.reset();
    MakeBand();
  }
  port_ = &port;
  return SetSize(port.ClientWidth(), port.ClientHeight());
}

WindowPort* FrameWindow::Detach() {
  WindowPort* const port = port_;
  if (port == nullptr) return nullptr;
  // The port stops sending messages before the band and the pointer go.
  port->Unsubscribe(*this);
  band_.reset();
  port_ = nullptr;
  return port;
}

int FrameWindow::SetCursorPosition(std::int32_t x, std::int32_t y) {
  return port_ != nullptr && port_->SetCursorPosition(x, y) ? 1 : 0;
}

int FrameWindow::GetCursorPosition(std::int32_t& x, std::int32_t& y) const {
  return port_ != nullptr && port_->CursorPosition(x, y) ? 1 : 0;
}

void FrameWindow::HandleMessage(WindowMessage message, std::uintptr_t, std::intptr_t lParam) {
  switch (message) {
    case WindowMessage::kSize:
      // The size message packs the width in the low word and the height in the high word.
      SetSize(LowWord(lParam), HighWord(lParam));
      break;
    case WindowMessage::kNcDestroy:
      Detach();
      break;
    default:
      break;
  }
}

std::uint32_t FrameWindow::SetBackgroundColour(std::uint32_t colour) {
  const std::uint32_t previous = backgroundColour_;
  backgroundColour_ = colour;
  Invalidate();
  return previous;
}

int FrameWindow::Present(PaintTarget* target, int full) {
  if (target == nullptr && port_ == nullptr) return 0;
  if (full != 0 && tiles_ != nullptr) tiles_->SetAllDirty();
  const int collected = Collect(tiles_.get(), 0, 0, GetRect(), full == 0);
  // When nothing changed and no full repaint was asked for, nothing is painted, but the frame
  // still counts.
  if (collected != 0 || full != 0) {
    PresentContext context;
    context.window = target;
    if (BeginPresent(context) == 0) return 0;
    if (tiles_ != nullptr) {
      // Each run is at most one band in size, so it fits the band surface.
      tiles_->ForEachDirtyRun(band_->Width(), band_->Height(),
                              [&](const Rect& run) { RenderBand(run, context); });
    } else {
      RenderBlocks(context);
    }
    EndPresent(context);
  }
  frameCounter_.Count(TickCount());
  return 1;
}

// Without a tile map the whole window is repainted, one band-sized block after another.
void FrameWindow::RenderBlocks(PresentContext& context) {
  const Rect& window = GetRect();
  // Block sizes round the band up to whole tiles: a 640x8 band with 32x8 tiles gives 640x8 blocks.
  const std::int32_t blockWidth = tileWidth_ * ((band_->Width() + tileWidth_ - 1) / tileWidth_);
  const std::int32_t blockHeight = tileHeight_ * ((band_->Height() + tileHeight_ - 1) / tileHeight_);
  for (std::int32_t top = 0; top < window.Height(); top += blockHeight) {
    for (std::int32_t left = 0; left < window.Width(); left += blockWidth) {
      RenderBand(Rect{left, top, std::min(left + blockWidth, window.Width()),
                      std::min(top + blockHeight, window.Height())},
                 context);
    }
  }
}

}  // namespace tarvo::gfx
