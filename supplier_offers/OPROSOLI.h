#pragma once
// TfOPROSOLI: the entry of requests for quotation. A request is one header of SOLICTD, shown
// one at a time with its supplier's address, and its lines of LSOLICTD in the grid. A new
// request takes the highest number plus one, or, with requests numbered by series, the next
// number of the series the buyer types in the number edit; a post refused for a taken number
// offers the next one. Lines start "Pendiente" with the header's supplier, reference and date;
// after each line post or delete the header's state follows its lines. The form frees itself
// when closed. Navigation, the "&Ficha" menu, the number, the zoom, line numbering and insertion
// and the deletion's unit of work are those of every document form (TFormularioDocumento).
//
// Files: OPROSOLI.cpp (creation), OPROSOLICabecera.cpp (the series' values, saving, the
// supplier), OPROSOLILineas.cpp (lines, their drawing, deleting and
// duplicating a request), OPROSOLIOfertaCliente.cpp (lines from customer offers),
// OPROSOLIReglas.cpp (the line rules: validation, completion and
// the version list), OPROSOLIEnvio.cpp (printing, e-mail, the document platform and the
// exchange text file), OPROSOLIImportacionCabecera.cpp (requests made by imports),
// OPROSOLIImportacionProduccion.cpp (lines from production).
#include "genew/dialogos/FormularioDocumento.h"
#include "platform/db/DbTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

class QTabWidget;
class QWidget;
class TColumn;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TDataSet;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TLabel;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfOPROSOLI;
}

class TfOPROSOLI : public TFormularioDocumento
{
    Q_OBJECT
public:
    explicit TfOPROSOLI(QObject *Owner = nullptr);
    ~TfOPROSOLI() override;

    // ---- Data sets: the current line's article and the look-ups (the headers and their lines
    // are the base's).
    TKRMTable *Articulo = nullptr, *Proveedor = nullptr, *DirRecepcion = nullptr, *FPago = nullptr, *Transporte = nullptr;
    TKRMDataSource *DataSourceFPago = nullptr, *DataSourceTransporte = nullptr;

    // ---- Controls.
    TPanel *PanelHerramientas = nullptr, *PanelCabecera = nullptr;
    TSpeedButton *pbImportar = nullptr, *pbExportar = nullptr, *pbZoom = nullptr, *pbImportar_Oferta = nullptr,
                 *pbImportar2_Produccion = nullptr, *pbDuplicar = nullptr, *pbEnviar_QBX = nullptr,
                 *pbMailing_EnviarEMail = nullptr, *pbImprimir2 = nullptr, *pbImprimir = nullptr;
    TLabel *LabelNumeroSolicitud = nullptr;
    TDBEdit *EditNumeroSolicitud = nullptr, *EditFecha = nullptr, *EditFechaLimite = nullptr,
            *EditCodigoProveedor = nullptr, *EditNuestraReferencia = nullptr, *EditDescripcionReferencia = nullptr,
            *EditPersonaContacto = nullptr, *EditEstadoGlobal = nullptr;
    TDBComboBox *EditPlazoEntrega = nullptr, *EditCodigoDireccionRecepcion = nullptr, *EditTipoPortes = nullptr;
    TDBLookupComboBox *EditCodigoFPago = nullptr, *EditCodigoTransporte = nullptr;
    TDBMemo *EditObservaciones = nullptr;
    QTabWidget *PageControlDirecciones = nullptr, *PageControlPie = nullptr;
    QWidget *TabFormaPago = nullptr, *TabTransporte = nullptr, *TabObservaciones = nullptr;

    // ---- Working state.
    // The payment form of the series of a new request. It applies to that request only: before
    // any use on another request it is emptied.
    int FormaPagoSerie = 0;
    bool EsImportacionDatos = false;
    bool EsImportacionOperaciones = false;

    // ---- Line rules (OPROSOLIReglas.cpp).
    // Whether the header's reference (Control: the reference edit) or the current line (the
    // grid, or nullptr before a line post) is acceptable; a valid line is completed by
    // CalculoLineaSolicitud.
    bool ValidacionSolicitudOK(QObject *Control);
    void CalculoLineaSolicitud();
    bool ValidacionColumnaPickList(TKRMDBGrid *Grid, const QString &Campo);
    // Refills the Version column's pick list with the current line's article's versions.
    void CargarVersionesArticulo();

    // ---- Commands (published: the kernel calls some of them by name).
    Q_INVOKABLE void pbConformeClick(QObject *Sender) override;
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    Q_INVOKABLE void pbImportar_OfertaClick(QObject *Sender);
    Q_INVOKABLE void pbImportar2_ProduccionClick(QObject *Sender);

    // ---- Sending (OPROSOLIEnvio.cpp): the request's document through its dialog or printed
    // at once, by e-mail, to the document platform, and the exchange text file.
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir2Click(QObject *Sender);
    Q_INVOKABLE void pbMailing_EnviarEMailClick(QObject *Sender);
    Q_INVOKABLE void pbEnviar_QBXClick(QObject *Sender);
    Q_INVOKABLE void pbExportarClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);

    // ---- Header (OPROSOLICabecera.cpp).
    // Saves the header or a line, whichever data set is given.
    Q_INVOKABLE void GrabarDatos(TDataSet *DataSet);
    void EditCodigoProveedorExit(QObject *Sender);
    void EditCodigoProveedorDblClick(QObject *Sender);
    void EditNuestraReferenciaExit(QObject *Sender);
    // Copies the supplier's data into the header (the path of requests made by an import).
    void AsignarDatosProveedor();
    // A new request for an import, for a supplier found in PROVEEDR: its number (by series,
    // after the default-series prompt, when requests are numbered so), the supplier's data and
    // the save of the header. CamposCabecera, when given, sets further header fields before the
    // supplier's data. False when no request was saved.
    bool CrearSolicitudImportacion(int CodigoProveedor, const std::function<void()> &CamposCabecera = {});

    // ---- Import of customer-offer lines (OPROSOLIOfertaCliente.cpp).
    // The component of the auxiliary route of a customer-offer line ("offer/line") chosen by
    // the buyer, as "code|description|quantity", or empty.
    QString SeleccionComponentesRutaAuxiliar(const QString &NumeroDocumento);

    // ---- Lines (OPROSOLILineas.cpp).
    void DBGrid1Enter(QObject *Sender);
    void DBGrid1ColExit(QObject *Sender);
    void DBGrid1DblClick(QObject *Sender);
    void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State);

    // ---- Requests made by an import (OPROSOLIImportacionCabecera.cpp).
    // The number of a new request: the highest plus one, or, with requests numbered by series,
    // the next one of the series the buyer is asked for ("¡ No existe la Serie !" and false
    // when there is no such series).
    bool NumeroSolicitudImportacion(int &Numero);
    // Appends and saves a request with that number, today's date and the supplier's data
    // (PROVEEDR must hold the supplier); Campos, when given, sets further header fields
    // before the supplier's. False when the header could not be saved (nothing is left).
    bool CrearSolicitudImportacion(int Numero, int CodigoProveedor, const std::function<void()> &Campos = {});

    // ---- Import of production needs (OPROSOLIImportacionProduccion.cpp): work-order units
    // ("UC", "UE"), a manufacturing order's external operations ("OFE") or components ("OFC"),
    // route operations ("OFRE") or route components ("OFRC") as lines of a new request or of
    // the one on screen.
    void ImportarDatosProduccion(const QString &Modo);
    // The picked rows, one per line, their columns joined by "|"; nothing when the typed order
    // is not a whole number or nothing was picked.
    QString SeleccionUnidadesOrdenTrabajo(const QString &Modo);
    QString SeleccionOrdenFabricacion(const QString &Modo);

    // After a header scroll: the reception address and the documents button.
    Q_INVOKABLE void Table1AfterScroll();

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroSolicitud"); }
    QString TituloNumero() const override { return QStringLiteral("Nº Solicitud"); }
    bool NumeracionPorSeries() const override;
    int NuevoNumeroSerie(int Serie) override;
    void ValoresSerie(const QString &FilaSerie) override;
    void OlvidarValoresSerie() override;
    void EliminarDocumento() override;
    // The offer lines that answer the moved request lines move with them, so that each still
    // answers the line it was offered for.
    bool MoverReferenciasLinea(int Numero, int Linea) override;

private:
    void EnlazarControles();
    void CrearColumnas();
    void FormCreate();
    // Header events.
    void Table1NewRecord();
    void Table1AfterPost();
    // Line events.
    void Table2NewRecord();
    void Table2BeforePost();
    void Table2AfterPost();
    void Table2AfterDelete();
    void Table2AfterCancel();
    void Table2CalcFields();
    // Header post with the question for a taken number; false when the header stays unsaved.
    bool GrabarCabeceraNueva();
    // Deletes the request with its lines in one unit of work after the kernel's check.
    bool EliminarSolicitud();
    void RefrescarCabecera();
    void MostrarDireccionRecepcion();
    // The line's article for the rules: a supplier's own code becomes ours, production
    // references must name an existing unit or an external operation, a new article may be
    // created. False when refused.
    bool ValidarArticuloLinea(QObject *Control);
    // The header's reference is not used by another request of the same supplier.
    bool ValidarReferenciaCabecera();
    // True while a request is deleted: the lines' deletions leave the header alone.
    bool m_eliminandoSolicitud = false;
    // The request FormaPagoSerie was taken for (ValoresSerie.h): 0 while it is being inserted,
    // its number once saved.
    int m_documentoSerie = 0;
    // Empties FormaPagoSerie unless it was taken for the request current now.
    void OlvidarValoresSerieAjenos();

    Ui::TfOPROSOLI *ui;
};
