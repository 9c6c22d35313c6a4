// The records of a NexMart order file and the values its instructions locate.
#include "edi/lectura/RegistrosNexMart.h"

namespace {

bool EsAlfanumerico(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

} // namespace

QList<TRegistroNexMart> RegistrosNexMart(const QStringList &Lineas)
{
    QList<TRegistroNexMart> r;
    for (qsizetype i = 0; i < Lineas.size(); ++i) {
        for (const QString &pieza : Lineas[i].split(u'\'')) {
            if (pieza.isEmpty()) break;
            qsizetype k = 0;
            while (k < pieza.size() && !EsAlfanumerico(pieza[k])) ++k;
            const QString registro = pieza.mid(k);
            if (registro.isEmpty()) break;
            r << TRegistroNexMart{registro, i};
        }
    }
    return r;
}

QList<TInstruccionNexMart> InstruccionesNexMart(const QString &Texto)
{
    static const QStringList secciones{QStringLiteral("[SISTEMA]"), QStringLiteral("[CABECERA]"), QStringLiteral("[LINEAS]"),
                                       QStringLiteral("[PIE]")};
    QList<TInstruccionNexMart> r;
    QString seccion;
    QString texto = Texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QString linea : texto.split(u'\n')) {
        linea = linea.trimmed();
        if (linea.isEmpty()) continue;
        if (linea.startsWith(u'[')) {
            if (secciones.contains(linea)) seccion = linea.mid(1, linea.size() - 2);
            continue;
        }
        const qsizetype igual = linea.indexOf(u'=');
        if (igual <= 0) continue;
        const QString localizador = linea.mid(igual + 1).trimmed();
        if (localizador.isEmpty()) continue;
        r << TInstruccionNexMart{seccion, linea.left(igual).trimmed(), localizador.section(u'.', 0, 0),
                                 localizador.section(u'.', 1, 1).toInt()};
    }
    return r;
}

QString ValorNexMart(const QString &Registro, const TInstruccionNexMart &Instruccion)
{
    if (!Registro.startsWith(Instruccion.Etiqueta) || Instruccion.Numero < 1) return QString();
    return Registro.split(u';').value(Instruccion.Numero - 1);
}
