#pragma once
// TfPRODLDHR: "Listado de Rutas", the route sheets of a range of articles and routes. For every
// route it writes one header row into the print engine's Temporal and, into LTemporal, its
// operations (each followed by its alternative operations and a blank line), one more blank
// line and its materials, optionally valued; the engine prints them in a "Hoja Ruta" format.
//
// The routes master presets the four ranges to the route on screen; the form consumes the
// presets when it is created. Typed ranges reach SQL only as quoted literals.
//
// Files: Prodldhr.cpp (controls, presets, the run and the route walk), ProdldhrLineas.cpp (the
// line rows of one route).
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QLineEdit;
class TDataSet;
class TDBLookupComboBox;
class TKRMDataSource;
class TKRMQuery;
class TKRMTable;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfPRODLDHR;
}

class TfPRODLDHR : public TForm
{
    Q_OBJECT
public:
    explicit TfPRODLDHR(QObject *Owner = nullptr);
    ~TfPRODLDHR() override;

    static QString TituloPrograma() { return QStringLiteral("Listado de Rutas"); }

    // The ranges of the next opening; the form copies them into its edits when either article
    // preset is not empty, and clears them.
    static QString DesdeArticuloInicial, HastaArticuloInicial, DesdeRutaInicial, HastaRutaInicial;

    // ---- Components
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeArticulo = nullptr, *HastaArticulo = nullptr, *DesdeRuta = nullptr, *HastaRuta = nullptr;
    TSpeedButton *pbRangoGruposAnalisis = nullptr;
    QCheckBox *ListadoValorado = nullptr, *ListarDescripcionProceso = nullptr, *RutasEnVigor = nullptr,
              *RutasDiscontinuadas = nullptr, *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- State
    bool Listando = false;
    QString GruposAnalisisSeleccionados;
    QString ImpresoraIncondicional; // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbRangoGruposAnalisisClick(QObject *Sender);

    bool FormatoImpresoDefinidoOK();
    // The definition texts of the engine's two tables.
    static QString ScriptTemporal();
    static QString ScriptLTemporal();
    // Fills the engine's two tables with the routes of the ranges.
    void GenerarTemporal(TfGENELIMP &Motor);

private:
    void GenerarLineasRuta(TfGENELIMP &Motor, const QString &Articulo, const QString &Ruta);
    void GenerarLineaOperacion(TfGENELIMP &Motor, TDataSet *Operacion, const QString &Articulo, const QString &Ruta,
                               const QString &NumeroPrincipal, int &Linea);
    void InsertarLineaEnBlanco(TfGENELIMP &Motor, const QString &Articulo, const QString &Ruta, int &Linea);
    void GenerarLineasComponentes(TfGENELIMP &Motor, const QString &Articulo, const QString &Ruta, int &Linea);
    void MensajeEstado(const QString &Texto);
    Ui::TfPRODLDHR *ui;
};
