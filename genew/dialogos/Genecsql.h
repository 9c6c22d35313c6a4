#pragma once
// TfGENECSQL: the SQL console ("Consultas SQL"), an MDI child. The user writes a statement,
// runs it (button or F9) and sees its rows in a grid. Statements are kept in FILTRO under
// NombreTabla "SQL" (Descripcion: the name; Filtro: the text; Instrucciones: name=value lines
// "Font", "UsuariosAutorizados", "AplicacionesContenedoras"), listed for the current user by
// TModuloDatos::EsConsultaSQLAutorizada. A statement may hold typed variables (":$" text, ":#"
// number, ":&" date, ":*" none, a default in parentheses) asked for at each run, one parameter
// per appearance bound by position. In read-only mode only queries run (a first line that
// begins with "SELECT" or "WITH"); with "Activar/Desactivar Modificación de Datos" down every
// statement runs and the grid writes its edits back. "Cambio de Base de Datos" accepts only
// the name of an existing database of the data folder.
#include "platform/ui/Form.h"

#include <QPoint>
#include <functional>
#include <QString>
#include <QStringList>

class QAction;
class QPlainTextEdit;
class TColumn;
class TField;
class TDBLookupComboBox;
class TDataSet;
class TKRMDBGrid;
class TKRMDataSource;
class TKRMQuery;
class TKRMTable;
class TListBox;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfGENECSQL;
}

class TfGENECSQL : public TForm
{
    Q_OBJECT
public:
    explicit TfGENECSQL(QObject *Owner = nullptr);
    ~TfGENECSQL() override;

    // The settings lines of the selected statement (Instrucciones), kept until saved.
    QStringList ListaInstrucciones;
    // The database the console works on: at creation the company connection's.
    QString NombreBaseDatos;
    bool EstaMoviendoPanelInserciones = false;
    QPoint PosicionInicialMouse;
    QPoint PosicionInicialPanel;

    TKRMTable *Filtro = nullptr;
    TKRMDataSource *DSFiltro = nullptr;
    TDBLookupComboBox *EditDescripcionFiltro = nullptr;
    QPlainTextEdit *SentenciaSQL = nullptr;
    TKRMQuery *QryConsultasSQL = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TPanel *PanelBotones = nullptr;
    TPanel *PanelSentencia = nullptr;
    TPanel *PanelDescripcionFiltro = nullptr;
    TPanel *PanelInserciones = nullptr;
    TListBox *LBComandosSQL = nullptr;
    TListBox *LBTablas = nullptr;
    TListBox *LBCampos = nullptr;
    TListBox *LBOperacion = nullptr;
    TSpeedButton *pbEjecutar = nullptr, *pbGuardar_Filtro = nullptr, *pbGuardar2_FiltroComo = nullptr,
                 *pbEliminar_Filtro = nullptr, *pbEditar = nullptr, *pbGrid = nullptr, *pbDatabase_Cambiar = nullptr,
                 *pbRefrescar = nullptr, *pbUsuarios_RestringirAcceso = nullptr, *pbConfigurar_PersonalizarMenu = nullptr,
                 *pbCopiar_Configuracion = nullptr, *pbCopiar2_AOtrasEmpresas = nullptr, *pbExportar = nullptr,
                 *pbImportar = nullptr, *pbExcel = nullptr, *pbImprimir = nullptr, *pbImprimir2_Apaisado = nullptr,
                 *pbGrafico = nullptr, *pbFont = nullptr, *pbIAG = nullptr, *pbSalir = nullptr;
    TPopupMenu *PopUpGrid = nullptr;
    TMenuItem *BuscarRegistroconValorIguala1 = nullptr, *FiltrarRegistrosporValorIgualA = nullptr,
              *FiltrarRegistrosporValorDesde = nullptr, *FiltrarRegistrosporValorHasta = nullptr,
              *FiltrarRegistrosporValoresDesdeHasta1 = nullptr, *CancelarFiltros1 = nullptr,
              *CancelarOrdenadoPor1 = nullptr;
    QAction *InsertarComandoSQL1 = nullptr, *InsertarTabla1 = nullptr, *InsertarCampo1 = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void pbEjecutarClick(QObject *Sender);
    // Runs the statement box's text (variables asked for) and lays the grid out.
    void EjecutarConsulta();
    Q_INVOKABLE void pbGuardar_FiltroClick(QObject *Sender);
    Q_INVOKABLE void pbGuardar2_FiltroComoClick(QObject *Sender);
    Q_INVOKABLE void pbEliminar_FiltroClick(QObject *Sender);
    Q_INVOKABLE void EditDescripcionFiltroClick(QObject *Sender);
    void DSFiltroDataChange(QObject *Sender, TField *Field);
    void FiltroFilterRecord(TDataSet *DataSet, bool &Accept);
    Q_INVOKABLE void pbEditarClick(QObject *Sender);
    Q_INVOKABLE void pbDatabase_CambiarClick(QObject *Sender);
    Q_INVOKABLE void pbRefrescarClick(QObject *Sender);
    Q_INVOKABLE void pbGridClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);
    void DBGrid1TitleClick(TColumn *Column);
    Q_INVOKABLE void CancelarOrdenadoPor1Click(QObject *Sender);
    Q_INVOKABLE void BuscarRegistroconValorIguala1Click(QObject *Sender);
    Q_INVOKABLE void FiltrarRegistrosporValorClick(QObject *Sender);
    Q_INVOKABLE void FiltrarRegistrosporValoresDesdeHasta1Click(QObject *Sender);
    Q_INVOKABLE void CancelarFiltros1Click(QObject *Sender);
    Q_INVOKABLE void DBGrid1EditButtonClick(QObject *Sender);
    Q_INVOKABLE void InsertarComandoSQL1Click(QObject *Sender);
    Q_INVOKABLE void InsertarTabla1Click(QObject *Sender);
    Q_INVOKABLE void InsertarCampo1Click(QObject *Sender);
    Q_INVOKABLE void LBTablasClick(QObject *Sender);
    void CargaLBCampos();
    Q_INVOKABLE void LBComandosSQLDblClick(QObject *Sender);
    Q_INVOKABLE void LBTablasDblClick(QObject *Sender);
    Q_INVOKABLE void LBCamposDblClick(QObject *Sender);
    Q_INVOKABLE void LBOperacionDblClick(QObject *Sender);
    void PosicionaPanelInserciones();
    Q_INVOKABLE void PanelDescripcionFiltroResize(QObject *Sender);

    // The settings of the statement and the result (users, programs, copies, export,
    // printing, chart, font, AI).
    Q_INVOKABLE void pbUsuarios_RestringirAccesoClick(QObject *Sender);
    Q_INVOKABLE void pbConfigurar_PersonalizarMenuClick(QObject *Sender);
    Q_INVOKABLE void pbCopiar_ConfiguracionClick(QObject *Sender);
    Q_INVOKABLE void pbCopiar2_AOtrasEmpresasClick(QObject *Sender);
    Q_INVOKABLE void pbExportarClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    Q_INVOKABLE void pbExcelClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbGraficoClick(QObject *Sender);
    Q_INVOKABLE void pbFontClick(QObject *Sender);
    Q_INVOKABLE void pbIAGClick(QObject *Sender);

    // The chart of a result: the parameter text and one series line (CR LF ended) per
    // floating-point, BCD, integer or small-integer column: the first Valores rows as points
    // labelled by the first column, the rest added up in a point "Otros" unless it sums 0.
    // The data set's current row ends on the first.
    static void TextoGrafico(TDataSet *Datos, const QString &Titulo, int Valores, bool Tarta, QString &Parametros,
                             QString &Series);

    // Whether the grid is editable now (the mode of the last run).
    bool ModificacionDatos() const;
    // The value of a settings line of ListaInstrucciones (empty when absent).
    QString ValorInstruccion(const QString &Nombre) const;
    // Sets (or adds) the settings lines of a name=value text in ListaInstrucciones.
    void AsignarInstrucciones(const QString &Lineas);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // Closes the query, points it at NombreBaseDatos and fills the tables list.
    void Conectar();
    // The statement's variables as parameters of the query; false when a value cannot be
    // converted (the conversion error goes on to the caller).
    void AsignarVariables();
    void PrepararColumnas();
    void CargarSentenciaActual();
    void SeleccionarDescripcion(const QString &Descripcion);
    void EstadoBotonesSalida(bool Habilitado);
    // After a change of users or programs: the reminder and the offer to save.
    void RecordarGuardar();
    // The statement box's last line, changed by a function, and written back.
    void EditarUltimaLinea(const std::function<void(QString &)> &Cambio);
    QString AliasTablaSeleccionada() const;

    Ui::TfGENECSQL *ui;
};

extern TfGENECSQL *fGENECSQL;
