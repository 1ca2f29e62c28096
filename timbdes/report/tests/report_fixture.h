#pragma once
// The chapters' tests' bar: one 6 m bar of a 200 × 100 mm glued laminated
// rectangle between nodes 0 and 1, the design record at its defaults.
#include <memory>

#include "designmodule/blocks/section_readers.h"
#include "designmodule/kernel/structure_task.h"
#include "designmodule/testing/glued_beam.h"
#include "timbdes/checks/check_results.h"
#include "timbdes/model/drewno_record.h"

namespace timbdes::testing {

struct ReportBar {
  designmodule::TZadanie Task;
  TDane Dane;
  TWynikiWym R;
  ReportBar() {
    auto section = std::make_unique<designmodule::TPrzekroj>();
    section->Material = &designmodule::testing::LibraryGl24h();
    std::unique_ptr<designmodule::TProfil> p = designmodule::NewProfilOfKind('B');
    p->Height = 200;
    p->Width = 100;
    p->Material = section->Material;
    p->CalcProperties();
    section->Profiles.Add(std::move(p));
    section->ComputeProperties(true, false);
    Task.Przekroje.Add(std::move(section));
    for (int n = 0; n < 2; ++n) Task.Wezly.push_back(std::make_unique<designmodule::TWezel>());
    auto bar = std::make_unique<designmodule::TPret>();
    bar->NodeB = 1;
    bar->L = 6;
    bar->Cos = 1;
    Task.AddPret(std::move(bar));
    SetDaneDefaults(Dane, 6, 20, 20);
  }
};

}  // namespace timbdes::testing
