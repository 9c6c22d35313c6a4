/*
 * Finds positions in a list widget: by halving for an ordered insertion, by a scan from the top
 * for an exact match.
 */
#include "platform/ui/ListaOrdenada.h"

#include "platform/rtl/StringList.h"

#include <QListWidget>

int AgregarElementoOrdenado(QListWidget *Lista, const QString &Texto)
{
    if (!Lista)
        return -1;
    const TStringList orden; // the order of a sorted list: case ignored, locale collation
    int desde = 0;
    int hasta = Lista->count();
    // Needs a list already in this order. Adding "mesa" to casa, Mesa, silla tests row 1 (equal,
    // desde = 2), then row 2 (greater, hasta = 2) and inserts at 2.
    while (desde < hasta) {
        const int medio = (desde + hasta) / 2;
        if (orden.CompareStrings(Lista->item(medio)->text(), Texto) <= 0)
            desde = medio + 1;
        else
            hasta = medio;
    }
    Lista->insertItem(desde, Texto);
    return desde;
}

int BuscarElementoExacto(const QListWidget *Lista, const QString &Texto)
{
    if (!Lista)
        return -1;
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->text().compare(Texto, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
