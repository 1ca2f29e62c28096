/*
 * Draws the structure and the cross-sections into Windows metafiles and appends them to the report
 * as RTF picture groups. A model picture either fits one page or, at a fixed scale, is measured in
 * a first pass without a device and then cut into tiles. Its mapping travels in a drawing context,
 * while a section sketch goes through a replaceable drawer and the kernel's shared world mapping,
 * which has to be put back afterwards. Sizes are in twips up to the point where the RTF header is
 * written.
 */
#include "framecalc/results/report_pictures.h"

#include <algorithm>
#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/load_drawing.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/results/print_choices.h"
#include "framecalc/results/report_text.h"
#include "framecalc/sections/section_drawing.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/measuring_dc.h"
#include "platform/core/wmf_writer.h"

namespace framecalc::results {
namespace {

// An inch has 1440 twips and 2540 hundredths of a millimetre, and 2540 / 1440 = 1.76389. A width
// of 9071 twips becomes 16000, that is 160 mm.
constexpr double kTwipsToHundredthsMm = 1.7638888888888888889;

SectionSketchDrawer& SketchDrawer() {
  // DrawSectionSketch serves until another drawer is set. Setting an empty one is allowed:
  // ReportSectionPicture then writes its picture without a drawing.
  static SectionSketchDrawer drawer = DrawSectionSketch;
  return drawer;
}

// Print mode of the kernel's font sizes, on for the life of the object.
class PictureMode {
 public:
  PictureMode() { kernel::Kernel().ReportPicture = 1; }
  // Sets 0 and not the earlier value, so two of these must not be nested: the end of the inner one
  // would switch the mode off for the outer.
  ~PictureMode() { kernel::Kernel().ReportPicture = 0; }
  PictureMode(const PictureMode&) = delete;
  PictureMode& operator=(const PictureMode&) = delete;
};

// The zeros are no real bounds until a point has been added; any tells an empty box from one
// around the origin.
struct OutlineBox {
  bool any = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  void Add(double x, double y) {
    if (!any) {
      minX = maxX = x;
      minY = maxY = y;
      any = true;
    }
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
};

// The placed outline points of a section's profiles, the first two left out.
void AddSectionOutline(const sections::TPrzekroj& sec, OutlineBox& box) {
  for (const auto& p : sec.Profiles) {
    sections::TOutline o;
    // The outline is fetched first and then placed in the section; without the second step the
    // profiles' boxes would not lie where the profiles do. Points count from 1, and an outline
    // with two points or fewer adds nothing.
    p->GetOutline(o);
    p->PlaceOutline(o);
    for (int i = 3; i <= o.N; ++i) box.Add(o[i].x, o[i].y);
  }
}

// Each bit of flags adds one thing: 1 node numbers, 2 bar numbers, 4 section labels, 8 dimension
// lines, 16 imperfections, 32 loads. Dimension lines also need the user's choice, and groups
// matters only with bit 32. A null device is used for the measuring pass, which must take the same
// flags as the drawing.
void DrawContent(geometry::DrawingContext& ctx, platform::Dc* device, platform::Dc& reference, int flags,
                 std::uint32_t groups) {
  const TPrintChoices& c = PrintChoices();
  geometry::StructureFlags f;
  f.Nodes = c.NodesOnPictures;
  f.DimensionLines = (flags & 8) != 0 && c.DimensionLines;
  f.NodeNumbers = (flags & 1) != 0;
  f.BarNumbers = (flags & 2) != 0;
  geometry::DrawStructure(ctx, device, reference, f);
  if ((flags & 4) != 0) geometry::DrawBarSectionLabels(ctx, device, reference);
  if ((flags & 16) != 0) geometry::DrawImperfections(ctx, device);
  if ((flags & 32) != 0) geometry::DrawLoads(ctx, device, reference, c.ValuesOnPictures, groups);
}

// The caller sets the mapping first; this sets only the visible area. Text is measured by the
// reference device, as in the measuring pass, so both passes agree on its size.
void EmitMetafilePicture(geometry::DrawingContext& ctx, std::int32_t w, std::int32_t h, int flags,
                         std::uint32_t groups, platform::Dc& reference) {
  platform::WmfWriter wmf(reference.Measure());
  wmf.SetWindowExt(w, h);
  wmf.SetWindowOrg(0, 0);
  ctx.VisibleRect = {0, 0, w, h};
  DrawContent(ctx, &wmf, reference, flags, groups);
  Report().Buffer += RtfPictureGroup(wmf.Bytes(), w, h);
}

// One k for both axes keeps the drawing free of distortion. The text scale u is passed separately,
// so lettering does not follow the drawing's scale.
void SetPictureMapping(geometry::DrawingContext& ctx, double originX, double originY, double k, double u) {
  ctx.Mapping.WorldOriginX = originX;
  ctx.Mapping.WorldOriginY = originY;
  ctx.Mapping.WorldScaleX = k;
  ctx.Mapping.WorldScaleY = k;
  ctx.Mapping.WorldTextScale = u;
}

}  // namespace

platform::Dc& ReportReferenceDevice() {
  static platform::MeasuringDc device(platform::ApproximateTextMeasure());
  return device;
}

ModelBox ModelBounds(double margin) {
  const model::TModelTables& m = model::Model();
  ModelBox box;
  if (m.NodeCount < 1) return box;
  box.Left = box.Right = m.Node(1).X;
  box.Top = box.Bottom = m.Node(1).Y;
  for (int i = 2; i <= m.NodeCount; ++i) {
    box.Left = std::min(box.Left, m.Node(i).X);
    box.Right = std::max(box.Right, m.Node(i).X);
    box.Bottom = std::min(box.Bottom, m.Node(i).Y);
    box.Top = std::max(box.Top, m.Node(i).Y);
  }
  // The margin comes from the longer side and goes on all four: nodes spanning 10 by 4 with 0.15
  // get 1.5 on each side, 13 by 7 in all. A straight row of nodes thus gets a height too; nodes in
  // a single point keep a box of size zero.
  const double e = margin * std::max(box.Right - box.Left, box.Top - box.Bottom);
  box.Left -= e, box.Right += e, box.Top += e, box.Bottom -= e;
  return box;
}

TileGrid ComputeTiles(std::int64_t width, std::int64_t height, std::int64_t pageWidth, std::int64_t pageHeight) {
  TileGrid g;
  // Rounds up, but forgives an excess of up to 0.001 so that rounding does not add an almost empty
  // page: 2.0005 gives 2, 2.3 gives 3. The result is at least 1, which also protects the divisions
  // below.
  auto count = [](double ratio) {
    int n = static_cast<int>(std::trunc(ratio));
    if (ratio - n > 0.001) ++n;
    return std::max(n, 1);
  };
  g.Across = count(static_cast<double>(width) / static_cast<double>(pageWidth));
  g.Down = count(static_cast<double>(height) / static_cast<double>(pageHeight));
  // The tiles share the width equally and are not filled page by page: 20000 on a page of 9071
  // gives 3 tiles of 6667.
  g.TileWidth = static_cast<std::int32_t>(std::lround(static_cast<double>(width) / g.Across));
  g.TileHeight = static_cast<std::int32_t>(std::lround(static_cast<double>(height) / g.Down));
  return g;
}

std::string TileTitle(const std::string& caption, int scaleN, const TileGrid& grid, int row, int column) {
  std::string title = caption.empty() ? std::string{} : caption + "  ";
  title += "Skala 1:" + kernel::FloatToText(10, 0, scaleN);
  // Part numbers appear only in a direction that is really divided; the first of three columns
  // reads x:1/3.
  if (grid.Across > 1) title += " x:" + std::to_string(column + 1) + "/" + std::to_string(grid.Across);
  if (grid.Down > 1) title += " y:" + std::to_string(row + 1) + "/" + std::to_string(grid.Down);
  return title;
}

std::string RtfPictureGroup(const std::string& wmfBytes, std::int32_t width, std::int32_t height) {
  auto p = [](double v) { return kernel::FloatToText(9, 0, v); };
  // The header mixes units: picw and pich are in hundredths of a millimetre, picwgoal and pichgoal
  // in twips.
  std::string out = "{\\pict\\picscalex100\\picscaley100\\wmetafile8\\picw" + p(width * kTwipsToHundredthsMm) +
                    "\\pich" + p(height * kTwipsToHundredthsMm) + "\\picwgoal" + p(width) + "\\pichgoal" + p(height) +
                    " \r\n";
  out += platform::WmfRtfHex(wmfBytes);
  out += "}";
  return out;
}

void DrawReportPictureContent(geometry::DrawingContext& ctx, platform::Dc* device, platform::Dc& reference, int flags,
                              std::uint32_t groups) {
  DrawContent(ctx, device, reference, flags, groups);
}

void ReportModelPicture(int flags, std::uint32_t groups, const std::string& caption) {
  const TPrintChoices& c = PrintChoices();
  platform::Dc& reference = ReportReferenceDevice();
  const ModelBox box = ModelBounds(0.15);
  const double schemeScale = std::max(model::TaskState().PrintSchemeScale, 0.01);
  const double u = 11 * schemeScale;
  PictureMode mode;
  geometry::DrawingContext ctx;
  ctx.PrintMode = true;
  ctx.PrintFontFactor = kernel::Kernel().WspCzcinonkiWydruku;
  if (c.FixedScale) {
    const int n = c.ScaleN;
    // Only spacing is written here, because each tile carries the caption in its own title.
    if (!caption.empty()) {
      RtfAddLine("", false);
      RtfAddLine("", false);
    }
    const auto wp = std::lround(kReportPageWidthMm / 25.4 * 1440);
    const auto hp = std::lround((kReportPageHeightMm - 20) / 25.4 * 1440);
    // Twips per metre at 1:n, from 100 cm, 2.54 cm to the inch and 1440 twips to the inch. At
    // 1:100 this is 566.9 twips, or 1 cm on paper.
    const double k = 1440 * 100 / (2.54 * n);
    SetPictureMapping(ctx, box.Left, box.Top, k, u);
    ctx.ResetExtent();
    // Draws without a device just to collect the extent. The node box is not enough, since labels,
    // loads and dimension lines can reach past it.
    DrawContent(ctx, nullptr, reference, flags, groups);
    const platform::Rect ext = ctx.DrawnExtent;
    // Left beyond right means that nothing was drawn, so there is nothing to divide into tiles.
    if (ext.left > ext.right) return;
    const std::int64_t w = std::int64_t{ext.right} - ext.left;
    const std::int64_t h = std::int64_t{ext.bottom} - ext.top;
    // Turns the extent back into model coordinates. Y is subtracted because it grows upwards in
    // the model and downwards in the picture.
    const double x0 = ext.left / k + box.Left;
    const double y0 = box.Top - ext.top / k;
    const double ww = static_cast<double>(w) / k;
    const double wh = static_cast<double>(h) / k;
    const TileGrid grid = ComputeTiles(std::max<std::int64_t>(w, 1), std::max<std::int64_t>(h, 1), wp, hp);
    for (int i = 0; i < grid.Down; ++i) {
      for (int j = 0; j < grid.Across; ++j) {
        // 0.005 * n metres is 5 mm on paper at 1:n. The origin moves out by that much and the tile
        // grows by 567 twips, 1 cm, so each tile has 5 mm more on every side and neighbours
        // overlap by 1 cm.
        SetPictureMapping(ctx, x0 + j * ww / grid.Across - 0.005 * n, y0 - i * wh / grid.Down + 0.005 * n, k, u);
        RtfAddLine("", false);
        RtfAddLine(TileTitle(caption, n, grid, i, j), true);
        RtfAddLine("", true);
        EmitMetafilePicture(ctx, grid.TileWidth + 567, grid.TileHeight + 567, flags, groups, reference);
        RtfAddLine("", false);
        RtfAddLine("", false);
      }
    }
    return;
  }
  double ww = box.Right - box.Left;
  double wh = box.Top - box.Bottom;
  // The sizes are zero for a model without nodes or with all of them in one point; 1 avoids
  // dividing by zero below.
  if (ww <= 0) ww = 1;
  if (wh <= 0) wh = 1;
  if (!caption.empty()) {
    RtfAddLine("", false);
    RtfAddLine("", false);
    RtfAddLine(caption, true);
    RtfAddLine("", true);
  }
  // The limits are 160 by 240 mm in twips. A box of 13 by 7 takes the full 9071 in width and 7 /
  // 13 of it, 4884, in height.
  std::int32_t w = 9071, h = 13606;
  if (ww > wh) {
    h = static_cast<std::int32_t>(std::lround(wh / ww * 9071));
  } else {
    w = static_cast<std::int32_t>(std::lround(ww / wh * 13606));
  }
  // Rounding makes the two ratios differ slightly; the smaller one keeps the whole box inside the
  // picture.
  const double k = std::min(w / ww, h / wh);
  SetPictureMapping(ctx, box.Left, box.Top, k, u);
  EmitMetafilePicture(ctx, w, h, flags, groups, reference);
  RtfAddLine("", false);
}

// Section b adds its outline only; the dimension chains, axes and labels chosen by the flags
// belong to a.
void DrawSectionSketch(sections::TPrzekroj& a, sections::TPrzekroj* b, int flags, platform::Dc& dc) {
  sections::DrawSection(a, dc, true, platform::PenStyle::Solid);
  if (b != nullptr) sections::DrawOutlines(*b, dc, platform::PenStyle::Solid);
  if ((flags & 8) != 0) sections::DrawSectionDimensionChains(a, dc);
  if ((flags & 2048) != 0) sections::DrawSectionAxes(a, dc);
  if ((flags & 4) != 0) sections::DrawProfileLabels(a, dc);
}

void SetSectionSketchDrawer(SectionSketchDrawer drawer) { SketchDrawer() = std::move(drawer); }

// Takes the first scale in the list at which the common box of all selected outlines fits, or 500
// when none does. Without a selected outline the answer is 1. SectionSelected must be filled
// beforehand.
int ChooseSectionScale(std::int32_t width, std::int32_t height) {
  const sections::TSectionTable& st = sections::SectionTable();
  const TPrintChoices& c = PrintChoices();
  OutlineBox box;
  for (int s = 1; s <= st.SectionCount(); ++s) {
    if (c.SectionSelected[static_cast<std::size_t>(s)] != 0 && st.Get(s) != nullptr) AddSectionOutline(*st.Get(s), box);
  }
  const double u = 15;
  // Keeps room for dimension chains: 62 * 15 = 930 and 47 * 15 = 705 leave 7070 by 7295 twips of
  // 8000 by 8000, about 124.7 by 128.7 mm. An outline 150 wide and 300 high fails at 1:2 (257 mm
  // high) and gets 1:5.
  const double w = width - std::lround(62 * u);
  const double h = height - std::lround(47 * u);
  for (int s : {1, 2, 5, 10, 20, 25, 50, 100, 250, 500}) {
    if (!box.any || (box.maxX - box.minX <= w / 1440 * 25.4 * s && box.maxY - box.minY <= h / 1440 * 25.4 * s)) return s;
  }
  return 500;
}

void ReportSectionPicture(int flags, int a, int b, int scale, const std::string& caption) {
  sections::TSectionTable& st = sections::SectionTable();
  sections::TPrzekroj* secA = st.Get(a);
  if (secA == nullptr || a < 1) return;
  // The same section given twice is drawn once.
  sections::TPrzekroj* secB = b != a && b >= 1 ? st.Get(b) : nullptr;
  double w = 8000, h = 8000;
  OutlineBox box;
  AddSectionOutline(*secA, box);
  if (secB != nullptr) AddSectionOutline(*secB, box);
  const double u = 11;
  PictureMode mode;
  const double k = 1440 / 25.4 / scale;
  if ((flags & 8) != 0) {
    // With dimension chains the box reaches section A's drawing with its
    // chains: the room the chains take beside and below A's outline.
    OutlineBox own;
    AddSectionOutline(*secA, own);
    const sections::SectionBox chains =
        sections::WithChainRoom({own.minX, own.maxX, own.maxY, own.minY}, 1, u, k, k);
    box.maxX = chains.MaxX;
    box.minY = chains.MinY;
    w -= std::lround(62 * u);
    h -= std::lround(47 * u);
  }
  if (!caption.empty()) {
    RtfAddLine(caption, false);
    RtfAddLine("", false);
  }
  // Centres the box by putting half of the spare room on each side. At 1:5, k is 11.34 and 8000
  // twips show 705.6 mm, so an outline 300 mm wide starts 202.8 mm from the left edge.
  const double originX = box.minX - (w / k - (box.maxX - box.minX)) / 2;
  const double originY = box.maxY + (h / k - std::fabs(box.minY - box.maxY)) / 2;
  // 682 is 62 * 11 and 517 is 47 * 11, the room taken off above for the chains. With chains the
  // picture is 8000 by 8000 again; without them it is 8682 by 8517.
  const auto width = static_cast<std::int32_t>(w + 682);
  const auto height = static_cast<std::int32_t>(h + 517);
  platform::WmfWriter wmf(ReportReferenceDevice().Measure());
  wmf.SetWindowExt(width, height);
  wmf.SetWindowOrg(0, 0);
  // The mapping is shared by the whole kernel, so a copy is kept and put back once the sketch is
  // drawn; later drawing would otherwise use the sketch's scale and origin.
  const kernel::WorldMappingState saved = kernel::WorldMapping();
  kernel::SetWorldMapping(wmf, originX, k, originY, k, u);
  if (SketchDrawer()) SketchDrawer()(*secA, secB, flags, wmf);
  kernel::WorldMapping() = saved;
  Report().Buffer += RtfPictureGroup(wmf.Bytes(), width, height);
  RtfAddLine("", false);
  RtfAddLine(GetReportString(592) + kernel::FloatToText(6, 0, scale), false);
}

}  // namespace framecalc::results
