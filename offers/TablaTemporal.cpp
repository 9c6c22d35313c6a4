// The work tables of the area's selection dialogs and comparison.
#include "offers/TablaTemporal.h"

#include "genew/datos/KRMTable.h"

#include <QStringList>

// Builds the text that describes a work table, and removes such a table when its form ends. The
// script grows line by line as a list, while key names are gathered aside for the closing index
// line.
QString ScriptTablaTemporal(const QList<TColumnaTemporal> &Columnas, int Instancia)
{
    const QString crlf = QStringLiteral("\r\n");
    QStringList lineas{Instancia == 0 ? QStringLiteral("Tabla Temporal")
                                      : QStringLiteral("Tabla Temporal ") + QString::number(Instancia)};
    QStringList claves;
    int numero = 0;
    for (const TColumnaTemporal &c : Columnas) {
        lineas << QStringLiteral("/C/%1/%2/%3/%4/")
                      .arg(++numero)
                      .arg(QString::fromLatin1(c.Nombre), QString::fromLatin1(c.Tipo))
                      .arg(c.Tamanio)
                      + (c.Clave ? QStringLiteral("*/") : QString());
        if (c.Clave) claves << QString::fromLatin1(c.Nombre);
    }
    lineas << QStringLiteral("/I/1/<Primary>/") + claves.join(u';');
    return lineas.join(crlf) + crlf;
}

void EliminarTablaTemporal(TKRMTable *Tabla)
{
    if (!Tabla) return;
    // Three separate try blocks, so a failed cancel or close still lets the drop be tried.
    try {
        if (Tabla->State() == TDataSetState::dsEdit || Tabla->State() == TDataSetState::dsInsert) Tabla->Cancel();
    } catch (const std::exception &) {
    }
    try {
        Tabla->Close();
    } catch (const std::exception &) {
    }
    try {
        if (!Tabla->TableName().isEmpty()) Tabla->DeleteTable();
    } catch (const std::exception &) {
    }
}
