/*
 * Makes the design dialog's pages 0 to 5, 15 and 16 and ties their items to the member record.
 * Item handlers write an edit into the record and then mostly call the dialog's Changed, whose
 * full refresh follows the new evaluation. RefreshPage carries the other direction, from the
 * record, the check data and the working section to the items; each override runs the base refresh
 * first. The pages keep almost no state of their own, so a value that is to last has to reach the
 * record. CreateFirstPage is the way in from the dialog.
 */
#include "steeldes/dialog/ui/first_pages.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <functional>

#include "designkernel/biaxial_stresses.h"
#include "designkernel/property_functions.h"
#include "designpages/page_rules.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/qt/window_messages.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/dialog/check_page_texts.h"
#include "steeldes/dialog/page_table.h"
#include "steeldes/dialog/ui/dialog_stal.h"
#include "steeldes/link/member_defaults.h"
#include "steeldes/link/member_evaluation.h"
#include "steeldes/link/member_requests.h"
#include "steeldes/link/steel_run.h"
#include "steeldes/link/utilisation_record.h"

namespace steeldes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

// Read from Parametry2D at each refresh, so a changed number of decimals shows without making the
// page anew.
int PageDigits() { return fk::Parametry2D().IloscCyfr; }

// The lacing profile from record `index` of the catalogue of `shape`. A
// catalogue that cannot be read is reported and the previous profile kept:
// the user's edits in the dialog stay.
bool LoadLacingProfile(MemberRecord& record, char shape, int index) {
  const std::filesystem::path path = fs::CatalogueFilePath(fk::Parametry2D().FolderProfili, shape, "");
  std::vector<fs::KatRecordBytes> records;
  try {
    records = fs::ReadCatalogueFile(path);
  } catch (const std::exception&) {
    records.clear();
  }
  // A failed read and an index outside the catalogue end the same way, since the failed read
  // leaves the list empty. A negative index is caught here too, before the cast to an unsigned
  // one. The record has not been touched at this point, which lets the callers keep what they had.
  if (index < 0 || index >= static_cast<int>(records.size())) {
    fk::ShowMessageBox("Framecalc", fk::LoadResText(kLacingCatalogueMissingText) + shape + ".kat", fk::kMbIconError);
    return false;
  }
  // The profile is finished before the record is written, so shape, name and values change
  // together. ConnectorProfileValues gives the numbers page 16 reads back by position: area at 0,
  // radius at 1 and the thickness for SteelFd at 2. The stored name holds at most 14 characters.
  auto profile = fs::NewProfil(shape);
  profile->SetFromCatalog(records[static_cast<std::size_t>(index)]);
  profile->CalcProperties();
  record.ConnectorProfileShape = shape;
  record.ConnectorProfileName = profile->FNazwa.substr(0, 14);
  record.ConnectorProfileData = ConnectorProfileValues(*profile);
  return true;
}

// The first name of the catalogue of `shape`, empty when it cannot be read.
std::string FirstCatalogueName(char shape) {
  try {
    const auto records = fs::ReadCatalogueFile(fs::CatalogueFilePath(fk::Parametry2D().FolderProfili, shape, ""));
    if (!records.empty()) return fs::TrimCatalogueName(fs::CatalogueName(records.front()));
  } catch (const std::exception&) {
  }
  // Reached for an empty catalogue as well as for a failed read. No message is shown, because page
  // 15 calls this from its refresh and the box would come up with each one.
  return {};
}

// Message 1127's flag: framecalc's active load groups were changed.
inline constexpr std::uint32_t kGroupsChanged = 0x800;

// Page 0: the working section's dimensions, properties and strengths.
class TDialogWew0 : public TDialogWewStal {
 public:
  explicit TDialogWew0(TDialogStal& dialog) : TDialogWewStal(dialog, 0) {}

 protected:
  void SetupWindow() override {
    TDialogWewStal::SetupWindow();
    Dialog().SetPageHelpContext(7000);
  }

  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    const fs::TPrzekroj* s = Dialog().WorkingSection();
    // Before the bar's request has made a working section the items keep their text; nothing is
    // cleared.
    if (s == nullptr) return;
    SetItemText(300, SectionDimensionsText(*s));
    const SectionPropertiesInput in = SectionPropertiesInputOf(*s);
    SetItemText(301, SectionPropertiesText(in, fk::LoadResText(kClosedSectionText), fk::LoadResText(kSolidSectionText)));
    // The strengths come from the material of the member's SectionA in the section table, not from
    // the working section. A missing material or one that is not steel leaves item 302 as it was.
    const fs::TMaterial* m = fs::SectionTable().At(Dialog().Member().SectionA).Material;
    if (m != nullptr && m->FRodzaj == fs::kRodzajStal)
      SetItemText(302, StrengthsText(designkernel::SteelFd(m, 15), designkernel::SteelFd(m, 17), designkernel::SteelFd(m, 35),
                                      designkernel::SteelFd(m, 41)));
  }
};

// Page 1: forces at the point, the active load groups and the loading
// perpendicular to the frame.
class TDialogWew1 : public TDialogWewStal {
 public:
  explicit TDialogWew1(TDialogStal& dialog) : TDialogWewStal(dialog, 1) {
    // Binds one load item to its record field through a pointer to member. The text is taken when
    // the item loses the focus, and a value EditValueChanged finds unchanged ends there, so that
    // moving through the items with the keyboard starts no evaluation.
    const auto load = [this](int id, double MemberRecord::*field) {
      OnItem(id, [this, id, field](int code) {
        if (code != fk::kEnKillFocus) return;
        const double value = fk::TextToFloat(ItemText(id));
        double& stored = Dialog().Record().*field;
        if (!designpages::EditValueChanged(value, stored)) return;
        stored = value;
        Dialog().Changed();
      });
    };
    OnItem(201, [this](int code) {
      if (code == fk::kBnClicked) SearchUnfavourableGroups();
    });
    load(207, &MemberRecord::MomentOutA);
    load(208, &MemberRecord::MomentOutB);
    load(209, &MemberRecord::LoadOutQ);
    OnItem(210, [this](int code) {
      if (code != fk::kEnKillFocus) return;
      // The factor is kept without its sign, which is why it has a handler of its own: -1.35 typed
      // over 1 is stored as 1.35, and the refresh shows it that way.
      const double value = std::fabs(fk::TextToFloat(ItemText(210)));
      if (!designpages::EditValueChanged(value, Dialog().Record().LoadOutFactor)) return;
      Dialog().Record().LoadOutFactor = value;
      Dialog().Changed();
    });
  }

 private:
  // The combination whose groups load the member most, made framecalc's
  // active one.
  void SearchUnfavourableGroups() {
    // The refresh disables button 201 on the same condition; the test here covers results that
    // became invalid since then.
    if (Dialog().Tables().CombinationResultsValid == 0) return;
    SteelRun& run = Dialog().Run();
    MemberSession& session = run.Session();
    const MemberEvaluator evaluate = [](MemberRecord& record, CheckData& data) {
      return EvaluateMemberAtCombination(&GoverningCheck, record, data);
    };
    // The order matters from here on. The search gives the two load sets of the worst combination,
    // the poke makes them active in framecalc, and only then are the member's forces fetched, as
    // they depend on the active groups. Without a conversation the poke is left out and the
    // remaining steps still run.
    const UtilisationRecord best = EvaluateGoverningCombinations(evaluate, session, Dialog().Record(), Dialog().Data());
    const platform::Bytes sets = PackAktywneObc(best.FirstSet, best.SecondSet);
    if (session.Conversation != nullptr) static_cast<void>(session.Conversation->Poke("AktywneObc", sets));
    static_cast<void>(RefreshMemberForces(session, &Dialog().Record()));
    // Changed is not used here, because it announces a changed design; this message says that the
    // load groups changed. The full refresh that Changed would bring is sent to the dialog
    // separately below.
    static_cast<void>(run.HostWindow().PostModelChanged(kGroupsChanged));
    // The diagram is drawn anew for the new forces, not only put on screen again.
    Dialog().MemberDrawing().Invalidate();
    platform::SendWindowMessage(&Dialog(), platform::kMsgDrawingToDialog, 0, kRefreshFull);
  }

 protected:
  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    const MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    SetItemNumber(207, r.MomentOutA, 12, PageDigits());
    SetItemNumber(208, r.MomentOutB, 12, PageDigits());
    SetItemNumber(209, r.LoadOutQ, 6, 2);
    SetItemNumber(210, r.LoadOutFactor, 7, 3);
    const fm::TModelTables& m = Dialog().Tables();
    EnableItem(201, m.CombinationResultsValid != 0);
    SetItemText(301, ActiveGroupsText(m.ActiveGroups, m.MinFactorGroups));
    SetItemNumber(311, d.Mx, 12, PageDigits());
    SetItemNumber(312, d.Vy, 12, PageDigits());
    SetItemNumber(313, d.N, 12, PageDigits());
    SetItemNumber(321, d.My, 12, PageDigits());
    SetItemNumber(322, d.Vx, 12, PageDigits());
    // The four values stay 0 when there is no working section, so items 325 and 326 then show 0.
    // The two stresses may come in either order, hence max and min: 215000 and -80000 show as 215
    // and -80.
    double ratio1 = 0, ratio2 = 0, sigma1 = 0, sigma2 = 0;
    if (const fs::TPrzekroj* s = Dialog().WorkingSection())
      designkernel::BiaxialExtremeStresses(*s, 0, ratio1, d.N, d.Mx, d.My, ratio2, sigma1, sigma2);
    SetItemNumber(325, std::max(sigma1, sigma2) * 0.001, 12, PageDigits());
    SetItemNumber(326, std::min(sigma1, sigma2) * 0.001, 12, PageDigits());
  }
};

// Page 16: the connectors' capacity, on the battens' or the lacing's
// template as the member had when the page was made.
class TDialogWew2w2 : public TDialogWewStal {
 public:
  explicit TDialogWew2w2(TDialogStal& dialog)
      : TDialogWewStal(dialog, kConnectorResistancePage), battens_(dialog.Record().ConnectorKind != 0) {}

 protected:
  void SetupWindow() override {
    TDialogWewStal::SetupWindow();
    Dialog().SetPageHelpContext(7125);
  }

  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const fs::TPrzekroj* s = Dialog().WorkingSection();
    if (s == nullptr) return;
    // A section with fewer than two profiles gives 0 for the missing Fy instead of reading past
    // the list. ConnectorAxesOf decides from these, the kind and the angle which axes have items
    // to show.
    const double y1 = s->ProfileCount() > 0 ? s->Profiles[0]->Fy : 0;
    const double y2 = s->ProfileCount() > 1 ? s->Profiles[1]->Fy : 0;
    const ConnectorAxes axes = ConnectorAxesOf(s->Kind, y1, y2, s->Alfa);
    const MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    const auto& planes = d.Connectors.Planes;
    // Axis 0 has items 310 to 319 and 331, axis 1 has 320 to 329 and 332. The result items depend
    // on the template: with battens they are 401 and 402 for axis 0 and 411 and 412 for axis 1,
    // with lacing 401 for axis 0 and 402 for axis 1. Item 402 therefore belongs to a different
    // axis on each template.
    for (int axis = 0; axis < 2; ++axis) {
      const bool shown = axis == 0 ? axes.X : axes.Y;
      const int base = axis == 0 ? 310 : 320;
      for (int id = base; id < base + 10; ++id) ShowItem(id, shown);
      ShowItem(331 + axis, shown);
      if (battens_) {
        for (int id : {401 + 10 * axis, 402 + 10 * axis}) ShowItem(id, shown);
      } else {
        ShowItem(401 + axis, shown);
      }
    }
    const double digits = PageDigits();
    if (battens_) {
      // A missing connector material gives a strength of 0 rather than a call with null; the
      // lacing branch does the same.
      const double fd = r.ConnectorMaterial != nullptr ? designkernel::SteelFd(r.ConnectorMaterial, r.BattenThickness) : 0;
      const double mr = BattenMomentResistance(r.BattenWidth, r.BattenThickness, fd);
      for (std::size_t axis = 0; axis < 2; ++axis) {
        const int base = axis == 0 ? 310 : 320;
        const int result = axis == 0 ? 401 : 411;
        const ConnectorPlane& p = planes[axis];
        SetItemNumber(base, p.Q, 8, static_cast<int>(digits));
        SetItemNumber(base + 1, p.M, 8, static_cast<int>(digits));
        SetItemNumber(base + 2, p.V, 8, static_cast<int>(digits));
        SetItemNumber(base + 3, mr, 8, static_cast<int>(digits));
        SetItemNumber(base + 4, p.VR, 8, static_cast<int>(digits));
        // A zero resistance leaves the ratio empty instead of dividing by it. The force enters by
        // its absolute value: M = -3 against mr = 12 gives 0.25.
        SetItemText(result, fk::FloatSign(mr) != 0 ? RatioText(std::fabs(p.M) / mr, true) : "");
        SetItemText(result + 1, fk::FloatSign(p.VR) != 0 ? RatioText(std::fabs(p.V) / p.VR, true) : "");
      }
    } else {
      // These positions are the ones LoadLacingProfile filled through ConnectorProfileValues; a
      // change of the order there has to be followed here.
      const double area = r.ConnectorProfileData[0], radius = r.ConnectorProfileData[1];
      const double fd = r.ConnectorMaterial != nullptr ? designkernel::SteelFd(r.ConnectorMaterial, r.ConnectorProfileData[2]) : 0;
      SetItemNumber(301, area, 8, 2);
      // The division by 10 is part of the shown resistance: an area of 8 with fd = 215 gives 172.
      SetItemNumber(302, area * fd / 10, 8, static_cast<int>(digits));
      for (std::size_t axis = 0; axis < 2; ++axis) {
        const int base = axis == 0 ? 310 : 320;
        const ConnectorPlane& p = planes[axis];
        const LacingRow row = LacingRowOf(p.N, p.Length, area, radius, d.Connectors.NetArea, fd);
        SetItemNumber(base, p.Q, 8, static_cast<int>(digits));
        SetItemNumber(base + 1, p.N, 8, static_cast<int>(digits));
        SetItemNumber(base + 2, row.Lambda, 8, 2);
        SetItemNumber(base + 3, row.LambdaBar, 8, 3);
        SetItemNumber(base + 4, row.Phi, 8, 3);
        SetItemText(401 + static_cast<int>(axis), RatioText(row.Utilisation, true));
      }
    }
  }

 private:
  // Fixed when the page is made, together with its template. The refresh goes by this and not by
  // the record's present ConnectorKind, since the items it addresses have to exist in the window
  // that was opened.
  bool battens_;
};

// Page 2: local stability of a class 4 section and the state it is
// designed in.
class TDialogWew2 : public TDialogWewStal {
 public:
  explicit TDialogWew2(TDialogStal& dialog) : TDialogWewStal(dialog, 2) {
    // The button's offset is the stored state: 211 gives 0, 212 gives 1 and 213 gives 2. The
    // refresh checks the buttons by the same rule, so the item numbers must stay consecutive.
    for (int i = 0; i < 3; ++i)
      OnItem(211 + i, [this, i](int code) {
        if (code != fk::kBnClicked) return;
        Dialog().Record().LocalStabilityState = static_cast<std::uint8_t>(i);
        Dialog().Changed();
      });
  }

 protected:
  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    SetItemText(401, RatioText(d.LocalStabilityValue));
    // Axial force times eccentricity, with EccY for item 304 and EccX for 305. N = 200 and EccY =
    // 5 show as 1.0.
    SetItemNumber(304, d.N * d.EccY * 0.001, 7, 1);
    SetItemNumber(305, d.N * d.EccX * 0.001, 7, 1);
    SetItemNumber(306, d.EffSection.Ae, 9, 2);
    SetItemNumber(307, d.EffSection.Wecx, 9, 2);
    SetItemNumber(308, d.EffSection.Wecy, 9, 2);
    SetItemNumber(310, d.EffRatio1, 6, 3);
    SetItemNumber(311, d.EffRatio2, 6, 3);
    SetItemNumber(312, d.EffRatio3, 6, 3);
    // Post-critical states need a wall held on both edges; never enabled
    // again by the page.
    bool internalWall = false;
    // One wall supported at both ends that is not a tube wall is enough. An empty wall model
    // counts as having none, so states 1 and 2 are then disabled.
    for (const auto& wall : EngineOf(d).WallModel)
      internalWall = internalWall || (wall->SupportedEnds == 2 && wall->IsTubeWall == 0);
    const fs::TPrzekroj* s = Dialog().WorkingSection();
    // A first profile of shape 'R' disables both states whatever the wall model holds.
    const bool roundBar = s != nullptr && s->ProfileCount() > 0 && s->Profiles.front()->FKsztalt == 'R';
    if (!internalWall || roundBar) {
      EnableItem(212, false);
      EnableItem(213, false);
    }
    for (int i = 0; i < 3; ++i) CheckItem(211 + i, r.LocalStabilityState == i ? 1 : 0);
    const EffectiveSectionWalls& walls = d.GoverningWalls;
    SetItemText(320, GoverningWallText(walls.Compression, r.LocalStabilityState));
    SetItemText(321, GoverningWallText(walls.BendingX, r.LocalStabilityState));
    SetItemText(322, GoverningWallText(walls.BendingY, r.LocalStabilityState));
  }
};

// Page 3: the hole areas per wall in a grid over item 240, the positions
// of the weakened sections, and the net-section stresses.
class TDialogWew3 : public TDialogWewStal {
 public:
  explicit TDialogWew3(TDialogStal& dialog) : TDialogWewStal(dialog, 3) {
    OnRecordCheckBox(220, &MemberRecord::EnlargedHoles);
    OnItem(230, [this](int code) {
      if (code != fk::kEnKillFocus) return;
      // There is no comparison with the stored positions: leaving item 230 evaluates the member
      // each time. The refresh then writes the positions back in the form PositionsText gives
      // them.
      ReadPositions(Dialog().Record(), ItemText(230));
      Dialog().Changed();
    });
  }

  QTableWidget* Grid() const { return grid_; }

 protected:
  void SetupWindow() override {
    // The page is the grid's Qt parent and deletes it; grid_ only points to it.
    grid_ = new HoleGrid(this);
    grid_->setObjectName(QStringLiteral("HoleGrid"));
    grid_->setColumnCount(2);
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setTabKeyNavigation(true);
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The sizes are meant for 96 dpi and cut to whole pixels after scaling. At 144 dpi the widths
    // 30 and 75 become 45 and 112, and the row height 18 becomes 27.
    const double scale = logicalDpiX() / 96.0;
    grid_->setColumnWidth(0, static_cast<int>(30 * scale));
    grid_->setColumnWidth(1, static_cast<int>(75 * scale));
    grid_->verticalHeader()->setDefaultSectionSize(static_cast<int>(18 * scale));
    grid_->verticalHeader()->setMinimumSectionSize(1);
    // Qt sends cellChanged for items set by the program as well as for typed text. Without the
    // filling_ test FillGrid would write its own text, rounded to two decimals, back into the
    // areas. Row 0 holds the headings, so row 1 edits the first wall's hole. Only the area is
    // stored here; the evaluation waits until the user moves to another cell or presses Enter.
    QObject::connect(grid_, &QTableWidget::cellChanged, grid_, [this](int row, int column) {
      if (filling_ || column != 1 || row < 1) return;
      auto& holes = Dialog().Record().WallHoles;
      if (static_cast<std::size_t>(row) <= holes.size())
        holes[static_cast<std::size_t>(row - 1)].Area = fk::TextToFloat(grid_->item(row, column)->text().toStdString());
    });
    // Leaving a cell evaluates the areas typed so far and refills the grid from the record, so the
    // text comes back in its usual form. An old row of -1 means there was no current cell before,
    // as on first entry, and nothing to take over. The filling_ test keeps changes of the current
    // cell during a refill from starting another one.
    QObject::connect(grid_, &QTableWidget::currentCellChanged, grid_, [this](int, int, int oldRow, int) {
      if (filling_ || oldRow < 0) return;
      Dialog().Changed();
      FillGrid();
    });
    grid_->enter = [this] {
      Dialog().Changed();
      FillGrid();
    };
    PlaceWindowAtItem(grid_, 240);
    TDialogWewStal::SetupWindow();
    // RefreshPage does not touch the grid, so the rows are filled here and after the grid's own
    // events. A change made elsewhere in the dialog thus does not replace the cells while the user
    // works in them.
    FillGrid();
  }

  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    const auto& v = d.Stress;
    CheckItem(220, r.EnlargedHoles != 0 ? 1 : 0);
    const fs::TPrzekroj* s = Dialog().WorkingSection();
    SetItemNumber(301, s != nullptr ? s->Area : 0, 8, 1);
    // A zero force counts as compression: N = -50 and N = 0 show item 220 and use PsiC, while N =
    // 50 hides the item and uses PsiT.
    const bool compressed = fk::FloatSign(d.N) < 1;
    ShowItem(220, compressed);
    SetItemText(302, compressed ? "†oc:" : "†ot:");
    SetItemNumber(303, compressed ? v.PsiC : v.PsiT, 6, 3);
    SetItemText(230, PositionsText(r, Dialog().Member().Length));
    SetItemText(401, StressAgainstText(v.Sigma, v.FdSigma));
    SetItemNumber(310, v.AvY, 8, 2);
    SetItemNumber(312, v.PsiVy, 6, 3);
    SetItemNumber(313, v.TauY, 8, 1);
    SetItemNumber(320, v.AvX, 8, 2);
    SetItemNumber(322, v.PsiVx, 6, 3);
    SetItemNumber(323, v.TauX, 8, 1);
    SetItemText(402, ShearStressText(v.TauMax, v.FdTau));
    SetItemText(403, fk::FloatToText(8, 1, v.SigmaRed) + (v.SigmaRed < v.FdRed ? " < " : " > ") + fk::FloatToText(4, 0, v.FdRed));
  }

 private:
  class HoleGrid : public QTableWidget {
   public:
    using QTableWidget::QTableWidget;
    // Set by the page after the grid is made; while it is empty, Enter keeps the table's own
    // behaviour.
    std::function<void()> enter;

   protected:
    void keyPressEvent(QKeyEvent* e) override {
      // Return without the base call leaves the key event accepted, so Enter does not travel on to
      // the parent window.
      if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && enter) {
        enter();
        return;
      }
      QTableWidget::keyPressEvent(e);
    }
  };

  void FillGrid() {
    // Has to be set before the first cell is written and cleared after the last one, because both
    // grid handlers look at it to tell the program's writing from the user's.
    filling_ = true;
    const auto& holes = Dialog().Record().WallHoles;
    // One row more than there are walls: the Qt headers are hidden, and row 0 carries the headings
    // as ordinary cells.
    grid_->setRowCount(static_cast<int>(holes.size()) + 1);
    const auto cell = [this](int row, int column, const std::string& text, bool editable) {
      auto* item = new QTableWidgetItem(QString::fromStdString(text));
      // The grid opens an editor on every edit trigger, so the headings and wall numbers have to
      // lose the editable flag to stay fixed.
      if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      // The table takes ownership of the new item and deletes the one it replaces, so repeated
      // filling leaks nothing.
      grid_->setItem(row, column, item);
    };
    cell(0, 0, "Nr:", false);
    cell(0, 1, "Ao:", false);
    for (std::size_t i = 0; i < holes.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      cell(row, 0, std::to_string(row), false);
      cell(row, 1, fk::FloatToText(10, 2, holes[i].Area), true);
    }
    filling_ = false;
  }

  HoleGrid* grid_ = nullptr;
  bool filling_ = false;
};

// Page 4: axial resistance, with the eccentric connection of angles, tees
// and channels.
class TDialogWew4 : public TDialogWewStal {
 public:
  explicit TDialogWew4(TDialogStal& dialog) : TDialogWewStal(dialog, 4) {
    OnRecordCheckBox(230, &MemberRecord::EccentricConnection);
    OnRecordCheckBox(231, &MemberRecord::SingleFastener);
  }

 protected:
  void SetupWindow() override {
    TDialogWewStal::SetupWindow();
    // Decided once when the window is set up, since the refresh does not show or hide item 230
    // again. Without a working section or profiles the check box stays hidden.
    bool offered = false;
    if (const fs::TPrzekroj* s = Dialog().WorkingSection(); s != nullptr && s->ProfileCount() > 0)
      offered = EccentricConnectionOffered(s->Profiles.front()->FKsztalt, s->ProfileCount(), s->Kind);
    ShowItem(230, offered);
  }

  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    const bool eccentric = r.EccentricConnection != 0;
    // The single fastener matters only within an eccentric connection. With EccentricConnection 0
    // and SingleFastener 1 the box 231 and items 303 to 305 are hidden, but the record keeps the 1
    // and they return when 230 is checked again.
    ShowItem(231, eccentric);
    for (int id : {303, 304, 305}) ShowItem(id, eccentric && r.SingleFastener != 0);
    CheckItem(230, eccentric ? 1 : 0);
    CheckItem(231, r.SingleFastener != 0 ? 1 : 0);
    const fs::TPrzekroj* s = Dialog().WorkingSection();
    SetItemNumber(301, s != nullptr ? s->Area : 0, 8, 2);
    SetItemNumber(306, d.Axial.Area, 8, 2);
    SetItemNumber(304, d.Axial.HoleArea, 8, 2);
    SetItemNumber(307, d.N, 8, PageDigits());
    SetItemNumber(308, d.Axial.NR, 8, PageDigits());
    SetItemText(401, fk::FloatSign(d.Axial.NR) != 0 ? RatioText(std::fabs(d.N) / d.Axial.NR) : "");
  }
};

// Page 5: the buckling lengths; the user types κ, the record keeps v.
class TDialogWew5 : public TDialogWewStal {
 public:
  explicit TDialogWew5(TDialogStal& dialog) : TDialogWewStal(dialog, 5) {
    for (int plane : {1, 2})
      for (int which = 0; which < 3; ++which) {
        // Plane 1 has items 240 to 242 and plane 2 items 245 to 247; `which` runs over the
        // restraints A, B and V in that order. Item 247 is therefore plane 2's V, and RefreshPage
        // fills the items by the same rule.
        const int id = (plane == 1 ? 240 : 245) + which;
        OnItem(id, [this, id, plane, which](int code) {
          if (code != fk::kEnKillFocus) return;
          MemberRecord& r = Dialog().Record();
          // Text that ApplyKappa does not take ends the handler with μ as it was. Otherwise the
          // plane's μ is brought up to date from all three restraints and the member's releases
          // before Changed, so that the evaluation finds restraints and μ in agreement.
          if (!ApplyKappa(r, plane, which, ItemText(id).substr(0, 20))) return;
          const std::int32_t release = Dialog().Member().Release;
          if (plane == 1) UpdateBucklingCoefficients(release, r.Mu1, r.RestraintA1, r.RestraintB1, r.RestraintV1);
          else UpdateBucklingCoefficients(release, r.Mu2, r.RestraintA2, r.RestraintB2, r.RestraintV2);
          Dialog().Changed();
        });
      }
    // Lengths and MuOmega differ only in field and lower limit, so one binding serves all four
    // items. ApplyMinimumValue stores the value itself, and its result tells whether an evaluation
    // is needed.
    const auto minimum = [this](int id, double MemberRecord::*field, double least) {
      OnItem(id, [this, id, field, least](int code) {
        if (code == fk::kEnKillFocus && ApplyMinimumValue(Dialog().Record().*field, ItemText(id).substr(0, 20), least))
          Dialog().Changed();
      });
    };
    minimum(243, &MemberRecord::BucklingLength1, kMinBucklingLength);
    minimum(248, &MemberRecord::BucklingLength2, kMinBucklingLength);
    minimum(260, &MemberRecord::MuOmega, kMinMuOmega);
    minimum(261, &MemberRecord::BucklingLengthOmega, kMinBucklingLength);
    OnItem(250, [this](int code) {
      if (code == fk::kBnClicked) RestraintsFromFramecalc("PNDlugoscWyb", kBucklingByCode, kCodeLengthFailedText);
    });
    OnItem(251, [this](int code) {
      if (code == fk::kBnClicked) RestraintsFromFramecalc("DlugoscWyb", kBucklingByStability, kMechanicsLengthFailedText);
    });
    // This mode needs nothing from framecalc, so it is stored at once and the present values
    // become the starting point for typing. The two buttons above leave the mode to
    // RestraintsFromFramecalc, which sets it only after a usable reply.
    OnItem(252, [this](int code) {
      if (code != fk::kBnClicked) return;
      Dialog().Record().BucklingMode = kBucklingGiven;
      Dialog().Changed();
    });
  }

 private:
  // μ and the frame's-plane restraints from framecalc's buckling record;
  // without a reply the user is told and the record stays as it was.
  void RestraintsFromFramecalc(std::string_view item, std::uint8_t mode, std::uint16_t failureText) {
    MemberSession& session = Dialog().Run().Session();
    std::optional<platform::Bytes> reply;
    if (session.Conversation != nullptr) reply = session.Conversation->Request(item);
    // The reply has to hold four reals of 8 bytes, hence 32. No conversation, no reply and a short
    // reply all end here, before any byte is read.
    if (!reply || reply->size() < 32) {
      fk::AppMessageBox(fk::LoadResText(failureText) + " " + fk::FloatToText(4, 0, session.Bar), fk::kMbIconError);
      RefreshPage();  // the mode's button as it stays
      return;
    }
    // Puts a real together from 8 bytes, lowest first, so the result does not depend on the
    // machine's byte order. Six zero bytes followed by F0 and 3F give 1.0.
    const auto real = [&reply](std::size_t offset) {
      std::uint64_t bits = 0;
      for (std::size_t i = 0; i < 8; ++i) bits |= std::uint64_t{(*reply)[offset + i]} << (8 * i);
      return std::bit_cast<double>(bits);
    };
    MemberRecord& r = Dialog().Record();
    r.BucklingMode = mode;
    r.Mu1 = real(0);
    r.RestraintA1 = real(8);
    r.RestraintB1 = real(16);
    r.RestraintV1 = real(24);
    Dialog().Changed();
  }

 protected:
  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const MemberRecord& r = Dialog().Record();
    const bool given = r.BucklingMode == kBucklingGiven;
    const double v1[] = {r.RestraintA1, r.RestraintB1, r.RestraintV1};
    const double v2[] = {r.RestraintA2, r.RestraintB2, r.RestraintV2};
    // Only plane 1's items are enabled by the mode, because framecalc's reply fills that plane
    // alone. The page leaves plane 2's items 245 to 247 open in each mode.
    for (int i = 0; i < 3; ++i) {
      EnableItem(240 + i, given);
      SetItemNumber(240 + i, KappaOfRestraint(v1[i], i == 2), 5, 3);
      SetItemNumber(245 + i, KappaOfRestraint(v2[i], i == 2), 5, 3);
    }
    SetItemNumber(301, r.Mu1, 8, 3);
    SetItemNumber(302, r.Mu2, 8, 3);
    SetItemNumber(243, r.BucklingLength1, 8, 3);
    SetItemNumber(248, r.BucklingLength2, 8, 3);
    SetItemNumber(260, r.MuOmega, 8, 3);
    SetItemNumber(261, r.BucklingLengthOmega, 8, 3);
    // Works only while the constants for by code, by stability and given are 0, 1 and 2, the order
    // of buttons 250 to 252.
    for (int i = 0; i < 3; ++i) CheckItem(250 + i, r.BucklingMode == i ? 1 : 0);
  }
};

// Page 15: battens or lacing, and the equivalent slenderness.
class TDialogWew2w1 : public TDialogWewStal {
 public:
  explicit TDialogWew2w1(TDialogStal& dialog) : TDialogWewStal(dialog, kConnectorSlendernessPage) {
    OnItem(201, [this](int code) {
      if (code != fk::kBnClicked) return;
      // Any nonzero kind means battens and 0 means lacing, here and on page 16. No profile has to
      // be loaded for battens, so the kind is set directly.
      Dialog().Record().ConnectorKind = 1;
      Dialog().Changed();
    });
    const auto edit = [this](int id, bool (*apply)(MemberRecord&, std::string_view, double)) {
      OnItem(id, [this, id, apply](int code) {
        if (code == fk::kEnKillFocus && apply(Dialog().Record(), ItemText(id), Dialog().Member().Length)) {
          Dialog().Changed();
        }
      });
    };
    edit(211, &ApplyBattenWidth);
    // ApplyBattenThickness takes no member length. The lambda gives it the signature `edit`
    // expects and must stay without captures to convert to a function pointer.
    edit(212, [](MemberRecord& r, std::string_view t, double) { return ApplyBattenThickness(r, t); });
    edit(213, &ApplyConnectorSpacing);
    for (int id : {202, 203})
      OnItem(id, [this, id](int code) {
        if (code != fk::kBnClicked) return;
        MemberRecord& r = Dialog().Record();
        // The shape's first catalogue profile is loaded before the kind is switched. If that
        // fails, a member with battens keeps them, and one with lacing keeps its old profile.
        if (!LoadLacingProfile(r, id == 202 ? 'L' : 'U', 0)) {
          RefreshPage();  // the radio buttons show the connectors as they stay
          return;
        }
        r.ConnectorKind = 0;
        Dialog().Changed();
      });
    OnItem(214, [this](int code) {
      if (code != fk::kCbnSelChange) return;
      // The position in the list serves as the catalogue index, which holds because its one entry
      // stands for the catalogue's first record.
      if (LoadLacingProfile(Dialog().Record(), Dialog().Record().ConnectorProfileShape, ItemSelection(214)))
        Dialog().Changed();
    });
    OnItem(215, [this](int code) {
      if (code != fk::kCbnSelChange) return;
      const int i = ItemSelection(215);
      if (i < 0) return;
      const auto number = static_cast<std::int32_t>(ItemData(215, i));
      const std::string name = ItemStrings(215).at(static_cast<std::size_t>(i));
      // The material is looked up by number and name, not by position: the list leaves out
      // materials that are not steel, so its positions differ from the library's. The record gets
      // a pointer to the library's object and does not own it. Choosing the same material again
      // starts no evaluation.
      fs::TMaterial* material = fs::MaterialList().FindMaterial(number, name, fs::kRodzajStal, false);
      if (material == nullptr || material == Dialog().Record().ConnectorMaterial) return;
      Dialog().Record().ConnectorMaterial = material;
      Dialog().Changed();
    });
    OnRecordCheckBox(216, &MemberRecord::Lacing8b);
  }

 protected:
  void SetupWindow() override {
    TDialogWewStal::SetupWindow();
    // The steel materials of the library, the connectors' own selected.
    ClearItemList(215);
    // Stays -1 when the connectors have no material or one that is not in the list. The first
    // entry is then selected for display, and the record is not written here.
    int selected = -1;
    for (const auto& material : fs::MaterialList().Items()) {
      if (material->FRodzaj != fs::kRodzajStal) continue;
      const int i = AddItemString(215, material->FNazwa);
      SetItemData(215, i, material->FNumer);
      if (material.get() == Dialog().Record().ConnectorMaterial) selected = i;
    }
    if (ItemCount(215) > 0) SetItemSelection(215, selected < 0 ? 0 : selected);
  }

  void RefreshPage() override {
    TDialogWewStal::RefreshPage();
    if (!IsApplicable()) return;
    const MemberRecord& r = Dialog().Record();
    const CheckData& d = Dialog().Data();
    SetItemNumber(213, r.DistA, 8, 1);
    const bool battens = r.ConnectorKind != 0;
    CheckItem(201, battens ? 1 : 0);
    CheckItem(202, !battens && r.ConnectorProfileShape == 'L' ? 1 : 0);
    CheckItem(203, !battens && r.ConnectorProfileShape != 'L' ? 1 : 0);
    for (int id : {211, 212, 301, 302, 303, 304}) ShowItem(id, battens);
    for (int id : {214, 216}) ShowItem(id, !battens);
    if (battens) {
      SetItemNumber(211, r.BattenWidth, 8, 1);
      SetItemNumber(212, r.BattenThickness, 8, 1);
    } else {
      CheckItem(216, r.Lacing8b != 0 ? 1 : 0);
      // The list offers the catalogue's first profile only.
      ClearItemList(214);
      // A catalogue gone since the profile was chosen: its stored name (the
      // handlers report the missing file).
      std::string first = FirstCatalogueName(r.ConnectorProfileShape);
      if (first.empty()) first = r.ConnectorProfileName;
      SetItemSelection(214, AddItemString(214, first));
    }
    // An axis shows its items only where its slenderness differs from the equivalent one. LambdaX
    // = 60 with LambdaMX = 75 shows items 310 to 313; with both at 60 they are hidden.
    const bool x = fk::FloatSign(d.Buckling.LambdaX - d.BuiltUp.LambdaMX) != 0;
    const bool y = fk::FloatSign(d.Buckling.LambdaY - d.BuiltUp.LambdaMY) != 0;
    for (int id : {310, 311, 312, 313}) ShowItem(id, x);
    for (int id : {320, 321, 322, 323}) ShowItem(id, y);
    SetItemNumber(310, d.BuiltUp.LambdaVX, 8, 3);
    SetItemNumber(311, d.BuiltUp.LambdaMX, 8, 3);
    SetItemNumber(320, d.BuiltUp.LambdaVY, 8, 3);
    SetItemNumber(321, d.BuiltUp.LambdaMY, 8, 3);
    SetItemNumber(330, d.EffSection.PhiSecondN, 8, 3);
    SetItemNumber(331, d.BranchPhi, 8, 3);
    SetItemNumber(340, d.EffRatio1, 6, 3);
    SetItemNumber(341, d.EffRatio2, 6, 3);
    SetItemNumber(342, d.EffRatio3, 6, 3);
    // For section kinds 7, 8 and 10 both lacing buttons are disabled and battens remain the only
    // choice. The kind comes from the same state the page rules use.
    const std::uint8_t kind = Dialog().CurrentPageState().SectionKind;
    const bool lacing = kind != 7 && kind != 8 && kind != 10;
    EnableItem(202, lacing);
    EnableItem(203, lacing);
  }
};

}  // namespace

// Null means that `n` is not one of the pages made here. The caller owns the page, which goes on
// using `dialog` in its handlers and refreshes and so must not outlive it.
std::unique_ptr<designpages::TDialogWew> CreateFirstPage(TDialogStal& dialog, int n) {
  switch (n) {
    case 0: return std::make_unique<TDialogWew0>(dialog);
    case 1: return std::make_unique<TDialogWew1>(dialog);
    case 2: return std::make_unique<TDialogWew2>(dialog);
    case 3: return std::make_unique<TDialogWew3>(dialog);
    case 4: return std::make_unique<TDialogWew4>(dialog);
    case 5: return std::make_unique<TDialogWew5>(dialog);
    case kConnectorSlendernessPage: return std::make_unique<TDialogWew2w1>(dialog);
    case kConnectorResistancePage: return std::make_unique<TDialogWew2w2>(dialog);
    default: return nullptr;
  }
}

}  // namespace steeldes
