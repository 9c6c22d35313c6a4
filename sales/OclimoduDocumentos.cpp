// TMDOfertas: the e-mail of an offer and its revision history.
#include "sales/Oclimodu.h"
#include "sales/PedimoduSQL.h"

#include "sales/OCLILDOF.h"

#include "genew/dialogos/ListadoEnPDF.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"
#include "warehouse/AlmamoduSQL.h"

#include <QAbstractButton>
#include <QDir>
#include <QPalette>
#include <QWidget>

bool TMDOfertas::EnviarOfertaPorEMail(int NumeroOferta, const QString &Opciones)
{
    // 1.
    const QString numero = QString::number(NumeroOferta);
    const QStringList fila = pedidos::PrimeraFila(
        QStringLiteral("SELECT CodigoCliente, CodigoAgente, FechaOferta, CodigoResponsableCuenta FROM OFERTA  WHERE NumeroOferta = ")
        + numero);
    const int cliente = pedidos::Entero(fila.value(0));
    const int agente = pedidos::Entero(fila.value(1));
    const QString fecha = fila.value(2);
    const int responsable = pedidos::Entero(fila.value(3));
    // 2.
    const QString archivo =
        QDir(CarpetaTemporal.isEmpty() ? QDir::tempPath() : CarpetaTemporal)
            .filePath(GenerarIdentificadorUnico() + u'_' + numero + QStringLiteral(".pdf"));
    // 3.
    const QString titulo = QStringLiteral("Listado de Ofertas");
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), titulo, QStringLiteral("Listando..."), QString());
    struct Apagar
    {
        const QString &titulo;
        ~Apagar()
        {
            try {
                TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), titulo, QString(), QString());
            } catch (...) {
                // Closing the window must not hide what ended the sending.
            }
        }
    } apagar{titulo};
    TModuloDatos::MensajeProgreso(QString(), titulo, QStringLiteral("Imprimiendo Oferta en formato PDF..."), QString());
    // 4.
    const auto opcion = [&](const QString &nombre) {
        const qsizetype i = Opciones.indexOf(nombre);
        return i < 0 ? QString() : Opciones.mid(i + nombre.size()).section(u',', 0, 0);
    };
    TSeleccionListadoOferta &s = SeleccionListadoOferta;
    s.DesdeOferta = s.HastaOferta = NumeroOferta;
    s.DesdeCliente = s.HastaCliente = cliente;
    s.DesdeAgente = s.HastaAgente = agente;
    s.DesdeResponsableCuenta = s.HastaResponsableCuenta = responsable;
    s.DesdeFechaOferta = EncodeDate(1980, 1, 1);
    s.HastaFechaOferta = EncodeDate(3000, 1, 1);
    s.CodigoImpreso = opcion(QStringLiteral("CodigoImpreso="));
    s.TipoDocumento = opcion(QStringLiteral("TipoDocumento="));
    ImprimirDirectamente = false;
    // 5. Presets left for a print that does not happen would be taken by the next opening.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.AccesoProgramaAutorizado"));
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Documento de Oferta"))) {
        s.DesdeOferta = s.HastaOferta = 0;
        return false;
    }
    // 6.
    if (!ListarEnPDF<TfOCLILDOF>(QStringLiteral("TfOCLILDOF"), QStringLiteral("fOCLILDOF"), archivo)) return false;
    // 7.
    TModuloDatos::MensajeProgreso(QString(), titulo, QStringLiteral("Enviando correo electrónico..."), QString());
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.EnviarEMail"));
    const QString bloque = QStringList{QStringLiteral("Modo=") + (Opciones.contains(QLatin1String("Masivo")) ? QStringLiteral("Masivo")
                                                                                                             : QStringLiteral("Normal")),
                                       QStringLiteral("Destinatario=Cliente"),
                                       QStringLiteral("CodigoDestinatario=") + QString::number(cliente),
                                       QStringLiteral("Documento=Oferta"),
                                       QStringLiteral("TipoDocumento=Oferta"),
                                       QStringLiteral("NumeroDocumento=") + numero,
                                       QStringLiteral("ArchivoTemporal=") + archivo,
                                       QStringLiteral("FechaDocumento=") + fecha}
                               .join(QStringLiteral("\r\n"));
    // The mail service's own answer: a message it could not send is no success. Its failure
    // is shown as every error is, and answered as false.
    try {
        return fGENEINIC->EnviarEMail(bloque, QString(), QString());
    } catch (const std::exception &error) {
        fGENEINIC->GestionExcepciones(nullptr, error);
        return false;
    }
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
