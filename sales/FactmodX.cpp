// TMDFacturacionExt: the module, its creation and destruction, and its neutral hooks.
#include "sales/FactmodX.h"

// Holds the global module pointer, the list of hook names and hook bodies that do nothing, so a
// caller gets 0 or an empty text and finds its reference arguments unchanged.
TMDFacturacionExt *MDFacturacionExt = nullptr;

namespace facturacion {
QString MetodosExtImplementados;

namespace {
// Clears the list when the program ends, as the unit's finalization.
struct LimpiezaLista
{
    // Defined after the list in this same unit, the object is destroyed before it, so the list
    // still exists here.
    ~LimpiezaLista() { MetodosExtImplementados.clear(); }
} limpiezaLista;
} // namespace
} // namespace facturacion

TMDFacturacionExt::TMDFacturacionExt(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDFacturacionExt"));
}

TMDFacturacionExt::~TMDFacturacionExt()
{
    // Only the instance the global points to resets it; destroying another leaves the pointer as
    // it was.
    if (MDFacturacionExt == this) MDFacturacionExt = nullptr;
}

void TMDFacturacionExt::ModuloDatosCreate(QObject *)
{
    ConfigurarModulo();
}

void TMDFacturacionExt::CalculaTotalesAlbaran(int, const QString &, bool, std::array<double, 24> &) {}

void TMDFacturacionExt::CalcularVencimientosFactura(int) {}

void TMDFacturacionExt::CalcularPesosPackingList(int) {}

double TMDFacturacionExt::RiesgoEnCursoSQL(int, QString &)
{
    return 0;
}

void TMDFacturacionExt::VerDetalleRiesgoEnCurso(int) {}

QString TMDFacturacionExt::PostprocesarAlbaran(int, const QString &)
{
    return QString();
}

QString TMDFacturacionExt::PostprocesarPacking(int, const QString &)
{
    return QString();
}

QString TMDFacturacionExt::AsignarEmbalajeYTransporte(int, const QString &)
{
    return QString();
}

void TMDFacturacionExt::ActualizaDatosIntrastat(int) {}
