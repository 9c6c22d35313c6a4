#pragma once
// Receiving purchase order 12 of supplier 7 (line 1: 10 "TORNILLO" at 3 less 10 %, destination
// "PP:a,b"; line 2: 20 "TUERCA" at 0.5, destination "PP:x") into the goods receipts. The
// purchasing module counts the orders whose state it recomputes; the order picker is answered
// by the test (`Marcar`, `Pasadas`).
#include "RejillaRecepcionPrueba.h"

#include "platform/rtl/Variant.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "purchasing/CCommodu.h"
#include "purchasing/Ccomiped.h"

#include <QToolButton>

#include <functional>
#include <memory>

// The purchasing module as the program has it, keeping the orders whose state it recomputed.
class ComprasContadas : public TMDCompras
{
public:
    using TMDCompras::TMDCompras;
    bool AsignaEstadoPedido(int NumeroPedido) override
    {
        EstadosRecalculados << NumeroPedido;
        return TMDCompras::AsignaEstadoPedido(NumeroPedido);
    }
    QList<int> EstadosRecalculados;
};

class PedidosEnRecepcion : public RejillaRecepcion
{
protected:
    void SetUp() override
    {
        RejillaRecepcion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        delete MDCompras;
        compras = new ComprasContadas(QCoreApplication::instance());
        MDCompras = compras;
        MDCompras->ModuloDatosCreate(MDCompras);
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, Estado, CodigoFPago, CodigoMoneda, Cambio, "
                                "DtoComercial, TipoPortes) VALUES (12, 7, 'Pendiente', 3, 1, 1, 4, 'Pagados')"));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                                "Precio, Dto1, Estado, Destino) VALUES "
                                "(12, 1, 7, 'TORNILLO', 'Tornillo', 10, 3, 10, 'Pendiente', 'PP:a,b'), "
                                "(12, 2, 7, 'TUERCA', 'Tuerca', 20, 0.5, 0, 'Pendiente', 'PP:x')"));
        ModalidadImportacionPedidos = QStringLiteral("Proveedor");
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        RejillaRecepcion::TearDown();
    }

    // What the picker does in one pass: the lines of order 12 it marks by supplier (none: the
    // way of choosing is left to the pass's prompts), the lot and expiry typed for the first of
    // them, whether it switches to choosing by article and quantity (which asks for the article
    // and the quantity through the prompts), and what happens once it is closed.
    struct Pasada
    {
        QList<int> lineas;
        QString lote;
        QString caducidad;
        bool porArticulo = false;
        std::function<void()> alCerrar;
    };

    // The picker answers each pass in turn, and cancels once the passes are used up.
    void Pasadas(const QList<Pasada> &pasadas)
    {
        auto pendientes = std::make_shared<QList<Pasada>>(pasadas);
        TForm::AlMostrarModal() = [pendientes](TForm &f) {
            auto *d = qobject_cast<TfCCOMIPED *>(&f);
            if (!d) return;
            if (pendientes->isEmpty()) {
                d->pbCancelarClick(nullptr);
                return;
            }
            const Pasada p = pendientes->takeFirst();
            if (p.porArticulo) {
                // The picker opens by article when the previous pass left it so.
                if (!d->pbConmutar->isChecked()) {
                    d->pbConmutar->setChecked(true);
                    d->pbConmutarClick(d->pbConmutar);
                }
            } else {
                d->EditCodigoProveedor->setText(QStringLiteral("7"));
                d->EditCodigoProveedorExit(d->EditCodigoProveedor);
                d->LTemporal->SetMasterSource(nullptr);
                for (int l : p.lineas) {
                    if (!d->LTemporal->Locate(QStringLiteral("NumeroPedido;Linea"), Variant::fromArray({Variant(12), Variant(l)})))
                        continue;
                    d->DBGrid2DblClick(nullptr);
                    if (l == p.lineas.first() && !p.lote.isEmpty()) {
                        d->LTemporal->Edit();
                        d->LTemporal->FieldByName(QStringLiteral("NumeroLote"))->SetAsString(p.lote);
                        if (!p.caducidad.isEmpty())
                            d->LTemporal->FieldByName(QStringLiteral("FechaCaducidad"))->SetAsString(p.caducidad);
                        d->LTemporal->Post();
                    }
                }
            }
            d->pbConformeClick(nullptr);
            if (p.alCerrar) p.alCerrar();
        };
    }

    // The picker marks both lines of order 12, the first with lot "LT-1".
    void Marcar() { Pasadas({{{1, 2}, QStringLiteral("LT-1")}}); }

    QStringList EstadosLineasPedido()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE NumeroPedido = 12 ORDER BY Linea"));
    }

    ComprasContadas *compras = nullptr;
};
