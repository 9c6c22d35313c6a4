// The program and help maps and the foreign-key lists of the working folder.
#include "genew/modulo/GeneinicValores.h"

#include "platform/rtl/StringList.h"

#include <QFile>

QStringList MapaProgramas;
QStringList MapaProgramasFamilia;
QStringList MapaVideosAyuda;
QStringList ClavesForaneas;
QStringList DestinosClavesForaneas;

namespace {

// The lines of a file of the working folder; none when it is missing or unreadable.
QStringList Lineas(const QString &archivo, bool *leido = nullptr)
{
    // The folder and the name are joined without a separator, so CarpetaTrabajo must be set
    // beforehand and end in one.
    const QString ruta = CarpetaTrabajo + archivo;
    // Set to false before the early exits; true then tells an empty file from one that could not
    // be read.
    if (leido) *leido = false;
    if (!QFile::exists(ruta)) return {};
    try {
        TStringList lista;
        lista.LoadFromFile(ruta);
        if (leido) *leido = true;
        return lista.toQStringList();
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

void CargarMapas()
{
    MapaProgramas.clear();
    // The first word of a line is dropped, the second and third form the entry, and underscores
    // stand for spaces: "10 Alta_Clientes FICHA_1" gives "Alta Clientes=FICHA 1".
    for (const QString &linea : Lineas(QStringLiteral("KRMVEX.MAP"))) {
        const QStringList palabras = linea.split(u' ', Qt::SkipEmptyParts);
        if (palabras.isEmpty()) continue;
        QString entrada = palabras.value(1) + u'=' + palabras.value(2);
        entrada.replace(u'_', u' ');
        MapaProgramas << entrada;
    }
    MapaProgramasFamilia = Lineas(QStringLiteral("Dorvantix.MAP"));
    MapaVideosAyuda = Lineas(QStringLiteral("KRMVEX.VDE"));
}

void CargarClavesForaneas()
{
    ClavesForaneas.clear();
    DestinosClavesForaneas.clear();
    // Entries of the second file follow those of the first; nothing merges repeated names.
    const QStringList lineas = Lineas(QStringLiteral("FORGKEYS.TXT")) + Lineas(QStringLiteral("FORGKEYS.ESP"));
    for (const QString &linea : lineas) {
        const qsizetype barra = linea.indexOf(u'|');
        if (barra < 0) continue;
        const QString nombre = linea.left(barra);
        const QString valor = linea.mid(barra + 1);
        // A line reads name|targets|details. With one target, "A|B|C" gives "A=B" in
        // ClavesForaneas and "A=C" in DestinosClavesForaneas.
        const QString destinos = valor.section(u'|', 0, 0);
        const QString detalles = valor.contains(u'|') ? valor.section(u'|', 1) : QString();
        if (!destinos.contains(u',')) {
            ClavesForaneas << nombre + u'=' + destinos;
            if (!detalles.isEmpty()) DestinosClavesForaneas << nombre + u'=' + detalles;
            continue;
        }
        const QStringList listaDetalles = detalles.split(u',');
        // A wildcard name also keeps the first detail under itself; the details below are filed
        // under each target.
        if (nombre.startsWith(QLatin1String("*.")) && !listaDetalles.value(0).isEmpty())
            DestinosClavesForaneas << nombre + u'=' + listaDetalles.value(0);
        const QStringList listaDestinos = destinos.split(u',');
        for (int k = 0; k < listaDestinos.size(); ++k) {
            const QString destino = listaDestinos[k];
            // An empty target is skipped but still counts in k, which keeps the remaining targets
            // level with their details.
            if (destino.isEmpty()) continue;
            ClavesForaneas << nombre + u'=' + destino;
            const QString detalle = listaDetalles.value(k);
            // A target without a detail at its position takes the whole detail text: "A|B,C|d"
            // gives "B=d" and "C=d", while "A|B,C|d,e" gives "B=d" and "C=e".
            if (!detalle.isEmpty()) DestinosClavesForaneas << destino + u'=' + detalle;
            else if (!detalles.isEmpty()) DestinosClavesForaneas << destino + u'=' + detalles;
        }
    }
}
