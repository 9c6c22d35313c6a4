#pragma once
// TKRMDBGrid: the data grid of every form. Over the platform grid it adds:
// - paging over a TKRMTable, which holds only a window of rows: the vertical scroll bar and
//   the paging keys move the table itself (loading the next or previous window), and the
//   thumb only tells whether the table is at its beginning, its end or in between;
// - the popup items "Exportar a Excel" (the visible columns and every row of the data set to
//   an .xlsx or CSV file) and "Preguntar a la IA" (the rows the grid shows, handed to the AI
//   assistant through the hook ProcPreguntarIA);
// - an optional fixed row height;
// - the link to its TKRMDataSource (MyGrid), through which a TKRMTable finds the grid that
//   shows it (the table reads the grid's VisibleRowCount and MultiSelect properties and the
//   data source calls SetScrollPosicion by name).
#include "platform/ui/DBGrid.h"

#include <QObject>
#include <QString>

#include <functional>

class TKRMTable;
class TbcExcel;

// The AI assistant's entry for grids: the exported file, the origin text and the answer.
// Empty until the kernel's configuration loading sets it.
using TProcPreguntarIA = std::function<void(const QString &Archivo, const QString &Origen, QString &Respuesta)>;
extern TProcPreguntarIA ProcPreguntarIA;

// The dialogs of the export, replaceable (tests answer them). Defaults: the platform's
// save-file dialog and standard message dialogs.
struct TKRMDBGridDialogos
{
    // Save-file dialog: title, filter (platform form "A (*.x)|*.X|…"), proposed name and
    // filter index (1-based) in, chosen name and filter index out; false when cancelled.
    std::function<bool(QWidget *Padre, const QString &Titulo, const QString &Filtro, QString &Nombre,
                       int &IndiceFiltro)>
        GuardarArchivo;
    // Warning with an OK button.
    std::function<void(QWidget *Padre, const QString &Texto)> Aviso;
    // Question with Yes and No; true for Yes.
    std::function<bool(QWidget *Padre, const QString &Texto)> Pregunta;
    // Opens a file with the desktop's program for it.
    std::function<void(const QString &Archivo)> AbrirArchivo;
};
TKRMDBGridDialogos &DialogosKRMDBGrid();
// Puts the default dialogs back.
void RestaurarDialogosKRMDBGrid();

class TKRMDBGrid : public TDBGrid
{
    Q_OBJECT
    Q_PROPERTY(int CustomRowHeight READ CustomRowHeight WRITE SetCustomRowHeight)
    Q_PROPERTY(bool UseCustomRowHeight READ UseCustomRowHeight WRITE SetUseCustomRowHeight)
public:
    explicit TKRMDBGrid(QWidget *Owner = nullptr);
    ~TKRMDBGrid() override;

    // Moves the form's key-down handler to FOldKeyDownEvent and installs the grid's own,
    // applies the custom row height and adds the popup items. Nothing of this in design mode.
    // It runs once: a grid of a form is loaded as its form's components are, at the latest
    // when it is first shown; a grid that stands on no form only when called.
    void Loaded() override;
    bool DesignMode() const { return m_designMode; }
    void SetDesignMode(bool On) { m_designMode = On; }

    // The data source; reading it aligns each column's title like its column when the grid
    // draws no column lines.
    TDataSource *GetDataSource();
    TDataSource *DataSource() { return GetDataSource(); }
    void SetDataSource(TDataSource *Source) override;
    // Turning multi-selection on reopens a TKRMTable so that it loads every row.
    void SetOptions(TDBGridOptions Options) override;

    int CustomRowHeight() const { return FCustomRowHeight; }
    void SetCustomRowHeight(int Value);
    bool UseCustomRowHeight() const { return FUseCustomRowHeight; }
    void SetUseCustomRowHeight(bool Value);
    void ApplyRowHeight();

    // Places the thumb: top at the table's beginning, bottom at its end, middle otherwise.
    Q_INVOKABLE void SetScrollPosicion();
    // Writes the visible columns and every row of the data set to a spreadsheet (.xlsx) or a
    // CSV file; true when a file was written. Opciones: "SinDialogo" (silent), "FormatoCSV".
    bool ExportarAExcel(const QString &NombreFichero, const QString &Opciones);
    // Hands the rows the grid shows to the AI assistant (through ProcPreguntarIA).
    void PreguntarIAGrid();

    // The key-down and vertical-scroll messages over a TKRMTable.
    void Mensaje_KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    void Mensaje_VScroll(TScrollCode Code, int Pos);

    std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)> FOldKeyDownEvent;
    int FCustomRowHeight = 20;
    bool FUseCustomRowHeight = false;

protected:
    void WMKeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    void WMVScroll(TScrollCode Code, int Pos) override;
    void CreateWnd() override;
    void DrawCell(int Col, int Row, const QRect &Rect, TGridDrawState State) override;
    void UpdateScrollBar() override;
    void showEvent(QShowEvent *e) override;

private:
    // What an export writes: every row of the data set (the whole table for a windowed
    // table), or only the rows the grid holds for the user (the loaded rows, or the selected
    // ones when there are).
    enum class Alcance { TodasLasFilas, FilasVisibles };
    bool Exportar(const QString &NombreFichero, const QString &Opciones, Alcance Filas);
    void GridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void CrearMenuContextual();
    void AplicarAlturaFilas();
    void AlinearTitulos();
    TKRMTable *Tabla() const;
    QString GuardarColumnasVisibles() const;
    void RestaurarColumnasVisibles(const QString &Texto);

    bool m_designMode = false;
    bool m_cargado = false;
};

// Receives the clicks of the two popup items of every grid; one shared instance.
class TKRMDBGridPopupHandler : public QObject
{
    Q_OBJECT
public:
    explicit TKRMDBGridPopupHandler(QObject *Owner = nullptr) : QObject(Owner) {}
    Q_INVOKABLE void ExportarAExcelMenuClick(QObject *Sender);
    Q_INVOKABLE void PreguntarIAMenuClick(QObject *Sender);
    // The shared instance, created on first use.
    static TKRMDBGridPopupHandler *Instancia();
    static bool Existe();
};
