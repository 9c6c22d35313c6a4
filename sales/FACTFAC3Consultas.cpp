// TfFACTFAC3: rows of a work table read on its own connection.
#include "sales/FACTFAC3Consultas.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

// Copies the whole result into memory through a local query, so the rows outlive it and the table
// lends only its connection; no matching rows give an empty list.
QList<QList<Variant>> facturacion::FilasTablaTrabajo(TKRMTable *Tabla, const QString &Sentencia,
                                                     const QHash<QString, Variant> &Parametros)
{
    if (!Tabla->Connection()) throw EDatabaseError(QStringLiteral("No se puede abrir ") + Tabla->TableName());
    TADOQuery consulta;
    consulta.SetConnection(Tabla->Connection());
    consulta.SetSQLText(Sentencia);
    for (auto it = Parametros.cbegin(); it != Parametros.cend(); ++it) consulta.Parameters().SetValue(it.key(), it.value());
    consulta.Open();
    QList<QList<Variant>> filas;
    for (; !consulta.Eof(); consulta.Next()) {
        QList<Variant> fila;
        fila.reserve(consulta.Fields().size());
        // Values keep the SELECT's column order, which callers index by: LineasPorAlbaran takes
        // value(0) as the note and value(1) as the line.
        for (const TField *campo : consulta.Fields()) fila << campo->Value();
        filas << fila;
    }
    return filas;
}
