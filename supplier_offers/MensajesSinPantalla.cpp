#include "supplier_offers/MensajesSinPantalla.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/dialogos/Genedeta.h"
#include "genew/dialogos/Genemens.h"

#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

// The answer field of a question about a key starts with this marker (empty and masked).
const QString kMarcaClave = QStringLiteral("Password");

void Escribir(const QString &texto)
{
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
    std::fflush(stderr);
}

// While it lives, what is typed on the terminal is not shown.
class TSinEco
{
public:
    explicit TSinEco(bool activar)
    {
        if (!activar || !isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &m_original) != 0) return;
        termios sinEco = m_original;
        sinEco.c_lflag &= ~tcflag_t(ECHO);
        m_activo = tcsetattr(STDIN_FILENO, TCSANOW, &sinEco) == 0;
    }
    ~TSinEco()
    {
        if (!m_activo) return;
        tcsetattr(STDIN_FILENO, TCSANOW, &m_original);
        std::fprintf(stderr, "\n");
    }
    TSinEco(const TSinEco &) = delete;
    TSinEco &operator=(const TSinEco &) = delete;

private:
    termios m_original{};
    bool m_activo = false;
};

int Responder(TfGENEMENS &)
{
    Escribir(MensajeTipo + QStringLiteral(": ") + MensajeTexto);
    if (MensajeTipo == QLatin1String("C"))
        return MensajeValorDefecto == QLatin1String("SI") ? int(TfGENEMENS::mrYes) : int(TfGENEMENS::mrNo);
    if (MensajeTipo != QLatin1String("P")) return int(TfGENEMENS::mrOk);

    const bool clave = MensajeRespuesta == kMarcaClave;
    std::string linea;
    {
        const TSinEco sinEco(clave);
        if (!std::getline(std::cin, linea)) return int(TfGENEMENS::mrCancel);
    }
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    const QString respuesta = QString::fromLocal8Bit(linea.data(), qsizetype(linea.size()));
    if (!respuesta.isEmpty() || clave) MensajeRespuesta = respuesta;
    return int(TfGENEMENS::mrOk);
}

} // namespace

bool SinPantalla()
{
    const QString plataforma = QGuiApplication::platformName();
    return plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
}

void PresentarMensajesSinPantalla(TfGENEINIC &Nucleo)
{
    TfGENEMENS::Presentar() = Responder;
    Nucleo.PresentarMensajeSimple = [](const QString &texto) { Escribir(texto); };
    // A long text the kernel would show in the detail viewer (the diagnoses at start) is
    // written under its title: no window waits for a reader.
    DialogosNucleo().visualizarDetalle = [](const QString &Texto, const QString &Titulo, const QString &) {
        Escribir(Titulo + QStringLiteral(":\n") + Texto);
    };
}

void RetirarMensajesSinPantalla()
{
    TfGENEMENS::Presentar() = nullptr;
    InstalarVisorDetalle(DialogosNucleo());
}
