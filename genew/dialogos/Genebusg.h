#pragma once
// TfGENEBUSG: the general search "Búsqueda General". The user types words looked for anywhere
// in a row of a table, view or table-valued function (any word, every word with "&", key
// values with "*", one field with "Buscar en field>>"), narrows the rows with field filters and
// picks one row or several. Created once at start-up (unless the classic search is chosen) and
// opened only through BusquedaGeneral. What it remembers per user and table (row limit,
// time-out, opening mode, column layout) is its configuration, stored in the user's
// "DatosBusquedaG" (GenebusgConfiguracion.cpp).
#include "platform/rtl/StringList.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

#include <QColor>

class QPushButton;
class TADOQuery;
class TColumn;
class TClientDataSet;
class TDBNavigator;
class TDataSetProvider;
class TEdit;
class TKRMDBGrid;
class TKRMDataSource;
class TLabel;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENEBUSG;
}

class TfGENEBUSG : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEBUSG(QObject *Owner = nullptr);
    ~TfGENEBUSG() override;

    // The statement's column list, set by the caller before each opening ("*" when empty).
    QString CamposVisibles;

    TPanel *PanelToolBar = nullptr;
    TSpeedButton *pbConfigurar = nullptr;
    TSpeedButton *pbImprimir = nullptr;
    TSpeedButton *pbLimpiar = nullptr;
    TSpeedButton *pb_ConmutarBusqueda = nullptr;
    TLabel *lbTipoBusqueda = nullptr;
    TSpeedButton *pbAyuda_BusquedaGeneral = nullptr;
    TPanel *PanelBuscar = nullptr;
    TEdit *TextoABuscar = nullptr;
    QPushButton *pbFiltrar = nullptr;
    QPushButton *pbBuscar = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TDBNavigator *DBNavigator1 = nullptr;
    QPushButton *pbAceptar = nullptr;
    QPushButton *pbCancelar = nullptr;
    TADOQuery *Query1 = nullptr;
    TDataSetProvider *DataSetProvider1 = nullptr;
    TClientDataSet *ClientDataSet1 = nullptr;
    TKRMDataSource *DataSource1 = nullptr;

    // Prepares the dialog for the object, shows it modally and gives the chosen row's lines
    // (empty when cancelled).
    QString Abrir(const QString &Tabla, const QString &Restriccion, const QString &OpcionesBusqueda);

    // "D", "C", "R", "L", or "L>>" and the field(s) of the limited mode.
    Q_INVOKABLE void ConmutarATipoBusqueda(const QString &Tipo);

    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormClose(QObject *Sender, TCloseAction &Action);
    Q_INVOKABLE void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void pbBuscarClick(QObject *Sender);
    Q_INVOKABLE void pbConfigurarClick(QObject *Sender);
    Q_INVOKABLE void pbFiltrarClick(QObject *Sender);
    Q_INVOKABLE void pbImprimirClick(QObject *Sender);
    Q_INVOKABLE void pbLimpiarClick(QObject *Sender);
    Q_INVOKABLE void pb_ConmutarBusquedaClick(QObject *Sender);
    Q_INVOKABLE void pbAceptarClick(QObject *Sender);
    Q_INVOKABLE void pbAyuda_BusquedaGeneralClick(QObject *Sender);
    Q_INVOKABLE void TextoABuscarChange(QObject *Sender);
    Q_INVOKABLE void DBGrid1DblClick(QObject *Sender);
    Q_INVOKABLE void DBGrid1ColumnMoved(QObject *Sender, int FromIndex, int ToIndex);
    Q_INVOKABLE void DBGrid1TitleClick(const QString &Campo);
    Q_INVOKABLE void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column,
                                           QFlags<TGridDrawStateFlag> State);
    // The ellipsis of a memo cell (also Ctrl+Enter on it): the whole text in the text viewer.
    Q_INVOKABLE void DBGrid1EditButtonClick(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);

    // The configuration as it stands (name=value lines), the stored layout, the last mode.
    const TStringList &Configuracion() const { return m_configuracion; }
    const TStringList &CfgDBGridColumns() const { return m_cfgDBGridColumns; }
    QString CfgModalidadBusqueda() const { return m_cfgModalidadBusqueda; }
    // The field filters, one "name=filter" line per field.
    TStringList &FiltroCampos() { return m_filtroCampos; }
    // The last statement run.
    QString UltimaSentencia() const { return m_ultimaSentencia; }

    // How a cell of the column is drawn for the grid's current record: the text colour
    // (invalid for the grid's own), and, where the grid's default text does not serve (floats
    // with their mask, memos on one line, times), the text and its alignment.
    struct TAspectoCelda
    {
        QColor color;
        bool textoPropio = false;
        QString texto;
        bool derecha = false;
    };
    TAspectoCelda AspectoCelda(TColumn *Column) const;

private:
    friend class TConfiguracionBusquedaG;
    // The check before a search; false refuses it.
    bool ComprobarBusqueda();
    // The lines given back after OK.
    QString LineasResultado();
    // After a search: the grid's columns, titles, layout and order.
    void PrepararRejilla();
    QString ValorConfiguracion(const QString &Nombre) const;
    bool EsDirecta() const;

    // GenebusgConfiguracion.cpp
    static const QString &ConfiguracionInicial();
    void LeerConfiguracionBusqueda();
    void GrabarConfiguracionBusqueda();
    void AplicarFormatoRejilla();
    QString NombreTablaConfiguracion() const;
    QString TextoConfiguracionTabla();

    Ui::TfGENEBUSG *ui;
    TStringList m_configuracion;
    TStringList m_listaCampos;
    TStringList m_filtroCampos;
    TStringList m_filtroCamposInicial;
    TStringList m_cfgDBGridColumns;
    QString m_filtroRestrictivo;
    QString m_nombreTabla;
    QString m_tipoObjeto;
    QString m_cfgBusquedaLimitada;
    QString m_cfgModalidadBusqueda = QStringLiteral("Comprehensiva");
    bool m_dbGrid1Modificado = false;
    QString m_opciones;
    QString m_nombreIndice;
    QString m_camposIndice;
    QString m_proximaOrdenacion = QStringLiteral("Ascendente");
    QString m_ultimaSentencia;
};

extern TfGENEBUSG *fGENEBUSG;

// Opens the general search on a table, view or table-valued function with a restriction and
// options ("Simplificada", "Multiseleccion", "Titulo=", "DatoABuscar="): the chosen row's lines,
// empty when cancelled. Without the dialog, ENoDisponible.
QString BusquedaGeneral(const QString &Tabla, const QString &Restriccion, const QString &Opciones);
