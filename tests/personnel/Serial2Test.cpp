// The serial-port component: framed messages and byte traffic on a pseudo-terminal; the
// properties and their reopen rules, the modem lines, breaks, errors and the close handshake on
// an in-memory channel.
#include "CanalSeriePrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "personnel/Serial2.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>

namespace {

// Runs the component with its real channel and thread against a pseudo-terminal whose other end
// the test holds. Errors arrive through OnError and are collected, so a test can require that
// there were none.
class SerialPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AplicacionSeriePrueba();
        ASSERT_FALSE(pty.nombre.isEmpty());
        // The port number is ignored: whatever port is set, the component opens the
        // pseudo-terminal.
        serie.DispositivoPuerto = [this](int) { return pty.nombre; };
        serie.EsperaLecturaMs = 5;
        // A pseudo-terminal carries eight data bits only.
        serie.SetDataBits(d8bit);
        serie.NotifyErrors = neEvent;
        serie.OnError = [this](TSerial *s) { errores << s->ErrorCode(); };
    }
    void Escuchar()
    {
        // Mode and handler are in place before the port opens, so the first bytes already find a
        // listener; without a handler they would stay unread in the queue.
        serie.RxEventMode = rxMessage;
        serie.OnMessage = [this](TSerial *, const QByteArray &m) { mensajes << m; };
        serie.SetActive(true);
        ASSERT_TRUE(serie.Active());
    }
    // Declared before the component and so destroyed after it: the terminal is still there when
    // the component closes its end.
    Pty pty;
    TSerial serie;
    QList<QByteArray> mensajes;
    QList<int> errores;
};

TEST_F(SerialPty, UnMensajeEnmarcadoDescartaLoQueQuedaFuera)
{
    Escuchar();
    // The literals are split because a hex escape takes in all the hex digits that follow: in one
    // piece, "ab" would become part of the start character. Here x and y fall outside the frame
    // and are dropped, while both frame characters are delivered.
    pty.Enviar(QByteArray("x\x02" "ab\x03y", 6));
    pty.Enviar(QByteArray("\x02" "c\x03", 3));
    ASSERT_TRUE(EsperarQue([&] { return mensajes.size() >= 2; }));
    EXPECT_EQ(mensajes, (QList<QByteArray>{QByteArray("\x02" "ab\x03"), QByteArray("\x02" "c\x03")}));
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(SerialPty, LosBytesFinalesPertenecenAlMensaje)
{
    // One byte after the end character still belongs to the message, as a checksum would, so the
    // end character alone no longer completes it.
    serie.MessageAppendCount = 1;
    Escuchar();
    const struct
    {
        QByteArray enviado, esperado;
    } casos[] = {
        // the byte after ETX comes in a later write: the delivery waits for it
        {QByteArray("\x02" "ab\x03", 4), QByteArray()},
        {QByteArray("Z"), QByteArray("\x02" "ab\x03Z")},
        // during the trailing bytes even a start character is a trailing byte
        {QByteArray("\x02" "c\x03\x02", 4), QByteArray("\x02" "c\x03\x02")},
        // a start inside a message restarts it; an end outside one is ignored
        {QByteArray("\x03\x02" "de\x02" "fg\x03" "1", 9), QByteArray("\x02" "fg\x03" "1")},
    };
    QList<QByteArray> esperados;
    // An empty expectation marks a write that completes no message. In the last write the leading
    // end character is ignored, "de" is discarded when a second start arrives, and "fg", its end
    // character and the trailing 1 are delivered.
    for (const auto &c : casos) {
        pty.Enviar(c.enviado);
        if (!c.esperado.isEmpty()) esperados << c.esperado;
    }
    ASSERT_TRUE(EsperarQue([&] { return mensajes.size() >= esperados.size(); }));
    EXPECT_EQ(mensajes, esperados);
}

TEST_F(SerialPty, SinManejadorLosBytesQuedanParaLaLectura)
{
    serie.RxEventMode = rxMessage;
    serie.SetRxQueueSize(4);
    serie.SetActive(true);
    ASSERT_TRUE(serie.Active());
    pty.Enviar("0123456789");
    // All ten bytes must have arrived before the first read; otherwise a read could return fewer
    // than its limit. With a queue size of 4 that limit is 5, so two reads empty the port.
    ASSERT_TRUE(EsperarQue([&] { return serie.RxWaiting() == 10; }));
    // A read takes at most the queue size plus one byte: nothing overruns.
    QByteArray s = "previo";
    EXPECT_EQ(serie.ReadString(s), 5);
    EXPECT_EQ(s, "01234");
    EXPECT_EQ(serie.ReadString(s), 5);
    EXPECT_EQ(s, "56789");
    // A read replaces the caller's text, even with nothing when no byte is waiting, whereas
    // ReadChar leaves its character untouched and tells by the 0 it returns.
    EXPECT_EQ(serie.ReadString(s), 0);
    EXPECT_EQ(s, "");
    char c = 'q';
    EXPECT_EQ(serie.ReadChar(c), 0);
    EXPECT_EQ(c, 'q');
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(SerialPty, EscribeLosBytesTalCual)
{
    serie.SetActive(true);
    ASSERT_TRUE(serie.Active());
    // The explicit length keeps the final zero byte, which would otherwise be taken as the end of
    // the text. Control characters, 0xFF and zero must all reach the other side without
    // conversion.
    serie.WriteString(QByteArray("\x1f" "0\x02H\xff\x00", 6));
    serie.WriteChar(u'\x0141'); // the low byte of the character: 0x41
    EXPECT_EQ(pty.Recibir(7), QByteArray("\x1f" "0\x02H\xff\x00" "A", 7));
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(SerialPty, EnModoNormalAvisaDeLosDatosYElManejadorLosLee)
{
    QByteArray leido;
    // The event carries no data: the handler has to fetch it. The bytes may come in several events
    // and ReadString replaces its argument, so each piece is read apart and then appended.
    serie.OnRxData = [&](TSerial *s) {
        QByteArray trozo;
        s->ReadString(trozo);
        leido += trozo;
    };
    serie.SetActive(true);
    ASSERT_TRUE(serie.Active());
    pty.Enviar("12,5;2,5 %");
    ASSERT_TRUE(EsperarQue([&] { return leido.size() >= 10; }));
    EXPECT_EQ(leido, "12,5;2,5 %");
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(SerialPty, TodasLasVelocidadesDeLaListaSeAplican)
{
    serie.SetActive(true);
    ASSERT_TRUE(serie.Active());
    // The speeds termios has no constant for go through the kernel's free speed.
    for (int v : TSerial::BaudratesValidos) {
        // Each new speed closes and reopens the port, so the loop also exercises repeated
        // reopening; the write after it shows that the port still carries data at the end.
        serie.SetBaudrate(v);
        EXPECT_TRUE(serie.Active()) << v;
    }
    EXPECT_EQ(serie.Baudrate(), 256000);
    EXPECT_EQ(errores, QList<int>{});
    serie.WriteString("fin");
    EXPECT_EQ(pty.Recibir(3), "fin");
}

TEST_F(SerialPty, CerrarMientrasElHiloEsperaVuelveEnseguida)
{
    Escuchar();
    // Nothing has been sent, so the reading thread has no bytes to work on and the close must not
    // depend on some arriving.
    serie.SetActive(false);
    EXPECT_FALSE(serie.Active());
    // Opened again, the same thread serves the port.
    serie.SetActive(true);
    ASSERT_TRUE(serie.Active()) << (errores.isEmpty() ? 0 : errores.first());
    pty.Enviar(QByteArray("\x02" "z\x03", 3));
    ASSERT_TRUE(EsperarQue([&] { return mensajes.size() == 1; }));
    EXPECT_EQ(errores, QList<int>{});
}

TEST_F(SerialPty, UnDispositivoQueNoEsUnPuertoNoSeAbre)
{
    QTemporaryDir carpeta;
    QFile archivo(carpeta.filePath(QStringLiteral("fichero")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    // The missing path and the empty one fail when opened. The plain file does open, but it is no
    // terminal, so setting the line fails with ENOTTY and the port must end up closed.
    const struct
    {
        QString dispositivo;
        int error;
    } casos[] = {
        {carpeta.filePath(QStringLiteral("no-existe")), ENOENT},
        {archivo.fileName(), ENOTTY},
        {QString(), ENOENT},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dispositivo.toStdString());
        errores.clear();
        serie.DispositivoPuerto = [&](int) { return c.dispositivo; };
        serie.SetActive(true);
        EXPECT_FALSE(serie.Active());
        // One failed opening gives exactly one notification, carrying the system's error code.
        EXPECT_EQ(errores, QList<int>{c.error});
        EXPECT_EQ(serie.RxWaiting(), 0);
        EXPECT_EQ(serie.TxWaiting(), 0);
    }
}

TEST(SerialDispositivo, ElPuertoSeTomaDelArchivoINIOSuDispositivoSerie)
{
    QTemporaryDir carpeta;
    const QString ini = carpeta.filePath(QStringLiteral("krm.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // COM4 has an empty entry and COM1 none at all; both fall back to the system's serial device,
    // whose numbering starts at zero: COM4 gives ttyS3. The section name has an accent, so the
    // file's encoding matters.
    f.write(QStringLiteral("[Configuración]\r\nDispositivoCOM3=/dev/ttyUSB0\r\nDispositivoCOM4=\r\n").toLatin1());
    f.close();
    const QString anterior = ArchivoINI;
    // The setting is global, so the previous value is put back at the end; the checks in between
    // do not leave the test when they fail, so that line is still reached.
    ArchivoINI = ini;
    EXPECT_EQ(DispositivoPuertoSerie(3), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(DispositivoPuertoSerie(4), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(DispositivoPuertoSerie(1), QStringLiteral("/dev/ttyS0"));
    ArchivoINI = anterior;
}

// ---- The in-memory channel

class SerialFalso : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AplicacionSeriePrueba();
        // The state is shared between the channel and the fixture, so the test can still look at
        // it after the component and its channel are gone.
        serie = std::make_unique<TSerial>(nullptr, std::make_unique<TCanalSerieFalso>(estado));
        serie->DispositivoPuerto = [](int n) { return QStringLiteral("COM%1").arg(n); };
        serie->NotifyErrors = neEvent;
        serie->OnError = [this](TSerial *s) { errores << s->ErrorCode(); };
    }
    void TearDown() override
    {
        // The component goes first, while the handlers' targets still exist. The silent mode and
        // the collected message are global to the process and are cleared for the next test.
        serie.reset();
        generuti::AsignarGradoSilencioProcesoLocal(QString());
        generuti::AsignarMensajeProceso(QString());
    }
    int Aperturas()
    {
        std::lock_guard l(estado->m);
        return estado->aperturas;
    }
    QStringList Registro()
    {
        std::lock_guard l(estado->m);
        return estado->registro;
    }
    // Queues one result for the channel's wait and wakes it. With an error other than 0 the wait
    // fails, whatever event bits come along.
    void Eventos(unsigned ev, int error = 0)
    {
        std::lock_guard l(estado->m);
        estado->eventos.push_back({ev, error});
        estado->cv.notify_all();
    }
    std::shared_ptr<TCanalSerieFalso::Estado> estado = std::make_shared<TCanalSerieFalso::Estado>();
    std::unique_ptr<TSerial> serie;
    QList<int> errores;
};

TEST_F(SerialFalso, LosValoresPorDefectoYLaApertura)
{
    EXPECT_EQ(serie->Port(), 1);
    EXPECT_EQ(serie->Baudrate(), 9600);
    EXPECT_EQ(serie->Parity(), paNone);
    EXPECT_EQ(serie->DataBits(), d7bit);
    EXPECT_EQ(serie->StopBits(), st1bit);
    EXPECT_EQ(serie->RxQueueSize(), 1024);
    EXPECT_EQ(serie->TxQueueSize(), 1024);
    EXPECT_EQ(serie->FlowMode(), fcNone);
    EXPECT_TRUE(serie->CheckParity());
    EXPECT_EQ(serie->RxEventMode, rxNormal);
    EXPECT_EQ(serie->MessageStartChar, 2);
    EXPECT_EQ(serie->MessageEndChar, 3);
    EXPECT_EQ(serie->MessageAppendCount, 0);
    EXPECT_FALSE(serie->Active());
    // Writing False to a closed port does nothing.
    serie->SetActive(false);
    EXPECT_TRUE(Registro().isEmpty());
    serie->SetPort(4);
    serie->SetActive(true);
    ASSERT_TRUE(serie->Active());
    // The order is part of the check: device, queues, line settings, then the two output lines.
    // Just the first five entries are compared because the thread adds its own once it begins to
    // wait.
    EXPECT_EQ(Registro().mid(0, 5), (QStringList{"abrir COM4", "colas 1024 1024", "linea 9600", "DTR 1", "RTS 1"}));
    // The line failures of SetSignal are not reported.
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(SerialFalso, LaVelocidadValidaReabreYLaInvalidaSeRechaza)
{
    serie->SetActive(true);
    ASSERT_EQ(Aperturas(), 1);
    serie->SetBaudrate(115200);
    EXPECT_EQ(serie->Baudrate(), 115200);
    EXPECT_EQ(Aperturas(), 2);
    EXPECT_EQ(estado->ajustes.Baudios, 115200);
    // Silently the refusal is collected in the process message instead of a dialog.
    generuti::AsignarGradoSilencioProcesoLocal(QStringLiteral("Silenciosa"));
    generuti::AsignarMensajeProceso(QString());
    // The values must match the list exactly: 14401 is refused rather than rounded to a neighbour.
    // A refusal keeps the old speed, does not reopen the port and adds one line to the process
    // message, hence the four repetitions.
    for (int invalida : {100000, 0, -9600, 14401}) {
        serie->SetBaudrate(invalida);
        EXPECT_EQ(serie->Baudrate(), 115200);
    }
    EXPECT_EQ(generuti::MensajeProceso(), QStringLiteral("\r\nBaudrate is not valid").repeated(4));
    EXPECT_EQ(Aperturas(), 2);
    // Every speed of the list is taken.
    for (int v : TSerial::BaudratesValidos) {
        serie->SetBaudrate(v);
        EXPECT_EQ(estado->ajustes.Baudios, v);
    }
}

TEST_F(SerialFalso, QuePropiedadesReabrenElPuerto)
{
    serie->SetActive(true);
    // The cases run in order on the same open port, so each starts from what the earlier ones
    // left: "Port igual" relies on the default 1. Queue sizes and Active reopen the port even with
    // an unchanged value, unlike the other properties.
    const struct
    {
        const char *caso;
        std::function<void(TSerial &)> asignar;
        int reaperturas;
    } casos[] = {
        {"Port igual", [](TSerial &s) { s.SetPort(1); }, 0},
        {"Port fuera de 1..9", [](TSerial &s) { s.SetPort(10); }, 0},
        {"Port 0", [](TSerial &s) { s.SetPort(0); }, 0},
        {"Port distinto", [](TSerial &s) { s.SetPort(2); }, 1},
        {"Baudrate igual", [](TSerial &s) { s.SetBaudrate(9600); }, 0},
        {"Parity igual", [](TSerial &s) { s.SetParity(paNone); }, 0},
        {"Parity distinta", [](TSerial &s) { s.SetParity(paEven); }, 1},
        {"DataBits igual", [](TSerial &s) { s.SetDataBits(d7bit); }, 0},
        {"DataBits distintos", [](TSerial &s) { s.SetDataBits(d8bit); }, 1},
        {"StopBits igual", [](TSerial &s) { s.SetStopBits(st1bit); }, 0},
        {"StopBits distintos", [](TSerial &s) { s.SetStopBits(st2bit); }, 1},
        {"FlowMode igual", [](TSerial &s) { s.SetFlowMode(fcNone); }, 0},
        {"FlowMode distinto", [](TSerial &s) { s.SetFlowMode(fcRTS_CTS); }, 1},
        {"CheckParity igual", [](TSerial &s) { s.SetCheckParity(true); }, 0},
        {"CheckParity distinto", [](TSerial &s) { s.SetCheckParity(false); }, 1},
        {"RxQueueSize igual", [](TSerial &s) { s.SetRxQueueSize(1024); }, 1},
        {"TxQueueSize igual", [](TSerial &s) { s.SetTxQueueSize(1024); }, 1},
        {"Active True abierto", [](TSerial &s) { s.SetActive(true); }, 1},
        {"RxEventMode", [](TSerial &s) { s.RxEventMode = rxMessage; }, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const int antes = Aperturas();
        c.asignar(*serie);
        EXPECT_EQ(Aperturas() - antes, c.reaperturas);
        EXPECT_TRUE(serie->Active());
    }
    EXPECT_EQ(serie->Port(), 2);
    // What the accepted changes of the table add up to: 9600 baud, even parity, eight data bits,
    // two stop bits, RTS/CTS flow control and no parity check.
    const TAjustesLinea esperados {9600, 2, 8, true, 1, false};
    EXPECT_TRUE(estado->ajustes == esperados);
    EXPECT_EQ(estado->dispositivo, QStringLiteral("COM2"));
    // Closed, a change is only stored.
    serie->SetActive(false);
    const int antes = Aperturas();
    serie->SetParity(PaOdd);
    serie->SetRxQueueSize(64);
    EXPECT_EQ(Aperturas(), antes);
    EXPECT_FALSE(serie->Active());
}

TEST_F(SerialFalso, ElCierreDespiertaAlHiloAntesDeCerrarElPuerto)
{
    serie->SetActive(true);
    // The close must find the thread inside its wait; closing earlier would not exercise the
    // handshake.
    ASSERT_TRUE(EsperarQue([&] { std::lock_guard l(estado->m); return estado->esperando; }));
    serie->SetActive(false);
    EXPECT_FALSE(serie->Active());
    const QStringList r = Registro();
    ASSERT_TRUE(r.contains(QStringLiteral("cerrar")));
    EXPECT_FALSE(r.contains(QStringLiteral("cerrar bajo espera")));
    // The thread has to leave the wait before the device is closed, or it would go on using a
    // channel that is no longer open.
    EXPECT_LT(r.indexOf(QStringLiteral("despertada")), r.indexOf(QStringLiteral("cerrar")));
    EXPECT_TRUE(r.contains(QStringLiteral("purgar SE")));
    EXPECT_TRUE(r.contains(QStringLiteral("DTR 0")));
    EXPECT_TRUE(r.contains(QStringLiteral("RTS 0")));
    // The component goes with its thread: nothing waits on the channel afterwards.
    serie.reset();
    std::lock_guard l(estado->m);
    EXPECT_FALSE(estado->esperando);
}

TEST_F(SerialFalso, LosEventosLleganAlHiloDeLaInterfaz)
{
    QStringList vistos;
    const auto hilo = QThread::currentThread();
    bool todosEnLaInterfaz = true;
    auto anotar = [&](const QString &t) {
        vistos << t;
        todosEnLaInterfaz = todosEnLaInterfaz && QThread::currentThread() == hilo;
    };
    serie->OnSignalChange = [&](TSerial *, eModemInSignal s, bool e) { anotar(QStringLiteral("senal %1 %2").arg(int(s)).arg(e)); };
    serie->OnTxEmpty = [&](TSerial *) { anotar(QStringLiteral("vacia")); };
    serie->OnBreak = [&](TSerial *) { anotar(QStringLiteral("ruptura")); };
    serie->OnRing = [&](TSerial *) { anotar(QStringLiteral("llamada")); };
    serie->OnRxData = [&](TSerial *) { anotar(QStringLiteral("datos")); };
    serie->SetActive(true);
    {
        // The lines are set before the event is queued because the pass reads them when it handles
        // the change. The block ends first because Eventos locks the same mutex.
        std::lock_guard l(estado->m);
        estado->lineas = serie::lmCTS | serie::lmRLSD;
    }
    Eventos(serie::evRxChar | serie::evRing | serie::evBreak | serie::evTxEmpty | serie::evRLSD | serie::evDSR | serie::evCTS);
    ASSERT_TRUE(EsperarQue([&] { return vistos.size() == 7; }));
    // One pass hands out its events in a fixed order, whatever the order of the bits: the line
    // changes, the empty queue, the break, the ring and the data last. CTS and RLSD are up and DSR
    // is down, hence 1, 0, 1.
    EXPECT_EQ(vistos, (QStringList{"senal 0 1", "senal 1 0", "senal 2 1", "vacia", "ruptura", "llamada", "datos"}));
    EXPECT_TRUE(todosEnLaInterfaz);
    EXPECT_TRUE(serie->CTSSignalState);
    EXPECT_FALSE(serie->DSRSignalState);
    EXPECT_TRUE(serie->RLSDSignalState);
}

TEST_F(SerialFalso, LosEventosDeUnaAperturaCerradaNoLleganAlReabrir)
{
    int vacias = 0, rupturas = 0, llamadas = 0;
    // The first handler reopens the port; the break found in the same pass belongs to the
    // opening that was closed.
    serie->OnTxEmpty = [&](TSerial *s) {
        // Activating an open port closes and reopens it. The count limits this to the first call,
        // so a further empty-queue event would not reopen the port again.
        if (++vacias == 1) s->SetActive(true);
    };
    serie->OnBreak = [&](TSerial *) { ++rupturas; };
    serie->OnRing = [&](TSerial *) { ++llamadas; };
    serie->SetActive(true);
    Eventos(serie::evTxEmpty | serie::evBreak);
    ASSERT_TRUE(EsperarQue([&] { return vacias == 1; }));
    EXPECT_TRUE(serie->Active());
    // A later event of the new opening arrives, after anything queued before it.
    Eventos(serie::evRing);
    ASSERT_TRUE(EsperarQue([&] { return llamadas == 1; }));
    EXPECT_EQ(rupturas, 0);
    EXPECT_EQ(Aperturas(), 2);
}

TEST_F(SerialFalso, UnaEsperaFallidaSeNotificaSinDespacharEventos)
{
    bool datos = false;
    serie->OnRxData = [&](TSerial *) { datos = true; };
    serie->SetActive(true);
    // The data bit comes together with a failure: the error must be reported and the bit ignored,
    // so OnRxData stays silent until the next good wait.
    Eventos(serie::evRxChar, EIO);
    ASSERT_TRUE(EsperarQue([&] { return !errores.isEmpty(); }));
    EXPECT_EQ(errores, QList<int>{EIO});
    EXPECT_FALSE(datos);
    // The next pass works as usual.
    Eventos(serie::evRxChar);
    ASSERT_TRUE(EsperarQue([&] { return datos; }));
    EXPECT_EQ(errores.size(), 1);
}

TEST_F(SerialFalso, UnMensajeSinFinNoCreceSinLimite)
{
    QList<QByteArray> mensajes;
    serie->RxEventMode = rxMessage;
    serie->OnMessage = [&](TSerial *, const QByteArray &m) { mensajes << m; };
    serie->SetActive(true);
    {
        std::lock_guard l(estado->m);
        // A start character and 70000 bytes with no end go beyond what a message may hold, so the
        // partial message is given up and the reader returns to looking for a start. A single
        // event follows, so one pass has to read the whole input.
        estado->entrada.push_back('\x02');
        estado->entrada.insert(estado->entrada.end(), 70000, 'r');
        // The end of the over-long message is outside any message; the next one is whole.
        for (char c : QByteArray("\x03\x02" "ok\x03")) estado->entrada.push_back(c);
    }
    Eventos(serie::evRxChar);
    ASSERT_TRUE(EsperarQue([&] { return !mensajes.isEmpty(); }));
    EXPECT_EQ(mensajes, QList<QByteArray>{QByteArray("\x02" "ok\x03")});
}

TEST_F(SerialFalso, RupturaSenalesYColas)
{
    EXPECT_EQ(serie->RxWaiting(), 0);
    EXPECT_EQ(serie->TxWaiting(), 0);
    serie->SetActive(true);
    {
        std::lock_guard l(estado->m);
        estado->colaEntrada = 12;
        estado->colaSalida = 5;
        // Opening the port has already filled the log; clearing it leaves just the calls made
        // below.
        estado->registro.clear();
    }
    EXPECT_EQ(serie->RxWaiting(), 12);
    EXPECT_EQ(serie->TxWaiting(), 5);
    serie->Break(0);
    serie->SetSignal(msRTS, false);
    serie->SetSignal(msDTR, true);
    serie->ZapTxQueue();
    serie->ZapRxQueue();
    {
        std::lock_guard l(estado->m);
        estado->errorRuptura = EIO;
    }
    serie->Break(0); // a refused break is not ended and not reported
    QStringList r = Registro();
    // The thread logs its waits at moments the test does not control, so they are removed before
    // the calls are compared in order. The last "ruptura" has no "fin ruptura" after it, because
    // that break was refused.
    r.removeAll(QStringLiteral("espera"));
    EXPECT_EQ(r, (QStringList{"ruptura", "fin ruptura", "RTS 0", "DTR 1", "purgar S", "purgar E", "ruptura"}));
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(SerialFalso, LosErroresSegunNotifyErrors)
{
    {
        std::lock_guard l(estado->m);
        estado->errorAbrir = ENOENT;
    }
    // neEvent: the handler, once per failure.
    serie->SetActive(true);
    EXPECT_EQ(errores, QList<int>{ENOENT});
    EXPECT_FALSE(serie->Active());
    // neDialog: the system's text (collected in silent runs).
    generuti::AsignarGradoSilencioProcesoLocal(QStringLiteral("Silenciosa"));
    generuti::AsignarMensajeProceso(QString());
    serie->NotifyErrors = neDialog;
    serie->SetActive(true);
    // The message is collected with a line break in front, like the refused speeds. The code is
    // stored in this mode too, so ErrorCode can be asked whichever way errors are notified.
    EXPECT_EQ(generuti::MensajeProceso(), QStringLiteral("\r\n") + TextoErrorSistema(ENOENT));
    EXPECT_EQ(serie->ErrorCode(), ENOENT);
    // neNone: only the code.
    generuti::AsignarMensajeProceso(QString());
    serie->NotifyErrors = neNone;
    {
        std::lock_guard l(estado->m);
        estado->errorAbrir = EACCES;
    }
    serie->SetActive(true);
    EXPECT_EQ(serie->ErrorCode(), EACCES);
    EXPECT_EQ(generuti::MensajeProceso(), QString());
    // Still the one error from the first opening: the dialog mode and the silent one do not call
    // the handler.
    EXPECT_EQ(errores.size(), 1);
    // A write on the closed port is reported.
    serie->NotifyErrors = neEvent;
    // No opening above succeeded, so there is no device to write to, and the failure reaches the
    // handler as EBADF instead of being ignored.
    serie->WriteString("?");
    EXPECT_EQ(errores.last(), EBADF);
}

TEST_F(SerialFalso, UnFalloDeLasColasNoImpideAbrir)
{
    {
        std::lock_guard l(estado->m);
        // Unlike a failed opening or refused line settings, a failure to set the queue sizes is
        // reported but leaves the port open and usable.
        estado->errorColas = EINVAL;
    }
    serie->SetActive(true);
    EXPECT_TRUE(serie->Active());
    EXPECT_EQ(errores, QList<int>{EINVAL});
}

} // namespace
