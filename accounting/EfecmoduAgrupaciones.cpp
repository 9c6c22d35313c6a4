// TMDEfectos: whether a bill reference names a grouping bill, by the grouping ranges of the
// bills' parameters.
#include "accounting/Efecmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"

#include <QStringList>

bool TMDEfectos::EsEfectoAgrupacion(const QString &Tipo, const QString &Referencia)
{
    if (!Referencia.startsWith(QLatin1String("20"))) return false;
    QString texto = Referencia;
    texto.replace(u';', u'/');
    if (texto.endsWith(u'/')) texto.chop(1);
    const QStringList partes = texto.split(u'/');
    if (partes.size() < 3) return false;
    bool ok[3] = {false, false, false};
    partes[0].trimmed().toInt(&ok[0]);
    const qint64 numero = partes[1].trimmed().toLongLong(&ok[1]);
    partes[2].trimmed().toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2]) return false;

    const QString tipo = Tipo.toUpper();
    QString campo;
    if (tipo == QLatin1String("COBRO"))
        campo = QStringLiteral("RangoAgrupacionCobros");
    else if (tipo == QLatin1String("PAGO"))
        campo = QStringLiteral("RangoAgrupacionPagos");
    else
        return false;
    TModuloDatos::RefrescarTabla(Parametros);
    const QString rango = TextoCampoSiExiste(Parametros, campo).trimmed();
    bool okDesde = false, okHasta = false;
    const qint64 desde = rango.section(u'-', 0, 0).trimmed().toLongLong(&okDesde);
    const qint64 hasta = rango.section(u'-', 1, 1).trimmed().toLongLong(&okHasta);
    return okDesde && okHasta && desde <= numero && numero <= hasta;
}
