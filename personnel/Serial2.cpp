// TSerial: properties and their reopen rules, opening and closing, writes and reads, the
// modem lines; TEventThread: the event wait, the hand-over of events to the user-interface
// thread and the framed-message assembly.
#include "personnel/Serial2.h"

#include "genew/rutinas/GenerutiMensajes.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {
// The events the open port is watched for (381).
constexpr unsigned kMascaraEventos = serie::evRxChar | serie::evTxEmpty | serie::evCTS | serie::evDSR
                                     | serie::evRLSD | serie::evBreak | serie::evRing;
// A message that grows past this without its end character is line noise: it is dropped and
// the assembly waits for the next start character.
constexpr int kMaximoMensaje = 65536;
} // namespace

const int TSerial::BaudratesValidos[15] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                           19200, 38400, 56000, 57600, 115200, 128000, 256000};

// ---- TEventThread

TEventThread::~TEventThread()
{
    Join();
}

void TEventThread::Start()
{
    if (!m_hilo.joinable()) m_hilo = std::thread([this] { Execute(); });
}

void TEventThread::Join()
{
    if (m_hilo.joinable()) m_hilo.join();
}

void TEventThread::Execute()
{
    TSerial &s = *FParentInstance;
    while (!s.m_terminar) {
        {
            std::unique_lock bloqueo(s.m_mutex);
            if (!s.FActive || s.AbortInProgress) {
                // Idle while the port is closed: until it opens again or the component goes.
                s.FThreadActive = false;
                s.m_cambio.notify_all();
                s.m_cambio.wait(bloqueo, [&] { return s.m_terminar || (s.FActive && !s.AbortInProgress); });
                continue;
            }
            s.FThreadActive = true;
            s.m_aperturaHilo = s.m_apertura;
        }
        s.PasoHilo();
    }
    std::lock_guard bloqueo(s.m_mutex);
    s.FThreadActive = false;
    s.m_cambio.notify_all();
}

// ---- TSerial

TSerial::TSerial(QObject *Owner, std::unique_ptr<TCanalSerie> Canal)
    : QObject(Owner), m_canal(Canal ? std::move(Canal) : CrearCanalSerieSistema())
{
}

TSerial::~TSerial()
{
    SwitchPort(false);
    {
        std::lock_guard bloqueo(m_mutex);
        m_terminar = true;
    }
    m_cambio.notify_all();
    m_canal->Despertar();
    FEventThread.Join();
}

void TSerial::SetPort(int Value)
{
    // Ports 1 to 9 only; another number leaves the port as it is.
    if (Value < 1 || Value > 9 || Value == FPort) return;
    FPort = Value;
    Reabrir();
}

void TSerial::SetBaudrate(int Value)
{
    if (std::find(std::begin(BaudratesValidos), std::end(BaudratesValidos), Value) == std::end(BaudratesValidos)) {
        MensajeErrorSegunSilencio(QStringLiteral("Baudrate is not valid"));
        return;
    }
    if (Value == FBaudrate) return;
    FBaudrate = Value;
    Reabrir();
}

void TSerial::SetParity(eParity Value)
{
    if (Value == FParity) return;
    FParity = Value;
    Reabrir();
}

void TSerial::SetDataBits(eDataBits Value)
{
    if (Value == FDataBits) return;
    FDataBits = Value;
    Reabrir();
}

void TSerial::SetStopBits(eStopBits Value)
{
    if (Value == FStopBits) return;
    FStopBits = Value;
    Reabrir();
}

void TSerial::SetRxQueueSize(quint16 Value)
{
    FRxQSize = Value;
    Reabrir();
}

void TSerial::SetTxQueueSize(quint16 Value)
{
    FTxQSize = Value;
    Reabrir();
}

void TSerial::SetFlowMode(eFlowControl Value)
{
    if (Value == FFlowMode) return;
    FFlowMode = Value;
    Reabrir();
}

void TSerial::SetCheckParity(bool Value)
{
    if (Value == FCheckParity) return;
    FCheckParity = Value;
    Reabrir();
}

int TSerial::RxWaiting()
{
    if (!FActive) return 0;
    int rx = 0, tx = 0;
    if (const int e = m_canal->Colas(rx, tx)) {
        NotifyError(e);
        return m_rxAnterior;
    }
    m_rxAnterior = rx;
    m_txAnterior = tx;
    return rx;
}

int TSerial::TxWaiting()
{
    if (!FActive) return 0;
    int rx = 0, tx = 0;
    if (const int e = m_canal->Colas(rx, tx)) {
        NotifyError(e);
        return m_txAnterior;
    }
    m_rxAnterior = rx;
    m_txAnterior = tx;
    return tx;
}

void TSerial::SwitchPort(bool Open)
{
    if (FActive) Cerrar();
    if (Open) Abrir();
}

void TSerial::Abrir()
{
    const QString dispositivo = DispositivoPuerto ? DispositivoPuerto(FPort) : DispositivoPuertoSerie(FPort);
    if (const int e = m_canal->Abrir(dispositivo)) {
        NotifyError(e);
        return;
    }
    if (const int e = m_canal->FijarColas(FRxQSize, FTxQSize)) NotifyError(e);
    ApplyLineSettings();
    SetSignal(msDTR, true);
    SetSignal(msRTS, true);
    m_conManejadorMensaje = bool(OnMessage);
    {
        // The thread takes the port up under the lock: it never sees the port open with the
        // mask of the closing that went before.
        std::lock_guard bloqueo(m_mutex);
        FEventMask = kMascaraEventos;
        FActive = true;
    }
    // The thread starts with the first successful opening and wakes at every later one.
    FEventThread.Start();
    m_cambio.notify_all();
}

void TSerial::Cerrar()
{
    if (const int e = m_canal->Purgar(true, true)) NotifyError(e);
    SetSignal(msDTR, false);
    SetSignal(msRTS, false);
    {
        std::lock_guard bloqueo(m_mutex);
        FActive = false;
        AbortInProgress = true;
        FEventMask = 0;
        ++m_apertura;
    }
    // Wake the thread out of its wait (or out of a hand-over) and let it leave its pass before
    // the device goes.
    m_canal->Despertar();
    m_cambio.notify_all();
    {
        std::unique_lock bloqueo(m_mutex);
        m_cambio.wait(bloqueo, [&] { return !FThreadActive; });
        AbortInProgress = false;
    }
    if (const int e = m_canal->Cerrar()) NotifyError(e);
}

void TSerial::ApplyLineSettings()
{
    TAjustesLinea a;
    a.Baudios = FBaudrate;
    a.Paridad = int(FParity);
    a.BitsDatos = FDataBits == d8bit ? 8 : 7;
    a.DosBitsStop = FStopBits == st2bit;
    a.Flujo = int(FFlowMode);
    a.ComprobarParidad = FCheckParity;
    if (const int e = m_canal->AjustarLinea(a)) NotifyError(e);
}

void TSerial::NotifyError(int Codigo)
{
    FErrorCode = Codigo;
    switch (NotifyErrors) {
    case neDialog: MensajeErrorSegunSilencio(TextoErrorSistema(Codigo)); break;
    case neEvent:
        if (OnError) OnError(this);
        break;
    case neNone: break;
    }
}

void TSerial::WriteChar(char16_t c)
{
    int escritos = 0;
    const int e = m_canal->Escribir(QByteArray(1, char(c & 0xFF)), 1000, escritos);
    WrittenBytes = quint32(escritos);
    if (e) NotifyError(e);
}

void TSerial::WriteString(const QByteArray &s)
{
    const int espera = std::max(500, int((20000 / std::max(FBaudrate, 1)) * s.size()));
    int escritos = 0;
    const int e = m_canal->Escribir(s, espera, escritos);
    WrittenBytes = quint32(escritos);
    if (e) NotifyError(e);
}

int TSerial::ReadChar(char &c)
{
    char b = 0;
    int leidos = 0;
    if (const int e = m_canal->Leer(b, EsperaLecturaMs, leidos)) {
        WrittenBytes = 0;
        // A failure found on the event thread is reported on the user-interface thread.
        if (QThread::currentThread() == thread()) NotifyError(e);
        else Entregar([this, e] { NotifyError(e); });
        return 0;
    }
    WrittenBytes = quint32(leidos);
    if (leidos == 1) c = b;
    return leidos;
}

int TSerial::ReadString(QByteArray &s)
{
    s.clear();
    for (int i = 0; i < int(FRxQSize) + 1; ++i) {
        char c = 0;
        if (ReadChar(c) <= 0) break;
        s.append(c);
    }
    return int(s.size());
}

void TSerial::ZapTxQueue()
{
    if (const int e = m_canal->Purgar(true, false)) NotifyError(e);
}

void TSerial::ZapRxQueue()
{
    if (const int e = m_canal->Purgar(false, true)) NotifyError(e);
}

void TSerial::Break(int time)
{
    if (m_canal->Ruptura(true) != 0) return;
    if (time > 0) std::this_thread::sleep_for(std::chrono::milliseconds(time));
    m_canal->Ruptura(false);
}

void TSerial::SetSignal(eModemOutSignal signal, bool state)
{
    m_canal->Senal(signal == msRTS, state);
}

// ---- Event thread side

void TSerial::PasoHilo()
{
    unsigned mascara;
    {
        std::lock_guard bloqueo(m_mutex);
        mascara = FEventMask;
    }
    unsigned eventos = 0;
    const int e = m_canal->EsperarEventos(mascara, eventos);
    if (e) {
        // The failure is reported; the pass dispatches nothing and the next one waits a little,
        // so that a port that keeps failing does not flood the user with reports.
        if (FActive && !AbortInProgress) Entregar([this, e] { NotifyError(e); });
        std::unique_lock bloqueo(m_mutex);
        m_cambio.wait_for(bloqueo, std::chrono::milliseconds(100), [&] { return m_terminar || !FActive || AbortInProgress; });
        return;
    }
    if (AbortInProgress || !FActive) return;
    Despachar(eventos);
}

void TSerial::SenalCambiada(eModemInSignal Senal, unsigned Bit)
{
    unsigned lineas = 0;
    m_canal->LineasModem(lineas);
    const bool estado = (lineas & Bit) != 0;
    Entregar([this, Senal, estado] {
        (Senal == msCTS ? CTSSignalState : Senal == msDSR ? DSRSignalState : RLSDSignalState) = estado;
        if (OnSignalChange) OnSignalChange(this, Senal, estado);
    });
}

void TSerial::Despachar(unsigned Eventos)
{
    if (Eventos & serie::evCTS) SenalCambiada(msCTS, serie::lmCTS);
    if (Eventos & serie::evDSR) SenalCambiada(msDSR, serie::lmDSR);
    if (Eventos & serie::evRLSD) SenalCambiada(msRLSD, serie::lmRLSD);
    if (Eventos & serie::evTxEmpty) Entregar([this] { if (OnTxEmpty) OnTxEmpty(this); });
    if (Eventos & serie::evBreak) Entregar([this] { if (OnBreak) OnBreak(this); });
    if (Eventos & serie::evRing) Entregar([this] { if (OnRing) OnRing(this); });
    if (Eventos & serie::evRxChar) {
        if (RxEventMode == rxNormal) Entregar([this] { if (OnRxData) OnRxData(this); });
        // Without a message handler the bytes stay for the reads of the component's user.
        else if (m_conManejadorMensaje) EnsamblarMensaje();
    }
}

void TSerial::EnsamblarMensaje()
{
    char b = 0;
    while (!AbortInProgress && FActive && ReadChar(b) > 0) {
        bool terminado = false;
        if (FMessageState == msEnded) {
            // Trailing bytes belong to the message whatever they are.
            FMessage.append(b);
            if (FMessageAppendLeft > 0) --FMessageAppendLeft;
            terminado = FMessageAppendLeft == 0;
        } else if (b == MessageStartChar) {
            // A start inside a message throws the partial message away.
            FMessageState = msStarted;
            FMessage = QByteArray(1, b);
        } else if (b == MessageEndChar) {
            if (FMessageState != msStarted) continue;
            FMessage.append(b);
            FMessageState = msEnded;
            FMessageAppendLeft = MessageAppendCount;
            terminado = MessageAppendCount == 0;
        } else if (FMessageState == msStarted) {
            FMessage.append(b);
            if (FMessage.size() > kMaximoMensaje) {
                FMessageState = msNone;
                FMessage.clear();
            }
        }
        if (terminado) {
            // Delivered once; bytes are then ignored until the next start character.
            FMessageState = msDone;
            const QByteArray mensaje = FMessage;
            Entregar([this, mensaje] { if (OnMessage) OnMessage(this, mensaje); });
        }
    }
}

void TSerial::Entregar(std::function<void()> f)
{
    auto hecho = std::make_shared<bool>(false);
    const unsigned apertura = m_aperturaHilo;
    QMetaObject::invokeMethod(
        this,
        [this, f = std::move(f), hecho, apertura] {
            // Nothing of an opening that has been closed since reaches the handlers.
            if (FActive && !AbortInProgress && apertura == m_apertura) f();
            {
                std::lock_guard bloqueo(m_mutex);
                *hecho = true;
            }
            m_cambio.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock bloqueo(m_mutex);
    m_cambio.wait(bloqueo, [&] { return *hecho || AbortInProgress || m_terminar; });
}
