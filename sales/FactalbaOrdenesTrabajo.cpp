// TfFACTALBA: lines brought from a work order and from an article's components. The work-order
// import values the order in the valuation proposal and writes its rows as note lines, all of
// them in one unit of work: a refused row is reported with its reason and the import goes back
// whole; only then may the order be closed. The component lines explode the current line's
// article into one line per component of its route.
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
    if (almacen::PrimerValor(QStringLiteral("SELECT Situacion FROM ORDENF WHERE NumeroOrden = ") + textoOrden).trimmed()
        == QLatin1String("Cerrada")) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("La orden está cerrada. ¿Está seguro de que desea continuar?"), QStringLiteral("NO"),
                                  respuesta);
        if (respuesta != QLatin1String("SI")) return;
    }

    const std::unique_ptr<TfFactpvot> propuesta(new TfFactpvot(this));
    propuesta->EditNumeroOrden->SetText(textoOrden);
    propuesta->CodigoCliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    propuesta->Fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    propuesta->CodigoMoneda = EnteroCampo(Table1, QStringLiteral("CodigoMoneda"));
    propuesta->CambioMoneda = Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    propuesta->CalcularPropuesta();
    if (propuesta->ShowModal() != TModalResult::mrOk) return;

    // Every row or none.
    TKRMTable *filas = propuesta->Temporal;
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    const int agente = EnteroCampo(Table1, QStringLiteral("CodigoAgente"));
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    bool escrita = false;
    QString motivo;
    EsImportacionOT = true;
    {
        UnidadTrabajoServicio unidad;
        bool hayLineas = false;
        try {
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
            escrita = unidad.Terminar(true);
            if (!escrita) motivo = QStringLiteral("¡ Algunos datos no han sido registrados !");
        } catch (const std::exception &e) {
            CancelarLinea(Table2);
            unidad.Deshacer();
            motivo = ExceptionMessage(e);
            if (motivo.isEmpty()) motivo = QString::fromUtf8(e.what());
        }
    }
    EsImportacionOT = false;
    NumeroOrdenSinValorar = 0;
    if (!escrita) {
        TModuloDatos::RefrescarTabla(Table2);
        MensajeSegunSilencio(QStringLiteral("Imposible grabar el registro. Motivo: ") + motivo);
        return;
    }
    TModuloDatos::RefrescarTabla(Table1);

    // Closing the order, only once its lines are written.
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
    almacen::Ejecutar(QStringLiteral("UPDATE ORDENF SET FechaFinal = ") + almacen::LiteralFecha(ConvertirTextoEnRealSimple(final))
                      + QStringLiteral(", Situacion = ") + almacen::Literal(QStringLiteral("Cerrada"))
                      + QStringLiteral(" WHERE NumeroOrden = ") + textoOrden);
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
