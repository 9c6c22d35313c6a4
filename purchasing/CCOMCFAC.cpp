// TfCCOMCFAC: its controls, columns, statement, calculated amounts and bank account, the receipt
// detail of an invoice and the access to the invoice history.
#include "purchasing/CCOMCFAC.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_CCOMCFAC.h"

#include <QRadioButton>

namespace {

// The amounts valued in the base currency at the invoice's rate.
const char *const kImportes[] = {"ImporteBruto",        "ImportePortes",      "ImporteDtoPPago",
                                 "ImporteRgoFinanciacion", "ImporteDtoComercial", "ImporteDtoEspecial",
                                 "TotalFactura"};

} // namespace

// Builds the form in a fixed order: controls, fields, columns, the definition that tells the base
// form how to query, filter and total, and at last Create. The base form works through the
// functions stored in the definition: SentenciaSQL gives the statement and fixes the currency
// choice, and CalcularCampos then fills the amounts of a row with that same choice.
TfCCOMCFAC::TfCCOMCFAC(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("Factura")), ui(new Ui::TfCCOMCFAC)
{
    ui->setupUi(this);
    TomarControles(ui);
    setObjectName(QStringLiteral("fCCOMCFAC"));
    // These members must be set before the definition is filled, because it copies their pointers
    // for the sort options, the state boxes and the totals.
    EditDesdeFFactura = ui->EditDesdeFFactura;
    EditHastaFFactura = ui->EditHastaFFactura;
    EditDesdeFactura = ui->EditDesdeFactura;
    EditHastaFactura = ui->EditHastaFactura;
    PorFechaFactura = ui->PorFechaFactura;
    PorNumeroFactura = ui->PorNumeroFactura;
    Contabilizadas = ui->Contabilizadas;
    SinContabilizar = ui->SinContabilizar;
    ValoracionEnMonedaBase = ui->ValoracionEnMonedaBase;
    pbAccederA_HistoricoFactura = ui->pbAccederA_HistoricoFactura;
    EditTotalImporteBruto = ui->EditTotalImporteBruto;
    EditTotalBaseImponible = ui->EditTotalBaseImponible;
    EditTotalImporteIVA = ui->EditTotalImporteIVA;
    EditTotalTotalFacturas = ui->EditTotalTotalFacturas;

    using T = TFieldType;
    // The entries marked true are the ones CalcularCampos writes; the unmarked ones come from the
    // statement. A new calculated amount needs the mark here, and the fields it is worked out
    // from, such as BaseImponible1 to BaseImponible3, must be listed too.
    CamposQuery({{"NumeroFactura", T::ftString, 60}, {"Fecha", T::ftDateTime}, {"CodigoProveedor", T::ftInteger},
                 {"Nombre", T::ftString, 40}, {"CodigoMoneda", T::ftSmallint}, {"CIF", T::ftString, 30},
                 {"AbreviaturaMoneda", T::ftString, 10, true}, {"Origen", T::ftString, 30}, {"ImporteBruto", T::ftFloat, 0, true},
                 {"ImportePortes", T::ftFloat, 0, true}, {"BaseImponible", T::ftFloat, 0, true}, {"ImporteIVA", T::ftFloat, 0, true},
                 {"TotalFactura", T::ftFloat, 0, true}, {"DescripcionFPago", T::ftString, 40}, {"BaseImponible1", T::ftFloat},
                 {"BaseImponible2", T::ftFloat}, {"BaseImponible3", T::ftFloat}, {"ImporteIVA1", T::ftFloat},
                 {"ImporteIVA2", T::ftFloat}, {"ImporteIVA3", T::ftFloat}, {"ImporteRgo1", T::ftFloat},
                 {"ImporteRgo2", T::ftFloat}, {"ImporteRgo3", T::ftFloat}, {"Contabilizada", T::ftString, 2},
                 {"CuentaBancaria", T::ftString, 30, true}, {"CodigoIBAN", T::ftString, 40}, {"CodigoEntidad", T::ftString, 4},
                 {"CodigoSucursal", T::ftString, 4}, {"DigitosControl", T::ftString, 2}, {"NumeroCuenta", T::ftString, 10},
                 {"DtoPPago", T::ftFloat}, {"ImporteDtoPPago", T::ftFloat, 0, true}, {"DtoComercial", T::ftFloat},
                 {"ImporteDtoComercial", T::ftFloat, 0, true}, {"DtoEspecial", T::ftFloat},
                 {"ImporteDtoEspecial", T::ftFloat, 0, true}, {"RgoFinanciacion", T::ftFloat},
                 {"ImporteRgoFinanciacion", T::ftFloat, 0, true}, {"Cambio", T::ftFloat}, {"NumeroDocumento", T::ftInteger}});
    // The invoice's own amounts, read under names of their own: the amounts shown are calculated
    // from them, in the base currency or not.
    for (const char *campo : kImportes) CampoQuery(QStringLiteral("Factura") + QLatin1String(campo), T::ftFloat);

    // The amount columns show the calculated fields, so they change with the base currency box,
    // and AbreviaturaMoneda beside them tells which currency a row is in.
    CrearColumnas(DBGrid1, {{"NumeroFactura", "Nº Factura", 58},
                            {"Fecha", "Fecha", 63},
                            {"CodigoProveedor", "Proveedor", 56},
                            {"Nombre", "Nombre", 203},
                            {"CIF", "C.I.F.", 83},
                            {"ImporteBruto", "Imp.Bruto", 0},
                            {"ImportePortes", "Imp.Portes", 0},
                            {"BaseImponible", "B.Imponible", 76},
                            {"ImporteIVA", "Imp.IVA", 0},
                            {"TotalFactura", "Total Factura", 77},
                            {"AbreviaturaMoneda", "Mon", 30},
                            {"Contabilizada", "Contabilizada", 31},
                            {"Origen", "Origen", 79},
                            {"DescripcionFPago", "Forma Pago", 203},
                            {"CuentaBancaria", "Cuenta Bancaria", 0},
                            {"DtoPPago", "Dto.P.Pago", 0},
                            {"ImporteDtoPPago", "Imp.Dto.P.Pago", 0},
                            {"RgoFinanciacion", "Rgo.Financiación", 0},
                            {"ImporteRgoFinanciacion", "Imp.Rgo.Financiación", 0},
                            {"DtoComercial", "Dto.Comercial", 0},
                            {"ImporteDtoComercial", "Imp.Dto.Comercial", 0},
                            {"DtoEspecial", "Dto.Especial", 0},
                            {"ImporteDtoEspecial", "Imp.Dto.Especial", 0},
                            {"NumeroDocumento", "NumeroDocumento", 0}});

    TDefinicion def;
    def.NombreFecha = QStringLiteral("Fecha Factura");
    def.InicioAnio = QStringLiteral("01/01/");
    // Each radio button carries the fields its order uses. By supplier, invoices of one supplier
    // follow by date, and those of one date by number.
    def.Opciones = {{PorProveedor, QStringLiteral("PorProveedor"), QStringLiteral("CodigoProveedor;Fecha;NumeroFactura")},
                    {PorFechaFactura, QStringLiteral("PorFechaFactura"), QStringLiteral("Fecha;NumeroFactura")},
                    {PorNumeroFactura, QStringLiteral("PorNumeroFactura"), QStringLiteral("NumeroFactura")}};
    // The boxes judge the loaded rows: posted ("SI") or anything else.
    def.CampoEstado = QStringLiteral("Contabilizada");
    def.Estados = {{Contabilizadas, QStringLiteral("SI")}, {SinContabilizar, QStringLiteral("NO")}};
    def.AvisoEstados = QStringLiteral("¡Debe seleccionar al menos una Situación!");
    // The boxes are read when a row is judged, not when the form is built. A blank, a null or a
    // lowercase "si" counts as not posted, so such rows appear under SinContabilizar; with both
    // boxes clear no row passes.
    def.FiltroEstados = [this](TDataSet *ds) {
        const bool contabilizada = ds->FieldByName(QStringLiteral("Contabilizada"))->AsString().trimmed() == QLatin1String("SI");
        return contabilizada ? Contabilizadas->isChecked() : SinContabilizar->isChecked();
    };
    def.ColoresEstado = {{QStringLiteral("SI"), QColor(255, 0, 0)}};
    // These are calculated fields, so with the base currency box ticked the totals are in that
    // currency. Without it, each row brings its amount in the invoice's own currency.
    def.Totales = {{QStringLiteral("ImporteBruto"), EditTotalImporteBruto, 3},
                   {QStringLiteral("BaseImponible"), EditTotalBaseImponible, 3},
                   {QStringLiteral("ImporteIVA"), EditTotalImporteIVA, 3},
                   {QStringLiteral("TotalFactura"), EditTotalTotalFacturas, 3}};
    def.CamposClave = QStringLiteral(";NumeroFactura");
    def.CamposFormato = {QStringLiteral("ImporteBruto"),        QStringLiteral("ImportePortes"),
                         QStringLiteral("BaseImponible"),       QStringLiteral("ImporteIVA"),
                         QStringLiteral("TotalFactura"),        QStringLiteral("DtoPPago"),
                         QStringLiteral("ImporteDtoPPago"),     QStringLiteral("DtoComercial"),
                         QStringLiteral("ImporteDtoComercial"), QStringLiteral("DtoEspecial"),
                         QStringLiteral("ImporteDtoEspecial"),  QStringLiteral("RgoFinanciacion"),
                         QStringLiteral("ImporteRgoFinanciacion")};
    def.PerfilGruposAnalisis = QStringLiteral("Proveedor");
    // F is the alias SentenciaSQL gives to FACTURAC; the two must change together.
    def.ConexionGruposAnalisis = QStringLiteral("PROVEEDR=F.CodigoProveedor");
    def.LimiteRegistros = 1000;
    def.CampoDocumento = QStringLiteral("NumeroFactura");
    def.NombreListado = QStringLiteral("C.Facturas");
    def.TituloListado = QStringLiteral("Consulta de Facturas");
    // Both functions hold the form itself and run after the constructor, so each query reads the
    // limits as they stand in the edits at that moment.
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    def.CalcularCampos = [this](TDataSet *ds) { CalcularCampos(ds); };
    // The controls go by position, and a null marks a place this form has no control for, so none
    // may be dropped or moved. The definition is moved away here: def must be complete before this
    // call and not used after it.
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, nullptr, pbSalir, pbRangoGruposAnalisis, EditDesdeFFactura,
              EditHastaFFactura, EditDesdeProveedor, EditHastaProveedor, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
             std::move(def));

    CancelarFiltros1->SetCaption(QStringLiteral("Cancelar Filtros"));
    VerDetalledeAlbaran = AnadirItemDetalle("VerDetalledeAlbaran", QStringLiteral("&Ver Detalle de Albarán"),
                                            [this](QObject *s) { VerDetalledeAlbaranClick(s); });
    pbAccederA_HistoricoFactura->OnClick = [this](QObject *s) { pbAccederA_HistoricoFacturaClick(s); };
    EditDesdeProveedor->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeProveedor, QStringLiteral("PROVEEDR")); };
    EditHastaProveedor->OnDblClick = [this](QObject *) { BuscarEn(EditHastaProveedor, QStringLiteral("PROVEEDR")); };
    // Ticking the box needs a new query, not a repaint, because the currency choice is taken in
    // SentenciaSQL and the rows already loaded hold calculated amounts. The signal clicked comes
    // from the user's action; setting the box from code does not run the query.
    connect(ValoracionEnMonedaBase, &QCheckBox::clicked, this, [this] { EjecutarConsulta(); });
    // Ten z's serve as an upper limit for a text column, where comparison goes by characters:
    // "2024-15" and "FA900" both fall below it.
    EditHastaFactura->setText(QString(10, u'z'));
    // On a new company the tables the statements read may not exist yet.
    CrearTablasQueFaltan({"FACTURAC", "MONEDA", "FPAGO", "PROVEEDR", "LENTRADA", "ARTICULO"});
    // Comes last, once the controls, the definition and the tables are in place.
    Create();
}

TfCCOMCFAC::~TfCCOMCFAC()
{
    // Frees just the structure of pointers; the widgets are children of the form and go with it.
    delete ui;
}

// Join and Where are the pieces the base form hands in. The limits are inclusive at both ends, and
// an invoice with a null number, supplier or date meets none of the comparisons on it, so it is
// left out.
QString TfCCOMCFAC::SentenciaSQL(const QString &Join, const QString &Where)
{
    // The choice is kept for CalcularCampos, so rows are valued as the box stood when their
    // statement was built, even if it has changed since.
    m_enMonedaBase = ValoracionEnMonedaBase->isChecked();
    QString s = QStringLiteral("SELECT F.*, M.Abreviatura as AbreviaturaMoneda, FP.Descripcion as DescripcionFPago");
    // Adds for instance ", F.ImporteBruto AS FacturaImporteBruto". The plain name belongs to a
    // calculated field, which CalcularCampos overwrites, so the stored amount has to arrive under
    // another one.
    for (const char *campo : kImportes) s += QStringLiteral(", F.") + QLatin1String(campo) + QStringLiteral(" AS Factura") + QLatin1String(campo);
    // Join is attached straight after the alias F, so it must be empty or begin with a space. The
    // left joins keep invoices whose currency or payment method has no row in its table.
    s += QStringLiteral("  FROM FACTURAC F") + Join + QStringLiteral("  LEFT JOIN MONEDA M ON F.CodigoMoneda = M.Codigo ")
        + QStringLiteral("  LEFT JOIN FPAGO FP ON F.CodigoFPago = FP.Codigo ")
        + QStringLiteral("  WHERE F.NumeroFactura >= ") + Texto(EditDesdeFactura)
        + QStringLiteral("  AND F.NumeroFactura <= ") + Texto(EditHastaFactura)
        + QStringLiteral("  AND F.CodigoProveedor >= ") + Entero(EditDesdeProveedor)
        + QStringLiteral("  AND F.CodigoProveedor <= ") + Entero(EditHastaProveedor) + QStringLiteral("  AND F.Fecha >= ")
        + Fecha(EditDesdeFFactura) + QStringLiteral("  AND F.Fecha <= ") + Fecha(EditHastaFFactura);
    // Where is a bare condition without WHERE or AND. One with an OR at its outer level must bring
    // its own parentheses, or the OR would let rows past the limits above.
    if (!Where.isEmpty()) s += QStringLiteral(" AND ") + Where;
    return s;
}

// Works on the row on which DataSet stands. The order matters: first the invoice's amounts are
// copied and summed, and only then converted, because the conversion reads back the values just
// written.
void TfCCOMCFAC::CalcularCampos(TDataSet *DataSet)
{
    const auto valor = [DataSet](const char *campo) { return DataSet->FieldByName(QString::fromLatin1(campo))->AsFloat(); };
    const auto poner = [DataSet](const char *campo, double v) { DataSet->FieldByName(QString::fromLatin1(campo))->SetAsFloat(v); };
    // Starting from the Factura fields each time makes the calculation repeatable: run twice on a
    // row, it converts the stored amount again and not one already converted. The joined name is a
    // temporary that lasts until the call ends, which is as long as its pointer is used.
    for (const char *campo : kImportes) poner(campo, valor((QByteArray("Factura") + campo).constData()));
    // Bases of 100, 50 and 0 give 150.
    poner("BaseImponible", valor("BaseImponible1") + valor("BaseImponible2") + valor("BaseImponible3"));
    // The three ImporteRgo amounts are counted within ImporteIVA: 21 and 5 of ImporteIVA1 and
    // ImporteIVA2 with 5.2 of ImporteRgo1 give 31.2.
    poner("ImporteIVA", valor("ImporteIVA1") + valor("ImporteIVA2") + valor("ImporteIVA3") + valor("ImporteRgo1")
                            + valor("ImporteRgo2") + valor("ImporteRgo3"));
    if (m_enMonedaBase) {
        // The data module is needed just for the conversion; in the invoice's currency the rows
        // are calculated without it.
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
        const double cambio = valor("Cambio");
        for (const char *campo : kImportes) poner(campo, ModuloDatos->ValorAlCambio(valor(campo), cambio, QString()));
        // These two are sums made above and not part of kImportes, so they need a loop of their
        // own. Each is converted once as a sum, not part by part.
        for (const char *campo : {"BaseImponible", "ImporteIVA"})
            poner(campo, ModuloDatos->ValorAlCambio(valor(campo), cambio, QString()));
    }
    // Replaces the abbreviation brought by the MONEDA join, so that the currency shown agrees with
    // the amounts just calculated.
    DataSet->FieldByName(QStringLiteral("AbreviaturaMoneda"))
        ->SetAsString(AbreviaturaMoneda(m_enMonedaBase, DataSet->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger()));
    const QString iban = DataSet->FieldByName(QStringLiteral("CodigoIBAN"))->AsString();
    QString cuenta = iban;
    // An IBAN wins whenever it holds more than spaces, and is shown as stored. Otherwise the
    // account is the four parts run together without separators: "1111", "2222", "33" and
    // "4444444444" give "11112222334444444444". A part left empty simply shortens the result.
    if (iban.trimmed().isEmpty()) {
        // An IBAN of spaces would otherwise stay in front of the four parts.
        cuenta.clear();
        for (const char *campo : {"CodigoEntidad", "CodigoSucursal", "DigitosControl", "NumeroCuenta"})
            cuenta += DataSet->FieldByName(QString::fromLatin1(campo))->AsString();
    }
    DataSet->FieldByName(QStringLiteral("CuentaBancaria"))->SetAsString(cuenta);
}

// Shows the receipt lines of the current invoice, matched by number and supplier.
void TfCCOMCFAC::VerDetalledeAlbaranClick(QObject *)
{
    // Without a current row there is no invoice whose receipts could be asked for.
    if (!HayFilasCargadas() || ClientDataSet1->IsEmpty()) return;
    const QString factura = ClientDataSet1->FieldByName(QStringLiteral("NumeroFactura"))->AsString();
    // The number alone does not identify an invoice: two suppliers may each have an invoice "15",
    // and the receipt lines of both would be mixed.
    const int proveedor = ClientDataSet1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    // The invoice number is the supplier's text: a quote in it is doubled in the literal.
    MostrarDetalle(QStringLiteral("Detalle de Reg. de Entrada de la Factura: ") + factura + QStringLiteral(" de Fecha: ")
                       + ClientDataSet1->FieldByName(QStringLiteral("Fecha"))->DisplayText(),
                   {{"NumeroRegistro", "NºReg.Entrada", 51},
                    {"Linea", "Lín", 25},
                    {"CodigoAlmacenEntrada", "AL", 17},
                    {"CodigoArticulo", "Articulo", 75},
                    {"Descripcion", "Descripción", 200},
                    {"Cantidad", "Cantidad", 47},
                    {"Precio", "Precio", 47},
                    {"Importe", "Importe", 64}},
                   QStringLiteral("SELECT T1.NumeroRegistro, T1.Linea, T1.CodigoAlmacenEntrada, T1.CodigoArticulo,        "
                                  "T1.Descripcion, T1.Cantidad, T1.Precio, T1.Importe, T1.NumeroFactura   FROM LENTRADA T1   "
                                  "LEFT OUTER JOIN ARTICULO T2     ON T1.CodigoArticulo = T2.Codigo   WHERE T1.NumeroFactura = ")
                       + Entrecomillar(factura) + QStringLiteral("    AND T1.CodigoProveedor = ")
                       + Entrecomillar(QString::number(proveedor)),
                   true);
}

// Opens the history program and places its table on the current invoice. The steps run from
// cheapest to most visible: module, current row, permission, and then the window, so nothing opens
// when one of the earlier ones stops it.
void TfCCOMCFAC::pbAccederA_HistoricoFacturaClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!HayFilasCargadas() || ClientDataSet1->IsEmpty()) return;
    // Supplier and number are copied before the other program opens, so the search does not depend
    // on where this grid stands by then.
    const int proveedor = ClientDataSet1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    const QString factura = ClientDataSet1->FieldByName(QStringLiteral("NumeroFactura"))->AsString();
    // The permission is looked up by this exact program name, for the current user. A refusal ends
    // the method here without opening anything.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Histórico de Facturas"))) return;
    QWidget *forma = ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMHFAC"), QStringLiteral("fCCOMHFAC"));
    if (!forma) return;
    // Looks among the form's direct children, so a table of that name nested deeper would not be
    // found.
    auto *facturas = forma->findChild<TKRMTable *>(QStringLiteral("Table1"), Qt::FindDirectChildrenOnly);
    // The missing table is tested first, so FindKey is not called on null. The values go as
    // supplier and then invoice number, and must follow the order of the key fields by which that
    // table searches.
    if (!facturas || !facturas->FindKey({Variant(proveedor), Variant(factura)})) {
        // If the invoice is not in the history the program is closed again, so the user is not
        // left looking at some other invoice. The cast is needed because LlamarPrograma gives a
        // plain QWidget; one that is not a TForm stays open.
        if (auto *f = qobject_cast<TForm *>(forma)) f->Close();
    }
}
