// The drawing tree's node: a rectangle of content placed in its parent, with the bookkeeping that
// turns changes into repainted window areas. Ownership: a node owns its children (they are made with
// new and a parent deletes the ones still attached when it goes); deleting a child first takes it out
// of its parent. Rectangles are left, top, right, bottom with the right and bottom edges exclusive.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/Rect.h"

namespace tarvo::gfx {

class DirtyTileMap;
class Surface;

class Node {
 public:
  enum ChangeBits : uint32_t { kChanged = 1, kPositionChanged = 2, kVisibilityChanged = 4 };

  // Appended to the parent's children when a parent is given.
  explicit Node(Node* parent = nullptr);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // The virtual operations keep this order in every class of the tree; subclasses append their own.
  virtual ~Node();
  // Returns the previous flag.
  virtual int SetVisible(int visible);
  virtual int SetPosition(int32_t x, int32_t y);
  // Returns the previous z; a node without a parent keeps its z.
  virtual int32_t SetZOrder(int32_t z);
  virtual int SetOffset(int32_t dx, int32_t dy);
  // nullptr or an inverted rectangle empties the rect.
  virtual int SetRect(const Rect* rect);
  // Returns the old parent; nullptr (and nothing changes) when the node would end up inside itself.
  // nullptr as the new parent takes the node out of its parent; the caller then owns it.
  virtual Node* SetParent(Node* newParent);
  virtual void OnBeforeUpdate() {}
  virtual void OnInvalidated() {}
  // Draws the node itself in node coordinates (the surface's draw origin maps them); nonzero to have
  // the children drawn.
  virtual int Draw(Surface& surface, const Rect& clip);
  virtual void DrawOver(Surface& surface, const Rect& clip);

  int SetSize(int32_t width, int32_t height);
  // nullptr invalidates the whole rect.
  void Invalidate(const Rect* area = nullptr);
  void AddChild(Node& child);
  void RemoveChild(Node& child);

  // Turns accumulated changes into window areas marked in sink (may be nullptr). The root is called
  // with origin (0, 0) and its own rect as clip. Nonzero when anything was marked.
  int Collect(DirtyTileMap* sink, int32_t originX, int32_t originY, const Rect& clip, bool hooks);
  // Draws the tree so that window point (area.left, area.top) lands on surface pixel (x, y).
  void RenderInto(Surface& surface, int32_t x, int32_t y, const Rect& area);

  Node* Parent() const { return parent_; }
  const std::vector<Node*>& Children() const { return children_; }
  const Rect& GetRect() const { return rect_; }
  int32_t X() const { return x_; }
  int32_t Y() const { return y_; }
  int32_t OffsetX() const { return dx_; }
  int32_t OffsetY() const { return dy_; }
  int32_t Z() const { return z_; }
  bool Visible() const { return visible_ != 0; }
  bool ClipChildren() const { return clipChildren_ != 0; }
  // Whether children are cut to this node's area; changing it repaints the node and its children.
  void SetClipChildren(bool clip);
  uint32_t ChangeFlags() const { return changeFlags_; }
  const Rect& Invalid() const { return invalid_; }
  const Rect& Damage() const { return damage_; }
  const Rect& LastArea() const { return lastArea_; }

 protected:
  // The sum of the ancestors' positions (offsets left out): where this node's coordinate space sits.
  void AncestorPositions(int32_t& x, int32_t& y) const;
  void StorePosition(int32_t x, int32_t y);
  // This node is ancestor or lies below it.
  bool IsWithin(const Node& ancestor) const;
  void MarkChanged(uint32_t bits) { changeFlags_ |= bits; }

 private:
  int PropagateChanges(bool force, bool moved);
  void ResetBookkeeping();
  void SortChildrenIfNeeded();
  void LeaveParent();
  void RenderNode(Surface& surface, int32_t originX, int32_t originY, const Rect& clip);
  void RenderChildren(Surface& surface, int32_t originX, int32_t originY, const Rect& clip);

  Node* parent_ = nullptr;
  Rect rect_{};
  int32_t x_ = 0;
  int32_t y_ = 0;
  int visible_ = 1;
  Rect invalid_{};
  int32_t dx_ = 0;
  int32_t dy_ = 0;
  int32_t z_ = 0;
  int clipChildren_ = 1;
  int invalidatedFlag_ = 0;
  Rect damage_{};
  Rect lastArea_{};
  int needSort_ = 0;
  uint32_t changeFlags_ = 0;
  std::vector<Node*> children_;
};

}  // namespace tarvo::gfx
