// A statement's first value and first row as the server typed them, on the embedded engine and
// on a PostgreSQL site: what the result text writes the regional way ("12,5") comes back as the
// number, a date as the date, null as null, and a text that looks like a number as that text.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/genew/EnCadaMotorPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "platform/rtl/DateTime.h"

namespace {

class ValorSentenciaTipado : public EnCadaMotorConDatos<EmpresaActiva>
{
protected:
    void SetUp() override
    {
        EnCadaMotorConDatos<EmpresaActiva>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("CREATE TABLE VALORES (Codigo INT NOT NULL, Importe DECIMAL(18,4) NULL, Fecha DATETIME NULL, "
                                "Texto VARCHAR(20) NULL, CONSTRAINT VALORES_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral("INSERT INTO VALORES (Codigo, Importe, Fecha, Texto) VALUES (1, 12.5, '2026-03-07 00:00:00', '12,5')"));
        Ejecutar(QStringLiteral("INSERT INTO VALORES (Codigo, Importe, Fecha, Texto) VALUES (2, NULL, NULL, NULL)"));
    }

    Variant Valor(const QString &sentencia, bool &fallida)
    {
        fallida = !fallida;
        return TModuloDatos::EjecutarSentenciaSQLValor(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    }
};

} // namespace

TEST_P(ValorSentenciaTipado, FirstValueComesAsTheServerTypedIt)
{
    bool fallida = false;
    const Variant importe = Valor(QStringLiteral("SELECT Importe FROM VALORES WHERE Codigo = 1"), fallida);
    EXPECT_FALSE(fallida);
    EXPECT_TRUE(importe.isNumeric()) << importe.debugText().toStdString();
    EXPECT_EQ(importe.toDouble(), 12.5);
    // The text answer of the same statement is the regional writing a point reader takes for 0.
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Importe FROM VALORES WHERE Codigo = 1"),
                                                 QStringLiteral("Database"), QStringLiteral("Silenciosa")),
              QStringLiteral("12,5"));

    const Variant fecha = Valor(QStringLiteral("SELECT Fecha FROM VALORES WHERE Codigo = 1"), fallida);
    EXPECT_TRUE(fecha.isDateTime()) << fecha.debugText().toStdString();
    EXPECT_EQ(fecha.toDateTime(), EncodeDate(2026, 3, 7));

    const Variant texto = Valor(QStringLiteral("SELECT Texto FROM VALORES WHERE Codigo = 1"), fallida);
    EXPECT_TRUE(texto.isText()) << texto.debugText().toStdString();
    EXPECT_EQ(texto.toString(), QStringLiteral("12,5"));

    for (const char *columna : {"Importe", "Fecha", "Texto"}) {
        const Variant nulo = Valor(QStringLiteral("SELECT %1 FROM VALORES WHERE Codigo = 2").arg(QLatin1String(columna)), fallida);
        EXPECT_TRUE(nulo.isNull()) << columna << ": " << nulo.debugText().toStdString();
        EXPECT_FALSE(fallida) << columna;
    }

    // No row is no value, not a null one; a failure is told apart from it.
    EXPECT_TRUE(Valor(QStringLiteral("SELECT Importe FROM VALORES WHERE Codigo = 9"), fallida).isEmpty());
    EXPECT_FALSE(fallida);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT NoExiste FROM VALORES"), fallida).isEmpty());
    EXPECT_TRUE(fallida);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_P(ValorSentenciaTipado, RowOfSeveralValuesComesTyped)
{
    const QList<Variant> fila = TModuloDatos::EjecutarSentenciaSQLFila(
        QStringLiteral("SELECT Importe * 2, Fecha, Texto, Codigo FROM VALORES WHERE Codigo = 1"), QStringLiteral("Database"),
        QString());
    ASSERT_EQ(fila.size(), 4);
    EXPECT_TRUE(fila[0].isNumeric()) << fila[0].debugText().toStdString();
    EXPECT_EQ(fila[0].toDouble(), 25.0);
    EXPECT_EQ(fila[1].toDateTime(), EncodeDate(2026, 3, 7));
    EXPECT_EQ(fila[2], Variant(QStringLiteral("12,5")));
    EXPECT_EQ(fila[3].toInt(), 1);
    // A sum over no rows is null.
    EXPECT_TRUE(TModuloDatos::EjecutarSentenciaSQLValor(QStringLiteral("SELECT SUM(Importe) FROM VALORES WHERE Codigo = 9"),
                                                        QStringLiteral("Database"), QString())
                    .isNull());
}

KRM_ON_EVERY_ENGINE(ValorSentenciaTipado);
