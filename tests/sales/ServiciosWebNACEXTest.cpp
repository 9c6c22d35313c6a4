// NACEX: the booking list, the booking with text and picture labels, refusals and the
// cancellation against a NACEX service played by a server of the test on 127.0.0.1.
#include "web_services/SWEBMODU.h"
#include "web_services/SerNACEX.h"

#include "VentasPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/CifradoSecretos.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Runs the NACEX booking and cancellation routines against a local SOAP server and a test
// database, and checks the request sent, the row stored, the labels saved and what would be
// printed. The fixture seeds one delivery note, number 31, and a carrier row whose URL points at
// the server; each test queues replies by operation name, calls a routine through a small helper
// and compares the final state as joined text. The print methods are overridden to record their
// arguments, so no printer is needed. The server handler and the test body share the reply table,
// which a mutex guards.
class ServiciosWebNACEXImpresion : public TMDServiciosWeb
{
public:
    QStringList impresiones;
    void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora) override
    {
        impresiones << QStringLiteral("TXT|") + Impresora + u'|' + Texto;
    }
    void ImprimirEtiquetaImagen(const QString &PathArchivo, const QString &Impresora) override
    {
        // The picture is read during the call, so the test keeps its content whatever happens to
        // the file afterwards. Latin-1 maps each byte to one character, which lets binary data
        // such as 0x89 be compared as text.
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        impresiones << QStringLiteral("IMG|") + QFileInfo(PathArchivo).suffix() + u'|' + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
};

// A reply whose result element holds the list's items.
QByteArray Sobre(const QString &operacion, const QString &resultado, const QStringList &items)
{
    QByteArray lista;
    // Each item is escaped before it is wrapped, so text with "&" or "<" still gives well-formed
    // XML. An empty list leaves the result element present but without children, which is how the
    // tests play an empty reply.
    for (const QString &i : items) lista += "<return>" + i.toHtmlEscaped().toUtf8() + "</return>";
    const QByteArray op = operacion.toLatin1();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><env:Envelope xmlns:env=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<env:Body><ns0:" + op + "Response xmlns:ns0=\"http://nacex.test/\"><" + resultado.toLatin1() + ">" + lista + "</"
        + resultado.toLatin1() + "></ns0:" + op + "Response></env:Body></env:Envelope>";
}

class NACEX : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A return inside the base SetUp does not stop this one, so a skip or a fatal failure must
        // be checked here before tables are touched. TearDown still runs then, and copes because
        // web and servidor are null.
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        // The key path must point into the test's folder before Configurar runs below, because
        // that encrypts the password.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB")});
        // The server has to exist before Configurar, which writes its address into the carrier's
        // configuration.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, PersonaContacto, Direccion, Poblacion, CodigoPostal, "
                                "CodigoPais) VALUES (8, 'A & B <c> \"q\"', '944', 'Ana', 'Calle C', 'Bilbao', '48001', 'ES')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, Nombre, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte) VALUES (31, 1, '2026-03-02', 8, 'A & B <c> \"q\"', 2, "
                                "12.75, '2026-03-04', '1899-12-30 09:30:00', 4)"));
        Configurar(QString());
        web = new ServiciosWebNACEXImpresion;
        web->EsperaBorradoEtiquetas = 0;
        // Positions matter in this reply: item 0 is the shipment id, item 1 holds the expedition
        // number after the "/", and item 9 is also stored on the note. The x2 to x8 fillers only
        // keep "R-9" at index 9.
        Responder(QStringLiteral("putExpedicion"), QStringLiteral("return"),
                  {"123456", "0123/456789", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "R-9"});
        Responder(QStringLiteral("getEtiqueta"), QStringLiteral("result"), {"^XA", "^FDuno^FS", "^XZ"});
    }
    void TearDown() override
    {
        delete web;
        // The server is dropped here, not left to the destructor: members are destroyed in reverse
        // order, so the mutex and the reply table used by its handler would otherwise go before
        // it.
        servidor.reset();
        ArchivoClaveSecretos.clear();
        DirectorioTemporalWindows.clear();
        Ventas::TearDown();
    }

    // Replaces the carrier row with a fresh configuration. The extra text lands inside
    // [Configuracion], before [Plantilla] opens, so a test can add keys such as Copias=2 there. It
    // may be called again during a test, since the old row is deleted first.
    void Configurar(const QString &extra)
    {
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=NACEX\r\nURL=") + servidor->Direccion(QStringLiteral("/nacex_ws/soap"))
            + QStringLiteral("\r\nUsuario=cuenta7\r\nClaveAcceso=") + CifrarSecreto(QStringLiteral("s3&cr'eto"))
            + QStringLiteral("\r\nImpresora=Zebra\r\n") + extra + QStringLiteral("\r\n[Plantilla]\r\nTipoServicio=26\r\n");
        QString literal = cfg;
        // The text goes into an SQL literal, so single quotes are doubled or the statement would
        // end early.
        literal.replace(u'\'', QStringLiteral("''"));
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (4, 'NACEX', '") + literal + QStringLiteral("')"));
    }

    // Takes the name of the first element after the Body tag, without its prefix:
    // "Body><ns0:putExpedicion" gives "putExpedicion". It needs the two tags to touch, with no
    // attributes on Body, and gives an empty string when nothing matches.
    static QString Operacion(const PeticionHttpRecibida &p)
    {
        static const QRegularExpression re(QStringLiteral("Body><(?:\\w+:)?(\\w+)"));
        return re.match(QString::fromUtf8(p.cuerpo)).captured(1);
    }
    // Handler of the server. The lock covers the reads of cortar and respuestas, which the test
    // body changes between calls.
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        RespuestaHttpPrueba r;
        const QString operacion = Operacion(p);
        QMutexLocker l(&mutex);
        // The SOAPAction header must be present and hold just two quote characters; anything else
        // turns the reply into a 400, so each test checks the header indirectly.
        if (p.Cabecera("soapaction") != "\"\"") r.estado = 400;
        if (cortar.contains(operacion)) {
            // The header announces 900 bytes but only 34 follow, so the client sees a reply that
            // breaks off in the middle of the XML.
            r.bruto = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 900\r\n\r\n<?xml version=\"1.0\"?><env:Envelope";
            return r;
        }
        // An operation without a queued reply gets an empty body.
        r.cuerpo = respuestas.value(operacion);
        return r;
    }
    // Queues the reply for an operation, replacing the former one. It stays in force for later
    // calls until it is replaced again.
    void Responder(const QString &operacion, const QString &resultado, const QStringList &items)
    {
        QMutexLocker l(&mutex);
        respuestas[operacion] = Sobre(operacion, resultado, items);
    }
    // The element of the operation the server received first.
    TElementoSOAP Recibido(const QString &operacion) const
    {
        // Requests pile up for the whole test and the search stops at the first match, so a
        // repeated operation is checked on its earliest request. If none arrived, an empty element
        // comes back and the comparisons fail.
        for (const PeticionHttpRecibida &p : servidor->peticiones())
            if (Operacion(p) == operacion) return LeerElementoSOAP(p.cuerpo, operacion);
        return {};
    }
    QStringList Operaciones() const
    {
        QStringList r;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) r << Operacion(p);
        return r;
    }
    QString Cfg() { return Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")); }
    // Books note 31 with the configuration as it now stands in the table and returns the routine's
    // message, which is empty on full success.
    QString Generar(const QString &etiqueta)
    {
        QString r;
        web->GenerarExpedicionNACEX(etiqueta, Cfg(), 31, 181.5, r);
        return r;
    }
    QString Eliminar(const QString &id)
    {
        QString r;
        web->EliminarExpedicionNACEX(id, Cfg(), 31, r);
        return r;
    }
    QStringList Lista(const QString &etiqueta)
    {
        QStringList l;
        web->ObtenerDatosEnvioNACEX(etiqueta, 31, 181.5, l);
        return l;
    }
    // The three columns come back joined by "|", so "||" means that the note carries no shipment.
    QString Estado()
    {
        return Valor(QStringLiteral("SELECT IdEnvio, IdEtiquetasEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31"));
    }
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY IdObjeto"));
    }

    ServiciosWebNACEXImpresion *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    QHash<QString, QByteArray> respuestas;
    QStringList cortar;
};

// State of the note after the default reply: the id from item 0, then three lines made of item 1,
// item 9 and the number after the "/" of item 1, then the status. "0123/456789" thus gives
// NumeroExpedicion=456789.
const QString kBooked = QStringLiteral("123456|0123/456789\r\nR-9\r\nNumeroExpedicion=456789|Correcta");

} // namespace

TEST_F(NACEX, ListaDeReserva)
{
    const QString largo = QString(60, u'N');
    // Each case gives the label text, the SQL run first, the index in the list and the value
    // expected there. Label values win over the note's: NumeroBultos=5 gives "005" although the
    // note has 2. Weights take a decimal comma and come out with five digits, a point and three
    // decimals, so 12,5 becomes "00012.500". With both account keys present CodigoCliente wins,
    // and an empty name on the note falls back to the customer's, cut to 50 characters.
    const struct
    {
        const char *etiqueta, *sql;
        int item;
        QString esperado;
    } casos[] = {
        {"NumeroBultos=5", "", 9, "005"},
        {"NumeroBultos=12", "", 9, "012"},
        {"NumeroBultos=1234", "", 9, "123"},
        {"", "", 9, "002"},
        {"", "UPDATE ALBARAN SET NumeroBultos = 1250", 9, "1250"},
        {"Peso=12,5", "", 10, "00012.500"},
        {"Kilos=3,25", "", 10, "00003.250"},
        {"", "", 10, "00012.750"},
        {"", "UPDATE ALBARAN SET PesoBruto = 0", 10, "00000.000"},
        {"Retorno=si", "", 29, "S"},
        {"Retorno=NO", "", 29, "N"},
        {"", "", 29, ""},
        // The shipment data leaves out "&", "<" and ">"; quotes travel escaped.
        {"", "", 16, "A  B c \"q\""},
        {"", "UPDATE ALBARAN SET Nombre = '';UPDATE CLIENTE SET Nombre = 'NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN'",
         16, largo.left(50)},
        {"CodigoCliente=77\r\nNumeroAbonado=88", "", 1, "77"},
        {"NumeroAbonado=88", "", 1, "88"},
        {"TipoCobro=Q", "", 5, "Q"},
        {"", "", 5, "O"},
        {"", "", 3, "04/03/2026"},
        {"", "", 7, "31"},
        {"", "", 41, "00181.500"},
    };
    for (const auto &c : casos) {
        // Both rows are put back before each case, since the SQL of an earlier one would otherwise
        // leak into the next.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 2, PesoBruto = 12.75, Nombre = 'A & B <c> \"q\"'"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Nombre = 'A & B <c> \"q\"'"));
        for (const QString &sql : QString::fromUtf8(c.sql).split(u';', Qt::SkipEmptyParts)) Ejecutar(sql);
        const QStringList l = Lista(QString::fromUtf8(c.etiqueta));
        // A fatal check, because the indexing on the next line would run out of bounds on a
        // shorter list.
        ASSERT_EQ(l.size(), 83) << c.etiqueta;
        EXPECT_EQ(l[c.item], c.esperado) << c.etiqueta << " " << c.sql;
    }
    // Letters where a number is expected refuse the list.
    EXPECT_THROW(Lista(QStringLiteral("NumeroBultos=1a")), std::exception);
    EXPECT_THROW(Lista(QStringLiteral("Peso=doce")), std::exception);
}

TEST_F(NACEX, ReservaConEtiquetaDeTexto)
{
    Configurar(QStringLiteral("Copias=2"));
    EXPECT_EQ(Generar(QStringLiteral("TipoServicio=26\r\nNumeroBultos=5\r\nTipoEtiqueta=ZEBRA")), QString());
    EXPECT_EQ(Operaciones(), (QStringList{"putExpedicion", "getEtiqueta"}));
    const TElementoSOAP put = Recibido(QStringLiteral("putExpedicion"));
    EXPECT_EQ(put.TextoHijo(QStringLiteral("String_1")), QStringLiteral("cuenta7"));
    // The password has "&" and a single quote on purpose: it must survive the SQL literal, the
    // encryption and the XML escaping, and reach the server unchanged.
    EXPECT_EQ(put.TextoHijo(QStringLiteral("String_2")), QStringLiteral("s3&cr'eto"));
    const QStringList enviada = TextosArreglo(put, QStringLiteral("arrayOfString_3"));
    ASSERT_EQ(enviada.size(), 83);
    EXPECT_EQ(enviada[9], QStringLiteral("005"));
    EXPECT_EQ(enviada[16], QStringLiteral("A  B c \"q\""));
    const TElementoSOAP etiqueta = Recibido(QStringLiteral("getEtiqueta"));
    // The label request uses the id that the booking reply gave as item 0, so the two calls depend
    // on their order.
    EXPECT_EQ(etiqueta.TextoHijo(QStringLiteral("String_3")), QStringLiteral("123456"));
    EXPECT_EQ(etiqueta.TextoHijo(QStringLiteral("String_4")), QStringLiteral("ZEBRA"));
    EXPECT_EQ(Estado(), kBooked);
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaNACEX|Etiqueta-123456-456789|TXT")});
    // The items of the label reply are joined into one text, each ended by CR LF, and stored once;
    // Copias=2 only repeats the printing.
    EXPECT_EQ(web->impresiones, QStringList(2, QStringLiteral("TXT|Zebra|^XA\r\n^FDuno^FS\r\n^XZ\r\n")));
}

TEST_F(NACEX, EtiquetasEnImagenYAnulacion)
{
    Responder(QStringLiteral("getEtiqueta"), QStringLiteral("result"),
              {QString::fromLatin1(QByteArray("\x89PNG uno").toBase64()), QString::fromLatin1(QByteArray("GIF89a dos").toBase64())});
    EXPECT_EQ(Generar(QStringLiteral("NumeroBultos=1\r\nTipoEtiqueta=IMAGEN")), QString());
    // Every picture gets its own row, with its index at the end of the object id and at the start
    // of the name. The type is PNG even for the second one, whose bytes begin as a GIF.
    EXPECT_EQ(Etiquetas(), (QStringList{"EtiquetaNACEX0|0Etiqueta-123456-456789|PNG", "EtiquetaNACEX1|1Etiqueta-123456-456789|PNG"}));
    EXPECT_EQ(web->impresiones, (QStringList{QStringLiteral("IMG|PNG|Zebra|\x89PNG uno"), QStringLiteral("IMG|PNG|Zebra|GIF89a dos")}));
    // Another shipment's label of the note stays.
    Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, Nombre, TipoObjeto) VALUES ('ALBARAN', '31', "
                            "'Otra', 'Etiqueta-1234567-1', 'TXT')"));

    // NACEX's refusal and an empty reply keep the note booked.
    Responder(QStringLiteral("cancelExpedicion"), QStringLiteral("return"), {"ERROR", "Expedición ya entregada"});
    EXPECT_EQ(Eliminar(QStringLiteral("123456")), QStringLiteral("Error: Expedición ya entregada"));
    Responder(QStringLiteral("cancelExpedicion"), QStringLiteral("return"), {});
    EXPECT_EQ(Eliminar(QStringLiteral("123456")), QStringLiteral("Error: Respuesta vacía del transportista"));
    EXPECT_EQ(Estado(), kBooked);
    // Two pictures of this shipment plus the foreign label: a refused cancellation deletes
    // nothing.
    EXPECT_EQ(Etiquetas().size(), 3);
    EXPECT_EQ(TextosArreglo(Recibido(QStringLiteral("cancelExpedicion")), QStringLiteral("arrayOfString_3")),
              QStringList{QStringLiteral("123456")});

    Responder(QStringLiteral("cancelExpedicion"), QStringLiteral("return"), {"123456", "Anulada"});
    EXPECT_EQ(Eliminar(QStringLiteral("123456")), QString());
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    // "Etiqueta-1234567-1" also begins with "Etiqueta-123456", so the deletion must not match on
    // the bare id as a prefix, or it would take the label of shipment 1234567 too.
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("Otra|Etiqueta-1234567-1|TXT")});
}

TEST_F(NACEX, RechazosYFallos)
{
    // llamadas tells how far the routine got: 0 when the label text is refused before any request,
    // 1 when the booking fails, 2 when the booking holds and the label step fails. Only that last
    // group starts with "Advertencia" and leaves the shipment on the note.
    const struct
    {
        const char *etiqueta, *operacion;
        QStringList respuesta;
        bool cortar;
        const char *resultado, *estado;
        int llamadas;
    } casos[] = {
        {"NumeroBultos=0", "", {}, false, "Error: No se ha especificado la cantidad de Bultos.", "||", 0},
        {"NumeroBultos=x", "", {}, false, "Error: 'x' no es un número de bultos válido.", "||", 0},
        {"", "putExpedicion", {"ERROR", "Código postal"}, false, "Error: Código postal", "||", 1},
        {"", "putExpedicion", {"ERROR"}, false, "Error: ", "||", 1},
        {"", "putExpedicion", {}, false, "Error: Respuesta vacía del transportista", "||", 1},
        {"", "putExpedicion", {}, true, "Error: ", "||", 1},
        // Booked, then the labels fail: the note keeps the shipment.
        {"", "getEtiqueta", {}, true, "Advertencia: La expedición 123456 está registrada pero sus etiquetas no: ",
         "123456|0123/456789\r\nR-9\r\nNumeroExpedicion=456789|Correcta", 2},
        {"TipoEtiqueta=IMAGEN", "getEtiqueta", {"no*es*base64"}, false,
         "Advertencia: La expedición 123456 está registrada pero sus etiquetas no: La etiqueta 0 recibida no está en Base64.",
         "123456|0123/456789\r\nR-9\r\nNumeroExpedicion=456789|Correcta", 2},
    };
    for (const auto &c : casos) {
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', IdEtiquetasEnvio = '', SituacionEnvio = ''"));
        // The server's list is never emptied, so calls are counted as a difference.
        const int antes = int(Operaciones().size());
        {
            // The inner block releases the lock before Responder takes it again below; QMutex is
            // not recursive by default, so holding it would deadlock.
            QMutexLocker l(&mutex);
            cortar.clear();
            if (c.cortar) cortar << QLatin1String(c.operacion);
        }
        if (*c.operacion && !c.cortar)
            Responder(QLatin1String(c.operacion), QLatin1String(*c.operacion == 'g' ? "result" : "return"), c.respuesta);
        const QString r = Generar(QLatin1String(c.etiqueta));
        EXPECT_TRUE(r.startsWith(QString::fromUtf8(c.resultado))) << r.toStdString();
        // For cut replies the tail of the message depends on the network error, so it is only
        // required that some text follows the fixed part.
        if (c.cortar) EXPECT_GT(r.size(), QString::fromUtf8(c.resultado).size()) << c.resultado;
        EXPECT_EQ(Estado(), QString::fromUtf8(c.estado)) << c.resultado;
        EXPECT_EQ(Operaciones().size() - antes, c.llamadas) << c.resultado;
        EXPECT_TRUE(Etiquetas().isEmpty()) << c.resultado;
        // The good booking reply is restored for the next case, because the label failures need a
        // booking that succeeds first.
        Responder(QStringLiteral("putExpedicion"), QStringLiteral("return"),
                  {"123456", "0123/456789", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "R-9"});
    }
    EXPECT_TRUE(web->impresiones.isEmpty());
    // An item 1 without "/" gives no expedition number.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', IdEtiquetasEnvio = '', SituacionEnvio = ''"));
    Responder(QStringLiteral("putExpedicion"), QStringLiteral("return"), {"9"});
    Responder(QStringLiteral("getEtiqueta"), QStringLiteral("result"), {});
    EXPECT_EQ(Generar(QString()), QString());
    // With a single item in the reply, items 1 and 9 are missing and leave their lines empty while
    // the booking still counts as correct. An empty label list gives no warning either.
    EXPECT_EQ(Estado(), QStringLiteral("9|\r\n\r\nNumeroExpedicion=|Correcta"));
    EXPECT_TRUE(Etiquetas().isEmpty());
}

TEST_F(NACEX, DesdeElDespachoConLogSinClave)
{
    // CarpetaPrograma is global, so it is saved here and put back before the first ASSERT, whose
    // early return would leave later tests pointing at this folder.
    const QString programa = CarpetaPrograma;
    CarpetaPrograma = dir.filePath(QStringLiteral("programa"));
    Configurar(QStringLiteral("LogActivado=SI"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'NumeroBultos=3'"));
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 181.5), QString());
    // value(41) gives an empty string when the list is short, so a failed booking shows as a
    // mismatch and not as a crash. The 181.5 passed to the dispatcher must arrive here as
    // "00181.500".
    EXPECT_EQ(TextosArreglo(Recibido(QStringLiteral("putExpedicion")), QStringLiteral("arrayOfString_3")).value(41),
              QStringLiteral("00181.500"));
    EXPECT_EQ(web->ObtenerTiposServicio(31, 0, QString(), 0), QStringLiteral("No hay servicio"));
    const QDir logs(QDir(CarpetaPrograma).filePath(QStringLiteral("LogTransportistas")));
    const QStringList archivos = logs.entryList(QDir::Files, QDir::Name);
    CarpetaPrograma = programa;
    EXPECT_EQ(archivos.size(), 4);
    EXPECT_TRUE(archivos.filter(QStringLiteral("NACEX_Envio_GenerarExpedidion_31_")).size() == 1) << archivos.join(u' ').toStdString();
    for (const QString &a : archivos) {
        QFile f(logs.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        // The password is searched both as XML escapes it and as plain text. The fragment stops
        // before the apostrophe, which could be written in more than one way.
        EXPECT_FALSE(texto.contains(QStringLiteral("s3&amp;cr")) || texto.contains(QStringLiteral("s3&cr"))) << a.toStdString();
    }
    EXPECT_THROW(GetnacexwsSEI(true), ENoDisponible);
}
