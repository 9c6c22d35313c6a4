// TMDAlmacen: the writes of the stock ledger MOVIMTO. Every write is followed by the
// regeneration of the article's running figures from the written movement on, unless the
// article keeps no stock. New numbers are MAX(Numero) + 1; inside a unit of work the read holds
// the ledger's numbering lock until the unit ends, so that a second workstation waits for the
// first one's movements instead of waiting on an uncommitted row of the same number (where two
// workstations regenerating the same article wait on each other). Outside one the read takes no
// lock: an insert that another workstation beat to the number is repeated with a new one, a
// bounded number of times; any other refusal ends the insertion with the server's text in
// MensajeError.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduBloqueoNumeracion.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiMovimientos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/DbError.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduCifrasMovimiento.h"
#include "warehouse/AlmamoduMovimientosFila.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>
#include <optional>

using namespace almacen;

namespace {

// Two answers of Comportamiento. The first means that no row is written at all; the second that
// rows are written but running figures are not regenerated.
const QString kSinMovimientos = QStringLiteral("Sin Movimientos");
const QString kSinStock = QStringLiteral("Sin Stock");
// The width of MOVIMTO.NumeroLote: a longer batch number is refused, never stored cut.
constexpr int kLongitudNumeroLote = 20;

// The server refused the row because its number is taken.
bool EsClaveDuplicada(const QString &resultado)
{
    // Recognised by the wording of the server's message: the first text is for the primary key,
    // the second also appears for a unique index. InsertarMovimiento repeats an insert only when
    // this is true.
    return resultado.contains(QLatin1String("Violation of PRIMARY KEY constraint"))
        || resultado.contains(QLatin1String("Cannot insert duplicate key"));
}

// Questions cannot be answered while the process runs silently.
bool ProcesoSilencioso()
{
    // Without a message hook there is nobody to show a question to, so that counts as silent too.
    return !HooksGeneruti().mensaje || generuti::GradoSilencioProceso() == QLatin1String("Silenciosa");
}

// A movement without an expiry date keeps the column empty (the zero date is no date).
QString LiteralCaducidad(TDateTime caducidad)
{
    return caducidad == 0 ? QStringLiteral("NULL") : LiteralFecha(caducidad);
}

// The insert of a movement: its day, time and expiry date as literals (one text for the lines
// of a document), every other value bound, a number as the value of its six-decimal literal and
// a text as it is (an empty one empty, never null). A movement given its running figures is
// written with them, its quantity, price and amount as the regeneration writes them.
QString SentenciaInsercion(int numero, const QString &articulo, TDateTime fecha, TDateTime hora, const QString &tipo,
                           int cuenta, const QString &almacen, double cantidad, double precio, double importe,
                           int documento, int linea, const QString &lote, const QString &version,
                           TDateTime caducidad, const QString &observaciones, const QString &ubicacion,
                           QHash<QString, Variant> &valores, const CifrasEscritas *cifras = nullptr)
{
    // The parameters are copies, so replacing them here leaves the caller's quantity, price and
    // amount unchanged.
    if (cifras) {
        cantidad = cifras->Cantidad;
        precio = cifras->Precio;
        importe = cifras->Importe;
    }
    const auto texto = [](const QString &t) { return Variant(t.isNull() ? QStringLiteral("") : t); };
    const auto cifra = [](double v) { return Variant(ValorLiteralNumero(v)); };
    // Each key must equal a placeholder in the statement below, without its colon. Day, time and
    // expiry date have no entry because they are written into the text.
    valores = {{QStringLiteral("Numero"), Variant(numero)},
               {QStringLiteral("Articulo"), texto(articulo)},
               {QStringLiteral("Tipo"), texto(tipo)},
               {QStringLiteral("Cuenta"), Variant(cuenta)},
               {QStringLiteral("Almacen"), texto(almacen)},
               {QStringLiteral("Cantidad"), cifra(cantidad)},
               {QStringLiteral("Precio"), cifra(precio)},
               {QStringLiteral("Importe"), cifra(importe)},
               {QStringLiteral("Documento"), Variant(documento)},
               {QStringLiteral("Linea"), Variant(linea)},
               {QStringLiteral("Lote"), texto(lote)},
               {QStringLiteral("Version"), texto(version)},
               {QStringLiteral("Observaciones"), texto(observaciones)},
               {QStringLiteral("Ubicacion"), texto(ubicacion)}};
    // The order of these columns must match the order of the VALUES list. Auto is the last fixed
    // column and gets the constant 'SI'.
    QString sentencia = QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoCuenta, "
                                       "CodigoAlmacen, Cantidad, Precio, Importe, NumeroDocumento, LineaDocumento, NumeroLote, "
                                       "Version, FechaCaducidad, Observaciones, Ubicacion, Auto");
    // The six figure columns are added here and their placeholders further down under the same
    // condition. Both lists must keep the same order and length, or the statement fails or puts
    // figures in the wrong columns.
    if (cifras) sentencia += QStringLiteral(", PrecioMedio, StockArticulo, StockAlmacen, StockVersion, StockUbicacion, StockLote");
    sentencia += QStringLiteral(") VALUES (:Numero, :Articulo, ") + LiteralFecha(fecha) + QStringLiteral(", ")
        + LiteralFecha(hora) + QStringLiteral(", :Tipo, :Cuenta, :Almacen, :Cantidad, :Precio, :Importe, :Documento, "
                                              ":Linea, :Lote, :Version, ")
        + LiteralCaducidad(caducidad) + QStringLiteral(", :Observaciones, :Ubicacion, 'SI'");
    if (cifras) {
        sentencia += QStringLiteral(", :PrecioMedio, :StockArticulo, :StockAlmacen, :StockVersion, :StockUbicacion, :StockLote");
        valores.insert(QStringLiteral("PrecioMedio"), cifra(cifras->PrecioMedio));
        valores.insert(QStringLiteral("StockArticulo"), cifra(cifras->StockArticulo));
        valores.insert(QStringLiteral("StockAlmacen"), cifra(cifras->StockAlmacen));
        valores.insert(QStringLiteral("StockVersion"), cifra(cifras->StockVersion));
        valores.insert(QStringLiteral("StockUbicacion"), cifra(cifras->StockUbicacion));
        valores.insert(QStringLiteral("StockLote"), cifra(cifras->StockLote));
    }
    return sentencia + u')';
}

// The columns ModificarMovimiento reads to compare the stored movement with the new values.
const char *const kColumnasMovimiento =
    "Numero, Fecha, Hora, TipoMovimiento, Cantidad, Precio, Importe, CodigoCuenta, FechaCaducidad, CodigoArticulo, "
    "CodigoAlmacen, NumeroLote, Version, NumeroDocumento, LineaDocumento, Observaciones, Ubicacion";

} // namespace

// Leaves CodigoAlmacen filled and the article registered in that warehouse as far as possible. It
// returns false only when no code can be obtained, with the reason in MensajeError.
bool TMDAlmacen::AsegurarAlmacenMovimiento(const QString &CodigoArticulo, QString &CodigoAlmacen,
                                           QString &MensajeError)
{
    const QString pregunta = QStringLiteral("El movimiento del artículo ") + CodigoArticulo
        + QStringLiteral(" no tiene el almacén asignado. Introduzca el código por favor: ");
    // The question is asked at most once: each pass either returns or fills the code. A code that
    // arrives filled goes straight to the registration check.
    while (CodigoAlmacen.isEmpty()) {
        // Nobody can type the code in a silent process, and an empty answer is a refusal:
        // the movement cannot be written without a warehouse.
        if (ProcesoSilencioso()) {
            MensajeError = QStringLiteral("El movimiento del artículo ") + CodigoArticulo
                + QStringLiteral(" no tiene el almacén asignado.");
            return false;
        }
        QString respuesta;
        PreguntaSegunSilencio(pregunta, respuesta);
        // Trimming makes an answer of blanks count as empty, and so as a refusal.
        respuesta = respuesta.trimmed();
        if (respuesta.isEmpty()) {
            MensajeError = QStringLiteral("El movimiento del artículo ") + CodigoArticulo
                + QStringLiteral(" no tiene el almacén asignado.");
            return false;
        }
        CodigoAlmacen = respuesta;
        // Adds the typed code to the warehouse table, named after itself: "05" becomes "Almacén
        // 05". The outcome is not examined, since the typed code may well exist already.
        TModuloDatos::InsertSQL(QStringLiteral("NALMACEN\r\nCodigo=") + respuesta + QStringLiteral("\r\nNombre=Almacén ")
                                    + respuesta,
                                QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    }
    // Looks for the row that ties the article to the warehouse; a failed read is handled like a
    // missing row.
    const Respuesta existe = Ejecutar(QStringLiteral("SELECT CodigoArticulo FROM ALMACEN WHERE CodigoArticulo = ")
                                        + Literal(CodigoArticulo) + QStringLiteral(" AND CodigoAlmacen = ")
                                        + Literal(CodigoAlmacen),
                                    QStringLiteral("Silenciosa"));
    if (EsFallo(existe) || existe.texto.trimmed().isEmpty()) {
        // A failed registration only warns. The method still returns true and the movement is
        // written, to be regenerated after the article has been registered.
        if (!AltaArticuloAlmacen(CodigoArticulo, CodigoAlmacen))
            MensajeSegunSilencio(QStringLiteral("¡El artículo ") + CodigoArticulo
                                 + QStringLiteral(" no ha sido dado de alta en el almacén en este momento!. ")
                                 + QStringLiteral("Deberá darlo de alta posteriormente y regenerar los movimientos."));
    }
    return true;
}

// Settles the article's behaviour, the warehouse and the batch list, then writes one row per
// batch, each with its running figures or followed by a regeneration. True with NumeroMovimiento
// at 0 means there was nothing to write, so callers must not take true as proof of a row.
bool TMDAlmacen::InsertarMovimiento(const QString &CodigoArticulo, TDateTime Fecha, TDateTime Hora,
                                    const QString &TipoMovimiento, int CodigoCuenta, const QString &CodigoAlmacen,
                                    double Cantidad, double Precio, double Importe, int NumeroDocumento,
                                    int LineaDocumento, const QString &NumeroLote, TDateTime FechaCaducidad,
                                    const QString &Version, const QString &Observaciones, const QString &Ubicacion,
                                    const QString &Opciones, int &NumeroMovimiento, QString &MensajeError)
{
    // An extension replaces the whole insertion, and Opciones is not among the values handed to
    // it.
    if (MetodoExtImplementado(QStringLiteral("InsertarMovimiento")))
        return Extension().InsertarMovimiento(CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoCuenta, CodigoAlmacen,
                                              Cantidad, Precio, Importe, NumeroDocumento, LineaDocumento, NumeroLote,
                                              FechaCaducidad, Version, Observaciones, Ubicacion, NumeroMovimiento,
                                              MensajeError);
    MensajeError.clear();
    // Lines without an article, or whose code is a reference to a manufacturing order, do not
    // touch the ledger and still count as done.
    if (CodigoArticulo.isEmpty() || EsReferenciaOF(CodigoArticulo)) {
        NumeroMovimiento = 0;
        return true;
    }
    // Day and time are stored in separate columns, so each value is reduced to its own part before
    // it is written or compared.
    const TDateTime fecha = DateOf(Fecha);
    const TDateTime hora = TimeOf(Hora);
    // The switches, read once for the movement.
    const bool controlAlmacenes = SwitchSI("ControlAlmacenes"), controlLotes = SwitchSI("ControlNumeroLote");
    const bool controlVersiones = SwitchSI("ControlVersion"), controlUbicaciones = SwitchSI("ControlUbicaciones");
    // Joins a row's keys with the switches, so the early read and the reads in the loop describe
    // them in the same way.
    const auto claves = [&](const QString &almacen, const QString &lote, const QString &version, const QString &ubicacion) {
        return ClavesRegeneracion{almacen, lote, version, ubicacion, controlAlmacenes, controlLotes, controlVersiones,
                                  controlUbicaciones};
    };
    // Within a unit of work the end of the ledger is read under the numbering lock, which a
    // line that writes no movement must leave free: there the behaviour is read first, alone.
    const bool bajoBloqueo = !genemodu::BloqueoNumeracion().isEmpty();
    // An empty optional means "not read yet", which differs from a behaviour that was read and is
    // an empty text.
    std::optional<QString> comportamientoPrevio;
    if (bajoBloqueo) {
        comportamientoPrevio = Comportamiento(CodigoArticulo);
        if (*comportamientoPrevio == kSinMovimientos) {
            NumeroMovimiento = 0;
            return true;
        }
    }
    // Without warehouse checks and batch numbers to come (nothing read or written before the
    // movement's number), the article's behaviour, when still unknown, is read with the end of
    // its ledger, which the movement's first attempt is then written after.
    struct FinalLeido
    {
        // What the early read found. leido says that the result can be used at all, cifrasLeidas
        // that the running figures are valid too. An ultimo of -1 means that the highest number is
        // unknown.
        bool leido = false, cifrasLeidas = false;
        CifrasEscritas cifras;
        int ultimo = -1;
        QString lote;
    } adelantado;
    std::optional<QString> comportamientoLeido;
    // With batch control off, asking for the batch list this early takes no number from a counter,
    // so the same call can be repeated further down.
    if (!controlAlmacenes && !controlLotes) {
        bool serie = false;
        const QStringList lotes = NumerosLoteInsercion(CodigoArticulo, TipoMovimiento, Cantidad, NumeroDocumento,
                                                       LineaDocumento, NumeroLote, serie);
        // Only a single ordinary row can use figures read in advance: with several rows, each
        // would change the ledger's end for the next.
        if (lotes.size() == 1 && !serie) {
            adelantado.lote = lotes.first();
            // The pointer for the behaviour is null when that is already known, so it is not asked
            // for twice.
            adelantado.cifrasLeidas = CifrasAlFinalDelLibro(CodigoArticulo, fecha, hora, TipoMovimiento, Cantidad, Precio, Importe,
                                                            claves(CodigoAlmacen, adelantado.lote, Version, Ubicacion),
                                                            DecimalesMonedaBase, adelantado.cifras, &adelantado.ultimo,
                                                            comportamientoPrevio ? nullptr : &comportamientoLeido);
            // Both the behaviour and the highest number are required. Otherwise the early result
            // is dropped and each is read on its own.
            adelantado.leido = (comportamientoPrevio || comportamientoLeido) && adelantado.ultimo >= 0;
        }
    }
    // The order of the cases matters: comportamientoLeido is dereferenced only when leido is true
    // and there is no earlier value, which together guarantee that it is filled.
    const QString comportamiento = comportamientoPrevio ? *comportamientoPrevio
        : adelantado.leido                             ? *comportamientoLeido
                                                       : Comportamiento(CodigoArticulo);
    // Reached with this value only outside the numbering lock; inside it the same case has already
    // returned.
    if (comportamiento == kSinMovimientos) {
        NumeroMovimiento = 0;
        return true;
    }
    // A copy, because the code may be typed in by the user. From here on the rows use it instead
    // of the parameter.
    QString almacen = CodigoAlmacen;
    if (controlAlmacenes && !AsegurarAlmacenMovimiento(CodigoArticulo, almacen, MensajeError))
        return false;

    QStringList lotes;
    bool serie = false;
    try {
        lotes = NumerosLoteInsercion(CodigoArticulo, TipoMovimiento, Cantidad, NumeroDocumento, LineaDocumento, NumeroLote,
                                     serie);
    } catch (const ENoDisponible &) {
        // This exception leaves the method as it is, while the handler below turns other errors
        // into MensajeError and false.
        throw;
    } catch (const std::exception &e) {
        // The batch counter could not be taken: nothing is written.
        MensajeError = ExceptionMessage(e);
        return false;
    }
    // An automatic number (a pattern, the order's batch and a counter joined) may outgrow
    // its column.
    for (const QString &lote : lotes)
        if (lote.size() > kLongitudNumeroLote) {
            // All batches are checked before the first insert, so a refusal here leaves no row to
            // take back.
            MensajeError = QStringLiteral("¡El Número de Lote ") + lote + QStringLiteral(" excede de ")
                + QString::number(kLongitudNumeroLote) + QStringLiteral(" caracteres!");
            return false;
        }

    // A serial entry writes one unit per serial number, in the direction of the quantity.
    const double cantidad = serie ? (Cantidad < 0 ? -1.0 : 1.0) : Cantidad;
    // For a serial entry the amount follows the single unit: a quantity of -3 at a price of 20
    // gives rows of -1 with an amount of -20. Otherwise the caller's amount is kept, even if it
    // differs from price by quantity.
    const double importe = serie ? Precio * cantidad : Importe;
    NumeroMovimiento = 0;
    // With "SinRegeneracion" the row is written without running figures, and bringing them up to
    // date is left to the caller.
    const bool regenerar = comportamiento != kSinStock && !Opciones.contains(QLatin1String("SinRegeneracion"));
    // The rows of a serial entry already written, taken back when a later one cannot be.
    QList<QPair<int, QString>> escritas;
    // Deletes all the rows first and regenerates afterwards, so no regeneration counts a row that
    // is about to go. The number passed is 0 because the rows no longer exist; the date and time
    // mark where to start.
    const auto deshacer = [&] {
        for (const auto &[numero, lote] : escritas)
            Ejecutar(QStringLiteral("DELETE FROM MOVIMTO WHERE Numero = ") + QString::number(numero));
        if (regenerar)
            for (const auto &[numero, lote] : escritas)
                RegeneraMovimientos(CodigoArticulo, almacen, lote, Version, Ubicacion, fecha, hora, 0, QString());
        NumeroMovimiento = 0;
    };
    for (const QString &lote : lotes) {
        int numero = 0;
        // Written at the end of the article's ledger, the row is written with its figures and
        // nothing is regenerated; read with the ledger's highest number under the numbering lock,
        // no other workstation's movement comes between.
        bool conCifras = false;
        // The loop has no condition of its own. It ends with the break after an accepted insert,
        // or with the return for a refusal that is not to be repeated.
        for (int intento = 1;; ++intento) {
            CifrasEscritas cifras;
            int ultimo = -1;
            // The early read serves the first attempt only. If its number was taken, another
            // movement has been added, and both the figures and the highest number must be read
            // again.
            const bool conAdelantado = intento == 1 && adelantado.leido && lote == adelantado.lote && almacen == CodigoAlmacen;
            // An extension that replaces RegeneraMovimientos must have its turn, so in that case
            // figures are not written with the row and the regeneration is called.
            const bool cifrasPosibles = regenerar && !MetodoExtImplementado(QStringLiteral("RegeneraMovimientos"));
            if (conAdelantado) {
                conCifras = cifrasPosibles && adelantado.cifrasLeidas;
                cifras = adelantado.cifras;
                ultimo = adelantado.ultimo;
            } else {
                conCifras = cifrasPosibles
                    && CifrasAlFinalDelLibro(CodigoArticulo, fecha, hora, TipoMovimiento, cantidad, Precio, importe,
                                             claves(almacen, lote, Version, Ubicacion), DecimalesMonedaBase, cifras, &ultimo);
            }
            // Reached with -1 when the figures were not asked for or the read gave no number. The
            // text appended to the table is the lock, empty outside a unit of work.
            if (ultimo < 0)
                ultimo = int(PrimerNumero(QStringLiteral("SELECT MAX(Numero) FROM MOVIMTO") + genemodu::BloqueoNumeracion()));
            // With 1500 as the highest number, this row becomes 1501. The next row of a serial
            // entry reads the end of the ledger again and so finds 1501.
            numero = ultimo + 1;
            QHash<QString, Variant> valores;
            // The same call fills valores, so text and values must be used together; each attempt
            // builds both anew with its own number.
            const QString insercion = SentenciaInsercion(numero, CodigoArticulo, fecha, hora, TipoMovimiento, CodigoCuenta,
                                                         almacen, cantidad, Precio, importe, NumeroDocumento,
                                                         LineaDocumento, lote, Version, FechaCaducidad, Observaciones,
                                                         Ubicacion, valores, conCifras ? &cifras : nullptr);
            Respuesta r;
            r.texto = EjecutarSentenciaSQLConValores(insercion, QStringLiteral("Database"), QStringLiteral("Silenciosa"),
                                                     valores, r.fallo);
            if (!EsFallo(r)) break;
            // Only a taken number leads to another attempt, and only while attempts remain.
            // Otherwise the server's text is returned and the rows already written for earlier
            // batches are taken back.
            if (!EsClaveDuplicada(r.texto) || intento >= kIntentosNumeroMovimiento) {
                MensajeError = r.texto;
                deshacer();
                return false;
            }
        }
        // Noted only once the server has accepted the row, so deshacer deletes only rows this call
        // wrote.
        escritas.append({numero, lote});
        // For a serial entry the caller receives the number of the first row.
        if (NumeroMovimiento == 0) NumeroMovimiento = numero;
        // A row written with its figures stands at the end of the article's ledger, so no later
        // row needs correcting.
        if (!regenerar || conCifras) continue;
        // A failed regeneration ends the call, but the row stays in the ledger and
        // NumeroMovimiento keeps its number.
        if (!RegeneraMovimientos(CodigoArticulo, almacen, lote, Version, Ubicacion, fecha, hora, numero, QString()))
            return false;
    }
    return true;
}

bool TMDAlmacen::InsertarMovimiento(const QString &CodigoArticulo, TDateTime Fecha, TDateTime Hora,
                                    const QString &TipoMovimiento, int CodigoCuenta, const QString &CodigoAlmacen,
                                    double Cantidad, double Precio, double Importe, int NumeroDocumento,
                                    int LineaDocumento, const QString &NumeroLote, TDateTime FechaCaducidad,
                                    const QString &Version, const QString &Observaciones, const QString &Ubicacion,
                                    int &NumeroMovimiento, QString &MensajeError)
{
    // The empty options leave the regeneration on.
    return InsertarMovimiento(CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoCuenta, CodigoAlmacen, Cantidad,
                              Precio, Importe, NumeroDocumento, LineaDocumento, NumeroLote, FechaCaducidad, Version,
                              Observaciones, Ubicacion, QString(), NumeroMovimiento, MensajeError);
}

// Reads the row, deletes it together with the other rows of a serial entry, and regenerates from
// its instant. A number of 0 or a row that no longer exists counts as done; a failed read or
// delete gives false.
bool TMDAlmacen::EliminarMovimiento(int NumeroMovimiento)
{
    if (MetodoExtImplementado(QStringLiteral("EliminarMovimiento"))) return Extension().EliminarMovimiento(NumeroMovimiento);
    if (NumeroMovimiento == 0) return true;
    std::unique_ptr<TKRMQuery> q = Abrir(this, QStringLiteral("SELECT Numero, Fecha, Hora, TipoMovimiento, Cantidad, "
                                                              "CodigoArticulo, CodigoAlmacen, NumeroLote, Version, "
                                                              "Ubicacion, NumeroDocumento, LineaDocumento FROM MOVIMTO "
                                                              "WHERE Numero = ")
                                                   + QString::number(NumeroMovimiento));
    if (!q) return false;
    if (q->IsEmpty()) return true;
    // The row is read before the delete because its keys, date and time are needed afterwards for
    // the regeneration.
    const FilaMovimiento m = LeerFila(*q);
    q.reset();
    // True for manufacturing and "EDF" entries of articles with serial numbers. The article is
    // queried last, so other movements avoid that read. A quantity of 0.5 truncates to 0 and is
    // not treated as serial.
    const bool serie = SwitchSI("ControlNumeroLote")
        && (m.TipoMovimiento == QLatin1String("EOF") || m.TipoMovimiento == QLatin1String("EDF"))
        && std::trunc(m.Cantidad) != 0
        && PrimerValor(QStringLiteral("SELECT ControlNumerosSerie FROM ARTICULO WHERE Codigo = ") + Literal(m.CodigoArticulo))
            == QLatin1String("SI");
    if (EsFallo(Ejecutar(QStringLiteral("DELETE FROM MOVIMTO WHERE Numero = ") + QString::number(NumeroMovimiento))))
        return false;
    // The rows of one serial entry share document, line, day and time, because InsertarMovimiento
    // writes them with the same values. Deleting one therefore removes the others as well.
    if (serie
        && EsFallo(Ejecutar(QStringLiteral("DELETE FROM MOVIMTO WHERE NumeroDocumento = ") + QString::number(m.NumeroDocumento)
                            + QStringLiteral(" AND LineaDocumento = ") + QString::number(m.LineaDocumento)
                            + QStringLiteral(" AND Fecha = ") + LiteralFecha(DateOf(m.Fecha))
                            + QStringLiteral(" AND Hora = ") + LiteralFecha(TimeOf(m.Hora)))))
        return false;
    // Articles that keep no stock have no running figures to bring up to date.
    if (Comportamiento(m.CodigoArticulo) == kSinStock) return true;
    // The number is 0 because the row is gone; its day and time tell the regeneration where to
    // begin.
    return RegeneraMovimientos(m.CodigoArticulo, m.CodigoAlmacen, m.NumeroLote, m.Version, m.Ubicacion, DateOf(m.Fecha),
                               TimeOf(m.Hora), 0, QString());
}

// Updates the row when it keeps its place in the ledger; otherwise deletes it and inserts a new
// one, with its assembly rows where they apply. The number can change, so callers must go on with
// NumeroMovimientoNuevo.
bool TMDAlmacen::ModificarMovimiento(int NumeroMovimiento, const QString &CodigoArticulo, TDateTime Fecha,
                                     TDateTime Hora, const QString &TipoMovimiento, int CodigoCuenta,
                                     const QString &CodigoAlmacen, double Cantidad, double Precio, double Importe,
                                     int NumeroDocumento, int LineaDocumento, const QString &NumeroLote,
                                     TDateTime FechaCaducidad, const QString &Version, const QString &Observaciones,
                                     const QString &Ubicacion, int &NumeroMovimientoNuevo, QString &MensajeError)
{
    const QString comportamiento = Comportamiento(CodigoArticulo);
    if (comportamiento == kSinMovimientos) {
        NumeroMovimientoNuevo = 0;
        return true;
    }
    std::unique_ptr<TKRMQuery> q = Abrir(this, QStringLiteral("SELECT ") + QLatin1String(kColumnasMovimiento)
                                                   + QStringLiteral(" FROM MOVIMTO WHERE Numero = ")
                                                   + QString::number(NumeroMovimiento));
    if (!q) {
        MensajeError = QStringLiteral("¡No ha sido posible localizar el movimiento!");
        return false;
    }
    // A movement that is not found counts as done, and NumeroMovimientoNuevo keeps the value the
    // caller gave it.
    if (q->IsEmpty()) return true;
    const FilaMovimiento m = LeerFila(*q);
    q.reset();

    QString almacen = CodigoAlmacen;
    if (SwitchSI("ControlAlmacenes") && !AsegurarAlmacenMovimiento(CodigoArticulo, almacen, MensajeError))
        return false;
    // Set before the two paths part, so an update in place returns the number it already had.
    NumeroMovimientoNuevo = m.Numero;
    // Only sales and manufacturing entries of assembled articles take their automatic rows with
    // them here, judged by the new type and article.
    const bool montaje = (TipoMovimiento == QLatin1String("SV") || TipoMovimiento == QLatin1String("EOF"))
        && TieneMontajeAutomatico(CodigoArticulo);
    const TDateTime fecha = DateOf(Fecha);
    const TDateTime hora = TimeOf(Hora);
    // The row keeps its place only if article, warehouse, version, batch, location, day and time
    // are unchanged. These keys decide which running figures it belongs to. With automatic
    // assembly, type and quantity must match as well, because the component rows were calculated
    // from them.
    const bool enSuSitio = m.CodigoArticulo == CodigoArticulo && m.CodigoAlmacen == almacen && m.Version == Version
        && m.NumeroLote == NumeroLote && m.Ubicacion == Ubicacion && MismoDia(m.Fecha, fecha) && MismaHora(m.Hora, hora)
        && (!montaje || (m.TipoMovimiento == TipoMovimiento && EsCero(m.Cantidad - Cantidad)));
    if (enSuSitio) {
        const bool sinRecalculo = EsTipoMovimientoSinRecalculo(TipoMovimiento);
        // Decides whether the update changes running figures. Price and amount count only beyond
        // 0.00001, so 12.5 against 12.500001 does not, and they are ignored for types without
        // recalculation. Edits to the remarks or the document need no regeneration.
        bool regenerar = m.TipoMovimiento != TipoMovimiento || m.Cantidad != Cantidad
            || (std::fabs(m.Precio - Precio) > 0.00001 && !sinRecalculo)
            || (std::fabs(m.Importe - Importe) > 0.00001 && !sinRecalculo);
        const Respuesta r = Ejecutar(
            QStringLiteral("UPDATE MOVIMTO SET CodigoArticulo = ") + Literal(CodigoArticulo) + QStringLiteral(", Fecha = ")
            + LiteralFecha(fecha) + QStringLiteral(", Hora = ") + LiteralFecha(hora) + QStringLiteral(", TipoMovimiento = ")
            + Literal(TipoMovimiento) + QStringLiteral(", CodigoCuenta = ") + QString::number(CodigoCuenta)
            + QStringLiteral(", CodigoAlmacen = ") + Literal(almacen) + QStringLiteral(", Cantidad = ")
            + LiteralNumero(Cantidad) + QStringLiteral(", Precio = ") + LiteralNumero(Precio)
            + QStringLiteral(", Importe = ") + LiteralNumero(Importe) + QStringLiteral(", NumeroDocumento = ")
            + QString::number(NumeroDocumento) + QStringLiteral(", LineaDocumento = ") + QString::number(LineaDocumento)
            + QStringLiteral(", NumeroLote = ") + Literal(NumeroLote) + QStringLiteral(", FechaCaducidad = ")
            + LiteralCaducidad(FechaCaducidad) + QStringLiteral(", Version = ") + Literal(Version)
            + QStringLiteral(", Ubicacion = ") + Literal(Ubicacion) + QStringLiteral(", Observaciones = ")
            + Literal(Observaciones) + QStringLiteral(" WHERE Numero = ") + QString::number(m.Numero),
            QStringLiteral("Silenciosa"));
        // Overrides the decision above for articles without stock; the row itself has been updated
        // all the same.
        if (comportamiento == kSinStock) regenerar = false;
        if (EsFallo(r)) {
            MensajeError = QStringLiteral("Movimiento No Modificado. Motivo: ") + r.texto;
            return false;
        }
        if (!regenerar) return true;
        // The row still exists, so its own number is passed as the starting point.
        return RegeneraMovimientos(CodigoArticulo, almacen, NumeroLote, Version, Ubicacion, fecha, hora, m.Numero,
                                   QString());
    }
    // The automatic rows go first: EliminarMovimientosMontaje reads the movement by its number and
    // answers false once that row is gone.
    if (montaje && !EliminarMovimientosMontaje(m.Numero)) return false;
    if (!EliminarMovimiento(m.Numero)) return false;
    int nuevo = 0;
    if (!InsertarMovimiento(CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoCuenta, almacen, Cantidad, Precio,
                            Importe, NumeroDocumento, LineaDocumento, NumeroLote, FechaCaducidad, Version,
                            Observaciones, Ubicacion, nuevo, MensajeError)) {
        // Passes on what the insertion reached: 0 when nothing was written, or the number of a row
        // whose regeneration failed. The old row has already been deleted by then.
        NumeroMovimientoNuevo = nuevo;
        return false;
    }
    NumeroMovimientoNuevo = nuevo;
    // The new assembly rows are derived from the stored movement, so the insert must come first
    // and its new number is used.
    if (montaje && !InsertarMovimientosMontaje(nuevo)) return false;
    return true;
}

// Single entry point for saving a line: number 0 inserts, any other number modifies.
// ModificarMovimiento looks after the assembly rows itself, so they are handled here only for an
// insert.
bool TMDAlmacen::ActualizarMovimiento(int NumeroMovimiento, const QString &CodigoArticulo, TDateTime Fecha,
                                      TDateTime Hora, const QString &TipoMovimiento, int CodigoCuenta,
                                      const QString &CodigoAlmacen, double Cantidad, double Precio, double Importe,
                                      int NumeroDocumento, int LineaDocumento, const QString &NumeroLote,
                                      TDateTime FechaCaducidad, const QString &Version, const QString &Observaciones,
                                      const QString &Ubicacion, int &NumeroMovimientoNuevo, QString &MensajeError)
{
    if (NumeroMovimiento != 0)
        return ModificarMovimiento(NumeroMovimiento, CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoCuenta,
                                   CodigoAlmacen, Cantidad, Precio, Importe, NumeroDocumento, LineaDocumento, NumeroLote,
                                   FechaCaducidad, Version, Observaciones, Ubicacion, NumeroMovimientoNuevo,
                                   MensajeError);
    if (!InsertarMovimiento(CodigoArticulo, Fecha, Hora, TipoMovimiento, CodigoCuenta, CodigoAlmacen, Cantidad, Precio,
                            Importe, NumeroDocumento, LineaDocumento, NumeroLote, FechaCaducidad, Version, Observaciones,
                            Ubicacion, NumeroMovimientoNuevo, MensajeError))
        return false;
    // The answer is not passed on: the movement stands even when its assembly rows were not
    // written. Those rows are inserted through InsertarMovimiento and not through this method, so
    // they do not start an assembly of their own.
    if (TipoMovimiento == QLatin1String("SV") || TipoMovimiento == QLatin1String("EOF"))
        InsertarMovimientosMontaje(NumeroMovimientoNuevo);
    return true;
}
