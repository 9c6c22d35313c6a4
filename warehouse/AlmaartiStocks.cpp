// TfALMAARTI: the quantities of the page "Stocks" in the stock unit and the two alternative
// units (purchase and sale), and its breakdown buttons. The quantities come from the warehouse
// data module; this file only chooses the unit each is read in and converts it.
#include "warehouse/Almaarti.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Panel.h"
#include "warehouse/Almamodu.h"

#include <QMetaObject>
#include <QWidget>

#include <cmath>

namespace {

const char *const kClaseOperacionesEnCurso = "TfPRODOFAR";

// A quantity as the page shows it: the quantity template and one blank; what is not a number
// shows as 0.
QString TextoCantidad(double Cantidad)
{
    return FormatearNumero(1, std::isfinite(Cantidad) ? Cantidad : 0.0) + u' ';
}

void Escribir(TPanel *Panel, double Cantidad)
{
    if (Panel) Panel->SetCaption(TextoCantidad(Cantidad));
}

void Vaciar(std::initializer_list<TPanel *> Paneles)
{
    for (TPanel *p : Paneles)
        if (p) p->SetCaption(QString());
}

QString TextoCampo(TKRMTable *Tabla, const char *Campo)
{
    const TField *f = Tabla ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString() : QString();
}

void VerOperacionesEnCurso(const QString &Codigo)
{
    if (!ModuloDatos
        || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Operaciones en Curso por Artículo"),
                                                  QString()))
        return;
    // The operations-in-progress query belongs to production: the program registers it.
    QWidget *consulta = ModuloDatos->LlamarPrograma(QString::fromLatin1(kClaseOperacionesEnCurso),
                                                    QStringLiteral("fPRODOFAR"), QString());
    if (!consulta) return;
    if (auto *edit = consulta->findChild<QObject *>(QStringLiteral("EditCodigoArticulo")))
        edit->setProperty("text", Codigo);
    if (!QMetaObject::invokeMethod(consulta, "pbAplicarClick", Q_ARG(QObject *, nullptr)))
        throw ENoDisponible(QStringLiteral("TfPRODOFAR.pbAplicarClick"));
}

} // namespace

void TfALMAARTI::CalcularCantidadesStock()
{
    if (!MDAlmacen || !Table1 || !Table1->Active()) return;
    const QString codigo = TextoCampo(Table1, "Codigo");
    const auto convertir = [&](double Cantidad, const char *Modo) {
        return MDAlmacen->ConvertirCantidad(Cantidad, codigo, QString::fromLatin1(Modo));
    };

    // 1. The last inventory, as of today.
    const TDateTime inventario = codigo.isEmpty() ? 0 : MDAlmacen->FechaUltimoInventario(codigo, Date());
    if (PanelFechaUltimoInventario) PanelFechaUltimoInventario->SetCaption(inventario == 0 ? QString() : DateToStr(inventario));

    // 2. The base figures: E in the unit of the customer-order lines, R in that of the
    // purchase-order lines, the rest in the stock unit.
    const double E = MDAlmacen->CantidadPteEnviar(codigo, QString());
    const double R = MDAlmacen->CantidadPteRecibir(codigo, QString(), QString());
    const double F = MDAlmacen->PendienteFabricacion(codigo);
    const double S = MDAlmacen->ReservadoFabricacion(codigo);
    const double D = MDAlmacen->Disponible(codigo, QString());
    const bool hayCompra = !TextoCampo(Table1, "UnidadAlternativaCompra").isEmpty();
    const bool hayVenta = !TextoCampo(Table1, "UnidadAlternativaVenta").isEmpty();
    // Customer orders are entered in the sale unit when there is one, unless UdAltVentaEnPedido
    // is "NO"; E in the stock unit follows from it.
    const bool pedidosEnUnidadVenta = MDAlmacen->PedidosEnUnidadVenta(hayVenta);
    const double enviarEnMedida = MDAlmacen->PteEnviarEnUnidadMedida(E, codigo, hayVenta);

    // 3. The stock unit.
    Escribir(PanelPteFabricar, F);
    Escribir(PanelReservadoFabricacion, S);
    Escribir(PanelDisponible, D);

    // 4. The purchase unit.
    if (hayCompra) {
        Escribir(PanelPteRecibirAltCompra, R);
        Escribir(PanelPteRecibir, convertir(R, "CompraAMedida"));
        Escribir(PanelPteFabricarAltCompra, convertir(F, "MedidaACompra"));
        Escribir(PanelReservadoFabricacionAltCompra, convertir(S, "MedidaACompra"));
        Escribir(PanelPteEnviarAltCompra, convertir(enviarEnMedida, "MedidaACompra"));
        Escribir(PanelDisponibleAltCompra, convertir(D, "MedidaACompra"));
    } else {
        Escribir(PanelPteRecibir, R);
        Vaciar({PanelPteRecibirAltCompra, PanelPteFabricarAltCompra, PanelReservadoFabricacionAltCompra,
                PanelPteEnviarAltCompra, PanelDisponibleAltCompra});
    }

    // 5. Without a sale unit.
    if (!hayVenta) {
        Escribir(PanelPteEnviar, E);
        Vaciar({PanelPteEnviarAltVenta, PanelPteFabricarAltVenta, PanelReservadoFabricacionAltVenta,
                PanelPteRecibirAltVenta, PanelDisponibleAltVenta});
        return;
    }

    // 6. The sale unit.
    Escribir(PanelPteEnviar, enviarEnMedida);
    Escribir(PanelPteEnviarAltVenta, pedidosEnUnidadVenta ? E : convertir(E, "MedidaAVenta"));
    Escribir(PanelPteFabricarAltVenta, convertir(F, "MedidaAVenta"));
    Escribir(PanelReservadoFabricacionAltVenta, convertir(S, "MedidaAVenta"));
    Escribir(PanelPteRecibirAltVenta,
             hayCompra ? convertir(convertir(R, "CompraAMedida"), "MedidaAVenta") : convertir(R, "MedidaAVenta"));
    Escribir(PanelDisponibleAltVenta, convertir(D, "MedidaAVenta"));
}

void TfALMAARTI::CalcularStockUnidadesAlternativas(double Stock)
{
    if (!MDAlmacen || !Table1) return;
    const QString codigo = TextoCampo(Table1, "Codigo");
    const struct
    {
        const char *unidad, *campo, *modo;
    } columnas[] = {{"UnidadAlternativaCompra", "StockExistenciasAltCompra", "MedidaACompra"},
                    {"UnidadAlternativaVenta", "StockExistenciasAltVenta", "MedidaAVenta"}};
    for (const auto &c : columnas) {
        TField *campo = Table1->FindField(QString::fromLatin1(c.campo));
        if (!campo || TextoCampo(Table1, c.unidad).isEmpty()) continue;
        const double valor = MDAlmacen->ConvertirCantidad(Stock, codigo, QString::fromLatin1(c.modo));
        campo->SetAsFloat(std::isfinite(valor) ? valor : 0.0);
    }
}

void TfALMAARTI::pbVer_DesgloseClick(QObject *Sender)
{
    if (!MDAlmacen || !Table1 || !Table1->Active()) return;
    const QString codigo = TextoCampo(Table1, "Codigo");
    if (Sender == pbVer_DesglosePteEnviar) MDAlmacen->VerDetalleCantidadPendienteEnviar(codigo);
    else if (Sender == pbVer_DesglosePteRecibir) MDAlmacen->VerDetalleCantidadPendienteRecibir(codigo);
    else if (Sender == pbVer_DesglosePteFabricar) MDAlmacen->VerDetalleCantidadPendienteFabricar(codigo);
    else if (Sender == pbVer_DesgloseReservadoFabricacion) MDAlmacen->VerDetalleCantidadReservadaFabricacion(codigo);
    else if (Sender == pbVer_DesglosePrevistoEnviar) MDAlmacen->VerDetalleCantidadPrevistoEnviar(codigo);
    else if (Sender == pbVer_OperacionesEnCurso) VerOperacionesEnCurso(codigo);
}
