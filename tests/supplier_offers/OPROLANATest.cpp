// The comparison listing: one row per request line beside the first offer line that answers
// it and passes the offer ranges and situations, the valuations, the ranges that apply to the
// request lines, the groups by our reference and supplier, and its work table.
#include "ListadosPrueba.h"

#include "genew/datos/KRMTable.h"
#include "supplier_offers/OPQRLANA.h"
#include "supplier_offers/OPROLANA.h"

namespace {

class ListadoAnalisisComparativo : public Listados
{
protected:
    TfOPROLANA &Abrir() { return *new TfOPROLANA(QCoreApplication::instance()); }

    // The rows of the work table as the report's detail prints them: "request/line article
    // offer/line quantity price amount state" for every row, read while the preview is open.
    QStringList FilasTemporal(TfOPROLANA &f)
    {
        QStringList filas;
        Previsualizar(f, [&](TfGENEPREV &) {
            TKRMTable *t = fOPQRLANA ? fOPQRLANA->Temporal : nullptr;
            if (!t) return;
            for (t->First(); !t->Eof(); t->Next()) {
                const auto v = [t](const char *c) { return t->FieldByName(QString::fromLatin1(c))->DisplayText(); };
                filas << QStringList{v("NumeroSolicitud") + u'/' + v("LineaSolicitud"), v("CodigoArticulo"),
                                     v("NumeroOferta") + u'/' + v("LineaOferta"), v("CantidadOferta"), v("Precio"),
                                     v("Importe"), v("EstadoOferta")}
                             .join(u' ');
            }
        });
        return filas;
    }
};

TEST_F(ListadoAnalisisComparativo, LineaSinOfertaConColumnasVaciasYSuCantidadEnLosTotales)
{
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"), EsteAnio(QStringLiteral("06-30")),
              QStringLiteral("Nave 'Norte'"));
    LineaSolicitud(1, 1, QStringLiteral("A1"), 7);
    LineaSolicitud(1, 2, QStringLiteral("A2"), 5);
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 1, EsteAnio(QStringLiteral("09-30")));
    LineaOferta(10, 1, QStringLiteral("A1"), 7, 3, 21, QStringLiteral("Ofertada"), 1, 1);
    auto &f = Abrir();
    f.EnMonedaOriginal->setChecked(true);
    EXPECT_EQ(FilasTemporal(f), (QStringList{QStringLiteral("1/1 A1 10/1 7 3 21 Ofertada"), QStringLiteral("1/2 A2 /    ")}));
    const QStringList paginas = Imprimir(f);
    ASSERT_EQ(paginas.size(), 1) << dialogos.join(u'\n').toStdString();
    const QString &p = paginas[0];
    EXPECT_TRUE(p.contains(QStringLiteral("Listado Análisis Comparativo de Ofertas")));
    EXPECT_TRUE(p.contains(QStringLiteral("Empresa 1")));
    for (const char *c : {"N. Solictd.", "C.Solictd.", "N. Oferta", "F.Validez", "C.Oferta", "Precio", "Dto1", "Importe",
                          "IVA", "Est."})
        EXPECT_TRUE(p.contains(QString::fromUtf8(c))) << c;
    // The group header: our reference with the request's description, the supplier with the
    // name copied into the request.
    EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("N\\. Ref:\\s+OBRA-1\\s+Nave 'Norte'\\s+Proveedor:\\s+56\\s+Copia 56"))))
        << p.toStdString();
    // Both requested quantities are summed; only the offered one in the offered column.
    EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("Total N\\.Ref/Proveedor:\\s+12\\s+7\\s+21")))) << p.toStdString();
    EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("Total:\\s+12\\s+7\\s+21")))) << p.toStdString();
}

TEST_F(ListadoAnalisisComparativo, LaPrimeraLineaDeOfertaQuePasaEsLaImpresa)
{
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"));
    LineaSolicitud(1, 1, QStringLiteral("A1"), 7);
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 1);
    Oferta(11, EsteAnio(QStringLiteral("02-11")), 56, 1);
    LineaOferta(10, 1, QStringLiteral("A1"), 7, 3, 21, QStringLiteral("Aceptada"), 1, 1);
    LineaOferta(11, 1, QStringLiteral("A1"), 6, 4, 24, QStringLiteral("Ofertada"), 1, 1);
    auto &f = Abrir();
    f.EnMonedaOriginal->setChecked(true);
    // Only "Ofertadas": the first line (accepted) is passed over for the second.
    EXPECT_EQ(FilasTemporal(f), QStringList{QStringLiteral("1/1 A1 11/1 6 4 24 Ofertada")});
    // Both ticked: the first in index order.
    f.Aceptadas->setChecked(true);
    EXPECT_EQ(FilasTemporal(f), QStringList{QStringLiteral("1/1 A1 10/1 7 3 21 Aceptada")});
    // None passes: one row, offer columns empty.
    f.Ofertadas->setChecked(false);
    f.Aceptadas->setChecked(false);
    f.Denegadas->setChecked(true);
    EXPECT_EQ(FilasTemporal(f), QStringList{QStringLiteral("1/1 A1 /    ")});
}

TEST_F(ListadoAnalisisComparativo, Valoraciones)
{
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"));
    LineaSolicitud(1, 1, QStringLiteral("A1"), 10);
    LineaSolicitud(1, 2, QStringLiteral("A2"), 10);
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 2);
    Oferta(11, EsteAnio(QStringLiteral("02-10")), 56, 0);
    LineaOferta(10, 1, QStringLiteral("A1"), 10, 10, 100, QStringLiteral("Ofertada"), 1, 1);
    LineaOferta(11, 1, QStringLiteral("A2"), 10, 10, 100, QStringLiteral("Ofertada"), 1, 2);
    const struct
    {
        const char *valoracion;
        const char *invertido;
        const char *fila1;
        const char *fila2;
    } casos[] = {
        {"SinValorar", "NO", "1/1 A1 10/1 10   Ofertada", "1/2 A2 11/1 10   Ofertada"},
        {"EnMonedaOriginal", "NO", "1/1 A1 10/1 10 10 100 Ofertada", "1/2 A2 11/1 10 10 100 Ofertada"},
        // Rate 2: price and amount both converted; a rate of 0 counts as 1.
        {"EnMonedaBase", "NO", "1/1 A1 10/1 10 20 200 Ofertada", "1/2 A2 11/1 10 10 100 Ofertada"},
        {"EnMonedaBase", "SI", "1/1 A1 10/1 10 5 50 Ofertada", "1/2 A2 11/1 10 10 100 Ofertada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.valoracion) + " " + c.invertido);
        Parametro(QStringLiteral("TipoCambioInvertido"), QString::fromLatin1(c.invertido));
        auto &f = Abrir();
        f.findChild<QRadioButton *>(QString::fromLatin1(c.valoracion))->setChecked(true);
        EXPECT_EQ(FilasTemporal(f), (QStringList{QString::fromLatin1(c.fila1), QString::fromLatin1(c.fila2)}));
        delete &f;
    }
}

TEST_F(ListadoAnalisisComparativo, SinValorarLasSumasDeImporteSalenEnBlanco)
{
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"));
    LineaSolicitud(1, 1, QStringLiteral("A1"), 10);
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 2);
    LineaOferta(10, 1, QStringLiteral("A1"), 8, 10, 100, QStringLiteral("Ofertada"), 1, 1);
    auto &f = Abrir();
    const QStringList paginas = Imprimir(f);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("Total:\\s+10\\s+8\\s*\\n")))) << paginas[0].toStdString();
}

TEST_F(ListadoAnalisisComparativo, ElRangoDeProveedoresSeAplicaALasDosLineas)
{
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"));
    Solicitud(2, EsteAnio(QStringLiteral("02-01")), 57, QStringLiteral("OBRA-1"));
    LineaSolicitud(1, 1, QStringLiteral("A1"), 7);
    LineaSolicitud(2, 1, QStringLiteral("A1"), 8);
    // Supplier 57 answers the request sent to 56.
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 57, 1);
    LineaOferta(10, 1, QStringLiteral("A1"), 7, 3, 21, QStringLiteral("Ofertada"), 1, 1);
    auto &f = Abrir();
    f.DesdeProveedor->setText(QStringLiteral("56"));
    f.HastaProveedor->setText(QStringLiteral("56"));
    EXPECT_EQ(FilasTemporal(f), QStringList{QStringLiteral("1/1 A1 /    ")});
    f.HastaProveedor->setText(QStringLiteral("57"));
    EXPECT_EQ(FilasTemporal(f), (QStringList{QStringLiteral("1/1 A1 10/1 7   Ofertada"), QStringLiteral("2/1 A1 /    ")}));
}

TEST_F(ListadoAnalisisComparativo, FechasLimiteYValidez)
{
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"), EsteAnio(QStringLiteral("06-30")));
    Solicitud(2, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"));
    LineaSolicitud(1, 1, QStringLiteral("A1"), 1);
    LineaSolicitud(2, 1, QStringLiteral("A1"), 2);
    // An offer valid beyond the year's end is left out with the initial values.
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 1, QString::number(YearOf(Date()) + 1) + QStringLiteral("-01-31"));
    LineaOferta(10, 1, QStringLiteral("A1"), 1, 3, 3, QStringLiteral("Ofertada"), 1, 1);
    auto &f = Abrir();
    EXPECT_EQ(FilasTemporal(f), (QStringList{QStringLiteral("1/1 A1 /    "), QStringLiteral("2/1 A1 /    ")}));
    f.HastaFechaValidez->clear();
    f.HastaFechaValidez->setText(QStringLiteral("31/12/") + QString::number((YearOf(Date()) + 1) % 100));
    EXPECT_EQ(FilasTemporal(f), (QStringList{QStringLiteral("1/1 A1 10/1 1   Ofertada"), QStringLiteral("2/1 A1 /    ")}));
    // The upper deadline cleared: only the request without deadline.
    f.HastaFechaLimite->clear();
    EXPECT_EQ(FilasTemporal(f), QStringList{QStringLiteral("2/1 A1 /    ")});
}

TEST_F(ListadoAnalisisComparativo, ArticulosYReferenciasPorCodigoDeCaracter)
{
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("O'NEILL-7"));
    Solicitud(2, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"));
    int linea = 0;
    for (const char *a : {"B1", "1A", "a1", "zz"}) LineaSolicitud(1, ++linea, QString::fromLatin1(a), 1);
    LineaSolicitud(2, 1, QStringLiteral("a2"), 1);
    auto &f = Abrir();
    f.DesdeArticulo->setText(QStringLiteral("a"));
    EXPECT_EQ(FilasTemporal(f), (QStringList{QStringLiteral("1/3 a1 /    "), QStringLiteral("1/4 zz /    "),
                                             QStringLiteral("2/1 a2 /    ")}));
    // A reference with a quote as both bounds.
    f.DesdeNuestraReferencia->setText(QStringLiteral("O'NEILL-7"));
    f.HastaNuestraReferencia->setText(QStringLiteral("O'NEILL-7"));
    EXPECT_EQ(FilasTemporal(f), (QStringList{QStringLiteral("1/3 a1 /    "), QStringLiteral("1/4 zz /    ")}));
}

TEST_F(ListadoAnalisisComparativo, LaTablaDeTrabajoDesapareceTrasLaEjecucion)
{
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"));
    LineaSolicitud(1, 1, QStringLiteral("A1"), 1);
    auto &f = Abrir();
    QString tabla;
    Previsualizar(f, [&](TfGENEPREV &) {
        if (fOPQRLANA) tabla = fOPQRLANA->Temporal->TableName();
    });
    ASSERT_FALSE(tabla.isEmpty());
    EXPECT_EQ(fOPQRLANA, nullptr);
    EXPECT_FALSE(ModuloDatos->ExisteTabla(tabla));
    // Without rows the table goes too and no page is printed.
    f.DesdeSolicitud->setText(QStringLiteral("2"));
    EXPECT_TRUE(Imprimir(f).isEmpty());
}

// Valued in the offers' own currencies, each amount shows the decimals of its offer's currency
// (2 and 3 here), and the sums the most of them, whatever the mask of amounts of the base
// currency (here without decimals).
TEST_F(ListadoAnalisisComparativo, EnMonedaOriginalLosImportesLlevanLosDecimalesDeSuMoneda)
{
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES "
                            "(2, 'Dólar', 'USD', 1.25, 2), (3, 'Dinar', 'KWD', 3, 3)"));
    const MascaraImportesSinDecimales mascara;
    Solicitud(1, EsteAnio(QStringLiteral("02-01")), 56, QStringLiteral("OBRA-1"));
    LineaSolicitud(1, 1, QStringLiteral("A1"), 5);
    LineaSolicitud(1, 2, QStringLiteral("A2"), 1);
    Oferta(10, EsteAnio(QStringLiteral("02-10")), 56, 1);
    LineaOferta(10, 1, QStringLiteral("A1"), 5, 9.5, 47.5, QStringLiteral("Ofertada"), 1, 1);
    Oferta(11, EsteAnio(QStringLiteral("02-10")), 56, 1);
    Ejecutar(QStringLiteral("UPDATE OFERTAP SET CodigoMoneda = 3 WHERE NumeroOferta = 11"));
    LineaOferta(11, 1, QStringLiteral("A2"), 1, 12.125, 12.125, QStringLiteral("Ofertada"), 1, 2);
    auto &f = Abrir();
    f.EnMonedaOriginal->setChecked(true);
    const QStringList paginas = Previsualizar(f);
    ASSERT_EQ(paginas.size(), 1) << dialogos.join(u'\n').toStdString();
    const QStringList textos = paginas[0].split(u'\n');
    EXPECT_TRUE(textos.contains(QStringLiteral("47,5"))) << paginas[0].toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("12,125"))) << paginas[0].toStdString();
    // The subtotal of our reference and supplier, and the grand total.
    EXPECT_EQ(textos.count(QStringLiteral("59,625")), 2) << paginas[0].toStdString();
}

} // namespace
