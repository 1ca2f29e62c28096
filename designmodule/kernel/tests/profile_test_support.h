#pragma once
// Shared set-up of the profile tests: a material library holding the
// default steel (number 2) and a timber, and catalogue records built from
// their column values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "designmodule/kernel/profile.h"
#include "designmodule/kernel/profile_kinds.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/core/binary_stream.h"

namespace designmodule::testing {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framecalc::sections::ResetMaterialState();
    steel_ = AddMaterial(framecalc::sections::kRodzajStal, 2, "St3S", 210000, 7850, 1.2e-5);
    timber_ = AddMaterial(framecalc::sections::kRodzajDrewno, 7, "C24", 10500, 420, 5e-6);
  }
  void TearDown() override { framecalc::sections::ResetMaterialState(); }

  // A library material; its second number is 1000 more than its number.
  static framecalc::sections::TMaterial* AddMaterial(std::uint8_t kind, std::uint16_t number, const char* name,
                                                     double e, double density, double alphaT) {
    auto m = framecalc::sections::CreateMaterial(kind);
    m->FNumer = number;
    m->FIDMater16 = static_cast<std::uint16_t>(number + 1000);
    m->FNazwa = name;
    m->FE = e;
    m->FGestosc = density;
    m->FAlfaT = alphaT;
    framecalc::sections::TMaterial* raw = m.get();
    framecalc::sections::MaterialList().Add(std::move(m));
    return raw;
  }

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

}  // namespace designmodule::testing
