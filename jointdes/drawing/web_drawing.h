#pragma once
// What the drawings of the bolted web connections share: lines of the
// girder that stop where they meet lines already drawn.
#include "jointdes/model/connection_base.h"
#include "platform/core/dc.h"

namespace jointdes::checks {
class TPolaczNKat;
class TPolaczNZeb;
}  // namespace jointdes::drawing

namespace jointdes::drawing {

// The crossing of the segment a→b with a line of the list (only solid ones
// when asked) that lies nearest to b, not at b itself. False when none.
bool NearestCrossing(const DrawingList& list, Point2 a, Point2 b, bool solidOnly, Point2& at);

// Adds the segment a→b to the drawing list: whole when it meets no line
// already drawn, else only its two end pieces up to the nearest crossings.
void AddClippedLine(DrawingList& d, Point2 a, Point2 b, bool solidOnly);
// Adds the segment from `from` towards `to` up to the first line it meets
// (whole when it meets none); true when it met one.
bool AddLineToCrossing(DrawingList& d, Point2 from, Point2 to, bool solidOnly);

// The level of the cleats' centre; the zone they may take, top and bottom.
double CleatCentreLevel(const checks::TPolaczNKat& conn, double& top, double& bottom);
// The clearance lines above and below the bolts (drawing levels).
void ClearanceLines(const checks::TPolaczNZeb& conn, double& upper, double& lower);

// The angle cleats' and the stiffener plate's views, after the
// connection base's.
void BuildSectionViewNKat(checks::TPolaczNKat& conn, platform::Dc& dc, double angle);
void BuildConnectionViewNKat(checks::TPolaczNKat& conn);
void BuildSectionViewNZeb(checks::TPolaczNZeb& conn, platform::Dc& dc, double angle);
void BuildConnectionViewNZeb(checks::TPolaczNZeb& conn);

}  // namespace jointdes::drawing
