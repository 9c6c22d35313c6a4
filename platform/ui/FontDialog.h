#pragma once
// TFontDialog: the font choice component. Execute shows Qt's font dialog starting at Font;
// accepted, Font is the font chosen.
//
// Unattended runs and tests answer the dialog through AlEjecutar: the hook is given the
// dialog instead of showing it, may change Font, and returns whether it was accepted.
#include <QFont>
#include "platform/ui/RespuestaDialogo.h"

#include <QObject>

#include <functional>

class TFontDialog : public QObject, public RespuestaDialogo<TFontDialog>
{
    Q_OBJECT
public:
    explicit TFontDialog(QObject *Owner = nullptr);

    QFont Font() const { return m_font; }
    void SetFont(const QFont &Font) { m_font = Font; }

    // True when the user accepted.
    bool Execute();

private:
    QFont m_font;
};
