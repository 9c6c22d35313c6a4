// TfODETCFTP: the mailbox's download into the local inbox and the uploads of the three pages,
// over the platform's FTP client in active mode and the ASCII type.
#include "edi/ODETCFTP.h"

#include "edi/ODETMODU.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/net/ClienteFTP.h"
#include "platform/ui/Edit.h"

#include <QFile>
#include <QPlainTextEdit>

#include <stdexcept>

namespace {

// The file name of a local path written with "\" or "/".
QString NombreDeRuta(const QString &Ruta)
{
    const qsizetype p = qMax(Ruta.lastIndexOf(u'/'), Ruta.lastIndexOf(u'\\'));
    return Ruta.mid(p + 1);
}

const QString kFalloCarga = QStringLiteral("¡ La carga del mensaje no se ha podido realizar!");

} // namespace

QStringList TfODETCFTP::ExtraerNombreArchivo(const QStringList &Lineas)
{
    QStringList nombres;
    const bool corto = Lineas.size() < 3;
    for (qsizetype i = corto ? 0 : 3; i < Lineas.size(); ++i) {
        QString nombre = corto ? Lineas[i].mid(39, 30) : Lineas[i].mid(68, 22);
        nombre.remove(u' ');
        nombre.remove(u'\t');
        if (!nombre.isEmpty()) nombres << nombre;
    }
    return nombres;
}

bool TfODETCFTP::NombreArchivoSeguro(const QString &Nombre)
{
    return Nombre.size() <= 200 && TClienteFTP::EsNombreSimple(Nombre);
}

QString TfODETCFTP::ReferenciaUNH(const QString &Fichero)
{
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    // Lines are read up to a bounded length: a huge or binary file gives no reference.
    constexpr qint64 kLinea = 64 * 1024;
    while (!f.atEnd()) {
        const QByteArray linea = f.readLine(kLinea);
        if (linea.startsWith("UNH")) return QString::fromLatin1(linea).trimmed().section(u'+', 1, 1);
    }
    return QString();
}

TConfiguracionFTP TfODETCFTP::Configuracion() const
{
    TConfiguracionFTP c;
    c.Servidor = EditDireccionFTP->text().trimmed();
    c.Usuario = EditCodigoUsuarioFTP->text();
    c.Clave = EditClaveAccesoFTP->text();
    c.Puerto = EditPuerto->text().trimmed().toInt();
    c.Binario = false;
    c.Pasivo = false;
    return c;
}

std::unique_ptr<TClienteFTP> TfODETCFTP::Conectar()
{
    auto ftp = std::make_unique<TClienteFTP>(Configuracion());
    QString error;
    if (!ftp->Conectar(error)) throw std::runtime_error(error.toStdString());
    return ftp;
}

void TfODETCFTP::pbConectarClick(QObject *)
{
    Memo1->clear();
    // Without an inbox folder the files would land wherever the program runs.
    if (Campo("UbicacionDELINS").trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe indicar la carpeta de mensajes recibidos en los parámetros EDI!"));
        return;
    }
    m_ftp = Conectar();
    Estado(QStringLiteral("Conectado"));
    QString error;
    // "/a/b": the levels after the first "/", one at a time, up to the first empty one.
    if (CarpetaBajadaFTP.contains(u'/')) {
        const QStringList partes = CarpetaBajadaFTP.split(u'/');
        for (qsizetype i = 1; i < partes.size(); ++i) {
            if (partes[i].isEmpty()) break;
            m_ftp->CambiarCarpeta(partes[i], error);
        }
    }
    QStringList lineas;
    Estado(QStringLiteral("Listando archivos..."));
    if (!m_ftp->Listar(lineas, error)) lineas.clear();
    Memo1->setPlainText(lineas.join(u'\n'));
    QList<TElementoFTP> elementos;
    QStringList nombres;
    if (TClienteFTP::AnalizarListado(lineas, elementos) && !elementos.isEmpty()) {
        for (const TElementoFTP &e : elementos)
            if (e.EsArchivo && !e.Nombre.isEmpty()) nombres << e.Nombre;
    } else {
        nombres = ExtraerNombreArchivo(lineas);
    }
    const QString bandeja = generuti::AnadirSeparador(Campo("UbicacionDELINS"));
    QStringList omitidos;
    for (const QString &nombre : nombres) {
        if (!NombreArchivoSeguro(nombre)) {
            omitidos << nombre;
            continue;
        }
        // A file that could not be downloaded stays in the mailbox for the next run.
        if (m_ftp->Bajar(nombre, bandeja + nombre, error)) m_ftp->Borrar(nombre, error);
    }
    pbVisualizarClick(pbVisualizar);
    m_ftp.reset();
    Estado(omitidos.isEmpty() ? QStringLiteral("Desconectado")
                              : QStringLiteral("Desconectado. Ficheros omitidos por su nombre: ") + omitidos.join(QStringLiteral(", ")));
}

void TfODETCFTP::pbDesconectarClick(QObject *)
{
    if (!m_ftp || !m_ftp->Conectado()) return;
    m_ftp.reset();
    Estado(QStringLiteral("Desconectado"));
}

void TfODETCFTP::SubirArchivo(TEdit *Edit, const QString &CarpetaSubida, const char *ParametroArchivo)
{
    Memo1->clear();
    const QString fichero = Edit->text();
    m_ftp = Conectar();
    Estado(QStringLiteral("Conectado"));
    QString error;
    const QString carpeta = !CarpetaSubida.trimmed().isEmpty() ? CarpetaSubida : CarpetaSubidaFTP;
    bool subido = carpeta.trimmed().isEmpty() || m_ftp->CambiarCarpeta(carpeta, error);
    Estado(QStringLiteral("Subiendo archivo..."));
    // Only a STOR the server confirmed counts.
    subido = subido && m_ftp->Subir(fichero, NombreDeRuta(fichero), error);
    if (subido) {
        QStringList lineas;
        if (m_ftp->Listar(lineas, error)) Memo1->setPlainText(lineas.join(u'\n'));
    }
    m_ftp.reset();
    Estado(QStringLiteral("Desconectado"));
    if (!subido) {
        MensajeSegunSilencio(kFalloCarga);
        return;
    }
    const QString referencia = ReferenciaUNH(fichero);
    if (!referencia.isEmpty()) {
        const QString archivo = Campo(ParametroArchivo);
        const QString destino = archivo.left(qMax(archivo.lastIndexOf(u'\\'), archivo.lastIndexOf(u'/')));
        if (!NombreArchivoSeguro(referencia)) {
            Estado(QStringLiteral("Referencia UNH no válida como nombre de archivo: ") + referencia);
            return;
        }
        // A copy that fails keeps the local file.
        if (destino.isEmpty() || !CopiarArchivo(fichero, generuti::AnadirSeparador(destino) + referencia)) return;
    }
    BorrarArchivos(fichero);
}

void TfODETCFTP::pbSubir_RespuestaPedidoClick(QObject *)
{
    SubirArchivo(EditFicheroORDRSP, CarpetaSubidaFTPRespuestaPedidos, "UbicacionORDRSPEnviados");
}

void TfODETCFTP::pbSubir2_AlbaranClick(QObject *)
{
    SubirArchivo(EditFicheroAlbaran, CarpetaSubidaFTPAlbaranes, "UbicacionAVIEXPEnviados");
}

void TfODETCFTP::pbSubir3_FacturaClick(QObject *)
{
    SubirArchivo(EditFicheroFactura, CarpetaSubidaFTPFacturas, "UbicacionINVOICEnviados");
}
