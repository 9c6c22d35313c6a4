// TfOPQRLOFE: the texts of the inner group header and of the line's document data, their
// look-ups, and the calculated fields of the offer lines (valuation, accepted quantities and
// amounts, the fields the sums add).
#include "supplier_offers/OPQRLOFE.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "platform/report/QRLabels.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

// Supplier names are kept by code, so a supplier with many offer lines costs one statement per
// run. The hash is mutable because this const method fills it. An empty answer is kept as well and
// is not asked for again until VaciarConsultas.
QString TfOPQRLOFE::NombreProveedor() const
{
    const int codigo = LOferta->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    auto it = NombresProveedor.constFind(codigo);
    if (it == NombresProveedor.cend())
        it = NombresProveedor.insert(
            codigo, ConsultaSilenciosa(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = ") + QString::number(codigo)));
    return *it;
}

// Works like NombreProveedor, but is keyed by offer number: the lines of one offer share a single
// look-up, and both the group header and DatosReferencia read from it.
QString TfOPQRLOFE::SuOferta() const
{
    const int numero = LOferta->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger();
    auto it = SusOfertas.constFind(numero);
    if (it == SusOfertas.cend())
        it = SusOfertas.insert(numero, ConsultaSilenciosa(QStringLiteral("SELECT SuOferta FROM OFERTAP WHERE NumeroOferta = ")
                                                          + QString::number(numero)));
    return *it;
}

// Must run before the lines of a new run are read, or the old rates, names and quantities would be
// printed again. Resetting AceptadasLeidas makes the next CantidadAceptada sum the new range;
// AceptadasSumadas needs no reset here, because that method sets it before reading it.
void TfOPQRLOFE::VaciarConsultas()
{
    NombresProveedor.clear();
    SusOfertas.clear();
    Cambios.clear();
    DescripcionesReferencia.clear();
    Aceptadas.clear();
    AceptadasLeidas = false;
}

// Returns the offer's rate from the cache or reads it once. The fallback of 1 is cached too, so an
// offer whose rate cannot be read is not queried again for each of its lines.
double TfOPQRLOFE::CambioOferta(int Numero)
{
    const auto it = Cambios.constFind(Numero);
    if (it != Cambios.cend()) return *it;
    // A rate that cannot be read values the offer's lines at 1.
    double cambio = 1;
    const QString texto = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Cambio FROM OFERTAP WHERE NumeroOferta = ") + QString::number(Numero),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // A failed statement comes back as text starting with "Error", not as an exception, so it is
    // tested here. The catch below deals with the other case, a text that is not a number.
    if (!texto.startsWith(QLatin1String("Error"))) {
        try {
            cambio = ConvertirTextoEnReal(texto.section(QStringLiteral("\r\n"), 0, 0), QString());
        } catch (const std::exception &) {
            cambio = 1;
        }
    }
    Cambios.insert(Numero, cambio);
    return cambio;
}

// The first call with a real offer reads the accepted quantities of the whole offer range; later
// calls only look in the hash. Offer 0 returns before that, without starting the statement.
double TfOPQRLOFE::CantidadAceptada(int Numero, int Linea)
{
    if (Numero == 0) return 0;
    if (!AceptadasLeidas) {
        // Set before the statement runs, so that a failed one is not repeated for every line.
        // AceptadasSumadas then stays false and each line takes the slower path through MDAlmacen.
        AceptadasLeidas = true;
        // The purchase-order lines made from the offers of the run's range, summed by offer
        // line in one statement; when it cannot run each line asks the warehouse module.
        Aceptadas.clear();
        AceptadasSumadas = false;
        const std::unique_ptr<TKRMQuery> q = almacen::Abrir(
            this, QStringLiteral("SELECT NumeroOferta, LineaOferta, SUM(Cantidad) FROM LPEDIDOC WHERE NumeroOferta >= %1 AND "
                                 "NumeroOferta <= %2 GROUP BY NumeroOferta, LineaOferta")
                      .arg(SeleccionListadoOfertas.DesdeOferta)
                      .arg(SeleccionListadoOfertas.HastaOferta));
        if (q) {
            AceptadasSumadas = true;
            for (; !q->Eof(); q->Next())
                Aceptadas.insert(qint64(almacen::NumeroCampo(*q, 0)) * 65536 + qint64(almacen::NumeroCampo(*q, 1)),
                                 almacen::NumeroCampo(*q, 2));
        }
    }
    if (!AceptadasSumadas) return MDAlmacen->CantidadAceptadaOfertaProveedor(Numero, Linea);
    // A line missing from the hash has no purchase-order lines, so its accepted quantity is 0.
    return Aceptadas.value(qint64(Numero) * 65536 + Linea, 0);
}

// Keyed by request, since several offer lines can answer the same one. LOfertaCalcFields stores
// the result in a calculated field, which the group header then prints when ordering by our
// reference.
QString TfOPQRLOFE::DescripcionReferencia(int Solicitud)
{
    auto it = DescripcionesReferencia.constFind(Solicitud);
    if (it == DescripcionesReferencia.cend())
        it = DescripcionesReferencia.insert(
            Solicitud, ConsultaSilenciosa(QStringLiteral("SELECT DescripcionReferencia FROM SOLICTD WHERE NumeroSolicitud = ")
                                          + QString::number(Solicitud)));
    return *it;
}

// Composes the group caption from the row current when the band prints. The strings compared must
// match the Clasificacion values exactly; the last branch takes whatever is left, which is the
// ordering by offer date. PrintBand is not touched, so this handler never hides the band.
void TfOPQRLOFE::BandaGrupo2BeforePrint(QObject *, bool &)
{
    const QString &orden = SeleccionListadoOfertas.Clasificacion;
    const QString suOferta = SuOferta();
    QString datos;
    if (orden == QLatin1String("PorOferta")) {
        datos = Texto("NumeroOferta") + QStringLiteral(",   Fecha: ") + Texto("FechaOferta") + QStringLiteral(",   Proveedor: ")
                + Texto("CodigoProveedor") + QStringLiteral(" - ") + NombreProveedor() + QStringLiteral(",   F.Validez: ")
                + Texto("FechaValidez") + QStringLiteral(",   N/Ref: ") + Texto("NuestraReferencia")
                + QStringLiteral(",   Su Oferta: ") + suOferta;
    } else if (orden == QLatin1String("PorProveedor")) {
        datos = Texto("NumeroOferta") + QStringLiteral(",   Fecha: ") + Texto("FechaOferta") + QStringLiteral(",   F.Validez: ")
                + Texto("FechaValidez") + QStringLiteral(",   N/Ref: ") + Texto("NuestraReferencia")
                + QStringLiteral(",   Su Oferta: ") + suOferta;
    } else if (orden == QLatin1String("PorNuestraReferencia")) {
        datos = Texto("NuestraReferencia") + QStringLiteral(" - ") + Texto("DescripcionReferencia");
    } else {
        datos = Texto("FechaOferta");
    }
    LBDatosGrupo2->SetCaption(datos);
}

// In the original currency the decimals depend on the offer, so they are set for the current row
// before the inherited handler goes on with the band.
void TfOPQRLOFE::DetalleBeforePrint(QObject *Sender, bool &PrintBand)
{
    if (SeleccionListadoOfertas.Valoracion == QLatin1String("EnMonedaOriginal"))
        ImportesMonedaOriginal.Fila(LOferta, LOferta->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger());
    TInformeLineasDocumento::DetalleBeforePrint(Sender, PrintBand);
}

QString TfOPQRLOFE::DatosReferencia() const
{
    return QStringLiteral("Proveedor: ") + Texto("CodigoProveedor") + u'-' + NombreProveedor() + QStringLiteral("   F.Oferta: ")
           + Texto("FechaOferta") + QStringLiteral("   F.Validez: ") + Texto("FechaValidez") + QStringLiteral("   N/Ref: ")
           + Texto("NuestraReferencia") + QStringLiteral("   Su Oferta: ") + SuOferta();
}

// Fills the calculated fields of one row, so it must stay cheap: the look-ups it calls are cached.
// It reads the selection while the report runs, so the selection must not change until the run
// ends.
void TfOPQRLOFE::LOfertaCalcFields(TDataSet *DataSet)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    const auto campo = [DataSet](const char *nombre) { return DataSet->FieldByName(QString::fromLatin1(nombre)); };
    const int numero = campo("NumeroOferta")->AsInteger();
    const int linea = campo("Linea")->AsInteger();
    // 1.
    const double cambio = CambioOferta(numero);
    // 2.
    const double aceptada = CantidadAceptada(numero, linea);
    campo("CantidadAceptada")->SetAsFloat(aceptada);
    // 3.
    const QString &valoracion = SeleccionListadoOfertas.Valoracion;
    // With any other valuation neither branch runs, and price, discount and both amounts stay
    // null.
    if (valoracion == QLatin1String("EnMonedaOriginal")) {
        campo("PrecioLinea")->SetAsFloat(campo("Precio")->AsFloat());
        campo("DtoLinea")->SetAsFloat(campo("Dto1")->AsFloat());
        campo("ImporteLinea")->SetAsFloat(campo("Importe")->AsFloat());
        // Nothing accepted is worth nothing.
        campo("ImporteAceptado")->SetAsFloat(aceptada == 0 ? 0 : MDAlmacen->ImporteAceptadoMOriginalOfertaProveedor(numero, linea));
    } else if (valoracion == QLatin1String("EnMonedaBase") && ModuloDatos) {
        // Price and amount both through the one conversion, the price to the price decimals.
        campo("PrecioLinea")->SetAsFloat(ModuloDatos->ValorAlCambio(
            campo("Precio")->AsFloat(), cambio,
            QStringLiteral("DecimalesMoneda=") + QString::number(ModuloDatos->DecimalesPrecio())));
        // The discount is copied as it is in both valuations; only price and amounts depend on the
        // rate.
        campo("DtoLinea")->SetAsFloat(campo("Dto1")->AsFloat());
        campo("ImporteLinea")->SetAsFloat(ModuloDatos->ValorAlCambio(campo("Importe")->AsFloat(), cambio, QString()));
        campo("ImporteAceptado")->SetAsFloat(aceptada == 0 ? 0 : MDAlmacen->ImporteAceptadoOfertaProveedor(numero, linea));
    }
    // 4.
    campo("CantidadSum")->SetAsFloat(campo("Cantidad")->AsFloat());
    campo("CantidadAceptadaSum")->SetAsFloat(campo("CantidadAceptada")->AsFloat());
    // The null test keeps the sum fields empty when the lines are not valued, instead of storing a
    // 0 for an amount that was never worked out.
    if (!campo("ImporteLinea")->IsNull()) campo("ImporteLineaSum")->SetAsFloat(campo("ImporteLinea")->AsFloat());
    if (!campo("ImporteAceptado")->IsNull()) campo("ImporteAceptadoSum")->SetAsFloat(campo("ImporteAceptado")->AsFloat());
    // 5.
    campo("DescripcionReferencia")->SetAsString(DescripcionReferencia(campo("NumeroSolicitud")->AsInteger()));
}
