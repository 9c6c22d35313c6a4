#pragma once
// TSerial: a serial port of the machine (ports 1 to 9) as a non-visual component: the line
// settings, byte writes and reads, the DTR and RTS lines, breaks, and the port's events. A
// companion thread, TEventThread, waits for the port's events while it is open and hands each
// one to the user-interface thread, where the component raises its handlers; in message mode
// the thread assembles framed messages (start character, body, end character and a fixed
// number of trailing bytes) and delivers each finished one at once.
//
// The port's device comes from DispositivoPuertoSerie (Serial2Canal.h) and the system work
// from a TCanalSerie. Closing wakes the event thread out of its wait and waits until it has
// left it before the device is closed, so no device is ever closed under the thread.
#include "personnel/Serial2Canal.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

enum eParity { paNone, PaOdd, paEven, paMark, paSpace };
enum eDataBits { d7bit, d8bit };
enum eStopBits { st1bit, st2bit };
enum eFlowControl { fcNone, fcRTS_CTS, fcDTR_DSR, fcXON_XOF };
enum eOpModes { rxNormal, rxMessage };
enum eMsgState { msNone, msStarted, msEnded, msDone };
enum eNotifyErr { neDialog, neEvent, neNone };
enum eModemInSignal { msCTS, msDSR, msRLSD };
enum eModemOutSignal { msRTS, msDTR };

class TSerial;

// The comm-event thread of one component. Started by the component's first successful
// opening; ended and joined by the component's destruction.
class TEventThread
{
public:
    explicit TEventThread(TSerial *Parent) : FParentInstance(Parent) {}
    ~TEventThread();
    void Start();
    bool Started() const { return m_hilo.joinable(); }
    void Join();

private:
    void Execute();
    TSerial *FParentInstance;
    std::thread m_hilo;
};

class TSerial : public QObject
{
    Q_OBJECT
public:
    // The speeds the component accepts.
    static const int BaudratesValidos[15];

    // The system's channel unless another is given.
    explicit TSerial(QObject *Owner = nullptr, std::unique_ptr<TCanalSerie> Canal = nullptr);
    ~TSerial() override;

    int Port() const { return FPort; }
    void SetPort(int Value);
    int Baudrate() const { return FBaudrate; }
    void SetBaudrate(int Value);
    eParity Parity() const { return FParity; }
    void SetParity(eParity Value);
    eDataBits DataBits() const { return FDataBits; }
    void SetDataBits(eDataBits Value);
    eStopBits StopBits() const { return FStopBits; }
    void SetStopBits(eStopBits Value);
    int RxQueueSize() const { return FRxQSize; }
    void SetRxQueueSize(quint16 Value);
    int TxQueueSize() const { return FTxQSize; }
    void SetTxQueueSize(quint16 Value);
    eFlowControl FlowMode() const { return FFlowMode; }
    void SetFlowMode(eFlowControl Value);
    bool CheckParity() const { return FCheckParity; }
    void SetCheckParity(bool Value);
    int RxWaiting();
    int TxWaiting();
    eOpModes RxEventMode = rxNormal;
    char MessageStartChar = 2;
    char MessageEndChar = 3;
    quint16 MessageAppendCount = 0;
    eNotifyErr NotifyErrors = neDialog;
    int ErrorCode() const { return FErrorCode; }

    bool Active() const { return FActive; }
    // Closes the port when it is open, then opens it when Value is true.
    void SetActive(bool Value) { SwitchPort(Value); }

    void WriteChar(char16_t c);
    void WriteString(const QByteArray &s);
    int ReadChar(char &c);
    int ReadString(QByteArray &s);
    void ZapTxQueue();
    void ZapRxQueue();
    void Break(int time);
    void SetSignal(eModemOutSignal signal, bool state);

    // Handlers, run on the user-interface thread when assigned. Assign OnMessage before the
    // port opens: the event thread reads whether it is assigned.
    std::function<void(TSerial *)> OnRxData, OnTxEmpty, OnError, OnBreak, OnRing;
    std::function<void(TSerial *, const QByteArray &RxMessage)> OnMessage;
    std::function<void(TSerial *, eModemInSignal Signal, bool SignalState)> OnSignalChange;

    // The device of a port number (DispositivoPuertoSerie unless replaced).
    std::function<QString(int Puerto)> DispositivoPuerto = DispositivoPuertoSerie;
    // How long a read waits for one byte.
    int EsperaLecturaMs = 100;

    // Last read states of the modem inputs.
    bool CTSSignalState = false, DSRSignalState = false, RLSDSignalState = false;
    quint32 WrittenBytes = 0;

    // The message being assembled or last delivered, and the assembly's state.
    eMsgState MessageState() const { return FMessageState; }

private:
    friend class TEventThread;

    void SwitchPort(bool Open);
    void Abrir();
    void Cerrar();
    void ApplyLineSettings();
    void Reabrir() { if (FActive) SwitchPort(true); }
    void NotifyError(int Codigo);

    // Event thread side.
    void PasoHilo();
    void Despachar(unsigned Eventos);
    void SenalCambiada(eModemInSignal Senal, unsigned Bit);
    void EnsamblarMensaje();
    // Runs f on the user-interface thread and waits until it has run, or until a close or the
    // destruction stops waiting. f runs only while the port is open and no close is under way.
    void Entregar(std::function<void()> f);

    std::unique_ptr<TCanalSerie> m_canal;
    int FPort = 1;
    int FBaudrate = 9600;
    eParity FParity = paNone;
    eDataBits FDataBits = d7bit;
    eStopBits FStopBits = st1bit;
    quint16 FRxQSize = 1024;
    quint16 FTxQSize = 1024;
    eFlowControl FFlowMode = fcNone;
    bool FCheckParity = true;
    std::atomic<int> FErrorCode {0};
    unsigned FEventMask = 0;
    std::atomic<bool> FActive {false};
    std::atomic<bool> FThreadActive {false};
    std::atomic<bool> AbortInProgress {false};
    std::atomic<bool> m_terminar {false};
    // Counts the closes: a hand-over belongs to the opening it was made in.
    std::atomic<unsigned> m_apertura {0};
    unsigned m_aperturaHilo = 0; // the opening the event thread's pass serves

    eMsgState FMessageState = msNone;
    quint16 FMessageAppendLeft = 0;
    QByteArray FMessage;
    int m_rxAnterior = 0, m_txAnterior = 0;

    std::mutex m_mutex;
    std::condition_variable m_cambio;
    std::atomic<bool> m_conManejadorMensaje {false};
    TEventThread FEventThread {this};
};
