#pragma once
// TfFACTLALB: "Listado de Albaranes", the delivery notes to the screen, a printer or a PDF
// file through the print engine. The user selects notes by ranges (number, customer, date) or
// by a print list of note numbers, chooses the format, the copies, valued or unvalued
// printing, invoiced and not invoiced notes and the grouping of lots. A run creates the
// engine's Temporal (one row per note) and LTemporal (one row per printed line), fills them
// and prints.
//
// It is the single road by which other code prints a delivery note: callers set the
// ListadoAlbaranes* presets, open the form by class ("TfFACTLALB", "fFACTLALB") for a user
// holding "Listado de Albaranes" (AbrirListado), and, for a PDF, set ListadoAlbaranesImpresora
// to "PDF:" + the path, uncheck VisualizacionPrevia, run pbListarClick and close the form.
// The kernel's ImprimirDirectamente makes the form list at once, without preview or dialogs,
// and close. Every preset is reset when the form closes.
//
// Typed ranges reach SQL only as the numbers and dates they were checked to be, and each line
// of the print list only as an integer; text values are quoted literals.
//
// Files: Factlalb.cpp (controls, presets, checks, selection and the run),
// FactlalbDocumentos.cpp (the document row of each note), FactlalbLineas.cpp (its lines).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QPlainTextEdit;
class TCheckBox;
class TComboBox;
class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfFACTLALB;
}

// ---- Presets of the next opening, with the values InicializarSeleccionListadoAlbaranes gives.
extern int ListadoAlbaranesDesdeAlbaran;       // 0 = none; with the next: the note range taken once
extern int ListadoAlbaranesHastaAlbaran;       // 0 = none
extern int ListadoAlbaranesDesdeCliente;       // 0; taken with the note range
extern int ListadoAlbaranesHastaCliente;       // 0
extern TDateTime ListadoAlbaranesDesdeFecha;   // today; taken with the note range
extern TDateTime ListadoAlbaranesHastaFecha;   // today
extern QString ListadoAlbaranesCodigoImpreso;  // the format preselected; empty = the first offered
extern QString ListadoAlbaranesTipoDocumento;  // IMPRESO.TipoDocumento of the formats offered
extern QString ListadoAlbaranesImpresora;      // printer override of the run; "PDF:" + path writes a PDF
extern bool ListadoAlbaranesFormatoAduana;     // each note in its customs format

// Resets every preset above and lowers the kernel's ImprimirDirectamente.
void InicializarSeleccionListadoAlbaranes();

class TfFACTLALB : public TForm
{
    Q_OBJECT
public:
    explicit TfFACTLALB(QObject *Owner = nullptr);
    ~TfFACTLALB() override;

    // The title of the program, which is also the right that governs it from every road.
    static QString TituloPrograma();
    // Opens the form by class for the current user when the user holds its right (the kernel
    // tells the user otherwise, and the presets are reset); the form, or none.
    static TfFACTLALB *AbrirListado();

    // ---- Components
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeAlbaran = nullptr, *HastaAlbaran = nullptr, *DesdeCliente = nullptr, *HastaCliente = nullptr,
          *DesdeFecha = nullptr, *HastaFecha = nullptr;
    TComboBox *NumeroCopias = nullptr;
    QPlainTextEdit *MemoAlbaranes = nullptr;
    TCheckBox *ListarAlbaranesValorados = nullptr, *ListarAlbaranesValoradosDependiendoCliente = nullptr,
              *AgruparArticulosConDistintoLote = nullptr, *ListarAlbaranesFacturados = nullptr,
              *ListarAlbaranesNoFacturados = nullptr, *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- Data sets: the offered formats, the selected notes, the lines of one note.
    TKRMQuery *Impreso = nullptr, *QueryAlbaran = nullptr, *QueryLAlbaran = nullptr;
    TKRMDataSource *DSImpreso = nullptr;

    // ---- State
    bool Listando = false;             // a run is in progress
    // Decisions on the note being written, taken with its document row and read by its lines:
    QString AlbaranValoradoCliente;    // "SI": the note prints valued
    QString CfgLineasAlternativas;     // "+"-separated order-heading items; "NO": no headings
    bool DetallarRutaEnAlbaran = false; // the route components follow each line
    // The engine of the run in progress (its Temporal and LTemporal), none outside a run.
    TfGENELIMP *Motor = nullptr;

    // ---- The form and the run (Factlalb.cpp)
    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void MemoAlbaranesDblClick(QObject *Sender);
    Q_INVOKABLE void ListarAlbaranesValoradosClick(QObject *Sender);
    // The checks of the selection, warning as they go; false stops the run.
    bool ValidacionSeleccionOK();
    // Selects the notes and fills both tables of the engine (a document row, then its lines).
    void CrearTablasImpresionAlbaranes();
    // The lines of the print list that read as integers, as those integers written out,
    // sorted as texts and without duplicates.
    QStringList NumerosListaImpresion() const;
    // The condition of the notes selected: the print list's notes when it has text (empty when
    // none of its lines is a delivery note), else the three ranges.
    QString CondicionSeleccion() const;
    // The note is listed under the invoiced / not invoiced boxes.
    bool AlbaranIncluido(int NumeroAlbaran) const;

    // ---- The document row of the note on which QueryAlbaran stands (FactlalbDocumentos.cpp):
    // appends and posts it, takes the note's decisions, then writes its lines.
    void GenerarCabeceraAlbaran();
    // The definition text of Temporal.
    static QString ScriptTemporal();

    // ---- The lines of the current note (FactlalbLineas.cpp); Linea is the caller's counter,
    // advanced by one for each row written.
    void CrearLineasImpresionAlbaran();
    QString ObtenerReferenciaPedido();
    void AgregarLineaPedido(int &Linea);
    void AgregarLineaSeparadora(int &Linea);
    // The definition text of LTemporal.
    static QString ScriptLTemporal();

private:
    void CargarFormatos();
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;
    Ui::TfFACTLALB *ui;
};

extern TfFACTLALB *fFACTLALB;
