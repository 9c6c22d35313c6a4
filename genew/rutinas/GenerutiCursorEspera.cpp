/*
 * Relies on Qt's stack of override cursors: m_activo pairs the constructor's push with a single
 * pop, whether Terminar or the destructor comes first.
 */
#include "genew/rutinas/GenerutiCursorEspera.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

CursorEspera::CursorEspera() : m_activo(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
{
    if (m_activo) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CursorEspera::~CursorEspera()
{
    Terminar();
}

void CursorEspera::Terminar()
{
    if (m_activo) QGuiApplication::restoreOverrideCursor();
    m_activo = false;
}
