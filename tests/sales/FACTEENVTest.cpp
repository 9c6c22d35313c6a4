// The shipping-labels dialog: the note's package count kept from its lines, the header's count
// stored when left, the totals, the lines that cannot be added or removed, and the listing.
#include "VentasPrueba.h"

#include "sales/FACTEENV.h"
#include "sales/Factleen.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/Field.h"
#include "platform/ui/Edit.h"

#include <QLabel>
#include <QPointer>

namespace {

class DialogoEtiquetasEnvio : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'O''Brien')"));
        // Note 80 starts with a count of 1 although its lines add up to 5, so a test can tell the
        // stored count from the sum. Note 81 has a count of 7 and no lines.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, NumeroBultos) VALUES "
                                "(80, '2026-03-02', 5, 'O''Brien', 1), (81, '2026-03-03', 5, 'O''Brien', 7)"));
        // The totals the tests expect come from here: 12.5 + 2.5 - 1.5 = 13.5 units and 2 + 3 + 0
        // = 5 packages. The negative quantity is subtracted, not skipped.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, NumeroBultos) VALUES "
                                "(80, 1, 'A', 'Tornillo', 12.5, 2), (80, 2, 'B', 'Tuerca', 2.5, 3), (80, 3, 'C', 'Arandela', -1.5, 0)"));
        dialogos.clear();
    }
    void TearDown() override
    {
        // `forma` is null if the form was never opened or is already gone, and deleting null does
        // nothing.
        delete forma.data();
        NumeroAlbaranEtiquetasEnvio = 0;
        // The factory that a test registers refers to that test's local variables, so it must not
        // stay registered after the test.
        RegistrarClaseFormulario(QStringLiteral("TfFACTLEEN"), TFabricaFormulario());
        Ventas::TearDown();
    }
    TfFACTEENV &Abrir(int numero)
    {
        // The dialog takes its note from this global while it is being constructed, so the number
        // has to be set first.
        NumeroAlbaranEtiquetasEnvio = numero;
        forma = new TfFACTEENV();
        return *forma;
    }
    // Reads the database and not the form, so it proves that the count was really stored.
    QString Bultos(int nota) { return Valor(QStringLiteral("SELECT NumeroBultos FROM ALBARAN WHERE NumeroAlbaran = %1").arg(nota)); }

    QPointer<TfFACTEENV> forma;
};

} // namespace

TEST_F(DialogoEtiquetasEnvio, LaLineaGrabadaLlevaLosBultosAlAlbaran)
{
    TfFACTEENV &f = Abrir(80);
    // Opening the dialog consumes the preset and sets it back to 0.
    EXPECT_EQ(NumeroAlbaranEtiquetasEnvio, 0);
    EXPECT_EQ(f.EditNumeroAlbaran->Text(), QStringLiteral("80"));
    EXPECT_DOUBLE_EQ(f.TotalCantidad(), 13.5);
    EXPECT_DOUBLE_EQ(f.TotalBultos(), 5.0);
    EXPECT_TRUE(f.LabelTotalBultos->text().endsWith(u' '));
    // The header's count is stored as typed, whatever the lines add up to.
    f.EditNumeroBultos->SetText(QStringLiteral("9,5"));
    // The handler is called directly, as no real focus change happens in the test.
    f.EditNumeroBultosExit(nullptr);
    EXPECT_EQ(Bultos(80), QStringLiteral("9,5"));
    // Text that is not a number is stored as 0, without a message.
    f.EditNumeroBultos->SetText(QStringLiteral("abc"));
    f.EditNumeroBultosExit(nullptr);
    EXPECT_EQ(Bultos(80), QStringLiteral("0"));
    // The next line post writes the lines' sum: 2 + 3 + 0, then 2 + 4 + 0.
    f.LAlbaran->First();
    f.LAlbaran->Edit();
    // The value stays at 2, yet the post still brings the header from 0 to 5: posting the line is
    // what triggers the sum.
    f.LAlbaran->FieldByName(QStringLiteral("NumeroBultos"))->SetAsFloat(2);
    f.LAlbaran->Post();
    EXPECT_EQ(Bultos(80), QStringLiteral("5"));
    f.LAlbaran->Next();
    f.LAlbaran->Edit();
    f.LAlbaran->FieldByName(QStringLiteral("NumeroBultos"))->SetAsFloat(4);
    f.LAlbaran->Post();
    EXPECT_EQ(Bultos(80), QStringLiteral("6"));
    EXPECT_EQ(f.LAlbaran->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
    EXPECT_EQ(f.EditNumeroBultos->Text(), QStringLiteral("6"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(DialogoEtiquetasEnvio, LineasNiSeAgreganNiSeBorran)
{
    TfFACTEENV &f = Abrir(80);
    // Both operations are refused by an exception, and the checks below make sure that the three
    // lines remain and no dialog appeared.
    EXPECT_ANY_THROW(f.LAlbaran->Append());
    f.LAlbaran->First();
    EXPECT_ANY_THROW(f.LAlbaran->Delete());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 80")), QStringLiteral("3"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(DialogoEtiquetasEnvio, AplicarOtroAlbaranYEtiquetas)
{
    TfFACTEENV &f = Abrir(80);
    // Not a whole number: the warning, the note shown stays.
    f.EditNumeroAlbaran->SetText(QStringLiteral("8a"));
    f.pbAplicarClick(nullptr);
    EXPECT_FALSE(dialogos.isEmpty());
    // The rejected text does not move the dialog away from note 80.
    EXPECT_EQ(f.Albaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), 80);
    // A note without lines: totals of 0.
    f.EditNumeroAlbaran->SetText(QStringLiteral("81"));
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(f.Albaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), 81);
    EXPECT_DOUBLE_EQ(f.TotalCantidad(), 0.0);
    EXPECT_DOUBLE_EQ(f.TotalBultos(), 0.0);
    // The header's own count of 7 is shown even though the lines add up to 0.
    EXPECT_EQ(f.EditNumeroBultos->Text(), QStringLiteral("7"));

    QStringList presets;
    RegistrarClaseFormulario(QStringLiteral("TfFACTLEEN"), [&](QObject *) -> QWidget * {
        presets << QStringLiteral("%1-%2").arg(DesdeAlbaranEtiquetasEnvio).arg(HastaAlbaranEtiquetasEnvio);
        auto *w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Nobody closes this widget in the test, so its deletion is queued here.
        w->deleteLater();
        return w;
    });
    f.pbEtiquetasClick(nullptr);
    // The range covers just the note applied last, 81, and not note 80 on which the dialog was
    // opened.
    EXPECT_EQ(presets, QStringList{QStringLiteral("81-81")});
}
