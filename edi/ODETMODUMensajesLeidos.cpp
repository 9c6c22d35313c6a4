// The messages of a customer's order file, read whole before anything of them is written.
#include "edi/ODETMODUMensajesLeidos.h"

#include "edi/ODETMODU.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

namespace {

// Joins the stored numbers in the result and splits the collected notices, so it must match the
// separator used in MensajeProceso.
const QString kSaltoMensajes = QStringLiteral("\r\n");

// While the unit of work is open no message waits for the user: what the writes report is
// collected and shown once the unit has ended.
class AvisosDiferidos
{
public:
    AvisosDiferidos()
    {
        // Without the kernel nothing is saved and m_activo stays false, which makes the later
        // Mostrar do nothing.
        if (!fGENEINIC) return;
        // The previous silence degree and text are kept to be put back. The text is then emptied
        // so that what is found there afterwards comes from this unit of work alone.
        m_grado = fGENEINIC->GradoSilencioProceso;
        m_proceso = fGENEINIC->MensajeProceso;
        fGENEINIC->GradoSilencioProceso = QStringLiteral("Silenciosa");
        fGENEINIC->MensajeProceso.clear();
        m_activo = true;
    }
    ~AvisosDiferidos() { Mostrar(); }
    void Mostrar()
    {
        // Runs once: the failure paths call it by hand to fix the order of the messages, and the
        // destructor calls it again.
        if (!m_activo || !fGENEINIC) return;
        m_activo = false;
        // The collected text is copied before the old one replaces it, and the silence degree is
        // restored before showing; otherwise the notices would be collected again instead of
        // shown.
        const QString recogidos = fGENEINIC->MensajeProceso;
        fGENEINIC->GradoSilencioProceso = m_grado;
        fGENEINIC->MensajeProceso = m_proceso;
        for (const QString &aviso : recogidos.split(kSaltoMensajes, Qt::SkipEmptyParts)) MensajeSegunSilencio(aviso);
    }

private:
    QString m_grado, m_proceso;
    bool m_activo = false;
};

} // namespace

void MostrarRechazoFicheroEDI(const TRechazoFicheroEDI &Rechazo)
{
    MensajeSegunSilencio(QStringLiteral("No se importa el fichero: ") + Rechazo.Motivo);
}

void TMensajesLeidosEDI::Mensaje(const QString &Numero)
{
    // Both vectors grow together, as an index into one is used for the other.
    m_mensajes.push_back(Numero);
    m_conLineas.push_back(false);
}

void TMensajesLeidosEDI::Escribir(std::function<void(const QString &)> Paso)
{
    // A write handed over before the first message has no number to go under and is dropped.
    if (m_mensajes.empty()) return;
    // The step keeps the message's index, not its number, because the number it is stored under is
    // chosen only after the whole file has been read.
    m_pasos.push_back({int(m_mensajes.size()) - 1, std::move(Paso)});
}

void TMensajesLeidosEDI::EscribirSinMensaje(std::function<void()> Paso)
{
    m_pasos.push_back({-1, [paso = std::move(Paso)](const QString &) { paso(); }});
}

QStringList TMensajesLeidosEDI::Numeros() const
{
    // The result keeps one entry for each message, empty ones included, so that the indexes held
    // by the steps still fit it. A declined message adds nothing to the taken numbers.
    QStringList numeros, tomados;
    for (const QString &n : m_mensajes) {
        const QString numero = m_modulo.ComprobarNumeroMensajeOcupado(n, tomados);
        numeros << numero;
        if (!numero.isEmpty()) tomados << numero;
    }
    return numeros;
}

QString TMensajesLeidosEDI::Grabar(const QString &AvisoVacio)
{
    // With no lines anywhere the file is merely empty and gets the warning; with lines in the
    // first message and none in the second, the loop below refuses the file, naming the second.
    if (std::find(m_conLineas.begin(), m_conLineas.end(), true) == m_conLineas.end()) {
        MensajeSegunSilencio(AvisoVacio);
        return QString();
    }
    for (std::size_t i = 0; i < m_mensajes.size(); ++i) {
        if (m_conLineas[i]) continue;
        MostrarRechazoFicheroEDI({QStringLiteral("el mensaje ") + m_mensajes[i] + QStringLiteral(" no tiene líneas.")});
        return QString();
    }
    const QStringList numeros = Numeros();
    // When no message is to be stored and no write stands apart from the messages, no unit of work
    // is opened at all.
    bool escribir = false;
    for (const TPaso &p : m_pasos) escribir = escribir || p.Mensaje < 0 || !numeros[p.Mensaje].isEmpty();
    if (escribir && !Escribir(numeros)) return QString();
    QStringList resultado;
    for (const QString &n : numeros)
        if (!n.isEmpty()) resultado << n;
    if (resultado.isEmpty()) MensajeSegunSilencio(AvisoVacio);
    return resultado.join(kSaltoMensajes);
}

bool TMensajesLeidosEDI::Escribir(const QStringList &Numeros)
{
    // Declared before the unit so that it is destroyed after it: on success the notices appear
    // once the unit has ended and no lock waits for the user.
    AvisosDiferidos avisos;
    UnidadTrabajoServicio unidad;
    const auto deshacer = [&](const QString &Motivo) {
        // Undone first, so that the notices and the refusal are shown with the unit already ended.
        unidad.Deshacer();
        avisos.Mostrar();
        MostrarRechazoFicheroEDI({Motivo});
        return false;
    };
    try {
        // A number that was free when it was chosen may have been taken since by another
        // workstation: the message is not added to that one's lines.
        for (const QString &n : Numeros) {
            if (n.isEmpty()) continue;
            // The lock hints hold the searched range until the transaction ends, so no other
            // workstation can insert this number between the count and the writes.
            const QString ocupado = TMDOdette::PrimerValorEDI(
                QStringLiteral("SELECT COUNT(*) FROM DELINS WITH(UPDLOCK, HOLDLOCK) WHERE NumeroMensaje = ") + Entrecomillar(n));
            if (ErrorEnTransaccion || ocupado != QLatin1String("0"))
                throw TRechazoFicheroEDI{QStringLiteral("el mensaje ") + n
                                         + QStringLiteral(" se ha importado en otro puesto mientras se leía el fichero.")};
        }
        for (const TPaso &p : m_pasos) {
            const QString numero = p.Mensaje < 0 ? QString() : Numeros[p.Mensaje];
            if (p.Mensaje >= 0 && numero.isEmpty()) continue;
            p.Hacer(numero);
            // A write may report failure through this flag instead of an exception, so it is
            // tested after each step and the first failure stops the rest.
            if (ErrorEnTransaccion)
                throw TRechazoFicheroEDI{numero.isEmpty() ? QStringLiteral("no se ha podido grabar el fichero.")
                                                          : QStringLiteral("no se ha podido grabar el mensaje ") + numero + u'.'};
        }
        if (!unidad.Terminar(!ErrorEnTransaccion)) throw TRechazoFicheroEDI{QStringLiteral("no se ha podido grabar el fichero.")};
    } catch (const TRechazoFicheroEDI &r) {
        return deshacer(r.Motivo);
    } catch (const EConvertError &e) {
        return deshacer(e.Message());
    } catch (...) {
        // An exception of another kind is not turned into a refusal: the unit is undone, the
        // notices are shown, and it goes on to the caller.
        unidad.Deshacer();
        avisos.Mostrar();
        throw;
    }
    return true;
}
