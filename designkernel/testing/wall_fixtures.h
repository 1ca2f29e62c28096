#pragma once
// Sections for wall and weld tests built from profile fields alone, so the
// expected walls can be worked out by hand: a steel with fd 215/205/195/185
// MPa by thickness band and profiles placed in an owned section.
#include <memory>
#include <utility>

#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/weld.h"

namespace designkernel::testing {

inline framecalc::sections::TStalMat& FixtureSteel() {
  static framecalc::sections::TStalMat steel;
  static const bool filled = [] {
    steel.FNazwa = "St3S";
    steel.FFd = {215, 205, 195, 185};
    steel.FRe = {235, 225, 215, 205};
    steel.FRm = 375;
    return true;
  }();
  (void)filled;
  return steel;
}

// The profile fields the walls read; everything else stays 0.
struct ProfileFields {
  char shape = 'B';
  std::uint8_t kind = framecalc::sections::kRolled;
  double h = 0, s = 0, c = 0, g = 0, t = 0;
  double s2 = 0, t2 = 0;    // s′, t′
  double tm = 0, tm2 = 0;   // t1, t2 (mean flange thicknesses)
  double r = 0, r1 = 0, vy = 0, ex = 0, ey = 0;
  double x = 0, y = 0, fi = 0;
  bool mirrored = false;
  double area = 1;
};

inline std::unique_ptr<framecalc::sections::TProfil> FixtureProfile(const ProfileFields& f) {
  auto p = framecalc::sections::NewProfil(f.shape);
  p->FRodzaj = f.kind;
  p->FMaterial = &FixtureSteel();
  p->Fh = f.h;
  p->Fs = f.s;
  p->Fc = f.c;
  p->Fg = f.g;
  p->Ft = f.t;
  p->Fs2 = f.s2;
  p->Ft2 = f.t2;
  p->Ftm = f.tm;
  p->Ftm2 = f.tm2;
  p->Fr = f.r;
  p->Fr1 = f.r1;
  p->Fvy = f.vy;
  p->Fex = f.ex;
  p->Fey = f.ey;
  p->Fx = f.x;
  p->Fy = f.y;
  p->Ffi = f.fi;
  p->FSymetria = f.mirrored;
  p->FPole = f.area;
  return p;
}

inline std::unique_ptr<framecalc::sections::TPrzekroj> FixtureSection(std::initializer_list<ProfileFields> profiles) {
  auto section = std::make_unique<framecalc::sections::TPrzekroj>();
  section->Material = &FixtureSteel();
  for (const ProfileFields& f : profiles) section->Profiles.push_back(FixtureProfile(f));
  return section;
}

inline void AddWeldPoint(framecalc::sections::TPrzekroj& section, double x, double y) {
  section.Welds.push_back(std::make_unique<framecalc::sections::TSpaw>(x, y));
}

}  // namespace designkernel::testing
