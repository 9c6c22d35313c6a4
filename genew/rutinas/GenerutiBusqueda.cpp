#include "genew/rutinas/GenerutiBusqueda.h"

QString TextoBusquedaNormalizado(const QString &Texto)
{
    // The canonical decomposition puts every mark after its letter; the marks then go.
    const QString descompuesto = Texto.normalized(QString::NormalizationForm_D);
    QString resultado;
    resultado.reserve(descompuesto.size());
    for (const QChar c : descompuesto) {
        const QChar::Category categoria = c.category();
        if (categoria == QChar::Mark_NonSpacing || categoria == QChar::Mark_SpacingCombining
            || categoria == QChar::Mark_Enclosing)
            continue;
        resultado.append(c);
    }
    return resultado.toCaseFolded();
}

bool ContieneTextoBusqueda(const QString &Texto, const QString &Buscado)
{
    if (Buscado.isEmpty())
        return true;
    return TextoBusquedaNormalizado(Texto).contains(TextoBusquedaNormalizado(Buscado));
}
