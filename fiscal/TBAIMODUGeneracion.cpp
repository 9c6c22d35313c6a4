// The TicketBAI generation: the unsigned document of an invoice signed with the company's
// certificate, validated against the TicketBAI schema and stored with the invoice, with the
// start of its signature as the link of the next invoice; and the certificate test. A failed
// generation leaves the invoice's stored document, signature link and state as they were:
// the stored object is replaced only when the new one is stored.
#include "fiscal/TBAIMODU.h"

#include "fiscal/EsquemasTicketBAI.h"
#include "fiscal/FirmaTicketBAI.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduAlmacenCertificados.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/bcTicketBAI.h"
#include "platform/comlib/bcUtilidades.h"

#include <QFile>

#include <exception>

namespace {

constexpr int kLongitudFirmaFactura = 100;

} // namespace

QString TMDTicketBAI::GenerarTicketBAI(int NumeroFactura)
{
    // 1.
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetSerie");
    if (modulo.ValorParamGenerales(QStringLiteral("TieneTicketBAI")).trimmed() != QLatin1String("SI")) return QString();
    if (!SerieSujetaATicketBAI(modulo.GetFuncionSerie(modulo.GetSerie(NumeroFactura, QStringLiteral("Facturas"))))) return QString();
    InstalarAlmacenCertificadosDelUsuario();

    // 2.
    const QString version = GetParametroTBAI(QStringLiteral("Version"), true);
    const QString numero = QString::number(NumeroFactura);

    // 3. The previous stored document stays until the new one replaces it.

    // 4.
    const QString xml = GenerarXMLTicketBAI(NumeroFactura);
    if (xml.startsWith(QLatin1String("Error:"))) return xml;
    if (xml.isEmpty()) return QStringLiteral("Error: No existe la factura ") + numero;

    // 5.
    const QString carpeta = CarpetaTemporal.isEmpty() ? ObtenerCarpetaTemporal() : generuti::AnadirSeparador(CarpetaTemporal);
    const QString sinFirmar = carpeta + GenerarIdentificadorUnico() + u'_' + numero + QStringLiteral(".xml");
    const QString firmado = TbcTicketBAI::PathFirmado(sinFirmar);
    TBorrarArchivosAlSalir borrar{{sinFirmar, firmado}};
    if (!EscribirTicketBAISinFirmar(sinFirmar, xml)) return QStringLiteral("Error: No se puede escribir el archivo ") + sinFirmar;

    // 6.
    const QString huella = modulo.GetHuellaDigitalCertificadoFirmaElectronica().trimmed();
    const QString esquema = RutaEsquemaTicketBAI(version);
    const QString carpetaEsquemas = CarpetaDeEsquemas(esquema);
    QString documento = xml;
    QString archivo = sinFirmar;
    QString resultado;
    if (!huella.isEmpty()) {
        // 7.
        const QString r = FirmarYValidarTicketBAI(*this, huella, sinFirmar, esquema, carpeta + QStringLiteral("TBAI_") + numero + QStringLiteral(".xml"),
                                                  documento, archivo);
        if (!r.isEmpty()) return r;
    } else {
        // 8.
        TbcUtilidades().ValidarXMLConEsquema(sinFirmar, esquema, carpetaEsquemas, resultado);
        if (!resultado.isEmpty()) {
            CopiarArchivo(sinFirmar, carpeta + QStringLiteral("TBAI_") + numero + QStringLiteral(".xml"));
            return QStringLiteral("Error: ") + resultado;
        }
    }

    // 9.
    try {
        modulo.SetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), numero, QStringLiteral("TBAI"), QStringLiteral("XML"), archivo,
                                   QStringLiteral("TBAI_") + numero, documento);
    } catch (const std::exception &e) {
        return QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
    const QString firma = ValorDeFirmaTicketBAI(documento);
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("UPDATE FACTURA   SET FirmaFactura = ") + Entrecomillar(firma.left(kLongitudFirmaFactura)) + QStringLiteral(", ")
            + QStringLiteral("      SituacionTBAI = ") + Entrecomillar(QStringLiteral("Pendiente")) + QStringLiteral("  WHERE NumeroFactura = ")
            + Entrecomillar(numero),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    if (fallida) return r.startsWith(QLatin1String("Error:")) ? r : QStringLiteral("Error: ") + r;
    return QString();
}

bool TMDTicketBAI::CertificadoTBAIValido(const QString &Huella, TDateTime &FechaExpiracion, QString &Mensaje)
{
    Mensaje.clear();
    FechaExpiracion = 0;
    InstalarAlmacenCertificadosDelUsuario();
    QString motivo;
    if (!TbcTicketBAI().EsCertificadoTBAIValido(Huella, FechaExpiracion, motivo)) {
        Mensaje = motivo;
        return false;
    }
    return true;
}
