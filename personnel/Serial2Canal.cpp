// The serial channel of the operating system's terminal devices: termios for the line, poll
// for the waits, a pipe as the wake-up descriptor of the event wait, and the device map of the
// port numbers.
#include "personnel/Serial2Canal.h"

#include "genew/modulo/Genemodu.h"

#include <QElapsedTimer>

#include <atomic>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace {

// The kernel's second terminal record, which carries any line speed (ioctl TCGETS2/TCSETS2):
// the four speeds of the component's list that termios has no constant for go through it.
struct LineaConVelocidad
{
    // The layout has to match the kernel's own record, because the request numbers below encode
    // its size; a changed field would yield other requests. Its c_cc is also shorter than the one
    // in termios, so the two records are not interchangeable.
    tcflag_t c_iflag, c_oflag, c_cflag, c_lflag;
    cc_t c_line;
    cc_t c_cc[19];
    speed_t c_ispeed, c_ospeed;
};
constexpr unsigned long kLeerLineaConVelocidad = _IOR('T', 0x2A, LineaConVelocidad);
constexpr unsigned long kFijarLineaConVelocidad = _IOW('T', 0x2B, LineaConVelocidad);
constexpr tcflag_t kVelocidadLibre = 0010000; // BOTHER

// B0 stands for "termios has no constant for this speed", not for a line speed. 9600 gives B9600,
// while 14400 gives B0 and sends AjustarLinea through the second terminal record.
speed_t VelocidadTermios(int baudios)
{
    switch (baudios) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

// Milliseconds left of a wait started at `reloj`.
int Restante(const QElapsedTimer &reloj, int esperaMs)
{
    // A wait of 500 ms with 120 elapsed leaves 380; with 600 elapsed it leaves 0. The result must
    // not go negative, since poll takes a negative time as waiting without end.
    const qint64 r = esperaMs - reloj.elapsed();
    return r > 0 ? int(r) : 0;
}

// m_fd tells whether the port is open: it is -1 while closed, and operations on the line then
// answer EBADF. The wake-up pipe belongs to the object rather than to the open port, so it lasts
// through every reopening.
class TCanalTermios final : public TCanalSerie
{
public:
    TCanalTermios()
    {
        // Both ends are non-blocking, so emptying the pipe stops when it is empty and Despertar
        // cannot hang on a full one. If the pipe cannot be made both ends stay -1; poll ignores a
        // negative descriptor and Despertar does nothing.
        if (::pipe2(m_despertar, O_CLOEXEC | O_NONBLOCK) != 0) m_despertar[0] = m_despertar[1] = -1;
    }
    ~TCanalTermios() override
    {
        Cerrar();
        for (int d : m_despertar)
            if (d >= 0) ::close(d);
    }

    int Abrir(const QString &dispositivo) override
    {
        if (m_fd >= 0) return EBUSY;
        const QByteArray ruta = dispositivo.toLocal8Bit();
        // O_NOCTTY keeps the device from becoming the process's controlling terminal. O_NONBLOCK
        // keeps the open from waiting for a carrier and lets read and write return at once, which
        // leaves the waiting to poll and its time limits.
        const int fd = ::open(ruta.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return errno;
        // Only a terminal is a port; nobody else may open it while it is ours.
        if (!::isatty(fd)) {
            ::close(fd);
            return ENOTTY;
        }
        ::ioctl(fd, TIOCEXCL);
        // The descriptor is kept only once the checks have passed, so a failed opening leaves the
        // channel closed and ready for another try. The event state starts afresh with it, as the
        // counts and lines of an earlier opening say nothing about this one.
        m_fd = fd;
        m_entradaVista = 0;
        m_salidaPendiente = false;
        m_lineasConocidas = false;
        // A Despertar left over from the previous opening would otherwise end the first event wait
        // of this one.
        VaciarDespertar();
        return 0;
    }

    // Closing a closed channel is a success, which lets the destructor call it in either state.
    int Cerrar() override
    {
        if (m_fd < 0) return 0;
        const int fd = m_fd;
        // The member is cleared before the descriptor is closed, so later calls answer EBADF
        // instead of using a number the system may give to another file. The channel counts as
        // closed even when close reports an error.
        m_fd = -1;
        // Others may open the device again, even while another descriptor keeps it alive.
        ::ioctl(fd, TIOCNXCL);
        return ::close(fd) == 0 ? 0 : errno;
    }

    bool Abierto() const override { return m_fd >= 0; }

    int FijarColas(int, int) override
    {
        // The terminal driver's queues have a fixed size.
        return m_fd >= 0 ? 0 : EBADF;
    }

    // The flags are built from zero, so nothing of an earlier setting of the device remains in
    // them. A speed with a termios constant is applied in one step; another speed takes a second
    // step that replaces only the speed.
    int AjustarLinea(const TAjustesLinea &a) override
    {
        if (m_fd < 0) return EBADF;
        termios t {};
        if (::tcgetattr(m_fd, &t) != 0) return errno;
        ::cfmakeraw(&t);
        t.c_iflag = 0;
        if (a.ComprobarParidad && a.Paridad != 0) t.c_iflag |= INPCK;
        if (a.Flujo == 3) t.c_iflag |= IXON | IXOFF;
        t.c_oflag = 0;
        t.c_lflag = 0;
        // CLOCAL makes the driver ignore the carrier line, so its loss does not hang up the port,
        // and CREAD enables the receiver. A BitsDatos other than 8 gives 7 bits.
        t.c_cflag = CREAD | CLOCAL | (a.BitsDatos == 8 ? CS8 : CS7);
        if (a.DosBitsStop) t.c_cflag |= CSTOPB;
        switch (a.Paridad) {
        case 1: t.c_cflag |= PARENB | PARODD; break;
        case 2: t.c_cflag |= PARENB; break;
        // CMSPAR turns the parity bit into a constant one: with PARODD it is mark, without it
        // space.
        case 3: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
        case 4: t.c_cflag |= PARENB | CMSPAR; break;
        default: break;
        }
        if (a.Flujo == 1) t.c_cflag |= CRTSCTS;
        t.c_cc[VSTART] = 17;
        t.c_cc[VSTOP] = 19;
        // A read answers at once with what the queue holds.
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        // B0 must not reach the driver, where it means hanging up the line, so 38400 fills the
        // place until the real speed is set below.
        const speed_t v = VelocidadTermios(a.Baudios);
        ::cfsetispeed(&t, v == B0 ? B38400 : v);
        ::cfsetospeed(&t, v == B0 ? B38400 : v);
        if (::tcsetattr(m_fd, TCSANOW, &t) != 0) return errno;
        if (v != B0) return 0;
        LineaConVelocidad l {};
        if (::ioctl(m_fd, kLeerLineaConVelocidad, &l) != 0) return errno;
        // The record was read back after tcsetattr, so it already holds the new parity, stop bits
        // and flow control; only the speed bits are exchanged.
        l.c_cflag = (l.c_cflag & ~tcflag_t(CBAUD)) | kVelocidadLibre;
        l.c_ispeed = l.c_ospeed = speed_t(a.Baudios);
        return ::ioctl(m_fd, kFijarLineaConVelocidad, &l) == 0 ? 0 : errno;
    }

    // The time limit covers the whole call, not each piece. If 64 of 100 bytes fit in the queue,
    // the loop waits for room with the time that is left; when that runs out the answer is
    // ETIMEDOUT and escritos stays at 64.
    int Escribir(const QByteArray &bytes, int esperaMs, int &escritos) override
    {
        escritos = 0;
        if (m_fd < 0) return EBADF;
        QElapsedTimer reloj;
        reloj.start();
        while (escritos < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + escritos, size_t(bytes.size() - escritos));
            if (n > 0) {
                escritos += int(n);
                // This arms the evTxEmpty event of EsperarEventos, which reports the drained queue
                // once and disarms it.
                m_salidaPendiente = true;
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) return errno;
            pollfd p {m_fd, POLLOUT, 0};
            const int r = ::poll(&p, 1, Restante(reloj, esperaMs));
            if (r == 0) return ETIMEDOUT;
            // A wait interrupted by a signal goes round again with the time recalculated, so
            // signals do not lengthen the limit.
            if (r < 0 && errno != EINTR) return errno;
            if (r > 0 && (p.revents & (POLLERR | POLLNVAL))) return EIO;
        }
        return 0;
    }

    // The read comes before the wait, so a byte already queued is delivered even with esperaMs 0.
    // A wait that runs out is no error here: the answer is 0 with leidos 0.
    int Leer(char &byte, int esperaMs, int &leidos) override
    {
        leidos = 0;
        if (m_fd < 0) return EBADF;
        QElapsedTimer reloj;
        reloj.start();
        for (;;) {
            const ssize_t n = ::read(m_fd, &byte, 1);
            if (n == 1) {
                leidos = 1;
                return 0;
            }
            // An empty queue can show as a read of 0 bytes as well as EAGAIN, because AjustarLinea
            // sets VMIN and VTIME to 0; both go on to the wait.
            if (n < 0 && errno != EAGAIN && errno != EINTR) return errno;
            const int resto = Restante(reloj, esperaMs);
            if (resto == 0) return 0;
            pollfd p {m_fd, POLLIN, 0};
            const int r = ::poll(&p, 1, resto);
            if (r == 0) return 0;
            if (r < 0 && errno != EINTR) return errno;
            // A device whose other end is gone has nothing more to give.
            if (r > 0 && !(p.revents & POLLIN) && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return 0;
        }
    }

    int Purgar(bool salida, bool entrada) override
    {
        if (m_fd < 0) return EBADF;
        const int que = salida && entrada ? TCIOFLUSH : salida ? TCOFLUSH : TCIFLUSH;
        // With neither queue asked for, que has fallen through to TCIFLUSH, so this return is what
        // keeps the input.
        if (!salida && !entrada) return 0;
        if (::tcflush(m_fd, que) != 0) return errno;
        // The queue is empty now, so the next bytes have to count as new against 0 and not against
        // the old count.
        if (entrada) m_entradaVista = 0;
        return 0;
    }

    int Ruptura(bool activa) override
    {
        if (m_fd < 0) return EBADF;
        return ::ioctl(m_fd, activa ? TIOCSBRK : TIOCCBRK) == 0 ? 0 : errno;
    }

    // The requests set or clear just the bit given, so the other output line keeps its state.
    int Senal(bool rts, bool estado) override
    {
        if (m_fd < 0) return EBADF;
        int bit = rts ? TIOCM_RTS : TIOCM_DTR;
        return ::ioctl(m_fd, estado ? TIOCMBIS : TIOCMBIC, &bit) == 0 ? 0 : errno;
    }

    int LineasModem(unsigned &lineas) override
    {
        lineas = 0;
        if (m_fd < 0) return EBADF;
        int bits = 0;
        if (::ioctl(m_fd, TIOCMGET, &bits) != 0) return errno;
        if (bits & TIOCM_CTS) lineas |= serie::lmCTS;
        if (bits & TIOCM_DSR) lineas |= serie::lmDSR;
        if (bits & TIOCM_CD) lineas |= serie::lmRLSD;
        if (bits & TIOCM_RI) lineas |= serie::lmRing;
        return 0;
    }

    int Colas(int &entrada, int &salida) override
    {
        entrada = salida = 0;
        if (m_fd < 0) return EBADF;
        if (::ioctl(m_fd, FIONREAD, &entrada) != 0) return errno;
        if (::ioctl(m_fd, TIOCOUTQ, &salida) != 0) return errno;
        return 0;
    }

    // Each round compares the port with what the previous look stored, returns if a wanted event
    // came out of it, and otherwise sleeps in poll. The stored state outlives the call, so a
    // change between two calls is found by the first look of the next.
    int EsperarEventos(unsigned mascara, unsigned &eventos) override
    {
        eventos = 0;
        if (m_fd < 0) return EBADF;
        for (;;) {
            // What changed since the last look: new input, the output drained, modem lines.
            int entrada = 0, salida = 0;
            ::ioctl(m_fd, FIONREAD, &entrada);
            // Only growth counts. With 5 bytes seen and 8 now the event is raised; with 8 again it
            // is not. Reading down to 2 lowers the mark, so a third byte is new again.
            if (entrada > m_entradaVista) eventos |= serie::evRxChar;
            m_entradaVista = entrada;
            // Without the flag an idle port, whose output queue is empty all the time, would raise
            // evTxEmpty on every look.
            if (m_salidaPendiente && ::ioctl(m_fd, TIOCOUTQ, &salida) == 0 && salida == 0) {
                m_salidaPendiente = false;
                eventos |= serie::evTxEmpty;
            }
            unsigned lineas = 0;
            const bool conLineas = LineasModem(lineas) == 0;
            // The first look after opening only stores the lines, since there is nothing to
            // compare them with.
            if (conLineas && m_lineasConocidas) {
                // From CTS and DSR (0x3) to DSR alone (0x2) the difference is 0x1 and raises
                // evCTS. Ring is raised only when the line comes on, not when it goes off.
                const unsigned cambio = lineas ^ m_lineas;
                if (cambio & serie::lmCTS) eventos |= serie::evCTS;
                if (cambio & serie::lmDSR) eventos |= serie::evDSR;
                if (cambio & serie::lmRLSD) eventos |= serie::evRLSD;
                if ((cambio & serie::lmRing) && (lineas & serie::lmRing)) eventos |= serie::evRing;
            }
            if (conLineas) {
                m_lineas = lineas;
                m_lineasConocidas = true;
            }
            // A change outside the mask is dropped for good, because the stored state has already
            // moved past it.
            eventos &= mascara;
            if (eventos) return 0;

            // Unread input does not wake the wait again; it and the lines are looked at anew
            // every few milliseconds instead.
            pollfd p[2] = {{m_despertar[0], POLLIN, 0}, {m_fd, short(entrada > 0 ? 0 : POLLIN), 0}};
            // Modem lines and a drained output do not wake poll, so they need a look every 20 ms.
            // The endless wait is left for a port without modem lines, unread input or pending
            // output.
            const bool vigilar = entrada > 0 || conLineas || m_salidaPendiente;
            const int r = ::poll(p, 2, vigilar ? 20 : -1);
            if (r < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            // Emptying the pipe merges several calls of Despertar into one ended wait; eventos is
            // 0 at this point.
            if (p[0].revents & POLLIN) {
                VaciarDespertar();
                return 0;
            }
            if (p[1].revents & (POLLERR | POLLNVAL)) return EIO;
            // A hang-up that comes together with input goes round again, so that the bytes can be
            // reported first.
            if ((p[1].revents & POLLHUP) && !(p[1].revents & POLLIN)) return EIO;
        }
    }

    // The byte stays in the pipe until a wait takes it, which is how a call made between two waits
    // ends the next one. When the pipe is full the write fails without harm, as a wake-up is
    // already pending.
    void Despertar() override
    {
        if (m_despertar[1] < 0) return;
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_despertar[1], &c, 1);
    }

private:
    void VaciarDespertar()
    {
        char basura[64];
        while (m_despertar[0] >= 0 && ::read(m_despertar[0], basura, sizeof basura) > 0) {}
    }

    // The port is used by the component's thread and its event thread; the component closes
    // it only while the event thread is out of its wait.
    std::atomic<int> m_fd {-1};
    int m_despertar[2] = {-1, -1};
    // Atomic because Escribir and Purgar change these two while EsperarEventos may be using them
    // in the other thread. The line state below is touched only by the event wait and by Abrir.
    std::atomic<int> m_entradaVista {0};
    std::atomic<bool> m_salidaPendiente {false};
    unsigned m_lineas = 0;
    bool m_lineasConocidas = false;
};

} // namespace

std::unique_ptr<TCanalSerie> CrearCanalSerieSistema()
{
    return std::make_unique<TCanalTermios>();
}

QString DispositivoPuertoSerie(int Puerto)
{
    // Port 3 looks up DispositivoCOM3 and falls back to /dev/ttyS2. A value of blanks alone counts
    // as none.
    const QString propio = TModuloDatos::LeerValorArchivoINI(QString(), QStringLiteral("Configuración"),
                                                             QStringLiteral("DispositivoCOM") + QString::number(Puerto),
                                                             QString()).trimmed();
    return propio.isEmpty() ? QStringLiteral("/dev/ttyS") + QString::number(Puerto - 1) : propio;
}

QString TextoErrorSistema(int Codigo)
{
    return QString::fromLocal8Bit(std::system_category().message(Codigo));
}
