/*
 * Converts between a compact layout and the placed profiles of a steel built-up section.
 * BuildSteelComposite places profiles about the origin, turns the whole group by Phi and sets the
 * material; ReadSteelCompositeLayout undoes the same formulas from the stored positions and
 * angles. The two must therefore change together, including the order in which profiles are
 * stored. The drawing functions label the spacings on a section whose extents are already
 * computed, with CompositeDimensionStyle holding the device settings meanwhile.
 */
#include "framecalc/sections/ui/steel_composite.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/world_mapping.h"

namespace framecalc::sections {

namespace {

// One profile's place before the group is turned: position, own angle in degrees and mirror flag.
struct SteelPlacement {
  double X = 0, Y = 0, Fi = 0;
  bool Mirror = false;
};

// Angles of profiles and of the section in (−180, 180], so that a profile
// turned by 270° counts as turned by −90°.
double SteelAngleHalfTurn(double fi) {
  // fmod keeps the sign of fi, so r is between -360 and 360 and one correction is enough: -270
  // becomes 90, and -180 becomes 180.
  double r = std::fmod(fi, 360.0);
  if (r <= -180.0) r += 360.0;
  if (r > 180.0) r -= 360.0;
  return r;
}

// Tells whether the first two profiles are spaced along x; the section must hold at least two.
// Type 10 sets them diagonally, so x differs at either turn and the sign of y decides: the first
// profile is the upper one at 0° and the lower one at 90°.
bool SteelSideBySide(const TPrzekroj& s, int type) {
  const double x1 = s.Profiles[0]->Fx, x2 = s.Profiles[1]->Fx;
  if (type == 10) return kernel::FloatSign(s.Profiles[0]->Fy - s.Profiles[1]->Fy) == 1;
  return kernel::FloatSign(x1 - x2) != 0;
}

}  // namespace

char SteelCompositeLetter(int type) {
  static constexpr char kLetters[] = {'I', 'I', 'U', 'U', 'L', 'L', 'L', 'L', 'L', 'L', 'I', 'I', 'S', 'U'};
  if (type < 1 || type > kSteelCompositeTypes) return ' ';
  return kLetters[type - 1];
}

int SteelCompositeNameCount(int type) {
  // Apart from type 11, whose single profile is counted as 0, these equal the number of places
  // BuildSteelComposite makes for the type.
  static constexpr int kCounts[] = {2, 3, 2, 2, 2, 2, 4, 4, 4, 2, 0, 2, 2, 2};
  if (type < 1 || type > kSteelCompositeTypes) return 0;
  return kCounts[type - 1];
}

bool SteelFirstSpacingUsed(int type) { return type >= 1 && type <= 10; }
bool SteelSecondSpacingUsed(int type) { return type >= 7 && type <= 10; }

// With equal legs the choice of the horizontal leg changes nothing, so the legs Fh and Fs must
// differ.
bool SteelOrientationUsable(const TPrzekroj& section, int type) {
  if (type < 5 || type > 10 || section.Profiles.empty()) return false;
  const TProfil& p1 = *section.Profiles[0];
  return kernel::FloatSign(p1.Fh - p1.Fs) != 0;
}

void SelectSteelCompositeType(SteelCompositeLayout& layout, std::uint8_t index) {
  layout.Index = index;
  const int type = layout.Type();
  // In types 7, 8 and 10 B is a gap between profiles, while in type 9 it is an outer size. Going
  // from type 9 with B = 200 to type 7 gives 8, and going back gives 200 again. Other types leave
  // B alone.
  if (type == 7 || type == 8 || type == 10) {
    if (layout.B > 30) layout.B = 8;
  }
  if (type == 9) {
    if (layout.B < 50) layout.B = 200;
  }
  // A is a gap in type 10 alone; elsewhere a value under 50, such as the 8 left by type 10,
  // becomes 200.
  if (type == 10) {
    if (layout.A > 30) layout.A = 8;
  } else if (layout.A < 50) {
    layout.A = 200;
  }
}

void BuildSteelComposite(TPrzekroj& section, SteelCompositeLayout& layout, const KatRecordBytes& record,
                         TMaterial* material) {
  const int type = layout.Type();
  const char letter = SteelCompositeLetter(type);
  section.Profiles.clear();
  if (type == 10) {
    // A half-turn of type 10 merely swaps its two profiles, so 180 and -180 become 0 and -90
    // becomes 90. ReadSteelCompositeLayout knows just these two angles for the type.
    if (kernel::FloatSign(std::fabs(layout.Phi) - 180) == 0) layout.Phi = 0;
    if (kernel::FloatSign(layout.Phi + 90) == 0) layout.Phi = 90;
  }
  section.Welds.clear();
  section.Kind = static_cast<std::uint8_t>(type);

  // The record's dimensions, taken from a profile filled from it.
  auto model = NewProfil(letter);
  // This profile is used for its dimensions only and never joins the section.
  model->SetFromCatalog(record);
  const double h = model->Fh, bf = model->Fs, ex = model->Fex, ey = model->Fey;
  const double a = layout.A, b = layout.B;
  const bool F = layout.F;

  std::vector<SteelPlacement> places;
  // Places are for the unturned group, centred on the origin. Where the spacing is an outer size,
  // the profile's own offset is taken off each half: type 3 with a = 200 and ex = 20 gives x = -80
  // and 80, the second turned by 180° so that both backs face outwards. Type 4 uses the rest of
  // the width instead: with bf = 75 the places are -45 and 45.
  switch (type) {
    case 1: places = {{-a / 2, 0, 0, false}, {a / 2, 0, 0, false}}; break;
    case 2: places = {{-a, 0, 0, false}, {0, 0, 0, false}, {a, 0, 0, false}}; break;
    case 3: places = {{-a / 2 + ex, 0, 0, false}, {a / 2 - ex, 0, 180, false}}; break;
    case 4: places = {{(bf - ex) - a / 2, 0, 180, false}, {a / 2 - (bf - ex), 0, 0, false}}; break;
    // F lays the angles on the other leg by turning them a quarter, so ey takes the part of ex
    // along x. The pair always has opposite mirror flags, which keeps it symmetric.
    case 5:
      places = F ? std::vector<SteelPlacement>{{-a / 2 + ey, 0, -90, F}, {a / 2 - ey, 0, 90, !F}}
                 : std::vector<SteelPlacement>{{-a / 2 + ex, 0, 0, F}, {a / 2 - ex, 0, 0, !F}};
      break;
    case 6:
      places = F ? std::vector<SteelPlacement>{{(h - ey) - a / 2, 0, 90, !F}, {a / 2 - (h - ey), 0, -90, F}}
                 : std::vector<SteelPlacement>{{(bf - ex) - a / 2, 0, 0, !F}, {a / 2 - (bf - ex), 0, 0, F}};
      break;
    // Types 7 to 9 store the upper pair first, then the lower pair, each from left to right; the
    // reader relies on that order. Here b is the gap between the pairs, so offsets are added: b =
    // 8 and ey = 30 give y = 34 and -34.
    case 7:
      places = F ? std::vector<SteelPlacement>{{-a / 2 + ey, b / 2 + ex, -90, F},
                                               {a / 2 - ey, b / 2 + ex, 90, !F},
                                               {-a / 2 + ey, -b / 2 - ex, -90, !F},
                                               {a / 2 - ey, -b / 2 - ex, 90, F}}
                 : std::vector<SteelPlacement>{{-a / 2 + ex, b / 2 + ey, 0, F},
                                               {a / 2 - ex, b / 2 + ey, 0, !F},
                                               {-a / 2 + ex, -b / 2 - ey, 180, !F},
                                               {a / 2 - ex, -b / 2 - ey, 180, F}};
      break;
    case 8:
      places = F ? std::vector<SteelPlacement>{{(h - ey) - a / 2, b / 2 + ex, 90, !F},
                                               {a / 2 - (h - ey), b / 2 + ex, -90, F},
                                               {(h - ey) - a / 2, -b / 2 - ex, 90, F},
                                               {a / 2 - (h - ey), -b / 2 - ex, -90, !F}}
                 : std::vector<SteelPlacement>{{(bf - ex) - a / 2, b / 2 + ey, 0, !F},
                                               {a / 2 - (bf - ex), b / 2 + ey, 0, F},
                                               {(bf - ex) - a / 2, -b / 2 - ey, 180, F},
                                               {a / 2 - (bf - ex), -b / 2 - ey, 180, !F}};
      break;
    // Here b is the outer height, so the offsets are subtracted: b = 200 and ey = 30 give y = 70
    // and -70.
    case 9:
      places = F ? std::vector<SteelPlacement>{{-a / 2 + ey, b / 2 - ex, -90, !F},
                                               {a / 2 - ey, b / 2 - ex, 90, F},
                                               {-a / 2 + ey, -b / 2 + ex, -90, F},
                                               {a / 2 - ey, -b / 2 + ex, 90, !F}}
                 : std::vector<SteelPlacement>{{-a / 2 + ex, b / 2 - ey, 180, !F},
                                               {a / 2 - ex, b / 2 - ey, 180, F},
                                               {-a / 2 + ex, -b / 2 + ey, 0, F},
                                               {a / 2 - ex, -b / 2 + ey, 0, !F}};
      break;
    // Upper left and lower right, with both a and b as gaps. The second is the first turned by
    // 180°, hence the equal mirror flags.
    case 10:
      places = F ? std::vector<SteelPlacement>{{-a / 2 - ey, b / 2 + ex, 90, !F}, {a / 2 + ey, -b / 2 - ex, -90, !F}}
                 : std::vector<SteelPlacement>{{-a / 2 - ex, b / 2 + ey, 0, !F}, {a / 2 + ex, -b / 2 - ey, 180, !F}};
      break;
    case 11: places = {{0, 0, 0, false}}; break;
    // Types 12 to 14 ignore the spacings: the profile width alone brings the tips together at x =
    // 0. For type 14, bf = 75 and ex = 20 give x = -55 and 55.
    case 12:
    case 13: places = {{-bf / 2, 0, 0, false}, {bf / 2, 0, 0, false}}; break;
    case 14: places = {{ex - bf, 0, 0, false}, {bf - ex, 0, 180, false}}; break;
    default: break;
  }

  for (const SteelPlacement& place : places) {
    auto p = NewProfil(letter);
    p->SetFromCatalog(record);
    p->FKsztalt = letter;
    p->Fx = place.X;
    p->Fy = place.Y;
    p->Ffi = place.Fi;
    p->FSymetria = place.Mirror;
    // Mirroring reverses the sign of this value, while the record describes the unmirrored shape.
    if (place.Mirror) p->FDxy = -p->FDxy;
    if (type == kSteelCastellatedType) {
      // A castellated profile is one and a half times as high as the catalogue one, 200 becoming
      // 300. The check follows so that it works on the new height.
      p->Fh = p->Fh * 1.5;
      p->CheckDimensions();
    }
    section.Profiles.push_back(std::move(p));
  }
  if (type >= 12 && type <= 14) {
    // The tips meet on x = 0, so the welds sit there at the top and bottom edges and join profiles
    // 0 and 1.
    for (const double y : {h / 2, -h / 2}) {
      auto weld = std::make_unique<TSpaw>(0, y);
      weld->Joined[0] = 0;
      weld->Joined[1] = 1;
      section.Welds.push_back(std::move(weld));
    }
  }

  // Turns positions, profile angles and welds by the same Phi about the origin, so the group stays
  // rigid. At 90° a profile at (-100, 0) moves to (0, -100).
  const double phi = layout.Phi;
  const double c = std::cos(phi * kernel::kDegToRad), s = std::sin(phi * kernel::kDegToRad);
  for (auto& p : section.Profiles) {
    const double x = p->Fx, y = p->Fy;
    p->Fx = x * c - y * s;
    p->Fy = x * s + y * c;
    p->Ffi = p->Ffi + phi;
    // Drops whole turns but keeps the sign: 450 becomes 90 and -450 becomes -90.
    p->Ffi = p->Ffi - std::trunc(p->Ffi / 360) * 360;
  }
  for (auto& w : section.Welds) {
    const double x = w->X, y = w->Y;
    w->X = x * c - y * s;
    w->Y = x * s + y * c;
  }

  section.Material = material;
  for (auto& p : section.Profiles) p->FMaterial = material;
}

SteelCompositeLayout ReadSteelCompositeLayout(const TPrzekroj& section) {
  SteelCompositeLayout layout;
  layout.A = layout.B = layout.Phi = 0;
  layout.F = false;
  // A Kind of 0 wraps to 255 here, so the next test turns it away together with the types above
  // 10. Both come back with zero spacings.
  layout.Index = static_cast<std::uint8_t>(section.Kind - 1);
  if (layout.Index > 9) return layout;
  const int type = layout.Type();
  const int need = (type >= 7 && type <= 9) ? 4 : 2;
  // Too few profiles for the type also give zero spacings; this keeps the accesses to Profiles[1]
  // and Profiles[3] in range.
  if (section.ProfileCount() < need) return layout;
  const TProfil& p1 = *section.Profiles[0];
  const TProfil& p2 = *section.Profiles[1];
  const double x1 = p1.Fx, y1 = p1.Fy, x2 = p2.Fx, y2 = p2.Fy;
  using kernel::FloatSign;

  double a0 = 0, b0 = 0;
  if (type <= 6) {
    // After a quarter-turn the profiles are spaced along y, so the distance comes from the
    // coordinate that differs.
    a0 = FloatSign(x1 - x2) != 0 ? x1 - x2 : y1 - y2;
  } else if (type <= 9) {
    // The fourth profile lies diagonally opposite the first, so it supplies the distance between
    // the pairs.
    const TProfil& p4 = *section.Profiles[3];
    if (FloatSign(x1 - x2) != 0) {
      a0 = x1 - x2;
      b0 = y1 - p4.Fy;
    } else {
      a0 = y1 - y2;
      b0 = x1 - p4.Fx;
    }
  } else if (FloatSign(y1 - y2) == 1) {
    a0 = x1 - x2;
    b0 = y1 - y2;
  } else {
    a0 = y1 - y2;
    b0 = x1 - x2;
  }

  if (type == 10) {
    layout.Phi = (FloatSign(x2 - x1) == 1 && FloatSign(y2 - y1) == -1) ? 0 : 90;
  } else if (FloatSign(x1 - x2) != 0) {
    layout.Phi = FloatSign(x2 - x1) == 1 ? 0 : 180;
  } else {
    layout.Phi = 90.0 * FloatSign(y2 - y1);
  }
  layout.A = std::fabs(a0);
  layout.B = std::fabs(b0);

  const double h = p1.Fh, bf = p1.Fs, ex = p1.Fex, ey = p1.Fey;
  // A profile turned by 270° lies as one turned by −90°: the test takes
  // the angle in (−180, 180] so that it reads the same layout back.
  const double fi1 = SteelAngleHalfTurn(p1.Ffi);
  const bool side = SteelSideBySide(section, type);
  // Turning the group adds the same angle to its profiles, so an angle of 0° or 180° in a row
  // along x, or 90° either way in a column, means the profiles were built without F.
  const bool upright = (side && (FloatSign(fi1) == 0 || FloatSign(std::fabs(fi1) - 180) == 0)) ||
                       (!side && FloatSign(std::fabs(fi1) - 90) == 0);
  double& a = layout.A;
  double& b = layout.B;
  // Turns distances between profile positions back into the spacings entered. Type 7 built with a
  // = 200, b = 8, ex = 20 and ey = 30 has distances 160 and 68, which give 160 + 40 = 200 and 68 -
  // 60 = 8.
  switch (type) {
    case 3: a += 2 * ex; break;
    case 4: a += 2 * (bf - ex); break;
    case 5: a += upright ? 2 * ex : 2 * ey; break;
    case 6: a += upright ? 2 * (bf - ex) : 2 * (h - ey); break;
    case 7:
      a += upright ? 2 * ex : 2 * ey;
      b -= upright ? 2 * ey : 2 * ex;
      break;
    case 8:
      a += upright ? 2 * (bf - ex) : 2 * (h - ey);
      b -= upright ? 2 * ey : 2 * ex;
      break;
    case 9:
      a += upright ? 2 * ex : 2 * ey;
      b += upright ? 2 * ey : 2 * ex;
      break;
    case 10:
      a -= upright ? 2 * ex : 2 * ey;
      b -= upright ? 2 * ey : 2 * ex;
      break;
    default: break;
  }
  if (type >= 5 && !upright) layout.F = true;
  return layout;
}

void TurnSteelComposite(SteelCompositeLayout& layout, const TPrzekroj& section) {
  const int type = layout.Type();
  double step = 90;
  if (type != 5 && type != 6 && type != 10 && section.ProfileCount() >= 2) {
    // A row turns forward and a column turns back, which swings between the two. Types 5, 6 and 10
    // skip this and keep adding 90.
    step = kernel::FloatSign(section.Profiles[0]->Fx - section.Profiles[1]->Fx) != 0 ? 90 : -90;
  }
  layout.Phi = layout.Phi + step;
  layout.Phi = layout.Phi - std::trunc(layout.Phi / 360) * 360;
}

std::string SteelCompositeName(const TPrzekroj& section) {
  if (section.Profiles.empty()) return {};
  const TProfil& p1 = *section.Profiles[0];
  std::string name = kernel::FloatToText(1, 0, SteelCompositeNameCount(section.Kind)) + " " + p1.FKsztalt + " " +
                     kernel::TrimStr(p1.FNazwa);
  if (name.size() > kSectionNameCapacity) name.resize(kSectionNameCapacity);
  return name;
}

void DrawTickedDimension(platform::Dc& dc, int tick, std::string_view text, double x1, double y1, double x2,
                         double y2, int length) {
  kernel::WorldMoveTo(dc, x1, y1);
  kernel::WorldLineTo(dc, x2, y2);
  // `length` counts characters, not bytes.
  const std::string_view shown = kernel::Utf8Prefix(text, static_cast<std::size_t>(std::max(0, length)));
  // Ends less than one unit apart in x count as a vertical line. With tick = -1 the tick runs from
  // x - 10 to x + 5, its longer part pointing back to a section on the left.
  if (std::fabs(x1 - x2) < 1) {
    for (const double y : {y1, y2}) {
      kernel::WorldMoveTo(dc, x1 + 10 * tick, y);
      kernel::WorldLineTo(dc, x1 - 5 * tick, y);
    }
    kernel::WorldTextOut(dc, shown, x1, (y1 + y2) / 2 + 7);
  } else if (std::fabs(y1 - y2) < 1) {
    for (const double x : {x1, x2}) {
      kernel::WorldMoveTo(dc, x, y1 - 10 * tick);
      kernel::WorldLineTo(dc, x, y1 + 5 * tick);
    }
    kernel::WorldTextOut(dc, shown, (x1 + x2) / 2, y1 + 8);
  }
}

// Puts dimensions below and to the right of the section. Needs extents computed after the last
// build, because the lines start from them.
void DrawSteelCompositeDimensions(platform::Dc& dc, const TPrzekroj& s, const SteelCompositeLayout& layout,
                                  double o) {
  const int type = layout.Type();
  if (type > 10 || s.ProfileCount() < 2) return;
  const double xmin = s.MinX, xmax = s.MaxX, ymin = s.MinY, ymax = s.MaxY;
  const TProfil& p1 = *s.Profiles[0];
  const TProfil& p2 = *s.Profiles[1];
  // Type 10 differs in both coordinates at either turn, so its angle decides instead of the
  // positions.
  const bool side = type == 10 ? kernel::FloatSign(layout.Phi) == 0 : kernel::FloatSign(p1.Fx - p2.Fx) != 0;
  const double a = layout.A, b = layout.B;
  const auto dim = [&dc](std::string_view text, double x1, double y1, double x2, double y2) {
    DrawTickedDimension(dc, -1, text, x1, y1, x2, y2, 1);
  };
  switch (type) {
    case 1:
      if (side) dim("a", p1.Fx, ymin - o, p2.Fx, ymin - o);
      else dim("a", xmax + o, p1.Fy, xmax + o, p2.Fy);
      break;
    case 2: {
      // The middle profile stands at the origin, so a runs from 0 to the third one.
      const TProfil& p3 = *s.Profiles[2];
      if (side) dim("a", 0, ymin - o, p3.Fx, ymin - o);
      else dim("a", xmax + o, 0, xmax + o, p3.Fy);
      break;
    }
    // a spans the whole section, while b is the inner gap and is drawn centred on the origin: b =
    // 8 runs from -4 to 4.
    case 7:
    case 8:
      if (side) {
        dim("a", xmin, ymin - o, xmax, ymin - o);
        dim("b", xmax + o, -b / 2, xmax + o, b / 2);
      } else {
        dim("a", xmax + o, ymin, xmax + o, ymax);
        dim("b", -b / 2, ymin - o, b / 2, ymin - o);
      }
      break;
    // Both spacings are outer sizes here, so both lines follow the extents.
    case 9:
      if (side) {
        dim("a", xmin, ymin - o, xmax, ymin - o);
        dim("b", xmax + o, ymin, xmax + o, ymax);
      } else {
        dim("a", xmax + o, ymin, xmax + o, ymax);
        dim("b", xmin, ymin - o, xmax, ymin - o);
      }
      break;
    // Both spacings are gaps about the origin, so neither line spans the extents.
    case 10:
      if (side) {
        dim("a", -a / 2, ymin - o, a / 2, ymin - o);
        dim("b", xmax + o, -b / 2, xmax + o, b / 2);
      } else {
        dim("a", xmax + o, -a / 2, xmax + o, a / 2);
        dim("b", -b / 2, ymin - o, b / 2, ymin - o);
      }
      break;
    default:  // 3 to 6
      if (side) dim("a", xmin, ymin - o, xmax, ymin - o);
      else dim("a", xmax + o, ymin, xmax + o, ymax);
      break;
  }
}

namespace {

platform::Font CompositeDimensionFont() {
  platform::Font font;
  font.face = "Arial";
  font.height = 12;
  font.weight = platform::kFwBold;
  return font;
}

}  // namespace

// Each setter returns the former value, which is kept for the destructor. The device must outlive
// this object, as only a reference to it is held.
CompositeDimensionStyle::CompositeDimensionStyle(platform::Dc& dc)
    : dc_(dc),
      oldFont_(dc.SelectFont(CompositeDimensionFont())),
      oldAlign_(dc.SetTextAlign(platform::kTaCenter)),
      oldMode_(dc.SetBkMode(platform::BkMode::Opaque)),
      oldBk_(dc.SetBkColor(kernel::ColorRGB(kernel::Parametry2D().KolorTla))),
      oldText_(dc.SetTextColor(platform::RGB(255, 0, 0))),
      oldPen_(dc.SelectPen(platform::Pen::Solid(0, kernel::ColorRGB(kernel::Parametry2D().KolorWymiar)))) {}

CompositeDimensionStyle::~CompositeDimensionStyle() {
  dc_.SelectPen(oldPen_);
  dc_.SetTextColor(oldText_);
  dc_.SetBkColor(oldBk_);
  dc_.SetBkMode(oldMode_);
  dc_.SetTextAlign(oldAlign_);
  dc_.SelectFont(oldFont_);
}

}  // namespace framecalc::sections
