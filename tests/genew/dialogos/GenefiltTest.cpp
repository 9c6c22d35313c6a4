// The record filter dialog: conditions added from the lists, the filter applied to the table,
// "Restablecer", and texts that are not one condition refused.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genefilt.h"
#include "platform/db/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"

#include "genew/dialogos/Genemens.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Runs the filter dialog against a real table and checks which records remain. SetUp creates the
// tables, opens MATERIAL and installs a hook that runs when a form is shown modally. A test stores
// its actions in contestar and calls FiltrarRegistros; the hook passes the dialog to contestar,
// and the test then compares the memo text, the messages and the codes read by Codigos. The
// closing test needs no database and calls EsCondicionFiltroUnica directly.
class FiltroRegistrosTest : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Notas is there as the memo field that the dialog's list must leave out.
        Ejecutar(QStringLiteral("CREATE TABLE MATERIAL (Codigo INT NOT NULL, Nombre VARCHAR(40) NULL, Peso FLOAT NULL, "
                                "Notas TEXT NULL, CONSTRAINT MATERIAL_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral("INSERT INTO MATERIAL VALUES (1, 'acero', 2.5, NULL), (2, 'cobre', 7, NULL), (3, 'zinc', 1, NULL)"));
        // The row in this table is what the refused DELETE would remove.
        Ejecutar(QStringLiteral("CREATE TABLE XPRUEBA (Codigo INT NOT NULL, CONSTRAINT XPRUEBA_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral("INSERT INTO XPRUEBA VALUES (1)"));
        fGENEFILT = new TfGENEFILT();
        tabla = new TKRMTable(&form);
        tabla->setObjectName(QStringLiteral("Table1"));
        tabla->SetTableName(QStringLiteral("MATERIAL"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(tabla));
        // Other forms pass through here too; the cast gives null for them and contestar is not
        // called. A form still at mrNone is cancelled so that the modal call can end, while a
        // result set by contestar is kept.
        TForm::AlMostrarModal() = [this](TForm &forma) {
            if (auto *f = qobject_cast<TfGENEFILT *>(&forma); f && contestar) contestar(*f);
            if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        TForm::AlMostrarModal() = nullptr;
        delete fGENEFILT;
        EmpresaActiva::TearDown();
    }
    // Field and operator must match a list entry exactly, because indexOf gives -1 for a missing
    // one. The click handler is called directly, after the three inputs are set.
    static void Agregar(TfGENEFILT &f, const QString &campo, const QString &operador, const QString &valor)
    {
        f.ListaCampos->SetItemIndex(int(f.ListaCampos->Items().indexOf(campo)));
        f.Operador->SetItemIndex(int(f.Operador->Items().indexOf(operador)));
        f.Valor->setText(valor);
        f.pb_AgregarClick(f.pb_Agregar);
    }
    // Reads the codes in table order under the current filter. It leaves the cursor past the last
    // record, so check the current record before calling it.
    QStringList Codigos()
    {
        QStringList c;
        for (tabla->First(); !tabla->Eof(); tabla->Next()) c << tabla->FieldByName(QStringLiteral("Codigo"))->AsString();
        return c;
    }

    QObject form;
    TKRMTable *tabla = nullptr;
    std::function<void(TfGENEFILT &)> contestar;
};

} // namespace

TEST_F(FiltroRegistrosTest, LasCondicionesSeAgreganYSeAplican)
{
    QString texto;
    QStringList campos;
    contestar = [&](TfGENEFILT &f) {
        campos = f.ListaCampos->Items();
        Agregar(f, QStringLiteral("Nombre"), QStringLiteral(">="), QStringLiteral("b"));
        EXPECT_EQ(f.MemoFiltros->toPlainText(), QStringLiteral("(Nombre >= 'b')"));
        // The decimal comma is turned into a point, both in the Valor box and in the condition,
        // and the new condition is joined to the first with AND and a line break.
        Agregar(f, QStringLiteral("Peso"), QStringLiteral(">"), QStringLiteral("2,5"));
        EXPECT_EQ(f.Valor->text(), QStringLiteral("2.5"));
        texto = f.MemoFiltros->toPlainText();
        f.SetModalResult(TModalResult::mrOk);
    };
    fGENEFILT->FiltrarRegistros(tabla);
    // Memo fields are not offered.
    EXPECT_EQ(campos, QStringList({QStringLiteral("Codigo"), QStringLiteral("Nombre"), QStringLiteral("Peso")}));
    EXPECT_EQ(texto, QStringLiteral("(Nombre >= 'b') AND\n(Peso > '2.5')"));
    // "acero" fails the name condition, and "zinc" passes it but weighs 1, which leaves "cobre"
    // with 7.
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // "Restablecer": no filter, on the first record.
    contestar = [&](TfGENEFILT &f) {
        EXPECT_EQ(f.MemoFiltros->toPlainText(), texto);
        f.pbRestablecerClick(f.pbRestablecer);
    };
    // Under the filter the cursor can only be on code 2, so finding code 1 afterwards shows that
    // the filter went and the cursor moved.
    tabla->Last();
    fGENEFILT->FiltrarRegistros(tabla);
    EXPECT_TRUE(tabla->FiltroUsuario().isEmpty());
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 1);
    EXPECT_EQ(Codigos().size(), 3);
}

TEST_F(FiltroRegistrosTest, UnTextoQueNoEsUnaCondicionSeRechaza)
{
    contestar = [&](TfGENEFILT &f) {
        f.MemoFiltros->setPlainText(QStringLiteral("1=1; DELETE FROM XPRUEBA"));
        // The dialog is accepted, so the refusal comes from the check on the text and not from a
        // cancel.
        f.SetModalResult(TModalResult::mrOk);
    };
    fGENEFILT->FiltrarRegistros(tabla);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La lista de filtros es incorrecta! Inténtelo de nuevo.")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM XPRUEBA")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(tabla->FiltroUsuario().isEmpty());
    EXPECT_EQ(Codigos().size(), 3);
}

TEST_F(FiltroRegistrosTest, LaDescripcionEligeEntreLosFiltrosDeLaTabla)
{
    {
        // Neither CREATE TABLE in SetUp makes FILTRO, so it is opened through AperturaTablaOK
        // before the INSERT. The block destroys the table object before that statement runs.
        TKRMTable filtros;
        filtros.SetTableName(QStringLiteral("FILTRO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&filtros));
    }
    // Doubled quotes are SQL escapes, so the first filter is stored as (Nombre = 'cobre'). The row
    // for OTRA must not be offered.
    Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro) VALUES "
                            "('MATERIAL', 'Cobre', '(Nombre = ''cobre'')'), ('MATERIAL', 'Ligeros', '(Peso < ''3'')'), "
                            "('OTRA', 'Ajeno', '(X = ''1'')')"));
    QStringList lista;
    QString mostrada, cargado;
    contestar = [&](TfGENEFILT &f) {
        for (int i = 0; i < f.EditDescripcionFiltro->count(); ++i) lista << f.EditDescripcionFiltro->itemText(i);
        // Read before Elegir changes the selection, to capture what the dialog shows on opening.
        mostrada = f.EditDescripcionFiltro->Text();
        // Choosing a description loads its text.
        f.EditDescripcionFiltro->Elegir(1);
        EXPECT_EQ(f.EditDescripcionFiltro->Text(), QStringLiteral("Ligeros"));
        cargado = f.MemoFiltros->toPlainText();
        f.SetModalResult(TModalResult::mrOk);
    };
    fGENEFILT->FiltrarRegistros(tabla);
    // Only this table's named filters; the first one shown with its text.
    EXPECT_EQ(lista, QStringList({QStringLiteral("Cobre"), QStringLiteral("Ligeros")}));
    EXPECT_EQ(mostrada, QStringLiteral("Cobre"));
    EXPECT_EQ(cargado, QStringLiteral("(Peso < '3')"));
    // Weights 2.5 and 1 are below 3, and "cobre" with 7 drops out.
    EXPECT_EQ(Codigos(), QStringList({QStringLiteral("1"), QStringLiteral("3")}));

    // "Guardar Como..." adds a description, which the box then shows and lists.
    responder = [](TfGENEMENS &m) {
        m.EditRespuesta->setText(QStringLiteral("Pesados"));
        m.pbAceptar->click();
        return m.result();
    };
    // No result is set here, so the hook cancels the dialog; the new filter is stored all the
    // same, as the query below shows.
    contestar = [&](TfGENEFILT &f) {
        f.MemoFiltros->setPlainText(QStringLiteral("(Peso > '5')"));
        f.GuardarComoClick(f.GuardarComo);
        // lista still holds the names from the first run.
        lista.clear();
        for (int i = 0; i < f.EditDescripcionFiltro->count(); ++i) lista << f.EditDescripcionFiltro->itemText(i);
        mostrada = f.EditDescripcionFiltro->Text();
    };
    fGENEFILT->FiltrarRegistros(tabla);
    EXPECT_EQ(lista, QStringList({QStringLiteral("Cobre"), QStringLiteral("Ligeros"), QStringLiteral("Pesados")}));
    EXPECT_EQ(mostrada, QStringLiteral("Pesados"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Filtro FROM FILTRO WHERE Descripcion = 'Pesados'")),
              QStringList{QStringLiteral("(Peso > '5')")});
}

TEST(EsCondicionFiltroUnica, SoloUnaCondicion)
{
    struct Caso
    {
        const char *texto;
        bool valida;
    };
    // Semicolons, comment marks and SQL words are accepted inside a quoted value, and a doubled
    // quote does not end it. Outside quotes they are refused. Equal numbers of parentheses are not
    // enough: "1=1) OR (1=1" has one of each but closes before it opens. The last case is refused
    // although its quotes and parentheses balance.
    const Caso casos[] = {
        {"(Nombre >= 'b') AND\n(Peso > '2.5')", true},
        {"(Nombre = 'a;b -- /* DELETE')", true},
        {"(Nombre = 'O''Brien')", true},
        {"([Nombre] = 'x')", true},
        {"1=1; DELETE FROM X", false},
        {"1=1 -- comentario", false},
        {"1=1 /* x */", false},
        {"1=1) OR (1=1", false},
        {"(1=1", false},
        {"Nombre = 'abierta", false},
        {"1=1 DELETE FROM X", false},
        {"Codigo IN (SELECT Codigo FROM X) OR 1=1 EXEC('x')", false},
    };
    for (const Caso &c : casos) EXPECT_EQ(EsCondicionFiltroUnica(QString::fromUtf8(c.texto)), c.valida) << c.texto;
}
