#pragma once
// What the member checks of one timber bar work on: the design record, the
// bar set (the run's tables holding the bar under the design loads, with
// the characteristic set in their second tables), the results record, the
// working section, the bar ends for the joints and the services taken from
// the steel engine.
// The design dialog owns one over its run; a test builds one over a fixture
// bar.
#include <cstdint>
#include <vector>

#include "framecalc/model/model_tables.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace timbdesold {

struct TimberDesignContext;
struct TimberRun;
class BarWorkingSection;

// The moment extremes along the bar and the extreme fibre stresses, which
// the timber checks share with the steel member engine.
struct SteelMomentExtremes {
  double MxMax = 0, MyMax = 0;  // signed, of largest magnitude
  int MxSign = 0, MySign = 0;
};
class SteelEngineServices {
 public:
  virtual ~SteelEngineServices() = default;
  // Over bar 1 of `bars`, for the section angle (degrees) and the
  // out-of-plane loads Ma, Mb (kNm), q (kN/m) and their factor. The tables
  // are only read.
  virtual SteelMomentExtremes MemberMomentExtremes(framecalc::model::TModelTables& bars, double angle, double ma,
                                                   double mb, double q, double factor) const = 0;
  // The extreme fibre stresses (kPa) of the section under N (kN), Mx, My (kNm).
  virtual void BiaxialExtremeStresses(const framecalc::sections::TPrzekroj& section, double n, double mx,
                                      double my, double& sigma1, double& sigma2) const = 0;
};

// One end of the bar as the "Wezel" block gave it: the node's number in
// framecalc's model, its record and the bars meeting there.
struct TimberBarEnd {
  std::int32_t Node = 0;
  framecalc::model::TWezelRec NodeRecord;
  std::vector<framecalc::model::TPretRec> Bars;
};

// The joint at one bar end, checked by the engine at x = 0. The joint kinds
// fill it; the engine puts the end's forces between the two steps.
class JointEndCheck {
 public:
  virtual ~JointEndCheck() = default;
  // Binds the joint to the designed bar at the context's current end and
  // chooses the joined bar (BarIndex set, 0 when the bar is not there).
  virtual void BindToBar(TPolacz0& joint, TimberDesignContext& context) = 0;
  // Contours, calculation and check of the joint with its forces M, Q, N:
  // its utilisation.
  virtual double Check(TPolacz0& joint, TimberDesignContext& context) = 0;
};

struct TimberDesignContext {
  TimberDesignContext(TDaneDrewna& dane, framecalc::model::TModelTables& bars, TWynikiDrewna& wyniki,
                      const SteelEngineServices& steel, BarWorkingSection& working)
      : Dane(dane), Bars(bars), Wyniki(wyniki), Steel(steel), Working(working) {}
  // Over the run's bar, working section and ends (timber_run.h).
  TimberDesignContext(TDaneDrewna& dane, TimberRun& run, TWynikiDrewna& wyniki, const SteelEngineServices& steel);
  TimberDesignContext(const TimberDesignContext&) = delete;
  TimberDesignContext& operator=(const TimberDesignContext&) = delete;

  TDaneDrewna& Dane;  // in working form
  // Bar 1 is the designed bar; the second tables (BarTableCopy,
  // NodeTableCopy) hold it under the characteristic loads, when given.
  framecalc::model::TModelTables& Bars;
  TWynikiDrewna& Wyniki;  // what the panels show
  const SteelEngineServices& Steel;
  // The section the checks work on; a scan along a tapered bar makes it
  // anew at each point.
  BarWorkingSection& Working;
  JointEndCheck* Joints = nullptr;  // none: the joints are not checked
  int DisplayDecimals = 3;          // decimals of displayed forces (the options' IloscCyfr)
  // The panel of the check that governs; -1 before a scan.
  int GoverningCheck = -1;
  // The first warning of the last evaluation, the joints' among them.
  FirstWarning Warning;
  TimberBarEnd EndA, EndB;
  TimberBarEnd CurrentEnd;
};

// Makes end A current when `node` is its node, else end B.
void SelectBarEnd(TimberDesignContext& context, std::int32_t node);

}  // namespace timbdesold
