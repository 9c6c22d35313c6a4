/*
 * Builds the statement without running it; COALESCE makes a null profile count as 0, selecting the
 * user's own row.
 */
#include "genew/modulo/GenemoduUsuarioPerfil.h"

QString SentenciaFilaDerechosUsuario(int CodUsuario)
{
    return QStringLiteral("SELECT P.* FROM USUARIO U JOIN USUARIO P ON P.Codigo = CASE WHEN "
                          "COALESCE(U.CodigoUsuarioPerfil, 0) <> 0 THEN U.CodigoUsuarioPerfil ELSE U.Codigo END "
                          "WHERE U.Codigo = ")
        + QString::number(CodUsuario);
}
