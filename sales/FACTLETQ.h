#pragma once
// TfFACTLETQ: "Listado de Etiquetas de Envío de Lista de Empaque", shipping labels from the
// packing lists of a range of delivery notes through the print engine: one label row in
// Temporal per label, per container, per package or per article unit, as many as the packing
// rows' label counts say.
//
// Callers preset the note range and the level (the *EtiquetasEmpaque globals, taken when a note
// bound is not 0) and create the form. EtiquetasEmpaqueImpresora ("PDF:" + a path) sends the
// next run to a printer of its own.
#include "platform/ui/Form.h"

#include <QString>

class QRadioButton;
class TCheckBox;
class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfFACTLETQ;
}

extern int DesdeAlbaranEtiquetasEmpaque;  // 0 with HastaAlbaranEtiquetasEmpaque: no preset
extern int HastaAlbaranEtiquetasEmpaque;
extern bool PorContenedorEtiquetasEmpaque;
extern bool PorEnvaseEtiquetasEmpaque;
extern bool PorArticuloEtiquetasEmpaque;
extern QString EtiquetasEmpaqueImpresora;  // the printer of the next run; reset when the form closes

class TfFACTLETQ : public TForm
{
    Q_OBJECT
public:
    explicit TfFACTLETQ(QObject *Owner = nullptr);
    ~TfFACTLETQ() override;

    static QString TituloPrograma() { return QStringLiteral("Listado de Etiquetas de Envío de Lista de Empaque"); }

    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeAlbaran = nullptr, *HastaAlbaran = nullptr, *DesdeCliente = nullptr, *HastaCliente = nullptr,
          *DesdeFecha = nullptr, *HastaFecha = nullptr;
    QRadioButton *PorContenedor = nullptr, *PorEnvase = nullptr, *PorArticulo = nullptr;
    TCheckBox *VisualizacionPrevia = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;

    bool Listando = false;
    TfGENELIMP *Motor = nullptr;

    void pbListarClick(QObject *Sender);
    void pbSalirClick(QObject *Sender);
    // The checks of the selection, warning as they go; false lists nothing.
    bool ValidarCriteriosEtiquetasEmpaque();
    // The label rows of the selected notes into the engine's Temporal; false when the
    // selection could not be run (reported already).
    bool RellenarEtiquetasEmpaque();
    // The definition text of the label table.
    static QString ScriptTemporal();

private:
    void FormCreate();
    Ui::TfFACTLETQ *ui;
};
