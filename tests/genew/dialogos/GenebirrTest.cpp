// The global irregularity search: orphan electronic documents and stored files (found by the
// record's key written as stored keys are, deleted by table and key), overlapping series, the
// option buttons, the run's date check and confirmation, and the report shown in the viewer.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/dialogos/Genebirr.h"
#include "genew/dialogos/Genedeta.h"
#include "genew/modulo/Genemodu.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include <QDate>
#include <QPointer>
#include <QTextBrowser>

namespace {

// Runs the search of TfGENEBIRR on tables the fixture has emptied and judges it by the lines in
// InformeGlobal, the text the viewer displays and the rows left in the database. Procesar sets the
// options and calls the process handler; the confirmation is answered by responder and the viewer
// is read and closed by the modal hook, so a run needs no user. Test rows are written with plain
// SQL, which lets them carry keys and table names in whatever form a case needs. Rows are expected
// to disappear only in runs with the correcting option on.
class BusquedaGlobal : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // If the base SetUp skipped or failed there is no usable nucleo, and going on would crash
        // instead of reporting that.
        if (IsSkipped() || HasFatalFailure()) return;
        // Each table is opened before it is emptied. The tests compare exact counts and whole
        // lists, so rows from elsewhere would upset them.
        for (const char *t : {"DOCUTRON", "BLOBTAB", "SERIE", "PEDIDOC"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
            Ejecutar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        }
        // Messages of kind "C" are questions and take the next entry of respuestas; with the list
        // empty the answer is yes. Other kinds are just acknowledged.
        responder = [this](TfGENEMENS &) {
            if (MensajeTipo != QLatin1String("C")) return int(TfGENEMENS::mrOk);
            const QString r = respuestas.isEmpty() ? QStringLiteral("SI") : respuestas.takeFirst();
            return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
        };
        // Forms other than the report viewer are left alone. The viewer's contents are copied
        // while it is open, and pbConforme is clicked last because that ends the modal call.
        TForm::AlMostrarModal() = [this](TForm &f) {
            auto *visor = qobject_cast<TfGENEDETA *>(&f);
            if (!visor) return;
            ++informes;
            tituloVisor = visor->Caption();
            webVisible = visor->WebBrowserDetalle->isVisible();
            textoVisor = visor->WebBrowserDetalle->toPlainText();
            if (!capturaVisor.isEmpty()) CapturarWidget(*visor, capturaVisor);
            visor->pbConforme->Click();
        };
        // Messages raised while the tables were being opened do not count for the tests.
        dialogos.clear();
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before anything else is taken down.
        TForm::AlMostrarModal() = nullptr;
        delete forma.data();
        EmpresaActiva::TearDown();
    }

    TfGENEBIRR &Abrir()
    {
        // An earlier form is released first, so Abrir may be called again in a test; references
        // from the previous call are then no longer valid.
        delete forma.data();
        forma = new TfGENEBIRR();
        return *forma;
    }
    // Runs the search with the options given (documents, binary objects, series).
    QString Procesar(TfGENEBIRR &f, bool documentos, bool binarios, bool series, bool corregir = false)
    {
        // All four boxes are set on each run, so a second run on the same form inherits nothing
        // from the first. EmitirInforme is not touched and stays as the form or the test left it.
        f.cbBuscarRegistrosDocumentacionElectronicaHuerfanos->SetChecked(documentos);
        f.cbBuscarRegistrosObjetosBinariosHuerfanos->SetChecked(binarios);
        f.cbBuscarSeriesSolapadas->SetChecked(series);
        f.CorregirIrregularidades->SetChecked(corregir);
        // Without this a run that opens no viewer would leave the text of the run before it to be
        // read.
        textoVisor.clear();
        f.pbProcesarClick(nullptr);
        // Entries are joined with line breaks, so a fragment a test looks for has to lie within
        // one entry of the report.
        return f.InformeGlobal.join(u'\n');
    }
    void Documento(const QString &tabla, const QString &clave)
    {
        // Quotes are doubled so that the values arrive as given: the key 7|<b>'x' is written as
        // 7|<b>''x'' in the statement. Both values go into one arg call, which does not search the
        // inserted text for further place marks.
        Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre) VALUES ('%1', '%2', 'doc')")
                     .arg(QString(tabla).replace(u'\'', QStringLiteral("''")), QString(clave).replace(u'\'', QStringLiteral("''"))));
    }
    // An empty result converts to 0, the same as a count of none.
    int Contar(const QString &sql) { return Filas(nucleo->Database, sql).value(0).toInt(); }

    QPointer<TfGENEBIRR> forma;
    QStringList respuestas;
    int informes = 0;
    QString tituloVisor, textoVisor, capturaVisor;
    bool webVisible = false;
};

TEST_F(BusquedaGlobal, ElFormularioYSusOpciones)
{
    TfGENEBIRR &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Búsqueda de Irregularidades Globales"));
    // The period starts on 1 January of the previous year: in 2025 the field shows 01/01/2024.
    EXPECT_EQ(f.DesdeFecha->Text(), QStringLiteral("01/01/") + QString::number(QDate::currentDate().year() - 1));
    EXPECT_TRUE(f.EmitirInforme->Checked());
    EXPECT_FALSE(f.CorregirIrregularidades->Checked());
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    EXPECT_EQ(f.size(), f.minimumSize());
    EXPECT_EQ(f.size(), f.maximumSize());
    f.pbDesactivar_OpcionesComercial->OnClick(f.pbDesactivar_OpcionesComercial);
    for (TCheckBox *c : {f.cbBuscarRegistrosDocumentacionElectronicaHuerfanos, f.cbBuscarRegistrosObjetosBinariosHuerfanos,
                         f.cbBuscarSeriesSolapadas})
        EXPECT_FALSE(c->Checked());
    // The two option buttons act on the search boxes alone. Switching everything on must not
    // switch on the correction, which deletes rows.
    EXPECT_TRUE(f.EmitirInforme->Checked());
    f.pbActivar_OpcionesComercial->OnClick(f.pbActivar_OpcionesComercial);
    for (TCheckBox *c : {f.cbBuscarRegistrosDocumentacionElectronicaHuerfanos, f.cbBuscarRegistrosObjetosBinariosHuerfanos,
                         f.cbBuscarSeriesSolapadas})
        EXPECT_TRUE(c->Checked());
    EXPECT_TRUE(f.EmitirInforme->Checked());
    EXPECT_FALSE(f.CorregirIrregularidades->Checked());
    CapturarWidget(f, QStringLiteral("fGENEBIRR"));
}

TEST_F(BusquedaGlobal, NadaQueEncontrarConLasSeccionesEnSuOrden)
{
    TfGENEBIRR &f = Abrir();
    const QString informe = Procesar(f, true, true, true);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|El proceso se iniciará a continuación. ¿Desea continuar?")});
    EXPECT_EQ(informes, 1);
    EXPECT_EQ(tituloVisor, QStringLiteral("Informe de Búsqueda de Irregularidades Globales"));
    EXPECT_TRUE(webVisible);
    const QStringList textos = {QStringLiteral("No hay registros de Documentación Electrónica."),
                                QStringLiteral("No hay registros de Objetos Binarios."), QStringLiteral("No hay series solapadas.")};
    // Starting at -1 lets the first text stand at position 0. A text that is missing also gives -1
    // and fails the comparison, so the loop checks presence and order together.
    qsizetype anterior = -1;
    for (const QString &t : textos) {
        const qsizetype p = textoVisor.indexOf(t);
        EXPECT_GT(p, anterior) << t.toStdString() << " in " << textoVisor.toStdString();
        anterior = p;
    }
    // The comparison stops inside the size attribute, which leaves the font size itself open.
    EXPECT_TRUE(informe.startsWith(QStringLiteral("<font face=\"Segoe UI\" size=\" ")));
    EXPECT_TRUE(informe.endsWith(QStringLiteral("</font>")));
    EXPECT_TRUE(informe.contains(QStringLiteral(
        "<center><b><font color=\"blue\">INFORME DE BUSQUEDA DE IRREGULARIDADES</font></b></center>")));
    EXPECT_TRUE(informe.contains(QStringLiteral(
        "<hr><b>Informe de Series Solapadas:</b><br><br>No hay series solapadas.<br>")));
    EXPECT_TRUE(f.pbProcesar->isEnabled());
    EXPECT_TRUE(f.pbSalir->isEnabled());
}

TEST_F(BusquedaGlobal, DocumentosHuerfanosListadosYCorregidos)
{
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor) VALUES (124, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor) VALUES (126, 1)"));
    Documento(QStringLiteral("PEDIDOC"), QStringLiteral("124"));
    // The same kind of key in its two stored forms: bare, and with the closing separator of a
    // record position. Both orders exist, so neither row is an orphan.
    Documento(QStringLiteral("PEDIDOC"), QStringLiteral("126;"));
    TfGENEBIRR &f = Abrir();
    QString informe = Procesar(f, true, false, false);
    // This is the message for rows that exist and are all in order; an empty table gives a shorter
    // one without the last word.
    EXPECT_TRUE(informe.contains(QStringLiteral("No hay registros de Documentación Electrónica huérfanos.")))
        << informe.toStdString();

    // Order 125 deleted; rows naming missing tables or no plain table name, and keys with
    // separators, quotes and markup.
    Documento(QStringLiteral("PEDIDOC"), QStringLiteral("125"));
    Documento(QStringLiteral("PEDIDOC"), QStringLiteral("7|<b>'x'"));
    Documento(QStringLiteral("NOEXISTE"), QStringLiteral("1"));
    Documento(QStringLiteral("PEDIDOC; DROP TABLE PEDIDOC"), QStringLiteral("1"));
    Documento(QStringLiteral("PEDIDOC X"), QStringLiteral("1"));
    informe = Procesar(f, true, false, false);
    // Just the two PEDIDOC keys without an order are listed. The markup in the key is escaped, so
    // the viewer shows it as text, and rows whose table is missing or badly named are not reported
    // as orphans.
    EXPECT_TRUE(informe.contains(QStringLiteral("<font color=\"red\">Los siguientes registros de Documentación Electrónica son "
                                                "huérfanos: PEDIDOC/125, PEDIDOC/7|&lt;b&gt;'x'</font>")))
        << informe.toStdString();
    EXPECT_TRUE(textoVisor.contains(QStringLiteral("PEDIDOC/125"))) << textoVisor.toStdString();
    // Two rows from the first part and five from the second: a run without correction deletes
    // nothing.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON")), 7);

    informe = Procesar(f, true, false, false, true);
    EXPECT_TRUE(informe.contains(QStringLiteral(
        "<br><br><font color=\"red\">Todos los registros de Documentación Electrónica huérfanos han sido corregidos.</font>")))
        << informe.toStdString();
    // Of the seven rows the two listed orphans are gone. The query sets no order, so the result is
    // sorted before it is compared.
    QStringList quedan = Filas(nucleo->Database, QStringLiteral("SELECT NombreTabla, ClaveTabla FROM DOCUTRON"));
    quedan.sort();
    EXPECT_EQ(quedan, (QStringList{QStringLiteral("NOEXISTE|1"), QStringLiteral("PEDIDOC X|1"),
                           QStringLiteral("PEDIDOC; DROP TABLE PEDIDOC|1"), QStringLiteral("PEDIDOC|124"),
                           QStringLiteral("PEDIDOC|126;")}));
    // The row whose table name contains a DROP statement was handled as data: the orders are still
    // there.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), 2);
    // Looking for NOEXISTE must not have created it.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'NOEXISTE'")), 0);
}

TEST_F(BusquedaGlobal, DocumentosDeUnRegistroConClaveDeFechaNoSonHuerfanos)
{
    Ejecutar(QStringLiteral("CREATE TABLE CIERRES (Dia DATETIME NOT NULL, Importe FLOAT NULL, "
                            "CONSTRAINT CIERRES_Clave1 PRIMARY KEY (Dia))"));
    Ejecutar(QStringLiteral("INSERT INTO CIERRES (Dia, Importe) VALUES ('2025-03-31', 1.5)"));
    TKRMTable cierres;
    cierres.SetTableName(QStringLiteral("CIERRES"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&cierres));
    cierres.First();
    // The key is taken from PosicionActual and not typed in, so the test uses the very form in
    // which the program writes a date key.
    const QString clave = ModuloDatos->PosicionActual(&cierres);
    ASSERT_FALSE(clave.isEmpty());
    Documento(QStringLiteral("CIERRES"), clave);
    // The one closing is of 31 March, so 1 April names no record and is the orphan expected below.
    Documento(QStringLiteral("CIERRES"), QStringLiteral("01/04/2025;"));
    // A text key in other case names the same record.
    Ejecutar(QStringLiteral("CREATE TABLE FAMILIAS (Codigo VARCHAR(10) NOT NULL, CONSTRAINT FAMILIAS_Clave1 PRIMARY KEY (Codigo))"));
    Ejecutar(QStringLiteral("INSERT INTO FAMILIAS (Codigo) VALUES ('Tornillo')"));
    // The stored code is Tornillo; the search has to match it without regard to case, or a live
    // document would be listed.
    Documento(QStringLiteral("FAMILIAS"), QStringLiteral("TORNILLO;"));
    TfGENEBIRR &f = Abrir();
    const QString informe = Procesar(f, true, false, false);
    // The fragment runs from the start of the list to its end, which proves that this is the only
    // entry.
    EXPECT_TRUE(informe.contains(QStringLiteral("son huérfanos: CIERRES/01/04/2025;</font>"))) << informe.toStdString();
    EXPECT_FALSE(informe.contains(QStringLiteral("CIERRES/") + clave)) << informe.toStdString();
    EXPECT_FALSE(informe.contains(QStringLiteral("FAMILIAS/"))) << informe.toStdString();
}

// Keys of several columns are stored with "|" by the documentation key and the contact photos
// and with ";" by the record's position: both name a live record, and "Corregir" leaves them.
TEST_F(BusquedaGlobal, ClavesDeVariasColumnasEnCualquierFormaNoSonHuerfanas)
{
    Ejecutar(QStringLiteral("CREATE TABLE LINEASPR (Pedido INTEGER NOT NULL, Linea INTEGER NOT NULL, Importe FLOAT NULL, "
                            "CONSTRAINT LINEASPR_Clave1 PRIMARY KEY (Pedido, Linea))"));
    Ejecutar(QStringLiteral("INSERT INTO LINEASPR (Pedido, Linea, Importe) VALUES (5000, 3, 24.2)"));
    TKRMTable contactos;
    contactos.SetTableName(QStringLiteral("CONTACTO"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&contactos));
    Ejecutar(QStringLiteral("DELETE FROM CONTACTO"));
    Ejecutar(QStringLiteral("INSERT INTO CONTACTO (NombreTabla, CodigoTabla, CodigoContacto, Nombre) "
                            "VALUES ('PROVEEDR', '120', 'C1', 'Ana')"));
    // Objects are chosen by creation date from the form's starting date, 1 January of last year by
    // default, so a date in the current year is within the search.
    const int anio = QDate::currentDate().year();
    const auto objeto = [&](const QString &tabla, const QString &clave, const QString &id) {
        // The first arg call fills the three texts, after which %4 is the lowest mark left and
        // takes the year.
        Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, FechaCreacion) VALUES "
                                "('%1', '%2', '%3', '%4-06-01')").arg(tabla, clave, id).arg(anio));
    };
    Documento(QStringLiteral("LINEASPR"), QStringLiteral("5000|3"));
    Documento(QStringLiteral("LINEASPR"), QStringLiteral("5000;3;"));
    Documento(QStringLiteral("LINEASPR"), QStringLiteral("5000|4"));
    objeto(QStringLiteral("LINEASPR"), QStringLiteral("5000|3"), QStringLiteral("A"));
    objeto(QStringLiteral("LINEASPR"), QStringLiteral("5001;3"), QStringLiteral("B"));
    // The key joins the three key columns of the contact. C1 was inserted above, while the C2 of
    // the next row was not.
    objeto(QStringLiteral("CONTACTO"), QStringLiteral("PROVEEDR|120|C1"), QStringLiteral("Foto"));
    objeto(QStringLiteral("CONTACTO"), QStringLiteral("PROVEEDR|120|C2"), QStringLiteral("Foto"));

    TfGENEBIRR &f = Abrir();
    const QString informe = Procesar(f, true, true, false, true);
    EXPECT_TRUE(informe.contains(QStringLiteral("son huérfanos: LINEASPR/5000|4</font>"))) << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Los siguientes registros de Objetos Binarios son huérfanos: "
                                                "CONTACTO/PROVEEDR|120|C2, LINEASPR/5001;3</font>")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Todos los registros de Documentación Electrónica huérfanos han sido corregidos.")));
    EXPECT_TRUE(informe.contains(QStringLiteral("Todos los registros de Objetos Binarios huérfanos han sido corregidos.")));
    QStringList documentos = Filas(nucleo->Database, QStringLiteral("SELECT NombreTabla, ClaveTabla FROM DOCUTRON"));
    documentos.sort();
    // Filas puts "|" between columns too, so "LINEASPR|5000|3" is the table followed by the key
    // 5000|3. The semicolon sorts before the bar, hence the order.
    EXPECT_EQ(documentos, (QStringList{QStringLiteral("LINEASPR|5000;3;"), QStringLiteral("LINEASPR|5000|3")}));
    QStringList objetos = Filas(nucleo->Database, QStringLiteral("SELECT NombreTabla, ClaveTabla FROM BLOBTAB"));
    objetos.sort();
    EXPECT_EQ(objetos, (QStringList{QStringLiteral("CONTACTO|PROVEEDR|120|C1"), QStringLiteral("LINEASPR|5000|3")}));
}

TEST_F(BusquedaGlobal, ObjetosBinariosElegidosPorLaFechaDeCreacion)
{
    const int anio = QDate::currentDate().year();
    // Three years back lies before the default starting date. With no newer object the table is
    // not looked at, and the report says there are no objects.
    Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, FechaCreacion) VALUES "
                            "('PEDIDOC', '9', 'A', '%1-06-01')").arg(anio - 3));
    TfGENEBIRR &f = Abrir();
    QString informe = Procesar(f, false, true, false);
    EXPECT_TRUE(informe.contains(QStringLiteral("No hay registros de Objetos Binarios."))) << informe.toStdString();

    // One object of the current year is enough to bring PEDIDOC into the search, and with it the
    // old row 9. PEDIDOC holds no orders here, so both are orphans.
    Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, FechaCreacion) VALUES "
                            "('PEDIDOC', '10', 'B', '%1-06-01')").arg(anio));
    informe = Procesar(f, false, true, false, true);
    // The date chooses the table; every orphan of it is listed and deleted.
    EXPECT_TRUE(informe.contains(QStringLiteral("Los siguientes registros de Objetos Binarios son huérfanos: PEDIDOC/10, PEDIDOC/9")))
        << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("Todos los registros de Objetos Binarios huérfanos han sido corregidos.")));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM BLOBTAB")), 0);
}

TEST_F(BusquedaGlobal, SeriesSolapadasDesdeCadaLado)
{
    // Code 15 begins with 1, and the pair is reported once from each side. Series 3 shares no
    // beginning with them and must be absent from the list.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (1, 4)"));
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (15, 4)"));
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos) VALUES (3, 4)"));
    TfGENEBIRR &f = Abrir();
    // A name here makes the modal hook take a picture of the viewer; the other tests leave it
    // empty.
    capturaVisor = QStringLiteral("informe_GENEBIRR");
    const QString informe = Procesar(f, true, true, true);
    EXPECT_TRUE(informe.contains(QStringLiteral(
        "<font color=\"red\">Las siguientes series están solapadas: 1 con 15, 15 con 1</font>")))
        << informe.toStdString();
}

TEST_F(BusquedaGlobal, SinInformeLasCorreccionesSeHacenIgual)
{
    Documento(QStringLiteral("PEDIDOC"), QStringLiteral("125"));
    TfGENEBIRR &f = Abrir();
    // Switching the report off keeps the viewer closed, but the orphan is still deleted.
    f.EmitirInforme->SetChecked(false);
    Procesar(f, true, false, false, true);
    EXPECT_EQ(informes, 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON")), 0);
}

TEST_F(BusquedaGlobal, FechaIncorrectaORespuestaNoNoHacenNada)
{
    Documento(QStringLiteral("PEDIDOC"), QStringLiteral("125"));
    TfGENEBIRR &f = Abrir();
    // There is no 32 January. The run has to stop at the date check, so the single message is a
    // warning naming the field and the confirmation is not reached.
    f.DesdeFecha->SetText(QStringLiteral("32/01/2025"));
    Procesar(f, true, true, true, true);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|"))) << dialogos.first().toStdString();
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("Desde fecha"))) << dialogos.first().toStdString();
    EXPECT_TRUE(f.InformeGlobal.isEmpty());

    dialogos.clear();
    f.DesdeFecha->SetText(QStringLiteral("01/01/2025"));
    // With a valid date the one dialog is the question itself, and the refusal must leave the
    // report empty.
    respuestas = {QStringLiteral("NO")};
    Procesar(f, true, true, true, true);
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(f.InformeGlobal.isEmpty());
    EXPECT_EQ(informes, 0);
    // Both runs had the correction on, so the surviving orphan shows that neither got as far as
    // deleting.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM DOCUTRON")), 1);
}

} // namespace
