#pragma once
// TfOPROOFER: the entry of supplier offers. An offer is one header of OFERTAP, shown one at a
// time with the supplier's address, its discounts, payment, currency and carrier, and its
// totals; its lines of LOFERTAP are in the grid. A new offer takes the highest number plus one,
// or, with offers numbered by series, the next number of the series the buyer types in the
// number edit. Lines start "Ofertada" with the header's supplier, reference and dates; every
// line is checked and completed by the offer line rules before it is saved, and after each
// line post or delete the header's state follows its lines. A change of the header's date,
// supplier or exchange rate, once confirmed, posts every line again with a full recalculation.
// The form frees itself when closed.
//
// Files: OPROOFER.cpp (creation, commands, browse and edit sets), OPROOFERCabecera.cpp (adding,
// the number, saving, the supplier, currency, the rewrite of the lines, totals, filter),
// OPROOFERLineas.cpp (lines, their drawing, inserting and deleting lines, deleting an offer),
// OPROOFERReglas.cpp (the line rules: validation, calculation, version list),
// OPROOFEREnvio.cpp (printing and e-mail of the offer), OPROOFERImportacion.cpp (request lines),
// OPROOFERImportacionProduccion.cpp (lines from production), OPROOFERAcuerdos.cpp (supplier
// supplier agreements from offer lines).
#include "genew/modulo/AvisoMonedas.h"
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Form.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;
class TColumn;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TDataSet;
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
namespace Ui {
class TfOPROOFER;
}

class TfOPROOFER : public TForm
{
    Q_OBJECT
public:
    explicit TfOPROOFER(QObject *Owner = nullptr);
    ~TfOPROOFER() override;

    // ---- Data sets: headers, their lines and the look-ups.
    TKRMTable *Table1 = nullptr, *Table2 = nullptr, *Moneda = nullptr, *FPago = nullptr, *Transporte = nullptr,
              *DirRecepcion = nullptr, *Solicitud = nullptr, *LSolicitud = nullptr;
    TKRMDataSource *DataSource1 = nullptr, *DataSource2 = nullptr, *DataSourceMoneda = nullptr,
                   *DataSourceFPago = nullptr, *DataSourceTransporte = nullptr;

    // ---- Controls.
    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr, *PanelPie = nullptr, *PanelTotales = nullptr,
           *PanelControl = nullptr;
    TSpeedButton *pbDocumentacionElectronica = nullptr, *pbImportar_Solicitud = nullptr,
                 *pbImportar2_Produccion = nullptr, *pbZoom = nullptr, *pbFiltrar_NuestraReferencia = nullptr,
                 *pbGenerar_Especificacion = nullptr, *pbMailing_EnviarEMail = nullptr, *pbImprimir2 = nullptr,
                 *pbImprimir_ConDialogo = nullptr;
    TSpeedButton *pbConforme = nullptr, *pbCancelar = nullptr, *pbPrimero = nullptr, *pbAnterior = nullptr,
                 *pbSiguiente = nullptr, *pbUltimo = nullptr, *pbRefrescar = nullptr, *pbEliminar = nullptr,
                 *pbAgregar = nullptr, *pbSalir = nullptr;
    TLabel *LabelNumeroOferta = nullptr;
    TDBEdit *EditNumeroOferta = nullptr, *EditFecha = nullptr, *EditFechaValidez = nullptr,
            *EditCodigoProveedor = nullptr, *EditNuestraReferencia = nullptr, *EditDescripcionReferencia = nullptr,
            *EditEstadoGlobal = nullptr, *EditSuOferta = nullptr, *EditRevision = nullptr, *EditCambio = nullptr,
            *EditDtoComercial = nullptr, *EditDtoPPago = nullptr, *EditRgoFinanciacion = nullptr,
            *EditDtoEspecial = nullptr;
    TDBComboBox *EditCodigoDireccionRecepcion = nullptr, *EditTipoPortes = nullptr;
    TDBLookupComboBox *EditCodigoFPago = nullptr, *EditCodigoMoneda = nullptr, *EditCodigoTransporte = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    QTabWidget *PageControlDirecciones = nullptr, *PageControlPie = nullptr;
    QWidget *TabDescuentos = nullptr, *TabFormaPago = nullptr, *TabMoneda = nullptr, *TabTransporte = nullptr,
            *TabObservaciones = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TMainMenu *MainMenu1 = nullptr;
    TMenuItem *Ficha1 = nullptr, *IralPaneldeControl1 = nullptr, *Agregar = nullptr, *Eliminar1 = nullptr,
              *EliminacionMultiple1 = nullptr, *Buscar = nullptr, *FiltrarRegistros1 = nullptr,
              *CopiarRegistrosaOtrasEmpresas1 = nullptr, *CancelarEdicion1 = nullptr, *ListadoProgramable1 = nullptr,
              *DocumentacionElectronica1 = nullptr, *Cerrar1 = nullptr, *RestaurarConfiguracionOriginalRejilla1 = nullptr;
    TPopupMenu *PopupMenuRejilla = nullptr;

    // ---- Working state.
    TDBEdit *CampoClave = nullptr;
    int IndiceBusqueda = 0;
    QString NombreCampoLinea = QStringLiteral("Linea");
    QStringList CamposModificados;
    QString PosicionRegistroDuplicacion;
    // The payment form and VAT mode of the series of a new offer. They apply to that offer only:
    // before any use on another offer they are emptied.
    int FormaPagoSerie = 0;
    QString ModalidadIVASerie;
    bool elDatoHaCambiado = false;
    Variant DatosAnteriores;
    TDataSetState EstadoAnterior = TDataSetState::dsInactive;
    bool ForzadoRecalculoLineas = false;
    bool EsInsercionLinea = false;
    QByteArray MarcaInsercion;
    int ContadorLineas = 0;
    Variant ClaveAnterior2;
    bool EsImportacionSolicitudes = false;
    bool EsImportacionOperaciones = false;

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
    Q_INVOKABLE void pbZoomClick(QObject *Sender);
    Q_INVOKABLE void pbDocumentacionElectronicaClick(QObject *Sender);
    Q_INVOKABLE void pbFiltrar_NuestraReferenciaClick(QObject *Sender);
    Q_INVOKABLE void IralPaneldeControl1Click(QObject *Sender);
    Q_INVOKABLE void Buscar1Click(QObject *Sender);
    Q_INVOKABLE void FiltrarRegistros1Click(QObject *Sender);
    Q_INVOKABLE void EliminacionMultiple1Click(QObject *Sender);
    Q_INVOKABLE void CopiarRegistrosaOtrasEmpresas1Click(QObject *Sender);
    Q_INVOKABLE void ListadoProgramable1Click(QObject *Sender);
    Q_INVOKABLE void DocumentacionElectronica1Click(QObject *Sender);
    Q_INVOKABLE void RestaurarConfiguracionOriginalRejilla1Click(QObject *Sender);
    // The detail of the quantities of the current line's article still to send and to receive.
    Q_INVOKABLE void VerDesglosePendienteEnviarClick(QObject *Sender);
    Q_INVOKABLE void VerDetallePendienteRecibirClick(QObject *Sender);
    // ---- Printing and e-mail of the offer shown (OPROOFEREnvio.cpp).
    Q_INVOKABLE void pbImprimir2Click(QObject *Sender);
    Q_INVOKABLE void pbImprimir_ConDialogoClick(QObject *Sender);
    Q_INVOKABLE void pbMailing_EnviarEMailClick(QObject *Sender);

    // ---- Header (OPROOFERCabecera.cpp).
    // Saves the header or a line, whichever data set is given.
    Q_INVOKABLE void GrabarDatos(TDataSet *DataSet);
    void CampoClaveExit(QObject *Sender);
    void EditCodigoProveedorExit(QObject *Sender);
    void EditCodigoProveedorDblClick(QObject *Sender);
    // Copies the supplier's data shown in the supplier edit into the header.
    void AsignarDatosProveedor();
    // A currency chosen in the list brings its exchange rate.
    void EditCodigoMonedaCloseUp(QObject *Sender);
    void EditDescuentoExit(QObject *Sender);

    // ---- Lines (OPROOFERLineas.cpp).
    void DBGrid1Enter(QObject *Sender);
    void DBGrid1Exit(QObject *Sender);
    void DBGrid1ColExit(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    void DBGrid1EditButtonClick(QObject *Sender);
    // Ctrl+Delete deletes the current line after a question; Insert inserts a line before it.
    void DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State);

    // ---- Line rules (OPROOFERReglas.cpp).
    // Whether the current line (or, while the header is in edit or insert, the header) may be
    // saved; a valid line is completed by CalculoLineaOferta. Control: the asking control
    // (nullptr before a line post); Campo: the field of the grid column being left, if any.
    bool ValidacionOfertaOK(QObject *Control, const QString &Campo);
    void CalculoLineaOferta();
    bool ValidacionColumnaPickList(TKRMDBGrid *Grid, const QString &Campo);
    void CargarVersionesArticulo();

    // "Importar Solicitud de Oferta": lines of pending requests into a new offer or the one on
    // screen (OPROOFERImportacion.cpp).
    Q_INVOKABLE void pbImportar_SolicitudClick(QObject *Sender);
    // The number of an offer an import creates: the highest plus one, or, with offers numbered
    // by series, the next one of the series the buyer is asked for, which also gives its
    // payment form and VAT mode ("¡ No existe la Serie !" and false when there is no such
    // series).
    bool NumeroOfertaImportacion(int &Numero);

    // "Importar datos desde producción" (OPROOFERImportacionProduccion.cpp): commercial ("UC")
    // or external ("UE") units of open work orders, or an external route operation ("RU"), as
    // lines of a new offer or of the one on screen.
    Q_INVOKABLE void pbImportar2_ProduccionClick(QObject *Sender);
    void ImportarDatosProduccion(const QString &Modo);
    // The picked unit rows, one per line, their columns joined by "|"; nothing when none.
    QString SeleccionUnidadesOrdenTrabajo(const QString &Modo);

    // "Generar Especificaciones" (OPROOFERAcuerdos.cpp): the supplier's agreement for the
    // article of the selected lines, or for their route operation, with one quantity range
    // per selected line when the supplier has none yet.
    Q_INVOKABLE void pbGenerar_EspecificacionClick(QObject *Sender);
    void GenerarEspecificacionArticulo();
    void GenerarEspecificacionOperacion();

    // After a header scroll: the reception address, the documents button and the totals.
    Q_INVOKABLE void Table1AfterScroll();
    // Before an offer goes: its lines go first, in the same unit of work.
    Q_INVOKABLE void Table1BeforeDelete();

    // Switches the buttons and items between editing (true) and browsing (false).
    void ActivarModoEdicion(bool Edicion);

private:
    // The offers posted in a currency that does not exist are reported once per currency.
    TAvisoMonedas AvisoMonedas;

    void CrearMenu();
    void EnlazarControles();
    void CrearCampos();
    void CrearColumnas();
    void FormCreate();
    void FormClose(TCloseAction &Action);
    void DataSourceStateChange();
    void MonedaAfterScroll();
    bool EnEdicionAlguna() const;
    bool SeriesOfertas() const;
    // Header events.
    void Table1NewRecord();
    void Table1BeforeEdit();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1CalcFields();
    // Line events.
    void Table2BeforeInsert();
    void Table2NewRecord();
    void Table2BeforeEdit();
    void Table2BeforePost();
    void Table2AfterPost();
    void Table2AfterCancel();
    void Table2BeforeDelete();
    void Table2AfterDelete();
    void Table2CalcFields();
    // Posts every line again after a confirmed change of date, supplier or exchange rate.
    void RegrabarLineas();
    void RefrescarCabecera();
    void InsertarLinea();
    void MostrarDireccionRecepcion();
    // Deletes the offer's lines inside the open unit of work; false when one cannot go.
    bool EliminarLineasOferta();
    // The line's article for the rules: the typed code resolved (a supplier's own code
    // becomes ours), the operation or unit references checked. False when refused.
    bool ValidarArticuloLinea();
    // True while an offer is deleted: the lines' deletions leave the header alone.
    bool m_eliminandoOferta = false;
    // True while the lines are posted again after a header change.
    bool m_regrabandoLineas = false;
    // The offer FormaPagoSerie and ModalidadIVASerie were taken for (ValoresSerie.h): 0 while
    // it is being inserted, its number once saved.
    int m_documentoSerie = 0;
    // Empties FormaPagoSerie and ModalidadIVASerie unless they were taken for the offer
    // current now.
    void OlvidarValoresSerieAjenos();

    Ui::TfOPROOFER *ui;
};
