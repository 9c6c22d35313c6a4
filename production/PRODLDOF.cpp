// The presets of the manufacturing-order documents listing.
#include "production/PRODLDOF.h"

int OrdenDesdeListado = 0;
int OrdenHastaListado = 0;
