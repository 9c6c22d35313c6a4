#pragma once
// TCanalSerie: the operating-system side of a serial port as TSerial uses it. One object
// serves one port of a component for the component's whole life: it is opened and closed
// again as the component reopens its port. Every operation answers 0 or the system error code
// (errno) of its failure; the component decides which failures it reports.
//
// The system channel (CrearCanalSerieSistema) works on a terminal device with termios and
// poll; its event wait also watches a wake-up descriptor of its own, so that a close can end
// the wait of the component's event thread before the device is closed.
#include <QByteArray>
#include <QString>

#include <memory>

namespace serie {
// Communication events, with the values the component's event mask uses.
enum Evento : unsigned {
    evRxChar = 0x0001,   // bytes arrived
    evTxEmpty = 0x0004,  // the output queue ran empty
    evCTS = 0x0008,      // CTS changed
    evDSR = 0x0010,      // DSR changed
    evRLSD = 0x0020,     // carrier detect changed
    evBreak = 0x0040,    // a break arrived
    evRing = 0x0100,     // the ring indicator
};
// Modem input lines, as LineasModem reports them.
enum Linea : unsigned { lmCTS = 0x1, lmDSR = 0x2, lmRLSD = 0x4, lmRing = 0x8 };
} // namespace serie

// The line as the component applies it.
struct TAjustesLinea
{
    int Baudios = 9600;
    int Paridad = 0;        // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int BitsDatos = 7;      // 7 or 8
    bool DosBitsStop = false;
    int Flujo = 0;          // 0 none, 1 RTS/CTS, 2 DTR/DSR, 3 XON/XOFF
    bool ComprobarParidad = true;
    bool operator==(const TAjustesLinea &) const = default;
};

class TCanalSerie
{
public:
    virtual ~TCanalSerie() = default;

    virtual int Abrir(const QString &Dispositivo) = 0;
    virtual int Cerrar() = 0;
    virtual bool Abierto() const = 0;
    // Sizes of the driver's queues, where the system has them.
    virtual int FijarColas(int Entrada, int Salida) = 0;
    virtual int AjustarLinea(const TAjustesLinea &Ajustes) = 0;
    // Writes all the bytes within the wait; a wait that runs out is ETIMEDOUT.
    virtual int Escribir(const QByteArray &Bytes, int EsperaMs, int &Escritos) = 0;
    // Reads at most one byte, waiting at most EsperaMs for it; Leidos is 0 when none came.
    virtual int Leer(char &Byte, int EsperaMs, int &Leidos) = 0;
    // Discards the pending output and/or input.
    virtual int Purgar(bool Salida, bool Entrada) = 0;
    virtual int Ruptura(bool Activa) = 0;
    // Drives RTS (Rts true) or DTR.
    virtual int Senal(bool Rts, bool Estado) = 0;
    // The modem input lines (serie::Linea bits) now.
    virtual int LineasModem(unsigned &Lineas) = 0;
    // Bytes waiting in the input and output queues.
    virtual int Colas(int &Entrada, int &Salida) = 0;
    // Waits until one of the events of the mask happens (Eventos gets those that did) or
    // Despertar is called (Eventos 0).
    virtual int EsperarEventos(unsigned Mascara, unsigned &Eventos) = 0;
    // Ends a wait in progress, or the next one when none is in progress. Callable from any
    // thread.
    virtual void Despertar() = 0;
};

// The channel of the operating system's terminal devices.
std::unique_ptr<TCanalSerie> CrearCanalSerieSistema();

// The device of port n: the INI key "DispositivoCOM<n>" of section "Configuración" when it
// names one, else "/dev/ttyS<n−1>".
QString DispositivoPuertoSerie(int Puerto);

// The system's text for an error code.
QString TextoErrorSistema(int Codigo);
