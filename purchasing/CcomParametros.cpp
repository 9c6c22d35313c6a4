// The default purchasing parameter row.
#include "purchasing/CcomParametros.h"

#include "genew/modulo/Genemodu.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <stdexcept>

namespace compras {

namespace {

void Asignar(TDataSet *Tabla, const char *Campo, const Variant &Valor)
{
    if (TField *f = Tabla->FindField(QString::fromLatin1(Campo))) f->SetValue(Valor);
}

bool EsViolacionClave(const std::exception &e)
{
    const QString texto = QString::fromUtf8(e.what());
    return texto.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive)
        || texto.contains(QLatin1String("duplicate key"), Qt::CaseInsensitive);
}

} // namespace

void AgregarParametrosPorDefecto(TDataSet *Parametros)
{
    const QString descripcion = QStringLiteral("Descripcion+DescripcionAmpliada");
    Parametros->Append();
    Asignar(Parametros, "IdRegistro", Variant(1));
    Asignar(Parametros, "TipoPortes", Variant(QStringLiteral("Pagados")));
    Asignar(Parametros, "SituacionPedido", Variant(QStringLiteral("Pendiente")));
    Asignar(Parametros, "TipoPedido", Variant(QStringLiteral("Normal")));
    Asignar(Parametros, "CfgDescripcionPedidoC", Variant(descripcion));
    Asignar(Parametros, "CfgDescripcionEntrada", Variant(descripcion));
    Asignar(Parametros, "CfgDescripcionFacturaC", Variant(descripcion));
    Asignar(Parametros, "SeriesSolicitudes", Variant(QStringLiteral("NO")));
    Asignar(Parametros, "SeriesPedidosC", Variant(QStringLiteral("NO")));
    Asignar(Parametros, "AlertaAvisosHomologacion", Variant(QStringLiteral("NO")));
    try {
        Parametros->Post();
    } catch (const std::exception &e) {
        Parametros->Cancel();
        if (!EsViolacionClave(e)) throw;
        TModuloDatos::RefrescarTabla(Parametros);
    }
}

} // namespace compras
