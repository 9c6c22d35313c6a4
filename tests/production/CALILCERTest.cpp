// The quality certificates listing: the presets, one certificate per report or per document
// with its reports grouped, each report once whatever memo lines name it, the goods of an
// order's finished-goods entry and of a receipt line, the lot filter and the delivery-note
// columns, ranges of documents typed "first,last" and the printed certificate; on the embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without a
// cluster those runs skip themselves).
#include "ImpresosPrueba.h"
#include "OrdenFabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "production/CALILCER.h"
#include "production/CALILETI.h"
#include "tests/support/AnchosColumnasPrueba.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Runs the certificates listing against a small fixed set of reports, once per database engine,
// and compares the rows it generates as text. SetUp fills the tables, Abrir creates the form, and
// Generar has that form fill two temporary tables and hands back their rows. The Certificados*
// globals carry presets into the form, so a case sets them before Abrir; changes to the form's own
// fields go between Abrir and Generar. The expected rows depend on the seeded numbers, so a
// changed seed row can alter several cases.
class ListadoCertificados : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    QStringList TablasAdicionales() const override
    {
        return {QStringLiteral("IMPRESO"), QStringLiteral("RESPDOC"), QStringLiteral("LGCNTROL"),
                QStringLiteral("PARTMAT"), QStringLiteral("LALBARAN"), QStringLiteral("CTRLIMPR")};
    }

    void SetUp() override
    {
        // The site has to exist before the base SetUp runs, because the overrides further down
        // choose the engine by testing sitio.
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // Set before the base SetUp, so that TearDown still undoes a base SetUp that stopped
        // halfway.
        iniciado = true;
        OrdenFabricacion::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function; without
        // this check the inserts would run on a half-prepared case.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearImpresosPorDefecto(*nucleo);
        // The cases compare whole lists of certificates, so no report other than those inserted
        // here may remain.
        Ejecutar(QStringLiteral("DELETE FROM INSPECC"));
        // Reports 1 and 2 share document 300/2, so grouping has something to add up: 12.5 + 2.5 =
        // 15 pieces, 100.5 + 0.25 = 100.75. Report 3 stands alone on an operation of order 55.
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, CodigoGama, Cantidad, CantidadDefectuosas, Importe, "
                                "GradoAvance, PuntosDemerito) VALUES (1, '300/2', 'G', 12.5, 0.5, 100.5, '2', 1), "
                                "(2, '300/2', 'G', 2.5, 0, 0.25, '3', 2), (3, 'OF:55/20', 'G', 4.5, 0, 0, '1', 0)"));
        Ejecutar(QStringLiteral("INSERT INTO LINSPECC (NumeroInforme, Linea, LineaGamaControl, Descripcion, ValorMinimo, ValorMaximo, Estado) "
                                "VALUES (1, 1, 10, 'Largo', '9,5', '10,5', 'Aceptado'), (2, 1, 10, 'Largo', '9,25', '10,25', 'Aceptado'), "
                                "(2, 2, 20, 'Rosca', '', '', 'Aceptado'), (3, 1, 10, 'Largo', '1', '2', 'Aceptado')"));
        Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Especificacion) VALUES ('G', 10, '9...11')"));
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (300, 7, '2025-01-02')"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, NumeroLote, Version) VALUES "
                                "(300, 2, 'TORN', 'L-3', 'A')"));
        // Order 55's direct-cost entry comes first; its finished-goods entry names the lot.
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, TipoMovimiento, CodigoCuenta, NumeroDocumento, "
                                "LineaDocumento, NumeroLote, Version) VALUES (1, 'COSTE', 'EOF', 0, 55, 0, '', ''), "
                                "(2, 'MESA', 'EOF', 4, 55, 40, 'L-55', 'V1')"));
        // The material's description holds an apostrophe, doubled here as SQL requires.
        Ejecutar(QStringLiteral("INSERT INTO PARTMAT (NumeroOrden, CodigoComponente, Linea, CodigoMaterial, Descripcion) VALUES "
                                "(55, 'MESA', 1, 'TABLERO', 'Tablero O''Neil')"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, NumeroLote, Cantidad) VALUES "
                                "(77, 1, 'TORN', 'L-3', 2.5), (77, 2, 'TORN', 'L-3', 10), (77, 3, 'MESA', 'L-55', 1)"));
        // These globals outlive a case, so they are emptied here and again in TearDown; a leftover
        // value would preset the next form.
        CertificadosNumerosDocumento.clear();
        CertificadosNumerosLote.clear();
        CertificadosLineasAlbaran.clear();
        dialogos.clear();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after SetUp skips. Without a cluster the base was never
        // set up, so there is nothing to undo.
        if (!iniciado) return;
        delete forma;
        forma = nullptr;
        CertificadosNumerosDocumento.clear();
        CertificadosNumerosLote.clear();
        CertificadosLineasAlbaran.clear();
        OrdenFabricacion::TearDown();
    }

    // Replaces any form opened earlier in the case. The fixture keeps ownership, so callers must
    // not delete the returned pointer.
    TfCALILCER *Abrir()
    {
        delete forma;
        forma = new TfCALILCER(QCoreApplication::instance());
        return forma;
    }

    // Rows as text, the requested columns joined with "|", for example "300/2|1|1|TORN|L-3|7".
    struct Tablas
    {
        QStringList cabeceras, lineas;
    };
    // Needs a form from Abrir. The engine and its tables are local, so a case can change the
    // form's options and call this again without rows from the previous run.
    Tablas Generar(const QString &cabecera, const QString &lineas)
    {
        TfGENELIMP motor(QCoreApplication::instance());
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions only compile in functions
        // returning void.
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfCALILCER::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, TfCALILCER::ScriptLTemporal(), -1));
        // The lines are read back in this index order, which the expected lists rely on.
        motor.LTemporal->SetIndexFieldNames(QStringLiteral("NumeroDocumento;CampoClasificacion;Linea;LineaMemo"));
        forma->GenerarTemporal(motor);
        Tablas t;
        // Reads from the first row whatever the cursor's position, and trims the names because the
        // cases write them separated by ", ".
        const auto leer = [](TKRMTable *tabla, const QString &columnas, QStringList &filas) {
            for (tabla->First(); !tabla->Eof(); tabla->Next()) {
                QStringList valores;
                for (const QString &c : columnas.split(u',')) valores << tabla->FieldByName(c.trimmed())->AsString();
                filas << valores.join(u'|');
            }
        };
        leer(motor.Temporal, cabecera, t.cabeceras);
        leer(motor.LTemporal, lineas, t.lineas);
        return t;
    }

    TfCALILCER *forma = nullptr;
    // The site the databases the suite's first case kept are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    // Only a PostgreSQL case writes its connection into the INI; under SQLite the file is left as
    // it comes.
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    // Null under SQLite.
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, ListadoCertificados, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(ListadoCertificados, SinAgruparUnCertificadoPorInformeConLineasDesdeUno)
{
    Abrir();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Listado de Certificados de Calidad"));
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("CERTCAL"));
    EXPECT_EQ(forma->NumerosDocumento->toPlainText() + u'|' + forma->NumerosLote->toPlainText(), QStringLiteral("Todos|Todos"));
    forma->AgruparInformesPorDocumento->setChecked(false);
    const Tablas t = Generar(QStringLiteral("NumeroDocumento, CampoClasificacion, NumeroInforme, CodigoArticulo, NumeroLote, CodigoCuenta"),
                             QStringLiteral("CampoClasificacion, Linea, ValorMinimo, Especificacion"));
    // The classification field holds the report number here, which separates the two certificates
    // of 300/2. Order 55 shows MESA and account 4, from its second movement, not COSTE and account
    // 0.
    EXPECT_EQ(t.cabeceras, (QStringList{QStringLiteral("300/2|1|1|TORN|L-3|7"), QStringLiteral("300/2|2|2|TORN|L-3|7"),
                                        QStringLiteral("OF:55/20|3|3|MESA|L-55|4")}));
    EXPECT_EQ(t.lineas, (QStringList{QStringLiteral("1|1|9,5|9...11"), QStringLiteral("2|1|9,25|9...11"), QStringLiteral("2|2||"),
                                     QStringLiteral("3|1|1|9...11")}));
}

TEST_P(ListadoCertificados, AgrupadoUnoPorDocumentoYCadaInformeUnaVez)
{
    Abrir();
    // "Todos" with another line names reports twice: each is counted once.
    forma->NumerosDocumento->setPlainText(QStringLiteral("Todos\r\n300/2"));
    const Tablas t = Generar(QStringLiteral("NumeroDocumento, NumeroInforme, Cantidad, CantidadDefectuosas, Importe, GradoAvance, "
                                            "PuntosDemerito"),
                             QStringLiteral("NumeroDocumento, Linea, LineaGamaControl, ValorMinimo, ValorMaximo"));
    // Grouping is on unless a case unticks it. Counting the reports once per memo line would give
    // 30 instead of 15. The grade comes out as 3, not the sum of 2 and 3, while the demerit points
    // do add up, 1 + 2.
    EXPECT_EQ(t.cabeceras, (QStringList{QStringLiteral("300/2|1,2|15|0,5|100,75|3|3"), QStringLiteral("OF:55/20|3|4,5|0|0|1|0")}));
    // Line 20 of the plan, only in report 2, takes the certificate's next number.
    EXPECT_EQ(t.lineas, (QStringList{QStringLiteral("300/2|1|10|9,25|10,5"), QStringLiteral("300/2|2|20||"),
                                     QStringLiteral("OF:55/20|1|10|1|2")}));
}

TEST_P(ListadoCertificados, DesdeUnAlbaranConLotesYSusLineas)
{
    // The repeated 300/2 must appear once in the memo and the entries sorted as text, which puts
    // "300/2" before "OF:".
    CertificadosNumerosDocumento = QStringLiteral("OF:55/0,OF:55/9999\r\n300/2\r\n300/2");
    CertificadosNumerosLote = QStringLiteral("L-3");
    CertificadosLineasAlbaran = QStringLiteral("77/1,77/2,77/3,");
    Abrir();
    EXPECT_EQ(forma->NumerosDocumento->toPlainText(), QStringLiteral("300/2\r\nOF:55/0,OF:55/9999").replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const Tablas t = Generar(QStringLiteral("NumeroDocumento, NumeroLote, NumeroAlbaran, LineaAlbaran, CantidadAlbaran"), QStringLiteral("Linea"));
    // Lot L-3 leaves out order 55. The certificate names the first matching delivery-note line, 1,
    // with the quantity of both: 2.5 + 10.
    EXPECT_EQ(t.cabeceras, QStringList{QStringLiteral("300/2|L-3|77|1|12,5")});

    forma->NumerosLote->setPlainText(QStringLiteral("Todos"));
    const Tablas u = Generar(QStringLiteral("NumeroDocumento, CodigoMaterial, NumeroAlbaran, CantidadAlbaran"), QStringLiteral("Linea"));
    EXPECT_EQ(u.cabeceras.last(), QStringLiteral("OF:55/20|TABLERO\r\n|77|1"));
}

// A line "first,last" takes the documents from the first to the last in text order, next to
// the other lines; an order's range takes its operations and no other order's.
TEST_P(ListadoCertificados, UnaLineaPrimeroUltimoTomaElRangoDeDocumentos)
{
    // Only 301/1 falls inside a range the case types. 310/1 lies past 305/9, "2999/1" sorts before
    // "300/1" as text, and OF:56/10 belongs to another order.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, CodigoGama, Cantidad, GradoAvance) VALUES "
                            "(4, '301/1', 'G', 1.5, '1'), (5, '310/1', 'G', 3.5, '1'), (6, 'OF:56/10', 'G', 6.5, '1'), "
                            "(7, '2999/1', 'G', 7.5, '1')"));
    Abrir();
    forma->NumerosDocumento->setPlainText(QStringLiteral("300/1,305/9\r\nOF:55/0,OF:55/9999"));
    const Tablas t = Generar(QStringLiteral("NumeroDocumento, NumeroInforme, Cantidad"), QStringLiteral("NumeroDocumento, Linea"));
    EXPECT_EQ(t.cabeceras, (QStringList{QStringLiteral("300/2|1,2|15"), QStringLiteral("301/1|4|1,5"), QStringLiteral("OF:55/20|3|4,5")}));

    // A single document next to a range, not grouped: one certificate per report.
    forma->AgruparInformesPorDocumento->setChecked(false);
    forma->NumerosDocumento->setPlainText(QStringLiteral("310/1\r\n300/1,300/9"));
    const Tablas u = Generar(QStringLiteral("NumeroDocumento, CampoClasificacion"), QStringLiteral("CampoClasificacion, Linea"));
    // 310/1 is typed first but listed last: certificates follow document order, not memo order.
    // Report 5 has no inspection lines, so it adds none below.
    EXPECT_EQ(u.cabeceras, (QStringList{QStringLiteral("300/2|1"), QStringLiteral("300/2|2"), QStringLiteral("310/1|5")}));
    EXPECT_EQ(u.lineas, (QStringList{QStringLiteral("1|1"), QStringLiteral("2|1"), QStringLiteral("2|2")}));
}

// The listing prints the grouped certificate with the shipped format: the document, its
// reports, the goods and the widened values of each characteristic.
TEST_P(ListadoCertificados, ImprimeElCertificadoConElFormatoSuministrado)
{
    CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
    QDir().mkpath(CarpetaTemporal);
    Abrir();
    forma->NumerosDocumento->setPlainText(QStringLiteral("300/2"));
    const QString archivo = dir.filePath(QStringLiteral("certificado.pdf"));
    // The "PDF:" prefix sends the print to the file named after it, which the case then reads
    // back.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(forma->Listando);
    // Fatal, because the text checks below need the file.
    ASSERT_TRUE(QFile::exists(archivo));
    const QString texto = TextoPdf(archivo);
    for (const char *esperado : {"CERTIFICADO DE CALIDAD", "300/2", "1,2", "TORN", "L-3", "15,00", "Largo", "9...11", "9,25", "10,5",
                                 "Aceptado"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("OF:55/20"))) << texto.toStdString();

    // Without a format nothing is printed.
    QFile::remove(archivo);
    // The earlier PDF is removed first, so a file found afterwards could only come from this
    // second click.
    forma->EditFormatoImpreso->SetKeyValue(QVariant());
    forma->pbListarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
    EXPECT_FALSE(QFile::exists(archivo));
}

// The inspection labels and the certificates hold the article, lot and version of the goods
// as wide as the receipt's, stock movement's and delivery note's columns they come from.
TEST(AnchosListadosCalidad, LasColumnasCopiadasSonTanAnchasComoSuOrigen)
{
    // Goods come from either a receipt line or a stock movement, so some columns are checked
    // against both origins.
    const struct
    {
        const char *listado;
        QString script;
        const char *columna, *origen;
    } casos[] = {
        {"etiquetas", TfCALILETI::ScriptTemporal(), "NumeroDocumento", "INSPECC.NumeroDocumento"},
        {"etiquetas", TfCALILETI::ScriptTemporal(), "CodigoGama", "INSPECC.CodigoGama"},
        {"etiquetas", TfCALILETI::ScriptTemporal(), "CodigoArticulo", "LENTRADA.CodigoArticulo"},
        {"etiquetas", TfCALILETI::ScriptTemporal(), "CodigoArticulo", "MOVIMTO.CodigoArticulo"},
        {"etiquetas", TfCALILETI::ScriptTemporal(), "Version", "LENTRADA.Version"},
        {"etiquetas", TfCALILETI::ScriptTemporal(), "Version", "MOVIMTO.Version"},
        {"etiquetas", TfCALILETI::ScriptTemporal(), "NumeroLote", "LENTRADA.NumeroLote"},
        {"etiquetas", TfCALILETI::ScriptTemporal(), "NombreRealizadoPor", "OPERARIO.Nombre"},
        {"certificados", TfCALILCER::ScriptTemporal(), "CodigoArticulo", "LALBARAN.CodigoArticulo"},
        {"certificados", TfCALILCER::ScriptTemporal(), "NumeroLote", "LALBARAN.NumeroLote"},
        {"certificados", TfCALILCER::ScriptTemporal(), "Version", "LENTRADA.Version"},
    };
    for (const auto &c : casos) {
        const int origen = AnchoColumnaEsquema(QString::fromLatin1(c.origen));
        // A width of zero would let the comparison below pass for any column, so it stops the
        // test.
        ASSERT_GT(origen, 0) << c.origen;
        EXPECT_GE(AnchoColumnaScript(c.script, QString::fromLatin1(c.columna)), origen) << c.listado << ": " << c.columna << " " << c.origen;
    }
}

} // namespace
