#pragma once
// A label whose caption is a small markup for engineering symbols. The
// caption is cut at every "$" into runs; a run's first character picks how
// it is drawn and is dropped:
//   "!" bold (StrongFont), at the top;
//   "<" the label's font at the foot of the text block (an index);
//   ">" SmallFont at the top (an exponent);
//   "^" the previous run's font, with a line along the top (overline);
//   "~" SymbolFont (Greek letters through the Symbol chart), at the top;
// any other first character is kept and the run drawn in the label's font.
// The block is 4/3 as high as the highest run, so an index sits a third of
// a line lower. "f$<m,d$ =" is f with the index m,d; "$~s$ $<i$ =" is σ
// with the index i.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/dc.h"

namespace framecalc::kernel {

struct SymbRun {
  enum class Kind { Plain, Strong, Index, Exponent, Overline, Symbol };
  Kind kind = Kind::Plain;
  std::string text;  // without the prefix character
};

// The runs of a caption; empty texts between two "$" are skipped.
std::vector<SymbRun> SplitSymbCaption(std::string_view caption);

enum class SymbAlignment { Left, Right, Center };
enum class SymbLayout { Top, Bottom, Center };

// Everything the painting of a label needs, as device values. The fonts
// carry their painted sizes.
struct SymbLabelLook {
  platform::Font font;
  platform::Font smallFont;
  platform::Font strongFont;
  platform::Font symbolFont;
  SymbAlignment alignment = SymbAlignment::Left;
  SymbLayout layout = SymbLayout::Top;
  bool enabled = true;
  platform::Color textColor = platform::kBlack;
  platform::Color highlightColor = platform::kWhite;  // disabled: the offset copy
  platform::Color shadowColor = platform::RGB(128, 128, 128);  // disabled: the text
};

// Width: the sum of the runs' widths ("&" taking no width); height: the
// highest run × 4 / 3.
platform::Size SymbBlockSize(const platform::TextMeasure& measure, std::string_view caption, const SymbLabelLook& look);

// The block's place in the client rectangle.
platform::Rect SymbBlockRect(platform::Rect client, platform::Size block, SymbAlignment alignment, SymbLayout layout);

// Draws the runs of the caption in the block (transparent background).
void DrawSymbRuns(platform::Dc& dc, platform::Rect block, std::string_view caption, const SymbLabelLook& look);

class TCustomSymbLabel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(QColor Color READ Color WRITE SetColor)
  Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

 public:
  explicit TCustomSymbLabel(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  // Left, right or centre.
  Qt::Alignment Alignment() const { return alignment_; }
  void SetAlignment(Qt::Alignment alignment);
  // Top, bottom or centre.
  Qt::Alignment Layout() const { return layout_; }
  void SetLayout(Qt::Alignment layout);
  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);

  // Face, weight and style count; the sizes follow the label's font at
  // every paint (2/3 of it for SmallFont).
  QFont SmallFont() const { return smallFont_; }
  void SetSmallFont(const QFont& font);
  QFont StrongFont() const { return strongFont_; }
  void SetStrongFont(const QFont& font);
  QFont SymbolFont() const { return symbolFont_; }
  void SetSymbolFont(const QFont& font);

  // The look of the next paint, from the widget's fonts, palette and state.
  SymbLabelLook Look() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  Qt::Alignment layout_ = Qt::AlignTop;
  QColor color_;
  bool transparent_ = false;
  QFont smallFont_;
  QFont strongFont_;
  QFont symbolFont_;
};

class TSymbLabel : public TCustomSymbLabel {
  Q_OBJECT
  Q_PROPERTY(QFont SmallFont READ SmallFont WRITE SetSmallFont)
  Q_PROPERTY(QFont StrongFont READ StrongFont WRITE SetStrongFont)
  Q_PROPERTY(QFont SymbolFont READ SymbolFont WRITE SetSymbolFont)

 public:
  using TCustomSymbLabel::TCustomSymbLabel;
};

}  // namespace framecalc::kernel
