// Calculated values a filter worked out: the next read of a row passed takes them instead of
// the handler running again, and only while nothing they were worked out from has changed.
#include "DbTestData.h"

#include "platform/db/DataSetProvider.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// A client data set whose rows' values the test replaces in place, as a table reading one
// row again does.
class TLineas : public TClientDataSet
{
public:
    using TClientDataSet::TClientDataSet;
    void ReplaceValue(int recNo, int column, const Variant &value)
    {
        TRecord *rec = View().at(recNo - 1);
        QList<Variant> values = rec->Values;
        values[column] = value;
        rec->Values = values;
    }
};

// Lines with an amount and a family; "ConIVA" is the amount with the VAT rate of the current
// row of the parameters, "NombreFamilia" the family's name looked up in the families. The
// filter passes the lines of a known family, so it works both fields out for every line.
struct Lineas
{
    QObject form;
    TClientDataSet parametros{&form};
    TClientDataSet familias{&form};
    TLineas lineas{&form};
    TDataSetProvider provider{&form};
    TClientDataSet copia{&form};
    TField *importe = nullptr, *conIva = nullptr, *nombreFamilia = nullptr;
    double ajeno = 0; // read by the handler beside the data sets
    int calculos = 0;

    Lineas()
    {
        parametros.FieldDefs().Add(QStringLiteral("PorcentajeIVA"), TFieldType::ftFloat);
        parametros.CreateDataSet();
        parametros.AppendRecord({Variant(21.0)});
        parametros.AppendRecord({Variant(2.5)});
        parametros.First();
        familias.FieldDefs().Add(QStringLiteral("Familia"), TFieldType::ftString, 4);
        familias.FieldDefs().Add(QStringLiteral("Descripcion"), TFieldType::ftString, 20);
        familias.CreateDataSet();
        familias.AppendRecord({Variant("F1"), Variant("Ferretería")});
        familias.AppendRecord({Variant("F2"), Variant("Pintura")});

        for (const auto &[nombre, tipo, tamano] : {std::tuple{"Codigo", TFieldType::ftInteger, 0},
                                                   std::tuple{"Familia", TFieldType::ftString, 4},
                                                   std::tuple{"Importe", TFieldType::ftFloat, 0}}) {
            TField *f = CreateFieldOfType(tipo, &lineas);
            f->SetFieldName(QString::fromLatin1(nombre));
            f->SetSize(tamano);
            f->SetDataSet(&lineas);
        }
        importe = lineas.FieldByName(QStringLiteral("Importe"));
        conIva = new TFloatField(&lineas);
        conIva->SetFieldName(QStringLiteral("ConIVA"));
        conIva->SetFieldKind(TFieldKind::fkCalculated);
        conIva->SetDataSet(&lineas);
        nombreFamilia = new TStringField(&lineas);
        nombreFamilia->SetFieldName(QStringLiteral("NombreFamilia"));
        nombreFamilia->SetSize(20);
        nombreFamilia->SetFieldKind(TFieldKind::fkLookup);
        nombreFamilia->SetLookupDataSet(&familias);
        nombreFamilia->SetKeyFields(QStringLiteral("Familia"));
        nombreFamilia->SetLookupKeyFields(QStringLiteral("Familia"));
        nombreFamilia->SetLookupResultField(QStringLiteral("Descripcion"));
        nombreFamilia->SetDataSet(&lineas);
        lineas.OnCalcFields = [this](TDataSet *) {
            ++calculos;
            conIva->SetAsFloat(ConIVA(importe->AsFloat(), Iva()) + ajeno);
        };
        lineas.CreateDataSet();
        lineas.AppendRecord({Variant(1), Variant("F1"), Variant(12.5)});
        lineas.AppendRecord({Variant(2), Variant("F9"), Variant(-181.50)});
        lineas.AppendRecord({Variant(3), Variant("F2"), Variant(-181.50)});
        lineas.AppendRecord({Variant(4), Variant("F1"), Variant(40.25)});
        lineas.SetOnFilterRecord([this](TDataSet *, bool &accept) { accept = !nombreFamilia->IsNull(); });
        lineas.SetFiltered(true);
        provider.setObjectName(QStringLiteral("DataSetProvider1"));
        provider.SetDataSet(&lineas);
        copia.SetProviderName(QStringLiteral("DataSetProvider1"));
    }

    double Iva() const { return parametros.FieldByName(QStringLiteral("PorcentajeIVA"))->AsFloat(); }
    static double ConIVA(double importe, double iva) { return importe * (1 + iva / 100); }

    // A field's value in the visible row recNo, read as a grid reads it.
    Variant Leer(int recNo, TField *field)
    {
        lineas.BeginReadRecord(recNo);
        const Variant valor = field->Value();
        lineas.EndReadRecord();
        return valor;
    }
};

// Amounts as the copy's are shown below, exactly.
QString Importes(std::initializer_list<double> importes)
{
    QStringList out;
    for (double d : importes) out << QString::number(d, 'g', 17);
    return out.join(u'|');
}

// A field's values over the copy's rows: amounts exactly, texts as they are.
QString Copiados(TClientDataSet &copia, const QString &campo)
{
    QStringList out;
    TField *f = copia.FieldByName(campo);
    for (copia.First(); !copia.Eof(); copia.Next())
        out << (f->Value().isText() ? f->AsString() : QString::number(f->AsFloat(), 'g', 17));
    return out.join(u'|');
}

// A client data set copying the filtered rows takes the values the filter worked out: the
// handler ran once per line, for the filter, and the copy holds the same values.
TEST(DataSetFilteredCalc, ACopyTakesTheFiltersValuesWithoutWorkingThemOutAgain)
{
    Lineas l;
    EXPECT_EQ(l.lineas.RecordCount(), 3);
    const int antes = l.calculos;
    l.copia.Open();
    EXPECT_EQ(l.calculos, antes);
    EXPECT_EQ(Copiados(l.copia, QStringLiteral("ConIVA")),
              Importes({Lineas::ConIVA(12.5, 21), Lineas::ConIVA(-181.50, 21), Lineas::ConIVA(40.25, 21)}));
    EXPECT_EQ(Copiados(l.copia, QStringLiteral("NombreFamilia")), QStringLiteral("Ferretería|Pintura|Ferretería"));
}

// Whatever the values were worked out from changes between the filter and the reads: the
// rows read show the values worked out again, in the copy and in a grid's reads.
TEST(DataSetFilteredCalc, ChangesAfterTheFilterAreShownByTheRowsRead)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(Lineas &)> cambio;
        double iva;           // the rate the lines show
        double importe1;      // the first line's amount
        const char *familias; // the families' names the lines show
    };
    const QList<Caso> casos = {
        {"another data set's current row", [](Lineas &l) { l.parametros.Last(); }, 2.5, 12.5,
         "Ferretería|Pintura|Ferretería"},
        {"another data set's row edited",
         [](Lineas &l) {
             l.parametros.Edit();
             l.parametros.FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(2.5);
             l.parametros.Post();
         },
         2.5, 12.5, "Ferretería|Pintura|Ferretería"},
        {"the looked-up row edited",
         [](Lineas &l) {
             l.familias.First();
             l.familias.Edit();
             l.familias.FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tornillería"));
             l.familias.Post();
         },
         21, 12.5, "Tornillería|Pintura|Tornillería"},
        {"a line edited",
         [](Lineas &l) {
             l.lineas.First();
             l.lineas.Edit();
             l.importe->SetAsFloat(-12.5);
             l.lineas.Post();
         },
         21, -12.5, "Ferretería|Pintura|Ferretería"},
        {"a line's values replaced in place", [](Lineas &l) { l.lineas.ReplaceValue(1, 2, Variant(-12.5)); }, 21, -12.5,
         "Ferretería|Pintura|Ferretería"},
        {"the filter applied again",
         [](Lineas &l) {
             l.lineas.SetFiltered(false);
             l.parametros.Last();
             l.lineas.SetFiltered(true);
         },
         2.5, 12.5, "Ferretería|Pintura|Ferretería"},
        {"the lines refreshed",
         [](Lineas &l) {
             l.parametros.Last();
             l.lineas.Refresh();
         },
         2.5, 12.5, "Ferretería|Pintura|Ferretería"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        {
            Lineas l;
            c.cambio(l);
            EXPECT_EQ(l.Leer(1, l.conIva).toDouble(), Lineas::ConIVA(c.importe1, c.iva));
            EXPECT_EQ(l.Leer(2, l.conIva).toDouble(), Lineas::ConIVA(-181.50, c.iva));
            EXPECT_EQ(QStringList({l.Leer(1, l.nombreFamilia).toString(), l.Leer(2, l.nombreFamilia).toString(),
                                   l.Leer(3, l.nombreFamilia).toString()})
                          .join(u'|'),
                      QString::fromUtf8(c.familias));
        }
        {
            Lineas l;
            c.cambio(l);
            l.copia.Open();
            EXPECT_EQ(Copiados(l.copia, QStringLiteral("ConIVA")),
                      Importes({Lineas::ConIVA(c.importe1, c.iva), Lineas::ConIVA(-181.50, c.iva),
                                Lineas::ConIVA(40.25, c.iva)}));
            EXPECT_EQ(Copiados(l.copia, QStringLiteral("NombreFamilia")), QString::fromUtf8(c.familias));
        }
    }
}

// The values are handed to one read: a row read again works them out again, with what the
// handler reads then.
TEST(DataSetFilteredCalc, ARowReadAgainIsWorkedOutAgain)
{
    Lineas l;
    EXPECT_EQ(l.Leer(1, l.conIva).toDouble(), Lineas::ConIVA(12.5, 21));
    l.ajeno = 2.5;
    EXPECT_EQ(l.Leer(1, l.conIva).toDouble(), Lineas::ConIVA(12.5, 21) + 2.5);
    // the current row is worked out whenever it is loaded
    l.lineas.Last();
    EXPECT_EQ(l.conIva->AsFloat(), Lineas::ConIVA(40.25, 21) + 2.5);
    l.lineas.First();
    EXPECT_EQ(l.conIva->AsFloat(), Lineas::ConIVA(12.5, 21) + 2.5);
}

} // namespace
