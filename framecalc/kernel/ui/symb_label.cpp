/*
 * Draws a one-line caption whose parts are set apart by "$" and styled by a leading mark as
 * strong, index, exponent, overlined or symbol text. SplitSymbCaption cuts the caption into runs,
 * PlaceRuns gives each a font, SymbBlockSize measures them and SymbBlockRect aligns the block;
 * DrawSymbRuns then paints it in one pass, or two when disabled. The widget only stores
 * properties, and each paint gathers them anew through Look(), so setters need do no more than
 * call update().
 */
#include "framecalc/kernel/ui/symb_label.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cstdint>

#include "framecalc/kernel/res_dialog_logic.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {


platform::Color ToColor(const QColor& c) {
  return platform::RGB(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                       static_cast<std::uint8_t>(c.blue()));
}

// Without the prefix marks: "&x" is "x", "&&" is "&".
std::string WithoutPrefixes(std::string_view text) {
  // A mark takes the next character literally: "A&&B" gives "A&B", and a lone "&" at the end
  // vanishes.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size()) out += text[++i];
    } else {
      out += text[i];
    }
  }
  return out;
}

// Tab stops every eight average character widths.
int TabWidth(const platform::TextMeasure& measure, const platform::Font& font) {
  // At least 1, because the callers divide by it.
  return std::max(1, 8 * measure.Metrics(font).averageCharWidth);
}

// The width of a text with its tabs expanded, and its height.
platform::Size MeasureExpanded(const platform::TextMeasure& measure, const platform::Font& font, std::string_view text) {
  const int tab = TabWidth(measure, font);
  int x = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\t', start);
    x += measure.Extent(font, text.substr(start, end == std::string_view::npos ? end : end - start)).cx;
    if (end == std::string_view::npos) break;
    // Goes to the next stop to the right: with stops every 40, 25 moves to 40, and 40 itself moves
    // on to 80.
    x = (x / tab + 1) * tab;
    start = end + 1;
  }
  return {x, measure.Extent(font, text).cy};
}

// The font of each run, the previous one kept by "^".
struct PlacedRun {
  // Points into the vector given to PlaceRuns, so that vector must outlive the placed runs; the
  // callers keep it in a named local.
  const SymbRun* run;
  platform::Font font;
};

std::vector<PlacedRun> PlaceRuns(const std::vector<SymbRun>& runs, const SymbLabelLook& look) {
  std::vector<PlacedRun> placed;
  platform::Font current = look.font;
  for (const SymbRun& run : runs) {
    switch (run.kind) {
      case SymbRun::Kind::Strong: current = look.strongFont; break;
      case SymbRun::Kind::Exponent: current = look.smallFont; break;
      case SymbRun::Kind::Symbol: current = look.symbolFont; break;
      // "!A$^B" draws B overlined in the strong font; the other kinds set their font outright.
      case SymbRun::Kind::Overline: break;
      case SymbRun::Kind::Index:
      case SymbRun::Kind::Plain: current = look.font; break;
    }
    placed.push_back({&run, current});
  }
  return placed;
}

void DrawPass(platform::Dc& dc, platform::Rect block, const std::vector<PlacedRun>& runs, platform::Point offset) {
  const platform::TextMeasure& measure = dc.Measure();
  int x = block.left + offset.x;
  for (const PlacedRun& p : runs) {
    dc.SelectFont(p.font);
    const platform::Size extent = MeasureExpanded(measure, p.font, p.run->text);
    // The block is a third taller than the text: for a height of 12 it is 16, so ordinary text
    // fills 0 to 12 and an index, set on the bottom edge, 4 to 16.
    int top = (p.run->kind == SymbRun::Kind::Index) ? block.bottom - extent.cy : block.top;
    if (platform::IsSymbolFont(p.font)) top -= 2;
    top += offset.y;
    // Tab by tab, so the pieces land where the measuring put them.
    const int tab = TabWidth(measure, p.font);
    int cx = x;
    std::string_view text = p.run->text;
    for (;;) {
      const std::size_t end = text.find('\t');
      const std::string_view piece = text.substr(0, end);
      if (!piece.empty()) dc.TextOut({cx, top}, piece);
      cx += measure.Extent(p.font, piece).cx;
      if (end == std::string_view::npos) break;
      // Stops are counted from the start of the run, as in MeasureExpanded, and not from the
      // label's edge.
      cx = x + ((cx - x) / tab + 1) * tab;
      text.remove_prefix(end + 1);
    }
    if (p.run->kind == SymbRun::Kind::Overline) {
      dc.MoveTo({x, block.top + offset.y});
      dc.LineTo({x + extent.cx, block.top + offset.y});
    }
    x += extent.cx;
  }
}

platform::Font DeviceFont(const QFont& font, int points, int dpi) {
  platform::Font f;
  f.face = platform::ToUtf8(font.family());
  // A negative height asks, by the Windows convention, for the character height: 9 points at 96
  // dpi give -12.
  f.height = -MulDiv(points, dpi, 72);
  f.weight = font.weight() >= QFont::Bold ? platform::kFwBold : platform::kFwNormal;
  f.italic = font.italic();
  f.underline = font.underline();
  return f;
}

}  // namespace

// "M$<x$ = 5" gives plain "M", index "x" and plain " = 5". A mark counts only as the first
// character of a piece, and is cut off. Empty pieces are dropped, which also keeps front() valid,
// so "$$" shows nothing and a dollar sign cannot be displayed.
std::vector<SymbRun> SplitSymbCaption(std::string_view caption) {
  std::vector<SymbRun> runs;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = caption.find('$', start);
    const std::string_view text = caption.substr(start, end == std::string_view::npos ? end : end - start);
    if (!text.empty()) {
      SymbRun run;
      switch (text.front()) {
        case '!': run.kind = SymbRun::Kind::Strong; break;
        case '<': run.kind = SymbRun::Kind::Index; break;
        case '>': run.kind = SymbRun::Kind::Exponent; break;
        case '^': run.kind = SymbRun::Kind::Overline; break;
        case '~': run.kind = SymbRun::Kind::Symbol; break;
        default: run.kind = SymbRun::Kind::Plain; break;
      }
      run.text = std::string(run.kind == SymbRun::Kind::Plain ? text : text.substr(1));
      runs.push_back(std::move(run));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return runs;
}

platform::Size SymbBlockSize(const platform::TextMeasure& measure, std::string_view caption, const SymbLabelLook& look) {
  const std::vector<SymbRun> runs = SplitSymbCaption(caption);
  int width = 0;
  int height = 0;
  for (const PlacedRun& p : PlaceRuns(runs, look)) {
    const platform::Size s = MeasureExpanded(measure, p.font, WithoutPrefixes(p.run->text));
    width += s.cx;
    height = std::max(height, s.cy);
  }
  return {width, height * 4 / 3};
}

platform::Rect SymbBlockRect(platform::Rect client, platform::Size block, SymbAlignment alignment, SymbLayout layout) {
  platform::Rect r;
  switch (alignment) {
    case SymbAlignment::Left: r.left = client.left; break;
    // A block wider than the client starts at a negative position: a client of 100 and a block of
    // 120 give -20, so the right edges still meet.
    case SymbAlignment::Right: r.left = client.right - block.cx; break;
    case SymbAlignment::Center: r.left = (client.left + client.right - block.cx) / 2; break;
  }
  switch (layout) {
    case SymbLayout::Top: r.top = client.top; break;
    case SymbLayout::Bottom: r.top = client.bottom - block.cy; break;
    case SymbLayout::Center: r.top = (client.top + client.bottom - block.cy) / 2; break;
  }
  r.right = r.left + block.cx;
  r.bottom = r.top + block.cy;
  return r;
}

void DrawSymbRuns(platform::Dc& dc, platform::Rect block, std::string_view caption, const SymbLabelLook& look) {
  const std::vector<SymbRun> runs = SplitSymbCaption(caption);
  const std::vector<PlacedRun> placed = PlaceRuns(runs, look);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SelectBrush(platform::Brush::Null());
  if (look.enabled) {
    dc.SetTextColor(look.textColor);
  } else {
    // The disabled look is an engraving: a highlight copy one pixel right and down, then the
    // shadow copy on top. The order matters where they overlap, and the transparent mode set above
    // keeps the second pass from wiping out the first.
    dc.SetTextColor(look.highlightColor);
    DrawPass(dc, block, placed, {1, 1});
    dc.SetTextColor(look.shadowColor);
  }
  DrawPass(dc, block, placed, {0, 0});
}

// --- TCustomSymbLabel ---

TCustomSymbLabel::TCustomSymbLabel(QWidget* parent) : QWidget(parent) {
  color_ = QApplication::palette().color(QPalette::Active, QPalette::Window);
  smallFont_ = QFont(QStringLiteral("Small Fonts"));
  strongFont_ = QFont(QStringLiteral("MS Sans Serif"));
  strongFont_.setBold(true);
  symbolFont_ = QFont(QStringLiteral("Symbol"));
  // pointSize() is -1 for a font set in pixels, and setPointSize needs a positive value.
  const int size = std::max(1, font().pointSize());
  smallFont_.setPointSize(std::max(1, MulDiv(size, 2, 3)));
  strongFont_.setPointSize(size);
  symbolFont_.setPointSize(size);
}

void TCustomSymbLabel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TCustomSymbLabel::SetAlignment(Qt::Alignment alignment) {
  alignment_ = alignment & Qt::AlignHorizontal_Mask;
  update();
}

void TCustomSymbLabel::SetLayout(Qt::Alignment layout) {
  layout_ = layout & Qt::AlignVertical_Mask;
  update();
}

void TCustomSymbLabel::SetColor(const QColor& color) {
  color_ = color;
  update();
}

void TCustomSymbLabel::SetTransparent(bool on) {
  transparent_ = on;
  update();
}

// The size of this font has no effect on the drawing: Look takes only its face, weight, italic and
// underline and derives the size from the widget's font. The same goes for the strong and symbol
// fonts.
void TCustomSymbLabel::SetSmallFont(const QFont& font) {
  smallFont_ = font;
  update();
}

void TCustomSymbLabel::SetStrongFont(const QFont& font) {
  strongFont_ = font;
  update();
}

void TCustomSymbLabel::SetSymbolFont(const QFont& font) {
  symbolFont_ = font;
  update();
}

SymbLabelLook TCustomSymbLabel::Look() const {
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  const QFont f = font();
  // A font set in pixels is turned back into points: 16 pixels at 96 dpi are 12 points.
  const int points = f.pointSize() > 0 ? f.pointSize() : std::max(1, MulDiv(f.pixelSize(), 72, dpi));
  SymbLabelLook look;
  look.font = DeviceFont(f, points, dpi);
  look.smallFont = DeviceFont(smallFont_, MulDiv(points, 2, 3), dpi);
  look.strongFont = DeviceFont(strongFont_, points, dpi);
  look.symbolFont = DeviceFont(symbolFont_, points, dpi);
  if (alignment_ & Qt::AlignRight) {
    look.alignment = SymbAlignment::Right;
  } else if (alignment_ & Qt::AlignHCenter) {
    look.alignment = SymbAlignment::Center;
  }
  if (layout_ & Qt::AlignBottom) {
    look.layout = SymbLayout::Bottom;
  } else if (layout_ & Qt::AlignVCenter) {
    look.layout = SymbLayout::Center;
  }
  look.enabled = isEnabled();
  const QPalette& p = palette();
  // The Active group is read even when the label is disabled, since the disabled look comes from
  // the highlight and shadow passes.
  look.textColor = ToColor(p.color(QPalette::Active, QPalette::WindowText));
  look.highlightColor = ToColor(p.color(QPalette::Active, QPalette::Light));
  look.shadowColor = ToColor(p.color(QPalette::Active, QPalette::Dark));
  return look;
}

void TCustomSymbLabel::paintEvent(QPaintEvent* /*event*/) {
  const SymbLabelLook look = Look();
  const std::string caption = platform::ToUtf8(caption_);
  QPainter painter(this);
  platform::QtDc dc(painter);
  const platform::Rect client{0, 0, width(), height()};
  if (!transparent_) painter.fillRect(rect(), color_);
  const platform::Size block = SymbBlockSize(dc.Measure(), caption, look);
  // A caption larger than the label widens it, auto-size or not.
  if (block.cx > width() || block.cy > height()) {
    QRect g = geometry();
    if (block.cx > g.width()) {
      if (look.alignment == SymbAlignment::Right) {
        // Moves the left edge so that the right one stays put: left 10 and width 50 end at 59, and
        // a block of 80 gives left -20.
        g.setLeft(g.right() + 1 - block.cx);
      } else {
        g.setWidth(block.cx);
      }
    }
    if (block.cy > g.height()) g.setHeight(block.cy);
    setGeometry(g);
  }
  DrawSymbRuns(dc, SymbBlockRect(client, block, look.alignment, look.layout), caption, look);
}

}  // namespace framecalc::kernel
