// TfOPRODOFE: its controls, columns, statement and the accepted amount of each line.
#include "supplier_offers/OPRODOFE.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

#include "ui_OPRODOFE.h"

#include <QRadioButton>

// Sets up a form that lists supplier-offer lines together with what has been ordered from each.
// The constructor gathers the controls, declares fields and columns, and passes a TDefinicion to
// the base class with two callbacks: Sentencia, which builds the SQL from the edits, state boxes
// and sort buttons, and CalcularCampos, which completes a loaded row. The two depend on each
// other: the statement delivers FechaValidezOferta and CantidadAceptada, and CalcularCampos uses
// them to set the validity date and decide whether an accepted amount is due. Changing an alias in
// the statement therefore means changing the field list and the calculation too.
TfOPRODOFE::TfOPRODOFE(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("LOferta")), ui(new Ui::TfOPRODOFE)
{
    // The widgets exist only after this call, and the member copies below must in turn precede the
    // definition, which stores the pointers by value.
    ui->setupUi(this);
    TomarControles(ui);
    setObjectName(QStringLiteral("fOPRODOFE"));
    EditDesdeFOferta = ui->EditDesdeFOferta;
    EditHastaFOferta = ui->EditHastaFOferta;
    EditDesdeFValidez = ui->EditDesdeFValidez;
    EditHastaFValidez = ui->EditHastaFValidez;
    PorFechaOferta = ui->PorFechaOferta;
    PorArticulo = ui->PorArticulo;
    PorFechaValidez = ui->PorFechaValidez;
    Ofertadas = ui->Ofertadas;
    Aceptadas = ui->Aceptadas;
    Denegadas = ui->Denegadas;
    pbAccederA_Introduccion = ui->pbAccederA_Introduccion;
    PanelCantidadOfertada = ui->PanelCantidadOfertada;
    PanelImporteOfertado = ui->PanelImporteOfertado;
    PanelCantidadAceptada = ui->PanelCantidadAceptada;
    PanelImporteAceptado = ui->PanelImporteAceptado;

    using T = TFieldType;
    // FechaValidez and ImporteAceptado carry the trailing true and are the two fields
    // CalcularCampos writes; CodigoArticulo2 carries it too but is not written there.
    // FechaValidezOferta has no grid column, yet it must stay in the list because CalcularCampos
    // copies the date from it.
    CamposQuery({{"NumeroOferta", T::ftInteger}, {"Linea", T::ftSmallint}, {"CodigoArticulo", T::ftString, 30},
                 {"Descripcion", T::ftString, 40}, {"DescripcionAmpliada", T::ftMemo}, {"Cantidad", T::ftFloat},
                 {"Precio", T::ftFloat}, {"Dto1", T::ftFloat}, {"Dto2", T::ftFloat}, {"Dto3", T::ftFloat},
                 {"Importe", T::ftFloat}, {"PorcentajeIVA", T::ftFloat}, {"PorcentajeRgo", T::ftFloat},
                 {"FechaEntrega", T::ftDateTime}, {"Estado", T::ftString, 10}, {"Version", T::ftString, 20},
                 {"CodigoProveedor", T::ftInteger}, {"FechaValidez", T::ftDateTime, 0, true},
                 {"Revision", T::ftString, 10}, {"UnidadMedida", T::ftString, 5}, {"NumeroSolicitud", T::ftInteger},
                 {"LineaSolicitud", T::ftSmallint}, {"FechaOferta", T::ftDateTime},
                 {"NuestraReferencia", T::ftString, 20}, {"NombreProveedor", T::ftString, 40},
                 {"CantidadAceptada", T::ftFloat}, {"ImporteAceptado", T::ftFloat, 0, true},
                 {"CodigoArticulo2", T::ftString, 30, true}, {"FechaValidezOferta", T::ftDateTime}});

    CrearColumnas(DBGrid1, {{"NuestraReferencia", "Nuestra Referencia", 121},
                            {"NumeroOferta", "N. Oferta", 0},
                            {"Revision", "Revisión", 49},
                            {"FechaOferta", "Fecha Oferta", 73},
                            {"FechaValidez", "Fecha Validez", 74},
                            {"CodigoArticulo2", "Artículo", 130},
                            {"Estado", "Estado", 0},
                            {"Cantidad", "C. Ofertada", 0},
                            {"Importe", "I. Ofertado", 0},
                            {"CantidadAceptada", "C. Aceptada", 0},
                            {"ImporteAceptado", "I. Aceptado", 0},
                            {"Descripcion", "Descripción", 293},
                            {"NombreProveedor", "Nombre Proveedor", 281}});
    TomarControlesLineas(ui);

    TDefinicion def;
    def.NombreFecha = QStringLiteral("Fecha Oferta");
    def.NombreFecha2 = QStringLiteral("Fecha Validez");
    // These keys name loaded fields, while SentenciaSQL chooses its ORDER BY from the same buttons
    // using table columns. A new sort option needs an entry here and a branch there; without the
    // branch the statement falls back to supplier order. The FechaValidez key works on the offer's
    // date, since CalcularCampos replaces the line's own.
    def.Opciones = {{PorProveedor, QStringLiteral("PorProveedor"), QStringLiteral("CodigoProveedor;FechaOferta;NumeroOferta;Linea")},
                    {PorArticulo, QStringLiteral("PorArticulo"), QStringLiteral("CodigoArticulo;NumeroOferta;Linea")},
                    {PorFechaOferta, QStringLiteral("PorFechaOferta"), QStringLiteral("FechaOferta;NumeroOferta;Linea")},
                    {PorFechaValidez, QStringLiteral("PorFechaValidez"), QStringLiteral("FechaValidez;NumeroOferta;Linea")},
                    {PorNuestraReferencia, QStringLiteral("PorNuestraReferencia"), QStringLiteral("NuestraReferencia;FechaOferta")}};
    def.CampoEstado = QStringLiteral("Estado");
    // These texts must match the stored Estado values, and the colours below repeat two of them.
    def.Estados = {{Ofertadas, QStringLiteral("Ofertada")}, {Aceptadas, QStringLiteral("Aceptada")},
                   {Denegadas, QStringLiteral("Denegada")}};
    def.AvisoEstados = QStringLiteral("¡Debe seleccionar al menos un Estado!");
    // Goes together with the Estado IN condition that SentenciaSQL adds: rows in unmarked states
    // are not fetched at all, so marking another box needs a new query, not just a new filter on
    // loaded rows.
    def.EstadosEnSentencia = true;
    def.Totales = {{QStringLiteral("Cantidad"), PanelCantidadOfertada, 1},
                   {QStringLiteral("Importe"), PanelImporteOfertado, 3},
                   {QStringLiteral("CantidadAceptada"), PanelCantidadAceptada, 1},
                   {QStringLiteral("ImporteAceptado"), PanelImporteAceptado, 3}};
    // Linea restarts with each offer, so the offer number is needed with it to identify a row.
    def.CamposClave = QStringLiteral(";NumeroOferta;Linea");
    def.CamposFormato = {QStringLiteral("Cantidad"),      QStringLiteral("Precio"),        QStringLiteral("Dto1"),
                         QStringLiteral("Dto2"),          QStringLiteral("Dto3"),          QStringLiteral("Importe"),
                         QStringLiteral("PorcentajeIVA"), QStringLiteral("PorcentajeRgo"), QStringLiteral("CantidadAceptada"),
                         QStringLiteral("ImporteAceptado")};
    def.ColoresEstado = {{QStringLiteral("Aceptada"), QColor(255, 0, 0)}, {QStringLiteral("Denegada"), QColor(128, 128, 128)}};
    def.DibujoEstandar = true;
    def.LineasConArticulo = true;
    def.PerfilGruposAnalisis = QStringLiteral("Articulo,Proveedor");
    // L and O are the aliases SentenciaSQL gives to LOFERTAP and OFERTAP; renaming them there
    // means renaming them here.
    def.ConexionGruposAnalisis = QStringLiteral("ARTICULO=L.CodigoArticulo,PROVEEDR=O.CodigoProveedor");
    def.CancelarSoloConFiltro = true;
    def.TituloIntroduccion = QStringLiteral("Introducción de Ofertas de Proveedor");
    // Class and object name are plain text, so renaming the entry form goes unnoticed by the
    // compiler.
    def.ClaseIntroduccion = QStringLiteral("TfOPROOFER");
    def.FormaIntroduccion = QStringLiteral("fOPROOFER");
    def.CampoDocumento = QStringLiteral("NumeroOferta");
    def.NombreListado = QStringLiteral("O.Proveedor");
    def.TituloListado = QStringLiteral("Consulta de Ofertas");
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    // Both callbacks hold this, so they are valid only while the form lives.
    def.CalcularCampos = [this](TDataSet *ds) { CalcularCampos(ds); };
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, pbAccederA_Introduccion, pbSalir, pbRangoGruposAnalisis,
              EditDesdeFOferta, EditHastaFOferta, EditDesdeProveedor, EditHastaProveedor, EditDesdeFValidez, EditHastaFValidez,
              EditDesdeNuestraReferencia, EditHastaNuestraReferencia, EditDesdeArticulo, EditHastaArticulo},
             std::move(def));
    // Assigning OnExit replaces any handler set earlier on the edit, so the order relative to
    // Preparar matters. Only the lower bounds of article and reference get one here.
    EditDesdeArticulo->OnExit = [this](QObject *) { CopiarAlSalir(EditDesdeArticulo, EditHastaArticulo, false); };
    EditDesdeNuestraReferencia->OnExit = [this](QObject *) {
        CopiarAlSalir(EditDesdeNuestraReferencia, EditHastaNuestraReferencia, false);
    };
    Create();
}

TfOPRODOFE::~TfOPRODOFE()
{
    // The widgets belong to the form through Qt's parent-child tree; this releases just the
    // structure that points to them.
    delete ui;
}

// Builds the whole SELECT as text, in an order that matters: columns, tables with Join, ranges,
// the optional Where, states and finally the sort order. It changes nothing in the form, so it can
// be called again whenever the ranges change.
QString TfOPRODOFE::SentenciaSQL(const QString &Join, const QString &Where) const
{
    QString s = SeleccionLineasConComponente()
        + QStringLiteral("O.NuestraReferencia, O.CodigoProveedor, O.FechaValidez AS FechaValidezOferta, O.Revision ");
    // Adds up the purchase-order lines that refer to this offer line: orders of 30 and 20 give 50.
    // Without such orders SUM gives NULL, and CalcularCampos relies on that NULL to recognise a
    // line never ordered.
    s += QStringLiteral(",(SELECT SUM(Cantidad) FROM LPEDIDOC WHERE NumeroOferta = O.NumeroOferta AND LineaOferta = L.Linea) AS "
                        "CantidadAceptada ");
    // Ordered quantity by offer price by offer rate: 50 at 2.00 with a rate of 1.5 gives 150, and
    // NULL if nothing was ordered. Dto1 to Dto3 do not enter this product; for ordered lines
    // CalcularCampos sets the field from the warehouse module.
    s += QStringLiteral(",(SELECT SUM(Cantidad) FROM LPEDIDOC WHERE NumeroOferta = O.NumeroOferta AND LineaOferta = L.Linea) * "
                        "L.Precio * O.Cambio AS ImporteAceptado ");
    s += QStringLiteral(",(SELECT Nombre FROM PROVEEDR WHERE Codigo = O.CodigoProveedor) AS NombreProveedor");
    // An inner join, so an offer without lines does not appear. The brackets keep header and lines
    // as one unit to which Join is attached.
    s += QStringLiteral("  FROM (OFERTAP O JOIN LOFERTAP L ON O.NumeroOferta = L.NumeroOferta)");
    s += Join;
    // Supplier, reference and validity are tested on the offer header, the offer date on the line.
    // Testing O.FechaValidez keeps the range in step with the date CalcularCampos puts in the row.
    // Both ends are included, so equal bounds select a single supplier, reference or date.
    s += QStringLiteral("  WHERE ") + CondicionArticulo(QStringLiteral("L.CodigoArticulo")) + QStringLiteral(" AND ")
        + QStringLiteral("  O.CodigoProveedor >= ") + Entero(EditDesdeProveedor) + QStringLiteral("  AND O.CodigoProveedor <= ")
        + Entero(EditHastaProveedor) + QStringLiteral("  AND O.NuestraReferencia >= ") + Texto(EditDesdeNuestraReferencia)
        + QStringLiteral("  AND O.NuestraReferencia <= ") + Texto(EditHastaNuestraReferencia)
        + QStringLiteral("  AND L.FechaOferta >= ") + Fecha(EditDesdeFOferta) + QStringLiteral("  AND L.FechaOferta <= ")
        + Fecha(EditHastaFOferta) + QStringLiteral("  AND ") + CondicionFecha2(QStringLiteral("O.FechaValidez"));
    if (!Where.isEmpty()) s += QStringLiteral(" AND ") + Where;
    // With the first two boxes marked, the list has to amount to 'Ofertada','Aceptada'. At least
    // one state must be marked, since most SQL engines reject an empty IN (); AvisoEstados holds
    // the message for that case. Estado has no alias, so it must exist in only one of the joined
    // tables.
    s += QStringLiteral(" AND Estado IN (") + EstadosMarcados() + u')';
    // Supplier order is the starting value, so it also serves when none of the buttons tested
    // below is checked.
    QString orden = QStringLiteral("O.CodigoProveedor, L.FechaOferta, O.NumeroOferta, L.Linea");
    if (PorArticulo->isChecked()) orden = QStringLiteral("L.CodigoArticulo");
    else if (PorFechaOferta->isChecked()) orden = QStringLiteral("L.FechaOferta, O.NumeroOferta, L.Linea");
    else if (PorFechaValidez->isChecked()) orden = QStringLiteral("O.FechaValidez, O.NumeroOferta, L.Linea");
    else if (PorNuestraReferencia->isChecked()) orden = QStringLiteral("O.NuestraReferencia, L.FechaOferta");
    // ORDER BY has to close the statement, so Where can carry conditions only and no order of its
    // own.
    s += QStringLiteral("  ORDER BY ") + orden;
    return s;
}

// Completes the current row from values the statement has already loaded. The validity date is set
// first because the method returns early for lines never ordered, and those need the offer's date
// as well.
void TfOPRODOFE::CalcularCampos(TDataSet *DataSet)
{
    // The line's own FechaValidez column comes first in the statement and would hide the
    // offer's: the validity date shown, sorted and ranged on is the offer's.
    DataSet->FieldByName(QStringLiteral("FechaValidez"))->SetValue(DataSet->FieldByName(QStringLiteral("FechaValidezOferta"))->Value());
    // The accepted amount of the line as the warehouse data module values it (discounts in
    // cascade, the offer's rate through the currency conversion); a line never ordered has none.
    TField *aceptado = DataSet->FieldByName(QStringLiteral("ImporteAceptado"));
    // Tests for NULL, not zero: a line whose orders add up to 0 is still valued below, while one
    // without orders leaves ImporteAceptado untouched.
    if (DataSet->FieldByName(QStringLiteral("CantidadAceptada"))->IsNull()) return;
    // Checked only once a row has something ordered, so a list without accepted quantities does
    // not need the warehouse module. Throwing keeps a missing module from passing for a line with
    // no accepted amount.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ImporteAceptadoOfertaProveedor"));
    // The module receives only the offer and line numbers, so both fields must stay in the
    // statement. It is called once for each ordered row calculated, and its cost grows with the
    // list.
    aceptado->SetAsFloat(MDAlmacen->ImporteAceptadoOfertaProveedor(DataSet->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger(),
                                                                   DataSet->FieldByName(QStringLiteral("Linea"))->AsInteger()));
}
