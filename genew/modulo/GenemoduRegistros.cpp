// Record look-ups, edits and line counters on tables given by name or by a table object: every
// value reaches the statement as a literal (texts in single quotes with the quotes inside
// doubled, numbers with ".", dates in the SQL date format). A named table is found where its
// name says (general or company database); a table object's own database is the one its
// connection reaches, whichever company is active.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

using namespace genemodu;

namespace {

QStringList ItemsRegistro(const QString &texto)
{
    // Splitting an empty text gives one empty item, which is removed too; callers can therefore
    // test for "no fields" with isEmpty().
    QStringList items = texto.split(u';');
    if (!items.isEmpty() && items.last().isEmpty()) items.removeLast();
    return items;
}

// "5/3/24" → the date 5 March 2024 in the SQL date format; anything else unchanged.
QString FechaPosicionEnSQL(const QString &valor)
{
    // Needs exactly two "/" and three whole numbers that form a real date. "31/2/24" or "A/B/C"
    // passes through as ordinary text.
    if (valor.count(u'/') != 2) return valor;
    const QStringList partes = valor.split(u'/');
    bool okD = false, okM = false, okA = false;
    const int dia = partes[0].trimmed().toInt(&okD);
    const int mes = partes[1].trimmed().toInt(&okM);
    const int anio = partes[2].trimmed().toInt(&okA);
    TDateTime fecha = 0;
    if (!okD || !okM || !okA || !TryEncodeDate(CompletarAnio(anio), mes, dia, fecha)) return valor;
    return FormatDateTime(generuti::FormatoFechaSQL(), fecha);
}

// The value text of a field as an SQL literal for the column type of the catalogue
// ("ftString", "ftMemo", "ftInteger", "ftSmallInt", "ftFloat", "ftDateTime").
QString LiteralSQL(const QString &valor, const QString &tipo, const QString &campo)
{
    if (tipo == QLatin1String("ftInteger") || tipo == QLatin1String("ftSmallInt")) {
        // An empty number is written as NULL, not as 0, and the same holds for the real and date
        // types below.
        if (valor.trimmed().isEmpty()) return QStringLiteral("NULL");
        // The conversion goes through a real number and drops the fraction instead of rounding it.
        return QString::number(qint64(ConvertirTextoEnReal(valor, QString())));
    }
    if (tipo == QLatin1String("ftFloat")) {
        if (valor.trimmed().isEmpty()) return QStringLiteral("NULL");
        return ConvertirVariantEnTexto(Variant(ConvertirTextoEnReal(valor, QString())), QStringLiteral("Desentrecomillar"));
    }
    if (tipo == QLatin1String("ftDateTime")) {
        if (valor.trimmed().isEmpty()) return QStringLiteral("NULL");
        TDateTime d = ConvertirTextoEnRealSimple(valor);
        // A date-time keeps days in the whole part and the time in the fraction: 45000.75 becomes
        // 0.75, which is 18:00 without a date.
        if (campo.toUpper().contains(QLatin1String("HORA"))) d = d - int(d); // a time of day alone
        return ConvertirVariantEnTexto(Variant::fromDateTime(d), QString());
    }
    // Also reached by a field that the type map does not hold: its type arrives as an empty text
    // and the value is quoted.
    return Entrecomillar(valor);
}

// The lock hint of the line counters. Inside a unit of work the read takes an update lock that
// lasts until the unit ends, so a second workstation waits for the first one's insert instead
// of being handed the same number; outside one the read reserves nothing, and the caller's post
// renumbers a taken key (GrabarRegistroSeguro).
QString SugerenciaBloqueo()
{
    const auto &h = HooksGenemodu();
    // The hook is tested before it is called; without it the code behaves as outside a unit of
    // work. HOLDLOCK keeps the range that was read, so no other session can insert a higher number
    // in it before the unit ends.
    const bool enTransaccion = h.transaccionEnCurso && h.transaccionEnCurso();
    return enTransaccion ? QStringLiteral(" WITH(UPDLOCK, HOLDLOCK)") : QStringLiteral(" WITH(NOLOCK)");
}

} // namespace

bool TModuloDatos::ExisteTabla(const QString &NombreTabla)
{
    // SYSOBJECTS lists more than tables, so a view or procedure of that name also gives true. An
    // error text counts as not found.
    const QString r = EjecutarSentenciaSQL(QStringLiteral("SELECT T.name FROM SYSOBJECTS T   WHERE T.name = ")
                                               + Entrecomillar(NombreTabla),
                                           QStringLiteral("Database"), QString());
    return !r.isEmpty() && !EsTextoError(r);
}

bool TModuloDatos::ExisteRegistroSinTabla(const QString &NombreTabla, const QString &Posicion,
                                          const QString &Opciones)
{
    if (NombreTabla.isEmpty()) return false;
    return ExisteRegistroEn(UbicacionTabla(NombreTabla), Posicion, Opciones);
}

// Items of Posicion pair with the key fields by order. With "ClaveParcial" the empty items are
// skipped: for keys Serie;Numero, "A;" asks whether there is any record of series A. Without it an
// empty item is compared like any other value.
bool TModuloDatos::ExisteRegistroEn(const TUbicacionTabla &Ubicacion, const QString &Posicion,
                                    const QString &Opciones)
{
    const QStringList claves = CamposClave(Ubicacion);
    if (claves.isEmpty()) return false;
    const bool parcial = Opciones.contains(QLatin1String("ClaveParcial"));
    QString sentencia = QStringLiteral("SELECT TOP 1 ") + claves.first() + QStringLiteral(" FROM ")
        + NombreTablaReal(Ubicacion.Tabla) + QStringLiteral("  WHERE 1=1 ");
    for (qsizetype i = 0; i < claves.size(); ++i) {
        const QString valor = ObtenerElemento(int(i), Posicion, QStringLiteral(";"));
        if (parcial && valor.isEmpty()) continue;
        // Key values are quoted whatever their column type, and the server converts them for the
        // comparison.
        sentencia += QStringLiteral("  AND ") + claves[i] + QStringLiteral(" = ") + Entrecomillar(valor);
    }
    const QString r = EjecutarSentenciaSQL(sentencia, Ubicacion.Database, QString());
    return !r.isEmpty() && !r.contains(QLatin1String("Error."));
}

bool TModuloDatos::ExisteRegistroSinTablaIndiceAlt(const QString &NombreTabla, const QString &Posicion,
                                                   const QString &Indice)
{
    // The fields come from the named index instead of the primary one, and each takes part in the
    // search: there is no partial form here.
    const QStringList claves = ItemsRegistro(NombreCamposIndice(NombreTabla, Indice));
    if (claves.isEmpty()) return false;
    QStringList condiciones;
    for (qsizetype i = 0; i < claves.size(); ++i)
        condiciones << u'(' + claves[i] + u'=' + Entrecomillar(ObtenerElemento(int(i), Posicion, QStringLiteral(";"))) + u')';
    const QString r = EjecutarSentenciaADOSQL(QStringLiteral("SELECT * FROM ") + NombreTablaReal(NombreTabla) + u' '
                                                  + QStringLiteral("WHERE ") + condiciones.join(QStringLiteral(" AND ")),
                                              QStringLiteral("Database"), QString());
    return !r.isEmpty() && !EsTextoError(r);
}

// Gives the field values as an array of texts, or null when there is no matching row or the query
// fails. The database comes from the table's name.
Variant TModuloDatos::MirarRegistroSinTabla(const QString &NombreTabla, const QString &Posicion,
                                            const QString &Campos)
{
    const QString tabla = NombreTablaReal(NombreTabla);
    QString campos = Campos.isEmpty() ? QStringLiteral("*") : Campos;
    if (campos.endsWith(u';')) campos.chop(1);
    QStringList condiciones;
    const QStringList claves = ItemsRegistro(NombreCamposIndice(NombreTabla, QString()));
    for (qsizetype i = 0; i < claves.size(); ++i) {
        const QString valor = FechaPosicionEnSQL(ObtenerElemento(int(i), Posicion, QStringLiteral(";")));
        // An empty key item matches both ways a column can be blank. For keys Serie;Numero, ";7"
        // becomes (Serie = '' OR Serie IS NULL) AND (Numero = '7').
        if (valor.isEmpty())
            condiciones << u'(' + claves[i] + QStringLiteral(" = ''") + QStringLiteral(" OR ") + claves[i] + QStringLiteral(" IS NULL)");
        else
            condiciones << u'(' + claves[i] + QStringLiteral(" = ") + Entrecomillar(valor) + u')';
    }
    QString sentencia = QStringLiteral("SELECT ") + campos.replace(u';', QLatin1String(", ")) + QStringLiteral(" FROM ") + tabla;
    // If no index fields are known the statement has no WHERE, and the values are those of the
    // first row the server returns.
    if (!condiciones.isEmpty()) sentencia += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));

    Variant resultado = Variant::null();
    // Query1 belongs to the module and SumaColumna uses it too. It is closed before its database
    // and text change and again on the way out, so a result set that a caller had left open in it
    // is lost.
    Query1->Close();
    Query1->SetDatabaseName(DatabaseQuery(DatabaseDeTabla(NombreTabla)));
    Query1->SetSQLText(sentencia);
    if (EjecutarQuery(Query1, QStringLiteral("Silencio")) && !Query1->IsEmpty()) {
        QList<Variant> valores;
        try {
            // Values follow the order of the selected columns, as texts. If a field cannot be
            // read, the array holds just the ones before it.
            for (const TField *f : Query1->Fields()) valores << Variant(TextoPosicion(f));
        } catch (...) {
        }
        resultado = Variant::fromArray(valores);
    }
    Query1->Close();
    return resultado;
}

Variant TModuloDatos::ConsultarRegistroSinTabla(const QString &NombreTabla, const QString &CamposPosicion,
                                                const QString &ValoresPosicion, const QString &Campos)
{
    return ConsultarRegistroEn(UbicacionTabla(NombreTabla), CamposPosicion, ValoresPosicion, Campos);
}

// The search fields are chosen by the caller and need not be the key. With positions
// "Serie;Numero", values "A;7" and fields "Fecha;Total" the statement reads SELECT TOP 1
// Fecha,Total ... WHERE Serie = 'A' AND Numero = '7' ORDER BY Serie,Numero.
Variant TModuloDatos::ConsultarRegistroEn(const TUbicacionTabla &Ubicacion, const QString &CamposPosicion,
                                          const QString &ValoresPosicion, const QString &Campos)
{
    QString columnas = Campos;
    columnas.replace(u';', u',');
    if (columnas.endsWith(u',')) columnas.chop(1);
    const QStringList campos = ItemsRegistro(CamposPosicion);
    // Both lists are required: without columns there is nothing to select, and without a first
    // search field the WHERE would be left open.
    if (columnas.isEmpty() || campos.isEmpty() || campos.first().isEmpty()) return Variant::null();
    QString sentencia = QStringLiteral("SELECT TOP 1 ") + columnas + QStringLiteral(" FROM ") + NombreTablaReal(Ubicacion.Tabla)
        + QStringLiteral(" WHERE ");
    for (qsizetype i = 0; i < campos.size() && !campos[i].isEmpty(); ++i) {
        if (i > 0) sentencia += QStringLiteral(" AND ");
        sentencia += campos[i] + QStringLiteral(" = ") + Entrecomillar(ObtenerElemento(int(i), ValoresPosicion, QStringLiteral(";")));
    }
    QString orden = CamposPosicion;
    orden.replace(u';', u',');
    if (orden.endsWith(u',')) orden.chop(1);
    sentencia += QStringLiteral(" ORDER BY ") + orden;
    const QString r = EjecutarSentenciaADOSQL(sentencia, Ubicacion.Database,
                                              QStringLiteral("Silenciosa,DelimitadorCRLFMemo=·"));
    // No row, an error and a row whose whole text is empty all give null; the caller cannot tell
    // them apart.
    if (r.isEmpty() || EsTextoError(r)) return Variant::null();
    QList<Variant> valores;
    // The row arrives as one text with its columns separated by "|", so each element is a text,
    // even for numbers and dates.
    for (const QString &v : r.split(u'|')) valores << Variant(v);
    return Variant::fromArray(valores);
}

bool TModuloDatos::EditarRegistroSinTabla(const QString &NombreTabla, const QString &Posicion,
                                          const QString &Campos, const QString &Valores)
{
    return EditarRegistroEn(UbicacionTabla(NombreTabla), Posicion, Campos, Valores);
}

// Changes one record with a single UPDATE. Having no position or no fields counts as done and
// gives true; a table without a key, or with more than six key fields, gives false.
bool TModuloDatos::EditarRegistroEn(const TUbicacionTabla &Ubicacion, const QString &Posicion,
                                    const QString &Campos, const QString &Valores)
{
    if (Posicion.isEmpty() || Campos.isEmpty()) return true;
    const QStringList claves = CamposClave(Ubicacion);
    if (claves.isEmpty() || claves.size() > 6) return false;
    // Looked up first, so a missing record is answered with false before an UPDATE is sent.
    if (!ExisteRegistroEn(Ubicacion, Posicion, QString())) return false;
    const QHash<QString, QString> tipos = TiposCampos(Ubicacion);
    QStringList asignaciones;
    const QStringList campos = Campos.split(u';');
    for (qsizetype i = 0; i < campos.size() && !campos[i].isEmpty(); ++i) {
        const QString valor = ObtenerElemento(int(i), Valores, QStringLiteral(";"));
        // The type map is keyed by upper-case names, hence toUpper(). Values are paired with
        // fields by position: "Nombre;Edad" with "Ana;30" sets Nombre = 'Ana' and Edad = 30 when
        // Edad is an integer.
        asignaciones << campos[i] + QStringLiteral(" = ") + LiteralSQL(valor, tipos.value(campos[i].toUpper()), campos[i]);
    }
    if (asignaciones.isEmpty()) return true;
    QStringList condiciones;
    // Each key field goes into the WHERE, so the change stays within the record named by Posicion.
    for (qsizetype i = 0; i < claves.size(); ++i)
        condiciones << claves[i] + QStringLiteral(" = ") + Entrecomillar(ObtenerElemento(int(i), Posicion, QStringLiteral(";")));
    const QString r = EjecutarSentenciaSQL(QStringLiteral("UPDATE ") + NombreTablaReal(Ubicacion.Tabla) + QStringLiteral(" SET ")
                                               + asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
                                               + condiciones.join(QStringLiteral(" AND ")),
                                           Ubicacion.Database, QStringLiteral("Silenciosa"));
    // For a statement that returns no rows, an empty answer is the success; any text means it
    // failed. The look-ups above read it the other way round.
    return r.isEmpty();
}

bool TModuloDatos::EliminarRegistroSinTabla(const QString &NombreTabla, const QString &Posicion)
{
    return EliminarRegistroEn(UbicacionTabla(NombreTabla), Posicion);
}

// Follows the steps of EditarRegistroEn, but accepts at most five key fields. An empty position
// deletes nothing and returns true.
bool TModuloDatos::EliminarRegistroEn(const TUbicacionTabla &Ubicacion, const QString &Posicion)
{
    if (Posicion.isEmpty()) return true;
    const QStringList claves = CamposClave(Ubicacion);
    if (claves.isEmpty() || claves.size() > 5) return false;
    // A record that does not exist gives false, so true with a position means that the record was
    // there and the DELETE reported no error.
    if (!ExisteRegistroEn(Ubicacion, Posicion, QString())) return false;
    QStringList condiciones;
    for (qsizetype i = 0; i < claves.size(); ++i)
        condiciones << claves[i] + QStringLiteral(" = ") + Entrecomillar(ObtenerElemento(int(i), Posicion, QStringLiteral(";")));
    const QString r = EjecutarSentenciaSQL(QStringLiteral("DELETE FROM ") + NombreTablaReal(Ubicacion.Tabla) + QStringLiteral(" WHERE ")
                                               + condiciones.join(QStringLiteral(" AND ")),
                                           Ubicacion.Database, QStringLiteral("Silenciosa"));
    return r.isEmpty();
}

double TModuloDatos::SumaColumnaTablaSinTabla(const QString &NombreTabla, const QString &Campos,
                                              const QString &Valores, const QString &Columna)
{
    // Goes by name alone, with no database given; SumaColumnaTabla passes the one of its table
    // object.
    return SumaColumna(NombreTabla, QString(), Campos, Valores, Columna);
}

double TModuloDatos::SumaColumnaTabla(TKRMTable *Tabla, const QString &Campos, const QString &Valores,
                                      const QString &Columna)
{
    if (!Tabla) return 0;
    // Without fields, the key fields of the table's current index.
    const QString campos = Campos.isEmpty() ? NombreCamposIndice(Tabla, Tabla->IndexName()) : Campos;
    return SumaColumna(Tabla->TableName(), Tabla->DatabaseName(), campos, Valores, Columna);
}

// Adds up a column over the rows that match the given values. A failed query also gives 0, so the
// result does not tell an error from a real sum of zero.
double TModuloDatos::SumaColumna(const QString &NombreTabla, const QString &NombreDatabase, const QString &Campos,
                                 const QString &Valores, const QString &Columna)
{
    QStringList condiciones;
    const QStringList campos = Campos.split(u';');
    for (qsizetype i = 0; i < campos.size() && !campos[i].isEmpty(); ++i) {
        const QString valor = ObtenerElemento(int(i), Valores, QStringLiteral(";"));
        // The value is both ends of the range, which leaves only the rows equal to it. An empty
        // value adds no condition: fields "Serie;Numero" with "A;" sum all of series A, and with
        // no values at all the whole table is summed.
        if (!valor.isEmpty()) condiciones << ConstruirFiltroRango(campos[i], valor, valor, QStringLiteral("ftString"));
    }
    const QString clausula = condiciones.isEmpty() ? QString() : QStringLiteral("WHERE ") + condiciones.join(QStringLiteral(" AND "));
    double suma = 0;
    Query1->Close();
    Query1->SetDatabaseName(NombreDatabase);
    Query1->SetSQLText(QStringLiteral("SELECT SUM(") + Columna + QStringLiteral(") FROM ") + NombreTabla + u' ' + clausula);
    try {
        // SUM returns one row even when nothing matches, with NULL in it, so IsEmpty does not
        // catch that case and the field is still read.
        if (EjecutarQuery(Query1, QString()) && !Query1->IsEmpty()) suma = Query1->Fields()[0]->AsFloat();
    } catch (...) {
        suma = 0;
    }
    Query1->Close();
    return suma;
}

// Numbers by the first key field, over the whole table; the document counters use the last one
// within a header. A highest value of 40 with an increment of 10 gives 50.
int TModuloDatos::ContadorLinea(const QString &NombreTabla, int Incremento)
{
    const QStringList claves = ItemsRegistro(NombreCamposIndice(NombreTabla, QString()));
    if (claves.isEmpty()) return Incremento;
    const QString r = EjecutarSentenciaSQL(QStringLiteral("SELECT MAX(") + claves.first() + QStringLiteral(") ")
                                               + QStringLiteral(" FROM ") + NombreTabla + SugerenciaBloqueo(),
                                           QStringLiteral("Database"), QString());
    bool ok = false;
    const int maximo = r.toInt(&ok);
    // On an empty table MAX is NULL and the answer does not parse as a number, so counting starts
    // at Incremento.
    return (ok ? maximo : 0) + Incremento;
}

int TModuloDatos::ContadorLineaDocumento(const QString &NombreTabla, const QString &ValoresCabecera,
                                         int Incremento, int ValorMin, int ValorMax)
{
    return ContadorLineaDocumentoEn(UbicacionTabla(NombreTabla), ValoresCabecera, Incremento, ValorMin, ValorMax);
}

int TModuloDatos::ContadorLineaDocumentoEn(const TUbicacionTabla &Ubicacion, const QString &ValoresCabecera,
                                           int Incremento, int ValorMin, int ValorMax)
{
    const QStringList claves = CamposClave(Ubicacion);
    if (claves.isEmpty()) return Incremento;
    const QHash<QString, QString> tipos = TiposCampos(Ubicacion);
    const QString linea = claves.last();
    const bool texto = tipos.value(linea.toUpper()) == QLatin1String("ftString");
    QStringList condiciones;
    // A text column may also hold lines that are not numbers; they are left out. The cast below
    // makes the maximum numeric, since as texts "9" would rank above "10".
    if (texto) condiciones << QStringLiteral("ISNUMERIC(") + linea + QStringLiteral(") = 1");
    const QString valorLinea = texto ? QStringLiteral("CAST(") + linea + QStringLiteral(" AS INTEGER)") : linea;
    // -1 stands for no limit. The limits choose which lines are read, not the number returned:
    // with a maximum of 999 and a highest line of 995, an increment of 10 gives 1005.
    if (ValorMin != -1) condiciones << valorLinea + QStringLiteral(" >= ") + QString::number(ValorMin);
    if (ValorMax != -1) condiciones << valorLinea + QStringLiteral(" <= ") + QString::number(ValorMax);
    // Stops before the last key, which is the line being counted; header values are written as
    // literals of their column's type.
    for (qsizetype i = 0; i + 1 < claves.size(); ++i)
        condiciones << claves[i] + u'=' + LiteralSQL(ObtenerElemento(int(i), ValoresCabecera, QStringLiteral(";")),
                                                     tipos.value(claves[i].toUpper()), claves[i]);
    QString clausula;
    if (!condiciones.isEmpty()) {
        QStringList partes;
        for (const QString &c : std::as_const(condiciones)) partes << QStringLiteral(" (") + c + QStringLiteral(") ");
        clausula = QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
    }
    // The lock hint belongs to the table, so it must stand right after its name and before the
    // WHERE.
    const QString sentencia = QStringLiteral("SELECT MAX(") + valorLinea + QStringLiteral(") ") + QStringLiteral(" FROM ")
        + NombreTablaReal(Ubicacion.Tabla) + SugerenciaBloqueo() + u' ' + clausula;
    const QString r = EjecutarSentenciaSQL(sentencia, Ubicacion.Database,
                                           texto ? QStringLiteral("Silenciosa") : QString());
    bool ok = false;
    const int maximo = r.toInt(&ok);
    return (ok ? maximo : 0) + Incremento;
}

bool TModuloDatos::InsertaLineaTablaSinTablaOK(const QString &NombreTabla, const QString &Posicion)
{
    return InsertaLineaTablaEn(UbicacionTabla(NombreTabla), Posicion);
}

bool TModuloDatos::InsertaLineaTablaEn(const TUbicacionTabla &Ubicacion, const QString &Posicion)
{
    const QStringList claves = CamposClave(Ubicacion);
    if (claves.isEmpty() || claves.size() > 6) return false;
    const QHash<QString, QString> tipos = TiposCampos(Ubicacion);
    const QString linea = claves.last();
    bool ok = false;
    const int numero = ObtenerElemento(int(claves.size() - 1), Posicion, QStringLiteral(";")).trimmed().toInt(&ok);
    // The last item must be a whole number, because it is compared with the column and marks the
    // first line to move. A wrong one returns false without the message shown for a failed UPDATE.
    if (!ok) return false;
    const bool texto = tipos.value(linea.toUpper()) == QLatin1String("ftString");
    const QString valorLinea = texto ? QStringLiteral("CAST(") + linea + QStringLiteral(" AS INTEGER)") : linea;
    QStringList condiciones;
    if (texto) condiciones << QStringLiteral("ISNUMERIC(") + linea + QStringLiteral(") = 1");
    // Limits the shift to the lines of the same document; lines of other headers keep their
    // numbers.
    for (qsizetype i = 0; i + 1 < claves.size(); ++i)
        condiciones << claves[i] + QStringLiteral(" = ") + LiteralSQL(ObtenerElemento(int(i), Posicion, QStringLiteral(";")),
                                                                      tipos.value(claves[i].toUpper()), claves[i]);
    // Starts at the requested number itself, since that line has to move as well.
    condiciones << valorLinea + QStringLiteral(" >= ") + QString::number(numero);
    // One statement moves every following line: the server checks the key at the end of the
    // statement, so nothing is left half-moved.
    const QString nuevo = texto ? QStringLiteral("CAST(") + valorLinea + QStringLiteral(" + 1 AS VARCHAR(20))")
                                : linea + QStringLiteral(" + 1");
    // The caller still has to add its row. Run inside a unit of work, the shift and that insert
    // can be kept or undone together.
    const QString r = EjecutarSentenciaSQL(QStringLiteral("UPDATE ") + NombreTablaReal(Ubicacion.Tabla) + QStringLiteral(" SET ")
                                               + linea + QStringLiteral(" = ") + nuevo + QStringLiteral(" WHERE ")
                                               + condiciones.join(QStringLiteral(" AND ")),
                                           Ubicacion.Database, QStringLiteral("Silenciosa"));
    if (!r.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error insertando la línea !"));
        return false;
    }
    return true;
}

namespace {

// The values of the table's current record for the first `cuantos` fields of its primary
// index, joined by ";".
QString ValoresClaveActuales(TDataSet *tabla, const QStringList &claves, qsizetype cuantos)
{
    QStringList valores;
    for (qsizetype i = 0; i < cuantos && i < claves.size(); ++i) {
        // A key field the dataset lacks leaves an empty item instead of being skipped, so later
        // values keep their place against the key list.
        const TField *f = tabla->FindField(claves[i]);
        valores << (f ? TextoPosicion(f) : QString());
    }
    return valores.join(u';');
}

} // namespace

bool TModuloDatos::EditarRegistro(TKRMTable *Tabla, const QString &Posicion, const QString &Campos,
                                  const QString &Valores)
{
    if (!Tabla) return false;
    // The change goes to the server as a statement and not through the dataset, which would go on
    // showing the old values; hence the refresh below. If the refresh fails the result is still
    // that of the write.
    const bool ok = EditarRegistroEn(UbicacionTabla(Tabla), Posicion, Campos, Valores);
    try {
        if (ok && Tabla->Active()) Tabla->Refresh();
    } catch (...) {
    }
    return ok;
}

bool TModuloDatos::EliminarRegistro(TKRMTable *Tabla, const QString &Posicion)
{
    if (!Tabla) return false;
    // The record is named by Posicion, not by the row the table stands on. An open table is
    // refreshed afterwards so that the deleted row leaves its view.
    const bool ok = EliminarRegistroEn(UbicacionTabla(Tabla), Posicion);
    try {
        if (ok && Tabla->Active()) Tabla->Refresh();
    } catch (...) {
    }
    return ok;
}

int TModuloDatos::ContadorLinea(TKRMTable *Tabla, int Incremento, int ValorMin, int ValorMax)
{
    if (!Tabla) return Incremento;
    const TUbicacionTabla ubicacion = UbicacionTabla(Tabla);
    const QStringList claves = CamposClave(ubicacion);
    // The header is read from the table's current record, all key fields but the last, so the
    // table must stand on a record of the document to be numbered. Without key fields the count is
    // -1, the header is empty and the result is Incremento.
    return ContadorLineaDocumentoEn(ubicacion, ValoresClaveActuales(Tabla, claves, claves.size() - 1),
                                    Incremento, ValorMin, ValorMax);
}

// Posicion here is a bookmark of the table, not a text of key values as in the methods that take a
// name.
bool TModuloDatos::InsertaLineaTablaOK(TKRMTable *Tabla, const QByteArray &Posicion)
{
    if (!Tabla || !Tabla->Active()) return false;
    const TUbicacionTabla ubicacion = UbicacionTabla(Tabla);
    const QStringList claves = CamposClave(ubicacion);
    QString posicion;
    try {
        // The table visits the bookmarked record just to read its key, then goes back to where it
        // was. The shift itself runs on the server, and the dataset is not refreshed here.
        const TBookmark actual = Tabla->GetBookmark();
        Tabla->GotoBookmark(Posicion);
        posicion = ValoresClaveActuales(Tabla, claves, claves.size());
        Tabla->GotoBookmark(actual);
    } catch (...) {
        return false;
    }
    return InsertaLineaTablaEn(ubicacion, posicion);
}

// The table name comes from the table object or from the main table of a query's SQL. Any other
// kind of dataset, or null, leaves it empty and gives false. The search then goes by that name, so
// the database is the one the name leads to and not the dataset's connection.
bool TModuloDatos::ExisteRegistro(TDataSet *Tabla, const QString &Posicion)
{
    QString nombre;
    if (auto *k = qobject_cast<TKRMTable *>(Tabla)) nombre = k->TableName();
    else if (auto *q = qobject_cast<TADOQuery *>(Tabla)) nombre = ObtenerTablaPrincipalSQL(q->SQLText());
    return !nombre.isEmpty() && ExisteRegistroSinTabla(nombre, Posicion, QString());
}

Variant TModuloDatos::ConsultarRegistro(TKRMTable *Tabla, const QString &CamposPosicion,
                                        const QString &ValoresPosicion, const QString &Campos)
{
    // No table gives the same null as no matching record. Otherwise the search runs in the
    // database of the table object.
    return Tabla ? ConsultarRegistroEn(UbicacionTabla(Tabla), CamposPosicion, ValoresPosicion, Campos)
                 : Variant::null();
}
