// What a typed code turns into, on the embedded engine and on a PostgreSQL site: the article's
// code, alternative or EAN code or drawing number, and before them the supplier's or the
// customer's own code for an article; and the same statements read again what another
// workstation changed between two codes.
#include "AlmamoduPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

namespace {

class CodigosEnCadaMotor : public EnCadaMotor<ModuloAlmacen>
{
protected:
    QStringList TablasMas() const override { return {QStringLiteral("PROVARTI"), QStringLiteral("CLIEARTI")}; }
    void SetUp() override
    {
        EnCadaMotor<ModuloAlmacen>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("TORNILLO"));
        Articulo(QStringLiteral("TUERCA"));
        Articulo(QStringLiteral("PERNO"));
        Articulo(QStringLiteral("ARANDELA"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoAlternativo = 'ALT-1', CodigoEAN = '8400001', NumeroPlano = 'P''1' "
                                "WHERE Codigo = 'TORNILLO'"));
        // Supplier 7 calls the nut "PERNO" and the washer "ALT-1"; the screw is its "T-8'X".
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TUERCA', 'PERNO')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'ARANDELA', 'ALT-1')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TORNILLO', 'T-8''X')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo) VALUES (9, 'TUERCA', 'C-1')"));
    }

    // "article code" for the code typed: of the article (socio ' '), of supplier 'P' or of
    // customer 'C' with the partner's code; "-" when none.
    QString Resuelto(char socio, int codigo, const QString &tecleado)
    {
        QString articulo;
        bool existe = false;
        if (socio == 'P')
            existe = Modulo().ExisteCodigoProveedorArticulo(codigo, tecleado, articulo);
        else if (socio == 'C')
            existe = Modulo().ExisteCodigoClienteArticulo(codigo, tecleado, articulo);
        else
            existe = Modulo().ExisteCodigoArticulo(tecleado, articulo);
        EXPECT_EQ(existe, !articulo.isEmpty());
        return existe ? articulo : QStringLiteral("-");
    }

    struct Caso
    {
        char socio;
        int codigo;
        const char *tecleado, *articulo;
    };
    void Comprobar(const std::initializer_list<Caso> &casos)
    {
        for (const Caso &c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1Char(c.socio)).arg(c.codigo).arg(QString::fromUtf8(c.tecleado)).toStdString());
            EXPECT_EQ(Resuelto(c.socio, c.codigo, QString::fromUtf8(c.tecleado)), QString::fromUtf8(c.articulo));
        }
    }
};

TEST_P(CodigosEnCadaMotor, ElCodigoDelSocioVaAntesQueLosDelArticulo)
{
    Comprobar({
        {' ', 0, "TORNILLO", "TORNILLO"},
        {' ', 0, "ALT-1", "TORNILLO"},
        {' ', 0, "8400001", "TORNILLO"},
        {' ', 0, "P'1", "TORNILLO"},
        {' ', 0, "PERNO", "PERNO"},
        {' ', 0, "NINGUNO", "-"},
        {' ', 0, "", "-"},
        {'P', 7, "PERNO", "TUERCA"},
        {'P', 7, "ALT-1", "ARANDELA"},
        {'P', 7, "T-8'X", "TORNILLO"},
        {'P', 7, "TORNILLO", "TORNILLO"},
        {'P', 7, "TUERCA", "TUERCA"},
        {'P', 7, "8400001", "TORNILLO"},
        {'P', 7, "C-1", "-"},
        {'P', 8, "PERNO", "PERNO"},
        {'P', 8, "T-8'X", "-"},
        {'C', 9, "C-1", "TUERCA"},
        {'C', 9, "PERNO", "PERNO"},
        {'C', 9, "P'1", "TORNILLO"},
        {'C', 7, "C-1", "-"},
    });
}

// Between two codes another workstation moves the EAN code to the nut and drops the supplier's
// code: each reading sees the rows as they are then.
TEST_P(CodigosEnCadaMotor, LoQueOtroPuestoCambiaRigeEnElCodigoSiguiente)
{
    Comprobar({{'P', 7, "PERNO", "TUERCA"}, {'P', 7, "8400001", "TORNILLO"}, {' ', 0, "8400001", "TORNILLO"}});
    OtroPuesto(QStringLiteral("UPDATE ARTICULO SET CodigoEAN = CASE WHEN Codigo = 'TUERCA' THEN '8400001' ELSE NULL END"));
    OtroPuesto(QStringLiteral("DELETE FROM PROVARTI WHERE CodigoAlternativo = 'PERNO'"));
    Comprobar({{'P', 7, "PERNO", "PERNO"}, {'P', 7, "8400001", "TUERCA"}, {' ', 0, "8400001", "TUERCA"}});
    OtroPuesto(QStringLiteral("DELETE FROM ARTICULO WHERE Codigo = 'TUERCA'"));
    Comprobar({{'P', 7, "8400001", "-"}, {' ', 0, "8400001", "-"}, {'C', 9, "C-1", "TUERCA"}});
}

KRM_ON_EVERY_ENGINE(CodigosEnCadaMotor);

} // namespace
