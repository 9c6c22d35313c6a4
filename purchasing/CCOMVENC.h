#pragma once
// TfCCOMVENC: "Vencimientos Calculados", the payment bills (PAGO) that the invoicing run has
// just had computed for a purchase invoice, on the grid layout of the master-record template.
// The caller sets NumeroFactura, CodigoProveedor and EmpresaContable and calls FiltrarPagos;
// the user corrects dates, amounts, situations and bank data, adds and deletes bills. The
// window frees itself on close.
#include "genew/dialogos/FormularioMaestro.h"

#include <QString>
#include <QStringList>

class TKRMTable;
namespace Ui {
class TfCCOMVENC;
}

class TfCCOMVENC : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfCCOMVENC(QObject *Owner = nullptr);
    ~TfCCOMVENC() override;

    // The invoice whose bills are shown, and its accounting company.
    QString NumeroFactura;
    QString CodigoProveedor;
    int EmpresaContable = 0;

    // PAGO (the template's table) and its source.
    TKRMTable *Pago = nullptr;

    // Points Pago at the accounting company's database when it is not the active one and
    // restricts it to the invoice's bills.
    void FiltrarPagos();

    // The check of a bill: the grid column being left (empty: the whole row); false (after a
    // warning) stops the action.
    bool ValidarDatosVencimiento(const QString &Campo = QString());

    static const QStringList &Situaciones();

protected:
    void ValoresPorDefecto() override;

private:
    bool ValidarListaSeleccion(const QString &Campo);

    Ui::TfCCOMVENC *ui;
};
