#pragma once
// The general data module's start of the companion dashboard program.
#include <QString>

// Starts the dashboard program with the user's identity and waits until it ends.
void MostrarDashboardCM(const QString &Parametros, const QString &Configuracion);
