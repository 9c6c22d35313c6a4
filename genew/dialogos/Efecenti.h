#pragma once
// TfEFECENTI: "Maestro de Entidades Bancarias y Sucursales", the banks and branches of ENTIDAD
// on the master-record template in its grid layout. Both key columns are typed: leaving
// "C.Sucursal" of a new line looks the pair up; neither can be typed over in a saved line; the
// table is read again after every post.
#include "genew/dialogos/FormularioMaestro.h"

class TfEFECENTI : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfEFECENTI(QObject *Owner = nullptr);
};
