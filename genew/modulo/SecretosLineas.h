#pragma once
// The secret values of a settings text of name=value lines (mail passwords, service keys):
// stored encrypted with the secrets key, shown to users only as a mask, and read back in
// clear by the code that sends them on. A value stored in clear before keeps working.
#include <QString>
#include <QStringList>

// The mask shown in place of a secret value.
extern const QString kMascaraSecreto;

// The lines with each non-empty value of the named entries replaced by the mask; lines are
// returned with CR LF between them.
QString OcultarSecretosLineas(const QString &Lineas, const QStringList &Nombres);

// The edited lines as they are stored: for each named entry, the mask keeps the value stored
// in `Guardadas` (encrypted when it was still in clear), an empty value stays empty, an
// encrypted value is kept and any other value is encrypted. Other lines are kept as typed;
// lines are returned with CR LF between them. Throws when the secrets key cannot be read.
QString GuardarSecretosLineas(const QString &Editadas, const QString &Guardadas, const QStringList &Nombres);

// The clear value of the entry (names compared as ObtenerValorParametro does).
QString ValorSecretoLineas(const QString &Nombre, const QString &Lineas);
