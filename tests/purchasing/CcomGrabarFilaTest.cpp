// A purchasing run's row writer: a row goes in whole by one insert, and a table whose new rows
// a handler fills is appended and posted so that the handler's values are written too; rows
// that give every column go in together, all or none.
#include "../genew/datos/KRMTablePrueba.h"

#include "purchasing/CcomGrabarFila.h"
#include "platform/rtl/DateTime.h"

namespace {

class GrabarFilaCompras : public KRMTablePrueba
{
protected:
    // ARTICULO open, with a new-record handler given before the table is loaded, as a form
    // gives it, when `conAlta`.
    TKRMTable &Abierta(bool conAlta)
    {
        auto *t = new TKRMTable(&form);
        t->SetConnection(&db);
        t->SetTableName(QStringLiteral("ARTICULO"));
        if (conAlta)
            t->OnNewRecord = [t](TDataSet *) { t->FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Alta")); };
        t->Loaded();
        t->Open();
        return *t;
    }
    compras::FilaNueva Fila(TKRMTable &t, const QString &codigo)
    {
        return {{t.FieldByName(QStringLiteral("EMPRESA")), Variant(3)},
                {t.FieldByName(QStringLiteral("CODIGO")), Variant(codigo)},
                {t.FieldByName(QStringLiteral("PRECIO")), Variant(12.5)},
                {t.FieldByName(QStringLiteral("UNIDADES")), Variant(-181)}};
    }
    // A row giving every column of ARTICULO.
    compras::FilaNueva FilaCompleta(TKRMTable &t, const QString &codigo, double precio)
    {
        compras::FilaNueva fila = Fila(t, codigo);
        fila.insert(t.FieldByName(QStringLiteral("NOMBRE")), Variant(QStringLiteral("Pieza ") + codigo));
        fila.insert(t.FieldByName(QStringLiteral("PRECIO")), Variant(precio));
        fila.insert(t.FieldByName(QStringLiteral("FECHA")), Variant::fromDateTime(EncodeDate(2026, 3, 20)));
        return fila;
    }
    // The rows of company 3 as "CODIGO NOMBRE PRECIO FECHA UNIDADES", nulls shown.
    QStringList Filas()
    {
        return Columna(QStringLiteral("SELECT CODIGO + ' ' + ISNULL(NOMBRE, '<nulo>') + ' ' + ISNULL(CONVERT(VARCHAR(20), PRECIO), '<nulo>') "
                                      "+ ' ' + ISNULL(CONVERT(VARCHAR(10), FECHA, 121), '<nulo>') + ' ' + "
                                      "ISNULL(CONVERT(VARCHAR(20), UNIDADES), '<nulo>') FROM ARTICULO WHERE EMPRESA = 3 ORDER BY CODIGO"));
    }
};

TEST_F(GrabarFilaCompras, LaFilaSeGrabaEnteraYElAltaDeLaTablaRigeSiLaTiene)
{
    const struct
    {
        bool conAlta;
        const char *codigo;
        const char *nombre;
    } casos[] = {{false, "SIN", "[]"}, {true, "CON", "[Alta]"}};
    for (const auto &c : casos) {
        TKRMTable &t = Abierta(c.conAlta);
        compras::GrabarFila(&t, Fila(t, QString::fromLatin1(c.codigo)));
        EXPECT_EQ(Columna(QStringLiteral("SELECT '[' + NOMBRE + ']' + ' ' + CONVERT(VARCHAR(20), PRECIO) + ' ' + "
                                         "CONVERT(VARCHAR(20), UNIDADES) FROM ARTICULO WHERE EMPRESA = 3 AND CODIGO = '%1'")
                              .arg(QString::fromLatin1(c.codigo))),
                  QStringList{QString::fromLatin1(c.nombre) + QStringLiteral(" 12.5000 -181")})
            << c.codigo;
    }
}

// Rows giving every column are written whole, in one go: when the server refuses one of them
// (a key already there), none of them is written and the refusal reaches the caller.
TEST_F(GrabarFilaCompras, LasFilasCompletasSeGrabanTodasONinguna)
{
    TKRMTable &t = Abierta(false);
    compras::GrabarFilas(&t, {FilaCompleta(t, QStringLiteral("A1"), 12.5), FilaCompleta(t, QStringLiteral("A2"), -181.5),
                              FilaCompleta(t, QStringLiteral("A3"), 3.35)});
    const QStringList escritas{QStringLiteral("A1 Pieza A1 12.5000 2026-03-20 -181"), QStringLiteral("A2 Pieza A2 -181.5000 2026-03-20 -181"),
                               QStringLiteral("A3 Pieza A3 3.3500 2026-03-20 -181")};
    EXPECT_EQ(Filas(), escritas);

    EXPECT_THROW(compras::GrabarFilas(&t, {FilaCompleta(t, QStringLiteral("B1"), 2.5), FilaCompleta(t, QStringLiteral("A2"), 2.5)}),
                 std::exception);
    EXPECT_EQ(Filas(), escritas);
}

// Rows that leave a column out, or a table whose posts a handler follows, are written one by
// one as GrabarFila writes them: the columns left out completed as a post completes them, and
// the handler told of each row.
TEST_F(GrabarFilaCompras, LasFilasConHuecosOConManejadorSeGrabanUnaAUna)
{
    TKRMTable &sinManejador = Abierta(false);
    compras::GrabarFila(&sinManejador, Fila(sinManejador, QStringLiteral("C0")));
    compras::GrabarFilas(&sinManejador, {Fila(sinManejador, QStringLiteral("C1")), FilaCompleta(sinManejador, QStringLiteral("C2"), 12.5)});
    TKRMTable &conManejador = Abierta(false);
    QStringList avisadas;
    conManejador.AfterPost = [&](TDataSet *d) { avisadas << d->FieldByName(QStringLiteral("CODIGO"))->AsString(); };
    compras::GrabarFilas(&conManejador,
                         {FilaCompleta(conManejador, QStringLiteral("D1"), 2.5), FilaCompleta(conManejador, QStringLiteral("D2"), -181.5)});
    EXPECT_EQ(avisadas, (QStringList{QStringLiteral("D1"), QStringLiteral("D2")}));
    const QStringList filas = Filas();
    ASSERT_EQ(filas.size(), 5) << filas.join(u'\n').toStdString();
    EXPECT_EQ(filas[1].mid(3), filas[0].mid(3));
    EXPECT_EQ(filas[2], QStringLiteral("C2 Pieza C2 12.5000 2026-03-20 -181"));
    EXPECT_EQ(filas[3], QStringLiteral("D1 Pieza D1 2.5000 2026-03-20 -181"));
    EXPECT_EQ(filas[4], QStringLiteral("D2 Pieza D2 -181.5000 2026-03-20 -181"));
}

} // namespace
