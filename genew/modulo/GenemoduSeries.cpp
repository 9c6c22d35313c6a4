// Document series: each series owns the document numbers that begin with its code and have its
// number of digits. The series of a number is the server's to say (fnPralix_GetSerie); the
// ranges and their overlaps are worked out here from SERIE.
#include "genew/modulo/Genemodu.h"

#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <limits>

using namespace genemodu;

namespace {

const QString kDatabase = QStringLiteral("Database");

// The first `digitos` characters of the code followed by `relleno`, as a number; 0 when that is
// not a number or does not fit 64 bits.
qint64 LimiteSerie(const QString &codigo, int digitos, QChar relleno)
{
    if (digitos <= 0) return 0;
    const QString texto = (codigo + QString(9, relleno)).left(digitos);
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    return ok ? valor : 0;
}

// The code as the number SQL text is given: digits only, so a code from outside never changes
// the statement. Empty for anything else.
QString CodigoNumerico(const QString &codigo)
{
    const QString t = codigo.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

int EnteroDeResultado(const QString &resultado)
{
    bool ok = false;
    const int n = resultado.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

int TModuloDatos::GetSerie(int NumeroDocumento, const QString &FuncionSerie)
{
    return EnteroDeResultado(EjecutarSentenciaSQL(QStringLiteral("SELECT dbo.fnPralix_GetSerie(")
                                                      + QString::number(NumeroDocumento) + QStringLiteral(", ")
                                                      + Entrecomillar(FuncionSerie) + u')',
                                                  kDatabase, QString()));
}

void TModuloDatos::GetRangoSerie(int CodigoSerie, int &MinValue, int &MaxValue)
{
    MinValue = 0;
    MaxValue = 0;
    if (CodigoSerie == 0) {
        MaxValue = 999999999;
        return;
    }
    const int digitos = EnteroDeResultado(EjecutarSentenciaSQL(
        QStringLiteral("SELECT NumeroDigitos FROM SERIE WHERE Codigo = ") + QString::number(CodigoSerie), kDatabase,
        QString()));
    const QString codigo = QString::number(CodigoSerie);
    auto limite = [&](QChar relleno) {
        const QString texto = digitos > codigo.size() ? codigo + QString(digitos - codigo.size(), relleno) : codigo;
        bool ok = false;
        const int valor = texto.toInt(&ok);
        return ok ? valor : 0;
    };
    MinValue = limite(u'0');
    MaxValue = limite(u'9');
}

QString TModuloDatos::GetFuncionSerie(int CodigoSerie)
{
    const QString r = EjecutarSentenciaSQL(QStringLiteral("SELECT Funcion FROM SERIE WHERE Codigo = ")
                                               + QString::number(CodigoSerie),
                                           kDatabase, QString());
    return EsTextoError(r) ? QString() : r;
}

QString TModuloDatos::GetSerieSolapada(const QString &CodigoSerie)
{
    const QString codigo = CodigoNumerico(CodigoSerie);
    if (codigo.isEmpty()) return QString();
    const int digitos = EnteroDeResultado(EjecutarSentenciaSQL(
        QStringLiteral("SELECT NumeroDigitos FROM SERIE WHERE Codigo = ") + Entrecomillar(codigo), kDatabase, QString()));
    return digitos == 0 ? QString() : GetSerieSolapada(codigo, digitos);
}

QString TModuloDatos::GetSerieSolapada(const QString &CodigoSerie, int NumeroDigitos)
{
    const QString codigo = CodigoNumerico(CodigoSerie);
    if (codigo.isEmpty()) return QString();
    const qint64 minimo = LimiteSerie(codigo, NumeroDigitos, u'0');
    const qint64 maximo = LimiteSerie(codigo, NumeroDigitos, u'9');
    const QString filas = EjecutarSentenciaSQL(QStringLiteral("SELECT Codigo, NumeroDigitos FROM SERIE WHERE Codigo <> ")
                                                   + Entrecomillar(codigo),
                                               kDatabase, QString());
    if (EsTextoError(filas)) return QString();
    QStringList solapadas;
    for (const QString &fila : filas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString otro = ObtenerElemento(0, fila, QStringLiteral("|")).trimmed();
        const int digitos = EnteroDeResultado(ObtenerElemento(1, fila, QStringLiteral("|")));
        const qint64 a = LimiteSerie(otro, digitos, u'0');
        const qint64 b = LimiteSerie(otro, digitos, u'9');
        if ((a >= minimo || b >= minimo) && (a <= maximo || b <= maximo)) solapadas << otro;
    }
    return solapadas.join(u',');
}
