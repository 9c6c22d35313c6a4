// TfFACTALBA: the documents reached from the note on screen: the carrier expedition.
#include "sales/Factalba.h"

#include "sales/FACTEXPT.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"

#include <memory>

void TfFACTALBA::pbTransportar_GenerarExpedicionTransporteClick(QObject *)
{
    const int numero = NumeroAlbaran();
    if (numero == 0) return;
    auto dialogo = std::make_unique<TfFACTEXPT>(this);
    dialogo->NumeroAlbaran = numero;
    dialogo->InizializaDatos();
    dialogo->ShowModal();
    dialogo.reset();
    TModuloDatos::RefrescarTabla(Table1);
}
