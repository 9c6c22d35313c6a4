#pragma once
// The kernel's modal dialogs a purchasing form opens, answered as a user would: the general
// record search types `buscar`, searches and accepts the first row found (or is cancelled when
// `buscar` is empty), keeping the statement it ran; the record filter dialog takes `filtro` as
// its list of conditions; the memo viewer's text becomes `memo` (its caption is kept). A
// dialog left open otherwise is cancelled.
#include "genew/dialogos/Genebusg.h"
#include "genew/dialogos/Genefilt.h"
#include "genew/dialogos/Genevmem.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Edit.h"

#include <QPlainTextEdit>
#include <QPushButton>

class DialogosModalesCompras
{
public:
    DialogosModalesCompras()
    {
        fGENEBUSG = new TfGENEBUSG();
        fGENEFILT = new TfGENEFILT();
        fGENEVMEM = new TfGENEVMEM();
    }
    ~DialogosModalesCompras()
    {
        delete fGENEBUSG;
        fGENEBUSG = nullptr;
        delete fGENEFILT;
        fGENEFILT = nullptr;
        delete fGENEVMEM;
        fGENEVMEM = nullptr;
    }
    DialogosModalesCompras(const DialogosModalesCompras &) = delete;
    DialogosModalesCompras &operator=(const DialogosModalesCompras &) = delete;

    // Answers the dialog when it is one of the three; false for any other form.
    bool Responder(TForm &forma)
    {
        if (auto *b = qobject_cast<TfGENEBUSG *>(&forma)) {
            if (!buscar.isEmpty()) {
                b->TextoABuscar->setText(buscar);
                b->pbBuscarClick(b->pbBuscar);
                busquedas << b->UltimaSentencia();
                b->pbAceptarClick(b->pbAceptar);
            } else {
                busquedas << QString();
            }
        } else if (auto *f = qobject_cast<TfGENEFILT *>(&forma)) {
            filtrados << f->windowTitle();
            f->MemoFiltros->setPlainText(filtro);
            f->SetModalResult(TModalResult::mrOk);
        } else if (auto *v = qobject_cast<TfGENEVMEM *>(&forma)) {
            memos << v->windowTitle();
            v->DBMemo->setPlainText(memo);
            v->SetModalResult(TModalResult::mrOk);
        } else {
            return false;
        }
        if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
        return true;
    }

    QString buscar, filtro, memo;
    // The statements of the searches run (empty for a cancelled search), the captions of the
    // filter dialogs and of the memo viewers shown.
    QStringList busquedas, filtrados, memos;
};
