#pragma once
// TfOPROPARA: the supplier-offer parameters, the single row of PARAOPRO edited on one page:
// whether requests and offers are numbered by series, and how the printed description of
// their lines is composed. A company without the row gets its default row as the form opens.
// Closing the form refreshes the area module's parameters, so the numbering and the documents
// follow the saved values at once.
#include "platform/ui/Form.h"

class QTabWidget;
class TDataSource;
class TDBComboBox;
class TKRMTable;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfOPROPARA;
}

class TfOPROPARA : public TForm
{
    Q_OBJECT
public:
    explicit TfOPROPARA(QObject *Owner = nullptr);
    ~TfOPROPARA() override;

    TKRMTable *Table1 = nullptr;
    TDataSource *DataSource1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabGeneral = nullptr;
    TDBComboBox *cbSeriesSolicitudes = nullptr;
    TDBComboBox *cbSeries = nullptr;
    TDBComboBox *cbCfgDescripcionSolicitud = nullptr;
    TDBComboBox *cbCfgDescripcionOferta = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbGrabar = nullptr;
    TSpeedButton *pbCancelar = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    // Posts the edited row and closes the form through the kernel's closing of parameters,
    // which offers to restart the program.
    Q_INVOKABLE void pbGrabarClick(QObject *Sender);
    // Drops the change and closes the form.
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);

private:
    // Every value is accepted.
    bool ValidacionOK() { return true; }

    Ui::TfOPROPARA *ui;
};
