// TMDCompras: purchase orders made without a form from a text of name=value lines. A call
// makes a header for a supplier (or takes an existing order) and adds one line: an article
// line priced by the supplier's agreement, its quantity range or the last purchase price, or a
// line for an operation of a manufacturing order done outside ("OF:" order "/" sequence),
// priced by the operation's agreement and divided by its lots. The per-supplier form adds one
// line per article of a list to one order.
//
// Invariants: codes typed in the text (suppliers, orders, series, operations) reach SQL only
// as integers, articles only quoted; a text that is not a number is a record that does not
// exist. The line's post and the work report an operation line starts are one unit of work:
// a line that fails leaves nothing of itself, and the header made in the same call stays.
#include "purchasing/CCommodu.h"

#include "purchasing/CcommodX.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <climits>
#include <cmath>
#include <memory>

namespace {

// Separates the name=value lines of the order text, and also the items of an article list once
// each "·" in it has been turned into this separator.
const QString kGeneracionCRLF = QStringLiteral("\r\n");

// A whole number typed in the text; false for anything else.
bool GeneracionEntero(const QString &Texto, qint64 &Valor)
{
    return TryStrToInt64(Texto.trimmed(), Valor);
}

// A number typed in the text with the regional settings; false for anything else.
bool GeneracionReal(const QString &Texto, double &Valor)
{
    return TryStrToFloat(Texto.trimmed(), Valor);
}

// The element of an answer array; Null past its end or for a Null answer.
Variant GeneracionElemento(const Variant &Fila, int i)
{
    // The bounds check lets callers read a fixed position from any lookup answer, including one
    // that found nothing, without testing the answer first.
    return Fila.isArray() && i < Fila.count() ? Fila[i] : Variant::null();
}

// The first row of a statement on the company database; null when it fails or finds nothing.
std::unique_ptr<TKRMQuery> GeneracionFila(QObject *Owner, const QString &Sentencia)
{
    // A failed statement and an empty result both come back as null, so callers can only ask
    // whether there is a row. The caller owns the query, and the row can be read only while that
    // pointer lives.
    std::unique_ptr<TKRMQuery> q = almacen::Abrir(Owner, Sentencia);
    if (!q || q->IsEmpty()) return nullptr;
    return q;
}

QString GeneracionTexto(const TKRMQuery &q, const char *Campo)
{
    // A column that is not in the result reads as empty text instead of raising, unlike the
    // FieldByName calls used elsewhere in these methods.
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    return f ? f->AsString() : QString();
}

// What the worker reads of its text.
struct GeneracionDatos
{
    // Keeps its own copy of the text. Values are looked up by name on each call, so the order of
    // the lines in the text is not relied on here.
    explicit GeneracionDatos(const QString &Texto) : texto(Texto) {}
    QString Valor(const char *Nombre) const { return ObtenerValorParametro(QString::fromLatin1(Nombre), texto); }
    QString texto;
};

// The header the line goes to.
struct GeneracionCabecera
{
    // Filled by reading PEDIDOC back, for a new order as for an existing one, so the line works
    // from what the table holds. Only modalidadIVASerie is set earlier, while the header is being
    // made, and it stays empty for an existing order.
    int numero = 0;
    int proveedor = 0;
    TDateTime fecha = 0;
    int moneda = 0;
    double cambio = 1;
    // The series' VAT mode when a header was made with a series in this call.
    QString modalidadIVASerie;
};

} // namespace

int TMDCompras::GeneraPedidoCompras(const QString &DatosPedido)
{
    // The line number is dropped here, so a nonzero result proves that the order exists but not
    // that its line was written. The empty options leave the messages on.
    int numero = 0, linea = 0;
    GeneraPedidoCompras(DatosPedido, numero, linea, QString());
    return numero;
}

int TMDCompras::GeneraPedidoCompras(int CodigoProveedor, int CodigoSerie, const QString &NuestroPedido,
                                    const QString &DatosArticulo, const QString &Opciones)
{
    // An extension that implements this method replaces the whole routine and gets the article
    // list in one piece under DatosArticulo. The loop further down runs only for the built-in
    // behaviour.
    if (TMDComprasExt::MetodoExtImplementado(QStringLiteral("GeneraPedidoCompras"))) {
        if (!MDComprasExt) throw ENoDisponible(QStringLiteral("TMDComprasExt.GeneraPedidoCompras"));
        int numero = 0, linea = 0;
        MDComprasExt->GeneraPedidoCompras(QStringLiteral("CodigoProveedor=") + QString::number(CodigoProveedor) + kGeneracionCRLF
                                              + QStringLiteral("CodigoSerie=") + QString::number(CodigoSerie) + kGeneracionCRLF
                                              + QStringLiteral("NuestroPedido=") + NuestroPedido + kGeneracionCRLF
                                              + QStringLiteral("DatosArticulo=") + DatosArticulo + kGeneracionCRLF,
                                          numero, linea);
        return numero;
    }
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ConvertirCantidad"));
    int numero = 0;
    // The list is copied first because replace changes the string in place. Items may be separated
    // by "·" or by line breaks: "A1|x|5·B2|y|3" gives two items, article A1 with quantity 5 and
    // article B2 with quantity 3. The middle element is not read.
    const QStringList articulos = QString(DatosArticulo).replace(QStringLiteral("·"), kGeneracionCRLF).split(kGeneracionCRLF);
    for (const QString &item : articulos) {
        // A trailing or doubled separator yields an empty piece, which must not become a line.
        if (item.isEmpty()) continue;
        const QString articulo = ObtenerElemento(0, item, QStringLiteral("|"));
        double cantidad = ConvertirTextoEnReal(ObtenerElemento(2, item, QStringLiteral("|")), QString());
        // Articles with an alternative purchase unit have their quantity converted before it
        // enters the text, so the worker prices and stores the converted figure and must not
        // convert it again.
        if (MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Compra")))
            cantidad = MDAlmacen->ConvertirCantidad(cantidad, articulo, QStringLiteral("MedidaACompra"));
        QString datos = QStringLiteral("CodigoProveedor=") + QString::number(CodigoProveedor) + kGeneracionCRLF
            + QStringLiteral("CodigoSerie=") + QString::number(CodigoSerie) + kGeneracionCRLF + QStringLiteral("NuestroPedido=")
            + NuestroPedido + kGeneracionCRLF + QStringLiteral("CodigoArticulo=") + articulo + kGeneracionCRLF
            + QStringLiteral("Cantidad=") + FloatToStr(cantidad) + kGeneracionCRLF;
        // This is what puts the whole list on one order. The first article goes without a number
        // and makes the header, say 120; the next ones carry NumeroPedido=120 and only add lines.
        // If the first call makes no header, numero is still 0 and the next article tries again.
        if (numero != 0) datos += QStringLiteral("NumeroPedido=") + QString::number(numero) + kGeneracionCRLF;
        int pedido = 0, linea = 0;
        GeneraPedidoCompras(datos, pedido, linea, Opciones);
        // A call that reports no order leaves the number already obtained in place, so one failing
        // article does not lose the order for the rest of the list or for the caller.
        if (pedido != 0) numero = pedido;
    }
    return numero;
}

void TMDCompras::GeneraPedidoCompras(const QString &DatosPedido, int &NumeroPedido, int &LineaPedido, const QString &Opciones)
{
    NumeroPedido = 0;
    LineaPedido = 0;
    if (TMDComprasExt::MetodoExtImplementado(QStringLiteral("GeneraPedidoCompras"))) {
        if (!MDComprasExt) throw ENoDisponible(QStringLiteral("TMDComprasExt.GeneraPedidoCompras"));
        MDComprasExt->GeneraPedidoCompras(DatosPedido, NumeroPedido, LineaPedido);
        return;
    }
    // These modules are needed for the line, yet they are checked before anything is written, so
    // their absence cannot leave a header behind.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ContadorLinea"));
    const bool silencioso = Opciones.contains(QLatin1String("Silencioso"));
    // The worker reports its own failures through here, so the Silencioso option mutes them in one
    // place; the caller then has only the two numbers to tell what happened.
    const auto avisar = [silencioso](const QString &Texto) {
        if (!silencioso) MensajeSegunSilencio(Texto);
    };
    const GeneracionDatos datos(DatosPedido);
    // The settings are reread on each call, so a change to numbering, carriage or order state
    // takes effect without reopening the module.
    TModuloDatos::RefrescarTabla(Parametros);
    const auto parametro = [this](const char *Campo) {
        // A closed table or an unknown column gives empty text, which the comparisons with "SI"
        // below treat as the option being off.
        const TField *f = Parametros->Active() ? Parametros->FindField(QString::fromLatin1(Campo)) : nullptr;
        return f ? f->AsString().trimmed() : QString();
    };

    QString numeroTexto = datos.Valor("NumeroPedido").trimmed();
    // Exactly "0" means no order given and leads to a new header. Other text that yields no
    // positive number, such as "00" or "abc", goes to the existing-order branch and is reported as
    // not found.
    if (numeroTexto == QLatin1String("0")) numeroTexto.clear();
    QString proveedorTexto = datos.Valor("CodigoProveedor").trimmed();
    const QString articulo = datos.Valor("CodigoArticulo").trimmed();
    const bool operacion = EsReferenciaOF(articulo);
    qint64 ordenOF = 0, secuencia = 0;
    if (operacion) {
        // "OF:1200/30" gives order 1200 and sequence 30. A part that is not a number becomes 0,
        // and the OOORDEN lookup below then decides whether such an operation exists.
        if (!GeneracionEntero(ObtenerParteReferencia(QStringLiteral("OF"), articulo), ordenOF)) ordenOF = 0;
        if (!GeneracionEntero(ObtenerParteReferencia(QStringLiteral("SEC"), articulo), secuencia)) secuencia = 0;
    }

    // The supplier: the operation's, or the article's usual one when none is given.
    std::unique_ptr<TKRMQuery> oorden, articuloFila;
    if (operacion) {
        oorden = GeneracionFila(this, QStringLiteral("SELECT CodigoProceso, CodigoComponente, NumeroOperacion FROM OORDEN "
                                                     "WHERE NumeroOrden = ")
                                          + QString::number(ordenOF) + QStringLiteral(" AND NumeroSecuencia = ")
                                          + QString::number(secuencia));
        if (!oorden) return;
        // The operation's CodigoProceso is taken as the supplier and replaces any CodigoProveedor
        // typed in the text.
        proveedorTexto = GeneracionTexto(*oorden, "CodigoProceso").trimmed();
    } else {
        // Read even when the supplier is typed, because PeriodoSuministro is needed later for the
        // delivery date. The row may be null if a supplier was given: a line with only a
        // description, or with an unknown article code, still goes on.
        articuloFila = GeneracionFila(this, QStringLiteral("SELECT Codigo, CodigoProveedor, PeriodoSuministro FROM ARTICULO "
                                                           "WHERE Codigo = ")
                                                + almacen::Literal(articulo));
        if (proveedorTexto.isEmpty()) {
            // With neither a typed supplier nor an article to take one from, the call ends without
            // a message and with both results at 0.
            if (!articuloFila) return;
            proveedorTexto = GeneracionTexto(*articuloFila, "CodigoProveedor").trimmed();
        }
    }

    GeneracionCabecera cabecera;
    if (numeroTexto.isEmpty()) {
        qint64 proveedor = 0;
        std::unique_ptr<TKRMQuery> proveedorFila;
        // Text that is not a number and a code with no row both leave proveedorFila null, so they
        // end in the same message.
        if (GeneracionEntero(proveedorTexto, proveedor))
            proveedorFila = GeneracionFila(this, QStringLiteral("SELECT * FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor));
        if (!proveedorFila) {
            avisar(QStringLiteral("¡No ha sido definido el Proveedor!"));
            return;
        }

        // The number: the next of the table, or the next of the series.
        int numero = 0;
        int formaPagoSerie = 0;
        bool conSerie = false;
        // The setting chooses between one counter for all orders and one per series. Only the
        // series path can supply its own payment method and VAT mode.
        if (parametro("SeriesPedidosC") != QLatin1String("SI")) {
            numero = ModuloDatos->ContadorLinea(QStringLiteral("PEDIDOC"), 1);
        } else {
            QString serieTexto = datos.Valor("CodigoSerie").trimmed();
            if (serieTexto.isEmpty()) {
                // The first series found is put in serieTexto before the question, as the value
                // proposed. The text is parsed and looked up afterwards like a typed one, so a
                // wrong answer ends in the message below.
                serieTexto = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM SERIE")).trimmed();
                PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie por Defecto para el Proveedor ")
                                          + GeneracionTexto(*proveedorFila, "Nombre"),
                                      serieTexto);
            }
            qint64 serie = 0;
            std::unique_ptr<TKRMQuery> serieFila;
            if (GeneracionEntero(serieTexto, serie))
                serieFila = GeneracionFila(this, QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ")
                                                     + QString::number(serie));
            // NuevoNumeroPedido is called only for a series that exists, and a negative result is
            // handled as if the series did not.
            if (serieFila) numero = NuevoNumeroPedido(int(serie));
            if (!serieFila || numero < 0) {
                avisar(QStringLiteral("¡ No existe la Serie !"));
                return;
            }
            qint64 formaPago = 0;
            // An empty or unreadable payment method becomes 0, which later means that the
            // supplier's own is used.
            formaPagoSerie = GeneracionEntero(GeneracionTexto(*serieFila, "FormaPago"), formaPago) ? int(formaPago) : 0;
            // Kept for the line's VAT and surcharge lookups, because the query that rereads the
            // header does not bring it.
            cabecera.modalidadIVASerie = GeneracionTexto(*serieFila, "ModalidadIVA");
            conSerie = true;
        }

        // The header.
        if (!AbrirEIniciarTabla(PedidoC)) {
            avisar(QStringLiteral("¡No ha sido posible grabar la cabecera del pedido!"));
            return;
        }
        try {
            PedidoC->Append();
            const auto campo = [this](const char *Nombre) { return PedidoC->FieldByName(QString::fromLatin1(Nombre)); };
            campo("NumeroPedido")->SetAsInteger(numero);
            campo("Fecha")->SetValue(Variant::fromDateTime(Date()));
            campo("CodigoProveedor")->SetAsInteger(int(proveedor));
            campo("Revision")->SetAsString(datos.Valor("Revision"));
            campo("NuestroPedido")->SetAsString(datos.Valor("NuestroPedido"));
            if (!silencioso) {
                ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Pedido:"), GeneracionTexto(*proveedorFila, "TextoAviso"));
                if (parametro("AlertaAvisosHomologacion") == QLatin1String("SI")
                    && GeneracionTexto(*proveedorFila, "Homologado").trimmed() != QLatin1String("SI"))
                    MensajeSegunSilencio(QStringLiteral("¡Proveedor No Homologado!"));
            }
            // Copied as variants under the same column name in both tables, so a null stays null.
            // A name added here must exist in PROVEEDR and in PEDIDOC.
            for (const char *nombre : {"DtoComercial", "DtoPPago", "RgoFinanciacion", "CodigoTransporte", "Nombre", "RazonSocial",
                                       "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "Incoterms",
                                       "CodigoMoneda"})
                campo(nombre)->SetValue(proveedorFila->FieldByName(QString::fromLatin1(nombre))->Value());
            // The series wins over the supplier only when it has a payment method: series 3 and
            // supplier 7 gives 3, series 0 and supplier 7 gives 7.
            if (conSerie && formaPagoSerie != 0) campo("CodigoFPago")->SetAsInteger(formaPagoSerie);
            else campo("CodigoFPago")->SetValue(proveedorFila->FieldByName(QStringLiteral("CodigoFPago"))->Value());
            const QString portes = GeneracionTexto(*proveedorFila, "TipoPortes");
            campo("TipoPortes")->SetAsString(portes.trimmed().isEmpty() ? parametro("TipoPortes") : portes);
            const int moneda = proveedorFila->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
            // The rate of the moment is stored in the header, and later lines of the order are
            // priced with that stored rate, not with the current one in MONEDA. A currency without
            // a row counts as rate 1.
            const std::unique_ptr<TKRMQuery> cambio =
                GeneracionFila(this, QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo = ") + QString::number(moneda));
            if (cambio) campo("Cambio")->SetValue(cambio->FieldByName(QStringLiteral("Cambio"))->Value());
            else campo("Cambio")->SetAsFloat(1);
            campo("DestinoContable")->SetAsString(datos.Valor("DestinoContable"));
            campo("DestinoContable2")->SetAsString(datos.Valor("DestinoContable2"));
            campo("Estado")->SetAsString(parametro("SituacionPedido"));
            campo("TipoPedido")->SetAsString(QStringLiteral("Normal"));
            campo("CodigoDireccionRecepcion")
                ->SetAsString(almacen::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM DIRRECEP ORDER BY Codigo")));
            PedidoC->Post();
            if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(PedidoC);
        } catch (const std::exception &) {
            try {
                // Cancel is needed only while the new record is still being edited. The inner try
                // keeps an error in the clean-up from escaping in place of the message below.
                if (PedidoC->State() != TDataSetState::dsBrowse) PedidoC->Cancel();
            } catch (const std::exception &) {
            }
            avisar(QStringLiteral("¡No ha sido posible grabar la cabecera del pedido!"));
            return;
        }
        // Set only after the post, so a number is never handed back for a header that failed to be
        // written.
        NumeroPedido = numero;
    } else {
        qint64 numero = 0;
        // The upper limit matters because the value is narrowed to int: 3000000000 would otherwise
        // turn into a different number and could not be reported as not found.
        if (GeneracionEntero(numeroTexto, numero) && numero > 0 && numero <= INT_MAX)
            NumeroPedido = int(numero);
        const std::unique_ptr<TKRMQuery> existente =
            NumeroPedido != 0 ? GeneracionFila(this, QStringLiteral("SELECT NumeroPedido FROM PEDIDOC WHERE NumeroPedido = ")
                                                         + QString::number(NumeroPedido))
                              : nullptr;
        if (!existente) {
            // The typed number was already placed in the result for the query, so it is cleared to
            // keep the caller from taking it for a real order.
            NumeroPedido = 0;
            avisar(QStringLiteral("¡No se ha encontrado el Número de Pedido: ") + numeroTexto + u'!');
            return;
        }
    }
    {
        // New and existing orders meet here. For an existing order the supplier, date, currency
        // and rate come from its header, and a different CodigoProveedor in the text has no effect
        // on the line.
        const std::unique_ptr<TKRMQuery> fila = GeneracionFila(
            this, QStringLiteral("SELECT NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio FROM PEDIDOC WHERE NumeroPedido = ")
                      + QString::number(NumeroPedido));
        if (!fila) return;
        cabecera.numero = NumeroPedido;
        cabecera.proveedor = fila->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
        cabecera.fecha = fila->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
        cabecera.moneda = fila->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
        cabecera.cambio = fila->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    }

    // The line, when there is something to write.
    const QString descripcion = datos.Valor("Descripcion");
    const QString cantidadTexto = datos.Valor("Cantidad");
    if (articulo.isEmpty() && descripcion.isEmpty() && ConvertirTextoEnReal(cantidadTexto, QString()) == 0) return;
    const bool ampliada = ModuloDatos->ParamGeneralesIncorporarDAmpliadaCompra
        && ModuloDatos->ParamGeneralesIncorporarDAmpliadaCompra->AsString().trimmed() == QLatin1String("SI");
    // A line table that does not open is a line that cannot be written, as for the header.
    if (!AbrirEIniciarTabla(LPedidoC)) {
        avisar(QStringLiteral("¡No ha sido posible grabar la línea del pedido!"));
        return;
    }
    int linea = 0;
    try {
        // Everything up to Confirmar belongs to this unit. On an exception it is destroyed before
        // the catch body runs, so the clean-up there works on data already undone.
        genemodu::UnidadTrabajo unidad;
        linea = ModuloDatos->ContadorLineaDocumento(QStringLiteral("LPEDIDOC"), QString::number(cabecera.numero), 1, -1, -1);
        LPedidoC->Append();
        const auto campo = [this](const char *Nombre) { return LPedidoC->FieldByName(QString::fromLatin1(Nombre)); };
        campo("NumeroPedido")->SetAsInteger(cabecera.numero);
        campo("Linea")->SetAsInteger(linea);
        campo("Fecha")->SetValue(Variant::fromDateTime(cabecera.fecha));
        campo("CodigoProveedor")->SetAsInteger(cabecera.proveedor);
        campo("CodigoArticulo")->SetAsString(articulo);
        campo("Version")->SetAsString(datos.Valor("Version"));
        // The quantity is assigned as text and read back as a number further down, so pricing uses
        // the value the field holds.
        campo("Cantidad")->SetAsString(cantidadTexto);
        campo("Cantidad2")->SetAsString(datos.Valor("Cantidad2"));
        // The series' VAT mode is passed only when this call made the header with a series;
        // otherwise it is empty and the supplier and article are what the lookup has to go by.
        campo("PorcentajeIVA")->SetAsFloat(MDAlmacen->PorcentajeIVACompra(cabecera.proveedor, articulo, cabecera.modalidadIVASerie));
        campo("PorcentajeRgo")->SetAsFloat(MDAlmacen->PorcentajeRgoCompra(cabecera.proveedor, articulo, cabecera.modalidadIVASerie));
        campo("Descripcion")->SetAsString(descripcion);
        if (ampliada) campo("DescripcionAmpliada")->SetAsString(datos.Valor("DescripcionAmpliada").replace(QStringLiteral("·"), kGeneracionCRLF));
        const QString precioTexto = datos.Valor("Precio");
        double precio = 0;
        // The typed price is provisional: the rules below may replace it, and the field is written
        // again with the final one. Unreadable text counts as 0.
        if (GeneracionReal(precioTexto, precio)) campo("Precio")->SetAsFloat(precio);
        else precio = 0;
        double dtos[3] = {0, 0, 0};
        const double cantidad = campo("Cantidad")->AsFloat();

        if (operacion) {
            const QString componente = GeneracionTexto(*oorden, "CodigoComponente");
            const int numeroOperacion = oorden->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger();
            // The route is stored on the manufacturing order, not on the operation row, so it
            // needs its own lookup before the agreement can be searched.
            const QString ruta = ConvertirVariantEnCadena(GeneracionElemento(
                ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ORDEN"), QString::number(ordenOF), QStringLiteral("CodigoRuta")), 0));
            const Variant especificacion = MDAlmacen->MirarEspecificacionOperacion(
                cabecera.proveedor, componente, ruta, numeroOperacion, int(ordenOF), int(secuencia),
                QStringLiteral("Descripcion;DescripcionAmpliada;Precio"), 0);
            if (especificacion.isArray()) {
                const QString d = ConvertirVariantEnCadena(GeneracionElemento(especificacion, 0));
                const QString a = ConvertirVariantEnCadena(GeneracionElemento(especificacion, 1));
                const double p = ConvertirVariantEnReal(GeneracionElemento(especificacion, 2));
                // For operations a description in the agreement replaces the typed one, whereas
                // the article branch uses the agreement's only when none was typed.
                if (!d.isEmpty()) campo("Descripcion")->SetAsString(d);
                if (!a.isEmpty() && ampliada) campo("DescripcionAmpliada")->SetAsString(a);
                if (p != 0) precio = p;
            }
            const double rango = ConvertirVariantEnReal(GeneracionElemento(
                MDAlmacen->MirarEspecificacionRangoOperacion(cabecera.proveedor, componente, ruta, numeroOperacion, int(ordenOF),
                                                             int(secuencia), cabecera.fecha, cantidad, cabecera.cambio, 0),
                0));
            // For operations each later source wins when it is not zero: typed price, then
            // agreement, then quantity range. Typed 10, agreement 12 and no range price gives 12,
            // so a typed price is only a fallback here.
            if (rango != 0) precio = rango;
            const double lote = ConvertirTextoEnReal(datos.Valor("CantidadLote"), QString());
            // The price is spread over the lots, counting a partial one as whole. Quantity 250
            // with lots of 100 gives 2 full lots and 50 left over, so 3, and a price of 90 becomes
            // 30. Without a lot size the price stays as it is, and a zero quantity gives zero
            // lots, which must not be divided by.
            if (lote > 0) {
                double lotes = std::trunc(cantidad / lote);
                if (cantidad - lotes * lote != 0) lotes += 1;
                if (lotes != 0) precio = precio / lotes;
            }
        } else {
            // Decided by the text, not by its value: a typed "0" keeps the agreement and range
            // prices out, but being zero it still falls through to the last purchase price.
            const bool sinPrecio = precioTexto.trimmed().isEmpty();
            const Variant especificacion = MDAlmacen->MirarEspecificacionProveedor(
                cabecera.proveedor, articulo, QStringLiteral("Descripcion;DescripcionAmpliada;PrecioCompra"), cabecera.cambio);
            if (especificacion.isArray()) {
                if (descripcion.isEmpty()) {
                    campo("Descripcion")->SetAsString(ConvertirVariantEnCadena(GeneracionElemento(especificacion, 0)));
                    if (ampliada)
                        campo("DescripcionAmpliada")->SetAsString(ConvertirVariantEnCadena(GeneracionElemento(especificacion, 1)));
                }
                if (sinPrecio) precio = ConvertirVariantEnReal(GeneracionElemento(especificacion, 2));
            }
            const Variant rango = MDAlmacen->MirarEspecificacionRangoProveedor(cabecera.proveedor, articulo, cabecera.fecha,
                                                                               cantidad, cabecera.cambio);
            if (rango.isArray()) {
                // The range price replaces the agreement's, while its three discounts apply even
                // to a typed price. An answer of 9.5, 5, 2, 0 gives price 9.5 with discounts 5, 2
                // and 0; with 8 typed, the price is 8 with the same discounts.
                if (sinPrecio) precio = ConvertirVariantEnReal(GeneracionElemento(rango, 0));
                for (int i = 0; i < 3; ++i) dtos[i] = ConvertirVariantEnReal(GeneracionElemento(rango, i + 1));
            }
            // The last resort, reached whenever the sources above have left the price at zero.
            if (precio == 0) precio = MDAlmacen->UltimoPrecioCompra(articulo, QStringLiteral("PrecioBruto"));
        }
        double dto1 = 0;
        // A typed first discount replaces only the first; the second and third still come from the
        // range. A typed "0" is a valid number and so removes the first discount.
        if (GeneracionReal(datos.Valor("Dto1"), dto1)) dtos[0] = dto1;
        campo("Precio")->SetAsFloat(precio);
        campo("Dto1")->SetAsFloat(dtos[0]);
        campo("Dto2")->SetAsFloat(dtos[1]);
        campo("Dto3")->SetAsFloat(dtos[2]);
        // Must follow every price and discount rule, since it uses their final values. The
        // header's currency is passed along with them.
        campo("Importe")->SetAsFloat(MDAlmacen->CalculaImporteLinea(cantidad, precio, dtos[0], dtos[1], dtos[2], cabecera.moneda));

        const QString fechaEntrega = datos.Valor("FechaEntrega");
        if (!fechaEntrega.trimmed().isEmpty()) {
            campo("FechaEntrega")->SetAsString(fechaEntrega);
        } else if (articuloFila) {
            // Without a typed date, the delivery date is the order date plus the article's supply
            // period in days: an order of the 10th with a period of 7 is due on the 17th.
            // Operation lines have no article row, so they get no calculated date.
            const int periodo = articuloFila->FieldByName(QStringLiteral("PeriodoSuministro"))->AsInteger();
            if (periodo > 0) campo("FechaEntrega")->SetValue(Variant::fromDateTime(cabecera.fecha + periodo));
        }
        campo("Estado")->SetAsString(QStringLiteral("Pendiente"));
        campo("Destino")->SetAsString(datos.Valor("Destino"));
        campo("DestinoContable")->SetAsString(datos.Valor("DestinoContable"));
        campo("DestinoContable2")->SetAsString(datos.Valor("DestinoContable2"));
        LPedidoC->Post();
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(LPedidoC);
        if (operacion) {
            if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion.GenerarPartePorDefecto"));
            // One reading of the clock serves as both times of the report, and both of its dates
            // are the order's date.
            const TDateTime ahora = Time();
            // The line and its operation's starting report are written together or not at all.
            if (!MDProduccion->GenerarPartePorDefecto(0, int(ordenOF), int(secuencia), cabecera.fecha, ahora, cabecera.fecha, ahora,
                                                      QStringLiteral("Iniciar Operacion")))
                Abort();
        }
        // Must stay the last step of the block: leaving it earlier, by any exception, discards the
        // line and the report together.
        unidad.Confirmar();
    } catch (const std::exception &) {
        try {
            if (LPedidoC->State() != TDataSetState::dsBrowse) LPedidoC->Cancel();
            // The line may already have been posted when a later step failed, so the open table is
            // reread to drop a row that the database no longer has.
            TModuloDatos::RefrescarTabla(LPedidoC);
        } catch (const std::exception &) {
        }
        avisar(QStringLiteral("¡No ha sido posible grabar la línea del pedido!"));
        return;
    }
    // Reported only after the unit is confirmed, so a nonzero line number stands for a line that
    // was kept.
    LineaPedido = linea;
}
