// TfODETLDEL: the print engine's rows: one header per message of the range with the
// customer's letterhead, and the message's lines, grouped by customer article and unloading
// point, with the backlog of late lines.
#include "edi/ODETLDEL.h"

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

namespace {

const QString kSaltoListadoMensaje = QStringLiteral("\r\n");

// An open query of the company database, or none when it fails.
std::unique_ptr<TKRMQuery> ConsultaListadoMensaje(const QString &Sql)
{
    auto q = std::make_unique<TKRMQuery>();
    q->SetSQLText(Sql);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open,Silencio")) || !q->Active()) return nullptr;
    return q;
}

QString TextoListadoMensaje(TDataSet *Fila, const char *Campo)
{
    const TField *f = Fila->FindField(QLatin1String(Campo));
    return f ? f->AsString() : QString();
}

void CopiarCamposListadoMensaje(TDataSet *Destino, TDataSet *Origen, std::initializer_list<const char *> Campos)
{
    for (const char *c : Campos) {
        const QString nombre = QLatin1String(c);
        if (const TField *f = Origen->FindField(nombre); f && !f->IsNull()) EscribirColumna(Destino, nombre, f->Value());
    }
}

} // namespace

QString TfODETLDEL::ScriptTemporal()
{
    static const char *const columnas[] = {"NumeroMensaje/ftString/35/*", "NumeroCopias/ftSmallint/0", "FechaMensaje/ftDateTime/0",
                                           "CodigoCliente/ftInteger/0",   "Nombre/ftString/40",         "RazonSocial/ftString/100",
                                           "Direccion/ftString/40",       "CodigoPostal/ftString/20",   "Poblacion/ftString/40",
                                           "Provincia/ftString/40",       "Pais/ftString/40",           "Membrete/ftMemo/10",
                                           "CIF/ftString/30"};
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroMensaje"));
}

QString TfODETLDEL::ScriptLTemporal()
{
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
    TKRMTable *cab = Motor.Temporal;
    cab->EmptyTable();
    Motor.LTemporal->EmptyTable();
    // The range comes from the edits: it reaches SQL as quoted literals.
    auto mensajes = ConsultaListadoMensaje(QStringLiteral("SELECT NumeroMensaje, FechaMensaje, CodigoCliente FROM DELINS WHERE NumeroMensaje >= ")
                             + Entrecomillar(DesdeNumeroMensaje->text()) + QStringLiteral(" AND NumeroMensaje <= ")
                             + Entrecomillar(HastaNumeroMensaje->text()) + QStringLiteral(" ORDER BY NumeroMensaje"));
    if (!mensajes) return;
    for (; !mensajes->Eof(); mensajes->Next()) {
        const QString numero = TextoListadoMensaje(mensajes.get(), "NumeroMensaje");
        const int cliente = mensajes->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
        const TDateTime fecha = mensajes->FieldByName(QStringLiteral("FechaMensaje"))->AsDateTime();
        cab->Append();
        EscribirTexto(cab, QStringLiteral("NumeroMensaje"), numero);
        EscribirColumna(cab, QStringLiteral("NumeroCopias"), Variant(1));
        CopiarCamposListadoMensaje(cab, mensajes.get(), {"FechaMensaje", "CodigoCliente"});
        if (auto datos = ConsultaListadoMensaje(QStringLiteral("SELECT Nombre, RazonSocial, Direccion, CodigoPostal, Poblacion, Provincia, Pais, CIF "
                                                 "FROM CLIENTE WHERE Codigo = ")
                                  + QString::number(cliente));
            datos && !datos->Eof())
            CopiarCamposListadoMensaje(cab, datos.get(), {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "CIF"});
        EscribirColumna(cab, QStringLiteral("Membrete"),
                        Variant(filasimpresion::Membrete(TextoListadoMensaje(cab, "Nombre"), TextoListadoMensaje(cab, "RazonSocial"), TextoListadoMensaje(cab, "Direccion"),
                                                         TextoListadoMensaje(cab, "CodigoPostal"), TextoListadoMensaje(cab, "Poblacion"), TextoListadoMensaje(cab, "Provincia"),
                                                         TextoListadoMensaje(cab, "Pais"))));
        cab->Post();
        RellenarLineas(Motor, numero, cliente, fecha);
    }
}

void TfODETLDEL::RellenarLineas(TfGENELIMP &Motor, const QString &NumeroMensaje, int CodigoCliente, TDateTime FechaMensaje)
{
    auto lineas = ConsultaListadoMensaje(QStringLiteral("SELECT * FROM LDELINS WHERE NumeroMensaje = ") + Entrecomillar(NumeroMensaje)
                           + QStringLiteral(" ORDER BY Linea"));
    if (!lineas) return;
    TKRMTable *lin = Motor.LTemporal;
    const bool soloAtrasos = SoloAtrasosUrgentes->isChecked();
    int impresa = 1;
    QString alternativo, descarga;
    for (; !lineas->Eof(); lineas->Next()) {
        const QString tipoEntrega = TextoListadoMensaje(lineas.get(), "TipoEntrega");
        if (soloAtrasos && tipoEntrega != QLatin1String("3 - Atrasado") && tipoEntrega != QLatin1String("4 - Entrega Urgente")) continue;
        lin->Append();
        EscribirTexto(lin, QStringLiteral("NumeroMensaje"), NumeroMensaje);
        EscribirColumna(lin, QStringLiteral("Linea"), Variant(impresa));
        const QString estaAlternativo = TextoListadoMensaje(lineas.get(), "CodigoAlternativo");
        const QString estaDescarga = TextoListadoMensaje(lineas.get(), "CodigoDireccionEnvio");
        if (estaAlternativo != alternativo || estaDescarga != descarga) {
            CopiarCamposListadoMensaje(lin, lineas.get(),
                         {"CodigoDireccionEnvio", "SuPedido", "CodigoArticulo", "CodigoAlternativo", "UltimoAlbaran", "FechaUltimoAlbaran",
                          "CantidadUltimoAlbaran"});
            const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                                                     + Entrecomillar(TextoListadoMensaje(lineas.get(), "CodigoArticulo")),
                                                                 QStringLiteral("Database"), QStringLiteral("Silenciosa"));
            if (!r.startsWith(QLatin1String("Error"))) EscribirTexto(lin, QStringLiteral("Descripcion"), r.section(kSaltoListadoMensaje, 0, 0));
        }
        CopiarCamposListadoMensaje(lin, lineas.get(), {"Cantidad", "Precio", "Dto1", "Dto2", "Dto3", "FechaEntrega", "TipoEntrega"});
        if (tipoEntrega == QLatin1String("3 - Atrasado")) {
            const double atraso = CantidadAtraso(CodigoCliente, TextoListadoMensaje(lineas.get(), "CodigoArticulo"), FechaMensaje);
            EscribirColumna(lin, QStringLiteral("CantidadAtraso"), Variant(atraso));
            EscribirTexto(lin, QStringLiteral("SituacionPrograma"), FloatToStr(atraso));
        } else {
            CopiarCamposListadoMensaje(lin, lineas.get(), {"SituacionPrograma"});
        }
        alternativo = estaAlternativo;
        descarga = estaDescarga;
        lin->Post();
        ++impresa;
    }
}

double TfODETLDEL::CantidadAtraso(int CodigoCliente, const QString &CodigoArticulo, TDateTime Fecha)
{
    auto q = ConsultaListadoMensaje(QStringLiteral("SELECT L.NumeroRegistro, L.Linea   FROM LPEDIDO L LEFT JOIN PEDIDO P ON L.NumeroRegistro = "
                                     "P.NumeroRegistro  WHERE P.CodigoCliente = ")
                      + QString::number(CodigoCliente) + QStringLiteral("    AND L.CodigoArticulo = ") + Entrecomillar(CodigoArticulo)
                      + QStringLiteral("    AND L.Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
                      + QStringLiteral("    AND L.FechaEntrega <= ") + ConvertirVariantEnTexto(Variant::fromDateTime(Fecha), QString()));
    if (!q) return 0;
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteEnviarPedido"));
    double total = 0;
    for (; !q->Eof(); q->Next())
        total += MDAlmacen->CantidadPteEnviarPedido(q->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(),
                                                    q->FieldByName(QStringLiteral("Linea"))->AsInteger());
    return total;
}
