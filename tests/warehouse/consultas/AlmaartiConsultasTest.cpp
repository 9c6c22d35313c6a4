// The article master's consultations of the current article: the year of dates they get, the
// warehouse and production forms opened on the article and applied, the purchase-order line
// and supplier-offer line queries, the consultations this program does not have, the user's
// rights, the control centre in the dashboard program, the agreement masters, the partner
// and agreement viewers and the article sheet.
#include "../ArticulosPrueba.h"
#include "tests/genew/DashboardPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"
#include "purchasing/Ccomdped.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "sales/Factalba.h"
#include "sales/Factdalb.h"
#include "supplier_offers/OPRODOFE.h"
#include "genew/modulo/RegistroFormularios.h"
#include "tests/support/CapturaPrueba.h"
#include "warehouse/ALMALFAR.h"
#include "warehouse/Almacexi.h"
#include "warehouse/Almasart.h"
#include "warehouse/PRODOEXP.h"
#include "warehouse/PRODOIMP.h"
#include "warehouse/Prodvsup.h"
#include "production/Prodmodu.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>

namespace {

// The forms the consultations open, closed after each test.
const char *const kFormularios[] = {"TfALMASART", "TfALMACEXI", "TfPRODVSUP", "TfPRODOEXP", "TfPRODOIMP", "TfCCOMDPED",
                                    "TfOPRODOFE", "TfALMALFAR", "TfGENEVDET", "TfFACTDALB", "TfFACTALBA"};

// Fixture for the tests below. It adds tables, rows, form registrations and an MDI area to the
// article fixture. A test puts the article master on a row with AbrirEn, triggers a consultation,
// finds the opened window by class name with Formas and compares its controls, its rows and the
// messages gathered in dialogos. Much of this state is global, so TearDown has to undo it for the
// next test.
class ConsultasArticulo : public Articulos
{
protected:
    // Builds on the base set-up in a fixed order: tables, form classes, rows, the purchasing data
    // module, then the MDI area the windows open in.
    void SetUp() override
    {
        Articulos::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns from that function alone, so it is
        // checked here before anything touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The SQL of the fixture and its tests goes straight to tables such as MONEDA and
        // LALBARAN. A table that cannot be opened ends the set-up here with its name, instead of
        // showing up later as a failed INSERT.
        for (const char *tabla : {"MONEDA", "OFERTAP", "LOFERTAP", "PROVARTI", "CLIEARTI", "IMPRESO", "ALBARAN", "LALBARAN"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        // The program's forms the consultations reach (the menu registers them at start).
        RegistrarClaseFormulario<TfALMASART>(QStringLiteral("TfALMASART"));
        RegistrarClaseFormulario<TfALMACEXI>(QStringLiteral("TfALMACEXI"));
        RegistrarClaseFormulario<TfPRODVSUP>(QStringLiteral("TfPRODVSUP"));
        RegistrarClaseFormulario<TfPRODOEXP>(QStringLiteral("TfPRODOEXP"));
        RegistrarClaseFormulario<TfPRODOIMP>(QStringLiteral("TfPRODOIMP"));
        RegistrarClaseFormulario<TfCCOMDPED>(QStringLiteral("TfCCOMDPED"));
        RegistrarClaseFormulario<TfOPRODOFE>(QStringLiteral("TfOPRODOFE"));
        RegistrarClaseFormulario<TfFACTDALB>(QStringLiteral("TfFACTDALB"));
        RegistrarClaseFormulario<TfFACTALBA>(QStringLiteral("TfFACTALBA"));
        // Emptied first so that inserting currency 1 cannot meet a row already there. The orders,
        // offers and delivery notes of the tests refer to this currency with an exchange rate of
        // 1.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES (1, 'Euro', 'EUR', 2, 1)"));
        // The names are what the detail viewers must find for a code: supplier 8 has to come out
        // as "8|Ocho".
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, ModalidadIVA) VALUES (7, 'Siete', 'Normal'), (8, 'Ocho', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (1, 'Uno'), (2, 'Dos'), (3, 'Tres')"));
        // The doubled quote is SQL escaping, so the stored code is O'BRIEN. Tests open the master
        // on it to prove that the article code is quoted properly in the queries and handed over
        // unchanged to the other forms.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida, TipoIVA) VALUES ('O''BRIEN', 'Pieza', 'UD', 1)"));
        delete MDCompras;
        MDCompras = new TMDCompras(QCoreApplication::instance());
        MDCompras->ModuloDatosCreate(MDCompras);
        // The consultations open as the main window's MDI children.
        area = std::make_unique<QMdiArea>();
        TForm::SetMDIArea(area.get());
        // Kept because the control centre test points this global at a folder of its own; TearDown
        // puts it back.
        carpetaPrograma = CarpetaPrograma;
        // Several tests expect this list to be empty or to hold exactly one message, so anything
        // added during the set-up must not count.
        dialogos.clear();
    }

    // Undoes the set-up from the outside in: windows, form registrations, MDI area, purchasing
    // module and, last, the base fixture.
    void TearDown() override
    {
        // The windows are collected before the first is deleted. Deleting one can also destroy
        // another that is its child; the QPointer then turns null and deleting it does nothing.
        QList<QPointer<QWidget>> abiertas;
        for (QWidget *w : QApplication::allWidgets())
            for (const char *clase : kFormularios)
                if (w->inherits(clase)) abiertas << w;
        for (const QPointer<QWidget> &w : abiertas) delete w.data();
        // An empty factory takes the place of the real one under each name, so that a class
        // registered here is not carried into other tests.
        for (const char *clase : kFormularios) RegistrarClaseFormulario(QString::fromLatin1(clase), TFabricaFormulario());
        // TForm was given the bare pointer of the area, so it must let go of it before the area is
        // destroyed on the next line.
        TForm::SetMDIArea(nullptr);
        area.reset();
        delete MDCompras;
        CarpetaPrograma = carpetaPrograma;
        FichasDesdeArticulo.clear();
        FichasHastaArticulo.clear();
        // Last, because the windows and the data module removed above work on what the base
        // fixture opened.
        Articulos::TearDown();
    }

    // The master on an article, its document consultations counting from 15/03/2025.
    TfALMAARTI &AbrirEn(const QString &codigo)
    {
        // The date is fixed so that the expected ranges do not depend on the day the test runs:
        // 15/03/2025 gives 31/03/2024 to 31/03/2025.
        TfALMAARTI &f = Abrir();
        f.FechaConsultas = EncodeDate(2025, 3, 15);
        // EXPECT and not ASSERT, since a function that returns a reference cannot use the bare
        // return inside ASSERT. A missing article is reported by code and the test goes on.
        EXPECT_TRUE(f.Table1->FindKey({Variant(codigo)})) << codigo.toStdString();
        return f;
    }

    // Runs a consultation; a target whose apply is not available yet answers so, naming itself.
    static void Consultar(TfALMAARTI &f, const QString &entrada, const char *clase)
    {
        // Both outcomes are accepted, the consultation completing or an ENoDisponible whose
        // operation starts with the class and a dot, such as "TfPRODVSUP.". Any other exception
        // leaves this method and fails the test. The caller then checks that the window was opened
        // either way.
        try {
            f.AbrirConsulta(entrada);
        } catch (const ENoDisponible &e) {
            EXPECT_TRUE(e.Operacion().startsWith(QLatin1String(clase) + u'.')) << e.what();
        }
    }

    // Looks through every widget of the application, so hidden windows and windows outside the MDI
    // area count too. Tests rely on this both to prove that exactly one window exists and to prove
    // that none was opened.
    static QList<QWidget *> Formas(const char *clase)
    {
        QList<QWidget *> formas;
        for (QWidget *w : QApplication::allWidgets())
            if (w->inherits(clase)) formas << w;
        return formas;
    }

    // Reads a control without knowing its type. Property names are case-sensitive, so "Text" is
    // tried first and "text" is used when the control has no such property. A missing control
    // gives a marker text, which makes the comparison fail readably instead of dereferencing null.
    static QString TextoDe(QWidget *forma, const char *control)
    {
        QObject *c = forma->findChild<QObject *>(QString::fromLatin1(control));
        if (!c) return QStringLiteral("<sin control>");
        const QVariant texto = c->property("Text");
        return texto.isValid() ? texto.toString() : c->property("text").toString();
    }

    // The rows of the detail viewer the button shows: its caption, then one line per row of
    // the named fields.
    QStringList Visor(TSpeedButton *boton, const QStringList &campos)
    {
        QStringList vistas;
        // The hook runs when a form is about to be shown modally, so the viewer is read while its
        // query is open. A modal form of another class is accepted without adding anything, and a
        // result without a caption therefore means that no viewer appeared.
        TForm::AlMostrarModal() = [&](TForm &forma) {
            if (auto *v = qobject_cast<TfGENEVDET *>(&forma)) {
                vistas << v->windowTitle();
                CapturarWidget(*v, boton->objectName(), QSize(760, 260));
                // One line per row, with the fields in the order the caller asked for:
                // CodigoProveedor, Nombre and so on give "8|Ocho|P-8|4|4".
                for (v->QueryDetalle->First(); !v->QueryDetalle->Eof(); v->QueryDetalle->Next()) {
                    QStringList fila;
                    for (const QString &c : campos) fila << v->QueryDetalle->FieldByName(c)->AsString();
                    vistas << fila.join(u'|');
                }
            }
            // Set for whatever form arrives, so that the click below returns instead of waiting
            // for a user.
            forma.SetModalResult(TModalResult::mrOk);
        };
        boton->click();
        // The lambda refers to locals of this method, so it must not stay installed after the
        // return.
        TForm::AlMostrarModal() = nullptr;
        return vistas;
    }

    // The program folder as it was when the test began.
    QString carpetaPrograma;
    // Owned here; TForm holds a plain pointer to it between SetUp and TearDown.
    std::unique_ptr<QMdiArea> area;
};

// The expected ranges end on the last day of the reference month and begin 365 days earlier.
TEST_F(ConsultasArticulo, UnAnoHastaElFinDelMes)
{
    // The leap year shows that the start is counted in days: 29/02/2024 less 365 days is
    // 01/03/2023, and 31/01/2025 less 365 days is 01/02/2024. Without a 29 February in between,
    // the start falls on the same day and month, as with 31/12/2025 and 31/12/2024.
    const struct
    {
        int anio, mes, dia;
        const char *desde, *hasta;
    } casos[] = {{2025, 3, 15, "31/03/2024", "31/03/2025"},
                 {2024, 2, 10, "01/03/2023", "29/02/2024"},
                 {2025, 12, 31, "31/12/2024", "31/12/2025"},
                 {2025, 1, 1, "01/02/2024", "31/01/2025"}};
    for (const auto &c : casos) {
        QString desde, hasta;
        TfALMAARTI::RangoFechasConsultas(EncodeDate(c.anio, c.mes, c.dia), desde, hasta);
        // Both ends are joined into one text so that a failure shows the whole range.
        EXPECT_EQ(desde + u'|' + hasta, QLatin1String(c.desde) + u'|' + QLatin1String(c.hasta));
    }
}

// Checks the two consultations with buttons of their own, then that choosing one again refills the
// window already open.
TEST_F(ConsultasArticulo, SeguimientoYExistenciasDelArticuloActual)
{
    TfALMAARTI &f = AbrirEn(QStringLiteral("TORNILLO-M8"));
    // The order matters as much as the texts: other tests choose an entry by its position, for
    // instance 4 for delivery notes, 6 for purchase orders and 13 for the control centre.
    EXPECT_EQ(f.cbAccesoConsultas->Items(),
              (QStringList{"Seguimiento de Artículos", "Consulta de Existencias", "Consulta de Detalle de Ofertas a Cliente",
                           "Consulta de Detalle de Pedidos de Cliente", "Consulta de Detalle de Albaranes a Cliente",
                           "Consulta de Detalle de Ofertas de Proveedor", "Consulta de Detalle de Pedidos a Proveedor",
                           "Consulta de Detalle de Entradas de Proveedor", "Simulación de Costos por Pantalla",
                           "Consulta de Disponibilidad de Componentes", "Operaciones en Curso por Artículo",
                           "Arbol de Componentes por Explosión", "Arbol de Componentes por Implosión", "Centro de Control"}));
    try {
        // The handler runs inside click(), so its exception arrives here. Both completing and
        // reporting this exact operation as unavailable are accepted.
        f.pbVer_SeguimientoArticulo->click();
    } catch (const ENoDisponible &e) {
        EXPECT_EQ(e.Operacion(), QStringLiteral("TfALMASART.AplicarSeguimiento"));
    }
    try {
        f.pbVer_ConsultaExistencias->click();
    } catch (const ENoDisponible &e) {
        EXPECT_EQ(e.Operacion(), QStringLiteral("TfALMACEXI.ConsultarExistencias"));
    }
    // Required even if the apply step was unavailable: the window has to be open and filled in
    // before that step is reached.
    ASSERT_EQ(Formas("TfALMASART").size(), 1);
    ASSERT_EQ(Formas("TfALMACEXI").size(), 1);
    // Kept to tell, further down, a refilled window from a new one.
    QWidget *seguimiento = Formas("TfALMASART").first();
    QWidget *existencias = Formas("TfALMACEXI").first();
    EXPECT_EQ(TextoDe(seguimiento, "EditCodigoArticulo") + u'|' + TextoDe(seguimiento, "EditDesdeFecha") + u'|'
                  + TextoDe(seguimiento, "EditHastaFecha"),
              QStringLiteral("TORNILLO-M8|31/03/2024|31/03/2025"));
    // A single article is passed as a range whose two ends are equal.
    EXPECT_EQ(TextoDe(existencias, "EditDesdeArticulo") + u'|' + TextoDe(existencias, "EditHastaArticulo"),
              QStringLiteral("TORNILLO-M8|TORNILLO-M8"));

    // Chosen again in the list on another article, the open window is refilled.
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("O'BRIEN"))}));
    f.cbAccesoConsultas->SetItemIndex(0);
    try {
        // Qt sends activated when a user picks an entry, not when code sets the index, so the test
        // sends it itself.
        emit f.cbAccesoConsultas->activated(0);
    } catch (const ENoDisponible &e) {
        EXPECT_EQ(e.Operacion(), QStringLiteral("TfALMASART.AplicarSeguimiento"));
    }
    // One window in total, and the pointer taken earlier now shows O'BRIEN: the window was reused,
    // not opened twice.
    ASSERT_EQ(Formas("TfALMASART").size(), 1);
    EXPECT_EQ(TextoDe(seguimiento, "EditCodigoArticulo"), QStringLiteral("O'BRIEN"));
}

// Opens the cost simulation and both component trees from one master and checks the article each
// one starts on.
TEST_F(ConsultasArticulo, SimulacionYArbolesAbiertosEnElArticulo)
{
    const struct
    {
        // The control decides the extra check: the cases with EditCodigoRuta also require the
        // route box to stay empty.
        const char *entrada, *clase, *control;
    } casos[] = {{"Simulación de Costos por Pantalla", "TfPRODVSUP", "EditCodigoArticulo"},
                 {"Arbol de Componentes por Explosión", "TfPRODOEXP", "EditCodigoRuta"},
                 {"Arbol de Componentes por Implosión", "TfPRODOIMP", "EditCodigoRuta"}};
    // The simulation and the trees work with the production data module.
    struct ModuloProduccion {
        // Replaces the production module with a fresh one for this test and runs its creation
        // handler by hand, before any of the three forms is opened.
        ModuloProduccion()
        {
            delete MDProduccion;
            MDProduccion = new TMDProduccion(QCoreApplication::instance());
            MDProduccion->ModuloDatosCreate(MDProduccion);
        }
        // Being a destructor, this also runs when a failed ASSERT leaves the test early.
        ~ModuloProduccion()
        {
            delete MDProduccion;
            // The constructor above starts by deleting this global, so it must not keep pointing
            // at a destroyed module.
            MDProduccion = nullptr;
        }
    } produccion;
    TfALMAARTI &f = AbrirEn(QStringLiteral("TORNILLO-M8"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        Consultar(f, QString::fromUtf8(c.entrada), c.clase);
        const QList<QWidget *> formas = Formas(c.clase);
        ASSERT_EQ(formas.size(), 1);
        QObject *articulo = formas.first()->findChild<QObject *>(QStringLiteral("EditCodigoArticulo"));
        ASSERT_TRUE(articulo);
        // A look-up box shows the article only when it lists it; an edit always.
        if (qobject_cast<QLineEdit *>(articulo))
            EXPECT_EQ(TextoDe(formas.first(), "EditCodigoArticulo"), QStringLiteral("TORNILLO-M8"));
        // The trees are opened by article, so no route may be filled in. For the simulation the
        // condition is false and nothing more is checked.
        if (QLatin1String(c.control) == QLatin1String("EditCodigoRuta"))
            EXPECT_TRUE(TextoDe(formas.first(), "EditCodigoRuta").isEmpty());
    }
}

// Checks the filters and the order of the purchase-order lines when the query is opened from an
// article.
TEST_F(ConsultasArticulo, DetalleDePedidosAProveedorDelUltimoAnoPorFechaDeEntrega)
{
    Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, Nombre, CodigoMoneda, Cambio, Estado) "
                            "VALUES (5, '2025-01-10', 7, 'Siete', 1, 1, 'Pendiente')"));
    const struct
    {
        int linea;
        // Dates carry their own SQL quotes, so that NULL can be written as it is for a line
        // without a delivery date.
        const char *articulo, *estado, *fecha, *entrega;
    } lineas[] = {{1, "TORNILLO-M8", "Terminado", "'2025-01-10'", "'2025-02-20'"},
                  {2, "TORNILLO-M8", "Previsto", "'2024-06-01'", "'2025-01-05'"},
                  {3, "TORNILLO-M8", "Pendiente", "'2024-04-01'", "NULL"},
                  {4, "TORNILLO-M8", "Anulado", "'2024-05-01'", "'2024-06-01'"},
                  {5, "TUERCA-M8", "Pendiente", "'2024-05-01'", "'2024-06-01'"},
                  {6, "TORNILLO-M8", "Pendiente", "'2024-03-30'", "'2024-06-01'"},
                  {7, "TORNILLO-M8", "Pendiente", "'2025-04-01'", "'2025-04-10'"}};
    for (const auto &l : lineas)
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, CodigoProveedor, CodigoArticulo, Descripcion, "
                                "Cantidad, Precio, Dto1, Dto2, Dto3, Importe, PorcentajeIVA, PorcentajeRgo, FechaEntrega, Estado) "
                                "VALUES (5, %1, %2, 7, '%3', 'Línea', 1, 1, 0, 0, 0, 1, 21, 0, %4, '%5')")
                     .arg(l.linea)
                     .arg(QLatin1String(l.fecha), QLatin1String(l.articulo), QLatin1String(l.entrega), QLatin1String(l.estado)));
    TfALMAARTI &f = AbrirEn(QStringLiteral("TORNILLO-M8"));
    f.cbAccesoConsultas->SetItemIndex(6);
    f.pbAccederA_Consulta->click();
    // A message would mean that the query complained or found nothing to show; the texts are
    // printed to tell which.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const QList<QWidget *> formas = Formas("TfCCOMDPED");
    ASSERT_EQ(formas.size(), 1);
    auto *c = qobject_cast<TfCCOMDPED *>(formas.first());
    EXPECT_EQ(c->EditDesdeArticulo->text() + u'|' + c->EditHastaArticulo->text() + u'|' + c->EditDesdeFecha->text() + u'|'
                  + c->EditHastaFecha->text(),
              QStringLiteral("TORNILLO-M8|TORNILLO-M8|31/03/2024|31/03/2025"));
    EXPECT_TRUE(c->PorFechaEntrega->isChecked());
    EXPECT_TRUE(c->Previstos->isChecked() && c->Pendientes->isChecked() && c->Terminados->isChecked());
    EXPECT_FALSE(c->Anulados->isChecked());
    QStringList filas;
    TClientDataSet *d = c->ClientDataSet1;
    for (d->First(); !d->Eof(); d->Next())
        filas << d->FieldByName(QStringLiteral("NumeroPedido"))->AsString() + u'/' + d->FieldByName(QStringLiteral("Linea"))->AsString();
    EXPECT_EQ(filas, (QStringList{"5/3", "5/2", "5/1"}));
    CapturarWidget(*c, QStringLiteral("pedidos_proveedor_del_articulo"), QSize(1000, 520));
    CapturarWidget(f, QStringLiteral("maestro_articulos_consultas"), QSize(1000, 700));
}

// The delivery-note lines of the article over the last year, by note date, pending and
// invoiced; the query's button opens the entry on the note of its line.
TEST_F(ConsultasArticulo, DetalleDeAlbaranesDelArticuloDelUltimoAno)
{
    // Note 4 is dated 2023, before the range. The higher number 6 has the earlier date, so sorting
    // by number and sorting by date give different results.
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio) VALUES "
                            "(5, '2025-01-10', 1, 'Uno', 1, 1), (6, '2024-06-01', 2, 'Dos', 1, 1), (4, '2023-01-10', 1, 'Uno', 1, 1)"));
    // One line for each reason: 5/1 is pending, 5/2 is another article, 6/1 is already on invoice
    // 31 and 4/1 is on the old note. The lines are inserted without a date, so the range has to
    // come from their note.
    const struct
    {
        int nota, linea;
        const char *articulo;
        int factura;
    } lineas[] = {{5, 1, "TORNILLO-M8", 0}, {5, 2, "TUERCA-M8", 0}, {6, 1, "TORNILLO-M8", 31}, {4, 1, "TORNILLO-M8", 0}};
    for (const auto &l : lineas)
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "NumeroFactura, NumeroFacturaProvisional) VALUES (%1, %2, '%3', 'Línea', 2.5, 100.5, 251.25, %4, 0)")
                     .arg(l.nota)
                     .arg(l.linea)
                     .arg(QLatin1String(l.articulo))
                     .arg(l.factura));
    TfALMAARTI &f = AbrirEn(QStringLiteral("TORNILLO-M8"));
    f.cbAccesoConsultas->SetItemIndex(4);
    ASSERT_EQ(f.cbAccesoConsultas->Text(), QStringLiteral("Consulta de Detalle de Albaranes a Cliente"));
    f.pbAccederA_Consulta->click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const QList<QWidget *> formas = Formas("TfFACTDALB");
    ASSERT_EQ(formas.size(), 1);
    auto *c = qobject_cast<TfFACTDALB *>(formas.first());
    EXPECT_EQ(c->EditDesdeArticulo->text() + u'|' + c->EditHastaArticulo->text() + u'|' + c->EditDesdeFAlbaran->text() + u'|'
                  + c->EditHastaFAlbaran->text(),
              QStringLiteral("TORNILLO-M8|TORNILLO-M8|31/03/2024|31/03/2025"));
    EXPECT_TRUE(c->PorFechaAlbaran->isChecked());
    EXPECT_TRUE(c->Pendientes->isChecked() && c->Facturados->isChecked());
    QStringList filas;
    TClientDataSet *d = c->ClientDataSet1;
    for (d->First(); !d->Eof(); d->Next())
        filas << d->FieldByName(QStringLiteral("NumeroAlbaran"))->AsString() + u'/' + d->FieldByName(QStringLiteral("Linea"))->AsString();
    EXPECT_EQ(filas, (QStringList{"6/1", "5/1"}));
    CapturarWidget(*c, QStringLiteral("albaranes_del_articulo"), QSize(1100, 560));
    // Moves to 5/1. The entry must then open on note 5; opening on 6 would mean that it took the
    // first row instead of the current one.
    d->Last();
    c->pbAccederA_IntroduccionAlbaranes->click();
    const QList<QWidget *> entradas = Formas("TfFACTALBA");
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_EQ(qobject_cast<TfFACTALBA *>(entradas.first())->NumeroAlbaran(), 5);

    // The note entry's line menu values a work order in the proposal.
    auto *entrada = qobject_cast<TfFACTALBA *>(entradas.first());
    // The set-up does not prepare these tables for the work-order import, and the insert into
    // ORDENF that follows needs its table to exist.
    for (const char *t : {"ORDENF", "PARTMATF", "PARTEF", "LENTRADA", "PARAFABR"})
        ModuloDatos->CreacionTablasSentenciaSQL(QStringLiteral("SELECT * FROM ") + QLatin1String(t), QStringLiteral("Database"));
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Descripcion, Cantidad, PrecioVenta) VALUES (120, 'Reparación', 1, 100.5)"));
    // Answers the record search with order 120, so that no search window has to be operated.
    fGENEINIC->BuscarRegistro = [](const QString &, int, const QString &) { return Variant::fromArray({Variant(120)}); };
    QString propuesta;
    // Notes the caption of the proposal and cancels it; the test goes no further than the proposal
    // appearing.
    TForm::AlMostrarModal() = [&](TForm &m) {
        propuesta = m.windowTitle();
        m.SetModalResult(TModalResult::mrCancel);
    };
    dialogos.clear();
    ASSERT_TRUE(entrada->ImportarunaOrdendeTrabajo1);
    EXPECT_EQ(entrada->ImportarunaOrdendeTrabajo1->Caption(), QStringLiteral("&Importar una Orden de Trabajo"));
    entrada->ImportarunaOrdendeTrabajo1->Click();
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(propuesta, QStringLiteral("Propuesta de valoración"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // Without the right to the consultation nothing opens.
    for (QWidget *w : Formas("TfFACTDALB")) delete w;
    // The right is refused under the program's title, "Consulta de Albaranes", which is not the
    // text of the entry in the list. The earlier query windows were deleted just above, so one
    // found afterwards could only be new.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProgramasNoAccesibles"),
                                            QStringLiteral("Consulta de Albaranes"));
    dialogos.clear();
    f.pbAccederA_ConsultaClick(f.pbAccederA_Consulta);
    EXPECT_EQ(dialogos, QStringList{"I|Vd. no tiene acceso al programa Consulta de Albaranes"});
    EXPECT_TRUE(Formas("TfFACTDALB").isEmpty());
}

// Like the purchase-order query, but with a quote in the article code and with refused offers
// included.
TEST_F(ConsultasArticulo, DetalleDeOfertasDeProveedorDelArticulo)
{
    Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor, Nombre, NuestraReferencia, EstadoGlobal, "
                            "CodigoMoneda, Cambio, Revision) VALUES (9, '2025-01-10', 7, 'Siete', 'REF', 'Ofertada', 1, 1, 'A')"));
    const struct
    {
        int linea;
        const char *articulo, *estado, *fecha;
    } lineas[] = {{1, "O'BRIEN", "Ofertada", "'2025-01-10'"},
                  {2, "O'BRIEN", "Denegada", "'2024-05-10'"},
                  {3, "TUERCA-M8", "Ofertada", "'2025-01-10'"},
                  {4, "O'BRIEN", "Ofertada", "'2023-01-10'"}};
    // The article goes through Entrecomillar and its placeholder has no quotes around it: O'BRIEN
    // put in directly would end the SQL text early.
    for (const auto &l : lineas)
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, "
                                "Importe, Estado, CodigoProveedor, NumeroSolicitud, LineaSolicitud, FechaOferta, NuestraReferencia) "
                                "VALUES (9, %1, %2, 'Línea', 1, 1, 0, 1, '%3', 7, 0, 0, %4, 'REF')")
                     .arg(l.linea)
                     .arg(Entrecomillar(QString::fromUtf8(l.articulo)), QLatin1String(l.estado), QLatin1String(l.fecha)));
    TfALMAARTI &f = AbrirEn(QStringLiteral("O'BRIEN"));
    f.cbAccesoConsultas->SetItemIndex(5);
    f.pbAccederA_Consulta->click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const QList<QWidget *> formas = Formas("TfOPRODOFE");
    ASSERT_EQ(formas.size(), 1);
    auto *c = qobject_cast<TfOPRODOFE *>(formas.first());
    EXPECT_EQ(c->EditDesdeArticulo->text() + u'|' + c->EditHastaArticulo->text() + u'|' + c->EditDesdeFOferta->text() + u'|'
                  + c->EditHastaFOferta->text(),
              QStringLiteral("O'BRIEN|O'BRIEN|31/03/2024|31/03/2025"));
    EXPECT_TRUE(c->Ofertadas->isChecked() && c->Aceptadas->isChecked() && c->Denegadas->isChecked());
    EXPECT_TRUE(c->PorFechaOferta->isChecked());
    QStringList filas;
    TClientDataSet *d = c->ClientDataSet1;
    for (d->First(); !d->Eof(); d->Next()) filas << d->FieldByName(QStringLiteral("Linea"))->AsString();
    EXPECT_EQ(filas, (QStringList{"2", "1"}));
}

// Entries that stay in the list although this program has no form for them must report which class
// was asked for.
TEST_F(ConsultasArticulo, ConsultasQueNoSonPartesDelPrograma)
{
    const struct
    {
        int entrada;
        const char *clase;
    } casos[] = {{2, "TfOCLIDOFE"}, {3, "TfPEDIDPED"}, {7, "TfCCOMCREC"}};
    TfALMAARTI &f = AbrirEn(QStringLiteral("TORNILLO-M8"));
    for (const auto &c : casos) {
        f.cbAccesoConsultas->SetItemIndex(c.entrada);
        SCOPED_TRACE(f.cbAccesoConsultas->Text().toStdString());
        try {
            f.pbAccederA_ConsultaClick(f.pbAccederA_Consulta);
            // Reached when nothing was thrown, which is a failure here, unlike in Consultar, where
            // completing is accepted.
            ADD_FAILURE() << "opened";
        } catch (const ENoDisponible &e) {
            EXPECT_EQ(e.Operacion(), QStringLiteral("LlamarPrograma(") + QLatin1String(c.clase) + u')');
        }
    }
}

// With the rights withdrawn, each attempt must give one message and open neither a window nor the
// dashboard.
TEST_F(ConsultasArticulo, SinElDerechoNoSeAbreNada)
{
    const QString programa = dir.filePath(QStringLiteral("Clarimond/Clarimond"));
    QDir().mkpath(dir.filePath(QStringLiteral("Clarimond")));
    // The fake dashboard is installed although it must not run: it records its arguments when
    // started, so the empty list at the end proves that it was not.
    ASSERT_TRUE(InstalarDashboardFalso(programa));
    // One title per line, separated by CR and LF. The control centre and the article sheet list
    // are refused by titles that differ from what the master's list shows.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProgramasNoAccesibles"),
                                            QStringLiteral("Consulta de Detalle de Pedidos a Proveedor\r\nConsulta de Existencias\r\n"
                                                           "Centro de Control del Artículo\r\nListado de Fichas de Artículos"));
    TfALMAARTI &f = AbrirEn(QStringLiteral("TORNILLO-M8"));
    // Stock, purchase orders and control centre: two open a form and the third starts another
    // program, yet the right must stop them alike.
    for (int entrada : {1, 6, 13}) {
        f.cbAccesoConsultas->SetItemIndex(entrada);
        SCOPED_TRACE(f.cbAccesoConsultas->Text().toStdString());
        // Emptied on each pass, so that the count of one belongs to the entry being tried.
        dialogos.clear();
        f.pbAccederA_ConsultaClick(f.pbAccederA_Consulta);
        EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    }
    dialogos.clear();
    // The sheet has its own button outside the list, so its right is checked separately.
    f.pbImprimirFichaClick(f.pbImprimirFicha);
    EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    for (const char *clase : {"TfCCOMDPED", "TfALMACEXI", "TfALMALFAR"}) EXPECT_TRUE(Formas(clase).isEmpty()) << clase;
    EXPECT_TRUE(LineasDashboardFalso(programa, QStringLiteral("argumentos.txt")).isEmpty());
}

// Starts the control centre from a folder with blanks in its name and for an article with a quote,
// and reads back what the dashboard received.
TEST_F(ConsultasArticulo, ElCentroDeControlDelArticulo)
{
    QDir().mkpath(dir.filePath(QStringLiteral("programa con blancos/Clarimond")));
    // The closing slash is needed because the paths below are joined to this text directly.
    CarpetaPrograma = dir.filePath(QStringLiteral("programa con blancos")) + u'/';
    QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
    CarpetaTemporal = dir.filePath(QStringLiteral("tmp"));
    const QString programa = CarpetaPrograma + QStringLiteral("Clarimond/Clarimond");
    ASSERT_TRUE(InstalarDashboardFalso(programa));
    TfALMAARTI &f = AbrirEn(QStringLiteral("O'BRIEN"));
    f.cbAccesoConsultas->SetItemIndex(13);
    ASSERT_EQ(f.cbAccesoConsultas->Text(), QStringLiteral("Centro de Control"));
    f.pbAccederA_Consulta->click();
    const QStringList argumentos = LineasDashboardFalso(programa, QStringLiteral("argumentos.txt"));
    // Must hold before the two arguments are read by position.
    ASSERT_GE(argumentos.size(), 2) << argumentos.join(u'\n').toStdString();
    // The path arrives as one argument; split at its blanks, the first argument would end at
    // "programa".
    EXPECT_EQ(argumentos[0], QStringLiteral("D=") + CarpetaPrograma + QStringLiteral("Clarimond/MenuArticulo.xml"));
    EXPECT_EQ(argumentos[1], QStringLiteral("R=1024x768"));
    const QStringList inicio = LineasDashboardFalso(programa, QStringLiteral("inicio.txt"));
    // The first three lines are left out and what remains must be exactly this variable. The quote
    // is single here: the SQL doubling must not reach the dashboard.
    EXPECT_EQ(inicio.mid(3), QStringList{QStringLiteral("Var?CodigoArticulo=O'BRIEN")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The agreement buttons first need a usual supplier or customer on the article, and then a master
// to open.
TEST_F(ConsultasArticulo, MaestrosDeEspecificaciones)
{
    const struct
    {
        // The assignment is put into the UPDATE as it stands, which lets one table of cases cover
        // a zero, a NULL and a real code in either column.
        const char *asignacion;
        bool proveedor;
        const char *mensaje;
    } casos[] = {
        {"CodigoProveedor = 0", true, "A|¡Debe definir previamente un Proveedor Habitual!"},
        {"CodigoProveedor = NULL", true, "A|¡Debe definir previamente un Proveedor Habitual!"},
        {"CodigoCliente = 0", false, "A|¡Debe definir previamente un Cliente Habitual!"},
        // This program's main window carries neither master.
        {"CodigoProveedor = 7", true,
         "A|¡Imposible ejecutar el Maestro de Especificaciones Proveedor-Artículo!. Inténtelo con la aplicación de Cartera de "
         "Compras."},
        {"CodigoCliente = 1", false,
         "A|¡Imposible ejecutar el Maestro de Especificaciones Cliente-Artículo!. Inténtelo con la aplicación de Facturación."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.asignacion);
        // Changed before the master is opened, so that it reads the new value.
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET ") + QLatin1String(c.asignacion) + QStringLiteral(" WHERE Codigo = 'TUERCA-M8'"));
        TfALMAARTI &f = AbrirEn(QStringLiteral("TUERCA-M8"));
        (c.proveedor ? f.pbAccederA_EspecificacionesProveedor : f.pbAccederA_EspecificacionesCliente)->click();
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.mensaje)});
    }
    // Being refused must not leave an agreement row behind.
    EXPECT_EQ(Contar(QStringLiteral("PROVARTI")), 0);
}

// Checks both agreement viewers, including the net price after three discounts in a row.
TEST_F(ConsultasArticulo, EspecificacionesPorProveedorYPorCliente)
{
    // Supplier 7 nets 10 × 0.90 × 0.95 × 1 = 8.55, while adding the discounts up would give 8.50.
    // Supplier 8 has none and stays at 4. The TUERCA-M8 row must not show up.
    Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, CodigoAlternativo, Descripcion, PrecioCompra, "
                            "DtoLinea1, DtoLinea2, DtoLinea3) VALUES (7, 'O''BRIEN', 'P-7', 'Del siete', 10, 10, 5, 0), "
                            "(8, 'O''BRIEN', 'P-8', 'Del ocho', 4, 0, 0, 0), (7, 'TUERCA-M8', 'X', 'Ajena', 1, 0, 0, 0)"));
    // Net price 20 × 0.50 × 1 × 0.90 = 9: a zero between two discounts does not stop the third.
    Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo, Descripcion, PrecioVenta, "
                            "DtoLinea1, DtoLinea2, DtoLinea3) VALUES (2, 'O''BRIEN', 'C-2', 'Para dos', 20, 50, 0, 10)"));
    TfALMAARTI &f = AbrirEn(QStringLiteral("O'BRIEN"));
    const QStringList campos = {"CodigoProveedor", "Nombre", "CodigoAlternativo", "PrecioCompra", "PrecioNeto"};
    QStringList vista = Visor(f.pbVer_EspecificacionesProveedor, campos);
    // The caption plus one line for each of the two suppliers; the lines are read by position
    // below.
    ASSERT_EQ(vista.size(), 3) << vista.join(u'\n').toStdString();
    EXPECT_EQ(vista[0], QStringLiteral("Especificaciones por Proveedor del Artículo: O'BRIEN"));
    EXPECT_EQ(vista[2], QStringLiteral("8|Ocho|P-8|4|4"));
    QStringList proveedor7 = vista[1].split(u'|');
    EXPECT_EQ(proveedor7.mid(0, 4), (QStringList{"7", "Siete", "P-7", "10"}));
    EXPECT_NEAR(proveedor7[4].replace(u',', u'.').toDouble(), 8.55, 1e-9);

    vista = Visor(f.pbVer_EspecificacionesCliente, {"CodigoCliente", "Nombre", "PrecioVenta", "PrecioNeto"});
    ASSERT_EQ(vista.size(), 2) << vista.join(u'\n').toStdString();
    EXPECT_EQ(vista[0], QStringLiteral("Especificaciones por Cliente del Artículo: O'BRIEN"));
    EXPECT_EQ(vista[1], QStringLiteral("2|Dos|20|9"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ConsultasArticulo, OtrosClientesYProveedoresHabituales)
{
    // Customer 1 took the article (a sales exit), customer 2 only ordered it, customer 3 took
    // another article; customer 2 returned one (an entry).
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, TipoMovimiento, CodigoCuenta, Fecha) VALUES "
                            "(1, 'O''BRIEN', 'SV', 1, '2025-01-10'), (2, 'O''BRIEN', 'SV', 1, '2025-01-11'), "
                            "(3, 'TUERCA-M8', 'SV', 3, '2025-01-10'), (4, 'O''BRIEN', 'EDV', 2, '2025-01-12')"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, CodigoCliente) VALUES (1, 1, 'O''BRIEN', 2)"));
    // Supplier 8 delivered the article twice and supplier 7 delivered another one, so the viewer
    // must list supplier 8 once.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, CodigoProveedor) VALUES "
                            "(1, 1, 'O''BRIEN', 8), (1, 2, 'TUERCA-M8', 7), (2, 1, 'O''BRIEN', 8)"));
    TfALMAARTI &f = AbrirEn(QStringLiteral("O'BRIEN"));
    // Customer 1 has two exits of the article and still takes one row.
    EXPECT_EQ(Visor(f.pbVer_OtrosClientes, {"Codigo", "Nombre"}),
              (QStringList{"Clientes del Artículo: O'BRIEN", "1|Uno"}));
    EXPECT_EQ(Visor(f.pbVer_OtrosProveedores, {"Codigo", "Nombre"}),
              (QStringList{"Proveedores del Artículo: O'BRIEN", "8|Ocho"}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Prints the sheet of the current article, which must open the listing limited to that article.
TEST_F(ConsultasArticulo, LaFichaDelArticuloActual)
{
    // Set to true beforehand so that the later check proves the button turns direct printing off,
    // not that it was off already.
    ImprimirDirectamente = true;
    TfALMAARTI &f = AbrirEn(QStringLiteral("O'BRIEN"));
    f.pbImprimirFicha->click();
    EXPECT_FALSE(ImprimirDirectamente);
    const QList<QWidget *> formas = Formas("TfALMALFAR");
    ASSERT_EQ(formas.size(), 1);
    auto *listado = qobject_cast<TfALMALFAR *>(formas.first());
    // Both ends hold the plain code with its single quote.
    EXPECT_EQ(listado->EditDesdeArticulo->Text() + u'|' + listado->EditHastaArticulo->Text(), QStringLiteral("O'BRIEN|O'BRIEN"));
    EXPECT_TRUE(listado->VisualizacionPrevia->Checked());
    // The listing must stay on screen with the preview chosen, so that the user can go on from
    // there.
    EXPECT_FALSE(listado->isHidden());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
