// TfALMAARTI: the data sets and controls of the article master, its creation, the refresh of
// the current article and its calculated fields, the page change and the photograph.
#include "warehouse/Almaarti.h"
#include <algorithm>
#include <QMdiSubWindow>
#include <QMdiArea>

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/ColorLegible.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/rtl/StrConvert.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"
#include "warehouse/Almamodu.h"
#include "ui_Almaarti.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A grid column: its field, title and width.
struct TColumnaArticulo
{
    // Columnas decodes campo as Latin-1 and titulo as UTF-8, so accented letters belong in titulo.
    const char *campo, *titulo;
    int ancho;
};

// Appends the columns in the order of the list. CrearControles later addresses them by index to
// set pick lists and read-only columns, so inserting or moving an entry in a list means adjusting
// those indexes too. N is deduced from the array, so no count has to be passed.
template <size_t N>
void Columnas(TKRMDBGrid *Rejilla, TKRMDataSource *Fuente, const TColumnaArticulo (&Lista)[N])
{
    Rejilla->SetDataSource(Fuente);
    for (const TColumnaArticulo &c : Lista) {
        TColumn *col = Rejilla->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
}

QStringList Textos(std::initializer_list<const char *> lista)
{
    QStringList t;
    for (const char *s : lista) t << QString::fromUtf8(s);
    return t;
}

// The position in this list decides both the order in the notice menu and the object name of the
// entry: the first becomes InsertarAviso1 and the last InsertarAviso12. A new notice placed in the
// middle renames those after it.
const char *const kAvisos[] = {"Aviso de Pedido de Cliente:", "Aviso de Albarán:", "Aviso de Oferta:",
                               "Aviso de Oferta de Proveedor:", "Aviso de Solicitud de Material:",
                               "Aviso de Pedido a Proveedor:", "Aviso de Recepción:", "Aviso de Lanzamiento de OF:",
                               "Aviso de Picking (SGA):", "Aviso de Expedición (SGA):", "Aviso de Recepción (SGA):",
                               "Aviso de Stockage (SGA):"};

} // namespace

// The order matters: the controls bind to the data sources made by CrearTablas, and FormCreate
// needs both the controls and the opened master table. m_creando is cleared last, because until
// then DataSource1DataChange and the page signal must not refresh a form that is still being
// built.
TfALMAARTI::TfALMAARTI(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fALMAARTI"));
    CrearTablas();
    CrearControles();
    CampoClave = EditCodigo;
    ClaveDeshabilitadaSinAlta = false;
    IndiceMaestro = QString();
    IniciarMaestro(QStringLiteral("Maestro de Artículos"), QStringLiteral("ARTICULO"));
    FormCreate();
    m_creando = false;
}

TfALMAARTI::~TfALMAARTI()
{
    // The pages refresh nothing while the form goes away.
    m_creando = true;
    // The filter is this object itself, so it is taken off the panel while the form is still
    // complete; otherwise an event during the teardown of the children could reach it.
    if (PanelFoto) PanelFoto->removeEventFilter(this);
}

void TfALMAARTI::CrearTablas()
{
    // The article table carries the calculated fields of the pages.
    delete Table1;
    Articulo = new TTablaCamposCalculados(this);
    Articulo->setObjectName(QStringLiteral("Table1"));
    // Table1 and DataSource1 come from the base form and still refer to the table just deleted.
    // Both have to be redirected here, before IniciarMaestro and the control bindings use them.
    Table1 = Articulo;
    DataSource1->SetDataSet(Table1);
    // Declares a calculated field. The last argument names the field it is placed after; the
    // article's own fields pass it empty. The values come from the OnCalcFields handlers that
    // FormCreate assigns, so a field added here also needs its calculation there.
    const auto calculado = [](TTablaCamposCalculados *t, const char *nombre, TFieldType tipo, int tamano, const char *despues) {
        t->AgregarCampoCalculado(QString::fromLatin1(nombre), tipo, tamano, QString::fromLatin1(despues));
    };
    for (const char *c : {"StockExistencias", "StockExistenciasAltCompra", "StockExistenciasAltVenta", "PrecioMedio",
                          "UltimoPrecioCompra", "Tarifa1", "Tarifa2", "Tarifa3"})
        calculado(Articulo, c, TFieldType::ftFloat, 0, "");
    calculado(Articulo, "FechaUltimoMovimiento", TFieldType::ftDateTime, 0, "");
    calculado(Articulo, "GrupoAnalisis1", TFieldType::ftString, 10, "");
    for (const char *c : {"NombreClienteHabitual", "NombreProveedorHabitual", "TituloCuentaVentas", "TituloCuentaCompras"})
        calculado(Articulo, c, TFieldType::ftString, 40, "");

    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        return t;
    };
    // Same as tabla, but with the class that accepts calculated fields. A detail table that gets
    // one has to be created through this helper.
    const auto tablaCalculada = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TTablaCamposCalculados(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        return t;
    };
    const auto fuente = [this](const char *nombre, TDataSet *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        return f;
    };
    Almacen = tablaCalculada("Almacen", "ALMACEN");
    calculado(Almacen, "StockExistencias", TFieldType::ftFloat, 0, "Ubicacion");
    Tarifa = tabla("Tarifa", "TARIFA");
    DescArticulo = tabla("DescArticulo", "DESARTIC");
    EqArticulo = tablaCalculada("EqArticulo", "EQVARTIC");
    calculado(EqArticulo, "DescripcionArticuloEq", TFieldType::ftString, 40, "CodigoArticuloEq");
    EcoArticulo = tablaCalculada("EcoArticulo", "ECOARTIC");
    calculado(EcoArticulo, "DescripcionArticuloEco", TFieldType::ftString, 20, "CodigoArticuloEco");
    calculado(EcoArticulo, "PrecioArticuloEco", TFieldType::ftFloat, 0, "Factor");
    GATablas = tablaCalculada("GATablas", "GRANTAB");
    // CategoriaGA goes in first, because the next line uses it as the field that DescripcionGA
    // follows.
    calculado(GATablas, "CategoriaGA", TFieldType::ftString, 30, "GrupoAnalisis");
    calculado(GATablas, "DescripcionGA", TFieldType::ftString, 100, "CategoriaGA");
    Especificaciones = tabla("Especificaciones", "SPECTECD");
    NAlmacen = tabla("NAlmacen", "NALMACEN");
    Envase = tabla("Envase", "ENVASE");
    Mercancia = tabla("Mercancia", "MERCNCIA");
    DSAlmacen = fuente("DSAlmacen", Almacen);
    DSTarifa = fuente("DSTarifa", Tarifa);
    DSDescArticulo = fuente("DSDescArticulo", DescArticulo);
    DSEqArticulo = fuente("DSEqArticulo", EqArticulo);
    DSEcoArticulo = fuente("DSEcoArticulo", EcoArticulo);
    DSGATablas = fuente("DSGATablas", GATablas);
    DSEspecificaciones = fuente("DSEspecificaciones", Especificaciones);
    DSNAlmacen = fuente("DSNAlmacen", NAlmacen);
    DSEnvase = fuente("DSEnvase", Envase);
    DSMercancia = fuente("DSMercancia", Mercancia);

    // The stock pages' queries, filled while their page is shown.
    const auto consulta = [this](const char *nombre) {
        auto *q = new TKRMQuery(this);
        q->setObjectName(QString::fromLatin1(nombre));
        q->SetDatabaseName(QStringLiteral("Database"));
        return q;
    };
    MovLoteQuery = consulta("MovLoteQuery");
    QryUbicacion = consulta("QryUbicacion");
    qAlmacenLote = consulta("qAlmacenLote");
    // The locations page reads through a chain: QryUbicacion feeds the provider, the provider
    // feeds ClientDataSet1, and DSUbicacion shows that client copy. The calculated fields belong
    // to the query, so a change in the query is not seen in the grid until the client data set is
    // loaded again.
    DataSetProvider1 = new TDataSetProvider(this);
    DataSetProvider1->setObjectName(QStringLiteral("DataSetProvider1"));
    DataSetProvider1->SetDataSet(QryUbicacion);
    ClientDataSet1 = new TClientDataSet(this);
    ClientDataSet1->setObjectName(QStringLiteral("ClientDataSet1"));
    ClientDataSet1->SetProvider(DataSetProvider1);
    DSMovLote = fuente("DSMovLote", MovLoteQuery);
    DSUbicacion = fuente("DSUbicacion", ClientDataSet1);
    DSAlmacenLote = fuente("DSAlmacenLote", qAlmacenLote);
}

// Builds the page widgets, copies their pointers into the members, binds them to the data sources
// and prepares grids and menus. It needs the tables from CrearTablas but not their data, since
// they are opened later in FormCreate. Handlers are connected at the end, when every control and
// menu entry they refer to exists.
void TfALMAARTI::CrearControles()
{
    auto *contenido = new QWidget(this);
    // This object only carries pointers and may go out of scope; the widgets themselves are
    // children of contenido and live as long as it does.
    Ui::Almaarti ui;
    ui.setupUi(contenido);
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(contenido, 1);
    principal->addWidget(PanelControl);

// Copies one generated pointer into the member of the same name. A member missing from this list
// does not get its widget, and the bindings below would use it unset.
#define KRM_ENLAZAR(n) n = ui.n;
    KRM_ENLAZAR(PanelCabecera) KRM_ENLAZAR(EditCodigo) KRM_ENLAZAR(EditDescripcion) KRM_ENLAZAR(cbAccesoConsultas)
    KRM_ENLAZAR(pbAccederA_Consulta) KRM_ENLAZAR(pbVer_SeguimientoArticulo) KRM_ENLAZAR(pbVer_ConsultaExistencias)
    KRM_ENLAZAR(pbBuscar_BusquedaEspecial) KRM_ENLAZAR(pbDuplicar) KRM_ENLAZAR(pbDocumentacionElectronica)
    KRM_ENLAZAR(pbImprimirFicha) KRM_ENLAZAR(pbGenerarMovimientoCompra) KRM_ENLAZAR(pbGenerarMovimientoInventario)
    KRM_ENLAZAR(PageControl1) KRM_ENLAZAR(TabGeneral) KRM_ENLAZAR(TabComercial) KRM_ENLAZAR(TabPrecios)
    KRM_ENLAZAR(TabStocks) KRM_ENLAZAR(TabEmpaque) KRM_ENLAZAR(TabAlmacenes) KRM_ENLAZAR(TabLotes)
    KRM_ENLAZAR(TabVersiones) KRM_ENLAZAR(TabUbicaciones) KRM_ENLAZAR(TabAlmacenLote) KRM_ENLAZAR(TabPlanificacion)
    KRM_ENLAZAR(TabIdiomas) KRM_ENLAZAR(TabEspecificaciones) KRM_ENLAZAR(TabAvisos)
    KRM_ENLAZAR(EditDescripcionAmpliada) KRM_ENLAZAR(EditCodigoGama) KRM_ENLAZAR(EditCodigoAlternativo)
    KRM_ENLAZAR(EditCodigoEAN) KRM_ENLAZAR(EditUbicacion) KRM_ENLAZAR(EditNumeroPlano) KRM_ENLAZAR(EditVersion)
    KRM_ENLAZAR(EditPaisOrigen) KRM_ENLAZAR(EditCodigoEpigrafe) KRM_ENLAZAR(EditEmitirCertificadoCalidad)
    KRM_ENLAZAR(EditTraspasoConsignacion) KRM_ENLAZAR(EditMontajeAutomatico) KRM_ENLAZAR(EditHomologable)
    KRM_ENLAZAR(EditComportamiento) KRM_ENLAZAR(EditTipoFuncionContable) KRM_ENLAZAR(PanelFoto)
    KRM_ENLAZAR(ImagenFoto) KRM_ENLAZAR(DBGridGA)
    KRM_ENLAZAR(EditTipoIVA) KRM_ENLAZAR(EditTipoIVAAlternativo) KRM_ENLAZAR(EditCuentaVentas)
    KRM_ENLAZAR(EditCuentaCompras) KRM_ENLAZAR(EditTituloCuentaVentas) KRM_ENLAZAR(EditTituloCuentaCompras)
    KRM_ENLAZAR(EditCodigoCliente) KRM_ENLAZAR(EditCodigoProveedor) KRM_ENLAZAR(EditNombreClienteHabitual)
    KRM_ENLAZAR(EditNombreProveedorHabitual) KRM_ENLAZAR(pbVer_OtrosClientes) KRM_ENLAZAR(pbVer_OtrosProveedores)
    KRM_ENLAZAR(DBGridEcoArticulo)
    KRM_ENLAZAR(EditPrecioStandard) KRM_ENLAZAR(EditPrecioCompra) KRM_ENLAZAR(EditDtoLinea1) KRM_ENLAZAR(EditDtoLinea2)
    KRM_ENLAZAR(EditDtoLinea3) KRM_ENLAZAR(EditComision) KRM_ENLAZAR(EditPrecioMedio) KRM_ENLAZAR(EditUltimoPrecioCompra)
    KRM_ENLAZAR(EditTipoComision) KRM_ENLAZAR(EditTarifasUdAltVenta) KRM_ENLAZAR(DBGridTarifas)
    KRM_ENLAZAR(DBNavigatorTarifas) KRM_ENLAZAR(pbAccederA_EspecificacionesProveedor) KRM_ENLAZAR(pbAccederA_EspecificacionesCliente)
    KRM_ENLAZAR(pbVer_EspecificacionesProveedor) KRM_ENLAZAR(pbVer_EspecificacionesCliente)
    KRM_ENLAZAR(EditStockMinimo) KRM_ENLAZAR(EditPuntoPedido) KRM_ENLAZAR(EditStockMaximo) KRM_ENLAZAR(EditLoteOptimo)
    KRM_ENLAZAR(EditLoteMinimo) KRM_ENLAZAR(EditPorcentajeDefectuosas) KRM_ENLAZAR(EditCantidadMinimaEnvio)
    KRM_ENLAZAR(EditPeriodoSuministro) KRM_ENLAZAR(EditFactorConversionCompra) KRM_ENLAZAR(EditFactorConversionVenta)
    KRM_ENLAZAR(EditStockExistencias) KRM_ENLAZAR(EditStockExistenciasAltCompra) KRM_ENLAZAR(EditStockExistenciasAltVenta)
    KRM_ENLAZAR(EditFechaUltimoMovimiento) KRM_ENLAZAR(EditUnidadMedida) KRM_ENLAZAR(EditUnidadAlternativaCompra)
    KRM_ENLAZAR(EditUnidadAlternativaVenta) KRM_ENLAZAR(PanelPteEnviar) KRM_ENLAZAR(PanelPteEnviarAltCompra)
    KRM_ENLAZAR(PanelPteEnviarAltVenta) KRM_ENLAZAR(PanelPteRecibir) KRM_ENLAZAR(PanelPteRecibirAltCompra)
    KRM_ENLAZAR(PanelPteRecibirAltVenta) KRM_ENLAZAR(PanelReservadoFabricacion)
    KRM_ENLAZAR(PanelReservadoFabricacionAltCompra) KRM_ENLAZAR(PanelReservadoFabricacionAltVenta)
    KRM_ENLAZAR(PanelPteFabricar) KRM_ENLAZAR(PanelPteFabricarAltCompra) KRM_ENLAZAR(PanelPteFabricarAltVenta)
    KRM_ENLAZAR(PanelDisponible) KRM_ENLAZAR(PanelDisponibleAltCompra) KRM_ENLAZAR(PanelDisponibleAltVenta)
    KRM_ENLAZAR(PanelFechaUltimoInventario) KRM_ENLAZAR(pbVer_DesglosePteEnviar) KRM_ENLAZAR(pbVer_DesglosePteRecibir)
    KRM_ENLAZAR(pbVer_DesglosePteFabricar) KRM_ENLAZAR(pbVer_DesgloseReservadoFabricacion)
    KRM_ENLAZAR(pbVer_DesglosePrevistoEnviar) KRM_ENLAZAR(pbVer_OperacionesEnCurso)
    KRM_ENLAZAR(EditCodigoEnvase) KRM_ENLAZAR(EditCodigoEnvaseContenedor) KRM_ENLAZAR(EditCodigoEnvaseInterno)
    KRM_ENLAZAR(EditCodigoMercancia) KRM_ENLAZAR(EditCantidadPorEnvase) KRM_ENLAZAR(EditCantidadPorEnvaseInterno)
    KRM_ENLAZAR(EditCantidadEnvasesContenedor) KRM_ENLAZAR(EditMasaNeta) KRM_ENLAZAR(EditCalidadConcertada)
    KRM_ENLAZAR(EditConEtiquetaArticulo)
    KRM_ENLAZAR(EditCodigoAlmacen) KRM_ENLAZAR(DBGridAlmacenes) KRM_ENLAZAR(EditControlNumerosSerie)
    KRM_ENLAZAR(EditDiasCaducidad) KRM_ENLAZAR(DBGridLotes) KRM_ENLAZAR(EditOtrasVersiones)
    KRM_ENLAZAR(StringGridVersiones) KRM_ENLAZAR(DBGridUbicaciones) KRM_ENLAZAR(DBGridAlmacenLote)
    KRM_ENLAZAR(DBGridEqArticulo) KRM_ENLAZAR(DBGridDescArticulo) KRM_ENLAZAR(DBGridEspecificaciones)
    KRM_ENLAZAR(EditTextoAviso)
#undef KRM_ENLAZAR

    // Every data control of the article is named "Edit" + its field.
    for (TDBEdit *e : contenido->findChildren<TDBEdit *>()) {
        e->SetDataSource(DataSource1);
        // Removing the first four characters turns EditCodigo into Codigo. The object name in the
        // form design is therefore part of the binding: renaming a control, or adding a data
        // control that has no article field, breaks this loop.
        e->SetDataField(e->objectName().mid(4));
    }
    for (TDBMemo *m : contenido->findChildren<TDBMemo *>()) {
        m->SetDataSource(DataSource1);
        m->SetDataField(m->objectName().mid(4));
    }
    for (TDBComboBox *b : contenido->findChildren<TDBComboBox *>()) {
        b->SetDataSource(DataSource1);
        b->SetDataField(b->objectName().mid(4));
    }
    for (TDBCheckBox *c : contenido->findChildren<TDBCheckBox *>()) {
        c->SetDataSource(DataSource1);
        c->SetDataField(c->objectName().mid(4));
        // The yes/no columns hold the texts SI and NO, and the box has to know both to show and to
        // store them.
        c->SetValueChecked(QStringLiteral("SI"));
        c->SetValueUnchecked(QStringLiteral("NO"));
    }
    // Joins two sources: DataSource1 holds the article column that stores the code, while origen
    // supplies the rows to choose from. clave is the column copied into the article and campoLista
    // the one the user sees.
    const auto lista = [this](TDBLookupComboBox *b, TKRMDataSource *origen, const char *clave, const char *campoLista) {
        b->SetDataSource(DataSource1);
        b->SetDataField(b->objectName().mid(4));
        b->SetListSource(origen);
        b->SetKeyField(QString::fromLatin1(clave));
        b->SetListField(QString::fromLatin1(campoLista));
    };
    for (TDBLookupComboBox *b : {EditCodigoEnvase, EditCodigoEnvaseContenedor, EditCodigoEnvaseInterno})
        lista(b, DSEnvase, "Codigo", "Descripcion");
    // Key and shown column are the same here, so the user picks from the goods codes themselves.
    lista(EditCodigoMercancia, DSMercancia, "CodigoMercancia", "CodigoMercancia");
    lista(EditCodigoAlmacen, DSNAlmacen, "Codigo", "Nombre");

    // Read-only computed values.
    for (TDBEdit *e : {EditTituloCuentaVentas, EditTituloCuentaCompras, EditNombreClienteHabitual,
                       EditNombreProveedorHabitual, EditPrecioMedio, EditUltimoPrecioCompra, EditStockExistencias,
                       EditStockExistenciasAltCompra, EditStockExistenciasAltVenta, EditFechaUltimoMovimiento})
        e->SetReadOnly(true);
    // A negative stock shows in red.
    for (TDBEdit *e : {EditStockExistencias, EditStockExistenciasAltCompra, EditStockExistenciasAltVenta})
        QObject::connect(e, &QLineEdit::textChanged, e, [this, e](const QString &texto) {
            QPalette paleta = e->palette();
            // The sign is taken from the shown text, so "-5" turns red. The other branch puts the
            // form's normal colour back; without it the red would stay when the user moves on to
            // an article with positive stock.
            paleta.setColor(QPalette::Text, texto.startsWith(u'-') ? ColorLegible(clRed) : palette().color(QPalette::WindowText));
            e->setPalette(paleta);
        });
    // Prices carry the price mark the kernel gives the price template.
    for (TDBEdit *e : {EditPrecioStandard, EditPrecioCompra, EditPrecioMedio, EditUltimoPrecioCompra}) e->SetTag(1000);

    // Restricts the box to the given texts, because the drop-down list style takes no typing. The
    // chosen text is what goes into the field, so changing a wording here no longer matches the
    // rows already stored.
    const auto soloLista = [](TDBComboBox *b, const QStringList &valores) {
        b->SetStyle(TComboBoxStyle::csDropDownList);
        b->SetItems(valores);
    };
    soloLista(EditComportamiento, Textos({"Normal", "Sin Stock", "Sin Movimientos"}));
    soloLista(EditTipoFuncionContable, Textos({"Bienes", "Servicios"}));
    for (TDBComboBox *b : {EditTipoIVA, EditTipoIVAAlternativo}) soloLista(b, Textos({"1", "2", "3", "4", "5"}));
    soloLista(EditTipoComision, Textos({"Porcentaje", "Importe por Cantidad", "Importe Fijo"}));
    // The empty first entry lets the user take a chosen value back.
    soloLista(EditCalidadConcertada, Textos({"", "VSP", "VSP+AQP", "AQP"}));
    soloLista(EditConEtiquetaArticulo, Textos({"SI", "NO"}));

    // Detail grids.
    const TColumnaArticulo columnasAlmacen[] = {{"CodigoAlmacen", "AL", 40},      {"Ubicacion", "Ubicación", 110},
                                                {"StockExistencias", "Existencias", 80}, {"StockMinimo", "S.Mínimo", 70},
                                                {"PuntoPedido", "P.Pedido", 70},   {"StockMaximo", "S.Máximo", 70},
                                                {"LoteMinimo", "Lote Mínimo", 70}, {"LoteOptimo", "Lote Óptimo", 70}};
    Columnas(DBGridAlmacenes, DSAlmacen, columnasAlmacen);
    // Index 2 is StockExistencias, a calculated field that cannot be typed into.
    DBGridAlmacenes->Columns()[2]->SetReadOnly(true);
    const TColumnaArticulo columnasTarifa[] = {{"NumeroTarifa", "Nº Tarifa", 60},   {"Precio", "Precio Venta", 90},
                                               {"PorcentajeMargen", "% Margen", 70}, {"RedondeoA", "Redondeo A", 80},
                                               {"AplicarIVA", "Aplicar IVA", 80},   {"RecalculoTarifaAuto", "Auto", 50},
                                               {"DesdeFecha", "Desde Fecha", 90},   {"HastaFecha", "Hasta Fecha", 90}};
    Columnas(DBGridTarifas, DSTarifa, columnasTarifa);
    // Indexes 3, 4 and 5 are RedondeoA, AplicarIVA and RecalculoTarifaAuto in the list above.
    DBGridTarifas->Columns()[3]->SetPickList(Textos({"0", "1", "2", "3", "4", "5", "6"}));
    DBGridTarifas->Columns()[4]->SetPickList(Textos({"SI", "NO"}));
    DBGridTarifas->Columns()[5]->SetPickList(Textos({"SI", "NO", "I"}));
    DBNavigatorTarifas->SetDataSource(DSTarifa);
    // Every command but editing; a tariff is deleted without a question.
    DBNavigatorTarifas->SetVisibleButton(TNavigateBtn::nbEdit, false);
    DBNavigatorTarifas->SetConfirmDelete(false);
    const TColumnaArticulo columnasIdioma[] = {
        {"Idioma", "Idioma", 100}, {"Descripcion", "Descripción", 260}, {"DescripcionAmpliada", "...", 30}};
    Columnas(DBGridDescArticulo, DSDescArticulo, columnasIdioma);
    // The "..." column stands for the long text. It is closed to typing in the cell, and a double
    // click on the grid opens it through EditarDescripcionAmpliada.
    DBGridDescArticulo->Columns()[2]->SetReadOnly(true);
    const TColumnaArticulo columnasEq[] = {{"CodigoArticuloEq", "Artículo Equivalente", 160},
                                           {"DescripcionArticuloEq", "Descripción", 260}};
    Columnas(DBGridEqArticulo, DSEqArticulo, columnasEq);
    DBGridEqArticulo->Columns()[1]->SetReadOnly(true);
    const TColumnaArticulo columnasEco[] = {{"CodigoArticuloEco", "Artículo", 140},
                                            {"DescripcionArticuloEco", "Descripción", 180},
                                            {"Factor", "Factor ó Peso", 95},
                                            {"PrecioArticuloEco", "Precio", 80}};
    Columnas(DBGridEcoArticulo, DSEcoArticulo, columnasEco);
    // Description and price of the other article are calculated from its code, so the user edits
    // just the code and the factor.
    DBGridEcoArticulo->Columns()[1]->SetReadOnly(true);
    DBGridEcoArticulo->Columns()[3]->SetReadOnly(true);
    const TColumnaArticulo columnasGA[] = {
        {"GrupoAnalisis", "G.A.", 70}, {"CategoriaGA", "Categoría", 140}, {"DescripcionGA", "Descripción", 260}};
    Columnas(DBGridGA, DSGATablas, columnasGA);
    DBGridGA->Columns()[1]->SetReadOnly(true);
    DBGridGA->Columns()[2]->SetReadOnly(true);
    const TColumnaArticulo columnasSpec[] = {{"Linea", "Línea", 50},
                                             {"CodigoEspecificacion", "Especificación", 120},
                                             {"Descripcion", "Descripción", 220},
                                             {"DescripcionAmpliada", "...", 30},
                                             {"Valor", "Valor", 160}};
    Columnas(DBGridEspecificaciones, DSEspecificaciones, columnasSpec);
    DBGridEspecificaciones->Columns()[3]->SetReadOnly(true);
    DBGridLotes->SetDataSource(DSMovLote);
    DBGridLotes->SetReadOnly(true);
    const TColumnaArticulo columnasUbicacion[] = {{"CodigoAlmacen", "Almacén", 60},
                                                  {"NombreAlmacen", "Nombre Almacén", 160},
                                                  {"Ubicacion", "Ubicación", 110},
                                                  {"NumeroLote", "Número Lote/Serie", 120},
                                                  {"Existencias", "Existencias", 90}};
    Columnas(DBGridUbicaciones, DSUbicacion, columnasUbicacion);
    DBGridUbicaciones->SetReadOnly(true);
    const TColumnaArticulo columnasAlmacenLote[] = {
        {"Codigo", "Alm.", 50}, {"Nombre", "Nombre", 160}, {"StockAlmacen", "Stock Alm.", 80}};
    Columnas(DBGridAlmacenLote, DSAlmacenLote, columnasAlmacenLote);
    DBGridAlmacenLote->SetReadOnly(true);

    // Popup menus.
    const auto menu = [this](const char *nombre) {
        auto *p = new TPopupMenu(this);
        p->setObjectName(QString::fromLatin1(nombre));
        return p;
    };
    // Creates an entry owned by the form and appends it to the menu. nombre may be null, as for
    // the separator, whose caption is "-", and for the notices, which are named afterwards.
    const auto item = [this](TPopupMenu *p, const char *nombre, const QString &titulo) {
        auto *m = new TMenuItem(this);
        if (nombre) m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(titulo);
        p->Items()->Add(m);
        return m;
    };
    PopupMenuFoto = menu("PopupMenuFoto");
    Examinar1 = item(PopupMenuFoto, "Examinar1", QStringLiteral("Examinar..."));
    BorrarlaImagen1 = item(PopupMenuFoto, "BorrarlaImagen1", QStringLiteral("&Borrar la Imágen"));
    PanelFoto->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(PanelFoto, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The signal gives a point relative to the panel, while the menu opens at screen
        // coordinates.
        const QPoint global = PanelFoto->mapToGlobal(p);
        PopupMenuFoto->Popup(global.x(), global.y());
    });
    PopupMenuGA = menu("PopupMenuGA");
    SeleccionMultipleGA1 = item(PopupMenuGA, "SeleccionMultipleGA1", QStringLiteral("&Selección Múltiple de GA (Desactivada)"));
    item(PopupMenuGA, nullptr, QStringLiteral("-"));
    CopiarGAsaotrosArticulos1 = item(PopupMenuGA, "CopiarGAsaotrosArticulos1", QStringLiteral("Copiar GAs a otros Artículos"));
    EliminarGAsenArticulos1 = item(PopupMenuGA, "EliminarGAsenArticulos1", QStringLiteral("Eliminar GAs en Artículos"));
    // Both bulk commands start disabled, in step with the selection entry above, whose caption
    // says that multiple selection is off.
    CopiarGAsaotrosArticulos1->SetEnabled(false);
    EliminarGAsenArticulos1->SetEnabled(false);
    DBGridGA->SetPopupMenu(PopupMenuGA);
    PopupMenuAlmacenes = menu("PopupMenuAlmacenes");
    VerDetalledeLotesenelAlmacen1 =
        item(PopupMenuAlmacenes, "VerDetalledeLotesenelAlmacen1", QStringLiteral("&Ver Detalle de Lotes en el Almacén"));
    DBGridAlmacenes->SetPopupMenu(PopupMenuAlmacenes);
    PopupMenuLotes = menu("PopupMenuLotes");
    VerLotesconStockNegativo1 = item(PopupMenuLotes, "VerLotesconStockNegativo1", QStringLiteral("Ver Lotes con Stock Negativo"));
    IntroducirlaUbicacion1 = item(PopupMenuLotes, "IntroducirlaUbicacion1", QStringLiteral("&Introducir la Ubicación"));
    DBGridLotes->SetPopupMenu(PopupMenuLotes);
    PopupMenuAvisos = menu("PopupMenuAvisos");
    int n = 0;
    for (const char *aviso : kAvisos) {
        TMenuItem *m = item(PopupMenuAvisos, nullptr, QString::fromUtf8(aviso));
        m->setObjectName(QStringLiteral("InsertarAviso%1").arg(++n));
        // The handler runs long after this loop has ended, so it captures its own copy of the
        // title.
        const QString titulo = QString::fromUtf8(aviso);
        m->OnClick = [this, titulo](QObject *) { InsertarAviso(titulo); };
    }
    EditTextoAviso->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(EditTextoAviso, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QPoint global = EditTextoAviso->mapToGlobal(p);
        PopupMenuAvisos->Popup(global.x(), global.y());
    });

    // The consultations, the partner and agreement views and the article sheet.
    PrepararConsultas();

    // The photo panel takes dropped picture files.
    PanelFoto->setAcceptDrops(true);
    PanelFoto->installEventFilter(this);
    ImagenFoto->SetStretch(false);
    ImagenFoto->setAlignment(Qt::AlignCenter);

    ConectarManejadores();
}

// Assigns the handlers of buttons, menu entries, edits and grids. Each one is a plain slot that
// holds a single function, so an assignment here replaces whatever the slot held before. Data set
// events are not set here but in FormCreate, once the tables are open.
void TfALMAARTI::ConectarManejadores()
{
    pbConforme->OnClick = [this](QObject *s) { pbConformeClick(s); };
    pbEliminar->OnClick = [this](QObject *s) { Eliminar1Click(s); };
    Eliminar1->OnClick = [this](QObject *s) { Eliminar1Click(s); };
    pbBuscar_BusquedaEspecial->OnClick = [this](QObject *s) { pbBuscar_BusquedaEspecialClick(s); };
    ListadoProgramable1->OnClick = [this](QObject *s) { ListadoProgramable1Click(s); };
    pbDuplicar->OnClick = [this](QObject *s) { pbDuplicarClick(s); };
    pbDocumentacionElectronica->OnClick = [this](QObject *s) { DocumentacionElectronica1Click(s); };
    // Purchase and inventory movements share one handler, which has nothing but the sender to tell
    // them apart.
    pbGenerarMovimientoCompra->OnClick = [this](QObject *s) { pbGenerarMovimientoClick(s); };
    pbGenerarMovimientoInventario->OnClick = [this](QObject *s) { pbGenerarMovimientoClick(s); };
    // The six breakdown buttons also share a handler and are told apart by the sender, so each
    // must be passed on unchanged.
    for (TSpeedButton *b : {pbVer_DesglosePteEnviar, pbVer_DesglosePteRecibir, pbVer_DesglosePteFabricar,
                            pbVer_DesgloseReservadoFabricacion, pbVer_DesglosePrevistoEnviar, pbVer_OperacionesEnCurso})
        b->OnClick = [this](QObject *s) { pbVer_DesgloseClick(s); };
    Examinar1->OnClick = [this](QObject *s) { Examinar1Click(s); };
    BorrarlaImagen1->OnClick = [this](QObject *s) { BorrarlaImagen1Click(s); };
    SeleccionMultipleGA1->OnClick = [this](QObject *s) { SeleccionMultipleGA1Click(s); };
    CopiarGAsaotrosArticulos1->OnClick = [this](QObject *s) { CopiarGAsaotrosArticulos1Click(s); };
    EliminarGAsenArticulos1->OnClick = [this](QObject *s) { EliminarGAsenArticulos1Click(s); };
    VerLotesconStockNegativo1->OnClick = [this](QObject *s) { VerLotesconStockNegativo1Click(s); };
    IntroducirlaUbicacion1->OnClick = [this](QObject *s) { IntroducirlaUbicacion1Click(s); };
    VerDetalledeLotesenelAlmacen1->OnClick = [this](QObject *s) { VerDetalledeLotesenelAlmacen1Click(s); };
    EditControlNumerosSerie->OnClick = [this](QObject *) { ActualizarTituloLotes(); };
    EditTarifasUdAltVenta->OnClick = [this](QObject *) { ActualizarTituloLotes(); };

    // The validated controls check themselves when left.
    for (TDBEdit *e : {EditCodigoEAN, EditVersion, EditCuentaVentas, EditCuentaCompras, EditCodigoCliente,
                       EditCodigoProveedor, EditTituloCuentaVentas, EditTituloCuentaCompras, EditNombreClienteHabitual,
                       EditNombreProveedorHabitual})
        e->OnExit = [this](QObject *s) { ValidacionWinControl(s); };
    EditCodigoGama->OnExit = [this](QObject *s) { ValidacionWinControl(s); };
    for (TDBEdit *e : {EditCodigoProveedor, EditCodigoCliente, EditCuentaVentas, EditCuentaCompras, EditUbicacion})
        e->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    EditCodigoGama->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    // A change of the code counts as an edit when the table is in edit state. Scrolling to another
    // article or typing a code in a new record also changes the text, and there the flag becomes
    // false.
    EditCodigo->OnChange = [this](QObject *) { elDatoHaCambiado = Table1->State() == TDataSetState::dsEdit; };

    DBGridEqArticulo->OnDblClick = [this](QObject *s) { DBGridEqArticuloDblClick(s); };
    DBGridEcoArticulo->OnDblClick = [this](QObject *s) { DBGridEcoArticuloDblClick(s); };
    DBGridGA->OnDblClick = [this](QObject *s) { DBGridGADblClick(s); };
    DBGridEspecificaciones->OnDblClick = [this](QObject *s) { DBGridEspecificacionesDblClick(s); };
    DBGridDescArticulo->OnDblClick = [this](QObject *) { EditarDescripcionAmpliada(DBGridDescArticulo); };
    DBGridEspecificaciones->OnColExit = [this](QObject *s) {
        // Abort raises an exception that shows no message and stops the move, so the cursor stays
        // in the column with the rejected value. Rows that are merely browsed are not checked.
        if (EnEdicion(Especificaciones) && !ValidacionDatosOK(s)) Abort();
    };
    DBGridEspecificaciones->OnDrawColumnCell = [](QObject *s, const QRect &r, int c, TColumn *col, TGridDrawState st) {
        if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(s, r, c, col, st);
    };
    // The unit lists are read again when they drop down.
    for (TDBComboBox *b : {EditUnidadMedida, EditUnidadAlternativaCompra, EditUnidadAlternativaVenta}) b->installEventFilter(this);
    // Hiding pages and choosing the first one in FormCreate can change the current page as well.
    // The test of m_creando keeps those changes from posting or refreshing anything.
    QObject::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (!m_creando) PageControl1Change();
    });
}

// Sets the form up in a fixed order: pages by parameter, detail tables opened, data set handlers
// assigned, lists filled, and finally the first article shown. The handlers come after the
// opening, so opening the tables does not run them.
void TfALMAARTI::FormCreate()
{
    // Pages by the warehouse parameters.
    const auto parametro = [](const char *campo) {
        // A missing module, a closed parameter table or an unknown column gives an empty text. It
        // differs from SI, so the page concerned stays hidden instead of causing an error.
        if (!MDAlmacen || !MDAlmacen->Parametros || !MDAlmacen->Parametros->Active()) return QString();
        const TField *f = MDAlmacen->Parametros->FindField(QString::fromLatin1(campo));
        return f ? f->AsString() : QString();
    };
    const bool almacenes = parametro("ControlAlmacenes") == QLatin1String("SI");
    const bool lotes = parametro("ControlNumeroLote") == QLatin1String("SI");
    const auto mostrar = [this](QWidget *pagina, bool visible) {
        PageControl1->setTabVisible(PageControl1->indexOf(pagina), visible);
    };
    mostrar(TabAlmacenes, almacenes);
    mostrar(TabLotes, lotes);
    mostrar(TabVersiones, parametro("ControlVersion") == QLatin1String("SI"));
    mostrar(TabUbicaciones, parametro("ControlUbicaciones") == QLatin1String("SI"));
    // Stock by warehouse and lot makes sense when both controls are in use, so one of them alone
    // does not show this page.
    mostrar(TabAlmacenLote, almacenes && lotes);
    if (fGENEINIC)
        fGENEINIC->SetActiveTab(PageControl1, TabGeneral);
    else
        PageControl1->setCurrentWidget(TabGeneral);

    // The account edits take the length of the chart's accounts.
    const int digitos = LeerSQL(QStringLiteral("SELECT DigitosCuentas FROM PARACONT")).trimmed().toInt();
    // The edit sizes itself by the field: the digits limit what can be typed.
    if (digitos > 0)
        for (TDBEdit *e : {EditCuentaVentas, EditCuentaCompras})
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,%1}").arg(digitos)), e));

    // The element type is written out because the list mixes plain tables with tables of
    // calculated fields, and a braced list of different pointer types has no common type to
    // deduce. Tables that are already active are left as they are.
    for (TKRMTable *t : std::initializer_list<TKRMTable *>{Almacen, Tarifa, DescArticulo, EqArticulo, EcoArticulo, GATablas,
                                                           Especificaciones, NAlmacen, Envase, Mercancia})
        if (!t->Active()) TModuloDatosBase::AbrirEIniciarTabla(t);
    DataSource1->SetAutoEdit(true);

    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    Table1->BeforeInsert = [this](TDataSet *) { Table1BeforeInsert(); };
    Table1->BeforePost = [this](TDataSet *) { Table1BeforePost(); };
    Table1->BeforeCancel = [this](TDataSet *) { Table1BeforeCancel(); };
    Table1->AfterScroll = [this](TDataSet *) { Table1AfterScroll(); };
    // From here on a move to another record reaches ActualizarArticulo, but DataSource1DataChange
    // still returns early while m_creando is set.
    DataSource1->OnDataChange = [this](QObject *, TField *campo) { DataSource1DataChange(campo); };
    Tarifa->BeforeInsert = [this](TDataSet *) { TarifaBeforeInsert(); };
    Tarifa->OnNewRecord = [this](TDataSet *) { TarifaNewRecord(); };
    Tarifa->BeforePost = [this](TDataSet *) { TarifaBeforePost(); };
    Tarifa->AfterPost = [this](TDataSet *) { TarifaAfterPost(); };
    DescArticulo->OnNewRecord = [this](TDataSet *) { DescArticuloNewRecord(); };
    EqArticulo->OnNewRecord = [this](TDataSet *) { EqArticuloNewRecord(); };
    EqArticulo->BeforePost = [this](TDataSet *) { EqArticuloBeforePost(); };
    EqArticulo->OnCalcFields = [this](TDataSet *) { EqArticuloCalcFields(); };
    EcoArticulo->OnNewRecord = [this](TDataSet *) { EcoArticuloNewRecord(); };
    EcoArticulo->BeforePost = [this](TDataSet *) { EcoArticuloBeforePost(); };
    EcoArticulo->OnCalcFields = [this](TDataSet *) { EcoArticuloCalcFields(); };
    GATablas->OnNewRecord = [this](TDataSet *) { GATablasNewRecord(); };
    GATablas->OnCalcFields = [this](TDataSet *) { GATablasCalcFields(); };
    Almacen->BeforeInsert = [this](TDataSet *) { AlmacenBeforeInsert(); };
    Almacen->OnNewRecord = [this](TDataSet *) { AlmacenNewRecord(); };
    Almacen->OnCalcFields = [this](TDataSet *) { AlmacenCalcFields(); };
    Especificaciones->OnNewRecord = [this](TDataSet *) { EspecificacionesNewRecord(); };
    MovLoteQuery->OnCalcFields = [this](TDataSet *) { MovLoteQueryCalcFields(); };
    QryUbicacion->OnCalcFields = [this](TDataSet *) { QryUbicacionCalcFields(); };

    // Ctrl+B: the search by any code, whose button sits inside the header.
    const auto teclaEstandar = OnKeyDown;
    OnKeyDown = [this, teclaEstandar](QObject *s, int &k, Qt::KeyboardModifiers m) {
        // The mask is compared with Control alone, so Ctrl+Shift+B or Ctrl+Alt+B do not start the
        // search and go on to the standard handler.
        if (k == Qt::Key_B && (m & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == Qt::ControlModifier) {
            // Setting the key to zero marks it as used, so that nothing else acts on it.
            k = 0;
            pbBuscar_BusquedaEspecialClick(pbBuscar_BusquedaEspecial);
            return;
        }
        if (teclaEstandar) teclaEstandar(s, k, m);
    };

    ActivarModoEdicion(false);
    elDatoHaCambiado = false;
    EstaDuplicando = false;
    pbSalir->setFocus();
    // Enabled again at the first return to browsing.
    EliminacionMultiple1->SetEnabled(false);

    // The languages are kept as one text with a language per line. The pattern accepts line ends
    // with or without a carriage return, and blank lines are dropped so that they do not appear as
    // choices.
    if (ModuloDatos && ModuloDatos->ParamGenerales && ModuloDatos->ParamGenerales->Active())
        if (const TField *idiomas = ModuloDatos->ParamGenerales->FindField(QStringLiteral("Idiomas")))
            DBGridDescArticulo->Columns()[0]->SetPickList(idiomas->AsString().split(QRegularExpression(QStringLiteral("\r?\n")),
                                                                                  Qt::SkipEmptyParts));
    if (ModuloDatos) {
        // The warehouse codes arrive as a single text separated by line ends and become the
        // choices of the first column, CodigoAlmacen. They are read once, so a warehouse added
        // later appears when the form is opened again.
        const QString almacenesLista = TModuloDatos::ListaParaComboBox(QStringLiteral("NALMACEN"), QStringLiteral("Codigo"), QString(), QString(), QString());
        DBGridAlmacenes->Columns()[0]->SetPickList(almacenesLista.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    }
    // The field can be edited with either value of the parameter, SI or AUTO. Any other value, or
    // a missing parameter, disables it.
    const QString montaje = parametro("MontajeAutomatico");
    EditMontajeAutomatico->setEnabled(montaje == QLatin1String("SI") || montaje == QLatin1String("AUTO"));
    for (TDBComboBox *b : {EditUnidadMedida, EditUnidadAlternativaCompra, EditUnidadAlternativaVenta}) CargarUnidades(b);

    if (Table1->Active()) Table1->First();
    // Called directly because the data change event is still ignored during creation. Without this
    // call and the next one, the first article would appear without its page data, document icon
    // and photograph.
    ActualizarArticulo();
    Table1AfterScroll();
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
    AmpliarHastaElMinimo();
}

// The standard size is the least the form takes: when the controls of its pages need more room,
// its window grows to it, within the main window's area, and stays centred there.
void TfALMAARTI::AmpliarHastaElMinimo()
{
    QMdiSubWindow *ventana = SubWindow();
    if (!ventana) return;
    // Taking the larger of hint and size on each axis keeps the difference from being negative. A
    // form of 800 by 600 with a hint of 900 by 500 expands to 900 by 600, so 100 by 0 is missing.
    const QSize falta = minimumSizeHint().expandedTo(size()) - size();
    // isEmpty is already true when one side is zero, as in 100 by 0, where the window still has to
    // grow. The two further tests make it return just when neither side lacks room.
    if (falta.isEmpty() && falta.width() <= 0 && falta.height() <= 0) return;
    QSize nuevo = ventana->size() + QSize(std::max(0, falta.width()), std::max(0, falta.height()));
    if (QMdiArea *area = ventana->mdiArea()) {
        // With 1000 by 700 available, a window of 810 by 630 that asks for 1100 by 630 is cut to
        // 1000 by 630. It then moves to 0 across and 35 down, half of the 70 left over.
        const QSize disponible = area->viewport()->size();
        // Growing stops at the main window's area; a window already larger keeps its size.
        nuevo = nuevo.boundedTo(disponible).expandedTo(ventana->size());
        ventana->resize(nuevo);
        // A window larger than the area would give a negative position; zero keeps its top left
        // corner in view.
        ventana->move(std::max(0, (disponible.width() - nuevo.width()) / 2), std::max(0, (disponible.height() - nuevo.height()) / 2));
    } else {
        ventana->resize(nuevo);
    }
}

// Reads values as text, in the mode that asks for no messages. A failed statement and one without
// rows both return an empty text, so callers cannot tell them apart and treat either as no value.
QString TfALMAARTI::LeerSQL(const QString &Sentencia)
{
    bool fallida = false;
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    return fallida ? QString() : filas;
}

// ---- The current article -----------------------------------------------------------------------

QString TfALMAARTI::CodigoTecleado() const
{
    // Returns what stands in the control, without outer spaces. During typing this can differ from
    // the Codigo field of the table, which gets the text later.
    return EditCodigo ? EditCodigo->text().trimmed() : QString();
}

void TfALMAARTI::DataSource1DataChange(TField *Campo)
{
    // The event passes a field when a single column changed and null when the whole record did.
    // Reacting to null alone avoids reloading the details at every edited column.
    if (Campo || m_creando) return;
    ActualizarArticulo();
}

// Refreshes what depends on the current article: the detail tables are limited to it, and then
// just the visible page loads its own data. The other pages are left for PageControl1Change, which
// calls this method again when one of them is shown.
void TfALMAARTI::ActualizarArticulo()
{
    if (!Table1->Active()) return;
    ActualizarTituloLotes();
    try {
        LimitarDetalles();
        QWidget *pagina = PageControl1->currentWidget();
        const QString codigo = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
        // The last inventory date is read before the page loaders run. TabAlmacenes is included
        // although it has no loader in the chain below.
        if ((pagina == TabVersiones || pagina == TabLotes || pagina == TabAlmacenes || pagina == TabUbicaciones) && MDAlmacen)
            FechaInventarioArticulo = MDAlmacen->FechaUltimoInventario(codigo, Date());
        if (pagina == TabVersiones)
            CargarVersiones();
        else if (pagina == TabLotes)
            CargarLotes();
        else if (pagina == TabUbicaciones)
            CargarUbicaciones();
        else if (pagina == TabAlmacenLote)
            CargarAlmacenLote();
        if (pagina == TabStocks) CalcularCantidadesStock();
    } catch (const EAbort &) {
        // Must come before the general handler, which would otherwise swallow a deliberate abort
        // and let the caller carry on.
        throw;
    } catch (const std::exception &) {
        // A range that cannot be set leaves the detail as it was.
    }
    // Runs after a swallowed error as well, since it stands outside the try block.
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

// Runs for each record whose calculated fields are needed, and most values cost a query. They are
// therefore computed for the page on screen, or for all groups while ListadoEnCurso is set. Fields
// of other pages stay blank, which is why PageControl1Change refreshes the table. Nothing here may
// move Table1 or post it.
void TfALMAARTI::Table1CalcFields()
{
    const QString codigo = Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    // A new record has no code yet, so there is nothing to look up.
    if (codigo.isEmpty()) return;
    QWidget *pagina = PageControl1 ? PageControl1->currentWidget() : nullptr;
    const auto poner = [this](const char *campo, const Variant &valor) {
        // A field the table does not have is skipped without an error.
        if (TField *f = Table1->FindField(QString::fromLatin1(campo))) f->SetValue(valor);
    };
    const auto texto = [this](const char *campo) { return Table1->FieldByName(QString::fromLatin1(campo))->AsString(); };
    const auto leer = [](const QString &sql) { return LeerSQL(sql); };
    if (ListadoEnCurso || pagina == TabComercial) {
        for (const auto &[campoCuenta, campoTitulo] : {std::pair{"CuentaVentas", "TituloCuentaVentas"},
                                                       std::pair{"CuentaCompras", "TituloCuentaCompras"}}) {
            const QString cuenta = texto(campoCuenta);
            if (!cuenta.isEmpty())
                poner(campoTitulo, leer(QStringLiteral("SELECT Titulo FROM CUENTA WHERE Codigo = ") + Entrecomillar(cuenta)));
        }
        // Zero stands for no usual customer, and the name is then left blank without a query. The
        // supplier below follows the same rule.
        const int cliente = Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
        if (cliente != 0)
            poner("NombreClienteHabitual", leer(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = %1").arg(cliente)));
        const int proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
        if (proveedor != 0)
            poner("NombreProveedorHabitual", leer(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = %1").arg(proveedor)));
    }
    if ((ListadoEnCurso || pagina == TabStocks) && MDAlmacen) {
        const TDateTime ultimo = MDAlmacen->FechaUltimoMovimiento(codigo);
        // A zero date means that no movement was found. Storing it would show the day on which the
        // date type starts counting, so the field is left blank.
        if (ultimo != 0) poner("FechaUltimoMovimiento", Variant(ultimo));
        // The stock is read once and passed on, so the quantities in alternative units derive from
        // the same figure as StockExistencias.
        const double stock = MDAlmacen->StockArticulo(codigo);
        poner("StockExistencias", Variant(stock));
        CalcularStockUnidadesAlternativas(stock);
    }
    if ((ListadoEnCurso || pagina == TabPrecios) && MDAlmacen) {
        poner("PrecioMedio", Variant(MDAlmacen->PrecioMedio(codigo)));
        poner("UltimoPrecioCompra", Variant(MDAlmacen->UltimoPrecioCompra(codigo, QString())));
        for (int n = 1; n <= 3; ++n) {
            const QString precio = leer(QStringLiteral("SELECT Precio FROM TARIFA WHERE CodigoArticulo = %1 AND NumeroTarifa = %2")
                                            .arg(Entrecomillar(codigo))
                                            .arg(n));
            // Tariff 2, for example, goes into the field Tarifa2. An article without that tariff
            // keeps the field blank, whereas a price that cannot be converted to a number shows as
            // 0.
            if (!precio.isEmpty()) poner(QStringLiteral("Tarifa%1").arg(n).toLatin1().constData(), Variant(StrToFloatDef(precio, 0)));
        }
    }
    // Computed whatever the page. An article may belong to several analysis groups; the ordering
    // makes TOP 1 return the lowest code, so the value does not depend on how the rows are stored.
    const QString grupo = leer(QStringLiteral("SELECT TOP 1 GrupoAnalisis FROM GRANTAB WHERE NombreTabla = %1 AND ClaveTabla = %2 "
                                              "ORDER BY GrupoAnalisis")
                                   .arg(Entrecomillar(TModuloDatos::NombreTablaOriginal(Table1->TableName())), Entrecomillar(codigo)));
    poner("GrupoAnalisis1", Variant(grupo.trimmed()));
}

// Updates what belongs to the record rather than to a page: the document button, whose icon tells
// whether the article has electronic documents, and the photograph. It runs at each move, while
// the page data follow through DataSource1DataChange.
void TfALMAARTI::Table1AfterScroll()
{
    if (!Table1->Active()) return;
    if (fGENEINIC) {
        fGENEINIC->TablaAfterScroll(Table1);
        const bool tiene = TModuloDatos::TieneDocumentacionElectronica(
            TModuloDatos::NombreTablaOriginal(Table1->TableName()), Table1->FieldByName(QStringLiteral("Codigo"))->AsString());
        pbDocumentacionElectronica->setIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF);
    }
    MostrarFoto();
}

// A change of page first stores pending work and then shows the article again. A new record is
// posted before anything else, because the detail rows of the next page need an article that
// exists.
void TfALMAARTI::PageControl1Change()
{
    if (Table1->State() == TDataSetState::dsInsert) {
        // Moving the focus makes the edit in use finish its input before the record is posted.
        PageControl1->setFocus();
        try {
            Table1->Post();
        } catch (const std::exception &) {
            // When the post is rejected the record stays in insert state and the new page is not
            // loaded.
            return;
        }
    }
    if (fGENEINIC) fGENEINIC->GrabarTablasPendientesForm(this);
    const QString codigo = Table1->Active() ? Table1->FieldByName(QStringLiteral("Codigo"))->AsString() : QString();
    // Finding the code again puts the table back on the same article in case storing the pending
    // rows moved it. If the article is no longer there, nothing is refreshed.
    if (!codigo.isEmpty() && Table1->FindKey({Variant(codigo)})) {
        // Fields shown only on some pages are computed again for the new page.
        Table1->Refresh();
        ActualizarArticulo();
    }
}

// ---- Photograph --------------------------------------------------------------------------------

QString TfALMAARTI::ClaveFoto() const
{
    // Builds the key under which the picture is stored. A position "A1;" becomes "A1|" and then
    // "A1", while a key of two columns "A;B" becomes "A|B". MostrarFoto and GuardarFoto both use
    // it, so a change here would leave the stored photographs unfound.
    QString clave = ModuloDatos ? ModuloDatos->PosicionActual(Table1) : Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
    clave.replace(u';', u'|');
    if (clave.endsWith(u'|')) clave.chop(1);
    return clave;
}

void TfALMAARTI::MostrarFoto()
{
    if (!ImagenFoto) return;
    // Cleared before any test, so an article without a photograph does not show that of the
    // previous one.
    ImagenFoto->clear();
    // A record being inserted has no stored key yet, and an empty table has no current article to
    // look up.
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1) || Table1->State() == TDataSetState::dsInsert) return;
    TModuloDatos::GetFotoEnBLOBTAB(TModuloDatos::NombreTablaOriginal(Table1->TableName()), ClaveFoto(), QStringLiteral("Foto"),
                                   ImagenFoto);
}

// Stores the file under the same table name and key that MostrarFoto reads, and passes ImagenFoto
// along with the path. Without an article it does nothing.
void TfALMAARTI::GuardarFoto(const QString &Path)
{
    if (!ModuloDatos || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    ModuloDatos->SetFotoEnBLOBTAB(TModuloDatos::NombreTablaOriginal(Table1->TableName()), ClaveFoto(), ImagenFoto, Path);
}

bool TfALMAARTI::SoltarArchivos(const QMimeData *Datos)
{
    const QList<QUrl> urls = Datos ? Datos->urls() : QList<QUrl>();
    // Just the first file is considered, even when several are dropped. An address that is not a
    // local file, such as a picture dragged from a web page, is refused.
    if (urls.isEmpty() || !urls.first().isLocalFile()) return false;
    // The whole path of the first file: paths are not limited in length here.
    GuardarFoto(urls.first().toLocalFile());
    return true;
}

// Serves two kinds of object: the unit boxes and the photo panel. A filter sees an event before
// its target, so a unit list is filled before the press opens it. That press is not consumed: it
// goes on to the base class, and the box opens as usual.
bool TfALMAARTI::eventFilter(QObject *Objeto, QEvent *Evento)
{
    if (Evento->type() == QEvent::MouseButtonPress)
        for (TDBComboBox *b : {EditUnidadMedida, EditUnidadAlternativaCompra, EditUnidadAlternativaVenta})
            if (Objeto == b) CargarUnidades(b);
    if (Objeto == PanelFoto) {
        if (Evento->type() == QEvent::DragEnter) {
            auto *e = static_cast<QDragEnterEvent *>(Evento);
            // Qt sends no drop to a widget that did not accept the drag on entering. At this point
            // any address will do; whether it is a local file is checked at the drop.
            if (e->mimeData()->hasUrls()) {
                e->acceptProposedAction();
                return true;
            }
        } else if (Evento->type() == QEvent::Drop) {
            auto *e = static_cast<QDropEvent *>(Evento);
            // The drop ends here in both cases, but it is reported as accepted just when the file
            // was taken.
            if (SoltarArchivos(e->mimeData())) e->acceptProposedAction();
            return true;
        }
    }
    return TFormularioMaestro::eventFilter(Objeto, Evento);
}
