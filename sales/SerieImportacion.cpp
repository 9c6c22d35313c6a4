// The series of a new document made by an import.
#include "sales/SerieImportacion.h"

#include "genew/rutinas/GenerutiMensajes.h"
#include "warehouse/AlmamoduSQL.h"

namespace ventas {

bool PedirSerieImportacion(const QString &Propuesta, const std::function<int(int Serie)> &Numerar, int &Serie, int &Numero,
                           QString &Fila)
{
    // The proposal is offered as it came; only a blank one costs a query.
    QString respuesta = Propuesta.trimmed().isEmpty() ? almacen::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM SERIE")).trimmed()
                                                      : Propuesta;
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie por Defecto:"), respuesta);
    // Typed text reaches the statements only as a whole number.
    bool esNumero = false;
    Serie = respuesta.trimmed().toInt(&esNumero);
    // A text such as "A1" gives series 0, which goes through the same lookup as any other.
    if (!esNumero) Serie = 0;
    // Numerar runs before the series is known to exist, so the callback must cope with an unknown
    // one and may answer -1.
    Numero = Numerar(Serie);
    const almacen::Respuesta r =
        almacen::Ejecutar(QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(Serie));
    Fila = almacen::EsFallo(r) ? QString() : r.PrimeraFila();
    // On a refusal Serie and Numero are already filled, so callers must go by the returned value.
    if (Fila.trimmed().isEmpty() || Numero == -1) {
        MensajeSegunSilencio(QStringLiteral("¡ No existe la Serie !"));
        return false;
    }
    return true;
}

} // namespace ventas
