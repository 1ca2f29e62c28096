/*
 * Builds the timber cross-section of a bar at a relative position t into one reusable section
 * object. BuildSectionAt looks up the two end sections, and Build interpolates between them, then
 * subtracts holes and end notches as rectangles with negative area. Profiles left from the
 * previous position are overwritten in place, so slots have to be filled in rising order and the
 * surplus trimmed. The last result is remembered and returned again for an unweakened prismatic
 * stretch, where position makes no difference.
 */
#include "timbdes/checks/working_section.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "designmodule/kernel/number_geometry.h"
#include "designmodule/kernel/profile_kinds.h"
#include "framecalc/sections/material.h"

namespace timbdes {

namespace dm = designmodule;

namespace {

constexpr std::uint8_t kOriginKept = 1;  // keeps its name and origin byte
constexpr std::uint8_t kOriginDerived = 2;

double Between(double a, double b, double t) { return a + t * (b - a); }

bool IsTimber(const dm::TProfil& p) { return p.Material && p.Material->FRodzaj == framecalc::sections::kRodzajDrewno; }

// The first `n` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::size_t n) {
  // Bytes of the form 10xxxxxx continue a character, so the cut never splits one: a two-byte
  // letter counts once.
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < n; ++count) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

}  // namespace

// The index may be at most the current count, since a new profile is appended and then read back
// at that index. On a change of kind this slot and those after it are dropped, because assignment
// cannot change an object's kind.
dm::TProfil& TWorkingSection::ProfileAt(int index, const dm::TProfil& source) {
  if (index < section_.Profiles.Count()) {
    dm::TProfil& p = *section_.Profiles.GetItem(index);
    if (p.Kind == source.Kind) {
      // The kinds keep every value in the base.
      p = source;
      return p;
    }
    TrimProfiles(index);
  }
  section_.Profiles.Add(source.Clone());
  return *section_.Profiles.GetItem(index);
}

void TWorkingSection::TrimProfiles(int count) {
  while (section_.Profiles.Count() > count) section_.Profiles.Delete(section_.Profiles.Count() - 1);
}

// The blank takes the section's material, so a cut-out does not make the section count as mixed.
// Passing count by reference keeps the new slot from being trimmed afterwards.
void TWorkingSection::AddNegativeRectangle(int& count, double height, double width, double x, double y,
                                           bool toPrincipal) {
  dm::TProfilB blank;
  blank.Production = kOriginDerived;
  blank.Material = section_.Material;
  dm::TProfil& r = ProfileAt(count++, blank);
  r.Height = height;
  r.Width = width;
  dm::TModelPoint centre;
  centre.X = x;
  centre.Y = y;
  if (toPrincipal) {
    // Alfa is in degrees and must already be computed for the section without cut-outs.
    const double alpha = section_.Alfa * std::numbers::pi / 180;
    dm::RotateToLocal(centre, std::cos(alpha), -std::sin(alpha));
    r.Angle = section_.Alfa;
  }
  r.Position.X = centre.X;
  r.Position.Y = centre.Y;
  r.CalcProperties();
  // The signs are turned only after CalcProperties, which would otherwise overwrite them with
  // those of a solid rectangle.
  r.Area = -r.Area;
  r.InertiaX = -r.InertiaX;
  r.InertiaY = -r.InertiaY;
  r.InertiaXY = -r.InertiaXY;
}

bool TWorkingSection::Build(const dm::TPrzekroj& start, const dm::TPrzekroj& end, const TDane& dane, double L,
                            bool weakening, double t) {
  // Positions past the end use the end section: t = 1.3 gives the same as t = 1.
  t = std::min(t, 1.0);
  const bool prismatic = &start == &end;
  const double at = t * L;
  bool holesHere = false;
  if (weakening && !dane.Oslabienia.empty()) {
    // Positions are in metres and the 5 cm limit is exclusive: for a hole at 2.00, 2.04 counts and
    // 2.06 does not. One matching position brings in the whole list of holes.
    for (double p : dane.PolozeniaOslab) holesHere = holesHere || std::fabs(at - p) < 0.05;
  }
  const double dA = at * 1000;
  const double dB = (1 - t) * L * 1000;
  // A notch reaches over its straight part plus its slope, in mm from its own end: 100 + 200
  // affects distances below 300.
  const bool notchA = weakening && dane.PodciecieA && dane.PodXA + dane.IA > dA;
  const bool notchB = weakening && dane.PodciecieB && dane.PodXB + dane.IB > dB;
  const bool plain = prismatic && !holesHere && !notchA && !notchB;
  // With nothing cut out the weakening changes only whether the profiles
  // are weighted by their moduli, which one material makes alike.
  if (plain && lastPlain_ && lastStart_ == &start && (lastWeakening_ == weakening || lastUniform_)) {
    return lastResult_;
  }

  section_.Kind = start.Kind;
  section_.Material = start.Material;
  section_.Welds.clear();
  int count = 0;
  for (int i = 0; i < start.Profiles.Count(); ++i) {
    const dm::TProfil& from = *start.Profiles.GetItem(i);
    if (!IsTimber(from)) continue;
    dm::TProfil& p = ProfileAt(count++, from);
    // Profiles pair up by their index in the full lists, skipped ones included. One without a
    // partner keeps its start dimensions.
    if (i < end.Profiles.Count()) {
      const dm::TProfil& to = *end.Profiles.GetItem(i);
      double dm::TProfil::*const fields[] = {&dm::TProfil::Height, &dm::TProfil::Width,      &dm::TProfil::Web,
                                             &dm::TProfil::Flange, &dm::TProfil::RootRadius, &dm::TProfil::ToeRadius,
                                             &dm::TProfil::Lip,    &dm::TProfil::FilletX,    &dm::TProfil::FilletY,
                                             &dm::TProfil::Width2, &dm::TProfil::Flange2};
      for (double dm::TProfil::*f : fields) p.*f = Between(from.*f, to.*f, t);
      p.Position.X = Between(from.Position.X, to.Position.X, t);
      p.Position.Y = Between(from.Position.Y, to.Position.Y, t);
    }
    if (p.Production != kOriginKept) {
      // One character is given up for the star so that the name still fits its capacity.
      if (p.Name.empty() || p.Name[0] != '*') p.Name = "*" + FirstCharacters(p.Name, dm::kNameCapacity - 1);
      p.Production = kOriginDerived;
    }
    // Every profile, a catalogue one too, takes its properties from the
    // dimensions it has here; the computation names a profile by its
    // dimensions, and the working section keeps the name given above.
    std::string name = p.Name;
    p.CalcProperties();
    p.Name = std::move(name);
  }
  TrimProfiles(count);
  // The rectangles below are placed using this result's Alfa, so the uncut section has to be
  // computed first.
  bool result = section_.ComputeProperties(true, true);
  if (weakening) {
    if (holesHere) {
      for (const TOtwor& hole : dane.Oslabienia) {
        AddNegativeRectangle(count, 10 * hole.H, 10 * hole.B, 10 * hole.Y, 10 * hole.Z, dane.WOsiachGL != 0);
      }
    }
    const auto notch = [&](double d, double x, double i, double he, std::uint8_t edge) {
      if (count == 0) return;
      const dm::TProfil& first = *section_.Profiles.GetItem(0);
      const double h0 = first.Height, b0 = first.Width;
      double height = 0;
      if (d < x) {
        height = h0 - he;
      } else if (i > 0.00001) {
        // The depth falls linearly to zero along the slope: with h0 200, he 120, x 100 and i 200,
        // d = 200 gives 100 × 80 / 200 = 40 mm.
        height = (x + i - d) * (h0 - he) / i;
      } else {
        return;
      }
      // A depth over the support not less than the profile's cuts nothing:
      // a rectangle of no or negative height would add material.
      if (height <= 0) return;
      // The cut lies flush with one edge of the first profile: for h0 200 and height 80, y is -60
      // for edge 1 and 60 otherwise.
      const double y = edge == 1 ? -h0 / 2 + height / 2 : h0 / 2 - height / 2;
      AddNegativeRectangle(count, height, b0, 0, y, true);
    };
    if (notchA) notch(dA, dane.PodXA, dane.IA, dane.HeA, dane.KrawedzA);
    if (notchB) notch(dB, dane.PodXB, dane.IB, dane.HeB, dane.KrawedzB);
    TrimProfiles(count);
    result = section_.ComputeProperties(true, false);
  }
  lastPlain_ = plain;
  lastUniform_ = true;
  // Lets a later plain call with the other weakening flag reuse this result, provided the profiles
  // share the section's material.
  for (int i = 0; i < section_.Profiles.Count(); ++i) {
    lastUniform_ = lastUniform_ && section_.Profiles.GetItem(i)->Material == section_.Material;
  }
  lastStart_ = &start;
  lastWeakening_ = weakening;
  lastResult_ = result;
  return result;
}

bool BuildSectionAt(TWorkingSection& working, const dm::TZadanie& task, const dm::TPret& bar, const TDane& dane,
                    bool weakening, double t) {
  const dm::TPrzekroj& start = *task.Przekroje.GetItem(bar.SectionA);
  const dm::TPrzekroj& end = *task.Przekroje.GetItem(bar.SectionB);
  return working.Build(start, end, dane, bar.L, weakening, t);
}

void SectionHeightWidth(const dm::TPrzekroj& section, double& h, double& b) {
  // The extents are in cm, the results in mm.
  h = (section.VMax - section.VMin) * 10;
  b = (section.UMax - section.UMin) * 10;
}

}  // namespace timbdes
