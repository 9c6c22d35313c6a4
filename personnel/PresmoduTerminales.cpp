// TMDPresencia: the time-clock terminal protocol over Serial1. Two dialects, chosen on every
// call by PARAPRES.TipoTerminal: "DORLET" (exactly) or the standard one. Everything sent is
// text written in the ANSI code page, one byte per character.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "personnel/Serial2.h"
#include "platform/db/Field.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/StrConvert.h"

namespace {

// STX and ETX bracket the body of a standard frame and US opens it. ENQ starts a poll for
// clockings, while ACK and NAK go out as single bytes to accept or refuse a message. The DORLET
// branches use none of these.
constexpr char ENQ = 0x05, STX = 0x02, ETX = 0x03, ACK = 0x06, NAK = 0x15, US = 0x1F;

// A reply longer than this is not a terminal's answer: the collection stops there.
constexpr int kMaximoRespuesta = 65536;

// Pads with zeros to at least two digits, so 7 gives "07". Longer numbers are not cut: 123 stays
// "123", and a field built from it would grow by one character.
QString DosDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Hour and minute of a time value, "hhmm".
QString HoraMinuto(TDateTime t)
{
    return DosDigitos(HourOf(t)) + DosDigitos(MinuteOf(t));
}

} // namespace

// Reads from the shared MDPresencia instance when there is one and from this object otherwise. No
// table, a closed or empty table, an unknown field and a blank value all give an empty string, so
// callers can't tell these apart and treat empty as "use the default".
QString TMDPresencia::Parametro(const QString &Campo) const
{
    const TMDPresencia *m = MDPresencia ? MDPresencia : this;
    TKRMTable *p = m->Parametros;
    if (!p || !p->Active() || p->IsEmpty()) return QString();
    TField *f = p->FindField(Campo);
    return f ? f->AsString().trimmed() : QString();
}

// Same lookup as Parametro, but numeric. Zero stands both for a stored zero and for a value that
// is null or can't be reached.
double TMDPresencia::ParametroReal(const QString &Campo) const
{
    const TMDPresencia *m = MDPresencia ? MDPresencia : this;
    TKRMTable *p = m->Parametros;
    if (!p || !p->Active() || p->IsEmpty()) return 0;
    TField *f = p->FindField(Campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The comparison is case-sensitive, and a missing parameter gives the standard dialect. As the
// parameter is read again on each call, changing it takes effect with the next message, without
// reopening the port.
bool TMDPresencia::EsDorlet() const
{
    return Parametro(QStringLiteral("TipoTerminal")) == QLatin1String("DORLET");
}

void TMDPresencia::EscribirTexto(const QString &Texto)
{
    Serial1->WriteString(Cp1252::encode(Texto));
}

// Applies the line settings and then opens the port, leaving the outcome in
// ControlComunicacionesConfigurado. The sending and reading methods test that flag and call this
// one while it is false, so a failed opening is tried again, and reported again, on their next
// use.
void TMDPresencia::ConfigurarControlComunicaciones()
{
    const QString puerto = Parametro(QStringLiteral("Puerto"));
    int numero = 1;
    // An empty or non-numeric port means port 1. The value is set again after a failed conversion
    // so that nothing depends on what TryStrToInt left in it.
    if (!puerto.isEmpty() && !TryStrToInt(puerto, numero)) numero = 1;
    // Only ports 1 to 9 exist; another number is a port that cannot be opened.
    const bool puertoValido = numero >= 1 && numero <= 9;
    if (puertoValido) Serial1->SetPort(numero);

    int velocidad = 9600;
    const QString textoVelocidad = Parametro(QStringLiteral("Velocidad"));
    if (!textoVelocidad.isEmpty() && !TryStrToInt(textoVelocidad, velocidad)) velocidad = 9600;
    Serial1->SetBaudrate(velocidad);

    const QString paridad = Parametro(QStringLiteral("Paridad"));
    // Only the exact texts are recognised: empty or "Ninguna" is no parity, "Par" is even, and
    // whatever else is stored becomes odd. Stop and data bits below work the same way, with any
    // unknown text giving 2 stop bits and 7 data bits.
    Serial1->SetParity(paridad.isEmpty() || paridad == QLatin1String("Ninguna") ? paNone
                       : paridad == QLatin1String("Par")                     ? paEven
                                                                              : PaOdd);
    const QString stop = Parametro(QStringLiteral("BitsStop"));
    Serial1->SetStopBits(stop.isEmpty() || stop == QLatin1String("1") ? st1bit : st2bit);
    const QString datos = Parametro(QStringLiteral("BitsDatos"));
    Serial1->SetDataBits(datos.isEmpty() || datos == QLatin1String("8") ? d8bit : d7bit);

    // A port that is already open is not opened again. The state is then read back from Serial1,
    // so an opening that left the port inactive ends in the message below.
    if (puertoValido && !Serial1->Active()) Serial1->SetActive(true);
    if (puertoValido && Serial1->Active()) {
        ControlComunicacionesConfigurado = true;
        return;
    }
    MensajeSegunSilencio(QStringLiteral("¡Ha ocurrido un error en la comunicación por el puerto ") + puerto);
    ControlComunicacionesConfigurado = false;
}

// In the standard dialect the terminal number travels as one character after ENQ: 0 to 9 as the
// digit and 10 to 31 as a capital letter, since 55 + 10 is 65, 'A', and 55 + 31 is 86, 'V'. Other
// numbers give an empty request, which LeerMarcaje doesn't send.
QByteArray TMDPresencia::ComponerPeticionMarcaje(int NumeroTerminal) const
{
    if (EsDorlet()) return QByteArrayLiteral("EXFC");
    if (NumeroTerminal >= 0 && NumeroTerminal <= 9) return QByteArray(1, ENQ) + char('0' + NumeroTerminal);
    if (NumeroTerminal >= 10 && NumeroTerminal <= 31) return QByteArray(1, ENQ) + char(55 + NumeroTerminal);
    return QByteArray();
}

QString TMDPresencia::LeerMarcaje(int NumeroTerminal)
{
    if (!ControlComunicacionesConfigurado) ConfigurarControlComunicaciones();
    if (!ControlComunicacionesConfigurado) return QString();
    // Both queues are emptied before asking, so that leftovers of an earlier exchange are not
    // taken for the start of this reply.
    Serial1->ZapTxQueue();
    Serial1->ZapRxQueue();
    if (EsDorlet()) {
        EscribirTexto(QStringLiteral("?"));
        EscribirTexto(QStringLiteral("EXFC"));
    } else {
        const QByteArray peticion = ComponerPeticionMarcaje(NumeroTerminal);
        if (!peticion.isEmpty()) Serial1->WriteString(peticion);
    }
    // The reply ends after three consecutive turns in which nothing arrived.
    QByteArray respuesta;
    // Any byte received sets the count of silent turns back to 0, so a reply arriving in pieces is
    // joined as long as its gaps stay under three turns. With no answer at all the call still
    // lasts three waits of EsperaTurnoLecturaMs.
    for (int silencios = 0; silencios < 3 && respuesta.size() < kMaximoRespuesta;) {
        Esperar(EsperaTurnoLecturaMs);
        QByteArray leido;
        Serial1->ReadString(leido);
        respuesta += leido;
        silencios = leido.isEmpty() ? silencios + 1 : 0;
    }
    // The size is tested only between reads, so the last read can pass the limit; the excess is
    // cut here.
    return Cp1252::decode(respuesta.left(kMaximoRespuesta));
}

// The standard checksum is the XOR of all message bytes, returned as one character. DORLET adds up
// the one bits of each decimal digit and ignores other characters: "1979" gives 1 + 2 + 3 + 2 = 8,
// sent as "08".
QString TMDPresencia::CalcularLCR(const QString &Mensaje) const
{
    const QByteArray bytes = Cp1252::encode(Mensaje);
    if (!EsDorlet()) {
        char x = 0;
        for (char b : bytes) x = char(x ^ b);
        return Cp1252::decode(QByteArray(1, x));
    }
    static const int unos[10] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2};
    int suma = 0;
    for (char b : bytes)
        if (b >= '0' && b <= '9') suma += unos[b - '0'];
    return DosDigitos(suma);
}

// Wraps a message for the current dialect. DORLET turns "16" into "01M" + "16" + "03" + "FC", the
// checksum being 1 + 2.
QByteArray TMDPresencia::EnmarcarMensaje(const QString &Mensaje) const
{
    const QByteArray m = Cp1252::encode(Mensaje);
    if (EsDorlet()) return QByteArrayLiteral("01M") + m + Cp1252::encode(CalcularLCR(Mensaje)) + QByteArrayLiteral("FC");
    // The XOR covers the message alone, not US, '0', STX or ETX; for "H0905" it is 0x44. It is
    // worked out on the raw bytes and appended as a byte, without passing through text as
    // CalcularLCR does.
    char x = 0;
    for (char b : m) x = char(x ^ b);
    QByteArray marco;
    marco.append(US).append('0').append(STX).append(m).append(ETX).append(x);
    return marco;
}

// The result tells only whether the port was configured, not whether the terminal took the time.
// The pause is made just after this call has opened the port, not on later calls.
bool TMDPresencia::PonerEnHora(TDateTime HoraOrigen)
{
    bool resultado = true;
    if (!ControlComunicacionesConfigurado) {
        ConfigurarControlComunicaciones();
        if (ControlComunicacionesConfigurado) Esperar(EsperaTrasConfigurarMs);
        else resultado = false;
    }
    // Written even when the port did not open: the port reports the failed write.
    Serial1->WriteString(EnmarcarMensaje(QStringLiteral("H") + HoraMinuto(HoraOrigen)));
    return resultado;
}

bool TMDPresencia::PonerEnFecha(TDateTime FechaOrigen)
{
    bool resultado = true;
    if (!ControlComunicacionesConfigurado) {
        ConfigurarControlComunicaciones();
        if (ControlComunicacionesConfigurado) Esperar(EsperaTrasConfigurarMs);
        else resultado = false;
    }
    const QString fecha = FormatearDia(FechaOrigen) + FormatearMes(FechaOrigen) + FormatearAnioCorto(FechaOrigen);
    if (EsDorlet()) {
        // Day of the week from 0 (Monday) to 6 (Sunday).
        const int semana = (DayOfWeek(FechaOrigen) + 5) % 7;
        EscribirTexto(QStringLiteral("?"));
        Serial1->WriteString(EnmarcarMensaje(QStringLiteral("16") + HoraMinuto(FechaOrigen) + fecha + QString::number(semana)));
    } else {
        // The standard dialect takes year, month and day in that order and carries no time; the
        // DORLET message above has the time first, then day, month and year.
        Serial1->WriteString(EnmarcarMensaje(QStringLiteral("J") + FormatearAnioCorto(FechaOrigen)
                                             + FormatearMes(FechaOrigen) + FormatearDia(FechaOrigen)));
    }
    return resultado;
}

// The card number is padded to eight digits, so 1234 travels as "00001234"; the fields after it
// are fixed. The closing wait holds the caller, so cards stored in a loop are spaced out by
// EsperaTrasTarjetaMs.
void TMDPresencia::AlmacenarTarjeta(int NumeroTarjeta)
{
    if (!ControlComunicacionesConfigurado) {
        ConfigurarControlComunicaciones();
        if (ControlComunicacionesConfigurado) Esperar(EsperaTrasConfigurarMs);
    }
    const QString tarjeta = QStringLiteral("%1").arg(NumeroTarjeta, 8, 10, QLatin1Char('0'));
    EscribirTexto(QStringLiteral("?"));
    Serial1->WriteString(EnmarcarMensaje(QStringLiteral("21") + tarjeta + QStringLiteral("000000") + QStringLiteral("000000")
                                         + QStringLiteral("0000") + QStringLiteral("00") + QStringLiteral("1003")
                                         + QStringLiteral("1003")));
    Esperar(EsperaTrasTarjetaMs);
}

void TMDPresencia::EnviarReconocimiento(bool Bueno)
{
    // A sending operation: the port is configured first when it is not yet.
    if (!ControlComunicacionesConfigurado) ConfigurarControlComunicaciones();
    // DORLET has only a positive answer, "O"; a refusal sends nothing.
    if (EsDorlet()) {
        if (Bueno) EscribirTexto(QStringLiteral("O"));
        return;
    }
    Serial1->WriteString(QByteArray(1, Bueno ? ACK : NAK));
}

// True only when the whole text is the single ACK character; an ACK with anything before or after
// it does not count.
bool TMDPresencia::EsReconocimiento(const QString &Mensaje) const
{
    return Mensaje == QString(QChar(ACK));
}

// The flag is taken from the port's real state, so after a successful close the next operation
// configures the port again. If the port throws, the flag keeps its former value and the result is
// false.
bool TMDPresencia::DesconectarPuerto()
{
    try {
        if (Serial1->Active()) Serial1->SetActive(false);
        ControlComunicacionesConfigurado = Serial1->Active();
        return !ControlComunicacionesConfigurado;
    } catch (const std::exception &) {
        return false;
    }
}

void TMDPresencia::Serial1Error(QObject *Sender)
{
    // The code comes from the port that raised the event; Serial1 is asked only when the sender is
    // not a TSerial.
    auto *s = qobject_cast<TSerial *>(Sender);
    const int codigo = s ? s->ErrorCode() : Serial1->ErrorCode();
    MensajeSegunSilencio(QStringLiteral("Ha ocurrido un error en la comunicación Serie. Código = ") + QString::number(codigo)
                         + QStringLiteral("; Texto = ") + TextoErrorSistema(codigo));
}
