#pragma once
// concdesold's part of the drawing sheet of a member: which cross-sections
// the sheet draws with their letters, and the fonts and places of a
// cross-section's mark ("A-A") and its bar labels in sheet device units.
// The sheet itself (member, bars, scale legend, metafile) is concdes's.
#include <optional>
#include <string>
#include <vector>

#include "rcdesign/drawing/sheet/reinforcement_sheet.h"

namespace rcdesign {
struct ZelbetRecord;
}

namespace concdesold {

struct DesignContext;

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
// Places as (across, along) the section: on the sheet, across is the
// section's y (upwards) and along its x.
struct SectionMarkPlace {
  SheetPoint Text;     // where the mark is written
  SheetPoint LineEnd;  // the line from the text's point to here
};
// e1, e2: the section's extents across and along it; w: the mark's width;
// scale: the cross-sections' scale (1:scale). On the sheet e1 is the
// section's top and e2 its left face, so that the mark stands over the
// left of the section as the sheet leaves room for it.
SectionMarkPlace SectionMarkPlaceOf(double e1, double e2, double w, double k, double t, double scale);
// The line the bar labels start from: the larger of −c·0.5·100·k·t/s and e2.
double BarLabelStart(int labelCount, double e2, double k, double t, double scale);

// The sheet's units per millimetre for these fonts and places: its fonts
// are given in its own units (0.1 mm), as concdes's sheet gives them.
inline constexpr double kSheetUnitsPerMm = 1;

// The cross-section at x (m) for the sheet, built as the section window
// builds it (interpolated for a haunched member) into scratch state, so
// the dialog's cursor, section and bars stay as they are: the outlines,
// the line of bar centres and the present bars (mm, centroid origin, y
// upwards), each bar with the sheet's index of its group. Nothing without
// a concrete section there.
std::optional<rcdesign::drawing::SheetSection> SheetSectionAt84(DesignContext& context,
                                                                const rcdesign::ZelbetRecord& record, double x);
// One cut of the sheet drawn the 1984 program's way: the profiles'
// outlines, the line of bar centres and the bars in the drawing colours of
// the options (KolorTekst and KolorWymiar lent and given back), the mark
// and the bar labels. False without a section: the sheet draws its own.
bool DrawSheetCut84(DesignContext& context, const rcdesign::ZelbetRecord& record, rcdesign::drawing::SheetCut& cut);
// The member of the sheet with its groups and zones, its cuts drawn by the
// two above over the given context and record (which must outlive it).
rcdesign::drawing::SheetMember SheetMemberOf84(DesignContext& context, const rcdesign::ZelbetRecord& record);

}  // namespace concdesold
