#pragma once
// TfCCOMLETI: "Listado de Etiquetas de Registros de Entrada". One label row per goods-receipt
// line of the chosen ranges (or of every range of the stored list "Etiqueta Recepcion" the
// receipt form builds) goes into the print engine's Temporal, with as many copies as asked (a
// number, the received quantity or the quantity in the alternative unit), the article's EAN
// code, the supplier's code of the article, the DataMatrix pictures of both codes, the
// receipt's document responsibility, its inspection report and a sale price of the chosen
// tariff; then the engine prints them in the chosen format of the kind "Etiqueta Recepcion".
// "PDF:" + a path in ImpresoraIncondicional writes the labels to that file.
//
// Typed receipt and line limits and label counts reach the tables only as the integers they
// were checked to be; article limits are compared in the program, by character codes.
//
// Files: CCOMLETI.cpp (controls, presets, the stored list, checks, the run),
// CCOMLETIFilas.cpp (the label rows).
#include "platform/ui/Form.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TCheckBox;
class TComboBox;
class TEdit;
class TKRMDataSource;
class TKRMTable;
class TDBLookupComboBox;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfCCOMLETI;
}

// Selection presets: set by a caller (the goods-receipt entry) before it creates the form,
// applied by its creation when either receipt preset is not empty, then emptied.
extern QString EtiquetasDesdeRegistro;
extern QString EtiquetasHastaRegistro;
extern QString EtiquetasDesdeLinea;
extern QString EtiquetasHastaLinea;
extern QString EtiquetasDesdeArticulo;
extern QString EtiquetasHastaArticulo;
// The stored list of ranges as last read or edited: one range per line, seven items separated
// by "|" (DesdeRegistro, HastaRegistro, DesdeLinea, HastaLinea, DesdeArticulo, HastaArticulo,
// NumeroCopias).
extern QString EtiquetasListaRangos;

class TfCCOMLETI : public TForm
{
    Q_OBJECT
public:
    explicit TfCCOMLETI(QObject *Owner = nullptr);
    ~TfCCOMLETI() override;

    // ---- Components
    TKRMTable *Impreso = nullptr; // IMPRESO, range "Etiqueta Recepcion"
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeRegistro = nullptr, *HastaRegistro = nullptr, *DesdeLinea = nullptr, *HastaLinea = nullptr,
          *DesdeArticulo = nullptr, *HastaArticulo = nullptr;
    TComboBox *NumeroCopias = nullptr, *NumeroTarifa = nullptr;
    TCheckBox *ClasificadoPorArticulo = nullptr, *VisualizacionPrevia = nullptr;
    TSpeedButton *pbSeleccionar_PorRangos = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- State
    bool Listando = false;
    QString ImpresoraIncondicional; // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbSeleccionar_PorRangosClick(QObject *Sender);

    // The checks of the selection, warning as they go; false stops the listing.
    bool DatosListadoOK();

    // ---- The label rows (CCOMLETIFilas.cpp); Motor is the running engine
    // Every range of the stored list in order, or the form's single range.
    void GenerarEtiquetas(TfGENELIMP &Motor);
    // The rows of one range: Limites holds DesdeRegistro, HastaRegistro, DesdeLinea,
    // HastaLinea, DesdeArticulo and HastaArticulo; Copias a number or one of the two words.
    void EtiquetarRango(TfGENELIMP &Motor, const QStringList &Limites, const QString &Copias);
    // The labels of a line: the received quantity, the quantity in the alternative unit (the
    // received one when that is 0), or the typed number; 1 when none of them gives a count.
    static int CopiasLinea(const QString &Copias, double Cantidad, double Cantidad2);
    // Whether the article code lies between the limits, both included, compared character by
    // character by their codes (upper and lower case differ).
    static bool ArticuloEnRango(const QString &Codigo, const QString &Desde, const QString &Hasta);
    // The DataMatrix symbol of a code as the bytes of a BMP picture; empty when it cannot be
    // drawn.
    static QByteArray DataMatrixBMP(const QString &Codigo);
    // The definition text of the engine's Temporal.
    static QString ScriptTemporal();
    // The two words of the copies box.
    static QString CopiasPorCantidad();
    static QString CopiasPorCantidadUnitaria();
    // The parameter block of the stored list's editor.
    static QString ParametrosSeleccionRangos();

private:
    // The range button's caption colour: the warning colour while a stored list exists.
    void ColorearSeleccionRangos();
    Ui::TfCCOMLETI *ui;
};
