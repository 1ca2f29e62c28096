#pragma once
// A node for the tests of the 1985 column base: the kernel's node fixture
// with kind 6 registered, a library of St0 (item 0), St3S (item 1, the
// default plate and channel steel: fd 215/205/195/185, Re 235/225/215/205)
// and six concretes of 1984 (the sixth, B20 with Rb 11.5 and Rbz 0.9 MPa,
// the default), a flat-bar column and a context of its own. The column
// starts at the node, so its box is the section's own.
#include <memory>
#include <string>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "jointdes/model/testing/connection_fixtures.h"

namespace jointdes::checks::testing {

class ColumnBase1985Fixture : public jointdes::testing::ConnectionNodeFixture {
 public:
  ColumnBase1985Fixture() {
    RegisterColumnBase1985Kind(Kinds);
    Steel(7, 205, 225);
    st3s = &Steel(8, 215, 235);
    for (int i = 0; i < 6; ++i) {
      auto concrete = std::make_unique<framecalc::sections::TBeton84Mat>();
      concrete->FNumer = concrete->FIDMater16 = static_cast<std::uint16_t>(30 + i);
      concrete->FNazwa = "B" + std::to_string(10 + 2 * i);
      concrete->FRb = i == 5 ? 11.5 : 5.0 + i;
      concrete->FRbz = i == 5 ? 0.9 : 0.5;
      if (i == 5) b20 = concrete.get();
      if (i == 0) b10 = concrete.get();
      framecalc::sections::MaterialList().Add(std::move(concrete));
    }
  }

  framecalc::sections::TStalMat& Steel(std::uint16_t number, double fd, double Re) {
    framecalc::sections::TStalMat& steel = AddSteel(number);
    steel.FIDMater16 = number;
    steel.FFd = {fd, fd - 10, fd - 20, fd - 30};
    steel.FRe = {Re, Re - 10, Re - 20, Re - 30};
    steel.FRm = 375;
    return steel;
  }

  // A base on a flat-bar column b wide and h deep, bound to its bar; no forces.
  TPolaczPSo& Base(double b = 200, double h = 300) {
    auto flat = FlatBarSection(b, h);
    flat->Area = b * h / 100;             // cm²
    flat->Jx = b * h * h * h / 12 / 1e4;  // cm⁴
    return BaseOn(std::move(flat));
  }
  TPolaczPSo& BaseOn(std::unique_ptr<framecalc::sections::TPrzekroj> section) {
    const int index = AddSection(std::move(section));
    const std::int32_t bar = AddBar(90, 12, true, index, index);
    auto& list = Node.Header.Connections;
    list.push_back(std::make_unique<TPolaczPSo>(Node, kKindColumnBase1985, bar));
    auto& base = static_cast<TPolaczPSo&>(*list.back());
    base.BindToBar();
    base.M1 = base.V1 = base.N1 = 0;
    return base;
  }

  // Calculate, then Verify with the forces given.
  void Check(TPolaczPSo& base, double M, double N, double V = 0) {
    base.CalculateIn(context);
    base.M1 = M;
    base.N1 = N;
    base.V1 = V;
    static_cast<void>(base.VerifyIn(context));
  }

  framecalc::sections::TStalMat* st3s = nullptr;
  framecalc::sections::TMaterial* b20 = nullptr;
  framecalc::sections::TMaterial* b10 = nullptr;
  KindContext context{Node};
};

}  // namespace jointdes::checks::testing
