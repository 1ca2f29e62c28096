#pragma once
// concdes's concrete beam task (bar 12 of framecalc: 6 m, 300 × 500 mm
// "Beton B30") with the 1984-code materials added to the library: the
// concretes B15, B20, B30 and the steels A-0, A-I, A-II, A-III.
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "rcdesign/link/testing/concrete_bar_task.h"

namespace concdesold::link::testing {

struct BarTask84 : rcdesign::testing::ConcreteBarTask {
  BarTask84() {
    namespace fs = framecalc::sections;
    int number = 40;
    auto add = [&](std::uint8_t kind, const char* name, double r) {
      auto m = fs::CreateMaterial(kind);
      m->FNumer = m->FIDMater16 = static_cast<std::uint16_t>(++number);
      m->FNazwa = name;
      m->FKlasa = name;
      if (auto* c = dynamic_cast<fs::TBeton84Mat*>(m.get())) {
        c->FRb = r;
        c->FRbk = r * 1.45;
        c->FRbz = 0.9;
        c->FRbzk = 1.5;
        c->FE = 27000;
      }
      if (auto* s = dynamic_cast<fs::TStalZbr84Mat*>(m.get())) {
        s->FRa = r;
        s->FRak = r * 1.15;
      }
      fs::MaterialList().Add(std::move(m));
    };
    add(fs::kRodzajBeton84, "B15", 8.7);
    add(fs::kRodzajBeton84, "B20", 11.5);
    add(fs::kRodzajBeton84, "B30", 17.3);
    add(fs::kRodzajStalZbr84, "A-0", 190);
    add(fs::kRodzajStalZbr84, "A-I", 210);
    add(fs::kRodzajStalZbr84, "A-II", 310);
    add(fs::kRodzajStalZbr84, "A-III", 350);
  }
};

}  // namespace concdesold::link::testing
