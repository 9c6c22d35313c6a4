#pragma once
// The kernel started on a temporary data folder with the core data module (which numbers the
// dialog's new rows), and the list dialog answered by the test:
// `alMostrar` runs once the dialog is on screen (it fills the dialog and sets its modal
// result; without it the dialog is cancelled). The dialogs shown are counted, and the
// temporary tables the dialog leaves in the general database can be listed.
#include "GeneinicDefinicionesPrueba.h"

#include "genew/dialogos/Genemlis.h"
#include "genew/modulo/Genemodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

class ListaDialogo : public BaseDatosDefiniciones
{
protected:
    void SetUp() override
    {
        BaseDatosDefiniciones::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        FormatoVentanaLista = TFormatoVentanaLista{};
        modulo = std::make_unique<TModuloDatos>();
        modulo->ModuloDatosCreate(modulo.get());
        ModuloDatos = modulo.get();
        TForm::AlMostrarModal() = [this](TForm &form) {
            ++mostrados;
            auto *lista = qobject_cast<TfGENEMLIS *>(&form);
            if (lista && alMostrar) alMostrar(*lista);
            if (!lista && alMostrarOtro) alMostrarOtro(form);
            if (form.ModalResult() == TModalResult::mrNone) form.SetModalResult(TModalResult::mrCancel);
        };
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        modulo.reset();
        BaseDatosDefiniciones::TearDown();
    }

    // The tables of the list dialog that exist in the general database.
    QStringList TablasTemporales()
    {
        return Filas(nucleo->DatabaseGeneral,
                     QStringLiteral("SELECT name FROM SYSOBJECTS WHERE xtype = 'U' AND name LIKE 'TEMP%fGENEMLIS%'"));
    }

    // A confirmation answered with "SI" (true) or "NO" (false).
    void ResponderConfirmacion(bool si)
    {
        responder = [si](TfGENEMENS &) { return int(si ? TfGENEMENS::mrYes : TfGENEMENS::mrNo); };
    }

    static QString Valor(TfGENEMLIS &f, const QString &campo) { return f.Temporal->FieldByName(campo)->AsString(); }

    std::function<void(TfGENEMLIS &)> alMostrar;
    // Any other modal form (the option dialog the list dialog opens …).
    std::function<void(TForm &)> alMostrarOtro;
    int mostrados = 0;
    std::unique_ptr<TModuloDatos> modulo;
};
