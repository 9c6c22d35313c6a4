// TfGENECUSR: the change of the user's access key. The program keeps no key in clear after the
// login, so the typed key is checked against the stored hash, and the new key is stored as its
// own salted hash (an empty key too, so that the next login asks for an empty key). Both
// prompts are masked and open empty. Any "NO", an unanswered prompt or a wrong key ends the
// change with nothing written.
#include "genew/dialogos/Genecusr.h"

#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiMensajes.h"

namespace {

// The answer the message form masks and clears; left as it is, the prompt was not answered.
const QString kMarcaClaveCusr = QStringLiteral("Password");

bool ClaveTecleadaCusr(const QString &pregunta, QString &clave)
{
    clave = kMarcaClaveCusr;
    PreguntaSegunSilencio(pregunta, clave);
    return clave != kMarcaClaveCusr;
}

} // namespace

void TfGENECUSR::pbCambiarEstado2_ClaveAccesoClick(QObject *)
{
    // 1.
    if (!ConfirmadoSegunSilencio(QStringLiteral("Este proceso cambiará su Clave de Acceso actual. ¿Desea continuar?")))
        return;
    if (!ModuloDatos) return;
    // 2.
    QString actual;
    if (!ClaveTecleadaCusr(QStringLiteral("Introduzca su Clave de Acceso actual: "), actual)) return;
    if (!ModuloDatos->ClaveAccesoUsuarioCoincide(CodigoUsuarioActual, actual)) {
        MensajeSegunSilencio(QStringLiteral("La clave intruducida no coincide con su Clave de Acceso actual"));
        return;
    }
    // 3.
    QString nueva;
    if (!ClaveTecleadaCusr(QStringLiteral("Introduzca su nueva Clave de Acceso: "), nueva)) return;
    // 4.
    if (nueva.isEmpty()
        && !ConfirmadoSegunSilencio(QStringLiteral("Su Clave de Acceso actual quedará en blanco. ¿Desea continuar?")))
        return;
    // 5.
    if (!ConfirmadoSegunSilencio(
            QStringLiteral("Su Clave de Acceso actual será sustituida por la nueva. ¿Desea continuar?")))
        return;
    // 6. The programs started for the user from now on get the new key.
    if (!ModuloDatos->GrabarClaveAccesoUsuario(CodigoUsuarioActual, nueva)) {
        MensajeSegunSilencio(QStringLiteral("¡Imposible grabar la Clave de Acceso!"));
        return;
    }
    ClaveUsuarioActualEncriptada = EncriptarTextoKRM(nueva, QString());
}
