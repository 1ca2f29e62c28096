/*
 * Holds the section form's rules: what a mouse press grabs and where a drag snaps, which material
 * line is selected, and how timber sections are built, read back and previewed. Functions work on
 * the section passed in and keep no state. Profile lengths and positions are in mm, while timber
 * dimensions and the section's centroid are in cm. BuildTimberSection adds planks in an order that
 * FillTimberEdits and TimberPreview rely on to find the web or the next plank. To turn profiles
 * without a fixed layout, take their unturned copies with UnturnedProfiles first and pass them as
 * the base.
 */
#include "designmodule/kernel/section_form_rules.h"

#include <cmath>
#include <numbers>

#include "designmodule/kernel/number_geometry.h"
#include "designmodule/kernel/profile_kinds.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"

namespace designmodule {

namespace {

TModelPoint SfPt(double x, double y) {
  TModelPoint p;
  p.X = x;
  p.Y = y;
  return p;
}

// Squared, so the result must be compared with a squared limit or have its root taken.
double SfDist2(const TModelPoint& a, const TModelPoint& b) {
  return (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y);
}

bool SfValidIndex(const TPrzekroj& s, int i) { return i >= 0 && i < s.Profiles.Count(); }

// A user-defined rectangle, height x width at (x, y), all mm.
std::unique_ptr<TProfil> SfPlank(double h, double b, double x, double y) {
  auto p = std::make_unique<TProfilB>();
  p->Production = kProductionUserDefined;
  p->Height = h;
  p->Width = b;
  p->Position = SfPt(x, y);
  p->CalcProperties();
  return p;
}

// The angle after a turn, kept strictly between -180 and 180.
double SfTurnedAngle(double angle, double beta) {
  const double a = angle + beta;
  // Drops whole half turns: 170 + 30 = 200 becomes 20, and exactly 180 becomes 0.
  return a - 180 * std::trunc(a / 180);
}

// Turns the profile about the section's origin, not about its own centre: with beta 90 a position
// of (0, 100) goes to (-100, 0).
void SfTurn(TProfil& p, double beta) {
  const double rad = beta * std::numbers::pi / 180;
  const double c = std::cos(rad);
  // Both old coordinates are saved first, since the new Y needs the X that is overwritten before
  // it.
  const double s = std::sin(rad);
  const double x = p.Position.X;
  const double y = p.Position.Y;
  p.Position.X = x * c - y * s;
  p.Position.Y = x * s + y * c;
  p.Angle = SfTurnedAngle(p.Angle, beta);
}

}  // namespace

// --- mouse editing ---

TPressDrag PressDrag(TPrzekroj& section, int current, const TModelPoint& point, const TModelPoint& crosshair) {
  if (std::sqrt(SfDist2(point, crosshair)) < kCrosshairGrip) return TPressDrag::Crosshair;
  if (SfValidIndex(section, current) && section.Profiles.GetItem(current)->ContainsPoint(point))
    return TPressDrag::Profile;
  return TPressDrag::None;
}

// Skips the current profile, so a press where two overlap can reach the other one. Among several,
// the first in list order is taken.
int ProfileToSelect(TPrzekroj& section, int current, const TModelPoint& point) {
  for (int i = 0; i < section.Profiles.Count(); ++i) {
    if (i != current && section.Profiles.GetItem(i)->ContainsPoint(point)) return i;
  }
  return -1;
}

void SetAnchorNearest(TProfil& profile, const TModelPoint& point) {
  std::uint8_t number = 0;
  TModelPoint nearest;
  profile.NearestPoint(point, number, nearest);
  // Number and coordinates come from one search, so they name the same point.
  profile.AnchorIndex = number;
  profile.Anchor = nearest;
}

void MoveByMouse(TProfil& profile, const TModelPoint& mouse, const TModelPoint& lastMouse) {
  profile.Position.X = RoundDecimals(1, mouse.X + profile.Position.X - lastMouse.X);
  profile.Position.Y = RoundDecimals(1, mouse.Y + profile.Position.Y - lastMouse.Y);
}

// Returns the first hit, not the closest: profiles in list order, and for each the dragged
// outline's points before its anchor. The move itself is left to the caller, and shift is
// unchanged on false.
bool SnapDraggedProfile(TPrzekroj& section, int current, double snap, TModelPoint& shift) {
  if (!SfValidIndex(section, current)) return false;
  TProfil& dragged = *section.Profiles.GetItem(current);
  const TProfilOutline placed = dragged.PlacedOutline();
  const TModelPoint anchor = dragged.Anchor;
  for (int i = 0; i < section.Profiles.Count(); ++i) {
    if (i == current) continue;
    TProfil& other = *section.Profiles.GetItem(i);
    std::uint8_t number = 0;
    TModelPoint nearest;
    for (const TModelPoint& v : placed.Points) {
      if (other.NearestPoint(v, number, nearest) < snap) {
        shift = SubPoint2D(nearest, v);
        return true;
      }
    }
    if (other.NearestPoint(anchor, number, nearest) < snap) {
      shift = SubPoint2D(nearest, anchor);
      return true;
    }
  }
  return false;
}

bool SnapCrosshair(TPrzekroj& section, const TModelPoint& crosshair, double snap, TModelPoint& point) {
  for (int i = 0; i < section.Profiles.Count(); ++i) {
    std::uint8_t number = 0;
    TModelPoint nearest;
    if (section.Profiles.GetItem(i)->NearestPoint(crosshair, number, nearest) < snap) {
      point = nearest;
      return true;
    }
  }
  // The centroid is tried only when no profile point is near enough; the factor 10 turns cm into
  // mm.
  const TModelPoint centroid = SfPt(10 * section.Xc, 10 * section.Yc);
  if (SfDist2(centroid, crosshair) < snap * snap) {
    point = centroid;
    return true;
  }
  return false;
}

// False only when the list was empty on entry. The index then stands on the following profile, or
// on the new last one: deleting 2 of 0 to 2 gives 1. It is 0 once the list is empty, so it still
// needs a range check before use.
bool DeleteCurrentProfile(TPrzekroj& section, int& current) {
  if (section.Profiles.Count() == 0) return false;
  if (SfValidIndex(section, current)) section.Profiles.Delete(current);
  if (current >= section.Profiles.Count()) --current;
  if (current < 0) current = 0;
  return true;
}

// --- materials ---

std::vector<TMaterialLine> MaterialLines(int kindIndex) {
  std::vector<TMaterialLine> lines;
  const auto& items = framecalc::sections::MaterialList().Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    TMaterial* m = items[i].get();
    if (kindIndex != 0 && m->FRodzaj != kindIndex) continue;
    // Numbers the material by its place in the whole list, so a filtered list can show gaps. The
    // pointer is borrowed from MaterialList, which stays the owner.
    lines.push_back({framecalc::kernel::FormatFloatWidth(3, 0, false, static_cast<double>(i + 1)) + "\t" + m->FNazwa,
                     m});
  }
  return lines;
}

int MaterialLineToSelect(const std::vector<TMaterialLine>& lines, const TMaterial* current) {
  if (lines.empty()) return -1;
  int found = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (current && lines[i].Material->FNumer == current->FNumer) found = static_cast<int>(i);
  }
  return found >= 0 ? found : 0;
}

// --- timber ---

bool HasTimberLayout(std::uint8_t kind) { return (kind >= 15 && kind <= 18) || (kind >= 21 && kind <= 24); }
bool IsTimberKind(std::uint8_t kind) { return kind >= kFirstNamedKind && kind <= kLastNamedKind; }

TTimberDims TimberDefaults(std::uint8_t kind) {
  switch (kind) {
    case 18: return {4, 4, 4, 14};
    case 22:
    case 24: return {4, 12, 8, 4};
    default: return {4, 12, 16, 4};
  }
}

// Keeps paired planks from overlapping by changing Bw alone. In kind 17 two webs must fit in the
// flange width, so Bf 12 with Bw 8 gives Bw 6. In kind 18 two flanges must fit in the web width,
// so Bf 8 with Bw 14 gives Bw 16.
bool CorrectTimberDims(std::uint8_t kind, TTimberDims& d) {
  if (kind == 17 && d.Bf < 2 * d.Bw) {
    d.Bw = d.Bf / 2;
    return true;
  }
  if (kind == 18 && d.Bw < 2 * d.Bf) {
    d.Bw = 2 * d.Bf;
    return true;
  }
  return false;
}

// Turns clones back by beta and leaves the section alone, so that each later build starts from
// angle zero and turns do not add up.
std::vector<std::unique_ptr<TProfil>> UnturnedProfiles(const TPrzekroj& section, double beta) {
  std::vector<std::unique_ptr<TProfil>> base;
  for (int i = 0; i < section.Profiles.Count(); ++i) {
    auto p = section.Profiles.GetItem(i)->Clone();
    SfTurn(*p, -beta);
    base.push_back(std::move(p));
  }
  return base;
}

void BuildTimberSection(TPrzekroj& section, TTimberDims& dims, double beta,
                        const std::vector<std::unique_ptr<TProfil>>* base) {
  const std::uint8_t kind = section.Kind;
  // Corrects the caller's dims too, so the edits can show the values used.
  CorrectTimberDims(kind, dims);
  const double hf = dims.Hf * 10, bf = dims.Bf * 10, hw = dims.Hw * 10, bw = dims.Bw * 10;
  TProfList& list = section.Profiles;
  if (HasTimberLayout(kind)) {
    list.Clear();
    switch (kind) {
      case 15:
        list.Add(SfPlank(hf, bf, 0, hf / 2));
        list.Add(SfPlank(hw, bw, 0, -hw / 2));
        break;
      case 16:
        // With hf 40 and hw 160 the flange centres lie at 100 and -100; the flanges then begin at
        // 80 and -80, where the web ends.
        list.Add(SfPlank(hf, bf, 0, (hw + hf) / 2));
        list.Add(SfPlank(hw, bw, 0, 0));
        list.Add(SfPlank(hf, bf, 0, -(hw + hf) / 2));
        break;
      case 17:
        list.Add(SfPlank(hf, bf, 0, (hw + hf) / 2));
        list.Add(SfPlank(hf, bf, 0, -(hw + hf) / 2));
        list.Add(SfPlank(hw, bw, -(bf - bw) / 2, 0));
        list.Add(SfPlank(hw, bw, (bf - bw) / 2, 0));
        break;
      case 18:
        list.Add(SfPlank(hf, bf, -(bw - bf) / 2, (hw + hf) / 2));
        list.Add(SfPlank(hw, bw, 0, 0));
        list.Add(SfPlank(hf, bf, (bw - bf) / 2, (hw + hf) / 2));
        list.Add(SfPlank(hf, bf, -(bw - bf) / 2, -(hw + hf) / 2));
        list.Add(SfPlank(hf, bf, (bw - bf) / 2, -(hw + hf) / 2));
        break;
      case 21:
      case 23:
        // There is no web here: hw is the clear gap between the planks.
        list.Add(SfPlank(hf, bf, 0, (hw + hf) / 2));
        list.Add(SfPlank(hf, bf, 0, -(hw + hf) / 2));
        break;
      default:  // 22, 24
        list.Add(SfPlank(hf, bf, 0, hw + hf));
        list.Add(SfPlank(hf, bf, 0, 0));
        list.Add(SfPlank(hf, bf, 0, -(hw + hf)));
        break;
    }
  } else if (base) {
    list.Clear();
    // Adds clones, so the same base serves the next angle.
    for (const auto& p : *base) list.Add(p->Clone());
  }
  // Without a layout or a base, the profiles already in the list are turned further by beta.
  for (int i = 0; i < list.Count(); ++i) {
    TProfil& p = *list.GetItem(i);
    SfTurn(p, beta);
    p.Production = kProductionUserDefined;
    p.Material = section.Material;
  }
  // Comes last, as it needs the final positions and materials.
  section.ComputeProperties(true, true);
}

TTimberEdits FillTimberEdits(const TPrzekroj& section) {
  TTimberEdits e;
  const TProfList& list = section.Profiles;
  if (list.Count() == 0) return e;
  const TProfil& first = *list.GetItem(0);
  e.Beta = first.Angle;
  e.Dims.Hf = first.Height / 10;
  e.Dims.Bf = first.Width / 10;
  const std::uint8_t kind = section.Kind;
  // In kind 17 the webs follow both flanges, at 2 and 3; they are equal, so either gives the
  // dimensions.
  const int second = kind == 17 ? 3 : 1;
  if ((kind == 15 || kind == 16 || kind == 17 || kind == 18) && second < list.Count()) {
    e.Dims.Hw = list.GetItem(second)->Height / 10;
    e.Dims.Bw = list.GetItem(second)->Width / 10;
    e.HasSecond = true;
  } else if (kind >= 21 && kind <= 24) {
    const double extent =
        std::fabs(e.Beta) <= 1e-12 ? (section.YMax - section.YMin) / 10 : (section.XMax - section.XMin) / 10;
    // Inverts the layouts: two planks span 2 hf + a, three span 3 hf + 2 a. With hf 4 and an
    // extent of 28, (28 - 12) / 2 gives a = 8.
    e.Dims.Hw = kind == 21 || kind == 23 ? extent - 2 * e.Dims.Hf : (extent - 3 * e.Dims.Hf) / 2;
    // These kinds have no web plank to read, and TimberBwVisible hides this edit for them.
    e.Dims.Bw = e.Dims.Bf / 3;
    e.HasSecond = true;
  }
  return e;
}

bool TimberBwVisible(std::uint8_t kind) { return kind >= 15 && kind <= 18; }
// The same Hw field is a web height in kinds 15 to 18 and a gap in the others.
std::string TimberHwLabel(std::uint8_t kind) { return TimberBwVisible(kind) ? "hw:" : "a:"; }

// A kind that is not timber, or an empty section, gets the bare drawing without dimension lines.
std::unique_ptr<TRysunek> TimberPreview(TPrzekroj& section) {
  auto drawing = std::make_unique<TRysunek>();
  drawing->Margin = 0.5;
  section.Draw(*drawing, true, 0);
  const std::uint8_t kind = section.Kind;
  if (!IsTimberKind(kind) || section.Profiles.Count() == 0) return drawing;
  drawing->Add(TCzcionka::Create("Arial CE", 255));
  drawing->Add(TPioro::Create(0, framecalc::kernel::clBtnFace, kPenSolid, kPenModeCopy));
  drawing->Add(TCnvStyl::Create(kBkOpaque, framecalc::kernel::clWindow));
  auto dimension = [&](const TModelPoint& a, const TModelPoint& b, const char* text) {
    drawing->Add(TLiniaWym::Create(a, b, text, 0, 16, false, 6, kFontBold));
  };
  const TProfilOutline first = section.Profiles.GetItem(0)->PlacedOutline();
  if (first.Points.size() < 4) return drawing;
  // Outline points 0 to 1 are taken as the width and 1 to 2 as the height, hence the check for
  // four points.
  dimension(first.Points[0], first.Points[1], "bf");
  dimension(first.Points[1], first.Points[2], "hf");
  const int count = section.Profiles.Count();
  if (kind >= 15 && kind <= 18) {
    const int second = kind == 17 ? 2 : 1;
    if (second < count) {
      const TProfilOutline o = section.Profiles.GetItem(second)->PlacedOutline();
      if (o.Points.size() >= 4) {
        dimension(o.Points[2], o.Points[3], "bw");
        dimension(o.Points[1], o.Points[2], "hw");
      }
    }
  } else if (count >= 2) {
    const TProfilOutline o = section.Profiles.GetItem(1)->PlacedOutline();
    // The gap runs from point 2 of the first plank to point 1 of the next, so planks must stay in
    // stacking order.
    if (o.Points.size() >= 2) dimension(first.Points[2], o.Points[1], "a");
  }
  return drawing;
}

}  // namespace designmodule
