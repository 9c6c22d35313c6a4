// TMDOfertas: the e-mail of an offer and its revision history.
#include "sales/Oclimodu.h"
#include "sales/PedimoduSQL.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"
#include "warehouse/AlmamoduSQL.h"

#include <QAbstractButton>
#include <QPalette>
#include <QWidget>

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
    QWidget *forma = ModuloDatos->LlamarPrograma(QStringLiteral("TfOCLICOFE"), QStringLiteral("fOCLICOFE"), opciones);
    if (forma) MostrarHistorialRevisiones(forma, origen != 0 ? origen : NumeroOferta);
}

void TMDOfertas::MostrarHistorialRevisiones(QWidget *Consulta, int Cabeza)
{
    const auto control = [Consulta](const char *nombre) -> QObject * {
        QObject *c = Consulta->findChild<QObject *>(QString::fromLatin1(nombre));
        if (!c) throw ENoDisponible(QStringLiteral("TfOCLICOFE.") + QLatin1String(nombre));
        return c;
    };
    const Variant fechas =
        ModuloDatos->MirarRegistroSinTabla(QStringLiteral("OFERTA"), QString::number(Cabeza), QStringLiteral("FechaOferta;FechaSolicitud"));
    const auto fecha = [&fechas](int i) {
        return fechas.isArray() && fechas.count() > i && !fechas[i].isNull() ? DateToStr(fechas[i].toDateTime()) : QString();
    };
    control("EditDesdeCliente")->setProperty("Text", QStringLiteral("0"));
    control("EditHastaCliente")->setProperty("Text", QStringLiteral("999999999"));
    control("EditDesdeFOferta")->setProperty("Text", fecha(0));
    control("EditDesdeFSolicitud")->setProperty("Text", fecha(1));
    control("EditDesdeOferta")->setProperty("Text", QString::number(Cabeza));
    control("EditHastaOferta")->setProperty("Text", QString::number(Cabeza));
    for (const char *nombre : {"PorNumeroOferta", "Solicitadas", "Ofertadas", "Resueltas", "Sustituidas"})
        if (auto *b = qobject_cast<QAbstractButton *>(control(nombre))) b->setChecked(true);
    // The range can no longer be changed.
    for (const char *nombre : {"EditDesdeFOferta", "EditHastaFOferta", "EditDesdeCliente", "EditHastaCliente", "EditDesdeOferta",
                               "EditHastaOferta", "EditDesdeFSolicitud", "EditHastaFSolicitud"})
        if (auto *edit = qobject_cast<QWidget *>(control(nombre))) {
            QPalette paleta = edit->palette();
            paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
            edit->setPalette(paleta);
        }
    if (auto *panel = qobject_cast<QWidget *>(control("PanelFiltro"))) panel->setEnabled(false);
    Consulta->setProperty("VerSoloRevisionesOferta", true);
    Consulta->setProperty("Caption", QStringLiteral("Consulta de Ofertas a Cliente (Historial de Revisiones de la Oferta N. ")
                                         + QString::number(Cabeza) + u')');
    if (!QMetaObject::invokeMethod(Consulta, "AplicarRango")) throw ENoDisponible(QStringLiteral("TfOCLICOFE.AplicarRango"));
}
