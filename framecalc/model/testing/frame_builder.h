#pragma once
// Frames for tests and benchmarks, built record by record in the model
// tables: what the geometry editor would leave behind.
#include <cmath>
#include <cstdint>
#include <memory>

#include "framecalc/model/model_tables.h"

namespace framecalc::model::testing {

inline int FrameNode(double x, double y) {
  TWezelRec node;
  node.X = x;
  node.Y = y;
  return AddNode(node);
}

// A bar from node a to node b with its length and direction; EI and EA as
// given (0: the analysis takes them from the sections).
inline int FrameBar(int a, int b, std::int32_t type, double ei = 0, double ea = 0, int sectionA = 1,
                    int sectionB = 1) {
  const TWezelRec& na = Model().Node(a);
  const TWezelRec& nb = Model().Node(b);
  TPretRec bar;
  bar.NodeA = a;
  bar.NodeB = b;
  bar.Release = type;
  bar.SectionA = sectionA;
  bar.SectionB = sectionB;
  bar.Length = std::hypot(nb.X - na.X, nb.Y - na.Y);
  bar.CosA = (nb.X - na.X) / bar.Length;
  bar.SinA = (nb.Y - na.Y) / bar.Length;
  bar.EJ = ei;
  bar.EA = ea;
  return AddBar(bar);
}

inline TPodporaRec& FrameSupport(int node, std::uint8_t kind, double angle = 0) {
  auto s = std::make_shared<TPodporaRec>();
  s->Kind = kind;
  s->Angle = angle;
  Model().Node(node).Support = s;
  return *s;
}

inline TObcPretaRec& FrameLoad(int bar, std::uint8_t kind, double a, double b, double p1, double p2, double angle,
                               char group) {
  TObcPretaRec load;
  load.Kind = kind;
  load.Ao = a;
  load.Bo = b;
  load.P1 = p1;
  load.P2 = p2;
  load.Angle = angle;
  load.Group = group;
  return Model().Bar(bar).Loads.push_back(load);
}

// Two bars on three nodes, (0,0) - (0,3) - (5,3), on section 1, the first
// node supported (kind 1).
inline void TwoBarFrame() {
  FrameNode(0, 0);
  FrameNode(0, 3);
  FrameNode(5, 3);
  FrameBar(1, 2, 0, 1000, 1000);
  FrameBar(2, 3, 0, 1000, 1000);
  FrameSupport(1, 1);
}

}  // namespace framecalc::model::testing
