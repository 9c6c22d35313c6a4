// What a receipt line's post reads about the receipt's currency, on the embedded engine and on a
// PostgreSQL site: the currency's decimals another workstation changes rule from the next
// receipt the form goes to.
#include "LineasRecepcionPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"

#include "platform/db/ADOConnection.h"

namespace {

class LecturasLineaRecepcion : public EnCadaMotorConDatos<LineasRecepcion>
{
protected:
    void SetUp() override
    {
        EnCadaMotorConDatos<LineasRecepcion>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        otroPuesto.SetConnectionString(nucleo->Database->GetConnectionString());
        otroPuesto.SetLoginPrompt(false);
        otroPuesto.Open();
    }
    void TearDown() override
    {
        if (otroPuesto.Connected()) otroPuesto.Close();
        EnCadaMotorConDatos<LineasRecepcion>::TearDown();
    }

    // The stored amount of a line of a receipt.
    QString Importe(int registro, int linea)
    {
        return Valor(QStringLiteral("SELECT Importe FROM LENTRADA WHERE NumeroRegistro = %1 AND Linea = %2").arg(registro).arg(linea));
    }

    TADOConnection otroPuesto;
};

} // namespace

// 3 at 0,335 is 1,005: 1,01 with two decimals, 1,005 with three, 1 with none.
TEST_P(LecturasLineaRecepcion, LosDecimalesDeLaMonedaCambiadosEnOtroPuestoRigenEnLaEntradaSiguiente)
{
    Articulo(QStringLiteral("A"));
    Registro(2);
    TfCCOMRECE &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(1)}));
    Grabar(QStringLiteral("A"), 3, 0.335);
    EXPECT_EQ(Importe(1, 1), QStringLiteral("1,01"));

    otroPuesto.Execute(QStringLiteral("UPDATE MONEDA SET Decimales = 3 WHERE Codigo = 1"));
    ASSERT_TRUE(f.Table1->FindKey({Variant(2)}));
    Grabar(QStringLiteral("A"), 3, 0.335);
    EXPECT_EQ(Importe(2, 1), QStringLiteral("1,005"));

    // Back on the first receipt, and on a receipt whose currency another workstation changed.
    ASSERT_TRUE(f.Table1->FindKey({Variant(1)}));
    Grabar(QStringLiteral("A"), 3, 0.335);
    EXPECT_EQ(Importe(1, 2), QStringLiteral("1,005"));
    otroPuesto.Execute(QStringLiteral("UPDATE MONEDA SET Decimales = 0 WHERE Codigo = 2"));
    otroPuesto.Execute(QStringLiteral("UPDATE ENTRADA SET CodigoMoneda = 2 WHERE NumeroRegistro = 2"));
    TModuloDatos::RefrescarTabla(f.Table1);
    ASSERT_TRUE(f.Table1->FindKey({Variant(2)}));
    Grabar(QStringLiteral("A"), 3, 0.335);
    EXPECT_EQ(Importe(2, 2), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

KRM_ON_EVERY_ENGINE(LecturasLineaRecepcion);
