// The article master's record checks: the EAN code, the list of versions, the usual partners,
// the accounting accounts, the control plans and the technical data.
#include "ArticulosPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"

#include <QValidator>

namespace {

// Extends the article tests with the checks that run on the record, reached by two routes:
// ValidacionWinControl checks the control just left, and posting the article runs the checks again
// and refuses it by raising EAbort. Editar opens the form with TORNILLO-M8 in edit, a test then
// writes fields with Poner, and Grabar turns the outcome of the post into true or false. The
// technical data grid has its own check, ValidacionDatosOK, which depends on the selected column.
// The texts shown are compared as well, since they tell which check refused.
class ValidacionArticulos : public Articulos
{
protected:
    // The article TORNILLO-M8 in edit.
    TfALMAARTI &Editar()
    {
        TfALMAARTI &f = Abrir();
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TORNILLO-M8"))}));
        f.Table1->Edit();
        return f;
    }
    // Posts the article; false when the checks refused it.
    static bool Grabar(TfALMAARTI &f)
    {
        // EAbort alone counts as a refusal by the checks. Another exception passes through and
        // fails the test, so a database error is not mistaken for one.
        try {
            f.Table1->Post();
        } catch (const EAbort &) {
            return false;
        }
        return true;
    }
};

} // namespace

// With CalcularCodigoEAN at SI the last digit is worked out. For 841234567890 the digits weighted
// 1, 3, 1, 3 and so on add up to 105, and 5 more reach 110, so 5 is appended. A 13-digit code
// ending in 1 has that digit replaced by 5. Eleven digits or a letter are refused and the text is
// left as typed. An empty code is valid, and with NO or an empty parameter the text is not
// checked.
TEST_F(ValidacionArticulos, CodigoEAN)
{
    const struct
    {
        const char *parametro, *tecleado, *resultado;
        bool valido;
    } casos[] = {{"SI", "841234567890", "8412345678905", true},   {"SI", "8412345678901", "8412345678905", true},
                 {"SI", "84123456789", "84123456789", false},     {"SI", "84123456789A1", "84123456789A1", false},
                 {"SI", "ABC-12", "ABC-12", false},               {"NO", "ABC-12", "ABC-12", true},
                 {"", "841234567890", "841234567890", true},      {"SI", "", "", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.parametro) + " " + c.tecleado);
        Parametros(QStringLiteral("CalcularCodigoEAN = '%1'").arg(QLatin1String(c.parametro)));
        TfALMAARTI &f = Editar();
        Poner(f.Table1, "CodigoEAN", QString::fromLatin1(c.tecleado));
        f.ValidacionWinControl(f.EditCodigoEAN);
        EXPECT_EQ(Texto(f.Table1, "CodigoEAN"), QString::fromLatin1(c.resultado));
        EXPECT_EQ(Textos(), c.valido ? QStringList() : QStringList{QStringLiteral("El código EAN introducido no es válido")});
        if (!c.valido) {
            EXPECT_EQ(f.focusWidget(), f.EditCodigoEAN);
            // The post runs the check again and is refused.
            dialogos.clear();
            EXPECT_FALSE(Grabar(f));
            EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
        }
        // Drops the change, so the next case starts from the stored article.
        f.Table1->Cancel();
    }
}

// On posting, the current version is added to OtrasVersiones unless it is there already. The
// comparison ignores case, so A is found in "a". Each entry ends with a line break, even the first
// of an empty list.
TEST_F(ValidacionArticulos, LaVersionActualEntraEnLaListaDeVersiones)
{
    Parametros(QStringLiteral("ControlVersion = 'SI'"));
    const struct
    {
        const char *version, *otras, *respuesta, *resultado;
    } casos[] = {{"A", "a\r\n", nullptr, "a\r\n"},
                 {"B", "a\r\n", nullptr, "a\r\nB\r\n"},
                 {"", "a\r\n", "NO", "a\r\n\r\n"},
                 {"", "a\r\n", "SI", "a\r\n"},
                 {"C", "", nullptr, "C\r\n"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.version);
        TfALMAARTI &f = Editar();
        Poner(f.Table1, "Version", QString::fromLatin1(c.version));
        Poner(f.Table1, "OtrasVersiones", QString::fromLatin1(c.otras));
        if (c.respuesta) respuestas = {QString::fromLatin1(c.respuesta)};
        EXPECT_TRUE(Grabar(f));
        EXPECT_EQ(Valor(QStringLiteral("SELECT OtrasVersiones FROM ARTICULO WHERE Codigo = 'TORNILLO-M8'")),
                  QString::fromLatin1(c.resultado));
        // The question belongs to the blank version; the other versions must be settled without a
        // message.
        if (QByteArray(c.version).isEmpty())
            EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Desea que la versión por defecto (en blanco) para el artículo no sea "
                                                           "incluida en la lista de Otras Versiones?")});
        else
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
}

TEST_F(ValidacionArticulos, UnaVersionDeMasDeVeinteCaracteresImpideGrabar)
{
    TfALMAARTI &f = Editar();
    // The second entry has 21 characters and the third exactly 20, so the limit itself is allowed.
    // One entry that is too long refuses the whole record, and the column stays empty.
    Poner(f.Table1, "OtrasVersiones", QStringLiteral("V1\r\n123456789012345678901\r\n12345678901234567890\r\n"));
    EXPECT_FALSE(Grabar(f));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡La versión supera el número de dígitos máximo (20)!")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT OtrasVersiones FROM ARTICULO WHERE Codigo = 'TORNILLO-M8'")), QString());
}

// Checks that the codes typed exist in their own tables. For accounts it also matters that they
// are full ones: with DigitosCuentas at 8, 70000000 is accepted, while 700 exists but is refused
// as a group.
TEST_F(ValidacionArticulos, ClienteProveedorYCuentas)
{
    Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, DigitosCuentas) VALUES (1, 8)"));
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('70000000', 'Ventas de mercaderías')"));
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('700', 'Ventas')"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'Cliente tres')"));
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Proveedor siete')"));
    const struct
    {
        // A null aviso marks a value that must pass both the check of the control and the post.
        // The apostrophe in 6000'0 must reach the search as plain text and end in the usual
        // message.
        const char *campo, *valor, *aviso;
    } casos[] = {{"CodigoCliente", "3", nullptr},
                 {"CodigoCliente", "4", "¡No existe el Cliente 4!"},
                 {"CodigoProveedor", "7", nullptr},
                 {"CodigoProveedor", "99", "¡No existe el Proveedor 99!"},
                 {"CuentaVentas", "70000000", nullptr},
                 {"CuentaVentas", "700", "¡No puede asignarse un Grupo como Cuenta de Ventas!"},
                 {"CuentaVentas", "79999999", "¡No existe la Cuenta de Ventas 79999999!"},
                 {"CuentaCompras", "700", "¡No puede asignarse un Grupo como Cuenta de Compras!"},
                 {"CuentaCompras", "6000'0", "¡No existe la Cuenta de Compras 6000'0!"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.valor);
        TfALMAARTI &f = Editar();
        // Account edits take at most the chart's digits.
        QString nueve = QStringLiteral("123456789");
        int posicion = 0;
        ASSERT_NE(f.EditCuentaVentas->validator(), nullptr);
        EXPECT_EQ(f.EditCuentaVentas->validator()->validate(nueve, posicion), QValidator::Invalid);
        Poner(f.Table1, c.campo, QString::fromUtf8(c.valor));
        // The edits are named Edit plus the field, so CodigoCliente leads to EditCodigoCliente.
        auto *control = f.findChild<TDBEdit *>(QStringLiteral("Edit") + QLatin1String(c.campo));
        ASSERT_NE(control, nullptr);
        f.ValidacionWinControl(control);
        EXPECT_EQ(Textos(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
        dialogos.clear();
        // Posting must agree with the check of the control: refused exactly when a message was
        // expected.
        EXPECT_EQ(Grabar(f), c.aviso == nullptr);
        f.Table1->Cancel();
    }
}

// A post does not stop at the first error: three wrong fields give three messages in a fixed
// order, and the record stays in edit so that they can be corrected together.
TEST_F(ValidacionArticulos, TodasLasComprobacionesAvisanAntesDeGrabar)
{
    TfALMAARTI &f = Editar();
    Poner(f.Table1, "CodigoProveedor", QStringLiteral("99"));
    Poner(f.Table1, "CuentaCompras", QStringLiteral("60000000"));
    Poner(f.Table1, "CodigoGama", QStringLiteral("G9"));
    EXPECT_FALSE(Grabar(f));
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¡No existe el Proveedor 99!"),
                                     QStringLiteral("¡No existe la Cuenta de Compras 60000000!"),
                                     QStringLiteral("¡No existe la Gama de Control G9!")}));
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    // Leaving one control checks that control only.
    dialogos.clear();
    f.ValidacionWinControl(f.EditCodigoProveedor);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No existe el Proveedor 99!")});
    // While duplicating nothing is checked.
    dialogos.clear();
    // The fields are still wrong here, so the post succeeding without a message is due to
    // EstaDuplicando alone.
    f.EstaDuplicando = true;
    EXPECT_TRUE(Grabar(f));
    EXPECT_TRUE(dialogos.isEmpty());
}

// CodigoGama holds one plan per line and each line is looked up by itself. A line break at the end
// adds no entry, but an empty line in the middle is searched for and reported with an empty code.
// Unknown codes are reported in the order they are written.
TEST_F(ValidacionArticulos, GamasDeControlLineaALinea)
{
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion) VALUES ('G1', 'Gama uno')"));
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion) VALUES ('G2', 'Gama dos')"));
    const struct
    {
        const char *gamas;
        QStringList avisos;
    } casos[] = {{"G1\r\nG2\r\n", {}},
                 {"G1\r\n\r\nG2", {QStringLiteral("¡No existe la Gama de Control !")}},
                 {"G1\r\nG9\r\nG8", {QStringLiteral("¡No existe la Gama de Control G9!"), QStringLiteral("¡No existe la Gama de Control G8!")}},
                 {"", {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.gamas);
        TfALMAARTI &f = Editar();
        Poner(f.Table1, "CodigoGama", QString::fromLatin1(c.gamas));
        f.ValidacionWinControl(f.EditCodigoGama);
        EXPECT_EQ(Textos(), c.avisos);
        f.Table1->Cancel();
        dialogos.clear();
    }
}

// Follows a new line of technical data: it takes the table name and key of the current article,
// and a known code brings both descriptions with it.
TEST_F(ValidacionArticulos, LaEspecificacionTomaSuDescripcion)
{
    Ejecutar(QStringLiteral("INSERT INTO CODSPECT (Codigo, Descripcion, DescripcionAmpliada) "
                            "VALUES ('DUREZA', 'Dureza Rockwell', 'Ensayo según norma')"));
    TfALMAARTI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TORNILLO-M8"))}));
    f.Especificaciones->Append();
    EXPECT_EQ(Texto(f.Especificaciones, "NombreTabla"), QStringLiteral("ARTICULO"));
    EXPECT_EQ(Texto(f.Especificaciones, "ClaveTabla"), QStringLiteral("TORNILLO-M8"));
    EXPECT_EQ(f.Especificaciones->FieldByName(QStringLiteral("Linea"))->AsInteger(), 1);
    Poner(f.Especificaciones, "CodigoEspecificacion", QStringLiteral("DUREZA"));
    // Column 1 holds the specification code. The check looks at the selected column, so this has
    // to be chosen before ValidacionDatosOK is called.
    f.DBGridEspecificaciones->SetSelectedIndex(1);
    EXPECT_TRUE(f.ValidacionDatosOK(f.DBGridEspecificaciones));
    EXPECT_EQ(Texto(f.Especificaciones, "Descripcion"), QStringLiteral("Dureza Rockwell"));
    EXPECT_EQ(Texto(f.Especificaciones, "DescripcionAmpliada"), QStringLiteral("Ensayo según norma"));
    Poner(f.Especificaciones, "CodigoEspecificacion", QStringLiteral("NO'EXISTE"));
    EXPECT_FALSE(f.ValidacionDatosOK(f.DBGridEspecificaciones));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("No existe la Especificación Técnica")});
    // Leaving the column with an unknown code stays on it.
    dialogos.clear();
    // Changing column runs the same check, and a failure is raised as EAbort, which stops the move
    // before the selected index changes.
    EXPECT_THROW(f.DBGridEspecificaciones->SetSelectedIndex(4), EAbort);
    EXPECT_EQ(f.DBGridEspecificaciones->SelectedIndex(), 1);
    // On another column the code is not checked.
    Poner(f.Especificaciones, "CodigoEspecificacion", QStringLiteral("DUREZA"));
    // The code is valid again, so the move is allowed. The unknown code written next is accepted
    // because column 4 is now selected.
    f.DBGridEspecificaciones->SetSelectedIndex(4);
    Poner(f.Especificaciones, "CodigoEspecificacion", QStringLiteral("OTRA"));
    dialogos.clear();
    EXPECT_TRUE(f.ValidacionDatosOK(f.DBGridEspecificaciones));
    EXPECT_TRUE(dialogos.isEmpty());
    f.Especificaciones->Cancel();
}

TEST_F(ValidacionArticulos, LasLineasDeEspecificacionCuentanHasta8999)
{
    for (int linea : {1, 8999, 9000, 9500})
        Ejecutar(QStringLiteral("INSERT INTO SPECTECD (NombreTabla, ClaveTabla, Linea) VALUES ('ARTICULO', 'TORNILLO-M8', %1)")
                     .arg(linea));
    Ejecutar(QStringLiteral("INSERT INTO SPECTECD (NombreTabla, ClaveTabla, Linea) VALUES ('ARTICULO', 'TUERCA-M8', 4)"));
    TfALMAARTI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TUERCA-M8"))}));
    f.Especificaciones->Append();
    EXPECT_EQ(f.Especificaciones->FieldByName(QStringLiteral("Linea"))->AsInteger(), 5);
    // The appended line served to read its number; it is dropped before moving to the other
    // article.
    f.Especificaciones->Cancel();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TORNILLO-M8"))}));
    f.Especificaciones->Append();
    EXPECT_EQ(f.Especificaciones->FieldByName(QStringLiteral("Linea"))->AsInteger(), 9000);
    f.Especificaciones->Cancel();
}
