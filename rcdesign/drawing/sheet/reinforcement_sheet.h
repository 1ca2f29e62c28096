#pragma once
// The reinforcement drawing sheet: the member's elevation with its stirrups
// and bars, the bar schedule under it and the chosen cross-sections to the
// right, drawn in 0.1 mm units onto any device (the metafile for the
// clipboard, the recording device in tests). Plain inputs, no globals.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/dc.h"

namespace platform {
enum class WmfMapMode : std::uint16_t;
}

namespace rcdesign::drawing {

struct SheetPoint {
  double x = 0, y = 0;
};

// A bar group: its six-point polyline along the member (x m from the start,
// y m from the axis), its diameter (mm) and where it starts and ends along
// the member (0..1).
struct SheetBarGroup {
  std::array<SheetPoint, 6> Shape{};
  double Diameter = 0;
  double Start = 0, End = 1;
};

// A stirrup zone: start and end along the member (0..1), spacing and the
// first stirrup's offset (m).
struct SheetZone {
  double Start = 0, End = 1, Spacing = 0.2, SpacingSo = 0.05;
};

// A bar of a cross-section: its centre (mm, section frame), diameter (mm)
// and the index of its bar group in the member's list.
struct SheetSectionBar {
  SheetPoint Centre;
  double Diameter = 0;
  int Group = -1;
};

// The cross-section at a position as the section window builds it: its
// closed outlines, the line of bar centres inset by the cover and the
// present bars (mm, origin at the centroid, y upwards).
struct SheetSection {
  std::vector<std::vector<SheetPoint>> Outlines;
  std::vector<SheetPoint> StirrupLine;
  std::vector<SheetSectionBar> Bars;
};

class SheetCut;

struct SheetMember {
  double Length = 0;                          // m
  double TopStart = 0, BottomStart = 0;       // m, |ymax| and |ymin| of the start section
  double TopEnd = 0, BottomEnd = 0;           // m, at the end
  double LeftStart = 0, RightStart = 0;       // m, |xmin| and |xmax|
  double LeftEnd = 0, RightEnd = 0;
  bool TopInclined = true;                    // the bottom face lies on y = 0
  double SupportEdgeA = 0, SupportEdgeB = 0;  // m
  double BeyondA = 0, BeyondB = 0;            // m
  int SteelIndex = 0;                         // 0..4: bars get hooks
  double Cover = 25;                          // mm
  bool StirrupsOn = false;
  std::vector<SheetBarGroup> Groups;
  std::vector<SheetZone> Zones;
  // The cross-section at x (m from the start); without it, or when it gives
  // nothing, a cut is the member's extents at x without bars.
  std::function<std::optional<SheetSection>(double x)> SectionAt;
  // A program that draws its cross-sections its own way draws each cut
  // here; false leaves the cut to the sheet.
  std::function<bool(SheetCut& cut)> DrawCut;

  double DepthStart() const { return TopStart + BottomStart; }
  double DepthEnd() const { return TopEnd + BottomEnd; }
  double Depth() const;
  double DepthAt(double x) const;
  double BottomAt(double x) const;
  double TopAt(double x) const;
};

struct SheetSettings {
  int Sheet = 3;  // 0 A0 .. 4 A4
  double Scale = 10, SectionScale = 20, TextFactor = 1;
  std::string Positions;
  bool SwapTextCoordinates = false;
  platform::Color Axis = platform::RGB(0, 0, 255), Outline = platform::kBlack, Bars = platform::RGB(255, 0, 0),
                  BarLabels = platform::kBlack, Stirrups = platform::RGB(0, 128, 0),
                  SectionOutline = platform::kBlack, SectionMarks = platform::kBlack, OtherTexts = platform::kBlack;
};

// W × H mm of the sheet at `index` (clamped to 0..4).
std::array<int, 2> SheetSize(int index);

// A drawn bar: one bar group on the sheet with its parts.
struct TPretRys {
  double Diameter = 0;
  double TotalLength = 0;
  std::array<double, 6> PartLength{};  // 1..5 used
  double HookLength = 0;
  std::int32_t Count = 1;
  std::int32_t GroupIndex = 0;
  SheetPoint LabelPoint;        // mm, section frame: where its label in a cut goes
  std::uint8_t LabelSide = 0;  // 0 left, 1 right, 2 top, 3 bottom
  std::array<SheetPoint, 6> Points{};
  bool BendsUp = true;
};

// Six points in the elevation frame (start at x = -L/2).
std::array<SheetPoint, 6> BarShapeOnSheet(const SheetBarGroup& group, const SheetMember& member);
TPretRys MakeDrawnBar(const SheetMember& member, int groupIndex);
// -1, 0 or +1: the order of the bar schedule.
int CompareDrawnBars(const SheetMember& member, const TPretRys& a, const TPretRys& b);
// Every group in list order, each inserted in order after its addition (the
// comparison is not antisymmetric, so a sort would give another order).
std::vector<TPretRys> DrawnBars(const SheetMember& member);

// A cross-section position: its letter, where it is, whether it is drawn,
// and its column (0..3) and slot within the column.
struct SectionSlot {
  char Letter = 'A';
  double X = 0;
  bool Drawn = false;
  int Column = 0, Slot = 0;
};
std::vector<SectionSlot> SectionSlots(std::string_view positions, double length);

// A frame onto the sheet: x to the right, y upwards in the frame,
// downwards in sheet units.
struct SheetFrame {
  double OriginX = 0, OriginY = 0, Scale = 1;  // Scale: sheet units per frame unit
  platform::Point operator()(double x, double y) const;
  platform::Point operator()(SheetPoint p) const { return (*this)(p.x, p.y); }
};

// A cross-section as the sheet hands it to SheetMember::DrawCut: the sheet
// has placed it (section mm in `Frame`) and numbered the bars; the program
// draws the section and its mark, and has the sheet label the bars with the
// font and pen it selected.
class SheetCut {
 public:
  SheetCut(platform::Dc& dc, const SheetSettings& settings, const SectionSlot& slot, const SheetSection& section,
           SheetFrame frame)
      : Device(dc), Settings(settings), Slot(slot), Section(section), Frame(frame) {}
  SheetCut(const SheetCut&) = delete;
  SheetCut& operator=(const SheetCut&) = delete;
  virtual ~SheetCut() = default;

  platform::Dc& Device;
  const SheetSettings& Settings;
  const SectionSlot& Slot;       // letter and position
  const SheetSection& Section;  // what SectionAt gave there
  const SheetFrame Frame;

  // The sheet's text writer: x and y exchanged when the settings say.
  virtual void Text(platform::Point at, const std::string& text) = 0;
  // First pass over the numbered bars: the side of the box (section mm)
  // that each bar's label goes to; gives the number of labels above it.
  virtual int PlaceBarLabels(double xmin, double xmax, double ymin, double ymax) = 0;
  // Second pass, with the device's font and pen: the labels and their
  // leaders, the row above the box from x = topStart (mm).
  virtual void WriteBarLabels(double topStart) = 0;
};

// "Skala 1:" followed by the scale.
std::string ScaleTitle(double scale);
// "Nr" n "   " count 'o'|'#' diameter "  L=" total length.
std::string DrawnBarLabel(int number, const TPretRys& bar);

// "Nr " n: a bar's label in a cross-section.
std::string SectionBarLabel(int number);

// Draws the whole sheet; the window is 10·W × 10·H units, y downwards.
void DrawReinforcementSheet(platform::Dc& dc, const SheetMember& member, const SheetSettings& settings);
// The sheet as metafile bytes (placeable, 254 units per inch for 0.1 mm):
// fixed 0.1 mm units (y upwards, the box from (0, −10·H) to (10·W, 0)) or
// stretched to where it is placed (the box from (0, 0) to (10·W, 10·H)).
std::string ReinforcementSheetMetafile(const SheetMember& member, const SheetSettings& settings,
                                       platform::WmfMapMode mapping);

}  // namespace rcdesign::drawing
