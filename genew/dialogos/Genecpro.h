#pragma once
// TfGENECPRO: the programmable listing configuration ("Listado Programable"). One instance,
// fGENECPRO, is created at start and lives for the whole run; each listing shows it modally
// and closing it only hides it.
//
// The user picks the fields and their order, value ranges and filter conditions, adjusts the
// columns on a grid and the page format, and gets the report TfGENELPRO (preview or printer)
// or a spreadsheet. Each table keeps named configurations in FORMLIST (Prefijo = the table's
// name or the caller's alternative name, 20 characters; Nombre).
//
// Two data-source modes, chosen by the toggle pbDatabase_TablaLogica:
// - query mode (up): the listing reads the server table by a statement built in Query1 with the
//   chosen fields, the analysis-group columns of the table's profile, the filters and ranges
//   and an ORDER BY; LaTabla, on the same server table, only tells the fields;
// - table mode (down): the listing reads the caller's table itself; filters and ranges become
//   its filter texts and sorting goes through the temporary table Temporal. Closing restores
//   the table's filters.
// The filter memo enters a statement or a filter only as one condition; anything else is
// refused with "Imposible ejecutar la sentencia SQL. Motivo: " and nothing runs.
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

#include <QStringList>

#include <functional>

class QAction;
class QPlainTextEdit;
class QPushButton;
class QRect;
class QSpinBox;
class QTabWidget;
class QWidget;
class TCheckBox;
class TComboBox;
class TDBLookupComboBox;
class TDBNavigator;
class TDataSet;
class TField;
class TEdit;
class TKRMDBGrid;
class TKRMDataSource;
class TKRMQuery;
class TKRMTable;
class TListBox;
class TSpeedButton;
class TStringGrid;
class TfGENELPRO;
namespace genecpro {
struct RangoCampo;
}
namespace Ui {
class TfGENECPRO;
}

class TfGENECPRO : public TForm
{
    Q_OBJECT
public:
    explicit TfGENECPRO(QObject *Owner = nullptr);
    ~TfGENECPRO() override;

    // Lists the table: Opciones "CamposOrdenadosOFF" keeps the available fields in the data
    // set's order; TituloListado is the standard configuration's title (empty: "Listado
    // programable de la tabla " + the table's name). The mode is the button's at the call.
    // Returns when the dialog is closed.
    void ListadoProgramable(TKRMTable *Tabla, const QString &NombreTablaAlt, const QString &Opciones,
                            const QString &TituloListado);

    // Controls.
    TEdit *Titulo = nullptr;
    TDBLookupComboBox *NombreFormato = nullptr;
    TDBNavigator *DBNavigator1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *PagSeleccionCampos = nullptr, *PagDesdeHasta = nullptr, *PagFiltros = nullptr, *PagAjustar = nullptr;
    TListBox *LBDisponible = nullptr, *LBSeleccionado = nullptr;
    TStringGrid *StringGrid = nullptr;
    TComboBox *ListaCamposFiltros = nullptr, *Operador = nullptr;
    TEdit *Valor = nullptr;
    QPushButton *pbAgregar = nullptr;
    QPlainTextEdit *MemoFiltros = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TCheckBox *FormatoFicha = nullptr, *SepararPorPaginas = nullptr;
    QSpinBox *NumeroColumnasFicha = nullptr, *NumeroLineasMemoFicha = nullptr;
    TComboBox *cbTamanio = nullptr;
    TCheckBox *cbApaisado = nullptr, *VisualizacionPrevia = nullptr, *cbClasificado = nullptr, *LimitarPalabras = nullptr;
    TSpeedButton *pbGuardar = nullptr, *pbGuardar2_Como = nullptr, *pbEliminar = nullptr, *pbRestablecer_Standard = nullptr,
                 *pbFont = nullptr, *pbDatabase_TablaLogica = nullptr, *pbExcel_Exportar = nullptr;
    QPushButton *pbConforme = nullptr, *pbSalir = nullptr;
    // The form's popup menu.
    QAction *Borrarfiltros1 = nullptr, *DeseleccionarTodos1 = nullptr, *SeleccionarTodos1 = nullptr;

    // Non-visual components.
    TKRMTable *Formato = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    TKRMQuery *Query1 = nullptr;
    TKRMDataSource *DSAjustar = nullptr;
    TKRMTable *Temporal = nullptr;
    TKRMTable *LaTabla = nullptr;

    // State of the listing under way.
    TKRMTable *TablaOrigen = nullptr;
    QString NombreTablaAlternativo;
    QString TituloListadoPorDefecto;
    QStringList ListaCampos;
    QStringList ListaTiposCampo;  // name "=" type name
    QStringList ListaClasesCampo; // "Calculado" or "Data"
    QStringList ListaCamposGA;
    QString NombreTablaGA;
    QString FiltrosAnteriores, FiltrosAnterioresCalculados;
    bool FilteredAnterior = false;

    // Run after the report form is made and given its inputs, before it previews or prints.
    std::function<void(TfGENELPRO &Listado)> AlPrepararListado;

    bool ModoTabla() const;

    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormClose(QObject *Sender);
    Q_INVOKABLE void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void NombreFormatoClick(QObject *Sender);
    Q_INVOKABLE void DBNavigator1Click(QObject *Sender);
    // The current configuration changed (another record of FORMLIST, not an edit of the same
    // one): the page "Selección" comes forward.
    void DataSource1DataChange(QObject *Sender, TField *Field);
    // The range grid's cells: titles translated, field names shortened and translated, values
    // as typed, in the look's window-text colour 2 pixels in from the cell's corner.
    void StringGridDrawCell(QObject *Sender, int ACol, int ARow, const QRect &Rect, TGridDrawState State);
    // The text a cell of the range grid shows.
    QString TextoCeldaRangos(int ACol, int ARow) const;
    Q_INVOKABLE void pbAgregarClick(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void pbGuardarClick(QObject *Sender);
    Q_INVOKABLE void pbGuardar2_ComoClick(QObject *Sender);
    Q_INVOKABLE void pbEliminarClick(QObject *Sender);
    Q_INVOKABLE void pbRestablecer_StandardClick(QObject *Sender);
    Q_INVOKABLE void pbFontClick(QObject *Sender);
    Q_INVOKABLE void pbDatabase_TablaLogicaClick(QObject *Sender);
    Q_INVOKABLE void FormatoFichaClick(QObject *Sender);
    Q_INVOKABLE void Borrarfiltros1Click(QObject *Sender);
    Q_INVOKABLE void DeseleccionarTodos1Click(QObject *Sender);
    Q_INVOKABLE void SeleccionarTodos1Click(QObject *Sender);
    // A drag from one list ended on the other: the selected names move.
    void ArrastrarCampos(TListBox *Origen, TListBox *Destino);
    // The page control went from one page to another.
    void PaginaCambiada(QWidget *Anterior, QWidget *Nueva);
    // Activates a page (running the leaving and arriving steps).
    void ActivarPagina(QWidget *Pagina);

    // The conditions of the range grid for the data fields and for the calculated ones.
    // The range grid's rows, one per field of the list.
    QList<genecpro::RangoCampo> RangosRejilla();
    QString CondicionRangos();
    QString CondicionRangosCalculados();
    // Query mode: builds and runs the listing statement; true when it ran.
    bool PrepararConsulta();
    // Table mode: sets the filters and ranges on the data set; false when the filter memo is
    // not one condition.
    bool AplicarFiltrosTabla();
    // "De Lista a Rejilla" or "De Rejilla a Lista".
    void SincronizarListaRejilla(const QString &Direccion);
    // Table mode: the sorted copy of the data set in Temporal.
    void CrearTablaClasificada();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CargarFormato(bool Standard = false);
    QString NombreTablaListado() const;
    QString FormatoFechaModo() const;
    TDataSet *DatosAjustar() const;
    QString TipoCampo(const QString &Campo) const;
    QStringList Seleccionados() const;
    void LlenarRejillaRangos();
    void OcultarColumnasNoVisibles();
    void RestaurarTablaOrigen();
    void EliminarTemporal();
    void EjecutarListado();
    void MarcarCamposImpresos(TDataSet *Datos);

    Ui::TfGENECPRO *ui;
    bool m_camposOrdenados = true;
    bool m_restaurarFiltros = false;
    QWidget *m_paginaActual = nullptr;
    bool m_cambiandoPagina = false;
    // The configuration of FORMLIST the dialog stands on (prefix and name).
    QString m_formatoActual;
};

extern TfGENECPRO *fGENECPRO;

// The listing of a table through fGENECPRO (made when the program has not made it yet) in a
// data-source mode: "" the mode button as it stands; "TablaLogica" the button pressed for the
// call and put back after it; "DataSet" the button pressed and disabled for the call, enabled
// and released after it.
void ListadoProgramableEnModo(TKRMTable *Tabla, const QString &NombreTablaAlt, const QString &Opciones,
                              const QString &TituloListado, const QString &Modo);
