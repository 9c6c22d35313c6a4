// TfCCOMCEPA: writing an edited pivot row back as the pair's terms row, which keeps only
// what differs from the article, and the range rows of the current pair.
#include "purchasing/Ccomcepa.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"

#include <cmath>

namespace {

// The terms row's own fields, in the table's order after the two key fields.
const char *const kCcomcepaCampos[] = {"CodigoAlternativo", "Descripcion", "DescripcionAmpliada", "PrecioCompra", "DtoLinea1",
                                       "DtoLinea2",         "DtoLinea3",   "CuentaCompras",       "NumeroPlano"};

// The numeric test decides whether a field is read as a number or as text in the two helpers
// below; a null pointer gives false.
bool CcomcepaEsNumerico(const TField *f)
{
    return dynamic_cast<const TNumericField *>(f) != nullptr;
}

// Empty as the company's tables store it: a text with nothing, a number 0 (a number the
// terms row does not set is completed to 0 when the row is posted).
bool CcomcepaVacio(const TField *f)
{
    // Null is settled first, so that the zero and empty text tests below only see real values.
    if (f->IsNull()) return true;
    return CcomcepaEsNumerico(f) ? f->AsFloat() == 0 : f->AsString().isEmpty();
}

bool CcomcepaIguales(const TField *a, const TField *b)
{
    // Numbers match within 1e-9, so 12.5 and 12.5000000001 are equal while 12.5 and 12.51 are not;
    // a pair that is not numeric on both sides is compared as text.
    if (CcomcepaEsNumerico(a) && CcomcepaEsNumerico(b)) return std::fabs(a->AsFloat() - b->AsFloat()) < 1e-9;
    return a->AsString() == b->AsString();
}

} // namespace

// Blank cells of the pivot row are completed first, then the pair's terms row is rewritten from
// it, and a terms row left with nothing is deleted. Leaving through EAbort stops the pivot row's
// own post.
void TfCCOMCEPA::TemporalBeforePost()
{
    const auto [proveedor, articulo] = ParFila();
    if (!LocalizarPar(proveedor, articulo)) return;
    const QString precio = QStringLiteral("PrecioCompra");
    for (const char *n : kCcomcepaCampos) {
        TField *f = Temporal->FieldByName(QString::fromLatin1(n));
        // A blank cell takes the article's value, so emptying a cell means going back to the
        // article. The price is the exception: it becomes 0, the mark for no price of its own.
        if (!CcomcepaVacio(f)) continue;
        if (f->FieldName() == precio)
            f->SetAsFloat(0);
        else
            f->SetValue(Articulo->FieldByName(f->FieldName())->Value());
    }
    // The emptiness test below chooses between a new row and an edit, so the terms table must be
    // placed on this pair first.
    SituarRangoEspecificacion();
    try {
        if (Especificacion->IsEmpty())
            Especificacion->Append();
        else
            Especificacion->Edit();
        Especificacion->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(proveedor.toLongLong());
        Especificacion->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(articulo);
        for (const char *n : kCcomcepaCampos) {
            const QString nombre = QString::fromLatin1(n);
            TField *destino = Especificacion->FieldByName(nombre);
            // Cleared before the comparison, so that skipping a field leaves it null: a discount
            // of 5 in both row and article is stored as null, while 7 against 5 is stored as 7.
            destino->Clear();
            const TField *fila = Temporal->FieldByName(nombre);
            // The price is not compared with the article's, so a price equal to it is still
            // stored.
            if (nombre != precio) {
                const TField *propio = Articulo->FieldByName(nombre);
                if (!CcomcepaVacio(fila) && CcomcepaIguales(fila, propio)) continue;
            }
            destino->SetValue(fila->Value());
            // A price or discount of 0 means that the terms row sets none.
            if (CcomcepaEsNumerico(destino) && !destino->IsNull() && destino->AsFloat() == 0) destino->Clear();
        }
        Especificacion->Post();
    } catch (const std::exception &) {
        // A failing Cancel is swallowed here so that the message and the EAbort still follow.
        try {
            Especificacion->Cancel();
        } catch (const std::exception &) {
        }
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar los datos de la especificación!"));
        throw EAbort();
    }
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Especificacion);
    // The separator keeps keys apart: without it, supplier 1 with article 23 and supplier 12 with
    // article 3 would share one entry.
    m_estados.remove(proveedor + u'\x1f' + articulo);
    // A data import stops here and keeps the terms row even when it is empty.
    if (EsImportacionDatos) return;
    // The posted row is read again; zeros count as empty, so numbers completed to 0 by the post do
    // not keep the row alive.
    bool vacia = true;
    for (const char *n : kCcomcepaCampos)
        if (!CcomcepaVacio(Especificacion->FieldByName(QString::fromLatin1(n)))) vacia = false;
    if (!vacia) return;
    try {
        Especificacion->Delete();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡Imposible eliminar la especificación actual!"));
    }
}

// A new range row takes its key from the pair held in CodigoProveedorAnt and CodigoArticuloAnt,
// then a line number from the data module.
void TfCCOMCEPA::EspecificacionRangoNewRecord()
{
    EspecificacionRango->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(CodigoProveedorAnt.toLongLong());
    EspecificacionRango->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(CodigoArticuloAnt);
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ContadorLinea"));
    EspecificacionRango->FieldByName(QStringLiteral("Linea"))
        ->SetAsInteger(ModuloDatos->ContadorLinea(EspecificacionRango, 1, -1, -1));
    DBGrid2->SetSelectedIndex(0);
}

// Leaving the grid posts the row being edited; when the post fails the edit is cancelled, so the
// typed values are lost and the user is told.
void TfCCOMCEPA::DBGrid2Exit()
{
    if (!EnEdicion(EspecificacionRango)) return;
    try {
        EspecificacionRango->Post();
    } catch (const std::exception &) {
        try {
            EspecificacionRango->Cancel();
        } catch (const std::exception &) {
        }
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar los datos de rango de la especificación!"));
    }
}

// The remembered state of the current pair no longer holds once its ranges change; dropping it
// before the repaint lets the grid work it out anew.
void TfCCOMCEPA::RangoModificado()
{
    m_estados.remove(CodigoProveedorAnt + u'\x1f' + CodigoArticuloAnt);
    DBGrid1->viewport()->update();
}
