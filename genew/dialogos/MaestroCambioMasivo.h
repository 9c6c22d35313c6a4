#pragma once
// The bulk price commands shared by the masters of price specifications: over every row a
// master's table shows (the whole table, or the rows its filter leaves), from the first to the
// last, each row is edited, changed and posted, under a progress window. A row that refuses the
// change is counted and the count told at the end; the others are changed all the same.
//
// The three price commands (set to 0, set to a typed value, raise by a percentage rounded to a
// number of decimals) ask their confirmation and values with the texts of the operation they
// price ("Compra", "Venta"): "¿ Está seguro de inicializar el valor del precio de compra?".
#include <QString>
#include <QStringList>

#include <functional>

class TKRMTable;

// The rows a bulk command walks and how it names them.
struct TRecorridoMasivo
{
    TKRMTable *Tabla = nullptr;
    // The current row is found again by these fields once the run ends.
    QStringList CamposClave;
    // The progress window shows these fields of each row joined by ";".
    QStringList CamposProgreso;
};

// Asks `Confirmacion` (default "NO"); with "SI" and `Preguntas` answered (none: nothing to ask)
// walks the rows, running `Cambio` on each one in edit. `Titulo` heads the progress window.
void CambioMasivo(const TRecorridoMasivo &Recorrido, const QString &Confirmacion, const QString &Titulo,
                  const std::function<void()> &Cambio, const std::function<bool()> &Preguntas);

// Asks for a value with its initial text; false when the answer is empty or fails the real
// (or whole-number) check, whose warning names it `Nombre`.
bool PedirValorMasivo(const QString &Pregunta, const QString &Inicial, const QString &Nombre, bool Entero, QString &Valor);

// The three price commands over `CampoPrecio`; `Operacion` is "Compra" or "Venta".
void InicializarPrecioMasivo(const TRecorridoMasivo &Recorrido, const QString &CampoPrecio, const QString &Operacion);
void AsignarValorPrecioMasivo(const TRecorridoMasivo &Recorrido, const QString &CampoPrecio, const QString &Operacion);
void IncrementoPorcentualPrecioMasivo(const TRecorridoMasivo &Recorrido, const QString &CampoPrecio, const QString &Operacion);
