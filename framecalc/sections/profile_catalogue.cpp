/*
 * Moves profile data between fixed-size catalogue records, catalogue files and profile objects,
 * and computes the properties a record needs. To fill a profile, the base SetFromCatalog unpacks
 * the columns and the shape's override then derives fillet triangles, tip thicknesses or second
 * flanges. Completing a record runs the other way: a profile is built from the dimension columns,
 * its properties come from the section formulas or from integrating its outline, and they return
 * to the record in the record's units. The kind must be set on a profile before its record is
 * unpacked.
 */
#include "framecalc/sections/profile_catalogue.h"

#include <algorithm>
#include <cmath>

#include "framecalc/sections/profile_internal.h"
#include "framecalc/sections/profile_shapes.h"
#include "platform/core/cp1250.h"
#include "platform/core/file_stream.h"

namespace framecalc::sections {

using detail::Cut01;
using detail::Round01;

// The base fills the columns; the shapes then derive what the catalogue
// does not hold.
void TProfil::SetFromCatalog(const KatRecordBytes& record) {
  platform::BufferReader in(std::span<const std::uint8_t>(record.data(), record.size()));
  // The reads follow the byte order that EncodeKatRecord writes, so a column moved here must move
  // there too. Name and 22 reals end at byte 146.
  FNazwa = in.Text(14);
  Fh = in.Real48();
  Fs = in.Real48();
  Fg = in.Real48();
  Ft = in.Real48();
  Fr = in.Real48();
  Fr1 = in.Real48();
  Fex = in.Real48() * 10;
  Fey = in.Real48() * 10;
  FPole = in.Real48();
  FJx = in.Real48();
  FJy = in.Real48();
  FDxy = in.Real48();
  Fc = in.Real48();
  Fi1 = in.Real48();
  Fho = in.Real48();
  Fa = in.Real48();
  Fe = in.Real48() * 10;
  FKat116 = in.Real48();
  FKat122 = in.Real48();
  FKat128 = in.Real48();
  FKat134 = in.Real48();
  FPole2 = in.Real48();
  Fvx = 0;
  Fvy = 0;
}

namespace {

// "I" and "T": the taper triangle (slope 14 %) and the tip thickness from the
// mean one, or the fillet triangle of parallel flanges.
void FlangeRules(TProfil& p) {
  if (p.Fr1 != 0) {
    // Taper: the triangle spans the whole free flange, and the mean thickness is met s/4 from the
    // tip, so the tip is thinner by 14 % of that. With s = 100, g = 10, t = 10: vx = 45, vy = 6.3
    // and t = 10 - 3.5 = 6.5.
    p.Fvx = (p.Fs - p.Fg) / 2;
    p.Fvy = 0.14 * p.Fvx;
    p.Ft = p.Ft - 0.14 * p.Fs / 4;
  } else {
    // Legs of 0.655 r enclose 0.2145 r², against 0.2146 r² for the fillet.
    p.Fvx = p.Fvy = 0.655 * p.Fr;  // a triangle of the fillet's area
  }
  p.Fvx = Cut01(p.Fvx);
  p.Fvy = Cut01(p.Fvy);
  p.Ft = Round01(p.Ft);
}

}  // namespace

void TProfilI::SetFromCatalog(const KatRecordBytes& record) {
  TProfil::SetFromCatalog(record);
  FlangeRules(*this);
  // Copied after FlangeRules, since the tapered case has just changed Ft; the second flange must
  // get the tip thickness as well.
  Fs2 = Fs;
  Ft2 = Ft;
}

void TProfilT::SetFromCatalog(const KatRecordBytes& record) {
  TProfil::SetFromCatalog(record);
  FlangeRules(*this);
}

void TProfilS::SetFromCatalog(const KatRecordBytes& record) {
  TProfil::SetFromCatalog(record);
  Fs2 = Fs;
  Ft2 = Ft;
}

void TProfilU::SetFromCatalog(const KatRecordBytes& record) {
  TProfil::SetFromCatalog(record);
  Fvx = Fs - Fg;
  // Heights up to and including 300 mm take the 8 % slope, greater ones 5 %. With h = 200, s = 75,
  // g = 8.5, t = 11.5: vx = 66.5, vy = 5.32 and t = 11.5 - 3 = 8.5 before rounding.
  if (Fh > 300) {
    Fvy = 0.05 * (Fs - Fg);
    Ft = Ft - 0.05 * (Fs - Fg) / 2;
  } else {
    Fvy = 0.08 * (Fs - Fg);
    Ft = Ft - 0.08 * Fs / 2;
  }
  Fvy = Round01(Fvy);
  Ft = Round01(Ft);
}

void TProfilL::SetFromCatalog(const KatRecordBytes& record) {
  TProfil::SetFromCatalog(record);
  Fvx = Fvy = Round01(0.655 * Fr);
}

void TProfilZ::SetFromCatalog(const KatRecordBytes& record) {
  TProfil::SetFromCatalog(record);
  Fvx = Fvy = Round01(0.655 * Fr);
  // FRodzaj decides here, so the kind has to be set before the call, as ProfileFromCatalogue does.
  // CompleteKatRecord undoes this shift when it writes the offsets back.
  if (FRodzaj == kColdFormed) {
    // The cold-formed catalogue measures the centroid from another origin.
    Fex = Fex - Fr1 + Fg / 2;
    Fey = Fh / 2 - Fey;
  }
}

void TProfilH::SetFromCatalog(const KatRecordBytes& record) {
  TProfil::SetFromCatalog(record);
  Fvx = Fvy = 0.655 * Fr;
}

// Records and files.

KatRecordBytes EncodeKatRecord(const KatRecord& r) {
  KatRecordBytes bytes{};
  platform::SpanWriter out(bytes);
  std::string name = platform::Utf8ToCp1250(r.Name);
  name.resize(14, ' ');
  out.Write(name.data(), 14);
  // 23 reals of six bytes after the name fill the record exactly: 14 + 138 = 152.
  for (double v : {r.h, r.s, r.g, r.t, r.r, r.r1, r.ex, r.ey, r.F, r.Jx, r.Jy, r.Dxy, r.c, r.i1, r.ho, r.a, r.e,
                   r.Kat116, r.Kat122, r.Kat128, r.Kat134, r.Pole2, r.Reserved}) {
    out.Real48(v);
  }
  return bytes;
}

KatRecord DecodeKatRecord(const KatRecordBytes& bytes) {
  platform::BufferReader in(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
  KatRecord r;
  r.Name = in.Text(14);
  for (double* v : {&r.h, &r.s, &r.g, &r.t, &r.r, &r.r1, &r.ex, &r.ey, &r.F, &r.Jx, &r.Jy, &r.Dxy, &r.c, &r.i1,
                    &r.ho, &r.a, &r.e, &r.Kat116, &r.Kat122, &r.Kat128, &r.Kat134, &r.Pole2, &r.Reserved}) {
    *v = in.Real48();
  }
  return r;
}

std::filesystem::path CatalogueFilePath(const std::filesystem::path& folder, char letter, std::string_view variant) {
  std::string name(1, letter);
  name += variant;
  name += ".kat";
  return folder / name;
}

std::string ProfileCatalogueVariant(const TProfil& profile) {
  std::string variant = profile.FRodzaj == kColdFormed ? "~" : "";
  // Rounding noise in a dimension is no opening.
  if (detail::Sign(profile.Fa) > 0) variant = "a";
  if (detail::Sign(profile.Fho) > 0) variant = "ap";
  return variant;
}

std::vector<KatRecordBytes> ReadCatalogueFile(const std::filesystem::path& path) {
  const platform::Bytes bytes = platform::ReadFileBytes(path);
  std::vector<KatRecordBytes> records(bytes.size() / kKatRecordSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * kKatRecordSize), kKatRecordSize, records[i].begin());
  }
  return records;
}

void WriteCatalogueFile(const std::filesystem::path& path, std::span<const KatRecordBytes> records) {
  platform::FileWriter out(path);
  for (const KatRecordBytes& r : records) out.WriteBytes(r);
  out.Close();
}

void WriteCatalogueFile(const std::filesystem::path& path, std::span<const KatRecord> records) {
  std::vector<KatRecordBytes> bytes;
  bytes.reserve(records.size());
  for (const KatRecord& r : records) bytes.push_back(EncodeKatRecord(r));
  WriteCatalogueFile(path, std::span<const KatRecordBytes>(bytes));
}

std::string CatalogueName(const KatRecordBytes& record) {
  return platform::Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(record.data()), 14));
}

std::string TrimCatalogueName(std::string_view name) {
  // The cast matters where char is signed: a byte from 128 up, as in an accented letter, would be
  // negative there and be cut as a blank.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  return std::string(name);
}

// Returns the first match, so of two records with the same name the later one is never found.
int FindCatalogueEntry(std::span<const KatRecordBytes> records, std::string_view profileName) {
  const std::string wanted = TrimCatalogueName(profileName);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (TrimCatalogueName(CatalogueName(records[i])) == wanted) return static_cast<int>(i);
  }
  return -1;
}

// Building profiles for the generator.

std::unique_ptr<TProfil> ProfileFromCatalogue(char letter, std::uint8_t kind, const KatRecord& record) {
  std::unique_ptr<TProfil> p = NewProfil(letter);
  p->FRodzaj = kind;
  p->SetFromCatalog(EncodeKatRecord(record));
  return p;
}

std::unique_ptr<TProfil> ProfileWithDimensions(char letter, std::uint8_t kind, const ProfileDimensions& d,
                                               bool millimetres) {
  std::unique_ptr<TProfil> p = NewProfil(letter);
  p->FRodzaj = kind;
  p->FMilimetry = millimetres ? 1 : 0;
  p->Fh = d.h;
  p->Fs = d.s;
  p->Fg = d.g;
  p->Ft = d.t;
  p->Fs2 = d.s2 != 0 ? d.s2 : d.s;
  p->Ft2 = d.t2 != 0 ? d.t2 : d.t;
  p->Fvx = d.vx;
  p->Fvy = d.vy;
  p->Fr = d.r;
  p->Fr1 = d.r1;
  p->Fc = d.c;
  return p;
}

std::unique_ptr<TProfil> BuildProfile(char letter, std::uint8_t kind, const ProfileDimensions& d, bool millimetres) {
  std::unique_ptr<TProfil> p = ProfileWithDimensions(letter, kind, d, millimetres);
  if (!p->CheckDimensions()) return nullptr;
  p->CalcProperties();
  return p;
}

namespace {

// Moments of the area inside a closed polygon by the non-zero winding rule
// (the rule the hit test uses), so outlines that run over part of an edge
// twice or turn a part of the shape the other way (the web of "S") count
// every part once. Horizontal slabs between vertex and crossing heights
// hold trapezoids whose moments Simpson's rule integrates exactly.
struct Moments {
  // Sx is the integral of x and Sy that of y, so the centroid is (Sx/A, Sy/A); Ixx integrates y²,
  // Iyy x² and Ixy x·y, all about the origin of the ring's coordinates.
  double A = 0, Sx = 0, Sy = 0, Ixx = 0, Iyy = 0, Ixy = 0;
};

// An edge stored with its lower end first; dir keeps the direction of travel for the winding
// count. XAt divides by y1 - y0, so a horizontal edge must never be stored.
struct Edge {
  double x0, y0, x1, y1;
  int dir;  // +1 upwards, -1 downwards
  double XAt(double y) const { return x0 + (y - y0) * (x1 - x0) / (y1 - y0); }
};

Moments PolygonMoments(const std::vector<kernel::PointF>& ring) {
  std::vector<Edge> edges;
  std::vector<double> ys;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const kernel::PointF& a = ring[k];
    const kernel::PointF& b = ring[(k + 1) % ring.size()];
    ys.push_back(a.y);
    // A horizontal edge bounds slabs but is no side of a strip, and its height is already in ys.
    // The zero-length edge of a repeated closing point drops out here too.
    if (a.y == b.y) continue;
    edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
  }
  // Heights where two edges cross.
  for (std::size_t i = 0; i < edges.size(); ++i) {
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      const double lo = std::max(edges[i].y0, edges[j].y0), hi = std::min(edges[i].y1, edges[j].y1);
      if (!(lo < hi)) continue;
      const double dLo = edges[i].XAt(lo) - edges[j].XAt(lo), dHi = edges[i].XAt(hi) - edges[j].XAt(hi);
      // Linear interpolation to where the gap between the edges is zero: gaps of -2 at height 0
      // and 6 at height 4 cross at 4 · (-2) / (-8) = 1. Edges that only meet at an end need no
      // entry, as the vertex heights are already in.
      if ((dLo < 0 && dHi > 0) || (dLo > 0 && dHi < 0)) ys.push_back(lo + (hi - lo) * dLo / (dLo - dHi));
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  Moments m;
  for (std::size_t s = 0; s + 1 < ys.size(); ++s) {
    const double ya = ys[s], yb = ys[s + 1], ym = (ya + yb) / 2;
    std::vector<const Edge*> active;
    for (const Edge& e : edges) {
      // No edge starts or ends inside a slab, since every vertex height is a boundary; an edge
      // therefore spans the slab or misses it.
      if (e.y0 <= ya && e.y1 >= yb) active.push_back(&e);
    }
    // Sorted at mid-height, because edges may meet at ya or yb. Coincident edges can come in
    // either order, as the strip between them has no width.
    std::sort(active.begin(), active.end(), [ym](const Edge* a, const Edge* b) { return a->XAt(ym) < b->XAt(ym); });
    int winding = 0;
    for (std::size_t i = 0; i + 1 < active.size(); ++i) {
      winding += active[i]->dir;
      if (winding == 0) continue;
      const Edge& left = *active[i];
      const Edge& right = *active[i + 1];
      Moments strip;
      // Simpson's weights are exact up to cubic terms, the highest degree below. A strip 3 wide
      // from y = 0 to 2 gives A = 3 · 6 · 2/6 = 6 and Ixx = (0 + 12 + 12) · 2/6 = 8.
      const double weights[3] = {1, 4, 1};
      const double heights[3] = {ya, ym, yb};
      for (int q = 0; q < 3; ++q) {
        const double y = heights[q], w = weights[q] * (yb - ya) / 6;
        const double xl = left.XAt(y), xr = right.XAt(y);
        const double width = xr - xl, half2 = (xr * xr - xl * xl) / 2;
        strip.A += w * width;
        strip.Sx += w * half2;
        strip.Sy += w * y * width;
        strip.Ixx += w * y * y * width;
        strip.Iyy += w * (xr * xr * xr - xl * xl * xl) / 3;
        strip.Ixy += w * y * half2;
      }
      m.A += strip.A;
      m.Sx += strip.Sx;
      m.Sy += strip.Sy;
      m.Ixx += strip.Ixx;
      m.Iyy += strip.Iyy;
      m.Ixy += strip.Ixy;
    }
  }
  return m;
}

}  // namespace

OutlineProperties ComputeOutlineProperties(const TProfil& profile) {
  OutlineProperties result;
  TOutline p;
  profile.GetOutline(p);
  if (p.N < 10 || profile.FKsztalt == 'R') return result;
  std::vector<kernel::PointF> ring;  // cm
  for (int k = 3; k <= p.N - 5; ++k) ring.push_back({p[k].x / 10, p[k].y / 10});
  const Moments m = PolygonMoments(ring);
  if (!(m.A > 0)) return result;
  const double cx = m.Sx / m.A, cy = m.Sy / m.A;
  result.F = m.A;
  result.cx = cx * 10;
  result.cy = cy * 10;
  result.Jx = m.Ixx - cy * cy * m.A;
  result.Jy = m.Iyy - cx * cx * m.A;
  result.Dxy = m.Ixy - cx * cy * m.A;
  const double mean = (result.Jx + result.Jy) / 2;
  const double radius = std::sqrt(4 * result.Dxy * result.Dxy + (result.Jx - result.Jy) * (result.Jx - result.Jy)) / 2;
  // The least principal moment is mean - radius: Jx = 100, Jy = 60, Dxy = 15 give 80 - 25 = 55,
  // and an area of 13.75 then gives i1 = 2. The max keeps a rounding result below zero out of the
  // root.
  result.i1 = std::sqrt(std::max(0.0, mean - radius) / m.A);
  return result;
}

bool CompleteKatRecord(char letter, std::uint8_t kind, KatRecord& record, PropertySource source) {
  std::unique_ptr<TProfil> p = ProfileFromCatalogue(letter, kind, record);
  double F = 0, Jx = 0, Jy = 0, Dxy = 0, i1 = 0, exMm = 0, eyMm = 0;
  if (source == PropertySource::Formulas) {
    if (ShapeNumber(letter) == 0 || letter == 'K') return false;  // no formulas
    const std::string name = p->FNazwa;
    if (!p->CheckDimensions()) return false;
    p->FNazwa = name;
    F = p->FPole;
    Jx = p->FJx;
    Jy = p->FJy;
    Dxy = p->FDxy;
    i1 = p->Fi1;
    exMm = p->Fex;
    eyMm = p->Fey;
  } else {
    const OutlineProperties o = ComputeOutlineProperties(*p);
    if (o.F <= 0) return false;
    F = o.F;
    Jx = o.Jx;
    Jy = o.Jy;
    Dxy = o.Dxy;
    i1 = o.i1;
    exMm = o.cx;
    eyMm = o.cy;
  }
  // The inverse of the shift in TProfilZ::SetFromCatalog: with Fr1 = 4, Fg = 3 and Fh = 120,
  // offsets of 50 and 20 mm are read as 47.5 and 40 and return here to 50 and 20.
  if (letter == 'Z' && kind == kColdFormed) {
    // Back to the catalogue's own origin of the centroid.
    exMm = exMm + p->Fr1 - p->Fg / 2;
    eyMm = p->Fh / 2 - eyMm;
  }
  record.F = F;
  record.Jx = Jx;
  record.Jy = Jy;
  record.Dxy = Dxy;
  record.i1 = i1;
  record.ex = exMm / 10;
  record.ey = eyMm / 10;
  record.Pole2 = F;
  return true;
}

}  // namespace framecalc::sections
