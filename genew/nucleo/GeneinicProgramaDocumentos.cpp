// The document program: the operations that the suite's document program carries out on the
// system's behalf (filling and opening Word documents, printing Word and PDF documents,
// verifying electronic signatures). Each call writes its work files under a new unique base
// name in the temporary folder, starts the program directly (no shell) with the operation word
// and the parameter file as its two arguments, waits for it and deletes the work files.
#include "genew/nucleo/Geneinic.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TextEncoding.h"

#include <QDir>
#include <QFile>

namespace {

// The document program: the INI setting, else the program folder's "KRMLEXTDX.EXE".
QString ProgramaDocumentos()
{
    return TModuloDatos::LeerValorArchivoINI(QString(), QStringLiteral("Configuración"),
                                             QStringLiteral("ProgramaDocumentos"),
                                             CarpetaPrograma + QStringLiteral("KRMLEXTDX.EXE"));
}

// A work file for the document program: in Windows-1252 when it holds every character of the
// text, else in UTF-8 with its byte-order mark, so that no character of a value or a path is
// lost on the way.
void GuardarArchivoTrabajo(const QString &Archivo, const QString &Texto)
{
    if (canEncodeText(Texto, TextEncoding::Windows1252)) {
        GuardarTextoEnArchivo(Archivo, Texto);
        return;
    }
    TStringList lineas;
    lineas.setText(Texto);
    lineas.SaveToFile(generuti::RutaNativa(Archivo), TextEncoding::Utf8Bom);
}

// What the second line of the parameter file holds.
enum class SegundoParametro { ArchivoValores, Impresora, Resultado };

// The work files of one call, deleted when the call ends however it ends.
class ArchivosTrabajo
{
public:
    ArchivosTrabajo()
    {
        const QString base = GenerarIdentificadorUnico();
        Parametros = generuti::UnirRuta(CarpetaTemporal, base + QStringLiteral(".INI"));
        Valores = generuti::UnirRuta(CarpetaTemporal, base + QStringLiteral(".VAL"));
    }
    ~ArchivosTrabajo()
    {
        QFile::remove(Parametros);
        QFile::remove(Valores);
    }
    ArchivosTrabajo(const ArchivosTrabajo &) = delete;
    ArchivosTrabajo &operator=(const ArchivosTrabajo &) = delete;

    QString Parametros;
    QString Valores;
};

// Runs one operation: writes the values file (when Valores is given) and the parameter file,
// runs the program and waits for it. True when the program ran; then, when Resultado is
// given, it receives the parameter file as the program left it, or stays empty when the
// program wrote no result there.
bool EjecutarProgramaDocumentos(const QString &Operacion, const QString &PathDocumento,
                                SegundoParametro Segundo, const QString &Impresora,
                                const QString *Valores, QString *Resultado)
{
    const ArchivosTrabajo archivos;
    bool ejecutado = false;
    try {
        if (Valores) GuardarArchivoTrabajo(archivos.Valores, *Valores);
        QString segunda;
        switch (Segundo) {
        case SegundoParametro::ArchivoValores:
            segunda = QStringLiteral("PathArchivoValores=") + archivos.Valores;
            break;
        case SegundoParametro::Impresora:
            segunda = QStringLiteral("NombreImpresora=") + Impresora;
            break;
        case SegundoParametro::Resultado:
            segunda = QStringLiteral("PathResultado=") + archivos.Parametros;
            break;
        }
        const QString parametros = QStringLiteral("PathDocumento=") + PathDocumento + QStringLiteral("\r\n") + segunda;
        GuardarArchivoTrabajo(archivos.Parametros, parametros);
        int codigo = 0;
        QString motivo;
        ejecutado = EjecutarProcesoYEsperar(ProgramaDocumentos(), QStringList{Operacion, archivos.Parametros},
                                            codigo, motivo);
        // A program that ended with an error has done nothing: its reason is shown.
        if (ejecutado && codigo != 0) {
            ejecutado = false;
            generuti::MostrarMensajeSimple(
                QStringLiteral("El programa de documentos no ha podido completar la operación \"%1\" con el documento %2. Motivo: %3")
                    .arg(Operacion, PathDocumento,
                         motivo.isEmpty() ? QStringLiteral("código de salida %1").arg(codigo) : motivo));
        }
        if (ejecutado && Resultado) {
            TStringList leido;
            leido.LoadFromFile(archivos.Parametros);
            TStringList escrito;
            escrito.setText(parametros);
            // A parameter file the program left as it was written holds no result.
            if (leido.toQStringList() != escrito.toQStringList()) *Resultado = leido.Text();
        }
    } catch (...) {
        if (!CarpetaPrograma.isEmpty()) QDir::setCurrent(CarpetaPrograma);
        throw;
    }
    if (!CarpetaPrograma.isEmpty()) QDir::setCurrent(CarpetaPrograma);
    return ejecutado;
}

} // namespace

void TfGENEINIC::ReemplazarValoresDocumentoWord(const QString &PathDocumento, const QString &Valores)
{
    EjecutarProgramaDocumentos(QStringLiteral("ReemplazarValoresDocumentoWord"), PathDocumento,
                               SegundoParametro::ArchivoValores, QString(), &Valores, nullptr);
}

bool TfGENEINIC::AbrirDocumentoWord(const QString &PathDocumento, const QString &Valores)
{
    return EjecutarProgramaDocumentos(QStringLiteral("AbrirDocumentoWord"), PathDocumento,
                               SegundoParametro::ArchivoValores, QString(), &Valores, nullptr);
}

void TfGENEINIC::ImprimirDocumentoExt(const QString &PathDocumento, const QString &NombreImpresora,
                                      const QString &TipoDocumento)
{
    QString operacion;
    if (TipoDocumento == QLatin1String("DOC")) operacion = QStringLiteral("ImprimirDocumentoWord");
    else if (TipoDocumento == QLatin1String("PDF")) operacion = QStringLiteral("ImprimirDocumentoPDF");
    EjecutarProgramaDocumentos(operacion, PathDocumento, SegundoParametro::Impresora, NombreImpresora,
                               nullptr, nullptr);
}

bool TfGENEINIC::VerificarFirmaElectronica(const QString &PathDocumento, QString &DatosFirma)
{
    DatosFirma.clear();
    QString resultado;
    if (!EjecutarProgramaDocumentos(QStringLiteral("VerificarFirmaElectronica"), PathDocumento,
                                    SegundoParametro::Resultado, QString(), nullptr, &resultado))
        return false;
    if (resultado.isEmpty()) return false;
    TStringList lineas;
    lineas.setText(resultado);
    if (lineas.Count() >= 2 && lineas[1] == QLatin1String("Error")) return false;
    DatosFirma = resultado;
    return true;
}
