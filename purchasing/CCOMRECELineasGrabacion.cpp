// TfCCOMRECE: a line's post. Before it: the checks, the cost base of automatic tariffs, the
// unit of work, the stored line's movements undone and the line's stock movement and
// consignment transfers written, the production links. After it: the purchase-order line's
// state, the eco-tax lines, the accounting entry, the end of the unit of work, the inspection
// reports and the automatic tariffs.
//
// A line post owns its unit of work unless the order import or the header's re-post of its
// lines owns one; a unit that some other operation left open is used as it is (the line and
// its movements stand or fall with it) and left to that operation to end; a unit already
// failed takes no line.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "production/Prodmodu.h"
#include "purchasing/CCommodu.h"
#include "warehouse/Almamodu.h"

#include <cmath>
#include <utility>

namespace {

bool EsLineaAutomatica(const TDataSet *Lineas)
{
    return EnteroCampo(Lineas, QStringLiteral("Linea")) >= recepcion::kPrimeraLineaEco;
}

} // namespace

void TfCCOMRECE::Table2BeforePost()
{
    Table2->OnPostError = nullptr;
    EstadoAnterior = Table2->State();
    // A line brought in from an exchange file arrives without invoice: the invoice that marked
    // it belongs to the sending company's books, not to these.
    if (EsImportacionDatos && EstadoAnterior == TDataSetState::dsInsert) Table2->FieldByName(QStringLiteral("NumeroFactura"))->Clear();
    TraspasoLeido = false;
    CaducidadVaciaEscrita = false;
    if (!ValidarDatosEntrada(nullptr, nullptr)) Abort();
    const bool edicion = EstadoAnterior == TDataSetState::dsEdit;
    const bool automatica = EsLineaAutomatica(Table2);
    // Lines from 9000 on are the automatic ones; a new line never takes such a number.
    if (!edicion && automatica) {
        MensajeSegunSilencio(recepcion::kMaximoLineas);
        Abort();
    }
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));

    // 2. The cost the automatic tariffs start from.
    if (recepcion::ParametroAlmacen("RecalculoTarifaAuto") == QLatin1String("SI")) {
        PrecioBase = 0;
        const QString tipo = recepcion::ParametroAlmacen("TipoPrecioRecalculoTarifa");
        if (tipo == QLatin1String("Precio Medio"))
            PrecioBase = recepcion::Almacen().PrecioMedio(articulo);
        else if (tipo == QLatin1String("Precio Compra"))
            PrecioBase = recepcion::Almacen().UltimoPrecioCompra(articulo, QString());
        else if (tipo == QLatin1String("Precio Standard"))
            PrecioBase = recepcion::Numero(recepcion::Valor(QStringLiteral("SELECT PrecioStandard FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo)));
    }

    // 3. The unit of work.
    const bool unidadDeOtro = EsImportacionPedidos || HayQueModificarLinea;
    if (ErrorEnTransaccion) {
        if (!unidadDeOtro) MensajeSegunSilencio(recepcion::kTransaccionIncompleta);
        Abort();
    }
    m_unidadPropiaLinea = false;
    if (!unidadDeOtro && !TransaccionEnCurso) {
        if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
        if (!fGENEINIC->IniciarTransaccion()) {
            MensajeSegunSilencio(recepcion::kTransaccionIncompleta);
            Abort();
        }
        m_unidadPropiaLinea = true;
    }

    try {
        // 4. What the stored line had.
        const int registro = EnteroCampo(Table2, QStringLiteral("NumeroRegistro"));
        const int linea = EnteroCampo(Table2, QStringLiteral("Linea"));
        if (edicion) {
            if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistro"));
            DatosAntTable2 = ModuloDatos->MirarRegistro(Table2, QString::number(registro) + u';' + QString::number(linea),
                                                        QStringLiteral("CodigoArticulo;Destino;NumeroMovimiento"));
        } else {
            DatosAntTable2 = Variant::fromArray({Variant(articulo), Variant(TextoCampo(Table2, QStringLiteral("Destino"))),
                                                 Variant(EnteroCampo(Table2, QStringLiteral("NumeroMovimiento")))});
        }

        // The automatic lines move no stock and report nothing.
        if (!automatica) {
            // 5. The stored line's movements go.
            if (edicion && (!EliminarMovimientoLinea() || !EliminarMovimientosConsignacion())) AbortarGrabacionLinea(QString());
            // 6. The line's own movements.
            if (!InsertarMovimientoLinea() || !TraspasarComponentesConsignacion())
                AbortarGrabacionLinea(QStringLiteral("¡ Movimiento no registrado !"));
        }

        // 7. The header's supplier.
        Table2->FieldByName(QStringLiteral("CodigoProveedor"))->SetValue(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->Value());

        // 8. Manufacturing and work orders.
        if (!automatica) {
            bool enlazada = false;
            try {
                enlazada = EnlazarProduccionLinea(edicion);
            } catch (const ENoDisponible &e) {
                MensajeSegunSilencio(e.Message());
            }
            if (!enlazada) AbortarGrabacionLinea(QString());
        }
    } catch (const EAbort &) {
        throw;
    } catch (...) {
        // Whatever else went wrong goes to the kernel's handler, and nothing of the line stays.
        recepcion::MarcarUnidadFallida();
        recepcion::TerminarUnidadLinea(m_unidadPropiaLinea);
        throw;
    }
    // A new line without expiry is written without one (not with the column's zero date).
    if (EstadoAnterior == TDataSetState::dsInsert) {
        TField *caducidad = Table2->FieldByName(QStringLiteral("FechaCaducidad"));
        if (!caducidad->IsNull() && caducidad->AsDateTime() == 0) caducidad->Clear();
        CaducidadVaciaEscrita = caducidad->IsNull();
    }
    if (m_unidadPropiaLinea) {
        // A post the data layer refuses (key taken, row changed or locked elsewhere) takes the
        // line's movements back with it.
        Table2->OnPostError = [this](TDataSet *, EDatabaseError &, TDataAction &) {
            if (!m_unidadPropiaLinea) return;
            recepcion::MarcarUnidadFallida();
            recepcion::TerminarUnidadLinea(m_unidadPropiaLinea);
        };
    }
}

void TfCCOMRECE::AbortarGrabacionLinea(const QString &Mensaje)
{
    if (!Mensaje.isEmpty()) MensajeSegunSilencio(Mensaje);
    recepcion::MarcarUnidadFallida();
    // The line keeps the movement it had: the one written here goes back with the unit of work.
    const Variant anterior = EstadoAnterior == TDataSetState::dsEdit ? recepcion::Elemento(DatosAntTable2, 2) : Variant(0);
    Table2->FieldByName(QStringLiteral("NumeroMovimiento"))->SetAsInteger(int(recepcion::Numero(anterior.toString())));
    recepcion::TerminarUnidadLinea(m_unidadPropiaLinea);
    Abort();
}

bool TfCCOMRECE::EliminarMovimientoLinea()
{
    const Variant numero = Table2->State() == TDataSetState::dsEdit
        ? recepcion::Elemento(DatosAntTable2, 2)
        : Table2->FieldByName(QStringLiteral("NumeroMovimiento"))->Value();
    bool ok = false;
    const int movimiento = numero.toString().trimmed().toInt(&ok);
    return recepcion::Almacen().EliminarMovimiento(ok ? movimiento : 0);
}

bool TfCCOMRECE::InsertarMovimientoLinea()
{
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo")).trimmed();
    // Production references move nothing here; neither does a line without an article.
    if (!EsArticuloSinPrefijo(articulo)) {
        Table2->FieldByName(QStringLiteral("NumeroMovimiento"))->SetAsInteger(0);
        return true;
    }
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
    const auto numero = [this](const char *c) { return Table2->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    const bool alternativa = recepcion::Almacen().TieneUnidadAlternativa(articulo, QStringLiteral("Compra"));
    const double cantidad = numero(alternativa ? "Cantidad2" : "Cantidad");
    const QString tipo = cantidad < 0 ? QStringLiteral("SDC") : QStringLiteral("EC");
    const double cambio = Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    const double importe = ModuloDatos->ValorAlCambio(numero("Importe"), cambio, QString());
    double precio;
    if (!alternativa && numero("Dto1") == 0 && numero("Dto2") == 0 && numero("Dto3") == 0) {
        precio = ModuloDatos->ValorAlCambio(numero("Precio"), cambio, QStringLiteral("SinRedondeo"));
    } else {
        precio = importe / cantidad;
        if (!std::isfinite(precio)) precio = 0;
    }
    int movimiento = 0;
    QString error;
    if (!recepcion::Almacen().InsertarMovimiento(articulo, Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(),
                                      Table1->FieldByName(QStringLiteral("Hora"))->AsDateTime(), tipo,
                                      EnteroCampo(Table1, QStringLiteral("CodigoProveedor")),
                                      TextoCampo(Table2, QStringLiteral("CodigoAlmacenEntrada")), std::fabs(cantidad), precio,
                                      std::fabs(importe), EnteroCampo(Table2, QStringLiteral("NumeroRegistro")),
                                      EnteroCampo(Table2, QStringLiteral("Linea")), TextoCampo(Table2, QStringLiteral("NumeroLote")),
                                      Table2->FieldByName(QStringLiteral("FechaCaducidad"))->AsDateTime(),
                                      TextoCampo(Table2, QStringLiteral("Version")), QString(),
                                      TextoCampo(Table2, QStringLiteral("Ubicacion")), movimiento, error))
        return false;
    Table2->FieldByName(QStringLiteral("NumeroMovimiento"))->SetAsInteger(movimiento);
    return true;
}

void TfCCOMRECE::Table2AfterPost()
{
    Table2->OnPostError = nullptr;
    const int registro = EnteroCampo(Table2, QStringLiteral("NumeroRegistro"));
    const int lineaGrabada = EnteroCampo(Table2, QStringLiteral("Linea"));
    const bool agregada = EstadoAnterior == TDataSetState::dsInsert && m_unidadPropiaLinea && lineaGrabada == LineaAgregada;
    UltimaLineaAgregada = 0;
    // 1. An automatic line: only the totals change.
    if (EsLineaAutomatica(Table2)) {
        recepcion::TerminarUnidadLinea(m_unidadPropiaLinea);
        RefrescarTotalesRegistro();
        return;
    }
    PermitirTable2CalcFields = false;
    const QString documento = recepcion::DocumentoLinea(Table2);
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const double precio = Table2->FieldByName(QStringLiteral("Precio"))->AsFloat();

    // 2. A line without expiry keeps it empty: a row rewritten without one holds the column's
    // zero date, which is no date, and is given NULL; a new line was written with NULL.
    const bool caducidadEscrita = std::exchange(CaducidadVaciaEscrita, false);
    if (TField *caducidad = Table2->FieldByName(QStringLiteral("FechaCaducidad"));
        !caducidadEscrita && (caducidad->IsNull() || caducidad->AsDateTime() == 0)) {
        bool fallida = false;
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LENTRADA SET FechaCaducidad = NULL WHERE NumeroRegistro = ")
                                               + QString::number(registro) + QStringLiteral(" AND Linea = ")
                                               + QString::number(EnteroCampo(Table2, QStringLiteral("Linea"))),
                                           QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
        if (fallida) recepcion::MarcarUnidadFallida();
    }

    // 3. The purchase-order line the goods answer.
    const int pedido = EnteroCampo(Table2, QStringLiteral("NumeroPedido"));
    if (pedido != 0 && !EsImportacionPedidos && ModuloDatos
        && ModuloDatos->HaCambiadoValorCampo(Table2, QStringLiteral("Cantidad;Cantidad2"), DatosAnteriores2)) {
        if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.ActualizarSituacionPedido"));
        MDCompras->ActualizarSituacionPedido(pedido, EnteroCampo(Table2, QStringLiteral("LineaPedido")));
    }
    // 4. The eco-tax lines follow the ordinary ones; a rebuild that fails takes the line back.
    const bool lineasEco = recepcion::ParametroCompras("TieneImpuestoEcologico") == QLatin1String("SI");
    if (lineasEco && !RegenerarLineasImpuestoEcologico()) recepcion::MarcarUnidadFallida();
    // 5. Without eco-tax lines the post changed no other line of the receipt: the posted line
    // is read again alone, not the receipt's whole range of lines.
    CamposModificados.clear();
    if (!EsImportacionPedidos) RefrescarTotalesRegistro(!lineasEco);
    // 6. The receipt's accounting entry.
    if (recepcion::ParametroContabilidad("ContabilAutoRecepciones") == QLatin1String("SI")) {
        if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.ModificarAsientoRegistroEntrada"));
        if (!MDCompras->ModificarAsientoRegistroEntrada(registro, 0, 0)) {
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible modificar el asiento del registro de entrada!"));
            recepcion::MarcarUnidadFallida();
        }
    }
    // 7. The end of the line's own unit of work; what it took back is read again.
    if (!EsImportacionPedidos && !HayQueModificarLinea) {
        if (recepcion::TerminarUnidadLinea(m_unidadPropiaLinea)) {
            // A new line of its own unit of work, written: the receipt's last line for the next append.
            if (agregada && !EsImportacionDatos && lineaGrabada <= recepcion::kUltimaLineaOrdinaria) {
                RegistroUltimaLineaAgregada = registro;
                UltimaLineaAgregada = lineaGrabada;
            }
        } else if (!TransaccionEnCurso) {
            TModuloDatos::RefrescarTabla(Table2);
            RefrescarTotalesRegistro();
        }
    }
    // 8. Inspection reports, after the commit: the line stays whatever happens to them.
    const QString generar = recepcion::ParametroCalidad("GenerarInfInspRecepcion");
    if (generar == QLatin1String("SI") || generar == QLatin1String("OP")) {
        const QString modo = generar == QLatin1String("SI") ? QStringLiteral("Generar,Cumplimentar por Frecuencia")
                                                            : QStringLiteral("Generar,Cumplimentar por Frecuencia,Opcional");
        try {
            if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion.GenerarInformeInspeccion"));
            if (EstadoAnterior == TDataSetState::dsEdit) {
                QString respuesta;
                ConfirmacionSegunSilencio(QStringLiteral("¡La entrada puede tener Informes de Inspección asociados!. ¿Desea generarlos "
                                                         "de nuevo?. (Si contesta NO debería ajustarlos manualmente)."),
                                          QStringLiteral("NO"), respuesta);
                if (respuesta == QLatin1String("SI")) {
                    if (recepcion::TieneInspeccionesTerminadas(documento)) {
                        MensajeInformacionSegunSilencio(
                            QStringLiteral("La línea tiene Inspecciones asociadas que están Cumplimentadas. Deberá ajustarlas manualmenete."));
                    } else {
                        MDProduccion->EliminarInformeInspeccion(documento);
                        MDProduccion->GenerarInformeInspeccion(documento, modo);
                    }
                }
            } else if (EstadoAnterior == TDataSetState::dsInsert) {
                MDProduccion->GenerarInformeInspeccion(documento, modo);
            }
        } catch (const ENoDisponible &e) {
            MensajeSegunSilencio(e.Message());
        }
    }
    // 9.
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table2);
    // 10. The article's automatic tariffs when its price moved.
    if (recepcion::ParametroAlmacen("RecalculoTarifaAuto") == QLatin1String("SI") && std::fabs(precio - PrecioBase) > 0.00001)
        recepcion::Almacen().RecalculaTarifaAuto(articulo);
    // 11.
    PermitirTable2CalcFields = true;
}

void TfCCOMRECE::RefrescarTotalesRegistro(bool SoloLinea)
{
    // The header that re-posts its lines reads itself again once they are all done.
    if (HayQueModificarLinea || Table1->Eliminando() || Table1->State() != TDataSetState::dsBrowse || Table2->State() != TDataSetState::dsBrowse
        || !ModuloDatos)
        return;
    // The header's row is read again in place, and the lines' window where it stands: the same
    // rows, totals and line as reading the header again and finding the line, without reading
    // the header's window and the lines' range anew.
    if (Table1->RefrescarRegistro()) {
        if (!SoloLinea || !Table2->RefrescarRegistro()) Table2->Refresh();
        return;
    }
    const Variant linea = ModuloDatos->GetPosicion(Table2);
    TModuloDatos::RefrescarTabla(Table1);
    if (!linea.isNull() && !ModuloDatos->GotoPosicion(Table2, linea)) Table2->Last();
}
