// TfGENECINF: the report's SQL text from its lists, its placeholders and titles, the test run,
// the definition text and the FILTRO row (saving in one unit of work, loading, change check).
#include "genew/dialogos/Genecinf.h"
#include "genew/dialogos/GenecinfTextos.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genedeta.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiExpresiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/server/SentenciaSelect.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/StringGrid.h"


#include <QCheckBox>
#include <QColor>
#include <QListWidgetItem>
#include <QPalette>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>

using namespace genecinf;

namespace {


// Drops empty pieces because DefinicionCorta ends each list with a separator: "A,B," must give A
// and B, not a third empty name that would put a stray comma into the SQL.
QStringList Trozos(const QString &Texto, const QString &Separador)
{
    return Texto.split(Separador, Qt::SkipEmptyParts);
}




// The stored SQL and definition texts of a report; false when it is not stored.
bool LeerGuardado(TKRMTable *Filtro, const QString &Nombre, QString &Sentencia, QString &Instrucciones)
{
    // Both outputs are emptied first, so a report that is not stored comes back as two empty
    // texts. HayCambios relies on this, since it ignores the return value and compares the texts
    // directly.
    Sentencia.clear();
    Instrucciones.clear();
    if (Nombre.isEmpty()) return false;
    // The table is closed again only if it was opened here, so a caller that had it open finds it
    // still open, though standing on another row after FindKey.
    const bool abierta = Filtro->Active();
    if (!abierta) Filtro->Open();
    const bool hallado = Filtro->FindKey({Variant(QStringLiteral("GeneradorInformes")), Variant(Nombre)});
    if (hallado) {
        Sentencia = Filtro->FieldByName(QStringLiteral("Filtro"))->AsString();
        Instrucciones = Filtro->FieldByName(QStringLiteral("Instrucciones"))->AsString();
    }
    if (!abierta) Filtro->Close();
    return hallado;
}

// Harmless literals that stand in for the placeholders in the test run, by position: # takes 0, &
// takes a date, $ and * take an empty string. The order must match the sign string in
// SentenciaDePrueba.
const QString kTestigo[] = {QStringLiteral("0"), QStringLiteral("'1/1/1900'"), QStringLiteral("''"), QStringLiteral("''")};

} // namespace

// ---- Pure parts ------------------------------------------------------------------------------

QString TfGENECINF::ConstruirSentenciaSQL(const QString &Definicion)
{
    // Works from the text that DefinicionCorta produces and touches no control. Each clause ends
    // in CRLF, which ObtenerVariables, ObtenerTitulos and SentenciaDePrueba later turn into a
    // space so that words on adjoining lines stay apart.
    const QString tablasTxt = ObtenerValorParametro(QStringLiteral("Tablas"), Definicion);
    const QString camposTxt = ObtenerValorParametro(QStringLiteral("Campos"), Definicion);
    const QString restriccionesTxt = ObtenerValorParametro(QStringLiteral("Restricciones"), Definicion);
    const QString ordenacionTxt = ObtenerValorParametro(QStringLiteral("Ordenacion"), Definicion);
    const QString vinculosTxt = ObtenerValorParametro(QStringLiteral("Vinculos"), Definicion);

    // A comma inside an expression is split here too, but the join puts it back: "F(a,b)" becomes
    // "F(a, b)".
    QString sql = QStringLiteral("SELECT ") + Trozos(camposTxt, QStringLiteral(",")).join(QStringLiteral(", ")) + CRLF();
    const QStringList tablas = Trozos(tablasTxt, QStringLiteral(","));
    const QStringList vinculos = Trozos(vinculosTxt, QStringLiteral(","));
    // With links, the tables come in through FROM and JOIN clauses; without them they are simply
    // listed after FROM, separated by commas.
    if (!vinculos.isEmpty()) {
        const QString primera = tablas.value(0);
        sql += QStringLiteral("FROM ") + primera + CRLF();
        // The marker stands between the join heading and its condition, so that both can be cut
        // apart again while merging. It must not occur in the links themselves, or the cut would
        // fall in the wrong place.
        const QString marca = ObtenerCaracterLibre(vinculosTxt);
        QStringList clausulas;
        for (QString v : vinculos) {
            QString palabra = QStringLiteral("JOIN");
            const QString libre = QStringLiteral(" (No Restrictivo)");
            // The suffix marks a link that keeps rows without a partner. It is cut out of the link
            // text before use, because what remains goes into the ON condition as it stands.
            if (const int i = v.indexOf(libre); i >= 0) {
                v.remove(i, libre.size());
                palabra = QStringLiteral("LEFT JOIN");
            }
            QString tabla = AntesDe(AntesDe(v, QStringLiteral("=")).trimmed(), QStringLiteral("."));
            // The joined table is the one that FROM does not already name. With A first,
            // "A.Id=B.Id" gives A on the left, so the right side is taken and the clause becomes
            // "JOIN B ON A.Id=B.Id". "B.Id=A.Id" gives B at once.
            if (tabla == primera) tabla = AntesDe(TrasDe(v, QStringLiteral("=")).trimmed(), QStringLiteral("."));
            clausulas << palabra + u' ' + tabla + QStringLiteral(" ON ") + marca + v;
        }
        // Links with the same heading, meaning the same join word and table, become one clause
        // with their conditions tied by AND, so the table is not joined twice. The inner loop runs
        // backwards so that removeAt does not shift entries still to be visited.
        for (int i = 0; i < clausulas.size(); ++i)
            for (int j = int(clausulas.size()) - 1; j > i; --j)
                if (AntesDe(clausulas.at(i), marca) == AntesDe(clausulas.at(j), marca)) {
                    clausulas[i] += QStringLiteral(" AND ") + TrasDe(clausulas.at(j), marca);
                    clausulas.removeAt(j);
                }
        for (QString c : clausulas) sql += c.replace(marca, QStringLiteral(" ")) + CRLF();
    } else if (!tablas.isEmpty()) {
        sql += QStringLiteral("FROM ") + tablas.join(QStringLiteral(", ")) + CRLF();
    }
    // Restrictions are separated by a middle dot, not a comma, because a condition may contain
    // commas, as in "X IN (1,2)".
    const QStringList restricciones = Trozos(restriccionesTxt, QStringLiteral("·"));
    if (!restricciones.isEmpty()) sql += QStringLiteral("WHERE ") + restricciones.join(QStringLiteral(" AND ")) + CRLF();
    QStringList orden;
    // An expression column is ordered by its alias, the text after " AS ". Other entries keep the
    // column name up to the first space, plus DESC if present: "T.Pais AS 'Pais' DESC" gives
    // "T.Pais DESC".
    for (const QString &o : Trozos(ordenacionTxt, QStringLiteral(",")))
        orden << (o.contains(QStringLiteral("_Expresion"))
                      ? TrasDe(o, QStringLiteral(" AS "))
                      : AntesDe(o, QStringLiteral(" ")) + (o.contains(QStringLiteral(" DESC")) ? QStringLiteral(" DESC") : QString()));
    if (!orden.isEmpty()) sql += QStringLiteral("ORDER BY ") + orden.join(QStringLiteral(", ")) + CRLF();
    // With no columns, tables or other clauses only the bare SELECT is left, and the result is an
    // empty text. GuardarInforme accepts that as an empty report.
    if (sql == QStringLiteral("SELECT ") + CRLF()) return QString();
    return sql;
}

// Lists the placeholders, one per line with colon and sign, grouped by sign in the order of the
// loop and not by place in the text. "X = :$Nom AND Y = :#Edad" gives ":#Edad" and then ":$Nom".
QString TfGENECINF::ObtenerVariables(const QString &SentenciaSQL)
{
    QString texto = SentenciaSQL;
    // A name ends at a space, so line ends must become spaces first; otherwise a placeholder at
    // the end of a line would run into the next clause.
    texto.replace(CRLF(), QStringLiteral(" "));
    const QString marca = ObtenerCaracterLibre(texto);
    QString resultado;
    for (const QChar signo : {u'#', u'&', u'$', u'*'}) {
        texto.replace(QString(u':') + signo, marca);
        while (texto.contains(marca)) {
            // The name is what follows the first marker, up to the next marker or space. The comma
            // of a list is then dropped, so ":#A, :#B" gives A and B.
            QString nombre = AntesDe(AntesDe(TrasDe(texto, marca), marca), QStringLiteral(" "));
            if (nombre.endsWith(u',')) nombre.chop(1);
            resultado += QString(u':') + signo + nombre + CRLF();
            // Taking the name out of the text together with its marker is what moves the loop on,
            // and it also keeps a repeated placeholder from being listed again.
            const QString viejo = marca + nombre;
            // An empty name would leave the marker in place: take the marker alone.
            texto.replace(viejo, QStringLiteral(" "));
        }
    }
    return resultado;
}

// Collects the quoted column titles of the statement, one per line and in quotes again, so that
// FormatearSentenciaHTML can search for them as they appear in the text.
QString TfGENECINF::ObtenerTitulos(const QString &SentenciaSQL)
{
    QString texto = SentenciaSQL;
    texto.replace(CRLF(), QStringLiteral(" "));
    const QString marca = ObtenerCaracterLibre(texto);
    // The marker replaces the whole opening, quote included, so a title starts right after it and
    // runs to the closing quote. An unquoted alias is therefore not collected.
    texto.replace(QStringLiteral(" AS '"), marca);
    QString resultado;
    while (texto.contains(marca)) {
        const QString titulo = AntesDe(TrasDe(texto, marca), QStringLiteral("'"));
        resultado += Entrecomillar(titulo) + CRLF();
        texto.replace(marca + titulo, QStringLiteral(" "));
    }
    return resultado;
}

// The heading shown in the grid: the alias without its quotes if there is one, otherwise the
// shortened text after the table's dot. "T.Pais AS 'Country'" gives "Country". The outcome goes
// through GetMsgIdioma in both cases.
QString TfGENECINF::TituloColumna(const QString &Columna)
{
    QString titulo;
    if (Columna.contains(QStringLiteral(" AS ")))
        titulo = TrasDe(Columna, QStringLiteral(" AS ")).remove(u'\'');
    else
        titulo = AbreviarNombre(TrasDe(Columna, QStringLiteral(".")), 1);
    return TModuloDatos::GetMsgIdioma(titulo);
}

// Makes a statement the database can run without asking for values: one row at most, and a literal
// in place of each named placeholder. ValidarInforme runs it, and GuardarInforme checks its form
// before storing.
QString TfGENECINF::SentenciaDePrueba(const QString &SentenciaSQL)
{
    QString texto = SentenciaSQL;
    texto.replace(CRLF(), QStringLiteral(" "));
    // Only the first SELECT gets TOP 1, so one inside a subquery is left alone. The 7 is the
    // length of "SELECT " with its space.
    if (const int i = texto.indexOf(QStringLiteral("SELECT ")); i >= 0)
        texto.replace(i, 7, QStringLiteral("SELECT TOP 1 "));
    // Longer names first, so that a name that begins another is not replaced inside it.
    QStringList variables = Lineas(ObtenerVariables(SentenciaSQL));
    std::sort(variables.begin(), variables.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // The position of the sign here is the index into kTestigo. It must hold the same signs as the
    // loop in ObtenerVariables, since a missing one would give -1 and read outside the array.
    static const QString signos = QStringLiteral("#&$*");
    // A length of 2 is a colon and sign without a name. It is left as it stands, because replacing
    // it would also change the start of other placeholders with that sign.
    for (const QString &v : variables)
        if (v.size() > 2) texto.replace(v, kTestigo[signos.indexOf(v.at(1))]);
    return texto;
}

// Turns a stored share of the paper width into pixels, the reverse of ObtenerFormatoColumnas, on
// A4 paper (210 mm, or 297 mm landscape). "50" in portrait at 4 pixels per millimetre gives 840 *
// 50 / 100 = 420. "-1" is the mark of a hidden column and passes through; text that is not a
// number gives 0.
int TfGENECINF::AnchoDePorcentaje(const QString &Porcentaje, bool Apaisado, int PixelesMilimetro)
{
    if (Porcentaje.trimmed() == QLatin1String("-1")) return -1;
    const double papel = (Apaisado ? 297.0 : 210.0) * PixelesMilimetro;
    return int(std::nearbyint(StrToFloatDef(Porcentaje.trimmed(), 0) * papel / 100.0));
}

// Scales the visible columns to a total width in millimetres, keeping their proportions. Hidden
// columns (-1) neither count nor change.
QList<int> TfGENECINF::AjustarAnchos(const QList<int> &Anchos, int Milimetros, int PixelesMilimetro)
{
    QList<int> nuevos = Anchos;
    long long suma = 0;
    // Each visible column counts one extra pixel for the line between columns. The last one needs
    // none, hence the "- 1" wherever a sum is used.
    for (int a : Anchos)
        if (a != -1) suma += a + 1;
    // With no visible column, or a single one of width 0, there is nothing to scale, and the
    // division below would be by zero.
    if (suma < 2) return nuevos;
    // The 64-bit type lets the later product of target and width exceed the range of int.
    const long long objetivo = static_cast<long long>(Milimetros) * PixelesMilimetro;
    long long nuevaSuma = 0;
    for (int &a : nuevos)
        if (a != -1) {
            a = int(objetivo * a / (suma - 1));
            nuevaSuma += a + 1;
        }
    // The divisions round down, so the last column takes up the difference. Widths 100 and 200 for
    // 50 mm at 4 pixels: the target is 200 and the sum 302, giving 66 and 132; the last becomes
    // 133, and 66 + 1 + 133 is 200. A hidden last column takes no correction.
    if (!nuevos.isEmpty() && nuevos.last() != -1 && nuevaSuma - 1 != objetivo)
        nuevos.last() += int(objetivo - nuevaSuma + 1);
    return nuevos;
}

bool TfGENECINF::SentenciaInformeValida(const QString &SentenciaSQL)
{
    return server::EsSentenciaSelectUnica(SentenciaSQL);
}

// ---- The lists and the SQL text --------------------------------------------------------------

QString TfGENECINF::CondicionInforme(const QString &Nombre)
{
    // The leading spaces let GuardarInforme append this directly to the table name. It must select
    // the same key that LeerGuardado looks up and InsertarFilaInforme writes, or the old row would
    // survive a saving.
    return QStringLiteral("   WHERE NombreTabla = ") + Entrecomillar(QStringLiteral("GeneradorInformes"))
           + QStringLiteral("    AND Descripcion = ") + Entrecomillar(Nombre);
}

void TfGENECINF::LimpiarInforme()
{
    for (TListBox *l : Listas()) l->clear();
    SGFormatoColumnas->SetRowCount(3);
    SGFormatoColumnas->SetColCount(0);
    MemoSentenciaSQL->clear();
    // ActualizarSentencia does nothing when the new SQL equals this copy. If the old text stayed
    // here, filling in the same report again would leave the memo and the grid empty.
    m_sentencia.clear();
    WebBrowser1->clear();
    UsuariosAutorizados.clear();
    AplicacionesContenedoras.clear();
}

// The input of ConstruirSentenciaSQL, holding only what shapes the SQL. Groups, totals, widths and
// options are missing on purpose of that use; ObtenerInstrucciones writes the full definition.
QString TfGENECINF::DefinicionCorta() const
{
    const auto unir = [](TListBox *l, const QString &sep) {
        QString t;
        for (const QString &e : l->Items()) t += e + sep;
        return t;
    };
    return QStringLiteral("Tablas=") + unir(LBTablas, QStringLiteral(",")) + CRLF() + QStringLiteral("Campos=")
           + unir(LBColumnas, QStringLiteral(",")) + CRLF() + QStringLiteral("Restricciones=")
           + unir(LBRestricciones, QStringLiteral("·")) + CRLF() + QStringLiteral("Ordenacion=")
           + unir(LBOrdenacion, QStringLiteral(",")) + CRLF() + QStringLiteral("Vinculos=")
           + unir(LBVinculos, QStringLiteral(","));
}

QString TfGENECINF::FormatearSentenciaHTML(const QString &SentenciaSQL) const
{
    // Colours here carry red in the lowest byte, while HTML wants red first, so the bytes are
    // written in reverse: 0xFF0000 becomes "#0000FF", which is blue.
    const auto color = [](int c) {
        return QStringLiteral("#") + QStringLiteral("%1%2%3")
                                        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
                                        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                                        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                                        .toUpper();
    };
    const int plata = fGENEINIC ? fGENEINIC->GetStyleSystemColor(0xC0C0C0) : 0xC0C0C0;
    const int negro = fGENEINIC ? fGENEINIC->GetStyleSystemColor(0) : 0;
    // Escaping must come before any tag is added, or the tags themselves would be shown as text.
    // From here on, whatever is searched for in the body has to be escaped as well: the
    // placeholder ":&Fecha" now reads ":&amp;Fecha".
    QString cuerpo = SentenciaSQL.toHtmlEscaped();
    cuerpo.replace(CRLF(), QStringLiteral("<br>"));
    if (const int i = cuerpo.indexOf(QStringLiteral("SELECT ")); i >= 0) cuerpo.replace(i, 7, QStringLiteral("<b>SELECT </b>"));
    const std::pair<const char *, const char *> claves[] = {
        {" AS ", "<b> AS </b>"},   {"FROM ", "<b> FROM </b>"},   {"LEFT ", "<b>LEFT </b>"},   {"JOIN ", "<b>JOIN </b>"},
        {" ON ", "<b> ON </b>"},   {"WHERE ", "<b>WHERE </b>"},  {" AND ", "<b> AND </b>"},
        {"ORDER BY ", "<b>ORDER BY </b>"}, {" DESC", "<b> DESC</b>"}};
    for (const auto &[de, a] : claves) cuerpo.replace(QString::fromLatin1(de), QString::fromLatin1(a));
    for (const QString &t : Lineas(ObtenerTitulos(SentenciaSQL))) {
        const QString e = t.toHtmlEscaped();
        cuerpo.replace(e, QStringLiteral("<font color=\"blue\">") + e + QStringLiteral("</font>"));
    }
    for (const QString &v : Lineas(ObtenerVariables(SentenciaSQL)))
        cuerpo.replace(v.toHtmlEscaped(), QStringLiteral("<font color=\"red\">") + v.toHtmlEscaped() + QStringLiteral("</font>"));
    return QStringLiteral("<body bgcolor=\"") + color(plata) + QStringLiteral("\"><font face=\"Verdana\" size=\"1.5\" color=\"")
           + color(negro) + QStringLiteral("\">") + cuerpo + QStringLiteral("</font></body>");
}

// Brings everything derived from the lists up to date: m_sentencia, the memo, the coloured view,
// the list colours and the format grid. Code that changes a list has to call it before relying on
// m_sentencia.
void TfGENECINF::ActualizarSentencia(const QString &Modo)
{
    const QString sql = ConstruirSentenciaSQL(DefinicionCorta());
    // Groups are not part of the SQL, yet they decide which grid columns are hidden. A change that
    // leaves the SQL as it was therefore needs "Forzado" to reach the grid.
    if (sql == m_sentencia && !Modo.contains(QStringLiteral("Forzado"))) return;
    m_sentencia = sql;
    MemoSentenciaSQL->setPlainText(sql);
    const QString html = FormatearSentenciaHTML(sql);
    if (fGENEINIC)
        fGENEINIC->MostrarTextoEnWebBrowser(html, WebBrowser1);
    else
        WebBrowser1->setHtml(html);

    const QStringList grupos = LBGrupos->Items();
    const QFontMetrics metricas(SGFormatoColumnas->font());
    // The widths are all gathered before the grid is rewritten, because the search reads the old
    // cells, where a column may stand at another position.
    QList<int> anchos;
    const QStringList columnas = LBColumnas->Items();
    for (const QString &c : columnas) {
        // Columns are matched by the text before " AS ", so one that was only given a new title
        // keeps the width the user set.
        const QString base = AntesDe(c, QStringLiteral(" AS "));
        int encontrada = -1;
        for (int g = 0; g < SGFormatoColumnas->ColCount(); ++g)
            if (AntesDe(SGFormatoColumnas->Cells(g, 1), QStringLiteral(" AS ")) == base) {
                encontrada = g;
                break;
            }
        const int anchoTitulo = metricas.horizontalAdvance(TituloColumna(c)) + 8;
        // An expression may stand among the groups under the general name "_Expresion" with its
        // alias, so both spellings are tried.
        const bool esGrupo = grupos.contains(c) || grupos.contains(QStringLiteral("_Expresion AS ") + TrasDe(c, QStringLiteral(" AS ")));
        // A column new to the grid starts with the width of its title, a group gets -1 and is
        // hidden, and a column that was hidden but is no longer a group goes back to its title's
        // width. The others keep their current one.
        if (encontrada < 0)
            anchos << anchoTitulo;
        else if (esGrupo)
            anchos << -1;
        else if (SGFormatoColumnas->columnWidth(encontrada) <= 0 || SGFormatoColumnas->isColumnHidden(encontrada))
            anchos << anchoTitulo;
        else
            anchos << SGFormatoColumnas->columnWidth(encontrada);
    }
    // Group columns are drawn grey, descending orderings blue.
    for (int i = 0; i < LBColumnas->count(); ++i)
        LBColumnas->item(i)->setForeground(anchos.value(i) == -1 ? LBColumnas->palette().brush(QPalette::Disabled, QPalette::Text)
                                                                : LBColumnas->palette().brush(QPalette::Text));
    // The value has blue in the high byte, but QRgb reads that byte as red. The swap of red and
    // blue in the loop below puts this right: 0xFF0000 is read as (255, 0, 0) and painted as (0,
    // 0, 255).
    const QColor azul = QColor::fromRgb(QRgb(fGENEINIC ? fGENEINIC->GetBetterColor(0xFF0000) : 0xFF0000) & 0xFFFFFF);
    for (int i = 0; i < LBOrdenacion->count(); ++i)
        LBOrdenacion->item(i)->setForeground(LBOrdenacion->item(i)->text().contains(QStringLiteral(" DESC"))
                                                 ? QBrush(QColor(azul.blue(), azul.green(), azul.red()))
                                                 : LBOrdenacion->palette().brush(QPalette::Text));
    SGFormatoColumnas->SetColCount(int(columnas.size()));
    SGFormatoColumnas->SetRowCount(3);
    for (int i = 0; i < columnas.size(); ++i) {
        SGFormatoColumnas->SetCells(i, 0, TituloColumna(columnas.at(i)));
        SGFormatoColumnas->SetCells(i, 1, columnas.at(i));
        // A filled third row means that the widths are set; ObtenerFormatoColumnas writes none
        // while the first cell of this row is empty.
        SGFormatoColumnas->SetCells(i, 2, QStringLiteral("Formato"));
        SGFormatoColumnas->setColumnHidden(i, anchos.at(i) == -1);
        if (anchos.at(i) != -1) SGFormatoColumnas->setColumnWidth(i, anchos.at(i));
    }
}

// ---- Validation ------------------------------------------------------------------------------

QString TfGENECINF::ValidarInforme(const QString &Opciones)
{
    // 1. The ordering should begin with the groups.
    const QStringList grupos = LBGrupos->Items();
    QStringList orden = LBOrdenacion->Items();
    // An ordering shorter than the groups is already an anomaly, and settling it first keeps
    // orden.at(i) within range in the loop.
    bool anomalia = orden.size() < grupos.size();
    // Only the text before the first space is compared, so titles and DESC do not matter: "T.Pais
    // DESC" agrees with the group "T.Pais AS 'Pais'".
    for (int i = 0; !anomalia && i < grupos.size(); ++i)
        anomalia = AntesDe(orden.at(i), QStringLiteral(" ")) != AntesDe(grupos.at(i), QStringLiteral(" "));
    if (anomalia) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("La secuencia de Ordenación deberia ser idéntica a la de los Grupos en sus "
                                                 "primeros elementos. ¿Desea corregir esta anomalía?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("NO")) {
            // The groups go in front, and the loop then removes a later entry with the same
            // column. Group A with ordering B, A gives A, B, A and finally A, B.
            orden = grupos + orden;
            for (int i = 0; i < orden.size(); ++i) {
                const QString base = AntesDe(orden.at(i), QStringLiteral(" AS "));
                for (int j = int(orden.size()) - 1; j > i; --j)
                    if (AntesDe(orden.at(j), QStringLiteral(" AS ")) == base) {
                        orden.removeAt(j);
                        break;
                    }
            }
            LBOrdenacion->SetItems(orden);
            // This also renews m_sentencia, which is read just below, so the test runs with the
            // corrected ordering.
            ActualizarSentencia(QStringLiteral("Forzado"));
        }
    }
    // 2, 3. Only one SELECT is ever run.
    const QString sql = m_sentencia;
    QString resultado;
    const QString prueba = SentenciaDePrueba(sql);
    // The form is checked before anything reaches the database; a text that is not a single SELECT
    // is reported and not run.
    if (!SentenciaInformeValida(prueba)) {
        resultado = QStringLiteral("Error: ¡La sentencia SQL del informe no es válida!");
    } else {
        bool fallida = false;
        resultado = TModuloDatos::EjecutarSentenciaSQL(prueba, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
        // A failure must begin with "Error", since both the message below and GuardarInforme
        // recognise it by that word alone.
        if (fallida && !resultado.startsWith(QStringLiteral("Error"))) resultado.prepend(QStringLiteral("Error: "));
    }
    // 4.
    if (!Opciones.contains(QStringLiteral("Silenciosa"))) {
        if (resultado.startsWith(QStringLiteral("Error"))) {
            const int tamano = fGENEINIC ? fGENEINIC->ScaleValue(2) : 2;
            QString detalle = resultado.toHtmlEscaped();
            detalle.replace(CRLF(), QStringLiteral("<br>"));
            VisualizarDetalle(QStringLiteral("<font face=\"Verdana\" size=\"%1\"><b>La Sentencia SQL es incorrecta</b>"
                                                          "<br><br><font color=\"red\">")
                                                   .arg(tamano)
                                  + detalle + QStringLiteral("</font></font>"),
                              QStringLiteral("Informe de Validación de la Sentencia SQL"),
                              QStringLiteral("Interprete=HTML\r\nFormato=550,250"));
        } else {
            MensajeInformacionSegunSilencio(QStringLiteral("El informe es correcto"));
        }
    }
    return resultado;
}

// ---- The definition text ---------------------------------------------------------------------

QString TfGENECINF::ObtenerOpciones() const
{
    // CargarInforme searches for these words and reads the two numbers back from the parentheses,
    // as in "FormatoFicha(2,5),", so a change of spelling here must be made there too.
    QString o = FormatoFicha->isChecked() ? QStringLiteral("FormatoFicha(%1,%2),")
                                                .arg(NumeroColumnasFicha->value())
                                                .arg(NumeroLineasMemoFicha->value())
                                          : QStringLiteral("FormatoColumnar,");
    if (OrientacionApaisada->isChecked()) o += QStringLiteral("OrientacionApaisada,");
    if (SepararPorPaginas->isChecked()) o += QStringLiteral("SepararPorPaginas,");
    return o;
}

// Widths are stored as a share of the paper width, not in pixels, with -1 for hidden columns: 420
// pixels in portrait at 4 per millimetre give "50|". AnchoDePorcentaje undoes this on loading.
QString TfGENECINF::ObtenerFormatoColumnas() const
{
    if (SGFormatoColumnas->ColCount() == 0 || SGFormatoColumnas->Cells(0, 2).isEmpty()) return QString();
    const double papel = (OrientacionApaisada->isChecked() ? 297.0 : 210.0) * PixelesPorMilimetro;
    QString t;
    for (int i = 0; i < SGFormatoColumnas->ColCount(); ++i)
        t += (SGFormatoColumnas->isColumnHidden(i) ? QStringLiteral("-1")
                                                    : FloatToStr(SGFormatoColumnas->columnWidth(i) / papel * 100.0))
             + u'|';
    return t;
}

// The full definition as stored in the row. CargarInforme reads it back by these names, and
// HayCambios compares it as one text, so altering a name or the order would make reports already
// stored look changed.
QString TfGENECINF::ObtenerInstrucciones() const
{
    // The comma separates the entries, so commas within a column or restriction are written as
    // "[coma]" and restored on loading. Without this, "F(a,b)" would come back as two entries.
    const auto lista = [](TListBox *l, bool comas) {
        QString t;
        for (QString e : l->Items()) t += (comas ? e.replace(u',', QStringLiteral("[coma]")) : e) + u',';
        return t;
    };
    return QStringLiteral("ListaTablas=") + lista(LBTablas, false) + CRLF() + QStringLiteral("ListaColumnas=")
           + lista(LBColumnas, true) + CRLF() + QStringLiteral("ListaRestricciones=") + lista(LBRestricciones, true) + CRLF()
           + QStringLiteral("ListaOrdenacion=") + lista(LBOrdenacion, false) + CRLF() + QStringLiteral("ListaVinculos=")
           + lista(LBVinculos, false) + CRLF() + QStringLiteral("ListaGrupos=") + lista(LBGrupos, false) + CRLF()
           + QStringLiteral("ListaSumatorios=") + lista(LBSumatorios, false) + CRLF() + QStringLiteral("FormatoColumnas=")
           + ObtenerFormatoColumnas() + CRLF() + QStringLiteral("Opciones=") + ObtenerOpciones() + CRLF()
           + QStringLiteral("UsuariosAutorizados=") + UsuariosAutorizados + CRLF()
           + QStringLiteral("AplicacionesContenedoras=") + AplicacionesContenedoras;
}

// ---- Storage ---------------------------------------------------------------------------------

bool TfGENECINF::GuardarInforme(const QString &Nombre, const QString &Opciones)
{
    const QString sql = m_sentencia;
    // A text that is not one SELECT is never stored (an empty report stores no text).
    if (!sql.isEmpty() && !SentenciaInformeValida(SentenciaDePrueba(sql))) {
        MensajeSegunSilencio(QStringLiteral("¡La sentencia SQL del informe no es válida!"));
        return false;
    }
    // A report saved as "Nuevo" skips the test run and its question; the check above that the text
    // is one SELECT still applies to it.
    if (!Opciones.contains(QStringLiteral("Nuevo"))) {
        if (ValidarInforme(QStringLiteral("Silenciosa")).startsWith(QStringLiteral("Error"))) {
            QString respuesta;
            ConfirmacionSegunSilencio(QStringLiteral("El informe contiene errores. ¿Desea continuar con la grabación?"),
                                      QStringLiteral("NO"), respuesta);
            if (respuesta == QLatin1String("NO")) return false;
        }
    }
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    CursorEspera cursor;
    // The old row goes and the new one comes in one unit of work: a failure keeps the old one.
    const bool propia = !(fGENEINIC->Database && fGENEINIC->Database->InTransaction());
    // If a transaction is already open, the work joins it and neither commits nor rolls back here.
    // That stays with whoever opened it.
    if (propia) {
        ErrorEnTransaccion = false;
        if (!fGENEINIC->IniciarTransaccion()) {
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el registro!. Motivo: ")
                                 + QStringLiteral("no se ha podido iniciar la transacción"));
            return false;
        }
    }
    QString motivo;
    bool fallida = false;
    // Deleting a report that is not stored yet removes no row and is no failure, so first and
    // later savings take the same path.
    const QString borrado = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM FILTRO") + CondicionInforme(Nombre),
                                                               QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    if (fallida) motivo = borrado;
    if (motivo.isEmpty()) motivo = InsertarFilaInforme(Nombre, sql, ObtenerInstrucciones());
    if (propia) {
        // The order of the conditions matters: the commit is tried only when no step has failed.
        // If the commit itself fails, the branch below undoes the work and supplies a reason.
        if (motivo.isEmpty() && !ErrorEnTransaccion && fGENEINIC->FinalizarTransaccion()) {
            TransaccionEnCurso = false;
        } else {
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            if (motivo.isEmpty()) motivo = QStringLiteral("la transacción no ha sido completada");
        }
    } else if (!motivo.isEmpty()) {
        // Inside someone else's transaction the failure is only flagged, which tells its owner
        // that the delete may have happened without the insert.
        ErrorEnTransaccion = true;
    }
    if (!motivo.isEmpty()) {
        cursor.Terminar();
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el registro!. Motivo: ") + motivo);
        return false;
    }
    return true;
}

// Returns an empty text on success and the reason otherwise; GuardarInforme decides between commit
// and rollback by that.
QString TfGENECINF::InsertarFilaInforme(const QString &Nombre, const QString &Sentencia, const QString &Instrucciones)
{
    QString motivo;
    try {
        if (!Filtro->Active()) Filtro->Open();
        Filtro->Insert();
        Filtro->FieldByName(QStringLiteral("NombreTabla"))->SetAsString(QStringLiteral("GeneradorInformes"));
        Filtro->FieldByName(QStringLiteral("Descripcion"))->SetAsString(Nombre);
        Filtro->FieldByName(QStringLiteral("Filtro"))->SetAsString(Sentencia);
        Filtro->FieldByName(QStringLiteral("Instrucciones"))->SetAsString(Instrucciones);
        Filtro->Post();
    } catch (const std::exception &e) {
        motivo = QString::fromUtf8(e.what());
        // An exception without a message still needs a text here, because an empty reason would
        // count as success.
        if (motivo.isEmpty()) motivo = QStringLiteral("?");
    }
    // Runs after success and failure alike. Cancel discards a row left half filled by an error,
    // and a second exception is swallowed so that the first reason is the one reported. The table
    // ends up closed even if it was open on entry.
    try {
        if (Filtro->Active()) {
            Filtro->Cancel();
            Filtro->Close();
        }
    } catch (const std::exception &) {
    }
    return motivo;
}

// Resets the dialog, fills it from the stored definition and rebuilds the SQL from the lists. The
// stored SQL text is read but not used, so the lists decide. An unknown name leaves an empty
// report with default options under that name.
void TfGENECINF::CargarInforme(const QString &Nombre)
{
    // 1.
    edNombreInforme->setText(Nombre);
    for (TListBox *l : Listas()) l->clear();
    FormatoColumnar->setChecked(true);
    NumeroColumnasFicha->setValue(1);
    NumeroLineasMemoFicha->setValue(3);
    OrientacionApaisada->setChecked(false);
    SepararPorPaginas->setChecked(false);
    UsuariosAutorizados.clear();
    AplicacionesContenedoras.clear();
    SGFormatoColumnas->SetColCount(0);
    MemoSentenciaSQL->clear();
    // Emptied so that ActualizarSentencia sees a difference and fills the memo and grid even when
    // the same report is loaded again.
    m_sentencia.clear();
    // 2.
    QString guardada, inst;
    const bool encontrado = LeerGuardado(Filtro, Nombre, guardada, inst);
    if (encontrado) {
        const auto llenar = [&](TListBox *l, const char *nombre, bool comas) {
            QString v = ObtenerValorParametro(QString::fromLatin1(nombre), inst);
            QStringList e = v.split(u',', Qt::SkipEmptyParts);
            // The commas are restored only after the split; doing it earlier would cut the entries
            // apart at them.
            if (comas)
                for (QString &x : e) x.replace(QStringLiteral("[coma]"), QStringLiteral(","));
            l->SetItems(e);
        };
        llenar(LBTablas, "ListaTablas", false);
        llenar(LBColumnas, "ListaColumnas", true);
        llenar(LBRestricciones, "ListaRestricciones", true);
        llenar(LBOrdenacion, "ListaOrdenacion", false);
        llenar(LBVinculos, "ListaVinculos", false);
        llenar(LBGrupos, "ListaGrupos", false);
        llenar(LBSumatorios, "ListaSumatorios", false);
        const QString opciones = ObtenerValorParametro(QStringLiteral("Opciones"), inst);
        FormatoColumnar->setChecked(opciones.contains(QStringLiteral("FormatoColumnar")));
        if (opciones.contains(QStringLiteral("FormatoFicha"))) {
            FormatoFicha->setChecked(true);
            const QString p = ExtraerParentesis(TrasDe(opciones, QStringLiteral("FormatoFicha")));
            NumeroColumnasFicha->setValue(AntesDe(p, QStringLiteral(",")).trimmed().toInt());
            NumeroLineasMemoFicha->setValue(TrasDe(p, QStringLiteral(",")).trimmed().toInt());
        }
        const bool apaisado = opciones.contains(QStringLiteral("OrientacionApaisada"));
        OrientacionApaisada->setChecked(apaisado);
        SepararPorPaginas->setChecked(opciones.contains(QStringLiteral("SepararPorPaginas")));
        const QStringList columnas = LBColumnas->Items();
        const QStringList anchos = ObtenerValorParametro(QStringLiteral("FormatoColumnas"), inst).split(u'|', Qt::SkipEmptyParts);
        // The grid is filled before ActualizarSentencia runs, because that method looks up each
        // column's current width here and carries it over.
        SGFormatoColumnas->SetColCount(int(columnas.size()));
        SGFormatoColumnas->SetRowCount(3);
        for (int i = 0; i < columnas.size(); ++i) {
            SGFormatoColumnas->SetCells(i, 0, TituloColumna(columnas.at(i)));
            SGFormatoColumnas->SetCells(i, 1, columnas.at(i));
            SGFormatoColumnas->SetCells(i, 2, QString());
            // The stored widths belong to the columns by position, so they are used only when both
            // counts agree. Otherwise the third row stays empty and no width is taken from the
            // definition.
            if (anchos.size() == columnas.size()) {
                SGFormatoColumnas->SetCells(i, 2, QStringLiteral("Formato"));
                const int ancho = AnchoDePorcentaje(anchos.at(i), apaisado, PixelesPorMilimetro);
                SGFormatoColumnas->setColumnHidden(i, ancho == -1);
                if (ancho != -1) SGFormatoColumnas->setColumnWidth(i, ancho);
            }
        }
        UsuariosAutorizados = ObtenerValorParametro(QStringLiteral("UsuariosAutorizados"), inst);
        AplicacionesContenedoras = ObtenerValorParametro(QStringLiteral("AplicacionesContenedoras"), inst);
    }
    // 3.
    ActualizarSentencia(QString());
    PanelFormatoColumnas->setVisible(FormatoColumnar->isChecked());
}

// Compares the dialog with the stored row. A named report that is not stored always counts as
// changed, because the stored definition is then empty while ObtenerInstrucciones at least writes
// its names. Without a name the answer is no.
bool TfGENECINF::HayCambios()
{
    const QString nombre = edNombreInforme->text();
    if (nombre.isEmpty()) return false;
    QString sql, inst;
    LeerGuardado(Filtro, nombre, sql, inst);
    if (sql != m_sentencia) return true;
    // Catches what the SQL does not show, such as groups, totals, column widths, options and
    // authorised users.
    return inst != ObtenerInstrucciones();
}
