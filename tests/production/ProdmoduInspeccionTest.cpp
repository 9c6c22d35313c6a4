// The production data module removes the inspection reports of a document with their lines,
// and those of the document's own lines, and nothing else.
#include "../genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "production/Prodmodu.h"

namespace {

class InformesInspeccion : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        delete MDProduccion;
        MDProduccion = new TMDProduccion(QCoreApplication::instance());
        MDProduccion->ModuloDatosCreate(MDProduccion);
    }
    void TearDown() override
    {
        delete MDProduccion;
        EmpresaActiva::TearDown();
    }
    void Informe(int numero, const QString &documento)
    {
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Estado) VALUES (%1, '%2', 'Pendiente')")
                     .arg(numero)
                     .arg(QString(documento).replace(u'\'', QStringLiteral("''"))));
        for (int linea = 1; linea <= 2; ++linea)
            Ejecutar(QStringLiteral("INSERT INTO LINSPECC (NumeroInforme, Linea, Estado) VALUES (%1, %2, 'Pendiente')")
                         .arg(numero)
                         .arg(linea));
    }
    QStringList Quedan(const char *tabla, const char *campo)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY 1").arg(QLatin1String(campo), QLatin1String(tabla)));
    }
};

TEST_F(InformesInspeccion, SeEliminanLosDelDocumentoYSusLineas)
{
    // The tables are created when the company lacks them.
    ASSERT_TRUE(MDProduccion->EliminarInformeInspeccion(QStringLiteral("PP:5/1")));
    const QStringList documentos = {"PP:5/1", "PP:5/10", "PP:5/1/2", "12", "12/1", "12/2", "123", "x'y"};
    for (int i = 0; i < documentos.size(); ++i) Informe(i + 1, documentos[i]);
    const struct
    {
        const char *documento;
        QStringList informes;
    } casos[] = {
        {"PP:5/1", {"2", "4", "5", "6", "7", "8"}},
        {"12", {"2", "7", "8"}},
        {"x'y", {"2", "7"}},
        {"99", {"2", "7"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.documento);
        EXPECT_TRUE(MDProduccion->EliminarInformeInspeccion(QString::fromUtf8(c.documento)));
        EXPECT_EQ(Quedan("INSPECC", "NumeroInforme"), c.informes);
        EXPECT_EQ(Quedan("LINSPECC", "NumeroInforme"), c.informes);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The second header refused after the first report went: every report of the document and
// every line stay, and no unit of work is left open.
TEST_F(InformesInspeccion, UnFalloAMitadNoDejaNadaEliminadoAMedias)
{
    ASSERT_TRUE(MDProduccion->EliminarInformeInspeccion(QStringLiteral("RC:9/1")));
    for (const auto &[numero, documento] : {std::pair{1, "RC:9/1"}, std::pair{2, "RC:9/1/2"}, std::pair{3, "RC:9/1/3"}})
        Informe(numero, QString::fromLatin1(documento));
    int borrados = 0;
    MDProduccion->Inspeccion->BeforeDelete = [&borrados](TDataSet *) {
        if (++borrados == 2) DatabaseError(QStringLiteral("bloqueado por otro puesto"));
    };
    EXPECT_FALSE(MDProduccion->EliminarInformeInspeccion(QStringLiteral("RC:9/1")));
    EXPECT_EQ(borrados, 2);
    EXPECT_EQ(Quedan("INSPECC", "NumeroInforme"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LINSPECC")), QStringList{QStringLiteral("6")});
    EXPECT_FALSE(TransaccionEnCurso);

    // Inside the caller's unit the failure marks it, so that its owner ends it without changes.
    borrados = 0;
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    EXPECT_FALSE(MDProduccion->EliminarInformeInspeccion(QStringLiteral("RC:9/1")));
    EXPECT_TRUE(ErrorEnTransaccion);
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Quedan("INSPECC", "NumeroInforme"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LINSPECC")), QStringList{QStringLiteral("6")});

    // Unhindered, all three go with their lines.
    MDProduccion->Inspeccion->BeforeDelete = nullptr;
    EXPECT_TRUE(MDProduccion->EliminarInformeInspeccion(QStringLiteral("RC:9/1")));
    EXPECT_TRUE(Quedan("INSPECC", "NumeroInforme").isEmpty());
    EXPECT_TRUE(Quedan("LINSPECC", "NumeroInforme").isEmpty());
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace
