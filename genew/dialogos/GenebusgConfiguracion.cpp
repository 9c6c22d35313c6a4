// The general search's configuration per user and table: the defaults, the reading of the
// user's "DatosBusquedaG" item for the table, its storing, and the stored column layout. A
// stored item that does not read (missing, empty or malformed settings) leaves the defaults.
#include "genew/dialogos/Genebusg.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"

namespace {

// Moves one table's search settings between "name=value" lines in memory and a single user item
// shared by all tables. Reading starts from the defaults and overlays each setting found under its
// short key; storing builds the text from the current state and replaces only this table's entry.
// The stored form uses ":" and ",", which become "=" and line breaks in memory.
// AplicarFormatoRejilla uses the layout read earlier, so it has to run after
// LeerConfiguracionBusqueda and once the grid has columns.
const QString kNombreVariable = QStringLiteral("DatosBusquedaG");
const QString kRejilla = QStringLiteral("Formato de Rejilla");
const QString kModalidad = QStringLiteral("Modalidad de Búsqueda por Defecto");

// The stored key of a setting: the words but the last by their capital initial, the last whole.
QString ClaveGuardada(const QString &nombre)
{
    // "Modalidad de Búsqueda por Defecto" gives "MBDefecto" and "Formato de Rejilla" gives
    // "FRejilla". Renaming a setting changes its key, and values stored under the old key are no
    // longer found.
    const QStringList palabras = nombre.split(u' ', Qt::SkipEmptyParts);
    QString clave;
    for (qsizetype i = 0; i + 1 < palabras.size(); ++i)
        if (!palabras[i].isEmpty() && palabras[i][0].isUpper()) clave += palabras[i][0];
    return clave + (palabras.isEmpty() ? QString() : palabras.last());
}

// The user's stored items as "table=settings" lines (":" read as "=", "," as a line break).
QStringList LineasGuardadas()
{
    if (!ModuloDatos) return {};
    QString texto = ModuloDatos->LeerConfiguracionUsuario(CodigoUsuarioActual, kNombreVariable);
    texto.replace(u':', u'=').replace(u',', u'\n');
    return texto.split(u'\n', Qt::SkipEmptyParts);
}

QString ValorDeTabla(const QStringList &lineas, const QString &tabla)
{
    // The first entry for the table wins. Everything after the first "=" is returned, since the
    // settings contain further "=" signs.
    for (const QString &linea : lineas)
        if (linea.section(u'=', 0, 0).compare(tabla, Qt::CaseInsensitive) == 0) return linea.section(u'=', 1);
    return QString();
}

} // namespace

const QString &TfGENEBUSG::ConfiguracionInicial()
{
    // These names also serve as keys: kRejilla and kModalidad must match them exactly, and
    // ClaveGuardada derives the stored keys from them.
    static const QString texto = QStringLiteral("Número Máximo de Registros a Mostrar=100\r\nTiempo de Espera Máximo=5\r\n"
                                                "Modalidad de Búsqueda por Defecto=Auto\r\nMostrar Resultados Siempre=NO\r\n"
                                                "Formato de Rejilla=Auto");
    return texto;
}

QString TfGENEBUSG::NombreTablaConfiguracion() const
{
    // The name is cut at its first bracket, because brackets delimit the settings in the stored
    // text.
    return m_nombreTabla.section(u'(', 0, 0).trimmed();
}

void TfGENEBUSG::LeerConfiguracionBusqueda()
{
    // All members are reset before the early return below, so a table with nothing stored does not
    // inherit the previous table's settings.
    m_configuracion.setText(ConfiguracionInicial());
    m_cfgModalidadBusqueda = QStringLiteral("Comprehensiva");
    m_cfgBusquedaLimitada.clear();
    m_cfgDBGridColumns.Clear();
    m_dbGrid1Modificado = false;
    const QString tabla = ValorDeTabla(LineasGuardadas(), NombreTablaConfiguracion());
    if (tabla.isEmpty()) return;
    for (int i = 0; i < m_configuracion.Count(); ++i) {
        const QString nombre = m_configuracion.Names(i);
        // Searching with the opening bracket and the "=" matches the whole key, not the tail of a
        // longer one.
        QString valor = ExtraerEntre(tabla, u'(' + ClaveGuardada(nombre) + u'=', QStringLiteral(")"));
        if (valor.isEmpty()) continue;
        if (nombre == kRejilla) {
            if (valor == QLatin1String("Auto")) continue;
            // Each element is a field name, a blank and a width. The list is kept apart, while the
            // visible setting only says "Personalizado".
            for (const QString &columna : valor.split(u';', Qt::SkipEmptyParts)) m_cfgDBGridColumns.Add(columna);
            valor = QStringLiteral("Personalizado");
        } else if (nombre == kModalidad) {
            if (valor.startsWith(QLatin1String("Auto"))) {
                // "Auto>>Limitada>>Nombre" sets the mode to Limitada and its field to Nombre,
                // while the setting itself shows "Auto". A plain "Auto" means Comprehensiva.
                m_cfgModalidadBusqueda = valor.section(QStringLiteral(">>"), 1, 1);
                if (m_cfgModalidadBusqueda.isEmpty()) m_cfgModalidadBusqueda = QStringLiteral("Comprehensiva");
                if (m_cfgModalidadBusqueda == QLatin1String("Limitada"))
                    m_cfgBusquedaLimitada = valor.section(QStringLiteral(">>"), 2, 2);
                valor = QStringLiteral("Auto");
            } else if (valor.startsWith(QLatin1String("Limitada"))) {
                m_cfgBusquedaLimitada = valor.section(QStringLiteral(">>"), 1, 1);
                valor = QStringLiteral("Limitada");
            } else {
                m_cfgBusquedaLimitada.clear();
            }
        }
        m_configuracion.setValueFromIndex(i, valor);
    }
}

QString TfGENEBUSG::TextoConfiguracionTabla()
{
    QString texto;
    for (int i = 0; i < m_configuracion.Count(); ++i) {
        const QString nombre = m_configuracion.Names(i);
        QString valor = m_configuracion.ValueFromIndex(i);
        if (nombre == kRejilla && valor == QLatin1String("Personalizado")) {
            QStringList columnas;
            // The layout is taken from the grid as it stands, in its present column order, not
            // from the list read earlier.
            for (int c = 0; c < DBGrid1->Columns().Count(); ++c)
                columnas << DBGrid1->Columns()[c]->FieldName() + u' ' + QString::number(DBGrid1->Columns()[c]->Width());
            // Without columns the setting is left out, and the next reading keeps the default.
            if (columnas.isEmpty()) continue;
            valor = columnas.join(u';');
        } else if (nombre == kModalidad && valor == QLatin1String("Auto")) {
            valor = QStringLiteral("Auto>>") + m_cfgModalidadBusqueda;
            if (m_cfgModalidadBusqueda == QLatin1String("Limitada")) valor += QStringLiteral(">>") + m_cfgBusquedaLimitada;
        } else if (nombre == kModalidad && valor == QLatin1String("Limitada")) {
            valor = QStringLiteral("Limitada>>") + ExtraerEntre(TextoABuscar->text(), QStringLiteral("Buscar en "), QStringLiteral(">>"));
        }
        texto += u'(' + ClaveGuardada(nombre) + u':' + valor + u')';
    }
    return texto;
}

void TfGENEBUSG::GrabarConfiguracionBusqueda()
{
    if (!ModuloDatos || DesactivarIndicesPorUsuarioEnBusquedas == QLatin1String("SI") || EsTablaGeneral(m_nombreTabla)) return;
    const QString tabla = NombreTablaConfiguracion();
    // LineasGuardadas delivers "=" in place of ":", so the new text needs the same form for the
    // comparison below to find an unchanged entry and skip the write.
    const QString item = QString(TextoConfiguracionTabla()).replace(u':', u'=');
    QStringList lineas = LineasGuardadas();
    bool encontrada = false;
    for (QString &linea : lineas) {
        if (linea.section(u'=', 0, 0).compare(tabla, Qt::CaseInsensitive) != 0) continue;
        if (linea.section(u'=', 1) == item) return;
        linea = tabla + u'=' + item;
        encontrada = true;
        break;
    }
    if (!encontrada) lineas << tabla + u'=' + item;
    // The separators are turned back for all lines, the other tables' entries included.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, kNombreVariable,
                                            lineas.join(u',').replace(u'=', u':'));
}

void TfGENEBUSG::AplicarFormatoRejilla()
{
    const int total = DBGrid1->Columns().Count();
    if (total == 0) return;
    // Working upwards, each column moved to position i leaves those already placed before it where
    // they are. Fields the grid lacks are skipped.
    for (int i = 0; i < m_cfgDBGridColumns.Count(); ++i) {
        const QString linea = m_cfgDBGridColumns[i];
        TColumn *columna = DBGrid1->Columns().ColumnOfField(linea.section(u' ', 0, 0));
        if (!columna) continue;
        // A layout naming more positions than the grid has columns puts the rest last.
        columna->SetIndex(qMin(i, total - 1));
        bool numero = false;
        const int ancho = linea.section(u' ', 1, 1).toInt(&numero);
        // A missing or unreadable width is passed as 0.
        columna->SetWidth(numero ? ancho : 0);
    }
}
