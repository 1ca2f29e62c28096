/*
 * Building this translation unit shows that the sketch window header compiles first.
 */
#include "jointdes/kinds/ui/end_sketch_windows.h"

#include <gtest/gtest.h>

int Placeholder() { return 0; }
