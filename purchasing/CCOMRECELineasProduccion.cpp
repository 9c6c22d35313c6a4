// TfCCOMRECE: the production meaning of a receipt line. An "OF:" article is an operation a
// supplier did for a manufacturing order (a work report); a plain article, or none, with an
// "OF:" destination is material for that order; an "OT:" or "UC:" destination is material for
// a work order. The post undoes what the stored line reported and reports the new values; the
// deletion undoes. The reports themselves are not made here yet: each step raises the
// not-available error, so such a line is neither posted nor deleted.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/rtl/Variant.h"

namespace {

bool ArticuloLlanoOVacio(const QString &Articulo)
{
    return Articulo.trimmed().isEmpty() || EsArticuloSinPrefijo(Articulo);
}

bool DestinoOrdenTrabajo(const QString &Destino)
{
    return EsReferenciaOT(Destino) || EsReferenciaUC(Destino);
}

} // namespace

bool TfCCOMRECE::EnlazarProduccionLinea(bool Edicion)
{
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const QString destino = TextoCampo(Table2, QStringLiteral("Destino"));
    const QString articuloAnterior = recepcion::Elemento(DatosAntTable2, 0).toString();
    const QString destinoAnterior = recepcion::Elemento(DatosAntTable2, 1).toString();
    if (Edicion && EsReferenciaOF(articuloAnterior) && !EliminarParteOperacionExterna()) return false;
    if (EsReferenciaOF(articulo) && !RegistrarParteOperacionExterna()) return false;
    if (Edicion && ArticuloLlanoOVacio(articuloAnterior) && EsReferenciaOF(destinoAnterior) && !EliminarConsumoOrdenFabricacion())
        return false;
    if (ArticuloLlanoOVacio(articulo) && EsReferenciaOF(destino) && !RegistrarConsumoOrdenFabricacion()) return false;
    if (Edicion && DestinoOrdenTrabajo(destinoAnterior) && !EliminarConsumoOrdenTrabajo()) return false;
    if (DestinoOrdenTrabajo(destino) && !RegistrarConsumoOrdenTrabajo()) return false;
    return true;
}

void TfCCOMRECE::DesenlazarProduccionLinea()
{
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const QString destino = TextoCampo(Table2, QStringLiteral("Destino"));
    // What cannot be undone warns by itself; the deletion goes on.
    if (EsReferenciaOF(articulo)) EliminarParteOperacionExterna();
    if (ArticuloLlanoOVacio(articulo) && EsReferenciaOF(destino)) EliminarConsumoOrdenFabricacion();
    if (DestinoOrdenTrabajo(destino)) EliminarConsumoOrdenTrabajo();
}

bool TfCCOMRECE::RegistrarParteOperacionExterna()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.RegistrarParteOperacionExterna"));
}

bool TfCCOMRECE::EliminarParteOperacionExterna()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.EliminarParteOperacionExterna"));
}

bool TfCCOMRECE::RegistrarConsumoOrdenFabricacion()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.RegistrarConsumoOrdenFabricacion"));
}

bool TfCCOMRECE::EliminarConsumoOrdenFabricacion()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.EliminarConsumoOrdenFabricacion"));
}

bool TfCCOMRECE::RegistrarConsumoOrdenTrabajo()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.RegistrarConsumoOrdenTrabajo"));
}

bool TfCCOMRECE::EliminarConsumoOrdenTrabajo()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.EliminarConsumoOrdenTrabajo"));
}
