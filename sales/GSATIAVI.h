#pragma once
// TfGSATIAVI: the dialog "Seleccionar los Avisos a Incorporar" of the delivery-note entry. It
// shows the resolved service notices of one customer and lets the user mark those to bring
// into a note (a double click marks or unmarks a row), or reach one notice of any customer by
// search. It only selects: after ImportacionAvisos the caller reads ListaAvisoSeleccionado
// (empty after "&Cancelar") and the current row of Aviso, and checks the customers itself.
#include "platform/ui/Form.h"

#include <QStringList>

class TDBEdit;
class TEdit;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TSpeedButton;
namespace Ui {
class TfGSATIAVI;
}

// The customer whose notices are shown first (0: the first customer, whose code is then
// stored here); the delivery-note entry sets it to the note's customer.
namespace Gsatiavi {
extern int CodigoClienteAvisos;
} // namespace Gsatiavi

class TfGSATIAVI : public TForm
{
    Q_OBJECT
public:
    explicit TfGSATIAVI(QObject *Owner = nullptr);
    ~TfGSATIAVI() override;

    TKRMTable *Aviso = nullptr, *Cliente = nullptr;
    TKRMDataSource *DSAviso = nullptr, *DSCliente = nullptr;
    TEdit *EditCodigoCliente = nullptr;
    TDBEdit *EditNombreCliente = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TSpeedButton *pbSeleccionar_UnAviso = nullptr, *pbConforme = nullptr, *pbCancelar = nullptr;

    // The notices marked, as text, in the order they were marked.
    QStringList ListaAvisoSeleccionado;
    // Emptied when the customer edit is left.
    QStringList ListaAvisoAFiltrar;
    // The user accepted the choice.
    bool ProcesandoDatos = false;
    // Set when the dialog is shown: the first positioning of the customer loads nothing.
    bool EsPrimeraVez = false;

    // Shows the dialog modally; Gsatiavi::CodigoClienteAvisos is its input.
    void ImportacionAvisos();

    Q_INVOKABLE void EditCodigoClienteExit(QObject *Sender);
    Q_INVOKABLE void EditCodigoClienteDblClick(QObject *Sender);
    // Marks or unmarks the current notice.
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    Q_INVOKABLE void pbSeleccionar_UnAvisoClick(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);

private:
    void FormShow();
    // The customer record moved (after the first time): its resolved notices, none marked.
    void DSClienteDataChange();

    Ui::TfGSATIAVI *ui;
};
