#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/parametry2d.h"
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/testing/web_cases.h"
#include "jointdes/drawing/connection_views.h"
#include "jointdes/drawing/web_drawing.h"
#include "platform/core/recording_dc.h"

namespace jointdes::drawing {
namespace web_drawing_test {

namespace dk = designkernel;

std::string Num(double v) {
  const double r = std::round(v * 100) / 100;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::abs(r) < 0.005 ? 0.0 : r);
  return buf;
}
std::string Pt(Point2 p) { return "(" + Num(p.x) + "," + Num(p.y) + ")"; }

std::string Dump(const dk::TRysObject& o) {
  if (const auto* l = dynamic_cast<const dk::TLinia*>(&o)) {
    std::string row = "L " + Pt(l->P1) + "-" + Pt(l->P2);
    if (o.Colour != 0 || o.PenStyle != 0) row += " c" + std::to_string(o.Colour) + " s" + std::to_string(o.PenStyle);
    return row;
  }
  if (const auto* w = dynamic_cast<const dk::TLiniaWym*>(&o)) return "W " + Pt(w->P1) + "-" + Pt(w->P2) + " " + w->Text;
  if (const auto* t = dynamic_cast<const dk::TOpis*>(&o)) {
    return std::string("O ") + t->Marker + " '" + t->Text + "' " + Pt(t->Anchor) + "->" + Pt(t->Position);
  }
  if (const auto* a = dynamic_cast<const dk::TLuk*>(&o)) {
    return "A " + Pt(a->Centre) + " " + Num(a->Rx) + " " + Num(a->Angle1) + ".." + Num(a->Angle2);
  }
  if (const auto* c = dynamic_cast<const dk::TOkrag*>(&o)) return "C " + Pt(c->Centre) + " " + Num(c->Rx);
  return "?";
}

std::vector<std::string> Starting(const std::vector<std::string>& rows, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& r : rows) {
    if (r.rfind(prefix, 0) == 0) out.push_back(r);
  }
  return out;
}

// A beam I 400 (flanges 180 × 12, web 8) on bar 1, leaving the node along x
// (or arriving at it from the left: the mirrored case), drawn to 600 mm,
// against the node's girder; the sections beside the bars (options off).
class WebDrawing : public ::testing::Test, public checks::testing::WebCaseFixture {
 protected:
  WebDrawing() { Beam(0, 11); }

  template <typename Kind>
  void Run(Kind& c) {
    c.CalculateIn(context);
    EXPECT_TRUE(c.VerifyIn(context));
  }

  std::vector<std::string> SectionRows(TPolacz0& c) {
    DrawingList& list = Node.Drawing;
    list.Clear();
    c.TPolacz0::BuildSectionView(dc, c.CutAngle);
    const std::size_t base = list.Count();
    list.Clear();
    BuildSectionView(c, dc, c.CutAngle);
    return Rows(base);
  }
  std::vector<std::string> ElevationRows(TPolacz0& c) {
    DrawingList& list = Node.Drawing;
    list.Clear();
    BuildConnectionView(c);
    return Rows(0);
  }
  std::vector<std::string> Rows(std::size_t from) {
    std::vector<std::string> rows;
    const DrawingList& list = Node.Drawing;
    for (std::size_t i = from; i < list.Count(); ++i) rows.push_back(Dump(list[i]));
    return rows;
  }
  static std::string Joined(const std::vector<std::string>& rows) {
    std::string s;
    for (const std::string& r : rows) s += r + "\n";
    return s;
  }

  platform::RecordingDc dc;
};

bool Has(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Cleats 80x80x8, two M16 (d0 18) 70 apart on L = 160, one line on each
// leg; girder "260" (h 260, flanges 14, web 9): lo = 12.5, the cleat zone
// from c = 8 + 200 − 260 + 14 = −38 to u = 200 − 14 − 8 = 178, its centre
// y_c = (max(−200 + 12, −38) + 178) / 2 = 70. The section lies beside the
// bar: a section point x is drawn at 1400 − x.
TEST_F(WebDrawing, BoltedCleatsSectionHidesTheGirderBehindTheBeamWeb) {
  checks::TPolaczNKat& c = Cleat();
  Run(c);
  const auto rows = SectionRows(c);
  SCOPED_TRACE(Joined(rows));
  // The girder's top whole, the flange lines stop at the beam web's faces.
  EXPECT_TRUE(Has(rows, "L (1580,200)-(1220,200)"));
  EXPECT_TRUE(Has(rows, "L (1396,186)-(1220,186)"));
  EXPECT_TRUE(Has(rows, "L (1580,186)-(1404,186)"));
  EXPECT_TRUE(Has(rows, "L (1580,206.5)-(1580,-66.5) c255 s2"));
  // Two support-side holes per bolt level (gauge 45 from each web face).
  EXPECT_EQ(Starting(rows, "C ").size(), 4U);
  EXPECT_TRUE(Has(rows, "C (1351,105) 9"));
  EXPECT_TRUE(Has(rows, "C (1449,35) 9"));
  EXPECT_EQ(Starting(rows, "W "), std::vector<std::string>{"W (1530,105)-(1530,35) 70"});
  EXPECT_EQ(Starting(rows, "O "), std::vector<std::string>{"O   'L 80x80x8 160 mm' (1360,150)->(1300,250)"});
}

TEST_F(WebDrawing, BoltedCleatsElevationCopesBothFlangesWithArcs) {
  checks::TPolaczNKat& c = Cleat();
  Run(c);
  const auto rows = ElevationRows(c);
  SCOPED_TRACE(Joined(rows));
  // Cope length 113 / 2 + 16 = 72.5, radius 12; the beam reaches below the
  // zone (−200 < −38), so the bottom flange is coped too.
  EXPECT_EQ(Starting(rows, "A "), (std::vector<std::string>{"A (60.5,190) 12 -90..0", "A (60.5,-50) 12 90..0"}));
  EXPECT_TRUE(Has(rows, "L (72.5,200)-(600,200)"));
  EXPECT_TRUE(Has(rows, "L (12.5,178)-(60.5,178)"));
  // The beam-web holes at g(80) + lo − tw_b = 49.5, the cleat from 4.5 to 84.5.
  EXPECT_EQ(Starting(rows, "C "), (std::vector<std::string>{"C (49.5,105) 9", "C (49.5,35) 9"}));
  EXPECT_TRUE(Has(rows, "L (4.5,150)-(84.5,150)"));
  // The base's end line is replaced by the two pieces beside the cleat.
  EXPECT_FALSE(Has(rows, "L (12.5,200)-(12.5,-200)"));
  EXPECT_TRUE(Has(rows, "L (12.5,-38)-(12.5,-10)"));
  EXPECT_EQ(Starting(rows, "O "), (std::vector<std::string>{"O   'I 260' (0,193)->(-50,243)",
                                                            "O   'M16 - 3.6' (49.5,105)->(139,75)"}));
}

TEST_F(WebDrawing, WeldedCleatsShowTheWeldLabelAndNoSupportBolts) {
  checks::TPolaczNKat& c = Cleat();
  Run(c);
  const std::size_t bolted = ElevationRows(c).size();
  c.CleatsWelded = 1;
  c.WeldSize = 5;
  Run(c);
  const auto rows = SectionRows(c);
  SCOPED_TRACE(Joined(rows));
  EXPECT_TRUE(Starting(rows, "C ").empty());
  EXPECT_TRUE(Has(rows, "O P '5' (1440,35)->(1392.5,102.5)"));
  // Each support-side bolt strip in elevation is seven lines.
  EXPECT_EQ(ElevationRows(c).size(), bolted - 2 * 7);
}

TEST_F(WebDrawing, ToAColumnNoGirderNorCopes) {
  checks::TPolaczNKat& c = Cleat();
  c.ToColumn = 1;  // as a calculation against a column leaves it
  const auto rows = ElevationRows(c);
  SCOPED_TRACE(Joined(rows));
  EXPECT_TRUE(Starting(rows, "A ").empty());
  EXPECT_TRUE(Starting(rows, "O   'I").empty());
  // The cleats stand at mid-depth.
  double top = 0, bottom = 0;
  EXPECT_EQ(CleatCentreLevel(c, top, bottom), 0);
  EXPECT_EQ(top, 200);
}

TEST_F(WebDrawing, AStiffenerSectionStopsAtTheLinesItMeets) {
  checks::TPolaczNZeb& z = Stiffener(1, 4);
  z.RowCount = 2;
  z.RowSpacing = 60;
  Run(z);
  const auto rows = SectionRows(z);
  SCOPED_TRACE(Joined(rows));
  // Girder HKS- 300- 1 (flanges 16) level with the beam's top: its flange
  // lines at 184, −84 and −100 stop at the beam web (1396..1404).
  EXPECT_TRUE(Has(rows, "L (1700,200)-(1100,200)"));
  EXPECT_TRUE(Has(rows, "L (1396,184)-(1100,184)"));
  EXPECT_TRUE(Has(rows, "L (1700,-84)-(1404,-84)"));
  EXPECT_TRUE(Has(rows, "L (1730,50)-(1070,50) c255 s2"));
  // The stiffener's face 10 beyond the web, two bolts 120 apart.
  EXPECT_TRUE(Has(rows, "L (1414,184)-(1414,-84)"));
  EXPECT_EQ(Starting(rows, "W "), std::vector<std::string>{"W (1316,110)-(1316,-10) 120"});
  const auto elevation = ElevationRows(z);
  SCOPED_TRACE(Joined(elevation));
  EXPECT_EQ(Starting(elevation, "A "),
            (std::vector<std::string>{"A (154,188) 12 -90..0", "A (154,-88) 12 0..90"}));
  EXPECT_EQ(Starting(elevation, "C ").size(), 4U);
  EXPECT_TRUE(Has(elevation, "L (150,176)-(150,-76) c0 s2"));  // the stiffener behind the web
  EXPECT_EQ(Starting(elevation, "W "),
            (std::vector<std::string>{"W (111.5,-170)-(51.5,-170) 60", "W (13,-240)-(150,-240) 137"}));
  EXPECT_TRUE(Has(elevation, "O   'M16 - 5.6' (111.5,110)->(220,80)"));
}

// A beam I 200 at the girder HKS- 300- 1 (300 deep, flanges 16): the
// stiffener's face shows down to the beam's bottom flange and again from
// the girder's bottom flange up to the beam.
TEST_F(WebDrawing, AGirderDeeperThanTheBeamShowsTheStiffenerBelowIt) {
  Node.Bars.clear();
  const int shallow = AddSection(checks::testing::ISection(200, 180, 8, 12));
  AddBar(0, 11, true, shallow, shallow);
  checks::TPolaczNZeb& z = Stiffener(1, 4);
  Run(z);
  const auto rows = SectionRows(z);
  SCOPED_TRACE(Joined(rows));
  EXPECT_TRUE(Has(rows, "L (1014,84)-(1014,-88)"));
  EXPECT_TRUE(Has(rows, "L (1014,-184)-(1014,-100)"));
  EXPECT_TRUE(Has(rows, "L (1004,-100)-(1004,-184)"));  // the web face on to the bottom flange
}

// The same beam arriving at the node from the left.
class MirroredWebDrawing : public WebDrawing {
 protected:
  MirroredWebDrawing() {
    Node.Bars.clear();
    Beam(180, 11, false);
  }
};

TEST_F(MirroredWebDrawing, BothKindsAreDrawnMirroredArcsIncluded) {
  checks::TPolaczNKat& c = Cleat();
  Run(c);
  const auto rows = ElevationRows(c);
  SCOPED_TRACE(Joined(rows));
  EXPECT_EQ(Starting(rows, "A "), (std::vector<std::string>{"A (-60.5,190) 12 -90..180", "A (-60.5,-50) 12 90..180"}));
  EXPECT_EQ(Starting(rows, "C "), (std::vector<std::string>{"C (-49.5,105) 9", "C (-49.5,35) 9"}));
  EXPECT_TRUE(Has(rows, "O   'M16 - 3.6' (-49.5,105)->(-139,75)"));

  Node.Header.Connections.clear();
  checks::TPolaczNZeb& z = Stiffener(1, 4);
  Run(z);
  const auto zRows = ElevationRows(z);
  SCOPED_TRACE(Joined(zRows));
  EXPECT_EQ(Starting(zRows, "A "), (std::vector<std::string>{"A (-154,188) 12 -90..180", "A (-154,-88) 12 180..90"}));
  EXPECT_TRUE(Has(zRows, "L (-150,176)-(-150,-76) c0 s2"));
  EXPECT_TRUE(Has(zRows, "W (-13,-170)-(-150,-170) 137"));
}

}  // namespace web_drawing_test
}  // namespace jointdes::drawing
