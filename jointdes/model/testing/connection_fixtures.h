#pragma once
// A node of the connection tests: bars given by the angle at which they
// leave the node, round-tube and plate sections with hand-set extents in the
// section table, a result source whose forces follow x, and a clipboard in
// memory. The fixture owns its node and puts every process-wide table back
// as it found it.
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/stream_version.h"
#include "jointdes/model/connection_base.h"
#include "jointdes/model/kind_context.h"
#include "jointdes/model/node_connections_block.h"

namespace jointdes::testing {

inline constexpr std::int32_t kFixtureNode = 5;

// Forces of result set k at x: M = 10k + x, V = 2k + x, N = 30k − x.
class LinearResults final : public BarResultSource {
 public:
  bool RequestBarResults(std::int32_t barNumber) override {
    requested.push_back(barNumber);
    return reachable;
  }
  BarForces ForcesAt(int resultSet, double x, int side) override {
    xs.push_back(x);
    sides.push_back(side);
    return {10.0 * resultSet + x, 2.0 * resultSet + x, 30.0 * resultSet - x};
  }
  bool reachable = true;
  std::vector<std::int32_t> requested;
  std::vector<double> xs;
  std::vector<int> sides;
};

class MemoryClipboard final : public ConnectionClipboard {
 public:
  bool HasConnection() const override { return data.has_value(); }
  platform::Bytes ConnectionData() const override { return data.value_or(platform::Bytes{}); }
  void SetConnectionData(platform::Bytes bytes) override { data = std::move(bytes); }
  std::optional<platform::Bytes> data;
};

// A round tube of outer diameter D and wall t centred at the origin; the
// extents are set by hand as the section calculation would set them.
inline std::unique_ptr<framecalc::sections::TPrzekroj> TubeSection(double D, double t) {
  auto section = designkernel::testing::FixtureSection({{.shape = 'R', .h = D, .g = t}});
  section->Name = " RO " + std::to_string(static_cast<int>(D)) + " ";
  section->MinX = -D / 2;
  section->MaxX = D / 2;
  section->MinY = -D / 2;
  section->MaxY = D / 2;
  return section;
}

class ConnectionNodeFixture {
 public:
  ConnectionNodeFixture() {
    framecalc::sections::ResetSectionTable();
    framecalc::sections::ResetMaterialState();
    framecalc::sections::ResetStreamVersion();
    framecalc::kernel::ResetParametry2D();
    framecalc::kernel::ResetWorldMapping();
    Node.NodeNumber = kFixtureNode;
    Node.Results = &results;
  }
  ~ConnectionNodeFixture() {
    framecalc::sections::ResetSectionTable();
    framecalc::sections::ResetMaterialState();
    framecalc::sections::ResetStreamVersion();
    framecalc::kernel::ResetParametry2D();
    framecalc::kernel::ResetWorldMapping();
  }
  ConnectionNodeFixture(const ConnectionNodeFixture&) = delete;
  ConnectionNodeFixture& operator=(const ConnectionNodeFixture&) = delete;

  // A fresh node in the fixture's place, as the next node run starts with:
  // what holds on to the node (the context) sees the fresh one.
  void ResetNode() {
    std::destroy_at(&Node);
    std::construct_at(&Node);
  }

  // Appends a section to the table; its number.
  int AddSection(std::unique_ptr<framecalc::sections::TPrzekroj> section) {
    return framecalc::sections::SectionTable().Append(std::move(section));
  }

  // A bar leaving the node at `angleDeg`; `startsHere` false makes the node
  // its second end (the stored cosines then point towards the node).
  std::int32_t AddBar(double angleDeg, std::int32_t number, bool startsHere = true, int sectionHere = 1,
                      int sectionFar = 1, double lengthM = 4.0) {
    const double c = std::cos(angleDeg * framecalc::kernel::kDegToRad);
    const double s = std::sin(angleDeg * framecalc::kernel::kDegToRad);
    NodeBar bar;
    bar.FirstNode = startsHere ? kFixtureNode : kFixtureNode + 100;
    bar.Cx = startsHere ? c : -c;
    bar.Cy = startsHere ? s : -s;
    bar.SectionFirst = startsHere ? sectionHere : sectionFar;
    bar.SectionSecond = startsHere ? sectionFar : sectionHere;
    bar.Length = lengthM;
    bar.Number = number;
    Node.Bars.push_back(bar);
    return static_cast<std::int32_t>(Node.Bars.size());
  }

  // A connection of the node's list.
  TPolacz0& AddConnection(std::uint8_t kind, std::int32_t barIndex) {
    auto& list = Node.Header.Connections;
    list.push_back(Kinds.Create(Node, kind, barIndex));
    return *list.back();
  }

  // A steel of the library with a number.
  framecalc::sections::TStalMat& AddSteel(std::uint16_t number) {
    auto steel = std::make_unique<framecalc::sections::TStalMat>();
    steel->FNumer = number;
    steel->FNazwa = "St" + std::to_string(number);
    auto& ref = *steel;
    framecalc::sections::MaterialList().Add(std::move(steel));
    return ref;
  }

  // The node of the fixture's run, first so that what holds on to it is
  // destroyed before it.
  ConnectionNode Node;
  LinearResults results;

  // The kinds the fixture's connections are made and read as.
  ConnectionKindTable Kinds;
  // What its connections calculate in.
  KindContext Context{Node};
};

}  // namespace jointdes::testing
