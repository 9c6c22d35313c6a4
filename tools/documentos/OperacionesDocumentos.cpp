#include "tools/documentos/OperacionesDocumentos.h"

#include "platform/comlib/ConversionLibreOffice.h"
#include "platform/comlib/RellenoDocx.h"
#include "platform/comlib/ValoresDocumento.h"
#include "tools/documentos/AperturaDocumento.h"
#include "tools/documentos/ArchivoParametros.h"
#include "tools/documentos/ImpresionPDF.h"
#include "tools/documentos/VerificacionFirma.h"

#include <QTemporaryDir>

#include <stdexcept>

namespace {

[[noreturn]] void FalloOperacion(const QString &Texto)
{
    throw std::runtime_error(Texto.toStdString());
}

const QStringList kOperaciones = {QStringLiteral("ReemplazarValoresDocumentoWord"), QStringLiteral("AbrirDocumentoWord"),
                                  QStringLiteral("ImprimirDocumentoWord"), QStringLiteral("ImprimirDocumentoPDF"),
                                  QStringLiteral("VerificarFirmaElectronica")};

QString Requerido(const QStringList &Parametros, const QString &Nombre, const QString &Archivo)
{
    const QString valor = ValorParametro(Parametros, Nombre).trimmed();
    if (valor.isEmpty())
        FalloOperacion(QStringLiteral("El archivo de parámetros %1 no indica %2").arg(Archivo, Nombre));
    return valor;
}

TValoresDocumento Valores(const QStringList &Parametros, const QString &Archivo)
{
    return TValoresDocumento(LeerLineasArchivo(Requerido(Parametros, QStringLiteral("PathArchivoValores"), Archivo)));
}

} // namespace

bool OperacionNecesitaPantalla(const QString &Operacion)
{
    return Operacion.startsWith(QLatin1String("Imprimir")) || Operacion == QLatin1String("AbrirDocumentoWord");
}

void EjecutarOperacionDocumentos(const QStringList &Argumentos)
{
    if (Argumentos.size() != 2)
        FalloOperacion(QStringLiteral("Uso: KRMLEXTDX.EXE <operación> <archivo de parámetros>"));
    const QString &operacion = Argumentos.at(0);
    const QString &archivo = Argumentos.at(1);
    if (!kOperaciones.contains(operacion)) FalloOperacion(QStringLiteral("Operación desconocida: \"%1\"").arg(operacion));
    const QStringList parametros = LeerLineasArchivo(archivo);
    const QString documento = Requerido(parametros, QStringLiteral("PathDocumento"), archivo);
    if (operacion == kOperaciones.at(0)) {
        RellenarDocxEnSitio(documento, Valores(parametros, archivo));
    } else if (operacion == kOperaciones.at(1)) {
        AbrirDocumentoParaEdicion(documento, Valores(parametros, archivo));
    } else if (operacion == kOperaciones.at(2)) {
        QTemporaryDir trabajo;
        if (!trabajo.isValid()) FalloOperacion(QStringLiteral("No se puede crear la carpeta de trabajo"));
        const QString pdf = ConvertirConLibreOffice(documento, QStringLiteral("pdf"), QStringLiteral("pdf"), trabajo.path());
        ImprimirDocumentoPDF(pdf, ValorParametro(parametros, QStringLiteral("NombreImpresora")));
    } else if (operacion == kOperaciones.at(3)) {
        ImprimirDocumentoPDF(documento, ValorParametro(parametros, QStringLiteral("NombreImpresora")));
    } else {
        const QString resultado = Requerido(parametros, QStringLiteral("PathResultado"), archivo);
        EscribirLineasArchivo(resultado, VerificarFirmasPDF(documento));
    }
}
