#pragma once
// The frames of the solver and combination benchmarks, shared with the
// tests that check the fast paths against the plain ones on the same frames.
#include <cstdint>
#include <memory>

#include "framecalc/analysis/solver_state.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"

namespace framecalc::analysis::testing {

// A frame of `bays` bays of 6 m and `storeys` storeys of 3.5 m on fixed
// bases (one 300 × 150 mm plate section), the beams under 20 kN/m, wind of
// 5 kN at every left column top, all in group A, every bar with sway and
// bow imperfections, and, when `bracedBay` > 0, crossed cables in that bay.
// 5 bays, 12 storeys and bracedBay 3 give the largest frame (156 bars).
inline void BuildSolverFrame(int bays, int storeys, int bracedBay, bool secondOrder) {
  model::ResetModel();
  sections::ResetSectionTable();
  sections::ResetMaterialState();
  kernel::ResetParametry2D();
  ResetSolverState();
  sections::testing::AddSteelPlateSection(300, 150);
  model::TModelTables& m = model::Model();
  m.GroupCount = 1;
  m.Group(1).Letter = 'A';
  m.ActiveGroups = m.UsedGroups = model::GroupLetterBit('A');
  m.DesignLoads = 0;
  m.SecondOrder = secondOrder ? 1 : 0;
  m.Imperfections = secondOrder ? 1 : 0;
  auto node = [&](int column, int level) { return 1 + level * (bays + 1) + column; };
  auto bar = [&](int a, int b, std::int32_t type) {
    const int n = model::testing::FrameBar(a, b, type);
    if (n > 0) {
      m.Bar(n).SwayImperfection = 1.0 / 300;
      m.Bar(n).BowImperfection = 1.0 / 500;
    }
    return n;
  };
  for (int level = 0; level <= storeys; ++level) {
    for (int column = 0; column <= bays; ++column) model::testing::FrameNode(6.0 * column, 3.5 * level);
  }
  for (int column = 0; column <= bays; ++column) {
    auto support = std::make_shared<model::TPodporaRec>();
    support->Kind = model::kSupportFixed;
    m.Node(node(column, 0)).Support = support;
  }
  for (int level = 1; level <= storeys; ++level) {
    for (int column = 0; column <= bays; ++column) {
      const int b = bar(node(column, level - 1), node(column, level), model::kReleaseRigidRigid);
      if (column == 0) model::testing::FrameLoad(b, model::kLoadForce, 3.5, 3.5, 5, 5, 90, 'A');
    }
    for (int column = 0; column < bays; ++column) {
      const int b = bar(node(column, level), node(column + 1, level), model::kReleaseRigidRigid);
      model::testing::FrameLoad(b, model::kLoadDistributed, 0, 6, 20, 20, 0, 'A');
    }
    if (bracedBay > 0) {
      bar(node(bracedBay - 1, level - 1), node(bracedBay, level), model::kReleaseCable);
      bar(node(bracedBay, level - 1), node(bracedBay - 1, level), model::kReleaseCable);
    }
  }
  model::UpdateNodeJoints();
}

// --- combination frames: `bays` bays of 6 m, `storeys` storeys of 3.5 m on
// fixed bases (one 400 × 200 mm plate section); A, the dead load on every
// beam, is permanent with two factors.

struct TCombinationFrame {
  int Bays = 0;
  int Storeys = 0;
  int Node(int column, int level) const { return 1 + level * (Bays + 1) + column; }
};

inline void AddCombinationLoad(int bar, std::uint8_t kind, double a, double b, double p, double angle, char group) {
  model::testing::FrameLoad(bar, kind, a, b, p, p, angle, group);
}

inline void AddCombinationGroup(char letter, std::uint8_t kind, int rank, double gammaMax, double gammaMin) {
  model::TModelTables& m = model::Model();
  model::TGrupaObcRec& g = m.Group(++m.GroupCount);
  g = {};
  g.Letter = letter;
  g.Kind = kind;
  g.Rank = rank;
  g.GammaMax = gammaMax;
  g.GammaMin = gammaMin;
  m.UsedGroups |= model::GroupLetterBit(letter);
}

// Position of a group in the table (letters are added in order from A).
inline int CombinationGroupPosition(char letter) { return letter - 'A' + 1; }

inline TCombinationFrame BuildCombinationSkeleton(int bays, int storeys, bool braced) {
  model::ResetModel();
  sections::ResetSectionTable();
  sections::ResetMaterialState();
  kernel::ResetParametry2D();
  ResetSolverState();
  sections::testing::AddSteelPlateSection(400, 200);
  model::TModelTables& m = model::Model();
  m.DesignLoads = 1;
  m.SecondOrder = 0;
  m.Imperfections = 0;
  for (int i = 1; i <= model::kMaxGroups; ++i)
    for (int j = 1; j <= model::kMaxGroups; ++j) m.Relation(i, j) = model::kRelationNone;
  const TCombinationFrame f{bays, storeys};
  for (int level = 0; level <= storeys; ++level)
    for (int column = 0; column <= bays; ++column) model::testing::FrameNode(6.0 * column, 3.5 * level);
  for (int column = 0; column <= bays; ++column) {
    auto support = std::make_shared<model::TPodporaRec>();
    support->Kind = model::kSupportFixed;
    m.Node(f.Node(column, 0)).Support = support;
  }
  for (int level = 1; level <= storeys; ++level) {
    for (int column = 0; column <= bays; ++column)
      model::testing::FrameBar(f.Node(column, level - 1), f.Node(column, level), 0);
    for (int column = 0; column < bays; ++column) {
      const int b = model::testing::FrameBar(f.Node(column, level), f.Node(column + 1, level), 0);
      AddCombinationLoad(b, model::kLoadDistributed, 0, 6, 15, 0, 'A');
    }
    if (braced) {
      model::testing::FrameBar(f.Node(0, level - 1), f.Node(1, level), model::kReleaseCable);
      model::testing::FrameBar(f.Node(1, level - 1), f.Node(0, level), model::kReleaseCable);
    }
  }
  AddCombinationGroup('A', model::kGroupPermanent, 1, 1.35, 1.0);
  return f;
}

// The beam of storey `level` in bay `bay`, and the column below a node.
inline int CombinationBeam(const TCombinationFrame& f, int level, int bay) {
  for (int b = 1; b <= model::Model().BarCount; ++b) {
    const model::TPretRec& bar = model::Model().Bar(b);
    if (bar.NodeA == f.Node(bay, level) && bar.NodeB == f.Node(bay + 1, level)) return b;
  }
  return 0;
}
inline int CombinationColumn(const TCombinationFrame& f, int level, int column) {
  for (int b = 1; b <= model::Model().BarCount; ++b) {
    const model::TPretRec& bar = model::Model().Bar(b);
    if (bar.NodeA == f.Node(column, level - 1) && bar.NodeB == f.Node(column, level)) return b;
  }
  return 0;
}

// 2 bays, 6 storeys (30 bars): A dead load, B imposed loads, C and D wind
// from the left and from the right (never together); no criteria: every
// group optional.
inline void BuildTypicalCombinationFrame() {
  const TCombinationFrame f = BuildCombinationSkeleton(2, 6, false);
  AddCombinationGroup('B', model::kGroupVariable, 1, 1.5, 1.5);
  AddCombinationGroup('C', model::kGroupVariable, 2, 1.5, 1.5);
  AddCombinationGroup('D', model::kGroupVariable, 2, 1.5, 1.5);
  for (int level = 1; level <= 6; ++level) {
    for (int bay = 0; bay < 2; ++bay)
      AddCombinationLoad(CombinationBeam(f, level, bay), model::kLoadDistributed, 0, 6, 10, 0, 'B');
    AddCombinationLoad(CombinationColumn(f, level, 0), model::kLoadForce, 3.5, 3.5, 8, 90, 'C');
    AddCombinationLoad(CombinationColumn(f, level, 2), model::kLoadForce, 3.5, 3.5, 8, -90, 'D');
  }
  model::Model().Relation(CombinationGroupPosition('C'), CombinationGroupPosition('D')) = model::kRelationExclude;
}

// 6 bays, 12 storeys (156 bars; with bracing 5 bays and 24 cables): A dead
// load; B..M imposed load of storey 1..12; N..S a force at mid-span of bay
// 1..6 of every storey; T, U wind from either side (exclusive); V a force on
// the columns; W an accidental impact at the ground storey (with A only
// through its criterion); X a second imposed load of the roof. N and O act
// together.
inline void BuildLargestCombinationFrame(bool braced) {
  const int bays = braced ? 5 : 6;
  const TCombinationFrame f = BuildCombinationSkeleton(bays, 12, braced);
  for (char g = 'B'; g <= 'M'; ++g) AddCombinationGroup(g, model::kGroupVariable, 1, 1.5, 1.5);
  for (char g = 'N'; g <= 'S'; ++g) AddCombinationGroup(g, model::kGroupVariable, 2, 1.5, 1.5);
  AddCombinationGroup('T', model::kGroupVariable, 3, 1.5, 1.5);
  AddCombinationGroup('U', model::kGroupVariable, 3, 1.5, 1.5);
  AddCombinationGroup('V', model::kGroupVariable, 2, 1.3, 1.3);
  AddCombinationGroup('W', model::kGroupAccidental, 1, 1.0, 1.0);
  AddCombinationGroup('X', model::kGroupVariable, 4, 1.5, 1.5);
  for (int level = 1; level <= 12; ++level) {
    for (int bay = 0; bay < bays; ++bay) {
      const int beam = CombinationBeam(f, level, bay);
      AddCombinationLoad(beam, model::kLoadDistributed, 0, 6, 8, 0, static_cast<char>('B' + level - 1));
      AddCombinationLoad(beam, model::kLoadForce, 3, 3, 20, 0, static_cast<char>('N' + bay % 6));
      if (level == 12) AddCombinationLoad(beam, model::kLoadDistributed, 1, 5, 4, 0, 'X');
    }
    AddCombinationLoad(CombinationColumn(f, level, 0), model::kLoadForce, 3.5, 3.5, 6, 90, 'T');
    AddCombinationLoad(CombinationColumn(f, level, bays), model::kLoadForce, 3.5, 3.5, 6, -90, 'U');
    AddCombinationLoad(CombinationColumn(f, level, 1), model::kLoadForce, 1.75, 1.75, 10, 0, 'V');
  }
  AddCombinationLoad(CombinationColumn(f, 1, 2), model::kLoadForce, 1.0, 1.0, 50, 90, 'W');
  model::TModelTables& m = model::Model();
  m.Relation(CombinationGroupPosition('T'), CombinationGroupPosition('U')) = model::kRelationExclude;
  m.Relation(CombinationGroupPosition('N'), CombinationGroupPosition('N')) = model::kRelationNone;
  m.Relation(CombinationGroupPosition('N'), CombinationGroupPosition('O')) = model::kRelationTogether;
  m.CombinationCriteria[0] = {"A", "B/C/D+N+O+T/U"};
  m.CombinationCriteria[1] = {"A+W", "Q+R+S+V+X"};
  m.CombinationCriteria[2] = {"A", "E/F/G/H/I/J/K/L/M+P+Q+T/U"};
}

}  // namespace framecalc::analysis::testing

namespace framecalc::analysis {
// The name the benchmarks and the fast-path tests know these frames by.
namespace bench_frames = testing;
}  // namespace framecalc::analysis
