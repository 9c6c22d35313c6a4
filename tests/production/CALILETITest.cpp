// The inspection labels listing: its presets and the kind of label, its checks, the quantity of
// the chosen kinds of parts, the copies, and the lot, article, account and delivery date of
// each kind of inspected document; on the embedded engine and on a PostgreSQL site (under
// scripts/pg_cluster; without a cluster those runs skip themselves); a receipt-inspection label
// printed to PDF with its shipped format, its values whole and its DataMatrix code read back.
#include "OrdenFabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "platform/db/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "production/CALILETI.h"
#include "ImpresosPrueba.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Every case runs once per engine. The overrides below hand the base class the extra tables, the
// site and the configuration, and they read sitio, which SetUp fills before it calls the base.
class ListadoEtiquetas : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    // The tables this listing needs besides those of the orders. The label formats are kept in
    // IMPRESO, and the extended descriptions come from ARTICULO.
    QStringList TablasAdicionales() const override
    {
        return {QStringLiteral("IMPRESO"), QStringLiteral("RESPDOC"), QStringLiteral("ARTICULO"),
                QStringLiteral("CTRLIMPR")};
    }

    void SetUp() override
    {
        // The site must exist before the base SetUp runs, because SitioDatos and
        // PrepararConfiguracion look at it. On the embedded engine it stays null.
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // Set before the base SetUp, so that if the base skips or fails halfway its TearDown still
        // runs.
        iniciado = true;
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearImpresosPorDefecto(*nucleo);
        Ejecutar(QStringLiteral("UPDATE ORDEN SET FechaEntrega = '2024-02-01' WHERE Numero = 55"));
        // One inspection for each form of reference: 21 an order operation, 22 a receipt without a
        // line, 23 a line of a customer's order, 24 a receipt with its line, and 25 an order
        // number that is not a number. Only 21 has parts in all four quantities.
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, CodigoGama, Cantidad, CantidadDefectuosas, "
                                "CantidadRecuperable, CantidadRetenida, Observaciones) VALUES "
                                "(21, 'OF:55/20', 'G1', 12.0, 1.5, 0.25, 2.5, 'Rayas ''leves'''), "
                                "(22, '41', '', 100.5, 0, 0, 0, ''), (23, 'PP:7/2', '', 3.5, 0, 0, 0, ''), "
                                "(24, '41/2', '', 0.5, 0, 0, 0, ''), (25, 'OF:5x/20', '', 1, 0, 0, 0, '')"));
        // This movement of operation 55/20 is where label 21 gets its lot L-55, account 3 and
        // version V2.
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, TipoMovimiento, CodigoCuenta, NumeroDocumento, "
                                "LineaDocumento, NumeroLote, Version) VALUES (1, 'PATA', 'EOF', 3, 55, 20, 'L-55', 'V2')"));
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (41, 7, '2024-03-01')"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, NumeroLote, Version) VALUES "
                                "(41, 1, 'TORN', 'L-9', 'A'), (41, 2, 'ARAN', '', '')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, FechaEntrega) VALUES (7, 2, 'TORN', '2024-04-15')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, DescripcionAmpliada) VALUES ('TORN', 'Tornillo', 'M8 ''zincado''')"));
        // The kind of label is a global that the form reads on opening, so it is emptied here and
        // again in TearDown to keep one case from choosing the label of the next.
        TipoEtiquetaListado.clear();
        dialogos.clear();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after SetUp has skipped. Without a cluster the base was
        // never set up, so there is nothing for it to take down.
        if (!iniciado) return;
        delete forma;
        forma = nullptr;
        TipoEtiquetaListado.clear();
        OrdenFabricacion::TearDown();
    }

    TfCALILETI *Abrir()
    {
        // The form picks up the kind of label and the ranges while it is being built, so a case
        // sets those globals first and then calls this.
        delete forma;
        forma = new TfCALILETI(QCoreApplication::instance());
        return forma;
    }

    // Fills a temporary table through the form and returns its rows as text, with the columns
    // joined by bars. An inspection gives one row however many labels it needs, because the copies
    // are a column of that row.
    QStringList Generar(const QString &columnas)
    {
        TfGENELIMP motor(QCoreApplication::instance());
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfCALILETI::ScriptTemporal(), -1));
        forma->GenerarEtiquetas(motor);
        QStringList filas;
        for (motor.Temporal->First(); !motor.Temporal->Eof(); motor.Temporal->Next()) {
            QStringList valores;
            for (const QString &c : columnas.split(u',')) valores << motor.Temporal->FieldByName(c.trimmed())->AsString();
            filas << valores.join(u'|');
        }
        return filas;
    }

    TfCALILETI *forma = nullptr;
    // The site the databases the suite's first case kept are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    // Only a PostgreSQL run rewrites the configuration to point at its own database. The embedded
    // engine keeps the file as it was given.
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    // Null on the embedded engine. It is released with the fixture, after TearDown has finished
    // with the database.
    std::unique_ptr<TestSite> sitio;
    // Tells TearDown whether the base SetUp was reached.
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, ListadoEtiquetas, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(ListadoEtiquetas, SinPresetsEtiquetaDeOFYRangosPorDefecto)
{
    Abrir();
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Listado de Etiquetas de Inspecciones"));
    EXPECT_TRUE(forma->EtiquetaInspeccionOF->isChecked());
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ETIOPE"));
    EXPECT_EQ(forma->DesdeInforme->text() + u'|' + forma->HastaInforme->text() + u'|' + forma->NumeroCopias->currentText(),
              QStringLiteral("0|999999999|1"));
    // Twenty letters z sort after the digits and capitals that references begin with, so the
    // default upper bound leaves the range open.
    EXPECT_EQ(forma->HastaDocumento->text(), QString(20, u'z'));
    for (QCheckBox *c : {forma->ListarPiezasBuenas, forma->ListarPiezasDefectuosas, forma->ListarPiezasRecuperables,
                         forma->ListarPiezasRetenidas})
        EXPECT_TRUE(c->isChecked());

    // The caller's side of the presets: the kind of label, the range of reports and the range of
    // documents are all left in globals before the form opens.
    TipoEtiquetaListado = QStringLiteral("Recepcion");
    InformeDesdeEtiquetas = InformeHastaEtiquetas = QStringLiteral("22");
    DocumentoDesdeEtiquetas.clear();
    DocumentoHastaEtiquetas = QString(20, u'z');
    Abrir();
    EXPECT_TRUE(forma->EtiquetaInspeccionRecepcion->isChecked());
    // The receipt labels' formats offer the inspection's own, shipped beside the receipt's.
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ETIRECEINS"));
    EXPECT_EQ(forma->DesdeInforme->text() + u'|' + forma->HastaInforme->text(), QStringLiteral("22|22"));
    // The form empties the preset once it has used it, so the next opening gets the default range.
    EXPECT_TRUE(InformeDesdeEtiquetas.isEmpty());
    EXPECT_EQ(Generar(QStringLiteral("NumeroInforme")), QStringList{QStringLiteral("22")});
}

TEST_P(ListadoEtiquetas, LaCantidadSumaLasPiezasElegidasYLasCopiasPorCantidad)
{
    Abrir();
    forma->DesdeInforme->setText(QStringLiteral("21"));
    forma->HastaInforme->setText(QStringLiteral("21"));
    // With the four kinds ticked the quantity is 12 + 1.5 + 0.25 + 2.5 = 16.25.
    EXPECT_EQ(Generar(QStringLiteral("Cantidad, NumeroCopias, Observaciones")), QStringList{QStringLiteral("16,25|1|Rayas 'leves'")});
    forma->NumeroCopias->setEditText(QStringLiteral("Por Cantidad"));
    forma->ListarPiezasBuenas->setChecked(false);
    // Without the good parts the quantity drops to 1.5 + 0.25 + 2.5 = 4.25, yet the copies are
    // still 12: they follow the inspection's own quantity and not the sum of the ticked kinds.
    EXPECT_EQ(Generar(QStringLiteral("Cantidad, NumeroCopias")), QStringList{QStringLiteral("4,25|12")});
    for (QCheckBox *c : {forma->ListarPiezasDefectuosas, forma->ListarPiezasRecuperables, forma->ListarPiezasRetenidas})
        c->setChecked(false);
    forma->NumeroCopias->setEditText(QStringLiteral("3"));
    // With no kind ticked the label is still listed, with quantity 0, and a typed number of copies
    // is used as it stands.
    EXPECT_EQ(Generar(QStringLiteral("Cantidad, NumeroCopias")), QStringList{QStringLiteral("0|3")});
}

TEST_P(ListadoEtiquetas, ElOrigenDeCadaDocumento)
{
    // An order reference whose order is not found has the zero date, as a text that is no date.
    Abrir();
    // The delivery date comes from a different place for each document: the order for 21, the date
    // of entry for 22 and 24, and the line of the customer's order for 23. Label 23 takes nothing
    // but that date, although its line has an article. In 25 the text 5x matches no order, so the
    // date stays at zero, 30/12/1899.
    EXPECT_EQ(Generar(QStringLiteral("NumeroInforme, NumeroLote, CodigoArticulo, CodigoCuenta, Version, FechaEntrega, NumeroEntrada, "
                                     "DescripcionAmpliada")),
              (QStringList{QStringLiteral("21|L-55|PATA|3|V2|01/02/2024|0|"),
                           QStringLiteral("22|L-9|TORN|7|A|01/03/2024|41|M8 'zincado'"),
                           QStringLiteral("23|||0||15/04/2024|0|"), QStringLiteral("24||ARAN|7||01/03/2024|41|"),
                           QStringLiteral("25|||0||30/12/1899|0|")}));
}

TEST_P(ListadoEtiquetas, LasComprobacionesDetienenElListado)
{
    Abrir();
    // Each entry has one wrong value and one good one, so a single message is due, and it must
    // name the wrong box.
    const struct
    {
        const char *desde, *copias, *aviso;
    } casos[] = {{"12a", "1", "Desde Informe"}, {"0", "abc", "Numero Copias"}};
    // The same form serves both rounds, because each round writes both boxes again and nothing
    // wrong is carried over.
    for (const auto &c : casos) {
        forma->DesdeInforme->setText(QString::fromLatin1(c.desde));
        forma->NumeroCopias->setEditText(QString::fromLatin1(c.copias));
        dialogos.clear();
        EXPECT_FALSE(forma->ValidacionListadoOK()) << c.aviso;
        ASSERT_EQ(dialogos.size(), 1);
        EXPECT_TRUE(dialogos.first().contains(QString::fromLatin1(c.aviso))) << dialogos.first().toStdString();
    }
    forma->DesdeInforme->setText(QStringLiteral("0"));
    // The words Por Cantidad are accepted where abc was refused, although neither is a number.
    forma->NumeroCopias->setEditText(QStringLiteral("Por Cantidad"));
    EXPECT_TRUE(forma->ValidacionListadoOK());
}

// A receipt-inspection label prints with the shipped format made from the listing's columns:
// the report and its document, the article, lot and version whole, the supplier, the receipt
// and its date, and the report's number as a DataMatrix code. A company without that format
// keeps the first receipt-label format. The operation label of an order prints its whole
// version too.
TEST_P(ListadoEtiquetas, EtiquetaDeInspeccionDeRecepcionAPdf)
{
    // The printed file is read back with external programs, so the case skips itself on a machine
    // that lacks one of them, before it inserts anything of its own.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("dmtxread")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftotext, pdftoppm and dmtxread are needed";
    CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
    QDir().mkpath(CarpetaTemporal);
    // Receipt 43 has a long article code, lot and version, so that a field too narrow on the label
    // would show as a cut text.
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (43, 815, '2026-03-09')"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, NumeroLote, Version) VALUES "
                            "(43, 2, 'TORNILLO-ACERO-M8X40-ZN', 'LOTE-2026-03-0001234', 'VERSION-2026-03-ABCD')"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, DescripcionAmpliada) VALUES "
                            "('TORNILLO-ACERO-M8X40-ZN', 'Tornillo', 'Cabeza hexagonal')"));
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, CodigoGama, Cantidad, CantidadDefectuosas, "
                            "CantidadRecuperable, CantidadRetenida, NivelModificacion) VALUES (3107, '43/2', 'G-REC', 12.5, 0, 0, 0, 'B')"));
    TipoEtiquetaListado = QStringLiteral("Recepcion");
    InformeDesdeEtiquetas = InformeHastaEtiquetas = QStringLiteral("3107");
    DocumentoDesdeEtiquetas.clear();
    DocumentoHastaEtiquetas = QString(20, u'z');
    Abrir();
    ASSERT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ETIRECEINS"));
    const QString archivo = dir.filePath(QStringLiteral("inspeccion.pdf"));
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(forma->pbListar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(archivo));
    const QString texto = TextoPdf(archivo);
    // The quantity is 12,50 here because the format prints two decimals, while the listing's
    // column reads as 12,5.
    for (const char *esperado : {"Informe: 3107", "Doc.: 43/2", "TORNILLO-ACERO-M8X40-ZN", "Cabeza hexagonal", "Cantidad: 12,50",
                                 "Lote: LOTE-2026-03-0001234", "Versión: VERSION-2026-03-ABCD", "Nivel: B", "Proveedor: 815",
                                 "Entrada: 43", "F.Entrada: 09/03/2026", "Gama: G-REC"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    // The decoded text is trimmed so that blanks or a line end around it do not spoil the
    // comparison.
    EXPECT_EQ(DataMatrixPdf(archivo, 1).trimmed(), QStringLiteral("3107"));

    // An order's operation label has room for the whole version and the plan beside it.
    Ejecutar(QStringLiteral("UPDATE MOVIMTO SET Version = 'VERSION-2026-03-WXYZ' WHERE Numero = 1"));
    // Only the number range was consumed along with the other presets of the first form, so the
    // whole set is written again for the second kind of label.
    TipoEtiquetaListado = QStringLiteral("OF");
    InformeDesdeEtiquetas = InformeHastaEtiquetas = QStringLiteral("21");
    DocumentoDesdeEtiquetas.clear();
    DocumentoHastaEtiquetas = QString(20, u'z');
    Abrir();
    ASSERT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ETIOPE"));
    // The same path is used again. If the first label stayed there, the check that the file exists
    // would pass even with nothing printed.
    QFile::remove(archivo);
    // Abrir has built a new form, so the printer and the preview set on the previous one no longer
    // count.
    forma->ImpresoraIncondicional = QStringLiteral("PDF:") + archivo;
    forma->VisualizacionPrevia->setChecked(false);
    forma->pbListarClick(forma->pbListar);
    ASSERT_TRUE(QFile::exists(archivo));
    const QString operacion = TextoPdf(archivo);
    for (const char *esperado : {"Informe: 21", "Doc.: OF:55/20", "PATA", "Lote: L-55", "Versión: VERSION-2026-03-WXYZ", "Gama: G1"})
        EXPECT_TRUE(operacion.contains(QString::fromUtf8(esperado))) << esperado << '\n' << operacion.toStdString();

    // Without the inspection's format the first receipt-label format is chosen, as before.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO WHERE Codigo = 'ETIRECEINS'"));
    // Only the kind of label matters now, since this form is opened to see which format it chooses
    // and lists nothing.
    TipoEtiquetaListado = QStringLiteral("Recepcion");
    Abrir();
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ETIRECE"));
}

} // namespace
