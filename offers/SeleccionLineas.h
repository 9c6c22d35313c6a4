#pragma once
// TfSeleccionLineas: what the two selection dialogs of the area share, the choice of request
// lines for an offer (TfOPROISOL) and of offer lines for a purchase order (TfOPROIOFE). The
// documents still open of a supplier and our reference are listed in the upper grid; their
// open lines are copied into a per-instance work table (LTemporal) shown in the lower grid,
// with the quantity still pending and the quantity already served. A double click marks a
// whole document or one line ("SI"/"NO"); a marked line takes the closing state when its
// quantity covers what is pending, else the open state, and the buyer may change both. On
// acceptance only the marked lines stay in the work table, for the caller to read in key
// order; any other end leaves it empty. The dialogs write nothing to the company's tables.
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <functional>

class QPushButton;
class QRect;
class TColumn;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TStatusBar;
class Variant;
namespace Ui {
class TfSeleccionLineas;
}

// How one dialog reads its documents.
struct TDefinicionSeleccion
{
    QString TablaCabecera;  // "SOLICTD" / "OFERTAP"
    QString TablaLineas;    // "LSOLICTD" / "LOFERTAP"
    QString CampoNumero;    // "NumeroSolicitud" / "NumeroOferta"
    QString EstadoAbierto;  // the open state of documents and lines
    QString EstadoCubierto; // the state of a line whose quantity covers what is pending
    double Tolerancia = 0;  // added to the quantity before comparing it with the pending one
    QString TituloProgreso; // "Selección de Solicitudes" / "Selección de Ofertas"
    QString TextoLectura;   // "Leyendo Solicitud " / "Leyendo Oferta "
    QString TituloNumero;   // the number column's title in the upper grid
    QString TituloVentana;  // the dialog's caption
    // What the line still waits for, and what was already served of it.
    std::function<double(int Numero, int Linea)> Pendiente;
    std::function<double(int Numero, int Linea)> Servida;
};

class TfSeleccionLineas : public TForm
{
    Q_OBJECT
public:
    ~TfSeleccionLineas() override;

    // Data sets: the documents, their lines, the suppliers and the candidate lines.
    TKRMTable *Cabecera = nullptr, *Lineas = nullptr, *Proveedor = nullptr, *LTemporal = nullptr;
    TKRMDataSource *DataSourceCabecera = nullptr, *DataSourceTemporal = nullptr;

    // Controls.
    TEdit *EditCodigoProveedor = nullptr, *EditNombreProveedor = nullptr, *EditNuestraReferencia = nullptr,
          *EditDescripcionNuestraReferencia = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QPushButton *pbConforme = nullptr, *pbCancelar = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // The numbers (as text) of the documents marked whole in the upper grid.
    QStringList ListaSeleccionada;
    bool EsPrimeraVez = false;

    // Loads the candidate lines of the open documents that match the typed supplier and
    // reference (only once the work table exists).
    void CargarLineas();
    // Double click on the upper grid: marks or unmarks the current document and its lines.
    void DBGrid1DblClick(QObject *Sender);
    // Double click on the lower grid: marks or unmarks the current line.
    void DBGrid2DblClick(QObject *Sender);
    // Leaving a column of a line in edit: the state follows the quantity unless the state
    // column is left, and a pick-list column must hold one of its items (else EAbort).
    void DBGrid2ColExit(QObject *Sender);
    void EditCodigoProveedorExit(QObject *Sender);
    void EditCodigoProveedorDblClick(QObject *Sender);
    void EditNuestraReferenciaDblClick(QObject *Sender);

protected:
    // Lays out the dialog's controls (SeleccionLineas.ui) under the definition's caption.
    TfSeleccionLineas(QObject *Owner, TDefinicionSeleccion Definicion);
    // Sets up grids and events and creates the work table. NombreCabecera and NombreLineas
    // name the two document tables.
    void Inicializar(const QString &NombreCabecera, const QString &NombreLineas);
    // The run: the supplier preset, the modal dialog, and the work table left as described
    // above. True when the buyer accepted.
    bool Ejecutar(int ProveedorInicial);
    // After a search on the reference edit: the chosen document's key fills the reference
    // and its description.
    virtual void ReferenciaElegida(const Variant &Clave) = 0;

    const TDefinicionSeleccion m_def;

private:
    void CrearColumnas();
    void FormCloseQuery(bool &CanClose);
    void DibujarMarca(TKRMDBGrid *Grid, const QRect &Rect, TColumn *Column, bool Marcada, int State);
    // Marks ("SI") or unmarks ("NO") the current candidate line, with the state that follows.
    void MarcarLinea(bool Marcar);
    // The state a marked line takes for its quantity.
    QString EstadoSegunCantidad();
    void ProgresoLectura(bool Abrir);
    Ui::TfSeleccionLineas *ui;
    bool m_cargando = false;
    bool m_cancelando = false;
};
