#pragma once
// The kernel form for the tests of the general dialogs: each modal dialog the code under test
// shows is handed to the test's answer (which fills it and sets its ModalResult) as soon as it
// is on screen. A dialog left unanswered is cancelled and fails the test, so that no modal
// loop ever waits. The hook goes back to unset when the test ends.
#include "GeneinicPrueba.h"

#include "platform/ui/Form.h"

#include <functional>

class DialogosPrueba : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        TForm::AlMostrarModal() = [this](TForm &forma) {
            ++mostrados;
            if (contestar) contestar(forma);
            if (forma.ModalResult() == TModalResult::mrNone) {
                ADD_FAILURE() << "a dialog was left unanswered";
                forma.SetModalResult(TModalResult::mrCancel);
            }
        };
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        NucleoGeneinic::TearDown();
    }

    // Fills the dialog of type T and answers it; a dialog of another type fails the test.
    template <class T>
    void Contestar(std::function<void(T &)> respuesta)
    {
        contestar = [respuesta](TForm &forma) {
            auto *dialogo = qobject_cast<T *>(&forma);
            ASSERT_NE(dialogo, nullptr) << "unexpected dialog " << forma.objectName().toStdString();
            respuesta(*dialogo);
        };
    }

    std::function<void(TForm &)> contestar;
    int mostrados = 0;
};
