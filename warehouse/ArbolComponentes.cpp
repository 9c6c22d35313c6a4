// The article list, default route, letter size and text columns of the component trees.
#include "warehouse/ArbolComponentes.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/Field.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/OutlineView.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/ServiciosProduccion.h"

#include <QFont>

namespace almacen {

void AbrirListaArticulos(TKRMQuery &Articulo)
{
    Articulo.Close();
    Articulo.SetSQLText(QStringLiteral("SELECT Codigo, Descripcion FROM ARTICULO ORDER BY Codigo"));
    TModuloDatos::EjecutarQuery(&Articulo, QStringLiteral("Open,Silencio"));
}

// An empty row from PrimeraFila makes value(0) return an empty text, so an unknown article and a
// failed query look the same to the caller.
QString DescripcionArticulo(const QString &Codigo)
{
    return PrimeraFila(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + Literal(Codigo)).value(0);
}

QString RutaPorDefecto(const QString &CodigoArticulo)
{
    return ProduccionPara(QStringLiteral("TMDProduccion.CodigoRutaPorDefecto")).CodigoRutaPorDefecto(CodigoArticulo);
}

// The size is worked out from the application font each time, not from the tree's current one, so
// repeated toggling does not shrink the letter further. With a base of 8 points and no scaling,
// the tree gets 6 while checked and 8 again when unchecked.
void CambiarLetraPequena(TMenuItem &Item, TOutlineView &Arbol)
{
    Item.SetChecked(!Item.Checked());
    // Qt reports -1 as the point size of a font defined in pixels, hence the fallback of 8.
    int puntos = FuenteAplicacion.pointSize() > 0 ? FuenteAplicacion.pointSize() : 8;
    if (fGENEINIC) puntos = fGENEINIC->ScaleValue(puntos);
    if (Item.Checked()) puntos -= 2;
    QFont letra = Arbol.font();
    // Qt requires a point size above zero, so the result is held at 1 or more.
    letra.setPointSize(qMax(1, puntos));
    Arbol.setFont(letra);
}

// Quantity "12" and unit "kg" give five blanks, " 12" and "kg ". Longer texts are not cut: they
// widen the column and push what follows out of line.
QString ColumnaCantidad(const QString &Cantidad, const QString &Unidad)
{
    return QStringLiteral("     ") + Cantidad.rightJustified(3, u' ') + Unidad.leftJustified(3, u' ');
}

QStringList PrimeraFila(const QString &Sentencia)
{
    QStringList columnas;
    try {
        const std::unique_ptr<TKRMQuery> q = Abrir(nullptr, Sentencia);
        if (!q || q->Eof()) return columnas;
        for (const TField *campo : q->Fields()) columnas << campo->AsString();
    } catch (const std::exception &) {
        // Drops columns already read when a later one fails, so the caller gets a whole row or
        // nothing.
        columnas.clear();
    }
    return columnas;
}

} // namespace almacen
