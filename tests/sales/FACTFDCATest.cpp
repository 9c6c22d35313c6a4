// The entry of excise accompanying documents (DeCA): numbering and defaults, auxiliary
// documents added as lines, the check before sending, the service's commands with a service
// of the test's own and then with the real client at the VRX peer on 127.0.0.1, deletion,
// duplication and printing the service's PDF fetched from an HTTP server on 127.0.0.1.
#include "VentasPrueba.h"

#include "fiscal/MDVRX.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/ui/SpeedButton.h"
#include "sales/FACTFDCA.h"
#include "sales/FACTFDCACanales.h"
#include "tests/fiscal/PuntoVRXPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// The reporting service as the test wants it to answer; it records the actions asked for.
class VRXPrueba : public TMDVRX
{
public:
    // One entry per call, action and document number, such as "Enviar:1".
    QStringList acciones;
    // Given to every call until the case changes it. On a deletion, empty text means that the
    // service confirmed it and any other text that it refused.
    QString respuesta;
    QStringList informes;
    void EnviarDocumentoDeCA(int Numero, const QString &Accion, QString &Respuesta) override
    {
        // The DECA row is left untouched, so a case that needs a document already sent writes its
        // Id with SQL.
        acciones << Accion + u':' + QString::number(Numero);
        Respuesta = respuesta;
    }
    void MostrarInformeRespuestaDeCA(const QString &Respuesta) override { informes << Respuesta; }
};

// Builds a one-page PDF in memory for the HTTP server to hand out, so the printing case needs no
// file of its own.
QByteArray PDFDeUnaPagina()
{
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: painter and writer are destroyed at its end, in that order, and
        // this completes the PDF. Returned any earlier, the bytes would be cut short.
        QPdfWriter pdf(&buffer);
        QPainter p(&pdf);
        p.drawText(100, 100, QStringLiteral("DeCA"));
    }
    return datos;
}

// Sets up a company, carrier 4 and one document of each auxiliary type: delivery note 20,
// consignment note 30 and purchase order 12. Questions are answered from a queue, reports are
// recorded and MDVRX points to the test's own service, so the form runs without a user or a
// network.
class DeCA : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("DECA"), QStringLiteral("LDECA"), QStringLiteral("ALBACOP"), QStringLiteral("LALBACOP"),
                     QStringLiteral("PEDIDOC"), QStringLiteral("LPEDIDOC"), QStringLiteral("TRANSPRT"), QStringLiteral("DOCUTRON")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        // The UPDATE below changes nothing in an empty table, so the single parameter row is made
        // first if it is not there.
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET RazonSocial = 'Bodegas Ribera', Direccion = 'Calle Mayor 1', "
                                "CodigoPostal = '26001', Poblacion = 'Logroño', Provincia = 'La Rioja', CIF = 'B12345678'"));
        // The row was changed by SQL behind an open dataset; unless it is read again, the form
        // would take the earlier company data as shipper.
        ModuloDatos->ParamGenerales->Refresh();
        // The notification channel is left empty on purpose: a document made for this carrier is
        // expected to get "0".
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CIF, MatriculaVehiculo, PermisoCirculacionEspecial, "
                                "CanalNotificacion, DireccionNotificacion, NombreNotificacion) "
                                "VALUES (4, 'Transportes Ebro', 'A12345678', '1234-BCD', 'P-9', '', 'avisos@ebro.es', 'Ana')"));
        // A delivery note with weight and packages and no province, a consignment note and a
        // purchase order carried by carrier 4.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoTransporte, Nombre, Direccion, CodigoPostal, "
                                "Poblacion, Provincia, PesoBruto, NumeroBultos) VALUES (20, '2026-12-01', 4, 'Vinoteca Sur', "
                                "'Plaza 3', '41001', 'Sevilla', '', 120.5, 3)"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Descripcion) VALUES (20, 1, ''), (20, 2, 'Vino tinto')"));
        // Carries neither weight nor packages, so its line gets zeros, and the validation case
        // counts on that to raise the weight error.
        Ejecutar(QStringLiteral("INSERT INTO ALBACOP (NumeroAlbaran, Fecha, CodigoTransporte, Nombre, Direccion, CodigoPostal, "
                                "Poblacion, Provincia) VALUES (30, '2026-12-02', 4, 'Depósito Norte', 'Muelle 2', '48001', "
                                "'Bilbao', 'Bizkaia')"));
        Ejecutar(QStringLiteral("INSERT INTO LALBACOP (NumeroAlbaran, Linea, Descripcion) VALUES (30, 1, 'Licor')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoTransporte, Nombre, Direccion, CodigoPostal, "
                                "Poblacion, Provincia) VALUES (12, '2026-12-03', 4, 'Destilerías Oeste', 'Polígono 5', "
                                "'10001', 'Cáceres', 'Cáceres')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Descripcion) VALUES (12, 1, 'Alcohol')"));
        // Only questions take an answer, in turn.
        responder = [this](TfGENEMENS &) {
            // Type "C" is a question; other messages are accepted and use up no answer. With the
            // queue empty a question gets Cancel, so nothing that needs a yes goes ahead unasked.
            if (MensajeTipo != QLatin1String("C")) return int(TfGENEMENS::mrOk);
            if (respuestas.isEmpty()) return int(TfGENEMENS::mrCancel);
            return respuestas.takeFirst() == QLatin1String("SI") ? int(TfGENEMENS::mrYes) : int(TfGENEMENS::mrNo);
        };
        DialogosNucleo().visualizarDetalle = [this](const QString &, const QString &titulo, const QString &) {
            informes << titulo;
        };
        // The global now points to a member of this fixture, so TearDown has to clear it before
        // the fixture is destroyed.
        MDVRX = &vrx;
        dialogos.clear();
    }

    void TearDown() override
    {
        MDVRX = nullptr;
        // The form goes while the core is still up; the base's TearDown comes last.
        delete forma;
        DialogosNucleo().visualizarDetalle = nullptr;
        Ventas::TearDown();
    }

    TfFACTFDCA &Abrir()
    {
        // One form at a time: a reference returned by an earlier call is dead after this one.
        delete forma;
        dialogos.clear();
        forma = new TfFACTFDCA(QCoreApplication::instance());
        // Opening must be silent. The list is emptied just before, so a message from an earlier
        // step is not blamed on the form.
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        dialogos.clear();
        return *forma;
    }

    // A DeCA ready to leave, made from delivery note 20, with the fields given set on top.
    TfFACTFDCA &DeCAValido(const QStringList &campos = {})
    {
        // Takes fields as "Name=value". The note brings the carrier and a weight of 120.5, which
        // is enough for the document to pass validation. With DECA empty it gets number 1, the
        // number seen in the actions recorded by the service.
        TfFACTFDCA &f = Abrir();
        f.AgregarDocumentoAux(20, QStringLiteral("NuevoDeCA,Albaran"));
        f.Table1->Edit();
        // The name is what stands before the first "=" and the value everything after it, so a
        // value may itself contain "=".
        for (const QString &c : campos) f.Table1->FieldByName(c.section(u'=', 0, 0))->SetAsString(c.section(u'=', 1));
        f.Table1->Post();
        dialogos.clear();
        return f;
    }

    QStringList Lineas() const
    {
        // The weight is multiplied by ten and cast to an integer so that the comparison does not
        // depend on how decimals are written: 120.5 reads 1205.
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux, CAST(Peso * 10 AS INT), NumeroBultos, "
                                                      "LugarOrigenEnvio, LugarDestinoEnvio, NaturalezaMercancia FROM LDECA "
                                                      "ORDER BY NumeroDocumento, NumeroDocumentoAux"));
    }

    // Owned by the fixture: Abrir and TearDown delete it, so a case must not.
    TfFACTFDCA *forma = nullptr;
    // Answers still to give, first one first; "SI" means yes and any other text no.
    QStringList respuestas;
    QStringList informes;
    VRXPrueba vrx;
};

} // namespace

TEST_F(DeCA, UnDeCANuevoTomaElSiguienteNumeroYLaEmpresaComoCargador)
{
    TfFACTFDCA &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de documentos DeCA"));
    EXPECT_TRUE(f.EditNumeroDocumento->isReadOnly());
    f.AgregarClick(nullptr);
    // The number can be typed only while a record is being added; before that, the field was
    // read-only.
    EXPECT_FALSE(f.EditNumeroDocumento->isReadOnly());
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger(), 1);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NombreCargador"))->AsString(), QStringLiteral("Bodegas Ribera"));
    // Two lines: the street, then postcode, town and province put together from separate company
    // fields.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("DireccionCargador"))->AsString(),
              QStringLiteral("Calle Mayor 1\r\n26001 - Logroño (La Rioja)"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CIFCargador"))->AsString(), QStringLiteral("B12345678"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CanalNotificacion"))->AsString(), QStringLiteral("0"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Logo"))->AsString(), QStringLiteral("NO"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("FechaTransporte"))->AsDateTime(), Date());
    // Saving makes number 1 count, so the next document proposes 2.
    f.pbConformeClick(nullptr);
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger(), 2);
    // A number already taken is refused.
    f.Table1->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsInteger(1);
    // The check for a taken number sits in the exit handler of the key field, called by hand
    // because no focus moves here.
    f.CampoClaveExit(f.EditNumeroDocumento);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|Ya existe el registro.")});
    // The second document is abandoned, so only number 1 remains in the table.
    f.pbCancelarClick(nullptr);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento FROM DECA")), QStringList{QStringLiteral("1")});
}

TEST_F(DeCA, LosDocumentosAuxiliaresSeAgreganComoLineas)
{
    TfFACTFDCA &f = Abrir();
    // A new DeCA for the purchase order takes its carrier's data.
    f.AgregarDocumentoAux(12, QStringLiteral("NuevoDeCA,Compras"));
    // The mode has two parts around a comma: whether to start a new DeCA or add to the one shown,
    // and the type of the document. The carrier's empty channel arrives as "0", and the last
    // column, Id, is empty because nothing has been sent.
    EXPECT_EQ(Filas(nucleo->Database,
                    QStringLiteral("SELECT NumeroDocumento, NombreTransportista, CIFTransportista, MatriculaVehiculo, "
                                   "PermisoCirculacionEspecial, CanalNotificacion, DireccionNotificacion, NombreNotificacion, Id "
                                   "FROM DECA")),
              QStringList{QStringLiteral("1|Transportes Ebro|A12345678|1234-BCD|P-9|0|avisos@ebro.es|Ana|")});
    // The delivery note and the consignment note join the DeCA shown.
    f.AgregarDocumentoAux(20, QStringLiteral("AgregarDocumentoAux,Albaran"));
    f.AgregarDocumentoAux(30, QStringLiteral("AgregarDocumentoAux,Consignacion"));
    // The shipper's name and two-line address on a single line, with the line break turned into a
    // comma.
    const QString origen = QStringLiteral("Bodegas Ribera, Calle Mayor 1, 26001 - Logroño (La Rioja)");
    // Ordered by auxiliary number: 12, 20, 30. Weight and packages are 0 where the document has
    // none, and the empty province of note 20 leaves its brackets in place, "Sevilla ()".
    EXPECT_EQ(Lineas(), (QStringList{QStringLiteral("1|Compras|12|0|0|") + origen
                                         + QStringLiteral("|Destilerías Oeste, Polígono 5, 10001 - Cáceres (Cáceres)|Alcohol"),
                                     QStringLiteral("1|Albaran|20|1205|3|") + origen
                                         + QStringLiteral("|Vinoteca Sur, Plaza 3, 41001 - Sevilla ()|Vino tinto"),
                                     QStringLiteral("1|Consignacion|30|0|0|") + origen
                                         + QStringLiteral("|Depósito Norte, Muelle 2, 48001 - Bilbao (Bizkaia)|Licor")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // Nothing for a mode without a type, nor for a document that does not exist.
    f.AgregarDocumentoAux(20, QStringLiteral("NuevoDeCA"));
    f.AgregarDocumentoAux(99, QStringLiteral("AgregarDocumentoAux,Albaran"));
    // One message for the two calls: the mode without a type is ignored silently, the unknown
    // number is reported.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El documento auxiliar N. 99 no existe!")});
    EXPECT_EQ(Lineas().size(), 3);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM DECA")), QStringList{QStringLiteral("1")});
    // A failed addition must not leave a half-made line open, or the next save would try to store
    // it.
    EXPECT_FALSE(EnEdicion(f.Table2));
    // The DeCA that holds each document.
    EXPECT_EQ(MDFacturacion->GetDeCA(QStringLiteral("Consignacion"), 30), 1);
    EXPECT_EQ(MDFacturacion->GetDeCA(QStringLiteral("Albaran"), 30), -1);
}

TEST_F(DeCA, LaValidacionPreviaInformaDeCadaCondicion)
{
    TfFACTFDCA &f = DeCAValido();
    // An empty report is how the form says that the document is valid.
    EXPECT_EQ(f.InformeValidacionDeCA(), QString());
    f.AgregarDocumentoAux(30, QStringLiteral("AgregarDocumentoAux,Consignacion"));
    // Note 30 brought a weight of 0. The message names the auxiliary document so that the user can
    // find the line among several.
    EXPECT_EQ(f.InformeValidacionDeCA(),
              QStringLiteral("$Error$ - Debe indicar el Peso o la Magnitud Alternativa (Documento Aux. N.30)."));
    // An alternative magnitude is enough.
    f.Table2->Locate(QStringLiteral("NumeroDocumentoAux"), Variant(30));
    // The error goes although the weight is still 0: either of the two amounts is enough.
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("MagnitudAlternativa"))->SetAsString(QStringLiteral("40 l"));
    f.Table2->Post();
    EXPECT_EQ(f.InformeValidacionDeCA(), QString());

    const QString remolques = QStringLiteral("$Error$ - Las matrículas de Remolque y SemiRemolque deben ser informadas ambas o ninguna.");
    struct Caso
    {
        // One plate without the other is the error; both or none is right. The cases cover the
        // four combinations.
        const char *remolque, *semi;
        bool error;
    } casos[] = {{"R-1", "", true}, {"", "S-1", true}, {"R-1", "S-1", false}, {"", "", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.remolque) + "/" + c.semi);
        // Posted before validating, in the same way as a user, who has to save first.
        f.Table1->Edit();
        f.Table1->FieldByName(QStringLiteral("MatriculaRemolque"))->SetAsString(QString::fromLatin1(c.remolque));
        f.Table1->FieldByName(QStringLiteral("MatriculaSemiRemolque"))->SetAsString(QString::fromLatin1(c.semi));
        f.Table1->Post();
        EXPECT_EQ(f.InformeValidacionDeCA(), c.error ? remolques : QString());
    }

    // Several faults at once, to show that the check goes on after the first. The shipper's empty
    // CIF gives two messages, missing data and an invalid CIF; the carrier gets the same two from
    // an empty name and the CIF "X".
    f.Table1->Edit();
    for (const char *campo : {"NombreTransportista", "CIFCargador", "DireccionNotificacion", "MatriculaVehiculo"})
        f.Table1->FieldByName(QString::fromLatin1(campo))->SetAsString(QString());
    f.Table1->FieldByName(QStringLiteral("CIFTransportista"))->SetAsString(QStringLiteral("X"));
    f.Table1->Post();
    // The messages follow the order of the checks, not the order in which the fields were emptied,
    // with a line break between them and none at the end.
    EXPECT_EQ(f.InformeValidacionDeCA(), QStringList({QStringLiteral("$Error$ - Los datos del Cargador son obligatorios."),
                                                      QStringLiteral("$Error$ - El CIF del Cargador no es válido."),
                                                      QStringLiteral("$Error$ - Los datos del Transportista son obligatorios."),
                                                      QStringLiteral("$Error$ - El CIF del Transportista no es válido."),
                                                      QStringLiteral("$Error$ - La Dirección de Notificación es un dato obligatorio."),
                                                      QStringLiteral("$Error$ - La Matrícula del Vehículo es un dato obligatorio.")})
                                             .join(QStringLiteral("\r\n")));
    // The button shows the report, and asks for saving first while the header is edited.
    f.pbValidarClick(nullptr);
    EXPECT_EQ(informes, QStringList{QStringLiteral("Informe de validación previa del documento DeCA")});
    f.Table1->Edit();
    f.pbValidarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Debe guardar los datos antes de validarlos")});
}

TEST_F(DeCA, UnLogotipoQueFaltaImpideElEnvio)
{
    QTemporaryDir carpeta;
    // The folder exists but the file does not yet. The path is a global, so the case empties it at
    // the end.
    LogotipoEmpresaActual = carpeta.filePath(QStringLiteral("logo.png"));
    // The logo has to be asked for: with "NO" in this field, as in the other cases, no logo file
    // is needed.
    TfFACTFDCA &f = DeCAValido({QStringLiteral("Logo=SI")});
    respuestas = {QStringLiteral("SI")};
    f.pbEnviar_VRXClick(nullptr);
    EXPECT_EQ(f.InformeValidacionDeCA(),
              QStringLiteral("$Warning$ - El Logotipo de la empresa no existe (") + LogotipoEmpresaActual + QStringLiteral(")."));
    EXPECT_EQ(informes, QStringList{QStringLiteral("Informe de validación previa del documento DeCA")});
    // A warning stops the sending just as an error does. It stops before the question, so the "SI"
    // queued above is never used and no dialog appears.
    EXPECT_TRUE(vrx.acciones.isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // With the logo in place it leaves.
    QFile logo(LogotipoEmpresaActual);
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    // Three bytes that are no image are enough, because what is checked before sending is that the
    // file exists.
    logo.write("png");
    logo.close();
    // Assigned, not appended, so the answer left over from the first attempt does not pile up.
    respuestas = {QStringLiteral("SI")};
    f.pbEnviar_VRXClick(nullptr);
    EXPECT_EQ(vrx.acciones, QStringList{QStringLiteral("Enviar:1")});
    LogotipoEmpresaActual.clear();
}

TEST_F(DeCA, EnviarActualizarYNotificarEnElServicio)
{
    TfFACTFDCA &f = DeCAValido();
    // "NO" sends nothing.
    respuestas = {QStringLiteral("NO")};
    f.pbEnviar_VRXClick(nullptr);
    EXPECT_TRUE(vrx.acciones.isEmpty());
    // The validity message comes first and the question second; the check further down that takes
    // entry 1 relies on this order.
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("I|El documento es válido"),
                                     QStringLiteral("C|¿Enviar el documento DeCA al servicio de VRX?")}));
    vrx.respuesta = QStringLiteral("Enviado");
    respuestas = {QStringLiteral("SI")};
    f.pbEnviar_VRXClick(nullptr);
    // The test's own service gives no identifier, so the Id that marks the document as sent is
    // written here and the form's table is read again.
    Ejecutar(QStringLiteral("UPDATE DECA SET Id = 'V-77'"));
    TModuloDatos::RefrescarTabla(f.Table1);
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.pbEnviar_VRXClick(nullptr);
    // The Id alone changes the question, and with it the action, from "Enviar" to "Actualizar".
    EXPECT_EQ(dialogos.value(1), QStringLiteral("C|El documento DeCA ya ha sido enviado al servicio de VRX, ¿Desea actualizarlo?"));
    // No answer is waiting in the queue, so this also shows that re-notifying asks nothing.
    f.pbEnviar2_NotificacionClick(nullptr);
    EXPECT_EQ(vrx.acciones, (QStringList{QStringLiteral("Enviar:1"), QStringLiteral("Actualizar:1"), QStringLiteral("Reenviar:1")}));
    // Three commands, three reports: the attempt answered with "NO" leaves none.
    EXPECT_EQ(vrx.informes, QStringList(3, QStringLiteral("Enviado")));
}

TEST_F(DeCA, UnDeCAEnviadoSoloSeEliminaSiElServicioLoConfirma)
{
    TfFACTFDCA &f = DeCAValido();
    Ejecutar(QStringLiteral("UPDATE DECA SET Id = 'V-77'"));
    TModuloDatos::RefrescarTabla(f.Table1);
    // Any text in the reply to a deletion counts as a refusal, and so the document has to stay
    // here, still matching the one at the service.
    vrx.respuesta = QStringLiteral("Error: Title: Not Found Status: 404");
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(vrx.acciones, QStringList{QStringLiteral("Eliminar:1")});
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|No se ha podido eliminar el registro."));
    EXPECT_EQ(Lineas().size(), 1);

    // A pre-validation that fails asks nothing of the service and deletes nothing.
    f.Table1->Edit();
    // Without a plate the document no longer passes validation, so the form must stop before it
    // reaches the service.
    f.Table1->FieldByName(QStringLiteral("MatriculaVehiculo"))->SetAsString(QString());
    f.Table1->Post();
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(vrx.acciones.size(), 1);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM DECA")), QStringList{QStringLiteral("1")});

    // Confirmed by the service, the DeCA goes with its lines.
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("MatriculaVehiculo"))->SetAsString(QStringLiteral("1234-BCD"));
    f.Table1->Post();
    // Empty reply: the service confirms, and only then may the local rows go.
    vrx.respuesta.clear();
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_EQ(vrx.acciones, (QStringList{QStringLiteral("Eliminar:1"), QStringLiteral("Eliminar:1")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM DECA")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(Lineas().isEmpty());

    // One never sent is deleted here alone.
    TfFACTFDCA &g = DeCAValido();
    respuestas = {QStringLiteral("SI")};
    g.Eliminar1Click(nullptr);
    // Still the two calls made for the first document: without an Id there is nothing to withdraw
    // at the service.
    EXPECT_EQ(vrx.acciones.size(), 2);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM DECA")), QStringList{QStringLiteral("0")});
}

// ---- The real service client against the VRX peer on 127.0.0.1 ----------------------------------

namespace {

// The same data as DeCA, but with the real client talking to a local peer over HTTP. SetUp
// replaces what the base installed, both the service and the report hook, so vrx takes no part in
// these cases.
class DeCAEnVRX : public DeCA
{
protected:
    void SetUp() override
    {
        DeCA::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        punto = std::make_unique<PuntoVRX>();
        punto->deca = true;
        // Cuts the address out of the peer's configuration text, from "URL=" to the end of that
        // line, and adds the path "deca".
        const QString url = punto->Seccion().section(QStringLiteral("URL="), 1).section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral("deca");
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAFACT")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro) VALUES (1)"));
        // The settings are stored as text with real line breaks, one key per line. The open table
        // is read again afterwards, as the client would otherwise not see the new address.
        Ejecutar(QStringLiteral("UPDATE PARAFACT SET CfgTransporte = '[DeCA]\r\nURL=%1\r\nCompanyId=C1\r\n'").arg(url));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
        // Thumbprint of the certificate the client has to present; the case compares it with the
        // one the peer receives.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET HuellaDigitalCertifTrans = '%1'").arg(punto->hacienda.huellaSha1));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        // Collects the titles sent to the detail viewer. The case expects none, so an unexpected
        // failure log shows up at the end.
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &) { pasos << titulo; };
        // Replaces the base's hook to keep the page and its parameters too, since the case looks
        // for the service's text in the page.
        DialogosNucleo().visualizarDetalle = [this](const QString &pagina, const QString &titulo, const QString &parametros) {
            informes << titulo + u'|' + parametros;
            paginas << pagina;
        };
        MDVRX = &punto->servicio;
    }
    void TearDown() override
    {
        MDVRX = nullptr;
        TModuloDatos::VisorDetalle() = nullptr;
        delete forma;
        // Set to null because the base's TearDown deletes the form again; deleting null does
        // nothing, deleting it twice would be an error. The peer goes after the form, which may
        // still use its service.
        forma = nullptr;
        punto.reset();
        DeCA::TearDown();
    }

    void Contestar(int estado, const QByteArray &cuerpo)
    {
        // Status and body are captured by copy: the answer is given when a request arrives, after
        // this function has returned.
        punto->Responder([estado, cuerpo](const PeticionHttpRecibida &) {
            RespuestaHttpPrueba r;
            r.estado = estado;
            r.tipo = "application/json";
            r.cuerpo = cuerpo;
            return r;
        });
    }

    std::unique_ptr<PuntoVRX> punto;
    QStringList pasos, paginas;
};

} // namespace

// Opened by class for a user with its right, the form sends, updates, re-notifies and deletes
// at the peer; each refusal the service answers is shown as the reply report, and each
// accepted command leaves its mark.
TEST_F(DeCAEnVRX, ElFormularioEnviaActualizaNotificaYEliminaEnElServicio)
{
    {
        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
    }
    // Removed first so that a user 9 left by an earlier run does not clash with the INSERT. An
    // empty list of barred programs is what gives the user the right.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Expediciones', '')"));
    const int anterior = CodigoUsuarioActual;
    CodigoUsuarioActual = 9;
    // The form is opened by its class name, as the program's menu would, which requires a
    // registered factory. Registering an empty one afterwards undoes it.
    RegistrarClaseFormulario<TfFACTFDCA>(QStringLiteral("TfFACTFDCA"));
    ASSERT_TRUE(ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Introducción de documentos DeCA")));
    QPointer<TfFACTFDCA> f = qobject_cast<TfFACTFDCA *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTFDCA"), QStringLiteral("fFACTFDCA")));
    RegistrarClaseFormulario(QStringLiteral("TfFACTFDCA"), TFabricaFormulario());
    // The user is put back before f is checked, because a failing assertion leaves the case at
    // once and would carry user 9 into the next ones.
    CodigoUsuarioActual = anterior;
    ASSERT_TRUE(f) << dialogos.join(u'\n').toStdString();
    // From here the fixture owns the form and deletes it.
    forma = f.data();
    f->AgregarDocumentoAux(20, QStringLiteral("NuevoDeCA,Albaran"));
    dialogos.clear();

    struct Paso
    {
        const char *metodo, *ruta;
        QString informe;
    };
    // The service's text shows as text.
    const QString rechazo = QStringLiteral("Title: Datos &lt;b&gt; Status: 400");
    // The reply behind the text above: title and status become "Title: ... Status: 400", and "<b>"
    // is escaped because the report is an HTML page and would otherwise take it for markup.
    const QByteArray problema = R"({"title":"Datos <b>","status":400})";
    int peticiones = 0;
    // Called once after each command. It expects exactly one new request, with this method and
    // path, and then empties the recorded reports for the next step.
    const auto comprobar = [&](const Paso &p) {
        const auto recibidas = punto->Peticiones();
        // The count goes up before comparing, so a command that sent nothing, or sent twice, fails
        // here.
        ASSERT_EQ(recibidas.size(), ++peticiones);
        EXPECT_EQ(recibidas.last().metodo, QByteArray(p.metodo));
        EXPECT_EQ(recibidas.last().ruta, QByteArray(p.ruta));
        EXPECT_EQ(recibidas.last().huellaCliente, punto->hacienda.huellaSha1.toUtf8());
        // The reply report is shown exactly when the service had something to say.
        EXPECT_EQ(informes, p.informe.isEmpty() ? QStringList()
                                                : QStringList{QStringLiteral("Informe de Respuesta|Interprete=HTML\r\nFormato=500,400")});
        if (!p.informe.isEmpty()) {
            EXPECT_TRUE(paginas.value(0).contains(p.informe)) << paginas.value(0).toStdString();
        }
        informes.clear();
        paginas.clear();
    };

    // Sending: refused first (the report, no Id), then accepted.
    Contestar(400, problema);
    respuestas = {QStringLiteral("SI")};
    f->pbEnviar_VRXClick(nullptr);
    comprobar({"POST", "/deca", rechazo});
    // A refusal must leave the Id empty; otherwise the next attempt would be taken for an update.
    EXPECT_EQ(f->Table1->FieldByName(QStringLiteral("Id"))->AsString(), QString());
    Contestar(201, R"({"id":"A1","pdfUrl":"https://vrx/a1.pdf"})");
    respuestas = {QStringLiteral("SI")};
    f->pbEnviar_VRXClick(nullptr);
    comprobar({"POST", "/deca", {}});
    EXPECT_EQ(f->Table1->FieldByName(QStringLiteral("Id"))->AsString(), QStringLiteral("A1"));
    // The link to the PDF is kept as a document attached to the DECA record under the name pdfURL,
    // where printing looks for it.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Ubicacion, Descripcion FROM DOCUTRON WHERE NombreTabla = 'DECA' AND Nombre = 'pdfURL'")),
              QStringList{QStringLiteral("https://vrx/a1.pdf|Enlace a PDF (VRX-DeCA)")});

    // Updating: the same command now puts the document at its identifier.
    Contestar(400, problema);
    respuestas = {QStringLiteral("SI")};
    f->pbEnviar_VRXClick(nullptr);
    // The Id stored by the accepted sending is now part of the path, and POST has become PUT.
    comprobar({"PUT", "/deca/A1", rechazo});
    Contestar(200, R"({"id":"A1","pdfUrl":"https://vrx/a1-v2.pdf"})");
    respuestas = {QStringLiteral("SI")};
    f->pbEnviar_VRXClick(nullptr);
    comprobar({"PUT", "/deca/A1", {}});
    // Still a single row: the new link takes the place of the first one instead of joining it.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Ubicacion FROM DOCUTRON WHERE NombreTabla = 'DECA' AND Nombre = 'pdfURL'")),
              QStringList{QStringLiteral("https://vrx/a1-v2.pdf")});

    // Re-notifying the carrier.
    Contestar(400, problema);
    f->pbEnviar2_NotificacionClick(nullptr);
    comprobar({"POST", "/deca/A1/resend-notification", rechazo});
    // An accepted notification has no body, and an empty body must not count as a refusal.
    Contestar(200, QByteArray());
    f->pbEnviar2_NotificacionClick(nullptr);
    comprobar({"POST", "/deca/A1/resend-notification", {}});
    // The carrier's notification data as copied into the document; the channel is stored as text
    // but travels as a number.
    EXPECT_EQ(punto->Peticiones().last().cuerpo, R"({"channel":0,"address":"avisos@ebro.es","name":"Ana"})");

    // Deleting: a refusal keeps the document here; the service's confirmation lets it go.
    Contestar(200, problema);
    respuestas = {QStringLiteral("SI")};
    f->Eliminar1Click(nullptr);
    comprobar({"DELETE", "/deca/A1", rechazo});
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|No se ha podido eliminar el registro."));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM DECA")), QStringList{QStringLiteral("1")});
    // No content at all is the confirmation that lets the local rows go.
    Contestar(204, QByteArray());
    respuestas = {QStringLiteral("SI")};
    f->Eliminar1Click(nullptr);
    comprobar({"DELETE", "/deca/A1", {}});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM DECA")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(Lineas().isEmpty());
    // No failure log was shown on the way.
    EXPECT_TRUE(pasos.isEmpty()) << pasos.join(u'\n').toStdString();
}

TEST_F(DeCA, UnDuplicadoNoTieneLineasNiId)
{
    // Values that show what is carried over: the plates and the remarks are expected in the copy,
    // while the logo choice goes back to "NO".
    TfFACTFDCA &f = DeCAValido({QStringLiteral("Logo=SI"), QStringLiteral("Observaciones=Primera\r\nSegunda~"),
                                QStringLiteral("MatriculaRemolque=R-1"), QStringLiteral("MatriculaSemiRemolque=S-1")});
    // An Id and an old date, so that the copy differs visibly: its Id is empty and its date is
    // today's.
    Ejecutar(QStringLiteral("UPDATE DECA SET Id = 'V-77', FechaTransporte = '2026-01-05'"));
    TModuloDatos::RefrescarTabla(f.Table1);
    f.pbDuplicarClick(nullptr);
    // The final "~" of the remarks comes out of the copy as a line break.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, Id, Logo, NombreTransportista, MatriculaRemolque, "
                                                     "MatriculaSemiRemolque, Observaciones FROM DECA WHERE NumeroDocumento = 2")),
              QStringList{QStringLiteral("2||NO|Transportes Ebro|R-1|S-1|Primera\r\nSegunda\r\n")});
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("FechaTransporte"))->AsDateTime(), Date());
    // The original has one line, for note 20, and it is not repeated: the copy starts without
    // documents.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LDECA WHERE NumeroDocumento = 2")),
              QStringList{QStringLiteral("0")});
    // A copy made with "&Agregar con Duplicación" has not been sent either.
    f.Table1->First();
    // The button's caption decides what AgregarClick does; with this one it starts from the record
    // shown, here number 1, which has an Id.
    f.Agregar->SetCaption(QStringLiteral("&Agregar con Duplicación"));
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Id"))->AsString(), QString());
    // The copy saved above took number 2, so the next one is 3.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger(), 3);
    f.pbCancelarClick(nullptr);
}

// A "~" typed in a text that is no memo is copied as it is; a memo keeps its line breaks.
TEST_F(DeCA, UnDuplicadoConservaLasTildesDeLosTextos)
{
    // Three plain texts with "~" and an address with a real line break; the four must come out of
    // the copy unchanged.
    TfFACTFDCA &f = DeCAValido({QStringLiteral("NombreTransportista=Ruta ~ Norte"), QStringLiteral("NombreCargador=Bodegas ~ Ribera"),
                                QStringLiteral("DireccionNotificacion=avisos~deca@bodegas.es"),
                                QStringLiteral("DireccionCargador=Calle Mayor 1\r\n26001 Logroño")});
    f.pbDuplicarClick(nullptr);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NombreTransportista, NombreCargador, DireccionNotificacion, DireccionCargador "
                                                     "FROM DECA WHERE NumeroDocumento = 2")),
              QStringList{QStringLiteral("Ruta ~ Norte|Bodegas ~ Ribera|avisos~deca@bodegas.es|Calle Mayor 1\r\n26001 Logroño")});
}

TEST_F(DeCA, ElCanalSeMuestraPorSuNombre)
{
    const struct
    {
        // An unknown code and an empty one both give an empty name, so neither is shown as Email
        // by mistake.
        const char *codigo, *nombre;
    } casos[] = {{"0", "Email"}, {"1", "SMS"}, {"2", "WhatsApp"}, {"3", ""}, {"", ""}};
    for (const auto &c : casos) EXPECT_EQ(NombreCanalNotificacion(QString::fromLatin1(c.codigo)), QString::fromLatin1(c.nombre));
}

// ---- Printing the service's PDF ------------------------------------------------------------------

namespace {

// Adds a printer that writes PDF files and a temporary folder to DeCA, so that a case can count
// the jobs printed and see whether a download was left behind.
class ImpresionDeCA : public DeCA
{
protected:
    void SetUp() override
    {
        DeCA::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(temporal.isValid() && trabajosDir.isValid());
        // Downloads go to one folder and print jobs to another, so that a job's file is not
        // mistaken for a forgotten download.
        DirectorioTemporalWindows = temporal.path();
        ServiciosImpresoras().nombres = [] { return QStringList{QStringLiteral("PDF")}; };
        ServiciosImpresoras().porDefecto = [] { return QStringLiteral("PDF"); };
        // Hands out a new device per job. The number is the count before adding, so the first file
        // is trabajo0.pdf. The vector owns the devices and the caller gets a plain pointer, which
        // stays valid when the vector grows.
        ServiciosImpresoras().dispositivoTrabajo = [this](const QString &) {
            auto dispositivo = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            dispositivo->setOutputFormat(QPrinter::PdfFormat);
            dispositivo->setOutputFileName(trabajosDir.filePath(QStringLiteral("trabajo%1.pdf").arg(trabajos.size())));
            trabajos.push_back(std::move(dispositivo));
            return trabajos.back().get();
        };
        // Has to come after the hooks above, as the printer is chosen from the list and the
        // default they supply.
        SeleccionarImpresoraPorDefecto();
        TPrintDialog::AlEjecutar() = [](TPrintDialog &) { return true; };
    }
    void TearDown() override
    {
        TPrintDialog::AlEjecutar() = nullptr;
        ServiciosImpresoras() = TServiciosImpresoras{};
        // Chosen again once the hooks are back to their defaults, so that the test's "PDF" printer
        // does not stay selected.
        SeleccionarImpresoraPorDefecto();
        trabajos.clear();
        DirectorioTemporalWindows.clear();
        DeCA::TearDown();
    }

    void Enlace(const QString &direccion)
    {
        // Leaves one link at a time, tied to document 1, the number DeCAValido gives. An empty
        // address still makes a row, which tests a link without content.
        Ejecutar(QStringLiteral("DELETE FROM DOCUTRON"));
        Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion) VALUES ('DECA', '1', 'pdfURL', '")
                 + QString(direccion).replace(u'\'', QStringLiteral("''")) + QStringLiteral("')"));
    }

    QStringList Temporales() const { return QDir(temporal.path()).entryList(QDir::Files); }

    QTemporaryDir temporal, trabajosDir;
    std::vector<std::unique_ptr<QPrinter>> trabajos;
};

} // namespace

TEST_F(ImpresionDeCA, ElPDFDelServicioSeDescargaYSeImprime)
{
    // The server's handler keeps a reference to these bytes, so they are declared before it and
    // outlive it.
    const QByteArray pdf = PDFDeUnaPagina();
    ServidorHttpPrueba servidor([&pdf](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        if (p.ruta == "/deca/1.pdf") {
            r.tipo = "application/pdf";
            r.cuerpo = pdf;
        } else if (p.ruta == "/deca/texto") {
            // Answers 200 with a page instead of a PDF, to show that a successful status is not
            // enough to print.
            r.tipo = "text/html";
            r.cuerpo = "<html>no</html>";
        } else {
            r.estado = 404;
            r.cuerpo = "no";
        }
        return r;
    });
    TfFACTFDCA &f = DeCAValido();
    // Not sent yet: no PDF.
    f.pbImprimirClick(nullptr);
    // Without an Id the form stops there, whether or not a link exists.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|El documento DeCA no se ha enviado al servicio de VRX. Aún no se dispone de PDF.")});
    Ejecutar(QStringLiteral("UPDATE DECA SET Id = 'V-77'"));
    TModuloDatos::RefrescarTabla(f.Table1);

    struct Caso
    {
        QString enlace, aviso;
        // Total of jobs so far, not those of this case: the first one prints and the rest must
        // leave the total at 1.
        size_t trabajos;
    };
    const QString sinEnlace = QStringLiteral("A|No se ha encontrado el enlace al PDF del documento DeCA.");
    const Caso casos[] = {
        {servidor.Direccion(QStringLiteral("/deca/1.pdf")), QString(), 1},
        {servidor.Direccion(QStringLiteral("/deca/2.pdf")), QStringLiteral("A|No se ha podido descargar el PDF del documento DeCA (404 Not Found)."), 1},
        {servidor.Direccion(QStringLiteral("/deca/texto")), QStringLiteral("A|No se ha podido descargar el PDF del documento DeCA (200 OK)."), 1},
        // Links to files or other schemes are not fetched.
        {QStringLiteral("ftp://127.0.0.1/deca.pdf"), sinEnlace, 1},
        {QStringLiteral("file:///etc/passwd"), sinEnlace, 1},
        {QStringLiteral("/tmp/deca.pdf"), sinEnlace, 1},
        {QStringLiteral("httpx://127.0.0.1/deca.pdf"), sinEnlace, 1},
        {QString(), sinEnlace, 1},
    };
    int peticiones = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.enlace.toStdString());
        Enlace(c.enlace);
        dialogos.clear();
        f.pbImprimirClick(nullptr);
        EXPECT_EQ(dialogos, c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        EXPECT_EQ(trabajos.size(), c.trabajos);
        // The downloaded file is gone each time.
        EXPECT_TRUE(Temporales().isEmpty()) << Temporales().join(u',').toStdString();
        // Counts the requests that should have reached the server: the first three cases add one
        // each and the others none, so a refused link is seen to cause no traffic. "httpx" shows
        // that beginning with "http" is not enough.
        if (c.enlace.startsWith(QLatin1String("http://127.0.0.1"))) ++peticiones;
        EXPECT_EQ(servidor.peticiones().size(), peticiones);
    }
    EXPECT_EQ(servidor.peticiones().value(0).metodo, QByteArray("GET"));

    // While the header is edited nothing is printed.
    f.Table1->Edit();
    dialogos.clear();
    f.pbImprimirClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Debe guardar los datos antes de imprimir el documento")});
    f.Table1->Cancel();
}

TEST_F(DeCA, ImportarPreguntaElTipoYBuscaElDocumento)
{
    QString tipo = QStringLiteral("Consignacion");
    Variant elegido = Variant(QStringLiteral("30"));
    QStringList buscadas;
    // Takes the place of the list of types and also checks what the form offers. It returns tipo
    // by reference to the local variable, so the case can change the choice between imports.
    DialogosNucleo().seleccionOpciones = [&tipo](TfGENEINIC &, const QString &parametros, const QString &datos) {
        EXPECT_EQ(parametros, QStringLiteral("Titulo=Tipo de Documento Auxiliar\r\nFormato=0,0,300,0\r\nOpciones=XXX"));
        EXPECT_EQ(datos, QStringLiteral("Albaran\r\nConsignacion\r\nCompras"));
        return tipo;
    };
    DialogosNucleo().buscarRegistroConFiltro = [&](const QString &tabla, int, const QString &, const QString &) {
        buscadas << tabla;
        return elegido;
    };
    TfFACTFDCA &f = DeCAValido();
    // "NO": the consignment note joins the DeCA shown.
    respuestas = {QStringLiteral("NO")};
    f.pbImportar_DocumentoAuxClick(nullptr);
    // The type chosen decides the table searched: ALBACOP for a consignment note, PEDIDOC for a
    // purchase order.
    EXPECT_EQ(buscadas, QStringList{QStringLiteral("ALBACOP")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux FROM LDECA "
                                                     "ORDER BY NumeroDocumentoAux")),
              (QStringList{QStringLiteral("1|Albaran|20"), QStringLiteral("1|Consignacion|30")}));
    // "SI": a new DeCA for the purchase order; a cancelled search or no type changes nothing.
    tipo = QStringLiteral("Compras");
    elegido = Variant(QStringLiteral("12"));
    respuestas = {QStringLiteral("SI")};
    f.pbImportar_DocumentoAuxClick(nullptr);
    // Null is a cancelled search: the table was searched but nothing may be added, although a new
    // DeCA had been asked for.
    elegido = Variant::null();
    respuestas = {QStringLiteral("SI")};
    f.pbImportar_DocumentoAuxClick(nullptr);
    tipo.clear();
    f.pbImportar_DocumentoAuxClick(nullptr);
    // Three searches for four imports: without a type the form does not get as far as searching.
    EXPECT_EQ(buscadas, (QStringList{QStringLiteral("ALBACOP"), QStringLiteral("PEDIDOC"), QStringLiteral("PEDIDOC")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux FROM LDECA "
                                                     "WHERE NumeroDocumento = 2")),
              QStringList{QStringLiteral("2|Compras|12")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM DECA")), QStringList{QStringLiteral("2")});
    // Both hooks refer to variables of this case and the fixture's TearDown does not reset them,
    // so they are cleared here.
    DialogosNucleo().seleccionOpciones = nullptr;
    DialogosNucleo().buscarRegistroConFiltro = nullptr;
}

TEST_F(DeCA, UnaLineaSinDocumentoNoSeGrabaYOtraSeEliminaConCtrlSupr)
{
    TfFACTFDCA &f = DeCAValido();
    f.Table2->Append();
    // Called directly on the line table, as the form does when a line is finished; the new line
    // has no document number yet.
    f.GrabarDatos(f.Table2);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Número de Documento Auxiliar es un dato obligatorio!")});
    // The line stays as typed; a document number that exists lets it go.
    ASSERT_TRUE(EnEdicion(f.Table2));
    f.Table2->FieldByName(QStringLiteral("TipoDocumentoAux"))->SetAsString(QStringLiteral("Compras"));
    f.Table2->FieldByName(QStringLiteral("NumeroDocumentoAux"))->SetAsInteger(12);
    // Saved without a weight: a missing amount is a matter for the validation before sending, not
    // for storing the line.
    f.GrabarDatos(f.Table2);
    // The next line is open for entry; it is dropped here.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    // Without this the empty new line would stay pending and get in the way of the search below.
    f.Table2->Cancel();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LDECA")), QStringList{QStringLiteral("2")});
    dialogos.clear();
    f.Table2->Locate(QStringLiteral("NumeroDocumentoAux"), Variant(12));
    respuestas = {QStringLiteral("SI")};
    // Passed by reference: the handler sets it to 0 to show that the key has been dealt with, so
    // the grid does not act on it as well.
    int tecla = Qt::Key_Delete;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::ControlModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|Esta seguro de querer eliminar la linea?")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroDocumentoAux FROM LDECA")), QStringList{QStringLiteral("20")});
}
