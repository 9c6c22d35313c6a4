#pragma once
// TfCALIGAMA: the control plans master "Maestro de Gamas de Control" over GCNTROL, one plan at
// a time: its header (level, modality, countable parts, observations), its characteristics
// (LGCNTROL) in the grid of the page "Generales" and its hand-kept revision history (HGCNTROL)
// in the grid of the page "Histórico". A plan is deleted with its lines and history in one
// unit of work, by itself or in a multiple deletion; duplicating copies the plan and its lines.
// The inspection entry opens it by class on the plan of its report.
#include "genew/dialogos/FormularioMaestro.h"

class QTabWidget;
class QWidget;
class TDataSet;
class TDBComboBox;
class TDBEdit;
class TSpeedButton;
namespace Ui {
class TfCALIGAMA;
}

class TfCALIGAMA : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfCALIGAMA(QObject *Owner = nullptr);
    ~TfCALIGAMA() override;

    static QString TituloPrograma();

    // The lines (Table2) and the history (Table3) of the current plan.
    TKRMTable *Table2 = nullptr, *Table3 = nullptr;
    TKRMDataSource *DataSource2 = nullptr, *DataSource3 = nullptr;
    TDBEdit *EditCodigo = nullptr, *EditDescripcion = nullptr, *EditNivelModificacion = nullptr;
    TDBComboBox *EditModalidad = nullptr;
    QTabWidget *PageControl1 = nullptr, *PageControl2 = nullptr;
    QWidget *TabGeneral = nullptr, *TabObservaciones = nullptr, *TabGenerales = nullptr, *TabHistorico = nullptr;
    TKRMDBGrid *DBGridLineas = nullptr, *DBGridHistorico = nullptr;
    TSpeedButton *pbDocumentacionElectronica = nullptr, *pbDuplicar = nullptr, *pbImprimir = nullptr;

    Q_INVOKABLE void Eliminar1Click(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    // Posts the table given (the plan when none): a failure cancels its changes and, unless
    // it is a silent abort, says why.
    Q_INVOKABLE void GrabarDatos(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbDocumentacionElectronicaClick(QObject *Sender);
    // Copies the plan with its lines and history to other companies.
    Q_INVOKABLE void CopiarRegistrosaOtrasEmpresas1Click(QObject *Sender);
    Q_INVOKABLE void DBGrid1EditButtonClick(QObject *Sender);
    // F2 on the code of a new plan: the chosen article's code becomes the plan's.
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    // The lower range of a tolerance's prompts and the upper: "10...20" proposes 10 and 20.
    static QString EspecificacionDesde(const QString &Especificacion);
    static QString EspecificacionHasta(const QString &Especificacion);
    // Asks both bounds of the current line's specification and stores them joined by "...";
    // two empty answers leave it as it was.
    void EditarEspecificacion();
    // Ctrl+Delete in a grid outside editing: asks and deletes the row of its table.
    void DBGridKeyDown(TKRMDBGrid *Grid, int &Key, Qt::KeyboardModifiers Shift);
    // A page change while lines or history are being edited is refused.
    void PageControl2Change();

protected:
    void ValoresIniciales() override;

private:
    void CrearTablas();
    void CrearControles();
    // Posts (or cancels) the three tables in order.
    void GrabarTablas();
    void TablaBeforeInsert(TKRMTable *Tabla);
    void Table2NewRecord();
    void TableAfterPost(TKRMTable *Tabla);
    void DataSourceStateChange();
    void DBGridEnter(TKRMDBGrid *Grid);
    void Table1AfterScroll();
    // The lines and history of the plan go with it in a multiple deletion, in the plan's own
    // unit of work.
    void Table1BeforeDelete();
    // Deletes the rows of the plan's lines and history through their tables.
    void EliminarDetalles();

    QWidget *m_paginaAnterior = nullptr;
    Ui::TfCALIGAMA *ui;
};
