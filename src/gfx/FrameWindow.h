// The root of a drawing tree, shown in a window through a WindowPort: it keeps the dirty tiles of the
// client area and repaints them through a small band surface in Present.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/DirtyTileMap.h"
#include "gfx/Node.h"
#include "gfx/WindowPort.h"

namespace tarvo::gfx {

// Frames presented per 1000 seconds, measured over whole seconds; -1 until the first second passed.
struct FrameCounter {
  std::uint32_t frames = 0;
  std::uint32_t lastTick = 0;
  std::int64_t rate = -1;

  void Count(std::uint32_t nowMs);
};

// What one presentation draws with: the target pixels go to and the band they are rendered in.
struct PresentContext {
  PaintTarget* window = nullptr;
  Surface* band = nullptr;
  bool tookWindow = false;  // BeginPresent asked the port for the target and must give it back
};

inline constexpr std::int32_t kBandWidth = 640;
inline constexpr std::uint32_t kDefaultWindowColour = 0xFFFFFFFF;

class FrameWindow : public Node {
 public:
  FrameWindow();
  ~FrameWindow() override;

  // Resizing rebuilds the tile map (or only dirties every tile when the size stays).
  int SetRect(const Rect* rect) override;
  // A window is always a root: nothing changes and none is returned.
  Node* SetParent(Node* newParent) override;
  int Draw(Surface& surface, const Rect& clip) override;
  void DrawOver(Surface& surface, const Rect& clip) override;

  // Rounded up to powers of two; every tile becomes dirty and the band is made anew (0 if it cannot).
  virtual int SetTileSize(std::int32_t width, std::int32_t height);
  virtual void RenderBand(const Rect& area, PresentContext& context);
  virtual int BeginPresent(PresentContext& context);
  virtual void EndPresent(PresentContext& context);
  // 0 when a window is attached already or the port refuses a second listener.
  virtual int Attach(WindowPort& port);
  // Returns the port that was attached, or none.
  virtual WindowPort* Detach();
  // Moves the mouse cursor to a client point; 0 when not attached or the port cannot.
  virtual int SetCursorPosition(std::int32_t x, std::int32_t y);
  virtual void HandleMessage(WindowMessage message, std::uintptr_t wParam, std::intptr_t lParam);

  int GetCursorPosition(std::int32_t& x, std::int32_t& y) const;
  // Returns the previous colour; a colour whose alpha byte is 0 leaves the background undrawn.
  std::uint32_t SetBackgroundColour(std::uint32_t colour);
  std::uint32_t BackgroundColour() const { return backgroundColour_; }
  // 255 draws nothing over the tree; 0-254 darken towards fadeDarkColour, 256-511 lighten towards
  // fadeLightColour.
  void SetFadeLevel(int level);
  // Repaints what changed (everything when full) into target, or into the attached window when target
  // is none; 0 when there is neither or the band or the window cannot be drawn to. A full repaint does
  // not call OnBeforeUpdate, so a cursor image keeps its place.
  int Present(PaintTarget* target, int full);

  WindowPort* Port() const { return port_; }
  const Surface* Band() const { return band_.get(); }
  const DirtyTileMap* Tiles() const { return tiles_.get(); }
  std::int32_t TileWidth() const { return tileWidth_; }
  std::int32_t TileHeight() const { return tileHeight_; }
  const FrameCounter& Frames() const { return frameCounter_; }

 private:
  int MakeBand();
  void RebuildTiles(bool sizeChanged);
  void RenderBlocks(PresentContext& context);

  bool tileMode_ = true;
  std::int32_t tileWidth_ = 32;
  std::int32_t tileHeight_ = 8;
  std::unique_ptr<DirtyTileMap> tiles_;
  FrameCounter frameCounter_;
  std::uint32_t backgroundColour_ = kDefaultWindowColour;
  std::uint32_t fadeLightColour_ = 0xFFFFFFFF;
  std::uint32_t fadeDarkColour_ = 0xFF000000;
  int fadeLevel_ = 255;
  std::unique_ptr<Surface> band_;
  WindowPort* port_ = nullptr;
};

}  // namespace tarvo::gfx
