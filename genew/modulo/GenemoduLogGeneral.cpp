// The general log: one line per event (user, date, time to the millisecond, text), kept in the
// kernel's list for the whole run and written whole to the log file after every line, so the
// file always holds everything logged since the program started. No file, no log.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

void TModuloDatos::RegistrarLog(const QString &Datos)
{
    if (ArchivoLogGeneral.isEmpty()) return;
    const TDateTime ahora = Now();
    QString texto = Datos;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    LineasLogGeneral.Add(QString::number(CodigoUsuarioActual) + u'|'
                         + FormatDateTime(QStringLiteral("yyyy/mm/dd"), ahora) + u'|'
                         + FormatDateTime(QStringLiteral("hh:nn:ss:zzz"), ahora) + u'|' + texto);
    LineasLogGeneral.SaveToFile(ArchivoLogGeneral);
}
