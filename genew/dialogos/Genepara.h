#pragma once
// TfGENEPARA: the global parameters editor "Parámetros Globales", an MDI child of fixed size
// over the company's one row of PARAGENE as the core data module keeps it open
// (ParamGenerales). Its fifteen pages edit printing, tax rates, sales and purchasing defaults,
// currencies and languages, Intrastat, analysis-group profiles, numeric templates, e-mail,
// certificates, web numbering, profit margins and the AI service settings. The row is edited
// under the record lock (another workstation holding it leaves the editors idle); "&Grabar"
// checks the PDF resolution, posts, applies the standard mask, has the main window rebuild its
// menu and offers to restart; "&Cancelar" drops the changes. The mail passwords and the
// service key are stored encrypted and shown masked.
#include "platform/ui/Form.h"

#include <QStringList>

#include <functional>
#include <vector>

class QTabWidget;
class QWidget;
class TDataSource;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TField;
class TKRMTable;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
struct TAjustesParametros;
namespace Ui {
class TfGENEPARA;
}

class TfGENEPARA : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEPARA(QObject *Owner = nullptr);
    ~TfGENEPARA() override;

    TDataSource *DataSource1 = nullptr; // ParamGenerales
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheetGeneral = nullptr;
    QWidget *TabSheetEMail = nullptr;
    TDBComboBox *EditPlantillaNumericaStd = nullptr;
    TDBComboBox *EditOrganismoTributario = nullptr;
    TDBComboBox *EditTipoLetraListados = nullptr;
    TDBComboBox *EditResolucionImpresosPDF = nullptr;
    TDBComboBox *EditModoMargenBeneficio = nullptr;
    TDBEdit *EditMargenBeneficioManoObra = nullptr;
    TDBEdit *EditMargenBeneficioMaterial = nullptr;
    TDBEdit *EditMargenBeneficioExternos = nullptr;
    TDBLookupComboBox *EditCodigoMonedaBase = nullptr;
    TDBLookupComboBox *EditCodigoMonedaEuro = nullptr;
    TDBCheckBox *EditIntrastatActivado = nullptr;
    TDBMemo *EditPlantillaNumericaExt = nullptr;
    TDBMemo *EditCfgCorreoElectronico = nullptr;
    TDBMemo *EditTextoEMailEnvioDocs = nullptr;
    TDBMemo *EditCfgIAG = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbGrabar = nullptr;
    TSpeedButton *pbCancelar = nullptr;
    TSpeedButton *pbLimpiar_Contexto = nullptr;
    // The templates popup of "Plantilla Numérica Extendida".
    TPopupMenu *PopupMenuPlantillas = nullptr;
    TMenuItem *ConfigurarPlantillaNumrica11 = nullptr;
    TMenuItem *ConfigurarPlantillaNumrica21 = nullptr;
    TMenuItem *ConfigurarPlantillaNumrica31 = nullptr;
    TMenuItem *ConfigurarPlantillaNumrica41 = nullptr;
    TMenuItem *ConfigurarPlantillaNumrica51 = nullptr;
    TMenuItem *AsignarlasPlantillasporDefecto1 = nullptr;

    // The control bound to the column (named "Edit" + column), or none.
    QWidget *Control(const QString &Campo) const;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbGrabarClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // Double click or F2 on the e-mail or AI settings memo: the settings editor for it.
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    Q_INVOKABLE void EditTipoLetraListadosDblClick(QObject *Sender);
    Q_INVOKABLE void EditModoMargenBeneficioClick(QObject *Sender);
    Q_INVOKABLE void ConfigurarPlantillaNumrica11Click(QObject *Sender);
    Q_INVOKABLE void ConfigurarPlantillaNumrica21Click(QObject *Sender);
    Q_INVOKABLE void ConfigurarPlantillaNumrica31Click(QObject *Sender);
    Q_INVOKABLE void ConfigurarPlantillaNumrica41Click(QObject *Sender);
    Q_INVOKABLE void ConfigurarPlantillaNumrica51Click(QObject *Sender);
    // Template n (1 to 5): its mask and its words asked, blanks removed.
    void ConfigurarPlantilla(int Numero);
    Q_INVOKABLE void AsignarlasPlantillasporDefecto1Click(QObject *Sender);
    Q_INVOKABLE void pbLimpiar_ContextoClick(QObject *Sender);

protected:
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;

private:
    // ParamGenerales into edit; false when it cannot be (another workstation holds the row).
    bool PonerEnEdicion();
    // The settings editor on one memo's text.
    void EditarAjustes(TDBMemo *Memo, const TAjustesParametros &Ajustes);
    // The secret entries of the two settings fields shown masked and stored encrypted while
    // the form lives; the fields' previous text handlers come back at its end.
    void ProtegerSecretos(TField *Campo, const QStringList &Secretos);
    void CrearMenuPlantillas();

    Ui::TfGENEPARA *ui;
    TKRMTable *m_parametros = nullptr;
    int m_tipoBloqueoAnterior = 0;
    std::vector<std::function<void()>> m_restaurar;
};

extern TfGENEPARA *fGENEPARA;
