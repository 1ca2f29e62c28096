#include "framecalc/model/formula.h"
