/*
 * Fills the templates of the shear, shear tension and cracking chapters with the results of the
 * member's checks. Each Write function first settles the keyed blocks of the template, then
 * collects named values in a FieldList and fills them into the text in one go. The segment chapter
 * works out its shared terms once and passes them to four Add functions, one for each group of
 * fields. Formula pictures come through hooks of the report context and stay empty without them.
 * Lengths are held in metres, forces in kN and stresses in MPa, so the factors 100, 1e4 and 1000
 * in the code convert to the units printed.
 */
#include "concdes/report/shear_crack_chapters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "concdes/report/report_pictures.h"
#include "framecalc/kernel/float_text.h"

namespace concdes::report {

namespace fk = framecalc::kernel;

namespace {

// Takes degrees. At 90 the result is a tiny remainder, not an exact 0, which is why the code tests
// the angle itself for being upright and not its cotangent.
double Cot(double degrees) { return 1 / std::tan(degrees * std::numbers::pi / 180); }
double SinDeg(double degrees) { return std::sin(degrees * std::numbers::pi / 180); }
double CosDeg(double degrees) { return std::cos(degrees * std::numbers::pi / 180); }

// A fraction picture through the context's hook; empty without one.
std::string Fraction(const ReportContext& context, const std::string* prefix, const std::string& numerator,
                     const std::string& denominator, const std::string* suffix) {
  return context.Pictures.Fraction ? context.Pictures.Fraction(prefix, numerator, denominator, suffix)
                                   : std::string();
}

}  // namespace

double ConcreteShearStrength(double fctd) { return 0.35 * fctd; }

// Rises from 1 to 1.25 at a quarter of fcd, stays there up to half of it, then falls in a straight
// line to 0 at fcd; the branches meet without a jump. With fcd = 20 a stress of 4 gives 1.2, 8
// gives 1.25 and 15 gives 0.625.
double AxialCompressionFactor(double sigmaCp, double fcd) {
  if (sigmaCp <= 0.25 * fcd) return fcd > 0 ? 1 + sigmaCp / fcd : 1;
  if (sigmaCp <= 0.5 * fcd) return 1.25;
  if (sigmaCp <= fcd) return 2.5 * (1 - sigmaCp / fcd);
  return 0;
}

namespace {

// The values the fields of a shear segment's chapter share.
struct SegmentTerms {
  // The struct is filled by position in WriteShearSegmentChapter, so a change in the order of the
  // fields must be made there too.
  int Digits = 0;
  double CotT = 0;
  double AlphaP = 0;  // the stirrups' angle on the side of the force
  // With bent bars this is the smaller of the cotangents of the stirrups and the bent bars.
  double CotP = 0;
  double AlphaC = 0;
  double Nu = 0;
  double D = 0;
  std::string CotT2;        // "1 + cot²θ"
  std::string StrutPrefix;  // ν × fcd × bw × z
};

// The keyed variants of the chapter and the picture of the member's zones.
void ResolveSegmentKeys(std::string& text, const ReportContext& context, const ShearFacts& sh,
                        const ShearSegmentFacts& g, double sigmaCp) {
  // Exactly one of the three holds. The limits are those of AxialCompressionFactor, so the formula
  // shown belongs to the value printed; the third also covers stresses above fcd, where the factor
  // is 0.
  ResolveKeyGroup(text, {{"alfaC1", 0.25 * sh.Fcd >= sigmaCp},
                         {"alfaC2", 0.25 * sh.Fcd < sigmaCp && sigmaCp <= 0.5 * sh.Fcd},
                         {"alfaC3", sigmaCp > 0.5 * sh.Fcd}});
  // A negative axial force is compression. The second support block needs a direct support and
  // also a segment at either end of the list.
  ResolveKeyGroup(text, {{"PiOB", sh.DirectSupport},
                         {"PiOB_", sh.DirectSupport && (g.Number == 1 || g.Number == g.Count)},
                         {"Plyta", sh.Slab},
                         {"Sciskanie", fk::FloatSign(g.N) < 0},
                         {"Ukosne", fk::FloatSign(g.Angle - 90) != 0},
                         {"Odgiete", g.HasBent}});
  ResolveKeyGroup(text, {{"ZmiennyPrzek", fk::FloatSign(sh.TopChordSlope + sh.BottomChordSlope) != 0},
                         {"ROI", g.Kind == 1}});
  // The hook runs only when the placeholder is still in the text after the keys. Segment numbers
  // start at 1, the index it takes at 0.
  if (context.Pictures.MemberZones && text.find("$Rysunek$") != std::string::npos) {
    ReplaceFirstField(text, "$Rysunek$", context.Pictures.MemberZones(true, g.Number - 1));
  }
}

// The segment, its shear forces and the chord forces at both its ends.
void AddSegmentForces(FieldList& f, const std::string& /*text*/, const ReportContext& context, const ShearFacts& sh,
                      const ShearSegmentFacts& g, const SegmentTerms& t) {
  const int n = t.Digits;
  f.Add("NrPr", Num(8, 0, context.Bar));
  f.Add("Zadanie", RtfUserText(context.TaskName));
  f.Add("nr", std::to_string(g.Number));
  f.Add("xa", Num(8, 1, g.Xa * 100));
  f.Add("xb", Num(8, 1, g.Xb * 100));
  f.Add("Vd_", Num(12, n, g.V2 - g.DeltaV2));
  f.Add("|Vd_|", Num(12, n, std::fabs(g.V2 - g.DeltaV2)));
  f.Add("Vd", Num(12, n, g.AbsV2));
  f.Add("Vd_b", Num(12, n, g.V3));
  f.Add("Vd_b_", Num(12, n, g.V3 - g.DeltaV3));
  f.Add("xV", Num(8, 3, g.X2));
  f.Add("xV_b", Num(8, 3, g.X3));
  f.Add("Fc", Num(12, n, g.Fc));
  // Sign and magnitude are separate fields beside the signed value, so a template can place the
  // sign between the terms of a sum.
  f.Add("znFs1", SignChar(g.Fs1));
  f.Add("znFs2", SignChar(g.Fs2));
  f.Add("|Fs1|", Num(12, n, std::fabs(g.Fs1)));
  f.Add("|Fs2|", Num(12, n, std::fabs(g.Fs2)));
  f.Add("Fs1", Num(12, n, g.Fs1));
  f.Add("Fs2", Num(12, n, g.Fs2));
  f.Add("Fc_b", Num(12, n, g.FcB));
  f.Add("znFs1_b", SignChar(g.Fs1B));
  f.Add("znFs2_b", SignChar(g.Fs2B));
  f.Add("|Fs1_b|", Num(12, n, std::fabs(g.Fs1B)));
  f.Add("|Fs2_b|", Num(12, n, std::fabs(g.Fs2B)));
  f.Add("Fs1_b", Num(12, n, g.Fs1B));
  f.Add("Fs2_b", Num(12, n, g.Fs2B));
  // A negative moment swaps the chords: sinC then takes the slope of the bottom chord and sinT
  // that of the top one. A zero moment counts as positive.
  const bool hogging = fk::FloatSign(g.M2) < 0;
  f.Add("sinC", Num(8, 3, hogging ? sh.BottomChordSlope : sh.TopChordSlope));
  f.Add("sinT", Num(8, 3, hogging ? sh.TopChordSlope : sh.BottomChordSlope));
  f.Add("Nd", Num(12, n, g.N));
  f.Add("-Nd", Num(12, n, -g.N));
}

// The shear the concrete takes without shear reinforcement.
void AddConcreteShearFields(FieldList& f, const std::string& text, const ReportContext& context, const ShearFacts& sh,
                            const ShearSegmentFacts& g, const SegmentTerms& t) {
  const int n = t.Digits;
  const std::string& x = kTimes;
  const double d = t.D;
  f.Add("theta", Num(8, 1, g.Theta));
  // A strength above 2.7 is printed as 2.7. The tau_Rd below is worked out from Fctd, not from
  // this number.
  f.Add("fctk", Num(8, 1, std::min(2.7, sh.Fctk)));
  f.Add("gamma_c", Num(8, 1, 1.5));
  f.Add("tau_Rd", Num(8, 3, ConcreteShearStrength(sh.Fctd)));
  f.Add("k", Num(8, 2, sh.K));
  f.Add("bw1", Num(8, 1, g.Bw1 * 100));
  f.Add("bw2", Num(8, 1, g.Bw2 * 100));
  f.Add("bw3", Num(8, 1, g.Bw3 * 100));
  f.Add("d", Num(8, 1, d * 100));
  f.Add("z", Num(8, 1, g.Z * 100));
  f.Add("VRd1", Num(12, n, g.VRd1));
  // The picture is drawn only if the template asks for it; the tests for the other formula fields
  // serve the same end.
  if (text.find("$W51$") != std::string::npos) {
    f.Add("W51", Fraction(context, nullptr, Num(8, 2, g.AsL * 1e4),
                          Num(8, 1, g.Bw1 * 100) + x + Num(8, 1, d * 100), nullptr));
  }
  // The plain quotient, beside the ratio the check used in the next field. 10 cm² of bars with bw
  // = 0.25 and d = 0.4 give 0.001 / 0.25 / 0.4 = 0.01. A missing width or depth gives 0 instead of
  // a division by zero.
  f.Add("ro_L_", Num(8, 5, g.Bw1 > 0 && d > 0 ? g.AsL / g.Bw1 / d : 0));
  f.Add("ro_L", Num(8, 5, g.RhoL));
  f.Add("Ac1", Num(8, 2, g.Ac1 * 1e4));
  // The sign is turned so that compression prints as positive: N = -500 kN on 0.2 m² gives 2.5
  // MPa. Tension stays negative here, while the stress that selects the blocks is held at 0 or
  // above.
  f.Add("sig_cp_", Num(12, n, g.Ac1 > 0 ? -g.N * 0.001 / g.Ac1 : 0));
  f.Add("sig_cp", Num(12, n, g.SigmaCp));
  const std::string war1 = Num(12, n, g.AbsV3) + RelationText(g.AbsV3 > g.VRd1) + Num(12, n, g.VRd1);
  f.Add("War48", war1);
  f.Add("War1", war1);
}

// The crushing of the struts, with the bent bars among them.
void AddStrutFields(FieldList& f, const std::string& text, const ReportContext& context, const ShearFacts& sh,
                    const ShearSegmentFacts& g, const SegmentTerms& t) {
  const int n = t.Digits;
  const std::string& x = kTimes;
  const double cotT = t.CotT;
  const double cotP = t.CotP;
  const double alphaC = t.AlphaC;
  const double nu = t.Nu;
  const std::string& cotT2 = t.CotT2;
  const std::string& strutPrefix = t.StrutPrefix;
  f.Add("fck", Num(8, 0, sh.Fck));
  f.Add("fctd", Num(8, 2, sh.Fctd));
  f.Add("ni", Num(8, 3, nu));
  f.Add("fcd", Num(8, 1, sh.Fcd));
  f.Add("alfaC", Num(8, 3, alphaC));
  f.Add("VRd2", Num(12, n, g.VRd2));
  f.Add("As2", Num(8, 2, g.As2 * 1e4));
  f.Add("sig_s2", Num(8, 0, std::min(400.0, sh.Fyd)));
  f.Add("Ac2", Num(8, 2, g.Ac2 * 1e4));
  // The product as the formula gives it; the next field is the reduced resistance the check kept,
  // and the comparison uses that one.
  f.Add("VRd2_red_", Num(12, n, alphaC * g.VRd2));
  f.Add("VRd2_red", Num(12, n, g.VRd2Red));
  f.Add("War2", Num(12, n, g.AbsV2) + RelationText(g.AbsV2 > g.VRd2Red) + Num(12, n, g.VRd2Red));
  f.Add("cot", Num(8, 3, cotT));
  if (text.find("$WdVRu$") != std::string::npos) {
    f.Add("WdVRu", Fraction(context, &strutPrefix, Num(8, 3, cotP), cotT2, nullptr));
  }
  f.Add("dVRd", Num(12, n, g.DeltaVRd2));
  // Bent bars enter the strut resistance only with an area of their own and in a segment of kind
  // 2. Otherwise the fields are still added, with empty pictures and zeros, so the sum in the text
  // has all its terms.
  const bool bentInStruts = g.HasBent && fk::FloatSign(g.Asb) > 0 && g.Kind == 2;
  if (bentInStruts) {
    const double cotB = Cot(g.BentAngle);
    const std::string eq = " = ";
    const std::string suffix1 = " " + Num(8, 1, g.Z * 100) + x + Num(8, 3, CosDeg(g.BentAngle));
    f.Add("WdVR1", Fraction(context, &eq, Num(8, 2, g.Asb * 1e4) + x + Num(8, 0, sh.Fyd), Num(8, 1, g.Sb * 100),
                            &suffix1));
    // MPa times m² gives MN, hence the 1000 for kN. With 350 MPa, 4 cm² every 0.4 m, z = 0.5 and
    // bars at 45° this is 350 · 0.0004 / 0.4 · 0.5 · 0.707 · 1000 = 123.7 kN.
    f.Add("dVRd1", Num(12, n, g.Sb > 0 ? sh.Fyd * g.Asb / g.Sb * g.Z * CosDeg(g.BentAngle) * 1000 : 0));
    const std::string prefix2 = " = " + strutPrefix;
    f.Add("WdVR2", Fraction(context, &prefix2, Num(8, 3, cotT) + x + Num(8, 3, cotB),
                            "(" + cotT2 + ")" + x + "(2" + x + Num(8, 3, cotT) + " + " + Num(8, 3, cotB) + ")",
                            nullptr));
    // The same fraction as in the picture above, with its denominator applied as two divisions.
    // For 45° struts and 45° bars both cotangents are 1 and the fraction is 1 / (2 · 3) = 1/6.
    f.Add("dVRd2", Num(12, n, sh.Fcd * nu * g.Bw2 * g.Z * cotT * cotB / (cotT * cotT + 1) / (cotB + 2 * cotT) * 1000));
  } else {
    f.Add("WdVR1", "");
    f.Add("dVRd1", "0");
    f.Add("WdVR2", "");
    f.Add("dVRd2", "0");
  }
}

// What the stirrups and bent bars carry.
void AddStirrupFields(FieldList& f, const std::string& text, const ReportContext& context, const ShearFacts& sh,
                      const ShearSegmentFacts& g, const SegmentTerms& t) {
  const int n = t.Digits;
  const std::string& x = kTimes;
  const double cotT = t.CotT;
  const double alphaP = t.AlphaP;
  const std::string& cotT2 = t.CotT2;
  const std::string& strutPrefix = t.StrutPrefix;
  if (text.find("$W57$") != std::string::npos) {
    // VRd2 as the check computed it: without shear reinforcement 0,5·ν·fcd·bw·z,
    // with it ν·fcd·bw·z·cotθ/(1 + cot²θ), so that the formula gives the value printed.
    f.Add("W57", g.Kind == 1 ? Fraction(context, &strutPrefix, "1", "2", nullptr)
                             : Fraction(context, &strutPrefix, Num(8, 3, cotT), cotT2, nullptr));
  }
  if (text.find("$W581$") != std::string::npos) {
    // Upright stirrups use the short form, since cot 90° = 0 and sin 90° = 1 drop out of the
    // general one. The area shown changes with the form: AswIncl for inclined stirrups, AswPerp
    // for upright ones.
    const bool inclined = fk::FloatSign(g.Angle - 90) != 0;
    const std::string suffix =
        inclined ? " " + Num(8, 1, g.Z * 100) + x + "(" + Num(8, 3, cotT) + " + " + Num(8, 3, Cot(alphaP)) + ")" + x +
                       Num(8, 3, SinDeg(alphaP))
                 : " " + Num(8, 1, g.Z * 100) + x + Num(8, 3, cotT);
    f.Add("W581", Fraction(context, nullptr, Num(8, 2, (inclined ? g.AswIncl : g.AswPerp) * 1e4) + x +
                                                 Num(8, 0, sh.Fywd),
                           Num(8, 1, g.Spacing * 100), &suffix));
  }
  if (g.HasBent) {
    const std::string suffix = " " + Num(8, 1, g.Z * 100) + x + "(" + Num(8, 3, cotT) + " + " +
                               Num(8, 3, Cot(g.BentAngle)) + ")" + x + Num(8, 3, SinDeg(g.BentAngle));
    f.Add("W582", Fraction(context, nullptr, Num(8, 2, g.Asb * 1e4) + x + Num(8, 0, sh.Fyd), Num(8, 1, g.Sb * 100),
                           &suffix));
  } else {
    f.Add("W582", "");
  }
  // A force equal to the resistance prints with "<", as a check that is met.
  f.Add("War3", Num(12, n, g.AbsV3) + (fk::FloatSign(g.AbsV3 - g.VRd3) < 1 ? " < " : " > ") + Num(12, n, g.VRd3));
  f.Add("VRd3", Num(12, n, g.VRd3));
  f.Add("VRd32", Num(12, n, g.VRd3 - g.VRd3s));
  f.Add("cota", Num(8, 3, g.HasBent ? Cot(g.BentAngle) : 0));
}

}  // namespace

std::string WriteShearSegmentChapter(std::string text, const ReportContext& context, const ShearFacts& sh,
                                     const std::optional<ShearSegmentFacts>& segment) {
  // Without a segment the template goes back untouched, its keys and fields still in it.
  if (!segment) return text;
  const ShearSegmentFacts& g = *segment;
  const int n = context.Digits;
  // Tension counts as no stress, which makes the compression factor 1. The 0.001 turns kN into MN,
  // so that the division by m² gives MPa.
  const double sigmaCp = g.Ac1 > 0 ? std::max(-g.N * 0.001 / g.Ac1, 0.0) : 0;
  // Must run before the fields are collected, because the Add functions search the text for
  // placeholders to decide which pictures to draw.
  ResolveSegmentKeys(text, context, sh, g, sigmaCp);

  const double cotT = Cot(g.Theta);
  // The angle is taken from the side the shear force acts on, so a negative force uses the
  // supplement: stirrups at 60° become 120° and their cotangent changes from 0.577 to -0.577.
  // Upright stirrups are not affected.
  const double alphaP = fk::FloatSign(g.V2) < 0 ? 180 - g.Angle : g.Angle;
  double cotP = Cot(alphaP);
  if (g.HasBent) cotP = std::min(Cot(g.BentAngle), cotP);
  const double alphaC = AxialCompressionFactor(sigmaCp, sh.Fcd);
  // For fck = 20 this is 0.6 · (1 - 0.08) = 0.552.
  const double nu = 0.6 * (1 - sh.Fck / 250);
  const double d = g.H1 - g.A;
  const std::string& x = kTimes;
  const std::string cotT2 = "1 + " + Num(8, 3, cotT) + kSup2;
  const std::string strutPrefix = Num(8, 3, nu) + x + Num(8, 1, sh.Fcd) + x + Num(8, 1, g.Bw2 * 100) + x +
                                  Num(8, 1, g.Z * 100) + " ";

  const SegmentTerms t{n, cotT, alphaP, cotP, alphaC, nu, d, cotT2, strutPrefix};
  FieldList f;
  AddSegmentForces(f, text, context, sh, g, t);
  AddConcreteShearFields(f, text, context, sh, g, t);
  AddStrutFields(f, text, context, sh, g, t);
  AddStirrupFields(f, text, context, sh, g, t);
  f.Fill(text);
  return text;
}

std::string WriteShearTensionChapter(std::string text, const ReportContext& context, const ShearFacts& sh,
                                     const std::optional<ShearSegmentFacts>& segment, const TensionFacts& t) {
  if (!segment) return text;
  const int n = context.Digits;
  ResolveKeyGroup(text, {{"ROII", segment->Kind == 2}});
  if (context.Pictures.MemberTension && text.find("$Rysunek$") != std::string::npos) {
    ReplaceFirstField(text, "$Rysunek$", context.Pictures.MemberTension());
  }
  // Starts with the top bars and changes to the bottom ones if those are used more heavily. With
  // 350 MPa, a top force of 100 kN on 3 cm² uses 100 / 105 = 0.95 and a bottom force of 90 kN on 2
  // cm² uses 90 / 70 = 1.29, so the chapter prints the bottom bars.
  double force = t.Fsg, limit = t.TopLimit, area = t.Asg;
  double ftd = std::min(t.TopLimit, t.Fsg + t.DeltaFtd);
  double frd = sh.Fyd * t.Asg * 1000;
  // Without top bars the resistance is 0 and the ratio is set to 0, so bottom bars with a positive
  // force win.
  const double ratio = fk::FloatSign(frd) == 0 ? 0 : ftd / frd;
  // Without bottom bars there is nothing to compare, and the division by their resistance must not
  // happen.
  if (fk::FloatSign(t.Asd) != 0) {
    const double bottomFtd = std::min(t.BottomLimit, t.Fsd + t.DeltaFtd);
    const double bottomFrd = sh.Fyd * t.Asd * 1000;
    if (bottomFtd / bottomFrd > ratio) {
      // All five values change together, because the printed force, limit, area and resistance
      // must belong to the same side.
      force = t.Fsd, limit = t.BottomLimit, area = t.Asd, ftd = bottomFtd, frd = bottomFrd;
    }
  }
  FieldList f;
  f.Add("NrPr", Num(8, 0, context.Bar));
  f.Add("Zadanie", RtfUserText(context.TaskName));
  f.Add("x_d", Num(8, 3, context.X));
  f.Add("VRd3", Num(12, n, segment->VRd3));
  f.Add("VRd32", Num(12, n, segment->VRd3 - segment->VRd3s));
  f.Add("cota", Num(8, 3, t.CotAlpha));
  f.Add("cot", Num(8, 3, Cot(segment->Theta)));
  f.Add("V_d", Num(12, n, t.V));
  f.Add("dFtd", Num(12, n, t.DeltaFtd));
  f.Add("Ftdm", Num(12, n, force));
  // The sum before the limit is applied. The next field holds the smaller of this sum and the
  // limit, which is the force compared with the resistance.
  f.Add("Ftd_", Num(12, n, force + t.DeltaFtd));
  f.Add("Ftd", Num(12, n, ftd));
  f.Add("Ftdmax", Num(12, n, limit));
  f.Add("Frr", Num(8, 2, area * 1e4));
  f.Add("fyd", Num(8, 0, sh.Fyd));
  f.Add("War79", Num(12, n, ftd) + RelationText(ftd > frd) + Num(12, n, frd));
  f.Fill(text);
  return text;
}

// Inside a segment the side does not matter; on a joint it decides. With segments 0 to 1 and 1 to
// 2, the section x = 1 belongs to the first for side 1 and to the second for side -1. With side 0
// a section on a joint belongs to neither.
bool SegmentContainsSection(const CrackSegmentFacts& s, double x, int side) {
  if (fk::FloatSign(x - s.Xa) > 0 && fk::FloatSign(x - s.Xb) < 0) return true;
  if (fk::FloatSign(x - s.Xa) == 0 && side == -1) return true;
  return fk::FloatSign(x - s.Xb) == 0 && side == 1;
}

std::string WriteCrackingChapter(std::string text, const ReportContext& context, const CrackFacts& c,
                                 const CrackSectionFacts& s) {
  static constexpr std::array<double, 3> kLimits{0.1, 0.2, 0.3};
  // An index outside the table takes the nearest entry, so 5 gives 0.3.
  const double wlim = kLimits[static_cast<std::size_t>(std::clamp(c.LimitIndex, 0, 2))];
  const int n = context.Digits;
  // Rounded to the printed digits, so that a force which would print as zero does not switch on
  // the text for an axial force. With 3 digits, 0.0004 counts as 0.
  const double nr = RoundToDigits(s.N, n);
  // Compares the edge stress from bending with that from the axial force, both divided by the
  // force. A rectangle of 0.3 × 0.6 has Wc = 0.018 and Ac = 0.18; an eccentricity of 0.05 gives
  // 2.78 - 5.56, so t = -1 and the axial part prevails. A positive t means that bending turns the
  // stress at one edge.
  const int t = fk::FloatSign((s.Wc != 0 ? s.E / s.Wc : 0) - (s.Ac != 0 ? 1 / s.Ac : 0));
  // The bars of the minimum check: both sides when the whole section is in tension.
  double as = s.M < 0 ? s.AsNeg : s.AsPos;
  // The smaller of the two edge stresses decides: if even that one is tensile, the bars of both
  // sides count. The conditions keep the section values from being divided by, or into, zero.
  if (c.SectionArea > 0 && c.Ix > 0 && c.Y1 != 0 && c.Y2 != 0) {
    const double axial = s.N / (c.SectionArea * 1e-4);
    const double least = std::min(axial - s.M / (c.Ix / c.Y1 * 1e-5), axial - s.M / (c.Ix / c.Y2 * 1e-5));
    if (least > 0) as = s.AsNeg + s.AsPos;
  }
  // Without bars on the tension side neither the minimum reinforcement nor
  // the width of perpendicular cracks can be checked: the chapter says so
  // instead of printing divisions by a zero area.
  // Innermost first: the resolver takes a block's end as the first "*)" after it.
  // The ratio of the crack's distribution factor is of forces under an axial force.
  ResolveKeyGroup(text, {{"OsN", fk::FloatSign(s.N) != 0}});
  ResolveKeyGroup(text, {{"BezZbr", !(as > 0)}});
  ResolveKeyGroup(text, {{"e1e2", nr > 0 && t < 0}});
  ResolveKeyGroup(text, {{"Mimosrodowe", fk::FloatSign(s.M) != 0 && fk::FloatSign(s.N) != 0},
                         {"Rozciaganie", nr > 0},
                         {"Zginanie", fk::FloatSign(s.M) != 0},
                         {"SilaOsiowa", nr != 0},
                         {"RysaP", s.PerpendicularCrack},
                         {"RysaU", s.InclinedCrack}});
  // Under compression the sign of t separates a section with a tensile edge from one without. The
  // reinforcement block holds exactly when the last one does not.
  ResolveKeyGroup(text, {{"Zbrojenie", s.N >= 0 || (s.N < 0 && t > 0)},
                         {"SciskanieT", s.N < 0 && t > 0},
                         {"SciskanieC", s.N < 0 && t <= 0}});

  // Stays null when no segment holds the section. The pictures and the ratio that need stirrup
  // data are then not added.
  const CrackSegmentFacts* segment = nullptr;
  for (const CrackSegmentFacts& g : c.Segments) {
    if (SegmentContainsSection(g, s.X, s.Side)) {
      segment = &g;
      break;
    }
  }
  const std::string& x = kTimes;
  const bool axialForce = fk::FloatSign(s.N) != 0;
  FieldList f;
  f.Add("NrPr", Num(8, 0, context.Bar));
  f.Add("Zadanie", RtfUserText(context.TaskName));
  f.Add("x", Num(8, 3, s.X));
  f.Add("Md", Num(12, n, s.M));
  f.Add("Nd", Num(12, n, s.N));
  f.Add("Vd", Num(12, n, s.V));
  f.Add("e", Num(8, 1, s.E * 100));
  f.Add("bw", Num(8, 1, s.Bw * 100));
  f.Add("h", Num(8, 1, s.H * 100));
  f.Add("a1", Num(8, 1, s.A1 * 100));
  f.Add("d", Num(8, 1, (s.H - s.A1) * 100));
  f.Add("Ac", Num(8, 0, s.Ac * 1e4));
  f.Add("Wc", Num(8, 0, s.Wc * 1e6));
  f.Add("kc", Num(8, 1, s.Kc));
  f.Add("k", Num(8, 1, s.K));
  f.Add("fct_eff", Num(8, 1, c.Fctm));
  f.Add("Act", Num(8, 0, s.Act * 1e4));
  f.Add("fyk", Num(8, 0, c.Fyk));
  f.Add("sig_s_lim", Num(8, 0, s.SigmaSLim));
  f.Add("As_min", Num(8, 2, s.AsMin * 1e4));
  f.Add("WarAs", Num(8, 2, as * 1e4) + RelationText(as >= s.AsMin) + Num(8, 2, s.AsMin * 1e4));
  f.Add("fctm", Num(8, 1, c.Fctm));
  f.Add("Mcr", Num(12, n, s.Mcr));
  f.Add("Ncr", Num(12, n, s.Ncr));
  // The two forms differ only in the sign of the axial term: with plus the axial force adds to the
  // tension from bending, with minus it relieves it.
  for (const auto& [field, sign] : {std::pair{"W98", " + 1/"}, std::pair{"W98c", " - 1/"}}) {
    if (text.find(std::string("$") + field + "$") == std::string::npos) continue;
    f.Add(field, Fraction(context, nullptr, Num(8, 1, c.Fctm),
                          Num(8, 1, s.E * 100) + "/" + Num(8, 2, s.Wc * 1e6) + sign + Num(8, 2, s.Ac * 1e4), nullptr));
  }
  // The axial forces are compared by magnitude, since both may be negative under compression.
  f.Add("WarNcr", Comparison(std::fabs(s.N), std::fabs(s.Ncr), 12, n));
  f.Add("WarMcr", Comparison(std::fabs(s.M), s.Mcr, 12, n));
  f.Add("Wc1", Num(8, 0, s.Wc * 1e6));
  // A section modulus, printed as one: the check keeps its magnitude.
  f.Add("Wc2", Num(8, 0, std::fabs(s.Wc2) * 1e6));
  f.Add("Ecm", Num(8, 0, c.Ecm));
  // Edge strains in per mille; without a modulus they are 0. The larger one is taken with its
  // sign, so a tensile strain wins over a compressive one of greater size.
  const double e1 = c.Ecm > 0 ? s.Sigma1 / c.Ecm * 1000 : 0, e2 = c.Ecm > 0 ? s.Sigma2 / c.Ecm * 1000 : 0;
  f.Add("e1", Num(8, 4, e1));
  f.Add("e2", Num(8, 4, e2));
  f.Add("e_max", Num(8, 4, std::max(e1, e2)));
  f.Add("k2", Num(8, 2, s.K2));
  f.Add("As", Num(8, 2, s.As * 1e4));
  f.Add("Act,eff", Num(8, 0, s.ActEff * 1e4));
  f.Add("ro_r", Num(8, 5, s.RhoR));
  f.Add("k1", Num(8, 1, c.K1));
  f.Add("fi", Num(8, 0, s.Phi * 1000));
  f.Add("srm", Num(8, 2, s.Srm));
  // The steel stress is recovered from the strain, so it always agrees with the strain the check
  // left.
  f.Add("sig_s", Num(12, n, s.EpsS * kSteelModulus));
  f.Add("Es", Num(8, 0, kSteelModulus));
  f.Add("beta1", Num(8, 1, c.Beta1));
  f.Add("beta2", Num(8, 1, c.Beta2));
  f.Add("MNcr", Num(12, n, axialForce ? s.Ncr : s.Mcr));
  f.Add("MN", Num(12, n, axialForce ? std::fabs(s.N) : std::fabs(s.M)));
  f.Add("esm", Num(8, 5, s.EpsSm));
  f.Add("beta", Num(8, 1, c.Beta));
  f.Add("wkp", Num(8, 2, s.Wk));
  f.Add("WarP", Num(8, 2, s.Wk) + RelationText(s.Wk >= wlim) + Num(8, 1, wlim));
  if (segment != nullptr) {
    const CrackSegmentFacts& g = *segment;
    // Text that follows the term for inclined stirrups. If a bent bar term comes after it the two
    // are joined by a plus, otherwise the equals sign leads straight to the result. The bent bar
    // term itself always ends with the equals sign.
    const std::string joint = g.AswIncl != 0 && g.Asb != 0 ? " + " : " = ";
    const std::string eq = " = ";
    f.Add("Wro_w1", Fraction(context, nullptr, Num(8, 2, g.AswPerp * 1e4),
                             Num(8, 1, g.Spacing * 100) + x + Num(8, 1, s.Bw * 100), nullptr));
    f.Add("ro_w1", Num(8, 5, s.RhoW1));
    f.Add("Wro_w2s", g.AswIncl != 0 ? Fraction(context, nullptr, Num(8, 2, g.AswIncl * 1e4),
                                               Num(8, 1, g.Spacing * 100) + x + Num(8, 1, s.Bw * 100) + x +
                                                   Num(8, 3, SinDeg(g.Angle)),
                                               &joint)
                                    : std::string());
    f.Add("Wro_w2o", g.Asb != 0 ? Fraction(context, nullptr, Num(8, 2, g.Asb * 1e4),
                                           Num(8, 1, g.Sb * 100) + x + Num(8, 1, s.Bw * 100) + x +
                                               Num(8, 3, SinDeg(g.BentAngle)),
                                           &eq)
                                : std::string());
  }
  // The sums stand outside the segment block, so they are filled even when no segment was found.
  f.Add("ro_w2", Num(8, 5, s.RhoW2 + s.RhoW3));
  f.Add("ro_w", Num(8, 5, s.RhoW1 + s.RhoW2 + s.RhoW3));
  if (text.find("$W104$") != std::string::npos) {
    const double ds = c.StirrupDiameter;
    // The sum gets a term for inclined stirrups and one for bent bars only where their ratio is
    // not 0; the term for upright stirrups is always there. Both stirrup terms use Eta1 and the
    // stirrup diameter, the bent bars Eta2 and their own diameter.
    std::string den = "3" + x + "[" + Num(8, 5, s.RhoW1) + "/(" + Num(8, 1, s.Eta1) + x + Num(8, 1, ds) + ")";
    if (s.RhoW2 != 0) den += " + " + Num(8, 5, s.RhoW2) + "/(" + Num(8, 1, s.Eta1) + x + Num(8, 1, ds) + ")";
    if (s.RhoW3 != 0) den += " + " + Num(8, 5, s.RhoW3) + "/(" + Num(8, 1, s.Eta2) + x + Num(8, 1, s.PhiB) + ")";
    f.Add("W104", Fraction(context, nullptr, "1", den + "]", nullptr));
  }
  f.Add("lambda", Num(8, 2, s.Lambda * 1000));
  if (text.find("$W100$") != std::string::npos) {
    // The picture shows kN over cm², and 1 kN/cm² is 10 MPa. A force of 100 over 25 × 40 gives 0.1
    // · 10 = 1 MPa.
    const std::string suffix = " " + x + "10";
    f.Add("W100", Fraction(context, nullptr, Num(12, n, s.V),
                           Num(8, 1, s.Bw * 100) + x + Num(8, 1, (s.H - s.A1) * 100), &suffix));
  }
  f.Add("tau", Num(8, 3, s.Tau));
  if (text.find("$W99$") != std::string::npos) {
    // Lambda enters in millimetres, as in its own field above, so the quotient is a crack width in
    // millimetres.
    f.Add("W99", Fraction(context, nullptr,
                          "4" + x + Num(8, 3, s.Tau) + kSup2 + x + Num(8, 2, s.Lambda * 1000),
                          Num(8, 5, s.RhoW1 + s.RhoW2 + s.RhoW3) + x + Num(8, 0, kSteelModulus) + x +
                              Num(8, 0, c.Fck),
                          nullptr));
  }
  f.Add("wku", Num(8, 2, s.WkU));
  f.Add("WarU", Num(8, 2, s.WkU) + RelationText(s.WkU >= wlim) + Num(8, 1, wlim));
  f.Fill(text);
  return text;
}

}  // namespace concdes::report
