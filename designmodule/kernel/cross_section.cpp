/*
 * Derives the stiffness, extreme fibres and bounds of a section from its placed profiles, then
 * names it, draws it and turns it to and from bytes. ComputeProperties is the centre: it fixes the
 * centroid first, then the principal axes, then the fibres and moduli that depend on both. The
 * drawing methods read the bounds, centroid and angle it stores, so it has to run before them, or
 * at least the bounds must come from a record. Records hold profiles, welds and bounds but no
 * moments, so a section just read needs ComputeProperties before its stiffness is used. Positions
 * and outlines are in mm and results mostly in cm, hence the factors of 10.
 */
#include "designmodule/kernel/cross_section.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "designmodule/kernel/profile_support.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_records.h"

namespace designmodule {

using namespace detail;
using framecalc::kernel::clWindow;
using framecalc::kernel::Parametry2D;

namespace {

// Start value of the running minima and maxima, far beyond real coordinates in mm, so that the
// first point replaces it.
constexpr double kFar = 1e20;
constexpr TColor kWeldGrey = 8421504;
// Red is the low byte of a colour, so 127 is the dark red (127, 0, 0).
constexpr TColor kContactColour = 127;

// Indexed by Kind - kFirstNamedKind: 15 gives "Ia" and 24 gives "IVb". The order and the length
// must follow the range of named kinds.
const char* const kNamedKinds[] = {"Ia", "Ib", "Ic", "Id", "IIa", "IIb", "IIIa", "IIIb", "IVa", "IVb"};

double Rad(double degrees) { return degrees * std::numbers::pi / 180; }

// The point turned by `degrees` about the centre, counter-clockwise.
TModelPoint TurnedAbout(const TModelPoint& p, const TModelPoint& centre, double degrees) {
  // Turning (1, 0) by 90 degrees about the origin gives (0, 1). The result starts as a copy of the
  // point, so its fields other than X and Y are kept.
  const double c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
  TModelPoint r = p;
  r.X = centre.X + c * (p.X - centre.X) - s * (p.Y - centre.Y);
  r.Y = centre.Y + s * (p.X - centre.X) + c * (p.Y - centre.Y);
  return r;
}

// A profile without a material counts as modulus 0, so it adds nothing to sums weighted by moduli.
double MaterialE(const TMaterial* m) { return m ? m->FE : 0; }

// The weight of a profile: its modulus over the reference one when asked.
double Weight(const TProfil& p, bool moduli, double eRef) {
  if (!moduli) return 1;
  // A modulus three times the reference one makes the profile's area count three times. With a
  // zero reference the weight falls back to 1 instead of dividing by it.
  return IsZero(eRef) ? 1 : MaterialE(p.Material) / eRef;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The first `limit` characters of a UTF-8 text.
std::string CutChars(const std::string& text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so just the others are counted. The cut
    // falls in front of the first byte of character `limit` + 1 and cannot split a character: with
    // limit 2, a two-byte letter followed by "bc" is cut after 3 bytes.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (count == limit) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

// A point of the principal-axis extremes; shared points of an opening and
// a solid profile are left out.
struct ExtremePoint {
  TModelPoint P;
  bool Shared = false;
};

// Compared with a tolerance because both points come out of sines and cosines and carry rounding.
bool SamePoint(const TModelPoint& a, const TModelPoint& b) { return IsZero(a.X - b.X) && IsZero(a.Y - b.Y); }

// The extreme fibres of each solid profile along the neutral-axis normal.
void PlaceFibres(TPrzekroj& section, const std::vector<TProfilOutline>& outlines, const TModelPoint& centroid) {
  const int count = section.Profiles.Count();
  for (int i = 0; i < count; ++i) {
    TProfil& p = *section.Profiles.GetItem(i);
    // Openings have a negative area; they and empty profiles keep the fibre values they had.
    if (Sign5(p.Area) <= 0) continue;
    double top = -kFar, bottom = kFar;
    for (const TModelPoint& q : outlines[static_cast<std::size_t>(i)].Points) {
      // Turning back by Alfa + Beta lays the neutral axis horizontal, so Y alone measures the
      // distance from it. The centroid is the centre of the turn and stays at 10 * Yc, which is
      // why Yc is taken off below after the change to cm.
      const double y = TurnedAbout(q, centroid, -(section.Alfa + section.Beta)).Y;
      top = std::max(top, y);
      bottom = std::min(bottom, y);
    }
    p.FibreMax = top / 10 - section.Yc;
    p.FibreMin = bottom / 10 - section.Yc;
    // Turned forward by Beta but not by Alfa, so the fibre points are given in the principal axes,
    // measured from the centroid.
    p.FibrePoint1 = TurnedAbout(Pt(0, p.FibreMax), TModelPoint{}, section.Beta);
    p.FibrePoint2 = TurnedAbout(Pt(0, p.FibreMin), TModelPoint{}, section.Beta);
  }
}

// The principal-axis extremes over the solid profiles' points, with the
// moduli and fibres they give; an opening that meets them adds its own
// points, and the points they share drop out.
void PrincipalExtremes(TPrzekroj& section, const std::vector<TProfilOutline>& outlines, const TModelPoint& centroid) {
  const int count = section.Profiles.Count();
  std::vector<ExtremePoint> points;
  for (int i = 0; i < count; ++i) {
    if (Sign5(section.Profiles.GetItem(i)->Area) <= 0) continue;
    for (const TModelPoint& q : outlines[static_cast<std::size_t>(i)].Points) {
      // The points are compared and kept in principal axes, still in mm. Corners where solid
      // profiles touch are stored once.
      const TModelPoint t = TurnedAbout(q, centroid, -section.Alfa);
      const bool known =
          std::any_of(points.begin(), points.end(), [&](const ExtremePoint& e) { return SamePoint(e.P, t); });
      if (!known) points.push_back({t, false});
    }
  }
  // Taken before openings are added, so an opening is compared with solid points and not with the
  // points of an earlier opening.
  const std::size_t solidPoints = points.size();
  for (int i = 0; i < count; ++i) {
    if (Sign5(section.Profiles.GetItem(i)->Area) >= 0) continue;
    std::vector<ExtremePoint> opening;
    bool anyShared = false;
    for (const TModelPoint& q : outlines[static_cast<std::size_t>(i)].Points) {
      ExtremePoint e{TurnedAbout(q, centroid, -section.Alfa), false};
      for (std::size_t k = 0; k < solidPoints; ++k) {
        if (SamePoint(points[k].P, e.P)) {
          points[k].Shared = true;
          e.Shared = true;
          anyShared = true;
        }
      }
      opening.push_back(e);
    }
    // An opening that shares no point with a solid cannot move the edge and is ignored. Example: a
    // plate with its top at 50 has an opening of its full width from 30 to 50. The two top corners
    // are shared and drop out, the opening's lower corners at 30 come in, and VMax is measured to
    // 30.
    if (anyShared) points.insert(points.end(), opening.begin(), opening.end());
  }
  double uMin = kFar, uMax = -kFar, vMin = kFar, vMax = -kFar, e1 = -kFar, e2 = kFar;
  for (const ExtremePoint& e : points) {
    if (e.Shared) continue;
    uMin = std::min(uMin, e.P.X);
    uMax = std::max(uMax, e.P.X);
    vMin = std::min(vMin, e.P.Y);
    vMax = std::max(vMax, e.P.Y);
    // The points are already turned by Alfa, so the turn by Beta alone completes the step to the
    // neutral axis.
    const double y = TurnedAbout(e.P, centroid, -section.Beta).Y;
    e1 = std::max(e1, y);
    e2 = std::min(e2, y);
  }
  section.UMin = uMin / 10 - section.Xc;
  section.UMax = uMax / 10 - section.Xc;
  section.VMin = vMin / 10 - section.Yc;
  section.VMax = vMax / 10 - section.Yc;
  section.E1 = e1 / 10 - section.Yc;
  section.E2 = e2 / 10 - section.Yc;
  // A fibre on the axis itself has no modulus.
  const auto modulus = [](double j, double distance) { return IsZero(distance) ? 0 : j / distance; };
  // The sign of the distance stays in the modulus: J1 = 1000 with VMin = -10 gives W1Minus = -100.
  section.W1Plus = modulus(section.J1, section.VMax);
  section.W1Minus = modulus(section.J1, section.VMin);
  section.W2Minus = modulus(section.J2, section.UMin);
  section.W2Plus = modulus(section.J2, section.UMax);
  const TModelPoint f1 = TurnedAbout(Pt(0, section.E1), TModelPoint{}, section.Beta);
  const TModelPoint f2 = TurnedAbout(Pt(0, section.E2), TModelPoint{}, section.Beta);
  section.X1 = f1.X, section.Y1 = f1.Y, section.X2 = f2.X, section.Y2 = f2.Y;
}

}  // namespace

TPrzekroj::TPrzekroj() {
  Material = framecalc::sections::MaterialList().FindMaterial(2, "", framecalc::sections::kRodzajStal, false);
}

// Members start from their in-class defaults and the assignment fills them, so the list of copied
// fields exists once.
TPrzekroj::TPrzekroj(const TPrzekroj& other) { *this = other; }

TPrzekroj& TPrzekroj::operator=(const TPrzekroj& other) {
  // Needed for correctness: on self-assignment Profiles.Clear() below would destroy the profiles
  // about to be cloned.
  if (this == &other) return *this;
  // Fields are copied by hand, so a new field of the class has to be added here or copies will
  // lose it.
  Kind = other.Kind;
  Jx = other.Jx, Jy = other.Jy, Jxy = other.Jxy, J1 = other.J1, J2 = other.J2, JAlfa = other.JAlfa;
  Alfa = other.Alfa, A = other.A, Mass = other.Mass, Xc = other.Xc, Yc = other.Yc, Beta = other.Beta;
  X1 = other.X1, Y1 = other.Y1, X2 = other.X2, Y2 = other.Y2, E1 = other.E1, E2 = other.E2;
  W1Plus = other.W1Plus, W1Minus = other.W1Minus, W2Minus = other.W2Minus, W2Plus = other.W2Plus;
  XMin = other.XMin, XMax = other.XMax, YMax = other.YMax, YMin = other.YMin;
  UMin = other.UMin, UMax = other.UMax, VMax = other.VMax, VMin = other.VMin;
  ERef = other.ERef;
  Thermal = other.Thermal;
  MixedMaterial = other.MixedMaterial;
  Material = other.Material;
  Name = other.Name;
  Profiles.Clear();
  // Profiles are cloned, so each section owns its own and can move them when centring. The
  // material stays a shared pointer into the library.
  for (int i = 0; i < other.Profiles.Count(); ++i) Profiles.Add(other.Profiles.GetItem(i)->Clone());
  Welds = other.Welds;
  return *this;
}

// --- properties ---

bool TPrzekroj::ComputeProperties(bool centre, bool moduli) {
  // Cleared first so that an early return leaves zeros and not the results of an earlier call.
  Jx = Jy = Jxy = J1 = J2 = JAlfa = Alfa = A = Mass = Xc = Yc = Beta = 0;
  X1 = Y1 = X2 = Y2 = E1 = E2 = W1Plus = W1Minus = W2Minus = W2Plus = 0;
  XMin = XMax = YMax = YMin = UMin = UMax = VMax = VMin = 0;
  Thermal = {};
  MixedMaterial = false;

  const int count = Profiles.Count();
  bool anyOwn = false;
  // The section's material sets the reference modulus and decides MixedMaterial. If no profile
  // uses it, the first profile's material takes its place.
  for (int i = 0; i < count; ++i) anyOwn = anyOwn || Profiles.GetItem(i)->Material == Material;
  if (!anyOwn && count > 0) Material = Profiles.GetItem(0)->Material;
  ERef = MaterialE(Material);

  double sx = 0, sy = 0;
  for (int i = 0; i < count; ++i) {
    const TProfil& p = *Profiles.GetItem(i);
    const double n = Weight(p, moduli, ERef);
    // Openings enter with their negative area and so subtract. The first moments are in cm³, from
    // positions in mm divided by 10.
    A += n * p.Area;
    sy += n * p.Area * p.Position.X / 10;
    sx += n * p.Area * p.Position.Y / 10;
    // The factor 1e-4 turns cm² into m²: 10 cm² at 7850 kg/m³ gives 7.85 kg/m. Mass is not
    // weighted by moduli.
    Mass += p.MassArea * (p.Material ? p.Material->FGestosc : 0) * 1e-4;
    if (p.Material != Material) MixedMaterial = true;
  }
  // Stops before the division by A; the centroid and all moments are then still zero.
  if (Sign5(A) <= 0) return false;
  Xc = sy / A;
  Yc = sx / A;
  // Profiles and welds take the same shift, or the welds would leave their joints. Xc and Yc then
  // become zero, so the later steps work with a centroid at the origin in both modes.
  if (centre) {
    for (int i = 0; i < count; ++i) {
      TProfil& p = *Profiles.GetItem(i);
      p.Position.X -= 10 * Xc;
      p.Position.Y -= 10 * Yc;
    }
    for (TSpaw& w : Welds) {
      w.Point.X -= 10 * Xc;
      w.Point.Y -= 10 * Yc;
    }
    Xc = Yc = 0;
  }

  // Each profile's own moments turned into the section's axes.
  struct Turned {
    // U is the profile's vertical and W its horizontal distance from the section's centroid, in
    // cm.
    double Jx, Jy, Jxy, U, W;
  };
  const auto turned = [this](const TProfil& p) {
    // The double-angle formulas for turned axes. At 90 degrees c = -1 and s = 0, so own moments of
    // 1000 and 100 swap: Jx = 550 - 450 = 100 and Jy = 1000. The offsets read Xc and Yc, so this
    // may be called only after the centring above.
    const double c = std::cos(2 * Rad(p.Angle)), s = std::sin(2 * Rad(p.Angle));
    const double m = (p.InertiaX + p.InertiaY) / 2, d = (p.InertiaX - p.InertiaY) / 2;
    return Turned{c * d + m + s * p.InertiaXY, m - c * d - s * p.InertiaXY, c * p.InertiaXY - s * d,
                  p.Position.Y / 10 - Yc, p.Position.X / 10 - Xc};
  };
  for (int i = 0; i < count; ++i) {
    const TProfil& p = *Profiles.GetItem(i);
    const double n = Weight(p, moduli, ERef);
    const Turned t = turned(p);
    // Parallel-axis rule: area times squared distance plus the profile's own moment.
    Jx += n * (p.Area * t.U * t.U + t.Jx);
    Jy += n * (p.Area * t.W * t.W + t.Jy);
    Jxy += n * (p.Area * t.W * t.U + t.Jxy);
  }

  // The arctangent gives an angle within 45 degrees of x. With equal moments its quotient is
  // undefined, so the axis is at 45 degrees against the sign of Jxy, or at 0 when Jxy vanishes
  // too.
  if (!IsZero(Jx - Jy)) {
    Alfa = 0.5 * std::atan(-2 * Jxy / (Jx - Jy)) * 180 / std::numbers::pi;
  } else {
    const double mean = (Jx + Jy) / 2;
    Alfa = IsZero(mean) ? 0 : -45.0 * Sign5(Jxy / mean);
  }
  // With Jx below Jy that angle belongs to the weaker axis, and a quarter turn makes Alfa the axis
  // of J1. Example: Jx = 200, Jy = 800, Jxy = 300 gives 22.5 first and then -67.5.
  if (Sign5(Jx - Jy) < 0) {
    if (Sign5(Alfa) != 0) {
      Alfa -= 90.0 * Sign5(Alfa);
    } else {
      Alfa = 90;
    }
  }
  const double root = std::sqrt(Sq((Jx - Jy) / 2) + Sq(Jxy));
  J1 = (Jx + Jy) / 2 + root;
  J2 = (Jx + Jy) / 2 - root;
  // J1 and J2 are divisors below. On this return the moments and Alfa stay filled, while JAlfa,
  // Beta, the fibres and the bounds stay zero.
  if (Sign5(J1) <= 0 || Sign5(J2) <= 0 || Sign5(A) <= 0) return false;

  const double sinA = std::sin(Rad(Alfa)), cosA = std::cos(Rad(Alfa));
  const TProfil* single = count == 1 ? Profiles.GetItem(0) : nullptr;
  if (single && Sign5(single->Castellation) > 0) {
    // A castellated beam: the net section through an opening.
    const double n = 2 * single->InertiaX + single->Extra3;
    JAlfa = (n / 3) * J2 / (n * Sq(sinA) / 3 + J2 * Sq(cosA));
  } else {
    // Equals J1 at Alfa = 0 and J2 at Alfa = 90, and lies between them otherwise.
    JAlfa = J1 * J2 / (J1 * Sq(sinA) + J2 * Sq(cosA));
  }
  // tan Beta = -tan Alfa * J1 / J2. With Alfa = 45 and J1 ten times J2, Beta is about -84.3
  // degrees. At a right angle the tangent has no value, so -90 is set directly.
  Beta = IsZero(cosA) ? -90 : std::atan(std::sin(-Rad(Alfa)) * (J1 / J2) / std::cos(-Rad(Alfa))) * 180 /
                                  std::numbers::pi;

  double s0 = 0, s1 = 0, s2 = 0;
  for (int i = 0; i < count; ++i) {
    const TProfil& p = *Profiles.GetItem(i);
    const double n = ERef == 0 ? 1 : MaterialE(p.Material) / ERef;
    const double alphaT = p.Material ? p.Material->FAlfaT : 0;
    const Turned t = turned(p);
    s0 += n * p.Area * alphaT;
    s1 += n * p.Area * t.U * alphaT;
    s2 += n * (p.Area * t.U * t.U + t.Jx) * alphaT;
  }
  // The factors 0.01 and 100 change cm to m and 1/cm to 1/m. With one material throughout, s1
  // vanishes about the centroid, so the first and last values equal its expansion coefficient and
  // the middle two are zero.
  Thermal = {s0 / A, 0.01 * s1 / A, 100 * s1 / Jx, s2 / Jx};

  const TModelPoint centroid = Pt(10 * Xc, 10 * Yc);
  std::vector<TProfilOutline> outlines;
  // Taken after the centring so that the outlines match the moved profiles. The helpers look them
  // up by profile index, so the order must stay that of Profiles.
  for (int i = 0; i < count; ++i) outlines.push_back(Profiles.GetItem(i)->PlacedOutline());

  PlaceFibres(*this, outlines, centroid);

  double minX = kFar, maxX = -kFar, minY = kFar, maxY = -kFar;
  for (int i = 0; i < count; ++i) {
    Profiles.GetItem(i)->AddToBounds(outlines[static_cast<std::size_t>(i)], minX, maxX, minY, maxY);
  }
  XMin = minX, XMax = maxX, YMax = maxY, YMin = minY;

  // Needs J1, J2, Alfa, Beta and the centroid in their final state.
  PrincipalExtremes(*this, outlines, centroid);

  for (int i = 0; i < count; ++i) Profiles.GetItem(i)->CalcThinWalledProperties();
  return true;
}

std::string TPrzekroj::NameText() const {
  const int count = Profiles.Count();
  std::string text;
  // Kind 0 is named after its first profile, with the count in front when there are several and a
  // leading "*" dropped. Kinds 1 to 14 get an empty text.
  if (Kind == 0 && count > 0) {
    if (count > 1) text = std::to_string(count) + " ";
    const TProfil& first = *Profiles.GetItem(0);
    std::string name = Trimmed(first.Name);
    if (!name.empty() && name[0] == '*') name.erase(0, 1);
    text += std::string(1, first.Kind) + " " + name;
  } else if (Kind >= kFirstNamedKind && Kind <= kLastNamedKind) {
    text = kNamedKinds[Kind - kFirstNamedKind];
    // The profile that closes the height opposite the first: index 1 for kind 17, 3 for kind 18,
    // otherwise the last. Kinds 19 and 20 show no size, and a section with too few profiles gets
    // the bare name.
    const int second = Kind == 17 ? 1 : Kind == 18 ? 3 : count - 1;
    if (Kind != 19 && Kind != 20 && count >= 2 && second < count) {
      const TProfil& p1 = *Profiles.GetItem(0);
      const TProfil& p2 = *Profiles.GetItem(second);
      const TProfil& q = *Profiles.GetItem(1);
      // Distance between the centres plus half of each height, in cm: centres 200 mm apart with
      // heights of 20 mm give 22.
      const double h = (std::hypot(p2.Position.X - p1.Position.X, p2.Position.Y - p1.Position.Y) + p1.Height / 2 +
                        p2.Height / 2) /
                       10;
      const double b = std::max(p1.Width, q.Width) / 10;
      text += " " + framecalc::kernel::FormatFloatWidth(9, 1, false, h) + "x" +
              framecalc::kernel::FormatFloatWidth(9, 1, false, b);
    }
  }
  return CutChars(text, kSectionNameCapacity);
}

// --- drawing ---

void TPrzekroj::AddProfileNumbers(TRysunek& drawing) {
  // The numbers shown start at 1, the list indices at 0.
  for (int i = 0; i < Profiles.Count(); ++i) Profiles.GetItem(i)->DrawNumber(drawing, i + 1);
}

void TPrzekroj::AddFills(TRysunek& drawing) {
  for (int i = 0; i < Profiles.Count(); ++i) Profiles.GetItem(i)->DrawFill(drawing);
}

void TPrzekroj::AddOutlines(TRysunek& drawing, int /*extra*/) {
  for (int i = 0; i < Profiles.Count(); ++i) Profiles.GetItem(i)->DrawOutline(drawing);
}

void TPrzekroj::AddWelds(TRysunek& drawing) {
  for (const TSpaw& w : Welds) {
    drawing.Add(TPioro::Create(1, kWeldGrey, kPenSolid, kPenModeCopy));
    drawing.Add(TPedzel::Create(kWeldGrey, kBrushSolid));
    drawing.Add(TOkrag::CreateCircle(w.Point, RoundInt32(3 * drawing.LineScale), 0));
  }
}

// The parts are added from the back forward: fills, outlines, welds, contact lines. The first
// three go through virtual methods, so a derived section can replace one and keep this order.
void TPrzekroj::Draw(TRysunek& drawing, bool full, int extra) {
  if (full) AddFills(drawing);
  AddOutlines(drawing, extra);
  if (full) AddWelds(drawing);
  if (full && Profiles.Count() > 0) AddContactLines(drawing);
}

void TPrzekroj::AddContactLines(TRysunek& drawing) const {
  if (Profiles.Count() == 0) return;
  drawing.Add(TPioro::Create(1, kContactColour, kPenDash, kPenModeCopy));
  const TProfil& p0 = *Profiles.GetItem(0);
  // With a single profile both references are the same one, so the position differences below are
  // zero.
  const TProfil& p1 = Profiles.Count() > 1 ? *Profiles.GetItem(1) : p0;
  const double t0 = p0.Flange;
  const double x0 = p0.Position.X, y0 = p0.Position.Y, x1 = p1.Position.X, y1 = p1.Position.Y;
  const double xl = XMin, xr = XMax, yt = YMax, yb = YMin;
  const auto line = [&drawing](double ax, double ay, double bx, double by) {
    drawing.Add(TLinia::Create(Pt(ax, ay), Pt(bx, by)));
  };
  const auto horizontal = [&](double y) { line(xl, y, xr, y); };
  const auto vertical = [&](double x) { line(x, yt, x, yb); };
  switch (Kind) {
    case 1:
    case 2:
    case 3:
    case 4:
      // Profiles apart in x get lines above and below the bounds, otherwise left and right of
      // them, at one flange thickness: YMax = 100 and Flange = 8 put the upper line at 108.
      if (!IsZero(x0 - x1)) {
        horizontal(yt + t0);
        horizontal(yb - t0);
      } else {
        vertical(xl - t0);
        vertical(xr + t0);
      }
      break;
    case 5:
    case 6:
      // The side on which the second profile lies from the first picks the lines; a diagonal
      // offset gives one horizontal and one vertical.
      if (Sign5(x1 - x0) > 0) horizontal(yb - t0);
      if (Sign5(x0 - x1) > 0) horizontal(yt + t0);
      if (Sign5(y1 - y0) > 0) vertical(xr + t0);
      if (Sign5(y0 - y1) > 0) vertical(xl - t0);
      break;
    case 7:
    case 8:
      // These lines run through the origin, which is the centroid once the section has been
      // centred.
      if (!IsZero(x0 - x1)) {
        horizontal(0);
      } else {
        vertical(0);
      }
      break;
    case 9:
      vertical(xl - t0);
      vertical(xr + t0);
      horizontal(yt + t0);
      horizontal(yb + t0);
      break;
    case 10:
      horizontal(0);
      vertical(0);
      break;
    case 21:
    case 22:
    case 23:
    case 24: {
      // This pen follows the dashed one, so these kinds are drawn dotted.
      drawing.Add(TPioro::Create(1, kContactColour, kPenDot, kPenModeCopy));
      const TProfil& last = *Profiles.GetItem(Profiles.Count() - 1);
      const double phi = p0.Angle;
      const double s0 = p0.Width, h0 = p0.Height, sl = last.Width, hl = last.Height;
      // Worked out as if the stack stood upright, the first profile above the origin and the last
      // below: a centre 90 away with a height of 20 gives 100. turnedLine then leans the result by
      // the first profile's angle.
      const double top = std::hypot(x0, y0) + h0 / 2;
      const double bottom = -(std::hypot(last.Position.X, last.Position.Y) + hl / 2);
      const auto turnedLine = [&](double ax, double ay, double bx, double by) {
        drawing.Add(TLinia::Create(TurnedAbout(Pt(ax, ay), TModelPoint{}, phi),
                                   TurnedAbout(Pt(bx, by), TModelPoint{}, phi)));
      };
      turnedLine(s0 / 2, top, sl / 2, bottom);
      turnedLine(-s0 / 2, top, -sl / 2, bottom);
      // Kinds 23 and 24 get a second line on each side, a quarter of the first profile's height
      // further out, and short lines that close the strips.
      if (Kind >= 23) {
        const double q = h0 / 4;
        turnedLine(s0 / 2 + q, top, sl / 2 + q, bottom);
        turnedLine(-s0 / 2 - q, top, -sl / 2 - q, bottom);
        turnedLine(s0 / 2, top, s0 / 2 + q, top);
        turnedLine(-s0 / 2, top, -s0 / 2 - q, top);
        turnedLine(sl / 2, bottom, sl / 2 + q, bottom);
        turnedLine(-sl / 2, bottom, -sl / 2 - q, bottom);
      }
      break;
    }
    default:
      break;
  }
}

void TPrzekroj::AddDimensions(TRysunek& drawing) const {
  const auto& options = Parametry2D();
  const TColor colour = RgbOf(options.KolorWymiar);
  drawing.Add(TCzcionka::Create("Arial", colour));
  drawing.Add(TCnvStyl::Create(kBkOpaque, clWindow));
  drawing.Add(TPioro::Create(0, colour, kPenSolid, kPenModeCopy));
  const std::int32_t size = framecalc::kernel::ZoomFontSize(options.HNumWym, drawing.LineScale);
  // The dimension lines stand off by a fifth of the larger extent, so the gap grows with the
  // section: 100 by 200 mm gives 40 mm.
  const double f = 0.2 * std::max(XMax - XMin, YMax - YMin);
  drawing.Add(TLiniaWym::Create(Pt(XMax + f, YMin), Pt(XMax + f, YMax), "", 0, size, false, 6, 0));
  drawing.Add(TLiniaWym::Create(Pt(XMin, YMin - f), Pt(XMax, YMin - f), "", 0, size, false, 6, 0));
}

void TPrzekroj::AddAxes(TRysunek& drawing, bool alternativeLabels) const {
  const auto& options = Parametry2D();
  const TColor colour = RgbOf(options.KolorWyroznione);
  drawing.Add(TPioro::Create(1, colour, kPenDot, kPenModeCopy));
  drawing.Add(TCzcionka::Create("Arial CE", colour));
  const std::int32_t a = framecalc::kernel::ZoomFontSize(options.HNumWym, drawing.LineScale);
  const double q = 0.1 * std::max(XMax - XMin, YMax - YMin);
  const TModelPoint c = Pt(10 * Xc, 10 * Yc);
  // The axes are laid out along x and y, a tenth of the larger extent past the bounds, and then
  // turned about the centroid by Alfa. p1 and p2 are the positive ends and carry the arrows.
  const TModelPoint p0 = TurnedAbout(Pt(XMin - q, c.Y), c, Alfa);
  const TModelPoint p1 = TurnedAbout(Pt(XMax + q, c.Y), c, Alfa);
  const TModelPoint p2 = TurnedAbout(Pt(c.X, YMax + q), c, Alfa);
  const TModelPoint p3 = TurnedAbout(Pt(c.X, YMin - q), c, Alfa);
  drawing.Add(TLinia::Create(p0, p1));
  drawing.Add(TLinia::Create(p2, p3));
  drawing.Add(TGrot::Create(p1, SubPoint2D(p1, p0), 10 * drawing.LineScale));
  drawing.Add(TGrot::Create(p2, SubPoint2D(p2, p3), 10 * drawing.LineScale));
  // Each label sits half a text size beyond its point, outward along its axis.
  const double ca = std::cos(Rad(Alfa)), sa = std::sin(Rad(Alfa));
  const auto label = [&](const TModelPoint& p, const char* text, double ux, double uy) {
    drawing.Add(TNapis::Create(p, text, 0, a, false, 6, RoundInt32(a / 2.0 * ux), RoundInt32(a / 2.0 * uy), 0));
  };
  // Small letters mark the negative ends and capitals the positive ones; the alternative labels
  // name the same axes y and z.
  label(p0, alternativeLabels ? "y" : "x", -ca, -sa);
  label(p1, alternativeLabels ? "Y" : "X", ca, sa);
  label(p3, alternativeLabels ? "z" : "y", sa, -ca);
  label(p2, alternativeLabels ? "Z" : "Y", -sa, ca);
}

// --- records ---

void TPrzekroj::SaveToStream(platform::BinaryWriter& out) const {
  // The order and widths here must match ReadPrzekroj field by field, since the record holds no
  // tags.
  out.U8(Kind);
  out.ShortString(Name, kSectionNameCapacity);
  out.U16(Material ? Material->FNumer : 0);
  out.ShortString(Material ? Material->FNazwa : std::string(), 30);
  for (double v : {XMin, XMax, YMax, YMin}) out.F64(v);
  out.I32(Profiles.Count());
  for (int i = 0; i < Profiles.Count(); ++i) Profiles.GetItem(i)->SaveToStream(out);
  out.I32(static_cast<std::int32_t>(Welds.size()));
  for (const TSpaw& w : Welds) {
    out.F64(w.Point.X);
    out.F64(w.Point.Y);
    // Five of the six entries are stored, which makes a weld 2 * 8 + 5 * 2 = 26 bytes, as
    // kWeldRecordSize says. The sixth reads back as -1.
    for (std::size_t k = 0; k < 5; ++k) out.I16(static_cast<std::int16_t>(w.Joined[k]));
  }
}

std::unique_ptr<TPrzekroj> ReadPrzekroj(platform::BinaryReader& in) {
  auto s = std::make_unique<TPrzekroj>();
  s->Kind = in.U8();
  s->Name = in.ShortString(kSectionNameCapacity);
  const std::uint16_t materialNumber = in.U16();
  in.ShortString(30);  // the number alone binds the material
  s->XMin = in.F64();
  s->XMax = in.F64();
  s->YMax = in.F64();
  s->YMin = in.F64();
  const std::int32_t profiles = in.I32();
  // A negative count would skip the loop and let the following bytes be read as something else, so
  // it is refused here.
  if (profiles < 0) throw platform::StreamError("section record: negative profile count");
  for (std::int32_t i = 0; i < profiles; ++i) s->Profiles.Add(ReadProfilFromStream(in));
  const std::int32_t welds = in.I32();
  if (welds < 0) throw platform::StreamError("section record: negative weld count");
  for (std::int32_t i = 0; i < welds; ++i) {
    TSpaw w;
    w.Point.X = in.F64();
    w.Point.Y = in.F64();
    for (std::size_t k = 0; k < 5; ++k) w.Joined[k] = in.I16();
    s->Welds.push_back(w);
  }
  // Replaces the default steel that the constructor had set.
  s->Material = framecalc::sections::MaterialList().FindMaterial(materialNumber, "", 0, false);
  return s;
}

bool BuildSectionsBlock(const TPrzekroj& endA, const TPrzekroj* endB, platform::Bytes& block) {
  platform::BufferWriter out;
  // Holds the place of the length word, which is known only after the records are written.
  out.U16(0);
  endA.SaveToStream(out);
  // Compared by address: one object for both ends is written once, while two equal but separate
  // sections are both written.
  if (endB && endB != &endA) endB->SaveToStream(out);
  platform::Bytes data = out.Take();
  if (data.size() > kMaxSectionsBlock) {
    framecalc::kernel::AppMessageBox(
        framecalc::kernel::ResText(framecalc::sections::kTextSectionsBlockTooLarge) + std::to_string(data.size()),
        framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
    return false;
  }
  // Low byte first: a block of 300 bytes starts with 44 and 1, as 300 = 1 * 256 + 44.
  data[0] = static_cast<std::uint8_t>(data.size() & 0xFF);
  data[1] = static_cast<std::uint8_t>(data.size() >> 8);
  block = std::move(data);
  return true;
}

std::vector<std::unique_ptr<TPrzekroj>> ReadSectionsBlock(std::span<const std::uint8_t> block) {
  if (block.size() < 2) throw platform::StreamError("sections block without its length");
  const std::size_t length = block[0] | static_cast<std::size_t>(block[1]) << 8;
  // The length counts its own two bytes, so it is at least 2. Bytes after the stated length are
  // accepted and not read.
  if (length < 2 || length > block.size()) throw platform::StreamError("sections block: length word past the data");
  platform::BufferReader in(block.subspan(2, length - 2));
  std::vector<std::unique_ptr<TPrzekroj>> sections;
  sections.push_back(ReadPrzekroj(in));
  // A single record means that both ends share the section, so the caller must be ready for one or
  // two items.
  if (!in.AtEnd()) sections.push_back(ReadPrzekroj(in));
  if (!in.AtEnd()) throw platform::StreamError("sections block: bytes behind the records");
  return sections;
}

}  // namespace designmodule
