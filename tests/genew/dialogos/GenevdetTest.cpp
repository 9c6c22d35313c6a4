// The view-detail grid on a statement's rows: totals of chosen fields (with an empty element
// ending the list, after a filter and after cancelling it), the window's width for wide
// columns, the cells it draws itself and the listing that is not available.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genecpro.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"

#include <QPointer>

namespace {

// Gives each test a detail window over fixed rows, without a saved view. The window is destroyed
// before the base class takes down what it set up.
class DetalleVista : public EmpresaActiva
{
protected:
    void TearDown() override
    {
        delete form.data();
        EmpresaActiva::TearDown();
    }

    // A window over three rows of A (1.5, 2.25, 4) and B (10, 20, 30) with a time column.
    TfGENEVDET &Crear(const QString &totalizadores)
    {
        // The previous window is not deleted here, so a loop must delete it before the next call.
        form = new TfGENEVDET();
        form->CamposTotalizadores = totalizadores;
        form->QueryDetalle->SetDatabaseName(nucleo->Database->DatabaseName());
        // The first SELECT names and types the columns; UNION ALL adds the other rows. FechaHora
        // and Fecha hold the same value and type, so any difference in how they are drawn comes
        // from the name.
        form->QueryDetalle->SetSQLText(QStringLiteral(
            "SELECT CAST(1.5 AS FLOAT) AS A, CAST(10 AS FLOAT) AS B, CAST('2026-01-02 10:11:12' AS DATETIME) AS FechaHora, "
            "CAST('2026-01-02 10:11:12' AS DATETIME) AS Fecha "
            "UNION ALL SELECT 2.25, 20, NULL, NULL UNION ALL SELECT 4, 30, NULL, NULL"));
        form->QueryDetalle->Open();
        form->DataSource1->SetDataSet(form->QueryDetalle);
        form->DBGrid1->SetDataSource(form->DataSource1);
        return *form;
    }

    QPointer<TfGENEVDET> form;
};

TEST_F(DetalleVista, TotalesDeLosCamposElegidos)
{
    struct Caso
    {
        const char *campos, *texto;
    };
    // 1.5 + 2.25 + 4 gives 7,75. In "A;;B" the empty element ends the list, so B is not added up.
    // A field that does not exist counts as 0 and raises no error.
    const Caso casos[] = {
        {"", ""},
        {"A", "Total A: 7,75  "},
        {"A;;B", "Total A: 7,75  "},
        {"A;B", "Total A: 7,75  , Total B: 60  "},
        {"NoExiste", "Total NoExiste: 0  "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campos);
        TfGENEVDET &f = Crear(QString::fromLatin1(c.campos));
        f.CalcularTotales();
        EXPECT_EQ(f.PanelTotales->isVisibleTo(&f), *c.campos != 0);
        EXPECT_EQ(f.PanelTotales->Caption(), QString::fromUtf8(c.texto));
        if (*c.campos) {
            // Adding up walks the rows and leaves the cursor at the end or on the third and last
            // row.
            EXPECT_TRUE(f.QueryDetalle->Eof() || f.QueryDetalle->RecNo() == 3);
        }
        delete form.data();
    }
}

TEST_F(DetalleVista, LosTotalesSiguenAlFiltro)
{
    TfGENEVDET &f = Crear(QStringLiteral("B"));
    f.CalcularTotales();
    EXPECT_EQ(f.PanelTotales->Caption(), QStringLiteral("Total B: 60  "));
    f.QueryDetalle->SetFilter(QStringLiteral("B >= 20"));
    f.QueryDetalle->SetFiltered(true);
    f.CalcularTotales();
    EXPECT_EQ(f.PanelTotales->Caption(), QStringLiteral("Total B: 50  "));
    // Cancelling must also redo the totals: the test does not call CalcularTotales again, yet the
    // total goes from 50 (20 + 30) back to 60.
    f.CancelarFiltros1Click(f.CancelarFiltros1);
    EXPECT_FALSE(f.QueryDetalle->Filtered());
    EXPECT_EQ(f.PanelTotales->Caption(), QStringLiteral("Total B: 60  "));
}

TEST_F(DetalleVista, AnchoDeLaVentanaYCeldasPropias)
{
    TfGENEVDET &f = Crear(QString());
    f.DBGrid1->Columns().Clear();
    for (int ancho : {100, 200}) f.DBGrid1->Columns().Add()->SetWidth(ancho);
    // Each column takes its width plus one pixel, with 41 more for the window: 41 + 101 + 201 =
    // 343.
    EXPECT_EQ(f.AnchoVentana(1024), 41 + 101 + 201);
    f.DBGrid1->Columns().Add()->SetWidth(5000);
    // The columns now add up to far more than the screen, so the width stops at 1024 - 41 = 983.
    EXPECT_EQ(f.AnchoVentana(1024), 1024 - 41);

    EXPECT_EQ(TfGENEVDET::TextoCelda(f.QueryDetalle->FieldByName(QStringLiteral("FechaHora"))), QStringLiteral("10:11:12"));
    // No value means the window supplies no text of its own for the cell; a null field gets the
    // same answer.
    EXPECT_FALSE(TfGENEVDET::TextoCelda(f.QueryDetalle->FieldByName(QStringLiteral("Fecha"))).has_value());
    EXPECT_TRUE(TfGENEVDET::TextoCelda(f.QueryDetalle->FieldByName(QStringLiteral("A"))).has_value());
    EXPECT_FALSE(TfGENEVDET::TextoCelda(nullptr).has_value());

    // The programmable listing lists the window's rows under the form's name.
    int filas = -1;
    QString prefijo;
    // Stands in for the user: it reads the listing when it is about to be shown and cancels it.
    // The hook is global and captures locals, so it must be reset before they go out of scope.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        if (auto *l = qobject_cast<TfGENECPRO *>(&forma)) {
            filas = l->DSAjustar->DataSet()->RecordCount();
            prefijo = l->NombreTablaAlternativo;
        }
        forma.SetModalResult(TModalResult::mrCancel);
    };
    f.ListadoProgramable1Click(f.ListadoProgramable1);
    TForm::AlMostrarModal() = nullptr;
    // The listing form outlives its modal run in this global pointer, so the test deletes it.
    delete fGENECPRO;
    EXPECT_EQ(filas, 3);
    EXPECT_EQ(prefijo, QStringLiteral("fGENEVDET"));
}

} // namespace
