#pragma once
// The stock ledger of one article from a day on, in the ledger's order (Fecha, Hora, Numero),
// read a block of rows at a time: a walk over a long ledger holds one block, never the whole
// ledger. Each block starts after the key of the last row of the one before, so rows whose
// figures the walk rewrites are neither read twice nor skipped (their keys do not change),
// and rows appended after the block read are still met.
#include "warehouse/AlmamoduMovimientosFila.h"

#include "platform/rtl/Variant.h"

#include <QString>

#include <memory>
#include <optional>

class QObject;
class TField;
class TKRMQuery;

namespace almacen {

class TramosMovimientos
{
public:
    // `Columnas` the select list (it must hold Numero, Fecha and Hora), `Articulo` the article's
    // code, `Desde` the first day read.
    TramosMovimientos(QObject *Owner, const QString &Columnas, const QString &Articulo, TDateTime Desde,
                      int FilasPorTramo = 1000);
    ~TramosMovimientos();
    TramosMovimientos(const TramosMovimientos &) = delete;
    TramosMovimientos &operator=(const TramosMovimientos &) = delete;

    // Reads the first block; false when the statement fails.
    bool Abrir();
    bool Eof() const;
    // The next row, reading the next block when this one is done; a block that cannot be read
    // ends the walk with Fallida().
    void Next();
    bool Fallida() const { return m_fallida; }

    FilaMovimiento Leer() const;
    // A column of the current row; its field may change with each block read (Tramo()).
    TField *Campo(const QString &Nombre) const;
    // Counts the blocks read: fields taken from Campo stand until it changes.
    int Tramo() const { return m_tramo; }

private:
    bool LeerTramo(bool Primero);

    std::unique_ptr<TKRMQuery> m_query;
    QString m_columnas, m_articulo;
    TDateTime m_desde;
    int m_filasPorTramo;
    std::optional<CamposMovimiento> m_campos;
    TField *m_numero = nullptr, *m_fecha = nullptr, *m_hora = nullptr;
    bool m_lleno = false;
    bool m_fallida = false;
    int m_tramo = 0;
};

} // namespace almacen
