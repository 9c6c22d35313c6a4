// TMDContabilidad: the captions of the destination fields of journal items.
#include "accounting/Contmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"

// The caption comes from the open parameters table when it holds one, and otherwise from a fixed
// text chosen by TipoDestino; either way it goes through GetMsgIdioma. Both second-destination
// kinds share one configured caption but have different fixed texts.
QString TMDContabilidad::GetTituloCampoDestino(const QString &TipoDestino) const
{
    const bool segundo = TipoDestino == QLatin1String("Destino2") || TipoDestino == QLatin1String("DestinoContable2");
    // A closed or absent table, a missing field and an empty caption all lead to the fixed text.
    const TField *campo = Parametros && Parametros->Active()
        ? Parametros->FindField(segundo ? QStringLiteral("TituloCampoDestino2") : QStringLiteral("TituloCampoDestino"))
        : nullptr;
    QString titulo = campo ? campo->AsString() : QString();
    if (titulo.isEmpty()) {
        if (TipoDestino == QLatin1String("Destino2"))
            titulo = QStringLiteral("Destino 2");
        else if (TipoDestino == QLatin1String("DestinoContable2"))
            titulo = QStringLiteral("Destino Contable 2");
        else if (TipoDestino == QLatin1String("DestinoContable"))
            titulo = QStringLiteral("Destino Contable");
        else
            titulo = QStringLiteral("Destino");
    }
    return TModuloDatos::GetMsgIdioma(titulo);
}
