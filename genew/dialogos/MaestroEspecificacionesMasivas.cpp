// TMaestroEspecificaciones: the bulk changes of prices and discounts over the agreements the
// filter shows, and clearing the filter.
#include "genew/dialogos/MaestroEspecificaciones.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"

#include <QApplication>

namespace {

// Asks for a value with its initial text; false when the answer is empty or fails its check.
bool PedirValor(const QString &Pregunta, const QString &Inicial, const QString &Nombre, bool Entero, QString &Valor)
{
    Valor = Inicial;
    PreguntaSegunSilencio(Pregunta, Valor);
    Valor = Valor.trimmed();
    if (Valor.isEmpty()) return false;
    return Entero ? ValidarEntero(Valor, Nombre) : ValidarReal(Valor, Nombre);
}

} // namespace

void TMaestroEspecificaciones::CambioMasivo(const QString &Confirmacion, const QString &Titulo, const std::function<void()> &Cambio,
                              const std::function<bool()> &Preguntas)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Confirmacion, QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    if (Preguntas && !Preguntas()) return;
    const QList<Variant> actual = {Table1->FieldByName(Definicion().CampoTercero)->Value(),
                                   Table1->FieldByName(QStringLiteral("CodigoArticulo"))->Value()};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TModuloDatos::MensajeProgreso(QStringLiteral("ON"), Titulo, QStringLiteral("Procesando..."), QString());
    int fallidos = 0;
    Table1->DisableControls();
    try {
        Table1->First();
        while (!Table1->Eof()) {
            const QString clave = ClaveEspecificacion(u';');
            TModuloDatos::MensajeProgreso(QString(), Titulo, clave, QString());
            try {
                Table1->Edit();
                Cambio();
                Table1->Post();
            } catch (const std::exception &) {
                if (Table1->State() != TDataSetState::dsBrowse) Table1->Cancel();
                ++fallidos;
            }
            Table1->Next();
        }
    } catch (...) {
        Table1->EnableControls();
        TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        QApplication::restoreOverrideCursor();
        throw;
    }
    Table1->EnableControls();
    TModuloDatos::RefrescarTabla(Table1);
    if (!Table1->IsEmpty()) Table1->FindKey(actual);
    TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    QApplication::restoreOverrideCursor();
    // The records that refused the change are told, not skipped in silence.
    if (fallidos > 0)
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible modificar %1 especificaciones!").arg(fallidos));
}

void TMaestroEspecificaciones::InicializarPrecio1Click(QObject *)
{
    const QString Operacion = Definicion().Operacion, operacion = Operacion.toLower();
    CambioMasivo(QStringLiteral("¿ Está seguro de inicializar el valor del precio de %1?").arg(operacion),
                 QStringLiteral("Inicializando el Precio de %1").arg(Operacion),
                 [this] { Table1->FieldByName(CampoPrecio())->SetAsFloat(0); }, nullptr);
}

void TMaestroEspecificaciones::AsignarValorPrecio1Click(QObject *)
{
    const QString Operacion = Definicion().Operacion, operacion = Operacion.toLower();
    QString valor;
    CambioMasivo(
        QStringLiteral("¿ Está seguro de asignar valor al precio de %1?").arg(operacion), QStringLiteral("Asignando valor al Precio de %1").arg(Operacion),
        [this, &valor] { Table1->FieldByName(CampoPrecio())->SetAsFloat(ConvertirTextoEnReal(valor, QString())); },
        [&valor, &operacion] {
            return PedirValor(QStringLiteral("Introduzca el valor del precio de %1").arg(operacion), QString(), QStringLiteral("Precio"), false,
                              valor);
        });
}

void TMaestroEspecificaciones::IncrementoPorcentualPrecio1Click(QObject *)
{
    const QString Operacion = Definicion().Operacion, operacion = Operacion.toLower();
    QString porcentaje, decimales;
    CambioMasivo(
        QStringLiteral("¿ Está seguro de incrementar el valor del precio de %1?").arg(operacion),
        QStringLiteral("Incrementando el Precio de %1").arg(Operacion),
        [this, &porcentaje, &decimales] {
            TField *precio = Table1->FieldByName(CampoPrecio());
            const long double nuevo =
                static_cast<long double>(precio->AsFloat()) * (1.0L + ConvertirTextoEnReal(porcentaje, QString()) / 100.0L);
            precio->SetAsFloat(RedondearDecimales(decimales.toInt(), nuevo));
        },
        [&porcentaje, &decimales, &operacion] {
            return PedirValor(QStringLiteral("Introduzca el porcentaje a incrementar el precio de %1").arg(operacion), QString(),
                              QStringLiteral("Porcentaje"), false, porcentaje)
                && PedirValor(QStringLiteral("Introduzca el número de decimales de precisión: "), QStringLiteral("0"),
                              QStringLiteral("Número de Decimales de Precisión"), true, decimales);
        });
}

void TMaestroEspecificaciones::InicializarDescuentos1Click(QObject *)
{
    CambioMasivo(QStringLiteral("¿ Está seguro de inicializar el valor de los tres descuentos de linea?"),
                 QStringLiteral("Inicializando los Descuentos"), [this] {
                     for (const char *c : {"DtoLinea1", "DtoLinea2", "DtoLinea3"})
                         Table1->FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
                 },
                 nullptr);
}

void TMaestroEspecificaciones::AsignarValorDescuentos1Click(QObject *)
{
    QString valores[3];
    CambioMasivo(
        QStringLiteral("¿ Está seguro de asignar valor a los tres descuentos de linea?"),
        QStringLiteral("Asignando valor a los Descuentos"),
        [this, &valores] {
            for (int i = 0; i < 3; ++i)
                Table1->FieldByName(QStringLiteral("DtoLinea%1").arg(i + 1))->SetAsFloat(ConvertirTextoEnReal(valores[i], QString()));
        },
        [&valores] {
            for (int i = 0; i < 3; ++i)
                if (!PedirValor(QStringLiteral("Introduzca el valor del Dto Linea %1").arg(i + 1), QStringLiteral("0"),
                                QStringLiteral("Descuento Linea %1").arg(i + 1), false, valores[i]))
                    return false;
            return true;
        });
}

void TMaestroEspecificaciones::CancelarFiltros1Click(QObject *)
{
    Table1->SetFiltered(false);
    Table1->SetFilter(QString());
    TModuloDatos::RefrescarTabla(Table1);
}
