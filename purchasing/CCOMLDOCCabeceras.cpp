// TfCCOMLDOC: the header rows of Temporal, one per order of the chosen ranges, each followed by
// its lines. Look-ups that find nothing leave their columns null; a value that does not fit its
// column is left out on its own.
#include "purchasing/CCOMLDOC.h"

#include "purchasing/CCOMLDOCValores.h"
#include "purchasing/CCommodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

#include <QCoreApplication>

#include <memory>
#include "platform/rtl/Crlf.h"

using namespace ccomldoc;

namespace {


// The first order number a line holds: the "OF" part of its article, or the document of a
// "UC:"/"UE:" destination; null otherwise.
Variant PrimerNumeroOrden(const TDataSet *Linea)
{
    // The article takes precedence: Destino is examined only when the article has no "OF:". A
    // reference that is present but not numeric gives 0, whereas no reference gives null, and the
    // caller writes the 0 but skips the null.
    const QString articulo = TextoCampo(Linea, "CodigoArticulo");
    const QString destino = TextoCampo(Linea, "Destino");
    if (articulo.contains(QLatin1String("OF:")))
        return Variant(EnteroODefecto(ObtenerParteReferencia(QStringLiteral("OF"), articulo), 0));
    // The document part may have several elements separated by slashes, and the first is the
    // number: "1250/3" gives 1250.
    if (destino.contains(QLatin1String("UC:")) || destino.contains(QLatin1String("UE:")))
        return Variant(EnteroODefecto(ObtenerElemento(0, ObtenerParteReferencia(QStringLiteral("Doc"), destino),
                                                      QStringLiteral("/")), 0));
    return Variant::null();
}

} // namespace

// Builds the definition of the header table from a list of name, type and size. The names are the
// ones GenerarCabecerasPedidos writes to, so a column added or renamed here needs the matching
// change there.
QString TfCCOMLDOC::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroPedido/ftInteger/0/*", "NumeroCopias/ftSmallInt/0", "CodigoImpreso/ftString/20",
        "FechaPedido/ftDateTime/0", "CodigoProveedor/ftInteger/0", "NombreProveedor/ftString/40",
        "RazonSocialProveedor/ftString/100", "DireccionProveedor/ftString/100", "CodigoPostalProveedor/ftString/20",
        "PoblacionProveedor/ftString/40", "ProvinciaProveedor/ftString/40", "PaisProveedor/ftString/40",
        "Membrete/ftMemo/10", "CIFProveedor/ftString/30", "CodigoDireccionRecepcion/ftString/10",
        "NombreRecepcion/ftString/40", "RazonSocialRecepcion/ftString/100", "DireccionRecepcion/ftString/100",
        "CodigoPostalRecepcion/ftString/20", "PoblacionRecepcion/ftString/40", "ProvinciaRecepcion/ftString/40",
        "PaisRecepcion/ftString/40", "TelefonoRecepcion/ftString/30", "FaxRecepcion/ftString/30",
        "PersonaContactoRecepcion/ftString/40", "CodigoFPago/ftSmallInt/0", "DescripcionFPago/ftString/40",
        "CodigoMoneda/ftSmallInt/0", "DescripcionMoneda/ftString/40", "AbreviaturaMoneda/ftString/5",
        "Cambio/ftFloat/0", "CodigoTransporte/ftFloat/0", "NombreTransporte/ftString/40", "TipoPortes/ftString/10",
        "Incoterms/ftString/40", "EstadoGlobal/ftString/10", "DtoPPago/ftFloat/0", "ImporteDtoPPago/ftFloat/0",
        "RgoFinanciacion/ftFloat/0", "ImporteRgoFinanciacion/ftFloat/0", "DtoComercial/ftFloat/0",
        "ImporteDtoComercial/ftFloat/0", "DtoEspecial/ftFloat/0", "ImporteDtoEspecial/ftFloat/0",
        "ImporteAnticipo/ftFloat/0", "Subtotal/ftFloat/0", "BaseImponible/ftFloat/0", "Impuestos/ftFloat/0",
        "TotalPedido/ftFloat/0", "Observaciones/ftMemo/10", "TipoPedido/ftString/15", "RealizadoPor/ftSmallInt/0",
        "NombreRealizadoPor/ftString/40", "AprobadoPor/ftSmallInt/0", "NombreAprobadoPor/ftString/40",
        "DiaPago1/ftSmallInt/0", "DiaPago2/ftSmallInt/0", "DiaPago3/ftSmallInt/0", "EjercicioPedido/ftSmallInt/0",
        "PrimerNumeroOrden/ftInteger/0", "Revision/ftString/10", "RegistradoPor/ftSmallInt/0",
        "NombreRegistradoPor/ftString/40", "UrlDeCA/ftString/255"};
    QString script = QStringLiteral("Tabla Temporal") + kCRLF;
    int n = 1;
    for (const char *c : columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    // NumeroPedido alone is the primary key, so an order can have one header row at most.
    return script + QStringLiteral("/I/1/<Primary>/NumeroPedido") + kCRLF;
}

// Fills both engine tables. For each order it appends a header, completes it in numbered steps
// from the order itself, the supplier, the reception address, the code tables, the responsibility
// record and the totals, posts it and then has GenerarLineasPedido write the lines. Later steps
// may overwrite earlier ones: copies and payment days start with general values that the
// supplier's data replaces. It runs as the Rellenar callback set in pbListarClick, and expects the
// selection to have passed DatosListadoOK.
void TfCCOMLDOC::GenerarCabecerasPedidos(TfGENELIMP &Motor)
{
    TKRMTable *cab = Motor.Temporal;
    // Emptied before the query is tried, so a statement that fails leaves nothing of an earlier
    // run to print.
    cab->EmptyTable();
    Motor.LTemporal->EmptyTable();
    // The ranges were checked: they are written as the numbers and dates they are.
    const auto fecha = [](const TEdit *e) { return ConvertirVariantEnTexto(Variant::fromDateTime(StrToDate(e->Text().trimmed())), QString()); };
    auto pedidos = std::make_unique<TKRMQuery>(nullptr);
    // All bounds are inclusive and joined by AND, so an order has to fall within the number,
    // supplier and date ranges at once.
    pedidos->SetSQLText(QStringLiteral("SELECT * FROM PEDIDOC WHERE NumeroPedido >= ") + QString::number(EnteroDe(DesdeNumeroPedido))
                        + QStringLiteral(" AND NumeroPedido <= ") + QString::number(EnteroDe(HastaNumeroPedido))
                        + QStringLiteral(" AND CodigoProveedor >= ") + QString::number(EnteroDe(DesdeProveedor))
                        + QStringLiteral(" AND CodigoProveedor <= ") + QString::number(EnteroDe(HastaProveedor))
                        + QStringLiteral(" AND Fecha >= ") + fecha(DesdeFecha) + QStringLiteral(" AND Fecha <= ")
                        + fecha(HastaFecha));
    if (!TModuloDatos::EjecutarQuery(pedidos.get(), QStringLiteral("Open"))) return;
    // Cleared before the loop so that a cancellation left over from another run does not stop this
    // one at its first order.
    ListadoCancelado = false;
    // Copies, separator and pricing are read once, before the loop. Events are processed between
    // orders, and reading them here keeps these three the same for the whole run.
    const QString copias = NumeroCopias->Text();
    const QString separadorCRLF = ModuloDatos ? ModuloDatos->ParamGeneralesCaracterSeparadorCRLF->AsString() : QString();
    const bool valorados = ListarPedidosValorados->Checked();
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next()) {
        // 1.
        QCoreApplication::processEvents();
        // Tested before a row is appended, so cancelling never leaves a half-written header;
        // orders already finished stay in the tables with their lines.
        if (ListadoCancelado) break;
        // 2.
        const int numero = pedidos->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger();
        const int proveedor = pedidos->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
        const QString codigoProveedor = QString::number(proveedor);
        // Opens the header row. Everything written to cab from here on goes into it until the Post
        // at the end of the pass.
        cab->Append();
        Escribir(cab, QStringLiteral("NumeroPedido"), Variant(numero));
        Copiar(cab, pedidos.get(), {"Revision"});
        Escribir(cab, QStringLiteral("FechaPedido"), pedidos->FieldByName(QStringLiteral("Fecha"))->Value());
        Escribir(cab, QStringLiteral("CodigoProveedor"), Variant(proveedor));
        // A typed "3" gives 3 copies. "Por Proveedor" is not a number and gives 1, which stands
        // unless the supplier's own figure replaces it below.
        Escribir(cab, QStringLiteral("NumeroCopias"), Variant(EnteroODefecto(copias, 1)));
        // Name and address come from the order row, not from PROVEEDR, so the document shows what
        // was stored with the order even if the supplier's record differs.
        const struct
        {
            const char *destino, *origen;
        } direccion[] = {{"NombreProveedor", "Nombre"},           {"RazonSocialProveedor", "RazonSocial"},
                         {"DireccionProveedor", "Direccion"},     {"CodigoPostalProveedor", "CodigoPostal"},
                         {"PoblacionProveedor", "Poblacion"},     {"ProvinciaProveedor", "Provincia"},
                         {"PaisProveedor", "Pais"}};
        for (const auto &d : direccion)
            Escribir(cab, QString::fromLatin1(d.destino), pedidos->FieldByName(QString::fromLatin1(d.origen))->Value());
        // The address block as one text of five lines; postal code and town share a line, as do
        // province and country.
        QString membrete = TextoCampo(pedidos.get(), "Nombre") + kCRLF + TextoCampo(pedidos.get(), "RazonSocial") + kCRLF
                           + TextoCampo(pedidos.get(), "Direccion") + kCRLF + TextoCampo(pedidos.get(), "CodigoPostal") + u' '
                           + TextoCampo(pedidos.get(), "Poblacion") + kCRLF + TextoCampo(pedidos.get(), "Provincia") + u' '
                           + TextoCampo(pedidos.get(), "Pais");
        // Stored fields can carry a configured separator in place of line breaks. It is converted
        // before the next step so that the breaks it yields are collapsed too. The test is needed
        // because QString::replace with an empty search text would insert a break at every
        // position.
        if (!separadorCRLF.isEmpty()) membrete.replace(separadorCRLF, kCRLF);
        // Closes the gaps left by empty fields: without RazonSocial the text has two breaks in a
        // row between Nombre and Direccion, and one remains.
        membrete = ReemplazarTodo(kCRLF + kCRLF, kCRLF, static_cast<const QString &>(membrete));
        Escribir(cab, QStringLiteral("Membrete"), Variant(membrete));
        // Empty means not decided yet. Without this reset, the setting of the previous order's
        // supplier would carry over to this one.
        PedidoValoradoProveedor.clear();
        // General payment days as a starting value. A supplier found in PROVEEDR has all three
        // overwritten in the next step.
        if (MDCompras && MDCompras->Parametros && MDCompras->Parametros->Active())
            for (const char *dia : {"DiaPago1", "DiaPago2", "DiaPago3"})
                Escribir(cab, QString::fromLatin1(dia), MDCompras->Parametros->FieldByName(QString::fromLatin1(dia))->Value());
        // 3.
        if (ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PROVEEDR"), codigoProveedor, QString())) {
            // Shared tail of the supplier look-ups. The code is the decimal text of an integer, so
            // it needs no quotes.
            const QString donde = QStringLiteral(" FROM PROVEEDR  WHERE Codigo = ") + codigoProveedor;
            EscribirTexto(cab, QStringLiteral("CIFProveedor"), Consultar(QStringLiteral("SELECT CIF") + donde));
            // The supplier's figure counts only while the control holds the marker; a typed number
            // wins. If the figure is empty or not numeric, TryStrToInt fails and the 1 written
            // earlier remains.
            if (copias == QLatin1String("Por Proveedor")) {
                int n = 0;
                if (TryStrToInt(Consultar(QStringLiteral("SELECT NumeroCopias") + donde).trimmed(), n))
                    Escribir(cab, QStringLiteral("NumeroCopias"), Variant(n));
            }
            // Read once and used twice: for the name of the format and, further down, for the
            // supplier's pricing setting.
            const QString instrucciones = Consultar(QStringLiteral("SELECT Instrucciones") + donde);
            // A device text such as "PDF:" plus a path selects the e-mail format parameter, any
            // other value the ordinary one.
            const bool correo = ImpresoraIncondicional.left(3) == QLatin1String("PDF");
            // Only a format that exists is named: the others print with the one chosen here.
            const QString impreso = ObtenerValorParametro(correo ? QStringLiteral("ImpresoPedidoProveedorEMail")
                                                                 : QStringLiteral("ImpresoPedidoProveedor"),
                                                          instrucciones);
            if (!impreso.isEmpty() && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("IMPRESO"), impreso, QString()))
                Escribir(cab, QStringLiteral("CodigoImpreso"), Variant(impreso));
            // One call fetches the three days together. A result that is not an array, or an
            // unreadable element, becomes 0 instead of keeping the general day.
            const Variant dias = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("PROVEEDR"), codigoProveedor,
                                                                   QStringLiteral("DiaPago1;DiaPago2;DiaPago3"));
            for (int i = 0; i < 3; ++i)
                Escribir(cab, QStringLiteral("DiaPago%1").arg(i + 1),
                         Variant(dias.isArray() && i < dias.count() ? EnteroODefecto(dias[i].toString(), 0) : 0));
            // With the box clear the supplier's setting is not read, the text stays empty and the
            // next step decides from the form alone.
            if (ListarPedidosValoradosDependiendoProveedor->Checked())
                PedidoValoradoProveedor = ObtenerValorParametro(QStringLiteral("PedidosValorados"), instrucciones);
        }
        // 4.
        if (PedidoValoradoProveedor.isEmpty()) PedidoValoradoProveedor = valorados ? QStringLiteral("SI") : QStringLiteral("NO");
        // Both conditions must hold, so a supplier can switch prices off but not on. Box ticked
        // and "NO" gives an order without prices; box clear and "SI" does too. The result governs
        // the totals below and is passed to GenerarLineasPedido.
        const bool valorado = valorados && PedidoValoradoProveedor == QLatin1String("SI");
        // 5.
        const QString recepcion = TextoCampo(pedidos.get(), "CodigoDireccionRecepcion");
        Escribir(cab, QStringLiteral("CodigoDireccionRecepcion"), Variant(recepcion));
        // The answer is text: rows separated by line breaks, columns by "|". The order of the
        // columns selected must match the list of destinations below, since they are paired by
        // position. The code is text, so it is quoted.
        const QString filaRecepcion = Consultar(
            QStringLiteral("SELECT Nombre, RazonSocial, Direccion, CodigoPostal, Poblacion, Provincia, Pais, Telefono, Fax, "
                           "PersonaContacto  FROM DIRRECEP  WHERE Codigo = ")
            + Entrecomillar(recepcion));
        if (!filaRecepcion.isEmpty()) {
            const char *const columnas[] = {"NombreRecepcion",    "RazonSocialRecepcion", "DireccionRecepcion",
                                            "CodigoPostalRecepcion", "PoblacionRecepcion", "ProvinciaRecepcion",
                                            "PaisRecepcion",      "TelefonoRecepcion",    "FaxRecepcion",
                                            "PersonaContactoRecepcion"};
            // Only the first row is used.
            const QString fila = filaRecepcion.section(kCRLF, 0, 0);
            // The limit of 10 has to equal both the number of columns selected and the length of
            // the list. Element 3, for instance, is CodigoPostal and goes to
            // CodigoPostalRecepcion.
            for (int i = 0; i < 10; ++i)
                EscribirTexto(cab, QString::fromLatin1(columnas[i]), ObtenerElemento(i, fila, QStringLiteral("|")));
        }
        // 6.
        const auto codigo = [&](const char *c) { return QString::number(pedidos->FieldByName(QString::fromLatin1(c))->AsInteger()); };
        Copiar(cab, pedidos.get(), {"CodigoFPago", "CodigoMoneda", "Cambio", "CodigoTransporte"});
        // The look-ups of this step take their code through AsInteger, so it reaches the statement
        // as plain digits.
        EscribirTexto(cab, QStringLiteral("DescripcionFPago"),
                      Consultar(QStringLiteral("SELECT Descripcion  FROM FPAGO  WHERE Codigo = ") + codigo("CodigoFPago")));
        // Description and abbreviation come from one query; the first row is kept and split at
        // "|".
        const QString moneda = Consultar(QStringLiteral("SELECT Descripcion, Abreviatura  FROM MONEDA  WHERE Codigo = ")
                                         + codigo("CodigoMoneda"))
                                   .section(kCRLF, 0, 0);
        if (!moneda.isEmpty()) {
            EscribirTexto(cab, QStringLiteral("DescripcionMoneda"), ObtenerElemento(0, moneda, QStringLiteral("|")));
            EscribirTexto(cab, QStringLiteral("AbreviaturaMoneda"), ObtenerElemento(1, moneda, QStringLiteral("|")));
        }
        EscribirTexto(cab, QStringLiteral("NombreTransporte"),
                      Consultar(QStringLiteral("SELECT Nombre  FROM TRANSPRT  WHERE Codigo = ") + codigo("CodigoTransporte")));
        // 7.
        Copiar(cab, pedidos.get(), {"TipoPortes", "Incoterms", "TipoPedido", "Observaciones"});
        // Written separately because the column is called Estado in the order, while Copiar uses
        // one name for both sides.
        Escribir(cab, QStringLiteral("EstadoGlobal"), pedidos->FieldByName(QStringLiteral("Estado"))->Value());
        // 8.
        if (ModuloDatos) {
            // This list is both the request and the destination: element i of the answer goes to
            // the i-th name, so its order may change but the names must exist in the header table.
            const QString campos = QStringLiteral("RealizadoPor;AprobadoPor;NombreRealizadoPor;NombreAprobadoPor;RegistradoPor;"
                                                  "NombreRegistradoPor");
            // The key of the record is the order number followed by a bar, such as "1250|".
            const Variant resp = ModuloDatos->MirarRegistroResponsabilidad(QStringLiteral("PEDIDOC"),
                                                                          QString::number(numero) + u'|', campos);
            // Empty elements are skipped, which leaves their columns null.
            if (resp.isArray())
                for (int i = 0; i < resp.count(); ++i)
                    if (!resp[i].isNullOrEmpty()) Escribir(cab, ObtenerElemento(i, campos, QStringLiteral(";")), resp[i]);
        }
        // 9.
        if (valorado) {
            // Discounts, charges and totals are written for valued orders only; for the others
            // these columns stay null.
            Copiar(cab, pedidos.get(), {"DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial", "ImporteAnticipo"});
            if (MDCompras) {
                TTotalesPedidoC t;
                // The calculation fills t from the order number. The lines filter is not passed to
                // it, so choosing some lines does not narrow what it is asked for.
                MDCompras->CalculaTotalesPedido(numero, false, t);
                const struct
                {
                    const char *columna;
                    double valor;
                } totales[] = {{"ImporteDtoComercial", t.ImporteDtoComercial},
                               {"ImporteDtoEspecial", t.ImporteDtoEspecial},
                               {"ImporteDtoPPago", t.ImporteDtoPPago},
                               {"ImporteRgoFinanciacion", t.ImporteRgoFinanciacion},
                               {"Subtotal", t.Subtotal},
                               {"BaseImponible", t.BaseImponible},
                               {"Impuestos", t.Impuestos},
                               {"TotalPedido", t.TotalPedido}};
                // The names differ from the members just by being text, which is why the table
                // above pairs them explicitly.
                for (const auto &x : totales) Escribir(cab, QString::fromLatin1(x.columna), Variant(x.valor));
            }
        }
        // 10.
        const Variant fechaPedido = pedidos->FieldByName(QStringLiteral("Fecha"))->Value();
        // An order without a date keeps EjercicioPedido null; one dated 15/3/2024 gets 2024.
        if (!fechaPedido.isNullOrEmpty()) {
            int anio = 0, mes = 0, dia = 0;
            DecodeDate(fechaPedido.toDateTime(), anio, mes, dia);
            Escribir(cab, QStringLiteral("EjercicioPedido"), Variant(anio));
        }
        // 11.
        auto primera = std::make_unique<TKRMQuery>(nullptr);
        // Equal bounds select this order alone. The lines filter applies here as well, so the
        // number comes from a line chosen for printing.
        primera->SetSQLText(QStringLiteral("SELECT * FROM LPEDIDOC WHERE NumeroPedido >= ") + QString::number(numero)
                            + QStringLiteral(" AND NumeroPedido <= ") + QString::number(numero) + FiltroLineasAImprimir());
        // Only the first row returned is examined: if it holds no order number, the following ones
        // are not tried.
        if (TModuloDatos::EjecutarQuery(primera.get(), QStringLiteral("Open,Silencio")) && !primera->Eof()) {
            const Variant orden = PrimerNumeroOrden(primera.get());
            if (!orden.isNull()) Escribir(cab, QStringLiteral("PrimerNumeroOrden"), orden);
        }
        // 12.
        const QString deca = Consultar(QStringLiteral("SELECT TOP 1 NumeroDocumento FROM LDECA  WHERE TipoDocumentoAux = ")
                                       + Entrecomillar(QStringLiteral("Compras")) + QStringLiteral("   AND NumeroDocumentoAux = ")
                                       + Entrecomillar(QString::number(numero)))
                                 .section(kCRLF, 0, 0);
        // With no linked document the column receives the word null as ordinary text, not a
        // database null, so a format that tests this column has to compare with that word.
        if (deca.isEmpty())
            Escribir(cab, QStringLiteral("UrlDeCA"), Variant(QStringLiteral("null")));
        else
            EscribirTexto(cab, QStringLiteral("UrlDeCA"),
                          Consultar(QStringLiteral("SELECT Ubicacion FROM DOCUTRON  WHERE NombreTabla = ")
                                    + Entrecomillar(QStringLiteral("DECA")) + QStringLiteral("   AND Nombre = ")
                                    + Entrecomillar(QStringLiteral("pdfURL")) + QStringLiteral("   AND ClaveTabla = ")
                                    + Entrecomillar(deca))
                              .section(kCRLF, 0, 0));
        // 13.
        cab->Post();
        // Called after the header has been posted, so the lines are added under a finished row.
        // Pricing is passed as the combined result, because PedidoValoradoProveedor can still read
        // "SI" when the form's own box is clear.
        GenerarLineasPedido(Motor, numero, valorado);
    }
}
