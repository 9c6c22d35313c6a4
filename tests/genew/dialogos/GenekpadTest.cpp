// The on-screen keypad: typing into a grid cell (with the pending comma) and into a text box,
// and the kernel's keypad timer that creates and places it beside a form.
#include "tests/genew/DialogosPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genekpad.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

class TecladoNumerico : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        if (IsSkipped()) return;
        datos.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger, 0);
        datos.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat, 0);
        datos.CreateDataSet();
        datos.AppendRecord({Variant(1), Variant(12.0)});
        datos.AppendRecord({Variant(2), Variant()});
        datos.First();
        fuente.SetDataSet(&datos);
        rejilla = new TKRMDBGrid(&form);
        rejilla->SetDataSource(&fuente);
        texto = new TEdit(&form);
        siguiente = new TEdit(&form);
        QWidget::setTabOrder(texto, siguiente);
        teclado = std::make_unique<TfGENEKPAD>();
        teclado->ParentForm = &form;
    }
    void TearDown() override
    {
        teclado.reset();
        DialogosPrueba::TearDown();
    }
    void Teclas(const QStringList &nombres)
    {
        for (const QString &n : nombres) {
            TPanel *tecla = teclado->Tecla(n);
            ASSERT_NE(tecla, nullptr) << n.toStdString();
            teclado->BotonClick(tecla);
        }
    }
    // The grid on the row of Codigo `fila` and the column of `campo`, as the active control.
    void Celda(int fila, const QString &campo)
    {
        datos.First();
        while (!datos.Eof() && datos.FieldByName(QStringLiteral("Codigo"))->AsInteger() != fila) datos.Next();
        for (int i = 0; i < rejilla->Columns().Count(); ++i)
            if (rejilla->Columns()[i]->FieldName() == campo) rejilla->SetSelectedIndex(i);
        form.SetActiveControl(rejilla);
    }
    QString Importe() const { return datos.FieldByName(QStringLiteral("Importe"))->AsString(); }

    ScopedFormatSettings ajustes{SpanishFormatSettings()};
    QApplication *aplicacion = AplicacionDePrueba(); // before the widgets below
    TForm form;
    TClientDataSet datos;
    TDataSource fuente;
    TKRMDBGrid *rejilla = nullptr;
    TEdit *texto = nullptr;
    TEdit *siguiente = nullptr;
    std::unique_ptr<TfGENEKPAD> teclado;
};

TEST_F(TecladoNumerico, HasTheKeysOfItsFourColumns)
{
    const struct { const char *tecla; const char *caption; } casos[] = {
        {"btBorrar", "Supr"}, {"btEntre", "/"}, {"btPor", "*"}, {"btMenos", "-"}, {"bt7", "7"}, {"bt9", "9"},
        {"btMas", "+"}, {"bt5", "5"}, {"bt1", "1"}, {"btIntro", "Intro"}, {"bt0", "0"}, {"btComa", ","},
    };
    for (const auto &c : casos) {
        TPanel *tecla = teclado->Tecla(QLatin1String(c.tecla));
        ASSERT_NE(tecla, nullptr) << c.tecla;
        EXPECT_EQ(tecla->Caption(), QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(teclado->windowTitle(), QStringLiteral("Teclado Numérico"));
    EXPECT_EQ(teclado->Tecla(QStringLiteral("bt0"))->minimumWidth(), 104);
    EXPECT_EQ(teclado->Tecla(QStringLiteral("btIntro"))->minimumHeight(), 104);
    EXPECT_EQ(teclado->Tecla(QStringLiteral("bt5"))->minimumSize(), QSize(50, 50));
}

TEST_F(TecladoNumerico, AGridCellTakesTheCommaOnlyWithTheDigitAfterIt)
{
    const struct { const char *nombre; int fila; QStringList teclas; const char *valor; } casos[] = {
        {"comma then digit", 1, {"btComa", "bt5"}, "12,5"},
        {"the comma alone", 1, {"btComa"}, "12"},
        {"digits append", 1, {"bt3"}, "123"},
        {"Supr removes the last character", 1, {"btBorrar"}, "1"},
        {"Supr on an empty cell", 2, {"btBorrar"}, ""},
        {"a comma left pending is dropped by Supr", 1, {"btComa", "btBorrar", "bt7"}, "17"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        datos.Cancel();
        teclado->Coma.clear();
        Celda(c.fila, QStringLiteral("Importe"));
        Teclas(c.teclas);
        EXPECT_EQ(Importe(), QString::fromUtf8(c.valor));
    }
    datos.Cancel();
}

TEST_F(TecladoNumerico, IntroMovesAlongTheColumnsAndOnTheLastPostsAndGoesToTheNextRow)
{
    // Not the last column: the next one.
    Celda(1, QStringLiteral("Codigo"));
    Teclas({"btIntro"});
    EXPECT_EQ(rejilla->SelectedIndex(), 1);

    // A row being edited on the last row: posted, and a new row appended at the end.
    Celda(2, QStringLiteral("Importe"));
    Teclas({"bt4", "btComa", "bt2"});
    EXPECT_EQ(datos.State(), TDataSetState::dsEdit);
    Teclas({"btIntro"});
    EXPECT_EQ(datos.State(), TDataSetState::dsInsert);
    EXPECT_EQ(rejilla->SelectedIndex(), 0);
    datos.Cancel();
    ASSERT_EQ(datos.RecordCount(), 2);
    datos.Last();
    EXPECT_EQ(Importe(), QStringLiteral("4,2"));

    // A row being browsed in the middle: the next row, nothing appended.
    Celda(1, QStringLiteral("Importe"));
    Teclas({"btIntro"});
    EXPECT_EQ(datos.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(datos.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 2);
    EXPECT_EQ(rejilla->SelectedIndex(), 0);
}

TEST_F(TecladoNumerico, ATextBoxTakesTheKeysAtItsEnd)
{
    form.SetActiveControl(texto);
    texto->setText(QStringLiteral("45"));
    texto->selectAll();
    Teclas({"btBorrar"});
    EXPECT_EQ(texto->text(), QString());

    texto->setText(QStringLiteral("12"));
    texto->setCursorPosition(0);
    Teclas({"bt7", "btComa", "btMas"});
    EXPECT_EQ(texto->text(), QStringLiteral("127,+"));
    EXPECT_EQ(texto->cursorPosition(), 5);
    EXPECT_FALSE(texto->hasSelectedText());

    texto->setSelection(0, 2); // part of the text selected: only the last character goes
    Teclas({"btBorrar"});
    EXPECT_EQ(texto->text(), QStringLiteral("127,"));

    Teclas({"btIntro"});
    EXPECT_EQ(texto->text(), QStringLiteral("127,"));
    EXPECT_EQ(form.ActiveControl(), siguiente);
}

TEST_F(TecladoNumerico, OtherControlsAndAKeypadWithoutFormTakeNothing)
{
    auto *panel = new TPanel(&form);
    panel->setFocusPolicy(Qt::StrongFocus);
    form.SetActiveControl(panel);
    Teclas({"bt7", "btIntro", "btBorrar"});
    teclado->ParentForm = nullptr;
    Teclas({"bt7"});
    EXPECT_EQ(texto->text(), QString());
    EXPECT_EQ(datos.State(), TDataSetState::dsBrowse);
}

class ColocacionTeclado : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        if (IsSkipped()) return;
        nucleo->AreaPantallaKeyPad = [] { return QRect(0, 0, 1920, 1080); };
        ModoTecladoNumerico = QStringLiteral("SI");
        form.resize(400, 300);
        form.move(10, 20);
    }
    void TearDown() override
    {
        delete fGENEKPAD;
        DialogosPrueba::TearDown();
    }
    TfGENEKPAD *Abrir(const QString &Opciones)
    {
        delete fGENEKPAD;
        nucleo->ActivarKeyPad(&form, Opciones);
        nucleo->TimerKeyPadTimer();
        EXPECT_FALSE(nucleo->TimerKeyPad->isActive());
        return fGENEKPAD;
    }
    QApplication *aplicacion = AplicacionDePrueba(); // before the form
    TForm form;
};

TEST_F(ColocacionTeclado, TheKeypadIsPlacedByThePositionAskedFor)
{
    TfGENEKPAD *k = Abrir(QStringLiteral("Posicion=Derecha"));
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->width(), 220);
    const int alto = k->height();
    EXPECT_EQ(form.x(), 648);
    EXPECT_EQ(k->x(), 1052);
    EXPECT_EQ(k->y(), 20 - (alto - 300) / 2);
    EXPECT_EQ(k->ParentForm, &form);
    EXPECT_TRUE(k->isVisible());

    form.move(10, 20);
    k = Abrir(QStringLiteral("Posicion=Arriba"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(form.y(), (1080 - 300 - alto - 4) / 2 + alto);
    EXPECT_EQ(k->y(), form.y() - alto - 4);

    k = Abrir(QStringLiteral("Posicion=Abajo"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(form.y(), (1080 - 300 - alto - 4) / 2);
    EXPECT_EQ(k->y(), form.y() + 300 + 4);

    form.move(10, 20);
    k = Abrir(QStringLiteral("Posicion=Izquierda"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->pos(), QPoint((1920 - 220) / 2, (1080 - alto) / 2));
    EXPECT_EQ(form.pos(), QPoint(10, 20));

    nucleo->DesactivarKeyPad();
    EXPECT_EQ(fGENEKPAD, nullptr);
}

TEST_F(ColocacionTeclado, AFormInsideAnotherWindowGetsTheKeypadCentred)
{
    QWidget principal;
    TForm interior;
    interior.setParent(&principal);
    interior.resize(400, 300);
    interior.move(30, 40);
    nucleo->ActivarKeyPad(&interior, QStringLiteral("Posicion=Derecha"));
    nucleo->TimerKeyPadTimer();
    ASSERT_NE(fGENEKPAD, nullptr);
    EXPECT_EQ(fGENEKPAD->x(), (1920 - 220) / 2);
    EXPECT_EQ(interior.pos(), QPoint(30, 40));
}

TEST_F(ColocacionTeclado, SwitchedOffOrNotPartOfTheProgramNoKeypadComes)
{
    ModoTecladoNumerico = QStringLiteral("NO");
    EXPECT_EQ(Abrir(QStringLiteral("Posicion=Derecha")), nullptr);
    EXPECT_EQ(form.pos(), QPoint(10, 20));

    ModoTecladoNumerico = QStringLiteral("SI");
    RegistrarClaseFormulario(QStringLiteral("TfGENEKPAD"), TFabricaFormulario());
    nucleo->ActivarKeyPad(&form, QString());
    EXPECT_THROW(nucleo->TimerKeyPadTimer(), ENoDisponible);
    EXPECT_EQ(fGENEKPAD, nullptr);
    InstalarDialogosGenerales();
}

} // namespace
