#pragma once
// The pictures of the roof-covering type: isometric buildings with the edge
// strips of walls and roof filled blue, as placeable metafiles at 1000 units
// per inch. The program carries them as the resources "WMF_1" to "WMF_3";
// the tool that writes those files draws them with this routine.
#include <string>

namespace loadcat::wind {

// 1 a duo-pitch roof, 2 an arched roof, 3 roofs at two levels; empty for
// any other kind.
std::string CoveringPicture(int kind);

}  // namespace loadcat::wind
