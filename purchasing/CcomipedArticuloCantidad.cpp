// TfCCOMIPED: the choice by article and quantity, which spreads the quantity received over the
// supplier's pending lines of the article in the order of the lines' article index.
#include "purchasing/Ccomiped.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "warehouse/Almamodu.h"

#include <QToolButton>

// Asks for an article and a quantity, then fills LTemporal by giving each pending line of the
// current supplier as much as it can take until the quantity runs out. The orders that received a
// share become both the grid restriction and the selected orders. Every question comes before the
// existing lines are emptied, so a refusal or blank answer leaves LTemporal as it was.
void TfCCOMIPED::pbSeleccionar2_PorArticuloCantidadClick(QObject *)
{
    if (!pbConmutar->isChecked()) return;
    if (!MDAlmacen || !ModuloDatos) throw ENoDisponible(QStringLiteral("TMDAlmacen.CantidadPteRecibir"));
    ListaPedidoAFiltrar.clear();
    QString articulo;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Código de Artículo:"), articulo);
    articulo = articulo.trimmed();
    if (articulo.isEmpty()) return;
    // Only the bare text "OF:" opens the search of external operations. A reference typed in full,
    // such as "OF:12/3", goes on to the next test instead.
    if (articulo.compare(QLatin1String("OF:"), Qt::CaseInsensitive) == 0) {
        const Variant elegido = BuscarRegistroConFiltro(QStringLiteral("OORDEN"), 0,
                                                        QStringLiteral("TipoOperacion=") + Entrecomillar(QStringLiteral("Externa")),
                                                        QString());
        if (!elegido.isArray() || elegido.count() < 2) return;
        // The first two values of the chosen record form the reference: 12 and 3 give "OF:12/3".
        articulo = QStringLiteral("OF:") + elegido[0].toString() + u'/' + elegido[1].toString();
    } else if (EsArticuloSinPrefijo(articulo)
               && !ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ARTICULO"), articulo, QStringLiteral("Codigo")).isArray()) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el Artículo!"));
        return;
    }
    QString texto;
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Cantidad a Recepcionar:"), texto);
    double cantidad = 0;
    // Text that can't be read as a number counts as zero and ends the choice just as a typed 0
    // does.
    if (!TryStrToFloat(texto.trimmed(), cantidad)) cantidad = 0;
    if (cantidad == 0) return;
    const double pendiente =
        MDAlmacen->CantidadPteRecibir(articulo, QStringLiteral("CodigoProveedor=") + QString::number(m_codigoProveedor), QString());
    double exceso = 0;
    // The part above the pending total is kept out of the spreading. With 14 pending and 20
    // received, exceso is 6 and 14 are spread. Any answer other than "SI" stops here.
    if (cantidad > pendiente) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("La cantidad a recepcionar del proveedor es mayor que la pendiente (")
                                      + FormatearNumero(0, pendiente) + QStringLiteral("). ")
                                      + QStringLiteral("¿Desea continuar en cualquier caso?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) return;
        exceso = cantidad - pendiente;
    }
    // This guard clears m_enCarga on every way out, exceptions included, so it still holds during
    // FiltrarPedidos and EnlazarLineas, when m_cargando is already false.
    TEnCarga enCarga(m_enCarga);
    AbrirPedidos();
    VaciarLineas();
    DBGrid1->SetDataSource(nullptr);
    MostrarProgreso(QStringLiteral("ON"), QStringLiteral("Selección de Pedidos"), QStringLiteral("Leyendo..."), QString());
    double resto = cantidad - exceso;
    m_cargando = true;
    try {
        TKRMQuery lineas(this);
        // The article is quoted; the walk follows the order of the article index of the lines.
        lineas.SetSQLText(QStringLiteral("SELECT NumeroPedido, Linea, CodigoArticulo, Descripcion, FechaEntrega, Estado, Cantidad, "
                                         "CodigoProveedor, Precio FROM LPEDIDOC WHERE CodigoArticulo = ")
                          + Entrecomillar(articulo)
                          + QStringLiteral(" AND Estado = 'Pendiente' ORDER BY CodigoArticulo, Estado, NumeroPedido, Linea"));
        if (TModuloDatos::EjecutarQuery(&lineas, QStringLiteral("Silencio"))) {
            bool anadida = false;
            for (lineas.First(); !lineas.Eof() && resto > 0; lineas.Next()) {
                // The query doesn't restrict the supplier, so lines of other suppliers are dropped
                // here.
                if (lineas.FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger() != m_codigoProveedor) continue;
                const int pedido = int(lineas.FieldByName(QStringLiteral("NumeroPedido"))->AsInteger());
                const int linea = int(lineas.FieldByName(QStringLiteral("Linea"))->AsInteger());
                const double p = MDAlmacen->CantidadPteRecibirPedido(pedido, linea);
                double parte = 0;
                // The share never exceeds resto, so resto can't fall below zero. Receiving 9 over
                // lines with 4 and 10 pending gives 4 and 5.
                if (p <= 0)
                    parte = 0;
                else if (p >= resto)
                    parte = resto;
                else
                    parte = p;
                resto -= parte;
                if (parte <= 0) continue;
                // The small margin absorbs floating-point error. In that example the first line is
                // "Terminado", while the second, with 5 of 10 covered, stays "Pendiente".
                AnadirLinea(lineas, QStringLiteral("SI"), parte, p <= parte + 0.00001 ? QStringLiteral("Terminado") : QStringLiteral("Pendiente"));
                anadida = true;
                // An order with several lines of the article is listed once.
                if (!ListaPedidoAFiltrar.contains(QString::number(pedido))) ListaPedidoAFiltrar << QString::number(pedido);
            }
            // The excess the user accepted goes to the last line added.
            if (anadida && exceso > 0 && LTemporal->Active()) {
                // Rows were added by ascending order and line, so the last record is the last one
                // filled. A share of 10 with an excess of 6 becomes 16.
                LTemporal->Last();
                LTemporal->Edit();
                TField *c = LTemporal->FieldByName(QStringLiteral("Cantidad"));
                c->SetAsFloat(c->AsFloat() + exceso);
                LTemporal->Post();
            }
        }
    } catch (...) {
        // Unlike m_enCarga, this flag has no guard object, so it and the progress window are reset
        // by hand before rethrowing.
        m_cargando = false;
        MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        throw;
    }
    m_cargando = false;
    // If no line was added both lists are empty, and an empty filter list means the orders grid is
    // not restricted.
    ListaPedidoSeleccionado = ListaPedidoAFiltrar;
    FiltrarPedidos();
    EnlazarLineas();
    MostrarProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    if (Pedido->Active()) Pedido->First();
}
