// TfPEDIPEDI: the checks run when the user leaves a header control or a grid column and before
// every post of a header or a line: the header's customer, its customer reference and the
// question to recalculate the lines after a change of date, customer or rate; the line's
// article (the customer's own code resolved, optimal batches offered, a missing article
// created), delivery dates, minimum quantity, pick-list values, the ban on cancelling served
// lines, and the customer's risk. A refusal (false) has already told the user why; warnings
// and information never refuse.
//
// Typed texts reach SQL only quoted (their quotes doubled), customer codes as integers.
#include "sales/Pedipedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "offers/ReglasLineas.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/SpeedButton.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"
#include "sales/PedipediReglas.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <functional>

namespace {

// Hands out the warehouse module as a reference, so the callers need no null test of their own. A
// missing module becomes ENoDisponible, which leaves LineaOK and goes up through ValidacionDatosOK
// to its caller.
TMDAlmacen &AlmacenValidacion()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

QString ParametroFacturacion(const char *campo)
{
    // A missing module, a closed parameter table and an absent field all read as an empty text.
    // AvisoRiesgoCliente then finds neither "SI" nor "P1" and does nothing.
    const TField *f = MDFacturacion && MDFacturacion->Parametros && MDFacturacion->Parametros->Active()
                          ? MDFacturacion->Parametros->FindField(QString::fromLatin1(campo))
                          : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

bool FechaVacia(const TField *f)
{
    // A date of 0 counts as not entered, just like NULL. Without the second test it would compare
    // as earlier than any order date, and the line would be refused.
    return f->IsNull() || f->AsDateTime() == 0;
}

bool Afirmativa(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    // Only the exact answer "SI" is a yes; any other text, the empty one included, counts as a no.
    return respuesta == QLatin1String("SI");
}

// The customer's current risk and unpaid bills, from the invoicing area's risk control.
TMDFacturacion &Facturacion()
{
    // Unlike ParametroFacturacion, the risk queries cannot do without the module. The exception is
    // caught in AvisoRiesgoCliente, so it never stops a post.
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion"));
    return *MDFacturacion;
}

// False when the risk could not be figured (the failure was shown).
bool RiesgoEnCursoCliente(int Cliente, double &Riesgo)
{
    // The call demands this list, but the warning has no use for it and it is dropped.
    QString lista;
    return Facturacion().RiesgoEnCursoCalculado(Cliente, Riesgo, lista);
}

bool TieneEfectosImpagadosCliente(int Cliente)
{
    return Facturacion().TieneEfectosImpagados(Cliente);
}

// ---- Header ---------------------------------------------------------------------------------------

bool CabeceraOK(TfPEDIPEDI &f, QObject *Sender)
{
    // A null Sender means the whole record is being checked before a post; otherwise Sender stands
    // for the control being left. The customer is therefore demanded only at the post of a new
    // header, and the user can move between controls before choosing one.
    TKRMTable *t = f.Table1;
    const int cliente = EnteroCampo(t, QStringLiteral("CodigoCliente"));
    if (!Sender && t->State() == TDataSetState::dsInsert && cliente == 0) {
        MensajeSegunSilencio(QStringLiteral("¡Debe asignar el Código del Cliente!"));
        // Focus goes to the customer box only while it is visible, since the form may be showing
        // something else.
        if (f.EditCodigoCliente && f.EditCodigoCliente->isVisible()) f.EditCodigoCliente->setFocus();
        return false;
    }
    const QString suPedido = TextoCampo(t, QStringLiteral("SuPedido"));
    if (!suPedido.trimmed().isEmpty()) {
        // Counts the customer's other orders with the same reference. The header's own
        // NumeroRegistro is left out, or an order already saved would be reported as a duplicate
        // of itself. The result is compared as text, and anything but "0" brings the warning,
        // which does not refuse.
        const QString otros = almacen::PrimerValor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE CodigoCliente = ") + QString::number(cliente)
                                                   + QStringLiteral(" AND SuPedido = ") + almacen::Literal(suPedido)
                                                   + QStringLiteral(" AND NumeroRegistro <> ")
                                                   + QString::number(EnteroCampo(t, QStringLiteral("NumeroRegistro"))))
                                  .trimmed();
        if (otros != QLatin1String("0"))
            MensajeSegunSilencio(QStringLiteral("Ya existen pedidos de este cliente con el mismo nº de Su Pedido!"));
    }
    // The recalculation concerns only an existing order whose date, customer or rate differs from
    // the values kept in DatosAnteriores. A new header, or an edit of other fields, ends here and
    // leaves ForzadoRecalculoLineasPedido as it was.
    if (t->State() != TDataSetState::dsEdit || !ModuloDatos
        || !ModuloDatos->HaCambiadoValorCampo(t, QStringLiteral("Fecha;CodigoCliente;Cambio"), f.DatosAnteriores))
        return true;
    if (!Afirmativa(QStringLiteral("El cambio que ha realizado afecta a las líneas del pedido. ¿Desea que se recalculen los datos "
                                   "asociados a las líneas?"))) {
        // Saying no does not refuse the header: the change stands and the lines keep their data.
        // The answer is only left in the form's field, and nothing is recalculated here.
        f.ForzadoRecalculoLineasPedido = QStringLiteral("NO");
        return true;
    }
    // Set before the date test because a change of customer or rate alone needs no second question
    // and returns with this "SI". Only a changed date goes on to the finished lines, where the
    // answer may still turn back to "NO".
    f.ForzadoRecalculoLineasPedido = QStringLiteral("SI");
    if (!ModuloDatos->HaCambiadoValorCampo(t, QStringLiteral("Fecha"), f.DatosAnteriores)) return true;
    const double terminadas = almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO WHERE NumeroRegistro = ")
                                                    + QString::number(EnteroCampo(t, QStringLiteral("NumeroRegistro")))
                                                    + QStringLiteral(" AND Estado = ") + almacen::Literal(QStringLiteral("Terminado")));
    // With, say, two lines in "Terminado" and a changed date, a no here withdraws the earlier yes
    // for all the lines, not just for those two.
    if (terminadas > 0
        && !Afirmativa(QStringLiteral("Existen líneas de pedido en estado \"Terminado\". ¿Desea que se recalculen los datos de todas "
                                      "formas?")))
        f.ForzadoRecalculoLineasPedido = QStringLiteral("NO");
    return true;
}

// ---- The customer's risk --------------------------------------------------------------------------

// Warns when the line takes the customer's risk over its limit, or the customer has unpaid
// bills; never refuses.
void AvisoRiesgoCliente(TfPEDIPEDI &f, bool AplicaImporte)
{
    // Any value other than "SI" or "P1" switches off both warnings, the one on the limit and the
    // one on unpaid bills.
    const QString control = ParametroFacturacion("ControlRiesgosCliente");
    if (control != QLatin1String("SI") && control != QLatin1String("P1")) return;
    TKRMTable *l = f.Table2;
    const double importe = l->FieldByName(QStringLiteral("Importe"))->AsFloat();
    // AplicaImporte is true at a post or when the Importe column is left. A line without an amount
    // cannot raise the risk, so no query is spent on it.
    if (!AplicaImporte || importe == 0) return;
    const int cliente = EnteroCampo(f.Table1, QStringLiteral("CodigoCliente"));
    try {
        // The general limit holds unless the customer has one other than 0. With a general limit
        // of 3000, a customer with 0 gets 3000, one with 500 gets 500, and one with -1 is not
        // compared at all, because a negative limit means no limit.
        double limite = ConvertirTextoEnReal(ParametroFacturacion("LimiteRiesgoPorDefecto"), QString());
        const double propio = almacen::PrimerNumero(QStringLiteral("SELECT LimiteRiesgo FROM CLIENTE WHERE Codigo = ") + QString::number(cliente));
        if (propio != 0) limite = propio;
        if (limite >= 0) {
            // Reads a value the line had before the edit, from DatosAnteriores2. It uses
            // ModuloDatos without a test, so it may be called only where the pointer has already
            // been checked, as the next statement does.
            const auto anterior = [&f](const char *campo) {
                return ConvertirTextoEnReal(ModuloDatos->ValorAnteriorCampo(QString::fromLatin1(campo), f.DatosAnteriores2), QString());
            };
            // The earlier gross amount of the line is 0 for a new line, which had none. For an
            // edited line it goes to RiesgoProyectado beside the new amount, so the two can be
            // told apart.
            const double bruto = l->State() == TDataSetState::dsInsert || !ModuloDatos
                                     ? 0
                                     : ImporteBrutoLinea(anterior("Importe"), anterior("PorcentajeIVA"), anterior("PorcentajeRgo"));
            const double nuevo = ImporteBrutoLinea(importe, l->FieldByName(QStringLiteral("PorcentajeIVA"))->AsFloat(),
                                                   l->FieldByName(QStringLiteral("PorcentajeRgo"))->AsFloat());
            // A risk that could not be figured is never read as within the limit.
            double riesgo = 0;
            // The order of the two conditions matters: the first call fills riesgo, which the
            // projection then reads. If it fails, the projection is skipped and the warning is
            // given anyway.
            if (!RiesgoEnCursoCliente(cliente, riesgo)
                || RiesgoProyectado(riesgo, bruto, nuevo, f.Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat()) > limite)
                MensajeSegunSilencio(QStringLiteral("¡El riesgo supera el límite establecido para el cliente!"));
        }
        // Outside the limit test on purpose of the rule: a customer with a negative limit is still
        // reported for unpaid bills.
        if (TieneEfectosImpagadosCliente(cliente)) MensajeSegunSilencio(QStringLiteral("¡El cliente tiene efectos impagados!"));
    } catch (const ENoDisponible &e) {
        // The post goes on after saying that the risk could not be looked at.
        MensajeSegunSilencio(e.Message());
    }
}

// ---- Lines ----------------------------------------------------------------------------------------

// The optimal-batch question for an article typed on a new line. True when the user gave a
// total: the new line is then given up for the lines of that total.
bool LotesOptimosIntroducidos(TfPEDIPEDI &f, const QString &Codigo, int Cliente)
{
    // Without the orders module there is no offer, and the line goes on as an ordinary one.
    if (!MDPedidos || !MDPedidos->TieneRangosPorLoteOptimoEnEspecificacionesArticulo(Codigo, Cliente)) return false;
    if (!Afirmativa(QStringLiteral("El artículo ") + Codigo
                    + QStringLiteral(" tiene rangos por lote optimo para este cliente. ¿Desea introducir la cantidad completa a "
                                     "continuación? En caso contrario deberá introducir las líneas manualmente."))) {
        // Remembers the article whose offer was declined. ArticuloOK compares against it, so the
        // question does not come back each time the same code is checked.
        f.CodigoArticuloAnterior = Codigo;
        return false;
    }
    QString total;
    PreguntaSegunSilencio(QStringLiteral("Cantidad total para el artículo ") + Codigo, total);
    total = total.trimmed();
    // A total that is not a valid integer leaves the typed line in place and returns false, which
    // lets it continue as an ordinary line. The code is not remembered, so the offer can be made
    // again. The toInt below relies on this check.
    if (!ValidarEntero(total, QStringLiteral("Cantidad total"))) return false;
    // The line being inserted must be given up first, or it would remain beside the lines made
    // from the total. Cancelling also takes the table out of edition, and LineaOK recognises this
    // outcome by that state. Codigo is the caller's own copy, so it outlives the cancelled record.
    f.Table2->Cancel();
    f.GenerarLineaRangosLoteOptimo(Codigo, total.toInt());
    return true;
}

// The article typed on the line (rule 2); false when the line cannot go on (or became the
// lines of an optimal-batch total).
bool ArticuloOK(TfPEDIPEDI &f, QObject *Sender, const QString &Columna, bool Editando, bool Cambiado, double Enviada)
{
    TKRMTable *l = f.Table2;
    // Only warns: changing the article of a line already sent is allowed, while cancelling such a
    // line is refused later in LineaOK.
    if (Editando && Cambiado && Enviada != 0) MensajeSegunSilencio(QStringLiteral("¡La línea está parcial o totalmente servida!"));
    TField *articulo = l->FieldByName(QStringLiteral("CodigoArticulo"));
    const QString tecleado = articulo->AsString().trimmed();
    if (!tecleado.isEmpty()) {
        const int cliente = EnteroCampo(f.Table1, QStringLiteral("CodigoCliente"));
        QString codigo;
        // The typed text may be the article's code or the customer's own code for it; codigo
        // receives the real one. The field is written only when it differs, and the comparison
        // uses the untrimmed field, so surrounding blanks are removed too.
        if (AlmacenValidacion().ExisteCodigoClienteArticulo(cliente, tecleado, codigo)) {
            if (codigo != articulo->AsString()) articulo->SetAsString(codigo);
            // The version is proposed only on leaving a control after the article was modified. At
            // a post Sender is null, so a version the user picked afterwards is kept.
            if (Sender && f.CamposModificados.contains(QStringLiteral("CodigoArticulo")) && TfPEDIPEDI::ControlVersiones())
                l->FieldByName(QStringLiteral("Version"))
                    ->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT Version FROM ARTICULO WHERE Codigo = ") + almacen::Literal(codigo)));
            // The article's notice may have several lines, so its line breaks are requested as "·"
            // and turned back into breaks below. "Frágil·No apilar" is shown on two lines.
            QString aviso = almacen::Ejecutar(QStringLiteral("SELECT TextoAviso FROM ARTICULO WHERE Codigo = ") + almacen::Literal(codigo),
                                              QStringLiteral("Silenciosa,DelimitadorCRLFMemo=·"))
                                .texto;
            aviso.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
            if (!aviso.trimmed().isEmpty() && ModuloDatos) ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Pedido de Cliente:"), aviso);
            // Optimal batches are offered only for a new line, with the grid on the article column
            // and a code that was not just declined. A true answer means the line no longer
            // exists, so false is returned to stop the remaining rules.
            if (l->State() == TDataSetState::dsInsert && Columna == QLatin1String("CodigoArticulo") && codigo != f.CodigoArticuloAnterior
                && LotesOptimosIntroducidos(f, codigo, cliente))
                return false;
        } else if (AlmacenValidacion().AltaArticulo(tecleado)) {
            l->FieldByName(QStringLiteral("Descripcion"))
                ->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(tecleado)));
            l->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(AlmacenValidacion().PorcentajeIVAVenta(cliente, tecleado, QString()));
        } else {
            return false;
        }
    }
    // Reached with an empty article as well, so the stocks shown follow the line even when its
    // code has been erased.
    f.MostrarStocksLinea();
    return true;
}

bool LineaOK(TfPEDIPEDI &f, QObject *Sender)
{
    TKRMTable *l = f.Table2;
    const TField *seleccionado = f.DBGrid1 ? f.DBGrid1->SelectedField() : nullptr;
    const QString columna = seleccionado ? seleccionado->FieldName() : QString();
    // Decides which rules run: all of them at a post, or only those of the selected column on
    // leaving it. Leaving Cantidad, for example, checks the minimum quantity but neither the
    // delivery dates nor the state.
    const auto aplica = [&](const char *campo) { return !Sender || columna == QLatin1String(campo); };
    const int cliente = EnteroCampo(f.Table1, QStringLiteral("CodigoCliente"));
    const bool editando = l->State() == TDataSetState::dsEdit;
    const bool cambiado =
        editando && ModuloDatos && ModuloDatos->HaCambiadoValorCampo(l, QStringLiteral("CodigoArticulo"), f.DatosAnteriores2);

    // 1. What the line has already sent.
    double enviada = 0;
    // The quantity sent is queried only when a later rule will read it: the state rule, or the
    // warning about a changed article. Elsewhere it stays 0, so a new rule that uses enviada must
    // widen this condition too.
    if (aplica("Estado") || (editando && aplica("CodigoArticulo") && cambiado))
        enviada = AlmacenValidacion().CantidadEnviadaPedido(f.NumeroPedido(), EnteroCampo(l, QStringLiteral("Linea")));

    // 2. The article.
    bool valida = true;
    if (aplica("CodigoArticulo")) {
        if (!ArticuloOK(f, Sender, columna, editando, cambiado, enviada)) {
            // Two refusals are told apart by the table's state. Out of edition, the line is gone
            // and no field may be touched; still in edition, the article was rejected and the
            // other rules go on with valida already false.
            if (!EnEdicion(l)) return false; // the line became the lines of an optimal-batch total
            valida = false;
        }
    }

    // 3. A new line with text only counts as finished.
    const TField *articulo = l->FieldByName(QStringLiteral("CodigoArticulo"));
    const double cantidad = l->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    // Applies only at the post of a new line with neither article nor quantity. Such a line has
    // nothing to deliver, so it must not stay pending.
    if (!Sender && l->State() == TDataSetState::dsInsert && articulo->AsString().trimmed().isEmpty() && cantidad == 0)
        l->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Terminado"));

    // 4 and 5. Delivery dates: never before the order; a weekend only informs.
    const TDateTime fechaPedido = f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const auto comprobarFecha = [&](const char *campo, const QString &menor, const QString &finDeSemana) {
        const TField *fecha = l->FieldByName(QString::fromLatin1(campo));
        // Stops at the first refusal, so a bad FechaEntrega keeps FechaEntregaJIT from giving a
        // second message. Empty dates pass.
        if (!valida || !aplica(campo) || FechaVacia(fecha)) return;
        // The order's own day is accepted: for an order of 10 May, 9 May is refused and 10 May
        // passes.
        if (fecha->AsDateTime() < fechaPedido) {
            MensajeSegunSilencio(menor);
            valida = false;
            return;
        }
        // Days 6 and 7 are Saturday and Sunday. Without fGENEINIC the day is 0 and the notice is
        // simply left out.
        const int dia = fGENEINIC ? fGENEINIC->DiaSemana(fecha->AsDateTime()) : 0;
        if (dia == 6 || dia == 7) MensajeInformacionSegunSilencio(finDeSemana);
    };
    comprobarFecha("FechaEntrega", QStringLiteral("¡La Fecha de Entrega no puede ser menor que la Fecha del Pedido!"),
                   QStringLiteral("La Fecha de Entrega es Sábado o Domingo"));
    comprobarFecha("FechaEntregaJIT", QStringLiteral("¡La Fecha de Entrega JIT no puede ser menor que la Fecha del Pedido!"),
                   QStringLiteral("La Fecha de Entrega JIT es Sábado o Domingo"));

    // 6. Leaving the JIT date: the delivery date is that less the transit days.
    const TField *jit = l->FieldByName(QStringLiteral("FechaEntregaJIT"));
    // Done only on leaving the column, never at a post, so a delivery date corrected by hand
    // afterwards is not overwritten. A JIT date of 20 May with 3 transit days gives 17 May. That
    // result is compared with the order date only later, when FechaEntrega is left or the line is
    // posted.
    if (Sender && columna == QLatin1String("FechaEntregaJIT") && !FechaVacia(jit) && MDPedidos)
        l->FieldByName(QStringLiteral("FechaEntrega"))
            ->SetAsDateTime(jit->AsDateTime()
                            - MDPedidos->CalculaDiasTransito(cliente, TextoCampo(f.Table1, QStringLiteral("CodigoDireccionEnvio"))));

    // 7. Minimum quantity per shipment (a warning).
    if (aplica("Cantidad") && cantidad != 0) {
        // A minimum of 0 means the article has none. With a minimum of 50, a quantity of 30 warns
        // and 50 does not.
        const double minima = almacen::PrimerNumero(QStringLiteral("SELECT CantidadMinimaEnvio FROM ARTICULO WHERE Codigo = ")
                                                    + almacen::Literal(articulo->AsString()));
        if (minima != 0 && cantidad < minima)
            MensajeSegunSilencio(QStringLiteral("La Cantidad introducida es inferior a la Cantidad Mínima de Envio del Artículo ")
                                 + articulo->AsString());
    }

    // 8. Pick lists.
    if (f.DBGrid1) {
        // The loop does not stop at a wrong value. Because the grid is passed, ValorListaColumnaOK
        // judges the selected column's field and lets the others through.
        for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i) {
            const TColumn *c = f.DBGrid1->Columns()[i];
            if (!c->PickList().isEmpty() && !c->FieldName().isEmpty() && !f.ValorListaColumnaOK(f.DBGrid1, c->FieldName()))
                valida = false;
        }
    }

    // 9. A line of which something was sent cannot be cancelled.
    if (valida && aplica("Estado") && TextoCampo(l, QStringLiteral("Estado")) == QLatin1String("Anulado") && enviada != 0) {
        MensajeSegunSilencio(QStringLiteral("¡No se puede anular un pedido parcial o totalmente servido, introduzca una nueva linea con la "
                                            "cantidad anulada!"));
        valida = false;
    }

    // 10 and 11.
    if (valida) f.CalculoLineaPedido();
    AvisoRiesgoCliente(f, aplica("Importe"));
    return valida;
}

} // namespace

bool TfPEDIPEDI::ValidacionDatosOK(QObject *Sender)
{
    // The header comes first: while it is in edition the line rules do not run. With neither table
    // in edition there is nothing to check.
    const bool cabecera = EnEdicion(Table1);
    if (!cabecera && !EnEdicion(Table2)) return true;
    // Moving to the Cancel button also leaves a control. The data is about to be discarded, so no
    // message may get in the way.
    if (pbCancelar && pbCancelar->hasFocus()) return true;
    if (cabecera) return CabeceraOK(*this, Sender);
    // The lines' calculated fields wait until the rules are done.
    const bool calculados = Table2->AutoCalcFields();
    Table2->SetAutoCalcFields(false);
    bool valida = false;
    try {
        valida = LineaOK(*this, Sender);
    } catch (...) {
        // Needed for exceptions such as ENoDisponible from AlmacenValidacion; without it the
        // calculated fields would stay switched off on the form.
        Table2->SetAutoCalcFields(calculados);
        throw;
    }
    Table2->SetAutoCalcFields(calculados);
    return valida;
}

bool TfPEDIPEDI::ValorListaColumnaOK(QObject *Grid, const QString &Campo)
{
    // Works in two ways. With the grid given, it checks only the selected column, and only if that
    // column shows Campo. With a null Grid, it looks for the first column of that field wherever
    // the selection is. Another grid is none of its business and passes.
    if (Grid && Grid != DBGrid1) return true;
    const TColumn *columna = nullptr;
    if (Grid) {
        columna = DBGrid1->SelectedColumn();
        if (!columna || columna->FieldName().compare(Campo, Qt::CaseInsensitive) != 0) return true;
    } else if (DBGrid1) {
        for (int i = 0; i < DBGrid1->Columns().Count() && !columna; ++i)
            if (DBGrid1->Columns()[i]->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) columna = DBGrid1->Columns()[i];
    }
    // A column without a list accepts any text, and a closed table has no value to judge.
    if (!columna || columna->PickList().isEmpty() || !Table2->Active()) return true;
    const QString valor = TextoCampo(Table2, columna->FieldName());
    // The value must match an entry exactly, capitals included. An empty value passes only if the
    // list has an empty entry.
    if (columna->PickList().contains(valor)) return true;
    MensajeSegunSilencio(QStringLiteral("¡ El valor \"") + valor + QStringLiteral("\" de la columna \"") + columna->Title().Caption()
                         + QStringLiteral("\" no es correcto !"));
    return false;
}

void TfPEDIPEDI::CargarVersionesArticulo()
{
    if (!ControlVersiones() || !DBGrid1 || !Table2->Active()) return;
    // The list follows the article of the current line, so it has to be loaded again when that
    // changes. From then on ValorListaColumnaOK accepts only these versions; an empty list lifts
    // the restriction.
    const QStringList versiones = VersionesArticulo(TextoCampo(Table2, QStringLiteral("CodigoArticulo")));
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (DBGrid1->Columns()[i]->FieldName() == QLatin1String("Version")) DBGrid1->Columns()[i]->SetPickList(versiones);
}
