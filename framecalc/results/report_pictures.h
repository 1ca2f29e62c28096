#pragma once
// The pictures of framecalc's report: structure pictures (at 1 : N in
// page-sized tiles, or fitted into a 16 cm × 24 cm box) and section
// sketches, each drawn into a metafile and appended to the report as an
// RTF picture group in hexadecimal. Pictures are measured in twips.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/dc.h"

namespace framecalc::sections {
class TPrzekroj;
}
namespace framecalc::geometry {
class DrawingContext;
}

namespace framecalc::results {

// The report's reference device: a fixed measuring device, so a report
// reads the same on every machine.
platform::Dc& ReportReferenceDevice();
// The usable page in millimetres.
inline constexpr int kReportPageWidthMm = 180;
inline constexpr int kReportPageHeightMm = 257;

struct ModelBox {
  double Left = 0, Right = 0, Top = 0, Bottom = 0;
};
// The nodes' box widened on every side by m × its larger dimension.
ModelBox ModelBounds(double margin);

// Tiles of a drawing W × H twips on pages Wp × Hp: a count is the whole
// quotient, one more when the rest exceeds 0.001 of a page.
struct TileGrid {
  int Across = 1, Down = 1;
  std::int32_t TileWidth = 0, TileHeight = 0;
};
TileGrid ComputeTiles(std::int64_t width, std::int64_t height, std::int64_t pageWidth, std::int64_t pageHeight);
// The title of a tile (0-based row and column).
std::string TileTitle(const std::string& caption, int scaleN, const TileGrid& grid, int row, int column);

// The picture group of a metafile of W × H twips: the \pict head, the
// bytes in upper-case hexadecimal with CR LF after every 127th, and "}".
std::string RtfPictureGroup(const std::string& wmfBytes, std::int32_t width, std::int32_t height);

// The structure's content (flags: 1 node numbers, 2 bar numbers, 4 section
// labels, 8 dimension chains, 16 imperfections, 32 loads of `groups`).
void DrawReportPictureContent(geometry::DrawingContext& ctx, platform::Dc* device, platform::Dc& reference, int flags,
                              std::uint32_t groups);
// One structure picture, or its tiles, with the caption lines (an empty
// caption writes none).
void ReportModelPicture(int flags, std::uint32_t groups, const std::string& caption);

// A section sketch as the report draws it. flags: 4 profile labels,
// 8 dimension chains, 2048 axes; `b` is drawn over `a` in outline when it
// differs.
void DrawSectionSketch(sections::TPrzekroj& a, sections::TPrzekroj* b, int flags, platform::Dc& dc);
// What draws the sketches: DrawSectionSketch unless a test sets another
// (an empty one draws nothing).
using SectionSketchDrawer =
    std::function<void(sections::TPrzekroj& a, sections::TPrzekroj* b, int flags, platform::Dc& dc)>;
void SetSectionSketchDrawer(SectionSketchDrawer drawer);

// The scale denominator of every sketch of a report, for the chosen
// sections (500 when even that is too small).
int ChooseSectionScale(std::int32_t width, std::int32_t height);
// One sketch of section a (and b) at 1 : s, with the caption and the
// scale line.
void ReportSectionPicture(int flags, int a, int b, int scale, const std::string& caption);

}  // namespace framecalc::results
