// The control plans listing: its presets and format, the plans chosen by codes, by articles
// (grouped or not) and by operations, the header with responsibility and history, the lines,
// and a run printed into a PDF; on the embedded engine and on a PostgreSQL site (under
// scripts/pg_cluster; without a cluster those runs skip themselves).
#include "OrdenFabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "ImpresosPrueba.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "production/CALILGAM.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Runs each test of the listing once per engine. A test sets up the form through Abrir, changes
// its boxes and calls Generar, which has the form fill a fresh pair of work tables and returns
// their rows as text. The seeded rows in SetUp are shared by the whole suite, so changing one of
// them alters the expected lists of several tests.
class ListadoGamas : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    // Tables this suite needs beyond those of the base fixture. The INSERTs in SetUp and the
    // deletion from IMPRESO in the printing test rely on them, so a new table used there must be
    // added here.
    QStringList TablasAdicionales() const override
    {
        return {QStringLiteral("IMPRESO"), QStringLiteral("RESPDOC"), QStringLiteral("OPERARIO"),
                QStringLiteral("ARTICULO"), QStringLiteral("LGCNTROL"), QStringLiteral("HGCNTROL"),
                QStringLiteral("CTRLIMPR")};
    }

    void SetUp() override
    {
        // The site has to exist before the base SetUp runs, because SitioDatos and
        // PrepararConfiguracion read it to choose between the two engines.
        if (GetParam() == Engine::Postgres) {
            // Skipping leaves SetUp at once with iniciado still false, so TearDown doesn't undo a
            // base fixture that was never started.
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // Set before the base SetUp and not after it: if that one skips or fails halfway, TearDown
        // must still run the base TearDown.
        iniciado = true;
        OrdenFabricacion::SetUp();
        // A skip or a fatal assertion inside the base SetUp returns only from that function, so it
        // has to be checked here before the tables are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Proves that the run is on the engine asked for: the data folder is empty exactly on
        // PostgreSQL. Otherwise a site that was silently ignored would let both runs pass on the
        // embedded engine.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        CrearImpresosPorDefecto(*nucleo);
        // G1 and G2 fall inside the ranges used by the tests and H9 outside them. The apostrophe
        // in G2's description checks that it survives quoting.
        Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion, NivelModificacion, PiezasContables) VALUES "
                                "('G1', 'Patas', 'B', 'SI'), ('G2', 'Tablero O''Neil', 'A', 'NO'), ('H9', 'Fuera', 'A', 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Descripcion, DescripcionAmpliada, Especificacion, "
                                "TipoCaracteristica) VALUES ('G1', 10, 'Longitud', 'Medida con calibre', '12,5...12,7', 'Critica'), "
                                "('G1', 20, 'Rosca', '', '', 'Principal'), ('G2', 5, 'Planitud', 'Regla', '...0,5', 'Secundaria'), "
                                "('H9', 1, 'Color', '', '', 'Secundaria')"));
        // Only G1 has history; G2 covers the case of a plan without any.
        Ejecutar(QStringLiteral("INSERT INTO HGCNTROL (Codigo, Linea, Nivel, Modificacion) VALUES "
                                "('G1', 1, 'A', 'Alta'), ('G1', 2, 'B', 'Rosca M8')"));
        // CodigoGama holds a list of plan codes, one per line. MESA repeats G1 and includes H9, to
        // test duplicates and the plan range; SILLA has none.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoGama) VALUES "
                                "('MESA', 'Mesa', 'G1\r\nG2\r\nH9\r\nG1'), ('PATA', 'Pata', 'G1'), ('SILLA', 'Silla', '')"));
        // These presets are globals that outlive a test, so a leftover value would change the
        // range of the next form opened.
        GamaDesdeListado.clear();
        GamaHastaListado.clear();
        dialogos.clear();
    }

    void TearDown() override
    {
        if (!iniciado) return;
        // The form goes before the base fixture is taken down. If no test opened one the pointer
        // is null, and deleting null does nothing.
        delete forma.data();
        GamaDesdeListado.clear();
        GamaHastaListado.clear();
        OrdenFabricacion::TearDown();
    }

    // Replaces the current form, so a reference from an earlier call is dead after this one.
    // Dialogs are cleared after construction, which leaves only those raised by what the test does
    // next.
    TfCALILGAM &Abrir()
    {
        delete forma.data();
        forma = new TfCALILGAM(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    // The rows of Temporal and LTemporal, the columns given joined by "|".
    std::pair<QStringList, QStringList> Generar(const QString &cabecera, const QString &lineas)
    {
        // The engine object is local, so each call starts with empty tables and a test can call
        // Generar twice without rows adding up. Both tables must be created before the form fills
        // them, and Abrir must have been called first.
        TfGENELIMP motor(QCoreApplication::instance());
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfCALILGAM::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, TfCALILGAM::ScriptLTemporal(), -1));
        forma->GenerarTemporal(motor);
        // Rows are read in the order the table gives them, so the expected lists check the order
        // as well as the contents.
        const auto filas = [](TKRMTable *t, const QString &columnas) {
            QStringList resultado;
            for (t->First(); !t->Eof(); t->Next()) {
                QStringList valores;
                for (const QString &c : columnas.split(u','))
                    valores << t->FieldByName(c.trimmed())->AsString();
                resultado << valores.join(u'|');
            }
            return resultado;
        };
        return {filas(motor.Temporal, cabecera), filas(motor.LTemporal, lineas)};
    }

    // The site the databases the suite's first case kept are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    // Writes the PostgreSQL settings only when there is a site; on the embedded engine the
    // configuration is left as it is.
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    QPointer<TfCALILGAM> forma;
    // Null on the embedded engine, which is what the overrides above test. As a member it's
    // released with the fixture, after TearDown has finished.
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, ListadoGamas, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(ListadoGamas, DesdeElMaestroAmbosExtremosTienenLaGama)
{
    GamaDesdeListado = GamaHastaListado = QStringLiteral("G1");
    TfCALILGAM &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Gamas de Control"));
    EXPECT_EQ(f.DesdeGama->text() + u'|' + f.HastaGama->text(), QStringLiteral("G1|G1"));
    // The form empties the presets as it takes them, so they serve one opening only.
    EXPECT_TRUE(GamaDesdeListado.isEmpty() && GamaHastaListado.isEmpty());
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("GAMA"));
    const auto [cabeceras, lineas] = Generar(QStringLiteral("Prefijo, Descripcion, NivelModificacion, DatosHistorico"),
                                             QStringLiteral("Prefijo, Linea, LineaGama, Descripcion, Especificacion"));
    // History is one text with a line per entry, written as level, colon and change, each ending
    // in a line break: level A with 'Alta' gives "A: Alta\r\n".
    EXPECT_EQ(cabeceras, QStringList{QStringLiteral("G1|Patas|B|A: Alta\r\nB: Rosca M8\r\n")});
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("G1|10|10|Longitud\r\nMedida con calibre|12,5...12,7"),
                                   QStringLiteral("G1|20|20|Rosca\r\n|")}));

    // With the presets used up, the second form falls back to the open range, from empty to twenty
    // z's. From here on f refers to a deleted form.
    TfCALILGAM &g = Abrir();
    EXPECT_EQ(g.DesdeGama->text() + u'|' + g.HastaGama->text(), QStringLiteral("|") + QString(20, u'z'));
    EXPECT_TRUE(g.IncorporarDescripcionAmpliada->isChecked() && g.pbAgruparPorArticulo->isChecked());
    EXPECT_FALSE(g.pbImprimirGamasDocumentos->isChecked());
    EXPECT_FALSE(g.NumerosDocumento->isEnabled());
}

TEST_P(ListadoGamas, PorCodigosUnaGamaSinHistoricoDejaSusColumnasVacias)
{
    TfCALILGAM &f = Abrir();
    f.DesdeGama->setText(QStringLiteral("G"));
    f.HastaGama->setText(QStringLiteral("Gz"));
    f.IncorporarDescripcionAmpliada->setChecked(false);
    const auto [cabeceras, lineas] = Generar(QStringLiteral("Prefijo, Descripcion, DatosHistorico, FechaRealizacionHistorico"),
                                             QStringLiteral("Prefijo, Linea, Descripcion"));
    // The history dates were never filled in, so G1's two entries give two empty lines,
    // "\r\n\r\n", keeping one line per entry beside the history text. G2 has no entries and gets
    // no line at all in either column.
    EXPECT_EQ(cabeceras, (QStringList{QStringLiteral("G1|Patas|A: Alta\r\nB: Rosca M8\r\n|\r\n\r\n"),
                                      QStringLiteral("G2|Tablero O'Neil||")}));
    // With the extended description off, the descriptions come without the trailing line break.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("G1|10|Longitud"), QStringLiteral("G1|20|Rosca"), QStringLiteral("G2|5|Planitud")}));
}

TEST_P(ListadoGamas, PorArticulosAgrupadosUnDocumentoPorArticuloConUnContador)
{
    TfCALILGAM &f = Abrir();
    f.DesdeArticulo->setText(QStringLiteral("MESA"));
    f.HastaArticulo->setText(QStringLiteral("SILLA"));
    f.HastaGama->setText(QStringLiteral("GZ"));
    const auto [cabeceras, lineas] = Generar(QStringLiteral("Prefijo, CodigoGama"), QStringLiteral("Prefijo, Linea, CodigoGama, LineaGama"));
    // H9 lies outside the plan range; MESA names G1 twice.
    EXPECT_EQ(cabeceras, (QStringList{QStringLiteral("MESA|"), QStringLiteral("PATA|"), QStringLiteral("SILLA|")}));
    // Linea is one counter that runs on across documents: MESA takes 1 to 3 and PATA goes on at 4.
    // LineaGama keeps the number within the plan. SILLA has no plans, so it gets a header without
    // lines.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("MESA|1|G1|10"), QStringLiteral("MESA|2|G1|20"), QStringLiteral("MESA|3|G2|5"),
                                   QStringLiteral("PATA|4|G1|10"), QStringLiteral("PATA|5|G1|20")}));
}

TEST_P(ListadoGamas, PorArticulosSinAgruparUnDocumentoPorArticuloYGama)
{
    TfCALILGAM &f = Abrir();
    f.DesdeArticulo->setText(QStringLiteral("MESA"));
    f.HastaArticulo->setText(QStringLiteral("PATA"));
    f.HastaGama->setText(QStringLiteral("GZ"));
    f.pbAgruparPorArticulo->setChecked(false);
    const auto [cabeceras, lineas] = Generar(QStringLiteral("Prefijo, CodigoGama"), QStringLiteral("Prefijo, Linea"));
    // Ungrouped, the prefix is the article padded on the left to 30 characters and then the plan
    // code: 26 spaces plus the 4 letters of MESA, followed by G1.
    const QString mesa = QString(26, u' ') + QStringLiteral("MESA"), pata = QString(26, u' ') + QStringLiteral("PATA");
    EXPECT_EQ(cabeceras, (QStringList{mesa + QStringLiteral("G1|G1"), mesa + QStringLiteral("G2|G2"), pata + QStringLiteral("G1|G1")}));
    // G1 has two lines and is listed for both articles, and G2 adds one for MESA: 2 + 1 + 2.
    EXPECT_EQ(lineas.size(), 5);

    // A lower article bound without its upper one selects no article.
    f.HastaArticulo->setText(QString());
    // The lower bound alone keeps the listing on articles. Had it fallen back to the plan range,
    // up to GZ, G1 and G2 would have come out.
    EXPECT_EQ(Generar(QStringLiteral("Prefijo"), QStringLiteral("Prefijo")).first, QStringList());
}

TEST_P(ListadoGamas, PorOperacionesCadaGamaUnaVezYSinLasQueNoExisten)
{
    TfCALILGAM &f = Abrir();
    // click() emits the clicked signal as a user would, which setChecked() doesn't; the number box
    // is expected to react to it.
    f.pbImprimirGamasDocumentos->click();
    EXPECT_TRUE(f.NumerosDocumento->isEnabled());
    // Sequence 20 names G1 and O'2, which is no plan; 99 is no operation.
    f.NumerosDocumento->setPlainText(QStringLiteral("55/20\n55/20\n55/99\nx/y"));
    // Gives operation 10 a plan of its own before the listing is generated, so that a second plan
    // comes in through another operation of the same order.
    Ejecutar(QStringLiteral("UPDATE OORDEN SET CodigoGama = 'G2' WHERE NumeroOrden = 55 AND NumeroSecuencia = 10"));
    f.NumerosDocumento->appendPlainText(QStringLiteral("55/10"));
    const auto [cabeceras, lineas] = Generar(QStringLiteral("Prefijo, CodigoGama"), QStringLiteral("Prefijo, Linea"));
    // Operation 55/20 is typed twice but G1 appears once, and the unknown operation and the text
    // that isn't a number pair are passed over without stopping the rest.
    EXPECT_EQ(cabeceras, (QStringList{QStringLiteral("G1|G1"), QStringLiteral("G2|G2")}));
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("G1|10"), QStringLiteral("G1|20"), QStringLiteral("G2|5")}));
}

TEST_P(ListadoGamas, SinFormatoAvisaYConFormatoImprimeUnPdf)
{
    TfCALILGAM &f = Abrir();
    f.DesdeGama->setText(QStringLiteral("G2"));
    f.HastaGama->setText(QStringLiteral("G2"));
    f.VisualizacionPrevia->setChecked(false);
    const QString pdf = dir.filePath(QStringLiteral("gamas.pdf"));
    // Sends the output straight to this file. With the preview also off, the run needs nobody at
    // the screen.
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + pdf;
    f.pbListarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(f.Listando);
    const QString texto = TextoPdf(pdf);
    // The texts come from both tables: G2's description from the header, its line and that line's
    // extended description from the lines.
    for (const char *esperado : {"GAMA DE CONTROL", "Tablero O'Neil", "Planitud", "Regla"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();

    // The format is removed before the form is opened again, so the new form has none to pick and
    // listing must end in the warning.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO WHERE TipoDocumento = 'Gama Control'"));
    TfCALILGAM &g = Abrir();
    g.pbListarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe definir el Formato del Impreso")});
}

TEST_P(ListadoGamas, FormatoSuministradoSoloImprimeColumnasDelListado)
{
    // Header and line columns are put together, so a field passes if either table has it; this
    // doesn't tell whether it's printed in the right part.
    const QSet<QString> columnas = ColumnasScript(TfCALILGAM::ScriptTemporal()) + ColumnasScript(TfCALILGAM::ScriptLTemporal());
    const QString texto =
        Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE TipoDocumento = 'Gama Control'")).join(QStringLiteral("\r\n"));
    ASSERT_FALSE(texto.isEmpty());
    const QStringList campos = CamposFormato(texto);
    // Without this check an empty field list would let the loop below pass having compared
    // nothing.
    ASSERT_FALSE(campos.isEmpty());
    for (const QString &campo : campos) EXPECT_TRUE(columnas.contains(campo)) << campo.toStdString();
}

} // namespace
