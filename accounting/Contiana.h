#pragma once
// TfCONTIANA: "Reparto de Contabilidad Analítica", the modal dialog in which the distribution
// of one accounting item over analytic accounts (analytic journal, "SI") or cost centres
// ("CC") is proposed and, where the account asks for it, edited before the analytic posting
// writes it. The posting creates the dialog, sets the public fields, calls InicializaDatos or
// InicializaDatosCC, shows it modally when needed, reads the rows of Temporal (and the rows
// selected in the grid) and frees it. The dialog never writes to the accounting tables.
#include "platform/ui/Form.h"

#include <QString>

class TDataSet;
class TKRMDBGrid;
class TKRMDataSource;
class TKRMTable;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfCONTIANA;
}

class TfCONTIANA : public TForm
{
    Q_OBJECT
public:
    explicit TfCONTIANA(QObject *Owner = nullptr);
    ~TfCONTIANA() override;

    // ---- Set by the caller before the proposal.
    double ImporteOrigen = 0;    // the amount to distribute
    bool EsDelDebe = true;       // the distributed item is a debit item
    QString TipoRepartoAnalitica; // the account's distribution kind
    QString CodigoCuenta;        // the distributed item's account
    QString NumeroDocumento;     // the item's document ("year/number" for a document)
    QString DBNameTablaSQL;      // table prefix of the statements (database + ".dbo.", or empty)

    // ---- Components.
    TKRMTable *Temporal = nullptr; // CuentaAnalitica (key), Importe, Tipo, CuentaRefleja
    TKRMDataSource *DSTemporal = nullptr;
    TLabel *EtiquetaReparto = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TPanel *PanelTitulos = nullptr;
    TLabel *TituloCuentaAnalitica = nullptr, *TituloCuentaRefleja = nullptr;
    TSpeedButton *pbConforme = nullptr, *pbCancelar = nullptr, *pbSalir = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *SeleccionMultiple = nullptr, *InicializarReparto = nullptr, *Salir1 = nullptr;

    // True in the cost-centre mode ("CC"), read from the accounting parameters at creation.
    bool ModoCentrosCoste() const { return m_modoCC; }

    // The proposal: mode "SI" (an earlier distribution of the document for the kind
    // "Documento", else the account's rules) and mode "CC" (the rules, the rounding
    // difference on the first row).
    void InicializaDatos();
    void InicializaDatosCC();

    // ---- Handlers.
    Q_INVOKABLE void FormActivate(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void Salir1Click(QObject *Sender);
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    Q_INVOKABLE void DBGrid1ColExit(QObject *Sender);
    Q_INVOKABLE void PopupMenu1Popup(QObject *Sender);
    // From the menu (Sender the item) the check mark is toggled; with nullptr the mode is only
    // applied.
    Q_INVOKABLE void SeleccionMultipleClick(QObject *Sender);
    Q_INVOKABLE void InicializarRepartoClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    void TemporalBeforePost(TDataSet *DataSet);
    void TemporalNewRecord(TDataSet *DataSet);
    void TemporalCalcFields(TDataSet *DataSet);
    void DSTemporalDataChange();

    // The check of one column of the row being edited; false after the warning.
    bool ValidarColumna(const QString &Campo);
    // The sum of Importe over the rows.
    double SumaImportes();

private:
    void FormCreate();
    void FormDestroy();
    void CrearColumnas();
    void CrearMenu();
    void VaciarTemporal();
    // Appends a row; a row the table refuses is cancelled and skipped.
    bool AgregarFila(const QString &Cuenta, double Importe, const QString &Tipo, const QString &Refleja);
    // An earlier distribution of the document: true when rows were appended.
    bool RepartoPorDocumento();
    void RepartoPorReglas();
    void MostrarTitulos();
    QString Titulo(const QString &Tabla, const QString &Columna, const QString &Clave, const QString &Codigo);

    bool m_modoCC = false;
    bool m_cargando = false;
    QString m_tablaTemporal;
    Ui::TfCONTIANA *ui;
};
