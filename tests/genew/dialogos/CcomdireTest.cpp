// The reception addresses master: a code that exists warned about on leaving it and refused on
// saving, the range of a code typed as a whole number, quotes in codes and names, the code
// edit read-only outside inserting and a code changed while a row is being changed.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/dialogos/Ccomdire.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>

namespace {

class MaestroDireccionesRecepcion : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TKRMTable tabla;
        tabla.SetTableName(QStringLiteral("DIRRECEP"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla));
        Ejecutar(QStringLiteral("DELETE FROM DIRRECEP"));
        Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre) VALUES ('ALM1', 'Almacén central')"));
    }
    void TearDown() override
    {
        delete forma.data();
        EmpresaActiva::TearDown();
    }
    TfCCOMDIRE &Abrir()
    {
        forma = new TfCCOMDIRE();
        forma->Table1->First();
        dialogos.clear();
        return *forma;
    }
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }

    QPointer<TfCCOMDIRE> forma;
};

TEST_F(MaestroDireccionesRecepcion, ElCodigoTecleado)
{
    TfCCOMDIRE &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Direcciones de Recepción"));
    struct Caso
    {
        const char *codigo, *aviso;
    };
    const Caso casos[] = {
        {"ALM1", "¡ Ya existe el registro !"},
        {"0", "¡ El valor debe estar entre 1 y 999999999 !"},
        {"1000000000", "¡ El valor debe estar entre 1 y 999999999 !"},
        {"999999999", nullptr},
        {"O'Neil", nullptr},
        {"A-7", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogos.clear();
        f.AgregarClick(f.pbAgregar);
        f.EditCodigo->setText(QString::fromUtf8(c.codigo));
        f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(QString::fromUtf8(c.codigo));
        f.CampoClaveExit(f.EditCodigo);
        // The new address stays open in every case.
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
        if (c.aviso)
            EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|") + QString::fromUtf8(c.aviso)});
        else
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        f.pbCancelarClick(f.pbCancelar);
    }
}

TEST_F(MaestroDireccionesRecepcion, UnCodigoExistenteNoSeGraba)
{
    TfCCOMDIRE &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("ALM1"));
    f.Table1->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Otro"));
    f.pbConformeClick(f.pbConforme);
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_EQ(dialogos.first(), QStringLiteral("A|¡ Este registro ya existe !"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM DIRRECEP WHERE Codigo = 'ALM1'")), "Almacén central");
    f.pbCancelarClick(f.pbCancelar);

    dialogos.clear();
    f.AgregarClick(f.pbAgregar);
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("O'N"));
    f.Table1->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Muelle O'Neil"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM DIRRECEP WHERE Codigo = 'O''N'")), "Muelle O'Neil");
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(MaestroDireccionesRecepcion, UnCodigoCambiadoAlModificarCancelaLaModificacionYSeBusca)
{
    Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre) VALUES ('ALM2', 'Almacén norte')"));
    struct Caso
    {
        const char *codigo, *situado;
        bool aviso;
    };
    // An existing code takes the form to its row with a warning; a free one leaves it where it
    // was. Neither changes the row being edited.
    const Caso casos[] = {{"ALM2", "ALM2", true}, {"ALM9", "ALM1", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        TfCCOMDIRE &f = Abrir();
        ASSERT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), "ALM1");
        f.Table1->Edit();
        f.Table1->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Almacén de O'Neil"));
        // The code typed over while the row is being changed: the edit is read-only then, and
        // the check on leaving it guards the row when the edit lets the typing through anyway.
        ASSERT_TRUE(f.EditCodigo->isReadOnly());
        f.EditCodigo->SetReadOnly(false);
        f.EditCodigo->setText(QLatin1String(c.codigo));
        emit f.EditCodigo->textEdited(QLatin1String(c.codigo));
        f.CampoClaveExit(f.EditCodigo);
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), c.situado);
        EXPECT_EQ(f.EditCodigo->text(), c.codigo);
        if (c.aviso)
            EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
        else
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM DIRRECEP WHERE Codigo = 'ALM1'")), "Almacén central");
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DIRRECEP")), "2");
        delete forma.data();
    }
}

TEST_F(MaestroDireccionesRecepcion, ElCodigoSoloSeTecleaAlAgregar)
{
    TfCCOMDIRE &f = Abrir();
    EXPECT_TRUE(f.EditCodigo->isReadOnly());
    EXPECT_TRUE(f.EditCodigo->isEnabled());
    f.Table1->Edit();
    EXPECT_TRUE(f.EditCodigo->isReadOnly());
    f.pbCancelarClick(f.pbCancelar);
    f.AgregarClick(f.pbAgregar);
    EXPECT_FALSE(f.EditCodigo->isReadOnly());
    f.pbCancelarClick(f.pbCancelar);
    CapturarWidget(f, QStringLiteral("fCCOMDIRE"));
}

} // namespace
