// The run of a listing form on its own print engine: the status text and the guard while it
// runs, whatever ends it, the engine's options and tables, and the rows printed.
#include "tests/genew/GenelimpPrueba.h"

#include "genew/dialogos/ListadoDocumentoComun.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"

#include <memory>
#include <stdexcept>

namespace {

// Runs listado_documento::Listar from a form and status bar of its own, on top of the print
// environment MotorImpresion sets up. SetUp registers format F1, which prints the text UNO, and
// Listado builds a request that fills one row for it. Tests replace single callbacks of that
// request and pass it to Listar, which shares barra and listando between runs. What a run did is
// then read from trabajos, dialogos, the status text and the guard.
class EjecucionListado : public MotorImpresion
{
protected:
    void SetUp() override
    {
        MotorImpresion::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked before anything is built on it.
        if (IsSkipped() || HasFatalFailure()) return;
        forma = std::make_unique<TForm>();
        barra = new TStatusBar(forma.get());
        barra->SetSimplePanel(true);
        Formato(QStringLiteral("F1"), QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;UNO"), QString(),
                QStringLiteral("A4"), QStringLiteral("Laser"));
    }

    // A listing of document `numero` into the engine's Temporal, in format F1.
    listado_documento::TListado Listado(int numero = 1)
    {
        listado_documento::TListado l;
        l.CodigoImpreso = QStringLiteral("F1");
        // Numero and Nombre are declared as fields, and the primary index is over Numero, the one
        // field the row below fills.
        l.ScriptTemporal = QStringLiteral("Tabla Temporal") + kCRLF + QStringLiteral("/C/1/Numero/ftInteger/0/*/") + kCRLF
                           + QStringLiteral("/C/2/Nombre/ftString/40/") + kCRLF + QStringLiteral("/I/1/<Primary>/Numero") + kCRLF;
        // The number is captured by value because the callback runs inside Listar, after this
        // function has returned.
        l.Rellenar = [numero](TfGENELIMP &m) {
            m.Temporal->Append();
            m.Temporal->FieldByName(QStringLiteral("Numero"))->SetAsInteger(numero);
            m.Temporal->Post();
        };
        return l;
    }

    void TearDown() override
    {
        // The form goes first, while the environment it was created in still stands.
        forma.reset();
        MotorImpresion::TearDown();
    }

    void Listar(const listado_documento::TListado &l) { listado_documento::Listar(forma.get(), barra, listando, l); }

    std::unique_ptr<TForm> forma;
    TStatusBar *barra = nullptr;
    bool listando = false;
};

} // namespace

TEST_F(EjecucionListado, RowsThatFailLeaveTheStatusEmptyTheGuardOffAndTheDialogsOn)
{
    TfGENELIMP *enCurso = nullptr;
    listado_documento::TListado l = Listado();
    l.Motor = &enCurso;
    l.SinDialogos = true;
    // Counts the calls to the inner request's Validar. That check would accept, so a count of 0
    // shows the second run was turned away before its checks.
    int segundas = 0;
    l.Rellenar = [&](TfGENELIMP &m) {
        // While it runs: the status text, the guard, the engine reached, a second run ignored.
        EXPECT_EQ(barra->SimpleText(), QStringLiteral("Creando informe..."));
        EXPECT_TRUE(listando);
        EXPECT_EQ(enCurso, &m);
        EXPECT_TRUE(SinDialogosImpresion);
        listado_documento::TListado segunda = Listado(2);
        segunda.Validar = [&] { return ++segundas > 0; };
        Listar(segunda);
        // Listar does not let the exception out: its text arrives as a single dialog, even though
        // the request asked for a run without dialogs.
        throw std::runtime_error("Fallo al leer los informes");
    };
    Listar(l);
    EXPECT_EQ(segundas, 0);
    EXPECT_EQ(barra->SimpleText(), QString());
    EXPECT_FALSE(listando);
    EXPECT_FALSE(SinDialogosImpresion);
    EXPECT_EQ(enCurso, nullptr);
    EXPECT_TRUE(trabajos.empty());
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("Fallo al leer los informes"))) << dialogos.first().toStdString();

    // The next run is not held back by the failed one.
    dialogos.clear();
    Listar(Listado());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The failed run left no job behind, so this run's job has index 0.
    EXPECT_EQ(PaginasTrabajo(0), QStringList{QStringLiteral("UNO")});
    EXPECT_FALSE(listando);
}

TEST_F(EjecucionListado, WhatEndsARunBeforeItPrints)
{
    struct Caso
    {
        const char *nombre;
        std::function<void(listado_documento::TListado &)> preparar;
        // The same flag gives the expected job count and whether AlTerminar runs. In "nothing to
        // print" the rows are filled, yet there is neither a job nor a call to AlTerminar.
        bool imprime;
        bool rellena;
    };
    const Caso casos[] = {
        {"checks refused", [](auto &l) { l.Validar = [] { return false; }; }, false, false},
        {"no data", [](auto &l) { l.HayDatos = [] { return false; }; }, false, false},
        {"table not created", [](auto &l) { l.ScriptTemporal = QStringLiteral("Tabla Temporal"); }, false, false},
        {"lines not created", [](auto &l) { l.ScriptLTemporal = QStringLiteral("Tabla Temporal 1"); }, false, false},
        {"nothing to print", [](auto &l) { l.Imprimir = [] { return false; }; }, false, true},
        {"everything in place", [](auto &) {}, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        trabajos.clear();
        dialogos.clear();
        listado_documento::TListado l = Listado();
        bool rellenada = false, terminada = false;
        // Copied before l.Rellenar is replaced, so that the wrapper calls the original filler and
        // not itself.
        const auto rellenar = l.Rellenar;
        l.Rellenar = [&](TfGENELIMP &m) {
            rellenada = true;
            rellenar(m);
        };
        l.AlTerminar = [&] {
            // The engine is gone by then.
            EXPECT_EQ(fGENELIMP, nullptr);
            terminada = true;
        };
        c.preparar(l);
        Listar(l);
        EXPECT_EQ(rellenada, c.rellena);
        EXPECT_EQ(terminada, c.imprime);
        EXPECT_EQ(trabajos.size(), c.imprime ? 1u : 0u);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(barra->SimpleText(), QString());
        EXPECT_FALSE(listando);
    }
}
