#pragma once
// TfGENEMLIS: the list dialog ("Mantenimiento de Lista"). A modal grid over a temporary table
// `Temporal` in which the user edits, chooses from or restricts a list of rows that lives only
// in memory. The kernel's list editor and range editor create it, make and fill the temporary
// table, set the fields below, show it modally, read `Temporal` back and delete the table.
//
// Two modes, told apart by TipoInterfaz: list maintenance (empty) and range selection
// ("SeleccionDesdeHasta": one row per field with the columns "Campo", "ValorDesde" and
// "ValorHasta"). The first column of the table is the line number "GENEMLISLinea"; a column
// "EstiloLinea" carries each row's font colour, font style and background colour.
#include "platform/ui/Form.h"

#include <QFlags>
#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QWidget;
class TColumn;
class TDataSet;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMTable;
class TMenuItem;
class TPopupMenu;
enum class TGridDrawStateFlag;
namespace Ui {
class TfGENEMLIS;
}

// The window geometry the drivers pass to the dialog (0: not set) and in which the dialog
// leaves its own when it closes.
struct TFormatoVentanaLista
{
    int Left = 0;
    int Top = 0;
    int Height = 0;
    int Width = 0;
};
extern TFormatoVentanaLista FormatoVentanaLista;

class TfGENEMLIS : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEMLIS(QObject *Owner = nullptr);
    ~TfGENEMLIS() override;

    // Components.
    TKRMTable *Temporal = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    QWidget *PanelTotales = nullptr;
    QLabel *LBTextoTotales = nullptr;
    QLabel *LBTotales = nullptr;
    QWidget *PanelBotones = nullptr;
    QPushButton *pbAceptar = nullptr;
    QPushButton *pbRestablecer = nullptr;
    QPushButton *pbCancelar = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *FiltrarRegistrosporValorIgualA = nullptr;
    TMenuItem *FiltrarRegistrosporValorDesde = nullptr;
    TMenuItem *FiltrarRegistrosporValorHasta = nullptr;
    TMenuItem *FiltrarRegistrosporValoresDesdeHasta = nullptr;
    TMenuItem *CancelarFiltros = nullptr;
    TMenuItem *VerDetalle1 = nullptr;
    TMenuItem *ListadoProgramable1 = nullptr;

    // Published fields, set by the drivers before the dialog is shown.
    QStringList DatosOriginales;     // one line per row as shown at opening, "|" after each column
    QStringList ListaReglasCalculo;  // "Column:Target>expression" or "Column:Target->Copiar"
    QStringList ListaTablasConexion; // "Table>Column" or "Table>Column>?"
    QStringList ListaValoresLimite;  // range mode: "lower|upper" per field
    QStringList ListaCampos;         // range mode: the field definitions ("Name,type,…")
    QString CamposTotalizadores;     // column names summed in the totals panel, ";"-separated
    bool OpcionNoRedimensionarDBGrid = false;
    bool PermitirInsercion = true;
    QString TipoInterfaz;
    int PrevFormLeft = 0;
    int PrevFormTop = 0;
    int PrevFormHeight = 0;
    int PrevFormWidth = 0;

    // The row check and calculation run when a column, the grid or the row is left.
    bool RegistroActualOK();
    void CalculaTotales();
    void ActualizarTotales();
    bool ModoRango() const;

    // Published handlers.
    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormResize(QObject *Sender);
    Q_INVOKABLE void FormClose(QObject *Sender);
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    Q_INVOKABLE void DBGrid1ColExit(QObject *Sender);
    Q_INVOKABLE void DBGrid1Exit(QObject *Sender);
    Q_INVOKABLE void pbRestablecerClick(QObject *Sender);
    Q_INVOKABLE void FiltrarRegistrosporValorClick(QObject *Sender);
    Q_INVOKABLE void FiltrarRegistrosporValoresDesdeHastaClick(QObject *Sender);
    Q_INVOKABLE void CancelarFiltrosClick(QObject *Sender);
    Q_INVOKABLE void VerDetalle1Click(QObject *Sender);
    Q_INVOKABLE void ListadoProgramable1Click(QObject *Sender);
    void TemporalBeforeInsert(TDataSet *DataSet);
    void TemporalNewRecord(TDataSet *DataSet);
    void TemporalBeforePost(TDataSet *DataSet);
    void TemporalAfterDelete(TDataSet *DataSet);
    void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column,
                               QFlags<TGridDrawStateFlag> State);

private:
    void AplicarReglasCalculo(const QString &columna);
    bool ComprobarTablasConexion(const QString &columna);
    bool ComprobarValorRango(const QString &columna);
    QString DefinicionCampoFila() const;
    void AjustarColumnas();
    QString TextoFila() const;
    void CargarFilas(const QStringList &filas);
    QString ValorTablaConexion(const QString &tabla, const QString &columna, bool busqueda);

    Ui::TfGENEMLIS *ui;
};
