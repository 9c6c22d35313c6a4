/*
 * Turns texts taken from an XML file into values that can go into SQL, reads the first row of a
 * statement's answer, and stores attached files. An empty text or a 0 stands for "nothing usable",
 * so callers test the result instead of catching errors.
 */
#include "edi/ODETMODUImportacionXML.h"

#include "genew/modulo/Genemodu.h"
#include "platform/rtl/DateTime.h"

#include <QFileInfo>

namespace importacionxml {

QString PrimerValor(const QString &Sql)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QString(), fallida);
    // Keeps the first row whole: a statement with several columns gives them joined, and the
    // caller splits them.
    return fallida ? QString() : r.section(kSalto, 0, 0);
}

int NumeroEntero(const QString &Texto)
{
    bool ok = false;
    const int n = Texto.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString NumeroSQL(const QString &Valor)
{
    QString v = Valor.trimmed();
    v.replace(u',', u'.');
    return v;
}


bool FechaDigitos(const QString &Digitos, double &Fecha)
{
    // "2024-3-1" without its dashes leaves six digits and is refused here; "20240230" passes the
    // digit tests and is refused by TryEncodeDate.
    if (Digitos.size() != 8) return false;
    for (const QChar c : Digitos)
        if (!c.isDigit()) return false;
    TDateTime f = 0;
    if (!TryEncodeDate(Digitos.left(4).toInt(), Digitos.mid(4, 2).toInt(), Digitos.right(2).toInt(), f)) return false;
    Fecha = f;
    return true;
}

QString GuardarArchivosEntrada(const QStringList &Archivos, const QString &Clave, const QString &Tabla,
                               const QString &ClaveTabla, QStringList &Guardados)
{
    for (qsizetype i = 0; i < Archivos.size(); ++i) {
        const QString &a = Archivos[i];
        const qsizetype pc = a.indexOf(u';');
        if (pc < 0 || a.left(pc) != Clave) continue;
        const QString path = a.mid(pc + 1);
        const QFileInfo info(path);
        // The number comes from the position in the whole list, so keys A, B, A stored for A give
        // 000 and 002.
        if (!ModuloDatos ||
            !ModuloDatos->SetArchivoEnBLOBTAB(Tabla, ClaveTabla,
                                              QStringLiteral("Entrada-Documento") + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                                              info.suffix().toUpper(), path, info.fileName(), QString()))
            return path;
        Guardados << path;
    }
    return QString();
}

} // namespace importacionxml
