// The kernel's dialog interface: the installer sets every entry point, and a kernel operation
// whose entry point is unset raises ENoDisponible naming the dialog instead of doing nothing.
#include "tests/genew/GeneinicPrueba.h"

#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/dialogos/RegistroDialogosGenerales.h"

#include <functional>
#include <vector>

namespace {

// Pairs a member name with a check of that member. The members are reached through lambdas, and
// the name is printed on failure because the bool alone would not tell which entry point is empty.
struct CasoMiembro
{
    const char *nombre;
    // Answers true when the entry point holds something callable. The rows convert it with an
    // explicit bool(...), which does not call the dialog.
    std::function<bool(const TDialogosNucleo &)> puesto;
};

// Covers the members listed in the table below. An entry point added to TDialogosNucleo goes
// unchecked until it gets a row here.
TEST(DialogosNucleo, ElInstaladorPoneCadaPuntoDeEntrada)
{
    // Starts from an empty table. Entry points left set by earlier code in the same process would
    // otherwise let the test pass even if the installer skipped them.
    DialogosNucleo() = TDialogosNucleo{};
    InstalarDialogosGenerales();
    const TDialogosNucleo &d = DialogosNucleo();
    const std::vector<CasoMiembro> casos = {
        {"mostrarMensaje", [](const TDialogosNucleo &x) { return bool(x.mostrarMensaje); }},
        {"imagenInformacionMensaje", [](const TDialogosNucleo &x) { return bool(x.imagenInformacionMensaje); }},
        {"abrirProgreso", [](const TDialogosNucleo &x) { return bool(x.abrirProgreso); }},
        {"cerrarProgreso", [](const TDialogosNucleo &x) { return bool(x.cerrarProgreso); }},
        {"actualizarProgreso", [](const TDialogosNucleo &x) { return bool(x.actualizarProgreso); }},
        {"calculadora", [](const TDialogosNucleo &x) { return bool(x.calculadora); }},
        {"mantenimientoLista", [](const TDialogosNucleo &x) { return bool(x.mantenimientoLista); }},
        {"seleccionDesdeHasta", [](const TDialogosNucleo &x) { return bool(x.seleccionDesdeHasta); }},
        {"seleccionOpciones", [](const TDialogosNucleo &x) { return bool(x.seleccionOpciones); }},
        {"editarTexto", [](const TDialogosNucleo &x) { return bool(x.editarTexto); }},
        {"intercambiarListas", [](const TDialogosNucleo &x) { return bool(x.intercambiarListas); }},
        {"buscarYSeleccionarOpcion", [](const TDialogosNucleo &x) { return bool(x.buscarYSeleccionarOpcion); }},
        {"mostrarNavegador", [](const TDialogosNucleo &x) { return bool(x.mostrarNavegador); }},
        {"mostrarResponsabilidadDocumental",
         [](const TDialogosNucleo &x) { return bool(x.mostrarResponsabilidadDocumental); }},
        {"crearVisorCampos", [](const TDialogosNucleo &x) { return bool(x.crearVisorCampos); }},
        {"buscarRegistro", [](const TDialogosNucleo &x) { return bool(x.buscarRegistro); }},
        {"buscarRegistroConFiltro", [](const TDialogosNucleo &x) { return bool(x.buscarRegistroConFiltro); }},
        {"buscarEmpresa", [](const TDialogosNucleo &x) { return bool(x.buscarEmpresa); }},
        {"diagnosticoInstalacion", [](const TDialogosNucleo &x) { return bool(x.diagnosticoInstalacion); }},
    };
    // EXPECT rather than ASSERT, so one run names every entry point left empty instead of stopping
    // at the first.
    for (const CasoMiembro &c : casos) EXPECT_TRUE(c.puesto(d)) << c.nombre;
}

// Each case leaves one entry point unset and calls the kernel operation that needs it.
struct CasoSinDialogo
{
    // The text that Operacion() of the exception must return. Most rows give a dialog name, while
    // some, such as "BuscarRegistro" or "CambioEmpresa", give the operation itself.
    const char *dialogo;
    // Edits the installed table in place, clearing one member. The last row leaves it untouched,
    // because there the entry point is set and the error must come from further inside the search.
    std::function<void(TDialogosNucleo &)> quitar;
    std::function<void(TfGENEINIC &)> llamar;
};

// The table of entry points outlives the fixture, so a gap made by a test here would still be
// there for the next test in the process. TearDown fills it again.
class DialogosNucleoSinDialogo : public NucleoGeneinic
{
protected:
    void TearDown() override
    {
        // Runs even when a case ends the test early with an unexpected exception, which is when a
        // cleared entry point would remain.
        InstalarDialogosGenerales();
        NucleoGeneinic::TearDown();
    }
};

TEST_F(DialogosNucleoSinDialogo, LaOperacionDiceQueElDialogoNoEstaDisponible)
{
    // Arguments matter where an operation has several paths: "OFF" is the progress call that needs
    // cerrarProgreso, so that row clears this member and not abrirProgreso.
    const std::vector<CasoSinDialogo> casos = {
        {"TfGENEMENS", [](TDialogosNucleo &d) { d.mostrarMensaje = nullptr; },
         [](TfGENEINIC &n) {
             QString respuesta;
             n.Mensaje(QStringLiteral("C"), QStringLiteral("¿Seguir?"), respuesta, QString());
         }},
        {"TfGENEPROG", [](TDialogosNucleo &d) { d.cerrarProgreso = nullptr; },
         [](TfGENEINIC &n) { n.MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString()); }},
        {"TfGENECALC", [](TDialogosNucleo &d) { d.calculadora = nullptr; },
         [](TfGENEINIC &n) { n.Calculadora(1); }},
        {"TfGENEMLIS", [](TDialogosNucleo &d) { d.mantenimientoLista = nullptr; },
         [](TfGENEINIC &n) { n.MantenimientoLista(QStringLiteral("NumeroCampos=1"), QString()); }},
        {"TfGENETEXT", [](TDialogosNucleo &d) { d.editarTexto = nullptr; },
         [](TfGENEINIC &n) { n.EditarTexto(QStringLiteral("Titulo=Texto"), QStringLiteral("abc")); }},
        {"TfGENEWEBB", [](TDialogosNucleo &d) { d.mostrarNavegador = nullptr; },
         [](TfGENEINIC &n) { n.ShowWebBrowser(QStringLiteral("about:blank"), QString()); }},
        {"BuscarRegistro", [](TDialogosNucleo &d) { d.buscarRegistro = nullptr; },
         [](TfGENEINIC &n) { n.BuscarRegistro(QStringLiteral("EMPRESA"), 0, QString()); }},
        {"BuscarRegistroConFiltro", [](TDialogosNucleo &d) { d.buscarRegistroConFiltro = nullptr; },
         [](TfGENEINIC &n) { n.BuscarRegistroConFiltro(QStringLiteral("EMPRESA"), 0, QStringLiteral("1 = 1"), QString()); }},
        {"CambioEmpresa", [](TDialogosNucleo &d) { d.buscarEmpresa = nullptr; }, [](TfGENEINIC &n) { n.CambioEmpresa(); }},
        {"TfGENEDIAG", [](TDialogosNucleo &d) { d.diagnosticoInstalacion = nullptr; },
         [](TfGENEINIC &n) { n.DiagnosticoInstalacionOK(QStringLiteral("MotorBaseDatos")); }},
        // Installed, a search without its dialog created says which dialog is missing.
        {"TfGENEBUSG", [](TDialogosNucleo &) {},
         [](TfGENEINIC &n) { n.BuscarRegistro(QStringLiteral("EMPRESA"), 0, QString()); }},
    };
    for (const CasoSinDialogo &c : casos) {
        // Reinstalls before each case so that just one gap exists at a time. In the TfGENEPROG
        // turn, for example, mostrarMensaje is set again after the first case cleared it, and the
        // exception can be put down to cerrarProgreso.
        InstalarDialogosGenerales();
        c.quitar(DialogosNucleo());
        try {
            c.llamar(*nucleo);
            // Reached when the operation returned normally, that is, when it silently did nothing.
            // The failure is recorded and the loop goes on with the next case.
            ADD_FAILURE() << c.dialogo << ": no error";
        } catch (const ENoDisponible &e) {
            // Other exception types are not caught here: they end the test at that row, and the
            // rows after it do not run.
            EXPECT_EQ(e.Operacion(), QString::fromLatin1(c.dialogo));
        }
    }
    // The refusal travels as an exception alone; no case may also leave a message among the
    // recorded dialogs.
    EXPECT_TRUE(dialogos.isEmpty());
}

} // namespace
