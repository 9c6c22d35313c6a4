// TfOPROISOL: the request-line picker of the offer entry.
#include "supplier_offers/OPROISOL.h"

#include "genew/modulo/Genemodu.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Edit.h"
#include "offers/Opromodu.h"

// Sets up the shared line-selection dialog for supplier requests. DefinicionSolicitudes supplies
// the tables, states, captions and two quantity lookups, the constructor hands them to the base,
// and ImportacionSolicitudes runs the selection for the supplier number kept in this global. The
// opener has to set the number before the run, because nothing here resets it afterwards.
int CodigoProveedorImportacion = 0;

namespace {

TDefinicionSeleccion DefinicionSolicitudes()
{
    TDefinicionSeleccion d;
    d.TablaCabecera = QStringLiteral("SOLICTD");
    d.TablaLineas = QStringLiteral("LSOLICTD");
    d.CampoNumero = QStringLiteral("NumeroSolicitud");
    d.EstadoAbierto = QStringLiteral("Pendiente");
    d.EstadoCubierto = QStringLiteral("Terminada");
    d.TituloProgreso = QStringLiteral("Selección de Solicitudes");
    d.TextoLectura = QStringLiteral("Leyendo Solicitud ");
    d.TituloVentana = QStringLiteral("Seleccionar las Solicitudes a Incorporar");
    d.TituloNumero = QStringLiteral("Núm.Solicitud");
    // The lambda captures nothing and tests the module when it is called, so a line yields 0.0
    // while no module exists.
    d.Pendiente = [](int n, int l) { return MDOfProveedor ? MDOfProveedor->CantidadPteRecibirSolicitud(n, l) : 0.0; };
    d.Servida = [](int n, int l) { return MDOfProveedor ? MDOfProveedor->CantidadRecibidaSolicitud(n, l) : 0.0; };
    return d;
}

} // namespace

TfOPROISOL::TfOPROISOL(QObject *Owner) : TfSeleccionLineas(Owner, DefinicionSolicitudes())
{
    setObjectName(QStringLiteral("fOPROISOL"));
    Inicializar(QStringLiteral("Solicitud"), QStringLiteral("LSolicitud"));
    // These are plain pointer copies, so they are taken after Inicializar and would not follow a
    // later change of Cabecera.
    Solicitud = Cabecera;
    LSolicitud = Lineas;
    Create();
}

TfOPROISOL::~TfOPROISOL() = default;

bool TfOPROISOL::ImportacionSolicitudes()
{
    return Ejecutar(CodigoProveedorImportacion);
}

void TfOPROISOL::ReferenciaElegida(const Variant &Clave)
{
    if (!ModuloDatos) return;
    const Variant fila = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("SOLICTD"), Clave[0].toString(),
                                                            QStringLiteral("NuestraReferencia;DescripcionReferencia"));
    // Without an array of values both edits keep their text; otherwise the indexes follow the
    // order of the field list above.
    if (!fila.isArray()) return;
    EditNuestraReferencia->setText(fila[0].toString());
    EditDescripcionNuestraReferencia->setText(fila[1].toString());
}
