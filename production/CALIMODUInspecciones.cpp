// TMDCalidad: the inspection rules other areas ask for: pending inspections of a produced lot,
// the exemption of a supplier's delivery by its inspection level, and whether an operation of
// a manufacturing order counts inspected parts.
#include "production/CALIMODU.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using almacen::Literal;

namespace {

// The progress window while the object lives.
class VentanaProgreso
{
public:
    VentanaProgreso(const QString &Titulo, const QString &Mensaje)
    {
        TModuloDatos::MensajeProgreso(QStringLiteral("ON"), Titulo, Mensaje, QString());
    }
    ~VentanaProgreso() { TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString()); }
    VentanaProgreso(const VentanaProgreso &) = delete;
    VentanaProgreso &operator=(const VentanaProgreso &) = delete;
};

// The condition on a supplier's level of an article and plan, for NIVINSP and LNIVINSP.
QString CondicionNivel(int CodigoProveedor, const QString &CodigoArticulo, const QString &CodigoGama)
{
    return QStringLiteral(" WHERE CodigoProveedor = ") + QString::number(CodigoProveedor)
           + QStringLiteral(" AND CodigoArticulo = ") + Literal(CodigoArticulo) + QStringLiteral(" AND CodigoGama = ")
           + Literal(CodigoGama);
}

double Numero(const TKRMQuery &q, const char *Campo)
{
    return produccion::NumeroDe(q.FieldByName(QString::fromLatin1(Campo))->Value());
}

// The control plans of a memo, one code per line, each as a quoted literal.
QStringList LiteralesPlanes(const QString &Memo)
{
    QStringList literales;
    for (QString codigo : Memo.split(u'\n')) {
        if (codigo.endsWith(u'\r')) codigo.chop(1);
        if (!codigo.isEmpty()) literales << Literal(codigo);
    }
    return literales;
}

} // namespace

bool TMDCalidad::TieneInspeccionesPendientes(const QString &CodigoArticulo, const QString &NumeroLote)
{
    if (CodigoArticulo.isEmpty() || NumeroLote.isEmpty()) return false;
    const VentanaProgreso progreso(QStringLiteral("Comprobando Inspecciones Pendientes"), QStringLiteral("Procesando..."));
    // The order of an "EOF" entry is its document number, and its reports are "OF:" + order +
    // "/" + sequence.
    const std::unique_ptr<TKRMQuery> q = produccion::Consulta(
        QStringLiteral("SELECT I.NumeroDocumento FROM MOVIMTO M   JOIN INSPECC I ON I.NumeroDocumento LIKE ")
        + Literal(QStringLiteral("OF:")) + QStringLiteral("+CAST(M.NumeroDocumento AS VARCHAR(20))+")
        + Literal(QStringLiteral("/%")) + QStringLiteral("  WHERE M.CodigoArticulo = ") + Literal(CodigoArticulo)
        + QStringLiteral("  AND M.NumeroLote = ") + Literal(NumeroLote) + QStringLiteral("  AND M.TipoMovimiento = ")
        + Literal(QStringLiteral("EOF")) + QStringLiteral("  AND I.Estado = ") + Literal(QStringLiteral("Pendiente")));
    return q && !TModuloDatos::EsTablaVacia(q.get());
}

bool TMDCalidad::EsInspeccionExenta(int CodigoProveedor, const QString &CodigoArticulo, const QString &CodigoGama)
{
    const QString condicion = CondicionNivel(CodigoProveedor, CodigoArticulo, CodigoGama);
    // Without a level of the supplier, article and plan nothing is exempt.
    const std::unique_ptr<TKRMQuery> nivel =
        produccion::Consulta(QStringLiteral("SELECT InspeccionesIniciales FROM NIVINSP") + condicion);
    if (!nivel || nivel->Eof()) return false;
    const double iniciales = std::trunc(Numero(*nivel, "InspeccionesIniciales"));

    // The accepted inspections since the last report with defects, newest first.
    double cuenta = iniciales;
    if (const std::unique_ptr<TKRMQuery> informes = produccion::Consulta(
            QStringLiteral("SELECT NumeroInforme, Estado, CantidadDefectuosas FROM INSPECC  WHERE CodigoCuenta = ")
            + QString::number(CodigoProveedor) + QStringLiteral(" AND CodigoArticulo = ") + Literal(CodigoArticulo)
            + QStringLiteral(" AND CodigoGama = ") + Literal(CodigoGama)
            + QStringLiteral(" ORDER BY CodigoCuenta, CodigoArticulo, CodigoGama, Fecha, NumeroInforme"))) {
        for (informes->Last(); !informes->Bof(); informes->Prior()) {
            if (informes->FieldByName(QStringLiteral("Estado"))->AsString() != QLatin1String("Terminado")) continue;
            if (Numero(*informes, "CantidadDefectuosas") == 0) {
                cuenta += 1;
                continue;
            }
            cuenta -= iniciales;
            break;
        }
    }

    const std::unique_ptr<TKRMQuery> pasos = produccion::Consulta(
        QStringLiteral("SELECT CodigoProveedor, CodigoArticulo, CodigoGama, NumInspeccionesMin, FrecuenciaInspeccion FROM LNIVINSP ")
        + condicion + QStringLiteral(" ORDER BY CodigoProveedor, CodigoArticulo, CodigoGama, Linea"));
    if (!pasos) return false;
    for (pasos->Last(); !pasos->Bof(); pasos->Prior()) {
        if (Numero(*pasos, "NumInspeccionesMin") >= cuenta) continue;
        // One delivery in every FrecuenciaInspeccion is inspected; a frequency below 1 inspects
        // every delivery.
        const double frecuencia = std::max(1.0, std::trunc(Numero(*pasos, "FrecuenciaInspeccion")));
        return std::fmod(cuenta + 1, frecuencia) != 0;
    }
    return false;
}

bool TMDCalidad::HayInspeccionConPiezasContables(int NumeroOrden, int NumeroSecuencia)
{
    if (NumeroOrden == 0 || NumeroSecuencia == 0) return false;
    const QString operacion = QString::number(NumeroOrden) + u'/' + QString::number(NumeroSecuencia);
    if (produccion::PrimerDato(QStringLiteral("SELECT MAX(PiezasContables) FROM INSPECC   WHERE NumeroDocumento = ")
                               + Literal(QStringLiteral("OF:") + operacion))
            .toString()
        == QLatin1String("SI"))
        return true;
    const std::unique_ptr<TKRMQuery> planes = produccion::Consulta(
        QStringLiteral("SELECT CodigoGama FROM OORDEN   WHERE NumeroOrden = ") + QString::number(NumeroOrden)
        + QStringLiteral("  AND NumeroSecuencia = ") + QString::number(NumeroSecuencia));
    if (!planes || planes->Eof()) return false;
    const QStringList literales = LiteralesPlanes(planes->Fields().first()->AsString());
    if (literales.isEmpty()) return false;
    return produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT COUNT(*) FROM GCNTROL   WHERE Codigo IN (")
                                                       + literales.join(u',') + QStringLiteral(")")
                                                       + QStringLiteral("  AND PiezasContables = ")
                                                       + Literal(QStringLiteral("SI"))))
           != 0;
}
