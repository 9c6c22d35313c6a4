#pragma once
// What the tests of the shipped print formats share: the fields a format prints or draws (those
// of a concatenation and of a DataMatrix code too), each checked against the script of the table it is read from ("[LINEAS]" against the lines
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
        QStringList campos;
        for (const char *orden : {"Camp=", "Expr=", "Suma="})
            if (linea.startsWith(QLatin1String(orden))) campos << linea.section(u'=', 1).section(u';', 3, 3);
        if (linea.startsWith(QLatin1String("Graf="))) campos << linea.section(u'=', 1).section(u';', 4, 4).section(u':', 1);
        // A concatenation (and the value of a DataMatrix code) joins fields and quoted texts by "+".
        QString concatenacion;
        if (linea.startsWith(QLatin1String("Conc="))) concatenacion = linea.section(u'=', 1).section(u';', 3, 3);
        if (linea.startsWith(QLatin1String("DMtx="))) concatenacion = linea.section(u'=', 1).section(u';', 4, 4);
        for (const QString &parte : concatenacion.split(u'+'))
            if (!parte.contains(u'"')) campos << parte.trimmed();
        campos.removeAll(QString());
        if (campos.isEmpty()) continue;
        ++r.campos;
        // A column line of a script reads "/C/<n>/<name>/<type>…".
        for (const QString &campo : campos)
            if (!(enLineas ? ScriptLineas : ScriptCabecera).contains(u'/' + campo + u'/')) {
                r.ajenos << linea;
                break;
            }
    }
    return r;
}
