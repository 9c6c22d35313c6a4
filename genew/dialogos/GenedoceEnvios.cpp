// Documents leaving the form: opened with the user's own program, saved to a folder, or
// e-mailed from the page's selection list.
//
// Stored objects are written to CarpetaTemporal under their own name reduced to a plain file
// name, so no stored name leads outside that folder. A copy opened by the user's program stays
// until the form closes (the program may still be reading it); copies made for an e-mail go
// once it has been handed over.
#include "genew/dialogos/Genedoce.h"
#include "genew/dialogos/Genedict.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/Image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include <utility>
#include "platform/rtl/Crlf.h"

namespace {

const QString kDebeSeleccionar = QStringLiteral("¡Debe seleccionar algún documento!");
const QString kDebeSeleccionarAdjunto = QStringLiteral("¡Debe seleccionar algún documento adjunto!");
const QString kImposibleEjecutar = QStringLiteral("¡Imposible ejecutar la aplicación!");

QTreeWidgetItem *FilaSeleccionadaEnvio(QTreeWidget *Lista)
{
    const QList<QTreeWidgetItem *> filas = Lista->selectedItems();
    return filas.isEmpty() ? nullptr : filas.first();
}

// A location that cannot be attached: a folder, or anything the file system cannot report on
// (a missing file, a web address, a note).
bool CuentaComoCarpeta(const QString &Ubicacion)
{
    if (Ubicacion.isEmpty()) return true;
    const QFileInfo info(Ubicacion);
    return !info.exists() || info.isDir();
}

QString NombreSinCarpeta(const QString &Ruta)
{
    QString r = Ruta;
    return r.replace(u'\\', u'/').section(u'/', -1);
}

// The two parts of an entry: before and after its first "|".
std::pair<QString, QString> Partes(const QString &Entrada)
{
    const int barra = Entrada.indexOf(u'|');
    if (barra < 0) return {Entrada, QString()};
    return {Entrada.left(barra), Entrada.mid(barra + 1)};
}

} // namespace

QString TfGENEDOCE::NombreArchivoSeguro(const QString &Nombre, const QString &Alternativo)
{
    const auto limpio = [](const QString &n) {
        QString r = NombreSinCarpeta(n).trimmed();
        r.remove(QChar(0));
        for (QChar &c : r)
            if (c.category() == QChar::Other_Control) c = u'_';
        return r == QLatin1String(".") || r == QLatin1String("..") ? QString() : r;
    };
    const QString nombre = limpio(Nombre);
    if (!nombre.isEmpty()) return nombre;
    const QString alternativo = limpio(Alternativo);
    return alternativo.isEmpty() ? QStringLiteral("documento") : alternativo;
}

bool TfGENEDOCE::EsMenuElectronico(QObject *Sender) const
{
    if (!Sender || (!Sender->objectName().endsWith(u'1') && !Sender->objectName().endsWith(u'2')))
        return EnPaginaElectronica();
    return Sender->objectName().endsWith(u'1');
}

QString TfGENEDOCE::EntradaSeleccion(QTreeWidgetItem *Fila) const
{
    if (Fila->treeWidget() == ListView1) return Fila->text(0) + u'|' + Fila->text(1);
    return Fila->text(0) + u'|' + Fila->text(1) + u'.' + Fila->text(4);
}

QString TfGENEDOCE::ExtraerObjeto(const QString &IdObjeto, const QString &NombreArchivo)
{
    if (!ModuloDatos) return QString();
    const QString destino = QDir(CarpetaTemporal).filePath(NombreArchivoSeguro(NombreArchivo, IdObjeto));
    const QString path = ModuloDatos->GetArchivoEnBLOBTAB(NombreTabla, ClaveTabla, IdObjeto, destino);
    if (!path.isEmpty() && !m_extraidos.contains(path)) m_extraidos << path;
    return path;
}

void TfGENEDOCE::BorrarExtraidos()
{
    for (const QString &path : std::as_const(m_extraidos)) QFile::remove(path);
    m_extraidos.clear();
}

void TfGENEDOCE::pbEjecutarClick(QObject *)
{
    if (EnPaginaElectronica()) {
        QTreeWidgetItem *fila = FilaSeleccionadaEnvio(ListView1);
        if (!fila) return;
        const QString ubicacion = fila->text(1);
        Imagen->Clear();
        if (WebBrowser) WebBrowser->clear();
        if (ubicacion.isEmpty() || !AbrirConProgramaDelUsuario(ubicacion)) MensajeSegunSilencio(kImposibleEjecutar);
        return;
    }
    QTreeWidgetItem *fila = FilaSeleccionadaEnvio(ListView2);
    if (!fila) return;
    const QString id = fila->text(0);
    const QString path = ExtraerObjeto(id, id + u'_' + fila->text(1) + u'.' + fila->text(4).toLower());
    if (path.isEmpty()) {
        MensajeSegunSilencio(kImposibleEjecutar);
        return;
    }
    if (EsExtensionDeTipoDocumento(path, QStringLiteral("Audio"))) {
        GrabarAudio(QStringLiteral("Opciones=PlayOnly,FileName:") + path);
        return;
    }
    if (!AbrirConProgramaDelUsuario(path)) MensajeSegunSilencio(kImposibleEjecutar);
}

void TfGENEDOCE::pbDownloadClick(QObject *)
{
    QTreeWidgetItem *fila = FilaSeleccionadaEnvio(ListView2);
    if (!fila || !fGENEINIC || !ModuloDatos) return;
    QString carpeta;
    if (!fGENEINIC->DlgAbrirArchivo(QStringLiteral("Seleccione la carpeta donde guardar el documento adjunto"), carpeta,
                                    QStringLiteral("Carpetas")))
        return;
    const QString id = fila->text(0);
    const QString destino = QDir(fGENEINIC->GetUNCName(carpeta))
                                .filePath(NombreArchivoSeguro((fila->text(1) + u'.' + fila->text(4)).toLower(), id));
    try {
        if (ModuloDatos->GetArchivoEnBLOBTAB(NombreTabla, ClaveTabla, id, destino).isEmpty())
            throw std::runtime_error("no object");
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("No se ha podido guardar el documento adjunto"));
        return;
    }
    MensajeInformacionSegunSilencio(QStringLiteral("Documento adjunto guardado correctamente"));
}

void TfGENEDOCE::InicializarListaClick(QObject *Sender)
{
    (EsMenuElectronico(Sender) ? ListaDocumentosSeleccionados : ListaDocumentosAdjuntosSeleccionados).Clear();
}

void TfGENEDOCE::AgregarAListaClick(QObject *Sender)
{
    const bool electronica = EsMenuElectronico(Sender);
    if (QTreeWidgetItem *fila = FilaSeleccionadaEnvio(electronica ? ListView1 : ListView2))
        (electronica ? ListaDocumentosSeleccionados : ListaDocumentosAdjuntosSeleccionados).Add(EntradaSeleccion(fila));
}

void TfGENEDOCE::VerListaClick(QObject *Sender)
{
    if (!fGENEINIC) return;
    const bool electronica = EsMenuElectronico(Sender);
    TListaSeleccion &lista = electronica ? ListaDocumentosSeleccionados : ListaDocumentosAdjuntosSeleccionados;
    const QString parametros = electronica
        ? QStringLiteral("Titulo=Lista de Documentos Seleccionados\r\nFormato=0,0,530,0;\r\nNumeroCampos=2\r\n"
                         "DefinicionCampos=Titulo,ftString,125;Ubicacion,ftString,255;\r\nModo=Consulta,Eliminar\r\n")
        : QStringLiteral("Titulo=Lista de Documentación Adjunta Seleccionadas\r\nFormato=0,0,530,0;\r\nNumeroCampos=2\r\n"
                         "DefinicionCampos=IdObjeto,ftString,40;Nombre,ftString,255;\r\nModo=Consulta,Eliminar\r\n");
    lista.SetText(fGENEINIC->MantenimientoLista(parametros, lista.Text()));
}

void TfGENEDOCE::EnviarListaClick(QObject *Sender)
{
    PageControl1->setCurrentWidget(EsMenuElectronico(Sender) ? PaginaDocumentacionElectronica : PaginaDocumentacionAdjunta);
    EnviarDocumentosPorCorreo();
}

void TfGENEDOCE::EnviarDocumentoClick(QObject *Sender)
{
    const bool electronica = EsMenuElectronico(Sender);
    QTreeWidgetItem *fila = FilaSeleccionadaEnvio(electronica ? ListView1 : ListView2);
    if (!fila) return;
    PageControl1->setCurrentWidget(electronica ? PaginaDocumentacionElectronica : PaginaDocumentacionAdjunta);
    TListaSeleccion &lista = SeleccionActiva();
    lista.Clear();
    lista.Add(EntradaSeleccion(fila));
    EnviarDocumentosPorCorreo();
}

void TfGENEDOCE::pbMailing_EnviarEMailClick(QObject *)
{
    TListaSeleccion &lista = SeleccionActiva();
    if (lista.IsEmpty()) {
        QTreeWidgetItem *fila = FilaSeleccionadaEnvio(ListaActiva());
        if (!fila) {
            MensajeSegunSilencio(EnPaginaElectronica() ? kDebeSeleccionar : kDebeSeleccionarAdjunto);
            return;
        }
        lista.Add(EntradaSeleccion(fila));
    }
    EnviarDocumentosPorCorreo();
}

void TfGENEDOCE::EnviarDocumentosPorCorreo()
{
    const bool electronica = EnPaginaElectronica();
    TListaSeleccion &lista = SeleccionActiva();
    if (lista.IsEmpty()) {
        MensajeSegunSilencio(electronica ? kDebeSeleccionar : kDebeSeleccionarAdjunto);
        return;
    }
    // The entries' two parts; an electronic entry is read back from its row when it has one,
    // so a "|" inside a title does not move the location.
    QList<std::pair<QString, QString>> entradas;
    for (const QString &entrada : lista.Lineas()) {
        std::pair<QString, QString> partes = Partes(entrada);
        if (electronica)
            for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
                if (QTreeWidgetItem *fila = ListView1->topLevelItem(i); EntradaSeleccion(fila) == entrada)
                    partes = {fila->text(0), fila->text(1)};
        entradas << partes;
    }
    if (electronica && entradas.size() == 1 && CuentaComoCarpeta(entradas.first().second)) {
        MensajeSegunSilencio(QStringLiteral("¡No se puede enviar este tipo de documento!"));
        return;
    }

    QString destinatario;
    const QString tabla = TModuloDatos::NombreTablaOriginal(NombreTabla).toUpper();
    if (tabla == QLatin1String("CLIENTE") || tabla == QLatin1String("PROVEEDR")) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT DirecCorreoElectronico FROM ") + tabla + QStringLiteral("  WHERE Codigo = ")
                + Entrecomillar(ObtenerElemento(0, ClaveTabla, QStringLiteral("|"))),
            QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        if (!r.startsWith(QLatin1String("Error"))) destinatario = r.trimmed();
    }
    if (destinatario.isEmpty()) destinatario = QStringLiteral("Introduzca aquí la dirección de correo del destinatario...");

    QString adjuntos;
    QStringList extraidos;
    QString cuerpo = QStringLiteral("Adjunto le remitimos los siguientes documentos/referencias: \r\n");
    for (const auto &[primera, segunda] : entradas) {
        if (electronica) {
            if (CuentaComoCarpeta(segunda)) continue;
            adjuntos += segunda + u'|';
            cuerpo += primera + QStringLiteral(" (") + NombreSinCarpeta(segunda) + u')' + kCRLF;
        } else {
            const QString path = ExtraerObjeto(primera, segunda);
            if (!path.isEmpty()) {
                adjuntos += path + u'|';
                extraidos << path;
            }
            cuerpo += primera + QStringLiteral(" (") + segunda + u')' + kCRLF;
        }
    }
    QString asunto = QStringLiteral("Documentos/referencias de su interés");
    if (entradas.size() == 1) {
        asunto = electronica ? entradas.first().first : entradas.first().second;
        cuerpo = QStringLiteral("Ver documentos adjuntos...");
    }

    if (ModuloDatos && ModuloDatos->ValorParamGenerales(QStringLiteral("CfgCorreoElectronico"))
                           .contains(QLatin1String("ClienteSMTP=Indy"))) {
        PreguntaSegunSilencio(QStringLiteral("Introduzca la dirección de correo electrónica del destinatario:"),
                              destinatario);
        if (destinatario.isEmpty()) return;
    }
    if (fGENEINIC && ModuloDatos)
        fGENEINIC->EnviarEMail(ModuloDatos->GetCfgCorreoElectronico(CodigoUsuarioActual, QString()), destinatario,
                               asunto, cuerpo, adjuntos, QString(), QString());
    lista.Clear();
    for (const QString &path : std::as_const(extraidos)) {
        QFile::remove(path);
        m_extraidos.removeAll(path);
    }
}
