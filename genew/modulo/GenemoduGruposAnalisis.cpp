// Analysis groups: the categories of the company's profiles (PARAGENE.PerfilesCategoriasGA),
// the groups of a record (GRANTAB over GRANALIS), the range selection the user enters, its SQL
// joins and conditions and its test on one record, named range selections in text files and
// group accounts.
//
// Table names, keys, codes and categories reach the statements only as quoted literals (inner
// quotes doubled); a table name that is not a plain name gives no statement.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/GenemoduInterno.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StringList.h"

#include <QDir>
#include <QRegularExpression>
#include "platform/rtl/Crlf.h"

using namespace genemodu;

namespace {


// Turns one parameter text, which gives each profile its categories, into lists, filters, SQL and
// tests. A table name leads to a profile and the profile to its categories; the way back, from
// category to profile, table and key field, serves to build the joins. Ranges travel between
// methods as lines "category|from|to", where an empty bound is open. The user's choices come
// through hooks that must be set beforehand. The last range selection stays in
// RangoGruposAnalisisListado, and named selections stay in two text files.
struct PerfilTabla
{
    const char *texto;  // text in the table name
    const char *perfil;
    const char *tabla;  // null: the profile in upper case
    const char *clave;
};

// The order counts: PerfilDeTabla takes the first entry whose text the table name contains, so a
// text that is part of another one must come after it. Equipo has no text and is found by its
// profile alone.
const PerfilTabla kPerfiles[] = {
    {"ARTICULO", "Articulo", "ARTICULO", "Codigo"}, {"CLIENTE", "Cliente", "CLIENTE", "Codigo"},
    {"PROVEEDR", "Proveedor", "PROVEEDR", "Codigo"}, {"CUENTA", "Cuenta", "CUENTA", "Codigo"},
    {"PROCESO", "Proceso", "PROCESO", "Codigo"},     {"OPERARIO", "Operario", "OPERARIO", "Codigo"},
    {"PERSONAL", "Personal", "PERSONAL", "CodigoOperario"}, {"CANDIDAT", "Candidato", nullptr, "Codigo"},
    {"AGENTE", "Agente", nullptr, "Codigo"},          {nullptr, "Equipo", nullptr, "CodigoEquipo"},
};

// The match is exact, case included. Null tells TablaDePerfil and ClaveDePerfil to use their
// defaults.
const PerfilTabla *DatosPerfil(const QString &perfil)
{
    for (const PerfilTabla &p : kPerfiles)
        if (perfil == QLatin1String(p.perfil)) return &p;
    return nullptr;
}

// The profile of a table: the first text of the map its name holds, else its name upper-cased.
QString PerfilDeTabla(const QString &tabla)
{
    const QString nombre = tabla.toUpper();
    for (const PerfilTabla &p : kPerfiles)
        if (p.texto && nombre.contains(QLatin1String(p.texto))) return QLatin1String(p.perfil);
    return nombre;
}

// "Proveedor" gives PROVEEDR from the map. "Agente" has an entry without a table and gives AGENTE,
// and a profile outside the map is upper-cased the same way.
QString TablaDePerfil(const QString &perfil)
{
    const PerfilTabla *p = DatosPerfil(perfil);
    return p && p->tabla ? QLatin1String(p->tabla) : perfil.toUpper();
}

// "Personal" gives CodigoOperario and "Equipo" gives CodigoEquipo; a profile outside the map gives
// Codigo.
QString ClaveDePerfil(const QString &perfil)
{
    const PerfilTabla *p = DatosPerfil(perfil);
    return p ? QLatin1String(p->clave) : QStringLiteral("Codigo");
}

// Accepts names joined by dots, such as "dbo.CLIENTE", and refuses spaces, quotes and brackets.
// The test matters because a table name goes into the JOIN unquoted.
bool EsNombreTabla(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    return patron.match(nombre).hasMatch();
}

// A column reference of a caller's statement: alias "." column, or a column.
bool EsColumna(const QString &columna)
{
    // One dot at most: "L.Articulo" passes, "dbo.L.Articulo" does not.
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return patron.match(columna).hasMatch();
}

// Empty lines are dropped, so the CR LF that closes a list does not count as one more entry. Lines
// of spaces stay.
QStringList LineasGrupo(const QString &texto)
{
    QStringList l = generuti::LeerLineas(texto);
    l.removeAll(QString());
    return l;
}

// An error comes back as an empty text, so callers cannot tell a failed statement from one without
// rows.
QString EjecutarGrupo(const QString &sql)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString());
    return EsTextoError(r) ? QString() : r;
}

// One line of a range selection. Both bounds are texts and belong to the range.
struct LineaRango
{
    QString categoria, desde, hasta;
};

QList<LineaRango> LineasRango(const QString &seleccion)
{
    QList<LineaRango> lineas;
    for (const QString &l : LineasGrupo(seleccion))
        lineas << LineaRango{ObtenerElemento(0, l, QStringLiteral("|")), ObtenerElemento(1, l, QStringLiteral("|")),
                             ObtenerElemento(2, l, QStringLiteral("|"))};
    return lineas;
}

// Compares as text, case included, not as numbers: between "10" and "20", the code "100" is inside
// and "9" is outside. With both bounds empty every code is inside.
bool DentroDelRango(const QString &codigo, const LineaRango &r)
{
    return (r.desde.isEmpty() || QString::compare(r.desde, codigo) <= 0)
        && (r.hasta.isEmpty() || QString::compare(codigo, r.hasta) <= 0);
}

// Every identification but one shares RANGOSTD.TXT, so saving under one of them replaces what the
// others read.
QString ArchivoRangos(const QString &Identificacion)
{
    const QString nombre = Identificacion == QLatin1String("Etiqueta Recepcion") ? QStringLiteral("ETIQRECE.TXT")
                                                                                 : QStringLiteral("RANGOSTD.TXT");
    return QDir(PathBaseDatosGeneral).filePath(nombre);
}

// A missing file gives an empty list, which lets the first "Agregar" start from nothing.
QStringList LeerRangos(const QString &archivo)
{
    TStringList lista;
    try {
        if (QFileInfo(archivo).isFile()) lista.LoadFromFile(archivo);
    } catch (const std::exception &) {
        // An unreadable file gives no selections.
    }
    QStringList lineas;
    for (int i = 0; i < lista.Count(); ++i) lineas << lista[i];
    return lineas;
}

// The file is rewritten whole, so callers pass the lines to keep along with the new ones. They get
// no word of a failed write.
void GrabarRangos(const QString &archivo, const QStringList &lineas)
{
    TStringList lista;
    for (const QString &l : lineas) lista.Add(l);
    try {
        lista.SaveToFile(archivo);
    } catch (const std::exception &) {
        // A selection that cannot be kept is simply not kept.
    }
}

// Calling an empty function would end in a standard exception that names nothing; ENoDisponible
// carries the name of the missing hook instead.
QString Hook(const std::function<QString(const QString &, const QString &)> &f, const char *nombre,
             const QString &parametros, const QString &datos)
{
    if (!f) throw ENoDisponible(QString::fromLatin1(nombre));
    return f(parametros, datos);
}

} // namespace

// The text has one line per profile, such as "Articulo=FAM,MAR", and the methods below take it
// apart.
QString TModuloDatos::PerfilesCategoriasGA() const
{
    return ValorParamGenerales(QStringLiteral("PerfilesCategoriasGA"));
}

// Perfil may name several profiles, separated by commas; the first empty name ends the list. The
// result has one category per line, each closed by CR LF, or is empty.
QString TModuloDatos::ListaCategoriasGAPerfil(const QString &Perfil)
{
    const QString perfiles = PerfilesCategoriasGA();
    QStringList entradas;
    for (int i = 0;; ++i) {
        const QString perfil = ObtenerElemento(i, Perfil, QStringLiteral(",")).trimmed();
        if (perfil.isEmpty()) break;
        QString valor = ObtenerValorParametro(perfil, perfiles);
        if (valor.isEmpty()) continue;
        // Each profile's categories stay together as one block: repeats are dropped and the order
        // is set by block, not by single category. A space after a comma survives at the start of
        // the category.
        valor.replace(u',', kCRLF);
        if (!entradas.contains(valor)) entradas << valor;
    }
    entradas.sort();
    return entradas.isEmpty() ? QString() : entradas.join(kCRLF) + kCRLF;
}

QString TModuloDatos::CategoriaGrupoPorDefecto(const QString &Perfil)
{
    return ObtenerElemento(0, ObtenerValorParametro(Perfil, PerfilesCategoriasGA()), QStringLiteral(",")).trimmed();
}

// Gives every profile that has the category, each followed by a comma, as in "Articulo,Cliente,".
QString TModuloDatos::PerfilDeCategoria(const QString &CategoriaGrupo)
{
    QString resultado;
    for (const QString &l : LineasGrupo(PerfilesCategoriasGA())) {
        const qsizetype igual = l.indexOf(u'=');
        if (igual <= 0) continue;
        // The commas added at both ends make the match cover whole names: ",FAM,MAR," holds
        // ",MAR," but not ",MA,".
        if ((u',' + l.mid(igual + 1) + u',').contains(u',' + CategoriaGrupo + u',')) resultado += l.left(igual) + u',';
    }
    return resultado;
}

// Keeps the closing comma of PerfilDeCategoria: "Articulo,Proveedor," becomes
// "ARTICULO,PROVEEDR,". Callers must skip the empty last part.
QString TModuloDatos::TablaDeCategoria(const QString &CategoriaGrupo)
{
    QString resultado;
    for (const QString &p : PerfilDeCategoria(CategoriaGrupo).split(u',', Qt::SkipEmptyParts)) resultado += TablaDePerfil(p) + u',';
    return resultado;
}

// The first profile that has the category decides the key field; a category in no profile gives
// Codigo.
QString TModuloDatos::CampoClaveDeCategoria(const QString &CategoriaGrupo)
{
    return ClaveDePerfil(ObtenerElemento(0, PerfilDeCategoria(CategoriaGrupo), QStringLiteral(",")));
}

// "FAM,MAR" gives (CategoriaGrupo = 'FAM') OR (CategoriaGrupo = 'MAR'). A profile without
// categories still gives one condition, on the empty category, so the caller gets a valid filter
// that does not let all groups through.
QString TModuloDatos::FiltroGrupoAnalisis(const QString &Perfil)
{
    QString valor = ObtenerValorParametro(Perfil, PerfilesCategoriasGA());
    valor.remove(u' ');
    QStringList condiciones;
    for (const QString &c : valor.split(u',')) condiciones << QStringLiteral("(CategoriaGrupo = ") + Entrecomillar(c) + u')';
    return condiciones.join(QStringLiteral(" OR "));
}

// Offers one line per category of the profile, filled from the initial values where they name it;
// initial ranges of other categories are dropped. The result is both returned and kept in
// RangoGruposAnalisisListado, and an empty answer clears what was kept there.
QString TModuloDatos::SeleccionGruposAnalisis(const QString &PerfilCategoriasGA, const QString &ValoresIniciales,
                                              const QString &)
{
    const QList<LineaRango> iniciales = LineasRango(ValoresIniciales);
    QStringList lineas;
    for (const QString &c : LineasGrupo(ListaCategoriasGAPerfil(PerfilCategoriasGA))) {
        QString linea = c + QStringLiteral("||");
        for (const LineaRango &r : iniciales)
            if (r.categoria == c) {
                linea = r.categoria + u'|' + r.desde + u'|' + r.hasta;
                break;
            }
        lineas << linea;
    }
    const QString parametros = QStringLiteral(
        "Titulo=Selección de Rangos de Grupos de Análisis\r\nNumeroCampos=3\r\nDefinicionCampos=Categoria,ftString,30,ReadOnly;"
        "ValorDesde,ftString,12,,ValorHasta->Copiar,,GRANALIS;ValorHasta,ftString,12,,,,GRANALIS;\r\n");
    QString datos = lineas.join(kCRLF);
    QString respuesta;
    // The list is shown again, with what the user typed, until no range is reversed or the answer
    // is empty.
    for (;;) {
        respuesta = Hook(HooksGenemodu().mantenimientoLista, "MantenimientoLista", parametros, datos);
        if (respuesta.isEmpty()) break;
        bool aviso = false;
        // An empty upper bound is open and passes. The order is that of texts, as in
        // DentroDelRango, so from "9" to "10" counts as reversed.
        for (const LineaRango &r : LineasRango(respuesta))
            if (!r.hasta.isEmpty() && QString::compare(r.hasta, r.desde) < 0) {
                MensajeSegunSilencio(QStringLiteral("¡El valor Desde es mayor que el valor Hasta en la categoría ") + r.categoria);
                aviso = true;
            }
        if (!aviso) break;
        datos = respuesta;
    }
    QStringList elegidas;
    // Categories left without bounds set no condition and are not kept.
    for (const LineaRango &r : LineasRango(respuesta))
        if (!r.desde.isEmpty() || !r.hasta.isEmpty()) elegidas << r.categoria + u'|' + r.desde + u'|' + r.hasta;
    RangoGruposAnalisisListado = elegidas.join(kCRLF);
    return RangoGruposAnalisisListado;
}

// Shows the groups of the table's categories with the record's own marked, then replaces the
// record's rows in GRANTAB with the chosen ones. Returns the chosen codes joined by commas, or an
// empty text when there are no categories or the user cancels.
QString TModuloDatos::SeleccionarYAsignarGruposAnalisis(const QString &NombreTabla, const QString &ClaveTabla,
                                                        const QString &)
{
    const QString tabla = NombreTablaOriginal(NombreTabla);
    // The profile follows the table (a process keeps "Proceso").
    const QStringList categorias = LineasGrupo(ListaCategoriasGAPerfil(PerfilDeTabla(tabla)));
    if (categorias.isEmpty()) return QString();
    QStringList citadas;
    for (const QString &c : categorias) citadas << Entrecomillar(c);
    const QString grupos = EjecutarGrupo(QStringLiteral("SELECT CategoriaGrupo, Codigo, Descripcion   FROM GRANALIS   WHERE CategoriaGrupo IN (")
                                    + citadas.join(u',') + QStringLiteral(")   ORDER BY 1, 2, 3"));
    // "Todas" with "Verbose" gives category, code and description, the same columns as the query
    // above. That is what lets whole rows be compared below to find the marked ones; a change of
    // columns in one query needs the same change in the other.
    const QStringList actuales = LineasGrupo(GrupoAnalisisDelDato(tabla, QStringLiteral("Todas"), ClaveTabla, QStringLiteral("Verbose")));
    QStringList opciones;
    for (const QString &g : LineasGrupo(grupos)) {
        const QString linea = ObtenerElemento(0, g, QStringLiteral("|")) + QStringLiteral(" - ") + ObtenerElemento(1, g, QStringLiteral("|"))
            + QStringLiteral(" - ") + ObtenerElemento(2, g, QStringLiteral("|"));
        opciones << (actuales.contains(g) ? u'*' + linea : linea);
    }
    const QString respuesta = Hook(HooksGenemodu().seleccionOpciones, "SeleccionOpciones",
                                   QStringLiteral("Titulo=Seleccione los Grupos de Análisis\r\nFormato=0,0,300,0\r\nModo=Multiple\r\n"
                                                  "Opciones=AccionCancelarON"),
                                   opciones.join(kCRLF));
    // Cancelling has to leave before the DELETE. An empty answer is different: it goes on and
    // leaves the record without groups.
    if (respuesta.startsWith(QLatin1String("Cancelar"))) return QString();
    const QString donde = QStringLiteral("    WHERE NombreTabla = ") + Entrecomillar(tabla) + QStringLiteral("    AND ClaveTabla = ")
        + Entrecomillar(ClaveTabla);
    // All the record's rows go first, so groups no longer chosen disappear and those kept are not
    // inserted twice.
    EjecutarGrupo(QStringLiteral("DELETE GRANTAB") + donde);
    QStringList codigos;
    for (const QString &l : LineasGrupo(respuesta)) {
        // The code is the second part: "*FAM - 01 - Acero" gives "01". The mark stays in the first
        // part and does no harm.
        const QString codigo = l.section(QStringLiteral(" - "), 1, 1);
        if (codigo.isEmpty()) break;
        EjecutarGrupo(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis)   VALUES (") + Entrecomillar(tabla) + u','
                 + Entrecomillar(ClaveTabla) + u',' + Entrecomillar(codigo) + u')');
        codigos << codigo;
    }
    return codigos.join(u',');
}

// With "Verbose" the result is the rows themselves, "category|code|description"; otherwise it is
// the codes joined by commas. The category "Todas" lifts the category condition.
QString TModuloDatos::GrupoAnalisisDelDato(const QString &NombreTabla, const QString &CategoriaGrupo,
                                           const QString &ClaveTabla, const QString &Opciones)
{
    const bool verbose = Opciones.contains(QLatin1String("Verbose"));
    QString sql = (verbose ? QStringLiteral("SELECT G.CategoriaGrupo, T.GrupoAnalisis, G.Descripcion ") : QStringLiteral("SELECT T.GrupoAnalisis "))
        + QStringLiteral("  FROM GRANTAB T   JOIN GRANALIS G     ON T.GrupoAnalisis = G.Codigo   WHERE T.NombreTabla = ")
        + Entrecomillar(NombreTablaOriginal(NombreTabla)) + QStringLiteral("    AND T.ClaveTabla = ") + Entrecomillar(ClaveTabla);
    const bool todas = CategoriaGrupo == QLatin1String("Todas");
    if (!todas) sql += QStringLiteral("  AND G.CategoriaGrupo = ") + Entrecomillar(CategoriaGrupo);
    sql += verbose ? QStringLiteral("  ORDER BY 1, 2, 3") : QStringLiteral("  ORDER BY 1");
    const QString r = EjecutarGrupo(sql);
    if (verbose) return r;
    QStringList codigos = LineasGrupo(r);
    // Asked for one category, the method answers with one code, the first in order, even when the
    // record has several in it.
    if (!todas && codigos.size() > 1) codigos = codigos.mid(0, 1);
    return codigos.join(u',');
}

// ConexionTablaCampo pairs tables with columns of the caller's statement, as in
// "ARTICULO=L.Articulo". For "FAM|01|05", with FAM a category of Articulo, that joins ARTICULO as
// TAB0 on L.Articulo = TAB0.Codigo, GRANTAB as GRT0 on the table name and key, and GRANALIS as
// GRA0 on code and category; the range then applies to GRA0.Codigo. Both output texts are
// overwritten.
void TModuloDatos::AsignaCondicionesSQLGA(const QString &GruposAnalisisSeleccionados, const QString &ConexionTablaCampo,
                                          QString &SentenciaJOIN, QString &SentenciaWHERE)
{
    SentenciaJOIN.clear();
    SentenciaWHERE.clear();
    int n = 0;
    for (const LineaRango &r : LineasRango(GruposAnalisisSeleccionados)) {
        // A range without bounds adds no join, since even a bare join would drop the records that
        // have no group in the category.
        if (r.desde.isEmpty() && r.hasta.isEmpty()) continue;
        const QString k = CampoClaveDeCategoria(r.categoria);
        const QString tab = QStringLiteral("TAB") + QString::number(n);
        const QString grt = QStringLiteral("GRT") + QString::number(n);
        const QString gra = QStringLiteral("GRA") + QString::number(n);
        for (const QString &tabla : TablaDeCategoria(r.categoria).split(u',', Qt::SkipEmptyParts)) {
            QString columna;
            QString comoEscrita;
            for (const QString &item : ConexionTablaCampo.split(u',')) {
                const qsizetype igual = item.indexOf(u'=');
                if (igual <= 0) continue;
                const QString nombre = item.left(igual).trimmed();
                // Names are compared in their original form, but the JOIN uses the name as the
                // caller wrote it.
                if (NombreTablaOriginal(nombre).compare(tabla, Qt::CaseInsensitive) != 0) continue;
                columna = item.mid(igual + 1).trimmed();
                comoEscrita = nombre;
                break;
            }
            // A table the caller did not connect, or a name or column of another shape, is passed
            // over, and the range sets no condition through it.
            if (columna.isEmpty() || !EsColumna(columna) || !EsNombreTabla(comoEscrita)) continue;
            SentenciaJOIN += QStringLiteral(" JOIN ") + comoEscrita + u' ' + tab + QStringLiteral("     ON ") + columna + QStringLiteral(" = ")
                + tab + u'.' + k + QStringLiteral(" JOIN GRANTAB ") + grt + QStringLiteral("     ON ") + grt
                + QStringLiteral(".NombreTabla = ") + Entrecomillar(tabla) + QStringLiteral("     AND ") + grt
                + QStringLiteral(".ClaveTabla = ") + tab + u'.' + k + QStringLiteral(" JOIN GRANALIS ") + gra + QStringLiteral("     ON ")
                + grt + QStringLiteral(".GrupoAnalisis = ") + gra + QStringLiteral(".Codigo      AND ") + gra
                + QStringLiteral(".CategoriaGrupo = ") + Entrecomillar(r.categoria);
            SentenciaWHERE += QStringLiteral(" AND ") + ConstruirFiltroRango(gra + QStringLiteral(".Codigo"), r.desde, r.hasta,
                                                                             QStringLiteral("ftString"));
        }
        // The number rises once for each range with a bound, so the aliases of two ranges do not
        // clash.
        ++n;
    }
    // The outer spaces let the caller append the text directly; with no conditions both texts stay
    // empty.
    if (!SentenciaJOIN.isEmpty()) SentenciaJOIN = u' ' + SentenciaJOIN.trimmed() + u' ';
    // Drops the five characters of the first " AND ": " AND X AND Y" becomes " (X AND Y) ".
    if (!SentenciaWHERE.isEmpty()) SentenciaWHERE = QStringLiteral(" (") + SentenciaWHERE.mid(5) + QStringLiteral(") ");
}

bool TModuloDatos::CumpleCondicionesRangoGA(const QString &NombreTabla, const QString &ValorCampoDeReferencia,
                                            const QString &RangoGruposAnalisis, const QString &Origen)
{
    if (RangoGruposAnalisis.isEmpty()) return true;
    const QString tabla = NombreTablaOriginal(NombreTabla);
    // Categories written after ", " in the profile count as well.
    QStringList categorias;
    for (const QString &c : LineasGrupo(ListaCategoriasGAPerfil(PerfilDeTabla(tabla)))) categorias << c.trimmed();
    // The record's groups as "category|code" lines.
    const QStringList grupos = LineasGrupo(EjecutarGrupo(
        QStringLiteral("SELECT G.CategoriaGrupo, G.Codigo FROM GRANTAB T JOIN GRANALIS G   ON T.GrupoAnalisis = G.Codigo   WHERE T.NombreTabla = ")
        + Entrecomillar(tabla) + QStringLiteral("  AND T.ClaveTabla = ")
        + Entrecomillar(ValorCampoDeReferencia.isEmpty() && Origen == QLatin1String("Filtro") ? QStringLiteral("???")
                                                                                               : ValorCampoDeReferencia)));
    const bool filtro = Origen == QLatin1String("Filtro");
    for (const LineaRango &r : LineasRango(RangoGruposAnalisis)) {
        // Ranges of categories foreign to the table's profile are ignored: a range on customers
        // does not reject an article.
        if (!categorias.contains(r.categoria) || (r.desde.isEmpty() && r.hasta.isEmpty())) continue;
        bool tiene = false, cumple = false;
        // tiene records that the record has a group in the category, cumple that one of them lies
        // in the range. One match is enough.
        for (const QString &g : grupos) {
            if (ObtenerElemento(0, g, QStringLiteral("|")) != r.categoria) continue;
            tiene = true;
            cumple = cumple || DentroDelRango(ObtenerElemento(1, g, QStringLiteral("|")), r);
        }
        // Under "Filtro", a range with an upper bound alone rejects a record that has groups, in
        // whatever category, but none in the range; a record without groups passes. A range with a
        // lower bound alone is not tested, and one with both bounds needs a match.
        if (filtro) {
            if (r.desde.isEmpty()) {
                if (!grupos.isEmpty() && !cumple) return false;
                continue;
            }
            if (r.hasta.isEmpty()) continue;
            if (!cumple) return false;
        } else if (!cumple && !(r.desde.isEmpty() && !tiene)) {
            // Elsewhere a match is needed unless the lower bound is open and the record has no
            // group in the category. With "FAM||05", a record without FAM passes and one with FAM
            // 07 fails; with "FAM|01|", a record without FAM fails.
            return false;
        }
    }
    return true;
}

// Initial values, when given, are edited in place of the file's lines. The answer then replaces
// the file's content, so an empty answer empties it; the caller receives the answer as it came,
// blank lines included.
QString TModuloDatos::MantenimientoSeleccionRangos(const QString &Identificacion, const QString &Parametros,
                                                   const QString &ValoresIniciales)
{
    const QString archivo = ArchivoRangos(Identificacion);
    const QString datos = ValoresIniciales.isEmpty() ? LeerRangos(archivo).join(kCRLF) : ValoresIniciales;
    const QString respuesta = Hook(HooksGenemodu().mantenimientoLista, "MantenimientoLista", Parametros, datos);
    GrabarRangos(archivo, LineasGrupo(respuesta));
    return respuesta;
}

// "Inicializar" empties the list and "Agregar" adds Datos at its end, both saving it; any other
// action just reads. The result is the list after the action, each line closed by CR LF.
QString TModuloDatos::GestionSeleccionRangos(const QString &Identificacion, const QString &Accion, const QString &Datos)
{
    const QString archivo = ArchivoRangos(Identificacion);
    QStringList lineas = LeerRangos(archivo);
    if (Accion == QLatin1String("Inicializar") || Accion == QLatin1String("Agregar")) {
        if (Accion == QLatin1String("Inicializar")) lineas.clear();
        else lineas << Datos;
        GrabarRangos(archivo, lineas);
    }
    return lineas.isEmpty() ? QString() : lineas.join(kCRLF) + kCRLF;
}

// An account code shorter than the length set in PARACONT is a group: with 8 digits, "430" is one
// and "43000001" is not. A missing setting or a failed read answers false.
bool TModuloDatos::EsGrupo(const QString &CodigoCuenta)
{
    try {
        const Variant digitos = MirarRegistroSinTabla(QStringLiteral("PARACONT"), QStringLiteral("1"), QStringLiteral("DigitosCuentas"));
        // The lookup may give an array or a single value; both are reduced to one before the test.
        const Variant valor = digitos.isArray() ? digitos[0] : digitos;
        if (valor.isNullOrEmpty()) return false;
        return CodigoCuenta.size() < valor.toString().toInt();
    } catch (const std::exception &) {
        return false;
    }
}
