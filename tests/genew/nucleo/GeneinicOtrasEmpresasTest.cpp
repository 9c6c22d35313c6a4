// Writes into another company's books within a unit of work of the company connection: what
// the unit added there goes when it ends without its changes and stands when it ends with
// them; what was there before stays; nothing is noted outside a unit or for the active
// company; books that cannot be opened are named.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"

namespace {

class OtrasEmpresas : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ActivarEmpresa(2);
        for (const char *tabla : {"COBRO", "PAGO"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        ActivarEmpresa(1);
        EnEmpresa2(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 5, 1, 12.5)"));
    }

    // A statement on company 2's books through a connection of their own, as the services
    // write them.
    void EnEmpresa2(const QString &sql)
    {
        bool fallida = false;
        const QString r =
            TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("?") + nucleo->DatabaseNameEmpresa(2), QStringLiteral("Silenciosa"), fallida);
        ASSERT_FALSE(fallida) << r.toStdString();
    }
    QStringList Efectos(const char *tabla)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroEfecto, NumeroOrden FROM %1.dbo.%2 ORDER BY 1, 2")
                                           .arg(nucleo->DatabaseNameEmpresa(2), QLatin1String(tabla)));
    }
    // Two receivables of invoice 5 and a payment of invoice 5 written under the note.
    void Escribir()
    {
        nucleo->AnotarEfectosOtraEmpresa(2, QStringLiteral("NumeroEfecto = 5"));
        for (int orden : {2, 3})
            EnEmpresa2(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 5, %1, 60.5)").arg(orden));
        EnEmpresa2(QStringLiteral("INSERT INTO PAGO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 5, 101, -25.25)"));
        // Another invoice's bill lies outside the note's condition.
        EnEmpresa2(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, 6, 1, 100.5)"));
    }
};

} // namespace

TEST_F(OtrasEmpresas, SinCambiosSeQuitaLoAnadido)
{
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    Escribir();
    EXPECT_EQ(Efectos("COBRO"), QStringList({"5|1", "5|2", "5|3", "6|1"}));
    EXPECT_TRUE(nucleo->FinalizarTransaccionSinCambiosSinConfirmar());
    EXPECT_EQ(Efectos("COBRO"), QStringList({"5|1", "6|1"}));
    EXPECT_EQ(Efectos("PAGO"), QStringList());
    EXPECT_TRUE(nucleo->EscriturasOtrasEmpresas.isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(OtrasEmpresas, ConCambiosLoAnadidoQueda)
{
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    Escribir();
    EXPECT_TRUE(nucleo->FinalizarTransaccion());
    EXPECT_TRUE(nucleo->EscriturasOtrasEmpresas.isEmpty());
    // A later unit that fails does not take back what an earlier one committed.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    EXPECT_TRUE(nucleo->FinalizarTransaccionSinCambiosSinConfirmar());
    EXPECT_EQ(Efectos("COBRO"), QStringList({"5|1", "5|2", "5|3", "6|1"}));
    EXPECT_EQ(Efectos("PAGO"), QStringList({"5|101"}));
}

TEST_F(OtrasEmpresas, FueraDeUnaUnidadOEnLaEmpresaActivaNadaSeAnota)
{
    nucleo->AnotarEfectosOtraEmpresa(2, QStringLiteral("NumeroEfecto = 5"));
    EXPECT_TRUE(nucleo->EscriturasOtrasEmpresas.isEmpty());
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    for (int empresa : {0, CodigoEmpresaActual}) nucleo->AnotarEfectosOtraEmpresa(empresa, QStringLiteral("NumeroEfecto = 5"));
    EXPECT_TRUE(nucleo->EscriturasOtrasEmpresas.isEmpty());
    nucleo->AnotarEfectosOtraEmpresa(2, QStringLiteral("NumeroEfecto = 5"));
    EXPECT_EQ(nucleo->EscriturasOtrasEmpresas.size(), 2);
    EXPECT_TRUE(nucleo->FinalizarTransaccionSinCambiosSinConfirmar());
}

TEST_F(OtrasEmpresas, LibrosQueNoSeAbren)
{
    for (int empresa : {0, 1, 2}) EXPECT_EQ(nucleo->ComprobarEmpresaContable(empresa), QString()) << empresa;
    const QString error = nucleo->ComprobarEmpresaContable(9);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error: No es posible abrir la empresa contable 9. Motivo: "))) << error.toStdString();
    // A note that cannot be taken raises: nothing may be written then.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    EXPECT_ANY_THROW(nucleo->AnotarEfectosOtraEmpresa(9, QStringLiteral("NumeroEfecto = 5")));
    EXPECT_TRUE(nucleo->FinalizarTransaccionSinCambiosSinConfirmar());
}
