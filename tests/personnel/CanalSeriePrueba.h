#pragma once
// What the serial-port tests share: an in-memory channel that records what the component asks
// of the system (for the modem lines, breaks and queue sizes a pseudo-terminal lacks), a
// pseudo-terminal pair for the byte traffic, and a wait that lets the component's hand-overs
// run on the test's thread.
#include "personnel/Serial2Canal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

inline void AplicacionSeriePrueba()
{
    static int argc = 1;
    static char nombre[] = "personnel_tests";
    static char *argv[] = {nombre, nullptr};
    // A widget application, as the kernel's tests in the same program need.
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

// Runs the test thread's events until the condition holds; false when it still fails after
// five seconds (a hung component, not a timing of the test).
inline bool EsperarQue(const std::function<bool()> &condicion)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!condicion()) {
        if (reloj.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// The channel in memory. The test reads what was asked (under `m`) and drives the event wait.
class TCanalSerieFalso final : public TCanalSerie
{
public:
    struct Estado
    {
        std::mutex m;
        std::condition_variable cv;
        QStringList registro;        // the calls, in order
        int errorAbrir = 0;          // answer of the next openings
        int errorColas = 0;
        int errorRuptura = 0;
        QString dispositivo;
        TAjustesLinea ajustes;
        int colaEntrada = 0, colaSalida = 0;
        int aperturas = 0;
        bool abierto = false;
        bool esperando = false;
        QByteArray escrito;
        std::deque<char> entrada;
        unsigned lineas = 0;
        // Answers of the event wait still to give: events, or an error code.
        std::deque<std::pair<unsigned, int>> eventos;
        bool despertar = false;
    };

    explicit TCanalSerieFalso(std::shared_ptr<Estado> e) : s(std::move(e)) {}

    int Abrir(const QString &d) override
    {
        std::lock_guard l(s->m);
        s->registro << QStringLiteral("abrir ") + d;
        if (s->errorAbrir) return s->errorAbrir;
        s->dispositivo = d;
        s->abierto = true;
        ++s->aperturas;
        s->despertar = false;
        return 0;
    }
    int Cerrar() override
    {
        std::lock_guard l(s->m);
        s->registro << (s->esperando ? QStringLiteral("cerrar bajo espera") : QStringLiteral("cerrar"));
        s->abierto = false;
        return 0;
    }
    bool Abierto() const override { return s->abierto; }
    int FijarColas(int e, int sa) override
    {
        std::lock_guard l(s->m);
        s->registro << QStringLiteral("colas %1 %2").arg(e).arg(sa);
        return s->errorColas;
    }
    int AjustarLinea(const TAjustesLinea &a) override
    {
        std::lock_guard l(s->m);
        s->registro << QStringLiteral("linea %1").arg(a.Baudios);
        s->ajustes = a;
        return 0;
    }
    int Escribir(const QByteArray &b, int, int &n) override
    {
        std::lock_guard l(s->m);
        n = 0;
        if (!s->abierto) return EBADF;
        s->escrito += b;
        n = int(b.size());
        return 0;
    }
    int Leer(char &c, int, int &n) override
    {
        std::lock_guard l(s->m);
        n = 0;
        if (!s->abierto) return EBADF;
        if (s->entrada.empty()) return 0;
        c = s->entrada.front();
        s->entrada.pop_front();
        n = 1;
        return 0;
    }
    int Purgar(bool sa, bool e) override
    {
        std::lock_guard l(s->m);
        s->registro << QStringLiteral("purgar %1%2").arg(sa ? "S" : "").arg(e ? "E" : "");
        if (e) s->entrada.clear();
        return s->abierto ? 0 : EBADF;
    }
    int Ruptura(bool a) override
    {
        std::lock_guard l(s->m);
        s->registro << (a ? QStringLiteral("ruptura") : QStringLiteral("fin ruptura"));
        return s->errorRuptura;
    }
    int Senal(bool rts, bool estado) override
    {
        std::lock_guard l(s->m);
        s->registro << QStringLiteral("%1 %2").arg(rts ? "RTS" : "DTR").arg(estado ? "1" : "0");
        return EINVAL; // failures of the lines are not reported
    }
    int LineasModem(unsigned &l) override
    {
        std::lock_guard g(s->m);
        l = s->lineas;
        return 0;
    }
    int Colas(int &e, int &sa) override
    {
        std::lock_guard l(s->m);
        e = s->colaEntrada;
        sa = s->colaSalida;
        return 0;
    }
    int EsperarEventos(unsigned mascara, unsigned &ev) override
    {
        std::unique_lock l(s->m);
        ev = 0;
        s->esperando = true;
        s->registro << QStringLiteral("espera");
        s->cv.notify_all();
        s->cv.wait(l, [&] { return s->despertar || !s->eventos.empty(); });
        s->esperando = false;
        if (s->despertar) {
            s->despertar = false;
            s->registro << QStringLiteral("despertada");
            return 0;
        }
        const auto [eventos, error] = s->eventos.front();
        s->eventos.pop_front();
        ev = eventos & mascara;
        return error;
    }
    void Despertar() override
    {
        std::lock_guard l(s->m);
        s->despertar = true;
        s->cv.notify_all();
    }

    std::shared_ptr<Estado> s;
};

// A pseudo-terminal pair: the component opens the slave by its name, the test plays the
// terminal on the master.
struct Pty
{
    int maestro = -1, esclavo = -1;
    QString nombre;
    Pty()
    {
        char n[128] = {};
        if (::openpty(&maestro, &esclavo, n, nullptr, nullptr) == 0) nombre = QString::fromLocal8Bit(n);
    }
    ~Pty()
    {
        if (maestro >= 0) ::close(maestro);
        if (esclavo >= 0) ::close(esclavo);
    }
    void Enviar(const QByteArray &b) const { ASSERT_EQ(::write(maestro, b.constData(), size_t(b.size())), b.size()); }
    // The next n bytes the component writes (fewer when they do not come within five seconds).
    QByteArray Recibir(int n) const
    {
        QByteArray r;
        char buf[256];
        QElapsedTimer reloj;
        reloj.start();
        while (r.size() < n && reloj.elapsed() < 5000) {
            pollfd p {maestro, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t leidos = ::read(maestro, buf, size_t(std::min<qsizetype>(n - r.size(), sizeof buf)));
            if (leidos > 0) r.append(buf, leidos);
        }
        return r;
    }
};
