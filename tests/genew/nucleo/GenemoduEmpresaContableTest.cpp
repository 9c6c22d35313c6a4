// The tax number and name of an invoice's accounting company: the active company's own unless
// the invoice belongs to another company, whose general parameters are read then.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/modulo/Genemodu.h"

#include <gtest/gtest.h>

namespace {

// Asks for the accounting company of four invoice numbers and checks the CIF and RazonSocial that
// come back as two Name=Value lines joined by CRLF. The fixture leaves one known PARAGENE row in
// each company's database, and each company is activated before its row is written. Company 1 is
// activated last, so its data are the expected answer wherever the invoice names no other company.
class EmpresaContable : public EmpresaActiva
{
protected:
    void Parametros(const QString &database, const QString &cif, const QString &nombre)
    {
        Ejecutar(QStringLiteral("DELETE FROM ") + database + QStringLiteral(".dbo.PARAGENE"));
        // replace changes the string it is called on, hence the copy: O'Primera goes in as
        // O''Primera.
        Ejecutar(QStringLiteral("INSERT INTO ") + database + QStringLiteral(".dbo.PARAGENE (IdRegistro, CIF, RazonSocial) VALUES (1, '")
                 + cif + QStringLiteral("', '") + QString(nombre).replace(u'\'', QStringLiteral("''"))
                 + QStringLiteral("')"));
    }
};

TEST_F(EmpresaContable, TheInvoicesCompanyWhenItIsAnotherOneElseTheActiveCompany)
{
    ActivarEmpresa(2);
    Parametros(AliasBaseDatosModelo + QStringLiteral("2"), QStringLiteral("B22222222"), QStringLiteral("Segunda, S.L."));
    ActivarEmpresa(1);
    Parametros(AliasBaseDatosModelo + QStringLiteral("1"), QStringLiteral("A11111111"), QStringLiteral("O'Primera, S.A."));
    // The row was replaced by plain SQL, so the table is reopened to read it again.
    ModuloDatos->ParamGenerales->Close();
    ModuloDatos->ParamGenerales->Open();
    TKRMTable facturas;
    facturas.SetTableName(QStringLiteral("FACTURA"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&facturas)) << "made from the definitions when missing";
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, EmpresaContable) VALUES (10, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, EmpresaContable) VALUES (20, 2)"));
    // Company 0 is no other company, so invoice 30 answers like invoice 10.
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, EmpresaContable) VALUES (30, 0)"));

    const QString propia = QStringLiteral("CIF=A11111111\r\nRazonSocial=O'Primera, S.A.");
    EXPECT_EQ(ModuloDatos->GetDatosEmpresaContable(10), propia);
    EXPECT_EQ(ModuloDatos->GetDatosEmpresaContable(30), propia);
    EXPECT_EQ(ModuloDatos->GetDatosEmpresaContable(99), propia) << "an invoice that does not exist";
    EXPECT_EQ(ModuloDatos->GetDatosEmpresaContable(20), QStringLiteral("CIF=B22222222\r\nRazonSocial=Segunda, S.L."));
}

} // namespace
