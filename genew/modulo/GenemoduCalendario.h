#pragma once
// Services of the general data module for planning charts and calendars: the time scale drawn
// into a painter, and the operator code the calendars use.
#include "platform/rtl/Variant.h"

#include <QString>

class QPainter;
class QRect;

// Draws the time scale from the start to the final date (both included) over the width of the
// rectangle: "Dias", "Semanas", "Meses" and "Hoy", without marks under "Cabecera …" and
// without labels under "Linea …".
void DibujaDatosDiasCanvas(QPainter *Canvas, const QRect &Rect, TDateTime FechaInicioHorizonte,
                           TDateTime FechaFinalHorizonte, const QString &Opciones);
// The attendance operator of an operator (PERSONAL.CodigoOperarioPresencia), or the operator
// code itself without one.
int CodigoOperarioCalendarios(int CodigoOperario);
