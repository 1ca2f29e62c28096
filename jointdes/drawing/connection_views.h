#pragma once
// The connections' views on the node's drawing, chosen by kind: the kinds'
// calculation classes hold no drawing code, and whoever rebuilds the node's
// drawing hands these views to it.
#include "jointdes/model/connection_base.h"
#include "platform/core/dc.h"

namespace jointdes::drawing {

// The section view (plan) and the connection view (elevation) of one
// connection, appended to its node's drawing list.
void BuildSectionView(TPolacz0& connection, platform::Dc& dc, double angle);
void BuildConnectionView(TPolacz0& connection);

ConnectionViews KindViews();

// Rebuilds the node's drawing through the kinds' views.
void BuildNodeDrawing(ConnectionNode& node, platform::Dc& dc);

}  // namespace jointdes::drawing
