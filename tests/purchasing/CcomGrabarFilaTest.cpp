// A purchasing run's row writer: a row goes in whole by one insert, and a table whose new rows
// a handler fills is appended and posted so that the handler's values are written too.
#include "../genew/datos/KRMTablePrueba.h"

#include "purchasing/CcomGrabarFila.h"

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

} // namespace
