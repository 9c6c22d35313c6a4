// TfCCOMEPRA: the controls of the supplier-article agreements master and the article codes.
#include "purchasing/CCOMEPRA.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Panel.h"
#include "purchasing/PaginaControles.h"
#include "warehouse/Almamodu.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Gathers the settings that make the general agreements master work for purchasing: agreements in
// PROVARTI, their ranges in PROVARTR and suppliers in PROVEEDR as the third party. It is a free
// function because the base constructor takes the result before any member of TfCCOMEPRA exists.
TDefinicionEspecificaciones DefinicionCCOMEPRA()
{
    TDefinicionEspecificaciones d;
    d.Titulo = QStringLiteral("Maestro de Especificaciones Proveedor-Artículo");
    d.TablaEspecificacion = QStringLiteral("PROVARTI");
    d.TablaRango = QStringLiteral("PROVARTR");
    d.TablaTercero = QStringLiteral("PROVEEDR");
    d.CampoTercero = QStringLiteral("CodigoProveedor");
    d.Operacion = QStringLiteral("Compra");
    d.TextoNoExisteTercero = QStringLiteral("¡No existe el Proveedor!");
    d.TextoNoExisteArticulo = QStringLiteral("¡No existe el Artículo!");
    d.TextoDigitosCuenta = QStringLiteral("El número de dígitos de la Cuenta de Compras es incorrecto");
    // The message on the next line spells out the same limit, so both must change together.
    d.LimiteTercero = 999999999;
    d.TextoRangoTercero = QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !");
    return d;
}

} // namespace

TfCCOMEPRA::TfCCOMEPRA(QObject *Owner) : TMaestroEspecificaciones(Owner, DefinicionCCOMEPRA())
{
    setObjectName(QStringLiteral("fCCOMEPRA"));
    // Must come before IniciarEspecificaciones, so that the edits and the range grid exist when
    // the master starts.
    CrearControles();
    IniciarEspecificaciones();
}

TfCCOMEPRA::~TfCCOMEPRA() = default;

void TfCCOMEPRA::CrearControles()
{
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);
    auto *cabecera = new TPanel(this);
    cabecera->setObjectName(QStringLiteral("PanelCabecera"));
    TPaginaControles claves(cabecera);
    EditCodigoProveedor = claves.Agregar<TDBEdit>("EditCodigoProveedor", "Código Proveedor");
    EditNombreTercero = claves.Agregar<TDBEdit>("ProveedorNombre", "", 1);
    EditCodigoArticulo = claves.Agregar<TDBEdit>("EditCodigoArticulo", "Código Artículo");
    EditDescripcionArticulo = claves.Agregar<TDBEdit>("ArticuloDescripcion", "", 1);
    // The inherited pointer and the supplier's own name share one widget, so the base class
    // reaches the supplier edit under its general name. EditCuenta does the same below for the
    // purchases account.
    EditCodigoTercero = EditCodigoProveedor;
    principal->addWidget(cabecera);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabGeneral = new QWidget(PageControl1);
    TabGeneral->setObjectName(QStringLiteral("TabGeneral"));
    PageControl1->addTab(TabGeneral, QStringLiteral("General"));
    TPaginaControles general(TabGeneral);
    general.Agregar<TDBEdit>("EditDescripcion", "Descripción");
    general.Agregar<TDBMemo>("EditDescripcionAmpliada", "D.Ampliada");
    general.Agregar<TDBEdit>("EditPrecioCompra", "Precio Compra");
    general.Agregar<TDBEdit>("EditDtoLinea1", "Dtos.Linea");
    general.Agregar<TDBEdit>("EditDtoLinea2", "", 1);
    general.Agregar<TDBEdit>("EditDtoLinea3", "");
    EditCuentaCompras = general.Agregar<TDBEdit>("EditCuentaCompras", "Cuenta Compras");
    EditCuenta = EditCuentaCompras;
    general.Agregar<TDBEdit>("EditCodigoAlternativo", "Código Alternativo");
    general.Agregar<TDBEdit>("EditNumeroPlano", "Número Plano");
    general.Final();
    TabRango = new QWidget(PageControl1);
    TabRango->setObjectName(QStringLiteral("TabRango"));
    PageControl1->addTab(TabRango, QStringLiteral("Rango"));
    DBGridRango = new TKRMDBGrid(TabRango);
    (new QVBoxLayout(TabRango))->addWidget(DBGridRango);
    // The stretch of 1 gives the pages all the spare height; the header and the control panel keep
    // their own.
    principal->addWidget(PageControl1, 1);
    // PanelControl is inherited and not created here, so it must already exist when the layout is
    // built.
    principal->addWidget(PanelControl);
}

// Answers false when the warehouse module is not loaded, leaving CodigoArticulo untouched, instead
// of throwing. Callers should use CodigoArticulo only after a true answer.
bool TfCCOMEPRA::CodigoArticuloPropio(const QString &CualquierCodigo, QString &CodigoArticulo)
{
    return MDAlmacen && MDAlmacen->ExisteCodigoArticulo(CualquierCodigo, CodigoArticulo);
}
