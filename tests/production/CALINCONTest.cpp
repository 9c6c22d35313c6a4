// The non-conformity report entry: numbering and key checks, the documents that fill quantity,
// article and account, the analysis groups, the rules on resolved reports, resolving with a
// follow-up report in one unit of work, a number taken by another workstation, and printing;
// on the embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without a cluster
// those runs skip themselves).
#include "OrdenFabricacionPrueba.h"

#include "../genew/SitioPostgreSQLPrueba.h"
#include "tests/platform/server/TestSites.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALILDNC.h"
#include "production/CALINCON.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Every case runs once for each engine. The fixture fills a small company, opens the entry form
// and calls its handlers directly, while the dialogs are collected in dialogos and questions are
// answered from respuestas. Cases check both the form's current record, through Campo, and the
// stored row, through Fila, because a refused post leaves the two different.
class EntradaNoConformidad : public OrdenFabricacion, public ::testing::WithParamInterface<Engine>
{
protected:
    QStringList TablasAdicionales() const override
    {
        return {QStringLiteral("NOCONFM"), QStringLiteral("OPERARIO"), QStringLiteral("GRANALIS"),
                QStringLiteral("CLIENTE"), QStringLiteral("PROVEEDR"), QStringLiteral("ARTICULO"),
                QStringLiteral("ALBARAN"), QStringLiteral("LALBARAN"), QStringLiteral("IMPRESO")};
    }

    // The order matters: the PostgreSQL site is chosen first, the base then starts the program,
    // and the sample rows go in last, before any form is open.
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            // The skip returns before iniciado is set, so TearDown does not undo a base that was
            // never set up.
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            // The site has to exist before the base's SetUp, since SitioDatos and
            // PrepararConfiguracion read it and treat a null pointer as the embedded engine.
            sitio = PlantillasDatos::SitioDelCaso();
        }
        // Set before the call and not after it, so a base that fails or skips halfway is still
        // torn down.
        iniciado = true;
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Makes sure the session runs on the engine asked for: the data folder is empty on
        // PostgreSQL and only there. Without it a wrong configuration could pass as a second run
        // on the embedded engine.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
        // Order 55 belongs to customer 4, the account expected when a document names one of its
        // operations.
        Ejecutar(QStringLiteral("UPDATE ORDEN SET CodigoCliente = 4 WHERE Numero = 55"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (4, 'Muebles O''Brien')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería O''Neil')"));
        // TORN also has an alternative code, T'45, with a quote in it. PATA has none.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo) VALUES "
                                "('TORN', 'Tornillo 4,5 mm', 'T''45'), ('PATA', 'Pata de mesa', NULL)"));
        // Receipt 8841 leads to account 7 through its supplier, as delivery note 77 below leads to
        // account 4 through its customer.
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (8841, 7, '2025-04-30')"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad) VALUES (8841, 2, 'TORN', 12.5)"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente, Fecha) VALUES (77, 4, '2025-05-02')"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad) VALUES (77, 1, 'PATA', 2.5)"));
        // The two quantities differ on purpose: a document naming this report has to bring the 1.5
        // defective, not the 12.5 inspected.
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Cantidad, CantidadDefectuosas) VALUES "
                                "(3, 'OF:55/20', 12.5, 1.5)"));
        Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, Descripcion) VALUES ('G''1', 'Rosca mal acabada')"));
        // An empty list of forbidden processes gives the user every right. Cases about a missing
        // right write the process into it.
        ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"), QString());
        // Each question takes the next answer of respuestas. With the list empty, or with anything
        // but SI, the answer is No, so a case that expects a deletion must queue its SI first.
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
        };
        dialogos.clear();
    }

    // GoogleTest also calls this after a skip in SetUp, hence the test of iniciado. The form goes
    // before the base takes down what it works on.
    void TearDown() override
    {
        if (!iniciado) return;
        delete forma.data();
        OrdenFabricacion::TearDown();
    }

    // The site the databases the suite's first case kept are copied into (PlantillaDatosPrueba.h).
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }
    // On the embedded engine the configuration is left as it comes. On PostgreSQL it is written to
    // point at the case's own database.
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) EscribirSitioPostgreSQL(archivoINI, sitio->database());
    }

    // Replaces the open form, so a reference from an earlier call is dead afterwards, while Campo
    // and Poner follow the new one through forma. Messages shown during opening are dropped, so
    // cases see just those of their own steps.
    TfCALINCON &Abrir()
    {
        delete forma.data();
        forma = new TfCALINCON(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    void Informe57(const QString &situacion = QStringLiteral("No Resuelto"))
    {
        Ejecutar(QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, Fecha, Origen, NumeroDocumento, CodigoCuenta, CodigoArticulo, "
                                "Cantidad, TipoNC, Situacion, Declarante, DestinoPiezas, Coste, MotivoNC, DescripcionNC) VALUES "
                                "(57, '2025-05-03', 'Proveedor', 'RE:8841/2', 7, 'TORN', 12.5, 'Normal', %1, 'Luis O''Hara', "
                                "'Chatarra', -181.5, 'Rosca dañada', 'Paso 4,5 fuera de tolerancia')")
                     .arg(Literal(situacion)));
    }

    // Reads the record in the form's dataset, including changes not yet posted. Use Fila for what
    // the database holds.
    QString Campo(const char *nombre) { return forma->Table1->FieldByName(QString::fromLatin1(nombre))->AsString(); }
    // Sets the field alone, as no edit control loses the focus here. A case that needs the
    // control's validation calls it afterwards.
    void Poner(const char *nombre, const QString &valor) { forma->Table1->FieldByName(QString::fromLatin1(nombre))->SetAsString(valor); }
    // The columns of the first row come joined by a bar, with a decimal comma: 4|12,5.
    QString Fila(const QString &sql) { return PrimeraFilaEmpresa(sql); }

    // A QPointer turns null when the form is destroyed, so deleting through it again does no harm.
    QPointer<TfCALINCON> forma;
    QStringList respuestas;
    // Null on the embedded engine.
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;
};

INSTANTIATE_TEST_SUITE_P(Motores, EntradaNoConformidad, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(EntradaNoConformidad, UnInformeNuevoTomaElMayorMasUnoYSusValoresIniciales)
{
    TfCALINCON &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Informes de No Conformidad"));
    f.AgregarClick(nullptr);
    EXPECT_EQ(Campo("NumeroInforme"), QStringLiteral("1"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    EXPECT_EQ(Campo("Origen") + u'|' + Campo("TipoNC") + u'|' + Campo("Situacion") + u'|' + Campo("DestinoPiezas"),
              QStringLiteral("Interno|Normal|No Resuelto|No Procede"));
    // Drops the new record, so number 1 is not stored before the next step.
    f.pbCancelarClick(nullptr);

    // With 9 deleted the highest number left is 5, so 6 comes next: the number comes from the rows
    // present, not from a counter that remembers 9.
    Ejecutar(QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, Fecha) VALUES (5, '2025-01-01'), (9, '2025-01-02')"));
    Ejecutar(QStringLiteral("DELETE FROM NOCONFM WHERE NumeroInforme = 9"));
    // From here f refers to a deleted form; the check below reads through forma.
    Abrir().AgregarClick(nullptr);
    EXPECT_EQ(Campo("NumeroInforme"), QStringLiteral("6"));
}

TEST_P(EntradaNoConformidad, LaClaveFueraDeRangoOExistenteSeAvisa)
{
    Informe57();
    TfCALINCON &f = Abrir();
    f.AgregarClick(nullptr);
    // One below the range, a negative one and one above the top of 999999999. The last still fits
    // a 32-bit integer, so the limit is the form's own.
    for (const char *clave : {"0", "-3", "1000000000"}) {
        dialogos.clear();
        // Field and text are both set because nobody types here: the handler, called directly, has
        // to find the same key in either.
        f.EditNumeroInforme->Field()->SetAsString(QString::fromLatin1(clave));
        f.EditNumeroInforme->setText(QString::fromLatin1(clave));
        f.CampoClaveExit(f.EditNumeroInforme);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El valor debe estar entre 1 y 999999999 !")}) << clave;
    }
    dialogos.clear();
    // 57 is within the range but already stored, so the other check answers.
    f.EditNumeroInforme->Field()->SetAsInteger(57);
    f.EditNumeroInforme->setText(QStringLiteral("57"));
    f.CampoClaveExit(f.EditNumeroInforme);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
    // The warning does not cancel the entry: the record stays in insert state and its key can be
    // corrected.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
}

TEST_P(EntradaNoConformidad, ElDocumentoLlenaCantidadArticuloYCuenta)
{
    // A document to enter and what it has to bring. The account is the order's or delivery note's
    // customer, or the receipt's supplier. Report 3 has no article or account, so those two stay
    // empty.
    struct Caso
    {
        const char *documento;
        const char *cantidad;
        const char *articulo;
        const char *cuenta;
    } casos[] = {
        // 6,25 of the 12,5 of sequence 40 finished: what is left.
        {"OF:55/40", "6.25", "MESA", "4"},
        // 25 finished of 12,5: the operation's quantity.
        {"OF:55/10", "12.5", "PATA", "4"},
        {"RE:8841/2", "12.5", "TORN", "7"},
        {"AL:77/1", "2.5", "PATA", "4"},
        {"II:3", "1.5", "", ""},
    };
    for (const Caso &c : casos) {
        // A new form for each document, so nothing filled in by the previous one can pass for a
        // result.
        TfCALINCON &f = Abrir();
        f.AgregarClick(nullptr);
        Poner("NumeroDocumento", QString::fromLatin1(c.documento));
        // Called by hand in place of leaving the control. This is the step that fills quantity,
        // article and account from the document.
        f.ValidacionWinControl(f.EditNumeroDocumento);
        EXPECT_TRUE(dialogos.isEmpty()) << c.documento << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(QString::number(f.Table1->FieldByName(QStringLiteral("Cantidad"))->AsFloat()) + u'|' + Campo("CodigoArticulo")
                      + u'|' + Campo("CodigoCuenta"),
                  QString::fromLatin1(c.cantidad) + u'|' + QString::fromLatin1(c.articulo) + u'|' + QString::fromLatin1(c.cuenta))
            << c.documento;
    }
    // Documents with a known prefix but no row behind them. An order number that is not a number,
    // 5x, gets the same message as a sequence that does not exist.
    const struct
    {
        const char *documento;
        const char *mensaje;
    } errores[] = {{"OF:55/99", "A|¡No existe la Secuencia de la Orden de Fabricación!"},
                   {"OF:5x/10", "A|¡No existe la Secuencia de la Orden de Fabricación!"},
                   {"II:404", "A|¡No existe el Informe de Inspección!"},
                   {"RE:8841/9", "A|¡No existe la Linea del Registro de Entrada!"},
                   {"AL:77/9", "A|¡No existe la Linea de Albarán!"}};
    for (const auto &e : errores) {
        TfCALINCON &f = Abrir();
        f.AgregarClick(nullptr);
        Poner("NumeroDocumento", QString::fromLatin1(e.documento));
        // The check both returns false and shows a single message, so the caller can stop without
        // adding one.
        EXPECT_FALSE(f.ValidacionCamposOK(f.EditNumeroDocumento)) << e.documento;
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(e.mensaje)}) << e.documento;
    }
}

TEST_P(EntradaNoConformidad, LaCuentaSigueALaRecepcionOAlAlbaranEnCadaGrabacion)
{
    TfCALINCON &f = Abrir();
    f.AgregarClick(nullptr);
    Poner("NumeroDocumento", QStringLiteral("RE:8841/2"));
    f.ValidacionWinControl(f.EditNumeroDocumento);
    Poner("Origen", QStringLiteral("Proveedor"));
    // Account 8 is wrong on purpose: posting has to put back 7, the supplier of the receipt.
    Poner("CodigoCuenta", QStringLiteral("8"));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Fila(QStringLiteral("SELECT CodigoCuenta FROM NOCONFM WHERE NumeroInforme = 1")), QStringLiteral("7"));

    // The form is still on the report just posted, so this edits number 1 and adds no second one.
    f.Table1->Edit();
    Poner("Origen", QStringLiteral("Cliente"));
    Poner("NumeroDocumento", QStringLiteral("AL:77/1"));
    Poner("CodigoCuenta", QStringLiteral("0"));
    f.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The account now follows the delivery note's customer, but the quantity stays at the
    // receipt's 12.5. The note's 2.5 would come from the control's validation, which is not called
    // after the change.
    EXPECT_EQ(Fila(QStringLiteral("SELECT CodigoCuenta, Cantidad FROM NOCONFM WHERE NumeroInforme = 1")),
              QStringLiteral("4|12,5"));
    EXPECT_EQ(Campo("NombreCuenta"), QStringLiteral("Muebles O'Brien"));
}

TEST_P(EntradaNoConformidad, ElArticuloSeGuardaPorSuCodigoYOtrosDocumentosSinComprobar)
{
    TfCALINCON &f = Abrir();
    f.AgregarClick(nullptr);
    // OT is none of the prefixes looked up in the cases above, so the text is kept as written.
    Poner("NumeroDocumento", QStringLiteral("OT:pieza 'A'"));
    // The alternative code is entered, and the post stores the article's own code, TORN.
    Poner("CodigoArticulo", QStringLiteral("T'45"));
    Poner("Declarante", QStringLiteral("Luis O'Hara"));
    f.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Fila(QStringLiteral("SELECT NumeroDocumento, CodigoArticulo, Declarante FROM NOCONFM")),
              QStringLiteral("OT:pieza 'A'|TORN|Luis O'Hara"));
    EXPECT_EQ(Campo("DescripcionArticulo"), QStringLiteral("Tornillo 4,5 mm"));

    f.Table1->Edit();
    Poner("CodigoArticulo", QStringLiteral("NADA'"));
    // No article has this code or alternative code, so the post is refused and the stored row
    // keeps TORN.
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe el Artículo!")});
    EXPECT_EQ(Fila(QStringLiteral("SELECT CodigoArticulo FROM NOCONFM")), QStringLiteral("TORN"));
}

TEST_P(EntradaNoConformidad, ElGrupoDeAnalisisDaSuDescripcionAlTexto)
{
    Informe57();
    TfCALINCON &f = Abrir();
    f.Table1->Edit();
    // The group's description takes the place of the motive the report had, Rosca dañada.
    Poner("GrAnalisisMotivoNC", QStringLiteral("G'1"));
    f.ValidacionWinControl(f.EditGrAnalisisMotivoNC);
    EXPECT_EQ(Campo("MotivoNC"), QStringLiteral("Rosca mal acabada"));
    Poner("MotivoNC", QStringLiteral("Escrito a mano"));
    // Clearing the group must not clear the text: a motive written by hand outlives it, and no
    // message appears.
    Poner("GrAnalisisMotivoNC", QString());
    f.ValidacionWinControl(f.EditGrAnalisisMotivoNC);
    EXPECT_EQ(Campo("MotivoNC"), QStringLiteral("Escrito a mano"));
    EXPECT_TRUE(dialogos.isEmpty());

    Poner("GrAnalisisDescripcionNC", QStringLiteral("X'9"));
    // An unknown group gives the message of its own field, and the description stays as it was.
    f.ValidacionWinControl(f.EditGrAnalisisDescripcionNC);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe el Grupo de Análisis de la Descripción de NC!")});
    EXPECT_EQ(Campo("DescripcionNC"), QStringLiteral("Paso 4,5 fuera de tolerancia"));
}

TEST_P(EntradaNoConformidad, UnInformeResueltoSoloSeRevocaConElDerecho)
{
    Informe57(QStringLiteral("Resuelto"));
    // Putting the process in the user's forbidden list takes away the right to revoke.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"),
                                           TfCALINCON::ProcesoRevocar());
    TfCALINCON &f = Abrir();
    // EAbort stops the edit after the message has been shown, so the record never enters edit
    // state.
    EXPECT_THROW(f.Table1->Edit(), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No es posible revocar un Informe de No Conformidad ya Resuelto")});
    dialogos.clear();
    // The deletion is confirmed with SI, so what keeps the report is the rule and not the answer.
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    // The first dialog is the confirmation question; the refusal comes after it.
    EXPECT_EQ(dialogos.mid(1),
              QStringList{QStringLiteral("I|No es posible eliminar el Informe de No Conformidad Nº: 57 por estar resuelto.")});
    EXPECT_EQ(Fila(QStringLiteral("SELECT COUNT(*) FROM NOCONFM")), QStringLiteral("1"));

    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"), QString());
    // f is gone from here on; the rest works on g.
    TfCALINCON &g = Abrir();
    g.Table1->Edit();
    Poner("Situacion", QStringLiteral("No Resuelto"));
    g.pbConformeClick(nullptr);
    EXPECT_EQ(Fila(QStringLiteral("SELECT Situacion FROM NOCONFM")), QStringLiteral("No Resuelto"));
    Ejecutar(QStringLiteral("UPDATE NOCONFM SET Situacion = 'Resuelto'"));
    // The report was set back to resolved by SQL, so the form rereads it before deleting. With the
    // right, a resolved report can be deleted too.
    TModuloDatos::RefrescarTabla(g.Table1);
    respuestas = {QStringLiteral("SI")};
    g.Eliminar1Click(nullptr);
    EXPECT_EQ(Fila(QStringLiteral("SELECT COUNT(*) FROM NOCONFM")), QStringLiteral("0"));
}

TEST_P(EntradaNoConformidad, ResolverGeneraElInformeDeSeguimiento)
{
    Informe57();
    TfCALINCON &f = Abrir();
    // The button passed decides the type of the follow-up: this one gives Inutilidad.
    f.pbGenerarInforme(f.pbGenerar_Inutilidad);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Fila(QStringLiteral("SELECT Situacion FROM NOCONFM WHERE NumeroInforme = 57")), QStringLiteral("Resuelto"));
    // The columns the follow-up takes over unchanged. Both rows are read with the same list and
    // compared as text.
    const QString copia = QStringLiteral("NumeroDocumento, CodigoCuenta, CodigoArticulo, Cantidad, "
                                         "Declarante, DestinoPiezas, Coste, Origen, DescripcionNC");
    EXPECT_EQ(Fila(QStringLiteral("SELECT ") + copia + QStringLiteral(" FROM NOCONFM WHERE NumeroInforme = 58")),
              Fila(QStringLiteral("SELECT ") + copia + QStringLiteral(" FROM NOCONFM WHERE NumeroInforme = 57")));
    EXPECT_EQ(Fila(QStringLiteral("SELECT TipoNC, Situacion FROM NOCONFM WHERE NumeroInforme = 58")),
              QStringLiteral("Inutilidad|No Resuelto"));
    // The old motive is kept below a first line that names the report it comes from.
    EXPECT_EQ(Fila(QStringLiteral("SELECT MotivoNC FROM NOCONFM WHERE NumeroInforme = 58")),
              QStringLiteral("Este Informe ha sido creado al resolver el Informe de No Conformidad: 57\r\nRosca dañada"));
    // The form ends on the follow-up, not on the report it resolved.
    EXPECT_EQ(Campo("NumeroInforme"), QStringLiteral("58"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());

    // A resolved report, for a user without the right, is not resolved again.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"),
                                           TfCALINCON::ProcesoRevocar());
    // Back to 57, since the form was left on 58, which is not resolved and would be accepted.
    f.Table1->FindKey({Variant(57)});
    dialogos.clear();
    f.pbGenerarInforme(f.pbGenerar2_Recuperable);
    // Two messages in this order: the refusal to edit the resolved report, then the one of the
    // generation that could not edit it. No third report is created.
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("I|No es posible revocar un Informe de No Conformidad ya Resuelto"),
                                     QStringLiteral("A|¡El Informe de No Conformidad está siendo utilizado por otro usuario!")}));
    EXPECT_EQ(Fila(QStringLiteral("SELECT COUNT(*) FROM NOCONFM")), QStringLiteral("2"));
}

TEST_P(EntradaNoConformidad, SiElSeguimientoNoSeGrabaElInformeSigueSinResolver)
{
    Informe57();
    TfCALINCON &f = Abrir();
    // The follow-up's post is refused after the resolved report was written.
    const auto validar = f.Table1->BeforePost;
    // The resolved report is posted from edit state and passes. Only the follow-up is posted from
    // insert state, so the exception comes between the two writes of one unit of work.
    f.Table1->BeforePost = [&f, validar](TDataSet *d) {
        validar(d);
        if (f.Table1->State() == TDataSetState::dsInsert) throw std::runtime_error("refusing the follow-up");
    };
    f.pbGenerarInforme(f.pbGenerar2_Recuperable);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Informe de No Conformidad no ha sido registrado!")});
    // The change to 57 had already been written, so finding it unresolved shows that the whole
    // unit was rolled back.
    EXPECT_EQ(Fila(QStringLiteral("SELECT Situacion FROM NOCONFM WHERE NumeroInforme = 57")), QStringLiteral("No Resuelto"));
    EXPECT_EQ(Fila(QStringLiteral("SELECT COUNT(*) FROM NOCONFM")), QStringLiteral("1"));
    // The form has to agree with the database again: back on 57, with its old state and no edit
    // left open.
    EXPECT_EQ(Campo("NumeroInforme") + u'|' + Campo("Situacion"), QStringLiteral("57|No Resuelto"));
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
}

TEST_P(EntradaNoConformidad, UnNumeroTomadoPorOtroPuestoPasaAlSiguiente)
{
    Ejecutar(QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, Fecha) VALUES (11, '2025-01-01')"));
    TfCALINCON &f = Abrir();
    f.AgregarClick(nullptr);
    // The number is proposed when the entry begins and not reserved, which leaves room for the
    // clash below.
    ASSERT_EQ(Campo("NumeroInforme"), QStringLiteral("12"));
    Poner("Declarante", QStringLiteral("Ana"));
    // Another workstation posts report 12 meanwhile.
    Ejecutar(QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, Fecha, Declarante) VALUES (12, '2025-01-01', 'Otro')"));
    // The post finds 12 taken, moves the entry to 13 and tells the user. Neither report is lost or
    // overwritten.
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|El Numero Informe ha sido reasignado con el número 13")});
    EXPECT_EQ(Fila(QStringLiteral("SELECT Declarante FROM NOCONFM WHERE NumeroInforme = 13")), QStringLiteral("Ana"));
    EXPECT_EQ(Fila(QStringLiteral("SELECT Declarante FROM NOCONFM WHERE NumeroInforme = 12")), QStringLiteral("Otro"));
}

TEST_P(EntradaNoConformidad, ImprimirAbreElListadoEnElInformeActual)
{
    Informe57();
    TfCALINCON &f = Abrir();
    f.pbImprimirClick(nullptr);
    TfCALILDNC *listado = nullptr;
    // The handler does not return the listing it opens, so it is looked for among the
    // application's widgets.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *l = qobject_cast<TfCALILDNC *>(w)) listado = l;
    ASSERT_NE(listado, nullptr);
    // Formatted by the same function as the program, so the expected text does not depend on the
    // date format in use.
    const QString fecha = DateToStr(EncodeDate(2025, 5, 3));
    EXPECT_EQ(listado->DesdeNumeroInforme->text() + u'|' + listado->HastaNumeroInforme->text() + u'|' + listado->DesdeFecha->text()
                  + u'|' + listado->HastaFecha->text(),
              QStringLiteral("57|57|") + fecha + u'|' + fecha);
    // TearDown deletes the entry form alone, so the listing is removed here and cannot be found by
    // a later run.
    delete listado;
}

} // namespace
