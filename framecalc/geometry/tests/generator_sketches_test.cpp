/*
 * Checks the small explanatory sketches of the structure generators without comparing exact
 * pictures. Truss sketches are examined as lists of lines, by their number and the places of their
 * verticals; the drawn sketches are examined by the texts that reach a recording device.
 */
#include "framecalc/geometry/generator_sketches.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framecalc/geometry/testing/recording_setup.h"

namespace framecalc::geometry {
namespace {

TEST(GeneratorSketches, TrussTypesShowTheirOwnMembers) {
  struct Case {
    int type;
    // The total alone is not enough: types 1 and 9 both have 11 members, and the two flags tell
    // them apart.
    std::size_t members;
    bool startVertical;
    bool innerVerticals;
  };
  // Three panels: chords, verticals, diagonals.
  for (const Case& c : {Case{1, 2 + 3 + 3 + 3, false, true}, Case{2, 2 + 3 + 3 + 3, false, true},
                        Case{3, 3 + 2 + 3 + 3, false, true}, Case{4, 3 + 2 + 3 + 3, false, true},
                        Case{5, 3 + 3 + 4 + 3, true, true}, Case{8, 3 + 3 + 4 + 3, true, true},
                        Case{9, 3 + 3 + 2 + 3, true, false}, Case{10, 3 + 3 + 2 + 3, true, false}}) {
    const std::vector<SketchLine> lines = TrussSketchMembers(c.type);
    EXPECT_EQ(lines.size(), c.members) << c.type;
    bool start = false, inner = false;
    for (const SketchLine& l : lines) {
      // Equal x at both ends marks a vertical. Panel points lie 0.4 apart starting at -0.6 and are
      // compared exactly, so the sketch must yield these very doubles.
      if (l.x1 != l.x2) continue;
      if (l.x1 == -0.6) start = true;
      if (l.x1 == -0.2 || l.x1 == 0.2) inner = true;
    }
    EXPECT_EQ(start, c.startVertical) << c.type;
    EXPECT_EQ(inner, c.innerVerticals) << c.type;
  }
}

TEST(GeneratorSketches, CarryTheLabelsOfTheirValues) {
  using Draw = void (*)(DrawingContext&, platform::Dc&);
  struct Case {
    Draw draw;
    std::set<std::string> labels;
  };
  const Case cases[] = {
      {&DrawArch1Sketch, {"x", "y", "R", "ß"}},
      {&DrawArch2Sketch, {"x", "y", "L", "f", "a"}},
      {&DrawFrameSketch, {"b1", "b2", "b3", "h1", "h2", "h3", "nx", "ny"}},
      {[](DrawingContext& ctx, platform::Dc& dc) { DrawTrussSketch(ctx, dc, 5); }, {"B", "h1", "h2", "a1", "a2", "n"}},
  };
  for (const Case& c : cases) {
    testing::RecordingSetup s;
    s.Map();
    c.draw(s.ctx, s.dc);
    // A set ignores order and repeats, so a label drawn twice still passes.
    std::set<std::string> labels;
    for (const platform::DcRecord& r : s.Calls(platform::DcCall::TextOut)) labels.insert(r.text);
    EXPECT_EQ(labels, c.labels);
    // The device state is given back as it was.
    EXPECT_EQ(s.dc.SavedDepth(), 0);
  }
}

}  // namespace
}  // namespace framecalc::geometry
