// The messages of a customer's order file, read whole before anything of them is written, and
// the strict readings of the values such a file carries.
#include "edi/ODETMODUMensajesLeidos.h"

#include "edi/ODETMODU.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Exceptions.h"

#include <QHash>

#include <algorithm>
#include <QRegularExpression>

namespace {

const QString kSaltoMensajes = QStringLiteral("\r\n");

QString DelMensaje(const QString &Mensaje)
{
    return Mensaje.isEmpty() ? QString() : QStringLiteral(" del mensaje ") + Mensaje;
}

TRechazoFicheroEDI RechazoValor(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje,
                                const QString &Que)
{
    return {NombreCampoEDI(Campo) + QStringLiteral(" \"") + Valor + QStringLiteral("\" (") + Donde + u')' + DelMensaje(Mensaje)
            + QStringLiteral(" no es ") + Que + u'.'};
}

std::optional<TDateTime> Dia(int Anio, int Mes, int DiaMes)
{
    TDateTime f = 0;
    if (!TryEncodeDate(Anio, Mes, DiaMes, f)) return std::nullopt;
    return f;
}

// The Monday of an ISO week.
std::optional<TDateTime> LunesSemana(int Anio, int Semana)
{
    const TDateTime f = FechaSemanaISO(Anio, Semana, 1);
    if (f == 0) return std::nullopt;
    return f;
}

// While the unit of work is open no message waits for the user: what the writes report is
// collected and shown once the unit has ended.
class AvisosDiferidos
{
public:
    AvisosDiferidos()
    {
        if (!fGENEINIC) return;
        m_grado = fGENEINIC->GradoSilencioProceso;
        m_proceso = fGENEINIC->MensajeProceso;
        fGENEINIC->GradoSilencioProceso = QStringLiteral("Silenciosa");
        fGENEINIC->MensajeProceso.clear();
        m_activo = true;
    }
    ~AvisosDiferidos() { Mostrar(); }
    void Mostrar()
    {
        if (!m_activo || !fGENEINIC) return;
        m_activo = false;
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

QString NombreCampoEDI(const QString &Campo)
{
    static const QHash<QString, QString> nombres{
        {QStringLiteral("Cantidad"), QStringLiteral("la cantidad")},
        {QStringLiteral("CantidadAtraso"), QStringLiteral("la cantidad")},
        {QStringLiteral("CantidadUrgente"), QStringLiteral("la cantidad")},
        {QStringLiteral("CantidadUltimoAlbaran"), QStringLiteral("la cantidad del último albarán")},
        {QStringLiteral("CantidadTotalSuministrada"), QStringLiteral("la cantidad total suministrada")},
        {QStringLiteral("Precio"), QStringLiteral("el precio")},
        {QStringLiteral("PrecioBruto"), QStringLiteral("el precio bruto")},
        {QStringLiteral("PrecioNeto"), QStringLiteral("el precio neto")},
        {QStringLiteral("Dto1"), QStringLiteral("el descuento")},
        {QStringLiteral("Descuento1"), QStringLiteral("el descuento 1")},
        {QStringLiteral("Descuento2"), QStringLiteral("el descuento 2")},
        {QStringLiteral("Descuento3"), QStringLiteral("el descuento 3")},
        {QStringLiteral("UltimoAlbaran"), QStringLiteral("el último albarán")},
        {QStringLiteral("FechaMensaje"), QStringLiteral("la fecha del mensaje")},
        {QStringLiteral("FechaEntrega"), QStringLiteral("la fecha de entrega")},
        {QStringLiteral("FechaUltimoAlbaran"), QStringLiteral("la fecha del último albarán")},
        {QStringLiteral("SuPedido"), QStringLiteral("la referencia")},
        {QStringLiteral("CodigoAlternativo"), QStringLiteral("el código alternativo")},
        {QStringLiteral("NumeroMensaje"), QStringLiteral("el número de mensaje")},
    };
    return nombres.value(Campo, QStringLiteral("el campo ") + Campo);
}

TRechazoFicheroEDI RechazoNumeroEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje)
{
    return RechazoValor(Campo, Valor, Donde, Mensaje, QStringLiteral("un número"));
}

TRechazoFicheroEDI RechazoEnteroEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje)
{
    return RechazoValor(Campo, Valor, Donde, Mensaje, QStringLiteral("un número entero"));
}

TRechazoFicheroEDI RechazoFechaEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje)
{
    return RechazoValor(Campo, Valor, Donde, Mensaje, QStringLiteral("una fecha"));
}

std::optional<double> NumeroEDI(const QString &Texto)
{
    QString t = Texto.trimmed();
    t.remove(u' ');
    if (t.isEmpty()) return 0.0;
    static const QRegularExpression numero(QStringLiteral("^[+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)$"));
    if (!numero.match(t).hasMatch()) return std::nullopt;
    // No more significant digits than a stored real keeps exactly.
    QString cifras = t;
    cifras.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    qsizetype desde = 0, hasta = cifras.size();
    while (desde < hasta && cifras[desde] == u'0') ++desde;
    if (t.contains(u'.') || t.contains(u','))
        while (hasta > desde && cifras[hasta - 1] == u'0') --hasta;
    if (hasta - desde > kCifrasNumeroEDI) return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    // Invariant: the file fixes the decimal mark, whatever the regional settings.
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<int> EnteroEDI(const QString &Texto)
{
    QString t = Texto.trimmed();
    t.remove(u' ');
    if (t.isEmpty()) return 0;
    static const QRegularExpression entero(QStringLiteral("^[+-]?[0-9]+$"));
    if (!entero.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<TDateTime> FechaEDI(const QString &Texto, const QString &Formato, bool SeisAnioMes)
{
    QString t = Texto.trimmed();
    t.remove(u'-');
    t.remove(u'/');
    if (t.isEmpty()) return 0.0;
    bool ceros = true;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9') return std::nullopt;
        if (c != u'0') ceros = false;
    }
    if (ceros) return 0.0;
    const auto parte = [&](int desde, int cuantos) { return t.mid(desde, cuantos).toInt(); };
    const qsizetype n = t.size();
    const QString formato = Formato.trimmed();
    if (formato == QLatin1String("102") && n == 8) return Dia(parte(0, 4), parte(4, 2), parte(6, 2));
    if (formato == QLatin1String("101") && n == 6) return Dia(CompletarAnio(parte(0, 2)), parte(2, 2), parte(4, 2));
    if (formato == QLatin1String("610") && n == 6) return Dia(parte(0, 4), parte(4, 2), 1);
    if (formato == QLatin1String("616") && n == 6) return LunesSemana(parte(0, 4), parte(4, 2));
    if (formato == QLatin1String("203") && n == 12) {
        if (parte(8, 2) > 23 || parte(10, 2) > 59) return std::nullopt;
        return Dia(parte(0, 4), parte(4, 2), parte(6, 2));
    }
    if (n >= 8) return Dia(parte(0, 4), parte(4, 2), parte(6, 2));
    if (n == 6 && SeisAnioMes) {
        const int siglo = parte(0, 2);
        if (siglo != 19 && siglo != 20) return std::nullopt;
        return Dia(parte(0, 4), parte(4, 2), 1);
    }
    if (n == 6) return Dia(CompletarAnio(parte(0, 2)), parte(2, 2), parte(4, 2));
    if (n == 5) return Dia(2000 + parte(0, 1), parte(1, 2), parte(3, 2));
    return std::nullopt;
}

void ComprobarAnchoEDI(const QString &Campo, const QString &Valor, int Ancho, const QString &Donde, const QString &Mensaje)
{
    if (Valor.size() <= Ancho) return;
    throw TRechazoFicheroEDI{NombreCampoEDI(Campo) + QStringLiteral(" \"") + Valor + QStringLiteral("\" (") + Donde + u')'
                             + DelMensaje(Mensaje) + QStringLiteral(" tiene ") + QString::number(Valor.size())
                             + QStringLiteral(" caracteres y no caben más de ") + QString::number(Ancho) + u'.'};
}

void TMensajesLeidosEDI::Mensaje(const QString &Numero)
{
    m_mensajes.push_back(Numero);
    m_conLineas.push_back(false);
}

void TMensajesLeidosEDI::Escribir(std::function<void(const QString &)> Paso)
{
    if (m_mensajes.empty()) return;
    m_pasos.push_back({int(m_mensajes.size()) - 1, std::move(Paso)});
}

void TMensajesLeidosEDI::EscribirSinMensaje(std::function<void()> Paso)
{
    m_pasos.push_back({-1, [paso = std::move(Paso)](const QString &) { paso(); }});
}

QStringList TMensajesLeidosEDI::Numeros() const
{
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
    AvisosDiferidos avisos;
    UnidadTrabajoServicio unidad;
    const auto deshacer = [&](const QString &Motivo) {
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
        unidad.Deshacer();
        avisos.Mostrar();
        throw;
    }
    return true;
}
