#pragma once
// TfPRODLDRA: "Listado de Rutas Auxiliares de Documentos", the route copies that customer-offer
// lines carry (RUTAAUX, document = offer "/" line) with their operations, alternative
// operations and components. An ordinary format ("Hoja Ruta Auxiliar") is printed by the print
// engine: one header row per route with the offer line's quantity and, valued, its cost
// breakdown, margin and net price, and its lines with total times and unit prices for that
// quantity. A format declaring extra line sections is printed by the report TfPRQRLDR2, with
// its own detail options.
//
// The customer-offer entry presets the six ranges and shows the form modally; the form
// consumes the presets when it is created. Typed ranges reach SQL only as quoted literals.
//
// Files: PRODLDRA.cpp (controls, presets, the format kind, the run, the header rows),
// PRODLDRALineas.cpp (the line rows of one route).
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
class TfPRODLDRA;
}

class TfPRODLDRA : public TForm
{
    Q_OBJECT
public:
    explicit TfPRODLDRA(QObject *Owner = nullptr);
    ~TfPRODLDRA() override;

    static QString TituloPrograma() { return QStringLiteral("Listado de Rutas Auxiliares de Documentos"); }
    static QString TipoDocumento() { return QStringLiteral("Hoja Ruta Auxiliar"); }

    // The ranges of the next opening; taken (and cleared) when either document preset is set.
    static QString DesdeDocumentoInicial, HastaDocumentoInicial, DesdeArticuloInicial, HastaArticuloInicial, DesdeRutaInicial,
        HastaRutaInicial;

    // ---- Components
    TKRMQuery *Impreso = nullptr;
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    QLineEdit *DesdeDocumento = nullptr, *HastaDocumento = nullptr, *DesdeArticulo = nullptr, *HastaArticulo = nullptr,
              *DesdeRuta = nullptr, *HastaRuta = nullptr;
    TPanel *PanelListado1 = nullptr, *PanelListado2 = nullptr, *PanelPrevia = nullptr, *PanelControl = nullptr;
    QCheckBox *ListadoValorado = nullptr, *ListarDescripcionProceso = nullptr, *DetalleOperacionesInternas = nullptr,
              *DetalleOperacionesExternas = nullptr, *DetalleComponentes = nullptr, *DetalleMargenes = nullptr,
              *TotalesFinales = nullptr, *VisualizacionPrevia = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- State
    bool Listando = false;
    bool EsListadoConfigurable = false;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void DSImpresoDataChange(QObject *Sender);

    bool FormatoImpresoDefinidoOK();
    static QString ScriptTemporal();
    static QString ScriptLTemporal();
    void GenerarTemporal(TfGENELIMP &Motor);

private:
    void ListadoConfigurable();
    void GenerarLineasRuta(TfGENELIMP &Motor, const QString &Documento, const QString &Articulo, const QString &Ruta);
    void GenerarLineaOperacion(TfGENELIMP &Motor, TDataSet *Operacion, const QString &Documento, const QString &Articulo,
                               const QString &Ruta, const QString &NumeroPrincipal, double Q, int &Linea);
    void InsertarLineaEnBlanco(TfGENELIMP &Motor, const QString &Documento, const QString &Articulo, const QString &Ruta,
                               int &Linea);
    void GenerarLineasComponentes(TfGENELIMP &Motor, const QString &Documento, const QString &Articulo, const QString &Ruta,
                                  int &Linea);
    void MensajeEstado(const QString &Texto);
    Ui::TfPRODLDRA *ui;
};
