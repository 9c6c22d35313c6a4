// The supplier master's page "Indicadores" for supplier 120 "ACME": counts and amounts in the
// base currency of its offers waiting for acceptance, orders to receive, receipts to invoice and
// invoices, recomputed on a change of supplier; the detail lists; the order query opened from
// the selector "Consultas" limited to the supplier and the last twelve months, and the receipts
// and invoices queries opened the same way; and the control centre in the dashboard program.
#include "FormulariosComprasPrueba.h"
#include "tests/genew/DashboardPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/dialogos/Geneprog.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCOMCFAC.h"
#include "purchasing/CCOMCPED.h"
#include "purchasing/CCOMCREC.h"
#include "purchasing/Ccomprov.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Fixture for the indicators page and the queries opened from the supplier. The documents are
// inserted by SQL before the form opens, and the lists and dialogs that would wait for a user are
// replaced by hooks, so a test can read what the form asked for. TearDown has to undo the hooks,
// the registered classes and the two global folders.
class IndicadoresProveedor : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PARAGENE"), QStringLiteral("OFERTAP"), QStringLiteral("LOFERTAP"), QStringLiteral("ENTRADA"), QStringLiteral("LENTRADA"),
                     QStringLiteral("FACTURAC"), QStringLiteral("CONTACTO"), QStringLiteral("GRANTAB"),
                     QStringLiteral("GRANALIS")});
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CuentaContable) VALUES (120, 'ACME', '4000000120'), "
                                "(121, 'Otro', '4000000121')"));
        // The single row of general parameters is added just when the table is empty, so one that
        // is already there is kept and not duplicated.
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARAGENE")) == QLatin1String("0"))
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase) VALUES (1, 1)"));
        Invertido("NO");
        HooksGenemodu().seleccionOpciones = [](const QString &, const QString &) { return QString(); };
        // The hook records the parameters of the list and returns an empty answer instead of
        // opening it. It captures this fixture, so it must not outlive it.
        HooksGenemodu().mantenimientoLista = [this](const QString &p, const QString &) {
            listas << p;
            return QString();
        };
    }
    void TearDown() override
    {
        HooksGenemodu().seleccionOpciones = nullptr;
        HooksGenemodu().mantenimientoLista = nullptr;
        // The windows are gathered before any is deleted, because deleting changes the list being
        // walked. QPointer turns to null if one of them goes along with another, and deleting null
        // does nothing.
        QList<QPointer<QWidget>> consultas;
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<TfCCOMCPED *>(w) || qobject_cast<TfCCOMCREC *>(w) || qobject_cast<TfCCOMCFAC *>(w)) consultas << w;
        for (const QPointer<QWidget> &w : consultas) delete w.data();
        // An empty factory replaces those that the tests registered, since the registry is shared
        // by the whole program.
        for (const char *clase : {"TfCCOMCPED", "TfCCOMCREC", "TfCCOMCFAC"})
            RegistrarClaseFormulario(QString::fromLatin1(clase), TFabricaFormulario());
        delete forma.data();
        // The control centre test redirects these folders; the values saved when the fixture was
        // built are put back even if it failed halfway.
        CarpetaPrograma = carpetaPrograma;
        CarpetaTemporal = carpetaTemporal;
        FormulariosCompras::TearDown();
    }

    // Chooses how a rate is applied: with "SI" the amount is divided by it, with "NO" it is
    // multiplied. The refresh makes the open parameters table show the change.
    void Invertido(const char *si)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET TipoCambioInvertido = '%1'").arg(QLatin1String(si)));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    TfCCOMPROV &Abrir()
    {
        forma = new TfCCOMPROV(QCoreApplication::instance());
        forma->Table1->First();
        dialogos.clear();
        return *forma;
    }
    // Walks the table from the start, so the master passes through the suppliers before the wanted
    // one. A code that does not exist leaves it at the end without a failure.
    static void Situar(TfCCOMPROV &f, int codigo)
    {
        for (f.Table1->First(); !f.Table1->Eof(); f.Table1->Next())
            if (f.Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger() == codigo) return;
    }
    // Returns the captions in pairs, the count and then its amount, for offers, orders, receipts
    // and invoices. The expected lists in the tests follow this order.
    static QStringList Indicadores(TfCCOMPROV &f)
    {
        QStringList t;
        for (TPanel *p : {f.EditOfertasPendientesAceptar, f.EditTotalOfertasPendientesAceptar, f.EditPedidosPendientesRecibir,
                          f.EditTotalPedidosPendientesRecibir, f.EditRecepcionesPendientesFacturar,
                          f.EditTotalRecepcionesPendientesFacturar, f.EditFacturasRealizadas, f.EditTotalFacturasRealizadas})
            t << p->Caption();
        return t;
    }
    // The panels end their text with a space, so the expected amount needs one too.
    static QString Importe(double valor) { return FormatearNumero(3, valor) + u' '; }
    // A form of the date that the SQL statements accept, unlike the day/month/year shown on the
    // screen.
    static QString Fecha(TDateTime fecha) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), fecha); }

    // The documents of supplier 120, and some of 121 that it must not count.
    void Documentos()
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, CodigoProveedor, Cambio) VALUES (1, 120, 1), (2, 121, 1)"));
        // Offer 1 counts once with 10 + 5 = 15; its accepted line of 100 stays out. The 7 belongs
        // to supplier 121.
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, Importe, Estado) VALUES (1, 1, 10, 'Ofertada'), "
                                "(1, 2, 5, 'Ofertada'), (1, 3, 100, 'Aceptada'), (2, 1, 7, 'Ofertada')"));
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, Cambio) VALUES (3, 120, 2), (4, 120, 1)"));
        // Orders 3 and 4 count, with lines of 100 at rate 2 and 30 at rate 1. "Previsto" is still
        // to be received as much as "Pendiente", while the 500 of the finished line stays out.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoProveedor, Importe, Estado) VALUES "
                                "(3, 1, 120, 100, 'Pendiente'), (4, 1, 120, 30, 'Previsto'), (4, 2, 120, 500, 'Terminado')"));
        // A receipt with several lines without invoice counts once; an invoiced one not at all.
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Cambio) VALUES (5, 120, 1), (6, 120, 1)"));
        // NULL and an empty invoice number both mean not invoiced, so receipt 5 adds 20 + 22 = 42.
        // Receipt 6 carries invoice 9 and is left out.
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Importe, NumeroFactura) VALUES "
                                "(5, 1, 20, NULL), (5, 2, 22, ''), (6, 1, 80, '9')"));
        // Invoices of any date count.
        Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Fecha, Cambio, TotalFactura) VALUES "
                                "(120, 7, '2001-03-04', 1, 40), (120, 8, %1, 1, 60)")
                     .arg(Entrecomillar(Fecha(Date()))));
    }

    QPointer<TfCCOMPROV> forma;
    QStringList listas;
    // Taken when the fixture is built, before a test can change the global folders.
    const QString carpetaPrograma = CarpetaPrograma;
    const QString carpetaTemporal = CarpetaTemporal;
};

TEST_F(IndicadoresProveedor, UnProveedorSinDocumentos)
{
    TfCCOMPROV &f = Abrir();
    Situar(f, 120);
    // The detail buttons stay hidden until the page has been shown. The test asks for visibility
    // relative to the form, which works although the form itself is not on the screen.
    EXPECT_FALSE(f.pbVer_DesgloseOfertasPendientesAceptar->isVisibleTo(&f));
    f.PageControl1->setCurrentWidget(f.TabIndicadores);
    const QString cero = Importe(0);
    // Without documents the panels show zero and not an empty text, which is kept for an indicator
    // that failed.
    EXPECT_EQ(Indicadores(f), (QStringList{"0 ", cero, "0 ", cero, "0 ", cero, "0 ", cero}));
    for (TSpeedButton *b : {f.pbVer_DesgloseOfertasPendientesAceptar, f.pbVer_DesglosePedidosPendientesRecibir,
                            f.pbVer_DesgloseRecepcionesPendientesFacturar, f.pbVer_DesgloseFacturasRealizadas})
        EXPECT_TRUE(b->isVisibleTo(&f)) << b->objectName().toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(IndicadoresProveedor, CuentasEImportesAlCambio)
{
    Documentos();
    Invertido("SI");
    TfCCOMPROV &f = Abrir();
    // The page is first shown on supplier 121, which has one offer, so that the later figures can
    // be told from leftovers.
    Situar(f, 121);
    f.PageControl1->setCurrentWidget(f.TabIndicadores);
    EXPECT_EQ(f.EditOfertasPendientesAceptar->Caption(), QStringLiteral("1 "));
    // A change of supplier while the page is shown recomputes it. Under an inverted rate an
    // order line of 100 at 2 is 50.
    Situar(f, 120);
    // Under the inverted rate the orders give 100 / 2 + 30 / 1 = 80. The invoices give 40 + 60 =
    // 100, one of them from 2001.
    EXPECT_EQ(Indicadores(f), (QStringList{"1 ", Importe(15), "2 ", Importe(80), "1 ", Importe(42), "2 ", Importe(100)}));
    CapturarWidget(f, QStringLiteral("indicadores_proveedor"), QSize(900, 560));
    // The progress window is gone.
    for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<TfGENEPROG *>(w) && w->isVisible());

    Invertido("NO");
    f.PageControl1->setCurrentWidget(f.TabGeneral);
    // The rate setting changed without a change of supplier, so the page is left and entered again
    // to make it recompute. The orders now give 100 * 2 + 30 * 1 = 230.
    f.PageControl1->setCurrentWidget(f.TabIndicadores);
    EXPECT_EQ(f.EditTotalPedidosPendientesRecibir->Caption(), Importe(230));
}

TEST_F(IndicadoresProveedor, UnIndicadorQueFallaQuedaVacioYLosDemasSeCalculan)
{
    Documentos();
    // Receipt lines without the columns the statement reads.
    Ejecutar(QStringLiteral("DROP TABLE LENTRADA"));
    Ejecutar(QStringLiteral("CREATE TABLE LENTRADA (NumeroRegistro INT NOT NULL, Linea INT NOT NULL)"));
    TfCCOMPROV &f = Abrir();
    Situar(f, 120);
    f.PageControl1->setCurrentWidget(f.TabIndicadores);
    // The failed count is empty and its amount zero. The invoices come after the receipts and are
    // still right, so one failure does not stop the rest.
    EXPECT_EQ(Indicadores(f), (QStringList{"1 ", Importe(15), "2 ", Importe(230), "", Importe(0), "2 ", Importe(100)}));
    EXPECT_FALSE(dialogos.isEmpty());
    // The progress window has to close on the path with an error too, or it would stay over the
    // form.
    for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<TfGENEPROG *>(w) && w->isVisible());
}

TEST_F(IndicadoresProveedor, LosDesglosesDelProveedor)
{
    Documentos();
    TfCCOMPROV &f = Abrir();
    Situar(f, 120);
    f.PageControl1->setCurrentWidget(f.TabIndicadores);
    struct Caso
    {
        TSpeedButton *boton;
        const char *titulo;
    };
    const Caso casos[] = {
        {f.pbVer_DesgloseOfertasPendientesAceptar, "Detalle de Ofertas Pendientes de Aceptar del Proveedor: 120"},
        {f.pbVer_DesglosePedidosPendientesRecibir, "Detalle de Pedidos Pendientes de Enviar del Proveedor: 120"},
        {f.pbVer_DesgloseRecepcionesPendientesFacturar, "Detalle de Recepciones Pendientes de Facturar del Proveedor: 120"},
        {f.pbVer_DesgloseFacturasRealizadas, "Detalle de Facturas Realizadas del Proveedor: 120"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo);
        listas.clear();
        c.boton->click();
        // One click asks for one list; the records are cleared before each case, so an earlier one
        // cannot pass for it.
        ASSERT_EQ(listas.size(), 1);
        // The parameters are lines parted by CR LF. The title comes first with the supplier's
        // code, and the column to be totalled closes the text.
        EXPECT_TRUE(listas.first().startsWith(QStringLiteral("Titulo=") + QString::fromUtf8(c.titulo) + QStringLiteral("\r\n")));
        EXPECT_TRUE(listas.first().endsWith(QLatin1String("CamposTotalizadores=Importe")));
    }
}

TEST_F(IndicadoresProveedor, LaConsultaDePedidosDelProveedor)
{
    RegistrarClaseFormulario<TfCCOMCPED>(QStringLiteral("TfCCOMCPED"));
    const TDateTime finDeMes = ObtenerFinDeMes(Date());
    const struct
    {
        int numero, proveedor;
        // Dates are counted back from the end of this month, so the result does not depend on the
        // day the test runs. The query covers 365 days: 31, 32 and 35 fall inside, 33 at 400 days
        // does not, and 34 belongs to another supplier.
        TDateTime fecha;
    } pedidos[] = {{31, 120, finDeMes - 10}, {32, 120, finDeMes - 300}, {33, 120, finDeMes - 400}, {34, 121, finDeMes - 10},
                   {35, 120, finDeMes - 100}};
    for (const auto &p : pedidos)
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, Fecha, Cambio, Estado, CodigoMoneda) "
                                "VALUES (%1, %2, %3, 1, 'Pendiente', 1)")
                     .arg(p.numero)
                     .arg(p.proveedor)
                     .arg(Entrecomillar(Fecha(p.fecha))));
    TfCCOMPROV &f = Abrir();
    Situar(f, 120);
    f.cbAccesoConsultas->SetItemIndex(1);
    ASSERT_EQ(f.cbAccesoConsultas->Text(), QStringLiteral("Consulta de Pedidos"));
    f.pbIrAConsultaClick(f.pbIrAConsulta);
    TfCCOMCPED *consulta = nullptr;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<TfCCOMCPED *>(w)) consulta = c;
    ASSERT_TRUE(consulta);
    EXPECT_EQ(consulta->EditDesdeProveedor->text(), QStringLiteral("120"));
    EXPECT_EQ(consulta->EditHastaProveedor->text(), QStringLiteral("120"));
    // The range ends on the last day of the month and not today, so orders dated later this month
    // are included.
    EXPECT_EQ(consulta->EditDesdeFPedido->text(), DateToStr(finDeMes - 365));
    EXPECT_EQ(consulta->EditHastaFPedido->text(), DateToStr(finDeMes));
    EXPECT_TRUE(consulta->PorFechaPedido->isChecked());
    QStringList numeros;
    TClientDataSet *filas = consulta->ClientDataSet1;
    for (filas->First(); !filas->Eof(); filas->Next()) numeros << filas->FieldByName(QStringLiteral("NumeroPedido"))->AsString();
    // Order by date gives 32 (300 days back), 35 (100) and 31 (10). Order by number would give 31,
    // 32, 35, so this also proves the sorting.
    EXPECT_EQ(numeros, (QStringList{"32", "35", "31"}));
}

TEST_F(IndicadoresProveedor, SinElDerechoNoSeAbreNada)
{
    RegistrarClaseFormulario<TfCCOMCPED>(QStringLiteral("TfCCOMCPED"));
    QDir().mkpath(dir.filePath(QStringLiteral("Clarimond")));
    const QString programa = dir.filePath(QStringLiteral("Clarimond/Clarimond"));
    ASSERT_TRUE(InstalarDashboardFalso(programa));
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProgramasNoAccesibles"),
                                            QStringLiteral("Consulta de Pedidos a Proveedor\r\nConsulta de Ofertas de Proveedor\r\n"
                                                           "Centro de Control del Proveedor"));
    // Confirms first that the denial was stored and is understood. Otherwise a wrong program title
    // would make the rest of the test meaningless.
    ASSERT_EQ(ModuloDatos->TipoAccesoPrograma(CodigoUsuarioActual, QStringLiteral("Consulta de Pedidos a Proveedor"),
                                              QStringLiteral("Silenciosa")),
              QStringLiteral("Ninguno"));
    TfCCOMPROV &f = Abrir();
    Situar(f, 120);
    // The three selector entries whose programs were denied above: offers, orders and the control
    // centre. Each has to give one message and open nothing.
    for (int item : {0, 1, 4}) {
        f.cbAccesoConsultas->SetItemIndex(item);
        SCOPED_TRACE(f.cbAccesoConsultas->Text().toStdString());
        dialogos.clear();
        f.pbIrAConsultaClick(f.pbIrAConsulta);
        EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    }
    for (QWidget *w : QApplication::allWidgets()) EXPECT_FALSE(qobject_cast<TfCCOMCPED *>(w));
    EXPECT_TRUE(LineasDashboardFalso(programa, QStringLiteral("argumentos.txt")).isEmpty());
}

TEST_F(IndicadoresProveedor, SinProveedorEnPantallaNoSeAbreNada)
{
    // An empty supplier table: the master shows no code.
    RegistrarClaseFormulario<TfCCOMCPED>(QStringLiteral("TfCCOMCPED"));
    Ejecutar(QStringLiteral("DELETE FROM PROVEEDR"));
    TfCCOMPROV &f = Abrir();
    ASSERT_TRUE(f.Table1->IsEmpty());
    // With no current supplier there is no code to limit a query by, so the five entries must do
    // nothing, without an exception or a message.
    for (int item : {0, 1, 2, 3, 4}) {
        f.cbAccesoConsultas->SetItemIndex(item);
        SCOPED_TRACE(f.cbAccesoConsultas->Text().toStdString());
        dialogos.clear();
        EXPECT_NO_THROW(f.pbIrAConsultaClick(f.pbIrAConsulta));
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }
    for (QWidget *w : QApplication::allWidgets()) EXPECT_FALSE(qobject_cast<TfCCOMCPED *>(w));
    // Nor the contact persons, which would be stored without owner.
    dialogos.clear();
    EXPECT_NO_THROW(f.pbUsuarios_OtrosContactosClick(f.pbUsuarios_OtrosContactos));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The receipts and invoices consultations open as the order one does: the form registered for
// its class, limited to the supplier and the twelve months up to the end of this month, ordered
// by date and with both situations ticked, showing only the supplier's rows of that period.
TEST_F(IndicadoresProveedor, EntradasYFacturasSeAbrenConElRangoDelProveedor)
{
    RegistrarClaseFormulario<TfCCOMCREC>(QStringLiteral("TfCCOMCREC"));
    RegistrarClaseFormulario<TfCCOMCFAC>(QStringLiteral("TfCCOMCFAC"));
    const TDateTime finDeMes = ObtenerFinDeMes(Date());
    const struct
    {
        int numero, proveedor;
        TDateTime fecha;
        const char *factura;
    } documentos[] = {{41, 120, finDeMes - 10, ""}, {42, 120, finDeMes - 400, ""}, {43, 121, finDeMes - 10, ""},
                      {44, 120, finDeMes - 200, "F-44"}};
    for (const auto &d : documentos) {
        // The first arg fills both places marked %1, so document 41 gets the delivery note ALB-41.
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, CodigoProveedor, CodigoMoneda, Cambio, NumeroAlbaran) "
                                "VALUES (%1, %2, %3, 1, 1, 'ALB-%1')")
                     .arg(d.numero)
                     .arg(Entrecomillar(Fecha(d.fecha)))
                     .arg(d.proveedor));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoProveedor, CodigoArticulo, Descripcion, Cantidad, "
                                "Precio, Importe, NumeroFactura, Dto1, Dto2, Dto3) VALUES (%1, 1, %2, 'PZ', 'Pieza', 2, 12.1, 24.2, "
                                "'%3', 0, 0, 0)")
                     .arg(d.numero)
                     .arg(d.proveedor)
                     .arg(QLatin1String(d.factura)));
        // Odd numbers are posted to the accounts and even ones are not. F-41 and F-44 thus cover
        // both situations, and the invoices query must show them together.
        Ejecutar(QStringLiteral("INSERT INTO FACTURAC (CodigoProveedor, NumeroFactura, Fecha, Nombre, CodigoMoneda, Cambio, "
                                "Contabilizada, ImporteBruto, TotalFactura) VALUES (%1, 'F-%2', %3, 'ACME', 1, 1, '%4', 20, 24.2)")
                     .arg(d.proveedor)
                     .arg(d.numero)
                     .arg(Entrecomillar(Fecha(d.fecha)))
                     .arg(d.numero % 2 ? QStringLiteral("SI") : QStringLiteral("NO")));
    }
    TfCCOMPROV &f = Abrir();
    Situar(f, 120);
    const auto abierta = [](const char *clase) -> TFormularioConsulta * {
        TFormularioConsulta *forma = nullptr;
        // Finds the form by its exact class name, so one function serves both queries. It gives
        // null when none is open, which the assertions after the cast catch.
        for (QWidget *w : QApplication::allWidgets())
            if (w->metaObject()->className() == QByteArray(clase)) forma = qobject_cast<TFormularioConsulta *>(w);
        return forma;
    };
    const auto columna = [](TFormularioConsulta &c, const char *campo) {
        QStringList valores;
        TClientDataSet *filas = c.ClientDataSet1;
        for (filas->First(); !filas->Eof(); filas->Next()) valores << filas->FieldByName(QString::fromLatin1(campo))->AsString();
        // Sorted by text so that the comparison does not depend on the order of the rows; here
        // just the set of documents is checked.
        valores.sort();
        return valores;
    };

    f.cbAccesoConsultas->SetItemIndex(2);
    ASSERT_EQ(f.cbAccesoConsultas->Text(), QStringLiteral("Consulta de Entradas"));
    f.pbIrAConsultaClick(f.pbIrAConsulta);
    auto *entradas = qobject_cast<TfCCOMCREC *>(abierta("TfCCOMCREC"));
    ASSERT_TRUE(entradas);
    EXPECT_EQ(entradas->DesdeProveedor->text(), QStringLiteral("120"));
    EXPECT_EQ(entradas->HastaProveedor->text(), QStringLiteral("120"));
    EXPECT_EQ(entradas->DesdeFecha->text(), DateToStr(finDeMes - 365));
    EXPECT_EQ(entradas->HastaFecha->text(), DateToStr(finDeMes));
    EXPECT_TRUE(entradas->PorFechaEntrada->isChecked());
    EXPECT_TRUE(entradas->Pendientes->isChecked());
    EXPECT_TRUE(entradas->Facturados->isChecked());
    EXPECT_EQ(columna(*entradas, "NumeroRegistro"), (QStringList{"41", "44"}));

    f.cbAccesoConsultas->SetItemIndex(3);
    ASSERT_EQ(f.cbAccesoConsultas->Text(), QStringLiteral("Consulta de Facturas"));
    f.pbIrAConsultaClick(f.pbIrAConsulta);
    auto *facturas = qobject_cast<TfCCOMCFAC *>(abierta("TfCCOMCFAC"));
    ASSERT_TRUE(facturas);
    EXPECT_EQ(facturas->EditDesdeProveedor->text(), QStringLiteral("120"));
    EXPECT_EQ(facturas->EditHastaProveedor->text(), QStringLiteral("120"));
    EXPECT_EQ(facturas->EditDesdeFFactura->text(), DateToStr(finDeMes - 365));
    EXPECT_EQ(facturas->EditHastaFFactura->text(), DateToStr(finDeMes));
    EXPECT_TRUE(facturas->PorFechaFactura->isChecked());
    EXPECT_TRUE(facturas->Contabilizadas->isChecked());
    // Both situations have to be ticked, or one of the two expected invoices would be missing from
    // the rows.
    EXPECT_TRUE(facturas->SinContabilizar->isChecked());
    EXPECT_EQ(columna(*facturas, "NumeroFactura"), (QStringList{"F-41", "F-44"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(IndicadoresProveedor, ElCentroDeControlDelProveedor)
{
    // The blanks in the folder name are deliberate: the path to the menu file has to reach the
    // program as one argument and not split in three.
    QDir().mkpath(dir.filePath(QStringLiteral("programa con blancos/Clarimond")));
    CarpetaPrograma = dir.filePath(QStringLiteral("programa con blancos")) + u'/';
    QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
    // The temporary folder is moved into the test's own directory, so files written there stay
    // apart from the user's.
    CarpetaTemporal = dir.filePath(QStringLiteral("tmp"));
    const QString programa = CarpetaPrograma + QStringLiteral("Clarimond/Clarimond");
    ASSERT_TRUE(InstalarDashboardFalso(programa));
    TfCCOMPROV &f = Abrir();
    Situar(f, 120);
    f.cbAccesoConsultas->SetItemIndex(4);
    ASSERT_EQ(f.cbAccesoConsultas->Text(), QStringLiteral("Centro de Control"));
    f.pbIrAConsultaClick(f.pbIrAConsulta);
    const QStringList argumentos = LineasDashboardFalso(programa, QStringLiteral("argumentos.txt"));
    // Fatal because the next lines index the list; a program that did not start would leave it too
    // short.
    ASSERT_GE(argumentos.size(), 2) << argumentos.join(u'\n').toStdString();
    EXPECT_EQ(argumentos[0], QStringLiteral("D=") + CarpetaPrograma + QStringLiteral("Clarimond/MenuProveedor.xml"));
    EXPECT_EQ(argumentos[1], QStringLiteral("R=1024x768"));
    const QStringList inicio = LineasDashboardFalso(programa, QStringLiteral("inicio.txt"));
    // The first three lines are skipped and what follows must be exactly the two variables. The
    // account comes from the supplier's CuentaContable, so the control centre opens already placed
    // on supplier 120.
    EXPECT_EQ(inicio.mid(3), (QStringList{"Var?CodigoProveedor=120", "Var?CodigoCuenta=4000000120"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
