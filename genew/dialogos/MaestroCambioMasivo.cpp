// The bulk price commands that the masters of price specifications share, and their common walk.
#include "genew/dialogos/MaestroCambioMasivo.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

#include <QApplication>

namespace {

// Runs one bulk change over the rows of a specification table: confirm, ask for values, walk from
// the first row to the last, then report the refusals. CambioMasivo does the walking, and the
// three price commands hand it their texts, a lambda that sets the price of the current row and,
// where a value is needed, a lambda that asks for it. PedirValorMasivo fills the text those
// lambdas share by reference.
QString ValoresDe(TKRMTable *Tabla, const QStringList &Campos, QChar Separador)
{
    QStringList valores;
    for (const QString &campo : Campos) valores << Tabla->FieldByName(campo)->AsString();
    return valores.join(Separador);
}

} // namespace

// The trimmed answer comes back in Valor even when the check fails, so a caller may use it only
// after true. Blanks alone count as empty and give false without a warning from here.
bool PedirValorMasivo(const QString &Pregunta, const QString &Inicial, const QString &Nombre, bool Entero, QString &Valor)
{
    Valor = Inicial;
    PreguntaSegunSilencio(Pregunta, Valor);
    Valor = Valor.trimmed();
    if (Valor.isEmpty()) return false;
    return Entero ? ValidarEntero(Valor, Nombre) : ValidarReal(Valor, Nombre);
}

// The order is fixed: nothing on screen or in the table is touched until the answer is exactly
// "SI" and Preguntas has given true. The call returns only when the walk is over, which lets the
// callers' lambdas hold references to their local variables.
void CambioMasivo(const TRecorridoMasivo &Recorrido, const QString &Confirmacion, const QString &Titulo,
                  const std::function<void()> &Cambio, const std::function<bool()> &Preguntas)
{
    TKRMTable *Tabla = Recorrido.Tabla;
    QString respuesta;
    ConfirmacionSegunSilencio(Confirmacion, QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    if (Preguntas && !Preguntas()) return;
    // The key values are read before First moves the table off the user's row; they keep the order
    // of CamposClave, which Locate relies on later.
    QList<Variant> actual;
    for (const QString &campo : Recorrido.CamposClave) actual << Tabla->FieldByName(campo)->Value();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), Titulo, QStringLiteral("Procesando..."), QString());
    int fallidos = 0;
    Tabla->DisableControls();
    try {
        Tabla->First();
        while (!Tabla->Eof()) {
            TModuloDatos::MensajeProgreso(QString(), Titulo, ValoresDe(Tabla, Recorrido.CamposProgreso, u';'), QString());
            try {
                Tabla->Edit();
                Cambio();
                Tabla->Post();
            } catch (const std::exception &) {
                // When Edit itself was refused the row is still in browse and there is nothing to
                // cancel; otherwise the half-made change is dropped before moving on.
                if (Tabla->State() != TDataSetState::dsBrowse) Tabla->Cancel();
                ++fallidos;
            }
            // Runs for refused rows too; otherwise the loop would stay on the same row.
            Tabla->Next();
        }
    } catch (...) {
        // Reached by what the row's own handler does not take, such as a failing First or Next:
        // the controls, the progress window and the cursor are restored before the error goes on.
        Tabla->EnableControls();
        TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        QApplication::restoreOverrideCursor();
        throw;
    }
    Tabla->EnableControls();
    TModuloDatos::RefrescarTabla(Tabla);
    // One key field is searched by its plain value, several by an array matching the names joined
    // with ";". An emptied table has no row to return to.
    if (!Tabla->IsEmpty() && !actual.isEmpty())
        Tabla->Locate(Recorrido.CamposClave.join(u';'), actual.size() == 1 ? actual.first() : Variant::fromArray(actual));
    TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    QApplication::restoreOverrideCursor();
    // The records that refused the change are told, not skipped in silence.
    if (fallidos > 0)
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible modificar %1 especificaciones!").arg(fallidos));
}

void InicializarPrecioMasivo(const TRecorridoMasivo &Recorrido, const QString &CampoPrecio, const QString &Operacion)
{
    CambioMasivo(Recorrido, QStringLiteral("¿ Está seguro de inicializar el valor del precio de %1?").arg(Operacion.toLower()),
                 QStringLiteral("Inicializando el Precio de %1").arg(Operacion),
                 [&] { Recorrido.Tabla->FieldByName(CampoPrecio)->SetAsFloat(0); }, nullptr);
}

void AsignarValorPrecioMasivo(const TRecorridoMasivo &Recorrido, const QString &CampoPrecio, const QString &Operacion)
{
    const QString operacion = Operacion.toLower();
    QString valor;
    CambioMasivo(
        Recorrido, QStringLiteral("¿ Está seguro de asignar valor al precio de %1?").arg(operacion),
        QStringLiteral("Asignando valor al Precio de %1").arg(Operacion),
        [&] { Recorrido.Tabla->FieldByName(CampoPrecio)->SetAsFloat(ConvertirTextoEnReal(valor, QString())); },
        [&] {
            return PedirValorMasivo(QStringLiteral("Introduzca el valor del precio de %1").arg(operacion), QString(), QStringLiteral("Precio"),
                                    false, valor);
        });
}

// Both questions must be answered, the percentage first. With a price of 12.34, a percentage of 10
// and 1 decimal, the row gets 12.34 * 1.10 = 13.574, rounded to 13.6.
void IncrementoPorcentualPrecioMasivo(const TRecorridoMasivo &Recorrido, const QString &CampoPrecio, const QString &Operacion)
{
    const QString operacion = Operacion.toLower();
    QString porcentaje, decimales;
    CambioMasivo(
        Recorrido, QStringLiteral("¿ Está seguro de incrementar el valor del precio de %1?").arg(operacion),
        QStringLiteral("Incrementando el Precio de %1").arg(Operacion),
        [&] {
            TField *precio = Recorrido.Tabla->FieldByName(CampoPrecio);
            // Worked out in long double so that rounding happens once, in RedondearDecimales.
            const long double nuevo =
                static_cast<long double>(precio->AsFloat()) * (1.0L + ConvertirTextoEnReal(porcentaje, QString()) / 100.0L);
            precio->SetAsFloat(RedondearDecimales(decimales.toInt(), nuevo));
        },
        [&] {
            return PedirValorMasivo(QStringLiteral("Introduzca el porcentaje a incrementar el precio de %1").arg(operacion), QString(),
                                    QStringLiteral("Porcentaje"), false, porcentaje)
                && PedirValorMasivo(QStringLiteral("Introduzca el número de decimales de precisión: "), QStringLiteral("0"),
                                    QStringLiteral("Número de Decimales de Precisión"), true, decimales);
        });
}
