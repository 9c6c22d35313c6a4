// TfCCOMLDH1: the creation with its defaults and presets, the selection's checks and the rows
// of the certificates listed.
#include "purchasing/CCOMLDH1.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Edit.h"

#include "ui_CCOMLDH1.h"

#include <QCoreApplication>

#include <memory>
#include "platform/rtl/Crlf.h"

int ListadoHomologadosDesdeProveedor = 0;
int ListadoHomologadosHastaProveedor = 0;
TDateTime ListadoHomologadosDesdeFechaHomologacion = 0;
TDateTime ListadoHomologadosHastaFechaHomologacion = 0;
TDateTime ListadoHomologadosHastaFechaRevision = 0;

namespace {


// A date typed in an edit (checked before) as an SQL literal.
QString FechaSQL(const TEdit *Edit)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(StrToDate(Edit->Text().trimmed())), QString());
}

} // namespace

TfCCOMLDH1::TfCCOMLDH1(QObject *Owner) : TListadoHomologacion(Owner), ui(new Ui::TfCCOMLDH1)
{
    ui->setupUi(this);
    EnlazarControles();
    DesdeFechaHomologacion = ui->DesdeFechaHomologacion;
    HastaFechaHomologacion = ui->HastaFechaHomologacion;
    DesdeFechaRevision = ui->DesdeFechaRevision;
    HastaFechaRevision = ui->HastaFechaRevision;
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfCCOMLDH1::~TfCCOMLDH1()
{
    delete ui;
}

void TfCCOMLDH1::FormCreate(QObject *)
{
    PrepararListado(QStringLiteral("Homologacion"));
    const QString anio = FormatDateTime(QStringLiteral("yy"), Date());
    DesdeFechaHomologacion->SetText(QStringLiteral("1/1/") + anio);
    HastaFechaHomologacion->SetText(QStringLiteral("31/12/") + anio);
    DesdeFechaRevision->SetText(QString());
    HastaFechaRevision->SetText(QStringLiteral("31/12/") + anio);
    if (ListadoHomologadosDesdeProveedor != 0 || ListadoHomologadosHastaProveedor != 0) {
        DesdeProveedor->SetText(QString::number(ListadoHomologadosDesdeProveedor));
        HastaProveedor->SetText(QString::number(ListadoHomologadosHastaProveedor));
        DesdeFechaHomologacion->SetText(DateToStr(ListadoHomologadosDesdeFechaHomologacion));
        HastaFechaHomologacion->SetText(DateToStr(ListadoHomologadosHastaFechaHomologacion));
        DesdeFechaRevision->SetText(QString());
        HastaFechaRevision->SetText(DateToStr(ListadoHomologadosHastaFechaRevision));
        ListadoHomologadosDesdeProveedor = 0;
        ListadoHomologadosHastaProveedor = 0;
    }
}

bool TfCCOMLDH1::DatosListadoOK()
{
    const bool formatoYOpciones = FormatoYOpcionesOK();
    const auto fechaOpcional = [](const TEdit *e, const QString &nombre) {
        return e->Text().trimmed().isEmpty() || ValidarFecha(e->Text().trimmed(), nombre);
    };
    const bool rangos = ValidarEntero(DesdeProveedor->Text().trimmed(), QStringLiteral("Desde Proveedor"))
                        && ValidarEntero(HastaProveedor->Text().trimmed(), QStringLiteral("Hasta Proveedor"))
                        && ValidarFecha(DesdeFechaHomologacion->Text().trimmed(), QStringLiteral("Desde Fecha Homologación"))
                        && ValidarFecha(HastaFechaHomologacion->Text().trimmed(), QStringLiteral("Hasta Fecha Homologación"))
                        && fechaOpcional(DesdeFechaRevision, QStringLiteral("Desde Fecha Revisión"))
                        && fechaOpcional(HastaFechaRevision, QStringLiteral("Hasta Fecha Revisión"));
    return rangos && formatoYOpciones;
}

// ---- The engine's tables ----------------------------------------------------------------------------

QString TfCCOMLDH1::ScriptCabecera() const
{
    return QStringList({QStringLiteral("Tabla Temporal 1"), QStringLiteral("/C/1/NumeroDocumento/ftInteger/0/*/"),
                        QStringLiteral("/I/1/<Primary>/NumeroDocumento")})
        .join(kCRLF);
}

QString TfCCOMLDH1::ScriptLineas() const
{
    return QStringList({QStringLiteral("Tabla Temporal 2"), QStringLiteral("/C/1/NumeroDocumento/ftInteger/0/*/"),
                        QStringLiteral("/C/2/CodigoProveedor/ftInteger/0/*/"), QStringLiteral("/C/3/Linea/ftInteger/0/*/"),
                        QStringLiteral("/C/4/TipoHomologacion/ftString/40/"), QStringLiteral("/C/5/TipoCertificado/ftString/40/"),
                        QStringLiteral("/C/6/FechaHomologacion/ftDateTime/0/"), QStringLiteral("/C/7/FechaRevision/ftDateTime/0/"),
                        QStringLiteral("/C/8/NombreProveedor/ftString/40/"),
                        QStringLiteral("/I/1/<Primary>/NumeroDocumento;CodigoProveedor;Linea")})
        .join(kCRLF);
}

QString TfCCOMLDH1::IndiceLineas() const
{
    return QStringLiteral("NumeroDocumento;CodigoProveedor;Linea");
}

QString TfCCOMLDH1::CamposMaestros() const
{
    return QStringLiteral("NumeroDocumento");
}

// ---- Rows --------------------------------------------------------------------------------------------

QString TfCCOMLDH1::SentenciaCertificados() const
{
    QString sql = QStringLiteral("SELECT H.*, P.Homologado FROM HOMOPROV H JOIN PROVEEDR P ON H.CodigoProveedor = P.Codigo")
                  + QStringLiteral(" WHERE H.CodigoProveedor >= ") + QString::number(ProveedorDesde())
                  + QStringLiteral(" AND H.CodigoProveedor <= ") + QString::number(ProveedorHasta())
                  + QStringLiteral(" AND H.FechaHomologacion >= ") + FechaSQL(DesdeFechaHomologacion)
                  + QStringLiteral(" AND H.FechaHomologacion <= ") + FechaSQL(HastaFechaHomologacion);
    const bool desde = !DesdeFechaRevision->Text().trimmed().isEmpty();
    const bool hasta = !HastaFechaRevision->Text().trimmed().isEmpty();
    if (desde) sql += QStringLiteral(" AND FechaRevision >= ") + FechaSQL(DesdeFechaRevision);
    if (hasta && desde) sql += QStringLiteral(" AND FechaRevision <= ") + FechaSQL(HastaFechaRevision);
    if (!desde) {
        // Without a lower bound, certificates never revised are listed too; with neither bound
        // only those.
        const QString tope = hasta ? FechaSQL(HastaFechaRevision)
                                   : ConvertirVariantEnTexto(Variant::fromDateTime(EncodeDate(1900, 1, 1)), QString());
        sql += QStringLiteral(" AND (FechaRevision IS NULL OR FechaRevision <= ") + tope + QStringLiteral(") ");
    }
    return sql + CondicionHomologacion(QStringLiteral("P.Homologado"));
}

void TfCCOMLDH1::GenerarFilas(TfGENELIMP &Motor)
{
    TKRMTable *cabecera = Motor.Temporal;
    TKRMTable *lineas = Motor.LTemporal;
    cabecera->EmptyTable();
    lineas->EmptyTable();
    cabecera->Append();
    cabecera->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsInteger(1);
    cabecera->Post();

    auto certificados = std::make_unique<TKRMQuery>(nullptr);
    certificados->SetSQLText(SentenciaCertificados());
    const bool abierta = TModuloDatos::EjecutarQuery(certificados.get(), QStringLiteral("Open"));
    ListadoCancelado = false;
    if (!abierta) return;
    bool primero = true;
    int anterior = 0;
    for (; !certificados->Eof(); certificados->Next()) {
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const int proveedor = certificados->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
        lineas->Append();
        lineas->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsInteger(1);
        for (const char *campo : {"CodigoProveedor", "Linea", "TipoHomologacion", "TipoCertificado", "FechaHomologacion",
                                  "FechaRevision"})
            lineas->FieldByName(QString::fromLatin1(campo))
                ->SetValue(certificados->FieldByName(QString::fromLatin1(campo))->Value());
        // The name prints on the first certificate of each run of one supplier's certificates.
        if (primero || proveedor != anterior)
            lineas->FieldByName(QStringLiteral("NombreProveedor"))
                ->SetAsString(ResultadoSilencioso(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = ")
                                                  + QString::number(proveedor)));
        lineas->Post();
        primero = false;
        anterior = proveedor;
    }
}

bool TfCCOMLDH1::SinDatos(TfGENELIMP &Motor)
{
    return TModuloDatos::EsTablaVacia(Motor.LTemporal);
}
