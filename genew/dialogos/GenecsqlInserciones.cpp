// TfGENECSQL: the insertion panel. Its lists put commands, tables (with an alias "T" and the
// table's place in the sorted list), fields, functions and operators at the end of the
// statement box's last line.
#include "genew/dialogos/Genecsql.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"

#include <QListWidgetItem>
#include <QPlainTextEdit>

namespace {

// Removes the last comma of a line when nothing but blanks follows it.
void GenecsqlQuitarComaFinal(QString &Linea)
{
    // The index is signed because an empty or all-blank line takes it down to -1, which ends the
    // loop and leaves the line as it was. Only the comma goes and the blanks after it stay: "T0.A,
    // " becomes "T0.A ", so the next word is already separated.
    qsizetype i = Linea.size() - 1;
    while (i >= 0 && Linea.at(i) == u' ') --i;
    if (i >= 0 && Linea.at(i) == u',') Linea.remove(i, 1);
}

// Returns the current row's text, or an empty string when there is no current row. The callers
// test for that empty string before they build anything.
QString GenecsqlElegido(const TListBox *Lista)
{
    const QListWidgetItem *item = Lista->currentItem();
    return item ? item->text() : QString();
}

} // namespace

// Applies Cambio to the last line in place and writes the whole text back, so the insertion goes
// to the end wherever the cursor was.
void TfGENECSQL::EditarUltimaLinea(const std::function<void(QString &)> &Cambio)
{
    QStringList lineas = SentenciaSQL->toPlainText().split(u'\n');
    // last() needs a list with at least one element.
    if (lineas.isEmpty()) lineas << QString();
    Cambio(lineas.last());
    SentenciaSQL->setPlainText(lineas.join(u'\n'));
    // setPlainText replaces the document and leaves the cursor at the start, so it is moved to the
    // end. textCursor() gives a copy, which has no effect until setTextCursor.
    QTextCursor cursor = SentenciaSQL->textCursor();
    cursor.movePosition(QTextCursor::End);
    SentenciaSQL->setTextCursor(cursor);
}

// Derives the alias from the selected row, so the table and its fields agree without the alias
// being stored: row 0 gives "T0", row 3 gives "T3". Reordering the list would change the aliases
// that later insertions use.
QString TfGENECSQL::AliasTablaSeleccionada() const
{
    return QStringLiteral("T") + QString::number(LBTablas->ItemIndex());
}

void TfGENECSQL::PosicionaPanelInserciones()
{
    PanelInserciones->move((width() - PanelInserciones->width()) / 2, (height() - PanelInserciones->height()) / 2);
    PanelInserciones->show();
    // Raised so that sibling widgets do not cover the panel.
    PanelInserciones->raise();
}

void TfGENECSQL::InsertarComandoSQL1Click(QObject *)
{
    PosicionaPanelInserciones();
    LBComandosSQL->setFocus();
}

void TfGENECSQL::InsertarTabla1Click(QObject *)
{
    PosicionaPanelInserciones();
    LBTablas->setFocus();
}

void TfGENECSQL::InsertarCampo1Click(QObject *)
{
    PosicionaPanelInserciones();
    LBCampos->setFocus();
}

void TfGENECSQL::LBTablasClick(QObject *)
{
    CargaLBCampos();
}

void TfGENECSQL::CargaLBCampos()
{
    // Emptied before any check, so that an early return or a failed query never leaves the
    // previous table's fields beside the new selection.
    LBCampos->SetItems({});
    const QString tabla = GenecsqlElegido(LBTablas);
    if (tabla.isEmpty() || NombreBaseDatos.isEmpty()) return;
    bool fallida = false;
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = ")
            + ConvertirVariantEnTexto(Variant(tabla), QString()),
        NombreBaseDatos, QStringLiteral("Silenciosa"), fallida);
    if (fallida) return;
    QString texto = filas;
    // The result is one text with a column name per line. Without this step a "\r" would stay at
    // the end of each name and be inserted into the statement.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    LBCampos->SetItems(texto.split(u'\n', Qt::SkipEmptyParts));
    // Preselects the first field, which LBComandosSQLDblClick uses as a function's argument; -1
    // leaves an empty list without a selection.
    LBCampos->SetItemIndex(LBCampos->count() > 0 ? 0 : -1);
}

void TfGENECSQL::LBTablasDblClick(QObject *)
{
    const QString tabla = GenecsqlElegido(LBTablas);
    if (tabla.isEmpty()) return;
    const QString alias = AliasTablaSeleccionada();
    // With "Clientes" in row 3 the line gains "Clientes T3 ".
    EditarUltimaLinea([&](QString &l) { l += tabla + u' ' + alias + u' '; });
}

void TfGENECSQL::LBCamposDblClick(QObject *)
{
    const QString campo = GenecsqlElegido(LBCampos);
    if (campo.isEmpty()) return;
    const QString alias = AliasTablaSeleccionada();
    // The trailing comma lets fields be chained, as in "T3.Nombre, T3.Ciudad, ". The operator or
    // command inserted next removes the last one.
    EditarUltimaLinea([&](QString &l) { l += alias + u'.' + campo + QStringLiteral(", "); });
}

void TfGENECSQL::LBOperacionDblClick(QObject *)
{
    const QString operacion = GenecsqlElegido(LBOperacion);
    if (operacion.isEmpty()) return;
    EditarUltimaLinea([&](QString &l) {
        // An operator continues the expression, so the field's comma must go first: "T0.A, " plus
        // "=" gives "T0.A = ".
        GenecsqlQuitarComaFinal(l);
        l += operacion + u' ';
    });
}

void TfGENECSQL::LBComandosSQLDblClick(QObject *)
{
    const QString comando = GenecsqlElegido(LBComandosSQL);
    if (comando.isEmpty()) return;
    // These commands open an indented line of their own. The comparison is exact, so the texts
    // must match the list's items letter for letter.
    static const QStringList nuevaLinea{QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("ON"),
                                        QStringLiteral("ORDER BY"), QStringLiteral("GROUP BY")};
    if (nuevaLinea.contains(comando)) {
        QStringList lineas = SentenciaSQL->toPlainText().split(u'\n');
        if (lineas.isEmpty()) lineas << QString();
        // The comma is removed before the new line is added, while last() is still the line that
        // ends in it.
        GenecsqlQuitarComaFinal(lineas.last());
        lineas << QStringLiteral("    ") + comando + u' ';
        SentenciaSQL->setPlainText(lineas.join(u'\n'));
        return;
    }
    // A function takes the selected field as its argument. The three characters "( )" are cut and
    // replaced: "COUNT( )" with field A of row 0 becomes "COUNT(T0.A), ", its comma chaining like
    // a field's.
    if (comando.endsWith(QLatin1String("( )"))) {
        const QString argumento = u'(' + AliasTablaSeleccionada() + u'.' + GenecsqlElegido(LBCampos) + u')';
        const QString funcion = comando.left(comando.size() - 3) + argumento;
        EditarUltimaLinea([&](QString &l) { l += funcion + QStringLiteral(", "); });
        return;
    }
    EditarUltimaLinea([&](QString &l) {
        GenecsqlQuitarComaFinal(l);
        l += comando + u' ';
    });
}
