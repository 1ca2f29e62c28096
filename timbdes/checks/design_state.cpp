/*
 * Gives a single-section bar's pages consecutive tree indices 6 to 12; ZginanieZloz and Przewiazki
 * keep -1.
 */
#include "timbdes/checks/design_state.h"

namespace timbdes {

TPageTags SingleSectionPages() {
  TPageTags tags;
  tags.Osiowa = 6;
  tags.Zginanie = 7;
  tags.Scinanie = 8;
  tags.Skrecanie = 9;
  tags.SGU = 10;
  tags.WezelA = 11;
  tags.WezelB = 12;
  return tags;
}

}  // namespace timbdes
