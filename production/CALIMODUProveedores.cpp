// TMDCalidad: the rating of a supplier (category and IQS index) from the demerit points of
// the inspection reports of its goods receipts in a period.
//
// Each delivery counts once per report with the report's points, bounded to 0 … 100: the
// reports of each receipt line with a positive quantity, a line without reports with 0
// points; a receipt whose lines have no reports at all is rated from the reports of the whole
// receipt, or each of its delivered lines with 0 points when there are none either.
#include "production/CALIMODU.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "platform/db/Field.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <algorithm>
#include <array>

using almacen::Literal;

namespace {

constexpr int kPuntosMaximos = 100;
using Contadores = std::array<double, kPuntosMaximos + 1>;

// A count of a silent statement; 0 when it fails.
double Cuenta(const QString &Sentencia)
{
    return produccion::NumeroDe(produccion::PrimerDato(Sentencia, QStringLiteral("Open,Silencio")));
}

// Adds one to the counter of each report's points; false when the document has no report.
// A statement that cannot run adds nothing (its error has been reported).
bool ContarInformes(const QString &Documento, Contadores &Contador, bool &Fallida)
{
    Fallida = false;
    const std::unique_ptr<TKRMQuery> q =
        produccion::Consulta(QStringLiteral("SELECT PuntosDemerito FROM INSPECC  WHERE NumeroDocumento = ") + Literal(Documento));
    if (!q) {
        Fallida = true;
        return false;
    }
    bool hay = false;
    for (; !q->Eof(); q->Next()) {
        // Points that cannot be read count 0.
        const double puntos = produccion::NumeroDe(q->Fields().first()->Value());
        const int indice = int(std::clamp(puntos, 0.0, double(kPuntosMaximos)));
        Contador[size_t(indice)] += 1;
        hay = true;
    }
    return hay;
}

void ContarRecepcion(const QString &Registro, Contadores &Contador)
{
    const double informesLineas = Cuenta(QStringLiteral("SELECT COUNT(*) FROM INSPECC  WHERE NumeroDocumento >= ")
                                         + Literal(Registro + u'/') + QStringLiteral(" AND NumeroDocumento <= ")
                                         + Literal(Registro + QStringLiteral("/9999")));
    bool fallida = false;
    if (informesLineas != 0) {
        const std::unique_ptr<TKRMQuery> lineas = produccion::Consulta(
            QStringLiteral("SELECT NumeroRegistro, Linea FROM LENTRADA  WHERE NumeroRegistro = ") + Registro
            + QStringLiteral(" AND Cantidad > 0"));
        if (!lineas) return;
        for (; !lineas->Eof(); lineas->Next()) {
            const QString linea = QString::number(qint64(produccion::NumeroDe(lineas->Fields().value(1)->Value())));
            if (!ContarInformes(Registro + u'/' + linea, Contador, fallida) && !fallida) Contador[0] += 1;
        }
        return;
    }
    if (ContarInformes(Registro, Contador, fallida) || fallida) return;
    Contador[0] += Cuenta(QStringLiteral("SELECT COUNT(*) FROM LENTRADA  WHERE NumeroRegistro = ") + Registro
                          + QStringLiteral(" AND Cantidad > 0"));
}

} // namespace

QString TMDCalidad::CategoriaProveedor(int CodigoProveedor, TDateTime DesdeFecha, TDateTime HastaFecha, double &IQS)
{
    CursorEspera cursor;
    Contadores contador{};
    const std::unique_ptr<TKRMQuery> recepciones = produccion::Consulta(
        QStringLiteral("SELECT NumeroRegistro FROM ENTRADA  WHERE CodigoProveedor = ") + QString::number(CodigoProveedor)
        + QStringLiteral(" AND Fecha >= ") + ConvertirVariantEnTexto(Variant::fromDateTime(DesdeFecha), QString())
        + QStringLiteral(" AND Fecha <= ") + ConvertirVariantEnTexto(Variant::fromDateTime(HastaFecha), QString())
        + QStringLiteral(" ORDER BY NumeroRegistro"));
    if (recepciones)
        for (; !recepciones->Eof(); recepciones->Next())
            ContarRecepcion(QString::number(qint64(produccion::NumeroDe(recepciones->Fields().first()->Value()))), contador);

    double total = 0;
    // A report of 0 points weighs as one of 1 point.
    double ponderado = contador[0];
    for (int puntos = 0; puntos <= kPuntosMaximos; ++puntos) {
        total += contador[size_t(puntos)];
        if (puntos > 0) ponderado += puntos * contador[size_t(puntos)];
    }
    IQS = total == 0 ? -1 : 101 - ponderado / total;

    const struct
    {
        const char *categoria, *nivel;
    } niveles[] = {{"A", "NivelCategoriaProveedorA"},
                   {"B", "NivelCategoriaProveedorB"},
                   {"C", "NivelCategoriaProveedorC"},
                   {"D", "NivelCategoriaProveedorD"}};
    for (const auto &n : niveles)
        if (IQS >= ParametroNumerico(n.nivel)) return QString::fromLatin1(n.categoria);
    return QStringLiteral("?");
}
