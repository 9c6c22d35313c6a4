// TMDOfertas: the header state of an offer from its lines, and a line back to "Ofertada".
#include "sales/Oclimodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "warehouse/AlmamoduSQL.h"

bool TMDOfertas::AsignaEstadoOferta(int NumeroOferta)
{
    if (NumeroOferta == 0
        || almacen::PrimerValor(QStringLiteral("SELECT NumeroOferta FROM OFERTA WHERE NumeroOferta = ") + QString::number(NumeroOferta))
               .isEmpty())
        return false;
    const QString base = QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE NumeroOferta = ") + QString::number(NumeroOferta);
    // A count is none only when the server answers exactly "0".
    auto hay = [&](const QString &condicion) {
        return TModuloDatos::EjecutarSentenciaADOSQL(base + condicion, QStringLiteral("Database"), QString()).trimmed() != QLatin1String("0");
    };
    auto igual = [](const char *estado) { return QStringLiteral(" AND Estado = ") + Entrecomillar(QString::fromLatin1(estado)); };
    const bool esperando = hay(QStringLiteral(" AND (Estado = ") + Entrecomillar(QStringLiteral("Solicitada"))
                               + QStringLiteral(" OR Estado = ") + Entrecomillar(QStringLiteral("Ofertada")) + u')');
    const bool sustituida = hay(igual("Sustituida"));
    const bool solicitada = hay(igual("Solicitada"));
    const bool ofertada = hay(igual("Ofertada"));
    QString estado;
    if (!esperando) estado = QStringLiteral("Resuelta");
    if (sustituida) estado = QStringLiteral("Sustituida");
    if (ofertada) estado = QStringLiteral("Ofertada");
    if (solicitada) estado = QStringLiteral("Solicitada");
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("UPDATE OFERTA SET EstadoGlobal = ") + Entrecomillar(estado)
                                                   + QStringLiteral(" WHERE NumeroOferta = ") + QString::number(NumeroOferta),
                                                   QStringLiteral("Silenciosa"));
    if (r.fallo || r.texto.contains(QLatin1String("Error"))) {
        MensajeSegunSilencio(QStringLiteral("¡ El estado de la Oferta no ha sido asignado !"));
        return false;
    }
    return true;
}

bool TMDOfertas::AsignaEstadoOfertadaLOferta(int NumeroOferta, int Linea)
{
    if (NumeroOferta == 0) return true;
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("UPDATE LOFERTA SET Estado = ") + Entrecomillar(QStringLiteral("Ofertada"))
                                                   + QStringLiteral(" WHERE NumeroOferta = ") + QString::number(NumeroOferta)
                                                   + QStringLiteral(" AND  Linea = ") + QString::number(Linea),
                                                   QStringLiteral("Silenciosa"));
    if (r.fallo || r.texto.contains(QLatin1String("Error"))) {
        MensajeSegunSilencio(QStringLiteral("¡ El estado de la linea de oferta no ha sido asignado !"));
        return false;
    }
    return true;
}
