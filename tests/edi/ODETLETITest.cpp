// The Odette label listing: one row per printed label numbered from the EDI parameters'
// counter, the dispatch-advice columns, the identifiers, the label date, the symbols, serials
// of their own without the counter, the checks of the selection, two workstations listing at
// once, the direct listing and a run into a PDF file.
#include "PedidosEDIPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"

#include "tests/platform/server/ChildProcess.h"
#include "tests/support/OtroPuestoBloqueoPrueba.h"

#include "edi/ODETLETI.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QProcess>

#include <cstdio>
#include <memory>

namespace {

// Lets the label listing run on prepared label records, on each database engine set up by the
// macro at the end. Registro stores a record, Filas has the form fill the engine's table and
// returns the columns asked for, and Contador reads the stored counter. Filling is not a mere
// reading: when the counter supplies the serials, each call of Filas takes numbers from it, so the
// order of calls in a test decides the numbers expected.
class EtiquetasOdetteListado : public EnCadaMotor<PedidosEDI>
{
protected:
    QStringList TablasMas() const override
    {
        return PedidosEDI::TablasMas() + QStringList{QStringLiteral("IMPRESO"), QStringLiteral("CTRLIMPR"),
                                                     QStringLiteral("DOCUTRON"), QStringLiteral("ODETTE"),
                                                     QStringLiteral("PARAODET"), QStringLiteral("LOCKTAB")};
    }
    void DatosMas() override
    {
        PedidosEDI::DatosMas();
        CrearImpresosPorDefecto(*nucleo);
    }
    void SetUp() override
    {
        EnCadaMotor<PedidosEDI>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // An update, so it relies on a parameter row already being there. With the counter at 1500
        // and chosen as the source of serials, the expected numbers in the tests below all follow
        // from this line.
        Ejecutar(QStringLiteral("UPDATE PARAODET SET ContadorEtiquetas = 1500, TipoContadorEtiquetas = 'Contador Etiquetas', "
                                "DireccionRemitente = 'Polígono 3, Eibar'"));
        ImprimirDirectamente = false;
        PresetListadoEtiquetasOdette = TPresetListadoEtiquetasOdette();
        dialogos.clear();
    }
    void TearDown() override
    {
        // The engine and the form are released before the base class clears up the database.
        motor.reset();
        delete forma.data();
        // A test turns this global on and could stop before the form turns it off, so it is reset
        // here for whatever test runs next.
        ImprimirDirectamente = false;
        EnCadaMotor<PedidosEDI>::TearDown();
    }

    // Leaves the form with the values it opens with, which some tests check, and forgets the
    // notices raised until then.
    TfODETLETI &Abrir()
    {
        forma = new TfODETLETI(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    // A label record: its code and the columns given as "Columna=valor" SQL literals.
    void Registro(const char *codigo, std::initializer_list<std::pair<const char *, const char *>> columnas = {})
    {
        // Every record gets these three columns, so a caller must not name them again, as an
        // INSERT does not accept a repeated column.
        QStringList nombres{QStringLiteral("CodigoEtiqueta"), QStringLiteral("Referencia"), QStringLiteral("PesoNeto")};
        QStringList valores{QStringLiteral("'%1'").arg(QLatin1String(codigo)), QStringLiteral("'REF-9'"), QStringLiteral("12.5")};
        for (const auto &[c, v] : columnas) {
            nombres << QString::fromUtf8(c);
            // Values are put into the statement unchanged, so texts and dates bring their own
            // quotes, as in "'4711/3'".
            valores << QString::fromUtf8(v);
        }
        Ejecutar(QStringLiteral("INSERT INTO ODETTE (%1) VALUES (%2)").arg(nombres.join(u','), valores.join(u',')));
    }

    // The rows the listing gives the engine with the columns asked for.
    QStringList Filas(TfODETLETI &f, std::initializer_list<const char *> columnas = {"CodigoEtiqueta", "NumeroSerie"})
    {
        motor = std::make_unique<TfGENELIMP>(QCoreApplication::instance());
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->Temporal, TfODETLETI::ScriptTemporal(), -1));
        EXPECT_TRUE(nucleo->CreacionTablaOK(motor->LTemporal, TfODETLETI::ScriptLTemporal(), -1));
        // Takes the serials and fills Temporal, where each printed label is one row; unlike the
        // message listings, the rows are read from that table.
        f.RellenarEtiquetas(*motor);
        QStringList filas;
        TDataSet *t = motor->Temporal;
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList c;
            for (const char *n : columnas) {
                const TField *campo = t->FieldByName(QLatin1String(n));
                // Null and empty text look the same in the result, so the expected rows cannot
                // tell one from the other.
                c << (campo->IsNull() ? QString() : campo->AsString());
            }
            filas << c.join(u'|');
        }
        return filas;
    }
    // Asks the database rather than the form, so it shows the value that has really been stored
    // for the next listing.
    QString Contador() { return Valor(QStringLiteral("SELECT ContadorEtiquetas FROM PARAODET")); }

    QPointer<TfODETLETI> forma;
    std::unique_ptr<TfGENELIMP> motor;
};

TEST_P(EtiquetasOdetteListado, VariasEtiquetasPorRegistroTomanNumerosSeguidosDelContador)
{
    Registro("00000041");
    Registro("00000042");
    Registro("00000043");
    TfODETLETI &f = Abrir();
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ETIODET"));
    EXPECT_EQ(f.HastaCodigo->text(), QString(20, u'z'));
    EXPECT_EQ(f.NumeroEtiquetas->text(), QStringLiteral("1"));
    EXPECT_FALSE(f.BMPSimboloVSP.isNull());
    EXPECT_FALSE(f.BMPSimboloAQP.isNull());
    f.DesdeCodigo->setText(QStringLiteral("00000041"));
    f.HastaCodigo->setText(QStringLiteral("00000042"));
    f.NumeroEtiquetas->setText(QStringLiteral("3"));
    // Copies are passed on as a column and use up no serials, unlike the number of labels per
    // record.
    f.NumeroCopias->setText(QStringLiteral("2"));
    // Two records in range with three labels each make six rows, numbered 1500 to 1505 without a
    // gap between records; record 00000043 lies outside. The counter is left at the next free
    // number, 1506.
    EXPECT_EQ(Filas(f, {"CodigoEtiqueta", "NumeroSerie", "NumeroCopias", "DireccionRemitente", "PesoNeto"}),
              (QStringList{QStringLiteral("00000041|1500|2|Polígono 3, Eibar|12,5"), QStringLiteral("00000041|1501|2|Polígono 3, Eibar|12,5"),
                           QStringLiteral("00000041|1502|2|Polígono 3, Eibar|12,5"), QStringLiteral("00000042|1503|2|Polígono 3, Eibar|12,5"),
                           QStringLiteral("00000042|1504|2|Polígono 3, Eibar|12,5"), QStringLiteral("00000042|1505|2|Polígono 3, Eibar|12,5")}));
    EXPECT_EQ(Contador(), QStringLiteral("1506"));
    // No labels per record: no rows, the counter stays.
    f.NumeroEtiquetas->setText(QStringLiteral("0"));
    EXPECT_TRUE(Filas(f).isEmpty());
    EXPECT_EQ(Contador(), QStringLiteral("1506"));
    // A quote in a code is only a character of the range.
    f.NumeroEtiquetas->setText(QStringLiteral("1"));
    f.DesdeCodigo->setText(QStringLiteral("0'; DELETE FROM ODETTE --"));
    f.HastaCodigo->setText(QStringLiteral("00000041"));
    // The number is the one the counter was left at, which shows that the listing of zero labels
    // took none.
    EXPECT_EQ(Filas(f), QStringList{QStringLiteral("00000041|1506")});
    // The three records are still there, so the text after the quote was not run as a statement.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ODETTE")), QStringLiteral("3"));
}

TEST_P(EtiquetasOdetteListado, EtiquetaDeAvisoDeExpedicionIdentificadoresFechasYSimbolos)
{
    // The customer's instructions hold one Name=value pair per line. The label format must be
    // found on the second line, after an unrelated pair, and appears below as ETIMIO.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Instrucciones = 'Otra=1\r\nImpresoEtiquetaODETTE=ETIMIO' WHERE Codigo = 7"));
    PedidoPendiente(500, {4.5});
    PedidoPendiente(501, {2.5});
    Ejecutar(QStringLiteral("UPDATE PEDIDO SET SuPedido = 'SP''500' WHERE NumeroRegistro = 500"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente) VALUES (4711, '2025-03-04', 7)"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, CodigoArticulo, Cantidad) VALUES "
                            "(4711, 1, 501, 1, 'TOR', 2.5), (4711, 3, 500, 1, 'TOR', 4.5)"));
    Registro("00000041", {{"OpcNumeroDocumento", "'Numero AVIEXP'"}, {"NumeroDocumento", "'4711/3'"}, {"OpcPeso", "'Q'"},
                          {"OpcCantidad", "'UD'"}, {"IdtReferenciaProveedor", "'30S'"}, {"OpcFecha", "'Fecha Envio'"},
                          {"Fecha", "'2025-04-09'"}, {"OpcNumeroSerie", "'Etiq.Identificacion'"}, {"OpcReferencia", "'Con Simbolo VSP'"},
                          {"OpcNumeroLote", "'Con Simbolos VSP/AQP'"}});
    Registro("00000042", {{"OpcNumeroDocumento", "'Numero Pedido'"}, {"NumeroDocumento", "'SP-1'"}, {"OpcFecha", "'Fecha Envio'"},
                          {"OpcNumeroSerie", "'Etiq.Maestra Multiple'"}, {"OpcNumeroLote", "'Con Simbolo AQP'"}});
    Registro("00000043", {{"OpcNumeroDocumento", "'Numero DELINS'"}, {"OpcFecha", "'Fecha Produccion'"}, {"Fecha", "'2025-12-31'"},
                          {"OpcNumeroSerie", "'Otra'"}});
    TfODETLETI &f = Abrir();
    const std::initializer_list<const char *> columnas = {"CodigoEtiqueta",     "OpcNumeroDocumento", "NumeroAlbaran", "LineaAlbaran",
                                                          "CodigoCliente",      "CodigoImpreso",      "SuPedido",      "OpcPeso",
                                                          "OpcCantidad",        "IdtReferenciaProveedor", "Fecha",    "Dia",
                                                          "Mes",                "Ano",                "OpcNumeroSerie"};
    // The labels' own dates.
    f.FechaEnvio->SetText(QStringLiteral("Fecha Etiqueta"));
    // The chosen options become identifiers in brackets, such as (N) for a dispatch advice or (K)
    // for an order, while an unknown serial option, Otra, passes unchanged. The date 2025-04-09
    // gives D250409 with 09, 04 and 25; a production date starts with P. Record 00000042 has no
    // date and keeps the bare D. Without a dispatch advice the note, line and customer are 0.
    EXPECT_EQ(Filas(f, columnas), (QStringList{QStringLiteral("00000041|(N)|4711|3|7|ETIMIO|SP'500|(Q)|(UD)|(30S)|D250409|09|04|25|(S)"),
                                              QStringLiteral("00000042|(K)|0|0|0|||()|||D||||(M)"),
                                              QStringLiteral("00000043|(16K)|0|0|0|||()|||P251231|31|12|25|Otra")}));
    // The symbols by the reference and batch options.
    TDataSet *t = motor->Temporal;
    // Gives one digit per symbol column of the current row, 1 if its bytes begin with the PNG
    // signature. It reads through t, which belongs to the present engine, so it must not be called
    // after the next Filas replaces that engine.
    const auto simbolos = [&] {
        QString s;
        for (const char *c : {"SimboloVSPReferencia", "SimboloVSPNumeroLote", "SimboloAQPNumeroLote"})
            s += t->FieldByName(QLatin1String(c))->AsBytes().startsWith("\x89PNG") ? u'1' : u'0';
        return s;
    };
    t->First();
    // The first record asks for VSP on the reference and both symbols on the batch; the second
    // asks for AQP on the batch alone, giving 001; the third asks for none.
    EXPECT_EQ(simbolos(), QStringLiteral("111"));
    t->Next();
    EXPECT_EQ(simbolos(), QStringLiteral("001"));
    t->Next();
    EXPECT_EQ(simbolos(), QStringLiteral("000"));
    // A send date typed overrides every label's own.
    f.FechaEnvio->SetText(QStringLiteral("5/3/2025"));
    // The typed day and month are padded, 5/3/2025 giving 250305, and record 00000042, which had
    // no date, gets one too. The first letter still follows each record's own option.
    EXPECT_EQ(Filas(f, {"Fecha", "Dia", "Mes", "Ano"}),
              (QStringList{QStringLiteral("D250305|05|03|25"), QStringLiteral("D250305|05|03|25"), QStringLiteral("P250305|05|03|25")}));
}

TEST_P(EtiquetasOdetteListado, SinContadorLosNumerosPropiosNoSeRepiten)
{
    // Changes the source of the serials before the form opens, so the counter should play no part.
    Ejecutar(QStringLiteral("UPDATE PARAODET SET TipoContadorEtiquetas = 'Codigo Etiqueta'"));
    Registro("00000041", {{"NumeroSerie", "'00000041'"}, {"NumeroBultos", "'3'"}});
    Registro("00000042", {{"NumeroBultos", "'1/2'"}});
    TfODETLETI &f = Abrir();
    f.NumeroEtiquetas->setText(QStringLiteral("2"));
    // Record 00000041 starts at its own serial, 41, and its second label takes 42. Its three
    // packages give the range 42 to 44, that is 41 + 1 to 41 + 3, repeated on both labels because
    // it comes from the record's serial. Record 00000042 has no serial and begins at 1; its
    // package text 1/2 gives no range, shown as 0 and 0.
    EXPECT_EQ(Filas(f, {"CodigoEtiqueta", "NumeroSerie", "DesdeEtiqueta", "HastaEtiqueta"}),
              (QStringList{QStringLiteral("00000041|41|42|44"), QStringLiteral("00000041|42|42|44"), QStringLiteral("00000042|1|0|0"),
                           QStringLiteral("00000042|2|0|0")}));
    EXPECT_EQ(Contador(), QStringLiteral("1500"));
}

TEST_P(EtiquetasOdetteListado, ValoresIncorrectosNoListanNada)
{
    Registro("00000041");
    const struct
    {
        const char *fecha, *copias, *etiquetas;
        QStringList avisos;
    } casos[] = {
        {"31/02/2025", "1", "1", {QStringLiteral("A|¡La fecha de Fecha Envio es incorrecta! Repita por favor.")}},
        {"Fecha Etiqueta", "x", "1", {QStringLiteral("A|¡El valor de Número Copias es incorrecto! Repita por favor.")}},
        {"05/03/2025", "1", "1a", {QStringLiteral("A|¡El valor de Número Etiquetas es incorrecto! Repita por favor.")}},
    };
    for (const auto &c : casos) {
        TfODETLETI &f = Abrir();
        f.FechaEnvio->SetText(QString::fromUtf8(c.fecha));
        f.NumeroCopias->setText(QString::fromUtf8(c.copias));
        f.NumeroEtiquetas->setText(QString::fromUtf8(c.etiquetas));
        f.pbListarClick(nullptr);
        EXPECT_EQ(dialogos, c.avisos);
        EXPECT_FALSE(f.Listando);
        delete forma.data();
    }
    // A refused listing must not use up serials, so the counter is still where SetUp put it.
    EXPECT_EQ(Contador(), QStringLiteral("1500"));
}

// With ImprimirDirectamente the preset labels are listed at once and the form closes; then a
// run into a PDF file.
TEST_P(EtiquetasOdetteListado, ListadoDirectoYEnPDF)
{
    Registro("00000041", {{"Receptor", "'O''Neill Motor'"}, {"NumeroDocumento", "'4711/3'"}, {"NumeroLote", "'L-7'"}});
    Registro("00000042");
    // The format's printer writes its job into a PDF file; a print dialog is counted and
    // cancelled.
    Ejecutar(QStringLiteral("UPDATE IMPRESO SET ImpresoraPorDefecto = 'Laser' WHERE Codigo = 'ETIODET'"));
    const QString directo = dir.filePath(QStringLiteral("directo.pdf"));
    QPrinter impresora(QPrinter::ScreenResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(directo);
    int dialogosImpresion = 0;
    ServiciosImpresoras().nombres = [] { return QStringList{QStringLiteral("Laser")}; };
    ServiciosImpresoras().porDefecto = [] { return QStringLiteral("Laser"); };
    // Hands out the address of a local printer, so this function must be removed again before that
    // printer is destroyed.
    ServiciosImpresoras().dispositivoTrabajo = [&](const QString &) { return &impresora; };
    // Called once the substitutes are in place, so that the current printer is picked from them.
    SeleccionarImpresoraPorDefecto();
    TPrintDialog::AlEjecutar() = [&](TPrintDialog &) {
        ++dialogosImpresion;
        // Reports the dialog as cancelled, so a dialog that did open would be counted without
        // stopping the test.
        return false;
    };
    // Puts the real printer services back however the test ends, even after a failed assertion. It
    // is declared after the printer and the count, which the functions above refer to, and locals
    // are destroyed in reverse order, so the functions go first.
    struct Restaurar
    {
        ~Restaurar()
        {
            TPrintDialog::AlEjecutar() = nullptr;
            ServiciosImpresoras() = TServiciosImpresoras{};
            SeleccionarImpresoraPorDefecto();
        }
    } restaurar;
    // The range covers the first record alone, so the direct run takes one serial, 1500.
    PresetListadoEtiquetasOdette = {QStringLiteral("00000041"), QStringLiteral("00000041"), QStringLiteral("Fecha Etiqueta")};
    ImprimirDirectamente = true;
    forma = new TfODETLETI(QCoreApplication::instance());
    // The form closes itself with a deferred deletion, which needs an event loop; none is running
    // here, so the pending deletion is carried out by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
    EXPECT_EQ(dialogosImpresion, 0);
    EXPECT_TRUE(QFile::exists(directo));
    // Both flags are off again after the direct run, so the next form opens normally.
    EXPECT_FALSE(ImprimirDirectamente);
    EXPECT_FALSE(SinDialogosImpresion);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contador(), QStringLiteral("1501"));

    TfODETLETI &f = Abrir();
    // The lower bound is empty, which shows that the preset served for one form and was cleared.
    EXPECT_EQ(f.DesdeCodigo->text(), QString());
    const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
    f.ImpresoraIncondicional = QStringLiteral("PDF:") + pdf;
    f.VisualizacionPrevia->setChecked(false);
    // With an empty lower bound the range starts at the first record, and this upper bound keeps
    // 00000042 out.
    f.HastaCodigo->setText(QStringLiteral("00000041"));
    f.FechaEnvio->SetText(QStringLiteral("05/03/2025"));
    f.pbListarClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // 250305 comes from the typed send date and 1501 is the serial after the one used by the
    // direct run; the remaining texts come from the record, its defaults and the sender's address.
    for (const char *esperado : {"O'Neill Motor", "4711/3", "REF-9", "12,5", "L-7", "250305", "1501", "Polígono 3, Eibar"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    QProcess q;
    q.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    q.waitForFinished();
    EXPECT_EQ(q.exitCode(), 0) << q.readAllStandardOutput().toStdString();
    EXPECT_EQ(Contador(), QStringLiteral("1502"));
}

// The other workstation of the test below: on a connection of its own it takes the lock of the
// label counter, waits for the word, stores 60 as the next serial and lets the lock go.
TEST(OtroPuestoEtiquetasOdette, ListaBajoElBloqueo)
{
    // In an ordinary run the role is not set and the test skips itself; it works only when the
    // test below starts it as a child process.
    if (childRole() != "odette-eti-60") GTEST_SKIP() << "runs only as a child of the two-workstation label listing test";
    TrabajarBajoBloqueoComoOtroPuesto(BloqueoEtiquetasOdette(), "LISTADO", [](TADOConnection &ado) {
        // Runs while the lock is held. Storing 60 stands for having printed serials up to 59.
        ado.Execute(QStringLiteral("UPDATE PARAODET SET ContadorEtiquetas = 60"));
    });
}

// Two workstations list labels at once: this one asks for the lock while the other holds it
// and has printed serials up to 59; once the lock is its own it goes on from 60.
TEST_P(EtiquetasOdetteListado, DosPuestosNoRepitenNumeros)
{
    Registro("00000041");
    // Starts a second process restricted to the test above and gives it, through the environment,
    // its role, this database's connection and the data folder.
    ChildProcess otro(QStringLiteral("OtroPuestoEtiquetasOdette.*"),
                      {{"KRM_CHILD_ROLE", "odette-eti-60"},
                       {"KRM_CHILD_CONNECTION", nucleo->ADOConnection->ConnectionString().toUtf8()},
                       {"KRM_CHILD_FOLDER", datos.toUtf8()}});
    ASSERT_TRUE(otro.started());
    // The listing here must not begin until the child holds the lock; otherwise it could take the
    // lock first and number from 1500.
    ASSERT_EQ(otro.waitFor("BLOQUEADO"), QByteArray("si"));
    GenemoduHooks &hooks = HooksGenemodu();
    const auto conexion = hooks.conexionADO;
    ASSERT_TRUE(conexion);
    bool avisado = false;
    // Wraps the original function so that the first request for the connection lets the child go
    // on. By then this side is already on its way to the lock, and the flag keeps the child from
    // being released twice.
    hooks.conexionADO = [&]() {
        if (!avisado) otro.release();
        avisado = true;
        return conexion();
    };
    TfODETLETI &f = Abrir();
    f.NumeroEtiquetas->setText(QStringLiteral("2"));
    const QStringList filas = Filas(f);
    // Restored straight after the listing, because the wrapper refers to locals of this test and
    // must not outlive them.
    hooks.conexionADO = conexion;
    EXPECT_TRUE(avisado);
    // Numbers 60 and 61 show that the counter was read after the lock had been obtained; a value
    // read before the wait would have given 1500.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("00000041|60"), QStringLiteral("00000041|61")}));
    EXPECT_EQ(Contador(), QStringLiteral("62"));
    EXPECT_EQ(otro.waitFor("LISTADO"), QByteArray("si"));
    // A zero exit code means the child's own checks passed as well.
    EXPECT_EQ(otro.finish(), 0);
}

// Covers the tests written with TEST_P; the child's test is a plain TEST and is not repeated for
// each engine.
KRM_ON_EVERY_ENGINE(EtiquetasOdetteListado);

} // namespace
