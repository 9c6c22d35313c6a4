#pragma once
// The order-entry windows a form under test opened: the visible ones, to look at, and all of
// them, to close at the end of a test together with the entry's registration.
#include "genew/modulo/RegistroFormularios.h"
#include "purchasing/Ccompedi.h"

#include <QApplication>
#include <QList>
#include <QPointer>

inline QList<TfCCOMPEDI *> EntradasPedidoVisibles()
{
    QList<TfCCOMPEDI *> r;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *p = qobject_cast<TfCCOMPEDI *>(w); p && p->isVisible()) r << p;
    return r;
}

inline void CerrarEntradasPedido()
{
    // Deleting a form deletes its widgets: the forms are gathered first.
    QList<QPointer<TfCCOMPEDI>> entradas;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *f = qobject_cast<TfCCOMPEDI *>(w)) entradas << f;
    for (const QPointer<TfCCOMPEDI> &f : entradas) delete f.data();
    RegistrarClaseFormulario(QStringLiteral("TfCCOMPEDI"), TFabricaFormulario());
}
