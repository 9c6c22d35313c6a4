// TfCCOMPEDI: the page "Stocks": the stock of the current line's article (available, pending
// to send and to receive, reserved for manufacturing) and what the line has received, with the
// buttons that open their detail. It is filled only while it is the visible foot page.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/PaginaControles.h"
#include "warehouse/Almamodu.h"

#include <QHBoxLayout>
#include <QTabWidget>

// Builds the boxes of the page and fills them from the warehouse module. CrearControlesStocks has
// to run first, since MostrarStocksLinea writes to the boxes it creates without testing them. From
// then on a change of foot page refills them, and so does the line's validation once the article
// has passed. The detail buttons do not use the figures shown: they ask again for the article of
// the line that is current when they are pressed.
void TfCCOMPEDI::CrearControlesStocks()
{
    TPaginaControles pagina(TabStocks);
    // The box first belongs to the page; fila then moves it into the container of its row.
    const auto texto = [&](const char *nombre) {
        auto *e = new TEdit(TabStocks);
        e->setObjectName(QString::fromLatin1(nombre));
        e->SetReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    // A null boton makes a row without a button, and then nombre and pista are not read. Otherwise
    // the new button is stored through the pointer, ready for its OnClick below.
    const auto fila = [&](TEdit *edit, const char *titulo, TSpeedButton **boton, const char *nombre, const char *pista) {
        auto *contenedor = new QWidget(TabStocks);
        auto *l = new QHBoxLayout(contenedor);
        l->setContentsMargins(0, 0, 0, 0);
        edit->setParent(contenedor);
        // The stretch lets the box take the width the button leaves.
        l->addWidget(edit, 1);
        if (boton) {
            *boton = new TSpeedButton(contenedor);
            (*boton)->setObjectName(QString::fromLatin1(nombre));
            (*boton)->setText(QStringLiteral("..."));
            (*boton)->SetHint(QString::fromUtf8(pista));
            l->addWidget(*boton);
        }
        pagina.Colocar(titulo, contenedor, 0);
    };
    EditDisponible = texto("EditDisponible");
    fila(EditDisponible, "Disponible", nullptr, nullptr, nullptr);
    EditPteEnviar = texto("EditPteEnviar");
    fila(EditPteEnviar, "Pte.Enviar", &pbVerPteEnviar, "pbVerPteEnviar", "Ver Desglose de la Cantidad Pendiente de Enviar");
    EditPteRecibir = texto("EditPteRecibir");
    fila(EditPteRecibir, "Pte.Recibir", &pbVerPteRecibir, "pbVerPteRecibir", "Ver Desglose de la Cantidad Pendiente de Recibir");
    EditRecibida = texto("EditRecibida");
    fila(EditRecibida, "Recibida", nullptr, nullptr, nullptr);
    EditResFabricacion = texto("EditResFabricacion");
    fila(EditResFabricacion, "Res.Fabricación", &pbVerResFabricacion, "pbVerResFabricacion",
         "Ver Desglose de Reservado para Fabricación");
    pagina.Final();

    // Read at each click, not when the page is built. A closed table gives an empty code, which
    // the buttons take as nothing to show.
    const auto articulo = [this] {
        return Table2->Active() ? Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString() : QString();
    };
    // The helper is captured by value: it is a local of this method and would be gone by the time
    // of the click.
    pbVerPteEnviar->OnClick = [articulo](QObject *) {
        if (MDAlmacen && !articulo().isEmpty()) MDAlmacen->VerDetalleCantidadPendienteEnviar(articulo());
    };
    pbVerPteRecibir->OnClick = [articulo](QObject *) {
        if (MDAlmacen && !articulo().isEmpty()) MDAlmacen->VerDetalleCantidadPendienteRecibir(articulo());
    };
    pbVerResFabricacion->OnClick = [articulo](QObject *) {
        if (MDAlmacen && !articulo().isEmpty()) MDAlmacen->VerDetalleCantidadReservadaFabricacion(articulo());
    };
    // The page number is ignored because MostrarStocksLinea finds out by itself which page is in
    // front.
    QObject::connect(PageControlPie, &QTabWidget::currentChanged, this, [this](int) { MostrarStocksLinea(); });
}

void TfCCOMPEDI::MostrarStocksLinea()
{
    // Emptied before any return, so the figures of the previous line are not left beside a line
    // that shows none.
    for (TEdit *e : {EditDisponible, EditPteEnviar, EditPteRecibir, EditRecibida, EditResFabricacion}) e->clear();
    EditDisponible->setStyleSheet(QString());
    // With another page in front or pbGrid_Zoom checked, it ends here and the warehouse is not
    // queried for figures nobody sees.
    if (!MDAlmacen || !Table2->Active() || pbGrid_Zoom->isChecked() || PageControlPie->currentWidget() != TabStocks) return;
    const QString articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    if (articulo.isEmpty()) return;
    const QString disponible = MDAlmacen->TextoDisponible(articulo, QStringLiteral("Compra"));
    EditDisponible->setText(disponible);
    // The sign is read from the text itself: one that begins with "-", such as "-12", turns red.
    // The style was reset above, so the colour does not stay for the next article.
    if (disponible.startsWith(u'-')) EditDisponible->setStyleSheet(QStringLiteral("color: red"));
    EditPteEnviar->setText(MDAlmacen->TextoPteEnviar(articulo));
    EditPteRecibir->setText(MDAlmacen->TextoPteRecibir(articulo));
    // This figure belongs to the order line, found by order number and line; the other four depend
    // on the article alone.
    EditRecibida->setText(FormatFloat(PlantillasNumericas[0],
                                      MDAlmacen->CantidadRecibidaPedido(Table2->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(),
                                                                        Table2->FieldByName(QStringLiteral("Linea"))->AsInteger()))
                          + u' ');
    EditResFabricacion->setText(
        MDAlmacen->TextoCantidad(articulo, MDAlmacen->ReservadoFabricacion(articulo), QStringLiteral("Medida")));
}
