// The consultation of supplier-offer lines: the quantity and amount ordered from each line,
// the states as part of the statement, the refused lines in grey and the article order.
#include "ConsultasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "supplier_offers/OPRODOFE.h"

#include <QRadioButton>

namespace {

class ConsultaLineasOferta : public Consultas
{
protected:
    void SetUp() override
    {
        Consultas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Offer 5 in dollars at rate 2: line 1 at 10.00 with a 10% discount, ordered twice (4 and
        // 2); line 2 never ordered; line 3 refused. Offer 6 of supplier 8 for a component.
        OfertaConsulta(5, 7, QStringLiteral("Ofertada"), 2, 2);
        LineaOfertaConsulta(5, 1, QStringLiteral("TOR-10"), 10, 10, QStringLiteral("Aceptada"), 0, 0, 10);
        LineaOfertaConsulta(5, 2, QStringLiteral("ARAND"), 3, 1);
        LineaOfertaConsulta(5, 3, QStringLiteral("BROCA"), 1, 1, QStringLiteral("Denegada"));
        OfertaConsulta(6, 8);
        LineaOfertaConsulta(6, 1, QStringLiteral("OF:12/3"), 2, 1, QStringLiteral("Ofertada"), 0, 0, 0, 8);
        for (const auto &[pedido, cantidad] : {std::pair{1, 4}, std::pair{2, 2}})
            Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Precio, Dto1, Estado, "
                                    "NumeroOferta, LineaOferta) VALUES (%1, 1, 'TOR-10', %2, 10, 10, 'Pendiente', 5, 1)")
                         .arg(pedido)
                         .arg(cantidad));
    }
    void TearDown() override
    {
        delete consulta.data();
        Consultas::TearDown();
    }
    TfOPRODOFE &Abrir()
    {
        consulta = new TfOPRODOFE(QCoreApplication::instance());
        dialogos.clear();
        return *consulta;
    }
    TfOPRODOFE &Aplicar()
    {
        TfOPRODOFE &f = consulta ? *consulta : Abrir();
        f.pbAplicarClick(nullptr);
        return f;
    }
    QStringList Lineas() { return Filas(*consulta, "NumeroOferta;Linea"); }

    QPointer<TfOPRODOFE> consulta;
};

// The accepted quantity is what the order lines took; its amount is the warehouse module's,
// with the line's discounts and the offer's rate, multiplied or divided as the rate is kept.
TEST_F(ConsultaLineasOferta, CantidadEImporteAceptados)
{
    TfOPRODOFE &f = Abrir();
    f.Aceptadas->setChecked(true);
    struct Caso
    {
        const char *invertido;
        double importe;
    };
    for (const Caso &c : {Caso{"NO", 108}, Caso{"SI", 27}}) {
        SCOPED_TRACE(c.invertido);
        ParametroGeneral("TipoCambioInvertido", QString::fromLatin1(c.invertido));
        f.pbAplicarClick(nullptr);
        ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta;Linea"), Variant::fromArray({5, 1})));
        EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("CantidadAceptada"))->AsFloat(), 6);
        EXPECT_DOUBLE_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("ImporteAceptado"))->AsFloat(), c.importe);
        EXPECT_EQ(f.ColorFila(), QColor(Qt::red));
        // A line never ordered shows nothing, and counts as 0 in the totals.
        ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta;Linea"), Variant::fromArray({5, 2})));
        EXPECT_TRUE(f.ClientDataSet1->FieldByName(QStringLiteral("CantidadAceptada"))->IsNull());
        EXPECT_TRUE(f.ClientDataSet1->FieldByName(QStringLiteral("ImporteAceptado"))->IsNull());
        EXPECT_EQ(f.PanelCantidadAceptada->Caption(), FormatFloat(QStringLiteral("#,###.##"), 6) + u' ');
        EXPECT_EQ(f.PanelImporteAceptado->Caption(), FormatFloat(PlantillasNumericas[3], c.importe) + u' ');
        EXPECT_EQ(f.PanelCantidadOfertada->Caption(), FormatFloat(QStringLiteral("#,###.##"), 15) + u' ');
    }
}

TEST_F(ConsultaLineasOferta, LasDenegadasSeAnadenAlVolverAEjecutar)
{
    TfOPRODOFE &f = Aplicar();
    EXPECT_EQ(Lineas(), (QStringList{"5 2", "6 1"}));
    // The states are part of the statement: ticking a box runs the consultation again.
    LineaOfertaConsulta(5, 4, QStringLiteral("CLAVO"), 1, 1, QStringLiteral("Denegada"));
    f.Denegadas->click();
    EXPECT_EQ(Lineas(), (QStringList{"5 2", "5 3", "5 4", "6 1"}));
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta;Linea"), Variant::fromArray({5, 3})));
    EXPECT_EQ(f.ColorFila(), QColor(128, 128, 128));
    // Every box unticked: the warning, and the rows of the last run stay.
    f.Ofertadas->click();
    dialogos.clear();
    f.Denegadas->click();
    EXPECT_EQ(dialogos, (QStringList{"A|¡Debe seleccionar al menos un Estado!", "A|¡Debe seleccionar al menos un Estado!"}));
    EXPECT_EQ(Lineas(), (QStringList{"5 3", "5 4"}));
}

TEST_F(ConsultaLineasOferta, PorArticuloYElComponente)
{
    TfOPRODOFE &f = Abrir();
    f.Aceptadas->setChecked(true);
    f.Denegadas->setChecked(true);
    f.PorArticulo->click();
    EXPECT_EQ(f.NombreIndice, "PorArticulo");
    EXPECT_EQ(Filas(f, "CodigoArticulo;NumeroOferta;Linea"),
              (QStringList{"ARAND 5 2", "BROCA 5 3", "OF:12/3 6 1", "TOR-10 5 1"}));
    EXPECT_TRUE(f.Query->SQLText().endsWith(QStringLiteral("  ORDER BY L.CodigoArticulo")));
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(6)));
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("CodigoArticulo2"))->AsString(), "COMP-A");
    EXPECT_TRUE(f.ArticuloResaltado());
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("NombreProveedor"))->AsString(), "Sin portes");
    Capturar(f, QStringLiteral("OPRODOFE"));
}

// The line's own columns win over the header's of the same names.
TEST_F(ConsultaLineasOferta, LasColumnasDeLaLineaGanan)
{
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET NuestraReferencia = 'LINEA' WHERE NumeroOferta = 6"));
    TfOPRODOFE &f = Aplicar();
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(6)));
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("NuestraReferencia"))->AsString(), "LINEA");
    EXPECT_EQ(f.ClientDataSet1->FieldByName(QStringLiteral("Revision"))->AsString(), "A");
}

// "Fecha Validez" is the offer's validity date, not the line column of the same name (left at
// the zero date by the line entry): shown, sorted and ranged on alike.
TEST_F(ConsultaLineasOferta, LaFechaValidezEsLaDeLaOferta)
{
    Ejecutar(QStringLiteral("UPDATE OFERTAP SET FechaValidez = %1 WHERE NumeroOferta = 5").arg(Dia(6, 30)));
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET FechaValidez = '1899-12-30' WHERE NumeroOferta = 5"));
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET FechaValidez = %1 WHERE NumeroOferta = 6").arg(Dia(1, 15)));
    TfOPRODOFE &f = Abrir();
    f.PorFechaValidez->click();
    const QString junio = QStringLiteral("30/06/%1").arg(anio);
    EXPECT_EQ(Filas(f, "NumeroOferta;Linea"), (QStringList{"6 1", "5 2"})) << "the offer without a date first";
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta;Linea"), Variant::fromArray({5, 2})));
    TField *validez = f.ClientDataSet1->FieldByName(QStringLiteral("FechaValidez"));
    EXPECT_EQ(validez->DisplayText(), junio);
    ASSERT_TRUE(f.ClientDataSet1->Locate(QStringLiteral("NumeroOferta"), Variant(6)));
    EXPECT_TRUE(validez->IsNull()) << validez->DisplayText().toStdString();

    // A validity range holds the offer's date (a date left empty lets offers without one in).
    f.EditHastaFValidez->setText(QString());
    for (const auto &[desde, filas] : {std::pair{QStringLiteral("1/6/%1"), QStringList{"6 1", "5 2"}},
                                       std::pair{QStringLiteral("1/7/%1"), QStringList{"6 1"}}}) {
        f.EditDesdeFValidez->setText(desde.arg(anio));
        f.pbAplicarClick(nullptr);
        EXPECT_EQ(Filas(f, "NumeroOferta;Linea"), filas) << desde.toStdString();
    }
}

TEST_F(ConsultaLineasOferta, CancelarFiltrosSoloConFiltro)
{
    TfOPRODOFE &f = Aplicar();
    LineaOfertaConsulta(6, 2, QStringLiteral("NUEVA"), 1, 1, QStringLiteral("Ofertada"), 0, 0, 0, 8); // offer 6's supplier
    f.CancelarFiltros1->OnClick(f.CancelarFiltros1);
    EXPECT_EQ(Lineas(), (QStringList{"5 2", "6 1"})) << "no filter: nothing runs";
    f.ClientDataSet1->SetFilter(QStringLiteral("Linea = 1"));
    f.ClientDataSet1->SetFiltered(true);
    EXPECT_EQ(Lineas(), QStringList{"6 1"});
    f.CancelarFiltros1->OnClick(f.CancelarFiltros1);
    EXPECT_EQ(Lineas(), (QStringList{"5 2", "6 1", "6 2"}));
}

} // namespace
