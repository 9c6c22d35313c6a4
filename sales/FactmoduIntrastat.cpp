// TMDFacturacion: the Intrastat items of an invoice: one dispatch item per delivery-note line
// with an article, an amount, a customer and a goods code, written once.
#include "sales/Factmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "sales/FactmodX.h"

#include <exception>

namespace {

// A post refused (its item number taken meanwhile) is tried again with a new number at most
// this many times; the last refusal reaches the caller.
constexpr int kIntentosPartida = 10;

// Reads through FieldByName without a check, so Campo must be a field of the table. The writer
// poner below, by contrast, skips a field it does not find.
double Numero(const TKRMTable *Tabla, const char *Campo)
{
    return Tabla->FieldByName(QString::fromLatin1(Campo))->AsFloat();
}

QString Texto(const TKRMTable *Tabla, const char *Campo)
{
    return Tabla->FieldByName(QString::fromLatin1(Campo))->AsString();
}

} // namespace

// Walks the invoice's delivery-note lines and posts an item for each that qualifies. It returns
// quietly when a table does not open or the invoice is unknown, but throws on a failed query, a
// note without a date or a post refused too often. ActualizarFactura relies on those exceptions to
// undo the conversion.
void TMDFacturacion::ActualizaDatosIntrastat(int NumeroFactura)
{
    // An extension that implements the method replaces all of what follows.
    if (MetodoExtImplementado(QStringLiteral("ActualizaDatosIntrastat"))) {
        Extension().ActualizaDatosIntrastat(NumeroFactura);
        return;
    }
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.AbrirEIniciarTablaOK");
    for (TKRMTable *t : {LAlbaran, Articulo, Cliente, Intrastat, Factura, Albaran})
        if (!modulo.AbrirEIniciarTablaOK(t)) return;
    if (!Factura->FindKey({Variant(NumeroFactura)})) return;
    // The customer comes from the invoice and is the same for each line, so an unknown customer
    // leaves the invoice without items.
    const int cliente = Factura->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    const double cambio = Numero(Factura, "Cambio");
    const double total = Numero(Factura, "TotalFactura");
    // Freight and packaging are shared out among the lines further down, in the statistical value.
    const double gastos = Numero(Factura, "ImportePortes") + Numero(Factura, "ImporteEmbalaje");
    // The goods table supplies just the description, so failing to open it does not stop the work.
    const bool mercancias = modulo.AbrirEIniciarTablaOK(Mercancia);
    const QString provincia = modulo.ValorParamGenerales(QStringLiteral("CodigoProvincia"));

    // The index must be set before the range, because the range values are compared with the
    // fields of the active index.
    LAlbaran->SetIndexName(TModuloDatos::IndexNameReal(LAlbaran, QStringLiteral("Clave2")));
    LAlbaran->SetRange({TVarRec(NumeroFactura)}, {TVarRec(NumeroFactura)});
    // LAlbaran is shared with other methods, which would see just this invoice's lines in another
    // order if the range and index stayed. It is therefore run on both the normal and the failing
    // exit.
    const auto restaurar = [this]() {
        LAlbaran->CancelRange();
        LAlbaran->SetIndexName(TModuloDatos::IndexNameReal(LAlbaran, QString()));
    };
    try {
        for (LAlbaran->First(); !LAlbaran->Eof(); LAlbaran->Next()) {
            const QString articulo = Texto(LAlbaran, "CodigoArticulo");
            if (!Articulo->FindKey({Variant(articulo)})) continue;
            const double importe = Numero(LAlbaran, "Importe");
            if (importe == 0) continue;
            if (!Cliente->FindKey({Variant(cliente)})) continue;
            const QString mercancia = Texto(Articulo, "CodigoMercancia").trimmed();
            if (mercancia.isEmpty()) continue;
            const int albaran = LAlbaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
            const QString documento = QString::number(albaran) + u'/' + Texto(LAlbaran, "Linea");
            bool fallida = false;
            const QString existente = TModuloDatos::EjecutarSentenciaSQL(
                QStringLiteral("SELECT DocumentoOrigen   FROM INTRSTAT   WHERE DocumentoOrigen = ") + Entrecomillar(documento),
                QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
            // A failed query must not pass for "no item yet", or the line could be written twice.
            if (fallida) throw std::runtime_error(existente.toStdString());
            if (!existente.trimmed().isEmpty()) continue;

            // Checked after the skips above, so a missing date matters just for a line that needs
            // an item.
            if (!Albaran->FindKey({Variant(albaran)}) || Albaran->FieldByName(QStringLiteral("Fecha"))->IsNull())
                throw std::runtime_error(QStringLiteral("La fecha del albarán %1 no es válida").arg(albaran).toStdString());
            int ejercicio = 0, mes = 0, dia = 0;
            // The period follows the delivery note's date, not the invoice's: a note of June
            // invoiced in July is declared in month 6.
            DecodeDate(Albaran->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), ejercicio, mes, dia);

            QString descripcion;
            if (mercancias && Mercancia->FindKey({Variant(mercancia)})) descripcion = Texto(Mercancia, "Descripcion");
            QString origen = Texto(Articulo, "PaisOrigen").trimmed();
            if (origen.isEmpty()) origen = QStringLiteral("ES");
            const double cantidad = Numero(LAlbaran, "Cantidad");
            // Adds the line's share of freight and packaging in proportion to its amount. With a
            // line of 200, a total of 1000 and charges of 50, it gives 200 * (50 / 1000 + 1) =
            // 210. A zero total would divide by zero, so the plain amount is used.
            const double estadistico = total == 0 ? importe : importe * (gastos / total + 1);

            for (int intento = 1;; ++intento) {
                try {
                    // Cancel discards the refused record, so each attempt fills in all the fields
                    // again.
                    Intrastat->Append();
                    const auto poner = [this](const char *campo, const Variant &valor) {
                        if (TField *f = Intrastat->FindField(QString::fromLatin1(campo))) f->SetValue(valor);
                    };
                    poner("TipoTransaccion", QStringLiteral("Expedicion"));
                    poner("Ejercicio", ejercicio);
                    poner("Mes", mes);
                    poner("NumeroPeriodo", QStringLiteral("1"));
                    // Zero amounts were skipped above, so this splits positive lines from negative
                    // ones: -50 is "Rectificativa".
                    poner("Caracter", importe >= 0 ? QStringLiteral("Normal") : QStringLiteral("Rectificativa"));
                    poner("DocumentoOrigen", documento);
                    poner("CodigoMercancia", mercancia);
                    poner("Descripcion", descripcion);
                    poner("CodigoEstado", Texto(Cliente, "CodigoEstadoIS"));
                    poner("CodigoProvincia", provincia);
                    poner("CondicionesEntrega", Texto(Cliente, "CondicionesEntregaIS"));
                    poner("NaturalezaTransaccion", Texto(Cliente, "NaturalezaTransaccionIS"));
                    poner("ModalidadTransporte", Texto(Cliente, "ModalidadTransporteIS"));
                    poner("PuertoAeropuerto", Texto(Cliente, "PuertoAeropuertoIS"));
                    poner("PaisOrigen", origen);
                    poner("RegimenEstadistico", Texto(Cliente, "RegimenEstadisticoIS"));
                    // The article's net mass is per unit: 12 units of 0.5 give 6.
                    poner("MasaNeta", cantidad * Numero(Articulo, "MasaNeta"));
                    poner("UnidadSuplementaria", QString::number(cantidad));
                    // Both amounts go through the invoice's own exchange rate, taken from its
                    // Cambio field.
                    poner("ImporteFacturado", modulo.ValorAlCambio(importe, cambio, QString()));
                    poner("ValorEstadistico", modulo.ValorAlCambio(estadistico, cambio, QString()));
                    poner("NIFOperador", Texto(Cliente, "CIF"));
                    // The item number is taken right before the post, anew on every attempt.
                    poner("NumeroPartida", modulo.ContadorLinea(QStringLiteral("INTRSTAT"), 1));
                    Intrastat->Post();
                    break;
                } catch (const std::exception &) {
                    try {
                        Intrastat->Cancel();
                    } catch (const std::exception &) {
                    }
                    // The inner handler has ended by now, so this rethrows the refusal of the post
                    // and not an error from Cancel.
                    if (intento >= kIntentosPartida) throw;
                }
            }
        }
    } catch (...) {
        // The table is put back before the same exception goes on to the caller.
        restaurar();
        throw;
    }
    restaurar();
}
