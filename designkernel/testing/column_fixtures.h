#pragma once
// Fixtures of the column checks: sections given by their properties alone,
// walls placed by hand, a bar of the model whose moment and axial force
// are polynomials the test chooses, and a recorder of captioned message
// boxes.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "designkernel/testing/wall_fixtures.h"
#include "designkernel/wall_elements.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"

namespace designkernel::testing {

// A section of one profile of the shape letter with the given area (cm²)
// and principal moments (cm⁴); the section moduli follow from the extreme
// fibres yTop (cm, above the centroid) and xRight (cm), symmetric.
inline std::unique_ptr<framecalc::sections::TPrzekroj> PropertySection(char shape, double area, double j1, double j2,
                                                                        double yTop = 10, double xRight = 10) {
  ProfileFields f;
  f.shape = shape;
  f.area = area;
  auto section = FixtureSection({f});
  section->Area = area;
  section->J1 = j1;
  section->J2 = j2;
  section->W1Top = j1 / yTop;
  section->W1Bottom = -j1 / yTop;
  section->W2Left = -j2 / xRight;
  section->W2Right = j2 / xRight;
  return section;
}

// A wall from (x1, y1) to (x2, y2) with the number of held ends (a wall
// held at one end is held at end 1).
inline std::unique_ptr<TScianka> HandWall(double x1, double y1, double x2, double y2, double t,
                                          std::uint8_t supportedEnds, std::uint8_t tube = 0, std::uint8_t box = 0) {
  auto w = std::make_unique<TScianka>(supportedEnds >= 1 ? 1 : 0, supportedEnds == 2 ? 1 : 0, t, x1, y1, x2, y2,
                                      tube, box, kWallWelded);
  w->SupportedEnds = supportedEnds;
  return w;
}

template <typename... Walls>
TSciankaList WallList(Walls&&... walls) {
  TSciankaList list;
  (list.push_back(std::forward<Walls>(walls)), ...);
  return list;
}

// Bar `number` of tables `m` with results along [0, length] (m): the
// moment m0 + m1·x + m2·x² and the axial force n0 + n1·x.
inline framecalc::model::TPretRec& PolynomialBar(framecalc::model::TModelTables& m, int number, double length,
                                                 double m0, double m1, double m2, double n0 = 0, double n1 = 0) {
  m.BarCount = std::max(m.BarCount, number);
  m.BarRecordCount = m.BarCount;
  framecalc::model::TPretRec& bar = m.Bar(number);
  bar.Length = length;
  bar.CosA = 1;
  bar.EJ = 1;
  bar.EA = 1;
  bar.HasResults = 1;
  framecalc::model::TPrzedzialRec segment;
  segment.XFrom = 0;
  segment.XTo = length;
  // M is the second derivative of EJ·w, N the first of EA·u.
  segment.C[2] = m0 / 2;
  segment.C[3] = m1 / 6;
  segment.C[4] = m2 / 12;
  segment.A[1] = n0;
  segment.A[2] = n1 / 2;
  bar.Segments = {segment};
  bar.LoadIntervals = {{0, length, {}}};
  return bar;
}

// Records the captioned message boxes for as long as it lives.
class BoxRecorder {
 public:
  struct Box {
    std::string caption, text;
    unsigned flags = 0;
  };
  BoxRecorder() {
    previous_ = framecalc::kernel::SetMessageBoxPresenter(
        [this](const std::string& caption, const std::string& text, unsigned flags) {
          boxes.push_back({caption, text, flags});
          return framecalc::kernel::kIdOk;
        });
  }
  ~BoxRecorder() { framecalc::kernel::SetMessageBoxPresenter(previous_); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  std::vector<Box> boxes;

 private:
  framecalc::kernel::MessageBoxPresenter previous_;
};

}  // namespace designkernel::testing
