// The invoicing data module's answer to which DeCA holds an auxiliary document.
#include "../genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "sales/Factmodu.h"

#include <QCoreApplication>

namespace {

class Facturacion : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        delete MDFacturacion;
        MDFacturacion = new TMDFacturacion(QCoreApplication::instance());
        MDFacturacion->ModuloDatosCreate(MDFacturacion);
        TKRMTable ldeca;
        ldeca.SetTableName(QStringLiteral("LDECA"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&ldeca));
        dialogos.clear();
    }
    void TearDown() override
    {
        delete MDFacturacion;
        EmpresaActiva::TearDown();
    }
};

} // namespace

TEST_F(Facturacion, DeCAQueContieneUnDocumentoAuxiliar)
{
    Ejecutar(QStringLiteral("INSERT INTO LDECA (NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux) VALUES (5, 'Compras', 12)"));
    Ejecutar(QStringLiteral("INSERT INTO LDECA (NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux) VALUES (6, 'Albaran', 13)"));
    struct Caso
    {
        const char *tipo;
        int numero, deca;
    };
    const Caso casos[] = {
        {"Compras", 12, 5},
        {"Albaran", 13, 6},
        // Another type, another number, and a type with a quote inside.
        {"Albaran", 12, -1},
        {"Compras", 13, -1},
        {"Com'pras", 12, -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(MDFacturacion->GetDeCA(QString::fromLatin1(c.tipo), c.numero), c.deca);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
