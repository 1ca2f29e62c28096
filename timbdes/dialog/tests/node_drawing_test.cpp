// The node drawing of the design form's joint pages and the bar a click on
// it picks.
#include <gtest/gtest.h>

#include <sstream>

#include "timbdes/dialog/node_drawing.h"

namespace timbdes {

namespace dm = designmodule;
namespace {

namespace fk = framecalc::kernel;

// Node 0 at the origin: the designed bar 0 to the right (node 1), bar 1
// up (node 2), bar 2 arriving from the left (node 3) with a hinge at its
// end B, bar 3 elsewhere.
struct NodeFixture {
  dm::TZadanie Task;
  explicit NodeFixture(std::uint8_t nodeByte = 0) {
    for (int n = 0; n < 5; ++n) Task.Wezly.push_back(std::make_unique<dm::TWezel>());
    Task.Wezly[0]->Flag = nodeByte;
    Add(0, 1, 1, 0, 4, 0);
    Add(0, 2, 0, 1, 3, 0);
    Add(3, 0, 1, 0, 2, 1);
    Add(1, 4, 0, 1, 3, 0);
  }
  void Add(int a, int b, double cos, double sin, double l, int releases) {
    auto bar = std::make_unique<dm::TPret>();
    bar->NodeA = a;
    bar->NodeB = b;
    bar->Cos = cos;
    bar->Sin = sin;
    bar->L = l;
    bar->Releases = releases;
    Task.AddPret(std::move(bar));
  }
};

// The drawing as text: pens, brushes, lines, pixel circles.
std::string Describe(dm::TRysunek& d) {
  std::ostringstream out;
  for (int i = 0; i < d.Count(); ++i) {
    dm::TRysObject& o = d[i];
    if (auto* p = dynamic_cast<dm::TPioro*>(&o)) out << "pen " << p->Width << " " << std::hex << p->Colour << std::dec;
    if (auto* b = dynamic_cast<dm::TPedzel*>(&o))
      out << "brush " << std::hex << b->Colour << std::dec << (b->BrushStyle == dm::kBrushClear ? " clear" : "");
    if (auto* l = dynamic_cast<dm::TLinia*>(&o)) out << "line " << l->P2.X << "," << l->P2.Y;
    if (auto* c = dynamic_cast<dm::TOkrag*>(&o))
      out << "circle " << c->Centre.X << "," << c->Centre.Y << " r" << c->PixelRadius;
    out << "; ";
  }
  return out.str();
}

TEST(NodeDrawing, TheBarsAtTheNodeTheJoinedOneMagentaAndTheHinges) {
  NodeFixture f;
  dm::TRysunek d;
  MakeNodeDrawing(d, f.Task, 0, true, 1);
  const std::string window = [] {
    std::ostringstream s;
    s << std::hex << fk::clWindow;
    return s.str();
  }();
  EXPECT_EQ(Describe(d), "pen 3 ff00ff; line 0,3; "                                // bar 1, joined
                         "pen 3 0; line -2,-0; brush " + window + " clear; circle -0.2,-0 r7; "  // bar 2, hinged
                         "pen 3 ff; line 4,0; "                                   // the designed bar
                         "pen 1 0; brush 0; circle 0,0 r7; ");
  // At end B the designed bar points back and only bar 3 meets it.
  dm::TRysunek b;
  MakeNodeDrawing(b, f.Task, 0, false, 3);
  EXPECT_EQ(Describe(b), "pen 3 ff00ff; line 0,3; pen 3 ff; line -4,-0; pen 1 0; brush 0; circle 0,0 r7; ");
}

TEST(NodeDrawing, ANodeWithItsOwnHingeShowsNoBarHinges) {
  NodeFixture f(1);
  dm::TRysunek d;
  MakeNodeDrawing(d, f.Task, 0, true, 2);
  const std::string text = Describe(d);
  EXPECT_EQ(text.find("circle -0.2"), std::string::npos);
  std::ostringstream node;
  node << "brush " << std::hex << fk::clWindow << "; circle 0,0 r7; ";
  EXPECT_NE(text.find(node.str()), std::string::npos) << text;
}

TEST(NodeDrawing, AClickPicksTheBarNearestInDirection) {
  NodeFixture f;
  EXPECT_EQ(PickJoinedBar(f.Task, 0, true, {0.2, 5}), 1);
  EXPECT_EQ(PickJoinedBar(f.Task, 0, true, {-3, -0.5}), 2);
  // Across the ±180° seam.
  EXPECT_EQ(PickJoinedBar(f.Task, 0, true, {-3, 0.5}), 2);
  EXPECT_EQ(PickJoinedBar(f.Task, 0, false, {-5, -5}), 3);
  // A free end has nothing to pick.
  NodeFixture lone;
  lone.Task.Prety.resize(1);
  EXPECT_EQ(PickJoinedBar(lone.Task, 0, false, {1, 1}), -1);
}

}  // namespace
}  // namespace timbdes
