#pragma once
// TfGENEVMEM: the memo field viewer "Visor de Campos de Texto". It shows one long-text field of
// a data set's current record in a multi-line box, for reading (VisualizarCampoTexto) or for
// editing (VisualizarAsignarCampoTexto, which gives the text back). A caller may set
// DatosBusquedas ("table;index[;fields]") just before opening it: a double click on the
// editable text then searches a record of that table and appends its key (or the fields
// read from it) as a new line. The program creates the viewer once at start (fGENEVMEM); each
// use binds it to the caller's field and unbinds it afterwards.
//
// The unit also holds small routines for grids and name-value lists that other dialogs use.
#include "platform/ui/Form.h"

#include <QString>

class TDataSet;
class TDBMemo;
class TField;
class TKRMDataSource;
class TKRMDBGrid;
class TPanel;
class TStringList;
namespace Ui {
class TfGENEVMEM;
}

class TfGENEVMEM : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEVMEM(QObject *Owner = nullptr);
    ~TfGENEVMEM() override;

    TPanel *Panel1 = nullptr;
    TDBMemo *DBMemo = nullptr;
    TKRMDataSource *DataSource1 = nullptr;

    // "table;index[;fields]" of the search a double click on the text runs; emptied after
    // every use.
    QString DatosBusquedas;

    // The memo's text with CR LF line breaks.
    QString Texto() const;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender, TCloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender);

    // Binds the memo to the field and shows the window modally; unbinds it afterwards and
    // gives back the text it closed with.
    QString Visualizar(TDataSet *DataSet, const QString &Caption, const QString &NombreCampo,
                    bool SoloLectura, bool CursorAlFinal);

private:
    void QuitarLineasFinalesVacias();
    void Desvincular();

    Ui::TfGENEVMEM *ui;
};

// The memo viewer, from the program's start to its end.
extern TfGENEVMEM *fGENEVMEM;

// Shows the memo field for editing and gives back the text the window closes with. Opciones:
// "CursorAlFinal" puts the caret after the last character.
QString VisualizarAsignarCampoTexto(TDataSet *DataSet, const QString &Titulo, const QString &NombreCampo,
                                    const QString &Opciones = QString());
// Shows the memo field read-only.
void VisualizarCampoTexto(TDataSet *DataSet, const QString &Titulo, const QString &NombreCampo);

// Item `Elemento` (from 0) of the text cut at every occurrence of the separator ("|" when
// empty; empty items count); empty past the last item.
QString ObtenerElementoDividido(int Elemento, const QString &Texto, const QString &Separador);
// The same for one line of a list; empty for a line that is not there.
QString ObtenerElementoLinea(const TStringList &Lista, int Linea, int Elemento, const QString &Separador);
// The names of "name=value" lines joined by ",".
QString GetListaNombresParametros(const TStringList &Lista);
// The field of the grid's first column bound to a field of that name (case ignored); none.
TField *GetCampoDBGrid(TKRMDBGrid *Grid, const QString &NombreCampo);
// The names of the fields the grid's columns are bound to, in column order, each followed by
// "," unless it belongs to the last column.
QString GetListaCamposDBGrid(TKRMDBGrid *Grid);
// Deletes the empty lines of the list.
void EliminarLineasVacias(TStringList &Lista);
