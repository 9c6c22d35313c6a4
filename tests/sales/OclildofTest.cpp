// The customer-offer document: the rows written for the print engine (customer data, valued
// and non-valued offers, the route breakdowns), the PDF file of one offer, the checks of the
// selection, and the offer entry's print button with and without the right to the listing.
#include "DocumentoOfertaPrueba.h"
#include "OclioferPrueba.h"

#include "genew/nucleo/GeneinicImpresosPorDefecto.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/rtl/DateTime.h"
#include "sales/Ocliofer.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMdiSubWindow>
#include <QStandardPaths>

namespace {

// A column of the engine's tables that was not written: numbers read 0.
bool Vacio(const QString &valor)
{
    // An empty text and a plain "0" count the same, so a column written with a real 0 also passes
    // as not written. A formatted zero such as "0,00" does not.
    return valor.isEmpty() || valor == QLatin1String("0");
}

TEST_F(DocumentoOfertas, OfertaEnPDFConSuClienteYSusLineas)
{
    Oferta(1234, 5);
    Linea(1234, 2, QStringLiteral("TUERCA"), QStringLiteral("Tuerca \"especial\" M8"), 4, 2.5);
    Linea(1234, 1, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo M8"), 10, 1);
    // A second offer, for another customer, lies just outside the range 1234 to 1234 and must add
    // no second header row.
    Oferta(1235, 6);
    TfOCLILDOF &f = Abrir();
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("OC"));
    f.DesdeOferta->SetText(QStringLiteral("1234"));
    f.HastaOferta->SetText(QStringLiteral("1234"));

    // A preview shows "Creando informe..." while it runs; the status is empty afterwards.
    const Captura c = Previsualizar();
    EXPECT_EQ(c.barraEstado, QStringLiteral("Creando informe..."));
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
    // The flag has to be down again once the run ends.
    EXPECT_FALSE(f.Listando);
    // The size is asserted, not just expected, because first() on an empty list is undefined and
    // the checks below all read that row.
    ASSERT_EQ(c.cabeceras.size(), 1);
    const auto &cab = c.cabeceras.first();
    EXPECT_EQ(cab.value(QStringLiteral("NumeroOferta")), QStringLiteral("1234"));
    EXPECT_EQ(cab.value(QStringLiteral("NumeroCopias")), QStringLiteral("2"));
    EXPECT_EQ(cab.value(QStringLiteral("CIF")), QStringLiteral("B55"));
    EXPECT_EQ(cab.value(QStringLiteral("NombreAgente")), QStringLiteral("Luis \"el Rápido\""));
    EXPECT_EQ(cab.value(QStringLiteral("AbreviaturaMoneda")), QStringLiteral("EUR"));
    // The letterhead is one text with CRLF between its parts, and it ends with a line that holds a
    // single space, so the comparison covers the trailing blank too.
    EXPECT_EQ(cab.value(QStringLiteral("Membrete")), QStringLiteral("Montajes O'Brien\r\nCalle \"Mayor\" 1\r\n41001 Sevilla\r\n "));
    // The lines in line order, numbered from 1 with their own line number; the version as
    // long as the offer line keeps it.
    ASSERT_EQ(c.lineas.size(), 2);
    EXPECT_EQ(c.lineas[0].value(QStringLiteral("CodigoArticulo")), QStringLiteral("TORNILLO"));
    EXPECT_EQ(c.lineas[0].value(QStringLiteral("Linea")), QStringLiteral("1"));
    EXPECT_EQ(c.lineas[0].value(QStringLiteral("LineaOferta")), QStringLiteral("1"));
    EXPECT_EQ(c.lineas[0].value(QStringLiteral("CodigoAlternativo")), QStringLiteral("T-8"));
    EXPECT_EQ(c.lineas[0].value(QStringLiteral("Version")), QStringLiteral("VERSION-LARGA-2025"));
    EXPECT_EQ(c.lineas[1].value(QStringLiteral("LineaRegistro")), QStringLiteral("2"));
    EXPECT_EQ(c.lineas[1].value(QStringLiteral("CodigoAlternativo2")), QStringLiteral("TUERCA"));
    // The line was stored at 2.5, and the net price is that less 10 %: 2.5 x 0.9 = 2.25. Captured
    // numbers are texts with a decimal comma.
    EXPECT_EQ(c.lineas[1].value(QStringLiteral("PrecioNeto")), QStringLiteral("2,25"));

    // The same offer to a PDF file: the customer and each line are in its text.
    f.ImpresoraIncondicional = Objetivo();
    // With the preview box off, the same handler writes to the target set above instead of showing
    // the document.
    f.VisualizacionPrevia->SetChecked(false);
    f.pbListarClick(f.pbListar);
    // Reading the text makes sense only if the file was written. On failure, the messages the form
    // gave are printed, since they usually tell why the run stopped.
    ASSERT_TRUE(QFileInfo(destino).size() > 0) << dialogos.join(u'\n').toStdString();
    const QString texto = TextosPaginas(destino).join(u' ');
    for (const char *esperado : {"OFERTA CLIENTE", "1234", "Montajes O'Brien", "Calle \"Mayor\" 1", "TORNILLO", "Tornillo M8",
                                 "TUERCA", "Tuerca \"especial\" M8", "Luis \"el Rápido\""})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Talleres Norte")));
    // The skip leaves the test at this point, so checks that do not need the two tools belong
    // above it. What has already been checked still counts.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        GTEST_SKIP() << "pdftotext and qpdf are needed";
    const QString textoExterno = Herramienta(QStringLiteral("pdftotext"), {destino, QStringLiteral("-")});
    EXPECT_TRUE(textoExterno.contains(QStringLiteral("Montajes O'Brien"))) << textoExterno.toStdString();
    EXPECT_TRUE(textoExterno.contains(QStringLiteral("Tuerca \"especial\" M8"))) << textoExterno.toStdString();
    // The code starts at -1, so a tool that never ran and left it untouched cannot be taken for a
    // success.
    int codigo = -1;
    Herramienta(QStringLiteral("qpdf"), {QStringLiteral("--check"), destino}, &codigo);
    EXPECT_EQ(codigo, 0);
}

// Three offers stand for three kinds of customer: 5 has instructions against prices, 6 has none
// set here, and 77 has no record at all. The same offers are then listed with different states of
// the two boxes, and offer 1 is finally printed to a PDF.
TEST_F(DocumentoOfertas, ValoracionYFormatoSegunElCliente)
{
    Oferta(1, 5);
    Linea(1, 1, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo M8"), 10, 2);
    Oferta(2, 6);
    Linea(2, 1, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo M8"), 10, 2);
    Oferta(3, 77);  // a customer that does not exist
    Linea(3, 1, QStringLiteral("TUERCA"), QStringLiteral("Tuerca M8"), 0, 2);
    Instrucciones(5, QStringLiteral("OfertasValoradas=NO\r\nImpresoOfertaCliente=OC\r\nDetallarRutaEnOferta=NO"));
    // Each offer gets a discount other than 0. Otherwise the empty discount expected of an offer
    // without prices would prove nothing.
    Ejecutar(QStringLiteral("UPDATE OFERTA SET DtoComercial = 5"));
    // This format carries its own heading text, which lets the last part of the test tell from the
    // PDF which format was used.
    Formato(QStringLiteral("OE"), QStringLiteral("FORMATO DE LA EJECUCION"), QStringLiteral("Oferta E-Mail"));
    // With both boxes on, offer 1 drops out because customer 5 says OfertasValoradas=NO, while
    // offer 3 keeps its prices although its customer does not exist, giving "23". With the
    // customer ignored all three are priced, and with the first box off none is, whatever the
    // second one says.
    const struct
    {
        const char *caso;
        bool valoradas, segunCliente;
        const char *valoradasEsperadas;  // the offers with prices, by number
    } casos[] = {
        {"ambas casillas", true, true, "23"},
        {"sin depender del cliente", true, false, "123"},
        {"sin valorar", false, true, ""},
    };
    for (const auto &c : casos) {
        // The trace adds the name of the case to each failure message inside the loop.
        SCOPED_TRACE(c.caso);
        TfOCLILDOF &f = Abrir();
        f.ListarOfertasValoradas->SetChecked(c.valoradas);
        f.ListarOfertasValoradasDependiendoCliente->SetChecked(c.segunCliente);
        const Captura cap = Previsualizar();
        ASSERT_EQ(cap.cabeceras.size(), 3);
        // The numbers are appended in the order of the header rows, so "123" checks the order of
        // the offers as well as which have prices.
        QString valoradas;
        for (const auto &cab : cap.cabeceras) {
            const QString numero = cab.value(QStringLiteral("NumeroOferta"));
            // Columns not written keep their empty value (0).
            bool conPrecios = false;
            // The price decides, not the net price: offer 3 has quantity 0 and therefore no net
            // price, yet it counts as valued. The last line found for an offer settles the answer,
            // which is enough here because each offer has one line.
            for (const auto &l : cap.lineas)
                if (l.value(QStringLiteral("NumeroOferta")) == numero) conPrecios = !Vacio(l.value(QStringLiteral("Precio")));
            if (conPrecios) valoradas += numero;
            // An offer without prices must not give them away in its header either, so the total
            // and the discount have to be empty too.
            if (!conPrecios) EXPECT_TRUE(Vacio(cab.value(QStringLiteral("TotalOferta")))) << numero.toStdString();
            if (!conPrecios) EXPECT_TRUE(Vacio(cab.value(QStringLiteral("DtoComercial")))) << numero.toStdString();
            // The gross amount is the subtotal.
            EXPECT_EQ(cab.value(QStringLiteral("ImporteBruto")), cab.value(QStringLiteral("Subtotal")));
        }
        EXPECT_EQ(valoradas, QString::fromLatin1(c.valoradasEsperadas));
        // The form is destroyed at the end of each round and the next one opens its own, so the
        // boxes of one case do not carry over. The reference f must not be used after this.
        delete forma.data();
    }

    // This time the boxes are left as the form sets them when it opens.
    TfOCLILDOF &f = Abrir();
    const Captura cap = Previsualizar();
    ASSERT_EQ(cap.cabeceras.size(), 3);
    // Offer 2 has 10 units at 2, which is 20, and less the line's 10 % that is 18. The 5 %
    // discount of the header is not part of the subtotal.
    EXPECT_EQ(cap.cabeceras[1].value(QStringLiteral("Subtotal")), QStringLiteral("18"));
    // The customer's format; none for the customer that does not exist, with one copy.
    EXPECT_EQ(cap.cabeceras[0].value(QStringLiteral("CodigoImpreso")), QStringLiteral("OC"));
    // A missing customer is no error: the offer is still listed, with an empty format, one copy
    // and no telephone.
    EXPECT_TRUE(cap.cabeceras[2].value(QStringLiteral("CodigoImpreso")).isEmpty());
    EXPECT_EQ(cap.cabeceras[2].value(QStringLiteral("NumeroCopias")), QStringLiteral("1"));
    EXPECT_TRUE(cap.cabeceras[2].value(QStringLiteral("Telefono")).isEmpty());
    // A line of quantity 0 has no net price.
    EXPECT_TRUE(Vacio(cap.lineas.last().value(QStringLiteral("PrecioNeto"))));
    // The date of the run, in words.
    EXPECT_EQ(cap.cabeceras[0].value(QStringLiteral("FechaEnLetras")), FormatearFechaLarga(Date()));
    // The check above uses the same function on both sides and cannot tell whether the wording is
    // right. A fixed date pins it down: the day without a leading zero and the month with a
    // capital.
    EXPECT_EQ(FormatearFechaLarga(EncodeDate(2025, 3, 5)), QStringLiteral("5 de Marzo de 2025"));

    // To a PDF the customer's e-mail format counts, even when it has none: offer 1 prints in
    // the run's format instead of the customer's OC.
    f.EditFormatoImpreso->SetKeyValue(QStringLiteral("OE"));
    // Both ends of the range are included, so 1 to 1 leaves just offer 1, and no page of another
    // offer can bring in the other format's heading.
    f.DesdeOferta->SetText(QStringLiteral("1"));
    f.HastaOferta->SetText(QStringLiteral("1"));
    f.ImpresoraIncondicional = Objetivo();
    f.VisualizacionPrevia->SetChecked(false);
    f.pbListarClick(f.pbListar);
    const QString texto = TextosPaginas(destino).join(u' ');
    EXPECT_TRUE(texto.contains(QStringLiteral("FORMATO DE LA EJECUCION"))) << texto.toStdString();
    // The absence is checked as well, since finding the run's format alone would not rule out a
    // document printed in both.
    EXPECT_FALSE(texto.contains(QStringLiteral("OFERTA CLIENTE"))) << texto.toStdString();
}

TEST_F(DocumentoOfertas, DesgloseDeLaRutaAuxiliarTrasLaLinea)
{
    Oferta(7, 5);
    Linea(7, 1, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo M8"), 3, 2);
    Linea(7, 2, QStringLiteral("TUERCA"), QStringLiteral("Tuerca M8"), 1, 1);
    // The route of line 1: two operations and two components (stored out of order).
    const QString ruta = MDAlmacen->VersionARuta(QStringLiteral("TORNILLO"), QStringLiteral("VERSION-LARGA-2025"), QString());
    Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta) VALUES ('7/1', 'TORNILLO', %1)")
                 .arg(Entrecomillar(ruta)));
    // Operation 20 is stored before operation 10, and below component 20 before component 10, so
    // the expected rows also prove that the breakdown is sorted by those numbers.
    Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, Descripcion) VALUES "
                            "('7/1', 'TORNILLO', %1, 20, 'Roscar'), ('7/1', 'TORNILLO', %1, 10, 'Cortar')")
                 .arg(Entrecomillar(ruta)));
    Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                            "Descripcion, Cantidad) VALUES ('7/1', 'TORNILLO', %1, 20, 'TUERCA', 'Tuerca', 1), "
                            "('7/1', 'TORNILLO', %1, 10, 'ACERO', 'Acero', 0.5)")
                 .arg(Entrecomillar(ruta)));
    Instrucciones(5, QStringLiteral("DetallarRutaEnOferta=NO"));
    TfOCLILDOF &f = Abrir();
    // Each option brings its own block, with a heading and then its rows, and blank rows set the
    // blocks apart from each other and from the next line.
    f.OpcionDetallarOperacionesEnOferta->SetChecked(true);
    f.OpcionDetallarComponentesEnOferta->SetChecked(true);
    const Captura c = Previsualizar();
    // Each captured row becomes one text of four columns, so a single comparison covers the
    // number, order and content of the rows and a failure shows the whole list.
    QStringList filas;
    for (const auto &l : c.lineas)
        filas << l.value(QStringLiteral("Linea")) + u'|' + l.value(QStringLiteral("CodigoArticulo")) + u'|'
                     + l.value(QStringLiteral("Descripcion")) + u'|' + l.value(QStringLiteral("Cantidad"));
    EXPECT_EQ(filas, (QStringList{QStringLiteral("1|TORNILLO|Tornillo M8\r\n|3"), QStringLiteral("2|||0"),
                                  QStringLiteral("3||Desglose de Operaciones:|0"), QStringLiteral("4|Op:10|Cortar|0"),
                                  QStringLiteral("5|Op:20|Roscar|0"), QStringLiteral("6|||0"),
                                  QStringLiteral("7||Desglose de Componentes:|0"), QStringLiteral("8||Acero|1,5"),
                                  QStringLiteral("9||Tuerca|3"), QStringLiteral("10|||0"), QStringLiteral("11|TUERCA|Tuerca M8\r\n|1")}))
        << filas.join(u'\n').toStdString();
    // Index 7 is the row numbered 8, the first component, because the captured list counts from 0.
    EXPECT_EQ(c.lineas[7].value(QStringLiteral("DescripcionAmpliada")), QStringLiteral("Acero laminado"));
    // The customer's "DetallarRutaEnOferta=NO" leaves out the route cost prices only.
    EXPECT_TRUE(Vacio(c.lineas[0].value(QStringLiteral("PrecioCosto"))));
}

// Each case types one bad text into an otherwise untouched form. The run has to stop with a
// warning that names the field, before anything reaches the engine.
TEST_F(DocumentoOfertas, SeleccionNoValidaNoImprimeNada)
{
    // There is an offer that could be listed, so an empty capture means the run was refused and
    // not that there was nothing to print.
    Oferta(1, 5);
    const struct
    {
        // This is the object name of the control, by which the loop finds it. A name that matches
        // no control would give a null pointer.
        const char *edit;
        const char *texto;
        const char *aviso;
    } casos[] = {
        {"DesdeOferta", "1 OR 1=1", "A|¡El valor de Desde Oferta es incorrecto! Repita por favor."},
        {"HastaCliente", "9;DELETE", "A|¡El valor de Hasta Cliente es incorrecto! Repita por favor."},
        {"DesdeAgente", "x", "A|¡El valor de Desde Agente es incorrecto! Repita por favor."},
        {"HastaFechaOferta", "31/13/2025", "A|¡La fecha de Hasta Fecha Oferta es incorrecta! Repita por favor."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.edit);
        TfOCLILDOF &f = Abrir();
        f.findChild<TEdit *>(QString::fromLatin1(c.edit))->SetText(QString::fromUtf8(c.texto));
        f.pbListarClick(f.pbListar);
        EXPECT_TRUE(capturas.isEmpty());
        // The list must hold something before last() is called on it.
        ASSERT_FALSE(dialogos.isEmpty());
        EXPECT_EQ(dialogos.last(), QString::fromUtf8(c.aviso)) << dialogos.join(u'\n').toStdString();
        delete forma.data();
    }
    // The offer is still there, so none of the typed texts was run as part of a statement.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTA")), QStringLiteral("1"));

    // No format of the offers' types: nothing is listed.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    // The form is opened after the formats are deleted, so it starts with none to choose from.
    TfOCLILDOF &f = Abrir();
    f.pbListarClick(f.pbListar);
    EXPECT_TRUE(capturas.isEmpty());
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.first().endsWith(QStringLiteral("¡Debe definir el Formato del Impreso"))) << dialogos.join(u'\n').toStdString();
}

// The presets are a global that the form reads when it is constructed. They must be filled in
// before the form is created, and the edits can be checked right afterwards.
TEST_F(DocumentoOfertas, PresetsDeLaSeleccion)
{
    // By code OC would come before OE, but this description is meant to sort first, which lets the
    // last part of the test tell the two orders apart. The XX format has a foreign type and must
    // not be offered: 2 records are expected, not 3.
    Formato(QStringLiteral("OE"), QStringLiteral("ANTES POR CORREO"), QStringLiteral("Oferta E-Mail"));
    Formato(QStringLiteral("XX"), QStringLiteral("OTRO"), QStringLiteral("Otro Tipo"));
    SeleccionListadoOferta.DesdeOferta = SeleccionListadoOferta.HastaOferta = 12;
    SeleccionListadoOferta.DesdeCliente = SeleccionListadoOferta.HastaCliente = 5;
    SeleccionListadoOferta.DesdeFechaOferta = SeleccionListadoOferta.HastaFechaOferta = EncodeDate(2025, 3, 10);
    SeleccionListadoOferta.CodigoImpreso = QStringLiteral("OE");
    TfOCLILDOF *f = new TfOCLILDOF(QCoreApplication::instance());
    forma = f;
    EXPECT_EQ(f->DesdeOferta->Text(), QStringLiteral("12"));
    EXPECT_EQ(f->HastaCliente->Text(), QStringLiteral("5"));
    EXPECT_EQ(f->HastaFechaOferta->Text(), QStringLiteral("10/03/2025"));
    // No agent was preset, and the upper bound then shows 0.
    EXPECT_EQ(f->HastaAgente->Text(), QStringLiteral("0"));
    EXPECT_EQ(f->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("OE"));
    // The form uses up the offer number, so a later opening does not start on an old offer. The
    // format code is kept.
    EXPECT_EQ(SeleccionListadoOferta.DesdeOferta, 0);
    EXPECT_EQ(SeleccionListadoOferta.CodigoImpreso, QStringLiteral("OE"));
    EXPECT_EQ(f->Impreso->RecordCount(), 2);
    // The first form goes before the second is built from new presets.
    delete f;
    // A preset type that has no format falls back to the offers' formats by description.
    SeleccionListadoOferta.CodigoImpreso.clear();
    // No format has this type, so without the fallback the list would be empty.
    SeleccionListadoOferta.TipoDocumento = QStringLiteral("Sin Formatos");
    f = new TfOCLILDOF(QCoreApplication::instance());
    forma = f;
    EXPECT_EQ(f->Impreso->RecordCount(), 2);
    EXPECT_EQ(f->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("OE"));  // by description, not by code
    EXPECT_EQ(f->DesdeOferta->Text(), QStringLiteral("0"));
    // With no numbers preset, the upper bound opens at its widest value, while the lower one shows
    // 0.
    EXPECT_EQ(f->HastaResponsableCuenta->Text(), QStringLiteral("9999"));
}

// The offer entry's print button.
class ImpresionOfertaCliente : public FormularioOfertasCliente
{
};

// The button is pressed twice by the same user, first with access to the listing and then without
// it. The first press must open the dialog preset to the current offer, and the second must open
// nothing and leave no presets behind.
TEST_F(ImpresionOfertaCliente, ElBotonImprimirAbreElListadoDeLaOferta)
{
    {
        // The statements below need the user table, so opening it is asserted first. The inner
        // scope destroys the table object before they run.
        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
    }
    CrearTablas({QStringLiteral("IMPRESO")});
    // Any user 9 already there is removed, so the insert cannot clash with it.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Ventas', '')"));
    // The current user is a global, so it is kept here and put back at the end for the tests that
    // follow.
    const int usuario = CodigoUsuarioActual;
    CodigoUsuarioActual = 9;
    RegistrarClaseFormulario<TfOCLILDOF>(QStringLiteral("TfOCLILDOF"));
    Oferta(31, 5);
    // The agent and the account manager get values different from each other and from the
    // customer's 5, so a value that lands in the wrong edit shows up.
    Ejecutar(QStringLiteral("UPDATE OFERTA SET CodigoAgente = 4, CodigoResponsableCuenta = 8 WHERE NumeroOferta = 31"));
    TfOCLIOFER &f = Abrir();
    // The button prints the offer on screen, so offer 31 has to be brought up before the click.
    TeclearNumero(QStringLiteral("31"));

    f.pbImprimirClick(f.pbImprimir);
    // The table below reads the dialog's edits through this pointer, so the test cannot go on
    // without it.
    ASSERT_TRUE(fOCLILDOF) << dialogos.join(u'\n').toStdString();
    const struct
    {
        TEdit *edit;
        const char *texto;
    } esperados[] = {{fOCLILDOF->DesdeOferta, "31"},  {fOCLILDOF->HastaOferta, "31"},
                     {fOCLILDOF->DesdeCliente, "5"},  {fOCLILDOF->HastaCliente, "5"},
                     {fOCLILDOF->DesdeAgente, "4"},   {fOCLILDOF->HastaResponsableCuenta, "8"},
                     {fOCLILDOF->DesdeFechaOferta, "02/11/2026"}, {fOCLILDOF->HastaFechaOferta, "02/11/2026"}};
    for (const auto &e : esperados) EXPECT_EQ(e.edit->Text(), QString::fromLatin1(e.texto)) << e.edit->objectName().toStdString();
    // The dialog stays open for the user.
    EXPECT_FALSE(fOCLILDOF->Listando);
    // The first dialog is removed so that the later check for no dialog tells something about the
    // second click.
    delete fOCLILDOF;

    // Access is denied by the title of the program, the same text that the refusal message
    // repeats.
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Documento de Oferta' WHERE Codigo = 9"));
    dialogos.clear();
    f.pbImprimirClick(f.pbImprimir);
    EXPECT_FALSE(fOCLILDOF);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Listado de Documento de Oferta")});
    // A refused click must not leave offer 31 preset for the next opening of the dialog.
    EXPECT_EQ(SeleccionListadoOferta.DesdeOferta, 0);
    // An empty factory undoes the registration made above. The selection and the user are global
    // too and go back in the same way.
    RegistrarClaseFormulario(QStringLiteral("TfOCLILDOF"), TFabricaFormulario());
    SeleccionListadoOferta = TSeleccionListadoOferta();
    CodigoUsuarioActual = usuario;
}

} // namespace

namespace {

// The shipped format of customer offers: on a company without formats of its own, the
// company, the customer, the header, the lines with their discounts and the totals.
TEST_F(DocumentoOfertas, FormatoOfertaClienteDelPrograma)
{
    // The formats are cleared first, so the one found below can only be one that the program
    // creates itself.
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    const QString empresa = NombreEmpresaActual;
    NombreEmpresaActual = QStringLiteral("Ventas Sur S.A.");
    CrearImpresosPorDefecto(*nucleo);
    // Exactly one format of this type is expected, so the dialog's choice checked further on is
    // not in doubt.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo FROM IMPRESO WHERE TipoDocumento = 'Oferta Cliente'")),
              QStringList{QStringLiteral("OFECLI")});
    Oferta(41, 5);
    Linea(41, 1, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo \"M8\""), 100, 2.5);
    TfOCLILDOF &f = Abrir();
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("OFECLI"));
    f.ImpresoraIncondicional = Objetivo();
    f.VisualizacionPrevia->SetChecked(false);
    f.pbListarClick(f.pbListar);
    const QString texto = TextosPaginas(destino).join(u' ');
    // The global name is restored as soon as the text has been read, before the checks.
    NombreEmpresaActual = empresa;
    // The figures follow from the line: 100 x 2.5 = 250, less 10 % is 225,00, and with 21 % added
    // the total is 272,25. Prices print with four decimals and amounts with two.
    for (const char *t : {"Ventas Sur S.A.", "OFERTA", "41", "10/03/2025", "Montajes O'Brien", "Calle \"Mayor\" 1", "41001 Sevilla",
                          "B55", "Luis \"el Rápido\"", "TORNILLO", "Tornillo \"M8\"", "100,00", "2,5000", "10,00", "225,00",
                          "Total Oferta", "272,25"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

} // namespace

namespace {

// Saves a picture in the folder KRM_CAPTURAS names, when it names one.
void Guardar(const QImage &imagen, const QString &nombre)
{
    const QString carpeta = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    // An unset variable and an empty one both read as an empty text, and the function then does
    // nothing, so ordinary runs leave no files.
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    // The file type follows from the .png ending. A picture that was asked for and cannot be
    // written fails the test.
    EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")))) << nombre.toStdString();
}

// The dialog as a user sees it, preset to an offer, and the first page of the document it
// writes: the buttons inside the window, the page inked. When KRM_CAPTURAS names a folder,
// both pictures are saved there.
TEST_F(DocumentoOfertas, ElDialogoYSuDocumentoEnPantalla)
{
    Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
    CrearImpresosPorDefecto(*nucleo);
    Oferta(1234, 5);
    Linea(1234, 1, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo \"M8\" cincado"), 100, 2.5);
    Linea(1234, 2, QStringLiteral("TUERCA"), QStringLiteral("Tuerca M8"), 100, 0.8);
    SeleccionListadoOferta.DesdeOferta = SeleccionListadoOferta.HastaOferta = 1234;
    SeleccionListadoOferta.DesdeCliente = SeleccionListadoOferta.HastaCliente = 5;
    SeleccionListadoOferta.DesdeAgente = SeleccionListadoOferta.HastaAgente = 3;
    SeleccionListadoOferta.DesdeFechaOferta = SeleccionListadoOferta.HastaFechaOferta = EncodeDate(2025, 3, 10);
    forma = new TfOCLILDOF(QCoreApplication::instance());
    // Positions are measured after the window is shown, when its layout has been applied.
    forma->show();
    const QImage dialogo = forma->grab().toImage();
    Guardar(dialogo, QStringLiteral("TfOCLILDOF"));
    // The casts give the list one element type, as the three controls are of different classes.
    for (QWidget *w : {static_cast<QWidget *>(forma->pbListar), static_cast<QWidget *>(forma->pbSalir),
                       static_cast<QWidget *>(forma->VisualizacionPrevia)}) {
        // A control's position is relative to its parent, which may be a panel, so it is
        // translated to window coordinates first. The whole rectangle must fit, not just its
        // corner.
        const QRect r(w->mapTo(forma.data(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(QRect(QPoint(0, 0), forma->size()).contains(r)) << w->objectName().toStdString();
    }
    forma->ImpresoraIncondicional = Objetivo();
    forma->VisualizacionPrevia->SetChecked(false);
    forma->pbListarClick(forma->pbListar);
    std::unique_ptr<Poppler::Document> d = Poppler::Document::load(destino);
    // The pointer is tested before the page count is asked for, as load() gives null when it
    // cannot open the file. Two lines must fit on a single page.
    ASSERT_TRUE(d && d->numPages() == 1);
    const QImage pagina = d->page(0)->renderToImage(100, 100);
    ASSERT_FALSE(pagina.isNull());
    Guardar(pagina, QStringLiteral("TfOCLILDOF_documento"));
    int oscuros = 0;
    // Every second pixel in both directions is sampled, a quarter of the page. An A4 page at 100
    // dpi gives about 242,000 samples, so more than 500 dark ones is a low bar that just a blank
    // or nearly blank page misses.
    for (int y = 0; y < pagina.height(); y += 2)
        for (int x = 0; x < pagina.width(); x += 2)
            if (pagina.pixelColor(x, y).lightness() < 128) ++oscuros;
    EXPECT_GT(oscuros, 500);
}

} // namespace

namespace {

// On a company whose offer tables are not made yet (the program's first start), the dialog
// makes them when it opens, says nothing and offers the formats.
TEST_F(DocumentoOfertas, PrimerArranqueSinTablasDeOfertas)
{
    const char *const tablas[] = {"LOFERTA", "OFERTA", "RUTAAUX", "OPERAUX", "COMPOAUX", "RESPCTA"};
    for (const char *t : tablas) Ejecutar(QStringLiteral("DROP TABLE ") + QString::fromLatin1(t));
    // The messages are cleared after the drops, so what is checked comes from opening the form
    // alone.
    dialogos.clear();
    forma = new TfOCLILDOF(QCoreApplication::instance());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    for (const char *t : tablas) EXPECT_TRUE(Existe(nucleo->Database, QString::fromLatin1(t))) << t;
    // The formats' table was not dropped, so its format must still be found and selected.
    EXPECT_EQ(forma->EditFormatoImpreso->KeyValue().toString(), QStringLiteral("OC"));
}

} // namespace
