// TMDAlmacen: the automatic movements of articles assembled on demand. A sale of such an
// article is preceded by its assembly (the article enters as a manufacturing entry, its
// components leave, its waste enters), a return followed by its dismantling, and a
// manufacturing entry preceded by the consumption of its components. Writing and removal each
// run in one unit of work (the caller's when one is open): a refused row leaves none of the
// movement's automatic rows behind, and a removal that fails half-way deletes nothing.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduMovimientosFila.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// The shift of the automatic movements from the movement's instant, in days (8.64 s).
constexpr double kDesplazamiento = 0.0001;
constexpr double kUltimoInstante = 0.9998;
// Deletions one removal may make before it is taken as looping.
constexpr int kEliminacionesMaximas = 10000;

bool MontajeActivo(const QString &parametro)
{
    return parametro == QLatin1String("SI") || parametro == QLatin1String("AUTO");
}

struct Componente
{
    QString articulo;
    QString ruta;
    double cantidad = 0;
    QString tipo;
};

// The components of the article's structure that move (sub-assemblies do not); false when
// the structure cannot be read.
bool LeerComponentes(QObject *owner, const QString &articulo, QList<Componente> &componentes)
{
    std::unique_ptr<TKRMQuery> q =
        Abrir(owner, QStringLiteral("SELECT CodigoArticulo, CodigoRuta, Cantidad, Tipo FROM fnPralix_ExplosionComponentes(")
                         + Literal(articulo) + QStringLiteral(", '') WHERE Tipo <> 'Conjunto'"));
    if (!q) return false;
    for (; !q->Eof(); q->Next())
        componentes.append({q->Fields().value(0)->AsString(), q->Fields().value(1)->AsString(), NumeroCampo(*q, 2),
                            q->Fields().value(3)->AsString()});
    return true;
}

struct Instante
{
    TDateTime fecha = 0;
    TDateTime hora = 0;
};

// The instant of the automatic movements of a movement: just after it for a return, just
// before it for any other type, crossing midnight when needed.
Instante InstanteMontaje(TDateTime Fecha, TDateTime Hora, bool Despues)
{
    Instante i{DateOf(Fecha), TimeOf(Hora)};
    if (Despues) {
        if (i.hora > kUltimoInstante) {
            i.fecha += 1;
            i.hora = kDesplazamiento;
        } else {
            i.hora += kDesplazamiento;
        }
    } else if (i.hora < kDesplazamiento) {
        i.fecha -= 1;
        i.hora = kUltimoInstante;
    } else {
        i.hora -= kDesplazamiento;
    }
    return i;
}

} // namespace

bool TMDAlmacen::TieneMontajeAutomatico(const QString &CodigoArticulo)
{
    if (!MontajeActivo(ValorParametro("MontajeAutomatico"))) return false;
    return PrimerValor(QStringLiteral("SELECT MontajeAutomatico FROM ARTICULO   WHERE Codigo = ") + Literal(CodigoArticulo))
        == QLatin1String("SI");
}

bool TMDAlmacen::InsertarMovimientosMontaje(int NumeroMovimiento)
{
    if (MetodoExtImplementado(QStringLiteral("InsertarMovimientosMontaje")))
        return Extension().InsertarMovimientosMontaje(NumeroMovimiento);
    const QString modo = ValorParametro("MontajeAutomatico");
    if (!MontajeActivo(modo) || NumeroMovimiento == 0) return true;
    std::unique_ptr<TKRMQuery> q = Abrir(this, QStringLiteral("SELECT Numero, Fecha, Hora, TipoMovimiento, Cantidad, "
                                                              "CodigoCuenta, FechaCaducidad, CodigoArticulo, CodigoAlmacen, "
                                                              "NumeroLote, Version, NumeroDocumento, LineaDocumento, "
                                                              "Observaciones, PrecioMedio FROM MOVIMTO WHERE Numero = ")
                                                   + QString::number(NumeroMovimiento));
    if (!q || q->IsEmpty()) return false;
    const FilaMovimiento m = LeerFila(*q);
    q.reset();
    if (!TieneMontajeAutomatico(m.CodigoArticulo)) return true;
    QList<Componente> componentes;
    if (!LeerComponentes(this, m.CodigoArticulo, componentes)) return false;
    if (componentes.isEmpty()) return true;

    const bool venta = m.TipoMovimiento == QLatin1String("SV");
    const bool devolucion = m.TipoMovimiento == QLatin1String("EDV");
    if (modo != QLatin1String("AUTO") && (venta || devolucion)) {
        QString respuesta;
        ConfirmacionSegunSilencio(venta ? QStringLiteral("¿Desea incluir los movimientos de montaje ahora?")
                                        : QStringLiteral("¿Desea realizar los movimientos de desmontaje ahora?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("NO")) return true;
    }

    const Instante instante = InstanteMontaje(m.Fecha, m.Hora, devolucion);
    const TDateTime fecha = instante.fecha;
    const TDateTime hora = instante.hora;

    genemodu::UnidadTrabajo unidad;
    const auto insertar = [&](const QString &articulo, const QString &tipo, double cantidad, double precio,
                              const QString &lote, const QString &version) {
        int numero = 0;
        QString error;
        return InsertarMovimiento(articulo, fecha, hora, tipo, m.CodigoCuenta, m.CodigoAlmacen, cantidad, precio,
                                  cantidad * precio, m.NumeroDocumento, m.LineaDocumento, lote, m.FechaCaducidad,
                                  version, m.Observaciones, QString(), numero, error);
    };
    if (venta && !insertar(m.CodigoArticulo, QStringLiteral("EOF"), m.Cantidad,
                           PrecioCosteMontaje(m.CodigoArticulo, QString()), m.NumeroLote, m.Version))
        return false;
    if (devolucion && !insertar(m.CodigoArticulo, QStringLiteral("SOF"), m.Cantidad, m.PrecioMedio, m.NumeroLote, m.Version))
        return false;
    for (const Componente &c : componentes) {
        const bool desperdicio = c.tipo == QLatin1String("Desperdicio");
        const QString tipo = devolucion ? QStringLiteral("EOF") : desperdicio ? QStringLiteral("EDE") : QStringLiteral("SOF");
        const double precio = devolucion ? PrecioMedio(c.articulo) : 0;
        if (!insertar(c.articulo, tipo, c.cantidad * m.Cantidad, precio, QString(), c.ruta)) return false;
    }
    unidad.Confirmar();
    return true;
}

bool TMDAlmacen::EliminarMovimientosMontaje(int NumeroMovimiento)
{
    if (MetodoExtImplementado(QStringLiteral("EliminarMovimientosMontaje")))
        return Extension().EliminarMovimientosMontaje(NumeroMovimiento);
    if (!MontajeActivo(ValorParametro("MontajeAutomatico")) || NumeroMovimiento == 0) return true;
    std::unique_ptr<TKRMQuery> q =
        Abrir(this, QStringLiteral("SELECT CodigoArticulo, TipoMovimiento, NumeroDocumento, LineaDocumento, Fecha, Hora "
                                   "FROM MOVIMTO WHERE Numero = ")
                        + QString::number(NumeroMovimiento));
    if (!q || q->IsEmpty()) return false;
    const QString articulo = q->Fields().value(0)->AsString();
    const QString tipo = q->Fields().value(1)->AsString();
    const qint64 documento = qint64(NumeroCampo(*q, 2));
    const qint64 linea = qint64(NumeroCampo(*q, 3));
    const TDateTime fecha = DateOf(q->Fields().value(4)->AsDateTime());
    const TDateTime hora = q->Fields().value(5)->AsDateTime();
    q.reset();
    if (!TieneMontajeAutomatico(articulo)) return true;
    const bool fabricacion = tipo == QLatin1String("EOF");
    if (fabricacion && documento == 0 && linea == 0) return true;

    QString seleccion = QStringLiteral("SELECT Numero, CodigoArticulo, TipoMovimiento FROM MOVIMTO WHERE NumeroDocumento = ")
        + QString::number(documento) + QStringLiteral("   AND LineaDocumento = ") + QString::number(linea);
    if (tipo == QLatin1String("SV")) {
        // Document numbers repeat across kinds of document: only the rows written at the
        // instant of this sale's assembly are its own (half the shift either side).
        const Instante montaje = InstanteMontaje(fecha, hora, false);
        seleccion += QStringLiteral("   AND TipoMovimiento IN ('SOF','EOF','EDE')   AND Fecha = ")
            + LiteralFecha(montaje.fecha) + QStringLiteral("   AND Hora >= ")
            + LiteralFecha(montaje.hora - kDesplazamiento / 2) + QStringLiteral("   AND Hora <= ")
            + LiteralFecha(montaje.hora + kDesplazamiento / 2);
    } else
        seleccion += QStringLiteral("   AND Fecha >= ") + LiteralFecha(fecha - 1) + QStringLiteral("   AND Fecha <= ")
            + LiteralFecha(fecha + 1);
    seleccion += QStringLiteral(" ORDER BY Numero");
    const auto enEstructura = [&](const QString &componente) {
        return !PrimerValor(QStringLiteral("SELECT CodigoArticulo FROM fnPralix_ExplosionComponentes(") + Literal(articulo)
                            + QStringLiteral(", '') WHERE CodigoArticulo = ") + Literal(componente))
                    .isEmpty();
    };

    genemodu::UnidadTrabajo unidad;
    for (int eliminaciones = 0; eliminaciones < kEliminacionesMaximas; ++eliminaciones) {
        std::unique_ptr<TKRMQuery> filas = Abrir(this, seleccion);
        if (!filas) return false;
        int elegida = 0;
        for (; !filas->Eof() && elegida == 0; filas->Next()) {
            const QString t = filas->Fields().value(2)->AsString();
            const bool cuenta = (t == QLatin1String("EOF") && !fabricacion) || t == QLatin1String("SOF")
                || t == QLatin1String("EDE");
            if (!cuenta) continue;
            const QString a = filas->Fields().value(1)->AsString();
            if (a == articulo || enEstructura(a)) elegida = int(NumeroCampo(*filas, 0));
        }
        filas.reset();
        if (elegida == 0) {
            unidad.Confirmar();
            return true;
        }
        if (!EliminarMovimiento(elegida)) return false;
    }
    return false;
}
