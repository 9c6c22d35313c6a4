#pragma once
// TfOPROOFER: the entry of supplier offers. An offer is one header of OFERTAP, shown one at a
// time with the supplier's address, its discounts, payment, currency and carrier, and its
// totals; its lines of LOFERTAP are in the grid. A new offer takes the highest number plus one,
// or, with offers numbered by series, the next number of the series the buyer types in the
// number edit. Lines start "Ofertada" with the header's supplier, reference and dates; every
// line is checked and completed by the offer line rules before it is saved, and after each
// line post or delete the header's state follows its lines. A change of the header's date,
// supplier or exchange rate, once confirmed, posts every line again with a full recalculation.
// The form frees itself when closed. Navigation, the "&Ficha" menu, the number, the zoom, line
// numbering and the deletion's unit of work are those of every document form (TFormularioDocumento).
//
// Files: OPROOFER.cpp (creation, the form's own commands), OPROOFERCabecera.cpp (the series'
// values, saving, the supplier, currency, the rewrite of the lines, totals, filter),
// OPROOFERLineas.cpp (lines, their drawing, inserting and deleting lines, deleting an offer),
// OPROOFERReglas.cpp (the line rules: validation, calculation, version list),
// OPROOFEREnvio.cpp (printing and e-mail of the offer), OPROOFERImportacion.cpp (request lines),
// OPROOFERImportacionProduccion.cpp (lines from production), OPROOFERAcuerdos.cpp (supplier
// supplier agreements from offer lines).
#include "genew/dialogos/FormularioDocumento.h"
#include "genew/modulo/AvisoMonedas.h"
#include "platform/db/DbTypes.h"
#include "platform/rtl/Variant.h"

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
class TPanel;
class TSpeedButton;
namespace Ui {
class TfOPROOFER;
}

class TfOPROOFER : public TFormularioDocumento
{
    Q_OBJECT
public:
    explicit TfOPROOFER(QObject *Owner = nullptr);
    ~TfOPROOFER() override;

    // ---- Data sets: the look-ups (the headers and their lines are the base's).
    TKRMTable *Moneda = nullptr, *FPago = nullptr, *Transporte = nullptr, *DirRecepcion = nullptr, *Solicitud = nullptr,
              *LSolicitud = nullptr;
    TKRMDataSource *DataSourceMoneda = nullptr, *DataSourceFPago = nullptr, *DataSourceTransporte = nullptr;

    // ---- Controls.
    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr, *PanelPie = nullptr, *PanelTotales = nullptr;
    TSpeedButton *pbImportar_Solicitud = nullptr, *pbImportar2_Produccion = nullptr, *pbZoom = nullptr,
                 *pbFiltrar_NuestraReferencia = nullptr, *pbGenerar_Especificacion = nullptr,
                 *pbMailing_EnviarEMail = nullptr, *pbImprimir2 = nullptr, *pbImprimir_ConDialogo = nullptr;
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

    // ---- Working state.
    QString NombreCampoLinea = QStringLiteral("Linea");
    // The payment form and VAT mode of the series of a new offer. They apply to that offer only:
    // before any use on another offer they are emptied.
    int FormaPagoSerie = 0;
    QString ModalidadIVASerie;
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
    Q_INVOKABLE void pbConformeClick(QObject *Sender) override;
    Q_INVOKABLE void pbFiltrar_NuestraReferenciaClick(QObject *Sender);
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

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroOferta"); }
    QString TituloNumero() const override { return QStringLiteral("Nº Oferta"); }
    bool NumeracionPorSeries() const override;
    int NuevoNumeroSerie(int Serie) override;
    void ValoresSerie(const QString &FilaSerie) override;
    void OlvidarValoresSerie() override;
    void EliminarDocumento() override;
    // An insertion at a position: refused when a line from the current one on is ordered (the
    // order line points at it); the new line is inserted before the current one, takes its
    // number once posted and is found again.
    void InsertarLinea() override;
    void Table2BeforeInsert() override;

private:
    // The offers posted in a currency that does not exist are reported once per currency.
    TAvisoMonedas AvisoMonedas;

    void EnlazarControles();
    void CrearCampos();
    void CrearColumnas();
    void FormCreate();
    void MonedaAfterScroll();
    // Header events.
    void Table1NewRecord();
    void Table1BeforeEdit();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1CalcFields();
    // Line events.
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
