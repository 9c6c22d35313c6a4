// The pieces the customer and supplier price agreements share.
#include "warehouse/AlmamoduEspecificacionesInterno.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

namespace almacen {

// "PrecioVenta; Notas:Color" gives the column PrecioVenta without a key, and the column Notas with
// the key Color. Empty parts are dropped, so positions in a result count only the names that
// remain.
QList<NombrePedido> NombresPedidos(const QString &campos)
{
    QList<NombrePedido> nombres;
    for (const QString &n : campos.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype dosPuntos = n.indexOf(u':');
        if (dosPuntos < 0)
            nombres.append({n.trimmed(), QString()});
        else
            nombres.append({n.left(dosPuntos).trimmed(), n.mid(dosPuntos + 1).trimmed()});
    }
    return nombres;
}

Fila LeerFila(QObject *owner, const QString &sentencia)
{
    Fila q = Abrir(owner, sentencia);
    if (!q || q->IsEmpty()) return nullptr;
    return q;
}

double Numero(const Fila &fila, const char *columna)
{
    // A null row, a missing column and NULL all read as 0, so callers can ask for a column without
    // checking the row first.
    if (!fila) return 0;
    const TField *f = fila->FindField(QString::fromLatin1(columna));
    return !f || f->IsNull() ? 0.0 : f->AsFloat();
}

QString Texto(const Fila &fila, const char *columna)
{
    // As in Numero, a null row or a missing column gives an empty text instead of an error.
    if (!fila) return QString();
    const TField *f = fila->FindField(QString::fromLatin1(columna));
    return f ? f->AsString() : QString();
}

bool EsNumericoOFecha(const TField *campo)
{
    // The column's type, not its content, decides how a customer layer overrides: these types by
    // number, any other by non-empty text.
    switch (campo->DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
    case TFieldType::ftLargeint:
    case TFieldType::ftAutoInc:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return true;
    default:
        return false;
    }
}

Variant ValorNumerico(const TField *campo)
{
    // NULL stays Null here, while Numero would turn it into 0.
    if (campo->IsNull()) return Variant::null();
    switch (campo->DataType()) {
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return Variant::fromDateTime(campo->AsFloat());
    default:
        return Variant(campo->AsFloat());
    }
}

bool TieneValor(const TField *campo)
{
    // NULL is checked first, so the number is read only from a field that has one.
    return !campo->IsNull() && !EsCero(campo->AsFloat());
}

QString TextoConClave(const TField *campo, const QString &clave)
{
    const QString texto = campo->AsString();
    return clave.isEmpty() ? texto : ObtenerValorParametro(clave, texto);
}

Descuentos DescuentosDe(const Fila &fila)
{
    Descuentos d;
    d.d[0] = Numero(fila, "DtoLinea1");
    d.d[1] = Numero(fila, "DtoLinea2");
    d.d[2] = Numero(fila, "DtoLinea3");
    return d;
}

Descuentos DescuentosPorPrioridad(bool prefiereSocio, const Fila &socio, const Fila &articulo)
{
    const Descuentos deSocio = DescuentosDe(socio);
    const Descuentos deArticulo = DescuentosDe(articulo);
    // The sets are never merged. With the partner preferred, 0, 3, 0 for the partner and 5, 0, 0
    // for the article give 0, 3, 0; a partner with only zeros gives 5, 0, 0.
    if (prefiereSocio) return socio && deSocio.algunoNoCero() ? deSocio : deArticulo;
    if (articulo && deArticulo.algunoNoCero()) return deArticulo;
    return deSocio;
}

void AplicarNumeroDescuentos(const char *parametro, QList<Variant> &valores, int primero)
{
    // Any number other than 1 or 2 leaves the three discounts untouched.
    const int numero = ConvertirTextoEnEntero(ParametroGeneral(parametro));
    if (numero == 1) {
        // The list must reach position primero + 2. With primero at 1, positions 2 and 3 are
        // cleared and position 1 is kept.
        valores[primero + 1] = Variant(0.0);
        valores[primero + 2] = Variant(0.0);
    } else if (numero == 2) {
        valores[primero + 2] = Variant(0.0);
    }
}

double AlCambio(double valor, double cambio)
{
    // A rate of 0 makes the division infinite or not a number, which is replaced by 0 so that it
    // does not spread to later sums.
    return SustituirValorNoFinito(valor / cambio, 0);
}

} // namespace almacen
