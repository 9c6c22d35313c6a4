// Statement helpers of the accounting units.
#include "accounting/ContabilidadSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace contabilidad {

// Runs SQL text through TModuloDatos and reduces its answers to single values. Valor chains Sql
// and PrimerValor to get text, while Numero opens a query of its own and reads the typed field.
// The remaining helpers write values into statements as literals and read fields of the current
// record.
QString Sql(const QString &Sentencia, const QString &Opciones)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), Opciones);
}

QString Sql(const QString &Sentencia, const QString &Opciones, bool &Fallida)
{
    Fallida = false;
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), Opciones, Fallida);
}

bool EsError(const QString &Respuesta)
{
    return Respuesta.startsWith(QLatin1String("Error"));
}

QString PrimerValor(const QString &Respuesta)
{
    if (EsError(Respuesta)) return QString();
    // Rows of an answer end in CR LF and columns are split by "|", so "430 |Clientes" followed by
    // a second row gives "430".
    return Respuesta.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed();
}

QString Valor(const QString &Sentencia)
{
    return PrimerValor(Sql(Sentencia, QStringLiteral("Silenciosa")));
}

double Numero(const QString &Sentencia, bool *Ok)
{
    TKRMQuery q(nullptr);
    q.SetSQLText(Sentencia);
    const bool ok = TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open,Silencio"));
    if (Ok) *Ok = ok;
    // Ok already holds the query's success here, which lets a caller tell a failed statement from
    // an empty or NULL result: the returned 0 is the same for all three.
    if (!ok || q.IsEmpty() || q.Fields()[0]->IsNull()) return 0;
    return q.Fields()[0]->AsFloat();
}

QString Literal(const Variant &Valor)
{
    return ConvertirVariantEnTexto(Valor, QString());
}

QString Literal(const QString &Texto)
{
    return ConvertirVariantEnTexto(Variant(Texto), QString());
}

QString TextoCampo(const TDataSet *DataSet, const char *Campo)
{
    return DataSet->FieldByName(QString::fromLatin1(Campo))->AsString().trimmed();
}

double RealCampo(const TDataSet *DataSet, const char *Campo)
{
    return DataSet->FieldByName(QString::fromLatin1(Campo))->AsFloat();
}

} // namespace contabilidad
