// The new key of a duplicated document: given by the caller or asked of the user, checked by
// the key field's type before anything is written.
#include "genew/modulo/GenemoduInterno.h"

#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"

namespace {

const QString kEnBlanco = QStringLiteral("$ValorEnBlanco$");

// The refusal of a value for a key field, empty when it is accepted.
QString Rechazo(const TField *campo, const QString &valor)
{
    const bool pequeno = campo->DataType() == TFieldType::ftSmallint;
    const bool entero = campo->DataType() == TFieldType::ftInteger || campo->DataType() == TFieldType::ftAutoInc;
    if (pequeno && valor.size() > 4)
        return QStringLiteral("¡El valor introducido es demasiado grande (el máximo es de 4 dígitos)!");
    if (entero && valor.size() > 9)
        return QStringLiteral("¡El valor introducido es demasiado grande (el máximo es de 9 dígitos)!");
    if (valor.isEmpty()) return QStringLiteral("¡Debe introducir algún valor!");
    if (!pequeno && !entero) return QString();
    bool ok = false;
    const int numero = valor.trimmed().toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(valor));
    if (pequeno && (numero < 1 || numero > 9999)) return QStringLiteral("¡ El valor debe estar entre 1 y 9999 !");
    if (entero && (numero < 1 || numero > 999999999))
        return QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !");
    return QString();
}

} // namespace

bool genemodu::NuevaClaveDuplicacion(const QList<TField *> &campos, const QString &valorPorDefecto,
                                     const std::function<QString(int)> &propuesta, QStringList &nuevos)
{
    nuevos.clear();
    for (int p = 0; p < campos.size(); ++p) {
        QString valor;
        if (!valorPorDefecto.isEmpty()) {
            valor = ObtenerElemento(p, valorPorDefecto, QStringLiteral(";"));
        } else {
            valor = propuesta(p);
            PreguntaSegunSilencio(QStringLiteral("Introduzca el nuevo ") + AbreviarNombre(campos[p]->FieldName(), 1)
                                      + u':',
                                  valor);
        }
        const QString rechazo = Rechazo(campos[p], valor);
        if (!rechazo.isEmpty()) {
            MensajeSegunSilencio(rechazo);
            return false;
        }
        nuevos << (valor == kEnBlanco ? QString() : valor);
    }
    return true;
}

bool genemodu::EsCampoHoraDelDia(const TField *campo)
{
    return campo->DataType() == TFieldType::ftDateTime && campo->FieldName().toUpper().contains(QLatin1String("HORA"));
}
