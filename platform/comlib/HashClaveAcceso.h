#pragma once
// Users' access keys are never stored in clear: USUARIO.ClaveAcceso holds a salted, slow hash
// written as "pbkdf2-sha256$<iterations>$<salt in base64>$<hash in base64>" (PBKDF2 with
// HMAC-SHA256). The text names its own method and cost, so that stored keys stay readable when
// the cost is raised.
#include <QString>

// Iterations given to new hashes; a setting (lower only in tests).
extern int IteracionesHashClaveAcceso;

// The stored form of a key: a fresh random salt and IteracionesHashClaveAcceso iterations.
// Raises std::runtime_error when the random source or the hash fails.
QString CalcularHashClaveAcceso(const QString &Clave);
// True when the stored value is a hash of this form (rather than a key kept in clear).
bool EsHashClaveAcceso(const QString &Almacenada);
// True when the typed key matches the stored value: a hash is recomputed with its own salt and
// iterations, a value in clear is compared as it is; both comparisons take a time that does
// not depend on where the texts differ. A malformed hash matches nothing.
bool ClaveAccesoCoincide(const QString &Clave, const QString &Almacenada);
