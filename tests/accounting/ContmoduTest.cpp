// The accounting data module's creation: its two tables and what it computes from the
// parameters and the database definition file.
#include "ContabilidadPrueba.h"

// Creates the module on a database without a parameter row: both tables must open, CUENTA must
// exist afterwards, and month 1 and text destinations must apply without any message to the user.
TEST_F(Contabilidad, SinFilaDeParametrosQuedanLosValoresPorDefecto)
{
    TMDContabilidad &m = Crear();
    EXPECT_TRUE(m.Parametros->Active());
    EXPECT_TRUE(m.Cuenta->Active());
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("CUENTA")));
    EXPECT_EQ(m.MesInicioEjercicio, 1);
    EXPECT_EQ(m.TipoCampoDestino, QStringLiteral("ftString"));
    EXPECT_EQ(m.TipoCampoDestino2, QStringLiteral("ftString"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Names a table for each destination and expects the field type of that table's first column. A
// name that cannot be found falls back to text, and a starting month of 0 becomes 1.
TEST_F(Contabilidad, TiposDeLasTablasDestinoYMesDeInicio)
{
    struct Caso
    {
        const char *destino, *destino2;
        int mes;
        const char *tipo, *tipo2;
        int mesEsperado;
    };
    const Caso casos[] = {
        // CUENTA begins with a text code, OPERARIO with a small integer.
        {"CUENTA", "OPERARIO", 7, "ftString", "ftSmallint", 7},
        // A table the definition file does not know, and no table at all.
        {"NOEXISTE", "", 0, "ftString", "ftString", 1},
        {"MONEDA", "EMPRESA", 12, "ftSmallint", "ftInteger", 12},
    };
    // This first creation makes PARACONT, which the DELETE in the loop needs.
    Crear();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.destino);
        Ejecutar(QStringLiteral("DELETE FROM PARACONT"));
        Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, NombreTablaDestino, NombreTablaDestino2, "
                                "MesInicioEjercicio) VALUES (1, '%1', '%2', %3)")
                     .arg(QLatin1String(c.destino), QLatin1String(c.destino2))
                     .arg(c.mes));
        // The types and the month are worked out while the module is created, so a changed row
        // needs a new module.
        TMDContabilidad &m = Crear();
        EXPECT_EQ(m.TipoCampoDestino, QLatin1String(c.tipo));
        EXPECT_EQ(m.TipoCampoDestino2, QLatin1String(c.tipo2));
        EXPECT_EQ(m.MesInicioEjercicio, c.mesEsperado);
    }
}

// The title in the parameters wins when there is one, and the accounting variants share it with
// the plain ones. Each destination falls back on its own: with "Obra" and an empty second title,
// DestinoContable2 still gives "Destino Contable 2". An unknown kind gives "Destino".
TEST_F(Contabilidad, TituloDeLosCamposDestino)
{
    struct Caso
    {
        const char *titulo, *titulo2, *tipo, *esperado;
    };
    const Caso casos[] = {
        {"", "", "Destino", "Destino"},
        {"", "", "Destino2", "Destino 2"},
        {"", "", "DestinoContable", "Destino Contable"},
        {"", "", "DestinoContable2", "Destino Contable 2"},
        {"", "", "Otro", "Destino"},
        {"Obra", "Fase", "Destino", "Obra"},
        {"Obra", "Fase", "DestinoContable", "Obra"},
        {"Obra", "Fase", "Destino2", "Fase"},
        {"Obra", "Fase", "DestinoContable2", "Fase"},
        {"Obra", "", "DestinoContable2", "Destino Contable 2"},
    };
    Crear();
    for (const Caso &c : casos) {
        // Many rows share their titles, so the trace needs all three texts to tell which one
        // failed.
        SCOPED_TRACE(std::string(c.titulo) + "/" + c.titulo2 + "/" + c.tipo);
        Ejecutar(QStringLiteral("DELETE FROM PARACONT"));
        Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro, TituloCampoDestino, TituloCampoDestino2) VALUES (1, '%1', '%2')")
                     .arg(QLatin1String(c.titulo), QLatin1String(c.titulo2)));
        TMDContabilidad &m = Crear();
        EXPECT_EQ(m.GetTituloCampoDestino(QLatin1String(c.tipo)), QLatin1String(c.esperado));
    }
}
