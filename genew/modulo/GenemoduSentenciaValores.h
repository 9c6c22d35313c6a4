#pragma once
// TModuloDatos::EjecutarSentenciaSQL with the ":Name" parameters of the statement bound to
// values (names without the colon): numbers and dates reach the server as values, and a
// statement run again with other values is the same text, translated and prepared once. The
// result text, the options and the failure are those of EjecutarSentenciaSQL.
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QString>

QString EjecutarSentenciaSQLConValores(const QString &SentenciaSQL, const QString &NombreDatabase, const QString &Opciones,
                                       const QHash<QString, Variant> &Valores, bool &Fallida);
