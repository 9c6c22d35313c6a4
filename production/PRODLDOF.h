#pragma once
// The unit of the manufacturing-order documents listing (class TfPRODLDOF, "Listado de
// Documentos de Orden de Fabricación", form name "fPRODLDOF"): the range its caller presets
// before opening it. The listing copies both numbers into its order range when either is not 0
// and clears them. The listing form itself is not part of the program yet: opening it by its
// class answers that it is not available.

// The first and the last manufacturing order number of the listing's range; 0: not preset.
extern int OrdenDesdeListado;
extern int OrdenHastaListado;
