#pragma once
// TfGENEEXPR: the expression builder "Generador de Expresiones", a modal dialog in which a
// user writes an arithmetic expression over the variables its caller gives: buttons insert
// operators, parentheses and variable names at the caret, "&Deshacer" takes back the last
// insertion (again and again at the same place), "Vali&dar" checks that the expression
// evaluates with the variables counted 1, 2, 3 … and "&Aceptar" returns it unchecked.
#include "platform/ui/Form.h"

#include <QStringList>

class QPlainTextEdit;
class TComboBox;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENEEXPR;
}

class TfGENEEXPR : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEEXPR(QObject *Owner = nullptr);
    ~TfGENEEXPR() override;

    // The entries of the variables box, set by the caller before showing: the first is a
    // heading ("VARIABLE"), not a variable.
    QStringList ListaVariables;
    // The result, read by the caller after the dialog closes with OK.
    QString Expresion;
    // The text the last button inserted (empty after any typed key) and the caret position
    // (0-based) at which it went in.
    QString UltimoTextoInsertado;
    int Posicion = 0;

    QPlainTextEdit *MemoExpresion = nullptr;
    TComboBox *ComboVariables = nullptr;
    TSpeedButton *pb_Agregar = nullptr;
    TSpeedButton *pb_Sumar = nullptr;
    TSpeedButton *pb_Restar = nullptr;
    TSpeedButton *pb_Multiplicar = nullptr;
    TSpeedButton *pb_Dividir = nullptr;
    TSpeedButton *pb_ParentesisIzq = nullptr;
    TSpeedButton *pb_ParentesisDer = nullptr;
    TSpeedButton *pbLimpiar = nullptr;
    TSpeedButton *pbDeshacer = nullptr;
    TSpeedButton *pbValidar = nullptr;
    TSpeedButton *pbAceptar = nullptr;
    TSpeedButton *pbCancelar = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    // The click of the seven insert buttons.
    Q_INVOKABLE void InsertarTexto(QObject *Sender);
    void MemoExpresionKeyPress(QObject *Sender);
    Q_INVOKABLE void pbLimpiarClick(QObject *Sender);
    Q_INVOKABLE void pbDeshacerClick(QObject *Sender);
    Q_INVOKABLE void pbValidarClick(QObject *Sender);
    Q_INVOKABLE void pbAceptarClick(QObject *Sender);

protected:
    bool eventFilter(QObject *Objeto, QEvent *Evento) override;

private:
    // The expression box's text without line breaks.
    QString TextoSinSaltos() const;
    // The expression box's text replaced, the caret at `Cursor`.
    void PonerTexto(const QString &Texto, int Cursor);

    Ui::TfGENEEXPR *ui;
};

// The dialog of the moment, while it is open.
extern TfGENEEXPR *fGENEEXPR;

// The calling protocol: the dialog over the variables (the heading first), shown modally; the
// expression when it closed with OK and one was written, else the empty text.
QString GenerarExpresion(const QStringList &Variables);
