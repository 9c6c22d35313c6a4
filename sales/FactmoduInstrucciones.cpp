// TMDFacturacion: the VAT mode of a document's series and the instructions of customers,
// agents, account managers, carriers and web users.
#include "sales/Factmodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "warehouse/AlmamoduSQL.h"

QString TMDFacturacion::CalculaModalidadIVASerie(int NumeroDocumento)
{
    const int serie = ModuloDatos ? ModuloDatos->GetSerie(NumeroDocumento, QString()) : 0;
    return almacen::PrimerValor(QStringLiteral("SELECT ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(serie));
}

QString TMDFacturacion::GetValorInstruccionCliente(int CodigoCliente, const QString &NombreCampo)
{
    return TModuloDatos::GetValorInstruccionTabla(QStringLiteral("CLIENTE"), QString::number(CodigoCliente), NombreCampo);
}

QString TMDFacturacion::GetValorInstruccionAgente(int CodigoAgente, const QString &NombreCampo)
{
    return TModuloDatos::GetValorInstruccionTabla(QStringLiteral("AGENTE"), QString::number(CodigoAgente), NombreCampo);
}

QString TMDFacturacion::GetValorInstruccionResponsableCuenta(int CodigoResponsableCuenta, const QString &NombreCampo)
{
    return TModuloDatos::GetValorInstruccionTabla(QStringLiteral("RESPCTA"), QString::number(CodigoResponsableCuenta), NombreCampo);
}

QString TMDFacturacion::GetValorInstruccionTransportista(int CodigoTransportista, const QString &NombreCampo)
{
    return TModuloDatos::GetValorInstruccionTabla(QStringLiteral("TRANSPRT"), QString::number(CodigoTransportista), NombreCampo);
}

QString TMDFacturacion::GetValorInstruccionUsuarioWeb(const QString &CodigoUsuarioWeb, const QString &NombreCampo)
{
    bool fallida = false;
    const QString instrucciones = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Instrucciones FROM WEBUSER  WHERE CodigoUsuarioWeb = ") + Entrecomillar(CodigoUsuarioWeb),
        QStringLiteral("Database"), QString(), fallida);
    if (!fallida) {
        const QString valor = ObtenerValorParametro(NombreCampo, instrucciones);
        if (!valor.isEmpty()) return valor;
    }
    // Without an entry of its own, the address and the name are those of the agent ("AG") or
    // customer ("CL") behind the web user; the column is one of these two names.
    if (NombreCampo != QLatin1String("DirecCorreoElectronico") && NombreCampo != QLatin1String("Nombre")) return QString();
    QString tabla;
    if (CodigoUsuarioWeb.startsWith(QLatin1String("AG")))
        tabla = QStringLiteral("AGENTE");
    else if (CodigoUsuarioWeb.startsWith(QLatin1String("CL")))
        tabla = QStringLiteral("CLIENTE");
    else
        return QString();
    // A code that does not read as a number names no row.
    bool esNumero = false;
    const int codigo = CodigoUsuarioWeb.mid(2).trimmed().toInt(&esNumero);
    if (!esNumero) return QString();
    return almacen::PrimerValorConAviso(QStringLiteral("SELECT ") + NombreCampo + QStringLiteral(" FROM ") + tabla
                                        + QStringLiteral("  WHERE Codigo = ") + Entrecomillar(QString::number(codigo)));
}
