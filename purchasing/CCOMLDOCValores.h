#pragma once
// The purchase-order document's look-ups and writes: the listings' shared routines.
#include "genew/modulo/GenemoduValoresListado.h"

namespace ccomldoc = valoreslistado;
