#pragma once
// The working state of one design of the 1984 code: the materials the
// record's indexes select, the design options, the member and its design
// sections, the module-wide lists and the moduli, and the hooks through
// which the member routines reach the section solvers that sit above this
// library. The program owns one; tests make their own.
#include <cstdint>
#include <functional>
#include <vector>

#include "concdesold/checks/oblique_section84.h"
#include "concdesold/checks/section_model.h"
#include "concdesold/checks/service_state84.h"
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/zelbet_record.h"

namespace framecalc::sections {
class TBeton84Mat;
class TStalZbr84Mat;
class TPrzekroj;
}  // namespace framecalc::sections

namespace concdesold {

struct SectionStateRec84;
struct DesignContext;

// The design options of the 1984 code kept with the user's settings.
struct DesignOptions {
  std::uint8_t AnchorageLength = 0;    // bars count only beyond their anchorage length
  std::uint8_t BarDiameterIndex = 5;   // default main bar, into rcdesign::BarDiameters
  double DefaultCover = 20;            // mm
  double InitialRatioTension = 0.005;
  double InitialRatioCompression = 0.005;
  std::uint16_t MaxIterations = 100;
  std::uint8_t SymmetricReinforcement = 0;
  std::uint8_t ObliqueCracksEverywhere = 0;
  double BendAngle = 45;  // degrees
};

// The 1984-code materials of the library (items not owned).
struct Materials84 {
  std::vector<const framecalc::sections::TBeton84Mat*> Concretes;
  std::vector<const framecalc::sections::TStalZbr84Mat*> Steels;
};

inline constexpr double kEs = 210000;            // MPa
inline constexpr double kDefaultEb = 27000;      // MPa, until the member data are recalculated

struct DesignContext {
  DesignContext() = default;
  DesignContext(const DesignContext&) = delete;
  DesignContext& operator=(const DesignContext&) = delete;

  // The state shared with concdes's section model: the member (length, end
  // sections), the outline orientation, the active load groups and the
  // module lists: ZoneSegments is the compression-zone outline of the state
  // evaluated last, OutlineSegments the reinforcement lines of the last
  // design, NewBars the bars of the current outline edge, SectionBars the
  // bars of the current section. Its 2002-code materials stay empty.
  rcdesign::DesignContext Shared;
  Materials84 Materials;
  DesignOptions Options;
  TPCollection DesignSections;
  double Eb = kDefaultEb;
  int Bar = 1;               // the member's number in the model's bar table
  int DisplayDecimals = 3;   // decimals of forces (the options' IloscCyfr)
  // The oblique sections of the last search of the shear check.
  TPrzekUkosList ObliqueSections;
  // The service-load result sets and the stiffness zones of the
  // serviceability checks.
  ServiceState84 Service;
  // Shows (true) and takes back (false) the hourglass around a section run
  // that has to compute; the program sets it, tests may.
  std::function<void(bool)> WaitCursor;

  // The task's tables (Shared.Task, which the link or the test sets;
  // std::logic_error without one), the member (bar Bar of them), and bar and
  // node n of them.
  framecalc::model::TModelTables& Task() const;
  const framecalc::model::TPretRec& MemberBar() const { return TaskBar(Bar); }
  const framecalc::model::TPretRec& TaskBar(int n) const;
  const framecalc::model::TWezelRec& TaskNode(int n) const;
};

}  // namespace concdesold
