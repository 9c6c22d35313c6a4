#include "edi/ODETMODUImportacionXML.h"

#include "genew/modulo/Genemodu.h"
#include "platform/rtl/DateTime.h"

namespace importacionxml {

QString PrimerValor(const QString &Sql)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QString(), fallida);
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

void Par(QString &Lista, const QString &Columna, const QString &Valor)
{
    Lista += kSalto + Columna + u'=' + Valor;
}

bool FechaDigitos(const QString &Digitos, double &Fecha)
{
    if (Digitos.size() != 8) return false;
    for (const QChar c : Digitos)
        if (!c.isDigit()) return false;
    TDateTime f = 0;
    if (!TryEncodeDate(Digitos.left(4).toInt(), Digitos.mid(4, 2).toInt(), Digitos.right(2).toInt(), f)) return false;
    Fecha = f;
    return true;
}

} // namespace importacionxml
