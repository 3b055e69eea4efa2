// A button that cuts its text in the middle.
#include "pages/MiddleElidedButton.h"

#include <QStyle>
#include <algorithm>

namespace tarvo {

MiddleElidedButton::MiddleElidedButton(QWidget* parent) : QPushButton(parent) {}

void MiddleElidedButton::SetFullText(const QString& text) {
  fullText_ = text;
  Elide();
}

void MiddleElidedButton::resizeEvent(QResizeEvent* event) {
  QPushButton::resizeEvent(event);
  Elide();
}

// Elides from fullText_ each time, never from the shown text, so widening the button brings back
// what was cut; a width below both margins yields zero, not a negative width.
void MiddleElidedButton::Elide() {
  const int margins = 2 * style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
  setText(fontMetrics().elidedText(fullText_, Qt::ElideMiddle, std::max(0, width() - margins)));
}

}  // namespace tarvo
