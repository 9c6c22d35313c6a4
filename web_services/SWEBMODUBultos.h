#pragma once
// The packages of a delivery note's packing list as the carriers' requests take them: one per
// line when the list has containers, else one per container group, in the order of the lines.
#include <QList>
#include <QString>

#include <array>

struct TBultoPackingList
{
    QString Referencia; // the note's number, "-" and the package's (or container group's) number
    double Peso = 0;
    QString Medidas; // "length x width x height"
};

// The note's packing list is made first when it has no line (ENoDisponible when the invoicing
// module gives no such service). A failing statement raises.
QList<TBultoPackingList> LeerBultosPackingList(int NumeroAlbaran);

// A number written by hand or read from the packing list, with either decimal mark, as the
// carriers take it (with the point); empty stays empty. Letters raise naming Que.
QString NumeroBulto(const QString &Texto, const QString &Que);

// Length, width and height of measures "40x30x20" (a missing one empty); letters raise.
std::array<QString, 3> MedidasBulto(const QString &Medidas);
