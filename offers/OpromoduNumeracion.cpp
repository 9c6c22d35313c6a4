// TMDOfProveedor: the next number of a new request or offer. Without series it is the
// highest number in use plus one; with series (PARAOPRO's SeriesSolicitudes or Series "SI")
// it is the highest number inside the series' range plus one, or the range's first number
// plus one when none is used. A full range gives the next range's first number. Nothing is
// reserved: two workstations may get the same number, and the second post is refused for the
// duplicate key, which the entry forms handle.
#include "offers/Opromodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

namespace {

const QString kDatabaseNumeracion = QStringLiteral("Database");

} // namespace

TRangoSerie TMDOfProveedor::RangoSerie(int CodigoSerie, const QString &Digitos)
{
    return ::RangoSerie(CodigoSerie, ConvertirTextoEnEntero(Digitos.trimmed()));
}

int TMDOfProveedor::NuevoNumero(const QString &Parametro, const QString &Tabla, const QString &Campo, int CodigoSerie)
{
    // A parameter changed on another workstation counts from the next number on.
    TModuloDatos::RefrescarTabla(Parametros);
    const TField *porSeries = Parametros->Active() ? Parametros->FindField(Parametro) : nullptr;
    if (!porSeries || porSeries->AsString() != QLatin1String("SI")) {
        const QString maximo = TModuloDatos::EjecutarSentenciaADOSQL(
            QStringLiteral("SELECT MAX(") + Campo + QStringLiteral(") FROM ") + Tabla, kDatabaseNumeracion, QStringLiteral("Silenciosa"));
        return ConvertirTextoEnEntero(maximo) + 1;
    }

    const QString serie = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Codigo, NumeroDigitos FROM SERIE WHERE Codigo = ") + QString::number(CodigoSerie), kDatabaseNumeracion,
        QStringLiteral("Silenciosa"));
    if (serie.isEmpty() || genemodu::EsTextoError(serie)) return -1;
    const TRangoSerie rango = RangoSerie(CodigoSerie, ObtenerElemento(1, serie, QStringLiteral("|")));
    const QString ultimo = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT TOP 1 ") + Campo + QStringLiteral(" FROM ") + Tabla + QStringLiteral(" WHERE ")
            + ConstruirFiltroRango(Campo, rango.Desde, rango.Hasta, QStringLiteral("ftInteger")) + QStringLiteral(" ORDER BY ")
            + Campo + QStringLiteral(" DESC"),
        kDatabaseNumeracion, QStringLiteral("Silenciosa"));
    if (!ultimo.isEmpty() && !genemodu::EsTextoError(ultimo)) return ConvertirTextoEnEntero(ultimo) + 1;
    return ConvertirTextoEnEntero(rango.Desde) + 1;
}

int TMDOfProveedor::NuevoNumeroSolicitud(int CodigoSerie)
{
    return NuevoNumero(QStringLiteral("SeriesSolicitudes"), QStringLiteral("SOLICTD"), QStringLiteral("NumeroSolicitud"),
                       CodigoSerie);
}

int TMDOfProveedor::NuevoNumeroOferta(int CodigoSerie)
{
    return NuevoNumero(QStringLiteral("Series"), QStringLiteral("OFERTAP"), QStringLiteral("NumeroOferta"), CodigoSerie);
}
