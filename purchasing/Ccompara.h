#pragma once
// TfCCOMPARA: the purchasing parameters form ("Parámetros de Cartera de Compras"), which edits
// the single row of PARACCOM. Opened on an empty table it writes the row of defaults first;
// "&Grabar" posts and offers to restart the program, "&Cancelar" drops the changes, and
// closing refreshes the purchasing module's parameters so the next operation sees them.
#include "platform/ui/Form.h"

class QTabWidget;
class QWidget;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TKRMDataSource;
class TKRMTable;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfCCOMPARA;
}

class TfCCOMPARA : public TForm
{
    Q_OBJECT
public:
    explicit TfCCOMPARA(QObject *Owner = nullptr);
    ~TfCCOMPARA() override;

    TKRMTable *Table1 = nullptr;          // PARACCOM
    TKRMDataSource *DataSource1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheetGeneral = nullptr;
    TDBComboBox *EditSeriesSolicitudes = nullptr;
    TDBComboBox *EditSeriesPedidosC = nullptr;
    TDBComboBox *EditTipoPortes = nullptr;
    TDBEdit *EditPortesPagadosDesde = nullptr;
    TDBComboBox *EditSituacionPedido = nullptr;
    TDBComboBox *EditTipoPedido = nullptr;
    TDBComboBox *EditAlertaAvisosHomologacion = nullptr;
    TDBComboBox *EditCfgDescripcionPedidoC = nullptr;
    TDBComboBox *EditCfgDescripcionEntrada = nullptr;
    TDBComboBox *EditCfgDescripcionFacturaC = nullptr;
    TDBCheckBox *EditTieneImpuestoEcologico = nullptr;
    TDBEdit *EditDiaPago1 = nullptr;
    TDBEdit *EditDiaPago2 = nullptr;
    TDBEdit *EditDiaPago3 = nullptr;
    TDBEdit *EditDesdeFechaVto = nullptr;
    TDBEdit *EditHastaFechaVto = nullptr;
    TDBEdit *EditNuevaFechaVto = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbGrabar = nullptr;
    TSpeedButton *pbCancelar = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbGrabarClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);

private:
    Ui::TfCCOMPARA *ui;
};
