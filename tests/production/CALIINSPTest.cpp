// The inspection entry: a new report's number and defaults, its lines from the control plan,
// the quantity and data proposed by its document, the document that cannot change, the mean
// value against its tolerance, posting a report when its last pending line is decided,
// a change of a complete report that leaves one posting or the one before, deleting a report
// in one unit of work (refused while a resolved non-conformity report needs a right the user
// lacks) and a number taken by another workstation meanwhile; on the
// embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without a cluster those
// runs skip themselves).
#include "OrdenFabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusg.h"
#include "genew/dialogos/Genemens.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/ClientDataSet.h"
#include "genew/datos/KRMDBGrid.h"
#include "production/CALICINC.h"
#include "production/CALIGAMA.h"
#include "production/CALIINSP.h"
#include "production/CALILETI.h"
#include "production/CALILINS.h"
#include "production/CALINCON.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QCheckBox>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A production module whose posting or reversal of work reports can be made to fail, as a
// refused stock movement or a report another workstation holds make them fail.
class ProduccionConFallos : public TMDProduccion
{
public:
    using TMDProduccion::TMDProduccion;
    // While fallarPosteo is set the call throws before the base class runs, so the failing post
    // writes nothing itself; whatever the caller had already done in its unit of work is what has
    // to be taken back.
    bool ActualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte) override
    {
        if (fallarPosteo) throw EAbort(QStringLiteral("posteo rechazado"));
        return TMDProduccion::ActualizarParte(CodigoOperario, Fecha, Hora, NumeroParte);
    }
    // This failure is reported by a false result, not an exception. The short circuit keeps the
    // base reversal from running at all, so the existing posting is untouched when the caller is
    // told it failed.
    bool DesactualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte) override
    {
        return !fallarReversion && TMDProduccion::DesactualizarParte(CodigoOperario, Fecha, Hora, NumeroParte);
    }
    // Both start false, so the double behaves as the real module. A case raises one just before a
    // single save and lowers it right after, otherwise the saves that follow would fail too.
    bool fallarPosteo = false, fallarReversion = false;
};

// Runs every case once per engine. The base fixture supplies the database and the order data; this
// class adds the quality tables, a production module that can fail on request, scripted answers to
// dialogs and the inspection form under test.
class EntradaInspecciones : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    // Tables the cases of this file use besides those of the base fixture. A case that needs
    // others, such as HGCNTROL and IMPRESO for the printing forms, creates them itself with
    // CrearTablasEmpresa.
    QStringList TablasAdicionales() const override
    {
        return {QStringLiteral("LGCNTROL"), QStringLiteral("DEMERITO"), QStringLiteral("OPERARIO"),
                QStringLiteral("NOCONFM"), QStringLiteral("ARTICULO"), QStringLiteral("RESPDOC"),
                QStringLiteral("PROVEEDR"), QStringLiteral("BONO"), QStringLiteral("PARTMAT"),
                QStringLiteral("CORDEN"), QStringLiteral("PARAPRIM"), QStringLiteral("INCIDENC"),
                QStringLiteral("PROCESO")};
    }

    void SetUp() override
    {
        // The skip returns from SetUp before iniciado is set, so TearDown does not take down a
        // base fixture that was never set up. The site is obtained before the base SetUp because
        // SitioDatos and PrepararConfiguracion answer from it.
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // Set before the base SetUp and not after it: if that one skips or fails half way,
        // TearDown still has to undo what it had begun.
        iniciado = true;
        OrdenFabricacion::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before touching a database that may not be open.
        if (IsSkipped() || HasFatalFailure()) return;
        // The production module is a global, so the one the base fixture made is deleted and
        // replaced by the double before any form uses it. Its creation handler is called by hand
        // here, and produccion keeps the same object under its own type so that cases can reach
        // the failure flags.
        delete MDProduccion;
        produccion = new ProduccionConFallos(QCoreApplication::instance());
        MDProduccion = produccion;
        MDProduccion->ModuloDatosCreate(MDProduccion);
        // Both tables start empty because the cases count on the first report being number 1 and
        // count lines without filtering by report.
        Ejecutar(QStringLiteral("DELETE FROM INSPECC"));
        Ejecutar(QStringLiteral("DELETE FROM LINSPECC"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (1, 'Ana O''Neil')"));
        // Plan G is the one Nuevo uses. Its three characteristics, 10, 20 and 30, are what give
        // each new report three lines.
        Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion, NivelModificacion, Modalidad, PiezasContables) VALUES "
                                "('G', 'Patas', 'B', 'Normal', 'NO')"));
        // Only characteristic 10 has a range, 10 to 20, so it is the one used to test a mean value
        // outside its tolerance; 20 and 30 accept free text such as a colour.
        Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Descripcion, Especificacion) VALUES ('G', 10, 'Longitud', "
                                "'10...20'), ('G', 20, 'Rosca', ''), ('G', 30, 'Color', '')"));
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (8841, 7, '2025-04-30')"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad) VALUES (8841, 2, 'TORN', 12.5)"));
        // An empty list of forbidden processes gives the user every right at the start; the
        // deletion case later writes one into the same setting to take it away.
        ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"), QString());
        // Answers the message dialogs without a user. Only questions (type C) and prompts (type P)
        // take an answer from the queue, in order; warnings and notices are accepted without using
        // one, so a case lists answers for its questions alone.
        responder = [this](TfGENEMENS &) {
            const bool pregunta = MensajeTipo == QLatin1String("C") || MensajeTipo == QLatin1String("P");
            // With the queue empty a question gets "No" and a prompt an empty text, so an
            // unforeseen question declines instead of stopping the run.
            const QString r = !pregunta || respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            // A prompt hands its text back through the global MensajeRespuesta and then closes as
            // accepted, whereas a yes or no question answers by its modal result.
            if (MensajeTipo == QLatin1String("P")) MensajeRespuesta = r;
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        // Forgets the messages of the set-up, since many cases compare the whole list and not just
        // one entry.
        dialogos.clear();
    }

    void TearDown() override
    {
        if (!iniciado) return;
        // The form goes before the base fixture takes down what its datasets work on. If a case
        // already destroyed it the QPointer is null and the delete does nothing.
        delete forma.data();
        OrdenFabricacion::TearDown();
    }

    // Gives each case a fresh form and an empty message list. Queued answers are left alone, so a
    // case may fill respuestas before or after opening.
    TfCALIINSP &Abrir()
    {
        delete forma.data();
        forma = new TfCALIINSP(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    // Reads the form's current record, including values not yet saved; checks of what was really
    // stored go through PrimeraFilaEmpresa instead.
    QString Campo(const char *nombre) { return forma->Table1->FieldByName(QString::fromLatin1(nombre))->AsString(); }
    // Assigns as text and does not start an edit, so the caller must have the dataset in insert or
    // edit already, by AgregarClick or Edit.
    void Poner(const char *nombre, const QString &valor) { forma->Table1->FieldByName(QString::fromLatin1(nombre))->SetAsString(valor); }
    // Counts in the database and not in the form's detail dataset, so it also sees lines left
    // behind by a report that is no longer current. The count comes back as text.
    QString Lineas(int informe)
    {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM LINSPECC WHERE NumeroInforme = %1").arg(informe));
    }
    // A new report of the document with plan G, saved.
    void Nuevo(const QString &documento)
    {
        // Saving may ask questions, so their answers must be queued before calling Nuevo. The
        // saved report stays current, which lets EstadoLinea work on its lines straight away.
        forma->AgregarClick(nullptr);
        Poner("NumeroDocumento", documento);
        Poner("CodigoGama", QStringLiteral("G"));
        Poner("CodigoOperario", QStringLiteral("1"));
        forma->GrabarDatos(forma->Table1);
    }
    // Sets one line's state through the form's own save, so the handlers that decide and post the
    // report run as they would for a user. The line is looked up by number alone, which relies on
    // Table2 holding the lines of the current report.
    void EstadoLinea(int linea, const QString &estado)
    {
        ASSERT_TRUE(forma->Table2->Locate(QStringLiteral("Linea"), Variant(linea)));
        forma->Table2->Edit();
        forma->Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(estado);
        forma->GrabarDatos(forma->Table2);
    }

    // Guarded because the form belongs to the application object and may be destroyed elsewhere
    // before TearDown.
    QPointer<TfCALIINSP> forma;
    // Another pointer to the object in MDProduccion, kept for its failure flags; this fixture does
    // not delete it.
    ProduccionConFallos *produccion = nullptr;
    // Answers still to be given, first in first out. The responder removes each one as it is used.
    QStringList respuestas;
    // The site the databases the suite's first case kept are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    // On PostgreSQL it writes the case's database into the configuration file; on the embedded
    // engine sitio is null and the file stays as the base made it.
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    // Null on the embedded engine, which is how the two overrides above tell the engines apart. It
    // is released with the fixture object, after TearDown has finished with the database.
    std::unique_ptr<TestSite> sitio;
    // Tells TearDown whether the base SetUp was reached at all.
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, EntradaInspecciones, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// Checks the defaults twice over: first on a report that is cancelled, then on one that is saved
// with the document and the plan supplying the rest.
TEST_P(EntradaInspecciones, UnInformeNuevoTomaSusValoresYLasLineasDeSuGama)
{
    TfCALIINSP &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Inspecciones"));
    f.AgregarClick(nullptr);
    EXPECT_EQ(Campo("NumeroInforme") + u'|' + Campo("PiezasContables") + u'|' + Campo("GradoAvance") + u'|' + Campo("Estado"),
              QStringLiteral("1|SI|3|Pendiente"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    // The cancelled report does not use up its number: the one saved next is again number 1.
    f.pbCancelarClick(nullptr);

    Nuevo(QStringLiteral("8841/2"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroInforme, CodigoCuenta, CodigoArticulo FROM INSPECC")),
              QStringLiteral("1|7|TORN"));
    // Asking for equal Linea and LineaGamaControl as well as the three numbers proves that the
    // lines keep the plan's numbering, which a plain count of three would not.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM LINSPECC WHERE NumeroInforme = 1 AND Estado = 'Pendiente' AND "
                                                "Linea = LineaGamaControl AND Linea IN (10, 20, 30)")),
              QStringLiteral("3"));
}

TEST_P(EntradaInspecciones, ElDocumentoProponeLaCantidadYSusDatos)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion) VALUES (1520, 'MESA', 100, 'Abierta')"));
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, "
                            "TipoOperacion) VALUES (1520, 30, 'MESA', 1, 100, 'Interna')"));
    // A work report of 40 finished pieces against operation 30 of order 1520, so that part of the
    // ordered quantity is already done when the inspection is entered.
    Informe parte;
    parte.secuencia = 30;
    parte.componente = "MESA";
    parte.terminada = 40;
    parte.parte = 9;
    Parte(parte, 1520);
    TfCALIINSP &f = Abrir();
    f.AgregarClick(nullptr);
    Poner("NumeroDocumento", QStringLiteral("OF:1520/30"));
    EXPECT_TRUE(f.ValidacionCamposOK(f.EditNumeroDocumento));
    // The proposal is what remains to be made: 100 ordered less 40 finished gives 60.
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), 60);

    Poner("NumeroDocumento", QStringLiteral("8841"));
    EXPECT_TRUE(f.ValidacionCamposOK(f.EditNumeroDocumento));
    // A receipt without a line identifies the supplier but no article, hence the empty second
    // part.
    EXPECT_EQ(Campo("CodigoCuenta") + u'|' + Campo("CodigoArticulo"), QStringLiteral("7|"));

    // References that cannot be resolved, each with its own warning. Order 1520 exists but has no
    // sequence 35, so the second is told apart from the missing order 99, and "88a1/2" shows that
    // a receipt number that is not numeric gets the ordinary warning for a line not found.
    const struct
    {
        const char *documento, *aviso;
    } malos[] = {{"OF:99/1", "¡No existe la Orden de Fabricación!"},
                 {"OF:1520/35", "¡No existe la Secuencia de la Orden de Fabricación!"},
                 {"8841/9", "¡No existe la Linea del Registro de Entrada!"},
                 {"88a1/2", "¡No existe la Linea del Registro de Entrada!"},
                 {"PP:7/1", "¡No existe la Linea del Pedido de Compras!"}};
    for (const auto &m : malos) {
        dialogos.clear();
        Poner("NumeroDocumento", QString::fromLatin1(m.documento));
        EXPECT_FALSE(f.ValidacionCamposOK(f.EditNumeroDocumento)) << m.documento;
        // Comparing the complete list means one warning and no more for each bad reference.
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|") + QString::fromUtf8(m.aviso)});
    }
    f.pbCancelarClick(nullptr);
}

// Contrasts two kinds of check: changing the document blocks the save, while a mean value out of
// range only warns.
TEST_P(EntradaInspecciones, ElDocumentoNoCambiaYElValorMedioSeAvisaPeroSeGraba)
{
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    f.Table1->Edit();
    Poner("NumeroDocumento", QStringLiteral("8841"));
    dialogos.clear();
    f.GrabarDatos(f.Table1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral(
                            "A|¡El Número de Documento no se puede cambiar!. Debe eliminar el registro y crear uno nuevo.")});
    // The stored document is read from the table, because the form's record may still hold the
    // refused text.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroDocumento FROM INSPECC")), QStringLiteral("8841/2"));

    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(10)));
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("ValorMedio"))->SetAsString(QStringLiteral("25"));
    dialogos.clear();
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Valor Medio no cumple con el rango de valores de las especificaciones!")});
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT ValorMedio FROM LINSPECC WHERE Linea = 10")), QStringLiteral("25"));
}

TEST_P(EntradaInspecciones, LaUltimaLineaPendienteDecideYPostea)
{
    // The quality settings under which a rejected inspection is expected to offer a non-conformity
    // report.
    Ejecutar(QStringLiteral("INSERT INTO PARACALI (IdRegistro, GenerarInformesNC) VALUES (1, 'SI')"));
    Abrir();
    Nuevo(QStringLiteral("8841/2"));
    EstadoLinea(10, QStringLiteral("Aceptado"));
    EstadoLinea(20, QStringLiteral("Aceptado"));
    dialogos.clear();
    // One answer is enough, for that offer; it is queued before the third line is saved because
    // the question comes up during the save.
    respuestas = {QStringLiteral("NO")};
    EstadoLinea(30, QStringLiteral("No Aceptado"));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|¿Desea generar un Informe de No Conformidad de la inspección?")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_NE(PrimeraFilaEmpresa(QStringLiteral("SELECT Estado FROM INSPECC")), QStringLiteral("Pendiente"));

    dialogos.clear();
    // A line already decided can change again. With all three accepted the report must end as
    // "Terminado" and the non-conformity question must not come back.
    EstadoLinea(30, QStringLiteral("Aceptado"));
    EXPECT_FALSE(dialogos.contains(QStringLiteral("C|¿Desea generar un Informe de No Conformidad de la inspección?")));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Estado FROM INSPECC")), QStringLiteral("Terminado"));
}

// A complete report of an operation changes: the reversal of its posting, the write and the
// posting again are one unit of work. A line whose write another workstation refuses, a
// header whose posting again fails and a reversal that fails all leave the posting as it was.
TEST_P(EntradaInspecciones, CambiarUnInformeTerminadoDejaUnSoloParteOElDeAntes)
{
    TfCALIINSP &f = Abrir();
    f.AgregarClick(nullptr);
    // An operation of a manufacturing order and not a receipt, since this case follows the work
    // report and the stock movement that the finished inspection posts.
    Poner("NumeroDocumento", QStringLiteral("OF:55/20"));
    Poner("CodigoGama", QStringLiteral("G"));
    Poner("CodigoOperario", QStringLiteral("1"));
    // The text uses a decimal comma, as do the results compared below, whereas numbers inside the
    // SQL statements use a point.
    Poner("Cantidad", QStringLiteral("12,5"));
    f.GrabarDatos(f.Table1);
    for (int linea : {10, 20, 30}) EstadoLinea(linea, QStringLiteral("Aceptado"));
    // Sums up the posting in one text: the work reports of inspection 1 with their movement, then
    // the number of movements in the whole table, then the report's state. For example
    // "12,5|EOF|12,5/1/Terminado". A second posting would show as another row, and a movement left
    // by a reversal would raise the count to 2.
    const auto posteo = [this] {
        return Filas(nucleo->Database, QStringLiteral("SELECT P.CantidadTerminada, M.TipoMovimiento, M.Cantidad FROM PARTE P "
                                                      "LEFT JOIN MOVIMTO M ON M.Numero = P.NumeroMovimientoEntrada "
                                                      "WHERE P.NumeroInformeInspeccion = 1"))
                   .join(u'\n')
               + u'/' + PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")) + u'/'
               + PrimeraFilaEmpresa(QStringLiteral("SELECT Estado FROM INSPECC WHERE NumeroInforme = 1"));
    };
    ASSERT_EQ(posteo(), QStringLiteral("12,5|EOF|12,5/1/Terminado"));
    const auto valorMedio = [this] {
        return PrimeraFilaEmpresa(QStringLiteral("SELECT ValorMedio FROM LINSPECC WHERE NumeroInforme = 1 AND Linea = 30"));
    };
    const auto cambiarLinea = [&](const QString &valor) {
        ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(30)));
        f.Table2->Edit();
        f.Table2->FieldByName(QStringLiteral("ValorMedio"))->SetAsString(valor);
        f.GrabarDatos(f.Table2);
    };

    // Another workstation's lock refuses line 30's write after its posting was reversed.
    const auto antes = f.Table2->BeforePost;
    // The form's own handler runs first so that the reversal has really been done when the write
    // is refused. Throwing before it would leave nothing to take back and the check would prove
    // little.
    f.Table2->BeforePost = [antes](TDataSet *d) {
        antes(d);
        throw EDatabaseError(QStringLiteral("Lock request time out period exceeded."));
    };
    dialogos.clear();
    cambiarLinea(QStringLiteral("Azul"));
    // The original handler has to be back before the next save, which is expected to succeed.
    f.Table2->BeforePost = antes;
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La linea está siendo modificada por otro usuario !")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(posteo(), QStringLiteral("12,5|EOF|12,5/1/Terminado"));
    // The refused text never reached the table, so the line and its posting are both as they were.
    EXPECT_EQ(valorMedio(), QString());
    // Checked after each outcome: a unit of work left open would take in the statements that
    // follow and hide whether they were committed by themselves.
    EXPECT_FALSE(TransaccionEnCurso);

    // Saved: posted again once.
    cambiarLinea(QStringLiteral("Azul"));
    EXPECT_EQ(valorMedio(), QStringLiteral("Azul"));
    EXPECT_EQ(posteo(), QStringLiteral("12,5|EOF|12,5/1/Terminado"));
    EXPECT_FALSE(TransaccionEnCurso);

    // A header edit posts the new quantity once.
    f.Table1->Edit();
    // The work report and its movement must both go from 12,5 to 10,5 while the movement count
    // stays at 1, so the old posting is replaced and not added to.
    Poner("Cantidad", QStringLiteral("10,5"));
    f.GrabarDatos(f.Table1);
    EXPECT_EQ(posteo(), QStringLiteral("10,5|EOF|10,5/1/Terminado"));
    EXPECT_FALSE(TransaccionEnCurso);

    // Its posting again fails: the edit is taken back with the reversal.
    produccion->fallarPosteo = true;
    dialogos.clear();
    f.Table1->Edit();
    Poner("Cantidad", QStringLiteral("8,5"));
    f.GrabarDatos(f.Table1);
    produccion->fallarPosteo = false;
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(posteo(), QStringLiteral("10,5|EOF|10,5/1/Terminado"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Cantidad FROM INSPECC WHERE NumeroInforme = 1")), QStringLiteral("10,5"));
    // The form must show the old quantity too; otherwise the user would see 8,5 on a report whose
    // table and posting say 10,5.
    EXPECT_EQ(Campo("Cantidad"), QStringLiteral("10,5"));
    EXPECT_FALSE(TransaccionEnCurso);

    // A reversal that fails refuses the line's save.
    produccion->fallarReversion = true;
    dialogos.clear();
    cambiarLinea(QStringLiteral("Verde"));
    produccion->fallarReversion = false;
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡Error desactualizando el Parte!"))) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(valorMedio(), QStringLiteral("Azul"));
    EXPECT_EQ(posteo(), QStringLiteral("10,5|EOF|10,5/1/Terminado"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_P(EntradaInspecciones, EliminarUnInformeDeEntradaPreguntaYNoDejaNadaAMedias)
{
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    // "II:1" is the reference that ties a non-conformity report to inspection 1; this is the
    // report that must go, or stay, together with the inspection.
    Ejecutar(QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, NumeroDocumento, Situacion) VALUES (40, 'II:1', 'No Resuelto')"));
    // "NO" to the receipt's question leaves it.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO")};
    f.Eliminar1Click(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|El informe de inspección afecta a un registro de entrada. Es posible que tenga "
                                                 "que revisarlo posteriormente. ¿Desea continuar?")));
    EXPECT_EQ(Lineas(1), QStringLiteral("3"));

    // A failure of the header's deletion takes back its lines and non-conformity reports.
    const auto antes = f.Table1->BeforeDelete;
    // Lets the form's handler do its work and then fails, so the header's deletion breaks off
    // after the dependent records were dealt with.
    f.Table1->BeforeDelete = [antes](TDataSet *d) {
        antes(d);
        throw EDatabaseError(QStringLiteral("fallo forzado"));
    };
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    f.Table1->BeforeDelete = antes;
    EXPECT_EQ(Lineas(1), QStringLiteral("3"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM NOCONFM")), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);

    // Without the right, a resolved non-conformity report keeps the inspection.
    Ejecutar(QStringLiteral("UPDATE NOCONFM SET Situacion = 'Resuelto'"));
    // Writing the revoke process into the user's forbidden list takes away the right to undo a
    // resolved non-conformity report, without which number 40 blocks the whole deletion.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"), TfCALINCON::ProcesoRevocar());
    dialogos.clear();
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|No es posible eliminar el Informe de No Conformidad Nº: 40 por estar resuelto.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas(1), QStringLiteral("3"));

    // With it, everything goes.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"), QString());
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(Lineas(1), QStringLiteral("0"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC")) + u'|'
                  + PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM NOCONFM")),
              QStringLiteral("0|0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_P(EntradaInspecciones, DentroDeUnaUnidadDeTrabajoAbiertaLasLineasVanConElInforme)
{
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("OF:55/20"));
    ASSERT_EQ(Lineas(1), QStringLiteral("3"));
    // The unit of work is opened outside the form, as a calling process would do, so the deletion
    // has to join it instead of committing on its own.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    // Read inside the open unit of work, where the deletion already shows although nothing has
    // been confirmed.
    EXPECT_EQ(Lineas(1) + u'|' + PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC")), QStringLiteral("0|0"));
    // The caller's unit of work decides: rolled back, the report comes back with its lines.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    // Three lines and one header return together. If the form had confirmed any part by itself,
    // that part would still be gone here.
    EXPECT_EQ(Lineas(1) + u'|' + PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC")), QStringLiteral("3|1"));
}

TEST_P(EntradaInspecciones, UnNumeroTomadoEntretantoPasaAlSiguienteConSusLineas)
{
    // Sets the highest number in use to 30, so the next is 31: numbering follows the highest
    // report and does not fill the gap below it.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento) VALUES (30, '8841')"));
    TfCALIINSP &f = Abrir();
    f.AgregarClick(nullptr);
    EXPECT_EQ(Campo("NumeroInforme"), QStringLiteral("31"));
    Poner("NumeroDocumento", QStringLiteral("8841/2"));
    Poner("CodigoGama", QStringLiteral("G"));
    Poner("CodigoOperario", QStringLiteral("1"));
    // Another workstation saves report 31 meanwhile.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento) VALUES (31, '8841')"));
    f.GrabarDatos(f.Table1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|El Numero Informe ha sido reasignado con el número 32")});
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroDocumento FROM INSPECC WHERE NumeroInforme = 32")), QStringLiteral("8841/2"));
    // The lines must be created under the final number. Counting those of 31 as well shows that
    // none were attached to the other workstation's report.
    EXPECT_EQ(Lineas(32), QStringLiteral("3"));
    EXPECT_EQ(Lineas(31), QStringLiteral("0"));
}

// A report of an article with non-conformity reports offers them: the query opens on that
// article's reports, resolved or not, of every type.
TEST_P(EntradaInspecciones, LasNoConformidadesDelArticuloSeConsultanFiltradas)
{
    // Registered so that the form under test can open the query by its class name.
    RegistrarClaseFormulario<TfCALICINC>(QStringLiteral("TfCALICINC"));
    // Two reports of TORN, one open and one resolved and of different types, and one of another
    // article. The query must show 57 and 58 and leave out 59, so a filter by state or type would
    // be noticed.
    Ejecutar(QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, Fecha, Origen, NumeroDocumento, CodigoCuenta, CodigoArticulo, Cantidad, "
                            "TipoNC, Situacion) VALUES (57, '2025-05-03', 'Proveedor', 'RE:8841/2', 7, 'TORN', 12.5, 'Inutilidad', "
                            "'No Resuelto'), (58, '2025-06-10', 'Proveedor', 'RE:8841/2', 7, 'TORN', 2.5, 'Retenida', 'Resuelto'), "
                            "(59, '2025-06-11', 'Proveedor', 'RE:9/1', 7, 'O''TRO', 0.5, 'Normal', 'No Resuelto')"));
    Abrir();
    // Queued before Nuevo because the offer to consult them appears while the report is being
    // saved.
    respuestas = {QStringLiteral("SI")};
    Nuevo(QStringLiteral("8841/2"));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|¡El Artículo TORN tiene No Conformidades! ¿Desea Consultarlas?")))
        << dialogos.join(u'\n').toStdString();
    QList<QPointer<TfCALICINC>> consultas;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<TfCALICINC *>(w)) consultas << c;
    ASSERT_EQ(consultas.size(), 1);
    TfCALICINC *c = consultas.first();
    EXPECT_EQ(c->ClientDataSet1->Filter(), QStringLiteral("CodigoArticulo = 'TORN'"));
    EXPECT_TRUE(c->ClientDataSet1->Filtered());
    // The box for resolved reports has to be ticked when the query opens, or 58 would be expected
    // to drop out of the list.
    EXPECT_TRUE(c->Resueltos->isChecked());
    QStringList numeros;
    for (c->ClientDataSet1->First(); !c->ClientDataSet1->Eof(); c->ClientDataSet1->Next())
        numeros << c->ClientDataSet1->FieldByName(QStringLiteral("NumeroInforme"))->AsString();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("57"), QStringLiteral("58")}));
    // The query is a separate window that the fixture does not own, so it is deleted here before
    // the database goes away.
    for (const auto &consulta : consultas) delete consulta.data();
}

} // namespace

namespace {

// The open forms of a class.
template <class T> QList<QPointer<T>> Abiertas()
{
    // Searches all the application's widgets, so windows that no form variable points to are found
    // as well. The guarded pointers turn null if deleting one window takes another with it.
    QList<QPointer<T>> formas;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<T *>(w)) formas << f;
    return formas;
}

template <class T> void CerrarTodas()
{
    for (const auto &f : Abiertas<T>()) delete f.data();
}

// Deletes the forms closed meanwhile.
void Liberar()
{
    // A form that closes itself is deleted later, by an event, and no event loop runs in these
    // cases. Delivering only the deferred deletions makes them happen now, so that a check for
    // open forms is meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Automatic completion: "NO" leaves the report; "SI" accepts every line still pending or
// retained (a rejected one stays) and posts the report.
TEST_P(EntradaInspecciones, CumplimentarAutomaticamenteAceptaLoPendienteYLoRetenido)
{
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    // Leaves one line retained and two pending, so both states that the automatic completion
    // accepts are present.
    EstadoLinea(20, QStringLiteral("Retenido"));
    dialogos.clear();
    respuestas = {QStringLiteral("NO")};
    f.pbGenerar_InformeInspeccionAutoClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Realmente desea cumplimentar automáticamente el informe?")});
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM LINSPECC WHERE Estado = 'Aceptado'")), QStringLiteral("0"));

    respuestas = {QStringLiteral("SI")};
    f.pbGenerar_InformeInspeccionAutoClick(nullptr);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM LINSPECC WHERE Estado = 'Aceptado'")), QStringLiteral("3"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Estado FROM INSPECC")), QStringLiteral("Terminado"));
    // The form's datasets are checked besides the tables, since the completion must also refresh
    // what the user is looking at.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Estado"))->AsString(), QStringLiteral("Terminado"));
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Estado"))->AsString(), QStringLiteral("Aceptado"));
}

// Duplicating: refused while editing; otherwise the copy takes the new document, today's date,
// no quantities and the original's lines, and the original stays as it was.
TEST_P(EntradaInspecciones, DuplicarCopiaElInformeConSusLineasEnElNuevoDocumento)
{
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    // Gives the original quantities other than zero and an old date, so that the zeros and today's
    // date in the copy can only come from the duplication.
    Ejecutar(QStringLiteral("UPDATE INSPECC SET Cantidad = 12.5, CantidadDefectuosas = 2.5, CantidadRetenida = 1.5, "
                            "CantidadRecuperable = 0.5, Fecha = '2025-03-14'"));
    EstadoLinea(10, QStringLiteral("No Aceptado"));
    f.Table1->Edit();
    dialogos.clear();
    f.pbDuplicarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe finalizar la edición previamente!")});
    f.pbCancelarClick(nullptr);

    // An empty document ends it.
    respuestas = {QString()};
    f.pbDuplicarClick(nullptr);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC")), QStringLiteral("1"));

    // Two prompts are answered in turn: the new document and then the new report's number, 5 here
    // although 2 would be the next one.
    respuestas = {QStringLiteral("8841"), QStringLiteral("5")};
    f.pbDuplicarClick(nullptr);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC WHERE NumeroInforme = 5 AND NumeroDocumento = '8841' "
                                                "AND Cantidad = 0 AND CantidadDefectuosas = 0 AND CantidadRetenida = 0 AND "
                                                "CantidadRecuperable = 0 AND CodigoGama = 'G'")),
              QStringLiteral("1"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC WHERE NumeroInforme = 1 AND NumeroDocumento = '8841/2' "
                                                "AND Cantidad = 12.5 AND CantidadDefectuosas = 2.5")),
              QStringLiteral("1"));
    // Asserted first because the date read next is that of the form's current record, which must
    // by now be the copy.
    ASSERT_EQ(Campo("NumeroInforme"), QStringLiteral("5"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    EXPECT_EQ(Lineas(5), QStringLiteral("3"));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Estado FROM LINSPECC WHERE NumeroInforme = 5 AND Linea = 10")),
              QStringLiteral("No Aceptado"));
    // The flag only applies during the copy; left raised, it would make later saves on this form
    // count as part of a duplication.
    EXPECT_FALSE(f.DuplicandoInspeccion);
}

// The report's listing and its labels open on this report, the kind by the document; the
// plan and non-conformity buttons open their forms on the report's plan and reports, and
// close them with a message when there is nothing to show; without the right nothing opens.
TEST_P(EntradaInspecciones, ImprimirEtiquetasGamaYNoConformidadesAbrenSusFormasEnElInforme)
{
    RegistrarClaseFormulario<TfCALILINS>(QStringLiteral("TfCALILINS"));
    RegistrarClaseFormulario<TfCALILETI>(QStringLiteral("TfCALILETI"));
    RegistrarClaseFormulario<TfCALIGAMA>(QStringLiteral("TfCALIGAMA"));
    RegistrarClaseFormulario<TfCALINCON>(QStringLiteral("TfCALINCON"));
    // Further tables needed by the forms this case opens, made here because no other case in the
    // file uses them.
    CrearTablasEmpresa({QStringLiteral("HGCNTROL"), QStringLiteral("IMPRESO")});
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion, Modalidad) VALUES ('G''2', 'Otra', 'Normal')"));
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    // Written directly because plan X does not exist; the second half of the case needs a report
    // with such a plan.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, CodigoGama, Estado) VALUES (2, 'OF:55/20', 'X', "
                            "'Pendiente')"));
    // Places the form on report 1 explicitly now that there are two, since each button works on
    // the current record.
    ASSERT_TRUE(f.IrAInforme(1));

    f.pbImprimirClick(nullptr);
    ASSERT_EQ(Abiertas<TfCALILINS>().size(), 1);
    TfCALILINS *listado = Abiertas<TfCALILINS>().first();
    EXPECT_EQ(listado->DesdeInforme->text() + u'|' + listado->HastaInforme->text(), QStringLiteral("1|1"));
    // Twenty letters z serve as an upper limit above any usual document, so the listing is
    // narrowed by the report number alone.
    EXPECT_EQ(listado->HastaDocumento->text(), QString(20, u'z'));
    // The kind travels in a global and not in a field of the form. A reference with no prefix is a
    // goods receipt; report 2, whose document starts with "OF:", gives "OF" further down.
    EXPECT_EQ(TipoInformeListado, QStringLiteral("Recepcion"));
    CerrarTodas<TfCALILINS>();

    f.pbImprimir2_EtiquetasClick(nullptr);
    ASSERT_EQ(Abiertas<TfCALILETI>().size(), 1);
    TfCALILETI *etiquetas = Abiertas<TfCALILETI>().first();
    EXPECT_EQ(etiquetas->DesdeInforme->text() + u'|' + etiquetas->HastaInforme->text(), QStringLiteral("1|1"));
    EXPECT_EQ(TipoEtiquetaListado, QStringLiteral("Recepcion"));
    CerrarTodas<TfCALILETI>();

    dialogos.clear();
    f.pbAccederA2_AccesoGamaClick(nullptr);
    ASSERT_EQ(Abiertas<TfCALIGAMA>().size(), 1);
    EXPECT_EQ(Abiertas<TfCALIGAMA>().first()->Table1->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("G"));
    CerrarTodas<TfCALIGAMA>();

    f.pbAccederA_InformeNoConformidadClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|El informe no tiene documentos de No Conformidad asociados")});
    // The non-conformity form was opened and then closed itself on finding nothing, so its
    // deferred deletion must be delivered before checking that none is left.
    Liberar();
    EXPECT_TRUE(Abiertas<TfCALINCON>().isEmpty());
    // Only 41 refers to inspection 1; 40 belongs to a manufacturing order, so a form opened
    // without the filter would start on 40.
    Ejecutar(QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, NumeroDocumento, Situacion) VALUES (40, 'OF:1/1', 'No Resuelto'), "
                            "(41, 'II:1', 'No Resuelto')"));
    f.pbAccederA_InformeNoConformidadClick(nullptr);
    ASSERT_EQ(Abiertas<TfCALINCON>().size(), 1);
    EXPECT_EQ(Abiertas<TfCALINCON>().first()->Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsString(), QStringLiteral("41"));
    CerrarTodas<TfCALINCON>();

    // Report 2: a manufacturing-order report whose plan does not exist.
    ASSERT_TRUE(f.IrAInforme(2));
    f.pbImprimir2_EtiquetasClick(nullptr);
    EXPECT_EQ(TipoEtiquetaListado, QStringLiteral("OF"));
    CerrarTodas<TfCALILETI>();
    dialogos.clear();
    f.pbAccederA2_AccesoGamaClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|¡No existe la Gama de Control!")});
    Liberar();
    EXPECT_TRUE(Abiertas<TfCALIGAMA>().isEmpty());

    // The setting holds one program title per line, separated by CR and LF. These three are closed
    // to the user, and each button must then give one message and open nothing.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProgramasNoAccesibles"),
                                            TfCALILINS::TituloPrograma() + QStringLiteral("\r\n") + TfCALILETI::TituloPrograma()
                                                + QStringLiteral("\r\n") + TfCALIGAMA::TituloPrograma());
    dialogos.clear();
    f.pbImprimirClick(nullptr);
    f.pbImprimir2_EtiquetasClick(nullptr);
    f.pbAccederA2_AccesoGamaClick(nullptr);
    EXPECT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(Abiertas<TfCALILINS>().isEmpty());
    EXPECT_TRUE(Abiertas<TfCALILETI>().isEmpty());
    EXPECT_TRUE(Abiertas<TfCALIGAMA>().isEmpty());
}

// The document's search goes to the records its reference names and writes the chosen one back
// as a reference of the same kind; a cancelled search leaves the text.
TEST_P(EntradaInspecciones, LaBusquedaDelDocumentoVaPorElTipoDeReferencia)
{
    QStringList tablas;
    // What the simulated search returns: an array with the key of the chosen record, or an empty
    // Variant for a cancelled search.
    Variant elegido;
    // Takes the place of the record search window and notes which table was asked for. It captures
    // local variables by reference, so it must be removed before the case ends.
    nucleo->BuscarRegistro = [&](const QString &tabla, int, const QString &) {
        tablas << tabla;
        return elegido;
    };
    TfCALIINSP &f = Abrir();
    f.AgregarClick(nullptr);
    const auto fila = [](std::initializer_list<Variant> v) { return Variant::fromArray(QList<Variant>(v)); };
    // The prefix chooses the table and is kept in the result. Without a prefix the slash decides:
    // "88/" searches receipt lines and gives "8841/2", "88" searches receipts and gives "8841",
    // and an empty text is treated as a receipt. In the last row nothing is chosen and "OF:1"
    // stays.
    const struct
    {
        const char *escrito, *tabla;
        Variant elegido;
        const char *resultado;
    } casos[] = {{"OF:1", "OORDEN", fila({Variant(1520), Variant(30)}), "OF:1520/30"},
                 {"OT:", "ORDENF", fila({Variant(77)}), "OT:77"},
                 {"UI:5", "UDADINT", fila({Variant(77), Variant(2)}), "UI:77/2"},
                 {"UE:", "UDADEXT", fila({Variant(77), Variant(3)}), "UE:77/3"},
                 {"UC:", "UDADCOM", fila({Variant(77), Variant(4)}), "UC:77/4"},
                 {"PP:", "LPEDIDOC", fila({Variant(12), Variant(1)}), "PP:12/1"},
                 {"88/", "LENTRADA", fila({Variant(8841), Variant(2)}), "8841/2"},
                 {"88", "ENTRADA", fila({Variant(8841)}), "8841"},
                 {"", "ENTRADA", fila({Variant(8842)}), "8842"},
                 {"OF:1", "OORDEN", Variant(), "OF:1"}};
    for (const auto &c : casos) {
        tablas.clear();
        elegido = c.elegido;
        Poner("NumeroDocumento", QString::fromLatin1(c.escrito));
        f.BuscarDatosDBEdit(f.EditNumeroDocumento);
        EXPECT_EQ(tablas, QStringList{QString::fromLatin1(c.tabla)}) << c.escrito;
        EXPECT_EQ(Campo("NumeroDocumento"), QString::fromLatin1(c.resultado)) << c.escrito;
    }
    f.pbCancelarClick(nullptr);

    // On a saved report the search puts it in edit first.
    Nuevo(QStringLiteral("8841/2"));
    // The report is only being viewed at this point, so the search itself has to start the edit
    // before it can write "8841/3".
    elegido = fila({Variant(8841), Variant(3)});
    f.BuscarDatosDBEdit(f.EditNumeroDocumento);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Campo("NumeroDocumento"), QStringLiteral("8841/3"));
    f.pbCancelarClick(nullptr);
    nucleo->BuscarRegistro = nullptr;
}

// The special search finds the report of a goods-receipt line, else of its receipt; a line
// of no report says so and a cancelled search does nothing.
TEST_P(EntradaInspecciones, LaBusquedaEspecialLlevaAlInformeDeLaLineaDeEntrada)
{
    // Report 3 is on a receipt line, 4 on a whole receipt and 5 on a line of another receipt,
    // which covers both ways of finding a report.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento) VALUES (3, '8841/2'), (4, '8850'), (5, '8860/1')"));
    Variant elegido;
    QStringList tablas;
    nucleo->BuscarRegistro = [&](const QString &tabla, int, const QString &) {
        tablas << tabla;
        return elegido;
    };
    TfCALIINSP &f = Abrir();
    const auto fila = [](int registro, int linea) { return Variant::fromArray({Variant(registro), Variant(linea)}); };
    const struct
    {
        Variant elegido;
        const char *informe, *aviso;
    } casos[] = {{fila(8841, 2), "3", nullptr},
                 {fila(8850, 4), "4", nullptr},
                 {fila(8860, 1), "5", nullptr},
                 {fila(9999, 1), "5", "I|¡No se ha encontrado el informe!"},
                 {Variant(), "5", nullptr}};
    for (const auto &c : casos) {
        dialogos.clear();
        elegido = c.elegido;
        f.pbVer_BusquedaEspecialClick(nullptr);
        EXPECT_EQ(Campo("NumeroInforme"), QString::fromLatin1(c.informe));
        EXPECT_EQ(dialogos, c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
    }
    // The search is always for receipt lines, once for each of the five rows, even when the report
    // found is that of the whole receipt.
    EXPECT_EQ(tablas, QStringList(5, QStringLiteral("LENTRADA")));
    nucleo->BuscarRegistro = nullptr;
}

// A double-click on the "Línea" column chooses the line's characteristic: its number goes
// into "Línea GC" and its description into the line; a characteristic of another plan is
// warned of; other columns only put the line in edit.
TEST_P(EntradaInspecciones, ElDobleClicEnLaLineaEligeSuCaracteristica)
{
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion, Modalidad) VALUES ('H', 'Otra', 'Normal')"));
    Ejecutar(QStringLiteral("INSERT INTO LGCNTROL (Codigo, Linea, Descripcion) VALUES ('H', 40, 'Peso')"));
    Variant elegido;
    QStringList tablas;
    nucleo->BuscarRegistro = [&](const QString &tabla, int, const QString &) {
        tablas << tabla;
        return elegido;
    };
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    auto *grid = f.findChild<TKRMDBGrid *>(QStringLiteral("DBGrid1"));
    ASSERT_TRUE(grid);
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(10)));

    // Any column other than "Línea" will do here: the line goes into edit and no search is
    // started.
    grid->SetSelectedIndex(6);
    f.DBGrid1DblClick(grid);
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(tablas.isEmpty());

    grid->SetSelectedIndex(0);
    elegido = Variant::fromArray({Variant(QStringLiteral("G")), Variant(20)});
    dialogos.clear();
    f.DBGrid1DblClick(grid);
    EXPECT_EQ(tablas, QStringList{QStringLiteral("LGCNTROL")});
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("LineaGamaControl"))->AsString() + u'|'
                  + f.Table2->FieldByName(QStringLiteral("Descripcion"))->AsString(),
              QStringLiteral("20|Rosca"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    elegido = Variant::fromArray({Variant(QStringLiteral("H")), Variant(40)});
    f.DBGrid1DblClick(grid);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe la línea en la Gama de Control!")});

    // Cancelled: the line keeps what it had.
    elegido = Variant();
    // A value different from those chosen before, 20 and 40, so that finding 30 afterwards shows
    // that the cancelled search wrote nothing.
    f.Table2->FieldByName(QStringLiteral("LineaGamaControl"))->SetAsInteger(30);
    f.DBGrid1DblClick(grid);
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("LineaGamaControl"))->AsString(), QStringLiteral("30"));
    f.pbCancelarClick(nullptr);
    nucleo->BuscarRegistro = nullptr;
}

// The ellipsis of "..." opens the memo viewer on the line's extended description; the one
// of "Descripción" only puts the line in edit.
TEST_P(EntradaInspecciones, LaElipsisDeLaDescripcionAmpliadaAbreElVisor)
{
    QStringList titulos;
    // Stands in for the user each time a form is shown modally: it types into the memo viewer and
    // closes it. Other modal forms are left as they are.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        auto *visor = qobject_cast<TfGENEVMEM *>(&forma);
        if (!visor) return;
        titulos << visor->Caption();
        // The quotes in the text check that it reaches the table unchanged when the line is saved.
        visor->DBMemo->setPlainText(QStringLiteral("Con calibre 'pasa'"));
        visor->Close();
    };
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    auto *grid = f.findChild<TKRMDBGrid *>(QStringLiteral("DBGrid1"));
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(20)));
    grid->SetSelectedIndex(2);
    f.DBGrid1EditButtonClick(grid);
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(titulos.isEmpty());
    grid->SetSelectedIndex(3);
    f.DBGrid1EditButtonClick(grid);
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Linea 20 - Descripción Ampliada")});
    // The viewer only fills the field of the line in edit; the text is stored by this ordinary
    // save.
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT DescripcionAmpliada FROM LINSPECC WHERE Linea = 20")),
              QStringLiteral("Con calibre 'pasa'"));
    TForm::AlMostrarModal() = nullptr;
    // The viewer stays in a global after closing. It is deleted and the pointer cleared so that
    // the next case does not find a form from this one.
    delete fGENEVMEM;
    fGENEVMEM = nullptr;
}

// The demerit's search sets the report's demerit to the code chosen in the record search.
TEST_P(EntradaInspecciones, LaBusquedaDelDemeritoLoPoneEnElInforme)
{
    Ejecutar(QStringLiteral("INSERT INTO DEMERITO (Codigo, Descripcion, Puntos) VALUES (3, 'Rayado O''Neil', 5), (4, 'Golpe', 8)"));
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    fGENEBUSG = new TfGENEBUSG();
    QString buscar = QStringLiteral("Golpe");
    // With a text to look for it searches and accepts; with none it falls through to the last
    // statement, which cancels any modal form still without a result so that the run does not wait
    // for a user.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        if (auto *b = qobject_cast<TfGENEBUSG *>(&forma); b && !buscar.isEmpty()) {
            b->TextoABuscar->setText(buscar);
            b->pbBuscarClick(b->pbBuscar);
            b->pbAceptarClick(b->pbAceptar);
        }
        if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
    };
    f.BuscarDatosDBEdit(f.EditCodigoDemerito);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Campo("CodigoDemerito"), QStringLiteral("4"));
    // Cancelled, it keeps the one chosen.
    buscar.clear();
    f.BuscarDatosDBEdit(f.EditCodigoDemerito);
    EXPECT_EQ(Campo("CodigoDemerito"), QStringLiteral("4"));
    f.pbCancelarClick(nullptr);
    TForm::AlMostrarModal() = nullptr;
    delete fGENEBUSG;
    fGENEBUSG = nullptr;
}

// Entering the plan list offers the plans of the receipt line's article; leaving the operator
// without one warns.
TEST_P(EntradaInspecciones, EntrarEnLaGamaOfreceLasDelArticuloYSalirDelOperarioLoExige)
{
    // The code contains a quote, so looking it up from the article's list must cope with quotes in
    // its SQL.
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion, Modalidad) VALUES ('H''2', 'Otra', 'Normal')"));
    // One article can have several plans, kept in a single field one per line; here G and H'2.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoGama) VALUES ('TORN', 'Tornillo', 'G\r\nH''2')"));
    TfCALIINSP &f = Abrir();
    f.AgregarClick(nullptr);
    Poner("NumeroDocumento", QStringLiteral("8841/2"));
    // The focus events are made by hand, so the enter and leave handlers run without showing the
    // form or moving the real focus.
    QFocusEvent entrar(QEvent::FocusIn), salir(QEvent::FocusOut);
    QCoreApplication::sendEvent(f.EditCodigoGama, &entrar);
    EXPECT_EQ(f.EditCodigoGama->Items(), (QStringList{QStringLiteral("G"), QStringLiteral("H'2")}));
    // The first plan of the article's list is also proposed as the current one.
    EXPECT_EQ(f.EditCodigoGama->currentText(), QStringLiteral("G"));
    dialogos.clear();
    QCoreApplication::sendEvent(f.EditOperario, &salir);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Debe introducir un operario !")});
    f.pbCancelarClick(nullptr);
}

// The demerit's points follow a demerit chosen in the edit; points typed by hand on a saved
// report stay when the demerit is not changed.
TEST_P(EntradaInspecciones, LosPuntosSiguenAlDemeritoElegidoYLosTecleadosSeQuedan)
{
    Ejecutar(QStringLiteral("INSERT INTO DEMERITO (Codigo, Descripcion, Puntos) VALUES (3, 'Rayado', 5), (4, 'Golpe', 8)"));
    TfCALIINSP &f = Abrir();
    f.AgregarClick(nullptr);
    Poner("NumeroDocumento", QStringLiteral("8841/2"));
    Poner("CodigoGama", QStringLiteral("G"));
    Poner("CodigoOperario", QStringLiteral("1"));
    Poner("CodigoDemerito", QStringLiteral("3"));
    f.GrabarDatos(f.Table1);
    // Only the demerit was entered; its 5 points were looked up and stored during the save.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT CodigoDemerito, PuntosDemerito FROM INSPECC")), QStringLiteral("3|5"));
    // The list of changed fields must be empty after a save, and also after a cancel, since the
    // next edit has to be judged by its own changes alone.
    EXPECT_TRUE(f.CamposModificados.isEmpty());

    f.Table1->Edit();
    Poner("PuntosDemerito", QStringLiteral("9"));
    f.GrabarDatos(f.Table1);
    // The demerit was not touched, so the 9 typed by hand is kept and not replaced by the 5 of
    // demerit 3.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT CodigoDemerito, PuntosDemerito FROM INSPECC")), QStringLiteral("3|9"));

    f.Table1->Edit();
    // Changes the demerit and abandons the edit, to show that a cancelled change leaves no trace
    // for the following one.
    Poner("CodigoDemerito", QStringLiteral("4"));
    f.pbCancelarClick(nullptr);
    EXPECT_TRUE(f.CamposModificados.isEmpty());
    f.Table1->Edit();
    Poner("CodigoDemerito", QStringLiteral("4"));
    f.GrabarDatos(f.Table1);
    // This time the demerit does change, so its 8 points replace the 9 typed earlier.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT CodigoDemerito, PuntosDemerito FROM INSPECC")), QStringLiteral("4|8"));
}

// Multiple deletion warns about the receipts once more; "NO" keeps everything, "SI" takes
// every report with its lines without asking report by report.
TEST_P(EntradaInspecciones, LaEliminacionMultipleAvisaYSeLlevaLasLineas)
{
    TfCALIINSP &f = Abrir();
    Nuevo(QStringLiteral("8841/2"));
    // One report of a receipt and one of a manufacturing order, with three lines each, so both
    // kinds go through the same deletion.
    Nuevo(QStringLiteral("OF:55/20"));
    ASSERT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM LINSPECC")), QStringLiteral("6"));
    const QString aviso = QStringLiteral("C|Los informes podrían afectar a registros de entrada. Es posible que tenga que revisarlos "
                                         "posteriormente. ¿Desea continuar en cualquier caso?");
    dialogos.clear();
    // Three answers are queued and the last refuses, after which both reports must still be there.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("NO")};
    f.EliminacionMultiple1->Click();
    EXPECT_TRUE(dialogos.contains(aviso)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC")), QStringLiteral("2"));

    dialogos.clear();
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
    f.EliminacionMultiple1->Click();
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM INSPECC")) + u'|'
                  + PrimeraFilaEmpresa(QStringLiteral("SELECT COUNT(*) FROM LINSPECC")),
              QStringLiteral("0|0"));
    // The question of the single deletion must not appear, because the warning for the whole set
    // already covers the receipts.
    EXPECT_FALSE(dialogos.contains(QStringLiteral("C|El informe de inspección afecta a un registro de entrada. Es posible que tenga "
                                                  "que revisarlo posteriormente. ¿Desea continuar?")));
    // The form's detail dataset must be empty too, not only the table, so no deleted lines stay on
    // screen.
    EXPECT_TRUE(TModuloDatos::EsTablaVacia(f.Table2));
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace
