// Clauses, parameters and the analysis of statements: WHERE and SELECT clauses over a table's
// columns, the typed parameters of user-written statements, the main table of a statement, the
// kind of a server object, common columns, the server's clock and the field text handlers.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/StringGrid.h"

#include <QRegularExpression>

using namespace genemodu;

namespace {

// Takes statements apart and builds clauses, mostly by plain text work on lists whose entries
// match by position. User statements carry parameters marked ":" plus a sign; their names are
// extracted first and then typed by that sign. The WHERE clause pairs a table's column definitions
// with a list of "from|to" ranges, which an installed dialog may replace and which goes back to
// the caller through the same argument. The rest asks the server about objects, shared columns and
// its clock, formats field texts, and saves a record under the next free number when its key is
// taken.
bool EsMarcaParametro(QChar c)
{
    return c == u'$' || c == u'#' || c == u'&' || c == u'*';
}

// An empty text gives no lines, and a single final line break adds none. Blank lines elsewhere are
// kept, because callers match lines to columns by position: "a", a blank line and "c" stay three
// entries.
QStringList LineasClausula(const QString &texto)
{
    if (texto.isEmpty()) return {};
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (t.endsWith(u'\n')) t.chop(1);
    return t.split(u'\n');
}

// An empty text counts as blank too.
bool SoloBlancos(const QString &texto)
{
    for (QChar c : texto)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') return false;
    return true;
}

} // namespace

// Returns the parameter names, one per line, each with its sign in front. With
// "ConValoresPorDefecto" a name keeps the default written in brackets after it.
QString TModuloDatos::GetParametrosSentenciaSQL(const QString &SentenciaSQL, const QString &Opciones)
{
    const bool conDefecto = Opciones.contains(QLatin1String("ConValoresPorDefecto"));
    QStringList nombres;
    for (QString pieza : SentenciaSQL.split(u':')) {
        // An empty piece, left by "::" or by a ":" at either end, stops the scan; names found
        // before it are kept.
        if (pieza.isEmpty()) break;
        if (!EsMarcaParametro(pieza.at(0))) continue;
        // Line breaks become blanks first, since the name is cut at the first blank. A parameter
        // therefore has to be followed by a blank or a line break, or the text written against it
        // becomes part of the name.
        pieza.replace(QLatin1String("\r\n"), QLatin1String(" "));
        pieza.replace(u'\n', u' ');
        pieza.replace(u'\r', u' ');
        QString nombre = pieza.left(pieza.indexOf(u' ') < 0 ? pieza.size() : pieza.indexOf(u' '));
        // "$Zona(Norte)" gives "$Zona".
        if (!conDefecto && nombre.contains(u'(')) nombre = nombre.left(nombre.indexOf(u'('));
        // A repeated name gets the count of names found so far: the third parameter of "$A", "$B",
        // "$A" becomes "$A_2". Names stay unique, and both forms of the list keep the same length.
        if (nombres.contains(nombre)) nombre += u'_' + QString::number(nombres.size());
        nombres << nombre;
    }
    return nombres.join(QStringLiteral("\r\n"));
}

// Gives the query typed parameters with the values of a "|" list, matched by position and not by
// name. Any parameters the query had are discarded.
void TModuloDatos::AsignaParametrosQuery(TKRMQuery *Query, const QString &Valores)
{
    if (!Query) return;
    QString texto = Query->SQLText();
    const QStringList nombres = LineasClausula(GetParametrosSentenciaSQL(texto, QString()));
    // Both lists come from the same scan, so entry i is the same parameter with and without its
    // default. Where they differ, the statement's text is rewritten to the short name that the
    // parameter will carry.
    const QStringList conDefecto = LineasClausula(GetParametrosSentenciaSQL(texto, QStringLiteral("ConValoresPorDefecto")));
    for (qsizetype i = 0; i < conDefecto.size() && i < nombres.size(); ++i)
        if (conDefecto[i] != nombres[i]) texto.replace(conDefecto[i], nombres[i]);
    Query->SetSQLText(texto);
    TParameters &parametros = Query->Parameters();
    parametros.Clear();
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        const QString &n = nombres[i];
        const QString v = ObtenerElemento(int(i), Valores, QStringLiteral("|"));
        // Names are never empty here, because the scan only accepts pieces that begin with a sign.
        switch (n.at(0).unicode()) {
        case u'$':
            parametros.AddParameter(n, TFieldType::ftString, TParameterDirection::pdInput, 255, Variant(v));
            break;
        case u'#': {
            // Text that is not a valid number counts as 0. A whole value makes an integer
            // parameter and any other a float: "12" is sent as an integer, "12.5" as a float.
            const double numero = ValidarReal(v, QString()) ? ConvertirTextoEnReal(v, QString()) : 0.0;
            if (numero == double(qint64(numero)))
                parametros.AddParameter(n, TFieldType::ftInteger, TParameterDirection::pdInput, 4,
                                        Variant(int(numero)));
            else
                parametros.AddParameter(n, TFieldType::ftFloat, TParameterDirection::pdInput, 8, Variant(numero));
            break;
        }
        case u'&':
            parametros.AddParameter(n, TFieldType::ftDateTime, TParameterDirection::pdInput, 8,
                                    Variant::fromDateTime(StrToDate(v)));
            break;
        // A "*" name gets no parameter but still uses up its place in the values: with ":$A :*B
        // :#C" and "x|y|3", "#C" receives 3.
        default:
            break;
        }
    }
}

// Gives, in upper case, the first table after a FROM that is not the table of a bracketed
// sub-select. In "SELECT (SELECT MAX(N) FROM B) FROM A", B is excluded first and the answer is
// "A".
QString TModuloDatos::GetMainSQLTable(const QString &SentenciaSQL)
{
    // The blanks added at both ends let the search for " FROM " and for the blank after a name
    // work at the edges of the statement too.
    const QString texto = u' ' + SentenciaSQL + u' ';
    QStringList excluidas;
    static const QRegularExpression subSelect(QStringLiteral("\\(\\s*SELECT.*?\\sFROM\\s.*?\\)"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (auto it = subSelect.globalMatch(texto); it.hasNext();) {
        const QString m = it.next().captured(0).toUpper();
        const qsizetype p = m.indexOf(QLatin1String(" FROM "));
        if (p < 0) continue;
        const QString resto = m.mid(p + 6).trimmed();
        const qsizetype blanco = resto.indexOf(u' ');
        QString tabla = blanco < 0 ? QString() : resto.left(blanco);
        // Without a blank after the table name, the name ends at the closing bracket: "B)" gives
        // "B".
        if (tabla.isEmpty()) tabla = resto.left(resto.indexOf(u')') < 0 ? resto.size() : resto.indexOf(u')'));
        excluidas << tabla;
    }
    static const QRegularExpression desde(QStringLiteral("\\s*FROM\\s*\\w*"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = desde.globalMatch(texto); it.hasNext();) {
        const QString m = it.next().captured(0).toUpper();
        const qsizetype p = m.indexOf(QLatin1String(" FROM "));
        if (p < 0) return QString();
        QString nombre = m.mid(p + 6).trimmed();
        if (nombre.contains(u' ')) nombre = nombre.left(nombre.indexOf(u' '));
        if (nombre.isEmpty()) return QString();
        if (!excluidas.contains(nombre)) return nombre;
    }
    return QString();
}

// Classifies a server object, trusting the server's answer for tables and triggers first and the
// name's prefix after that.
QString TModuloDatos::TipoObjetoSQLServer(const QString &NombreObjeto, const QString &NombreDatabase)
{
    QString nombre = NombreObjeto;
    nombre.remove(u'[');
    nombre.remove(u']');
    nombre.remove(QLatin1String("dbo."));
    QString database = NombreDatabase;
    const QString alias = generuti::ValorKernel(QStringLiteral("AliasBaseDatosGeneral"));
    // A name qualified with the general database's alias is looked up there, without the part up
    // to the first dot.
    if (!alias.isEmpty() && nombre.startsWith(alias)) {
        nombre = nombre.mid(nombre.indexOf(u'.') + 1);
        database = QStringLiteral("DatabaseGeneral");
    }
    auto tipo = [&](const QString &db) {
        return EjecutarSentenciaSQL(QStringLiteral("SELECT type_desc FROM SYS.OBJECTS WHERE name = ")
                                        + Entrecomillar(nombre), db, QString());
    };
    // Every other type, and likewise an error text or an empty answer, gives an empty class, which
    // sends the search on to the next test.
    auto clase = [](const QString &t) -> QString {
        if (t == QLatin1String("SYSTEM_TABLE") || t == QLatin1String("USER_TABLE")) return QStringLiteral("Table");
        if (t == QLatin1String("SQL_TRIGGER")) return QStringLiteral("Trigger");
        return QString();
    };
    QString resultado = clase(tipo(database));
    if (!resultado.isEmpty()) return resultado;
    if (nombre.startsWith(QLatin1String("fnPralix"))) return QStringLiteral("Function");
    if (nombre.startsWith(QLatin1String("spPralix"))) return QStringLiteral("Stored Procedure");
    if (nombre.startsWith(QLatin1String("vwPralix"))) return QStringLiteral("View");
    // A general table may not have been found in the database given, so it is asked for again in
    // the general one before settling for "Other".
    if (EsTablaGeneral(nombre)) {
        resultado = clase(tipo(QStringLiteral("DatabaseGeneral")));
        if (!resultado.isEmpty()) return resultado;
    }
    return QStringLiteral("Other");
}

// Returns the columns present in both tables, separated by commas, or an empty text if the query
// fails. The statement sets no order, so callers cannot count on one.
QString TModuloDatos::GetCommonFields(const QString &NombreTabla1, const QString &NombreTabla2,
                                      const QString &CamposAExcluir)
{
    const QString respuesta = EjecutarSentenciaSQL(
        QStringLiteral("SELECT COLUMN_NAME   FROM INFORMATION_SCHEMA.COLUMNS   WHERE TABLE_NAME = ")
            + Entrecomillar(NombreTabla1) + QStringLiteral("    AND COLUMN_NAME IN (SELECT COLUMN_NAME ")
            + QStringLiteral("                          FROM INFORMATION_SCHEMA.COLUMNS ")
            + QStringLiteral("                          WHERE TABLE_NAME = ") + Entrecomillar(NombreTabla2)
            + QStringLiteral(") "),
        QStringLiteral("Database"), QString());
    if (EsTextoError(respuesta)) return QString();
    QStringList campos = LineasClausula(respuesta);
    // Exclusions are trimmed and compared without regard to case. Leaving the inner loop right
    // after the removal keeps the index valid, and a column name occurs only once in a table.
    for (const QString &excluido : CamposAExcluir.split(u',', Qt::SkipEmptyParts)) {
        for (qsizetype i = 0; i < campos.size(); ++i) {
            if (campos[i].compare(excluido.trimmed(), Qt::CaseInsensitive) == 0) {
                campos.removeAt(i);
                break;
            }
        }
    }
    return campos.join(u',');
}

QString TModuloDatos::GetServerDateTime(const QString &Opciones)
{
    // Style 103 gives dd/mm/yyyy. Style 14 gives the time with milliseconds, which VARCHAR(8) cuts
    // to hh:mm:ss.
    const QString fecha = QStringLiteral("CONVERT(VARCHAR(10), GETDATE(), 103)");
    const QString hora = QStringLiteral("CONVERT(VARCHAR(8), GETDATE(), 14)");
    // "DateTime" is tested first because it contains both "Date" and "Time". Options with none of
    // the three also give date and time.
    if (!Opciones.contains(QLatin1String("DateTime"))) {
        if (Opciones.contains(QLatin1String("Date")))
            return EjecutarSentenciaSQL(QStringLiteral("SELECT ") + fecha, QStringLiteral("Database"), QString());
        if (Opciones.contains(QLatin1String("Time")))
            return EjecutarSentenciaSQL(QStringLiteral("SELECT ") + hora, QStringLiteral("Database"), QString());
    }
    return EjecutarSentenciaSQL(QStringLiteral("SELECT ") + fecha + QStringLiteral(" + ' ' + ") + hora,
                                QStringLiteral("Database"), QString());
}

// Builds "WHERE ..." from one range per column. ValoresDesdeHasta is both input and output: it
// comes back with the ranges finally used. The result can also be empty, when no limit is set, or
// "Cancelar", so callers must check it before adding it to a statement.
QString TModuloDatos::GetClausulaWHERETabla(const QString &NombreTabla, QString &ValoresDesdeHasta,
                                            const QString &InstruccionesCampos, const QString &Opciones)
{
    // "PERSONAL AS P" is split into the table "PERSONAL" and the alias "P"; the " AS " must be in
    // capitals.
    const qsizetype as = NombreTabla.indexOf(QLatin1String(" AS "));
    const QString tabla = as < 0 ? NombreTabla : NombreTabla.left(as);
    const QString alias = as < 0 ? QString() : NombreTabla.mid(as + 4).trimmed();
    const bool formatoINI = Opciones.contains(QLatin1String("FormatoINI"));

    QString definiciones = NombreCamposTabla(tabla, QStringLiteral("CfgExtendida"));
    if (EsTextoError(definiciones)) return QString();
    definiciones += u';';
    QStringList items = definiciones.split(u';');
    items.removeLast(); // the part after the final ";"
    if (!InstruccionesCampos.isEmpty()) {
        // Each "column=instructions" line is appended to that column's definition after a comma.
        // Only the definitions passed to the dialog grow: name and type stay the first two
        // elements, which the code below reads.
        for (const QString &linea : LineasClausula(InstruccionesCampos)) {
            const qsizetype igual = linea.indexOf(u'=');
            if (igual <= 0) continue;
            const QString nombre = linea.left(igual);
            for (QString &item : items)
                if (ObtenerElemento(0, item, QStringLiteral(",")) == nombre) item += u',' + linea.mid(igual + 1);
        }
        definiciones = items.join(u';') + u';';
    }
    QStringList nombres;
    for (const QString &item : std::as_const(items)) nombres << ObtenerElemento(0, item, QStringLiteral(","));

    QStringList rangos;
    // From here rangos runs parallel to items: entry i holds the limits of column i, and columns
    // without limits need an empty entry to keep the rest in place.
    if (ValoresDesdeHasta.isEmpty()) {
        for (qsizetype i = 0; i < items.size(); ++i) rangos << QString();
    } else if (formatoINI) {
        const QString dados = ValoresDesdeHasta;
        for (const QString &nombre : std::as_const(nombres)) {
            QString valor;
            for (const QString &linea : LineasClausula(dados))
                if (linea.section(u'=', 0, 0).compare(nombre, Qt::CaseInsensitive) == 0) {
                    // Cuts at the first "=" only, so a limit may itself contain that sign.
                    valor = linea.mid(linea.indexOf(u'=') + 1);
                    break;
                }
            rangos << valor;
        }
    } else {
        // In the plain format the lines carry no names: line i belongs to column i of the table.
        rangos = LineasClausula(ValoresDesdeHasta);
    }

    const auto &h = HooksGenemodu();
    // The user is asked unless "SinInterfaz" is given or no dialog is installed. The dialog's
    // answer replaces all the ranges.
    if (!Opciones.contains(QLatin1String("SinInterfaz")) && h.seleccionDesdeHasta) {
        const QString parametros = QStringLiteral("Titulo=Preselección de Datos (") + tabla + QStringLiteral(")\r\n")
            + QStringLiteral("DefinicionCampos=") + definiciones + QStringLiteral("\r\n");
        rangos = LineasClausula(h.seleccionDesdeHasta(parametros, rangos.join(QStringLiteral("\r\n"))));
    }

    QString resultado;
    if (!rangos.isEmpty() && rangos.first().startsWith(QLatin1String("Cancelar"))) {
        // The "Cancelar" line is taken out so that the ranges after it line up with the columns
        // again when they are written back below.
        rangos.removeFirst();
        resultado = QStringLiteral("Cancelar");
    } else {
        QString condiciones;
        for (qsizetype i = 0; i < rangos.size() && i < items.size(); ++i) {
            QString nombre = nombres[i];
            // Empty items come from the double ";" that follows a long memo in the extended list.
            // They yield no condition but still occupy a place among the ranges.
            if (nombre.isEmpty()) continue;
            if (Opciones.contains(QLatin1String("CamposCualificados")))
                nombre = (alias.isEmpty() ? tabla : alias) + u'.' + nombre;
            // SQL Server cannot compare text columns with >= or <=, so memos are compared as
            // VARCHAR.
            if (ObtenerElemento(1, items[i], QStringLiteral(",")) == QLatin1String("ftMemo"))
                nombre = QStringLiteral("CAST(") + nombre + QStringLiteral(" AS VARCHAR(8000))");
            const QString desde = ObtenerElemento(0, rangos[i], QStringLiteral("|"));
            const QString hasta = ObtenerElemento(1, rangos[i], QStringLiteral("|"));
            // Both limits are included, and an empty one leaves its side open: "5|" gives only the
            // >= condition, "|9" only the <= one.
            if (!desde.isEmpty()) condiciones += QStringLiteral(" AND ") + nombre + QStringLiteral(" >= ") + Entrecomillar(desde);
            if (!hasta.isEmpty()) condiciones += QStringLiteral(" AND ") + nombre + QStringLiteral(" <= ") + Entrecomillar(hasta);
        }
        // Every condition starts with " AND ", and mid(5) drops those five characters from the
        // first.
        if (!condiciones.isEmpty()) resultado = QStringLiteral("WHERE ") + condiciones.mid(5);
    }

    if (formatoINI) {
        QStringList lineas;
        // Only columns with some limit are written back: a range of just "|" counts as empty. The
        // plain format keeps every line, since there the position identifies the column.
        for (qsizetype i = 0; i < rangos.size() && i < nombres.size(); ++i)
            if (!QString(rangos[i]).remove(u'|').isEmpty()) lineas << nombres[i] + u'=' + rangos[i];
        ValoresDesdeHasta = lineas.join(QStringLiteral("\r\n"));
    } else {
        ValoresDesdeHasta = rangos.join(QStringLiteral("\r\n"));
    }
    return SoloBlancos(resultado) ? QString() : resultado;
}

// Turns the ";" list of columns into a SELECT list: "A;B" becomes "A,B".
QString TModuloDatos::GetClausulaSELECTTabla(const QString &NombreTabla, const QString &Opciones)
{
    return NombreCamposTabla(NombreTabla, Opciones).replace(u';', u',');
}

void TModuloDatos::SetTextHora(TField *Sender, const QString &Text)
{
    if (!Sender) return;
    // A bare hour is completed: "8" becomes "8:00:00". An empty text would become ":00:00" and is
    // stored as midnight, while a text with ":" goes in as typed.
    QString texto = Text.contains(u':') ? Text : Text + QStringLiteral(":00:00");
    if (texto == QLatin1String(":00:00")) texto = QStringLiteral("00:00:00");
    // Written as a string, not through Text: as the field's OnSetText this would call itself.
    Sender->SetAsString(texto);
}

void TModuloDatos::GetTextFecha(TField *Sender, QString &Text, bool)
{
    if (!Sender) return;
    const QString texto = Sender->AsString();
    // Day zero of a TDateTime falls in 1899, so that year in the text means a value without a
    // date, shown as blank.
    Text = Sender->AsFloat() == 0 || texto.contains(QLatin1String("1899")) ? QString() : texto;
}

void TModuloDatos::GetTextHora(TField *Sender, QString &Text, bool)
{
    if (!Sender) return;
    const QString texto = Sender->AsString();
    // Zero shows as blank, so midnight without a date does too. With the 1899 day in front, only
    // what follows the first blank is shown, which is the time.
    if (Sender->AsFloat() == 0) Text = QString();
    else if (texto.contains(QLatin1String("1899"))) Text = texto.mid(texto.indexOf(u' ') + 1);
    else Text = texto;
}

void TModuloDatos::GetTextInteger(TField *Sender, QString &Text, bool)
{
    if (!Sender) return;
    const QString texto = Sender->AsString();
    // Shows a zero as blank; the stored value is not touched.
    Text = texto == QLatin1String("0") ? QString() : texto;
}

void TModuloDatos::VaciarStringGrid(TStringGrid *StringGrid)
{
    if (!StringGrid) return;
    // Empties every cell, headings included, and leaves the numbers of rows and columns as they
    // are.
    for (int columna = 0; columna < StringGrid->ColCount(); ++columna)
        for (int fila = 0; fila < StringGrid->RowCount(); ++fila) StringGrid->SetCells(columna, fila, QString());
}

// Posts the record and, when its key is already taken, tries again with the next number. If 57 and
// 58 exist, a record numbered 57 is saved as 59 and the user is told of the new number.
void TModuloDatos::GrabarRegistroSeguro(TDataSet *Tabla, TField *Campo)
{
    // A violation of another unique key than this field would repeat for ever: the renumbering
    // gives up after this many numbers.
    constexpr int kMaximoReasignaciones = 100;
    if (!Tabla || !Campo) return;
    int clave = Campo->AsInteger();
    // Appending again, or the table's after-post, may reopen the table and make its fields
    // anew: the key field is found by its name at every attempt, and named by the name kept.
    const QString nombreCampo = Campo->FieldName();
    QList<Variant> copia;
    // The values are copied before the first attempt because the Cancel after a violation discards
    // them.
    for (const TField *f : Tabla->Fields()) copia << f->Value();
    QString motivo;
    // Attempt 0 uses the record as it stands, so up to 101 consecutive numbers are tried.
    for (int intento = 0; intento <= kMaximoReasignaciones; ++intento) {
        try {
            if (intento > 0) {
                // After a violation the record is a fresh one and is refilled by position.
                // Calculated and read-only fields are left out, as they do not take values.
                for (qsizetype i = 0; i < copia.size() && i < Tabla->Fields().size(); ++i)
                    if (!Tabla->Fields()[i]->Calculated() && !Tabla->Fields()[i]->ReadOnly())
                        Tabla->Fields()[i]->SetValue(copia[i]);
            }
            // Has to come after the refill, which has just put the old number back into the key
            // field.
            Tabla->FieldByName(nombreCampo)->SetAsInteger(clave);
            Tabla->Post();
            if (intento > 0)
                MensajeInformacionSegunSilencio(QStringLiteral("El ") + SepararPalabras(nombreCampo)
                                                + QStringLiteral(" ha sido reasignado con el número ") + QString::number(clave));
            return;
        } catch (const std::exception &e) {
            motivo = ExceptionMessage(e);
            // Only a key violation, recognised by its message text, leads to another number. Any
            // other error ends the attempts and marks the transaction in course, if there is one,
            // as failed.
            if (!motivo.toUpper().contains(QLatin1String("PRIMARY KEY")) && !motivo.contains(QLatin1String("Key violation"))) {
                const auto &h = HooksGenemodu();
                if (h.transaccionEnCurso && h.transaccionEnCurso() && h.marcarErrorEnTransaccion)
                    h.marcarErrorEnTransaccion();
                return;
            }
            try {
                // The rejected record is dropped and a new one opened, so the next attempt again
                // starts in insert mode.
                Tabla->Cancel();
                Tabla->Append();
            } catch (...) {
                return;
            }
            ++clave;
        }
    }
    // Given up: the record stays in insert mode with its values, and the user is told why.
    for (qsizetype i = 0; i < copia.size() && i < Tabla->Fields().size(); ++i)
        if (!Tabla->Fields()[i]->Calculated() && !Tabla->Fields()[i]->ReadOnly()) Tabla->Fields()[i]->SetValue(copia[i]);
    MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el registro! Motivo: ") + motivo);
}
