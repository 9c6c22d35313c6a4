// The customers' FTP mailbox against an FTP server of the test on 127.0.0.1 in active mode:
// the download into the inbox with the remote deletion, names that may not become local paths,
// a listing read by its columns, the local list, the import and the access to the message, and
// the uploads with their archive and the failures that keep the local file.
#include "ImportacionEDIPrueba.h"
#include "PedidosEDIMotoresPrueba.h"

#include "edi/ODETCFTP.h"
#include "edi/ODETDELI.h"
#include "edi/ODETIMPE.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/modulo/Genemodu.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/db/Field.h"
#include "platform/ui/Edit.h"
#include "platform/ui/StatusBar.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorFtpPrueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>

#include <memory>

namespace {

// Returns one DELFOR message as raw bytes. Both arguments are pasted in unescaped, so a number
// with an apostrophe has to arrive with its release character: "N?'1" is read back as N'1. The
// trailing CRLF lets two results be joined into one file with two messages.
QByteArray ContenidoMensaje(const char *numero, const char *fecha)
{
    // An apostrophe ends an EDIFACT segment and "?" releases the next character, so PROV?'1 is the
    // supplier code PROV'1 and not the end of the NAD segment.
    return QByteArray("UNH+1+DELFOR:D'BGM+241+") + numero + '+' + fecha
           + "'NAD+SU+PROV?'1'LOC+11+PUERTA 5'LIN+1++ALT-1:IN'QTY+1:12.5'DTM+2:20250310:102'\r\n";
}

// Customer 7's connection text with its mailbox password in clear, as older versions kept it.
const QStringList kCadenaEnClaro = {QStringLiteral("CodigoConfigEDIPedidosAbiertos=A1"), QStringLiteral("DireccionFTP=127.0.0.1"),
                                    QStringLiteral("CodigoUsuarioFTP=edi"), QStringLiteral("ClaveAccesoFTP=cl@ve'1"),
                                    QStringLiteral("CarpetaBajadaFTP=/a/b"), QStringLiteral("CarpetaSubidaFTPRespuestaPedidos=up")};

// The stored text: the password encrypted, every other line as it was, in order.
void EsperarCifrada(const QString &guardada)
{
    // The search stops before the apostrophe of the password, so a doubled or escaped apostrophe
    // in the stored text could not hide it.
    EXPECT_FALSE(guardada.contains(QStringLiteral("cl@ve"))) << guardada.toStdString();
    const QStringList lineas = guardada.split(QStringLiteral("\r\n"));
    // The loop indexes the expected list by position, so a different number of lines has to stop
    // here. In a helper this leaves just the helper; the calling test goes on.
    ASSERT_EQ(lineas.size(), kCadenaEnClaro.size()) << guardada.toStdString();
    for (int i = 0; i < lineas.size(); ++i) {
        // Index 3 is the place of ClaveAccesoFTP in kCadenaEnClaro; a line added before it there
        // would move this index.
        if (i == 3) {
            ASSERT_TRUE(lineas[i].startsWith(QStringLiteral("ClaveAccesoFTP="))) << lineas[i].toStdString();
            // "ClaveAccesoFTP=" is 15 characters long, so mid(15) is the bare value. It is checked
            // by decrypting it, with no fixed ciphertext in the test.
            EXPECT_TRUE(EsSecretoCifrado(lineas[i].mid(15)));
            EXPECT_EQ(DescifrarSecreto(lineas[i].mid(15)), QStringLiteral("cl@ve'1"));
        } else {
            EXPECT_EQ(lineas[i], kCadenaEnClaro[i]);
        }
    }
}

// Fixture with one temporary folder that holds both sides: "buzon" is the root that the FTP server
// serves, and the sibling folders are the local inbox, outboxes and archives. The tests press the
// form's buttons by calling their handlers and then look at the disk, the database, the dialogs
// and the server's log of commands.
class BuzonFTP : public PedidosEDI
{
protected:
    void SetUp() override
    {
        PedidosEDI::SetUp();
        // A skip or a fatal failure in the base returns from the base method alone, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        raiz = dir.filePath(QStringLiteral("buzon"));
        // The server root gets a two-level folder for downloads and "up" for order responses; the
        // others are local. They exist beforehand, so an empty folder in a test means that nothing
        // was written to it.
        for (const char *c : {"buzon/a/b", "buzon/up", "bandeja", "procesados", "ordrsp", "aviexp", "enviados/ordrsp", "enviados/aviexp"})
            ASSERT_TRUE(QDir().mkpath(dir.filePath(QString::fromLatin1(c))));
        // The user and password are the same as in the text that Conexion stores; changing one
        // side alone would make the login fail.
        servidor = std::make_unique<ServidorFtpPrueba>(raiz, QStringLiteral("edi"), QStringLiteral("cl@ve'1"));
        // The two archive settings end in "/x", yet the upload test finds its file directly in
        // enviados/ordrsp: the last part of the setting is not taken as a folder.
        Ejecutar(QStringLiteral("UPDATE PARAODET SET UbicacionDELINS = '%1', UbicacionDELINSProcesado = '%2', UbicacionORDRSP = '%3', "
                                "UbicacionAVIEXP = '%4', UbicacionORDRSPEnviados = '%5', UbicacionAVIEXPEnviados = '%6'")
                     .arg(Ruta("bandeja"), Ruta("procesados"), Ruta("ordrsp"), Ruta("aviexp"), Ruta("enviados/ordrsp") + QStringLiteral("/x"),
                          Ruta("enviados/aviexp") + QStringLiteral("/x")));
        Conexion(QStringLiteral("/a/b"));
        Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kInstruccionesImportacion));
        // The import and the message forms are opened from the mailbox buttons, so their classes
        // are registered under their names before a test presses one.
        RegistrarClaseFormulario<TfODETIMPE>(QStringLiteral("TfODETIMPE"));
        RegistrarClaseFormulario<TfODETDELI>(QStringLiteral("TfODETDELI"));
        // Tests compare the whole list of dialogs, so whatever the preparation showed is dropped.
        dialogos.clear();
    }

    // Forms go first, then the server, and the base last, because the forms work on the database
    // that the base provides. It also copes with a SetUp that returned early: deleting a null form
    // and resetting an empty server pointer do nothing.
    void TearDown() override
    {
        // Deleting a widget also deletes its children, which may be in this same list. QPointer
        // turns null in that case, and deleting null is harmless where a raw pointer would be
        // freed twice.
        QList<QPointer<QWidget>> abiertas;
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<TfODETIMPE *>(w) || qobject_cast<TfODETDELI *>(w)) abiertas << w;
        for (const QPointer<QWidget> &w : abiertas) delete w.data();
        delete forma.data();
        servidor.reset();
        // This global outlives the test. The form sets it back to 0 when it opens, but a
        // constructor that threw would leave 7 for the next test.
        PresetBuzonFTP = 0;
        PedidosEDI::TearDown();
    }

    QString Ruta(const char *c) const { return dir.filePath(QString::fromLatin1(c)); }

    // Customer 7's settings, with the password stored encrypted.
    void Conexion(const QString &carpetaBajada)
    {
        // Lines are joined by CRLF with none at the end. Both values go into a single arg call, so
        // a "%" sequence inside the ciphertext could not be taken for a placeholder.
        const QString cadena = QStringLiteral("CodigoConfigEDIPedidosAbiertos=A1\r\nDireccionFTP=127.0.0.1\r\nCodigoUsuarioFTP=edi\r\n"
                                              "ClaveAccesoFTP=%1\r\nCarpetaBajadaFTP=%2\r\nCarpetaSubidaFTPRespuestaPedidos=up")
                                   .arg(CifrarSecreto(QStringLiteral("cl@ve'1")), carpetaBajada);
        // The text is placed inside an SQL literal, so its apostrophes are doubled.
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = '%1' WHERE Codigo = 7").arg(QString(cadena).replace(u'\'', QStringLiteral("''"))));
    }

    // Opens the form for customer 7. The customer has to be preset before construction, and the
    // port is typed afterwards because the connection text holds none. A second call overwrites
    // the pointer without deleting the earlier form, so a test that reopens deletes the first one
    // itself.
    TfODETCFTP &Abrir()
    {
        PresetBuzonFTP = 7;
        forma = new TfODETCFTP(QCoreApplication::instance());
        forma->EditPuerto->setText(QString::number(servidor->puerto()));
        return *forma;
    }

    // Replaces any earlier content. The file is closed when the helper returns, so the bytes are
    // on disk before the form reads them.
    static void Escribir(const QString &ruta, const QByteArray &contenido)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    // Sorted by name so that it can be compared with a fixed list. A folder that does not exist
    // also gives an empty list.
    QStringList Archivos(const char *carpeta) const { return QDir(Ruta(carpeta)).entryList(QDir::Files, QDir::Name); }

    // The rows of the local list as "Procesado|NumerosMensaje|file name".
    QStringList Lista()
    {
        // Walking the table moves the cursor that the buttons act on and leaves it at the end;
        // with several rows a test calls Situar before the next click.
        QStringList r;
        TKRMTable *t = forma->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            r << t->FieldByName(QStringLiteral("Procesado"))->AsString() + u'|' + t->FieldByName(QStringLiteral("NumerosMensaje"))->AsString()
                     + u'|' + QFileInfo(t->FieldByName(QStringLiteral("NombreArchivo"))->AsString()).fileName();
        return r;
    }

    // Stops on the first row with that state and leaves the cursor there, which is how a test
    // picks the row for a button. With N1 and N2 both at "NO", it picks N1. When there is no match
    // the cursor stays at the end.
    bool Situar(const QString &procesado)
    {
        TKRMTable *t = forma->Temporal;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName(QStringLiteral("Procesado"))->AsString() == procesado) return true;
        return false;
    }

    QString raiz;
    std::unique_ptr<ServidorFtpPrueba> servidor;
    // Turns null when the form is deleted, so a test may delete it and TearDown can still delete
    // the pointer.
    QPointer<TfODETCFTP> forma;
};

// Follows two files from the remote folder to the inbox, one of them into the database and the
// processed folder, and then to its message. Each button is also pressed on a row in the wrong
// state to see that nothing happens.
TEST_F(BuzonFTP, BajaLosFicherosImportaYAccedeAlMensaje)
{
    Escribir(raiz + QStringLiteral("/a/b/DELFOR_1.EDI"), ContenidoMensaje("N1", "20250301"));
    Escribir(raiz + QStringLiteral("/a/b/DELFOR_2.EDI"), ContenidoMensaje("N2", "20250302"));
    // The listing is given as text and does not come from the disk: it says 120 bytes where the
    // files have 114. Besides the two real files it offers a name that climbs out of the folder
    // and a directory, marked by the leading "d"; neither may be downloaded.
    servidor->FijarListadoLIST({QStringLiteral("-rw-r--r-- 1 ftp ftp 120 Mar 01 12:00 DELFOR_1.EDI"),
                                QStringLiteral("-rw-r--r-- 1 ftp ftp 120 Mar 01 12:00 DELFOR_2.EDI"),
                                QStringLiteral("-rw-r--r-- 1 ftp ftp 5 Mar 01 12:00 ../x.EDI"),
                                QStringLiteral("drwxr-xr-x 2 ftp ftp 0 Mar 01 12:00 ARCHIVO")});
    TfODETCFTP &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Consulta del Buzón FTP"));
    // The preset serves one opening: the constructor takes the customer and clears it.
    EXPECT_EQ(PresetBuzonFTP, 0);
    EXPECT_EQ(f.EditNombreCliente->text(), QStringLiteral("O'Neill Motor"));
    EXPECT_EQ(f.EditDireccionFTP->text(), QStringLiteral("127.0.0.1"));
    // The password is shown masked.
    EXPECT_EQ(f.EditClaveAccesoFTP->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabORDRSP);
    EXPECT_EQ(f.EditFicheroORDRSP->text(), Ruta("ordrsp"));

    f.pbConectarClick(nullptr);
    EXPECT_EQ(Archivos("bandeja"), (QStringList{QStringLiteral("DELFOR_1.EDI"), QStringLiteral("DELFOR_2.EDI")}))
        << dialogos.join(u'\n').toStdString();
    // The remote copies are gone once the files are in the inbox.
    EXPECT_EQ(QDir(raiz + QStringLiteral("/a/b")).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(f.StatusBar1->SimpleText().startsWith(QStringLiteral("Desconectado")));
    // A name that was refused does not stop the session; it is reported behind the closing status
    // text.
    EXPECT_TRUE(f.StatusBar1->SimpleText().contains(QStringLiteral("../x.EDI")));
    EXPECT_TRUE(f.Memo1->toPlainText().contains(QStringLiteral("DELFOR_2.EDI")));
    const QStringList o = servidor->ordenes();
    // In active mode the client listens for the data connection, so the passive command must not
    // appear in the log.
    EXPECT_FALSE(o.contains(QStringLiteral("PASV")));
    EXPECT_TRUE(o.contains(QStringLiteral("PASS ***")));
    // The path /a/b is entered one folder at a time. indexOf gives -1 for a missing command, which
    // would also be less than the position of "CWD b"; the next check rules that out.
    EXPECT_LT(o.indexOf(QStringLiteral("CWD a")), o.indexOf(QStringLiteral("CWD b")));
    EXPECT_GE(o.indexOf(QStringLiteral("CWD a")), 0);
    // Commands starting with "L" are left out of the search, so this proves that no retrieve or
    // delete command was sent for ../x.EDI.
    EXPECT_FALSE(std::any_of(o.begin(), o.end(), [](const QString &l) { return l.contains(QStringLiteral("x.EDI")) && !l.startsWith(u'L'); }));
    // The download also refreshes the local list, with the message numbers taken from inside the
    // files and not from their names.
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("NO|N1|DELFOR_1.EDI"), QStringLiteral("NO|N2|DELFOR_2.EDI")}));

    // "Acceder" on a file still in the inbox does nothing.
    ASSERT_TRUE(Situar(QStringLiteral("NO")));
    f.pbAccederClick(nullptr);
    for (QWidget *w : QApplication::allWidgets()) EXPECT_FALSE(qobject_cast<TfODETDELI *>(w));

    // The row is chosen again, so the click does not depend on where the previous button left the
    // cursor.
    ASSERT_TRUE(Situar(QStringLiteral("NO")));
    f.pbImportarClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroMensaje FROM DELINS")), QStringLiteral("N1")) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Archivos("bandeja"), QStringList{QStringLiteral("DELFOR_2.EDI")});
    EXPECT_EQ(Archivos("procesados"), QStringList{QStringLiteral("DELFOR_1.EDI")});
    // The imported file keeps its row but changes state, and the pending one now comes first.
    EXPECT_EQ(Lista(), (QStringList{QStringLiteral("NO|N2|DELFOR_2.EDI"), QStringLiteral("SI|N1|DELFOR_1.EDI")}));

    // "Importar" on a processed file does nothing.
    ASSERT_TRUE(Situar(QStringLiteral("SI")));
    f.pbImportarClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("1"));

    ASSERT_TRUE(Situar(QStringLiteral("SI")));
    f.pbAccederClick(nullptr);
    // The button returns nothing, so the opened form is looked for among all widgets. There was
    // none after the first click, so one found now comes from this one.
    TfODETDELI *mensajes = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *m = qobject_cast<TfODETDELI *>(w)) mensajes = m;
    ASSERT_TRUE(mensajes);
    EXPECT_EQ(mensajes->windowTitle(), QStringLiteral("Maestro de Mensajes EDI de Pedidos de Cliente"));
    EXPECT_EQ(mensajes->Table1->FieldByName(QStringLiteral("NumeroMensaje"))->AsString(), QStringLiteral("N1"));
}

// A file received whose second message cannot be read is imported with none of its messages:
// it stays in the inbox.
TEST_F(BuzonFTP, FicheroIlegibleSigueEnLaBandeja)
{
    // The replacement damages the second message alone: its quantity segment loses the "QTY" tag
    // and its date becomes 2025XX20. The first message stays valid, so a row for N1 would mean a
    // partial import.
    Escribir(raiz + QStringLiteral("/a/b/DELFOR_3.EDI"),
             ContenidoMensaje("N1", "20250301")
                 + QByteArray(ContenidoMensaje("N2", "20250302")).replace("QTY+1:12.5'DTM+2:20250310", "+1:7'DTM+2:2025XX20"));
    servidor->FijarListadoLIST({QStringLiteral("-rw-r--r-- 1 ftp ftp 240 Mar 01 12:00 DELFOR_3.EDI")});
    TfODETCFTP &f = Abrir();
    f.pbConectarClick(nullptr);
    ASSERT_EQ(Archivos("bandeja"), QStringList{QStringLiteral("DELFOR_3.EDI")}) << dialogos.join(u'\n').toStdString();
    ASSERT_TRUE(Situar(QStringLiteral("NO")));
    f.pbImportarClick(nullptr);
    // Of the two faults, the segment without a tag is the one reported, with its text and the
    // number of its message.
    EXPECT_TRUE(Mostrado(QStringLiteral("No se importa el fichero: el segmento \"+1:7\" del mensaje N2 no empieza por una etiqueta.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS")), QStringLiteral("0"));
    EXPECT_EQ(Archivos("bandeja"), QStringList{QStringLiteral("DELFOR_3.EDI")});
    EXPECT_TRUE(Archivos("procesados").isEmpty());
}

// A file whose translation finds no customer is not imported: it stays in the inbox.
TEST_F(BuzonFTP, SinClienteElFicheroSigueEnLaBandeja)
{
    // The file is put straight into the inbox, with no FTP session. Both the supplier code and the
    // delivery place are changed, so neither leads to a customer; the search text has to be the
    // escaped PROV?'1, as it stands in the bytes.
    Escribir(Ruta("bandeja") + QStringLiteral("/DELFOR_9.EDI"), QByteArray(ContenidoMensaje("N9", "20250301")).replace("PROV?'1", "NADIE").replace("PUERTA 5", "P9X"));
    TfODETCFTP &f = Abrir();
    f.pbVisualizarClick(nullptr);
    // There is a single row, so the import below acts on it although the cursor was not placed
    // again.
    ASSERT_EQ(Lista(), QStringList{QStringLiteral("NO|N9|DELFOR_9.EDI")}) << dialogos.join(u'\n').toStdString();
    f.pbImportarClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QStringLiteral("0"));
    EXPECT_EQ(Archivos("bandeja"), QStringList{QStringLiteral("DELFOR_9.EDI")});
    EXPECT_TRUE(Archivos("procesados").isEmpty());
}

// A listing the client cannot read: its two lines give the names from column 40; a folder
// without "/" leaves the client in the login folder.
TEST_F(BuzonFTP, ListadoIlegibleSeLeePorColumnas)
{
    // Done before Abrir, because the form reads the customer's text when it opens.
    Conexion(QStringLiteral("a"));
    Escribir(raiz + QStringLiteral("/PED_A.EDI"), ContenidoMensaje("N7", "20250301"));
    Escribir(raiz + QStringLiteral("/PED_B.EDI"), ContenidoMensaje("N8", "20250302"));
    // Padding to 39 characters makes the name start at column 40. The second name has a blank
    // inside and three at the end; all are removed, so "PED_ B.EDI   " asks the server for
    // PED_B.EDI.
    servidor->FijarListadoLIST({QStringLiteral("BUZON 0001 ENTRADA").leftJustified(39, u' ') + QStringLiteral("PED_A.EDI"),
                                QStringLiteral("BUZON 0002 ENTRADA").leftJustified(39, u' ') + QStringLiteral("PED_ B.EDI   ")});
    TfODETCFTP &f = Abrir();
    f.pbConectarClick(nullptr);
    EXPECT_EQ(Archivos("bandeja"), (QStringList{QStringLiteral("PED_A.EDI"), QStringLiteral("PED_B.EDI")}));
    EXPECT_FALSE(servidor->ordenes().contains(QStringLiteral("CWD a")));
    // The exact text, with nothing behind it, means that no name was refused.
    EXPECT_EQ(f.StatusBar1->SimpleText(), QStringLiteral("Desconectado"));
}

TEST(ExtraccionNombresBuzon, ColumnasSegunLasLineasDelListado)
{
    // With six lines the name is read from column 69, after 68 characters, and not from column 40
    // as in a listing of two. Read from column 40, this result would begin with 29 dots. The short
    // lines and the blank one give no name.
    const QString largo = QString(68, u'.') + QStringLiteral("NOMBRE LARGO.EDI");
    EXPECT_EQ(TfODETCFTP::ExtraerNombreArchivo({QStringLiteral("cabecera"), QStringLiteral("cabecera"), QStringLiteral("cabecera"),
                                                largo, QString(68, u' '), QString(10, u'x')}),
              QStringList{QStringLiteral("NOMBRELARGO.EDI")});
    EXPECT_TRUE(TfODETCFTP::ExtraerNombreArchivo({}).isEmpty());
    EXPECT_TRUE(TfODETCFTP::NombreArchivoSeguro(QStringLiteral("ORDERS_1.EDI")));
    // Separators of both kinds and ".." could lead out of the inbox, and a line break would cut an
    // FTP command in two. An empty name and one of 201 characters are refused as well.
    for (const QString &n : {QStringLiteral("../x.EDI"), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral(".."),
                             QStringLiteral("x\ny"), QString(201, u'a'), QString()})
        EXPECT_FALSE(TfODETCFTP::NombreArchivoSeguro(n)) << n.toStdString();
}

TEST_F(BuzonFTP, SubidasArchivanPorReferenciaYLosFallosConservanElFichero)
{
    TfODETCFTP &f = Abrir();
    // An order response is archived under its "UNH" reference.
    const QString ordrsp = Ruta("ordrsp") + QStringLiteral("/ORDRSP_1.EDI");
    // The header segments come before UNH, so the reference has to be looked for past the first
    // lines; the archive name is REF123, without the extension of the uploaded file.
    Escribir(ordrsp, "UNA:+.? '\r\nUNB+UNOA:3+A+B'\r\nUNH+REF123+ORDRSP:D:96A:UN'\r\nUNT+2+REF123'\r\n");
    f.EditFicheroORDRSP->setText(ordrsp);
    f.pbSubir_RespuestaPedidoClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(QFile::exists(raiz + QStringLiteral("/up/ORDRSP_1.EDI")));
    EXPECT_EQ(Archivos("enviados/ordrsp"), QStringList{QStringLiteral("REF123")});
    EXPECT_FALSE(QFile::exists(ordrsp));
    EXPECT_TRUE(f.Memo1->toPlainText().contains(QStringLiteral("ORDRSP_1.EDI")));

    // A VDA file has no reference: uploaded to the login folder and deleted without archive.
    const QString vda = Ruta("aviexp") + QStringLiteral("/VDA4913.TXT");
    Escribir(vda, "71101PROV1     \r\n");
    f.EditFicheroAlbaran->setText(vda);
    f.pbSubir2_AlbaranClick(nullptr);
    // The connection text names an upload folder for order responses but none for delivery notes,
    // so this file lands in the root.
    EXPECT_TRUE(QFile::exists(raiz + QStringLiteral("/VDA4913.TXT")));
    EXPECT_FALSE(QFile::exists(vda));
    EXPECT_TRUE(Archivos("enviados/aviexp").isEmpty());

    // A reference that would leave the archive folder is not used as a name.
    const QString malo = Ruta("ordrsp") + QStringLiteral("/ORDRSP_2.EDI");
    // From enviados/ordrsp this reference would resolve to "fuera" in the temporary folder, two
    // levels up.
    Escribir(malo, "UNH+../../fuera+ORDRSP:D:96A:UN'\r\n");
    f.EditFicheroORDRSP->setText(malo);
    f.pbSubir_RespuestaPedidoClick(nullptr);
    // With no usable archive name the local file stays where it was, and the status bar shows the
    // reference.
    EXPECT_TRUE(QFile::exists(malo));
    EXPECT_EQ(Archivos("enviados/ordrsp"), QStringList{QStringLiteral("REF123")});
    EXPECT_TRUE(f.StatusBar1->SimpleText().contains(QStringLiteral("../../fuera")));
}

TEST_F(BuzonFTP, SubidaRechazadaOCortadaConservaElFichero)
{
    TfODETCFTP &f = Abrir();
    const QString ordrsp = Ruta("ordrsp") + QStringLiteral("/ORDRSP_3.EDI");
    Escribir(ordrsp, "UNH+REF9+ORDRSP:D:96A:UN'\r\n");
    f.EditFicheroORDRSP->setText(ordrsp);
    servidor->RechazarSubidas();
    f.pbSubir_RespuestaPedidoClick(nullptr);
    // Exactly one warning is expected, and the file is neither archived nor deleted.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ La carga del mensaje no se ha podido realizar!")});
    EXPECT_TRUE(QFile::exists(ordrsp));
    EXPECT_TRUE(Archivos("enviados/ordrsp").isEmpty());

    // Another server drops the connection during the transfer.
    servidor = std::make_unique<ServidorFtpPrueba>(raiz, QStringLiteral("edi"), QStringLiteral("cl@ve'1"));
    servidor->CortarSubidas();
    f.EditPuerto->setText(QString::number(servidor->puerto()));
    // A tiny file could be handed to the socket whole before the cut. The 300,000 extra bytes keep
    // the transfer going so that the connection drops in the middle.
    Escribir(ordrsp, "UNH+REF9+ORDRSP:D:96A:UN'\r\n" + QByteArray(300000, 'x'));
    // Both failures show the same text, so the first has to be cleared to prove that the second
    // one warned too.
    dialogos.clear();
    f.pbSubir_RespuestaPedidoClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ La carga del mensaje no se ha podido realizar!")});
    EXPECT_TRUE(QFile::exists(ordrsp));
    EXPECT_TRUE(Archivos("enviados/ordrsp").isEmpty());
}

TEST_F(BuzonFTP, SinServidorLaConexionFallaSinBajarNada)
{
    TfODETCFTP &f = Abrir();
    // Nor without an inbox folder to download into.
    Ejecutar(QStringLiteral("UPDATE PARAODET SET UbicacionDELINS = ''"));
    Escribir(raiz + QStringLiteral("/a/b/DELFOR_1.EDI"), ContenidoMensaje("N1", "20250301"));
    f.pbConectarClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe indicar la carpeta de mensajes recibidos en los parámetros EDI!")});
    // Checked before any download: the remote file must not be deleted when there is nowhere to
    // keep it.
    EXPECT_TRUE(QFile::exists(raiz + QStringLiteral("/a/b/DELFOR_1.EDI")));
    Ejecutar(QStringLiteral("UPDATE PARAODET SET UbicacionDELINS = '%1'").arg(Ruta("bandeja")));
    // The form keeps the port of a server that no longer listens. Here the error leaves the click
    // as an exception, unlike the missing folder, which gives a dialog.
    servidor.reset();
    EXPECT_THROW(f.pbConectarClick(nullptr), std::exception);
    EXPECT_TRUE(Archivos("bandeja").isEmpty());
}

// A password found in clear is stored encrypted once the mailbox has read the customer; the
// mailbox logs in with it, and an encrypted value is not written again.
TEST_F(BuzonFTP, LaClaveEnClaroSeGuardaCifrada)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = '%1' WHERE Codigo = 7")
                 .arg(kCadenaEnClaro.join(QStringLiteral("\r\n")).replace(u'\'', QStringLiteral("''"))));
    Escribir(raiz + QStringLiteral("/a/b/DELFOR_1.EDI"), ContenidoMensaje("N1", "20250301"));
    servidor->FijarListadoLIST({QStringLiteral("-rw-r--r-- 1 ftp ftp 120 Mar 01 12:00 DELFOR_1.EDI")});
    TfODETCFTP &f = Abrir();
    // Read before connecting: opening the form is enough to replace the clear password, while its
    // edit box still holds the usable one.
    const QString guardada = Valor(QStringLiteral("SELECT CadenaConexionEDI FROM CLIENTE WHERE Codigo = 7"));
    EsperarCifrada(guardada);
    EXPECT_EQ(f.EditClaveAccesoFTP->text(), QStringLiteral("cl@ve'1"));
    f.pbConectarClick(nullptr);
    EXPECT_EQ(Archivos("bandeja"), QStringList{QStringLiteral("DELFOR_1.EDI")}) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // Read again, the encrypted value stays as stored.
    delete forma.data();
    Abrir();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CadenaConexionEDI FROM CLIENTE WHERE Codigo = 7")), guardada);
}

// When the encrypted text cannot be stored the user is told, without the password, and the
// mailbox works with the value read.
TEST_F(BuzonFTP, SiNoSePuedeGuardarCifradaSeAvisaYSigue)
{
    const QString clara = kCadenaEnClaro.join(QStringLiteral("\r\n"));
    Ejecutar(QStringLiteral("DROP TABLE CLIENTE"));
    // The column is exactly as wide as the clear text, so the longer encrypted text does not fit
    // and the update fails.
    Ejecutar(QStringLiteral("CREATE TABLE CLIENTE (Codigo INTEGER NOT NULL PRIMARY KEY, Nombre VARCHAR(40), CadenaConexionEDI VARCHAR(%1))")
                 .arg(clara.size()));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CadenaConexionEDI) VALUES (7, 'O''Neill Motor', '%1')")
                 .arg(QString(clara).replace(u'\'', QStringLiteral("''"))));
    Escribir(raiz + QStringLiteral("/a/b/DELFOR_1.EDI"), ContenidoMensaje("N1", "20250301"));
    servidor->FijarListadoLIST({QStringLiteral("-rw-r--r-- 1 ftp ftp 120 Mar 01 12:00 DELFOR_1.EDI")});
    TfODETCFTP &f = Abrir();
    // The next lines read the first dialog, so a missing one has to stop the test here.
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(QStringLiteral("A|No se ha podido guardar cifrada la clave de acceso FTP del cliente 7: ")))
        << dialogos[0].toStdString();
    // The warning ends with the cause of the failure, which must not carry the password along.
    EXPECT_FALSE(dialogos[0].contains(QStringLiteral("cl@ve"))) << dialogos[0].toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CadenaConexionEDI FROM CLIENTE WHERE Codigo = 7")), clara);
    f.pbConectarClick(nullptr);
    EXPECT_EQ(Archivos("bandeja"), QStringList{QStringLiteral("DELFOR_1.EDI")});
}

// The local list, the import and the access to the message on both engines.
class BuzonLocalMotores : public PedidosEDIMotores
{
protected:
    void TearDown() override
    {
        QList<QPointer<QWidget>> abiertas;
        // The tests of this class keep the mailbox form in a local pointer, so it is collected
        // here with the others, before the base closes down.
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<TfODETIMPE *>(w) || qobject_cast<TfODETDELI *>(w) || qobject_cast<TfODETCFTP *>(w)) abiertas << w;
        for (const QPointer<QWidget> &w : abiertas) delete w.data();
        PedidosEDIMotores::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, BuzonLocalMotores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(BuzonLocalMotores, ListaImportaYAccede)
{
    for (const char *c : {"bandeja", "procesados"}) ASSERT_TRUE(QDir().mkpath(dir.filePath(QString::fromLatin1(c))));
    Ejecutar(QStringLiteral("UPDATE PARAODET SET UbicacionDELINS = '%1', UbicacionDELINSProcesado = '%2'")
                 .arg(dir.filePath(QStringLiteral("bandeja")), dir.filePath(QStringLiteral("procesados"))));
    // Just the configuration code is stored: listing, importing and opening a message need no FTP
    // data.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = 'CodigoConfigEDIPedidosAbiertos=A1' WHERE Codigo = 7"));
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"), QString::fromLatin1(kInstruccionesImportacion));
    RegistrarClaseFormulario<TfODETIMPE>(QStringLiteral("TfODETIMPE"));
    RegistrarClaseFormulario<TfODETDELI>(QStringLiteral("TfODETDELI"));
    {
        QFile f(dir.filePath(QStringLiteral("bandeja/DELFOR_1.EDI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The released apostrophe gives the number N'1, which then has to pass through the SQL of
        // listing, import and access on both engines.
        f.write(ContenidoMensaje("N?'1", "20250301"));
    }
    PresetBuzonFTP = 7;
    auto *f = new TfODETCFTP(QCoreApplication::instance());
    f->pbVisualizarClick(nullptr);
    ASSERT_FALSE(f->Temporal->IsEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f->Temporal->FieldByName(QStringLiteral("Procesado"))->AsString(), QStringLiteral("NO"));
    EXPECT_EQ(f->Temporal->FieldByName(QStringLiteral("NumerosMensaje"))->AsString(), QStringLiteral("N'1"));
    f->pbImportarClick(nullptr);
    // The article ALT-1 of the message is stored as the customer's own article, TOR.
    EXPECT_EQ(Filas(QStringLiteral("SELECT NumeroMensaje, CodigoArticulo FROM LDELINS")), QStringList{QStringLiteral("N'1|TOR")})
        << dialogos.join(u'\n').toStdString();
    TfODETIMPE *importacion = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *i = qobject_cast<TfODETIMPE *>(w)) importacion = i;
    ASSERT_TRUE(importacion);
    ASSERT_TRUE(importacion->LineasMensaje->Active());
    EXPECT_EQ(importacion->LineasMensaje->FieldByName(QStringLiteral("DescripcionArticulo"))->AsString(), QStringLiteral("Tornillo M8"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("procesados/DELFOR_1.EDI"))));
    // The import leaves the cursor on the same row, now processed, so it can be opened without
    // looking for it again.
    ASSERT_EQ(f->Temporal->FieldByName(QStringLiteral("Procesado"))->AsString(), QStringLiteral("SI"));
    f->pbAccederClick(nullptr);
    TfODETDELI *mensajes = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *m = qobject_cast<TfODETDELI *>(w)) mensajes = m;
    ASSERT_TRUE(mensajes);
    EXPECT_EQ(mensajes->Table1->FieldByName(QStringLiteral("NumeroMensaje"))->AsString(), QStringLiteral("N'1"));
}

// The password in clear is stored encrypted on both engines, with bound values.
TEST_P(BuzonLocalMotores, LaClaveEnClaroSeGuardaCifrada)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CadenaConexionEDI = '%1' WHERE Codigo = 7")
                 .arg(kCadenaEnClaro.join(QStringLiteral("\r\n")).replace(u'\'', QStringLiteral("''"))));
    PresetBuzonFTP = 7;
    auto *f = new TfODETCFTP(QCoreApplication::instance());
    EXPECT_EQ(f->EditClaveAccesoFTP->text(), QStringLiteral("cl@ve'1"));
    // value(0) gives an empty text if no row comes back, and the helper then fails on the number
    // of lines instead of reading out of range.
    EsperarCifrada(Filas(QStringLiteral("SELECT CadenaConexionEDI FROM CLIENTE WHERE Codigo = 7")).value(0));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
