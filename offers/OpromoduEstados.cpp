// TMDOfProveedor: the states of requests and offers. A header's state follows its lines: it
// stays open ("Pendiente", "Ofertada") while one line is, and closes ("Terminada", "Resuelta")
// when none is. A header whose lines cannot be counted keeps its stored state: an error is
// never read as "no open lines".
#include "offers/Opromodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"

namespace {

const QString kDatabase = QStringLiteral("Database");
const QString kSilenciosa = QStringLiteral("Silenciosa");

QString Ejecutar(const QString &sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(sentencia, kDatabase, kSilenciosa);
}

} // namespace

bool TMDOfProveedor::AsignaEstadoCabecera(const QString &Cabecera, const QString &Lineas, const QString &CampoNumero,
                                          int Numero, const QString &EstadoAbierto, const QString &EstadoCerrado)
{
    if (Numero == 0) return true;
    if (!ModuloDatos || !ModuloDatos->ExisteRegistroSinTabla(Cabecera, QString::number(Numero), QString())) return false;
    // A lines table that is missing is not created here: that would read as a header without
    // lines.
    const QString cuenta = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT COUNT(*) FROM ") + Lineas + QStringLiteral(" WHERE ") + CampoNumero + QStringLiteral(" = ")
            + QString::number(Numero) + QStringLiteral(" AND Estado = ") + Entrecomillar(EstadoAbierto),
        kDatabase, QStringLiteral("Silenciosa,No Crear Tabla"));
    if (genemodu::EsTextoError(cuenta)) return false;
    const QString estado = ConvertirTextoEnEntero(cuenta) < 1 ? EstadoCerrado : EstadoAbierto;
    Ejecutar(QStringLiteral("UPDATE ") + Cabecera + QStringLiteral(" SET EstadoGlobal = ") + Entrecomillar(estado)
             + QStringLiteral(" WHERE ") + CampoNumero + QStringLiteral(" = ") + QString::number(Numero));
    return true;
}

bool TMDOfProveedor::AsignaEstadoSolicitud(int NumeroSolicitud)
{
    return AsignaEstadoCabecera(QStringLiteral("SOLICTD"), QStringLiteral("LSOLICTD"), QStringLiteral("NumeroSolicitud"),
                                NumeroSolicitud, QStringLiteral("Pendiente"), QStringLiteral("Terminada"));
}

bool TMDOfProveedor::AsignaEstadoOferta(int NumeroOferta)
{
    return AsignaEstadoCabecera(QStringLiteral("OFERTAP"), QStringLiteral("LOFERTAP"), QStringLiteral("NumeroOferta"),
                                NumeroOferta, QStringLiteral("Ofertada"), QStringLiteral("Resuelta"));
}

bool TMDOfProveedor::AsignaEstadoPendienteLSolicitud(int NumeroSolicitud, int Linea)
{
    if (NumeroSolicitud != 0)
        Ejecutar(QStringLiteral("UPDATE LSOLICTD SET Estado = 'Pendiente' WHERE NumeroSolicitud = ")
                 + QString::number(NumeroSolicitud) + QStringLiteral(" AND Linea = ") + QString::number(Linea));
    return true;
}

bool TMDOfProveedor::AsignaEstadoOfertadaLOferta(int NumeroOferta, int Linea)
{
    if (NumeroOferta != 0 && ModuloDatos
        && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("LOFERTAP"),
                                               QString::number(NumeroOferta) + u';' + QString::number(Linea), QString()))
        Ejecutar(QStringLiteral("UPDATE LOFERTAP SET Estado = 'Ofertada' WHERE NumeroOferta = ")
                 + QString::number(NumeroOferta) + QStringLiteral(" AND Linea = ") + QString::number(Linea));
    return true;
}
