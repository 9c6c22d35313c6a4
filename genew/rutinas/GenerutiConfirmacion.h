#pragma once
// A question answered "SI" or "NO" through ConfirmacionSegunSilencio, as a truth value: true
// only for "SI". Questions that would change data default to "NO", which silent runs take.
#include <QString>

bool ConfirmadoSegunSilencio(const QString &texto, const QString &respuestaDefecto = QStringLiteral("NO"));
