#pragma once
// The steel member engine's services as the timber checks take them: the
// moment extremes along the bar and the extreme fibre stresses.
#include "timbdesold/checks/design_context.h"

namespace timbdesold {

// The program's services.
const SteelEngineServices& SteelEngine();

}  // namespace timbdesold
