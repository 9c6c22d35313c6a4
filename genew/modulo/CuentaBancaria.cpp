// The bank entity and branch, and the check digits of a domestic account number.
#include "genew/modulo/CuentaBancaria.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"

bool EntidadSucursalBancariaOK(const QString &Entidad, const QString &Sucursal)
{
    const QString entidad = Entidad.trimmed(), sucursal = Sucursal.trimmed();
    if (entidad.isEmpty() && sucursal.isEmpty()) return true;
    // Without a data module there is nothing to check against, so the pair is accepted. The
    // parameter turns the check off only when it is exactly "NO" in capitals.
    if (!ModuloDatos || ModuloDatos->ValorParamGenerales(QStringLiteral("ValidarEntidadSucursal")).trimmed() == QLatin1String("NO"))
        return true;
    // The same key, such as "1234;5678", serves the search and the creation, so the record
    // inserted is the one that was missing.
    const QString clave = entidad + u';' + sucursal;
    if (ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ENTIDAD"), clave, QString())) return true;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("No existe la Entidad/Sucursal Bancaria. ¿Desea crearla ahora?"), QStringLiteral("NO"), respuesta);
    // Whatever is not exactly "SI", an empty answer included, refuses the pair.
    if (respuesta != QLatin1String("SI")) return false;
    return ModuloDatos->MantenerRegistroSinTabla(QStringLiteral("ENTIDAD"), clave, QStringLiteral("NombreEntidad;NombreSucursal;Poblacion"),
                                                 QString(), QStringLiteral("Insertar"), QString());
}

void AvisarCuentaBancaria(const QString &Entidad, const QString &Sucursal, const QString &DigitosControl, const QString &NumeroCuenta)
{
    // Each part is trimmed before joining, so padding cannot shift the digits. A half-filled
    // account is not empty and is therefore checked too.
    const QString ccc = Entidad.trimmed() + Sucursal.trimmed() + DigitosControl.trimmed() + NumeroCuenta.trimmed();
    if (!ccc.isEmpty() && !ComprobarDigitosControlCCC(ccc))
        MensajeSegunSilencio(QStringLiteral("¡La CCC (Entidad-Sucursal-DC-Numero de Cuenta) no es válida!"));
}
