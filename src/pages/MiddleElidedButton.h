// A flat button whose text, when it is too long for the button, is cut in the middle with "…": a log's
// path keeps its start and its file name in sight. FullText() is the text as it was given.
#pragma once

#include <QPushButton>
#include <QString>

namespace tarvo {

class MiddleElidedButton : public QPushButton {
 public:
  explicit MiddleElidedButton(QWidget* parent);

  void SetFullText(const QString& text);
  const QString& FullText() const { return fullText_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Elide();

  QString fullText_;
};

}  // namespace tarvo
