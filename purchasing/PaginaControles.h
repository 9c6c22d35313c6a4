#pragma once
// TPaginaControles: lays out the data controls of a page of a purchasing form as label and
// control pairs, in rows of one or two pairs. CrearColumnasRejilla gives a grid of such a page
// its columns.
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Label.h"

#include <QGridLayout>
#include <QWidget>

class TPaginaControles
{
public:
    explicit TPaginaControles(QWidget *Pagina) : m_pagina(Pagina), m_rejilla(new QGridLayout(Pagina))
    {
        m_rejilla->setContentsMargins(4, 4, 4, 4);
    }

    // A new control of type T named `Nombre` with its caption, in the first column (a new row)
    // or the second one.
    template <class T> T *Agregar(const char *Nombre, const char *Titulo, int Columna = 0)
    {
        auto *control = new T(m_pagina);
        control->setObjectName(QString::fromLatin1(Nombre));
        Colocar(Titulo, control, Columna);
        return control;
    }
    // Places a control made elsewhere; returns its caption's label.
    TLabel *Colocar(const char *Titulo, QWidget *Control, int Columna)
    {
        if (Columna == 0 || m_fila < 0) ++m_fila;
        auto *etiqueta = new TLabel(m_pagina);
        etiqueta->SetCaption(QString::fromUtf8(Titulo));
        m_rejilla->addWidget(etiqueta, m_fila, Columna * 2);
        m_rejilla->addWidget(Control, m_fila, Columna * 2 + 1);
        return etiqueta;
    }
    // Leaves the remaining height below the last row.
    void Final() { m_rejilla->setRowStretch(m_fila + 1, 1); }

private:
    QWidget *m_pagina;
    QGridLayout *m_rejilla;
    int m_fila = -1;
};

// A grid column: its field, title and width.
struct TColumnaRejilla
{
    const char *campo, *titulo;
    int ancho;
};

// Binds the grid to the source and adds the columns in order.
template <size_t N>
void CrearColumnasRejilla(TKRMDBGrid *Rejilla, TKRMDataSource *Fuente, const TColumnaRejilla (&Columnas)[N])
{
    Rejilla->SetDataSource(Fuente);
    for (const TColumnaRejilla &c : Columnas) {
        TColumn *col = Rejilla->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
    }
}
