// TfCCOMCEPA: how the pivot's cells are drawn (values of the terms row in red, "->Rango"
// over prices and discounts of a pair with ranges, the memo as a grey "..."), the commands that
// set or empty a whole column, and the memo editor of a row.
#include "purchasing/Ccomcepa.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBGridColumns.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

// Builds the style in layers on the pivot's current record: base text first, then the red of a
// value held by the terms row, then the range marker, which overrides both. The caller must have
// the pivot positioned on the record being drawn, because the pair and the field values are read
// from there.
TfCCOMCEPA::TEstiloCelda TfCCOMCEPA::EstiloCelda(const QString &Campo)
{
    TEstiloCelda estilo;
    estilo.Color = QApplication::palette().color(QPalette::Text);
    if (!Temporal->Active() || Temporal->IsEmpty()) return estilo;
    const TField *f = Temporal->FindField(Campo);
    if (!f) return estilo;
    const auto [proveedor, articulo] = ParFila();
    const TEstadoPar &estado = EstadoPar(proveedor, articulo);
    const bool numerico = dynamic_cast<const TNumericField *>(f) != nullptr;
    estilo.Derecha = numerico;
    // Prices and discounts with the column's mask, which shows 0 as nothing.
    estilo.Texto = numerico ? FormatFloat(QStringLiteral("#,###.##"), f->AsFloat()) : f->AsString();
    if (Campo == QLatin1String("Codigo")) {
        // In article mode the row's code is a supplier code, so the name is looked up and put
        // before it, as "Name (12)". When the lookup finds nothing, the code still shows in its
        // parentheses.
        if (ModoArticulo() && ModuloDatos) {
            const Variant nombre = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("PROVEEDR"), proveedor, QStringLiteral("Nombre"));
            estilo.Texto = (nombre.isArray() && nombre.count() > 0 ? nombre[0].toString() : QString()) + QStringLiteral(" (")
                           + f->AsString() + u')';
        }
        // Returning here keeps the code column out of the comparison with the terms row, so it is
        // never drawn red.
        return estilo;
    }
    if (Campo == QLatin1String("DescripcionAmpliada")) {
        estilo.Texto = QStringLiteral("...");
        estilo.Color = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return estilo;
    }
    if (estado.Especificacion) {
        // Empty when the terms row holds nothing for this field; the cell then keeps the normal
        // colour.
        const QString propio = estado.Valores.value(Campo);
        bool igual = false;
        if (!propio.isEmpty()) {
            if (numerico) {
                bool ok = false;
                // Invariant: the agreement's values are kept in QString::number's writing.
                const double d = propio.toDouble(&ok);
                // Stored text and pivot value are compared as numbers with a small tolerance, so a
                // stored "12.50" matches 12.5 and turns red. A stored 0 never does, nor does a
                // null cell.
                igual = ok && d != 0 && !f->IsNull() && std::fabs(d - f->AsFloat()) < 1e-9;
            } else {
                igual = propio == f->AsString();
            }
        }
        if (igual) estilo.Color = Qt::red;
    }
    // Tested apart from the terms row, so a pair that has only ranges gets the marker too.
    // Alignment stays as set above.
    if (estado.Rangos
        && (Campo == QLatin1String("PrecioCompra") || Campo == QLatin1String("DtoLinea1") || Campo == QLatin1String("DtoLinea2")
            || Campo == QLatin1String("DtoLinea3"))) {
        estilo.Texto = QStringLiteral("->Rango");
        estilo.Color = Qt::red;
    }
    return estilo;
}

void TfCCOMCEPA::DBGrid1DrawColumnCell(const QRect &Rect, TColumn *Column)
{
    // Nothing is drawn while an export runs; pbExportarClick repaints the grid once its flag is
    // down.
    if (EsExportacionDatos || !Column) return;
    QPainter *p = DBGrid1->Canvas();
    if (!p) return;
    const TEstiloCelda estilo = EstiloCelda(Column->FieldName());
    p->fillRect(Rect, p->brush());
    // The pen colour is set between save and restore so that it does not carry over to whatever
    // the same painter draws next.
    p->save();
    p->setPen(estilo.Color);
    p->drawText(Rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | (estilo.Derecha ? Qt::AlignRight : Qt::AlignLeft), estilo.Texto);
    p->restore();
}

// Walks the pivot and posts row by row, so each change goes through the same write-back as one
// typed by hand. The filter is lifted for the walk, which means rows it was hiding are changed as
// well.
void TfCCOMCEPA::AplicarAColumna(const QString &Campo, const QString &Valor, const QString &Progreso)
{
    if (!Temporal->Active() || Temporal->IsEmpty()) return;
    const QString actual = Temporal->FieldByName(QStringLiteral("Codigo"))->AsString();
    const bool filtrada = Temporal->Filtered();
    MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Progreso"), Progreso, QString());
    Temporal->SetFiltered(false);
    for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
        MostrarProgreso(QString(), QStringLiteral("Progreso"), Progreso + Temporal->FieldByName(QStringLiteral("Codigo"))->AsString(),
                        QString());
        // Must come before the post: the terms and range tables have to stand on this row's pair,
        // not on the previous one's.
        SituarRangoEspecificacion();
        try {
            Temporal->Edit();
            TField *f = Temporal->FieldByName(Campo);
            if (Valor.isNull())
                f->Clear();
            else
                f->SetAsString(Valor);
            Temporal->Post();
        } catch (const std::exception &) {
            // A row that cannot be posted is dropped and the walk goes on. The cancel has its own
            // try so that a second failure does not end the loop with the filter off and the
            // progress window open.
            try {
                Temporal->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
    Temporal->SetFiltered(filtrada);
    Temporal->Locate(QStringLiteral("Codigo"), Variant(actual));
    // The walk left both tables on the last visited pair; this brings them back to the row the
    // user was on.
    SituarRangoEspecificacion();
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    DBGrid1->viewport()->update();
}

namespace {

// The column under the grid's cursor, unless it is the read-only code.
QString CcomcepaCampoColumna(TKRMDBGrid *Grid)
{
    const TField *f = Grid->SelectedField();
    if (!f || f->FieldName() == QLatin1String("Codigo")) return QString();
    return f->FieldName();
}

} // namespace

void TfCCOMCEPA::InicializarColumna1Click(QObject *)
{
    const QString campo = CcomcepaCampoColumna(DBGrid1);
    if (campo.isEmpty()) return;
    // The null string is what makes AplicarAColumna clear the field instead of assigning text.
    AplicarAColumna(campo, QString(), QStringLiteral("Inicializando..."));
}

void TfCCOMCEPA::AsignarValorColumna1Click(QObject *)
{
    const QString campo = CcomcepaCampoColumna(DBGrid1);
    if (campo.isEmpty() || Temporal->IsEmpty()) return;
    // The current row's value is offered as the starting answer. An empty answer changes nothing,
    // so a column is emptied through InicializarColumna1Click.
    QString valor = Temporal->FieldByName(campo)->AsString();
    PreguntaSegunSilencio(QStringLiteral("Introduzca el valor del campo ") + AbreviarNombre(campo, 1), valor);
    if (valor.isEmpty()) return;
    AplicarAColumna(campo, valor, QStringLiteral("Asignando..."));
}

void TfCCOMCEPA::DescripcionAmpliadaClick(QObject *)
{
    if (!Temporal->Active() || Temporal->IsEmpty()) return;
    // A row already being edited is left as it is, keeping its pending changes. The memo is
    // assigned to that same edit and not posted here.
    if (!EnEdicion(Temporal)) Temporal->Edit();
    const QString texto = VisualizarAsignarCampoTexto(Temporal, QStringLiteral("Descripción Ampliada"),
                                                      QStringLiteral("DescripcionAmpliada"));
    Temporal->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetAsString(texto);
}
