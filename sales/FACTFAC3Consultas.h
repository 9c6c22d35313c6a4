#pragma once
// TfFACTFAC3: reading rows of its work tables on the server, on the table's own connection
// (where the rows of the step in progress are), without moving or reloading the table.
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class TKRMTable;

namespace facturacion {

// The rows of a SELECT on the work table's connection, each as the server typed its columns.
// Values are bound as ":Name" parameters; the statement's text holds only names of the
// program's own.
QList<QList<Variant>> FilasTablaTrabajo(TKRMTable *Tabla, const QString &Sentencia,
                                        const QHash<QString, Variant> &Parametros);

// The rows of the selection a preparation walked (NumeroAlbaran and Linea, in the walk's order)
// by invoice, as FilasTablaTrabajo would read them for the invoice: they stand for that read
// only when the walk went over every row of the selection (no filter, no range but the one
// on the selection's mark) to its end.
class FilasSeleccionRecorridas
{
public:
    void Empezar(bool Completa)
    {
        fFilas.clear();
        fCompleta = Completa;
    }
    void Anotar(int Factura, int Albaran, int Linea)
    {
        if (fCompleta) fFilas[Factura].append(QList<Variant>{Variant(Albaran), Variant(Linea)});
    }
    // The walk stopped before the selection's end.
    void Interrumpir() { Empezar(false); }
    void Vaciar() { Empezar(false); }
    // The invoice's rows; none when the walk does not stand for the read.
    std::optional<QList<QList<Variant>>> De(int Factura) const
    {
        if (!fCompleta) return std::nullopt;
        return fFilas.value(Factura);
    }

private:
    QHash<int, QList<QList<Variant>>> fFilas;
    bool fCompleta = false;
};

} // namespace facturacion
