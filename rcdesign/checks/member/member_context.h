#pragma once
// What the member computations of one bar work on: the section model's
// lists, the design record and the working record of the section under
// view, the bar's number in the model tables and the module switches. The
// main dialog owns one; a test builds one over a fixture bar.
//
// The section solvers sit above this library (they take the design forces
// computed here); what runs them over the member (concdes/checks/run) sits above
// them in turn.
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {

struct MemberContext {
  MemberContext(DesignContext& design, ZelbetRecord& record, SectionStateRec& state)
      : Design(design), Record(record), State(state) {}
  MemberContext(const MemberContext&) = delete;
  MemberContext& operator=(const MemberContext&) = delete;

  DesignContext& Design;
  ZelbetRecord& Record;
  SectionStateRec& State;
  int Bar = 1;               // the member's number in the model's bar table
  // The member's number in framecalc's model: its records in the
  // combination results, which hold every bar of framecalc's model.
  int HostBar = 1;
  int DisplayDecimals = 3;   // decimals of displayed forces (the options' IloscCyfr)
  // When false, SectionForcesAt keeps the forces its caller put into the record.
  bool ForcesFromResults = true;
  double Fcd = 0;  // MPa, the concrete strength of the section solvers; set by ComputeSlenderness
  double Klt = 1;  // long-term factor of the critical force; set by ComputeSlenderness
};

}  // namespace rcdesign
