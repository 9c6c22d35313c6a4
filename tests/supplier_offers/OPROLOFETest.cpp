// The listing of supplier-offer lines: the valuations, the accepted quantities and amounts,
// the situations, the validity range, the orderings and their groups.
#include "ListadosPrueba.h"

#include "supplier_offers/OPQRLOFE.h"
#include "supplier_offers/OPROLOFE.h"

#include <tuple>

namespace {

// The tests compare what the preview prints, as a list of texts. A blank column leaves no entry in
// that list, so the expected rows are shorter when prices or accepted quantities are not shown.
class ListadoOfertas : public Listados
{
protected:
    // The form belongs to the application object and outlives the caller, so tests that open one
    // form per case delete it at the end of each pass.
    TfOPROLOFE &Abrir() { return *new TfOPROLOFE(QCoreApplication::instance()); }

    // The detail row of article A1 as the preview prints it: its texts from the article to the
    // state, joined by "|".
    static QString FilaA1(const QStringList &paginas)
    {
        const QStringList textos = paginas.join(u'\n').split(u'\n');
        // Matches a whole text, so "Pieza A1" is not mistaken for the article code. The first
        // match is used, and a missing article gives an empty result.
        const qsizetype i = textos.indexOf(QStringLiteral("A1"));
        if (i < 0) return QString();
        QStringList fila;
        for (qsizetype j = i; j < textos.size(); ++j) {
            fila << textos[j];
            // The state closes the row. Only these two states are recognised, so a row in state
            // "Denegada" would run on into the texts that follow it.
            if (textos[j] == QLatin1String("Ofertada") || textos[j] == QLatin1String("Aceptada")) break;
        }
        return fila.join(u'|');
    }
};

TEST_F(ListadoOfertas, Valoraciones)
{
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 2, EsteAnio(QStringLiteral("09-30")));
    LineaOferta(10, 1, QStringLiteral("A1"), 10, 10, 100);
    // The rate of 0 is deliberate: this offer must count as if its rate were 1, neither wiping out
    // the amount nor dividing by zero.
    Oferta(11, EsteAnio(QStringLiteral("02-11")), 57, 0, EsteAnio(QStringLiteral("09-30")));
    LineaOferta(11, 1, QStringLiteral("A2"), 10, 10, 100);
    // In the base currency the totals add both offers: 100 x 2 + 100 x 1 = 300, or with the
    // inverted rate 100 / 2 + 100 = 150. The discount of 5 is a percentage and stays the same
    // under every conversion.
    const struct
    {
        const char *valoracion;
        const char *invertido;
        const char *fila;
        const char *total; // the grand total's texts after "Total Oferta :"
    } casos[] = {
        // Quantities printed, price, discount, amount and accepted amount blank.
        // (nothing accepted yet: the accepted columns print blank too).
        {"SinValorar", "NO", "A1|Pieza A1|10|UD|Ofertada", "20"},
        {"EnMonedaOriginal", "NO", "A1|Pieza A1|10|UD|10|5|100|Ofertada", "20|200"},
        // Rate 2; the second offer's rate 0 counts as 1.
        {"EnMonedaBase", "NO", "A1|Pieza A1|10|UD|20|5|200|Ofertada", "20|300"},
        {"EnMonedaBase", "SI", "A1|Pieza A1|10|UD|5|5|50|Ofertada", "20|150"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.valoracion) + " " + c.invertido);
        Parametro(QStringLiteral("TipoCambioInvertido"), QString::fromLatin1(c.invertido));
        auto &f = Abrir();
        // The radio button is found by its object name, so the texts in casos must match those
        // names exactly; otherwise findChild returns null.
        f.findChild<QRadioButton *>(QString::fromLatin1(c.valoracion))->setChecked(true);
        const QStringList paginas = Previsualizar(f);
        ASSERT_EQ(paginas.size(), 1) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(FilaA1(paginas), QString::fromLatin1(c.fila));
        const QStringList textos = paginas[0].split(u'\n');
        // The label can occur earlier on the page for a single offer, so the last occurrence is
        // taken as the grand total.
        const qsizetype t = textos.lastIndexOf(QStringLiteral("Total Oferta :"));
        ASSERT_GE(t, 0);
        // The number of texts to read comes from the expected string: "20|300" has one bar, so two
        // texts are taken. Whatever follows them is not compared.
        EXPECT_EQ(textos.mid(t + 1, QString::fromLatin1(c.total).count(u'|') + 1).join(u'|'), QString::fromLatin1(c.total));
        delete &f;
    }
}

TEST_F(ListadoOfertas, CantidadesEImportesAceptadosPorLinea)
{
    // Offer 10 (rate 2): line 1 accepted by two purchase-order lines, 2 and 4 units; line 2 by
    // none. Offer 11's line 1 accepted by 2 units, outside the offer range of the second run.
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 2, EsteAnio(QStringLiteral("09-30")));
    // The stored amount is already net: 10 units at 10 less 5 % give 95.
    LineaOferta(10, 1, QStringLiteral("A1"), 10, 10, 95);
    LineaOferta(10, 2, QStringLiteral("A2"), 10, 10, 95);
    Oferta(11, EsteAnio(QStringLiteral("02-11")), 57, 1, EsteAnio(QStringLiteral("09-30")));
    LineaOferta(11, 1, QStringLiteral("A3"), 5, 10, 50);
    int linea = 0;
    for (const auto &[oferta, lineaOferta, cantidad] : {std::tuple{10, 1, 2}, {10, 1, 4}, {11, 1, 2}})
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, NumeroOferta, LineaOferta, Cantidad, Estado) "
                                "VALUES (1, %1, %2, %3, %4, 'Pendiente')")
                     .arg(++linea)
                     .arg(oferta)
                     .arg(lineaOferta)
                     .arg(cantidad));
    // The detail row of an article, from its code to its state.
    const auto fila = [](const QStringList &paginas, const QString &articulo) {
        const QStringList textos = paginas.join(u'\n').split(u'\n');
        QStringList f;
        // For an article that is not printed indexOf gives -1, the loop never starts and the
        // result is empty, which is what the last case expects for A3. Stopping at "Ofertada" is
        // enough because the offer lines here keep that state even when order lines refer to them.
        for (qsizetype j = textos.indexOf(articulo); j >= 0 && j < textos.size(); ++j) {
            f << textos[j];
            if (textos[j] == QLatin1String("Ofertada")) break;
        }
        return f.join(u'|');
    };
    // For A3 the accepted amount is 2 x 10 less 5 % = 19, the same in both valuations because
    // offer 11 has rate 1. The last case ends the range at offer 10, so A3 disappears while the
    // figures of A1 stay as they were.
    const struct
    {
        const char *valoracion;
        int hastaOferta;
        const char *a1, *a2, *a3;
    } casos[] = {
        // 6 accepted at 10 less 5 %: 57; in the base currency at rate 2, 114. Nothing accepted
        // leaves both accepted columns blank.
        {"EnMonedaOriginal", 999999999, "A1|Pieza A1|10|UD|10|5|95|6|57|Ofertada", "A2|Pieza A2|10|UD|10|5|95|Ofertada",
         "A3|Pieza A3|5|UD|10|5|50|2|19|Ofertada"},
        {"EnMonedaBase", 999999999, "A1|Pieza A1|10|UD|20|5|190|6|114|Ofertada", "A2|Pieza A2|10|UD|20|5|190|Ofertada",
         "A3|Pieza A3|5|UD|10|5|50|2|19|Ofertada"},
        {"EnMonedaBase", 10, "A1|Pieza A1|10|UD|20|5|190|6|114|Ofertada", "A2|Pieza A2|10|UD|20|5|190|Ofertada", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.valoracion) + " " + std::to_string(c.hastaOferta));
        auto &f = Abrir();
        f.findChild<QRadioButton *>(QString::fromLatin1(c.valoracion))->setChecked(true);
        f.HastaOferta->setText(QString::number(c.hastaOferta));
        const QStringList paginas = Previsualizar(f);
        ASSERT_EQ(paginas.size(), 1) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(fila(paginas, QStringLiteral("A1")), QString::fromLatin1(c.a1));
        EXPECT_EQ(fila(paginas, QStringLiteral("A2")), QString::fromLatin1(c.a2));
        EXPECT_EQ(fila(paginas, QStringLiteral("A3")), QString::fromLatin1(c.a3));
        delete &f;
    }
}

TEST_F(ListadoOfertas, SituacionesYValidez)
{
    // One offer with a line in each state, so that the tick boxes alone decide which of A1, A2 and
    // A3 are listed.
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 1, EsteAnio(QStringLiteral("09-30")));
    LineaOferta(10, 1, QStringLiteral("A1"), 1, 1, 1, QStringLiteral("Ofertada"));
    LineaOferta(10, 2, QStringLiteral("A2"), 1, 1, 1, QStringLiteral("Aceptada"));
    LineaOferta(10, 3, QStringLiteral("A3"), 1, 1, 1, QStringLiteral("Denegada"));
    // Valid beyond the year's end.
    Oferta(11, EsteAnio(QStringLiteral("02-10")), 56, 1, QString::number(YearOf(Date()) + 1) + QStringLiteral("-01-15"));
    LineaOferta(11, 1, QStringLiteral("A4"), 1, 1, 1, QStringLiteral("Ofertada"));
    const auto articulos = [](const QStringList &paginas) {
        QStringList a;
        // The anchors keep only texts that are exactly an article code; descriptions such as
        // "Pieza A1" are skipped.
        for (const QString &t : paginas.join(u'\n').split(u'\n'))
            if (QRegularExpression(QStringLiteral("^A\\d$")).match(t).hasMatch()) a << t;
        return a;
    };
    auto &f = Abrir();
    // With the initial values only offered lines valid up to the year's end are listed: A2 and A3
    // drop out by their state, A4 by its validity date.
    EXPECT_EQ(articulos(Previsualizar(f)), QStringList{QStringLiteral("A1")});
    f.Aceptadas->setChecked(true);
    f.Denegadas->setChecked(true);
    // The same form is used throughout, so ticks and dates add up from one run to the next.
    EXPECT_EQ(articulos(Previsualizar(f)), (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
    // Moving the limit to 31 January of next year lets in offer 11, valid until the 15th, and
    // makes four articles.
    f.HastaFechaValidez->setText(QStringLiteral("31/1/") + QString::number((YearOf(Date()) + 1) % 100));
    EXPECT_EQ(articulos(Previsualizar(f)).size(), 4);
    for (TCheckBox *c : {f.Ofertadas, f.Aceptadas, f.Denegadas}) c->setChecked(false);
    // Emptied so that the message looked for below can only come from this last run.
    dialogos.clear();
    EXPECT_TRUE(Previsualizar(f).isEmpty());
    EXPECT_TRUE(Mostrado(QStringLiteral("¡Debe seleccionar al menos una de las Situaciones!")))
        << dialogos.join(u'\n').toStdString();
}

// One offer for each of two suppliers, so grouping by supplier must give two headers and two
// subtotals.
TEST_F(ListadoOfertas, PorProveedorCabecerasYTotales)
{
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 1, EsteAnio(QStringLiteral("09-30")));
    LineaOferta(10, 1, QStringLiteral("A1"), 3, 1, 3);
    Oferta(11, EsteAnio(QStringLiteral("02-12")), 57, 1, EsteAnio(QStringLiteral("09-30")));
    LineaOferta(11, 1, QStringLiteral("A2"), 4, 1, 4);
    auto &f = Abrir();
    f.PorProveedor->setChecked(true);
    const QStringList paginas = Imprimir(f);
    ASSERT_EQ(paginas.size(), 1) << dialogos.join(u'\n').toStdString();
    const QString p = paginas[0];
    // The title ends with a range whose lower bound is blank and whose upper bound is the last day
    // of the year.
    EXPECT_TRUE(p.contains(QStringLiteral("Listado de Ofertas de Proveedor por Proveedor ( - 31/12/") + anio + u')'));
    EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("PROVEEDOR:\\s+56 - Aceros O'Neil")))) << p.toStdString();
    EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("PROVEEDOR:\\s+57 - Tornillería Sur"))));
    EXPECT_EQ(p.count(QStringLiteral("Total Proveedor :")), 2);
    EXPECT_TRUE(p.contains(QStringLiteral("Su Oferta: SU-10")));
    // The offers hold 3 and 4 units, so a quantity of 7 after this label can only be the sum over
    // both suppliers.
    EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("Total Oferta :\\s+7")))) << p.toStdString();
}

// Valued in the offer's own currency, the accepted amount and its sums show the decimals of
// that currency, whatever the mask of amounts of the base currency (here without decimals).
TEST_F(ListadoOfertas, EnMonedaOriginalLosImportesLlevanLosDecimalesDeSuMoneda)
{
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) "
                            "VALUES (2, 'Dólar', 'USD', 1.25, 2)"));
    // Held in a named variable so that it lives until the end of the test; a temporary would be
    // destroyed before the listing runs.
    const MascaraImportesSinDecimales mascara;
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 1, EsteAnio(QStringLiteral("09-30")));
    LineaOferta(10, 1, QStringLiteral("A1"), 10, 10, 95);
    // 5 accepted at 10 less 5 %.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, NumeroOferta, LineaOferta, Cantidad, Estado) "
                            "VALUES (1, 1, 10, 1, 5, 'Pendiente')"));
    auto &f = Abrir();
    f.EnMonedaOriginal->setChecked(true);
    const QStringList paginas = Previsualizar(f);
    ASSERT_EQ(paginas.size(), 1) << dialogos.join(u'\n').toStdString();
    // The accepted amount is 5 x 10 less 5 % = 47.5, printed with a decimal comma. Under the mask
    // without decimals its fraction would be lost, so this text shows that the currency's own
    // decimals were used.
    EXPECT_EQ(FilaA1(paginas), QStringLiteral("A1|Pieza A1|10|UD|10|5|95|5|47,5|Ofertada"));
    const QStringList textos = paginas[0].split(u'\n');
    const qsizetype t = textos.lastIndexOf(QStringLiteral("Total Oferta :"));
    ASSERT_GE(t, 0);
    // The four texts are the offered quantity and amount followed by the accepted quantity and
    // amount. The sums must keep the decimals just as the detail row does.
    EXPECT_EQ(textos.mid(t + 1, 4).join(u'|'), QStringLiteral("10|95|5|47,5"));
    delete &f;
}

} // namespace
