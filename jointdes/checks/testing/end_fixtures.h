#pragma once
// A node for the end-connection tests: the kernel's node fixture with the
// end kinds registered, a library of two steels (the second is the default
// plate steel), flat-bar sections whose walls and welds can be worked out
// by hand, and a context of its own.
#include <memory>
#include <string>
#include <vector>

#include "designkernel/testing/wall_fixtures.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/kind_registry.h"
#include "jointdes/model/testing/connection_fixtures.h"

namespace jointdes::checks::testing {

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

// The tag and common header of a stored end connection on bar number 11 as
// a writer of `version` lays them out: lo 40, drawn to 400, placed; from
// version 120 forces given by hand, M 5, V 6, N 7, factor 1.
inline void StoredHeader(platform::BufferWriter& w, std::int16_t tag, std::uint8_t kind, std::uint16_t version,
                         std::uint8_t dynamicLoad) {
  w.I16(tag);
  w.U8(kind);
  w.I16(11);
  w.U8(dynamicLoad);
  w.Real48(40);
  w.Real48(400);
  w.U8(1);
  if (version >= 120) {
    w.U8(1);
    w.Real48(5);
    w.Real48(6);
    w.Real48(7);
    w.Real48(1);
  }
}

// The part of the stored body both end kinds begin with, as a writer of
// `version` lays it out: the supporting bar's number, the bisector switch,
// the plate t, 20, 21, 22, 23, the library's second steel (number 8, or
// ordinal 1 before 300), stiffening plates 1, 2, 3, the flange block 4, 5, 6
// outside 110..124, 7 .. 12, the wall 13, ribs 14 and 15, rib weld 4,
// wall length 16.
inline void StoredEndBody(platform::BufferWriter& w, std::uint16_t version, std::int16_t supportNumber,
                          std::uint8_t bisector, double t) {
  w.I16(supportNumber);
  w.U8(bisector);
  for (double v : {t, 20.0, 21.0, 22.0, 23.0}) w.Real48(v);
  if (version >= 300) {
    w.U16(8);
  } else {
    w.U8(1);
  }
  for (double v : {1.0, 2.0, 3.0}) w.Real48(v);
  if (version < 110 || version > 124) {
    for (double v : {4.0, 5.0, 6.0}) w.Real48(v);
  }
  for (double v : {7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.0, 15.0, 4.0, 16.0}) w.Real48(v);
}

class EndNodeFixture : public jointdes::testing::ConnectionNodeFixture {
 public:
  EndNodeFixture() {
    RegisterEndConnectionKinds(Kinds);
    steel0 = &Steel(7, 215, 235);
    plateSteel = &Steel(8, 305, 355);
    context.SupportMaterial = &designkernel::testing::FixtureSteel();
  }

  framecalc::sections::TStalMat& Steel(std::uint16_t number, double fd, double Re) {
    framecalc::sections::TStalMat& steel = AddSteel(number);
    steel.FFd = {fd, fd - 10, fd - 20, fd - 30};
    steel.FRe = {Re, Re - 10, Re - 20, Re - 30};
    return steel;
  }

  template <typename Kind>
  Kind& Add(std::int32_t barIndex, std::uint8_t kind) {
    auto& list = Node.Header.Connections;
    list.push_back(std::make_unique<Kind>(Node, kind, barIndex));
    return static_cast<Kind&>(*list.back());
  }

  framecalc::sections::TStalMat* steel0 = nullptr;
  framecalc::sections::TStalMat* plateSteel = nullptr;
  KindContext context{Node};
};

}  // namespace jointdes::checks::testing
