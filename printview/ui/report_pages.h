#pragma once
// The pages of a report as the printer, the PDF file and the preview lay
// them out: the paper and margins the RTF gives (\paperw, \paperh, \margl,
// \margr, \margt, \margb, \headery, \footery), the page header and footer
// groups on every page with \chpgn as the page number, the body broken into
// pages of the printable area, and every picture no wider (and no taller)
// than that area.
//
// Layout units are pixels of 96 per inch whatever the device; painting
// scales them to the device's resolution, so every device breaks the pages
// alike.
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <string>
#include <string_view>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace printview {

inline constexpr double kLayoutDpi = 96;

// Twips (1/1440 inch); the defaults are A4 with the suite's margins.
struct TPageSetup {
  int PaperWidth = 11906;
  int PaperHeight = 16838;
  int MarginLeft = 1134;
  int MarginRight = 850;
  int MarginTop = 1134;
  int MarginBottom = 1134;
  int HeaderY = 720;  // from the top edge to the header's top
  int FooterY = 720;  // from the bottom edge to the footer's bottom
};

// The page words of the document's own group (not those inside groups).
TPageSetup ReadPageSetup(std::string_view rtf);

// The content of the first header (\header or \headerr) or footer
// (\footer or \footerr) group, as a document of its own with the report's
// font table; empty when there is none.
std::string HeaderFooterRtf(std::string_view rtf, bool footer);

// Shrinks every picture of `doc` whose width exceeds `maxWidth` or whose
// height exceeds `maxHeight` (layout units), keeping its proportions;
// `pictureScale` first turns the images' stored sizes into layout units.
void FitPictures(QTextDocument& doc, double maxWidth, double maxHeight, double pictureScale = 1);

class TReportPages {
 public:
  // `pictureDpi`: the resolution of the pictures' bitmaps.
  explicit TReportPages(std::string_view rtf, double pictureDpi = 150);
  ~TReportPages();
  TReportPages(const TReportPages&) = delete;
  TReportPages& operator=(const TReportPages&) = delete;

  const TPageSetup& Setup() const { return setup_; }
  int PageCount() const;
  // The plain text of the header and the footer of page `page` (from 1).
  QString HeaderText(int page) const;
  QString FooterText(int page) const;
  // Paper, printable body area, header and footer boxes in layout units.
  QRectF Paper() const;
  QRectF Body() const;
  const QTextDocument& BodyDocument() const { return *body_; }

  // Draws page `page` (from 1) with the painter set to layout units and the
  // paper's corner at the origin.
  void PaintPage(QPainter& painter, int page) const;
  // Sets the device to the report's paper with no margins of its own and
  // draws every page on it; false when the device cannot be painted on.
  bool Print(QPagedPaintDevice& device) const;

 private:
  std::unique_ptr<QTextDocument> HeaderFooter(bool footer, int page) const;

  TPageSetup setup_;
  std::string header_;
  std::string footer_;
  QImage layoutDevice_;
  std::unique_ptr<QTextDocument> body_;
};

}  // namespace printview
