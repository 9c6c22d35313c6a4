#pragma once
// The notification channel of a DeCA: its box keeps the codes "0", "1" and "2" and shows them
// as "Email", "SMS" and "WhatsApp"; any other value is shown blank.
#include <QString>

class TDBComboBox;

// The name shown for a channel code.
QString NombreCanalNotificacion(const QString &Codigo);
// Makes the box show the channels' names, in its list and in the box itself.
void MostrarCanalesNotificacion(TDBComboBox *Caja);
