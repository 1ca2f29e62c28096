#pragma once
// concdesold's part of the drawing sheet of a member: which cross-sections
// the sheet draws with their letters, and the fonts and places of a
// cross-section's mark ("A-A") and its bar labels in sheet device units.
// The sheet itself (member, bars, scale legend, metafile) is concdes's.
#include <string>
#include <vector>

namespace concdesold {

struct SheetCrossSection {
  char Letter = 'A';
  double X = 0;  // m from end A
};
// The positions typed (metres, blanks between): 'A' for the first, then
// 'B', 'C' …; a position outside 0..L draws nothing but uses its letter.
std::vector<SheetCrossSection> SheetCrossSections(const std::string& positions, double length);

struct SheetFont {
  int Height = 0, Width = 0;  // device units
};
// k: device units per millimetre of the sheet, t: the text scale factor.
SheetFont SectionMarkFont(double k, double t);
SheetFont BarLabelFont(double k, double t);
// "A-A".
std::string SectionMarkText(char letter);

struct SheetPoint {
  double X = 0, Y = 0;
};
struct SectionMarkPlace {
  SheetPoint Text;     // where the mark is written
  SheetPoint LineEnd;  // the line from the text's point down to here
};
// e1, e2: the section's extents across and along it; w: the mark's width;
// scale: the cross-sections' scale (1:scale).
SectionMarkPlace SectionMarkPlaceOf(double e1, double e2, double w, double k, double t, double scale);
// The line the bar labels start from: the larger of −c·0.5·100·k·t/s and e2.
double BarLabelStart(int labelCount, double e2, double k, double t, double scale);

}  // namespace concdesold
