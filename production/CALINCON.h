#pragma once
// TfCALINCON: "Introducción de Informes de No Conformidad", the non-conformity reports
// (NOCONFM) one at a time on the record layout of the master-record template. A report names
// the document it arose on ("AL:", "RE:", "OF:", "OT:" or "II:"), which fills its quantity,
// article and account; its five texts take the description of their analysis group; the page
// "Resolución" records the resolution. A resolved report is changed or deleted only with the
// process right "Revocar Informes de No Conformidad Resueltos"; the two generate buttons
// resolve the report and create its follow-up in one unit of work. The form writes NOCONFM
// only.
//
// Files: CALINCON.cpp (creation, states, posting, the rules on resolved reports, generating,
// printing), CALINCONValidacion.cpp (field checks, analysis groups, calculated fields,
// look-ups).
#include "genew/dialogos/FormularioMaestro.h"

#include <QString>

class QTabWidget;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TDBRadioGroup;
class TKRMDataSource;
class TTablaCamposCalculados;
namespace Ui {
class TfCALINCON;
}

class TfCALINCON : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfCALINCON(QObject *Owner = nullptr);
    ~TfCALINCON() override;

    static QString TituloPrograma();
    // The process right that lets a user change or delete a resolved report.
    static QString ProcesoRevocar();
    // The five types and the destinations of the pieces, as stored.
    static QStringList TiposNoConformidad();
    static QStringList DestinosPiezas();

    // ---- Data sets (Table1 on NOCONFM, DataSource1: from the template)
    TTablaCamposCalculados *Informes = nullptr;
    TKRMTable *Operario = nullptr;
    TKRMDataSource *DSOperario = nullptr;

    // ---- Controls (CALINCON.ui)
    TDBEdit *EditNumeroInforme = nullptr, *EditFecha = nullptr, *EditNumeroDocumento = nullptr,
            *EditDocumentoRelacionado = nullptr, *EditDeclarante = nullptr, *EditCodigoCuenta = nullptr,
            *EditCodigoArticulo = nullptr, *EditCantidad = nullptr, *EditGrAnalisisDescripcionNC = nullptr,
            *EditGrAnalisisAccInmediataNC = nullptr, *EditGrAnalisisRepercusionNC = nullptr,
            *EditGrAnalisisMotivoNC = nullptr, *EditGrAnalisisAccCorrectoraNC = nullptr;
    TDBComboBox *EditOrigen = nullptr, *EditSituacion = nullptr, *EditTipoNC = nullptr;
    TDBLookupComboBox *EditOpAccCorrectora = nullptr, *EditOpCompAccCorrectora = nullptr;
    TDBRadioGroup *TipoDestino = nullptr;
    TSpeedButton *pbDocumentacionElectronica = nullptr, *pbGenerar_Inutilidad = nullptr,
                 *pbGenerar2_Recuperable = nullptr, *pbImprimir = nullptr;
    QTabWidget *PageControl1 = nullptr;

    // ---- Checks and look-ups (CALINCONValidacion.cpp)
    // The checks of one control's field, or of every field with none; warns on each failure.
    bool ValidacionCamposOK(QObject *Control = nullptr);
    // The description of the control's analysis group replaces the text of its memo.
    void AsignarDescripcionGrupoAnalisis(QObject *Control);
    Q_INVOKABLE void ValidacionWinControl(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    void Table1CalcFields();

    // ---- Commands (CALINCON.cpp)
    // Accept: posts the report; a number another workstation took meanwhile is replaced by
    // the next one.
    Q_INVOKABLE void GrabarDatos(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    // Resolves the current report and creates its follow-up of the button's type.
    Q_INVOKABLE void pbGenerarInforme(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbDocumentacionElectronicaClick(QObject *Sender);
    void EditOrigenDropDown();

protected:
    void ValoresIniciales() override;
    void EliminarRegistroActual() override;

private:
    void Table1BeforeEdit();
    void Table1BeforeDelete();
    void Table1BeforePost();
    void Table1AfterScroll();
    bool PuedeRevocar() const;
    // Posts the pending new report; a taken number is replaced by the next one (a bounded
    // number of times) and the user told.
    void GrabarNuevo();
    // The analysis-group edit's memo field; empty for any other control.
    static QString MemoDelGrupo(const QString &CampoGrupo);
    TField *CampoDe(QObject *Control) const;

    Ui::TfCALINCON *ui;
};
