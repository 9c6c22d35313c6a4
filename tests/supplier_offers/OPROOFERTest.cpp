// The offer entry form: numbering by hand and by series, the supplier's data, the question
// before the lines are rewritten, inserting and deleting lines, the header's state, deleting a
// whole offer in one unit of work, the columns the company uses and the drawing of the lines.
#include "OPROOFERPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/DbError.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

// Selects the column of a field by its position among the visible ones: with a hidden column
// between two visible ones, the last has index 1 and not 2. A field that is hidden or has no
// column leaves the selection unchanged, without an error. Tests that call a grid handler directly
// use it first.
void FormularioOfertas::Columna(TfOPROOFER &f, const char *campo)
{
    // The grid counts its visible columns only.
    int visible = 0;
    for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i) {
        if (!f.DBGrid1->Columns()[i]->Visible()) continue;
        if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) f.DBGrid1->SetSelectedIndex(visible);
        ++visible;
    }
}

namespace {

using IntroduccionOfertas = FormularioOfertas;

// Dialogues are recorded as a letter, a bar and the text: A for a notice, C for a question to
// confirm and P for a request for a value. The comparison is exact, spaces and signs included.
const QString kRango = QStringLiteral("A|¡ El valor debe estar entre 1 y 999999999 !");
const QString kRegrabar =
    QStringLiteral("C|¡El cambio qua ha realizado regrabará las líneas del registro!. ¿Está seguro de querer continuar?.");

TEST_F(IntroduccionOfertas, SinSeriesLaNuevaTomaElMayorMasUnoYRechazaLoQueSaleDelRango)
{
    Oferta(41);
    TfOPROOFER &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Ofertas de Proveedor"));
    EXPECT_EQ(Cabecera(f, "NumeroOferta"), QStringLiteral("41"));
    f.AgregarClick(nullptr);
    EXPECT_EQ(Cabecera(f, "NumeroOferta"), QStringLiteral("42"));
    EXPECT_EQ(Cabecera(f, "EstadoGlobal"), QStringLiteral("Ofertada"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    // While a new offer is being entered its number can be changed and confirmed, but another
    // offer cannot be started.
    EXPECT_TRUE(f.EditNumeroOferta->isEnabled());
    EXPECT_TRUE(f.pbConforme->isEnabled());
    EXPECT_FALSE(f.pbAgregar->isEnabled());
    // The first two values lie one step outside the limits of 1 and 999999999. The third is no
    // number at all, and the fourth is a negative one.
    for (const char *texto : {"0", "1000000000", "abc", "-5"}) {
        SCOPED_TRACE(texto);
        dialogos.clear();
        TeclearNumero(QString::fromLatin1(texto));
        EXPECT_EQ(dialogos, QStringList{kRango});
    }
    dialogos.clear();
    // 41 is within the range but taken, so it gets a different message from the values above.
    TeclearNumero(QStringLiteral("41"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
}

TEST_F(IntroduccionOfertas, ConSeriesLaSerieTecleadaDaSuSiguienteNumeroSuFormaDePagoYSuModalidad)
{
    Series("SI");
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (5, 6, 9, 'Sin IVA')"));
    TfOPROOFER &f = Abrir();
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.LabelNumeroOferta->text(), QStringLiteral("Serie"));
    // With series on, the number box first expects a series code. A code that does not exist, an
    // empty one and a text that merely begins with the valid 5 are refused alike, and the label
    // still asks for a series, so the user can try again.
    for (const char *texto : {"9", "", "5 OR 1=1"}) {
        SCOPED_TRACE(texto);
        dialogos.clear();
        TeclearNumero(QString::fromLatin1(texto));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe la Serie !")});
        EXPECT_EQ(f.LabelNumeroOferta->text(), QStringLiteral("Serie"));
    }
    dialogos.clear();
    TeclearNumero(QStringLiteral("5"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Series 5 with six digits has no offers yet, so its first number is 500001. The label goes
    // back to the offer number because the box now holds one.
    EXPECT_EQ(Cabecera(f, "NumeroOferta"), QStringLiteral("500001"));
    EXPECT_EQ(f.LabelNumeroOferta->text(), QStringLiteral("Nº Oferta"));
    // The form keeps both values of the series, since they are needed later: the payment form when
    // the supplier is entered, the VAT mode when the lines are.
    EXPECT_EQ(f.FormaPagoSerie, 9);
    EXPECT_EQ(f.ModalidadIVASerie, QStringLiteral("Sin IVA"));
    // The series' payment form wins over the supplier's.
    f.EditCodigoProveedor->setText(QStringLiteral("7"));
    f.EditCodigoProveedorExit(nullptr);
    EXPECT_EQ(Cabecera(f, "CodigoFPago"), QStringLiteral("9"));
}

TEST_F(IntroduccionOfertas, UnaCabeceraSinProveedorNoSeGraba)
{
    TfOPROOFER &f = Abrir();
    f.AgregarClick(nullptr);
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe asignar el Código del Proveedor!")});
    // The refusal leaves the header in insertion with nothing stored, so the user can fill in the
    // supplier and confirm again.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTAP")), QStringLiteral("0"));
    // The field is set without leaving the supplier's editor, so none of the supplier's data is
    // copied and the currency stays at 0.
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(8);
    dialogos.clear();
    f.pbConformeClick(nullptr);
    // Stored; the offer has no currency, and the user is told how its amounts count.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe la moneda 0! Los importes se calculan con los %1 decimales de "
                                                   "la moneda base.")
                                        .arg(DecimalesMonedaBase)});
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM OFERTAP WHERE NumeroOferta = 1")), QStringLiteral("8"));
}

// An offer of a supplier whose currency does not exist is stored, and the user is told that
// its amounts count in the base currency's decimals; in a currency that exists, not a word.
TEST_F(IntroduccionOfertas, UnaOfertaEnUnaMonedaQueNoExisteSeGrabaConAviso)
{
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CodigoMoneda) VALUES (9, 'Moneda perdida', 77)"));
    TfOPROOFER &f = Abrir();
    // The supplier with the missing currency goes first and the one with a good currency second,
    // on the same form. The silence of the second pass shows that the notice depends on each offer
    // and does not stick.
    for (int proveedor : {9, 7}) {
        SCOPED_TRACE(proveedor);
        f.AgregarClick(nullptr);
        f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(proveedor);
        f.EditCodigoProveedor->setText(QString::number(proveedor));
        f.EditCodigoProveedorExit(nullptr);
        // Cleared after the supplier is entered, so that what is compared is what confirming alone
        // says.
        dialogos.clear();
        f.pbConformeClick(nullptr);
        if (proveedor == 9) {
            ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
            EXPECT_EQ(dialogos[0], QStringLiteral("A|¡No existe la moneda 77! Los importes se calculan con los %1 decimales de la "
                                                  "moneda base.")
                                       .arg(DecimalesMonedaBase));
        } else {
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        }
    }
    // The missing currency is stored as it came from the supplier, 77, and is not replaced by the
    // base one.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoMoneda FROM OFERTAP ORDER BY NumeroOferta")),
              QStringList({QStringLiteral("77"), QStringLiteral("2")}));
}

TEST_F(IntroduccionOfertas, ElProveedorCopiaSusDatosSuMonedaYSuCambio)
{
    TfOPROOFER &f = Abrir();
    f.AgregarClick(nullptr);
    // Supplier 99 does not exist. Only the editor is given the code, which is enough for the exit
    // handler to look it up and refuse it.
    f.EditCodigoProveedor->setText(QStringLiteral("99"));
    f.EditCodigoProveedorExit(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe el Proveedor !")});

    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
    f.EditCodigoProveedor->setText(QStringLiteral("7"));
    f.EditCodigoProveedorExit(nullptr);
    EXPECT_EQ(Cabecera(f, "Nombre"), QStringLiteral("Tornillos O'Neil"));
    EXPECT_EQ(Cabecera(f, "TipoPortes"), QStringLiteral("Debidos"));
    EXPECT_EQ(Cabecera(f, "CodigoDireccionRecepcion"), QStringLiteral("R2"));
    EXPECT_EQ(Cabecera(f, "CodigoFPago"), QStringLiteral("4"));
    EXPECT_EQ(Cabecera(f, "CodigoMoneda"), QStringLiteral("2"));
    // The exchange comes with currency 2, the supplier's, and is copied into the header as its own
    // value.
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat(), 1.25);
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("DtoComercial"))->AsFloat(), 5);
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("DtoPPago"))->AsFloat(), 2);

    // Without freight type, currency or address of its own.
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(8);
    f.EditCodigoProveedor->setText(QStringLiteral("8"));
    f.EditCodigoProveedorExit(nullptr);
    // Supplier 8 is entered over the data of supplier 7. What it lacks has to fall back to a
    // default or to empty: keeping R2 would leave the offer with the delivery address of another
    // supplier.
    EXPECT_EQ(Cabecera(f, "TipoPortes"), QStringLiteral("Pagados"));
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat(), 1);
    EXPECT_EQ(Cabecera(f, "CodigoDireccionRecepcion"), QString());
}

TEST_F(IntroduccionOfertas, SoloLaFechaElProveedorOElCambioPreguntanAntesDeRegrabarLasLineas)
{
    Oferta(3);
    Linea(3, 1);
    TfOPROOFER &f = Abrir();
    f.Table1->Edit();
    // These three fields do not affect the prices or amounts of the lines, so the header is stored
    // without a question even though the offer has a line.
    f.Table1->FieldByName(QStringLiteral("SuOferta"))->SetAsString(QStringLiteral("S-1"));
    f.Table1->FieldByName(QStringLiteral("Revision"))->SetAsString(QStringLiteral("B"));
    f.Table1->FieldByName(QStringLiteral("Observaciones"))->SetAsString(QStringLiteral("Entrega\tparcial"));
    f.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT SuOferta FROM OFERTAP")), QStringLiteral("S-1"));

    f.Table1->Edit();
    // From 1 to 1.3. Of the fields that lead to the question, the exchange is the one tried here.
    f.Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(1.3);
    respuestas = {QStringLiteral("NO")};
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{kRegrabar});
    // A "NO" stops the storing but does not throw the change away: the header stays in edit with
    // 1.3 while the table still holds 1. The flag for recalculating must be down too, or the lines
    // could be rewritten without consent.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    EXPECT_FALSE(f.ForzadoRecalculoLineas);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cambio FROM OFERTAP")), QStringLiteral("1"));
}

TEST_F(IntroduccionOfertas, ElProveedorYLaReferenciaDeLaCabeceraPasanALasLineas)
{
    Oferta(3);
    Linea(3, 1);
    Oferta(4);
    Linea(4, 1);
    TfOPROOFER &f = Abrir();
    // Places the form on offer 3. Offer 4 is there to show that the change is limited to the lines
    // of the offer being stored.
    f.Table1->First();
    f.Table1->Edit();
    // The quote has to survive being written to the lines as well as to the header.
    f.Table1->FieldByName(QStringLiteral("NuestraReferencia"))->SetAsString(QStringLiteral("O'Brien"));
    f.GrabarDatos(f.Table1);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOferta, NuestraReferencia FROM LOFERTAP ORDER BY 1")),
              QStringList({"3|O'Brien", "4|REF'1"}));
}

TEST_F(IntroduccionOfertas, UnaLineaNuevaTomaElNumeroSiguienteYLosDatosDeLaCabecera)
{
    Oferta(3);
    for (int l = 1; l <= 2; ++l) Linea(3, l, QStringLiteral("Aceptada"));
    // The header is changed straight in the table before the form opens, so the new line meets an
    // offer that is already settled and has a validity date.
    Ejecutar(QStringLiteral("UPDATE OFERTAP SET EstadoGlobal = 'Resuelta', FechaValidez = '2025-03-01'"));
    TfOPROOFER &f = Abrir();
    f.Table2->Append();
    // The values the form fills in by itself must not count as changed by the user, so a line just
    // opened has no modified fields.
    EXPECT_TRUE(f.CamposModificados.isEmpty()) << f.CamposModificados.join(u',').toStdString();
    EXPECT_EQ(Linea(f, "Linea"), QStringLiteral("3"));
    // A new line starts as "Ofertada" whatever the state of the header and of the other lines,
    // which here are accepted.
    EXPECT_EQ(Linea(f, "Estado"), QStringLiteral("Ofertada"));
    EXPECT_EQ(Linea(f, "CodigoProveedor"), QStringLiteral("7"));
    EXPECT_EQ(Linea(f, "NuestraReferencia"), QStringLiteral("REF'1"));
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("FechaOferta"))->AsDateTime(),
              f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("FechaValidez"))->AsDateTime(),
              f.Table1->FieldByName(QStringLiteral("FechaValidez"))->AsDateTime());
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tuerca 'M8'"));
    f.GrabarDatos(f.Table2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM LOFERTAP WHERE Linea = 3")), QStringLiteral("Tuerca 'M8'"));
    // The header follows its lines ("Ofertada" while one is), and the next empty line waits.
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTAP")), QStringLiteral("Ofertada"));
    EXPECT_EQ(Cabecera(f, "EstadoGlobal"), QStringLiteral("Ofertada"));
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Linea(f, "Linea"), QStringLiteral("4"));
    f.pbCancelarClick(nullptr);

    // The last "Ofertada" line refused: the offer is settled.
    f.Table2->Last();
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Denegada"));
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM OFERTAP")), QStringLiteral("Resuelta"));
    // The state is checked in the table and in the form, since the record already loaded has to
    // show the new value as well.
    EXPECT_EQ(Cabecera(f, "EstadoGlobal"), QStringLiteral("Resuelta"));
}

TEST_F(IntroduccionOfertas, InsertarNoCabeAntesDeUnaLineaPedidaYSinoAbreLaPosicionActual)
{
    Oferta(3);
    // Each quantity equals its line number, so after an insertion the quantities tell where each
    // old line has gone.
    for (int l = 1; l <= 5; ++l) Linea(3, l, QStringLiteral("Ofertada"), l);
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, NumeroOferta, LineaOferta) VALUES (20, 1, 3, 5)"));
    TfOPROOFER &f = Abrir();
    f.Table2->First();
    f.Table2->Next();
    f.Table2->Next();
    ASSERT_EQ(Linea(f, "Linea"), QStringLiteral("3"));
    int tecla = Qt::Key_Insert;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::NoModifier);
    // The key is passed by reference and set to 0 once handled, so the grid does not act on it
    // again. This holds for a refusal too.
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral(
                            "A|¡No es posible la inserción en la posición actual porque hay líneas de oferta asignadas a pedidos!")});
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);

    Ejecutar(QStringLiteral("DELETE FROM LPEDIDOC"));
    dialogos.clear();
    tecla = Qt::Key_Insert;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::NoModifier);
    ASSERT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    // The flag tells an insertion in the middle from a line added at the end. It must go down
    // after storing, or the next new line would be taken for an insertion.
    EXPECT_TRUE(f.EsInsercionLinea);
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Nueva"));
    f.GrabarDatos(f.Table2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(f.EsInsercionLinea);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, Cantidad FROM LOFERTAP ORDER BY Linea")),
              QStringList({"1|1", "2|2", "3|0", "4|3", "5|4", "6|5"}));
    // The form stays on the line inserted, where storing an appended line would have moved on to a
    // new empty one.
    EXPECT_EQ(Linea(f, "Linea"), QStringLiteral("3"));
}

TEST_F(IntroduccionOfertas, EliminarUnaLineaQueRespondiaAUnaSolicitudLaDejaPendiente)
{
    Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, CodigoProveedor, EstadoGlobal) VALUES (1, 7, 'Terminada')"));
    Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, Estado) VALUES (1, 1, 'Terminada')"));
    Oferta(3);
    Linea(3, 1, QStringLiteral("Aceptada"));
    Linea(3, 2);
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET NumeroSolicitud = 1, LineaSolicitud = 1 WHERE Linea = 2"));
    TfOPROOFER &f = Abrir();
    f.Table2->Last();
    respuestas = {QStringLiteral("SI")};
    int tecla = Qt::Key_Delete;
    // Deleting a line takes Ctrl+Delete, and the key is marked as handled in the same way as for
    // an insertion.
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::ControlModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿ Está seguro de querer eliminar la linea ?")});
    // The request line returns to "Pendiente", and its header follows because one of its lines is
    // unanswered again.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Estado FROM LSOLICTD")), QStringLiteral("Pendiente"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLICTD")), QStringLiteral("Pendiente"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTAP")), QStringLiteral("1"));
    // The offer's only line left is accepted: the offer is settled.
    EXPECT_EQ(Cabecera(f, "EstadoGlobal"), QStringLiteral("Resuelta"));
}

TEST_F(IntroduccionOfertas, EliminarUnaOfertaSeLlevaSusLineasOLaDejaEntera)
{
    Oferta(3);
    Linea(3, 1);
    Linea(3, 2);
    Oferta(4);
    Linea(4, 1);
    TfOPROOFER &f = Abrir();
    f.Table1->First();
    // The second line cannot go: nothing goes.
    const auto estandar = f.Table2->BeforeDelete;
    f.Table2->BeforeDelete = [&](TDataSet *d) {
        estandar(d);
        if (d->FieldByName(QStringLiteral("Linea"))->AsInteger() == 2) DatabaseError(QStringLiteral("Línea bloqueada"));
    };
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    // The order matters: the question, then the reason with the number of the offer, and last the
    // notice that the transaction was not completed.
    EXPECT_EQ(dialogos, QStringList({"C|¿Está seguro de querer eliminar el registro y todas sus líneas?",
                                     "A|¡Se ha producido un error eliminando el registro: 3! Motivo: Línea bloqueada",
                                     "A|¡ La transacción no ha sido completada ! Inténtelo de nuevo."}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTAP WHERE NumeroOferta = 3")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTAP")), QStringLiteral("2"));
    // After a failure the transaction must be closed, or later changes would fall inside one that
    // nobody ends.
    EXPECT_FALSE(TransaccionEnCurso);

    f.Table2->BeforeDelete = estandar;
    f.Table1->First();
    // The lines on screen must be back as well as those in the table, since the second attempt
    // deletes from the same form.
    EXPECT_EQ(f.Table2->RecordCount(), 2);
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOferta, Linea FROM LOFERTAP")), QStringList{"4|1"});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOferta FROM OFERTAP")), QStringList{"4"});
    EXPECT_FALSE(TransaccionEnCurso);
}

// An offer deleted inside a unit of work that is already open goes with its lines in it, and
// comes back whole when that unit of work is undone.
TEST_F(IntroduccionOfertas, EliminarUnaOfertaDentroDeUnaTransaccionAbiertaLlevaSusLineasConElla)
{
    Oferta(3);
    Linea(3, 1);
    Linea(3, 2);
    TfOPROOFER &f = Abrir();
    // The test opens the transaction itself, so the deletion takes place inside one it did not
    // start.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    // The form must leave the outer transaction open: ending it is up to whoever began it. The
    // counts below see the deletion from within.
    EXPECT_TRUE(TransaccionEnCurso);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTAP")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTAP")), QStringLiteral("0"));
    // Undoing the outer transaction brings back the header and both lines, which would be
    // impossible had the form confirmed its part.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTAP")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM OFERTAP")), QStringLiteral("1"));
}

TEST_F(IntroduccionOfertas, LosDescuentosYLaSegundaCantidadQueLaEmpresaNoUsaSeOcultan)
{
    struct Caso
    {
        int descuentos;
        bool dto1, dto2, dto3;
    };
    // One discount shows the first column alone, none hides the three and three shows them all.
    // The last case also proves that columns hidden in an earlier pass do not stay hidden.
    for (const Caso &c : {Caso{1, true, false, false}, Caso{0, false, false, false}, Caso{3, true, true, true}}) {
        SCOPED_TRACE(c.descuentos);
        ParametroGeneral("NumeroDtosLineaCompra", QString::number(c.descuentos));
        ParametroGeneral("CantidadUdAltCompra", QStringLiteral("NO"));
        TfOPROOFER &f = Abrir();
        // Gives false for a field without a column too, so the checks for false hold whether the
        // column is hidden or missing.
        const auto visible = [&f](const char *campo) {
            for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
                if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) return f.DBGrid1->Columns()[i]->Visible();
            return false;
        };
        EXPECT_EQ(visible("Dto1"), c.dto1);
        EXPECT_EQ(visible("Dto2"), c.dto2);
        EXPECT_EQ(visible("Dto3"), c.dto3);
        EXPECT_FALSE(visible("Cantidad2"));
        EXPECT_FALSE(visible("Version"));
        EXPECT_TRUE(visible("Importe"));
        // The parameters count when the form is opened, so it is destroyed on each pass for the
        // next Abrir to build another. The reference f is not valid after this point.
        delete forma.data();
    }
}

TEST_F(IntroduccionOfertas, LasOrdenesDeLaBarraEstanHabilitadasConSusIndicaciones)
{
    TfOPROOFER &f = Abrir();
    const struct
    {
        TSpeedButton *boton;
        const char *indicacion;
    } botones[] = {{f.pbImportar2_Produccion, "Importar datos desde producción"},
                   {f.pbGenerar_Especificacion, "Generar Especificaciones"},
                   {f.pbFiltrar_NuestraReferencia, "Filtrar Ofertas de una Referencia"},
                   {f.pbImportar_Solicitud, nullptr}};
    for (const auto &b : botones) {
        SCOPED_TRACE(b.boton->objectName().toStdString());
        EXPECT_TRUE(b.boton->isEnabled());
        if (b.indicacion) {
            EXPECT_EQ(b.boton->toolTip(), QString::fromUtf8(b.indicacion));
        }
    }
    // Lines can be selected for the supplier agreements made from them.
    EXPECT_TRUE(f.DBGrid1->MultiSelect());
}

TEST_F(IntroduccionOfertas, ElFiltroPorNuestraReferenciaDuplicaLasComillas)
{
    Oferta(3);
    Oferta(4);
    Ejecutar(QStringLiteral("UPDATE OFERTAP SET NuestraReferencia = 'O''Brien' WHERE NumeroOferta = 4"));
    TfOPROOFER &f = Abrir();
    respuestas = {QStringLiteral("O'Brien")};
    f.pbFiltrar_NuestraReferenciaClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("P|Introduzca el valor de Nuestra Referencia:")});
    // The quote typed by the user is doubled inside the filter. Left single, it would end the text
    // after the O and make the filter invalid.
    EXPECT_EQ(f.Table1->FiltroUsuario(), QStringLiteral("(NuestraReferencia = 'O''Brien')"));
    EXPECT_EQ(Cabecera(f, "NumeroOferta"), QStringLiteral("4"));
    EXPECT_EQ(f.Table1->RecordCount(), 1);
    // An empty answer leaves the filter alone.
    respuestas = {QString()};
    f.pbFiltrar_NuestraReferenciaClick(nullptr);
    // Still one of the two offers: an empty answer neither removes the filter in place nor looks
    // for offers with an empty reference.
    EXPECT_EQ(f.Table1->RecordCount(), 1);
}

TEST_F(IntroduccionOfertas, AbiertaConDosLineasDibujaEnRojoLaAceptadaYMuestraLosTotales)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('TORNILLO', 'Tornillo M8', 'UD')"));
    Oferta(3);
    Linea(3, 1, QStringLiteral("Ofertada"), 1250);
    Linea(3, 2, QStringLiteral("Aceptada"), 300);
    // Written straight to the table, so the 10% discount does not change the amounts already
    // stored: the subtotal checked below is still 2500 plus 600.
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET Descripcion = 'Tornillo M8 x 40', Dto1 = 10, PorcentajeIVA = 21"));
    Ejecutar(QStringLiteral("UPDATE OFERTAP SET FechaValidez = '2025-03-31', SuOferta = 'S-2025/118', DtoComercial = 3, "
                            "Nombre = 'Tornillos O''Neil', Poblacion = 'Bilbao'"));
    ParametroGeneral("NumeroDtosLineaCompra", QStringLiteral("2"));
    TfOPROOFER &f = Abrir();
    f.show();
    f.resize(1200, 680);
    // The window has to be laid out and its pending events handled before it is grabbed, or the
    // image could be taken with the wrong size.
    QCoreApplication::processEvents();
    const QImage imagen = f.grab().toImage();
    // The variable holds the path where the picture of the form is saved for a person to look at.
    // Without it no file is written, and the test does not depend on the saving.
    const QString captura = QString::fromLocal8Bit(qgetenv("KRM_CAPTURA_OFERTAS"));
    if (!captura.isEmpty()) imagen.save(captura);
    // Only the grid is examined, so red elsewhere in the window cannot count.
    const QImage rejilla = f.DBGrid1->grab().toImage();
    int rojos = 0;
    for (int y = 0; y < rejilla.height(); ++y)
        for (int x = 0; x < rejilla.width(); ++x) {
            const QColor c = rejilla.pixelColor(x, y);
            // Strong red with little green and blue. The limits leave room for the softened edges
            // of the letters, which mix with the background.
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++rojos;
        }
    // The accepted line is the one in red. A low threshold is used and not an exact count, because
    // the number of pixels varies with the font.
    EXPECT_GT(rojos, 20);
    EXPECT_EQ(f.DBGrid1->CellText(0, 1), QStringLiteral("TORNILLO"));
    // This index counts hidden columns too, unlike the one in Columna, so adding a column before
    // the price moves it. The title carries the currency of the offer.
    EXPECT_EQ(f.DBGrid1->Columns()[8]->Title().Caption(), QStringLiteral("Precio (EUR)"));
    // The lines' amounts, 2500 and 600.
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("EditSubtotal"))->text(), QStringLiteral("3.100"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
