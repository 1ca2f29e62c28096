/*
 * Turns one strain state of a section into the text of two report chapters, the required
 * reinforcement and the capacity. Both writers take the same path: they build key conditions from
 * the facts, let ResolveKeyGroup settle the template's blocks, put the section picture in, then
 * list the fields and fill them in one pass. Keys and fields common to both come from shared
 * helpers, so a change there shows in both chapters. Nothing is stored between calls; the facts
 * are only read, and the text is passed by value and returned.
 */
#include "concdes/report/bending_chapters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rcdesign/model/group_letters.h"

namespace concdes::report {

using rcdesign::GroupLetters;

namespace {

// Fields of the strain state that both chapters print alike.
void AddStateFields(FieldList& f, const MaterialFacts& m, const BendingFacts& s) {
  f.Add("fcd", Num(5, 1, m.Fcd));
  f.Add("afcd", Num(5, 1, m.Fcd));
  f.Add("fyd", Num(3, 0, m.Fyd));
  // With a GammaS of 0 or less Ftk is printed undivided, which also avoids a division by zero.
  f.Add("ftd", Num(3, 0, m.GammaS > 0 ? m.Ftk / m.GammaS : m.Ftk));
  // Lengths go from mm to cm and strains to per mille here: an x of 125 prints as 12,5 and an EpsC
  // of -0.0035 as -3,50.
  f.Add("Wx_", Num(6, 1, s.x / 10));
  f.Add("Wksi_", Num(6, 3, s.ksi));
  f.Add("Acc", Num(10, 0, s.Acc));
  f.Add("Wh_", Num(6, 1, s.h / 10));
  f.Add("Wd_", Num(6, 1, s.d / 10));
  f.Add("Wa1", Num(6, 1, s.a1 / 10));
  f.Add("Wa2", Num(6, 1, s.a2 / 10));
  f.Add("Wac", Num(6, 1, s.ac / 10));
  f.Add("Wzc", Num(6, 1, s.zc / 10));
  f.Add("e_c", Num(6, 2, s.EpsC * 1000));
  f.Add("es2", Num(6, 2, s.EpsS2 * 1000));
  f.Add("es1", Num(6, 2, s.EpsS1 * 1000));
  f.Add("ec1", Num(6, 2, s.EpsC1 * 1000));
}

void AddResultantFields(FieldList& f, int n, const BendingFacts& s) {
  f.Add("Fc", Num(12, n, s.Fc / 1000));
  f.Add("Fs1", Num(12, n, s.Fs1 / 1000));
  f.Add("Fs2", Num(12, n, s.Fs2 / 1000));
  f.Add("Mc", Num(12, n, s.Mc / 1e6));
  f.Add("Ms1", Num(12, n, s.Ms1 / 1e6));
  f.Add("Ms2", Num(12, n, s.Ms2 / 1e6));
}

// The keys that describe the strain state, shared by both chapters.
void AppendStateKeys(KeyGroup& g, const BendingFacts& s) {
  // Lengths and the zone area count as present above 0, but forces and moments are signed, so they
  // are tested for being different from 0.
  g.insert(g.end(), {{"Wa1", s.a1 > 0}, {"Wa2", s.a2 > 0}, {"Wac", s.ac > 0}, {"Wzc", s.zc > 0},
                     {"Fc", s.Fc != 0}, {"Fs1", s.Fs1 != 0}, {"Fs2", s.Fs2 != 0},
                     {"Mc", s.Mc != 0}, {"Ms1", s.Ms1 != 0}, {"Ms2", s.Ms2 != 0},
                     {"Acc", s.Acc > 0}});
}

}  // namespace

int BarCount(double area, double diameter) {
  // Dividing by 400 turns a diameter in mm into an area in cm². Adding 0.49 rounds up except for
  // an excess of about a hundredth of a bar: with 16 mm bars (2.01 cm² each) 4.10 cm² gives 2.53
  // and so 3 bars, 4.03 cm² gives 2.49 and so 2 bars. A zero diameter returns 0 instead of
  // dividing by zero.
  const double a = std::numbers::pi * diameter * diameter / 400;
  return a > 0 ? static_cast<int>(std::nearbyint(area / a + 0.49)) : 0;
}

std::string WriteRequiredReinforcementChapter(std::string text, const ReportContext& context,
                                              const MaterialFacts& m, const BendingFacts& s,
                                              const BendingOptions& o) {
  const int n = context.Digits;
  const double ds = o.BarDiameter;
  const double a = std::numbers::pi * ds * ds / 400;
  // Bars are counted for the larger of the computed and the minimum area. With 16 mm bars, AsReq1
  // 3.0 and AsMin1 4.5 give 3 bars, Fda prints 6,03 and the key Mina holds, while As1 still prints
  // 3,00.
  const int nA = BarCount(std::max(s.AsReq1, s.AsMin1), ds);
  const int nAc = BarCount(std::max(s.AsReq2, s.AsMin2), ds);
  // The strain test passes only while EpsS1 stays below 0.009: 0.0085 lets the key hold, 0.0095
  // does not.
  const bool wykBet =
      o.UseCompressionZone && s.EccKind == 0 && 0.01 - s.EpsS1 > 0.001 && s.AsReq1 > 0 && !o.Symmetric;
  const bool warunki = wykBet || o.UseExistingBars || o.Symmetric || o.EnvelopeMode;

  KeyGroup g{{"Warunki", warunki},
             {"WykBet", wykBet},
             {"Zr1", s.As1Prov > 0},
             {"Zr2", s.As2Prov > 0},
             {"UwzglWkl", o.UseExistingBars && s.As1Prov + s.As2Prov > 0},
             {"Symetria", o.Symmetric},
             {"Dolne", o.EnvelopeKind == 2},
             {"Suma", o.EnvelopeKind == 1},
             {"Komb", o.EnvelopeMode},
             {"Wzmoc", o.SteelHardening}};
  AppendStateKeys(g, s);
  g.insert(g.end(), {{"es1>0", s.EpsS1 > 0 || s.Fs1 > 0},
                     {"ec1<0", s.EpsC1 < 0},
                     {"Mina", s.AsReq1 < s.AsMin1 && s.AsMin1 > 0},
                     {"Minac", s.AsReq2 < s.AsMin2 && s.AsMin2 > 0},
                     {"minAs1>0", s.AsMin1 > s.As1Prov},
                     {"As1=0", !(s.AsReq1 > 0)},
                     {"minAs2>0", s.AsMin2 > s.As2Prov},
                     {"As2=0", !(s.AsReq2 > 0)},
                     {"e_c", s.EpsC < 0},
                     {"es2", s.EpsS2 != 0},
                     {"es1", s.EpsS1 != 0},
                     {"As<>0", s.AsReq1 + s.AsReq2 > 0},
                     {"Rozciag", s.EccKind == 2}});
  // Keys are settled before any field value is inserted, so a task name that happens to contain
  // "(*" is not taken for a block key.
  ResolveKeyGroup(text, g);
  ReplaceSectionPicture(text, context.Pictures.DesignScheme);

  const double area = s.SectionArea;
  FieldList f;
  AddHeadFields(f, context);
  f.Add("Komb", GroupLetters(context.ActiveGroups1, context.ActiveGroups2));
  f.Add("Wksigr", Num(6, 3, XiLimit(m.Fyd)));
  f.Add("Zr1", Num(6, 2, s.As1Prov));
  f.Add("Zr2", Num(6, 2, s.As2Prov));
  f.Add("N_o", Num(12, n, s.N / 1000));
  f.Add("Mou", Num(12, n, s.Mx / 1e6));
  f.Add("Mop", Num(12, n, s.My / 1e6));
  f.Add("M_o", Num(12, n, std::hypot(s.Mx, s.My) / 1e6));
  AddStateFields(f, m, s);
  f.Add("As1", Num(6, 2, s.AsReq1));
  f.Add("As2", Num(6, 2, s.AsReq2));
  f.Add("As_", Num(6, 2, s.AsReq1 + s.AsReq2));
  f.Add("Ac_", Num(9, 0, area));
  f.Add("ros", Num(6, 2, area > 0 ? (s.AsReq1 + s.AsReq2) * 100 / area : 0));
  f.Add("mFa", Num(6, 2, s.AsMin1));
  f.Add("mFac", Num(6, 2, s.AsMin2));
  f.Add("npa", Num(3, 0, nA));
  f.Add("npac", Num(3, 0, nAc));
  f.Add("ds", Num(2, 0, ds));
  f.Add("Fda", Num(6, 2, nA * a));
  f.Add("Fdac", Num(6, 2, nAc * a));
  AddResultantFields(f, n, s);
  // Both totals add the unrounded signed resultants, so they can differ in the last digit from the
  // printed parts: with one decimal, 10.04 and 10.04 print as 10,0 each but 20,1 together.
  f.Add("F_", Num(12, n, (s.Fc + s.Fs1 + s.Fs2) / 1000));
  f.Add("M_", Num(12, n, (s.Mc + s.Ms1 + s.Ms2) / 1e6));
  f.Fill(text);
  return text;
}

std::string WriteCapacityChapter(std::string text, const ReportContext& context, const MaterialFacts& m,
                                 const BendingFacts& s, const BendingOptions& o) {
  const int n = context.Digits;
  KeyGroup g1{{"ObwNosn", o.EnvelopeMode},
              {"Rozciag", s.EccKind == 2},
              {"es1>0", s.EpsS1 > 0 || s.Fs1 > 0},
              {"Zr1>0", s.As1Prov > 0},
              {"Zr2>0", s.As2Prov > 0},
              {"Wzmoc", o.SteelHardening}};
  AppendStateKeys(g1, s);
  g1.insert(g1.end(), {{"ec1<0", s.EpsC1 < 0}, {"e_c", s.EpsC < 0}, {"es2", s.EpsS2 != 0}, {"es1", s.EpsS1 != 0}});
  ResolveKeyGroup(text, g1);
  // The verdict: exceeded below s = 1, sufficient from s = 1 on (as the
  // comparison signs of NRd and MRd read), a reserve above it.
  ResolveKeyGroup(text, {{"WSN<1", s.Lambda < 1}, {"WSN>1", s.Lambda > 1}});
  ResolveKeyGroup(text, {{"osiowa", s.EccKind == 1 || s.EccKind == 2}});
  ReplaceSectionPicture(text, context.Pictures.CheckScheme);

  const double moment = std::hypot(s.Mx, s.My);
  const double provided = s.As1Prov + s.As2Prov;
  const double area = s.SectionArea;
  const std::string relation = RelationText(s.Lambda >= 1);
  FieldList f;
  AddHeadFields(f, context);
  f.Add("Komb", GroupLetters(context.ActiveGroups1, context.ActiveGroups2));
  f.Add("Wksigr", Num(6, 3, XiLimit(m.Fyd)));
  f.Add("Zr1", Num(6, 2, s.As1Prov));
  f.Add("Zr2", Num(6, 2, s.As2Prov));
  f.Add("Zr_", Num(6, 2, provided));
  f.Add("NSD", Num(12, n, s.N / 1000));
  f.Add("Mou", Num(12, n, s.Mx / 1e6));
  f.Add("Mop", Num(12, n, s.My / 1e6));
  f.Add("MSD", Num(12, n, moment / 1e6));
  AddStateFields(f, m, s);
  f.Add("Ac_", Num(9, 0, area));
  f.Add("ros", Num(6, 2, area > 0 ? provided * 100 / area : 0));
  AddResultantFields(f, n, s);
  // Lambda scales force and moment alike. Moments of 60 and 80 kNm combine to 100, so a Lambda of
  // 1.25 prints an MRD of 125 followed by " > ".
  f.Add("NRD", Num(12, n, s.Lambda * s.N / 1000) + " kN " + relation);
  f.Add("MRD", Num(12, n, s.Lambda * moment / 1e6) + " kNm " + relation);
  f.Fill(text);
  return text;
}

}  // namespace concdes::report
