// A node that shows a rectangle of a surface (not owned; it must outlive the node) through its blit
// parameters.
#pragma once

#include "gfx/BlitParams.h"
#include "gfx/Node.h"

namespace tarvo::gfx {

class ImageNode : public Node {
 public:
  // rect none: the whole surface.
  ImageNode(Node* parent, Surface* surface, const Rect* rect = nullptr);

  // none: the whole surface when one is set.
  int SetRect(const Rect* rect) override;
  int Draw(Surface& target, const Rect& clip) override;
  // Returns the previous surface.
  virtual Surface* SetSurface(Surface* surface, const Rect* rect = nullptr);

  // none: all nine words zero (a plain copy).
  void SetBlitParams(const BlitParams* params, bool invalidateNow);
  Surface* GetSurface() const { return surface_; }
  const BlitParams& Params() const { return params_; }

 private:
  Surface* surface_ = nullptr;
  BlitParams params_{};
};

}  // namespace tarvo::gfx
