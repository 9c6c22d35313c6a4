// The TicketBAI generation: the unsigned document of an invoice signed with the company's
// certificate, validated against the TicketBAI schema and stored with the invoice, with the
// start of its signature as the link of the next invoice; and the certificate test. A failed
// generation leaves the invoice's stored document, signature link and state as they were:
// the stored object is replaced only when the new one is stored.
#include "fiscal/TBAIMODU.h"

#include "fiscal/EsquemasTicketBAI.h"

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
#include <QRegularExpression>

#include <exception>

namespace {

const QString kLibreriaNoRegistrada = QStringLiteral("Error: ¡Usted no tiene registrada la libreria Dorvantixnet26 DeCA.DLL!");
constexpr int kLongitudFirmaFactura = 100;

// Removes the files when it goes out of scope.
struct BorrarTemporalesAlSalir
{
    QStringList rutas;
    ~BorrarTemporalesAlSalir()
    {
        for (const QString &r : rutas) QFile::remove(r);
    }
};

// The text of the document's first SignatureValue element, with or without a namespace
// prefix, its line breaks removed; empty for an unsigned document.
QString ValorDeFirma(const QString &documento)
{
    static const QRegularExpression elemento(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?SignatureValue(?:\\s[^>]*)?>([^<]*)<"));
    QString valor = elemento.match(documento).captured(1);
    valor.remove(QRegularExpression(QStringLiteral("\\s")));
    return valor;
}

bool EscribirSinFirmar(const QString &ruta, const QString &texto)
{
    QFile f(ruta);
    const QByteArray bytes = texto.toUtf8(); // UTF-8 without a byte-order mark
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

QString TMDTicketBAI::GenerarTicketBAI(int NumeroFactura)
{
    // 1.
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetSerie");
    if (modulo.ValorParamGenerales(QStringLiteral("TieneTicketBAI")).trimmed() != QLatin1String("SI")) return QString();
    if (!SerieSujetaATicketBAI(modulo.GetFuncionSerie(modulo.GetSerie(NumeroFactura, QStringLiteral("Facturas"))))) return QString();
    InstalarAlmacenCertificadosDelUsuario();

    // 2.
    const QString urlPolitica = GetParametroTBAI(QStringLiteral("URLPoliticaFirma"), true);
    const QString hashPolitica = GetParametroTBAI(QStringLiteral("HashPoliticaFirma"), true);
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
    BorrarTemporalesAlSalir borrar{{sinFirmar, firmado}};
    if (!EscribirSinFirmar(sinFirmar, xml)) return QStringLiteral("Error: No se puede escribir el archivo ") + sinFirmar;

    // 6.
    const QString huella = modulo.GetHuellaDigitalCertificadoFirmaElectronica().trimmed();
    const QString esquema = RutaEsquemaTicketBAI(version);
    const QString carpetaEsquemas = CarpetaDeEsquemas(esquema);
    QString documento = xml;
    QString archivo = sinFirmar;
    QString resultado;
    if (!huella.isEmpty()) {
        // 7.1
        try {
            QString mensaje;
            if (!TbcTicketBAI().Firmar(sinFirmar, huella, modulo.GetTipoUbicacionCertificadoFirmaElectronica(), urlPolitica,
                                       hashPolitica, mensaje))
                return QStringLiteral("Error: ") + mensaje;
        } catch (const std::exception &) {
            return kLibreriaNoRegistrada;
        }
        // 7.2
        QFile f(firmado);
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("Error: ¡No existe el archivo de firma!");
        documento = QString::fromUtf8(f.readAll());
        archivo = firmado;
        // 7.3
        TbcUtilidades().ValidarXMLConEsquema(firmado, esquema, carpetaEsquemas, resultado);
        if (!resultado.isEmpty()) {
            const QString copia = carpeta + QStringLiteral("TBAI_") + numero + QStringLiteral(".xml");
            CopiarArchivo(firmado, copia);
            return QStringLiteral("Error: ") + resultado;
        }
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
    const QString firma = ValorDeFirma(documento);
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
