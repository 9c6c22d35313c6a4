// TMDOfertas: the e-mail of an offer and its revision history.
#include "sales/Oclimodu.h"
#include "sales/PedimoduSQL.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "warehouse/AlmamoduSQL.h"

bool TMDOfertas::EnviarOfertaPorEMail(int, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDOfertas.EnviarOfertaPorEMail"));
}

void TMDOfertas::VerHistorialRevisionesOferta(int NumeroOferta, const QString &Opciones)
{
    const QString sentencia = QStringLiteral("SELECT NumeroOfertaOrigen, FechaOferta, FechaSolicitud FROM OFERTA WHERE NumeroOferta = ");
    const QStringList fila = pedidos::PrimeraFila(sentencia + QString::number(NumeroOferta));
    const int origen = pedidos::Entero(fila.value(0));
    if (origen == 0) {
        const int revisiones = pedidos::Entero(
            almacen::PrimerValor(QStringLiteral("SELECT COUNT(*) FROM OFERTA WHERE NumeroOfertaOrigen = ") + QString::number(NumeroOferta)));
        if (revisiones == 0) {
            MensajeInformacionSegunSilencio(QStringLiteral("La oferta N.%1 no tiene revisiones").arg(NumeroOferta));
            return;
        }
    }
    if (!ModuloDatos || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Consulta de Ofertas a Cliente")))
        return;
    QString opciones = Opciones;
    if (Opciones.contains(QLatin1String("Tag1")))
        opciones = QStringLiteral("Show,Tag1");
    else if (Opciones.contains(QLatin1String("Tag2")))
        opciones = QStringLiteral("Show,Tag2");
    // The offers query is opened by its class; until it is registered, LlamarPrograma answers
    // that it is not available.
    ModuloDatos->LlamarPrograma(QStringLiteral("TfOCLICOFE"), QStringLiteral("fOCLICOFE"), opciones);
}
