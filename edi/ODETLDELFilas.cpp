// TfODETLDEL: the print engine's rows: one header per message of the range with the
// customer's letterhead, and the message's lines, grouped by customer article and unloading
// point, with the backlog of late lines.
#include "edi/ODETLDEL.h"

#include "edi/ListadoMensajeEDI.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "sales/FilasImpresionVenta.h"
#include "warehouse/Almamodu.h"

#include <memory>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;
using listadomensaje::CopiarCampos;
using listadomensaje::Texto;

// Defines the two print tables and fills them from the stored messages. RellenarCabeceras gives
// the message range to the shared helper, whose callback brings number, customer and date to
// RellenarLineas; that reads LDELINS in line order, drops lines the urgent filter excludes and
// numbers the rest from 1. For late lines it asks CantidadAtraso for the customer's backlog up to
// the message date.
QString TfODETLDEL::ScriptTemporal()
{
    return listadomensaje::ScriptTemporal("ftSmallint");
}

QString TfODETLDEL::ScriptLTemporal()
{
    // The starred columns, NumeroMensaje and Linea, form the primary index, so a line number may
    // not repeat within a message. Linea is a 16-bit field and holds at most 32767. Columns filled
    // by CopiarCampos need the same name here as in LDELINS.
    static const char *const columnas[] = {
        "NumeroMensaje/ftString/35/*",     "Linea/ftSmallint/0/*",         "SuPedido/ftString/30",
        "CodigoAlternativo/ftString/30",   "CodigoArticulo/ftString/30",   "Descripcion/ftString/40",
        "Cantidad/ftFloat/0",              "FechaEntrega/ftDateTime/0",    "UltimoAlbaran/ftInteger/0",
        "FechaUltimoAlbaran/ftDateTime/0", "CantidadUltimoAlbaran/ftFloat/0", "TipoEntrega/ftString/30",
        "SituacionPrograma/ftString/30",   "CantidadAtraso/ftFloat/0",     "CodigoDireccionEnvio/ftString/10",
        "Precio/ftFloat/0",                "Dto1/ftFloat/0",               "Dto2/ftFloat/0",
        "Dto3/ftFloat/0"};
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal 1"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroMensaje;Linea"));
}

void TfODETLDEL::RellenarCabeceras(TfGENELIMP &Motor)
{
    // The date is passed on because the backlog is measured at the day of the message, not at the
    // day of printing.
    listadomensaje::RellenarCabeceras(Motor, DesdeNumeroMensaje->text(), HastaNumeroMensaje->text(),
                                      [&](const QString &Numero, int Cliente, TDateTime Fecha) { RellenarLineas(Motor, Numero, Cliente, Fecha); });
}

void TfODETLDEL::RellenarLineas(TfGENELIMP &Motor, const QString &NumeroMensaje, int CodigoCliente, TDateTime FechaMensaje)
{
    auto lineas = listadomensaje::Consulta(QStringLiteral("SELECT * FROM LDELINS WHERE NumeroMensaje = ") + Entrecomillar(NumeroMensaje)
                           + QStringLiteral(" ORDER BY Linea"));
    if (!lineas) return;
    TKRMTable *lin = Motor.LTemporal;
    const bool soloAtrasos = SoloAtrasosUrgentes->isChecked();
    int impresa = 1;
    // Hold the article and unloading point of the last printed row; starting empty, they let the
    // first line with a code print its article columns.
    QString alternativo, descarga;
    for (; !lineas->Eof(); lineas->Next()) {
        const QString tipoEntrega = Texto(lineas.get(), "TipoEntrega");
        // A skipped line uses no number and leaves the grouping values alone. If article A has a
        // normal, a late and an urgent line, the last two print as 1 and 2, and the late one
        // carries the article columns.
        if (soloAtrasos && tipoEntrega != QLatin1String("3 - Atrasado") && tipoEntrega != QLatin1String("4 - Entrega Urgente")) continue;
        lin->Append();
        EscribirTexto(lin, QStringLiteral("NumeroMensaje"), NumeroMensaje);
        EscribirColumna(lin, QStringLiteral("Linea"), Variant(impresa));
        const QString estaAlternativo = Texto(lineas.get(), "CodigoAlternativo");
        const QString estaDescarga = Texto(lineas.get(), "CodigoDireccionEnvio");
        // The article columns are written only when the customer's code or the unloading point
        // changes, and stay blank on the following rows of the group. Grouping needs neighbouring
        // lines, so a code that returns later prints them again.
        if (estaAlternativo != alternativo || estaDescarga != descarga) {
            CopiarCampos(lin, lineas.get(),
                         {"CodigoDireccionEnvio", "SuPedido", "CodigoArticulo", "CodigoAlternativo", "UltimoAlbaran", "FechaUltimoAlbaran",
                          "CantidadUltimoAlbaran"});
            EscribirTexto(lin, QStringLiteral("Descripcion"), listadomensaje::DescripcionArticulo(Texto(lineas.get(), "CodigoArticulo")));
        }
        // Quantity, prices and dates differ from line to line, so they are copied outside the
        // group test.
        CopiarCampos(lin, lineas.get(), {"Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "FechaEntrega", "TipoEntrega"});
        if (tipoEntrega == QLatin1String("3 - Atrasado")) {
            // Uses the message date, not the line's delivery date. Two late lines of one article
            // therefore show the same backlog, even for different unloading points.
            const double atraso = CantidadAtraso(CodigoCliente, Texto(lineas.get(), "CodigoArticulo"), FechaMensaje);
            EscribirColumna(lin, QStringLiteral("CantidadAtraso"), Variant(atraso));
            // A late line shows its backlog as text in place of the stored situation: 150 pending
            // prints as "150".
            EscribirTexto(lin, QStringLiteral("SituacionPrograma"), FloatToStr(atraso));
        } else {
            CopiarCampos(lin, lineas.get(), {"SituacionPrograma"});
        }
        // Changed only after the comparison above, so that the next line is measured against this
        // one.
        alternativo = estaAlternativo;
        descarga = estaDescarga;
        lin->Post();
        ++impresa;
    }
}

double TfODETLDEL::CantidadAtraso(int CodigoCliente, const QString &CodigoArticulo, TDateTime Fecha)
{
    // The limit includes the date itself. For a message of 10 May, order lines with 100 pending
    // for 3 May, 50 for 10 May and 30 for 20 May give 150. It tests FechaEntrega, unlike the
    // comparative listing, which matches on the JIT date.
    return listadomensaje::SumaPendiente(QStringLiteral("SELECT L.NumeroRegistro, L.Linea   FROM LPEDIDO L LEFT JOIN PEDIDO P ON L.NumeroRegistro = "
                                                        "P.NumeroRegistro  WHERE P.CodigoCliente = ")
                                         + QString::number(CodigoCliente) + QStringLiteral("    AND L.CodigoArticulo = ") + Entrecomillar(CodigoArticulo)
                                         + QStringLiteral("    AND L.Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
                                         + QStringLiteral("    AND L.FechaEntrega <= ")
                                         + ConvertirVariantEnTexto(Variant::fromDateTime(Fecha), QString()));
}
