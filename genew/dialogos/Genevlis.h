#pragma once
// TfGENEVLIS: the field viewer and value-entry grid. A two-column grid, field names on the
// left and values on the right (row 0 the title row), shown modally by its caller in one of
// four modes read from ModoVisorCampos:
//   "VisorCampos"          read-only, no button panel, caption "Visor de Campos";
//   "VisorCamposUsuario"   entry, caption "Introducción de Campos de Usuario"; a double-click
//                          searches in the field's connection table of CAMPOUSR;
//   "VisorAgregarDatos"    entry; a double-click searches a table or chooses from a fixed list
//                          (ListaTablasConexion) and "&Grabar" validates the values first;
//   "VisorInstrucciones"   entry; names shown abbreviated, name column and window wider.
// A row whose name holds "(*)" is locked: it cannot be selected and its value shows greyed.
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QEvent;
class QModelIndex;
class QObject;
class TPanel;
class TSpeedButton;
class TStringGrid;
namespace Ui {
class TfGENEVLIS;
}

// The mode of the next viewer; it keeps its value until the next caller sets it.
extern QString ModoVisorCampos;
// The last closed viewer's left, top and height, and its width when it was created; a viewer
// opens there when the remembered left or top is not 0, otherwise centred on the screen.
extern int VisorCamposLeft;
extern int VisorCamposTop;
extern int VisorCamposHeight;
extern int VisorCamposWidth;

class TfGENEVLIS : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEVLIS(QObject *Owner = nullptr);
    ~TfGENEVLIS() override;

    TPanel *PanelGrid = nullptr;
    TStringGrid *StringGrid = nullptr;
    TSpeedButton *pbAjustar_Auto = nullptr;
    TPanel *PanelControl = nullptr;
    TSpeedButton *pbGrabar = nullptr;
    TSpeedButton *pbCancelar = nullptr;

    // One line per long-text field: the field name, "ÿ", the value with "·" for each line
    // break.
    QString ListaCamposMemo;
    // Search connections, one line per field: table (a name beginning with "?" marks a fixed
    // list) ">" field name ">" fixed values separated by "/" ">" search options
    // ("Multiseleccion", "NoValidar").
    QStringList ListaTablasConexion;
    // "RespetarNombresCampos" shows the field names unchanged.
    QString Opciones;

    // Handlers.
    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormResize(QObject *Sender);
    Q_INVOKABLE void FormDestroy(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void StringGridDblClick(QObject *Sender);
    Q_INVOKABLE void pbGrabarClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void pbAjustar_AutoClick(QObject *Sender);
    void StringGridMouseDown(int X);
    void StringGridMouseUp(int X);

    // The text a name cell shows: unchanged with "RespetarNombresCampos", abbreviated to one
    // letter per word in "VisorInstrucciones", else cut into words.
    QString NombreVisible(const QString &Nombre) const;
    // Whether a row is locked (its name holds "(*)").
    bool FilaBloqueada(int Fila) const;
    // The height that shows every row, computed when the form is shown.
    int AlturaMaxima() const { return MaxHeight; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The check run by "&Grabar": true outside "VisorAgregarDatos"; in that mode every row's
    // value must fit its connection (one warning per offending value).
    bool ValidarValores();
    // The connection line whose field is the name, or empty.
    QString LineaConexion(const QString &Nombre) const;
    // The value listed for the name in ListaCamposMemo, or empty.
    QString ValorMemo(const QString &Nombre) const;
    void AplicarModo();

    Ui::TfGENEVLIS *ui;
    int BordersHeight = 0;
    int OldWidth = 0;
    int MaxHeight = 0;
    int PosXInicio = 0;
};
