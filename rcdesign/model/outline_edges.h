#pragma once
// The edges of the section outline and the segments of outline and
// compression-zone polygons. Section coordinates and covers mm.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rcdesign {

// An edge of the section outline: from point Vertex to point Vertex + 1.
class TEdge {
 public:
  // The fourth argument is accepted and ignored, as the callers pass one.
  TEdge(std::uint8_t vertex, std::uint8_t part, double cover, double /*unused*/ = 0)
      : Vertex(vertex), Part(part), Cover(cover) {}
  std::uint8_t Vertex = 0;
  std::uint8_t Part = 0;  // 0 outer outline, 1 inner outline of a hollow round section
  double Cover = 0;
};

// A segment of an outline or compression-zone polygon.
class TOdcinek {
 public:
  TOdcinek(double x1, double y1, double x2, double y2, std::int8_t part, std::int8_t vertex)
      : X1(x1), Y1(y1), X2(x2), Y2(y2), Part(part), Vertex(vertex) {}
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  std::int8_t Part = 0;
  std::int8_t Vertex = 0;
};

using TOdcinekList = std::vector<std::unique_ptr<TOdcinek>>;

// The spare segments of one run's lists; never more than 512 are kept.
struct TSegmentStore {
  TOdcinekList Spares;
};

// Writes `s` at index `used` of the list: over the segment there when the
// list is that long, else appended (from the run's spare segments). The
// solvers rebuild their lists on every pass and cut them to length with
// TrimSegments, which keeps what it cuts off as spares: a section solution
// allocates no segments once the store has filled.
void PutSegment(TSegmentStore& store, TOdcinekList& list, std::size_t used, const TOdcinek& s);
void TrimSegments(TSegmentStore& store, TOdcinekList& list, std::size_t used);

using TEdgeList = std::vector<std::unique_ptr<TEdge>>;

}  // namespace rcdesign
