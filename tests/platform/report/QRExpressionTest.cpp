/*
 * Checks report expressions against a small in-memory data set: arithmetic, refusals, running sums
 * and group keys. The text is parsed on construction, without any data, and field values come from
 * the current record of the data set passed to a later call. Where the data set stands therefore
 * decides the result, except for sums, which keep a total between calls.
 */
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/report/QRExpression.h"

#include <gtest/gtest.h>

namespace {

struct Datos : TClientDataSet
{
    Datos()
    {
        FieldDefs().Add(QStringLiteral("A"), TFieldType::ftInteger);
        FieldDefs().Add(QStringLiteral("B"), TFieldType::ftInteger);
        FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
        CreateDataSet();
    }
    void Fila(int A, int B, const QString &Nombre)
    {
        // Post leaves the new record current, so a test can evaluate right after adding a row.
        Append();
        FieldByName(QStringLiteral("A"))->SetAsInteger(A);
        FieldByName(QStringLiteral("B"))->SetAsInteger(B);
        FieldByName(QStringLiteral("Nombre"))->SetAsString(Nombre);
        Post();
    }
};

TEST(QRExpresion, EvaluatesFieldsLiteralsAndArithmetic)
{
    Datos d;
    d.Fila(3, 4, QStringLiteral("Tuerca"));
    struct Caso { const char *texto; QString esperado; };
    // With A = 3 and B = 4, A*B-2 gives 12 - 2 = 10. The plus sign joins texts, the prefix before
    // the point does not stop Nombre from being found, and a doubled quote stands for one.
    const Caso casos[] = {
        {"A+B", QStringLiteral("7")},
        {"A*B-2", QStringLiteral("10")},
        {"(A+B)*2", QStringLiteral("14")},
        {"Nombre+'-'+'x'", QStringLiteral("Tuerca-x")},
        {"PROVEEDR.Nombre", QStringLiteral("Tuerca")},
        {"'it''s'", QStringLiteral("it's")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TQRExpresion(QString::fromUtf8(c.texto)).Evaluar(&d).toString(), c.esperado) << c.texto;
}

TEST(QRExpresion, RefusesTextsOutsideTheGrammarAndUnknownFields)
{
    for (const char *texto : {"", "A+", "Sum(A", "Count(A)", "A B", "'abierto", "A;B", "#"})
        EXPECT_THROW(TQRExpresion{QString::fromUtf8(texto)}, EQRExpresion) << texto;
    Datos d;
    d.Fila(1, 0, QStringLiteral("x"));
    // Z is well formed, and a missing field can be noticed only once there is a data set to look
    // in. A/B meets B = 0 and raises too.
    EXPECT_THROW(TQRExpresion(QStringLiteral("Z")).Evaluar(&d), EQRExpresion);
    EXPECT_THROW(TQRExpresion(QStringLiteral("A/B")).Evaluar(&d), EQRExpresion);
}

TEST(QRExpresion, SumsAddTheRecordsTheyAreGivenUntilCleared)
{
    Datos d;
    d.Fila(1, 10, QStringLiteral("a"));
    d.Fila(2, 20, QStringLiteral("b"));
    TQRExpresion suma(QStringLiteral("Sum(A*B)"));
    EXPECT_TRUE(suma.TieneSumas());
    EXPECT_FALSE(TQRExpresion(QStringLiteral("A")).TieneSumas());
    // Adds 1*10 and 2*20, giving 50. The total is then read with the data set already at its end,
    // so it does not depend on the current record.
    for (d.First(); !d.Eof(); d.Next()) suma.Acumular(&d);
    EXPECT_DOUBLE_EQ(suma.Evaluar(&d).toDouble(), 50.0);
    suma.Reiniciar();
    EXPECT_DOUBLE_EQ(suma.Evaluar(&d).toDouble(), 0.0);
}

TEST(QRExpresion, GroupKeysKeepTheValuesApart)
{
    Datos d;
    d.Fila(1, 2, QStringLiteral("x"));
    d.Fila(2, 1, QStringLiteral("x"));
    // A+B is 3 in both rows, so comparing results would merge two groups. The key lists the field
    // values instead: 1, 2 against 2, 1.
    TQRExpresion grupo(QStringLiteral("A+B"));
    d.First();
    const QStringList primera = grupo.Clave(&d);
    d.Next();
    EXPECT_NE(grupo.Clave(&d), primera);
    EXPECT_EQ(primera, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

} // namespace
