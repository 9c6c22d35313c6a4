// Page composition of a run on the printer and on the screen: page breaks by line count with
// the carried-forward foot, continuous formats, sums, copies with their page numbers, labels
// several to a sheet, and the page-count question of long previews.
#include "tests/genew/GenelimpPrueba.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString Texto(const QStringList &lineas)
{
    return lineas.join(CRLF);
}

// A page format whose sections each print their name; the lines print what their
// instruction says.
QString FormatoSecciones(const QString &sistema)
{
    return Texto({QStringLiteral("[SISTEMA]"), sistema, QStringLiteral("[CABECERA]"),
                  QStringLiteral("Text=10;10;0;CABECERA"), QStringLiteral("Vari=100;10;0;NumeroPagina"),
                  QStringLiteral("[LINEAS]"), QStringLiteral("[PIESUMAYSIGUE]"),
                  QStringLiteral("Text=10;260;0;SUMAYSIGUE"), QStringLiteral("[PIE]"), QStringLiteral("Text=10;270;0;PIEDOC"),
                  QStringLiteral("[PIEPAGINA]"), QStringLiteral("Text=10;285;0;PIEPAGINA")});
}

class Composicion : public MotorImpresion
{
};

} // namespace

TEST_F(Composicion, TreintaLineasPorPaginaYPieSumaYSigueAntesDeLaLinea31)
{
    Formato(QStringLiteral("F1"),
            FormatoSecciones(QStringLiteral("InicioLineas=100") + CRLF + QStringLiteral("FinLineas=250") + CRLF
                             + QStringLiteral("AlturaLinea=5")),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    TfGENELIMP &m = Motor();
    Documento(QStringLiteral("A"), 1);
    for (int i = 1; i <= 31; ++i) Linea(QStringLiteral("A"), 1, i, 1, QStringLiteral("Text=10;0;0;L%1X").arg(i));
    m.ImprimirDocumento();
    EXPECT_EQ(dialogosImpresion, 0);
    ASSERT_EQ(trabajos.size(), 1u);
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 2) << paginas.join(u'\n').toStdString();
    EXPECT_TRUE(paginas[0].contains(QLatin1String("L30X")));
    EXPECT_FALSE(paginas[0].contains(QLatin1String("L31X")));
    EXPECT_TRUE(paginas[0].contains(QLatin1String("SUMAYSIGUE")));
    EXPECT_TRUE(paginas[0].contains(QLatin1String("PIEPAGINA")));
    EXPECT_FALSE(paginas[0].contains(QLatin1String("PIEDOC")));
    EXPECT_TRUE(paginas[1].contains(QLatin1String("L31X")));
    EXPECT_TRUE(paginas[1].contains(QLatin1String("PIEDOC")));
    EXPECT_TRUE(paginas[1].contains(QLatin1String("PIEPAGINA")));
    EXPECT_FALSE(paginas[1].contains(QLatin1String("SUMAYSIGUE")));
}
