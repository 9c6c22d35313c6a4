// The request entry form: numbering by hand and by series, the question for a taken number,
// the supplier's data, the lines and the header's state, deleting and duplicating a request.
#include "OPROSOLIPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genecpro.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/DbError.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

namespace {

using Solicitudes = FormularioSolicitudes;

// One notice for the whole range, both ends included, also given for text that is no number.
const QString kRangoSolicitud = QStringLiteral("A|¡ El valor debe estar entre 1 y 999999999 !");

TEST_F(Solicitudes, SinSeriesLaNuevaTomaElMayorMasUnoYRechazaLoQueSaleDelRango)
{
    // The highest stored number, so the new request gets 41 + 1 = 42.
    Solicitud(41);
    TfOPROSOLI &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Solicitudes de Oferta"));
    EXPECT_FALSE(f.EditNumeroSolicitud->isEnabled());
    f.AgregarClick(nullptr);
    EXPECT_EQ(Cabecera(f, "NumeroSolicitud"), QStringLiteral("42"));
    EXPECT_EQ(Cabecera(f, "EstadoGlobal"), QStringLiteral("Pendiente"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    // The default address before a supplier is chosen; R2 exists as well.
    EXPECT_EQ(Cabecera(f, "CodigoDireccionRecepcion"), QStringLiteral("R1"));
    EXPECT_TRUE(f.EditNumeroSolicitud->isEnabled());
    EXPECT_TRUE(f.pbConforme->isEnabled());
    EXPECT_FALSE(f.pbAgregar->isEnabled());
    // Just under and just over the range, no number, twenty digits that do not fit in 64 bits, and
    // a negative. The overflow must be refused like the others, not wrap into a valid number.
    for (const char *texto : {"0", "1000000000", "abc", "99999999999999999999", "-5"}) {
        SCOPED_TRACE(texto);
        dialogos.clear();
        TeclearNumero(QString::fromLatin1(texto));
        EXPECT_EQ(dialogos, QStringList{kRangoSolicitud});
    }
    dialogos.clear();
    // Within the range, so it passes that check and is then found in the table.
    TeclearNumero(QStringLiteral("41"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
}

TEST_F(Solicitudes, ConSeriesLaSerieTecleadaDaSuSiguienteNumero)
{
    SeriesSolicitudes("SI");
    // Series 5 with six digits numbers its requests from 500001: the series code first and the
    // counter filling the other five places.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago) VALUES (5, 6, 9)"));
    TfOPROSOLI &f = Abrir();
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.LabelNumeroSolicitud->text(), QStringLiteral("Serie"));
    // A refused code leaves the label at "Serie", because the edit is still waiting for a series.
    TeclearNumero(QStringLiteral("9"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe la Serie !")});
    EXPECT_EQ(f.LabelNumeroSolicitud->text(), QStringLiteral("Serie"));
    dialogos.clear();
    TeclearNumero(QString());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe la Serie !")});
    dialogos.clear();
    TeclearNumero(QStringLiteral("5"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Cabecera(f, "NumeroSolicitud"), QStringLiteral("500001"));
    // From here on the edit holds the request's number and no longer a series.
    EXPECT_EQ(f.LabelNumeroSolicitud->text(), QStringLiteral("Nº Solicitud"));
    // The series' payment form is kept in the form for when the supplier is filled in.
    EXPECT_EQ(f.FormaPagoSerie, 9);
}

// The payment form of a series belongs to the request entered under it: a request whose insert
// was given up leaves nothing to the others, and a request saved under the series keeps it
// while it is the one shown.
TEST_F(Solicitudes, LaFormaDePagoDeLaSerieSoloValeParaLaSolicitudQueSeIntroduce)
{
    SeriesSolicitudes("SI");
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago) VALUES (5, 6, 9)"));
    Solicitud(3);
    TfOPROSOLI &f = Abrir();
    // Gives the current request supplier 7 and returns the payment form that results: 4 when it is
    // the supplier's own, 9 when the series decides. A request already in insert must not be put
    // in edit, hence the state check.
    const auto proveedor = [&f] {
        if (f.Table1->State() == TDataSetState::dsBrowse) f.Table1->Edit();
        f.EditCodigoProveedor->setText(QStringLiteral("7"));
        f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
        f.EditCodigoProveedorExit(nullptr);
        return f.Table1->FieldByName(QStringLiteral("CodigoFPago"))->AsString();
    };
    f.AgregarClick(nullptr);
    TeclearNumero(QStringLiteral("5"));
    ASSERT_EQ(f.FormaPagoSerie, 9);
    // Gives up the insert after the series was taken, with its payment form still at 9; the form
    // goes back to request 3.
    f.pbCancelarClick(nullptr);
    ASSERT_EQ(Cabecera(f, "NumeroSolicitud"), QStringLiteral("3"));
    // The 9 of the abandoned insert must not reach request 3.
    EXPECT_EQ(proveedor(), QStringLiteral("4"));
    EXPECT_EQ(f.FormaPagoSerie, 0);
    f.pbCancelarClick(nullptr);

    f.AgregarClick(nullptr);
    TeclearNumero(QStringLiteral("5"));
    // Under the series its 9 wins over the supplier's 4.
    EXPECT_EQ(proveedor(), QStringLiteral("9"));
    f.pbConformeClick(nullptr);
    ASSERT_EQ(Valor(QStringLiteral("SELECT CodigoFPago FROM SOLICTD WHERE NumeroSolicitud = 500001")), QStringLiteral("9"));
    // Request 500001 is still the one shown, so filling the supplier again keeps the 9 even after
    // saving.
    EXPECT_EQ(proveedor(), QStringLiteral("9"));
    f.pbCancelarClick(nullptr);
    // Moving to another request ends the effect of the series.
    f.pbPrimeroClick(nullptr);
    ASSERT_EQ(Cabecera(f, "NumeroSolicitud"), QStringLiteral("3"));
    EXPECT_EQ(proveedor(), QStringLiteral("4"));
    EXPECT_EQ(f.FormaPagoSerie, 0);
}

TEST_F(Solicitudes, UnNumeroTomadoPorOtroPuestoOfreceElSiguiente)
{
    Solicitud(7);
    TfOPROSOLI &f = Abrir();
    f.AgregarClick(nullptr);
    ASSERT_EQ(Cabecera(f, "NumeroSolicitud"), QStringLiteral("8"));
    // Both kinds of quote must come through the change of number unharmed.
    f.Table1->FieldByName(QStringLiteral("NuestraReferencia"))->SetAsString(QStringLiteral("D'Artagnan \"uno\""));
    // Another workstation saves number 8 first.
    Solicitud(8);
    // Saving finds 8 taken; with "SI" the same header is stored under the next free number, 9.
    respuestas = {QStringLiteral("SI")};
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¡La oferta 8 ya existe!. ¿Desea que se reasigne uno nuevo?")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT NuestraReferencia FROM SOLICTD WHERE NumeroSolicitud = 9")),
              QStringLiteral("D'Artagnan \"uno\""));

    // "NO" leaves the header unsaved.
    f.AgregarClick(nullptr);
    Solicitud(10);
    respuestas = {QStringLiteral("NO")};
    dialogos.clear();
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¡La oferta 10 ya existe!. ¿Desea que se reasigne uno nuevo?")});
    // Requests 7, 8, 9 and the 10 inserted by the test; the refused header is not a fifth.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QStringLiteral("4"));
    // After "NO" the insert is dropped, not left open.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
}

TEST_F(Solicitudes, ElProveedorCopiaSusDatosYSusPortesOLosDeCompras)
{
    TfOPROSOLI &f = Abrir();
    f.AgregarClick(nullptr);
    f.EditCodigoProveedor->setText(QStringLiteral("99"));
    f.EditCodigoProveedorExit(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe el Proveedor !")});

    f.EditCodigoProveedor->setText(QStringLiteral("7"));
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
    f.EditCodigoProveedorExit(nullptr);
    EXPECT_EQ(Cabecera(f, "Nombre"), QStringLiteral("Tornillos O'Neil"));
    EXPECT_EQ(Cabecera(f, "PersonaContacto"), QStringLiteral("Ana"));
    EXPECT_EQ(Cabecera(f, "TipoPortes"), QStringLiteral("Debidos"));
    EXPECT_EQ(Cabecera(f, "CodigoDireccionRecepcion"), QStringLiteral("R2"));
    EXPECT_EQ(Cabecera(f, "CodigoFPago"), QStringLiteral("4"));

    f.EditCodigoProveedor->setText(QStringLiteral("8"));
    f.EditCodigoProveedorExit(nullptr);
    // Supplier 8 has no freight type, so the purchasing parameter gives it. Nor has it a reception
    // address, but there the R2 of supplier 7 stays: an empty value does not clear the field.
    EXPECT_EQ(Cabecera(f, "TipoPortes"), QStringLiteral("Pagados"));
    EXPECT_EQ(Cabecera(f, "CodigoDireccionRecepcion"), QStringLiteral("R2"));
}

// Leaving the supplier of a saved request copies the supplier's data again, but the request
// keeps the state its lines give it.
TEST_F(Solicitudes, ElProveedorDeUnaSolicitudGrabadaNoCambiaSuEstado)
{
    // The state must differ from the 'Pendiente' a new request gets, or a reset by the supplier's
    // handler would go unseen.
    Solicitud(3, QStringLiteral("Terminada"));
    Linea(3, 1, QStringLiteral("Terminada"));
    TfOPROSOLI &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(8);
    f.EditCodigoProveedor->setText(QStringLiteral("8"));
    f.EditCodigoProveedorExit(nullptr);
    EXPECT_EQ(Cabecera(f, "Nombre"), QStringLiteral("Sin portes"));
    EXPECT_EQ(Cabecera(f, "EstadoGlobal"), QStringLiteral("Terminada"));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLICTD")), QStringLiteral("Terminada"));
}

TEST_F(Solicitudes, UnaLineaNuevaTomaElNumeroSiguienteYLosDatosDeLaCabecera)
{
    Solicitud(3);
    for (int l = 1; l <= 7; ++l) Linea(3, l, QStringLiteral("Terminada"));
    // The header starts finished, so the change to 'Pendiente' after the save can only come from
    // the new line.
    Ejecutar(QStringLiteral("UPDATE SOLICTD SET EstadoGlobal = 'Terminada'"));
    TfOPROSOLI &f = Abrir();
    f.Table2->Append();
    EXPECT_EQ(Linea(f, "Linea"), QStringLiteral("8"));
    EXPECT_EQ(Linea(f, "Estado"), QStringLiteral("Pendiente"));
    EXPECT_EQ(Linea(f, "CodigoProveedor"), QStringLiteral("7"));
    EXPECT_EQ(Linea(f, "NuestraReferencia"), QStringLiteral("REF'1"));
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("FechaSolicitud"))->AsDateTime(),
              f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tuerca 'M8'"));
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM LSOLICTD WHERE Linea = 8")), QStringLiteral("Tuerca 'M8'"));
    // The header follows its lines, and the next empty line waits.
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLICTD")), QStringLiteral("Pendiente"));
    // GrabarDatos leaves a fresh line open after a good save, which lets the user go on typing
    // line after line.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Linea(f, "Linea"), QStringLiteral("9"));
}

TEST_F(Solicitudes, LosCamposModificadosDeLaLineaSeVacianAlGrabarOCancelar)
{
    Solicitud(3);
    TfOPROSOLI &f = Abrir();
    f.Table2->Append();
    // The values the form itself puts in a new line do not count as changes.
    EXPECT_TRUE(f.CamposModificados.isEmpty());
    // Descripcion is changed as well but is not among the fields noted. Cantidad changes twice and
    // appears once, at the place of its first change.
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tuerca"));
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(5);
    f.Table2->FieldByName(QStringLiteral("Destino"))->SetAsString(QStringLiteral("PP:1/1"));
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(6);
    EXPECT_EQ(f.CamposModificados, QStringList({"Cantidad", "Destino"}));
    f.GrabarDatos(f.Table2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(f.CamposModificados.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cantidad FROM LSOLICTD WHERE Linea = 1")), QStringLiteral("6"));
    f.Table2->FieldByName(QStringLiteral("Destino"))->SetAsString(QStringLiteral("OF:1/1"));
    EXPECT_EQ(f.CamposModificados, QStringList{"Destino"});
    f.pbCancelarClick(nullptr);
    EXPECT_TRUE(f.CamposModificados.isEmpty());
}

TEST_F(Solicitudes, UnaLineaRechazadaPorLasReglasNoSeGraba)
{
    // The lookup of the destination needs the table; left empty, it has no operation 10 to find.
    ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("OPERCION"), QStringLiteral("Database"), QString()));
    Solicitud(3);
    TfOPROSOLI &f = Abrir();
    f.Table2->Append();
    // Set without leaving a column, so the save itself has to apply the rule.
    f.Table2->FieldByName(QStringLiteral("Destino"))->SetAsString(QStringLiteral("RU:PIEZA/R1/10"));
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe la operación exterior!")});
    // The line stays open with what was typed and can be corrected.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLICTD")), QStringLiteral("0"));
}

// A line the server refuses for another reason than a taken key reaches the kernel's handler,
// which tells the user; the line stays in insert and no other line is appended.
TEST_F(Solicitudes, UnaLineaQueElServidorRechazaPorOtraCausaLlegaAlManejadorYSeQueda)
{
    Solicitud(3);
    TfOPROSOLI &f = Abrir();
    f.Table2->Append();
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(5);
    // Kept and called first, so the form's own rules still run and the error comes after them, as
    // an error from the server would.
    const auto reglas = f.Table2->BeforePost;
    f.Table2->BeforePost = [&](TDataSet *d) {
        reglas(d);
        DatabaseError(QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
    };
    // The exception must get out of GrabarDatos: swallowed there, it would never reach the handler
    // that tells the user.
    EXPECT_THROW(f.GrabarDatos(f.Table2), EDatabaseError);
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Linea(f, "Linea"), QStringLiteral("1"));
    EXPECT_EQ(Linea(f, "Cantidad"), QStringLiteral("5"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLICTD")), QStringLiteral("0"));
}

TEST_F(Solicitudes, EliminarLaUltimaLineaPendienteTerminaLaSolicitud)
{
    Solicitud(3);
    Linea(3, 1, QStringLiteral("Terminada"));
    // The only pending line. Once it is gone the one left is finished, so the request is finished
    // too.
    Linea(3, 2, QStringLiteral("Pendiente"));
    TfOPROSOLI &f = Abrir();
    f.Table2->Last();
    ASSERT_EQ(Linea(f, "Linea"), QStringLiteral("2"));
    respuestas = {QStringLiteral("SI")};
    // Passed by reference and set to 0 by the handler, which tells that the key has been dealt
    // with.
    int tecla = Qt::Key_Delete;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::ControlModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿ Está seguro de querer eliminar la linea ?")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLICTD")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLICTD")), QStringLiteral("Terminada"));
    // The form's own dataset must show the new state as well as the table.
    EXPECT_EQ(Cabecera(f, "EstadoGlobal"), QStringLiteral("Terminada"));
}

TEST_F(Solicitudes, InsertarAbreUnaLineaEnLaPosicionActual)
{
    Solicitud(3);
    // Each quantity starts equal to its line number, so the result shows where every line went.
    for (int l = 1; l <= 3; ++l) Linea(3, l, QStringLiteral("Pendiente"), l);
    TfOPROSOLI &f = Abrir();
    f.Table2->First();
    f.Table2->Next();
    int tecla = Qt::Key_Insert;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::NoModifier);
    EXPECT_EQ(tecla, 0);
    ASSERT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Linea(f, "Linea"), QStringLiteral("2"));
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(9);
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, Cantidad FROM LSOLICTD ORDER BY Linea")),
              QStringList({"1|1", "2|9", "3|2", "4|3"}));
}

// The offer lines that answer the moved request lines move with them: each still answers the
// line it was offered for. Another request's lines and their offers stay as they were.
TEST_F(Solicitudes, InsertarLlevaLasLineasDeOfertaConLasLineasQueResponden)
{
    Solicitud(1);
    Linea(1, 1, QStringLiteral("Pendiente"), 10);
    Linea(1, 2, QStringLiteral("Terminada"), 20);
    Solicitud(2);
    Linea(2, 2, QStringLiteral("Terminada"), 5);
    for (const char *valores : {"5, 1, 1, 2, 20", "5, 2, 1, 1, 10", "6, 1, 2, 2, 5"})
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, NumeroSolicitud, LineaSolicitud, Cantidad) "
                                "VALUES (%1)")
                     .arg(QString::fromLatin1(valores)));
    TfOPROSOLI &f = Abrir();
    f.Table1->First();
    f.Table2->Last();
    ASSERT_EQ(Linea(f, "Linea"), QStringLiteral("2"));
    int tecla = Qt::Key_Insert;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::NoModifier);
    ASSERT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Linea(f, "Linea"), QStringLiteral("2"));
    f.Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(7);
    f.GrabarDatos(f.Table2);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroSolicitud, Linea, Cantidad FROM LSOLICTD "
                                                     "ORDER BY NumeroSolicitud, Linea")),
              QStringList({"1|1|10", "1|2|7", "1|3|20", "2|2|5"}));
    // Each offer line, and the quantity of the request line it answers.
    EXPECT_EQ(Filas(nucleo->Database,
                    QStringLiteral("SELECT O.NumeroOferta, O.Linea, O.LineaSolicitud, S.Cantidad FROM LOFERTAP O "
                                   "JOIN LSOLICTD S ON S.NumeroSolicitud = O.NumeroSolicitud AND S.Linea = O.LineaSolicitud "
                                   "ORDER BY O.NumeroOferta, O.Linea")),
              QStringList({"5|1|3|20", "5|2|1|10", "6|1|2|5"}));
}

TEST_F(Solicitudes, OtroProveedorOReferenciaEnLaCabeceraReescribeLasLineas)
{
    Solicitud(3);
    Linea(3, 1, QStringLiteral("Pendiente"));
    Linea(3, 2, QStringLiteral("Pendiente"));
    // A second request from the same supplier, to show that the rewriting stops at the saved one.
    Solicitud(4);
    Linea(4, 1, QStringLiteral("Pendiente"));
    TfOPROSOLI &f = Abrir();
    f.Table1->First();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(8);
    f.Table1->FieldByName(QStringLiteral("NuestraReferencia"))->SetAsString(QStringLiteral("O'Brien"));
    // Saving the header carries both changes to its lines; the quote in O'Brien must arrive as
    // typed.
    f.GrabarDatos(f.Table1);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroSolicitud, CodigoProveedor, NuestraReferencia FROM LSOLICTD "
                                                     "ORDER BY NumeroSolicitud, Linea")),
              QStringList({"3|8|O'Brien", "3|8|O'Brien", "4|7|REF'1"}));
}

TEST_F(Solicitudes, EliminarUnaSolicitudSeLlevaSusLineasOSeQuedaEntera)
{
    Solicitud(3);
    Linea(3, 1, QStringLiteral("Pendiente"));
    Linea(3, 2, QStringLiteral("Pendiente"));
    Solicitud(4);
    Linea(4, 1, QStringLiteral("Pendiente"));
    TfOPROSOLI &f = Abrir();
    f.Table1->First();
    // The kernel's check refuses the header: nothing goes.
    const auto estandar = f.Table1->BeforeDelete;
    // Raises where the kernel's check would, before the header is deleted.
    f.Table1->BeforeDelete = [](TDataSet *) { DatabaseError(QStringLiteral("Documento impreso")); };
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(dialogos, QStringList({"C|¿Está seguro de querer eliminar el registro y todas sus líneas?",
                                     "A|¡ Se ha producido un error eliminando el registro !"}));
    // Lines and header go together or not at all: the refusal of the header leaves both lines in
    // the table.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLICTD WHERE NumeroSolicitud = 3")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QStringLiteral("2"));

    // The form's own handler is put back so that the second attempt can go through.
    f.Table1->BeforeDelete = estandar;
    f.Table1->First();
    EXPECT_EQ(f.Table2->RecordCount(), 2);
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroSolicitud, Linea FROM LSOLICTD")), QStringList{"4|1"});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroSolicitud FROM SOLICTD")), QStringList{"4"});
}

// A request deleted inside a unit of work that is already open goes with its lines in it, and
// comes back whole when that unit of work is undone; one that cannot go marks it as failed.
TEST_F(Solicitudes, EliminarUnaSolicitudDentroDeUnaTransaccionAbiertaSeQuedaEnElla)
{
    Solicitud(3);
    Linea(3, 1, QStringLiteral("Pendiente"));
    Linea(3, 2, QStringLiteral("Pendiente"));
    TfOPROSOLI &f = Abrir();
    // Opened by the test and not by the form, so closing it is up to the test too.
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    // The deletion neither confirms nor undoes a unit of work it did not open.
    EXPECT_TRUE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLICTD")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QStringLiteral("0"));
    // Undoes the caller's transaction, and with it the deletion of the lines and the header.
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLICTD")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QStringLiteral("1"));

    // The kernel's check keeps the header: the open unit of work is marked as failed.
    f.pbRefrescarClick(nullptr);
    f.Table1->First();
    f.Table1->BeforeDelete = [](TDataSet *) { DatabaseError(QStringLiteral("Documento impreso")); };
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    respuestas = {QStringLiteral("SI")};
    dialogos.clear();
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(dialogos, QStringList({"C|¿Está seguro de querer eliminar el registro y todas sus líneas?",
                                     "A|¡ Se ha producido un error eliminando el registro !"}));
    EXPECT_TRUE(TransaccionEnCurso);
    // The flag is how the caller learns that its unit of work has failed; the form does not undo
    // it by itself, so the transaction is still in progress.
    EXPECT_TRUE(ErrorEnTransaccion);
    nucleo->FinalizarTransaccionSinCambiosSinConfirmar();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LSOLICTD")), QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QStringLiteral("1"));
}

TEST_F(Solicitudes, DuplicarPideLaFechaYDejaLaCopiaPendiente)
{
    Solicitud(3, QStringLiteral("Terminada"));
    Linea(3, 1, QStringLiteral("Terminada"));
    Linea(3, 2, QStringLiteral("Terminada"));
    TfOPROSOLI &f = Abrir();
    // The prompt takes this one answer; the notice that follows finds the list empty, which does
    // not matter to a notice.
    respuestas = {QStringLiteral("no es fecha")};
    f.pbDuplicarClick(nullptr);
    // A date that cannot be read ends the command before the number is asked for.
    EXPECT_EQ(dialogos, QStringList({"P|Introduzca la Fecha de la nueva solicitud: ",
                                     "A|¡La fecha de Fecha es incorrecta! Repita por favor."}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QStringLiteral("1"));

    // The time typed with the date is accepted, and the copy shows 15/03/2025. The second answer
    // is the number.
    respuestas = {QStringLiteral("15/03/2025 10:30"), QStringLiteral("12")};
    dialogos.clear();
    f.pbDuplicarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList({"P|Introduzca la Fecha de la nueva solicitud: ", "P|Introduzca el nuevo N.Solicitud:"}));
    // ORDER BY 1 is the first column. The original keeps 'Terminada' and its date; only the copy
    // starts pending.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroSolicitud, EstadoGlobal, Fecha FROM SOLICTD ORDER BY 1")),
              QStringList({"3|Terminada|01/02/2025", "12|Pendiente|15/03/2025"}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, Estado FROM LSOLICTD WHERE NumeroSolicitud = 12 ORDER BY 1")),
              QStringList({"1|Pendiente", "2|Pendiente"}));
    EXPECT_EQ(Cabecera(f, "NumeroSolicitud"), QStringLiteral("12"));
}

TEST_F(Solicitudes, AgregarConDuplicacionCopiaLaSolicitudMostradaPendiente)
{
    Solicitud(3, QStringLiteral("Terminada"));
    TfOPROSOLI &f = Abrir();
    int tecla = Qt::Key_F5;
    // Ctrl+F5 goes to the kernel's key handler, which switches Agregar to adding with duplication;
    // the caption shows that the mode is on before it is used.
    nucleo->FormKeyDownStandard(&f, tecla, Qt::ControlModifier);
    ASSERT_EQ(f.Agregar->Caption(), QStringLiteral("&Agregar con Duplicación"));
    f.AgregarClick(nullptr);
    // The number is new, 3 + 1, and the state is reset, while supplier and reference come from the
    // request shown.
    EXPECT_EQ(Cabecera(f, "NumeroSolicitud"), QStringLiteral("4"));
    EXPECT_EQ(Cabecera(f, "NuestraReferencia"), QStringLiteral("REF'1"));
    EXPECT_EQ(Cabecera(f, "CodigoProveedor"), QStringLiteral("7"));
    EXPECT_EQ(Cabecera(f, "EstadoGlobal"), QStringLiteral("Pendiente"));
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT EstadoGlobal FROM SOLICTD WHERE NumeroSolicitud = 4")), QStringLiteral("Pendiente"));
}

TEST_F(Solicitudes, LasOrdenesDeEnvioEstanDisponiblesConSusIndicaciones)
{
    TfOPROSOLI &f = Abrir();
    const std::pair<TSpeedButton *, const char *> botones[] = {
        {f.pbImportar, "Importar ofertas desde un fichero de texto (ASCII)"},
        {f.pbExportar, "Exportar las ofertas activas a un fichero de texto (ASCII)"},
        {f.pbEnviar_QBX, "Enviar la solicitud de oferta a la plataforma TESKA NET"},
        {f.pbMailing_EnviarEMail, "Enviar el documento en formato PDF por Correo Electrónico"},
        {f.pbImprimir2, "Imprimir el registro actual directamente"},
        {f.pbImprimir, "Imprimir el registro actual"}};
    for (const auto &[b, indicacion] : botones) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->isEnabled());
        // The literals hold accented letters in UTF-8, which fromLatin1 would garble.
        EXPECT_EQ(b->Hint(), QString::fromUtf8(indicacion));
    }
    EXPECT_TRUE(f.pbDuplicar->isEnabled());
}

// The menu's record services work on the request shown, or on its lines when asked to.
TEST_F(Solicitudes, DocumentosEliminacionMultipleYListadoDelMenu)
{
    Solicitud(3);
    Linea(3, 1, QStringLiteral("Pendiente"));
    TfOPROSOLI &f = Abrir();
    f.Table1->First();

    QStringList documentos;
    // The hook is shared by the whole program, so the old one is kept and put back before the
    // results are checked. The replacement holds a reference to a local list and must not outlive
    // the test.
    const auto documentacion = HooksGenemodu().tratamientoDocumentacionElectronica;
    HooksGenemodu().tratamientoDocumentacionElectronica = [&](const QString &t, const QString &c) {
        documentos << TModuloDatos::NombreTablaOriginal(t) + u'/' + c;
    };
    f.DocumentacionElectronica1Click(nullptr);
    HooksGenemodu().tratamientoDocumentacionElectronica = documentacion;
    EXPECT_EQ(documentos, QStringList{QStringLiteral("SOLICTD/3")});

    respuestas = {QStringLiteral("NO")};
    dialogos.clear();
    f.EliminacionMultiple1Click(nullptr);
    ASSERT_EQ(dialogos.size(), 1);
    // Only the opening words are compared, as the message goes on after them.
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("C|¡Esta opción elimina todos los registros activos")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM SOLICTD")), QStringLiteral("1"));

    // The listing works through this global dialog, created here and deleted and set to null below
    // so that no later test finds a dead pointer.
    fGENECPRO = new TfGENECPRO();
    QStringList titulos;
    // Notes the title of the listing dialog and cancels modal forms that would wait for a user. A
    // form with a result already set keeps it, so an answer given elsewhere is not replaced by a
    // cancel.
    TForm::AlMostrarModal() = [&](TForm &forma) {
        if (auto *c = qobject_cast<TfGENECPRO *>(&forma)) titulos << c->Titulo->text();
        if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
    };
    dialogos.clear();
    // "SI" lists the lines and the later "NO" the headers, which gives the order of the two
    // titles.
    respuestas = {QStringLiteral("SI")};
    f.ListadoProgramable1Click(nullptr);
    respuestas = {QStringLiteral("NO")};
    f.ListadoProgramable1Click(nullptr);
    // Cleared before `titulos` goes out of scope, since the handler refers to it.
    TForm::AlMostrarModal() = nullptr;
    delete fGENECPRO;
    fGENECPRO = nullptr;
    EXPECT_EQ(dialogos, QStringList(2, QStringLiteral("C|¿Desea realizar el Listado Programable de las Líneas?")));
    EXPECT_EQ(titulos, QStringList({"Listado programable de la tabla LSOLICTD", "Listado programable de la tabla SOLICTD"}));
}

TEST_F(Solicitudes, AbiertaConDosLineasDibujaEnRojoLaTerminada)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, UnidadMedida) VALUES ('TORNILLO', 'UD')"));
    Solicitud(3);
    Linea(3, 1, QStringLiteral("Pendiente"), 1234.5);
    Linea(3, 2, QStringLiteral("Terminada"), 3);
    TfOPROSOLI &f = Abrir();
    f.resize(900, 640);
    // The form has to be laid out and painted before it is captured.
    f.show();
    QCoreApplication::processEvents();
    const QImage imagen = f.grab().toImage();
    // With this variable set, the picture is saved to the path it holds; without it nothing is
    // written.
    const QString captura = QString::fromLocal8Bit(qgetenv("KRM_CAPTURA_SOLICITUDES"));
    if (!captura.isEmpty()) imagen.save(captura);
    // Only the grid is searched, so red elsewhere in the form does not count.
    const QImage rejilla = f.DBGrid1->grab().toImage();
    int rojos = 0;
    for (int y = 0; y < rejilla.height(); ++y)
        for (int x = 0; x < rejilla.width(); ++x) {
            const QColor c = rejilla.pixelColor(x, y);
            // The limits accept the blended shades at the edges of letters; more than 20 such
            // pixels are asked for, so a stray dot is not enough.
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++rojos;
        }
    EXPECT_GT(rojos, 20);
    EXPECT_EQ(f.DBGrid1->CellText(0, 1), QStringLiteral("TORNILLO"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
