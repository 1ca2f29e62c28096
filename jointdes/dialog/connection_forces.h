#pragma once
// The forces of the current connection as the main dialog shows them after
// each refresh: given by hand, the second set is the first divided by the
// force factor; otherwise both sets are taken at the connection from the
// bar data already held (no new request) and turned into its axes.
namespace jointdes {

class TPolacz0;

void RefreshConnectionForces(TPolacz0& connection);

}  // namespace jointdes
