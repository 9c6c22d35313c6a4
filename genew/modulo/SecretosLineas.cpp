// Secret entries of name=value settings texts: masking, encrypting and reading back.
#include "genew/modulo/SecretosLineas.h"

#include "genew/rutinas/GenerutiParametros.h"
#include "platform/comlib/CifradoSecretos.h"

#include <QRegularExpression>

// Also acts as a marker on the way back: GuardarSecretosLineas takes a value equal to this text as
// "not edited".
const QString kMascaraSecreto = QStringLiteral("********");

namespace {

const QString kSalto = QStringLiteral("\r\n");

QStringList PartirLineas(const QString &Lineas)
{
    // CR LF stands first in the pattern so that it counts as one break: "a\r\nb" gives two lines,
    // not three. The loop then drops empty lines at the end only; empty lines in the middle stay.
    QStringList lineas = Lineas.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!lineas.isEmpty() && lineas.constLast().isEmpty()) lineas.removeLast();
    return lineas;
}

// The entry's name when the line names one of `Nombres`, else the empty text.
QString NombreSecreto(const QString &Linea, const QStringList &Nombres)
{
    const qsizetype igual = Linea.indexOf(u'=');
    // Covers both a line without "=" (-1) and one that starts with it (0), which has no name.
    if (igual <= 0) return QString();
    const QString nombre = Linea.left(igual).trimmed();
    for (const QString &n : Nombres)
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) return n;
    return QString();
}

} // namespace

QString OcultarSecretosLineas(const QString &Lineas, const QStringList &Nombres)
{
    QStringList lineas = PartirLineas(Lineas);
    for (QString &l : lineas) {
        const QString nombre = NombreSecreto(l, Nombres);
        if (nombre.isEmpty()) continue;
        const qsizetype igual = l.indexOf(u'=');
        // An empty value gets no mask, so the user can tell that nothing is stored. "Clave=abc"
        // becomes "Clave=********", and the mask's fixed length tells nothing about the value's.
        if (igual + 1 < l.size()) l = l.left(igual + 1) + kMascaraSecreto;
    }
    return lineas.join(kSalto);
}

QString GuardarSecretosLineas(const QString &Editadas, const QString &Guardadas, const QStringList &Nombres)
{
    QStringList lineas = PartirLineas(Editadas);
    for (QString &l : lineas) {
        const QString nombre = NombreSecreto(l, Nombres);
        if (nombre.isEmpty()) continue;
        const qsizetype igual = l.indexOf(u'=');
        const QString valor = l.mid(igual + 1);
        // Skipping values that are already encrypted keeps a second save from encrypting them
        // twice.
        if (valor.isEmpty() || EsSecretoCifrado(valor)) continue;
        // The mask is swapped for the value stored under the same name, taken to clear text first
        // so that old clear values and encrypted ones both leave the next line encrypted.
        const QString claro = valor == kMascaraSecreto ? DescifrarSecreto(ObtenerValorParametro(nombre, Guardadas)) : valor;
        // With nothing stored behind the mask the entry is saved empty rather than as an encrypted
        // empty text.
        l = l.left(igual + 1) + (claro.isEmpty() ? QString() : CifrarSecreto(claro));
    }
    return lineas.join(kSalto);
}

QString ValorSecretoLineas(const QString &Nombre, const QString &Lineas)
{
    return DescifrarSecreto(ObtenerValorParametro(Nombre, Lineas));
}
