// TfFACTALBA: the foot page "Stocks": what is available, pending to send and pending to receive
// of the current line's article. The texts are worked out only while the page is the visible
// one and the grid is not zoomed.
#include "sales/Factalba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/ColorLegible.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

#include <QFormLayout>
#include <QTabWidget>

void TfFACTALBA::CrearPaginaStocks(QBoxLayout *Disposicion)
{
    PageControlPie = new QTabWidget(this);
    PageControlPie->setObjectName(QStringLiteral("PageControlPie"));
    TabStocks = new QWidget(PageControlPie);
    TabStocks->setObjectName(QStringLiteral("TabStocks"));
    auto *filas = new QFormLayout(TabStocks);
    filas->setContentsMargins(4, 4, 4, 4);
    const auto texto = [&](const char *nombre, const char *titulo) {
        auto *e = new TEdit(TabStocks);
        e->setObjectName(QString::fromLatin1(nombre));
        e->SetReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        auto *etiqueta = new TLabel(TabStocks);
        etiqueta->setText(QString::fromUtf8(titulo));
        filas->addRow(etiqueta, e);
        return e;
    };
    EditDisponible = texto("EditDisponible", "Disponible");
    EditPteEnviar = texto("EditPteEnviar", "Pte.Enviar");
    EditPteRecibir = texto("EditPteRecibir", "Pte.Recibir");
    PageControlPie->addTab(TabStocks, QStringLiteral("Stocks"));
    PageControlPie->setMaximumHeight(110);
    // Below the totals, above the record commands.
    const int posicion = Disposicion->indexOf(PanelPie);
    Disposicion->insertWidget(posicion < 0 ? -1 : posicion + 1, PageControlPie);
    QObject::connect(PageControlPie, &QTabWidget::currentChanged, this, [this](int) { PaginaPieCambiada(); });
}

void TfFACTALBA::PaginaPieCambiada()
{
    if (PageControlPie->currentWidget() == TabStocks) {
        // A line being edited is posted first; the page shows what is kept.
        if (EnEdicion(Table2)) {
            TabStocks->setFocus();
            try {
                PostearLinea();
            } catch (const std::exception &) {
            }
        } else if (Table2->Active()) {
            TModuloDatos::RefrescarTabla(Table2);
        }
    }
    MostrarStocksArticulo();
}

void TfFACTALBA::MostrarStocksArticulo()
{
    if (!EditDisponible) return;
    for (TEdit *e : {EditDisponible, EditPteEnviar, EditPteRecibir}) e->clear();
    EditDisponible->setStyleSheet(QString());
    if (!MDAlmacen || !Table2->Active() || pbGrid_Zoom->isChecked() || PageControlPie->currentWidget() != TabStocks) return;
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    if (articulo.isEmpty()) return;
    const QString disponible = MDAlmacen->TextoDisponible(articulo, QStringLiteral("Venta"));
    EditDisponible->setText(disponible);
    // Short of stock stands out in red; otherwise the style's own text colour.
    if (disponible.startsWith(u'-')) EditDisponible->setStyleSheet(QStringLiteral("color: %1").arg(ColorLegible(clRed).name()));
    EditPteEnviar->setText(MDAlmacen->TextoPteEnviar(articulo));
    EditPteRecibir->setText(MDAlmacen->TextoPteRecibir(articulo));
}
