// The service notice selection of a delivery note: the first customer when none is preset,
// the customer's resolved notices once the customer edit is left, marks that toggle, a change
// of customer that empties the selection, an unknown customer, "&Cancelar", and one notice of
// any customer reached by search.
#include "VentasPrueba.h"
#include "../purchasing/DialogosModalesPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genemens.h"
#include "platform/db/Field.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/DBEdit.h"
#include "sales/GSATIAVI.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace {

// Plays the notice dialog while it is modal. Each test hands Mostrar() the steps to take inside
// the dialog, ending with one of its buttons, and afterwards reads the outcome from the form,
// which stays alive until TearDown().
class SeleccionAvisos : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("AVISO")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'Tres'), (5, 'O''Brien')"));
        // Customer 5 has two resolved notices, 101 and 102, and the pending 103, which must not be
        // offered; customer 3 has only 104.
        Ejecutar(QStringLiteral("INSERT INTO AVISO (NumeroAviso, Fecha, Descripcion, Situacion, CodigoCliente, CodigoClienteFactura) VALUES "
                                "(101, '2026-11-02', 'Caldera', 'Resuelto', 5, 5), (102, '2026-11-03', 'Bomba', 'Resuelto', 5, 5), "
                                "(103, '2026-11-04', 'Válvula', 'Pendiente', 5, 5), (104, '2026-11-05', 'Grifo', 'Resuelto', 3, 3)"));
        Gsatiavi::CodigoClienteAvisos = 5;
        modales = std::make_unique<DialogosModalesCompras>();
        forma = new TfGSATIAVI(QCoreApplication::instance());
        dialogos.clear();
    }
    void TearDown() override
    {
        // The hook is static and outlives the fixture, so it is emptied before the objects it uses
        // are destroyed.
        TForm::AlMostrarModal() = nullptr;
        delete forma.data();
        modales.reset();
        Ventas::TearDown();
    }
    // Shows the dialog as the delivery note does and plays `accion` on it.
    void Mostrar(const std::function<void(TfGSATIAVI &)> &accion)
    {
        // Any other form that opens meanwhile, such as a message or a search, is answered by the
        // modal helper. The hook holds a reference to `accion`, so it must be removed before this
        // method returns.
        TForm::AlMostrarModal() = [this, &accion](TForm &f) {
            if (auto *d = qobject_cast<TfGSATIAVI *>(&f)) accion(*d);
            else modales->Responder(f);
        };
        forma->ImportacionAvisos();
        TForm::AlMostrarModal() = nullptr;
    }
    // Setting the text does not move the focus, so the exit handler that looks the customer up is
    // called by hand.
    static void Cliente(TfGSATIAVI &f, const QString &codigo)
    {
        f.EditCodigoCliente->setText(codigo);
        f.EditCodigoClienteExit(f.EditCodigoCliente);
    }
    static QStringList Avisos(TfGSATIAVI &f)
    {
        QStringList l;
        // The grid has no data source until a customer has been accepted, which counts as an empty
        // list.
        if (!f.DBGrid1->DataSource()) return l;
        TKRMTable *t = f.Aviso;
        for (t->First(); !t->Eof(); t->Next()) l << t->FieldByName(QStringLiteral("NumeroAviso"))->AsString();
        return l;
    }
    // The double click acts on the current row, so the notice must be among those listed. A second
    // call on the same notice takes its mark away.
    static void Marcar(TfGSATIAVI &f, int aviso)
    {
        f.Aviso->Locate(QStringLiteral("NumeroAviso"), Variant(aviso));
        f.DBGrid1DblClick(f.DBGrid1);
    }

    std::unique_ptr<DialogosModalesCompras> modales;
    QPointer<TfGSATIAVI> forma;
};

} // namespace

TEST_F(SeleccionAvisos, LosAvisosResueltosDelClienteSeMarcanYSeDesmarcan)
{
    QString propuesto;
    QStringList alAbrir, delCliente, delOtro, marcas;
    Mostrar([&](TfGSATIAVI &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleccionar los Avisos a Incorporar"));
        propuesto = f.EditCodigoCliente->text();
        alAbrir = Avisos(f);
        Cliente(f, QStringLiteral("5"));
        delCliente = Avisos(f);
        // 101 is marked once and 102 twice, so only 101 stays. The list is copied at once because
        // the change of customer below empties it.
        Marcar(f, 101);
        Marcar(f, 102);
        Marcar(f, 102);
        marcas = f.ListaAvisoSeleccionado;
        // Another customer: the marks go.
        Cliente(f, QStringLiteral("3"));
        delOtro = Avisos(f);
        EXPECT_TRUE(f.ListaAvisoSeleccionado.isEmpty());
        Marcar(f, 104);
        EXPECT_EQ(f.Aviso->FieldByName(QStringLiteral("VSeleccionado"))->AsString(), QStringLiteral("SI"));
        f.pbConformeClick(f.pbConforme);
    });
    EXPECT_EQ(propuesto, QStringLiteral("5"));
    // The preset customer is only proposed: no notices are listed until its edit is left.
    EXPECT_TRUE(alAbrir.isEmpty());
    EXPECT_EQ(delCliente, (QStringList{"101", "102"}));
    EXPECT_EQ(marcas, QStringList{"101"});
    EXPECT_EQ(delOtro, QStringList{"104"});
    EXPECT_TRUE(forma->ProcesandoDatos);
    EXPECT_EQ(forma->ListaAvisoSeleccionado, QStringList{"104"});
    EXPECT_EQ(forma->EditNombreCliente->text(), QStringLiteral("Tres"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(SeleccionAvisos, SinClienteSePoneElPrimeroYUnoDesconocidoNoCambiaNada)
{
    // SetUp() has already built the form, so this works only because the preset is read when the
    // dialog is shown.
    Gsatiavi::CodigoClienteAvisos = 0;
    QStringList antes, despues;
    Mostrar([&](TfGSATIAVI &f) {
        EXPECT_EQ(f.EditCodigoCliente->text(), QStringLiteral("3"));
        Cliente(f, QStringLiteral("5"));
        antes = Avisos(f);
        // An unused number, a word and a text that merely starts with the valid code 5. Each must
        // bring one message, three in all, and leave customer 5's list standing.
        for (const char *codigo : {"99", "cinco", "5' OR 1=1"}) Cliente(f, QString::fromLatin1(codigo));
        despues = Avisos(f);
        f.pbCancelarClick(f.pbCancelar);
    });
    // The first customer was written back to the global, and choosing customer 5 and cancelling
    // did not change it.
    EXPECT_EQ(Gsatiavi::CodigoClienteAvisos, 3);
    EXPECT_EQ(antes, (QStringList{"101", "102"}));
    EXPECT_EQ(despues, antes);
    EXPECT_EQ(dialogos, QStringList(3, QStringLiteral("A|¡No existe el cliente!")));
    EXPECT_FALSE(forma->ProcesandoDatos);
}

TEST_F(SeleccionAvisos, CancelarDevuelveUnaSeleccionVacia)
{
    Mostrar([&](TfGSATIAVI &f) {
        Cliente(f, QStringLiteral("5"));
        Marcar(f, 101);
        f.pbCancelarClick(f.pbCancelar);
    });
    // The mark on 101 was made before cancelling, so an empty list shows that cancelling drops it.
    EXPECT_TRUE(forma->ListaAvisoSeleccionado.isEmpty());
    EXPECT_FALSE(forma->ProcesandoDatos);
}

// A notice reached by search may be of another customer: it can be marked, the check is the
// caller's.
TEST_F(SeleccionAvisos, UnAvisoConcretoDeCualquierCliente)
{
    // The text with which the modal helper answers the search; it is the description of notice
    // 104, of customer 3.
    modales->buscar = QStringLiteral("Grifo");
    QStringList vistos;
    Mostrar([&](TfGSATIAVI &f) {
        Cliente(f, QStringLiteral("5"));
        Marcar(f, 101);
        f.pbSeleccionar_UnAviso->click();
        vistos = Avisos(f);
        f.Aviso->Locate(QStringLiteral("NumeroAviso"), Variant(104));
        f.DBGrid1DblClick(f.DBGrid1);
        f.pbConformeClick(f.pbConforme);
    });
    // The notice found joins customer 5's list, ahead of it, and the earlier mark on 101 is kept.
    EXPECT_EQ(vistos, (QStringList{"104", "101", "102"}));
    EXPECT_EQ(forma->ListaAvisoSeleccionado, (QStringList{"101", "104"}));
    EXPECT_EQ(forma->Aviso->FieldByName(QStringLiteral("NumeroAviso"))->AsInteger(), 104);
    // Stops the test here, since first() must not be called on an empty list.
    ASSERT_FALSE(modales->busquedas.isEmpty());
    EXPECT_TRUE(modales->busquedas.first().contains(QStringLiteral("Resuelto"))) << modales->busquedas.first().toStdString();
}
