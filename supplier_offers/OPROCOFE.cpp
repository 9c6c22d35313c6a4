// TfOPROCOFE: its controls, columns, statement and calculated amounts, and the offer detail.
#include "supplier_offers/OPROCOFE.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include "ui_OPROCOFE.h"

#include <QCoreApplication>
#include <QRadioButton>

// Sets up a query form over supplier offers by describing it to the base class, which drives the
// work. The constructor declares the fields and grid columns, fills a definition with sort orders,
// states, totals and callbacks, and hands it to Preparar. Through those callbacks SentenciaSQL
// builds the statement from the limits on screen, and CalcularCampos fills each row's amounts and
// currency label from what it returned. The two share m_enMonedaBase, which is set when the
// statement is built, so rows and totals follow the currency that was asked for.
TfOPROCOFE::TfOPROCOFE(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("Oferta")), ui(new Ui::TfOPROCOFE)
{
    ui->setupUi(this);
    TomarControles(ui);
    setObjectName(QStringLiteral("fOPROCOFE"));
    EditDesdeFOferta = ui->EditDesdeFOferta;
    EditHastaFOferta = ui->EditHastaFOferta;
    EditDesdeOferta = ui->EditDesdeOferta;
    EditHastaOferta = ui->EditHastaOferta;
    EditDesdeFValidez = ui->EditDesdeFValidez;
    EditHastaFValidez = ui->EditHastaFValidez;
    PorFechaOferta = ui->PorFechaOferta;
    PorNumeroOferta = ui->PorNumeroOferta;
    PorFechaValidez = ui->PorFechaValidez;
    Ofertadas = ui->Ofertadas;
    Resueltas = ui->Resueltas;
    ValoracionEnMonedaBase = ui->ValoracionEnMonedaBase;
    pbAccederA_IntroduccionOfertas = ui->pbAccederA_IntroduccionOfertas;
    PanelTotalBaseImponible = ui->PanelTotalBaseImponible;
    PanelTotalOfertas = ui->PanelTotalOfertas;

    using T = TFieldType;
    // TotalesOferta is the memo computed by the SQL function. BaseImponible, TotalOferta and
    // AbreviaturaMoneda are among the entries flagged true, and get their values row by row in
    // CalcularCampos. A field used there must be declared here.
    CamposQuery({{"NumeroOferta", T::ftInteger}, {"Fecha", T::ftDateTime}, {"FechaValidez", T::ftDateTime},
                 {"CodigoProveedor", T::ftInteger}, {"Nombre", T::ftString, 40}, {"NuestraReferencia", T::ftString, 40},
                 {"CodigoMoneda", T::ftSmallint}, {"EstadoGlobal", T::ftString, 10}, {"TotalesOferta", T::ftMemo},
                 {"AbreviaturaMoneda", T::ftString, 5, true}, {"BaseImponible", T::ftFloat, 0, true},
                 {"TotalOferta", T::ftFloat, 0, true}, {"ResultadoBaseImponible", T::ftFloat, 0, true},
                 {"ResultadoTotalOferta", T::ftFloat, 0, true}});

    CrearColumnas(DBGrid1, {{"NumeroOferta", "Nº Oferta", 68},
                            {"Fecha", "Fecha", 61},
                            {"FechaValidez", "F. Validez", 0},
                            {"CodigoProveedor", "Proveedor", 65},
                            {"Nombre", "Nombre", 272},
                            {"AbreviaturaMoneda", "Mon", 30},
                            {"BaseImponible", "B.Imponible", 78},
                            {"ResultadoBaseImponible", "Base Imponible", 0},
                            {"TotalOferta", "Total Oferta", 77},
                            {"ResultadoTotalOferta", "Total Oferta", 0},
                            {"NuestraReferencia", "Nuestra Referencia", 109},
                            {"EstadoGlobal", "Estado Global", 83}});
    // Columns are reached by position, counted from 0 in the list above: 7 is
    // ResultadoBaseImponible and 9 is ResultadoTotalOferta. Adding or moving a column before them
    // means changing these numbers, or the wrong columns disappear.
    DBGrid1->Columns()[7]->SetVisible(false);
    DBGrid1->Columns()[9]->SetVisible(false);

    TDefinicion def;
    def.NombreFecha = QStringLiteral("Fecha Oferta");
    def.NombreFecha2 = QStringLiteral("Fecha Validez");
    def.Validaciones = {{EditDesdeOferta, QStringLiteral("Desde Nº Oferta"), TValidacion::Entero},
                        {EditHastaOferta, QStringLiteral("Hasta Nº Oferta"), TValidacion::Entero}};
    // Each choice pairs a radio button with its sort fields. Every list ends in NumeroOferta, so
    // offers with the same supplier, date or reference still come out in a fixed order.
    def.Opciones = {{PorProveedor, QStringLiteral("PorProveedor"), QStringLiteral("CodigoProveedor;Fecha;NumeroOferta")},
                    {PorFechaOferta, QStringLiteral("PorFechaOferta"), QStringLiteral("Fecha;NumeroOferta")},
                    {PorFechaValidez, QStringLiteral("PorFechaValidez"), QStringLiteral("FechaValidez;NumeroOferta")},
                    {PorNumeroOferta, QStringLiteral("PorNumeroOferta"), QStringLiteral("NumeroOferta")},
                    {PorNuestraReferencia, QStringLiteral("PorNuestraReferencia"),
                     QStringLiteral("NuestraReferencia;Fecha;NumeroOferta")}};
    def.CampoEstado = QStringLiteral("EstadoGlobal");
    // These texts are compared with the stored EstadoGlobal, so they must match the values in the
    // table and are not free captions. The colour rule below relies on the same spelling.
    def.Estados = {{Ofertadas, QStringLiteral("Ofertada")}, {Resueltas, QStringLiteral("Resuelta")}};
    def.AvisoEstados = QStringLiteral("¡Debe seleccionar al menos una Situación!");
    def.Totales = {{QStringLiteral("BaseImponible"), PanelTotalBaseImponible, 3}, {QStringLiteral("TotalOferta"), PanelTotalOfertas, 3}};
    def.CamposClave = QStringLiteral(";NumeroOferta");
    def.CamposFormato = {QStringLiteral("BaseImponible"), QStringLiteral("TotalOferta"), QStringLiteral("ResultadoBaseImponible"),
                         QStringLiteral("ResultadoTotalOferta")};
    def.ColoresEstado = {{QStringLiteral("Resuelta"), QColor(255, 0, 0)}};
    def.PerfilGruposAnalisis = QStringLiteral("Proveedor");
    // The O prefix is the alias that SentenciaSQL gives to OFERTAP; the two must change together.
    def.ConexionGruposAnalisis = QStringLiteral("PROVEEDR=O.CodigoProveedor");
    def.LimiteRegistros = 1000;
    def.TituloIntroduccion = QStringLiteral("Introducción de Ofertas de Proveedor");
    def.ClaseIntroduccion = QStringLiteral("TfOPROOFER");
    def.FormaIntroduccion = QStringLiteral("fOPROOFER");
    def.CampoDocumento = QStringLiteral("NumeroOferta");
    def.NombreListado = QStringLiteral("C.Ofertas");
    def.TituloListado = QStringLiteral("Consulta de Ofertas");
    // The callbacks capture this and read the controls when they run, not now, so each new
    // statement sees the limits then on screen.
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    def.CalcularCampos = [this](TDataSet *ds) { CalcularCampos(ds); };
    // Uses the flag kept from the last statement rather than the check box, which the user may
    // have changed since without applying.
    def.TotalesMostrables = [this] { return TotalesEnUnaMoneda(m_enMonedaBase); };
    // The controls are passed by position, and nullptr holds a place this form has no control for.
    // The definition is moved away here, so every setting of def must come before this call.
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, pbAccederA_IntroduccionOfertas, pbSalir, pbRangoGruposAnalisis,
              EditDesdeFOferta, EditHastaFOferta, EditDesdeProveedor, EditHastaProveedor, EditDesdeFValidez, EditHastaFValidez,
              EditDesdeNuestraReferencia, EditHastaNuestraReferencia, nullptr, nullptr},
             std::move(def));

    CancelarFiltros1->SetCaption(QStringLiteral("Cancelar Filtros"));
    VerDetalledeOferta1 = AnadirItemDetalle("VerDetalledeOferta1", QStringLiteral("&Ver Detalle de Oferta"),
                                            [this](QObject *s) { VerDetalledeOferta1Click(s); });

    for (TEdit *e : {EditDesdeProveedor, EditDesdeNuestraReferencia})
        e->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeProveedor, QStringLiteral("PROVEEDR")); };
    // Leaving the lower reference hands both edits to CopiarAlSalir, which saves typing the upper
    // limit when a single reference is wanted.
    EditDesdeNuestraReferencia->OnExit = [this](QObject *) {
        CopiarAlSalir(EditDesdeNuestraReferencia, EditHastaNuestraReferencia, false);
    };
    // The starting limits, 0 to 999999999, leave the offer number open until the user narrows it.
    EditDesdeOferta->setText(QStringLiteral("0"));
    EditHastaOferta->setText(QStringLiteral("999999999"));
    // Runs last, once the controls, definition, handlers and starting limits are all in place.
    Create();
}

TfOPROCOFE::~TfOPROCOFE()
{
    // Frees only the structure of pointers made by the constructor; the widgets belong to the
    // form, and Qt destroys them with it.
    delete ui;
}

QString TfOPROCOFE::SentenciaSQL(const QString &Join, const QString &Where)
{
    // The choice of currency is fixed here, once per statement. CalcularCampos and the totals read
    // this copy, so ticking the box later does not relabel amounts already loaded.
    m_enMonedaBase = ValoracionEnMonedaBase->isChecked();
    QString s = QStringLiteral("SELECT O.*, ");
    // The server computes the totals for each offer, and the second argument tells it whether to
    // value them in the base currency.
    s += QStringLiteral("dbo.fnPralix_CalculaTotalesOfertaProveedor(NumeroOferta, ")
        + Entrecomillar(m_enMonedaBase ? QStringLiteral("EnMonedaBase") : QString()) + QStringLiteral(") as TotalesOferta");
    s += QStringLiteral(" FROM OFERTAP O");
    // The join text has to sit between FROM and WHERE, and may refer to the offers as O.
    s += Join;
    // Both ends of each range are included. An offer with NULL in one of these columns is left
    // out, because a comparison with NULL is never true in SQL. The column names carry no alias,
    // so a joined table must not bring in a column of the same name.
    s += QStringLiteral(" WHERE NumeroOferta >= ") + Entero(EditDesdeOferta) + QStringLiteral("  AND NumeroOferta <= ")
        + Entero(EditHastaOferta) + QStringLiteral("  AND CodigoProveedor >= ") + Entero(EditDesdeProveedor)
        + QStringLiteral("  AND CodigoProveedor <= ") + Entero(EditHastaProveedor) + QStringLiteral("  AND NuestraReferencia >= ")
        + Texto(EditDesdeNuestraReferencia) + QStringLiteral("  AND NuestraReferencia <= ") + Texto(EditHastaNuestraReferencia)
        + QStringLiteral("  AND Fecha >= ") + Fecha(EditDesdeFOferta) + QStringLiteral("  AND Fecha <= ") + Fecha(EditHastaFOferta);
    // This AND is always written, so CondicionFecha2 has to supply a condition. With a Where of X
    // the text reads AND X AND followed by the date condition; with an empty one, AND and the date
    // condition alone. A Where containing OR needs its own parentheses, since AND binds tighter.
    s += QStringLiteral(" AND ");
    if (!Where.isEmpty()) s += Where + QStringLiteral(" AND ");
    s += CondicionFecha2(QStringLiteral("FechaValidez"));
    // With no state in the list the condition is left out altogether, because IN with empty
    // parentheses is not valid SQL.
    const QString estados = EstadosMarcados();
    if (!estados.isEmpty()) s += QStringLiteral(" AND EstadoGlobal IN (") + estados + u')';
    return s;
}

void TfOPROCOFE::CalcularCampos(TDataSet *DataSet)
{
    // Takes the two amounts out of the memo, so the totals function runs once per offer and not
    // once per amount.
    ImportesDeTotales(DataSet, QStringLiteral("TotalesOferta"), {"BaseImponible", "TotalOferta"});
    // The label follows the same flag as the amounts: the base currency when they were valued in
    // it, otherwise the currency of the offer itself.
    const QString abreviatura =
        AbreviaturaMoneda(m_enMonedaBase, DataSet->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger());
    DataSet->FieldByName(QStringLiteral("AbreviaturaMoneda"))->SetAsString(abreviatura);
}

void TfOPROCOFE::VerDetalledeOferta1Click(QObject *)
{
    // The base class shows the detail; this form supplies only the title prefix and the table of
    // offer lines.
    VerDetalleDocumento(QStringLiteral("Detalle de la Oferta: "), QStringLiteral("LOFERTAP"));
}
