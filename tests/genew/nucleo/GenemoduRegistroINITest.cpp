// One row of a table created or edited in the field viewer through MantenerRegistroSinTabla:
// key rows locked, defaults from the caller or the located row, refused values and rows, and
// the setup failures that end quietly.
#include "tests/genew/VisoresPrueba.h"

namespace {

// The tests call MantenerRegistroSinTabla with a table, key values, field names and defaults, the
// lists being separated by semicolons. Where a viewer is expected, alMostrarVisor receives it and
// stands in for the user, changing cells and pressing a button. The outcome is then checked in
// three places: the returned flag, the row read back by SQL, and the base's records of modal
// viewers and dialogs.
class RegistroSinTabla : public VisoresPrueba
{
protected:
    // Reads fields of one article of company 1, joined by "|", or an empty string when there is no
    // such row. The code goes into the SQL literal as given, so a caller doubles its quotes: C'2
    // is asked for as C''2.
    QString Articulo(const QString &codigo, const QString &campos)
    {
        return TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ") + campos
                                                      + QStringLiteral(" FROM ARTICULO WHERE EMPRESA = 1 AND CODIGO = '")
                                                      + codigo + u'\'',
                                                  QStringLiteral("Database"), QString());
    }
};

TEST_F(RegistroSinTabla, CrearConLasClavesFijasYLosValoresPorDefecto)
{
    alMostrarVisor = [](TfGENEVLIS &v) {
        EXPECT_EQ(ModoVisorCampos, QStringLiteral("VisorAgregarDatos"));
        EXPECT_EQ(v.Caption(), QStringLiteral("Crear Registro en la Tabla dbo.ARTICULO"));
        EXPECT_EQ(v.StringGrid->Cells(0, 0).trimmed(), QStringLiteral("Campo"));
        // Requested fields up to the first empty item; the key rows are locked.
        EXPECT_EQ(Filas(v), (QStringList{QStringLiteral("EMPRESA (*)=1"), QStringLiteral("CODIGO (*)=C'2"),
                                         QStringLiteral("NOMBRE=Dos"), QStringLiteral("UNIDADES=5")}));
        // Grid row 0 holds the headings, so the two key fields are rows 1 and 2 and the first
        // editable field is row 3.
        EXPECT_TRUE(v.FilaBloqueada(1));
        EXPECT_TRUE(v.FilaBloqueada(2));
        EXPECT_FALSE(v.FilaBloqueada(3));
        EXPECT_EQ(v.ListaTablasConexion, (QStringList{QString(), QString()}));
        // Column comes before row: column 1 holds the values and row 4 is UNIDADES, whose default
        // 5 becomes 7.
        v.StringGrid->SetCells(1, 4, QStringLiteral("7"));
        v.pbGrabarClick(v.pbGrabar);
    };
    // The mode "Otro" creates a row, as do an empty mode and "Insertar" in the last test; "Editar"
    // is the one that locates an existing row.
    EXPECT_TRUE(modulo->MantenerRegistroSinTabla(QStringLiteral("ARTICULO"), QStringLiteral("1;C'2"),
                                                 QStringLiteral("NOMBRE;UNIDADES;;PRECIO"), QStringLiteral("Dos;5"),
                                                 QStringLiteral("Otro"), QString()));
    // "Dos" was saved from the untouched default and 7 from the edited cell.
    EXPECT_EQ(Articulo(QStringLiteral("C''2"), QStringLiteral("NOMBRE, UNIDADES")), QStringLiteral("Dos|7"));
}

TEST_F(RegistroSinTabla, EditarLaFilaLocalizadaPorSusValores)
{
    alMostrarVisor = [](TfGENEVLIS &v) {
        EXPECT_EQ(v.Caption(), QStringLiteral("Editar Registro en la Tabla dbo.ARTICULO"));
        // Without defaults the located row gives the values.
        EXPECT_EQ(Filas(v), (QStringList{QStringLiteral("EMPRESA (*)=1"), QStringLiteral("CODIGO (*)=C001"),
                                         QStringLiteral("NOMBRE=Uno"), QStringLiteral("UNIDADES=")}));
        v.StringGrid->SetCells(1, 3, QStringLiteral("Uno bis"));
        v.StringGrid->SetCells(1, 4, QStringLiteral("12"));
        v.pbGrabarClick(v.pbGrabar);
    };
    // The key may end in a semicolon: "1;C001;" still finds EMPRESA 1 and CODIGO C001.
    EXPECT_TRUE(modulo->MantenerRegistroSinTabla(QStringLiteral("ARTICULO"), QStringLiteral("1;C001;"),
                                                 QStringLiteral("NOMBRE;UNIDADES"), QString(), QStringLiteral("Editar"),
                                                 QStringLiteral("Database")));
    EXPECT_EQ(Articulo(QStringLiteral("C001"), QStringLiteral("NOMBRE, UNIDADES")), QStringLiteral("Uno bis|12"));
    EXPECT_EQ(modales, 1);
}

TEST_F(RegistroSinTabla, FallosPreviosTerminanSinMostrarNada)
{
    Ejecutar(QStringLiteral("CREATE TABLE SEIS (A INT NOT NULL, B INT NOT NULL, C INT NOT NULL, D INT NOT NULL, "
                            "E INT NOT NULL, F INT NOT NULL, X VARCHAR(10), CONSTRAINT SEIS_Clave1 PRIMARY KEY (A, B, C, D, E, F))"));
    // This row matches the six key items passed below, so the false result for SEIS does not come
    // from a missing row.
    Ejecutar(QStringLiteral("INSERT INTO SEIS VALUES (1, 2, 3, 4, 5, 6, 'x')"));
    struct Caso
    {
        QString tabla, clave;
    };
    const Caso casos[] = {
        {QStringLiteral("ARTICULO"), QStringLiteral("1;C999")},
        // Key items are values, never SQL.
        {QStringLiteral("ARTICULO"), QStringLiteral("1;C001' OR '1'='1")},
        {QStringLiteral("ARTICULO"), QStringLiteral("1 OR 1=1;C001")},
        {QStringLiteral("SEIS"), QStringLiteral("1;2;3;4;5;6")},
        {QStringLiteral("NOEXISTE"), QStringLiteral("1")},
    };
    for (const Caso &c : casos)
        EXPECT_FALSE(modulo->MantenerRegistroSinTabla(c.tabla, c.clave, QStringLiteral("NOMBRE"), QString(),
                                                      QStringLiteral("Editar"), QString()))
            << c.tabla.toStdString() << " " << c.clave.toStdString();
    // A false result alone could also mean a cancelled viewer, so the counter and the dialog list
    // show that the user was never asked or told anything.
    EXPECT_EQ(modales, 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Nothing to ask: false.
    EXPECT_FALSE(modulo->MantenerRegistroSinTabla(QStringLiteral("ARTICULO"), QString(), QString(), QString(), QString(), QString()));
    EXPECT_EQ(modales, 0);
}

TEST_F(RegistroSinTabla, ValorRechazadoYFilaRechazada)
{
    alMostrarVisor = [](TfGENEVLIS &v) {
        v.StringGrid->SetCells(1, 3, QStringLiteral("Tres"));
        // Text for a numeric field: the save warns about this value but still writes the row with
        // the others, so the call returns true and UNIDADES reads back as 0.
        v.StringGrid->SetCells(1, 4, QStringLiteral("muchas"));
        v.pbGrabarClick(v.pbGrabar);
    };
    EXPECT_TRUE(modulo->MantenerRegistroSinTabla(QStringLiteral("ARTICULO"), QStringLiteral("1;C003"),
                                                 QStringLiteral("NOMBRE;UNIDADES"), QString(), QString(), QString()));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡El valor UNIDADES = muchas es incorrecto!"))) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Articulo(QStringLiteral("C003"), QStringLiteral("NOMBRE, UNIDADES")), QStringLiteral("Tres|0"));

    // The key of an existing row: the post fails, the row is dropped.
    dialogos.clear();
    // Saves without touching a cell, so the only reason to refuse the row is its key, which
    // already exists.
    alMostrarVisor = [](TfGENEVLIS &v) { v.pbGrabarClick(v.pbGrabar); };
    EXPECT_FALSE(modulo->MantenerRegistroSinTabla(QStringLiteral("ARTICULO"), QStringLiteral("1;C001"),
                                                  QStringLiteral("NOMBRE"), QStringLiteral("Otro"), QStringLiteral("Insertar"),
                                                  QString()));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡No ha sido posible grabar el registro!"))) << dialogos.join(u'\n').toStdString();
    // The name is still "Uno", not the default "Otro": the failed insert did not overwrite the
    // existing row.
    EXPECT_EQ(Articulo(QStringLiteral("C001"), QStringLiteral("NOMBRE")), QStringLiteral("Uno"));

    // A cancel writes nothing.
    alMostrarVisor = [](TfGENEVLIS &v) { v.pbCancelarClick(v.pbCancelar); };
    EXPECT_FALSE(modulo->MantenerRegistroSinTabla(QStringLiteral("ARTICULO"), QStringLiteral("1;C004"), QStringLiteral("NOMBRE"),
                                                  QStringLiteral("x"), QString(), QString()));
    // An empty answer means that no row C004 was left behind.
    EXPECT_EQ(Articulo(QStringLiteral("C004"), QStringLiteral("NOMBRE")), QString());
}

} // namespace
