// TMDProduccion: the non-conformity reports (NOCONFM) of an inspection report, one for each kind
// of bad quantity it recorded, with the origin, article and customer or supplier of the
// inspected document.
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/Field.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

namespace {

using almacen::Literal;

// How many times a new report is tried with the next number before it fails.
constexpr int kIntentosNumeroNC = 10;

// The component an operation makes; empty when there is none.
QString ComponenteOperacion(const QString &Referencia)
{
    int orden = 0, secuencia = 0;
    if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("OF"), Referencia), orden)
        || !produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("SEC"), Referencia), secuencia))
        return QString();
    return almacen::PrimerValor(QStringLiteral("SELECT CodigoComponente FROM OORDEN WHERE NumeroOrden = ") + QString::number(orden)
                                + QStringLiteral("   AND NumeroSecuencia = ") + QString::number(secuencia));
}

} // namespace

void TMDProduccion::GenerarInformeNoConformidad(const QString &NumeroDocumento)
{
    if (!NumeroDocumento.contains(QLatin1String("II:"))) return;
    int inspeccion = 0;
    if (!produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("II"), NumeroDocumento), inspeccion)) return;
    const auto i = produccion::Consulta(QStringLiteral("SELECT NumeroDocumento, CantidadDefectuosas, CantidadRetenida, CantidadRecuperable "
                                                       "FROM INSPECC WHERE NumeroInforme = ")
                                        + QString::number(inspeccion));
    if (!i || i->Eof()) return;
    const QString documento = i->FieldByName(QStringLiteral("NumeroDocumento"))->AsString();

    // Origin, article and account of the inspected document.
    QString origen, articulo;
    int cuenta = 0;
    if (documento.startsWith(QLatin1String("OF:"))) {
        origen = QStringLiteral("Op.Interna");
        articulo = ComponenteOperacion(documento);
        int orden = 0;
        if (produccion::EnteroDe(ObtenerParteReferencia(QStringLiteral("OF"), documento), orden))
            cuenta = int(almacen::PrimerNumero(QStringLiteral("SELECT CodigoCliente FROM ORDEN WHERE Numero = ") + QString::number(orden)));
    } else {
        origen = QStringLiteral("Proveedor");
        int registro = 0, linea = 1;
        produccion::EnteroDe(documento.section(u'/', 0, 0), registro);
        const QString textoLinea = documento.section(u'/', 1).trimmed();
        if (!textoLinea.isEmpty() && !produccion::EnteroDe(textoLinea, linea)) linea = -1;
        cuenta = int(almacen::PrimerNumero(QStringLiteral("SELECT CodigoProveedor FROM ENTRADA WHERE NumeroRegistro = ")
                                           + QString::number(registro)));
        articulo = almacen::PrimerValor(QStringLiteral("SELECT CodigoArticulo FROM LENTRADA WHERE NumeroRegistro = ")
                                        + QString::number(registro) + QStringLiteral("   AND Linea = ") + QString::number(linea));
        if (articulo.startsWith(QLatin1String("OF:"))) articulo = ComponenteOperacion(articulo);
    }

    const struct
    {
        const char *campo;
        const char *tipo;
    } clases[] = {{"CantidadDefectuosas", "Inutilidad"}, {"CantidadRetenida", "Retenida"}, {"CantidadRecuperable", "Recuperable"}};
    for (const auto &c : clases) {
        const double cantidad = produccion::NumeroDe(i->FieldByName(QString::fromLatin1(c.campo))->Value());
        if (cantidad == 0) continue;
        almacen::Respuesta r;
        for (int intento = 0; intento < kIntentosNumeroNC; ++intento) {
            const int numero = NumeroInformeLibre(QStringLiteral("NOCONFM"));
            r = almacen::Ejecutar(QStringLiteral("INSERT INTO NOCONFM (NumeroInforme, Fecha, Cantidad, Origen, NumeroDocumento, TipoNC, "
                                                 "Situacion, CodigoArticulo, CodigoCuenta) VALUES (")
                                      + QString::number(numero) + u',' + almacen::LiteralFecha(Date()) + u','
                                      + almacen::LiteralNumero(cantidad) + u',' + Literal(origen) + u',' + Literal(NumeroDocumento)
                                      + u',' + Literal(QString::fromLatin1(c.tipo)) + u',' + Literal(QStringLiteral("No Resuelto"))
                                      + u',' + Literal(articulo) + u',' + QString::number(cuenta) + u')',
                                  QStringLiteral("Silenciosa"));
            if (!r.fallo) break;
        }
        if (r.fallo) MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el Informe de No Conformidad!"));
    }
}
