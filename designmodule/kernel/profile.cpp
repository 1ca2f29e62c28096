/*
 * Places a steel or other section profile in the drawing, draws it, tests points against it and
 * reads or writes its records. Drawing, bounds and hit tests all start from PlacedOutline, which
 * takes the local shape from GetOutline and mirrors, turns and moves it. Records come in a full
 * form with eight-byte reals and a short form with six-byte reals, each led by a kind letter. The
 * stream readers use that letter to create the object through ProfilClassOf, and the load methods
 * continue after it, so the order of fields must match between each save and its load.
 */
#include "designmodule/kernel/profile.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "designmodule/kernel/profile_kinds.h"
#include "designmodule/kernel/profile_support.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "platform/core/real48.h"

namespace designmodule {

using namespace detail;
namespace fk = framecalc::kernel;

namespace {

// These three helpers let a profile without a material be saved: it is written with number 0 and
// an empty name.
std::uint16_t MaterialNumber(const TMaterial* m) { return m ? m->FNumer : 0; }
std::uint16_t MaterialSecondNumber(const TMaterial* m) { return m ? m->FIDMater16 : 0; }
std::string MaterialName(const TMaterial* m) { return m ? m->FNazwa : std::string(); }

// Counter-clockwise with y up. The caller passes the cosine and sine so that they are worked out
// once for a whole outline.
void Turn(TModelPoint& p, const TModelPoint& centre, double c, double s) {
  const double x = p.X - centre.X;
  const double y = p.Y - centre.Y;
  p.X = centre.X + c * x - s * y;
  p.Y = centre.Y + s * x + c * y;
}

void Move(TModelPoint& p, double dx, double dy) {
  p.X += dx;
  p.Y += dy;
}

}  // namespace

TColor detail::RgbOf(TColor colour) { return static_cast<TColor>(fk::ColorRGB(colour)); }

TColor detail::MaterialColour(const TMaterial* material) {
  const auto& colours = framecalc::sections::MaterialColors();
  // No material, or a kind beyond the colour table, falls back to entry 0, which the table must
  // therefore have.
  const std::size_t kind = material && material->FRodzaj < colours.size() ? material->FRodzaj : 0;
  return static_cast<TColor>(colours[kind]);
}

TPointSet PointSetOf(std::initializer_list<int> numbers) {
  TPointSet set;
  for (int n : numbers) set.set(static_cast<std::size_t>(n));
  return set;
}

TPointSet PointRangeOf(int from, int to) {
  TPointSet set;
  for (int n = from; n <= to; ++n) set.set(static_cast<std::size_t>(n));
  return set;
}

TPointSet ExistingPoints(const TPointSet& set, std::size_t count) {
  // Drops point numbers the outline does not have: a count of 5 keeps 0 to 4. With a count of 0
  // the range is empty, and so is the result.
  return count >= set.size() ? set : set & PointRangeOf(0, static_cast<int>(count) - 1);
}

TProfil::TProfil() {
  // Looks up a default material by number and kind, so that a profile filled from the catalogue,
  // which brings no material, has this one to work with.
  Material = framecalc::sections::MaterialList().FindMaterial(2, "", framecalc::sections::kRodzajStal, false);
}

// --- catalogue ---

void TProfil::SetFromCatalog(const TCatalogRecord& record) {
  // Each read moves the reader on, so the statements below must stay in the order of the record's
  // fields.
  platform::BufferReader in(std::span<const std::uint8_t>(record.data(), record.size()));
  Name = in.Text(kNameCapacity);
  Height = in.Real48();
  Width = in.Real48();
  Web = in.Real48();
  Flange = in.Real48();
  RootRadius = in.Real48();
  ToeRadius = in.Real48();
  // The centroid distances, and Extra1 further down, are stored at a tenth of the unit used here:
  // a stored 2.5 becomes 25.
  CentroidX = in.Real48() * 10;
  CentroidY = in.Real48() * 10;
  Area = in.Real48();
  InertiaX = in.Real48();
  InertiaY = in.Real48();
  InertiaXY = in.Real48();
  Lip = in.Real48();
  MinRadius = in.Real48();
  Raise = in.Real48();
  Castellation = in.Real48();
  Extra1 = in.Real48() * 10;
  Extra2 = in.Real48();
  Extra3 = in.Real48();
  Extra4 = in.Real48();
  Extra5 = in.Real48();
  MassArea = in.Real48();
  // The record has no such values; without the reset those of an earlier profile would remain.
  FilletX = FilletY = 0;
}

// --- placing ---

TModelPoint TProfil::ChooseAnchor(const TProfilOutline& outline) const {
  // An index that names no outline point, such as a negative one, selects the outline's own
  // reference point.
  if (AnchorIndex < 0 || AnchorIndex >= static_cast<std::int32_t>(outline.Points.size())) return outline.Reference;
  return outline.Points[static_cast<std::size_t>(AnchorIndex)];
}

TProfilOutline TProfil::PlacedOutline() {
  TProfilOutline o = GetOutline();
  // Mirroring comes before turning, in the profile's own axes. With anchor and reference at the
  // origin, angle 90 and position (100, 50), the point (10, 0) goes to (-10, 0), then (0, -10),
  // then (100, 40); turning first would end at (100, 60).
  if (Mirrored) {
    for (TModelPoint& p : o.Points) p.X = -p.X;
    for (TModelPoint& p : o.Axes) p.X = -p.X;
    o.LabelPoint.X = -o.LabelPoint.X;
    o.Anchor.X = -o.Anchor.X;
    o.Reference.X = -o.Reference.X;
  }
  const double rad = Angle * std::numbers::pi / 180;
  const double c = std::cos(rad);
  const double s = std::sin(rad);
  // The anchor is the centre of this turn and so needs no turning itself.
  for (TModelPoint& p : o.Points) Turn(p, o.Anchor, c, s);
  for (TModelPoint& p : o.Axes) Turn(p, o.Anchor, c, s);
  Turn(o.LabelPoint, TModelPoint{}, c, s);
  // The shift is chosen so that the reference point lands exactly on Position.
  const double dx = Position.X - o.Reference.X;
  const double dy = Position.Y - o.Reference.Y;
  for (TModelPoint& p : o.Points) Move(p, dx, dy);
  for (TModelPoint& p : o.Axes) Move(p, dx, dy);
  Move(o.Anchor, dx, dy);
  Move(o.LabelPoint, dx, dy);
  Move(o.Reference, dx, dy);
  // Refreshes the member as a side effect, which is why this method and those that call it are not
  // const.
  Anchor = o.Anchor;
  return o;
}

void TProfil::AddToBounds(const TProfilOutline& placed, double& minX, double& maxX, double& minY,
                          double& maxY) const {
  // Only widens the bounds given, so several profiles can share one set. The caller must start
  // them from sensible values, as GetScreenRect does with infinities.
  for (const TModelPoint& p : placed.Points) {
    if (p.X < minX) minX = p.X;
    if (p.X > maxX) maxX = p.X;
    if (p.Y < minY) minY = p.Y;
    if (p.Y > maxY) maxY = p.Y;
  }
}

platform::Rect TProfil::GetScreenRect(const TRysCanvas& canvas) {
  const TProfilOutline o = PlacedOutline();
  constexpr double inf = std::numeric_limits<double>::infinity();
  double minX = inf, maxX = -inf, minY = inf, maxY = -inf;
  AddToBounds(o, minX, maxX, minY, maxY);
  const auto widen = [](std::int32_t v, int by) {
    // Added in 64 bits, so a coordinate near the limit is reported as an overflow instead of
    // wrapping round.
    const std::int64_t r = static_cast<std::int64_t>(v) + by;
    if (r > std::numeric_limits<std::int32_t>::max() || r < std::numeric_limits<std::int32_t>::min()) {
      throw std::overflow_error("profile: screen coordinate out of range");
    }
    return static_cast<std::int32_t>(r);
  };
  // The largest model y gives the top edge because screen y runs downwards. The two extra pixels
  // on each side leave room for the line width.
  return {widen(canvas.WorldToScreenX(minX), -2), widen(canvas.WorldToScreenY(maxY), -2),
          widen(canvas.WorldToScreenX(maxX), 2), widen(canvas.WorldToScreenY(minY), 2)};
}

// --- drawing ---

void TProfil::DrawNumber(TRysunek& drawing, int number) {
  const TProfilOutline o = PlacedOutline();
  // The transparent background goes in ahead of the text, so the number does not blank out the
  // profile beneath it.
  drawing.Add(TCnvStyl::Create(kBkTransparent, fk::clWindow));
  drawing.Add(TNapis::Create(o.LabelPoint, std::to_string(number), 0, RoundInt32(11 * drawing.LineScale), false, 6,
                             0, 0, 0));
}

void TProfil::DrawHighlight(TRysunek& drawing) {
  const TProfilOutline o = PlacedOutline();
  const std::int32_t width = RoundInt32(drawing.LineScale);
  const TColor colour = RgbOf(fk::Parametry2D().KolorWyroznione);
  drawing.Add(TPioro::Create(width, colour, kPenSolid, kPenModeCopy));
  drawing.Add(TPedzel::Create(0, kBrushClear));
  AddShapes(drawing, o);
  // The pen is added again so that the anchor circle gets it, whatever AddShapes has put into the
  // list in between.
  drawing.Add(TPioro::Create(width, colour, kPenSolid, kPenModeCopy));
  drawing.Add(TOkrag::CreateCircle(o.Anchor, 4 * drawing.LineScale, 0));
}

void TProfil::DrawXorOutline(const TRysCanvas& canvas, double size) {
  // Done before the device test, so Anchor is brought up to date even when nothing can be drawn.
  const TProfilOutline o = PlacedOutline();
  if (!canvas.Dc) return;
  platform::Dc& dc = *canvas.Dc;
  // XOR with this colour turns a window-coloured pixel into fuchsia, since w ^ (f ^ w) = f.
  // Drawing the same outline a second time gives w again, so the caller erases it by repeating the
  // call with the same placement and size.
  dc.SelectPen(platform::Pen::Solid(0, fk::ColorRGB(fk::clFuchsia) ^ fk::ColorRGB(fk::clWindow)));
  dc.SetRasterOp(platform::RasterOp::XorPen);
  DrawXorShapes(canvas, o);
  const platform::Point a = canvas.WorldToScreen(o.Anchor);
  const std::int32_t k = RoundInt32(4 * size);
  dc.Ellipse({a.x - k, a.y - k, a.x + k, a.y + k});
  // Later drawing on this device would otherwise go on combining with the pixels below it.
  dc.SetRasterOp(platform::RasterOp::CopyPen);
}

void TProfil::DrawOutline(TRysunek& drawing) {
  const TProfilOutline o = PlacedOutline();
  const auto& options = fk::Parametry2D();
  drawing.Add(TPedzel::Create(0, kBrushClear));
  drawing.Add(TPioro::Create(RoundInt32(drawing.LineScale), RgbOf(options.KolorTekst), kPenSolid, kPenModeCopy));
  AddShapes(drawing, o);
  drawing.Add(TPioro::Create(1, RgbOf(options.KolorWymiar), kPenDot, kPenModeCopy));
  drawing.Add(TCnvStyl::Create(kBkTransparent, fk::clWindow));
  // Axes is read as two lines, points 0-1 and 2-3, so an outline must supply at least four axis
  // points.
  drawing.Add(TLinia::Create(o.Axes[0], o.Axes[1]));
  drawing.Add(TLinia::Create(o.Axes[2], o.Axes[3]));
}

void TProfil::AddShapes(TRysunek& drawing, const TProfilOutline& placed) const {
  // The polyline joins the points as they stand; the outline closes only if its last point repeats
  // the first.
  drawing.Add(TPoliLine::Create(placed.Points));
}

void TProfil::DrawXorShapes(const TRysCanvas& canvas, const TProfilOutline& placed) const {
  platform::PointList screen;
  for (const TModelPoint& p : placed.Points) screen.push_back(canvas.WorldToScreen(p));
  canvas.Dc->Polyline(screen);
}

void TProfil::DrawFill(TRysunek& drawing) {
  const TProfilOutline o = PlacedOutline();
  const TColor m = MaterialColour(Material);
  // A fill in the window colour would not show, so the whole method stops here, opening included.
  if (m == fk::clWindow) return;
  // A profile whose area is not positive by Sign5 is filled with the window colour, which makes it
  // cover what lies beneath as a hole would.
  drawing.Add(TPedzel::Create(Sign5(Area) > 0 ? m : fk::clWindow, kBrushSolid));
  // The clear pen keeps the fill from adding a border of its own to the outline.
  drawing.Add(TPioro::Create(1, 0, kPenClear, kPenModeCopy));
  drawing.Add(TPoligon::Create(o.Points));
  if (Sign5(Castellation) > 0) {
    // The web opening of a castellated beam, painted over the web.
    const double halfG = Web / 2;
    // With Web 8, Raise 100 and Lip 20 the opening is 8 wide and 140 high, centred on the
    // profile's origin.
    const double halfH = Raise / 2 + Lip;
    std::vector<TModelPoint> hole = {Pt(-halfG, halfH), Pt(halfG, halfH), Pt(halfG, -halfH), Pt(-halfG, -halfH),
                                     Pt(-halfG, halfH)};
    // The rectangle is symmetrical, so mirroring can be left out. Turning about the origin and
    // moving by Position agrees with PlacedOutline when the anchor and reference lie at the
    // origin.
    const double rad = Angle * std::numbers::pi / 180;
    for (TModelPoint& p : hole) {
      Turn(p, TModelPoint{}, std::cos(rad), std::sin(rad));
      Move(p, Position.X, Position.Y);
    }
    // Added after the filled polygon, because it has to paint over it.
    drawing.Add(TPedzel::Create(fk::clWindow, kBrushSolid));
    drawing.Add(TPoligon::Create(hole));
  }
}

std::string TProfil::Describe() const { return {}; }

// --- hit tests ---

bool TProfil::ContainsPoint(const TModelPoint& point) {
  const TProfilOutline o = PlacedOutline();
  // Adds up the signed angles under which the edges are seen from the point. Inside they make a
  // full turn, as with four times 90 degrees at the centre of a square; outside they cancel to 0.
  // The outline must repeat its first point at the end, since no closing edge is added here.
  double sum = 0;
  for (std::size_t i = 0; i + 1 < o.Points.size(); ++i) {
    sum += AngleBetweenVectors(SubPoint2D(o.Points[i + 1], point), SubPoint2D(o.Points[i], point));
  }
  // The absolute value accepts both directions of travel, which mirroring reverses.
  return Sign5(std::fabs(sum) - 2 * std::numbers::pi) == 0;
}

bool TProfil::IsOnEdge(double x, double y) {
  const TProfilOutline o = PlacedOutline();
  for (std::size_t i = 0; i + 1 < o.Points.size(); ++i) {
    const TModelPoint& a = o.Points[i];
    const TModelPoint& b = o.Points[i + 1];
    const double length = std::hypot(b.X - a.X, b.Y - a.Y);
    // Skips repeated points, whose length of about zero could not be divided by below.
    if (length <= 1e-5) continue;
    const double ux = (b.X - a.X) / length;
    const double uy = (b.Y - a.Y) / length;
    // t is the distance along the edge and d the distance from it. For an edge from (0, 0) to
    // (100, 0), the point (40, 0.6) gives t = 40 and d = 0.6, a hit; (100.2, 0) lies past the end
    // and is not.
    const double t = (x - a.X) * ux + (y - a.Y) * uy;
    const double d = std::fabs(-uy * (x - a.X) + ux * (y - a.Y));
    if (t > 0 && t < length && d < 1) return true;
  }
  return false;
}

double TProfil::NearestPoint(const TModelPoint& point, std::uint8_t& number, TModelPoint& nearest) {
  TProfilOutline o = PlacedOutline();
  // Position joins the candidates as the last entry, so a number equal to the count of outline
  // points means Position: 12 for an outline of points 0 to 11.
  o.Points.push_back(Position);
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < o.Points.size(); ++i) {
    const double d2 = Sq(o.Points[i].X - point.X) + Sq(o.Points[i].Y - point.Y);
    // The strict comparison lets the earliest point win a tie, so the closing point of an outline
    // never displaces the identical first one.
    if (d2 < best) {
      best = d2;
      // The number is a single byte, so an outline must keep its indices within 0..255.
      number = static_cast<std::uint8_t>(i);
      nearest = o.Points[i];
    }
  }
  return std::sqrt(best);
}

void TProfil::GetDimensionPoints(TPointSet& first, TPointSet& second) const {
  // Both sets hold just point 1 here.
  first = PointSetOf({1});
  second = first;
}

// --- stability values ---

void TProfil::BaseThinWalled() {
  // Gives the starting values: both mean flanges equal the plain flange, the stability values are
  // zero and the profile is marked computable.
  MeanFlange = MeanFlange2 = Flange;
  ShearCentre = Monosymmetry = PolarRadius = ParamBy = Warping = Torsion = 0;
  ThinWalledComputable = true;
}

void TProfil::CalcThinWalledProperties() { BaseThinWalled(); }

bool TProfil::PropertiesFinite() const {
  // Covers the area, inertia, radius and centroid values only; dimensions, placement and
  // thin-walled values are not looked at.
  for (const double v : {Area, MassArea, InertiaX, InertiaY, InertiaXY, MinRadius, CentroidX, CentroidY}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

void TProfil::ThinWalledNotComputable() {
  // The zeros are the same as those BaseThinWalled sets, so callers must consult
  // ThinWalledComputable to tell a real zero from a value that could not be found. The mean
  // flanges keep what they had.
  ShearCentre = Monosymmetry = PolarRadius = ParamBy = Warping = Torsion = 0;
  ThinWalledComputable = false;
}

void TProfil::SetDimensionName(bool star, double a, double b) {
  const auto f = [this](double v) {
    // Dimensions are kept in millimetres: 125 is formatted as 125 without decimals, or as 12.5
    // with one decimal when Millimetres is off.
    return Millimetres ? framecalc::kernel::FormatFloatWidth(7, 0, false, v)
                       : framecalc::kernel::FormatFloatWidth(7, 1, false, v / 10);
  };
  std::string name = (star ? "*" : "") + f(a) + "x" + f(b);
  // Cut to the length the record's name field allows, so the name in memory is the one that can be
  // saved.
  if (name.size() > kNameCapacity) name.resize(kNameCapacity);
  Name = std::move(name);
}

// --- records ---

void TProfil::SaveToStream(platform::BinaryWriter& out) const {
  // The letter is written here but not read by LoadFromStream; ReadProfilFromStream has already
  // taken it to choose the class.
  out.U8(static_cast<std::uint8_t>(Kind));
  out.ShortString(Name, kNameCapacity);
  out.U8(Production);
  // The unsigned number is stored in a signed field and cast back on loading: 40000 is written as
  // -25536 and returns as 40000.
  out.I16(static_cast<std::int16_t>(MaterialNumber(Material)));
  out.ShortString(MaterialName(Material), 30);
  for (double v : {Height, Width, Web, Flange, RootRadius, ToeRadius, Lip, FilletX, FilletY, CentroidX, CentroidY,
                   Area, InertiaX, InertiaY, InertiaXY, MinRadius, Position.X, Position.Y, Angle}) {
    out.F64(v);
  }
  out.U8(Mirrored ? 1 : 0);
  out.U8(Millimetres ? 1 : 0);
  for (double v : {Raise, Castellation, Extra1, Extra2, Extra3, Extra4, Extra5, MassArea}) out.F64(v);
}

void TProfil::SaveToStreamShort(platform::BinaryWriter& out) const {
  // The values are gathered first so that the range checks and the writing below run over the same
  // lists in the same order.
  const double head[] = {Height, Width, Web, Flange, RootRadius, ToeRadius, Lip, FilletX, FilletY, CentroidX,
                         CentroidY, Area, InertiaX, InertiaY, InertiaXY, MinRadius, Position.X, Position.Y, Angle};
  const double tail[] = {Raise, Castellation, Extra1, Extra2, Extra3, Extra4, Extra5, MassArea};
  // These two kinds write Width2 and Flange2 after this method returns. They are checked here
  // already, before the first byte, because a failure later would leave half a record in the
  // stream. A further kind with a second flange must be added here as well as to the macro below.
  const bool second = Kind == 'I' || Kind == 'S';
  // Nothing goes out when a value has no six-byte form.
  for (double v : head) {
    if (!platform::Real48InRange(v)) throw platform::Real48Overflow("profile: value too large for its record");
  }
  for (double v : tail) {
    if (!platform::Real48InRange(v)) throw platform::Real48Overflow("profile: value too large for its record");
  }
  if (second && (!platform::Real48InRange(Width2) || !platform::Real48InRange(Flange2))) {
    throw platform::Real48Overflow("profile: value too large for its record");
  }
  out.U8(static_cast<std::uint8_t>(Kind));
  // The letter goes out twice: ReadProfilFromStreamShort takes the first and LoadFromStreamShort
  // skips the second.
  out.U8(static_cast<std::uint8_t>(Kind));
  out.ShortString(Name, kNameCapacity);
  out.U8(Production);
  // Unlike the full record, this one carries the material's second number and a name field of 20
  // characters instead of 30.
  out.I16(static_cast<std::int16_t>(MaterialSecondNumber(Material)));
  out.ShortString(MaterialName(Material), 20);
  for (double v : head) out.Real48(v);
  out.U8(Mirrored ? 1 : 0);
  out.U8(Millimetres ? 1 : 0);
  for (double v : tail) out.Real48(v);
}

void TProfil::LoadFromStream(platform::BinaryReader& in) {
  Name = in.ShortString(kNameCapacity);
  Production = in.U8();
  const std::int16_t materialNumber = in.I16();
  in.ShortString(30);  // the number alone binds the material, as framecalc binds it
  // The same order as in SaveToStream; a field added to one list must be added at the same place
  // in the other. Values go straight into the members, so a read that throws leaves the object
  // partly filled.
  for (double* v : {&Height, &Width, &Web, &Flange, &RootRadius, &ToeRadius, &Lip, &FilletX, &FilletY, &CentroidX,
                    &CentroidY, &Area, &InertiaX, &InertiaY, &InertiaXY, &MinRadius, &Position.X, &Position.Y,
                    &Angle}) {
    *v = in.F64();
  }
  Mirrored = in.U8() != 0;
  Millimetres = in.U8() != 0;
  for (double* v : {&Raise, &Castellation, &Extra1, &Extra2, &Extra3, &Extra4, &Extra5, &MassArea}) *v = in.F64();
  Material = framecalc::sections::MaterialList().FindMaterial(static_cast<std::uint16_t>(materialNumber), "", 0,
                                                              false);
}

void TProfil::LoadFromStreamShort(platform::BinaryReader& in) {
  in.U8();  // the letter again
  Name = in.ShortString(kNameCapacity);
  Production = in.U8();
  const std::int16_t materialNumber = in.I16();
  const std::string materialName = in.ShortString(20);
  for (double* v : {&Height, &Width, &Web, &Flange, &RootRadius, &ToeRadius, &Lip, &FilletX, &FilletY, &CentroidX,
                    &CentroidY, &Area, &InertiaX, &InertiaY, &InertiaXY, &MinRadius, &Position.X, &Position.Y,
                    &Angle}) {
    *v = in.Real48();
  }
  Mirrored = in.U8() != 0;
  Millimetres = in.U8() != 0;
  for (double* v : {&Raise, &Castellation, &Extra1, &Extra2, &Extra3, &Extra4, &Extra5, &MassArea}) {
    *v = in.Real48();
  }
  // Here the name read from the record takes part in the lookup together with the number, whereas
  // LoadFromStream passes an empty one.
  Material = framecalc::sections::MaterialList().FindMaterial(static_cast<std::uint16_t>(materialNumber),
                                                              materialName, 0, true);
}

// I and S carry their second flange after the common record.
#define TIMBDES_SECOND_FLANGE_RECORDS(Cls)                               \
  void Cls::SaveToStream(platform::BinaryWriter& out) const {            \
    TProfil::SaveToStream(out);                                          \
    out.F64(Width2);                                                     \
    out.F64(Flange2);                                                    \
  }                                                                      \
  void Cls::SaveToStreamShort(platform::BinaryWriter& out) const {       \
    TProfil::SaveToStreamShort(out);                                     \
    out.Real48(Width2);                                                  \
    out.Real48(Flange2);                                                 \
  }                                                                      \
  void Cls::LoadFromStream(platform::BinaryReader& in) {                 \
    TProfil::LoadFromStream(in);                                         \
    Width2 = in.F64();                                                   \
    Flange2 = in.F64();                                                  \
  }                                                                      \
  void Cls::LoadFromStreamShort(platform::BinaryReader& in) {            \
    TProfil::LoadFromStreamShort(in);                                    \
    Width2 = in.Real48();                                                \
    Flange2 = in.Real48();                                               \
  }
// Each load reads the two extra values straight after the common part, mirroring its save, so
// TProfil's own records cannot grow at the end without shifting these.
TIMBDES_SECOND_FLANGE_RECORDS(TProfilI)
TIMBDES_SECOND_FLANGE_RECORDS(TProfilS)
#undef TIMBDES_SECOND_FLANGE_RECORDS

// --- factory ---

std::unique_ptr<TProfil> ProfilClassOf(char letter) {
  // The letters are case-sensitive and are the ones stored in records, so changing one would make
  // saved profiles unreadable. Unknown letters give a null pointer, which both readers below turn
  // into a StreamError.
  switch (letter) {
    case 'I': return std::make_unique<TProfilI>();
    case 'S': return std::make_unique<TProfilS>();
    case 'R': return std::make_unique<TProfilR>();
    case 'H': return std::make_unique<TProfilH>();
    case 'Z': return std::make_unique<TProfilZ>();
    case 'U': return std::make_unique<TProfilU>();
    case 'K': return std::make_unique<TProfilK>();
    case 'T': return std::make_unique<TProfilT>();
    case 'L': return std::make_unique<TProfilL>();
    case 'B': return std::make_unique<TProfilB>();
    case 'D': return std::make_unique<TProfilD>();
    default: return nullptr;
  }
}

std::unique_ptr<TProfil> ReadProfilFromStream(platform::BinaryReader& in) {
  // Taken from the stream before any object exists, because it decides which class to create. If
  // the load then throws, the half-filled profile is destroyed with p and the caller gets nothing.
  const char letter = static_cast<char>(in.U8());
  std::unique_ptr<TProfil> p = ProfilClassOf(letter);
  if (!p) throw platform::StreamError("profile record: unknown kind letter");
  p->LoadFromStream(in);
  return p;
}

std::unique_ptr<TProfil> ReadProfilFromStreamShort(platform::BinaryReader& in) {
  const char letter = static_cast<char>(in.U8());
  std::unique_ptr<TProfil> p = ProfilClassOf(letter);
  if (!p) throw platform::StreamError("profile record: unknown kind letter");
  // Reads the short record, which starts with the second copy of the letter; the full loader would
  // take that byte for the start of the name.
  p->LoadFromStreamShort(in);
  return p;
}

}  // namespace designmodule
