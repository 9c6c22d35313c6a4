// The delivery-note listing's print rows: the document row of each note (valued or not per
// customer, copies and format per customer and output, customs formats through the purchasing
// centre, tax rates, excise document) and its lines (lot and serial grouping, price tolerance,
// order headings and separators, route components).
#include "FilasListadoAlbaranesPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Each test fills the database through the fixture's helpers, calls Generar with the note numbers,
// and reads the rows back: Documento(n) gives the document row of note n, and Columna gives one
// column of the line rows as text. Numbers are compared in printed form, with a decimal comma.
TEST_F(FilasListadoAlbaranes, ValoradoSegunClienteYTiposDeIVA)
{
    // This only holds back the values of customer 1 when the form also asks to depend on the
    // customer. The second case, with that box cleared, prints note 10 valued in spite of it.
    Instrucciones(1, QStringLiteral("AlbaranesValorados=NO"));
    Albaran(10, 1);
    Albaran(11, 2);
    for (int n : {10, 11}) {
        Linea({n, 1, QStringLiteral("A"), QStringLiteral("Pieza"), 2, 10});
        // The last value is the line's tax rate, here 0, while the line above keeps the helper's
        // default. The valued total is therefore 2 x 10 plus 21%, or 24.20, plus 5 x 1 untaxed,
        // which gives 29.20.
        Linea({n, 2, QStringLiteral("B"), QStringLiteral("Tuerca"), 1, 5, QString(), 0, 0});
    }
    const struct
    {
        bool valorados, dependiendo;
        bool valorado10, valorado11;
    } casos[] = {
        {true, true, false, true},
        {true, false, true, true},
        {false, false, false, false},
    };
    for (const auto &c : casos) {
        // Forma() is called before the bare forma pointer is used, here and in the other tests
        // that use both. Keep that order when adding form settings.
        Forma().ListarAlbaranesValorados->SetChecked(c.valorados);
        forma->ListarAlbaranesValoradosDependiendoCliente->SetChecked(c.dependiendo);
        Generar({10, 11});
        // An ASSERT ends the test at once, so the lookups by note below run only when both
        // document rows exist.
        ASSERT_EQ(documentos.size(), 2);
        for (const auto &[nota, valorado] : {std::pair{10, c.valorado10}, std::pair{11, c.valorado11}}) {
            SCOPED_TRACE(testing::Message() << nota << " " << c.valorados << c.dependiendo);
            const TFila d = Documento(nota);
            // A number that was not written reads 0.
            EXPECT_EQ(d.value(QStringLiteral("TotalAlbaran")), valorado ? QStringLiteral("29,2") : QStringLiteral("0"));
            EXPECT_EQ(d.value(QStringLiteral("BaseImponible1")), valorado ? QStringLiteral("20") : QStringLiteral("0"));
            EXPECT_EQ(d.value(QStringLiteral("PorcentajeIVA1")), valorado ? QStringLiteral("21%") : QString());
            // The second base is 5 at rate 0. It prints its base when the note is valued, but its
            // percentage stays empty in each case, so an empty percentage does not mean there is
            // no second base.
            EXPECT_EQ(d.value(QStringLiteral("PorcentajeIVA2")), QString());
            EXPECT_EQ(d.value(QStringLiteral("BaseImponible2")), valorado ? QStringLiteral("5") : QStringLiteral("0"));
            EXPECT_EQ(Columna("Precio", nota), valorado ? QStringList({"10", "5"}) : QStringList({"0", "0"}));
            EXPECT_EQ(Columna("Importe", nota), valorado ? QStringList({"20", "5"}) : QStringList({"0", "0"}));
            // Quantities and names print either way.
            EXPECT_EQ(Columna("Cantidad", nota), QStringList({QStringLiteral("2"), QStringLiteral("1")}));
            EXPECT_EQ(d.value(QStringLiteral("NombreAgente")), QStringLiteral("Luis O'Neill"));
            EXPECT_EQ(d.value(QStringLiteral("AbreviaturaMoneda")), QStringLiteral("EUR"));
        }
    }
    // Messages raised while generating collect in dialogos. The test wants none, and joins them
    // into the failure text so that the cause can be read there.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(FilasListadoAlbaranes, CopiasYFormatoPorClienteYSalida)
{
    // Customer 2 gets no number of copies, so "Por Cliente" gives three different results: 3 from
    // the customer, 0 from a customer without the value, and 1 when the customer row does not
    // exist.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CopiasAlbaran = 3, CIF = 'B11' WHERE Codigo = 1"));
    // Instructions are key=value lines separated by CRLF. The customer has one format for the
    // printer and another for e-mail, and the output chosen in Generar decides which is used.
    Instrucciones(1, QStringLiteral("ImpresoAlbaran=F1\r\nImpresoAlbaranEMail=F2"));
    Instrucciones(2, QStringLiteral("ImpresoAlbaran=F3"));
    Albaran(1, 1);
    Albaran(2, 2, {QStringLiteral("CIF = 'A22'")});
    Albaran(3, 9);  // no customer row
    const struct
    {
        QString copias, impresora;
        QStringList numeroCopias, impresos;
    } casos[] = {
        {QStringLiteral("Por Cliente"), QString(), {"3", "0", "1"}, {"F1", "F3", ""}},
        {QStringLiteral("2"), QStringLiteral("PDF:/tmp/albaran.pdf"), {"2", "2", "2"}, {"F2", "", ""}},
        {QStringLiteral("x"), QStringLiteral("Impresora 1"), {"1", "1", "1"}, {"F1", "F3", ""}},
    };
    for (const auto &c : casos) {
        Forma().NumeroCopias->SetText(c.copias);
        Generar({1, 2, 3}, c.impresora);
        ASSERT_EQ(documentos.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Documento(i + 1).value(QStringLiteral("NumeroCopias")), c.numeroCopias[i]) << c.copias.toStdString() << i;
            // Qt treats a null QString and an empty one as equal, so these comparisons accept
            // either when no format is expected.
            EXPECT_EQ(Documento(i + 1).value(QStringLiteral("CodigoImpreso")), c.impresos[i]) << c.impresora.toStdString() << i;
        }
    }
    // The note's own tax code first, the customer's when the note has none.
    EXPECT_EQ(Documento(1).value(QStringLiteral("CIF")), QStringLiteral("B11"));
    // This note keeps the code stored on it, whereas note 1 was created without one and shows the
    // code of its customer.
    EXPECT_EQ(Documento(2).value(QStringLiteral("CIF")), QStringLiteral("A22"));
}

TEST_F(FilasListadoAlbaranes, FormatoAduanaYCentralDeCompras)
{
    // The formats are arranged so that a wrong choice shows. AD2 is inserted before AD1, so taking
    // the first inserted row would fail, and AAA sorts before both but has another document type,
    // so ignoring the type would fail too.
    Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento) VALUES ('AD2', 'Aduana 2', 'Albaran Aduana'), "
                            "('AD1', 'Aduana 1', 'Albaran Aduana'), ('AAA', 'Normal', 'Albaran')"));
    // Customer 1 belongs to the centre of customer 2; customer 3 to none.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET RazonSocial = 'Talleres S.A.', Direccion = 'Mayor 1', CodigoPostal = '41001', "
                            "Poblacion = 'Sevilla', CIF = 'B22' WHERE Codigo = 2"));
    // The link runs in two steps: LCENTRAL places customer 1 in centre 5, and CENTRAL names
    // customer 2 as the main customer of that centre. The customs instructions and the CCompra
    // columns of note 1 are found through this chain.
    Ejecutar(QStringLiteral("INSERT INTO CENTRAL (Codigo, Nombre, CodigoClientePrincipal) VALUES (5, 'Central', 2)"));
    Ejecutar(QStringLiteral("INSERT INTO LCENTRAL (Codigo, Linea, CodigoCliente) VALUES (5, 1, 1)"));
    // Customer 3 belongs to no centre and names its own customs format, so note 3 should give ADX
    // whenever customs formats are on, whatever customer 1 and its centre say.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Instrucciones) VALUES (3, 'Tres', 'FormatoImpresoAduana=ADX')"));
    Albaran(1, 1);
    Albaran(3, 3);
    const struct
    {
        const char *caso;
        QString principal, propio;
        bool aduana;
        QString impreso1, impreso3, codigoAduana1;
    } casos[] = {
        // Neither the customer nor its centre names one: the first customs format by code; the
        // next note still takes its own.
        {"ninguno", QString(), QString(), true, QStringLiteral("AD1"), QStringLiteral("ADX"), QString()},
        {"del centro", QStringLiteral("FormatoImpresoAduana=ADC\r\nCodigoAduana=ES01"), QString(), true, QStringLiteral("ADC"),
         QStringLiteral("ADX"), QStringLiteral("ES01")},
        {"propio", QStringLiteral("FormatoImpresoAduana=ADC\r\nCodigoAduana=ES01"),
         QStringLiteral("FormatoImpresoAduana=ADP\r\nCodigoAduana=ES09"), true, QStringLiteral("ADP"), QStringLiteral("ADX"),
         QStringLiteral("ES09")},
        {"sin aduana", QStringLiteral("FormatoImpresoAduana=ADC"), QString(), false, QString(), QString(), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Both texts are written again for each case, empty ones included, so that the
        // instructions of the case before do not carry over.
        Instrucciones(2, c.principal);
        Instrucciones(1, c.propio);
        // This flag is not a local of the test and is set for each case. The last row leaves it
        // false; a row added after that one with true would leave it on at the end of the loop.
        ListadoAlbaranesFormatoAduana = c.aduana;
        // Note 3 comes after note 1 in the same run, which shows that the format found for one
        // note does not stay in force for the next.
        Generar({1, 3});
        EXPECT_EQ(Documento(1).value(QStringLiteral("CodigoImpreso")), c.impreso1);
        EXPECT_EQ(Documento(3).value(QStringLiteral("CodigoImpreso")), c.impreso3);
        EXPECT_EQ(Documento(1).value(QStringLiteral("CodigoAduana")), c.codigoAduana1);
    }
    // The centre's main customer in the CCompra columns; none for a customer outside centres.
    const TFila d = Documento(1);
    // These rows come from the last case, where customs formats are off. The purchasing centre
    // columns are filled all the same, so they do not depend on the flag.
    EXPECT_EQ(d.value(QStringLiteral("CodigoClienteCCompra")), QStringLiteral("2"));
    EXPECT_EQ(d.value(QStringLiteral("NombreCCompra")), QStringLiteral("Talleres Norte"));
    EXPECT_EQ(d.value(QStringLiteral("CIFCCompra")), QStringLiteral("B22"));
    // The last line holds only the space that joins province and country, both empty here.
    // Trimming the block would change this result.
    EXPECT_EQ(d.value(QStringLiteral("MembreteCCompra")), QStringLiteral("Talleres Norte\r\nTalleres S.A.\r\nMayor 1\r\n41001 Sevilla\r\n "));
    EXPECT_EQ(Documento(3).value(QStringLiteral("NombreCCompra")), QString());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(FilasListadoAlbaranes, MembreteDocumentoDeCAYNotaSinLineas)
{
    ParametroGeneral(QStringLiteral("CaracterSeparadorCRLF"), QStringLiteral("|"));
    // The remarks mix free text with a key=value line. Only the text after "Observaciones de
    // Albarán=" reaches the ObservacionesAlbaran column; "Frágil" is left out.
    Albaran(20, 1, {QStringLiteral("Direccion = 'Mayor 1|Nave 3'"), QStringLiteral("CodigoPostal = '28001'"),
                    QStringLiteral("Poblacion = 'Madrid'"), QStringLiteral("Provincia = 'Madrid'"), QStringLiteral("Pais = 'España'"),
                    QStringLiteral("Observaciones = 'Frágil\r\nObservaciones de Albarán=Dejar en muelle'")});
    Albaran(21, 1);
    Albaran(22, 1);
    // Order 77 is only a number on the line. This test creates no order row for it, and the first
    // order of the note is still expected to be 77.
    Linea({21, 1, QStringLiteral("A"), QStringLiteral("Pieza"), 1, 1, QString(), 77});
    // The goods line costs 1 and this one 0.75. The expected eco-tax total is 0,75, so the goods
    // line must stay out of it.
    Linea({21, 9000, QStringLiteral("ECO"), QStringLiteral("Ecotasa"), 1, 0.75});
    ParametroFacturacion(QStringLiteral("TieneImpuestoEcologico"), QStringLiteral("SI"));
    // RESPDOC is keyed by table name and by the note number as text, hence '21' in quotes.
    Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla, RealizadoPor, FechaRealizacion) VALUES ('ALBARAN', '21', 3, "
                            "'2026-03-02')"));
    // Notes 21 and 22 each have an excise document, but only document 3 gets a stored address
    // below. With note 20, which has none, this covers the three results of UrlDeCA.
    Ejecutar(QStringLiteral("INSERT INTO LDECA (NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux) VALUES (3, 'Albaran', 21), "
                            "(4, 'Albaran', 22)"));
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES ('DECA', '3', 'pdfURL', "
                            "'https://deca.example/3.pdf')"));
    Generar({20, 21, 22});
    // No company name: no blank line in its place; the separator breaks the address in two.
    EXPECT_EQ(Documento(20).value(QStringLiteral("Membrete")),
              QStringLiteral("Cliente 1\r\nMayor 1\r\nNave 3\r\n28001 Madrid\r\nMadrid España"));
    EXPECT_EQ(Documento(20).value(QStringLiteral("ObservacionesAlbaran")), QStringLiteral("Dejar en muelle"));
    // No excise document: "null"; one with its address stored; one without: empty.
    EXPECT_EQ(Documento(20).value(QStringLiteral("UrlDeCA")), QStringLiteral("null"));
    EXPECT_EQ(Documento(21).value(QStringLiteral("UrlDeCA")), QStringLiteral("https://deca.example/3.pdf"));
    // The empty text stands for a document without an address and must stay distinct from the
    // "null" of a note that has no document.
    EXPECT_EQ(Documento(22).value(QStringLiteral("UrlDeCA")), QString());
    // A note without lines: no first order and no goods codes.
    EXPECT_EQ(Documento(20).value(QStringLiteral("PrimerNumeroRegistro")), QStringLiteral("0"));
    EXPECT_EQ(Documento(21).value(QStringLiteral("PrimerNumeroRegistro")), QStringLiteral("77"));
    EXPECT_EQ(Documento(20).value(QStringLiteral("CodigoMercancia")), QString());
    // The eco-tax lines' total, valued or not; the note's documentary responsibility.
    EXPECT_EQ(Documento(21).value(QStringLiteral("TotalImpuestoEco")), QStringLiteral("0,75"));
    EXPECT_EQ(Documento(20).value(QStringLiteral("TotalImpuestoEco")), QStringLiteral("0"));
    EXPECT_EQ(Documento(21).value(QStringLiteral("RealizadoPor")), QStringLiteral("3"));
    // The date goes in as 2026-03-02 and prints day first. Only the start is compared, so a time
    // after the date would be accepted.
    EXPECT_TRUE(Documento(21).value(QStringLiteral("FechaRealizacion")).startsWith(QStringLiteral("02/03/2026")))
        << Documento(21).value(QStringLiteral("FechaRealizacion")).toStdString();
    EXPECT_EQ(Documento(20).value(QStringLiteral("RealizadoPor")), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(FilasListadoAlbaranes, AgrupacionDeLotesYNumerosDeSerie)
{
    Articulo(QStringLiteral("A"));
    // The second argument changes how merged lots print. Lots of article S are listed as "L1, L2"
    // without quantities, while those of article A print as one "lot: quantity" line each.
    Articulo(QStringLiteral("S"), QStringLiteral("SI"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoMercancia = '7318' WHERE Codigo = 'A'"));
    Albaran(30, 1);
    Linea({30, 1, QStringLiteral("A"), QStringLiteral("Pieza"), 5, 10, QStringLiteral("L1")});
    Linea({30, 2, QStringLiteral("A"), QStringLiteral("Pieza"), 3, 10, QStringLiteral("L2")});
    Albaran(31, 1);
    Linea({31, 1, QStringLiteral("A"), QStringLiteral("Pieza"), 5, 10, QStringLiteral("L1")});
    Linea({31, 2, QStringLiteral("A"), QStringLiteral("Pieza"), 3, 10, QStringLiteral("L2")});
    // Lot L1 comes back after L2. Equal lots are added up even when they are not next to each
    // other: 5 + 2 gives "L1: 7", L2 keeps 3, and the merged line has 10 pieces at 10, which is
    // 100.
    Linea({31, 3, QStringLiteral("A"), QStringLiteral("Pieza"), 2, 10, QStringLiteral("L1")});
    Albaran(32, 1);
    Linea({32, 1, QStringLiteral("S"), QStringLiteral("Motor"), 1, 10, QStringLiteral("L1")});
    Linea({32, 2, QStringLiteral("S"), QStringLiteral("Motor"), 1, 10, QStringLiteral("L2")});
    Forma().AgruparArticulosConDistintoLote->SetChecked(true);
    Generar({30, 31, 32});
    const struct
    {
        int nota;
        QStringList cantidades, lotes, importes;
    } casos[] = {
        {30, {"8"}, {"L1: 5\r\nL2: 3\r\n"}, {"80"}},
        {31, {"10"}, {"L1: 7\r\nL2: 3\r\n"}, {"100"}},
        {32, {"2"}, {"L1, L2"}, {"20"}},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(Columna("Cantidad", c.nota), c.cantidades) << c.nota;
        EXPECT_EQ(Columna("NumeroLote", c.nota), c.lotes) << c.nota;
        EXPECT_EQ(Columna("Importe", c.nota), c.importes) << c.nota;
        // The merged row keeps the line number of the first line that went into it.
        EXPECT_EQ(Columna("LineaAlbaran", c.nota), QStringList{QStringLiteral("1")}) << c.nota;
    }
    // The two merged lines share one article, and its goods code appears once.
    EXPECT_EQ(Documento(30).value(QStringLiteral("CodigoMercancia")), QStringLiteral("7318"));
    // Without grouping each line prints with its own lot.
    forma->AgruparArticulosConDistintoLote->SetChecked(false);
    // The same note is generated again, so the change from one row to three comes only from the
    // check box.
    Generar({31});
    EXPECT_EQ(Columna("NumeroLote"), QStringList({"L1", "L2", "L1"}));
    EXPECT_EQ(Columna("Linea"), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Grouping joins lines of the same article and price. The cases give both sides of the price
// tolerance: a difference of 0.000001 still merges, 0.01 does not. When prices are not printed,
// the price no longer separates lines.
TEST_F(FilasListadoAlbaranes, FusionSegunPrecioYArticulo)
{
    const struct
    {
        const char *caso;
        QString articulo;
        double precio2;
        bool valorados;
        int filas;
    } casos[] = {
        {"tolerancia", QStringLiteral("A"), 10.000001, true, 1},
        {"otro precio", QStringLiteral("A"), 10.01, true, 2},
        {"otro precio sin valorar", QStringLiteral("A"), 10.01, false, 1},
        {"sin articulo", QString(), 10, true, 2},
    };
    int nota = 40;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case writes a new note, 41 to 44, so the lines of one case never mix with those of
        // another.
        ++nota;
        Albaran(nota, 1);
        // The double quotes and the apostrophe check that the description survives being stored
        // and compared. The dialog check at the end would show any message they caused.
        Linea({nota, 1, c.articulo, QStringLiteral("Pieza \"M8\" d'acero"), 1, 10});
        Linea({nota, 2, c.articulo, QStringLiteral("Pieza \"M8\" d'acero"), 1, c.precio2});
        Forma().AgruparArticulosConDistintoLote->SetChecked(true);
        forma->ListarAlbaranesValorados->SetChecked(c.valorados);
        Generar({nota});
        EXPECT_EQ(lineas.size(), c.filas);
        // One row alone could also mean a lost line. The quantity 2 shows that both lines of 1
        // were added together.
        if (c.filas == 1) EXPECT_EQ(Columna("Cantidad"), QStringList{QStringLiteral("2")});
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(FilasListadoAlbaranes, CabecerasDePedidoYSeparadores)
{
    Pedido(100, QStringLiteral("P-1"));
    Pedido(101, QStringLiteral("P-2"), QStringLiteral("2026-02-05"));
    // Order 102 has no customer reference, so its heading uses the reference stored on the note,
    // REF-ALB.
    Pedido(102, QString());
    Albaran(50, 1, {QStringLiteral("SuPedido = 'REF-ALB'")});
    Linea({50, 1, QStringLiteral("A"), QStringLiteral("Uno"), 1, 1, QString(), 100});
    // This line shares order 100 with the one before, so no second heading is printed. A heading
    // appears when the order changes.
    Linea({50, 2, QStringLiteral("B"), QStringLiteral("Dos"), 1, 1, QString(), 100});
    Linea({50, 3, QStringLiteral("C"), QStringLiteral("Tres"), 1, 1, QString(), 101});
    Linea({50, 4, QStringLiteral("D"), QStringLiteral("Cuatro"), 1, 1, QString(), 102});
    const QString p1 = QStringLiteral("Su Pedido: P-1 del 01/02/2026"), p2 = QStringLiteral("Su Pedido: P-2 del 05/02/2026"),
                  deAlbaran = QStringLiteral("Su Pedido: REF-ALB del 01/02/2026");
    const struct
    {
        QString parametro, instruccion;
        QStringList descripciones;
    } casos[] = {
        {QStringLiteral("SuPedido+FechaPedido"), QString(),
         {p1, "Uno", "Dos", "", p2, "Tres", "", deAlbaran, "Cuatro"}},
        {QStringLiteral("SuPedido+FechaPedido+SinLineaSeparadora"), QString(), {p1, "Uno", "Dos", p2, "Tres", deAlbaran, "Cuatro"}},
        {QStringLiteral("NO"), QString(), {"Uno", "Dos", "Tres", "Cuatro"}},
        {QString(), QString(), {"Uno", "Dos", "Tres", "Cuatro"}},
        // The customer's configuration wins over the company's, unless it is "Por Defecto".
        {QStringLiteral("SuPedido"), QStringLiteral("LineasAlternativas=NO"), {"Uno", "Dos", "Tres", "Cuatro"}},
        {QStringLiteral("NO"), QStringLiteral("LineasAlternativas=NumeroRegistro"),
         {"N.Reg: 100", "Uno", "Dos", "", "N.Reg: 101", "Tres", "", "N.Reg: 102", "Cuatro"}},
        {QStringLiteral("NO"), QStringLiteral("LineasAlternativas=Por Defecto"), {"Uno", "Dos", "Tres", "Cuatro"}},
    };
    // Only the short description is printed, so the expected lists hold plain names. The default
    // setting adds a line break and the extended description.
    ParametroFacturacion(QStringLiteral("CfgDescripcionAlbaran"), QStringLiteral("Descripcion"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.parametro.toStdString() + " " + c.instruccion.toStdString());
        ParametroFacturacion(QStringLiteral("LineasAlternativas"), c.parametro);
        // An empty instruction leaves the decision to the company parameter set just above.
        // Writing it for each case also clears the customer's setting from the case before.
        Instrucciones(1, c.instruccion);
        Generar({50});
        EXPECT_EQ(Columna("Descripcion"), c.descripciones);
        QStringList numeros;
        // Headings and separators take numbers too, so the printed numbering runs without gaps
        // over every row. The first case has 4 note lines, 3 headings and 2 separators, numbered 1
        // to 9.
        for (int i = 1; i <= c.descripciones.size(); ++i) numeros << QString::number(i);
        EXPECT_EQ(Columna("Linea"), numeros);
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(FilasListadoAlbaranes, ComponentesDeLaOrdenDeTrabajo)
{
    Articulo(QStringLiteral("C1"));
    // The components hang from work order 7. C2 is left without an article row on purpose of the
    // description check below.
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad) VALUES (7, '1', 'C1', 2), "
                            "(7, '2', 'C2', 3)"));
    Instrucciones(1, QStringLiteral("DetallarRutaEnAlbaran=SI"));
    ParametroFacturacion(QStringLiteral("CfgDescripcionAlbaran"), QStringLiteral("DescripcionAmpliada"));
    Albaran(60, 1);
    // The extended description "OT:7" ties this line to work order 7. The next line has no such
    // text and gets no components.
    Linea({60, 1, QStringLiteral("A"), QStringLiteral("Conjunto"), 4, 1, QString(), 0, 21, QStringLiteral("OT:7")});
    Linea({60, 2, QStringLiteral("B"), QStringLiteral("Suelto"), 1, 1});
    Generar({60});
    EXPECT_EQ(Columna("CodigoArticulo"), QStringList({"A", "C1", "C2", "B"}));
    // Components print the quantity stored in the work order, 2 and 3. They are not multiplied by
    // the 4 units of the line above them.
    EXPECT_EQ(Columna("Cantidad"), QStringList({"4", "2", "3", "1"}));
    EXPECT_EQ(Columna("Linea"), QStringList({"1", "2", "3", "4"}));
    // A component that is no article prints without description; an empty extended description
    // prints the short one.
    EXPECT_EQ(Columna("Descripcion"), QStringList({"OT:7", "Art", "", "Suelto"}));
    // Route detail off; the default description keeps the break its empty extended part leaves.
    Instrucciones(1, QStringLiteral("DetallarRutaEnAlbaran=NO"));
    // An empty parameter selects the default description: the short text, a line break, then the
    // extended one.
    ParametroFacturacion(QStringLiteral("CfgDescripcionAlbaran"), QString());
    Generar({60});
    EXPECT_EQ(Columna("CodigoArticulo"), QStringList({"A", "B"}));
    EXPECT_EQ(Columna("Descripcion"), QStringList({"Conjunto\r\nOT:7", "Suelto\r\n"}));
}

TEST_F(FilasListadoAlbaranes, DatosDelPedidoYCodigosDelArticulo)
{
    Pedido(100, QStringLiteral("P-1"));
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET NumeroRegistroWeb = 55 WHERE NumeroRegistro = 100"));
    // The order line asks for 10 pieces. Note 80 delivers 4 of them, so 6 are expected as still to
    // be sent.
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado) VALUES (100, 1, 'A', 10, "
                            "'Pendiente')"));
    Articulo(QStringLiteral("A"));
    Articulo(QStringLiteral("B"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoAlternativo = 'ALT-A', CodigoMercancia = '8471' WHERE Codigo = 'A'"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoMercancia = '7318' WHERE Codigo = 'B'"));
    // The exchange rate is stored on the note and repeated on each of its lines, including those
    // without an order or an article row.
    Albaran(80, 1, {QStringLiteral("Cambio = 1.5")});
    Linea({80, 1, QStringLiteral("B"), QStringLiteral("Tuerca"), 1, 1});
    Linea({80, 2, QStringLiteral("A"), QStringLiteral("Pieza"), 4, 1, QString(), 100});
    Linea({80, 3, QStringLiteral("X"), QStringLiteral("Sin ficha"), 1, 1});
    // The line helper is not given the order line or the version here, so they are added
    // afterwards. This must come after the lines are inserted and before Generar reads them.
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET LineaRegistro = 1, Version = 'V2' WHERE NumeroAlbaran = 80 AND Linea = 2"));
    Generar({80});
    EXPECT_EQ(Columna("SuPedido"), QStringList({"", "P-1", ""}));
    EXPECT_EQ(Columna("NumeroRegistroWeb"), QStringList({"0", "55", "0"}));
    EXPECT_EQ(Columna("CantidadPdteEnviar"), QStringList({"0", "6", "0"}));
    // The article's own alternative code, else the article; nothing for an article that does
    // not exist. The version stands in for the customer's.
    EXPECT_EQ(Columna("CodigoAlternativo"), QStringList({"", "ALT-A", ""}));
    // The two columns differ for an article without an alternative code: B is blank in the first
    // and falls back to its own code here. X has no article row and is blank in both.
    EXPECT_EQ(Columna("CodigoAlternativo2"), QStringList({"B", "ALT-A", ""}));
    EXPECT_EQ(Columna("VersionAlternativa"), QStringList({"", "V2", ""}));
    EXPECT_EQ(Columna("CambioLinea"), QStringList({"1,5", "1,5", "1,5"}));
    // The goods codes of the note, sorted, one a line.
    EXPECT_EQ(Documento(80).value(QStringLiteral("CodigoMercancia")), QStringLiteral("7318\r\n8471"));
    // The first order is that of the first line, which has none, so it reads 0 although the second
    // line belongs to order 100.
    EXPECT_EQ(Documento(80).value(QStringLiteral("PrimerNumeroRegistro")), QStringLiteral("0"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// One delivery note to a PDF file through the engine, in a small format of the company: the
// customer's address block, the merged line with its lots and the total read back from the
// file, which is a sound PDF. When KRM_CAPTURAS names a folder the file is kept there.
TEST_F(FilasListadoAlbaranes, UnAlbaranEnPDF)
{
    // The test needs both external programs, one to read the text and one to check the file. Where
    // either is absent it is skipped instead of failing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "pdftotext and qpdf are needed";
    // The folder and its contents are deleted when this object goes out of scope, so the PDF has
    // to be copied out before the test ends if it is to be kept.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // These settings live outside the test and affect later printing. Their values are saved here
    // and put back right after Generar, before the checks on the file that could end the test
    // early.
    const QString carpetaAnterior = CarpetaTemporal, impresoAnterior = CodigoImpresoActual;
    const bool previaAnterior = PrevisualizarImpreso, sinDialogosAnterior = SinDialogosImpresion;
    CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
    ASSERT_TRUE(QDir().mkpath(CarpetaTemporal));
    const QString destino = dir.filePath(QStringLiteral("albaran.pdf"));
    // The format text is built here and stored through Entrecomillar, which quotes it for SQL.
    // Each Camp entry names a column of the generated rows, those under [LINEAS] a column of the
    // line rows, so renaming a column breaks the matching field.
    const QString formato = QStringLiteral(
        "[SISTEMA]\r\nInicioLineas=70\r\nFinLineas=240\r\nAlturaLinea=5\r\n[CABECERA]\r\nFont=Arial;16;Negro;Negrita\r\n"
        "Text=15;20;60;ALBARÁN\r\nFont=Arial;9;Negro;\r\nText=15;32;30;Nº Albarán:\r\nCamp=47;32;40;NumeroAlbaran;I;#0;-#0;#\r\n"
        "Text=15;37;30;Fecha:\r\nCamp=47;37;40;FechaAlbaran\r\nCamp=110;30;85;Membrete;6\r\n[LINEAS]\r\n"
        "Camp=15;0;30;CodigoArticulo\r\nCamp=47;0;55;Descripcion;1\r\nCamp=105;0;30;NumeroLote;2\r\n"
        "Camp=140;0;20;Cantidad;D;#,##0.00;-#,##0.00;#\r\nCamp=165;0;28;Importe;D;#,##0.00;-#,##0.00;#\r\n[PIE]\r\n"
        "Font=Arial;9;Negro;Negrita\r\nText=110;250;40;Total Albarán:\r\nCamp=155;250;38;TotalAlbaran;D;#,##0.00;-#,##0.00;#");
    Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES "
                            "('ALB', 'Albarán', 'Albaran', 'A4', %1)")
                 .arg(Entrecomillar(formato)));
    Articulo(QStringLiteral("TORNILLO"));
    // The doubled apostrophe is SQL quoting; the PDF must show O'Brien with one.
    Albaran(70, 1, {QStringLiteral("Nombre = 'Montajes O''Brien'"), QStringLiteral("Direccion = 'Calle Mayor 1'"),
                    QStringLiteral("CodigoPostal = '41001'"), QStringLiteral("Poblacion = 'Sevilla'")});
    Linea({70, 1, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo M8"), 5, 2.5, QStringLiteral("L1")});
    Linea({70, 2, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo M8"), 3, 2.5, QStringLiteral("L2")});
    Forma().AgruparArticulosConDistintoLote->SetChecked(true);
    CodigoImpresoActual = QStringLiteral("ALB");
    PrevisualizarImpreso = false;
    SinDialogosImpresion = true;
    // With the third argument true the rows go on to the print engine, and the "PDF:" prefix gives
    // the file to write. The other tests leave it out and look only at the rows.
    Generar({70}, QStringLiteral("PDF:") + destino, true);
    CarpetaTemporal = carpetaAnterior;
    CodigoImpresoActual = impresoAnterior;
    PrevisualizarImpreso = previaAnterior;
    SinDialogosImpresion = sinDialogosAnterior;
    // QFileInfo gives size 0 for a file that does not exist, so this catches both a missing and an
    // empty PDF.
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    QProcess texto;
    // The final "-" sends the text to standard output, where the next lines read it, and -layout
    // keeps texts placed side by side on the same line.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), destino, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished());
    const QString pdf = QString::fromUtf8(texto.readAllStandardOutput());
    // The figures follow from the merged line: 5 + 3 gives 8,00 pieces, at 2.5 each 20,00, and
    // with 21% tax 24,20.
    for (const char *t : {"ALBARÁN", "70", "Montajes O'Brien", "Calle Mayor 1", "41001 Sevilla", "TORNILLO", "Tornillo M8", "L1: 5",
                          "L2: 3", "8,00", "20,00", "24,20"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    QProcess comprobacion;
    comprobacion.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), destino});
    ASSERT_TRUE(comprobacion.waitForFinished());
    // qpdf also ends with a code other than 0 for mere warnings, so those fail the test as well.
    EXPECT_EQ(comprobacion.exitCode(), 0) << comprobacion.readAllStandardOutput().toStdString();
    const QString capturas = qEnvironmentVariable("KRM_CAPTURAS");
    // QFile::copy does not replace an existing file. Remove the earlier copy from the folder to
    // get a new one.
    if (!capturas.isEmpty()) QFile::copy(destino, QDir(capturas).filePath(QStringLiteral("Albaran_en_PDF.pdf")));
}

} // namespace
