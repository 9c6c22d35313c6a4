// What the LROE request builders share.
#include "fiscal/CFACMODULROE.h"

#include "platform/db/Field.h"

#include <QRegularExpression>

#include <stdexcept>

namespace lroe {

// Provides the steps a request builder chains for each document: read the list, fill in the
// statement, select the row, and record the document in the two output texts. Values enter SQL
// through the quoting function below, which doubles apostrophes, so O'Neil becomes 'O''Neil'.
// Unusable list lines and failed selections are dropped silently, so the output texts are what
// tells which documents were handled.
QString Literal(const QString &texto)
{
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString Texto(const TKRMQuery &q, const QString &Campo)
{
    const TField *f = q.FindField(Campo);
    return !f || f->IsNull() ? QString() : f->AsString();
}

namespace {

// Accepts whole numbers that fit in 64 bits; empty text, decimals and larger numbers fail.
bool EsNumero(const QString &texto)
{
    bool ok = false;
    texto.toLongLong(&ok);
    return ok;
}

} // namespace

QList<Documento> LeerLista(const QString &Lista, bool EsContable)
{
    QList<Documento> r;
    // CR LF is tried first, so it counts as one break and not two.
    for (const QString &bruta : Lista.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString linea = bruta.trimmed();
        Documento d;
        d.contable = EsContable;
        if (EsContable) {
            const QStringList partes = linea.split(u'|');
            // Exactly one bar is required: "2023|15" gives year 2023 and number 15, while "15" or
            // "2023|15|" is skipped.
            if (partes.size() != 2) continue;
            d.ejercicio = partes[0].trimmed();
            d.numero = partes[1].trimmed();
            if (!EsNumero(d.ejercicio)) continue;
        } else {
            d.numero = linea;
        }
        if (!EsNumero(d.numero)) continue;
        r << d;
    }
    return r;
}

QString AplicarPlantilla(QString Sentencia, const Documento &d)
{
    // An invoice fills only the first mark; a "$ClaveDato2$" in its statement stays as it is.
    if (d.contable) {
        Sentencia.replace(QStringLiteral("$ClaveDato1$"), Literal(d.ejercicio));
        Sentencia.replace(QStringLiteral("$ClaveDato2$"), Literal(d.numero));
    } else {
        Sentencia.replace(QStringLiteral("$ClaveDato1$"), Literal(d.numero));
    }
    return Sentencia;
}

std::unique_ptr<TKRMQuery> Seleccionar(const QString &Sentencia)
{
    try {
        auto q = std::make_unique<TKRMQuery>(nullptr);
        q->SetSQLText(Sentencia);
        // Being at the end right after opening means that there is no row.
        if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open")) || q->Eof()) return nullptr;
        return q;
    } catch (const std::exception &) {
        // A database error is treated like a missing row, so callers cannot tell them apart.
        return nullptr;
    }
}

QString ClaveRelacion(const QString &Serie, const QString &Numero)
{
    return Serie.isEmpty() ? Numero : Serie + QChar(0x1F) + Numero;
}

void Anotar(const Documento &d, const QString &Serie, const QString &Numero, QString &Documentos, QString &Relacion)
{
    // The comma follows each key, the last included: "12,13,".
    Documentos += d.Clave() + u',';
    Relacion += ClaveRelacion(Serie, Numero) + u'=' + d.Clave() + QStringLiteral("\r\n");
}

QString SentenciaEpigrafes(const Documento &d, bool Agrupado)
{
    // Accounts starting with 7 are selected, and their epigraph is cut to seven characters.
    if (d.contable)
        return QStringLiteral("SELECT SUBSTRING(C.CodigoEpigrafeVenta,1, 7) AS Epigrafe FROM APUNTE A  JOIN EMITIDA E on "
                              "E.NumeroAsiento = A.NumeroAsiento and E.Ejercicio = A.Ejercicio  JOIN CUENTA C on C.Codigo = "
                              "A.CodigoCuenta  WHERE A.CodigoCuenta LIKE ")
            + Literal(QStringLiteral("7%")) + QStringLiteral(" AND E.Ejercicio = ") + Literal(d.ejercicio)
            + QStringLiteral(" AND E.NumeroDocumento = ") + Literal(d.numero)
            + (Agrupado ? QStringLiteral(" Group by C.CodigoEpigrafeVenta") : QString());
    return QStringLiteral("SELECT A.CodigoEpigrafe AS Epigrafe FROM LALBARAN L  JOIN ARTICULO A on L.CodigoArticulo = A.Codigo  "
                          "WHERE L.NumeroFactura = ")
        + Literal(d.numero) + (Agrupado ? QStringLiteral(" Group by A.CodigoEpigrafe") : QString());
}

QString EpigrafeODefecto(const QString &Epigrafe)
{
    // Blanks alone count as no epigraph; any other value is returned untrimmed.
    return Epigrafe.trimmed().isEmpty() ? ModuloDatos->ValorParamGenerales(QStringLiteral("CodigoEpigrafe")) : Epigrafe;
}

} // namespace lroe
