#pragma once
// TfCCOMEPRA: the supplier-article agreements master "Maestro de Especificaciones
// Proveedor-Artículo" over PROVARTI, one agreement at a time, with its date and quantity
// ranges (PROVARTR) in a grid on the page "Rango". The behaviour is the agreements master's
// (TMaestroEspecificaciones); this unit lays out the controls and resolves the article codes.
#include "genew/dialogos/MaestroEspecificaciones.h"

class TfCCOMEPRA : public TMaestroEspecificaciones
{
    Q_OBJECT
public:
    explicit TfCCOMEPRA(QObject *Owner = nullptr);
    ~TfCCOMEPRA() override;

    // The supplier edit and the purchases account edit.
    TDBEdit *EditCodigoProveedor = nullptr, *EditCuentaCompras = nullptr;

protected:
    bool CodigoArticuloPropio(const QString &CualquierCodigo, QString &CodigoArticulo) override;

private:
    void CrearControles();
};
