// The launch dialog of manufacturing orders: the checks of the order number (wrong, launched,
// reserved by this dialog or by another workstation), the customer-order lines typed, the
// serial range of a serial-number article, the launch with the route's documents copied, a
// declined launch that keeps a reservation, the unattended launch without questions, and the
// observations in lines.
#include "LanzamientoPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "production/PRODORDA.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Fixture for the launch dialog, one dialog per test. Rows that the dialog must find when it
// opens, such as a reservation made with Lanzar, go in before Abrir. A test then fills the boxes,
// calls the dialog's validation or click handlers directly, and checks the messages collected in
// dialogos as "type|text" as well as the company tables.
class DialogoLanzamiento : public Lanzamiento
{
protected:
    void SetUp() override
    {
        Lanzamiento::SetUp();
        // A skip or a fatal failure in the base only leaves that function, so it has to be checked
        // again here before touching a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("CLIENTE"), QStringLiteral("DOCUTRON"), QStringLiteral("BLOBTAB"), QStringLiteral("NALMACEN"),
                            QStringLiteral("SERIE"), QStringLiteral("PEDIDO"), QStringLiteral("ALBARAN"),
                            QStringLiteral("LALBARAN")});
        if (HasFatalFailure()) return;
        // The global only borrows the launcher; lanzador keeps the ownership, which is why
        // TearDown resets the pointer and doesn't delete it.
        fPRODLANZ = lanzador.get();
        // Answers are taken from the front of respuestas, and an empty queue answers NO, so a
        // question no test foresaw is declined. The message type is not looked at: a plain notice
        // uses up an answer too, which matters when a notice comes before the question to be
        // answered.
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QStringLiteral("NO") : respuestas.takeFirst();
            return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
        };
        dialogos.clear();
    }

    // The dialog goes first, while the launcher pointer and the base's data still exist. It also
    // holds when SetUp left early, because deleting a null dialogo does nothing.
    void TearDown() override
    {
        delete dialogo;
        dialogo = nullptr;
        fPRODLANZ = nullptr;
        Lanzamiento::TearDown();
    }

    // Messages shown during construction are dropped, so a test sees just those of its own steps.
    // Call it once per test: a second call would overwrite dialogo, and TearDown would delete only
    // the last one.
    TfPRODORDA *Abrir()
    {
        dialogo = new TfPRODORDA(QCoreApplication::instance());
        dialogos.clear();
        return dialogo;
    }

    // The data of a launch of the table MESA (route R1), 12,5 units.
    void Llenar()
    {
        // Needs Abrir first. The order number, dates and situation stay as the dialog proposed
        // them, and setting the texts from code validates nothing by itself.
        dialogo->EditCodigoArticulo->setText(QStringLiteral("MESA"));
        dialogo->EditCodRuta->SetText(QStringLiteral("R1"));
        dialogo->EditCantidad->setText(QStringLiteral("12,5"));
        dialogo->EditTipoLanzamiento->SetText(QStringLiteral("Todos los Niveles"));
    }

    TfPRODORDA *dialogo = nullptr;
    QStringList respuestas;
};

TEST_F(DialogoLanzamiento, NumeroIncorrectoOLanzado)
{
    Abrir();
    EXPECT_EQ(dialogo->EditNumeroOrden->text(), QStringLiteral("57"));
    // Zero, an empty box and a text with a letter all end in the same message.
    for (const char *malo : {"0", "", "12a"}) {
        dialogo->EditNumeroOrden->setText(QString::fromLatin1(malo));
        dialogos.clear();
        EXPECT_FALSE(dialogo->ValidacionDatosOK(dialogo->EditNumeroOrden)) << malo;
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El Número de la Orden es incorrecto !")}) << malo;
    }
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Situacion) VALUES (1001, 'MESA', 'Abierta')"));
    dialogo->EditNumeroOrden->setText(QStringLiteral("1001"));
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    // Accepting the new number still returns false: the box changes from 1001 to 1002, and the new
    // number has to be validated in its turn.
    EXPECT_FALSE(dialogo->ValidacionDatosOK(dialogo->EditNumeroOrden));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¡La orden 1001 ya está lanzada! ¿Desea asignar un nuevo número?")});
    EXPECT_EQ(dialogo->EditNumeroOrden->text(), QStringLiteral("1002"));
}

TEST_F(DialogoLanzamiento, ReservaPropiaSeLanzaConElMismoNumero)
{
    Peticion p;
    p.situacion = QStringLiteral("Reservada");
    p.descripcion = QStringLiteral("Mesa reservada");
    // The reservation is made through the launcher, not the dialog, so the dialog meets it as an
    // existing order.
    ASSERT_EQ(Lanzar(p), 57);
    Abrir();
    dialogo->EditNumeroOrden->setText(QStringLiteral("57"));
    // Validating the number box is what makes the reservation this dialog's own: it gives the
    // notice, loads the reserved data into the boxes and still returns true.
    EXPECT_TRUE(dialogo->ValidacionDatosOK(dialogo->EditNumeroOrden));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Esta orden estaba reservada !")});
    EXPECT_EQ(dialogo->EditDescripcion->text(), QStringLiteral("Mesa reservada"));
    EXPECT_EQ(dialogo->EditCodigoArticulo->text(), QStringLiteral("MESA"));
    EXPECT_EQ(dialogo->EditCodRuta->Text(), QStringLiteral("R1"));
    dialogo->EditSituacion->SetText(QStringLiteral("Abierta"));
    dialogo->EditTipoLanzamiento->SetText(QStringLiteral("Nivel Inmediato"));
    dialogos.clear();
    dialogo->pbConformeClick(dialogo->pbConforme);
    // The reserved number is used again instead of being refused, and the same order row passes to
    // Abierta with its description kept.
    EXPECT_EQ(dialogo->NuevoNumeroOrdenLanzado, 57) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Situacion, Descripcion FROM ORDEN WHERE Numero = 57")),
              QStringLiteral("Abierta|Mesa reservada"));
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT NumeroSecuencia FROM OORDEN WHERE NumeroOrden = 57 ORDER BY 1")),
              (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    // After the launch the dialog starts again with the next number.
    EXPECT_EQ(dialogo->EditNumeroOrden->text(), QStringLiteral("58"));
}

TEST_F(DialogoLanzamiento, ReservaDeOtroPuestoNoSeBorra)
{
    Peticion p;
    p.situacion = QStringLiteral("Reservada");
    ASSERT_EQ(Lanzar(p), 57);
    Abrir();
    Llenar();
    // The number typed without leaving its box: the reservation is not this dialog's.
    dialogo->EditNumeroOrden->setText(QStringLiteral("57"));
    // No validation of the number box came before this click, so the reservation was never taken
    // over. The click gives the notice, moves the box on to 58 and launches nothing.
    dialogo->pbConformeClick(dialogo->pbConforme);
    EXPECT_EQ(dialogo->NuevoNumeroOrdenLanzado, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Esta orden estaba reservada !")});
    EXPECT_EQ(dialogo->EditNumeroOrden->text(), QStringLiteral("58"));
    // Asking for every number from 57 up proves two things at once: the reservation survives and
    // no order 58 was written.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT Numero, Situacion FROM ORDEN WHERE Numero >= 57")),
              QStringList{QStringLiteral("57|Reservada")});
}

TEST_F(DialogoLanzamiento, LanzamientoRehusadoConservaLaReserva)
{
    Peticion p;
    p.situacion = QStringLiteral("Reservada");
    p.articulo = QStringLiteral("CAJA");
    ASSERT_EQ(Lanzar(p), 57);
    Abrir();
    dialogo->EditNumeroOrden->setText(QStringLiteral("57"));
    ASSERT_TRUE(dialogo->ValidacionDatosOK(dialogo->EditNumeroOrden));
    dialogo->EditSituacion->SetText(QStringLiteral("Abierta"));
    // This route document is there to be copied; without it, the final check that the order has no
    // documents would pass for no reason.
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES ('RUTA', 'CAJA|R1', 'Plano', '/p.pdf')"));
    dialogos.clear();
    // The reservation notice comes first and takes this NO; the question about the missing
    // operations then finds the queue empty and gets the default NO.
    respuestas = {QStringLiteral("NO")};
    dialogo->pbConformeClick(dialogo->pbConforme);
    EXPECT_EQ(dialogo->NuevoNumeroOrdenLanzado, 0);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡ Esta orden estaba reservada !"),
                                     QStringLiteral("C|¡El Artículo CAJA no tiene definidas operaciones!. ¿Desea lanzar la Orden?"),
                                     QStringLiteral("I|¡ No se ha podido lanzar la orden !")}));
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Situacion FROM ORDEN WHERE Numero = 57")), QStringLiteral("Reservada"));
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM DOCUTRON WHERE NombreTabla = 'ORDEN'")).isEmpty());
}

TEST_F(DialogoLanzamiento, LanzaCopiaLosDocumentosDeLaRutaYPreguntaPorLosListados)
{
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES ('RUTA', 'MESA|R1', 'Plano', '/p.pdf')"));
    Abrir();
    Llenar();
    dialogo->EditNumeroPedido->setText(QStringLiteral("120/3"));
    // One answer per question, in the order they appear: go on although order 77 exists for the
    // line, then print neither the order document nor the inspection reports.
    respuestas = {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("NO")};
    dialogo->pbConformeClick(dialogo->pbConforme);
    EXPECT_EQ(dialogo->NuevoNumeroOrdenLanzado, 57);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|Ya existe una OF (77) para el Registro de Pedido 120/3. ¿Desea continuar en cualquier caso?"),
                                     QStringLiteral("C|¿Desea emitir el documento de la Orden de Fabricación ahora?"),
                                     QStringLiteral("C|¿Desea emitir los Informes de Inspección de la orden ahora?")}));
    // The copy changes its key from article and route, MESA|R1, to the order number, 57.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT ClaveTabla, Nombre FROM DOCUTRON WHERE NombreTabla = 'ORDEN'")),
              QStringList{QStringLiteral("57|Plano")});
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroOrden FROM LPEDIDO WHERE NumeroRegistro = 120")), QStringLiteral("57"));
}

TEST_F(DialogoLanzamiento, SinDocumentosNiPreguntasEnSilencio)
{
    Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES ('RUTA', 'MESA|R1', 'Plano', '/p.pdf')"));
    Abrir();
    Llenar();
    dialogo->LanzamientoSilencioso = true;
    dialogo->CopiarDocEletronica->setChecked(false);
    dialogo->pbConformeClick(dialogo->pbConforme);
    // Read by property name, so the test also fails if the result is not exposed as a Qt property:
    // an unknown name would give 0.
    EXPECT_EQ(dialogo->property("NuevoNumeroOrdenLanzado").toInt(), 57);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM DOCUTRON WHERE NombreTabla = 'ORDEN'")).isEmpty());
}

// Observations typed in two lines reach the order with CR LF, as memo texts are stored.
TEST_F(DialogoLanzamiento, ObservacionesEnDosLineasSeGuardanConCRLF)
{
    Abrir();
    Llenar();
    dialogo->LanzamientoSilencioso = true;
    dialogo->CopiarDocEletronica->setChecked(false);
    // The apostrophe checks that the text reaches the database whole, along with the line break.
    dialogo->EditObservaciones->setPlainText(QStringLiteral("Entregar en muelle 2\nContacto: Jon O'Donnell"));
    dialogo->pbConformeClick(dialogo->pbConforme);
    ASSERT_EQ(dialogo->NuevoNumeroOrdenLanzado, 57);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Observaciones FROM ORDEN WHERE Numero = 57")),
              QStringLiteral("Entregar en muelle 2\r\nContacto: Jon O'Donnell"));
}

TEST_F(DialogoLanzamiento, RangoDeSerieDeUnArticuloConNumerosDeSerie)
{
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET ControlNumerosSerie = 'SI' WHERE Codigo = 'MESA'"));
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, NumeroLote, Situacion) VALUES (60, 'MESA', '00000101-00000120', 'Cerrada')"));
    Abrir();
    // The quantity goes in before the article is validated, because that validation builds the
    // range from it. The last range ends at 120, so 5 units take 121 to 125, padded to eight
    // digits. The order holding that range is closed and still counts.
    dialogo->EditCantidad->setText(QStringLiteral("5"));
    dialogo->EditCodigoArticulo->setText(QStringLiteral("MESA"));
    EXPECT_TRUE(dialogo->ValidacionDatosOK(dialogo->EditCodigoArticulo));
    EXPECT_EQ(dialogo->EditNumeroLote->text(), QStringLiteral("00000121-00000125"));
    EXPECT_EQ(dialogo->DescripcionArticulo->text(), QStringLiteral("Mesa de roble"));
    // A quantity with decimals leaves the box as it is.
    dialogo->EditCantidad->setText(QStringLiteral("2,5"));
    EXPECT_TRUE(dialogo->ValidacionDatosOK(dialogo->EditCodigoArticulo));
    EXPECT_EQ(dialogo->EditNumeroLote->text(), QStringLiteral("00000121-00000125"));
}

TEST_F(DialogoLanzamiento, ArticuloYClienteQueNoExisten)
{
    Abrir();
    // The apostrophe must be searched for as part of the code; the answer is the ordinary "does
    // not exist" message.
    dialogo->EditCodigoArticulo->setText(QStringLiteral("NADA'X"));
    EXPECT_FALSE(dialogo->ValidacionDatosOK(dialogo->EditCodigoArticulo));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|¡ No Existe el Artículo !")});
    dialogo->EditCodigoArticulo->setText(QStringLiteral("MESA"));
    dialogo->EditCodigoCliente->setText(QStringLiteral("9x"));
    dialogos.clear();
    EXPECT_FALSE(dialogo->ValidacionDatosOK(dialogo->EditCodigoCliente));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|¡ No Existe el Cliente !")});
}

TEST_F(DialogoLanzamiento, FechasIncorrectas)
{
    Abrir();
    Llenar();
    dialogo->EditFechaEntrega->setText(QString());
    // The dates are checked even though the control passed is the quantity box. An empty delivery
    // date is accepted and becomes 0.
    EXPECT_TRUE(dialogo->ValidacionDatosOK(dialogo->EditCantidad));
    EXPECT_EQ(dialogo->FechaEntrega, 0);
    // Well formed but not in the calendar, so it is refused with a single message naming the box.
    dialogo->EditFechaInicioPrevista->setText(QStringLiteral("31/02/2026"));
    dialogos.clear();
    EXPECT_FALSE(dialogo->ValidacionDatosOK(dialogo->EditCantidad));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("Fecha Inicio Prevista"))) << dialogos.first().toStdString();
}

} // namespace

namespace {

TEST_F(DialogoLanzamiento, LineasDePedidoTecleadasDanLaCantidadPendiente)
{
    Abrir();
    dialogo->EditNumeroPedido->setText(QStringLiteral("120/3,121/1"));
    // Setting the text does not leave the box, so the exit handler is called by hand.
    dialogo->EditNumeroPedidoExit(dialogo->EditNumeroPedido);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The sum of both lines: 121/1 gives 2,5, as the second half shows, so 120/3 gives 12,5.
    EXPECT_EQ(dialogo->EditCantidad->text(), QStringLiteral("15"));
    // A reference that names no line, or no line at all, is told and the others still count.
    dialogo->EditNumeroPedido->setText(QStringLiteral("120/9,12x,121/1"));
    dialogo->EditNumeroPedidoExit(dialogo->EditNumeroPedido);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("I|¡No existe la línea de pedido 120/9!"),
                                     QStringLiteral("I|¡No existe la línea de pedido 12x!")}));
    // The quantity is worked out afresh from the one valid reference, replacing the earlier 15.
    EXPECT_EQ(dialogo->EditCantidad->text(), QStringLiteral("2,5"));
}

} // namespace
