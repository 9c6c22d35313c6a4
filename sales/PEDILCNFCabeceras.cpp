// TfPEDILCNF: the engine's Temporal, one header row per selected order, each followed by its
// lines. Look-ups that find nothing leave their columns null; a value that does not fit its
// column is left out on its own.
#include "sales/PEDILCNF.h"

#include "sales/PEDILCNFValores.h"
#include "sales/Pedimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"

#include <QCoreApplication>

#include <memory>

using namespace pedilcnf;

// Fills the print engine's two temporary tables for a run. The script here defines the header
// table, whose column names are the ones GenerarCabecera writes to, so both must change together.
// GenerarDocumentos empties the tables, walks the selected orders and, for each one, has
// GenerarCabecera post the header before the lines are added. A header is built from the order
// itself first, then from look-ups by code, and finally, for a valued listing, from the calculated
// totals.
QString TfPEDILCNF::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroRegistro/ftInteger/0/*", "NumeroCopias/ftSmallInt/0", "CodigoImpreso/ftString/20",
        "FechaPedido/ftDateTime/0", "CodigoCliente/ftInteger/0", "Nombre/ftString/40", "RazonSocial/ftString/100",
        "Direccion/ftString/100", "CodigoPostal/ftString/20", "Poblacion/ftString/40", "Provincia/ftString/40",
        "Pais/ftString/40", "Membrete/ftMemo/10", "CIF/ftString/30", "CodigoAgente/ftSmallInt/0",
        "NombreAgente/ftString/40", "CodigoFPago/ftSmallInt/0", "DescripcionFPago/ftString/40",
        "CodigoMoneda/ftSmallInt/0", "DescripcionMoneda/ftString/40", "AbreviaturaMoneda/ftString/5",
        "Cambio/ftFloat/0", "CodigoTransporte/ftFloat/0", "NombreTransporte/ftString/40",
        "CodigoReexpedidor/ftSmallInt/0", "NombreReexpedidor/ftString/40", "Reexpedidor/ftString/40",
        "PlazoEntrega/ftString/30", "SuPedido/ftString/30", "TipoPortes/ftString/10", "TipoEmbalaje/ftString/30",
        "MarcasEmbalaje/ftString/20", "NumeroBultos/ftFloat/0", "PesoNeto/ftFloat/0", "PesoBruto/ftFloat/0",
        "Volumen/ftFloat/0", "EstadoGlobal/ftString/10", "DtoPPago/ftFloat/0", "ImporteDtoPPago/ftFloat/0",
        "RgoFinanciacion/ftFloat/0", "ImporteRgoFinanciacion/ftFloat/0", "DtoComercial/ftFloat/0",
        "ImporteDtoComercial/ftFloat/0", "DtoEspecial/ftFloat/0", "ImporteDtoEspecial/ftFloat/0",
        "ImporteEmbalaje/ftFloat/0", "ImportePortes/ftFloat/0", "ImporteAnticipo/ftFloat/0", "Subtotal/ftFloat/0",
        "BaseImponible/ftFloat/0", "Impuestos/ftFloat/0", "TotalPedido/ftFloat/0", "BaseImponible1/ftFloat/0",
        "PorcentajeIVA1/ftFloat/0", "ImporteIVA1/ftFloat/0", "PorcentajeRgo1/ftFloat/0", "ImporteRgo1/ftFloat/0",
        "BaseImponible2/ftFloat/0", "PorcentajeIVA2/ftFloat/0", "ImporteIVA2/ftFloat/0", "PorcentajeRgo2/ftFloat/0",
        "ImporteRgo2/ftFloat/0", "BaseImponible3/ftFloat/0", "PorcentajeIVA3/ftFloat/0", "ImporteIVA3/ftFloat/0",
        "PorcentajeRgo3/ftFloat/0", "ImporteRgo3/ftFloat/0", "Observaciones/ftMemo/10",
        "ObservacionesPedido/ftMemo/10", "Incoterms/ftString/40", "Seguros/ftFloat/0", "Fletes/ftFloat/0",
        "RealizadoPor/ftInteger/0", "NombreRealizadoPor/ftString/40", "FechaRealizacion/ftDateTime/0",
        "AprobadoPor/ftInteger/0", "NombreAprobadoPor/ftString/40", "FechaAprobacion/ftDateTime/0",
        "CodigoBanco/ftSmallInt/0", "CodigoResponsableCuenta/ftInteger/0", "NombreResponsableCuenta/ftString/40"};
    QString script = QStringLiteral("Tabla Temporal 1") + kCRLF;
    int n = 1;
    // Entry 2 becomes "/C/2/NumeroCopias/ftSmallInt/0/" followed by a line break. The counter
    // starts at 1 and has to advance once per column.
    for (const char *c : columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    // The primary index on NumeroRegistro allows one header per order, which fits a statement that
    // reads each PEDIDO row once.
    return script + QStringLiteral("/I/1/<Primary>/NumeroRegistro") + kCRLF;
}

void TfPEDILCNF::GenerarDocumentos(TfGENELIMP &Motor)
{
    // 1.
    Motor.Temporal->EmptyTable();
    // Both tables are cleared before anything can return early, so rows of an earlier run neither
    // mix with this one nor clash with its keys.
    Motor.LTemporal->EmptyTable();
    // 2, 3, 4.
    auto pedidos = std::make_unique<TKRMQuery>(nullptr);
    pedidos->SetSQLText(SentenciaPedidos());
    // When the query cannot be opened the method returns without a message, leaving both tables
    // empty.
    if (!TModuloDatos::EjecutarQuery(pedidos.get(), QStringLiteral("Open,Silencio"))) return;
    // Reset before the loop; a cancellation left over from an earlier run would otherwise stop
    // this one before its first order.
    ListadoCancelado = false;
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next()) {
        // Lets pending clicks be handled, so that a cancel request can set ListadoCancelado before
        // the test below. The flag is looked at only between orders: an order already started gets
        // its header and its lines, and the orders written so far stay in the tables.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        GenerarCabecera(Motor, pedidos.get());
        // The header has been posted by now. The customer code comes from the order row, the same
        // source GenerarCabecera uses.
        GenerarLineasPedido(Motor, pedidos->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(),
                            pedidos->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger());
    }
}

// Builds one row between Append and Post. The order is read from the query's current record, which
// this method does not move. Failures in the responsibility and bank look-ups are caught, so they
// cost only their own columns and the row is still posted.
void TfPEDILCNF::GenerarCabecera(TfGENELIMP &Motor, TDataSet *Pedido)
{
    TKRMTable *cab = Motor.Temporal;
    // When the box is unchecked, step 7 is skipped and the discount, charge and total columns stay
    // null.
    const bool valorado = ListarConfirmacionesValoradas->isChecked();
    const int numero = Pedido->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
    const int cliente = Pedido->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    const QString codigoCliente = QString::number(cliente);
    // Reading the code as an integer before turning it into text means that only a number reaches
    // the WHERE clauses below.
    const auto codigo = [&](const char *c) { return QString::number(Pedido->FieldByName(QString::fromLatin1(c))->AsInteger()); };
    // Answers false when there is no ModuloDatos, so the look-ups that depend on it are skipped
    // and their columns stay null.
    const auto existe = [](const char *tabla, const QString &clave) {
        return ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QString::fromLatin1(tabla), clave, QString());
    };

    cab->Append();
    // 1.
    Escribir(cab, QStringLiteral("NumeroRegistro"), Variant(numero));
    // One copy is the starting value; step 2 replaces it when the customer has a readable number
    // of copies.
    Escribir(cab, QStringLiteral("NumeroCopias"), Variant(1));
    Escribir(cab, QStringLiteral("FechaPedido"), Pedido->FieldByName(QStringLiteral("Fecha"))->Value());
    Escribir(cab, QStringLiteral("CodigoCliente"), Variant(cliente));
    // Name and address come from the order, not from the customer record, so the confirmation
    // shows what was entered on that order.
    Copiar(cab, Pedido, {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais"});
    // Reads back from the new header row, so the address block contains the values as they were
    // stored in their columns.
    const auto parte = [cab](const char *c) { return cab->FieldByName(QString::fromLatin1(c))->AsString(); };
    QString membrete = parte("Nombre") + kCRLF + parte("RazonSocial") + kCRLF + parte("Direccion") + kCRLF + parte("CodigoPostal")
                       + u' ' + parte("Poblacion") + kCRLF + parte("Provincia") + u' ' + parte("Pais");
    // The configured separator stands for a line break inside a field: with "#" as separator, an
    // address "A#B" takes two lines. This has to precede the next replacement, because it can
    // itself produce empty lines.
    const QString separador = ModuloDatos ? ModuloDatos->ParamGeneralesCaracterSeparadorCRLF->AsString() : QString();
    if (!separador.isEmpty()) membrete = ReemplazarTodo(separador, kCRLF, static_cast<const QString &>(membrete));
    // Closes the gaps left by empty fields. With no RazonSocial, the name is followed by two line
    // breaks, which become one, and the address moves up directly below the name.
    membrete = ReemplazarTodo(kCRLF + kCRLF, kCRLF, static_cast<const QString &>(membrete));
    Escribir(cab, QStringLiteral("Membrete"), Variant(membrete));
    Copiar(cab, Pedido, {"CIF"});
    // 2.
    if (existe("CLIENTE", codigoCliente)) {
        const QString donde = QStringLiteral(" FROM CLIENTE WHERE Codigo = ") + codigoCliente;
        int copias = 0;
        // Text that is not an integer, an empty result included, keeps the single copy set above:
        // "3" gives 3 and "" stays at 1. A stored 0 is a valid number and is written as 0.
        if (TryStrToInt(Consultar(QStringLiteral("SELECT CopiasPedido") + donde).trimmed(), copias))
            Escribir(cab, QStringLiteral("NumeroCopias"), Variant(copias));
        // The order's own CIF wins; the customer's is fetched only when the order has none.
        if (cab->FieldByName(QStringLiteral("CIF"))->AsString().isEmpty())
            EscribirTexto(cab, QStringLiteral("CIF"), Consultar(QStringLiteral("SELECT CIF") + donde));
        const QString instrucciones = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Instrucciones") + donde,
                                                                         QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        QString impreso = ObtenerValorParametro(QStringLiteral("ImpresoPedidoCliente"), instrucciones);
        // A device such as "PDF:" plus a path selects the customer's e-mail format. It replaces
        // the ordinary format outright: if that parameter is empty the code is empty too, with no
        // return to ImpresoPedidoCliente. An empty device keeps the ordinary one.
        if (ImpresoraIncondicional.left(3) == QLatin1String("PDF"))
            impreso = ObtenerValorParametro(QStringLiteral("ImpresoPedidoClienteEMail"), instrucciones);
        EscribirTexto(cab, QStringLiteral("CodigoImpreso"), impreso);
    }
    // 3.
    Copiar(cab, Pedido,
           {"CodigoAgente", "CodigoResponsableCuenta", "CodigoFPago", "CodigoMoneda", "Cambio", "CodigoTransporte",
            "CodigoReexpedidor"});
    // Each row names the column to fill, the table and field to read, and the order field that
    // holds the code. MONEDA appears twice for its two texts, and TRANSPRT serves both the carrier
    // and the forwarder. With CodigoAgente 7 the first row runs "SELECT Nombre FROM AGENTE WHERE
    // Codigo = 7".
    const struct
    {
        const char *columna, *tabla, *campo, *codigo;
    } nombres[] = {{"NombreAgente", "AGENTE", "Nombre", "CodigoAgente"},
                   {"NombreResponsableCuenta", "RESPCTA", "Nombre", "CodigoResponsableCuenta"},
                   {"DescripcionFPago", "FPAGO", "Descripcion", "CodigoFPago"},
                   {"DescripcionMoneda", "MONEDA", "Descripcion", "CodigoMoneda"},
                   {"AbreviaturaMoneda", "MONEDA", "Abreviatura", "CodigoMoneda"},
                   {"NombreTransporte", "TRANSPRT", "Nombre", "CodigoTransporte"},
                   {"NombreReexpedidor", "TRANSPRT", "Nombre", "CodigoReexpedidor"}};
    // The code is taken from the order rather than from the header row, so a name can still be
    // found when its code did not fit the column. A code without a record leaves the name null.
    for (const auto &n : nombres)
        if (existe(n.tabla, codigo(n.codigo)))
            EscribirTexto(cab, QString::fromLatin1(n.columna),
                          Consultar(QStringLiteral("SELECT %1 FROM %2 WHERE Codigo = ")
                                        .arg(QLatin1String(n.campo), QLatin1String(n.tabla))
                                    + codigo(n.codigo)));
    // 4.
    Copiar(cab, Pedido,
           {"PlazoEntrega", "SuPedido", "TipoEmbalaje", "MarcasEmbalaje", "NumeroBultos", "PesoNeto", "PesoBruto", "Volumen",
            "TipoPortes", "Incoterms", "Reexpedidor", "Observaciones"});
    // Written apart from the copied columns because the names differ: the order's Estado goes into
    // EstadoGlobal.
    Escribir(cab, QStringLiteral("EstadoGlobal"), Pedido->FieldByName(QStringLiteral("Estado"))->Value());
    // Observaciones has just been copied whole; this column gets only the value of the parameter
    // "Observaciones de Pedido" found inside that same text.
    EscribirTexto(cab, QStringLiteral("ObservacionesPedido"),
                  ObtenerValorParametro(QStringLiteral("Observaciones de Pedido"), TextoCampo(Pedido, QStringLiteral("Observaciones"))));
    // 5.
    if (ModuloDatos) {
        // The list serves both as the fields to ask for and as the columns to write, matched by
        // position: value 2 goes to AprobadoPor. Each name must therefore also exist in
        // ScriptTemporal.
        const QString campos = QStringLiteral("RealizadoPor;FechaRealizacion;AprobadoPor;FechaAprobacion;NombreRealizadoPor;"
                                              "NombreAprobadoPor");
        try {
            // The record key is the order number followed by a bar, so order 1234 is looked up as
            // "1234|". A result that is not an array means there is nothing to write, and empty
            // values inside it are skipped.
            const Variant resp = ModuloDatos->MirarRegistroResponsabilidad(QStringLiteral("PEDIDO"), QString::number(numero) + u'|',
                                                                          campos);
            if (resp.isArray())
                for (int i = 0; i < resp.count(); ++i)
                    if (!resp[i].isNullOrEmpty()) Escribir(cab, campos.section(u';', i, i), resp[i]);
        } catch (const std::exception &) {
        }
    }
    // 6.
    QString banco = QStringLiteral("0");
    // Only the first line of the result is used. "12" followed by a line break gives 12; an empty
    // result, other text or an exception keeps 0. Unlike the names above, this column then holds 0
    // and not null.
    try {
        const QString r = TModuloDatos::EjecutarSentenciaADOSQL(QStringLiteral("SELECT CodigoBancoCobro FROM CLIENTE WHERE Codigo = ")
                                                                    + ConvertirVariantEnTexto(Variant(cliente), QString()),
                                                                QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        int n = 0;
        if (TryStrToInt(r.section(kCRLF, 0, 0).trimmed(), n)) banco = QString::number(n);
    } catch (const std::exception &) {
    }
    Escribir(cab, QStringLiteral("CodigoBanco"), Variant(banco.toInt()));
    // 7.
    if (valorado) {
        Copiar(cab, Pedido,
               {"DtoPPago", "RgoFinanciacion", "DtoComercial", "DtoEspecial", "ImporteAnticipo", "ImporteEmbalaje",
                "ImportePortes", "Seguros", "Fletes"});
        // Without the orders module the copied rates and charges remain, and the calculated totals
        // stay null.
        if (MDPedidos) {
            TTotalesPedido t;
            // The option follows the same check box that drops 'Anulado' lines in SentenciaLineas,
            // so the totals and the listed lines are asked to treat cancelled lines alike.
            MDPedidos->CalculaTotalesPedido(numero,
                                            ExcluirLineasAnuladas->isChecked() ? QStringLiteral("ExcluirAnulados") : QString(), t);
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
            for (const auto &x : totales) Escribir(cab, QString::fromLatin1(x.columna), Variant(x.valor));
            // The arrays count from 0 and the columns from 1: group 0 goes to BaseImponible1,
            // PorcentajeIVA1 and so on. The column without a digit, BaseImponible, is the overall
            // figure written above. The limit of 3 matches the three sets of columns in
            // ScriptTemporal.
            for (int g = 0; g < 3; ++g) {
                const QString n = QString::number(g + 1);
                Escribir(cab, QStringLiteral("BaseImponible") + n, Variant(t.BaseImponibleIVA[g]));
                Escribir(cab, QStringLiteral("PorcentajeIVA") + n, Variant(t.PorcentajeIVA[g]));
                Escribir(cab, QStringLiteral("ImporteIVA") + n, Variant(t.ImporteIVA[g]));
                Escribir(cab, QStringLiteral("PorcentajeRgo") + n, Variant(t.PorcentajeRgo[g]));
                Escribir(cab, QStringLiteral("ImporteRgo") + n, Variant(t.ImporteRgo[g]));
            }
        }
    }
    // 8.
    cab->Post();
}
