// TMDOdette: the look-ups of customers' order messages: the syntax of a file, its first
// message type, the CFGEDI configuration that applies, the standards of a customer's outbound
// configurations and the customer a message addresses. Values taken from files reach SQL only
// as literals with their quotes doubled; a mailbox number searched with LIKE is escaped.
#include "edi/ODETMODU.h"

#include "edi/ODETMODX.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QFileInfo>

namespace {

// The SQL quotes are already part of the value, so it is concatenated into a query as it stands;
// passing it through Entrecomillar as well would quote it twice.
const QString kTipoEnvioEDI = QStringLiteral("'Envio'");

// The segments of every line cut at the separator, up to the first empty one of a line.
template<typename F>
bool RecorrerSegmentos(const QStringList &Lineas, QChar Separador, F &&Visitar)
{
    // Visitar returns true to stop the whole walk, and the function then returns true; false means
    // that no segment was accepted.
    for (const QString &linea : Lineas) {
        for (const QString &segmento : linea.split(Separador)) {
            // This leaves only the current line. Text that ends in the separator yields a last
            // empty piece, so the walk goes on with the next line; a line that starts with the
            // separator contributes nothing.
            if (segmento.isEmpty()) break;
            if (Visitar(segmento)) return true;
        }
    }
    return false;
}

} // namespace

// Recognises the syntax from the first three letters or digits of the file's first line, without
// parsing the message. A file that can't be read, has no lines or starts with another tag gives
// DESCONOCIDO, never an empty string.
QString TMDOdette::GetNormaEDIConfigClientePedidos(const QString &NombreFicheroMensaje)
{
    QStringList lineas;
    QString motivo;
    if (!LeerLineasMensaje(NombreFicheroMensaje, lineas, motivo) || lineas.isEmpty()) return QStringLiteral("DESCONOCIDO");
    // Only the text before the first apostrophe counts, and the tag must start within its first
    // 100 characters. In a line without apostrophes, that text is the whole line.
    const QString primera = lineas.first().section(u'\'', 0, 0).left(100);
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < primera.size(); ++i) {
        const char16_t c = primera[i].unicode();
        // Only ASCII letters and digits count as the start, so leading marks are skipped: for
        // "<?xml version" the start is 2 and the tag becomes "xml".
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            inicio = i;
            break;
        }
    }
    if (inicio < 0) return QStringLiteral("DESCONOCIDO");
    // Cut from the full segment rather than from the 100 characters, so that a tag starting at the
    // very end of that window still gets its three characters. The comparisons below are
    // case-sensitive.
    const QString etiqueta = lineas.first().section(u'\'', 0, 0).mid(inicio, 3);
    if (etiqueta == QLatin1String("UNB") || etiqueta == QLatin1String("UNA") || etiqueta == QLatin1String("UNH"))
        return QStringLiteral("EDIFACT");
    if (etiqueta == QLatin1String("511")) return QStringLiteral("VDA");
    if (etiqueta == QLatin1String("xml")) return QStringLiteral("XML");
    if (etiqueta == QLatin1String("HDR")) return QStringLiteral("NexMart");
    if (etiqueta == QLatin1String("ISA")) return QStringLiteral("X12");
    return QStringLiteral("DESCONOCIDO");
}

// Returns the type in the first UNH segment; later messages in the file are not looked at. The
// result is empty if the file can't be read or no such segment is reached.
QString TMDOdette::GetFormatoMensajePedidosEDIFACT(const QString &FullPathFicheroMensaje)
{
    QStringList lineas;
    QString motivo, resultado;
    if (!LeerLineasMensaje(FullPathFicheroMensaje, lineas, motivo)) return resultado;
    RecorrerSegmentos(lineas, u'\'', [&](const QString &segmento) {
        if (!segmento.startsWith(QLatin1String("UNH"))) return false;
        // "UNH+1+ORDERS:D:96A:UN" gives "ORDERS:D:96A:UN" as its third element and "ORDERS" before
        // the colon. With fewer elements, value(2) yields an empty string instead of failing.
        resultado = segmento.split(u'+').value(2).section(u':', 0, 0);
        return true;
    });
    return resultado;
}

QString TMDOdette::GetFormatoMensajePedidosX12(const QString &FullPathFicheroMensaje)
{
    QStringList lineas;
    QString motivo, resultado;
    if (!LeerLineasMensaje(FullPathFicheroMensaje, lineas, motivo)) return resultado;
    RecorrerSegmentos(lineas, u'~', [&](const QString &segmento) {
        // The asterisk belongs to the test, so that a longer segment name beginning with ST is not
        // taken for the header. "ST*850*0001" then gives "850".
        if (!segmento.startsWith(QLatin1String("ST*"))) return false;
        resultado = segmento.split(u'*').value(1);
        return true;
    });
    return resultado;
}

// Works in two steps: first it finds the text holding the settings, then it picks the key for the
// message type and reads that key from the text. An empty result means that no source text was
// found, the type is unknown or the key gave no value.
QString TMDOdette::GetCodigoConfiguracionEDI(const QString &FullPathFicheroMensaje, const QString &TipoMensaje,
                                             const QString &NormaMensaje, const QString &CodigoCliente,
                                             const QString &CIFCliente)
{
    const bool nexMart = NormaMensaje == QLatin1String("NexMart");
    QString fuente;
    if (nexMart) {
        // The parameters are refreshed first, so that CfgEDI is read from current data.
        TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
        fuente = ObtenerSeccion(QStringLiteral("[NEXMART]"), Parametro(QStringLiteral("CfgEDI")));
    } else if (!CodigoCliente.isEmpty()) {
        fuente = MemoEDI(QStringLiteral("SELECT CadenaConexionEDI FROM CLIENTE WHERE Codigo=") + Entrecomillar(CodigoCliente));
    } else {
        // A CIF passed in wins; otherwise the third part of the file name is used, without its
        // extension: "A_B_12345678.txt" gives "12345678". A name with fewer than three parts gives
        // no CIF, and no query is run.
        QString cif = CIFCliente;
        // The name's parts, not the folders': a folder with "_" in its name must not decide.
        if (cif.isEmpty()) cif = QFileInfo(FullPathFicheroMensaje).fileName().section(u'_', 2, 2).section(u'.', 0, 0);
        if (!cif.isEmpty())
            fuente = MemoEDI(QStringLiteral("SELECT TOP 1 CadenaConexionEDI FROM CLIENTE WHERE CIF=") + Entrecomillar(cif));
    }
    if (fuente.isEmpty()) return QString();
    QString clave;
    if (TipoMensaje == QLatin1String("Pedidos")) {
        if (nexMart) {
            clave = QStringLiteral("CodigoConfigNexMartPedidos");
        } else if (NormaMensaje == QLatin1String("EDIFACT")) {
            // The message file is opened again only here and in the X12 branch, where the order
            // type decides the key.
            const QString tipo = GetFormatoMensajePedidosEDIFACT(FullPathFicheroMensaje);
            // Any type other than these two takes the open-order key, including the empty one
            // returned when no type could be read.
            clave = tipo == QLatin1String("ORDERS") || tipo == QLatin1String("DELJIT")
                ? QStringLiteral("CodigoConfigEDIPedidosCerrados") : QStringLiteral("CodigoConfigEDIPedidosAbiertos");
        } else if (NormaMensaje == QLatin1String("X12")) {
            clave = GetFormatoMensajePedidosX12(FullPathFicheroMensaje) == QLatin1String("850")
                ? QStringLiteral("CodigoConfigEDIPedidosCerrados") : QStringLiteral("CodigoConfigEDIPedidosAbiertos");
        } else {
            // VDA, XML and DESCONOCIDO end here: their order type is not examined.
            clave = QStringLiteral("CodigoConfigEDIPedidosAbiertos");
        }
    } else if (TipoMensaje == QLatin1String("RespuestaPedidos")) {
        clave = QStringLiteral("CodigoConfigEDIRespuestaPedidos");
    } else if (TipoMensaje == QLatin1String("Expediciones")) {
        clave = QStringLiteral("CodigoConfigEDIExpediciones");
    } else if (TipoMensaje == QLatin1String("Facturas")) {
        // Invoices, like orders, have a key of their own for NexMart. Responses and shipments use
        // the same key for every syntax, looked up in whichever source text was chosen above.
        clave = nexMart ? QStringLiteral("CodigoConfigNexMartFacturas") : QStringLiteral("CodigoConfigEDIFacturas");
    } else {
        return QString();
    }
    return ObtenerValorParametro(clave, fuente);
}

QString TMDOdette::CadenaConexionEDICliente(int CodigoCliente)
{
    // The code is an int, so its digits go into the SQL without quoting.
    return MemoEDI(QStringLiteral("SELECT CadenaConexionEDI FROM CLIENTE WHERE Codigo=") + QString::number(CodigoCliente));
}

namespace {

// Goes from the customer to its connection text, from there to the configuration code under Clave,
// and finally to one column of that CFGEDI row. Columna is inserted as bare SQL and must therefore
// remain a constant from the callers, never outside data.
QString NormaConfiguracionCliente(int CodigoCliente, const QString &Clave, const QString &Columna)
{
    const QString codigo = ObtenerValorParametro(Clave, TMDOdette::CadenaConexionEDICliente(CodigoCliente));
    return TMDOdette::PrimerValorEDI(QStringLiteral("SELECT ") + Columna + QStringLiteral(" FROM CFGEDI WHERE Codigo=")
                                     + Entrecomillar(codigo));
}

} // namespace

QString TMDOdette::GetNormaEDIConfigClienteExpediciones(int CodigoCliente)
{
    // Shipments read TipoMensaje, whereas invoices and order responses read FormatoMensaje.
    return NormaConfiguracionCliente(CodigoCliente, QStringLiteral("CodigoConfigEDIExpediciones"), QStringLiteral("TipoMensaje"));
}

QString TMDOdette::GetNormaEDIConfigClienteFacturas(int CodigoCliente)
{
    return NormaConfiguracionCliente(CodigoCliente, QStringLiteral("CodigoConfigEDIFacturas"), QStringLiteral("FormatoMensaje"));
}

QString TMDOdette::GetNormaEDIConfigClienteRespuestaPedidos(int CodigoCliente)
{
    return NormaConfiguracionCliente(CodigoCliente, QStringLiteral("CodigoConfigEDIRespuestaPedidos"),
                                     QStringLiteral("FormatoMensaje"));
}

// Tries the most specific match first and moves on only while the result is empty: supplier number
// with delivery point, delivery point alone, supplier number alone, then the mailbox number in the
// connection text. Changing the order can change which customer is found.
QString TMDOdette::GetCodigoClienteEDI(const QString &SuProveedor, const QString &PuntoDescarga)
{
    // An extension that implements this look-up replaces it entirely: its answer is returned even
    // if empty, and none of the searches below run.
    if (MetodoExtImplementado(QStringLiteral("GetCodigoClienteEDI")))
        return MDOdetteExt->GetCodigoClienteEDI(SuProveedor, PuntoDescarga);
    if (SuProveedor.isEmpty() && PuntoDescarga.isEmpty()) return QString();
    const QString punto = Entrecomillar(PuntoDescarga);
    // The delivery point may match either the address code or the operational point. The text ends
    // with ORDER BY, so it has to stay the last piece of a query; further conditions must go
    // before it.
    const QString direccion = QStringLiteral("(D.Tipo = ") + kTipoEnvioEDI + QStringLiteral(") AND ((D.CodigoDireccion = ") + punto
                              + QStringLiteral(") OR (D.PuntoOperacional = ") + punto + QStringLiteral(")) ORDER BY Codigo");
    const QString union_ = QStringLiteral("SELECT TOP 1 Codigo FROM CLIENTE C JOIN DIRCCION D ON C.Codigo = D.CodigoCliente WHERE ");
    QString r;
    if (!SuProveedor.isEmpty())
        r = PrimerValorEDI(union_ + QStringLiteral("(C.CodigoProveedor = ") + Entrecomillar(SuProveedor) + QStringLiteral(") AND ")
                           + direccion);
    // Also the first search when there is no supplier number, since the combined one is then
    // skipped.
    if (r.isEmpty()) r = PrimerValorEDI(union_ + u' ' + direccion);
    if (r.isEmpty() && !SuProveedor.isEmpty())
        r = PrimerValorEDI(QStringLiteral("SELECT TOP 1 Codigo FROM CLIENTE C WHERE (C.CodigoProveedor = ")
                           + Entrecomillar(SuProveedor) + QStringLiteral(") ORDER BY Codigo"));
    if (r.isEmpty())
        r = PrimerValorEDI(QStringLiteral("SELECT TOP 1 Codigo FROM CLIENTE C WHERE CadenaConexionEDI like ")
                           + Entrecomillar(QStringLiteral("%NumeroBuzonPVA=") + LiteralLike(PuntoDescarga) + u'%')
                           + QStringLiteral(" ORDER BY Codigo"));
    return r;
}
