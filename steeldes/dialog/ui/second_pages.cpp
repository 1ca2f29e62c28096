/*
 * Supplies the dialog's pages 6 to 14. A page's constructor binds handlers to numbered controls,
 * SetupWindow fills lists or sets what stays fixed, and RefreshPage copies the member record and
 * the last check's figures into the controls. Input goes the other way: a handler writes the
 * record and reports the change, and the refreshed page then shows the value as it was stored. The
 * page classes keep no data of their own, so a refresh can rebuild everything shown.
 * CreateSecondPage is the way in from outside.
 */
#include "steeldes/dialog/ui/second_pages.h"

#include <cmath>
#include <string>
#include <string_view>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/qt/window_messages.h"
#include "steeldes/checks/deflection_check.h"
#include "steeldes/checks/member_check.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/dialog/page_table.h"
#include "steeldes/dialog/resistance_page_texts.h"
#include "steeldes/dialog/ui/dialog_stal.h"
#include "steeldes/dialog/ui/form_zwichrz.h"
#include "steeldes/dialog/ui/section_drawing.h"

namespace steeldes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

// Asked for at each use and never kept, so a changed setting takes effect at the next refresh.
int Digits() { return fk::Parametry2D().IloscCyfr; }
// The working section the page's check data is bound to.
const fs::TPrzekroj* PageSection(const CheckData& d) { return d.Working != nullptr ? d.Working->Get() : nullptr; }

// Null covers both a missing section and one without profiles, so callers test one pointer. The
// section keeps ownership; use the pointer within the refresh and do not store it.
const fs::TProfil* FirstProfile(const fs::TPrzekroj* s) {
  return s != nullptr && s->ProfileCount() > 0 ? s->Profiles.front().get() : nullptr;
}

// The red note of pages 7, 8 and 9 while φL = 1 stands for a lateral
// buckling check that was not made; empty otherwise.
inline constexpr int kItemLtbUnchecked = 403;
// True when the note is shown.
bool ShowLtbUnchecked(TDialogWewStal& page, const MemberRecord& r, const CheckData& d, std::uint16_t text) {
  // Without a working section there is nothing to warn about, and the note stays empty.
  const fs::TPrzekroj* s = PageSection(d);
  const bool unchecked = s != nullptr && LateralBucklingUnchecked(*s, r, d, page.Dialog().Member().Length);
  // The item is written in both cases: the empty string removes a note that an earlier refresh
  // left there.
  page.SetItemText(kItemLtbUnchecked, unchecked ? fk::LoadResText(text) : std::string());
  return unchecked;
}
// Page 7 gets a whole sentence of its own; the two texts below are short because a label stands in
// front of them.
inline constexpr std::uint16_t kTextLtbUnchecked = 803;
inline constexpr std::uint16_t kTextLtbNotChecked = 804;  // after page 8's "Zwichrzenie:"
inline constexpr std::uint16_t kTextWithoutLtb = 805;     // after page 9's "Warunek (58):"

// A limit of page 14 that checks nothing ("Dowolne", or the node at the
// base level) says so instead of showing a ratio.
std::string ServiceabilityText(std::string ratio) {
  // An empty ratio is the sign that nothing was checked. The words are borrowed from page 8's
  // note, so changing resource 804 changes this page too.
  return ratio.empty() ? fk::LoadResText(kTextLtbNotChecked) : ratio;
}

// Page 6: compression with the buckling curves.
class TDialogWew6 : public TDialogWewStal {
 public:
  explicit TDialogWew6(TDialogStal& dialog) : TDialogWewStal(dialog, 6) {
    // One handler body serves both lists; the captured id decides which axis gets the letter.
    for (int id : {211, 212})
      OnItem(id, [this, id](int code) {
        // The list sends other notifications as well, and only a changed selection may touch the
        // record.
        if (code != fk::kCbnSelChange) return;
        const int i = ItemSelection(id);
        // With no selection the index is -1, and 'a' - 1 would put a character that is no curve
        // into the record.
        if (i < 0) return;
        (id == 211 ? Dialog().Record().BucklingCurveX : Dialog().Record().BucklingCurveY) = static_cast<char>('a' + i);
        // Comes after the record is written, since the dialog works from the record.
        Dialog().Changed();
      });
    OnRecordCheckBox(220, &MemberRecord::GivenCurves);
    OnRecordCheckBox(253, &MemberRecord::Annealed);
  }

 protected:
  void SetupWindow() override {
    // RefreshPage selects entries by index, so the lists are filled before the base set-up, ahead
    // of any refresh.
    for (int id : {211, 212}) {
      ClearItemList(id);
      // The order is part of the storage rule: entry 0 is 'a', 1 is 'b', 2 is 'c'. The handler
      // adds the index to 'a' and RefreshPage subtracts it again.
      for (const char* curve : {"a", "b", "c"}) AddItemString(id, curve);
    }
    TDialogWewStal::SetupWindow();
  }

  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    // A page that does not apply at this point keeps its controls as they are, because the figures
    // below would have no meaning.
    if (!IsApplicable()) return;
    MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    const auto& b = d.Buckling;
    const fs::TPrzekroj* s = PageSection(d);
    const fs::TProfil* first = FirstProfile(s);
    // The first profile stands for the whole section here; the profile count and the kind let the
    // rule tell a single piece from a composed one.
    const bool annealed = s != nullptr && first != nullptr &&
                          AnnealedOffered(first->FKsztalt, first->FRodzaj, s->ProfileCount(), s->Kind);
    ShowItem(253, annealed);
    // This refresh also writes to the record: a tick made for an earlier section must not stay in
    // force behind a hidden box.
    if (!annealed) r.Annealed = 0;
    const bool torsional = s != nullptr && TorsionalBucklingShown(s->SymX != 0, s->SymY != 0, s->SymC != 0,
                                                                 static_cast<std::uint16_t>(s->ThinWalledError));
    // The items of one row share one condition, so a label never stands without its value.
    for (int id : {314, 320, 321}) ShowItem(id, torsional);
    const bool flexural = FlexuralTorsionalShown(b.Nyz);
    for (int id : {315, 322, 323}) ShowItem(id, flexural);
    // The label depends on the axis of symmetry, so it is written afresh whenever the row is
    // shown.
    if (flexural) SetItemText(323, FlexuralTorsionalLabel(s != nullptr && s->SymX != 0) + ":");
    // The two slendernesses of an axis decide whether its force is shown; the built-up figure and
    // the plain one both go into the rule.
    ShowItem(312, EulerForceShown(d.BuiltUp.LambdaMX, b.LambdaX));
    ShowItem(313, EulerForceShown(d.BuiltUp.LambdaMY, b.LambdaY));
    const bool given = r.GivenCurves == 1;
    // Typed curves and the annealed option exclude each other: the lists are open only with given
    // curves, the box only without them.
    EnableItem(211, given);
    EnableItem(212, given);
    EnableItem(253, r.GivenCurves == 0);
    // A stored letter outside 'a' to 'c' gives -1, which leaves the list without a selection; 'b'
    // gives 1.
    SetItemSelection(211, r.BucklingCurveX >= 'a' && r.BucklingCurveX <= 'c' ? r.BucklingCurveX - 'a' : -1);
    SetItemSelection(212, r.BucklingCurveY >= 'a' && r.BucklingCurveY <= 'c' ? r.BucklingCurveY - 'a' : -1);
    CheckItem(220, r.GivenCurves != 0 ? 1 : 0);
    CheckItem(253, r.Annealed != 0 ? 1 : 0);
    // The last two arguments are field width and decimals. Forces follow the user's digits;
    // slendernesses and coefficients keep three decimals whatever the setting.
    SetItemNumber(301, s != nullptr ? s->Area : 0, 8, 2);
    SetItemNumber(302, d.EffRatio1, 6, 3);
    SetItemNumber(303, b.NRc, 8, Digits());
    SetItemNumber(304, d.N, 8, Digits());
    SetItemNumber(305, b.Lx, 8, 3);
    SetItemNumber(306, d.BuiltUp.LambdaMX, 8, 3);
    SetItemNumber(307, b.LambdaBarX, 6, 3);
    SetItemNumber(308, b.Ly, 8, 3);
    SetItemNumber(309, d.BuiltUp.LambdaMY, 8, 3);
    SetItemNumber(310, b.LambdaBarY, 6, 3);
    SetItemNumber(312, b.Nx, 8, Digits());
    SetItemNumber(313, b.Ny, 8, Digits());
    SetItemNumber(314, b.Nz, 8, Digits());
    SetItemNumber(315, b.Nyz, 8, Digits());
    SetItemNumber(316, b.LambdaBar, 6, 3);
    SetItemNumber(311, b.Phi, 5, 3);
    // The ratio is the check's own value, not a quotient of the rounded figures above it.
    SetItemText(401, RatioText(d.CompressionValue));
  }
};

// Collects what the lateral buckling rules need into plain values, so they can be asked without a
// section at hand. Without a section, or without profiles, the fields concerned keep their
// defaults.
LtbSectionFacts LtbFactsOf(const CheckData& d) {
  LtbSectionFacts f;
  f.BendsX = d.BendsX != 0;
  // Filled from the field called WebSpacing, the same one LtbResourceFor passes on.
  // CheckData::LtbValue is another field, shown further down on page 7.
  f.LtbValue = d.Ltb.WebSpacing;
  if (const fs::TPrzekroj* s = PageSection(d)) {
    f.J1 = s->J1;
    f.J2 = s->J2;
    f.Code = static_cast<std::uint16_t>(s->ThinWalledError);
    f.SymmetricX = s->SymX != 0;
    f.SymmetricY = s->SymY != 0;
    f.Kind = s->Kind;
    f.ProfileCount = s->ProfileCount();
    // Only the first profile is described; ProfileCount tells the rules whether it is the only
    // one.
    if (const fs::TProfil* p = FirstProfile(s)) {
      f.FirstShape = p->FKsztalt;
      f.FirstVariant = p->FRodzaj;
    }
  }
  return f;
}

// Picks page 7's template. It is a free function because it runs in the constructor's initialiser
// list, before there is a page to ask. The choice is made once, from the state at that moment, so
// RefreshPage has to cope with either template.
int LtbResourceFor(TDialogStal& dialog) {
  const CheckData& d = dialog.Data();
  const fs::TPrzekroj* s = PageSection(d);
  return LtbPageResource(LateralBucklingLength(dialog.Record(), dialog.Member().Length), d.Ltb.L1Max,
                         s != nullptr ? static_cast<std::uint16_t>(s->ThinWalledError) : 0, d.Ltb.WebSpacing);
}

// Page 7: lateral-torsional buckling; no check of its own.
class TDialogWew7 : public TDialogWewStal {
 public:
  explicit TDialogWew7(TDialogStal& dialog) : TDialogWewStal(dialog, 7, LtbResourceFor(dialog)) {
    // A typed β is stored negative and the engine's own positive: 0,8 becomes -0.8. The sign says
    // who set the value, so displays take the absolute value and the sign must survive any
    // copying.
    OnRecordEdit(201, 20, [](MemberRecord& r, std::string_view text) { return ApplyBeta(r.BetaX2, text); });
    // Binds one edit to one coefficient. The member pointer is copied into the handler, so the
    // helper may go out of scope after the constructor.
    const auto coefficient = [this](int id, double MemberRecord::*field) {
      OnRecordEdit(id, 20, [field](MemberRecord& r, std::string_view text) { return ApplyLtbCoefficient(r, field, text); });
    };
    coefficient(211, &MemberRecord::CoefA1);
    coefficient(212, &MemberRecord::CoefA2);
    coefficient(213, &MemberRecord::CoefB);
    OnRecordEdit(214, 20, &ApplyLoadPoint);
    OnItem(610, [this](int code) {
      if (code == fk::kBnClicked) OpenTable();
    });
  }

 private:
  // Runs the coefficient table as a modal form on top of the page. A cancelled form returns before
  // anything is written, so the record and the host stay untouched. An accepted one stores all
  // three coefficients first and then reports a single change.
  void OpenTable() {
    TFormZwichrz form(this);
    // The form gets β without its sign, because the sign only records who set it.
    form.Beta = std::fabs(Dialog().Record().BetaX2);
    if (form.exec() != QDialog::Accepted) return;
    TakeLtbCoefficients(Dialog().Record(), form.CoefA1, form.CoefA2, form.CoefB);
    Dialog().Changed();
  }

 protected:
  void SetupWindow() override {
    TDialogWewStal::SetupWindow();
    // Set after the base set-up, so that this page's help context is the last one given.
    Dialog().SetPageHelpContext(7170);
  }

  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    // Length and limit are the same two figures the template was chosen by, so title and template
    // follow one rule.
    const LtbTitle title = LateralBucklingTitle(LateralBucklingLength(r, Dialog().Member().Length), d.Ltb.L1Max);
    ShowItem(303, title.Shown);
    if (title.Shown) {
      SetItemText(303, title.Title);
      SetItemText(304, fk::LoadResText(title.Sentence));
    }
    // Stands before the return for the short template, so the note is written on both templates.
    ShowLtbUnchecked(*this, r, d, kTextLtbUnchecked);
    if (Item(305) == nullptr) return;  // the short template
    SetItemNumber(305, d.Buckling.MuY, 8, 3);
    SetItemNumber(306, r.MuOmega, 8, 3);
    SetItemNumber(201, std::fabs(r.BetaX2), 5, 3);
    SetItemNumber(211, r.CoefA1, 8, 2);
    SetItemNumber(212, r.CoefA2, 8, 2);
    SetItemNumber(213, r.CoefB, 8, 2);
    SetItemNumber(214, r.LoadPointAo, 8, 1);
    const LtbSectionFacts facts = LtbFactsOf(d);
    const CriticalForces forces = LtbCriticalForces(d.Buckling.Nz, d.Buckling.Ny, d.LtbStandIn.Ny1,
                                                    d.LtbStandIn.Nz1, IsSingleChannel(facts) && facts.SymmetricX);
    SetItemNumber(312, forces.Z, 8, Digits());
    SetItemNumber(314, forces.Y, 8, Digits());
    SetItemNumber(320, d.LtbValue, 8, Digits());
    // Works out as 1.15 · √(MRx / LtbValue): with 40 and 160 the root is 0.5 and the page shows
    // 0,575.
    SetItemNumber(321, RelativeLtbSlenderness(d.Bending.MRx, d.LtbValue), 8, 3);
  }
};

// Page 8: bending with lateral-torsional buckling, (54).
class TDialogWew8 : public TDialogWewStal {
 public:
  explicit TDialogWew8(TDialogStal& dialog) : TDialogWewStal(dialog, 8) {
    OnRecordCheckBox(255, &MemberRecord::StaticLoads);
    OnRecordCheckBox(257, &MemberRecord::MechanisedWelding);
    // A typed slenderness is kept negative and limited, so 5 is stored as -3; the refresh shows
    // the absolute value, 3,000.
    OnRecordEdit(256, 20, &ApplyGivenLtbSlenderness);
  }

 protected:
  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    const fs::TPrzekroj* s = PageSection(d);
    const fs::TProfil* first = FirstProfile(s);
    // Without a section, count and kind fall back to 0, which lets the rules below be asked in
    // every case.
    const int count = s != nullptr ? s->ProfileCount() : 0;
    const std::uint8_t kind = s != nullptr ? s->Kind : 0;
    ShowItem(257, first != nullptr && MechanisedWeldingOffered(first->FKsztalt, first->FRodzaj, count, kind));
    CheckItem(257, r.MechanisedWelding != 0 ? 1 : 0);
    ShowItem(255, StaticLoadsOffered(d.SectionClass, count, kind));
    CheckItem(255, r.StaticLoads != 0 ? 1 : 0);
    // Classes 1 and 2 show the plastic coefficients, 3 and 4 the effective ratios. Labels and
    // numbers hang on the same flag and have to change together.
    const bool plastic = d.SectionClass < 3;
    SetItemText(320, plastic ? "„p:" : "†:");
    SetItemText(321, plastic ? "„p:" : "†:");
    SetItemNumber(302, plastic ? d.AlphaPX : d.EffRatio2, 6, 3);
    SetItemNumber(305, plastic ? d.AlphaPY : d.EffRatio3, 6, 3);
    SetItemNumber(303, d.Bending.MRx, 8, Digits());
    // The moment is moved by the eccentricity, with a factor of 0.001 for the length unit. N = -50
    // and EccY = 20 give -1, so Mx = 8 is shown as 7.
    SetItemNumber(304, d.Mx + d.N * d.EccY * 0.001, 8, Digits());
    SetItemNumber(306, d.Bending.MRy, 8, Digits());
    // The sign is turned round for this axis: N = -50 and EccX = 20 raise My = 8 to 9.
    SetItemNumber(307, d.My - d.N * d.EccX * 0.001, 8, Digits());
    // A positive N is compared with Axial.NR; zero and negative values take Buckling.NRc. Page 11
    // makes the same choice with the test written the other way round.
    SetItemNumber(309, fk::FloatSign(d.N) == 1 ? d.Axial.NR : d.Buckling.NRc, 8, Digits());
    SetItemNumber(310, d.N, 8, Digits());
    SetItemNumber(256, std::fabs(r.LambdaLGiven), 6, 3);
    SetItemNumber(308, d.BendingData2, 6, 3);
    // A condition that was not checked shows no ratio beside its note.
    const bool unchecked = ShowLtbUnchecked(*this, r, d, kTextLtbNotChecked);
    SetItemText(401, unchecked ? std::string() : RatioText(d.BendingValue));
  }
};

// Page 9: compression with bending, (58).
class TDialogWew9 : public TDialogWewStal {
 public:
  explicit TDialogWew9(TDialogStal& dialog)
      : TDialogWewStal(dialog, 9, CompressionBendingResource(dialog.Member().SectionA, dialog.Member().SectionB)) {
    // Both β edits share the sign rule of page 7: negative when typed, positive when the engine's.
    OnRecordEdit(261, 20, [](MemberRecord& r, std::string_view text) { return ApplyBeta(r.BetaX, text); });
    OnRecordEdit(262, 20, [](MemberRecord& r, std::string_view text) { return ApplyBeta(r.BetaY, text); });
    OnRecordEdit(263, 20, &ApplyBracingSpacing);
    // Box 264 belongs to the tapered member's template, where SectionA and SectionB differ; the
    // handler is bound whichever template was loaded.
    OnRecordCheckBox(264, &MemberRecord::Check58);
  }

 protected:
  void SetupWindow() override {
    TDialogWewStal::SetupWindow();
    const fs::TPrzekroj* s = PageSection(Dialog().Data());
    // The bracing controls matter only where the section has neither axis of symmetry. They are
    // shown or hidden once, at set-up, and a refresh leaves that alone.
    const bool unsymmetric = s != nullptr && s->SymX == 0 && s->SymY == 0;
    for (int id : {318, 263, 319}) ShowItem(id, unsymmetric);
  }

  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    // The largest compression along the member, for the moments at their largest.
    const double nMin = MemberMinN(d);
    const auto& i = d.Interaction;
    SetItemNumber(261, std::fabs(r.BetaX), 5, 3);
    SetItemNumber(262, std::fabs(r.BetaY), 5, 3);
    SetItemNumber(301, i.DeltaX, 6, 3);
    SetItemNumber(311, i.DeltaY, 6, 3);
    SetItemNumber(302, d.Buckling.LambdaBarX, 6, 3);
    SetItemNumber(312, d.Buckling.LambdaBarY, 6, 3);
    SetItemNumber(303, d.Buckling.PhiX, 6, 3);
    SetItemNumber(313, d.Buckling.PhiY, 6, 3);
    SetItemNumber(304, d.Bending.MRx, 8, Digits());
    SetItemNumber(314, d.Bending.MRy, 8, Digits());
    // Extremes along the member take the place of page 8's values at the point, but the
    // eccentricity enters with the same factor and signs.
    SetItemNumber(331, d.MaxAbsMx + nMin * d.EccY * 0.001, 8, Digits());
    SetItemNumber(332, d.MaxAbsMy - nMin * d.EccX * 0.001, 8, Digits());
    SetItemNumber(333, nMin, 8, Digits());
    SetItemNumber(315, d.Buckling.NRc, 8, Digits());
    SetItemNumber(263, r.BracingL1, 7, 1);
    SetItemNumber(317, i.LambdaL, 6, 3);
    SetItemNumber(316, i.PhiL, 6, 3);
    // Each axis has its own side of the condition and its own correction, so two separate texts
    // result.
    SetItemText(401, InteractionText(d.InteractionSides.X, i.DeltaX));
    SetItemText(402, InteractionText(d.InteractionSides.Y, i.DeltaY));
    CheckItem(264, r.Check58 != 0 ? 1 : 0);
    // The result is dropped on purpose: this page keeps its ratios beside the note, while page 8
    // blanks its own.
    static_cast<void>(ShowLtbUnchecked(*this, r, d, kTextWithoutLtb));
  }
};

// Pages whose walls the section drawing shows while they are current: it
// repaints when they come and go.
class TDialogWewWalls : public TDialogWewStal {
 public:
  using TDialogWewStal::TDialogWewStal;
  // The dialog must still be alive when a page is destroyed, since the destructor asks it for the
  // drawing. There may be no drawing yet, hence the test.
  ~TDialogWewWalls() override {
    if (TRysPrzek* drawing = Dialog().SectionDrawing()) drawing->Invalidate();
  }

 protected:
  void SetupWindow() override {
    TDialogWewStal::SetupWindow();
    if (TRysPrzek* drawing = Dialog().SectionDrawing()) drawing->Invalidate();
  }
};

// Page 10: shear along both axes; the shear wall model in the drawing.
class TDialogWew10 : public TDialogWewWalls {
 public:
  explicit TDialogWew10(TDialogStal& dialog) : TDialogWewWalls(dialog, 10) {}

 protected:
  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const CheckData& d = Dialog().Data();
    // Items 301 to 304 with 401 describe shear along y, 311 to 314 with 402 shear along x.
    SetItemNumber(301, d.ShearAreas.PhiPvY, 6, 3);
    SetItemNumber(302, d.ShearAreas.AvY, 8, 2);
    SetItemNumber(303, d.VRy, 8, Digits());
    SetItemNumber(304, d.Vy, 8, Digits());
    SetItemNumber(311, d.ShearAreas.PhiPvX, 6, 3);
    SetItemNumber(312, d.ShearAreas.AvX, 8, 2);
    SetItemNumber(313, d.VRx, 8, Digits());
    SetItemNumber(314, d.Vx, 8, Digits());
    // The force goes in with its sign; the text shows the ratio of its absolute value to the
    // resistance.
    SetItemText(401, ShearRatioText(d.Vy, d.VRy));
    SetItemText(402, ShearRatioText(d.Vx, d.VRx));
  }
};

// Page 11: bending with shear, (55), and shear with the axial force, (56).
class TDialogWew11 : public TDialogWewStal {
 public:
  explicit TDialogWew11(TDialogStal& dialog) : TDialogWewStal(dialog, 11) {}

 protected:
  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const CheckData& d = Dialog().Data();
    // Three conditions share these figures: 401 is bending with shear, while 402 and 403 compare
    // the shear with VRNy and VRNx and not with the plain resistances shown above.
    SetItemNumber(301, d.Bending.MRx, 8, Digits());
    SetItemNumber(302, d.Bending.MRVx, 8, Digits());
    SetItemNumber(303, d.Mx + d.N * d.EccY * 0.001, 8, Digits());
    SetItemNumber(304, d.VRy, 8, Digits());
    SetItemNumber(308, d.ShearLimits.Y, 8, Digits());
    // Shown without its sign because it is read against the limit just above it.
    SetItemNumber(305, std::fabs(d.Vy), 8, Digits());
    SetItemNumber(311, d.Bending.MRy, 8, Digits());
    SetItemNumber(312, d.Bending.MRVy, 8, Digits());
    SetItemNumber(313, d.My - d.N * d.EccX * 0.001, 8, Digits());
    SetItemNumber(314, d.VRx, 8, Digits());
    SetItemNumber(318, d.ShearLimits.X, 8, Digits());
    SetItemNumber(315, std::fabs(d.Vx), 8, Digits());
    SetItemNumber(316, fk::FloatSign(d.N) < 1 ? d.Buckling.NRc : d.Axial.NR, 8, Digits());
    SetItemNumber(317, d.N, 8, Digits());
    SetItemText(401, RatioText(d.BendingShearValue));
    SetItemText(402, ShearRatioText(d.Vy, d.VRNy));
    SetItemText(403, ShearRatioText(d.Vx, d.VRNx));
  }
};

// Looks up a panel's result by the index the check stored. The range is tested before the cast,
// since -1 would turn into a huge unsigned index. The pointer leads into the engine's own list, so
// it must not be kept across another check.
const WebPanelResult* PanelAt(const CheckData& d, std::int32_t index) {
  const auto& results = EngineOf(d).WebResults;
  if (index < 0 || static_cast<std::size_t>(index) >= results.size()) return nullptr;
  return &results[static_cast<std::size_t>(index)];
}

// A welded panel spreads the load (and its stiffener spacing a1 counts).
bool PanelSpreads(const CheckData& d, std::int32_t index) {
  const auto& webs = EngineOf(d).WebList;
  // An index outside the list counts as not spreading, which hides the spacing controls.
  if (index < 0 || static_cast<std::size_t>(index) >= webs.size()) return false;
  return webs[static_cast<std::size_t>(index)]->Fabrication != designkernel::kWallHotRolled;
}

// Page 12: the web under a concentrated force, (98).
class TDialogWew12 : public TDialogWewWalls {
 public:
  explicit TDialogWew12(TDialogStal& dialog) : TDialogWewWalls(dialog, 12) {
    OnRecordCheckBox(200, &MemberRecord::WebStiffeners);
    // Needs the page because the load length is limited by the member: 20000 typed for a 4 m
    // member is stored as 4000.
    OnRecordEdit(215, 100, [this](MemberRecord& r, std::string_view text) {
      return ApplyLoadLength(r, text, Dialog().Member().Length);
    });
    OnRecordEdit(216, 100, &ApplyStiffenerSpacing);
  }

 protected:
  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    CheckItem(200, r.WebStiffeners != 0 ? 1 : 0);
    SetItemNumber(215, r.LoadLengthC, 7, 1);
    // This page follows the governing web; page 13 follows the worst panel, which may be a
    // different index.
    const bool spreads = PanelSpreads(d, d.GoverningWeb);
    for (int id : {301, 216, 302}) ShowItem(id, spreads);
    if (spreads) SetItemNumber(216, r.DistA1, 7, 1);
    const WebPanelResult* p = PanelAt(d, d.GoverningWeb);
    // Without a result the page shows a default panel, so the figures of an earlier point do not
    // linger. It is a named local because the reference below may bind to it.
    const WebPanelResult none;
    const WebPanelResult& panel = p != nullptr ? *p : none;
    SetItemNumber(310, panel.C0, 8, 1);
    SetItemNumber(320, panel.PanelPR, 8, Digits());
    SetItemNumber(322, std::fabs(panel.PanelP), 8, Digits());
    SetItemText(403, BearingText(panel.PanelP, panel.PanelPR, Digits()));
    if (spreads) {
      SetItemText(326, fk::LoadResText(panel.Stocky != 0 ? 711 : 705));
      SetItemText(325, "PŽc,red:");
    } else {
      // Both items are rewritten in this branch too, or the other branch's texts would stay when
      // the governing web changes.
      SetItemText(325, "PŽ,w");
      SetItemText(326, "");
    }
  }
};

// Page 13: the worst web panel in a complex state of stress, (24).
class TDialogWew13 : public TDialogWewWalls {
 public:
  explicit TDialogWew13(TDialogStal& dialog) : TDialogWewWalls(dialog, 13) {
    OnRecordCheckBox(200, &MemberRecord::WebStiffeners);
  }

 protected:
  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const CheckData& d = Dialog().Data();
    CheckItem(200, Dialog().Record().WebStiffeners != 0 ? 1 : 0);
    const WebPanelResult* p = PanelAt(d, d.WorstWebPanel);
    const WebPanelResult none;
    const WebPanelResult& panel = p != nullptr ? *p : none;
    SetItemNumber(301, panel.PanelPhi, 6, 3);
    SetItemNumber(303, panel.PanelN, 8, Digits());
    SetItemNumber(304, panel.PanelNR, 8, Digits());
    SetItemNumber(305, panel.PanelM, 8, Digits());
    SetItemNumber(306, panel.PanelMR, 8, Digits());
    SetItemNumber(307, panel.PanelP, 8, Digits());
    SetItemNumber(308, panel.PanelPR, 8, Digits());
    SetItemNumber(309, panel.PanelV, 8, Digits());
    SetItemNumber(310, panel.PanelVR, 8, Digits());
    // The stored index starts at 0 and the page counts from 1, so index 0 is shown as panel 1.
    SetItemNumber(320, d.WorstWebPanel + 1, 8, 0);
    SetItemText(401, RatioText(d.WebPanelValue));
  }
};

// Page 14: serviceability; its handlers run the deflection check alone.
class TDialogWew14 : public TDialogWewStal {
 public:
  explicit TDialogWew14(TDialogStal& dialog) : TDialogWewStal(dialog, 14) {
    // Bound by hand and not through OnRecordCheckBox, so that a click leads to Recheck and not to
    // a full check of the member.
    OnItem(200, [this](int code) {
      if (code != fk::kBnClicked) return;
      Dialog().Record().DeflFromChord = IsItemChecked(200) != 0 ? 1 : 0;
      Recheck();
    });
    // The list position itself is stored, so the order of the limit tables is part of the record's
    // meaning: new entries belong at the end.
    const auto limit = [this](int id, std::int16_t MemberRecord::*field) {
      OnItem(id, [this, id, field](int code) {
        if (code != fk::kCbnSelChange || ItemSelection(id) < 0) return;
        Dialog().Record().*field = static_cast<std::int16_t>(ItemSelection(id));
        Recheck();
      });
    };
    limit(202, &MemberRecord::DeflLimitY);
    limit(212, &MemberRecord::DeflLimitX);
    limit(220, &MemberRecord::DriftLimit);
    // ApplySpan writes the field and says whether it changed. The notification is tested first, so
    // nothing is written while the user is still typing, and an unchanged span posts nothing.
    const auto span = [this](int id, double MemberRecord::*field) {
      OnItem(id, [this, id, field](int code) {
        if (code == fk::kEnKillFocus && ApplySpan(Dialog().Record().*field, ItemText(id).substr(0, 100))) Recheck();
      });
    };
    span(201, &MemberRecord::DeflSpanY);
    span(211, &MemberRecord::DeflSpanX);
    span(221, &MemberRecord::DriftHeight);
  }

 private:
  // Updates the deflection figures, then redraws this page, then tells the host. The order
  // matters: the refresh reads the new figures. Without a section the calculation is left out, but
  // the page and the host are still told.
  void Recheck() {
    MemberRecord& r = Dialog().Record();
    CheckData& d = Dialog().Data();
    if (const fs::TPrzekroj* s = PageSection(d)) static_cast<void>(MemberDeflection(*s, r, d));
    platform::SendWindowMessage(this, designpages::kMsgRefresh, 0, 0);
    static_cast<void>(Dialog().Run().HostWindow().PostModelChanged(
        kDesignChanged, static_cast<std::uintptr_t>(Dialog().winId())));
  }

 protected:
  void SetupWindow() override {
    // As on page 6, the lists exist before the base set-up, so the stored positions can be
    // selected.
    for (int id : {202, 212}) {
      ClearItemList(id);
      for (const DeflectionLimit& l : kDeflectionLimits) AddItemString(id, fk::LoadResText(l.Text));
    }
    ClearItemList(220);
    for (const DeflectionLimit& l : kDriftLimits) AddItemString(220, fk::LoadResText(l.Text));
    TDialogWewStal::SetupWindow();
  }

  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    const MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    const auto& v = d.Deflection;
    // Generic because the two limit tables are passed in turn. A position outside the table gives
    // 0, the value for no limit.
    const auto denominator = [](const auto& table, int index) {
      return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)].Denominator
                                                                           : 0.0;
    };
    SetItemSelection(202, r.DeflLimitY);
    SetItemSelection(212, r.DeflLimitX);
    SetItemSelection(220, r.DriftLimit);
    EnableItem(200, d.DeflectionFlag == 0);
    // The spans can be typed only while deflection is not measured from the chord.
    EnableItem(201, r.DeflFromChord == 0);
    EnableItem(211, r.DeflFromChord == 0);
    CheckItem(200, r.DeflFromChord != 0 ? 1 : 0);
    // The allowance is span over denominator: a span of 4000 under a limit of L/1000 allows 4,0.
    const double agrY = DeflectionAllowance(r.DeflSpanY, denominator(kDeflectionLimits, r.DeflLimitY));
    SetItemNumber(201, r.DeflSpanY, 8, 1);
    SetItemNumber(301, v.MaxY, 8, 1);
    SetItemNumber(302, agrY, 8, 1);
    SetItemText(401, ServiceabilityText(DeflectionRatioText(v.MaxY, agrY)));
    const double agrX = DeflectionAllowance(r.DeflSpanX, denominator(kDeflectionLimits, r.DeflLimitX));
    SetItemNumber(211, r.DeflSpanX, 8, 1);
    SetItemNumber(311, v.MaxX, 8, 1);
    SetItemNumber(312, agrX, 8, 1);
    SetItemText(402, ServiceabilityText(DeflectionRatioText(v.MaxX, agrX)));
    SetItemNumber(221, r.DriftHeight, 8, 1);
    // The allowance uses the height in the results, shown as 323; item 221 above shows the
    // record's own value for editing.
    const double ugr = DeflectionAllowance(v.DriftHeight, denominator(kDriftLimits, r.DriftLimit));
    SetItemNumber(321, v.DriftValue, 8, 1);
    SetItemNumber(322, ugr, 8, 1);
    SetItemNumber(323, v.DriftHeight, 8, 1);
    SetItemText(403, ServiceabilityText(DeflectionRatioText(v.DriftValue, ugr)));
  }
};

}  // namespace

// Each call builds a new page and hands its ownership to the caller. The table must keep step with
// the page numbers used by the dialog; a number outside 6 to 14 gives null, which the caller has
// to test.
std::unique_ptr<designpages::TDialogWew> CreateSecondPage(TDialogStal& dialog, int n) {
  switch (n) {
    case 6: return std::make_unique<TDialogWew6>(dialog);
    case 7: return std::make_unique<TDialogWew7>(dialog);
    case 8: return std::make_unique<TDialogWew8>(dialog);
    case 9: return std::make_unique<TDialogWew9>(dialog);
    case 10: return std::make_unique<TDialogWew10>(dialog);
    case 11: return std::make_unique<TDialogWew11>(dialog);
    case 12: return std::make_unique<TDialogWew12>(dialog);
    case 13: return std::make_unique<TDialogWew13>(dialog);
    case 14: return std::make_unique<TDialogWew14>(dialog);
    default: return nullptr;
  }
}

}  // namespace steeldes
