#pragma once
// Shared set-up of the profile tests: a material library holding the
// default steel (number 2) and a timber, and catalogue records built from
// their column values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/core/binary_stream.h"
#include "timbdes/kernel/profile.h"
#include "timbdes/kernel/profile_kinds.h"

namespace timbdes::testing {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framecalc::sections::ResetMaterialState();
    auto steel = std::make_unique<framecalc::sections::TStalMat>();
    steel->FNumer = 2;
    steel->FIDMater16 = 1002;
    steel->FNazwa = "St3S";
    steel->FE = 210000;
    steel->FGestosc = 7850;
    steel->FAlfaT = 1.2e-5;
    steel_ = steel.get();
    framecalc::sections::MaterialList().Add(std::move(steel));
    auto timber = std::make_unique<framecalc::sections::TDrewnoMat>();
    timber->FNumer = 7;
    timber->FIDMater16 = 1007;
    timber->FNazwa = "C24";
    timber->FE = 10500;
    timber->FGestosc = 420;
    timber->FAlfaT = 5e-6;
    timber_ = timber.get();
    framecalc::sections::MaterialList().Add(std::move(timber));
  }
  void TearDown() override { framecalc::sections::ResetMaterialState(); }

  framecalc::sections::TMaterial* steel_ = nullptr;
  framecalc::sections::TMaterial* timber_ = nullptr;
};

// A profile of the kind with its dimensions (mm); both flanges alike.
inline std::unique_ptr<TProfil> ProfileWith(char letter, std::uint8_t production, double h, double s, double g = 0,
                                            double t = 0, double vx = 0, double vy = 0) {
  auto p = ProfilClassOf(letter);
  p->Production = production;
  p->Height = h;
  p->Width = s;
  p->Web = g;
  p->Flange = t;
  p->Width2 = s;
  p->Flange2 = t;
  p->FilletX = vx;
  p->FilletY = vy;
  return p;
}

// Catalogue columns in the record's units (dimensions mm, ex, ey cm).
struct CatalogColumns {
  std::string Name;
  double h = 0, s = 0, g = 0, t = 0, r = 0, r1 = 0, ex = 0, ey = 0, A = 0, Jx = 0, Jy = 0, Dxy = 0, c = 0, i1 = 0;
  double Raise = 0, K = 0, Extra1 = 0, Extra2 = 0, C = 0, Extra4 = 0, Extra5 = 0, Am = 0, Unread = 0;
};

inline TCatalogRecord CatalogRecordOf(const CatalogColumns& k) {
  TCatalogRecord record{};
  platform::SpanWriter out(record);
  std::string name = k.Name;
  name.resize(kNameCapacity, ' ');
  out.Text(name);
  for (double v : {k.h, k.s, k.g, k.t, k.r, k.r1, k.ex, k.ey, k.A, k.Jx, k.Jy, k.Dxy, k.c, k.i1, k.Raise, k.K,
                   k.Extra1, k.Extra2, k.C, k.Extra4, k.Extra5, k.Am, k.Unread}) {
    out.Real48(v);
  }
  return record;
}

}  // namespace timbdes::testing
