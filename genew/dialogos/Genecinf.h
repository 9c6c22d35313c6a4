#pragma once
// TfGENECINF: the user report designer ("Configuración de Informes Personalizados"), an MDI
// child. A report is put together from seven lists (tables, columns, restrictions, ordering,
// joins, groups, sums) and a column-width grid; it is stored as one FILTRO row with NombreTabla
// "GeneradorInformes": Descripcion the name, Filtro the SQL text the lists give, Instrucciones
// eleven name=value lines that define the lists, the layout, the users and the programs.
// The runner (TfGENEUINF) executes the stored SQL text; a stored, imported or checked text that
// is not exactly one SELECT is refused.
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPaintEvent;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextBrowser;
class QWidget;
class TKRMTable;
class TModuloDatos;
class TfGENEINIC;
class TListBox;
class TPopupMenu;
class TPanel;
class TSpeedButton;
class TStringGrid;
namespace Ui {
class TfGENECINF;
}

class TfGENECINF : public TForm
{
    Q_OBJECT
public:
    explicit TfGENECINF(QObject *Owner = nullptr);
    ~TfGENECINF() override;

    // ---- Pure parts of the definition (no window needed) -----------------------------------
    // The SQL text of a short definition ("Tablas=", "Campos=", "Restricciones=", "Ordenacion=",
    // "Vinculos=" lines); empty when it holds nothing to select.
    static QString ConstruirSentenciaSQL(const QString &Definicion);
    // The distinct placeholders of an SQL text, each followed by CR LF, signs "#", "&", "$", "*".
    static QString ObtenerVariables(const QString &SentenciaSQL);
    // The column titles of an SQL text, each quoted and followed by CR LF.
    static QString ObtenerTitulos(const QString &SentenciaSQL);
    // The title shown for a column entry.
    static QString TituloColumna(const QString &Columna);
    // The test text validation runs: one row, every placeholder replaced by a harmless literal.
    static QString SentenciaDePrueba(const QString &SentenciaSQL);
    // The width in pixels of a stored percentage of the paper ("-1" stays -1), half to even.
    static int AnchoDePorcentaje(const QString &Porcentaje, bool Apaisado, int PixelesMilimetro);
    // Auto-adjusts the printed widths (not -1) to Milimetros of paper.
    static QList<int> AjustarAnchos(const QList<int> &Anchos, int Milimetros, int PixelesMilimetro);
    // True when the text is exactly one SELECT statement (the server's parser decides).
    static bool SentenciaInformeValida(const QString &SentenciaSQL);

    // ---- The working state -----------------------------------------------------------------
    QLineEdit *edNombreInforme = nullptr;
    TListBox *LBTablas = nullptr, *LBColumnas = nullptr, *LBRestricciones = nullptr, *LBOrdenacion = nullptr,
             *LBVinculos = nullptr, *LBGrupos = nullptr, *LBSumatorios = nullptr;
    TStringGrid *SGFormatoColumnas = nullptr;
    QRadioButton *FormatoColumnar = nullptr, *FormatoFicha = nullptr;
    QSpinBox *NumeroColumnasFicha = nullptr, *NumeroLineasMemoFicha = nullptr;
    QCheckBox *OrientacionApaisada = nullptr, *SepararPorPaginas = nullptr;
    QString UsuariosAutorizados, AplicacionesContenedoras;
    // The hidden memo of the SQL text; the text itself, with its CR LF line ends, is SentenciaSQL.
    QPlainTextEdit *MemoSentenciaSQL = nullptr;
    const QString &SentenciaSQL() const { return m_sentencia; }
    QTextBrowser *WebBrowser1 = nullptr;
    TKRMTable *Filtro = nullptr;
    QTabWidget *PageControl1 = nullptr;
    TPanel *PanelFormatoColumnas = nullptr;
    QWidget *PaintBox1 = nullptr;
    TSpeedButton *pbBuscar = nullptr, *pbNuevo = nullptr, *pbGuardar = nullptr, *pbGuardar2_Como = nullptr,
                 *pbEliminar = nullptr, *pbValidar_Informe = nullptr, *pbImprimir = nullptr,
                 *pbUsuarios_RestringirAUsuarios = nullptr, *pbConfigurar_PersonalizarMenu = nullptr,
                 *pbCopiar_Configuracion = nullptr, *pbCopiar2_AOtrasEmpresas = nullptr, *pbExportar = nullptr,
                 *pbImportar = nullptr, *pbMaximizar = nullptr, *pbAutoajuste = nullptr, *pbSalir = nullptr;
    int PixelesPorMilimetro = 3;

    // ---- Definition, storage and checks ----------------------------------------------------
    void LimpiarInforme();
    void ActualizarSentencia(const QString &Modo);
    QString FormatearSentenciaHTML(const QString &SentenciaSQL) const;
    QString ValidarInforme(const QString &Opciones);
    QString ObtenerInstrucciones() const;
    QString ObtenerOpciones() const;
    QString ObtenerFormatoColumnas() const;
    bool GuardarInforme(const QString &Nombre, const QString &Opciones);
    // Inserts the stored report's row; the reason of a failure, empty when it was written.
    QString InsertarFilaInforme(const QString &Nombre, const QString &Sentencia, const QString &Instrucciones);
    void CargarInforme(const QString &Nombre);
    bool HayCambios();
    // The short definition of the lists, as ConstruirSentenciaSQL reads it.
    QString DefinicionCorta() const;

    // ---- The window ------------------------------------------------------------------------
    Q_INVOKABLE void FormCreate(QObject *Sender);
    void AgregarElemento(TListBox *Lista);
    void EliminarElemento(TListBox *Lista);
    void MoverElemento(TListBox *Lista, int Desplazamiento);
    // The popup menu of every list, acting on the list that has the focus (none: nothing).
    TPopupMenu *PopMenuLB = nullptr;
    TListBox *ListaConFoco() const;
    void AgregarRestriccion();
    void AgregarVinculo();
    void AgregarOrdenacion();
    void AgregarGrupos();
    void AgregarSumatorios();
    void EditarTituloColumna();
    void LBOrdenacionDblClick();
    void AutoajusteClick();
    void DibujarReglaColumnas(QPaintEvent *Evento);
    void SGFormatoColumnasMouseUp();

    Q_INVOKABLE void pbBuscarClick(QObject *Sender);
    Q_INVOKABLE void pbNuevoClick(QObject *Sender);
    Q_INVOKABLE void pbGuardarClick(QObject *Sender);
    Q_INVOKABLE void pbGuardar2_ComoClick(QObject *Sender);
    Q_INVOKABLE void pbEliminarClick(QObject *Sender);
    Q_INVOKABLE void pbValidar_InformeClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbUsuarios_RestringirAUsuariosClick(QObject *Sender);
    Q_INVOKABLE void pbConfigurar_PersonalizarMenuClick(QObject *Sender);
    Q_INVOKABLE void pbCopiar_ConfiguracionClick(QObject *Sender);
    Q_INVOKABLE void pbCopiar2_AOtrasEmpresasClick(QObject *Sender);
    Q_INVOKABLE void pbExportarClick(QObject *Sender);
    Q_INVOKABLE void pbImportarClick(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);
    // The report stored under a name: the two columns that matter, with the text already
    // checked; false when the file holds no usable report.
    bool ImportarTexto(const QString &Texto, const QString &Nombre);
    // The FormatoINI text of the stored report (the export file's content).
    QString TextoExportacion(const QString &Nombre);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QList<TListBox *> Listas() const;
    // The report name quoted for SQL with the marker of user reports.
    static QString CondicionInforme(const QString &Nombre);
    QString PrimerInforme() const;
    // Asks to save when the current report changed; false ends the operation.
    bool GuardarSiCambios(const QString &Pregunta);
    QString CamposTablas(bool ConTipo) const;
    QString TipoCampo(const QString &Campo) const;
    void RecordarCambios();

    // The current SQL text as ConstruirSentenciaSQL gave it.
    QString m_sentencia;
    Ui::TfGENECINF *ui;
};

extern TfGENECINF *fGENECINF;
