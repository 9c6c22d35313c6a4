// TfCCOMPROV: the page "Indicadores" (counts and amounts of what is open with the supplier and
// their detail lists), the selector "Consultas" (the offer and order queries limited to the
// supplier, the control centre in the companion dashboard program).
#include "purchasing/Ccomprov.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaObject>
#include <QTabWidget>

namespace {

// The dashboard's supplier menu, in the program's folder.
const QString kMenuDashboardProveedor = QStringLiteral("Clarimond/MenuProveedor.xml");
// This text is both the last entry of the selector and the key that AbrirConsulta compares first,
// so the two uses must keep sharing the constant.
const QString kCentroControl = QStringLiteral("Centro de Control");

// A query opened from the supplier: its right, its form class and name, the names of its range
// edits, the boxes ticked before it is applied and the ordering chosen after, and the boxes
// ticked after.
struct CcomprovConsulta
{
    // The table in CcomprovConsultas fills this struct by position, so moving a field here means
    // moving it in each row there. The pointers refer to string literals, which live as long as
    // the program, so nothing has to be freed.
    const char *item, *derecho, *clase, *nombre;
    const char *desdeProveedor, *hastaProveedor, *desdeFecha, *hastaFecha;
    // The names here and in marcarDespues are looked up in the opened form as buttons. An empty
    // list means that no box is touched at that stage.
    QList<const char *> marcarAntes;
    const char *orden;
    QList<const char *> marcarDespues;
};

// This one table feeds both the selector's entries and the search in AbrirConsulta, so a query
// added here appears in the list and can be opened without further code. Its texts are read as
// Latin-1, so an accented letter typed in a UTF-8 source would come out wrong.
const QList<CcomprovConsulta> &CcomprovConsultas()
{
    // Built on the first call and kept afterwards, so the returned reference stays valid and
    // callers can loop over it directly.
    static const QList<CcomprovConsulta> consultas = {
        {"Consulta de Ofertas", "Consulta de Ofertas de Proveedor", "TfOPROCOFE", "fOPROCOFE", "EditDesdeProveedor",
         "EditHastaProveedor", "EditDesdeFOferta", "EditHastaFOferta", {"Ofertadas", "Resueltas"}, "PorFechaOferta", {}},
        {"Consulta de Pedidos", "Consulta de Pedidos a Proveedor", "TfCCOMCPED", "fCCOMCPED", "EditDesdeProveedor",
         "EditHastaProveedor", "EditDesdeFPedido", "EditHastaFPedido", {}, "PorFechaPedido", {}},
        {"Consulta de Entradas", "Consulta de Entradas de Proveedor", "TfCCOMCREC", "fCCOMCREC", "DesdeProveedor",
         "HastaProveedor", "DesdeFecha", "HastaFecha", {}, "PorFechaEntrada", {"Pendientes", "Facturados"}},
        {"Consulta de Facturas", "Consulta de Facturas de Proveedor", "TfCCOMCFAC", "fCCOMCFAC", "EditDesdeProveedor",
         "EditHastaProveedor", "EditDesdeFFactura", "EditHastaFFactura", {}, "PorFechaFactura",
         {"Contabilizadas", "SinContabilizar"}},
    };
    return consultas;
}

// Looks through the whole tree of children, not just the first level. A name that is missing, or
// that belongs to something other than a QLineEdit, is passed over without notice, so a renamed
// edit in the target form leaves its range limit unset.
void CcomprovPonerTexto(QWidget *forma, const char *nombre, const QString &texto)
{
    if (auto *e = forma->findChild<QLineEdit *>(QString::fromLatin1(nombre))) e->setText(texto);
}

// Ticks the box as the user would: its click handler runs (a situation box re-filters the rows
// loaded); a box already ticked stays as it is.
void CcomprovMarcar(QWidget *forma, const char *nombre)
{
    // Searching for QAbstractButton lets the same call serve check boxes and radio buttons. Qt
    // ignores click() on a disabled button, so such a box stays unticked and its handler does not
    // run.
    auto *b = forma->findChild<QAbstractButton *>(QString::fromLatin1(nombre));
    if (b && !b->isChecked()) b->click();
}

} // namespace

QString TfCCOMPROV::CodigoProveedor() const
{
    // A closed table and a table without the field Codigo both end as an empty text, which
    // AbrirConsulta takes as "no supplier" and stops. The numeric readings in CalcularIndicadores
    // and pbVer_DesgloseClick use 0 for a closed table instead.
    const TField *codigo = Table1->Active() ? Table1->FindField(QStringLiteral("Codigo")) : nullptr;
    return codigo ? codigo->AsString() : QString();
}

// Returns a container owned by Padre, and the combo box and button belong to that container. The
// caller still has to place it in a layout. Both controls end in pbIrAConsultaClick, which reads
// the combo box.
QWidget *TfCCOMPROV::CrearSelectorConsultas(QWidget *Padre)
{
    auto *contenedor = new QWidget(Padre);
    auto *fila = new QHBoxLayout(contenedor);
    fila->setContentsMargins(0, 0, 0, 0);
    cbAccesoConsultas = new TComboBox(contenedor);
    cbAccesoConsultas->setObjectName(QStringLiteral("cbAccesoConsultas"));
    cbAccesoConsultas->SetStyle(TComboBoxStyle::csDropDownList);
    QStringList items;
    for (const CcomprovConsulta &c : CcomprovConsultas()) items << QString::fromLatin1(c.item);
    // The control centre is added after the table's queries because it has no row there;
    // AbrirConsulta handles it in a branch of its own.
    cbAccesoConsultas->SetItems(items << kCentroControl);
    // Preselecting the first entry opens nothing: QComboBox emits activated only for a choice made
    // by the user, not for an index set by code. The button is then the way to open the entry
    // already shown.
    cbAccesoConsultas->SetItemIndex(0);
    pbIrAConsulta = new TSpeedButton(contenedor);
    pbIrAConsulta->setObjectName(QStringLiteral("pbIrAConsulta"));
    pbIrAConsulta->setText(QStringLiteral("Ir"));
    pbIrAConsulta->SetHint(QStringLiteral("Ir a la consulta seleccionada"));
    fila->addWidget(cbAccesoConsultas, 1);
    fila->addWidget(pbIrAConsulta);
    // A choice of the user opens its consultation at once.
    QObject::connect(cbAccesoConsultas, &QComboBox::activated, this, [this](int) { pbIrAConsultaClick(cbAccesoConsultas); });
    pbIrAConsulta->OnClick = [this](QObject *s) { pbIrAConsultaClick(s); };
    return contenedor;
}

// Builds four rows of caption, count, amount and detail button, and stores the created controls in
// the form's fields. It must run before CalcularIndicadores, which writes to those panels and
// shows those buttons without checking them.
void TfCCOMPROV::CrearPaginaIndicadores()
{
    TabIndicadores = new QWidget(PageControl1);
    TabIndicadores->setObjectName(QStringLiteral("TabIndicadores"));
    PageControl1->addTab(TabIndicadores, QStringLiteral("Indicadores"));
    auto *rejilla = new QGridLayout(TabIndicadores);
    auto *titulo = new TLabel(TabIndicadores);
    titulo->SetCaption(QStringLiteral("Importe Total"));
    rejilla->addWidget(titulo, 0, 2);
    struct Fila
    {
        const char *titulo, *cuenta, *total, *boton, *pista;
        // These are addresses of the form's own pointer fields, so the loop below can create each
        // control and assign it to the right field. A new indicator needs its fields, a row in
        // this array and an entry in CalcularIndicadores.
        TPanel **panelCuenta, **panelTotal;
        TSpeedButton **detalle;
    };
    const Fila filas[] = {
        {"Ofertas Ptes de Aceptar", "EditOfertasPendientesAceptar", "EditTotalOfertasPendientesAceptar",
         "pbVer_DesgloseOfertasPendientesAceptar", "Ver Desglose de las Ofertas Pendientes de Aceptar",
         &EditOfertasPendientesAceptar, &EditTotalOfertasPendientesAceptar, &pbVer_DesgloseOfertasPendientesAceptar},
        {"Pedidos Ptes de Recibir", "EditPedidosPendientesRecibir", "EditTotalPedidosPendientesRecibir",
         "pbVer_DesglosePedidosPendientesRecibir", "Ver Desglose de los Pedidos Pendientes de Recibir",
         &EditPedidosPendientesRecibir, &EditTotalPedidosPendientesRecibir, &pbVer_DesglosePedidosPendientesRecibir},
        {"Entradas Ptes de Facturar", "EditRecepcionesPendientesFacturar", "EditTotalRecepcionesPendientesFacturar",
         "pbVer_DesgloseRecepcionesPendientesFacturar", "Ver Desglose de las Recepciones Pendientes de Facturar",
         &EditRecepcionesPendientesFacturar, &EditTotalRecepcionesPendientesFacturar,
         &pbVer_DesgloseRecepcionesPendientesFacturar},
        {"Facturas Recibidas", "EditFacturasRealizadas", "EditTotalFacturasRealizadas", "pbVer_DesgloseFacturasRealizadas",
         "Ver Desglose de las Facturas Realizadas", &EditFacturasRealizadas, &EditTotalFacturasRealizadas,
         &pbVer_DesgloseFacturasRealizadas},
    };
    // Row 0 holds the heading "Importe Total", so the indicators start at row 1.
    int linea = 1;
    for (const Fila &f : filas) {
        auto *etiqueta = new TLabel(TabIndicadores);
        etiqueta->SetCaption(QString::fromUtf8(f.titulo));
        const auto panel = [this](const char *nombre) {
            auto *p = new TPanel(TabIndicadores);
            p->setObjectName(QString::fromLatin1(nombre));
            p->setMinimumWidth(110);
            p->setFrameShape(QFrame::StyledPanel);
            p->setFrameShadow(QFrame::Sunken);
            return p;
        };
        *f.panelCuenta = panel(f.cuenta);
        *f.panelTotal = panel(f.total);
        auto *boton = new TSpeedButton(TabIndicadores);
        boton->setObjectName(QString::fromLatin1(f.boton));
        boton->setText(QStringLiteral("..."));
        boton->SetHint(QString::fromUtf8(f.pista));
        // The detail buttons stay hidden until CalcularIndicadores runs and shows them.
        boton->setVisible(false);
        // The four buttons share one handler, which tells them apart by the sender's pointer; the
        // button must therefore be passed on as it is.
        boton->OnClick = [this](QObject *s) { pbVer_DesgloseClick(s); };
        *f.detalle = boton;
        rejilla->addWidget(etiqueta, linea, 0);
        rejilla->addWidget(*f.panelCuenta, linea, 1);
        rejilla->addWidget(*f.panelTotal, linea, 2);
        // The row number advances only in this last call, so the four cells of an indicator land
        // on the same row. After four indicators it is 5.
        rejilla->addWidget(boton, linea++, 3);
    }
    // The empty column 4 and the empty row after the last indicator absorb the spare space, which
    // keeps the controls together at the top left when the page grows.
    rejilla->setColumnStretch(4, 1);
    rejilla->setRowStretch(linea, 1);
}

// Runs one statement per indicator and writes its count and amount into the panels. The first
// three join headers to lines and keep the open lines only, so a partly received order contributes
// just what is left. The invoice statement has no state filter: it counts all the supplier's
// invoices and adds their header totals.
void TfCCOMPROV::CalcularIndicadores()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
    // Reading the code as an integer means that only a number is joined to the SQL text. With the
    // table closed it is 0, and the statements still run, for supplier 0.
    const QString codigo = QString::number(Table1->Active() ? Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger() : 0);
    // Gives the SQL expression for an amount and its exchange rate, to be placed inside SUM. Each
    // caller must pass column names with the aliases of its own FROM clause.
    const auto alCambio = [](const char *valor, const char *cambio) {
        return ModuloDatos->ExpresionValorAlCambio(QLatin1String(valor), QLatin1String(cambio));
    };
    // The statements must return the count first and the sum second, since the loop reads them by
    // position. COUNT uses DISTINCT where lines are joined: an order with three open lines gives
    // three rows, which count as one order while their three amounts are added.
    struct Indicador
    {
        TPanel *cuenta, *total;
        QList<TSpeedButton *> botones;
        QString sentencia;
    };
    // Offer lines wait for acceptance in the state "Ofertada"; amounts are taken to the base
    // currency by the rule of ValorAlCambio.
    const Indicador indicadores[] = {
        {EditOfertasPendientesAceptar, EditTotalOfertasPendientesAceptar, {pbVer_DesgloseOfertasPendientesAceptar},
         QStringLiteral("SELECT COUNT(DISTINCT O.NumeroOferta), SUM(") + alCambio("L.Importe", "O.Cambio")
             + QStringLiteral(")  FROM OFERTAP O JOIN LOFERTAP L ON O.NumeroOferta = L.NumeroOferta  WHERE L.Estado = ")
             + Entrecomillar(QStringLiteral("Ofertada")) + QStringLiteral("   AND O.CodigoProveedor=") + codigo},
        {EditPedidosPendientesRecibir, EditTotalPedidosPendientesRecibir,
         {pbVer_DesglosePedidosPendientesRecibir, pbVer_DesgloseRecepcionesPendientesFacturar, pbVer_DesgloseFacturasRealizadas},
         QStringLiteral("SELECT COUNT(DISTINCT P.NumeroPedido), SUM(") + alCambio("L.Importe", "P.Cambio")
             + QStringLiteral(")  FROM PEDIDOC P JOIN LPEDIDOC L ON P.NumeroPedido = L.NumeroPedido  WHERE L.Estado IN (")
             + Entrecomillar(QStringLiteral("Previsto")) + u',' + Entrecomillar(QStringLiteral("Pendiente")) + u')'
             + QStringLiteral("   AND P.CodigoProveedor=") + codigo},
        {EditRecepcionesPendientesFacturar, EditTotalRecepcionesPendientesFacturar, {},
         QStringLiteral("SELECT COUNT(DISTINCT E.NumeroRegistro), SUM(") + alCambio("L.Importe", "E.Cambio")
             + QStringLiteral(")  FROM ENTRADA E JOIN LENTRADA L ON E.NumeroRegistro = L.NumeroRegistro  WHERE "
                              "(L.NumeroFactura IS NULL OR L.NumeroFactura = ")
             + Entrecomillar(QString()) + u')' + QStringLiteral("   AND E.CodigoProveedor=") + codigo},
        {EditFacturasRealizadas, EditTotalFacturasRealizadas, {},
         QStringLiteral("SELECT COUNT(F.NumeroFactura), SUM(") + alCambio("F.TotalFactura", "F.Cambio")
             + QStringLiteral(")  FROM FACTURAC F   WHERE F.CodigoProveedor=") + codigo},
    };
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Calculo de Datos del Proveedor"),
                                  QStringLiteral("Calculando Datos..."), QString());
    // The progress message has been switched on by now, so any exception must switch it off before
    // going further up; otherwise it would stay on.
    try {
        for (const Indicador &i : indicadores) {
            // Buttons are shown before the statement runs, so a failing query does not hide them.
            // The orders entry also shows the buttons for receipts and invoices, which is why
            // those two entries have empty lists.
            for (TSpeedButton *b : i.botones) b->setVisible(true);
            // A statement that fails was reported by its service: an empty count, a zero amount.
            bool fallida = false;
            const QString resultado = TModuloDatos::EjecutarSentenciaSQL(i.sentencia, QStringLiteral("Database"), QString(), fallida);
            // The result holds its columns separated by "|": from "3|1500" the count becomes "3 "
            // and the amount is read from "1500". The blank is added only on success, so a failed
            // count is left fully empty.
            const QString cuenta = fallida ? QString() : ObtenerElemento(0, resultado, QStringLiteral("|")) + u' ';
            const double total = fallida ? 0 : ConvertirTextoEnReal(ObtenerElemento(1, resultado, QStringLiteral("|")), QString());
            i.cuenta->SetCaption(cuenta);
            i.total->SetCaption(FormatearNumero(3, total) + u' ');
        }
    } catch (...) {
        TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        throw;
    }
    TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
}

// A sender other than the four detail buttons matches no branch and nothing opens. The supplier
// code is read at the moment of the click, so it follows the record then on screen, with 0 for a
// closed table.
void TfCCOMPROV::pbVer_DesgloseClick(QObject *Sender)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    const int codigo = Table1->Active() ? Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger() : 0;
    if (Sender == pbVer_DesgloseOfertasPendientesAceptar)
        MDAlmacen->VerDetalleOfertasPendientesProveedor(codigo);
    else if (Sender == pbVer_DesglosePedidosPendientesRecibir)
        MDAlmacen->VerDetallePedidosPendientesProveedor(codigo);
    else if (Sender == pbVer_DesgloseRecepcionesPendientesFacturar)
        MDAlmacen->VerDetalleRecepcionesPendientesProveedor(codigo);
    else if (Sender == pbVer_DesgloseFacturasRealizadas)
        MDAlmacen->VerDetalleFacturasProveedor(codigo);
}

void TfCCOMPROV::pbIrAConsultaClick(QObject *)
{
    // The sender is ignored, so the button and the combo box behave alike: what counts is the text
    // currently shown.
    AbrirConsulta(cbAccesoConsultas->Text());
}

void TfCCOMPROV::AbrirConsulta(const QString &Item)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const QString codigo = CodigoProveedor();
    // With no supplier on screen (an empty table, a new one not typed yet) there is nothing to
    // limit a consultation to: its range checks would only refuse the empty code.
    if (codigo.isEmpty()) return;
    if (Item == kCentroControl) {
        // The right is checked before anything is started, here and for the queries below; without
        // it the method ends and opens nothing.
        if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Centro de Control del Proveedor")))
            return;
        // The account is optional: if the table has no such field, its variable is still sent,
        // with an empty value. Each variable takes one line of the text, separated by kCRLF.
        const TField *cuenta = Table1->Active() ? Table1->FindField(QStringLiteral("CuentaContable")) : nullptr;
        // The folder is one item of the command line, blanks and all.
        ModuloDatos->MostrarDashboardCM(QStringLiteral("D=\"") + CarpetaPrograma + kMenuDashboardProveedor
                                            + QStringLiteral("\" R=1024x768"),
                                        QStringLiteral("Var?CodigoProveedor=") + codigo + kCRLF
                                            + QStringLiteral("Var?CodigoCuenta=") + (cuenta ? cuenta->AsString() : QString()));
        return;
    }
    for (const CcomprovConsulta &c : CcomprovConsultas()) {
        // Entries are matched by their visible text, which comes from this same table. A text that
        // matches no row falls out of the loop and opens nothing.
        if (Item != QLatin1String(c.item)) continue;
        if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QString::fromLatin1(c.derecho))) return;
        QWidget *forma = ModuloDatos->LlamarPrograma(QString::fromLatin1(c.clase), QString::fromLatin1(c.nombre));
        if (!forma) return;
        // The range ends at the date ObtenerFinDeMes gives for today and starts 365 days earlier.
        // With 31 March 2025 it runs from 31 March 2024; with 31 December 2024, a leap year, it
        // starts on 1 January 2024.
        const TDateTime finDeMes = ObtenerFinDeMes(Date());
        // The same code goes into both ends of the range, which limits the query to this one
        // supplier. These edits must be filled before pbAplicarClick runs, since that applies the
        // query.
        CcomprovPonerTexto(forma, c.desdeProveedor, codigo);
        CcomprovPonerTexto(forma, c.hastaProveedor, codigo);
        CcomprovPonerTexto(forma, c.desdeFecha, DateToStr(finDeMes - 365));
        CcomprovPonerTexto(forma, c.hastaFecha, DateToStr(finDeMes));
        for (const char *caja : c.marcarAntes) CcomprovMarcar(forma, caja);
        // The call goes by name because the form is known here only as a QWidget. The target must
        // declare pbAplicarClick as a slot or invokable method taking a QObject pointer; otherwise
        // Qt calls nothing and the false result is not looked at here. Within one thread it
        // finishes before the next line.
        QMetaObject::invokeMethod(forma, "pbAplicarClick", Q_ARG(QObject *, this));
        // Choosing the ordering re-applies the query in that order.
        if (auto *orden = forma->findChild<QAbstractButton *>(QString::fromLatin1(c.orden))) orden->click();
        for (const char *caja : c.marcarDespues) CcomprovMarcar(forma, caja);
        return;
    }
}
