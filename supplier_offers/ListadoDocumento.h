#pragma once
// TListadoDocumento: the behaviour the request and offer document forms share. The dialog
// offers the print formats of one document type and three ranges (document number, supplier,
// date); a run gathers every document of the number range whose supplier and date fall inside
// the other two, writes one row per document into the print engine's Temporal and one per
// document line into its LTemporal (the derived form's EscribirDocumento), and has the engine
// print, preview or write the PDF file named by ImpresoraIncondicional.
//
// One run at a time: while Listando is set a second "&Listar" does nothing and the form
// refuses to close. Whatever happens during a run, the engine is freed and the form is usable
// again afterwards; an error goes to the kernel's exception handler.
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QLineEdit;
class QWidget;
class TDataSet;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMTable;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;

class TListadoDocumento : public TForm
{
    Q_OBJECT
public:
    // What tells one document form from the other.
    struct TDefinicion
    {
        QString TipoDocumento;  // the formats offered ("Oferta Proveedor", "Solicitud Oferta")
        QString CampoNumero;    // "NumeroOferta", "NumeroSolicitud"
        // The edits' names in the validation messages: number, supplier and date ranges.
        QList<const char *> NombresRangos;
        // The columns of the engine's Temporal (keyed on the number) and LTemporal (keyed on
        // the number, Linea and LineaMemo), as "name/type/size/key mark".
        QList<const char *> ColumnasCabecera, ColumnasLineas;
    };

    // ---- Tables: the documents (filtered by the ranges), their lines, suppliers, formats and
    // articles.
    TKRMTable *Documento = nullptr, *LDocumento = nullptr, *Proveedor = nullptr, *Impreso = nullptr,
              *Articulo = nullptr;
    TKRMDataSource *DataSourceImpreso = nullptr;

    // ---- Controls.
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeNumero = nullptr, *HastaNumero = nullptr, *DesdeProveedor = nullptr, *HastaProveedor = nullptr,
              *DesdeFechaDocumento = nullptr, *HastaFechaDocumento = nullptr;
    QCheckBox *VisualizacionPrevia = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    QWidget *PanelControl = nullptr;

    // True while a run is under way.
    bool Listando = false;
    // The forced output of the engine; "PDF:" + a full path writes that PDF file.
    QString ImpresoraIncondicional;
    // The engine of the run under way; none outside a run.
    TfGENELIMP *Motor() const { return m_motor; }

    // The entry forms' print buttons: with the right to the program title, opens the document
    // form (whose presets the caller has written) as a new instance; Directamente makes it
    // print the preset range at once, without preview, and close.
    static void AbrirDocumento(const QString &TituloPrograma, const QString &Clase, const QString &NombreForm,
                               bool Directamente);

    // The run. Also called without a sender by the e-mail senders.
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // The checks of the dialog before a run: the format, the integers and the dates.
    bool ValidarDatosListado();
    // Gathers the documents of the ranges into the engine's tables.
    void GenerarDocumentos();
    // Whether the current document's supplier and date fall inside the ranges.
    bool DocumentoEnRangos(TDataSet *DataSet) const;
    // The engine's Temporal and LTemporal made from the form's scripts.
    void CrearTablaCabecera();
    void CrearTablaLineas();

protected:
    TListadoDocumento(QObject *Owner, TDefinicion Definicion);

    // The tables: the documents and their lines under the names and database tables given,
    // and the suppliers, formats and articles.
    void CrearTablas(const char *NombreDocumento, const char *TablaDocumento, const char *NombreLineas,
                     const char *TablaLineas);
    // Called by the derived constructor once its tables exist: takes the controls every
    // document form has from its layout (named as the members) with the number and date
    // range edits given, binds the events and the creation (CrearFormulario).
    template <class Disposicion>
    void Preparar(const Disposicion *ui, QLineEdit *Desde, QLineEdit *Hasta, QLineEdit *DesdeFecha, QLineEdit *HastaFecha)
    {
        EditFormatoImpreso = ui->EditFormatoImpreso;
        DesdeNumero = Desde;
        HastaNumero = Hasta;
        DesdeProveedor = ui->DesdeProveedor;
        HastaProveedor = ui->HastaProveedor;
        DesdeFechaDocumento = DesdeFecha;
        HastaFechaDocumento = HastaFecha;
        VisualizacionPrevia = ui->VisualizacionPrevia;
        pbListar = ui->pbListar;
        pbSalir = ui->pbSalir;
        StatusBar1 = ui->StatusBar1;
        PanelControl = ui->PanelControl;
        Preparar();
    }
    // The form's creation: the height, the tables, the format chooser and the default ranges;
    // then the derived form's presets (AplicarPresets) and a direct print when asked for.
    void CrearFormulario();
    // The ranges of the presets; true when the form has a number preset (the presets are then
    // consumed).
    virtual bool AplicarPresets() = 0;
    // The presets an opener wrote into the form's unit values: with a number preset (not 0)
    // the six ranges take them and the two numbers are cleared; true then.
    bool TomarPresets(int &Desde, int &Hasta, int ProveedorDesde, int ProveedorHasta, TDateTime FechaDesde,
                      TDateTime FechaHasta);
    // Writes the current document's header row and its lines.
    virtual void EscribirDocumento() = 0;
    // Called at the end of every run.
    virtual void FinalizarEjecucion() {}

    // Moves the Proveedor table onto the supplier; false when there is no such supplier.
    bool PosicionarProveedor(int Codigo);
    // The header row's columns shared by both documents: the number, one copy, the address
    // columns with the address block, and, when the supplier exists, his telephone, fax, tax
    // code and own format (ClaveFormato, its "EMail" form for a PDF run, with the suffix).
    // True when the supplier exists.
    bool EscribirCabeceraComun(const QStringList &ColumnasDireccion, const QString &ClaveFormato,
                               const QString &Sufijo);
    // Writes the current document's lines in key order, numbered from 1 in Linea with
    // LineaMemo 0 and the line's own number in LineaRegistro, with the columns both documents
    // share (the description composed by the configuration, quantities, delivery date, state,
    // version and alternative codes); EscribirLinea fills the rest of each row before it is
    // posted.
    void RecorrerLineas(const QString &ConfiguracionDescripcion, const std::function<void()> &EscribirLinea);
    // Whether the run writes a PDF file.
    bool EsEjecucionPDF() const;

private:
    void Preparar();
    void FormClose(TCloseAction &Action);
    void ImprimirDocumentos();

    TDefinicion m_definicion;
    TfGENELIMP *m_motor = nullptr;
};
