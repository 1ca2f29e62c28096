#include "jointdes/drawing/connection_views.h"

#include <cstddef>

#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/gusset.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/drawing/column_base_drawing.h"
#include "jointdes/drawing/gusset_drawing.h"
#include "jointdes/drawing/web_drawing.h"

namespace jointdes::drawing {

void BuildSectionView(TPolacz0& connection, platform::Dc& dc, double angle) {
  switch (connection.Kind) {
    case checks::kKindColumnBase:
      connection.TPolacz0::BuildSectionView(dc, angle);
      if (connection.BarIndex != 0) BuildPlanViewPS(static_cast<checks::TPolaczPS&>(connection));
      return;
    case checks::kKindColumnBase1985:
      connection.TPolacz0::BuildSectionView(dc, angle);
      if (connection.BarIndex != 0) BuildPlanViewPSo(static_cast<checks::TPolaczPSo&>(connection));
      return;
    case checks::kKindAngleCleat:
      BuildSectionViewNKat(static_cast<checks::TPolaczNKat&>(connection), dc, angle);
      return;
    case checks::kKindStiffener:
      BuildSectionViewNZeb(static_cast<checks::TPolaczNZeb&>(connection), dc, angle);
      return;
    case checks::kKindGusset:
      BuildSectionViewBlWz(static_cast<checks::TPolaczBlWz&>(connection), dc, angle);
      return;
    default:
      connection.BuildSectionView(dc, angle);
      return;
  }
}

void BuildConnectionView(TPolacz0& connection) {
  const std::size_t start = connection.Node().Drawing.Count();
  switch (connection.Kind) {
    case checks::kKindColumnBase:
      connection.TPolacz0::BuildConnectionView();
      if (connection.BarIndex != 0) BuildElevationPS(start, static_cast<checks::TPolaczPS&>(connection));
      return;
    case checks::kKindColumnBase1985:
      connection.TPolacz0::BuildConnectionView();
      if (connection.BarIndex != 0) BuildElevationPSo(start, static_cast<checks::TPolaczPSo&>(connection));
      return;
    case checks::kKindAngleCleat:
      BuildConnectionViewNKat(static_cast<checks::TPolaczNKat&>(connection));
      return;
    case checks::kKindStiffener:
      BuildConnectionViewNZeb(static_cast<checks::TPolaczNZeb&>(connection));
      return;
    case checks::kKindGusset:
      BuildConnectionViewBlWz(static_cast<checks::TPolaczBlWz&>(connection));
      return;
    default:
      connection.BuildConnectionView();
      return;
  }
}

ConnectionViews KindViews() { return {&BuildSectionView, &BuildConnectionView}; }

void BuildNodeDrawing(ConnectionNode& node, platform::Dc& dc) { jointdes::BuildNodeDrawing(node, dc, KindViews()); }

}  // namespace jointdes::drawing
