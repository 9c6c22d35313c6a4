#pragma once
// Sorted list boxes: texts kept in the order of the platform's sorted lists (letter case does
// not count, the user's collation decides), and the exact search of a list box, which ignores
// letter case.
#include <QString>

class QListWidget;

// Inserts the text after the items that sort before it or equal to it; returns its row.
int AgregarElementoOrdenado(QListWidget *Lista, const QString &Texto);

// The first row whose text equals Texto ignoring letter case, or -1.
int BuscarElementoExacto(const QListWidget *Lista, const QString &Texto);
