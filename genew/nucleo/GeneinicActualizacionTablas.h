#pragma once
// Company tables whose definition changed after databases were made with the earlier one. On
// activating a company each such table that still has the earlier shape is made again from the
// current definition with its rows: MONEDA (Descripcion of 40, Redondeo as the text "SI" or
// "NO", AbreviaturaInternacional added; the earlier numeric Redondeo, which nothing read,
// becomes "SI"), TEXTO (Codigo of 40) and ALBACOP (Hora and CodigoAlmacenEntrada added). A table that does not exist yet is left to its first
// opening, and a rebuild that fails is undone whole and recorded as an incident.
class TfGENEINIC;

void ActualizarTablasEmpresa(TfGENEINIC &Nucleo);
