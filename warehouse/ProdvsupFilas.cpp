// TfPRODVSUP: the rows of the work table: materials, operations with their alternatives, and
// the description rows that follow the operations.
#include "warehouse/Prodvsup.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/CheckBox.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/ProdvsupEstructura.h"
#include "warehouse/ServiciosProduccion.h"

#include <QRadioButton>

#include <cmath>

namespace {

// Both overloads fill a field of the row that Temporal is appending, so they belong between Append
// and Post. The argument type picks the setter: text goes through SetAsString, a double through
// SetAsFloat.
void Poner(TKRMTable *t, const char *Campo, const QString &Valor)
{
    t->FieldByName(QString::fromLatin1(Campo))->SetAsString(Valor);
}

void Poner(TKRMTable *t, const char *Campo, double Valor)
{
    t->FieldByName(QString::fromLatin1(Campo))->SetAsFloat(Valor);
}

// A product of times and quantities; 0 when it cannot be computed.
double Finito(double Valor)
{
    // A division by zero further down therefore ends as 0 in the row, not as infinity or NaN.
    return SustituirValorNoFinito(Valor, 0);
}

TMDAlmacen &Almacen(const char *Servicio)
{
    // The service name only serves the exception text, so that a missing warehouse module is
    // reported with the question that needed it.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.") + QString::fromLatin1(Servicio));
    return *MDAlmacen;
}

} // namespace

using prodvsup::Campo;
using prodvsup::Numero;

// Writes the row of article node N. A filled Nivel is what marks a material row: CalcularTotales,
// FiltroRegistro and DibujarCelda tell it from operation and description rows by that field alone.
void TfPRODVSUP::GrabarFilaMaterial(const Estructura &E, int N)
{
    const Estructura::Nodo &nodo = E.Nodos[N];
    Temporal->Append();
    // The counter is shared by the three kinds of row, so Linea follows the writing order and
    // identifies a row; SustituirOperacionClick uses it to find its row again.
    Temporal->FieldByName(QStringLiteral("Linea"))->SetAsInteger(SiguienteLinea++);
    // One dot for each level above the node: level 1 gives "1" and level 3 gives "..3".
    // DibujarCelda compares with the plain "1" to set the simulated article in bold.
    Poner(Temporal, "Nivel", QString(nodo.Nivel - 1, u'.') + QString::number(nodo.Nivel));
    Poner(Temporal, "Codigo", nodo.Articulo);
    double precio = 0;
    // An article that was not found gets no description or quantity, and its price stays 0.
    if (nodo.ArticuloEncontrado) {
        Poner(Temporal, "Descripcion", nodo.Descripcion);
        Poner(Temporal, "Cantidad", nodo.Cantidad * Unidades);
        // The price comes from the source selected on the form; with neither button checked, the
        // standard price already loaded in the node is used.
        if (PrecioMedio->isChecked()) precio = Almacen("PrecioMedio").PrecioMedio(nodo.Articulo);
        else if (UltimoPrecioCompra->isChecked()) precio = Almacen("UltimoPrecioCompra").UltimoPrecioCompra(nodo.Articulo, QString());
        else precio = nodo.PrecioStandard;
    }
    QString observacion = nodo.Hijos.isEmpty() ? QStringLiteral("Pieza") : QStringLiteral("Componente");
    // A node with children is costed through the rows of those children; a price here would count
    // the same cost twice.
    if (!nodo.Hijos.isEmpty()) precio = 0;
    // Node 0 is the simulated article. It carries no price even when it has no children, and its
    // text replaces the one chosen above.
    if (N == 0) {
        precio = 0;
        observacion = QStringLiteral("Conjunto");
    } else if (nodo.LineaEncontrada) {
        // Only a component whose line was found gets a sequence. ActualizarMenu relies on
        // operation rows having none.
        Temporal->FieldByName(QStringLiteral("NumeroSecuencia"))->SetAsInteger(nodo.Secuencia);
        // The mark sends the amount to the scrap total in CalcularTotales; the row keeps a
        // positive amount.
        if (nodo.Tipo == QLatin1String("Desperdicio")) {
            observacion = QStringLiteral("Desperdicio");
            Poner(Temporal, "EsDesperdicio", QStringLiteral("SI"));
        }
    }
    Poner(Temporal, "Observacion", observacion);
    Poner(Temporal, "Precio", precio);
    // The quantity is read back from the row because it was written only for a found article. With
    // 2 per unit, 10 units and a price of 1.5, Cantidad is 20 and Importe 30.
    Poner(Temporal, "Importe", Temporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat() * precio);
    Poner(Temporal, "CodigoArticulo", E.ArticuloPadre(N));
    Poner(Temporal, "CodigoRuta", E.RutaPadre(N));
    Temporal->Post();
}

// Writes the operation's row and its description, then the same pair for each alternative in
// OPERALT, ordered by Linea. The rows share article, route and number, and OpAlternativa tells
// them apart. N must be an operation node with a parent, since Padre is used as an index
// unchecked.
void TfPRODVSUP::GrabarOperacion(const Estructura &E, int N)
{
    const Estructura::Nodo &nodo = E.Nodos[N];
    // The quantity of the article the operation belongs to.
    const double unidadesComponente = E.Nodos[nodo.Padre].Cantidad;
    const QString descripcion = CalcularOperacion(nodo.Articulo, nodo.Ruta, nodo.NumeroOperacion, unidadesComponente, QString());
    // CalcularOperacion returns the description instead of writing it, because its own row must be
    // posted before the next one is appended.
    if (!descripcion.isEmpty()) GrabarDescripcion(QString(), descripcion, nodo.Articulo, nodo.Ruta, nodo.NumeroOperacion, QString());
    auto lineas = almacen::Abrir(nullptr, QStringLiteral("SELECT Linea FROM OPERALT   WHERE CodigoArticulo = ")
                                              + almacen::Literal(nodo.Articulo) + QStringLiteral("    AND CodigoRuta = ")
                                              + almacen::Literal(nodo.Ruta) + QStringLiteral("    AND NumeroOperacion = ")
                                              + QString::number(nodo.NumeroOperacion) + QStringLiteral("  ORDER BY Linea"));
    if (!lineas) return;
    QStringList alternativas;
    // The line numbers are collected first, so the calculation, which opens queries of its own,
    // runs after this loop has ended.
    for (lineas->First(); !lineas->Eof(); lineas->Next()) alternativas << QString::number(lineas->Fields().first()->AsInteger());
    for (const QString &linea : alternativas) {
        const QString d = CalcularOperacion(nodo.Articulo, nodo.Ruta, nodo.NumeroOperacion, unidadesComponente, linea);
        // The text "(Alt " in Codigo is also what FiltroRegistro looks for to hide the rows of
        // alternatives.
        if (!d.isEmpty())
            GrabarDescripcion(QString(7, u' ') + QStringLiteral(" (Alt ") + linea + u')', d, nodo.Articulo, nodo.Ruta,
                              nodo.NumeroOperacion, linea);
    }
}

// Appends and posts one row: the main operation when Linea is empty, otherwise that alternative.
// An operation of the shop is costed as tariff by time, an outside one as price by quantity. The
// result is the operation's own description, empty when the operation or its process was not
// found.
QString TfPRODVSUP::CalcularOperacion(const QString &Articulo, const QString &Ruta, int NumeroOperacion, double UnidadesComponente,
                                      const QString &Linea)
{
    const bool alternativa = !Linea.isEmpty();
    const QString numero = QString::number(NumeroOperacion);
    QString sentencia = QStringLiteral("SELECT * FROM ") + (alternativa ? QStringLiteral("OPERALT") : QStringLiteral("OPERCION"))
        + QStringLiteral("  WHERE CodigoArticulo = ") + almacen::Literal(Articulo) + QStringLiteral("   AND CodigoRuta = ")
        + almacen::Literal(Ruta) + QStringLiteral("   AND NumeroOperacion = ") + almacen::Literal(numero);
    // The first three conditions can match several alternatives of one operation; Linea narrows
    // them to one.
    if (alternativa) sentencia += QStringLiteral("   AND Linea = ") + almacen::Literal(Linea);
    auto op = almacen::Abrir(nullptr, sentencia);

    Temporal->Append();
    Temporal->FieldByName(QStringLiteral("Linea"))->SetAsInteger(SiguienteLinea++);
    Poner(Temporal, "CodigoArticulo", Articulo);
    Poner(Temporal, "CodigoRuta", Ruta);
    Poner(Temporal, "NumeroOperacion", numero);
    Poner(Temporal, "OpAlternativa", Linea);
    QString descripcionPropia;
    // Unless exactly one record answers, the row is posted with its keys alone. It still appears
    // in the table, but adds nothing to the totals.
    if (!op || op->Eof() || op->RecordCount() != 1) {
        Temporal->Post();
        return descripcionPropia;
    }
    // A factor on the quantity to make: 5 percent of defective pieces gives 1.05, so 100 pieces
    // are costed as 105.
    const double defectos = IncluirDefectuosas->isChecked() ? 1 + Numero(*op, "PorcentajeDefectuosas") / 100 : 1;

    // Process: label, description and tariff.
    const QString proceso = Campo(*op, "CodigoProceso").trimmed();
    double precio = 0;
    if (auto p = almacen::Abrir(nullptr, QStringLiteral("SELECT Descripcion, Abreviatura, TarifaCTS, TarifaCVS FROM PROCESO WHERE Codigo = ")
                                             + almacen::Literal(proceso));
        p && !p->Eof()) {
        // For operation 10, alternative 2 and abbreviation TOR the label is "10 (Alt 2) / TOR"
        // after five spaces. Without a process the label stays empty and the tariff starts at 0.
        Poner(Temporal, "Codigo",
              QString(5, u' ') + numero + (alternativa ? QStringLiteral(" (Alt ") + Linea + u')' : QString()) + QStringLiteral(" / ")
                  + Campo(*p, "Abreviatura").trimmed());
        Poner(Temporal, "Descripcion", Campo(*p, "Descripcion"));
        descripcionPropia = Campo(*op, "Descripcion");
        precio = Numero(*p, TarifaCTS->isChecked() ? "TarifaCTS" : "TarifaCVS");
    }
    // Operator's tariff.
    if (auto o = almacen::Abrir(nullptr, QStringLiteral("SELECT TarifaHoraria FROM OPERARIO WHERE Codigo = ")
                                             + QString::number(op->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger()));
        o && !o->Eof())
        precio += Numero(*o, "TarifaHoraria");

    // Activity: the simulation's, limited by the operation code's costing maximum.
    double actividad = Actividad;
    const QString codigoOperacion = Campo(*op, "CodigoOperacion").trimmed();
    // Only a code present in CODIGOOP is put to the production module.
    if (!almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM CODIGOOP WHERE Codigo = ") + almacen::Literal(codigoOperacion))
             .isEmpty()) {
        const double maxima =
            ProduccionPara(QStringLiteral("TMDProduccion.ActividadMaximaCosto")).ActividadMaximaCosto(codigoOperacion);
        // A maximum of 0 or less sets no limit. With an activity of 120 and a maximum of 100, 100
        // is used; with a maximum of 130, 120 remains.
        if (maxima > 0 && maxima < actividad) actividad = maxima;
    }
    // Converts times at standard activity into times at the simulated one: a standard of 100 and
    // an activity of 125 give 0.8, so a time of 10 becomes 8. An activity of 0 gives 0, and with
    // it no time at all.
    const double k = Finito(ParametroProduccion("ActividadStandard") / actividad);

    const double ejecucionPrevista = Numero(*op, "TiempoEjecucionPrev");
    double cantidad = 0;
    // With "P/Hora" the planned value is a rate and divides the quantity; otherwise it is a time
    // per piece and multiplies it. For 200 pieces and a factor of 1, a rate of 50 gives 4, as does
    // a time of 0.02. A rate of 0 gives 0.
    if (Campo(*op, "UnidadTiempo").trimmed() == QLatin1String("P/Hora"))
        cantidad = Finito(k * Finito(Unidades * UnidadesComponente * defectos / ejecucionPrevista));
    else cantidad = Finito(k * ejecucionPrevista * Unidades * UnidadesComponente * defectos);
    // Preparation is scaled by activity but not by quantity, since it is counted once for the
    // whole simulation.
    const double preparacion = Finito(k * Numero(*op, "TiempoPreparacionPrev"));
    Poner(Temporal, "Observacion", QStringLiteral("Ejecucion"));
    Poner(Temporal, "TiempoPreparacion", preparacion);
    double importe = precio * (cantidad + preparacion);

    // For an outside operation the quantity, price and amount worked out above are replaced, so
    // tariffs and execution time no longer count in its amount.
    if (Campo(*op, "TipoOperacion").trimmed() == QLatin1String("Externa")) {
        // The process code of an outside operation is the supplier's code; a code that is not
        // a number names no supplier, and the operation is costed at its own price.
        bool esProveedor = false;
        const int proveedor = proceso.toInt(&esProveedor);
        double cambio = 1;
        QString nombreProveedor;
        bool proveedorEncontrado = false;
        if (esProveedor) {
            if (auto pr = almacen::Abrir(nullptr, QStringLiteral("SELECT P.Codigo, P.Nombre, P.CodigoMoneda, COALESCE(M.Cambio,0) Cambio  FROM "
                                                                 "PROVEEDR P LEFT JOIN MONEDA M ON P.CodigoMoneda = M.Codigo  WHERE P.Codigo = ")
                                                      + QString::number(proveedor));
                pr && !pr->Eof()) {
                proveedorEncontrado = true;
                nombreProveedor = Campo(*pr, "Nombre");
                const QString moneda = Campo(*pr, "CodigoMoneda").trimmed();
                const double cambioMoneda = Numero(*pr, "Cambio");
                // The rate stays 1 for the base currency and for a currency without a positive
                // rate, including one missing from MONEDA, which the query returns as 0.
                if (moneda != almacen::ParametroGeneral("CodigoMonedaBase").trimmed() && cambioMoneda > 0) cambio = cambioMoneda;
            }
        }
        // The quantity is now pieces, not time, so the activity factor does not apply.
        cantidad = Unidades * UnidadesComponente * defectos;
        Poner(Temporal, "Codigo", QString(4, u' ') + numero + QStringLiteral(" / EXT"));
        double conversion = Numero(*op, "FactorConversionCompra");
        if (conversion <= 0) conversion = 1;
        precio = 0;
        if (esProveedor) {
            const Variant especificacion = Almacen("MirarEspecificacionRangoOperacion")
                                               .MirarEspecificacionRangoOperacion(proveedor, Articulo, Ruta, NumeroOperacion, 0, 0,
                                                                                  Date(), cantidad, cambio, 0);
            // The first element of the array is the price agreed for this quantity and date. Any
            // other answer leaves 0, which makes the operation's own price apply below.
            if (especificacion.isArray() && especificacion.count() > 0) precio = ConvertirVariantEnReal(especificacion[0]);
        }
        if (precio == 0) precio = Numero(*op, "Precio");
        Poner(Temporal, "EsExterior", QStringLiteral("SI"));
        Poner(Temporal, "Observacion", QStringLiteral("Exterior"));
        if (proveedorEncontrado) Poner(Temporal, "Descripcion", nombreProveedor);
        const double lote = Numero(*op, "CantidadLote");
        // Lots are charged whole: 250 pieces in lots of 100 become 3. Rounding to six decimals
        // first keeps a tiny excess from the division, such as 3.0000000001, from being raised to
        // 4.
        if (lote > 0) cantidad = std::ceil(RedondearDecimales(6, cantidad / lote));
        // The conversion factor enters the amount but not the Precio or Cantidad fields, so
        // Importe cannot be rebuilt from those two.
        importe = precio * cantidad * conversion;
    }
    Poner(Temporal, "Cantidad", cantidad);
    Poner(Temporal, "Precio", precio);
    Poner(Temporal, "Importe", importe);
    Temporal->Post();
    return descripcionPropia;
}

// Leaves Nivel, Observacion and the amounts unset. DibujarCelda recognises a description row by
// the empty Nivel and Observacion, and the totals gain nothing from it.
void TfPRODVSUP::GrabarDescripcion(const QString &Codigo, const QString &Descripcion, const QString &Articulo, const QString &Ruta,
                                   int NumeroOperacion, const QString &OpAlternativa)
{
    Temporal->Append();
    Temporal->FieldByName(QStringLiteral("Linea"))->SetAsInteger(SiguienteLinea++);
    // Empty for the main operation, which keeps ActualizarMenu from offering the replacement on
    // that row; an alternative's description has its label here.
    Poner(Temporal, "Codigo", Codigo);
    Poner(Temporal, "Descripcion", Descripcion);
    Poner(Temporal, "CodigoArticulo", Articulo);
    Poner(Temporal, "CodigoRuta", Ruta);
    Poner(Temporal, "NumeroOperacion", QString::number(NumeroOperacion));
    // An alternative's description row stands for it when it is chosen.
    Poner(Temporal, "OpAlternativa", OpAlternativa);
    Temporal->Post();
}
