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
#include "warehouse/AlmamoduSQL.h"

#include <QDir>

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
    // The offers query is opened by its class; until it is registered, LlamarPrograma answers
    // that it is not available.
    ModuloDatos->LlamarPrograma(QStringLiteral("TfOCLICOFE"), QStringLiteral("fOCLICOFE"), opciones);
}
