// The EDI service providers against peers of the test on 127.0.0.1: EDIVERSA and NexMart as
// FTP servers (passive, MLSD and LIST), EDICOM as an HTTP service; the LOGEDI rows, the
// inbound list with its customers, and the providers' passwords kept encrypted.
#include "DelinsPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/ServidorFtpPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Drives the EDI data module's send, check, list and download calls against servers started inside
// the test, and judges them by what they leave behind: LOGEDI rows, files in the mailbox folder,
// rows of the list table, and the orders or requests the servers recorded. SetUp prepares the
// mailbox, the FTP server over it and one outgoing file. A case then stores its provider sections
// with Cfg, puts remote files in place with Remoto and calls MDOdette, in that order. The EDICOM
// cases start their own HTTP server, whose address goes into the configuration.
class TransporteEDI : public AlmacenMensajes
{
protected:
    // Appends to the base fixture's list instead of replacing it, so the tables the base asks for
    // are still requested along with LOGEDI.
    QStringList TablasMas() const override
    {
        return AlmacenMensajes::TablasMas() + QStringList{QStringLiteral("LOGEDI")};
    }
    void SetUp() override
    {
        AlmacenMensajes::SetUp();
        // A skip or a failed assertion in the base SetUp returns from that function alone. Without
        // this test the code below would go on to start a server on a half-built fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        buzon = dir.filePath(QStringLiteral("buzon"));
        // The EDIVERSA send leaves its file in UPLOAD and does not create the folder, so it has to
        // exist beforehand. mkpath also creates the mailbox root that the server is given below.
        ASSERT_TRUE(QDir().mkpath(buzon + QStringLiteral("/UPLOAD")));
        ASSERT_TRUE(QDir().mkpath(buzon + QStringLiteral("/NEXMART/BAJADA")));
        // The apostrophe in the password is deliberate test data: it has to come through storage
        // in the database and the login unchanged. The same literal is written in SeccionFTP, and
        // the two must agree.
        ftp = std::make_unique<ServidorFtpPrueba>(buzon, QStringLiteral("vuvuri"), QStringLiteral("s3cr'eto"));
        enviado = dir.filePath(QStringLiteral("ORDERS1.EDI"));
        // The stream is a local, so leaving SetUp closes it and flushes the text to disk before a
        // case sends the file.
        QFile f(enviado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("UNH+1+DESADV'\r\n");
    }

    // Needs the running server, because the port is asked of it at the time of the call. The text
    // ends in a line break, so further keys can follow in extra and two sections can be joined
    // with a plain +, as the list case does.
    QString SeccionFTP(const char *nombre, const QString &extra = QString()) const
    {
        return QStringLiteral("[%1]\r\nServidor=127.0.0.1\r\nPuerto=%2\r\nUsuario=vuvuri\r\nClaveAcceso=s3cr'eto\r\n")
                   .arg(QString::fromLatin1(nombre))
                   .arg(ftp->puerto())
            + extra;
    }

    // Stores CfgEDI through the parameters' table, as the parameters' form does.
    void Cfg(const QString &texto)
    {
        TKRMTable *p = MDOdette->Parametros;
        // The assignment below replaces the whole CfgEDI text, so a second Cfg in the same case
        // drops the sections of the first. Going through Edit and Post matters: after it the clear
        // ClaveAcceso is found encrypted in PARAODET.
        TModuloDatos::RefrescarTabla(p, QStringLiteral("Apertura/Cierre"));
        p->First();
        p->Edit();
        p->FieldByName(QStringLiteral("CfgEDI"))->SetAsString(texto);
        p->Post();
    }

    // The name is relative to the mailbox root and may include a subfolder, which must already
    // exist. An existing file is overwritten. The file is closed on return, so the server can
    // serve the full content to the next call.
    void Remoto(const QString &nombre, const QByteArray &contenido)
    {
        QFile f(QDir(buzon).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    // Columns come back joined by bars, so a row without a provider identifier ends in a bare bar,
    // as in "Albaran|ALB-40|Retenido|". Ordering by Id gives the comparisons a fixed sequence.
    QStringList Log() { return Filas(QStringLiteral("SELECT TipoDocumento, NumeroDocumento, Situacion, IdDocumentoEDI FROM LOGEDI ORDER BY Id")); }

    // The caller's list table.
    std::unique_ptr<TKRMTable> Lista()
    {
        // The key is provider plus identifier: two providers may use the same identifier, but one
        // provider cannot list it twice. The table is created here, so a case calls this once.
        Ejecutar(QStringLiteral("CREATE TABLE LISTAEDI (IdDocumento VARCHAR(255) NOT NULL, Fecha DATETIME, Hora DATETIME, "
                                "CodigoCliente INT, NombreCliente VARCHAR(100), Origen VARCHAR(10) NOT NULL, Tamanio INT, "
                                "Referencia VARCHAR(255), RutaArchivo VARCHAR(255), Estado VARCHAR(20), "
                                "PRIMARY KEY (Origen, IdDocumento))"));
        // The caller owns the table and lends it to GetListaDocumentosEDI as a plain pointer. It
        // is handed over already open.
        auto t = std::make_unique<TKRMTable>();
        t->SetDatabaseName(nucleo->Database->DatabaseName());
        t->SetTableName(QStringLiteral("LISTAEDI"));
        t->Open();
        return t;
    }

    QString buzon, enviado;
    std::unique_ptr<ServidorFtpPrueba> ftp;
};

TEST_F(TransporteEDI, SinSeccionesNadaEstaConfigurado)
{
    // One key stands before the first section and the [edicom] header has no keys under it.
    // Neither is enough for a provider to count as configured.
    Cfg(QStringLiteral("Servidor=127.0.0.1\r\n[edicom]"));
    EXPECT_FALSE(MDOdette->TieneConexionEDICOM());
    EXPECT_FALSE(MDOdette->TieneConexionEDIVERSA());
    EXPECT_FALSE(MDOdette->TieneConexionNEXMART());
    auto lista = Lista();
    MDOdette->GetListaDocumentosEDI(lista.get());
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM LISTAEDI")), QStringList{QStringLiteral("0")});
    QString msg;
    // A provider name that is not known gives false from both sending and downloading, not an
    // exception.
    EXPECT_FALSE(MDOdette->EnviarDocumentoEDI(QStringLiteral("OTRA"), enviado, QStringLiteral("R"), QStringLiteral("R"),
                                              QStringLiteral("Albaran"), QStringLiteral("40"), msg, QString()));
    EXPECT_FALSE(MDOdette->DescargarDocumentoEDI(QStringLiteral("1"), QStringLiteral("R"), enviado, QStringLiteral("OTRA")));
}

TEST_F(TransporteEDI, EdiversaEnviaYComprueba)
{
    Cfg(SeccionFTP("EDIVERSA"));
    // The clear password was stored encrypted; the session logs in with its clear value.
    const QString guardado = Filas(QStringLiteral("SELECT CfgEDI FROM PARAODET")).join(QString());
    // The text was read by SQL and not through the parameters' table, so this looks at what is
    // really stored. The KRMSEC1: prefix marks an encrypted value.
    EXPECT_FALSE(guardado.contains(QStringLiteral("s3cr'eto")));
    EXPECT_TRUE(guardado.contains(QStringLiteral("ClaveAcceso=KRMSEC1:")));
    QString msg;
    ASSERT_TRUE(MDOdette->EnviarDocumentoEDI(QStringLiteral("EDIVERSA"), enviado, QStringLiteral("R"), QStringLiteral("ALB-40"),
                                             QStringLiteral("Albaran"), QStringLiteral("40"), msg, QString()));
    QFile subido(buzon + QStringLiteral("/UPLOAD/ORDERS1.EDI"));
    ASSERT_TRUE(subido.open(QIODevice::ReadOnly));
    EXPECT_EQ(subido.readAll(), QByteArray("UNH+1+DESADV'\r\n"));
    // For EDIVERSA the upload itself writes no row; the later check of the acknowledgements does.
    // EDICOM differs: there the send writes it.
    EXPECT_TRUE(Log().isEmpty());

    // Neither acknowledgement: held back.
    EXPECT_FALSE(MDOdette->ComprobarDocumentoEDIVERSA(enviado, QStringLiteral("ALB-40"), QStringLiteral("Albaran"), msg));
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Albaran|ALB-40|Retenido|")});

    // A delivery status without "DSN OK": its text, no row.
    Remoto(QStringLiteral("ORDERS1.DSN"), "DSN ERROR 42");
    EXPECT_FALSE(MDOdette->ComprobarDocumentoEDIVERSA(enviado, QStringLiteral("ALB-40"), QStringLiteral("Albaran"), msg));
    EXPECT_EQ(msg, QStringLiteral("Error: DSN ERROR 42\r\n"));
    EXPECT_EQ(Log().size(), 1);
    // The failed status is taken off the mailbox as well. If it stayed, the next check would read
    // the old error again.
    EXPECT_FALSE(QFile::exists(QDir(buzon).filePath(QStringLiteral("ORDERS1.DSN"))));

    // The disposition alone is enough; it is taken off the mailbox.
    Remoto(QStringLiteral("ORDERS1.MDN"), "MDN");
    EXPECT_TRUE(MDOdette->ComprobarDocumentoEDIVERSA(enviado, QStringLiteral("ALB-40"), QStringLiteral("Albaran"), msg));
    EXPECT_FALSE(QFile::exists(QDir(buzon).filePath(QStringLiteral("ORDERS1.MDN"))));
    // A good delivery status, with its disposition.
    Remoto(QStringLiteral("ORDERS1.DSN"), "Estado: DSN OK");
    Remoto(QStringLiteral("ORDERS1.MDN"), "MDN");
    // The acknowledgement names come from the sent file, not from the reference: ORDERS1.EDI leads
    // to ORDERS1.DSN and ORDERS1.MDN even though the reference is now ALB-41.
    EXPECT_TRUE(MDOdette->ComprobarDocumentoEDIVERSA(enviado, QStringLiteral("ALB-41"), QStringLiteral("Albaran"), msg));
    // Checks add rows and do not update earlier ones: ALB-40 keeps its Retenido row and gains an
    // Enviado row after it. The failed status in between left none.
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("Albaran|ALB-40|Retenido|"), QStringLiteral("Albaran|ALB-40|Enviado|"),
                                  QStringLiteral("Albaran|ALB-41|Enviado|")}));
    EXPECT_TRUE(QDir(buzon).entryList(QDir::Files).isEmpty());
    const QStringList o = ftp->ordenes();
    EXPECT_TRUE(o.contains(QStringLiteral("RETR ORDERS1.DSN")));
    EXPECT_TRUE(o.contains(QStringLiteral("RETR ORDERS1.MDN")));
    // The search uses the part of the password before its apostrophe, so a doubled or escaped
    // quote could not hide it from the comparison.
    for (const QString &orden : o) EXPECT_FALSE(orden.contains(QStringLiteral("s3cr"))) << orden.toStdString();
}

// Three failures reach the caller in different ways: an absent upload folder raises
// ETransporteEDI, a port that is not a number raises EConvertError, and a refused connection
// returns false. Code calling the send has to handle both exceptions and the result.
TEST_F(TransporteEDI, EdiversaSinCarpetaDeSubidaOPuertoNoNumerico)
{
    Cfg(SeccionFTP("EDIVERSA"));
    // rmdir removes a folder only when it is empty, which holds here because nothing has been
    // uploaded yet in this case.
    QDir(buzon).rmdir(QStringLiteral("UPLOAD"));
    QString msg;
    EXPECT_THROW(MDOdette->EnviarDocumentoEDI(QStringLiteral("EDIVERSA"), enviado, QStringLiteral("R"), QStringLiteral("R"),
                                              QStringLiteral("Albaran"), QStringLiteral("40"), msg, QString()),
                 ETransporteEDI);
    Cfg(QStringLiteral("[EDIVERSA]\r\nServidor=127.0.0.1\r\nPuerto=veintiuno\r\n"));
    EXPECT_THROW(MDOdette->ComprobarDocumentoEDIVERSA(enviado, QStringLiteral("R"), QStringLiteral("Albaran"), msg), EConvertError);
    // A server that is not there: false, nothing logged.
    Cfg(QStringLiteral("[EDIVERSA]\r\nServidor=127.0.0.1\r\nPuerto=1\r\n"));
    EXPECT_FALSE(MDOdette->EnviarDocumentoEDI(QStringLiteral("EDIVERSA"), enviado, QStringLiteral("R"), QStringLiteral("R"),
                                              QStringLiteral("Albaran"), QStringLiteral("40"), msg, QString()));
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(TransporteEDI, ListaDeEdiversaYNexMart)
{
    // Both providers share one server and differ by folder: NexMart reads the one named in
    // CarpetaBajada, EDIVERSA the root. The subfolders of the root must not turn up as EDIVERSA
    // documents.
    Cfg(SeccionFTP("EDIVERSA") + SeccionFTP("NEXMART", QStringLiteral("CarpetaBajada=NEXMART/BAJADA\r\n")));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = 'NumeroBuzonPVA=123' WHERE Codigo = 9"));
    // "B_C" is a mailbox of its own: its "_" matches no other character.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CadenaConexionEDI) VALUES (11, 'Otro', 'A=1\r\nNumeroBuzonPVA=BXC\r\nZ=2')"));
    // X_1.DSN and y.mdn are acknowledgements and stay off the list, whatever the case of the
    // extension. The content is three bytes long, hence the size of 3 in the expected rows.
    for (const char *nombre : {"ORD_123_456_789.EDI", "A_B_C_D_E_F", "X_1.DSN", "y.mdn", "SOLO.EDI", "P_PUERTA 5_2_77.EDI"})
        Remoto(QString::fromLatin1(nombre), "UNA");
    // The server announces a name that climbs out of the folder. No row may come from it.
    ftp->AnadirLineaMLSD(QStringLiteral("type=file;size=3;modify=20250301101500;create=x;perm=r;unique=9;unix.mode=0644; ../x"));
    Remoto(QStringLiteral("NEXMART/BAJADA/pedido1.xml"), "<x/>");
    auto lista = Lista();
    MDOdette->GetListaDocumentosEDI(lista.get());
    const QStringList filas = Filas(QStringLiteral("SELECT Origen, IdDocumento, CodigoCliente, NombreCliente, Referencia, Tamanio, "
                                                   "Estado FROM LISTAEDI WHERE Origen = 'EDIVERSA' ORDER BY Referencia"));
    // With four parts between underscores, the second is the mailbox and the last the identifier:
    // ORD_123_456_789.EDI gives mailbox 123, customer 9, and 789.EDI. With six, A_B_C_D_E_F gives
    // mailbox B_C and identifier E; customer 11 has BXC, which an SQL pattern would have matched,
    // so the code stays 0. A name without underscores gives itself less its extension.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("EDIVERSA|E|0||A_B_C_D_E_F|3|"),
                                  QStringLiteral("EDIVERSA|789.EDI|9|Sin EDI|ORD_123_456_789.EDI|3|"),
                                  QStringLiteral("EDIVERSA|77.EDI|7|O'Neill Motor|P_PUERTA 5_2_77.EDI|3|"),
                                  QStringLiteral("EDIVERSA|SOLO|0||SOLO.EDI|3|")}));
    const QStringList nexmart = Filas(QStringLiteral("SELECT IdDocumento, Estado, CodigoCliente FROM LISTAEDI WHERE Origen = 'NEXMART'"));
    ASSERT_EQ(nexmart.size(), 1);
    EXPECT_TRUE(nexmart[0].contains(QStringLiteral("pedido1.xml")));
    EXPECT_TRUE(nexmart[0].endsWith(QStringLiteral("|Pendiente|0")));
}

TEST_F(TransporteEDI, EdiversaDescarga)
{
    Cfg(SeccionFTP("EDIVERSA"));
    Remoto(QStringLiteral("ORD_123_456_789.EDI"), "UNH+1+ORDERS'");
    const QString destino = dir.filePath(QStringLiteral("bajado.edi"));
    // A reference holding a path is refused with false.
    EXPECT_FALSE(MDOdette->DescargarDocumentoEDI(QStringLiteral("789"), QStringLiteral("../ORD.EDI"), destino, QStringLiteral("EDIVERSA")));
    // The file is fetched by its reference; the identifier 789 is not its name. Success also
    // removes it from the mailbox, so a download cannot simply be repeated.
    EXPECT_TRUE(MDOdette->DescargarDocumentoEDI(QStringLiteral("789"), QStringLiteral("ORD_123_456_789.EDI"), destino,
                                                QStringLiteral("EDIVERSA")));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("UNH+1+ORDERS'"));
    EXPECT_FALSE(QFile::exists(QDir(buzon).filePath(QStringLiteral("ORD_123_456_789.EDI"))));
    // Not there: 11 tries, then false.
    EXPECT_FALSE(MDOdette->DescargarDocumentoEDI(QStringLiteral("1"), QStringLiteral("NADA.EDI"), destino, QStringLiteral("EDIVERSA")));
    // Counted from the orders the server received: a first attempt and ten more, all within the
    // single call.
    EXPECT_EQ(ftp->ordenes().filter(QStringLiteral("RETR NADA.EDI")).size(), 11);
}

TEST_F(TransporteEDI, EdicomEnviaConDominioYRegistra)
{
    // The handler below captures these by reference. Declared before the server, they are
    // destroyed after it and stay valid for as long as it can answer.
    QStringList destinatarios, nombres;
    bool fallar = false;
    ServidorHttpPrueba servicio([&](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        const QJsonObject o = QJsonDocument::fromJson(p.cuerpo).object();
        destinatarios << o.value(QStringLiteral("destinatario")).toString();
        nombres << o.value(QStringLiteral("nombre")).toString();
        if (fallar) {
            r.estado = 500;
            r.cuerpo = "{\"error\": \"Buzón bloqueado\"}";
        } else {
            r.cuerpo = "{\"identificador\": \"ED-77\"}";
        }
        return r;
    });
    Cfg(QStringLiteral("[EDICOM]\r\nUrl=") + servicio.Direccion(QStringLiteral("/edi"))
        + QStringLiteral("\r\nUsuario=vuvuri\r\nClaveAcceso=k3y\r\nDominio=vuvuri.es\r\nEsquema=DESADV\r\n"));
    QString msg;
    EXPECT_TRUE(MDOdette->EnviarDocumentoEDI(QStringLiteral("EDICOM"), enviado, QStringLiteral("8400000000011"), QStringLiteral("R-1"),
                                             QStringLiteral("Albaran"), QStringLiteral("40"), msg,
                                             QStringLiteral("SinDialogo;NombreFichero=DESADV40.EDI")));
    EXPECT_TRUE(MDOdette->EnviarDocumentoEDI(QStringLiteral("EDICOM"), enviado, QStringLiteral("buzon@otro.es"), QStringLiteral("R-2"),
                                             QStringLiteral("Albaran"), QStringLiteral("41"), msg, QString()));
    EXPECT_EQ(destinatarios, (QStringList{QStringLiteral("8400000000011@vuvuri.es"), QStringLiteral("buzon@otro.es")}));
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("DESADV40.EDI"), QString()}));
    // The row takes the document number, 40, and not the reference R-1, together with the
    // identifier the service answered.
    EXPECT_EQ(Log(), (QStringList{QStringLiteral("Albaran|40|Enviado|ED-77"), QStringLiteral("Albaran|41|Enviado|ED-77")}));
    // A refusal: its text, shown unless "SinDialogo", no row.
    fallar = true;
    // Dialogs recorded so far are dropped, so the check that none was shown speaks of the refusal
    // alone.
    dialogos.clear();
    EXPECT_FALSE(MDOdette->EnviarDocumentoEDI(QStringLiteral("EDICOM"), enviado, QStringLiteral("x"), QStringLiteral("R-3"),
                                              QStringLiteral("Albaran"), QStringLiteral("42"), msg, QStringLiteral("SinDialogo")));
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Error:"))) << msg.toStdString();
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_FALSE(MDOdette->EnviarDocumentoEDI(QStringLiteral("EDICOM"), enviado, QStringLiteral("x"), QStringLiteral("R-3"),
                                              QStringLiteral("Albaran"), QStringLiteral("42"), msg, QString()));
    EXPECT_TRUE(Mostrado(QStringLiteral("Buzón bloqueado")));
    EXPECT_EQ(Log().size(), 2);
}

} // namespace

namespace {

TEST_F(TransporteEDI, EdicomListaYDescarga)
{
    QStringList rutas;
    ServidorHttpPrueba servicio([&](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        rutas << QString::fromUtf8(p.metodo + ' ' + p.ruta);
        // The list request carries a query string, which sets it apart from the two paths below.
        // Content is asked for by reference, R-1, while the confirmation is posted by identifier,
        // ED-1; mixing them up ends in the 404 branch.
        if (p.ruta.startsWith("/edi/documentos?"))
            r.cuerpo = "{\"documentos\": [{\"identificador\": \"ED-1\", \"fecha\": \"2025-03-10\", \"hora\": \"10:15:30\", "
                       "\"remitente\": \"BUZON7@cliente.es\", \"tamanio\": 1250, \"referencia\": \"R-1\"}, "
                       "{\"identificador\": \"ED-2\", \"fecha\": \"2025-03-11\", \"hora\": \"08:00:00\", "
                       "\"remitente\": \"nadie@otro.es\", \"tamanio\": 12, \"referencia\": \"R-2\"}]}";
        else if (p.ruta.startsWith("/edi/documentos/R-1/contenido")) r.cuerpo = "UNA:+.? '";
        else if (p.ruta == "/edi/documentos/ED-1/confirmacion") r.cuerpo = "{}";
        else {
            r.estado = 404;
            r.cuerpo = "{\"error\": \"No existe\"}";
        }
        return r;
    });
    Cfg(QStringLiteral("[EDICOM]\r\nUrl=") + servicio.Direccion(QStringLiteral("/edi"))
        + QStringLiteral("\r\nUsuario=vuvuri\r\nClaveAcceso=k3y\r\nDominio=vuvuri.es\r\nEsquema=ORDERS\r\n"));
    auto lista = Lista();
    MDOdette->GetListaDocumentosEDI(lista.get());
    EXPECT_EQ(Filas(QStringLiteral("SELECT Origen, IdDocumento, CodigoCliente, NombreCliente, Referencia, Tamanio FROM LISTAEDI "
                                   "ORDER BY IdDocumento")),
              (QStringList{QStringLiteral("EDICOM|ED-1|7|O'Neill Motor|R-1|1250"), QStringLiteral("EDICOM|ED-2|0||R-2|12")}));
    const QString destino = dir.filePath(QStringLiteral("r1.edi"));
    EXPECT_TRUE(MDOdette->DescargarDocumentoEDI(QStringLiteral("ED-1"), QStringLiteral("R-1"), destino, QStringLiteral("EDICOM")));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("UNA:+.? '"));
    // A download is confirmed to the service with a POST of its own.
    EXPECT_TRUE(rutas.contains(QStringLiteral("POST /edi/documentos/ED-1/confirmacion")));
    dialogos.clear();
    EXPECT_FALSE(MDOdette->DescargarDocumentoEDI(QStringLiteral("ED-9"), QStringLiteral("R-9"), destino, QStringLiteral("EDICOM")));
    EXPECT_TRUE(Mostrado(QStringLiteral("No existe")));
    // The handler records method and path, so this covers the addresses requested and says nothing
    // of headers or bodies.
    for (const QString &r : rutas) EXPECT_FALSE(r.contains(QStringLiteral("k3y")));
}

} // namespace
