// Documents of the kernel form: files read into a text list or a picture, the file and folder
// picker, the plain text of Word (.docx read directly, .doc through antiword or LibreOffice)
// and RTF documents, the page rectangle of a rich-edit control
// and the standard control margins.
#include "genew/nucleo/Geneinic.h"

#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/comlib/ConversionLibreOffice.h"
#include "platform/comlib/TextoDocx.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/ui/RichEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>

#include <cmath>
#include <stdexcept>

namespace {

bool ArchivoExiste(const QString &Archivo)
{
    return !Archivo.isEmpty() && QFileInfo(generuti::RutaNativa(Archivo)).isFile();
}

// The text work file of a document's text extraction: its file name with the extension
// ".txt", in the temporary folder.
QString ArchivoTextoTrabajo(const QString &FullPathDocumento)
{
    const QFileInfo documento(generuti::RutaNativa(FullPathDocumento));
    return generuti::UnirRuta(CarpetaTemporal, documento.completeBaseName() + QStringLiteral(".txt"));
}

// Deletes the work file when the extraction ends, however it ends.
class BorradoAlTerminar
{
public:
    explicit BorradoAlTerminar(const QString &archivo) : m_archivo(archivo) {}
    ~BorradoAlTerminar() { EliminarArchivos(m_archivo); }
    BorradoAlTerminar(const BorradoAlTerminar &) = delete;
    BorradoAlTerminar &operator=(const BorradoAlTerminar &) = delete;

private:
    QString m_archivo;
};

const QStringList kExtensionesDocx = {QStringLiteral("docx"), QStringLiteral("docm"), QStringLiteral("dotx"),
                                       QStringLiteral("dotm")};

// The text of a Word 97 document: through antiword when it is installed (its text, lines not
// wrapped); else, or when antiword cannot read it (it refuses documents with very little
// text), written by LibreOffice straight into the work file (the result is then null).
QString TextoDocumentoWord97(const QString &Documento, const QString &Trabajo)
{
    if (!QFileInfo(Documento).isFile())
        throw std::runtime_error(QStringLiteral("No existe el documento %1").arg(Documento).toStdString());
    const QString antiword = QStandardPaths::findExecutable(QStringLiteral("antiword"));
    auto conLibreOffice = [&] {
        ConvertirConLibreOffice(Documento, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"),
                                QFileInfo(Trabajo).absolutePath());
        return QString();
    };
    if (antiword.isEmpty()) return conLibreOffice();
    QProcess proceso;
    proceso.start(antiword, {QStringLiteral("-m"), QStringLiteral("UTF-8.txt"), QStringLiteral("-w"),
                             QStringLiteral("0"), Documento});
    if (!proceso.waitForStarted(-1) || !proceso.waitForFinished(-1) || proceso.exitStatus() != QProcess::NormalExit
        || proceso.exitCode() != 0) {
        if (!ProgramaLibreOffice().isEmpty()) return conLibreOffice();
        throw std::runtime_error(QStringLiteral("El archivo %1 no es un documento Word legible: %2")
                                     .arg(Documento, QString::fromLocal8Bit(proceso.readAllStandardError()).trimmed())
                                     .toStdString());
    }
    QString texto = QString::fromUtf8(proceso.readAllStandardOutput());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\n', QStringLiteral("\r\n"));
    return texto;
}

// R(x): the whole number nearest to x, halves to the even number.
int Redondeo(double x)
{
    return int(std::nearbyint(x));
}

} // namespace

bool TfGENEINIC::LoadFromFile(TStringList *Lista, const QString &Archivo)
{
    if (!Lista || !ArchivoExiste(Archivo)) return false;
    try {
        Lista->LoadFromFile(generuti::RutaNativa(Archivo));
        return true;
    } catch (const std::exception &) {
        Lista->Clear();
        return false;
    }
}

bool TfGENEINIC::LoadFromFile(QPixmap *Imagen, const QString &Archivo)
{
    if (!Imagen || !ArchivoExiste(Archivo)) return false;
    QPixmap leida;
    if (!leida.load(generuti::RutaNativa(Archivo))) return false;
    *Imagen = leida;
    return true;
}

bool TfGENEINIC::LoadFromFile(QObject *Objeto, const QString &Archivo)
{
    if (!Objeto || !ArchivoExiste(Archivo)) return false;
    try {
        if (auto *rico = qobject_cast<TRichEdit *>(Objeto)) {
            try {
                rico->LoadFromFile(generuti::RutaNativa(Archivo));
            } catch (const std::exception &) {
                rico->clear();
                return false;
            }
            return true;
        }
        auto *memo = qobject_cast<QPlainTextEdit *>(Objeto);
        auto *texto = qobject_cast<QTextEdit *>(Objeto);
        if (memo || texto) {
            TStringList lista;
            const bool leido = LoadFromFile(&lista, Archivo);
            const QString lineas = lista.toQStringList().join(u'\n');
            if (memo) memo->setPlainText(lineas);
            else texto->setPlainText(lineas);
            return leido;
        }
        if (auto *imagen = qobject_cast<QLabel *>(Objeto)) {
            QPixmap leida;
            if (!LoadFromFile(&leida, Archivo)) return false;
            imagen->setPixmap(leida);
            return true;
        }
    } catch (const std::exception &) {
        return false;
    }
    return false;
}

bool TfGENEINIC::DlgAbrirArchivo(const QString &Titulo, QString &CarpetaRaiz, const QString &Opciones)
{
    try {
        QFileDialog dialogo(this, Titulo, CarpetaRaiz);
        dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
        dialogo.setAcceptMode(QFileDialog::AcceptOpen);
        dialogo.setLabelText(QFileDialog::Accept, QStringLiteral("Seleccionar"));
        if (Opciones.contains(QLatin1String("Carpetas"))) {
            dialogo.setFileMode(QFileDialog::Directory);
            dialogo.setOption(QFileDialog::ShowDirsOnly, true);
        } else {
            dialogo.setFileMode(QFileDialog::ExistingFile);
        }
        if (Opciones.contains(QLatin1String("Ocultos"))) dialogo.setFilter(dialogo.filter() | QDir::Hidden);
        if (!CarpetaRaiz.isEmpty()) dialogo.selectFile(CarpetaRaiz);
        std::optional<QString> elegida;
        if (ResponderDlgAbrirArchivo) {
            elegida = ResponderDlgAbrirArchivo(dialogo);
        } else if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty()) {
            elegida = dialogo.selectedFiles().constFirst();
        }
        if (!elegida) return false;
        CarpetaRaiz = *elegida;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString TfGENEINIC::GetTextFromWordDocument(const QString &FullPathDocumento)
{
    const QString trabajo = ArchivoTextoTrabajo(FullPathDocumento);
    EliminarArchivos(trabajo);
    const QString documento = generuti::RutaNativa(FullPathDocumento);
    const QString extension = QFileInfo(documento).suffix().toLower();
    QString texto;
    if (kExtensionesDocx.contains(extension)) {
        texto = TextoDocx(documento);
    } else if (extension == QLatin1String("doc")) {
        texto = TextoDocumentoWord97(documento, trabajo);
    } else {
        throw std::runtime_error(
            QStringLiteral("El archivo %1 no es un documento Word (.doc o .docx)").arg(FullPathDocumento).toStdString());
    }
    if (!texto.isNull()) {
        TStringList lineas;
        lineas.setText(texto);
        lineas.SaveToFile(generuti::RutaNativa(trabajo), TextEncoding::Utf8Bom);
    }
    TStringList leido;
    leido.LoadFromFile(generuti::RutaNativa(trabajo));
    return leido.Text();
}

QString TfGENEINIC::GetTextFromRTFDocument(const QString &FullPathDocumento)
{
    const QString trabajo = ArchivoTextoTrabajo(FullPathDocumento);
    EliminarArchivos(trabajo);
    const BorradoAlTerminar borrado(trabajo);
    TRichEdit editor(this);
    editor.hide();
    editor.LoadFromFile(generuti::RutaNativa(FullPathDocumento));
    // UTF-8, so that no character of the document is lost on the way.
    editor.Lines().SaveToFile(generuti::RutaNativa(trabajo), TextEncoding::Utf8Bom);
    TStringList texto;
    texto.LoadFromFile(generuti::RutaNativa(trabajo));
    return texto.Text();
}

bool TfGENEINIC::SetRichEditPageRect(TRichEdit *TheRichEdit, double RTLeftMargin, double RTRightMargin,
                                     double RTTopMargin, double RTBottomMargin,
                                     const QString &MeasurementType)
{
    if (!TheRichEdit || MeasurementType.isEmpty()) return true;
    if (MeasurementType == QLatin1String("Centimeters")) {
        RTLeftMargin /= 2.54;
        RTRightMargin /= 2.54;
        RTTopMargin /= 2.54;
        RTBottomMargin /= 2.54;
    }
    const int ppiX = ObtenerPixelesPorPulgadaXImpresora();
    const int ppiY = ObtenerPixelesPorPulgadaYImpresora();
    const int desplazamientoX = ObtenerMargenFisicoXImpresora();
    const int desplazamientoY = ObtenerMargenFisicoYImpresora();
    const int ancho = ObtenerAnchoFisicoImpresora();
    const int alto = ObtenerAltoFisicoImpresora();
    QRect pagina;
    pagina.setCoords(Redondeo(RTLeftMargin * ppiX) - desplazamientoX,
                     Redondeo(RTTopMargin * ppiY) - desplazamientoY,
                     ancho - Redondeo(RTRightMargin * ppiX) - desplazamientoX,
                     alto - Redondeo(RTBottomMargin * ppiY) - desplazamientoY);
    TheRichEdit->SetPageRect(pagina);
    return true;
}

void TfGENEINIC::SetStandardMargins(QMargins &Margins)
{
    const int margen = ScaleValue(3);
    Margins = QMargins(margen, margen, margen, margen);
}
