// The purchase-order document's shared routines: silent look-ups and tolerant writes.
#include "purchasing/CCOMLDOCValores.h"

#include "genew/modulo/Genemodu.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"

namespace ccomldoc {

QString Consultar(const QString &Sentencia)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    return r.startsWith(QLatin1String("Error")) ? QString() : r;
}

void Escribir(TDataSet *Tabla, const QString &Columna, const Variant &Valor)
{
    try {
        Tabla->FieldByName(Columna)->SetValue(Valor);
    } catch (const std::exception &) {
    }
}

void EscribirTexto(TDataSet *Tabla, const QString &Columna, const QString &Valor)
{
    if (!Valor.isEmpty()) Escribir(Tabla, Columna, Variant(Valor));
}

void Copiar(TDataSet *Destino, TDataSet *Origen, std::initializer_list<const char *> Columnas)
{
    for (const char *c : Columnas) {
        const QString nombre = QString::fromLatin1(c);
        Escribir(Destino, nombre, Origen->FieldByName(nombre)->Value());
    }
}

int EnteroODefecto(const QString &Texto, int Defecto)
{
    int valor = 0;
    return TryStrToInt(Texto.trimmed(), valor) ? valor : Defecto;
}

} // namespace ccomldoc
