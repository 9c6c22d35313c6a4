#pragma once
// What the warehouse consultations (article tracking, stock query) share: persistent fields of
// their result query, the grid's columns, and the grid's popup menu of filters (by the filter
// dialog, by the value of the current cell, cancelled) and of the grid layout.
#include "platform/db/DbTypes.h"

#include <QColor>
#include <QString>

#include <functional>
#include <initializer_list>

class TDataSet;
class TField;
class TForm;
class TKRMDBGrid;
class TMenuItem;
class TPopupMenu;

namespace consulta_almacen {

struct TCampo
{
    const char *Nombre;
    TFieldType Tipo;
    int Tamano = 0;
    bool Calculado = false;
    // Numbers only: the display format ("#,###.##"); empty keeps the field's own.
    const char *Formato = nullptr;
};

struct TColumna
{
    const char *Campo, *Titulo;
    int Ancho; // 0: the field's own width
};

// Persistent fields of the data set, in order.
void CrearCampos(TDataSet *Datos, std::initializer_list<TCampo> Campos);
// The grid's columns, in order.
void CrearColumnas(TKRMDBGrid *Grid, std::initializer_list<TColumna> Columnas);

struct TMenuFiltros
{
    TPopupMenu *Menu = nullptr;
    TMenuItem *FiltrarRegistros = nullptr, *PorValorIgualA = nullptr, *PorValorDesde = nullptr, *PorValorHasta = nullptr,
              *CancelarFiltros = nullptr, *RestaurarConfiguracion = nullptr;
};

// The grid's popup menu: "&Filtrar Registros..." on Datos through the filter dialog; the three
// filters by the value of the current cell through the kernel, calling TrasFiltrarPorValor when
// one was applied; "&Cancelar Filtros" (Cancelar); "&Restaurar Configuración Original Rejilla"
// of the form's saved grid layout. Items the form adds go before the last one (AnadirItem).
TMenuFiltros CrearMenuFiltros(TForm *Form, TKRMDBGrid *Grid, TDataSet *Datos, std::function<void()> TrasFiltrarPorValor,
                              std::function<void()> Cancelar);
// An item of the form, before the layout's restoring item ("-" a separator).
TMenuItem *AnadirItem(const TMenuFiltros &Menu, const char *Nombre, const QString &Titulo, std::function<void(QObject *)> Accion);

// A colour of the system's palette (blue, green and red bytes from high to low) as the look
// adapts it; the colour itself when the look has none.
QColor ColorAdaptado(int Color);
constexpr int clVerde = 0x008000, clRojo = 0x0000FF, clAzul = 0xFF0000;

} // namespace consulta_almacen
