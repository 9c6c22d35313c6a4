// The records of a NexMart order file and the values its instructions locate.
#include "edi/lectura/RegistrosNexMart.h"

#include "edi/lectura/LineasInstrucciones.h"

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
    for (const TLineaInstruccion &l : LineasInstrucciones(Texto, secciones)) {
        if (l.Localizador.isEmpty()) continue;
        r << TInstruccionNexMart{l.Seccion, l.Campo, l.Localizador.section(u'.', 0, 0), l.Localizador.section(u'.', 1, 1).toInt()};
    }
    return r;
}

QString ValorNexMart(const QString &Registro, const TInstruccionNexMart &Instruccion)
{
    if (!Registro.startsWith(Instruccion.Etiqueta) || Instruccion.Numero < 1) return QString();
    return Registro.split(u';').value(Instruccion.Numero - 1);
}
