// TfFACTLPAQ: the controls and presets, the checks of the selection, the document row of each
// note and its packing lines, merged by article and packaging when grouping, with each
// container's and package's data on its first line unless the layout is linear.
#include "sales/FACTLPAQ.h"

#include "sales/Factmodu.h"
#include "sales/FilasImpresionVenta.h"
#include "sales/ListadoDocumentoVenta.h"
#include "sales/SeleccionListaEmpaque.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduValoresListado.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_FACTLPAQ.h"

#include <QCoreApplication>

#include <iterator>
#include <memory>

// Builds the packing list of a range of delivery notes in the print engine's two tables, a
// document row in Temporal and its lines in LTemporal. pbListarClick hands the checks and the fill
// to the shared listing routine; RellenarCabecerasListaEmpaque posts the row of a note and then
// calls RellenarLineasListaEmpaque, which adds or merges the lines and goes back to that row to
// write the totals. A note or packing row that fails is dropped and the run continues. The globals
// below are presets that the constructor consumes through FormCreate, so a caller sets them before
// creating the form.
int DesdeAlbaranListaEmpaque = 0;
int HastaAlbaranListaEmpaque = 0;
int DesdeFacturaListaEmpaque = 0;
int HastaFacturaListaEmpaque = 0;
int DesdeClienteListaEmpaque = 0;
int HastaClienteListaEmpaque = 0;
TDateTime DesdeFechaListaEmpaque = 0;
TDateTime HastaFechaListaEmpaque = 0;
// Used when pbListarClick builds the listing and emptied when the form closes, so it does not
// outlive the form it was set for.
QString ListaEmpaqueImpresora;

using valoreslistado::Copiar;
using valoreslistado::Escribir;
using valoreslistado::EscribirTexto;

namespace {

// A column the dataset lacks reads the same as a null one, as empty text; the comparisons used for
// merging lines depend on this, since a missing packaging code then equals another missing one.
QString TextoPaq(const TDataSet &d, const char *Campo)
{
    const TField *f = d.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// A number of a row; a value that is not a number counts as 0.
double NumeroPaq(const TDataSet &d, const char *Campo)
{
    const TField *f = d.FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? ConvertirVariantEnReal(f->Value()) : 0;
}

// The cast drops decimals, and null or non-numeric values end up as 0, which the order look-up
// takes as "no order".
int EnteroPaq(const TDataSet &d, const char *Campo)
{
    return int(NumeroPaq(d, Campo));
}

// A master's field by its code, when the coded row exists; empty otherwise.
QString NombreMaestroPaq(const char *Campo, const char *Tabla, const QString &Codigo)
{
    // Codigo goes into the statement as it is, so a caller must pass either the digits of a number
    // or a text already quoted with almacen::Literal.
    return almacen::PrimerValor(QStringLiteral("SELECT %1 FROM %2 WHERE Codigo = ").arg(QLatin1String(Campo), QLatin1String(Tabla)) + Codigo);
}

// Packing without a container or package code is normal input here, and the empty check saves a
// query for it.
QString DescripcionEnvasePaq(const QString &Codigo)
{
    return Codigo.isEmpty() ? QString() : NombreMaestroPaq("Descripcion", "ENVASE", almacen::Literal(Codigo));
}

// A line's amount: the price times the quantity in the currency's decimals, then each discount
// applied and rounded in turn.
double ImporteLineaPaq(double Precio, double Cantidad, double Dto1, double Dto2, double Dto3, int Decimales)
{
    // With price 1.99, quantity 3, discounts 10, 5 and 0 and two decimals: 5.97, then 5.373
    // rounded to 5.37, then 5.1015 rounded to 5.10, and the zero discount leaves 5.10. Since each
    // step works on the rounded result of the one before, the discounts cannot be folded into a
    // single factor without changing some amounts.
    double importe = RedondearDecimales(Decimales, (long double)Precio * Cantidad);
    for (double dto : {Dto1, Dto2, Dto3}) importe = RedondearDecimales(Decimales, (long double)importe * (1 - dto / 100));
    return importe;
}

} // namespace

TfFACTLPAQ::TfFACTLPAQ(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfFACTLPAQ)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTLPAQ"));
    EditFormatoImpreso = ui->EditFormatoImpreso;
    DesdeAlbaran = ui->DesdeAlbaran;
    HastaAlbaran = ui->HastaAlbaran;
    DesdeCliente = ui->DesdeCliente;
    HastaCliente = ui->HastaCliente;
    DesdeFecha = ui->DesdeFecha;
    HastaFecha = ui->HastaFecha;
    DesdeFactura = ui->DesdeFactura;
    HastaFactura = ui->HastaFactura;
    VisualizacionPrevia = ui->VisualizacionPrevia;
    AgruparPorLineaAlbaran = ui->AgruparPorLineaAlbaran;
    EnFormatoLineal = ui->EnFormatoLineal;
    pbListar = ui->pbListar;
    pbSalir = ui->pbSalir;
    StatusBar1 = ui->StatusBar1;
    StatusBar1->SetSimplePanel(true);

    // The tables that the fill and its look-ups read, directly or through the totals, are
    // requested before any query is prepared.
    CrearTablasQueFaltan({"IMPRESO", "ALBARAN", "LALBARAN", "LPACKING", "ENVASE", "CLIENTE", "ARTICULO", "AGENTE", "FPAGO", "MONEDA",
                          "TRANSPRT", "PEDIDO"});
    Impreso = new TKRMQuery(this);
    Impreso->setObjectName(QStringLiteral("Impreso"));
    DSImpreso = new TKRMDataSource(this);
    DSImpreso->setObjectName(QStringLiteral("DSImpreso"));
    DSImpreso->SetDataSet(Impreso);
    EditFormatoImpreso->SetListSource(DSImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));

    // The ranges start wide open, so a user who touches nothing but the dates gets the notes of
    // the whole period.
    for (TEdit *e : {DesdeAlbaran, DesdeCliente, DesdeFactura}) e->SetText(QStringLiteral("0"));
    for (TEdit *e : {HastaAlbaran, HastaCliente, HastaFactura}) e->SetText(QStringLiteral("999999999"));
    VisualizacionPrevia->SetChecked(true);
    AgruparPorLineaAlbaran->SetChecked(true);
    // Connected after the box is ticked, so the tick above does not reach the handler.
    connect(AgruparPorLineaAlbaran, &QCheckBox::toggled, this, [this] { AgruparPorLineaAlbaranClick(AgruparPorLineaAlbaran); });
    // Applies the initial state by hand, since the signal was not connected yet; without it the
    // linear box would start enabled while grouping is on.
    AgruparPorLineaAlbaranClick(nullptr);

    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    SetKeyPreview(true);
    // CerrarListado receives the action by reference and can turn it into caNone. In that case the
    // form stays open and must keep its printer.
    OnClose = [this](QObject *, TCloseAction &a) {
        listado_documento::CerrarListado(Listando, a);
        if (a != TCloseAction::caNone) ListaEmpaqueImpresora.clear();
    };
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) { listado_documento::TeclaAbajoEstandar(s, k, m); };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    // Placed at the end because it uses the controls, Impreso and the handlers set above, and may
    // go on to list directly.
    FormCreate();
}

TfFACTLPAQ::~TfFACTLPAQ()
{
    delete ui;
}

void TfFACTLPAQ::FormCreate()
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    try {
        listadoventa::CargarFormatos(Impreso, QString(), QStringLiteral("Lista Empaque"), QStringLiteral("Lista Empaque"));
        listadoventa::ElegirFormato(EditFormatoImpreso, Impreso, QString());
    } catch (const std::exception &) {
        // The form opens even when the formats cannot be loaded, with the format left blank.
        EditFormatoImpreso->SetKeyValue(QVariant());
    }
    // Pads the year to two digits: 2031 gives "31" and 2005 gives "05", so the default range is
    // the current calendar year.
    const QString corto = QStringLiteral("%1").arg(YearOf(Date()) % 100, 2, 10, QLatin1Char('0'));
    DesdeFecha->SetText(QStringLiteral("1/1/") + corto);
    HastaFecha->SetText(QStringLiteral("31/12/") + corto);
    // Either note bound other than 0 brings in the whole set of presets, customers and dates
    // included. A caller therefore has to fill them all: an upper customer bound left at 0 would
    // be written over the open default and narrow the range.
    if (DesdeAlbaranListaEmpaque != 0 || HastaAlbaranListaEmpaque != 0) {
        DesdeAlbaran->SetText(QString::number(DesdeAlbaranListaEmpaque));
        HastaAlbaran->SetText(QString::number(HastaAlbaranListaEmpaque));
        DesdeFactura->SetText(QString::number(DesdeFacturaListaEmpaque));
        HastaFactura->SetText(QString::number(HastaFacturaListaEmpaque));
        DesdeCliente->SetText(QString::number(DesdeClienteListaEmpaque));
        HastaCliente->SetText(QString::number(HastaClienteListaEmpaque));
        DesdeFecha->SetText(DateToStr(DesdeFechaListaEmpaque));
        HastaFecha->SetText(DateToStr(HastaFechaListaEmpaque));
        // Resetting the note bounds is enough to disarm the presets; the other values stay in
        // their globals but are not read until a note bound is set again.
        DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = 0;
    }
    Listando = false;
    // Comes after the presets, so that a direct listing works with the caller's ranges and not
    // with the defaults.
    listado_documento::ListarDirectamenteAlCrear(this, VisualizacionPrevia, [this] { pbListarClick(pbListar); });
}

void TfFACTLPAQ::pbSalirClick(QObject *)
{
    Close();
}

// Grouping and the linear layout exclude each other: a merged line can cover several containers,
// while the linear layout repeats the container data on each line. Ticking grouping clears and
// disables the linear box; unticking it enables the box again but leaves it clear.
void TfFACTLPAQ::AgruparPorLineaAlbaranClick(QObject *)
{
    const bool agrupar = AgruparPorLineaAlbaran->Checked();
    if (agrupar) EnFormatoLineal->SetChecked(false);
    EnFormatoLineal->setEnabled(!agrupar);
}

// Passes the controls with the captions used in warnings; a false result stops the listing.
bool TfFACTLPAQ::ValidarCriteriosListaEmpaque()
{
    return listado_documento::ValidarSeleccion(EditFormatoImpreso,
                                               {{DesdeAlbaran, "Desde Albaran"},
                                                {HastaAlbaran, "Hasta Albaran"},
                                                {DesdeCliente, "Desde Cliente"},
                                                {HastaCliente, "Hasta Cliente"}},
                                               {{DesdeFecha, "Desde Fecha"}, {HastaFecha, "Hasta Fecha"}});
}

// One row per note, keyed by NumeroAlbaran. The names matter twice over: Copiar moves fields
// between equally named columns, so a column renamed here stops receiving the value of the note.
QString TfFACTLPAQ::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroAlbaran/ftInteger/0/*", "CodigoImpreso/ftString/30", "NumeroCopias/ftSmallint/0", "FechaAlbaran/ftDateTime/0",
        "CodigoCliente/ftInteger/0", "Nombre/ftString/40", "RazonSocial/ftString/100", "Direccion/ftString/100",
        "CodigoPostal/ftString/20", "Poblacion/ftString/40", "Provincia/ftString/40", "Pais/ftString/40", "Membrete/ftMemo/10",
        "CIF/ftString/30", "CodigoAgente/ftSmallint/0", "NombreAgente/ftString/40", "CodigoFPago/ftSmallint/0",
        "DescripcionFPago/ftString/40", "CodigoMoneda/ftSmallint/0", "DescripcionMoneda/ftString/40", "AbreviaturaMoneda/ftString/5",
        "Cambio/ftFloat/0", "CodigoTransporte/ftSmallint/0", "NombreTransporte/ftString/40", "CodigoReexpedidor/ftSmallint/0",
        "NombreReexpedidor/ftString/40", "Reexpedidor/ftString/40", "SuPedido/ftString/30", "PlazoEntrega/ftString/30",
        "CodigoProveedor/ftString/20", "TipoEmbalaje/ftString/30", "MarcasEmbalaje/ftString/20", "NumeroBultos/ftFloat/0",
        "PesoNeto/ftFloat/0", "PesoBruto/ftFloat/0", "Volumen/ftFloat/0", "DtoPPago/ftFloat/0", "ImporteDtoPPago/ftFloat/0",
        "RgoFinanciacion/ftFloat/0", "ImporteRgoFinanciacion/ftFloat/0", "DtoComercial/ftFloat/0", "ImporteDtoComercial/ftFloat/0",
        "DtoEspecial/ftFloat/0", "ImporteDtoEspecial/ftFloat/0", "ImporteEmbalaje/ftFloat/0", "TipoPortes/ftString/10",
        "ImportePortes/ftFloat/0", "ImporteAnticipo/ftFloat/0", "Subtotal/ftFloat/0", "BaseImponible/ftFloat/0", "Impuestos/ftFloat/0",
        "TotalAlbaran/ftFloat/0", "Observaciones/ftMemo/10", "ObservacionesEmpaque/ftMemo/10", "Incoterms/ftString/40",
        "Seguros/ftFloat/0", "Fletes/ftFloat/0", "ImporteBruto/ftFloat/0", "BaseImponible1/ftFloat/0", "BaseImponible2/ftFloat/0",
        "BaseImponible3/ftFloat/0", "PorcentajeIVA1/ftString/10", "PorcentajeIVA2/ftString/10", "PorcentajeIVA3/ftString/10",
        "ImporteIVA1/ftFloat/0", "ImporteIVA2/ftFloat/0", "ImporteIVA3/ftFloat/0", "PorcentajeRgo1/ftString/10",
        "PorcentajeRgo2/ftString/10", "PorcentajeRgo3/ftString/10", "ImporteRgo1/ftFloat/0", "ImporteRgo2/ftFloat/0",
        "ImporteRgo3/ftFloat/0", "NumeroFactura/ftInteger/0", "TotalContenedores/ftInteger/0", "TotalEnvases/ftInteger/0",
        "TotalCantidad/ftFloat/0"};
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroAlbaran"));
}

// Linea restarts at 1 in each note, so the note number has to be part of the key; it is also what
// ties the lines to their document row.
QString TfFACTLPAQ::ScriptLTemporal()
{
    static const char *const columnas[] = {
        "NumeroAlbaran/ftInteger/0/*", "Linea/ftSmallint/0/*", "LineaMemo/ftSmallint/0/*", "CodigoArticulo/ftString/30",
        "Descripcion/ftMemo/10", "NumeroPlano/ftString/30", "Version/ftString/20", "NumeroLote/ftString/30", "Cantidad/ftFloat/0",
        "Precio/ftFloat/0", "Dto1/ftFloat/0", "Dto2/ftFloat/0", "Dto3/ftFloat/0", "Importe/ftFloat/0", "PrecioNeto/ftFloat/0",
        "LineaAlbaran/ftSmallint/0", "SuPedido/ftString/30", "CodigoAlternativo/ftString/30", "NumeroRegistro/ftInteger/0",
        "LineaRegistro/ftSmallint/0", "NumeroMovimiento/ftInteger/0", "NumeroFactura/ftInteger/0",
        "CodigoEnvaseContenedor/ftString/30", "DescripcionContenedor/ftString/40", "ContenedorInicial/ftSmallint/0",
        "ContenedorFinal/ftSmallint/0", "CodigoEnvase/ftString/30", "DescripcionEnvase/ftString/40", "CantidadEnvases/ftFloat/0",
        "CantidadPorEnvase/ftFloat/0", "NumeroEnvaseContenedor/ftSmallint/0", "NumeroEnvase/ftSmallint/0", "PesoNeto/ftFloat/0",
        "PesoBruto/ftFloat/0", "PesoBrutoConContenedor/ftFloat/0", "PesoBrutoConEnvase/ftFloat/0", "PesoNetoContenedor/ftFloat/0",
        "PesoNetoEnvase/ftFloat/0", "MedidasEnvaseContenedor/ftString/30", "MedidasEnvase/ftString/30", "Contenido/ftString/73",
        "CodigoCliente/ftInteger/0", "LineaPacking/ftSmallint/0"};
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal 1"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroAlbaran;Linea;LineaMemo"));
}

// NumeroAlbaran is given as the link between the two tables, and both definitions carry it as the
// first column of their primary index.
void TfFACTLPAQ::pbListarClick(QObject *)
{
    listado_documento::TListado listado =
        listadoventa::Listado(VisualizacionPrevia, EditFormatoImpreso, ListaEmpaqueImpresora, Motor, ScriptTemporal(),
                              ScriptLTemporal(), QStringLiteral("NumeroAlbaran"));
    listado.Validar = [this] { return ValidarCriteriosListaEmpaque(); };
    // Shared by reference with the two callbacks, so they may not be kept beyond Listar. A fill
    // that returns false, or does not run, leaves nothing to print.
    bool filas = false;
    listado.Rellenar = [this, &filas](TfGENELIMP &) { filas = RellenarCabecerasListaEmpaque(); };
    listado.Imprimir = [&filas] { return filas; };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

// Handles one note at a time: the document row is written and posted in full before its lines are
// filled.
bool TfFACTLPAQ::RellenarCabecerasListaEmpaque()
{
    TKRMTable *doc = Motor->Temporal;
    doc->EmptyTable();
    // Both tables are emptied together; old lines would clash on the key and, when grouping, could
    // absorb quantities of the new run.
    Motor->LTemporal->EmptyTable();
    std::unique_ptr<TKRMQuery> q = std::make_unique<TKRMQuery>(nullptr);
    // The ORDER BY is appended as text, so SentenciaAlbaranes has to return a statement that can
    // still take one.
    q->SetSQLText(seleccionempaque::SentenciaAlbaranes({DesdeAlbaran, HastaAlbaran, DesdeCliente, HastaCliente, DesdeFecha, HastaFecha})
                  + QStringLiteral(" ORDER BY NumeroAlbaran"));
    try {
        TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"));
    } catch (const std::exception &) {
    }
    // Catching the error is not the end of it: a query that failed to open is not active, and the
    // false result keeps the listing from printing.
    if (!q->Active()) return false;
    ListadoCancelado = false;
    for (q->First(); !q->Eof(); q->Next()) {
        // Gives the user the chance to cancel. A cancel between notes leaves the notes already
        // written complete with their lines and totals.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        const int numero = EnteroPaq(*q, "NumeroAlbaran");
        const int cliente = EnteroPaq(*q, "CodigoCliente");
        try {
            doc->Append();
            Escribir(doc, QStringLiteral("NumeroAlbaran"), Variant(numero));
            Escribir(doc, QStringLiteral("NumeroCopias"), Variant(1));
            // The invoice of the note is not looked up: the column stays empty.
            doc->FieldByName(QStringLiteral("NumeroFactura"))->Clear();
            // Written apart from the copy below because the column has a different name in the
            // target table.
            if (const TField *f = q->FindField(QStringLiteral("Fecha")); f && !f->IsNull())
                Escribir(doc, QStringLiteral("FechaAlbaran"), f->Value());
            Copiar(doc, q.get(), {"CodigoCliente", "Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais",
                                  "CIF", "CodigoAgente", "CodigoFPago", "CodigoMoneda", "Cambio", "CodigoTransporte", "CodigoReexpedidor",
                                  "Reexpedidor", "SuPedido", "PlazoEntrega", "TipoEmbalaje", "MarcasEmbalaje", "NumeroBultos", "PesoNeto",
                                  "PesoBruto", "Volumen", "DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial", "ImporteEmbalaje",
                                  "TipoPortes", "ImportePortes", "ImporteAnticipo", "Observaciones", "Incoterms", "Seguros", "Fletes"});
            // The address block is composed from the note's own name and address, not from the
            // customer's current record.
            EscribirTexto(doc, QStringLiteral("Membrete"),
                          filasimpresion::Membrete(TextoPaq(*q, "Nombre"), TextoPaq(*q, "RazonSocial"), TextoPaq(*q, "Direccion"),
                                                   TextoPaq(*q, "CodigoPostal"), TextoPaq(*q, "Poblacion"), TextoPaq(*q, "Provincia"),
                                                   TextoPaq(*q, "Pais")));
            // Takes a named entry out of the note's free-text remarks, so only the part meant for
            // the packing list is printed in this column.
            EscribirTexto(doc, QStringLiteral("ObservacionesEmpaque"),
                          ObtenerValorParametro(QStringLiteral("Observaciones de Lista de Empaque"), TextoPaq(*q, "Observaciones")));
            if (auto c = almacen::Abrir(nullptr, QStringLiteral("SELECT CodigoProveedor, CIF, Instrucciones FROM CLIENTE WHERE Codigo = ")
                                                     + QString::number(cliente));
                c && !c->Eof()) {
                EscribirTexto(doc, QStringLiteral("CodigoProveedor"), TextoPaq(*c, "CodigoProveedor"));
                // The note's CIF, already copied above, wins; the customer's is a fallback for a
                // note without one.
                if (TextoPaq(*q, "CIF").isEmpty()) EscribirTexto(doc, QStringLiteral("CIF"), TextoPaq(*c, "CIF"));
                EscribirTexto(doc, QStringLiteral("CodigoImpreso"),
                              ObtenerValorParametro(QStringLiteral("ImpresoListaEmpaque"), TextoPaq(*c, "Instrucciones")));
            }
            // Writes the name behind a code of the note. A null code leaves the column empty
            // without a query, and AsInteger turns the code into plain digits, as NombreMaestroPaq
            // needs.
            const auto maestro = [&](const char *columna, const char *campo, const char *tabla, const char *codigo) {
                if (const TField *f = q->FindField(QString::fromLatin1(codigo)); f && !f->IsNull())
                    EscribirTexto(doc, QString::fromLatin1(columna), NombreMaestroPaq(campo, tabla, QString::number(f->AsInteger())));
            };
            maestro("NombreAgente", "Nombre", "AGENTE", "CodigoAgente");
            maestro("DescripcionFPago", "Descripcion", "FPAGO", "CodigoFPago");
            maestro("DescripcionMoneda", "Descripcion", "MONEDA", "CodigoMoneda");
            maestro("AbreviaturaMoneda", "Abreviatura", "MONEDA", "CodigoMoneda");
            maestro("NombreTransporte", "Nombre", "TRANSPRT", "CodigoTransporte");
            maestro("NombreReexpedidor", "Nombre", "TRANSPRT", "CodigoReexpedidor");

            // Thrown inside the try, so without the billing module the note is handled like any
            // other failure: its row is cancelled and its lines are not filled.
            if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.CalculaTotalesAlbaran"));
            TTotalesAlbaran t{};
            MDFacturacion->CalculaTotalesAlbaran(numero, QStringLiteral("Todo"), false, t);
            const struct
            {
                const char *columna;
                int indice;
            } totales[] = {{"ImporteDtoComercial", taImporteDtoComercial}, {"ImporteDtoEspecial", taImporteDtoEspecial},
                           {"ImporteDtoPPago", taImporteDtoPPago},         {"ImporteRgoFinanciacion", taImporteRgoFinanciacion},
                           {"ImporteBruto", taSubtotal},                   {"Subtotal", taSubtotal},
                           {"BaseImponible", taBaseImponible},             {"Impuestos", taImpuestos},
                           {"TotalAlbaran", taTotalAlbaran},               {"BaseImponible1", taBaseImponible1},
                           {"BaseImponible2", taBaseImponible2},           {"BaseImponible3", taBaseImponible3},
                           {"ImporteIVA1", taImporteIVA1},                 {"ImporteIVA2", taImporteIVA2},
                           {"ImporteIVA3", taImporteIVA3},                 {"ImporteRgo1", taImporteRGO1},
                           {"ImporteRgo2", taImporteRGO2},                 {"ImporteRgo3", taImporteRGO3}};
            // The totals come from the billing module and are not added up from the packing lines,
            // which may cover only part of the note.
            for (const auto &c : totales) Escribir(doc, QString::fromLatin1(c.columna), Variant(t[c.indice]));
            // Relies on the three VAT percentages, and likewise the three surcharges, having
            // consecutive indices: with i = 1 the value at taPorcentajeIVA1 + 1 goes to
            // PorcentajeIVA2.
            for (int i = 0; i < 3; ++i) {
                const QString n = QString::number(i + 1);
                EscribirTexto(doc, QStringLiteral("PorcentajeIVA") + n, filasimpresion::PorcentajeImpreso(t[taPorcentajeIVA1 + i]));
                EscribirTexto(doc, QStringLiteral("PorcentajeRgo") + n, filasimpresion::PorcentajeImpreso(t[taPorcentajeRGO1 + i]));
            }
            doc->Post();
        } catch (const std::exception &) {
            // A note whose row cannot be written is left out; the listing goes on.
            if (doc->State() != TDataSetState::dsBrowse) doc->Cancel();
            // Skips the lines as well, so no detail rows are left without their document row.
            continue;
        }
        // Must follow the Post above, because the line fill locates the posted document row to
        // write its totals.
        RellenarLineasListaEmpaque(numero, cliente);
    }
    return true;
}

// Turns the packing rows of one note into lines. A row either merges into an existing line or
// becomes a new one, and in both cases it counts towards the totals written at the end.
void TfFACTLPAQ::RellenarLineasListaEmpaque(int NumeroAlbaran, int CodigoCliente)
{
    TKRMTable *doc = Motor->Temporal;
    TKRMTable *lin = Motor->LTemporal;
    const bool agrupar = AgruparPorLineaAlbaran->Checked();
    const bool lineal = EnFormatoLineal->Checked();
    const QString nota = QString::number(NumeroAlbaran);
    const std::unique_ptr<TKRMQuery> filas = almacen::Abrir(nullptr, seleccionempaque::SentenciaFilas(NumeroAlbaran));
    if (!filas) return;
    // Decimals of the note's currency, used to round the amounts; 2 when the data module is not
    // there. A blank currency converts to code 0.
    const int decimales = [&] {
        const QString moneda = almacen::PrimerValor(QStringLiteral("SELECT CodigoMoneda FROM ALBARAN WHERE NumeroAlbaran = ") + nota);
        return ModuloDatos ? ModuloDatos->DecimalesMoneda(moneda.toInt()) : 2;
    }();
    // Read once for the note, as the fallback for lines whose order has no customer reference.
    const QString notaSuPedido = almacen::PrimerValor(QStringLiteral("SELECT SuPedido FROM ALBARAN WHERE NumeroAlbaran = ") + nota);
    int linea = 1;
    // The container and package of the previous line; no number reads as an empty text.
    QString contenedorPrevio, envasePrevio;
    int totalContenedores = 0, totalEnvases = 0;
    double totalCantidad = 0;
    bool conFilas = false;
    for (filas->First(); !filas->Eof(); filas->Next()) {
        const int lineaAlbaran = EnteroPaq(*filas, "LineaAlbaran");
        const std::unique_ptr<TKRMQuery> l = almacen::Abrir(
            nullptr, QStringLiteral("SELECT * FROM LALBARAN WHERE NumeroAlbaran = ") + nota + QStringLiteral(" AND Linea = ") + QString::number(lineaAlbaran));
        // A packing row without its note line is passed over before the totals, so it adds neither
        // packages nor quantity.
        if (!l || l->Eof()) continue;
        try {
            const QString articulo = TextoPaq(*l, "CodigoArticulo");
            const QString codigoContenedor = TextoPaq(*filas, "CodigoEnvaseContenedor");
            const QString codigoEnvase = TextoPaq(*filas, "CodigoEnvase");
            const int contenedor = EnteroPaq(*filas, "NumeroEnvaseContenedor");
            const int envase = EnteroPaq(*filas, "NumeroEnvase");
            const double cantidad = NumeroPaq(*filas, "Cantidad");
            // With a container code the row's gross weight is the one including the container;
            // without it, the one including just the package.
            const double pesoBrutoFila = codigoContenedor.isEmpty() ? NumeroPaq(*filas, "PesoBrutoConEnvase") : NumeroPaq(*filas, "PesoBrutoConContenedor");
            const double precio = NumeroPaq(*l, "Precio"), dto1 = NumeroPaq(*l, "Dto1"), dto2 = NumeroPaq(*l, "Dto2"), dto3 = NumeroPaq(*l, "Dto3");
            // The line of the same article and packaging, when grouping.
            bool fusionada = false;
            // Searches for the line to merge into. LTemporal also holds the lines of earlier
            // notes, hence the test on the note number. The container number is not compared, so
            // three rows of 10 units of the same article and packaging in containers 1, 2 and 3
            // become one line with quantity 30, CantidadEnvases 3 and containers 1 to 3.
            if (agrupar) {
                for (lin->First(); !lin->Eof(); lin->Next()) {
                    if (EnteroPaq(*lin, "NumeroAlbaran") != NumeroAlbaran || TextoPaq(*lin, "CodigoArticulo") != articulo
                        || TextoPaq(*lin, "CodigoEnvaseContenedor") != codigoContenedor || TextoPaq(*lin, "CodigoEnvase") != codigoEnvase)
                        continue;
                    lin->Edit();
                    const double suma = NumeroPaq(*lin, "Cantidad") + cantidad;
                    Escribir(lin, QStringLiteral("Cantidad"), Variant(suma));
                    // Recomputed from the summed quantity because adding rounded amounts drifts.
                    // At a price of 0.333 with two decimals and no discounts, three rows of one
                    // unit would add up to 0.99, while the joint quantity gives 0.999, rounded to
                    // 1.00.
                    const double importe = ImporteLineaPaq(NumeroPaq(*lin, "Precio"), suma, NumeroPaq(*lin, "Dto1"), NumeroPaq(*lin, "Dto2"),
                                                        NumeroPaq(*lin, "Dto3"), decimales);
                    Escribir(lin, QStringLiteral("Importe"), Variant(importe));
                    // A zero quantity would divide by zero; the net price then keeps its earlier
                    // value.
                    if (suma != 0) Escribir(lin, QStringLiteral("PrecioNeto"), Variant(importe / suma));
                    Escribir(lin, QStringLiteral("PesoNeto"), Variant(NumeroPaq(*lin, "PesoNeto") + NumeroPaq(*filas, "PesoNeto")));
                    Escribir(lin, QStringLiteral("PesoBruto"), Variant(NumeroPaq(*lin, "PesoBruto") + pesoBrutoFila));
                    Escribir(lin, QStringLiteral("CantidadEnvases"), Variant(NumeroPaq(*lin, "CantidadEnvases") + 1));
                    // The last row merged sets the end of the range, so the range reads correctly
                    // when the packing rows come in container order. ContenedorInicial stays as
                    // the opening row left it.
                    Escribir(lin, QStringLiteral("ContenedorFinal"), Variant(contenedor));
                    lin->Post();
                    fusionada = true;
                    // One match is enough: while grouping, a second line with the same note,
                    // article and packaging is not created.
                    break;
                }
            }
            if (!fusionada) {
                lin->Append();
                Escribir(lin, QStringLiteral("NumeroAlbaran"), Variant(NumeroAlbaran));
                // Numbers only lines that were posted, since the counter moves after the Post; a
                // failed row leaves no gap.
                Escribir(lin, QStringLiteral("Linea"), Variant(linea));
                EscribirTexto(lin, QStringLiteral("CodigoArticulo"), articulo);
                EscribirTexto(lin, QStringLiteral("Descripcion"), TextoPaq(*l, "Descripcion") + QStringLiteral("\r\n") + TextoPaq(*l, "DescripcionAmpliada"));
                Copiar(lin, l.get(), {"Version", "NumeroLote", "Precio", "Dto1", "Dto2", "Dto3", "NumeroRegistro", "LineaRegistro",
                                      "NumeroMovimiento", "NumeroFactura"});
                Escribir(lin, QStringLiteral("Cantidad"), Variant(cantidad));
                Escribir(lin, QStringLiteral("LineaAlbaran"), Variant(lineaAlbaran));
                QString plano, alternativo;
                // The customer's specification is asked for two fields at once and answers in the
                // order of the names, drawing first and alternative code second. An error or a
                // shorter answer leaves both texts empty.
                if (MDAlmacen && !articulo.isEmpty()) {
                    try {
                        const Variant e = MDAlmacen->MirarEspecificacionCliente(CodigoCliente, articulo, QStringLiteral("NumeroPlano;CodigoAlternativo"));
                        if (e.isArray() && e.count() >= 2) {
                            if (!e[0].isNullOrEmpty()) plano = e[0].toString();
                            if (!e[1].isNullOrEmpty()) alternativo = e[1].toString();
                        }
                    } catch (const std::exception &) {
                    }
                }
                // The general code of the article is used only when the customer has none of their
                // own.
                if (alternativo.isEmpty() && !articulo.isEmpty())
                    alternativo = NombreMaestroPaq("CodigoAlternativo", "ARTICULO", almacen::Literal(articulo));
                EscribirTexto(lin, QStringLiteral("NumeroPlano"), plano);
                EscribirTexto(lin, QStringLiteral("CodigoAlternativo"), alternativo);
                QString suPedido;
                // Record number 0 means the line comes from no order, so no query is made.
                if (const int registro = EnteroPaq(*l, "NumeroRegistro"); registro != 0)
                    suPedido = almacen::PrimerValor(QStringLiteral("SELECT SuPedido FROM PEDIDO WHERE NumeroRegistro = ") + QString::number(registro));
                // Blanks count as no reference here, so an order holding only spaces also falls
                // back to the note's reference.
                EscribirTexto(lin, QStringLiteral("SuPedido"), suPedido.trimmed().isEmpty() ? notaSuPedido : suPedido);
                const double importe = ImporteLineaPaq(precio, cantidad, dto1, dto2, dto3, decimales);
                Escribir(lin, QStringLiteral("Importe"), Variant(importe));
                // Net price after discounts: an amount of 5.10 for 3 units gives 1.70. Quantity 0
                // leaves the column empty.
                if (cantidad != 0) Escribir(lin, QStringLiteral("PrecioNeto"), Variant(importe / cantidad));
                Copiar(lin, filas.get(), {"PesoNeto"});
                Escribir(lin, QStringLiteral("PesoBruto"), Variant(pesoBrutoFila));
                // Each packing row counts as one package. A line starts at 1 and the merge branch
                // adds 1 per row, while CantidadPorEnvase keeps the quantity of the row that
                // opened the line.
                Escribir(lin, QStringLiteral("CantidadEnvases"), Variant(1.0));
                Escribir(lin, QStringLiteral("CantidadPorEnvase"), Variant(cantidad));
                Escribir(lin, QStringLiteral("ContenedorInicial"), Variant(contenedor));
                Escribir(lin, QStringLiteral("ContenedorFinal"), Variant(contenedor));
                EscribirTexto(lin, QStringLiteral("CodigoEnvaseContenedor"), codigoContenedor);
                EscribirTexto(lin, QStringLiteral("CodigoEnvase"), codigoEnvase);
                EscribirTexto(lin, QStringLiteral("Contenido"), articulo + QStringLiteral(" - ") + TextoPaq(*l, "Descripcion"));
                Escribir(lin, QStringLiteral("CodigoCliente"), Variant(CodigoCliente));
                // Keeps the number of the packing row that opened the line, which differs from
                // Linea once rows are merged or skipped.
                Escribir(lin, QStringLiteral("LineaPacking"), Variant(EnteroPaq(*filas, "Linea")));
                // The container and package columns start empty; each container and package
                // shows its data on its first line only, unless the layout is linear.
                for (const char *c : {"NumeroEnvaseContenedor", "MedidasEnvaseContenedor", "DescripcionContenedor", "PesoBrutoConContenedor",
                                      "PesoNetoContenedor", "NumeroEnvase", "MedidasEnvase", "DescripcionEnvase", "PesoBrutoConEnvase",
                                      "PesoNetoEnvase"})
                    lin->FieldByName(QString::fromLatin1(c))->Clear();
                // Compared as text because the previous values start empty: container 0 gives "0",
                // which differs from "", so the first line shows its data even when unnumbered.
                const QString textoContenedor = QString::number(contenedor), textoEnvase = QString::number(envase);
                const bool nuevoContenedor = lineal || textoContenedor != contenedorPrevio;
                // A new container forces a new package, since package numbers may repeat between
                // containers. For lines (1,1), (1,1), (1,2), (2,2) as container and package, the
                // container data appears on the first and fourth, and the package data on the
                // first, third and fourth.
                const bool nuevoEnvase = lineal || nuevoContenedor || textoEnvase != envasePrevio;
                if (nuevoContenedor) {
                    Escribir(lin, QStringLiteral("NumeroEnvaseContenedor"), Variant(contenedor));
                    Copiar(lin, filas.get(), {"MedidasEnvaseContenedor", "PesoBrutoConContenedor"});
                    EscribirTexto(lin, QStringLiteral("DescripcionContenedor"), DescripcionEnvasePaq(codigoContenedor));
                    // The sum covers the whole container, not just this line. The linear layout
                    // shows the container on each line and would repeat that sum, so there the
                    // column stays empty.
                    if (!lineal)
                        Escribir(lin, QStringLiteral("PesoNetoContenedor"),
                                 Variant(almacen::PrimerNumero(QStringLiteral("SELECT SUM(PesoNeto) FROM LPACKING WHERE NumeroAlbaran = ") + nota
                                                               + QStringLiteral(" AND NumeroEnvaseContenedor = ") + textoContenedor)));
                }
                if (nuevoEnvase) {
                    Escribir(lin, QStringLiteral("NumeroEnvase"), Variant(envase));
                    Copiar(lin, filas.get(), {"MedidasEnvase", "PesoBrutoConEnvase"});
                    EscribirTexto(lin, QStringLiteral("DescripcionEnvase"), DescripcionEnvasePaq(codigoEnvase));
                    // Filters by container as well as package, or packages with the same number in
                    // other containers would be added in.
                    if (!lineal)
                        Escribir(lin, QStringLiteral("PesoNetoEnvase"),
                                 Variant(almacen::PrimerNumero(QStringLiteral("SELECT SUM(PesoNeto) FROM LPACKING WHERE NumeroAlbaran = ") + nota
                                                               + QStringLiteral(" AND NumeroEnvaseContenedor = ") + textoContenedor
                                                               + QStringLiteral(" AND NumeroEnvase = ") + textoEnvase)));
                }
                // Reached only by lines being added, so a merged row does not change what the next
                // new line is compared with.
                contenedorPrevio = textoContenedor;
                envasePrevio = textoEnvase;
                lin->Post();
                ++linea;
            }
            conFilas = true;
            // Uses the highest container number as the total, so containers numbered 1, 2 and 3
            // give 3 in whatever order they come. The other two totals grow with each row listed,
            // merged or not.
            totalContenedores = qMax(totalContenedores, contenedor);
            ++totalEnvases;
            totalCantidad += cantidad;
        } catch (const std::exception &) {
            // A row that cannot be written is left out; the listing goes on.
            if (lin->State() != TDataSetState::dsBrowse) lin->Cancel();
        }
    }
    try {
        // Returns to the document row posted by the caller to complete it; if it is not found, the
        // lines stay and no totals are written.
        if (doc->Locate(QStringLiteral("NumeroAlbaran"), Variant(NumeroAlbaran))) {
            doc->Edit();
            // Without rows listed the three totals stay empty.
            const char *const totales[] = {"TotalContenedores", "TotalEnvases", "TotalCantidad"};
            // Runs parallel to the column names above, so both arrays must keep the same order.
            const Variant valores[] = {Variant(totalContenedores), Variant(totalEnvases), Variant(totalCantidad)};
            for (int i = 0; i < 3; ++i) {
                if (conFilas) Escribir(doc, QString::fromLatin1(totales[i]), valores[i]);
                else doc->FieldByName(QString::fromLatin1(totales[i]))->Clear();
            }
            doc->Post();
        }
    } catch (const std::exception &) {
        // A failure here loses just the totals: the document row stays as it was first posted,
        // with its lines.
        if (doc->State() != TDataSetState::dsBrowse) doc->Cancel();
    }
}
