// The invoice record of the TicketBAI document: the invoice's row with its customer's residence
// key and the previous invoice of its chain, which may be another company's when the companies
// share a behaviour. Every value reaches the SQL text as a quoted literal (apostrophes
// doubled); the previous invoice's date goes as ISO text, which the record's readers take as a
// date.
#include "fiscal/TBAIMODU.h"

#include "fiscal/EmpresasComportamiento.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbFormat.h"
#include "platform/db/Field.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include <QFile>
#include <QXmlStreamReader>

#include <exception>

namespace {

const QString kObjetoTBAI = QStringLiteral("TBAI");

// The stored document is at most this long; a longer file is not read.
constexpr qint64 kTamanoMaximoDocumento = 16 * 1024 * 1024;

// The previous invoice's values as the record carries them.
struct FacturaAnterior
{
    QString fecha, firma, numeroAuxiliar, esTerceros, serieXML, numeroXML;
};

QString TextoDeCampo(TDataSet &q, const char *nombre)
{
    const TField *f = q.FindField(QString::fromLatin1(nombre));
    return !f || f->IsNull() ? QString() : f->AsString();
}

// Element text as read from the document: its entities and character references resolved.
QString TextoPlano(const QString &xml)
{
    QXmlStreamReader lector(QStringLiteral("<t>") + xml + QStringLiteral("</t>"));
    lector.readNextStartElement();
    const QString texto = lector.readElementText();
    return lector.hasError() ? xml : texto;
}

// The series and number of the stored document of an invoice of the table ("FACTURA" or
// "DB.dbo.FACTURA"); the temporary copy of the document is removed after reading. A document
// that cannot be written out counts as none.
void SerieYNumeroGuardados(const QString &Tabla, int Numero, FacturaAnterior &Anterior)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetArchivoEnBLOBTAB");
    QString ruta;
    try {
        ruta = modulo.GetArchivoEnBLOBTAB(Tabla, QString::number(Numero), kObjetoTBAI, QString());
    } catch (const std::exception &) {
        ruta.clear();
    }
    TMDTicketBAI::LeerSerieYNumeroFacturaAnterior(ruta, Anterior.serieXML, Anterior.numeroXML);
    if (!ruta.isEmpty()) QFile::remove(ruta);
}

// The previous invoice in the first company of the active company's behaviour that has it;
// false when none has it. A company whose database cannot be read is skipped.
bool AnteriorEnElGrupo(TfGENEINIC &Nucleo, int NumeroAnterior, FacturaAnterior &Anterior)
{
    for (const int codigo : EmpresasDelMismoComportamiento()) {
        const QString database = Nucleo.DatabaseNameEmpresa(codigo);
        if (!Nucleo.DatabaseGeneral || !Nucleo.DatabaseGeneral->Session().server().databaseExists(database)) continue;
        TKRMQuery fila;
        fila.SetSQLText(QStringLiteral("SELECT NumeroFactura, Fecha, FirmaFactura, NumeroFacturaAuxiliar, EsFacturaTerceros   FROM ") + database
                        + QStringLiteral(".dbo.FACTURA ") + QStringLiteral("  WHERE NumeroFactura = ") + QString::number(NumeroAnterior));
        try {
            if (!TModuloDatos::EjecutarQuery(&fila, QStringLiteral("Open,Silencio")) || !fila.Active() || fila.IsEmpty()) continue;
        } catch (const std::exception &) {
            continue;
        }
        const TField *fecha = fila.FindField(QStringLiteral("Fecha"));
        Anterior.fecha = !fecha || fecha->IsNull() ? QString() : DbFormat::DateTimeToIso(fecha->AsDateTime());
        Anterior.firma = TextoDeCampo(fila, "FirmaFactura");
        Anterior.numeroAuxiliar = TextoDeCampo(fila, "NumeroFacturaAuxiliar");
        Anterior.esTerceros = TextoDeCampo(fila, "EsFacturaTerceros");
        SerieYNumeroGuardados(database + QStringLiteral(".dbo.FACTURA"), NumeroAnterior, Anterior);
        return true;
    }
    return false;
}

const QString kFacturaYCliente = QStringLiteral("SELECT FACTURA.*,        CLIENTE.ClaveIdPaisResidencia AS ClaveIdPaisResidencia, ");
const QString kDesdeFacturaYCliente =
    QStringLiteral("  FROM FACTURA ") + QStringLiteral("  LEFT OUTER JOIN CLIENTE ") + QStringLiteral("    ON FACTURA.CodigoCliente = CLIENTE.Codigo ");

} // namespace

void TMDTicketBAI::LeerSerieYNumeroFacturaAnterior(const QString &Ruta, QString &Serie, QString &Numero)
{
    Serie.clear();
    Numero.clear();
    if (Ruta.isEmpty()) return;
    QFile archivo(Ruta);
    if (archivo.size() > kTamanoMaximoDocumento || !archivo.open(QIODevice::ReadOnly)) return;
    const QString xml = QString::fromUtf8(archivo.readAll());
    const QString cabecera = ExtraerEntre(xml, QStringLiteral("<CabeceraFactura>"), QStringLiteral("</NumFactura>")) + QStringLiteral("</NumFactura>");
    Serie = TextoPlano(ExtraerEntre(cabecera, QStringLiteral("<SerieFactura>"), QStringLiteral("</SerieFactura>")));
    Numero = TextoPlano(ExtraerEntre(cabecera, QStringLiteral("<NumFactura>"), QStringLiteral("</NumFactura>")));
}

void TMDTicketBAI::AbrirFacturaTicketBAI(TKRMQuery *Query, int NumeroFactura, int NumeroFacturaAnterior)
{
    if (!Query) return;
    // 1.
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.Database");
    Query->Close();
    if (nucleo.Database) Query->SetDatabaseName(nucleo.Database->DatabaseName());

    // 2. The chain across the companies of the behaviour.
    FacturaAnterior anterior;
    const bool enElGrupo = NumeroFacturaAnterior != 0 && AnteriorEnElGrupo(nucleo, NumeroFacturaAnterior, anterior);
    QString sql;
    if (enElGrupo) {
        sql = kFacturaYCliente + Entrecomillar(anterior.fecha) + QStringLiteral(" AS FechaFacturaAnterior, ") + Entrecomillar(anterior.firma)
            + QStringLiteral(" AS FirmaFacturaAnterior, ") + Entrecomillar(anterior.numeroAuxiliar)
            + QStringLiteral(" AS NumeroFacturaAuxiliarFacturaAnterior, ") + Entrecomillar(anterior.esTerceros)
            + QStringLiteral(" AS EsFacturaTercerosFacturaAnterior, ") + Entrecomillar(anterior.serieXML)
            + QStringLiteral(" AS SerieFacturaAnteriorXML, ") + Entrecomillar(anterior.numeroXML) + QStringLiteral(" AS NumFacturaAnteriorXML ")
            + kDesdeFacturaYCliente;
    } else {
        // 3. The previous invoice of the same company.
        SerieYNumeroGuardados(QStringLiteral("FACTURA"), NumeroFacturaAnterior, anterior);
        sql = kFacturaYCliente + QStringLiteral("       F2.Fecha AS FechaFacturaAnterior, ") + QStringLiteral("       F2.FirmaFactura AS FirmaFacturaAnterior, ")
            + QStringLiteral("       F2.NumeroFacturaAuxiliar AS NumeroFacturaAuxiliarFacturaAnterior, ")
            + QStringLiteral("       F2.EsFacturaTerceros AS EsFacturaTercerosFacturaAnterior, ") + Entrecomillar(anterior.serieXML)
            + QStringLiteral(" AS SerieFacturaAnteriorXML, ") + Entrecomillar(anterior.numeroXML) + QStringLiteral(" AS NumFacturaAnteriorXML ")
            + kDesdeFacturaYCliente + QStringLiteral("  LEFT OUTER JOIN FACTURA AS F2 ")
            + QStringLiteral("    ON FACTURA.NumeroFacturaAnterior = F2.NumeroFactura ");
    }
    sql += QStringLiteral("  WHERE FACTURA.NumeroFactura = ") + QString::number(NumeroFactura);

    // 5.
    Query->SetSQLText(sql);
    try {
        if (TModuloDatos::EjecutarQuery(Query, QStringLiteral("Open,Silencio")) && Query->Active()) {
            Query->First();
            return;
        }
    } catch (const std::exception &) {
    }
    Query->Close();
}
