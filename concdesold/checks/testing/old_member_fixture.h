#pragma once
// A member of the 1984 code for the tests: bar 1 of the model tables with
// result segments the test writes (concdes's member fixture), a 1984-code
// concrete and four steels, and a design context over them with every
// factor of the record 1.
#include <memory>
#include <utility>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "framecalc/sections/material.h"
#include "rcdesign/checks/member/testing/member_fixture.h"

namespace concdesold::testing {

inline framecalc::sections::TBeton84Mat Concrete84(const char* klasa, double rbk, double rb, double e) {
  framecalc::sections::TBeton84Mat c;
  c.FNazwa = klasa;
  c.FKlasa = klasa;
  c.FRbk = rbk;
  c.FRbzk = 1.5;
  c.FRb = rb;
  c.FRbz = 0.9;
  c.FRbb = 0.8 * rb;
  c.FRbbz = 0.6;
  c.FE = e;
  return c;
}

inline framecalc::sections::TStalZbr84Mat Steel84(const char* klasa, double rak, double ra) {
  framecalc::sections::TStalZbr84Mat s;
  s.FNazwa = klasa;
  s.FKlasa = klasa;
  s.FRak = rak;
  s.FRa = ra;
  return s;
}

struct OldMemberFixture {
  explicit OldMemberFixture(std::unique_ptr<framecalc::sections::TPrzekroj> section, double length = 3)
      : bar(std::move(section), length) {
    bar.rc.section->Name = "P1";
    context.Shared.Task = &bar.tables;
    context.Shared.Member.Length = length;
    context.Shared.Member.StartSection = bar.rc.section.get();
    context.Shared.Member.EndSection = bar.rc.section.get();
    context.Shared.ActiveLoadSet = bar.rc.context.ActiveLoadSet;
    context.Materials.Concretes = {&concrete};
    context.Materials.Steels = {&smooth, &ribbed, &high, &other, &ribbedN};
    record.ConcreteIndex = 0;
    record.SteelIndex = 1;
    record.StirrupSteelIndex = 0;
    for (double* f : {&record.FactorGb1, &record.FactorGb2, &record.FactorGb3, &record.FactorMb1, &record.FactorMb2,
                      &record.FactorMb3, &record.FactorMb4, &record.FactorMa1, &record.FactorMa2, &record.FactorMa3}) {
      *f = 1;
    }
  }

  rcdesign::testing::MemberBarFixture bar;
  // B20 of the 1984 code: Rbk 16.7, Rb 11.5.
  framecalc::sections::TBeton84Mat concrete = Concrete84("B20", 16.7, 11.5, 27000);
  framecalc::sections::TStalZbr84Mat smooth = Steel84("A-0", 220, 190);
  framecalc::sections::TStalZbr84Mat ribbed = Steel84("A-II", 355, 310);
  framecalc::sections::TStalZbr84Mat high = Steel84("A-III", 410, 350);
  framecalc::sections::TStalZbr84Mat other = Steel84("34GS", 410, 350);
  framecalc::sections::TStalZbr84Mat ribbedN = Steel84("A-IIIN", 490, 420);
  DesignContext context;
  rcdesign::ZelbetRecord record;
  SectionStateRec84 rec;
};

}  // namespace concdesold::testing
