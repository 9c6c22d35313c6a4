// The attendance module's creation, destruction and extension hook, and the time-clock
// terminal protocol in both dialects over a pseudo-terminal.
#include "PresenciaPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/rtl/DateTime.h"

#include <thread>

namespace {

const QByteArray ACK("\x06", 1), NAK("\x15", 1), ENQ("\x05", 1);

// The module makes its tables in the database without opening them: of those checked, only the
// parameters are open once it has been created.
TEST_F(EmpresaPresencia, LaCreacionAbreSoloLosParametrosYCreaLasTablas)
{
    EXPECT_EQ(MDPresencia->Tag(), 0);
    EXPECT_TRUE(MDPresencia->Parametros->Active());
    EXPECT_FALSE(MDPresencia->Serial1->Active());
    EXPECT_FALSE(MDPresencia->ControlComunicacionesConfigurado);
    EXPECT_FALSE(MDPresencia->CalculoInicializado);
    for (TKRMTable *t : {MDPresencia->Lectura, MDPresencia->Marcaje, MDPresencia->Horario, MDPresencia->Parte,
                         MDPresencia->Diario, MDPresencia->Partef, MDPresencia->UInterna})
        EXPECT_FALSE(t->Active()) << t->objectName().toStdString();
    for (const char *tabla : {"LECTURA", "MARCAJE", "HORARIO", "CALENOPE"})
        EXPECT_TRUE(Existe(nucleo->Database, QString::fromLatin1(tabla))) << tabla;
    // The port keeps the settings the module gives it.
    EXPECT_EQ(MDPresencia->Serial1->RxEventMode, rxMessage);
    EXPECT_EQ(MDPresencia->Serial1->MessageStartChar, 0);
    EXPECT_EQ(MDPresencia->Serial1->MessageAppendCount, 1);
    EXPECT_EQ(MDPresencia->Serial1->NotifyErrors, neEvent);
    EXPECT_EQ(MDPresencia->Serial1->Baudrate(), 9600);

    TMDPresencia sinEmisor;
    sinEmisor.ModuloDatosCreate(nullptr);
    // Tag tells how the creation went: 0 for the fixture's module, 1 for one created without a
    // sender.
    EXPECT_EQ(sinEmisor.Tag(), 1);
}

TEST_F(EmpresaPresencia, DestruirConElPuertoCerradoSoloLimpiaElIndicador)
{
    // The flag is set by hand while the port is closed, and the handler is called directly, so the
    // module is still alive to be examined afterwards.
    MDPresencia->ControlComunicacionesConfigurado = true;
    MDPresencia->MDPresenciaDestroy(MDPresencia);
    EXPECT_FALSE(MDPresencia->ControlComunicacionesConfigurado);
    EXPECT_FALSE(MDPresencia->Serial1->Active());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(EmpresaPresencia, ElTraspasoAProduccionEsSiempreElDelModulo)
{
    EXPECT_FALSE(MDPresencia->MetodoExtImplementado(QStringLiteral("TraspasarMarcajeAProduccion")));
    EXPECT_FALSE(MDPresencia->MetodoExtImplementado(QString()));
    // The module's own transfer runs: with no such punches it stops without changes.
    EXPECT_NO_THROW(MDPresencia->TraspasarMarcajeAProduccion(1, 10, QString()));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Puts a pseudo-terminal in the place of port 3: the module writes to it as to a serial line, and
// the test reads and answers from the other end.
class Terminales : public EmpresaPresencia
{
protected:
    void SetUp() override
    {
        EmpresaPresencia::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_FALSE(pty.nombre.isEmpty());
        Dispositivo(3, pty.nombre);
    }
    // Answers the next request of `bytes` bytes with the reply, from the terminal's side.
    void Responder(int bytes, const QByteArray &respuesta)
    {
        // The thread copies the length and the reply, since it runs on after this call returns. It
        // writes peticion, so a test must join it before reading that field.
        respondedor = std::thread([this, bytes, respuesta] {
            peticion = pty.Recibir(bytes);
            pty.Enviar(respuesta);
        });
    }
    void TearDown() override
    {
        // Destroying a std::thread that is still joinable ends the program, so it is joined here
        // even when a test stopped halfway.
        if (respondedor.joinable()) respondedor.join();
        EmpresaPresencia::TearDown();
    }
    Pty pty;
    std::thread respondedor;
    QByteArray peticion;
};

TEST_F(Terminales, PonerEnHoraYFechaEnElDialectoEstandar)
{
    // Nothing has opened the port yet: the first command configures it by itself.
    EXPECT_TRUE(MDPresencia->PonerEnHora(EncodeTime(8, 30, 0, 0)));
    EXPECT_TRUE(MDPresencia->ControlComunicacionesConfigurado);
    EXPECT_EQ(MDPresencia->Serial1->Port(), 3);
    // The frame is 1F, '0', 02, the text H0830, 03 and a check byte. The check is the XOR of the
    // text alone: 48^30^38^33^30 = 43 in hexadecimal, the letter C.
    EXPECT_EQ(pty.Recibir(10), QByteArray::fromHex("1F300248303833300343"));
    EXPECT_TRUE(MDPresencia->PonerEnFecha(EncodeDateTime(2025, 1, 5, 7, 30, 0, 0)));
    EXPECT_EQ(pty.Recibir(12), QByteArray("\x1f" "0\x02J250105\x03I", 12));
    EXPECT_EQ(MDPresencia->CalcularLCR(QStringLiteral("J250105")), QStringLiteral("I"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Terminales, PonerEnHoraYFechaEnElDialectoDorlet)
{
    Parametros(QStringLiteral("TipoTerminal = 'DORLET'"));
    EXPECT_TRUE(MDPresencia->PonerEnHora(EncodeTime(8, 30, 0, 0)));
    EXPECT_EQ(pty.Recibir(12), QByteArray("01MH083003FC"));
    // Sunday 5 January 2025 at 07:30.
    EXPECT_TRUE(MDPresencia->PonerEnFecha(EncodeDateTime(2025, 1, 5, 7, 30, 0, 0)));
    // The length adds up the '?', the prefix 01M, 13 characters of message, two of check and the
    // closing FC. The time 0730 goes before the date, which is written day first: 050125.
    EXPECT_EQ(pty.Recibir(1 + 3 + 13 + 2 + 2), QByteArray("?01M160730050125616FC"));
    const struct
    {
        const char *mensaje, *lcr;
    } casos[] = {{"1777", "10"}, {"H0830", "03"}, {"", "00"}, {"ABC", "00"}, {"9999999999999999999999999999999999999999999999999999", "104"}};
    for (const auto &c : casos) EXPECT_EQ(MDPresencia->CalcularLCR(QString::fromLatin1(c.mensaje)), QString::fromLatin1(c.lcr)) << c.mensaje;
    // Only the exact text selects the dialect.
    Parametros(QStringLiteral("TipoTerminal = 'dorlet'"));
    // In lower case the name is not recognised and the standard XOR applies, which gives the
    // single character 06.
    EXPECT_EQ(MDPresencia->CalcularLCR(QStringLiteral("1777")), QString(QChar(0x31 ^ 0x37 ^ 0x37 ^ 0x37)));
}

TEST_F(Terminales, LaPeticionDeMarcajePorTerminal)
{
    const struct
    {
        int terminal;
        QByteArray peticion;
    } casos[] = {{0, ENQ + "0"}, {9, ENQ + "9"}, {10, ENQ + "A"}, {31, ENQ + "V"}, {32, {}}, {-1, {}}};
    for (const auto &c : casos) EXPECT_EQ(MDPresencia->ComponerPeticionMarcaje(c.terminal), c.peticion) << c.terminal;
    // Terminal 32 gets nothing: the acknowledgement written next is the first byte on the line.
    EXPECT_EQ(MDPresencia->LeerMarcaje(32), QString());
    MDPresencia->EnviarReconocimiento(true);
    EXPECT_EQ(pty.Recibir(1), ACK);
    Parametros(QStringLiteral("TipoTerminal = 'DORLET'"));
    // This dialect's request carries no terminal number, so 32 is as good as any other.
    EXPECT_EQ(MDPresencia->ComponerPeticionMarcaje(32), QByteArray("EXFC"));
}

TEST_F(Terminales, LeerMarcajeDevuelveLaRespuestaTalCual)
{
    // The terminal answers from another thread: the reply's silence is long enough for it to
    // be scheduled on a busy machine.
    MDPresencia->Serial1->EsperaLecturaMs = 200;
    // The literal is split so that the digit 7 is not read as part of the escape before it. The
    // single byte E9 must come back as é, and the framing characters and the check are returned
    // too.
    Responder(2, QByteArray("\x02" "0012345\xe9\x03" "7", 11));
    EXPECT_EQ(MDPresencia->LeerMarcaje(10), QString::fromUtf8("\x02" "0012345é\x03" "7"));
    respondedor.join();
    EXPECT_EQ(peticion, ENQ + "A");
    // Garbage that was waiting before the request is discarded.
    pty.Enviar("basura");
    // Waits until the six stray bytes have really arrived; otherwise they could come in after the
    // request and pass for its reply.
    ASSERT_TRUE(EsperarQue([&] { return MDPresencia->Serial1->RxWaiting() == 6; }));
    Parametros(QStringLiteral("TipoTerminal = 'DORLET'"));
    Responder(5, "R1");
    EXPECT_EQ(MDPresencia->LeerMarcaje(3), QStringLiteral("R1"));
    respondedor.join();
    EXPECT_EQ(peticion, "?EXFC");
    // No reply.
    EXPECT_EQ(MDPresencia->LeerMarcaje(3), QString());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Terminales, ReconocimientosYTarjetas)
{
    const struct
    {
        QByteArray mensaje;
        bool es;
    } casos[] = {{ACK, true}, {ACK + "x", false}, {"x" + ACK, false}, {{}, false}, {NAK, false}, {ACK + ACK, false}};
    for (const auto &c : casos) EXPECT_EQ(MDPresencia->EsReconocimiento(QString::fromLatin1(c.mensaje)), c.es) << c.mensaje.toHex().constData();

    MDPresencia->EnviarReconocimiento(false);
    MDPresencia->EnviarReconocimiento(true);
    EXPECT_EQ(pty.Recibir(2), NAK + ACK);

    MDPresencia->AlmacenarTarjeta(1234);
    // The card number is padded with zeros to eight digits; the text around it is the same in both
    // dialects, which differ only in the frame and the check.
    const QByteArray orden = "21" "00001234" "000000000000000000" "10031003";
    char x = 0;
    // Works out the XOR check independently of the module, over the order text without its frame.
    for (char b : orden) x = char(x ^ b);
    EXPECT_EQ(pty.Recibir(1 + 3 + orden.size() + 2), "?" + QByteArray("\x1f" "0\x02", 3) + orden + "\x03" + x);

    Parametros(QStringLiteral("TipoTerminal = 'DORLET'"));
    // A bad acknowledgement writes nothing in this dialect: the good one is the next byte.
    MDPresencia->EnviarReconocimiento(false);
    MDPresencia->EnviarReconocimiento(true);
    EXPECT_EQ(pty.Recibir(1), "O");
    MDPresencia->AlmacenarTarjeta(1234);
    // The check 13 is again the count of one bits: 2 from "21", 5 from 1234 and 3 from each 1003.
    EXPECT_EQ(pty.Recibir(1 + 3 + orden.size() + 2 + 2), "?01M" + orden + "13FC");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Terminales, DesconectarCierraElPuerto)
{
    ASSERT_TRUE(MDPresencia->PonerEnHora(EncodeTime(8, 30, 0, 0)));
    ASSERT_TRUE(MDPresencia->Serial1->Active());
    EXPECT_TRUE(MDPresencia->DesconectarPuerto());
    EXPECT_FALSE(MDPresencia->Serial1->Active());
    EXPECT_FALSE(MDPresencia->ControlComunicacionesConfigurado);
    // Already closed: still true.
    EXPECT_TRUE(MDPresencia->DesconectarPuerto());
}

TEST_F(EmpresaPresencia, UnPuertoQueNoAbreAvisaDosVeces)
{
    Dispositivo(3, QStringLiteral("/no/existe/tty"));
    EXPECT_FALSE(MDPresencia->PonerEnHora(EncodeTime(8, 30, 0, 0)));
    EXPECT_FALSE(MDPresencia->ControlComunicacionesConfigurado);
    ASSERT_GE(dialogos.size(), 2);
    // The port reports the system's error first and then the module names the port. Only the first
    // two dialogs are compared, as more may follow.
    EXPECT_EQ(dialogos.mid(0, 2),
              (QStringList{QStringLiteral("A|Ha ocurrido un error en la comunicación Serie. Código = %1; Texto = %2")
                               .arg(ENOENT)
                               .arg(TextoErrorSistema(ENOENT)),
                           QStringLiteral("A|¡Ha ocurrido un error en la comunicación por el puerto 3")}));
    // Cleared so that the failed write looked for below can only come from the calls that follow.
    dialogos.clear();
    EXPECT_EQ(MDPresencia->LeerMarcaje(1), QString());
    EXPECT_FALSE(MDPresencia->PonerEnFecha(EncodeDate(2025, 1, 5)));
    EXPECT_FALSE(MDPresencia->ControlComunicacionesConfigurado);
    // The command is written all the same, and the port reports the failed write.
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|Ha ocurrido un error en la comunicación Serie. Código = %1; Texto = %2")
                                      .arg(EBADF)
                                      .arg(TextoErrorSistema(EBADF))))
        << dialogos.join(u'\n').toStdString();
}

TEST_F(EmpresaPresencia, LosParametrosDelPuerto)
{
    // No port of the machine opens here.
    for (int puerto = 1; puerto <= 9; ++puerto) Dispositivo(puerto, QStringLiteral("/no/existe/tty"));
    // The cases build on one another: a row changes only the parameters it names, and the port
    // keeps its earlier setting when a value is not accepted. Thus 0 stop bits leaves the two of
    // the row before, speed 100000 leaves 115200, and port 12 leaves 2. NULL instead goes back to
    // a default, as port 3 returning to 1 shows.
    const struct
    {
        const char *asignaciones;
        int puerto, velocidad;
        eParity paridad;
        eStopBits stop;
        eDataBits datos;
        const char *aviso;
    } casos[] = {
        {"Puerto = 3, Velocidad = 9600, Paridad = 'Ninguna', BitsStop = 1, BitsDatos = 8", 3, 9600, paNone, st1bit, d8bit, ""},
        {"Puerto = NULL, Velocidad = NULL, Paridad = NULL, BitsStop = NULL, BitsDatos = NULL", 1, 9600, paNone, st1bit, d8bit, ""},
        {"Puerto = 2, Velocidad = 19200, Paridad = 'Par', BitsStop = 2, BitsDatos = 7", 2, 19200, paEven, st2bit, d7bit, ""},
        {"Velocidad = 115200, Paridad = 'Impar', BitsStop = 0, BitsDatos = 0", 2, 115200, PaOdd, st2bit, d7bit, ""},
        {"Velocidad = 100000, Paridad = 'O''Neill'", 2, 115200, PaOdd, st2bit, d7bit, "E|Baudrate is not valid"},
        {"Velocidad = 9600.5, Paridad = ''", 2, 9600, paNone, st2bit, d7bit, ""},
        {"Puerto = 12", 2, 9600, paNone, st2bit, d7bit, "A|¡Ha ocurrido un error en la comunicación por el puerto 12"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.asignaciones);
        Parametros(QString::fromUtf8(c.asignaciones));
        dialogos.clear();
        MDPresencia->ConfigurarControlComunicaciones();
        EXPECT_EQ(MDPresencia->Serial1->Port(), c.puerto);
        EXPECT_EQ(MDPresencia->Serial1->Baudrate(), c.velocidad);
        EXPECT_EQ(MDPresencia->Serial1->Parity(), c.paridad);
        EXPECT_EQ(MDPresencia->Serial1->StopBits(), c.stop);
        EXPECT_EQ(MDPresencia->Serial1->DataBits(), c.datos);
        // The settings are applied even though the port cannot be opened, but the module does not
        // count as configured.
        EXPECT_FALSE(MDPresencia->ControlComunicacionesConfigurado);
        // Looks for the expected notice among the others, since each failed opening adds dialogs
        // of its own.
        if (*c.aviso) EXPECT_TRUE(dialogos.contains(QString::fromUtf8(c.aviso))) << dialogos.join(u'\n').toStdString();
    }
}

} // namespace
