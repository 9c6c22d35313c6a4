// TfCCOMPEDI: the calculated fields the order text file carries. The header's eight totals
// come from the order's totals (cancelled lines excluded), except while the grid zoom is on or
// offers are being imported; the lines' unit text is defined and left empty, and their
// pending quantity (in the measuring unit when the article has an alternative purchase unit)
// is calculated while the orders are exported. None of them is stored: reading the file back
// skips them.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"
#include "genew/datos/TablaCamposCalculados.h"

#include <iterator>

namespace {

// The header's totals in the file's order, after TipoPedido.
const char *const kTotales[] = {"Subtotal",            "BaseImponible",   "Impuestos",          "TotalPedido",
                                "ImporteDtoComercial", "ImporteDtoPPago", "ImporteDtoEspecial", "ImporteRgoFinanciacion"};

} // namespace

void TfCCOMPEDI::PrepararCamposCalculados()
{
    if (auto *cabecera = qobject_cast<TTablaCamposCalculados *>(Table1)) {
        QString anterior = QStringLiteral("TipoPedido");
        for (const char *nombre : kTotales) {
            cabecera->AgregarCampoCalculado(QString::fromLatin1(nombre), TFieldType::ftFloat, 0, anterior);
            anterior = QString::fromLatin1(nombre);
        }
        Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    }
    if (auto *lineas = qobject_cast<TTablaCamposCalculados *>(Table2)) {
        lineas->AgregarCampoCalculado(QStringLiteral("TextoUnidad"), TFieldType::ftString, 20, QStringLiteral("Destino"));
        lineas->AgregarCampoCalculado(QStringLiteral("PendienteRecibirLinea"), TFieldType::ftFloat, 0, QStringLiteral("Cantidad2"));
        Table2->OnCalcFields = [this](TDataSet *) { Table2CalcFields(); };
    }
}

void TfCCOMPEDI::Table1CalcFields()
{
    if (!MDCompras || (pbGrid_Zoom && pbGrid_Zoom->isChecked()) || ImportandoOfertas) return;
    TTotalesPedidoC totales;
    try {
        MDCompras->CalculaTotalesPedido(int(Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger()),
                                        QStringLiteral("ExcluirAnulados"), totales);
    } catch (const std::exception &) {
        // Totals that cannot be read stay empty: the header itself still reads.
        return;
    }
    const double valores[] = {totales.Subtotal,        totales.BaseImponible,   totales.Impuestos,
                              totales.TotalPedido,     totales.ImporteDtoComercial, totales.ImporteDtoPPago,
                              totales.ImporteDtoEspecial, totales.ImporteRgoFinanciacion};
    for (int i = 0; i < int(std::size(kTotales)); ++i)
        if (TField *campo = Table1->FindField(QString::fromLatin1(kTotales[i]))) campo->SetAsFloat(valores[i]);
}

void TfCCOMPEDI::Table2CalcFields()
{
    if (!Exportando) return;
    TField *campo = Table2->FindField(QStringLiteral("PendienteRecibirLinea"));
    if (!campo) return;
    // A quantity that cannot be read stays empty: the line itself still reads.
    try {
        campo->SetAsFloat(PendienteRecibirLinea());
    } catch (const std::exception &) {
    }
}
