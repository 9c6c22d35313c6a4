// The shipped print formats of requests and offers: each prints, on A4, the company, the
// supplier's name and address, the header fields, the lines and (offers) the totals.
#include "DocumentosPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "purchasing/CCOMLDSO.h"
#include "platform/ui/DBLookupComboBox.h"
#include "tests/support/CamposFormatoPrueba.h"

namespace {

// Runs the print dialogs of requests, offers and material requests with the default formats and
// looks for the stored values in the PDF text. Each test calls Instalar first, inserts one header
// and one line by plain SQL, prints through the form's list button without preview, and reads
// `destino` back as text. SetUp replaces the global NombreEmpresaActual, which the pages must
// show, and TearDown puts it back. Names with an apostrophe and an address with double quotes
// travel from the SQL to the page.
class ImpresosPorDefectoOfertas : public DocumentosOfertas
{
protected:
    // A company without formats gets the shipped ones, as at its activation.
    void Instalar()
    {
        // Every format goes, not just those of one document type, so the queries on IMPRESO in the
        // tests see nothing but what the next call creates.
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        CrearImpresosPorDefecto(*nucleo);
    }
    void SetUp() override
    {
        DocumentosOfertas::SetUp();
        // A skip or a fatal assertion in the base SetUp only returns from that function, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        nombreAnterior = NombreEmpresaActual;
        NombreEmpresaActual = QStringLiteral("Compras Norte S.A.");
        // Supplier 56 is the one both offer tests use. The doubled quote is SQL for a single one,
        // so the stored name reads Aceros O'Neil S.L.
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET RazonSocial = 'Aceros O''Neil S.L.', Direccion = 'Calle \"Mayor\" 1', "
                                "CodigoPostal = '28001', Poblacion = 'Madrid' WHERE Codigo = 56"));
    }
    void TearDown() override
    {
        // Restored before the base TearDown, because the name is a global that outlives the
        // fixture.
        NombreEmpresaActual = nombreAnterior;
        DocumentosOfertas::TearDown();
    }
    QString nombreAnterior;
};

TEST_F(ImpresosPorDefectoOfertas, SolicitudDeOferta)
{
    Instalar();
    // The whole list is compared, so a second format of the same document type fails the test just
    // as a missing one does.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM IMPRESO WHERE TipoDocumento = 'Solicitud Oferta'")),
              QStringList{QStringLiteral("SOLOFE")});
    // The header row carries its own copy of the supplier's name and address. 'Contado' is not
    // among the values stored here: the row only holds payment code 4.
    Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha, CodigoProveedor, Nombre, RazonSocial, Direccion, "
                            "CodigoPostal, Poblacion, NuestraReferencia, CodigoFPago, EstadoGlobal) VALUES (31, '2025-03-10', 56, "
                            "'Aceros O''Neil', 'Aceros O''Neil S.L.', 'Calle \"Mayor\" 1', '28001', 'Madrid', 'OBRA-7', 4, "
                            "'Pendiente')"));
    Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, CodigoArticulo, Descripcion, Cantidad, Estado) "
                            "VALUES (31, 1, 'T-8', 'Tornillo M8', 1250, 'Pendiente')"));
    auto *f = new TfOPROLDSO(QCoreApplication::instance());
    f->ImpresoraIncondicional = Objetivo();
    f->VisualizacionPrevia->setChecked(false);
    // Fixed bounds around the row's date, 2025-03-10, keep it inside the range whatever year the
    // test runs in.
    f->DesdeFechaSolicitud->setText(QStringLiteral("1/1/25"));
    f->HastaFechaSolicitud->setText(QStringLiteral("31/12/25"));
    f->pbListarClick(nullptr);
    delete f;
    const QString texto = TextoPdf(destino);
    // Stored values are looked for as the page formats them: 2025-03-10 as 10/03/2025, 1250 as
    // 1.250,00, and postcode and town joined as "28001 Madrid". Only their presence is checked,
    // not their position.
    for (const char *t : {"Compras Norte S.A.", "SOLICITUD DE OFERTA", "31", "10/03/2025", "Aceros O'Neil S.L.",
                          "Calle \"Mayor\" 1", "28001 Madrid", "OBRA-7", "Contado", "T-8", "Tornillo M8", "1.250,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(ImpresosPorDefectoOfertas, OfertaDeProveedorConSusTotales)
{
    Instalar();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM IMPRESO WHERE TipoDocumento = 'Oferta Proveedor'")),
              QStringList{QStringLiteral("OFEPROV")});
    Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor, Nombre, RazonSocial, Direccion, "
                            "CodigoPostal, Poblacion, CodigoMoneda, Cambio, EstadoGlobal, NuestraReferencia) VALUES (41, "
                            "'2025-03-10', 56, 'Aceros O''Neil', 'Aceros O''Neil S.L.', 'Calle \"Mayor\" 1', '28001', "
                            "'Madrid', 1, 1, 'Ofertada', 'OBRA-7')"));
    // The amount is consistent with its parts: 100 x 2.5 = 250, less 10 % is 225. It is stored as
    // given, since plain SQL runs none of the entry form's code.
    Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, "
                            "Importe, PorcentajeIVA, Estado) VALUES (41, 1, 'T-8', 'Tornillo M8', 100, 2.5, 10, 225, 21, 'Ofertada')"));
    auto *f = new TfOPROLDOF(QCoreApplication::instance());
    f->ImpresoraIncondicional = Objetivo();
    f->VisualizacionPrevia->setChecked(false);
    f->DesdeFecha->setText(QStringLiteral("1/1/25"));
    f->HastaFecha->setText(QStringLiteral("31/12/25"));
    f->pbListarClick(nullptr);
    delete f;
    const QString texto = TextoPdf(destino);
    // The price is expected with four decimals (2,5000), while quantity, discount and amount have
    // two.
    for (const char *t : {"Compras Norte S.A.", "OFERTA DE PROVEEDOR", "41", "Aceros O'Neil S.L.", "OBRA-7", "T-8",
                          "Tornillo M8", "100,00", "2,5000", "10,00", "225,00", "Total Oferta"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(ImpresosPorDefectoOfertas, SolicitudDeMaterial)
{
    // These tables are opened through the kernel before the plain SQL below writes to SOLIMAT and
    // LSOLIMAT.
    for (const char *tabla : {"SOLIMAT", "LSOLIMAT", "OPERARIO", "RESPDOC", "CTRLIMPR"}) {
        TKRMTable t;
        t.SetTableName(QString::fromLatin1(tabla));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
    }
    Instalar();
    // Filas joins the columns of a row with "|", so this one string checks both the format's code
    // and the table that controls its printing.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo, TablaControlImpresion FROM IMPRESO "
                                                     "WHERE TipoDocumento = 'Solicitud Material'")),
              QStringList{QStringLiteral("SOLMAT|SOLIMAT")});
    // Every field the format prints is a column of the listing's header table, or of its lines
    // table for the lines.
    const QString formato = Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE Codigo = 'SOLMAT'"))
                                .join(QStringLiteral("\r\n"));
    const CamposFormato revision =
        RevisarCamposFormato(formato, TfCCOMLDSO::DefinicionTablaCabeceras(), TfCCOMLDSO::DefinicionTablaLineas());
    EXPECT_TRUE(revision.ajenos.isEmpty()) << revision.ajenos.join(u'\n').toStdString();
    // Guards the check above: a format that was empty or not understood would have no foreign
    // fields either, and would pass it.
    EXPECT_GT(revision.campos, 10);
    Ejecutar(QStringLiteral("INSERT INTO SOLIMAT (NumeroSolicitud, Fecha, CodigoOperario, Nombre, PlazoEntrega, EstadoGlobal, "
                            "Observaciones) VALUES (52, '2025-03-10', 7, 'Taller O''Neil', 'Una semana', 'Cursada', 'Urgente')"));
    Ejecutar(QStringLiteral("INSERT INTO LSOLIMAT (NumeroSolicitud, Linea, CodigoArticulo, Descripcion, Cantidad, FechaEntrega, "
                            "UnidadMedida, Estado) VALUES (52, 1, 'T-8', 'Tornillo M8', 1250, '2025-04-01', 'UD', 'Aceptada')"));
    auto *f = new TfCCOMLDSO(QCoreApplication::instance());
    // Nothing here chooses a format, so the form must come up with SOLMAT already selected. That
    // needs Instalar to have run before the form is created.
    ASSERT_EQ(f->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("SOLMAT"));
    f->ImpresoraIncondicional = Objetivo();
    f->VisualizacionPrevia->setChecked(false);
    f->DesdeFechaSolicitud->setText(QStringLiteral("1/1/25"));
    f->HastaFechaSolicitud->setText(QStringLiteral("31/12/25"));
    f->pbListarClick(nullptr);
    delete f;
    const QString texto = TextoPdf(destino);
    // The line's delivery date, 2025-04-01, must print as 01/04/2025, apart from the header's
    // 10/03/2025.
    for (const char *t : {"Compras Norte S.A.", "SOLICITUD DE MATERIAL", "52", "10/03/2025", "Taller O'Neil", "Una semana",
                          "T-8", "Tornillo M8", "1.250,00", "UD", "01/04/2025", "Aceptada", "Urgente"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

} // namespace
