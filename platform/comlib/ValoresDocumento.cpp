/*
 * Keeps names and values as pairs in m_valores, in the order they arrive. The constructor and
 * Agregar both append, and Valor scans from the front, which is why the first of several equal
 * names wins.
 */
#include "platform/comlib/ValoresDocumento.h"

TValoresDocumento::TValoresDocumento(const QStringList &Lineas)
{
    for (const QString &linea : Lineas) {
        const qsizetype igual = linea.indexOf(u'=');
        if (igual <= 0) continue;
        // Only the first "=" splits and only the name is trimmed: "a = b=c" gives the name "a" and
        // the value " b=c".
        m_valores.append({linea.left(igual).trimmed(), linea.mid(igual + 1)});
    }
}

void TValoresDocumento::Agregar(const QString &Nombre, const QString &Valor)
{
    if (!Nombre.trimmed().isEmpty()) m_valores.append({Nombre.trimmed(), Valor});
}

std::optional<QString> TValoresDocumento::Valor(const QString &Nombre) const
{
    const QString buscado = Nombre.trimmed();
    if (buscado.isEmpty()) return std::nullopt;
    for (const auto &par : m_valores)
        if (par.first.compare(buscado, Qt::CaseInsensitive) == 0) return par.second;
    return std::nullopt;
}
