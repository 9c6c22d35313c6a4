#include "genew/rutinas/GenerutiCaracteres.h"

#include "genew/rutinas/GenerutiTextos.h"

namespace {

const QString kMinusculasAcentuadas = QStringLiteral("áéíóúàèìòùâêîôûñçäëïöü");
const QString kMayusculasAcentuadas = QStringLiteral("ÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÑÇÄËÏÖÜ");

bool EsUnaDe(const QString &texto, const QString &letras)
{
    return texto.size() == 1 && letras.contains(texto.at(0));
}

bool EntreLimites(const QString &texto, QChar desde, QChar hasta)
{
    return QString::compare(texto, QString(desde), Qt::CaseSensitive) >= 0
        && QString::compare(texto, QString(hasta), Qt::CaseSensitive) <= 0;
}

} // namespace

bool EsMinuscula(const QString &texto)
{
    return EntreLimites(texto, u'a', u'z') || EsUnaDe(texto, kMinusculasAcentuadas);
}

bool EsMayuscula(const QString &texto)
{
    return EntreLimites(texto, u'A', u'Z') || EsUnaDe(texto, kMayusculasAcentuadas);
}

bool EsDigito(const QString &texto)
{
    return EntreLimites(texto, u'0', u'9');
}

QString SepararPalabras(const QString &nombre)
{
    // Positions count from 1; `inicio` 0 means that no word is open.
    const auto caracter = [&](qsizetype i) { return nombre.mid(i - 1, 1); };
    const auto trozo = [&](qsizetype desde, qsizetype hasta) {
        return nombre.mid(desde - 1, hasta - desde + 1);
    };
    const qsizetype n = nombre.size();
    QString resultado;
    qsizetype inicio = 0;
    bool encontrado = false;
    for (qsizetype i = 1; i <= n; ++i) {
        const QString c = caracter(i);
        if (i < n) {
            const bool mayuscula = EsMayuscula(c);
            if (!mayuscula && !EsDigito(c))
                continue;
            if (inicio > 0) {
                resultado += trozo(inicio, i - 1);
                const QString previo = caracter(i - 1);
                const bool mismaClase = mayuscula ? EsMayuscula(previo) : EsDigito(previo);
                if (!mismaClase)
                    resultado += u' ';
            }
            inicio = i;
            encontrado = true;
        } else if (inicio > 0) {
            const QString primero = caracter(inicio);
            if (EsMinuscula(c) || (EsMayuscula(primero) && EsMayuscula(c))
                || (EsDigito(primero) && EsDigito(c)))
                resultado += trozo(inicio, n);
            else
                resultado += trozo(inicio, n - 1) + u' ' + c;
        }
    }
    if (!encontrado)
        resultado = nombre;
    return resultado.replace(QStringLiteral("  "), QStringLiteral(" "));
}

QString AbreviarNombre(const QString &nombre, int letras)
{
    const int k = letras < 1 ? 1 : letras;
    QString separado = SepararPalabras(nombre);
    separado.replace(u' ', QStringLiteral("\r\n"));
    const QStringList palabras = generuti::LeerLineas(separado);
    if (palabras.size() <= 1 || EsDigito(nombre.left(1)))
        return nombre;
    QString resultado;
    for (qsizetype i = 0; i + 1 < palabras.size(); ++i) {
        const QString inicioPalabra = palabras.at(i).left(k);
        if (EsMayuscula(inicioPalabra))
            resultado += inicioPalabra + u'.';
    }
    return resultado + palabras.last();
}
