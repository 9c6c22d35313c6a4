// The AI chat's text routines: SQL layout, escaping, line breaks, Markdown with raw HTML off,
// the SQL toggles and the map markers.
#include "tests/genew/dialogos/GeneciagPrueba.h"

#include "genew/dialogos/Geneciag.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

using F = TfGENECIAG;

// Words that open a clause start a new line in capitals, and ON, AND and OR are also indented by
// two blanks. The opening select keeps the case it was typed in.
TEST(GeneciagTextos, FormatSqlPoneCadaClausulaEnSuLinea)
{
    // INNER and JOIN each open a line of their own, so an inner join takes two lines before its
    // ON.
    EXPECT_EQ(F::FormatSql(QStringLiteral("select a from t inner join u on t.k=u.k where x=1 and y=2")),
              QStringLiteral("select a\r\nFROM t\r\nINNER\r\nJOIN u\r\n  ON t.k=u.k\r\nWHERE x=1\r\n  AND y=2"));
    // The ins tags vanish and runs of blanks or line feeds shrink to one blank before clauses are
    // looked for. That is why "GROUP   by" inside a tag still comes out as one GROUP BY.
    EXPECT_EQ(F::FormatSql(QStringLiteral("  SELECT  c,\n d FROM t  <ins>GROUP   by</ins> c order BY d or e ")),
              QStringLiteral("SELECT c, d\r\nFROM t\r\nGROUP BY c\r\nORDER BY d\r\n  OR e"));
    EXPECT_EQ(F::FormatSql(QString()), QString());
}

TEST(GeneciagTextos, CleanSqlQuitaMarcasYBlancos)
{
    // A tag goes whatever its case or attributes, and the mix of CR, LF and tab leaves a single
    // blank.
    EXPECT_EQ(F::CleanSql(QStringLiteral(" <INS class=\"x\">SELECT</ins>\r\n\t*  FROM  T ")), QStringLiteral("SELECT * FROM T"));
}

TEST(GeneciagTextos, HtmlEscapeEnSuOrden)
{
    // The ampersand has to be replaced first. Done later, it would escape the ones that &lt; and
    // &#39; have just brought in.
    EXPECT_EQ(F::HtmlEscape(QStringLiteral("a<b & 'c'")), QStringLiteral("a&lt;b &amp; &#39;c&#39;"));
    // Text that already looks like an entity is not recognised as one: &lt; becomes &amp;lt; and
    // so shows on the page as it was typed.
    EXPECT_EQ(F::HtmlEscape(QStringLiteral("\"&lt;\">")), QStringLiteral("&quot;&amp;lt;&quot;&gt;"));
}

TEST(GeneciagTextos, NormalizeLineBreaks)
{
    // A CR LF pair counts as one break, but LF followed by CR counts as two, hence the empty line
    // between d and e.
    EXPECT_EQ(F::NormalizeLineBreaks(QStringLiteral("a\nb\rc\r\nd\n\re")), QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne"));
}

TEST(GeneciagTextos, ElMarkdownNoDejaPasarHtmlNiGuiones)
{
    const QString html = F::MarkdownAHtml(QStringLiteral(
        "# Título\n\n<script>alert(1)</script>\n\nTexto **fuerte** con <b>negrita</b> & \"comillas\"\n\n"
        "[enlace](javascript:alert(2)) [web](https://ejemplo.es/a?b=1&c=2)\n\n| A | B |\n|---|--:|\n| 1 | 2,5 |\n"));
    EXPECT_FALSE(html.contains(QLatin1String("<script"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("&lt;script&gt;alert(1)&lt;/script&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Título</h1>")));
    EXPECT_TRUE(html.contains(QLatin1String("<strong>fuerte</strong>")));
    EXPECT_TRUE(html.contains(QLatin1String("&lt;b&gt;negrita&lt;/b&gt; &amp; &quot;comillas&quot;")));
    // The whole output is searched, so the address of the refused link may not survive even as
    // visible text.
    EXPECT_FALSE(html.contains(QLatin1String("javascript:")));
    EXPECT_TRUE(html.contains(QLatin1String("href=\"https://ejemplo.es/a?b=1&amp;c=2\"")));
    // The "--:" mark under column B is what aligns its cells to the right.
    EXPECT_TRUE(html.contains(QLatin1String("<td style=\"text-align:right\">2,5</td>")));
    // Broken Markdown renders as text, without failing.
    EXPECT_TRUE(F::MarkdownAHtml(QStringLiteral("**sin cerrar [x](")).contains(QLatin1String("**sin cerrar")));
}

TEST(GeneciagTextos, LosMapasSeConviertenOSeDescartan)
{
    const QString sitio = QStringLiteral("https://mapas.prueba");
    const QString html = F::ExpandMaps(QStringLiteral("<p>[[MAP|43,26|-2,93|Oficina]]</p>\n"), sitio);
    EXPECT_EQ(html.count(QLatin1String("<iframe")), 1);
    EXPECT_FALSE(html.contains(QLatin1String("<p>")));
    EXPECT_TRUE(html.contains(QLatin1String("title=\"Oficina\"")));
    EXPECT_TRUE(html.contains(QLatin1String("marker=43.26%2C-2.93")));
    // The box runs west, south, east, north around the marker: -2.93 less and plus 0.015, and
    // 43.26 less and plus 0.01.
    EXPECT_TRUE(html.contains(QLatin1String("bbox=-2.945%2C43.25%2C-2.915%2C43.27")));
    EXPECT_TRUE(html.contains(QLatin1String("href=\"https://mapas.prueba/?mlat=43.26&amp;mlon=-2.93#map=16/43.26/-2.93\"")));
    EXPECT_EQ(F::ExpandMaps(QStringLiteral("<p>[[MAP|95|10|X]]</p>"), sitio), QString());
    // Inside running text a bad marker goes alone and its neighbours close up, whereas above a
    // paragraph holding nothing else goes with it.
    EXPECT_EQ(F::ExpandMaps(QStringLiteral("a[[MAP|norte|10|X]]b"), sitio), QStringLiteral("ab"));
    EXPECT_EQ(F::ExpandMaps(QStringLiteral("[[MAP|10|-181|X]]"), sitio), QString());
    EXPECT_TRUE(F::ExpandMaps(QStringLiteral("[[MAP|43.2|-2.9|]]"), sitio).contains(QStringLiteral("title=\"Ubicación\"")));
    // Without a map site the place shows as text.
    const QString texto = F::ExpandMaps(QStringLiteral("<p>[[MAP|43.2|-2.9|<Sede>]]</p>"), QString());
    EXPECT_EQ(texto, QStringLiteral("<div class=\"ai-map\"><p>&lt;Sede&gt;: 43.2, -2.9</p></div>"));
}

TEST(GeneciagTextos, CoordenadasNormalizadas)
{
    struct Caso { const char *texto; bool ok; const char *normal; };
    // Results carry at most six decimals without trailing zeros: -2.9300001 rounds to -2.93 and
    // 12.1234567 to 12.123457. The limit itself is accepted.
    const Caso casos[] = {
        {" 43,2600 ", true, "43.26"}, {"-2.9300001", true, "-2.93"}, {"90", true, "90"}, {"90.0001", false, ""},
        {"1e1", true, "10"}, {"", false, ""}, {"abc", false, ""}, {"12.1234567", true, "12.123457"},
    };
    for (const Caso &c : casos) {
        // Starting from "x" shows that a failed call also empties the output instead of leaving
        // the old value.
        QString n = QStringLiteral("x");
        EXPECT_EQ(F::TryNormalizeCoordinate(QString::fromLatin1(c.texto), n, 90, -90), c.ok) << c.texto;
        EXPECT_EQ(n, QString::fromLatin1(c.normal)) << c.texto;
    }
}

TEST(GeneciagTextos, ElInterruptorDeSqlMuestraLaSentenciaEscapada)
{
    const QString sql = QStringLiteral("select a from t where b<'x'");
    const QString html = F::ExpandSqlToggles(QStringLiteral("<p>[[SQLTOGGLE|ai-sql-7|") + F::CodificarSql(sql)
                                             + QStringLiteral("]]</p>"));
    EXPECT_TRUE(html.startsWith(QLatin1String("<button type=\"button\" class=\"ai-sql-toggle\" data-target=\"ai-sql-7\"")));
    EXPECT_TRUE(html.contains(QLatin1String(">Mostrar SQL</button>")));
    EXPECT_TRUE(html.contains(QLatin1String("<pre id=\"ai-sql-7\"")));
    // The statement is decoded, laid out and then escaped, so the clause breaks are real while <
    // and the quotes are entities.
    EXPECT_TRUE(html.contains(QLatin1String("select a\r\nFROM t\r\nWHERE b&lt;&#39;x&#39;</pre></div>")));
    // The marker name is matched without regard to case, and an empty statement still gives its
    // button.
    EXPECT_EQ(F::ExpandSqlToggles(QStringLiteral("[[sqltoggleblock|id|]]")).count(QLatin1String("Mostrar SQL")), 1);
    // The encoded statement has nothing Markdown would take as markup.
    EXPECT_FALSE(F::CodificarSql(QStringLiteral("a_b*c~d|e")).contains(QRegularExpression(QStringLiteral("[_*~|]"))));
}

TEST(GeneciagTextos, ElGuionDeLaPaginaVaDelante)
{
    const QString g = F::WrapPageScript(QStringLiteral("window.DorvantixGeneciagScripts.print();"));
    EXPECT_TRUE(g.endsWith(QLatin1String("window.DorvantixGeneciagScripts.print();")));
    // This guard ends the shared part early when the object already exists, so running a second
    // wrapped script in one page does not define it again.
    EXPECT_TRUE(g.contains(QLatin1String("if (window.DorvantixGeneciagScripts) return;")));
}

} // namespace
