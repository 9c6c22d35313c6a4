// TfFACTDALB: its controls, columns and statement, the situation filter by invoice, the
// currency of the amounts and the drawing of the lines.
#include "sales/Factdalb.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "sales/DibujoLineasAlbaran.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_Factdalb.h"

#include <QMdiArea>
#include <QRadioButton>

// Reads the setting from the warehouse module at each call, so a missing module, a closed
// Parametros table, an absent field or a value other than SI after trimming all count as no
// warehouse control. The constructor uses it to hide the warehouse column and SentenciaSQL to
// decide whether the note type matters at all.
bool TfFACTDALB::ConControlAlmacenes()
{
    const TField *f = MDAlmacen && MDAlmacen->Parametros && MDAlmacen->Parametros->Active()
                          ? MDAlmacen->Parametros->FindField(QStringLiteral("ControlAlmacenes"))
                          : nullptr;
    return f && f->AsString().trimmed() == QLatin1String("SI");
}

// A line counts as invoiced when its number is above zero; a dataset without the field gives
// false, as does a zero. The situation filter and the red drawing share this test, so a line shown
// in red is also one that the filter treats as Facturado.
bool TfFACTDALB::LineaFacturada(TDataSet *DataSet)
{
    const TField *f = DataSet->FindField(QStringLiteral("NumeroFactura"));
    return f && f->AsInteger() > 0;
}

// The order of the steps matters: the controls come from setupUi, then the fields and columns are
// declared, then the definition goes to Preparar, then the handlers are set and optional columns
// hidden, and Create runs once the tables have been seen to.
TfFACTDALB::TfFACTDALB(QObject *Owner) : TFormularioConsulta(Owner, QStringLiteral("Albaran")), ui(new Ui::TfFACTDALB)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTDALB"));
    // The members are plain copies of the pointers in ui, so they can be used from here on but not
    // before setupUi has built the widgets.
    DBGrid1 = ui->DBGrid1;
    pbTotales = ui->pbTotales;
    pbAplicar = ui->pbAplicar;
    pbImprimir = ui->pbImprimir;
    pbRangoGruposAnalisis = ui->pbRangoGruposAnalisis;
    pbSalir = ui->pbSalir;
    pbAccederA_IntroduccionAlbaranes = ui->pbAccederA_IntroduccionAlbaranes;
    EditDesdeFAlbaran = ui->EditDesdeFAlbaran;
    EditHastaFAlbaran = ui->EditHastaFAlbaran;
    EditDesdeCliente = ui->EditDesdeCliente;
    EditHastaCliente = ui->EditHastaCliente;
    EditDesdeNAlbaran = ui->EditDesdeNAlbaran;
    EditHastaNAlbaran = ui->EditHastaNAlbaran;
    EditDesdeArticulo = ui->EditDesdeArticulo;
    EditHastaArticulo = ui->EditHastaArticulo;
    ComboBoxTipo = ui->ComboBoxTipo;
    PorFechaAlbaran = ui->PorFechaAlbaran;
    PorCliente = ui->PorCliente;
    PorNumeroAlbaran = ui->PorNumeroAlbaran;
    PorArticulo = ui->PorArticulo;
    Pendientes = ui->Pendientes;
    Facturados = ui->Facturados;
    ValoracionEnMonedaBase = ui->ValoracionEnMonedaBase;
    EditNombre = ui->EditNombre;
    EditSuPedido = ui->EditSuPedido;
    EditCodigoAlmacenSalida = ui->EditCodigoAlmacenSalida;
    EditNombreAlmacenSalida = ui->EditNombreAlmacenSalida;
    EditTotalCantidad = ui->EditTotalCantidad;
    EditTotalPrecio = ui->EditTotalPrecio;
    EditTotalImporte = ui->EditTotalImporte;
    // SentenciaSQL compares the text of this list literally, so renaming an item here means
    // renaming it there. A closed drop-down keeps other texts from being typed in, and the first
    // item makes Normales the starting choice.
    ComboBoxTipo->SetStyle(TComboBoxStyle::csDropDownList);
    ComboBoxTipo->SetItems({QStringLiteral("Normales"), QStringLiteral("Consignacion"), QStringLiteral("Todos")});
    ComboBoxTipo->SetItemIndex(0);

    using T = TFieldType;
    // These names and their order match the columns of the SELECT in SentenciaSQL, and a field
    // added to one belongs in the other. AbreviaturaMoneda is the exception: the statement does
    // not return it, and CalcularCampos fills it in.
    CamposQuery({{"NumeroAlbaran", T::ftInteger},         {"Fecha", T::ftDateTime},         {"Linea", T::ftSmallint},
                 {"CodigoAlmacenSalida", T::ftString, 8}, {"CodigoArticulo", T::ftString, 30}, {"Descripcion", T::ftString, 40},
                 {"DescripcionAmpliada", T::ftMemo},      {"Cantidad", T::ftFloat},          {"Precio", T::ftFloat},
                 {"Dto1", T::ftFloat},                    {"Dto2", T::ftFloat},              {"Dto3", T::ftFloat},
                 {"Importe", T::ftFloat},                 {"PorcentajeIVA", T::ftFloat},     {"PorcentajeRgo", T::ftFloat},
                 {"NumeroLote", T::ftString, 30},         {"NumeroMovimiento", T::ftInteger}, {"NumeroRegistro", T::ftInteger},
                 {"LineaRegistro", T::ftSmallint},        {"NumeroFactura", T::ftInteger},   {"Comision", T::ftFloat},
                 {"Version", T::ftString, 20},            {"NumeroBultos", T::ftFloat},      {"NumeroMovimientoEntrada", T::ftInteger},
                 {"UltimoEnvioAceptado", T::ftString, 2}, {"TipoComision", T::ftString, 20}, {"Cantidad2", T::ftFloat},
                 {"Unidades", T::ftString, 3},            {"CodigoCliente", T::ftInteger},   {"Nombre", T::ftString, 40},
                 {"CodigoMoneda", T::ftSmallint},         {"SuPedido", T::ftString, 30},     {"NombreAlmacenSalida", T::ftString, 40},
                 {"AbreviaturaMoneda", T::ftString, 10, true}});

    // Some loaded fields have no column here but are still needed: CodigoMoneda gives the currency
    // abbreviation, and SuPedido and NombreAlmacenSalida go to the edits below. The field names
    // are also what the column hiding and the double click further down look for.
    CrearColumnas(DBGrid1, {{"NumeroAlbaran", "Nº Albarán", 70},
                            {"Fecha", "Fecha", 70},
                            {"CodigoArticulo", "Artículo", 100},
                            {"Version", "Versión", 60},
                            {"NumeroLote", "N.Lote/Serie", 80},
                            {"Descripcion", "Descripción", 200},
                            {"DescripcionAmpliada", "...", 24},
                            {"Cantidad", "Cantidad", 80},
                            {"Cantidad2", "Cantidad (2)", 80},
                            {"Precio", "Precio", 80},
                            {"Dto1", "%Dto1", 50},
                            {"Dto2", "%Dto2", 50},
                            {"Dto3", "%Dto3", 50},
                            {"Importe", "Importe", 90},
                            {"PorcentajeIVA", "%IVA", 50},
                            {"PorcentajeRgo", "%Rgo", 50},
                            {"NumeroBultos", "N.Bultos", 60},
                            {"TipoComision", "Tipo Comisión", 110},
                            {"Comision", "Comisión", 60},
                            {"NumeroRegistro", "Nº Registro", 70},
                            {"LineaRegistro", "Lin.Reg", 50},
                            {"NumeroMovimiento", "N.Mov.Salida", 70},
                            {"NumeroMovimientoEntrada", "N.Mov.Entrada", 70},
                            {"NumeroFactura", "Nº Factura", 70},
                            {"CodigoAlmacenSalida", "AS", 40},
                            {"Linea", "Línea", 40},
                            {"CodigoCliente", "Cliente", 60},
                            {"Nombre", "Nombre", 200},
                            {"AbreviaturaMoneda", "Mon", 40}});
    EnlazarEdits({{EditNombre, "Nombre"},
                  {EditSuPedido, "SuPedido"},
                  {EditCodigoAlmacenSalida, "CodigoAlmacenSalida"},
                  {EditNombreAlmacenSalida, "NombreAlmacenSalida"}});

    // The lambdas stored in this definition capture the form itself, so they read the controls as
    // they stand when called, not as they are now.
    TDefinicion def;
    def.NombreFecha = QStringLiteral("Fecha Albarán");
    def.NombreCodigo = QStringLiteral("Cliente");
    def.Validaciones = {{EditDesdeNAlbaran, QStringLiteral("Desde Nº Albarán"), TValidacion::Entero},
                        {EditHastaNAlbaran, QStringLiteral("Hasta Nº Albarán"), TValidacion::Entero}};
    // The field lists all end in NumeroAlbaran;Linea, so lines that share a date, client or
    // article still fall in note and line order.
    def.Opciones = {{PorFechaAlbaran, QStringLiteral("PorFechaAlbaran"), QStringLiteral("Fecha;NumeroAlbaran;Linea")},
                    {PorCliente, QStringLiteral("PorCliente"), QStringLiteral("CodigoCliente;Fecha;NumeroAlbaran;Linea")},
                    {PorNumeroAlbaran, QStringLiteral("PorNumeroAlbaran"), QStringLiteral("NumeroAlbaran;Linea")},
                    {PorArticulo, QStringLiteral("PorArticulo"), QStringLiteral("CodigoArticulo;NumeroAlbaran;Linea")}};
    // A line is pending until it carries an invoice number.
    def.Estados = {{Pendientes, QStringLiteral("Pendiente")}, {Facturados, QStringLiteral("Facturado")}};
    def.AvisoEstados = QStringLiteral("¡Debe seleccionar al menos una Situación!");
    // Tests one loaded row against the box for its own situation. A line with NumeroFactura 57
    // passes if Facturados is checked, one with 0 if Pendientes is, and with both checked
    // everything passes. The SQL has no condition on the invoice number, so the situation is
    // decided here.
    def.FiltroEstados = [this](TDataSet *ds) { return LineaFacturada(ds) ? Facturados->isChecked() : Pendientes->isChecked(); };
    def.Totales = {{QStringLiteral("Cantidad"), EditTotalCantidad, 3},
                   {QStringLiteral("Precio"), EditTotalPrecio, 3},
                   {QStringLiteral("Importe"), EditTotalImporte, 3}};
    def.CamposClave = QStringLiteral(";NumeroAlbaran;Linea");
    def.CamposFormato = {QStringLiteral("Cantidad"), QStringLiteral("Cantidad2"), QStringLiteral("Precio"), QStringLiteral("Dto1"),
                         QStringLiteral("Dto2"),     QStringLiteral("Dto3"),      QStringLiteral("Importe"), QStringLiteral("PorcentajeIVA"),
                         QStringLiteral("PorcentajeRgo"), QStringLiteral("Comision"), QStringLiteral("NumeroBultos")};
    def.PerfilGruposAnalisis = QStringLiteral("Articulo,Cliente");
    // The prefixes L and A are the table aliases of the FROM clause in SentenciaSQL; changing an
    // alias there breaks these expressions.
    def.ConexionGruposAnalisis = QStringLiteral("ARTICULO=L.CodigoArticulo,CLIENTE=A.CodigoCliente");
    def.LimiteRegistros = 1000;
    def.TituloIntroduccion = QStringLiteral("Introducción de Albaranes");
    // The entry form is named by text, so the compiler will not notice if its class or object name
    // changes.
    def.ClaseIntroduccion = QStringLiteral("TfFACTALBA");
    def.FormaIntroduccion = QStringLiteral("fFACTALBA");
    def.CampoDocumento = QStringLiteral("NumeroAlbaran");
    def.NombreListado = QStringLiteral("C.D.Albaranes");
    def.TituloListado = QStringLiteral("Consulta de Detalle de Albaranes");
    def.Sentencia = [this](const QString &j, const QString &w) { return SentenciaSQL(j, w); };
    def.CalcularCampos = [this](TDataSet *ds) { CalcularCampos(ds); };
    // The list is positional: the four nullptr hold the places of controls this form does not
    // have, and removing them would shift the article edits. The definition is moved from here, so
    // def must not be read afterwards.
    Preparar({DBGrid1, pbTotales, pbAplicar, pbImprimir, pbAccederA_IntroduccionAlbaranes, pbSalir, pbRangoGruposAnalisis,
              EditDesdeFAlbaran, EditHastaFAlbaran, EditDesdeCliente, EditHastaCliente, nullptr, nullptr, nullptr, nullptr,
              EditDesdeArticulo, EditHastaArticulo},
             std::move(def));

    // Invoiced lines in red, eco-fee lines on money green, quantities with their units.
    DBGrid1->OnDrawColumnCell = [this](QObject *s, const QRect &r, int dc, TColumn *col, TGridDrawState st) {
        // HayFilasCargadas goes first so that LineaFacturada is not asked about a dataset without
        // loaded rows; such cells are drawn as not invoiced.
        ventas::DibujarCeldaLineaAlbaran(DBGrid1, ClientDataSet1, HayFilasCargadas() && LineaFacturada(ClientDataSet1), s, r, dc, col,
                                         int(st));
    };
    DBGrid1->OnDblClick = [this](QObject *) {
        // Only the column titled "..." reacts, since it is too narrow to show its long text. No
        // selected column means nothing happens.
        const TColumn *columna = DBGrid1->SelectedColumn();
        if (columna && columna->FieldName() == QLatin1String("DescripcionAmpliada")) VerDescripcionAmpliada();
    };
    // The statement puts both ends of the note and article ranges in its WHERE, so these wide
    // starting values keep the query from being narrowed before the user types limits.
    EditDesdeNAlbaran->setText(QStringLiteral("0"));
    EditHastaNAlbaran->setText(QStringLiteral("999999999"));
    EditHastaArticulo->setText(QStringLiteral("zzzzzzzzzz"));
    EditDesdeCliente->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeCliente, QStringLiteral("CLIENTE")); };
    EditHastaCliente->OnDblClick = [this](QObject *) { BuscarEn(EditHastaCliente, QStringLiteral("CLIENTE")); };
    EditDesdeArticulo->OnDblClick = [this](QObject *) { BuscarEn(EditDesdeArticulo, QStringLiteral("ARTICULO")); };
    EditDesdeArticulo->OnExit = [this](QObject *) { CopiarAlSalir(EditDesdeArticulo, EditHastaArticulo, false); };
    // The type and the currency choice both change the text of the SQL, so the loaded rows no
    // longer answer the question and the query has to run again.
    ComboBoxTipo->OnChange = [this](QObject *) { EjecutarConsulta(); };
    // The clicked signal comes from the user's action, not from setChecked, so setting the box
    // from code does not launch the query.
    connect(ValoracionEnMonedaBase, &QCheckBox::clicked, this, [this] { EjecutarConsulta(); });

    // Optional columns, as the note entry hides them.
    const auto parametroAlmacen = [](const char *campo) {
        // A parameter that cannot be read comes back as an empty text, which differs from SI, so
        // its column ends up hidden.
        const TField *f = MDAlmacen && MDAlmacen->Parametros && MDAlmacen->Parametros->Active()
                              ? MDAlmacen->Parametros->FindField(QString::fromLatin1(campo))
                              : nullptr;
        return f ? f->AsString().trimmed() : QString();
    };
    if (!ConControlAlmacenes()) OcultarColumnaDBGrid(QStringLiteral("CodigoAlmacenSalida"), DBGrid1);
    if (parametroAlmacen("ControlVersion") != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("Version"), DBGrid1);
    if (parametroAlmacen("ControlNumeroLote") != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("NumeroLote"), DBGrid1);
    // Text that is not a number becomes 0. With 2, only Dto3 is hidden; with 1, Dto3 and Dto2;
    // with 0 or less, all three.
    const int descuentos = almacen::ParametroGeneral("NumeroDtosLineaVenta").trimmed().toInt();
    if (descuentos < 3) OcultarColumnaDBGrid(QStringLiteral("Dto3"), DBGrid1);
    if (descuentos < 2) OcultarColumnaDBGrid(QStringLiteral("Dto2"), DBGrid1);
    if (descuentos <= 0) OcultarColumnaDBGrid(QStringLiteral("Dto1"), DBGrid1);
    if (almacen::ParametroGeneral("CantidadUdAltVenta").trimmed() != QLatin1String("SI")) OcultarColumnaDBGrid(QStringLiteral("Cantidad2"), DBGrid1);

    // On a new company the tables the statement reads may not exist yet.
    CrearTablasQueFaltan({"LALBARAN", "ALBARAN", "NALMACEN", "MONEDA", "CLIENTE"});
    // Comes after the definition, the handlers and the table creation, so what it starts finds
    // them in place.
    Create();
    CentrarEnVentanaPrincipal();
    EditDesdeCliente->setFocus();
}

TfFACTDALB::~TfFACTDALB()
{
    // Frees just the holder of pointers; the widgets themselves belong to the form's Qt tree and
    // go with it.
    delete ui;
}

// Moves the form without resizing it, and leaves it where it is when there is no MDI area. In a
// viewport of 1000 by 700, a form of 800 by 600 lands at (1000 - 800 - 4) / 2 = 98 and (700 - 600
// - 4) / 2 = 48.
void TfFACTDALB::CentrarEnVentanaPrincipal()
{
    const QMdiArea *area = TForm::MDIArea();
    if (!area) return;
    const QSize cliente = area->viewport()->size();
    SetBounds((cliente.width() - Width() - 4) / 2, (cliente.height() - Height() - 4) / 2, Width(), Height());
}

// Builds the whole statement from the controls' current values. Join is glued straight after the
// ON condition, so it has to bring its own leading space, and it may refer to the aliases L and A.
QString TfFACTDALB::SentenciaSQL(const QString &Join, const QString &Where) const
{
    // The limits reach the text as checked integers, quoted texts and date literals.
    QString condicion = QStringLiteral("  A.NumeroAlbaran >= ") + Entero(EditDesdeNAlbaran) + QStringLiteral("  AND A.NumeroAlbaran <= ")
                        + Entero(EditHastaNAlbaran) + QStringLiteral("  AND A.CodigoCliente >= ") + Entero(EditDesdeCliente)
                        + QStringLiteral("  AND A.CodigoCliente <= ") + Entero(EditHastaCliente)
                        + QStringLiteral("  AND L.CodigoArticulo >= ") + Texto(EditDesdeArticulo)
                        + QStringLiteral("  AND L.CodigoArticulo <= ") + Texto(EditHastaArticulo) + QStringLiteral("  AND A.Fecha >= ")
                        + Fecha(EditDesdeFAlbaran) + QStringLiteral("  AND A.Fecha <= ") + Fecha(EditHastaFAlbaran);
    if (ConControlAlmacenes()) {
        const QString tipo = ComboBoxTipo->Text();
        if (tipo == QLatin1String("Normales"))
            condicion += QStringLiteral(" AND (A.CodigoAlmacenEntrada = ''      OR A.CodigoAlmacenEntrada IS NULL)");
        else if (tipo == QLatin1String("Consignacion"))
            condicion += QStringLiteral(" AND A.CodigoAlmacenEntrada <> '' AND A.CodigoAlmacenEntrada IS NOT NULL");
    }
    // Where is added without parentheses, so a condition containing OR must bring its own, or it
    // would escape the limits above.
    if (!Where.isEmpty()) condicion += QStringLiteral(" AND ") + Where;
    // Converts price and amount with the note's own exchange rate: a Precio of 10 with a Cambio of
    // 1.5 gives 15, and 10 when the box is unchecked. A null Cambio makes both results null.
    const QString factor = ValoracionEnMonedaBase->isChecked() ? QStringLiteral("A.Cambio") : QStringLiteral("1");
    // The AS names keep the computed columns under the field names declared in the constructor.
    // The warehouse name comes from a subselect rather than a join, so a line whose code is not in
    // NALMACEN stays in the result with a null name.
    return QStringLiteral("SELECT A.NumeroAlbaran, A.Fecha, L.Linea, L.CodigoAlmacenSalida, L.CodigoArticulo     , L.Descripcion, "
                          "L.DescripcionAmpliada, L.Cantidad, L.Precio*")
           + factor + QStringLiteral(" AS Precio, L.Dto1, L.Dto2, L.Dto3     , L.Importe*") + factor
           + QStringLiteral(" AS Importe, L.PorcentajeIVA, L.PorcentajeRgo, L.NumeroLote, L.NumeroMovimiento     , L.NumeroRegistro, "
                            "L.LineaRegistro, L.NumeroFactura, L.Comision, L.Version     , L.NumeroBultos, L.NumeroMovimientoEntrada, "
                            "L.UltimoEnvioAceptado, L.TipoComision     , L.Cantidad2, L.Unidades, A.CodigoCliente, A.Nombre, "
                            "A.CodigoMoneda     , A.SuPedido     , (SELECT Nombre FROM NALMACEN WHERE Codigo = L.CodigoAlmacenSalida) "
                            "AS NombreAlmacenSalida FROM LALBARAN L INNER JOIN ALBARAN A ON L.NumeroAlbaran = A.NumeroAlbaran")
           + Join + QStringLiteral(" WHERE ") + condicion;
}

// Uses the same check box as the factor in SentenciaSQL, so the abbreviation agrees with the
// currency of the amounts; a click on the box reruns the query and both change together.
void TfFACTDALB::CalcularCampos(TDataSet *DataSet)
{
    DataSet->FieldByName(QStringLiteral("AbreviaturaMoneda"))
        ->SetAsString(AbreviaturaMoneda(ValoracionEnMonedaBase->isChecked(),
                                        DataSet->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger()));
}

void TfFACTDALB::VerDescripcionAmpliada()
{
    // The title below reads the current row, so there has to be one.
    if (!HayFilasCargadas() || ClientDataSet1->IsEmpty()) return;
    // The viewer edits a copy: nothing reaches the loaded lines.
    VisualizarCampoTexto(ClientDataSet1,
                         QStringLiteral("Artículo ") + ClientDataSet1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString()
                             + QStringLiteral(" - Descripción Ampliada"),
                         QStringLiteral("DescripcionAmpliada"));
}
