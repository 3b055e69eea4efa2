// An image node that follows the mouse cursor.
#include "gfx/CursorImageNode.h"

#include "gfx/FrameWindow.h"

namespace tarvo::gfx {

// Calls this class's own version directly, so a new node starts at the cursor's current place
// whenever the cursor can be read.
CursorImageNode::CursorImageNode(FrameWindow* window, Surface* surface, const Rect* rect)
    : ImageNode(window, surface, rect) {
  CursorImageNode::OnBeforeUpdate();
}

FrameWindow* CursorImageNode::Window() const {
  return dynamic_cast<FrameWindow*>(Parent());
}

int CursorImageNode::SetPosition(std::int32_t x, std::int32_t y) {
  FrameWindow* const window = Window();
  std::int32_t ancestorX = 0;
  std::int32_t ancestorY = 0;
  // Node positions are relative to the ancestors while the cursor is in window client points, so
  // the ancestors' offsets are added: a node at (10,5) under ancestors at (100,20) moves the
  // cursor to (110,25).
  AncestorPositions(ancestorX, ancestorY);
  if (window == nullptr || window->SetCursorPosition(x + ancestorX, y + ancestorY) == 0) return 0;
  StorePosition(x, y);
  return 1;
}

void CursorImageNode::OnBeforeUpdate() {
  const FrameWindow* const window = Window();
  std::int32_t cursorX = 0;
  std::int32_t cursorY = 0;
  if (window == nullptr || window->GetCursorPosition(cursorX, cursorY) == 0) return;
  std::int32_t ancestorX = 0;
  std::int32_t ancestorY = 0;
  AncestorPositions(ancestorX, ancestorY);
  // The inverse of SetPosition: a cursor at (110,25) under ancestors at (100,20) stores (10,5).
  StorePosition(cursorX - ancestorX, cursorY - ancestorY);
}

}  // namespace tarvo::gfx
