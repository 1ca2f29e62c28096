#pragma once
// A node for the end-connection tests: the kernel's node fixture with the
// end kinds registered, a library of two steels (the second is the default
// plate steel), flat-bar sections whose walls and welds can be worked out
// by hand, and a context of its own.
#include <memory>
#include <string>
#include <vector>

#include "designkernel/testing/wall_fixtures.h"
#include "jointdes/kernel/testing/connection_fixtures.h"
#include "jointdes/kinds/kind_context.h"
#include "jointdes/kinds/kind_registry.h"

namespace jointdes::kinds::testing {

// A flat bar b wide (across, x) and h deep (in the frame's plane, y),
// centred, with its extents set as the section calculation sets them.
inline std::unique_ptr<framecalc::sections::TPrzekroj> FlatBarSection(double b, double h) {
  auto section = designkernel::testing::FixtureSection(
      {{.shape = 'B', .kind = framecalc::sections::kUserDefined, .h = h, .s = b}});
  section->Name = "FL " + std::to_string(static_cast<int>(b)) + "x" + std::to_string(static_cast<int>(h));
  section->MinX = -b / 2;
  section->MaxX = b / 2;
  section->MinY = -h / 2;
  section->MaxY = h / 2;
  return section;
}

class EndNodeFixture : public jointdes::testing::ConnectionNodeFixture {
 public:
  EndNodeFixture() {
    ResetKindContext();
    RegisterEndConnectionKinds();
    steel0 = &Steel(7, 215, 235);
    plateSteel = &Steel(8, 305, 355);
    context.SupportMaterial = &designkernel::testing::FixtureSteel();
  }
  ~EndNodeFixture() { ResetKindContext(); }

  framecalc::sections::TStalMat& Steel(std::uint16_t number, double fd, double Re) {
    framecalc::sections::TStalMat& steel = AddSteel(number);
    steel.FFd = {fd, fd - 10, fd - 20, fd - 30};
    steel.FRe = {Re, Re - 10, Re - 20, Re - 30};
    return steel;
  }

  template <typename Kind>
  Kind& Add(std::int32_t barIndex, std::uint8_t kind) {
    auto& list = CurrentConnectionNode().Header.Connections;
    list.push_back(std::make_unique<Kind>(kind, barIndex));
    return static_cast<Kind&>(*list.back());
  }

  framecalc::sections::TStalMat* steel0 = nullptr;
  framecalc::sections::TStalMat* plateSteel = nullptr;
  KindContext context{CurrentConnectionNode()};
};

}  // namespace jointdes::kinds::testing
