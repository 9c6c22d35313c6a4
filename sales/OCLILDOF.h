#pragma once
// TfOCLILDOF: the customer-offer document "Listado de Documento de Oferta". For every offer of
// the chosen ranges it writes one header row into the print engine's Temporal (the offer, its
// customer, agent, payment, currency, carrier, responsibility and, for a valued offer, its
// totals) and one row per offer line into LTemporal, optionally followed by the operations and
// components of the line's auxiliary route; then the engine prints each offer in the format of
// IMPRESO chosen here or named by the customer. Callers (the offer entry, the mailing of an
// offer) preset the selection in SeleccionListadoOferta before creating the form; "PDF:" + a
// path in ImpresoraIncondicional writes the document to that file.
//
// Typed ranges reach SQL only as the numbers and dates they were checked to be. Offers are
// taken by number, lines by Linea, route operations by NumeroOperacion and components by
// NumeroSecuencia.
//
// Files: OCLILDOF.cpp (controls, presets, checks, the run), OCLILDOFCabeceras.cpp (the header
// rows), OCLILDOFLineas.cpp (the line rows and the route breakdown).
#include "platform/rtl/DateTime.h"
#include "platform/ui/Form.h"

#include <QString>

class TCheckBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TDBLookupComboBox;
class TPanel;
class TSpeedButton;
class TStatusBar;
class TfGENELIMP;
namespace Ui {
class TfOCLILDOF;
}

// The selection a caller writes before creating the form. When either offer number is not 0
// the creation fills every range from here and sets both numbers back to 0; CodigoImpreso
// (the format preselected) and TipoDocumento (the only type of format offered) keep the value
// the last caller gave them.
struct TSeleccionListadoOferta
{
    int DesdeOferta = 0, HastaOferta = 0;
    TDateTime DesdeFechaOferta = 0, HastaFechaOferta = 0;
    int DesdeCliente = 0, HastaCliente = 0;
    int DesdeAgente = 0, HastaAgente = 0;
    int DesdeResponsableCuenta = 0, HastaResponsableCuenta = 0;
    QString CodigoImpreso;
    QString TipoDocumento;
};
extern TSeleccionListadoOferta SeleccionListadoOferta;

class TfOCLILDOF : public TForm
{
    Q_OBJECT
public:
    explicit TfOCLILDOF(QObject *Owner = nullptr);
    ~TfOCLILDOF() override;

    // ---- Components
    TKRMQuery *Impreso = nullptr;  // the formats offered
    TKRMDataSource *DSImpreso = nullptr;
    TDBLookupComboBox *EditFormatoImpreso = nullptr;
    TEdit *DesdeOferta = nullptr, *HastaOferta = nullptr, *DesdeCliente = nullptr, *HastaCliente = nullptr,
          *DesdeFechaOferta = nullptr, *HastaFechaOferta = nullptr, *DesdeAgente = nullptr, *HastaAgente = nullptr,
          *DesdeResponsableCuenta = nullptr, *HastaResponsableCuenta = nullptr;
    TCheckBox *ListarOfertasValoradas = nullptr, *ListarOfertasValoradasDependiendoCliente = nullptr,
              *OpcionDetallarComponentesEnOferta = nullptr, *OpcionDetallarOperacionesEnOferta = nullptr,
              *VisualizacionPrevia = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbListar = nullptr, *pbSalir = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // ---- State
    bool Listando = false;
    bool DetallarRutaEnOferta = false;  // the current offer's lines get their route cost prices
    QString OfertaValoradaCliente;      // "SI"/"NO" for the offer being written
    QString ImpresoraIncondicional;     // empty, or the engine's device ("PDF:" + path)

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbListarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    // The checks of the selection, warning as they go; false stops the listing.
    bool ValidacionSeleccionOK();

    // ---- The rows (OCLILDOFCabeceras.cpp, OCLILDOFLineas.cpp); Motor is the running engine
    void GenerarDocumentos(TfGENELIMP &Motor);
    // The lines of the offer just written, numbered from 1 on.
    void GenerarLineasOferta(TfGENELIMP &Motor, int NumeroOferta, int CodigoCliente, bool Valorada);
    // The route breakdown after a line; takes and advances the running counter.
    void GenerarDesgloseRutaAuxiliar(TfGENELIMP &Motor, int NumeroOferta, int Linea, const QString &CodigoArticulo,
                                     const QString &Version, double Cantidad, int &Contador);
    // A separator row; advances the counter.
    static void InsertarLineaEnBlanco(TfGENELIMP &Motor, int NumeroOferta, int &Contador);
    // The definition texts of the engine's two tables.
    static QString ScriptTemporal();
    static QString ScriptLTemporal();

private:
    // The format list: the types preset, or the offers' own types.
    void CargarFormatos();
    static int EnteroDe(const TEdit *Edit);
    Ui::TfOCLILDOF *ui;
};

extern TfOCLILDOF *fOCLILDOF;
