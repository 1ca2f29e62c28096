#pragma once
// Reads the RTF the suite writes into a QTextDocument: the font table with
// its character sets, sizes, bold, italic, underline, super- and
// subscript, colours, paragraphs with alignment, indents and spacing, tabs,
// tables (\trowd, \cellx, \cell, \row, cell borders), \uN and \'xx, and
// metafile pictures (\pict\wmetafile8) played through the WMF player.
// Headers, footers, field instructions and unknown destinations are
// skipped, unknown control words ignored.
#include <string_view>

class QTextDocument;

namespace platform {

struct RtfReadOptions {
  // Pixels per inch of the pictures' images (a twip is 1/1440 inch).
  double PicturePixelsPerInch = 96;
  // The page (twips, A4 by default): no picture's image is larger.
  int PageWidthTwips = 11906;
  int PageHeightTwips = 16838;
};

// Replaces the document's content; false when the text does not begin
// with "{\rtf".
bool ReadRtf(std::string_view rtf, QTextDocument& document, const RtfReadOptions& options = {});

}  // namespace platform
