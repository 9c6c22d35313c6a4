// TMDProduccion: posting and reversal of work reports. Posting ties a report to its operation,
// writes the operator's bonus record, consumes the operation's components, enters the finished
// parts of the last operation and the defective parts of any operation into stock, revalues the
// order's entries and, for operations marked "Sig:3", writes and posts the report of the next
// operation. The reversal takes all of it back. Each call is one unit of work: the caller's when
// one is open, otherwise its own; a failure leaves nothing of it written.
// A stored movement number counts as the report's only while produccion::MovimientoPropio says so;
// a successor report keeps the key of its predecessor (ProdmoduPartesClave.h), by which posting
// again finds it instead of writing another and the reversal removes it.
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "production/ProduccionSQL.h"
#include "production/ProdmoduPartesClave.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

using almacen::Literal;
using almacen::LiteralFecha;

namespace partes {

constexpr double kUnSegundo = 1.0 / 86400.0;

QString Texto(const TDataSet &d, const char *Campo)
{
    return d.FieldByName(QString::fromLatin1(Campo))->AsString();
}

double Real(const TDataSet &d, const char *Campo)
{
    return produccion::NumeroDe(d.FieldByName(QString::fromLatin1(Campo))->Value());
}

int Entero(const TDataSet &d, const char *Campo)
{
    return int(Real(d, Campo));
}

TDateTime Fecha(const TDataSet &d, const char *Campo)
{
    return d.FieldByName(QString::fromLatin1(Campo))->AsDateTime();
}

QString Numero(double Valor)
{
    return almacen::LiteralNumero(Valor);
}

// A value for an INSERT: NULL when it is not set.
QString NumeroONulo(bool Asignado, double Valor)
{
    return Asignado ? Numero(Valor) : QStringLiteral("NULL");
}

void Mensaje(const QString &Texto)
{
    if (ModuloDatos && ModuloDatos->EsEliminacionMultiple) return;
    MensajeSegunSilencio(Texto);
}

} // namespace partes


bool TMDProduccion::AbrirParte()
{
    return ModuloDatos && ModuloDatos->AbrirEIniciarTablaOK(Parte);
}

bool TMDProduccion::LocalizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte)
{
    return Parte->FindKey({Variant(CodigoOperario), Variant::fromDateTime(Fecha), Variant::fromDateTime(Hora), Variant(NumeroParte)});
}

bool TMDProduccion::ActualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora)
{
    return ActualizarParte(CodigoOperario, Fecha, Hora, 0);
}

bool TMDProduccion::ActualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte)
{
    UnidadTrabajoServicio unidad;
    try {
        if (!AbrirParte()) throw EAbort(QStringLiteral("Error abriendo la tabla PARTE"));
        if (!LocalizarParte(CodigoOperario, Fecha, Hora, NumeroParte))
            throw EAbort(QStringLiteral("Registro no encontrado en la tabla PARTE"));
        const QString almacen = CodigoAlmacenOF(partes::Entero(*Parte, "NumeroOrden"));
        ProcesarParte(CodigoOperario, Fecha, Hora, NumeroParte, almacen);
        // A step that marked the unit failed without raising fails the posting as well.
        if (ErrorEnTransaccion) throw EAbort(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
        if (!unidad.Terminar(true)) throw EAbort(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo."));
    } catch (const std::exception &e) {
        const QString motivo = ExceptionMessage(e);
        unidad.Deshacer();
        try {
            if (Parte->State() != TDataSetState::dsBrowse) Parte->Cancel();
            TModuloDatos::RefrescarTabla(Parte);
        } catch (const std::exception &) {
        }
        throw EAbort(motivo);
    }
    return true;
}

void TMDProduccion::ProcesarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte, const QString &CodigoAlmacen)
{
    if (!AbrirParte()) throw EAbort(QStringLiteral("Error abriendo la tabla PARTE"));
    if (!LocalizarParte(CodigoOperario, Fecha, Hora, NumeroParte)) throw EAbort(QStringLiteral("Registro no encontrado en la tabla PARTE"));
    const int orden = partes::Entero(*Parte, "NumeroOrden");
    const int secuencia = partes::Entero(*Parte, "NumeroSecuencia");

    // 2. The operation row.
    const auto operacion = produccion::Consulta(
        QStringLiteral("SELECT OO.NumeroOrden, OO.NumeroSecuencia, OO.CodigoComponente, OO.NumeroOperacion, OO.CodigoProceso       , "
                       "OO.TiempoPreparacionPrev, OO.TiempoEjecucionPrev, OO.UnidadTiempo       , OO.OperacionCronometrada, "
                       "OO.OperacionPERT        , O.CodigoCliente, O.NumerosLoteReservados FROM OORDEN OO      JOIN ORDEN O ON "
                       "O.Numero = OO.NumeroOrden WHERE OO.NumeroOrden = ")
        + QString::number(orden) + QStringLiteral("  AND OO.NumeroSecuencia = ") + QString::number(secuencia));
    const TDataSet *op = operacion && !operacion->Eof() ? operacion.get() : nullptr;
    bool siguiente = false;
    if (op) {
        Parte->Edit();
        Parte->FieldByName(QStringLiteral("CodigoComponente"))->SetAsString(partes::Texto(*op, "CodigoComponente"));
        Parte->FieldByName(QStringLiteral("NumeroOperacion"))->SetAsInteger(partes::Entero(*op, "NumeroOperacion"));
        if (partes::Entero(*Parte, "NumeroInformeInspeccion") == 0
            && almacen::PrimerValor(QStringLiteral("SELECT ModoTrabajo FROM PROCESO WHERE Codigo = ")
                                    + Literal(partes::Texto(*op, "CodigoProceso")))
                   == QLatin1String("VO-VOF-Prv")) {
            const double total = partes::Real(*Parte, "CantidadTerminada") + partes::Real(*Parte, "CantidadDefectuosas")
                                 + partes::Real(*Parte, "CantidadRecuperable");
            const double previsto = partes::Real(*op, "TiempoEjecucionPrev");
            // A rate of 0 pieces per hour plans no time.
            double tiempo = total * previsto;
            if (partes::Texto(*op, "UnidadTiempo") == QLatin1String("P/Hora")) tiempo = previsto != 0 ? total / previsto : 0;
            Parte->FieldByName(QStringLiteral("TiempoEjecucion"))->SetAsFloat(RedondearDecimales(2, tiempo));
        }
        Parte->Post();
        siguiente = partes::Texto(*op, "OperacionPERT").contains(QLatin1String("Sig:3"));
    }

    // 3. The operator's bonus record, bare start marks excepted.
    if (CodigoOperario != 0
        && !(partes::Texto(*Parte, "GradoAvance") == QLatin1String("1") && partes::Real(*Parte, "TiempoPreparacion") == 0
             && partes::Real(*Parte, "TiempoEjecucion") == 0 && partes::Real(*Parte, "CantidadTerminada") == 0))
        GenerarBono(Parte, op);

    // 4. Stock.
    if (partes::Texto(*Parte, "PiezasContables") != QLatin1String("NO")) {
        ConsumirMaterialesParte(Parte, op, CodigoAlmacen);
        if (!LocalizarParte(CodigoOperario, Fecha, Hora, NumeroParte))
            throw EAbort(QStringLiteral("Registro no encontrado en la tabla PARTE"));

        const bool ultima = EsUltimaOperacion(orden, secuencia);
        const double terminada = partes::Real(*Parte, "CantidadTerminada");
        const double defectuosas = partes::Real(*Parte, "CantidadDefectuosas");
        const int entradaGuardada = partes::Entero(*Parte, "NumeroMovimientoEntrada");
        const int defectGuardada = partes::Entero(*Parte, "NumeroMovimientoDefect");
        // A defective entry of an earlier posting is brought to the new quantity, even to 0.
        if (ultima || defectuosas != 0 || defectGuardada != 0) {
            const bool lotes = MDAlmacen && MDAlmacen->Parametros && MDAlmacen->Parametros->Active()
                               && MDAlmacen->Parametros->FieldByName(QStringLiteral("ControlNumeroLote"))->AsString()
                                      == QLatin1String("SI");
            // The stored movement when it is still this report's (with its lot), else a new one.
            auto movimiento = [&](int guardado, const QString &tipo, QString &lote) {
                lote = lotes ? QStringLiteral("MANUAL") : QString();
                if (!produccion::MovimientoPropio(guardado, *Parte, {tipo})) return 0;
                lote = almacen::PrimerValor(QStringLiteral("SELECT NumeroLote FROM MOVIMTO WHERE Numero = ")
                                            + Literal(QString::number(guardado)));
                return guardado;
            };
            const QString componente = partes::Texto(*Parte, "CodigoComponente");
            double precio = 0;
            if (CostesAPrecioStandard())
                precio = produccion::NumeroDe(
                    produccion::PrimerDato(QStringLiteral("SELECT PrecioStandard FROM ARTICULO WHERE Codigo = ") + Literal(componente)));
            else
                precio = CalculaPrecioCosteUnitario(orden, secuencia, 0);
            if (!LocalizarParte(CodigoOperario, Fecha, Hora, NumeroParte))
                throw EAbort(QStringLiteral("Registro no encontrado en la tabla PARTE"));

            const int cliente = op ? partes::Entero(*op, "CodigoCliente") : 0;
            const QString version = VersionComponenteOF(orden, componente);
            const QString ubicacion = MDAlmacen->UbicacionSalidaProceso(op ? partes::Texto(*op, "CodigoProceso")
                                                                           : partes::Texto(*Parte, "CodigoProceso"));
            auto entrada = [&](const QString &tipo, int guardado, double cantidad, const char *campo) {
                QString lote;
                const int numero = movimiento(guardado, tipo, lote);
                if (cantidad == 0 && numero == 0) {
                    // Nothing entered before and nothing to enter: only a stale number goes.
                    if (guardado != 0) {
                        Parte->Edit();
                        Parte->FieldByName(QString::fromLatin1(campo))->SetAsInteger(0);
                        Parte->Post();
                    }
                    return;
                }
                int nuevo = 0;
                QString mensaje;
                if (!MDAlmacen->ActualizarMovimiento(numero, componente, Fecha, Hora, tipo, cliente, CodigoAlmacen, cantidad, precio,
                                                     cantidad * precio, orden, secuencia, lote, 0, version, QString(), ubicacion,
                                                     nuevo, mensaje))
                    throw EAbort(QStringLiteral("¡Movimiento ") + tipo + QStringLiteral(" no actualizado!. Motivo: ") + mensaje);
                if (!LocalizarParte(CodigoOperario, Fecha, Hora, NumeroParte))
                    throw EAbort(QStringLiteral("Registro no encontrado en la tabla PARTE"));
                Parte->Edit();
                Parte->FieldByName(QString::fromLatin1(campo))->SetAsInteger(nuevo);
                Parte->Post();
            };
            if (ultima) entrada(QStringLiteral("EOF"), entradaGuardada, terminada, "NumeroMovimientoEntrada");
            entrada(QStringLiteral("EDF"), defectGuardada, defectuosas, "NumeroMovimientoDefect");
        }

        // 4.3 Revaluation of the order's entries.
        if (ParametroProduccion("RecalculoCosteAutomatico") == QLatin1String("SI")) {
            if (!RecalculaEntradas(orden, partes::Texto(*Parte, "CodigoComponente")))
                throw EAbort(QStringLiteral("¡Error en el recálculo de entradas"));
            if (!RecalculaEntradasPosteriores(orden, Fecha, Hora))
                throw EAbort(QStringLiteral("¡Error en el recálculo de entradas posteriores"));
            if (!LocalizarParte(CodigoOperario, Fecha, Hora, NumeroParte))
                throw EAbort(QStringLiteral("Registro no encontrado en la tabla PARTE"));
        }
    }

    // 5. The report of the next operation.
    if (siguiente && GradoAvanceOperacion(orden, secuencia) >= QLatin1String("2")) {
        if (!LocalizarParte(CodigoOperario, Fecha, Hora, NumeroParte))
            throw EAbort(QStringLiteral("Registro no encontrado en la tabla PARTE"));
        GenerarParteSiguiente(CodigoAlmacen);
    }
}

bool TMDProduccion::BuscarParteSiguiente(const partes::ClaveParte &Anterior, int NumeroOrden, int Proxima, int Operario,
                                         double Cantidad, partes::ClaveParte &Sucesor)
{
    const auto leer = [&Sucesor](const QString &sentencia) {
        const auto q = produccion::Consulta(sentencia);
        if (!q || q->Eof()) return false;
        Sucesor = {partes::Entero(*q, "CodigoOperario"), partes::Fecha(*q, "Fecha"), partes::Fecha(*q, "Hora"),
                   partes::Entero(*q, "NumeroParte")};
        return true;
    };
    const QString columnas = QStringLiteral("SELECT TOP 1 CodigoOperario, Fecha, Hora, NumeroParte FROM PARTE WHERE NumeroOrden = ")
                             + QString::number(NumeroOrden);
    // The report the link names.
    if (leer(columnas + QStringLiteral(" AND ") + partes::CondicionEnlace(Anterior) + QStringLiteral(" ORDER BY Hora, NumeroParte")))
        return true;
    if (Proxima <= 0) return false;
    // A successor written before the link was kept: only one with every mark of an automatic
    // one, the earliest first. After a numbered report it has the same time and a higher
    // number; after one of number 0, number 0 and a time up to ten seconds later.
    const QString momento =
        Anterior.numero != 0
            ? QStringLiteral(" AND Hora = ") + LiteralFecha(Anterior.hora) + QStringLiteral(" AND NumeroParte > ")
                  + QString::number(Anterior.numero)
            : QStringLiteral(" AND NumeroParte = 0 AND Hora >= ") + LiteralFecha(partes::SegundoSiguiente(Anterior.hora))
                  + QStringLiteral(" AND Hora <= ")
                  + LiteralFecha(partes::SegundosDespues(Anterior.hora, partes::kIntentosSiguiente));
    return leer(columnas + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(Proxima)
                + QStringLiteral(" AND FechaParteAnterior IS NULL AND CodigoOperario = ") + QString::number(Operario)
                + QStringLiteral(" AND Fecha = ") + LiteralFecha(Anterior.fecha) + momento
                + QStringLiteral(" AND PiezasContables = 'SI' AND (NumeroInformeInspeccion IS NULL OR NumeroInformeInspeccion = 0)"
                                 " AND CantidadTerminada = ")
                + partes::Numero(Cantidad) + QStringLiteral(" ORDER BY Hora, NumeroParte"));
}

int TMDProduccion::OperarioParteSiguiente(const QString &TipoOperacion) const
{
    return TipoOperacion == QLatin1String("Externa") ? 0 : int(ConvertirTextoEnReal(ParametroProduccion("OperarioPorDefecto"), QString()));
}

void TMDProduccion::GenerarParteSiguiente(const QString &CodigoAlmacen)
{
    const partes::ClaveParte anterior = partes::ClaveDe(*Parte);
    const int orden = partes::Entero(*Parte, "NumeroOrden");
    const int secuencia = partes::Entero(*Parte, "NumeroSecuencia");
    const QString componente = partes::Texto(*Parte, "CodigoComponente");
    const int proxima = int(almacen::PrimerNumero(QStringLiteral("SELECT TOP 1 NumeroSecuencia FROM OORDEN WHERE NumeroOrden = ")
                                                  + QString::number(orden) + QStringLiteral("   AND NumeroSecuencia > ")
                                                  + QString::number(secuencia) + QStringLiteral("   AND CodigoComponente = ")
                                                  + Literal(componente) + QStringLiteral(" ORDER BY NumeroSecuencia")));
    if (proxima <= 0) return;

    const double cantidad = partes::Real(*Parte, "CantidadTerminada");
    const QString grado = partes::Texto(*Parte, "GradoAvance");

    const auto op = produccion::Consulta(
        QStringLiteral("SELECT NumeroOrden, CodigoComponente, NumeroOperacion, CodigoProceso     , TiempoPreparacionPrev, "
                       "TiempoEjecucionPrev, UnidadTiempo     , TipoOperacion, Tarifa, FactorConversionCompra, CantidadLote FROM "
                       "OORDEN WHERE NumeroOrden = ")
        + QString::number(orden) + QStringLiteral("   AND NumeroSecuencia = ") + QString::number(proxima));
    if (!op || op->Eof()) return;

    const bool externa = partes::Texto(*op, "TipoOperacion") == QLatin1String("Externa");
    const int operario = OperarioParteSiguiente(partes::Texto(*op, "TipoOperacion"));
    const QString unidad = partes::Texto(*op, "UnidadTiempo");
    const double ejecucionPrev = partes::Real(*op, "TiempoEjecucionPrev");
    bool conEjecucion = false;
    double ejecucion = 0;
    if (unidad == QLatin1String("Horas")) {
        conEjecucion = true;
        ejecucion = cantidad * ejecucionPrev;
    } else if (unidad == QLatin1String("P/Hora") && ejecucionPrev != 0) {
        conEjecucion = true;
        ejecucion = cantidad / ejecucionPrev;
    }
    const double tarifa = partes::Real(*op, "Tarifa");
    double importe = 0;
    if (externa) {
        const double lote = partes::Real(*op, "CantidadLote");
        const double factor = partes::Real(*op, "FactorConversionCompra");
        if (lote > 0)
            importe = tarifa * std::ceil(cantidad / lote);
        else if (factor != 0)
            importe = tarifa * cantidad * factor;
        else
            importe = tarifa * cantidad;
    }
    const QString preparacion = partes::NumeroONulo(grado == QLatin1String("3"), partes::Real(*op, "TiempoPreparacionPrev"));
    const QString tiempo = partes::NumeroONulo(conEjecucion, ejecucion);
    const QString valorImporte = partes::NumeroONulo(externa, importe);

    // A posting made before leaves its successor: it takes the report's quantity and grade, and
    // the planned values that follow from them, and is posted again.
    partes::ClaveParte sucesor;
    if (BuscarParteSiguiente(anterior, orden, proxima, operario, cantidad, sucesor)) {
        const almacen::Respuesta r = almacen::Ejecutar(
            QStringLiteral("UPDATE PARTE SET ") + partes::AsignacionesEnlace(anterior) + QStringLiteral(", GradoAvance = ")
                + Literal(grado) + QStringLiteral(", CantidadTerminada = ") + partes::Numero(cantidad)
                + QStringLiteral(", TiempoPreparacion = ") + preparacion + QStringLiteral(", TiempoEjecucion = ") + tiempo
                + QStringLiteral(", Tarifa = ") + partes::Numero(tarifa) + QStringLiteral(", Importe = ") + valorImporte
                + QStringLiteral(" WHERE ") + partes::CondicionClave(sucesor),
            QStringLiteral("Silenciosa"));
        if (r.fallo) throw EAbort(r.texto.trimmed());
        TModuloDatos::RefrescarTabla(Parte);
        ProcesarParte(sucesor.operario, sucesor.fecha, sucesor.hora, sucesor.numero, CodigoAlmacen);
        return;
    }

    // Another workstation may take the key first: another number, or one more second.
    const bool conNumero = anterior.numero != 0;
    TDateTime hora = conNumero ? anterior.hora : partes::SegundoSiguiente(anterior.hora);
    int numero = 0;
    const almacen::Respuesta r = partes::InsertarEnClaveLibre(hora, numero, conNumero, [&](TDateTime h, int n) {
        return almacen::Ejecutar(
            QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia, CodigoProceso, "
                           "CodigoComponente, NumeroOperacion, GradoAvance, PiezasContables, CantidadTerminada, TiempoPreparacion, "
                           "TiempoEjecucion, Tarifa, Importe, ")
                + partes::ColumnasEnlace() + QStringLiteral(") VALUES (") + QString::number(operario) + u','
                + LiteralFecha(anterior.fecha) + u',' + LiteralFecha(h) + u',' + QString::number(n) + u',' + QString::number(orden)
                + u',' + QString::number(proxima) + u',' + Literal(partes::Texto(*op, "CodigoProceso")) + u','
                + Literal(partes::Texto(*op, "CodigoComponente")) + u',' + QString::number(partes::Entero(*op, "NumeroOperacion"))
                + u',' + Literal(grado) + u',' + Literal(QStringLiteral("SI")) + u',' + partes::Numero(cantidad) + u','
                + preparacion + u',' + tiempo + u',' + partes::Numero(tarifa) + u',' + valorImporte + u','
                + partes::ValoresEnlace(anterior) + u')',
            QStringLiteral("Silenciosa"));
    });
    if (r.fallo) throw EAbort(r.texto.trimmed());
    TModuloDatos::RefrescarTabla(Parte);
    ProcesarParte(operario, anterior.fecha, hora, numero, CodigoAlmacen);
}

void TMDProduccion::GenerarBono(TKRMTable *Parte, const TDataSet *Operacion)
{
    if (!ModuloDatos || !ModuloDatos->AbrirEIniciarTablaOK(Bono)) throw EAbort(QStringLiteral("Error abriendo la tabla BONO"));
    const int operario = partes::Entero(*Parte, "CodigoOperario");
    const TDateTime fecha = partes::Fecha(*Parte, "Fecha");
    const TDateTime hora = partes::Fecha(*Parte, "Hora");
    const int numeroParte = partes::Entero(*Parte, "NumeroParte");
    // A report posted again keeps one bonus record.
    const almacen::Respuesta borrado = almacen::Ejecutar(
        QStringLiteral("DELETE FROM BONO   WHERE CodigoOperario = ") + QString::number(operario) + QStringLiteral("    AND Fecha = ")
            + LiteralFecha(fecha) + QStringLiteral("    AND Hora = ") + LiteralFecha(hora) + QStringLiteral("    AND NumeroParte = ")
            + Literal(QString::number(numeroParte)),
        QStringLiteral("Silenciosa"));
    if (borrado.fallo) throw EAbort(QStringLiteral("¡ Bono no Eliminado !"));

    // The bonus parameters' activities; one that cannot be read is left unset.
    const auto parametros = produccion::Consulta(
        QStringLiteral("SELECT ActANoControl, ActParadaImputable, ActParadaNoImputable FROM PARAPRIM WHERE IdRegistro = 1"),
        QStringLiteral("Open,Silencio"));
    auto actividad = [&](const char *campo) {
        if (!parametros || parametros->Eof()) return QStringLiteral("NULL");
        const Variant v = parametros->FieldByName(QString::fromLatin1(campo))->Value();
        return v.isNullOrEmpty() ? QStringLiteral("NULL") : partes::Numero(produccion::NumeroDe(v));
    };

    QString previsto = QStringLiteral("NULL"), unidad = QStringLiteral("NULL"), tiempo = QStringLiteral("NULL");
    QString tipo = QStringLiteral("NULL"), act = QStringLiteral("NULL");
    if (Operacion) {
        if (partes::Real(*Parte, "TiempoPreparacion") == 0) {
            previsto = partes::Numero(partes::Real(*Operacion, "TiempoEjecucionPrev"));
            unidad = Literal(partes::Texto(*Operacion, "UnidadTiempo"));
            tiempo = partes::Numero(partes::Real(*Parte, "TiempoEjecucion"));
            if (partes::Texto(*Operacion, "OperacionCronometrada") == QLatin1String("SI")) {
                tipo = Literal(QStringLiteral("A Prima"));
            } else {
                tipo = Literal(QStringLiteral("A No Control"));
                act = actividad("ActANoControl");
            }
        } else {
            previsto = partes::Numero(partes::Real(*Operacion, "TiempoPreparacionPrev"));
            unidad = Literal(QStringLiteral("Horas"));
            tiempo = partes::Numero(partes::Real(*Parte, "TiempoPreparacion"));
            tipo = Literal(QStringLiteral("A No Control"));
            act = actividad("ActANoControl");
        }
    }
    const int incidencia = partes::Entero(*Parte, "CodigoIncidencia");
    if (incidencia != 0) {
        const auto fila = produccion::Consulta(QStringLiteral("SELECT Codigo, Imputable FROM INCIDENC WHERE Codigo = ")
                                                   + QString::number(incidencia),
                                               QStringLiteral("Open,Silencio"));
        const bool imputable = !fila || fila->Eof() || partes::Texto(*fila, "Imputable") == QLatin1String("SI");
        tipo = Literal(imputable ? QStringLiteral("Parada Imputable") : QStringLiteral("Parada No Imputable"));
        act = actividad(imputable ? "ActParadaImputable" : "ActParadaNoImputable");
        tiempo = partes::Numero(partes::Real(*Parte, "TiempoEjecucion"));
    }
    const double cantidad = partes::Real(*Parte, "CantidadTerminada") + partes::Real(*Parte, "CantidadDefectuosas")
                            + partes::Real(*Parte, "CantidadRecuperable");
    auto fechaONula = [&](const char *campo) {
        const TField *f = Parte->FieldByName(QString::fromLatin1(campo));
        return f->IsNull() ? QStringLiteral("NULL") : LiteralFecha(f->AsDateTime());
    };

    almacen::Respuesta r;
    for (int intento = 0; intento < partes::kIntentosSiguiente; ++intento) {
        r = almacen::Ejecutar(QStringLiteral("INSERT INTO BONO (NumeroBono, CodigoOperario, Fecha, Hora, NumeroParte, FechaFinal, "
                                             "HoraFinal, TiempoPrevisto, UnidadTiempo, Tiempo, TipoTrabajo, Actividad, Cantidad) "
                                             "VALUES (")
                                  + QString::number(ModuloDatos->ContadorLinea(QStringLiteral("BONO"), 1)) + u','
                                  + QString::number(operario) + u',' + LiteralFecha(fecha) + u',' + LiteralFecha(hora) + u','
                                  + QString::number(numeroParte) + u',' + fechaONula("FechaFinal") + u',' + fechaONula("HoraFinal")
                                  + u',' + previsto + u',' + unidad + u',' + tiempo + u',' + tipo + u',' + act + u','
                                  + partes::Numero(cantidad) + u')',
                              QStringLiteral("Silenciosa"));
        if (!r.fallo) break;
    }
    if (r.fallo) throw EAbort(r.texto.trimmed());
}

bool TMDProduccion::RecalculaEntradasPosteriores(int NumeroOrden, TDateTime Fecha, TDateTime Hora)
{
    const auto q = produccion::Consulta(
        QStringLiteral("SELECT DISTINCT CodigoComponente FROM PARTE   WHERE NumeroOrden = ") + QString::number(NumeroOrden)
        + QStringLiteral("  AND ((NumeroMovimientoEntrada <> 0 AND NumeroMovimientoEntrada IS NOT NULL)"
                         "       OR (NumeroMovimientoDefect <> 0 AND NumeroMovimientoDefect IS NOT NULL))"
                         "  AND (Fecha > ")
        + LiteralFecha(DateOf(Fecha)) + QStringLiteral("       OR (Fecha = ") + LiteralFecha(DateOf(Fecha))
        + QStringLiteral(" AND Hora >=") + LiteralFecha(TimeOf(Hora)) + QStringLiteral("))"));
    if (!q) return false;
    QStringList componentes;
    for (; !q->Eof(); q->Next()) componentes << partes::Texto(*q, "CodigoComponente");
    for (const QString &c : componentes)
        if (!RecalculaEntradas(NumeroOrden, c)) return false;
    return true;
}

bool TMDProduccion::DesactualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora)
{
    return DesactualizarParte(CodigoOperario, Fecha, Hora, 0);
}

bool TMDProduccion::DesactualizarParte(int CodigoOperario, TDateTime Fecha, TDateTime Hora, int NumeroParte)
{
    if (!AbrirParte()) return false;
    if (!LocalizarParte(CodigoOperario, Fecha, Hora, NumeroParte)) {
        partes::Mensaje(QStringLiteral("¡No ha sido posible desactualizar el parte!"));
        return false;
    }
    UnidadTrabajoServicio unidad;
    QString motivo;
    try {
        bool sucesor = false;
        for (;;) {
            motivo = DesactualizarParteActual();
            if (!motivo.isEmpty()) break;
            const partes::ClaveParte actual = partes::ClaveDe(*Parte);
            const int orden = partes::Entero(*Parte, "NumeroOrden");
            const int secuencia = partes::Entero(*Parte, "NumeroSecuencia");
            const double terminada = partes::Real(*Parte, "CantidadTerminada");
            // An automatic successor goes with its predecessor.
            if (sucesor) {
                try {
                    Parte->Delete();
                } catch (const std::exception &) {
                    motivo = QStringLiteral("¡ Parte de la Siguiente Secuencia no Eliminado !");
                    break;
                }
            }
            // The successor its posting wrote, whatever the report counts: the one its link
            // names, else, when the operation is marked for one and the next operation makes the
            // same component, one written before the link was kept.
            int proxima = 0;
            int operario = 0;
            const auto ops = produccion::Consulta(QStringLiteral("SELECT NumeroSecuencia, CodigoComponente, OperacionPERT, TipoOperacion "
                                                                 "FROM OORDEN WHERE NumeroOrden = ")
                                                  + QString::number(orden) + QStringLiteral("   AND NumeroSecuencia >= ")
                                                  + QString::number(secuencia) + QStringLiteral(" ORDER BY NumeroSecuencia"));
            if (ops && !ops->Eof() && partes::Entero(*ops, "NumeroSecuencia") == secuencia
                && partes::Texto(*ops, "OperacionPERT").contains(QLatin1String("Sig:3"))) {
                const QString componente = partes::Texto(*ops, "CodigoComponente");
                ops->Next();
                if (!ops->Eof() && partes::Texto(*ops, "CodigoComponente") == componente) {
                    proxima = partes::Entero(*ops, "NumeroSecuencia");
                    operario = OperarioParteSiguiente(partes::Texto(*ops, "TipoOperacion"));
                }
            }
            partes::ClaveParte siguiente;
            if (!BuscarParteSiguiente(actual, orden, proxima, operario, terminada, siguiente)) break;
            if (!LocalizarParte(siguiente.operario, siguiente.fecha, siguiente.hora, siguiente.numero)) break;
            sucesor = true;
        }
        if (motivo.isEmpty() && ErrorEnTransaccion) motivo = QStringLiteral("¡No ha sido posible desactualizar el parte!");
        if (motivo.isEmpty() && !unidad.Terminar(true)) motivo = QStringLiteral("¡No ha sido posible desactualizar el parte!");
    } catch (const std::exception &e) {
        motivo = ExceptionMessage(e);
        if (motivo.isEmpty()) motivo = QStringLiteral("¡No ha sido posible desactualizar el parte!");
    }
    if (motivo.isEmpty()) return true;
    unidad.Deshacer();
    try {
        if (Parte->State() != TDataSetState::dsBrowse) Parte->Cancel();
        TModuloDatos::RefrescarTabla(Parte);
    } catch (const std::exception &) {
    }
    partes::Mensaje(motivo);
    return false;
}

QString TMDProduccion::DesactualizarParteActual()
{
    const int operario = partes::Entero(*Parte, "CodigoOperario");
    const TDateTime fecha = partes::Fecha(*Parte, "Fecha");
    const TDateTime hora = partes::Fecha(*Parte, "Hora");
    const int orden = partes::Entero(*Parte, "NumeroOrden");
    const int secuencia = partes::Entero(*Parte, "NumeroSecuencia");

    if (almacen::Ejecutar(QStringLiteral("DELETE FROM BONO   WHERE CodigoOperario = ") + QString::number(operario)
                              + QStringLiteral("    AND Fecha = ") + LiteralFecha(fecha) + QStringLiteral("    AND Hora = ")
                              + LiteralFecha(hora) + QStringLiteral("    AND NumeroParte = ")
                              + Literal(QString::number(partes::Entero(*Parte, "NumeroParte"))),
                          QStringLiteral("Silenciosa"))
            .fallo)
        return QStringLiteral("¡ Bono no Eliminado !");
    if (partes::Texto(*Parte, "PiezasContables") == QLatin1String("NO")) return QString();

    // The entry this report wrote: its stored number while it is still its own; the entries of
    // other reports of the operation at the same moment are theirs.
    auto eliminarEntradas = [&](const char *campo, const QString &tipo) -> QString {
        const int guardado = partes::Entero(*Parte, campo);
        if (!produccion::MovimientoPropio(guardado, *Parte, {tipo})) return QString();
        if (!MDAlmacen->EliminarMovimiento(guardado))
            return QStringLiteral("¡Movimiento ") + QString::number(guardado) + QStringLiteral(" no eliminado!");
        return QString();
    };
    QString motivo;
    if (EsUltimaOperacion(orden, secuencia)) motivo = eliminarEntradas("NumeroMovimientoEntrada", QStringLiteral("EOF"));
    if (motivo.isEmpty()) motivo = eliminarEntradas("NumeroMovimientoDefect", QStringLiteral("EDF"));
    if (!motivo.isEmpty()) return motivo;

    for (const QString &texto : partes::Texto(*Parte, "NumeroMovimientoSalida").split(kCRLF)) {
        const int n = int(ConvertirTextoEnReal(texto.trimmed(), QString()));
        if (n <= 0) continue;
        // A number now of another document's or another report's movement was removed before.
        if (!produccion::MovimientoPropio(n, *Parte, {QStringLiteral("SOF"), QStringLiteral("EDE")})) continue;
        if (almacen::Ejecutar(QStringLiteral("DELETE FROM PARTMAT   WHERE NumeroMovimiento = ") + Literal(QString::number(n)),
                              QStringLiteral("Silenciosa"))
                .fallo)
            return QStringLiteral("¡Parte de materiales del movimiento ") + QString::number(n) + QStringLiteral(" no eliminado!");
        if (!MDAlmacen->EliminarMovimiento(n)) return QStringLiteral("¡Movimiento ") + QString::number(n) + QStringLiteral(" no eliminado!");
    }
    // Nothing of the posting is left: a later posting starts afresh.
    Parte->Edit();
    Parte->FieldByName(QStringLiteral("NumeroMovimientoEntrada"))->SetAsInteger(0);
    Parte->FieldByName(QStringLiteral("NumeroMovimientoDefect"))->SetAsInteger(0);
    Parte->FieldByName(QStringLiteral("NumeroMovimientoSalida"))->SetAsString(QString());
    Parte->Post();
    return QString();
}
