// Incremental Present against full repaints: after any sequence of tree edits, repainting only the
// dirty tiles must leave the screen exactly as repainting everything would. Seeded random edits on a
// small nested tree with opaque and alpha-blended pictures.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "TreeFixtures.h"
#include "gfx/FrameWindow.h"
#include "gfx/ImageNode.h"
#include "gfx/MemoryWindowPort.h"
#include "gfx/Surface.h"

namespace tarvo::gfx {
namespace {

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 72;

// A picture with a frame and a half-transparent middle, so overlaps and blending show in the pixels.
std::unique_ptr<Surface> MakePicture(int32_t width, int32_t height, uint32_t colour) {
  auto surface = test::SolidSurface(width, height, colour);
  surface->FillRectXYWH(2, 2, width - 4, height - 4, (colour & 0x00FFFFFF) | 0x60000000);
  return surface;
}

class RandomEdits {
 public:
  explicit RandomEdits(unsigned seed) : random_(seed), port_(kWidth, kHeight) {
    window_.Attach(port_);
    window_.SetBackgroundColour(0xFF808080);
    const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    for (int i = 0; i < 6; ++i) {
      surfaces_.push_back(MakePicture(Between(8, 60), Between(6, 30), colours[i]));
    }
    for (int i = 0; i < 10; ++i) AddNode();
  }

  // One random edit of the tree.
  void Edit() {
    ImageNode* node = nodes_[Index(nodes_.size())];
    switch (Between(0, 11)) {
      case 0:
      case 1:
        node->SetPosition(Between(-20, kWidth), Between(-10, kHeight));
        break;
      case 2:
        node->SetVisible(node->Visible() ? 0 : 1);
        break;
      case 3:
        node->SetZOrder(Between(-2, 2));
        break;
      case 4:
        node->SetOffset(Between(-8, 8), Between(-8, 8));
        break;
      case 5: {
        const Rect shown{Between(0, 10), Between(0, 6), Between(10, 70), Between(6, 34)};
        node->SetRect(&shown);
        break;
      }
      case 6:
        node->SetClipChildren(!node->ClipChildren());
        break;
      case 7: {
        Node* parent = Between(0, 2) == 0 ? static_cast<Node*>(&window_) : nodes_[Index(nodes_.size())];
        node->SetParent(parent);
        break;
      }
      case 8:
        if (nodes_.size() > 4) RemoveSubtree(node);
        break;
      case 9:
        if (nodes_.size() < 16) AddNode();
        break;
      case 10: {
        const BlitParams blend = SourceAlphaParams(static_cast<uint32_t>(Between(0, 2) * 128));
        node->SetBlitParams(Between(0, 1) == 0 ? &blend : nullptr, true);
        break;
      }
      default:
        node->SetSurface(surfaces_[Index(surfaces_.size())].get());
        break;
    }
  }

  // The first difference between the incrementally updated screen and a full repaint.
  std::string PresentAndCompare() {
    if (window_.Present(nullptr, 0) != 1) return "Present failed";
    MemoryWindowPort reference(kWidth, kHeight);
    if (window_.Present(&reference, 1) != 1) return "full Present failed";
    return test::FirstDifference(port_, reference);
  }

 private:
  int32_t Between(int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random_);
  }
  size_t Index(size_t count) { return static_cast<size_t>(Between(0, static_cast<int32_t>(count) - 1)); }

  void AddNode() {
    Node* parent =
        nodes_.empty() || Between(0, 2) != 0 ? static_cast<Node*>(&window_) : nodes_[Index(nodes_.size())];
    auto* node = new ImageNode(parent, surfaces_[Index(surfaces_.size())].get());
    node->SetPosition(Between(0, kWidth - 10), Between(0, kHeight - 6));
    nodes_.push_back(node);
  }

  // Deleting a node deletes its descendants too; forget them all.
  void RemoveSubtree(ImageNode* node) {
    std::erase_if(nodes_, [node](ImageNode* candidate) {
      for (const Node* n = candidate; n != nullptr; n = n->Parent()) {
        if (n == node) return true;
      }
      return false;
    });
    delete node;
  }

  std::mt19937 random_;
  MemoryWindowPort port_;
  FrameWindow window_;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  std::vector<ImageNode*> nodes_;
};

TEST(IncrementalPresent, MatchesAFullRepaintAfterEveryEdit) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    RandomEdits edits(seed);
    ASSERT_EQ(edits.PresentAndCompare(), "") << "seed " << seed << " at the start";
    for (int step = 0; step < 150; ++step) {
      // Several edits between two Presents, as a drag or a redraw makes them.
      for (int i = 0; i < 1 + step % 3; ++i) edits.Edit();
      ASSERT_EQ(edits.PresentAndCompare(), "") << "seed " << seed << " step " << step;
    }
  }
}

}  // namespace
}  // namespace tarvo::gfx
