// The analysis groups master: the category filter (a chosen category, none, a quote in it),
// the category of a new group, the list of categories in use, the extended description edited
// in the memo viewer and a code typed twice.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genegana.h"
#include "genew/dialogos/Genevmem.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>

namespace {

// Drives the real form over a GRANALIS table that SetUp refills for each test. Abrir creates the
// form and empties the log of dialogs, then the tests set the filter, the grid column and the
// record and call the button handlers directly. Results are compared in three places: the rows
// Table1 lets through, the stored rows read by SQL, and the messages in dialogos.
class MaestroGruposAnalisis : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this check the lines below would use a nucleo that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        TKRMTable tabla;
        tabla.SetTableName(QStringLiteral("GRANALIS"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla));
        Ejecutar(QStringLiteral("DELETE FROM GRANALIS"));
        // S1 has an empty category and S2 a NULL one, to show that the filter treats both as none.
        // The doubled quote stores O'Neil.
        Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, Descripcion, CategoriaGrupo) VALUES "
                                "('F1', 'Tornillería', 'FAMILIA'), ('F2', 'Tuercas', 'FAMILIA'), "
                                "('Z1', 'Norte', 'ZONA'), ('S1', 'Sin categoría', ''), ('S2', 'Nula', NULL), "
                                "('O1', 'Irlanda', 'O''Neil')"));
    }
    void TearDown() override
    {
        // The hook is shared by all forms and may hold a lambda that refers to locals of the
        // finished test, so it is cleared here.
        TForm::AlMostrarModal() = nullptr;
        delete forma.data();
        EmpresaActiva::TearDown();
    }
    TfGENEGANA &Abrir()
    {
        forma = new TfGENEGANA();
        forma->Table1->First();
        dialogos.clear();
        return *forma;
    }
    // Leaves the table past its last row; a caller that needs a record must move to one again.
    static QStringList Codigos(TfGENEGANA &f)
    {
        QStringList codigos;
        for (f.Table1->First(); !f.Table1->Eof(); f.Table1->Next())
            codigos << f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString();
        return codigos;
    }
    // Without a matching row this gives an empty string, so a missing record shows up as a failed
    // comparison.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }

    QPointer<TfGENEGANA> forma;
};

TEST_F(MaestroGruposAnalisis, LaCategoriaFiltraLosGrupos)
{
    TfGENEGANA &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Grupos de Análisis"));
    struct Caso
    {
        const char *categoria;
        QStringList codigos;
    };
    const Caso casos[] = {
        {"", {"S1", "S2"}},
        {"FAMILIA", {"F1", "F2"}},
        {"O'Neil", {"O1"}},
        {"NINGUNA", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.categoria);
        f.EditCategoriaGrupo->setEditText(QString::fromUtf8(c.categoria));
        EXPECT_EQ(Codigos(f), c.codigos);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The list offers the categories in use, sorted, and keeps the text typed.
    f.EditCategoriaGrupoDropDown();
    // FAMILIA is in two rows but is listed once, and the empty and NULL categories are left out.
    EXPECT_EQ(f.EditCategoriaGrupo->Items(), (QStringList{"FAMILIA", "O'Neil", "ZONA"}));
    EXPECT_EQ(f.EditCategoriaGrupo->currentText(), "NINGUNA");
}

TEST_F(MaestroGruposAnalisis, UnGrupoNuevoTomaLaCategoria)
{
    TfGENEGANA &f = Abrir();
    f.EditCategoriaGrupo->setEditText(QStringLiteral("FAMILIA"));
    // Starts away from the first column, so that the move to column 0 made by AgregarClick can be
    // seen.
    f.DBGrid1->SetSelectedIndex(1);
    f.AgregarClick(f.pbAgregar);
    EXPECT_EQ(f.DBGrid1->SelectedIndex(), 0);
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("F3"));
    f.DBGrid1->SetSelectedIndex(1);
    f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Arandelas"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CategoriaGrupo FROM GRANALIS WHERE Codigo = 'F3'")), "FAMILIA");
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(Codigos(f), (QStringList{"F1", "F2", "F3"}));

    // A code in use, even of another category, is refused on leaving its column.
    f.AgregarClick(f.pbAgregar);
    // Z1 belongs to ZONA and is hidden by the FAMILIA filter, so the duplicate check has to look
    // beyond the rows in view.
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("Z1"));
    EXPECT_THROW(f.DBGrid1->SetSelectedIndex(1), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
    EXPECT_EQ(f.DBGrid1->SelectedIndex(), 0);
    f.pbCancelarClick(f.pbCancelar);
    CapturarWidget(f, QStringLiteral("fGENEGANA"));
}

TEST_F(MaestroGruposAnalisis, LaDescripcionAmpliadaSeEditaEnElVisor)
{
    TfGENEGANA &f = Abrir();
    f.EditCategoriaGrupo->setEditText(QStringLiteral("FAMILIA"));
    f.Table1->First();
    QString titulo;
    TForm::AlMostrarModal() = [&titulo](TForm &forma) {
        if (auto *visor = qobject_cast<TfGENEVMEM *>(&forma)) {
            titulo = visor->Caption();
            visor->DBMemo->setPlainText(QStringLiteral("Línea 1\r\nLínea 2"));
        }
        forma.SetModalResult(TModalResult::mrOk);
    };
    f.DBGrid1->SetSelectedIndex(2);
    f.DBGrid1EditButtonClick(f.DBGrid1);
    EXPECT_EQ(titulo, QStringLiteral("Gr.Análisis F1 - Descripción Ampliada"));
    // Accepting the viewer changes the record but leaves it in edit; the text reaches the database
    // with pbConformeClick.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM GRANALIS WHERE Codigo = 'F1'")), "Línea 1\r\nLínea 2");
}

} // namespace
