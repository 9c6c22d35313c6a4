// The currencies master: the counter and rounding "SI" of a new currency, the line after a
// saved one, the silent check of "Redondeo", "Decimales" beyond its list, a typed code looked
// up and restarted, and the key of a saved line that cannot be typed over.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Factmone.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/SpeedButton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// Exercises the currencies grid over a MONEDA table seeded with codes 1 and 4. Most checks hang on
// moving the selection: leaving a column validates what was typed in it, and a refusal surfaces as
// EAbort with the selection left where it was. Teclear therefore selects a column before writing
// its field, using Columna to turn a field name into a grid position. The tests then compare
// dialogos, the table state and the stored rows, since some refusals give a message and others are
// silent.
class MaestroMonedas : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() + HasFatalFailure()) return;
        TKRMTable tabla;
        tabla.SetTableName(QStringLiteral("MONEDA"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla));
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        // The gap between 1 and 4 matters: a new currency gets 5, one above the highest code, and
        // not the free 2.
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Redondeo, Decimales) "
                                "VALUES (1, 'Euro', 'EUR', 1, 'SI', 2), (4, 'Dólar', 'USD', 0.92, 'NO', 2)"));
    }
    void TearDown() override
    {
        delete forma.data();
        EmpresaActiva::TearDown();
    }
    TfFACTMONE &Abrir()
    {
        forma = new TfFACTMONE();
        forma->Table1->First();
        dialogos.clear();
        return *forma;
    }
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
    static TField *Campo(TfFACTMONE &f, const char *nombre) { return f.Table1->FieldByName(QLatin1String(nombre)); }
    // Gives the grid position of a field, for example 4 for "Redondeo" and 5 for "Decimales", or
    // -1 for a name not listed. The list has to follow the order of the grid's columns, and the
    // loop limit its length.
    static int Columna(const char *campo)
    {
        const char *columnas[] = {"Codigo", "Descripcion", "Abreviatura", "Cambio", "Redondeo", "Decimales",
                                  "AbreviaturaInternacional"};
        for (int i = 0; i < 7; ++i)
            if (qstrcmp(columnas[i], campo) == 0) return i;
        return -1;
    }
    // Types the value into the column's field with that column selected.
    static void Teclear(TfFACTMONE &f, const char *campo, const QString &valor)
    {
        // Selecting first makes the column being left run its check before the new value is
        // written.
        f.DBGrid1->SetSelectedIndex(Columna(campo));
        Campo(f, campo)->SetAsString(valor);
    }

    QPointer<TfFACTMONE> forma;
};

TEST_F(MaestroMonedas, UnaMonedaNuevaYLaLineaSiguiente)
{
    TfFACTMONE &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Monedas"));
    f.AgregarClick(f.pbAgregar);
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Campo(f, "Codigo")->AsString(), "5");
    EXPECT_EQ(Campo(f, "Redondeo")->AsString(), "SI");
    Teclear(f, "Descripcion", QStringLiteral("Libra"));
    // A value outside the column's list is still accepted and stored, unlike one in "Redondeo".
    Teclear(f, "Decimales", QStringLiteral("7"));
    Teclear(f, "AbreviaturaInternacional", QStringLiteral("GBP"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Four columns are checked in one string: "Libra" + "SI" + "7" + "GBP". The cast makes + join
    // the number as text.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion + Redondeo + CAST(Decimales AS VARCHAR(5)) + AbreviaturaInternacional FROM MONEDA "
                                   "WHERE Codigo = 5")),
              "LibraSI7GBP");
    // An empty line follows with its first column selected.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.DBGrid1->SelectedIndex(), 0);
    // The counter already takes in the line just saved: 5 gives 6.
    EXPECT_EQ(Campo(f, "Codigo")->AsString(), "6");
    EXPECT_EQ(Campo(f, "Descripcion")->AsString(), "");
    CapturarWidget(f, QStringLiteral("fFACTMONE"));
}

TEST_F(MaestroMonedas, ElRedondeoSoloAdmiteSusValoresSinAviso)
{
    TfFACTMONE &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    Teclear(f, "Redondeo", QStringLiteral("S"));
    // Leaving the column keeps the cursor there, without a word; saving is refused the same way.
    EXPECT_THROW(f.DBGrid1->SetSelectedIndex(Columna("Decimales")), EAbort);
    EXPECT_EQ(f.DBGrid1->SelectedIndex(), Columna("Redondeo"));
    // Post() is called directly to show that the check also guards saving, without any move in the
    // grid.
    EXPECT_THROW(f.Table1->Post(), EAbort);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MONEDA")), "2");
    Campo(f, "Redondeo")->SetAsString(QStringLiteral("SI"));
    f.DBGrid1->SetSelectedIndex(Columna("Decimales"));
    EXPECT_EQ(f.DBGrid1->SelectedIndex(), Columna("Decimales"));
    // The corrected line is saved with its counter code and "SI" alone, taking the table from 2
    // rows to 3.
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MONEDA")), "3");
}

TEST_F(MaestroMonedas, ElCodigoTecleadoDeUnaLineaNueva)
{
    TfFACTMONE &f = Abrir();
    struct Caso
    {
        const char *codigo, *aviso;
        bool reiniciada;
    };
    // With reiniciada the line goes on being inserted under the typed code, even for 10000, which
    // is warned about as one above the limit. Code 4 belongs to the dollar, so the insertion is
    // dropped and the form moves to that row.
    const Caso casos[] = {
        {"4", "¡ Ya existe el registro !", false},
        {"10000", "¡ El valor debe estar entre 1 y 9999 !", true},
        {"9", nullptr, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogos.clear();
        f.AgregarClick(f.pbAgregar);
        Campo(f, "Codigo")->SetAsString(QLatin1String(c.codigo));
        if (c.reiniciada) {
            // Leaving column 0 is what triggers the check of the code.
            f.DBGrid1->SetSelectedIndex(1);
            EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
            EXPECT_EQ(Campo(f, "Codigo")->AsString(), QLatin1String(c.codigo));
            EXPECT_EQ(Campo(f, "Redondeo")->AsString(), "SI");
        } else {
            // The grid stays on the existing currency.
            EXPECT_THROW(f.DBGrid1->SetSelectedIndex(1), EAbort);
            EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
            EXPECT_EQ(Campo(f, "Descripcion")->AsString(), "Dólar");
        }
        if (c.aviso)
            EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|") + QString::fromUtf8(c.aviso)});
        else
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        f.pbCancelarClick(f.pbCancelar);
        // Back to the code column once the insertion is cancelled, so the next case can leave it
        // again.
        f.DBGrid1->SetSelectedIndex(0);
    }
    // None of the three typed codes was saved, so just the seeded rows remain.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MONEDA")), "2");
}

TEST_F(MaestroMonedas, LaClaveDeUnaLineaGrabadaNoSeTeclea)
{
    TfFACTMONE &f = Abrir();
    f.DBGrid1->SetSelectedIndex(0);
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    try {
        // sendEvent() delivers the key at once and does not take ownership, so the event can live
        // on the stack. EAbort may come out of the call; the outcome is judged by the message and
        // the table state below.
        QCoreApplication::sendEvent(f.DBGrid1, &tecla);
    } catch (const EAbort &) {
    }
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No se puede modificar la clave del registro !")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MONEDA WHERE Codigo IN (1, 4)")), "2");
}

} // namespace
