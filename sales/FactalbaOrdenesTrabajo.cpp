// TfFACTALBA: lines brought from a work order and from an article's components. The work-order
// import values the order in the valuation proposal and writes its rows as note lines, all of
// them in one unit of work that reads the order's row again, locked, before the first line: an
// order closed meanwhile by another workstation is written only once the user confirms it, and
// one deleted meanwhile not at all. A refused row is reported with its reason and the import
// goes back whole; only then may an order still open be closed, and a refused close is told.
// The component lines explode the current line's article into one line per component of its
// route.
#include "sales/Factalba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "production/ProduccionSQL.h"
#include "sales/PedimoduSQL.h"
#include "sales/Factpvot.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QRegularExpression>

#include <memory>
#include <stdexcept>

namespace {

void CancelarLinea(TDataSet *Tabla)
{
    try {
        if (Tabla->State() == TDataSetState::dsEdit || Tabla->State() == TDataSetState::dsInsert) Tabla->Cancel();
    } catch (const std::exception &) {
    }
}

// The grid column of a field made the selected one.
void SeleccionarColumna(TKRMDBGrid *Grid, const QString &Campo)
{
    int visible = 0;
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        const TColumn *c = Grid->Columns()[i];
        if (!c->Visible()) continue;
        if (c->FieldName() == Campo) {
            Grid->SetSelectedIndex(visible);
            return;
        }
        ++visible;
    }
}

bool EsOrdenCerrada(const QString &Situacion)
{
    return Situacion.trimmed() == QLatin1String("Cerrada");
}

// The order's situation as it stands, read outside any lock.
QString SituacionOrdenTrabajo(const QString &Orden)
{
    return almacen::PrimerValor(QStringLiteral("SELECT Situacion FROM ORDENF WHERE NumeroOrden = ") + Orden);
}

// A closed order goes on only with the user's word; Confirmada tells that it was given.
bool ConfirmarOrdenCerrada(const QString &Situacion, bool &Confirmada)
{
    if (!EsOrdenCerrada(Situacion)) return true;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("La orden está cerrada. ¿Está seguro de que desea continuar?"), QStringLiteral("NO"), respuesta);
    Confirmada = respuesta == QLatin1String("SI");
    return Confirmada;
}

// The server's text of a refused statement, without the SQL service's heading.
QString MotivoSentencia(const QString &Texto)
{
    static const QString marca = QStringLiteral("Motivo: ");
    const qsizetype i = Texto.indexOf(marca);
    return i < 0 ? Texto : Texto.mid(i + marca.size());
}

} // namespace

void TfFACTALBA::ImportarunaOrdendeTrabajo1Click(QObject *)
{
    if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.PorcentajeIVAVenta"));
    const Variant elegido = fGENEINIC->BuscarRegistro(QStringLiteral("ORDENF"), 0, QString());
    if (!elegido.isArray() || elegido.count() == 0) return;
    int orden = 0;
    if (!produccion::EnteroDe(elegido[0].toString(), orden) || orden == 0) return;
    const QString textoOrden = QString::number(orden);
    // A closed order is billed only when the user says so; asked again when another workstation
    // closes it while the proposal is on screen.
    bool cerradaConfirmada = false;
    if (!ConfirmarOrdenCerrada(SituacionOrdenTrabajo(textoOrden), cerradaConfirmada)) return;

    const std::unique_ptr<TfFactpvot> propuesta(new TfFactpvot(this));
    propuesta->EditNumeroOrden->SetText(textoOrden);
    propuesta->CodigoCliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    propuesta->Fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    propuesta->CodigoMoneda = EnteroCampo(Table1, QStringLiteral("CodigoMoneda"));
    propuesta->CambioMoneda = Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    propuesta->CalcularPropuesta();
    if (propuesta->ShowModal() != TModalResult::mrOk) return;

    // Every row or none, with the order's row locked from before the first line to the end.
    TKRMTable *filas = propuesta->Temporal;
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    const int agente = EnteroCampo(Table1, QStringLiteral("CodigoAgente"));
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    enum class Resultado { Escrita, Fallida, Cerrada, Inexistente };
    QString motivo;
    const auto escribir = [&]() {
        EsImportacionOT = true;
        Resultado resultado = Resultado::Fallida;
        UnidadTrabajoServicio unidad;
        bool hayLineas = false;
        try {
            const almacen::Respuesta leida = almacen::Ejecutar(QStringLiteral("SELECT NumeroOrden, Situacion FROM ORDENF")
                                                                   + pedidos::BloqueoLectura() + QStringLiteral(" WHERE NumeroOrden = ")
                                                                   + textoOrden,
                                                               QStringLiteral("Silenciosa"));
            if (leida.fallo) throw std::runtime_error(MotivoSentencia(leida.texto).toStdString());
            const QString ordenLeida = leida.PrimeraFila();
            if (ordenLeida.isEmpty()) resultado = Resultado::Inexistente;
            else if (!cerradaConfirmada && EsOrdenCerrada(ordenLeida.section(u'|', 1))) resultado = Resultado::Cerrada;
            if (resultado != Resultado::Fallida) {
                // Nothing written: the unit ends empty.
                unidad.Terminar(false);
                EsImportacionOT = false;
                return resultado;
            }
            for (filas->First(); !filas->Eof(); filas->Next()) {
                const auto fila = [filas](const char *c) { return filas->FieldByName(QString::fromLatin1(c)); };
                if (!hayLineas && fila("Importe")->AsFloat() == 0) {
                    const QString primera = fila("DescripcionAmpliada")->AsString().split(QRegularExpression(QStringLiteral("[\r\n]"))).value(0);
                    int sinValorar = 0;
                    if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("OT"), primera), sinValorar))
                        throw std::runtime_error("'" + primera.toStdString() + "' no es una referencia de Orden de Trabajo");
                    NumeroOrdenSinValorar = sinValorar;
                }
                const QString articulo = fila("CodigoArticulo")->AsString();
                const double cantidad = fila("Cantidad")->AsFloat();
                Table2->Append();
                const auto campo = [this](const char *c) { return Table2->FieldByName(QString::fromLatin1(c)); };
                campo("CodigoArticulo")->SetAsString(articulo);
                campo("Descripcion")->SetAsString(fila("Descripcion")->AsString());
                campo("DescripcionAmpliada")->SetAsString(fila("DescripcionAmpliada")->AsString());
                campo("Cantidad")->SetAsFloat(cantidad);
                campo("Precio")->SetAsFloat(fila("PrecioVenta")->AsFloat());
                for (const char *c : {"Dto1", "Dto2", "Dto3", "Importe"}) campo(c)->SetAsFloat(fila(c)->AsFloat());
                campo("PorcentajeIVA")->SetAsFloat(MDAlmacen->PorcentajeIVAVenta(cliente, articulo, ModalidadIVASerie));
                campo("PorcentajeRgo")->SetAsFloat(MDAlmacen->PorcentajeRgoVenta(cliente, articulo, ModalidadIVASerie));
                campo("TipoComision")->SetAsString(MDAlmacen->TipoComisionVenta(articulo));
                campo("Comision")->SetAsFloat(MDAlmacen->ComisionVenta(cliente, agente, articulo, cantidad, fecha));
                PostearLinea();
                if (EnEdicion(Table2) || ErrorEnTransaccion) throw std::runtime_error("¡ Algunos datos no han sido registrados !");
                hayLineas = true;
            }
            resultado = unidad.Terminar(true) ? Resultado::Escrita : Resultado::Fallida;
            if (resultado == Resultado::Fallida) motivo = QStringLiteral("¡ Algunos datos no han sido registrados !");
        } catch (const std::exception &e) {
            CancelarLinea(Table2);
            unidad.Deshacer();
            motivo = ExceptionMessage(e);
            if (motivo.isEmpty()) motivo = QString::fromUtf8(e.what());
        }
        EsImportacionOT = false;
        NumeroOrdenSinValorar = 0;
        return resultado;
    };
    Resultado resultado = escribir();
    // Closed by another workstation meanwhile: asked outside the unit of work, then written again.
    while (resultado == Resultado::Cerrada) {
        if (!ConfirmarOrdenCerrada(QStringLiteral("Cerrada"), cerradaConfirmada)) return;
        resultado = escribir();
    }
    if (resultado == Resultado::Inexistente) {
        TModuloDatos::RefrescarTabla(Table2);
        MensajeSegunSilencio(QStringLiteral("¡No existe la Orden de Trabajo!"));
        return;
    }
    if (resultado != Resultado::Escrita) {
        TModuloDatos::RefrescarTabla(Table2);
        MensajeSegunSilencio(QStringLiteral("Imposible grabar el registro. Motivo: ") + motivo);
        return;
    }
    TModuloDatos::RefrescarTabla(Table1);

    // Closing the order, only once its lines are written and when it is not closed already.
    if (EsOrdenCerrada(SituacionOrdenTrabajo(textoOrden))) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea terminar la Orden ") + textoOrden + u'?', QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    const QString fechaNota = DateToStr(fecha);
    QString final = fechaNota;
    PreguntaSegunSilencio(QStringLiteral("Fecha de terminación de la Orden ") + textoOrden + u'.', final);
    for (int intento = 0; !ValidarFecha(final, QStringLiteral("final de Orden")) && intento < 20; ++intento) {
        final = fechaNota;
        PreguntaSegunSilencio(QStringLiteral("Fecha de terminación de la Orden ") + textoOrden + u'.', final);
    }
    if (!ValidarFecha(final, QStringLiteral("final de Orden"))) return;
    const almacen::Respuesta cierre =
        almacen::Ejecutar(QStringLiteral("UPDATE ORDENF SET FechaFinal = ") + almacen::LiteralFecha(ConvertirTextoEnRealSimple(final))
                              + QStringLiteral(", Situacion = ") + almacen::Literal(QStringLiteral("Cerrada"))
                              + QStringLiteral(" WHERE NumeroOrden = ") + textoOrden,
                          QStringLiteral("Silenciosa"));
    if (cierre.fallo) MensajeSegunSilencio(QStringLiteral("Imposible grabar el registro. Motivo: ") + MotivoSentencia(cierre.texto));
}

void TfFACTALBA::pbAgregar2_ComponentesClick(QObject *)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.VersionARuta"));
    if (!Table2->Active() || Table2->IsEmpty()) return;
    const double cantidad = Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const QString ruta = MDAlmacen->VersionARuta(articulo, TextoCampo(Table2, QStringLiteral("Version")), QString());
    const auto componentes = produccion::Consulta(QStringLiteral("SELECT CodigoComponente, Cantidad   FROM COMPONEN   WHERE CodigoArticulo = ")
                                                  + almacen::Literal(articulo) + QStringLiteral("  AND CodigoRuta = ")
                                                  + almacen::Literal(ruta));
    for (; componentes && !componentes->Eof(); componentes->Next()) {
        try {
            Table2->Append();
            SeleccionarColumna(DBGrid1, QStringLiteral("CodigoArticulo"));
            Table2->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(componentes->Fields().at(0)->AsString());
            SeleccionarColumna(DBGrid1, QStringLiteral("Cantidad"));
            Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(produccion::NumeroDe(componentes->Fields().at(1)->Value()) * cantidad);
            GrabarDatos(Table2);
        } catch (const std::exception &e) {
            QString motivo = ExceptionMessage(e);
            if (motivo.isEmpty()) motivo = QString::fromUtf8(e.what());
            MensajeSegunSilencio(QStringLiteral("Imposible grabar el registro. Motivo: ") + motivo);
            CancelarLinea(Table2);
        }
    }
    CancelarLinea(Table2);
}
