#pragma once
// TfGENEUSQL: the SQL query tool, an MDI child that runs one saved statement of the SQL console
// for end users (the kernel's "Adicional" menu entries open it by class and call
// EjecutarConsultaSQL with the statement's description). A statement with variables shows a
// panel with one box per variable and "Aplicar"; one without runs at once (a statement that is
// not a query runs once, says so and closes the form). Results go through a provider into a
// client data set; with "Activar/Desactivar Modificación de Datos" down its edits are kept and
// "Guardar los cambios realizados en la consulta" writes them to the statement's one table by
// its primary key in one unit of work.
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

class TClientDataSet;
class TDataSetProvider;
class TEdit;
class TField;
class TKRMDBGrid;
class TKRMDataSource;
class TKRMQuery;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TStatusBar;
namespace Ui {
class TfGENEUSQL;
}

class TfGENEUSQL : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEUSQL(QObject *Owner = nullptr);
    ~TfGENEUSQL() override;

    QString SentenciaSQL;
    QString Instrucciones;
    bool EsConsultaInteractiva = false;
    bool EsPrimeraConsulta = true;
    // One label and one box per variable appearance, in order.
    QList<TLabel *> lbParametros;
    QList<TEdit *> edParametros;

    TKRMQuery *QryConsultasSQL = nullptr;
    TDataSetProvider *DataSetProvider1 = nullptr;
    TClientDataSet *ClientDataSet1 = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TPopupMenu *PopUpGrid = nullptr;
    TMenuItem *FiltrarRegistrosporValorIgualA = nullptr, *FiltrarRegistrosporValorDesde = nullptr,
              *FiltrarRegistrosporValorHasta = nullptr, *CancelarFiltros1 = nullptr;
    TPanel *PanelParametros = nullptr, *PanelParametrosInterno = nullptr, *Separador = nullptr, *PanelGrid = nullptr,
           *PanelBotones = nullptr;
    TLabel *LBPanelParametros = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TSpeedButton *pbAplicar = nullptr, *pbEditar = nullptr, *pbEjecutar = nullptr, *pbImprimir = nullptr,
                 *pbImprimir2_Apaisado = nullptr, *pbExportar = nullptr, *pbImportar = nullptr, *pbExcel_Exportar = nullptr,
                 *pbGuardar_Cambios = nullptr, *pbFont = nullptr, *pbSalir = nullptr;

    // Opens the saved statement of that description (entry point of the menu entries).
    Q_INVOKABLE void EjecutarConsultaSQL(const QString &Descripcion);
    // Builds and shows the variables panel.
    void EjecutarConsultaInteractiva(const QString &Sentencia, const QString &Ajustes);
    // Runs the statement with the boxes' values; Salida is empty on success, else
    // "Error: No ha sido posible realizar la consulta SQL".
    void EjecutarConsulta(const QString &Sentencia, const QString &Ajustes, QString &Salida);
    // Checks the boxes' values (a repeated variable's box takes the first one's text first);
    // every invalid value is reported; true when all are valid.
    bool ValoresCorrectos();

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbEjecutarClick(QObject *Sender);
    Q_INVOKABLE void pbEditarClick(QObject *Sender);
    Q_INVOKABLE void pbGuardar_CambiosClick(QObject *Sender);
    Q_INVOKABLE void pbFontClick(QObject *Sender);
    Q_INVOKABLE void pbExportarClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    Q_INVOKABLE void pbExcel_ExportarClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void FiltrarRegistrosporValorClick(QObject *Sender);
    Q_INVOKABLE void CancelarFiltros1Click(QObject *Sender);
    Q_INVOKABLE void DBGrid1EditButtonClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);

    // Whether the statement is a query: with line breaks as blanks and trimmed, it begins with
    // "SELECT" or "WITH".
    static bool EsConsulta(const QString &Sentencia);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void PrepararRejilla();
    void AjustarTamano();
    int Escala(int Valor) const;

    Ui::TfGENEUSQL *ui;
};

extern TfGENEUSQL *fGENEUSQL;
