#pragma once
// Several values of a parameter block read in one pass over its lines.
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <span>

// Each value as ObtenerValorParametro reads it: valores[i] (a view into parametros) is the
// value of nombres[i], empty when no line has it.
void ObtenerValoresParametros(const QString &parametros, std::span<const QLatin1String> nombres,
                              std::span<QStringView> valores);
