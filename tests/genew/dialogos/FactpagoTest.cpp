// The payment forms master: the counter and the defaults of a new payment form, the copy of
// "&Agregar con Duplicación" over them, the range of the code, a typed code that exists (the
// row restarted with it and its save refused), a value typed outside the list of "A Favor
// Librado", the code edit that only a new row lets change and a code changed while a row is
// being changed.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/dialogos/Factpago.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>

namespace {

// Tests the payment forms master, where a record is edited through separate controls instead of a
// grid. FPAGO starts empty, so a test inserts the rows it needs before Abrir places the form on
// the first one. Codes are checked through CampoClaveExit, whose effect depends on the state of
// the table: while inserting, the row is restarted or kept open with a warning; while editing, the
// change is cancelled and the code is looked up. The outcome is compared in the controls, the
// fields, the recorded messages and the database.
class MaestroFormasPago : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() + HasFatalFailure()) return;
        TKRMTable tabla;
        tabla.SetTableName(QStringLiteral("FPAGO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla));
        Ejecutar(QStringLiteral("DELETE FROM FPAGO"));
    }
    void TearDown() override
    {
        // Null when the test has already deleted its form, in which case this does nothing.
        delete forma.data();
        EmpresaActiva::TearDown();
    }

    TfFACTPAGO &Abrir()
    {
        forma = new TfFACTPAGO();
        forma->Table1->First();
        dialogos.clear();
        return *forma;
    }
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }
    static QString Campo(TfFACTPAGO &f, const char *nombre) { return f.Table1->FieldByName(QLatin1String(nombre))->AsString(); }
    // Reads the seven defaulted fields in the same order as kDefectos, so the two lists can be
    // compared whole. A field added to one has to be added to the other at the same place.
    static QStringList Defectos(TfFACTPAGO &f)
    {
        QStringList v;
        for (const char *c : {"DiasNaturales", "AFavorLibrado", "EmitirRecibos", "VencimientosFactura",
                              "DomiciliacionFactura", "SituacionEfecto", "SituacionEfectoPago"})
            v << Campo(f, c);
        return v;
    }
    // Calls the exit handler directly, so no focus change is needed. setText() does not emit
    // textEdited(), which the test of a row being modified has to emit itself.
    static void TeclearCodigo(TfFACTPAGO &f, const QString &codigo)
    {
        f.EditCodigo->setText(codigo);
        f.CampoClaveExit(f.EditCodigo);
    }

    QPointer<TfFACTPAGO> forma;
};

const QStringList kDefectos{"NO", "SI", "SI", "SI", "SI", "Remesable", "Iniciativa Propia"};

TEST_F(MaestroFormasPago, UnaFormaNuevaTomaElContadorYLosValoresPorDefecto)
{
    TfFACTPAGO &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Formas de Pago"));
    f.AgregarClick(f.pbAgregar);
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    // With the table empty the counter starts at 1.
    EXPECT_EQ(Campo(f, "Codigo"), "1");
    EXPECT_EQ(Defectos(f), kDefectos);
    // The list controls show the defaults.
    EXPECT_EQ(f.EditSituacionEfecto->currentText(), "Remesable");
    EXPECT_EQ(f.EditSituacionEfectoPago->currentText(), "Iniciativa Propia");
    f.EditDescripcion->setText(QStringLiteral("Contado"));
    // The field is written as well as the control, so the save does not depend on the control
    // passing its text on.
    f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Contado"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The accept command starts the next payment form at once, with the next code.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Campo(f, "Codigo"), "2");
    // Joined values of three columns: "NO" + "SI" + "Remesable", showing that the defaults were
    // stored and not just displayed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DiasNaturales + AFavorLibrado + SituacionEfecto FROM FPAGO WHERE Codigo = 1")),
              "NOSIRemesable");
}

TEST_F(MaestroFormasPago, LaDuplicacionSustituyeLosValoresPorDefecto)
{
    // All seven values differ from kDefectos, so a default that survived the copy would show up in
    // the comparison.
    Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, DiasNaturales, AFavorLibrado, EmitirRecibos, "
                            "VencimientosFactura, DomiciliacionFactura, SituacionEfecto, SituacionEfectoPago) "
                            "VALUES (7, '30 días', 'SI', '85', 'NO', 'NO', 'I', 'Impagado', 'Iniciativa Proveedor')"));
    TfFACTPAGO &f = Abrir();
    // The caption of the menu entry selects the mode: the same AgregarClick now copies the current
    // row.
    f.Agregar->SetCaption(QStringLiteral("&Agregar con Duplicación"));
    f.AgregarClick(f.pbAgregar);
    // The code is not copied from row 7; it comes from the counter, 7 + 1.
    EXPECT_EQ(Campo(f, "Codigo"), "8");
    EXPECT_EQ(Campo(f, "Descripcion"), "30 días");
    EXPECT_EQ(Defectos(f), (QStringList{"SI", "85", "NO", "NO", "I", "Impagado", "Iniciativa Proveedor"}));
}

TEST_F(MaestroFormasPago, ElCodigoTecleado)
{
    Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (5, 'Giro')"));
    TfFACTPAGO &f = Abrir();
    struct Caso
    {
        const char *codigo, *aviso;
    };
    // 10000 and 0 lie just outside the range and 9999 is its upper end. Text that is not a number,
    // such as "A1" or a lone quote, gets the same range message.
    const Caso casos[] = {
        {"10000", "¡ El valor debe estar entre 1 y 9999 !"},
        {"0", "¡ El valor debe estar entre 1 y 9999 !"},
        {"A1", "¡ El valor debe estar entre 1 y 9999 !"},
        {"'", "¡ El valor debe estar entre 1 y 9999 !"},
        {"9999", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogos.clear();
        f.AgregarClick(f.pbAgregar);
        TeclearCodigo(f, QLatin1String(c.codigo));
        // A refused code does not close the insertion, so the user can correct it.
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
        if (c.aviso)
            EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|") + QString::fromUtf8(c.aviso)});
        else
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        f.pbCancelarClick(f.pbCancelar);
    }
    // Only the row inserted at the start remains, since the cases were all cancelled.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FPAGO")), "1");
}

TEST_F(MaestroFormasPago, UnCodigoExistenteReiniciaLaFilaYNoSeGraba)
{
    Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, DiasNaturales) VALUES (5, 'Giro', 'SI')"));
    TfFACTPAGO &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    // Typed before the code so that the restart can be seen: the description must be empty
    // afterwards.
    f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tecleada"));
    // While inserting, an existing code does not move the form to its row. It warns and restarts
    // the new row under that same code, leaving the refusal to the save.
    TeclearCodigo(f, QStringLiteral("5"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
    // A new row with fresh defaults that keeps the typed code.
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Campo(f, "Codigo"), "5");
    EXPECT_EQ(f.EditCodigo->text(), "5");
    EXPECT_EQ(Campo(f, "Descripcion"), "");
    EXPECT_EQ(Defectos(f), kDefectos);
    // Clears the first warning, so that the next message read is the one from saving.
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_EQ(dialogos.first(), QStringLiteral("A|¡ Este registro ya existe !"));
    // The stored row has "SI" in DiasNaturales while the refused one had the default "NO", so an
    // overwrite would change this text.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion + DiasNaturales FROM FPAGO WHERE Codigo = 5")), "GiroSI");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FPAGO")), "1");

    // A free code restarts the row too, silently.
    f.pbCancelarClick(f.pbCancelar);
    dialogos.clear();
    f.AgregarClick(f.pbAgregar);
    TeclearCodigo(f, QStringLiteral("12"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Campo(f, "Codigo"), "12");
    f.pbConformeClick(f.pbConforme);
    // The restarted row can be saved under the typed code 12 instead of the one offered by the
    // counter.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FPAGO WHERE Codigo = 12")), "1");
}

TEST_F(MaestroFormasPago, UnCodigoCambiadoAlModificarCancelaLaModificacionYSeBusca)
{
    Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (5, 'Giro'), (7, 'Contado')"));
    struct Caso
    {
        const char *codigo, *situado;
        bool aviso;
    };
    // An existing code takes the form to its row with a warning; a free one leaves it where it
    // was. Neither changes the row being edited.
    const Caso casos[] = {{"7", "7", true}, {"9", "5", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        TfFACTPAGO &f = Abrir();
        ASSERT_EQ(Campo(f, "Codigo"), "5");
        f.Table1->Edit();
        f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Giro a 30 días"));
        // The code typed over while the row is being changed.
        f.EditCodigo->setText(QLatin1String(c.codigo));
        // Emitted by hand because setText() does not emit it, so the handler sees the code as
        // typed by the user.
        emit f.EditCodigo->textEdited(QLatin1String(c.codigo));
        f.CampoClaveExit(f.EditCodigo);
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Campo(f, "Codigo"), c.situado);
        // The control keeps the typed code even when the form stays on another row: for "9" it
        // shows 9 while the table stands on 5.
        EXPECT_EQ(f.EditCodigo->text(), c.codigo);
        if (c.aviso)
            EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
        else
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // The description typed before the code was discarded with the cancelled modification.
        EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM FPAGO WHERE Codigo = 5")), "Giro");
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FPAGO")), "2");
        // Each case needs its own form. Deleting this one before Abrir assigns the next avoids
        // leaving it without an owner, and resets the pointer to null for TearDown.
        delete forma.data();
    }
}

TEST_F(MaestroFormasPago, AFavorLibradoAceptaUnValorFueraDeSuLista)
{
    TfFACTPAGO &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    f.EditAFavorLibrado->setFocus();
    // Only the combo box receives the text, not the field, so the stored "45" proves that
    // accepting carries a typed value from the control to the row.
    f.EditAFavorLibrado->setEditText(QStringLiteral("45"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT AFavorLibrado FROM FPAGO WHERE Codigo = 1")), "45");
}

TEST_F(MaestroFormasPago, ElCodigoSoloSeCambiaEnUnaFilaNueva)
{
    Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion) VALUES (5, 'Giro')"));
    TfFACTPAGO &f = Abrir();
    // The control is disabled both while browsing and while editing a saved row; only the
    // insertion below enables it.
    EXPECT_FALSE(f.EditCodigo->isEnabled());
    f.Table1->Edit();
    EXPECT_FALSE(f.EditCodigo->isEnabled());
    f.pbCancelarClick(f.pbCancelar);
    f.AgregarClick(f.pbAgregar);
    EXPECT_TRUE(f.EditCodigo->isEnabled());
    f.EditDescripcion->setText(QStringLiteral("Pagaré"));
    f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Pagaré"));
    // Captured with the new row still open, so the image shows the code enabled and the defaults
    // filled in.
    CapturarWidget(f, QStringLiteral("fFACTPAGO"));
}

} // namespace
