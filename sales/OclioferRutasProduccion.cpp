// TfOCLIOFER: route changes carried to production. Once an offer line has been ordered and its
// manufacturing order launched, new operation times of its auxiliary route go, without asking,
// to the operations of the production route of the same article and route code and to those of
// the orders made from the line; changed, added and deleted components go, on the user's
// consent (asked once per opening of the form), to the production route's components, to the
// order's components and to the work reports booked on the order operation.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "production/Prodmodu.h"
#include "sales/OclioferRutasCopiaFilas.h"
#include "warehouse/AlmamoduSQL.h"
#include "platform/rtl/StrConvert.h"

#include <memory>

namespace {

const QString kConsentimiento = QStringLiteral("¿Desea actualizar los cambios que realice sobre los componentes de la Ruta Auxiliar, en los "
                                               "componentes de la Ruta y de la Orden de Fabricación asociadas?");

// The order lines made from an offer line, as the manufacturing orders name them (order "/"
// line; the orders' column is compared as text whatever its declared type).
QString PedidosDeLineaOferta(int Oferta, int Linea)
{
    return QStringLiteral("SELECT CAST(lp.NumeroRegistro AS Varchar(10))+'/'+CAST(lp.Linea as Varchar(10)) FROM LPEDIDO lp "
                          "WHERE lp.NumeroOferta = ")
        + QString::number(Oferta) + QStringLiteral(" AND lp.LineaOferta = ") + QString::number(Linea);
}

// The key of a production route's row from an auxiliary route's row.
QString ClaveRuta(TDataSet *Fila)
{
    return QStringLiteral("CodigoArticulo = ") + almacen::Literal(TextoCampo(Fila, QStringLiteral("CodigoArticulo")))
        + QStringLiteral(" AND CodigoRuta = ") + almacen::Literal(TextoCampo(Fila, QStringLiteral("CodigoRuta")));
}

bool Fallo(const almacen::Respuesta &r) { return almacen::EsFallo(r); }

// On a new company the production tables do not exist until first opened: made empty first,
// so that the statements below find nothing instead of failing.
void TablasDeProduccion()
{
    CrearTablasQueFaltan({"LPEDIDO", "ORDEN", "OORDEN", "CORDEN", "PARTE", "OPERCION", "COMPONEN", "PARAPROD"});
}

} // namespace

// ---- Operation times --------------------------------------------------------------------------------

void TfOCLIOFER::TrasladarTiemposOperacion(bool Nueva)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.HaCambiadoValorCampo"));
    TablasDeProduccion();
    // A new operation has no earlier values: its times count as changed, and reach the
    // production route and orders only when they have an operation of that number.
    const Variant anteriores = Nueva ? Variant() : DatosAnteriores12;
    QStringList cambios;
    for (const char *campo : {"TiempoPreparacionPrev", "TiempoEjecucionPrev"}) {
        const QString nombre = QString::fromLatin1(campo);
        if (ModuloDatos->HaCambiadoValorCampo(Table12, nombre, anteriores))
            cambios << nombre + QStringLiteral(" = ") + almacen::LiteralNumero(Table12->FieldByName(nombre)->AsFloat());
    }
    if (cambios.isEmpty()) return;
    const QString lista = cambios.join(QStringLiteral(", "));
    const QString numero = QString::number(EnteroCampo(Table12, QStringLiteral("NumeroOperacion")));
    almacen::Ejecutar(QStringLiteral("UPDATE OPERCION SET ") + lista + QStringLiteral(" WHERE ") + ClaveRuta(Table12)
                      + QStringLiteral(" AND NumeroOperacion = ") + numero);
    int oferta = 0, linea = 0;
    if (!rutasprod::OfertaYLinea(TextoCampo(Table12, QStringLiteral("NumeroDocumento")), oferta, linea)) return;
    almacen::Ejecutar(QStringLiteral("UPDATE OORDEN SET ") + lista + QStringLiteral(" WHERE NumeroOperacion = ") + numero
                      + QStringLiteral(" AND NumeroOrden IN (SELECT o.Numero FROM ORDEN o WHERE CAST(o.NumeroPedido AS Varchar(21)) IN (")
                      + PedidosDeLineaOferta(oferta, linea) + QStringLiteral("))"));
}

// ---- Components ------------------------------------------------------------------------------------

int TfOCLIOFER::OrdenFabricacionLineaOferta()
{
    if (ActualizarComponentesAuxEnRutaOF == QLatin1String("NO")) return 0;
    TablasDeProduccion();
    int oferta = 0, linea = 0;
    if (!rutasprod::OfertaYLinea(TextoCampo(Table11, QStringLiteral("NumeroDocumento")), oferta, linea)) return 0;
    return almacen::PrimerValor(QStringLiteral("SELECT TOP 1 o.Numero FROM ORDEN o WHERE CAST(o.NumeroPedido AS Varchar(21)) IN (")
                                + PedidosDeLineaOferta(oferta, linea) + u')')
        .trimmed()
        .toInt();
}

namespace {

// Asks the consent once per opening of the form; the answer kept.
void PedirConsentimiento(QString &Consentimiento)
{
    if (!Consentimiento.isEmpty()) return;
    QString respuesta;
    ConfirmacionSegunSilencio(kConsentimiento, QStringLiteral("NO"), respuesta);
    Consentimiento = respuesta == QLatin1String("SI") ? QStringLiteral("SI") : QStringLiteral("NO");
}

// The component row's article created in the master when it names none and the user may.
void CrearArticuloComponente(TDataSet *Componente)
{
    const QString codigo = TextoCampo(Componente, QStringLiteral("CodigoComponente"));
    if (codigo.trimmed().isEmpty() || rutasprod::ExisteArticulo(codigo)) return;
    const QString descripcion = TextoCampo(Componente, QStringLiteral("Descripcion"));
    const QString nombre = codigo + QStringLiteral(" - ") + descripcion;
    if (ModuloDatos->TipoAccesoPrograma(CodigoUsuarioActual, QStringLiteral("Maestro de Artículos")) != QLatin1String("Total")) {
        MensajeSegunSilencio(QStringLiteral("No se ha podido crear el componente ") + nombre
                             + QStringLiteral(" en el Maestro de Artículos porque no tiene permisos para crearlo."));
        return;
    }
    if (rutasprod::CrearArticulo(codigo, descripcion))
        MensajeSegunSilencio(QStringLiteral("El componente ") + nombre + QStringLiteral(" ha sido creado en el Maestro de Artículos. ")
                             + QStringLiteral("No olvide completar sus datos."));
    else
        MensajeSegunSilencio(QStringLiteral("No se ha podido crear el componente ") + nombre + QStringLiteral(" en el Maestro de Artículos."));
}

// The order component of an order, article, component code and quantity: its sequence, -1
// when there is none.
int SecuenciaComponenteOrden(int Orden, const QString &Articulo, const QString &Componente, double Cantidad)
{
    const QString valor = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroSecuencia FROM CORDEN WHERE NumeroOrden = ")
                                               + QString::number(Orden) + QStringLiteral(" AND CodigoArticulo = ") + almacen::Literal(Articulo)
                                               + QStringLiteral(" AND CodigoComponente = ") + almacen::Literal(Componente)
                                               + QStringLiteral(" AND Cantidad = ") + almacen::LiteralNumero(Cantidad))
                              .trimmed();
    bool ok = false;
    const int secuencia = valor.toInt(&ok);
    return ok ? secuencia : -1;
}

} // namespace

bool TfOCLIOFER::TrasladarComponente(bool Nuevo)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.TipoAccesoPrograma"));
    const int orden = OrdenFabricacionLineaOferta();
    if (orden == 0) return true;
    PedirConsentimiento(ActualizarComponentesAuxEnRutaOF);
    if (ActualizarComponentesAuxEnRutaOF != QLatin1String("SI")) return true;

    if (Nuevo) CrearArticuloComponente(Table13);

    // The production route's component of the same sequence, edited or appended.
    const QString articulo = TextoCampo(Table13, QStringLiteral("CodigoArticulo"));
    const QString clave = ClaveRuta(Table13) + QStringLiteral(" AND NumeroSecuencia = ")
        + QString::number(EnteroCampo(Table13, QStringLiteral("NumeroSecuencia")));
    const rutasprod::Valores ruta =
        rutasprod::ValoresCoincidentes(Table13, rutasprod::ColumnasTabla(this, QStringLiteral("COMPONEN")));
    const bool existe = almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM COMPONEN WHERE ") + clave) > 0;
    if (!(existe ? rutasprod::Actualizar(QStringLiteral("COMPONEN"), ruta, clave) : rutasprod::Insertar(QStringLiteral("COMPONEN"), ruta)))
        MensajeSegunSilencio(QStringLiteral("No se ha podido actualizar el componente en la Ruta."));

    // The order's component: the one the row was before its edit, else a new one.
    int secuencia = -1;
    if (!Nuevo) {
        double cantidadAnterior = 0;
        if (!TryStrToFloatRegional(ModuloDatos->ValorAnteriorCampo(QStringLiteral("Cantidad"), DatosAnteriores13), cantidadAnterior))
            cantidadAnterior = 0;
        secuencia = SecuenciaComponenteOrden(orden, articulo, TextoCampo(Table13, QStringLiteral("CodigoComponente")), cantidadAnterior);
        // The code may have been what changed: the row as it was.
        if (secuencia < 0) {
            const QString codigoAnterior = ModuloDatos->ValorAnteriorCampo(QStringLiteral("CodigoComponente"), DatosAnteriores13);
            if (!codigoAnterior.isEmpty() && codigoAnterior != TextoCampo(Table13, QStringLiteral("CodigoComponente")))
                secuencia = SecuenciaComponenteOrden(orden, articulo, codigoAnterior, cantidadAnterior);
        }
    }
    if (secuencia >= 0) {
        const rutasprod::Valores valores = rutasprod::ValoresCoincidentes(
            Table13, rutasprod::ColumnasTabla(this, QStringLiteral("CORDEN")),
            {QStringLiteral("NumeroOrden"), QStringLiteral("CodigoArticulo"), QStringLiteral("NumeroSecuencia")});
        if (!rutasprod::Actualizar(QStringLiteral("CORDEN"), valores,
                                   QStringLiteral("NumeroOrden = ") + QString::number(orden) + QStringLiteral(" AND CodigoArticulo = ")
                                       + almacen::Literal(articulo) + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(secuencia))) {
            MensajeSegunSilencio(QStringLiteral("No se ha podido actualizar el componente en la Orden."));
            return false;
        }
    } else if (!AgregarComponenteOrdenFabricacionOK(orden)) {
        return false;
    }

    // The work reports of the operation follow the stock the component takes, unless it is
    // discounted by hand.
    if (TextoCampo(Table13, QStringLiteral("DescuentoManual")) != QLatin1String("SI")) {
        const QString titulo = QStringLiteral("Actualizando Componente en Orden ") + QString::number(orden) + QStringLiteral("...");
        MostrarProgreso(QStringLiteral("ON"), titulo, titulo, QString());
        struct Cierre
        {
            QString titulo;
            ~Cierre() { MostrarProgreso(QStringLiteral("OFF"), titulo, QString(), QString()); }
        } cierre{titulo};
        ActualizarPartesOperacionOrden(orden);
    }
    return true;
}

bool TfOCLIOFER::AgregarComponenteOrdenFabricacionOK(int NumeroOrden)
{
    const QString articulo = TextoCampo(Table13, QStringLiteral("CodigoArticulo"));
    const QString orden = QString::number(NumeroOrden);
    const QStringList fila = almacen::Ejecutar(QStringLiteral("SELECT MAX(NumeroSecuencia), (SELECT Situacion FROM ORDEN WHERE Numero = ") + orden
                                                   + QStringLiteral(") FROM CORDEN WHERE NumeroOrden = ") + orden
                                                   + QStringLiteral(" AND CodigoArticulo = ") + almacen::Literal(articulo),
                                               QStringLiteral("Silenciosa"))
                                 .PrimeraFila()
                                 .split(u'|');
    const double cantidad = Table13->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    if (cantidad == 0) return false;
    int intervalo = almacen::PrimerValor(QStringLiteral("SELECT IntervaloSecuencia FROM PARAPROD")).trimmed().toInt();
    if (intervalo <= 0) intervalo = 5;
    const auto texto = [this](const char *c) { return almacen::Literal(TextoCampo(Table13, QString::fromLatin1(c))); };
    const rutasprod::Valores valores{
        {QStringLiteral("NumeroOrden"), orden},
        {QStringLiteral("CodigoArticulo"), almacen::Literal(articulo)},
        {QStringLiteral("NumeroSecuencia"), QString::number(fila.value(0).trimmed().toInt() + intervalo)},
        {QStringLiteral("CodigoComponente"), texto("CodigoComponente")},
        {QStringLiteral("Descripcion"), texto("Descripcion")},
        {QStringLiteral("Version"), texto("CodigoRutaComponente")},
        {QStringLiteral("NumeroOperacion"), QString::number(EnteroCampo(Table13, QStringLiteral("NumeroOperacion")))},
        {QStringLiteral("DescuentoManual"), texto("DescuentoManual")},
        {QStringLiteral("Cantidad"), almacen::LiteralNumero(cantidad)},
        {QStringLiteral("Tipo"), almacen::Literal(QStringLiteral("Pieza"))},
        {QStringLiteral("SituacionOrden"), almacen::Literal(fila.value(1).trimmed())},
    };
    if (!rutasprod::Insertar(QStringLiteral("CORDEN"), valores)) {
        MensajeSegunSilencio(QStringLiteral("No se ha podido actualizar el componente en la Orden ") + orden + u'.');
        return false;
    }
    return true;
}

void TfOCLIOFER::ActualizarPartesOperacionOrden(int NumeroOrden)
{
    const QString orden = QString::number(NumeroOrden);
    const std::unique_ptr<TKRMQuery> q = almacen::Abrir(
        this, QStringLiteral("SELECT CodigoOperario, Fecha, Hora, NumeroParte FROM PARTE WHERE EXISTS(SELECT * FROM OORDEN "
                             "WHERE OORDEN.NumeroOrden = ")
                  + orden + QStringLiteral(" AND OORDEN.NumeroOperacion = ")
                  + QString::number(EnteroCampo(Table13, QStringLiteral("NumeroOperacion")))
                  + QStringLiteral(" AND OORDEN.NumeroOrden = PARTE.NumeroOrden AND OORDEN.NumeroSecuencia = PARTE.NumeroSecuencia) "
                                   "ORDER BY Fecha, Hora, CodigoOperario, NumeroParte"));
    if (!q) return;
    for (q->First(); !q->Eof(); q->Next()) {
        const QList<TField *> &f = q->Fields();
        const int operario = f[0]->AsInteger();
        const TDateTime fecha = f[1]->AsDateTime();
        const TDateTime hora = f[2]->AsDateTime();
        const int parte = f[3]->AsInteger();
        if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion"));
        bool correcto = false;
        try {
            correcto = MDProduccion->ActualizarParte(operario, fecha, hora, parte);
        } catch (const EAbort &) {
            // The posting says why it gave up by raising: told as a report not posted.
            correcto = false;
        }
        if (!correcto)
            MensajeSegunSilencio(QStringLiteral("No ha sido posible actualizar los movimientos del parte Operario/Fecha/Hora/Número: ")
                                 + QString::number(operario) + u'/' + DateToStr(fecha) + u'/' + TimeToStr(hora) + u'/'
                                 + QString::number(parte));
    }
}

// ---- Component deletion -----------------------------------------------------------------------------

void TfOCLIOFER::TrasladarEliminacionComponente()
{
    int orden = -1;
    if (ActualizarComponentesAuxEnRutaOF.isEmpty()) {
        orden = OrdenFabricacionLineaOferta();
        if (orden != 0) PedirConsentimiento(ActualizarComponentesAuxEnRutaOF);
    }
    if (ActualizarComponentesAuxEnRutaOF != QLatin1String("SI")) return;
    if (orden < 0) orden = OrdenFabricacionLineaOferta();
    if (orden == 0) return;

    const QString clave = ClaveRuta(Table13) + QStringLiteral(" AND NumeroSecuencia = ")
        + QString::number(EnteroCampo(Table13, QStringLiteral("NumeroSecuencia")));
    if (almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM COMPONEN WHERE ") + clave) > 0
        && Fallo(almacen::Ejecutar(QStringLiteral("DELETE FROM COMPONEN WHERE ") + clave, QStringLiteral("Silenciosa"))))
        MensajeSegunSilencio(QStringLiteral("No se ha podido eliminar el componente en la Ruta."));

    const QString articulo = TextoCampo(Table13, QStringLiteral("CodigoArticulo"));
    const int secuencia = SecuenciaComponenteOrden(orden, articulo, TextoCampo(Table13, QStringLiteral("CodigoComponente")),
                                                   Table13->FieldByName(QStringLiteral("Cantidad"))->AsFloat());
    if (secuencia < 0) return;
    if (Fallo(almacen::Ejecutar(QStringLiteral("DELETE FROM CORDEN WHERE NumeroOrden = ") + QString::number(orden)
                                    + QStringLiteral(" AND CodigoArticulo = ") + almacen::Literal(articulo)
                                    + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(secuencia),
                                QStringLiteral("Silenciosa")))) {
        MensajeSegunSilencio(QStringLiteral("No se ha podido eliminar el componente en la Orden."));
        return;
    }
    ActualizarPartesOperacionOrden(orden);
}
