#pragma once
// The order confirmation's small routines for its header and line rows: silent look-ups on
// the company database and tolerant writes into the engine's tables.
#include "genew/modulo/Genemodu.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

#include <QString>

namespace pedilcnf {

// The first row of a silent statement on the company database; empty when it fails or finds
// nothing.
inline QString Consultar(const QString &Sentencia)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    return r.startsWith(QLatin1String("Error")) ? QString() : r.section(QStringLiteral("\r\n"), 0, 0);
}

// Writes the value into the column; a value the column does not take leaves it as it was.
inline void Escribir(TDataSet *Tabla, const QString &Columna, const Variant &Valor)
{
    try {
        Tabla->FieldByName(Columna)->SetValue(Valor);
    } catch (const std::exception &) {
    }
}

// Writes a text when it is not empty (an empty look-up leaves the column null).
inline void EscribirTexto(TDataSet *Tabla, const QString &Columna, const QString &Valor)
{
    if (!Valor.isEmpty()) Escribir(Tabla, Columna, Variant(Valor));
}

// Copies the named columns of one data set into the columns of the same names.
inline void Copiar(TDataSet *Destino, TDataSet *Origen, std::initializer_list<const char *> Columnas)
{
    for (const char *c : Columnas) {
        const QString nombre = QString::fromLatin1(c);
        if (const TField *f = Origen->FindField(nombre)) Escribir(Destino, nombre, f->Value());
    }
}

} // namespace pedilcnf
