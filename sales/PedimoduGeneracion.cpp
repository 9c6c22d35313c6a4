// TMDPedidos: an order written from name-value text, header and lines in one unit of work.
#include "sales/Pedimodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

namespace {

// Appends a row to the table with the fields named in the "|"-separated pairs and posts it;
// "·" in a value is a line break, names that are no field of the table are ignored.
void GrabarFila(TKRMTable *Tabla, const QString &Datos)
{
    Tabla->Append();
    try {
        for (const QString &par : Datos.split(u'|')) {
            const qsizetype igual = par.indexOf(u'=');
            if (igual <= 0) continue;
            TField *f = Tabla->FindField(par.left(igual).trimmed());
            if (!f) continue;
            QString valor = par.mid(igual + 1);
            valor.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
            if (valor.isEmpty())
                f->Clear();
            else
                f->SetAsString(valor);
        }
        Tabla->Post();
    } catch (...) {
        Tabla->Cancel();
        throw;
    }
}

} // namespace

bool TMDPedidos::GenerarPedido(const QString &DatosCabecera, const QString &DatosLineas, const QString &)
{
    UltimoErrorGeneracion.clear();
    if (!AbrirEIniciarTabla(Pedido) || !AbrirEIniciarTabla(LPedido)) return false;
    // The caller's unit of work when one is open (it ends it), otherwise one of its own.
    const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
    try {
        GrabarFila(Pedido, DatosCabecera);
        for (const QString &linea : DatosLineas.split(QStringLiteral("\r\n"))) {
            const QString l = QString(linea).remove(u'\n');
            if (!l.trimmed().isEmpty()) GrabarFila(LPedido, l);
        }
    } catch (const std::exception &e) {
        UltimoErrorGeneracion = ExceptionMessage(e);
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        MensajeSegunSilencio(QStringLiteral("¡ El pedido no ha sido grabado !\r\nMotivo: ") + UltimoErrorGeneracion);
        return false;
    }
    if (propia && !fGENEINIC->FinalizarTransaccion()) {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        UltimoErrorGeneracion = QStringLiteral("El pedido no ha sido grabado");
        return false;
    }
    return true;
}
