#pragma once
// Shared set-up of the section and weld tests: a small material library
// (steel number 2, timber, concrete), an empty section table, and profiles
// built from dimensions and placed in a section.
#include <gtest/gtest.h>

#include <memory>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/profile_shapes.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/process_state.h"

namespace framecalc::sections::testing {

class SectionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    steel = AddMaterial(kRodzajStal, 2, "S235", 210000, 215, 1.2e-5, 7850);
    timber = AddMaterial(kRodzajDrewno, 5, "C24", 11000, 24, 5e-6, 420);
    concrete = AddMaterial(kRodzajBeton, 7, "C30/37", 32000, 20, 1e-5, 2500);
  }

  static TMaterial* AddMaterial(std::uint8_t kind, std::uint16_t number, const char* name, double e, double r,
                                double alfaT, double density) {
    std::unique_ptr<TMaterial> m = CreateMaterial(kind);
    m->FNumer = number;
    m->FIDMater16 = number;
    m->FNazwa = name;
    m->FE = e;
    m->FRo = r;
    m->FAlfaT = alfaT;
    m->FGestosc = density;
    TMaterial* raw = m.get();
    MaterialList().Add(std::move(m));
    return raw;
  }

  // A user-defined profile of the dimensions (mm), placed at (x, y) and
  // turned by fi degrees, mirrored when asked.
  static std::unique_ptr<TProfil> Profile(char letter, const ProfileDimensions& d, TMaterial* material, double x = 0,
                                          double y = 0, double fi = 0, bool mirrored = false) {
    std::unique_ptr<TProfil> p = ProfileWithDimensions(letter, kUserDefined, d);
    p->FSymetria = mirrored;
    EXPECT_TRUE(p->CheckDimensions()) << letter;
    p->CalcProperties();
    p->FMaterial = material;
    p->Fx = x;
    p->Fy = y;
    p->Ffi = fi;
    return p;
  }

  // A flat plate "B": h high, s wide, centred at (x, y).
  static std::unique_ptr<TProfil> Plate(double h, double s, TMaterial* material, double x = 0, double y = 0) {
    return Profile('B', {.h = h, .s = s}, material, x, y);
  }

  // The same plate as a hole.
  static std::unique_ptr<TProfil> Hole(double h, double s, TMaterial* material, double x = 0, double y = 0) {
    std::unique_ptr<TProfil> p = Plate(h, s, material, x, y);
    p->FPole = -p->FPole;
    p->FPole2 = -p->FPole2;
    p->FJx = -p->FJx;
    p->FJy = -p->FJy;
    p->FDxy = -p->FDxy;
    return p;
  }

  TMaterial* steel = nullptr;
  TMaterial* timber = nullptr;
  TMaterial* concrete = nullptr;

 private:
};

}  // namespace framecalc::sections::testing
