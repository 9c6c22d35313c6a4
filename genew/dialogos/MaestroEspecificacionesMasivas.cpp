// TMaestroEspecificaciones: the bulk changes of prices and discounts over the agreements the
// filter shows, and clearing the filter.
#include "genew/dialogos/MaestroEspecificaciones.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/MaestroCambioMasivo.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"

// Builds the bulk commands over one shared walk: Recorrido describes Table1, with the partner
// field and CodigoArticulo passed as both of its field lists. The price commands add only the
// field name and operation, so the same code serves purchases and sales. The discount commands
// pass a lambda that writes to the current record of Table1; none of these handlers moves or posts
// the table itself.
TRecorridoMasivo TMaestroEspecificaciones::Recorrido() const
{
    const QStringList clave = {Definicion().CampoTercero, QStringLiteral("CodigoArticulo")};
    return TRecorridoMasivo{Table1, clave, clave};
}

void TMaestroEspecificaciones::InicializarPrecio1Click(QObject *)
{
    InicializarPrecioMasivo(Recorrido(), CampoPrecio(), Definicion().Operacion);
}

void TMaestroEspecificaciones::AsignarValorPrecio1Click(QObject *)
{
    AsignarValorPrecioMasivo(Recorrido(), CampoPrecio(), Definicion().Operacion);
}

void TMaestroEspecificaciones::IncrementoPorcentualPrecio1Click(QObject *)
{
    IncrementoPorcentualPrecioMasivo(Recorrido(), CampoPrecio(), Definicion().Operacion);
}

void TMaestroEspecificaciones::InicializarDescuentos1Click(QObject *)
{
    CambioMasivo(Recorrido(), QStringLiteral("¿ Está seguro de inicializar el valor de los tres descuentos de linea?"),
                 QStringLiteral("Inicializando los Descuentos"), [this] {
                     for (const char *c : {"DtoLinea1", "DtoLinea2", "DtoLinea3"})
                         Table1->FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
                 },
                 nullptr);
}

void TMaestroEspecificaciones::AsignarValorDescuentos1Click(QObject *)
{
    // Both lambdas hold this local array by reference, one filling it and the other reading it, so
    // they must not be called after this method returns.
    QString valores[3];
    CambioMasivo(
        Recorrido(), QStringLiteral("¿ Está seguro de asignar valor a los tres descuentos de linea?"),
        QStringLiteral("Asignando valor a los Descuentos"),
        [this, &valores] {
            // Index 0 goes to DtoLinea1 and index 2 to DtoLinea3, and the typed text is converted
            // again on each call.
            for (int i = 0; i < 3; ++i)
                Table1->FieldByName(QStringLiteral("DtoLinea%1").arg(i + 1))->SetAsFloat(ConvertirTextoEnReal(valores[i], QString()));
        },
        [&valores] {
            // The first value not given ends the questions and returns false, so the remaining
            // ones are not asked.
            for (int i = 0; i < 3; ++i)
                if (!PedirValorMasivo(QStringLiteral("Introduzca el valor del Dto Linea %1").arg(i + 1), QStringLiteral("0"),
                                QStringLiteral("Descuento Linea %1").arg(i + 1), false, valores[i]))
                    return false;
            return true;
        });
}

void TMaestroEspecificaciones::CancelarFiltros1Click(QObject *)
{
    // Filtering is switched off before its text is emptied, so no empty expression is set on an
    // active filter.
    Table1->SetFiltered(false);
    Table1->SetFilter(QString());
    TModuloDatos::RefrescarTabla(Table1);
}
