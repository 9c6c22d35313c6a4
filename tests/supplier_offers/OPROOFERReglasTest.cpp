// The offer line rules: what a code typed in the article column becomes, the production
// references and what they bring, the supplier's specifications and quantity ranges, the line
// amount in cascade, the alternative unit, the pick lists and the rewrite of every line after
// a confirmed header change.
#include "OPROOFERPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/db/DbError.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBGridColumns.h"

namespace {

class ReglasOferta : public FormularioOfertas
{
protected:
    void SetUp() override
    {
        FormularioOfertas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"OPERCION", "OORDEN", "UDADCOM", "UDADEXT", "PROVARTI", "PROVARTR"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(t), QStringLiteral("Database"), QString())) << t;
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('A', 'Artículo A', 'UD')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('B', 'Artículo B', 'KG')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('PINTURA', 'Pintura', 'L')"));
        visorAnterior = TModuloDatos::VisorDetalle();
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) { avisos << titulo + u'|' + texto; };
    }

    void TearDown() override
    {
        TModuloDatos::VisorDetalle() = visorAnterior;
        FormularioOfertas::TearDown();
    }

    // An offer 3 of supplier 7 on 1 February 2025, in currency 1, open with a new line.
    TfOPROOFER &OfertaConLineaNueva()
    {
        Oferta(3);
        TfOPROOFER &f = Abrir();
        f.Table2->Append();
        return f;
    }

    // Types a value in the column of the field and leaves the column; false when refused.
    bool Teclear(TfOPROOFER &f, const char *campo, const QString &valor)
    {
        Columna(f, campo);
        f.Table2->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        try {
            f.DBGrid1ColExit(f.DBGrid1);
            return true;
        } catch (const EAbort &) {
            return false;
        }
    }

    QStringList avisos;
    std::function<void(const QString &, const QString &)> visorAnterior;
};

// The amount of a line whose quantity, price and discounts come in without a look-up.
TEST_F(ReglasOferta, ElImporteAplicaLosDescuentosEnCascadaRedondeandoCadaPaso)
{
    TfOPROOFER &f = OfertaConLineaNueva();
    Columna(f, "Precio");
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(10);
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(12.345);
    f.Table2->FieldByName(QStringLiteral("Dto1"))->SetAsFloat(10);
    f.Table2->FieldByName(QStringLiteral("Dto2"))->SetAsFloat(5);
    f.GrabarDatos(f.Table2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Importe FROM LOFERTAP WHERE Linea = 1")), QStringLiteral("105,55"));
}

TEST_F(ReglasOferta, LasOperacionesDeRutaYDeOrdenDebenSerExternas)
{
    Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion, Descripcion) VALUES "
                            "('PIEZA', 'R1', 10, 'Interna', 'Torneado'), ('PIEZA', 'R1', 20, 'Externa', 'Cincado')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, TipoOperacion) VALUES "
                            "(12, 3, 'Interna'), (5, 1, 'Externa')"));
    TfOPROOFER &f = OfertaConLineaNueva();
    struct Caso
    {
        const char *codigo;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"RU:PIEZA/R1/10", "¡La operación no es Externa!"},
        {"RU:PIEZA/R1/30", "¡No existe la operación exterior!"},
        {"RU:PIEZA/R1/1 OR 1=1", "¡No existe la operación exterior!"},
        {"OF:12/3", "¡La operación no es Externa!"},
        {"OF:12 OR 1=1/3", "¡La operación no es Externa!"},
        {"OF:5/1 OR 1=1", "¡La operación no es Externa!"},
        {"UC:55/9", "¡No existe la Unidad Comercial!"},
        {"UE:55/9", "¡No existe la Unidad Externa!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogos.clear();
        EXPECT_FALSE(Teclear(f, "CodigoArticulo", QString::fromUtf8(c.codigo)));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|") + QString::fromUtf8(c.mensaje)});
    }
    // The external route operation names the line and becomes its destination.
    dialogos.clear();
    EXPECT_TRUE(Teclear(f, "CodigoArticulo", QStringLiteral("RU:PIEZA/R1/20")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Linea(f, "Descripcion"), QStringLiteral("Cincado"));
    EXPECT_EQ(Linea(f, "Destino"), QStringLiteral("RU:PIEZA/R1/20"));
}

TEST_F(ReglasOferta, UnEstadoFueraDeLaListaSeRechaza)
{
    TfOPROOFER &f = OfertaConLineaNueva();
    EXPECT_FALSE(Teclear(f, "Estado", QStringLiteral("Cerrada")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El valor \"Cerrada\" de la columna \"Estado\" no es correcto !")});
    dialogos.clear();
    EXPECT_TRUE(Teclear(f, "Estado", QStringLiteral("Denegada")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
