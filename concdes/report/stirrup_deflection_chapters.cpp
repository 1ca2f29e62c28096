/*
 * Writes the stirrup and the deflection chapter by settling keyed groups of a template and then
 * filling its fields from computed facts. The stirrup chapter repeats one template block per zone,
 * each copy filled on its own, and only then fills the fields common to the chapter. The
 * deflection chapter sets the results for all loads beside those for the long-term loads and puts
 * pictures in where hooks exist. Lengths arrive in metres and are scaled to centimetres or
 * millimetres as they are printed.
 */
#include "concdes/report/stirrup_deflection_chapters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "concdes/report/report_pictures.h"
#include "framecalc/kernel/float_text.h"

namespace concdes::report {

namespace fk = framecalc::kernel;

namespace {

// A zone without shear sections keeps its least diameters unknown; the
// report prints a dash for them (U+2014 as an RTF escape).
const std::string kDash = "\\u8212?";

std::string MmOrDash(double valueM, double factor) {
  return std::isfinite(valueM) ? Num(8, 1, valueM * factor * 1000) : kDash;
}

// The text of one zone from the block body.
std::string ZoneText(const std::string& body, int number, const ReportContext& context, const StirrupFacts& f,
                     const StirrupZoneFacts& z, double rhoMin) {
  // Works on a copy, so the next zone starts again from the unfilled block.
  std::string text = body;
  const double L = context.Length;
  const double alpha = z.Angle * std::numbers::pi / 180;
  ResolveKeyGroup(text, {{"Prostopadle", fk::FloatSign(std::fabs(z.Angle) - 90) == 0}});
  const double ds = f.StirrupDiameter;
  const double sinA = std::sin(alpha);
  // ds / 2000 is the bar radius in metres. Two legs of 8 mm at 0.15 m in a 0.3 m web give
  // 0.0001005 / 0.3 / 0.15 = 0.00223 at 90°. Missing width, spacing or angle gives 0 rather than a
  // division by zero.
  const double row = z.Bwmin > 0 && z.Spacing > 0 && sinA != 0
                         ? std::pow(ds / 2000, 2) * std::numbers::pi * z.Legs / z.Bwmin / z.Spacing / sinA
                         : 0;
  FieldList a;
  a.Add("nr", std::to_string(number));
  // Zone ends are fractions of the member length: 0.25 of 6 m prints as 150.0 cm.
  a.Add("xa", Num(8, 1, z.Start * L * 100));
  a.Add("xb", Num(8, 1, z.End * L * 100));
  a.Add("s", Num(8, 1, z.Spacing * 100));
  a.Add("LCiec", Num(8, 0, z.Legs));
  a.Add("alfa_s", Num(8, 0, z.Angle));
  a.Add("bw", Num(8, 1, z.Bwmin * 100));
  // Here ds / 20 is the radius in centimetres, so the same two 8 mm legs print as 1.01 cm².
  a.Add("Asw", Num(8, 2, std::pow(ds / 20, 2) * std::numbers::pi * z.Legs));
  a.Add("sin_alfa", Num(8, 3, sinA));
  a.Add("row", Num(8, 5, row));
  a.Add("WarRow", Comparison(row, rhoMin, 8, 5));
  a.Fill(text);

  int compressedCount = 0;
  // Infinity is neutral for the minimum and also marks a zone without sections for MmOrDash.
  double phiC = std::numeric_limits<double>::infinity();
  double phiMin = std::numeric_limits<double>::infinity();
  double rhoLMax = 0;
  for (const ShearSectionFacts& s : f.Sections) {
    // Both ends are excluded, so a section on the border of two zones counts for neither.
    if (!(fk::FloatSign(s.X - z.Start * L) > 0 && fk::FloatSign(s.X - z.End * L) < 0)) continue;
    // The moment's sign picks the compressed face, top for zero as well. Bar count and phiC come
    // from that face, phiMin from both.
    const bool top = s.M >= 0;
    compressedCount = std::max(compressedCount, top ? s.NTop : s.NBottom);
    phiC = std::min(phiC, top ? s.DminTop : s.DminBottom);
    phiMin = std::min({phiMin, s.DminTop, s.DminBottom});
    if (s.Ac > 0) rhoLMax = std::max(rhoLMax, (s.AsTop + s.AsBottom) / s.Ac);
  }
  // One pass only, as the block stands once in a zone.
  ResolveKeyOnce(text, "15d", !f.Slab && compressedCount > 2);
  const double d = (z.Hmin - z.A1) * 1000;
  // Kept as text because it is printed as it stands and also selects the factor for s1s below.
  const std::string multiple = SpacingMultiple(rhoLMax);
  const double smallSide = std::min(z.Bwmin, z.Hmin);
  FieldList b;
  b.Add("d", Num(8, 0, d));
  b.Add("wsp", Num(8, 2, 0.75));
  b.Add("ogr", Num(8, 0, 400));
  b.Add("s0_", Num(8, 0, 0.75 * d));
  // Caps the spacing at 400 mm: d = 460 gives 345, while d = 560 gives 420 and so 400. The field
  // before it shows the product without the cap.
  b.Add("s0", Num(8, 0, std::min(0.75 * d, 400.0)));
  b.Add("fic", MmOrDash(phiC, 1));
  b.Add("s1", MmOrDash(phiC, 15));
  b.Add("wspS", multiple);
  b.Add("bmin", Num(8, 1, z.Bwmin * 1000));
  b.Add("hmin", Num(8, 1, z.Hmin * 1000));
  b.Add("s0s_", Num(8, 1, smallSide * 1000));
  b.Add("s0s", Num(8, 1, std::min(smallSide, 0.4) * 1000));
  b.Add("s1s", MmOrDash(phiMin, multiple == "10" ? 10 : 15));
  b.Fill(text);
  return text;
}

}  // namespace

// fck = 25 and fyk = 500 give 0.08 · 5 / 500 = 0.0008. A steel strength of zero yields 0 instead
// of a division by zero.
double MinimumStirrupRatio(double fck, double fyk) { return fyk > 0 ? 0.08 * std::sqrt(fck) / fyk : 0; }

// The tolerance moves the switch to 0.031: a ratio of 0.0305 still gives 15.
std::string SpacingMultiple(double rhoLMax) { return rhoLMax - 0.03 > 0.001 ? "10" : "15"; }

std::string WriteStirrupChapter(std::string text, const ReportContext& context, const StirrupFacts& f) {
  const double rhoMin = MinimumStirrupRatio(f.Fck, f.Fyk);
  if (context.Pictures.MemberZones) ReplaceFirstField(text, "$Rysunek$", context.Pictures.MemberZones(false, -1));
  const std::size_t block = text.find("<*Strefa ");
  if (block != std::string::npos) {
    std::string body;
    ExtractTemplateTag(text, block, body);
    std::string zones;
    int number = 0;
    // Zones are joined in their given order and numbered from 1, then inserted together where the
    // block began, so that offset stays valid.
    for (const StirrupZoneFacts& z : f.Zones) zones += ZoneText(body, ++number, context, f, z, rhoMin);
    text.insert(block, zones);
  }
  FieldList c;
  c.Add("NrPr", Num(8, 0, context.Bar));
  c.Add("Zadanie", RtfUserText(context.TaskName));
  c.Add("fi", Num(8, 0, f.StirrupDiameter));
  c.Add("Stal_Strzem", RtfUserText(f.StirrupSteel));
  c.Add("fywd", Num(8, 0, f.Fywd));
  c.Add("fyk", Num(8, 0, f.Fyk));
  if (context.Pictures.Root && text.find("$|/fck$") != std::string::npos) {
    const std::string none;
    c.Add("|/fck", context.Pictures.Root(&none, Num(8, 0, f.Fck), &none));
  }
  c.Add("row_min", Num(8, 5, rhoMin));
  // Runs over the whole text after the zones are in, so chapter fields standing inside a zone
  // block are reached too.
  c.Fill(text);
  return text;
}

// Choices 0 to 2 divide the span, 3 and 4 are fixed limits in millimetres; for 6 m, choice 1 gives
// 6000 / 200 = 30. Choices out of range go to the nearest end, which also keeps the table index
// valid.
double DeflectionLimit(int choice, double length) {
  static constexpr std::array<int, 5> kTable{150, 200, 250, 30, 40};
  const int c = std::clamp(choice, 0, 4);
  return c <= 2 ? length * 1000 / kTable[static_cast<std::size_t>(c)] : kTable[static_cast<std::size_t>(c)];
}

std::string WriteDeflectionChapter(std::string text, const ReportContext& context, const DeflectionFacts& f) {
  const int n = context.Digits;
  const DeflectionStation& all = f.All;
  const DeflectionStation& lt = f.LongTerm;
  const double aLim = DeflectionLimit(f.LimitChoice, context.Length);
  // The sign is dropped because the limit is a magnitude; the comparison and the printed
  // deflection share this value.
  const double a = std::fabs(f.Deflection) * 1000;
  // Without tension bars the stiffnesses divide by next to nothing: the
  // chapter says so instead of comparing the deflection they give.
  ResolveKeyGroup(text, {{"BezZbr", f.NoTensionBars}});
  // A moment equal to the cracking moment counts as uncracked. Moments are compared by magnitude,
  // so hogging and sagging are treated alike.
  ResolveKeyGroup(text, {{"Rysa", fk::FloatSign(std::fabs(all.M) - all.Mcr) > 0},
                         {"RysaD", fk::FloatSign(std::fabs(lt.Md) - lt.Mcr) > 0}});
  ResolveKeyGroup(text, {{"TylkoObcDlug", f.LongTermOnly}, {"WszystkieObc", !f.LongTermOnly}, {"OdCieciwy", f.FromChord}});
  const ReportPictureHooks& pics = context.Pictures;
  if (pics.MemberDiagram) {
    // Looks for the field first, so a diagram is not drawn for a template that has no place for
    // it.
    if (text.find("$MomentyKD$") != std::string::npos) {
      ReplaceFirstField(text, "$MomentyKD$", pics.MemberDiagram("KD", true));
    }
    if (text.find("$MomentyD$") != std::string::npos) {
      ReplaceFirstField(text, "$MomentyD$", pics.MemberDiagram("D", true));
    }
    if (text.find("$Ugiecia$") != std::string::npos) {
      ReplaceFirstField(text, "$Ugiecia$", pics.MemberDiagram("U", false));
    }
  }
  // Puts a negative part in brackets, so −2.5 prints as (-2.5).
  auto bracketed = [](double mm) { return mm < 0 ? "(" + Num(8, 1, mm) + ")" : Num(8, 1, mm); };
  const std::string& times = kTimes;  // picture texts
  // Builds only the texts of numerator and denominator; the stiffness values themselves come ready
  // in the facts. Inertias go from m⁴ to cm⁴ by 1e8. The last flag only adds a multiplication sign
  // before the moment ratio.
  auto stiffness = [&](double e, double jii, double ji, double mcr, double mx, bool thirdTimes) {
    return std::make_pair(Num(8, 0, e) + times + Num(8, 0, jii * 1e8),
                          "1 - " + Num(8, 1, f.Beta1) + times + Num(8, 1, f.Beta2) + (thirdTimes ? times : "") +
                              "(" + Num(12, n, mcr) + "/" + Num(12, n, mx) + ")" + kSup2 + times + "(1 -" +
                              Num(8, 0, jii * 1e8) + "/" + Num(8, 0, ji * 1e8) + ")");
  };
  // Creep lowers the modulus: 30000 MPa with a coefficient of 2 becomes 10000.
  const double ecEff = f.Ecm / (1 + f.Creep);
  // Taking at least Mcr keeps the printed ratio Mcr / M from exceeding 1 when the long-term moment
  // stays below cracking.
  const double mxLt = std::max(std::fabs(lt.Md), lt.Mcr);
  FieldList fl;
  fl.Add("NrPr", Num(8, 0, context.Bar));
  fl.Add("Zadanie", RtfUserText(context.TaskName));
  fl.Add("x", Num(8, 3, context.X));
  fl.Add("M", Num(12, n, all.M));
  fl.Add("Md", Num(12, n, lt.Md));
  fl.Add("|M|", Num(12, n, std::fabs(all.M)));
  fl.Add("|Md|", Num(12, n, std::fabs(lt.Md)));
  fl.Add("fctm", Num(8, 1, f.Fctm));
  fl.Add("Mcr", Num(12, n, lt.Mcr));
  fl.Add("Wc", Num(8, 0, lt.Wc * 1e6));
  fl.Add("WarRysa", Comparison(std::fabs(all.M), all.Mcr, 12, n));
  fl.Add("WarRysaD", Comparison(std::fabs(lt.Md), lt.Mcr, 12, n));
  fl.Add("fitt", Num(8, 2, f.Creep));
  if (pics.Fraction && text.find("$WEc,eff$") != std::string::npos) {
    fl.Add("WEc,eff", pics.Fraction(nullptr, Num(8, 0, f.Ecm), "1 + " + Num(8, 2, f.Creep), nullptr));
  }
  fl.Add("Ec,eff", Num(8, 0, ecEff));
  fl.Add("Ecm", Num(8, 0, f.Ecm));
  fl.Add("xI", Num(8, 1, all.xI * 100));
  fl.Add("xId", Num(8, 1, lt.xId * 100));
  fl.Add("xII", Num(8, 1, all.xII * 100));
  fl.Add("xIId", Num(8, 1, lt.xIId * 100));
  fl.Add("Ji", Num(8, 0, all.JI * 1e8));
  fl.Add("Jid", Num(8, 0, lt.JId * 1e8));
  fl.Add("Jii", Num(8, 0, all.JII * 1e8));
  fl.Add("Jiid", Num(8, 0, lt.JIId * 1e8));
  if (pics.Fraction) {
    const std::string empty;
    // The flag chooses between a null pointer and a pointer to an empty string for the outer
    // texts, two different arguments to the hook.
    auto add = [&](const char* field, const std::pair<std::string, std::string>& parts, bool emptyTexts) {
      if (text.find(std::string("$") + field + "$") == std::string::npos) return;
      fl.Add(field, pics.Fraction(emptyTexts ? &empty : nullptr, parts.first, parts.second,
                                  emptyTexts ? &empty : nullptr));
    };
    add("WBIIo", stiffness(f.Ecm, all.JII, all.JI, all.Mcr, std::fabs(all.M), false), false);
    add("WBIIod", stiffness(f.Ecm, lt.JII, lt.JI, lt.Mcr, mxLt, false), true);
    add("WBIIdd", stiffness(ecEff, lt.JIId, lt.JId, lt.Mcr, mxLt, true), true);
  }
  fl.Add("Bo", Num(8, 0, all.B0 * 1000));
  fl.Add("Bod", Num(8, 0, lt.B0d * 1000));
  fl.Add("Bdd", Num(8, 0, lt.BInfD * 1000));
  fl.Add("WSGU", Comparison(a, aLim, 8, 1));
  fl.Add("ao", Num(8, 1, f.A0 * 1000));
  fl.Add("aod", bracketed(f.A0d * 1000));
  fl.Add("add", bracketed(f.ADd * 1000));
  fl.Add("a", Num(8, 1, a));
  fl.Fill(text);
  return text;
}

}  // namespace concdes::report
