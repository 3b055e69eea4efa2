// The result window's legend of row colours.
#include "result/ResultLegend.h"

#include <QPainter>

#include <array>

#include "Messages.h"
#include "platform/ShownText.h"
#include "result/ResultScene.h"

namespace tarvo {
namespace {

constexpr int kSwatch = 11;
constexpr int kSwatchGap = 4;  // between a swatch and its text
constexpr int kItemGap = 12;   // between one item's text and the next swatch
constexpr QRgb kRowBand = 0xFF0000FF;

// The texts are read when shown, in the run's language.
struct Item {
  RowMarks marks;
  const Text* text;
};
constexpr std::array<Item, 3> kItems{{{{true, false}, &msg::kLegendLevelGap},
                                      {{false, true}, &msg::kLegendRuleGroup},
                                      {{true, true}, &msg::kLegendBoth}}};

}  // namespace

ResultLegend::ResultLegend(QWidget* parent) : QWidget(parent) {
  setObjectName("resultLegend");
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize ResultLegend::sizeHint() const {
  int width = 0;
  for (const Item& item : kItems) {
    if (width > 0) width += kItemGap;
    width += kSwatch + kSwatchGap + fontMetrics().horizontalAdvance(platform::Shown(*item.text));
  }
  return {width, std::max(fontMetrics().height(), kSwatch)};
}

// Each swatch is framed in the blue of a row's band, its inside coloured as the row is.
void ResultLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  int x = 0;
  const int top = (height() - kSwatch) / 2;
  for (const Item& item : kItems) {
    painter.fillRect(x, top, kSwatch, kSwatch, QColor(kRowBand));
    const int inside = kSwatch - 2;
    if (item.marks.levelGap && item.marks.rule) {
      const int upper = inside / 2;
      painter.fillRect(x + 1, top + 1, inside, upper, QColor(kLevelGapColour));
      painter.fillRect(x + 1, top + 1 + upper, inside, inside - upper, QColor(kRuleColour));
    } else {
      painter.fillRect(x + 1, top + 1, inside, inside,
                       QColor(item.marks.levelGap ? kLevelGapColour : kRuleColour));
    }
    x += kSwatch + kSwatchGap;
    const QString text = platform::Shown(*item.text);
    const int textWidth = fontMetrics().horizontalAdvance(text);
    painter.setPen(Qt::black);
    painter.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    x += textWidth + kItemGap;
  }
}

}  // namespace tarvo
