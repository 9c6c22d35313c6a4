#pragma once
// What the tests of the shipped print formats share: the fields a format prints or draws, each
// checked against the script of the table it is read from ("[LINEAS]" against the lines
// table, every other section against the header table).
#include <QString>
#include <QStringList>

struct CamposFormato
{
    int campos = 0;      // the fields found
    QStringList ajenos;  // the format's lines whose field is no column of its table
};

inline CamposFormato RevisarCamposFormato(const QString &Formato, const QString &ScriptCabecera, const QString &ScriptLineas)
{
    CamposFormato r;
    bool enLineas = false;
    for (const QString &linea : QString(Formato).remove(u'\r').split(u'\n')) {
        if (linea.startsWith(u'[')) {
            enLineas = linea.trimmed() == QLatin1String("[LINEAS]");
            continue;
        }
        QString campo;
        for (const char *orden : {"Camp=", "Expr=", "Conc=", "Suma="})
            if (linea.startsWith(QLatin1String(orden))) campo = linea.section(u'=', 1).section(u';', 3, 3);
        if (linea.startsWith(QLatin1String("Graf="))) campo = linea.section(u'=', 1).section(u';', 4, 4).section(u':', 1);
        if (campo.isEmpty()) continue;
        ++r.campos;
        // A column line of a script reads "/C/<n>/<name>/<type>…".
        if (!(enLineas ? ScriptLineas : ScriptCabecera).contains(u'/' + campo + u'/')) r.ajenos << linea;
    }
    return r;
}
