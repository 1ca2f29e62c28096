#pragma once
// A node for the column-base tests: the kernel's node fixture with kind 7
// registered, a library of St0 (item 0), St3S (item 1, the default plate
// and anchor steel), concrete B25 (item 2: fck 20, fctk 1.5, so fcd 11.1 and
// fctd 0.8 with γ 1.8) and 18G2 (item 3), a column section and a context of
// its own. The column starts at the node, so its box is the section's own.
#include <memory>
#include <string>

#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "jointdes/model/testing/connection_fixtures.h"

namespace jointdes::checks::testing {

// A rolled channel with the dimensions the anchorage reads.
inline void SetChannel(framecalc::sections::TProfil& channel, double h, double bc, double tw, double tf, double rc) {
  channel.Fh = h;
  channel.Fs = bc;
  channel.Fg = tw;
  channel.Ft = tf;
  channel.Fr = rc;
}

class ColumnBaseFixture : public jointdes::testing::ConnectionNodeFixture {
 public:
  ColumnBaseFixture() {
    RegisterColumnBaseKind(Kinds);
    Steel(7, 205, 225, 360);
    st3s = &Steel(8, 215, 235, 375);
    auto concrete = std::make_unique<framecalc::sections::TBetonMat>();
    concrete->FNumer = concrete->FIDMater16 = 20;
    concrete->FNazwa = "B25";
    concrete->FFck = 20;
    concrete->FFctk = 1.5;
    b25 = concrete.get();
    framecalc::sections::MaterialList().Add(std::move(concrete));
    steel18G2 = &Steel(9, 305, 355, 490);
  }

  framecalc::sections::TStalMat& Steel(std::uint16_t number, double fd, double Re, double Rm) {
    framecalc::sections::TStalMat& steel = AddSteel(number);
    steel.FIDMater16 = number;
    steel.FFd = {fd, fd - 10, fd - 20, fd - 30};
    steel.FRe = {Re, Re - 10, Re - 20, Re - 30};
    steel.FRm = Rm;
    return steel;
  }

  // A base on a flat-bar column b wide and h deep, bound to its bar.
  TPolaczPS& Base(double b = 200, double h = 300) {
    auto flat = FlatBarSection(b, h);
    flat->Area = b * h / 100;               // cm²
    flat->Jx = b * h * h * h / 12 / 1e4;    // cm⁴
    const int section = AddSection(std::move(flat));
    const std::int32_t bar = AddBar(90, 12, true, section, section);
    auto& list = Node.Header.Connections;
    list.push_back(std::make_unique<TPolaczPS>(Node, kKindColumnBase, bar));
    auto& base = static_cast<TPolaczPS&>(*list.back());
    base.BindToBar();
    base.M1 = base.V1 = base.N1 = 0;
    return base;
  }

  // Calculate and Verify in the fixture's context, forces as given.
  void Check(TPolaczPS& base, double M, double N, double V = 0) {
    base.CalculateIn(context);
    base.M1 = M;
    base.N1 = N;
    base.V1 = V;
    static_cast<void>(base.VerifyIn(context));
  }

  framecalc::sections::TStalMat* st3s = nullptr;
  framecalc::sections::TStalMat* steel18G2 = nullptr;
  framecalc::sections::TBetonMat* b25 = nullptr;
  KindContext context{Node};
};

}  // namespace jointdes::checks::testing
