#pragma once
// What the reinforcement sheet takes from a design record and the options,
// and the drawing panel's entries as typed. Free of any string table, so
// that concdes and concdesold both build their sheets on it.
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "rcdesign/drawing/sheet/reinforcement_sheet.h"

namespace rcdesign {

struct DesignContext;
struct OutlineState;
struct ZelbetRecord;

inline constexpr std::array<std::string_view, 5> kDrawingSheets{"A0  1188x820", "A1  820x594", "A2  594x420",
                                                               "A3  420x297", "A4  297x210"};
inline constexpr std::size_t kSectionPositionsLimit = 63;

// A scale 1:n typed: n rounded; below 1 it becomes 1.
double ScaleEntry(std::string_view text, double previous);
// The text factor typed: below 0.1 it becomes 1, above 3 it becomes 3.
double TextFactorEntry(std::string_view text, double previous);
// The section positions typed, without outer blanks.
std::string SectionPositionsEntry(std::string_view text);
// A support offset typed in cm, stored in m as its absolute value (a
// 6-byte real of the record); false when it equals the stored one.
bool SupportOffsetEntry(double& stored, std::string_view text);

// The drawing panel's values: the scales and the text factor of the
// options, the record's support offsets.
struct DrawingSettings {
  double Scale = 10, SectionScale = 20, TextFactor = 1;
  double OverhangA = 0, OverhangB = 0, SupportEdgeA = 0, SupportEdgeB = 0;  // m
};
// The panel's edit texts by item id (offsets in cm).
std::map<int, std::string> DrawingSettingsTexts(const DrawingSettings& settings, const std::string& positions);

// The member, its bar groups and stirrup zones as the sheet draws them;
// `cover` (mm) is the program's own default cover.
drawing::SheetMember SheetMemberOf(const DesignContext& context, const ZelbetRecord& record, double cover);
// A cut's outlines from the working section's outline: each run of edges
// of one part joined end to start is one closed outline; the line of bar
// centres follows the outer one.
void AddSheetOutlines(const OutlineState& outline, drawing::SheetSection& section);
// The drawing panel's settings with the options' colours and the program's
// positions text.
drawing::SheetSettings SheetSettingsOf(const std::string& positions);

}  // namespace rcdesign
