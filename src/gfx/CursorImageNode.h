// An image node that follows the mouse: placing it moves the real cursor, and each ordinary update
// pass moves it to where the cursor is. It belongs directly under its window.
#pragma once

#include "gfx/ImageNode.h"

namespace tarvo::gfx {

class FrameWindow;

class CursorImageNode : public ImageNode {
 public:
  CursorImageNode(FrameWindow* window, Surface* surface, const Rect* rect = nullptr);

  // Moves the cursor to the node's new place; the node moves only when the cursor could be moved.
  int SetPosition(std::int32_t x, std::int32_t y) override;
  // Takes the cursor's place; keeps the position when the cursor cannot be read.
  void OnBeforeUpdate() override;

 private:
  FrameWindow* Window() const;
};

}  // namespace tarvo::gfx
