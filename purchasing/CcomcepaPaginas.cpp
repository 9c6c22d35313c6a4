// TfCCOMCEPA: working in pages. A page is a key range on the table that gives the pivot its
// rows (the articles in supplier mode, the suppliers in article mode) spanning N + 1 records,
// so that neighbouring pages share their boundary record.
#include "purchasing/Ccomcepa.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/SpeedButton.h"

#include <QToolButton>

namespace {

// An empty table gives an empty code, which is why the callers test IsEmpty() before they restrict
// the page.
QString CcomcepaCodigo(TKRMTable *Tabla)
{
    return Tabla->IsEmpty() ? QString() : Tabla->FieldByName(QStringLiteral("Codigo"))->AsString();
}

// Moves up to N records, stopping at either end.
void CcomcepaMover(TKRMTable *Tabla, int N, bool Adelante)
{
    // With N = 4 and ten records, going forward from record 1 ends on record 5, and from record 8
    // on record 10.
    for (int i = 0; i < N; ++i) {
        if (Adelante) {
            Tabla->Next();
            if (Tabla->Eof()) break;
        } else {
            Tabla->Prior();
            if (Tabla->Bof()) break;
        }
    }
}

} // namespace

// The mode names what stays fixed: with one article chosen the rows are suppliers, so the
// suppliers are paged, and the other way round.
TKRMTable *TfCCOMCEPA::TablaPaginada() const
{
    return ModoArticulo() ? Proveedor : Articulo;
}

Variant TfCCOMCEPA::ValorClavePagina(const QString &Codigo) const
{
    // The suppliers' key is a whole number: any other text is no supplier and stands for 0.
    if (ModoArticulo()) return Variant(Codigo.trimmed().toLongLong());
    return Variant(Codigo);
}

// Both limits belong to the page, so records 1 to 5 make one page when N is 4.
void TfCCOMCEPA::RestringirPagina(const QString &Desde, const QString &Hasta)
{
    TKRMTable *t = TablaPaginada();
    t->SetRange({TVarRec(ValorClavePagina(Desde))}, {TVarRec(ValorClavePagina(Hasta))});
}

// Reads the code at one end of the pivot and then returns to the row the user was on. An inactive
// or empty pivot gives an empty code, which the callers take as the start of the table.
QString TfCCOMCEPA::CodigoFilaExtremo(bool Ultima)
{
    if (!Temporal->Active() || Temporal->IsEmpty()) return QString();
    const QString actual = Temporal->FieldByName(QStringLiteral("Codigo"))->AsString();
    if (Ultima)
        Temporal->Last();
    else
        Temporal->First();
    const QString codigo = Temporal->FieldByName(QStringLiteral("Codigo"))->AsString();
    Temporal->Locate(QStringLiteral("Codigo"), Variant(actual));
    return codigo;
}

void TfCCOMCEPA::PrimeraPagina(bool DesdeBusqueda)
{
    // Only a call from the search keeps the search text; the plain button starts again from the
    // first record.
    if (!DesdeBusqueda) DatoBusqueda.clear();
    TKRMTable *t = TablaPaginada();
    // The old range has to go before any movement, otherwise First and Next would stay inside the
    // current page.
    t->CancelRange();
    if (DatoBusqueda.isEmpty())
        t->First();
    else
        t->FindNearest({ValorClavePagina(DatoBusqueda)});
    // With a search the lower limit is the text itself, so the page starts at the first key not
    // below it even when no record matches exactly.
    const QString desde = DatoBusqueda.isEmpty() ? CcomcepaCodigo(t) : DatoBusqueda;
    CcomcepaMover(t, MaxRegPagina, true);
    if (!t->IsEmpty()) RestringirPagina(desde, CcomcepaCodigo(t));
    CargarEspecificaciones(pbPrimero_RePrimeraPagina);
}

// The new page ends where the current one starts: with N = 4, page 9 to 13 goes back to 5 and
// forward to 9. Near the start, from record 3, it stops at 1 and goes forward to 5, so the page is
// still full.
void TfCCOMCEPA::PaginaAnterior()
{
    const QString primera = CodigoFilaExtremo(false);
    TKRMTable *t = TablaPaginada();
    t->CancelRange();
    if (primera.isEmpty())
        t->First();
    else
        t->FindNearest({ValorClavePagina(primera)});
    CcomcepaMover(t, MaxRegPagina, false);
    const QString desde = CcomcepaCodigo(t);
    CcomcepaMover(t, MaxRegPagina, true);
    if (!t->IsEmpty()) RestringirPagina(desde, CcomcepaCodigo(t));
    CargarEspecificaciones(pbAnterior_RePagina);
}

// The mirror of PaginaAnterior: page 5 to 9 leads to 9 to 13. With only 11 records it stops at 11
// and steps back to 7, giving a full last page.
void TfCCOMCEPA::PaginaSiguiente()
{
    const QString ultima = CodigoFilaExtremo(true);
    TKRMTable *t = TablaPaginada();
    t->CancelRange();
    if (ultima.isEmpty())
        t->First();
    else
        t->FindNearest({ValorClavePagina(ultima)});
    CcomcepaMover(t, MaxRegPagina, true);
    const QString hasta = CcomcepaCodigo(t);
    CcomcepaMover(t, MaxRegPagina, false);
    if (!t->IsEmpty()) RestringirPagina(CcomcepaCodigo(t), hasta);
    CargarEspecificaciones(pbSiguiente_AvPagina);
}

// Counts back N records from the last one, so the page is full whenever the table has enough
// records.
void TfCCOMCEPA::UltimaPagina()
{
    TKRMTable *t = TablaPaginada();
    t->CancelRange();
    t->Last();
    const QString hasta = CcomcepaCodigo(t);
    CcomcepaMover(t, MaxRegPagina, false);
    if (!t->IsEmpty()) RestringirPagina(CcomcepaCodigo(t), hasta);
    CargarEspecificaciones(pbUltimo_AvUltimaPagina);
}

void TfCCOMCEPA::pbPaginarClick(QObject *)
{
    const bool paginado = pbPaginar->isChecked();
    for (TSpeedButton *b : {pbPrimero_RePrimeraPagina, pbAnterior_RePagina, pbSiguiente_AvPagina, pbUltimo_AvUltimaPagina})
        b->setEnabled(paginado);
    if (!paginado) {
        // Both ranges are dropped, whichever table the present mode was paging.
        Articulo->CancelRange();
        Proveedor->CancelRange();
        CargarEspecificaciones(pbPaginar);
        return;
    }
    QString respuesta = QString::number(MaxRegPagina);
    PreguntaSegunSilencio(QStringLiteral("Introduzca el número de registros a procesar por página: "), respuesta);
    // Text that is no number, or a number below 1, leaves the page size as it was.
    int n = 0;
    // A page of fewer than one record could never move.
    if (TryStrToInt(respuesta.trimmed(), n) && n > 0) MaxRegPagina = n;
    // When the pivot starts at the table's first record, the step back stops there and this shows
    // the first page.
    PaginaAnterior();
}
