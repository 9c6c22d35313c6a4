// TMDFacturacion: the VAT mode of a document's series and the instructions of customers,
// agents and account managers.
#include "sales/Factmodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "warehouse/AlmamoduSQL.h"

// Finds the series through the document number and returns the first value of its ModalidadIVA.
QString TMDFacturacion::CalculaModalidadIVASerie(int NumeroDocumento)
{
    // Without the data module the series is taken as 0, and the query still runs with that code.
    const int serie = ModuloDatos ? ModuloDatos->GetSerie(NumeroDocumento, QString()) : 0;
    return almacen::PrimerValor(QStringLiteral("SELECT ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(serie));
}

// The lookup is shared: it takes a table name, the record's code as text and the name of the field
// wanted. The methods below differ from this one in the table they name.
QString TMDFacturacion::GetValorInstruccionCliente(int CodigoCliente, const QString &NombreCampo)
{
    return TModuloDatos::GetValorInstruccionTabla(QStringLiteral("CLIENTE"), QString::number(CodigoCliente), NombreCampo);
}

QString TMDFacturacion::GetValorInstruccionAgente(int CodigoAgente, const QString &NombreCampo)
{
    return TModuloDatos::GetValorInstruccionTabla(QStringLiteral("AGENTE"), QString::number(CodigoAgente), NombreCampo);
}

// The account manager's code is looked up in RESPCTA, a separate table from the agents' one, so
// the two kinds of code are not interchangeable.
QString TMDFacturacion::GetValorInstruccionResponsableCuenta(int CodigoResponsableCuenta, const QString &NombreCampo)
{
    return TModuloDatos::GetValorInstruccionTabla(QStringLiteral("RESPCTA"), QString::number(CodigoResponsableCuenta), NombreCampo);
}

// Carriers are looked up in TRANSPRT.
QString TMDFacturacion::GetValorInstruccionTransportista(int CodigoTransportista, const QString &NombreCampo)
{
    return TModuloDatos::GetValorInstruccionTabla(QStringLiteral("TRANSPRT"), QString::number(CodigoTransportista), NombreCampo);
}

QString TMDFacturacion::GetValorInstruccionUsuarioWeb(const QString &, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.GetValorInstruccionUsuarioWeb"));
}
