// TMDPedidos: the promotions that apply to a customer order and their application.
#include "sales/Pedimodu.h"
#include "sales/PedidosVinculosLineas.h"
#include "sales/PedimoduSQL.h"
#include "sales/VentasImpuestoEcologico.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QMap>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The highest line number whose hundredfold still fits the 16-bit line number.
constexpr int kLineaMaximaPromociones = 327;
// The order's own lines are those below its levy lines: only they make room, take promotions
// and are numbered again; the levy lines keep their numbers.
const QString kLineasPropias = QStringLiteral(" AND Linea > 0 AND Linea < ") + QString::number(ventas::kPrimeraLineaImpuestoEcologico);

// A missing field and a null both read as empty text. Trimming keeps padded columns from upsetting
// the comparisons with values such as SI or NoAcumulable.
QString Texto(const TDataSet &d, const char *campo)
{
    const TField *f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A missing field or a null counts as 0, which the promotion code reads as a condition that is not
// set.
double Numero(const TDataSet &d, const char *campo)
{
    const TField *f = d.FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Both ends of the period are included, so a promotion that starts and ends on the given date
// still matches. Tipo separates the line promotions (Lineal) from those of the whole order
// (Global), and the same date literal serves both comparisons.
QString SentenciaPromociones(const char *Columnas, const char *Tipo, TDateTime Fecha)
{
    const QString fecha = ConvertirVariantEnTexto(Variant::fromDateTime(Fecha), QString());
    return QStringLiteral("SELECT ") + QString::fromLatin1(Columnas) + QStringLiteral(" FROM PROMCION  WHERE Situacion = ")
        + Entrecomillar(QStringLiteral("Activa")) + QStringLiteral(" AND Tipo = ") + Entrecomillar(QString::fromLatin1(Tipo))
        + QStringLiteral(" AND FechaInicio <= ") + fecha + QStringLiteral(" AND FechaFinal >= ") + fecha
        + QStringLiteral(" AND Origen = ") + Entrecomillar(QStringLiteral("ERP"));
}

// A statement of the run; its failure ends the run (undone as a whole).
void Sentencia(const QString &Sql)
{
    pedidos::EjecutarObligatoria(Sql);
}

// Keeps the first row of the result, cut into columns at the bars. No row gives an empty list, so
// callers read it with value(n), which yields empty text past the end instead of failing.
QStringList Fila(const QString &Sql)
{
    const QString fila = pedidos::EjecutarObligatoria(Sql).section(QStringLiteral("\r\n"), 0, 0);
    return fila.isEmpty() ? QStringList() : fila.split(u'|');
}

QString Literal(double v)
{
    return ConvertirVariantEnTexto(Variant(v), QString());
}

// The conditions of one line promotion. A zero number or an empty gift code means that the
// condition is absent, and AplicarLinea picks its case from that.
struct Promocion
{
    QString codigo, comportamiento, esPrecioNeto, regalo;
    double cantidadX = 0, cantidadY = 0, descuento = 0, precio = 0;
};

// The order line as the run read it.
struct LineaPedido
{
    QString articulo, descripcion, descripcionAmpliada, estado;
    // The date, like the customer and the currency below, comes from the order header and not from
    // the line.
    TDateTime fecha = 0;
    int cliente = 0, numero = 0, linea = 0, moneda = 0;
    double cantidad = 0, precio = 0, dto1 = 0, dto2 = 0, dto3 = 0, iva = 0, rgo = 0;
};

// Turns one promotion on one line into SQL statements. What passes from one promotion to the next
// on the same line, the codes applied so far and the next free number, belongs to the caller and
// comes in by reference.
class AplicacionPromociones
{
public:
    explicit AplicacionPromociones(int Numero) : m_numero(Numero) {}

    // Exactly one case applies per call, tried in this order: X for Y, discount, price, gift. A
    // promotion with both a discount and a gift article therefore gives just the discount. The
    // caller must already have checked the quantity. With none of the conditions set, nothing is
    // written and the code is not recorded.
    void AplicarLinea(const LineaPedido &l, const Promocion &p, QString &codigos, int &siguiente)
    {
        // Must run before the statement that stores the codes. With 12 applied earlier and 15 now,
        // the line is marked 12+15.
        auto anadirCodigo = [&] { codigos = codigos.isEmpty() ? p.codigo : codigos + u'+' + p.codigo; };
        const QString donde = QStringLiteral("  WHERE NumeroRegistro = ") + QString::number(l.numero) + QStringLiteral("  AND Linea = ")
            + QString::number(l.linea);
        auto importe = [&](double cantidad, double precio, double d1, double d2, double d3) {
            return MDAlmacen ? MDAlmacen->CalculaImporteLinea(cantidad, precio, d1, d2, d3, l.moneda) : 0.0;
        };
        // With X equal to Y there is nothing to split, so the promotion goes on to the cases below
        // and affects the whole line.
        if (p.cantidadY > 0 && p.cantidadX != p.cantidadY) {
            // X for Y: of every X units, Y go at the promotion's conditions on a line of their own.
            if (p.cantidadX <= 0) return;
            // Whole groups of X, fraction dropped. With 7 units, X = 3 and Y = 1 there are 2
            // groups: 2 units go to the new line and 5 stay on this one.
            double veces = double(qint64(l.cantidad / p.cantidadX));
            if (veces <= 0) veces = 1;
            const double promocional = p.cantidadY * veces;
            const double resto = l.cantidad - promocional;
            anadirCodigo();
            Sentencia(QStringLiteral("UPDATE LPEDIDO SET Cantidad = ") + Literal(resto) + QStringLiteral(", CodigoPromocion = ")
                      + Entrecomillar(codigos) + QStringLiteral(", Importe = ")
                      + Literal(importe(resto, l.precio, l.dto1, l.dto2, l.dto3)) + donde);
            // A discount keeps the line's price and goes as its third discount; otherwise the
            // units go at the promotion's price (0 when it has none) without a third discount.
            const double precio = p.descuento != 0 ? l.precio : p.precio;
            // Here the promotion's discount takes the place of the line's third discount on the
            // new line; the remaining units keep their own.
            const double dto3 = p.descuento != 0 ? p.descuento : 0;
            InsertarLinea(l, siguiente++, l.articulo, l.descripcion, l.descripcionAmpliada, promocional, precio, l.dto1, l.dto2, dto3,
                          importe(promocional, precio, l.dto1, l.dto2, dto3));
        } else if (p.descuento > 0) {
            anadirCodigo();
            // Added to what the line already had: a Dto3 of 5 and a promotion of 10 give 15. The
            // amount is recalculated with the new figure, because the UPDATE stores it beside the
            // discount.
            const double dto3 = l.dto3 + p.descuento;
            Sentencia(QStringLiteral("UPDATE LPEDIDO SET Dto3 = ") + Literal(dto3) + QStringLiteral(", CodigoPromocion = ")
                      + Entrecomillar(codigos) + QStringLiteral(", Importe = ")
                      + Literal(importe(l.cantidad, l.precio, l.dto1, l.dto2, dto3)) + donde);
        } else if (p.precio > 0) {
            anadirCodigo();
            // An ordinary promotion price still has the line's three discounts taken off it. A net
            // price is final, so the discounts are set to 0 both in the row and in the amount;
            // otherwise they would lower it again.
            if (p.esPrecioNeto != QLatin1String("SI"))
                Sentencia(QStringLiteral("UPDATE LPEDIDO SET Precio = ") + Literal(p.precio) + QStringLiteral(", CodigoPromocion = ")
                          + Entrecomillar(codigos) + QStringLiteral(", Importe = ")
                          + Literal(importe(l.cantidad, p.precio, l.dto1, l.dto2, l.dto3)) + donde);
            else
                Sentencia(QStringLiteral("UPDATE LPEDIDO SET Precio = ") + Literal(p.precio) + QStringLiteral(", CodigoPromocion = ")
                          + Entrecomillar(codigos) + QStringLiteral(", Dto1 = 0, Dto2 = 0, Dto3 = 0, Importe = ")
                          + Literal(importe(l.cantidad, p.precio, 0, 0, 0)) + donde);
        } else if (!p.regalo.isEmpty()) {
            anadirCodigo();
            const QStringList articulo =
                Fila(QStringLiteral("SELECT Descripcion, DescripcionAmpliada FROM ARTICULO WHERE Codigo = ") + Entrecomillar(p.regalo));
            // One unit at no charge, however many units the line has. If the article is not found,
            // the descriptions are left empty and the line is still inserted.
            InsertarLinea(l, siguiente++, p.regalo, articulo.value(0), articulo.value(1), 1, 0, 0, 0, 0, 0);
            Sentencia(QStringLiteral("UPDATE LPEDIDO SET  CodigoPromocion = ") + Entrecomillar(codigos) + donde);
        }
    }

    // Writes a new line that takes customer, date, VAT, surcharge and state from the source line.
    // The amount is stored as given, so the caller must work it out from the same quantity, price
    // and discounts it passes. The number must be free, which the gaps of 100 between the original
    // lines provide.
    void InsertarLinea(const LineaPedido &l, int Linea, const QString &Articulo, const QString &Descripcion, const QString &Ampliada,
                       double Cantidad, double Precio, double Dto1, double Dto2, double Dto3, double Importe)
    {
        Sentencia(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Fecha, CodigoCliente, CodigoArticulo, Descripcion, "
                                 "DescripcionAmpliada, Cantidad, Precio, Dto1, Dto2, Dto3, Importe, PorcentajeIVA, PorcentajeRgo, Estado) "
                                 "VALUES (")
                  + QString::number(l.numero) + u',' + QString::number(Linea) + u',' + almacen::LiteralFecha(l.fecha) + u','
                  + QString::number(l.cliente) + u',' + Entrecomillar(Articulo) + u',' + Entrecomillar(Descripcion) + u','
                  + Entrecomillar(Ampliada) + u',' + almacen::LiteralNumero(Cantidad) + u',' + almacen::LiteralNumero(Precio) + u','
                  + almacen::LiteralNumero(Dto1) + u',' + almacen::LiteralNumero(Dto2) + u',' + almacen::LiteralNumero(Dto3) + u','
                  + almacen::LiteralNumero(Importe) + u',' + almacen::LiteralNumero(l.iva) + u',' + almacen::LiteralNumero(l.rgo) + u','
                  + Entrecomillar(l.estado) + u')');
    }

private:
    int m_numero;
};

// Copies the rows into a vector that can be sorted without touching the dataset. A dataset that
// was never filled, as when the order has no customer, gives an empty list.
std::vector<Promocion> Promociones(TClientDataSet &d)
{
    std::vector<Promocion> out;
    if (!d.Active()) return out;
    for (d.First(); !d.Eof(); d.Next())
        out.push_back(Promocion{Texto(d, "Codigo"), Texto(d, "Comportamiento"), Texto(d, "EsPrecioNeto"), Texto(d, "CodigoArticuloRegalo"),
                                Numero(d, "CantidadX"), Numero(d, "CantidadY"), Numero(d, "Descuento"), Numero(d, "Precio")});
    return out;
}

// With different X and Y the quantity has to reach X; with equal ones it has to match exactly. X =
// 3 and Y = 1 accepts 3 or 7 units, while X = 3 and Y = 3 accepts 3 and refuses 4.
bool Cumple(const LineaPedido &l, const Promocion &p)
{
    if (p.cantidadX != p.cantidadY) return l.cantidad >= p.cantidadX;
    return l.cantidad == p.cantidadX;
}

} // namespace

// Fills the caller's dataset with the line promotions in force on the date, then drops those whose
// filters reject the customer or the article. An empty filter admits everyone, and an empty
// article code skips the article test, so promotions for all articles remain. With customer 0, or
// when the query cannot be opened, the dataset is left as it came.
void TMDPedidos::GetPromocionesLineales(int CodigoCliente, const QString &CodigoArticulo, TDateTime Fecha, TClientDataSet *Promociones)
{
    if (CodigoCliente == 0 || !Promociones) return;
    const std::unique_ptr<TKRMQuery> q = almacen::Abrir(nullptr, SentenciaPromociones("*", "Lineal", Fecha));
    if (!q) return;
    Promociones->Close();
    // The rows are copied so that the unwanted ones can be deleted from this dataset and not from
    // PROMCION.
    Promociones->LoadFromDataSet(q.get());
    q->Close();
    // The rows whose filters leave out the customer or the article go.
    QList<Variant> fuera;
    // The codes are gathered first and deleted afterwards: deleting inside this loop would move
    // the cursor to the next row, and Next would then skip it.
    for (Promociones->First(); !Promociones->Eof(); Promociones->Next()) {
        const QString clientes = Texto(*Promociones, "FiltroObjetivos");
        const QString articulos = Texto(*Promociones, "FiltroObjetos");
        if ((!clientes.isEmpty() && !PasaFiltroPromocion(clientes, false, QString::number(CodigoCliente)))
            || (!articulos.isEmpty() && !CodigoArticulo.isEmpty() && !PasaFiltroPromocion(articulos, true, CodigoArticulo)))
            fuera << Promociones->FieldByName(QStringLiteral("Codigo"))->Value();
    }
    for (const Variant &codigo : fuera)
        if (Promociones->Locate(QStringLiteral("Codigo"), codigo)) Promociones->Delete();
    Promociones->First();
}

// Returns text, one promotion per line, with the code, a colon and the names of the conditions
// that are set, for instance 12:|Descuento|CantidadX|Global|. AplicarPromocionesPedido takes the
// line apart again, so both must agree on the format. If a NoAcumulable promotion is chosen it is
// returned alone, without a final line break. Customer 0 or a failed query gives empty text.
QString TMDPedidos::GetPromocionesGlobales(int CodigoCliente, TDateTime Fecha)
{
    if (CodigoCliente == 0) return QString();
    const std::unique_ptr<TKRMQuery> q = almacen::Abrir(
        nullptr, SentenciaPromociones("Codigo, Comportamiento, CantidadY, FiltroObjetivos, FiltroObjetos,   FechaInicio, Descuento, "
                                      "Precio, CodigoArticuloRegalo, CantidadX",
                                      "Global", Fecha));
    if (!q) return QString();
    QStringList trabajo;
    QString exclusiva;
    TDateTime inicioMayor = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString clientes = Texto(*q, "FiltroObjetivos");
        if (!clientes.isEmpty() && !PasaFiltroPromocion(clientes, false, QString::number(CodigoCliente))) continue;
        QString campos = QStringLiteral("|");
        if (Numero(*q, "Descuento") != 0) campos += QStringLiteral("Descuento|");
        if (Numero(*q, "Precio") != 0) campos += QStringLiteral("Precio|");
        if (!Texto(*q, "CodigoArticuloRegalo").isEmpty()) campos += QStringLiteral("CodigoArticuloRegalo|");
        if (Numero(*q, "CantidadX") != 0) campos += QStringLiteral("CantidadX|");
        if (Numero(*q, "CantidadY") != 0) campos += QStringLiteral("CantidadY|");
        campos += QStringLiteral("Global|");
        const QString entrada = Texto(*q, "Codigo") + u':' + campos;
        // The prefix is just a sort key that puts promotions with a CantidadY first; it is cut off
        // when the result is put together. Within a group the codes sort as text, so 10 comes
        // before 9.
        trabajo << (Numero(*q, "CantidadY") > 0 ? QStringLiteral("1;") : QStringLiteral("2;")) + entrada;
        const TField *inicio = q->FindField(QStringLiteral("FechaInicio"));
        const TDateTime fechaInicio = inicio && !inicio->IsNull() ? inicio->AsDateTime() : 0;
        // Among the exclusive promotions the latest start date wins; with equal dates the first
        // one read stays, because the comparison is strict.
        if (Texto(*q, "Comportamiento") == QLatin1String("NoAcumulable") && fechaInicio > inicioMayor) {
            inicioMayor = fechaInicio;
            exclusiva = entrada;
        }
    }
    if (!exclusiva.isEmpty()) return exclusiva;
    std::stable_sort(trabajo.begin(), trabajo.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QString resultado;
    for (const QString &e : trabajo) resultado += e.section(u';', 1) + QStringLiteral("\r\n");
    return resultado;
}

// Runs in a fixed order: spread the line numbers, apply the line promotions, apply the global ones
// to the resulting amount, then close up the numbers and update the records that refer to them.
// The spreading leaves 99 free numbers after each own line for the lines that promotions add, so
// these end up right behind the line they come from. Failures inside the try leave through the
// single handler at the end.
void TMDPedidos::AplicarPromocionesPedido(int NumeroRegistro)
{
    const QString numero = QString::number(NumeroRegistro);
    // Making room multiplies the line numbers by 100: an order with a line beyond 327 would
    // overflow the 16-bit line number, and is left as it is.
    const int mayor = pedidos::Entero(
        almacen::PrimerValor(QStringLiteral("SELECT MAX(Linea) FROM LPEDIDO WHERE NumeroRegistro = ") + numero + kLineasPropias));
    if (mayor > kLineaMaximaPromociones) {
        MensajeSegunSilencio(QStringLiteral("¡ El pedido tiene líneas más allá de la %1: no se pueden aplicar las promociones !")
                                 .arg(kLineaMaximaPromociones));
        return;
    }
    // False when the caller already has a unit of work open; the run then neither commits nor
    // rolls it back.
    const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
    try {
        AplicacionPromociones aplicacion(NumeroRegistro);
        // The order's own lines before the run, to know where each one ends.
        QList<int> originales;
        // Must be read before the numbers change, since these are the numbers that other records
        // still hold.
        for (const QString &l : almacen::Lineas(pedidos::EjecutarObligatoria(
                 QStringLiteral("SELECT Linea FROM LPEDIDO WHERE NumeroRegistro = ") + numero + kLineasPropias)))
            originales << pedidos::Entero(l);
        // The levy lines wait below -9000, out of the way of the room made; the own lines go
        // through negative numbers, so that no line meets another's number on the way.
        const QString minimo = QString::number(-ventas::kPrimeraLineaImpuestoEcologico);
        // Has to come first. Multiplied own lines can rise as far as 32700, so afterwards a test
        // on the line number could no longer tell them from levy lines.
        Sentencia(QStringLiteral("UPDATE LPEDIDO SET Linea = -Linea WHERE NumeroRegistro = ") + numero + QStringLiteral(" AND Linea >= ")
                  + QString::number(ventas::kPrimeraLineaImpuestoEcologico));
        Sentencia(QStringLiteral("UPDATE LPEDIDO SET Linea = -Linea WHERE NumeroRegistro = ") + numero + kLineasPropias);
        Sentencia(QStringLiteral("UPDATE LPEDIDO SET Linea = -Linea * 100 WHERE NumeroRegistro = ") + numero
                  + QStringLiteral(" AND Linea < 0 AND Linea > ") + minimo);
        const std::unique_ptr<TKRMQuery> q = almacen::Abrir(
            nullptr, QStringLiteral("SELECT L.CodigoArticulo, P.Fecha, P.CodigoCliente, L.NumeroRegistro, L.Linea, L.Cantidad,  L.Precio, "
                                    "L.Dto1, L.Dto2, L.Dto3, P.CodigoMoneda, L.PorcentajeIVA, L.PorcentajeRgo, L.Estado,  L.Descripcion, "
                                    "L.DescripcionAmpliada FROM LPEDIDO L  JOIN PEDIDO P ON P.NumeroRegistro = L.NumeroRegistro  WHERE "
                                    "P.NumeroRegistro = ")
                         + numero + QStringLiteral(" AND L.Linea > 0 ORDER BY L.Linea"));
        // The lines have already been renumbered here, so a query that does not open must end in
        // the handler like a failed statement.
        if (!q) throw std::runtime_error(std::string());
        // All lines are loaded before any promotion is applied, so the lines inserted during the
        // run are not themselves offered promotions.
        std::vector<LineaPedido> lineas;
        for (q->First(); !q->Eof(); q->Next()) {
            LineaPedido l;
            l.articulo = Texto(*q, "CodigoArticulo");
            const TField *fecha = q->FindField(QStringLiteral("Fecha"));
            l.fecha = fecha && !fecha->IsNull() ? fecha->AsDateTime() : 0;
            l.cliente = int(Numero(*q, "CodigoCliente"));
            l.numero = int(Numero(*q, "NumeroRegistro"));
            l.linea = int(Numero(*q, "Linea"));
            l.cantidad = Numero(*q, "Cantidad");
            l.precio = Numero(*q, "Precio");
            l.dto1 = Numero(*q, "Dto1");
            l.dto2 = Numero(*q, "Dto2");
            l.dto3 = Numero(*q, "Dto3");
            l.moneda = int(Numero(*q, "CodigoMoneda"));
            l.iva = Numero(*q, "PorcentajeIVA");
            l.rgo = Numero(*q, "PorcentajeRgo");
            l.estado = Texto(*q, "Estado");
            l.descripcion = Texto(*q, "Descripcion");
            const TField *ampliada = q->FindField(QStringLiteral("DescripcionAmpliada"));
            l.descripcionAmpliada = ampliada ? ampliada->AsString() : QString();
            lineas.push_back(l);
        }
        q->Close();
        for (const LineaPedido &l : lineas) {
            // A new dataset for each line: if the lookup returns early, it holds no promotions
            // left over from the line before.
            TClientDataSet datos;
            GetPromocionesLineales(l.cliente, l.articulo, l.fecha, &datos);
            std::vector<Promocion> promociones = Promociones(datos);
            QString codigos;
            int siguiente = l.linea + 1;
            // One exclusive promotion among the candidates shuts out the cumulative ones, even if
            // its quantity turns out not to be reached.
            const bool hayExclusiva = std::any_of(promociones.begin(), promociones.end(),
                                                  [](const Promocion &p) { return p.comportamiento == QLatin1String("NoAcumulable"); });
            if (hayExclusiva) {
                // Largest X first, so the most demanding promotion that the quantity meets is
                // applied and the loop stops. With 5 units and exclusive promotions at X = 10, 3
                // and 2, each with Y = 1, the one at 3 is taken.
                std::stable_sort(promociones.begin(), promociones.end(),
                                 [](const Promocion &a, const Promocion &b) { return a.cantidadX > b.cantidadX; });
                for (const Promocion &p : promociones)
                    if (p.comportamiento == QLatin1String("NoAcumulable") && l.cantidad >= p.cantidadX
                        && (p.cantidadX != p.cantidadY || l.cantidad == p.cantidadX)) {
                        aplicacion.AplicarLinea(l, p, codigos, siguiente);
                        break;
                    }
            } else {
                // Cumulative promotions are applied one after another, sharing the code list and
                // the next free number.
                for (const Promocion &p : promociones)
                    if (Cumple(l, p)) aplicacion.AplicarLinea(l, p, codigos, siguiente);
            }
        }

        // The global promotions, on the order's amount after the linear ones.
        const QStringList pedido = Fila(QStringLiteral("SELECT P.CodigoCliente, P.Fecha, SUM(L.Importe), P.DtoEspecial  FROM PEDIDO P "
                                                       "JOIN LPEDIDO L ON P.NumeroRegistro = L.NumeroRegistro  WHERE P.NumeroRegistro = ")
                                        + numero + QStringLiteral(" GROUP BY P.CodigoCliente, P.Fecha, P.DtoEspecial"));
        // The join returns no row for an order without lines, and the global promotions are then
        // skipped.
        if (!pedido.isEmpty()) {
            const int cliente = pedidos::Entero(pedido.value(0));
            const TDateTime fecha = ConvertirTextoEnRealSimple(pedido.value(1));
            const double suma = ConvertirTextoEnReal(pedido.value(2), QString());
            const double dtoEspecial = ConvertirTextoEnReal(pedido.value(3), QString());
            QStringList globales = GetPromocionesGlobales(cliente, fecha).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            QString codigos;
            for (int i = 0; i < globales.size(); ++i) {
                const QString codigo = globales[i].section(u':', 0, 0);
                const QString campos = globales[i].section(u':', 1);
                const QStringList p = Fila(QStringLiteral("SELECT CantidadX, Descuento, Precio, CodigoArticuloRegalo, Comportamiento FROM "
                                                          "PROMCION WHERE Codigo = ")
                                           + QString::number(pedidos::Entero(codigo)));
                codigos += codigo;
                // For a global promotion CantidadX is a minimum amount, not a number of units:
                // with 500, an order of 480 gets nothing and one of exactly 500 qualifies.
                if (ConvertirTextoEnReal(p.value(0), QString()) <= suma) {
                    // The discount goes before the gift, so a promotion that names both leaves no
                    // gift line.
                    if (campos.contains(QLatin1String("Descuento"))) {
                        const double descuento = ConvertirTextoEnReal(p.value(1), QString());
                        // With a special discount of 3 on the order and a promotion of 5, an
                        // exclusive promotion stores 5 and a cumulative one 8.
                        const double nuevo = p.value(4).trimmed() == QLatin1String("NoAcumulable") ? descuento : dtoEspecial + descuento;
                        Sentencia(QStringLiteral("UPDATE PEDIDO SET DtoEspecial = ") + Literal(nuevo) + QStringLiteral(", CodigoPromocion = ")
                                  + Entrecomillar(codigos) + QStringLiteral("  WHERE NumeroRegistro = ") + numero);
                    } else if (campos.contains(QLatin1String("CodigoArticuloRegalo"))) {
                        // The gift goes behind the last own line, for instance 301 after 300, and
                        // so stays last when the lines are renumbered. The parked levy lines are
                        // negative and do not count; with no own lines the number is 1.
                        const int linea = pedidos::Entero(
                            Fila(QStringLiteral("SELECT COALESCE(MAX(Linea), 0) + 1 FROM LPEDIDO   WHERE NumeroRegistro = ") + numero
                                 + QStringLiteral(" AND Linea > 0")).value(0));
                        const QString regalo = p.value(3).trimmed();
                        const QStringList articulo = Fila(QStringLiteral("SELECT Descripcion, DescripcionAmpliada FROM ARTICULO WHERE Codigo = ")
                                                          + Entrecomillar(regalo));
                        // There is no source line to copy from here, so the state is the fixed
                        // Pendiente and the VAT and surcharge columns are not given.
                        Sentencia(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, Fecha, CodigoCliente, CodigoArticulo, "
                                                 "Descripcion, DescripcionAmpliada, Cantidad, Precio, Dto1, Dto2, Dto3, Importe, Estado) "
                                                 "VALUES (")
                                  + numero + u',' + QString::number(linea) + u',' + almacen::LiteralFecha(fecha) + u','
                                  + QString::number(cliente) + u',' + Entrecomillar(regalo) + u',' + Entrecomillar(articulo.value(0))
                                  + u',' + Entrecomillar(articulo.value(1)) + QStringLiteral(",1,0,0,0,0,0,'Pendiente')"));
                        Sentencia(QStringLiteral("UPDATE PEDIDO SET  CodigoPromocion = ") + Entrecomillar(codigos)
                                  + QStringLiteral("  WHERE NumeroRegistro = ") + numero);
                    }
                }
                if (i < globales.size() - 1) codigos += u'+';
            }
        }

        // The own lines numbered again from 1, the levy lines back at their numbers, and every
        // record that names an own line by number following it.
        QMap<int, int> destinos;
        int cuenta = 0;
        for (const QString &texto : almacen::Lineas(pedidos::EjecutarObligatoria(
                 QStringLiteral("SELECT Linea FROM LPEDIDO  WHERE NumeroRegistro = ") + numero
                 + QStringLiteral(" AND Linea > 0 ORDER BY Linea")))) {
            const int viejo = pedidos::Entero(texto);
            // Going upwards, the new number is never above the old one, so it cannot meet a line
            // still waiting: 100, 101 and 200 become 1, 2 and 3.
            Sentencia(QStringLiteral("UPDATE LPEDIDO SET Linea = ") + QString::number(++cuenta) + QStringLiteral(" WHERE NumeroRegistro = ")
                      + numero + QStringLiteral(" AND Linea = ") + QString::number(viejo));
            destinos.insert(viejo, cuenta);
        }
        // Must follow the renumbering, which takes all positive numbers and would otherwise pull
        // the levy lines in as well.
        Sentencia(QStringLiteral("UPDATE LPEDIDO SET Linea = -Linea WHERE NumeroRegistro = ") + numero + QStringLiteral(" AND Linea <= ")
                  + minimo);
        QMap<int, int> cambios;
        for (const int linea : std::as_const(originales)) cambios.insert(linea, destinos.value(linea * 100, linea));
        // Done before the commit, so that a failure here also undoes the new line numbers when the
        // run has its own unit of work.
        pedidos::SeguirRenumeracionLineas(NumeroRegistro, cambios);
    } catch (const std::exception &e) {
        // Any failure undoes the whole run, without a question.
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        MensajeSegunSilencio(ExceptionMessage(e));
        return;
    }
    // A commit that fails is followed by a rollback, so that the run's own unit of work is not
    // left open.
    if (propia && !fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
}
