/*
 * Fills the crack and deflection sections of a report template: blocks that do not apply are
 * resolved first, then named fields are replaced by numbers, comparisons and formula pictures. The
 * crack writer only derives display values from a crack record its caller hands in. The deflection
 * writer has the deflection worked out first, cuts the row templates out of the text and writes
 * one row per stiffness zone, with stiffness derivations nested inside. Its helper class keeps one
 * working section that zones and derivations overwrite, so fields must be filled right after the
 * values they describe.
 */
#include "concdesold/report/crack_deflection_sections84.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/strengths.h"
#include "concdesold/report/capacity_shear_sections84.h"
#include "concdesold/report/formula_pictures84.h"
#include "concdesold/report/pictures84.h"
#include "concdesold/report/writer_support84.h"
#include "designkernel/report_template.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"

namespace concdesold::report {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using namespace detail;

namespace {

// Limits in millimetres, picked by the record's CrackLimitIndex: index 1 gives 0.2.
constexpr std::array<double, 3> kAllowedCrackMm{0.1, 0.2, 0.3};

// The sign tests go through FloatSign, so that blocks, guards and formulas agree on what counts as
// zero.
bool Zero(double v) { return fk::FloatSign(v) == 0; }
bool Positive(double v) { return fk::FloatSign(v) > 0; }
bool Negative(double v) { return fk::FloatSign(v) < 0; }

// The caller decides the sign from unrounded values, so a width of 0.204 against 0.2 prints as
// 0.20 > 0.2. There is no equals sign: a tie falls on whichever side the caller's `less` puts it.
std::string Compare(const std::string& left, bool less, const std::string& right) {
  return left + (less ? " < " : " > ") + right;
}

// A blank stands for a section without a usable first profile, so it matches neither 'I' nor 'T'.
// The cast to unsigned char is needed because toupper is undefined for negative char values.
char FirstProfileLetter(const fs::TPrzekroj* section) {
  if (section == nullptr || section->Profiles.empty() || section->Profiles.front() == nullptr) return ' ';
  return static_cast<char>(std::toupper(static_cast<unsigned char>(section->Profiles.front()->FKsztalt)));
}

// The working section of a writer: the shape and the crack record whose
// values the cross-section fields show.
struct WorkingSection {
  SectionShape84 shape;
  double bb = 0;  // the working width
  CrackRecord crack;
};

double WorkingWidth(const SectionShape84& shape, double h0, double xi) {
  return h0 > 0 && shape.hc / h0 >= xi ? shape.bc : shape.b;
}

// The cross-section fields of the deflection section.
std::vector<Field> SectionFields(const DesignContext& c, const PictureContext& p, const rcdesign::ZelbetRecord& r,
                                 const WorkingSection& w) {
  const SectionShape84& s = w.shape;
  const CrackRecord& k = w.crack;
  // A zero denominator prints as 0 instead of infinity. The ratio serves d1 and d2, the flange
  // overhang relative to the web area: bc 0.6, b 0.2, hc 0.1 and h 0.5 give 0.04 / 0.10 = 0.4.
  auto ratio = [](double num, double den) { return den != 0 ? num / den : 0.0; };
  // Factors 100, 1e4 and 1e6 turn metres, square metres and cubic metres into centimetre units.
  // The template prints these without conversion, so a new field needs the matching factor.
  return {
      F("b", 8, 1, s.b * 100),
      F("bb", 8, 1, w.bb * 100),
      F("bt", 8, 1, s.bt * 100),
      F("bt_", 8, 1, s.bc * 100),
      F("t", 8, 1, s.ht * 100),
      F("t_", 8, 1, s.hc * 100),
      F("Fb", 8, 2, k.A * 1e4),
      F("d1", 8, 3, ratio((s.bc - s.b) * s.hc, s.b * s.h)),
      F("d2", 8, 3, ratio((s.bt - s.b) * s.ht, s.b * s.h)),
      F("Fp", 8, 2, k.Ared * 1e4),
      F("Wfp", 9, 1, k.Wpl * 1e6),
      Fn(p, "|Nf|", 12, std::abs(k.Nf)),
      Fn(p, "Mfp", 12, k.Mfp),
      F("nid", 8, 2, r.CarriedValue1),
      F("n", 8, 2, kEs / c.Eb),
      F("Rbzk", 8, 2, BetonRbzk(r, c)),
  };
}

}  // namespace

// The conditional blocks of the crack section, in the template's three passes.
void ResolveCrackBlocks(std::string& text, const rcdesign::ZelbetRecord& r, const CrackRecord& k, double lh,
                        double wplA, char letter) {
  // The eccentricities mean nothing without an axial force (they stand at 1e20).
  const Block loop1[] = {{"lh20", lh <= 20},
                         {"Nk<>0", !Zero(k.N)},
                         {"Rozciag", Positive(k.N)},
                         {"War82", !Positive(k.e0c - wplA)},
                         {"Sciskanie", Negative(k.N)},
                         {"Teowy", letter == 'I' || letter == 'T'},
                         {"Zginanie_MimosrodoweRozciag", !Zero(k.M) && !Negative(k.N)}};
  // At most one of the first three stays: both M and N, tension alone, or moment alone.
  // Compression without a moment keeps none of them.
  const Block loop2[] = {{"Mimosrodowe", !Zero(k.M) && !Zero(k.N)},
                         {"RozciagOsiowe", Positive(k.N) && Zero(k.M)},
                         {"Zginanie", !Zero(k.M) && Zero(k.N)},
                         {"ObcCalkowite", r.LongTermOnly == 0}};
  // The perpendicular block needs the cracked flag as well as a positive width; the oblique one
  // needs stirrups switched on.
  const Block loop3[] = {{"RysaProstopadla", k.cracked != 0 && Positive(k.afPerp * 10)},
                         {"RysaUkosna", Positive(k.afObl * 10) && r.StirrupsOn != 0}};
  // The order matters: each pass sees only the text that the earlier ones left.
  ResolveBlocks(text, loop1);
  ResolveBlocks(text, loop2);
  ResolveBlocks(text, loop3);
}

// The crack record must be complete on entry, as no crack calculation is run here.
void RaportRysy(std::string& text, const ReportContext84& report, const rcdesign::ZelbetRecord& r, SectionStateRec84 st,
                double x, CrackRecord k) {
  const DesignContext& c = report.Design;
  const PictureContext& p = report.Pictures;
  const SectionShape84 shape = SectionShapeAt(c, x, k.M);
  const double h0 = st.h0;
  const double bb = WorkingWidth(shape, h0, k.xi);
  // Pure tension has no compression side, so both steel layers carry it: Fa 4 and Fac 3 give 7.
  // With any moment only Fa counts.
  const double fa = Zero(k.M) && Positive(k.N) ? st.Fa + st.Fac : st.Fa;
  const double rbzk = BetonRbzk(r, c), rbk = BetonRbk(r, c);
  // The factor 1000 brings stress times area to the unit of N. With rbzk 1.5, A 0.02 and N 60 this
  // is 1 - 18 / 60 = 0.7. Without an axial force the value is 0, which avoids the division.
  const double psiA1 = Zero(k.N) ? 0 : 1 - 0.6 * rbzk * k.A * 1000 / k.N;
  // For M 40 and Mfp 20 this gives 1.3 - 0.4 = 0.9. Both psi values are only intermediate results
  // for display; psi_a itself comes from the crack record.
  const double psiA2 = Zero(k.M) ? 0 : 1.3 - 0.8 * k.Mfp / std::abs(k.M);
  // Steel indices up to 3 keep 1.0 and index 4 onwards takes 0.7, separately for stirrups and main
  // bars.
  const double etaS = r.StirrupSteelIndex > 3 ? 0.7 : 1.0, etaA = r.SteelIndex > 3 ? 0.7 : 1.0;
  const double length = c.Shared.Member.Length;
  // A 6 m member 0.4 m deep gives 15 and keeps the lh20 block. A zero depth gives 0 and keeps it
  // too.
  const double lh = shape.h > 0 ? length / shape.h : 0;
  // The steel area is in square centimetres, hence 1e-4: fa 10, bb 0.25 and h0 0.4 give 0.01.
  const double mu = bb > 0 && h0 > 0 ? 1e-4 * fa / bb / h0 : 0;
  const double nE = kEs / c.Eb;
  // The index is clamped, so one past the table takes the last limit, 0.3. A negative index would
  // become a huge unsigned number and end there as well.
  const double aDop = kAllowedCrackMm[std::min<std::size_t>(r.CrackLimitIndex, kAllowedCrackMm.size() - 1)];
  // Section modulus over area is a length in metres, so it can be set against e0c: 0.012 / 0.15 =
  // 0.08.
  const double wplA = k.Ared != 0 ? k.Wpl / k.Ared : 0;
  // The letter comes from the member's start section whatever x is, while the dimensions come from
  // the shape at x.
  const char letter = FirstProfileLetter(c.Shared.Member.StartSection);
  ResolveCrackBlocks(text, r, k, lh, wplA, letter);

  // Shown beside xi in War_t_ho, it explains to the reader which width bb stands for.
  const double tRatio = h0 > 0 ? shape.hc / h0 : 0;
  // The oblique width with the long-term factor divided out again, in millimetres: 0.00015 / 1.5 *
  // 1000 = 0.1. A zero factor gives 0.
  const double afu = k.ltFactor != 0 ? k.afObl / k.ltFactor * 1000 : 0;
  // Many entries are lambdas that capture locals by reference, so the list must be used up before
  // this function returns. signM and signM~ are opposite signs, except that a zero moment makes
  // both "+".
  const std::vector<Field> fields{
      F("x", 8, 3, x),
      F("Rbk", 8, 1, rbk),
      F("Rbzk", 8, 2, rbzk),
      F("n", 8, 2, nE),
      F("signM", [&] { return std::string(fk::FloatSign(k.M) >= 0 ? "+" : "-"); }),
      F("signM~", [&] { return std::string(fk::FloatSign(k.M) <= 0 ? "+" : "-"); }),
      Fn(p, "Mk", 12, k.M),
      Fn(p, "|Mk|", 12, std::abs(k.M)),
      Fn(p, "Nk", 12, k.N),
      Fn(p, "|Nk|", 12, std::abs(k.N)),
      Fn(p, "Qk", 12, k.V),
      Fn(p, "|Qk|", 12, std::abs(k.V)),
      Fn(p, "|Qd|", 12, std::abs(k.Vlt)),
      F("es", 8, 1, k.e0 * 100),
      F("|es|", 8, 1, std::abs(k.e0) * 100),
      F("b", 8, 1, shape.b * 100),
      F("bb", 8, 1, bb * 100),
      F("h", 8, 1, shape.h * 100),
      F("a", 8, 1, st.a * 100),
      F("a_", 8, 1, st.ac * 100),
      F("ho", 8, 1, h0 * 100),
      F("bt", 8, 1, shape.bt * 100),
      F("bt_", 8, 1, shape.bc * 100),
      F("t", 8, 1, shape.ht * 100),
      F("t_", 8, 1, shape.hc * 100),
      F("Fb", 8, 2, k.A * 1e4),
      F("Fa", 8, 2, fa),
      F("Fac", 8, 2, st.Fac),
      F("d1", 8, 3, shape.b > 0 && shape.h > 0 ? (shape.bc - shape.b) * shape.hc / shape.b / shape.h : 0),
      F("d2", 8, 3, shape.b > 0 && shape.h > 0 ? (shape.bt - shape.b) * shape.ht / shape.b / shape.h : 0),
      F("Fp", 8, 2, k.Ared * 1e4),
      F("Wfp", 9, 1, k.Wpl * 1e6),
      F("e", 8, 1, k.e0p * 100),
      Fn(p, "Ma", 12, k.Nes),
      Fn(p, "|Ma|", 12, std::abs(k.Nes)),
      Fn(p, "Mc", 12, k.Ns),
      F("ea", 8, 3, k.es),
      F("|ea|", 8, 3, std::abs(k.es)),
      F("l0", 8, 1, length * 100),
      Fn(p, "|Nf|", 12, std::abs(k.Nf)),
      Fn(p, "Nf", 12, k.Nf),
      Fn(p, "Mfp", 12, k.Mfp),
      F("La", 8, 3, k.deltaF),
      F("L", 8, 3, k.delta),
      F("gb", 8, 3, k.phiF),
      F("ga", 8, 3, k.phiS),
      F("G", 8, 3, k.lambda),
      F("ni", 8, 2, r.CarriedValue1),
      F("z_f", 8, 3, k.zf),
      F("zf", 8, 3, k.z),
      Fn(p, "M_f", 12, k.Nfs),
      F("etaf", 8, 1, k.eta),
      F("k1", 8, 2, k.nf),
      F("ua", 8, 2, k.u * 100),
      F("lf", 8, 2, k.lf * 100),
      F("psi_a", 8, 3, k.psiS),
      F("psi_a1", 8, 3, psiA1),
      F("psi_a2", 8, 3, psiA2),
      F("sigma", 8, 1, k.sigmaS),
      F("Ea", 8, 0, kEs / 1000),
      F("asr", 8, 2, k.af0 * 1000),
      F("kf", 8, 2, k.k),
      F("afp", 8, 2, k.afPerp * 1000),
      F("alfa_f", 8, 3, k.ltFactor),
      F("afu_", 8, 2, afu),
      F("afu", 8, 2, k.afObl * 1000),
      F("Fs", 8, 2, k.Asw * 1e4),
      F("Fo", 8, 2, k.Ao * 1e4),
      F("s", 8, 1, k.s * 100),
      F("so", 8, 1, k.so * 100),
      F("mi_s", 8, 4, k.muS),
      F("mi_o", 8, 4, k.muO),
      F("mi_p", 8, 4, k.muS + k.muO),
      F("tau", 8, 2, k.tau),
      F("War_t_ho", [&] { return Compare(Num(8, 3, k.xi), tRatio > k.xi, Num(8, 3, tRatio)); }),
      F("War_afp", [&] { return Compare(Num(8, 2, k.afPerp * 1000), k.afPerp * 1000 < aDop, Num(8, 1, aDop)); }),
      F("War_afu", [&] { return Compare(Num(8, 2, k.afObl * 1000), k.afObl * 1000 < aDop, Num(8, 1, aDop)); }),
      F("War80", [&] { return Compare(NumN(p, 12, std::abs(k.M)), std::abs(k.M) < k.Mfp, NumN(p, 12, k.Mfp)); }),
      F("War81", [&] { return Compare(NumN(p, 12, std::abs(k.N)), std::abs(k.N) < k.Nf, NumN(p, 12, k.Nf)); }),
      F("Wlh", [&] { return Compare(Num(8, 2, lh), lh < 20, "20"); }),
      F("War82", [&] { return Compare(Num(8, 1, k.e0c * 100), k.e0c * 100 < 100 * wplA, Num(8, 1, 100 * wplA)); }),
      F("War83",
        [&] {
          // Lengths, modulus and area go in as centimetre units and the forces as magnitudes,
          // while rbzk stays unscaled.
          return FormulaPictureWar83(std::abs(k.N), k.Nf, rbzk, std::abs(k.e0) * 100, k.Wpl * 1e6, length * 100,
                                     shape.h * 100, k.Ared * 1e4, p);
        }),
      F("WZ5-24_",
        [&] {
          // The pictures ending in an underscore take deltaF, xif and zf; their namesakes without
          // it take delta, xi and z. Mixing the sets would print a derivation that disagrees with
          // the z_f and zf fields.
          return FormulaPictureZ5_24(k.deltaF, k.lambda, nE, mu, k.phiF, k.phiS, std::abs(k.es) * 100, h0 * 100, k.N,
                                     k.xif, p);
        }),
      F("WZ5-9_",
        [&] { return FormulaPictureZ5_9(h0 * 100, shape.hc * 100, k.phiF, st.ac * 100, k.phiS, k.xif, k.zf * 100, p); }),
      F("WZ5-24",
        [&] {
          return FormulaPictureZ5_24(k.delta, k.lambda, nE, mu, k.phiF, k.phiS, std::abs(k.es) * 100, h0 * 100, k.N,
                                     k.xi, p);
        }),
      F("WZ5-13", [&] { return FormulaPictureZ5_13(k.delta, k.lambda, nE, mu, k.xi, p); }),
      F("WZ5-9",
        [&] { return FormulaPictureZ5_9(h0 * 100, shape.hc * 100, k.phiF, st.ac * 100, k.phiS, k.xi, k.z * 100, p); }),
      F("WZ4-14n", [&] { return FormulaPictureZ4_14(std::abs(k.Nfs), k.z, nE, fa, rbzk, k.nf, p); }),
      F("WZ4-14m", [&] { return FormulaPictureZ4_14(k.Mfp, k.z, nE, fa, rbzk, k.nf, p); }),
      F("WZ5-27", [&] { return FormulaPictureZ5_27(std::abs(k.Nfs), std::abs(k.Ns), p); }),
      F("WZ4-21",
        [&] { return FormulaPictureZ4_21(k.muS, etaS, k.ds * 1000, k.muO, etaA, k.do_ * 1000, k.kObl * 1000, p); }),
      F("WZ4-15", [&] { return FormulaPictureZ4_15(k.tau, k.kObl * 1000, k.muS + k.muO, kEs, rbk, afu, p); }),
  };
  (void)FillFields(text, fields);
}

// A negative number is put in brackets so that it can follow an operator: -1.2 is written as a
// bracketed term.
std::string FloatToTextSigned(int width, int decimals, double value) {
  const std::string t = Num(width, decimals, value);
  return fk::FloatSign(value) >= 0 ? t : "(" + t + ")";
}

namespace {

// One call of the deflection writer: the row bodies and the working values.
class DeflectionWriter {
 public:
  // Text, report, record and state are held by reference, so all of them must outlive the writer.
  DeflectionWriter(std::string& text, const ReportContext84& report, rcdesign::ZelbetRecord& record,
                   const SectionStateRec84& state)
      : text_(text), report_(report), c_(report.Design), r_(record), state_(state) {}

  // Must run before any list is written, since the rows are copies of these bodies. A missing
  // template leaves its body empty. The positions are not needed, because rows go where the
  // markers stand.
  void CutBodies() {
    std::size_t at = 0;
    (void)ExtractRowTemplate(text_, "Sztywnosc", stiffnessBody_, at);
    (void)ExtractRowTemplate(text_, "Strefa", zoneBody_, at);
  }

  // The working values of the section at mid-length, for a text without zones.
  void MidLengthSection() {
    const double x = c_.Shared.Member.Length / 2;
    work_.shape = SectionShapeAt(c_, x, 0);
    // The calculation gets a copy, as state_ is const; h0 is then read from that copy.
    SectionStateRec84 s = state_;
    ComputeCrackingForces(c_, r_, s, work_.crack, x);
    // Comes last because the width depends on the xi of the crack record just computed.
    work_.bb = WorkingWidth(work_.shape, s.h0, work_.crack.xi);
  }

  // Runs the rows of `list` in front of the first "$Strefy", then removes `marker`.
  bool List(std::string_view marker, const TSztywnoscList& list, int variant) {
    // Without the marker nothing is calculated and the variant stays as it was.
    const std::size_t at = text_.find(marker);
    if (at == std::string::npos) return false;
    // Zone reads the variant to choose the load duration and the blocks of its row, so it has to
    // be set before the loop.
    variant_ = variant;
    // Null entries are skipped. Each row is inserted in front of the marker and shifts it, so the
    // marker is searched for again before its removal.
    for (const auto& zone : list)
      if (zone != nullptr) Zone(*zone);
    (void)designkernel::ReplaceFieldAt(text_, text_.find(marker), "");
    return true;
  }

  // Uses the working section as it stands at the moment of the call, so it must run before the
  // next zone or derivation replaces it.
  void SectionFieldsOnce() { (void)FillFields(text_, SectionFields(c_, report_.Pictures, r_, work_)); }
  // Counts rows over all lists; a marker whose list is empty still leaves this false.
  bool WroteZones() const { return zones_ > 0; }

 private:
  void Zone(const TSztywnosc& source) {
    TSztywnosc z = source;  // the stiffness routines write into the zone
    ++zones_;
    ZoneWork zw;
    // Variants 0 and 3 are both written from the Stiffness3 list, the one worked out for long-term
    // load.
    const bool longTermList = variant_ == 0 || variant_ == 3;
    // Has to come first: the shape below needs the zone's x, and the width needs its crack record.
    PrepareZoneStiffness(c_, r_, state_, z, longTermList, zw);
    work_.shape = SectionShapeAt(c_, zw.x, z.Mz);
    work_.crack = zw.crack;
    work_.bb = WorkingWidth(work_.shape, z.h0, zw.crack.xi);

    // All list markers start with "$Strefy", and the row goes before the first one found, which
    // keeps rows in list order. Without a marker the row is appended to the text.
    const std::size_t at = text_.find("$Strefy");
    text_.insert(at == std::string::npos ? text_.size() : at, zoneBody_);

    const bool lto = r_.LongTermOnly != 0, axial = !Zero(z.Nz);
    // Copied because the stiffness calls below receive zw by reference; the comparisons and the
    // Balfa moment thus share one cracking moment.
    const double mfp = zw.crack.Mfp;
    // With beta 0.9 and Mfp 50 the limit is 45. Mz 40 with Mt 30 is below it twice and keeps
    // Bkd_d; Mz 40 with Mt 46 keeps Balfa_d. A moment equal to the limit does not count as below.
    const bool zBelow = fk::FloatSign(std::abs(z.Mz) - z.beta * mfp) < 0;
    const bool tBelow = fk::FloatSign(std::abs(z.Mt) - z.beta * mfp) < 0;
    const Block loop1[] = {{"Zginanie", !axial}, {"SilaOsiowa", axial}};
    // For records that are not long-term only, variants 1, 2 and 3 keep one stiffness block each
    // and variant 0 keeps none.
    const Block loop2[] = {{"PrzekZmienny", Tapered()},
                           {"Bkd_d", lto && !axial && zBelow && tBelow},
                           {"Balfa_d", lto && !axial && zBelow && !tBelow},
                           // Bkd and their mean only where a Bkd is worked out; a cracked
                           // zone takes Bd alone, and a Bkd of 0 would halve it.
                           {"BkdBsr", lto && !axial && zBelow},
                           {"Bkd_k", !lto && variant_ == 1},
                           {"Bd_k", !lto && variant_ == 2},
                           {"Bd_d", !lto && variant_ == 3},
                           {"TylkoObcDlug", lto}};
    // Must precede the stiffness loops, which search for fields: a field in a dropped block is
    // never calculated. Zginanie and SilaOsiowa are settled again inside each stiffness body,
    // which is inserted later with its own axial force.
    ResolveBlocks(text_, loop1);
    ResolveBlocks(text_, loop2);

    if (lto) {
      // A value stays 0 when its field was dropped. Each pass of the loops below replaces one
      // field by a derivation, so the stiffness body must not contain such a field itself, or the
      // loop would not end.
      double bd = 0, bkd = 0;
      while (Stiffness("$Sztywnosc_d_d$", true, z, zw, z.Nz, z.Mz, bd)) {
      }
      while (Stiffness("$Sztywnosc_kd_d$", true, z, zw, z.Nt, z.Mt, bkd)) {
      }
      // The moment here is the limit itself with the sign of Mz: beta 0.9, Mfp 50 and a negative
      // Mz give -45.
      while (Stiffness("$Sztywnosc_alfa_d$", true, z, zw, z.Nz, fk::FloatSign(z.Mz) * z.beta * mfp, bkd)) {
      }
      // Bsr is the plain mean of the two stiffnesses: 12 and 18 give 15.
      const std::vector<Field> b{F("Bd", 8, 2, bd), F("Bkd", 8, 2, bkd), F("Bsr", 8, 2, (bd + bkd) / 2)};
      (void)FillFields(text_, b);
    } else {
      // Nothing is averaged in this branch; each stiffness is shown by its own derivation, so the
      // returned value is dropped.
      double unused = 0;
      while (Stiffness("$Sztywnosc_kd_k$", false, z, zw, z.Nz, z.Mz, unused)) {
      }
      while (Stiffness("$Sztywnosc_d_k$", false, z, zw, z.Nz, z.Mz, unused)) {
      }
      while (Stiffness("$Sztywnosc_d_d$", true, z, zw, z.Nz, z.Mz, unused)) {
      }
    }
    const PictureContext& p = report_.Pictures;
    // Filled after the derivations, which have already taken their own fields of the same names,
    // such as a and Fa. For alfa_, mu 0.004 gives 0.005 / 0.004 = 1.25, and a zero mu prints the
    // no-value text.
    const std::vector<Field> fields{
        F("xa", 8, 1, z.xs * 100),
        F("xb", 8, 1, z.xe * 100),
        F("a", 8, 1, z.a * 100),
        F("a_", 8, 1, z.ac * 100),
        F("Fac", 8, 2, z.Asc),
        F("Fa", 8, 2, z.As),
        Fn(p, "Nf", 12, zw.crack.Nf),
        Fn(p, "Mmax", 12, z.Mz),
        Fn(p, "Mkd", 12, z.Mt),
        Fn(p, "Nm", 12, z.Nz),
        Fn(p, "e", 12, zw.crack.e0p * 100),
        F("mi_a", 8, 4, z.mu),
        F("alfa_", [&z] { return z.mu != 0 ? Num(8, 2, (z.mu + 0.001) / z.mu) : kNoValue; }),
        F("alfa_a", 8, 2, z.beta),
    };
    (void)FillFields(text_, fields);
    SectionFieldsOnce();
  }

  // The stiffness field `field`, when present, replaced by its derivation.
  bool Stiffness(std::string_view field, bool longTerm, TSztywnosc& z, ZoneWork& zw, double n, double m, double& b) {
    // False tells the calling loop that no such field is left.
    const std::size_t at = text_.find(field);
    if (at == std::string::npos) return false;
    // Only printed as ni; the calculation gets the load duration as a flag instead.
    const double nu = longTerm ? r_.CarriedValue1 : 0.5;
    text_.replace(at, field.size(), stiffnessBody_);
    // Must run before the lines below, which read its results from z and from the crack record in
    // zw.
    b = ZoneStiffness(c_, r_, z, zw, longTerm, n, m);
    const CrackRecord& k = zw.crack;
    work_.crack = k;
    work_.bb = WorkingWidth(work_.shape, z.h0, k.xi);
    std::string phase;
    // With an axial force, Nes reaching Nfes means II, otherwise I. In pure bending with Mfp 50
    // and beta 0.9, a moment below 40 is I, from 40 to below 45 Ia, and from 45 on II. A beta of
    // 0.8 or less leaves no room for Ia.
    if (!Zero(n)) {
      phase = std::abs(k.Nes) >= k.Nfes ? "II" : "I";
    } else if (0.8 * k.Mfp > std::abs(m)) {
      phase = "I";
    } else {
      phase = std::abs(m) < z.beta * k.Mfp ? "Ia" : "II";
    }
    const Block loop1[] = {{"Zginanie", Zero(n)}, {"SilaOsiowa", !Zero(n)}};
    const Block loop2[] = {{"DzialDlug", longTerm}};
    // Faza_Ia_II covers both Ia and II, so phase Ia keeps two of these blocks.
    const Block loop3[] = {{"Faza_Ia", phase == "Ia"}, {"Faza_Ia_II", phase != "I"}, {"Faza_I", phase == "I"}};
    ResolveBlocks(text_, loop1);
    ResolveBlocks(text_, loop2);
    ResolveBlocks(text_, loop3);
    const PictureContext& p = report_.Pictures;
    const double am = std::abs(m);
    // Share of the cracking value in the acting one, 0 when Ns is zero. With q 0.5 and phiLs 0.8,
    // psi_a2 is 1.3 - 0.4 - 0.5 / 3.75, about 0.767.
    const double q = !Zero(k.Ns) ? std::abs(k.Nfs) / std::abs(k.Ns) : 0;
    const std::vector<Field> fields{
        F("faza", [phase] { return phase; }),
        F("ho", 8, 1, z.h0 * 100),
        F("h", 8, 1, z.h * 100),
        F("a", 8, 1, z.a * 100),
        F("a_", 8, 1, z.ac * 100),
        F("Fac", 8, 2, z.Asc),
        F("Fa", 8, 2, z.As),
        F("L", 8, 3, k.delta),
        F("gb", 8, 3, k.phiF),
        F("ga", 8, 3, k.phiS),
        F("G", 8, 3, k.lambda),
        F("ksi_f", 8, 3, k.xi),
        F("zf", 8, 1, k.z * 100),
        F("Fbc", 8, 2, k.Ab * 1e4),
        F("df", 8, 1, z.phiLs),
        F("alfa_a", 8, 3, z.beta),
        Fn(p, "|M|", 12, am),
        F("psi_a1", 8, 3, !Zero(m) ? 1.3 - z.phiLs * z.beta * k.Mfp / am : 0),
        F("psi_a2", 8, 3, !Zero(k.Ns) ? 1.3 - z.phiLs * q - (1 - q) / (6 - 4.5 * q) : 0),
        F("psi_a", 8, 3, z.psiS),
        F("Ea", 8, 2, kEs * 0.001),
        F("Eb", 8, 2, c_.Eb * 0.001),
        F("Ip", 9, 0, z.Ired),
        F("kapa", 8, 2, r_.CarriedValue2),
        F("BI", 8, 2, z.B0),
        F("BIa", 8, 2, z.Bi),
        F("BII", 8, 2, z.Bc),
        Fn(p, "M_f", 12, k.Nfs),
        Fn(p, "|M_f|", 12, std::abs(k.Nfs)),
        Fn(p, "Ma", 12, k.Nes),
        Fn(p, "Mc", 12, k.Ns),
        Fn(p, "|Mc|", 12, std::abs(k.Ns)),
        F("ni", 8, 2, nu),
        F("Z5-2", [&] { return Compare(NumN(p, 12, am), am < 0.8 * k.Mfp, NumN(p, 12, 0.8 * k.Mfp)); }),
        F("Z5-3", [&] { return Compare(NumN(p, 12, am), am < z.beta * k.Mfp, NumN(p, 12, z.beta * k.Mfp)); }),
        F("Z5-23",
          [&] { return Compare(NumN(p, 12, std::abs(k.Nes)), !(std::abs(k.Nes) >= k.Nfes), NumN(p, 12, k.Nfes)); }),
    };
    (void)FillFields(text_, fields);
    // Done per derivation, because the next one overwrites the crack record these fields show.
    SectionFieldsOnce();
    return true;
  }

  // Compares only the section references at the two bar ends; the opposite of the PrzekStaly
  // condition.
  bool Tapered() const {
    const fm::TPretRec& bar = c_.MemberBar();
    return bar.SectionA != bar.SectionB;
  }

  std::string& text_;
  const ReportContext84& report_;
  DesignContext& c_;
  rcdesign::ZelbetRecord& r_;
  const SectionStateRec84& state_;
  std::string stiffnessBody_, zoneBody_;
  // Set by List for the rows being written.
  int variant_ = 0;
  int zones_ = 0;
  WorkingSection work_;
};

}  // namespace

void RaportUgiecia(std::string& text, const ReportContext84& report, rcdesign::ZelbetRecord& record,
                   SectionStateRec84 state, double x) {
  DesignContext& c = report.Design;
  const PictureContext& p = report.Pictures;
  DeflectionWriter writer(text, report, record, state);
  // The templates leave the text before any block is resolved: TylkoObcDlug also occurs in the
  // zone rows, which must settle their blocks zone by zone.
  writer.CutBodies();
  // The calculations work on this copy, and f1 to f3 are printed from it; the writer keeps the
  // state as passed in.
  SectionStateRec84 s = state;
  // The member is checked where it deflects most, whatever the cursor.
  const double f = LargestDeflection(c, record, s, x) * 1000;
  // Compared directly with f, so both are in millimetres.
  const double fDop = AllowedDeflection(record, c.Shared.Member.Length);
  const fm::TPretRec& bar = c.MemberBar();
  // A zone without a stiffness makes the deflection no check: the line says so instead.
  const Block blocks[] = {{"TylkoObcDlug", record.LongTermOnly != 0},
                          {"PrzekStaly", bar.SectionA == bar.SectionB},
                          {"UgNieSpr", c.Service.StiffnessIncomplete}};
  ResolveBlocks(text, blocks);
  // An absent field is skipped, so its picture is not drawn; an empty picture leaves the field
  // standing.
  for (const auto& [field, mode] : {std::pair{"$MomentyKD$", "KD"}, std::pair{"$MomentyD$", "D"}, std::pair{"$Ugiecia$", "U"}}) {
    const std::size_t at = text.find(field);
    if (at == std::string::npos) continue;
    const std::string picture = MemberResultPicture(c, record, s, mode, p);
    if (!picture.empty()) (void)designkernel::ReplaceFieldAt(text, at, picture);
  }
  // Since rows land before the first remaining marker, these calls must follow the order of the
  // markers in the template.
  const ServiceState84& service = c.Service;
  // The rows of "$Strefy$" carry no list of their own: no variant.
  (void)writer.List("$Strefy$", service.Stiffness3, 0);
  (void)writer.List("$Strefy_kd_k$", service.Stiffness1, 1);
  (void)writer.List("$Strefy_d_k$", service.Stiffness2, 2);
  (void)writer.List("$Strefy_d_d$", service.Stiffness3, 3);
  // Without rows the working section would still hold its zero defaults.
  if (!writer.WroteZones()) writer.MidLengthSection();
  // Fills the section fields outside the rows; after zones they show the last one written.
  writer.SectionFieldsOnce();
  // Deflections are scaled to millimetres. WSGU compares the magnitude: f -18 against 20 prints
  // 18.0 < 20.0, and a tie prints ">".
  const std::vector<Field> fields{
      F("x", 8, 1, x * 100),
      F("fkd_k", 8, 1, s.f1 * 1000),
      F("fd_k", [&] { return FloatToTextSigned(8, 1, s.f2 * 1000); }),
      F("fd_d", [&] { return FloatToTextSigned(8, 1, s.f3 * 1000); }),
      F("f", 8, 1, f),
      F("WSGU", [&] { return Compare(Num(8, 1, std::abs(f)), !(std::abs(f) >= fDop), Num(8, 1, fDop)); }),
  };
  (void)FillFields(text, fields);
}

}  // namespace concdesold::report
