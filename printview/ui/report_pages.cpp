/*
 * Turns report RTF into printable pages. A small scanner picks the paper, the margins and the
 * header and footer groups out of the source, while the body is read into one text document laid
 * out at a fixed resolution, so page breaks do not depend on the device. The constructor prepares
 * all of this; PaintPage then draws one page in layout units, and Print scales the painter to the
 * device and repeats it for every page. Headers and footers are parsed again for each page,
 * because the page number is put into their source first.
 */
#include "printview/ui/report_pages.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/qt/rtf_reader.h"

namespace printview {
namespace {

constexpr double kTwipsPerInch = 1440;

// At 96 units per inch a twip is 1/15 unit: 11906 twips give 793.7.
double Layout(int twips) { return twips * kLayoutDpi / kTwipsPerInch; }

// Calls `onWord(word, value, depth, start)` for every control word of the
// text with the brace depth it stands at (1: the document's own group) and
// the offset of its backslash; escaped braces do not count.
template <typename OnWord>
void ScanRtf(std::string_view rtf, OnWord onWord) {
  int depth = 0;
  std::size_t at = 0;
  while (at < rtf.size()) {
    const char c = rtf[at];
    if (c == '{') {
      ++depth;
      ++at;
    } else if (c == '}') {
      --depth;
      ++at;
    } else if (c == '\\') {
      const std::size_t start = at++;
      if (at >= rtf.size()) break;
      if (!std::isalpha(static_cast<unsigned char>(rtf[at]))) {
        // A hex escape such as \'ea is three characters after the backslash; other symbols are
        // one. Stepping over them here keeps \{ and \} out of the depth count.
        at += rtf[at] == '\'' ? 3 : 1;
        continue;
      }
      const std::size_t wordStart = at;
      while (at < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[at]))) ++at;
      const std::string_view word = rtf.substr(wordStart, at - wordStart);
      long value = 0;
      bool hasValue = false;
      if (at < rtf.size() && (rtf[at] == '-' || std::isdigit(static_cast<unsigned char>(rtf[at])))) {
        const std::size_t valueStart = at++;
        while (at < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[at]))) ++at;
        // Up to nine characters, sign included, fit an int; a longer number is reported as a word
        // without a value.
        if (at - valueStart <= 9) {
          value = std::strtol(std::string(rtf.substr(valueStart, at - valueStart)).c_str(), nullptr, 10);
          hasValue = true;
        }
      }
      onWord(word, hasValue, value, depth, start);
    } else {
      ++at;
    }
  }
}

// The offset just past the group that opens at `open`.
std::size_t GroupEnd(std::string_view rtf, std::size_t open) {
  int depth = 0;
  for (std::size_t at = open; at < rtf.size(); ++at) {
    const char c = rtf[at];
    if (c == '\\') {
      ++at;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      return at + 1;
    }
  }
  return rtf.size();
}

// The page number in place of \chpgn.
std::string WithPageNumber(std::string text, int page) {
  const std::string number = std::to_string(page);
  for (std::size_t at = text.find("\\chpgn"); at != std::string::npos; at = text.find("\\chpgn", at)) {
    std::size_t length = 6;
    // One space after a control word belongs to the word and is not text, so it goes too: \chpgn z
    // on page 3 becomes 3z.
    if (at + length < text.size() && text[at + length] == ' ') ++length;
    text.replace(at, length, number);
    at += number.size();
  }
  return text;
}

}  // namespace

TPageSetup ReadPageSetup(std::string_view rtf) {
  TPageSetup s;
  ScanRtf(rtf, [&s](std::string_view word, bool hasValue, long value, int depth, std::size_t) {
    // Words inside nested groups are ignored, and a value out of range leaves the default; when a
    // word repeats, the last one in range wins.
    if (depth != 1 || !hasValue || value <= 0 || value > 31680) return;  // up to 22 inches
    const int v = static_cast<int>(value);
    if (word == "paperw") s.PaperWidth = v;
    if (word == "paperh") s.PaperHeight = v;
    if (word == "margl") s.MarginLeft = v;
    if (word == "margr") s.MarginRight = v;
    if (word == "margt") s.MarginTop = v;
    if (word == "margb") s.MarginBottom = v;
    if (word == "headery") s.HeaderY = v;
    if (word == "footery") s.FooterY = v;
  });
  // Margins that leave no body fall back to the defaults.
  const TPageSetup d;
  if (s.MarginLeft + s.MarginRight >= s.PaperWidth || s.MarginTop + s.MarginBottom >= s.PaperHeight) {
    // Both directions are reset even if one alone was wrong. Capped at a quarter each, two margins
    // take at most half the paper: on 3000 twips none exceeds 750.
    s.MarginLeft = std::min(d.MarginLeft, s.PaperWidth / 4);
    s.MarginRight = std::min(d.MarginRight, s.PaperWidth / 4);
    s.MarginTop = std::min(d.MarginTop, s.PaperHeight / 4);
    s.MarginBottom = std::min(d.MarginBottom, s.PaperHeight / 4);
  }
  return s;
}

// Returns a document of its own: everything before the first header or footer group, then the
// wanted group's content in braces, then a brace closing the document group. Empty when there is
// no such group.
std::string HeaderFooterRtf(std::string_view rtf, bool footer) {
  std::size_t firstGroup = std::string_view::npos;
  std::size_t content = std::string_view::npos;
  std::size_t end = 0;
  ScanRtf(rtf, [&](std::string_view word, bool, long, int depth, std::size_t start) {
    if (depth != 2 || start == 0 || rtf[start - 1] != '{') return;
    const bool isHeader = word == "header" || word == "headerr";
    const bool isFooter = word == "footer" || word == "footerr";
    if (!isHeader && !isFooter) return;
    firstGroup = std::min(firstGroup, start - 1);
    if (isFooter == footer && content == std::string_view::npos) {
      content = start + 1 + word.size();
      end = GroupEnd(rtf, start - 1) - 1;  // before the closing brace
    }
  });
  if (content == std::string_view::npos || end < content) return {};
  // The report's own words before the first header or footer group: the
  // font table and the code page.
  return std::string(rtf.substr(0, firstGroup)) + "{" + std::string(rtf.substr(content, end - content)) + "}}";
}

void FitPictures(QTextDocument& doc, double maxWidth, double maxHeight, double pictureScale) {
  struct Picture {
    int position, length;
    QTextImageFormat format;
  };
  // Collected first and changed afterwards, since setting a format while walking the fragments
  // could upset the iterators. Positions stay valid, as only formats change.
  std::vector<Picture> pictures;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().isImageFormat())
        pictures.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
    }
  }
  for (Picture& p : pictures) {
    double width = p.format.width() * pictureScale;
    double height = p.format.height() * pictureScale;
    if (width <= 0 || height <= 0) continue;
    // The 1.0 prevents enlarging. For 800 by 400 in 661.5 by 971.3 the factors are 1, 0.827 and
    // 2.43, so it becomes 661.5 by 330.7 with its shape kept.
    const double shrink = std::min({1.0, maxWidth / width, maxHeight / height});
    p.format.setWidth(width * shrink);
    p.format.setHeight(height * shrink);
    QTextCursor cursor(&doc);
    cursor.setPosition(p.position);
    cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(p.format);
  }
}

TReportPages::TReportPages(std::string_view rtf, double pictureDpi)
    : setup_(ReadPageSetup(rtf)),
      header_(HeaderFooterRtf(rtf, false)),
      footer_(HeaderFooterRtf(rtf, true)),
      layoutDevice_(1, 1, QImage::Format_RGB32),
      body_(std::make_unique<QTextDocument>()) {
  // The layout's own resolution, the same on every device.
  const int dotsPerMeter = static_cast<int>(kLayoutDpi / 0.0254 + 0.5);
  layoutDevice_.setDotsPerMeterX(dotsPerMeter);
  layoutDevice_.setDotsPerMeterY(dotsPerMeter);
  platform::RtfReadOptions options;
  options.PicturePixelsPerInch = pictureDpi;
  options.PageWidthTwips = setup_.PaperWidth;
  options.PageHeightTwips = setup_.PaperHeight;
  // Set before reading, so fonts are measured at the layout resolution from the start.
  body_->documentLayout()->setPaintDevice(&layoutDevice_);
  platform::ReadRtf(rtf, *body_, options);
  body_->setDocumentMargin(0);
  const QRectF body = Body();
  // Pictures were read at pictureDpi, so at 192 each is first halved to layout units. The page
  // size comes last, when the pictures have their final height.
  FitPictures(*body_, body.width(), body.height(), kLayoutDpi / pictureDpi);
  body_->setPageSize(body.size());
}

TReportPages::~TReportPages() = default;

QRectF TReportPages::Paper() const { return {0, 0, Layout(setup_.PaperWidth), Layout(setup_.PaperHeight)}; }

QRectF TReportPages::Body() const {
  const double left = Layout(setup_.MarginLeft);
  const double top = Layout(setup_.MarginTop);
  return {left, top, Layout(setup_.PaperWidth) - left - Layout(setup_.MarginRight),
          Layout(setup_.PaperHeight) - top - Layout(setup_.MarginBottom)};
}

int TReportPages::PageCount() const { return std::max(1, body_->pageCount()); }

std::unique_ptr<QTextDocument> TReportPages::HeaderFooter(bool footer, int page) const {
  const std::string& rtf = footer ? footer_ : header_;
  if (rtf.empty()) return nullptr;
  auto doc = std::make_unique<QTextDocument>();
  doc->documentLayout()->setPaintDevice(const_cast<QImage*>(&layoutDevice_));
  if (!platform::ReadRtf(WithPageNumber(rtf, page), *doc)) return nullptr;
  doc->setDocumentMargin(0);
  doc->setTextWidth(Body().width());
  return doc;
}

QString TReportPages::HeaderText(int page) const {
  const auto doc = HeaderFooter(false, page);
  return doc ? doc->toPlainText().trimmed() : QString();
}

QString TReportPages::FooterText(int page) const {
  const auto doc = HeaderFooter(true, page);
  return doc ? doc->toPlainText().trimmed() : QString();
}

void TReportPages::PaintPage(QPainter& painter, int page) const {
  const QRectF body = Body();
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  if (const auto header = HeaderFooter(false, page)) {
    painter.save();
    painter.translate(body.left(), Layout(setup_.HeaderY));
    header->documentLayout()->draw(&painter, context);
    painter.restore();
  }
  if (const auto footer = HeaderFooter(true, page)) {
    painter.save();
    // FooterY runs from the paper's lower edge to the footer's, so the height is taken off and the
    // footer grows upwards.
    painter.translate(body.left(), Layout(setup_.PaperHeight - setup_.FooterY) - footer->size().height());
    footer->documentLayout()->draw(&painter, context);
    painter.restore();
  }
  painter.save();
  // The body is one tall document with its pages stacked. Page 3 starts at 2 * 971.3 = 1942.6, and
  // the translation brings that line to the top of the body area.
  const double top = (page - 1) * body.height();
  painter.translate(body.left(), body.top() - top);
  const QRectF clip(0, top, body.width(), body.height());
  // The painter's clip cuts off neighbouring pages; the same rectangle in the context lets the
  // layout skip blocks outside it.
  painter.setClipRect(clip);
  context.clip = clip;
  body_->documentLayout()->draw(&painter, context);
  painter.restore();
}

bool TReportPages::Print(QPagedPaintDevice& device) const {
  // Puts the origin at the paper's corner, as the pages bring their own margins.
  if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
  // A point is 20 twips, so 11906 twips are 595.3 points. Set before painting starts, so the first
  // page has it too.
  device.setPageLayout(QPageLayout(
      QPageSize(QSizeF(setup_.PaperWidth / 20.0, setup_.PaperHeight / 20.0), QPageSize::Point, QString(),
                QPageSize::FuzzyMatch),
      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double sx = device.logicalDpiX() / kLayoutDpi;
  const double sy = device.logicalDpiY() / kLayoutDpi;
  for (int page = 1; page <= PageCount(); ++page) {
    // Before each page but the first, so no blank sheet follows the last.
    if (page > 1) device.newPage();
    painter.save();
    painter.scale(sx, sy);
    PaintPage(painter, page);
    painter.restore();
  }
  return painter.end();
}

}  // namespace printview
