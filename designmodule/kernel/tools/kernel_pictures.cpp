// Writes the pictures of the kernel's forms as placeable metafiles:
//   <letter>_WMF.wmf  the kind sketches of the profile picker, with their
//                     dimension letters and the recolourable fill;
//   kind_<letter>.wmf the kind buttons' glyphs;
//   layout_<kind>.wmf the timber layout buttons;
//   tool_<name>.wmf   the section form's tool bar images.
//
//   kernel_pictures <output folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "designmodule/kernel/profile_picker_rules.h"
#include "platform/core/dc.h"
#include "platform/core/wmf_writer.h"

namespace {

using platform::Point;
using platform::PointList;

// Coordinates in the outlines, dimensions, layouts and tool images are absolute within this 240 by
// 240 square. Changing the number alone would change the frame around the drawings without scaling
// them.
constexpr int kSketch = 240;  // sketch window, logical units
constexpr platform::Color kGlyphFill = platform::RGB(160, 200, 230);
constexpr platform::Color kDimColour = platform::RGB(0, 0, 160);

// The outline of a kind in the sketch window (y down), as one or two rings.
std::vector<PointList> Shape(char letter) {
  // Each outline is a single ring except 'H', which has two. 'R' has no entry because DrawShape
  // makes it from two ellipses. An unknown letter gives an empty list.
  switch (letter) {
    case 'I':
      return {{{50, 40}, {190, 40}, {190, 60}, {134, 60}, {124, 70}, {124, 170}, {134, 180}, {180, 180}, {180, 200},
               {60, 200}, {60, 180}, {106, 180}, {116, 170}, {116, 70}, {106, 60}, {50, 60}}};
    case 'S':
      return {{{50, 40}, {190, 40}, {190, 58}, {124, 58}, {124, 182}, {175, 182}, {175, 200}, {65, 200}, {65, 182},
               {116, 182}, {116, 58}, {50, 58}}};
    case 'U':
      return {{{70, 40}, {170, 40}, {170, 60}, {106, 60}, {96, 70}, {96, 170}, {106, 180}, {170, 180}, {170, 200},
               {70, 200}}};
    case 'T':
      return {{{50, 40}, {190, 40}, {190, 60}, {134, 60}, {124, 70}, {124, 200}, {116, 200}, {116, 70}, {106, 60},
               {50, 60}}};
    case 'L':
      return {{{70, 40}, {90, 40}, {90, 170}, {100, 180}, {190, 180}, {190, 200}, {70, 200}}};
    case 'Z':
      return {{{116, 40}, {190, 40}, {190, 60}, {134, 60}, {124, 70}, {124, 200}, {50, 200}, {50, 180}, {106, 180},
               {116, 170}}};
    case 'H':
      // The second ring lies 18 units inside the first and becomes the hollow, so the wall is 18
      // thick on each side. That is the span Dimensions marks as "t", 40 to 58.
      return {{{60, 40}, {180, 40}, {180, 200}, {60, 200}}, {{78, 58}, {162, 58}, {162, 182}, {78, 182}}};
    case 'K':
      return {{{40, 190}, {80, 190}, {80, 50}, {160, 50}, {160, 190}, {200, 190}, {200, 202}, {148, 202}, {148, 62},
               {92, 62}, {92, 202}, {40, 202}}};
    case 'B': return {{{70, 40}, {170, 40}, {170, 200}, {70, 200}}};
    case 'D': return {{{70, 40}, {70, 200}, {170, 200}}};
    default: return {};
  }
}

void Text(platform::Dc& dc, Point at, const char* text) {
  // The point given is roughly the middle of the text, not its baseline: the baseline goes 6 units
  // lower, which suits letters 16 units high. Text placed at y 140 stands on y 146.
  dc.SetTextAlign(platform::kTaCenter | platform::kTaBaseline);
  dc.TextOut({at.x, at.y + 6}, text);
}

// A dimension along x at height y, or along y at abscissa x, with its letter.
void DimX(platform::Dc& dc, int x1, int x2, int y, const char* text, int textDy = -6) {
  dc.MoveTo({x1, y});
  dc.LineTo({x2, y});
  dc.MoveTo({x1, y - 5});
  dc.LineTo({x1, y + 6});
  dc.MoveTo({x2, y - 5});
  dc.LineTo({x2, y + 6});
  // A negative textDy puts the letter above the line, a positive one below it. For y 22 and -6 the
  // text point is y 12 and the baseline 18, just over the line. For y 220 and 16 they are 232 and
  // 238, still inside the window.
  Text(dc, {(x1 + x2) / 2, y + textDy - 4}, text);
}

void DimY(platform::Dc& dc, int y1, int y2, int x, const char* text, int textDx = -12) {
  dc.MoveTo({x, y1});
  dc.LineTo({x, y2});
  dc.MoveTo({x - 5, y1});
  dc.LineTo({x + 6, y1});
  dc.MoveTo({x - 5, y2});
  dc.LineTo({x + 6, y2});
  // The default offset puts the letter to the left of the line, a positive one to its right. "H"
  // at x 25 is centred on x 13, and "t" at x 205 with 14 is centred on x 219.
  Text(dc, {x + textDx, (y1 + y2) / 2}, text);
}

// The spans repeat corner coordinates from Shape, so an outline and its dimensions must be changed
// together. The caller selects the font, text colour and pen beforehand. A letter without a case,
// such as 'K', gets no dimensions.
void Dimensions(platform::Dc& dc, char letter) {
  switch (letter) {
    case 'I':
      DimY(dc, 40, 200, 25, "H");
      DimX(dc, 50, 190, 22, "S");
      DimX(dc, 60, 180, 220, "S'", 16);
      DimY(dc, 40, 60, 205, "t", 14);
      DimY(dc, 180, 200, 195, "t'", 14);
      Text(dc, {140, 140}, "g");
      Text(dc, {146, 80}, "vx");
      Text(dc, {146, 100}, "vy");
      break;
    case 'S':
      DimY(dc, 40, 200, 25, "H");
      DimX(dc, 50, 190, 22, "S");
      DimX(dc, 65, 175, 220, "S'", 16);
      DimY(dc, 40, 58, 205, "t", 14);
      DimY(dc, 182, 200, 195, "t'", 14);
      Text(dc, {140, 140}, "g");
      break;
    case 'U':
    case 'Z':
    case 'T':
    case 'L':
    case 'H': {
      DimY(dc, 40, 200, 25, "H");
      const bool l = letter == 'L';
      // The span of "S" follows each outline: U 70 to 170, H 60 to 180, Z 116 to 190, T 50 to 190
      // and L 70 to 190. L has its wide leg at the bottom, so its dimension goes below the shape
      // at y 222.
      DimX(dc, l ? 70 : (letter == 'U' ? 70 : letter == 'H' ? 60 : letter == 'Z' ? 116 : 50),
           l ? 190 : (letter == 'H' ? 180 : letter == 'U' ? 170 : 190), l ? 222 : 22, "S", l ? 16 : -6);
      // The flange is measured at the top, 40 to 60, or 40 to 58 for H. For L it is the bottom
      // leg, 180 to 200.
      DimY(dc, l ? 180 : 40, l ? 200 : (letter == 'H' ? 58 : 60), 212, "t", 14);
      Text(dc, {l ? 104 : letter == 'U' ? 118 : letter == 'H' ? 69 : 140, 125}, "g");
      Text(dc, {letter == 'U' ? 130 : 150, 90}, "vx");
      Text(dc, {letter == 'U' ? 130 : 150, 110}, "vy");
      break;
    }
    case 'R':
      DimY(dc, 40, 200, 25, "H");
      Text(dc, {120, 60}, "g");
      break;
    case 'B':
    case 'D':
      DimY(dc, 40, 200, 45, "H");
      DimX(dc, 70, 170, 222, "S", 16);
      break;
    default: break;
  }
}

void DrawShape(platform::Dc& dc, char letter, platform::Color fill) {
  dc.SelectPen(platform::Pen::Solid(2, platform::kBlack));
  dc.SelectBrush(platform::Brush::Solid(fill));
  // The ring is a filled disc with a smaller white disc painted over it, so its middle is opaque
  // white, while the hollow of 'H' is left unpainted. The order of the two ellipses matters.
  if (letter == 'R') {
    dc.Ellipse({40, 40, 200, 200});
    dc.SelectBrush(platform::Brush::Solid(platform::kWhite));
    dc.Ellipse({60, 60, 180, 180});
    return;
  }
  // With the alternate rule a point inside both rings of 'H' counts as outside, so the hollow
  // stays empty whichever way the rings run.
  dc.SetPolyFillMode(platform::PolyFillMode::Alternate);
  const std::vector<PointList> rings = Shape(letter);
  if (rings.size() == 1) dc.Polygon(rings[0]);
  else dc.PolyPolygon(rings);
}

// The bounds are the same square that Start sets as the window, so both must be given the same
// size. The size also has to fit in 16 bits.
std::string Finish(platform::WmfWriter& wmf, int size) {
  return wmf.PlaceableBytes({0, 0, size, size}, static_cast<std::uint16_t>(size));
}

// Must come before any drawing, since these records set the coordinate system for what follows.
// The transparent background keeps the dimension letters from painting boxes over the shape.
void Start(platform::WmfWriter& wmf, int size) {
  wmf.SetWindowOrg(0, 0);
  wmf.SetWindowExt(size, size);
  wmf.SetBkMode(platform::BkMode::Transparent);
}

std::string Sketch(char letter) {
  platform::WmfWriter wmf;
  Start(wmf, kSketch);
  // The fill brush comes first, so that it is the brush the picker recolours.
  DrawShape(wmf, letter, designmodule::kSketchFill);
  platform::Font f;
  f.face = "Arial";
  // In GDI a negative height asks for the character height without internal leading, here 16
  // units.
  f.height = -16;
  wmf.SelectFont(f);
  wmf.SetTextColor(kDimColour);
  // Replaces the black outline pen of DrawShape. Width 0 is the GDI hairline, one pixel wide at
  // any scale.
  wmf.SelectPen(platform::Pen::Solid(0, kDimColour));
  Dimensions(wmf, letter);
  return Finish(wmf, kSketch);
}

std::string Glyph(char letter) {
  platform::WmfWriter wmf;
  Start(wmf, kSketch);
  DrawShape(wmf, letter, kGlyphFill);
  return Finish(wmf, kSketch);
}

// A layout button: the planks of the kind, as the form lays them out.
std::string Layout(int kind) {
  platform::WmfWriter wmf;
  Start(wmf, kSketch);
  wmf.SelectPen(platform::Pen::Solid(2, platform::kBlack));
  wmf.SelectBrush(platform::Brush::Solid(platform::RGB(230, 200, 140)));
  // Takes the centre and full size of a plank. plank(120, 55, 150, 40) covers x 45 to 195 and y 35
  // to 75. The halves are integer divisions, so an odd size would lose a unit.
  auto plank = [&](int cx, int cy, int w, int h) { wmf.Rectangle({cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2}); };
  switch (kind) {
    case 15:
      // The planks meet without a gap: the flange ends at y 75 and the web, 140 high around y 145,
      // starts there.
      plank(120, 55, 150, 40);
      plank(120, 145, 40, 140);
      break;
    case 16:
      // The flanges cover y 22 to 58 and 182 to 218, and the web fills exactly the 124 units
      // between them. Kind 17 uses the same heights with two webs.
      plank(120, 40, 150, 36);
      plank(120, 120, 40, 124);
      plank(120, 200, 150, 36);
      break;
    case 17:
      plank(120, 40, 160, 36);
      plank(120, 200, 160, 36);
      plank(60, 120, 40, 124);
      plank(180, 120, 40, 124);
      break;
    case 18:
      plank(60, 40, 40, 36);
      plank(180, 40, 40, 36);
      // The middle block spans x 40 to 200 and y 58 to 182. The four small ones touch its top and
      // bottom, flush with its left and right edges.
      plank(120, 120, 160, 124);
      plank(60, 200, 40, 36);
      plank(180, 200, 40, 36);
      break;
    case 21:
    case 23:
      plank(120, 50, 150, 40);
      plank(120, 190, 150, 40);
      break;
    // Of the kinds main asks for, 22 and 24 end here: three separate planks with gaps of 54 units
    // between them.
    default:
      plank(120, 30, 150, 36);
      plank(120, 120, 150, 36);
      plank(120, 210, 150, 36);
      break;
  }
  // The second-code kinds (23, 24) carry a mark of their own.
  if (kind == 23 || kind == 24) {
    wmf.SelectPen(platform::Pen::Solid(3, platform::RGB(0, 0, 160)));
    wmf.MoveTo({20, 120});
    wmf.LineTo({60, 120});
    wmf.MoveTo({180, 120});
    wmf.LineTo({220, 120});
  }
  return Finish(wmf, kSketch);
}

// Each image is the same sheet with a coloured mark drawn after it, so the mark lies on top where
// they overlap. A name that is not recognised gets the cross of "position".
std::string Tool(const std::string& name) {
  platform::WmfWriter wmf;
  Start(wmf, kSketch);
  wmf.SelectPen(platform::Pen::Solid(8, platform::kBlack));
  wmf.SelectBrush(platform::Brush::Solid(kGlyphFill));
  wmf.Rectangle({40, 60, 160, 200});
  if (name == "new") {
    wmf.SelectPen(platform::Pen::Solid(24, platform::RGB(0, 150, 0)));
    wmf.MoveTo({190, 40});
    wmf.LineTo({190, 140});
    wmf.MoveTo({140, 90});
    wmf.LineTo({240, 90});
  } else if (name == "delete") {
    wmf.SelectPen(platform::Pen::Solid(24, platform::RGB(200, 0, 0)));
    wmf.MoveTo({140, 40});
    wmf.LineTo({230, 130});
    wmf.MoveTo({230, 40});
    wmf.LineTo({140, 130});
  } else if (name == "change") {
    wmf.SelectPen(platform::Pen::Solid(20, platform::RGB(0, 0, 160)));
    wmf.MoveTo({120, 200});
    wmf.LineTo({225, 60});
  } else {  // position
    wmf.SelectPen(platform::Pen::Solid(14, platform::RGB(0, 0, 160)));
    wmf.MoveTo({180, 20});
    wmf.LineTo({180, 140});
    wmf.MoveTo({120, 80});
    wmf.LineTo({236, 80});
  }
  return Finish(wmf, kSketch);
}

bool Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kernel_pictures <output folder>\n");
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  std::filesystem::create_directories(dir);
  bool ok = true;
  // The &= does not short-circuit, so after a failed write the remaining pictures are still
  // attempted and the failure is reported once at the end.
  for (char letter : std::string("BDHILRSTUZ")) ok &= Write(dir / (designmodule::SketchName(letter) + ".wmf"), Sketch(letter));
  for (char letter : designmodule::kPickerKinds) ok &= Write(dir / (std::string("kind_") + letter + ".wmf"), Glyph(letter));
  for (int kind : {15, 16, 17, 18, 21, 22, 23, 24})
    ok &= Write(dir / ("layout_" + std::to_string(kind) + ".wmf"), Layout(kind));
  for (const char* name : {"new", "delete", "change", "position"})
    ok &= Write(dir / (std::string("tool_") + name + ".wmf"), Tool(name));
  if (!ok) {
    std::fprintf(stderr, "kernel_pictures: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
