// TMDFacturacion: the stock movements of delivery-note lines (the exit of a sale or the entry
// of a return, or the two movements of a transfer to a receiving warehouse), the revaluation
// of a note's assembly entries, and the after-processing of a note made elsewhere
// (commissions, freight and weights, assembly entries).
//
// Note and line numbers reach SQL only as integers; texts only as quoted literals.
#include "sales/Factmodu.h"
#include "sales/FactmodX.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QStringList>

#include <cmath>
#include <exception>
#include <memory>

namespace {

// Gives the warehouse module or throws ENoDisponible, so the methods here need no null check of
// their own.
TMDAlmacen &AlmacenMovimiento()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

const QString kErrorMovimientoAlbaran = QStringLiteral("Error: Movimiento no registrado. Motivo: ");

QString RealMontaje(double Valor)
{
    return ConvertirVariantEnTexto(Variant(Valor), QString());
}

} // namespace

// Takes the line as named values in Datos, writes its movement or movements and stores their
// numbers on the LALBARAN row. Returns the last of those numbers as text (for a transfer, the
// entry's), or a text starting with kErrorMovimientoAlbaran.
QString TMDFacturacion::InsertarMovimientoAlbaran(const QString &Datos, const QString &Opciones)
{
    const auto valor = [&Datos](const char *Nombre) { return ObtenerValorParametro(QString::fromLatin1(Nombre), Datos); };
    const QString articulo = valor("CodigoArticulo");
    const QString entrada = valor("CodigoAlmacenEntrada");
    const QString salida = valor("CodigoAlmacenSalida");
    const double cantidadLinea = ConvertirTextoEnReal(valor("Cantidad"), QString());
    // An article with an alternative unit for sales moves stock by Cantidad2. The price below is
    // still worked out on Cantidad.
    const double cantidad = AlmacenMovimiento().TieneUnidadAlternativa(articulo, QStringLiteral("Venta"))
                                ? ConvertirTextoEnReal(valor("Cantidad2"), QString())
                                : cantidadLinea;
    const double importe = ConvertirTextoEnReal(valor("Importe"), QString());
    // An amount of 100 for 3 units gives 33.333333. A quantity of zero gives price 0 instead of a
    // division by zero.
    const double precio = cantidadLinea == 0 ? 0 : RedondearDecimales(6, importe / cantidadLinea);
    const int cliente = valor("CodigoCliente").trimmed().toInt();
    const int albaran = valor("NumeroAlbaran").trimmed().toInt();
    const int linea = valor("Linea").trimmed().toInt();
    const QString lote = valor("NumeroLote");
    const QString version = valor("Version");

    TDateTime fecha = 0, hora = 0;
    try {
        // Whatever follows the first blank, such as a time, is cut off before parsing. A bad date
        // ends the method before anything is written, whereas a bad hour just becomes 0.
        fecha = StrToDate(valor("Fecha").section(u' ', 0, 0));
    } catch (const std::exception &e) {
        return kErrorMovimientoAlbaran + QString::fromUtf8(e.what());
    }
    hora = StrToDateTimeDef(valor("Hora"), 0);
    // Of all the options, this is the one passed on to the ledger.
    const QString opcionesLibro = Opciones.contains(QLatin1String("SinRegeneracion")) ? QStringLiteral("SinRegeneracion") : QString();
    const QString condicion = QStringLiteral("  WHERE NumeroAlbaran = ") + QString::number(albaran) + QStringLiteral("  AND Linea = ")
                              + QString::number(linea);

    // One movement; its number, or the reason the ledger gave in Motivo.
    const auto escribir = [&](const QString &Tipo, const QString &Almacen_, const QString &Ubicacion, int &Numero_, QString &Motivo) {
        Numero_ = 0;
        // Quantity and amount go in without their sign, because the movement type carries the
        // direction: a line of -4 becomes a return of 4.
        return AlmacenMovimiento().InsertarMovimiento(articulo, fecha, hora, Tipo, cliente, Almacen_, std::fabs(cantidad), precio, std::fabs(importe),
                                            albaran, linea, lote, 0, version, QString(), Ubicacion, opcionesLibro, Numero_, Motivo);
    };
    // The movement's number on the line; the reason it could not be written, empty when it was.
    // A line without its movement's number fails the caller's unit of work.
    const auto anotar = [&](const QString &Columnas) {
        bool fallida = false;
        const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LALBARAN SET ") + Columnas + condicion,
                                                                     QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
        if (!fallida) return QString();
        // Inside a unit of work the failure is also flagged in shared state, so it counts even if
        // the returned text is not looked at.
        if (TransaccionEnCurso) ErrorEnTransaccion = true;
        return kErrorMovimientoAlbaran + respuesta;
    };

    QString resultado;
    int movimiento = 0;
    QString motivo;
    // A receiving warehouse is what makes the line a transfer.
    if (!entrada.isEmpty()) {
        // A transfer: the exit from the issuing warehouse, then the entry in the receiving one.
        // Without the exit no entry is written: the goods would be counted twice.
        if (!escribir(QStringLiteral("ST"), salida, AlmacenMovimiento().UbicacionSalidaAlmacen(salida), movimiento, motivo))
            return kErrorMovimientoAlbaran + motivo;
        // The exit's number is stored before the entry is tried, so a later failure of the entry
        // leaves the exit already linked to its line.
        if (const QString error = anotar(QStringLiteral("NumeroMovimiento = ") + QString::number(movimiento) + u' '); !error.isEmpty())
            return error;
        resultado = QString::number(movimiento);
        // Cleared so that a failure of the entry does not carry text left by the exit.
        motivo.clear();
        if (!escribir(QStringLiteral("ET"), entrada, AlmacenMovimiento().UbicacionEntradaAlmacen(entrada), movimiento, motivo))
            return kErrorMovimientoAlbaran + motivo;
        if (const QString error = anotar(QStringLiteral("NumeroMovimientoEntrada = ") + QString::number(movimiento) + u' '); !error.isEmpty())
            return error;
        // A transfer ends here and so writes no assembly movements.
        return QString::number(movimiento);
    }
    // A negative quantity is a return, "EDV"; zero and positive ones are "SV". Both use the
    // warehouse in CodigoAlmacenSalida and the line's own Ubicacion, while a transfer asks the
    // warehouse module for its locations.
    const QString tipo = cantidadLinea < 0 ? QStringLiteral("EDV") : QStringLiteral("SV");
    if (!escribir(tipo, salida, valor("Ubicacion"), movimiento, motivo)) return kErrorMovimientoAlbaran + motivo;
    // The entry number is set to 0 in the same statement, so that a line that was a transfer
    // before keeps no link to an old entry.
    if (const QString error = anotar(QStringLiteral("NumeroMovimiento = ") + QString::number(movimiento)
                                     + QStringLiteral(", NumeroMovimientoEntrada = 0 "));
        !error.isEmpty())
        return error;
    resultado = QString::number(movimiento);
    // Needs the number of the movement just written, from which the module makes the assembly
    // ones. The caller can leave them out with the option.
    if (!Opciones.contains(QLatin1String("ExcluirMovimientosMontaje"))) AlmacenMovimiento().InsertarMovimientosMontaje(movimiento);
    return resultado;
}

// Revalues the note's "EOF" movements in two passes: it first copies them all into memory, then
// updates each one and has the ledger regenerated from it. The result is empty, also when the
// query cannot be opened.
QString TMDFacturacion::RegenerarMovimientosMontaje(int NumeroAlbaran)
{
    auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT *   FROM MOVIMTO   WHERE NumeroDocumento = ") + QString::number(NumeroAlbaran)
                                         + QStringLiteral("    AND TipoMovimiento = ") + almacen::Literal(QStringLiteral("EOF")));
    if (!q) return QString();
    // Holds what the second pass needs of a movement, so that it can do without the query.
    struct Entrada
    {
        int numero;
        QString articulo, almacen, lote, version, ubicacion;
        TDateTime fecha, hora;
        double cantidad;
    };
    QList<Entrada> entradas;
    // A missing or null column gives an empty text.
    const auto texto = [&q](const char *c) {
        const TField *f = q->FindField(QString::fromLatin1(c));
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    for (q->First(); !q->Eof(); q->Next())
        entradas << Entrada{q->FieldByName(QStringLiteral("Numero"))->AsInteger(), texto("CodigoArticulo"), texto("CodigoAlmacen"),
                            texto("NumeroLote"), texto("Version"), texto("Ubicacion"),
                            q->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), q->FieldByName(QStringLiteral("Hora"))->AsDateTime(),
                            q->FieldByName(QStringLiteral("Cantidad"))->AsFloat()};
    // Closes the query before the updates, which write to the same table it reads.
    q.reset();
    for (const Entrada &e : entradas) {
        // The price is asked for again for each movement, by article. A cost of 2.5 and a quantity
        // of 4 store a price of 2.5 and an amount of 10.
        const double precio = AlmacenMovimiento().PrecioCosteMontaje(e.articulo, QString());
        bool fallida = false;
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE MOVIMTO   SET Precio = ") + RealMontaje(precio) + QStringLiteral(", ")
                                               + QStringLiteral("      Importe = ") + RealMontaje(precio * e.cantidad)
                                               + QStringLiteral("  WHERE Numero = ") + QString::number(e.numero),
                                           QStringLiteral("Database"), QString(), fallida);
        // Called after the UPDATE, so the new price is already in the table. Article, warehouse,
        // lot, version and location name the stock concerned; date, time and number place the
        // movement within it.
        AlmacenMovimiento().RegeneraMovimientos(e.articulo, e.almacen, e.lote, e.version, e.ubicacion, e.fecha, e.hora, e.numero, QString());
    }
    return QString();
}

// Runs the steps named in Opciones in a fixed order, whatever order the text gives them in.
// Returns an empty string, or "Error: " and the reason.
QString TMDFacturacion::PostprocesarAlbaran(int NumeroAlbaran, const QString &Opciones)
{
    if (MetodoExtImplementado(QStringLiteral("PostprocesarAlbaran"))) return Extension().PostprocesarAlbaran(NumeroAlbaran, Opciones);
    QString resultado;
    try {
        const QString nota = QString::number(NumeroAlbaran);
        // Options are found as substrings, so the separator between them does not matter.
        if (Opciones.contains(QLatin1String("CalcularComisiones"))) {
            struct Linea
            {
                int linea, cliente, agente;
                QString articulo;
                double cantidad;
                TDateTime fecha;
            };
            QList<Linea> lineas;
            // The LEFT JOIN keeps lines whose note has no header row. The rows are copied to a
            // list and the query ends with this block, before the updates below write to LALBARAN.
            if (auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT L.NumeroAlbaran, L.Linea, L.CodigoArticulo, L.Cantidad,        "
                                                                 "A.CodigoCliente, A.CodigoAgente, A.Fecha   FROM LALBARAN L   LEFT JOIN "
                                                                 "ALBARAN A     ON A.NumeroAlbaran = L.NumeroAlbaran   WHERE L.NumeroAlbaran = ")
                                                      + nota)) {
                for (q->First(); !q->Eof(); q->Next())
                    lineas << Linea{q->FieldByName(QStringLiteral("Linea"))->AsInteger(), q->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(),
                                    q->FieldByName(QStringLiteral("CodigoAgente"))->AsInteger(), q->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(),
                                    q->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), q->FieldByName(QStringLiteral("Fecha"))->AsDateTime()};
            }
            for (const Linea &l : lineas) {
                const QString tipo = AlmacenMovimiento().TipoComisionVenta(l.articulo);
                // The commission depends on the note's customer, agent and date as well as on the
                // line's article and quantity, hence the join above.
                const double comision = AlmacenMovimiento().ComisionVenta(l.cliente, l.agente, l.articulo, l.cantidad, l.fecha);
                bool fallida = false;
                // Note and line together pick the row, so each line receives its own commission.
                TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LALBARAN   SET TipoComision = ") + almacen::Literal(tipo)
                                                       + QStringLiteral(", ") + QStringLiteral("      Comision = ")
                                                       + almacen::LiteralNumero(comision) + QStringLiteral("  WHERE NumeroAlbaran = ") + nota
                                                       + QStringLiteral("    AND Linea = ") + QString::number(l.linea),
                                                   QStringLiteral("Database"), QString(), fallida);
            }
        }
        if (Opciones.contains(QLatin1String("AsignarEmbalajeYTransporte"))) {
            const QString r = AsignarEmbalajeYTransporte(NumeroAlbaran, QStringLiteral("Silenciosa"));
            // A problem here is collected, not thrown, so the assembly step still runs.
            if (!r.isEmpty()) resultado += r + u',';
        }
        if (Opciones.contains(QLatin1String("RegenerarMovimientosMontaje"))) RegenerarMovimientosMontaje(NumeroAlbaran);
    } catch (const ENoDisponible &) {
        // This handler must stand before the general one, which would otherwise turn an
        // unavailable module into an ordinary error text.
        throw;
    } catch (const std::exception &e) {
        // An exception returns its own reason alone; what resultado had gathered is dropped.
        return QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
    // Removes the comma left by the last report: "X," comes out as "Error: X".
    if (resultado.endsWith(u',')) resultado.chop(1);
    return resultado.isEmpty() ? resultado : QStringLiteral("Error: ") + resultado;
}

// All the processing of packing belongs to the extension. Without one nothing is done, and the
// empty result reads as success, as in PostprocesarAlbaran.
QString TMDFacturacion::PostprocesarPacking(int NumeroAlbaran, const QString &Opciones)
{
    if (MetodoExtImplementado(QStringLiteral("PostprocesarPacking"))) return Extension().PostprocesarPacking(NumeroAlbaran, Opciones);
    return QString();
}
