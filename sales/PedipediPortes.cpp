// TfPEDIPEDI: what follows every change of an ordinary line: the order's eco-tax lines, its
// carriage type and amount from the customer's threshold, and its net weight.
#include "sales/Pedipedi.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "sales/Pedimodu.h"
#include "sales/VentasImpuestoEcologico.h"
#include "sales/VentasPortes.h"

#include <stdexcept>

// Keeps the order in Table1 in step with its lines, and does nothing when that table is closed or
// empty. Eco-tax lines are worked out by the ventas code, and Table2 is reread only if they
// changed. Carriage and net weight both start from the totals of MDPedidos without cancelled
// lines, are skipped while EsImportacionOfertas is set, and are stored through ventas helpers.
void TfPEDIPEDI::CalculaLineasImpuestoEcologico()
{
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    ventas::DocumentoImpuestoEcologico documento;
    documento.TablaLineas = QStringLiteral("LPEDIDO");
    documento.CampoNumero = QStringLiteral("NumeroRegistro");
    documento.Numero = NumeroPedido();
    documento.CodigoCliente = TextoCampo(Table1, QStringLiteral("CodigoCliente"));
    documento.CodigoMoneda = EnteroCampo(Table1, QStringLiteral("CodigoMoneda"));
    if (ventas::CalculaLineasImpuestoEcologico(documento, ModalidadIVASerie) == ventas::ResultadoImpuestoEcologico::SinCambios) return;
    TModuloDatos::RefrescarTabla(Table2);
}

void TfPEDIPEDI::CalculoPortes()
{
    if (EsImportacionOfertas || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    TipoPortes = TextoCampo(Table1, QStringLiteral("TipoPortes"));
    // The stored amount is the starting value, so every outcome other than "Pagados" passes it on
    // unchanged.
    double importe = Table1->FieldByName(QStringLiteral("ImportePortes"))->AsFloat();
    // The customer of the edit (0 when it is not a number).
    bool numero = false;
    const int codigo = EditCodigoCliente->text().trimmed().toInt(&numero);
    const ventas::PortesCliente cliente = ventas::LeerPortesCliente(numero ? codigo : 0);
    double desde = cliente.PagadosDesde;
    // The general parameters replace the threshold only when the customer has neither type nor
    // threshold. A customer with a type and threshold 0 keeps 0, which the test below treats as no
    // threshold.
    if (cliente.Tipo.isEmpty() && desde == 0) {
        TipoPortes = ParametroGeneral("TipoPortesVenta");
        desde = ConvertirTextoEnReal(ParametroGeneral("PortesPagadosDesdeVenta"), QString());
    }
    if (cliente.Tipo == QLatin1String("Pagados")) {
        TipoPortes = QStringLiteral("Pagados");
        importe = 0;
    } else {
        try {
            if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.CalculaTotalesPedido"));
            TTotalesPedido totales;
            MDPedidos->CalculaTotalesPedido(NumeroPedido(), QStringLiteral("ExcluirAnulados"), totales);
            // With a threshold of 300, a taxable base of 300 gives "Pagados" and amount 0, while
            // 299.99 keeps the customer's or the general type.
            if (totales.BaseImponible >= desde && desde > 0) {
                TipoPortes = QStringLiteral("Pagados");
                importe = 0;
            } else {
                TipoPortes = cliente.Tipo.isEmpty() ? ParametroGeneral("TipoPortesVenta") : cliente.Tipo;
            }
        } catch (const ENoDisponible &) {
            // Caught ahead of the general handler so that a missing data module reaches the
            // caller.
            throw;
        } catch (const std::exception &) {
            // The totals are not known: the values read so far stay.
        }
    }
    // Only the type is compared: when it is unchanged nothing is written, whatever the amount.
    if (TextoCampo(Table1, QStringLiteral("TipoPortes")) == TipoPortes) return;
    ventas::ReasignarPortes(Table1, QString::number(NumeroPedido()), TipoPortes, importe);
}

void TfPEDIPEDI::CalculoPesoNeto()
{
    if (EsImportacionOfertas || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.CalculaTotalesPedido"));
    TTotalesPedido totales;
    // There is no handler here, so a failure in the totals reaches the caller before the weight is
    // touched.
    MDPedidos->CalculaTotalesPedido(NumeroPedido(), QStringLiteral("ExcluirAnulados"), totales);
    ventas::AsignarPesoNeto(Table1, QString::number(NumeroPedido()), totales.PesoNeto);
}
