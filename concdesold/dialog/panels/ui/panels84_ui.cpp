/*
 * Fills panels 0 to 4 of the design dialog and carries their edits back. Each RefreshPage reads
 * the dialog's record, section state and options and writes texts, checks and enabled states. Each
 * ItemCommand goes the other way: it converts a typed value or click, stores it, and then calls
 * DesignDataChanged or sends kMsgRefresh, so that results and texts follow the stored data. Panel
 * 2 also starts the reinforcement solvers and edits the selected bar group at the cursor.
 * Notifications a panel does not handle go to the base class.
 */
#include "concdesold/dialog/panels/ui/panels84_ui.h"

#include <QApplication>
#include <QGuiApplication>
#include <cmath>
#include <cstring>
#include <numbers>

#include "concdesold/checks/member_data.h"
#include "concdesold/checks/strengths.h"
#include "concdesold/dialog/panels/main_reinforcement84.h"
#include "concdesold/dialog/panels/panel_texts84.h"
#include "concdesold/dialog/panels/ui/check_panels84_ui.h"
#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "rcdesign/dialog/bar_layout.h"
#include "rcdesign/dialog/group_bends.h"
#include "rcdesign/dialog/ui/section_window.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/strengths.h"

namespace concdesold {

namespace fa = framecalc::analysis;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

// Indices outside 0 to 4 are passed on unchanged to MakeCheckPanel84. The panel is created on the
// heap and handed over as a raw pointer.
TDialogWew84* MakePanel84(TDialogZelbet& host, int index) {
  switch (index) {
    case 0:
      return new TDialogWew0(host);
    case 1:
      return new TDialogWew1(host);
    case 2:
      return new TDialogWew2(host);
    case 3:
      return new TDialogWew3(host);
    case 4:
      return new TDialogWew4(host);
    default:
      return MakeCheckPanel84(host, index);
  }
}

namespace {

double BarLength(const DesignContext& context) { return context.TaskBar(kWorkingBar).Length; }

}  // namespace

// ---- Panel 0

void TDialogWew0::RefreshPage() {
  TDialogZelbet& d = Dialog();
  const fs::TPrzekroj* section = d.CurrentSection();
  const fs::TPrzekroj* start = d.Context().Shared.Member.StartSection;
  const SectionStateRec84& s = d.State();
  const rcdesign::ZelbetRecord& r = d.Record();
  SectionPanelInput in;
  // The dimensions come from the first profile of the member's start section, while the moments of
  // inertia below come from the section at the cursor. If either is absent, its inputs keep their
  // defaults.
  if (start != nullptr && !start->Profiles.empty()) {
    const fs::TProfil& p = *start->Profiles.front();
    in.Shape = p.FKsztalt;
    in.H = p.Fh;
    in.S = p.Fs;
    in.g = p.Fg;
    in.t = p.Ft;
    in.vx = p.Fvx;
    in.vy = p.Fvy;
    in.S2 = p.Fs2;
    in.t2 = p.Ft2;
    in.Area = p.FPole;
  }
  if (section != nullptr) {
    in.Ix = section->Jx;
    in.Iy = section->Jy;
  }
  // The order matters when a lookup throws: the values set before the throw are kept. If the steel
  // lookup fails, the concrete's name and strengths are still shown.
  try {
    const DesignContext& c = d.Context();
    in.Concrete = Concrete84(r, c).FNazwa;
    in.Rbk = BetonRbk(r, c);
    in.Rb = BetonRb(r, c);
    in.Steel = MainSteel84(r, c).FNazwa;
    in.Rak = StalRak(r, c);
    in.Ra = StalRa(r, c);
  } catch (const std::out_of_range&) {
    // Materials missing from the library: their texts stay empty.
  }
  // The four factors are shown as one product: 0.9, 1, 1 and 0.8 give 0.72.
  in.Mb = r.FactorMb1 * r.FactorMb2 * r.FactorMb3 * r.FactorMb4;
  in.Fa = s.Fa;
  in.Fac = s.Fac;
  in.Fo = s.Fo;
  in.Iax = s.IaxCm;
  in.Iay = s.IayCm;
  const SectionPanelTexts t = SectionPanelTextsOf(in);
  SetItemText(200, t.Dimensions);
  SetItemText(210, t.Concrete);
  SetItemText(212, t.Area);
  SetItemText(213, t.Ibx);
  SetItemText(214, t.Iby);
  SetItemText(220, t.Steel);
  SetItemText(222, t.MainBars);
  SetItemText(223, t.Fo);
  SetItemText(224, t.Iax);
  SetItemText(225, t.Iay);
}

// ---- Panel 1

void TDialogWew1::RefreshPage() {
  TDialogZelbet& d = Dialog();
  const SectionStateRec84& s = d.State();
  const rcdesign::ZelbetRecord& r = d.Record();
  OutOfPlaneInput in;
  in.N = s.N;
  in.Mx = s.Mx;
  in.My = s.My;
  in.Qy = s.Q1;
  in.Qx = s.Q2;
  in.MxDes = s.MxDes;
  in.MyDes = s.MyDes;
  in.Ma = r.MomentA;
  in.Mb = r.MomentB;
  in.q = r.LoadQ;
  in.Factor = r.LoadQFactor;
  in.Decimals = d.Context().DisplayDecimals;
  const OutOfPlaneTexts t = OutOfPlaneTextsOf(in);
  SetItemText(201, t.Ma);
  SetItemText(202, t.Mb);
  SetItemText(203, t.q);
  SetItemText(204, t.Factor);
  SetItemText(211, t.Mx);
  SetItemText(212, t.My);
  SetItemText(221, t.Qy);
  SetItemText(222, t.Qx);
  SetItemText(231, t.N);
  SetItemText(241, t.LeftEccentricity);
  SetItemText(242, t.RightEccentricity);
  SetItemText(251, t.MxDesign);
  SetItemText(252, t.MyDesign);
  CheckItem(205, r.SlendernessOutOfPlane != 0 ? 1 : 0);
  // The box can be changed only while the state reports both compression and slender2. Disabling
  // it leaves the record's flag as it was.
  EnableItem(205, s.compressed != 0 && s.slender2 != 0);
}

void TDialogWew1::ItemCommand(int id, int notifyCode) {
  rcdesign::ZelbetRecord& r = Dialog().Record();
  // Items 201 to 204 map straight to record fields, and the null pointer for other ids lets them
  // fall through to the checks below. A new numeric field needs an entry here as well as in
  // RefreshPage.
  double* field = id == 201 ? &r.MomentA : id == 202 ? &r.MomentB : id == 203 ? &r.LoadQ : id == 204 ? &r.LoadQFactor : nullptr;
  if (field != nullptr && notifyCode == fk::kEnKillFocus) {
    // An empty result means there is nothing to store, so the record stays as it is and no
    // recalculation is started. Only the factor, item 204, is converted with the last argument
    // true.
    if (const auto v = OutOfPlaneValue(ItemNumber(id), *field, id == 204)) {
      *field = *v;
      Dialog().DesignDataChanged();
    }
    return;
  }
  if (id == 205 && notifyCode == fk::kBnClicked) {
    // The click flips the record's flag without reading the box, so the record decides and the
    // next refresh sets the box from it.
    r.SlendernessOutOfPlane = r.SlendernessOutOfPlane != 0 ? 0 : 1;
    Dialog().DesignDataChanged();
    return;
  }
  TDialogWew84::ItemCommand(id, notifyCode);
}

// ---- Panel 3

void TDialogWew3::RefreshPage() {
  const rcdesign::ZelbetRecord& r = Dialog().Record();
  const int method = r.BucklingMethod;
  // The method decides what can be typed: the in-plane restraints 240 to 242 only with method 2,
  // the carried factors 243 and 248 only with method 0. With method 2 neither box 250 nor box 251
  // is ticked.
  for (const int id : {240, 241, 242}) EnableItem(id, method == 2);
  EnableItem(243, method == 0);
  EnableItem(248, method == 0);
  SetItemText(303, BucklingCoefficientLabel(method));
  SetItemText(304, BucklingCoefficientLabel(method));
  SetItemText(301, BucklingCoefficientText(method, r.BucklingCoefIn, r.CarriedFactor1));
  SetItemText(302, BucklingCoefficientText(method, r.BucklingCoefOut, r.CarriedFactor2));
  // The record keeps restraints, while the page shows coefficients. ItemCommand converts a typed
  // coefficient back, so the two conversions have to stay inverse to each other.
  SetItemText(240, fk::FloatToText(5, 3, EndRestraintCoefficient(r.RestraintAIn)));
  SetItemText(241, fk::FloatToText(5, 3, EndRestraintCoefficient(r.RestraintBIn)));
  SetItemText(242, fk::FloatToText(5, 3, SwayCoefficient(r.SwayFactorIn)));
  SetItemText(245, fk::FloatToText(5, 3, EndRestraintCoefficient(r.RestraintAOut)));
  SetItemText(246, fk::FloatToText(5, 3, EndRestraintCoefficient(r.RestraintBOut)));
  SetItemText(247, fk::FloatToText(5, 3, SwayCoefficient(r.SwayFactorOut)));
  SetItemText(243, fk::FloatToText(5, 3, r.CarriedFactor1));
  SetItemText(248, fk::FloatToText(5, 3, r.CarriedFactor2));
  SetItemText(244, fk::FloatToText(8, 3, r.ColumnLengthIn));
  SetItemText(249, fk::FloatToText(8, 3, r.ColumnLengthOut));
  CheckItem(250, method == 0 ? 1 : 0);
  CheckItem(251, method == 1 ? 1 : 0);
}

void TDialogWew3::OutOfPlaneCoefficient() {
  rcdesign::ZelbetRecord& r = Dialog().Record();
  // Method 1 takes the exact calculation and the other methods take the PN one. Both get the
  // restraints in the order end A, sway, end B. If the calculation fails, BucklingCoefOut keeps
  // its previous value.
  fa::TBucklingRec rec;
  const int barType = Dialog().Context().TaskBar(kWorkingBar).Release;
  const bool ok = r.BucklingMethod == 1
                      ? fa::CalcBucklingCoefExact(barType, rec, r.RestraintAOut, r.SwayFactorOut, r.RestraintBOut)
                      : fa::CalcBucklingCoefPN(barType, rec, r.RestraintAOut, r.SwayFactorOut, r.RestraintBOut);
  if (ok) r.BucklingCoefOut = rec.mu;
}

void TDialogWew3::ItemCommand(int id, int notifyCode) {
  rcdesign::ZelbetRecord& r = Dialog().Record();
  if (notifyCode == fk::kEnKillFocus) {
    // The sign is dropped, so -0.7 is handled as 0.7.
    const double c = std::abs(ItemNumber(id));
    std::optional<double> k;
    switch (id) {
      case 245:
        // The last argument tells the conversion that the other end's restraint and the sway
        // factor are both zero, which it cannot see from this end's value. An empty result leaves
        // the restraint alone and skips the recalculation below.
        k = EndRestraintFromCoefficient(c, r.RestraintAOut, r.RestraintBOut == 0 && r.SwayFactorOut == 0);
        if (k) r.RestraintAOut = *k;
        break;
      case 246:
        k = EndRestraintFromCoefficient(c, r.RestraintBOut, r.RestraintAOut == 0 && r.SwayFactorOut == 0);
        if (k) r.RestraintBOut = *k;
        break;
      case 247:
        k = SwayFromCoefficient(c, r.SwayFactorOut, r.BucklingMethod == 0, r.RestraintAOut == 0 && r.RestraintBOut == 0);
        if (k) r.SwayFactorOut = *k;
        break;
      // The carried factors and the column lengths do not enter OutOfPlaneCoefficient, so these
      // cases report their change themselves and return before the shared step after the switch.
      case 243:
      case 248: {
        double& second = id == 243 ? r.CarriedFactor1 : r.CarriedFactor2;
        if (const auto v = SecondCoefficientFrom(c, second)) {
          second = *v;
          Dialog().DesignDataChanged();
        }
        return;
      }
      case 244:
      case 249: {
        double& length = id == 244 ? r.ColumnLengthIn : r.ColumnLengthOut;
        if (const auto v = BucklingLengthFrom(c, length, BarLength(Dialog().Context()))) {
          length = *v;
          Dialog().DesignDataChanged();
        }
        return;
      }
      default:
        TDialogWew84::ItemCommand(id, notifyCode);
        return;
    }
    // The coefficient is recomputed first, so that BucklingCoefOut already fits the new restraint
    // when the change is announced.
    if (k) {
      OutOfPlaneCoefficient();
      Dialog().DesignDataChanged();
    }
    return;
  }
  if ((id == 250 || id == 251) && notifyCode == fk::kBnClicked) {
    // The box ids give the method directly: 250 is method 0 and 251 is method 1.
    static_cast<void>(SwitchMethod(id - 250));
    return;
  }
  TDialogWew84::ItemCommand(id, notifyCode);
}

bool TDialogWew3::SwitchMethod(int method) {
  TDialogZelbet& d = Dialog();
  rcdesign::ZelbetRecord& r = d.Record();
  DesignLink84* link = d.Session().Link;
  std::optional<platform::Bytes> data;
  if (link != nullptr) data = link->RequestBuckling(BucklingItem(method));
  // The reply must hold four doubles, that is 32 bytes with 8-byte doubles. No link, no reply and
  // a shorter reply all count as failure, and the record has not been touched at this point.
  if (!data || data->size() < 4 * sizeof(double)) {
    const std::string text = BucklingRequestFailure(method, d.Session().BarNumber);
    if (ShowError) ShowError(text);
    else fk::AppMessageBox(text, fk::kMbOk | fk::kMbIconError);
    // The click may already have changed the boxes; refreshing ticks the method still in the
    // record.
    RefreshPage();
    return false;
  }
  double values[4];
  // The reply is a plain byte block with no promise of alignment for doubles, so it is copied
  // rather than cast. The order is coefficient, restraint at A, restraint at B, sway.
  std::memcpy(values, data->data(), sizeof values);
  r.BucklingMethod = static_cast<std::uint8_t>(method);
  r.BucklingCoefIn = values[0];
  r.RestraintAIn = values[1];
  r.RestraintBIn = values[2];
  r.SwayFactorIn = values[3];
  // This has to follow the assignment of BucklingMethod, because the out-of-plane formula is
  // chosen by the method in the record.
  OutOfPlaneCoefficient();
  d.DesignDataChanged();
  return true;
}

// ---- Panel 4

void TDialogWew4::RefreshPage() {
  TDialogZelbet& d = Dialog();
  const SectionStateRec84& s = d.State();
  const rcdesign::ZelbetRecord& r = d.Record();
  const int n = d.Context().DisplayDecimals;
  SetItemText(201, fk::FloatToText(5, 3, s.es1));
  SetItemText(202, fk::FloatToText(5, 3, s.es2));
  SetItemText(211, fk::FloatToText(2, 0, r.StoreyCount));
  SetItemText(212, fk::FloatToText(5, 3, r.AddEccentricityY));
  // The total is the added eccentricity plus the static one, with Y paired with es1 and X with
  // es2: 0.020 and 0.015 show as 0.035.
  SetItemText(213, fk::FloatToText(5, 3, r.AddEccentricityX));
  SetItemText(222, fk::FloatToText(5, 3, r.AddEccentricityY + s.es1));
  SetItemText(223, fk::FloatToText(5, 3, r.AddEccentricityX + s.es2));
  SetItemText(231, fk::FloatToText(5, 3, r.LongTermRatio));
  SetItemText(232, fk::FloatToText(3, 1, r.CreepCoefficient));
  SetItemText(233, CreepFactorText(r.LongTermRatio, r.CreepCoefficient));
  SetItemText(251, fk::FloatToText(12, 10, s.Ibx));
  SetItemText(252, fk::FloatToText(12, 10, s.Iby));
  SetItemText(253, SteelInertiaText(s.Iax));
  SetItemText(254, SteelInertiaText(s.Iay));
  SetItemText(241, fk::FloatToText(11, n, s.Nkr1));
  SetItemText(242, fk::FloatToText(11, n, s.Nkr2));
  SetItemText(401, AmplificationText(s.eta1));
  SetItemText(402, AmplificationText(s.eta2));
  // This field depends on the out-of-plane slenderness flag, which box 205 on panel 1 switches.
  EnableItem(213, r.SlendernessOutOfPlane != 0);
}

void TDialogWew4::ItemCommand(int id, int notifyCode) {
  // Losing focus anywhere from 211 to 232 ends here, even for an id without a case below, which
  // then changes nothing.
  if (notifyCode != fk::kEnKillFocus || id < 211 || id > 232) {
    TDialogWew84::ItemCommand(id, notifyCode);
    return;
  }
  rcdesign::ZelbetRecord& r = Dialog().Record();
  const double typed = ItemNumber(id);
  bool changed = false;
  switch (id) {
    case 211: {
      const std::uint8_t storeys = StoreysFrom(typed);
      changed = storeys != r.StoreyCount;
      r.StoreyCount = storeys;
      break;
    }
    case 212:
      // Only the magnitude is compared, so typing -0.02 over a stored 0.02 is no change and starts
      // no recalculation. The same test guards the fields below, whose helpers then decide the
      // value that is stored.
      changed = fk::FloatSign(std::abs(typed) - r.AddEccentricityY) != 0;
      if (changed) r.AddEccentricityY = std::abs(typed);
      break;
    case 213:
      changed = fk::FloatSign(std::abs(typed) - r.AddEccentricityX) != 0;
      if (changed) r.AddEccentricityX = OutOfPlaneEccentricityFrom(typed, BarLength(Dialog().Context()));
      break;
    case 231:
      changed = fk::FloatSign(std::abs(typed) - r.LongTermRatio) != 0;
      if (changed) r.LongTermRatio = LongTermShareFrom(typed);
      break;
    case 232:
      changed = fk::FloatSign(std::abs(typed) - r.CreepCoefficient) != 0;
      if (changed) r.CreepCoefficient = CreepCoefficientFrom(typed);
      break;
    default:
      break;
  }
  if (changed) Dialog().DesignDataChanged();
}

// ---- Panel 2

namespace {

constexpr int kEdgeCoverItem = 160;

// Returns null when the index is negative or past the list, so callers must test the result. The
// list keeps ownership of the edge.
rcdesign::TEdge* CurrentEdgeOf(rcdesign::OutlineState& o) {
  if (o.CurrentEdge < 0 || o.CurrentEdge >= static_cast<int>(o.OutlineEdgesList.size())) return nullptr;
  return o.OutlineEdgesList[static_cast<std::size_t>(o.CurrentEdge)].get();
}

}  // namespace

// The Modifiers hook, when set, replaces the real keyboard state.
Qt::KeyboardModifiers TDialogWew2::Keys() const { return Modifiers ? Modifiers() : QGuiApplication::keyboardModifiers(); }

double TDialogWew2::Diameter() const {
  const std::size_t i = Dialog().Context().Options.BarDiameterIndex;
  // An index past the table yields the last diameter instead of reading beyond it.
  return rcdesign::BarDiameters[std::min(i, rcdesign::BarDiameters.size() - 1)];
}

void TDialogWew2::Refused() {
  if (Dialog().Beep) Dialog().Beep();
  else QApplication::beep();
}

std::string TDialogWew2::PageLabel() {
  const SectionStateRec84& s = Dialog().State();
  return MainReinforcementPageLabel(s.lambda, s.FaDes + s.FacDes);
}

void TDialogWew2::SetupWindow() {
  TDialogWew84::SetupWindow();
  ClearItemList(200);
  for (const double d : rcdesign::BarDiameters) AddItemString(200, fk::FloatToText(3, 0, d));
  SetItemSelection(200, Dialog().Context().Options.BarDiameterIndex);
  const fs::TPrzekroj* start = Dialog().Context().Shared.Member.StartSection;
  const bool round = start != nullptr && !start->Profiles.empty() && start->Profiles.front()->FKsztalt == 'R';
  // Symmetric reinforcement belongs to round sections, whose box 220 is shown below. For other
  // shapes the option is cleared, since a hidden box could not be used to switch it off.
  if (!round) Dialog().Context().Options.SymmetricReinforcement = 0;
  // What another panel left in the state is not this position's design.
  Dialog().ShowDesignAtCursor();
  ShowItem(220, round);
  CheckItem(220, Dialog().Context().Options.SymmetricReinforcement != 0 ? 1 : 0);
  CheckItem(240, Dialog().Context().Options.AnchorageLength != 0 ? 1 : 0);
  SetItemText(401, "");
  SetItemText(402, "");
  SetItemText(403, "");
}

void TDialogWew2::RefreshPage() {
  TDialogZelbet& d = Dialog();
  DesignContext& c = d.Context();
  const SectionStateRec84& s = d.State();
  const rcdesign::ZelbetRecord& r = d.Record();
  SetItemSelection(200, c.Options.BarDiameterIndex);
  CheckItem(240, c.Options.AnchorageLength != 0 ? 1 : 0);
  if (const rcdesign::TEdge* e = CurrentEdgeOf(c.Shared.Outline))
    SetItemText(kEdgeCoverItem, fk::FloatToText(3, 0, e->Cover));
  const bool bars = c.Shared.SectionBars.Count() > 0;
  // Deleting needs bars in the section that are also drawn, so hiding the bars disables the
  // button.
  EnableItem(90, bars && d.DrawingSwitches().Bars);
  for (const int id : {801, 802, 803, 804}) EnableItem(id, d.SelectedBarGroup() != nullptr);
  const bool design = DesignEnabled(s.eta1, s.eta2, s.es2, s.NDes, s.MxDes, s.MyDes, c.DisplayDecimals);
  EnableItem(210, design);
  // Checking takes more than the design condition: the helper also weighs whether the section has
  // bars, whether the record has bar groups, and the sum of the two assumed ratios.
  EnableItem(230, CheckEnabled(design, bars, !r.BarGroups.empty(),
                               c.Options.InitialRatioTension + c.Options.InitialRatioCompression));
  SetItemText(301, PlacedAreaText(s.Fac));
  SetItemText(303, PlacedAreaText(s.Fa));
  const fs::TPrzekroj* section = d.CurrentSection();
  const RatioTexts ratios = RatioTextsOf(bars, s.Fac, s.Fa, section != nullptr ? section->Area : 0, s.MxDes,
                                         c.Options.InitialRatioTension, c.Options.InitialRatioCompression);
  SetItemText(302, ratios.First);
  SetItemText(304, ratios.Second);
  const bool sorted = !c.Shared.OutlineSegments.empty();
  SetItemText(401, RequiredAreaText(s.FacReq, s.FacMin, s.Fac, Diameter(), sorted));
  SetItemText(402, RequiredAreaText(s.FaReq, s.FaMin, s.Fa, Diameter(), sorted));
  // A refresh with parameter 0 wipes the check result, because it follows an edit that the result
  // no longer describes. Check asks for its refresh with 1 to keep the text.
  if (RefreshParam() == 0) SetItemText(403, "");
  else SetItemText(403, checkText_);
  if (const rcdesign::TPretGlb* g = d.SelectedBarGroup()) {
    // The buttons appear pressed where the group already has the feature. A bend shows as a
    // distance between the bend's end and the main part, a curtailment as a position inside the
    // member: StartPos 0.25 presses 803, and 0 releases it. The cast skips an item that is missing
    // or not a button.
    if (auto* b = dynamic_cast<QAbstractButton*>(Item(801))) b->setDown(fk::FloatSign(g->StartBendBegin - g->MainBegin) != 0);
    if (auto* b = dynamic_cast<QAbstractButton*>(Item(802))) b->setDown(fk::FloatSign(g->MainEnd - g->EndBendEnd) != 0);
    if (auto* b = dynamic_cast<QAbstractButton*>(Item(803))) b->setDown(g->StartPos > 0);
    if (auto* b = dynamic_cast<QAbstractButton*>(Item(804))) b->setDown(g->EndPos < 1);
  }
}

void TDialogWew2::Design() {
  TDialogZelbet& d = Dialog();
  const fs::TPrzekroj* section = d.CurrentSection();
  if (section == nullptr) return;
  DesignContext& c = d.Context();
  const rcdesign::OutlineState& o = c.Shared.Outline;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The return value is dropped because the page is refreshed from the state whatever the outcome.
  static_cast<void>(SectionSolvers84().DesignSectionReinforcement(c, d.Record(), *section, d.State(), o.OutlineVertices,
                                                                  o.OutlineEdgesList, c.Shared.SectionBars));
  QApplication::restoreOverrideCursor();
  if (d.SectionWindow() != nullptr) d.SectionWindow()->Invalidate();
  platform::SendWindowMessage(this, kMsgRefresh, 0, 1);
}

void TDialogWew2::Check() {
  TDialogZelbet& d = Dialog();
  const fs::TPrzekroj* section = d.CurrentSection();
  if (section == nullptr) return;
  DesignContext& c = d.Context();
  SectionStateRec84& s = d.State();
  const rcdesign::OutlineState& o = c.Shared.Outline;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The resource text is set before the solver runs, so it is what remains on the page if the
  // check fails; success replaces it.
  checkText_ = fk::LoadResText(814);
  // Segments from an earlier run must not remain, since RefreshPage treats a filled list as sorted
  // when it words the required areas.
  c.Shared.OutlineSegments.clear();
  const bool ok = SectionSolvers84().CheckSectionCapacity(c, d.Record(), *section, s, o.OutlineVertices,
                                                          o.OutlineEdgesList, c.Shared.SectionBars);
  QApplication::restoreOverrideCursor();
  if (ok) {
    checkText_ = CapacityResultText(s.lambda, s.e, s.h, s.MxDes, s.MyDes);
    if (d.SectionWindow() != nullptr) d.SectionWindow()->Invalidate();
  } else {
    Refused();
  }
  platform::SendWindowMessage(this, kMsgRefresh, 0, 1);
}

void TDialogWew2::DiameterChanged() {
  TDialogZelbet& d = Dialog();
  DesignContext& c = d.Context();
  const int i = ItemSelection(200);
  if (i < 0) return;
  // The index is stored first because Diameter() reads it, and both the least cover and the bar
  // lines below depend on the new diameter.
  c.Options.BarDiameterIndex = static_cast<std::uint8_t>(i);
  const double least = rcdesign::RoundDiameterUp(Diameter());
  rcdesign::OutlineState& o = c.Shared.Outline;
  // Covers are only raised, never lowered: with a least cover of 20, edges at 15 and 30 become 20
  // and 30.
  for (auto& e : o.OutlineEdgesList) e->Cover = std::max(e->Cover, least);
  rcdesign::InsetOutlineByCover(o.OutlineVertices, o.BarLineVertices, o.OutlineEdgesList, o.OutlineOrientation,
                                Diameter());
  if (d.SectionWindow() != nullptr && d.SectionWindow()->EdgeZoom) d.SectionWindow()->ZoomToCurrentEdge();
  // The results so far belong to the old diameter and the old bar lines.
  ResetDesignResults(c, d.State());
  if (d.SectionWindow() != nullptr) d.SectionWindow()->Invalidate();
  platform::SendWindowMessage(this, kMsgRefresh, 0, 0);
}

void TDialogWew2::CoverEdited() {
  TDialogZelbet& d = Dialog();
  DesignContext& c = d.Context();
  rcdesign::OutlineState& o = c.Shared.Outline;
  rcdesign::TEdge* current = CurrentEdgeOf(o);
  if (current == nullptr) return;
  const double typed = ItemNumber(kEdgeCoverItem);
  const double v = rcdesign::CoverFromValue(typed, Diameter());
  const fs::TPrzekroj* start = c.Shared.Member.StartSection;
  const bool round = start != nullptr && !start->Profiles.empty() && start->Profiles.front()->FKsztalt == 'R';
  // The old cover is read before the writes, because the loop over the edges also overwrites the
  // current one.
  const double before = current->Cover;
  // The typed number, not the converted cover, decides whether the value goes to every edge,
  // together with the section being round.
  if (rcdesign::CoverOnAllEdges(typed, round, false)) {
    for (auto& e : o.OutlineEdgesList) e->Cover = v;
  } else {
    current->Cover = v;
  }
  if (fk::FloatSign(v - before) != 0) {
    c.Options.DefaultCover = v;
    rcdesign::InsetOutlineByCover(o.OutlineVertices, o.BarLineVertices, o.OutlineEdgesList, o.OutlineOrientation,
                                  Diameter());
    if (c.Shared.SectionBars.Count() == 0) {
      // Without bars the member's stiffness comes from the assumed ratios
      // on the lines of bar centres, which the cover has just moved.
      RecalcDesignData(c, kWorkingBar, d.Record(), d.State());
      // The section at the cursor is computed after the member data, because it takes the record
      // and state that were just recalculated.
      if (const fs::TPrzekroj* section = d.CurrentSection()) {
        ComputeSectionAtX(c, kWorkingBar, d.CursorSide(), *section, d.CursorX(), d.Record(), c.Shared.SectionBars,
                          d.State());
      }
    }
    if (d.SectionWindow() != nullptr) {
      if (d.SectionWindow()->EdgeZoom) d.SectionWindow()->ZoomToCurrentEdge();
      d.SectionWindow()->Invalidate();
    }
  }
  platform::SendWindowMessage(this, kMsgRefresh, 0, 0);
}

void TDialogWew2::BarsChangedHere() {
  TDialogZelbet& d = Dialog();
  // The message carries this panel's window id, and framecalc is told before the local results are
  // refreshed. A session without a link skips this step.
  if (d.Session().Link != nullptr) {
    d.Session().Link->PostToHost(static_cast<std::intptr_t>(d.winId()), kDesignDataChanged);
  }
  RefreshDesignResults(d.Context(), d.State());
  if (d.Drawing != nullptr) d.Drawing->Invalidate();
  d.MoveCursor(d.CursorX(), d.CursorSide());  // the section's bars again at the cursor
}

void TDialogWew2::Bend(int side) {
  // Toggles the bend at one end of the selected group, with side -1 for the start and 1 for the
  // end. An existing bend is removed; otherwise one is made at the cursor.
  TDialogZelbet& d = Dialog();
  rcdesign::TPretGlb* g = d.SelectedBarGroup();
  const double length = d.Context().Shared.Member.Length;
  if (g == nullptr || !(length > 0)) return;
  // Bar positions are shares of the member's length: a cursor at 1.5 on a length of 6 gives 0.25.
  // The test above keeps a zero length out of this division.
  const double c = d.CursorX() / length;
  // The bent part lies at the cover of the face it is bent to.
  const std::optional<double> bentCover = rcdesign::BentCoverOf(d.Context().Shared, *g, c);
  if (d.Drawing != nullptr) d.Drawing->setFocus();
  if (!bentCover || rcdesign::BarPartAt(*g, c) == 0) return;
  if (rcdesign::GroupHasBend(*g, side)) {
    rcdesign::RemoveGroupBend(*g, side);
  } else {
    // A start bend must lie before the main part's end and an end bend after its beginning. With
    // MainEnd at 0.8, a start bend at 0.9 is refused.
    const bool before = side < 0 ? c < g->MainEnd : c > g->MainBegin;
    const Qt::KeyboardModifiers mods = Keys();
    const double angle = d.Context().Options.BendAngle * std::numbers::pi / 180;
    const double cover = *bentCover;
    // Holding Shift passes main as false.
    const bool main = (mods & Qt::ShiftModifier) == 0;
    if (!before || !rcdesign::SetGroupBend(d.Context().Shared, *g, side, main, angle, cover, c)) {
      Refused();
      return;
    }
    if (const auto mirror = MirroredBendAt(side, c, rcdesign::GroupHasBend(*g, -side),
                                           (mods & Qt::ControlModifier) != 0, d.Session().SymmetricBendUp)) {
      // The mirrored bend is an extra: if it cannot be set, the first one stays and the change is
      // still announced.
      static_cast<void>(rcdesign::SetGroupBend(d.Context().Shared, *g, -side, main, angle, cover, *mirror));
    }
  }
  BarsChangedHere();
}

void TDialogWew2::Curtail(int side) {
  TDialogZelbet& d = Dialog();
  rcdesign::TPretGlb* g = d.SelectedBarGroup();
  const double length = d.Context().Shared.Member.Length;
  if (g == nullptr || !(length > 0)) return;
  const double c = d.CursorX() / length;
  const bool changed = side < 0 ? CurtailStart(*g, c) : CurtailEnd(*g, c);
  if (changed) BarsChangedHere();
  else Refused();
  if (d.Drawing != nullptr) d.Drawing->setFocus();
  // The refresh is sent after a refusal too, so buttons 803 and 804 again show the group's real
  // ends.
  platform::SendWindowMessage(this, kMsgRefresh, 0, 0);
}

void TDialogWew2::Delete() {
  TDialogZelbet& d = Dialog();
  const Qt::KeyboardModifiers mods = Keys();
  if (!rcdesign::DeleteBarsByKeys(d.Context().Shared, d.Record(), d.SelectedBarGroup(),
                                  (mods & Qt::ControlModifier) != 0, (mods & Qt::ShiftModifier) != 0)) {
    return;
  }
  // The selection may point at a group that was just deleted, so it is cleared before BarsChanged
  // lets other code use it.
  d.SelectedBarGroup() = nullptr;
  d.BarsChanged();
}

void TDialogWew2::ItemCommand(int id, int notifyCode) {
  TDialogZelbet& d = Dialog();
  // These two items react to notifications other than a click, so they must be tested before the
  // line that sends non-click codes to the base class.
  if (id == 200 && notifyCode == fk::kCbnSelChange) return DiameterChanged();
  if (id == kEdgeCoverItem && notifyCode == fk::kEnKillFocus) return CoverEdited();
  if (notifyCode != fk::kBnClicked) return TDialogWew84::ItemCommand(id, notifyCode);
  switch (id) {
    case 210:
      return Design();
    case 230:
      return Check();
    case 90:
      return Delete();
    case 100:
      d.OpenBarLayoutDialog();
      return;
    case 220:
      // Only a fully checked box counts as on. The option affects the design alone, so the old
      // results are reset and framecalc is not told.
      d.Context().Options.SymmetricReinforcement = IsItemChecked(220) == 1 ? 1 : 0;
      ResetDesignResults(d.Context(), d.State());
      platform::SendWindowMessage(this, kMsgRefresh, 0, 0);
      return;
    case 240:
      d.Context().Options.AnchorageLength = IsItemChecked(240) == 1 ? 1 : 0;
      // Unlike the symmetry option, a changed anchorage setting goes through DesignDataChanged.
      d.DesignDataChanged();
      return;
    case 801:
    case 802:
      return Bend(id == 801 ? -1 : 1);
    case 803:
    case 804:
      return Curtail(id == 803 ? -1 : 1);
    case 807:
      if (auto* w = d.SectionWindow()) {
        // The first click zooms to the current edge and the next one shows the whole section
        // again. Buttons 808 and 809 switch the edge zoom off, so that later edits do not jump
        // back to the edge.
        w->EdgeZoom = !w->EdgeZoom;
        if (w->EdgeZoom) w->ZoomToCurrentEdge();
        else w->ZoomFit();
        w->Invalidate();
        w->setFocus();
      }
      break;
    case 808:
    case 809:
      if (auto* w = d.SectionWindow()) {
        w->EdgeZoom = false;
        if (id == 808) w->ZoomFit();
        else w->CmZoomOut();
        w->setFocus();
      }
      break;
    default:
      return TDialogWew84::ItemCommand(id, notifyCode);
  }
  // Only the zoom buttons get this far; the other cases have returned after starting their own
  // update.
  platform::SendWindowMessage(this, kMsgRefresh, 0, 0);
}

}  // namespace concdesold
