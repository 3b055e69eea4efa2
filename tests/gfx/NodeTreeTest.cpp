// The drawing tree's bookkeeping: setters and their change bits, ownership, re-parenting, and how
// collecting turns changes into window areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/DirtyTileMap.h"
#include "gfx/FrameWindow.h"
#include "gfx/Node.h"

namespace tarvo::gfx {
namespace {

// Counts its destructions and hook calls.
class ProbeNode : public Node {
 public:
  // The destruction counter is optional; with nullptr nothing is counted.
  ProbeNode(Node* parent, int* destroyed = nullptr) : Node(parent), destroyed_(destroyed) {}
  ~ProbeNode() override {
    if (destroyed_ != nullptr) ++*destroyed_;
  }
  // Collect calls OnBeforeUpdate only when asked for hooks. OnInvalidated runs once for each
  // invalidation that gets collected.
  void OnBeforeUpdate() override { ++beforeUpdate; }
  void OnInvalidated() override { ++invalidated; }

  int beforeUpdate = 0;
  int invalidated = 0;

 private:
  int* destroyed_;
};

Rect Sized(int32_t width, int32_t height) {
  return Rect{0, 0, width, height};
}

TEST(NodeSetters, ReportChangesInTheChangeBits) {
  Node root;
  // The child belongs to root, which is on the stack and deletes it at the end of the test.
  auto* node = new Node(&root);
  EXPECT_EQ(node->ChangeFlags(), 0u);

  // SetVisible returns the previous visibility: 1, then 1, then 0. Only a real change sets bits.
  EXPECT_EQ(node->SetVisible(1), 1);  // unchanged: no bits
  EXPECT_EQ(node->ChangeFlags(), 0u);
  EXPECT_EQ(node->SetVisible(0), 1);
  EXPECT_EQ(node->ChangeFlags(), Node::kChanged | Node::kVisibilityChanged);
  EXPECT_EQ(node->SetVisible(0), 0);

  Node other;
  // Moving to the position the node already has sets no bits.
  EXPECT_EQ(other.SetPosition(0, 0), 1);
  EXPECT_EQ(other.ChangeFlags(), 0u);
  EXPECT_EQ(other.SetPosition(3, 4), 1);
  EXPECT_EQ(other.ChangeFlags(), Node::kChanged | Node::kPositionChanged);
  EXPECT_EQ(other.X(), 3);
  EXPECT_EQ(other.Y(), 4);

  Node offset;
  // An offset sets only kChanged, not kPositionChanged.
  EXPECT_EQ(offset.SetOffset(0, -16), 1);
  EXPECT_EQ(offset.ChangeFlags(), Node::kChanged);
  EXPECT_EQ(offset.OffsetY(), -16);
}

TEST(NodeSetters, ZOrderNeedsAParent) {
  Node orphan;
  // SetZOrder returns the previous Z, 0 and then 5, when the node has a parent. Without one it
  // returns 0 and changes nothing.
  EXPECT_EQ(orphan.SetZOrder(5), 0);
  EXPECT_EQ(orphan.Z(), 0);
  EXPECT_EQ(orphan.ChangeFlags(), 0u);

  Node root;
  auto* child = new Node(&root);
  EXPECT_EQ(child->SetZOrder(5), 0);
  EXPECT_EQ(child->SetZOrder(7), 5);
  EXPECT_EQ(child->Z(), 7);
  EXPECT_EQ(child->ChangeFlags(), Node::kChanged);
}

TEST(NodeSetters, InvertedOrMissingRectanglesEmptyTheRect) {
  struct Case {
    Rect given;
    Rect expected;
  };
  // A rect with left > right or top > bottom becomes empty, while a zero-sized one is kept.
  // SetSize keeps left and top: (1, 1) + (20, 5) gives (1, 1, 21, 6), and a negative width empties
  // the rect.
  const Case cases[] = {
      {Rect{1, 2, 30, 40}, Rect{1, 2, 30, 40}},
      {Rect{5, 5, 5, 5}, Rect{5, 5, 5, 5}},  // zero-sized but not inverted: kept
      {Rect{10, 0, 5, 8}, Rect{}},
      {Rect{0, 10, 8, 5}, Rect{}},
  };
  for (const Case& c : cases) {
    Node node;
    node.SetRect(&c.given);
    EXPECT_EQ(node.GetRect(), c.expected);
  }
  Node node;
  const Rect some{1, 1, 9, 9};
  node.SetRect(&some);
  node.SetRect(nullptr);
  EXPECT_EQ(node.GetRect(), Rect{});
  node.SetRect(&some);
  node.SetSize(20, 5);
  EXPECT_EQ(node.GetRect(), (Rect{1, 1, 21, 6}));
  node.SetSize(-1, 5);
  EXPECT_EQ(node.GetRect(), Rect{});
}

TEST(NodeSetters, InvalidateIsCutToTheRect) {
  Node root;
  auto* node = new Node(&root);
  node->SetSize(100, 50);
  const Rect a{10, 10, 20, 20};
  const Rect b{90, 40, 200, 200};
  // Invalid areas add up and are cut to the 100 x 50 rect. b is cut to (90, 40, 100, 50), and its
  // union with a is (10, 10, 100, 50).
  node->Invalidate(&a);
  EXPECT_EQ(node->Invalid(), a);
  node->Invalidate(&b);
  EXPECT_EQ(node->Invalid(), (Rect{10, 10, 100, 50}));
  node->Invalidate();
  EXPECT_EQ(node->Invalid(), Sized(100, 50));
}

TEST(NodeOwnership, AParentDestroysItsChildrenAndAChildLeavesItsParent) {
  int destroyed = 0;
  auto* root = new Node;
  // The tree is root → a → probe and root → probe. Deleting a takes a and its child, 2
  // destructions, and removes a from root's children.
  auto* a = new ProbeNode(root, &destroyed);
  new ProbeNode(a, &destroyed);
  new ProbeNode(root, &destroyed);
  ASSERT_EQ(root->Children().size(), 2u);

  delete a;  // takes its own child with it
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(root->Children().size(), 1u);
  delete root;
  EXPECT_EQ(destroyed, 3);
}

TEST(NodeParenting, MovesBetweenParentsAndRefusesLoops) {
  Node first;
  Node second;
  auto* child = new Node(&first);
  auto* grandchild = new Node(child);

  // SetParent returns the old parent. Making a node its own parent, or the child of its own
  // descendant, returns nullptr and keeps the old parent. A move takes the whole subtree along.
  EXPECT_EQ(child->SetParent(&first), &first);  // same parent: nothing
  EXPECT_EQ(first.Children().size(), 1u);
  EXPECT_EQ(child->SetParent(child), nullptr);
  EXPECT_EQ(child->SetParent(grandchild), nullptr);
  EXPECT_EQ(child->Parent(), &first);

  EXPECT_EQ(child->SetParent(&second), &first);
  EXPECT_TRUE(first.Children().empty());
  ASSERT_EQ(second.Children().size(), 1u);
  EXPECT_EQ(second.Children().front(), child);
  EXPECT_EQ(grandchild->Parent(), child);
}

TEST(NodeParenting, AWindowIsAlwaysARoot) {
  FrameWindow window;
  Node other;
  // A window refuses a parent, and the would-be parent gains no child.
  EXPECT_EQ(window.SetParent(&other), nullptr);
  EXPECT_EQ(window.Parent(), nullptr);
  EXPECT_TRUE(other.Children().empty());
}

// A root of 256 x 64 with 32 x 8 tiles, already collected once so that every area is remembered.
class CollectTest : public ::testing::Test {
 protected:
  // A fresh map is all dirty, so this first Collect only records each node's area. Later tests see
  // only what they change.
  CollectTest() : map_(256, 64, 32, 8) {
    root_.SetSize(256, 64);
    CollectAll();
  }

  // Collects into a clean map and returns the dirty tiles as text.
  std::string CollectAll(bool hooks = false) {
    // The runs are drained first so the text shows only this Collect's marks. Collect starts at
    // offset (0, 0) and is clipped to the root's rect.
    map_.ForEachDirtyRun(1 << 20, 1 << 20, [](const Rect&) {});
    root_.Collect(&map_, 0, 0, root_.GetRect(), hooks);
    std::string text;
    for (int32_t row = 0; row < map_.Rows(); ++row) {
      for (int32_t column = 0; column < map_.Columns(); ++column)
        text += map_.IsDirty(column, row) ? '#' : '.';
      text += '\n';
    }
    return text;
  }

  // A 32 x 8 child at (x, y).
  ProbeNode* Child(int32_t x, int32_t y, Node* parent = nullptr) {
    // Children go under the root unless a parent is given.
    auto* node = new ProbeNode(parent != nullptr ? parent : &root_);
    node->SetSize(32, 8);
    node->SetPosition(x, y);
    return node;
  }

  Node root_;
  DirtyTileMap map_;
};

constexpr const char* kNothing =
    "........\n........\n........\n........\n........\n........\n........\n........\n";

TEST_F(CollectTest, NothingChangedMarksNothing) {
  // The first Collect after adding the child records it, so the second has nothing to mark.
  Child(0, 0);
  CollectAll();
  EXPECT_EQ(CollectAll(), kNothing);
}

TEST_F(CollectTest, MovingRepaintsTheOldAndTheNewArea) {
  // (32, 8) is tile column 1, row 1. (128, 40) is column 4, row 5.
  ProbeNode* node = Child(32, 8);
  CollectAll();
  node->SetPosition(128, 40);
  EXPECT_EQ(CollectAll(),
            "........\n"
            ".#......\n"
            "........\n"
            "........\n"
            "........\n"
            "....#...\n"
            "........\n"
            "........\n");
}

TEST_F(CollectTest, HidingRepaintsTheOldAreaAndShowingTheNewOne) {
  ProbeNode* node = Child(0, 0);
  CollectAll();
  // Hiding marks the old tile. Moving while hidden marks nothing. Showing marks the new tile at 64
  // / 32 = column 2, and also column 0, which still holds the area recorded before hiding.
  node->SetVisible(0);
  EXPECT_EQ(CollectAll().substr(0, 9), "#.......\n");
  node->SetPosition(64, 0);  // while hidden: nothing to repaint
  EXPECT_EQ(CollectAll().substr(0, 9), "........\n");
  node->SetVisible(1);
  EXPECT_EQ(CollectAll().substr(0, 9), "#.#.....\n");  // the stale old area is repainted as well
}

TEST_F(CollectTest, InvalidatingAPartMarksOnlyThatPartAndCallsTheHookOnce) {
  ProbeNode* node = Child(64, 16);
  // The child is 64 x 16 at (64, 16). The local corner (40, 10) is (104, 26) in the window: column
  // 104 / 32 = 3, row 26 / 8 = 3.
  node->SetSize(64, 16);
  CollectAll();
  const Rect corner{40, 10, 41, 11};
  node->Invalidate(&corner);
  EXPECT_EQ(CollectAll(),
            "........\n"
            "........\n"
            "........\n"
            "...#....\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n");
  EXPECT_EQ(node->invalidated, 1);
  CollectAll();
  EXPECT_EQ(node->invalidated, 1);
}

TEST_F(CollectTest, AMovedParentRepaintsItsChildrenAtBothPlaces) {
  // The parent does not clip, so the child at x = 128 is drawn outside the parent's 64 x 8. After
  // the move, the new areas, (0..64, 32) and (128..160, 32), are marked as separate tiles.
  auto* parent = new Node(&root_);
  parent->SetSize(64, 8);
  parent->SetClipChildren(false);
  Child(128, 0, parent);  // outside the parent's own rect
  CollectAll();
  parent->SetPosition(0, 32);
  // The damage is one rectangle: the box around both old areas.
  EXPECT_EQ(CollectAll(),
            "#####...\n"
            "........\n"
            "........\n"
            "........\n"
            "##..#...\n"
            "........\n"
            "........\n"
            "........\n");
}

TEST_F(CollectTest, OffsetsMoveTheChildrenOfAClippingParentToo) {
  auto* parent = new Node(&root_);
  parent->SetSize(64, 64);
  ProbeNode* child = Child(0, 0, parent);
  CollectAll();
  // The offset shifts the clipping parent's child to x = 128, and that Collect records the child's
  // area there. Moving the child to y = 32 then marks column 4 in both row 0 and row 4.
  parent->SetOffset(128, 0);
  CollectAll();
  child->SetPosition(0, 32);  // the child's remembered area must be the one after the offset
  EXPECT_EQ(CollectAll(),
            "....#...\n"
            "........\n"
            "........\n"
            "........\n"
            "....#...\n"
            "........\n"
            "........\n"
            "........\n");
}

TEST_F(CollectTest, ChildrenOutsideAClippingParentAreNotMarked) {
  // Parents clip their children unless SetClipChildren(false) is called, so the child at x = 64,
  // outside the parent's 32 x 8, marks nothing.
  auto* parent = new Node(&root_);
  parent->SetSize(32, 8);
  ProbeNode* child = Child(64, 0, parent);
  CollectAll();
  child->Invalidate();
  EXPECT_EQ(CollectAll(), kNothing);
}

TEST_F(CollectTest, RemovingAChildRepaintsWhereItWas) {
  // (96, 56) is column 3, row 7. Each row is 9 characters, so row 7 starts at 63.
  ProbeNode* node = Child(96, 56);
  CollectAll();
  delete node;
  EXPECT_EQ(CollectAll().substr(63, 9), "...#....\n");
}

TEST_F(CollectTest, HooksRunOnlyWhenAsked) {
  ProbeNode* node = Child(0, 0);
  CollectAll(false);
  EXPECT_EQ(node->beforeUpdate, 0);
  CollectAll(true);
  EXPECT_EQ(node->beforeUpdate, 1);
}

TEST_F(CollectTest, ChildrenAreKeptInAscendingZ) {
  Node* a = Child(0, 0);
  Node* b = Child(0, 0);
  Node* c = Child(0, 0);
  // After Collect the children are ordered by Z: -5, 10, 30.
  a->SetZOrder(30);
  b->SetZOrder(-5);
  c->SetZOrder(10);
  CollectAll();
  EXPECT_EQ(root_.Children(), (std::vector<Node*>{b, c, a}));
}

TEST_F(CollectTest, ARootSetRectStartsTheBookkeepingAfresh) {
  // Resizing the root throws away the move's change bits and recorded areas. Every node is invalid
  // in full, so the next Collect marks every tile.
  ProbeNode* node = Child(0, 0);
  node->SetPosition(64, 0);
  root_.SetSize(256, 64);
  EXPECT_EQ(node->ChangeFlags(), 0u);
  EXPECT_EQ(node->Invalid(), Sized(32, 8));
  EXPECT_EQ(node->LastArea(), Rect{});
  EXPECT_EQ(CollectAll().find('.'), std::string::npos);
}

}  // namespace
}  // namespace tarvo::gfx
