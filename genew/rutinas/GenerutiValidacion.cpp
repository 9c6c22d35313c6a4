#include "genew/rutinas/GenerutiValidacion.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"

#include <QLocale>

#include <algorithm>

namespace {

// A false answer warns with the text, only when the caller names the value.
bool Avisar(bool valido, const QString &nombre, const QString &mensaje)
{
    if (!valido && !nombre.isEmpty())
        MensajeSegunSilencio(mensaje);
    return valido;
}

bool ValidarValor(bool valido, const QString &nombre)
{
    return Avisar(valido, nombre,
                  QStringLiteral("¡El valor de ") + nombre
                      + QStringLiteral(" es incorrecto! Repita por favor."));
}

bool EsLetraAZ(QChar c) { return c >= u'A' && c <= u'Z'; }
bool EsDigito09(QChar c) { return c >= u'0' && c <= u'9'; }

// The text with a to z in upper case, keeping only the characters `conservar` accepts.
template <typename Conservar>
QString Filtrar(const QString &texto, Conservar conservar)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
        if (conservar(c))
            resultado += c;
    }
    return resultado;
}

enum class TipoLimite { Numerico, Fecha, Alfanumerico };

TipoLimite TipoDeLimite(const QString &limite)
{
    double numero = 0;
    if (TryStrToFloat(limite, numero))
        return TipoLimite::Numerico;
    TDateTime fecha = 0;
    if (TryStrToDate(limite, fecha))
        return TipoLimite::Fecha;
    return TipoLimite::Alfanumerico;
}

// The expected check digit of digits × weights over positions [desde, hasta] (from 1).
QChar DigitoControl(const QString &cuenta, int desde, int hasta)
{
    static const int pesos[20] = {4, 8, 5, 10, 9, 7, 3, 6, 0, 0, 1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int suma = 0;
    for (int posicion = desde; posicion <= hasta; ++posicion) {
        const int i = posicion - 1;
        if (i < cuenta.size() && EsDigito09(cuenta.at(i)))
            suma += (cuenta.at(i).unicode() - u'0') * pesos[i];
    }
    const int resto = suma % 11;
    const int digito = resto <= 1 ? resto : 11 - resto;
    return QChar(u'0' + digito);
}

bool CoincideDigito(const QString &cuenta, int posicion, QChar esperado)
{
    return posicion - 1 < cuenta.size() && cuenta.at(posicion - 1) == esperado;
}

} // namespace

bool ValidarEntero(const QString &texto, const QString &nombre)
{
    int valor = 0;
    return ValidarValor(TryStrToInt(texto, valor), nombre);
}

bool ValidarEnteroCorto(const QString &texto, const QString &nombre)
{
    int valor = 0;
    const bool valido = TryStrToInt(texto, valor) && valor >= -32768 && valor <= 32767;
    return ValidarValor(valido, nombre);
}

bool ValidarReal(const QString &texto, const QString &nombre)
{
    double valor = 0;
    return ValidarValor(TryStrToFloat(texto, valor), nombre);
}

bool ValidarSoloLetras(const QString &texto, const QString &nombre)
{
    return ValidarValor(QLocale().toUpper(texto) == FiltrarLetras(texto), nombre);
}

bool ValidarAlfanumerico(const QString &texto, const QString &nombre)
{
    return ValidarValor(QLocale().toUpper(texto) == FiltrarAlfanumericos(texto), nombre);
}

bool ValidarFecha(const QString &texto, const QString &nombre)
{
    TDateTime fecha = 0;
    const bool valido = TryStrToDate(texto, fecha) && fecha > EncodeDate(1890, 1, 1);
    return Avisar(valido, nombre,
                  QStringLiteral("¡La fecha de ") + nombre
                      + QStringLiteral(" es incorrecta! Repita por favor."));
}

bool ValidarHora(const QString &texto, const QString &nombre)
{
    TDateTime hora = 0;
    return Avisar(TryStrToTime(texto, hora), nombre,
                  QStringLiteral("¡La hora de ") + nombre
                      + QStringLiteral(" es incorrecta! Repita por favor."));
}

bool ValidarFechaONumero(const QString &texto, const QString &nombre)
{
    TDateTime fecha = 0;
    int numero = 0;
    const bool valido = TryStrToDate(texto, fecha) || TryStrToInt(texto, numero);
    return Avisar(valido, nombre,
                  QStringLiteral("¡") + nombre
                      + QStringLiteral(" es incorrecto como Fecha o como Número!"));
}

bool ValidarMesAnio(const QString &texto)
{
    if (!texto.contains(u'/'))
        return false;
    const QString barra = QStringLiteral("/");
    const QString anio = ObtenerElemento(0, texto, barra);
    const QString mes = ObtenerElemento(1, texto, barra);
    if (!ValidarEntero(anio, QString()) || !ValidarEntero(mes, QString()))
        return false;
    if (anio.size() != 4 || mes.size() != 2)
        return false;
    const int numeroMes = StrToIntDef(mes, -1);
    return numeroMes >= 0 && numeroMes <= 12;
}

bool ComprobarValorEspecificacion(const QString &valor, const QString &especificacion)
{
    const QString separador = QStringLiteral("...");
    const qsizetype posicion = especificacion.indexOf(separador);
    if (posicion < 0)
        return true;
    // The bounds lie on either side of the first "...", so that a bound may hold a "."; an
    // empty bound leaves its side open and the other bound gives the kind of the range.
    const QString desde = especificacion.left(posicion);
    const QString hasta = especificacion.mid(posicion + separador.size());
    if (desde.isEmpty() && hasta.isEmpty())
        return true;
    const TipoLimite tipo = TipoDeLimite(desde.isEmpty() ? hasta : desde);
    if (!desde.isEmpty() && !hasta.isEmpty() && TipoDeLimite(hasta) != tipo)
        return false;
    switch (tipo) {
    case TipoLimite::Numerico: {
        if (!ValidarReal(valor, QString()))
            return false;
        const double v = ConvertirTextoEnReal(valor, QString());
        if (!desde.isEmpty() && v < StrToFloatDef(desde, 0))
            return false;
        return hasta.isEmpty() || v <= StrToFloatDef(hasta, 0);
    }
    case TipoLimite::Fecha: {
        if (!ValidarFecha(valor, QString()))
            return false;
        const TDateTime v = StrToDateDef(valor, 0);
        if (!desde.isEmpty() && v < StrToDateDef(desde, 0))
            return false;
        return hasta.isEmpty() || v <= StrToDateDef(hasta, 0);
    }
    case TipoLimite::Alfanumerico:
        return (desde.isEmpty() || QString::compare(desde, valor, Qt::CaseSensitive) <= 0)
               && (hasta.isEmpty() || QString::compare(valor, hasta, Qt::CaseSensitive) <= 0);
    }
    return false;
}

bool ComprobarDigitosControlCCC(const QString &cuenta)
{
    if (cuenta.isEmpty())
        return true;
    return CoincideDigito(cuenta, 9, DigitoControl(cuenta, 1, 8))
           && CoincideDigito(cuenta, 10, DigitoControl(cuenta, 11, 20));
}

bool PreguntarReintentoBloqueo()
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("  ¡ El registro está bloqueado por otro usuario !."
                                             "   ¿ Desea intentarlo de nuevo ?."),
                              QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

QString FiltrarLetras(const QString &texto)
{
    return Filtrar(texto, EsLetraAZ);
}

QString FiltrarAlfanumericos(const QString &texto)
{
    return Filtrar(texto, [](QChar c) { return EsLetraAZ(c) || EsDigito09(c); });
}

QString QuitarAcentos(const QString &texto)
{
    static const QString conAcento = QStringLiteral("áéíóúÁÉÍÓÚñÑ");
    static const QString sinAcento = QStringLiteral("aeiouAEIOUnN");
    QString resultado = texto;
    for (qsizetype i = 0; i < resultado.size(); ++i) {
        const QChar c = resultado.at(i);
        const qsizetype indice = conAcento.indexOf(c);
        if (indice >= 0)
            resultado[i] = sinAcento.at(indice);
        else if (c.unicode() >= 127)
            resultado[i] = u' ';
    }
    return resultado;
}

bool EsIdentificadorSQL(const QString &texto)
{
    if (texto.isEmpty() || texto.size() > 128 || EsDigito09(texto.at(0))) return false;
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return c == u'_' || (c >= u'a' && c <= u'z') || EsLetraAZ(c) || EsDigito09(c);
    });
}

bool NormalizarIdentificador(const QString &texto, QString &identificador)
{
    identificador = texto;
    if (identificador.isEmpty())
        return false;
    bool valido = true;
    if (EsDigito09(identificador.at(0))) {
        identificador[0] = u'_';
        valido = false;
    }
    if (identificador.size() > 25) {
        identificador.truncate(25);
        valido = false;
    }
    for (qsizetype i = 0; i < identificador.size(); ++i) {
        const QChar c = identificador.at(i);
        const bool permitido = c == u'_' || (c >= u'a' && c <= u'z') || EsLetraAZ(c)
                               || EsDigito09(c);
        if (!permitido) {
            identificador[i] = u'_';
            valido = false;
        }
    }
    return valido;
}

bool EsTextoEnBlanco(const QString &texto)
{
    QString t = texto;
    t.remove(QLatin1String("\r\n"));
    t.remove(u'\t');
    t.remove(u' ');
    return t.isEmpty();
}
