// TMDAlmacen: regeneration of the running figures of the stock ledger. Every row carries the
// stock of its article, warehouse, batch, version and location after it, and the article's
// average cost; a change recomputes them for one article from the changed movement to the end
// of its ledger. The article figures are recomputed on every row from the start on; the key
// figures only on the rows of the warehouse, batch, version and location the regeneration was
// given (under their switches), the others keeping what they hold. Carried values are not
// rounded; written ones are, to 6 decimals and amounts to the base currency's decimals.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GenemoduBloqueoNumeracion.h"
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
#include "warehouse/AlmamoduCifrasMovimiento.h"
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

using Claves = ClavesRegeneracion;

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

// The keys of the regeneration a row of the ledger carries (its figures for them move).
struct ClavesFila
{
    bool W = false, L = false, V = false, U = false;
};

ClavesFila ClavesDeFila(const FilaMovimiento &m, const Claves &k)
{
    ClavesFila f;
    f.W = !k.almacen.isEmpty() && IgualRegeneracion(m.CodigoAlmacen, k.almacen) && k.controlAlmacenes;
    f.L = !k.lote.isEmpty() && IgualRegeneracion(m.NumeroLote, k.lote) && k.controlLotes;
    f.V = !k.version.isEmpty() && IgualRegeneracion(m.Version, k.version) && k.controlVersiones;
    f.U = !k.ubicacion.isEmpty() && IgualRegeneracion(m.Ubicacion, k.ubicacion) && k.controlUbicaciones;
    return f;
}

// The figures a row of every type but the inventory ("I") takes after the figures `c` before
// it: `r` starts as the row stores them, and `precio` and `importe` as its own. False for a
// type that moves nothing, whose stored figures are carried on.
bool CifrasMovidas(const FilaMovimiento &m, const ClavesFila &f, const Cifras &c, Cifras &r, double &precio,
                   double &importe)
{
    const double q = m.Cantidad;
    const QString &t = m.TipoMovimiento;
    const auto moverClaves = [&](double delta) {
        r.S = c.S + delta;
        if (f.W) r.SW = c.SW + delta;
        if (f.L) r.SL = c.SL + delta;
        if (f.V) r.SV = c.SV + delta;
        if (f.U) r.SU = c.SU + delta;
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
    } else if (t == QLatin1String("SDF") || t == QLatin1String("SI") || t == QLatin1String("SOF") || t == QLatin1String("ST")
               || t == QLatin1String("SV")) {
        alCoste();
        moverClaves(-q);
    } else {
        return false;
    }
    return true;
}

// The figures carried to the next row: the ones worked out, or the stored ones of a row that
// moves nothing; the keys only on the rows of the regeneration's keys.
void Llevar(Cifras &c, const ClavesFila &f, const Cifras &r)
{
    c.S = r.S;
    c.PM = r.PM;
    if (f.W) c.SW = r.SW;
    if (f.L) c.SL = r.SL;
    if (f.V) c.SV = r.SV;
    if (f.U) c.SU = r.SU;
}

// The values kActualizarFila gives a row of quantity `q` after its figures are worked out:
// rounded to 6 decimals, the amount to the base currency's.
void AsignarCifras(const std::array<Variant *, 9> &nuevos, double q, double precio, double importe, const Cifras &r,
                   int decimalesImporte)
{
    const auto v6 = [](double x) { return Variant(ValorLiteralNumero(RedondearDecimales(6, x))); };
    *nuevos[0] = v6(q);
    *nuevos[1] = v6(precio);
    *nuevos[2] = Variant(ValorLiteralNumero(RedondearDecimales(decimalesImporte, importe)));
    *nuevos[3] = v6(r.PM);
    *nuevos[4] = v6(r.S);
    *nuevos[5] = v6(r.SW);
    *nuevos[6] = v6(r.SV);
    *nuevos[7] = v6(r.SU);
    *nuevos[8] = v6(r.SL);
}

// The regeneration of a movement that ends its article's ledger (no row of the article after
// it in the ledger's order, Fecha, Hora, Numero): the rows before it keep their figures, and
// only its own are worked out from the last of them (and the last of its keys), read with it
// in one statement. 1 when it is done, 0 when its figures cannot be written, -1 when the
// movement is not the last one, is an inventory or cannot be read: the walk over the ledger
// regenerates it then.
int RegenerarUltimoMovimiento(const QString &CodigoArticulo, int Numero, const Claves &k, int decimalesImporte)
{
    const QString anteriores =
        QStringLiteral(" FROM MOVIMTO M2 WHERE M2.CodigoArticulo = M.CodigoArticulo AND M2.Numero <> M.Numero");
    const QString orden = QStringLiteral(" ORDER BY M2.Fecha DESC, M2.Hora DESC, M2.Numero DESC)");
    // The values are bound: the statement's text is one of a few, translated once.
    QHash<QString, Variant> parametros{{QStringLiteral("Numero"), Variant(Numero)},
                                       {QStringLiteral("Articulo"), Variant(CodigoArticulo)}};
    // A key whose switch is off moves no figure of its own: its last row is not looked for.
    const auto previa = [&](const char *total, const char *columna, const QString &valor, bool controlada = true) {
        if (columna && (valor.isEmpty() || !controlada)) return QStringLiteral(", NULL");
        QString s = QStringLiteral(", (SELECT TOP 1 M2.") + QLatin1String(total) + anteriores;
        if (columna) {
            s += QStringLiteral(" AND M2.") + QLatin1String(columna) + QStringLiteral(" = :") + QLatin1String(columna);
            parametros.insert(QString::fromLatin1(columna), Variant(valor));
        }
        return s + orden;
    };
    const QString sentencia =
        QStringLiteral("SELECT M.TipoMovimiento, M.CodigoAlmacen, M.NumeroLote, M.Version, M.Ubicacion, M.Cantidad, "
                       "M.Precio, M.Importe, M.PrecioMedio, M.StockArticulo, M.StockAlmacen, M.StockLote, M.StockVersion, "
                       "M.StockUbicacion, (SELECT TOP 1 M3.Numero FROM MOVIMTO M3 WHERE M3.CodigoArticulo = M.CodigoArticulo "
                       "AND M3.Numero <> M.Numero AND (M3.Fecha > M.Fecha OR (M3.Fecha = M.Fecha AND (M3.Hora > M.Hora "
                       "OR (M3.Hora = M.Hora AND M3.Numero > M.Numero)))))")
        + previa("StockArticulo", nullptr, QString()) + previa("PrecioMedio", nullptr, QString())
        + previa("StockAlmacen", "CodigoAlmacen", k.almacen) + previa("StockLote", "NumeroLote", k.lote)
        + previa("StockVersion", "Version", k.version) + previa("StockUbicacion", "Ubicacion", k.ubicacion)
        + QStringLiteral(" FROM MOVIMTO M WHERE M.Numero = :Numero AND M.CodigoArticulo = :Articulo");
    bool fallida = false;
    const QList<Variant> fila = EjecutarSentenciaSQLFilaConValores(sentencia, QStringLiteral("Database"),
                                                                   QStringLiteral("Silenciosa"), parametros, fallida);
    if (fallida || fila.size() < 21 || !fila.at(14).isNull()) return -1;
    const auto texto = [&](int i) { return fila.at(i).isNull() ? QString() : fila.at(i).toString(); };
    const auto numero = [&](int i) { return fila.at(i).isNull() ? 0.0 : fila.at(i).toDouble(); };
    FilaMovimiento m;
    m.Numero = Numero;
    m.TipoMovimiento = texto(0);
    if (m.TipoMovimiento == QLatin1String("I")) return -1;
    m.CodigoAlmacen = texto(1);
    m.NumeroLote = texto(2);
    m.Version = texto(3);
    m.Ubicacion = texto(4);
    m.Cantidad = numero(5);
    m.Precio = numero(6);
    m.Importe = numero(7);
    m.PrecioMedio = numero(8);
    m.StockArticulo = numero(9);
    m.StockAlmacen = numero(10);
    m.StockLote = numero(11);
    m.StockVersion = numero(12);
    m.StockUbicacion = numero(13);
    Cifras c;
    c.S = numero(15);
    c.PM = RedondearDecimales(6, numero(16));
    c.SW = numero(17);
    c.SL = numero(18);
    c.SV = numero(19);
    c.SU = numero(20);

    Cifras r{m.StockArticulo, m.PrecioMedio, m.StockAlmacen, m.StockLote, m.StockVersion, m.StockUbicacion};
    double precio = m.Precio;
    double importe = m.Importe;
    CifrasMovidas(m, ClavesDeFila(m, k), c, r, precio, importe);
    QHash<QString, Variant> valores;
    const char *const nombres[] = {"Cantidad", "Precio", "Importe", "PrecioMedio", "StockArticulo", "StockAlmacen",
                                   "StockVersion", "StockUbicacion", "StockLote"};
    std::array<Variant *, 9> nuevos{};
    for (int i = 0; i < 9; ++i) nuevos[size_t(i)] = &valores[QString::fromLatin1(nombres[i])];
    valores.insert(QStringLiteral("Numero"), Variant(Numero));
    AsignarCifras(nuevos, m.Cantidad, precio, importe, r, decimalesImporte);
    // The columns in the order of `nombres`, as the row holds them: a row that holds every
    // figure it is given is left as it is.
    const int columnas[] = {5, 6, 7, 8, 9, 10, 12, 13, 11};
    bool igual = true;
    for (int i = 0; i < 9 && igual; ++i)
        igual = !fila.at(columnas[i]).isNull() && fila.at(columnas[i]).toDouble() == nuevos[size_t(i)]->toDouble();
    if (igual) return 1;
    return EsFallo(Ejecutar(kActualizarFila, valores)) ? 0 : 1;
}

} // namespace

bool almacen::CifrasAlFinalDelLibro(const QString &Articulo, TDateTime Fecha, TDateTime Hora, const QString &Tipo,
                                    double Cantidad, double Precio, double Importe, const ClavesRegeneracion &Claves,
                                    int DecimalesImporte, CifrasEscritas &Escritas, int *UltimoNumero,
                                    std::optional<QString> *Comportamiento)
{
    if (Articulo.isEmpty() || Tipo == QLatin1String("I")) return false;
    const QString fecha = LiteralFecha(DateOf(Fecha));
    const QString hora = LiteralFecha(TimeOf(Hora));
    QHash<QString, Variant> parametros{{QStringLiteral("Articulo"), Variant(Articulo)}};
    // A key whose switch is off moves no figure of its own: its last row is not looked for.
    const auto previa = [&](const char *total, const char *columna, const QString &valor, bool controlada = true) {
        if (columna && (valor.isEmpty() || !controlada)) return QStringLiteral(", NULL");
        QString s = QStringLiteral(", (SELECT TOP 1 M2.") + QLatin1String(total)
            + QStringLiteral(" FROM MOVIMTO M2 WHERE M2.CodigoArticulo = :Articulo");
        if (columna) {
            s += QStringLiteral(" AND M2.") + QLatin1String(columna) + QStringLiteral(" = :") + QLatin1String(columna);
            parametros.insert(QString::fromLatin1(columna), Variant(valor));
        }
        return s + QStringLiteral(" ORDER BY M2.Fecha DESC, M2.Hora DESC, M2.Numero DESC)");
    };
    const QString sentencia = QStringLiteral("SELECT (SELECT TOP 1 M3.Numero FROM MOVIMTO M3 WHERE M3.CodigoArticulo = :Articulo "
                                             "AND M3.Fecha >= ")
        + fecha + QStringLiteral(" AND (M3.Fecha > ") + fecha + QStringLiteral(" OR M3.Hora > ") + hora + QStringLiteral("))")
        + previa("StockArticulo", nullptr, QString()) + previa("PrecioMedio", nullptr, QString())
        + previa("StockAlmacen", "CodigoAlmacen", Claves.almacen, Claves.controlAlmacenes)
        + previa("StockLote", "NumeroLote", Claves.lote, Claves.controlLotes)
        + previa("StockVersion", "Version", Claves.version, Claves.controlVersiones)
        + previa("StockUbicacion", "Ubicacion", Claves.ubicacion, Claves.controlUbicaciones)
        + (UltimoNumero ? QStringLiteral(", (SELECT MAX(Numero) FROM MOVIMTO") + genemodu::BloqueoNumeracion() + u')' : QString())
        + (Comportamiento ? QStringLiteral(", ") + ColumnaComportamiento("Articulo") : QString());
    bool fallida = false;
    const QList<Variant> fila = EjecutarSentenciaSQLFilaConValores(sentencia, QStringLiteral("Database"),
                                                                   QStringLiteral("Silenciosa"), parametros, fallida);
    const int columnas = 7 + (UltimoNumero ? 1 : 0) + (Comportamiento ? 1 : 0);
    if (fallida || fila.size() < columnas) return false;
    if (UltimoNumero) *UltimoNumero = fila.at(7).isNull() ? 0 : fila.at(7).toInt();
    if (Comportamiento) *Comportamiento = ComportamientoLeido(fila.at(columnas - 1));
    if (!fila.at(0).isNull()) return false;
    const auto numero = [&](int i) { return fila.at(i).isNull() ? 0.0 : fila.at(i).toDouble(); };
    // The row as the server holds it once written: its numbers those of their literals, its
    // figures still empty.
    FilaMovimiento m;
    m.TipoMovimiento = Tipo;
    m.CodigoAlmacen = Claves.almacen;
    m.NumeroLote = Claves.lote;
    m.Version = Claves.version;
    m.Ubicacion = Claves.ubicacion;
    m.Cantidad = ValorLiteralNumero(Cantidad);
    m.Precio = ValorLiteralNumero(Precio);
    m.Importe = ValorLiteralNumero(Importe);
    Cifras c;
    c.S = numero(1);
    c.PM = RedondearDecimales(6, numero(2));
    c.SW = numero(3);
    c.SL = numero(4);
    c.SV = numero(5);
    c.SU = numero(6);
    Cifras r;
    double precio = m.Precio;
    double importe = m.Importe;
    CifrasMovidas(m, ClavesDeFila(m, Claves), c, r, precio, importe);
    std::array<Variant, 9> valores;
    std::array<Variant *, 9> nuevos{};
    for (size_t i = 0; i < valores.size(); ++i) nuevos[i] = &valores[i];
    AsignarCifras(nuevos, m.Cantidad, precio, importe, r, DecimalesImporte);
    double *const destino[] = {&Escritas.Cantidad, &Escritas.Precio, &Escritas.Importe, &Escritas.PrecioMedio,
                               &Escritas.StockArticulo, &Escritas.StockAlmacen, &Escritas.StockVersion,
                               &Escritas.StockUbicacion, &Escritas.StockLote};
    for (size_t i = 0; i < valores.size(); ++i) *destino[i] = valores[i].toDouble();
    return true;
}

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

    // A movement written at the end of the ledger moves no row before it.
    if (NumeroMovimientoActual != 0 && !Opciones.contains(QLatin1String("DesdeUltimoInventario"))) {
        const int ultimo = RegenerarUltimoMovimiento(CodigoArticulo, NumeroMovimientoActual, k, DecimalesMonedaBase);
        if (ultimo >= 0) return ultimo == 1;
    }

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
        const ClavesFila claves = ClavesDeFila(m, k);
        const bool fW = claves.W, fL = claves.L, fV = claves.V, fU = claves.U;
        const double q = m.Cantidad;
        const QString &t = m.TipoMovimiento;
        // The row's figures start as stored; the types below set what they move.
        Cifras r{m.StockArticulo, m.PrecioMedio, m.StockAlmacen, m.StockLote, m.StockVersion, m.StockUbicacion};
        double precio = m.Precio;
        double importe = m.Importe;
        bool otro = false;
        if (t != QLatin1String("I")) {
            otro = !CifrasMovidas(m, claves, c, r, precio, importe);
        } else {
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
        }

        AsignarCifras(nuevos, q, precio, importe, r, decimalesImporte);
        vNumero = Variant(m.Numero);
        if (!sinCambios()) {
            bool fallida = false;
            grupo.Escribir();
            actualizarFila.Ejecutar(valores, fallida);
            if (fallida || !grupo.Escrita()) return false;
        }

        // A row that moves nothing carries its stored figures on.
        Llevar(c, claves,
               otro ? Cifras{m.StockArticulo, m.PrecioMedio, m.StockAlmacen, m.StockLote, m.StockVersion, m.StockUbicacion}
                    : r);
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
