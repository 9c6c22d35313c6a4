#pragma once
// TfALMAARTI: the article master "Maestro de Artículos" over ARTICULO, a record-layout master
// of the form template, with the article's rows in its detail tables: per-warehouse data
// (ALMACEN), sale tariffs (TARIFA), descriptions by language (DESARTIC), equivalent articles
// (EQVARTIC), eco-tax articles (ECOARTIC), analysis groups (GRANTAB) and technical
// technical data (SPECTECD), and the article's main photograph in BLOBTAB ("Foto").
//
// Stock, costs and pending quantities are never stored here: the warehouse data module
// computes them while the page that shows them is the current one. The pages "Almacenes",
// "Lotes/N.Serie", "Versiones", "Ubicaciones" and "Alm./Lote" exist by the warehouse
// parameters (warehouses, lots, versions, locations).
//
// Files: Almaarti.cpp (creation, controls, page changes and refreshes, photograph),
// Almaarti.ui (the pages and their controls), AlmaartiValidacion.cpp (new article, key,
// accept, cancel and the record checks), AlmaartiDetalles.cpp (the detail tables),
// AlmaartiComandos.cpp (search by any code, warnings, look-ups), AlmaartiStocks.cpp
// (duplication, deletion of the article's rows and the quantities of the page "Stocks"),
// AlmaartiLotes.cpp (lots, versions, locations, warehouse by lot and the stock movements),
// AlmaartiConsultas.cpp (the consultations of other areas, the partner and agreement views,
// the control centre and the article sheet).
#include "genew/dialogos/FormularioMaestro.h"

#include "platform/rtl/DateTime.h"

class QMimeData;
class QTabWidget;
class QWidget;
class TClientDataSet;
class TComboBox;
class TDataSet;
class TDataSetProvider;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TDBNavigator;
class TField;
class TImage;
class TKRMQuery;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TStringGrid;
class TTablaCamposCalculados;

class TfALMAARTI : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfALMAARTI(QObject *Owner = nullptr);
    ~TfALMAARTI() override;

    // ---- Form state
    QString IndiceMaestro;
    // True while a programmable listing of the article table runs: every calculated field is
    // then filled whatever page is shown.
    bool ListadoEnCurso = false;
    // The key text changed while the article was being edited.
    bool elDatoHaCambiado = false;
    // True during a duplication: the record checks are off.
    bool EstaDuplicando = false;
    // The number of the next new tariff row.
    int ContadorTarifas = 1;
    // The tariff table's state just before a post.
    TDataSetState PrevDataSetState = TDataSetState::dsInactive;
    // The date of the article's last inventory (0: none).
    TDateTime FechaInventarioArticulo = 0;
    // The cache of the locations page: while CamposCalculados every row is computed; the last
    // row computed and its stock are kept.
    bool CamposCalculados = false;
    QString ArticuloGuardado, AlmacenGuardado, VersionGuardada, NumeroLoteGuardado, UbicacionGuardada;
    double ExistenciasGuardadas = 0;

    // ---- Data sets (Table1, DataSource1: the article, from the template)
    TTablaCamposCalculados *Articulo = nullptr; // Table1 itself, with its calculated fields
    TTablaCamposCalculados *Almacen = nullptr, *EqArticulo = nullptr, *EcoArticulo = nullptr, *GATablas = nullptr;
    TKRMTable *Tarifa = nullptr, *DescArticulo = nullptr, *Especificaciones = nullptr, *NAlmacen = nullptr,
              *Envase = nullptr, *Mercancia = nullptr;
    TKRMDataSource *DSAlmacen = nullptr, *DSTarifa = nullptr, *DSDescArticulo = nullptr, *DSEqArticulo = nullptr,
                   *DSEcoArticulo = nullptr, *DSGATablas = nullptr, *DSEspecificaciones = nullptr, *DSNAlmacen = nullptr,
                   *DSEnvase = nullptr, *DSMercancia = nullptr;
    TKRMQuery *MovLoteQuery = nullptr, *QryUbicacion = nullptr, *qAlmacenLote = nullptr;
    TClientDataSet *ClientDataSet1 = nullptr;
    TDataSetProvider *DataSetProvider1 = nullptr;
    TKRMDataSource *DSMovLote = nullptr, *DSUbicacion = nullptr, *DSAlmacenLote = nullptr;

    // ---- Header
    TPanel *PanelCabecera = nullptr;
    TDBEdit *EditCodigo = nullptr, *EditDescripcion = nullptr;
    TComboBox *cbAccesoConsultas = nullptr;
    TSpeedButton *pbAccederA_Consulta = nullptr, *pbVer_SeguimientoArticulo = nullptr, *pbVer_ConsultaExistencias = nullptr,
                 *pbBuscar_BusquedaEspecial = nullptr, *pbDuplicar = nullptr, *pbDocumentacionElectronica = nullptr,
                 *pbImprimirFicha = nullptr, *pbGenerarMovimientoCompra = nullptr,
                 *pbGenerarMovimientoInventario = nullptr;

    // ---- Pages
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabGeneral = nullptr, *TabComercial = nullptr, *TabPrecios = nullptr, *TabStocks = nullptr,
            *TabEmpaque = nullptr, *TabAlmacenes = nullptr, *TabLotes = nullptr, *TabVersiones = nullptr,
            *TabUbicaciones = nullptr, *TabAlmacenLote = nullptr, *TabPlanificacion = nullptr, *TabIdiomas = nullptr,
            *TabEspecificaciones = nullptr, *TabAvisos = nullptr;

    // General.
    TDBMemo *EditDescripcionAmpliada = nullptr, *EditCodigoGama = nullptr;
    TDBEdit *EditCodigoAlternativo = nullptr, *EditCodigoEAN = nullptr, *EditUbicacion = nullptr,
            *EditNumeroPlano = nullptr, *EditVersion = nullptr, *EditPaisOrigen = nullptr, *EditCodigoEpigrafe = nullptr;
    TDBCheckBox *EditEmitirCertificadoCalidad = nullptr, *EditTraspasoConsignacion = nullptr,
                *EditMontajeAutomatico = nullptr, *EditHomologable = nullptr;
    TDBComboBox *EditComportamiento = nullptr, *EditTipoFuncionContable = nullptr;
    TPanel *PanelFoto = nullptr;
    TImage *ImagenFoto = nullptr;
    TPopupMenu *PopupMenuFoto = nullptr;
    TMenuItem *Examinar1 = nullptr, *BorrarlaImagen1 = nullptr;
    TKRMDBGrid *DBGridGA = nullptr;
    TPopupMenu *PopupMenuGA = nullptr;
    TMenuItem *SeleccionMultipleGA1 = nullptr, *CopiarGAsaotrosArticulos1 = nullptr, *EliminarGAsenArticulos1 = nullptr;

    // Comercial.
    TDBComboBox *EditTipoIVA = nullptr, *EditTipoIVAAlternativo = nullptr;
    TDBEdit *EditCuentaVentas = nullptr, *EditCuentaCompras = nullptr, *EditTituloCuentaVentas = nullptr,
            *EditTituloCuentaCompras = nullptr, *EditCodigoCliente = nullptr, *EditCodigoProveedor = nullptr,
            *EditNombreClienteHabitual = nullptr, *EditNombreProveedorHabitual = nullptr;
    TSpeedButton *pbVer_OtrosClientes = nullptr, *pbVer_OtrosProveedores = nullptr;
    TKRMDBGrid *DBGridEcoArticulo = nullptr;

    // Precios.
    TDBEdit *EditPrecioStandard = nullptr, *EditPrecioCompra = nullptr, *EditDtoLinea1 = nullptr,
            *EditDtoLinea2 = nullptr, *EditDtoLinea3 = nullptr, *EditComision = nullptr, *EditPrecioMedio = nullptr,
            *EditUltimoPrecioCompra = nullptr;
    TDBComboBox *EditTipoComision = nullptr;
    TDBCheckBox *EditTarifasUdAltVenta = nullptr;
    TKRMDBGrid *DBGridTarifas = nullptr;
    TDBNavigator *DBNavigatorTarifas = nullptr;
    TSpeedButton *pbAccederA_EspecificacionesProveedor = nullptr, *pbAccederA_EspecificacionesCliente = nullptr,
                 *pbVer_EspecificacionesProveedor = nullptr, *pbVer_EspecificacionesCliente = nullptr;

    // Stocks: the record's limits and units, and the quantities in the three units.
    TDBEdit *EditStockMinimo = nullptr, *EditPuntoPedido = nullptr, *EditStockMaximo = nullptr,
            *EditLoteOptimo = nullptr, *EditLoteMinimo = nullptr, *EditPorcentajeDefectuosas = nullptr,
            *EditCantidadMinimaEnvio = nullptr, *EditPeriodoSuministro = nullptr, *EditFactorConversionCompra = nullptr,
            *EditFactorConversionVenta = nullptr, *EditStockExistencias = nullptr,
            *EditStockExistenciasAltCompra = nullptr, *EditStockExistenciasAltVenta = nullptr,
            *EditFechaUltimoMovimiento = nullptr;
    TDBComboBox *EditUnidadMedida = nullptr, *EditUnidadAlternativaCompra = nullptr,
                *EditUnidadAlternativaVenta = nullptr;
    TPanel *PanelPteEnviar = nullptr, *PanelPteEnviarAltCompra = nullptr, *PanelPteEnviarAltVenta = nullptr,
           *PanelPteRecibir = nullptr, *PanelPteRecibirAltCompra = nullptr, *PanelPteRecibirAltVenta = nullptr,
           *PanelReservadoFabricacion = nullptr, *PanelReservadoFabricacionAltCompra = nullptr,
           *PanelReservadoFabricacionAltVenta = nullptr, *PanelPteFabricar = nullptr,
           *PanelPteFabricarAltCompra = nullptr, *PanelPteFabricarAltVenta = nullptr, *PanelDisponible = nullptr,
           *PanelDisponibleAltCompra = nullptr, *PanelDisponibleAltVenta = nullptr,
           *PanelFechaUltimoInventario = nullptr;
    TSpeedButton *pbVer_DesglosePteEnviar = nullptr, *pbVer_DesglosePteRecibir = nullptr,
                 *pbVer_DesglosePteFabricar = nullptr, *pbVer_DesgloseReservadoFabricacion = nullptr,
                 *pbVer_DesglosePrevistoEnviar = nullptr, *pbVer_OperacionesEnCurso = nullptr;

    // Empaque.
    TDBLookupComboBox *EditCodigoEnvase = nullptr, *EditCodigoEnvaseContenedor = nullptr,
                      *EditCodigoEnvaseInterno = nullptr, *EditCodigoMercancia = nullptr;
    TDBEdit *EditCantidadPorEnvase = nullptr, *EditCantidadPorEnvaseInterno = nullptr,
            *EditCantidadEnvasesContenedor = nullptr, *EditMasaNeta = nullptr;
    TDBComboBox *EditCalidadConcertada = nullptr, *EditConEtiquetaArticulo = nullptr;

    // Almacenes.
    TDBLookupComboBox *EditCodigoAlmacen = nullptr;
    TKRMDBGrid *DBGridAlmacenes = nullptr;
    TPopupMenu *PopupMenuAlmacenes = nullptr;
    TMenuItem *VerDetalledeLotesenelAlmacen1 = nullptr;

    // Lotes/N.Serie.
    TDBCheckBox *EditControlNumerosSerie = nullptr;
    TDBEdit *EditDiasCaducidad = nullptr;
    TKRMDBGrid *DBGridLotes = nullptr;
    TPopupMenu *PopupMenuLotes = nullptr;
    TMenuItem *VerLotesconStockNegativo1 = nullptr, *IntroducirlaUbicacion1 = nullptr;

    // Versiones.
    TDBMemo *EditOtrasVersiones = nullptr;
    TStringGrid *StringGridVersiones = nullptr;

    // Ubicaciones and Alm./Lote.
    TKRMDBGrid *DBGridUbicaciones = nullptr, *DBGridAlmacenLote = nullptr;

    // Planificación, Idiomas, Especificaciones Técnicas.
    TKRMDBGrid *DBGridEqArticulo = nullptr, *DBGridDescArticulo = nullptr, *DBGridEspecificaciones = nullptr;

    // Avisos.
    TDBMemo *EditTextoAviso = nullptr;
    TPopupMenu *PopupMenuAvisos = nullptr;

    // ---- Record (Almaarti.cpp, AlmaartiValidacion.cpp)
    // The record checks of step by step validation: with a control, only that control's
    // check; without one, every check (before a post). Each failing check warns; true when
    // all pass.
    bool ValidacionDatosOK(QObject *Control = nullptr);
    // The exit of a validated control: its check, the focus back on it when it fails.
    void ValidacionWinControl(QObject *Sender);
    // The refresh of the current article: detail ranges, the shown page's figures.
    void ActualizarArticulo();
    // The calculated fields of the article.
    void Table1CalcFields();
    // The key text as typed.
    QString CodigoTecleado() const;
    // The article's key position as BLOBTAB and the electronic documents name it.
    QString ClaveFoto() const;
    // Stores the picture file as the article's photograph ("": deletes it) and shows it.
    void GuardarFoto(const QString &Path);
    // Files dropped on the photo panel: the first one, by its whole path, becomes the
    // photograph. False when nothing could be taken.
    bool SoltarArchivos(const QMimeData *Datos);
    // Shows the stored photograph, or nothing.
    void MostrarFoto();
    // Inserts a warnings header in "Avisos".
    void InsertarAviso(const QString &Titulo);
    // The rows of a statement on the company database, quietly: empty when it fails.
    static QString LeerSQL(const QString &Sentencia);
    // The lines of a memo's text as a string list counts them: a final line break ends the
    // last line rather than starting an empty one.
    static QStringList LineasMemo(const QString &Texto);
    // The text of a memo of those lines, each ended by a line break.
    static QString TextoMemo(const QStringList &Lineas);
    // Fills the unit combo box with the values the column has.
    void CargarUnidades(TDBComboBox *Combo);

    // Handlers.
    // The accept button: edit posts (a failure cancels with its reason), insert posts (a
    // failure cancels and warns) and a new article follows.
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    // Deleting: the read-only check and the confirmation, then the deletion.
    Q_INVOKABLE void Eliminar1Click(QObject *Sender);
    // The programmable listing of the articles, with every calculated field filled.
    Q_INVOKABLE void ListadoProgramable1Click(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void pbBuscar_BusquedaEspecialClick(QObject *Sender);
    Q_INVOKABLE void Examinar1Click(QObject *Sender);
    Q_INVOKABLE void BorrarlaImagen1Click(QObject *Sender);
    Q_INVOKABLE void SeleccionMultipleGA1Click(QObject *Sender);
    Q_INVOKABLE void CopiarGAsaotrosArticulos1Click(QObject *Sender);
    Q_INVOKABLE void EliminarGAsenArticulos1Click(QObject *Sender);
    void PageControl1Change();

    // ---- Detail tables (AlmaartiDetalles.cpp)
    void LimitarDetalles();
    void TarifaBeforeInsert();
    void TarifaNewRecord();
    void TarifaBeforePost();
    void TarifaAfterPost();
    void DescArticuloNewRecord();
    void EqArticuloNewRecord();
    void EqArticuloBeforePost();
    void EqArticuloCalcFields();
    void EcoArticuloNewRecord();
    void EcoArticuloBeforePost();
    void EcoArticuloCalcFields();
    void GATablasNewRecord();
    void GATablasCalcFields();
    void AlmacenBeforeInsert();
    void AlmacenNewRecord();
    void EspecificacionesNewRecord();
    // The "..." cell of the descriptions and technical-data grids: the extended description in
    // the memo editor.
    void EditarDescripcionAmpliada(TKRMDBGrid *Rejilla);
    Q_INVOKABLE void DBGridEqArticuloDblClick(QObject *Sender);
    Q_INVOKABLE void DBGridEcoArticuloDblClick(QObject *Sender);
    Q_INVOKABLE void DBGridGADblClick(QObject *Sender);
    Q_INVOKABLE void DBGridEspecificacionesDblClick(QObject *Sender);

    // ---- Duplication, deletion of the article's rows, the page "Stocks" (AlmaartiStocks.cpp)
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    // Deletes the rows that hang on the article (its analysis groups, warehouses, tariffs,
    // descriptions and associated records).
    void EliminarDatosAsociados();
    // The quantities of the page "Stocks" in the three units.
    void CalcularCantidadesStock();
    // The article's stock in its alternative units (the calculated fields).
    void CalcularStockUnidadesAlternativas(double Stock);
    // The breakdown buttons of the page "Stocks".
    Q_INVOKABLE void pbVer_DesgloseClick(QObject *Sender);

    // ---- Lots, versions, locations, warehouse by lot, stock movements (AlmaartiLotes.cpp)
    void ActualizarTituloLotes();
    void CargarLotes();
    void CargarVersiones();
    void CargarUbicaciones();
    void CargarAlmacenLote();
    void AlmacenCalcFields();
    void MovLoteQueryCalcFields();
    void QryUbicacionCalcFields();
    Q_INVOKABLE void pbGenerarMovimientoClick(QObject *Sender);
    Q_INVOKABLE void VerLotesconStockNegativo1Click(QObject *Sender);
    Q_INVOKABLE void IntroducirlaUbicacion1Click(QObject *Sender);
    Q_INVOKABLE void VerDetalledeLotesenelAlmacen1Click(QObject *Sender);

    // ---- Consultations and links to other areas (AlmaartiConsultas.cpp)
    // The day the document consultations count their year from; 0: today.
    TDateTime FechaConsultas = 0;
    // The range of the document consultations on a day: the last day of its month minus 365
    // days, and the last day of its month, as short dates.
    static void RangoFechasConsultas(TDateTime Hoy, QString &Desde, QString &Hasta);
    // Fills "Consultas" and connects the consultation, partner, agreement and sheet buttons.
    void PrepararConsultas();
    // Opens the entry of "Consultas" of that text on the current article: the user's right,
    // the target by class, its boxes, its apply.
    void AbrirConsulta(const QString &Entrada);
    Q_INVOKABLE void pbAccederA_ConsultaClick(QObject *Sender);
    Q_INVOKABLE void pbVer_SeguimientoArticuloClick(QObject *Sender);
    Q_INVOKABLE void pbVer_ConsultaExistenciasClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA_EspecificacionesProveedorClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA_EspecificacionesClienteClick(QObject *Sender);
    Q_INVOKABLE void pbVer_EspecificacionesProveedorClick(QObject *Sender);
    Q_INVOKABLE void pbVer_EspecificacionesClienteClick(QObject *Sender);
    Q_INVOKABLE void pbVer_OtrosClientesClick(QObject *Sender);
    Q_INVOKABLE void pbVer_OtrosProveedoresClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirFichaClick(QObject *Sender);

protected:
    void ValoresIniciales() override;
    void EliminarRegistroActual() override;
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;

private:
    void AmpliarHastaElMinimo();
    void CrearTablas();
    void CrearControles();
    void FormCreate();
    void Table1BeforeInsert();
    void Table1BeforePost();
    void Table1BeforeCancel();
    void Table1AfterScroll();
    void DataSource1DataChange(TField *Campo);
    // The commands of the form's own buttons and items.
    void ConectarManejadores();

    // True while the form is being built.
    bool m_creando = true;
    // True while a refused new article is dropped: its code belongs to an existing article,
    // whose rows stay.
    bool m_altaRechazada = false;
};
