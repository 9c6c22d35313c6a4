// TMDFacturacion: invoices written under the rules of the fiscal reporting services. The
// number of a reported series is the series' next free one at the moment of writing, the date
// and time are the server's, and the invoice is linked to the one before it in its chain
// (FACTURA.NumeroFacturaAnterior).
#include "sales/Factmodu.h"

#include "fiscal/EmpresasComportamiento.h"
#include "fiscal/MDTicketBAI.h"
#include "fiscal/MDVRX.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "sales/FactmoduClaves.h"

#include <QDate>
#include <QStringList>

#include <exception>
#include <utility>

namespace registrosfiscales {

// The series functions outside the common chain.
const QString kFuncionesFueraDeCadena =
    QStringLiteral("'Facturas de Terceros','Facturas Proforma','Facturas sin Encadenamiento','Facturas Autoencadenadas'");
// Only a signed invoice can precede another under TicketBAI.
const QString kFiltroFirmadas = QStringLiteral(" AND ISNULL(NULLIF(FirmaFactura, ''), '') <> '' ");

enum class ServicioFiscal { TicketBAI, VRX };

// The name=value lines of an invoice description, in their order.
QList<std::pair<QString, QString>> LineasDescripcion(const QString &Datos)
{
    QList<std::pair<QString, QString>> lineas;
    QString texto = Datos;
    texto.replace(kCRLF, QStringLiteral("\n"));
    for (const QString &linea : texto.split(u'\n')) {
        const qsizetype igual = linea.indexOf(u'=');
        if (igual <= 0) continue;
        lineas.append({linea.left(igual).trimmed(), linea.mid(igual + 1)});
    }
    return lineas;
}

QString ValorDescripcion(const QList<std::pair<QString, QString>> &Lineas, const QString &Nombre)
{
    for (const auto &[nombre, valor] : Lineas)
        if (nombre.compare(Nombre, Qt::CaseInsensitive) == 0) return valor;
    return QString();
}

// The first value of a statement's answer, without the rows after it.
QString PrimerValor(const QString &Respuesta)
{
    return Respuesta.section(kCRLF, 0, 0).section(u'|', 0, 0).trimmed();
}

QString Consultar(const QString &Sentencia, const QString &BaseDatos, bool &Fallida)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, BaseDatos, QStringLiteral("Silenciosa"), Fallida);
}

// The date from which the invoices of a company group form the chain, in the kernel's SQL
// date format (the server reads date texts in it).
QString FechaInicioCadena(ServicioFiscal Servicio)
{
    TDateTime inicio = EncodeDate(2021, 1, 1);
    if (Servicio == ServicioFiscal::VRX)
        inicio = EncodeDate(2025, 7, 29);
    else if (QDate::currentDate().year() == 2020)
        inicio = EncodeDate(2020, 1, 1);
    return generuti::FechaEnFormatoSQL(inicio, false);
}

// The statement that links the invoice to the one before it in its chain: the latest (by
// date, time and number) invoice that no other invoice names as its previous one.
QString SentenciaEncadenamiento(TModuloDatos &Modulo, int CodigoSerie, int NumeroFactura, ServicioFiscal Servicio)
{
    const QString numero = QString::number(NumeroFactura);
    const QString filtro = Servicio == ServicioFiscal::TicketBAI ? kFiltroFirmadas : QString();
    QString sentencia = QStringLiteral("DECLARE @NumeroFactura INTEGER; SET @NumeroFactura = ") + numero + QStringLiteral(";")
                      + QStringLiteral("DECLARE @Fecha DATETIME; ") + QStringLiteral("DECLARE @Hora DATETIME; ")
                      + QStringLiteral("SELECT @Fecha = Fecha, @Hora = Hora FROM FACTURA WHERE NumeroFactura = @NumeroFactura; ");

    auto enLaEmpresa = [&](const QString &Condicion) {
        return QStringLiteral("UPDATE FACTURA ") + QStringLiteral("  SET NumeroFacturaAnterior = ")
             + QStringLiteral("        (SELECT TOP 1 NumeroFactura FROM FACTURA F1 ") + QStringLiteral("           LEFT OUTER JOIN SERIE ")
             + QStringLiteral("             ON SERIE.Codigo = dbo.fnPralix_GetSerie(NumeroFactura, 'Facturas') ")
             + QStringLiteral("           WHERE dbo.fnPralix_MergeFechaYHora(Fecha, Hora) <= dbo.fnPralix_MergeFechaYHora(@Fecha, @Hora) ")
             + Condicion + QStringLiteral("             AND NumeroFactura <> @NumeroFactura ")
             + QStringLiteral("             AND NOT EXISTS(SELECT * FROM FACTURA F2 WHERE F2.NumeroFacturaAnterior = F1.NumeroFactura) ") + filtro
             + QStringLiteral("           ORDER BY Fecha DESC, Hora DESC, NumeroFactura DESC) ") + QStringLiteral("  WHERE NumeroFactura = @NumeroFactura ");
    };

    bool fallida = false;
    // The invoice series whose range holds the number ("Facturas Autoencadenadas" is one).
    const int serie = Modulo.GetSerie(NumeroFactura, QStringLiteral("Facturas"));
    const QString funcionAsignada =
        PrimerValor(Consultar(QStringLiteral("SELECT Funcion   FROM SERIE   WHERE Codigo = ") + Entrecomillar(QString::number(serie)),
                              QStringLiteral("Database"), fallida));
    if (!fallida && funcionAsignada == QLatin1String("Facturas Autoencadenadas"))
        return sentencia + enLaEmpresa(QStringLiteral("             AND SERIE.Codigo = ") + Entrecomillar(QString::number(serie)));

    const QString funcion = Modulo.GetFuncionSerie(CodigoSerie).trimmed();
    if (funcion == QLatin1String("Facturas de Terceros") || funcion == QLatin1String("Facturas Proforma")
        || funcion == QLatin1String("Facturas sin Encadenamiento"))
        return sentencia;

    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.DatabaseNameEmpresa");
    QStringList piezas;
    for (const int codigo : EmpresasDelMismoComportamiento()) {
        const QString d = nucleo.DatabaseNameEmpresa(codigo);
        piezas << QStringLiteral("SELECT NumeroFactura, Fecha, Hora, NumeroFacturaAnterior ") + QStringLiteral("  FROM ") + d
                      + QStringLiteral(".dbo.FACTURA ") + QStringLiteral("  LEFT OUTER JOIN ") + d + QStringLiteral(".dbo.SERIE AS S ")
                      + QStringLiteral("    ON S.Codigo = ") + d + QStringLiteral(".dbo.fnPralix_GetSerie(NumeroFactura, 'Facturas') ")
                      + QStringLiteral("  WHERE ") + d + QStringLiteral(".dbo.fnPralix_MergeFechaYHora(Fecha, Hora) <= GETDATE() ")
                      + QStringLiteral("    AND Fecha >= ") + Entrecomillar(FechaInicioCadena(Servicio))
                      + QStringLiteral("    AND S.Funcion NOT IN (") + kFuncionesFueraDeCadena + u')' + filtro;
    }
    if (piezas.isEmpty())
        return sentencia + enLaEmpresa(QStringLiteral("             AND SERIE.Funcion NOT IN (") + kFuncionesFueraDeCadena + u')');
    return sentencia + QStringLiteral("WITH TMP (NumeroFactura, Fecha, Hora, NumeroFacturaAnterior) AS ") + QStringLiteral("  (")
         + piezas.join(QStringLiteral("UNION ")) + QStringLiteral(") ") + QStringLiteral("  UPDATE FACTURA ")
         + QStringLiteral("    SET NumeroFacturaAnterior = ") + QStringLiteral("      (SELECT TOP 1 NumeroFactura FROM TMP T1 ")
         + QStringLiteral("           WHERE NOT EXISTS(SELECT * FROM TMP T2 WHERE T2.NumeroFacturaAnterior = T1.NumeroFactura) ")
         + QStringLiteral("             AND T1.NumeroFactura <> @NumeroFactura ")
         + QStringLiteral("         ORDER BY Fecha DESC, Hora DESC, NumeroFactura DESC) ") + QStringLiteral("    WHERE NumeroFactura = @NumeroFactura ");
}

// Writes the FACTURA row of a description under a service's rules; the number, or a text
// beginning "Error: ". Nothing is written when the answer is an error.
QString EscribirFactura(TMDFacturacion &Facturacion, int CodigoSerie, const QString &Datos, ServicioFiscal Servicio)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.AbrirEIniciarTablaOK");
    TKRMTable *factura = Facturacion.Factura;
    if (!modulo.AbrirEIniciarTablaOK(factura)) return QString();
    const QString funcion = modulo.GetFuncionSerie(CodigoSerie).trimmed();
    const bool sujeta = Servicio == ServicioFiscal::TicketBAI ? ServicioTicketBAI().SerieSujetaATicketBAI(funcion)
                                                              : ServicioVRX().SerieSujetaAVRX(funcion);
    const auto lineas = LineasDescripcion(Datos);
    const bool deTerceros = ValorDescripcion(lineas, QStringLiteral("EsFacturaTerceros")).trimmed() == QLatin1String("SI");
    const bool horaDelServidor = sujeta && !deTerceros
                              && (Servicio == ServicioFiscal::VRX || funcion != QLatin1String("Facturas Art.17 TBAI"));
    bool esNumero = false;
    const int numeroDescrito = ValorDescripcion(lineas, QStringLiteral("NumeroFactura")).trimmed().toInt(&esNumero);

    for (int intento = 0;; ++intento) {
        int numero = sujeta ? Facturacion.SiguienteFacturaDisponible(CodigoSerie) : (esNumero ? numeroDescrito : -1);
        if (numero <= 0)
            return QStringLiteral("Error: No se ha podido determinar un número de factura para la serie ") + QString::number(CodigoSerie) + u'.';
        try {
            factura->Append();
            for (const auto &[nombre, valor] : lineas) {
                TField *campo = factura->FindField(nombre);
                if (!campo) continue;
                if (valor.isEmpty())
                    campo->Clear();
                else
                    campo->SetAsString(valor);
            }
            factura->FieldByName(QStringLiteral("NumeroFactura"))->SetAsInteger(numero);
            if (horaDelServidor) {
                factura->FieldByName(QStringLiteral("Fecha"))
                    ->SetAsDateTime(StrToDateDef(PrimerValor(modulo.GetServerDateTime(QStringLiteral("Date"))), 0));
                factura->FieldByName(QStringLiteral("Hora"))
                    ->SetAsDateTime(StrToTimeDef(PrimerValor(modulo.GetServerDateTime(QStringLiteral("Time"))).left(8), 0));
            }
            factura->Post();
            return QString::number(numero);
        } catch (const std::exception &e) {
            const QString motivo = QString::fromUtf8(e.what());
            try {
                factura->Cancel();
            } catch (const std::exception &) {
            }
            if (EsColisionClaveFactura(motivo)) {
                // The number is someone else's: never removed; tried again a bounded number of times.
                if (intento + 1 < kReintentosClaveFactura) continue;
                return QStringLiteral("Error: ") + motivo;
            }
            // Only a row of this number that the failed write left behind is removed.
            bool fallida = false;
            const QString existe = Consultar(QStringLiteral("SELECT COUNT(*) FROM FACTURA WHERE NumeroFactura = ") + QString::number(numero),
                                             QStringLiteral("Database"), fallida);
            if (!fallida && PrimerValor(existe).toInt() > 0) Facturacion.EliminarFactura(numero, QString());
            return QStringLiteral("Error: ") + motivo;
        }
    }
}

// Links the invoice into its chain when the service is on; a failing statement is reported
// by the statement service and leaves the invoice as written.
void Encadenar(int CodigoSerie, int NumeroFactura, ServicioFiscal Servicio)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.EjecutarSentenciaSQL");
    const QString parametro = Servicio == ServicioFiscal::TicketBAI ? QStringLiteral("TieneTicketBAI") : QStringLiteral("TieneVRX");
    if (modulo.ValorParamGenerales(parametro).trimmed() != QLatin1String("SI")) return;
    TModuloDatos::EjecutarSentenciaSQL(SentenciaEncadenamiento(modulo, CodigoSerie, NumeroFactura, Servicio), QStringLiteral("Database"),
                                       QString());
}

} // namespace registrosfiscales

QString TMDFacturacion::GenerarFacturaTicketBAI(int CodigoSerie, const QString &Datos)
{
    const QString resultado = registrosfiscales::EscribirFactura(*this, CodigoSerie, Datos, registrosfiscales::ServicioFiscal::TicketBAI);
    if (resultado.isEmpty() || resultado.startsWith(QLatin1String("Error:"))) return resultado;
    registrosfiscales::Encadenar(CodigoSerie, resultado.toInt(), registrosfiscales::ServicioFiscal::TicketBAI);
    return resultado;
}

QString TMDFacturacion::GenerarFacturaVRX(int CodigoSerie, const QString &Datos, const QString &Modalidad)
{
    const QString resultado = registrosfiscales::EscribirFactura(*this, CodigoSerie, Datos, registrosfiscales::ServicioFiscal::VRX);
    if (resultado.isEmpty() || resultado.startsWith(QLatin1String("Error:"))) return resultado;
    const int numero = resultado.toInt();

    QString modalidad = Modalidad;
    if (modalidad.isEmpty()) {
        TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
        if (TextoCampoSiExiste(Parametros, QStringLiteral("ModalidadFacturacion")).contains(QLatin1String("Provisional")))
            modalidad = QStringLiteral("FacturacionProvisional");
    }
    QString respuesta;
    ServicioVRX().EnviarFacturaVRX(numero, QStringLiteral("Validar"), respuesta, modalidad);
    if (respuesta.contains(QLatin1String("Error:"))) {
        EliminarFactura(numero, QString());
        return respuesta;
    }
    registrosfiscales::Encadenar(CodigoSerie, numero, registrosfiscales::ServicioFiscal::VRX);
    return resultado;
}
