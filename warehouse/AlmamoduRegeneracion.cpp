// TMDAlmacen: regeneration of the running figures of the stock ledger. Every row carries the
// stock of its article, warehouse, batch, version and location after it, and the article's
// average cost; a change recomputes them for one article from the changed movement to the end
// of its ledger. The article figures are recomputed on every row from the start on; the key
// figures only on the rows of the warehouse, batch, version and location the regeneration was
// given (under their switches), the others keeping what they hold. Carried values are not
// rounded; written ones are, to 6 decimals and amounts to the base currency's decimals.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduGrupoEscrituras.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMovimientos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduMovimientosFila.h"
#include "warehouse/AlmamoduSQL.h"
#include "warehouse/AlmamoduTramosMovimientos.h"

#include <QMap>

#include <array>
#include <cmath>

using namespace almacen;

namespace {

constexpr double kUnSegundo = 1.0 / 86400.0;

// A regenerated row's figures, bound by name.
const QString kActualizarFila = QStringLiteral(
    "UPDATE MOVIMTO SET Cantidad = :Cantidad, Precio = :Precio, Importe = :Importe, PrecioMedio = :PrecioMedio, "
    "StockArticulo = :StockArticulo, StockAlmacen = :StockAlmacen, StockVersion = :StockVersion, "
    "StockUbicacion = :StockUbicacion, StockLote = :StockLote WHERE Numero = :Numero");

// The dimensions one regeneration recomputes: each with the value given and whether its
// switch is on.
struct Claves
{
    QString almacen, lote, version, ubicacion;
    bool controlAlmacenes = false, controlLotes = false, controlVersiones = false, controlUbicaciones = false;
};

struct Cifras
{
    double S = 0, PM = 0, SW = 0, SL = 0, SV = 0, SU = 0;
};

bool IgualRegeneracion(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// "(Fecha < F OR (Fecha = F AND Hora < H))" for an instant; only "Fecha < F" when H is before
// the day's start.
QString AntesDe(TDateTime fecha, TDateTime hora, const QString &prefijo = QString())
{
    const QString f = prefijo + QStringLiteral("Fecha");
    if (hora < 0) return QStringLiteral("(") + f + QStringLiteral(" < ") + LiteralFecha(fecha) + u')';
    return QStringLiteral("(") + f + QStringLiteral(" < ") + LiteralFecha(fecha) + QStringLiteral(" OR (") + f
        + QStringLiteral(" = ") + LiteralFecha(fecha) + QStringLiteral(" AND ") + prefijo + QStringLiteral("Hora < ")
        + LiteralFecha(hora) + QStringLiteral("))");
}

double Media(double S, double PM, double q, double p, double A, bool salida)
{
    if (!salida) {
        if (S + q <= 0) return PM;
        if (S < 0) return p;
        return SustituirValorNoFinito((S * PM + A) / (S + q), 0);
    }
    if (S - q <= 0 || S * PM - A <= 0) return PM;
    if (S < 0) return p;
    return SustituirValorNoFinito((S * PM - A) / (S - q), 0);
}

} // namespace

bool TMDAlmacen::RegeneraMovimientos(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                                     const QString &NumeroLote, const QString &Version, const QString &Ubicacion,
                                     TDateTime Fecha, TDateTime Hora, int NumeroMovimientoActual,
                                     const QString &Opciones)
{
    if (MetodoExtImplementado(QStringLiteral("RegeneraMovimientos")))
        return Extension().RegeneraMovimientos(CodigoArticulo, CodigoAlmacen, NumeroLote, Version, Ubicacion, Fecha, Hora,
                                               NumeroMovimientoActual, Opciones);
    if (CodigoArticulo.isEmpty()) return true;
    CursorEspera cursor;

    TDateTime F = DateOf(Fecha);
    TDateTime H = TimeOf(Hora);
    if (Opciones.contains(QLatin1String("DesdeUltimoInventario"))) {
        F = FechaUltimoInventario(CodigoArticulo, Date());
        H = HoraInventario(CodigoArticulo, F);
    }
    const TDateTime H1 = H - kUnSegundo;
    const QString articulo = Literal(CodigoArticulo);
    const QString actual = QString::number(NumeroMovimientoActual);

    Claves k;
    k.almacen = CodigoAlmacen;
    k.lote = NumeroLote;
    k.version = Version;
    k.ubicacion = Ubicacion;
    k.controlAlmacenes = SwitchSI("ControlAlmacenes");
    k.controlLotes = SwitchSI("ControlNumeroLote");
    k.controlVersiones = SwitchSI("ControlVersion");
    k.controlUbicaciones = SwitchSI("ControlUbicaciones");

    // Figures before the start: the latest row before it and, for each key given, the latest
    // row of that key.
    const QString anteriores = QStringLiteral(" WHERE M2.CodigoArticulo = ") + articulo
        + QStringLiteral(" AND M2.Numero <> ") + actual + QStringLiteral(" AND ") + AntesDe(F, H1, QStringLiteral("M2."));
    const auto subconsulta = [&](const char *total, const char *columna, const QString &valor) {
        return QStringLiteral(", (SELECT TOP 1 M2.") + QLatin1String(total) + QStringLiteral(" FROM MOVIMTO M2")
            + anteriores + QStringLiteral(" AND M2.") + QLatin1String(columna) + QStringLiteral(" = ") + Literal(valor)
            + QStringLiteral(" ORDER BY M2.Fecha DESC, M2.Hora DESC, M2.Numero DESC) AS ") + QLatin1String(total);
    };
    QString previa = QStringLiteral("SELECT TOP 1 StockArticulo, PrecioMedio, Fecha, Numero");
    if (!NumeroLote.isEmpty()) previa += subconsulta("StockLote", "NumeroLote", NumeroLote);
    if (!Ubicacion.isEmpty()) previa += subconsulta("StockUbicacion", "Ubicacion", Ubicacion);
    if (!Version.isEmpty()) previa += subconsulta("StockVersion", "Version", Version);
    if (!CodigoAlmacen.isEmpty()) previa += subconsulta("StockAlmacen", "CodigoAlmacen", CodigoAlmacen);
    previa += QStringLiteral(" FROM MOVIMTO WHERE CodigoArticulo = ") + articulo + QStringLiteral(" AND Numero <> ") + actual
        + QStringLiteral(" AND ") + AntesDe(F, H1) + QStringLiteral(" ORDER BY Fecha DESC, Hora DESC, Numero DESC");

    Cifras c;
    int numeroPrevio = 0;
    double fechaPrevia = 0;
    if (std::unique_ptr<TKRMQuery> q = Abrir(this, previa)) {
        if (!q->IsEmpty()) {
            const FilaMovimiento p = LeerFila(*q);
            numeroPrevio = p.Numero;
            fechaPrevia = p.Fecha;
            c.S = p.StockArticulo;
            c.PM = RedondearDecimales(6, p.PrecioMedio);
            c.SL = p.StockLote;
            c.SU = p.StockUbicacion;
            c.SV = p.StockVersion;
            c.SW = p.StockAlmacen;
        }
    } else {
        numeroPrevio = -1;
        fechaPrevia = -1;
    }

    // The rows from the start's day on, a block at a time: a long ledger is never held whole.
    TramosMovimientos filas(this,
                            QStringLiteral("Numero, Fecha, Hora, TipoMovimiento, CodigoArticulo, CodigoAlmacen, NumeroLote, "
                                           "Version, Ubicacion, Cantidad, Precio, Importe, PrecioMedio, StockArticulo, "
                                           "StockAlmacen, StockLote, StockVersion, StockUbicacion"),
                            CodigoArticulo, F);
    if (!filas.Abrir()) return false;

    // Positioning: rows before the start on the start's own day are passed over.
    while (!filas.Eof()) {
        const FilaMovimiento m = filas.Leer();
        if (m.Numero == numeroPrevio) {
            filas.Next();
            break;
        }
        if (!MismoDia(m.Fecha, F) || fechaPrevia < 0 || !MismoDia(fechaPrevia, F)) break;
        if (NumeroMovimientoActual != 0 && m.Numero == NumeroMovimientoActual) break;
        if (NumeroMovimientoActual == 0 && Milisegundo(m.Hora) >= Milisegundo(H)) break;
        filas.Next();
    }
    if (filas.Fallida()) return false;

    const bool modoExtendido = k.controlLotes || k.controlVersiones || k.controlUbicaciones;
    const int decimalesImporte = DecimalesMonedaBase;
    // One statement, made once, writes every row's figures.
    TSentenciaRepetida actualizarFila(kActualizarFila, QStringLiteral("Database"), QString());
    // Outside a unit of work the rows are committed a group at a time, not one by one; the
    // rows written before a failed one stay written, committed before its message shows.
    TGrupoEscrituras grupo(actualizarFila.Conexion());
    actualizarFila.AlFallar([&grupo] { grupo.Terminar(); });
    // The row's figures go to the server as values, the statement's text the same for every
    // row: the values are set in place row after row.
    QHash<QString, Variant> valores;
    for (const char *nombre : {"Cantidad", "Precio", "Importe", "PrecioMedio", "StockArticulo", "StockAlmacen",
                               "StockVersion", "StockUbicacion", "StockLote", "Numero"})
        valores.insert(QString::fromLatin1(nombre), Variant());
    Variant &vCantidad = valores[QStringLiteral("Cantidad")];
    Variant &vPrecio = valores[QStringLiteral("Precio")];
    Variant &vImporte = valores[QStringLiteral("Importe")];
    Variant &vPrecioMedio = valores[QStringLiteral("PrecioMedio")];
    Variant &vStockArticulo = valores[QStringLiteral("StockArticulo")];
    Variant &vStockAlmacen = valores[QStringLiteral("StockAlmacen")];
    Variant &vStockVersion = valores[QStringLiteral("StockVersion")];
    Variant &vStockUbicacion = valores[QStringLiteral("StockUbicacion")];
    Variant &vStockLote = valores[QStringLiteral("StockLote")];
    Variant &vNumero = valores[QStringLiteral("Numero")];
    // The written columns as the row holds them: a row already holding every figure it would
    // be given (none of them empty) is left as it is, since writing it again changes nothing.
    // Each block read has fields of its own.
    QList<TField *> escritos;
    int tramoEscritos = 0;
    const auto camposEscritos = [&] {
        if (tramoEscritos == filas.Tramo()) return;
        tramoEscritos = filas.Tramo();
        escritos.clear();
        for (const char *nombre : {"Cantidad", "Precio", "Importe", "PrecioMedio", "StockArticulo", "StockAlmacen",
                                   "StockVersion", "StockUbicacion", "StockLote"})
            escritos.append(filas.Campo(QString::fromLatin1(nombre)));
    };
    const std::array<Variant *, 9> nuevos{&vCantidad, &vPrecio, &vImporte, &vPrecioMedio, &vStockArticulo,
                                          &vStockAlmacen, &vStockVersion, &vStockUbicacion, &vStockLote};
    const auto sinCambios = [&] {
        camposEscritos();
        for (int i = 0; i < int(nuevos.size()); ++i) {
            const TField *f = escritos[i];
            if (!f || f->IsNull() || f->AsFloat() != nuevos[i]->toDouble()) return false;
        }
        return true;
    };
    for (; !filas.Eof(); filas.Next()) {
        FilaMovimiento m = filas.Leer();
        const bool fW = !k.almacen.isEmpty() && IgualRegeneracion(m.CodigoAlmacen, k.almacen) && k.controlAlmacenes;
        const bool fL = !k.lote.isEmpty() && IgualRegeneracion(m.NumeroLote, k.lote) && k.controlLotes;
        const bool fV = !k.version.isEmpty() && IgualRegeneracion(m.Version, k.version) && k.controlVersiones;
        const bool fU = !k.ubicacion.isEmpty() && IgualRegeneracion(m.Ubicacion, k.ubicacion) && k.controlUbicaciones;
        const double q = m.Cantidad;
        const QString &t = m.TipoMovimiento;
        // The row's figures start as stored; the types below set what they move.
        Cifras r{m.StockArticulo, m.PrecioMedio, m.StockAlmacen, m.StockLote, m.StockVersion, m.StockUbicacion};
        double precio = m.Precio;
        double importe = m.Importe;
        bool otro = false;
        const auto moverClaves = [&](double delta) {
            r.S = c.S + delta;
            if (fW) r.SW = c.SW + delta;
            if (fL) r.SL = c.SL + delta;
            if (fV) r.SV = c.SV + delta;
            if (fU) r.SU = c.SU + delta;
        };
        const auto alCoste = [&] {
            precio = c.PM;
            importe = q * c.PM;
            r.PM = c.PM;
        };
        if (t == QLatin1String("EC") || t == QLatin1String("EI") || t == QLatin1String("EOF") || t == QLatin1String("R")) {
            r.PM = Media(c.S, c.PM, q, m.Precio, m.Importe, false);
            moverClaves(q);
        } else if (t == QLatin1String("EDE") || t == QLatin1String("EDV") || t == QLatin1String("ET")) {
            alCoste();
            moverClaves(q);
        } else if (t == QLatin1String("EDF")) {
            r.PM = c.PM;
            moverClaves(0);
        } else if (t == QLatin1String("EEX") || t == QLatin1String("SEX")) {
            alCoste();
            moverClaves(0);
        } else if (t == QLatin1String("SDC")) {
            r.PM = Media(c.S, c.PM, q, m.Precio, m.Importe, true);
            moverClaves(-q);
        } else if (t == QLatin1String("SDF") || t == QLatin1String("SI") || t == QLatin1String("SOF")
                   || t == QLatin1String("ST") || t == QLatin1String("SV")) {
            alCoste();
            moverClaves(-q);
        } else if (t == QLatin1String("I")) {
            r.PM = m.Precio;
            const QString base = QStringLiteral(" FROM MOVIMTO   WHERE CodigoArticulo = ") + articulo
                + QStringLiteral(" AND TipoMovimiento = 'I' AND Fecha = ") + LiteralFecha(DateOf(m.Fecha));
            const QString numero = QString::number(m.Numero);
            const QString hora = LiteralFecha(TimeOf(m.Hora));
            if (!modoExtendido) {
                if (k.controlAlmacenes) {
                    const QString delAlmacen = QStringLiteral(" AND CodigoAlmacen = ") + Literal(m.CodigoAlmacen)
                        + QStringLiteral(" AND Hora = ") + hora;
                    r.SW = PrimerNumero(QStringLiteral("SELECT SUM(Cantidad)") + base + delAlmacen
                                        + QStringLiteral(" AND Numero <= ") + numero);
                    const bool primera = PrimerNumero(QStringLiteral("SELECT COUNT(*)") + base + delAlmacen
                                                      + QStringLiteral(" AND Numero < ") + numero)
                        == 0;
                    double P = 0;
                    if (primera) {
                        // An inventory without a warehouse has no warehouse stock to replace:
                        // it restates the whole article.
                        P = m.CodigoAlmacen.trimmed().isEmpty()
                            ? c.S
                            : PrimerNumero(QStringLiteral("SELECT TOP 1  StockAlmacen FROM MOVIMTO WHERE CodigoArticulo = ")
                                           + articulo + QStringLiteral(" AND CodigoAlmacen = ")
                                           + Literal(m.CodigoAlmacen) + QStringLiteral(" AND Numero <> ") + numero
                                           + QStringLiteral(" AND ") + AntesDe(DateOf(m.Fecha), TimeOf(m.Hora) - kUnSegundo)
                                           + QStringLiteral(" ORDER BY Fecha DESC, Hora DESC, Numero DESC"));
                    }
                    r.S = c.S - P + q;
                } else {
                    r.S = q;
                }
            } else {
                const QString hastaLaFila = QStringLiteral(" AND (Hora < ") + hora + QStringLiteral(" OR (Hora = ") + hora
                    + QStringLiteral(" AND Numero <= ") + numero + QStringLiteral("))");
                const auto suma = [&](const QString &condicion) {
                    return PrimerNumero(QStringLiteral("SELECT SUM(Cantidad)") + base + hastaLaFila + condicion);
                };
                r.S = suma(QString());
                if (fL) r.SL = suma(QStringLiteral(" AND NumeroLote = ") + Literal(k.lote));
                if (fV) r.SV = suma(QStringLiteral(" AND Version = ") + Literal(k.version));
                if (fU) r.SU = suma(QStringLiteral(" AND Ubicacion = ") + Literal(k.ubicacion));
                if (fW) r.SW = suma(QStringLiteral(" AND CodigoAlmacen = ") + Literal(k.almacen));
                r.PM = RedondearDecimales(6, m.Precio);
            }
        } else {
            otro = true;
        }

        const auto v6 = [](double x) { return Variant(ValorLiteralNumero(RedondearDecimales(6, x))); };
        vCantidad = v6(q);
        vPrecio = v6(precio);
        vImporte = Variant(ValorLiteralNumero(RedondearDecimales(decimalesImporte, importe)));
        vPrecioMedio = v6(r.PM);
        vStockArticulo = v6(r.S);
        vStockAlmacen = v6(r.SW);
        vStockVersion = v6(r.SV);
        vStockUbicacion = v6(r.SU);
        vStockLote = v6(r.SL);
        vNumero = Variant(m.Numero);
        if (!sinCambios()) {
            bool fallida = false;
            grupo.Escribir();
            actualizarFila.Ejecutar(valores, fallida);
            if (fallida || !grupo.Escrita()) return false;
        }

        if (otro) {
            // Its stored figures are carried on.
            c.S = m.StockArticulo;
            c.PM = m.PrecioMedio;
            if (fW) c.SW = m.StockAlmacen;
            if (fL) c.SL = m.StockLote;
            if (fV) c.SV = m.StockVersion;
            if (fU) c.SU = m.StockUbicacion;
        } else {
            c.S = r.S;
            c.PM = r.PM;
            if (fW) c.SW = r.SW;
            if (fL) c.SL = r.SL;
            if (fV) c.SV = r.SV;
            if (fU) c.SU = r.SU;
        }
        if (m.Numero == NumeroMovimientoActual && EsTipoMovimientoDefectuosas(t)) return grupo.Terminar();
    }
    // A block that could not be read leaves the rows written before it.
    const bool terminado = grupo.Terminar();
    return terminado && !filas.Fallida();
}

QString TMDAlmacen::RegeneraMovimientos(const QString &Datos, const QString &Opciones)
{
    CursorEspera cursor;
    QStringList articulos;
    QMap<QString, TDateTime> desde;
    for (const QString &linea : Datos.split(QStringLiteral("\r\n"))) {
        if (linea.isEmpty()) continue;
        const QString articulo = ObtenerElemento(0, linea, QStringLiteral("|"));
        const TDateTime fecha = ConvertirTextoEnRealSimple(ObtenerElemento(1, linea, QStringLiteral("|")));
        if (!desde.contains(articulo)) {
            articulos << articulo;
            desde.insert(articulo, fecha);
        } else if (fecha < desde.value(articulo)) {
            desde[articulo] = fecha;
        }
    }
    for (const QString &articulo : articulos) {
        const TDateTime fecha = desde.value(articulo);
        std::unique_ptr<TKRMQuery> q = Abrir(
            this, QStringLiteral("SELECT DISTINCT M.CodigoArticulo, M.CodigoAlmacen, M.Version, M.NumeroLote, M.Ubicacion "
                                 "FROM MOVIMTO M INNER JOIN ARTICULO A ON M.CodigoArticulo = A.Codigo "
                                 "WHERE M.CodigoArticulo = ")
                      + Literal(articulo) + QStringLiteral(" AND M.Fecha >= ") + LiteralFecha(DateOf(fecha))
                      + QStringLiteral(" AND (M.TipoMovimiento <> 'I' OR M.Cantidad <> 0)"
                                       " AND ((A.Comportamiento <> 'Sin Movimientos' AND A.Comportamiento <> 'Sin Stock')"
                                       " OR A.Comportamiento IS NULL)"
                                       " ORDER BY M.CodigoArticulo, M.CodigoAlmacen"));
        if (!q) continue;
        QList<FilaMovimiento> combinaciones;
        for (q->First(); !q->Eof(); q->Next()) combinaciones << LeerFila(*q);
        q.reset();
        for (const FilaMovimiento &m : combinaciones)
            RegeneraMovimientos(m.CodigoArticulo, m.CodigoAlmacen, m.NumeroLote, m.Version, m.Ubicacion, DateOf(fecha), 0, 0,
                                Opciones);
    }
    return QString();
}
