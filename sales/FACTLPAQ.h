#pragma once
// TfFACTLPAQ: "Listado de Lista de Empaque", the packing lists of a range of delivery notes
// through the print engine: one document row per note in Temporal (the note's addressee,
// commercial data, weights, totals and packing totals) and one line per packing row, or per
// group of rows of one article and packaging, in LTemporal.
//
// Callers preset the ranges (the *ListaEmpaque globals, taken when a note bound is not 0) and
// create the form; with the kernel's ImprimirDirectamente the form lists at once, without
// preview or dialogs, and closes. ListaEmpaqueImpresora ("PDF:" + a path) sends the next run
// to a printer of its own. The invoice range is shown and preset but selects nothing.
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>

class TCheckBox;
class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfFACTLPAQ;
}

extern int DesdeAlbaranListaEmpaque;  // 0 with HastaAlbaranListaEmpaque: no preset
extern int HastaAlbaranListaEmpaque;
extern int DesdeFacturaListaEmpaque;
extern int HastaFacturaListaEmpaque;
extern int DesdeClienteListaEmpaque;
extern int HastaClienteListaEmpaque;
extern TDateTime DesdeFechaListaEmpaque;
extern TDateTime HastaFechaListaEmpaque;
extern QString ListaEmpaqueImpresora;  // the printer of the next run; reset when the form closes

class TfFACTLPAQ : public TForm
{
    Q_OBJECT
public:
    explicit TfFACTLPAQ(QObject *Owner = nullptr);
    ~TfFACTLPAQ() override;

    static QString TituloPrograma() { return QStringLiteral("Listado de Lista de Empaque"); }

    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeAlbaran = nullptr, *HastaAlbaran = nullptr, *DesdeCliente = nullptr, *HastaCliente = nullptr,
          *DesdeFecha = nullptr, *HastaFecha = nullptr, *DesdeFactura = nullptr, *HastaFactura = nullptr;
    TCheckBox *VisualizacionPrevia = nullptr, *AgruparPorLineaAlbaran = nullptr, *EnFormatoLineal = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;

    bool Listando = false;
    TfGENELIMP *Motor = nullptr;

    void pbListarClick(QObject *Sender);
    void pbSalirClick(QObject *Sender);
    // Grouping by note line clears and disables the linear layout.
    void AgruparPorLineaAlbaranClick(QObject *Sender);
    // The checks of the selection, warning as they go; false lists nothing.
    bool ValidarCriteriosListaEmpaque();
    // The document rows of the selected notes and their lines into the engine's tables; false
    // when the selection could not be run (reported already).
    bool RellenarCabecerasListaEmpaque();
    // The definition texts of the document and lines tables.
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

private:
    void FormCreate();
    void RellenarLineasListaEmpaque(int NumeroAlbaran, int CodigoCliente);
    Ui::TfFACTLPAQ *ui;
};
