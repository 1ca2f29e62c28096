#pragma once
// The model state a design program starts from: no combination results,
// no bars, nodes or groups, the analysis factors at their defaults and no
// task name. The programs call it once, at start-up.
#include <string>

namespace designkernel {

void ResetModelGlobals(std::string& taskName);

}  // namespace designkernel
