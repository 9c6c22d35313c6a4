// The LROE requests that carry the stored signed TicketBAI files: the documents selected and
// skipped, the stored file as Base64 with CR LF line ends, the outputs for the reply, the
// income epigraphs of model 140, the property detail of model 240, and validation against
// the schemas written for the tests and, prepared as they are sent, against the published ones.
#include "LROEPrueba.h"

#include "fiscal/CFACMODULROE.h"
#include "fiscal/CatalogoEsquemasLROE.h"
#include "platform/comlib/bcUtilidades.h"
#include "tests/support/EsquemasPublicadosPrueba.h"

#include <gtest/gtest.h>

namespace {

// The accented letters check the encoding. There is no CabeceraFactura to take a series and number
// from, so the relation falls back to the document's own number as its key, as in
// "1200045=1200045". The bare ampersand means the text is not well-formed XML, yet it has to
// arrive unchanged inside the Base64.
const QString kTicketBai = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<T:TicketBai>\n<Nombre>Año & Cía</Nombre>\n</T:TicketBai>\n");
// What the request has to carry for kTicketBai: the same text with each LF turned into CR LF, the
// last one included.
const QString kTicketBaiCRLF =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<T:TicketBai>\r\n<Nombre>Año & Cía</Nombre>\r\n</T:TicketBai>\r\n");

// Base64 is plain ASCII, so toLatin1 loses nothing. The decoded bytes are read as UTF-8, so "Año"
// and "Cía" compare equal only if the request encoded the file as UTF-8.
QString Decodificado(const QString &base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

// A test extension that answers the book-entry statement itself.
class ExtensionSentencia : public TMDCFacturaExt
{
public:
    QString GetSentenciaSQLContable_CSG_240(int Ejercicio, int NumeroDocumento) override
    {
        // Both arguments go into a text the built-in statement could not give, so the caller's
        // result shows who answered and with which values.
        return QStringLiteral("SELECT %1, %2").arg(Ejercicio).arg(NumeroDocumento);
    }
};

} // namespace

// Adds nothing to LROEPrueba but a suite name of its own. The tests pass the inherited documentos
// and relacion as the two outputs of each request and then compare them.
class LROEConSG : public LROEPrueba
{
};

// The reply is matched by the series and number the stored TicketBAI sent, as two values.
TEST_P(LROEConSG, RelacionConLaSerieYElNumeroDelTicketBai)
{
    Factura(1200045, QString());
    // The series and number differ from the invoice number: 1200045 alone does not tell whether it
    // was sent as 1200 and 045 or split elsewhere, so the pair has to be read from the stored
    // file.
    Guardar(QStringLiteral("FACTURA"), QStringLiteral("1200045"), QStringLiteral("TBAI"),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<T:TicketBai xmlns:T=\"urn:ticketbai:emision\"><Factura>"
                           "<CabeceraFactura><SerieFactura>1200</SerieFactura><NumFactura>045</NumFactura></CabeceraFactura>"
                           "</Factura></T:TicketBai>\n"));
    MDCFactura().GenerarLROE240Alta(QStringLiteral("1200045\r\n"), QStringLiteral("2025"), false, documentos, relacion);
    // Each relation line is the key the reply will bring, an equals sign, the document's own key
    // and CR LF.
    EXPECT_EQ(relacion, lroe::ClaveRelacion(QStringLiteral("1200"), QStringLiteral("045")) + QStringLiteral("=1200045\r\n"));
    // XML 1.0 does not admit U+001F, so neither value can contain the separator. That keeps 1200
    // with 045 apart from 12000 with 45, which would be the same text if simply joined.
    EXPECT_EQ(lroe::ClaveRelacion(QStringLiteral("1200"), QStringLiteral("045")), QStringLiteral("1200\u001F045"));
    // The list of documents ends each one with a comma, the last included.
    EXPECT_EQ(documentos, QStringLiteral("1200045,"));
}

TEST_P(LROEConSG, Alta240ConUnaFacturaInexistente)
{
    Factura(1200045, QString());
    Guardar(QStringLiteral("FACTURA"), QStringLiteral("1200045"), QStringLiteral("TBAI"), kTicketBai);
    // 1200046 is in the list but has no row. It is left out of the request without an error,
    // unlike an invoice that exists without its stored file, which stops the request.
    const QString xml =
        MDCFactura().GenerarLROE240Alta(QStringLiteral("1200045\r\n1200046\r\n"), QStringLiteral("2025"), false, documentos, relacion);
    // An empty text means the schema found no errors; otherwise the failure prints the whole
    // request.
    EXPECT_EQ(ErroresDeValidacion(Preparada(xml), QStringLiteral("LROE_PJ_240_1_1_AltaPeticion_escrito_para_pruebas.xsd")), QString()) << qPrintable(xml);
    const QStringList tickets = Valores(xml, QStringLiteral("TicketBai"));
    // An assertion, not an expectation, because the next line reads element 0, which must exist.
    ASSERT_EQ(tickets.size(), 1);
    EXPECT_EQ(Decodificado(tickets[0]), kTicketBaiCRLF);
    EXPECT_EQ(documentos, QStringLiteral("1200045,"));
    EXPECT_EQ(relacion, QStringLiteral("1200045=1200045\r\n"));
    EXPECT_EQ(Valores(xml, QStringLiteral("Operacion")), QStringList{QStringLiteral("A00")});
    EXPECT_EQ(Valores(xml, QStringLiteral("Ejercicio")), QStringList{QStringLiteral("2025")});
    EXPECT_EQ(Valores(xml, QStringLiteral("NIF")), QStringList{QStringLiteral("B12345678")});
    // Valores gives the text as it stands in the XML, entities included, so the ampersand of the
    // name is compared in its escaped form.
    EXPECT_EQ(Valores(xml, QStringLiteral("ApellidosNombreRazonSocial")), QStringList{QStringLiteral("A &amp; B")});
    EXPECT_FALSE(xml.contains(QStringLiteral("OtraInformacionTrascendenciaTributaria")));
    EXPECT_EQ(Restos(), QStringList());
}

TEST_P(LROEConSG, ListaConLineasVaciasONoNumericasLasSalta)
{
    Factura(1200045, QString());
    Guardar(QStringLiteral("FACTURA"), QStringLiteral("1200045"), QStringLiteral("TBAI"), kTicketBai);
    // An empty line, a blank one, letters and a fragment of SQL come before the one valid number,
    // which has no line end. Were the fourth line put into the statement as it is, its condition
    // could match every row and the invoice would be listed more than once.
    MDCFactura().GenerarLROE240Alta(QStringLiteral("\n  \nabc\n1' OR '1'='1\n1200045"), QStringLiteral("2025"), false, documentos,
                                    relacion);
    EXPECT_EQ(documentos, QStringLiteral("1200045,"));
    EXPECT_EQ(relacion, QStringLiteral("1200045=1200045\r\n"));
}

TEST_P(LROEConSG, AnulacionDeUnAsientoLeeSuObjetoTBAIAnulada)
{
    // The two objects of the same entry hold different texts, so the decoded result tells which
    // one was read.
    Guardar(QStringLiteral("EMITIDA"), QStringLiteral("2024|77"), QStringLiteral("TBAI"), QStringLiteral("<alta/>"));
    Guardar(QStringLiteral("EMITIDA"), QStringLiteral("2024|77"), QStringLiteral("TBAIAnulada"), QStringLiteral("<anulada/>"));
    // A cancellation selects nothing: the entry need not exist as a row.
    const QString xml = MDCFactura().GenerarLROE240Anulacion(QStringLiteral("2024|77"), QStringLiteral("2024"), true, documentos, relacion);
    const QStringList anulaciones = Valores(xml, QStringLiteral("AnulacionTicketBai"));
    ASSERT_EQ(anulaciones.size(), 1);
    // The stored text has no line end at all; the request adds the closing CR LF.
    EXPECT_EQ(Decodificado(anulaciones[0]), QStringLiteral("<anulada/>\r\n"));
    EXPECT_EQ(Valores(xml, QStringLiteral("Operacion")), QStringList{QStringLiteral("AN0")});
    EXPECT_EQ(Valores(xml, QStringLiteral("Modelo")), QStringList{QStringLiteral("240")});
    // The document keeps its full key of year and number, while the relation below is keyed by the
    // number alone, 77, because the stored text names no series or number.
    EXPECT_EQ(documentos, QStringLiteral("2024|77,"));
    EXPECT_EQ(relacion, QStringLiteral("77=2024|77\r\n"));
    // The same output variables are passed again without clearing them. The relation must still be
    // a single line afterwards, so each request replaces the outputs and does not append to them.
    const QString xml140 = MDCFactura().GenerarLROE140Anulacion(QStringLiteral("2024|77"), QStringLiteral("2024"), true, documentos, relacion);
    EXPECT_TRUE(xml140.contains(QStringLiteral("<LROEPF140IngresosConFacturaConSGAnulacionPeticion")));
    // Both models carry the same Base64 for the same stored file; what changes is the envelope
    // around it.
    EXPECT_EQ(Valores(xml140, QStringLiteral("AnulacionTicketBai")), anulaciones);
    EXPECT_EQ(relacion, QStringLiteral("77=2024|77\r\n"));
    EXPECT_EQ(Restos(), QStringList());
}

TEST_P(LROEConSG, SinDocumentoAlmacenadoNoSeConstruye)
{
    Factura(1200045, QString());
    // Just the TBAI object is stored. The cancellation below needs TBAIAnulada and must fail, not
    // send the issue file in its place.
    Guardar(QStringLiteral("FACTURA"), QStringLiteral("1200045"), QStringLiteral("TBAI"), kTicketBai);
    try {
        MDCFactura().GenerarLROE240Anulacion(QStringLiteral("1200045"), QStringLiteral("2025"), false, documentos, relacion);
        // FAIL returns from the test and does not throw by default, so the handler below does not
        // mistake it for the expected error.
        FAIL() << "sin archivo de anulación";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Error: La factura 1200045 no tiene documento TicketBAI almacenado."));
    }
    // The second invoice has a row but no stored file. One such document stops the whole request,
    // even though 1200045 could have been sent.
    Factura(1200046, QString());
    EXPECT_ANY_THROW(MDCFactura().GenerarLROE240Alta(QStringLiteral("1200045\n1200046"), QStringLiteral("2025"), false, documentos,
                                                     relacion));
}

TEST_P(LROEConSG, Alta140SimplificadoConDosEpigrafesYUnoPorDefecto)
{
    // With this regime the income epigraphs also carry an amount, which the test of the general
    // regime expects to be absent.
    ParametrosContables(QStringLiteral("RegimenIva = 'Simplificado'"));
    Factura(1200045, QStringLiteral("TotalFactura = 121"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, CodigoEpigrafe) VALUES ('A1', '5011')"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, CodigoEpigrafe) VALUES ('A2', '6152')"));
    // An article without an epigraph takes the default one, which appears as 6591 in the expected
    // list.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo) VALUES ('A3')"));
    for (int linea = 1; linea <= 4; ++linea)
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFactura, CodigoArticulo) VALUES (9, %1, 1200045, '%2')")
                     .arg(linea)
                     .arg(linea == 4 ? QStringLiteral("A1") : u'A' + QString::number(linea)));
    Guardar(QStringLiteral("FACTURA"), QStringLiteral("1200045"), QStringLiteral("TBAI"), kTicketBai);
    // The mark is passed as if it were an invoice number, so it comes back inside quotes. The next
    // call takes the quotes off, which leaves the bare mark that GenerarLROE140Alta fills in with
    // each key of the list.
    QString sentencia = MDCFactura().GetSentenciaSQLFactura_CSG_240(QStringLiteral("$ClaveDato1$"));
    const QString xml = MDCFactura().GenerarLROE140Alta(sentencia.replace(QStringLiteral("'$ClaveDato1$'"), QStringLiteral("$ClaveDato1$")),
                                                        QStringLiteral("1200045"), QStringLiteral("2025"), false, documentos, relacion);
    EXPECT_EQ(ErroresDeValidacion(Preparada(xml), QStringLiteral("LROE_PF_140_1_1_AltaPeticion_escrito_para_pruebas.xsd")), QString()) << qPrintable(xml);
    QStringList epigrafes = Valores(xml, QStringLiteral("Epigrafe"));
    // The order in which the epigraphs come is not part of what is checked, so they are sorted
    // before comparing.
    epigrafes.sort();
    EXPECT_EQ(epigrafes, (QStringList{QStringLiteral("5011"), QStringLiteral("6152"), QStringLiteral("6591")}));
    EXPECT_EQ(Valores(xml, QStringLiteral("IngresoAComputarIRPFDiferenteBaseImpoIVA")),
              (QStringList{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")}));
    // The invoice total goes whole with each of the three epigraphs; it is not shared out among
    // them.
    EXPECT_EQ(Valores(xml, QStringLiteral("ImporteIngresoIRPF")),
              (QStringList{QStringLiteral("121.00"), QStringLiteral("121.00"), QStringLiteral("121.00")}));
    EXPECT_FALSE(xml.contains(QStringLiteral("CriterioCobrosYPagos")));
    // value(0) gives an empty text when the element is missing, so the comparison fails in place
    // of an index out of range.
    EXPECT_EQ(Decodificado(Valores(xml, QStringLiteral("TicketBai")).value(0)), kTicketBaiCRLF);
    EXPECT_EQ(relacion, QStringLiteral("1200045=1200045\r\n"));
}

TEST_P(LROEConSG, Alta140RegimenGeneralSoloEpigrafe)
{
    // No regime is set here. The total is given so that the missing amount further down is due to
    // the regime and not to an empty invoice.
    Factura(1200045, QStringLiteral("TotalFactura = 100.5"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, CodigoEpigrafe) VALUES ('A1', '5011')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFactura, CodigoArticulo) VALUES (9, 1, 1200045, 'A1')"));
    Guardar(QStringLiteral("FACTURA"), QStringLiteral("1200045"), QStringLiteral("TBAI"), kTicketBai);
    // The statement is a template in which $ClaveDato1$ stands for the invoice number. 1200099 has
    // no row and is skipped, which leaves a single document in the output.
    const QString xml = MDCFactura().GenerarLROE140Alta(QStringLiteral("SELECT * FROM FACTURA WHERE NumeroFactura = $ClaveDato1$"),
                                                        QStringLiteral("1200045\n1200099"), QStringLiteral("2025"), false, documentos,
                                                        relacion);
    EXPECT_EQ(ErroresDeValidacion(Preparada(xml), QStringLiteral("LROE_PF_140_1_1_AltaPeticion_escrito_para_pruebas.xsd")), QString()) << qPrintable(xml);
    EXPECT_EQ(Valores(xml, QStringLiteral("Epigrafe")), QStringList{QStringLiteral("5011")});
    EXPECT_FALSE(xml.contains(QStringLiteral("ImporteIngresoIRPF")));
    EXPECT_EQ(documentos, QStringLiteral("1200045,"));
}

TEST_P(LROEConSG, Alta140DeAsientoConEpigrafesDeCuentasDeVentas)
{
    ParametrosContables(QStringLiteral("RegimenIva = 'Recargo de Equivalencia'"));
    Cuenta(QString());
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, CodigoEpigrafeVenta) VALUES ('7000000001', 'Ventas', '5011')"));
    // The tax account also has an epigraph, 9999, and a line in the entry. It must not reach the
    // request, since the epigraphs come from the sales accounts.
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, CodigoEpigrafeVenta) VALUES ('4770000001', 'IVA', '9999')"));
    // The document number is 77 and the entry number 12. The lines in APUNTE hang from year 2024
    // and entry 12, so the two numbers differ to show that the right one is used.
    Asiento(77, QStringLiteral("NumeroAsiento = 12, BaseImponible1 = 100.5, ImporteIVA1 = 21.1"));
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoCuenta) VALUES (2024, 12, 1, '7000000001')"));
    Ejecutar(QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, CodigoCuenta) VALUES (2024, 12, 2, '4770000001')"));
    Guardar(QStringLiteral("EMITIDA"), QStringLiteral("2024|77"), QStringLiteral("TBAI"), kTicketBai);
    // A book entry needs two marks: the key "2024|77" is split at the bar into $ClaveDato1$ = 2024
    // and $ClaveDato2$ = 77.
    const QString xml = MDCFactura().GenerarLROE140Alta(
        QStringLiteral("SELECT * FROM EMITIDA WHERE Ejercicio = $ClaveDato1$ AND NumeroDocumento = $ClaveDato2$"),
        QStringLiteral("2024|77"), QStringLiteral("2024"), true, documentos, relacion);
    EXPECT_EQ(ErroresDeValidacion(Preparada(xml), QStringLiteral("LROE_PF_140_1_1_AltaPeticion_escrito_para_pruebas.xsd")), QString()) << qPrintable(xml);
    EXPECT_EQ(Valores(xml, QStringLiteral("Epigrafe")), QStringList{QStringLiteral("5011")});
    // The amount of an entry is base plus tax: 100.5 + 21.1 = 121.6, written with two decimals.
    EXPECT_EQ(Valores(xml, QStringLiteral("ImporteIngresoIRPF")), QStringList{QStringLiteral("121.60")});
    EXPECT_EQ(relacion, QStringLiteral("77=2024|77\r\n"));
}

TEST_P(LROEConSG, Alta240ArrendamientoConInmueble)
{
    // For an invoice the property data are lines of name=value in the client's Instrucciones. The
    // doubled quote is SQL for a single one, so the stored reference is 12&'<34.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Instrucciones = 'TipoFuncionContable=Arrendamiento\r\nSituacionInmueble=1\r\n"
                            "ReferenciaCatastral=12&''<34' WHERE Codigo = 1"));
    Factura(1200045, QString());
    Guardar(QStringLiteral("FACTURA"), QStringLiteral("1200045"), QStringLiteral("TBAI"), kTicketBai);
    const QString xml = MDCFactura().GenerarLROE240Alta(QStringLiteral("1200045"), QStringLiteral("2025"), false, documentos, relacion);
    EXPECT_EQ(ErroresDeValidacion(Preparada(xml), QStringLiteral("LROE_PJ_240_1_1_AltaPeticion_escrito_para_pruebas.xsd")), QString()) << qPrintable(xml);
    EXPECT_EQ(xml.count(QStringLiteral("<DetalleInmueble>")), 1);
    EXPECT_EQ(Valores(xml, QStringLiteral("SituacionInmueble")), QStringList{QStringLiteral("1")});
    // The ampersand and the angle bracket are escaped and the apostrophe stays, as EscaparXML
    // does.
    EXPECT_EQ(Valores(xml, QStringLiteral("ReferenciaCatastral")), QStringList{QStringLiteral("12&amp;'&lt;34")});
}

TEST_P(LROEConSG, Alta240DeAsientoArrendamientoSinSituacionNoLlevaInmueble)
{
    // For a book entry the lease data are columns of the account. There is a reference but no
    // situation, and without the situation the whole property block is left out.
    Cuenta(QStringLiteral("TipoFuncion = 'Arrendamiento', ReferenciaCatastral = 'R1'"));
    Asiento(77, QString());
    Guardar(QStringLiteral("EMITIDA"), QStringLiteral("2024|77"), QStringLiteral("TBAI"), kTicketBai);
    // 2024|78 does not exist and is skipped in the same way as an invoice without a row.
    const QString xml = MDCFactura().GenerarLROE240Alta(QStringLiteral("2024|77\n2024|78"), QStringLiteral("2024"), true, documentos, relacion);
    EXPECT_EQ(ErroresDeValidacion(Preparada(xml), QStringLiteral("LROE_PJ_240_1_1_AltaPeticion_escrito_para_pruebas.xsd")), QString()) << qPrintable(xml);
    EXPECT_EQ(Valores(xml, QStringLiteral("TicketBai")).size(), 1);
    EXPECT_FALSE(xml.contains(QStringLiteral("DetalleInmueble")));
    EXPECT_EQ(documentos, QStringLiteral("2024|77,"));
    EXPECT_EQ(relacion, QStringLiteral("77=2024|77\r\n"));
}

TEST_P(LROEConSG, SentenciasDelModelo240)
{
    // The quote inside the value is doubled, so it stays within the SQL literal. Only the end of
    // the statement is compared, which leaves the list of columns free to change.
    EXPECT_TRUE(MDCFactura().GetSentenciaSQLFactura_CSG_240(QStringLiteral("1'2")).endsWith(QStringLiteral("WHERE FACTURA.NumeroFactura = '1''2'")));
    const QString contable = MDCFactura().GetSentenciaSQLContable_CSG_240(QStringLiteral("2024"), QStringLiteral("7'7"));
    // The run of spaces before AND is part of the comparison, so changing the layout of the
    // statement breaks this line.
    EXPECT_TRUE(contable.endsWith(QStringLiteral("WHERE EMITIDA.Ejercicio = '2024'    AND EMITIDA.NumeroDocumento = '7''7'")));
    // The built-in statement is checked above, before the extension is put in place, because from
    // here on the extension answers for it.
    ExtensionSentencia extension;
    MDCFacturaExt = &extension;
    // The name goes between colons, so that a search for it with both colons cannot match part of
    // a longer name.
    fiscal::MetodosExtImplementados = QStringLiteral(":GetSentenciaSQLContable_CSG_240:");
    // The arguments are given as text and reach the extension as integers.
    EXPECT_EQ(MDCFactura().GetSentenciaSQLContable_CSG_240(QStringLiteral("2024"), QStringLiteral("77")), QStringLiteral("SELECT 2024, 77"));
}

// The four requests, prepared as they are sent, are valid against the published schemas
// installed flat in a folder as a site does, and where they lie in their layout.
TEST_P(LROEConSG, LasCuatroPeticionesPreparadasCumplenLosEsquemasPublicados)
{
    KRM_REQUIERE_ESQUEMAS_PUBLICADOS();
    // The flat folder holds the schemas side by side; distribucion below is the root of the
    // published layout, where they lie under v1.0.7.
    const QString plano = temporal.filePath(QStringLiteral("XSD"));
    ASSERT_TRUE(InstalarEsquemasPublicados(plano));
    const QString distribucion = CarpetaEsquemasPublicados() + QStringLiteral("/ticketbai_api_batuz");
    Factura(1200045, QStringLiteral("TotalFactura = 121.5"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, CodigoEpigrafe) VALUES ('A1', '5011')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFactura, CodigoArticulo) VALUES (9, 1, 1200045, 'A1')"));
    Guardar(QStringLiteral("FACTURA"), QStringLiteral("1200045"), QStringLiteral("TBAI"), kTicketBai);
    // The cancellations read this object and throw without it. Its content does not matter to the
    // schema, which sees it as Base64.
    Guardar(QStringLiteral("FACTURA"), QStringLiteral("1200045"), QStringLiteral("TBAIAnulada"), kTicketBai);
    QString sentencia = MDCFactura().GetSentenciaSQLFactura_CSG_240(QStringLiteral("$ClaveDato1$"));
    sentencia.replace(QStringLiteral("'$ClaveDato1$'"), QStringLiteral("$ClaveDato1$"));
    const QString lista = QStringLiteral("1200045"), ejercicio = QStringLiteral("2025");
    // The four requests are built while the array is initialised, so an exception in one ends the
    // test before anything is validated. They share documentos and relacion, which are not
    // compared here.
    const struct
    {
        QString modelo, libro, xml;
    } casos[] = {
        {QStringLiteral("240"), QStringLiteral("240_FE_CSG"), MDCFactura().GenerarLROE240Alta(lista, ejercicio, false, documentos, relacion)},
        {QStringLiteral("240"), QStringLiteral("240_FE_A_CSG"), MDCFactura().GenerarLROE240Anulacion(lista, ejercicio, false, documentos, relacion)},
        {QStringLiteral("140"), QStringLiteral("140_FE_CF_CSG"), MDCFactura().GenerarLROE140Alta(sentencia, lista, ejercicio, false, documentos, relacion)},
        {QStringLiteral("140"), QStringLiteral("140_FE_A_CF_CSG"), MDCFactura().GenerarLROE140Anulacion(lista, ejercicio, false, documentos, relacion)},
    };
    const QString archivo = temporal.filePath(QStringLiteral("peticion.xml"));
    for (const auto &c : casos) {
        // The schema's file name comes from the catalogue by model and book, so this also checks
        // that each book leads to the schema of its own request.
        const QString esquema = TCatalogoEsquemasLROE().Esquema(c.modelo, c.libro);
        QFile f(archivo);
        // The same file serves all the requests. Truncating it keeps the tail of a longer one from
        // staying behind a shorter one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Preparada(c.xml).toUtf8());
        f.close();
        // It starts with a text so that an empty result has to come from the validation and not
        // from a call that left it alone.
        QString resultado = QStringLiteral("sin validar");
        TbcUtilidades().ValidarXMLConEsquema(archivo, plano + u'/' + esquema, plano, resultado);
        EXPECT_EQ(resultado, QString()) << qPrintable(c.libro) << "\n" << qPrintable(c.xml);
        TbcUtilidades().ValidarXMLConEsquema(archivo, distribucion + QStringLiteral("/v1.0.7/") + esquema, distribucion, resultado);
        EXPECT_EQ(resultado, QString()) << qPrintable(c.libro);
        // Unprepared, every element is in the namespace, where the published schema has none.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.xml.toUtf8());
        f.close();
        TbcUtilidades().ValidarXMLConEsquema(archivo, plano + u'/' + esquema, plano, resultado);
        // The failure is expected. It shows that the validation does reject a wrong request, which
        // gives meaning to the empty results above.
        EXPECT_FALSE(resultado.isEmpty()) << qPrintable(c.libro);
    }
    QFile::remove(archivo);
}

// The TEST_P bodies run only once their suite is instantiated, which is done here.
KRM_ON_EVERY_ENGINE(LROEConSG);
