#pragma once
// TfCCOMBIRR, "Búsqueda de Irregularidades de Compras": purchasing documents whose header and
// lines no longer belong together (lines without header, rebuilt from the lines and the party;
// headers without lines, deleted) for requests for quotation, supplier offers, material
// requests, purchase orders, goods receipts and consignment notes, and the checks of receipt and
// consignment lines against the stock ledger (missing movements rebuilt, duplicated purchase
// movements deleted, movements of no receipt line reported). The run, report and option
// buttons are the irregularity searches' (TBusquedaIrregularidades).
#include "genew/dialogos/Genebirr.h"

#include <QString>

class TCheckBox;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfCCOMBIRR;
}

namespace compras {
struct DocumentoIrregularidades;
}

class TfCCOMBIRR : public TBusquedaIrregularidades
{
    Q_OBJECT
public:
    explicit TfCCOMBIRR(QObject *Owner = nullptr);
    ~TfCCOMBIRR() override;

    TPanel *PanelOpciones = nullptr;
    TCheckBox *cbBuscarSolicitudesOfertaSinCabecera = nullptr;
    TCheckBox *cbBuscarSolicitudesOfertaSinLineas = nullptr;
    TCheckBox *cbBuscarOfertasProveedorSinCabecera = nullptr;
    TCheckBox *cbBuscarOfertasProveedorSinLineas = nullptr;
    TCheckBox *cbBuscarSolicitudesMaterialSinCabecera = nullptr;
    TCheckBox *cbBuscarSolicitudesMaterialSinLineas = nullptr;
    TCheckBox *cbBuscarMovimientosInconexos = nullptr;
    TCheckBox *cbBuscarPedidosProveedorSinCabecera = nullptr;
    TCheckBox *cbBuscarPedidosProveedorSinLineas = nullptr;
    TCheckBox *cbBuscarRegistrosEntradaSinCabecera = nullptr;
    TCheckBox *cbBuscarRegistrosEntradaSinLineas = nullptr;
    TCheckBox *cbBuscarAlbaranesConsignacionSinCabecera = nullptr;
    TCheckBox *cbBuscarAlbaranesConsignacionSinLineas = nullptr;
    TCheckBox *cbBuscarLineasRegistrosEntradaSinMovimiento = nullptr;
    TCheckBox *cbBuscarLineasAlbaranesConsignacionSinMovimiento = nullptr;
    TCheckBox *cbBuscarMovimientosDuplicadosdeLineasdeEntrada = nullptr;
    TSpeedButton *pbActivar_OpcionesCompras = nullptr;
    TSpeedButton *pbDesactivar_OpcionesCompras = nullptr;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    // Ticking the correction unticks the slow receipt-lines movement check (and the reverse).
    Q_INVOKABLE void CorregirIrregularidadesClick(QObject *Sender);

    void BuscarSolicitudesOfertaSinCabecera();
    void BuscarSolicitudesOfertaSinLineas();
    void BuscarOfertasProveedorSinCabecera();
    void BuscarOfertasProveedorSinLineas();
    void BuscarSolicitudesMaterialSinCabecera();
    void BuscarSolicitudesMaterialSinLineas();
    void BuscarPedidosProveedorSinCabecera();
    void BuscarPedidosProveedorSinLineas();
    void BuscarRegistrosEntradaSinCabecera();
    void BuscarRegistrosEntradaSinLineas();
    void BuscarAlbaranesConsignacionSinCabecera();
    void BuscarAlbaranesConsignacionSinLineas();
    // The stock-movement checks (CcombirrMovimientos.cpp).
    void BuscarMovimientosInconexos();
    void BuscarLineasRegistrosEntradaSinMovimiento();
    void BuscarLineasAlbaranesConsignacionSinMovimiento();
    void BuscarMovimientosDuplicadosLineasEntrada();

protected:
    QString TituloInforme() const override;
    void EjecutarComprobaciones() override;

private:
    void BuscarSinCabecera(const compras::DocumentoIrregularidades &Documento);
    void BuscarSinLineas(const compras::DocumentoIrregularidades &Documento);

    Ui::TfCCOMBIRR *ui;
};

extern TfCCOMBIRR *fCCOMBIRR;
