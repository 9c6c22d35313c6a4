// The supplier master: codes of new suppliers, the key's range, the payment days, the proposed
// accounting account, the duplicate tax identifier, the bank account's check digits and the
// deletion of a supplier with its approval rows in one unit of work.
#include "FormulariosComprasPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/Ccomprov.h"

#include <QPointer>

namespace {

// Drives the supplier form the way a user would: add a record, fill it, leave an edit, then accept
// or cancel, and compares the recorded dialogs with what reached the database. Nuevo and Poner
// only prepare the record; the checks run when a test calls an exit handler or pbConformeClick.
// Answers go into respuestas before the call that asks for them, and dialogos is cleared before a
// step whose messages are compared alone. Checks that refuse a record are told apart from those
// that only warn by reading PROVEEDR afterwards.
class MaestroProveedores : public FormulariosCompras
{
protected:
    void TearDown() override
    {
        // The form goes before the base TearDown, so it is destroyed while the fixture it was
        // opened on still stands.
        delete forma.data();
        FormulariosCompras::TearDown();
    }

    TfCCOMPROV &Abrir()
    {
        forma = new TfCCOMPROV(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }
    // A new supplier with its code typed and its key edit left.
    void Nuevo(TfCCOMPROV &f, const QString &codigo)
    {
        f.AgregarClick(f.pbAgregar);
        f.EditCodigo->setText(codigo);
        // The code goes into both the edit and the field, so the exit handler finds the same value
        // in either.
        f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(codigo);
        // The handler is called directly, since setting the text does not move the focus out of
        // the edit.
        f.CampoClaveExit(f.EditCodigo);
    }
    void Poner(TfCCOMPROV &f, const char *campo, const QString &valor)
    {
        // Writing to the field runs none of the form's edit exit handlers, so a test that needs
        // one calls it afterwards.
        f.Table1->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    }

    QPointer<TfCCOMPROV> forma;
};

} // namespace

TEST_F(MaestroProveedores, CodigoDeUnProveedorNuevo)
{
    TfCCOMPROV &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Proveedores"));
    f.AgregarClick(f.pbAgregar);
    // With no suppliers in the table the first proposed code is 1.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 1);
    // The purchasing defaults of a new supplier.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Origen"))->AsString(), QStringLiteral("Nacional"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("ModalidadIVA"))->AsString(), QStringLiteral("Normal"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroCopias"))->AsInteger(), 1);
    for (const char *c : {"HaceIvaCaja", "RgoFinancSBaseMasIVA", "Homologado"})
        EXPECT_EQ(f.Table1->FieldByName(QLatin1String(c))->AsString(), QStringLiteral("NO")) << c;
    f.pbCancelarClick(f.pbCancelar);

    for (int codigo : {1, 2, 7}) Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (%1, 'P')").arg(codigo));
    // The rows were inserted by SQL, outside the open table, so it is refreshed before the next
    // code is proposed.
    TModuloDatos::RefrescarTabla(f.Table1);
    f.AgregarClick(f.pbAgregar);
    // With codes 1, 2 and 7 the proposal is 8, the highest plus one; the gap at 3 is not filled.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 8);
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(MaestroProveedores, CodigoFueraDeRango)
{
    TfCCOMPROV &f = Abrir();
    // 0 and 1000000000 lie just outside the two limits. The others are a negative number, text
    // that only begins with digits, and twenty digits, which overflow even a 64-bit integer; all
    // must end in the same message.
    for (const char *codigo : {"0", "1000000000", "-3", "12abc", "99999999999999999999"}) {
        SCOPED_TRACE(codigo);
        dialogos.clear();
        f.AgregarClick(f.pbAgregar);
        // Only the edit receives the text, so it is the typed value that gets judged.
        f.EditCodigo->setText(QLatin1String(codigo));
        f.CampoClaveExit(f.EditCodigo);
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !")});
        f.pbCancelarClick(f.pbCancelar);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVEEDR")), QStringLiteral("0"));
}

TEST_F(MaestroProveedores, DiasDePago)
{
    struct Caso
    {
        int dia1, dia2, dia3;
        // Null means that the record must be saved without any dialog; otherwise this is the one
        // message that must refuse it.
        const char *aviso;
    };
    // A day of 0 counts as not set: 5, 0, 10 is accepted although 5 is greater than 0. In 10, 5, 0
    // the first pair is out of order, and in 5, 10, 7 the second. 32 and -1 fall outside 0 to 31.
    const Caso casos[] = {
        {5, 0, 10, nullptr},
        {10, 5, 0, "¡ El dia de pago 1 no puede ser mayor que el 2 !"},
        {5, 10, 7, "¡ El dia de pago 2 no puede ser mayor que el 3 !"},
        {32, 0, 0, "¡ El dia de pago debe estar entre 0 y 31 !"},
        {0, 0, -1, "¡ El dia de pago debe estar entre 0 y 31 !"},
    };
    TfCCOMPROV &f = Abrir();
    int codigo = 0;
    for (const Caso &c : casos) {
        // Packs the three days into one number for the failure message: 5, 0, 10 shows as 50010.
        SCOPED_TRACE(c.dia1 * 10000 + c.dia2 * 100 + c.dia3);
        // Each case gets its own code, so the count below cannot be met by a row saved in an
        // earlier case.
        Nuevo(f, QString::number(++codigo));
        f.Table1->FieldByName(QStringLiteral("DiaPago1"))->SetAsInteger(c.dia1);
        f.Table1->FieldByName(QStringLiteral("DiaPago2"))->SetAsInteger(c.dia2);
        f.Table1->FieldByName(QStringLiteral("DiaPago3"))->SetAsInteger(c.dia3);
        dialogos.clear();
        f.pbConformeClick(f.pbConforme);
        const QString guardado = Valor(QStringLiteral("SELECT COUNT(*) FROM PROVEEDR WHERE Codigo = %1").arg(codigo));
        if (c.aviso) {
            EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.aviso)});
            EXPECT_EQ(guardado, QStringLiteral("0"));
        } else {
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
            EXPECT_EQ(guardado, QStringLiteral("1"));
        }
        f.pbCancelarClick(f.pbCancelar);
    }
}

TEST_F(MaestroProveedores, CuentaContablePropuesta)
{
    Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, DigitosCuentas) VALUES (1, 10)"));
    struct Caso
    {
        const char *codigo, *cuenta;
    };
    // With ten-digit accounts, a short code fills the eight places after 40 with leading zeros:
    // 123 gives 40 and 00000123. Nine digits do not fit, so 123456789 loses its first digit and
    // gives 40 and 23456789. A code of ten digits is taken whole, and one of eleven yields no
    // account.
    const Caso casos[] = {
        {"123", "4000000123"},
        {"12345678", "4012345678"},
        {"123456789", "4023456789"},
        {"1234567890", "1234567890"},
        {"12345678901", ""},
    };
    TfCCOMPROV &f = Abrir();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        f.AgregarClick(f.pbAgregar);
        f.EditCodigo->setText(QLatin1String(c.codigo));
        // CampoClaveExit is not called here, so the key's limit of 999999999 does not stop the ten
        // and eleven digit codes.
        f.ProponerCuentaContable();
        EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CuentaContable"))->AsString(), QLatin1String(c.cuenta));
        f.pbCancelarClick(f.pbCancelar);
    }
}

TEST_F(MaestroProveedores, LaCuentaPropuestaSeCompruebaEnLaEmpresaElegida)
{
    Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, DigitosCuentas) VALUES (1, 10)"));
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('4000000012', 'Existente')"));
    TfCCOMPROV &f = Abrir();
    // The proposed account exists in the active company: a warning, and the supplier is posted.
    Nuevo(f, QStringLiteral("12"));
    respuestas = {QString()};
    f.pbConformeClick(f.pbConforme);
    // The company is asked for first and the account tested after. Code 12 proposes 4000000012,
    // the account inserted above.
    EXPECT_EQ(Textos(), QStringList({"Introduzca el Código de Empresa a la que pertenece la Cuenta Contable: ",
                                     "La cuenta 4000000012 ya existe."}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CuentaContable FROM PROVEEDR WHERE Codigo = 12")), QStringLiteral("4000000012"));
    f.pbCancelarClick(f.pbCancelar);

    // A typed account of the wrong length is refused; a company that does not exist leaves it
    // untested.
    Nuevo(f, QStringLiteral("13"));
    // Six digits, while DigitosCuentas asks for ten.
    Poner(f, "CuentaContable", QStringLiteral("400013"));
    respuestas = {QStringLiteral("1")};
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    // Index 0 is the question about the company, so the refusal comes second. value() gives an
    // empty string if it is absent, which fails the comparison without breaking the test run.
    EXPECT_EQ(Textos().value(1), QStringLiteral("¡El número de dígitos de la cuenta contable debe ser 10!"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVEEDR WHERE Codigo = 13")), QStringLiteral("0"));
    for (const char *empresa : {"0", "77", "1; DROP TABLE CUENTA"}) {
        SCOPED_TRACE(empresa);
        respuestas = {QLatin1String(empresa)};
        dialogos.clear();
        // The refused record is still on the form, so the loop accepts it again without calling
        // Nuevo.
        f.pbConformeClick(f.pbConforme);
        // One dialog means that only the company was asked for, and the length error did not
        // follow.
        EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    }
    // The six-digit account is stored as typed, because no check was made against a company.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CuentaContable FROM PROVEEDR WHERE Codigo = 13")), QStringLiteral("400013"));
    // CUENTA still holds its row, so the answer containing a DROP statement was not run as SQL.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CUENTA")), QStringLiteral("1"));
}

TEST_F(MaestroProveedores, CIFRepetidoSoloSeAvisa)
{
    // The doubled quote is SQL's way of writing one, so the stored value is B'12, the same text
    // that is typed below.
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF) VALUES (1, 'Uno', 'B''12')"));
    TfCCOMPROV &f = Abrir();
    Nuevo(f, QStringLiteral("2"));
    Poner(f, "CIF", QStringLiteral("B'12"));
    f.EditCIF->setText(QStringLiteral("B'12"));
    f.EditCIFExit(f.EditCIF);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral(
                            "C|¡ Ya existe un Proveedor con este CIF !. ¿ Quieres continuar de todas maneras ?")});
    // Another CIF, or the supplier's own, says nothing.
    for (const char *cif : {"B13", "X' OR '1'='1"}) {
        dialogos.clear();
        // The second value has to be compared as plain text. Pasted unescaped into a condition,
        // its quotes would make it true for every row and the question would appear.
        f.EditCIF->setText(QLatin1String(cif));
        f.EditCIFExit(f.EditCIF);
        EXPECT_TRUE(dialogos.isEmpty()) << cif;
    }
    // The last texts went only into the edit; the field still has the B'12 set by Poner. Two rows
    // with it show that a repeated CIF does not prevent saving.
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVEEDR WHERE CIF = 'B''12'")), QStringLiteral("2"));
}

TEST_F(MaestroProveedores, CCCIncorrectaSeAvisaYSeGraba)
{
    TfCCOMPROV &f = Abrir();
    Nuevo(f, QStringLiteral("3"));
    Poner(f, "CodigoEntidad", QStringLiteral("2100"));
    Poner(f, "CodigoSucursal", QStringLiteral("0418"));
    Poner(f, "DigitosControl", QStringLiteral("99"));
    Poner(f, "NumeroCuenta", QStringLiteral("0200051332"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡La CCC (Entidad-Sucursal-DC-Numero de Cuenta) no es válida!")});
    // The wrong digits are stored as typed: the form warns but neither corrects nor refuses them.
    EXPECT_EQ(Valor(QStringLiteral("SELECT DigitosControl FROM PROVEEDR WHERE Codigo = 3")), QStringLiteral("99"));
    f.pbCancelarClick(f.pbCancelar);

    // A right one passes in silence.
    Nuevo(f, QStringLiteral("4"));
    Poner(f, "CodigoEntidad", QStringLiteral("2100"));
    Poner(f, "CodigoSucursal", QStringLiteral("0418"));
    // By the standard weights 1, 2, 4, 8, 5, 10, 9, 7, 3, 6, the bank and branch 0021000418 sum to
    // 95, which leaves 7 modulo 11, and 11 - 7 = 4. The account 0200051332 sums to 105, which
    // leaves 6, and 11 - 6 = 5. Hence 45.
    Poner(f, "DigitosControl", QStringLiteral("45"));
    Poner(f, "NumeroCuenta", QStringLiteral("0200051332"));
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(MaestroProveedores, PaisYEntidadBancaria)
{
    Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre) VALUES ('ES', 'España')"));
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET ValidarEntidadSucursal = 'SI'"));
    // The parameters were changed by SQL, so the table already open in ModuloDatos is refreshed
    // for the form to see the new setting.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    TfCCOMPROV &f = Abrir();
    Nuevo(f, QStringLiteral("5"));
    Poner(f, "CodigoPais", QStringLiteral("ES"));
    f.EditCodigoPaisExit(f.EditCodigoPais);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Pais"))->AsString(), QStringLiteral("España"));
    // The quote in the code must reach the lookup as data, so the result is the ordinary "not
    // found" message and not an SQL error.
    Poner(f, "CodigoPais", QStringLiteral("X'"));
    f.EditCodigoPaisExit(f.EditCodigoPais);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ No existe el Código de País !")});

    // A branch missing from ENTIDAD asks to create it; "NO" fails the check.
    Poner(f, "CodigoPais", QStringLiteral("ES"));
    Poner(f, "CodigoEntidad", QStringLiteral("9999"));
    Poner(f, "CodigoSucursal", QStringLiteral("0001"));
    dialogos.clear();
    // Called directly for its result, so the check is tested without saving the supplier.
    EXPECT_FALSE(f.ComprobarEntidadSucursal(f.EditCodigoSucursal));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|No existe la Entidad/Sucursal Bancaria. ¿Desea crearla ahora?")});
    Ejecutar(QStringLiteral("INSERT INTO ENTIDAD (CodigoEntidad, CodigoSucursal, NombreEntidad) VALUES ('9999', '0001', 'Banco')"));
    dialogos.clear();
    // The fields have not changed since the failed check; only the new ENTIDAD row for 9999 and
    // 0001 makes it pass.
    EXPECT_TRUE(f.ComprobarEntidadSucursal(f.EditCodigoSucursal));
    EXPECT_TRUE(dialogos.isEmpty());
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(MaestroProveedores, EliminarSeLlevaLaHomologacionOLaDejaEntera)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (4, 'Cuatro')"));
    Ejecutar(QStringLiteral("INSERT INTO HOMOPROV (CodigoProveedor, Linea) VALUES (4, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO HOMOARTI (CodigoProveedor, Linea, CodigoArticulo) VALUES (4, 1, 'A')"));
    TfCCOMPROV &f = Abrir();
    f.Table1->First();
    // The supplier row is refused after its approval rows were deleted: all of them stay.
    const auto estandar = f.Table1->BeforeDelete;
    // The form's own handler runs before the error is raised. Raising it first would leave no
    // deletions to undo, and the counts below would prove nothing.
    f.Table1->BeforeDelete = [estandar](TDataSet *d) {
        estandar(d);
        DatabaseError(QStringLiteral("The DELETE statement conflicted with the REFERENCE constraint"));
    };
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    // The confirmation question is recorded first, so the refusal is looked for at the end.
    EXPECT_EQ(Textos().last(), QStringLiteral("¡ Este registro no puede eliminarse !"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVEEDR")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM HOMOPROV")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM HOMOARTI")), QStringLiteral("1"));
    // The failed deletion must also close its transaction, or the second attempt would start
    // inside the old one.
    EXPECT_FALSE(TransaccionEnCurso);

    // With the form's own handler back, the same deletion must now go through.
    f.Table1->BeforeDelete = estandar;
    f.Table1->First();
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.Eliminar1Click(f.pbEliminar);
    // The only dialog left is the confirmation answered with SI.
    EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    // Supplier and approval rows go together: none of the three tables keeps a row for supplier 4.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVEEDR")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM HOMOPROV")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM HOMOARTI")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}
