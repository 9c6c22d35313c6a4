// The one-argument formatter of user templates: one scan of the format, the first valid
// conversion written with the value, everything else copied as it stands.
#include "platform/rtl/FormatoPlantilla.h"

#include "platform/rtl/Exceptions.h"

#include <QLocale>

#include <variant>

namespace {

using TValor = std::variant<QString, qint64, double>;

struct TConversion
{
    bool Izquierda = false;
    bool Ceros = false;
    int Ancho = -1;
    int Precision = -1;
    QChar Tipo;
    qsizetype Fin = 0; // index after the conversion's letter
};

// The conversion that starts at Formato[i] == '%', when it is one of the accepted form.
bool LeerConversion(const QString &Formato, qsizetype i, TConversion &c)
{
    qsizetype j = i + 1;
    const qsizetype n = Formato.size();
    while (j < n && (Formato[j] == u'-' || Formato[j] == u'0')) {
        if (Formato[j] == u'-') c.Izquierda = true;
        else c.Ceros = true;
        ++j;
    }
    const auto numero = [&](int &destino) {
        const qsizetype inicio = j;
        while (j < n && Formato[j].isDigit() && j - inicio < 4) ++j;
        if (j == inicio) return false;
        destino = Formato.mid(inicio, j - inicio).toInt();
        return true;
    };
    numero(c.Ancho);
    if (j < n && Formato[j] == u'.') {
        ++j;
        if (!numero(c.Precision)) c.Precision = 0;
    }
    if (j >= n) return false;
    const QChar t = Formato[j].toLower();
    if (t != u'd' && t != u's' && t != u'f' && t != u'x') return false;
    c.Tipo = t;
    c.Fin = j + 1;
    return true;
}

[[noreturn]] void Incompatible(const QString &Formato)
{
    throw EConvertError(QStringLiteral("Format '") + Formato + QStringLiteral("' invalid or incompatible with argument"));
}

QString Escribir(const TConversion &c, const TValor &valor, const QString &Formato)
{
    QString cuerpo;
    bool numerico = true;
    if (c.Tipo == u's') {
        const QString *texto = std::get_if<QString>(&valor);
        if (!texto) Incompatible(Formato);
        cuerpo = c.Precision >= 0 ? texto->left(c.Precision) : *texto;
        numerico = false;
    } else if (c.Tipo == u'd' || c.Tipo == u'x') {
        const qint64 *entero = std::get_if<qint64>(&valor);
        if (!entero) Incompatible(Formato);
        const bool negativo = *entero < 0;
        const quint64 absoluto = negativo ? quint64(0) - quint64(*entero) : quint64(*entero);
        QString digitos = QString::number(absoluto, c.Tipo == u'x' ? 16 : 10).toUpper();
        if (c.Precision > digitos.size()) digitos = QString(c.Precision - digitos.size(), u'0') + digitos;
        cuerpo = negativo ? u'-' + digitos : digitos;
    } else {
        double real = 0;
        if (const double *d = std::get_if<double>(&valor)) real = *d;
        else Incompatible(Formato);
        cuerpo = QString::number(real, 'f', c.Precision >= 0 ? c.Precision : 2);
    }
    if (c.Ancho > cuerpo.size()) {
        const qsizetype falta = c.Ancho - cuerpo.size();
        if (c.Izquierda) {
            cuerpo += QString(falta, u' ');
        } else if (c.Ceros && numerico) {
            const bool signo = cuerpo.startsWith(u'-');
            cuerpo.insert(signo ? 1 : 0, QString(falta, u'0'));
        } else {
            cuerpo = QString(falta, u' ') + cuerpo;
        }
    }
    return cuerpo;
}

QString Formatear(const QString &Formato, const TValor &Valor)
{
    QString r;
    bool usado = false;
    for (qsizetype i = 0; i < Formato.size();) {
        if (Formato[i] != u'%') {
            r += Formato[i++];
            continue;
        }
        if (i + 1 < Formato.size() && Formato[i + 1] == u'%') {
            r += u'%';
            i += 2;
            continue;
        }
        TConversion c;
        if (!usado && LeerConversion(Formato, i, c)) {
            r += Escribir(c, Valor, Formato);
            usado = true;
            i = c.Fin;
            continue;
        }
        r += Formato[i++];
    }
    return r;
}

} // namespace

namespace FormatoPlantilla {

QString Texto(const QString &Formato, const QString &Valor) { return Formatear(Formato, Valor); }
QString Entero(const QString &Formato, qint64 Valor) { return Formatear(Formato, Valor); }
QString Real(const QString &Formato, double Valor) { return Formatear(Formato, Valor); }

} // namespace FormatoPlantilla
