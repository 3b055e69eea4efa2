// Glyphs for the drawing framework from Qt's font system.
#include "platform/QtGlyphRasterizer.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "text/Cp932.h"

namespace tarvo::platform {

namespace {

// Pixel size taken as the cell height when a description gives height 0.
constexpr int kDefaultPixelSize = 12;
// Only this quality value turns antialiasing off; any other leaves Qt's default.
constexpr std::uint8_t kNonAntialiasedQuality = 3;

// Holds the finished QFont and the escapement in tenths of a degree; Measure and Render refuse any
// face not made here.
class QtGlyphFace : public gfx::GlyphFace {
 public:
  QtGlyphFace(const QFont& font, std::int32_t escapement) : font_(font), escapement_(escapement) {}

  const QFont& Font() const { return font_; }
  // Degrees counter-clockwise.
  double Angle() const { return escapement_ / 10.0; }

 private:
  QFont font_;
  std::int32_t escapement_;
};

QString FromCp932(std::string_view text) {
  return QString::fromStdString(Cp932ToUtf8Lossy(text));
}

// A negative height is the character height, which is Qt's pixel size; a positive one is the cell
// height (ascent + descent), reached by scaling the pixel size by what the face gives.
void SetHeight(QFont& font, std::int32_t height) {
  if (height < 0) {
    font.setPixelSize(std::max(1, -height));
    return;
  }
  const int cell = height > 0 ? height : kDefaultPixelSize;
  font.setPixelSize(cell);
  const int measured = QFontMetrics(font).height();
  // One correction from the measured cell: cell 16 measuring 20 becomes round(16 * 16 / 20) = 13,
  // which approaches the cell without a guarantee of hitting it.
  if (measured > 0 && measured != cell) {
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(cell) * cell / measured))));
  }
}

// A requested average character width stretches or narrows the glyphs.
void SetWidth(QFont& font, std::int32_t width) {
  if (width <= 0) return;
  const int natural = QFontMetrics(font).averageCharWidth();
  if (natural <= 0) return;
  // Stretch is a percentage of the natural width: width 6 against an average of 8 gives 75,
  // clamped to 1..4000.
  font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, 4000));
}

QFont MakeFont(const gfx::FontDescription& description) {
  QFont font(FromCp932(description.Face()));
  font.setKerning(false);  // texts are measured and drawn glyph advance by glyph advance
  SetHeight(font, description.height);
  // Weight 0 keeps Qt's default; other weights are clamped to 100..900.
  if (description.weight > 0) font.setWeight(QFont::Weight(std::clamp<int>(description.weight, 100, 900)));
  font.setItalic(description.italic != 0);
  font.setUnderline(description.underline != 0);
  font.setStrikeOut(description.strikeOut != 0);
  if (description.quality == kNonAntialiasedQuality) font.setStyleStrategy(QFont::NoAntialias);
  // Last, so the natural average width is measured with the final size, weight and style.
  SetWidth(font, description.width);
  return font;
}

// Rotates about (x, y), negated because Qt turns clockwise on a y-down image; the baseline one
// ascent down makes (x, y) the text's top-left. On Alpha8 the white pen lays full coverage.
void PaintText(QImage& image, const QtGlyphFace& face, const QString& text, std::int32_t x, std::int32_t y) {
  QPainter painter(&image);
  painter.translate(x, y);
  painter.rotate(-face.Angle());
  painter.setFont(face.Font());
  painter.setPen(Qt::white);
  painter.drawText(QPointF(0, QFontMetrics(face.Font()).ascent()), text);
}

}  // namespace

QtGlyphRasterizer::QtGlyphRasterizer() {
  if (!QFont::substitutes(kGridFaceUtf8).contains(kGridFaceStandIn)) {
    QFont::insertSubstitution(kGridFaceUtf8, kGridFaceStandIn);
  }
}

std::unique_ptr<gfx::GlyphFace> QtGlyphRasterizer::CreateFace(const gfx::FontDescription& description) {
  return std::make_unique<QtGlyphFace>(MakeFont(description), description.escapement);
}

bool QtGlyphRasterizer::Measure(const gfx::GlyphFace& face, std::string_view text, gfx::TextExtent& extent) {
  const auto* qtFace = dynamic_cast<const QtGlyphFace*>(&face);
  if (qtFace == nullptr) return false;
  const QFontMetrics metrics(qtFace->Font());
  extent.width = metrics.horizontalAdvance(FromCp932(text));
  extent.ascent = metrics.ascent();
  extent.descent = metrics.descent();
  extent.height = extent.ascent + extent.descent;
  extent.italic = qtFace->Font().italic();
  return true;
}

bool QtGlyphRasterizer::Render(const gfx::GlyphFace& face, std::string_view text, std::int32_t x,
                               std::int32_t y, const gfx::MaskTarget& target) {
  const auto* qtFace = dynamic_cast<const QtGlyphFace*>(&face);
  // A missing buffer fails, while an empty area or empty text succeeds with nothing drawn.
  if (qtFace == nullptr || target.topRow == nullptr) return false;
  if (target.width <= 0 || target.height <= 0 || text.empty()) return true;
  const QString unicode = FromCp932(text);
  // Top-down rows: QImage wraps the caller's memory and is painted in place.
  if (target.pitch > 0) {
    QImage image(target.topRow, target.width, target.height, static_cast<qsizetype>(target.pitch),
                 QImage::Format_Alpha8);
    PaintText(image, *qtFace, unicode, x, y);
    return true;
  }
  // Otherwise paint into the cleared staging image, then copy row by row, keeping each byte's
  // larger coverage so what the target held is not erased.
  QImage& image = StagingImage(target.width, target.height);
  if (image.isNull()) return false;
  image.fill(0);
  PaintText(image, *qtFace, unicode, x, y);
  for (std::int32_t row = 0; row < target.height; ++row) {
    const uchar* from = image.constScanLine(row);
    std::uint8_t* to = target.topRow + row * target.pitch;
    for (std::int32_t column = 0; column < target.width; ++column)
      to[column] = std::max(to[column], from[column]);
  }
  return true;
}

QImage& QtGlyphRasterizer::StagingImage(std::int32_t width, std::int32_t height) {
  // Only grows, each side to the largest asked so far: 100x20 then 50x40 leaves 100x40. A failed
  // allocation gives a null image, which Render reports as false.
  if (staging_.width() < width || staging_.height() < height) {
    staging_ =
        QImage(std::max(width, staging_.width()), std::max(height, staging_.height()), QImage::Format_Alpha8);
  }
  return staging_;
}

}  // namespace tarvo::platform
