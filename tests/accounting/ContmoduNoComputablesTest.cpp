// The invoices of a date range that do not count in the tax books, as IN lists.
#include "ContabilidadPrueba.h"

namespace {

// Compares the text of three SQL lists that MDContabilidad builds from invoices marked
// NoComputable. SetUp prepares the tables through the Contabilidad base; a case then inserts its
// rows with Ejecutar, asks for a list between two dates and checks it, in places by putting it
// into a NOT IN query read back with Valor. The tables must stand before the parameters and rows
// are written.
class NoComputables : public Contabilidad
{
protected:
    void SetUp() override
    {
        Contabilidad::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARACONT"), QStringLiteral("RECIBIDA"), QStringLiteral("EMITIDA")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Parametros(QStringLiteral("1"));
    }

    const TDateTime desde = EncodeDate(2024, 3, 1);
    const TDateTime hasta = EncodeDate(2024, 3, 31);
};

TEST_F(NoComputables, SinFacturasMarcadasLaListaVacia)
{
    Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, Fecha, NoComputable) VALUES (2024, 15, '2024-03-05', 'NO')"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha) VALUES (2024, 15, '2024-03-05')"));
    // The empty list is a quoted empty text, not nothing: NOT IN () would be a syntax error, NOT
    // IN ('') is not.
    EXPECT_EQ(MDContabilidad->GetClausulaINFacturasNoComputables(desde, hasta), "''");
    EXPECT_EQ(MDContabilidad->GetClausulaINEmitidasNoComputables(desde, hasta), "''");
    EXPECT_EQ(MDContabilidad->GetClausulaINRecibidasNoComputables(desde, hasta), "''");
}

TEST_F(NoComputables, EmitidasMarcadasDelRango)
{
    Ejecutar(QStringLiteral("INSERT INTO EMITIDA (Ejercicio, NumeroDocumento, Fecha, NoComputable) VALUES "
                            "(2024, 15, '2024-03-05', 'SI'), (2024, 16, '2024-03-31', 'SI'), "
                            "(2024, 17, '2024-04-01', 'SI'), (2024, 18, '2024-03-10', '')"));
    Ejecutar(QStringLiteral("INSERT INTO RECIBIDA (Ejercicio, NumeroDocumento, Fecha, NoComputable) VALUES "
                            "(2024, 7, '2024-03-02', 'SI'), (2023, 8, '2024-03-03', 'SI')"));
    // Both ends of the range count, so 17 of 1 April comes in here and drops out with hasta. The
    // received 7 and 8 are absent: this list holds issued invoices only, by bare number.
    EXPECT_EQ(MDContabilidad->GetClausulaINFacturasNoComputables(desde, EncodeDate(2024, 4, 1)), "'15','16','17'");
    const QString lista = MDContabilidad->GetClausulaINEmitidasNoComputables(desde, hasta);
    EXPECT_EQ(lista, "'2024/15','2024/16'");
    EXPECT_EQ(MDContabilidad->GetClausulaINFacturasNoComputables(desde, hasta), "'15','16'");
    EXPECT_EQ(MDContabilidad->GetClausulaINFacturasNoComputables(EncodeDate(2024, 3, 6), hasta), "'16'");
    const QString recibidas = MDContabilidad->GetClausulaINRecibidasNoComputables(desde, hasta);
    // Either order is accepted. Invoice 8 is picked by its Fecha in March 2024, while its prefix
    // 2023 comes from Ejercicio.
    EXPECT_TRUE(recibidas == "'2024/7','2023/8'" || recibidas == "'2023/8','2024/7'") << recibidas.toStdString();
    // The list stands in a statement as it is.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM EMITIDA WHERE CAST(Ejercicio AS VARCHAR) + '/' + "
                                   "CAST(NumeroDocumento AS VARCHAR) NOT IN (")
                    + lista + u')'),
              "2");
}

TEST_F(NoComputables, SentenciaFallidaNoDejaNadaFuera)
{
    // A register without the mark: the view cannot be read.
    Ejecutar(QStringLiteral("DROP TABLE EMITIDA"));
    // Without the NoComputable column the lists fall back to '', so the NOT IN below still counts
    // the one invoice.
    Ejecutar(QStringLiteral("CREATE TABLE EMITIDA (Ejercicio SMALLINT NOT NULL, NumeroDocumento INT NOT NULL, Fecha DATETIME NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO EMITIDA VALUES (2024, 15, '2024-03-05')"));
    const QString lista = MDContabilidad->GetClausulaINEmitidasNoComputables(desde, hasta);
    EXPECT_EQ(lista, "''");
    EXPECT_EQ(MDContabilidad->GetClausulaINFacturasNoComputables(desde, hasta), "''");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM EMITIDA WHERE NumeroDocumento NOT IN (") + lista + u')'), "1");
}

TEST_F(NoComputables, ExportacionesDeRequerimientoNoHacenNada)
{
    MDContabilidad->ExportarRequerimientoFacturasEmitidas(2024);
    MDContabilidad->ExportarRequerimientoFacturasRecibidas(2024);
    EXPECT_TRUE(dialogos.isEmpty());
}

} // namespace
