// TfEFECENTI: the grid of the banks and branches master.
#include "genew/dialogos/Efecenti.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/MaestroRejillaColumnas.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/ui/Panel.h"

#include <QVBoxLayout>

TfEFECENTI::TfEFECENTI(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Rejilla)
{
    setObjectName(QStringLiteral("fEFECENTI"));
    DBGrid1 = new TKRMDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    const TColumnaMaestro columnas[] = {{"CodigoEntidad", "C.Entidad", 60},
                                        {"CodigoSucursal", "C.Sucursal", 60},
                                        {"NombreEntidad", "Nombre Entidad", 200},
                                        {"NombreSucursal", "Nombre Sucursal", 200},
                                        {"Poblacion", "Población", 160}};
    AgregarColumnasMaestro(DBGrid1, columnas);
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);
    principal->addWidget(DBGrid1, 1);
    principal->addWidget(PanelControl);

    ColumnasClave = 2;
    RefrescarTrasGrabar = true;
    TextoErrorModificacion = QStringLiteral("¡ No se puede grabar el registro porque está bloqueado por otro usuario o "
                                            "porque el dato introducido no es válido !");
    TextoErrorAlta = QStringLiteral("¡ El registro no ha sido grabado !");
    IniciarMaestro(QStringLiteral("Maestro de Entidades Bancarias y Sucursales"), QStringLiteral("ENTIDAD"));
    DBGrid1->Columns().BindFields(Table1);
    resize(760, 400);
    if (fGENEINIC) fGENEINIC->SetFormDimensionStd(this, QString());
}
