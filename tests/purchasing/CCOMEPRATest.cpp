// The supplier-article agreements master: the supplier's range, the article's codes, the
// purchases account, a new range row, the deletion with the ranges in one unit of work and the
// bulk changes over the filtered agreements.
#include "FormulariosComprasPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "accounting/Contmodu.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCOMEPRA.h"

#include <QPointer>

namespace {

// Each test seeds agreements with Especificacion, opens the form with Abrir and then acts as a
// user would, calling the form's handlers directly. Answers to the form's questions are queued in
// respuestas beforehand, and what it showed is read from dialogos through Textos. Results are
// checked in the database as well as in Table1.
class EspecificacionesCompra : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        // A skipped or failed base SetUp still returns here, and nothing below can work without
        // its database.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ARTICULO"), QStringLiteral("PROVARTI"), QStringLiteral("PROVARTR")});
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillos')"));
        // The stored code is TOR'8, its quote doubled for SQL, so lookups by article must cope
        // with a quote. The three other codes let one article be found in four ways.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo, CodigoEAN, NumeroPlano) "
                                "VALUES ('TOR''8', 'Tornillo M8', 'ALT-8', '8412345678905', 'PL-8')"));
        // Account numbers are set to ten digits, the length that the purchases account test relies
        // on.
        Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, DigitosCuentas) VALUES (1, 10)"));
        // The accounting module is rebuilt after the parameter row is inserted, so that it starts
        // from that row and not from an earlier state.
        delete MDContabilidad;
        MDContabilidad = new TMDContabilidad(QCoreApplication::instance());
        MDContabilidad->ModuloDatosCreate(MDContabilidad);
        dialogos.clear();
    }
    void TearDown() override
    {
        // Objects go in the reverse order of their creation: the form, the accounting module, then
        // the base fixture.
        delete forma.data();
        delete MDContabilidad;
        FormulariosCompras::TearDown();
    }

    TfCCOMEPRA &Abrir()
    {
        forma = new TfCCOMEPRA(QCoreApplication::instance());
        // Puts the table on the first agreement, so a test that inserted one beforehand can edit
        // or delete it at once.
        forma->Table1->First();
        dialogos.clear();
        return *forma;
    }
    // The article goes into the statement unchanged, so callers write TOR''8 to store TOR'8.
    void Especificacion(int proveedor, const char *articulo, double precio)
    {
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (%1, '%2', %3)")
                     .arg(proveedor)
                     .arg(QLatin1String(articulo))
                     .arg(precio));
    }
    // Writes the field directly, without passing through the edit control or its exit handler.
    // Table1 must already be inserting or editing, which callers arrange with AgregarClick or
    // Edit.
    void Poner(TfCCOMEPRA &f, const char *campo, const QString &valor)
    {
        f.Table1->FieldByName(QLatin1String(campo))->SetAsString(valor);
    }

    QPointer<TfCCOMEPRA> forma;
};

} // namespace

TEST_F(EspecificacionesCompra, ProveedorFueraDeRangoOInexistente)
{
    TfCCOMEPRA &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Especificaciones Proveedor-Artículo"));
    f.AgregarClick(f.pbAgregar);
    struct Caso
    {
        const char *codigo, *aviso;
    };
    // The limits are tried from both sides: 0 and -4 are too low, 1000000000 is one too high
    // though it fits an int, and 7x is no number. 8 is in range but has no supplier, and 7 is the
    // one created in SetUp; its null message means that none is expected.
    const Caso casos[] = {{"0", "¡ El valor debe estar entre 1 y 999999999 !"},
                          {"-4", "¡ El valor debe estar entre 1 y 999999999 !"},
                          {"1000000000", "¡ El valor debe estar entre 1 y 999999999 !"},
                          {"7x", "¡ El valor debe estar entre 1 y 999999999 !"},
                          {"8", "¡No existe el Proveedor!"},
                          {"7", nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogos.clear();
        f.EditCodigoProveedor->setText(QLatin1String(c.codigo));
        bool ok = false;
        const int n = QString::fromLatin1(c.codigo).toInt(&ok);
        // Only values in range reach the field, so the first four cases leave it unset while the
        // edit holds the wrong text. The exit handler must complain all the same.
        if (ok && n > 0 && n < 1000000000) f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(n);
        f.CampoClaveP1Exit(f.EditCodigoProveedor);
        if (c.aviso) EXPECT_EQ(Textos(), QStringList{QString::fromUtf8(c.aviso)});
        else EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

TEST_F(EspecificacionesCompra, LosCodigosDelArticuloGuardanSuCodigoPropio)
{
    TfCCOMEPRA &f = Abrir();
    // Alternative code, EAN, drawing number and own code, in that order. Whichever is typed,
    // leaving the edit must replace it in the field with TOR'8.
    for (const char *codigo : {"ALT-8", "8412345678905", "PL-8", "TOR'8"}) {
        SCOPED_TRACE(codigo);
        f.AgregarClick(f.pbAgregar);
        Poner(f, "CodigoProveedor", QStringLiteral("7"));
        Poner(f, "CodigoArticulo", QLatin1String(codigo));
        f.EditCodigoArticulo->setText(QLatin1String(codigo));
        dialogos.clear();
        f.CampoClaveArticuloExit(f.EditCodigoArticulo);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), QStringLiteral("TOR'8"));
        // Each round abandons its new record, so the next one starts from a fresh insert and
        // nothing is stored.
        f.pbCancelarClick(f.pbCancelar);
    }
    f.AgregarClick(f.pbAgregar);
    Poner(f, "CodigoProveedor", QStringLiteral("7"));
    // Pasted unescaped into a condition, this text would make it true for each row and find TOR'8.
    // Treated as a plain code it matches no article.
    Poner(f, "CodigoArticulo", QStringLiteral("X' OR '1'='1"));
    f.EditCodigoArticulo->setText(QStringLiteral("X' OR '1'='1"));
    dialogos.clear();
    f.CampoClaveArticuloExit(f.EditCodigoArticulo);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No existe el Artículo!")});

    // Posted with its own code; a fresh record waits with the same supplier.
    Poner(f, "CodigoArticulo", QStringLiteral("PL-8"));
    dialogos.clear();
    // The exit handler is not called for PL-8 this time, so accepting the record has to translate
    // the code by itself.
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, CodigoArticulo FROM PROVARTI")),
              QStringList{QStringLiteral("7|TOR'8")});
    // Accepting a new record opens another insert at once and carries supplier 7 over, ready for
    // the next article.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsString(), QStringLiteral("7"));
    // Leaves that waiting insert before the form is destroyed.
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(EspecificacionesCompra, CuentaDeComprasDeLongitudIncorrecta)
{
    Especificacion(7, "TOR''8", 1);
    TfCCOMEPRA &f = Abrir();
    f.Table1->Edit();
    // Six and nine digits against the ten configured: a near miss is refused like a short number.
    for (const char *cuenta : {"600000", "600000000"}) {
        SCOPED_TRACE(cuenta);
        Poner(f, "CuentaCompras", QLatin1String(cuenta));
        dialogos.clear();
        f.pbConformeClick(f.pbConforme);
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("El número de dígitos de la Cuenta de Compras es incorrecto")});
        // The refusal must keep the record in edit state, which also lets the next round write to
        // it without calling Edit again.
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    }
    // An empty account is allowed, since the length is checked only when there is one; 6000000001
    // has exactly ten digits.
    for (const char *cuenta : {"", "6000000001"}) {
        SCOPED_TRACE(cuenta);
        Poner(f, "CuentaCompras", QLatin1String(cuenta));
        dialogos.clear();
        f.pbConformeClick(f.pbConforme);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        // A successful post ends the edit, so it is reopened for the next value. The last
        // reopening is undone by the cancel after the loop.
        f.Table1->Edit();
    }
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(EspecificacionesCompra, UnRangoNuevoCubreTodoYSeBorraConLaEspecificacion)
{
    Especificacion(7, "TOR''8", 1);
    TfCCOMEPRA &f = Abrir();
    f.EspecificacionRango->Append();
    // The line number starts at 1 when the agreement has no ranges, and the second row below gets
    // 2.
    EXPECT_EQ(f.EspecificacionRango->FieldByName(QStringLiteral("Linea"))->AsInteger(), 1);
    EXPECT_EQ(f.EspecificacionRango->FieldByName(QStringLiteral("DesdeFecha"))->AsString(), QStringLiteral("01/01/1900"));
    EXPECT_EQ(f.EspecificacionRango->FieldByName(QStringLiteral("HastaFecha"))->AsString(), QStringLiteral("31/12/9940"));
    EXPECT_DOUBLE_EQ(f.EspecificacionRango->FieldByName(QStringLiteral("DesdeCantidad"))->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(f.EspecificacionRango->FieldByName(QStringLiteral("HastaCantidad"))->AsFloat(), 999999999);
    // Leaving the grid stores the pending row. The count of 2 further down needs both rows to have
    // reached the table this way.
    f.DBGridRangoExit();
    f.EspecificacionRango->Append();
    EXPECT_EQ(f.EspecificacionRango->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
    f.DBGridRangoExit();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTR WHERE CodigoArticulo = 'TOR''8'")), QStringLiteral("2"));

    // Refused after its ranges went: the ranges stay.
    const auto estandar = f.Table1->BeforeDelete;
    f.Table1->BeforeDelete = [estandar](TDataSet *d) {
        estandar(d);
        DatabaseError(QStringLiteral("Documento impreso"));
    };
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.Eliminar1Click(f.pbEliminar);
    // Only the last text is checked, as the confirmation question comes before it.
    EXPECT_EQ(Textos().last(), QStringLiteral("¡ Este registro no puede eliminarse !"));
    // Two ranges and one agreement show that the ranges removed before the error were restored,
    // and the flag shows that no transaction was left open.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTR")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTI")), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);

    // With the original handler back, the same command must now succeed and remove the agreement
    // together with its ranges.
    f.Table1->BeforeDelete = estandar;
    f.Table1->First();
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTR")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PROVARTI")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(EspecificacionesCompra, IncrementoPorcentualSoloEnLasFiltradas)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (8, 'Otro')"));
    Especificacion(7, "TOR''8", 12.345);
    Especificacion(8, "TOR''8", 12.345);
    TfCCOMEPRA &f = Abrir();
    // Both agreements start at the same price, so any difference afterwards comes from this
    // filter.
    f.Table1->SetFilter(QStringLiteral("CodigoProveedor = 7"));
    f.Table1->SetFiltered(true);
    // Confirmation, percentage and decimals, in the order in which the questions appear.
    respuestas = {QStringLiteral("SI"), QStringLiteral("10"), QStringLiteral("2")};
    f.IncrementoPorcentualPrecio1Click(nullptr);
    EXPECT_EQ(Textos().mid(0, 3), QStringList({"¿ Está seguro de incrementar el valor del precio de compra?",
                                               "Introduzca el porcentaje a incrementar el precio de compra",
                                               "Introduzca el número de decimales de precisión: "}));
    // 12.345 plus 10 % is 13.5795, which two decimals round to 13.58. Supplier 8 is outside the
    // filter and keeps 12.345.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, PrecioCompra FROM PROVARTI ORDER BY CodigoProveedor")),
              QStringList({"7|13,58", "8|12,345"}));

    // A wrong answer ends the command without changes.
    respuestas = {QStringLiteral("SI"), QStringLiteral("diez")};
    dialogos.clear();
    f.IncrementoPorcentualPrecio1Click(nullptr);
    EXPECT_EQ(Textos().last(), QStringLiteral("¡El valor de Porcentaje es incorrecto! Repita por favor."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT PrecioCompra FROM PROVARTI WHERE CodigoProveedor = 7")), QStringLiteral("13,58"));

    // Records that refuse the change are counted and told.
    f.Table1->SetFiltered(false);
    f.Table1->BeforePost = [](TDataSet *d) {
        if (d->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger() == 8) DatabaseError(QStringLiteral("bloqueado"));
    };
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.InicializarPrecio1Click(nullptr);
    EXPECT_EQ(Textos().last(), QStringLiteral("¡No ha sido posible modificar 1 especificaciones!"));
    // Supplier 7 is set to 0 and stays so: the refusal for supplier 8 is counted but does not undo
    // the changes that succeeded.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoProveedor, PrecioCompra FROM PROVARTI ORDER BY CodigoProveedor")),
              QStringList({"7|0", "8|12,345"}));
}
