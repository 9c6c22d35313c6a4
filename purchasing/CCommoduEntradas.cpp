// TMDCompras: the services of goods receipts: their totals and invoicing situation, the
// accounting entry of a receipt, the stock movements of a receipt line and of a consignment
// delivery-note line, the post-processing hook and the date of a supplier invoice's last
// operation. Values reach SQL as literals with their quotes doubled, or as integers.
#include "purchasing/CCommodu.h"

#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "purchasing/CcommodX.h"

#include "accounting/Contmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StringList.h"

#include <cmath>
#include <functional>

namespace {

// Opens each error answer of the two movement methods, which lets callers tell it from a movement
// number.
const QString kEntradasMovimientoNoRegistrado = QStringLiteral("Error: Movimiento no registrado. Motivo: ");

// The three accessors below raise ENoDisponible for a module that is not loaded. Callers take
// their references early and then use them without further null checks.
TModuloDatos &EntradasModuloDatos()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
    return *ModuloDatos;
}

TMDAlmacen &EntradasAlmacen()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.InsertarMovimiento"));
    return *MDAlmacen;
}

TMDContabilidad &EntradasContabilidad()
{
    if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad"));
    return *MDContabilidad;
}

// A date text read up to its first blank with the regional date format; 0 when it is none.
TDateTime EntradasFecha(const QString &Texto)
{
    return StrToDateDef(Texto.trimmed().section(u' ', 0, 0), 0);
}

// Blank and non-numeric texts give 0, so the result alone does not show whether the text really
// held a zero.
int EntradasEntero(const QString &Texto)
{
    int n = 0;
    return TryStrToInt(Texto.trimmed(), n) ? n : 0;
}

// The stock ledger's options of the receipt's movements.
QString EntradasOpcionesAlmacen(const QString &Opciones)
{
    // Only this one option reaches the stock ledger; anything else in Opciones is dropped.
    return Opciones.contains(QLatin1String("SinRegeneracion")) ? QStringLiteral("SinRegeneracion") : QString();
}

// Stores the movement's number in the row of the document line; the error answer when the
// update fails.
// The movement `Insertar` writes and its number stored in the row of the document line, in one
// unit of work: the movement's number, or the error answer with the ledger's or the update's
// reason (then neither stays, unless the caller's own unit of work decides).
QString EntradasMoverYEnlazar(const std::function<bool(int &, QString &)> &Insertar, const QString &Actualizacion,
                              const QString &Condicion)
{
    // Opened before the movement is written, so that the movement and its link in the document
    // line are confirmed or undone together.
    UnidadTrabajoServicio unidad;
    int movimiento = 0;
    QString motivo;
    if (!Insertar(movimiento, motivo)) {
        // `Insertar` has already put its reason in `motivo`; the unit is closed as failed before
        // the answer is built.
        unidad.Terminar(false);
        return kEntradasMovimientoNoRegistrado + motivo;
    }
    // The number goes between the two pieces, so Actualizacion must end in "= " and Condicion must
    // start with a blank. Movement 815 gives "UPDATE LENTRADA SET NumeroMovimiento = 815  WHERE
    // NumeroRegistro = 120  AND Linea = 3".
    const almacen::Respuesta r = almacen::Ejecutar(Actualizacion + QString::number(movimiento) + Condicion);
    // Closing the unit can fail even though the update worked. There is no reason text in that
    // case, and the answer carries "?" instead.
    if (!unidad.Terminar(!almacen::EsFallo(r)))
        return kEntradasMovimientoNoRegistrado + (almacen::EsFallo(r) ? r.texto : QStringLiteral("?"));
    return QString::number(movimiento);
}

} // namespace

// The result is cleared first, so receipt 0 and a failed query leave zeros and not the figures the
// caller had before. The database function does the calculation, and LeerTotalesRegEntrada unpacks
// its answer.
void TMDCompras::CalculaTotalesRegEntrada(int NumeroRegEntrada, TTotalesRegEntrada &TotalesRegEntrada, const QString &Opciones)
{
    TotalesRegEntrada = TTotalesRegEntrada();
    if (NumeroRegEntrada == 0) return;
    const almacen::Respuesta r = almacen::Ejecutar(
        QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesRegEntrada(:NumeroRegistro, :Opciones)"),
        QHash<QString, Variant>{{QStringLiteral("NumeroRegistro"), Variant(NumeroRegEntrada)}, {QStringLiteral("Opciones"), Variant(Opciones)}});
    if (!almacen::EsFallo(r)) TotalesRegEntrada = LeerTotalesRegEntrada(r.texto);
}

// Expects one name=value pair per line, such as "Subtotal=100.50". Values looks them up by name,
// so their order does not matter, but the names must match those the database function writes.
TTotalesRegEntrada TMDCompras::LeerTotalesRegEntrada(const QString &Respuesta)
{
    TStringList lineas;
    lineas.setText(Respuesta);
    const auto leer = [&](const char *nombre) {
        return ConvertirTextoEnReal(lineas.Values(QString::fromLatin1(nombre)), QStringLiteral("PuntoDecimal"));
    };
    TTotalesRegEntrada t;
    t.ImporteDtoComercial = leer("ImporteDtoComercial");
    t.ImporteDtoEspecial = leer("ImporteDtoEspecial");
    t.ImporteDtoPPago = leer("ImporteDtoPPago");
    t.ImporteRgoFinanciacion = leer("ImporteRgoFinanciacion");
    t.Subtotal = leer("Subtotal");
    t.BaseImponible = leer("BaseImponible");
    t.Impuestos = leer("Impuestos");
    t.TotalRegEntrada = leer("TotalRegEntrada");
    return t;
}

// Counts the lines that still lack an invoice number, NULL or empty, and answers true when there
// are none. A receipt without lines therefore gives true, whereas SituacionRegistroEntrada gives
// "Pendiente" for it.
bool TMDCompras::EsEntradaFacturada(int NumeroRegistro)
{
    const QString cuenta = almacen::PrimerValor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA   WHERE NumeroRegistro = ")
                                                + QString::number(NumeroRegistro)
                                                + QStringLiteral("  AND (NumeroFactura = '' OR NumeroFactura IS NULL)"));
    return EntradasEntero(cuenta) == 0;
}

// Gives an empty text when the query cannot be opened, which is distinct from the three
// situations.
QString TMDCompras::SituacionRegistroEntrada(int NumeroRegistro)
{
    const std::unique_ptr<TKRMQuery> q = almacen::Abrir(
        nullptr, QStringLiteral("SELECT NumeroFactura FROM LENTRADA WHERE NumeroRegistro = ") + QString::number(NumeroRegistro));
    if (!q) return QString();
    int facturadas = 0, pendientes = 0;
    // The counters serve only as flags. The loop stops as soon as there is one line of each kind,
    // because further lines cannot change "ParcialmenteFacturado".
    for (q->First(); !q->Eof() && (facturadas == 0 || pendientes == 0); q->Next()) {
        if (q->Fields().value(0)->AsString().trimmed().isEmpty())
            ++pendientes;
        else
            ++facturadas;
    }
    if (facturadas != 0 && pendientes != 0) return QStringLiteral("ParcialmenteFacturado");
    if (facturadas != 0) return QStringLiteral("Facturado");
    return QStringLiteral("Pendiente");
}

// Guards EscribirAsientoRegistroEntrada: it checks that receipts are accounted automatically,
// opens the unit of work and turns exceptions into a message and a false result. With the
// automatic accounting off it answers true and touches nothing.
bool TMDCompras::ModificarAsientoRegistroEntrada(int NumeroRegistro, int ElEjercicio, int NumeroAsiento)
{
    TMDContabilidad &contabilidad = EntradasContabilidad();
    // Refreshed so that the decision and the journal and mask numbers read later come from the
    // current parameters.
    TModuloDatos::RefrescarTabla(contabilidad.Parametros);
    if (TextoCampoSiExiste(contabilidad.Parametros, QStringLiteral("ContabilAutoRecepciones")).trimmed() != QLatin1String("SI"))
        return true;
    // The old entry is deleted before the new one is written, so both steps need one unit: a
    // failure halfway must bring the old entry back.
    UnidadTrabajoServicio unidad;
    bool correcto = false;
    try {
        correcto = EscribirAsientoRegistroEntrada(NumeroRegistro, ElEjercicio, NumeroAsiento);
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("¡Error modificando el asiento del registro de entrada!. Motivo: ")
                             + QString::fromUtf8(e.what()));
    }
    // An exception leaves `correcto` false, and the unit is then closed as failed. On success the
    // result also depends on the unit closing properly.
    return unidad.Terminar(correcto);
}

// Must run inside the unit of work of ModificarAsientoRegistroEntrada. Several exits return false
// after the previous entry has been deleted and rely on the caller to undo that.
bool TMDCompras::EscribirAsientoRegistroEntrada(int NumeroRegistro, int ElEjercicio, int NumeroAsiento)
{
    TMDContabilidad &contabilidad = EntradasContabilidad();
    const auto parametro = [&](const char *campo) {
        return TextoCampoSiExiste(contabilidad.Parametros, QString::fromLatin1(campo)).trimmed();
    };
    const auto parametroEntero = [&](const char *campo) { return EntradasEntero(parametro(campo)); };
    const QString r = QString::number(NumeroRegistro);
    // 2. The entry the caller names goes first.
    if (NumeroAsiento != 0 && !contabilidad.EliminarAsiento(ElEjercicio, NumeroAsiento)) return false;

    // 3. The receipt.
    TKRMQuery entrada(nullptr);
    entrada.SetSQLText(QStringLiteral("SELECT NumeroRegistro, Fecha, CodigoProveedor, NumeroAlbaran,        Cambio, "
                                      "NumeroAsiento FROM ENTRADA   WHERE NumeroRegistro = ")
                       + r);
    if (!TModuloDatos::EjecutarQuery(&entrada, QStringLiteral("Open"))) return false;
    // A receipt that no longer exists counts as success: the entry named by the caller has been
    // removed and there is nothing to write in its place.
    if (entrada.Eof()) return true;
    const TDateTime fecha = entrada.FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const QString albaran = entrada.FieldByName(QStringLiteral("NumeroAlbaran"))->AsString().trimmed();
    const double cambio = entrada.FieldByName(QStringLiteral("Cambio"))->AsFloat();

    // 4. The entry number: the one removed, else the next of the receptions journal.
    const int diarioRecepciones = parametroEntero("NumeroDiarioRecepciones");
    // A named entry keeps the caller's year and number. Otherwise the year follows the receipt's
    // date and the number is the one stored in the receipt: a stored 340 is deleted and used
    // again, and a stored 0 takes the next free number of the journal.
    int ejercicio = ElEjercicio;
    int asiento = NumeroAsiento;
    if (NumeroAsiento == 0) {
        ejercicio = contabilidad.GetEjercicio(fecha);
        asiento = entrada.FieldByName(QStringLiteral("NumeroAsiento"))->AsInteger();
        if (asiento != 0 && !contabilidad.EliminarAsiento(ejercicio, asiento)) return false;
    }
    if (asiento == 0) asiento = contabilidad.SiguienteAsientoDisponible(ejercicio, diarioRecepciones);

    // 5 and 6. The mask's concepts and accounts of the three functions.
    const QString mascara = QString::number(parametroEntero("NumeroMascaraRecepciones"));
    struct Funcion
    {
        const char *nombre;
        QString concepto, cuenta;
    };
    // The order matters, because the references taken after the loop pick the elements by
    // position.
    Funcion funciones[] = {{"Proveedores Varios", {}, {}}, {"Compras", {}, {}}, {"Diferencias Cambio", {}, {}}};
    bool incompleta = false;
    for (Funcion &f : funciones) {
        // Both queries share the same FROM and WHERE, so the concept and the account are looked up
        // under the same mask and function.
        const QString resto = QStringLiteral("   FROM LMASCARA M JOIN CONCEPTO C     ON M.CodigoConcepto = C.Codigo   "
                                             "WHERE M.NumeroMascara = ")
                              + mascara + QStringLiteral("    AND C.Funcion = ")
                              + almacen::Literal(QString::fromUtf8(f.nombre));
        const almacen::Respuesta concepto = almacen::Ejecutar(QStringLiteral("SELECT TOP 1 M.CodigoConcepto") + resto);
        const almacen::Respuesta cuenta = almacen::Ejecutar(QStringLiteral("SELECT TOP 1 M.CodigoCuenta") + resto);
        // A query that fails ends the method without the mask message, which is kept for a mask
        // that was read but lacks a concept or an account.
        if (almacen::EsFallo(concepto) || almacen::EsFallo(cuenta)) return false;
        f.concepto = concepto.PrimeraFila().trimmed();
        f.cuenta = cuenta.PrimeraFila().trimmed();
        incompleta = incompleta || f.concepto.isEmpty() || f.cuenta.isEmpty();
    }
    if (incompleta) {
        MensajeSegunSilencio(QStringLiteral("¡La máscara es incorrecta!. Debe definir líneas con los conceptos de Proveedores "
                                            "Varios, Compras y Diferencias de Cambio en la máscara!"));
        return false;
    }
    const Funcion &proveedores = funciones[0], &compras = funciones[1], &diferencias = funciones[2];

    // 7. The amounts of the lines not yet in an accounted invoice, per purchases account.
    QStringList cuentas;
    // Parallel to `cuentas`: importes[i] is the sum for cuentas[i], so both lists must grow
    // together.
    QList<double> importes;
    {
        // The outer join keeps the lines that have no invoice. Their F.Contabilizada is NULL, and
        // a comparison with NULL is never true, so without the IS NULL test they would be left
        // out. Lines of an invoice marked 'SI' are excluded.
        const std::unique_ptr<TKRMQuery> lineas = almacen::Abrir(
            nullptr, QStringLiteral("SELECT A.CodigoArticulo, A.Importe   FROM LENTRADA A LEFT OUTER JOIN FACTURAC F     ON "
                                    "A.CodigoProveedor = F.CodigoProveedor    AND A.NumeroFactura = F.NumeroFactura  WHERE "
                                    "A.NumeroRegistro = ")
                         + r + QStringLiteral("    AND (F.Contabilizada <> 'SI'         OR F.Contabilizada IS NULL)"));
        if (!lineas) return false;
        for (lineas->First(); !lineas->Eof(); lineas->Next()) {
            const double importe = almacen::NumeroCampo(*lineas, 1);
            // Zero amounts open no account, so a receipt made up only of such lines ends in the
            // branch that stores entry number 0.
            if (importe == 0) continue;
            const QString articulo = lineas->Fields().value(0)->AsString().trimmed();
            QString cuenta;
            // For a work-order reference the purchases account belongs to the operation found by
            // order and sequence number; for any other article it is read from the article's own
            // row.
            if (EsReferenciaOF(articulo))
                cuenta = almacen::PrimerValor(
                    QStringLiteral("SELECT CuentaCompras FROM CODIGOOP C JOIN OORDEN O ON  C.Codigo=O.CodigoOperacion WHERE "
                                   "NumeroOrden = ")
                    + QString::number(EntradasEntero(ObtenerParteReferencia(QStringLiteral("OF"), articulo)))
                    + QStringLiteral(" AND NumeroSecuencia= ")
                    + QString::number(EntradasEntero(ObtenerParteReferencia(QStringLiteral("SEC"), articulo))));
            else
                cuenta = almacen::PrimerValor(QStringLiteral("SELECT CuentaCompras FROM ARTICULO   WHERE Codigo = ")
                                              + almacen::Literal(articulo));
            // Lines whose operation or article has no account go to the purchases account of the
            // mask.
            if (cuenta.isEmpty()) cuenta = compras.cuenta;
            const qsizetype i = cuentas.indexOf(cuenta);
            if (i < 0) {
                cuentas << cuenta;
                importes << importe;
            } else {
                // Lines of 100 and 50 on account 600 and one of 30 on account 601 end as two
                // debits, 150 and 30.
                importes[i] += importe;
            }
        }
    }

    // 8. Nothing to account.
    if (cuentas.isEmpty())
        return !almacen::EsFallo(
            almacen::Ejecutar(QStringLiteral("UPDATE ENTRADA SET NumeroAsiento = 0  WHERE NumeroRegistro = ") + r));

    // 9 to 11. The entry, its credit, its debits and the exchange difference.
    const int diarioGeneral = parametroEntero("NumeroDiarioGeneral");
    // The number returned, and not the one requested, identifies the entry from here on; 0 means
    // it was not created.
    const int n = contabilidad.AgregarAsiento(ejercicio, asiento, fecha, diarioRecepciones,
                                              QStringLiteral("Normal"));
    if (n == 0) return false;
    const QString descripcion = QStringLiteral("S.Alb: ") + albaran;
    // Adds one line to entry `n`. Description, receipt number, date and journal are common to all
    // of them; each call supplies the account, its concept, the counterpart and the amount as
    // debit or credit.
    const auto apunte = [&](const QString &cuenta, const QString &concepto, const QString &contrapartida, double debe,
                            double haber) {
        contabilidad.AgregarApunte(ejercicio, n, 0, fecha, diarioGeneral, QStringLiteral("Normal"), cuenta,
                                   EntradasEntero(concepto), descripcion, r, contrapartida, debe, haber, QString(),
                                   QString(), 0);
    };
    TModuloDatos &modulo = EntradasModuloDatos();
    double total = 0;
    for (double importe : importes) total += importe;
    // The total is converted once, but the debits below are converted account by account, so
    // rounding can leave the two sides slightly apart. Three debits of 33.33 against a credit of
    // 100.00 leave 0.01 to settle.
    apunte(proveedores.cuenta, proveedores.concepto, compras.cuenta, 0, modulo.ValorAlCambio(total, cambio, QString()));
    for (qsizetype i = 0; i < cuentas.size(); ++i)
        apunte(cuentas.at(i), compras.concepto, proveedores.cuenta, modulo.ValorAlCambio(importes.at(i), cambio, QString()),
               0);
    // A positive difference means the debits exceed the credit and is posted as a credit. A
    // negative one is posted as a debit with its sign changed: -0.01 becomes a debit of 0.01.
    double descuadre = 0;
    if (!contabilidad.CuadreAsientoOK(ejercicio, n, descuadre)) {
        if (descuadre > 0)
            apunte(diferencias.cuenta, diferencias.concepto, proveedores.cuenta, 0, descuadre);
        else
            apunte(diferencias.cuenta, diferencias.concepto, proveedores.cuenta, -descuadre, 0);
    }

    // 12.
    if (ErrorEnTransaccion) {
        // `apunte` ignores the outcome of AgregarApunte, so this shared flag is what reveals a
        // failure while writing the lines. It is cleared here so that it does not count against a
        // later operation, and the false result makes the caller undo the entry.
        ErrorEnTransaccion = false;
        return false;
    }
    // The stored number is what a later call without a named entry reads to find and replace this
    // one.
    return !almacen::EsFallo(almacen::Ejecutar(QStringLiteral("UPDATE ENTRADA SET NumeroAsiento = ") + QString::number(n)
                                               + QStringLiteral("  WHERE NumeroRegistro = ") + r));
}

// Datos holds the receipt line as name=value lines. The result is the movement's number, an error
// text, or an empty text for OF, OT, UC and UE references, which produce no movement here.
QString TMDCompras::InsertarMovimientoRegistroEntrada(const QString &Datos, const QString &Opciones)
{
    TStringList datos;
    datos.setText(Datos);
    const auto valor = [&](const char *nombre) { return datos.Values(QString::fromLatin1(nombre)); };
    const QString articulo = valor("CodigoArticulo").trimmed();
    if (EsReferenciaOF(articulo) || EsReferenciaOT(articulo) || EsReferenciaUC(articulo) || EsReferenciaUE(articulo))
        return QString();
    // Both modules are obtained before anything is written, so a missing one raises its exception
    // with no movement half done.
    TMDAlmacen &almacenes = EntradasAlmacen();
    TModuloDatos &modulo = EntradasModuloDatos();

    const TDateTime fecha = EntradasFecha(valor("Fecha"));
    const TDateTime hora = StrToDateTimeDef(valor("Hora").trimmed(), 0);
    const TDateTime caducidad = EntradasFecha(valor("FechaCaducidad"));

    // 4. The quantity, in the purchase unit when the article has one.
    const bool alternativa = almacenes.TieneUnidadAlternativa(articulo, QStringLiteral("Compra"));
    const QString textoCantidad = valor(alternativa ? "Cantidad2" : "Cantidad").trimmed();
    double cantidad = 0;
    // Only a text that is present but not numeric is rejected. An empty one leaves the quantity at
    // 0 and goes on.
    if (!textoCantidad.isEmpty() && !TryStrToFloat(textoCantidad, cantidad))
        return kEntradasMovimientoNoRegistrado + QStringLiteral("Cantidad incorrecta: ") + textoCantidad;
    // The sign of the quantity becomes the type of movement: -5 is recorded as "SDC" with quantity
    // 5, and 5 as "EC".
    const QString tipo = cantidad < 0 ? QStringLiteral("SDC") : QStringLiteral("EC");

    // 5 and 6. Price and amount at the receipt's rate.
    const double cambio = ConvertirTextoEnReal(valor("Cambio"), QString());
    const double importe = modulo.ValorAlCambio(ConvertirTextoEnReal(valor("Importe"), QString()), cambio, QString());
    const bool sinDescuentos =
        EntradasEntero(valor("Dto1")) == 0 && EntradasEntero(valor("Dto2")) == 0 && EntradasEntero(valor("Dto3")) == 0;
    double precio;
    // The line's own price serves only when it is expressed in the same unit as the quantity and
    // no discount alters it; it is converted without rounding. In the other cases the price is
    // worked out from the converted amount, which keeps it in step with the quantity chosen above.
    if (!alternativa && sinDescuentos) {
        precio = modulo.ValorAlCambio(ConvertirTextoEnReal(valor("Precio"), QString()), cambio, QStringLiteral("SinRedondeo"));
    } else {
        // An amount of 90 for 12 units gives 7.5, and a return with -90 and -12 gives 7.5 as well,
        // because the signs cancel out.
        precio = importe / cantidad;
        // A quantity of 0 makes the division infinite or not a number, and neither may reach the
        // stock ledger.
        if (!std::isfinite(precio)) precio = 0;
    }

    // 7. The default entry warehouse where movements need one.
    QString almacen = valor("CodigoAlmacenEntrada").trimmed();
    // The default warehouse is used only when the line names none and warehouse control is on;
    // with it off the warehouse stays empty.
    if (almacen.isEmpty() && TextoCampoSiExiste(almacenes.Parametros, QStringLiteral("ControlAlmacenes")).trimmed() == QLatin1String("SI"))
        almacen = TextoCampoSiExiste(almacenes.Parametros, QStringLiteral("AlmacenEntrada")).trimmed();

    const int registro = EntradasEntero(valor("NumeroRegistro"));
    const int linea = EntradasEntero(valor("Linea"));
    return EntradasMoverYEnlazar(
        [&](int &movimiento, QString &motivo) {
            // Quantity and amount go in without sign because `tipo` already gives the direction.
            // Receipt and line numbers accompany the movement, and the update below stores its
            // number in that same line.
            return almacenes.InsertarMovimiento(articulo, fecha, hora, tipo, EntradasEntero(valor("CodigoProveedor")), almacen,
                                                std::fabs(cantidad), precio, std::fabs(importe), registro, linea,
                                                valor("NumeroLote"), caducidad, valor("Version"), QString(), valor("Ubicacion"),
                                                EntradasOpcionesAlmacen(Opciones), movimiento, motivo);
        },
        QStringLiteral("UPDATE LENTRADA SET NumeroMovimiento = "),
        QStringLiteral("  WHERE NumeroRegistro = ") + QString::number(registro) + QStringLiteral("  AND Linea = ")
            + QString::number(linea));
}

// Records a transfer as two movements, an exit and an entry, and returns both answers, each
// followed by '|': "815|816|". An empty article or entry warehouse means there is nothing to move
// and gives an empty text.
QString TMDCompras::InsertarMovimientoAlbaranConsignacion(const QString &Datos, const QString &Opciones)
{
    TStringList datos;
    datos.setText(Datos);
    const auto valor = [&](const char *nombre) { return datos.Values(QString::fromLatin1(nombre)); };
    const QString articulo = valor("CodigoArticulo").trimmed();
    const QString entrada = valor("CodigoAlmacenEntrada").trimmed();
    if (articulo.isEmpty() || entrada.isEmpty()) return QString();
    TMDAlmacen &almacenes = EntradasAlmacen();

    const TDateTime fecha = EntradasFecha(valor("Fecha"));
    const TDateTime hora = StrToDateTimeDef(valor("Hora").trimmed(), 0);
    const QString textoCantidad = valor("Cantidad").trimmed();
    double cantidad = 0;
    if (!textoCantidad.isEmpty() && !TryStrToFloat(textoCantidad, cantidad)) {
        const QString error = kEntradasMovimientoNoRegistrado + QStringLiteral("Cantidad incorrecta: ") + textoCantidad + u'|';
        // The error is given twice, once for each movement, so the caller finds the same two
        // fields as in a normal answer.
        return error + error;
    }
    const int albaran = EntradasEntero(valor("NumeroAlbaran"));
    const int linea = EntradasEntero(valor("Linea"));
    const QString condicion = QStringLiteral("  WHERE NumeroAlbaran = ") + QString::number(albaran)
                              + QStringLiteral("  AND Linea = ") + QString::number(linea);
    // Each call is a unit of work of its own with its own answer, a number or an error. The column
    // name put into the UPDATE is one of the two literals passed below.
    const auto mover = [&](const char *tipo, const QString &almacen, const char *columna) {
        return EntradasMoverYEnlazar(
                   [&](int &movimiento, QString &motivo) {
                       // Price, amount and expiry date are 0: these movements carry only
                       // quantities, together with the lot and the version.
                       return almacenes.InsertarMovimiento(articulo, fecha, hora, QString::fromLatin1(tipo),
                                                           EntradasEntero(valor("CodigoProveedor")), almacen, std::fabs(cantidad),
                                                           0, 0, albaran, linea, valor("NumeroLote"), 0, valor("Version"),
                                                           QString(), QString(), EntradasOpcionesAlmacen(Opciones), movimiento,
                                                           motivo);
                   },
                   QStringLiteral("UPDATE LALBACOP SET %1 = ").arg(QLatin1String(columna)), condicion)
               + u'|';
    };
    // The exit's answer must come first, since the caller can tell the two fields apart only by
    // their position.
    QString resultado = mover("ST", valor("CodigoAlmacenSalida").trimmed(), "NumeroMovimientoSalida");
    resultado += mover("ET", entrada, "NumeroMovimientoEntrada");
    return resultado;
}

// Without an extension that implements it the hook does nothing and gives an empty text. An
// extension that declares the method but has no module object raises ENoDisponible.
QString TMDCompras::PostprocesarEntrada(int NumeroRegistro, const QString &Opciones)
{
    if (!TMDComprasExt::MetodoExtImplementado(QStringLiteral("PostprocesarEntrada"))) return QString();
    if (!MDComprasExt) throw ENoDisponible(QStringLiteral("TMDComprasExt.PostprocesarEntrada"));
    return MDComprasExt->PostprocesarEntrada(NumeroRegistro, Opciones);
}

// Looks first for the latest receipt date among the lines carrying this invoice, and uses the
// invoice's own date when there is none. Supplier and invoice number are both needed in the
// filter, as different suppliers can use the same number.
TDateTime TMDCompras::FechaUltimaOperacion(int CodigoProveedor, const QString &NumeroFactura)
{
    const QString proveedor = QString::number(CodigoProveedor);
    const QString factura = almacen::Literal(NumeroFactura);
    const TDateTime ultima = almacen::PrimeraFecha(QStringLiteral("SELECT MAX(E.Fecha)   FROM LENTRADA L   JOIN ENTRADA E     ON "
                                                                  "L.NumeroRegistro = E.NumeroRegistro   WHERE L.CodigoProveedor = ")
                                                   + proveedor + QStringLiteral("    AND L.NumeroFactura = ") + factura);
    // MAX over no rows is NULL, which arrives here as 0, the value that stands for no date.
    if (ultima != 0) return ultima;
    return almacen::PrimeraFecha(QStringLiteral("SELECT Fecha   FROM FACTURAC   WHERE CodigoProveedor = ") + proveedor
                                 + QStringLiteral("    AND NumeroFactura = ") + factura);
}
