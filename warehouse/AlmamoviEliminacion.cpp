// TfALMAMOVI: deleting movements through the warehouse data module (one at a time, or every
// movement shown by the multiple deletion), and the questions before changing or deleting a
// movement another program generated.
#include "warehouse/Almamovi.h"

#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/MenuItem.h"
#include "warehouse/Almamodu.h"

namespace {

const QString kSinAutorizacion = QStringLiteral("¡Ud. no tiene autorización para realizar modificaciones!");
const QString kNoEliminable = QStringLiteral("¡ Este registro no puede eliminarse !");

bool Confirmado(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

bool EsGenerado(TDataSet *Tabla)
{
    return Tabla->FieldByName(QStringLiteral("Auto"))->AsString() == QLatin1String("SI");
}

int Entero(const QString &Sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString()).toInt();
}

// Deletes the movement and, for a sale or a manufacturing entry, its assembly movements
// first, in one unit of work: nothing is deleted unless the movement goes.
bool EliminarEnModulo(int Numero, const QString &Tipo)
{
    const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
    bool eliminado = false;
    try {
        if (Tipo == QLatin1String("SV") || Tipo == QLatin1String("EOF")) MDAlmacen->EliminarMovimientosMontaje(Numero);
        eliminado = MDAlmacen->EliminarMovimiento(Numero);
    } catch (const std::exception &) {
        eliminado = false;
    }
    if (!propia) {
        if (!eliminado && TransaccionEnCurso) ErrorEnTransaccion = true;
        return eliminado;
    }
    if (eliminado && !ErrorEnTransaccion && fGENEINIC->FinalizarTransaccion()) return true;
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    return false;
}

} // namespace

bool TfALMAMOVI::AccesoSoloLectura()
{
    return ModuloDatos && ModuloDatos->TipoAccesoPrograma(CodigoUsuarioActual, windowTitle()) == QLatin1String("Solo Lectura");
}

void TfALMAMOVI::EliminarMovimientoClick(QObject *)
{
    if (EnEdicion(Table1) || Table1->State() == TDataSetState::dsSetKey) return;
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    if (AccesoSoloLectura()) {
        MensajeSegunSilencio(kSinAutorizacion);
        return;
    }
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    if (EsGenerado(Table1)
        && !Confirmado(QStringLiteral("¡Este movimiento ha sido generado automáticamente desde otra sesión o programa!. "
                                      "¿Desea eliminarlo en cualquier caso?")))
        return;
    if (!Confirmado(QStringLiteral("¿ Está seguro de querer eliminar el registro ?"))) return;
    const int numero = Table1->FieldByName(QStringLiteral("Numero"))->AsInteger();
    const QString tipo = Table1->FieldByName(QStringLiteral("TipoMovimiento"))->AsString();
    CursorEspera reloj;
    if (!EliminarEnModulo(numero, tipo)) {
        MensajeSegunSilencio(kNoEliminable);
        return;
    }
    // The table goes to the nearest movement: the next one, else the one before.
    TModuloDatos::RefrescarTabla(Table1);
    int cercano = Entero(QStringLiteral("SELECT MIN(Numero) FROM MOVIMTO WHERE Numero > ") + QString::number(numero));
    if (cercano == 0) cercano = Entero(QStringLiteral("SELECT MAX(Numero) FROM MOVIMTO WHERE Numero < ") + QString::number(numero));
    if (cercano != 0) LocalizarMovimiento(cercano);
}

void TfALMAMOVI::Table1BeforeDelete()
{
    if (AccesoSoloLectura()) {
        MensajeSegunSilencio(kSinAutorizacion);
        Abort();
    }
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    const int numero = Table1->FieldByName(QStringLiteral("Numero"))->AsInteger();
    // A movement already gone with the one it was generated for is passed over.
    if (Entero(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO WHERE Numero = ") + QString::number(numero)) != 0
        && !EliminarEnModulo(numero, Table1->FieldByName(QStringLiteral("TipoMovimiento"))->AsString()))
        DatabaseError(kNoEliminable);
    // The row is gone through the data module, which also recomputed the running totals of
    // the movements that remain; the data set's own delete is abandoned.
    Abort();
}

void TfALMAMOVI::Table1BeforeEdit()
{
    if (m_restaurando || !EsGenerado(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¡Este movimiento ha sido generado automáticamente desde otra sesión o programa!. "
                                             "¿Desea modificarlo en cualquier caso?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta == QLatin1String("NO")) Abort();
}
