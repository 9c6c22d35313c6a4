// The customer's defaults that a sales document's header takes when its customer code is typed.
#include "sales/ClienteCabeceraVenta.h"

#include "genew/modulo/Genemodu.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace ventas {

// Copies a customer's defaults into a sales document's header. LeerClienteCabecera reads the
// customer as one list of 22 texts, and AplicarClienteCabecera and AplicarCondicionesCliente take
// their values from that list by position, so the column order of the SELECT is a contract among
// the three. An empty list means there is no customer to apply; a caller has to test for it, since
// applying it would clear header fields. AsignarTextoCampo does most of the writing: an empty text
// clears the field, and a value the field rejects with a standard exception is skipped so that the
// rest is still filled.
void AsignarTextoCampo(TField *campo, const QString &valor)
{
    try {
        if (valor.isEmpty()) campo->Clear();
        else campo->SetAsString(valor);
    } catch (const std::exception &) {
    }
}

// Positions: 0 to 4 discounts, surcharge and carriers, 5 payment method, 6 to 14 agent to country,
// 15 the contact column, 16 to 20 carriage to currency, 21 the notice. The notice comes last so
// that a "|" inside it adds items at the end without moving the others. Its line breaks arrive as
// "·", as a real one would split the row when the answer is cut into lines.
QStringList LeerClienteCabecera(int codigo, bool esNumero, const QString &columnaContacto)
{
    // The code reaches the statement only as a whole number; the column is the caller's own name.
    const QStringList fila = esNumero && codigo != 0
        ? almacen::Lineas(almacen::Ejecutar(QStringLiteral("SELECT DtoComercial, DtoPPago, RgoFinanciacion, CodigoTransporte, "
                                                            "CodigoReexpedidor, CodigoFPago, CodigoAgente, CodigoResponsableCuenta, "
                                                            "Nombre, RazonSocial, Direccion, CodigoPostal, Poblacion, Provincia, "
                                                            "Pais, ")
                                                + columnaContacto
                                                + QStringLiteral(", TipoPortes, ImportePortesPorDefecto, Incoterms, "
                                                                 "Reexpedidor, CodigoMoneda, TextoAviso FROM CLIENTE WHERE Codigo = ")
                                                + QString::number(codigo),
                                            QStringLiteral("Silenciosa,DelimitadorCRLFMemo=·"))
                                .texto)
              .value(0)
              .split(u'|')
        : QStringList();
    // A code of 0, a customer not found or a failed statement all end up with fewer than 22 items
    // and give the empty list.
    return fila.size() < 22 ? QStringList() : fila;
}

void AplicarClienteCabecera(TDataSet *cabecera, int codigo, const QStringList &fila, const QString &tituloAviso,
                            int formaPagoSerie)
{
    cabecera->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(codigo);
    QString aviso = fila.value(21);
    // Restores the line breaks that the query replaced with "·".
    aviso.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
    // Shown before the defaults below are written; a notice of blanks only is not shown.
    if (!aviso.trimmed().isEmpty() && ModuloDatos) ModuloDatos->MostrarAviso(tituloAviso, aviso);
    // Same order as positions 0 to 4 of the row.
    const char *campos[] = {"DtoComercial", "DtoPPago", "RgoFinanciacion", "CodigoTransporte", "CodigoReexpedidor"};
    for (int i = 0; i < 5; ++i) AsignarTextoCampo(cabecera->FieldByName(QString::fromLatin1(campos[i])), fila.value(i).trimmed());
    // The series' payment method wins: with 3 in the series and 5 in the customer the header takes
    // 3. Only a 0 lets the customer's through.
    if (formaPagoSerie != 0) cabecera->FieldByName(QStringLiteral("CodigoFPago"))->SetAsInteger(formaPagoSerie);
    else AsignarTextoCampo(cabecera->FieldByName(QStringLiteral("CodigoFPago")), fila.value(5).trimmed());
    // Positions 6 to 14 of the row: CodigoAgente is 6 + 0 and Pais is 6 + 8.
    const char *datos[] = {"CodigoAgente", "CodigoResponsableCuenta", "Nombre", "RazonSocial", "Direccion",
                           "CodigoPostal", "Poblacion", "Provincia", "Pais"};
    for (int i = 0; i < 9; ++i)
        AsignarTextoCampo(cabecera->FieldByName(QString::fromLatin1(datos[i])), fila.value(6 + i).trimmed());
}

// MIN settles the choice when a customer has several delivery addresses: with 4 and 7 it gives 4.
QString DireccionEnvioMinima(int codigo)
{
    return almacen::PrimerValor(QStringLiteral("SELECT MIN(CodigoDireccion) FROM DIRCCION WHERE CodigoCliente = ")
                                + QString::number(codigo) + QStringLiteral(" AND Tipo = ")
                                + almacen::Literal(QStringLiteral("Envio")))
        .trimmed();
}

void AplicarCondicionesCliente(TDataSet *cabecera, int codigo, const QStringList &fila,
                               const QString &modalidadIVASerie, bool cambioMonedaCero)
{
    // Only this carriage type brings the customer's default amount; with any other, ImportePortes
    // keeps what it had.
    if (fila.value(16).trimmed() == QLatin1String("En Factura"))
        AsignarTextoCampo(cabecera->FieldByName(QStringLiteral("ImportePortes")), fila.value(17).trimmed());
    AsignarTextoCampo(cabecera->FieldByName(QStringLiteral("Incoterms")), fila.value(18).trimmed());
    AsignarTextoCampo(cabecera->FieldByName(QStringLiteral("Reexpedidor")), fila.value(19).trimmed());
    // Both percentages depend on the customer and on the series' VAT mode; without the warehouse
    // module they are left as they are.
    if (MDAlmacen) {
        cabecera->FieldByName(QStringLiteral("PorcentajeIVAPortes"))
            ->SetAsFloat(MDAlmacen->PorcentajeIVAPortes(codigo, modalidadIVASerie));
        cabecera->FieldByName(QStringLiteral("PorcentajeRgoPortes"))
            ->SetAsFloat(MDAlmacen->PorcentajeRgoPortes(codigo, modalidadIVASerie));
    }
    const QString moneda = fila.value(20).trimmed();
    AsignarTextoCampo(cabecera->FieldByName(QStringLiteral("CodigoMoneda")), moneda);
    const QString consulta = QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo = ") + QString::number(moneda.toInt());
    // An empty or non-numeric currency counts as 0, and currency 0 is looked up only when
    // cambioMonedaCero asks for it.
    const QString cambio = cambioMonedaCero || moneda.toInt() != 0 ? almacen::PrimerValor(consulta) : QString();
    // A missing rate becomes 1, so amounts are not multiplied by 0. The text is used only to
    // detect that case; the number comes from running the same query again through PrimerNumero.
    cabecera->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(cambio.trimmed().isEmpty() ? 1 : almacen::PrimerNumero(consulta));
}

} // namespace ventas
