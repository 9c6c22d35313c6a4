/*
 * Shows one long-text field of a data set in a single reused modal window, and adds small helpers
 * for separated texts, lists and grids. The two free functions at the end of the window's code
 * fetch the shared window and call Visualizar, which binds the memo through DataSource1, runs the
 * window, takes the text and unbinds. A double click may meanwhile run the search described in
 * DatosBusquedas, which has to be set before each use because unbinding empties it. Binding and
 * unbinding must stay paired, since the same window serves the next caller.
 */
#include "genew/dialogos/Genevmem.h"

#include "ui_Genevmem.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Panel.h"

#include <QTextCursor>

// Filled by Visor() while still null and cleared by the destructor, so a destroyed window is
// replaced at the next use.
TfGENEVMEM *fGENEVMEM = nullptr;

namespace {


// The caption of a use: the title, or in a translated interface the translated kind of view
// with the field's abbreviated name.
QString CaptionVisor(const QString &Vista, const QString &Titulo, const QString &NombreCampo)
{
    if (IdiomaInterfaz.isEmpty()) return Titulo;
    return TModuloDatos::GetMsgIdioma(Vista) + QStringLiteral(" (")
           + TModuloDatos::GetMsgIdioma(AbreviarNombre(NombreCampo, 1)) + u')';
}

TfGENEVMEM &Visor()
{
    if (!fGENEVMEM) fGENEVMEM = new TfGENEVMEM();
    return *fGENEVMEM;
}

} // namespace

TfGENEVMEM::TfGENEVMEM(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEVMEM)
{
    ui->setupUi(this);
    Panel1 = ui->Panel1;
    DBMemo = ui->DBMemo;
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->Loaded();
    DBMemo->SetDataSource(DataSource1);
    DBMemo->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };
    SetKeyPreview(true);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    OnActivate = [this](QObject *s) { FormActivate(s); };
    OnClose = [this](QObject *s, TCloseAction &a) { FormClose(s, a); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) { FormKeyDown(s, k, m); };
    OnKeyPress = [this](QObject *s, QChar &k) { FormKeyPress(s, k); };
    // Comes last, so that OnCreate and the other handlers are already in place when it runs.
    Create();
}

TfGENEVMEM::~TfGENEVMEM()
{
    // Another instance being destroyed must not cut off the shared one.
    if (fGENEVMEM == this) fGENEVMEM = nullptr;
    delete ui;
}

QString TfGENEVMEM::Texto() const
{
    return DBMemo->Text();
}

void TfGENEVMEM::FormCreate(QObject *Sender)
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(Sender);
}

void TfGENEVMEM::FormShow(QObject *)
{
    if (fGENEINIC) fGENEINIC->SetInternacionalizacion(this, QString());
}

void TfGENEVMEM::FormActivate(QObject *)
{
    update();
}

void TfGENEVMEM::FormClose(QObject *, TCloseAction &Action)
{
    // Trims while the memo is still bound to its field. Hiding, not freeing, keeps the object for
    // the next use.
    QuitarLineasFinalesVacias();
    Action = TCloseAction::caHide;
}

// Counts back over the final line breaks and cuts there: "a\nb\n\n" has 5 characters, fin stops at
// 3 and "a\nb" remains. A last line holding only spaces stops the count, and a text made only of
// line breaks becomes empty.
void TfGENEVMEM::QuitarLineasFinalesVacias()
{
    // A read-only text is left as it is.
    if (DBMemo->isReadOnly()) return;
    QString texto = DBMemo->toPlainText();
    qsizetype fin = texto.size();
    while (fin > 0 && texto.at(fin - 1) == u'\n') --fin;
    // Setting the text again would reset the caret and the undo history, so an unchanged text is
    // not touched.
    if (fin == texto.size()) return;
    texto.truncate(fin);
    DBMemo->setPlainText(texto);
}

void TfGENEVMEM::FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // Escape is no cancel here: Visualizar still returns the text and Desvincular still writes a
    // pending change to the field.
    if (Key == Qt::Key_Escape) {
        Key = 0;
        Close();
        return;
    }
    if (fGENEINIC) fGENEINIC->FormKeyDownStandard(Sender, Key, Shift, QString(), QString());
}

void TfGENEVMEM::FormKeyPress(QObject *, QChar &)
{
    // Keys reach the memo unchanged: Enter starts a new line.
}

// With "T;1;Nombre" the search runs on table T with index 1 and the value read from Nombre is
// appended; with "T;1" the key itself is. An index that is not a number counts as 0.
void TfGENEVMEM::BuscarDatosDBEdit(QObject *)
{
    if (DatosBusquedas.isEmpty() || DBMemo->isReadOnly()) return;
    const QString tabla = ObtenerElemento(0, DatosBusquedas, QStringLiteral(";"));
    bool esNumero = false;
    int indice = ObtenerElemento(1, DatosBusquedas, QStringLiteral(";")).trimmed().toInt(&esNumero);
    if (!esNumero) indice = 0;
    const QString campos = ObtenerElemento(2, DatosBusquedas, QStringLiteral(";"));
    // Taken before the search opens, so that a failure at a later step can put the text back.
    const QString anterior = DBMemo->toPlainText();
    try {
        const Variant clave = geneinic::Dialogo(DialogosNucleo().buscarRegistro, "TfGENEBUSG")(tabla, indice, QString());
        if (clave.isNull()) return;
        const QString valor = ConvertirVariantEnCadena(clave);
        QString agregado = valor;
        if (!campos.isEmpty()) {
            // Without the data module the fields cannot be read, and nothing is appended rather
            // than the bare key.
            if (!ModuloDatos) return;
            agregado = ConvertirVariantEnCadena(ModuloDatos->MirarRegistroSinTabla(tabla, valor, campos));
        }
        // The final break leaves the caret on a fresh line, so a second search adds its value
        // below the first. The last one is trimmed when the window closes.
        DBMemo->setPlainText(anterior + agregado + u'\n');
        DBMemo->moveCursor(QTextCursor::End);
    } catch (const std::exception &) {
        // The text stays as it was.
        if (DBMemo->toPlainText() != anterior) DBMemo->setPlainText(anterior);
    }
}

// The text must be read before Desvincular detaches the memo. An exception takes the same
// unbinding path before going on to the caller, so the shared window does not stay tied to this
// data set.
QString TfGENEVMEM::Visualizar(TDataSet *DataSet, const QString &Caption, const QString &NombreCampo,
                               bool SoloLectura, bool CursorAlFinal)
{
    SetCaption(Caption);
    DataSource1->SetDataSet(DataSet);
    DBMemo->SetDataField(NombreCampo);
    DBMemo->SetReadOnly(SoloLectura);
    DBMemo->moveCursor(CursorAlFinal ? QTextCursor::End : QTextCursor::Start);
    QString texto;
    try {
        ShowModal();
        // However the window was closed, the text comes back without trailing empty lines.
        QuitarLineasFinalesVacias();
        texto = Texto();
    } catch (...) {
        Desvincular();
        throw;
    }
    Desvincular();
    return texto;
}

void TfGENEVMEM::Desvincular()
{
    // A change still pending in the memo reaches the field before the memo lets it go.
    try {
        // A failed save is swallowed so that the unbinding below still takes place.
        if (DBMemo->Modified()) DBMemo->UpdateRecord();
    } catch (const std::exception &) {
    }
    DBMemo->SetDataField(QString());
    DataSource1->SetDataSet(nullptr);
    DBMemo->SetReadOnly(false);
    // Otherwise the next caller, who may want no search, would inherit this one.
    DatosBusquedas.clear();
}

QString VisualizarAsignarCampoTexto(TDataSet *DataSet, const QString &Titulo, const QString &NombreCampo,
                                    const QString &Opciones)
{
    return Visor().Visualizar(DataSet,
                              CaptionVisor(QStringLiteral("Visualizar/Asignar Campo de Texto"), Titulo, NombreCampo),
                              NombreCampo, false, Opciones.contains(QLatin1String("CursorAlFinal")));
}

void VisualizarCampoTexto(TDataSet *DataSet, const QString &Titulo, const QString &NombreCampo)
{
    Visor().Visualizar(DataSet, CaptionVisor(QStringLiteral("Visor de Campo de Texto"), Titulo, NombreCampo),
                       NombreCampo, true, false);
}

QString ObtenerElementoDividido(int Elemento, const QString &Texto, const QString &Separador)
{
    const QString separador = Separador.isEmpty() ? QStringLiteral("|") : Separador;
    if (Elemento < 0) return QString();
    // In "a||c" item 1 is empty, item 2 is "c" and item 3 is empty again, so a caller cannot tell
    // an empty item from a missing one.
    return Texto.split(separador, Qt::KeepEmptyParts).value(Elemento);
}

QString ObtenerElementoLinea(const TStringList &Lista, int Linea, int Elemento, const QString &Separador)
{
    if (Linea < 0 || Linea >= Lista.Count()) return QString();
    return ObtenerElementoDividido(Elemento, Lista[Linea], Separador);
}

QString GetListaNombresParametros(const TStringList &Lista)
{
    QStringList nombres;
    // A line without "=" counts whole as a name: "A=1" and "B" give "A,B".
    for (int i = 0; i < Lista.Count(); ++i) nombres << ObtenerElementoDividido(0, Lista[i], QStringLiteral("="));
    return nombres.join(u',');
}

TField *GetCampoDBGrid(TKRMDBGrid *Grid, const QString &NombreCampo)
{
    if (!Grid) return nullptr;
    const TDBGridColumns &columnas = Grid->Columns();
    for (int i = 0; i < columnas.Count(); ++i)
        if (TField *campo = columnas[i]->Field())
            if (campo->FieldName().compare(NombreCampo, Qt::CaseInsensitive) == 0) return campo;
    return nullptr;
}

QString GetListaCamposDBGrid(TKRMDBGrid *Grid)
{
    QString lista;
    if (!Grid) return lista;
    const TDBGridColumns &columnas = Grid->Columns();
    for (int i = 0; i < columnas.Count(); ++i)
        if (const TField *campo = columnas[i]->Field()) {
            lista += campo->FieldName();
            // The comma depends on the column's position alone: fields A and B followed by a
            // column without a field give "A,B,".
            if (i < columnas.Count() - 1) lista += u',';
        }
    return lista;
}

void EliminarLineasVacias(TStringList &Lista)
{
    // Goes backwards because deleting a line moves up those after it; a forward pass would skip
    // the next one. Lines holding only spaces stay.
    for (int i = Lista.Count() - 1; i >= 0; --i)
        if (Lista[i].isEmpty()) Lista.Delete(i);
}
