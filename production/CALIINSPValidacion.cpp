// TfCALIINSP: the checks of a report's header (date, document with the data and quantity it
// proposes, operator, demerit, control plan) and of a line (its characteristic, the mean
// value against its tolerance, the verdict), and the plans that fit a document.
#include "production/CALIINSP.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/ProduccionSQL.h"
#include "production/Prodmodu.h"

#include <QApplication>

#include <memory>

namespace {

// Runs the query and hands back the query object itself, open on its first row, so a null pointer
// means "no such row" to the callers. The caller owns the result, and must keep it alive while it
// reads fields from it.
std::unique_ptr<TKRMQuery> Fila(const QString &Sentencia)
{
    auto q = produccion::Consulta(Sentencia, QStringLiteral("Open,Silencio"));
    if (!q || q->Eof()) return nullptr;
    return q;
}

// A whole number of a reference's part; -1 (which names nothing) when it is none.
int Parte(const char *Nombre, const QString &Referencia)
{
    int n = 0;
    // A reference that lacks the part gives -1, which goes into the SELECT as it is and finds
    // nothing. So "OF:" without a sequence ends in the caller's "does not exist" branch and needs
    // no branch of its own.
    return produccion::EnteroDe(ObtenerParteReferencia(QString::fromLatin1(Nombre), Referencia), n) ? n : -1;
}

// Shows the message and returns false, so a failed check can end in a single return statement.
bool Falla(const QString &Mensaje)
{
    MensajeSegunSilencio(Mensaje);
    return false;
}

// The codes of a memo, one a line.
QStringList Codigos(const QString &Memo)
{
    QStringList codigos;
    // The memo is copied first because replace() changes the string it works on. Blank lines are
    // dropped and codes trimmed: "A1\r\n\r\n B2 " gives the two codes "A1" and "B2".
    for (const QString &c : QString(Memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n'))
        if (!c.trimmed().isEmpty()) codigos << c.trimmed();
    return codigos;
}

// Tells whether a plan may be offered for choice in EditCodigoGamaEnter: its Modalidad must be
// exactly "Normal" or "SemiAuto" once trimmed. A plan that does not exist, or has no Modalidad,
// compares as an empty text and is left out.
bool PlanManual(const QString &Codigo)
{
    const Variant m = produccion::PrimerDato(QStringLiteral("SELECT Modalidad FROM GCNTROL WHERE Codigo = ") + Entrecomillar(Codigo),
                                             QStringLiteral("Open,Silencio"));
    const QString modalidad = m.isNullOrEmpty() ? QString() : m.toString().trimmed();
    return modalidad == QLatin1String("Normal") || modalidad == QLatin1String("SemiAuto");
}

} // namespace

// Puts the focus back on the control whose check failed, so the user has to correct it or cancel.
// The message has already been shown by the check. A sender that is not a widget leaves the focus
// where it is.
void TfCALIINSP::ValidacionWinControl(QObject *Sender)
{
    if (ValidacionCamposOK(Sender)) return;
    if (auto *w = qobject_cast<QWidget *>(Sender)) w->setFocus();
}

// Works out the amount of an external operation as Cantidad by the operation's Tarifa: 12 pieces
// at 2.5 give an Importe of 30. Other documents and internal operations keep the amount they have.
void TfCALIINSP::EditCantidadBuenasExit()
{
    const QString documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString();
    // The state is tested because a field can be written only while the record is being edited or
    // inserted; when browsing there is nothing to recalculate.
    if (!documento.startsWith(QLatin1String("OF:")) || Table1->State() == TDataSetState::dsBrowse) return;
    auto op = Fila(QStringLiteral("SELECT TipoOperacion, Tarifa FROM OORDEN WHERE NumeroOrden = %1 AND NumeroSecuencia = %2")
                       .arg(Parte("OF", documento))
                       .arg(Parte("SEC", documento)));
    if (!op || produccion::TextoCampo(op.get(), "TipoOperacion") != QLatin1String("Externa")) return;
    Table1->FieldByName(QStringLiteral("Importe"))
        ->SetAsFloat(Table1->FieldByName(QStringLiteral("Cantidad"))->AsFloat() * produccion::NumeroCampo(op.get(), "Tarifa"));
}

// Checks a single control when Control is given, or the whole record when it is null. It stops at
// the first failure, after its message, and returns false. A header being edited takes precedence:
// its branch returns before the line's checks are reached.
bool TfCALIINSP::ValidacionCamposOK(QObject *Control)
{
    const bool cabecera = Table1->State() == TDataSetState::dsEdit || Table1->State() == TDataSetState::dsInsert;
    const bool linea = Table2->State() == TDataSetState::dsEdit || Table2->State() == TDataSetState::dsInsert;
    if (!cabecera && !linea) return true;
    // When the focus has gone to the cancel button the checks are passed over; otherwise a wrong
    // value would hold the user in the control and the edit could not be abandoned.
    if (pbCancelar && QApplication::focusWidget() && QApplication::focusWidget() == qobject_cast<QWidget *>(pbCancelar)) return true;
    // Chooses the checks to run: a null Control selects each of them, any other selects just the
    // one of its own control.
    const auto para = [Control](QObject *c) { return !Control || Control == c; };

    if (cabecera) {
        if (para(EditFecha) && Table1->FieldByName(QStringLiteral("Fecha"))->IsNull())
            return Falla(QStringLiteral("¡Debe introducir una fecha!"));
        const QString documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString().trimmed();
        // The quantity and the data of the document are proposed only on leaving its control.
        const bool alSalir = Control == EditNumeroDocumento;
        // Proposes a quantity from the document's row. A null one leaves the field alone, and so
        // does a whole-record check, which therefore cannot overwrite a quantity corrected by
        // hand.
        const auto cantidad = [this, alSalir](const Variant &v) {
            if (alSalir && !v.isNullOrEmpty()) Table1->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(produccion::NumeroDe(v));
        };
        // An empty document is accepted. Otherwise its prefix decides which table must hold it and
        // which fields are open; a text with none of the known prefixes is taken as a goods entry
        // in the last branch.
        if (para(EditNumeroDocumento) && !documento.isEmpty()) {
            if (documento.startsWith(QLatin1String("OF:"))) {
                PanelOF->setVisible(true);
                const int orden = Parte("OF", documento), secuencia = Parte("SEC", documento);
                // The order is looked up before its sequence so that the message tells which of
                // the two is wrong.
                if (!Fila(QStringLiteral("SELECT Numero FROM ORDEN WHERE Numero = %1").arg(orden)))
                    return Falla(QStringLiteral("¡No existe la Orden de Fabricación!"));
                auto op = Fila(QStringLiteral("SELECT Cantidad, TipoOperacion FROM OORDEN WHERE NumeroOrden = %1 AND NumeroSecuencia = %2")
                                   .arg(orden)
                                   .arg(secuencia));
                if (!op) return Falla(QStringLiteral("¡No existe la Secuencia de la Orden de Fabricación!"));
                const bool externa = produccion::TextoCampo(op.get(), "TipoOperacion") == QLatin1String("Externa");
                // Amount and time exclude each other: an external operation is charged by Importe,
                // an internal one by Tiempo, so one of the two controls is read-only at any time
                // after this.
                EditImporte->SetReadOnly(!externa);
                EditTiempo->SetReadOnly(externa);
                if (alSalir && MDProduccion) {
                    Variant situacion =
                        MDProduccion->SituacionOperacionVar(orden, secuencia, QStringLiteral("CantidadTerminada"), TDateTime());
                    // The answer may come as an array with one value per requested field. Just one
                    // was asked for, so its first element is taken, and an empty array becomes an
                    // empty value.
                    if (situacion.isArray()) situacion = situacion.count() > 0 ? situacion[0] : Variant();
                    const double terminada = produccion::NumeroDe(situacion);
                    const double aFabricar = produccion::NumeroCampo(op.get(), "Cantidad");
                    // Proposes what is left to make: with 100 in the operation and 60 finished it
                    // writes 40. When the operation is already complete or exceeded, Cantidad
                    // stays as it was, so no zero or negative quantity is proposed.
                    if (aFabricar > terminada)
                        Table1->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(aFabricar - terminada);
                }
            } else if (documento.startsWith(QLatin1String("OT:"))) {
                PanelOF->setVisible(true);
                auto ot = Fila(QStringLiteral("SELECT Cantidad FROM ORDENF WHERE NumeroOrden = %1").arg(Parte("OT", documento)));
                if (!ot) return Falla(QStringLiteral("¡No existe la Orden de Trabajo!"));
                cantidad(ot->FieldByName(QStringLiteral("Cantidad"))->Value());
            } else if (documento.startsWith(QLatin1String("UI:")) || documento.startsWith(QLatin1String("UE:"))
                       || documento.startsWith(QLatin1String("UC:"))) {
                PanelOF->setVisible(true);
                const QString tipo = documento.left(2);
                // The text after the three-character prefix is order/unit: "UI:120/3" gives order
                // 120 and unit 3. value() returns an empty text for a part that is not there, so
                // "UI:120" ends with unit -1 and fails at the unit's query.
                const QStringList partes = documento.mid(3).split(u'/');
                int orden = -1, unidad = -1;
                // A failed conversion sets the number back to -1, whatever the reader may have
                // left in it, so that the query cannot match a real order.
                if (!produccion::EnteroDe(partes.value(0), orden)) orden = -1;
                if (!produccion::EnteroDe(partes.value(1), unidad)) unidad = -1;
                if (!Fila(QStringLiteral("SELECT NumeroOrden FROM ORDENF WHERE NumeroOrden = %1").arg(orden)))
                    return Falla(QStringLiteral("¡No existe la Orden de Trabajo!"));
                // The table's name goes straight into the SQL, and it can be just one of these
                // three constants. The enclosing condition admits three prefixes, so the last
                // choice stands for "UC".
                const QString tabla = tipo == QLatin1String("UI") ? QStringLiteral("UDADINT")
                    : tipo == QLatin1String("UE")                 ? QStringLiteral("UDADEXT")
                                                                  : QStringLiteral("UDADCOM");
                auto u = Fila(QStringLiteral("SELECT Cantidad FROM %1 WHERE NumeroOrden = %2 AND Unidad = %3").arg(tabla).arg(orden).arg(unidad));
                if (!u) return Falla(QStringLiteral("¡No existe la %1 de la Orden de Trabajo!").arg(tipo));
                // For "UI" the time is open and the amount read-only; for "UE" and "UC" it is the
                // other way round, as with internal and external operations above.
                EditTiempo->SetReadOnly(tipo != QLatin1String("UI"));
                EditImporte->SetReadOnly(tipo == QLatin1String("UI"));
                cantidad(u->FieldByName(QStringLiteral("Cantidad"))->Value());
            } else if (documento.startsWith(QLatin1String("PP:"))) {
                PanelOF->setVisible(false);
                auto l = Fila(QStringLiteral("SELECT Cantidad FROM LPEDIDOC WHERE NumeroPedido = %1 AND Linea = %2")
                                  .arg(Parte("PP", documento))
                                  .arg(Parte("LIN", documento)));
                if (!l) return Falla(QStringLiteral("¡No existe la Linea del Pedido de Compras!"));
                cantidad(l->FieldByName(QStringLiteral("Cantidad"))->Value());
            } else {
                // Account and article are cleared before the lookup, so that a document that is
                // not found, or one that names no line, does not keep the values of the document
                // before it.
                Table1->FieldByName(QStringLiteral("CodigoCuenta"))->Clear();
                Table1->FieldByName(QStringLiteral("CodigoArticulo"))->Clear();
                PanelOF->setVisible(false);
                const int registro = Parte("Doc", documento);
                // The slash tells a line of the entry from the entry as a whole. A line gives
                // supplier, article and quantity; an entry alone gives just the supplier, and the
                // article remains empty.
                if (documento.contains(u'/')) {
                    // The join fetches the supplier from the entry and the article from its line
                    // in one row, so a line whose entry is missing counts as not found.
                    auto l = Fila(QStringLiteral("SELECT e.CodigoProveedor, l.CodigoArticulo, l.Cantidad FROM LENTRADA l, ENTRADA e WHERE "
                                                 "e.NumeroRegistro = l.NumeroRegistro AND l.NumeroRegistro = %1 AND l.Linea = %2")
                                      .arg(registro)
                                      .arg(Parte("Lin", documento)));
                    if (!l) return Falla(QStringLiteral("¡No existe la Linea del Registro de Entrada!"));
                    // Unlike the quantity, supplier and article are written in whole-record checks
                    // too, so they agree with the document at the moment of saving.
                    Table1->FieldByName(QStringLiteral("CodigoCuenta"))->SetValue(l->FieldByName(QStringLiteral("CodigoProveedor"))->Value());
                    Table1->FieldByName(QStringLiteral("CodigoArticulo"))->SetValue(l->FieldByName(QStringLiteral("CodigoArticulo"))->Value());
                    cantidad(l->FieldByName(QStringLiteral("Cantidad"))->Value());
                } else {
                    auto e = Fila(QStringLiteral("SELECT CodigoProveedor FROM ENTRADA WHERE NumeroRegistro = %1").arg(registro));
                    if (!e) return Falla(QStringLiteral("¡No existe la Linea del Registro de Entrada!"));
                    Table1->FieldByName(QStringLiteral("CodigoCuenta"))->SetValue(e->FieldByName(QStringLiteral("CodigoProveedor"))->Value());
                }
            }
        }
        // Code 0 counts as no operator.
        if (para(EditOperario) && Table1->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger() == 0)
            return Falla(QStringLiteral("¡ Debe introducir un operario !"));
        // The demerit's points follow a demerit chosen in this edit; points typed by hand stay.
        if (para(EditCodigoDemerito) && CamposModificados.contains(QStringLiteral("CodigoDemerito"))
            && !Table1->FieldByName(QStringLiteral("CodigoDemerito"))->IsNull()) {
            const Variant puntos = produccion::PrimerDato(QStringLiteral("SELECT Puntos FROM DEMERITO WHERE Codigo = ")
                                                              + QString::number(Table1->FieldByName(QStringLiteral("CodigoDemerito"))->AsInteger()),
                                                          QStringLiteral("Open,Silencio"));
            // A demerit that has no points leaves PuntosDemerito untouched instead of setting it
            // to zero.
            if (!puntos.isNullOrEmpty()) Table1->FieldByName(QStringLiteral("PuntosDemerito"))->SetAsInteger(int(produccion::NumeroDe(puntos)));
        }
        if (para(EditCodigoGama)) {
            // On leaving the combo its text is put into the field first, since the query below
            // reads the field and not the control.
            if (Control == EditCodigoGama)
                Table1->FieldByName(QStringLiteral("CodigoGama"))->SetAsString(EditCodigoGama->currentText().trimmed());
            auto gama = Fila(QStringLiteral("SELECT PiezasContables, NivelModificacion FROM GCNTROL WHERE Codigo = ")
                             + Entrecomillar(Table1->FieldByName(QStringLiteral("CodigoGama"))->AsString()));
            if (!gama) return Falla(QStringLiteral("¡No existe la Gama de Control!"));
            // Leaving a control copies the plan's values over those of the report, because the
            // plan may have changed. A whole-record check fills them in just when PiezasContables
            // is empty, so values adjusted afterwards survive the saving.
            if (Control || Table1->FieldByName(QStringLiteral("PiezasContables"))->AsString().isEmpty()) {
                Table1->FieldByName(QStringLiteral("PiezasContables"))->SetValue(gama->FieldByName(QStringLiteral("PiezasContables"))->Value());
                Table1->FieldByName(QStringLiteral("NivelModificacion"))
                    ->SetValue(gama->FieldByName(QStringLiteral("NivelModificacion"))->Value());
            }
        }
        return true;
    }

    // A line: nothing to check while its number is empty.
    if (Table2->FieldByName(QStringLiteral("Linea"))->IsNull()) return true;
    auto *grid = findChild<TKRMDBGrid *>(QStringLiteral("DBGrid1"));
    const TField *seleccionado = grid ? grid->SelectedField() : nullptr;
    // All the line's columns share one grid, so the control alone does not say what is being left;
    // the selected column does. Without the grid the name is empty and no column check applies.
    const QString columna = Control && seleccionado ? seleccionado->FieldName() : QString();
    const auto columnaPara = [&](const char *campo) { return !Control || columna == QLatin1String(campo); };
    // A plan line that does not exist is reported inside this call but does not block, as it
    // returns nothing. In a whole-record check it also sets Descripcion again from the plan.
    if (columnaPara("LineaGamaControl")) LeerCaracteristica();
    if (columnaPara("ValorMedio")) {
        QString especificacion;
        // Without a plan line there is no tolerance to read, and the value goes to the comparison
        // with an empty specification.
        if (!Table2->FieldByName(QStringLiteral("LineaGamaControl"))->IsNull()) {
            const Variant e = produccion::PrimerDato(QStringLiteral("SELECT Especificacion FROM LGCNTROL WHERE Codigo = ")
                                                         + Entrecomillar(Table1->FieldByName(QStringLiteral("CodigoGama"))->AsString())
                                                         + QStringLiteral("   AND Linea = ")
                                                         + QString::number(Table2->FieldByName(QStringLiteral("LineaGamaControl"))->AsInteger()),
                                                     QStringLiteral("Open,Silencio"));
            especificacion = e.isNullOrEmpty() ? QString() : e.toString();
        }
        // A mean value outside the tolerance is a warning: the message appears but the function
        // goes on and can still return true, so a part out of range can be recorded as measured.
        if (!ComprobarValorEspecificacion(Table2->FieldByName(QStringLiteral("ValorMedio"))->AsString(), especificacion))
            MensajeSegunSilencio(QStringLiteral("¡El Valor Medio no cumple con el rango de valores de las especificaciones!"));
    }
    // The verdict is compared on leaving its column, and it must match one of the EstadosLinea()
    // texts; here a wrong value does block.
    if (Control && columna == QLatin1String("Estado")) {
        const QString valor = Table2->FieldByName(QStringLiteral("Estado"))->AsString();
        if (!EstadosLinea().contains(valor))
            return Falla(QStringLiteral("¡ El valor \"") + valor + QStringLiteral("\" de la columna \"Estado\" no es correcto !"));
    }
    return true;
}

// Brings the description of the characteristic into the line. The key has two halves, the header's
// CodigoGama and the line's LineaGamaControl, so the header must already name its plan.
void TfCALIINSP::LeerCaracteristica()
{
    if (Table2->FieldByName(QStringLiteral("LineaGamaControl"))->IsNull()) return;
    auto caracteristica = Fila(QStringLiteral("SELECT Descripcion FROM LGCNTROL WHERE Codigo = ")
                               + Entrecomillar(Table1->FieldByName(QStringLiteral("CodigoGama"))->AsString())
                               + QStringLiteral("   AND Linea = ")
                               + QString::number(Table2->FieldByName(QStringLiteral("LineaGamaControl"))->AsInteger()));
    if (!caracteristica) MensajeSegunSilencio(QStringLiteral("¡No existe la línea en la Gama de Control!"));
    else Table2->FieldByName(QStringLiteral("Descripcion"))->SetValue(caracteristica->FieldByName(QStringLiteral("Descripcion"))->Value());
}

// Fills the combo with the plans that suit the document and proposes one of them. A document that
// is empty, not found or of another kind returns early and leaves the list and the text as they
// were.
void TfCALIINSP::EditCodigoGamaEnter()
{
    const QString documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsString().trimmed();
    if (documento.isEmpty()) return;
    QStringList planes;
    // The present text is kept in case no plan is found: it is written back at the end.
    QString texto = EditCodigoGama->currentText();
    // For bought goods the plans come from the article's memo, not filtered by PlanManual, and the
    // first is proposed. The lambda writes both the list and the text of the enclosing function.
    const auto delArticulo = [&](const Variant &articulo) {
        const Variant memo = produccion::PrimerDato(QStringLiteral("SELECT CodigoGama FROM ARTICULO WHERE Codigo = ")
                                                        + Entrecomillar(articulo.toString()),
                                                    QStringLiteral("Open,Silencio"));
        planes = Codigos(memo.isNullOrEmpty() ? QString() : memo.toString());
        if (!planes.isEmpty()) texto = planes.first();
    };
    if (documento.startsWith(QLatin1String("OF:"))) {
        auto op = Fila(QStringLiteral("SELECT CodigoGama FROM OORDEN WHERE NumeroOrden = %1   AND NumeroSecuencia = %2")
                           .arg(Parte("OF", documento))
                           .arg(Parte("SEC", documento)));
        if (!op) return;
        // The operation's own plans are offered if they pass PlanManual, and the last is proposed:
        // from "A", "B" and "C", with "C" of another mode, the list is A, B and the text is B.
        for (const QString &c : Codigos(produccion::TextoCampo(op.get(), "CodigoGama")))
            if (PlanManual(c)) planes << c;
        if (!planes.isEmpty()) texto = planes.last();
    } else if (documento.startsWith(QLatin1String("OT:"))) {
        // The row is fetched just to know that the order exists. The plans offered do not depend
        // on it: they are those of the whole GCNTROL table that pass PlanManual, at the cost of
        // one more query for each plan.
        if (!Fila(QStringLiteral("SELECT NumeroOrden FROM ORDENF WHERE NumeroOrden = %1").arg(Parte("OT", documento)))) return;
        for (auto q = produccion::Consulta(QStringLiteral("SELECT Codigo FROM GCNTROL"), QStringLiteral("Open,Silencio")); q && !q->Eof();
             q->Next())
            if (PlanManual(produccion::TextoCampo(q.get(), "Codigo"))) planes << produccion::TextoCampo(q.get(), "Codigo");
        if (!planes.isEmpty()) texto = planes.last();
    } else if (documento.startsWith(QLatin1String("PP:"))) {
        auto l = Fila(QStringLiteral("SELECT CodigoArticulo FROM LPEDIDOC WHERE NumeroPedido = %1 AND Linea = %2")
                          .arg(Parte("PP", documento))
                          .arg(Parte("LIN", documento)));
        if (!l) return;
        delArticulo(l->FieldByName(QStringLiteral("CodigoArticulo"))->Value());
    } else if (documento.contains(u'/') && !documento.contains(u':')) {
        // Reached by entry lines such as "350/2". The test for a colon keeps out "UI:120/3" and
        // its like, which have a slash too but are not goods entries.
        auto l = Fila(QStringLiteral("SELECT CodigoArticulo FROM LENTRADA WHERE NumeroRegistro = %1 AND Linea = %2")
                          .arg(Parte("Doc", documento))
                          .arg(Parte("Lin", documento)));
        if (!l) return;
        delArticulo(l->FieldByName(QStringLiteral("CodigoArticulo"))->Value());
    } else {
        return;
    }
    // The items go in before the text, so that the text set last stands whatever filling the list
    // does to the edit box.
    EditCodigoGama->SetItems(planes);
    EditCodigoGama->setEditText(texto);
}
