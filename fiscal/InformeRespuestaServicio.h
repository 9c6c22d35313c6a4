#pragma once
// The reply report of a fiscal service shown to the user.
#include <QString>

// Shows the message of an exchange as the HTML page "Informe de Respuesta", titled with the
// service's name; nothing when it holds only blanks and line breaks. FiltrarTickets: from the
// point-of-sale ticket forms, the lines holding "Recibido - ALTA" are left out.
void MostrarInformeServicio(const QString &Respuesta, const QString &Servicio, bool FiltrarTickets);
