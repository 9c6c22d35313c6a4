// Pick lists and filters: whether a grid cell or combo box holds one of its listed values, the
// value list of a combo box read from a table, the test of calculated fields against filter
// lines, and whether a table carries a filter.
#include "genew/modulo/Genemodu.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGridColumns.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

const QChar kComillas = u'"';

// Only the grid's selected field is checked; any other field is accepted as it is. A column
// without a pick list sets no restriction, and if several columns show the field, the first whose
// list lacks the value refuses it.
bool PickListRejilla(TKRMDBGrid *rejilla, TField *campo)
{
    if (rejilla->SelectedField() != campo) return true;
    // The displayed text is compared, not the stored value, so the pick list must hold the values
    // as the field formats them.
    const QString texto = campo->DisplayText();
    for (int i = 0; i < rejilla->Columns().Count(); ++i) {
        TColumn *columna = rejilla->Columns()[i];
        if (columna->Field() != campo || columna->PickList().isEmpty()) continue;
        // Case counts: "Madrid" is refused when the list holds only "MADRID".
        if (columna->PickList().contains(texto, Qt::CaseSensitive)) continue;
        MensajeSegunSilencio(QStringLiteral("¡ El valor ") + kComillas + texto + kComillas + QStringLiteral(" de la columna ")
                             + kComillas + columna->Title().Caption() + kComillas + QStringLiteral(" no es correcto !"));
        return false;
    }
    return true;
}

// Unlike a grid column, a combo box with no items refuses every value, since an empty list is not
// treated as free entry.
bool PickListCombo(TDBComboBox *combo, TField *campo)
{
    const QString texto = campo ? campo->DisplayText() : combo->currentText();
    if (combo->Items().contains(texto, Qt::CaseSensitive)) return true;
    MensajeSegunSilencio(QStringLiteral("¡El valor ") + kComillas + texto + kComillas + QStringLiteral(" del campo ") + kComillas
                         + SepararPalabras(campo ? campo->FieldName() : combo->DataField()) + kComillas
                         + QStringLiteral(" no es correcto!"));
    return false;
}

// -1, 0 or 1 as the element compares with the filter's value under the field's type.
int Comparar(const TField *campo, const Variant &elemento, const QString &valor)
{
    // Equality is derived from "<" alone: when neither side is less than the other the result is
    // 0.
    const auto signo = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    switch (campo->DataType()) {
    case TFieldType::ftInteger:
    case TFieldType::ftSmallint: {
        int v = 0;
        // A filter value that is not a whole number counts as 0, so an element of 5 against "abc"
        // compares as 5 with 0 and gives 1.
        if (!TryStrToInt(valor, v)) v = 0;
        int e = 0;
        if (!TryStrToInt(elemento.toString(), e)) e = 0;
        return signo(e, v);
    }
    case TFieldType::ftFloat:
    case TFieldType::ftBCD: {
        double v = 0;
        if (!TryStrToFloat(valor, v)) v = 0;
        // A null element counts as 0, the same as an unreadable filter value, so those two compare
        // as equal.
        return signo(elemento.isNull() ? 0.0 : elemento.toDouble(), v);
    }
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: {
        TDateTime v = 0;
        if (!TryStrToDateTime(valor, v)) v = 0;
        // A null date becomes the zero date, which is also what an unreadable filter date becomes.
        return signo(elemento.isNull() ? TDateTime(0) : elemento.toDateTime(), v);
    }
    default:
        // Other types compare as text, character by character, so "10" comes before "9".
        return signo(elemento.toString(), valor);
    }
}

} // namespace

// The check applies to grids and combo boxes only; a missing sender or field, or another kind of
// control, counts as valid and does not block the caller.
bool TModuloDatos::ValidacionPickList(QObject *Sender, TField *Campo)
{
    if (!Sender || !Campo) return true;
    if (auto *rejilla = qobject_cast<TKRMDBGrid *>(Sender)) return PickListRejilla(rejilla, Campo);
    if (auto *combo = qobject_cast<TDBComboBox *>(Sender)) return PickListCombo(combo, Campo);
    return true;
}

// The list is made in two steps, the first column of the query's rows and then the fixed values
// not already there. A failed query is not reported: the result then holds what was read plus the
// fixed values.
QString TModuloDatos::ListaParaComboBox(const QString &NombreTabla, const QString &Campos, const QString &ValoresFijos,
                                       const QString &FiltroWhere, const QString &Opciones)
{
    // Override cursors belong to QGuiApplication, so a program running on a plain QCoreApplication
    // must skip them.
    const bool conCursor = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (conCursor) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The line break is the default only while Opciones is empty; as soon as it holds anything,
    // the separator is taken from its Separador parameter.
    const QString separador = Opciones.isEmpty() ? QStringLiteral("\r\n") : ObtenerValorParametro(QStringLiteral("Separador"), Opciones);
    // "Codigo;Nombre" becomes "Codigo, Nombre" and serves both the SELECT and the ORDER BY,
    // because with DISTINCT a server may demand that the sort columns be selected too. DISTINCT
    // works on the whole combination, while only the first column reaches the list.
    const QString lista = QString(Campos).replace(u';', QStringLiteral(", "));
    QString sentencia = QStringLiteral("SELECT DISTINCT ") + lista + QStringLiteral(" FROM ") + NombreTabla;
    if (!FiltroWhere.isEmpty()) sentencia += QStringLiteral("  WHERE ") + FiltroWhere;
    sentencia += QStringLiteral("  ORDER BY ") + lista;
    QStringList items;
    TKRMQuery consulta;
    consulta.setObjectName(QStringLiteral("Query1"));
    consulta.SetDatabaseName(QString());
    consulta.SetSQLText(sentencia);
    // Catching here also lets the code run on to the restoring of the cursor below.
    try {
        if (EjecutarQuery(&consulta, QStringLiteral("Open,Silencio"))) {
            for (consulta.First(); !consulta.Eof(); consulta.Next()) {
                const TField *f = consulta.Fields().value(0);
                if (!f) break;
                // A date-time field named with "HORA" gives its time of day alone; its date would
                // otherwise appear in the list.
                items << (f->DataType() == TFieldType::ftDateTime && f->FieldName().toUpper().contains(QLatin1String("HORA"))
                              ? TimeToStr(f->AsDateTime())
                              : f->DisplayText());
            }
        }
    } catch (const std::exception &) {
        // the rows read so far stay
    }
    for (int i = 0;; ++i) {
        // The first empty item ends the fixed values, so "A;;B" adds only A.
        const QString fijo = ObtenerElemento(i, ValoresFijos, QStringLiteral(";"));
        if (fijo.isEmpty()) break;
        if (!items.contains(fijo)) items << fijo;
    }
    consulta.Close();
    if (conCursor) QGuiApplication::restoreOverrideCursor();
    QString resultado;
    // The separator follows the last item too: A and B with the default give "A\r\nB\r\n". No
    // items give an empty text.
    for (const QString &item : items) resultado += item + separador;
    return resultado;
}

// The filter lines, each "field;operator;value", are joined by AND: the first one not met returns
// false. For a floating-point field, "Margen;>=;10" with an element of 8 compares as -1 and
// refuses the row.
bool TModuloDatos::FiltrarCamposCalculadosOK(TDataSet *DataSet, const Variant &Datos, const TStringList &ListaFiltros)
{
    if (ListaFiltros.Count() == 0 || !DataSet) return true;
    // The order of this list matters: Datos is indexed by a field's place among the calculated
    // fields, not by its place in the data set.
    QList<TField *> calculados;
    for (TField *f : DataSet->Fields())
        if (f->Calculated()) calculados << f;
    for (int l = 0; l < ListaFiltros.Count(); ++l) {
        const QString linea = ListaFiltros[l];
        const QString nombre = ObtenerElemento(0, linea, QStringLiteral(";"));
        const QString operador = ObtenerElemento(1, linea, QStringLiteral(";"));
        const QString valor = ObtenerElemento(2, linea, QStringLiteral(";"));
        for (int k = 0; k < calculados.size(); ++k) {
            // A line whose name matches no calculated field restricts nothing.
            if (calculados[k]->FieldName().compare(nombre, Qt::CaseInsensitive) != 0) continue;
            // A single value that is no array is used for whichever field the line names, and an
            // array that is too short supplies null for the missing elements.
            const Variant elemento = Datos.isArray() ? (k < Datos.count() ? Datos[k] : Variant::null()) : Datos;
            const int c = Comparar(calculados[k], elemento, valor);
            // Just these three operators can refuse; a line with another operator is passed over.
            if ((operador == QLatin1String("=") && c != 0) || (operador == QLatin1String(">=") && c < 0)
                || (operador == QLatin1String("<=") && c > 0))
                return false;
        }
    }
    return true;
}

bool TModuloDatos::TieneFiltros(const TKRMTable *Tabla)
{
    if (!Tabla) return false;
    // Line breaks are removed before the test, so a filter left with only empty lines counts as
    // none, while one made of spaces still counts as a filter.
    const auto sinSaltos = [](QString texto) { return texto.remove(u'\r').remove(u'\n'); };
    return !sinSaltos(Tabla->Filter()).isEmpty() || !sinSaltos(Tabla->FiltroUsuario()).isEmpty();
}
