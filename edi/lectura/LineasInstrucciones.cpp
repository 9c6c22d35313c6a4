#include "edi/lectura/LineasInstrucciones.h"

const QStringList &SeccionesInstruccionesEDI()
{
    static const QStringList secciones{QStringLiteral("[SISTEMA]"),        QStringLiteral("[CABECERA]"),
                                       QStringLiteral("[LINEAS_CABECERA]"), QStringLiteral("[LINEAS_LINEAS]"),
                                       QStringLiteral("[LINEAS_PIE]"),      QStringLiteral("[LINEAS]")};
    return secciones;
}

QList<TLineaInstruccion> LineasInstrucciones(const QString &Texto, const QStringList &Secciones)
{
    QList<TLineaInstruccion> r;
    QString seccion;
    QString texto = Texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QString linea : texto.split(u'\n')) {
        linea = linea.trimmed();
        if (linea.isEmpty()) continue;
        if (linea.startsWith(u'[')) {
            if (Secciones.contains(linea)) seccion = linea.mid(1, linea.size() - 2);
            continue;
        }
        const qsizetype igual = linea.indexOf(u'=');
        if (igual <= 0) continue;
        r << TLineaInstruccion{seccion, linea.left(igual).trimmed(), linea.mid(igual + 1).trimmed()};
    }
    return r;
}
