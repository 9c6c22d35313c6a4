// The non-conformity query: the checks of its options, the statement of the ranges,
// situations and types, the related-document range on the loaded rows, the calculated
// fields, the totals and the sorting by a column title; on the embedded engine and on a
// PostgreSQL site (under scripts/pg_cluster; without a cluster those runs skip themselves).
#include "OrdenFabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALICINC.h"

#include <QCheckBox>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Runs the non-conformity query form against a small seeded company, once for each engine. SetUp
// prepares the site and the rows, Abrir replaces the form in forma, and the cases set its options,
// call its click handlers directly and read the result back through Informes. Warnings gather in
// dialogos, which is cleared after seeding and after each opening, so what a case finds there
// comes from its own actions. The skip for an absent cluster comes before the base SetUp, and
// iniciado tells TearDown whether there is anything to undo.
class ConsultaNoConformidad : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    QStringList TablasAdicionales() const override
    {
        return {QStringLiteral("NOCONFM"), QStringLiteral("OPERARIO"), QStringLiteral("CLIENTE"),
                QStringLiteral("PROVEEDR"), QStringLiteral("ARTICULO"), QStringLiteral("LALBARAN")};
    }

    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            // sitio is filled before the base SetUp because SitioDatos and PrepararConfiguracion
            // both choose by it. While it is null they give an empty name and write nothing, as in
            // the Sqlite runs.
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // GoogleTest calls TearDown even after a skip in SetUp. Set here, past the cluster check,
        // the flag keeps TearDown from undoing a base SetUp that never ran.
        iniciado = true;
        OrdenFabricacion::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be checked again before the inserts.
        if (IsSkipped() || HasFatalFailure()) return;
        // An empty data folder must coincide with the Postgres parameter. Otherwise a run could
        // pass while working on the wrong engine.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (2, 'Ana Pérez')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería O''Neil')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TORN', 'Tornillo 4,5 mm')"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad) VALUES (41, 2, 'TORN', 100.5)"));
        // Inspection 3 leads to 'OF:55/20' and inspection 5 to '41/2'. Reports 58 and 59 refer to
        // them as 'II:3' and 'II:5', while the 'II:404' of report 60 has no row here.
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Cantidad) VALUES (3, 'OF:55/20', 12.5), "
                                "(5, '41/2', 2.5)"));
        // Each report covers one branch: 57 has a supplier, an article and a receipt, 58 to 60
        // come from inspections, 61 has a NULL document, 62 is the resolved one and 63 has a NULL
        // situation. The quantities all differ, so totals and sort orders can tell the rows apart.
        Ejecutar(QStringLiteral(
            "INSERT INTO NOCONFM (NumeroInforme, Fecha, Origen, NumeroDocumento, CodigoCuenta, CodigoArticulo, Cantidad, TipoNC, "
            "Situacion, OpAccCorrectora) VALUES "
            "(57, '2025-05-03', 'Proveedor', 'RE:41/2', 7, 'TORN', 12.5, 'Inutilidad', 'No Resuelto', 2), "
            "(58, '2025-06-10', 'Inspeccion', 'II:3', 0, '', 2.5, 'Retenida', 'No Resuelto', 0), "
            "(59, '2025-06-11', 'Inspeccion', 'II:5', 0, '', 1.25, 'Normal', 'No Resuelto', 0), "
            "(60, '2025-06-12', 'Inspeccion', 'II:404', 0, '', 0.5, 'Normal', 'No Resuelto', 0), "
            "(61, '2025-06-13', 'Interno', NULL, 0, 'OF:55/10', 3, 'Recuperable', 'No Resuelto', 0), "
            "(62, '2025-06-14', 'Interno', 'OT:pieza ''A''', 0, '', 4, 'Improcedente', 'Resuelto', 0), "
            "(63, '2025-06-15', 'Interno', 'OT:9', 0, '', 8, 'Normal', NULL, 0)"));
        dialogos.clear();
    }

    void TearDown() override
    {
        if (!iniciado) return;
        // The form goes before the base TearDown takes down what it works on. Deleting is harmless
        // when no case opened one, since the pointer is then null.
        delete forma.data();
        OrdenFabricacion::TearDown();
    }

    TfCALICINC &Abrir()
    {
        delete forma.data();
        forma = new TfCALICINC(QCoreApplication::instance());
        // Drops whatever opening the form reported, so that cases can compare the whole list.
        dialogos.clear();
        return *forma;
    }

    // The report numbers of the rows the query shows, in their order.
    QStringList Informes()
    {
        QStringList numeros;
        // A closed dataset gives an empty list, the same answer as a query without rows. Cases
        // that must tell them apart check Active() themselves.
        if (!forma->ClientDataSet1->Active()) return numeros;
        for (forma->ClientDataSet1->First(); !forma->ClientDataSet1->Eof(); forma->ClientDataSet1->Next())
            numeros << forma->ClientDataSet1->FieldByName(QStringLiteral("NumeroInforme"))->AsString();
        // The walk leaves the cursor past the end. Going back to the first row lets a case read
        // fields right after calling this.
        forma->ClientDataSet1->First();
        return numeros;
    }

    // Finds a grid column by its field name and gives nullptr when the grid has no such column.
    TColumn *Columna(const char *campo) const
    {
        for (int i = 0; i < forma->DBGrid1->Columns().Count(); ++i)
            if (forma->DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) return forma->DBGrid1->Columns()[i];
        return nullptr;
    }

    // The site the databases the suite's first case kept are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    // The form has the application as parent, and a QPointer turns null if the form is destroyed
    // by some other path, so the deletes above never meet a dangling pointer.
    QPointer<TfCALICINC> forma;
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, ConsultaNoConformidad, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(ConsultaNoConformidad, SeAbreVaciaConSusRangosIniciales)
{
    TfCALICINC &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Consulta de Informes de No Conformidad"));
    // The six bounds are joined into one string, so a single comparison covers them all. The lower
    // document bound is empty and the upper one is twenty letters z.
    EXPECT_EQ(QStringList({f.EditDesdeInforme->text(), f.EditHastaInforme->text(), f.EditDesdeFecha->text(), f.EditHastaFecha->text(),
                           f.EditDesdeDocumento->text(), f.EditHastaDocumento->text()})
                  .join(u'|'),
              QStringLiteral("0|999999999|01/01/1990|31/12/9940||") + QString(20, u'z'));
    EXPECT_FALSE(f.Resueltos->isChecked());
    EXPECT_TRUE(f.NoResueltos->isChecked());
    EXPECT_FALSE(f.ClientDataSet1->Active());
}

TEST_P(ConsultaNoConformidad, LasOpcionesIncorrectasAvisanYNoConsultan)
{
    TfCALICINC &f = Abrir();
    f.EditDesdeInforme->setText(QStringLiteral("12a"));
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El valor de Desde Informe es incorrecto! Repita por favor.")});
    EXPECT_FALSE(f.ClientDataSet1->Active());

    f.EditDesdeInforme->setText(QStringLiteral("0"));
    // 31 February does not exist. The count of dialogs is checked here, not their text.
    f.EditHastaFecha->setText(QStringLiteral("31/02/25"));
    dialogos.clear();
    f.pbAplicarClick(nullptr);
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_FALSE(f.ClientDataSet1->Active());

    f.EditHastaFecha->setText(QStringLiteral("31/12/9940"));
    for (QCheckBox *c : {f.Inutilidad, f.Recuperable, f.Retenida, f.Normal, f.Improcedente, f.NoResueltos}) c->setChecked(false);
    dialogos.clear();
    f.pbAplicarClick(nullptr);
    // Both warnings come from one click, the types first and then the situations: the first
    // missing choice does not hide the second.
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡Debe escoger algun Tipo de No Conformidad!"),
                                     QStringLiteral("A|¡Debe escoger algun Tipo de Situación!")}));
    EXPECT_FALSE(f.ClientDataSet1->Active());
}

TEST_P(ConsultaNoConformidad, LaSentenciaLlevaRangosSituacionesYTiposFijos)
{
    TfCALICINC &f = Abrir();
    f.EditDesdeDocumento->setText(QStringLiteral("O'"));
    f.Retenida->setChecked(false);
    f.Normal->setChecked(false);
    const QString sql = f.SentenciaConsulta();
    // The typed apostrophe is doubled inside the literal, so O' becomes 'O''' and cannot end the
    // string early.
    EXPECT_TRUE(sql.contains(QStringLiteral("NumeroDocumento >= 'O'''"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral(" AND Situacion = 'No Resuelto'"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral(" AND TipoNC IN ('Inutilidad','Recuperable','Improcedente')"))) << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" ORDER BY Fecha, NumeroDocumento")));
    // The memos are not read.
    for (const char *memo : {", DescripcionNC", ", MotivoNC", "Observaciones"})
        EXPECT_FALSE(sql.contains(QLatin1String(memo))) << memo;

    // Every box off: only reports without situation, of no type.
    for (QCheckBox *c : {f.Inutilidad, f.Recuperable, f.Improcedente, f.NoResueltos}) c->setChecked(false);
    // With no type ticked the list is IN ('') and not an empty IN (), which would not be valid
    // SQL.
    const QString vacia = f.SentenciaConsulta();
    EXPECT_TRUE(vacia.contains(QStringLiteral(" AND (Situacion IS NULL OR Situacion = '') AND TipoNC IN ('')"))) << vacia.toStdString();
}

TEST_P(ConsultaNoConformidad, AplicarMuestraLosInformesPorNumeroConSusDatos)
{
    TfCALICINC &f = Abrir();
    f.pbAplicarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // An empty lower document bound also admits the report without document (61).
    EXPECT_EQ(Informes(), (QStringList{"57", "58", "59", "60", "61"}));
    TClientDataSet *c = f.ClientDataSet1;
    const auto campo = [c](const char *n) { return c->FieldByName(QString::fromLatin1(n))->AsString(); };
    EXPECT_EQ(campo("NombreOperario") + u'|' + campo("NombreCuenta") + u'|' + campo("DescripcionArticulo") + u'|'
                  + QString::number(c->FieldByName(QStringLiteral("CantidadDocumento"))->AsFloat()),
              QStringLiteral("Ana Pérez|Tornillería O'Neil|Tornillo 4,5 mm|100.5"));
    c->Next();
    // Row 58 goes through inspection 3, which supplies both the related document and the 12.5. The
    // report's own quantity is 2.5.
    EXPECT_EQ(campo("DocumentoRelacionado") + u'|' + QString::number(c->FieldByName(QStringLiteral("CantidadDocumento"))->AsFloat()),
              QStringLiteral("OF:55/20|12.5"));
    // The visible rows add up to 19.75. The caption carries a trailing space that the comparison
    // has to include.
    EXPECT_EQ(f.EditTotalCantidad->Caption(), FormatFloat(PlantillasNumericas[1], 12.5 + 2.5 + 1.25 + 0.5 + 3) + u' ');

    // Both situations: no condition, the report without situation (63) included.
    f.Resueltos->click();
    // The click on the box queries again by itself, with no call to pbAplicarClick.
    EXPECT_EQ(Informes(), (QStringList{"57", "58", "59", "60", "61", "62", "63"}));
    // This click unticks the unresolved box and leaves the resolved one alone, so 63, whose
    // situation is NULL, drops out again along with the unresolved reports.
    f.NoResueltos->click();
    EXPECT_EQ(Informes(), (QStringList{"62"}));
}

TEST_P(ConsultaNoConformidad, ElRangoDeDocumentoRelacionadoSeAplicaALasInspecciones)
{
    TfCALICINC &f = Abrir();
    // The range is tested against the document behind an inspection: 'OF:55/20' of report 58 falls
    // inside and '41/2' of 59 outside. Reports 57 and 61 are not inspections and stay.
    f.EditDesdeDocRelacionado->setText(QStringLiteral("OF:"));
    f.EditHastaDocRelacionado->setText(QStringLiteral("OF:z"));
    f.pbAplicarClick(nullptr);
    // 59's inspection lies outside the range; 60's inspection is gone and shows.
    EXPECT_EQ(Informes(), (QStringList{"57", "58", "60", "61"}));
    EXPECT_EQ(f.EditTotalCantidad->Caption(), FormatFloat(PlantillasNumericas[1], 12.5 + 2.5 + 0.5 + 3) + u' ');
}

TEST_P(ConsultaNoConformidad, SinTotalesMuestraCeroYElPrimerTituloOrdenaDescendente)
{
    TfCALICINC &f = Abrir();
    f.pbAplicarClick(nullptr);
    f.pbTotales->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand after the state changes.
    f.pbTotalesClick(nullptr);
    EXPECT_EQ(f.EditTotalCantidad->Caption(), FormatFloat(PlantillasNumericas[1], 0) + u' ');

    f.pbAplicarClick(nullptr);
    f.TituloClick(Columna("Cantidad"));
    EXPECT_EQ(f.NombreIndice, QStringLiteral("CantidadDescendente"));
    // Descending quantities are 12.5, 3, 2.5, 1.25 and 0.5. The second click on the same title
    // reverses them.
    EXPECT_EQ(Informes(), (QStringList{"57", "61", "58", "59", "60"}));
    f.TituloClick(Columna("Cantidad"));
    EXPECT_EQ(Informes(), (QStringList{"60", "59", "58", "61", "57"}));
}

} // namespace
