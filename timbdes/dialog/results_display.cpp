/*
 * Turns one set of check results into the captions, hints, colours and node texts of the design
 * form. BuildResultsView passes one filler through the Show functions, which write labels by name
 * into a shared map, then adds the percentages to the node texts and marks the governing check.
 * The order matters: labels are filled first, emptied where nothing was checked, and the governing
 * mark goes on last, behind the percentage. Label names are the link between the parts, so a name
 * written by a Show function must match the one GoverningLabelName returns.
 */
#include "timbdes/dialog/results_display.h"

#include <algorithm>
#include <cmath>

#include "designmodule/kernel/number_geometry.h"
#include "designmodule/kernel/structure_task.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/checks/working_section.h"
#include "timbdes/dialog/front_rules.h"

namespace timbdes {

namespace dm = designmodule;

namespace fk = framecalc::kernel;

namespace {

std::string F(int width, int decimals, double v) { return fk::FormatFloatWidth(width, decimals, false, v); }

bool BuiltUpKind(std::uint8_t kind) { return kind >= 15 && kind <= 18; }
bool GussetKind(std::uint8_t kind) { return kind == 23 || kind == 24; }

}  // namespace

// NaN as well as infinity gives the no-capacity text. The closing " %" matters to NodeTextColour,
// which cuts a fixed number of characters from the end.
std::string PercentText(double utilisation) {
  return std::isfinite(utilisation) ? F(9, 0, utilisation * 100) + " %" : std::string(kTextNoCapacity);
}

std::string WykorzystanieText(const TSilyPunktu& forces, double utilisation, double L, bool extremes, bool komb) {
  std::string text = std::isfinite(utilisation) ? F(9, 0, utilisation * 100) + "%" : std::string(kTextNoCapacity);
  // The two distances add up to L: a point at 1.5 on a bar of 4 gives xa 1.50 and xb 2.50.
  if (extremes) text += ";  xa=" + F(9, 2, forces.X) + "; xb=" + F(9, 2, L - forces.X);
  if (komb) text += ";  Obc: " + dm::LoadGroupsText(forces.GroupSets[0], forces.GroupSets[1]);
  return text;
}

std::string RelationCaption(double value, double limit, int digits) {
  // An infinite value replaces the whole relation, so neither the sign nor the limit is printed.
  if (std::isinf(value)) return kTextNoCapacity;
  return F(9, digits, value) + dm::RelationText(5, value, limit) + F(9, digits, limit);
}

fk::TColor GoverningBackground(double utilisation) {
  // Exactly 1.0 still counts as within the limit and stays blue.
  return utilisation > 1 ? dm::kGoverningRed : dm::kGoverningBlue;
}

// Compression is negative here, so a bar in tension or without axial force is not reported however
// slender it is.
bool SlendernessTooLarge(double n, double lambda, double limit) { return dm::SignEps(5, n) < 0 && lambda > limit; }

// For checks with several conditions, Part tells which of them governs and so which label is
// named. The built-up flag picks between the twin labels of the two bending pages. A kind not
// listed gives an empty name.
std::string GoverningLabelName(const TWynikiWym& r, bool builtUp, std::int32_t jointCheckA, std::int32_t jointCheckB) {
  const auto joint = [](const char* end, std::int32_t check) {
    static const char* const kNames[] = {"LabelWar", "LabelWar1", "LabelWar2", "LabelWar3"};
    // The first condition has no digit: check 0 at end A gives "LabelWarA", check 2 gives
    // "LabelWar2A". The clamp keeps the index inside the four names.
    return std::string(kNames[std::clamp(check, 0, 3)]) + end;
  };
  switch (r.GoverningKind) {
    case kTension:
      return "LabelWarRozciag";
    case kCompression:
      return "LabelWarSciskanie";
    case kCompressionBending:
      return "LabelWar421";
    case kBendingStability:
      return "LabelWar422";
    case kBendingTension:
      return builtUp ? "LabelWarZginRozcZ" : "LabelWarZginRozc";
    case kBendingCompression:
      return builtUp ? "LabelWarZginSciskZ" : "LabelWarZginScisk";
    case kJointedBending:
      return r.JointedBending.Part == 1 ? "LabelWarSigC" : r.JointedBending.Part == 2 ? "LabelWarSigR" : "LabelWarSigM";
    case kShear:
      return builtUp && r.BuiltUpShear.Part == 1 ? "LabelWarLacz" : "LabelWarScin";
    case kTorsion:
      return "LabelWarSkrec";
    case kTorsionShear:
      return "LabelWarSkrecScin";
    case kPacks:
      return r.Packs.Part == 1 ? "LabelWarPrzewS" : r.Packs.Part == 2 ? "LabelWarPrzewT" : "LabelWarPrzewF";
    case kDeflection:
      return "LabelWarSGU";
    case kJointA:
      return joint("A", jointCheckA);
    case kJointB:
      return joint("B", jointCheckB);
    default:
      return {};
  }
}

namespace {

// The labels of one results view as they are filled.
struct TViewFiller {
  // The members are references to the caller's view and input, so the filler writes straight into
  // the result and must not outlive them.
  TResultsView& V;
  const TResultsInput& In;
  const TWynikiWym& R;
  const TPageArrangement& Pages;
  std::uint8_t Kind = 0;
  bool BuiltUp = false;

  // Creates the label on first use and overwrites its caption later. The returned pointer stays
  // good while more labels are added, because a std::map does not move its elements.
  TShownLabel* Value(const std::string& name, std::string caption) {
    TShownLabel& l = V.Labels[name];
    l.Caption = std::move(caption);
    return &l;
  }
  // A condition: value against limit, its hint by the check's point; empty
  // when it does not apply.
  TShownLabel* Relation(const std::string& name, bool applies, double val, double limit, const TSilyPunktu& forces,
                        double u) {
    // The label is created and flagged as a relation even when the condition does not apply, so
    // the form still finds it, with an empty caption.
    TShownLabel& l = V.Labels[name];
    l.Relation = true;
    if (!applies) return &l;
    l.Caption = RelationCaption(val, limit, In.Digits);
    l.Hint = WykorzystanieText(forces, u, In.L, In.Extremes, In.Komb);
    return &l;
  }
};

void ShowSectionAndMaterial(TViewFiller& f) {
  const TWynikiWym& r = f.R;
  const TResultsInput& in = f.In;
  // The section at the marker and its material.
  if (const dm::TPrzekroj* s = in.Working) {
    // A single profile gives its own height and width; several need the outline worked out from
    // the whole section.
    double h = 0, b = 0;
    if (s->Profiles.Count() == 1) {
      h = s->Profiles.GetItem(0)->Height;
      b = s->Profiles.GetItem(0)->Width;
    } else {
      SectionHeightWidth(*s, h, b);
    }
    f.Value("LabelWymiary", "h=" + F(9, 1, h) + " mm  b=" + F(9, 1, b) + " mm");
    // Radius of gyration, the root of J over A. An area of zero would divide by zero, so it shows
    // 0 instead.
    const double ix = s->A > 0 ? std::sqrt(s->J1 / s->A) : 0;
    const double iy = s->A > 0 ? std::sqrt(s->J2 / s->A) : 0;
    // The two edges of an unsymmetrical section have different moduli. The smaller one is shown,
    // as it gives the larger edge stress.
    const double wx = std::min(std::abs(s->W1Plus), std::abs(s->W1Minus));
    const double wy = std::min(std::abs(s->W2Plus), std::abs(s->W2Minus));
    f.Value("LabelCharakterystka", "Jxg=" + F(9, 1, s->J1) + "  Jyg=" + F(9, 1, s->J2) + " cm4\n\rA=" + F(9, 2, s->A) +
                                     " cm2  ix=" + F(8, 1, ix) + "  iy=" + F(8, 1, iy) + " cm\n\rWx=" + F(8, 1, wx) +
                                     "  Wy=" + F(8, 1, wy) + " cm3");
  }
  if (in.Start && in.Start->Material) {
    const framecalc::sections::TMaterial& m = *in.Start->Material;
    // The number framecalc lists the material under; the library position
    // for a material not numbered yet.
    const int number = m.FNumer != 0 ? m.FNumer : in.MaterialPosition + 1;
    f.Value("LabelNazwaMater", std::to_string(number) + "  " + m.FNazwa);
    f.Value("LabelGammaM", F(9, 1, kGammaM));
    f.Value("LabelKmod", F(9, 2, r.Kmod));
    const std::pair<const char*, double> strengths[] = {{"fm", m.FFmk},   {"ft0", m.FFt0k},   {"ft90", m.FFt90k},
                                                        {"fc0", m.FFc0k}, {"fc90", m.FFc90k}, {"fv", m.FFvk}};
    for (const auto& [name, fk0] : strengths) {
      f.Value(std::string("Label") + name + "k", F(9, 2, fk0));
      // The design strength is the characteristic one times Kmod over the material factor: 24 with
      // a Kmod of 0.8 and a factor of 1.3 would show 14.77.
      f.Value(std::string("Label") + name + "d", F(9, 2, fk0 * r.Kmod / kGammaM));
    }
    f.Value("LabelE0mean", F(9, 0, m.FE));
  }
  // Buckling lengths are the factor times the base length, taken from the length boxes and not
  // from the results, so they are filled even when no material is set.
  f.Value("LabelLw", F(9, 3, in.Mi * in.Lwo));
  f.Value("LabelLw_", F(9, 3, in.Mi_ * in.Lwo_));
}

void ShowAxialForces(TViewFiller& f) {
  const TWynikiWym& r = f.R;
  TResultsView& v = f.V;
  // Axial forces.
  const TCompressionBlock& c = r.Compression;
  // Tension and compression are judged from separate blocks, each with the forces of its own
  // point, so with extremes both relations may be filled at once.
  const bool compressed = dm::SignEps(5, c.Forces.N) < 0;
  f.Value("LabelAn", F(9, 2, r.Tension.An));
  f.Relation("LabelWarRozciag", r.Tension.Forces.N > 0, r.Tension.SigmaT, r.ft0d, r.Tension.Forces, r.Tension.Utilisation);
  f.Value("LabelAd", F(9, 2, c.Ad));
  for (const auto& [name, lambda] : {std::pair{"LabelLambdaY", c.LambdaY}, std::pair{"LabelLambdaZ", c.LambdaZ}}) {
    TShownLabel* l = f.Value(name, F(9, 2, lambda));
    if (SlendernessTooLarge(c.Forces.N, lambda, r.LambdaLimit)) {
      l->Red = true;
      // Both axes can be too slender. Each label turns red, but the message is added only once.
      if (std::find(v.Messages.begin(), v.Messages.end(), kTextSlenderness) == v.Messages.end())
        v.Messages.push_back(kTextSlenderness);
    }
  }
  f.Value("LabelKcy", F(9, 3, c.kcy));
  f.Value("LabelKcz", F(9, 3, c.kcz));
  // The smaller of the two buckling factors sets the limit: with kcy 0.8 and kcz 0.5 the stress is
  // held against half of fc0d.
  f.Relation("LabelWarSciskanie", compressed, std::abs(c.SigmaC), std::min(c.kcy, c.kcz) * r.fc0d, c.Forces, c.Utilisation);
  const TCompressionBendingBlock& cb = r.CompressionBending;
  // An interaction of several stresses has no single strength to compare with, so the utilisation
  // itself is shown against 1.
  f.Relation("LabelWar421", dm::SignEps(5, cb.Compression.Forces.N) < 0, cb.Utilisation2, 1, cb.Compression.Forces,
             cb.Utilisation2);
}

void ShowBending(TViewFiller& f) {
  const TWynikiWym& r = f.R;
  const bool builtUp = f.BuiltUp;
  // Bending.
  const TBendingStabilityBlock& bs = r.BendingStability;
  f.Value("LabelLd", F(9, 0, r.ld));
  f.Value("LabelLambdaM", F(9, 2, bs.LambdaRelM));
  f.Value("LabelKcrit", F(9, 3, bs.Kcrit));
  // The bending strength is reduced by Kcrit for lateral buckling before it serves as the limit.
  f.Relation("LabelWar422", true, bs.SigmaM, bs.Kcrit * r.fmd, bs.Forces, bs.Utilisation);
  const TBendingTensionBlock& bt = r.BendingTension;
  const TBendingCompressionBlock& bc = r.BendingCompression;
  // Zero axial force belongs to the tension side, so pure bending is shown there. The two tests
  // look at different blocks and do not exclude each other.
  const bool btApplies = dm::SignEps(5, bt.Forces.N) >= 0;
  const bool bcApplies = dm::SignEps(5, bc.Compression.Forces.N) < 0;
  // The solid and the built-up bending pages have their own labels for the same check, and only
  // the one for this section is filled.
  f.Relation(builtUp ? "LabelWarZginRozcZ" : "LabelWarZginRozc", btApplies, bt.Utilisation2, 1, bt.Forces, bt.Utilisation2);
  f.Relation(builtUp ? "LabelWarZginSciskZ" : "LabelWarZginScisk", bcApplies, bc.Utilisation2, 1, bc.Compression.Forces,
           bc.Utilisation2);

  // Bending of a built-up section, branch by branch.
  if (builtUp) {
    const TBranchAnalysis& a = r.JointedBending.Branches;
    double sigM = 0, sigMin = 0, sigMax = 0;
    // Axial parts are added with their signs, bending parts by magnitude. Branches with axial -4
    // and 6 and bending 2 and 1 give sigM 7, sigMin -4 and sigMax 6.
    for (int i = 0; i < a.BranchCount && i < kMaxBranches; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const double axial = a.Sigma1[k] + a.Sigma2[k];
      sigM = std::max(sigM, std::abs(axial) + std::abs(a.SigmaM1[k]) + std::abs(a.SigmaM2[k]));
      sigMin = i == 0 ? axial : std::min(sigMin, axial);
      sigMax = i == 0 ? axial : std::max(sigMax, axial);
    }
    const TSilyPunktu& forces = r.JointedBending.Forces;
    const double u = r.JointedBending.Utilisation;
    // The three lines share one utilisation, that of the whole check, so their hints are equal
    // even though their ratios differ.
    f.Relation("LabelWarSigM", true, sigM, r.fmd, forces, u);
    // Without a compressed branch there is nothing to hold against fc0d and the line stays empty;
    // the next line does the same for tension.
    f.Relation("LabelWarSigC", sigMin < 0, std::abs(sigMin), r.fc0d, forces, u);
    f.Relation("LabelWarSigR", sigMax > 0, sigMax, r.ft0d, forces, u);
  }
}

void ShowShear(TViewFiller& f) {
  const TWynikiWym& r = f.R;
  TResultsView& v = f.V;
  const std::uint8_t kind = f.Kind;
  const bool builtUp = f.BuiltUp;
  // Shear.
  const bool connectors = BuiltUpKind(kind);
  // The connector labels exist for each section kind and only their visibility changes, so
  // switching from a built-up section to another hides them again.
  for (const char* name : {"LabelL", "SymbLabelL1", "SymbLabelL2", "LabelWarLacz"}) v.Labels[name].Visible = connectors;
  // A section of kind 0 never reaches the Relation call for this label, so the flag is set here.
  v.Labels["LabelWarLacz"].Relation = true;
  if (builtUp) {
    const TBuiltUpShearBlock& s = r.BuiltUpShear;
    f.Value("LabelKv", F(9, 3, 1.0));
    // The block numbers its stresses by the section's own axes. When these are not aligned with Z
    // and Y, the two values change places.
    const bool aligned = s.Branches.AxesAligned != 0;
    f.Value("LabelTauZ", F(9, 2, aligned ? s.Tau1 : s.Tau2));
    f.Value("LabelTauY", F(9, 2, aligned ? s.Tau2 : s.Tau1));
    // The stresses act at right angles, so they combine as a root of squares: 0.3 and 0.4 give
    // 0.5.
    f.Relation("LabelWarScin", true, std::hypot(s.Tau1, s.Tau2), r.fvd, s.Forces, s.Utilisation);
    // A branch's fastener carries both axes' forces together, as the check
    // compares them.
    double force = 0;
    for (int i = 0; i < s.Branches.BranchCount && i < kMaxBranches; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // The signs count: forces of 3 and -1 on one fastener leave 2. The branch with the largest
      // magnitude is shown.
      force = std::max(force, std::abs(s.F1[k] + s.F2[k]));
    }
    // Spaced kinds also pass through this branch but have no such connectors, so their line is
    // left empty.
    f.Relation("LabelWarLacz", connectors, force, r.Fastener.Rd, s.Forces, s.Utilisation);
  } else {
    const TShearBlock& s = r.Shear;
    f.Value("LabelKv", F(9, 3, s.kv));
    f.Value("LabelTauZ", F(9, 2, s.TauZ));
    f.Value("LabelTauY", F(9, 2, s.TauY));
    // Here the factor kv lowers the limit, while the built-up case above shows 1 and compares with
    // the full fvd.
    f.Relation("LabelWarScin", true, s.Tau, s.kv * r.fvd, s.Forces, s.Utilisation);
  }
}

void ShowTorsionAndPacks(TViewFiller& f) {
  const TWynikiWym& r = f.R;
  TResultsView& v = f.V;
  const std::uint8_t kind = f.Kind;
  const TPageArrangement& pages = f.Pages;
  // Torsion.
  if (pages.Has(kTabSkrecanie)) {
    const TTorsionBlock& t = r.Torsion;
    f.Value("LabelEta", F(9, 3, t.Eta));
    // The block's own Utilisation is the value of the combined torsion and shear condition below,
    // so pure torsion takes its figure from HeldUtilisation.
    f.Relation("LabelWarSkrec", true, t.TauTor, r.fvd, t.Shear.Forces, HeldUtilisation(r, kTorsion));
    f.Relation("LabelWarSkrecScin", true, t.Utilisation, 1, t.Shear.Forces, t.Utilisation);
  }

  // Packs or gussets.
  if (pages.Has(kTabPrzewiazki)) {
    const TPacksBlock& p = r.Packs;
    const bool gussets = GussetKind(kind);
    // Force and resistance captions only make sense for gussets, where the next relation compares
    // a force with Rd. Packs show a ready ratio against 1.
    for (const char* name : {"LabelFj", "LabelRd"}) v.Labels[name].Visible = gussets;
    f.Value("Labela1", F(8, 0, r.a1));
    f.Value("Labela2", F(8, 0, r.a2));
    f.Value("Labela3", F(8, 0, r.a3));
    f.Value("Labela4", F(8, 0, r.a4));
    if (gussets) {
      f.Relation("LabelWarPrzewF", true, p.F1, r.Fastener.Rd, p.Forces, p.Utilisation);
    } else {
      f.Relation("LabelWarPrzewF", true, p.FastenerRatio, 1, p.Forces, p.Utilisation);
    }
    f.Relation("LabelWarPrzewS", true, p.Sigma, r.fmd, p.Forces, p.Utilisation);
    f.Relation("LabelWarPrzewT", true, p.Tau, r.fvd, p.Forces, p.Utilisation);
  }
}

void ShowDeflectionAndJoints(TViewFiller& f) {
  const TWynikiWym& r = f.R;
  const TResultsInput& in = f.In;
  const TPageArrangement& pages = f.Pages;
  // Deflection.
  const TDeflectionBlock& d = r.Deflection;
  f.Value("LabelKdef", F(9, 2, r.Kdef));
  // The final deflections are multiplied by their factors here, so the labels show the adjusted
  // values and not the raw ones in the block.
  f.Value("LabelUz", F(9, 1, d.uzfin * d.kz));
  f.Value("LabelUy", F(9, 1, d.uyfin * d.ky));
  TShownLabel* sgu = f.Relation("LabelWarSGU", true, d.u, d.ugr, d.Forces, d.Utilisation);
  // Without a limit there is no relation to show, so the caption just written is replaced by the
  // bare deflection and the limit's label is hidden.
  if (in.GranicaSGU == 0) sgu->Caption = F(9, 1, d.u);
  f.Value("LabelUgr", F(9, 1, d.ugr))->Visible = in.GranicaSGU != 0;

  // Joints.
  for (const auto& [name, block, page] :
       {std::tuple{"LabelWarA", &r.JointA, kTabWezelA}, std::tuple{"LabelWarB", &r.JointB, kTabWezelB}}) {
    // Filled whether or not a joint is chosen; BuildResultsView empties the line afterwards for an
    // end without one.
    f.Relation(name, pages.Has(page), block->Utilisation, 1, block->Forces, block->Utilisation);
  }
}

}  // namespace

// Results and Pages must be set, as they are read without a test. Start and Working may be null:
// the section is then treated as kind 0 and the labels that need them are not created.
TResultsView BuildResultsView(const TResultsInput& in) {
  TResultsView v;
  const TWynikiWym& r = *in.Results;
  const TPageArrangement& pages = *in.Pages;
  const std::uint8_t kind = in.Start ? in.Start->Kind : 0;
  const bool builtUp = kind != 0;
  for (int p = 0; p < kPageCount; ++p) v.NodeTexts[static_cast<std::size_t>(p)] = kPageNodes[static_cast<std::size_t>(p)].Text;

  TViewFiller f{v, in, r, pages, kind, builtUp};
  ShowSectionAndMaterial(f);
  ShowAxialForces(f);
  ShowBending(f);
  ShowShear(f);
  ShowTorsionAndPacks(f);
  ShowDeflectionAndJoints(f);

  // The tree's percentages, page by page.
  const auto pageMax = [&r](std::initializer_list<int> kinds) {
    // Starting from 0 keeps the result from going negative. An infinite utilisation wins the
    // comparison and reaches the tree as the no-capacity text.
    double u = 0;
    for (const int k : kinds) u = std::max(u, HeldUtilisation(r, k));
    return u;
  };
  // Both bending pages list the checks with axial force. ArrangePages keeps just one of them for a
  // section, so the figure appears once in the tree.
  const std::pair<int, double> percentages[] = {
      {kTabOsiowa, pageMax({kTension, kCompression, kCompressionBending})},
      {kTabZginanie, pageMax({kBendingStability, kBendingTension, kBendingCompression})},
      {kTabZginanieZloz, pageMax({kJointedBending, kBendingTension, kBendingCompression})},
      {kTabScinanie, builtUp ? r.BuiltUpShear.Utilisation : r.Shear.Utilisation},
      {kTabSkrecanie, pageMax({kTorsion, kTorsionShear})},
      {kTabPrzewiazki, r.Packs.Utilisation},
      {kTabSGU, r.Deflection.Utilisation},
      {kTabWezelA, r.JointA.Utilisation},
      {kTabWezelB, r.JointB.Utilisation},
  };

  if ((!in.MarkerInRange && !in.Extremes) || in.NothingChecked) {
    // The marker lies inside an end offset, or the offsets leave nothing
    // to scan: nothing was checked, nothing to show.
    for (auto& [name, label] : v.Labels) {
      // Value labels such as strengths and dimensions stay, since they do not depend on a check
      // having run.
      if (label.Relation) {
        label.Caption.clear();
        label.Hint.clear();
      }
    }
    for (std::string& text : v.NodeTexts) {
      // Cuts after the first dash, so "Zginanie - " becomes "Zginanie -" with no figure. Titles
      // without a dash are left whole.
      const std::size_t dash = text.find('-');
      if (dash != std::string::npos) text = text.substr(0, dash + 1);
    }
    // Leaving here also keeps the governing label and page unset, so no old result is highlighted.
    return v;
  }
  for (const auto& [page, u] : percentages) {
    // A removed page keeps its plain title and gets no figure.
    if (!pages.Has(page)) continue;
    const bool unset = (page == kTabWezelA && !in.JointSetA) || (page == kTabWezelB && !in.JointSetB);
    v.NodeTexts[static_cast<std::size_t>(page)] += unset ? std::string(kTextNotChecked) : PercentText(u);
  }
  // Emptied only now, because ShowDeflectionAndJoints has already written a relation from the
  // joint's results. Without this an end with no joint could read as a checked one.
  for (const auto& [name, set] : {std::pair{"LabelWarA", in.JointSetA}, std::pair{"LabelWarB", in.JointSetB}}) {
    if (set) continue;
    auto label = v.Labels.find(name);
    if (label == v.Labels.end()) continue;
    label->second.Caption.clear();
    label->second.Hint.clear();
  }

  // The governing check.
  if (r.GoverningUtilisation > 0) {
    int page = PageOfCheckKind(r.GoverningKind);
    // For a built-up section these two checks are shown on the built-up bending page, as the plain
    // one has been removed from the tree.
    if (builtUp && (r.GoverningKind == kBendingTension || r.GoverningKind == kBendingCompression)) page = kTabZginanieZloz;
    v.GoverningLabel = GoverningLabelName(r, builtUp, in.JointCheckA, in.JointCheckB);
    v.Labels[v.GoverningLabel].Background = GoverningBackground(r.GoverningUtilisation);
    // The mark must follow the percentage, because NodeTextColour expects it as the last
    // character. If the page is not in the tree, the label keeps its background but no node is
    // marked.
    if (page >= 0 && pages.Has(page)) {
      v.GoverningPage = page;
      v.NodeTexts[static_cast<std::size_t>(page)] += ".";
    }
  }
  return v;
}

}  // namespace timbdes
