// TMDProduccion: numbers of new manufacturing orders, by series or not, and the next range of
// serial numbers of an article. Numbers are only proposed: the order takes its number when its
// header is written.
#include "production/Prodmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"

#include <cmath>

namespace {

// The first value of a statement as a whole number; 0 when there is none.
long long EnteroDeSentencia(const QString &Sentencia)
{
    return std::llround(produccion::NumeroDe(produccion::PrimerDato(Sentencia)));
}

} // namespace

int TMDProduccion::NumeroInformeLibre(const QString &Tabla)
{
    // Only the two report tables are numbered here; the name never comes from outside.
    const QString tabla = Tabla == QLatin1String("NOCONFM") ? QStringLiteral("NOCONFM") : QStringLiteral("INSPECC");
    return int(EnteroDeSentencia(QStringLiteral("SELECT MAX(NumeroInforme) FROM ") + tabla) + 1);
}

int TMDProduccion::SiguienteNumeroOF()
{
    return int(EnteroDeSentencia(QStringLiteral("SELECT MAX(Numero) FROM ORDEN")) + 1);
}

int TMDProduccion::NuevoNumeroOF(int CodigoSerie)
{
    if (Parametros) TModuloDatos::RefrescarTabla(Parametros);
    if (ParametroProduccion("Series") != QLatin1String("SI"))
        return int(EnteroDeSentencia(QStringLiteral("SELECT TOP 1 Numero FROM ORDEN   ORDER BY Numero DESC")) + 1);
    const Variant digitos = produccion::PrimerDato(QStringLiteral("SELECT NumeroDigitos FROM SERIE   WHERE Codigo = ")
                                                   + QString::number(CodigoSerie));
    if (digitos.isNullOrEmpty()) return -1;
    int cifras = int(produccion::NumeroDe(digitos));
    if (cifras < 4 || cifras > 9) cifras = 9;
    const QString serie = QString::number(CodigoSerie);
    const long long menor = (serie + QStringLiteral("000000000")).left(cifras).toLongLong();
    const long long mayor = (serie + QStringLiteral("999999999")).left(cifras).toLongLong();
    const Variant ultimo = produccion::PrimerDato(QStringLiteral("SELECT TOP 1 Numero FROM ORDEN   WHERE (Numero >= ")
                                                  + QString::number(menor) + QStringLiteral(")  AND (Numero <= ")
                                                  + QString::number(mayor) + QStringLiteral(")  ORDER BY Numero DESC"));
    if (ultimo.isNullOrEmpty()) return int(menor + 1);
    return int(std::llround(produccion::NumeroDe(ultimo)) + 1);
}

QString TMDProduccion::SiguienteRangoNumerosSeriePorOF(const QString &CodigoArticulo, double Cantidad)
{
    const auto lotes = produccion::Consulta(
        QStringLiteral("SELECT NumeroLote FROM ORDEN WHERE CodigoArticulo = ") + almacen::Literal(CodigoArticulo)
        + QStringLiteral("   AND NumeroLote <> ") + almacen::Literal(QString()) + QStringLiteral("   AND NumeroLote <> ")
        + almacen::Literal(QStringLiteral("Auto")) + QStringLiteral(" ORDER BY Numero DESC"));
    QString textoUltimo;
    for (; lotes && !lotes->Eof(); lotes->Next()) {
        const QString lote = lotes->Fields().at(0)->AsString();
        textoUltimo = (lote.contains(u'-') ? lote.section(u'-', 1) : lote).trimmed();
        if (!textoUltimo.isEmpty()) break;
    }
    bool esNumero = false;
    long long ultimo = textoUltimo.toLongLong(&esNumero);
    if (!esNumero) ultimo = 0;
    if (!std::isfinite(Cantidad)) return QString();
    const long long fin = ultimo + (long long)std::trunc(Cantidad);
    // No whole piece to number gives no range (never one that ends before it starts).
    if (fin == 0 || fin <= ultimo) return QString();
    const int ancho = ultimo == 0 ? 8 : int(textoUltimo.size());
    return QStringLiteral("%1-%2").arg(ultimo + 1, ancho, 10, QLatin1Char('0')).arg(fin, ancho, 10, QLatin1Char('0'));
}
