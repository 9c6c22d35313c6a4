// TfOPROIOFE: the offer-line picker of the purchase-order entry.
#include "offers/OPROIOFE.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Edit.h"
#include "offers/Opromodu.h"

int ProveedorImportacionOfertas = 0;
QString ModalidadImportacionOfertas;

namespace {

TDefinicionSeleccion DefinicionOfertas()
{
    TDefinicionSeleccion d;
    d.TablaCabecera = QStringLiteral("OFERTAP");
    d.TablaLineas = QStringLiteral("LOFERTAP");
    d.CampoNumero = QStringLiteral("NumeroOferta");
    d.EstadoAbierto = QStringLiteral("Ofertada");
    d.EstadoCubierto = QStringLiteral("Aceptada");
    d.Tolerancia = 0.00001;
    d.TituloProgreso = QStringLiteral("Selección de Ofertas");
    d.TextoLectura = QStringLiteral("Leyendo Oferta ");
    d.TituloVentana = QStringLiteral("Seleccionar las Ofertas a Incorporar");
    d.TituloNumero = QStringLiteral("Núm.Oferta");
    d.Pendiente = [](int n, int l) { return MDOfProveedor ? MDOfProveedor->CantidadPteRecibirOferta(n, l) : 0.0; };
    d.Servida = [](int n, int l) { return MDOfProveedor ? MDOfProveedor->CantidadRecibidaOferta(n, l) : 0.0; };
    return d;
}

} // namespace

TfOPROIOFE::TfOPROIOFE(QObject *Owner) : TfSeleccionLineas(Owner, DefinicionOfertas())
{
    setObjectName(QStringLiteral("fOPROIOFE"));
    Solicitud = new TKRMTable(this);
    Solicitud->setObjectName(QStringLiteral("Solicitud"));
    Solicitud->SetTableName(QStringLiteral("SOLICTD"));
    Solicitud->Loaded();
    Inicializar(QStringLiteral("OfertaP"), QStringLiteral("LOfertaP"));
    OfertaP = Cabecera;
    LOfertaP = Lineas;
    Create();
}

TfOPROIOFE::~TfOPROIOFE() = default;

bool TfOPROIOFE::ImportacionOfertas()
{
    return Ejecutar(ProveedorImportacionOfertas);
}

void TfOPROIOFE::ReferenciaElegida(const Variant &Clave)
{
    if (!ModuloDatos) return;
    const Variant oferta = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("OFERTAP"), Clave[0].toString(),
                                                              QStringLiteral("NuestraReferencia;NumeroOferta"));
    if (!oferta.isArray()) return;
    const QString referencia = oferta[0].toString();
    EditNuestraReferencia->setText(referencia);
    QString descripcion;
    if (Solicitud->Active()) {
        Solicitud->SetIndexName(TModuloDatos::IndexNameReal(Solicitud, QStringLiteral("Clave3")));
        if (Solicitud->FindKey({Variant(referencia)}))
            descripcion = Solicitud->FieldByName(QStringLiteral("DescripcionReferencia"))->AsString();
    }
    EditDescripcionNuestraReferencia->setText(descripcion);
}
