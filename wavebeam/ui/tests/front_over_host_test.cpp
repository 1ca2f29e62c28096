// wavebeam's front and design form against framecalc's own service in the
// design host: a row of 10 m girders (bar 1 a corrugated-web girder
// 500 × 200 × 10 with a 2 mm web, bar 2 the same with a 2.2 mm web, bar 3
// two profiles); what the front fetches and pokes back, which bars it
// refuses, the form's designation and mass, a refused profile change, the
// combination list kept between commands, and the real wavebeam program.
#include <gtest/gtest.h>

#include <QImage>

#include <QProcess>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>

#include "beamdesign/ui/testing/front_over_host.h"
#include "designmodule/blocks/task_blocks.h"
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "designmodule/kernel/ui/label_relacji.h"
#include "designmodule/kernel/ui/pret_control.h"
#include "designmodule/kernel/ui/profile_form.h"
#include "designmodule/ui/design_edit.h"
#include "designprotocol/design_items.h"
#include "framecalc/app/core/task_family.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/numeric_edit_logic.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/file_stream.h"
#include "platform/core/settings_store.h"
#include "platform/testing/test_paths.h"
#include "tests/designhost/design_host.h"
#include "wavebeam/dialog/front_rules.h"
#include "wavebeam/dialog/ui/dialog_gl.h"
#include "wavebeam/link/framecalc_exchanges.h"
#include "wavebeam/ui/dde_main.h"

namespace wavebeam {
namespace {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;
namespace fk = framecalc::kernel;
namespace items = designprotocol;
using designhost::TPoked;

fs::TMaterial& Steel(std::uint16_t number, const char* name, double re) {
  for (const auto& m : fs::MaterialList().Items())
    if (m->FRodzaj == fs::kRodzajStal && m->FNumer == number) return *m;
  auto m = fs::CreateMaterial(fs::kRodzajStal);
  m->FNumer = m->FIDMater16 = number;
  m->FNazwa = name;
  m->FE = 205000;
  m->FG = 80000;
  m->FFd = {215, 205, 195, 185};
  m->FRe = {re, re, re, re};
  fs::TMaterial& kept = *m;
  fs::MaterialList().Add(std::move(m));
  return kept;
}

std::unique_ptr<fs::TPrzekroj> GirderSection(double tw, int profiles) {
  fs::TMaterial& steel = Steel(3, "St3S", 235);
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Material = &steel;
  for (int k = 0; k < profiles; ++k) {
    auto p = fs::ProfileWithDimensions('S', fs::kUserDefined, {.h = 520, .s = 200, .g = tw, .t = 10});
    if (!p->CheckDimensions()) return nullptr;
    p->CalcProperties();
    p->FMaterial = &steel;
    p->Fx = 300.0 * k;
    section->Profiles.push_back(std::move(p));
  }
  if (!section->CalcProperties(true)) return nullptr;
  return section;
}

// Three 10 m bars on four supports, group A permanent and B variable; each
// bar has a section of its own, a web tw thick in that many profiles.
bool BuildGirders(const std::vector<std::pair<double, int>>& sections = {{2.0, 1}, {2.2, 1}, {2.0, 2}}) {
  framecalc::app::ClearModel();
  fs::SectionTable().Clear();
  // The shipped library's places: the web's St3SX is 1, St3V (a weaker
  // stand-in here) 4 and 18G2A 10; the grades are taken by name.
  Steel(1, "St3SX", 235);
  Steel(4, "St3V", 215);
  Steel(10, "18G2A", 355);
  for (const auto& [tw, profiles] : sections) {
    auto s = GirderSection(tw, profiles);
    if (!s || fs::SectionTable().Append(std::move(s)) == 0) return false;
  }
  using namespace fm::testing;
  for (int k = 0; k <= 3; ++k) FrameNode(10.0 * k, 0);
  FrameBar(1, 2, fm::kReleaseRigidRigid, 0, 0, 1, 1);
  FrameBar(2, 3, fm::kReleaseRigidRigid, 0, 0, 2, 2);
  FrameBar(3, 4, fm::kReleaseRigidRigid, 0, 0, 3, 3);
  FrameSupport(1, fm::kSupportPin);
  for (int n = 2; n <= 4; ++n) FrameSupport(n, fm::kSupportRoller);
  for (int bar = 1; bar <= 3; ++bar) {
    FrameLoad(bar, fm::kLoadDistributed, 0, 10, 4, 4, 0, 'A');
    FrameLoad(bar, fm::kLoadDistributed, 0, 10, 3, 3, 0, 'B');
  }
  FrameLoad(1, fm::kLoadForce, 4, 0, 20, 0, 0, 'B');
  fm::TModelTables& m = fm::Model();
  m.GroupCount = 2;
  m.Group(1) = fm::TGrupaObcRec{};
  m.Group(1).Letter = 'A';
  m.Group(1).Kind = fm::kGroupPermanent;
  m.Group(2) = fm::TGrupaObcRec{};
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = fm::kGroupVariable;
  m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A') | fm::GroupLetterBit('B');
  return true;
}

class WavebeamFrontOverHost : public beamdesign::testing::TFrontOverHost<TDDEMain, TDialogGL> {
 protected:
  WavebeamFrontOverHost() : TFrontOverHost("wavebeam_front_", std::string(items::kItemCorrugatedBeam)) {}

  // `more` adds to the frame before framecalc's service starts.
  void Start(const std::vector<std::pair<double, int>>& sections = {{2.0, 1}, {2.2, 1}, {2.0, 2}},
             const std::function<void()>& more = {}) {
    ASSERT_TRUE(BuildGirders(sections));
    if (more) more();
    StartFront();
  }
};

// The front form is not plain black: its picture fills it, the girder's
// flanges and web drawn in the steel's colour.
TEST(WavebeamFront, ThePictureFillsTheForm) {
  TDDEMain front(1, 0);
  front.show();
  QApplication::processEvents();
  ASSERT_NE(front.Image1, nullptr);
  EXPECT_GT(front.Image1->height(), front.height() / 2);
  EXPECT_GE(front.Image1->width(), front.width() - 30);
  const QImage image = front.Image1->grab().toImage();
  int coloured = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (QColor(image.pixel(x, y)).blue() > 100) ++coloured;
  EXPECT_GT(coloured, image.width() * image.height() / 4 / 20);
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  EXPECT_TRUE(front.grab().save(dir + "/wavebeam_front.png"));
}

TEST_F(WavebeamFrontOverHost, ClosingUnchangedPokesTwoZeroBytes) {
  Start();
  QString symbol, mass, relation;
  duringForm_ = [&](TDialogGL& form) {
    symbol = form.LabelSymbol->text();
    mass = form.StatusPanel0->text();
    relation = form.Relations[kCheckTopFlange]->Caption();
    form.resize(900, 800);
    const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
    QDir().mkpath(dir);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(dir + "/wavebeam_form.png"));
    form.hide();
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_EQ(shown_, 1);
  EXPECT_EQ(form_->windowTitle().toStdString(), "Blachownice ze środnikiem falistym - Pręt: 1");
  EXPECT_EQ(symbol.toStdString(), "WTA 500 - 200 x 10");
  EXPECT_EQ(mass.toStdString(), "Masa: 408 kg");
  EXPECT_FALSE(relation.isEmpty());
  const auto pokes = Pokes();
  ASSERT_EQ(pokes.size(), 1u);
  EXPECT_EQ(pokes[0].Data, (platform::Bytes{0, 0}));
}

// The marker's distances from the two ends stand under the bar drawing:
// a typed distance moves the marker and the values at it; the extremes
// disable the boxes with the drawing.
TEST_F(WavebeamFrontOverHost, TheMarkerBoxesMoveTheMarkerUntilTheExtremesAreShown) {
  Start();
  QString a, b, momentMid, momentMoved;
  double moved = 0;
  bool enabledAtOpen = false, enabledAtExtremes = true;
  duringForm_ = [&](TDialogGL& form) {
    a = form.ExA->Text();
    b = form.ExB->Text();
    enabledAtOpen = form.ExA->isEnabled() && form.ExB->isEnabled();
    momentMid = form.LabelMx->text();
    form.ExA->SetText(QStringLiteral("1"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(form.ExA, &out);
    moved = form.RysPreta->Polozenie();
    momentMoved = form.LabelMx->text();
    form.CBEkstremalne->click();
    enabledAtExtremes = form.ExA->isEnabled() || form.ExB->isEnabled();
    form.hide();
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  EXPECT_EQ(a.toStdString(), "5,00");
  EXPECT_EQ(b.toStdString(), "5,00");
  EXPECT_TRUE(enabledAtOpen);
  EXPECT_NEAR(moved, 0.1, 1e-9);
  EXPECT_NE(momentMoved, momentMid);
  EXPECT_FALSE(enabledAtExtremes);
}

// The boxes show the decimals of their quantity; a value typed with more
// stays whole however often the box is left.
TEST_F(WavebeamFrontOverHost, TheBoxesShowTheirDecimalsAndKeepWhatWasTyped) {
  Start();
  QString mix, lx, c, offset;
  double kept = 0, keptAgain = 0;
  QString shown;
  duringForm_ = [&](TDialogGL& form) {
    mix = form.Emix->Text();
    lx = form.ESkx->Text();
    c = form.ECg->Text();
    offset = form.EOdWezlaA->Text();
    form.ECg->SetText(QStringLiteral("8,345"));
    form.ECg->CheckText();
    emit form.ECg->Exited();
    kept = front_->DesignData().BracingTop;
    shown = form.ECg->Text();
    form.ECg->CheckText();
    emit form.ECg->Exited();
    keptAgain = front_->DesignData().BracingTop;
    form.hide();
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  EXPECT_EQ(mix.toStdString(), "0,827");
  EXPECT_EQ(lx.toStdString(), "10,00");
  EXPECT_EQ(c.toStdString(), "10,00");
  EXPECT_EQ(offset.toStdString(), "0");
  EXPECT_EQ(kept, 8.345);
  EXPECT_EQ(shown.toStdString(), "8,35");
  EXPECT_EQ(keptAgain, 8.345);
}

// Without printview bound "Do&kument" stays disabled; the report, in every
// language, is whole: no field or section left, the task's name, the
// drawings, the steel of the switch.
TEST_F(WavebeamFrontOverHost, TheReportInEveryLanguage) {
  Start();
  fk::Parametry2DModel& o = fk::Parametry2D();
  const std::string folder = o.FolderArkuszy;
  std::vector<std::string> reports;
  bool document = true;
  duringForm_ = [&](TDialogGL& form) {
    document = form.Podglad->isEnabled();
    o.FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
    form.RB18G2A->click();
    form.CBEkstremalne->click();
    for (int l = 0; l < 5; ++l) reports.push_back(form.BuildReport(100, l % 2 == 1, l));
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala {nad} rampą");
  o.FolderArkuszy = folder;
  EXPECT_FALSE(document);
  ASSERT_EQ(reports.size(), 5u);
  for (std::size_t l = 0; l < reports.size(); ++l) {
    const std::string& r = reports[l];
    ASSERT_FALSE(r.empty()) << l;
    EXPECT_EQ(r.rfind("{\\rtf1", 0), 0u) << l;
    EXPECT_EQ(r.find("$"), std::string::npos) << l << ": " << r.substr(r.find('$'), 30);
    EXPECT_EQ(r.find("(*"), std::string::npos) << l;
    EXPECT_NE(r.find("hala \\{nad\\} ramp\\u261?"), std::string::npos) << l;
    EXPECT_NE(r.find("\\pict"), std::string::npos) << l;
    EXPECT_NE(r.find("18G2A"), std::string::npos) << l;
    EXPECT_NE(r.find("WTA 500 - 200 x 10"), std::string::npos) << l;
  }
}

// Without a given µx the form shows the factor the stability values were
// computed with: framecalc's, which comes anew with each load state.
TEST_F(WavebeamFrontOverHost, TheBucklingFactorShownIsTheOneTheStabilityUsed) {
  Start();
  std::vector<double> shown, used;
  duringForm_ = [&](TDialogGL& form) {
    for (const double factor : {1.0, 2.5}) {
      front_->State().BucklingFactor = factor;
      form.Recompute();
      shown.push_back(form.Emix->Value());
      used.push_back(form.Checks()->Effects().Flanges[kBottomCompression].Mi);
    }
    // A given factor stays as the user gave it.
    form.CBmiX_zadane->click();
    form.Emix->SetValue(0.7);
    emit form.Emix->Exited();
    front_->State().BucklingFactor = 3;
    form.Recompute();
    shown.push_back(form.Emix->Value());
    used.push_back(form.Checks()->Effects().Flanges[kBottomCompression].Mi);
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_EQ(used, (std::vector<double>{1.0, 2.5, 0.7}));
  EXPECT_EQ(shown, used);
}

// Bar 1 pushed 20 kN along itself near node B is compressed from node A to
// there: the form shows λid (red only above 250), the second-order moment
// and shear and each flange's NgRk,g.
TEST_F(WavebeamFrontOverHost, StabilityAboutXAndTheGlobalFlangeResistanceAreShown) {
  constexpr double kPush = 20;
  Start({{2.0, 1}, {2.2, 1}, {2.0, 2}}, [] { fm::testing::FrameLoad(1, fm::kLoadForce, 9.5, 0, kPush, 0, -90, 'A'); });
  const TGirderSection g = wavebeam::GirderSection(520, 200, 10, 200, 10, 2);
  // λid² = (µ lx / ix)² + 25.9 (A1 + A2) / (hw tw 155/178), µ 1.
  const double web = 25.9 * (g.A1 + g.A2) / (g.Hw * g.Tw * 155 / 178);
  const auto lx = [&](double lambda) { return std::sqrt(lambda * lambda - web) * g.Ix_r; };
  struct Seen {
    std::string lambda, m2, v2, ngrkg, ngrkg_;
    bool red;
    double nmin;
  };
  std::vector<Seen> seen;
  duringForm_ = [&](TDialogGL& form) {
    form.CBmiX_zadane->click();
    form.Emix->SetValue(1);
    emit form.Emix->Exited();
    for (const double lambda : {250.0, 250.01}) {
      form.ESkx->SetValue(lx(lambda));
      emit form.ESkx->Exited();
      const bool red = form.LabelLambdaID->autoFillBackground() &&
                       form.LabelLambdaID->palette().color(QPalette::Window) == QColor(255, 0, 0);
      seen.push_back({form.LabelLambdaID->text().toStdString(), form.LabelM2->text().toStdString(),
                      form.LabelV2->text().toStdString(), form.LabelNRkg->text().toStdString(),
                      form.LabelNRkg_->text().toStdString(), red,
                      form.Checks()->Effects().Flanges[kTopCompression].Nmin});
    }
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  ASSERT_EQ(seen.size(), 2u);
  const int digits = fk::Parametry2D().IloscCyfr;
  const double pi = std::numbers::pi;
  // Loads of both kinds inside the span: kc 1; c the bar's 10 m.
  const double ngrkg = 1e-6 * (pi / 2) / std::sqrt(12.0) * std::sqrt(205000.0 * 235) * 200 * 200 * 10 / 10;
  const double lambdas[] = {250, 250.01};
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_NEAR(seen[k].nmin, -kPush, 1e-9) << k;
    EXPECT_EQ(seen[k].lambda, fk::FormatFixed(lambdas[k], 15, 2)) << k;
    EXPECT_EQ(seen[k].red, k == 1) << "red above 250 only";
    const double nki = 0.1 * pi * pi * 205000 * g.A / (lambdas[k] * lambdas[k]);
    const double mii = kPush * (lx(lambdas[k]) / 500) / (1 - kPush / nki);
    // MII takes the sign of M at the record.
    EXPECT_TRUE(seen[k].m2 == fk::FormatFixed(mii, 15, digits) || seen[k].m2 == fk::FormatFixed(-mii, 15, digits))
        << k << ": " << seen[k].m2 << " against " << mii;
    EXPECT_EQ(seen[k].v2, fk::FormatFixed(pi * mii / lx(lambdas[k]), 15, digits)) << k;
    EXPECT_EQ(seen[k].ngrkg, fk::FormatFixed(ngrkg, 15, 1)) << k;
    EXPECT_EQ(seen[k].ngrkg_, fk::FormatFixed(ngrkg, 15, 1)) << k;
  }
}

// A bracing spacing of 15 m for a flange 200 mm wide gives λg = 259.8: the
// message and that box on red; 14.4 m (λg 249.4) brings the window colour back.
TEST_F(WavebeamFrontOverHost, ATooWideBracingSpacingShowsOnRed) {
  Start();
  std::vector<std::pair<QColor, QColor>> colours;
  std::vector<std::string> status;
  duringForm_ = [&](TDialogGL& form) {
    for (const double c : {15.0, 14.4}) {
      form.ECg->SetValue(c);
      emit form.ECg->Exited();
      colours.emplace_back(form.ECg->ShownColor(), form.ECd->ShownColor());
      status.push_back(front_->State().Status.Panel1);
    }
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  ASSERT_EQ(colours.size(), 2u);
  const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
  EXPECT_EQ(colours[0].first, QColor(255, 0, 0));
  EXPECT_EQ(colours[0].second, window);
  EXPECT_EQ(status[0], kTextBracingTooWide);
  EXPECT_EQ(colours[1].first, window);
  EXPECT_NE(status[1], kTextBracingTooWide);
}

TEST_F(WavebeamFrontOverHost, WhatPokesTheFullBlock) {
  Start();
  const std::pair<const char*, std::function<void(TDialogGL&)>> cases[] = {
      {"µx given, µx still 1.0", [](TDialogGL& form) { form.CBmiX_zadane->click(); }},
      {"a second spread width", [this](TDialogGL&) { front_->DesignData().Rozdzial[2].A2 = 80; }},
      {"18G2A flanges",
       [](TDialogGL& form) {
         form.RB18G2A->click();
         EXPECT_EQ(form.Labelfyk->text().toStdString(), "355");
         EXPECT_EQ(form.Labelfyk_w->text().toStdString(), "235");
       }},
  };
  for (const auto& [what, change] : cases) {
    const std::size_t before = Pokes().size();
    duringForm_ = change;
    Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
    const auto pokes = Pokes();
    ASSERT_EQ(pokes.size(), before + 1) << what;
    ASSERT_GT(pokes.back().Data.size(), 2u) << what;
    EXPECT_EQ(pokes.back().Data[2], items::kKindCorrugatedBeam) << what;
  }
}

// Offsets whose sum reaches the bar's 10 m are refused with the range left
// by the other end's, and the girder keeps its checks.
TEST_F(WavebeamFrontOverHost, OffsetsReachingTheBarsLengthAreRefused) {
  Start();
  QString caption;
  duringForm_ = [&](TDialogGL& form) {
    form.CBEkstremalne->click();
    const auto type = [](designmodule::TDesignFloatEdit* e, const char* text) {
      e->setText(text);
      e->CheckText();
      emit e->Exited();
    };
    type(form.EOdWezlaA, "11000");
    type(form.EOdWezlaB, "4000");
    type(form.EOdWezlaA, "6000");
    caption = form.Relations[kCheckTopFlange]->Caption();
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], fk::FloatRangeMessage(0, 10000));
  EXPECT_EQ(boxes_[1], fk::FloatRangeMessage(0, 6000));
  EXPECT_EQ(front_->DesignData().OffsetA, 0.0);
  EXPECT_EQ(front_->DesignData().OffsetB, 4.0);
  EXPECT_FALSE(caption.isEmpty());
}

TEST_F(WavebeamFrontOverHost, ThinWebsAndTwoProfilesAreRefused) {
  Start();
  for (const int bar : {2, 3}) {
    boxes_.clear();
    Run("Wymiaruj " + std::to_string(bar) + " -1 1 5.000 {n} {n} hala");
    ASSERT_EQ(boxes_.size(), 1u) << bar;
    EXPECT_EQ(boxes_[0], beamdesign::kTextBadSection) << bar;
  }
  EXPECT_EQ(shown_, 0);
  EXPECT_TRUE(Pokes().empty());
}

TEST_F(WavebeamFrontOverHost, APickedThinWebIsRefusedAndTheGirderKept) {
  Start();
  QString symbol;
  duringForm_ = [&](TDialogGL& form) {
    form.ExecProfileForm = [](designmodule::TFormProfil& picker) {
      std::unique_ptr<designmodule::TProfil> p = picker.TakeProfil();
      p->Web = 2.2;
      picker.SetProfil(*p);
      return static_cast<int>(QDialog::Accepted);
    };
    form.ChangeBarProfil();
    symbol = form.LabelSymbol->text();
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], kTextBadGirder);
  EXPECT_EQ(symbol.toStdString(), "WTA 500 - 200 x 10");
  const std::vector<std::string>& journal = host_.Journal();
  for (const std::string& line : journal) EXPECT_NE(line.rfind("poke Przekroje32", 0), 0u) << line;
}

TEST_F(WavebeamFrontOverHost, ASecondBarAddsOnlyItsNewPairs) {
  Start();
  const std::uint32_t a = fm::GroupLetterBit('A'), ab = a | fm::GroupLetterBit('B');
  fm::TCombinationArrays arrays;
  arrays.Pr.resize(3);
  for (int bar = 0; bar < 2; ++bar) {
    for (fm::TKombExtreme* e :
         {&arrays.Pr[bar].MaxStress, &arrays.Pr[bar].MaxAbsM, &arrays.Pr[bar].MinM, &arrays.Pr[bar].MaxM,
          &arrays.Pr[bar].MaxAbsT, &arrays.Pr[bar].MaxAbsN, &arrays.Pr[bar].MinN, &arrays.Pr[bar].MaxN,
          &arrays.Pr[bar].MaxRelDeflection})
      e->Tag.Groups = fm::GroupSetToTag(ab);
  }
  arrays.Pr[0].MaxAbsT.Tag.Groups = fm::GroupSetToTag(a);
  platform::WriteFileBytes((dir_ / ("Temp" + std::to_string(host_.Handle()) + ".kvk")).string(),
                           fm::EncodeCombinationFile({}, arrays));
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  EXPECT_EQ(front_->State().CombinationList, (std::vector<designmodule::TLoadSetPair>{{ab, 0}, {a, 0}}));
  // Bar 2 is refused, but its pairs were read before: only none are new.
  Run("Wymiaruj 2 -1 1 5.000 {n} {n} hala");
  EXPECT_EQ(front_->State().CombinationList, (std::vector<designmodule::TLoadSetPair>{{ab, 0}, {a, 0}}));
}

TEST_F(WavebeamFrontOverHost, ASecondOrderTaskOpensWithoutCombinations) {
  Start();
  platform::WriteFileBytes((dir_ / ("Temp" + std::to_string(host_.Handle()) + ".kvk")).string(),
                           fm::EncodeCombinationFile({}, fm::TCombinationArrays{}));
  bool komb = true, enabled = false, kombFirstOrder = false;
  duringForm_ = [&](TDialogGL& form) {
    // The side file was read: the combinations can be scanned.
    enabled = form.CBKomb->isEnabled();
    front_->State().Komb = true;
    form.FormShow();
    kombFirstOrder = form.CBKomb->isChecked();
    // The same task computed to second order opens without them.
    front_->Task().SecondOrder = 1;
    front_->State().Komb = true;
    form.FormShow();
    komb = form.CBKomb->isChecked();
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(kombFirstOrder);
  EXPECT_FALSE(komb);
}

// A framecalc that stops answering: the wait ends after the answer limit
// with the broken link's text and an orderly end, nothing poked.
TEST_F(WavebeamFrontOverHost, ASilentFramecalcEndsTheRealProgramWithTheBrokenLinkText) {
  ASSERT_TRUE(BuildGirders());
  ExpectSilentFramecalcEndsTheProgram(platform::testing::TestPath("PROGRAM_FOLDER") + "/wavebeam", "Wymiaruj 1 -1 1 5.000 {n} {n} hala", 1);
}

TEST_F(WavebeamFrontOverHost, TheRealProgramDesignsAGirderWithNobodyAtTheForm) {
  ASSERT_TRUE(BuildGirders());
  ASSERT_TRUE(host_.Start());
  platform::SettingsStore::SetUserFile(dir_ / "registry.ini");
  fk::Parametry2DModel options = fk::Parametry2D();
  options.FolderRoboczy = dir_.string() + "/";
  options.SaveToRegistry();
  platform::SettingsStore::SetUserFile({});
  fk::ResetParametry2D();
  ASSERT_TRUE(fs::MaterialList().SaveToFile(dir_ / "Mater32.lib"));
  qputenv("FC_DESIGN_SCRIPTED", "1");
  qputenv("FC_SETTINGS_FILE", QByteArray::fromStdString((dir_ / "registry.ini").string()));
  ASSERT_TRUE(host_.StartProgram(platform::testing::TestPath("PROGRAM_FOLDER") + "/wavebeam"));
  qunsetenv("FC_SETTINGS_FILE");
  EXPECT_TRUE(host_.Execute("Wymiaruj 1 -1 1 5.000 {n} {n} hala"));
  qunsetenv("FC_DESIGN_SCRIPTED");
  const auto pokes = Pokes();
  ASSERT_EQ(pokes.size(), 1u);
  EXPECT_EQ(pokes[0].Data, (platform::Bytes{0, 0}));
  // A stray conversation ends and the program serves on; framecalc ending
  // its own conversation ends it.
  designmodule::TDdeClientConvPrv partner;
  ASSERT_TRUE(partner.SetLink("wavebeam", "WAVEBEAMServer" + std::to_string(host_.Handle())));
  partner.CloseLink();
  EXPECT_TRUE(host_.Execute("Wymiaruj 1 -1 1 5.000 {n} {n} hala"));
  EXPECT_EQ(host_.Program()->state(), QProcess::Running);
  host_.EndConversation();
  const std::optional<int> code = host_.WaitForProgram(20000);
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
}

// One girder of three equal 10 m bars between two supports under a uniform
// load, the middle bar designed: the shear deflection at the girder's
// middle is q·X·(L − X) / (2·GAw) over the whole 30 m, the unit-force sums
// of the designed bar and the closed integrals of the other two together.
TEST_F(WavebeamFrontOverHost, TheShearDeflectionOfAGirderOfThreeBarsIsTheWholeGirders) {
  {
    // Supports at the girder's ends only, group A alone.
    framecalc::app::ClearModel();
    fs::SectionTable().Clear();
    Steel(1, "St3SX", 235);
    Steel(4, "St3V", 215);
    Steel(10, "18G2A", 355);
    for (int k = 0; k < 3; ++k) {
      auto section = GirderSection(2.5, 1);
      ASSERT_TRUE(section && fs::SectionTable().Append(std::move(section)) != 0);
    }
    fm::TModelTables& m = fm::Model();
    using namespace fm::testing;
    for (int k = 0; k <= 3; ++k) FrameNode(10.0 * k, 0);
    FrameBar(1, 2, fm::kReleaseRigidRigid, 0, 0, 1, 1);
    FrameBar(2, 3, fm::kReleaseRigidRigid, 0, 0, 2, 2);
    FrameBar(3, 4, fm::kReleaseRigidRigid, 0, 0, 3, 3);
    FrameSupport(1, fm::kSupportPin);
    FrameSupport(4, fm::kSupportRoller);
    for (int bar = 1; bar <= 3; ++bar) FrameLoad(bar, fm::kLoadDistributed, 0, 10, 4, 4, 0, 'A');
    m.GroupCount = 1;
    m.Group(1) = fm::TGrupaObcRec{};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = fm::kGroupPermanent;
    m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A');
  }
  StartFront();
  std::optional<double> shown, alone;
  double q = 0;
  duringForm_ = [&](TDialogGL& form) {
    TZadanie& task = front_->Task();
    shown = form.ShearDeflectionAt(5.0);
    double buckling = 0;
    TGirderFramecalcExchanges exchanges(*front_->DdeClientConv, task, buckling, host_.Handle());
    TShearDeflection own(exchanges, nullptr);
    alone = own.At(task, 1, WebShearStiffness(2.5, 500), 5.0);
    const designmodule::TWynikiPreta& r = *task.Prety[1]->CurrentResults;
    q = (r.ValueAt(designmodule::FunTnaca, -1, 0, 2.0) - r.ValueAt(designmodule::FunTnaca, -1, 0, 8.0)) / 6;
  };
  Run("Wymiaruj 2 -1 1 1.000 {n} {n} hala");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  ASSERT_TRUE(shown && alone);
  const double closed = std::abs(q) * 15 * 15 / (2 * WebShearStiffness(2.5, 500));
  EXPECT_NEAR(std::abs(*shown), closed, 0.005 * closed);
  // The designed bar alone holds only the middle third's share (1/9).
  EXPECT_NEAR(std::abs(*alone), closed / 9, 0.01 * closed);
}

// A 15 m girder of three 5 m bars, WTS 606 - 250 x 12 with a 2.5 mm web,
// between two supports under 12.124 kN/m: the deflection at its middle is
// framecalc's bending line plus the web's shear term. The bending part
// comes from framecalc's analysis, with the I of the bar's section as
// framecalc computes it (flanges with their own inertia and the web as a
// flat plate), not from the girder's flange-only Ix of the checks; a hand
// sum with that Ix gives a larger deflection.
TEST_F(WavebeamFrontOverHost, TheDeflectionOfAGirderOfThreeBarsIsFramecalcsBendingAndTheWebsShear) {
  constexpr double kQ = 12.124, kL = 15, kE = 205000, kTw = 2.5, kHw = 606;
  double jBend = 0;
  {
    framecalc::app::ClearModel();
    fs::SectionTable().Clear();
    Steel(1, "St3SX", 235);
    Steel(4, "St3V", 215);
    Steel(10, "18G2A", 355);
    for (int k = 0; k < 3; ++k) {
      fs::TMaterial& steel = Steel(3, "St3S", 235);
      auto section = std::make_unique<fs::TPrzekroj>();
      section->Material = &steel;
      auto p = fs::ProfileWithDimensions('S', fs::kUserDefined, {.h = 630, .s = 250, .g = kTw, .t = 12});
      ASSERT_TRUE(p->CheckDimensions());
      p->CalcProperties();
      p->FMaterial = &steel;
      section->Profiles.push_back(std::move(p));
      ASSERT_TRUE(section->CalcProperties(true));
      jBend = section->JBend;
      ASSERT_NE(fs::SectionTable().Append(std::move(section)), 0);
    }
    fm::TModelTables& m = fm::Model();
    using namespace fm::testing;
    for (int k = 0; k <= 3; ++k) FrameNode(5.0 * k, 0);
    for (int bar = 1; bar <= 3; ++bar) FrameBar(bar, bar + 1, fm::kReleaseRigidRigid, 0, 0, bar, bar);
    FrameSupport(1, fm::kSupportPin);
    FrameSupport(4, fm::kSupportRoller);
    for (int bar = 1; bar <= 3; ++bar) FrameLoad(bar, fm::kLoadDistributed, 0, 5, kQ, kQ, 0, 'A');
    m.GroupCount = 1;
    m.Group(1) = fm::TGrupaObcRec{};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = fm::kGroupPermanent;
    m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A');
  }
  StartFront();
  std::optional<double> shown, bending, shear;
  duringForm_ = [&](TDialogGL& form) {
    ASSERT_NE(form.Checks(), nullptr);
    shown = form.Checks()->Effects().Deflection.A;
    bending = front_->Task().Prety[1]->CurrentResults->ValueAt(designmodule::FunUgiecie, -1, 0, 2.5);
    shear = form.ShearDeflectionAt(2.5);
  };
  Run("Wymiaruj 2 -1 1 5.000 {n} {n} hala");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  ASSERT_TRUE(shown && bending && shear);
  // framecalc's I of the section: the flanges about the axis with their own
  // inertia, and the web as a flat 2.5 x 606 plate (cm⁴).
  const double flanges = 2 * (250 * 12 * 12 * 12 / 12.0 + 250 * 12 * 309.0 * 309.0) * 1e-4;
  const double web = kTw * kHw * kHw * kHw / 12 * 1e-4;
  EXPECT_NEAR(jBend, flanges + web, 1e-6 * jBend);
  const double ei = kE * 1e3 * jBend * 1e-8;  // kNm²
  const double closedBending = 5 * kQ * std::pow(kL, 4) / (384 * ei);
  const double closedShear = kQ * kL * kL / (8 * WebShearStiffness(kTw, kHw));
  EXPECT_NEAR(std::abs(*bending), closedBending, 0.002 * closedBending);
  EXPECT_NEAR(std::abs(*shear), closedShear, 0.005 * closedShear);
  EXPECT_NEAR(std::abs(*shown), (closedBending + closedShear) * 1000, 0.003 * (closedBending + closedShear) * 1000);
  // The checks' Ix holds the flange areas at their lever arm only: a hand
  // sum with it overstates the bending deflection by the web's share.
  const double hs = 0.001 * (630 - 6 - 6);
  const double ix = 3000.0 * 3000.0 / 6000.0 * hs * hs * 100;
  EXPECT_GT(5 * kQ * std::pow(kL, 4) / (384 * kE * 1e3 * ix * 1e-8), 1.05 * closedBending);
}

// The shear deflection of bar 1 takes in the shear work of every other
// girder bar of the frame, with the program's own set-up of the command:
// bar 2 (a 2.5 mm web) always, bar 3 when it is a girder (a 3 mm web) and
// not when it has two profiles.
TEST_F(WavebeamFrontOverHost, TheDeflectionTakesInEveryOtherGirderBar) {
  const std::pair<const char*, std::vector<std::pair<double, int>>> frames[] = {
      {"two girder bars", {{2.0, 1}, {2.5, 1}, {2.0, 2}}},
      {"three girder bars", {{2.0, 1}, {2.5, 1}, {3.0, 1}}},
  };
  for (const auto& [what, sections] : frames) {
    Start(sections);
    constexpr double kX = 5;
    std::optional<double> shown, expected, alone, deflection, bending;
    duringForm_ = [&](TDialogGL& form) {
      TZadanie& task = front_->Task();
      double buckling = 0;
      TGirderFramecalcExchanges exchanges(*front_->DdeClientConv, task, buckling, host_.Handle());
      // The girder bars of the frame and their webs, as the test builds them.
      const std::map<std::size_t, double> webs = sections[2].second == 1
                                                     ? std::map<std::size_t, double>{{1, 2.5}, {2, 3.0}}
                                                     : std::map<std::size_t, double>{{1, 2.5}};
      TShearDeflection all(exchanges, [&](const TPret& bar) {
        for (const auto& [k, tw] : webs)
          if (task.Prety[k].get() == &bar) return WebShearStiffness(tw, 500);
        return 0.0;
      });
      TShearDeflection own(exchanges, nullptr);
      shown = form.ShearDeflectionAt(kX);
      expected = all.At(task, 0, WebShearStiffness(2.0, 500), kX);
      alone = own.At(task, 0, WebShearStiffness(2.0, 500), kX);
      ASSERT_NE(form.Checks(), nullptr);
      deflection = form.Checks()->Effects().Deflection.A;
      bending = task.Prety[0]->CurrentResults->ValueAt(designmodule::FunUgiecie, -1, 0, kX);
    };
    Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
    EXPECT_TRUE(boxes_.empty()) << what << ": " << boxes_[0];
    ASSERT_TRUE(shown && expected && alone && deflection && bending) << what;
    EXPECT_NEAR(*shown, *expected, 1e-12) << what;
    EXPECT_GT(std::abs(*expected - *alone), 0.005 * std::abs(*alone)) << what << ": the other bars count";
    EXPECT_NEAR(*deflection, (*bending + *expected) * 1000, 1e-9) << what;
    front_.reset();
    form_.reset();
    host_.Stop();
  }
}

// The deflected shape is drawn over the bar's diagrams, dropped while the
// combinations are scanned and drawn again after.
TEST_F(WavebeamFrontOverHost, TheDeflectedShapeShowsOnTheBarOutsideTheCombinations) {
  Start();
  platform::WriteFileBytes((dir_ / ("Temp" + std::to_string(host_.Handle()) + ".kvk")).string(),
                           fm::EncodeCombinationFile({}, fm::TCombinationArrays{}));
  std::vector<bool> shown;
  duringForm_ = [&](TDialogGL& form) {
    shown.push_back(form.RysPreta->SecondDrawing() != nullptr);
    form.CBKomb->click();
    shown.push_back(form.RysPreta->SecondDrawing() != nullptr);
    form.CBKomb->click();
    shown.push_back(form.RysPreta->SecondDrawing() != nullptr);
  };
  Run("Wymiaruj 1 -1 1 5.000 {n} {n} hala");
  EXPECT_TRUE(boxes_.empty()) << boxes_[0];
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace wavebeam
