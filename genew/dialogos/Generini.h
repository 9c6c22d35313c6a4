#pragma once
// TfGENERINI: the INI record editor, a modal two-column editor of name=value lines (names on
// the left, values on the right, the column titles in the grid's header). Its driver,
// TModuloDatos::EditarRegistroINI, fills the rows, gives each row a pick list or an ellipsis
// button and reads the rows back after an accepted ShowModal. The ellipsis pickers follow the
// row's option in OpcionesLineas: "ELLIPSIS_RANGO" (lower ".." upper), "ELLIPSIS_GA:" profile
// (analysis-group ranges) and "ELLIPSIS_VALORES:" values (a multiple choice). A row whose name
// holds "(*)" cannot be entered.
#include "platform/ui/Form.h"

#include <QHash>
#include <QString>
#include <QStringList>

class TLabel;
class TPanel;
class TSpeedButton;
class TStringGrid;
namespace Ui {
class TfGENERINI;
}

// The editor's geometry: left, top, height and width (0 not set). The driver puts the
// geometry asked for here before creating the editor; the editor leaves its own here when it
// closes, with left and top back to 0 so that the next editor opens centred.
extern int FormatoVentanaINI[4];

class TfGENERINI : public TForm
{
    Q_OBJECT
public:
    explicit TfGENERINI(QObject *Owner = nullptr);
    ~TfGENERINI() override;

    TLabel *Descripcion = nullptr;
    TPanel *PanelGrid = nullptr;
    TStringGrid *StringGrid = nullptr;
    TPanel *PanelBotones = nullptr;
    TSpeedButton *pbAceptar = nullptr;
    TSpeedButton *pbCancelar = nullptr;

    // Lines row name "=" option.
    QStringList OpcionesLineas;
    // A row's drop-down values, or its ellipsis button.
    void SetListaValores(int Fila, const QStringList &Valores);
    void SetEllipsis(int Fila);
    bool TieneEllipsis(int Fila) const { return FilasEllipsis.contains(Fila); }
    QStringList ListaValores(int Fila) const { return ListasValores.value(Fila); }
    // Whether a row can be entered (its name does not hold "(*)").
    bool FilaSeleccionable(int Fila) const;
    int AlturaMaxima() const { return MaxHeight; }

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormResize(QObject *Sender);
    Q_INVOKABLE void FormDestroy(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    // The value picker of the current row.
    Q_INVOKABLE void StringGridEditButtonClick(QObject *Sender);
    Q_INVOKABLE void pbAceptarClick(QObject *Sender);

private:
    // The option of the row's name, or empty.
    QString OpcionFila(int Fila) const;
    void AplicarFilas();

    Ui::TfGENERINI *ui;
    QHash<int, QStringList> ListasValores;
    QList<int> FilasEllipsis;
    int BordersHeight = 0;
    int MaxHeight = 0;
    int PrevFormLeft = 0;
    int PrevFormTop = 0;
    int PrevFormHeight = 0;
    int PrevFormWidth = 0;
};
