#pragma once
// TfCALIINSP: the inspection entry "Introducción de Inspecciones" over INSPECC, one report at
// a time, with its lines (LINSPECC) in the grid: a report names the inspected document and
// its control plan, and a new report takes the plan's characteristics as its lines. The form
// checks the document and proposes the quantity from it, checks a line's mean value against
// its specification, keeps the report's state in step with its lines, posts a finished report
// through the production data module and offers the non-conformity reports of a rejected one.
// A report is deleted with its lines, its non-conformity reports and the reversal of its
// posting in one unit of work.
//
// Files: CALIINSP.cpp (creation, new reports, posting, lines, deletion, commands),
// CALIINSPValidacion.cpp (the checks of the header and of a line, the document's data),
// CALIINSPBusquedas.cpp (the searches of the document, the demerit, a receipt line's report
// and a line's characteristic).
#include "genew/dialogos/FormularioMaestro.h"

class QTabWidget;
class QWidget;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TPanel;
class TSpeedButton;
class TTablaCamposCalculados;
namespace Ui {
class TfCALIINSP;
}

class TfCALIINSP : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfCALIINSP(QObject *Owner = nullptr);
    ~TfCALIINSP() override;

    static QString TituloPrograma();
    // The four verdicts of a line, as stored.
    static QStringList EstadosLinea();

    // ---- Data sets (Table1 on INSPECC and DataSource1: from the template)
    TTablaCamposCalculados *Informes = nullptr;
    TKRMTable *Table2 = nullptr, *Table3 = nullptr, *Demerito = nullptr, *Operario = nullptr;
    TKRMDataSource *DataSource2 = nullptr, *DataSource3 = nullptr, *DSDemerito = nullptr, *DSOperario = nullptr;

    // ---- Controls (CALIINSP.ui)
    TDBEdit *EditNumeroInforme = nullptr, *EditFecha = nullptr, *EditNumeroDocumento = nullptr, *EditCantidadBuenas = nullptr,
            *EditImporte = nullptr, *EditTiempo = nullptr, *EditEstado = nullptr;
    TDBComboBox *EditCodigoGama = nullptr, *EditGradoAvance = nullptr;
    TDBLookupComboBox *EditCodigoDemerito = nullptr, *EditOperario = nullptr;
    TPanel *PanelOF = nullptr;
    QTabWidget *PageControl1 = nullptr;
    TSpeedButton *pbGenerar_InformeInspeccionAuto = nullptr, *pbDuplicar = nullptr, *pbAccederA_InformeNoConformidad = nullptr,
                 *pbDocumentacionElectronica = nullptr, *pbAccederA2_AccesoGama = nullptr, *pbImprimir2_Etiquetas = nullptr,
                 *pbImprimir = nullptr, *pbVer_BusquedaEspecial = nullptr;

    // "Cabecera" while the form posts the lines it made from the plan.
    QString Origen;
    bool EstaInsertandoGama = false;
    bool DuplicandoInspeccion = false;
    // The header fields changed in the current edit (only the demerit is recorded).
    QStringList CamposModificados;

    // ---- Checks (CALIINSPValidacion.cpp)
    // The checks of the control left, or all of them with none: the header's while it is
    // being edited, else the current line's. Warns on each failure.
    bool ValidacionCamposOK(QObject *Control = nullptr);
    // The control plans that fit the report's document become the plan list.
    void EditCodigoGamaEnter();
    Q_INVOKABLE void ValidacionWinControl(QObject *Sender);
    void EditCantidadBuenasExit();

    // ---- Commands (CALIINSP.cpp)
    Q_INVOKABLE void GrabarDatos(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void Eliminar1Click(QObject *Sender);
    Q_INVOKABLE void pbGenerar_InformeInspeccionAutoClick(QObject *Sender);
    Q_INVOKABLE void pbDuplicarClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbImprimir2_EtiquetasClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA_InformeNoConformidadClick(QObject *Sender);
    Q_INVOKABLE void pbAccederA2_AccesoGamaClick(QObject *Sender);
    Q_INVOKABLE void pbDocumentacionElectronicaClick(QObject *Sender);
    // Deletes every report shown, each with its lines, after a warning about the receipts.
    Q_INVOKABLE void EliminacionMultiple1Click(QObject *Sender);
    // Copies the report with its lines to other companies.
    Q_INVOKABLE void CopiarRegistrosaOtrasEmpresas1Click(QObject *Sender);
    // The search of the document (by the kind of reference typed) or of the demerit, written
    // into the report; a cancelled search changes nothing.
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    // The search of goods-receipt lines, positioning the reports on the chosen line's report.
    Q_INVOKABLE void pbVer_BusquedaEspecialClick(QObject *Sender);
    // On the "Línea" column: the search of control-plan characteristics; the chosen one
    // becomes the line's characteristic.
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    // The ellipsis of a line's column: puts the line in edit; on "..." the memo viewer of the
    // line's extended description.
    Q_INVOKABLE void DBGrid1EditButtonClick(QObject *Sender);
    // Positions the form on the report; false when there is none of that number.
    bool IrAInforme(int NumeroInforme);

protected:
    void ValoresIniciales() override;
    // Entering the plan list offers the plans of the document; leaving the demerit or the
    // operator checks it. The form already watches every event of the application.
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;

private:
    void CrearTablas();
    void CrearControles();
    void Table1CalcFields();
    void Table1BeforeEdit();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1BeforeDelete();
    void Table1AfterScroll();
    void Table2NewRecord();
    void Table2BeforePost();
    void Table2AfterPost();
    void Table2AfterDelete();
    void DataSourceStateChange();
    void MostrarPanelOF();
    // Posts the pending new report; a number another workstation took meanwhile is replaced
    // by the next one (a bounded number of times) and the user told.
    void GrabarNuevo();
    void GrabarLinea();
    // The lines of a new report, one per characteristic of its plan.
    void GenerarLineasGama();
    // What the lines say: "Pendiente" (a pending line comes first), "No Aceptado" (a rejected
    // line comes first) or "Completo".
    QString ResultadoLineas();
    // Posts a finished or rejected report and offers the non-conformity reports of a rejected
    // one; false when the posting failed.
    bool PostearSiTerminado(const QString &Resultado);
    // The unit of work over a change of a complete report (the reversal of its posting, the
    // write and the posting again), opened by the before-post step of the header or the line
    // when none is open; Propia tells that step opened it. False, after the warning, when it
    // cannot be opened, or an open one has already failed.
    bool AbrirUnidadCambio(bool &Propia);
    // Ends that unit when Cambio says a post opened it (and clears Cambio): with the changes when
    // Correcto and it has not failed, else without them (after the warning when Avisar); the
    // caller's unit, when the form did not open it, is only marked failed.
    void CerrarUnidadCambio(bool &Cambio, bool Propia, bool Correcto, bool Avisar);
    void ComprobarNoConformidadesArticulo();
    // The line's characteristic in the report's plan: its description goes into the line; a
    // missing one is warned of.
    void LeerCaracteristica();
    // The header's document, operator and date as they were when its edit began.
    QString m_documentoAnterior, m_operarioAnterior, m_fechaAnterior;
    bool m_lineaDelUsuario = false;
    // The header's or the line's post is changing a complete report, in a unit of work the form
    // opened (Propia) or the caller's.
    bool m_cambioCabecera = false, m_cabeceraPropia = false;
    bool m_cambioLinea = false, m_lineaPropia = false;

    Ui::TfCALIINSP *ui;
};
