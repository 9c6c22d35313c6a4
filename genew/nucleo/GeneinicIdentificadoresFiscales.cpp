// Spanish tax identifiers: the check letter of a DNI/NIF, and the checks of DNI, NIF, CIF and
// NIE. Pure functions of their text.
//
// The number parts are read as plain decimal digits only: a sign, a blank or a hexadecimal
// prefix makes the identifier invalid, so that a letter position always falls inside the table.
#include "genew/nucleo/Geneinic.h"

namespace {

// The check letters of the DNI and NIF, by the number modulo 23.
const QString kLetrasNIF = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
// The letters a CIF may begin with (no I, O or T).
const QString kLetrasInicialesCIF = QStringLiteral("ABCDEFGHJKLMNPQRSUVWXYZ");
// First letters whose control character is a letter.
const QString kInicialesControlLetra = QStringLiteral("KNPQRSW");
// First letters of an NIE, with the digit that stands for each in front of the number.
const QString kInicialesNIE = QStringLiteral("XYZ");

bool SoloDigitos(QStringView texto)
{
    if (texto.isEmpty()) return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The number written in decimal digits, modulo 23, whatever its length.
int Modulo23(QStringView digitos)
{
    int resto = 0;
    for (const QChar c : digitos)
        resto = (resto * 10 + (c.unicode() - u'0')) % 23;
    return resto;
}

} // namespace

QString TfGENEINIC::CalcularNIF(const QString &Texto)
{
    QString digitos;
    for (const QChar c : Texto)
        if (c >= u'0' && c <= u'9') digitos += c;
    if (digitos.isEmpty()) return QString();
    return digitos + kLetrasNIF.at(Modulo23(digitos));
}

bool TfGENEINIC::EsDNIValido(const QString &Texto)
{
    if (Texto.size() != 9) return false;
    const QStringView numero = QStringView(Texto).left(8);
    if (!SoloDigitos(numero)) return false;
    QChar letra = Texto.at(8);
    if (letra >= u'a' && letra <= u'z') letra = QChar(letra.unicode() - u'a' + u'A');
    return letra == kLetrasNIF.at(Modulo23(numero));
}

bool TfGENEINIC::EsNIFValido(const QString &Texto)
{
    const QString resto = Texto.toUpper().chopped(Texto.isEmpty() ? 0 : 1);
    if (resto.size() <= 6 || !SoloDigitos(resto)) return false;
    return Texto == CalcularNIF(resto);
}

bool TfGENEINIC::EsCIFValido(const QString &Texto)
{
    const QString cif = Texto.toUpper();
    if (cif.size() < 9) return false;
    const QStringView digitos = QStringView(cif).mid(1, 7);
    const QChar inicial = cif.at(0);
    if (!SoloDigitos(digitos) || !kLetrasInicialesCIF.contains(inicial)) return false;

    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = digitos[i].unicode() - u'0';
        if (i % 2 == 0) { // 1st, 3rd, 5th and 7th: doubled, both digits of the product added
            const int doble = 2 * d;
            suma += doble / 10 + doble % 10;
        } else {
            suma += d;
        }
    }
    const int control = (10 - suma % 10) % 10;

    QChar esperado;
    if (kInicialesControlLetra.contains(inicial)) {
        esperado = control == 0 ? QChar(u'J') : QChar(char16_t(64 + control));
    } else if (const int nie = kInicialesNIE.indexOf(inicial); nie >= 0) {
        const QString prefijo = nie == 0 ? QString() : QString::number(nie);
        esperado = CalcularNIF(prefijo + digitos.toString()).back();
    } else {
        esperado = QChar(char16_t(u'0' + control));
    }
    return cif.at(8) == esperado;
}
