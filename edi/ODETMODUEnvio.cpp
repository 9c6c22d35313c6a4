// TMDOdette: the sending of documents to the document platform: the resend rule over the
// record of sendings (TESKADOC), the recipient's tax identifier, the partner's format, the
// document's generation, its manifest and upload, and the record of the new sending with the
// replaced one closed; the upload itself and the state message.
#include "edi/ODETMODU.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/bcQBX.h"
#include "purchasing/CCommodu.h"
#include "sales/Factmodu.h"

namespace {

const QString kBaseEnvio = QStringLiteral("Database");

struct TDocumentoEnvio
{
    const char *Tipo, *SqlCIF, *SqlSocio, *Instruccion;
    bool Proveedor;
};

const TDocumentoEnvio kDocumentosEnvio[] = {
    {"Pedido", "SELECT P.CIF FROM PEDIDOC D        JOIN PROVEEDR P ON D.CodigoProveedor = P.Codigo   WHERE D.NumeroPedido = ",
     "SELECT D.CodigoProveedor FROM PEDIDOC D   WHERE D.NumeroPedido = ", "FormatoQBXPedido", true},
    {"Albaran", "SELECT C.CIF FROM ALBARAN A        JOIN CLIENTE C ON A.CodigoCliente = C.Codigo   WHERE A.NumeroAlbaran = ",
     "SELECT A.CodigoCliente FROM ALBARAN A   WHERE A.NumeroAlbaran = ", "FormatoQBXAlbaran", false},
    {"Factura", "SELECT F.CIF FROM FACTURA F        JOIN CLIENTE C ON F.CodigoCliente = C.Codigo   WHERE F.NumeroFactura = ",
     "SELECT F.CodigoCliente FROM FACTURA F   WHERE F.NumeroFactura = ", "FormatoQBXFactura", false},
    {"Oferta", "SELECT C.CIF FROM OFERTA O        JOIN CLIENTE C ON O.CodigoCliente = C.Codigo   WHERE O.NumeroOferta = ",
     "SELECT O.CodigoCliente FROM OFERTA O   WHERE O.NumeroOferta = ", "FormatoQBXOferta", false},
    {"SolcOferta",
     "SELECT C.CIF FROM SOLICTD O        JOIN PROVEEDR C ON O.CodigoProveedor = C.Codigo   WHERE O.NumeroSolicitud = ",
     "SELECT O.CodigoProveedor FROM SOLICTD O   WHERE O.NumeroSolicitud = ", "FormatoQBXSolicitudOferta", true},
};

// The first value of a statement's answer; empty when it failed.
QString ValorEnvio(const QString &Sql)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, kBaseEnvio, QString(), fallida);
    return fallida ? QString() : r.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed();
}

// A whole number of a statement's answer; 0 for anything that is not one.
int EnteroEnvio(const QString &Sql)
{
    bool ok = false;
    const int n = ValorEnvio(Sql).toInt(&ok);
    return ok ? n : 0;
}

} // namespace

bool TMDOdette::EnviarDocumentoTeskaNet(const QString &TipoDocumento, int NumeroDocumento, QString &ErrorEnvio,
                                        const QString &Formato, int Identificador)
{
    bool enviado = false;
    ErrorEnvio = EnviarDocumentoTeskaNet(TipoDocumento, NumeroDocumento, Identificador, Formato, enviado);
    return enviado;
}

QString TMDOdette::EnviarDocumentoTeskaNet(const QString &TipoDocumento, int NumeroDocumento, int IdDocumentoTeskaNet,
                                           const QString &FormatoDado, bool &Enviado)
{
    Enviado = false;
    const TDocumentoEnvio *doc = nullptr;
    for (const TDocumentoEnvio &d : kDocumentosEnvio)
        if (TipoDocumento == QLatin1String(d.Tipo)) doc = &d;
    if (!doc) return QString();
    const QString T = TipoDocumento, N = QString::number(NumeroDocumento);
    const QString tipo = Entrecomillar(T);

    // The resend rule over the document's latest (or the given) sending.
    const QString estado =
        IdDocumentoTeskaNet != 0
            ? ValorEnvio(QStringLiteral("SELECT SuperEstadoQBXT + '-' + EstadoQBXT FROM TESKADOC WHERE IdDocumentoQBXT = ") +
                         QString::number(IdDocumentoTeskaNet))
            : ValorEnvio(QStringLiteral("SELECT TOP 1 SuperEstadoQBXT + '-' + EstadoQBXT FROM TESKADOC WHERE TipoDocumento = ") +
                         tipo + QStringLiteral("    AND NumeroDocumento = ") + N +
                         QStringLiteral("  ORDER BY IdDocumentoQBXT DESC"));
    int reemplazado = IdDocumentoTeskaNet;
    if (estado == QLatin1String("OPEN-NEW")) {
        if (IdDocumentoTeskaNet == 0) {
            if (!ConfirmadoSegunSilencio(QStringLiteral("El documento de ") + T + QStringLiteral(" N.") + N +
                                             QStringLiteral(" ya ha sido enviado anteriormente. ") +
                                             QStringLiteral("¿Desea reenviarlo y sustituirlo por el envío anterior?"),
                                         QStringLiteral("NO")))
                return QString();
            reemplazado = EnteroEnvio(QStringLiteral("SELECT MAX(IdDocumentoQBXT) FROM TESKADOC   WHERE TipoDocumento = ") +
                                      tipo + QStringLiteral("    AND NumeroDocumento = ") + N);
            if (reemplazado == 0)
                return QStringLiteral("Error: No ha sido posible reenviar el documento de ") + T + QStringLiteral(" N.") + N +
                       QStringLiteral(" porque no tiene identificador Teska Net.");
        }
    } else if (!estado.isEmpty()) {
        return QStringLiteral("Error: El documento de ") + T + QStringLiteral(" N.") + N + QStringLiteral(" ya ha sido enviado ") +
               QStringLiteral("y no es posible su reenvío debido a su estado actual en la plataforma Teska Net.");
    }

    const QString cif = ValorEnvio(QLatin1String(doc->SqlCIF) + N);
    if (!TMDFacturacion::EsCIFValido(cif))
        return QStringLiteral("Error: El destinatario del documento de ") + T + QStringLiteral(" N.") + N +
               QStringLiteral(" no tiene el CIF definido o es incorrecto.");

    QString formato = FormatoDado;
    if (formato.isEmpty()) {
        const int socio = EnteroEnvio(QLatin1String(doc->SqlSocio) + N);
        if (socio != 0) {
            const QString clave = QLatin1String(doc->Instruccion);
            if (doc->Proveedor) {
                if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.GetValorInstruccionProveedor"));
                formato = MDCompras->GetValorInstruccionProveedor(socio, clave);
            } else {
                if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.GetValorInstruccionCliente"));
                formato = MDFacturacion->GetValorInstruccionCliente(socio, clave);
            }
        }
    }
    const bool ubl = formato == QLatin1String("UBL");

    QString archivo;
    if (T == QLatin1String("Pedido")) archivo = GenerarPedidoComprasTeskaNet(NumeroDocumento);
    else if (T == QLatin1String("Albaran"))
        archivo = ubl ? GenerarAlbaranUBLTeskaNet(NumeroDocumento) : GenerarAlbaranTeskaNet(NumeroDocumento);
    else if (T == QLatin1String("Factura")) archivo = GenerarFacturaTeskaNet(NumeroDocumento);
    else if (T == QLatin1String("Oferta")) archivo = GenerarOfertaUBLTeskaNet(NumeroDocumento);
    else archivo = GenerarSolicitudOfertaUBLTeskaNet(NumeroDocumento);
    if (archivo.startsWith(QLatin1String("Error:"))) {
        MensajeSegunSilencio(archivo);
        return QString();
    }
    if (archivo.isEmpty())
        return QStringLiteral("Error: No ha sido posible generar el documento de ") + T + QStringLiteral(" N.") + N +
               QStringLiteral(" en formato xml.");

    // Documents not in UBL travel in the platform's own layout, which the manifest names.
    const QString manifiesto = GetManifestTeskaNet(ubl ? QStringLiteral("UBL") : QStringLiteral("XMLTLR"), archivo, cif, T,
                                                   N, QString(), QString());
    const int id = EnviarArchivoTeskaNet(archivo, manifiesto);
    if (id == 0) return QString();

    const QString fila = QStringLiteral("TESKADOC\r\nTipoDocumento=") + T + QStringLiteral("\r\nNumeroDocumento=") + N +
                         QStringLiteral("\r\nSuperEstadoQBXT=OPEN\r\nEstadoQBXT=NEW\r\nIdDocumentoQBXT=") +
                         QString::number(id);
    if (!TModuloDatos::InsertSQL(fila, kBaseEnvio, QString()))
        return QStringLiteral("Error: Se ha producido un error al insertar el documento de ") + T + QStringLiteral(" N.") + N;
    Enviado = true;
    if (reemplazado != 0) {
        bool fallida = false;
        const QString r = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("UPDATE TESKADOC SET SuperEstadoQBXT = ") + Entrecomillar(QStringLiteral("CLOSED")) +
                QStringLiteral(", ") + QStringLiteral("                    EstadoQBXT = ") +
                Entrecomillar(QStringLiteral("MODIFIED")) + QStringLiteral("  WHERE IdDocumentoQBXT = ") +
                QString::number(reemplazado),
            kBaseEnvio, QString(), fallida);
        if (fallida || !r.isEmpty())
            return QStringLiteral("Error: Se ha producido un error en la actualización del estado del documento de ") + T +
                   QStringLiteral(" N.") + N + QStringLiteral("\r\n") + r;
    }
    return QString();
}

int TMDOdette::EnviarArchivoTeskaNet(const QString &PathArchivo, const QString &Manifest)
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    TbcQBX qbx;
    qbx.Url = Parametro(QStringLiteral("UrlTESKANET")).trimmed();
    QString error;
    int numero = 0;
    if (qbx.EnviarDocumentoQBX(PathArchivo, Parametro(QStringLiteral("HuellaDigitalTESKANET")).trimmed(),
                               Parametro(QStringLiteral("CodigoUsuarioTESKANET")).trimmed(), ClaveAccesoTeskaNet(), Manifest,
                               error, numero) &&
        numero != 0)
        return numero;
    MensajeSegunSilencio(error + QStringLiteral("\r\nNo ha sido posible enviar el documento Teska Net ") + PathArchivo +
                         QStringLiteral("."));
    return 0;
}

int TMDOdette::EnviarArchivoTeskaNet(const QString &, const QString &, const QString &, const QString &)
{
    // Kept for the callers of the older form: it exchanges nothing and names no sending.
    TbcQBX qbx;
    return 0;
}

QString TMDOdette::EnviarReplicaTeskaNet(int IdDocumentoTeskaNet, const QString &EstadoTeskaNet)
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    TbcQBX qbx;
    qbx.Url = Parametro(QStringLiteral("UrlTESKANET")).trimmed();
    QString error;
    if (qbx.EnviarReplicaDocumentoQBX(Parametro(QStringLiteral("CodigoUsuarioTESKANET")).trimmed(), ClaveAccesoTeskaNet(),
                                      IdDocumentoTeskaNet, EstadoTeskaNet, error))
        return QString();
    return QStringLiteral("Error: ") + error;
}
