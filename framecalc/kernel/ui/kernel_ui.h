#pragma once
// What every program of the suite sets up after its resources are loaded and
// before its first window: message boxes, keys, dialog font, colours, options.

namespace framecalc::kernel {

void InitKernelUi();

}  // namespace framecalc::kernel
