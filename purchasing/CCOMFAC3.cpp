// TfCCOMFAC3: the engine's components, its temporary table and the run of one goods receipt:
// the supplier's invoice number and date, the rows of Temporal and the run settings.
#include "purchasing/CCOMFAC3.h"

#include "purchasing/CcomConsultaRepetida.h"
#include "purchasing/CcomGrabarFila.h"

#include "accounting/Contmodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduGrupoEscrituras.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"

#include <memory>

namespace {

const QString kAsterisco = QStringLiteral("*");

QString ScriptTemporal()
{
    return QStringLiteral("Tabla Temporal") + kCRLF + QStringLiteral("/C/1/ControlDeshacer/ftString/1/*") + kCRLF
           + QStringLiteral("/C/2/NumeroFactura/ftString/60/*") + kCRLF + QStringLiteral("/C/3/CodigoProveedor/ftInteger/0/*")
           + kCRLF + QStringLiteral("/C/4/NumeroRegistro/ftInteger/0/*") + kCRLF
           + QStringLiteral("/C/5/Linea/ftSmallint/0/*") + kCRLF + QStringLiteral("/C/6/Descripcion/ftString/100/") + kCRLF
           + QStringLiteral("/C/7/Cantidad/ftFloat/0/") + kCRLF + QStringLiteral("/C/8/Precio/ftFloat/0/") + kCRLF
           + QStringLiteral("/C/9/Dto1/ftFloat/0/") + kCRLF + QStringLiteral("/C/10/Dto2/ftFloat/0/") + kCRLF
           + QStringLiteral("/C/11/Dto3/ftFloat/0/") + kCRLF + QStringLiteral("/C/12/Importe/ftFloat/0/") + kCRLF
           + QStringLiteral("/C/13/Seleccionado/ftString/1/") + kCRLF
           + QStringLiteral("/I/1/<Primary>/ControlDeshacer;NumeroFactura;CodigoProveedor;NumeroRegistro;Linea") + kCRLF;
}

const QString kIndiceTemporal = QStringLiteral("ControlDeshacer;NumeroFactura;CodigoProveedor;NumeroRegistro;Linea");

// The width of the invoice number in FACTURAC, LENTRADA and RECIBIDA.
constexpr int kLongitudNumeroFactura = 60;

} // namespace

TfCCOMFAC3::TfCCOMFAC3(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("fCCOMFAC3"));
    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    Temporal->Loaded();
    FacturaC = CrearTabla(QStringLiteral("FacturaC"), QStringLiteral("FACTURAC"));
    Recibida = CrearTabla(QStringLiteral("Recibida"), QStringLiteral("RECIBIDA"));
    Intrastat = CrearTabla(QStringLiteral("Intrastat"), QStringLiteral("INTRSTAT"));
    Mercancia = CrearTabla(QStringLiteral("Mercancia"), QStringLiteral("MERCNCIA"));
    // The run only appends rows and finds them by key: a few rows around each one are enough,
    // not the block a browsing form reads at every append and search.
    for (TKRMTable *t : {FacturaC, Recibida, Intrastat}) t->LeerBloquesPequenos();
    // The work table is emptied and filled at each run and read by ranges: its openings read
    // its columns and no row.
    Temporal->AbrirSinFilas();
    Temporal->SetOnFilterRecord([](TDataSet *d, bool &a) { TemporalFilterRecord(d, a); });
    m_entrada = std::make_unique<compras::ConsultaRepetida>(
        QStringLiteral("SELECT E.NumeroRegistro, E.Fecha, E.CodigoProveedor, E.Cambio, P.PorcentajeRetencionIRPF, P.Origen "
                       "FROM ENTRADA E LEFT OUTER JOIN PROVEEDR P ON P.Codigo = E.CodigoProveedor "
                       "WHERE E.NumeroRegistro = :NumeroRegistro"));
    m_lineasEntrada = std::make_unique<compras::ConsultaRepetida>(
        QStringLiteral("SELECT Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, Dto2, Dto3, Importe FROM LENTRADA "
                       "WHERE NumeroRegistro = :NumeroRegistro AND ISNULL(NumeroFactura, '') = '' ORDER BY Linea"));
    m_datosEntrada = std::make_unique<compras::ConsultaRepetida>(
        QStringLiteral("SELECT E.CodigoFPago, E.CodigoMoneda, E.Cambio, E.DtoPPago, E.RgoFinanciacion, E.DtoComercial, "
                       "E.DtoEspecial, E.PorcentajeIVAPortes, E.PorcentajeRgoPortes, E.ImporteEmbalaje, E.TipoPortes, "
                       "E.ImportePortes, E.ImporteAnticipo, P.Nombre, P.RazonSocial, P.Direccion, P.CodigoPostal, P.Poblacion, "
                       "P.Provincia, P.Pais, P.CIF, P.CodigoEntidad, P.CodigoSucursal, P.DigitosControl, P.NumeroCuenta, "
                       "P.CodigoSWIFT, P.CodigoIBAN "
                       "FROM ENTRADA E INNER JOIN PROVEEDR P ON P.Codigo = E.CodigoProveedor WHERE E.NumeroRegistro = :NumeroRegistro"));
    m_lineasTotales = std::make_unique<compras::ConsultaRepetida>(
        QStringLiteral("SELECT Linea, Importe, PorcentajeIVA, PorcentajeRgo FROM LENTRADA WHERE NumeroRegistro = :NumeroRegistro"));
}

TfCCOMFAC3::~TfCCOMFAC3()
{
    // fCCOMFAC3Destroy: the temporary table goes, whatever either step answers.
    try {
        Temporal->SetOnFilterRecord(nullptr);
        Temporal->Close();
    } catch (const std::exception &) {
    }
    try {
        if (m_temporalCreada) Temporal->DeleteTable();
    } catch (const std::exception &) {
    }
}

void TfCCOMFAC3::ModuloDatosCreate(QObject *Sender)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.AbrirTablasForm"));
    SetTag(Sender ? 0 : 1);
    ConfigurarModulo();
    for (TKRMTable *t : {FacturaC, Recibida, Intrastat, Mercancia})
        if (!AbrirEIniciarTabla(t)) return;
    CreacionTablaTemporal();
}

bool TfCCOMFAC3::CreacionTablaTemporal()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    m_temporalCreada = fGENEINIC->CreacionTablaOK(Temporal, ScriptTemporal(), -1);
    if (!m_temporalCreada) return false;
    Temporal->SetIndexFieldNames(kIndiceTemporal);
    Temporal->Open();
    return true;
}

void TfCCOMFAC3::TemporalFilterRecord(TDataSet *DataSet, bool &Accept)
{
    Accept = DataSet->FieldByName(QStringLiteral("Linea"))->AsInteger() == 0;
}

void TfCCOMFAC3::RestringirTemporal(const QString &NumeroFactura)
{
    // The new range replaces the one the table had.
    if (NumeroFactura.isEmpty())
        Temporal->SetRange({TVarRec(kAsterisco)}, {TVarRec(kAsterisco)});
    else
        Temporal->SetRange({TVarRec(kAsterisco), TVarRec(NumeroFactura)}, {TVarRec(kAsterisco), TVarRec(NumeroFactura)});
    Temporal->First();
}

QString TfCCOMFAC3::FacturacionAutomatica(int NumeroRegistro)
{
    if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.GetEjercicio"));
    if (!m_temporalCreada) return QString();
    // 1. The receipt, with its supplier's withholding and origin (none when the supplier is gone).
    const QHash<QString, Variant> registro{{QStringLiteral("NumeroRegistro"), Variant(NumeroRegistro)}};
    int proveedor = 0;
    TDateTime fechaEntrada = 0;
    double retencion = 0;
    QString origen;
    {
        const compras::LecturaRepetida entrada(*m_entrada, registro);
        if (!entrada || entrada->Eof()) return QString();
        proveedor = entrada->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
        fechaEntrada = entrada->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
        retencion = entrada->FieldByName(QStringLiteral("PorcentajeRetencionIRPF"))->AsFloat();
        origen = entrada->FieldByName(QStringLiteral("Origen"))->AsString().trimmed();
    }

    // 2. The supplier's invoice number: not empty and as wide as the invoice tables hold.
    QString numero;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Número de Factura del Proveedor:"), numero);
    if (numero.trimmed().isEmpty() || numero.size() > kLongitudNumeroFactura) {
        MensajeSegunSilencio(QStringLiteral("Número de Factura Incorrecto"));
        return QString();
    }
    // 3. Its date.
    QString textoFecha = DateToStr(Date());
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Fecha de Factura del Proveedor:"), textoFecha);
    if (!ValidarFecha(textoFecha, QStringLiteral("Fecha Factura"))) {
        MensajeSegunSilencio(QStringLiteral("Fecha de Factura Incorrecta"));
        return QString();
    }
    const TDateTime fecha = StrToDate(textoFecha);

    // 4. The supplier's withholding.
    PorcentajeRetencionIRPF = retencion;

    // 5 to 7. The invoice row, the receipt row and one row per uninvoiced line, committed
    // together on the work table's connection before the invoice is written.
    TGrupoEscrituras trabajo(Temporal->Connection());
    trabajo.Escribir();
    // Emptied, without range or filter, while closed: opened once again.
    Temporal->Close();
    Temporal->CancelRange();
    Temporal->SetFiltered(false);
    Temporal->EmptyTable();
    Temporal->Open();
    compras::FilaNueva valores;
    // Each column's field, found once for the receipt's rows.
    QHash<const char *, const TField *> campos;
    const auto valor = [&](const char *campo, const Variant &v) {
        auto f = campos.constFind(campo);
        if (f == campos.cend()) f = campos.insert(campo, Temporal->FieldByName(QString::fromLatin1(campo)));
        valores.insert(*f, v);
    };
    const auto fila = [&](int registro, int linea, const QString &descripcion) {
        valores.clear();
        valor("ControlDeshacer", Variant(kAsterisco));
        valor("NumeroFactura", Variant(numero));
        valor("CodigoProveedor", Variant(proveedor));
        valor("NumeroRegistro", Variant(registro));
        valor("Linea", Variant(linea));
        valor("Descripcion", Variant(descripcion.left(100)));
        valor("Seleccionado", Variant(kAsterisco));
    };
    // The invoice and receipt rows carry no figures: 0, as a post completes them.
    const auto sinCifras = [&]() {
        for (const char *c : {"Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe"}) valor(c, Variant(0.0));
    };
    QList<compras::FilaNueva> filas;
    fila(0, 0, QStringLiteral("Proveedor: ") + QString::number(proveedor));
    sinCifras();
    filas << valores;
    fila(NumeroRegistro, 0,
         QStringLiteral("Registro Nº ") + QString::number(NumeroRegistro) + QStringLiteral(" de Fecha ") + DateToStr(fechaEntrada));
    sinCifras();
    filas << valores;
    {
        const compras::LecturaRepetida lineas(*m_lineasEntrada, registro);
        for (; lineas && !lineas->Eof(); lineas->Next()) {
            const auto texto = [&](const char *c) { return lineas->FieldByName(QString::fromLatin1(c))->AsString(); };
            fila(NumeroRegistro, lineas->FieldByName(QStringLiteral("Linea"))->AsInteger(),
                 texto("CodigoArticulo") + QStringLiteral(" - ") + texto("Descripcion"));
            for (const char *c : {"Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "Importe"})
                valor(c, Variant(lineas->FieldByName(QString::fromLatin1(c))->AsFloat()));
            filas << valores;
        }
    }
    // Written together, in this order.
    compras::GrabarFilas(Temporal, filas);
    trabajo.Terminar();

    // 8. The run settings.
    EmpresaContable = CodigoEmpresaActual;
    FechaFactura = fecha;
    ElEjercicio = MDContabilidad->GetEjercicio(FechaFactura);
    NumeroDocumentoContable = QStringLiteral("Auto");
    Origen = origen;
    if (Origen.isEmpty()) Origen = QStringLiteral("Nacional");
    OrigenImputacion = QStringLiteral("Compra");

    // 9. ActualizarFacturas restricts Temporal to the run's rows itself.
    return ActualizarFacturas() ? numero : QString();
}
