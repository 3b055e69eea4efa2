// A node that shows a rectangle of a surface.
#include "gfx/ImageNode.h"

#include "gfx/Surface.h"

namespace tarvo::gfx {

ImageNode::ImageNode(Node* parent, Surface* surface, const Rect* rect) : Node(parent) {
  ImageNode::SetSurface(surface, rect);
}

int ImageNode::SetRect(const Rect* rect) {
  // A null rect with a surface set takes the surface's bounds; with no surface, Node::SetRect
  // empties the rect.
  if (rect == nullptr && surface_ != nullptr) {
    const Rect whole = surface_->Bounds();
    return Node::SetRect(&whole);
  }
  return Node::SetRect(rect);
}

int ImageNode::Draw(Surface& target, const Rect&) {
  // The node's rect is both the destination and the source area; returning 1 lets children draw
  // even with no surface.
  if (surface_ != nullptr) target.BlitRect(&GetRect(), surface_, &GetRect(), &params_);
  return 1;
}

Surface* ImageNode::SetSurface(Surface* surface, const Rect* rect) {
  Surface* const previous = surface_;
  surface_ = surface;
  // This runs after the swap, so a null rect picks up the new surface's bounds.
  SetRect(rect);
  return previous;
}

void ImageNode::SetBlitParams(const BlitParams* params, bool invalidateNow) {
  params_ = params != nullptr ? *params : BlitParams{};
  if (invalidateNow) Invalidate();
}

}  // namespace tarvo::gfx
