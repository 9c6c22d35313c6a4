// TfPRODLANZ: the operations (OORDEN) of every assembly of the order being launched, with
// their alternatives (OORDALT), their rates and the inspection reports of internal operations.
// An operation is priced at the process centre's and the operator's hourly rates when
// internal; an external one at the subcontractor's price, its specification and price range.
#include "production/PRODLANZ.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/Outline.h"
#include "production/PRODLANZInterno.h"
#include "production/ProduccionSQL.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

using namespace lanzamiento;

namespace {

// The values of a route operation (OPERCION) or of one of its alternatives (OPERALT) as the
// order takes them.
struct ValoresOperacion
{
    QString descripcion;
    QString ampliada;
    double preparacion = 0;
    double ejecucion = 0;
    double factor = 1;
    double tarifa = 0;
};

bool EsExterna(const TKRMQuery *Fila)
{
    return produccion::TextoCampo(Fila, "TipoOperacion") == QLatin1String("Externa");
}

// Steps common to operations and alternatives: the row's own values and its rate. Cantidad is
// the quantity the price range is asked for; Linea the alternative line (0 for the operation).
ValoresOperacion Valorar(const TKRMQuery *Fila, int NumeroOrden, double Cantidad, int Linea)
{
    ValoresOperacion v;
    v.descripcion = produccion::TextoCampo(Fila, "Descripcion");
    v.ampliada = produccion::TextoCampo(Fila, "DescripcionAmpliada");
    v.preparacion = produccion::NumeroCampo(Fila, "TiempoPreparacionPrev");
    v.ejecucion = produccion::NumeroCampo(Fila, "TiempoEjecucionPrev");
    v.factor = produccion::NumeroCampo(Fila, "FactorConversionCompra");
    if (v.factor == 0) v.factor = 1;
    const QString proceso = produccion::TextoCampo(Fila, "CodigoProceso");
    if (!EsExterna(Fila)) {
        v.tarifa = produccion::NumeroDe(produccion::PrimerDato(
                       QStringLiteral("SELECT TarifaCTS FROM PROCESO WHERE Codigo = ") + almacen::Literal(proceso),
                       QStringLiteral("Open,Silencio")))
            + produccion::NumeroDe(produccion::PrimerDato(
                QStringLiteral("SELECT TarifaHoraria FROM OPERARIO WHERE Codigo = ")
                    + QString::number(qint64(produccion::NumeroCampo(Fila, "CodigoOperario"))),
                QStringLiteral("Open,Silencio")));
        return v;
    }
    v.tarifa = produccion::NumeroCampo(Fila, "Precio");
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.MirarEspecificacionOperacion"));
    int proveedor = 0;
    produccion::EnteroDe(proceso, proveedor);
    const QString articulo = produccion::TextoCampo(Fila, "CodigoArticulo");
    const QString ruta = produccion::TextoCampo(Fila, "CodigoRuta");
    const int operacion = int(produccion::NumeroCampo(Fila, "NumeroOperacion"));
    const Variant especificacion = MDAlmacen->MirarEspecificacionOperacion(
        proveedor, articulo, ruta, operacion, 0, 0,
        QStringLiteral("Descripcion;DescripcionAmpliada;TiempoPreparacionPrev;TiempoEjecucionPrev;TieneEspecificacion"), Linea);
    if (especificacion.isArray() && especificacion.count() >= 5 && especificacion[4].toString() == QLatin1String("SI")) {
        v.descripcion = especificacion[0].toString();
        v.ampliada = especificacion[1].toString();
        v.preparacion = produccion::NumeroDe(especificacion[2]);
        v.ejecucion = produccion::NumeroDe(especificacion[3]);
    }
    const Variant fecha = produccion::PrimerDato(QStringLiteral("SELECT Fecha FROM ORDEN WHERE Numero = ") + QString::number(NumeroOrden),
                                                 QStringLiteral("Open,Silencio"));
    const TDateTime fechaOrden = fecha.isNullOrEmpty() ? TDateTime(0) : fecha.toDateTime();
    const Variant rango = MDAlmacen->MirarEspecificacionRangoOperacion(proveedor, articulo, ruta, operacion, 0, 0, fechaOrden,
                                                                       Cantidad, 1, Linea);
    if (rango.isArray() && rango.count() >= 4) {
        v.tarifa = produccion::NumeroDe(rango[0]);
        if (rango[1].toString() == QLatin1String("SI")) v.tarifa *= v.factor;
        v.preparacion = produccion::NumeroDe(rango[2]);
        v.ejecucion = produccion::NumeroDe(rango[3]);
    }
    return v;
}

// The columns an order operation and its alternatives copy from the route row as they are.
produccion::ValoresFila Copiados(const TKRMQuery *Fila, std::initializer_list<const char *> Campos)
{
    produccion::ValoresFila valores;
    for (const char *c : Campos)
        valores.emplace_back(QString::fromLatin1(c), Fila->FieldByName(QString::fromLatin1(c))->Value());
    return valores;
}

bool EsFalloServidor(bool Fallida, const QString &Texto)
{
    return Fallida || Texto.startsWith(QLatin1String("Error")) || Texto.startsWith(QLatin1String("General SQL error"));
}

} // namespace

bool TfPRODLANZ::TieneOperaciones(const QString &Articulo, const QString &Ruta) const
{
    return produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT COUNT(*) FROM OPERCION WHERE CodigoArticulo = ")
                                                           + almacen::Literal(Articulo) + QStringLiteral(" AND CodigoRuta = ")
                                                           + almacen::Literal(Ruta),
                                                       QStringLiteral("Open,Silencio")))
        > 0;
}

void TfPRODLANZ::GrabarOperacionesOrden(int Item)
{
    const TOutlineNode *p = Outline1->Items(Item);
    auto q = produccion::Consulta(QStringLiteral("SELECT * FROM OPERCION WHERE CodigoArticulo = ") + almacen::Literal(Campo(p, 0))
                                      + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(Campo(p, 1))
                                      + QStringLiteral(" ORDER BY NumeroOperacion"),
                                  QStringLiteral("Open,Silencio"));
    if (!q) return;
    const int intervalo = IntervaloSecuencia();
    for (; !q->Eof(); q->Next()) {
        const double cantidad = CantidadLista[size_t(Item - 1)] * CantidadVar;
        const QString componente = produccion::TextoCampo(q.get(), "CodigoArticulo");
        const qint64 operacion = qint64(produccion::NumeroCampo(q.get(), "NumeroOperacion"));
        const QString clave = QStringLiteral(" WHERE NumeroOrden = ") + QString::number(NumeroOrdenVar)
            + QStringLiteral(" AND CodigoComponente = ") + almacen::Literal(componente)
            + QStringLiteral(" AND NumeroOperacion = ") + QString::number(operacion);
        // The same operation of the same assembly met again adds its quantity.
        if (!produccion::PrimerDato(QStringLiteral("SELECT NumeroSecuencia FROM OORDEN") + clave, QStringLiteral("Open,Silencio"))
                 .isNullOrEmpty()) {
            almacen::Ejecutar(QStringLiteral("UPDATE OORDEN SET Cantidad = Cantidad + :Cantidad") + clave,
                              QHash<QString, Variant>{{QStringLiteral("Cantidad"), Variant(cantidad)}});
            continue;
        }
        SecuenciaOperaciones += intervalo;
        const ValoresOperacion v = Valorar(q.get(), NumeroOrdenVar, cantidad, 0);
        produccion::ValoresFila fila{{QStringLiteral("NumeroOrden"), Variant(NumeroOrdenVar)},
                                     {QStringLiteral("NumeroSecuencia"), Variant(SecuenciaOperaciones)},
                                     {QStringLiteral("CodigoComponente"), Variant(componente)},
                                     {QStringLiteral("Descripcion"), Variant(v.descripcion)},
                                     {QStringLiteral("DescripcionAmpliada"), Variant(v.ampliada)},
                                     {QStringLiteral("FactorConversionCompra"), Variant(v.factor)},
                                     {QStringLiteral("Cantidad"), Variant(cantidad)},
                                     {QStringLiteral("TiempoPreparacionPrev"), Variant(v.preparacion)},
                                     {QStringLiteral("TiempoEjecucionPrev"), Variant(v.ejecucion)},
                                     {QStringLiteral("Tarifa"), Variant(v.tarifa)},
                                     {QStringLiteral("SituacionOrden"), Variant(QStringLiteral("Abierta"))}};
        for (auto &c : Copiados(q.get(), {"CodigoOperacion", "NumeroOperacion", "CodigoProceso", "CantidadLote", "TipoOperacion",
                                          "CodigoOperario", "UnidadTiempo", "PorcentajeDefectuosas", "OperacionCronometrada",
                                          "CodigoGama", "CodigoUtillaje", "OperacionPERT", "NivelSolapamiento", "TextoAviso"}))
            fila.push_back(std::move(c));
        bool fallo = false;
        const QString respuesta = produccion::InsertarFila(QStringLiteral("OORDEN"), fila, false, fallo);
        if (EsFalloServidor(fallo, respuesta)) {
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar la operacion de la orden ") + QString::number(NumeroOrdenVar)
                                 + u'/' + QString::number(SecuenciaOperaciones) + QStringLiteral("!") + QStringLiteral(" Motivo: ")
                                 + respuesta);
            continue;
        }
        GrabarOperacionesAlternativas(Item, NumeroOrdenVar, SecuenciaOperaciones);
        if (!EsExterna(q.get()) && produccion::TextoCampo(q.get(), "TipoOperacion") == QLatin1String("Interna")
            && ParametroCalidad("GenerarInfInspOF") == QLatin1String("SI")) {
            if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion.GenerarInformeInspeccion"));
            MDProduccion->GenerarInformeInspeccion(QStringLiteral("OF:") + QString::number(NumeroOrdenVar) + u'/'
                                                       + QString::number(SecuenciaOperaciones),
                                                   QStringLiteral("Generar"));
        }
    }
}

void TfPRODLANZ::GrabarOperacionesAlternativas(int Item, int NumeroOrden, int Secuencia)
{
    auto o = produccion::Consulta(QStringLiteral("SELECT CodigoComponente, NumeroOperacion, Cantidad FROM OORDEN WHERE NumeroOrden = ")
                                      + QString::number(NumeroOrden) + QStringLiteral(" AND NumeroSecuencia = ")
                                      + QString::number(Secuencia),
                                  QStringLiteral("Open,Silencio"));
    if (!o || o->Eof()) return;
    const QString componente = produccion::TextoCampo(o.get(), "CodigoComponente");
    const qint64 operacion = qint64(produccion::NumeroCampo(o.get(), "NumeroOperacion"));
    const double cantidad = produccion::NumeroCampo(o.get(), "Cantidad");
    auto q = produccion::Consulta(QStringLiteral("SELECT * FROM OPERALT WHERE CodigoArticulo = ") + almacen::Literal(componente)
                                      + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(Campo(Outline1->Items(Item), 1))
                                      + QStringLiteral(" AND NumeroOperacion = ") + QString::number(operacion)
                                      + QStringLiteral(" ORDER BY CodigoArticulo, CodigoRuta, NumeroOperacion, Linea"),
                                  QStringLiteral("Open,Silencio"));
    if (!q) return;
    for (; !q->Eof(); q->Next()) {
        const int linea = int(produccion::NumeroCampo(q.get(), "Linea"));
        const ValoresOperacion v = Valorar(q.get(), NumeroOrden, cantidad, linea);
        produccion::ValoresFila fila{{QStringLiteral("NumeroOrden"), Variant(NumeroOrden)},
                                     {QStringLiteral("NumeroSecuencia"), Variant(Secuencia)},
                                     {QStringLiteral("Descripcion"), Variant(v.descripcion)},
                                     {QStringLiteral("DescripcionAmpliada"), Variant(v.ampliada)},
                                     {QStringLiteral("TiempoPreparacionPrev"), Variant(v.preparacion)},
                                     {QStringLiteral("TiempoEjecucionPrev"), Variant(v.ejecucion)},
                                     {QStringLiteral("Tarifa"), Variant(v.tarifa)},
                                     {QStringLiteral("FactorConversionCompra"), Variant(v.factor)}};
        for (auto &c : Copiados(q.get(), {"Linea", "CodigoOperacion", "CodigoProceso", "CodigoOperario", "UnidadTiempo",
                                          "TipoOperacion", "PorcentajeDefectuosas", "OperacionCronometrada", "CodigoGama",
                                          "OperacionPERT", "CodigoUtillaje", "NivelSolapamiento", "CantidadLote", "TextoAviso"}))
            fila.push_back(std::move(c));
        bool fallo = false;
        const QString respuesta = produccion::InsertarFila(QStringLiteral("OORDALT"), fila, false, fallo);
        if (EsFalloServidor(fallo, respuesta))
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar la operacion alternativa de la orden ")
                                 + QString::number(NumeroOrden) + u'/' + QString::number(Secuencia) + u'/' + QString::number(linea)
                                 + QStringLiteral("!") + QStringLiteral(" Motivo: ") + respuesta);
    }
}
