#include "genew/rutinas/GenerutiMovimientos.h"

#include "genew/rutinas/GenerutiNombres.h"

#include <initializer_list>

namespace {

// The codes in the order their descriptions are searched for: a later match overrides an
// earlier one.
const char *const kOrdenBusqueda[] = {"EC", "EDE", "EDF", "EDV", "EEX", "EI",  "EOF", "ET", "I",
                                      "R",  "SDF", "SDC", "SEX", "SI",  "SOF", "ST",  "SV"};

bool EsDeLaClase(const QString &tipo, std::initializer_list<const char *> codigos)
{
    const QString codigoDescrito = ObtenerCodigoTipoMovimiento(tipo);
    const QString codigo = codigoDescrito.isEmpty() ? tipo : codigoDescrito;
    for (const char *c : codigos) {
        if (codigo == QLatin1String(c))
            return true;
    }
    return false;
}

} // namespace

QString ObtenerCodigoTipoMovimiento(const QString &texto)
{
    QString codigo;
    for (const char *c : kOrdenBusqueda) {
        const QString candidato = QLatin1String(c);
        const QString descripcion = ObtenerNombreTipoMovimiento(candidato);
        if (!descripcion.isEmpty() && texto.contains(descripcion, Qt::CaseSensitive))
            codigo = candidato;
    }
    return codigo;
}

bool EsTipoMovimientoEntrada(const QString &tipo)
{
    return EsDeLaClase(tipo, {"EC", "EDE", "EDF", "EDV", "EEX", "EI", "EOF", "ET", "I", "R"});
}

bool EsTipoMovimientoSalida(const QString &tipo)
{
    return EsDeLaClase(tipo, {"SDC", "SEX", "SI", "SOF", "ST", "SDF", "SV"});
}

bool EsTipoMovimientoCompra(const QString &tipo)
{
    return EsDeLaClase(tipo, {"EC", "SDC"});
}

bool EsTipoMovimientoProveedor(const QString &tipo)
{
    return EsDeLaClase(tipo, {"EC", "EEX", "SDC", "SEX"});
}

bool EsTipoMovimientoVentaFabricacion(const QString &tipo)
{
    return EsDeLaClase(tipo, {"EDV", "EOF", "EDF", "SV", "SOF"});
}

bool EsTipoMovimientoSinRecalculo(const QString &tipo)
{
    return EsDeLaClase(tipo, {"EDF", "EDE", "EDV", "ET", "SEX", "SI", "SOF", "ST", "SV"});
}

bool EsTipoMovimientoDefectuosas(const QString &tipo)
{
    return EsDeLaClase(tipo, {"EDF"});
}
