/*
 * Routes each connection to the drawing code of its class by trying dynamic casts in turn. The
 * welded, bolted, gusset, stiffener and cleat classes leave at once through their own builder.
 * Other connections get the base class's drawing first, and the two column base classes then add a
 * plan or an elevation to it. KindViews packs both routers into one value, which BuildNodeDrawing
 * hands to the node's own rebuild.
 */
#include "jointdes/drawing/connection_views.h"

#include <cstddef>

#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/gusset.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/drawing/column_base_drawing.h"
#include "jointdes/drawing/end_drawing.h"
#include "jointdes/drawing/gusset_drawing.h"
#include "jointdes/drawing/web_drawing.h"

namespace jointdes::drawing {

// Chosen by the connection's class, not its kind byte: the main dialog may
// hold a connection whose kind it has just changed, and each class draws
// what its own fields describe.
void BuildSectionView(TPolacz0& connection, platform::Dc& dc, double angle) {
  if (auto* c = dynamic_cast<checks::TPolaczDSpaw*>(&connection)) return BuildSectionViewDSpaw(*c, dc, angle);
  if (auto* c = dynamic_cast<checks::TPolaczDSrub*>(&connection)) return BuildSectionViewDSrub(*c, dc, angle);
  if (auto* c = dynamic_cast<checks::TPolaczNKat*>(&connection)) return BuildSectionViewNKat(*c, dc, angle);
  if (auto* c = dynamic_cast<checks::TPolaczNZeb*>(&connection)) return BuildSectionViewNZeb(*c, dc, angle);
  if (auto* c = dynamic_cast<checks::TPolaczBlWz*>(&connection)) return BuildSectionViewBlWz(*c, dc, angle);
  connection.TPolacz0::BuildSectionView(dc, angle);
  // Without a bar the column bases stop at the base class's drawing, so the plan builders are not
  // called with BarIndex 0.
  if (connection.BarIndex == 0) return;
  if (auto* c = dynamic_cast<checks::TPolaczPS*>(&connection)) BuildPlanViewPS(*c);
  if (auto* c = dynamic_cast<checks::TPolaczPSo*>(&connection)) BuildPlanViewPSo(*c);
}

void BuildConnectionView(TPolacz0& connection) {
  if (auto* c = dynamic_cast<checks::TPolaczDSpaw*>(&connection)) return BuildConnectionViewDSpaw(*c);
  if (auto* c = dynamic_cast<checks::TPolaczDSrub*>(&connection)) return BuildConnectionViewDSrub(*c);
  if (auto* c = dynamic_cast<checks::TPolaczNKat*>(&connection)) return BuildConnectionViewNKat(*c);
  if (auto* c = dynamic_cast<checks::TPolaczNZeb*>(&connection)) return BuildConnectionViewNZeb(*c);
  if (auto* c = dynamic_cast<checks::TPolaczBlWz*>(&connection)) return BuildConnectionViewBlWz(*c);
  // Taken before the base class draws, so that the column base elevation knows where this
  // connection's objects begin in the node's shared list. Read later, it would point past them.
  const std::size_t start = connection.Node().Drawing.Count();
  connection.TPolacz0::BuildConnectionView();
  if (connection.BarIndex == 0) return;
  if (auto* c = dynamic_cast<checks::TPolaczPS*>(&connection)) BuildElevationPS(start, *c);
  if (auto* c = dynamic_cast<checks::TPolaczPSo*>(&connection)) BuildElevationPSo(start, *c);
}

ConnectionViews KindViews() { return {&BuildSectionView, &BuildConnectionView}; }

// The qualified name reaches the three-argument function of the outer namespace, which takes the
// views as a parameter.
void BuildNodeDrawing(ConnectionNode& node, platform::Dc& dc) { jointdes::BuildNodeDrawing(node, dc, KindViews()); }

}  // namespace jointdes::drawing
