// The document listings' shared routines: silent look-ups and tolerant writes.
#include "genew/modulo/GenemoduValoresListado.h"

#include "genew/modulo/Genemodu.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/StrConvert.h"

#include <QStringList>

namespace valoreslistado {

QString Consultar(const QString &Sentencia)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // Failure is told by the leading "Error", so callers cannot tell a failed statement from an
    // empty result.
    return r.startsWith(QLatin1String("Error")) ? QString() : r;
}

void Escribir(TDataSet *Tabla, const QString &Columna, const Variant &Valor)
{
    try {
        // The column look-up sits inside the try too, so an exception from it is swallowed like
        // one from the assignment.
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
        // An exception while reading Origen is not caught here: it ends the copy with the earlier
        // columns already written. A failed write skips just its column.
        Escribir(Destino, nombre, Origen->FieldByName(nombre)->Value());
    }
}

int EnteroODefecto(const QString &Texto, int Defecto)
{
    int valor = 0;
    // " 12 " gives 12 and "0" gives 0; empty text gives Defecto.
    return TryStrToInt(Texto.trimmed(), valor) ? valor : Defecto;
}

QString DescripcionLinea(const QString &Configuracion, const QString &Descripcion, const QString &DescripcionAmpliada,
                         const QString &GamaControl)
{
    // Items are compared exactly and in the order given, so the configuration sets the order of
    // the lines; an unknown item adds nothing.
    const QStringList items = (Configuracion.isEmpty() ? QStringLiteral("Descripcion+DescripcionAmpliada") : Configuracion)
                                  .split(u'+');
    QString texto;
    for (const QString &item : items) {
        if (item == QLatin1String("Descripcion")) {
            texto += Descripcion + kCRLF;
        } else if (item == QLatin1String("DescripcionAmpliada")) {
            // With an empty extended text and a short one of "Tornillo", the configuration
            // "DescripcionAmpliada" adds "Tornillo", while "Descripcion+DescripcionAmpliada" adds
            // only a line break here, so the short text is not doubled.
            if (!DescripcionAmpliada.isEmpty()) texto += DescripcionAmpliada + kCRLF;
            else texto += (items.contains(QStringLiteral("Descripcion")) ? QString() : Descripcion) + kCRLF;
        } else if (item == QLatin1String("GamaControl")) {
            // Empty text and a single space both fail this comparison and count as no range.
            if (GamaControl > QLatin1String(" "))
                texto += QStringLiteral("Documentación Aplicable: ") + GamaControl + kCRLF;
        }
    }
    return QuitarCRLFFinal(texto);
}

} // namespace valoreslistado
