// TfOCLIOFER: the pricing of offer lines: the cost price from the line's price type, the sale
// price with the benefit, the amount; the offer's freight terms and net weight after each line
// change; the customer-article agreement written from a line, and a changed price carried
// to the order lines and uninvoiced delivery-note lines made from the line.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Form.h"
#include "sales/EspecificacionLineaVenta.h"
#include "sales/Factmodu.h"
#include "sales/Oclimodu.h"
#include "sales/VentasPortes.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QPointer>

namespace {

// Gives the warehouse module as a reference, so the pricing code can call it without testing the
// pointer. When the module does not exist it throws ENoDisponible and the calculation stops there,
// instead of going on with a zero price.
TMDAlmacen &Almacen()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

// Reads one value of a result row as a number. A result that is not an array, or is too short for
// the position, gives 0: position 3 of a three-value row reads as 0.
double Numero(const Variant &fila, int i)
{
    return fila.isArray() && i < fila.count() ? fila[i].toDouble() : 0;
}

} // namespace

// The percentages are added before they are applied. A price of 100 with discounts of 10, 5 and 0
// gives 100 * (1 - 0.10 - 0.05) = 85, where a cascade would give 85.5. Rounding comes last, to the
// decimals the caller passes.
double TfOCLIOFER::PrecioCostoProveedor(double PrecioCompra, double Dto1, double Dto2, double Dto3, int Decimales)
{
    // The supplier's three discounts are taken off together, not in cascade.
    return RedondearDecimales(Decimales, PrecioCompra * (1 - Dto1 / 100 - Dto2 / 100 - Dto3 / 100));
}

// ---- Repricing ---------------------------------------------------------------------------------

void TfOCLIOFER::CalculoLineaOferta()
{
    // A data import brings its own prices, so nothing is recalculated while one runs.
    if (EsImportacionDatos || !Table2->Active()) return;
    if (!EnEdicion(Table2)) Table2->Edit();
    // The line carries copies of the offer's customer and dates. They are refreshed on each run,
    // so a change in the header reaches the line being edited.
    for (const char *c : {"CodigoCliente", "FechaOferta", "FechaSolicitud"})
        Table2->FieldByName(QString::fromLatin1(c))->SetValue(Table1->FieldByName(QString::fromLatin1(c))->Value());
    // The steps below depend on the grid column the user is in as well as on the fields marked as
    // changed. With no column selected the name is empty and only the amount at the end can be
    // recalculated.
    const TField *seleccionado = DBGrid1->SelectedField();
    const QString columna = seleccionado ? seleccionado->FieldName() : QString();
    const auto cambiado = [this](const char *campo) { return CamposModificados.contains(QString::fromLatin1(campo)); };
    // Adds a field to the changed list once. The blocks below run as a chain: each marks what it
    // has altered and a later one tests that mark, so their order matters. A new quantity marks
    // TipoPrecio, then PrecioCosto, then Precio, and so ends in a new amount.
    const auto marcar = [this](const char *campo) {
        if (!CamposModificados.contains(QString::fromLatin1(campo))) CamposModificados << QString::fromLatin1(campo);
    };
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    const int moneda = EnteroCampo(Table1, QStringLiteral("CodigoMoneda"));
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo")).trimmed();
    const bool columnaArticulo = columna == QLatin1String("CodigoArticulo") && cambiado("CodigoArticulo");
    const bool columnaCantidad = columna == QLatin1String("Cantidad") && cambiado("Cantidad");

    if (columnaArticulo) {
        // In the article column the tax rates are asked for with an empty modality; the quantity
        // column asks again with the modality of the offer's series.
        Table2->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(Almacen().PorcentajeIVAVenta(cliente, articulo, QString()));
        Table2->FieldByName(QStringLiteral("PorcentajeRgo"))->SetAsFloat(Almacen().PorcentajeRgoVenta(cliente, articulo, QString()));
        const Variant especificacion =
            Almacen().MirarEspecificacionCliente(cliente, articulo, QStringLiteral("Descripcion;DescripcionAmpliada"));
        // The customer's own description replaces the line's only when there is one, and not when
        // the line's text already holds a "[Ref:" mark, which would be lost.
        if (especificacion.isArray() && especificacion.count() > 0 && !especificacion[0].isNullOrEmpty()
            && !TextoCampo(Table2, QStringLiteral("Descripcion")).contains(QLatin1String("[Ref:"))) {
            Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(especificacion[0].toString());
            if (ParametroGeneral("IncorporarDAmpliadaVenta") == QLatin1String("SI") && especificacion.count() > 1)
                Table2->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetAsString(especificacion[1].toString());
        }
        // Marked although Precio itself has not been touched: it makes the last block recalculate
        // the amount for the new article.
        marcar("Precio");
    }
    if (columnaCantidad) {
        QString modalidad;
        // The modality depends on the offer number only when numbering goes by series and the
        // invoicing module is present. Otherwise it stays empty, as in the article column.
        if (NumeracionPorSeries() && MDFacturacion)
            modalidad = MDFacturacion->CalculaModalidadIVASerie(EnteroCampo(Table1, QStringLiteral("NumeroOferta")));
        Table2->FieldByName(QStringLiteral("PorcentajeIVA"))->SetAsFloat(Almacen().PorcentajeIVAVenta(cliente, articulo, modalidad));
        Table2->FieldByName(QStringLiteral("PorcentajeRgo"))->SetAsFloat(Almacen().PorcentajeRgoVenta(cliente, articulo, modalidad));
        // Entering a quantity puts the line back on the default price type, so a type chosen
        // before is replaced and the cost below is looked up by the default one.
        Table2->FieldByName(QStringLiteral("TipoPrecio"))->SetAsString(TipoPrecioPorDefecto());
        marcar("TipoPrecio");
    }
    // The cost is looked up again after a change of price type, quantity or article. Each branch
    // writes the cost only if its source gives a usable value, or leaves the earlier one.
    if ((columna == QLatin1String("TipoPrecio") && cambiado("TipoPrecio")) || columnaCantidad || columnaArticulo) {
        TField *costo = Table2->FieldByName(QStringLiteral("PrecioCosto"));
        TField *beneficio = Table2->FieldByName(QStringLiteral("PorcentajeBeneficio"));
        // A benefit parameter that is not a number leaves the line's benefit as it was.
        double beneficioOferta = 0;
        if (LeerTextoComoReal(ParametroOferta("Beneficio"), beneficioOferta)) beneficio->SetAsFloat(beneficioOferta);
        const QString tipo = TextoCampo(Table2, QStringLiteral("TipoPrecio"));
        const double cantidad = Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
        if (tipo == QLatin1String("Tarifa")) {
            // An exchange rate of 0 is taken as 1, so an offer without a rate is priced as if no
            // conversion were needed.
            const double cambio = Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat();
            const Variant condiciones = Almacen().MirarEspecificacionRangoCliente(
                cliente, articulo, Table1->FieldByName(QStringLiteral("FechaOferta"))->AsDateTime(), cantidad, cambio == 0 ? 1 : cambio);
            // The customer's conditions count only with all four values and a price that is not
            // empty. Without them the cost and discounts stay, and so does the benefit set above.
            if (condiciones.isArray() && condiciones.count() >= 4 && !condiciones[0].isNullOrEmpty()) {
                costo->SetAsFloat(Numero(condiciones, 0));
                Table2->FieldByName(QStringLiteral("Dto1"))->SetAsFloat(Numero(condiciones, 1));
                Table2->FieldByName(QStringLiteral("Dto2"))->SetAsFloat(Numero(condiciones, 2));
                Table2->FieldByName(QStringLiteral("Dto3"))->SetAsFloat(Numero(condiciones, 3));
                // The agreed price must reach the customer unchanged, so the benefit set from the
                // parameter is cancelled. With a cost of 50 and a benefit of 0 the sale price is
                // 50; a benefit of 20 would make it 60.
                beneficio->SetAsFloat(0);
            }
        } else if (tipo == QLatin1String("Proveedor")) {
            // The kernel's search over the article's supplier agreements.
            if (!fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltro"));
            // The search shows only this article's agreements and returns the chosen key, supplier
            // first and article second. The prices are then read with a query on that key.
            const Variant elegido = fGENEINIC->BuscarRegistroConFiltro(
                QStringLiteral("PROVARTI"), 0, QStringLiteral("CodigoArticulo = ") + almacen::Literal(articulo), QString());
            if (elegido.isArray() && elegido.count() >= 2) {
                const QStringList fila = almacen::Lineas(
                    almacen::Ejecutar(QStringLiteral("SELECT PrecioCompra, DtoLinea1, DtoLinea2, DtoLinea3, CodigoProveedor FROM PROVARTI "
                                                     "WHERE CodigoProveedor = ")
                                          + QString::number(elegido[0].toInt()) + QStringLiteral(" AND CodigoArticulo = ")
                                          + almacen::Literal(elegido[1].toString()),
                                      QStringLiteral("Silenciosa"))
                        .texto)
                                             .value(0)
                                             .split(u'|');
                // A price or discount that does not read leaves the line unchanged, as choosing nothing does.
                double compra = 0, dto1 = 0, dto2 = 0, dto3 = 0;
                // The size is tested first because the fields are read by position. An agreement
                // that is not found gives an empty line, which splits into a single piece and
                // fails here.
                if (fila.size() >= 5 && LeerTextoComoReal(fila[0], compra) && LeerTextoComoReal(fila[1], dto1)
                    && LeerTextoComoReal(fila[2], dto2) && LeerTextoComoReal(fila[3], dto3)) {
                    // The supplier's cost is rounded to the decimals of the offer's currency, or
                    // to 2 without the data module; the sale price further down uses the price
                    // decimals instead.
                    costo->SetAsFloat(
                        PrecioCostoProveedor(compra, dto1, dto2, dto3, ModuloDatos ? ModuloDatos->DecimalesMoneda(moneda) : 2));
                    // Invariant: the supplier's code is an integer key, plain digits.
                    Table2->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(fila[4].trimmed().toInt());
                }
            }
        } else if (tipo == QLatin1String("Ult.Compra")) {
            costo->SetAsFloat(Almacen().UltimoPrecioCompra(articulo, QStringLiteral("PrecioBruto")));
        } else if (tipo == QLatin1String("Medio")) {
            costo->SetAsFloat(Almacen().PrecioMedio(articulo));
        } else if (tipo == QLatin1String("Standard")) {
            const Variant estandar = TModuloDatos::EjecutarSentenciaSQLValor(
                QStringLiteral("SELECT PrecioStandard FROM ARTICULO WHERE Codigo = ") + almacen::Literal(articulo), QStringLiteral("Database"),
                QStringLiteral("Silenciosa"));
            // An article without a numeric standard price keeps the cost the line had.
            if (estandar.isNumeric()) costo->SetAsFloat(estandar.toDouble());
        } else if (tipo == QLatin1String("Costo")) {
            // The call needs these three variables for its breakdown, but only the unit cost it
            // returns is used here.
            double materiales = 0, internas = 0, externas = 0;
            costo->SetAsFloat(Almacen().PrecioCostoUnitario(DocumentoLinea(), cantidad, materiales, internas, externas));
        }
        // Marked whichever branch ran, even when no cost was found, because the benefit may have
        // changed and the sale price depends on both.
        marcar("PrecioCosto");
    }
    // The sale price is rebuilt only from the quantity, cost or benefit column. In any other
    // column, Precio among them, the price on the line is respected, so one typed by hand is not
    // overwritten by cost plus benefit.
    if ((cambiado("PrecioCosto") || cambiado("PorcentajeBeneficio"))
        && (columna == QLatin1String("Cantidad") || columna == QLatin1String("PrecioCosto")
            || columna == QLatin1String("PorcentajeBeneficio"))) {
        const double costo = Table2->FieldByName(QStringLiteral("PrecioCosto"))->AsFloat();
        const double beneficio = Table2->FieldByName(QStringLiteral("PorcentajeBeneficio"))->AsFloat();
        // The benefit is a percentage on the cost: a cost of 80 with 25 gives 80 + 25 * 80 / 100 =
        // 100, rounded to the price decimals.
        Table2->FieldByName(QStringLiteral("Precio"))
            ->SetAsFloat(RedondearDecimales(ModuloDatos ? ModuloDatos->DecimalesPrecio() : 2, costo + beneficio * costo / 100));
        marcar("Precio");
    }
    // This block comes last so that it sees the marks left above as well as the user's own
    // changes. The line stays in edit state; nothing here posts it.
    if (cambiado("Cantidad") || cambiado("Precio") || cambiado("Dto1") || cambiado("Dto2") || cambiado("Dto3")) {
        const auto valor = [this](const char *c) { return Table2->FieldByName(QString::fromLatin1(c))->AsFloat(); };
        Table2->FieldByName(QStringLiteral("Importe"))
            ->SetAsFloat(Almacen().CalculaImporteLinea(valor("Cantidad"), valor("Precio"), valor("Dto1"), valor("Dto2"), valor("Dto3"),
                                                       moneda));
    }
}

// Recalculates the cost of a line from its auxiliary route on request. It applies only to lines of
// price type "Costo", and writes the cost alone: the sale price and amount are not computed here.
void TfOCLIOFER::ActualizarelPrecioCostodelaLnea1Click(QObject *)
{
    // A line that is not being edited is read again first, so the price type tested next is the
    // stored one. Refreshing during an edit is avoided because the user's changes are still
    // pending.
    if (!EnEdicion(Table2)) TModuloDatos::RefrescarTabla(Table2);
    if (TModuloDatos::EsTablaVacia(Table2) || TextoCampo(Table2, QStringLiteral("TipoPrecio")) != QLatin1String("Costo")) return;
    // Only the existence of a route for the line's document matters. Without one the present cost
    // is kept.
    if (almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroDocumento FROM RUTAAUX WHERE NumeroDocumento = ")
                             + almacen::Literal(DocumentoLinea()))
            .isEmpty())
        return;
    try {
        if (!EnEdicion(Table2)) Table2->Edit();
        double materiales = 0, internas = 0, externas = 0;
        Table2->FieldByName(QStringLiteral("PrecioCosto"))
            ->SetAsFloat(Almacen().PrecioCostoUnitario(DocumentoLinea(), Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(),
                                                       materiales, internas, externas));
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible actualizar el Precio Costo!"));
    }
}

// ---- Freight terms and net weight ---------------------------------------------------------------

void TfOCLIOFER::CalculoPortes()
{
    // With no offer to work on there is nothing to assign, and the header fields read below would
    // have no row.
    if (!ModuloDatos || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    const QString anterior = TextoCampo(Table1, QStringLiteral("TipoPortes"));
    const double importe = Table1->FieldByName(QStringLiteral("ImportePortes"))->AsFloat();
    const ventas::PortesCliente cliente = ventas::LeerPortesCliente(EnteroCampo(Table1, QStringLiteral("CodigoCliente")));
    QString referencia = cliente.Tipo;
    double limite = cliente.PagadosDesde;
    // The customer's terms are used as a pair. If the customer has no freight type, both the type
    // and the limit come from the general parameters, and the customer's own limit is ignored.
    if (referencia.isEmpty()) {
        referencia = ParametroGeneral("TipoPortesVenta");
        limite = ConvertirTextoEnReal(ParametroGeneral("PortesPagadosDesdeVenta"), QString());
    }
    // The base is taken from the offer's totals, so these must be up to date before this runs. A
    // list too short to hold it counts as 0.
    const double base = TotalesOferta.size() > 5 ? TotalesOferta[5] : 0;
    QString tipo = referencia;
    double nuevo = importe;
    // Freight becomes paid, with no charge, when the terms say so or the base reaches the limit.
    // With a limit of 300, a base of 300 qualifies and 299.99 does not. A limit of 0 means there
    // is no threshold.
    if (referencia == QLatin1String("Pagados") || (limite > 0 && base >= limite)) {
        tipo = QStringLiteral("Pagados");
        nuevo = 0;
    }
    // With the same type nothing is written, so a freight amount entered by hand survives later
    // line changes. When the type does change to one other than "Pagados", the amount the offer
    // already holds goes with it.
    if (tipo == anterior) return;
    ventas::ReasignarPortes(Table1, TextoCampo(Table1, QStringLiteral("NumeroOferta")), tipo, nuevo);
}

// Writes the weight held in the offer's totals to the header. It relies on totals already
// calculated for the current lines, and a list without that position writes 0.
void TfOCLIOFER::CalculoPesoNeto()
{
    if (!ModuloDatos || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    const double peso = TotalesOferta.size() > 23 ? TotalesOferta[23] : 0;
    ventas::AsignarPesoNeto(Table1, TextoCampo(Table1, QStringLiteral("NumeroOferta")), peso);
}

// ---- The customer-article agreement -------------------------------------------------------

bool TfOCLIOFER::EspecificacionDesdeLinea()
{
    // With the parameter switched off there is nothing to generate and that counts as success, so
    // false can come only from the generation itself.
    if (ParametroOferta("AgregarPrecioAEspec") != QLatin1String("SI")) return true;
    return GenerarEspecificacionDesdeLinea(Table2);
}

// ---- The price carried to orders and delivery notes --------------------------------------------

void TfOCLIOFER::PropagarPrecioLinea()
{
    // Each entry is one order line as text split by "|": order record, line, quantity, three
    // discounts and currency. An empty list means there is nothing to carry over and no question
    // to ask.
    if (ListaPedidosPropagarPrecio.isEmpty()) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea propagar el precio de la Línea de Oferta a las Líneas de Pedido y Líneas de "
                                             "Albarán (sin facturar) asociadas?"),
                              QStringLiteral("NO"), respuesta);
    // The list is copied and emptied before the answer is looked at, so a refusal also discards it
    // and the same change is not asked about again.
    const QStringList pedidos = ListaPedidosPropagarPrecio;
    ListaPedidosPropagarPrecio.clear();
    if (respuesta != QLatin1String("SI")) return;
    const double precio = Table2->FieldByName(QStringLiteral("Precio"))->AsFloat();
    // Every order line and delivery-note line of one propagation changes, or none does.
    const bool propia = !TransaccionEnCurso && fGENEINIC && fGENEINIC->IniciarTransaccion();
    bool correcto = true;
    QString motivo;
    QStringList avisos;
    // The amount of a row of quantity, three discounts and currency from column i; a quantity or
    // discount that does not read stops the propagation, naming the field.
    const auto importe = [precio, &motivo](const QStringList &v, int i, double &resultado) {
        double n[4] = {0, 0, 0, 0};
        static const char *const campos[4] = {"Cantidad", "Dto1", "Dto2", "Dto3"};
        for (int k = 0; k < 4; ++k) {
            if (!LeerTextoComoReal(v[i + k], n[k])) {
                motivo = QStringLiteral("el campo ") + QString::fromLatin1(campos[k]) + QStringLiteral(" (\"") + v[i + k].trimmed()
                       + QStringLiteral("\") no es un número.");
                return false;
            }
        }
        // Invariant: the currency code is an integer key, plain digits.
        resultado = Almacen().CalculaImporteLinea(n[0], precio, n[1], n[2], n[3], v[i + 4].trimmed().toInt());
        return true;
    };
    for (const QString &fila : pedidos) {
        const QStringList c = fila.split(u'|');
        // An entry needs seven fields, because the amount reads positions 2 to 6. A shorter one is
        // skipped without failing the rest.
        if (c.size() < 7) continue;
        double importePedido = 0;
        if (!importe(c, 2, importePedido)) {
            correcto = false;
            break;
        }
        const almacen::Respuesta u = almacen::Ejecutar(
            QStringLiteral("UPDATE LPEDIDO SET Precio = ") + almacen::LiteralNumero(precio) + QStringLiteral(", ")
            + QStringLiteral("    Importe = ") + almacen::LiteralNumero(importePedido) + QStringLiteral(" WHERE NumeroRegistro = ")
            + QString::number(c[0].trimmed().toInt()) + QStringLiteral(" AND ") + QStringLiteral("      Linea = ")
            + QString::number(c[1].trimmed().toInt()));
        if (almacen::EsFallo(u)) {
            correcto = false;
            motivo = u.texto;
            break;
        }
        // The delivery-note lines are found by the order record and line they came from. The
        // columns from the third on follow the order that the amount calculation expects, with the
        // currency taken from the note's header and the invoice number last.
        const almacen::Respuesta albaranes = almacen::Ejecutar(
            QStringLiteral("SELECT la.NumeroAlbaran, la.Linea, la.Cantidad, la.Dto1, la.Dto2, la.Dto3, a.CodigoMoneda, la.NumeroFactura "
                           "FROM LALBARAN la      JOIN ALBARAN a ON la.NumeroAlbaran=a.NumeroAlbaran WHERE la.NumeroRegistro = ")
                + QString::number(c[0].trimmed().toInt()) + QStringLiteral(" AND ") + QStringLiteral("      la.LineaRegistro = ")
                + QString::number(c[1].trimmed().toInt()),
            QStringLiteral("Silenciosa"));
        if (almacen::EsFallo(albaranes)) {
            correcto = false;
            motivo = albaranes.texto;
            break;
        }
        for (const QString &a : almacen::Lineas(albaranes.texto)) {
            const QStringList v = a.split(u'|');
            if (v.size() < 8) continue;
            // An invoice number of 1 or more means the note is already invoiced: its price stays
            // and the user is told at the end. This is not a failure, so the other notes go on.
            if (v[7].trimmed().toInt() >= 1) {
                avisos << QStringLiteral("El Albarán ") + v[0].trimmed() + QStringLiteral(" está facturado. Su precio no será modificado.");
                continue;
            }
            double importeAlbaran = 0;
            if (!importe(v, 2, importeAlbaran)) {
                correcto = false;
                break;
            }
            const almacen::Respuesta w = almacen::Ejecutar(
                QStringLiteral("UPDATE LALBARAN SET Precio = ") + almacen::LiteralNumero(precio) + QStringLiteral(", Importe = ")
                + almacen::LiteralNumero(importeAlbaran) + QStringLiteral(" WHERE NumeroAlbaran = ") + QString::number(v[0].trimmed().toInt())
                + QStringLiteral(" AND Linea = ") + QString::number(v[1].trimmed().toInt()));
            if (almacen::EsFallo(w)) {
                correcto = false;
                motivo = w.texto;
                break;
            }
        }
        // The breaks above leave only the loop over delivery notes. This one stops the orders too,
        // so no further row is written after a failure.
        if (!correcto) break;
    }
    // An own transaction is confirmed or undone here as a whole. Inside someone else's, the
    // failure is only flagged in ErrorEnTransaccion, because closing it belongs to whoever opened
    // it.
    if (propia) {
        if (correcto) fGENEINIC->FinalizarTransaccion();
        else fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else if (!correcto && TransaccionEnCurso) {
        ErrorEnTransaccion = true;
    }
    if (!correcto) {
        MensajeSegunSilencio(QStringLiteral("¡No se ha podido propagar el precio de la línea de oferta! Motivo: ") + motivo);
        return;
    }
    // The notices about invoiced notes wait until the work has succeeded and the own transaction
    // is closed, so no message holds it open. After a failure only the reason is shown.
    for (const QString &aviso : avisos) MensajeSegunSilencio(aviso);
}
