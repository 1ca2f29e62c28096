/*
 * Checks a girder against its section: finds the steels by name, derives the resistances, gathers
 * the forces and rates each check for display. TakeGirderSteels puts the yield strengths into the
 * state, and ComputeResistances needs them there. Its result goes into Recompute, which fills
 * record_ either from the current model or from a scan of the combination list, then adds the
 * concentrated forces and lets Evaluate turn everything into display_. RelationTexts afterwards
 * formats what record_ and display_ hold. The girder state is shared throughout: these steps write
 * its status texts, its marker and the forces in its design record.
 */
#include "wavebeam/checks/beam_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "designkernel/property_functions.h"
#include "designmodule/blocks/section_readers.h"
#include "framecalc/kernel/float_text.h"

namespace wavebeam {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Bit k of a position's sets is the group of letter 64 + k, A to X only.
std::uint32_t PositionBit(char letter) {
  // 'C' is 67, so k is 3 and the mask 8. A letter outside the range gives 0: its force still
  // counts in the sum, but no group is marked for it.
  const int k = static_cast<unsigned char>(letter) - 64;
  return k >= 1 && k <= 24 ? 1u << k : 0;
}
std::uint32_t ActiveBit(char letter) {
  // The bound keeps the shift inside 32 bits; this range is wider than PositionBit's and starts at
  // k = 0.
  const int k = static_cast<unsigned char>(letter) - 64;
  return k >= 0 && k < 32 ? 1u << k : 0;
}

// Zero effect is answered before the division, so 0/0 cannot yield NaN. A non-zero effect on zero
// resistance is infinitely overused, with a plus sign whatever the sign of the effect; otherwise
// the sign of the effect stays, and callers take the magnitude themselves.
double Ratio(double effect, double resistance) {
  if (resistance == kInf || effect == 0) return 0;
  return resistance != 0 ? effect / resistance : kInf;
}

}  // namespace

const framecalc::sections::TMaterial* FindSteelNamed(const framecalc::sections::TMaterialList& list,
                                                     std::string_view name) {
  for (const auto& m : list.Items()) {
    // Kind and name must both match exactly, and the first hit wins. The list keeps ownership, so
    // the pointer is good only while the list holds that item.
    if (m->FRodzaj == framecalc::sections::kRodzajStal && m->FNazwa == name) return m.get();
  }
  return nullptr;
}

std::optional<double> TakeGirderSteels(TGirderState& state, const framecalc::sections::TMaterialList& list) {
  namespace fs = framecalc::sections;
  const fs::TMaterial* flange = FindSteelNamed(list, FlangeSteelName(state.Dane->FlangeSteel));
  const fs::TMaterial* web = FindSteelNamed(list, kWebSteelName);
  // Both steels are looked up before anything is written, so a missing one leaves the state as it
  // was.
  if (!flange || !web) return std::nullopt;
  const TGirderSection& g = state.Section;
  // The strength is asked for separately with each flange's thickness, as the two flanges share a
  // steel but not necessarily a thickness.
  state.Fyk1 = designkernel::ReFor(*flange, g.T1);
  state.Fyk2 = designkernel::ReFor(*flange, g.T2);
  state.E = flange->FE;
  return designkernel::ReFor(*web, g.Tw);
}

bool GirderBetweenOffsets(const TDane& d, double L) { return Sign5(L - d.OffsetA - d.OffsetB) > 0; }

TGirderResistances ComputeResistances(TGirderState& state, double fykw) {
  // Messages of an earlier run go first, so a spacing warning stands only if this run sets it
  // again. Because of this the call belongs before Recompute, which may add its own texts.
  state.Status.Clear();
  const TGirderSection& g = state.Section;
  TDane& d = *state.Dane;
  TGirderResistances r;
  r.Top = FlangeResistance(g.B1, g.T1, state.Fyk1);
  r.Bottom = FlangeResistance(g.B2, g.T2, state.Fyk2);
  r.TopSpacingTooWide = FlangeSlenderness(d.BracingTop, g.B1) > kMaxFlangeSlenderness;
  r.BottomSpacingTooWide = FlangeSlenderness(d.BracingBottom, g.B2) > kMaxFlangeSlenderness;
  if (r.TopSpacingTooWide || r.BottomSpacingTooWide) state.Status.SetStatusText(kTextBracingTooWide);
  r.Web = WebShearResistance(g.Tw, g.Hw, fykw);
  // The resistances are stored in the design record beside the forces: PR1 from the top flange's
  // thickness for P1, PR2 from the bottom flange's for P2. SelectForce later divides these pairs.
  for (TRozdzial& e : d.Rozdzial) {
    e.PR1 = ConcentratedResistance(g.T1, e.A1, g.Tw, fykw);
    e.PR2 = ConcentratedResistance(g.T2, e.A2, g.Tw, fykw);
  }
  // The limit comes from the whole bar length, not from the length between the offsets.
  r.Agr = DeflectionLimit(d.DeflectionLimit, state.Bar().L);
  return r;
}

void TGirderChecks::ForcesAtPositions(const TActionEffects& e) {
  TDane& d = *state_.Dane;
  const designmodule::TPret& bar = state_.Bar();
  const TZadanie& task = *state_.Task;
  // The sums live in the design record between calls, so they start from zero here; otherwise each
  // recompute would add the loads again.
  for (TRozdzial& p : d.Rozdzial) {
    p.P1 = p.P2 = 0;
    p.Sets1 = p.Sets2 = TLoadSetPair{};
  }
  // A direct support puts its shear into the web at the end position.
  auto support = [](TRozdzial& p, const WebCheckRecord& w) {
    // The shear is assigned, not added, so the supports must be handled before the loop over the
    // loads, which adds to the same fields.
    if (Sign5(w.Vd) <= 0) {
      p.P2 = w.Vd;
      p.Sets2 = w.Sets;
    } else {
      p.P1 = w.Vd;
      p.Sets1 = w.Sets;
    }
  };
  // The first position stands for support A and the second for B. Each takes the support's shear
  // only if it lies at or beyond the offset from its own node: with L = 10, X = 9.8 and OffsetB =
  // 0.1, 0.1 is left and B counts.
  if (d.SupportA && !d.Rozdzial.empty() && Sign5(d.Rozdzial[0].X - d.OffsetA) >= 0) {
    support(d.Rozdzial[0], e.Webs[kWebAtA]);
  }
  if (d.SupportB && d.Rozdzial.size() > 1 && Sign5(bar.L - d.Rozdzial[1].X - d.OffsetB) >= 0) {
    support(d.Rozdzial[1], e.Webs[kWebAtB]);
  }
  const double alpha = designmodule::VectorAngleDeg(bar.Cos, bar.Sin);
  for (const designmodule::TObciazenie& load : bar.Loads) {
    if (load.Kind != 0) continue;
    const char letter = static_cast<char>(load.Flag1);
    // Inactive groups are left out only for the current model. With Komb set, loads of every group
    // are summed, whichever combination is active.
    if (!state_.Komb && (task.ActiveGroups & ActiveBit(letter)) == 0) continue;
    const designmodule::TGrupaObc* group = designmodule::FindGroupByLetter(task.Grupy, letter);
    // Only the load's share along this cosine counts. An angle difference of 60 degrees gives 0.5,
    // so Value3 = 10 with a group factor of 1.2 gives p = 6. A load whose group is not found has
    // factor 1.
    const double cosine = std::cos((alpha - load.Value5) * std::numbers::pi / 180);
    const double p = cosine * load.Value3 * (group ? group->Values[0] : 1.0);
    for (TRozdzial& pos : d.Rozdzial) {
      // There is no stop after a match, so a load within the tolerance of two positions is added
      // to both.
      if (Sign5(std::fabs(pos.X - load.Value1) - kForcePositionTolerance) > 0) continue;
      // The side follows the direction, not the sign of p: a negative Value3 stays on its side and
      // reduces the sum there.
      if (cosine <= 0) {
        pos.P2 += p;
        pos.Sets2.First |= PositionBit(letter);
      } else {
        pos.P1 += p;
        pos.Sets1.First |= PositionBit(letter);
      }
    }
  }
}

void TGirderChecks::SelectForce() {
  const TDane& d = *state_.Dane;
  display_.SelectedForce = -1;
  if (!state_.Ekstremalne) {
    const double x = state_.MarkerPosition * state_.Bar().L;
    for (std::size_t i = 0; i < d.Rozdzial.size(); ++i) {
      // The loop runs on after a match, so of several positions near the marker the last one is
      // selected.
      if (Sign5(std::fabs(d.Rozdzial[i].X - x) - kForcePositionTolerance) <= 0) display_.SelectedForce = static_cast<int>(i);
    }
    return;
  }
  double largest = 0;
  for (std::size_t i = 0; i < d.Rozdzial.size(); ++i) {
    const TRozdzial& p = d.Rozdzial[i];
    // The worse side rates the position: 30 of 100 and -50 of 100 give 0.5. As the comparison is
    // strict and starts at 0, unloaded positions leave the selection at -1 and a tie keeps the
    // earlier one.
    const double u = std::max(std::fabs(Ratio(p.P1, p.PR1)), std::fabs(Ratio(p.P2, p.PR2)));
    if (u > largest) {
      largest = u;
      display_.SelectedForce = static_cast<int>(i);
    }
  }
}

void TGirderChecks::Evaluate(const TGirderResistances& r) {
  TActionEffects& e = record_;
  const double L = state_.Bar().L;
  // A tension record that holds compression counts as zero tension, and the reverse below. The
  // comparisons that follow rely on these signs.
  for (int i : {kTopTension, kBottomTension}) e.Flanges[static_cast<std::size_t>(i)].F = std::max(0.0, e.Flanges[static_cast<std::size_t>(i)].F);
  for (int i : {kTopCompression, kBottomCompression}) {
    e.Flanges[static_cast<std::size_t>(i)].F = std::min(0.0, e.Flanges[static_cast<std::size_t>(i)].F);
  }
  auto flange = [&](int check, const TFlangeResistance& fr, int tension, int compression, int& shown) {
    const FlangeCheckRecord& t = e.Flanges[static_cast<std::size_t>(tension)];
    const FlangeCheckRecord& c = e.Flanges[static_cast<std::size_t>(compression)];
    // Compression is limited by the smallest of three resistances, tension by one. With tension
    // 200 of 400 (0.5) and compression -180 of min(300, 350, 400) (0.6), the compression record is
    // shown, with 300 / GammaM as its resistance. A tie also shows compression.
    const double rc = std::min({c.NgRkg, fr.NgRkl, fr.NgRk});
    const double rt = fr.NgRk;
    const bool compressed = std::fabs(t.F) / rt <= std::fabs(c.F) / rc;
    shown = compressed ? compression : tension;
    const double rd = (compressed ? rc : rt) / fr.GammaM;
    display_.Effects[static_cast<std::size_t>(check)] = std::fabs(compressed ? c.F : t.F);
    display_.Resistances[static_cast<std::size_t>(check)] = rd;
  };
  flange(kCheckTopFlange, r.Top, kTopTension, kTopCompression, display_.TopRecord);
  flange(kCheckBottomFlange, r.Bottom, kBottomTension, kBottomCompression, display_.BottomRecord);
  display_.Effects[kCheckWeb] = std::fabs(e.Webs[kWebAtCheck].Vd);
  display_.Resistances[kCheckWeb] = r.Web.VRk / r.Web.GammaM;

  SelectForce();
  // The order is that of TGirderCheck. The force check needs a selected position, and the
  // deflection's entry is replaced below.
  display_.Shown = {true, true, true, display_.SelectedForce >= 0, true};
  if (display_.SelectedForce >= 0) {
    const TRozdzial& p = state_.Dane->Rozdzial[static_cast<std::size_t>(display_.SelectedForce)];
    display_.ForceOnTop = std::fabs(Ratio(p.P1, p.PR1)) > std::fabs(Ratio(p.P2, p.PR2));
    display_.Effects[kCheckForce] = std::fabs(display_.ForceOnTop ? p.P1 : p.P2);
    display_.Resistances[kCheckForce] = (display_.ForceOnTop ? p.PR1 : p.PR2) / r.Web.GammaM;
  }
  display_.Effects[kCheckDeflection] = std::fabs(e.Deflection.A);
  display_.Resistances[kCheckDeflection] = r.Agr;
  display_.Shown[kCheckDeflection] = e.Deflection.Known;

  // Stability about x from the more compressed flange.
  const FlangeCheckRecord& top = e.Flanges[kTopCompression];
  const FlangeCheckRecord& bottom = e.Flanges[kBottomCompression];
  // Both forces are zero or negative after the clamping, so the smaller is the more compressed;
  // equal ones choose the bottom flange.
  display_.StabilityRecord = bottom.F <= top.F ? kBottomCompression : kTopCompression;
  const FlangeCheckRecord& st = e.Flanges[static_cast<std::size_t>(display_.StabilityRecord)];
  display_.TooSlender = Sign5(st.N) < 0 && Sign5(st.LambdaId - kMaxFlangeSlenderness) > 0;
  if (display_.TooSlender) state_.Status.SetStatusText(kTextGirderTooSlender);

  double largest = 0;
  display_.Governing = -1;
  for (int k = 0; k < kGirderChecks; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    display_.Ratios[i] = display_.Shown[i] ? Ratio(display_.Effects[i], display_.Resistances[i]) : 0;
    // The first shown check is taken even at ratio 0, so a girder without load still has a
    // governing check. On a tie the earlier check stays.
    if (display_.Shown[i] && (display_.Governing < 0 || display_.Ratios[i] > largest)) {
      largest = display_.Ratios[i];
      display_.Governing = k;
    }
  }
  display_.MarkerPosition = state_.MarkerPosition;
  // With the extremes on, the marker moves to where the governing check was found, and the state
  // keeps it as a share of the length: x = 3 on L = 12 gives 0.25. The test of L avoids a division
  // by zero.
  if (state_.Ekstremalne && display_.Governing >= 0 && L > 0) {
    double x = 0;
    switch (display_.Governing) {
      case kCheckTopFlange: x = e.Flanges[static_cast<std::size_t>(display_.TopRecord)].X; break;
      case kCheckBottomFlange: x = e.Flanges[static_cast<std::size_t>(display_.BottomRecord)].X; break;
      case kCheckWeb: x = e.Webs[kWebAtCheck].X; break;
      case kCheckForce: x = state_.Dane->Rozdzial[static_cast<std::size_t>(display_.SelectedForce)].X; break;
      default: x = e.Deflection.X; break;
    }
    display_.MarkerPosition = x / L;
    state_.MarkerPosition = display_.MarkerPosition;
  }
  display_.Colours.fill(TRelationColour::ButtonFace);
  if (display_.Governing >= 0) {
    display_.Colours[static_cast<std::size_t>(display_.Governing)] =
        Sign5(largest - 1) <= 0 ? TRelationColour::LightBlue : TRelationColour::LightRed;
  }
  // The marker's own forces.
  const designmodule::TWynikiPreta& model = *state_.Bar().TaskResults;
  // Read after the marker may have moved, and from the model as it now stands. After a combination
  // scan these values replace the largest M, V and N that the scan collected.
  const double xm = display_.MarkerPosition * L;
  e.M = model.ValueAt(designmodule::FunMoment, state_.MarkerSide, 0, xm);
  e.V = model.ValueAt(designmodule::FunTnaca, state_.MarkerSide, 0, xm);
  e.N = model.ValueAt(designmodule::FunNormalna, state_.MarkerSide, 0, xm);
}

void TGirderChecks::Recompute(const TGirderResistances& r) {
  const TDane& d = *state_.Dane;
  const double L = state_.Bar().L;
  const double p = state_.MarkerPosition;
  // Each offset is measured from its own node: with L = 10, p = 0.05 and OffsetA = 0.6 the marker
  // lies at 0.5 and is out of range.
  display_.MarkerInRange = Sign5(p * L - d.OffsetA) >= 0 && Sign5((1 - p) * L - d.OffsetB) >= 0;
  // Offsets that leave no girder between them leave nothing to check: no
  // check is shown, least of all as passing.
  const bool nothingToCheck = !GirderBetweenOffsets(d, L);
  // A marker out of range matters only when the extremes are off, since otherwise Evaluate places
  // it itself. Resetting the display also empties the relation texts, which would otherwise show
  // older records.
  if (nothingToCheck || (!display_.MarkerInRange && !state_.Ekstremalne)) {
    display_ = TGirderDisplay{};
    display_.MarkerInRange = false;
    display_.NothingToCheck = nothingToCheck;
    display_.Shown.fill(false);
    display_.MarkerPosition = p;
    if (nothingToCheck) state_.Status.SetStatusText(kTextOffsetsPastBar);
    return;
  }
  // The offsets mended: their message goes (the others come again with the
  // next resistances).
  display_.NothingToCheck = false;
  if (state_.Status.Panel1 == kTextOffsetsPastBar || state_.Status.Panel1 == beamdesign::kTextNoCombinationResults) {
    state_.Status.Clear();
  }
  // A call that arrives while a recompute is running ends here, so it cannot overwrite record_
  // under the outer one. Every exit past this point must clear the flag, or later recomputes would
  // do nothing.
  if (busy_) return;
  busy_ = true;
  effects_.NewRecompute();
  bool ok = true;
  if (!state_.Komb) {
    ok = effects_.ComputeActionEffects(record_);
  } else {
    ok = CheckCombinations(r, record_);
  }
  // A lost state does not stop the checks; it is only reported beside them.
  display_.ShearDeflectionLost = !ok;
  // The count stays 0 for an empty list, without a host, or when every combination failed to load.
  if (state_.Komb && combinationsEvaluated_ == 0) {
    // No combination gave results: the start values are no verdict.
    display_ = TGirderDisplay{};
    display_.MarkerInRange = false;
    display_.NothingToCheck = true;
    display_.Shown.fill(false);
    display_.MarkerPosition = p;
    state_.Status.SetStatusText(beamdesign::kTextNoCombinationResults);
    busy_ = false;
    return;
  }
  // The supports' shear comes from record_, and Evaluate needs the finished sums, so this order is
  // fixed.
  ForcesAtPositions(record_);
  Evaluate(r);
  busy_ = false;
}

bool TGirderChecks::CheckCombinations(const TGirderResistances& r, TActionEffects& out) {
  out = TActionEffects{};
  // Start values that any finite result beats: plus infinity for compression, where the lowest
  // wins, and minus infinity for tension. NgRkg = 1 keeps the first quotient infinite.
  for (int i : {kTopCompression, kBottomCompression}) {
    out.Flanges[static_cast<std::size_t>(i)].F = kInf;
    out.Flanges[static_cast<std::size_t>(i)].NgRkg = 1;
  }
  for (int i : {kTopTension, kBottomTension}) out.Flanges[static_cast<std::size_t>(i)].F = -kInf;
  // The task's own pair is the fallback, poked back if no check shows a utilisation above 0.
  TLoadSetPair governing = state_.TaskPair();
  bool ok = true;
  combinationsEvaluated_ = 0;
  auto larger = [](double& kept, double v) {
    if (std::fabs(v) > std::fabs(kept)) kept = v;
  };
  for (const TLoadSetPair& pair : state_.CombinationList) {
    // The groups must be set before the model is fetched. If either step fails the combination is
    // skipped and not counted, and the result of the scan does not report it.
    if (!host_ || !host_->PokeActiveGroups(pair) || !host_->FetchModel()) continue;
    TActionEffects e;
    // The call stands left of && so that it still runs once ok is false.
    ok = effects_.ComputeActionEffects(e) && ok;
    ++combinationsEvaluated_;
    larger(out.M, e.M);
    larger(out.V, e.V);
    larger(out.N, e.N);
    for (std::size_t w = 0; w < 3; ++w) {
      if (std::fabs(e.Webs[w].Vd) > std::fabs(out.Webs[w].Vd)) out.Webs[w] = e.Webs[w];
    }
    for (int i : {kTopCompression, kBottomCompression}) {
      const std::size_t k = static_cast<std::size_t>(i);
      // Compared by force over resistance, not by force alone: -100 / 200 = -0.5 is worse than
      // -120 / 400 = -0.3. The whole record is kept, so position and load sets stay with their
      // force.
      if (e.Flanges[k].F / e.Flanges[k].NgRkg < out.Flanges[k].F / out.Flanges[k].NgRkg) out.Flanges[k] = e.Flanges[k];
    }
    for (int i : {kTopTension, kBottomTension}) {
      const std::size_t k = static_cast<std::size_t>(i);
      if (e.Flanges[k].F > out.Flanges[k].F) out.Flanges[k] = e.Flanges[k];
    }
    // One combination with an unknown deflection makes Known false for the rest of the scan, which
    // hides the deflection check.
    if (std::fabs(e.Deflection.A) > std::fabs(out.Deflection.A) || !e.Deflection.Known) {
      const bool known = out.Deflection.Known && e.Deflection.Known;
      out.Deflection = e.Deflection;
      out.Deflection.Known = known;
    }
  }
  // The governing combination; the concentrated forces take no part.
  double largest = 0;
  auto consider = [&](double u, const TLoadSetPair& sets) {
    if (u > largest) {
      largest = u;
      governing = sets;
    }
  };
  const FlangeCheckRecord& tc = out.Flanges[kTopCompression];
  const FlangeCheckRecord& bc = out.Flanges[kBottomCompression];
  const FlangeCheckRecord& tt = out.Flanges[kTopTension];
  const FlangeCheckRecord& bt = out.Flanges[kBottomTension];
  // Utilisation against the design resistance: 150 * 1.1 / 300 = 0.55. The sign test keeps out a
  // record without compression.
  if (tc.F < 0) consider(std::fabs(tc.F) * r.Top.GammaM / std::min({tc.NgRkg, r.Top.NgRkl, r.Top.NgRk}), tc.Sets);
  if (bc.F < 0) {
    consider(std::fabs(bc.F) * r.Bottom.GammaM / std::min({bc.NgRkg, r.Bottom.NgRkl, r.Bottom.NgRk}), bc.Sets);
  }
  if (tt.F > 0) consider(std::fabs(tt.F) * r.Top.GammaM / r.Top.NgRk, tt.Sets);
  if (bt.F > 0) consider(std::fabs(bt.F) * r.Bottom.GammaM / r.Bottom.NgRk, bt.Sets);
  consider(std::fabs(out.Webs[kWebAtCheck].Vd) * r.Web.GammaM / r.Web.VRk, out.Webs[kWebAtCheck].Sets);
  consider(Ratio(std::fabs(out.Deflection.A), r.Agr), out.Deflection.Sets);
  // The scan leaves the host on its last combination, so the governing one is set and fetched
  // again before the message is posted. Evaluate then reads M, V and N from that model.
  if (host_) {
    if (host_->PokeActiveGroups(governing)) host_->FetchModel();
    host_->PostModelChanged(kCombinationSearchDone);
  }
  return ok;
}

TRelationTexts TGirderChecks::RelationTexts(int check, int digits) const {
  const std::size_t k = static_cast<std::size_t>(check);
  // The range is tested before Shown is indexed, so a negative check never reaches the array.
  if (check < 0 || check >= kGirderChecks || !display_.Shown[k]) return {};
  const auto number = [](int decimals, double v) { return framecalc::kernel::FormatFixed(v, 15, decimals); };
  const TActionEffects& e = record_;
  double x = 0;
  TLoadSetPair sets;
  switch (check) {
    case kCheckTopFlange:
    case kCheckBottomFlange: {
      const FlangeCheckRecord& f =
          e.Flanges[static_cast<std::size_t>(check == kCheckTopFlange ? display_.TopRecord : display_.BottomRecord)];
      x = f.X;
      sets = f.Sets;
      break;
    }
    case kCheckWeb:
      x = e.Webs[kWebAtCheck].X;
      sets = e.Webs[kWebAtCheck].Sets;
      break;
    case kCheckForce: {
      // The index is valid here because the check is shown only with a selected position. The
      // position is read live from the design record, so the texts belong to the list of the last
      // recompute.
      const TRozdzial& p = state_.Dane->Rozdzial[static_cast<std::size_t>(display_.SelectedForce)];
      x = p.X;
      sets = display_.ForceOnTop ? p.Sets1 : p.Sets2;
      break;
    }
    default:
      x = e.Deflection.X;
      sets = e.Deflection.Sets;
      digits = 1;
      break;
  }
  const double value = display_.Effects[k], limit = display_.Resistances[k];
  TRelationTexts t;
  t.Caption = number(digits, value) + designmodule::RelationText(digits, value, limit) + number(digits, limit);
  t.Hint = number(0, display_.Ratios[k] * 100) + "%";
  // The two distances run from opposite ends of the bar and add up to L: x = 3.5 on L = 10 gives
  // 3.5 and 6.5.
  if (state_.Ekstremalne) t.Hint += ";  xa=" + number(2, x) + "; xb=" + number(2, state_.Bar().L - x);
  if (state_.Komb) t.Hint += ";  Obc: " + designmodule::LoadGroupsText(sets.First, sets.Second);
  return t;
}

}  // namespace wavebeam
