#pragma once
// TfGENEBUSQ: the classic table search "Buscar". The user picks a key (an index, or a single
// field), types the values of its fields separated by ";" and gets the rows from that value on
// (approximate), beginning with it (partial) or containing it (phonetic). Created once at
// start-up instead of the general search when BusquedaClasicaActivada is "SI"; the search
// routines set its public fields, show it and read Resultado. The key and options last used
// are remembered per user and table in "DatosBusqueda".
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

#include <QStringList>

class QPushButton;
class QRadioButton;
class TCheckBox;
class TComboBox;
class TDBNavigator;
class TEdit;
class TKRMDBGrid;
class TKRMDataSource;
class TKRMQuery;
class TMenuItem;
class TPopupMenu;
class TPanel;
class TSpeedButton;
class TStatusBar;
namespace Ui {
class TfGENEBUSQ;
}

class TfGENEBUSQ : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEBUSQ(QObject *Owner = nullptr);
    ~TfGENEBUSQ() override;

    // Set by the caller before the modal show, read after it.
    QString NombreTabla;
    QString Filtro;
    QString CamposVisibles;
    QString Resultado;
    int IndiceBusqueda = 0;

    TPanel *PanelBuscar = nullptr;
    TStatusBar *StatusBar1 = nullptr;
    TEdit *DatoABuscar = nullptr;
    TSpeedButton *pbConfigurar_PersonalizarBusqueda = nullptr;
    TPanel *PanelPersonalizarBusqueda = nullptr;
    TComboBox *ListaCamposBusqueda = nullptr;
    TComboBox *NumeroMaximoRegistros = nullptr;
    TCheckBox *ResultadosOrdenados = nullptr;
    TCheckBox *MostrarCamposMemo = nullptr;
    QRadioButton *BusquedaAproximada = nullptr;
    QRadioButton *BusquedaFonetica = nullptr;
    QRadioButton *BusquedaParcial = nullptr;
    TKRMDBGrid *DBGrid1 = nullptr;
    TDBNavigator *DBNavigator1 = nullptr;
    QPushButton *pbConforme = nullptr;
    QPushButton *pbCancelar = nullptr;
    TKRMQuery *Query1 = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *LetraPequena = nullptr;
    TMenuItem *FiltrarRegistrosporValorIguala = nullptr;
    TMenuItem *FiltrarRegistrosporValorDesde = nullptr;
    TMenuItem *FiltrarRegistrosporValorHasta = nullptr;
    TMenuItem *FiltrarRegistrosporValoresDesdeHasta1 = nullptr;
    TMenuItem *CancelarFiltros1 = nullptr;
    TMenuItem *ListadoProgramable1 = nullptr;

    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormClose(QObject *Sender, TCloseAction &Action);
    Q_INVOKABLE void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    Q_INVOKABLE void pbBuscarClick(QObject *Sender);
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbConfigurar_PersonalizarBusquedaClick(QObject *Sender);
    Q_INVOKABLE void ModoBusquedaClick(QObject *Sender);
    Q_INVOKABLE void MostrarCamposMemoClick(QObject *Sender);
    // The grid's popup filters: "=", ">=" or "<=" on the selected field with the value asked.
    Q_INVOKABLE void FiltrarRegistrosporValorClick(const QString &Operador);
    Q_INVOKABLE void FiltrarRegistrosporValoresDesdeHasta1Click(QObject *Sender);
    Q_INVOKABLE void CancelarFiltros1Click(QObject *Sender);
    Q_INVOKABLE void ListadoProgramable1Click(QObject *Sender);
    // Toggles the small grid font: the application's font two points smaller, the fields'
    // display widths halved (ticked) or doubled back (unticked).
    Q_INVOKABLE void LetraPequenaClick(QObject *Sender);
    // Ctrl+L: the grid's font chosen in the font dialog, titles in navy.
    void ElegirFuenteRejilla();
    Q_INVOKABLE void DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column,
                                           QFlags<TGridDrawStateFlag> State);
    // The text a memo cell shows for the grid's current record: its text on one line; a null
    // text for every other cell, which the grid draws itself.
    QString TextoCeldaMemo(TColumn *Column) const;

    // The statement of the search as the controls stand: empty without a key, and when the
    // key typed in "Búsqueda por" is not made of the table's fields.
    QString SentenciaBusqueda();
    // The keys offered, each its fields joined by ";".
    QStringList Claves() const;

private:
    // The key's fields as the table spells them; empty when a part of the key typed is not a
    // column of the table (Rechazado, when given, receives that part).
    QStringList CamposClave(QString *Rechazado) const;
    void ActualizarBarraEstado();
    // After a search: titles, memo widths, masks and date texts of the fields.
    void PrepararCampos();
    void GrabarEleccion();
    QString Modo() const;

    Ui::TfGENEBUSQ *ui;
    QString m_filtroManual;
    bool m_esInicializacionControles = false;
    bool m_buscadoPorUsuario = false;
};

extern TfGENEBUSQ *fGENEBUSQ;
