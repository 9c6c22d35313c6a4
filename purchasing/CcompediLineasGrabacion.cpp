// TfCCOMPEDI: around a line's post: the question before editing a received line, the checks,
// the default work part of a subcontracted operation, the header's state and the line's
// inspection reports.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "production/CALIMODU.h"
#include "production/Prodmodu.h"
#include "purchasing/CCommodu.h"

namespace {

// A part of a typed reference as a whole number, 0 when it is not one.
qint64 ParteEntera(const QString &Parte, const QString &Referencia)
{
    bool ok = false;
    // Text that is not a whole number, such as "12a" or an empty part, leaves ok false and gives
    // 0, so only digits can reach the SQL built from it.
    const qint64 n = ObtenerParteReferencia(Parte, Referencia).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

Variant ElementoGrabacion(const Variant &fila, int i)
{
    // Covers an answer that is not an array or is shorter than expected; the caller then gets
    // null, whose text is no reference.
    return fila.isArray() && i < fila.count() ? fila[i] : Variant::null();
}

} // namespace

bool TfCCOMPEDI::GenerarInformesLineas()
{
    // Without the quality module, with its parameters closed or with no such field, the answer is
    // no and the post goes on without reports.
    const TField *f = MDCalidad && MDCalidad->Parametros->Active()
        ? MDCalidad->Parametros->FindField(QStringLiteral("GenerarInfInspPedidoC"))
        : nullptr;
    return f && f->AsString() == QLatin1String("SI");
}

void TfCCOMPEDI::Table2BeforeEdit()
{
    // Overwrites the position a deletion would have saved: both events share this field.
    ClaveAnterior2 = ModuloDatos ? ModuloDatos->GetPosicion(Table2) : Variant::null();
    if (TextoCampo(Table2, "Estado") == QLatin1String("Terminado")) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("La línea de pedido está completamente recepcionada. ¿Desea continuar en cualquier caso?"),
                                  QStringLiteral("NO"), respuesta);
        // Raised before the edit begins, so the line stays as it was. DBGrid1EditButtonClick
        // catches it; DBGrid1DblClick lets it pass and opens no search.
        if (respuesta != QLatin1String("SI")) Abort();
    }
}

// Runs in a fixed order: the checks and the questions come first, then the old work part is
// deleted, and the new one is made last. An Abort in the first stage therefore leaves the work
// parts untouched.
void TfCCOMPEDI::Table2BeforePost()
{
    // A header change posts its lines with this reason set; they skip the checks here and the
    // reports in Table2AfterPost.
    if (MotivoGrabacion == QLatin1String("ModificacionCabecera")) return;
    // Kept because the table has left the edit or insert state by the time Table2AfterPost needs
    // to know which it was.
    EstadoAnterior = Table2->State();
    // Lowered first, so that a yes given for an earlier post that was then refused does not carry
    // over to this one.
    RegenerarInformes = false;
    if (!ValidarDatos(nullptr, nullptr)) Abort();
    const QString articulo = TextoCampo(Table2, "CodigoArticulo");
    // What the post will need is checked before anything is changed.
    if (EsReferenciaOF(articulo)) ComprobarParteSubcontratacion();
    if (GenerarInformesLineas()) {
        if (EstadoAnterior == TDataSetState::dsEdit) {
            QString respuesta;
            ConfirmacionSegunSilencio(QStringLiteral("¡La línea del pedido puede tener Informes de Inspección asociados!. ¿Desea "
                                                     "generarlos de nuevo?. (Si contesta NO debería ajustarlos manualmente)."),
                                      QStringLiteral("NO"), respuesta);
            RegenerarInformes = respuesta == QLatin1String("SI");
        } else {
            // A new line has no earlier reports to lose, so nothing is asked.
            RegenerarInformes = true;
        }
        if (RegenerarInformes) ComprobarInformesInspeccion();
    }
    if (EstadoAnterior == TDataSetState::dsEdit && ModuloDatos)
        DatosAntTable2 = ModuloDatos->MirarRegistro(Table2,
                                                    QString::number(Table2->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger()) + u';'
                                                        + QString::number(Table2->FieldByName(QStringLiteral("Linea"))->AsInteger()),
                                                    QStringLiteral("CodigoArticulo;Destino"));
    else
        DatosAntTable2 = Variant::fromArray({Variant(articulo), Variant(TextoCampo(Table2, "Destino"))});
    if (!DatosAntTable2.isArray()) return;
    // The work part of the reference the line had goes; the reference posted gets its own.
    const QString anterior = ElementoGrabacion(DatosAntTable2, 0).toString();
    // The deletion must come before the new part: when the reference has not changed, both act on
    // the same order and sequence.
    if (EsReferenciaOF(anterior) && EstadoAnterior == TDataSetState::dsEdit) EliminarParteSubcontratacion(anterior);
    if (EsReferenciaOF(articulo)) GenerarParteSubcontratacion();
}

// Only throws. Table2BeforePost calls it ahead of any change, and GenerarParteSubcontratacion
// again before using the module.
void TfCCOMPEDI::ComprobarParteSubcontratacion()
{
    if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion"));
}

// Lets a missing module stop the post now, instead of showing up in Table2AfterPost when the row
// is already written.
void TfCCOMPEDI::ComprobarInformesInspeccion()
{
    // The reports are made after the post by the production data module.
    if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion.GenerarInformeInspeccion"));
}

void TfCCOMPEDI::GenerarParteSubcontratacion()
{
    ComprobarParteSubcontratacion();
    const QString articulo = TextoCampo(Table2, "CodigoArticulo");
    // The header's date, not today's: EliminarParteSubcontratacion looks for the part by this same
    // field.
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const TDateTime ahora = Time();
    // The line is not posted without its operation's starting report.
    if (!MDProduccion->GenerarPartePorDefecto(0, int(ParteEntera(QStringLiteral("OF"), articulo)),
                                              int(ParteEntera(QStringLiteral("SEC"), articulo)), fecha, ahora, fecha, ahora,
                                              QStringLiteral("Iniciar Operacion")))
        Abort();
}

// Removes only the part that matches the order's date, the given degree of progress and worker 0;
// other parts of the operation stay. For "OF:1520/10" the filter is order 1520 and sequence 10.
void TfCCOMPEDI::EliminarParteSubcontratacion(const QString &Articulo)
{
    const TField *fecha = Table1->FieldByName(QStringLiteral("Fecha"));
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("DELETE FROM PARTE   WHERE NumeroOrden = ") + QString::number(ParteEntera(QStringLiteral("OF"), Articulo))
            + QStringLiteral("  AND NumeroSecuencia = ") + QString::number(ParteEntera(QStringLiteral("SEC"), Articulo))
            + QStringLiteral("  AND Fecha = ") + (fecha->IsNull() ? QStringLiteral("NULL") : ConvertirVariantEnTexto(fecha->Value(), QString()))
            + QStringLiteral("  AND GradoAvance = ") + ConvertirVariantEnTexto(Variant(QStringLiteral("1")), QString())
            + QStringLiteral("  AND CodigoOperario = 0"),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // The exception stops whatever is under way, the post from Table2BeforePost or the deletion
    // from Table2BeforeDelete.
    if (resultado.startsWith(QLatin1String("Error"))) DatabaseError(resultado);
}

void TfCCOMPEDI::Table2AfterPost()
{
    // Both are cleared ahead of the return below, so lines posted by a header change clear them as
    // well.
    CamposModificados.clear();
    DibujoLineas.clear();
    if (MotivoGrabacion == QLatin1String("ModificacionCabecera")) return;
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table2);
    // Both numbers are read before RefrescarCabecera, so the key of the reports does not depend on
    // where the tables stand afterwards.
    const int pedido = Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger();
    const int linea = Table2->FieldByName(QStringLiteral("Linea"))->AsInteger();
    if (MDCompras) MDCompras->AsignaEstadoPedido(pedido);
    RefrescarCabecera();
    if (!RegenerarInformes) return;
    // Lowered before the work, so that an exception below does not leave it raised for the next
    // post.
    RegenerarInformes = false;
    const QString documento = QStringLiteral("PP:") + QString::number(pedido) + u'/' + QString::number(linea);
    if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion"));
    // An edited line may have reports under this key, so they go before the new ones are made; an
    // inserted one has none.
    if (EstadoAnterior == TDataSetState::dsEdit) MDProduccion->EliminarInformeInspeccion(documento);
    MDProduccion->GenerarInformeInspeccion(documento, QStringLiteral("Generar"));
}
