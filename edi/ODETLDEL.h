#pragma once
// TfODETLDEL: "Listado de Documento de Mensaje EDI de Pedido de Cliente". Every stored customer
// message (DELINS) of the chosen range becomes one row of the print engine's Temporal with the
// customer's letterhead, and its lines (LDELINS) rows of LTemporal: consecutive lines of the
// same customer article and unloading point print their article columns once, and a late line
// carries the customer's backlog on pending order lines. The chosen format of the type
// "Mensaje DELINS" prints them.
//
// The maintenance and import forms set PresetListadoMensajeEDI before opening it.
//
// Files: ODETLDEL.cpp (controls, presets, the run), ODETLDEL.ui, ODETLDELFilas.cpp (the rows).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfODETLDEL;
}

// The message range a form that opens the listing gives it; read once and cleared when the
// listing is created.
struct TPresetListadoMensajeEDI
{
    QString DesdeMensaje, HastaMensaje;
};
extern TPresetListadoMensajeEDI PresetListadoMensajeEDI;

class TfODETLDEL : public TForm
{
    Q_OBJECT
public:
    explicit TfODETLDEL(QObject *Owner = nullptr);
    ~TfODETLDEL() override;

    static QString ScriptTemporal();
    static QString ScriptLTemporal();

    // ---- Components
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeNumeroMensaje = nullptr, *HastaNumeroMensaje = nullptr;
    QCheckBox *SoloAtrasosUrgentes = nullptr, *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Listando = false;
    QString ImpresoraIncondicional;  // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    bool ValidacionDatosOK();

    // ---- The rows (ODETLDELFilas.cpp)
    void RellenarCabeceras(TfGENELIMP &Motor);
    void RellenarLineas(TfGENELIMP &Motor, const QString &NumeroMensaje, int CodigoCliente, TDateTime FechaMensaje);
    // The pending quantity of the customer's order lines of the article due by the date.
    static double CantidadAtraso(int CodigoCliente, const QString &CodigoArticulo, TDateTime Fecha);

private:
    void FormCreate();
    void MensajeEstado(const QString &Texto);
    Ui::TfODETLDEL *ui;
};
