// TMDProduccion: the export of a manufacturing order to the manufacturing-execution service.
// The order's article and its component rows go as references, then the order, then its
// operations as phases; each record is sent on its own through MDServiciosWeb and leaves one
// LOGMES row, accepted or not, and a refused record never stops the records after it.
//
// Every record sent is logged or reported: a log number another workstation took meanwhile is
// tried again with the next one (a bounded number of times); a log row that cannot be written
// ends the export with "Error: " naming the record sent and not logged.
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"
#include "web_services/SWEBMODU.h"

#include <cmath>
#include <stdexcept>

namespace {

using almacen::Literal;

const QString kEstadoRegistro = QStringLiteral("recordState=OP");
const QString kEstadoOrden = QStringLiteral("manufacturingState=Abierta");

// A number as the service reads it: with "." and no needless decimals.
QString TextoNumero(double Valor)
{
    return QString::number(Valor, 'g', 15);
}

QString Columna(const char *Nombre, const QString &Valor)
{
    return QString::fromLatin1(Nombre) + u'=' + Valor;
}

// Seconds per piece for a rate in pieces per hour, truncated; "0" when the rate gives none.
QString DuracionEstandar(double PiezasHora)
{
    if (!(PiezasHora > 0)) return QStringLiteral("0");
    return QString::number(static_cast<long long>(std::trunc(3600.0 / PiezasHora)));
}

// The service accepts a record with an empty answer or an "OK" of any case.
bool Aceptado(const QString &Respuesta)
{
    const QString r = Respuesta.trimmed();
    return r.isEmpty() || r.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0;
}

// Tries with the next log number while the one tried is taken, at most this many times.
constexpr int kIntentosNumeroLogMES = 100;

// A record sent whose log row could not be written: the export ends with this text.
class ERegistroMESNoAnotado : public std::runtime_error
{
public:
    explicit ERegistroMESNoAnotado(const QString &Texto) : std::runtime_error(Texto.toStdString()) {}
    QString Texto() const { return QString::fromStdString(what()); }
};

class TExportacionMES
{
public:
    TExportacionMES(TMDProduccion &Produccion, const QString &Configuracion) : modulo(Produccion), configuracion(Configuracion) {}

    // Sends the record and logs it; the answer of the first refused record is kept.
    void Enviar(const QString &Entidad, const QStringList &Columnas, const QString &Tipo, const QString &IdRegistro)
    {
        if (!MDServiciosWeb) throw ENoDisponible(QStringLiteral("TMDServiciosWeb.EnviarDatosMES"));
        const QString respuesta = MDServiciosWeb->EnviarDatosMES(configuracion, Entidad, Columnas);
        const bool aceptado = Aceptado(respuesta);
        Registrar(Tipo, IdRegistro, aceptado, aceptado ? QString() : respuesta);
        if (!aceptado && !rechazado) {
            rechazado = true;
            resultado = respuesta;
        }
    }

    QString Resultado() const { return resultado; }

private:
    void Registrar(const QString &Tipo, const QString &IdRegistro, bool Aceptado, const QString &Respuesta)
    {
        // The answer comes from outside: it is bound, never written into the statement.
        produccion::ValoresFila fila{
            {QStringLiteral("Id"), Variant(modulo.NumeroLogMESLibre())},
            {QStringLiteral("TipoRegistro"), Variant(Tipo)},
            {QStringLiteral("IdRegistro"), Variant(IdRegistro)},
            {QStringLiteral("Situacion"), Variant(Aceptado ? QStringLiteral("Correcta") : QStringLiteral("Incorrecta"))},
            {QStringLiteral("Fecha"), Variant::fromDateTime(Date())},
            {QStringLiteral("Hora"), Variant::fromDateTime(Now())},
            {QStringLiteral("Respuesta"), Variant(Respuesta)}};
        QString error;
        for (int intento = 0; intento < kIntentosNumeroLogMES; ++intento) {
            bool fallida = false;
            error = produccion::InsertarFila(QStringLiteral("LOGMES"), fila, true, fallida);
            if (!fallida) return;
            if (!produccion::EsClaveDuplicada(error)) break;
            fila.front().second = Variant(fila.front().second.toInt() + 1);
        }
        throw ERegistroMESNoAnotado(QStringLiteral("Error: El registro %1 %2 se ha enviado al servicio de ejecución de fabricación "
                                                   "pero no se ha podido anotar en LOGMES: %3")
                                        .arg(Tipo, IdRegistro, error));
    }

    TMDProduccion &modulo;
    QString configuracion;
    QString resultado;
    bool rechazado = false;
};

} // namespace

QString TMDProduccion::ExportarOrdenMES(int NumeroOrden)
{
    try {
        if (Parametros) TModuloDatos::RefrescarTabla(Parametros);
        const QString configuracion = ParametroProduccion("CfgMES");
        const QString secuencia = ObtenerValorParametro(QStringLiteral("SecuenciaAExportar"), configuracion).trimmed();
        const QString orden = QString::number(NumeroOrden);
        TExportacionMES exportacion(*this, configuracion);

        const auto cabecera = produccion::Consulta(
            QStringLiteral("SELECT O.Descripcion AS DescripcionOrden, O.CodigoArticulo, A.Descripcion AS DescripcionArticulo, "
                           "O.Cantidad FROM ORDEN O JOIN ARTICULO A  ON O.CodigoArticulo = A.Codigo  WHERE Numero = ")
            + orden);
        QString descripcionOrden, articulo, descripcionArticulo, cantidad = QStringLiteral("0");
        if (cabecera && !cabecera->Eof()) {
            descripcionOrden = produccion::TextoCampo(cabecera.get(), "DescripcionOrden");
            articulo = produccion::TextoCampo(cabecera.get(), "CodigoArticulo");
            descripcionArticulo = produccion::TextoCampo(cabecera.get(), "DescripcionArticulo");
            cantidad = TextoNumero(produccion::NumeroCampo(cabecera.get(), "Cantidad"));
        }

        const auto referencia = [&](const QString &codigo, const QString &descripcion) {
            exportacion.Enviar(QStringLiteral("ManufacturingReference"),
                               {Columna("manufacturingReference", codigo), Columna("manufacturingReferenceName", descripcion),
                                kEstadoRegistro},
                               QStringLiteral("Articulo"), codigo);
        };
        referencia(articulo, descripcionArticulo);
        const auto componentes =
            produccion::Consulta(QStringLiteral("SELECT CodigoComponente, Descripcion FROM CORDEN  WHERE NumeroOrden = ") + orden);
        for (; componentes && !componentes->Eof(); componentes->Next())
            referencia(produccion::TextoCampo(componentes.get(), "CodigoComponente"),
                       produccion::TextoCampo(componentes.get(), "Descripcion"));

        exportacion.Enviar(QStringLiteral("ManufacturingOrder"),
                           {Columna("manufacturingOrder", orden), Columna("manufacturingOrderName", descripcionArticulo),
                            Columna("manufacturingOrderDescription", descripcionOrden), Columna("manufacturingReference", articulo),
                            QStringLiteral("standardProdDuration=0"), Columna("plannedQuantity", cantidad), kEstadoOrden,
                            kEstadoRegistro},
                           QStringLiteral("Orden"), orden);

        // A sequence that is not a whole number matches no operation.
        QString filtro;
        if (!secuencia.isEmpty()) {
            int numero = 0;
            filtro = produccion::EnteroDe(secuencia, numero) ? QStringLiteral(" AND  NumeroSecuencia = ") + QString::number(numero)
                                                             : QStringLiteral(" AND  1 = 0");
        }
        const QString categoria = ModuloDatos ? ModuloDatos->CategoriaGrupoPorDefecto(QStringLiteral("Proceso")) : QString();
        const auto operaciones = produccion::Consulta(
            QStringLiteral("SELECT Descripcion, TiempoEjecucionPrev, CodigoProceso, NumeroSecuencia FROM OORDEN  WHERE NumeroOrden = ")
            + orden + filtro + QStringLiteral(" ORDER BY NumeroSecuencia"));
        for (; operaciones && !operaciones->Eof(); operaciones->Next()) {
            const QString proceso = produccion::TextoCampo(operaciones.get(), "CodigoProceso");
            const double tasa = produccion::NumeroCampo(operaciones.get(), "TiempoEjecucionPrev");
            const Variant grupo = produccion::PrimerDato(
                QStringLiteral("SELECT Codigo FROM GRANALIS WHERE CategoriaGrupo = ") + Literal(categoria)
                + QStringLiteral(" AND Codigo = (SELECT GrupoAnalisis FROM GRANTAB WHERE NombreTabla = 'PROCESO' AND ClaveTabla = ")
                + Literal(proceso) + u')');
            exportacion.Enviar(
                QStringLiteral("ManufacturingPhase"),
                {Columna("manufacturingOrder", orden),
                 Columna("manufacturingPhase", QString::number(std::llround(produccion::NumeroCampo(operaciones.get(), "NumeroSecuencia")))),
                 Columna("manufacturingPhaseName", proceso),
                 Columna("manufacturingPhaseDescription", produccion::TextoCampo(operaciones.get(), "Descripcion")),
                 Columna("workplaceGroup", grupo.isNullOrEmpty() ? QString() : grupo.toString()),
                 Columna("standardProdDuration", DuracionEstandar(tasa)), Columna("standardProdRate", TextoNumero(tasa)),
                 Columna("plannedQuantity", cantidad), kEstadoOrden, kEstadoRegistro},
                QStringLiteral("Operaciones"), orden);
        }
        return exportacion.Resultado();
    } catch (const ERegistroMESNoAnotado &e) {
        return e.Texto();
    }
}

int TMDProduccion::NumeroLogMESLibre()
{
    return ModuloDatos ? ModuloDatos->ContadorLinea(QStringLiteral("LOGMES"), 1) : 1;
}
