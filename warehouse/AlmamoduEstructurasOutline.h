#pragma once
// What the builders of component outlines share: the growth of an outline by passes with its
// two limits, and the rows of a statement as outline texts.
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class TOutline;
class TOutlineNode;

namespace almacen {

// Levels past which a structure asks whether to stop, and past which it stops.
constexpr int kNivelesPregunta = 20;
constexpr int kNivelesMaximos = 100;

struct ExpansionOutline
{
    QString Pregunta;                                       // asked once past kNivelesPregunta
    QString Mensaje;                                        // shown at the stop past kNivelesMaximos
    std::function<bool(const TOutlineNode &)> Expandir;     // whether a node gets children
    std::function<QStringList(const TOutlineNode &)> Hijos; // the texts of its children
    // Counted in items of the outline instead of levels, with these two thresholds.
    bool PorItems = false;
    int ItemsPregunta = 0;
    int ItemsMaximos = 0;
};

// Grows the outline from the items it holds: each pass looks at the items there are when it
// starts, in order, and gives each item without children that Expandir accepts the children
// Hijos names; passes go on while one adds an item. Before a pass, past kNivelesPregunta
// levels the question is asked once (ConfirmacionSegunSilencio, default "NO"; "SI" stops),
// past kNivelesMaximos the message is shown and the growth stops; with PorItems the outline's
// item count is measured against ItemsPregunta and ItemsMaximos instead.
void ExpandirOutline(TOutline &outline, const ExpansionOutline &expansion);

// Item `i` (from 0) of a node text ("a;b;c"); empty past the last item.
QString ElementoNodo(const QString &texto, int i);

// Each row of the statement as its columns' texts joined by ";"; none when it cannot run.
QStringList TextosFilas(QObject *owner, const QString &sentencia);

} // namespace almacen
