#pragma once
// The row that holds a user's rights: the row of the user's profile (CodigoUsuarioPerfil),
// or the user's own row when the user has no profile.
#include <QString>

// One statement reads it: the profile's code and its row in a single visit to the server.
// No row when the user does not exist or the profile named has no row.
QString SentenciaFilaDerechosUsuario(int CodUsuario);
