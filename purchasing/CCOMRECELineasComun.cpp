// What the goods-receipt line steps share: parameters, silent reads, the line's document
// number and the end of the line's own unit of work.
#include "purchasing/CCOMRECELineasComun.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "production/CALIMODU.h"
#include "purchasing/CCommodu.h"
#include "warehouse/Almamodu.h"

namespace recepcion {

const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");
// The limit is written into the text, so it has to change together with kUltimaLineaOrdinaria.
const QString kMaximoLineas = QStringLiteral("¡No es posible agregar más líneas al registro de entrada (máximo 8999)!");

namespace {

// A missing or closed table gives the same empty text as a blank parameter. Callers that compare
// with "SI" therefore treat the option as switched off.
QString Parametro(const TKRMTable *Tabla, const char *Campo)
{
    if (!Tabla || !Tabla->Active()) return QString();
    return TextoCampoSiExiste(Tabla, QString::fromLatin1(Campo)).trimmed();
}

} // namespace

QString ParametroAlmacen(const char *Campo)
{
    return Parametro(MDAlmacen ? MDAlmacen->Parametros : nullptr, Campo);
}

QString ParametroCompras(const char *Campo)
{
    return Parametro(MDCompras ? MDCompras->Parametros : nullptr, Campo);
}

QString ParametroContabilidad(const char *Campo)
{
    return Parametro(MDContabilidad ? MDContabilidad->Parametros : nullptr, Campo);
}

QString ParametroCalidad(const char *Campo)
{
    return Parametro(MDCalidad ? MDCalidad->Parametros : nullptr, Campo);
}

QString ParametroGeneral(const char *Campo)
{
    return Parametro(ModuloDatos ? ModuloDatos->ParamGenerales : nullptr, Campo);
}

TMDAlmacen &Almacen()
{
    // Callers use the reference without any test, so a missing module has to stop them here.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

QList<QStringList> Filas(const QString &Sentencia, bool *Fallida)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    if (Fallida) *Fallida = fallida;
    QList<QStringList> filas;
    if (fallida) return filas;
    // Rows end at a line break and columns at "|": "A1|2" and "B7|3" on two lines give two rows of
    // two columns. Empty rows are dropped, so a single blank column reads like no row. Text that
    // may itself hold line breaks or "|" belongs in Valor.
    for (const QString &linea : r.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) filas << linea.split(u'|');
    return filas;
}

QString Valor(const QString &Sentencia)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    return fallida ? QString() : r;
}

double Numero(const QString &Texto)
{
    return ConvertirTextoEnReal(Texto.trimmed(), QString());
}

int ParteEntera(const QString &Parte, const QString &Referencia)
{
    bool ok = false;
    const int n = ObtenerParteReferencia(Parte, Referencia).trimmed().toInt(&ok);
    return ok ? n : 0;
}

Variant Elemento(const Variant &Fila, int i)
{
    // Null for a short array or for no array at all lets callers pick positions from a lookup that
    // found nothing without testing it first.
    return Fila.isArray() && i < Fila.count() ? Fila[i] : Variant::null();
}

QString DocumentoLinea(const TDataSet *Lineas)
{
    return QString::number(EnteroCampo(Lineas, QStringLiteral("NumeroRegistro"))) + u'/'
           + QString::number(EnteroCampo(Lineas, QStringLiteral("Linea")));
}

bool TieneInspeccionesTerminadas(const QString &Documento)
{
    return !Filas(QStringLiteral("SELECT NumeroInforme FROM INSPECC  WHERE NumeroDocumento = ") + Entrecomillar(Documento)
                  + QStringLiteral("   AND Estado = 'Terminado'"))
                .isEmpty();
}

bool TerminarUnidadLinea(bool &Propia)
{
    // A unit opened by someone else is left open for its owner to end; the answer only tells
    // whether it has been marked failed so far.
    if (!Propia) return !ErrorEnTransaccion;
    // Cleared before anything below can throw or return, so a second call cannot end the same unit
    // twice.
    Propia = false;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.FinalizarTransaccion"));
    if (ErrorEnTransaccion) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        return false;
    }
    if (fGENEINIC->FinalizarTransaccion()) return true;
    // A failed commit is followed by a rollback, so the unit does not stay open with its changes
    // pending.
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    return false;
}

void MarcarUnidadFallida()
{
    // The mark is set only while a unit is open. Left standing without one, it would make
    // Table2BeforeDelete refuse the next deletion.
    if (TransaccionEnCurso) ErrorEnTransaccion = true;
}

} // namespace recepcion
