#pragma once
// The purchasing parameter row of a company that has none: IdRegistro 1, carriage "Pagados",
// new orders "Pendiente" and "Normal", printed descriptions "Descripcion+DescripcionAmpliada",
// no numbering by series and no approval warnings. The data module writes it at its creation
// and the parameters form when it opens on an empty table.
class TDataSet;

namespace compras {

// Appends and posts the row of defaults to the open, empty PARACCOM `Parametros`. When the
// post fails because another workstation wrote the row meanwhile, the append is cancelled and
// the table re-read, so it shows that row; any other failure propagates after the cancel.
void AgregarParametrosPorDefecto(TDataSet *Parametros);

} // namespace compras
