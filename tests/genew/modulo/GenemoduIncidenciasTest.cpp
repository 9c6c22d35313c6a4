// Incidents as the module writes them (numbers across workstations, notification), the general
// log and the translated progress messages.
#include "tests/genew/GenemoduFixture.h"
#include "tests/platform/server/ChildProcess.h"

#include "genew/modulo/GeneinicValores.h"

#include "platform/ui/Form.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

const char *kCrearIncidencias =
    "CREATE TABLE INCAPLIC (NumeroIncidencia INT NOT NULL, Fecha DATETIME NULL, Hora DATETIME NULL, "
    "CodigoUsuario VARCHAR(10) NULL, CodigoEmpresa INT NULL, Descripcion TEXT NULL, Condiciones TEXT NULL, "
    "Aplicacion VARCHAR(60) NULL, Programa VARCHAR(100) NULL, SistemaOperativo VARCHAR(100) NULL, "
    "CONSTRAINT INCAPLIC_Clave1 PRIMARY KEY (NumeroIncidencia))";

constexpr int kIncidenciasPorProceso = 15;

class GenemoduIncidenciasTest : public GenemoduFixture
{
protected:
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        general.Execute(QString::fromLatin1(kCrearIncidencias));
        HooksGenemodu().obtenerRespuestaWebKRM = [this](const QString &peticion) {
            peticiones << peticion;
            return respuestaServicio;
        };
    }
    void TearDown() override
    {
        ArchivoLogGeneral.clear();
        LineasLogGeneral.Clear();
        IdiomaInterfaz.clear();
        GenemoduFixture::TearDown();
    }

    QString Numeros()
    {
        return TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT NumeroIncidencia FROM INCAPLIC ORDER BY 1"),
                                                  QStringLiteral("DatabaseGeneral"), QString());
    }

    QStringList peticiones;
    QString respuestaServicio;
};

TEST_F(GenemoduIncidenciasTest, NotifyingTheTechnicalServiceFollowsTheSetting)
{
    const QString pregunta = QStringLiteral("C|¿Desea notificar de esta acción o incidencia al Servicio Técnico de KRM?");
    respuestaServicio = QStringLiteral("Recibida");
    struct Caso { const char *envio; const char *respuesta; bool enviada; QStringList dialogos; };
    const Caso casos[] = {
        {"NO", "SI", false, {}},
        {"SI", "NO", false, {pregunta}},
        {"SI", "SI", true, {pregunta, QStringLiteral("I|Recibida")}},
        {"Silencio", "SI", true, {}},
    };
    for (const Caso &c : casos) {
        nucleo.valores.insert(QStringLiteral("EnviarIncidenciasAKRM"), QString::fromLatin1(c.envio));
        nucleo.respuestaDialogo = QString::fromLatin1(c.respuesta);
        nucleo.dialogos.clear();
        peticiones.clear();
        TModuloDatos::GeneracionIncidenciaAplicacion(QStringLiteral("Fallo"), QStringLiteral("Al grabar"), nullptr);
        EXPECT_EQ(Dialogos(), c.dialogos) << c.envio << c.respuesta;
        ASSERT_EQ(peticiones.size(), c.enviada ? 1 : 0) << c.envio;
        if (!c.enviada) continue;
        const QString &p = peticiones.first();
        EXPECT_TRUE(p.startsWith(QStringLiteral("/RegistrarIncidenciaUsuario?Fecha="))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("&VersionAplicacion=26 DeCA&TipoBaseDatos=")));
        EXPECT_TRUE(p.endsWith(QStringLiteral("&Descripcion=Fallo&Condiciones=Al grabar"))) << p.toStdString();
    }
    EXPECT_EQ(Numeros(), QStringLiteral("1\r\n2\r\n3\r\n4"));
}

TEST_F(GenemoduIncidenciasTest, AFormSenderGivesItsCaptionAndItsOwner)
{
    static int argc = 1;
    static char nombre[] = "genew_modulo_tests";
    static char *argv[] = {nombre, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
    QObject propietario;
    propietario.setObjectName(QStringLiteral("fGENEINIC"));
    TForm forma(&propietario);
    forma.setObjectName(QStringLiteral("fOPROOFER"));
    forma.SetCaption(QStringLiteral("Ofertas de Proveedores"));
    TModuloDatos::GeneracionIncidenciaAplicacion(QStringLiteral("Fallo"), QString(), &forma);
    EXPECT_EQ(TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT NumeroIncidencia, Programa FROM INCAPLIC"),
                                                 QStringLiteral("DatabaseGeneral"), QString()),
              QStringLiteral("1|Ofertas de Proveedores"));
    const QString descripcion = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Descripcion FROM INCAPLIC"), QStringLiteral("DatabaseGeneral"), QString());
    EXPECT_EQ(descripcion, QStringLiteral("Fallo\r\nSender: fOPROOFER = TForm\r\nOwner: fGENEINIC"));
}

// The child side: records incidents in the parent's general database.
TEST(GenemoduIncidenciasHijo, Registrar)
{
    if (childRole() != "incidencias") GTEST_SKIP() << "runs only as the child of the incidents test";
    PuestoHijo puesto;
    puesto.nucleo.grado.clear();
    for (int i = 0; i < kIncidenciasPorProceso; ++i)
        TModuloDatos::GeneracionIncidenciaAplicacion(QStringLiteral("Hijo"), QString(), nullptr);
    reportAndHold("AVISOS", QByteArray::number(puesto.nucleo.dialogos.size()));
}

TEST_F(GenemoduIncidenciasTest, TwoWorkstationsRecordingAtOnceGetEveryIncidentStored)
{
    ChildProcess hijo("GenemoduIncidenciasHijo.Registrar",
                      {{"KRM_CHILD_ROLE", "incidencias"}, {"KRM_CHILD_FOLDER", dir.path().toLocal8Bit()}});
    ASSERT_TRUE(hijo.started());
    for (int i = 0; i < kIncidenciasPorProceso; ++i)
        TModuloDatos::GeneracionIncidenciaAplicacion(QStringLiteral("Padre"), QString(), nullptr);
    EXPECT_EQ(hijo.waitFor("AVISOS"), QByteArray("0"));
    EXPECT_EQ(hijo.finish(), 0);
    EXPECT_TRUE(Dialogos().isEmpty());
    const QStringList numeros = Numeros().split(QStringLiteral("\r\n"));
    EXPECT_EQ(numeros.size(), 2 * kIncidenciasPorProceso);
    EXPECT_EQ(numeros.last(), QString::number(2 * kIncidenciasPorProceso));
}

TEST_F(GenemoduIncidenciasTest, TheGeneralLogHoldsEveryLineSinceTheStart)
{
    TModuloDatos::RegistrarLog(QStringLiteral("sin archivo")); // off: nothing kept
    EXPECT_EQ(LineasLogGeneral.Count(), 0);
    ArchivoLogGeneral = dir.filePath(QStringLiteral("general.log"));
    CodigoUsuarioActual = 7;
    TModuloDatos::RegistrarLog(QStringLiteral("una\r\ndos"));
    // A failed statement is logged with its text.
    nucleo.grado = QStringLiteral("Silencio");
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Nada FROM NOEXISTE"), QStringLiteral("Database"),
                                       QStringLiteral("No Crear Tabla,Silenciosa"));
    CodigoUsuarioActual = 0;
    QFile archivo(ArchivoLogGeneral);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromLatin1(archivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2);
    const QRegularExpression forma(QStringLiteral("^7\\|\\d{4}/\\d\\d/\\d\\d\\|\\d\\d:\\d\\d:\\d\\d:\\d{3}\\|una dos$"));
    EXPECT_TRUE(forma.match(lineas[0]).hasMatch()) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].contains(QStringLiteral("|¡No es posible ejecutar la sentencia SQL. Motivo: ")))
        << lineas[1].toStdString();
    EXPECT_TRUE(lineas[1].endsWith(QStringLiteral(" Sentencia SQL: SELECT Nada FROM NOEXISTE")));
    // A file that cannot be written is the caller's error.
    ArchivoLogGeneral = dir.filePath(QStringLiteral("no/existe/general.log"));
    EXPECT_THROW(TModuloDatos::RegistrarLog(QStringLiteral("x")), std::exception);
}

TEST_F(GenemoduIncidenciasTest, ProgressMessagesReachTheKernelTranslated)
{
    general.Execute(QStringLiteral("CREATE TABLE TXIDIOMA (Idioma VARCHAR(10) NOT NULL, ClaveTexto VARCHAR(255) NOT NULL, "
                                   "Texto VARCHAR(255) NULL, CONSTRAINT TXIDIOMA_Clave1 PRIMARY KEY (Idioma, ClaveTexto))"));
    general.Execute(QStringLiteral("INSERT INTO TXIDIOMA VALUES ('EN', 'Generando el PDF de prueba', 'Writing the test PDF'), "
                                   "('EN', 'Copiando Registros de prueba', 'Copying test records')"));
    IdiomaInterfaz = QStringLiteral("EN");
    QStringList recibidos;
    HooksGeneruti().mensajeProgreso = [&](const QString &f, const QString &t, const QString &m, const QString &v) {
        recibidos << QStringList{f, t, m, v}.join(u'#');
    };
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Copiando Registros de prueba"),
                                  QStringLiteral("Generando el PDF de prueba...FACTURA 12.pdf...resto"), QStringLiteral("3"));
    TModuloDatos::MensajeProgreso(QString(), QString(), QStringLiteral("Generando el PDF de prueba..."), QString());
    TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    EXPECT_EQ(recibidos, (QStringList{QStringLiteral("ON#Copying test records#Writing the test PDF...FACTURA 12.pdf#3"),
                                      QStringLiteral("##Writing the test PDF...#"), QStringLiteral("OFF###")}));
}

} // namespace
