#pragma once
// TfCCOMPROV: the supplier master "Maestro de Proveedores" over PROVEEDR, a record-layout
// master of the form template. A new supplier takes the highest code plus 1 and the
// purchasing defaults; the record checks (country, payment days, the accounting account with
// its proposal, the bank account's check digits) run before every post; the tax identifier is
// warned about when another supplier has it. Deleting a supplier deletes its approval rows and
// associated records together with the supplier row, in one unit of work.
//
// The page "Evaluación" keeps the supplier's approval: the approved mark and data, its
// certificates (HOMOPROV) and the articles it is approved for (HOMOARTI), with the period of
// its quality evaluation and the two approval listings.
//
// The page "Indicadores" counts and values what is open with the supplier (offers waiting for
// acceptance, orders to receive, receipts to invoice, invoices received), in the base currency,
// each with its detail list. The selector "Consultas" opens the offer and order queries limited
// to the supplier and the last twelve months, or the supplier's control centre in the
// companion dashboard program (its menu file "Clarimond/MenuProveedor.xml" in the program's
// folder). The supplier's contact persons, its analysis groups (copied to or removed from every
// active supplier), its article terms rows and its mail and web addresses are reached from
// the pages "General" and "Comercial".
//
// Files: Ccomprov.cpp (controls and creation), CcomprovValidacion.cpp (new supplier, key and
// record checks, account proposal, bank branch, tax identifier, country), CcomprovEdicion.cpp
// (pickers and editors, IBAN, detail ranges, page change, deletion and cancel),
// CcomprovHomologacion.cpp with CcomprovHomologacion.ui (the page "Evaluación"),
// CcomprovIndicadores.cpp (the page "Indicadores", the consultations and the control centre),
// CcomprovRelacionados.cpp (contacts, analysis groups, terms rows, mail and web).
#include "genew/dialogos/FormularioMaestro.h"

#include "platform/rtl/Variant.h"

class QTabWidget;
class QWidget;
class TDataSet;
class TComboBox;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TKRMDBGrid;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;

class TfCCOMPROV : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfCCOMPROV(QObject *Owner = nullptr);
    ~TfCCOMPROV() override;

    // Look-up lists of the form.
    TKRMTable *FPago = nullptr, *Transporte = nullptr, *Moneda = nullptr, *Banco = nullptr, *Almacen = nullptr,
              *DirRecepcion = nullptr, *Entidad = nullptr, *GrupoAnalisis = nullptr, *Contactos = nullptr,
              *HomoProv = nullptr, *HomoArti = nullptr;
    TKRMDataSource *DSFPago = nullptr, *DSTransporte = nullptr, *DSMoneda = nullptr, *DSBanco = nullptr,
                   *DSAlmacen = nullptr, *DSDirRecepcion = nullptr, *DSEntidad = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabGeneral = nullptr, *TabComercial = nullptr, *TabDomiciliacion = nullptr, *TabIntrastat = nullptr,
            *TabAvisos = nullptr, *TabInstrucciones = nullptr;
    TDBEdit *EditCodigo = nullptr, *EditNombre = nullptr, *EditCIF = nullptr, *EditCodigoPais = nullptr,
            *EditPersonaContacto = nullptr, *EditCuentaContable = nullptr, *EditDirecPaginaWeb = nullptr,
            *EditCodigoEntidad = nullptr, *EditCodigoSucursal = nullptr, *EditDigitosControl = nullptr,
            *EditNumeroCuenta = nullptr, *EditCodigoIBAN = nullptr, *EditCodigoSWIFT = nullptr, *EditDiaPago = nullptr,
            *EditDiaPago2 = nullptr, *EditDiaPago3 = nullptr, *EditNombreEntidad = nullptr,
            *EditNombreSucursal = nullptr;
    TDBComboBox *EditIdioma = nullptr, *EditOrigen = nullptr, *EditModalidadIVA = nullptr, *EditTipoPortes = nullptr,
                *EditIncoterms = nullptr, *EditClaveIdPaisResidencia = nullptr;
    TDBLookupComboBox *EditCodigoMoneda = nullptr, *EditCodigoTransporte = nullptr, *EditCodigoFPago = nullptr,
                      *EditCodigoBancoPago = nullptr, *EditCodigoAlmacenConsignacion = nullptr,
                      *EditCodigoDireccionRecepcion = nullptr;
    TDBMemo *EditTextoAviso = nullptr, *EditInstrucciones = nullptr;
    TSpeedButton *pbCalcular_IBAN = nullptr;
    TPopupMenu *PopupMenuAvisos = nullptr;
    TMenuItem *InsertarAvisoPedido1 = nullptr, *InsertarAvisoRecepcion1 = nullptr, *InsertarAvisoFacturacion1 = nullptr;

    // The record's values when its editing began (empty for a new supplier).
    Variant DatosAnteriores;

    // True when the record may be posted; Sender is the control being left (none: every
    // check). Each failing check warns; the others still run. CampoRejilla is the grid field
    // being left when Sender is the articles grid.
    bool ValidarDatos(QObject *Sender, TField *CampoRejilla = nullptr);
    // The bank branch check of a control being left; true when acceptable.
    bool ComprobarEntidadSucursal(QObject *Sender);
    // Proposes the accounting account from the code typed when the account is empty.
    void ProponerCuentaContable();
    // Deletes the supplier's approval rows and associated records.
    void EliminarDatosAsociados();

    // Handlers.
    void EditCIFExit(QObject *Sender);
    void EditCodigoPaisExit(QObject *Sender);
    void EditEntidadSucursalExit(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void pbCalcular_IBANClick(QObject *Sender);
    void InsertarAviso(const QString &Titulo);
    void PageControl1Change();

    // ---- The page "Evaluación" (CcomprovHomologacion.cpp)
    QWidget *TabEvaluacion = nullptr, *TabEvaluacionGeneral = nullptr, *TabCertificados = nullptr,
            *TabArticulos = nullptr;
    QTabWidget *PageControl2 = nullptr;
    TDBCheckBox *EditHomologado = nullptr;
    TDBMemo *EditDatosHomologacion = nullptr;
    TPanel *PanelEvaluacion = nullptr;
    TLabel *EditPeriodoEvaluacion = nullptr, *EditDatosEvaluacion = nullptr, *EditPeriodoEvaluacionOficial = nullptr,
           *EditDatosEvaluacionOficial = nullptr;
    TKRMDataSource *DSHomoProv = nullptr, *DSHomoArti = nullptr;
    TKRMDBGrid *DBGridHomoProv = nullptr, *DBGridHomoArti = nullptr;
    TSpeedButton *pbImprimir_ListadoHomologados = nullptr, *pbImprimir_ProveedorHomologado = nullptr;
    // The line number a new certificate or article line takes.
    int ContadorCertificados = 0;
    int ContadorArticulos = 0;

    // The evaluation periods of the supplier with its category and IQS index in each, from the
    // quality module's supplier rating: the continuous one up to today, the official one up to
    // the quality parameters' official date.
    void MostrarEvaluacion();
    // A rating label: the category and IQS index of the supplier in the period, coloured by
    // the category.
    void MostrarCategoria(TLabel *Etiqueta, int Proveedor, TDateTime Desde, TDateTime Hasta);
    // The pick lists of the certificate kinds: the values used by any supplier.
    void CargarListasHomologacion();
    // The check of the article of the approved-article line being edited (the field left);
    // fills its description. True when acceptable.
    bool ComprobarArticuloHomologado(TField *Campo);
    // Ctrl+Delete in either approval grid: deletes the current line of the table after asking.
    void EliminarLineaHomologacion(TKRMTable *Tabla);
    Q_INVOKABLE void pbImprimir_ListadoHomologadosClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir_ProveedorHomologadoClick(QObject *Sender);

    // ---- The page "Indicadores", the consultations and the control centre
    // (CcomprovIndicadores.cpp)
    QWidget *TabIndicadores = nullptr;
    TPanel *EditOfertasPendientesAceptar = nullptr, *EditPedidosPendientesRecibir = nullptr,
           *EditRecepcionesPendientesFacturar = nullptr, *EditFacturasRealizadas = nullptr,
           *EditTotalOfertasPendientesAceptar = nullptr, *EditTotalPedidosPendientesRecibir = nullptr,
           *EditTotalRecepcionesPendientesFacturar = nullptr, *EditTotalFacturasRealizadas = nullptr;
    TSpeedButton *pbVer_DesgloseOfertasPendientesAceptar = nullptr, *pbVer_DesglosePedidosPendientesRecibir = nullptr,
                 *pbVer_DesgloseRecepcionesPendientesFacturar = nullptr, *pbVer_DesgloseFacturasRealizadas = nullptr;
    TComboBox *cbAccesoConsultas = nullptr;
    TSpeedButton *pbIrAConsulta = nullptr;
    // The four detail buttons share it: the detail list of the button's row.
    Q_INVOKABLE void pbVer_DesgloseClick(QObject *Sender);
    // Opens the consultation whose item is selected (also on choosing an item).
    Q_INVOKABLE void pbIrAConsultaClick(QObject *Sender);

    // ---- Contacts, analysis groups, terms rows, mail and web (CcomprovRelacionados.cpp)
    TKRMDataSource *DSContactos = nullptr, *DSGrupoAnalisis = nullptr;
    TKRMDBGrid *DBGridContacto = nullptr, *DBGridGA = nullptr;
    TSpeedButton *pbUsuarios_OtrosContactos = nullptr, *pbVer_EspecificacionesPorArticulo = nullptr,
                 *pbIrA_CorreoElectronico = nullptr, *pbIrA_PaginaWeb = nullptr;
    TPopupMenu *PopupMenuGA = nullptr;
    TMenuItem *SeleccionMultipleGA1 = nullptr, *CopiarGAsaotrosProveedores1 = nullptr,
              *EliminarGAsenProveedores1 = nullptr;
    // The contact persons form for the supplier, shown modally; the master's tables are
    // refreshed after it.
    Q_INVOKABLE void pbUsuarios_OtrosContactosClick(QObject *Sender);
    // Double-click on the groups grid: on the group column, the search of the supplier groups.
    Q_INVOKABLE void DBGridGADblClick(QObject *Sender);
    Q_INVOKABLE void SeleccionMultipleGA1Click(QObject *Sender);
    Q_INVOKABLE void CopiarGAsaotrosProveedores1Click(QObject *Sender);
    Q_INVOKABLE void EliminarGAsenProveedores1Click(QObject *Sender);
    // The supplier's article terms rows in the view-detail grid, shown modally.
    Q_INVOKABLE void pbVer_EspecificacionesPorArticuloClick(QObject *Sender);
    Q_INVOKABLE void pbIrA_CorreoElectronicoClick(QObject *Sender);
    Q_INVOKABLE void pbIrA_PaginaWebClick(QObject *Sender);

protected:
    void ValoresPorDefecto() override;
    void EliminarRegistroActual() override;

private:
    void CrearControles();
    void FormCreate();
    void Table1BeforeEdit();
    void Table1BeforePost();
    void Table1BeforeDelete();
    void Table1BeforeCancel();
    void Table1AfterScroll();
    void DataSource1DataChange(TField *Campo);
    void LimitarDetalles();
    void CrearPaginaEvaluacion();
    // The selector "Consultas" with its button, in a container of the parent.
    QWidget *CrearSelectorConsultas(QWidget *Padre);
    void CrearPaginaIndicadores();
    void CrearRelacionados();
    // Counts and values what is open with the supplier on the page "Indicadores".
    void CalcularIndicadores();
    // The consultation of the item, limited to the supplier.
    void AbrirConsulta(const QString &Item);
    // The group of the calculated fields of a GRANTAB row.
    void GrupoAnalisisCalcFields();
    // The supplier's code as shown.
    QString CodigoProveedor() const;
    // Limits the certificate and article lines to the current supplier.
    void LimitarHomologacion();
    void DBGridHomoArtiDblClick();
    // Puts the supplier in edit mode; false when that fails.
    bool EditarProveedor();
    // The code as typed in the key edit.
    QString CodigoTecleado() const;

    // True while the supplier's own unit of work deletes it.
    bool m_eliminacionPropia = false;
};
