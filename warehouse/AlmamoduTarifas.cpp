// TMDAlmacen: the sale tariffs of an article recalculated from its cost when the warehouse
// parameters ask for it. Automatic tariffs ("SI") take the new price at once; interactive
// ones ("I") are proposed in the kernel's list editor, where the user may change the margin
// or the price, and the lines the editor returns update their tariffs.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "warehouse/AlmamoduIVATipos.h"
#include "warehouse/AlmamoduSQL.h"
#include "platform/rtl/Crlf.h"

using namespace almacen;

namespace {


double NumeroTarifa(const TKRMTable &t, const char *columna)
{
    const TField *f = t.FieldByName(QString::fromLatin1(columna));
    return f->IsNull() ? 0.0 : f->AsFloat();
}

QString TextoTarifa(const TKRMTable &t, const char *columna)
{
    return t.FieldByName(QString::fromLatin1(columna))->AsString();
}

// The price of a tariff: the cost with the margin and the VAT, to a multiple of the step.
double PrecioTarifa(double coste, double margen, double iva, double redondeo)
{
    // Margin and VAT are percentages and compound: a cost of 10 with a margin of 30 and VAT of 21
    // gives 10 * 1.30 * 1.21 = 15.73, which is then brought to a multiple of the step.
    return static_cast<double>(RedondearAMultiplo(coste * (1 + margen / 100) * (1 + iva / 100), redondeo));
}

// The list editor's parameters for the proposal; the new margin recomputes the price rounded
// to the tariff's step, the new price recomputes the margin to hundredths.
QString ParametrosPropuesta(const QString &redondeo)
{
    // The order of the seven columns is a contract with RecalculaTarifaAuto, which builds its
    // lines in this order and reads the margin back at index 5 and the new price at index 6. The
    // two formulas are inverses: a purchase price of 20 less 10 % is 18, a margin of 50 and VAT of
    // 21 give 32.67, and 32.67 / 1.21 * 100 / 18 - 100 gives 50 again.
    return QStringLiteral("Titulo=Nuevas Tarifas Propuestas\r\nFormato=0,0,420,0\r\nNumeroCampos=7\r\n"
                          "DefinicionCampos=NumeroTarifa,ftInteger,0,ReadOnly;PrecioCompra,ftFloat,0,ReadOnly;"
                          "Descuento,ftFloat,0,ReadOnly;PrecioTarifa,ftFloat,0,ReadOnly;IVA,ftFloat,0,ReadOnly;"
                          "PorcentajeMargen,ftFloat,0,,PrecioNuevo->((PrecioCompra*(1-(Descuento/100))*"
                          "(1+(PorcentajeMargen/100))))*(1+(IVA/100))#")
        + redondeo
        + QStringLiteral(";PrecioNuevo,ftFloat,0,,PorcentajeMargen->(((PrecioNuevo/(1+(IVA/100)))*100/"
                         "(PrecioCompra*(1-(Descuento/100))))-100)#0.01;\r\n");
}

} // namespace

void TMDAlmacen::RecalculaTarifaAuto(const QString &CodigoArticulo)
{
    if (!SwitchSI("RecalculoTarifaAuto")) return;
    // Both tables are created on first use and kept in members, so later calls find them already
    // there.
    if (!Tarifa) Tarifa = CrearTabla(QStringLiteral("Tarifa"), QStringLiteral("TARIFA"));
    if (!LEntrada) LEntrada = CrearTabla(QStringLiteral("LEntrada"), QStringLiteral("LENTRADA"));
    for (TKRMTable *t : {Tarifa, LEntrada, Articulo})
        if (!t->Active() && !AbrirEIniciarTabla(t)) return;
    // Leaves the article's row current; the standard price and the VAT type are read from it
    // further down.
    if (!Articulo->FindKey({Variant(CodigoArticulo)})) return;

    const QString tipoPrecio = ValorParametro("TipoPrecioRecalculoTarifa");
    double coste = 0;
    if (tipoPrecio == QLatin1String("Precio Medio"))
        coste = PrecioMedio(CodigoArticulo);
    else if (tipoPrecio == QLatin1String("Precio Compra"))
        coste = UltimoPrecioCompra(CodigoArticulo, QString());
    else if (tipoPrecio == QLatin1String("Precio Standard"))
        coste = NumeroTarifa(*Articulo, "PrecioStandard");
    else
        return;
    // The VAT rate belongs to the article, so it is looked up once; each tariff just decides
    // whether to apply it.
    const double ivaArticulo = almacen::PorcentajeIVATipo(Articulo->FieldByName(QStringLiteral("TipoIVA"))->AsInteger());
    const double margenEmpresa = ConvertirTextoEnReal(ValorParametro("PorcentajeMargenTarifa"), QString());
    // This lambda and the next read the current row of Tarifa at each call, so they must be called
    // while the table stands on the tariff being priced.
    const auto iva = [&] { return TextoTarifa(*Tarifa, "AplicarIVA") == QLatin1String("SI") ? ivaArticulo : 0.0; };
    const auto margen = [&] {
        const double propio = NumeroTarifa(*Tarifa, "PorcentajeMargen");
        // A margin that is null or 0 in the tariff means the company's margin.
        return propio != 0 ? propio : margenEmpresa;
    };

    // Confines both passes below to the tariffs of this article; each way out after this point has
    // to cancel the range.
    Tarifa->SetRange({TVarRec(CodigoArticulo)}, {TVarRec(CodigoArticulo)});
    bool hayPropuestas = false;
    for (Tarifa->First(); !Tarifa->Eof(); Tarifa->Next()) {
        const QString modo = TextoTarifa(*Tarifa, "RecalculoTarifaAuto");
        if (modo == QLatin1String("I")) hayPropuestas = true;
        if (modo != QLatin1String("SI")) continue;
        try {
            Tarifa->Edit();
            Tarifa->FieldByName(QStringLiteral("Precio"))
                ->SetAsFloat(PrecioTarifa(coste, margen(), iva(), NumeroTarifa(*Tarifa, "RedondeoA")));
            Tarifa->Post();
        } catch (const std::exception &) {
            try {
                // Drops the unfinished edit before the loop moves to the next row. A failure of
                // the cancel itself is swallowed so that the message still appears and the
                // remaining tariffs are still tried.
                Tarifa->Cancel();
            } catch (const std::exception &) {
            }
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar la nueva tarifa!"));
        }
    }
    if (!hayPropuestas) {
        Tarifa->CancelRange();
        return;
    }

    // Stays 0 for the other two kinds of price, which makes the discount factor below 1.
    double descuento = 0;
    if (tipoPrecio == QLatin1String("Precio Compra")) {
        LEntrada->Refresh();
        const int entrada = UltimoDocumentoEntrada(CodigoArticulo);
        if (LEntrada->Locate(QStringLiteral("NumeroRegistro;CodigoArticulo"),
                             Variant::fromArray({Variant(entrada), Variant(CodigoArticulo)}))) {
            // The proposal shows purchase price and discount in separate columns, so both are
            // taken from the entry line. If no line is found, the cost worked out above stands
            // with no discount.
            coste = NumeroTarifa(*LEntrada, "Precio");
            descuento = NumeroTarifa(*LEntrada, "Dto1");
        }
    }
    QStringList lineas;
    QString redondeo;
    for (Tarifa->First(); !Tarifa->Eof(); Tarifa->Next()) {
        if (TextoTarifa(*Tarifa, "RecalculoTarifaAuto") != QLatin1String("I")) continue;
        const double paso = NumeroTarifa(*Tarifa, "RedondeoA");
        // Nets the discount off before adding margin and VAT, as the editor's own formula does, so
        // the starting price agrees with what the editor would compute for the same margin.
        const double propuesto = PrecioTarifa(coste * (1 - descuento / 100), margen(), iva(), paso);
        QString linea;
        for (const Variant &v : {Variant(Tarifa->FieldByName(QStringLiteral("NumeroTarifa"))->AsInteger()), Variant(coste),
                                 Variant(descuento), Variant(NumeroTarifa(*Tarifa, "Precio")), Variant(iva()),
                                 Variant(NumeroTarifa(*Tarifa, "PorcentajeMargen")), Variant(propuesto)})
            linea += v.toString() + u'|';
        lineas << linea;
        redondeo = FloatToStr(paso);
    }
    // Lifted before the editor opens; the returned lines are then located by the full key of
    // article and tariff number.
    Tarifa->CancelRange();

    const auto &mantenimiento = HooksGenemodu().mantenimientoLista;
    // Checked just when there is something to propose; by now the SI tariffs have already been
    // posted.
    if (!mantenimiento) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    const QString respuesta = mantenimiento(ParametrosPropuesta(redondeo), lineas.join(kCRLF));
    for (const QString &linea : Lineas(respuesta)) {
        try {
            const QString numero = ObtenerElemento(0, linea, QStringLiteral("|"));
            // A line whose tariff is not found throws into the handler below, so it gets the same
            // message as a failed save and the next line is still processed.
            if (!Tarifa->FindKey({Variant(CodigoArticulo), Variant(ConvertirTextoEnEntero(numero))}))
                throw std::runtime_error("tarifa");
            Tarifa->Edit();
            // Price and margin are stored as the editor returned them, without being recomputed
            // here.
            Tarifa->FieldByName(QStringLiteral("Precio"))
                ->SetAsFloat(ConvertirTextoEnReal(ObtenerElemento(6, linea, QStringLiteral("|")), QString()));
            Tarifa->FieldByName(QStringLiteral("PorcentajeMargen"))
                ->SetAsFloat(ConvertirTextoEnReal(ObtenerElemento(5, linea, QStringLiteral("|")), QString()));
            Tarifa->Post();
        } catch (const std::exception &) {
            try {
                Tarifa->Cancel();
            } catch (const std::exception &) {
            }
            MensajeSegunSilencio(QStringLiteral("¡Tarifa no actualizada!"));
        }
    }
}
