#pragma once
// TfOPROIOFC: the choice of customer-offer lines for a request for quotation ("Seleccionar las
// Ofertas a Incorporar"). The buyer picks a customer, sees its offers still "Ofertada" (OFERTA)
// and their "Ofertada" lines (LOFERTA), and marks whole offers or single lines. The lines are
// copied into a per-instance work table (LTemporal) shown under the current offer, each with the
// quantity already taken into customer orders; a marked line is "Aceptada" when its quantity
// covers what is still pending on the customer-offer line, else "Ofertada". The request entry
// creates the dialog, runs ImportacionOfertas, reads the marked rows of LTemporal (every offer,
// key order) and ListaOfertaSeleccionada, and frees the dialog, which writes nothing to the
// company's tables and drops its work table when it goes.
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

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
class TfOPROIOFC;
}

class TfOPROIOFC : public TForm
{
    Q_OBJECT
public:
    explicit TfOPROIOFC(QObject *Owner = nullptr);
    ~TfOPROIOFC() override;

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

private:
    void CrearColumnas();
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

    Ui::TfOPROIOFC *ui;
    // Rows may be added to LTemporal only while the offers load.
    bool m_cargando = false;
    bool m_enCarga = false;
    bool m_temporalCreada = false;
    // The customer whose offers are loaded (the found CLIENTE row's code).
    int m_codigoCliente = 0;
};
