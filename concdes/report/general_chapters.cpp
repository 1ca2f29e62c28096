/*
 * Writes the section-and-materials chapter and the internal-forces chapter, and supplies the head
 * fields and XiLimit that other chapter writers reuse. The section writer first reduces a shape's
 * raw dimensions to an OutlineDims, whose zeros then turn off the keys of dimensions the shape
 * lacks. The forces writer rounds its forces first and derives eccentricities and signs from the
 * rounded values, so that text and conditions agree. Both settle keys before filling fields.
 */
#include "concdes/report/general_chapters.h"

#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "rcdesign/model/group_letters.h"

namespace concdes::report {

using rcdesign::GroupLetters;

namespace fk = framecalc::kernel;

namespace {

// True from 45 to 135 degrees on either side, limits included. Angles are expected within ±180,
// since anything beyond 135 counts as upright.
bool Turned(double angle) { return !(angle > -45 && angle < 45) && !(angle > 135 || angle < -135); }

// Section and material names print without the class's leading "B".
std::string ConcreteClassText(const std::string& name) {
  // Drops one letter only, so "B25" prints as 25; the empty test must come first because front()
  // needs a character.
  return !name.empty() && name.front() == 'B' ? name.substr(1) : name;
}

std::string Cm(double mm) { return Num(5, 1, mm / 10); }

}  // namespace

OutlineDims OutlineDimsOf(const SectionFacts& s) {
  OutlineDims d;
  const bool turned = Turned(s.AngleDeg);
  switch (s.Shape) {
    case 'B':
    case 'D':
      // A quarter turn swaps the sides: H 500 and S 300 at 90 degrees give h 300 and b 500.
      d.h = turned ? s.S : s.H;
      d.b = turned ? s.H : s.S;
      break;
    case 'H':
      d.h = s.H, d.b = s.S, d.bw = s.G, d.beff = s.S, d.hf = s.T, d.haunchA = s.Vx, d.haunchB = s.Vy;
      break;
    case 'I':
      d.h = s.H, d.b = s.S2, d.bw = s.G, d.beff = s.S, d.hf = s.T, d.hfp = s.T2, d.haunchA = s.Vx, d.haunchB = s.Vy;
      break;
    case 'T':
      d.h = s.H, d.bw = s.G, d.beff = s.S, d.hf = s.T, d.haunchA = s.Vx, d.haunchB = s.Vy;
      break;
    case 'U':
      d.h = s.H, d.b = s.S, d.bw = s.G, d.hf = s.T, d.haunchA = s.Vx, d.haunchB = s.Vy;
      break;
    case 'L':
    case 'Z':
      if (s.Shape == 'L' && turned) {
        // A turned L exchanges its two legs, so G and T and the haunch sizes change places along
        // with H and S.
        d.h = s.S, d.bw = s.T, d.beff = s.H, d.hf = s.G, d.haunchA = s.Vy, d.haunchB = s.Vx;
      } else {
        d.h = s.H, d.bw = s.G, d.beff = s.S, d.hf = s.T, d.haunchA = s.Vx, d.haunchB = s.Vy;
      }
      break;
    case 'R':
      d.dc = s.H;
      // H 300 with G 50 leaves 100 and sets dco to 200; with G 130 only 20 is left, so dco stays 0
      // and its key does not hold.
      if (s.H / 2 - s.G > 25) d.dco = s.H - 2 * s.G;
      break;
    default:
      break;
  }
  return d;
}

// At fyd 310 this is 0.0035 / (0.00155 + 0.0035) = 0.693; a higher fyd lowers the limit.
double XiLimit(double fyd) { return 0.0035 / (fyd / kSteelModulus + 0.0035); }

void AddHeadFields(FieldList& fields, const ReportContext& context) {
  fields.Add("NrPr", Num(8, 0, context.Bar));
  fields.Add("Zadanie", RtfUserText(context.TaskName));
  fields.Add("Odpocz", Num(6, 2, context.X));
  fields.Add("Odkon", Num(6, 2, context.Length - context.X));
}

std::string WriteSectionChapter(std::string text, const ReportContext& context, const SectionFacts& section,
                                const MaterialFacts& m, const ReinforcementFacts& bars) {
  const OutlineDims d = OutlineDimsOf(section);
  ResolveKeyGroup(text, {{"Zba", bars.As1 + bars.As2 > 0},
                         {"Zbo", bars.AsInclined > 0},
                         {"Zb", bars.HasBarGroups},
                         {"dco", d.dco > 0},
                         {"dc", d.dc > 0},
                         {"wh", d.h > 0},
                         {"wb", d.b > 0},
                         {"wbw", d.bw > 0},
                         {"wbef", d.beff > 0},
                         {"whf", d.hf > 0},
                         {"whfp", d.hfp > 0},
                         {"skosy", d.haunchA * d.haunchB > 0},
                         {"Sytuacja", !bars.Accidental}});
  ReplaceSectionPicture(text, context.Pictures.Section);

  FieldList f;
  AddHeadFields(f, context);
  f.Add("0.2", RtfUserText(section.Name));
  f.Add("Wym_dc", Cm(d.dc));
  f.Add("Wym_dco", Cm(d.dco));
  f.Add("Wym_h", Cm(d.h));
  f.Add("Wym_b", Cm(d.b));
  f.Add("Wym_bw", Cm(d.bw));
  f.Add("Wym_bef", Cm(d.beff));
  f.Add("Wym_hf", Cm(d.hf));
  f.Add("Wym_hfp", Cm(d.hfp));
  f.Add("Wym_skosy", Cm(d.haunchA) + "\xD7" + Cm(d.haunchB));
  if (!m.ConcreteName.empty()) {
    const double provided = bars.As1 + bars.As2;
    const double area = section.ProfileArea;
    f.Add("klbet", RtfUserText(ConcreteClassText(m.ConcreteName)));
    f.Add("a_cc", Num(4, 2, m.StrengthFactor));
    f.Add("fck", Num(4, 1, m.Fck));
    f.Add("Gamac", Num(4, 2, m.GammaC));
    f.Add("fcd", Num(4, 1, m.Fcd));
    f.Add("Fbet", Num(8, 0, area));
    f.Add("Ibx", Num(12, 0, section.Ix));
    f.Add("Iby", Num(12, 0, section.Iy));
    f.Add("znstal", RtfUserText(m.SteelGrade));
    f.Add("klstal", RtfUserText(m.SteelClass));
    f.Add("fyk", Num(3, 0, m.Fyk));
    f.Add("Gamas", Num(4, 2, m.GammaS));
    f.Add("fyd", Num(3, 0, m.Fyd));
    f.Add("Est", Num(6, 0, kSteelModulus));
    f.Add("Ksigr", Num(6, 3, XiLimit(m.Fyd)));
    f.Add("Fa+Fac", Num(7, 2, provided));
    f.Add("Ia_x", Num(12, 0, bars.SumAsY2));
    f.Add("Ia_y", Num(12, 0, bars.SumAsX2));
    f.Add("W_mi", Num(5, 2, area > 0 ? provided * 100 / area : 0));
    f.Add("F_odg", Num(7, 2, bars.AsInclined));
    f.Add("W_mio", Num(5, 2, area > 0 ? bars.AsInclined * 100 / area : 0));
  }
  f.Fill(text);
  return text;
}

std::string WriteForcesChapter(std::string text, const ReportContext& context, const ForceFacts& s) {
  const int n = context.Digits;
  const double mx = RoundToDigits(s.ForceM1, n);
  const double my = RoundToDigits(s.ForceM2, n);
  const double nn = RoundToDigits(s.ForceN, n);
  double ey = 0, ex = 0;
  // The test uses the rounded force: with 3 decimals, 0.0004 kN counts as 0, which keeps a
  // vanishing force from producing huge eccentricities.
  if (nn == 0) {
    ey = 100.0 * fk::FloatSign(mx);
    ex = -100.0 * fk::FloatSign(my);
  } else {
    ey = mx / nn;
    ex = -my / nn;
  }
  // The additional eccentricity takes the sign of the load's own; where that is zero the
  // centroid's position decides, and a centroid at 0 gives +1 in both directions.
  const int su = fk::FloatSign(ey) != 0 ? fk::FloatSign(ey) : (s.CentroidY > 0 ? -1 : 1);
  const int sp = fk::FloatSign(ex) != 0 ? fk::FloatSign(ex) : (s.CentroidX >= 0 ? 1 : -1);

  double etaU = 0, etaP = 0;
  if (s.Compressed && nn != 0) {
    const double r = context.Length > 0 ? context.X / context.Length : 0;
    const bool atEnd = fk::FloatSign(r) == 0 || fk::FloatSign(r - 1) == 0;
    // A sway value of 9 or more passes, as 1 / (9 + 1) = 0.1, but only at a bar end; the
    // magnification is then 1 whatever Eta1 or Eta2 says. A bar of length 0 counts as being at its
    // end.
    auto braced = [atEnd](double kv) { return 1 / (kv + 1) <= 0.1 && atEnd; };
    etaU = !s.Slender1 || braced(s.SwayIn) ? 1.0 : s.Eta1;
    etaP = !s.OutOfPlane || !s.Slender2 || braced(s.SwayOut) ? 1.0 : s.Eta2;
  }

  const bool compressedN = s.Compressed && nn < 0;
  // Without an axial force there is no eccentricity to state; the stand-in
  // ±100 m above only sets the signs of the accidental eccentricities.
  ResolveKeyGroup(text, {{"Mskr", RoundToDigits(s.Torsion, n) != 0},
                         {"Mimosrody", nn != 0},
                         {"USU", s.Slender1 && compressedN},
                         {"USP", s.OutOfPlane && s.Slender2 && compressedN},
                         {"SMUK", (s.Slender1 || (s.OutOfPlane && s.Slender2)) && compressedN}});

  const std::string times = "\xD7";
  const std::string nsd = Num(12, n, s.N / 1000);
  FieldList f;
  AddHeadFields(f, context);
  f.Add("obc", GroupLetters(context.ActiveGroups1, context.ActiveGroups2));
  f.Add("MomX", Num(10, n, mx));
  f.Add("MomY", Num(10, n, my));
  f.Add("PopX", Num(10, n, s.ForceV2));
  f.Add("PopY", Num(10, n, s.ForceV1));
  f.Add("Osiowa", Num(10, n, nn));
  f.Add("Tsd", Num(10, n, s.Torsion));
  f.Add("Wex", Num(10, 3, ex));
  f.Add("Wey", Num(10, 3, ey));
  // The sign of ey is printed apart from its size. With etaU 1.2, an additional 0.02, ey -0.25 and
  // N -200 kN the line reads 1.2 × (-0.02 - 0.25) × (-200) = 64.8; the right side is the stored
  // Mx, not this product worked out again.
  f.Add("FMoU", Num(6, 3, etaU) + times + "(" + Num(6, 3, s.AddEccentricityY * su) + (ey >= 0 ? " +" : " -") +
                    Num(10, 3, std::fabs(ey)) + ")" + times + "(" + nsd + ") = " + Num(12, n, s.Mx / 1e6));
  // The leading minus matches ex = -my / nn: with my 20 and nn -200, ex is 0.1, and -0.1 × -200
  // gives the 20 back.
  f.Add("FMoP", "-" + Num(6, 3, etaP) + times + "(" + Num(6, 3, s.AddEccentricityX * sp) +
                    (ex >= 0 ? " +" : " -") + Num(10, 3, std::fabs(ex)) + ")" + times + "(" + nsd +
                    ") = " + Num(12, n, s.My / 1e6));
  f.Fill(text);
  return text;
}

}  // namespace concdes::report
