#pragma once
// TfGENEVDET: the view-detail grid, a small read-only window that shows the rows behind one
// figure. The caller creates it into fGENEVDET, may set CamposTotalizadores, sets the caption,
// replaces the grid's columns, fills QueryDetalle (a statement) or TablaDetalle (a key range),
// points the grid at DataSource1 and shows it modally; it frees itself on close. The form adds
// totals of chosen fields, filters by value, display masks and a time format for time columns.
#include "platform/ui/Form.h"

#include <QString>

#include <optional>

class QRect;
class TColumn;
class TField;
class TKRMDataSource;
class TKRMDBGrid;
class TKRMQuery;
class TKRMTable;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfGENEVDET;
}

class TfGENEVDET : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEVDET(QObject *Owner = nullptr);
    ~TfGENEVDET() override;

    // Names of numeric fields to total, separated by ";"; empty: no totals. The first empty
    // element ends the list.
    QString CamposTotalizadores;

    TKRMDBGrid *DBGrid1 = nullptr;
    TKRMDataSource *DataSource1 = nullptr;
    TKRMQuery *QueryDetalle = nullptr;
    TKRMTable *TablaDetalle = nullptr;
    TPanel *PanelTotales = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbSalir = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *FiltrarRegistrosporValorIgualA = nullptr;
    TMenuItem *FiltrarRegistrosporValorDesde = nullptr;
    TMenuItem *FiltrarRegistrosporValorHasta = nullptr;
    TMenuItem *CancelarFiltros1 = nullptr;
    TMenuItem *ListadoProgramable1 = nullptr;

    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    Q_INVOKABLE void FormResize(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void FiltrarRegistrosporValorClick(QObject *Sender);
    Q_INVOKABLE void CancelarFiltros1Click(QObject *Sender);
    Q_INVOKABLE void ListadoProgramable1Click(QObject *Sender);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);

    // The window's width for its columns: 41 plus each column's width plus 1, at most the
    // screen's width less 41.
    int AnchoVentana(int AnchoPantalla) const;
    // Fills the totals panel from the grid's dataset (nothing when CamposTotalizadores is
    // empty); the current record ends on the last.
    void CalcularTotales();
    // The text the grid draws itself for a cell: a floating-point or BCD value with its field's
    // mask, a date-time whose field name contains "Hora" as "hh:nn:ss"; none for the grid's own
    // drawing.
    static std::optional<QString> TextoCelda(const TField *Campo);

private:
    void DBGrid1DrawColumnCell(const QRect &Rect, TColumn *Column);

    Ui::TfGENEVDET *ui;
};

// The window being shown; each caller creates a new one into it.
extern TfGENEVDET *fGENEVDET;
