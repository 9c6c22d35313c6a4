#pragma once
// The ticking of a whole document in the offer-line pickers: a double click on a header ticks
// it (or unticks it when it was ticked) together with every line of it in the picker's table.
#include <QString>
#include <QStringList>

#include <functional>

class TDataSet;

// Number goes into Seleccionados when missing (and every unticked line of LTemporal is ticked)
// or out of it when present (and every ticked line is unticked), each through MarcarLinea on
// the current line; LTemporal ends on its first line.
void MarcarLineasDeCabecera(QStringList &Seleccionados, const QString &Numero, TDataSet *LTemporal,
                            const std::function<void(bool Marcar)> &MarcarLinea);
