// The consultation of supplier offers: the statement, large results, the situation boxes,
// the valuation in the base currency or in each offer's own one, and the offer detail.
#include "ConsultasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "supplier_offers/OPROCOFE.h"

#include <QRadioButton>

namespace {

// Runs the supplier-offer consultation form against real table rows and checks its rows,
// statement, totals, warnings and detail dialog. A test first writes its offers, then opens the
// form with Abrir(), sets edits or boxes and calls pbAplicarClick to load the rows. Ofertas() and
// the tests' Filas() calls read the loaded rows back as text, while dialogos collects the messages
// shown and respuestas holds the answers to give. Ofertas() dereferences consulta, so Abrir() must
// come before it.
class ConsultaOfertas : public Consultas
{
protected:
    void SetUp() override
    {
        Consultas::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be tested here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        abreviaturaBase = AbreviaturaMonedaBase;
        // The base currency is a global; fixing it at EUR makes the abbreviations and converted
        // amounts below predictable.
        AbreviaturaMonedaBase = QStringLiteral("EUR");
    }
    void TearDown() override
    {
        // The modal hook is static and would outlive the test that set it.
        TForm::AlMostrarModal() = nullptr;
        // The form goes before the base class tears down what it works on. The QPointer is null if
        // the form was never opened or is already gone, and deleting null does nothing.
        delete consulta.data();
        AbreviaturaMonedaBase = abreviaturaBase;
        Consultas::TearDown();
    }
    TfOPROCOFE &Abrir()
    {
        consulta = new TfOPROCOFE(QCoreApplication::instance());
        // Messages given while the form is being built are dropped, so later checks see only those
        // of the steps under test.
        dialogos.clear();
        return *consulta;
    }
    QStringList Ofertas() { return Filas(*consulta, "NumeroOferta"); }
    // Offers 1 (in euros, 100 + 21% VAT) and 2 (in dollars at 1.25, 40 + 10%) of supplier 7, and
    // offer 3, resolved, of supplier 8.
    void TresOfertas()
    {
        OfertaConsulta(1, 7);
        LineaOfertaConsulta(1, 1, QStringLiteral("TOR-10"), 10, 10);
        // The VAT rate is written by an update, so the line must already exist.
        Ejecutar(QStringLiteral("UPDATE LOFERTAP SET PorcentajeIVA = 21 WHERE NumeroOferta = 1"));
        OfertaConsulta(2, 7, QStringLiteral("Ofertada"), 2, 1.25);
        LineaOfertaConsulta(2, 1, QStringLiteral("ARAND"), 4, 10);
        Ejecutar(QStringLiteral("UPDATE LOFERTAP SET PorcentajeIVA = 10 WHERE NumeroOferta = 2"));
        OfertaConsulta(3, 8, QStringLiteral("Resuelta"));
        LineaOfertaConsulta(3, 1, QStringLiteral("TUERCA"), 1, 5, QStringLiteral("Aceptada"));
    }

    QString abreviaturaBase;
    QPointer<TfOPROCOFE> consulta;
};

TEST_F(ConsultaOfertas, SituacionesYColores)
{
    TresOfertas();
    TfOPROCOFE &f = Abrir();
    f.pbAplicarClick(nullptr);
    // Offer 3 is left out because a new form asks only for the offered state.
    EXPECT_EQ(Ofertas(), (QStringList{"1", "2"}));
    // Ticked after a run, the resolved offers wait for the next run: they are not loaded.
    f.Resueltas->click();
    EXPECT_EQ(Ofertas(), (QStringList{"1", "2"}));
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Ofertas(), (QStringList{"1", "2", "3"}));
    Capturar(f, QStringLiteral("OPROCOFE"));
    // ColorFila() takes no row: Locate first makes offer 3 the current one.
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(3)));
    EXPECT_EQ(f.ColorFila(), QColor(Qt::red));
    // Unticked, the offered ones go at once.
    f.Ofertadas->click();
    EXPECT_EQ(Ofertas(), QStringList{"3"});
    f.Resueltas->click();
    // Unticking the last box warns and also empties the list.
    EXPECT_EQ(dialogos, QStringList{"A|¡Debe seleccionar al menos una Situación!"});
    EXPECT_TRUE(Ofertas().isEmpty());
}

// With analysis groups chosen and a validity range, the group condition and the validity
// condition are joined by " AND ".
TEST_F(ConsultaOfertas, GruposDeAnalisisYValidezEnLaSentencia)
{
    ParametroGeneral("PerfilesCategoriasGA", QStringLiteral("Proveedor=ZONA"));
    TfOPROCOFE &f = Abrir();
    f.GruposAnalisisSeleccionados = QStringLiteral("ZONA|A|B");
    QString join, where;
    // The expected join and condition come from the module itself, so the test checks where they
    // are placed in the statement, not their wording.
    ModuloDatos->AsignaCondicionesSQLGA(f.GruposAnalisisSeleccionados, QStringLiteral("PROVEEDR=O.CodigoProveedor"), join, where);
    ASSERT_FALSE(where.isEmpty());
    f.EditDesdeFValidez->setText(QStringLiteral("1/1/2025"));
    f.EditHastaFValidez->setText(QStringLiteral("31/12/2025"));
    f.pbAplicarClick(nullptr);
    const QString sql = f.Query->SQLText();
    EXPECT_TRUE(sql.contains(QStringLiteral(" FROM OFERTAP O") + join + QStringLiteral(" WHERE NumeroOferta >= 0  AND")))
        << sql.toStdString();
    // Dates typed day first reach the statement month first: 31/12/2025 becomes 12/31/2025.
    EXPECT_TRUE(sql.contains(QStringLiteral(" AND ") + where + QStringLiteral(" AND (FechaValidez >= '01/01/2025 00:00:00' AND "
                                                                              "FechaValidez <= '12/31/2025 00:00:00') ")))
        << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" AND EstadoGlobal IN ('Ofertada')"))) << sql.toStdString();
}

TEST_F(ConsultaOfertas, ResultadosGrandesPreguntan)
{
    // 1000 offers in this year and one more.
    for (int bloque = 0; bloque < 10; ++bloque) {
        QStringList filas;
        // Numbers run without gaps or repeats: block 0 gives 1 to 100, block 9 gives 901 to 1000.
        for (int i = 1; i <= 100; ++i)
            filas << QStringLiteral("(%1, %2, 7, 'Ofertada', 1, 1)").arg(bloque * 100 + i).arg(Dia(3, 1));
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor, EstadoGlobal, CodigoMoneda, Cambio) "
                                "VALUES ")
                 + filas.join(u','));
    }
    TfOPROCOFE &f = Abrir();
    f.pbAplicarClick(nullptr);
    // Exactly 1000 rows load without a question; the 1001st, added below, brings it up.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.ClientDataSet1->RecordCount(), 1000);
    OfertaConsulta(1001, 7);
    const QString pregunta = QStringLiteral("C|¡El número de registros es demasiado grande!. Debería ajustar la selección a un "
                                            "rango menor. ¿Desea continuar en cualquier caso?");
    respuestas = QStringList{"NO"};
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{pregunta});
    // Answering NO leaves no rows at all, not even the 1000 of the previous run.
    EXPECT_FALSE(f.HayFilasCargadas());
    EXPECT_TRUE(f.DBGrid1->CellText(0, 0).isEmpty());
    respuestas = QStringList{"SI"};
    dialogos.clear();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{pregunta});
    EXPECT_EQ(f.ClientDataSet1->RecordCount(), 1001);
}

TEST_F(ConsultaOfertas, ValoracionEnMonedaBaseOEnLaDeCadaOferta)
{
    TresOfertas();
    TfOPROCOFE &f = Abrir();
    f.PorNumeroOferta->setChecked(true);
    f.pbAplicarClick(nullptr);
    // The rate multiplies: offer 2 is 40 x 1.25 = 50 before VAT and 44 x 1.25 = 55 with it, and
    // its currency reads EUR.
    EXPECT_EQ(Filas(f, "NumeroOferta;AbreviaturaMoneda;BaseImponible;TotalOferta"), (QStringList{"1 EUR 100 121", "2 EUR 50 55"}));
    // The totals add both offers, 100 + 50 = 150 and 121 + 55 = 176; the caption ends in a space.
    EXPECT_EQ(f.PanelTotalBaseImponible->Caption(), FormatFloat(PlantillasNumericas[3], 150) + u' ');
    EXPECT_EQ(f.PanelTotalOfertas->Caption(), FormatFloat(PlantillasNumericas[3], 176) + u' ');
    // Each offer in its own currency: amounts of different currencies are not added up.
    f.ValoracionEnMonedaBase->setChecked(false);
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(Filas(f, "NumeroOferta;AbreviaturaMoneda;BaseImponible;TotalOferta"), (QStringList{"1 EUR 100 121", "2 USD 40 44"}));
    EXPECT_TRUE(f.PanelTotalBaseImponible->Caption().isEmpty());
    EXPECT_TRUE(f.PanelTotalOfertas->Caption().isEmpty());
    // One currency only: the totals show.
    f.EditDesdeOferta->setText(QStringLiteral("2"));
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(f.PanelTotalBaseImponible->Caption(), FormatFloat(PlantillasNumericas[3], 40) + u' ');
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("BaseImponible"))->DisplayText(),
              FormatFloat(QStringLiteral("#,###.##"), 40));
}

TEST_F(ConsultaOfertas, DetalleDeLaOferta)
{
    TresOfertas();
    // The dialog title includes the date, so it is fixed here.
    Ejecutar(QStringLiteral("UPDATE OFERTAP SET Fecha = '2025-03-01' WHERE NumeroOferta = 1"));
    Ejecutar(QStringLiteral("UPDATE OFERTAP SET NumeroOferta = 12 WHERE NumeroOferta = 1"));
    // Header and line are renumbered together, or the offer would lose its line.
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET NumeroOferta = 12 WHERE NumeroOferta = 1"));
    TfOPROCOFE &f = Abrir();
    // The lower date is set explicitly so that an offer of March 2025 stays in range whatever year
    // the test runs.
    f.EditDesdeFOferta->setText(QStringLiteral("1/1/2025"));
    f.pbAplicarClick(nullptr);
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(12)));
    DetalleMostrado visto;
    // The reader must be in place before the click opens the dialog. Columns 1 and 4, counted from
    // zero, are the article and the quantity, hence "TOR-10 10" below.
    LeerDetalleAlMostrar(visto, {1, 4});
    f.VerDetalledeOferta1->OnClick(f.VerDetalledeOferta1);
    EXPECT_EQ(visto.titulo, "Detalle de la Oferta: 12 de Fecha: 01/03/2025");
    EXPECT_EQ(visto.columnas, (QStringList{"Lín:Linea:25", "Articulo:CodigoArticulo:75", "C.Alternativo:CodigoAlternativo:75",
                                           "Descripción:Descripcion:200", "Cantidad:Cantidad:47", "Precio:Precio:47",
                                           "Importe:Importe:64", "Estado:Estado:51"}));
    EXPECT_EQ(visto.filas, QStringList{"TOR-10 10"});
}

} // namespace
