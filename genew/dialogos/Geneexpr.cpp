// TfGENEEXPR: insertion at the caret, the repeating undo, the check and the calling protocol.
#include "genew/dialogos/Geneexpr.h"

#include "ui_Geneexpr.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiExpresiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

#include <exception>

// Builds an expression from button clicks and typing, and hands it back as text. GenerarExpresion
// creates the dialog, gives it the variables and runs it; FormShow fills the box from them.
// Insertions and their undo go through PonerTexto and share Posicion and UltimoTextoInsertado,
// which a key press resets. Expresion is the result, written by the check and by accepting, but
// returned only when the dialog closes with OK.
TfGENEEXPR *fGENEEXPR = nullptr;

TfGENEEXPR::TfGENEEXPR(QObject *Owner) : TForm(Owner), ui(new Ui::TfGENEEXPR)
{
    ui->setupUi(this);
    MemoExpresion = ui->MemoExpresion;
    ComboVariables = ui->ComboVariables;
    pb_Agregar = ui->pb_Agregar;
    pb_Sumar = ui->pb_Sumar;
    pb_Restar = ui->pb_Restar;
    pb_Multiplicar = ui->pb_Multiplicar;
    pb_Dividir = ui->pb_Dividir;
    pb_ParentesisIzq = ui->pb_ParentesisIzq;
    pb_ParentesisDer = ui->pb_ParentesisDer;
    pbLimpiar = ui->pbLimpiar;
    pbDeshacer = ui->pbDeshacer;
    pbValidar = ui->pbValidar;
    pbAceptar = ui->pbAceptar;
    pbCancelar = ui->pbCancelar;

    ComboVariables->SetStyle(TComboBoxStyle::csDropDownList);
    // The seven buttons share one handler, which tells them apart by the sender.
    for (TSpeedButton *b : {pb_Agregar, pb_Sumar, pb_Restar, pb_Multiplicar, pb_Dividir, pb_ParentesisIzq, pb_ParentesisDer})
        b->OnClick = [this](QObject *s) { InsertarTexto(s); };
    pbLimpiar->OnClick = [this](QObject *s) { pbLimpiarClick(s); };
    pbDeshacer->OnClick = [this](QObject *s) { pbDeshacerClick(s); };
    pbValidar->OnClick = [this](QObject *s) { pbValidarClick(s); };
    pbAceptar->OnClick = [this](QObject *s) { pbAceptarClick(s); };
    pbCancelar->OnClick = [this](QObject *) { SetModalResult(TModalResult::mrCancel); };
    SetBorderStyle(TFormBorderStyle::bsDialog);
    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    // Called last, when the widgets are bound and OnCreate and OnShow are assigned.
    Create();
}

TfGENEEXPR::~TfGENEEXPR()
{
    // Cleared only if it still points here, as a dialog opened later may have taken it over.
    if (fGENEEXPR == this) fGENEEXPR = nullptr;
    delete ui;
}

void TfGENEEXPR::FormCreate(QObject *)
{
    if (fGENEINIC) {
        fGENEINIC->ConfigurarForm(this);
        fGENEINIC->SetInternacionalizacion(this, QString());
    }
    Expresion.clear();
    UltimoTextoInsertado.clear();
}

void TfGENEEXPR::FormShow(QObject *)
{
    ComboVariables->SetItems(ListaVariables);
    // Starts on the heading; an empty list has no entry to select.
    if (ComboVariables->count() > 0) ComboVariables->setCurrentIndex(0);
}

bool TfGENEEXPR::eventFilter(QObject *Objeto, QEvent *Evento)
{
    // The form's key preview filter sees the keys typed into the expression box.
    if (Objeto && Objeto == MemoExpresion && Evento->type() == QEvent::KeyPress) MemoExpresionKeyPress(MemoExpresion);
    return TForm::eventFilter(Objeto, Evento);
}

// Breaks are removed, not turned into spaces: "12" and "+3" on two lines give "12+3".
QString TfGENEEXPR::TextoSinSaltos() const
{
    QString texto = MemoExpresion->toPlainText();
    texto.remove(u'\r');
    texto.remove(u'\n');
    return texto;
}

// setPlainText also drops the box's own undo history, so an insertion made through here can only
// be taken back from the remembered text and position.
void TfGENEEXPR::PonerTexto(const QString &Texto, int Cursor)
{
    MemoExpresion->setPlainText(Texto);
    QTextCursor cursor = MemoExpresion->textCursor();
    // The bound is needed after pbLimpiar: an undo may still ask for position 5 when the text is
    // empty, and gets 0.
    cursor.setPosition(qBound(0, Cursor, int(Texto.size())));
    MemoExpresion->setTextCursor(cursor);
}

// The inserted text is the chosen variable for pb_Agregar, else the button's caption. With "A+"
// and the caret at 2, inserting "B" gives "A+B", Posicion 2 and the caret at 3. Selected text is
// not replaced.
void TfGENEEXPR::InsertarTexto(QObject *Sender)
{
    auto *boton = qobject_cast<TSpeedButton *>(Sender);
    if (!boton) return;
    const QString insertado = boton == pb_Agregar ? ComboVariables->currentText() : boton->text();
    const QString texto = MemoExpresion->toPlainText();
    Posicion = MemoExpresion->textCursor().position();
    PonerTexto(texto.left(Posicion) + insertado + texto.mid(Posicion), Posicion + int(insertado.size()));
    UltimoTextoInsertado = insertado;
    MemoExpresion->setFocus();
}

void TfGENEEXPR::MemoExpresionKeyPress(QObject *)
{
    // Once the user types, Posicion and the length no longer surely mark the insertion, so
    // pbDeshacer goes back to the box's own undo.
    UltimoTextoInsertado.clear();
}

void TfGENEEXPR::pbLimpiarClick(QObject *)
{
    MemoExpresion->clear();
}

void TfGENEEXPR::pbDeshacerClick(QObject *)
{
    if (UltimoTextoInsertado.isEmpty()) {
        MemoExpresion->undo();
        return;
    }
    // The insertion is remembered: a second undo takes as many characters again.
    const QString texto = MemoExpresion->toPlainText();
    // Neither the position nor the remembered text changes here, which is what lets the next click
    // cut again at the same place.
    PonerTexto(texto.left(Posicion) + texto.mid(Posicion + UltimoTextoInsertado.size()), Posicion);
}

void TfGENEEXPR::pbValidarClick(QObject *)
{
    const QString sinSaltos = TextoSinSaltos();
    // The numbers go into a copy, so the names stay in the expression returned.
    QString prueba = sinSaltos;
    // Every variable after the heading counts as its position: the second entry 1, the third 2 …
    for (int i = 1; i < ComboVariables->count(); ++i) {
        const QString variable = ComboVariables->itemText(i);
        if (!variable.isEmpty()) prueba.replace(variable, QString::number(i), Qt::CaseSensitive);
    }
    try {
        // Only whether it throws counts; the value is dropped.
        EvaluarExpresionComprobada(prueba, QString());
    } catch (const std::exception &) {
        Expresion.clear();
        MensajeSegunSilencio(QStringLiteral("¡La expresión contiene errores!"));
        return;
    }
    // The dialog stays open after the check, so this result is returned only if the user goes on
    // to accept.
    Expresion = sinSaltos;
    MensajeInformacionSegunSilencio(QStringLiteral("No hay errores"));
}

void TfGENEEXPR::pbAceptarClick(QObject *)
{
    // Read again from the box, as the text may have changed since the last check, or never been
    // checked.
    Expresion = TextoSinSaltos();
    SetModalResult(TModalResult::mrOk);
}

// The variables must be set before ShowModal, because FormShow copies them into the box. The
// dialog is deleted on the way out, and its destructor clears fGENEEXPR.
QString GenerarExpresion(const QStringList &Variables)
{
    QPointer<TfGENEEXPR> f = new TfGENEEXPR();
    f->setObjectName(QStringLiteral("fGENEEXPR"));
    fGENEEXPR = f;
    f->ListaVariables = Variables;
    QString expresion;
    // The QPointer turns null if the dialog is destroyed during its modal loop; the second test
    // avoids reading from it, and the delete below then does nothing.
    if (f->ShowModal() == TModalResult::mrOk && f) expresion = f->Expresion;
    delete f.data();
    return expresion;
}
