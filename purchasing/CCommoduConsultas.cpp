// TMDCompras: carriage VAT of a supplier, supplier instructions and accounting destinations.
#include "purchasing/CCommodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QSet>

namespace {

QString Sql(const QString &Sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString());
}

QStringList PrimeraFila(const QString &Respuesta)
{
    if (Respuesta.startsWith(QLatin1String("Error"))) return {};
    const QString linea = Respuesta.section(QStringLiteral("\r\n"), 0, 0);
    return linea.isEmpty() ? QStringList() : linea.split(u'|');
}

// The rate of the carriage VAT type of purchases in `Tabla` (PorcentajeIVA or PorcentajeRgo
// of the core data module); 0 without the module or for a type outside the table.
double TasaPortes(const double (&Tabla)[6])
{
    bool ok = false;
    const int tipo = ModuloDatos->ValorParamGenerales(QStringLiteral("TipoIVAPortesCompra")).trimmed().toInt(&ok);
    return ok && tipo >= 0 && tipo < 6 ? Tabla[tipo] : 0;
}

} // namespace

QString TMDCompras::ModalidadIVAProveedor(int CodigoProveedor)
{
    return PrimeraFila(Sql(QStringLiteral("SELECT ModalidadIVA FROM PROVEEDR WHERE Codigo = ") + QString::number(CodigoProveedor)))
        .value(0)
        .trimmed();
}

double TMDCompras::PorcentajeIVAPortes(int CodigoProveedor)
{
    try {
        static const QSet<QString> conIVA = {QStringLiteral("Normal"), QStringLiteral("Normal+Rgo"),
                                             QStringLiteral("Alternativo"), QStringLiteral("Alternativo+Rgo")};
        if (!ModuloDatos || !conIVA.contains(ModalidadIVAProveedor(CodigoProveedor))) return 0;
        return TasaPortes(ModuloDatos->PorcentajeIVA);
    } catch (const std::exception &) {
        return 0;
    }
}

double TMDCompras::PorcentajeRgoPortes(int CodigoProveedor)
{
    try {
        static const QSet<QString> conRgo = {QStringLiteral("Normal+Rgo"), QStringLiteral("Alternativo+Rgo")};
        if (!ModuloDatos || !conRgo.contains(ModalidadIVAProveedor(CodigoProveedor))) return 0;
        return TasaPortes(ModuloDatos->PorcentajeRgo);
    } catch (const std::exception &) {
        return 0;
    }
}

QString TMDCompras::GetValorInstruccionProveedor(int CodigoProveedor, const QString &NombreCampo)
{
    return TModuloDatos::GetValorInstruccionTabla(QStringLiteral("PROVEEDR"), QString::number(CodigoProveedor), NombreCampo);
}

QString TMDCompras::GetDestinosContables(const QString &NombreTabla, const QString &Clave)
{
    // Keys reach SQL as numbers only.
    const int registro = ObtenerElemento(0, Clave, QStringLiteral("/")).trimmed().toInt();
    QStringList destinos;
    if (NombreTabla == QLatin1String("LENTRADA")) {
        const int linea = ObtenerElemento(1, Clave, QStringLiteral("/")).trimmed().toInt();
        destinos = PrimeraFila(Sql(QStringLiteral("SELECT DestinoContable, DestinoContable2 FROM LENTRADA   WHERE NumeroRegistro = ")
                                   + QString::number(registro) + QStringLiteral("    AND Linea = ") + QString::number(linea)));
        while (destinos.size() < 2) destinos << QString();
        if (destinos[0].isEmpty())
            destinos[0] = PrimeraFila(Sql(QStringLiteral("SELECT DestinoContable FROM ENTRADA   WHERE NumeroRegistro = ")
                                          + QString::number(registro))).value(0);
        if (destinos[1].isEmpty())
            destinos[1] = PrimeraFila(Sql(QStringLiteral("SELECT DestinoContable2 FROM ENTRADA   WHERE NumeroRegistro = ")
                                          + QString::number(registro))).value(0);
    } else if (NombreTabla == QLatin1String("ENTRADA")) {
        destinos = PrimeraFila(Sql(QStringLiteral("SELECT DestinoContable, DestinoContable2 FROM ENTRADA   WHERE NumeroRegistro = ")
                                   + QString::number(registro)));
    } else {
        return QString();
    }
    return destinos.value(0) + u',' + destinos.value(1);
}

void TMDCompras::VerDetalleCantidadRecibida(int, int)
{
    throw ENoDisponible(QStringLiteral("TfGENEVDET"));
}
