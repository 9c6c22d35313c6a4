// TMDServiciosWeb: what the carrier routines share at the end of a booking and of a
// cancellation: the shipment recorded on the delivery note, and cleared again with its stored
// labels. Values from the carrier reach the statements only as quoted literals.
#include "web_services/SWEBMODU.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <stdexcept>

namespace {

// Runs one statement and turns its failure into an exception. The fallida flag alone decides; the
// returned text then serves as the exception's message. Because it throws, a caller with several
// statements stops at the first that fails.
void Ejecutar(const QString &SentenciaSQL)
{
    bool fallida = false;
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(SentenciaSQL, QString(), QString(), fallida);
    if (fallida) throw std::runtime_error(resultado.toStdString());
}

QString Texto(const QString &Valor)
{
    return ConvertirVariantEnTexto(Variant(Valor), QString());
}

} // namespace

// IdEtiquetasEnvio is optional: a null pointer leaves that column as it was, while a pointer to an
// empty string overwrites it with the empty text.
void TMDServiciosWeb::RegistrarExpedicionCorrecta(int NumeroAlbaran, const QString &IdEnvio, const QString *IdEtiquetasEnvio)
{
    QString sql = QStringLiteral("UPDATE ALBARAN SET   IdEnvio = ") + Texto(IdEnvio);
    if (IdEtiquetasEnvio) sql += QStringLiteral(", IdEtiquetasEnvio = ") + Texto(*IdEtiquetasEnvio);
    sql += QStringLiteral(", FechaSolicitudEnvio = ") + ConvertirVariantEnTexto(Variant::fromDateTime(Date()), QString())
        + QStringLiteral(", HoraSolicitudEnvio = ") + ConvertirVariantEnTexto(Variant::fromDateTime(Now()), QString())
        + QStringLiteral(", SituacionEnvio = ") + Texto(QStringLiteral("Correcta"))
        + QStringLiteral(" WHERE NumeroAlbaran = ") + QString::number(NumeroAlbaran);
    Ejecutar(sql);
}

void TMDServiciosWeb::AnularExpedicionAlbaran(int NumeroAlbaran, const QString &IdEnvio)
{
    const QString vacio = Texto(QString());
    const QString fechaVacia = ConvertirVariantEnTexto(Variant::fromDateTime(0), QString());
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = ") + vacio + QStringLiteral(", IdEnvio = ") + vacio
             + QStringLiteral(", IdEtiquetasEnvio = ") + vacio + QStringLiteral(", SituacionEnvio = ") + vacio
             + QStringLiteral(", FechaSolicitudEnvio = ") + fechaVacia + QStringLiteral(", HoraSolicitudEnvio = ") + fechaVacia
             + QStringLiteral(" WHERE NumeroAlbaran = ") + QString::number(NumeroAlbaran));
    // This runs only once the update has succeeded, since Ejecutar throws otherwise. The pattern
    // is open at the front and closed at the end: for shipment 4711 it is %Etiqueta-4711, which
    // matches 0Etiqueta-4711 and 1Etiqueta-4711 but not 0Etiqueta-47110. ClaveTabla is compared as
    // text, so the note's number is quoted too.
    Ejecutar(QStringLiteral("DELETE FROM BLOBTAB WHERE NombreTabla = ") + Texto(QStringLiteral("ALBARAN"))
             + QStringLiteral(" AND ClaveTabla = ") + Texto(QString::number(NumeroAlbaran)) + QStringLiteral(" AND Nombre LIKE ")
             + Texto(QStringLiteral("%Etiqueta-") + IdEnvio));
}
