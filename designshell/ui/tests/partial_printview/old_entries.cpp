// With partial_printview.cpp: a printview with the three entries of old and
// without the one whose callback gets a context, which the binding must not
// use either.
#include "printview/printview_api.h"

extern "C" PRINTVIEW_EXPORT void OdswiezPodglad(void*) {}
extern "C" PRINTVIEW_EXPORT void ZamknijPodglad(void*) {}
