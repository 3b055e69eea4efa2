// The drawing tree's node: change propagation, collecting into the tile map, and rendering.
#include "gfx/Node.h"

#include <algorithm>

#include "gfx/DirtyTileMap.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {

namespace {

// Empty results are kept as the zero rectangle, so that comparing areas means comparing pixels.
Rect Clipped(const Rect& a, const Rect& b) {
  const Rect common = Intersect(a, b);
  return common.IsEmpty() ? Rect{} : common;
}

bool IsInverted(const Rect& r) {
  return r.right < r.left || r.bottom < r.top;
}

}  // namespace

Node::Node(Node* parent) {
  if (parent != nullptr) parent->AddChild(*this);
}

Node::~Node() {
  while (!children_.empty()) delete children_.back();
  LeaveParent();
}

int Node::SetVisible(int visible) {
  const int previous = visible_;
  if (visible != visible_) {
    visible_ = visible;
    changeFlags_ |= kChanged | kVisibilityChanged;
  }
  return previous;
}

int Node::SetPosition(int32_t x, int32_t y) {
  StorePosition(x, y);
  return 1;
}

void Node::StorePosition(int32_t x, int32_t y) {
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  changeFlags_ |= kChanged | kPositionChanged;
}

int32_t Node::SetZOrder(int32_t z) {
  const int32_t previous = z_;
  if (parent_ == nullptr || z == z_) return previous;
  z_ = z;
  parent_->needSort_ = 1;
  changeFlags_ |= kChanged;
  return previous;
}

int Node::SetOffset(int32_t dx, int32_t dy) {
  if (dx != dx_ || dy != dy_) {
    dx_ = dx;
    dy_ = dy;
    changeFlags_ |= kChanged;
  }
  return 1;
}

void Node::SetClipChildren(bool clip) {
  if ((clipChildren_ != 0) == clip) return;
  clipChildren_ = clip ? 1 : 0;
  changeFlags_ |= kChanged;
}

int Node::SetRect(const Rect* rect) {
  rect_ = (rect != nullptr && !IsInverted(*rect)) ? *rect : Rect{};
  changeFlags_ |= kChanged;
  if (parent_ == nullptr) ResetBookkeeping();
  return 1;
}

// A node cannot move under itself or under one of its descendants: the tree would become a loop.
Node* Node::SetParent(Node* newParent) {
  Node* const old = parent_;
  if (newParent == old) return old;
  if (newParent != nullptr && newParent->IsWithin(*this)) return nullptr;
  if (old != nullptr) old->RemoveChild(*this);
  if (newParent != nullptr) newParent->AddChild(*this);
  return old;
}

int Node::Draw(Surface&, const Rect&) {
  return 1;
}

void Node::DrawOver(Surface&, const Rect&) {}

int Node::SetSize(int32_t width, int32_t height) {
  const Rect sized{rect_.left, rect_.top, rect_.left + width, rect_.top + height};
  return SetRect(&sized);
}

void Node::Invalidate(const Rect* area) {
  invalid_ = area != nullptr ? Clipped(Union(invalid_, *area), rect_) : rect_;
  invalidatedFlag_ = 1;
}

void Node::AddChild(Node& child) {
  if (child.parent_ != nullptr) child.parent_->RemoveChild(child);
  child.parent_ = this;
  children_.push_back(&child);
  needSort_ = 1;
  changeFlags_ |= kChanged;
}

// The child's old window area becomes this node's damage, so it is repainted without the child.
void Node::RemoveChild(Node& child) {
  const auto found = std::find(children_.begin(), children_.end(), &child);
  if (found == children_.end()) return;
  child.PropagateChanges(true, false);
  damage_ = Union(damage_, child.damage_);
  child.damage_ = Rect{};
  children_.erase(found);
  child.parent_ = nullptr;
}

void Node::LeaveParent() {
  if (parent_ != nullptr) parent_->RemoveChild(*this);
}

bool Node::IsWithin(const Node& ancestor) const {
  for (const Node* node = this; node != nullptr; node = node->parent_) {
    if (node == &ancestor) return true;
  }
  return false;
}

void Node::AncestorPositions(int32_t& x, int32_t& y) const {
  x = 0;
  y = 0;
  for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
    x += ancestor->x_;
    y += ancestor->y_;
  }
}

// Children always follow their parent's changes, not only its moves: their remembered areas must
// track a new offset or clip of the parent, or a later move of a child would repaint a stale area.
int Node::PropagateChanges(bool force, bool moved) {
  const uint32_t flags = changeFlags_;
  changeFlags_ = 0;
  const bool visibilityChanged = (flags & kVisibilityChanged) != 0;
  if (!force && !visibilityChanged && visible_ == 0) return 0;
  const bool childForce = force || visibilityChanged;
  const bool childMoved = moved || (flags & kPositionChanged) != 0;
  for (Node* child : children_) {
    if (child->PropagateChanges(childForce, childMoved) == 0) continue;
    damage_ = Union(damage_, child->damage_);
    child->damage_ = Rect{};
  }
  invalid_ = rect_;
  damage_ = Union(damage_, lastArea_);
  return 1;
}

void Node::ResetBookkeeping() {
  changeFlags_ = 0;
  invalid_ = rect_;
  lastArea_ = Rect{};
  damage_ = Rect{};
  for (Node* child : children_) child->ResetBookkeeping();
}

// A stable sort: children of equal z keep their order, so a re-sort never swaps what overlaps without
// the swapped area being repainted.
void Node::SortChildrenIfNeeded() {
  if (needSort_ == 0) return;
  std::stable_sort(children_.begin(), children_.end(),
                   [](const Node* a, const Node* b) { return a->z_ < b->z_; });
  needSort_ = 0;
}

int Node::Collect(DirtyTileMap* sink, int32_t originX, int32_t originY, const Rect& clip, bool hooks) {
  if (hooks) OnBeforeUpdate();
  if (changeFlags_ != 0) PropagateChanges(false, false);
  int result = 0;
  if (!damage_.IsEmpty()) {
    // Damage is where the node was, which may lie outside today's clip; the map cuts it to the window.
    if (sink != nullptr) sink->Mark(damage_);
    damage_ = Rect{};
    result = 1;
  }
  const bool isRoot = parent_ == nullptr;
  if (!isRoot) {
    if (visible_ == 0) return result;
    originX += x_ + dx_;
    originY += y_ + dy_;
  }
  if (!invalid_.IsEmpty()) {
    const bool whole = invalid_ == rect_;
    const Rect area = Clipped(Offset(invalid_, originX - rect_.left, originY - rect_.top), clip);
    if (!area.IsEmpty()) {
      if (whole) lastArea_ = area;
      if (sink != nullptr) sink->Mark(area);
      if (invalidatedFlag_ != 0) {
        invalidatedFlag_ = 0;
        OnInvalidated();
      }
      result = 1;
    } else if (whole) {
      lastArea_ = Rect{};
    }
    invalid_ = Rect{};
  }
  if (clipChildren_ != 0 && lastArea_.IsEmpty()) return result;
  Rect childClip = clip;
  if (isRoot) {
    originX += x_ + dx_;
    originY += y_ + dy_;
  } else if (clipChildren_ != 0) {
    childClip = lastArea_;
  }
  SortChildrenIfNeeded();
  for (Node* child : children_) result |= child->Collect(sink, originX, originY, childClip, hooks);
  return result;
}

void Node::RenderInto(Surface& surface, int32_t x, int32_t y, const Rect& area) {
  const Point savedOrigin = surface.DrawOrigin();
  const Rect savedClip = surface.Clip();
  const Rect target = Clipped(savedClip, RectXYWH(x, y, area.Width(), area.Height()));
  RenderNode(surface, x - area.left, y - area.top, target);
  surface.SetDrawOrigin(savedOrigin);
  surface.SetClip(&savedClip);
}

// originX/Y is where this node's rect.left/top lands on the surface for a root; for other nodes the
// caller has already added the node's position and offset.
void Node::RenderNode(Surface& surface, int32_t originX, int32_t originY, const Rect& clip) {
  const Rect placed = RectXYWH(originX, originY, rect_.Width(), rect_.Height());
  const Rect visiblePart = Clipped(placed, clip);
  const bool isRoot = parent_ == nullptr;
  if (visiblePart.IsEmpty()) {
    if (clipChildren_ == 0 && visible_ != 0) RenderChildren(surface, originX, originY, clip);
    return;
  }
  const Point drawOrigin{originX - rect_.left, originY - rect_.top};
  const Rect nodeClip = Offset(visiblePart, -drawOrigin.x, -drawOrigin.y);
  surface.SetDrawOrigin(drawOrigin);
  surface.SetClip(&visiblePart);
  const int drawChildren = Draw(surface, nodeClip);
  if (isRoot && visible_ == 0) return;
  if (drawChildren != 0) RenderChildren(surface, originX, originY, clipChildren_ != 0 ? visiblePart : clip);
  surface.SetDrawOrigin(drawOrigin);
  surface.SetClip(&visiblePart);
  DrawOver(surface, nodeClip);
}

void Node::RenderChildren(Surface& surface, int32_t originX, int32_t originY, const Rect& clip) {
  if (parent_ == nullptr) {
    originX += x_ + dx_;
    originY += y_ + dy_;
  }
  SortChildrenIfNeeded();
  for (Node* child : children_) {
    if (child->visible_ == 0) continue;
    child->RenderNode(surface, originX + child->x_ + child->dx_, originY + child->y_ + child->dy_, clip);
  }
}

}  // namespace tarvo::gfx
