// The packing-list documents with the shipped formats: the packing list run unattended to a PDF
// (no preview, the form closed), a grouped line with its package count and its first and last
// container, the packing-list labels and the shipping labels; every field the shipped formats
// print is a column of the tables the forms fill, and a long lot, address, version, article and
// customer's code print whole, in the shipped container label and in a company's own formats.
#include "ListadoAlbaranesPrueba.h"

#include "sales/FACTLETQ.h"
#include "sales/FACTLPAQ.h"
#include "sales/Factleen.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "tests/support/AnchosColumnasPrueba.h"
#include "tests/support/CamposFormatoPrueba.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>

namespace {

// Runs the three packing and shipping listings on one delivery note and reads the PDF they leave.
// A test sets the globals that a form takes its range and target from, builds the form, lists, and
// looks for the expected text in the file `destino`. The globals have to be set before the form is
// built.
class ImpresosListaEmpaque : public ListadoAlbaranes
{
protected:
    void SetUp() override
    {
        ListadoAlbaranes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"LPACKING", "ENVASE", "TRANSPRT", "IMPRESO"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            // A table that does not open ends the setup with its name, before the inserts below
            // could fail less clearly.
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        // Emptied first, so that the formats under test are exactly the shipped ones.
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        CrearImpresosPorDefecto(*nucleo);
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales) VALUES (1, 'Euro', 'EUR', 2)"));
        Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion, Peso) VALUES ('CAJA', 'Caja grande', 1.25)"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio, TipoEmbalaje, "
                                "NumeroBultos) VALUES (7, '2026-03-10', 5, 'Montajes O''Brien', 1, 1, '1 Contenedores, 2 Envases', 2)"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe) "
                                "VALUES (7, 1, 'TORNILLO', 'Tornillo M8', 12.5, 2.5, 31.25)"));
        // The line's 12.5 units are split over two packages of container 1, 10 and 2.5. Each gross
        // weight is the net plus the 1.25 of the 'CAJA' packaging: 5.5 + 1.25 = 6.75 and 1.25 +
        // 1.25 = 2.5. The weight with container, 30.5, is the same in both rows, which share the
        // container.
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvaseContenedor, NumeroEnvase, Cantidad, "
                                "PesoNeto, PesoBrutoConEnvase, PesoBrutoConContenedor, CodigoEnvase, CantidadEtiqContenedor, "
                                "CantidadEtiqEnvase) VALUES (7, 1, 1, 1, 1, 10, 5.5, 6.75, 30.5, 'CAJA', 1, 1), "
                                "(7, 2, 1, 1, 2, 2.5, 1.25, 2.5, 30.5, 'CAJA', 1, 1)"));
        dialogos.clear();
    }
    void TearDown() override
    {
        // These globals would carry a range, a target or an unattended run into the next test's
        // forms.
        ListaEmpaqueImpresora.clear();
        EtiquetasEmpaqueImpresora.clear();
        DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = 0;
        DesdeAlbaranEtiquetasEmpaque = HastaAlbaranEtiquetasEmpaque = 0;
        ImprimirDirectamente = false;
        ListadoAlbaranes::TearDown();
    }
    // There is no limit to one row, so when a type has several formats their texts are joined and
    // checked together.
    QString Formato(const char *tipo)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE TipoDocumento = ") + Entrecomillar(QString::fromLatin1(tipo)))
            .join(QStringLiteral("\r\n"));
    }
    // The text of a PDF as pdftotext lays it out, its blanks simplified.
    static QString TextoMaquetado(const QString &archivo)
    {
        QProcess p;
        // With -layout the tool keeps the values of one printed row on one line, and simplified()
        // turns each run of blanks and line breaks into a single blank. A whole row can so be
        // searched as one phrase. Without the tool the result is empty, which is why the tests
        // that use this skip first.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), archivo,
                                              QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    // The note's line and address with values as long as their columns allow: a 24-character
    // lot, a 20-character version, a 23-character article with a 30-character code of its own
    // and a 58-character address.
    void ValoresLargos()
    {
        // The updates have no WHERE, which suits a database with one note and one line. The
        // article row carries the same code as the line, so that its alternative code can be found
        // from it.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET Direccion = 'Polígono Industrial de Lasarte, Calle de los Talleres 27 B'"));
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET CodigoArticulo = 'TORNILLO-ACERO-M8X40-ZN', NumeroLote = 'LOTE-2026-03-000123-ABCD', "
                                "Version = 'VERSION-2026-REV-ABC'"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo) VALUES "
                                "('TORNILLO-ACERO-M8X40-ZN', 'Tornillo M8', 'REF-CLIENTE-000123-TORNILLO-M8')"));
    }
    // A company's own format of the type printing each field on a line of its own, unclipped.
    void FormatoPropio(const QString &codigo, const QString &tipo, const QStringList &cabecera, const QStringList &lineas)
    {
        QStringList texto{QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=150"), QStringLiteral("FinLineas=250"),
                          QStringLiteral("AlturaLinea=6"), QStringLiteral("[CABECERA]"), QStringLiteral("Font=Arial;9;Negro;")};
        int y = 10;
        for (const QString &campo : cabecera) {
            // The first header field gives Text=10;10;0;Direccion: and Camp=60;10;0;Direccion, the
            // caption and the value at the same height, and the next field follows at 18. Once
            // blanks are simplified this reads "Direccion: " and the value, the form the tests
            // look for.
            texto << QStringLiteral("Text=10;%1;0;%2:").arg(y).arg(campo) << QStringLiteral("Camp=60;%1;0;%2").arg(y).arg(campo);
            y += 8;
        }
        texto << QStringLiteral("[LINEAS]");
        int x = 10;
        for (const QString &campo : lineas) {
            // The fields of a line stand side by side, at 10, 75 and 140 for three of them, so
            // they read as one row in the order given.
            texto << QStringLiteral("Camp=%1;0;0;%2").arg(x).arg(campo);
            x += 65;
        }
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES (")
                 + Entrecomillar(codigo) + QStringLiteral(", 'Propio', ") + Entrecomillar(tipo) + QStringLiteral(", 'A4', ")
                 + Entrecomillar(texto.join(QStringLiteral("\r\n"))) + u')');
    }
    // Without -layout the text comes in the tool's own reading order, which is enough to look for
    // a single word.
    static QString TextoExterno(const QString &archivo)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {archivo, QStringLiteral("-")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

} // namespace

TEST_F(ImpresosListaEmpaque, LosFormatosEnviadosLeenColumnasDeSusTablas)
{
    // Each type goes with the scripts that create the tables its form fills. The two label types
    // print from the header table alone, so their line script is empty.
    const struct
    {
        const char *tipo;
        QString cabecera, lineas;
    } casos[] = {{"Lista Empaque", TfFACTLPAQ::ScriptTemporal(), TfFACTLPAQ::ScriptLTemporal()},
                 {"Etiqueta Envio", TfFACTLETQ::ScriptTemporal(), QString()},
                 {"Envio", TfFACTLEEN::ScriptTemporal(), QString()}};
    for (const auto &c : casos) {
        const CamposFormato r = RevisarCamposFormato(Formato(c.tipo), c.cabecera, c.lineas);
        // An empty or unread format would have no foreign fields either and pass the next check,
        // so a minimum number of fields is required first.
        EXPECT_GT(r.campos, 10) << c.tipo;
        EXPECT_TRUE(r.ajenos.isEmpty()) << c.tipo << ": " << r.ajenos.join(u'\n').toStdString();
    }
}

TEST_F(ImpresosListaEmpaque, ListaDeEmpaqueDesatendidaAPdf)
{
    DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = 7;
    DesdeClienteListaEmpaque = HastaClienteListaEmpaque = 5;
    DesdeFechaListaEmpaque = HastaFechaListaEmpaque = EncodeDate(2026, 3, 10);
    // The invoice range is made as wide as possible, so that only the note, the customer and the
    // date select.
    DesdeFacturaListaEmpaque = 0;
    HastaFacturaListaEmpaque = 999999999;
    ListaEmpaqueImpresora = Objetivo();
    ImprimirDirectamente = true;
    // With ImprimirDirectamente set, building the form is enough: it lists and closes without a
    // button being pressed.
    QPointer<TfFACTLPAQ> f = new TfFACTLPAQ(QCoreApplication::instance());
    // The form asks for its deletion with a deferred event, and no event loop runs here to deliver
    // it. Sending it by hand makes the QPointer null if the form did close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    // The form has to reset both globals itself, or the next one opened would also run unattended
    // to the same file.
    EXPECT_FALSE(ImprimirDirectamente);
    EXPECT_TRUE(ListaEmpaqueImpresora.isEmpty());
    // The size is 0 both for a missing and for an empty file. The messages collected from dialogs
    // are printed because they usually tell why nothing was written.
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    const QString texto = TextosPaginas(destino).join(u' ');
    // "12,50" is the sum of the two packages, 10 + 2.5, printed with a decimal comma, so the line
    // came out grouped.
    for (const char *t : {"LISTA DE EMPAQUE", "Montajes O'Brien", "TORNILLO", "Tornillo M8", "Caja grande", "12,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The skip stands after the checks that need no outside tool, so those still run where
    // pdftotext is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is needed";
    EXPECT_TRUE(TextoExterno(destino).contains(QStringLiteral("TORNILLO")));
}

TEST_F(ImpresosListaEmpaque, EtiquetasDeEmpaqueYDeEnvioAPdf)
{
    DesdeAlbaranEtiquetasEmpaque = HastaAlbaranEtiquetasEmpaque = 7;
    // One label per package: the note has two, hence the two pages expected below.
    PorEnvaseEtiquetasEmpaque = true;
    PorContenedorEtiquetasEmpaque = PorArticuloEtiquetasEmpaque = false;
    EtiquetasEmpaqueImpresora = Objetivo();
    QPointer<TfFACTLETQ> f = new TfFACTLETQ(QCoreApplication::instance());
    f->DesdeFecha->SetText(QStringLiteral("1/1/26"));
    f->HastaFecha->SetText(QStringLiteral("31/12/26"));
    // With the preview unchecked the listing goes to the target file and opens no window.
    f->VisualizacionPrevia->SetChecked(false);
    f->pbListarClick(nullptr);
    // This form was not run unattended, so the test deletes it itself.
    delete f.data();
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    const QStringList paginas = TextosPaginas(destino);
    EXPECT_EQ(paginas.size(), 2) << paginas.join(u'\n').toStdString();
    EXPECT_TRUE(paginas.join(u' ').contains(QStringLiteral("Montajes O'Brien"))) << paginas.join(u'\n').toStdString();
    EXPECT_TRUE(paginas.join(u' ').contains(QStringLiteral("TORNILLO"))) << paginas.join(u'\n').toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is needed";
    EXPECT_TRUE(TextoExterno(destino).contains(QStringLiteral("TORNILLO")));
}

// A line grouped over three packages of two containers prints, with the shipped format, its
// package count and its first and last container.
TEST_F(ImpresosListaEmpaque, LineaAgrupadaConSusBultosYContenedores)
{
    // Here the whole outcome is read with pdftotext, so the skip comes before any work.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is needed";
    ValoresLargos();
    // A third package, with 4 units, in container 2. The line now has 10 + 2.5 + 4 = 16.5 units in
    // 3 packages, and its containers run from 1 to 2.
    Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvaseContenedor, NumeroEnvase, Cantidad, "
                            "PesoNeto, PesoBrutoConEnvase, PesoBrutoConContenedor, CodigoEnvase) VALUES (7, 3, 1, 2, 1, 4, 2, 2.5, 3, 'CAJA')"));
    DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = 7;
    DesdeClienteListaEmpaque = HastaClienteListaEmpaque = 5;
    DesdeFechaListaEmpaque = HastaFechaListaEmpaque = EncodeDate(2026, 3, 10);
    DesdeFacturaListaEmpaque = 0;
    HastaFacturaListaEmpaque = 999999999;
    ListaEmpaqueImpresora = Objetivo();
    QPointer<TfFACTLPAQ> f = new TfFACTLPAQ(QCoreApplication::instance());
    // The expected text holds only for this format and for grouped lines. Both are the form's own
    // defaults, so they are asserted and not set.
    ASSERT_EQ(f->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("LEMP"));
    ASSERT_TRUE(f->AgruparPorLineaAlbaran->Checked());
    f->VisualizacionPrevia->SetChecked(false);
    f->pbListarClick(nullptr);
    delete f.data();
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    const QString texto = TextoMaquetado(destino);
    // Container 1 to 2, package 1 of the "Caja grande" packaging, 3 packages, 16,5 units.
    EXPECT_TRUE(texto.contains(QStringLiteral("Cont. Contenedor Env. Envase Bultos Artículo Descripción Cantidad"))) << texto.toStdString();
    // Blanks are simplified, so this one phrase proves that the values stand in the same row and
    // in this order. The 23-character article must also leave room for the description beside it.
    EXPECT_TRUE(texto.contains(QStringLiteral("1-2 1 Caja grande 3 TORNILLO-ACERO-M8X40-ZN Tornillo M8 16,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Envases: 3"))) << texto.toStdString();
}

// The container label with the shipped format, and each listing with a company's own format,
// print the lot, the address, the version, the article and the customer's code whole.
TEST_F(ImpresosListaEmpaque, ValoresLargosEnterosEnEtiquetasYListas)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is needed";
    ValoresLargos();
    const QString direccion = QStringLiteral("Polígono Industrial de Lasarte, Calle de los Talleres 27 B");
    const QString lote = QStringLiteral("LOTE-2026-03-000123-ABCD"), version = QStringLiteral("VERSION-2026-REV-ABC");
    const QString articulo = QStringLiteral("TORNILLO-ACERO-M8X40-ZN");
    const auto comprobar = [&](const QString &documento, const QStringList &esperados) {
        // A failed assertion leaves only the lambda, so the documents after it are still produced
        // and checked.
        ASSERT_TRUE(QFileInfo(destino).size() > 0) << documento.toStdString() << '\n' << dialogos.join(u'\n').toStdString();
        const QString texto = TextoMaquetado(destino);
        for (const QString &e : esperados) EXPECT_TRUE(texto.contains(e)) << documento.toStdString() << ": " << e.toStdString() << '\n' << texto.toStdString();
        // The documents share one target file. Removing it makes a later listing that writes
        // nothing fail on the size check, where it would otherwise pass on the old file.
        QFile::remove(destino);
    };
    // The own formats are stored before any form is built, and each has the type of the form that
    // later selects it by its code.
    FormatoPropio(QStringLiteral("AETQ"), QStringLiteral("Etiqueta Envio"), {QStringLiteral("Direccion"), QStringLiteral("NumeroLote"),
                                                                             QStringLiteral("Version")}, {});
    FormatoPropio(QStringLiteral("AEMP"), QStringLiteral("Lista Empaque"), {QStringLiteral("Direccion")},
                  {QStringLiteral("NumeroLote"), QStringLiteral("CodigoAlternativo"), QStringLiteral("Contenido")});
    FormatoPropio(QStringLiteral("AENV"), QStringLiteral("Envio"), {QStringLiteral("Direccion"), QStringLiteral("NumeroLote"),
                                                                    QStringLiteral("Version")}, {});

    // Packing-list labels by container: the shipped label and the company's.
    for (const char *codigo : {"ETIENV", "AETQ"}) {
        DesdeAlbaranEtiquetasEmpaque = HastaAlbaranEtiquetasEmpaque = 7;
        PorContenedorEtiquetasEmpaque = true;
        PorEnvaseEtiquetasEmpaque = PorArticuloEtiquetasEmpaque = false;
        EtiquetasEmpaqueImpresora = Objetivo();
        QPointer<TfFACTLETQ> f = new TfFACTLETQ(QCoreApplication::instance());
        // Replaces the form's default format, and has to come before the listing is run.
        f->EditFormatoImpreso->SetKeyValue(QString::fromLatin1(codigo));
        f->DesdeFecha->SetText(QStringLiteral("1/1/26"));
        f->HastaFecha->SetText(QStringLiteral("31/12/26"));
        f->VisualizacionPrevia->SetChecked(false);
        f->pbListarClick(nullptr);
        delete f.data();
        // The shipped label has captions of its own, such as "Lote:", while FormatoPropio() uses
        // the field names, so the expected texts differ although the values are the same.
        if (QLatin1String(codigo) == QLatin1String("ETIENV"))
            comprobar(QStringLiteral("ETIENV"), {direccion, QStringLiteral("Artículo: ") + articulo, QStringLiteral("Lote: ") + lote,
                                                 QStringLiteral("Ref.: REF-CLIENTE-000123-TORNILLO-M8")});
        else
            comprobar(QStringLiteral("AETQ"), {QStringLiteral("Direccion: ") + direccion, QStringLiteral("NumeroLote: ") + lote,
                                               QStringLiteral("Version: ") + version});
    }

    // The packing list with the company's format.
    DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = 7;
    DesdeClienteListaEmpaque = HastaClienteListaEmpaque = 5;
    DesdeFechaListaEmpaque = HastaFechaListaEmpaque = EncodeDate(2026, 3, 10);
    DesdeFacturaListaEmpaque = 0;
    HastaFacturaListaEmpaque = 999999999;
    ListaEmpaqueImpresora = Objetivo();
    {
        QPointer<TfFACTLPAQ> f = new TfFACTLPAQ(QCoreApplication::instance());
        f->EditFormatoImpreso->SetKeyValue(QStringLiteral("AEMP"));
        f->VisualizacionPrevia->SetChecked(false);
        f->pbListarClick(nullptr);
        delete f.data();
    }
    // The three line fields stand side by side, so lot, alternative code and contents read as one
    // phrase. The contents field prints the article and its description joined by " - ".
    comprobar(QStringLiteral("AEMP"), {QStringLiteral("Direccion: ") + direccion, lote + QStringLiteral(" REF-CLIENTE-000123-TORNILLO-M8 ")
                                                                                     + articulo + QStringLiteral(" - Tornillo M8")});

    // The shipping labels with the company's format, a fixed label per note.
    DesdeAlbaranEtiquetasEnvio = HastaAlbaranEtiquetasEnvio = 7;
    EtiquetasEnvioImpresora = Objetivo();
    {
        QPointer<TfFACTLEEN> f = new TfFACTLEEN(QCoreApplication::instance());
        f->EditFormatoImpreso->SetKeyValue(QStringLiteral("AENV"));
        // Asks for a fixed number of labels per note, so the outcome does not depend on the
        // packages.
        f->PorCantidadFija->setChecked(true);
        f->DesdeFecha->SetText(QStringLiteral("1/1/26"));
        f->HastaFecha->SetText(QStringLiteral("31/12/26"));
        f->VisualizacionPrevia->SetChecked(false);
        f->pbListarClick(nullptr);
        delete f.data();
    }
    // TearDown() does not reset these three globals, so it is done here, once the form is gone.
    EtiquetasEnvioImpresora.clear();
    DesdeAlbaranEtiquetasEnvio = HastaAlbaranEtiquetasEnvio = 0;
    comprobar(QStringLiteral("AENV"), {QStringLiteral("Direccion: ") + direccion, QStringLiteral("NumeroLote: ") + lote,
                                       QStringLiteral("Version: ") + version});
}

// Every text column the three listings copy is as wide as the column it comes from.
TEST_F(ImpresosListaEmpaque, LasColumnasCopiadasSonTanAnchasComoSuOrigen)
{
    const struct
    {
        const char *documento;
        QString script;
        // A column filled from two origins appears twice, as CodigoAlternativo does with CLIEARTI
        // and ARTICULO, and so has to hold the wider of the two.
        QStringList columnas;  // column=TABLE.Column of its origin
    } casos[] = {
        {"Lista Empaque", TfFACTLPAQ::ScriptTemporal(),
         {"Nombre=ALBARAN.Nombre", "RazonSocial=ALBARAN.RazonSocial", "Direccion=ALBARAN.Direccion", "CodigoPostal=ALBARAN.CodigoPostal",
          "Poblacion=ALBARAN.Poblacion", "Provincia=ALBARAN.Provincia", "Pais=ALBARAN.Pais", "CIF=CLIENTE.CIF", "SuPedido=ALBARAN.SuPedido",
          "CodigoProveedor=CLIENTE.CodigoProveedor", "TipoEmbalaje=ALBARAN.TipoEmbalaje", "Incoterms=ALBARAN.Incoterms"}},
        {"Lista Empaque, líneas", TfFACTLPAQ::ScriptLTemporal(),
         {"CodigoArticulo=LALBARAN.CodigoArticulo", "NumeroPlano=CLIEARTI.NumeroPlano", "Version=LALBARAN.Version",
          "NumeroLote=LALBARAN.NumeroLote", "SuPedido=PEDIDO.SuPedido", "CodigoAlternativo=CLIEARTI.CodigoAlternativo",
          "CodigoAlternativo=ARTICULO.CodigoAlternativo", "CodigoEnvase=LPACKING.CodigoEnvase", "DescripcionEnvase=ENVASE.Descripcion",
          "MedidasEnvase=LPACKING.MedidasEnvase"}},
        {"Etiqueta Envio", TfFACTLETQ::ScriptTemporal(),
         {"Consignatario=ALBARAN.Nombre", "Direccion=ALBARAN.Direccion", "CodigoArticulo=LALBARAN.CodigoArticulo",
          "CodigoAlternativo=CLIEARTI.CodigoAlternativo", "Version=LALBARAN.Version", "NumeroLote=LALBARAN.NumeroLote",
          "SuLineaPedido=LPEDIDO.SuLineaPedido"}},
        {"Envio", TfFACTLEEN::ScriptTemporal(),
         {"Consignatario=ALBARAN.Nombre", "Direccion=ALBARAN.Direccion", "CodigoArticulo=LALBARAN.CodigoArticulo",
          "CodigoAlternativo=CLIEARTI.CodigoAlternativo", "Version=LALBARAN.Version", "NumeroLote=LALBARAN.NumeroLote",
          "Telefono=DIRCCION.Telefono", "CodigoEAN=ARTICULO.CodigoEAN"}},
    };
    for (const auto &c : casos)
        for (const QString &par : c.columnas) {
            // "CIF=CLIENTE.CIF" gives the column "CIF" and the origin "CLIENTE.CIF".
            const QString columna = par.section(u'=', 0, 0), origen = par.section(u'=', 1);
            const int origenAncho = AnchoColumnaEsquema(origen);
            // With an origin width of 0 the comparison below would hold for nearly anything, so an
            // origin whose width is not found ends the test by name.
            ASSERT_GT(origenAncho, 0) << origen.toStdString();
            EXPECT_GE(AnchoColumnaScript(c.script, columna), origenAncho) << c.documento << ": " << par.toStdString();
        }
}
