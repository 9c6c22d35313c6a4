// The customer-offer entry form: the number with and without series and the web range, the
// customer's data and shipping address, the rewrite of the lines, duplicates and revisions,
// the numbering and insertion of lines with their route rows, the line checks, and deleting
// offers and lines with their route rows in one unit of work.
#include "OclioferPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

#include <QDir>

namespace {

using EntradaOfertasCliente = FormularioOfertasCliente;

// Offer 41 is the highest stored number, so the new offer gets 42. The first save is refused for
// want of a customer, and the same pending record is then saved once customer 5 is typed, so a
// refusal must leave the new offer open and complete.
TEST_F(EntradaOfertasCliente, SinSeriesLaNuevaTomaElNumeroDeLasOfertasYSinClienteNoSeGraba)
{
    // The offer is stored before the form opens, because the header is expected to show 41 as soon
    // as the form is there.
    Oferta(41);
    TfOCLIOFER &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Ofertas a Clientes"));
    EXPECT_EQ(Cabecera("NumeroOferta"), QStringLiteral("41"));
    f.AgregarClick(nullptr);
    // This label tells the two numbering modes apart. Without series it names the offer number and
    // the number is already filled in; with series it reads "Serie" and waits for a series to be
    // typed.
    EXPECT_EQ(f.LabelNumeroOferta->text(), QStringLiteral("N.Oferta"));
    EXPECT_EQ(Cabecera("NumeroOferta"), QStringLiteral("42"));
    EXPECT_EQ(Cabecera("EstadoGlobal"), QStringLiteral("Ofertada"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("FechaOferta"))->AsDateTime(), Date());
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe asignar el Código del Cliente!")});
    // The one row is offer 41, so the refused save has written nothing.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTA")), QStringLiteral("1"));
    TeclearCliente(QStringLiteral("5"));
    // The record of dialogs accumulates. Without emptying it here, the refusal above would still
    // be in the list and the check after the second save would fail.
    dialogos.clear();
    f.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The customer's shipping address 1 gives the name.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Nombre FROM OFERTA WHERE NumeroOferta = 42")), QStringLiteral("Nave 1"));
}

// The reserved range includes both its ends: 500, 599 and the inner 550 are refused, and 600, the
// first number after it, is stored. One pending offer goes through all four numbers, so three
// refusals must not spoil it for the final save.
TEST_F(EntradaOfertasCliente, UnNumeroDelRangoWebNoSePuedeUsar)
{
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET RangoOfertasWebDesde = 500, RangoOfertasWebHasta = 599"));
    // The range was written by SQL, outside the dataset that holds the general parameters. The
    // dataset is read again before the form opens, so that the form does not work with the values
    // loaded earlier.
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    TfOCLIOFER &f = Abrir();
    f.AgregarClick(nullptr);
    TeclearCliente(QStringLiteral("5"));
    for (const char *numero : {"500", "599", "550"}) {
        SCOPED_TRACE(numero);
        dialogos.clear();
        TeclearNumero(QString::fromLatin1(numero));
        // The warning comes on typing the number, before any attempt to save.
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No puede utilizar el número de oferta actual porque está reservado para "
                                                       "Ofertas Web. Cambie el dato por favor.")});
        dialogos.clear();
        // Saving is tried in spite of the warning, because the user can press the button without
        // correcting the number. What counts here is that the table stays empty; the messages of
        // this second attempt are not compared.
        f.pbConformeClick(nullptr);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTA")), QStringLiteral("0"));
    }
    dialogos.clear();
    // A customer was typed before the loop, so the number is the one thing left to correct, and
    // the save must now pass without a dialog.
    TeclearNumero(QStringLiteral("600"));
    f.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroOferta FROM OFERTA")), QStringLiteral("600"));
}

// With series in use the user types a series and the form turns it into an offer number. Until a
// valid series is given the label stays at "Serie"; afterwards the same field holds the number and
// the label changes to "N.Registro".
TEST_F(EntradaOfertasCliente, ConSeriesLaSerieTecleadaDaSuNumeroYUnaQueNoExisteSeRechaza)
{
    Parametros(QStringLiteral("Series = 'SI'"));
    // The payment form and the VAT mode of the series are given values that can be recognised
    // later: 9 differs from the 3 that customer 5 brings.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (5, 6, 9, 'Sin IVA')"));
    TfOCLIOFER &f = Abrir();
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.LabelNumeroOferta->text(), QStringLiteral("Serie"));
    // The 9 is a well-formed code with no series behind it. The other texts are not numbers, and
    // two of them begin with the 5 of the existing series: taking the leading digits alone would
    // accept them, and pasting them into a query would change it or break it. All four must get
    // the same plain answer.
    for (const char *texto : {"9", "5 OR 1=1", "abc", "5'"}) {
        SCOPED_TRACE(texto);
        dialogos.clear();
        TeclearNumero(QString::fromLatin1(texto));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe la Serie !")});
        // The label must not move on after a refusal, since it tells the user that a series is
        // still expected.
        EXPECT_EQ(f.LabelNumeroOferta->text(), QStringLiteral("Serie"));
    }
    dialogos.clear();
    TeclearNumero(QStringLiteral("5"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Series 5 with 6 digits gives 500001: the code of the series, then the first number filled
    // with zeros up to six digits in all.
    EXPECT_EQ(Cabecera("NumeroOferta"), QStringLiteral("500001"));
    EXPECT_EQ(f.LabelNumeroOferta->text(), QStringLiteral("N.Registro"));
    // Both values of the series are kept in the form when the series is accepted, as the customer,
    // who brings a payment form too, is typed later.
    EXPECT_EQ(f.FormaPagoSerie, 9);
    EXPECT_EQ(f.ModalidadIVASerie, QStringLiteral("Sin IVA"));
    // The series' payment form wins over the customer's.
    TeclearCliente(QStringLiteral("5"));
    // Customer 5 alone would give payment form 3, as the test of the customer's data shows. Typing
    // the customer after the series must not overwrite the 9.
    EXPECT_EQ(Cabecera("CodigoFPago"), QStringLiteral("9"));
}

// Two workstations take the same number: the second one's offer is stored under the next.
TEST_F(EntradaOfertasCliente, DosPuestosConElMismoNumeroElSegundoTomaElSiguiente)
{
    Oferta(6);
    TfOCLIOFER &f = Abrir();
    f.AgregarClick(nullptr);
    // The number is worked out when the offer is begun, and showing 7 reserves nothing: the row
    // for 7 can still be stored from elsewhere.
    EXPECT_EQ(Cabecera("NumeroOferta"), QStringLiteral("7"));
    TeclearCliente(QStringLiteral("5"));
    // The other workstation stores offer 7 first.
    Oferta(7, 6);
    dialogos.clear();
    // The save meets the stored offer 7, moves on to 8 and tells the user about the change, since
    // the number seen on the screen is no longer the right one.
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|El Numero Oferta ha sido reasignado con el número 8")});
    // The two offers have different customers so that they can be told apart: 8 must carry the 5
    // typed here, and 7 must still carry the 6 of the other workstation, neither overwritten nor
    // merged.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente FROM OFERTA WHERE NumeroOferta = 8")), QStringLiteral("5"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente FROM OFERTA WHERE NumeroOferta = 7")), QStringLiteral("6"));
}

// Two customers cover both cases. Customer 5 has shipping address 1, which supplies the name and
// the town; customer 6 has none, so its own name is used and the address code stays empty.
TEST_F(EntradaOfertasCliente, ElClienteDaSusDatosYSoloLaDireccionDeEnvio1SeCopia)
{
    TfOCLIOFER &f = Abrir();
    f.AgregarClick(nullptr);
    // The 77 is a valid code without a customer; the rest are not numbers, and two of them start
    // with the code of customer 5. None may be taken as customer 5, and none may end in a database
    // error instead of the message.
    for (const char *texto : {"77", "abc", "5'", "5 OR 1=1"}) {
        SCOPED_TRACE(texto);
        dialogos.clear();
        TeclearCliente(QString::fromLatin1(texto));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe el cliente !")});
    }
    dialogos.clear();
    TeclearCliente(QStringLiteral("5"));
    // The address code is filled in together with the address, so the header records where the
    // name and the town below were taken from.
    EXPECT_EQ(Cabecera("CodigoDireccionEnvio"), QStringLiteral("1"));
    EXPECT_EQ(Cabecera("Nombre"), QStringLiteral("Nave 1"));
    EXPECT_EQ(Cabecera("Poblacion"), QStringLiteral("Sevilla"));
    // The company name stays empty here although the name is filled in, as the latter comes from
    // the shipping address.
    EXPECT_EQ(Cabecera("RazonSocial"), QStringLiteral(""));
    EXPECT_EQ(Cabecera("DtoComercial"), QStringLiteral("4"));
    EXPECT_EQ(Cabecera("CodigoFPago"), QStringLiteral("3"));
    // The customer has no freight terms of its own: the company's.
    EXPECT_EQ(Cabecera("TipoPortes"), QStringLiteral("Debidos"));
    EXPECT_EQ(Cabecera("Cambio"), QStringLiteral("1"));
    // Customer 6 is typed over customer 5 in the same pending offer. The address code 1 left by
    // the first one must be cleared, or the offer would point to an address that its new customer
    // does not have.
    TeclearCliente(QStringLiteral("6"));
    EXPECT_EQ(Cabecera("CodigoDireccionEnvio"), QStringLiteral(""));
    EXPECT_EQ(Cabecera("Nombre"), QStringLiteral("Talleres Norte"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The header's post rewrites its lines' customer and dates, in one unit of work with it.
TEST_F(EntradaOfertasCliente, LaCabeceraGrabadaReescribeClienteYFechasDeSusLineas)
{
    // The offer and its lines start with customer 5, so changing to 6 is a real change that the
    // lines have to follow.
    Oferta(10);
    LineaOferta(10, 1);
    LineaOferta(10, 2);
    TfOCLIOFER &f = Abrir();
    // The offer already exists, so the header is put into edit; in the tests above AgregarClick
    // had opened a new record instead.
    f.Table1->Edit();
    TeclearCliente(QStringLiteral("6"));
    // The date is set directly in the field, and together with the new customer it is stored by
    // one press of the button.
    f.Table1->FieldByName(QStringLiteral("FechaOferta"))->SetValue(Variant::fromDateTime(EncodeDate(2026, 12, 1)));
    f.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // There is one entry for each row, so two entries of 6 prove that both lines were rewritten
    // and not just the current one.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoCliente FROM LOFERTA WHERE NumeroOferta = 10")),
              (QStringList{QStringLiteral("6"), QStringLiteral("6")}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE FechaOferta = '2026-12-01'")), QStringLiteral("2"));
}

// A revision of a revision points at the first offer; the offer it replaces becomes
// "Sustituida" unless resolved, keeping its accepted and denied lines.
TEST_F(EntradaOfertasCliente, UnaRevisionDeUnaRevisionTieneElOrigenPrimeroYSustituyeALaActual)
{
    // The chain is 100, then 101 as its revision. Revising 101 must give 102 the origin 100, not
    // 101, so that the revisions of an offer can all be found from the first one.
    Oferta(100, 5, QStringLiteral("Sustituida"));
    Oferta(101, 5, QStringLiteral("Ofertada"), 100);
    // The three states cover the rule for the replaced offer: accepted and denied lines keep their
    // state, while the requested one becomes "Sustituida".
    LineaOferta(101, 1, QStringLiteral("Aceptada"));
    LineaOferta(101, 2, QStringLiteral("Denegada"));
    LineaOferta(101, 3, QStringLiteral("Solicitada"));
    // Just one line gets route rows, so the copy can be checked exactly: 102/3 must appear, and
    // neither 102/1 nor 102/2 may be made up.
    RutaLinea(QStringLiteral("101/3"));
    TfOCLIOFER &f = Abrir();
    // Duplicating works on the offer shown. If the form were not on 101, nothing checked below
    // would mean anything, so the test stops here.
    ASSERT_EQ(Cabecera("NumeroOferta"), QStringLiteral("101"));
    EXPECT_EQ(f.Table2->RecordCount(), 3);
    // The answers are used up in the order of the dialogs: yes to the revision, then the date as
    // day/month/year, then the number. The list of dialogs compared below confirms that order.
    respuestas = {QStringLiteral("SI"), QStringLiteral("15/12/2026"), QStringLiteral("102")};
    f.pbDuplicarClick(f.pbDuplicar);
    EXPECT_EQ(dialogos, QStringList({"C|¿La nueva oferta es una revisión de la oferta actual?",
                                     "P|Introduzca la Fecha de la nueva oferta: ",
                                     "P|Introduzca el Nuevo Número de Oferta por defecto:"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroOfertaOrigen FROM OFERTA WHERE NumeroOferta = 102")), QStringLiteral("100"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTA WHERE NumeroOferta = 102")), QStringLiteral("Ofertada"));
    // The validity date follows from the typed date: one month after 15/12/2026 is 15/01/2027,
    // which also takes it over the end of the year.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTA WHERE NumeroOferta = 102 AND FechaOferta = '2026-12-15' "
                                   "AND FechaValidez = '2027-01-15'")),
              QStringLiteral("1"));
    // The lines of the new offer all start again as "Ofertada", whatever their state in the offer
    // they were copied from, and they take the new date too.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LOFERTA WHERE NumeroOferta = 102 AND FechaOferta = '2026-12-15' "
                                                     "ORDER BY Linea")),
              (QStringList{QStringLiteral("Ofertada"), QStringLiteral("Ofertada"), QStringLiteral("Ofertada")}));
    // The header and the lines of 101 change by different rules: the header becomes "Sustituida",
    // as it was not resolved, while of its lines just the third one does.
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTA WHERE NumeroOferta = 101")), QStringLiteral("Sustituida"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LOFERTA WHERE NumeroOferta = 101 ORDER BY Linea")),
              (QStringList{QStringLiteral("Aceptada"), QStringLiteral("Denegada"), QStringLiteral("Sustituida")}));
    // The route of line 3 is copied to the new offer's line 3; margin lines are not.
    for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX"}) EXPECT_EQ(Documentos(t, 102), QStringList{QStringLiteral("102/3")}) << t;
    EXPECT_TRUE(Documentos("MARGNAUX", 102).isEmpty());
    // The form ends on the new offer, ready for the user to go on with it.
    EXPECT_EQ(Cabecera("NumeroOferta"), QStringLiteral("102"));
}

// The answer to the first question decides everything here. With NO the copy is an independent
// offer with origin 0 and the source stays as it was; with SI the copy points to the first offer
// of the chain, and a resolved source keeps its state.
TEST_F(EntradaOfertasCliente, UnDuplicadoSimpleTieneOrigen0YNoTocaLaOfertaActual)
{
    Oferta(100, 5, QStringLiteral("Resuelta"));
    // The source is itself a revision of 100. Copying its row as it stands would carry the origin
    // 100 into the duplicate, so the 0 expected below proves that the origin is reset.
    Oferta(101, 5, QStringLiteral("Resuelta"), 100);
    LineaOferta(101, 1, QStringLiteral("Aceptada"));
    TfOCLIOFER &f = Abrir();
    respuestas = {QStringLiteral("NO"), QStringLiteral("15/12/2026"), QStringLiteral("300")};
    f.pbDuplicarClick(f.pbDuplicar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroOfertaOrigen FROM OFERTA WHERE NumeroOferta = 300")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTA WHERE NumeroOferta = 101")), QStringLiteral("Resuelta"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LOFERTA WHERE NumeroOferta = 101")), QStringLiteral("Aceptada"));
    // A revision of a resolved offer leaves it resolved.
    f.Table1->FindKey({Variant(101)});
    // The source is selected again first, because the form moves to the new offer after
    // duplicating; without that, this would be a revision of 300.
    respuestas = {QStringLiteral("SI"), QStringLiteral("16/12/2026"), QStringLiteral("301")};
    f.pbDuplicarClick(f.pbDuplicar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroOfertaOrigen FROM OFERTA WHERE NumeroOferta = 301")), QStringLiteral("100"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTA WHERE NumeroOferta = 101")), QStringLiteral("Resuelta"));
    // A date that is no date ends the action.
    respuestas = {QStringLiteral("NO"), QStringLiteral("31/02/2026")};
    // Two answers are enough, as an impossible date such as 31 February ends the action before the
    // prompt for the number.
    dialogos.clear();
    f.pbDuplicarClick(f.pbDuplicar);
    // The four offers are 100, 101, 300 and 301: the abandoned duplicate has left no row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTA")), QStringLiteral("4"));
}

TEST_F(EntradaOfertasCliente, UnaLineaNuevaTomaElMayorNumeroPorDebajoDe9000MasUno)
{
    Oferta(10);
    LineaOferta(10, 1);
    LineaOferta(10, 2);
    LineaOferta(10, 9000);
    TfOCLIOFER &f = Abrir();
    f.Table2->Append();
    // The number and the defaults are already there while the line is still open, before anything
    // is stored.
    EXPECT_EQ(Linea("Linea"), QStringLiteral("3"));
    EXPECT_EQ(Linea("Estado"), QStringLiteral("Ofertada"));
    EXPECT_EQ(Linea("TipoPrecio"), QStringLiteral("Tarifa"));
    // The customer is taken from the offer's header, which keeps the line in agreement with it
    // from the start.
    EXPECT_EQ(Linea("CodigoCliente"), QStringLiteral("5"));
}

TEST_F(EntradaOfertasCliente, InsertarEnLaLinea3MueveLasLineasYSusRutas)
{
    Oferta(10);
    for (int l = 1; l <= 5; ++l) {
        LineaOferta(10, l);
        RutaLinea(QStringLiteral("10/%1").arg(l));
    }
    TfOCLIOFER &f = Abrir();
    // The lines are found by offer and line number together; the insertion takes place at the line
    // selected here.
    f.Table2->FindKey({Variant(10), Variant(3)});
    f.DBGrid1->setFocus();
    int tecla = Qt::Key_Insert;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::NoModifier);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The new line is open but not stored yet, so the queries below see the five old lines with a
    // gap at 3.
    ASSERT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Linea("Linea"), QStringLiteral("3"));
    // The descriptions still read from 1 to 5 in order, while the numbers below are 1, 2, 4, 5 and
    // 6. Together they show that the lines were renumbered with their contents and that none was
    // lost or overwritten.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Descripcion FROM LOFERTA WHERE NumeroOferta = 10 ORDER BY Linea")),
              (QStringList{QStringLiteral("Pieza 1"), QStringLiteral("Pieza 2"), QStringLiteral("Pieza 3"), QStringLiteral("Pieza 4"),
                           QStringLiteral("Pieza 5")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea FROM LOFERTA WHERE NumeroOferta = 10 ORDER BY Linea")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    const QStringList esperados = {QStringLiteral("10/1"), QStringLiteral("10/2"), QStringLiteral("10/4"), QStringLiteral("10/5"),
                                   QStringLiteral("10/6")};
    // All five route tables move, the margin lines included, unlike in a duplicate, where the
    // margin lines stay behind.
    for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX"}) EXPECT_EQ(Documentos(t, 10), esperados) << t;
    f.Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(QStringLiteral("TUERCA"));
    // Storing the open line fills the gap that the move has left at 3.
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoArticulo FROM LOFERTA WHERE NumeroOferta = 10 AND Linea = 3")), QStringLiteral("TUERCA"));
}

TEST_F(EntradaOfertasCliente, NoSeInsertaDelanteDeLineasYaPedidas)
{
    Oferta(10);
    for (int l = 1; l <= 4; ++l) LineaOferta(10, l);
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, NumeroOferta, LineaOferta) VALUES (1, 1, 10, 4)"));
    TfOCLIOFER &f = Abrir();
    f.Table2->FindKey({Variant(10), Variant(3)});
    int tecla = Qt::Key_Insert;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::NoModifier);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No es posible la inserción en la posición actual porque hay líneas de oferta "
                                                   "asignadas a pedidos!")});
    // The refusal must come before anything is moved: the table is still browsing and the highest
    // line is still 4.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(Linea) FROM LOFERTA WHERE NumeroOferta = 10")), QStringLiteral("4"));
    // After the ordered line the insertion is free.
    dialogos.clear();
    f.Table2->FindKey({Variant(10), Variant(4)});
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET LineaOferta = 2"));
    // The key is assigned again for the second call, so that the call does not depend on what the
    // first one left in the variable.
    f.DBGrid1KeyDown(f.DBGrid1, tecla = Qt::Key_Insert, Qt::NoModifier);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
}

// The checks run at two moments: on leaving a column, where Teclear tells whether the value was
// accepted, and on storing, where the whole line is checked again. The margin table has a rule of
// its own that depends on the price type.
TEST_F(EntradaOfertasCliente, ComprobacionesDeLaLinea)
{
    Oferta(10);
    // M1 is the one margin table that exists, so M1 and M9 stand for the accepted and the refused
    // case.
    Ejecutar(QStringLiteral("INSERT INTO MARGEN (CodigoMargen, Descripcion, Tipo) VALUES ('M1', 'Margen uno', 'Hoja Ruta Aux.')"));
    TfOCLIOFER &f = Abrir();
    f.Table2->Append();
    EXPECT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    // A refused value keeps the user in its column until it is corrected.
    EXPECT_FALSE(Teclear("Estado", QStringLiteral("X")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El valor \"X\" de la columna \"Estado\" no es correcto !")});
    dialogos.clear();
    // The value is corrected directly in the field, without going through the check of the column,
    // so that the next message can come from the price type alone.
    f.Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Aceptada"));
    EXPECT_FALSE(Teclear("TipoPrecio", QStringLiteral("Regalo")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El valor \"Regalo\" de la columna \"Tipo Precio\" no es correcto !")});
    dialogos.clear();
    // The whole line is checked before it is stored.
    f.GrabarDatos(f.Table2);
    // The refused "Regalo" is still in the field, as the column check does not put the earlier
    // value back. Storing therefore meets it again and gives the same message.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El valor \"Regalo\" de la columna \"Tipo Precio\" no es correcto !")});
    // The line stays open after the refusal, so what the user has typed is not lost.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    dialogos.clear();
    f.Table2->FieldByName(QStringLiteral("TipoPrecio"))->SetAsString(QStringLiteral("Medio"));
    // Only a line priced from its route keeps its margin table, which must exist.
    f.Table2->FieldByName(QStringLiteral("TipoPrecio"))->SetAsString(QStringLiteral("Costo"));
    // The price type is "Costo" at this point. Without it the margin code would be emptied rather
    // than looked up, as the end of this test shows.
    EXPECT_FALSE(Teclear("CodigoMargen", QStringLiteral("M9")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No existe el Margen")});
    dialogos.clear();
    f.Table2->FieldByName(QStringLiteral("CodigoMargen"))->SetAsString(QStringLiteral("M1"));
    // With an existing margin table and the price type "Costo" the line passes and the code is
    // kept.
    EXPECT_TRUE(f.ValidacionLineaOK(f.DBGrid1));
    EXPECT_EQ(Linea("CodigoMargen"), QStringLiteral("M1"));
    f.Table2->FieldByName(QStringLiteral("TipoPrecio"))->SetAsString(QStringLiteral("Medio"));
    // The price type was changed directly in the field. It is the check run on typing another
    // column, here the quantity, that finds a margin table on a line no longer priced as "Costo"
    // and empties it without a dialog.
    EXPECT_TRUE(Teclear("Cantidad", QStringLiteral("2")));
    EXPECT_EQ(Linea("CodigoMargen"), QStringLiteral(""));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The deletion is tried twice: first with one route table that makes it fail, which must leave the
// offer, its lines and its routes as they were, then with the table in order, which must remove
// them all. Offer 8 has the same rows as 7 and shows that nothing else is touched.
TEST_F(EntradaOfertasCliente, EliminarUnaOfertaSeLlevaSusLineasYRutasEnUnaUnidadDeTrabajo)
{
    Oferta(7);
    Oferta(8);
    for (int l = 1; l <= 2; ++l) {
        LineaOferta(7, l);
        RutaLinea(QStringLiteral("7/%1").arg(l));
        LineaOferta(8, l);
        RutaLinea(QStringLiteral("8/%1").arg(l));
    }
    TfOCLIOFER &f = Abrir();
    f.Table1->FindKey({Variant(7)});
    // A route table that cannot be written stops everything: what went before it comes back.
    Ejecutar(QStringLiteral("DROP TABLE OPALTAUX"));
    // The table is created again without the column NumeroDocumento. A deletion that selects by
    // that column now fails with a real database error, whose text must name it.
    Ejecutar(QStringLiteral("CREATE TABLE OPALTAUX (Documento VARCHAR(20))"));
    Ejecutar(QStringLiteral("INSERT INTO OPALTAUX (Documento) VALUES ('7/1'), ('7/2')"));
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    // The three dialogs are the question answered with SI, the error with its reason and the
    // notice that the transaction was not completed. The size is asserted because the lines below
    // read the list by position.
    ASSERT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos[1].startsWith(QStringLiteral("A|¡Se ha producido un error eliminando la oferta Nº: 7! Motivo: ")))
        << dialogos[1].toStdString();
    EXPECT_TRUE(dialogos[1].contains(QStringLiteral("NumeroDocumento"))) << dialogos[1].toStdString();
    EXPECT_EQ(dialogos[2], QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTA WHERE NumeroOferta = 7")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE NumeroOferta = 7")), QStringLiteral("2"));
    // The rows of the other four tables must be back too: two for each, one per line of offer 7.
    for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "MARGNAUX"}) EXPECT_EQ(Documentos(t, 7).size(), 2) << t;
    // This table is counted by its own column, since it has no NumeroDocumento at this moment.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OPALTAUX WHERE Documento LIKE '7/%'")), QStringLiteral("2"));

    Ejecutar(QStringLiteral("DROP TABLE OPALTAUX"));
    // The table gets its normal structure back, without rows, so the same deletion can now run to
    // its end.
    CrearTablas({QStringLiteral("OPALTAUX")});
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    // The offer is selected again, so that the second attempt does not depend on where the failed
    // one left the form.
    f.Table1->FindKey({Variant(7)});
    f.Eliminar1Click(nullptr);
    // The one dialog left is the question; a deletion that succeeds says nothing more.
    EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTA WHERE NumeroOferta = 7")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE NumeroOferta = 7")), QStringLiteral("0"));
    for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX", "MARGNAUX"}) EXPECT_TRUE(Documentos(t, 7).isEmpty()) << t;
    // OPALTAUX is left out for offer 8, because its rows went when the table was dropped by this
    // test and not through the deletion.
    for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "MARGNAUX"}) EXPECT_EQ(Documentos(t, 8).size(), 2) << t;
}

TEST_F(EntradaOfertasCliente, EliminarUnaLineaSeLlevaSuRutaOLaDejaConLaLinea)
{
    Oferta(7);
    for (int l = 1; l <= 2; ++l) {
        LineaOferta(7, l);
        RutaLinea(QStringLiteral("7/%1").arg(l));
    }
    TfOCLIOFER &f = Abrir();
    f.Table2->FindKey({Variant(7), Variant(2)});
    // The margin lines cannot be written: the other route rows come back and the line stays.
    Ejecutar(QStringLiteral("DROP TABLE MARGNAUX"));
    // As in the deletion of an offer, the table lacks the column NumeroDocumento, so that deleting
    // its rows by document fails after the question has been answered.
    Ejecutar(QStringLiteral("CREATE TABLE MARGNAUX (Documento VARCHAR(20))"));
    Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (Documento) VALUES ('7/1'), ('7/2')"));
    respuestas = {QStringLiteral("SI")};
    int tecla = Qt::Key_Delete;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::ControlModifier);
    ASSERT_GE(dialogos.size(), 3) << dialogos.join(u'\n').toStdString();
    // The message names the document of the line, 7/2, and not just the offer.
    EXPECT_TRUE(dialogos[1].startsWith(QStringLiteral("A|¡Se ha producido un error eliminando la oferta Nº: 7/2! Motivo: ")))
        << dialogos[1].toStdString();
    EXPECT_EQ(dialogos[2], QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE NumeroOferta = 7")), QStringLiteral("2"));
    // Two documents in each table mean that the rows of 7/2 are back beside those of 7/1.
    for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX"}) EXPECT_EQ(Documentos(t, 7).size(), 2) << t;

    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MARGNAUX WHERE Documento LIKE '7/%'")), QStringLiteral("2"));
    Ejecutar(QStringLiteral("DROP TABLE MARGNAUX"));
    CrearTablas({QStringLiteral("MARGNAUX")});
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.Table2->FindKey({Variant(7), Variant(2)});
    f.DBGrid1KeyDown(f.DBGrid1, tecla = Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea FROM LOFERTA WHERE NumeroOferta = 7")), QStringList{QStringLiteral("1")});
    // MARGNAUX is not in this list: it was created again empty, so it holds no row for 7/1 that
    // could be kept.
    for (const char *t : {"RUTAAUX", "OPERAUX", "COMPOAUX", "OPALTAUX"}) EXPECT_EQ(Documentos(t, 7), QStringList{QStringLiteral("7/1")}) << t;
    // While the line is edited, Ctrl+Delete does nothing.
    dialogos.clear();
    f.Table2->Edit();
    // Not even the question may appear. While the line is being edited the key is ignored, and the
    // changes under way are not put at risk.
    f.DBGrid1KeyDown(f.DBGrid1, tecla = Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(dialogos.isEmpty());
}

} // namespace
namespace {

// The form opens on the last offer, and the grid shows that offer's lines.
TEST_F(EntradaOfertasCliente, LasLineasSiguenALaUltimaOfertaAlAbrir)
{
    Oferta(10);
    LineaOferta(10, 1);
    // The two offers have different numbers of lines, one and two, so the count alone tells which
    // offer the grid is showing.
    Oferta(11);
    LineaOferta(11, 1);
    LineaOferta(11, 2);
    TfOCLIOFER &f = Abrir();
    EXPECT_EQ(Cabecera("NumeroOferta"), QStringLiteral("11"));
    EXPECT_EQ(f.Table2->RecordCount(), 2);
    // Moving the header is enough: the lines follow it without any call on the second table.
    f.Table1->First();
    EXPECT_EQ(f.Table2->RecordCount(), 1);
    EXPECT_EQ(Linea("NumeroOferta"), QStringLiteral("10"));
}
}

namespace {

// The form shows an offer with its customer, address and three lines; with KRM_CAPTURAS set
// its picture is kept there.
TEST_F(EntradaOfertasCliente, LaOfertaSeMuestraConSuClienteYSusLineas)
{
    Oferta(25);
    // The doubled quote is how SQL writes one quote inside a text, so the name shown is Montajes
    // O'Brien.
    Ejecutar(QStringLiteral("UPDATE OFERTA SET Nombre = 'Montajes O''Brien', Direccion = 'Polígono Sur 4', Poblacion = 'Sevilla', "
                            "SuReferencia = 'PED-2026/118', PersonaContacto = 'Lucía Gómez', CodigoDireccionEnvio = '1'"));
    LineaOferta(25, 1, QStringLiteral("Ofertada"), QStringLiteral("TORNILLO"), 100, 0.35);
    LineaOferta(25, 2, QStringLiteral("Aceptada"), QStringLiteral("TUERCA"), 100, 0.12);
    LineaOferta(25, 3, QStringLiteral("Solicitada"), QStringLiteral("ARANDELA"), 250, 0.05);
    // The figures agree with one another: a price of 0.35 divided by 1.25 gives a cost of 0.28,
    // and 25 per cent on top of that gives 0.35 again.
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET Descripcion = (SELECT Descripcion FROM ARTICULO WHERE Codigo = LOFERTA.CodigoArticulo), "
                            "FechaEntrega = '2027-01-15', PrecioCosto = Precio / 1.25, PorcentajeBeneficio = 25, PorcentajeIVA = 21"));
    Ejecutar(QStringLiteral("UPDATE OFERTA SET DtoComercial = 4, FechaValidez = '2026-12-02'"));
    TfOCLIOFER &f = Abrir();
    f.resize(1280, 760);
    f.show();
    // Showing a window only queues its layout and painting. The pending events are handled here,
    // before the contents are read and the picture is taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.EditCodigoCliente->text(), QStringLiteral("5"));
    EXPECT_EQ(f.Table2->RecordCount(), 3);
    const QString capturas = QString::fromLocal8Bit(qgetenv("KRM_CAPTURAS"));
    // The picture is an extra that the test does not depend on. The folder must exist already,
    // because saving a pixmap does not create it.
    if (!capturas.isEmpty()) f.grab().save(capturas + QStringLiteral("/fOCLIOFER.png"));
}

} // namespace

namespace {

// Moving to an offer with auxiliary routes active repairs its route rows: a route header where
// only operations or components were left, and the rows of lines that are gone removed.
TEST_F(EntradaOfertasCliente, LasRutasDeLasLineasSeReparanAlLlegarALaOferta)
{
    Parametros(QStringLiteral("Series = 'NO', RutasAuxiliaresActivadas = 'SI'"));
    Oferta(10);
    LineaOferta(10, 1);
    LineaOferta(10, 2, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"));
    Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion) VALUES "
                            "('10/1', 'TORNILLO', '', 10)"));
    RutaLinea(QStringLiteral("10/2"), QStringLiteral("TUERCA"));
    // Line 7 is gone; line 2's rows of another article are stale.
    RutaLinea(QStringLiteral("10/7"));
    Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia) VALUES "
                            "('10/2', 'ARANDELA', 'R', 20)"));
    // Opening the form is what starts the repair, as it arrives at offer 10; no other call is
    // made.
    TfOCLIOFER &f = Abrir();
    EXPECT_EQ(Cabecera("NumeroOferta"), QStringLiteral("10"));
    // The columns of a row are joined by a bar. Document 10/1 has gained its header, 10/2 keeps
    // its own, and 10/7 is gone with its line.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, CodigoArticulo FROM RUTAAUX ORDER BY NumeroDocumento")),
              (QStringList{QStringLiteral("10/1|TORNILLO"), QStringLiteral("10/2|TUERCA")}));
    for (const char *t : {"OPERAUX", "OPALTAUX"}) EXPECT_FALSE(Documentos(t, 10).contains(QStringLiteral("10/7"))) << t;
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo FROM COMPOAUX ORDER BY NumeroDocumento")),
              QStringList{QStringLiteral("TUERCA")});
    // The margin lines are left alone.
    EXPECT_TRUE(Documentos("MARGNAUX", 10).contains(QStringLiteral("10/7")));
}

// The route of a manufactured component lives in its line's document under the component's
// code: the repair keeps it while the line is there and a component of the document names it.
TEST_F(EntradaOfertasCliente, LaReparacionConservaLasRutasDeLosComponentes)
{
    Parametros(QStringLiteral("Series = 'NO', RutasAuxiliaresActivadas = 'SI'"));
    Oferta(10);
    LineaOferta(10, 1);
    RutaLinea(QStringLiteral("10/1"), QStringLiteral("TORNILLO"));
    // The line's article now has the component EJE with route R. This row is what justifies
    // keeping a route stored under an article different from that of the line.
    Ejecutar(QStringLiteral("UPDATE COMPOAUX SET CodigoComponente = 'EJE', CodigoRutaComponente = 'R' WHERE CodigoArticulo = 'TORNILLO'"));
    // The component's route, and a route of the same document whose article no component names.
    for (const char *articulo : {"EJE", "ARANDELA"}) {
        Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta) VALUES ('10/1', '%1', 'R')").arg(QLatin1String(articulo)));
        Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion) VALUES ('10/1', '%1', 'R', 10)")
                     .arg(QLatin1String(articulo)));
    }
    // The form itself is not needed afterwards; it is opened so that the repair runs.
    Abrir();
    // EJE is kept because the component row names it, and TORNILLO because it is the article of
    // the line. ARANDELA has neither reason and is removed, here and from the operations below.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo FROM RUTAAUX ORDER BY CodigoArticulo")),
              (QStringList{QStringLiteral("EJE"), QStringLiteral("TORNILLO")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo FROM OPERAUX ORDER BY CodigoArticulo")),
              (QStringList{QStringLiteral("EJE"), QStringLiteral("TORNILLO")}));
}

} // namespace

namespace {

// With eco-tax lines in use the line is stored; a customer without origin gets no levy line.
TEST_F(EntradaOfertasCliente, ConImpuestoEcologicoLaLineaSeGrabaYSinOrigenNoHayLineasDeImpuesto)
{
    // The row already there is removed first, so that the one inserted next is the one row of
    // parameters.
    Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
    Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, TieneImpuestoEcologico) VALUES (1, 'SI')"));
    Oferta(10);
    LineaOferta(10, 1);
    TfOCLIOFER &f = Abrir();
    f.Table2->Edit();
    // The quantity is changed so that the line really has something to store; the 7 is then
    // searched for in the table.
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(7);
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE Cantidad = 7")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE Linea >= 9000")), QStringLiteral("0"));
}

// Changing a line's margin table deletes its route's margin lines only when the user agrees.
TEST_F(EntradaOfertasCliente, CambiarElMargenDeLaLineaPreguntaAntesDeBorrarSusMargenes)
{
    Ejecutar(QStringLiteral("INSERT INTO MARGEN (CodigoMargen, Descripcion, Tipo) VALUES ('M1', 'Uno', 'Hoja Ruta Aux.'), "
                            "('M2', 'Dos', 'Hoja Ruta Aux.')"));
    Oferta(10);
    LineaOferta(10, 1);
    // The price type must be "Costo", as the line checks empty the margin table of a line with the
    // price type "Medio".
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET TipoPrecio = 'Costo', CodigoMargen = 'M1'"));
    // This is the margin line at stake. It belongs to the route document of the line, 10/1.
    Ejecutar(QStringLiteral("INSERT INTO MARGNAUX (NumeroDocumento, Linea, Resultado) VALUES ('10/1', 1, 3)"));
    TfOCLIOFER &f = Abrir();
    const QString pregunta =
        QStringLiteral("C|Al modificar el margen se eliminarán las líneas de márgenes de la ruta auxiliar. ¿Desea continuar?");
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("CodigoMargen"))->SetAsString(QStringLiteral("M2"));
    respuestas = {QStringLiteral("NO")};
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(dialogos, QStringList{pregunta});
    // Refusing cancels the save and not the edit: the line stays open with M2 in the field, while
    // the table still holds M1 and the margin line.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoMargen FROM LOFERTA")), QStringLiteral("M1"));
    EXPECT_EQ(Documentos("MARGNAUX", 10).size(), 1);
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    // Nothing is typed again. The open line still differs from the stored M1, so the same question
    // must come back, and this time the change and the deletion both go through.
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(dialogos, QStringList{pregunta});
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoMargen FROM LOFERTA")), QStringLiteral("M2"));
    EXPECT_TRUE(Documentos("MARGNAUX", 10).isEmpty());
}

} // namespace

namespace {

// An article's EAN code or the customer's own code for it, typed in the line, is stored as the
// article's code.
TEST_F(EntradaOfertasCliente, ElCodigoEANOElDelClienteGuardanElCodigoDelArticulo)
{
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoEAN = '8412345678905' WHERE Codigo = 'TORNILLO'"));
    // The customer's code contains a quote, written twice for SQL, so the lookup has to handle a
    // quote in what the user types. The code is valid for customer 5, the customer of the offer.
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo) VALUES (5, 'TUERCA', 'T-O''B')"));
    Oferta(10);
    TfOCLIOFER &f = Abrir();
    f.Table2->Append();
    // The code is replaced at the moment of leaving the column, so the article can be read from
    // the line while it is still open.
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("8412345678905")));
    EXPECT_EQ(Linea("CodigoArticulo"), QStringLiteral("TORNILLO"));
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("T-O'B")));
    EXPECT_EQ(Linea("CodigoArticulo"), QStringLiteral("TUERCA"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace

namespace {

// The grid's calculated line fields: the route mark, the margin's description and the documents
// mark; a stored cost that no longer matches the route's unit cost is flagged while the line is
// open.
TEST_F(EntradaOfertasCliente, LasLineasMuestranRutaMargenYDocumentosYElCostoDesfasado)
{
    // These tables are created before the form opens, for the field that marks lines with
    // documents needs them.
    CrearTablas({QStringLiteral("DOCUTRON"), QStringLiteral("BLOBTAB")});
    Parametros(QStringLiteral("Series = 'NO', RutasAuxiliaresActivadas = 'SI'"));
    Ejecutar(QStringLiteral("INSERT INTO MARGEN (CodigoMargen, Descripcion, Tipo) VALUES ('M''1', 'Margen de O''Brien', 'Hoja Ruta Aux.')"));
    Oferta(10);
    LineaOferta(10, 1);
    LineaOferta(10, 2);
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET TipoPrecio = 'Costo', CodigoMargen = 'M''1', PrecioCosto = 999 WHERE Linea = 1"));
    RutaLinea(QStringLiteral("10/1"));
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla) VALUES ('LOFERTA', '10|2')"));
    TfOCLIOFER &f = Abrir();
    f.Table2->First();
    EXPECT_EQ(Linea("TieneRutaAuxiliar"), QStringLiteral("SI"));
    EXPECT_EQ(Linea("DescripcionMargen"), QStringLiteral("Margen de O'Brien"));
    // A line without documents shows two blanks and not "NO", unlike the mark for the route.
    EXPECT_EQ(Linea("DocumentacionElectronica"), QStringLiteral("  "));
    // The stored cost of 999 does not match the cost worked out from the route rows, and the line
    // is still open, so it is flagged.
    EXPECT_TRUE(f.CostoLineaDesfasado());
    f.Table2->Next();
    EXPECT_EQ(Linea("TieneRutaAuxiliar"), QStringLiteral("NO"));
    EXPECT_EQ(Linea("DescripcionMargen"), QString());
    EXPECT_EQ(Linea("DocumentacionElectronica"), QStringLiteral("SI"));
    const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS");
    if (!carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        f.PageControlPie->setCurrentWidget(f.findChild<QWidget *>(QStringLiteral("TabStocks")));
        f.grab().save(carpeta + QStringLiteral("/oferta_lineas.png"));
    }

    // A cost equal to the route's, or a settled line, is not flagged.
    f.Table2->First();
    double materiales = 0, internas = 0, externas = 0;
    // The expected cost is worked out from the route itself, so the test holds whatever the route
    // rows add up to. The three partial costs are received but not used here.
    const double ruta = MDAlmacen->PrecioCostoUnitario(QStringLiteral("10/1"), 1, materiales, internas, externas);
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET PrecioCosto = %1 WHERE Linea = 1").arg(ruta));
    // The row was changed by SQL, so the table is read again before the form compares the costs.
    TModuloDatos::RefrescarTabla(f.Table2);
    EXPECT_FALSE(f.CostoLineaDesfasado());
    // The cost is wrong again, but the line is now accepted. The state alone must stop the flag,
    // as a settled line keeps the cost it was agreed with.
    Ejecutar(QStringLiteral("UPDATE LOFERTA SET PrecioCosto = 999, Estado = 'Aceptada' WHERE Linea = 1"));
    TModuloDatos::RefrescarTabla(f.Table2);
    EXPECT_FALSE(f.CostoLineaDesfasado());

    // Without routes in use, no line has one.
    delete forma.data();
    Parametros(QStringLiteral("Series = 'NO', RutasAuxiliaresActivadas = 'NO'"));
    // A new form is opened after the parameter has changed, and it is reached through a new
    // reference, because the earlier one belongs to the form just deleted.
    TfOCLIOFER &g = Abrir();
    g.Table2->First();
    EXPECT_EQ(Linea("TieneRutaAuxiliar"), QStringLiteral("NO"));
}

} // namespace

namespace {

// The page "Stocks" shows the current line's article only while it is the visible page and the
// grid zoom is up; a stock below zero is written in red.
TEST_F(EntradaOfertasCliente, LaPaginaStocksMuestraElArticuloDeLaLineaActual)
{
    // This movement leaves TORNILLO with a stock of -5. TUERCA gets none, which gives the second
    // line of the offer nothing to show.
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, StockArticulo) "
                            "VALUES (1, 'TORNILLO', '03/01/2026', '12/30/1899 08:00:00', 'SA', -5, -5)"));
    Oferta(10);
    LineaOferta(10, 1);
    LineaOferta(10, 2, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"));
    TfOCLIOFER &f = Abrir();
    auto *stock = f.findChild<QLineEdit *>(QStringLiteral("EditStock"));
    auto *disponible = f.findChild<QLineEdit *>(QStringLiteral("EditDisponible"));
    // Both fields are looked up by object name, and a missing one gives a null pointer, so the
    // test stops here rather than use it.
    ASSERT_TRUE(stock && disponible);
    f.Table2->First();
    // The page is not the visible one yet, so its field stays empty although the article of the
    // line has a stock.
    EXPECT_TRUE(stock->text().isEmpty());
    // Changing to the page must fill it at once for the current line, without moving in the grid.
    f.PageControlPie->setCurrentWidget(f.findChild<QWidget *>(QStringLiteral("TabStocks")));
    // The text carries a blank after the figure, and the comparison includes it.
    EXPECT_EQ(stock->text(), QStringLiteral("-5 "));
    EXPECT_EQ(disponible->text(), MDAlmacen->TextoDisponible(QStringLiteral("TORNILLO"), QStringLiteral("Venta")));
    EXPECT_TRUE(stock->styleSheet().contains(QLatin1String("color")));
    f.Table2->Next();
    EXPECT_EQ(stock->text().trimmed(), QString());
    // The same field serves all the lines, so the colour set for the negative stock has to be
    // taken away again when the next line has none.
    EXPECT_FALSE(stock->styleSheet().contains(QLatin1String("color")));
    f.pbGrid_Zoom->setChecked(true);
    // This goes back to TORNILLO, which has a stock to show, with "Stocks" still the current page.
    // The field stays empty just because pbGrid_Zoom is checked.
    f.Table2->First();
    EXPECT_TRUE(stock->text().isEmpty());
}

// With versions in use the version column offers the other versions of the line's article.
TEST_F(EntradaOfertasCliente, LaColumnaVersionOfreceLasOtrasVersionesDelArticulo)
{
    CrearTablas({QStringLiteral("PARAALMA")});
    Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
    Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlVersion) VALUES (1, 'SI')"));
    // The warehouse parameters were replaced by SQL, so their table is read again before the form
    // opens and asks whether versions are in use.
    TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    // The other versions are kept in one text, one per line, separated by carriage return and line
    // feed. B and C must come out as two entries, without the separators.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Version = 'A', OtrasVersiones = 'B' + CHAR(13) + CHAR(10) + 'C' WHERE Codigo = 'TORNILLO'"));
    Oferta(10);
    LineaOferta(10, 1);
    LineaOferta(10, 2, QStringLiteral("Ofertada"), QStringLiteral("TUERCA"));
    TfOCLIOFER &f = Abrir();
    // The list is read afresh at every call, because it changes with the current line. If the
    // column is missing the answer is a text of its own and not an empty list; otherwise the check
    // for an empty list on TUERCA would pass without any column at all.
    const auto versiones = [&f] {
        for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
            if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String("Version")) return f.DBGrid1->Columns()[i]->PickList();
        return QStringList{QStringLiteral("sin columna")};
    };
    f.Table2->First();
    // The current version A is not offered, since the list is for the other ones.
    EXPECT_EQ(versiones(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    f.Table2->Next();
    EXPECT_TRUE(versiones().isEmpty());
    // Typing the article in a line takes its current version.
    f.Table2->Edit();
    // This line was for TUERCA and had no versions to offer. Changing its article must bring both
    // the version A and the new list while the line is still being edited.
    ASSERT_TRUE(Teclear("CodigoArticulo", QStringLiteral("TORNILLO")));
    EXPECT_EQ(Linea("Version"), QStringLiteral("A"));
    EXPECT_EQ(versiones(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
}

} // namespace

namespace {

// The notes popup appends its section's line to the offer's notes, the header put into edit.
TEST_F(EntradaOfertasCliente, ElMenuDeObservacionesAnadeLasSecciones)
{
    Oferta(10);
    Ejecutar(QStringLiteral("UPDATE OFERTA SET Observaciones = 'Entrega en nave 1'"));
    TfOCLIOFER &f = Abrir();
    ASSERT_TRUE(f.MenuObservaciones);
    const auto item = [&f](const char *nombre) { return f.findChild<TMenuItem *>(QString::fromLatin1(nombre)); };
    TMenuItem *oferta = item("InsertarObservacionesOferta1");
    TMenuItem *talon = item("InsertarObservacionesTalonTransporte1");
    // The items are found by object name, so a missing one would be null; the test stops before
    // calling it.
    ASSERT_TRUE(oferta && talon);
    // The ampersand marks the letter used as keyboard shortcut and is not shown as such in the
    // menu.
    EXPECT_EQ(talon->Caption(), QStringLiteral("Insertar Observaciones de &Talón de Transporte"));
    // The handler is called directly with the item as sender, so the popup does not have to be
    // opened on the screen.
    oferta->OnClick(oferta);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    // The header is already in edit from the first item, so the second must add to the pending
    // text and not start again from the stored notes.
    talon->OnClick(talon);
    // Each section begins on a new line after what was there and ends in an equals sign, ready for
    // the user to write on. The notes already present stay first, and no line break is left at the
    // end.
    EXPECT_EQ(Cabecera("Observaciones"),
              QStringLiteral("Entrega en nave 1\r\nObservaciones de Oferta=\r\nObservaciones de Talón de Transporte="));
}

// The price and amount titles follow the currency of the offer shown.
TEST_F(EntradaOfertasCliente, LosTitulosDePrecioEImporteNombranLaMonedaDeLaOferta)
{
    // Three cases are prepared: offer 10 keeps the currency it is created with, offer 11 gets one
    // with the abbreviation USD, and offer 12 gets one whose abbreviation is empty.
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (2, 'Dólar', 'USD', 1.1, 2), "
                            "(3, 'Sin abreviatura', '', 1, 2)"));
    Oferta(10);
    Oferta(11);
    Oferta(12);
    Ejecutar(QStringLiteral("UPDATE OFERTA SET CodigoMoneda = 2 WHERE NumeroOferta = 11"));
    Ejecutar(QStringLiteral("UPDATE OFERTA SET CodigoMoneda = 3 WHERE NumeroOferta = 12"));
    TfOCLIOFER &f = Abrir();
    // The title is read from the column at every call. A missing column gives an empty text, which
    // matches none of the titles expected below.
    const auto titulo = [&f](const char *campo) {
        for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
            if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) return f.DBGrid1->Columns()[i]->Title().Caption();
        return QString();
    };
    EXPECT_EQ(Cabecera("NumeroOferta"), QStringLiteral("12"));
    // Without an abbreviation the title is the bare word, with no empty brackets after it.
    EXPECT_EQ(titulo("Precio"), QStringLiteral("Precio"));
    f.Table1->Prior();
    EXPECT_EQ(titulo("Precio"), QStringLiteral("Precio (USD)"));
    EXPECT_EQ(titulo("Importe"), QStringLiteral("Importe (USD)"));
    f.Table1->Prior();
    // After USD the title must read EUR alone: it is built again from the plain word for each
    // offer and not added to the previous title.
    EXPECT_EQ(titulo("Precio"), QStringLiteral("Precio (EUR)"));
}

} // namespace
