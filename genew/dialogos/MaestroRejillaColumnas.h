#pragma once
// The columns of a grid master: each with its field, title and width, in order.
class TKRMDBGrid;

struct TColumnaMaestro
{
    const char *campo, *titulo;
    int ancho;
};

// Adds the columns to the grid, in order; a column is never narrower than its title.
template <int N>
void AgregarColumnasMaestro(TKRMDBGrid *Rejilla, const TColumnaMaestro (&Columnas)[N]);

void AgregarColumnaMaestro(TKRMDBGrid *Rejilla, const TColumnaMaestro &Columna);

template <int N>
void AgregarColumnasMaestro(TKRMDBGrid *Rejilla, const TColumnaMaestro (&Columnas)[N])
{
    for (const TColumnaMaestro &c : Columnas) AgregarColumnaMaestro(Rejilla, c);
}
