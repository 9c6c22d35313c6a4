// Outputs that do not go through the page drawing: "ASCII" formats, prepared text sent raw
// to a printer. Word templates and Word attachments are in GenelimpWord.cpp.
#include "genew/dialogos/Genelimp.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"

QString TfGENELIMP::TextoFormato() const
{
    return Impreso->Active() ? Impreso->FieldByName(QStringLiteral("Instrucciones"))->AsString() : QString();
}

void TfGENELIMP::ImprimirModoASCII()
{
    TPrintDialog *dialogo = ModuloDatos ? ModuloDatos->PrintDialog1 : nullptr;
    if (!dialogo) throw ENoDisponible(QStringLiteral("TModuloDatos.PrintDialog1"));
    if (!dialogo->Execute()) return;
    QByteArray datos;
    const TField *texto = Temporal->FindField(QStringLiteral("StreamASCII"));
    for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
        try {
            if (texto) datos += Cp1252::encode(texto->AsString());
        } catch (const std::exception &) {
            // A row that cannot be read is left out; the next one follows.
        }
    }
    const QString descripcion = Impreso->FieldByName(QStringLiteral("Descripcion"))->AsString();
    const QString error = EnviarTrabajoCrudo(NombreImpresoraActual(),
                                             descripcion.isEmpty() ? QStringLiteral("Listado de Impreso ") + CodigoImpresoActual
                                                                   : descripcion,
                                             datos);
    if (!error.isEmpty()) MensajeSegunSilencio(QStringLiteral("¡Error Imprimiendo!. Motivo: ") + error);
}
