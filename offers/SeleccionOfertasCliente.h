#pragma once
// TSeleccionOfertasCliente: the choice of customer-offer lines ("Seleccionar las Ofertas a
// Incorporar") shared by the request for quotation and the customer order. The user picks a
// customer, sees its offers still "Ofertada" (OFERTA) and their "Ofertada" lines (LOFERTA), and
// marks whole offers or single lines. The lines are copied into a per-instance work table
// (LTemporal) shown under the current offer, each with the quantity already taken into customer
// orders; a marked line is "Aceptada" when its quantity covers what is still pending on the
// offer line, else "Ofertada". The caller creates the dialog, runs ImportacionOfertas, reads
// the marked rows of LTemporal (every offer, key order) and frees the dialog, which writes
// nothing to the company's tables and drops its work table when it goes. Each user gives its
// own grid columns and the customer shown on opening.
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

class QPushButton;
class QRect;
class QSplitter;
class TColumn;
class TDBEdit;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TKRMTable;
class TPanel;
class TStatusBar;
namespace Ui {
class TSeleccionOfertasCliente;
}

// One grid column: field (none: the mark drawn from the offers marked whole), title, width.
struct TColumnaSeleccionOfertas
{
    const char *campo;
    const char *titulo;
    int ancho;
    bool soloLectura;
};

class TSeleccionOfertasCliente : public TForm
{
    Q_OBJECT
public:
    // Nombre: the form's object name; the columns of the offers grid and of the lines grid
    // (the lines' state column gets the states' pick list).
    TSeleccionOfertasCliente(QObject *Owner, const QString &Nombre, std::initializer_list<TColumnaSeleccionOfertas> ColumnasOfertas,
                             std::initializer_list<TColumnaSeleccionOfertas> ColumnasLineas);
    ~TSeleccionOfertasCliente() override;

    // Data sets: the customers, the customer's open offers, the lines of one offer while
    // loading, and the candidate lines.
    TKRMTable *Cliente = nullptr, *LTemporal = nullptr;
    TKRMQuery *Oferta = nullptr, *LOferta = nullptr;
    TKRMDataSource *DSCliente = nullptr, *DSOferta = nullptr, *DSLTemporal = nullptr;

    // Controls.
    TPanel *PanelCliente = nullptr;
    TEdit *EditCodigoCliente = nullptr;
    TDBEdit *EditNombreCliente = nullptr;
    QPushButton *pbConforme = nullptr, *pbCancelar = nullptr;
    QSplitter *Splitter1 = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    // The numbers (as text) of the offers marked whole in the offers grid.
    QStringList ListaOfertaSeleccionada;
    // Set when the dialog is shown: the customer it then shows loads nothing.
    bool EsPrimeraVez = false;

    // The run: true when the buyer accepted. LTemporal then holds exactly the marked lines of
    // every offer, unlinked from the offers grid; otherwise it is empty.
    bool ImportacionOfertas();

    // Leaving the customer edit: the customer is looked up and its offers loaded; an unknown
    // code (or one that is no whole number) is refused with the focus back on the edit.
    Q_INVOKABLE void EditCodigoClienteExit(QObject *Sender);
    Q_INVOKABLE void EditCodigoClienteDblClick(QObject *Sender);
    // Reads the customer's "Ofertada" offers and their "Ofertada" lines into LTemporal.
    void CargarOfertas();
    // Double click on the offers grid: marks or unmarks the current offer and its lines.
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    // Double click on the lines grid: marks or unmarks the current line.
    Q_INVOKABLE void DBGrid2DblClick(QObject *Sender);
    // Leaving a column of a line in edit: the state follows the quantity unless the state
    // column is left, and a pick-list column must hold one of its items (else EAbort).
    Q_INVOKABLE void DBGrid2ColExit(QObject *Sender);

protected:
    // The customer code written into the edit when the dialog is shown: by default the first
    // customer of CLIENTE.
    virtual QString ClienteAlMostrar();

private:
    void CrearColumnas(std::initializer_list<TColumnaSeleccionOfertas> ColumnasOfertas,
                       std::initializer_list<TColumnaSeleccionOfertas> ColumnasLineas);
    void CrearTemporal();
    void FormShow();
    void FormCloseQuery(bool &CanClose);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void DibujarMarca(TKRMDBGrid *Grid, const QRect &Rect, TColumn *Column, bool Marcada);
    // Appends the offer's "Ofertada" lines; false when they cannot be read.
    bool AnadirLineas(int NumeroOferta);
    // Marks ("SI") or unmarks ("NO") the current candidate line, with the state that follows.
    void MarcarLinea(bool Marcar);
    // "Aceptada" when the line's quantity covers what is still pending on the offer line.
    QString EstadoSegunCantidad();
    bool ConfirmarCliente();

    Ui::TSeleccionOfertasCliente *ui;
    // Rows may be added to LTemporal only while the offers load.
    bool m_cargando = false;
    bool m_enCarga = false;
    bool m_temporalCreada = false;
    // The customer whose offers are loaded (the found CLIENTE row's code).
    int m_codigoCliente = 0;
};
