#pragma once
// TColorDialog: the colour choice component. Execute shows Qt's colour dialog starting at
// Color (black by default); accepted, Color is the colour chosen.
//
// Unattended runs and tests answer the dialog through AlEjecutar: the hook is given the
// dialog instead of showing it, may change Color, and returns whether it was accepted.
#include <QColor>
#include "platform/ui/RespuestaDialogo.h"

#include <QObject>

#include <functional>

class TColorDialog : public QObject, public RespuestaDialogo<TColorDialog>
{
    Q_OBJECT
public:
    explicit TColorDialog(QObject *Owner = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(const QColor &Color) { m_color = Color; }

    // True when the user accepted.
    bool Execute();

private:
    QColor m_color = Qt::black;
};
