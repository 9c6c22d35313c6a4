#pragma once
// The print formats shipped with the program (ImpresosPorDefecto.qrc, ":/impresos/*.txt", one
// file per format, one or more per document type; each area appends its files to that list). A shipped format starts
// with its "Codigo=", "Descripcion=", "TipoDocumento=", "Modo=" and "Formato=" lines, before its
// first section.

class TfGENEINIC;

// Inserts into the company's IMPRESO each shipped format whose document type had no row before
// the call (every shipped format of such a type), under its code or, when another type holds that code, the first free one of the code followed
// by 1 to 99; existing rows are never changed. Run at every company activation.
void CrearImpresosPorDefecto(TfGENEINIC &Nucleo);
