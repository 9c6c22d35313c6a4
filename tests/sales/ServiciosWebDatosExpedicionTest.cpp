// The shipment data's properties read by name and the shared routines of the request builders.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"

#include "VentasPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A delivery note of customer 8 with a delivery address, its country in PAIS, and the packing
// list services recorded.
class DatosExpedicionAlbaran : public EnCadaMotor<Ventas>
{
protected:
    void SetUp() override
    {
        EnCadaMotor<Ventas>::SetUp();
        // A failed assertion or a skip inside the base set-up only leaves that function, so
        // without this check the statements below would run against a database that may not be
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The other tables filled below are not created here, so they have to exist once the base
        // set-up has run.
        CrearTablas({QStringLiteral("PAIS"), QStringLiteral("LPACKING")});
        Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre, CodigoPaisISO) VALUES ('FRA', 'Francia', 'FR')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // The customer has two e-mail addresses, no country, and values that differ from those of
        // the delivery address, so each expectation can tell which row a field was taken from.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, RazonSocial, CIF, Telefono, PersonaContacto, "
                                "DirecCorreoElectronico, Direccion, Poblacion, CodigoPostal, Provincia, CodigoPais) VALUES "
                                "(8, 'Cli', 'Cliente SA', 'B111', '944', 'Ana', 'a@x,b@y', 'Calle C', 'Bilbao', '48001', 'Bizkaia', '')"));
        // The address has no province, to force the fall back to the customer, and its street
        // contains the three characters that have to disappear: "Rue A<b>&c" becomes "Rue Abc".
        Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, RazonSocial, Direccion, "
                                "Poblacion, CodigoPostal, Telefono, CodigoPais, CIF) VALUES "
                                "(8, 2, 'Envio', 'Dir', 'Dir SL', 'Rue A<b>&c', 'Lyon', '69001', '33', 'FRA', 'FR9')"));
        // Weight and packages start above zero, so a plain read needs no packing list. The doubled
        // quotes are SQL escapes for O'Brien.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, CodigoDireccionEnvio, "
                                "Nombre, RazonSocial, NumeroBultos, PesoBruto, FechaTransporte, HoraTransporte, TipoPortes, "
                                "Incoterms) VALUES (31, '2026-03-02', 8, 1, 2, 'O''Brien', 'O''Brien Hnos', 3, 12.5, "
                                "'2026-03-04', '1899-12-30 09:30:00', 'Pagados', 'FCA (Free carrier)')"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Descripcion, Cantidad, Precio, Importe) VALUES "
                                "(31, 1, 'Tornillo', 12.5, 14.52, 181.5), (31, 2, 'Portes', 1, 0, 0), "
                                "(31, 9000, 'Total', 1, 2.5, 2.5), (31, 3, 'Tuerca', -1, 2.5, -2.5)"));
        // The services are filled by position, so the order of these four functions matters: make
        // the packing list, recompute the weights, give the note's price mode, tell whether an
        // article is sold in its alternative unit. Three of them capture this fixture and must not
        // outlive it.
        ServiciosPackingListExpedicion() = {[this](int n) {
                                                llamadas << QStringLiteral("Generar|%1").arg(n);
                                                // Package 4 without a container is what later gives
                                                // 4 packages.
                                                Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, NumeroEnvase, "
                                                                        "NumeroEnvaseContenedor) VALUES (31, 1, 4, 0)"));
                                                // Each stub stores its own weight, 7.25 here and 3.5
                                                // below, so the weight read back shows which one ran
                                                // and that the note was read again afterwards.
                                                Ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoBruto = 7.25 WHERE NumeroAlbaran = 31"));
                                            },
                                            [this](int n) {
                                                llamadas << QStringLiteral("Pesos|%1").arg(n);
                                                Ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoBruto = 3.5 WHERE NumeroAlbaran = 31"));
                                            },
                                            [this](int) { return modalidad; },
                                            [](const QString &a) { return a == QLatin1String("ALT"); }};
    }
    void TearDown() override
    {
        // Reset before the base closes down, because the functions point into this fixture and the
        // holder is shared beyond it.
        ServiciosPackingListExpedicion() = {};
        EnCadaMotor<Ventas>::TearDown();
    }
    // One entry for each call of the two recording stubs, in order, as "name|note", for instance
    // "Generar|31".
    QStringList llamadas;
    // Read when the service is called, not when it is installed, so a test can change it between
    // two calls. Empty means that prices are taken as they stand.
    QString modalidad;
};

} // namespace

// The TEST_P bodies are only patterns; without an instantiation of the suite GoogleTest would run
// none of them.
KRM_ON_EVERY_ENGINE(DatosExpedicionAlbaran);

TEST_P(DatosExpedicionAlbaran, DelAlbaranDireccionYCliente)
{
    TMDServiciosWeb web;
    TMDServiciosWeb_DatosExpedicion d;
    web.ObtenerDatosExpedicionAlbaran(31, d, QString());
    EXPECT_EQ(d.NumeroAlbaran(), 31);
    EXPECT_EQ(d.FechaAlbaran(), EncodeDate(2026, 3, 2));
    EXPECT_EQ(d.FechaTransporte(), EncodeDate(2026, 3, 4));
    // By default the name is the company name on the note itself, neither the address's "Dir SL"
    // nor the customer's "Cliente SA".
    EXPECT_EQ(d.Destinatario_Nombre(), QStringLiteral("O'Brien Hnos"));
    EXPECT_EQ(d.Destinatario_Direccion(), QStringLiteral("Rue Abc"));
    EXPECT_EQ(d.Destinatario_Poblacion(), QStringLiteral("Lyon"));
    // The address row gives no province, so the customer's is used.
    EXPECT_EQ(d.Destinatario_Provincia(), QStringLiteral("Bizkaia"));
    EXPECT_EQ(d.Destinatario_Telefono(), QStringLiteral("33"));
    // The address stores FRA; its PAIS row turns that into the two-letter ISO code.
    EXPECT_EQ(d.Destinatario_CodigoPais(), QStringLiteral("FR"));
    EXPECT_EQ(d.Destinatario_PersonaContacto(), QStringLiteral("Ana"));
    // Only the first address of "a@x,b@y" is kept.
    EXPECT_EQ(d.Destinatario_Email(), QStringLiteral("a@x"));
    // The tax number comes from the customer even though the delivery address has its own, FR9.
    EXPECT_EQ(d.Destinatario_CIF(), QStringLiteral("B111"));
    EXPECT_EQ(d.Destinatario_CodigoCliente(), 8);
    EXPECT_EQ(d.Bultos(), 3);
    EXPECT_DOUBLE_EQ(d.Peso(), 12.5);
    EXPECT_EQ(d.TipoPortes(), QStringLiteral("Pagados"));
    // Descriptions of the goods lines joined by a comma; "Portes" and "Total" are missing.
    EXPECT_EQ(d.DescripcionMercancia(), QStringLiteral("Tornillo, Tuerca"));
    EXPECT_EQ(d.AbreviaturaMoneda(), QStringLiteral("EUR"));
    // Only the code before the parenthesis remains of "FCA (Free carrier)".
    EXPECT_EQ(d.Incoterms(), QStringLiteral("FCA"));
    // With 12.5 and 3 already on the note, neither packing list service may run.
    EXPECT_TRUE(llamadas.isEmpty());

    // The third argument is configuration text; this key switches the name from RazonSocial to
    // Nombre. The same object is filled again, so the earlier name has to be overwritten.
    web.ObtenerDatosExpedicionAlbaran(31, d, QStringLiteral("NombreORazonSocial=Nombre"));
    EXPECT_EQ(d.Destinatario_Nombre(), QStringLiteral("O'Brien"));
    // Without a country anywhere, Spain; e-mails separated by ";".
    Ejecutar(QStringLiteral("UPDATE DIRCCION SET CodigoPais = ''"));
    // The customer's country was empty from the start, so clearing the address's leaves none to
    // find.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET DirecCorreoElectronico = 'a@x;b@y'"));
    web.ObtenerDatosExpedicionAlbaran(31, d, QString());
    EXPECT_EQ(d.Destinatario_CodigoPais(), QStringLiteral("ES"));
    EXPECT_EQ(d.Destinatario_Email(), QStringLiteral("a@x"));
}

TEST_P(DatosExpedicionAlbaran, PesoYBultosDelPackingList)
{
    TMDServiciosWeb web;
    TMDServiciosWeb_DatosExpedicion d;
    // Zero weight and packages are what send the routine to the packing list.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoBruto = 0, NumeroBultos = 0"));
    // No packing list: made first, then read.
    web.ObtenerDatosExpedicionAlbaran(31, d, QString());
    // The whole list is compared: a packing list just made does not get its weights recomputed as
    // well.
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("Generar|31")});
    EXPECT_DOUBLE_EQ(d.Peso(), 7.25);
    EXPECT_EQ(d.Bultos(), 4);
    // With one: the weights recomputed; containers counted before packages.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoBruto = 0"));
    // The package number stays 4, so an answer of 2 can only come from the container.
    Ejecutar(QStringLiteral("UPDATE LPACKING SET NumeroEnvaseContenedor = 2"));
    web.ObtenerDatosExpedicionAlbaran(31, d, QString());
    // The first call's entry is still in the list, hence the look at the last one only.
    EXPECT_EQ(llamadas.last(), QStringLiteral("Pesos|31"));
    EXPECT_DOUBLE_EQ(d.Peso(), 3.5);
    EXPECT_EQ(d.Bultos(), 2);
    // Without the invoicing module's services the step is not available.
    ServiciosPackingListExpedicion() = {};
    // The previous stub left 3.5 on the note; back at zero, the weight has to be worked out again.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoBruto = 0"));
    EXPECT_THROW(web.ObtenerDatosExpedicionAlbaran(31, d, QString()), ENoDisponible);
}

TEST(DatosExpedicion, PropiedadesPorNombre)
{
    TMDServiciosWeb_DatosExpedicion datos;
    datos.SetDestinatario_Nombre(QStringLiteral("O'Brien"));
    datos.SetBultos(3);
    datos.SetPeso(12.5);
    // The half is part of a day, so reading the property by name must not cut the value to a whole
    // number.
    datos.SetFechaTransporte(46082.5);
    EXPECT_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&datos, QStringLiteral("Destinatario_Nombre")).toString(),
              QStringLiteral("O'Brien"));
    EXPECT_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&datos, QStringLiteral("Bultos")).toInt(), 3);
    EXPECT_DOUBLE_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&datos, QStringLiteral("Peso")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&datos, QStringLiteral("FechaTransporte")).toDouble(), 46082.5);
    // Unknown names, the empty name and no object read as the empty text.
    for (const QString &nombre : {QStringLiteral("NoExiste"), QString(), QStringLiteral("objectName")})
        EXPECT_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(&datos, nombre), QVariant(QString())) << nombre.toStdString();
    EXPECT_EQ(TMDServiciosWeb::ObtenerValorPropiedadExpedicion(nullptr, QStringLiteral("Peso")), QVariant(QString()));
}

TEST(DatosExpedicion, RutinasDeLosTransportistas)
{
    // The text before any parenthesis, trimmed, selects the number: "DAP(Delivered)" gives 7 and "
    // CFR " gives 0. Unknown or empty text gives 5, and so does "fca", because the comparison
    // respects case and FCA would be 13.
    const struct
    {
        const char *incoterms;
        int valor;
    } incoterms[] = {{"FCA (Free carrier)", 13}, {"fca", 5}, {"EXW", 11}, {" CFR ", 0}, {"DAP(Delivered)", 7}, {"", 5}, {"XYZ", 5}};
    for (const auto &c : incoterms)
        EXPECT_EQ(TMDServiciosWeb::ConvertirIncoterms(QString::fromUtf8(c.incoterms)), c.valor) << c.incoterms;

    // Unlike the Incoterms, country codes match in either case.
    EXPECT_TRUE(TMDServiciosWeb::EsPaisComunitario(QStringLiteral("gb"), QStringLiteral("SW1")));
    EXPECT_TRUE(TMDServiciosWeb::EsPaisComunitario(QStringLiteral("MC"), QString()));
    EXPECT_FALSE(TMDServiciosWeb::EsPaisComunitario(QStringLiteral("ES"), QStringLiteral("28001")));
    // Whole codes only.
    EXPECT_FALSE(TMDServiciosWeb::EsPaisComunitario(QStringLiteral("AT,BE"), QString()));
    // A plain search inside a list of codes would find "T" within "AT", and would find the empty
    // code below anywhere.
    EXPECT_FALSE(TMDServiciosWeb::EsPaisComunitario(QStringLiteral("T"), QString()));
    EXPECT_FALSE(TMDServiciosWeb::EsPaisComunitario(QString(), QString()));

    EXPECT_EQ(TMDServiciosWeb::QuitarCaracteresXML(QStringLiteral("A<b>&c")), QStringLiteral("Abc"));
    // Quotes and apostrophes are kept; only the angle brackets and the ampersand are removed.
    EXPECT_EQ(TMDServiciosWeb::QuitarCaracteresXML(QStringLiteral("Calle O'Donnell \"12\"")),
              QStringLiteral("Calle O'Donnell \"12\""));
}

TEST_P(DatosExpedicionAlbaran, LineasDetalle)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, MasaNeta) VALUES ('A', 'Tornillo', 0.25), ('ALT', 'Cable', 1.5)"));
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET CodigoArticulo = 'A', PorcentajeIVA = 21 WHERE Linea = 1"));
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET CodigoArticulo = 'ALT', Cantidad2 = 4.5, PorcentajeIVA = 10 WHERE Linea = 3"));
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET CodigoArticulo = 'NOEXISTE' WHERE Linea = 2"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET Cambio = 1 WHERE NumeroAlbaran = 31"));
    TMDServiciosWeb web;
    std::vector<TMDServiciosWeb_LineaDetalleExpedicion> lineas;
    web.ObtenerLineasDetalleExpedicionAlbaran(31, lineas);
    ASSERT_EQ(lineas.size(), 2u);
    // The routine promises no order here, so the lines are sorted before being compared by
    // position.
    std::sort(lineas.begin(), lineas.end(), [](const auto &a, const auto &b) { return a.Numero < b.Numero; });
    EXPECT_EQ(lineas[0].Numero, 1);
    EXPECT_DOUBLE_EQ(lineas[0].Cantidad, 12.5);
    EXPECT_DOUBLE_EQ(lineas[0].Precio, 14.52);
    EXPECT_DOUBLE_EQ(lineas[0].PesoNeto, 0.25);
    // Weights are per unit: 0.25, not 12.5 x 0.25 = 3.125. The article has only a net mass, which
    // serves as the gross weight too.
    EXPECT_DOUBLE_EQ(lineas[0].PesoBruto, 0.25);
    // Nothing inserted gives a unit or a country of manufacture, so these two are the defaults.
    EXPECT_EQ(lineas[0].Medida, QStringLiteral("PCS"));
    EXPECT_EQ(lineas[0].ISOCodigoPaisFabricacion, QStringLiteral("ES"));
    EXPECT_EQ(lineas[0].Descripcion, QStringLiteral("Tornillo"));
    // Sold in its alternative unit: the second quantity.
    EXPECT_DOUBLE_EQ(lineas[1].Cantidad, 4.5);
    EXPECT_DOUBLE_EQ(lineas[1].PesoNeto, 1.5);
    // Prices with VAT included lose it: 14,52 / 1,21 = 12,00; at the note's rate, unrounded.
    modalidad = QStringLiteral("IVA Incluido");
    web.ObtenerLineasDetalleExpedicionAlbaran(31, lineas);
    std::sort(lineas.begin(), lineas.end(), [](const auto &a, const auto &b) { return a.Numero < b.Numero; });
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_NEAR(lineas[0].Precio, 12.0, 1e-9);
    // Each line is divided by its own VAT rate, here 10 %: 2.5 / 1.1 = 2.2727... The tight
    // tolerance would catch a price rounded to cents.
    EXPECT_NEAR(lineas[1].Precio, 2.5 / 1.1, 1e-9);
    // A note without lines gives none.
    web.ObtenerLineasDetalleExpedicionAlbaran(99, lineas);
    // The vector still held two lines, so this also shows that it is emptied first.
    EXPECT_TRUE(lineas.empty());
}

TEST_P(DatosExpedicionAlbaran, HooksDeLaExtension)
{
    // An implemented hook runs instead of the routine's body: the empty hooks leave the data
    // as handed and the lines empty, without reading the note.
    TMDServiciosWeb web;
    // Creates the extension object whose hooks are called below.
    web.ModuloDatosCreate(&web);
    // Each name stands between its own colons, so that one name cannot match as part of a longer
    // one.
    TMDServiciosWebExt::MetodosImplementados =
        QStringLiteral(":ObtenerDatosExpedicionAlbaran::ObtenerLineasDetalleExpedicionAlbaran:");
    TMDServiciosWeb_DatosExpedicion d;
    d.SetDestinatario_Nombre(QStringLiteral("Previo"));
    web.ObtenerDatosExpedicionAlbaran(31, d, QString());
    // Starts with one element, to show that the lines are cleared even when the hook adds nothing.
    std::vector<TMDServiciosWeb_LineaDetalleExpedicion> lineas(1);
    web.ObtenerLineasDetalleExpedicionAlbaran(31, lineas);
    // The list is static and would redirect the calls of later tests if it stayed filled.
    TMDServiciosWebExt::MetodosImplementados.clear();
    delete MDServiciosWebExt;
    EXPECT_EQ(d.Destinatario_Nombre(), QStringLiteral("Previo"));
    EXPECT_EQ(d.NumeroAlbaran(), 0);
    EXPECT_TRUE(lineas.empty());
    EXPECT_TRUE(llamadas.isEmpty());
}
