// TfOCLICOFE: its controls, columns, statement, calculated fields, the offer detail and the
// revision history.
#include "sales/oclicofe.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Oclimodu.h"

#include "ui_oclicofe.h"

#include <QRadioButton>

// The order of the steps matters: the control pointers are taken from ui first, because the
// definition stores them; Preparar then receives the finished definition, and the popup menu is
// extended after it. Initial range values come last, around Create().
TfOCLICOFE::TfOCLICOFE(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("Oferta")), ui(new Ui::TfOCLICOFE)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOCLICOFE"));
    CrearTablasQueFaltan({"OFERTA", "LOFERTA", "MONEDA", "ARTICULO"});
    // The members are plain copies of the pointers in ui, taken so that the rest of the class does
    // not go through ui. They are valid only after setupUi.
    DBGrid1 = ui->DBGrid1;
    pbTotales = ui->pbTotales;
    pbAplicar = ui->pbAplicar;
    pbImprimir = ui->pbImprimir;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    pbSalir = ui->pbSalir;
    PanelFiltro = ui->PanelFiltro;
    EditDesdeFOferta = ui->EditDesdeFOferta;
    EditHastaFOferta = ui->EditHastaFOferta;
    EditDesdeCliente = ui->EditDesdeCliente;
    EditHastaCliente = ui->EditHastaCliente;
    EditDesdeOferta = ui->EditDesdeOferta;
    EditHastaOferta = ui->EditHastaOferta;
    EditDesdeFSolicitud = ui->EditDesdeFSolicitud;
    EditHastaFSolicitud = ui->EditHastaFSolicitud;
    PorCliente = ui->PorCliente;
    PorFechaOferta = ui->PorFechaOferta;
    PorFechaSolicitud = ui->PorFechaSolicitud;
    PorNumeroOferta = ui->PorNumeroOferta;
    Solicitadas = ui->Solicitadas;
    Ofertadas = ui->Ofertadas;
    Resueltas = ui->Resueltas;
    Sustituidas = ui->Sustituidas;
    ValoracionEnMonedaBase = ui->ValoracionEnMonedaBase;
    pbAccederA_IntroduccionOfertas = ui->pbAccederA_IntroduccionOfertas;
    EditTotalBaseImponible = ui->EditTotalBaseImponible;
    EditTotalTotalOferta = ui->EditTotalTotalOferta;

    using T = TFieldType;
    // The entries without a final true must match the column names that SentenciaSQL selects,
    // including Revisiones and TotalesOferta. The four marked true are not in the statement;
    // CalcularCampos fills them for each row. EstadoGlobal's 10 characters just hold "Solicitada"
    // and "Sustituida", so a longer state name needs a wider field.
    CamposQuery({{"NumeroOferta", T::ftInteger}, {"FechaOferta", T::ftDateTime}, {"FechaSolicitud", T::ftDateTime},
                 {"CodigoCliente", T::ftInteger}, {"Nombre", T::ftString, 40}, {"SuReferencia", T::ftString, 40},
                 {"CodigoMoneda", T::ftSmallint}, {"EstadoGlobal", T::ftString, 10}, {"TipoEmbalaje", T::ftString, 30},
                 {"PesoNeto", T::ftFloat}, {"NumeroBultos", T::ftFloat}, {"PesoBruto", T::ftFloat},
                 {"TotalesOferta", T::ftMemo}, {"NumeroOfertaOrigen", T::ftInteger}, {"Revisiones", T::ftSmallint},
                 {"AbreviaturaMoneda", T::ftString, 5, true}, {"BaseImponible", T::ftFloat, 0, true},
                 {"TotalOferta", T::ftFloat, 0, true}, {"OfertaConRevisiones", T::ftString, 1, true}});

    // CodigoMoneda, TotalesOferta and Revisiones have no column: they are loaded only as input for
    // the calculated fields.
    CrearColumnas(DBGrid1, {{"NumeroOferta", "N.Oferta", 68},
                            {"OfertaConRevisiones", "Rev.", 25},
                            {"FechaOferta", "F.Oferta", 0},
                            {"FechaSolicitud", "F.Solicitud", 0},
                            {"CodigoCliente", "Cliente", 52},
                            {"Nombre", "Nombre", 201},
                            {"AbreviaturaMoneda", "Mon", 30},
                            {"BaseImponible", "B.Imponible", 76},
                            {"TotalOferta", "Total Oferta", 77},
                            {"SuReferencia", "Su Referencia", 85},
                            {"EstadoGlobal", "Estado Global", 83},
                            {"TipoEmbalaje", "T.Embalaje", 0},
                            {"PesoNeto", "P.Neto", 0},
                            {"NumeroBultos", "N.Bultos", 0},
                            {"PesoBruto", "P.Bruto", 0},
                            {"NumeroOfertaOrigen", "N.Oferta Origen", 94}});
    // Index 1 is the "Rev." column with its single asterisk. The index follows the list above, so
    // inserting a column before it means changing this number.
    DBGrid1->Columns()[1]->SetAlignment(TAlignment::taCenter);

    TDefinicion def;
    def.ValidacionesPropias = true;
    def.Validaciones = {{EditDesdeFOferta, QStringLiteral("Desde Fecha Oferta"), TValidacion::Fecha},
                        {EditHastaFOferta, QStringLiteral("Hasta Fecha Oferta"), TValidacion::Fecha},
                        {EditDesdeFSolicitud, QStringLiteral("Desde Fecha Solicitud"), TValidacion::Fecha},
                        {EditHastaFSolicitud, QStringLiteral("Hasta Fecha Solicitud"), TValidacion::Fecha},
                        {EditDesdeCliente, QStringLiteral("Desde Cliente"), TValidacion::Entero},
                        {EditHastaCliente, QStringLiteral("Hasta Cliente"), TValidacion::Entero},
                        {EditDesdeOferta, QStringLiteral("Desde Nº Oferta"), TValidacion::Entero},
                        {EditHastaOferta, QStringLiteral("Hasta Nº Oferta"), TValidacion::Entero}};
    // Each field list ends in NumeroOferta, which gives offers of the same customer or date a
    // definite order among themselves.
    def.Opciones = {{PorCliente, QStringLiteral("PorCliente"), QStringLiteral("CodigoCliente;FechaOferta;NumeroOferta")},
                    {PorFechaOferta, QStringLiteral("PorFechaOferta"), QStringLiteral("FechaOferta;NumeroOferta")},
                    {PorFechaSolicitud, QStringLiteral("PorFechaSolicitud"), QStringLiteral("FechaSolicitud;NumeroOferta")},
                    {PorNumeroOferta, QStringLiteral("PorNumeroOferta"), QStringLiteral("NumeroOferta")}};
    def.CampoEstado = QStringLiteral("EstadoGlobal");
    // These texts are matched with the contents of EstadoGlobal, so they must be spelled as the
    // database stores them.
    def.Estados = {{Solicitadas, QStringLiteral("Solicitada")},
                   {Ofertadas, QStringLiteral("Ofertada")},
                   {Resueltas, QStringLiteral("Resuelta")},
                   {Sustituidas, QStringLiteral("Sustituida")}};
    def.AvisoEstados = QStringLiteral("¡Debe seleccionar al menos una Situación!");
    def.AvisoEstadosTrasRangos = true;
    // Both totals add up calculated fields, which exist only in the loaded rows and not as columns
    // of the statement.
    def.Totales = {{QStringLiteral("BaseImponible"), EditTotalBaseImponible, 3},
                   {QStringLiteral("TotalOferta"), EditTotalTotalOferta, 3}};
    def.CamposClave = QStringLiteral(";NumeroOferta");
    def.CamposFormato = {QStringLiteral("BaseImponible"), QStringLiteral("TotalOferta")};
    // "Ofertada" has no entry, so this list gives offers in that state no colour of their own.
    def.ColoresEstado = {{QStringLiteral("Solicitada"), QColor(0, 128, 0)},
                         {QStringLiteral("Resuelta"), QColor(255, 0, 0)},
                         {QStringLiteral("Sustituida"), QColor(128, 0, 128)}};
    def.PerfilGruposAnalisis = QStringLiteral("Cliente");
    // The O is the alias that SentenciaSQL gives to OFERTA; renaming it there breaks this link to
    // the customer's analysis groups.
    def.ConexionGruposAnalisis = QStringLiteral("CLIENTE=O.CodigoCliente");
    def.LimiteRegistros = 1000;
    def.TituloIntroduccion = QStringLiteral("Introducción de Ofertas a Clientes");
    def.ClaseIntroduccion = QStringLiteral("TfOCLIOFER");
    def.FormaIntroduccion = QStringLiteral("fOCLIOFER");
    def.CampoDocumento = QStringLiteral("NumeroOferta");
    def.CampoFecha = QStringLiteral("FechaOferta");
    def.NombreListado = QStringLiteral("C.Ofertas");
    def.TituloListado = QStringLiteral("Consulta de Ofertas");
    // SentenciaSQL also sets m_enMonedaBase, which the two callbacks below rely on, so the
    // statement has to be built before rows are calculated or totals shown.
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    def.CalcularCampos = [this](TDataSet *ds) { CalcularCampos(ds); };
    // Amounts of different currencies are not added up.
    def.TotalesMostrables = [this] { return TotalesEnUnaMoneda(m_enMonedaBase); };
    // The controls are matched by position, and nullptr fills the places of those this form does
    // not have. The definition is moved in, so def must not be used afterwards.
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, pbAccederA_IntroduccionOfertas, pbSalir, pbRangoGruposAnalisis,
              EditDesdeFOferta, EditHastaFOferta, EditDesdeCliente, EditHastaCliente, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr},
             std::move(def));

    VerDetalledeOferta = AnadirItemDetalle("VerDetalledeOferta", QStringLiteral("&Ver Detalle de Oferta"),
                                           [this](QObject *s) { VerDetalledeOfertaClick(s); });
    // The history goes right after the detail, before the closing separator.
    VerRevisionesdeOferta = new TMenuItem(this);
    VerRevisionesdeOferta->setObjectName(QStringLiteral("VerRevisionesdeOferta"));
    VerRevisionesdeOferta->SetCaption(QStringLiteral("Ver Historial de Revisiones de la Oferta"));
    VerRevisionesdeOferta->OnClick = [this](QObject *s) { VerRevisionesdeOfertaClick(s); };
    // The position is looked up from the detail item, which therefore has to be in the menu
    // already: with the detail at index 2, the history goes in at 3.
    PopupMenu1->Items()->Insert(PopupMenu1->Items()->IndexOf(VerDetalledeOferta) + 1, VerRevisionesdeOferta);

    EditDesdeCliente->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeCliente, QStringLiteral("CLIENTE")); };
    // The offer number starts with a range wide enough to leave offers unfiltered until the user
    // narrows it.
    EditDesdeOferta->setText(QStringLiteral("0"));
    EditHastaOferta->setText(QStringLiteral("999999999"));
    Create();
    // The request dates start as the whole current year, from 1 January to 31 December, so offers
    // requested in other years appear only after the range is widened.
    const QString anio = QString::number(ObtenerAnio(Date()));
    EditDesdeFSolicitud->setText(QStringLiteral("1/1/") + anio);
    EditHastaFSolicitud->setText(QStringLiteral("31/12/") + anio);
}

TfOCLICOFE::~TfOCLICOFE()
{
    // Frees only the structure holding the pointers; the widgets themselves are children of the
    // form and Qt destroys them with it.
    delete ui;
}

void TfOCLICOFE::AplicarRango()
{
    EjecutarConsulta();
}

// Builds the query from the ranges on screen plus the join and condition handed in by the caller.
// With VerSoloRevisionesOferta a second SELECT is united to it: if the lower offer number is 100,
// it adds the offers whose NumeroOfertaOrigen is 100, while 100 itself still has to come through
// the filtered first part.
QString TfOCLICOFE::SentenciaSQL(const QString &Join, const QString &Where)
{
    // The check box is read once, here. Ticking it later does not alter the currency label or the
    // totals rule of rows already loaded, whose amounts were computed with the old setting.
    m_enMonedaBase = ValoracionEnMonedaBase->isChecked();
    // The database function computes the totals of each offer and returns them packed in one text,
    // which CalcularCampos takes apart. Its second argument is 'EnMonedaBase' or an empty text.
    const QString totales = QStringLiteral("dbo.fnPralix_CalculaTotalesOferta(NumeroOferta, ")
        + Entrecomillar(m_enMonedaBase ? QStringLiteral("EnMonedaBase") : QString()) + QStringLiteral(") as TotalesOferta");
    // Shared by both halves of the UNION, which need the same columns in the same order. Each half
    // then appends its own Revisiones, so a new column belongs here and not in one half.
    const QString columnas = QStringLiteral("SELECT O.NumeroOferta, O.FechaOferta, O.FechaSolicitud, O.CodigoCliente, O.Nombre     "
                                            ", O.SuReferencia, O.CodigoMoneda, O.EstadoGlobal, O.TipoEmbalaje     , O.PesoNeto, "
                                            "O.NumeroBultos, O.PesoBruto, O.NumeroOfertaOrigen     , ")
        + totales;
    // Counts the offers that name this one as their origin: if 101 and 102 both have
    // NumeroOfertaOrigen 100, offer 100 gets 2. Only direct references are counted.
    QString s = columnas
        + QStringLiteral("     , (SELECT COUNT(NumeroOferta) FROM OFERTA WHERE NumeroOfertaOrigen = O.NumeroOferta) AS Revisiones");
    // The join text follows the alias directly, so it must bring its own leading blank and may
    // refer to O.
    s += QStringLiteral(" FROM OFERTA O") + Join;
    s += QStringLiteral(" WHERE NumeroOferta >= ") + Entero(EditDesdeOferta) + QStringLiteral("   AND NumeroOferta <= ")
        + Entero(EditHastaOferta) + QStringLiteral("   AND CodigoCliente >= ") + Entero(EditDesdeCliente)
        + QStringLiteral("   AND CodigoCliente <= ") + Entero(EditHastaCliente);
    // Both ends are included in every range. An offer with a null date in either field is left
    // out, because in SQL a comparison with NULL is not true.
    s += QStringLiteral("   AND FechaOferta >= ") + Fecha(EditDesdeFOferta) + QStringLiteral("   AND FechaOferta <= ")
        + Fecha(EditHastaFOferta) + QStringLiteral("   AND FechaSolicitud >= ") + Fecha(EditDesdeFSolicitud)
        + QStringLiteral("   AND FechaSolicitud <= ") + Fecha(EditHastaFSolicitud);
    // The condition arrives without a leading AND; adding one for an empty condition would make
    // the statement invalid.
    if (!Where.isEmpty()) s += QStringLiteral(" AND ") + Where;
    // The revisions of the chain's head, whatever their dates, customer and groups.
    if (VerSoloRevisionesOferta)
        s += QStringLiteral(" UNION ") + columnas + QStringLiteral("     , 0 AS Revisiones FROM OFERTA O WHERE NumeroOfertaOrigen = ")
            + Entero(EditDesdeOferta);
    return s;
}

// Runs for each row and derives the four calculated fields from columns of that same row, using
// the currency setting stored when the statement was built.
void TfOCLICOFE::CalcularCampos(TDataSet *DataSet)
{
    // Splits the packed text of the database function into the two amounts shown in the grid and
    // added up below it.
    ImportesDeTotales(DataSet, QStringLiteral("TotalesOferta"), {"BaseImponible", "TotalOferta"});
    // With the valuation in base currency the flag takes part in choosing the abbreviation, so the
    // label agrees with the amounts and not merely with the offer's CodigoMoneda.
    DataSet->FieldByName(QStringLiteral("AbreviaturaMoneda"))
        ->SetAsString(AbreviaturaMoneda(m_enMonedaBase, DataSet->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger()));
    // An offer belongs to a chain when it has an origin or is the origin of others. With 101
    // revising 100, offer 101 qualifies by the first test and 100 by the second.
    const bool enCadena = DataSet->FieldByName(QStringLiteral("NumeroOfertaOrigen"))->AsInteger() != 0
        || DataSet->FieldByName(QStringLiteral("Revisiones"))->AsInteger() != 0;
    // The asterisk is left out while a single chain is displayed, since there it would distinguish
    // nothing.
    DataSet->FieldByName(QStringLiteral("OfertaConRevisiones"))
        ->SetAsString(!VerSoloRevisionesOferta && enCadena ? QStringLiteral("*") : QString());
}

void TfOCLICOFE::VerDetalledeOfertaClick(QObject *)
{
    VerDetalleDocumento(QStringLiteral("Detalle de la Oferta: "), QStringLiteral("LOFERTA"));
}

void TfOCLICOFE::VerRevisionesdeOfertaClick(QObject *)
{
    // Without a loaded row there is no offer number to read, so the click does nothing; this comes
    // before the module check and therefore raises no exception on an empty grid.
    if (!HayFilasCargadas() || ClientDataSet1->IsEmpty()) return;
    if (!MDOfertas) throw ENoDisponible(QStringLiteral("TMDOfertas.VerHistorialRevisionesOferta"));
    // Passes the number of the current row, which may be a revision and not the head of its chain.
    MDOfertas->VerHistorialRevisionesOferta(ClientDataSet1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger(),
                                            QStringLiteral("Tag1"));
}
