#pragma once
// A routine of the lowest folder that includes the kernel: the direction check must refuse it.
#include "genew/nucleo/NucleoDeEjemplo.h"
