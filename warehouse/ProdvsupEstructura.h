#pragma once
// The exploded structure of a cost simulation: article nodes (the simulated article and its
// components) and operation nodes, in the order their rows are written (a parent first, then
// its operations, then its components), with each article's quantity per unit of the simulated
// article.
#include "warehouse/Prodvsup.h"

#include <QList>
#include <QString>

class TKRMQuery;

namespace prodvsup {
// A column of a query's current row as text, and as a number (0 when null or missing).
QString Campo(const TKRMQuery &q, const char *Nombre);
double Numero(const TKRMQuery &q, const char *Nombre);
} // namespace prodvsup

struct TfPRODVSUP::Estructura
{
    struct Nodo
    {
        // "article;route" for the simulated article, "component;route;sequence" for a component,
        // "op:" + number (3 wide) + ":" + the article node's text + ":" for an operation.
        QString Texto;
        int Padre = -1;
        QList<int> Hijos;
        bool Operacion = false;
        QString Articulo, Ruta;
        int Secuencia = 0;     // sequence of the component's line in its parent's structure
        int NumeroOperacion = 0;
        int Nivel = 1;         // structure level of an article node (the simulated article is 1)
        double Cantidad = 0;   // quantity per unit of the simulated article
        // The component's line: quantity per unit of the parent and type ("Conjunto",
        // "Desperdicio" …); whether it was found.
        bool LineaEncontrada = false;
        double CantidadLinea = 0;
        QString Tipo;
        // The article: found, description and standard price.
        bool ArticuloEncontrado = false;
        QString Descripcion;
        double PrecioStandard = 0;
    };
    QList<Nodo> Nodos;
    // The nodes in writing order.
    QList<int> Orden;
    // The first article whose structure was found to contain itself; empty when none.
    QString ArticuloCiclico;

    // The parent's article and route of a node (empty for the simulated article).
    QString ArticuloPadre(int Nodo) const { return Nodos[Nodo].Padre < 0 ? QString() : Nodos[Nodos[Nodo].Padre].Articulo; }
    QString RutaPadre(int Nodo) const { return Nodos[Nodo].Padre < 0 ? QString() : Nodos[Nodos[Nodo].Padre].Ruta; }
};
