// The shared parts of the customer-message listings.
#include "edi/ListadoMensajeEDI.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "sales/FilasImpresionVenta.h"
#include "warehouse/Almamodu.h"

#include <QCoreApplication>

#include <iterator>

using listado_documento::EscribirColumna;
using listado_documento::EscribirTexto;

namespace listadomensaje {

// Fills the header rows for listings of the messages stored in DELINS and supplies the row helpers
// that their lines use. Listado prepares a run with its data check and table scripts, and the form
// adds the filling. RellenarCabeceras walks the messages of the range, posts a header with the
// customer's data and letterhead, and then calls the form's function for the lines. Row queries go
// through Consulta, which gives a null pointer on failure, so its result is tested before use. A
// column the filling writes has to be defined in ScriptTemporal as well.
std::unique_ptr<TKRMQuery> Consulta(const QString &Sql)
{
    auto q = std::make_unique<TKRMQuery>();
    q->SetSQLText(Sql);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open,Silencio")) || !q->Active()) return nullptr;
    return q;
}

QString Texto(TDataSet *Fila, const char *Campo)
{
    const TField *f = Fila->FindField(QLatin1String(Campo));
    return f ? f->AsString() : QString();
}

// Source and target columns go by the same name. A null source is skipped, so the target column
// keeps what its row already holds.
void CopiarCampos(TDataSet *Destino, TDataSet *Origen, std::initializer_list<const char *> Campos)
{
    for (const char *c : Campos) {
        const QString nombre = QLatin1String(c);
        if (const TField *f = Origen->FindField(nombre); f && !f->IsNull()) EscribirColumna(Destino, nombre, f->Value());
    }
}

QString DescripcionArticulo(const QString &CodigoArticulo)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + Entrecomillar(CodigoArticulo),
                                                         QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // Both the value and a failure come back as text, the failure starting with "Error". Only the
    // part before the first line break is the description: "Tornillo\r\n" gives "Tornillo".
    return r.startsWith(QLatin1String("Error")) ? QString() : r.section(QStringLiteral("\r\n"), 0, 0);
}

double SumaPendiente(const QString &Sql)
{
    auto q = Consulta(Sql);
    if (!q) return 0;
    // Tested after the query: a failed query gives 0 even without the warehouse module, while a
    // query that opens without it throws, even if it has no rows.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteEnviarPedido"));
    // Order lines with 10, 0 and 25 pending give 35. An order line that the query returns twice is
    // counted twice.
    double total = 0;
    for (; !q->Eof(); q->Next())
        total += MDAlmacen->CantidadPteEnviarPedido(q->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(),
                                                    q->FieldByName(QStringLiteral("Linea"))->AsInteger());
    return total;
}

QString ScriptTemporal(const char *TipoNumeroCopias)
{
    // The array below keeps only a pointer into this text, so it has to be a named local that
    // lives until DefinicionTabla has read it.
    const QByteArray copias = QByteArray("NumeroCopias/") + TipoNumeroCopias + "/0";
    const char *const columnas[] = {"NumeroMensaje/ftString/35/*", copias.constData(),        "FechaMensaje/ftDateTime/0",
                                    "CodigoCliente/ftInteger/0",   "Nombre/ftString/40",      "RazonSocial/ftString/100",
                                    "Direccion/ftString/40",       "CodigoPostal/ftString/20", "Poblacion/ftString/40",
                                    "Provincia/ftString/40",       "Pais/ftString/40",        "Membrete/ftMemo/10",
                                    "CIF/ftString/30"};
    // The number of columns is taken from the array, so a new column needs only its own entry.
    // NumeroMensaje is the primary key, which allows one header per message.
    return filasimpresion::DefinicionTabla(QStringLiteral("Tabla Temporal"), columnas, int(std::size(columnas)),
                                           QStringLiteral("/I/1/<Primary>/NumeroMensaje"));
}

// Message numbers are text and compare as text: a range from "1" to "2" also takes in "10".
void RellenarCabeceras(TfGENELIMP &Motor, const QString &Desde, const QString &Hasta,
                       const std::function<void(const QString &, int, TDateTime)> &Lineas)
{
    TKRMTable *cab = Motor.Temporal;
    // Emptied before the query, so that a failed one leaves no rows of the previous run to be
    // printed.
    cab->EmptyTable();
    Motor.LTemporal->EmptyTable();
    // The range comes from the edits: it reaches SQL as quoted literals.
    auto mensajes = Consulta(QStringLiteral("SELECT NumeroMensaje, FechaMensaje, CodigoCliente FROM DELINS WHERE NumeroMensaje >= ")
                             + Entrecomillar(Desde) + QStringLiteral(" AND NumeroMensaje <= ") + Entrecomillar(Hasta)
                             + QStringLiteral(" ORDER BY NumeroMensaje"));
    if (!mensajes) return;
    ListadoCancelado = false;
    for (; !mensajes->Eof(); mensajes->Next()) {
        QCoreApplication::processEvents();
        // The test comes before Append, so a stop here leaves no half-filled header; the headers
        // already posted stay in the table.
        if (ListadoCancelado) return;
        const QString numero = Texto(mensajes.get(), "NumeroMensaje");
        const int cliente = mensajes->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
        const TDateTime fecha = mensajes->FieldByName(QStringLiteral("FechaMensaje"))->AsDateTime();
        cab->Append();
        EscribirTexto(cab, QStringLiteral("NumeroMensaje"), numero);
        EscribirColumna(cab, QStringLiteral("NumeroCopias"), Variant(1));
        CopiarCampos(cab, mensajes.get(), {"FechaMensaje", "CodigoCliente"});
        // A message whose customer is not in CLIENTE still gets its header, with name and address
        // left unfilled.
        if (auto datos = Consulta(QStringLiteral("SELECT Nombre, RazonSocial, Direccion, CodigoPostal, Poblacion, Provincia, Pais, CIF "
                                                 "FROM CLIENTE WHERE Codigo = ")
                                  + QString::number(cliente));
            datos && !datos->Eof())
            CopiarCampos(cab, datos.get(), {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "CIF"});
        // The letterhead is composed from the header row itself, so it must come after the
        // customer's columns are copied and before the Post.
        EscribirColumna(cab, QStringLiteral("Membrete"),
                        Variant(filasimpresion::Membrete(Texto(cab, "Nombre"), Texto(cab, "RazonSocial"), Texto(cab, "Direccion"),
                                                         Texto(cab, "CodigoPostal"), Texto(cab, "Poblacion"), Texto(cab, "Provincia"),
                                                         Texto(cab, "Pais"))));
        cab->Post();
        // Called once the header is posted, with the values read before the row was appended.
        Lineas(numero, cliente, fecha);
    }
}

listado_documento::TListado Listado(const QCheckBox *VisualizacionPrevia, const TDBLookupComboBox *Formato,
                                    const QString &Impresora, const QString &ScriptTemporal, const QString &ScriptLTemporal)
{
    listado_documento::TListado listado(VisualizacionPrevia, Formato, Impresora);
    listado.HayDatos = [] {
        // The count covers the whole table, since the range is not known here. A range without
        // messages passes this check and simply gives no headers.
        const Variant mensajes = TModuloDatos::EjecutarSentenciaSQLValor(QStringLiteral("SELECT COUNT(*) FROM DELINS"),
                                                                         QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        if (mensajes.toInt() != 0) return true;
        MensajeInformacionSegunSilencio(QStringLiteral("No existen datos para listar."));
        return false;
    };
    listado.ScriptTemporal = ScriptTemporal;
    listado.Lineas(ScriptLTemporal, QStringLiteral("NumeroMensaje;Linea"), QStringLiteral("NumeroMensaje"));
    return listado;
}

} // namespace listadomensaje
