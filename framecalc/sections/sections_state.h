#pragma once
// What the sections library keeps for the whole process, back to its
// start-up values (for tests): the section table, the material list, its
// colours and substitute picker, the stream version, the profile drawing
// colours and the centroid switch.

namespace framecalc::sections {

void ResetSectionsState();

}  // namespace framecalc::sections
