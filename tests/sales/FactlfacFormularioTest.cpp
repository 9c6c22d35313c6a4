// The invoice listing form: its defaults and the presets of one opening, the formats offered,
// the checks of the selection (ranges, copies, percentage, print list, emission types), the
// emission filter of the invoices, the preview-only and provisional options, the run's
// recovery, the engine's two tables, the road by class with and without the right, and the
// shipped format "Factura".
#include "ListadoFacturasPrueba.h"

#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>

#include <poppler-qt6.h>

#include <memory>

namespace {

// Computed from the clock at the call, so the expected text follows the year in which the tests
// run; a date written out here would stop matching the form's default in the next year.
QString Inicio()
{
    return DateToStr(EncodeDate(YearOf(Date()), 1, 1));
}
// The counterpart of Inicio(): 31 December of the running year, through the same DateToStr, so
// both compare as text with what the form's edits show.
QString Fin()
{
    return DateToStr(EncodeDate(YearOf(Date()), 12, 31));
}

// The ranges of the page "General" as they read.
QStringList Rangos(const TfFACTLFAC &f)
{
    QStringList r;
    // The order is what the tests lean on: lower and upper limit in pairs, with the invoice,
    // customer and date pairs first. mid(0, 6) in the tests below takes just those six, which are
    // the ones a caller can preset; the agent, account and payment pairs follow at 6 to 11.
    for (const TEdit *e : {f.DesdeFactura, f.HastaFactura, f.DesdeCliente, f.HastaCliente, f.DesdeFecha, f.HastaFecha,
                           f.DesdeAgente, f.HastaAgente, f.DesdeResponsableCuenta, f.HastaResponsableCuenta, f.DesdeFPago,
                           f.HastaFPago})
        r << e->Text();
    return r;
}

// Four openings in a row. The presets are globals that a caller writes before Abrir() and the form
// consumes, so each block sets them first, opens, and then looks both at the controls and at what
// is left in the globals.
TEST_F(ListadoFacturas, ValoresPorDefectoYPresetDeUnaSolaApertura)
{
    TfFACTLFAC &f = Abrir();
    // The limits have two widths: invoices and customers run up to 999999999, while agents,
    // account holders and payment forms run up to 9999. The dates cover the whole running year.
    EXPECT_EQ(Rangos(f), (QStringList{QStringLiteral("0"), QStringLiteral("999999999"), QStringLiteral("0"),
                                      QStringLiteral("999999999"), Inicio(), Fin(), QStringLiteral("0"), QStringLiteral("9999"),
                                      QStringLiteral("0"), QStringLiteral("9999"), QStringLiteral("0"), QStringLiteral("9999")}));
    EXPECT_EQ(f.PageControl->currentWidget(), f.PagGeneral);
    EXPECT_EQ(f.NumeroCopias->Text(), QStringLiteral("Por Cliente"));
    EXPECT_EQ(f.PorcentajeImportes->Text(), QStringLiteral("100"));
    EXPECT_EQ(f.MarcaAgua->Text(), QStringLiteral("Ninguna"));
    EXPECT_TRUE(f.MarcaAgua->isEnabled());
    // The expected state of the check boxes with nothing preset and no lot control. The loop
    // prints the object name of a box that differs, since the bare true or false would not tell
    // which one it was.
    const struct
    {
        const TCheckBox *casilla;
        bool marcada;
    } casillas[] = {{f.EmisionNormal, true},          {f.EmisionEMail, false},
                    {f.EmisionEMailQBX, false},       {f.EmisionXMLQBX, false},
                    {f.EnMonedaOriginal, true},       {f.AgruparArticulosConDistintoLote, false},
                    {f.AgruparAlbaranEnLinea, false}, {f.OrdenarAlbaranesPorFecha, true},
                    {f.VisualizacionPrevia, true}};
    for (const auto &c : casillas) EXPECT_EQ(c.casilla->Checked(), c.marcada) << c.casilla->objectName().toStdString();
    // Without lot control the lot grouping cannot be chosen.
    EXPECT_FALSE(f.AgruparArticulosConDistintoLote->isEnabled());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Facturas"));
    // Deleted outright, without Close(), so that the next Abrir() builds a new form that reads the
    // presets written below.
    delete forma.data();

    // A caller that presets only the last invoice gets the six preset controls, once.
    ListadoFacturasHastaFactura = 120001;
    // A print list that is not empty also decides the page shown: the form opens on PagLista
    // instead of PagGeneral.
    ListadoFacturasListaImpresion = QStringLiteral("120001\r\n120002");
    // This row switches lot control on. The form then opens with the lot grouping both enabled and
    // checked, the reverse of the first opening.
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlNumeroLote) VALUES (1, 'SI')"));
    TfFACTLFAC &g = Abrir();
    EXPECT_EQ(Rangos(g).mid(0, 6), (QStringList{QStringLiteral("0"), QStringLiteral("120001"), QStringLiteral("0"),
                                                QStringLiteral("999999999"), Inicio(), Fin()}));
    // Taking the presets leaves both invoice limits at 0, the upper one too. That differs from the
    // state after closing, where the upper limit goes back to 999999999 as checked further down.
    EXPECT_EQ(ListadoFacturasDesdeFactura, 0);
    EXPECT_EQ(ListadoFacturasHastaFactura, 0);
    EXPECT_EQ(g.PageControl->currentWidget(), g.PagLista);
    // The list was preset with CRLF; the editor gives its text back with a single line feed
    // between lines, so the expected text has no carriage return.
    EXPECT_EQ(g.MemoListaImpresion->toPlainText(), QStringLiteral("120001\n120002"));
    EXPECT_TRUE(g.AgruparArticulosConDistintoLote->Checked());
    EXPECT_TRUE(g.AgruparArticulosConDistintoLote->isEnabled());
    // The delivery-note form's preset: one invoice, any customer, dates far apart.
    delete forma.data();
    ListadoFacturasDesdeFactura = ListadoFacturasHastaFactura = 120007;
    // Both dates lie outside the running year, so finding them in the edits proves that they came
    // from the presets and not from Inicio() and Fin().
    ListadoFacturasDesdeFecha = EncodeDate(1990, 1, 1);
    ListadoFacturasHastaFecha = EncodeDate(9940, 12, 31);
    TfFACTLFAC &h = Abrir();
    EXPECT_EQ(Rangos(h).mid(0, 6), (QStringList{QStringLiteral("120007"), QStringLiteral("120007"), QStringLiteral("0"),
                                                QStringLiteral("999999999"), QStringLiteral("01/01/1990"),
                                                QStringLiteral("31/12/9940")}));
    // Closing resets every preset: the next opening shows the defaults again.
    h.Close();
    // Close() leaves the deletion of the form to a deferred event, and no event loop runs in a
    // test. Sending the pending deletions here carries it out before the globals are read; the
    // reference h must not be used afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ListadoFacturasListaImpresion.isEmpty());
    EXPECT_EQ(ListadoFacturasHastaFactura, 999999999);
    EXPECT_EQ(ListadoFacturasDesdeFecha, EncodeDate(YearOf(Date()), 1, 1));
    // With no preset written since the close, a value that had survived it, such as 120007 or the
    // year 1990, would show up here.
    TfFACTLFAC &i = Abrir();
    EXPECT_EQ(Rangos(i).mid(0, 6), (QStringList{QStringLiteral("0"), QStringLiteral("999999999"), QStringLiteral("0"),
                                                QStringLiteral("999999999"), Inicio(), Fin()}));
    EXPECT_EQ(i.PageControl->currentWidget(), i.PagGeneral);
}

// Which print format the selector chooses and how many it offers, given the document type and the
// format code that a caller presets.
TEST_F(ListadoFacturas, FormatosOfrecidos)
{
    // The chosen code tells which road was taken, because the same two invoice formats come in two
    // orders: F1 is first by code and F2 first by description. In the last case, a type pasted in
    // without quoting would give the condition 'Ticket' OR ''='', true for every row, and T1 would
    // be counted too; the 2 shows that the text was handled as an unknown type.
    const struct
    {
        const char *tipo, *codigo;
        const char *elegido;
        int ofrecidos;
    } casos[] = {
        {"", "", "F1", 2},         // the invoice types by code
        {"Ticket", "", "T1", 1},   // the preset type
        {"Albaran", "", "F2", 2},  // a type without formats: the invoice types by description
        {"", "F2", "F2", 2},       // the preset format
        {"Ticket' OR ''='", "", "F2", 2},  // a quote in the type stays inside its literal
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.codigo);
        // Both presets are written in every case, even when empty, so that nothing from the case
        // before can decide the selection. They have to be in place before Abrir(), which reads
        // them.
        ListadoFacturasTipoDocumento = QString::fromLatin1(c.tipo);
        ListadoFacturasCodigoImpreso = QString::fromLatin1(c.codigo);
        TfFACTLFAC &f = Abrir();
        EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QString::fromLatin1(c.elegido));
        EXPECT_EQ(f.Impreso->RecordCount(), c.ofrecidos);
        delete forma.data();
    }
}

// Each case opens a fresh form, alters it through preparar and compares both the verdict of
// ValidacionSeleccionOK() and the exact list of warnings, so a missing, additional or reordered
// message fails as well.
TEST_F(ListadoFacturas, ComprobacionesDeLaSeleccion)
{
    // Messages are recorded as a letter for their kind, a bar and the text. These two are named
    // because the case with both warnings uses them again.
    const QString copias = QStringLiteral("A|¡El valor de Número Copias es incorrecto! Repita por favor.");
    const QString emision = QStringLiteral("A|¡Debe especificar algún Tipo de Emisión!");
    const struct
    {
        // The values are picked near the border of what is accepted: "12a" starts as a number,
        // 31/02/2025 is well formed but no such day exists, and "50%" fails for its sign alone. In
        // the print list, blank lines and spaces around a number are accepted, while any other
        // text in a line is refused.
        const char *caso;
        std::function<void(TfFACTLFAC &)> preparar;
        bool valida;
        QStringList avisos;
    } casos[] = {
        {"por defecto", [](TfFACTLFAC &) {}, true, {}},
        {"copias 2", [](TfFACTLFAC &f) { f.NumeroCopias->SetText(QStringLiteral("2")); }, true, {}},
        {"copias x", [](TfFACTLFAC &f) { f.NumeroCopias->SetText(QStringLiteral("x")); }, false, {copias}},
        {"factura con texto", [](TfFACTLFAC &f) { f.DesdeFactura->SetText(QStringLiteral("12a")); }, false,
         {QStringLiteral("A|¡El valor de Desde Factura es incorrecto! Repita por favor.")}},
        {"forma de pago", [](TfFACTLFAC &f) { f.HastaFPago->SetText(QStringLiteral("'1")); }, false,
         {QStringLiteral("A|¡El valor de Hasta Forma Pago es incorrecto! Repita por favor.")}},
        {"responsable", [](TfFACTLFAC &f) { f.DesdeResponsableCuenta->SetText(QStringLiteral("x")); }, false,
         {QStringLiteral("A|¡El valor de Desde Responsable de Cuenta es incorrecto! Repita por favor.")}},
        {"fecha", [](TfFACTLFAC &f) { f.HastaFecha->SetText(QStringLiteral("31/02/2025")); }, false,
         {QStringLiteral("A|¡La fecha de Hasta Fecha es incorrecta! Repita por favor.")}},
        {"porcentaje", [](TfFACTLFAC &f) { f.PorcentajeImportes->SetText(QStringLiteral("50%")); }, false,
         {QStringLiteral("A|¡El valor de PorcentajeImportes es incorrecto! Repita por favor.")}},
        {"sin tipo de emision",
         [](TfFACTLFAC &f) { f.EmisionNormal->SetChecked(false); }, false, {emision}},
        {"solo E-Mail QBX",
         [](TfFACTLFAC &f) {
             // One emission type is enough and it need not be the normal one: with EmisionNormal
             // off, the QBX box alone makes the selection valid.
             f.EmisionNormal->SetChecked(false);
             f.EmisionEMailQBX->SetChecked(true);
         },
         true, {}},
        {"ambos avisos, el primer campo y la emision",
         [](TfFACTLFAC &f) {
             // Two fields are wrong here but just the copies are reported: the field checks stop
             // at the first failure. The emission check runs regardless, so its warning follows,
             // giving {copias, emision}.
             f.NumeroCopias->SetText(QStringLiteral("x"));
             f.PorcentajeImportes->SetText(QStringLiteral("x"));
             f.EmisionNormal->SetChecked(false);
         },
         false, {copias, emision}},
        {"lista con una linea vacia",
         [](TfFACTLFAC &f) { f.MemoListaImpresion->setPlainText(QStringLiteral("1001\n\n 1002 \n")); }, true, {}},
        {"lista con texto",
         [](TfFACTLFAC &f) { f.MemoListaImpresion->setPlainText(QStringLiteral("1001\n1;DELETE FROM FACTURA")); }, false,
         {QStringLiteral("A|¡El valor de Lista de Impresión es incorrecto! Repita por favor.")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TfFACTLFAC &f = Abrir();
        c.preparar(f);
        EXPECT_EQ(f.ValidacionSeleccionOK(), c.valida);
        // Compares the whole list, so it relies on dialogos being empty when the case starts;
        // warnings left from an earlier case would make it fail.
        EXPECT_EQ(dialogos, c.avisos);
        delete forma.data();
    }

    TfFACTLFAC &f = Abrir();
    // NumerosListaImpresion() is called directly to see the numbers and not just the verdict: the
    // blank line between the two CRLF pairs adds no entry, neither a 0 nor a failure, and the
    // order of the list is kept.
    f.MemoListaImpresion->setPlainText(QStringLiteral("1001\r\n\r\n1002"));
    QList<int> numeros;
    EXPECT_TRUE(f.NumerosListaImpresion(numeros));
    EXPECT_EQ(numeros, (QList<int>{1001, 1002}));
}

// The invoices of customers 1 to 9 (customer 1 without an instruction) through the form's
// filter, for each combination of emission boxes.
TEST_F(ListadoFacturas, FiltroPorTipoDeEmision)
{
    // The position gives the customer: index i becomes customer i + 1 and invoice 1001 + i. So 2
    // is "Normal", 3 "Papel+E-Mail", 4 "E-Mail", 5 "E-Mail QBX", 6 "XML QBX", 7 "Ambas", 8
    // "e-mail" and 9 "E-Mail Factura-e".
    const char *tipos[] = {"", "Normal", "Papel+E-Mail", "E-Mail", "E-Mail QBX", "XML QBX", "Ambas", "e-mail",
                           "E-Mail Factura-e"};
    for (int i = 0; i < 9; ++i) {
        const QString tipo = QString::fromLatin1(tipos[i]);
        // Customer 1 gets an unrelated key, so the instruction is absent and not merely empty. The
        // filter must then treat the customer as normal emission.
        Cliente(i + 1, tipo.isEmpty() ? QStringLiteral("Otra=1") : QStringLiteral("TipoEmisionFactura=") + tipo);
        Factura(1000 + i + 1, i + 1);
    }
    // The digits are the customers that pass. 3 and 7 pass for normal as well as for e-mail, and
    // appear once when both boxes are checked. Customer 5 does not pass for plain e-mail although
    // its type begins with "E-Mail", whereas 9 does. Customer 8 is in no result: the lower-case
    // spelling matches none of the types.
    const struct
    {
        bool normal, email, qbx, xml;
        const char *clientes;
    } casos[] = {
        {true, false, false, false, "1237"},
        {false, true, false, false, "3479"},
        {false, false, true, false, "5"},
        {false, false, false, true, "6"},
        {true, true, false, false, "123479"},
        {false, false, true, true, "56"},
    };
    for (const auto &c : casos) {
        TfFACTLFAC &f = Abrir();
        f.EmisionNormal->SetChecked(c.normal);
        f.EmisionEMail->SetChecked(c.email);
        f.EmisionEMailQBX->SetChecked(c.qbx);
        f.EmisionXMLQBX->SetChecked(c.xml);
        // The query reads the whole table, with no range, so any invoice missing from the result
        // was removed by the filter. The ordering makes the collected digits come out ascending,
        // as the expected strings are written.
        f.Factura->SetSQLText(QStringLiteral("SELECT * FROM FACTURA ORDER BY NumeroFactura"));
        ASSERT_TRUE(TModuloDatos::EjecutarQuery(f.Factura, QStringLiteral("Open")));
        // Switches on the filter of the form, which looks at the boxes set above; it is enabled
        // once the dataset is open and the boxes have their final state.
        f.Factura->SetFiltered(true);
        QString clientes;
        for (f.Factura->First(); !f.Factura->Eof(); f.Factura->Next())
            clientes += f.Factura->FieldByName(QStringLiteral("CodigoCliente"))->AsString();
        EXPECT_EQ(clientes, QString::fromLatin1(c.clientes)) << c.normal << c.email << c.qbx << c.xml;
        delete forma.data();
    }
}

// Two separate influences on the form are crossed here: the options preset by the caller and the
// tax authority configured for the company.
TEST_F(ListadoFacturas, PrevisualizacionYFacturasProvisionales)
{
    // Replaces the company's whole configuration with this one setting. Its name and its value are
    // encrypted separately with a plain '=' between them, so the pair can still be split before it
    // is decrypted.
    const auto organismo = [this](const QString &valor) {
        const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'='
                              + EncriptarTextoKRM(valor, QString());
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea)
                                         + QStringLiteral(" WHERE Codigo = %1").arg(CodigoEmpresaActual));
        // The update goes straight to the database, behind the tables already loaded. Both are
        // refreshed so that the next form sees the new setting and not the one of the case before.
        TModuloDatos::RefrescarTabla(ModuloDatos->Empresa);
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    };
    // Read by column, the authority decides whether the watermark can be edited: free without one,
    // locked with "Gipuzkoa" under either option. The preview-only option locks the copies, the
    // percentage and the preview box, which copiasLibres covers together. "MarcaAgua=DUPLICADO"
    // supplies just the watermark text and leaves the title and the controls alone.
    const struct
    {
        const char *opciones, *organismo;
        const char *titulo, *marca;
        bool marcaLibre, copiasLibres, previa;
    } casos[] = {
        {"Previsualizar", "", "Listado de Facturas (Previsualización)", "PROVISIONAL", true, false, true},
        {"Previsualizar", "Gipuzkoa", "Listado de Facturas (Previsualización)", "PROVISIONAL", false, false, true},
        {"Provisional", "Gipuzkoa", "Listado de Facturas Provisionales", "PROVISIONAL", false, true, true},
        {"Provisional", "", "Listado de Facturas Provisionales", "PROVISIONAL", true, true, true},
        {"MarcaAgua=DUPLICADO", "", "Listado de Facturas", "DUPLICADO", true, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.opciones) + "/" + c.organismo);
        organismo(QString::fromLatin1(c.organismo));
        ListadoFacturasOpciones = QString::fromLatin1(c.opciones);
        // A preview-only listing lowers the caller's direct print: the form stays open.
        ImprimirDirectamente = QByteArray(c.opciones) == "Previsualizar";
        TfFACTLFAC &f = Abrir();
        // An assertion that ends the test, because a form that had printed directly and closed
        // would leave f referring to a deleted object in the lines below.
        ASSERT_FALSE(forma.isNull());
        EXPECT_FALSE(ImprimirDirectamente);
        // The title has an accented letter and the source is UTF-8, hence fromUtf8 here; the
        // watermark texts are plain ASCII and read the same either way.
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(f.MarcaAgua->Text(), QString::fromLatin1(c.marca));
        EXPECT_EQ(f.MarcaAgua->isEnabled(), c.marcaLibre);
        EXPECT_EQ(f.NumeroCopias->isEnabled(), c.copiasLibres);
        EXPECT_EQ(f.PorcentajeImportes->isEnabled(), c.copiasLibres);
        EXPECT_EQ(f.VisualizacionPrevia->isEnabled(), c.copiasLibres);
        EXPECT_EQ(f.VisualizacionPrevia->Checked(), c.previa);
        delete forma.data();
    }
    // Leaves the setting with an empty value, as in the cases without an authority, and refreshes
    // the loaded tables with it.
    organismo(QString());
}

// A run whose invoices cannot be read (the table has lost its columns) tells so; the form comes back ready:
// no run in progress, the status bar clear, the engine's presets left as they were, and it
// closes. A run is refused while another is in progress, and so is closing the form.
TEST_F(ListadoFacturas, LaEjecucionSeRecuperaDeUnError)
{
    // The selection stays at its defaults, which pass the checks, so the click gets as far as
    // reading the invoices and the failure happens inside the run.
    TfFACTLFAC &f = Abrir();
    // Gives the run a watermark to hand to the engine; without one, finding MarcaAguaImpreso empty
    // afterwards would prove nothing.
    f.MarcaAgua->SetText(QStringLiteral("COPIA"));
    Ejecutar(QStringLiteral("DROP TABLE FACTURA"));
    Ejecutar(QStringLiteral("CREATE TABLE FACTURA (Otra INTEGER)"));
    f.pbListarClick(f.pbListar);
    ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    // Just the opening of the message is compared; what follows it is left free.
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No es posible ejecutar la sentencia SQL."))) << dialogos.first().toStdString();
    // The flag matters most: left raised after an error, it would refuse every later run and also
    // the closing of the form, as the end of this test shows.
    EXPECT_FALSE(f.Listando);
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
    EXPECT_EQ(f.Motor, nullptr);
    EXPECT_TRUE(MarcaAguaImpreso.isEmpty());
    EXPECT_FALSE(SinDialogosImpresion);
    EXPECT_EQ(CodigoImpresoActual, QStringLiteral("F1"));

    // A print list with text never reaches the run.
    dialogos.clear();
    // FACTURA still lacks its columns, so a run that started would add the SQL warning. The list
    // warning standing alone shows that the click stopped at the checks.
    f.MemoListaImpresion->setPlainText(QStringLiteral("1;DELETE"));
    f.pbListarClick(f.pbListar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El valor de Lista de Impresión es incorrecto! Repita por favor.")});

    dialogos.clear();
    // Raised by hand to stand for a run in progress. The print list still holds "1;DELETE", so a
    // click that reached the checks would warn; no message at all shows that the refusal comes
    // before them.
    f.Listando = true;
    f.pbListarClick(f.pbListar);
    EXPECT_TRUE(dialogos.isEmpty());
    // A marker for the closing: the option survives a refused Close() and is emptied by one that
    // goes through.
    ListadoFacturasOpciones = QStringLiteral("Provisional");
    f.Close();
    // Pending deletions are sent although the closing should have been refused, so that a deletion
    // scheduled by mistake would take effect and be seen in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(forma.isNull());
    EXPECT_EQ(ListadoFacturasOpciones, QStringLiteral("Provisional"));
    f.Listando = false;
    f.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forma.isNull());
    EXPECT_TRUE(ListadoFacturasOpciones.isEmpty());
}

// A preview-only listing hands the engine its presets and leaves it only the buttons that look
// at the document; seen while the run's message (no invoice in the range) shows over the
// engine.
TEST_F(ListadoFacturas, PrevisualizacionSinImprimirNiExportar)
{
    ListadoFacturasOpciones = QStringLiteral("Previsualizar");
    TfFACTLFAC &f = Abrir();
    QStringList estado;
    // Presentar() gives access to the replaceable function that presents a message. The current
    // one is kept, to be called from the replacement and put back after the run.
    const auto anterior = TfGENEMENS::Presentar();
    // The lambda holds references to locals of this test, so it must be taken out again before the
    // test ends.
    TfGENEMENS::Presentar() = [&](TfGENEMENS &m) {
        // The engine exists just for the length of the run; a message shown without one records
        // nothing and goes straight on to the previous function.
        if (fGENELIMP) {
            for (const char *boton : {"pbImprimir", "pbImprimir2_Pagina", "pbExcel_Exportar", "pbPDF_Exportar", "pbSalir"}) {
                const QWidget *b = fGENELIMP->findChild<QWidget *>(QString::fromLatin1(boton));
                // A "+" requires that the button is found in the engine's window and is enabled.
                estado << QString::fromLatin1(boton) + (b && b->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"));
            }
            // The presets have to be read at this moment: by the time the click returns they have
            // been cleared, as the check on MarcaAguaImpreso at the end confirms.
            estado << MarcaAguaImpreso << (PrevisualizarImpreso ? QStringLiteral("previa") : QStringLiteral("directa"))
                   << CodigoImpresoActual;
        }
        return anterior(m);
    };
    // F2 and not F1, the format chosen by default, so that the last recorded entry proves the
    // engine got the code from the selector.
    f.EditFormatoImpreso->SetKeyValue(QStringLiteral("F2"));
    f.pbListarClick(f.pbListar);
    TfGENEMENS::Presentar() = anterior;
    // Eight entries, from a single message: a second one shown while the engine was alive would
    // have recorded them again and broken the equality.
    EXPECT_EQ(estado, (QStringList{QStringLiteral("pbImprimir-"), QStringLiteral("pbImprimir2_Pagina-"),
                                   QStringLiteral("pbExcel_Exportar-"), QStringLiteral("pbPDF_Exportar-"),
                                   QStringLiteral("pbSalir+"), QStringLiteral("PROVISIONAL"), QStringLiteral("previa"),
                                   QStringLiteral("F2")}));
    EXPECT_FALSE(fGENELIMP);
    EXPECT_TRUE(MarcaAguaImpreso.isEmpty());
}

// The kernel's direct print: the form runs at once without preview or print dialogs and closes,
// and the flag is lowered with the presets; an invoice that does not exist prints nothing and
// says so.
TEST_F(ListadoFacturas, ListadoDirectoSinDialogosYCierre)
{
    // An invoice number with no invoice behind it. The run then ends in a message, which is the
    // moment at which the replaced function can look at the engine's flags.
    ListadoFacturasDesdeFactura = ListadoFacturasHastaFactura = 120001;
    ImprimirDirectamente = true;
    QStringList estado;
    const auto anterior = TfGENEMENS::Presentar();
    TfGENEMENS::Presentar() = [&](TfGENEMENS &m) {
        if (fGENELIMP)
            estado << (SinDialogosImpresion ? QStringLiteral("sin dialogos") : QStringLiteral("con dialogos"))
                   << (PrevisualizarImpreso ? QStringLiteral("previa") : QStringLiteral("directa"));
        return anterior(m);
    };
    // The listing runs and asks to close inside this call. The QPointer turns null when the form
    // is deleted by the next line, where a plain pointer would dangle.
    QPointer<TfFACTLFAC> f = TfFACTLFAC::AbrirListado();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TfGENEMENS::Presentar() = anterior;
    EXPECT_EQ(estado, (QStringList{QStringLiteral("sin dialogos"), QStringLiteral("directa")}));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|¡No hay datos para procesar!")});
    EXPECT_TRUE(f.isNull());
    EXPECT_FALSE(ImprimirDirectamente);
    // The upper limit is back at its resting value and not at 120001 or 0, so the closing after a
    // direct print resets the presets like an ordinary one.
    EXPECT_EQ(ListadoFacturasHastaFactura, 999999999);
}

// The engine's tables from their definition texts: the columns the invoice formats name.
TEST_F(ListadoFacturas, TablasDelMotor)
{
    TfGENELIMP motor(QCoreApplication::instance());
    ASSERT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfFACTLFAC::ScriptTemporal()));
    ASSERT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, TfFACTLFAC::ScriptLTemporal()));
    // The counts go with the last indexes sampled below: 139 columns end at 138 (TextoSCRAP), and
    // 41 end at 40 (ImporteConIVA).
    EXPECT_EQ(motor.Temporal->FieldCount(), 139);
    EXPECT_EQ(motor.LTemporal->FieldCount(), 41);
    // Samples spread from the first to the last column, checked by position. A column added or
    // dropped in a definition text shifts those behind it, so the next sample shows it and narrows
    // down where.
    const struct
    {
        TKRMTable *tabla;
        int indice;
        const char *nombre;
        TFieldType tipo;
    } columnas[] = {
        {motor.Temporal, 0, "NumeroFactura", TFieldType::ftInteger},
        {motor.Temporal, 1, "NumeroCopias", TFieldType::ftSmallint},
        {motor.Temporal, 12, "Membrete", TFieldType::ftMemo},
        {motor.Temporal, 49, "PorcentajeIVA1", TFieldType::ftString},
        {motor.Temporal, 92, "FechaVto16", TFieldType::ftString},
        {motor.Temporal, 118, "CodigoBanco", TFieldType::ftSmallint},
        {motor.Temporal, 138, "TextoSCRAP", TFieldType::ftString},
        {motor.LTemporal, 2, "LineaMemo", TFieldType::ftSmallint},
        {motor.LTemporal, 9, "NumeroLote", TFieldType::ftMemo},
        {motor.LTemporal, 40, "ImporteConIVA", TFieldType::ftFloat},
    };
    for (const auto &c : columnas) {
        // An index without a column must stop the test here, before campo is dereferenced.
        const TField *campo = c.tabla->Fields().value(c.indice);
        ASSERT_TRUE(campo) << c.nombre;
        EXPECT_EQ(campo->FieldName(), QString::fromLatin1(c.nombre));
        EXPECT_EQ(campo->DataType(), c.tipo) << c.nombre;
    }
    EXPECT_EQ(motor.Temporal->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->Size(), 8000);
    // Two rows of one invoice's lines differ by Linea and LineaMemo.
    for (int linea : {1, 2}) {
        motor.LTemporal->Append();
        motor.LTemporal->FieldByName(QStringLiteral("NumeroFactura"))->SetAsInteger(7);
        motor.LTemporal->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
        motor.LTemporal->FieldByName(QStringLiteral("LineaMemo"))->SetAsInteger(0);
        motor.LTemporal->Post();
    }
    EXPECT_EQ(motor.LTemporal->RecordCount(), 2);
}

// Opens through the class's own AbrirListado(), first with the right and then without it, and
// checks that the global pointer, the presets and the messages agree with the outcome.
TEST_F(ListadoFacturas, AccesoPorClase)
{
    ListadoFacturasDesdeFactura = ListadoFacturasHastaFactura = 120001;
    TfFACTLFAC *f = TfFACTLFAC::AbrirListado();
    ASSERT_TRUE(f) << dialogos.join(u'\n').toStdString();
    // The returned form is also the one published in fFACTLFAC. After the deletion and the refused
    // opening below, that global has to be null again.
    EXPECT_EQ(f, fFACTLFAC);
    EXPECT_EQ(f->objectName(), QStringLiteral("fFACTLFAC"));
    EXPECT_EQ(f->DesdeFactura->Text(), QStringLiteral("120001"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    delete f;

    // The right is withdrawn by listing the program's title for the user. It is written to the
    // database alone and must hold at the very next opening.
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Facturas' WHERE Codigo = 9"));
    // New presets, so that the reset after a refusal can be told from values that were already at
    // rest. Without it, 120002 would reach whoever opens the listing next.
    ListadoFacturasDesdeFactura = ListadoFacturasHastaFactura = 120002;
    dialogos.clear();
    EXPECT_FALSE(TfFACTLFAC::AbrirListado());
    EXPECT_FALSE(fFACTLFAC);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Listado de Facturas")});
    // The presets not taken are reset.
    EXPECT_EQ(ListadoFacturasDesdeFactura, 0);
    EXPECT_EQ(ListadoFacturasHastaFactura, 999999999);
}

// Saves a picture in the folder KRM_CAPTURAS names, when it names one.
void Guardar(const QImage &imagen, const QString &nombre)
{
    // An unset variable reads as empty, so an ordinary run writes no picture. When it is set, the
    // folder is created if needed, and a picture that cannot be saved fails the calling test.
    const QString carpeta = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")))) << nombre.toStdString();
}

// The shipped format "Factura": inserted where the company has no invoice format, never
// beside one; it prints the company, the customer's letterhead, the header, the lines, the VAT
// groups, the due dates and the totals of a row written by hand into the engine's tables.
TEST_F(ListadoFacturas, FormatoFacturaDelPrograma)
{
    // The company already has the format F1 of type "Factura", so this call must add nothing. Once
    // the table is emptied, the same call inserts "FACT".
    CrearImpresosPorDefecto(*nucleo);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM IMPRESO WHERE TipoDocumento = 'Factura'")),
              QStringList{QStringLiteral("F1")});
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    CrearImpresosPorDefecto(*nucleo);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM IMPRESO WHERE TipoDocumento = 'Factura'")),
              QStringList{QStringLiteral("FACT")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Formato FROM IMPRESO WHERE TipoDocumento = 'Factura'")),
              QStringList{QStringLiteral("A4")});

    // Its fields are columns of the listing's tables: the lines' of LTemporal, the others' of
    // Temporal.
    const QString texto = Filas(nucleo->Database, QStringLiteral("SELECT Instrucciones FROM IMPRESO WHERE Codigo = 'FACT'"))
                              .join(QStringLiteral("\r\n"));
    // Column lines start with "/C/". As the line begins with the separator, section 0 is empty and
    // section 1 is "C"; the name is in section 3, after one more part.
    const auto columnas = [](const QString &script) {
        QStringList nombres;
        for (const QString &l : script.split(QStringLiteral("\r\n")))
            if (l.startsWith(QLatin1String("/C/"))) nombres << l.section(u'/', 3, 3);
        return nombres;
    };
    const QStringList cabecera = columnas(TfFACTLFAC::ScriptTemporal()), lineas = columnas(TfFACTLFAC::ScriptLTemporal());
    bool enLineas = false;
    int campos = 0;
    for (const QString &l : texto.split(QStringLiteral("\r\n"))) {
        // Follows the section being read: "[LINEAS]" turns the flag on and any other bracketed
        // heading turns it off, so each field is looked up in the table that feeds its section.
        if (l.startsWith(u'[')) enLineas = l == QLatin1String("[LINEAS]");
        if (!l.startsWith(QLatin1String("Camp="))) continue;
        ++campos;
        const QString campo = l.section(u';', 3, 3);
        EXPECT_TRUE((enLineas ? lineas : cabecera).contains(campo)) << campo.toStdString();
    }
    // Keeps the loop from passing for nothing: with an empty or differently written text no field
    // would be found, and none would fail.
    EXPECT_GT(campos, 40);

    // The company name is a global shared with the other tests; it is kept here and put back once
    // the document is printed.
    const QString empresa = NombreEmpresaActual;
    NombreEmpresaActual = QStringLiteral("Ventas Sur S.A.");
    {
        // The format code and the preview flag are globals too, and are set before the engine is
        // built. The engine lives in this block, so it is gone before the printed file is
        // examined.
        CodigoImpresoActual = QStringLiteral("FACT");
        PrevisualizarImpreso = false;
        TfGENELIMP motor(QCoreApplication::instance());
        ASSERT_TRUE(nucleo->CreacionTablaOK(motor.Temporal, TfFACTLFAC::ScriptTemporal()));
        ASSERT_TRUE(nucleo->CreacionTablaOK(motor.LTemporal, TfFACTLFAC::ScriptLTemporal()));
        // Links the lines to the header as master and detail by NumeroFactura. The index has to
        // begin with that field, and the other two keep the lines of an invoice in order.
        motor.LTemporal->SetIndexFieldNames(QStringLiteral("NumeroFactura;Linea;LineaMemo"));
        motor.LTemporal->SetMasterFields(QStringLiteral("NumeroFactura"));
        // Appends one row and fills just the named columns; the rest keep whatever a new row has,
        // so the format is also printed with many empty fields.
        const auto escribir = [](TKRMTable *t, const QList<std::pair<const char *, Variant>> &valores) {
            t->Append();
            for (const auto &[campo, valor] : valores) t->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
            t->Post();
        };
        // The amounts agree with one another: 100 units at 2.5 make 250, 21% of that is 52.5, and
        // the total is 302.5, due in one payment 30 days after 10/03/2025, on 09/04/2025. The
        // letterhead has several lines, an apostrophe and double quotes, to see that they reach
        // the paper unchanged.
        escribir(motor.Temporal, {{"NumeroFactura", 120001},
                                  {"NumeroCopias", 1},
                                  {"FechaFactura", Variant::fromDateTime(EncodeDate(2025, 3, 10))},
                                  {"CodigoCliente", 5},
                                  {"Membrete", QStringLiteral("Montajes O'Brien\r\nCalle \"Mayor\" 1\r\n41001 Sevilla")},
                                  {"CIF", QStringLiteral("B55")},
                                  {"DescripcionFPago", QStringLiteral("Giro 30 días")},
                                  {"ImporteBruto", 250.0},
                                  {"BaseImponible1", 250.0},
                                  {"PorcentajeIVA1", QStringLiteral("21%")},
                                  {"ImporteIVA1", 52.5},
                                  {"TotalFactura", 302.5},
                                  {"FechaVto1", QStringLiteral("09/04/2025")},
                                  {"ImporteVto1", 302.5},
                                  {"AbreviaturaMoneda", QStringLiteral("EUR")}});
        // The invoice number must equal the header's, or the link would leave this line out of the
        // document.
        escribir(motor.LTemporal, {{"NumeroFactura", 120001}, {"Linea", 1}, {"LineaMemo", 0},
                                   {"CodigoArticulo", QStringLiteral("TORNILLO")},
                                   {"Descripcion", QStringLiteral("Tornillo \"M8\"")},
                                   {"Cantidad", 100.0}, {"Precio", 2.5}, {"Importe", 250.0}});
        // The destination has to be set before printing starts; the checks below then read the
        // printed file from destino.
        motor.ImpresoraIncondicional = Objetivo();
        motor.ImprimirDocumento();
    }
    NombreEmpresaActual = empresa;
    // Stops here when nothing was printed, showing the recorded messages, before the file is
    // handed to the PDF reader.
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    const QString pdf = TextosPaginas(destino).join(u' ');
    // The texts are those a reader sees and not the stored values: 2.5 appears as "2,50", 302.5 as
    // "302,50" and the date as "10/03/2025".
    for (const char *t : {"Ventas Sur S.A.", "FACTURA", "120001", "10/03/2025", "Montajes O'Brien", "Calle \"Mayor\" 1", "B55",
                          "Giro 30 días", "TORNILLO", "Tornillo \"M8\"", "100,00", "2,50", "250,00", "21%", "52,50",
                          "09/04/2025", "Total Factura", "302,50", "EUR"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    std::unique_ptr<Poppler::Document> d = Poppler::Document::load(destino);
    ASSERT_TRUE(d && d->numPages() == 1);
    Guardar(d->page(0)->renderToImage(100, 100), QStringLiteral("Factura_formato_del_programa"));
    // The outside tools are optional. The skip comes after the checks made with Poppler, so a
    // machine without them still runs the main part of the test.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "pdftotext and qpdf are needed";
    // The "-" makes pdftotext write to its standard output, from which the text is taken.
    const QString externo = Herramienta(QStringLiteral("pdftotext"), {destino, QStringLiteral("-")});
    EXPECT_TRUE(externo.contains(QStringLiteral("Montajes O'Brien"))) << externo.toStdString();
    EXPECT_TRUE(externo.contains(QStringLiteral("302,50"))) << externo.toStdString();
    // Starts at -1 so that a tool that did not run cannot be mistaken for success; qpdf returns 0
    // when its check finds neither errors nor warnings.
    int codigo = -1;
    Herramienta(QStringLiteral("qpdf"), {QStringLiteral("--check"), destino}, &codigo);
    EXPECT_EQ(codigo, 0);
}

// The form as a user sees it: every control inside the window. When KRM_CAPTURAS names a
// folder the picture is saved there.
TEST_F(ListadoFacturas, ElFormularioEnPantalla)
{
    ListadoFacturasDesdeFactura = ListadoFacturasHastaFactura = 120001;
    TfFACTLFAC &f = Abrir();
    // Shown before anything is measured, so that the layout has given the controls their final
    // positions and sizes.
    f.show();
    Guardar(f.grab().toImage(), QStringLiteral("TfFACTLFAC"));
    // A sample from different parts of the window: the buttons, two options and the status bar.
    // The casts give the list one common type, which the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(f.pbListar), static_cast<QWidget *>(f.pbSalir),
                       static_cast<QWidget *>(f.VisualizacionPrevia), static_cast<QWidget *>(f.EmisionXMLQBX),
                       static_cast<QWidget *>(f.StatusBar1)}) {
        // The controls may sit inside nested containers, so their corner is translated to the
        // coordinates of the form before it is compared with the form's own rectangle.
        const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), f.size()).contains(r)) << w->objectName().toStdString();
    }
    // Every option reads whole.
    for (const TCheckBox *c : f.findChildren<TCheckBox *>())
        EXPECT_LE(c->sizeHint().width(), c->width()) << c->objectName().toStdString();
    // A second picture, with the print list page in front and two invoices written in it.
    f.PageControl->setCurrentWidget(f.PagLista);
    f.MemoListaImpresion->setPlainText(QStringLiteral("120001\n120002"));
    Guardar(f.grab().toImage(), QStringLiteral("TfFACTLFAC_lista"));
}

} // namespace
