// The Facturae centres dialog: the centres proposed by role, the search and the typed codes,
// the warnings of empty roles, the schema version and the two ways out.
#include "VentasPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "sales/FACTFACE.h"
#include "sales/Factmodu.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>

namespace {

// Common ground of the cases: customers 5 and 6 in the database, a helper that adds centres, the
// dialog being tested and the core's search hook. A case adds its centres before it calls Abrir,
// because the proposal is made from what is in CENTRO at that moment.
class CentrosFacturae : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or a fatal failure in the base only ends the base's own SetUp; without this check
        // the lines below would go on with tables and a core that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("CENTRO")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        // Two customers, so that a case can give customer 6 a centre and prove that it does not
        // reach the dialog of customer 5.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'Ayuntamiento de Jaén')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (6, 'Diputación')"));
        // Saved before any case replaces the hook. TearDown puts it back, as a replacement that
        // refers to a case's local variables must not outlive that case.
        busquedaAnterior = nucleo->BuscarRegistroConFiltro;
        dialogos.clear();
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so this also serves the cases whose dialog has
        // already freed itself. It comes before the base's TearDown so that the dialog does not
        // outlive what the base set up.
        delete forma.data();
        nucleo->BuscarRegistroConFiltro = busquedaAnterior;
        Ventas::TearDown();
    }

    void Centro(int cliente, const QString &codigo, const QString &nombre, const QString &rol)
    {
        // The customer fills %1 first; the three texts then go in together in one pass, so a "%"
        // inside a name is not taken for a place marker. Entrecomillar turns them into SQL
        // literals, which a code such as T'1 needs.
        Ejecutar(QStringLiteral("INSERT INTO CENTRO (CodigoCliente, CodigoCentro, Nombre, TipoRol) VALUES (%1, %2, %3, %4)")
                     .arg(cliente)
                     .arg(Entrecomillar(codigo), Entrecomillar(nombre), Entrecomillar(rol)));
    }
    // The dialog for a customer, shown as the sender shows it (its proposal made).
    TfFACTFACE &Abrir(int cliente)
    {
        // The pointer is overwritten without deleting the dialog it held, so a case that opens a
        // second one deletes the first itself.
        forma = new TfFACTFACE(QCoreApplication::instance());
        // Customer and invoice have to be set before FormShow, which works out the proposal from
        // the customer.
        forma->ClienteOmision = cliente;
        forma->FacturaOmision = 120001;
        forma->FormShow(forma);
        // Whatever was reported while opening is dropped: the messages a case looks at begin after
        // this point.
        dialogos.clear();
        return *forma;
    }
    // Code and name of each role, "code/name".
    QStringList Roles() const
    {
        // The order is that of roles 01 to 04, and the expected lists rely on it. A role with
        // neither code nor name reads "/".
        return {forma->EditOficinaContable->text() + u'/' + forma->EditNombreOficinaContable->text(),
                forma->EditOrganoGestor->text() + u'/' + forma->EditNombreOrganoGestor->text(),
                forma->EditUnidadTramitadora->text() + u'/' + forma->EditNombreUnidadTramitadora->text(),
                forma->EditOrganoProponente->text() + u'/' + forma->EditNombreOrganoProponente->text()};
    }

    // Becomes null by itself when the dialog is destroyed, which is how SalidasDelDialogo sees
    // that it has gone.
    QPointer<TfFACTFACE> forma;
    decltype(TfGENEINIC::BuscarRegistroConFiltro) busquedaAnterior;
};

TEST_F(CentrosFacturae, CentrosPropuestosPorRol)
{
    // A single centre takes every role, whatever its own; an unknown role is never proposed
    // by role.
    Centro(5, QStringLiteral("L01"), QStringLiteral("Intervención"), QStringLiteral("05-Otro"));
    Abrir(5);
    EXPECT_EQ(Roles(), QStringList(4, QStringLiteral("L01/Intervención")));
    delete forma.data();

    // Customer 5 now has six centres, so the rule of the single centre no longer applies and each
    // role is looked up: one candidate for 01, 03 and 04, two for 02.
    Centro(5, QStringLiteral("L02"), QStringLiteral("Contabilidad"), QStringLiteral("01-Oficina Contable"));
    Centro(5, QStringLiteral("G1"), QStringLiteral("Alcaldía"), QStringLiteral("02-Organo Gestor"));
    Centro(5, QStringLiteral("G2"), QStringLiteral("Concejalía"), QStringLiteral("02-Organo Gestor"));
    Centro(5, QStringLiteral("T'1"), QStringLiteral("Registro O'Neill"), QStringLiteral("03-Unidad Tramitadora"));
    Centro(5, QStringLiteral("P1"), QStringLiteral("Pleno"), QStringLiteral("04-Organo Proponente"));
    // Has role 01 but belongs to customer 6. Were the customer not part of the lookup, role 01
    // would have two candidates instead of L02 alone.
    Centro(6, QStringLiteral("X1"), QStringLiteral("Otra"), QStringLiteral("01-Oficina Contable"));
    Abrir(5);
    // Role 02 stays empty because G1 and G2 both claim it and the dialog does not choose between
    // them. L01, with its unknown role, appears nowhere.
    EXPECT_EQ(Roles(), (QStringList{QStringLiteral("L02/Contabilidad"), QStringLiteral("/"), QStringLiteral("T'1/Registro O'Neill"),
                                    QStringLiteral("P1/Pleno")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // No customer: nothing proposed.
    delete forma.data();
    Abrir(0);
    EXPECT_EQ(Roles(), QStringList(4, QStringLiteral("/")));
    // The default schema.
    EXPECT_TRUE(forma->Esquemav322->isChecked());
    EXPECT_FALSE(forma->Esquemav32->isChecked());
    EXPECT_FALSE(forma->Esquemav321->isChecked());
    EXPECT_EQ(forma->windowTitle(), QStringLiteral("Generación y Envío de Factura-e"));
}

TEST_F(CentrosFacturae, CodigosTecleadosYAvisosDeRolesVacios)
{
    Centro(5, QStringLiteral("L02"), QStringLiteral("Contabilidad"), QStringLiteral("01-Oficina Contable"));
    Centro(5, QStringLiteral("T'1"), QStringLiteral("Registro O'Neill"), QStringLiteral("03-Unidad Tramitadora"));
    Centro(6, QStringLiteral("X1"), QStringLiteral("De otro cliente"), QStringLiteral("01-Oficina Contable"));
    TfFACTFACE &f = Abrir(5);
    // A code of the customer shows its name; one of another customer or none keeps the name.
    const struct
    {
        // The four cases run in this order on one field and build on each other: T'1 sets the
        // name, X1 and NO EXISTE must leave it there, and L02 replaces it.
        const char *codigo, *nombre;
    } casos[] = {{"T'1", "Registro O'Neill"}, {"X1", "Registro O'Neill"}, {"NO EXISTE", "Registro O'Neill"}, {"L02", "Contabilidad"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        f.EditOrganoGestor->setText(QString::fromUtf8(c.codigo));
        // Setting the text from code does not move the focus, so the exit handler that looks up
        // the name is called by hand.
        f.EditOrganoGestorExit(f.EditOrganoGestor);
        // L02 has role 01 and is still accepted in the field of role 02: a typed code has to
        // belong to the customer, not to the role.
        EXPECT_EQ(f.EditNombreOrganoGestor->text(), QString::fromUtf8(c.nombre));
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // Empty codes: roles 01 to 03 warn, 04 does not.
    for (TEdit *e : {f.EditOficinaContable, f.EditOrganoGestor, f.EditUnidadTramitadora, f.EditOrganoProponente}) e->clear();
    f.EditOficinaContableExit(f.EditOficinaContable);
    f.EditOrganoGestorExit(f.EditOrganoGestor);
    f.EditUnidadTramitadoraExit(f.EditUnidadTramitadora);
    f.EditOrganoProponenteExit(f.EditOrganoProponente);
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|Debe rellanar el dato de Oficina Contable"),
                                     QStringLiteral("A|Debe rellanar el dato de Organo Gestor"),
                                     QStringLiteral("A|Debe rellanar el dato de Unidad Tramitadora")}));
}

TEST_F(CentrosFacturae, BusquedaEntreLosCentrosDelCliente)
{
    Centro(5, QStringLiteral("L02"), QStringLiteral("Contabilidad"), QStringLiteral("01-Oficina Contable"));
    Centro(5, QStringLiteral("P1"), QStringLiteral("Pleno"), QStringLiteral("04-Organo Proponente"));
    QStringList pedidas;
    // The found record comes back as its key, customer and code; the dialog has to take the second
    // value.
    Variant respuesta = Variant::fromArray({Variant(5), Variant(QStringLiteral("P1"))});
    // Captured by reference, so the case can change the answer between two searches and read what
    // was asked afterwards.
    nucleo->BuscarRegistroConFiltro = [&](const QString &tabla, int, const QString &filtro, const QString &) {
        pedidas << tabla + u'|' + filtro;
        return respuesta;
    };
    TfFACTFACE &f = Abrir(5);
    f.EditOficinaContableDblClick(f.EditOficinaContable);
    // The filter names the customer and no role, which is why P1, a centre of role 04, can be
    // picked for the accounting office.
    EXPECT_EQ(pedidas, QStringList{QStringLiteral("CENTRO|(CodigoCliente = 5)")});
    EXPECT_EQ(f.EditOficinaContable->text(), QStringLiteral("P1"));
    EXPECT_EQ(f.EditNombreOficinaContable->text(), QStringLiteral("Pleno"));
    // A cancelled search changes nothing.
    respuesta = Variant::null();
    // P1 was proposed here on opening, as the one centre of role 04, so there is a code and a name
    // that the cancelled search could have wiped.
    f.EditOrganoProponenteDblClick(f.EditOrganoProponente);
    EXPECT_EQ(f.EditOrganoProponente->text(), QStringLiteral("P1"));
    EXPECT_EQ(f.EditNombreOrganoProponente->text(), QStringLiteral("Pleno"));
}

// "&Enviar" closes with Yes; "&Salir" leaves Accion "Salir" and closes with Cancel. The dialog
// frees itself once closed.
TEST_F(CentrosFacturae, SalidasDelDialogo)
{
    Centro(5, QStringLiteral("L02"), QStringLiteral("Contabilidad"), QStringLiteral("01-Oficina Contable"));
    const struct
    {
        // Name of the button; with "Click" added it is the name of the handler invoked below, as
        // in "pbSalirClick".
        const char *boton;
        TModalResult resultado;
        const char *accion;
    } casos[] = {{"pbEnviar_GeneraYEnviaFacturae", TModalResult::mrYes, ""}, {"pbSalir", TModalResult::mrCancel, "Salir"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.boton);
        forma = new TfFACTFACE(QCoreApplication::instance());
        forma->ClienteOmision = 5;
        QString accion;
        // Runs while the dialog is modal and plays the user. FormShow is not called by hand here,
        // so finding L02 in the field shows that the proposal is already made when the hook runs.
        TForm::AlMostrarModal() = [&](TForm &f) {
            auto *d = qobject_cast<TfFACTFACE *>(&f);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->EditOficinaContable->text(), QStringLiteral("L02"));
            QMetaObject::invokeMethod(d, QString::fromLatin1(c.boton).append(QStringLiteral("Click")).toLatin1().constData(),
                                      Q_ARG(QObject *, d));
            // Read inside the hook, because after ShowModal the dialog may already be on its way
            // to being freed.
            accion = d->Accion;
        };
        EXPECT_EQ(forma->ShowModal(), c.resultado);
        // The hook refers to variables of this pass of the loop, so it has to go before they do.
        TForm::AlMostrarModal() = nullptr;
        EXPECT_EQ(accion, QString::fromLatin1(c.accion));
        // Deferred deletions wait for an event loop and none is running here, so they are
        // delivered by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(forma);
    }
}

// What the sender takes from the dialog: the four codes as they stand (typed or proposed)
// and the schema chosen; nothing when the user leaves.
TEST_F(CentrosFacturae, LoQueRecibeElEnvio)
{
    Centro(5, QStringLiteral("L02"), QStringLiteral("Contabilidad"), QStringLiteral("01-Oficina Contable"));
    Centro(5, QStringLiteral("G1"), QStringLiteral("Alcaldía"), QStringLiteral("02-Organo Gestor"));
    const struct
    {
        const char *esquema, *boton;
        bool aceptado;
        // The schema flags expected afterwards. In the last case v3.2.1 is ticked but the user
        // leaves, so the result keeps v3.2.2, the default.
        bool v32, v321, v322;
    } casos[] = {{"Esquemav32", "pbEnviar_GeneraYEnviaFacturae", true, true, false, false},
                 {"Esquemav321", "pbEnviar_GeneraYEnviaFacturae", true, false, true, false},
                 {"Esquemav322", "pbEnviar_GeneraYEnviaFacturae", true, false, false, true},
                 {"Esquemav321", "pbSalir", false, false, false, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.esquema) + " " + c.boton);
        TForm::AlMostrarModal() = [&](TForm &f) {
            auto *d = qobject_cast<TfFACTFACE *>(&f);
            ASSERT_TRUE(d);
            // No centre has this code and it carries spaces at both ends: it must arrive trimmed,
            // as "T'9", and without being refused.
            d->EditUnidadTramitadora->setText(QStringLiteral(" T'9 "));
            d->findChild<QRadioButton *>(QString::fromLatin1(c.esquema))->setChecked(true);
            QMetaObject::invokeMethod(d, (QString::fromLatin1(c.boton) + QStringLiteral("Click")).toLatin1().constData(),
                                      Q_ARG(QObject *, d));
        };
        TCentrosFacturae centros;
        EXPECT_EQ(MDFacturacion->ElegirCentrosFacturae(5, 120001, centros), c.aceptado);
        TForm::AlMostrarModal() = nullptr;
        // The fourth code is empty even when accepted, since the customer has two centres and
        // neither has role 04. On leaving, all four are empty.
        const QString esperados = c.aceptado ? QStringLiteral("L02|G1|T'9|") : QStringLiteral("|||");
        EXPECT_EQ(QStringList({centros.OficinaContable, centros.OrganoGestor, centros.UnidadTramitadora, centros.OrganoProponente})
                      .join(u'|'),
                  esperados);
        EXPECT_EQ(centros.Esquemav32, c.v32);
        EXPECT_EQ(centros.Esquemav321, c.v321);
        EXPECT_EQ(centros.Esquemav322, c.v322);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The dialog is gone.
        const QWidgetList ventanas = QApplication::topLevelWidgets();
        // ElegirCentrosFacturae creates the dialog itself and the case holds no pointer to it, so
        // the application's top-level windows are searched instead.
        EXPECT_TRUE(std::none_of(ventanas.begin(), ventanas.end(), [](QWidget *w) { return qobject_cast<TfFACTFACE *>(w); }));
    }
}

// The dialog as the user sees it, with real centres; saved where KRM_CAPTURAS says.
TEST_F(CentrosFacturae, ElDialogoEnPantalla)
{
    Centro(5, QStringLiteral("L01AYTO"), QStringLiteral("Intervención General"), QStringLiteral("01-Oficina Contable"));
    Centro(5, QStringLiteral("L02ALC"), QStringLiteral("Alcaldía"), QStringLiteral("02-Organo Gestor"));
    Centro(5, QStringLiteral("L03REG"), QStringLiteral("Registro de Facturas"), QStringLiteral("03-Unidad Tramitadora"));
    TfFACTFACE &f = Abrir(5);
    f.show();
    QCoreApplication::processEvents();
    const QImage imagen = f.grab().toImage();
    ASSERT_FALSE(imagen.isNull());
    // Every control lies inside the window.
    for (QWidget *w : f.findChildren<QWidget *>()) {
        // geometry() is relative to the parent, so it can be compared with the window's rectangle
        // only for direct children. Hidden controls are left out.
        if (!w->isVisible() || w->parentWidget() != &f) continue;
        EXPECT_TRUE(f.rect().contains(w->geometry())) << w->objectName().toStdString();
    }
    // The name beside a code comes from the centre found, so it can be neither edited nor reached
    // with the keyboard.
    EXPECT_FALSE(f.EditNombreOficinaContable->isEnabled());
    EXPECT_EQ(f.EditNombreOficinaContable->focusPolicy(), Qt::NoFocus);
    // Without the variable nothing is written; with it, the folder is created first because saving
    // the image does not create it.
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty()) {
        QDir().mkpath(capturas);
        EXPECT_TRUE(imagen.save(QDir(capturas).filePath(QStringLiteral("FACTFACE_centros.png"))));
    }
}

} // namespace
