// TfOCLIDOFE: its controls, columns, statement, the denial reasons and the change of state of
// every line of the consultation.
#include "sales/OCLIDOFE.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Oclimodu.h"

#include "ui_OCLIDOFE.h"

#include <QListWidget>
#include <QRadioButton>

// Builds a consultation of customer-offer lines and moves the listed lines to another state in one
// go. The constructor binds the controls, describes the consultation in a TDefinicion and hands it
// to the base form through Preparar; the definition calls back SentenciaSQL, which reads the edits
// and boxes and takes its state and reason filter from CondicionEstados. The change of state
// reopens the statement held in Query, updates its lines one by one and runs the consultation
// again. State names are plain strings that the definition, the filter and the update must spell
// alike.
TfOCLIDOFE::TfOCLIDOFE(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("LOferta")), ui(new Ui::TfOCLIDOFE)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOCLIDOFE"));
    // The statement joins or subqueries OFERTA, LOFERTA, MOTDENOF and LPEDIDO, so a table absent
    // from the database would make it fail; ARTICULO serves the article search and the analysis
    // groups.
    CrearTablasQueFaltan({"OFERTA", "LOFERTA", "MOTDENOF", "LPEDIDO", "ARTICULO"});
    // Several of these pointers, such as DBGrid1, pbAplicar and the article edits, are inherited
    // members, the others belong to this class. They start out null and must be bound before
    // CrearColumnas, EnlazarEdits and the definition below take them by value.
    DBGrid1 = ui->DBGrid1;
    pbTotales = ui->pbTotales;
    pbAplicar = ui->pbAplicar;
    pbImprimir = ui->pbImprimir;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    pbSalir = ui->pbSalir;
    EditDesdeFOferta = ui->EditDesdeFOferta;
    EditHastaFOferta = ui->EditHastaFOferta;
    EditDesdeCliente = ui->EditDesdeCliente;
    EditHastaCliente = ui->EditHastaCliente;
    EditDesdeArticulo = ui->EditDesdeArticulo;
    EditHastaArticulo = ui->EditHastaArticulo;
    EditDesdeFSolicitud = ui->EditDesdeFSolicitud;
    EditHastaFSolicitud = ui->EditHastaFSolicitud;
    PorCliente = ui->PorCliente;
    PorArticulo = ui->PorArticulo;
    PorFechaOferta = ui->PorFechaOferta;
    PorFechaSolicitud = ui->PorFechaSolicitud;
    Solicitadas = ui->Solicitadas;
    Ofertadas = ui->Ofertadas;
    Aceptadas = ui->Aceptadas;
    Denegadas = ui->Denegadas;
    Sustituidas = ui->Sustituidas;
    ListaMotivos = ui->ListaMotivos;
    pbAccederA_InformeInspeccion = ui->pbAccederA_InformeInspeccion;
    pbCancelar_PasarADenegadas = ui->pbCancelar_PasarADenegadas;
    pbConfirmar_PasarAAceptadas = ui->pbConfirmar_PasarAAceptadas;
    EditDescripcion = ui->EditDescripcion;
    EditNombre = ui->EditNombre;
    PanelCantidadOfertada = ui->PanelCantidadOfertada;
    PanelImporteOfertado = ui->PanelImporteOfertado;
    PanelCantidadAceptada = ui->PanelCantidadAceptada;
    PanelImporteAceptado = ui->PanelImporteAceptado;
    PanelTotalLineas = ui->PanelTotalLineas;

    using T = TFieldType;
    // The names must match the column names or aliases that SentenciaSQL returns.
    // MotivoDenegacion, DescripcionDen, CantidadAceptada and ImporteAceptado exist only as aliases
    // there, so renaming one means changing both places, as well as the grid columns and totals
    // that use it.
    CamposQuery({{"NumeroOferta", T::ftInteger}, {"Linea", T::ftSmallint}, {"FechaOferta", T::ftDateTime},
                 {"FechaSolicitud", T::ftDateTime}, {"CodigoCliente", T::ftInteger}, {"CodigoArticulo", T::ftString, 30},
                 {"Descripcion", T::ftString, 40}, {"DescripcionAmpliada", T::ftMemo}, {"Cantidad", T::ftFloat},
                 {"PrecioCosto", T::ftFloat}, {"PorcentajeBeneficio", T::ftFloat}, {"Precio", T::ftFloat},
                 {"Importe", T::ftFloat}, {"CodigoProveedor", T::ftInteger}, {"Dto1", T::ftFloat}, {"Dto2", T::ftFloat},
                 {"Dto3", T::ftFloat}, {"PorcentajeIVA", T::ftFloat}, {"PorcentajeRgo", T::ftFloat},
                 {"FechaEntrega", T::ftDateTime}, {"Estado", T::ftString, 10}, {"Version", T::ftString, 20},
                 {"CantidadAceptada", T::ftFloat}, {"ImporteAceptado", T::ftFloat}, {"MotivoDenegacion", T::ftSmallint},
                 {"DescripcionDen", T::ftString, 40}, {"NumeroOfertaOrigen", T::ftInteger}, {"Nombre", T::ftString, 40}});

    // The grid shows a subset of the query's fields; cost price, margin, discounts and tax rates
    // are fetched but have no column here.
    CrearColumnas(DBGrid1, {{"FechaOferta", "F.Oferta", 0},
                            {"CodigoArticulo", "Artículo", 132},
                            {"CodigoCliente", "Cliente", 83},
                            {"NumeroOferta", "N.Oferta", 72},
                            {"Estado", "Estado", 73},
                            {"Cantidad", "C.Ofertada", 78},
                            {"Precio", "Precio", 0},
                            {"Importe", "I.Ofertado", 77},
                            {"CantidadAceptada", "C.Aceptada", 72},
                            {"ImporteAceptado", "I.Aceptado", 62},
                            {"Descripcion", "Descripción Línea", 185},
                            {"Nombre", "Nombre Cliente", 198},
                            {"MotivoDenegacion", "Motivo Denegación", 0},
                            {"DescripcionDen", "Descripción Motivo Denegación", 0},
                            {"NumeroOfertaOrigen", "N.Oferta Origen", 94}});
    EnlazarEdits({{EditDescripcion, "Descripcion"}, {EditNombre, "Nombre"}});

    TDefinicion def;
    // The request-date range has a lower bound only when it is typed.
    def.ValidacionesPropias = true;
    // The client bounds are checked as integers and the date bounds as dates because SentenciaSQL
    // puts them into the WHERE clause. The article bounds have no entry: they are compared as
    // text.
    def.Validaciones = {{EditHastaFSolicitud, QStringLiteral("Hasta Fecha Solicitud"), TValidacion::Fecha},
                        {EditDesdeCliente, QStringLiteral("Desde Cliente"), TValidacion::Entero},
                        {EditHastaCliente, QStringLiteral("Hasta Cliente"), TValidacion::Entero},
                        {EditDesdeFOferta, QStringLiteral("Desde Fecha Oferta"), TValidacion::Fecha},
                        {EditHastaFOferta, QStringLiteral("Hasta Fecha Oferta"), TValidacion::Fecha},
                        {EditDesdeFSolicitud, QStringLiteral("Desde Fecha Solicitud"), TValidacion::FechaOpcional}};
    // A new ordering needs an entry here and also a branch in SentenciaSQL, which chooses its
    // ORDER BY from the same radio buttons and not from these field lists.
    def.Opciones = {{PorCliente, QStringLiteral("PorCliente"), QStringLiteral("CodigoCliente;FechaOferta;NumeroOferta;Linea")},
                    {PorArticulo, QStringLiteral("PorArticulo"), QStringLiteral("CodigoArticulo;NumeroOferta;Linea")},
                    {PorFechaOferta, QStringLiteral("PorFechaOferta"), QStringLiteral("FechaOferta;NumeroOferta;Linea")},
                    {PorFechaSolicitud, QStringLiteral("PorFechaSolicitud"), QStringLiteral("FechaSolicitud;NumeroOferta;Linea")}};
    def.CampoEstado = QStringLiteral("Estado");
    // These are the values stored in LOFERTA.Estado. CondicionEstados keeps its own list of the
    // same boxes and names, and ColoresEstado below is keyed by them too, so a new state has to be
    // added in each of those places.
    def.Estados = {{Solicitadas, QStringLiteral("Solicitada")},
                   {Ofertadas, QStringLiteral("Ofertada")},
                   {Aceptadas, QStringLiteral("Aceptada")},
                   {Denegadas, QStringLiteral("Denegada")},
                   {Sustituidas, QStringLiteral("Sustituida")}};
    def.AvisoEstados = QStringLiteral("¡Debe seleccionar al menos un Estado!");
    def.EstadosSoloEjecutan = true;
    def.Totales = {{QStringLiteral("Cantidad"), PanelCantidadOfertada, 1},
                   {QStringLiteral("Importe"), PanelImporteOfertado, 3},
                   {QStringLiteral("CantidadAceptada"), PanelCantidadAceptada, 1},
                   {QStringLiteral("ImporteAceptado"), PanelImporteAceptado, 3}};
    def.PanelLineas = PanelTotalLineas;
    // Offer number and line together identify a row; the UPDATE in pbPasarAOtroEstadoClick
    // addresses lines by the same pair.
    def.CamposClave = QStringLiteral(";NumeroOferta;Linea");
    def.CamposFormato = {QStringLiteral("Cantidad"),         QStringLiteral("PrecioCosto"),     QStringLiteral("PorcentajeBeneficio"),
                         QStringLiteral("Precio"),           QStringLiteral("Importe"),         QStringLiteral("Dto1"),
                         QStringLiteral("Dto2"),             QStringLiteral("Dto3"),            QStringLiteral("PorcentajeIVA"),
                         QStringLiteral("PorcentajeRgo"),    QStringLiteral("CantidadAceptada"), QStringLiteral("ImporteAceptado")};
    // "Ofertada" has no entry, so this table gives its rows no colour of their own.
    def.ColoresEstado = {{QStringLiteral("Solicitada"), QColor(0, 128, 0)},
                         {QStringLiteral("Aceptada"), QColor(255, 0, 0)},
                         {QStringLiteral("Sustituida"), QColor(128, 0, 128)},
                         {QStringLiteral("Denegada"), QColor(128, 128, 128)}};
    def.DibujoEstandar = true;
    def.PerfilGruposAnalisis = QStringLiteral("Articulo,Cliente");
    // L and O are the table aliases of SentenciaSQL's FROM clause. Renaming an alias there without
    // changing this text would leave the analysis-group conditions pointing at an unknown table.
    def.ConexionGruposAnalisis = QStringLiteral("ARTICULO=L.CodigoArticulo,CLIENTE=O.CodigoCliente");
    def.LimiteRegistros = 1000;
    def.TituloIntroduccion = QStringLiteral("Introducción de Ofertas a Clientes");
    def.ClaseIntroduccion = QStringLiteral("TfOCLIOFER");
    def.FormaIntroduccion = QStringLiteral("fOCLIOFER");
    def.CampoDocumento = QStringLiteral("NumeroOferta");
    def.CampoFecha = QStringLiteral("FechaOferta");
    def.NombreListado = QStringLiteral("O.Clientes");
    def.TituloListado = QStringLiteral("Consulta de Ofertas");
    // The lambda reads the controls when it is called, not now, so a statement reflects what is on
    // screen at that moment.
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    // The list follows "Denegadas" before the box's run reads it.
    connect(Denegadas, &QCheckBox::toggled, ListaMotivos, &QWidget::setEnabled);
    // The first argument is positional: the four nullptr entries hold the places of controls this
    // form does not have, and removing one would shift the article edits into the wrong slots. The
    // definition is moved away here, so every setting of def has to come before this call.
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, pbAccederA_InformeInspeccion, pbSalir, pbRangoGruposAnalisis,
              EditDesdeFOferta, EditHastaFOferta, EditDesdeCliente, EditHastaCliente, nullptr, nullptr, nullptr, nullptr,
              EditDesdeArticulo, EditHastaArticulo},
             std::move(def));

    // The chosen code always goes into the lower edit of its pair.
    for (TEdit *e : {EditDesdeCliente, EditHastaCliente})
        e->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeCliente, QStringLiteral("CLIENTE")); };
    for (TEdit *e : {EditDesdeArticulo, EditHastaArticulo})
        e->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeArticulo, QStringLiteral("ARTICULO")); };
    EditDesdeArticulo->OnExit = [this](QObject *) { CopiarAlSalir(EditDesdeArticulo, EditHastaArticulo, false); };
    // Both buttons share one handler, which tells them apart by the sender; it must therefore be
    // passed on unchanged.
    pbCancelar_PasarADenegadas->OnClick = [this](QObject *s) { pbPasarAOtroEstadoClick(s); };
    pbConfirmar_PasarAAceptadas->OnClick = [this](QObject *s) { pbPasarAOtroEstadoClick(s); };
    Create();
    // The request-date range starts as the whole current year: in 2024 the edits read 1/1/2024 and
    // 31/12/2024, in day/month/year order.
    const QString anio = QString::number(ObtenerAnio(Date()));
    EditDesdeFSolicitud->setText(QStringLiteral("1/1/") + anio);
    EditHastaFSolicitud->setText(QStringLiteral("31/12/") + anio);
    EditDesdeCliente->setFocus();
    LlenarMotivos();
}

// The destructor frees only the Ui structure, which holds pointers; the widgets themselves are
// children of the form and go with it.
TfOCLIDOFE::~TfOCLIDOFE()
{
    delete ui;
}

// Fills the list from MOTDENOF with all reasons selected, so that ticking "Denegadas" at first
// restricts nothing among the listed reasons. It reads Denegadas and ListaMotivos, so both must
// already be bound. The enabled state is set by hand at the end because the toggled signal fires
// only when the box changes.
void TfOCLIDOFE::LlenarMotivos()
{
    ListaMotivos->clear();
    // The result is a single text, one row per CR LF and the columns split by "|": a row "3|Plazo"
    // becomes the item "3 - Plazo". With an error text the list stays empty, and CondicionEstados
    // then applies no reason filter.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Codigo, Descripcion FROM MOTDENOF"),
                                                         QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (!genemodu::EsTextoError(r))
        for (const QString &fila : r.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            ListaMotivos->addItem(QString(fila).replace(u'|', QStringLiteral(" - ")));
    ListaMotivos->selectAll();
    ListaMotivos->setEnabled(Denegadas->isChecked());
}

// Returns a fragment that starts with " AND", so SentenciaSQL can append it as it is. With
// "Aceptadas" and "Denegadas" ticked and reasons 3 and 5 selected, the states are Aceptada and
// Denegada and the reasons become 3,5,0. With "Denegadas" alone they stay 3,5, and with
// "Denegadas" unticked the reasons are not looked at.
QString TfOCLIDOFE::CondicionEstados() const
{
    // The reasons chosen, read as the numbers before " - ".
    QStringList motivos;
    for (int i = 0; i < ListaMotivos->count(); ++i) {
        const QListWidgetItem *item = ListaMotivos->item(i);
        int codigo = 0;
        // Only the part before the first " - " is parsed, so a description may contain the
        // separator itself: "3 - Plazo - largo" still gives 3. An item that does not begin with an
        // integer is skipped, and the number is written anew, so no text of the list reaches the
        // SQL.
        if (item->isSelected() && TryStrToInt(item->text().section(QStringLiteral(" - "), 0, 0).trimmed(), codigo))
            motivos << QString::number(codigo);
    }
    // Denied lines need a chosen reason when the list offers any: with none chosen they are
    // left out, and the other states are still listed.
    const bool sinDenegadas = Denegadas->isChecked() && ListaMotivos->count() > 0 && motivos.isEmpty();
    // The box pointers are compared to find the denied state, so its entry is the one dropped when
    // sinDenegadas holds. An empty reason list does not drop it: denied lines are then listed
    // whatever their reason.
    QStringList estados;
    for (const auto &[caja, estado] : {std::pair{Solicitadas, "Solicitada"}, std::pair{Ofertadas, "Ofertada"},
                                      std::pair{Aceptadas, "Aceptada"}, std::pair{Denegadas, "Denegada"},
                                      std::pair{Sustituidas, "Sustituida"}})
        if (caja->isChecked() && !(sinDenegadas && caja == Denegadas)) estados << Entrecomillar(QString::fromLatin1(estado));
    // With no state left, "Estado IN ()" would be invalid SQL; a condition that is never true
    // keeps the statement valid and returns no rows. This also happens when only "Denegadas" is
    // ticked and no reason is selected.
    if (estados.isEmpty()) return QStringLiteral(" AND 1 = 0");
    QString s = QStringLiteral(" AND Estado IN (") + estados.join(u',') + u')';
    if (Denegadas->isChecked() && !motivos.isEmpty()) {
        // Lines of the other states carry the reason 0.
        if (estados.size() > 1) motivos << QStringLiteral("0");
        s += QStringLiteral(" AND (L.CodigoMotivoDenegacion IN (") + motivos.join(u',') + QStringLiteral("))");
    }
    return s;
}

// Join and Where come from the caller and are spliced in as text: Join directly after the
// parenthesised tables, Where without a leading AND. Both can refer to the aliases O, L and M.
QString TfOCLIDOFE::SentenciaSQL(const QString &Join, const QString &Where) const
{
    // Adds up what customer orders have taken from this offer line. Without any order line SUM
    // gives NULL, not 0, and so does the amount derived from it.
    const QString aceptada =
        QStringLiteral("(SELECT SUM(Cantidad) FROM LPEDIDO WHERE NumeroOferta = L.NumeroOferta AND LineaOferta = L.Linea)");
    QString s = QStringLiteral(
        "SELECT L.NumeroOferta, L.Linea, O.FechaOferta, O.CodigoCliente, O.FechaSolicitud, L.CodigoArticulo, L.Descripcion, "
        "L.DescripcionAmpliada, L.Cantidad,   L.PrecioCosto, L.CodigoProveedor, L.PorcentajeBeneficio, L.Precio, L.Dto1, L.Dto2, "
        "L.Dto3, L.Importe, L.PorcentajeIVA,   L.PorcentajeRgo, L.FechaEntrega, L.Estado, L.Version, L.CodigoMotivoDenegacion as "
        "MotivoDenegacion, M.Descripcion AS DescripcionDen, O.NumeroOfertaOrigen, ");
    // The subquery is written twice because a column alias cannot be used by another expression of
    // the same SELECT list. Order lines of 30 and 20 units on an offer line priced 2.50 give an
    // accepted quantity of 50 and an amount of 125.
    s += aceptada + QStringLiteral(" AS CantidadAceptada,") + aceptada + QStringLiteral(" * L.Precio AS ImporteAceptado,O.Nombre");
    // The inner join leaves out offers without lines, while the outer join keeps lines whose
    // reason code has no match in MOTDENOF; an inner join there would hide them.
    s += QStringLiteral("  FROM (OFERTA O JOIN LOFERTA L ON O.NumeroOferta = L.NumeroOferta LEFT OUTER JOIN MOTDENOF M ON "
                        "L.CodigoMotivoDenegacion = M.Codigo)")
        + Join;
    // Both ends of each range are included, so equal bounds select a single client, article or
    // date. Article codes compare as text, where "10" comes before "9".
    s += QStringLiteral("  WHERE   O.CodigoCliente >= ") + Entero(EditDesdeCliente) + QStringLiteral("  AND O.CodigoCliente <= ")
        + Entero(EditHastaCliente) + QStringLiteral("  AND L.CodigoArticulo >= ") + Texto(EditDesdeArticulo)
        + QStringLiteral("  AND L.CodigoArticulo <= ") + Texto(EditHastaArticulo) + QStringLiteral("  AND O.FechaOferta >= ")
        + Fecha(EditDesdeFOferta) + QStringLiteral("  AND O.FechaOferta <= ") + Fecha(EditHastaFOferta)
        + QStringLiteral("  AND O.FechaSolicitud >= ") + Fecha(EditDesdeFSolicitud) + QStringLiteral("  AND O.FechaSolicitud <= ")
        + Fecha(EditHastaFSolicitud);
    if (!Where.isEmpty()) s += QStringLiteral(" AND ") + Where;
    s += CondicionEstados();
    // The client order is the default and needs no test of PorCliente; it also applies if none of
    // the other three buttons is checked.
    QString orden = QStringLiteral("O.CodigoCliente, O.FechaOferta, O.NumeroOferta, L.Linea");
    if (PorArticulo->isChecked()) orden = QStringLiteral("L.CodigoArticulo");
    else if (PorFechaOferta->isChecked()) orden = QStringLiteral("O.FechaOferta, O.NumeroOferta, L.Linea");
    else if (PorFechaSolicitud->isChecked()) orden = QStringLiteral("O.FechaSolicitud, O.NumeroOferta, L.Linea");
    s += QStringLiteral("  ORDER BY ") + orden;
    return s;
}

// Takes the target state from the sender, asks for confirmation, collects the keys of the lines,
// updates them and then refreshes the consultation. Any sender other than
// pbCancelar_PasarADenegadas means "Aceptada".
void TfOCLIDOFE::pbPasarAOtroEstadoClick(QObject *Sender)
{
    const QString estado = Sender == pbCancelar_PasarADenegadas ? QStringLiteral("Denegada") : QStringLiteral("Aceptada");
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("Todas las líneas de oferta de la consulta pasarán al estado de ") + estado
                                  + QStringLiteral(" a continuación. ¿Desea continuar?"),
                              QStringLiteral("NO"), respuesta);
    // Only an explicit "SI" goes on; any other answer, an empty one included, leaves the data
    // untouched.
    if (respuesta != QLatin1String("SI")) return;
    // Checked before the first UPDATE, so no line changes state while the module that brings the
    // offer's own state into step is absent.
    if (!MDOfertas) throw ENoDisponible(QStringLiteral("TMDOfertas.AsignaEstadoOferta"));
    // An empty statement means there are no lines to act on; leaving here also avoids opening the
    // progress display.
    if (Query->SQLText().isEmpty()) return;
    MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Cambiar el estado de las ofertas"), QStringLiteral("Procesando..."),
                    QString());
    try {
        // Every line the statement of the last run gives now, the user's filters aside.
        QList<std::pair<int, int>> lineas;
        // The keys are gathered and the query closed before anything is written, because the
        // updates change the very column the statement filters on: with only "Ofertadas" ticked, a
        // line just accepted no longer matches. If the query does not open, the list stays empty
        // and no line is updated.
        if (TModuloDatos::EjecutarQuery(Query, QStringLiteral("Open"))) {
            for (Query->First(); !Query->Eof(); Query->Next())
                lineas.append({Query->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger(),
                               Query->FieldByName(QStringLiteral("Linea"))->AsInteger()});
        }
        Query->Close();
        // AsignaEstadoOferta runs after each line written, so an offer with three listed lines is
        // handled three times, the last time with all three in their new state.
        for (const auto &[oferta, linea] : lineas) {
            MostrarProgreso(QString(), QString(), QStringLiteral("Procesando Oferta N.") + QString::number(oferta), QString());
            const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LOFERTA SET Estado = ") + Entrecomillar(estado)
                                                                     + QStringLiteral(" WHERE NumeroOferta = ") + QString::number(oferta)
                                                                     + QStringLiteral(" AND Linea = ") + QString::number(linea),
                                                                 QStringLiteral("Database"), QStringLiteral("Silenciosa"));
            // A line that cannot be written keeps its state; the offer follows its lines.
            if (!genemodu::EsTextoError(r)) MDOfertas->AsignaEstadoOferta(oferta);
        }
    } catch (...) {
        // Takes the progress display down before passing the exception on; otherwise it would stay
        // up after the failure.
        MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        throw;
    }
    // Runs the consultation anew because Query was closed above and the states have changed. Lines
    // whose new state is not ticked drop out of the list.
    EjecutarConsulta();
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
}
