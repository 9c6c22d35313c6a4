// Langarri: GrabarEnvio's arguments, the booking with PDF labels, refusals and the cancellation
// against a Langarri service played by a server of the test on 127.0.0.1.
#include "web_services/SWEBMODU.h"
#include "web_services/SerLANGARRI.h"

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

// Takes the place of the printer: each call becomes one "PDF|printer|content" entry. The file is
// read during the call, so the tests do not depend on how long the module keeps it.
class ServiciosWebLANGARRIImpresion : public TMDServiciosWeb
{
public:
    QStringList impresiones;
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        impresiones << QStringLiteral("PDF|") + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
};

// Used for the replies alone; the requests' action is checked against an empty namespace in
// Responder.
const QString kEspacio = QStringLiteral("http://langarri.test/WSIntegracionesLangarri/");

// A reply whose result element holds the given content (a document, or a text).
QByteArray Sobre(const QString &operacion, const QByteArray &contenido)
{
    // The operation's name gives both wrapping elements, so "GrabarEnvio" yields
    // GrabarEnvioResponse and GrabarEnvioResult. The content is inserted without escaping: callers
    // pass well-formed XML or text free of markup.
    const QByteArray op = operacion.toLatin1();
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><" + op + "Response xmlns=\"" + kEspacio.toLatin1() + "\"><" + op + "Result>" + contenido + "</" + op
        + "Result></" + op + "Response></soap:Body></soap:Envelope>";
}

// Fixture with note 31 and a local server that plays the carrier. A request from the module
// reaches Responder, which finds the operation in the SOAP body and wraps the content stored for
// it in respuestas. Tests swap that content or name an operation in cortar, then compare the note,
// the stored labels, the prints and the requests received.
class LANGARRI : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        // Set before Configurar, which encrypts the password with CifrarSecreto; the module has to
        // decrypt it later with the same key file.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB")});
        // The server has to exist before Configurar, which writes its address into the carrier's
        // URL.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, PersonaContacto, Direccion, Poblacion, CodigoPostal, "
                                "CodigoPais) VALUES (8, 'Cliente \"Q\"', '944', 'Ana', 'Calle C', 'Bilbao', '48001', 'ES')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // The 2 packages and the weight of 12.75 are the values the arguments fall back on when
        // the label configuration gives none.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte) VALUES (31, 1, '2026-03-02', 8, 2, 12.75, "
                                "'2026-03-04', '1899-12-30 09:30:00', 4)"));
        Configurar(QString());
        web = new ServiciosWebLANGARRIImpresion;
        web->EsperaBorradoEtiquetas = 0;
        // The default replies make a booking succeed, so a test replaces only what it wants to go
        // wrong. The empty ControlErrores shows that the element's presence alone is no refusal.
        Responder(QStringLiteral("GrabarEnvio"), "<Respuesta><ControlErrores/><DatosAlbaran><Albaran>L-77</Albaran><CodigoBarras>BC1"
                                                 "</CodigoBarras></DatosAlbaran></Respuesta>");
        // Two Imagen64 elements, so one booking yields two labels, to be decoded from Base64
        // before they are stored and printed.
        Responder(QStringLiteral("EtiquetaEnvio"), "<Etiquetas><Imagen64>" + QByteArray("%PDF-uno").toBase64()
                                                       + "</Imagen64><Imagen64>" + QByteArray("%PDF-dos").toBase64()
                                                       + "</Imagen64></Etiquetas>");
        Responder(QStringLiteral("BorrarEnvio"), "OK");
    }
    void TearDown() override
    {
        delete web;
        // The handler captures this and uses mutex, respuestas and cortar. They are declared after
        // servidor, so they would be destroyed before it; ending the server here keeps a request
        // from reaching members that are gone.
        servidor.reset();
        // Both are globals that outlive the fixture and would otherwise point into this test's
        // folder during the next one.
        ArchivoClaveSecretos.clear();
        DirectorioTemporalWindows.clear();
        Ventas::TearDown();
    }

    // Replaces the carrier's configuration. The extra lines land inside [Configuracion], after the
    // common ones, for example "Copias=2".
    void Configurar(const QString &extra)
    {
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=LANGARRI\r\nURL=")
            + servidor->Direccion(QStringLiteral("/Wsintegracioneslangarri.asmx")) + QStringLiteral("\r\nUsuario=u7\r\nClaveAcceso=")
            + CifrarSecreto(QStringLiteral("s3&cr'eto")) + QStringLiteral("\r\nImpresora=Laser\r\n") + extra + QStringLiteral("\r\n");
        // The text goes into an SQL literal, so each quote is doubled; a single one would end the
        // literal early.
        QString literal = cfg;
        literal.replace(u'\'', QStringLiteral("''"));
        // Tests call Configurar again after SetUp; without the DELETE a second row with code 4
        // would be added or refused.
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (4, 'Langarri', '") + literal + QStringLiteral("')"));
    }

    // Takes the name of the first element after "Body>", with or without a namespace prefix:
    // "<soap:Body><GrabarEnvio" gives "GrabarEnvio". Without a match the result is empty.
    static QString Operacion(const PeticionHttpRecibida &p)
    {
        static const QRegularExpression re(QStringLiteral("Body><(?:\\w+:)?(\\w+)"));
        return re.match(QString::fromUtf8(p.cuerpo)).captured(1);
    }
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        RespuestaHttpPrueba r;
        const QString operacion = Operacion(p);
        // The handler and the test body share respuestas and cortar, so both sides take this mutex
        // before touching them.
        QMutexLocker l(&mutex);
        // The action is the service's namespace (a setting, empty here) and the operation.
        if (p.Cabecera("soapaction") != '"' + operacion.toLatin1() + '"') r.estado = 400;
        // The connection is dropped instead of answered. An unrecognised request has an empty
        // operation, which equals an empty cortar, so it is cut as well.
        if (operacion == cortar) {
            r.cortar = true;
            return r;
        }
        // An operation without stored content gets a well-formed envelope with an empty result.
        r.cuerpo = Sobre(operacion, respuestas.value(operacion));
        return r;
    }
    void Responder(const QString &operacion, const QByteArray &contenido)
    {
        QMutexLocker l(&mutex);
        respuestas[operacion] = contenido;
    }
    // Returns the first request of the operation, even if it was sent again later, and an empty
    // element if there was none.
    TElementoSOAP Recibido(const QString &operacion) const
    {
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
    // Reads the configuration back from the table, so the tests hand the module the text
    // Configurar stored.
    QString Cfg() { return Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")); }
    // 181.5 is the note's total, which "Reembolso=TotalAlbaran" turns into the amount to collect.
    QString Generar(const QString &etiqueta)
    {
        QString r;
        web->GenerarExpedicionLANGARRI(etiqueta, Cfg(), 31, 181.5, r);
        return r;
    }
    QString Eliminar(const QString &id)
    {
        QString r;
        web->EliminarExpedicionLANGARRI(id, Cfg(), 31, r);
        return r;
    }
    QStringList Datos(const QString &etiqueta)
    {
        QStringList l;
        web->ObtenerDatosEnvioLANGARRI(etiqueta, QStringLiteral("u7"), QStringLiteral("k"), 31, 181.5, l);
        return l;
    }
    QString Estado()
    {
        return Valor(QStringLiteral("SELECT IdEnvio, IdEtiquetasEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31"));
    }
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY IdObjeto"));
    }
    // Has no WHERE because note 31 is the one note of the fixture. The labels in BLOBTAB are left
    // as they are.
    void Limpiar() { Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', IdEtiquetasEnvio = '', SituacionEnvio = ''")); }

    // Stays null when SetUp returns early; TearDown still runs then, and deleting null does
    // nothing.
    ServiciosWebLANGARRIImpresion *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    QHash<QString, QByteArray> respuestas;
    QString cortar;
};

} // namespace

TEST_F(LANGARRI, ArgumentosDeGrabarEnvio)
{
    // item is the position in the argument list, and sql changes the client first. With "wBUL=4"
    // and "NumeroBultos=5" the second key wins and 5 is sent; without either, the note's 2.
    // Weights are read with a comma and sent with a point, "12,5" as "12.5". "SI" has to be in
    // capitals to give "S", and texts too long for their argument are cut, the phone to 15
    // characters.
    const struct
    {
        const char *etiqueta, *sql;
        int item;
        QString esperado;
    } casos[] = {
        {"", "UPDATE CLIENTE SET RazonSocial = 'NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN'", 20, QString(60, u'N')},
        {"", "UPDATE CLIENTE SET Telefono = '12345678901234567890'", 29, "123456789012345"},
        {"Peso=12,5", "", 34, "12.5"},
        {"wKIL=3,25", "", 34, "3.25"},
        {"", "", 34, "12.75"},
        {"", "", 33, "2"},
        {"wBUL=4\r\nNumeroBultos=5", "", 33, "5"},
        {"Retorno=SI", "", 40, "S"},
        {"Retorno=si", "", 40, "N"},
        {"Reembolso=TotalAlbaran", "", 43, "181.5"},
        {"wREEMB=Otro", "", 43, ""},
        {"wCODCliente=C9", "", 0, "C9"},
        {"", "", 41, "P"},
        {"", "", 4, "04/03/2026"},
        {"", "", 55, "S"},
        {"", "", 57, "k"},
    };
    for (const auto &c : casos) {
        // Undoes the sql of the row before, which would otherwise carry over into this one.
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Nombre = 'Cliente', RazonSocial = '', Telefono = '944'"));
        if (*c.sql) Ejecutar(QString::fromUtf8(c.sql));
        const QStringList l = Datos(QString::fromUtf8(c.etiqueta));
        // Stops the test before l[c.item] could read past the end; the highest position used is
        // 57.
        ASSERT_EQ(l.size(), 58);
        EXPECT_EQ(l[c.item], c.esperado) << c.etiqueta << " " << c.item;
    }
    // Six lines of 40 characters make a description of 250: 200 are sent.
    for (int linea = 1; linea <= 6; ++linea)
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Descripcion, Importe) VALUES (31, %1, '%2', 12.5)")
                     .arg(linea)
                     .arg(QString(40, QChar(u'a' + linea))));
    const QString descripcion = Datos(QString()).value(54);
    EXPECT_EQ(descripcion.size(), 200);
    EXPECT_TRUE(descripcion.startsWith(QString(40, u'b') + QStringLiteral(", ") + QString(40, u'c'))) << descripcion.toStdString();
    // Called directly, the method raises on a number it cannot read; RechazosYFallos shows the
    // same fault coming out of Generar as an "Error: " text.
    EXPECT_THROW(Datos(QStringLiteral("Peso=mucho")), std::exception);
    EXPECT_THROW(Datos(QStringLiteral("wBUL=dos")), std::exception);
}

TEST_F(LANGARRI, ReservaEtiquetasYAnulacion)
{
    Configurar(QStringLiteral("Copias=2"));
    // "&" and "<" are markup in XML: if the request did not escape them, its body could not be
    // read back below.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Nombre = 'A & B <c>'"));
    EXPECT_EQ(Generar(QStringLiteral("TipoServicio=24")), QString());
    EXPECT_EQ(Operaciones(), (QStringList{"GrabarEnvio", "EtiquetaEnvio"}));
    const TElementoSOAP grabar = Recibido(QStringLiteral("GrabarEnvio"));
    ASSERT_EQ(grabar.Hijos.size(), 58);
    // Checked by position as well as by name: the service type travels as the third argument.
    EXPECT_EQ(grabar.Hijos[2].Nombre + u'=' + grabar.Hijos[2].Texto, QStringLiteral("wArticulo=24"));
    // The configuration holds the password encrypted; the service gets it decrypted, with its "&"
    // and quote intact.
    EXPECT_EQ(grabar.TextoHijo(QStringLiteral("wClave")), QStringLiteral("s3&cr'eto"));
    const TElementoSOAP etiqueta = Recibido(QStringLiteral("EtiquetaEnvio"));
    // The label request depends on the booking's reply: it carries the identifier L-77 just
    // received, with the note's number as reference.
    EXPECT_EQ(etiqueta.TextoHijo(QStringLiteral("wAlbaran")), QStringLiteral("L-77"));
    EXPECT_EQ(etiqueta.TextoHijo(QStringLiteral("wReferenciaAlbaran")), QStringLiteral("31"));
    EXPECT_EQ(Estado(), QStringLiteral("L-77|BC1|Correcta"));
    // The label's index, counted from 0, goes into both the object's identifier and its name,
    // which keeps the labels of one shipment apart.
    EXPECT_EQ(Etiquetas(), (QStringList{"EtiquetaLANGARRI0|0Etiqueta-L-77|PDF", "EtiquetaLANGARRI1|1Etiqueta-L-77|PDF"}));
    // "Copias=2" prints both copies of a label before the next label starts.
    EXPECT_EQ(web->impresiones, (QStringList{"PDF|Laser|%PDF-uno", "PDF|Laser|%PDF-uno", "PDF|Laser|%PDF-dos", "PDF|Laser|%PDF-dos"}));

    // A reply other than "OK" refuses the cancellation: its text becomes the error and the note
    // keeps its booking.
    Responder(QStringLiteral("BorrarEnvio"), "NO");
    EXPECT_EQ(Eliminar(QStringLiteral("L-77")), QStringLiteral("Error: NO\r\n"));
    EXPECT_EQ(Estado(), QStringLiteral("L-77|BC1|Correcta"));
    EXPECT_EQ(Recibido(QStringLiteral("BorrarEnvio")).TextoHijo(QStringLiteral("wAlbaran")), QStringLiteral("L-77"));
    Responder(QStringLiteral("BorrarEnvio"), "OK");
    EXPECT_EQ(Eliminar(QStringLiteral("L-77")), QString());
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_TRUE(Etiquetas().isEmpty());
}

TEST_F(LANGARRI, RechazosYFallos)
{
    const QString advertencia = QStringLiteral("Advertencia: La expedición L-77 está registrada pero sus etiquetas no: ");
    // llamadas tells how far the booking got: 0 when the data are refused before sending, 1 when
    // GrabarEnvio fails, 2 when the labels do. In the last case the carrier already has the
    // shipment, so the note stays marked and the answer is a warning. prefijo marks the rows whose
    // ending depends on the connection error.
    const struct
    {
        const char *etiqueta, *operacion;
        QByteArray respuesta;
        bool cortar;
        QString resultado, estado;
        bool prefijo;
        int llamadas;
    } casos[] = {
        {"NumeroBultos=0", "", "", false, "Error: No se ha especificado la cantidad de Bultos.", "||", false, 0},
        {"Peso=x", "", "", false, "Error: 'x' no es un peso válido.", "||", false, 0},
        {"", "GrabarEnvio", "<R><ControlErrores><E>CP erróneo</E><E>Sin peso &amp; más</E></ControlErrores></R>", false,
         "Error: CP erróneo\r\nSin peso & más\r\n", "||", false, 1},
        {"", "GrabarEnvio", "<R/>", false, "Error: Respuesta vacía del transportista", "||", false, 1},
        {"", "GrabarEnvio", "", true, "Error: ", "||", true, 1},
        {"", "EtiquetaEnvio", "<Etiquetas><Otra>x</Otra></Etiquetas>", false,
         advertencia + QStringLiteral("Langarri no ha devuelto ninguna etiqueta."), "L-77|BC1|Correcta", false, 2},
        {"", "EtiquetaEnvio", "", true, advertencia, "L-77|BC1|Correcta", true, 2},
    };
    for (const auto &c : casos) {
        Limpiar();
        // The server's list of requests grows over all the rows, so the calls of one row are the
        // difference.
        const qsizetype antes = Operaciones().size();
        {
            QMutexLocker l(&mutex);
            // Assigned in every row, also to empty, so that a cut from the row before does not
            // last.
            cortar = c.cortar ? QLatin1String(c.operacion) : QString();
        }
        if (*c.operacion && !c.cortar) Responder(QLatin1String(c.operacion), c.respuesta);
        const QString r = Generar(QLatin1String(c.etiqueta));
        if (c.prefijo) {
            // Some reason has to follow the prefix, whatever its wording.
            EXPECT_TRUE(r.startsWith(c.resultado) && r.size() > c.resultado.size()) << r.toStdString();
        } else {
            EXPECT_EQ(r, c.resultado);
        }
        EXPECT_EQ(Estado(), c.estado) << r.toStdString();
        EXPECT_EQ(Operaciones().size() - antes, c.llamadas) << r.toStdString();
        EXPECT_TRUE(Etiquetas().isEmpty()) << r.toStdString();
        // Restores the booking reply for the next row. The EtiquetaEnvio reply is not restored, so
        // rows that rely on its default have to come before those that replace it.
        Responder(QStringLiteral("GrabarEnvio"), "<Respuesta><DatosAlbaran><Albaran>L-77</Albaran><CodigoBarras>BC1</CodigoBarras>"
                                                 "</DatosAlbaran></Respuesta>");
    }
    EXPECT_TRUE(web->impresiones.isEmpty());
}

TEST_F(LANGARRI, DesdeElDespacho)
{
    // Goes through the general entry points, which find the carrier's configuration from the
    // note's number; the tests above pass that configuration to the Langarri methods themselves.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'TipoServicio=24'"));
    EXPECT_EQ(web->GenerarExpedicion(31, 0, QString(), 181.5), QString());
    EXPECT_EQ(Estado(), QStringLiteral("L-77|BC1|Correcta"));
    EXPECT_EQ(web->ObtenerTiposServicio(31, 0, QString(), 0), QStringLiteral("No hay servicio"));
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("L-77")), QString());
    EXPECT_EQ(Estado(), QStringLiteral("||"));
    EXPECT_THROW(GetWSIntegracionesLangarriSoap(true), ENoDisponible);
}
