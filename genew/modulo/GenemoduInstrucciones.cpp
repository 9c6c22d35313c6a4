// One value of the instructions memo (name=value lines in the column Instrucciones) of a
// master record: customers, suppliers and the others keyed by Codigo, the personnel by
// CodigoOperario.
//
// The key reaches the statement as a number or as a quoted literal: a bare number is used as
// it is, a text already quoted (inner quotes doubled) too, and any other text is quoted here,
// so that no key text becomes part of the statement. A table name that is not a plain name
// reads nothing and writes nothing.
#include "genew/modulo/Genemodu.h"

#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QRegularExpression>

namespace {

const QString kOpcionesMemo = QStringLiteral("DelimitadorCRLFMemo=\r\n");

bool EsNombreTablaInstruccion(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    return patron.match(nombre).hasMatch();
}

bool EsLiteralEntrecomillado(const QString &clave)
{
    if (clave.size() < 2 || !clave.startsWith(u'\'') || !clave.endsWith(u'\'')) return false;
    const QString interior = clave.mid(1, clave.size() - 2);
    return !QString(interior).remove(QStringLiteral("''")).contains(u'\'');
}

// The WHERE clause of the record.
QString ClausulaClave(const QString &NombreTabla, const QString &ClaveTabla)
{
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+$"));
    const QString clave = ClaveTabla.trimmed();
    const QString literal = numero.match(clave).hasMatch() || EsLiteralEntrecomillado(clave) ? clave : Entrecomillar(clave);
    const bool personal = TModuloDatos::NombreTablaOriginal(NombreTabla).compare(QLatin1String("PERSONAL"), Qt::CaseInsensitive) == 0;
    return (personal ? QStringLiteral("  WHERE CodigoOperario = ") : QStringLiteral("  WHERE Codigo = ")) + literal;
}

} // namespace

QString TModuloDatos::GetValorInstruccionTabla(const QString &NombreTabla, const QString &ClaveTabla,
                                               const QString &NombreCampo)
{
    if (!EsNombreTablaInstruccion(NombreTabla)) return QString();
    const QString instrucciones = EjecutarSentenciaSQL(
        QStringLiteral("SELECT Instrucciones FROM ") + NombreTabla + ClausulaClave(NombreTabla, ClaveTabla),
        QStringLiteral("Database"), kOpcionesMemo);
    if (instrucciones.startsWith(QLatin1String("Error"))) return QString();
    return ObtenerValorParametro(NombreCampo, instrucciones);
}

bool TModuloDatos::SetValorInstruccionTabla(const QString &NombreTabla, const QString &ClaveTabla,
                                            const QString &NombreCampo, const QString &Valor)
{
    if (!EsNombreTablaInstruccion(NombreTabla)) return false;
    const QString donde = ClausulaClave(NombreTabla, ClaveTabla);
    QString instrucciones = EjecutarSentenciaSQL(QStringLiteral("SELECT Instrucciones FROM ") + NombreTabla + donde,
                                                 QStringLiteral("Database"), kOpcionesMemo);
    if (instrucciones.startsWith(QLatin1String("Error"))) return false;
    AsignarValorParametro(NombreCampo, Valor, instrucciones);
    const QString r = EjecutarSentenciaSQL(QStringLiteral("UPDATE ") + NombreTabla + QStringLiteral("  SET Instrucciones = ")
                                               + Entrecomillar(instrucciones) + donde,
                                           QStringLiteral("Database"), QString());
    return !r.startsWith(QLatin1String("Error"));
}
