// The delivery-note listing form: its defaults and the presets of one opening, the formats
// offered, the checks of the selection, the print list and the selection of the notes, the
// invoiced / not invoiced boxes, the valued boxes, the search of the print list, the run's
// recovery and its guard, direct listing, the road by class with and without the right, and
// the shipped format "Albaran".
#include "ListadoAlbaranesPrueba.h"

#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <poppler-qt6.h>

#include <functional>
#include <memory>

namespace listadoalbaranes {

// Worked out from today's date on each call, so the expected default follows the year in which the
// test runs. In 2025 it gives 01/01/2025.
QString PrimeroDeAnio()
{
    return DateToStr(EncodeDate(YearOf(Date()), 1, 1));
}
// Upper end of the same default range: in 2025 it gives 31/12/2025. Both ends go through
// DateToStr, so they are compared as text with what the date boxes show.
QString FinDeAnio()
{
    return DateToStr(EncodeDate(YearOf(Date()), 12, 31));
}

// The six ranges as they read.
QStringList Rangos(const TfFACTLALB &f)
{
    QStringList r;
    // The order is number, customer, date, with the lower end before the upper one. Expected lists
    // have to keep it, because the tests compare the six texts in one go.
    for (const TEdit *e : {f.DesdeAlbaran, f.HastaAlbaran, f.DesdeCliente, f.HastaCliente, f.DesdeFecha, f.HastaFecha})
        r << e->Text();
    return r;
}

// Saves a picture in the folder KRM_CAPTURAS names, when it names one.
void GuardarCaptura(const QImage &imagen, const QString &nombre)
{
    // An unset variable and an empty one both read as empty here, and in either case no picture is
    // written.
    const QString carpeta = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    if (carpeta.isEmpty()) return;
    // mkpath creates missing parent folders and succeeds when the folder is already there, so
    // several tests can save into the same one.
    QDir().mkpath(carpeta);
    EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")))) << nombre.toStdString();
}

// Runs an external program to its end and returns its standard output read as UTF-8. A program
// that cannot start or needs more than 30 seconds gives a null string and leaves codigo untouched,
// so a caller that wants the exit code should give it a failing value beforehand.
QString Programa(const QString &programa, const QStringList &argumentos, int *codigo = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    // The wait is also false when the program could not be started, so this one check covers a
    // missing program and one that takes too long.
    if (!p.waitForFinished(30000)) return QString();
    if (codigo) *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Follows three openings in a row: without presets, with presets, and after a Close. The presets
// are globals, so the last opening shows whether anything of the second one is left behind.
TEST_F(ListadoAlbaranes, ValoresPorDefectoYPresetDeUnaSolaApertura)
{
    // Nothing is preset here, so the six ranges must come out fully open in numbers and customers
    // and limited to the current year in dates.
    TfFACTLALB &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Albaranes"));
    EXPECT_EQ(Rangos(f), (QStringList{QStringLiteral("0"), QStringLiteral("999999999"), QStringLiteral("0"),
                                      QStringLiteral("999999999"), PrimeroDeAnio(), FinDeAnio()}));
    EXPECT_TRUE(f.MemoAlbaranes->toPlainText().isEmpty());
    EXPECT_EQ(f.NumeroCopias->Text(), QStringLiteral("Por Cliente"));
    // The first format of the two delivery-note types by code.
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("A1"));
    for (const TCheckBox *c : {f.ListarAlbaranesValorados, f.ListarAlbaranesValoradosDependiendoCliente, f.ListarAlbaranesFacturados,
                               f.ListarAlbaranesNoFacturados, f.VisualizacionPrevia}) {
        EXPECT_TRUE(c->Checked()) << c->objectName().toStdString();
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    }
    // Without lot control the lot grouping cannot be chosen.
    EXPECT_FALSE(f.AgruparArticulosConDistintoLote->Checked());
    EXPECT_FALSE(f.AgruparArticulosConDistintoLote->isEnabled());
    EXPECT_FALSE(f.Listando);
    // The form is destroyed directly, without Close, so that the next Abrir builds a new one that
    // reads the presets set below.
    delete forma.data();

    // The delivery-note entry's preset: one note, its customer and date. The note goes to the
    // print list, which alone decides: the customer and date presets no longer restrict.
    Albaran(7, 5, "2025-03-10");
    // Note 8 shares customer and date with note 7, so the number alone can tell them apart when
    // the selection is counted.
    Albaran(8, 5, "2025-03-10");
    // This row switches lot control on before the second opening, which turns the grouping box
    // from unchecked and disabled into checked and enabled.
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlNumeroLote) VALUES (1, 'SI')"));
    ListadoAlbaranesDesdeAlbaran = ListadoAlbaranesHastaAlbaran = 7;
    // Customer 99 and the 1990 date deliberately miss note 7, which belongs to customer 5 and is
    // dated 10/03/2025. If the ranges still restricted the selection, the count below would be 0
    // instead of 1.
    ListadoAlbaranesDesdeCliente = ListadoAlbaranesHastaCliente = 99;
    ListadoAlbaranesDesdeFecha = ListadoAlbaranesHastaFecha = EncodeDate(1990, 1, 1);
    ListadoAlbaranesImpresora = QStringLiteral("Laser");
    TfFACTLALB &g = Abrir();
    EXPECT_EQ(Rangos(g), (QStringList{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("99"), QStringLiteral("99"),
                                      QStringLiteral("01/01/1990"), QStringLiteral("01/01/1990")}));
    EXPECT_EQ(g.MemoAlbaranes->toPlainText(), QStringLiteral("7"));
    // The number presets are used up by the opening and go back to 0 at once, while the customer
    // preset keeps its 99 until the form closes.
    EXPECT_EQ(ListadoAlbaranesDesdeAlbaran, 0);
    EXPECT_EQ(ListadoAlbaranesHastaAlbaran, 0);
    EXPECT_EQ(ListadoAlbaranesHastaCliente, 99);
    // The printer override serves a run started after the creation only.
    EXPECT_TRUE(ListadoAlbaranesImpresora.isEmpty());
    EXPECT_TRUE(g.AgruparArticulosConDistintoLote->Checked());
    EXPECT_TRUE(g.AgruparArticulosConDistintoLote->isEnabled());
    EXPECT_EQ(g.CondicionSeleccion(), QStringLiteral("NumeroAlbaran IN (7)"));
    // The table step is run by hand instead of through the list button. It needs an engine in
    // place, and with both boxes off the selected notes can be counted in QueryAlbaran without any
    // document row being written.
    MotorDelListado(g);
    g.ListarAlbaranesFacturados->SetChecked(false);
    g.ListarAlbaranesNoFacturados->SetChecked(false);
    g.CrearTablasImpresionAlbaranes();
    ASSERT_EQ(g.QueryAlbaran->RecordCount(), 1);
    EXPECT_EQ(g.QueryAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), 7);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    g.Motor = nullptr;

    // Closing resets every preset: the next opening shows the defaults again.
    ListadoAlbaranesCodigoImpreso = QStringLiteral("A2");
    ListadoAlbaranesFormatoAduana = true;
    g.Close();
    // Closing leaves the form to a deferred deletion, and no event loop runs between these lines.
    // Delivering those events by hand makes the deletion happen now, so the pointer can be
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
    EXPECT_EQ(ListadoAlbaranesHastaCliente, 0);
    // The date presets go back to today, not to an empty date. The next opening still shows the
    // whole year, so today counts as no preset, just as 0 does for numbers and customers.
    EXPECT_EQ(ListadoAlbaranesDesdeFecha, Date());
    EXPECT_TRUE(ListadoAlbaranesCodigoImpreso.isEmpty());
    EXPECT_FALSE(ListadoAlbaranesFormatoAduana);
    TfFACTLALB &h = Abrir();
    EXPECT_EQ(Rangos(h), (QStringList{QStringLiteral("0"), QStringLiteral("999999999"), QStringLiteral("0"),
                                      QStringLiteral("999999999"), PrimeroDeAnio(), FinDeAnio()}));
    EXPECT_TRUE(h.MemoAlbaranes->toPlainText().isEmpty());
}

// Opens the form once per pair of presets and checks which format is chosen and how many are
// offered. The two delivery-note formats sort differently by code (A1 first) and by description
// (A2 first), so the chosen key also tells which order was used.
TEST_F(ListadoAlbaranes, FormatosOfrecidos)
{
    // In the last case the quote would end the literal if the type were pasted in raw: the
    // condition would read 'Ticket' OR ''='' and hold for each row, ticket format included. Two
    // formats with A2 chosen is the result of a type that has no formats.
    const struct
    {
        const char *tipo, *codigo;
        const char *elegido;
        int ofrecidos;
    } casos[] = {
        {"", "", "A1", 2},                 // the delivery-note types by code
        {"Ticket", "", "T1", 1},           // the preset type
        {"Factura", "", "A2", 2},          // a type without formats: the delivery-note types by description
        {"", "A2", "A2", 2},               // the preset format
        {"Ticket' OR ''='", "", "A2", 2},  // a quote in the type stays inside its literal
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.codigo);
        // Both presets are written in each round, even when empty, so a case does not depend on
        // what the previous one set.
        ListadoAlbaranesTipoDocumento = QString::fromLatin1(c.tipo);
        ListadoAlbaranesCodigoImpreso = QString::fromLatin1(c.codigo);
        TfFACTLALB &f = Abrir();
        EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QString::fromLatin1(c.elegido));
        EXPECT_EQ(f.Impreso->RecordCount(), c.ofrecidos);
        // The form goes before the next round, so each case is judged on a newly opened one.
        delete forma.data();
    }
}

// Each case spoils a new form in one way and compares the result together with the exact list of
// messages, so an extra message fails the test as much as a missing one.
TEST_F(ListadoAlbaranes, ComprobacionesDeLaSeleccion)
{
    // Recorded messages read as a letter, a bar and the text shown. These two are named because
    // more than one expectation uses them or they are combined.
    const QString copias = QStringLiteral("A|¡El valor de Número Copias es incorrecto! Repita por favor.");
    const QString formato = QStringLiteral("A|¡Debe definir el Formato del Impreso!");
    const struct
    {
        const char *caso;
        // Changes the newly opened form for the case. It receives the form as an argument and
        // captures nothing, so the table can be built before any form exists.
        std::function<void(TfFACTLALB &)> preparar;
        bool valida;
        QStringList avisos;
    } casos[] = {
        {"por defecto", [](TfFACTLALB &) {}, true, {}},
        {"copias 2", [](TfFACTLALB &f) { f.NumeroCopias->SetText(QStringLiteral("2")); }, true, {}},
        {"copias x", [](TfFACTLALB &f) { f.NumeroCopias->SetText(QStringLiteral("x")); }, false, {copias}},
        {"albaran con texto", [](TfFACTLALB &f) { f.DesdeAlbaran->SetText(QStringLiteral("12a")); }, false,
         {QStringLiteral("A|¡El valor de Desde Albaran es incorrecto! Repita por favor.")}},
        {"cliente con comilla", [](TfFACTLALB &f) { f.HastaCliente->SetText(QStringLiteral("'1")); }, false,
         {QStringLiteral("A|¡El valor de Hasta Cliente es incorrecto! Repita por favor.")}},
        {"el primer rango que falla", [](TfFACTLALB &f) {
             // Two ranges are wrong but one message is expected: the range checks stop at the
             // first failure, and Hasta Albaran is looked at before Desde Cliente.
             f.HastaAlbaran->SetText(QStringLiteral("x"));
             f.DesdeCliente->SetText(QStringLiteral("x"));
         },
         false, {QStringLiteral("A|¡El valor de Hasta Albaran es incorrecto! Repita por favor.")}},
        {"fecha imposible", [](TfFACTLALB &f) { f.HastaFecha->SetText(QStringLiteral("31/02/2025")); }, false,
         {QStringLiteral("A|¡La fecha de Hasta Fecha es incorrecta! Repita por favor.")}},
        {"fecha no posterior a 1890", [](TfFACTLALB &f) { f.DesdeFecha->SetText(QStringLiteral("01/01/1890")); }, false,
         {QStringLiteral("A|¡La fecha de Desde Fecha es incorrecta! Repita por favor.")}},
        // The ranges are checked even with a print list; the list itself is not.
        {"lista con texto", [](TfFACTLALB &f) { f.MemoAlbaranes->setPlainText(QStringLiteral("7\nx")); }, true, {}},
        {"sin formato, sigue comprobando",
         [](TfFACTLALB &f) {
             // A missing format does not stop the checks the way a wrong range does. The copies
             // are still examined, so both messages appear, the one about the format first.
             f.EditFormatoImpreso->SetKeyValue(QVariant());
             f.NumeroCopias->SetText(QStringLiteral("x"));
         },
         false, {formato, copias}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TfFACTLALB &f = Abrir();
        c.preparar(f);
        EXPECT_EQ(f.ValidacionSeleccionOK(), c.valida);
        EXPECT_EQ(dialogos, c.avisos);
        // A selection refused is never listed.
        if (!c.valida) {
            // Cleared so that the messages of the direct check are not counted again. The button
            // repeats the same checks, and the list must then hold those messages and nothing that
            // a started run could add.
            dialogos.clear();
            f.pbListarClick(f.pbListar);
            EXPECT_EQ(dialogos, c.avisos);
        }
        delete forma.data();
    }
}

// The print list: each line read as an integer, sorted as texts without duplicates, only the
// delivery notes kept; a list without any selects nothing and runs no statement; text never
// reaches SQL.
TEST_F(ListadoAlbaranes, ListaDeImpresion)
{
    // Notes 7 and 12 exist and 99 does not. Note 12 is from 2020, outside the default dates of a
    // later year, so finding it shows that the list overrides the dates.
    Albaran(7, 5, "2025-03-10");
    Albaran(12, 6, "2020-01-01");
    const struct
    {
        // The text typed, the numbers read from it, and the condition once numbers without a note
        // are dropped. For "12\n7\n12\nx" the x is no integer and the second 12 is a duplicate;
        // sorted as texts "12" comes before "7", which gives 12,7. A line such as "7;DELETE FROM
        // ALBARAN" is dropped whole: its leading 7 is not used.
        const char *lista;
        const char *numeros;
        const char *condicion;
    } casos[] = {
        {"12\n7\n12\nx", "12,7", "NumeroAlbaran IN (12,7)"},
        {" 7 \r\n\r\n12", "12,7", "NumeroAlbaran IN (12,7)"},
        {"99\n7", "7,99", "NumeroAlbaran IN (7)"},
        {"x\n99\n7;DELETE FROM ALBARAN\n7' OR ''='", "99", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lista);
        TfFACTLALB &f = Abrir();
        f.MemoAlbaranes->setPlainText(QString::fromLatin1(c.lista));
        // A number without a note, such as 99, is still present at this stage. It disappears in
        // CondicionSeleccion, which keeps the numbers found among the notes.
        EXPECT_EQ(f.NumerosListaImpresion().join(u','), QString::fromLatin1(c.numeros));
        EXPECT_EQ(f.CondicionSeleccion(), QString::fromLatin1(c.condicion));
        // The notes it selects, whatever the ranges say.
        f.DesdeCliente->SetText(QStringLiteral("100"));
        // Customers from 100 upwards exclude both notes, of customers 5 and 6, so whatever is
        // selected from here on comes from the list.
        MotorDelListado(f);
        f.ListarAlbaranesFacturados->SetChecked(false);
        f.ListarAlbaranesNoFacturados->SetChecked(false);
        f.CrearTablasImpresionAlbaranes();
        // The expected count is read off the condition as commas plus one: "NumeroAlbaran IN
        // (12,7)" has one comma and gives 2, "NumeroAlbaran IN (7)" gives 1, and an empty
        // condition gives 0.
        const int esperadas = QByteArray(c.condicion).count(',') + (QByteArray(c.condicion).isEmpty() ? 0 : 1);
        // With an empty condition the query is never opened, so Active is asked first and a closed
        // query counts as no notes.
        EXPECT_EQ(f.QueryAlbaran->Active() ? f.QueryAlbaran->RecordCount() : 0, esperadas);
        EXPECT_EQ(f.Motor->Temporal->RecordCount(), 0);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        f.Motor = nullptr;
        delete forma.data();
    }
    // Both notes are still stored, so the DELETE typed into the list was not executed.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), QStringList{QStringLiteral("2")});

    // Without a print list the ranges select: numbers, customers and dates.
    TfFACTLALB &f = Abrir();
    // Within 2025 only note 7 fits, since note 12 is from 2020. The years are written out so that
    // the result does not depend on the current one.
    f.DesdeFecha->SetText(QStringLiteral("01/01/2025"));
    f.HastaFecha->SetText(QStringLiteral("31/12/2025"));
    MotorDelListado(f);
    f.ListarAlbaranesFacturados->SetChecked(false);
    f.ListarAlbaranesNoFacturados->SetChecked(false);
    f.CrearTablasImpresionAlbaranes();
    ASSERT_EQ(f.QueryAlbaran->RecordCount(), 1);
    EXPECT_EQ(f.QueryAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), 7);
    // The dates now take in both notes, and customers from 6 upwards leave note 12 alone. The
    // second call on the same form must replace the earlier selection, not add to it.
    f.DesdeFecha->SetText(QStringLiteral("01/01/2020"));
    f.DesdeCliente->SetText(QStringLiteral("6"));
    f.CrearTablasImpresionAlbaranes();
    ASSERT_EQ(f.QueryAlbaran->RecordCount(), 1);
    EXPECT_EQ(f.QueryAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), 12);
    f.Motor = nullptr;
}

// The notes listed under the invoiced / not invoiced boxes; with both unchecked no note gets a
// document row.
TEST_F(ListadoAlbaranes, AlbaranesFacturadosYNoFacturados)
{
    // The last argument holds one invoice number per line of the note, with 0 for a line not
    // invoiced yet.
    Albaran(1, 5, "2025-03-10", {500, 501});  // invoiced
    Albaran(2, 5, "2025-03-10", {0});         // not invoiced
    Albaran(3, 5, "2025-03-10", {500, 0});    // partly invoiced: not invoiced
    Albaran(4, 5, "2025-03-10");              // without lines: not invoiced
    // Both boxes and the numbers of the notes expected. A note counts as invoiced when it has
    // lines and none of them holds 0, so note 3 with 500 and 0 falls on the other side, and so
    // does note 4 without lines.
    const struct
    {
        bool facturados, noFacturados;
        const char *listados;
    } casos[] = {{true, true, "1234"}, {true, false, "1"}, {false, true, "234"}, {false, false, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.listados));
        TfFACTLALB &f = Abrir();
        f.ListarAlbaranesFacturados->SetChecked(c.facturados);
        f.ListarAlbaranesNoFacturados->SetChecked(c.noFacturados);
        QString listados;
        // The accepted numbers are joined into one text, such as "234", to compare them in one
        // step. This works because each number has a single digit.
        for (int n = 1; n <= 4; ++n)
            if (f.AlbaranIncluido(n)) listados += QString::number(n);
        EXPECT_EQ(listados, QString::fromLatin1(c.listados));
        delete forma.data();
    }
    // The same boxes seen from the table step: the query still selects the four notes, but neither
    // the header table nor the lines table receives a row. The boxes act on each note after the
    // selection, not inside it.
    TfFACTLALB &f = Abrir();
    f.DesdeFecha->SetText(QStringLiteral("01/01/2025"));
    MotorDelListado(f);
    f.ListarAlbaranesFacturados->SetChecked(false);
    f.ListarAlbaranesNoFacturados->SetChecked(false);
    f.CrearTablasImpresionAlbaranes();
    EXPECT_EQ(f.QueryAlbaran->RecordCount(), 4);
    EXPECT_EQ(f.Motor->Temporal->RecordCount(), 0);
    EXPECT_EQ(f.Motor->LTemporal->RecordCount(), 0);
    f.Motor = nullptr;
}

// A cancellation while the notes are gone through stops before the next note is written.
TEST_F(ListadoAlbaranes, CancelacionDuranteElRecorrido)
{
    // Two notes are needed for the count below to show that the selection was complete before the
    // cancellation took effect.
    Albaran(1, 5, "2025-03-10");
    Albaran(2, 5, "2025-03-10");
    TfFACTLALB &f = Abrir();
    f.DesdeFecha->SetText(QStringLiteral("01/01/2025"));
    MotorDelListado(f);
    // The user's cancellation arrives with the window messages run at the first note.
    QTimer::singleShot(0, [] { ListadoCancelado = true; });
    // The zero timer can fire only when events are processed, so the flag is raised inside this
    // call. The query already holds both notes, and the empty Temporal shows that not even the
    // first one was written.
    f.CrearTablasImpresionAlbaranes();
    EXPECT_TRUE(ListadoCancelado);
    EXPECT_EQ(f.QueryAlbaran->RecordCount(), 2);
    EXPECT_EQ(f.Motor->Temporal->RecordCount(), 0);
    f.Motor = nullptr;
    // The flag is global, and left raised it would still read as a cancellation after this test.
    ListadoCancelado = false;
}

// The dependent box follows the main one in one direction only: unchecking the main box clears and
// disables it, while checking it again enables it without bringing the tick back.
TEST_F(ListadoAlbaranes, ValoradosDependiendoDelCliente)
{
    TfFACTLALB &f = Abrir();
    f.ListarAlbaranesValorados->SetChecked(false);
    EXPECT_FALSE(f.ListarAlbaranesValoradosDependiendoCliente->Checked());
    EXPECT_FALSE(f.ListarAlbaranesValoradosDependiendoCliente->isEnabled());
    f.ListarAlbaranesValorados->SetChecked(true);
    EXPECT_FALSE(f.ListarAlbaranesValoradosDependiendoCliente->Checked());
    EXPECT_TRUE(f.ListarAlbaranesValoradosDependiendoCliente->isEnabled());
}

// A double click on the print list searches the delivery notes; the one chosen becomes the
// list's last line, a cancelled search changes nothing.
TEST_F(ListadoAlbaranes, BusquedaDeLaListaDeImpresion)
{
    // What the next search returns: an array whose first value is the number of the note chosen.
    // The hook below reads this variable by reference, so assigning to it changes the following
    // answer.
    Variant elegido = Variant::fromArray({Variant(QStringLiteral("12"))});
    QStringList busquedas;
    // Takes the place of the search window and records the table and index asked for. It refers to
    // local variables, so it must not stay in the kernel after the test; it is set to null further
    // down.
    nucleo->BuscarRegistro = [&](const QString &tabla, int indice, const QString &) {
        busquedas << tabla + u'|' + QString::number(indice);
        return elegido;
    };
    TfFACTLALB &f = Abrir();
    const auto dobleClic = [&f] {
        // A scrollable text box receives its mouse events on the viewport, so the double click is
        // sent there to take the same path as a real one.
        QWidget *v = f.MemoAlbaranes->viewport();
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), v->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns after the event has been handled, so the text can be read straight
        // afterwards and the event may live on the stack.
        QCoreApplication::sendEvent(v, &e);
    };
    dobleClic();
    EXPECT_EQ(f.MemoAlbaranes->toPlainText(), QStringLiteral("12"));
    elegido = Variant::fromArray({Variant(QStringLiteral("7"))});
    dobleClic();
    EXPECT_EQ(f.MemoAlbaranes->toPlainText(), QStringLiteral("12\n7"));
    // A null value is how a search reports that nothing was chosen.
    elegido = Variant::null();
    dobleClic();
    EXPECT_EQ(f.MemoAlbaranes->toPlainText(), QStringLiteral("12\n7"));
    // Three entries for three double clicks: the cancelled one also reached the search, and the
    // unchanged list comes from its null answer.
    EXPECT_EQ(busquedas, (QStringList{QStringLiteral("ALBARAN|0"), QStringLiteral("ALBARAN|0"), QStringLiteral("ALBARAN|0")}));
    // Without a search the user is told it is not available.
    nucleo->BuscarRegistro = nullptr;
    // Emptied so that the single message expected next is the one caused by the missing search.
    dialogos.clear();
    dobleClic();
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("BuscarRegistro"))) << dialogos.first().toStdString();
}

// Whatever ends the run, the form comes back ready: no run in progress, the status bar clear,
// no engine, the engine's presets as the run left them. A run is refused while another is in
// progress, and so is closing the form.
TEST_F(ListadoAlbaranes, LaEjecucionTerminaSiempreYSeProtege)
{
    Albaran(7, 5, "2025-03-10");
    TfFACTLALB &f = Abrir();
    f.EditFormatoImpreso->SetKeyValue(QStringLiteral("A2"));
    f.MemoAlbaranes->setPlainText(QStringLiteral("7"));
    // Without the preview the run goes straight to the printer, which is why PrevisualizarImpreso
    // is expected to be false afterwards.
    f.VisualizacionPrevia->SetChecked(false);
    // The click returns once the run has ended, so the lines below see the state it leaves behind.
    f.pbListarClick(f.pbListar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(f.Listando);
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
    EXPECT_EQ(f.Motor, nullptr);
    EXPECT_FALSE(fGENELIMP);
    EXPECT_FALSE(SinDialogosImpresion);
    EXPECT_FALSE(PrevisualizarImpreso);
    EXPECT_EQ(CodigoImpresoActual, QStringLiteral("A2"));

    dialogos.clear();
    // Raised by hand to imitate a run in progress. The invalid copies set next act as a detector:
    // a click that got past the guard would reach the checks and record a message.
    f.Listando = true;
    f.NumeroCopias->SetText(QStringLiteral("x"));
    f.pbListarClick(f.pbListar);
    EXPECT_TRUE(dialogos.isEmpty());
    // Serves as a marker: a close that goes through empties this preset, so finding A2 afterwards
    // shows that the refusal came before the reset.
    ListadoAlbaranesCodigoImpreso = QStringLiteral("A2");
    f.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An assertion that stops the test, because the lines below go on using the form and must not
    // touch a destroyed one.
    ASSERT_FALSE(forma.isNull());
    EXPECT_EQ(ListadoAlbaranesCodigoImpreso, QStringLiteral("A2"));
    // With the flag lowered the same form closes through its exit button, and this time the marker
    // is emptied.
    f.Listando = false;
    f.pbSalirClick(f.pbSalir);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
    EXPECT_TRUE(ListadoAlbaranesCodigoImpreso.isEmpty());
}

// The kernel's direct listing: the form lists at once without preview or print dialogs and
// closes, and the flag is lowered with the presets.
TEST_F(ListadoAlbaranes, ListadoDirectoSinDialogosYCierre)
{
    Albaran(7, 5, "2025-03-10");
    ListadoAlbaranesDesdeAlbaran = ListadoAlbaranesHastaAlbaran = 7;
    ImprimirDirectamente = true;
    QStringList estado;
    // Kept so that the wrapper can pass each message on to it and so that it can be put back after
    // the run.
    const auto anterior = TfGENEMENS::Presentar();
    // Adds two entries for each message shown while an engine exists: first the state of the print
    // dialogs, then that of the preview. Messages from outside the run are passed on without being
    // recorded.
    TfGENEMENS::Presentar() = [&](TfGENEMENS &m) {
        if (fGENELIMP)
            estado << (SinDialogosImpresion ? QStringLiteral("sin dialogos") : QStringLiteral("con dialogos"))
                   << (PrevisualizarImpreso ? QStringLiteral("previa") : QStringLiteral("directa"));
        return anterior(m);
    };
    // The whole run happens inside this call and the form closes itself, so the result is held in
    // a QPointer, which turns null once the deferred deletion has been delivered.
    QPointer<TfFACTLALB> f = TfFACTLALB::AbrirListado();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Restored before the test ends, because the wrapper refers to local variables that would no
    // longer exist.
    TfGENEMENS::Presentar() = anterior;
    // Goes through the entries two at a time. When no message was shown during the run the list is
    // empty and the loop does nothing.
    for (int i = 0; i + 1 < estado.size(); i += 2) {
        EXPECT_EQ(estado[i], QStringLiteral("sin dialogos"));
        EXPECT_EQ(estado[i + 1], QStringLiteral("directa"));
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogosImpresion, 0);
    EXPECT_TRUE(f.isNull());
    EXPECT_FALSE(ImprimirDirectamente);
    EXPECT_EQ(ListadoAlbaranesHastaAlbaran, 0);
    EXPECT_FALSE(SinDialogosImpresion);
}

// Opens the form through its static function, first with the right and then without it. The
// function returns the form, also reachable through the global pointer, or null when access is
// refused.
TEST_F(ListadoAlbaranes, AccesoPorClase)
{
    ListadoAlbaranesDesdeAlbaran = ListadoAlbaranesHastaAlbaran = 7;
    TfFACTLALB *f = TfFACTLALB::AbrirListado();
    ASSERT_TRUE(f) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f, fFACTLALB);
    EXPECT_EQ(f->objectName(), QStringLiteral("fFACTLALB"));
    EXPECT_EQ(f->MemoAlbaranes->toPlainText(), QStringLiteral("7"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Removed so that the refused opening starts without a form and the global pointer checked
    // below can be null.
    delete f;

    // The right is withdrawn by writing the program's name into the user's list of blocked
    // programs, which is kept in the general database and not in the company's.
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Albaranes' WHERE Codigo = 9"));
    // Values different from those of the first opening, so the checks at the end concern presets
    // that no form has taken.
    ListadoAlbaranesDesdeAlbaran = ListadoAlbaranesHastaAlbaran = 8;
    ListadoAlbaranesCodigoImpreso = QStringLiteral("A2");
    dialogos.clear();
    EXPECT_FALSE(TfFACTLALB::AbrirListado());
    EXPECT_FALSE(fFACTLALB);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Listado de Albaranes")});
    // The presets not taken are reset.
    EXPECT_EQ(ListadoAlbaranesDesdeAlbaran, 0);
    // No form was created that could reset the presets on closing, so the refused opening has to
    // do it itself. Otherwise the next opening would start with note 8 and format A2.
    EXPECT_TRUE(ListadoAlbaranesCodigoImpreso.isEmpty());
}

// The shipped format "Albaran": inserted where the company has no delivery-note format, never
// beside one; it prints the company, the customer's letterhead, the header, the lines and the
// totals of a note written by hand into tables with the columns it names.
TEST_F(ListadoAlbaranes, FormatoAlbaranDelPrograma)
{
    // A1 already covers this document type, so the call must add nothing to it.
    CrearImpresosPorDefecto(*nucleo);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM IMPRESO WHERE TipoDocumento = 'Albaran'")),
              QStringList{QStringLiteral("A1")});
    // With the table empty the second call finds no format of this type and inserts ALB.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    CrearImpresosPorDefecto(*nucleo);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM IMPRESO WHERE TipoDocumento = 'Albaran'")),
              QStringList{QStringLiteral("ALB")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Formato FROM IMPRESO WHERE TipoDocumento = 'Albaran'")),
              QStringList{QStringLiteral("A4")});
    // The form offers it.
    {
        TfFACTLALB &f = Abrir();
        EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("ALB"));
        delete forma.data();
    }

    // The columns it names, the lines' in LTemporal and the others' in Temporal.
    const QString texto = Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE Codigo = 'ALB'"))
                              .join(QStringLiteral("\r\n"));
    // The column names are taken from the format's own text, so the tables built below follow it
    // when the format changes. Names under [LINEAS] go to the lines table, the others to the
    // header table.
    QStringList cabecera, lineas;
    bool enLineas = false;
    for (const QString &l : texto.split(QRegularExpression(QStringLiteral("\r\n|\n")))) {
        // Each section heading sets the flag anew, so a section that follows [LINEAS] sends its
        // names back to the header.
        if (l.startsWith(u'[')) enLineas = l == QLatin1String("[LINEAS]");
        // The column name is the fourth part between semicolons, counted from 0 as part 3:
        // "Camp=a;b;c;Importe" gives Importe.
        if (l.startsWith(QLatin1String("Camp="))) (enLineas ? lineas : cabecera) << l.section(u';', 3, 3);
    }
    // Lower bounds that catch a text that was not understood: with empty lists the tables would be
    // created without the columns to be printed.
    EXPECT_GT(cabecera.size(), 30);
    EXPECT_GE(lineas.size(), 8);
    const QStringList texto40 = {QStringLiteral("CIF"), QStringLiteral("SuPedido"), QStringLiteral("DescripcionFPago"),
                                 QStringLiteral("NombreTransporte"), QStringLiteral("NombreAgente"), QStringLiteral("TipoPortes"),
                                 QStringLiteral("AbreviaturaMoneda"), QStringLiteral("CodigoArticulo")};
    // Chooses a column's type by its name, since only the names are taken from the format.
    // Whatever matches no rule is a float, so a new text column has to be added to texto40 or to
    // the memo names. PorcentajeIVA1 is text because it holds "21%".
    const auto tipo = [&](const QString &c) {
        if (c == QLatin1String("NumeroAlbaran") || c == QLatin1String("CodigoCliente")) return QStringLiteral("ftInteger/0");
        if (c == QLatin1String("FechaAlbaran")) return QStringLiteral("ftDateTime/0");
        if (c == QLatin1String("Membrete") || c == QLatin1String("Observaciones") || c == QLatin1String("Descripcion"))
            return QStringLiteral("ftMemo/10");
        if (texto40.contains(c) || c.startsWith(QLatin1String("Porcentaje"))) return QStringLiteral("ftString/40");
        return QStringLiteral("ftFloat/0");
    };
    const QString CRLF = QStringLiteral("\r\n");
    // Each /C/ line gives a column's position, name, type and size, with an asterisk on those that
    // form the primary key; the /I/ line names that key's columns.
    QString scriptCabecera = QStringLiteral("Tabla Temporal 1") + CRLF + QStringLiteral("/C/1/NumeroAlbaran/ftInteger/0/*/") + CRLF
                             + QStringLiteral("/C/2/NumeroCopias/ftSmallint/0/") + CRLF;
    // Positions 1 and 2 are taken by the two fixed columns. NumeroAlbaran is skipped in the loop
    // because a second column of that name would clash; CIF in first place would give
    // "/C/3/CIF/ftString/40/".
    int n = 3;
    for (const QString &c : cabecera)
        if (c != QLatin1String("NumeroAlbaran"))
            scriptCabecera += QStringLiteral("/C/%1/").arg(n++) + c + u'/' + tipo(c) + u'/' + CRLF;
    scriptCabecera += QStringLiteral("/I/1/<Primary>/NumeroAlbaran") + CRLF;
    QString scriptLineas = QStringLiteral("Tabla Temporal 2") + CRLF + QStringLiteral("/C/1/NumeroAlbaran/ftInteger/0/*/") + CRLF
                           + QStringLiteral("/C/2/Linea/ftSmallint/0/*/") + CRLF + QStringLiteral("/C/3/LineaMemo/ftSmallint/0/*/")
                           + CRLF;
    // The lines table has three fixed key columns, so the format's own start at 4, for example
    // "/C/4/Cantidad/ftFloat/0/".
    n = 4;
    for (const QString &c : lineas) scriptLineas += QStringLiteral("/C/%1/").arg(n++) + c + u'/' + tipo(c) + u'/' + CRLF;
    scriptLineas += QStringLiteral("/I/1/<Primary>/NumeroAlbaran;Linea;LineaMemo") + CRLF;

    // The company name is a global that the format prints. It is kept here and put back once the
    // engine is gone.
    const QString empresa = NombreEmpresaActual;
    NombreEmpresaActual = QStringLiteral("Ventas Sur S.A.");
    {
        // Format and preview are globals, set before the engine is created so that they are
        // already in place for it.
        CodigoImpresoActual = QStringLiteral("ALB");
        PrevisualizarImpreso = false;
        // Lives in this block only, so the engine is destroyed before the finished document is
        // opened and read.
        TfGENELIMP motor(QCoreApplication::instance());
        ASSERT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, scriptCabecera));
        ASSERT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, scriptLineas));
        // The lines are tied to the header by note number. The index starts with that same field,
        // which the link needs to find the lines of the current note.
        motor.LTemporal->SetIndexFieldNames(QStringLiteral("NumeroAlbaran;Linea;LineaMemo"));
        motor.LTemporal->SetMasterFields(QStringLiteral("NumeroAlbaran"));
        // Appends one row and fills the named columns. The columns not named stay without a value,
        // so the format is also printed with gaps.
        const auto escribir = [](TKRMTable *t, const QList<std::pair<const char *, Variant>> &valores) {
            t->Append();
            for (const auto &[campo, valor] : valores) t->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
            t->Post();
        };
        // The figures agree with each other: 21% of 250.00 is 52.50, and together they make
        // 302.50. The apostrophe, the double quotes and the line breaks in the letterhead check
        // that such characters reach the paper unchanged.
        escribir(motor.Temporal, {{"NumeroAlbaran", 7001},
                                  {"NumeroCopias", 1},
                                  {"FechaAlbaran", Variant::fromDateTime(EncodeDate(2025, 3, 10))},
                                  {"CodigoCliente", 5},
                                  {"Membrete", QStringLiteral("Montajes O'Brien\r\nCalle \"Mayor\" 1\r\n41001 Sevilla")},
                                  {"CIF", QStringLiteral("B55")},
                                  {"SuPedido", QStringLiteral("PED-88")},
                                  {"NombreTransporte", QStringLiteral("Transportes Rápidos")},
                                  {"NumeroBultos", 3.0},
                                  {"ImporteBruto", 250.0},
                                  {"BaseImponible1", 250.0},
                                  {"PorcentajeIVA1", QStringLiteral("21%")},
                                  {"ImporteIVA1", 52.5},
                                  {"TotalAlbaran", 302.5},
                                  {"AbreviaturaMoneda", QStringLiteral("EUR")}});
        // The number 7001 ties the line to the header above, and 100 units at 2.50 give the 250.00
        // of the gross amount.
        escribir(motor.LTemporal, {{"NumeroAlbaran", 7001}, {"Linea", 1}, {"LineaMemo", 0},
                                   {"CodigoArticulo", QStringLiteral("TORNILLO")},
                                   {"Descripcion", QStringLiteral("Tornillo \"M8\"")},
                                   {"Cantidad", 100.0}, {"Precio", 2.5}, {"Importe", 250.0}});
        motor.ImpresoraIncondicional = Objetivo();
        motor.ImprimirDocumento();
    }
    NombreEmpresaActual = empresa;
    // A file that does not exist also has size 0, so this covers both a missing and an empty
    // document; the recorded messages are printed to show the reason.
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    const QString pdf = TextosPaginas(destino).join(u' ');
    // Besides the presence of each value this checks how it is written: 2.5 must read 2,50, 302.5
    // must read 302,50 and the date 10/03/2025.
    for (const char *t : {"Ventas Sur S.A.", "ALBARÁN", "7001", "10/03/2025", "Montajes O'Brien", "Calle \"Mayor\" 1", "B55",
                          "PED-88", "Transportes Rápidos", "TORNILLO", "Tornillo \"M8\"", "100,00", "2,50", "250,00", "21%",
                          "52,50", "Total Albarán", "302,50", "EUR"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    std::unique_ptr<Poppler::Document> d = Poppler::Document::load(destino);
    // The pointer is tested first because a document that cannot be loaded comes back as null.
    ASSERT_TRUE(d && d->numPages() == 1);
    GuardarCaptura(d->page(0)->renderToImage(100, 100), QStringLiteral("Albaran_formato_del_programa"));
    // Without both tools the rest is skipped and the test is marked as such; the checks above have
    // already run, and a failure among them still counts.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "pdftotext and qpdf are needed";
    // The dash makes pdftotext write to standard output, which Programa returns. A second reader
    // confirms that the text can be extracted outside Poppler's Qt classes.
    const QString externo = Programa(QStringLiteral("pdftotext"), {destino, QStringLiteral("-")});
    EXPECT_TRUE(externo.contains(QStringLiteral("Montajes O'Brien"))) << externo.toStdString();
    EXPECT_TRUE(externo.contains(QStringLiteral("302,50"))) << externo.toStdString();
    // Stays at -1 when qpdf does not start or does not finish in time, so the comparison with 0
    // fails in that case as well.
    int codigo = -1;
    Programa(QStringLiteral("qpdf"), {QStringLiteral("--check"), destino}, &codigo);
    EXPECT_EQ(codigo, 0);
}

// The form as a user sees it: every control inside the window, every option readable. When
// KRM_CAPTURAS names a folder the picture is saved there.
TEST_F(ListadoAlbaranes, ElFormularioEnPantalla)
{
    Albaran(7, 5, "2025-03-10");
    Albaran(12, 6, "2025-04-02");
    TfFACTLALB &f = Abrir();
    // Shown first so that the layout gives the controls their final places and sizes before they
    // are measured.
    f.show();
    // The casts give the list a single element type, which the loop needs because the controls
    // belong to different classes.
    for (QWidget *w : {static_cast<QWidget *>(f.pbListar), static_cast<QWidget *>(f.pbSalir),
                       static_cast<QWidget *>(f.VisualizacionPrevia), static_cast<QWidget *>(f.MemoAlbaranes),
                       static_cast<QWidget *>(f.StatusBar1)}) {
        // A control's position is relative to its own parent, so it is translated to the form's
        // coordinates before being compared with the form's area.
        const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), f.size()).contains(r)) << w->objectName().toStdString();
    }
    // The size hint is the width the box needs for its whole caption; a box narrower than that
    // would show it cut off.
    for (const TCheckBox *c : f.findChildren<TCheckBox *>())
        EXPECT_LE(c->sizeHint().width(), c->width()) << c->objectName().toStdString();
    // Fills the list and unchecks the valued notes so that the picture shows two numbers and the
    // dependent box disabled.
    f.MemoAlbaranes->setPlainText(QStringLiteral("7\n12"));
    f.ListarAlbaranesValorados->SetChecked(false);
    GuardarCaptura(f.grab().toImage(), QStringLiteral("TfFACTLALB"));
}

} // namespace listadoalbaranes
