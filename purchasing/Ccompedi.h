#pragma once
// TfCCOMPEDI: the entry of purchase orders "Introducción de Pedidos a Proveedor". An order is
// one header of PEDIDOC, shown one at a time with its supplier's and its reception address,
// its discounts, currency, carriage and remarks, and its lines of LPEDIDOC in the grid (shown,
// not edited here). A new order takes the highest number plus one, or, with orders numbered by
// series, the next number of the series typed in the number edit; a post refused for a taken
// number offers the next one. Choosing a supplier copies its defaults. The header's post and
// the rewrite of its lines' supplier and date are one unit of work, and so are a header's
// deletion with its lines and associated records.
//
// Files: Ccompedi.cpp (controls, creation, browse and edit sets, commands), CcompediCabecera.cpp
// (adding, the number, the supplier, validation, posting), CcompediEliminacion.cpp (deletion).
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Form.h"

#include <QString>

class QTabWidget;
class QWidget;
class TDataSet;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TEdit;
class TField;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;

class TfCCOMPEDI : public TForm
{
    Q_OBJECT
public:
    explicit TfCCOMPEDI(QObject *Owner = nullptr);
    ~TfCCOMPEDI() override;

    TKRMTable *Table1 = nullptr, *Table2 = nullptr, *FPago = nullptr, *Transporte = nullptr, *DirRecepcion = nullptr,
              *Moneda = nullptr;
    TKRMDataSource *DataSource1 = nullptr, *DataSource2 = nullptr, *DSFPago = nullptr, *DSTransporte = nullptr,
                   *DSDirrecep = nullptr, *DSMoneda = nullptr;

    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr, *PanelPie = nullptr, *PanelControl = nullptr;
    TSpeedButton *pbDocumentacionElectronica = nullptr, *pbImportar = nullptr, *pbExportar = nullptr,
                 *pbEnviar_TESKANET = nullptr, *pbImportar2_Orden = nullptr, *pbImportar3_Pedido = nullptr,
                 *pbImportar4_Oferta = nullptr, *pbGrid_Zoom = nullptr, *pbDuplicar = nullptr, *pbWord = nullptr,
                 *pbBorrar_DocumentoWord = nullptr, *pb_DeCA = nullptr, *pbImprimir2_InformesInspeccion = nullptr,
                 *pbMailing_EnviarEMail = nullptr, *pbImprimir = nullptr;
    TSpeedButton *pbConforme = nullptr, *pbCancelar = nullptr, *pbPrimero = nullptr, *pbAnterior = nullptr,
                 *pbSiguiente = nullptr, *pbUltimo = nullptr, *pbRefrescar = nullptr, *pbEliminar = nullptr,
                 *pbAgregar = nullptr, *pbSalir = nullptr;
    TLabel *LabelNumeroPedido = nullptr, *LabelDestino = nullptr, *LabelDestino2 = nullptr;
    TDBEdit *EditNumeroPedido = nullptr, *EditFecha = nullptr, *EditCodigoProveedor = nullptr,
            *EditNuestroPedido = nullptr, *EditDestino = nullptr, *EditDestino2 = nullptr, *EditCambio = nullptr;
    TDBEdit *EditDtoComercial = nullptr, *EditDtoEspecial = nullptr, *EditDtoPPago = nullptr,
            *EditRgoFinanciacion = nullptr;
    TDBComboBox *EditTipoPedido = nullptr, *EditEstado = nullptr, *EditTipoPortes = nullptr, *EditIncoterms = nullptr;
    TDBLookupComboBox *EditCodigoFPago = nullptr, *EditCodigoMoneda = nullptr, *EditCodigoTransporte = nullptr,
                      *EditCodigoDireccionRecepcion = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    // The totals shown (read-only).
    TEdit *EditImporteDtoComercial = nullptr, *EditImporteDtoEspecial = nullptr, *EditImporteDtoPPago = nullptr,
          *EditImporteRgoFinanciacion = nullptr, *EditSubtotal = nullptr, *EditBaseImponible = nullptr,
          *EditImpuestos = nullptr, *EditTotalPedido = nullptr;
    QTabWidget *PageControlDirecciones = nullptr, *PageControlPie = nullptr;
    QWidget *TabDireccionProveedor = nullptr, *TabDireccionRecepcion = nullptr, *TabDescuentos = nullptr,
            *TabMoneda = nullptr, *TabTransporte = nullptr, *TabObservaciones = nullptr, *TabStocks = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *Ficha1 = nullptr, *IralPaneldeControl1 = nullptr, *Agregar = nullptr, *Eliminar1 = nullptr,
              *EliminacionMultiple1 = nullptr, *Buscar = nullptr, *FiltrarRegistros1 = nullptr,
              *CopiarRegistrosaOtrasEmpresas1 = nullptr, *CancelarEdicion1 = nullptr, *ListadoProgramable1 = nullptr,
              *DocumentacionElectronica1 = nullptr, *Cerrar1 = nullptr, *RestaurarConfiguracionOriginalRejilla1 = nullptr;
    TPopupMenu *PopupMenuRejilla = nullptr;

    // Working state.
    TDBEdit *CampoClave = nullptr;
    int IndiceBusqueda = 0;
    bool elDatoHaCambiado = false;
    QString MotivoGrabacion;
    QString PosicionRegistroDuplicacion;
    TDataSetState EstadoAnterior = TDataSetState::dsInactive;
    Variant DatosAnteriores;
    int FormaPagoSerie = 0;
    QString ModalidadIVASerie;
    QString TipoPortes;
    bool EstaEliminandoCabecera = false;

    // ---- Commands (published: the kernel calls some of them by name).
    Q_INVOKABLE void AgregarClick(QObject *Sender);
    Q_INVOKABLE void Eliminar1Click(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void pbPrimeroClick(QObject *Sender);
    Q_INVOKABLE void pbAnteriorClick(QObject *Sender);
    Q_INVOKABLE void pbSiguienteClick(QObject *Sender);
    Q_INVOKABLE void pbUltimoClick(QObject *Sender);
    Q_INVOKABLE void pbRefrescarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbGrid_ZoomClick(QObject *Sender);
    Q_INVOKABLE void pbDocumentacionElectronicaClick(QObject *Sender);
    // The order's document (CcompediImpresion.cpp): the listing preset to the current order.
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void IralPaneldeControl1Click(QObject *Sender);
    Q_INVOKABLE void Buscar1Click(QObject *Sender);
    Q_INVOKABLE void FiltrarRegistros1Click(QObject *Sender);
    Q_INVOKABLE void EliminacionMultiple1Click(QObject *Sender);
    Q_INVOKABLE void CopiarRegistrosaOtrasEmpresas1Click(QObject *Sender);
    Q_INVOKABLE void ListadoProgramable1Click(QObject *Sender);
    Q_INVOKABLE void RestaurarConfiguracionOriginalRejilla1Click(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    // Posts the header or the line, whichever data set is given.
    Q_INVOKABLE void GrabarDatos(TDataSet *DataSet);

    // ---- Header (CcompediCabecera.cpp).
    void CampoClaveExit(QObject *Sender);
    // Copies the supplier's defaults into the header being edited or inserted.
    void EditCodigoProveedorExit(QObject *Sender);
    // The header checks; Sender is the control being left, Campo the field (none: every check).
    bool ValidarDatos(QObject *Sender, TField *Campo);
    // The currency's rate into the header and the price and amount titles of the grid.
    void EditCodigoMonedaChange();
    // The totals of the current order into the read-only edits.
    void MostrarTotales();

    // Switches the buttons and items between editing (true) and browsing (false).
    void ActivarModoEdicion(bool Edicion);

    // After a header scroll: the documents and DeCA buttons, the reception address, the totals.
    Q_INVOKABLE void Table1AfterScroll();
    // Before a header is deleted: its lines and associated records, in the deletion's unit of work.
    Q_INVOKABLE void Table1BeforeDelete();

private:
    void CrearControles();
    void CrearMenu();
    void CrearColumnas();
    void FormCreate();
    void FormClose(TCloseAction &Action);
    void DataSource1StateChange();
    void DataSource2StateChange();
    bool EnEdicionAlguna() const;
    bool SeriesPedidos() const;
    QString ParametroCompras(const char *Campo) const;
    QString ParametroContabilidad(const char *Campo) const;
    void Table1NewRecord();
    void Table1BeforeEdit();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1BeforeCancel();
    // Header post with the question for a taken number; false when the header stays unsaved.
    bool GrabarCabeceraNueva();
    void EliminarAsociadosCabecera();
    void MostrarDireccionRecepcion();
    // The grid titles of the price and the amount with the current currency.
    void TitulosMoneda();
    void RefrescarCabecera();
    // True while a header and the rewrite of its lines run in their unit of work.
    bool m_grabacionPropia = false;
};
