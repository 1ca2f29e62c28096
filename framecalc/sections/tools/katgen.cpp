// Writes one profile catalogue (".kat") from its dimension table.
//
//   katgen <table.csv> <catalogue.kat>
//
// The table's file name is the catalogue's: a shape letter and a variant
// ("U~.csv" gives U~.kat, the cold-formed channels). Lines starting with '#'
// are comments; the first other line names the columns. The record's
// dimension columns (h, s, g, t, r, r1, c, ho, a) are copied; the section
// properties are computed from the full outline of the standard's shape:
// fillets and bends as circular arcs, sloped flanges as the standards draw
// them. The profile's own formulas stand fillets and slopes in by triangles,
// which is right for a profile typed in but leaves catalogue values off the
// published tables in the last digits. Columns this tool does not know (the
// published values the tests compare with) are ignored.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/tools/csv_table.h"
#include "platform/core/cp1250.h"

namespace fs = std::filesystem;
using framecalc::sections::KatRecord;
using framecalc::sections::kColdFormed;
using framecalc::sections::kRolled;

namespace {

struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------- table

using Table = framecalc::sections::tools::CsvTable;

Table ReadTable(const fs::path& path) {
  Table table = framecalc::sections::tools::ReadCsvTable(path);
  if (table.columns.empty() || table.columns[0] != "name") throw BuildError("the first column must be \"name\"");
  return table;
}

// One row with its numbers by column name; a missing column or an empty
// cell reads as 0.
class Row {
 public:
  Row(const Table& table, std::size_t index) : table_(table), index_(index) {}
  const std::string& Name() const { return table_.rows[index_][0]; }
  bool Has(const std::string& column) const {
    return std::find(table_.columns.begin(), table_.columns.end(), column) != table_.columns.end();
  }
  double operator[](const std::string& column) const {
    const auto it = std::find(table_.columns.begin(), table_.columns.end(), column);
    if (it == table_.columns.end()) return 0;
    const std::string& text = table_.rows[index_][static_cast<std::size_t>(it - table_.columns.begin())];
    if (text.empty()) return 0;
    std::size_t used = 0;
    double v = 0;
    try {
      v = std::stod(text, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used != text.size() || !std::isfinite(v)) throw BuildError(column + " is not a number: \"" + text + "\"");
    return v;
  }
  // A dimension that must be given and positive.
  double Dim(const std::string& column) const {
    const double v = (*this)[column];
    if (!(v > 0)) throw BuildError(column + " must be above 0");
    return v;
  }

 private:
  const Table& table_;
  std::size_t index_;
};

// ---------------------------------------------------------------- geometry

struct Pt {
  double x, y;
};
using Loop = std::vector<Pt>;

// A corner of a polygon and the radius of the arc that rounds it (0: sharp).
// The arc touches both sides, so one rule serves the root fillets of the
// concave corners and the toe and bend radii of the convex ones.
struct Corner {
  double x, y, radius = 0;
};

constexpr int kArcSegments = 256;  // the chords lose < 1e-5 of a fillet's area

Loop Rounded(const std::vector<Corner>& corners) {
  Loop loop;
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Corner& c = corners[i];
    if (c.radius <= 0) {
      loop.push_back({c.x, c.y});
      continue;
    }
    const Corner& prev = corners[(i + n - 1) % n];
    const Corner& next = corners[(i + 1) % n];
    double ux = prev.x - c.x, uy = prev.y - c.y;
    double vx = next.x - c.x, vy = next.y - c.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    ux /= lu, uy /= lu, vx /= lv, vy /= lv;
    const double angle = std::acos(std::clamp(ux * vx + uy * vy, -1.0, 1.0));
    const double d = c.radius / std::tan(angle / 2);
    if (d > lu + 1e-9 || d > lv + 1e-9) throw BuildError("a radius does not fit its corner");
    double bx = ux + vx, by = uy + vy;
    const double lb = std::hypot(bx, by);
    bx /= lb, by /= lb;
    const double dc = c.radius / std::sin(angle / 2);
    const Pt centre{c.x + bx * dc, c.y + by * dc};
    const double a1 = std::atan2(c.y + uy * d - centre.y, c.x + ux * d - centre.x);
    const double a2 = std::atan2(c.y + vy * d - centre.y, c.x + vx * d - centre.x);
    double sweep = a2 - a1;
    while (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
    while (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
    for (int k = 0; k <= kArcSegments; ++k) {
      const double a = a1 + sweep * k / kArcSegments;
      loop.push_back({centre.x + c.radius * std::cos(a), centre.y + c.radius * std::sin(a)});
    }
  }
  return loop;
}

Loop Mirrored(const Loop& loop, bool mirrorX, bool mirrorY) {
  Loop out = loop;
  for (Pt& p : out) {
    if (mirrorX) p.x = -p.x;
    if (mirrorY) p.y = -p.y;
  }
  return out;
}

// Area, centroid and second moments about the centroid, mm units.
struct Section {
  double A = 0, cx = 0, cy = 0, Jx = 0, Jy = 0, Dxy = 0;
};

struct Moments {
  double a = 0, sx = 0, sy = 0, xx = 0, yy = 0, xy = 0;
};

// Green's theorem over one loop, either direction of travel counted as
// material (or as a hole when asked).
Moments LoopMoments(const Loop& loop, bool hole) {
  Moments m;
  for (std::size_t k = 0; k < loop.size(); ++k) {
    const Pt p0 = loop[k], p1 = loop[(k + 1) % loop.size()];
    const double cross = p0.x * p1.y - p1.x * p0.y;
    m.a += cross / 2;
    m.sx += (p0.x + p1.x) * cross / 6;
    m.sy += (p0.y + p1.y) * cross / 6;
    m.yy += (p0.x * p0.x + p0.x * p1.x + p1.x * p1.x) * cross / 12;
    m.xx += (p0.y * p0.y + p0.y * p1.y + p1.y * p1.y) * cross / 12;
    m.xy += (p0.x * p1.y + 2 * p0.x * p0.y + 2 * p1.x * p1.y + p1.x * p0.y) * cross / 24;
  }
  const double sign = (m.a < 0 ? -1 : 1) * (hole ? -1 : 1);
  return {m.a * sign, m.sx * sign, m.sy * sign, m.xx * sign, m.yy * sign, m.xy * sign};
}

Section Integrate(const std::vector<Loop>& solids, const std::vector<Loop>& holes = {}) {
  Moments total;
  auto add = [&total](const Moments& m) {
    total.a += m.a, total.sx += m.sx, total.sy += m.sy, total.xx += m.xx, total.yy += m.yy, total.xy += m.xy;
  };
  for (const Loop& l : solids) add(LoopMoments(l, false));
  for (const Loop& l : holes) add(LoopMoments(l, true));
  if (!(total.a > 0)) throw BuildError("the outline has no area");
  Section s;
  s.A = total.a;
  s.cx = total.sx / total.a;
  s.cy = total.sy / total.a;
  s.Jx = total.xx - s.cy * s.cy * total.a;
  s.Jy = total.yy - s.cx * s.cx * total.a;
  s.Dxy = total.xy - s.cx * s.cy * total.a;
  return s;
}

double LeastRadius(const Section& s) {  // mm
  const double mean = (s.Jx + s.Jy) / 2;
  const double radius = std::sqrt(s.Dxy * s.Dxy + (s.Jx - s.Jy) * (s.Jx - s.Jy) / 4);
  return std::sqrt(std::max(0.0, mean - radius) / s.A);
}

// ------------------------------------------------------------ the shapes

// Flanges of a rolled I: thickness t at the middle, or, for sloped flanges
// (r1 not 0), the mean t taken a quarter of the width from the tip and a
// slope of 14 % (the profile's own taper rule measures from the same point).
struct IFlange {
  double s, g, t, r, r1;
  double TipThickness() const { return r1 != 0 ? t - 0.14 * s / 4 : t; }
  double RootThickness() const { return r1 != 0 ? t + 0.14 * (s / 4 - g / 2) : t; }
};

// The part of an I of height h above y = y0: its upper flange and the web
// down to y0. Two of them, mirrored, make the whole section.
Loop IUpperPart(double h, const IFlange& f, double y0) {
  const double top = h / 2, tip = top - f.TipThickness(), root = top - f.RootThickness();
  if (root - f.r <= y0) throw BuildError("the web is too short for its fillets");
  return Rounded({{f.g / 2, y0},
                  {f.g / 2, root, f.r},
                  {f.s / 2, tip, f.r1},
                  {f.s / 2, top},
                  {-f.s / 2, top},
                  {-f.s / 2, tip, f.r1},
                  {-f.g / 2, root, f.r},
                  {-f.g / 2, y0}});
}

Section ISection(double h, const IFlange& f) {
  const Loop upper = IUpperPart(h, f, 0);
  return Integrate({upper, Mirrored(upper, false, true)});
}

// Rolled channel, back of the web on x = 0. The flanges slope 8 % up to a
// height of 300 and 5 % above, the mean thickness taken at half the flange
// width, respectively at the middle of the flange's free part (as the
// profile's own rule measures the tip thickness).
Section USection(const Row& row) {
  const double h = row.Dim("h"), s = row.Dim("s"), g = row.Dim("g"), t = row.Dim("t");
  const double r = row["r"], r1 = row["r1"];
  const double slope = h > 300 ? 0.05 : 0.08;
  const double where = h > 300 ? (s + g) / 2 : s / 2;
  const double tip = t - slope * (s - where), root = t + slope * (where - g);
  return Integrate({Rounded({{0, -h / 2},
                             {s, -h / 2},
                             {s, -(h / 2 - tip), r1},
                             {g, -(h / 2 - root), r},
                             {g, h / 2 - root, r},
                             {s, h / 2 - tip, r1},
                             {s, h / 2},
                             {0, h / 2}})});
}

// Angle with its heel at the origin: leg s along x, leg h along y.
Section LSection(const Row& row) {
  const double h = row.Dim("h"), s = row.Dim("s"), g = row.Dim("g");
  const double r = row["r"], r1 = row["r1"];
  return Integrate({Rounded({{0, 0}, {s, 0}, {s, g, r1}, {g, g, r}, {g, h, r1}, {0, h}})});
}

// Tee with the flange on y = 0..t and the web up to y = h. The inner faces
// of the flange and both faces of the web slope (slope %); t is the
// flange's thickness at the middle of its free part, g the web's at half
// the height (taken at the middle of the web's own length the areas come
// out 1 % over the tables').
Section TSection(const Row& row) {
  const double h = row.Dim("h"), s = row.Dim("s"), g = row.Dim("g"), t = row.Dim("t");
  const double r = row["r"], rt = row["rt"], rw = row["rw"], slope = row["slope"] / 100;
  const double xm = (s / 2 + g / 2) / 2, ym = h / 2;
  auto flange = [&](double x) { return t - slope * (x - xm); };  // inner face y at x
  auto web = [&](double y) { return g / 2 - slope * (y - ym); };  // half width at y
  // Where the flange's inner face meets the web's face.
  const double yi = (t - slope * (g / 2 + slope * ym - xm)) / (1 - slope * slope);
  const double xi = web(yi);
  return Integrate({Rounded({{s / 2, 0},
                             {s / 2, flange(s / 2), rt},
                             {xi, yi, r},
                             {web(h), h, rw},
                             {-web(h), h, rw},
                             {-xi, yi, r},
                             {-s / 2, flange(s / 2), rt},
                             {-s / 2, 0}})});
}

// Rolled zed, point-symmetric about the origin; the flanges (width s over
// the web) point to +x at the bottom and to -x at the top.
Section ZSection(const Row& row) {
  const double h = row.Dim("h"), s = row.Dim("s"), g = row.Dim("g"), t = row.Dim("t");
  const double r = row["r"], r1 = row["r1"];
  return Integrate({Rounded({{-g / 2, -h / 2},
                             {s - g / 2, -h / 2},
                             {s - g / 2, -h / 2 + t, r1},
                             {g / 2, -h / 2 + t, r},
                             {g / 2, h / 2},
                             {-(s - g / 2), h / 2},
                             {-(s - g / 2), h / 2 - t, r1},
                             {-g / 2, h / 2 - t, r}})});
}

// Rectangle h x s centred on the origin with rounded corners.
Loop RoundedRectangle(double h, double s, double radius) {
  return Rounded({{s / 2, h / 2, radius}, {-s / 2, h / 2, radius}, {-s / 2, -h / 2, radius}, {s / 2, -h / 2, radius}});
}

// Hollow section: outer corners of radius ro, inner ones of radius r.
Section HSection(const Row& row, double outerRadius) {
  const double h = row.Dim("h"), s = row.Dim("s"), g = row.Dim("g"), r = row["r"];
  return Integrate({RoundedRectangle(h, s, outerRadius)}, {RoundedRectangle(h - 2 * g, s - 2 * g, r)});
}

// Cold-formed shapes: wall g, bends of inner radius r and outer radius r + g,
// laid out as the profile's own outline lays them.
Section ColdU(const Row& row) {
  const double h = row.Dim("h"), s = row.Dim("s"), g = row.Dim("g"), r = row["r"], c = row["c"];
  const double ro = r + g, H = h / 2;
  if (c > 0) {
    return Integrate({Rounded({{s, H - c},
                               {s, H, ro},
                               {0, H, ro},
                               {0, -H, ro},
                               {s, -H, ro},
                               {s, -H + c},
                               {s - g, -H + c},
                               {s - g, -H + g, r},
                               {g, -H + g, r},
                               {g, H - g, r},
                               {s - g, H - g, r},
                               {s - g, H - c}})});
  }
  return Integrate(
      {Rounded({{s, H}, {0, H, ro}, {0, -H, ro}, {s, -H}, {s, -H + g}, {g, -H + g, r}, {g, H - g, r}, {s, H - g}})});
}

Section ColdL(const Row& row) {
  const double h = row.Dim("h"), s = row.Dim("s"), g = row.Dim("g"), r = row["r"], c = row["c"];
  const double ro = r + g;
  if (c > 0) {
    return Integrate({Rounded({{0, 0, ro},
                               {s, 0, ro},
                               {s, c},
                               {s - g, c},
                               {s - g, g, r},
                               {g, g, r},
                               {g, h - g, r},
                               {c, h - g},
                               {c, h},
                               {0, h, ro}})});
  }
  return Integrate({Rounded({{0, 0, ro}, {s, 0}, {s, g}, {g, g, r}, {g, h}, {0, h}})});
}

// The web's mid-line on x = 0; the lower flange runs to x = s - g/2, the
// upper one to x = g/2 - r1.
Section ColdZ(const Row& row) {
  const double h = row.Dim("h"), s = row.Dim("s"), s1 = row.Dim("r1"), g = row.Dim("g"), r = row["r"], c = row["c"];
  const double ro = r + g, H = h / 2, w = g / 2 - s1;
  if (c > 0) {
    return Integrate({Rounded({{-g / 2, -H, ro},
                               {s - g / 2, -H, ro},
                               {s - g / 2, -H + c},
                               {s - 3 * g / 2, -H + c},
                               {s - 3 * g / 2, -H + g, r},
                               {g / 2, -H + g, r},
                               {g / 2, H, ro},
                               {w, H, ro},
                               {w, H - c},
                               {w + g, H - c},
                               {w + g, H - g, r},
                               {-g / 2, H - g, r}})});
  }
  return Integrate({Rounded({{-g / 2, -H, ro},
                             {s - g / 2, -H},
                             {s - g / 2, -H + g},
                             {g / 2, -H + g, r},
                             {g / 2, H, ro},
                             {w, H},
                             {w, H - g},
                             {-g / 2, H - g, r}})});
}

// Hat: the crown (width s over the walls) on top at y = h, the brims on
// y = 0..g reaching c beyond the inner faces of the walls.
Section ColdK(const Row& row) {
  const double h = row.Dim("h"), s = row.Dim("s"), c = row.Dim("c"), g = row.Dim("g"), r = row["r"];
  const double ro = r + g, edge = s / 2 - g + c;
  return Integrate({Rounded({{edge, 0},
                             {edge, g},
                             {s / 2, g, r},
                             {s / 2, h, ro},
                             {-s / 2, h, ro},
                             {-s / 2, g, r},
                             {-edge, g},
                             {-edge, 0},
                             {-(s / 2 - g), 0, ro},
                             {-(s / 2 - g), h - g, r},
                             {s / 2 - g, h - g, r},
                             {s / 2 - g, 0, ro}})});
}

// ------------------------------------------------------------ the records

constexpr double kCm2 = 100, kCm4 = 1e4;  // mm² and mm⁴ in one cm² and cm⁴

void SetProperties(KatRecord& rec, const Section& sec) {
  rec.F = sec.A / kCm2;
  rec.Jx = sec.Jx / kCm4;
  rec.Jy = sec.Jy / kCm4;
  rec.Dxy = sec.Dxy / kCm4;
  rec.i1 = LeastRadius(sec) / 10;
  rec.Pole2 = rec.F;
}

void CopyDimensions(KatRecord& rec, const Row& row) {
  rec.h = row["h"];
  rec.s = row["s"];
  rec.g = row["g"];
  rec.t = row["t"];
  rec.r = row["r"];
  rec.r1 = row["r1"];
  rec.c = row["c"];
  rec.ho = row["ho"];
  rec.a = row["a"];
}

// Castellated I: the rolled beam of height h - c - ho cut along a zigzag
// c deep, the halves welded back with plates of height ho between them.
// Through an opening the section is two tees; at a post it is solid.
void Castellated(KatRecord& rec, const Row& row) {
  const double h = row.Dim("h"), c = row.Dim("c"), ho = row["ho"], pitch = row.Dim("a");
  const IFlange f{row.Dim("s"), row.Dim("g"), row.Dim("t"), row["r"], row["r1"]};
  const double parentHeight = h - c - ho;
  const double cut = c + ho / 2;  // half the height of an opening
  const Loop tee = IUpperPart(h, f, cut);
  const Section net = Integrate({tee, Mirrored(tee, false, true)});
  const Section gross = ISection(h, f);
  const Section oneTee = Integrate({tee});
  SetProperties(rec, net);
  rec.e = oneTee.cy / 10;  // cm
  const double teeExtreme = std::max(h / 2 - oneTee.cy, oneTee.cy - cut);
  rec.Kat116 = oneTee.A / kCm2;         // one tee
  rec.Kat122 = gross.Jx / kCm4;         // the solid section
  rec.Kat128 = oneTee.Jx / kCm4;        // one tee about its own axis
  rec.Kat134 = oneTee.Jx / teeExtreme / 1e3;  // its least section modulus, cm³
  // The mass: the rolled beam's, and the plates under the posts (a third
  // of the pitch each).
  const Section parent = ISection(parentHeight, f);
  rec.Pole2 = (parent.A + ho * f.g * (pitch / 3) / pitch) / kCm2;
}

KatRecord BuildRecord(char letter, const std::string& variant, const Row& row) {
  KatRecord rec;
  rec.Name = row.Name();
  CopyDimensions(rec, row);
  const bool cold = variant == "~";
  if (letter == 'I' && (variant == "a" || variant == "ap")) {
    Castellated(rec, row);
  } else if (letter == 'I' && (variant.empty() || variant == "p")) {
    SetProperties(rec, ISection(row.Dim("h"), {row.Dim("s"), row.Dim("g"), row.Dim("t"), rec.r, rec.r1}));
  } else if (letter == 'S' && variant.empty()) {
    SetProperties(rec, ISection(row.Dim("h"), {row.Dim("s"), row.Dim("g"), row.Dim("t"), 0, 0}));
  } else if (letter == 'U') {
    const Section sec = cold ? ColdU(row) : USection(row);
    SetProperties(rec, sec);
    rec.ex = sec.cx / 10;
  } else if (letter == 'L') {
    const Section sec = cold ? ColdL(row) : LSection(row);
    SetProperties(rec, sec);
    rec.ex = sec.cx / 10;
    rec.ey = sec.cy / 10;
  } else if (letter == 'T' && variant.empty()) {
    const Section sec = TSection(row);
    SetProperties(rec, sec);
    rec.ey = sec.cy / 10;
  } else if (letter == 'Z') {
    const Section sec = cold ? ColdZ(row) : ZSection(row);
    SetProperties(rec, sec);
    if (cold) {
      // The cold-formed catalogue measures the centroid from the outer
      // corner of the upper flange.
      rec.ex = (sec.cx + rec.r1 - rec.g / 2) / 10;
      rec.ey = (rec.h / 2 - sec.cy) / 10;
    }
  } else if (letter == 'R' && variant.empty()) {
    const double d = row.Dim("h"), g = row.Dim("g");
    if (2 * g > d) throw BuildError("the wall is thicker than the radius");
    const double inner = d - 2 * g;
    Section sec;
    sec.A = std::numbers::pi * (d * d - inner * inner) / 4;
    sec.Jx = sec.Jy = std::numbers::pi * (std::pow(d, 4) - std::pow(inner, 4)) / 64;
    SetProperties(rec, sec);
  } else if (letter == 'H') {
    SetProperties(rec, HSection(row, cold ? rec.r + rec.g : row.Dim("ro")));
  } else if (letter == 'K' && cold) {
    const Section sec = ColdK(row);
    SetProperties(rec, sec);
    rec.ey = sec.cy / 10;
  } else {
    throw BuildError(std::string("no catalogue ") + letter + variant);
  }
  return rec;
}

// The profile built from the record draws its outline from the same
// dimensions with triangles for fillets and slopes: a wrong column (a width
// typed as a thickness) shows as an outline far from the computed section.
void CheckAgainstOutline(char letter, std::uint8_t kind, const KatRecord& rec) {
  if (letter == 'R') return;  // a tube has no outline polygon
  const auto profile = framecalc::sections::ProfileFromCatalogue(letter, kind, rec);
  const auto outline = framecalc::sections::ComputeOutlineProperties(*profile);
  // The outline of a castellated beam is the solid one.
  const double area = rec.a > 0 ? rec.F + (2 * rec.c + rec.ho) * rec.g / kCm2 : rec.F;
  if (!(std::fabs(outline.F - area) <= 0.1 * area)) {
    char text[160];
    std::snprintf(text, sizeof text, "the drawn outline has %.4g cm², the section %.4g cm²", outline.F, area);
    throw BuildError(text);
  }
}

void Generate(const fs::path& tablePath, const fs::path& outPath) {
  const std::string stem = tablePath.stem().string();
  if (stem.empty()) throw BuildError("no shape letter in the table's name");
  const char letter = stem[0];
  const std::string variant = stem.substr(1);
  if (variant != "" && variant != "~" && variant != "a" && variant != "ap" && variant != "p") throw BuildError("unknown variant " + variant);
  const std::uint8_t kind = variant == "~" ? kColdFormed : kRolled;

  const Table table = ReadTable(tablePath);
  std::vector<KatRecord> records;
  std::set<std::string> names;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const Row row(table, i);
    try {
      const std::string name = row.Name();
      const std::size_t length = platform::Utf8ToCp1250(name).size();
      if (length == 0 || length > 14) throw BuildError("a name takes 1 to 14 characters");
      if (!names.insert(name).second) throw BuildError("the name is given twice");
      KatRecord rec = BuildRecord(letter, variant, row);
      CheckAgainstOutline(letter, kind, rec);
      records.push_back(std::move(rec));
    } catch (const std::exception& e) {
      throw BuildError(tablePath.filename().string() + " line " + std::to_string(table.lines[i]) + " (" + row.Name() +
                       "): " + e.what());
    }
  }
  if (records.empty()) throw BuildError("no profiles in " + tablePath.string());
  framecalc::sections::WriteCatalogueFile(outPath, std::span<const KatRecord>(records));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: katgen <table.csv> <catalogue.kat>\n");
    return 2;
  }
  try {
    Generate(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "katgen: %s\n", e.what());
    std::error_code ignored;
    fs::remove(argv[2], ignored);
    return 1;
  }
  return 0;
}
