// Key and column names of tables as the server's catalogue has them, table names with and
// without owner, and the key position of a record.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"

using namespace genemodu;

namespace {

// Looks up key and column names in SQL Server's system tables and gives them back as text
// separated by ";". Each look-up first settles a database from the table name, or from the
// connection of an open table, and sends its statement through EjecutarCatalogo, which turns a
// reported error into an empty text. The server's answer comes one name per line, and
// LineasAPuntoYComa makes those lines the ";" list that the other methods split. Key positions,
// key column lists and column types are all built on these lists, so an empty list means either no
// names or a failed look-up.
QString LineasAPuntoYComa(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String(";"));
    return texto;
}

} // namespace

// A time-of-day field is written through TimeToStr, so that its position text holds the time
// alone; other fields give their plain text.
QString genemodu::TextoPosicion(const TField *campo)
{
    if (EsCampoHoraDelDia(campo)) return TimeToStr(campo->AsDateTime());
    return campo->AsString();
}

// The temporary test comes first, so a name that passes both tests goes to the database of the
// kernel value. An empty result names no particular database, unlike DatabaseDeTabla, which gives
// "Database" for such a table.
QString TModuloDatos::DatabaseCatalogo(const QString &NombreTabla)
{
    if (EsTablaTemporal(NombreTabla)) return generuti::ValorKernel(QStringLiteral("AliasBaseDatosGeneral"));
    if (EsTablaGeneral(NombreTabla)) return QStringLiteral("DatabaseGeneral");
    return QString();
}

QString TModuloDatos::DatabaseDeTabla(const QString &NombreTabla)
{
    return EsTablaGeneral(NombreTabla) ? QStringLiteral("DatabaseGeneral") : QStringLiteral("Database");
}

// The buffer serves only when the caller asks for it and ModuloDatosActivo is set; otherwise the
// statement goes directly to the database.
QString TModuloDatos::EjecutarCatalogo(const QString &sentencia, const QString &database, bool cache)
{
    const QString resultado = cache && ModuloDatosActivo
        ? EjecutarSentenciaSQLBuffer(sentencia, BufferDatabaseTXT, database, QStringLiteral("BufferActivado"))
        : EjecutarSentenciaSQL(sentencia, database, QString());
    // A failed look-up has been reported; its text is no list of names.
    return EsTextoError(resultado) ? QString() : resultado;
}

// Adds the owner: "PERSONAL" becomes "dbo.PERSONAL". A name that already holds "dbo." is kept, and
// so is a temporary table when the general alias contains "\" or ":", as a file path does.
QString TModuloDatos::NombreTablaReal(const QString &NombreTabla)
{
    if (NombreTabla.contains(QLatin1String("dbo."))) return NombreTabla;
    if (EsTablaTemporal(NombreTabla)) {
        const QString general = generuti::ValorKernel(QStringLiteral("AliasBaseDatosGeneral"));
        if (general.contains(u'\\') || general.contains(u':')) return NombreTabla;
    }
    return QStringLiteral("dbo.") + NombreTabla;
}

// Cuts at the last dot, so "Otra.dbo.PERSONAL" and "dbo.PERSONAL" both give "PERSONAL".
QString TModuloDatos::NombreTablaOriginal(const QString &NombreTabla)
{
    const qsizetype punto = NombreTabla.lastIndexOf(u'.');
    return punto < 0 ? NombreTabla : NombreTabla.mid(punto + 1);
}

QString TModuloDatos::NombreCamposIndice(const QString &NombreTabla, const QString &NombreIndice)
{
    return NombreCamposIndice(NombreTabla, NombreIndice, DatabaseCatalogo(NombreTabla));
}

QString TModuloDatos::NombreCamposIndice(const QString &NombreTabla, const QString &NombreIndice,
                                         const QString &Catalogo)
{
    QString indice = NombreIndice;
    // A name with "_" is taken as the complete index name. Otherwise the bare table name goes in
    // front: for "PERSONAL", an empty name or "<Primary>" gives "PERSONAL_Clave1" and "Clave2"
    // gives "PERSONAL_Clave2".
    if (!indice.contains(u'_')) {
        const QString tabla = NombreTablaOriginal(NombreTabla);
        indice = indice.isEmpty() || indice == QLatin1String("<Primary>") ? tabla + QStringLiteral("_Clave1")
                                                                          : tabla + u'_' + indice;
    }
    // The index is found by its name alone, so the table prefix is what ties it to the table.
    // Ordering by KeyNo gives the columns in key order, which position texts depend on.
    const QString sentencia =
        QStringLiteral("SELECT C.Name   FROM SYSINDEXES I JOIN SYSINDEXKEYS K   ON I.id = K.id AND I.indid = K.indid   "
                       "JOIN SYSCOLUMNS C ON I.id = C.id AND K.colid = C.colid   WHERE I.Name = ")
        + Entrecomillar(indice) + QStringLiteral("  ORDER BY K.KeyNo");
    // Temporary tables are asked for without the buffer.
    return LineasAPuntoYComa(
        EjecutarCatalogo(sentencia, Catalogo, !EsTablaTemporal(NombreTabla)));
}

int TModuloDatos::NumeroCamposIndice(const QString &NombreTabla, const QString &)
{
    // Counts separators plus one, so "A;B" gives 2; the empty list needs its own case or it would
    // count as 1.
    const QString campos = NombreCamposIndice(NombreTabla, QString());
    return campos.isEmpty() ? 0 : int(campos.count(u';')) + 1;
}

QString TModuloDatos::NombreCamposTabla(const QString &NombreTabla, const QString &Opciones)
{
    // Several tables separated by commas give the columns they share, in the order and spelling of
    // the first one. Whole items are compared, so under "CfgExtendida" the type and length must
    // match as well as the name. Every item kept is followed by ";", the last one included.
    if (NombreTabla.contains(u',')) {
        const QStringList tablas = NombreTabla.split(u',');
        const QStringList primera = NombreCamposTabla(tablas.first().trimmed(), Opciones).split(u';', Qt::SkipEmptyParts);
        QList<QStringList> otras;
        for (qsizetype i = 1; i < tablas.size(); ++i)
            otras << NombreCamposTabla(tablas[i].trimmed(), Opciones).split(u';', Qt::SkipEmptyParts);
        QString resultado;
        for (const QString &campo : primera) {
            bool enTodas = true;
            for (const QStringList &lista : std::as_const(otras))
                enTodas = enTodas && lista.contains(campo, Qt::CaseInsensitive);
            if (enTodas) resultado += campo + u';';
        }
        return resultado;
    }

    QString tabla = NombreTabla;
    QString database = DatabaseCatalogo(NombreTabla);
    // A prefix other than the owner names the database to ask: "Otra.dbo.X" looks for "X" in
    // "Otra". Temporary and general tables only lose their prefix, since DatabaseCatalogo has
    // already chosen their database.
    if (tabla.contains(u'.') && !EsTablaTemporal(tabla) && !EsTablaGeneral(tabla)) {
        const QString primera = tabla.section(u'.', 0, 0);
        // "dbo.X" names the owner, not a database.
        if (primera.compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0) database = primera;
        tabla = NombreTablaOriginal(tabla);
    } else {
        tabla = NombreTablaOriginal(tabla);
    }
    return CamposTablaEn(tabla, database, Opciones);
}

QString TModuloDatos::CamposTablaEn(const QString &tabla, const QString &database, const QString &Opciones)
{
    QString sentencia;
    // With "CfgExtendida" each item is "name,type,length", with the type spelled as a field type
    // and "ftUnknown" for server types not in the CASE; without it, an item is the bare name.
    const bool extendida = Opciones.contains(QLatin1String("CfgExtendida"));
    if (extendida)
        sentencia = QStringLiteral(
            "SELECT C.Name+','+       CASE          WHEN T.Name = 'varchar' AND C.length = -1 THEN 'ftMemo'"
            "         WHEN T.Name = 'varchar' THEN 'ftString'         WHEN T.Name = 'datetime' THEN 'ftDateTime'"
            "         WHEN T.Name = 'int' THEN 'ftInteger'         WHEN T.Name = 'smallint' THEN 'ftSmallInt'"
            "         WHEN T.Name = 'text' THEN 'ftMemo'         WHEN T.Name = 'decimal' THEN 'ftFloat'"
            "         ELSE 'ftUnknown'       END+       ','+CAST(C.length AS VARCHAR)   FROM SYSCOLUMNS C"
            "   JOIN SYSTYPES T ON C.xtype = T.xtype   JOIN SYSOBJECTS O ON C.id = O.id WHERE O.name = ");
    else
        sentencia = QStringLiteral("SELECT C.Name   FROM SYSCOLUMNS C JOIN SYSOBJECTS O        ON C.id = O.id   WHERE O.name = ");
    sentencia += Entrecomillar(tabla);
    if (Opciones.contains(QLatin1String("SinMemos"))) sentencia += QStringLiteral(" AND C.xtype <> 35 ");
    sentencia += QStringLiteral(" ORDER BY C.colid ");
    QString resultado = EjecutarCatalogo(sentencia, database, true);
    // A memo of length -1 gets length 10 and an extra ";", so the final list holds ";;" after it
    // unless it is the last column. Code that splits the list has to skip or tolerate the empty
    // item.
    if (extendida) resultado.replace(QLatin1String("ftMemo,-1"), QLatin1String("ftMemo,10;"));
    return LineasAPuntoYComa(resultado);
}

QString TModuloDatos::ListaCamposTabla(const QString &NombreTabla, const QString &Condiciones)
{
    QString condiciones = Condiciones;
    const qsizetype p = condiciones.indexOf(QLatin1String("Sin Campos Memo"));
    // The 15 is the length of "Sin Campos Memo", which is exchanged for the option that
    // CamposTablaEn understands.
    if (p >= 0) condiciones.replace(p, 15, QStringLiteral("SinMemos"));
    // Runs of ";" are collapsed before they become line breaks; otherwise they would show as blank
    // lines.
    QString lista = ReemplazarRepetidamente(QStringLiteral(";;"), QStringLiteral(";"),
                                            NombreCamposTabla(NombreTabla, condiciones));
    lista.replace(u';', QLatin1String("\r\n"));
    return QuitarCRLFFinal(lista);
}

namespace {

// The "CfgExtendida" list as column types by upper-case column name. The same list is read
// once per line of a run: the types of the last lists read are kept, a few dozen at most.
QHash<QString, QString> TiposDeLista(const QString &lista)
{
    // The key is the full text of the list, not the table name, so a table whose columns change
    // gets a new entry instead of old types. Being thread_local, it needs no lock.
    thread_local QHash<QString, QHash<QString, QString>> leidas;
    const auto hallada = leidas.constFind(lista);
    if (hallada != leidas.cend()) return hallada.value();
    QHash<QString, QString> tipos;
    // "Codigo,ftInteger,4" is stored as CODIGO with "ftInteger"; the length is dropped. Look-ups
    // must use the upper-case name.
    for (const QString &item : lista.split(u';', Qt::SkipEmptyParts))
        tipos.insert(ObtenerElemento(0, item, QStringLiteral(",")).toUpper(), ObtenerElemento(1, item, QStringLiteral(",")));
    if (leidas.size() >= 64) leidas.clear();
    leidas.insert(lista, tipos);
    return tipos;
}

} // namespace

QHash<QString, QString> TModuloDatos::TiposCampos(const QString &NombreTabla)
{
    return TiposDeLista(NombreCamposTabla(NombreTabla, QStringLiteral("CfgExtendida")));
}

TModuloDatos::TUbicacionTabla TModuloDatos::UbicacionTabla(const QString &NombreTabla)
{
    // Database is where the table's statements run and Catalogo where its names are looked up; for
    // an ordinary table these are "Database" and the empty text.
    return TUbicacionTabla{NombreTabla, DatabaseDeTabla(NombreTabla), DatabaseCatalogo(NombreTabla)};
}

// The table must not be null. Its connection, when bound to a catalogue, overrides what the name
// suggests.
TModuloDatos::TUbicacionTabla TModuloDatos::UbicacionTabla(TKRMTable *Tabla)
{
    TUbicacionTabla ubicacion = UbicacionTabla(Tabla->TableName());
    const TADOConnection *conexion = Tabla->Connection();
    const QString catalogo = conexion ? conexion->DatabaseName() : QString();
    // A table not bound to any database yet goes where its name says.
    if (catalogo.isEmpty()) return ubicacion;
    // A kernel connection is shared by its catalog, so that statements run inside the unit of
    // work in course on it; a connection of the table's own is matched by one of the same kind.
    bool compartida = false;
    // Connections are compared by identity: another connection to the same catalogue does not
    // count as shared.
    for (const TKRMDatabase *k : ConexionesKernel(Tabla))
        compartida = compartida || static_cast<const TADOConnection *>(k) == conexion;
    // The "?" in front marks a connection that is not one of the kernel's. Both members get the
    // same value, so names are looked up where the statements run.
    ubicacion.Database = compartida ? catalogo : u'?' + catalogo;
    ubicacion.Catalogo = ubicacion.Database;
    return ubicacion;
}

QStringList TModuloDatos::CamposClave(const TUbicacionTabla &Ubicacion)
{
    // The empty index name asks for the primary key, and the given Catalogo is used instead of one
    // deduced from the table name.
    return NombreCamposIndice(Ubicacion.Tabla, QString(), Ubicacion.Catalogo).split(u';', Qt::SkipEmptyParts);
}

QHash<QString, QString> TModuloDatos::TiposCampos(const TUbicacionTabla &Ubicacion)
{
    // Columns are looked up by the bare name in the catalogue of the table's own database.
    return TiposDeLista(CamposTablaEn(NombreTablaOriginal(Ubicacion.Tabla), Ubicacion.Catalogo,
                                      QStringLiteral("CfgExtendida")));
}

// Gives the key values of the current record in key order, each followed by ";": a key of 12 and 3
// gives "12;3;". A query is placed by the key of its main table.
QString TModuloDatos::PosicionActual(TDataSet *Tabla)
{
    if (!Tabla) return QString();
    QString nombre;
    if (auto *k = qobject_cast<TKRMTable *>(Tabla)) nombre = k->TableName();
    else if (auto *t = qobject_cast<TADOTable *>(Tabla)) nombre = t->TableName();
    else if (auto *q = qobject_cast<TADOQuery *>(Tabla)) nombre = ObtenerTablaPrincipalSQL(q->SQLText());
    if (nombre.isEmpty()) return QString();
    QString posicion;
    for (const QString &campo : NombreCamposIndice(nombre, QString()).split(u';', Qt::SkipEmptyParts)) {
        const TField *f = Tabla->FindField(campo);
        // One key column missing from the data set voids the whole position, because a partial key
        // could fit several records.
        if (!f) return QString();
        posicion += TextoPosicion(f) + u';';
    }
    return posicion;
}

QString TModuloDatos::NombreCamposIndice(TKRMTable *Tabla, const QString &NombreIndice)
{
    return Tabla ? NombreCamposIndice(Tabla->TableName(), NombreIndice) : QString();
}

int TModuloDatos::NumeroCamposIndice(TKRMTable *Tabla, const QString &NombreIndice)
{
    return Tabla ? NumeroCamposIndice(Tabla->TableName(), NombreIndice) : 0;
}

// The comparison is case-sensitive. A null table or an unknown name gives 0, which is also the
// index of the first column.
int TModuloDatos::IndiceCampo(TKRMTable *Tabla, const QString &Campo)
{
    if (!Tabla) return 0;
    const QList<TField *> &campos = Tabla->Fields();
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (campos[i]->FieldName() == Campo) return int(i);
    return 0;
}

QString TModuloDatos::IndexNameReal(TKRMTable *Tabla, const QString &Sufijo)
{
    if (!Tabla) return Sufijo;
    // An open table without index fields gets the suffix back as it came; otherwise the name is
    // built as in NombreCamposIndice.
    if (Tabla->Active() && Tabla->IndexFieldCount() == 0) return Sufijo;
    const QString tabla = NombreTablaOriginal(Tabla->TableName());
    if (Sufijo.isEmpty() || Sufijo == QLatin1String("<Primary>")) return tabla + QStringLiteral("_Clave1");
    return tabla + u'_' + Sufijo;
}
