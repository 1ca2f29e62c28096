// A printview with only the first of its four entries: the binding must not
// use it.
#include "printview/printview_api.h"

extern "C" PRINTVIEW_EXPORT void Podglad(void*, QWidget*, std::uintptr_t, std::uintptr_t, std::uint8_t, std::uint8_t,
                                         std::int32_t, PodgladRenderCallback) {}
