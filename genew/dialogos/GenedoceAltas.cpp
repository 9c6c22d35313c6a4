// Adding documents to the record (a file, a folder, a web page, a note, a recording), storing
// files as objects of the record, removing either kind, editing descriptions and moving a
// referenced file into the database.
//
// A new object's identifier follows the highest number of its kind read as a number, so the
// numbering goes on past 9999 and never reuses an identifier: storing under an existing one
// would replace that object.
#include "genew/dialogos/Genedoce.h"
#include "genew/dialogos/Genedict.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

constexpr int kLongitudTitulo = 30;
constexpr int kLongitudUbicacion = 255;
constexpr int kLongitudNombreObjeto = 255;
const QString kPreguntaNombre = QStringLiteral("Introduzca el Nombre del Documento:");

QString Preguntar(const QString &Texto, const QString &Propuesta)
{
    QString respuesta = Propuesta;
    PreguntaSegunSilencio(Texto, respuesta);
    return respuesta;
}

QTreeWidgetItem *FilaSeleccionada(QTreeWidget *Lista)
{
    const QList<QTreeWidgetItem *> filas = Lista->selectedItems();
    return filas.isEmpty() ? nullptr : filas.first();
}

} // namespace

QString TfGENEDOCE::PrefijoObjeto(const QString &TipoObjeto)
{
    for (const char *tipo : {"Word", "Excel", "PowerPoint", "Pdf", "Img"})
        if (EsExtensionDeTipoDocumento(TipoObjeto, QString::fromLatin1(tipo))) return QString::fromLatin1(tipo);
    return QStringLiteral("Archivo");
}

QString TfGENEDOCE::SiguienteIdObjeto(const QString &Prefijo, const QStringList &Existentes)
{
    qulonglong mayor = 0;
    for (const QString &id : Existentes) {
        if (!id.startsWith(Prefijo, Qt::CaseInsensitive)) continue;
        bool esNumero = false;
        const qulonglong numero = id.mid(Prefijo.size()).toULongLong(&esNumero);
        if (esNumero && numero > mayor) mayor = numero;
    }
    return Prefijo + QStringLiteral("%1").arg(mayor + 1, 4, 10, QLatin1Char('0'));
}

QString TfGENEDOCE::TituloPropuesto(const QString &Archivo)
{
    QString nombre = Archivo;
    nombre.replace(u'\\', u'/');
    nombre = nombre.section(u'/', -1);
    const int punto = nombre.lastIndexOf(u'.');
    if (punto < 0) return nombre;
    const QString extension = nombre.mid(punto);
    return nombre.remove(nombre.indexOf(extension), extension.size());
}

bool TfGENEDOCE::RegistrarReferencia(const QString &Titulo, const QString &Ubicacion, const QString &Descripcion)
{
    const QString error = Ejecutar(QStringLiteral("INSERT INTO DOCUTRON (NombreTabla, ClaveTabla, Nombre, Ubicacion, "
                                                  "Descripcion) VALUES (")
                                       + Entrecomillar(NombreTabla) + QStringLiteral(", ") + Entrecomillar(ClaveTabla)
                                       + QStringLiteral(", ") + Entrecomillar(Titulo) + QStringLiteral(", ")
                                       + Entrecomillar(Ubicacion) + QStringLiteral(", ") + Entrecomillar(Descripcion)
                                       + u')',
                                   QStringLiteral("Silenciosa,XML"));
    if (!error.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible registrar el Documento!"));
        return false;
    }
    QTreeWidgetItem *fila = AgregarFila(ListView1, {Titulo, Ubicacion});
    CambiarContador(PaginaDocumentacionElectronica, 1);
    ListView1->setCurrentItem(fila);
    return true;
}

bool TfGENEDOCE::AgregarDocumentoAdjunto(const QString &Tipo, const QString &Nombre, const QString &Path)
{
    const QString prefijo = PrefijoObjeto(Tipo);
    QStringList existentes;
    {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT IdObjeto FROM BLOBTAB") + CondicionRegistro() + QStringLiteral("  AND IdObjeto LIKE ")
                + Entrecomillar(prefijo + u'%'),
            QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        if (r.startsWith(QLatin1String("Error"))) {
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible registrar el Documento!"));
            return false;
        }
        existentes = r.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    const QString id = SiguienteIdObjeto(prefijo, existentes);
    const QString nombre = Nombre.left(kLongitudNombreObjeto);
    if (!ModuloDatos || !ModuloDatos->SetArchivoEnBLOBTAB(NombreTabla, ClaveTabla, id, Tipo, Path, nombre, QString()))
        return false;
    const TDateTime ahora = Now();
    QTreeWidgetItem *fila = AgregarFila(ListView2, {id, nombre, DateToStr(ahora), TimeToStr(ahora), Tipo});
    CambiarContador(PaginaDocumentacionAdjunta, 1);
    ListView2->setCurrentItem(fila);
    return true;
}

void TfGENEDOCE::pbAgregarClick(QObject *Sender)
{
    AgregarArchivo(Sender);
}

void TfGENEDOCE::AgregarArchivo(QObject *, const QString &Parametros)
{
    const bool electronica = EnPaginaElectronica();
    QString path;
    const QString grabacion = ObtenerValorParametro(QStringLiteral("FileName"), Parametros);
    if (!grabacion.isEmpty()) {
        if (electronica) {
            if (!ModuloDatos || !ModuloDatos->SaveDialog1) return;
            TSaveDialog *dialogo = ModuloDatos->SaveDialog1;
            dialogo->SetFileName(CarpetaPrograma + QStringLiteral("MyAudio.wav"));
            dialogo->SetFilter(QStringLiteral("Archivos de Audio (*.WAV)|*.WAV"));
            if (!dialogo->Execute()) return;
            path = dialogo->FileName();
            QFile origen(grabacion);
            if (QFileInfo(path) != QFileInfo(grabacion)) {
                QFile::remove(path);
                if (!origen.copy(path)) {
                    MensajeSegunSilencio(QStringLiteral("¡No ha sido posible copiar el archivo!. Motivo: ")
                                         + origen.errorString());
                    return;
                }
            }
        } else {
            path = QDir(CarpetaTemporal).filePath(QStringLiteral("Audio_") + QString::number(CodigoUsuarioActual)
                                                  + QStringLiteral(".wav"));
        }
    } else {
        if (!OpenDialog1->Execute()) return;
        path = OpenDialog1->FileName();
    }
    const QString ubicacion = fGENEINIC ? fGENEINIC->GetUNCName(path) : path;
    const QString tipo = QFileInfo(path).suffix().toUpper();
    const QString titulo = Preguntar(kPreguntaNombre, TituloPropuesto(path));
    if (titulo.isEmpty()) return;
    if (electronica) {
        if (ubicacion.size() > kLongitudUbicacion) {
            MensajeSegunSilencio(QStringLiteral("¡La ubicación del documento supera los 255 caracteres!"));
            return;
        }
        RegistrarReferencia(titulo.left(kLongitudTitulo), ubicacion, QString());
    } else {
        AgregarDocumentoAdjunto(tipo, titulo, ubicacion);
    }
}

void TfGENEDOCE::pbRecord_AudioClick(QObject *Sender)
{
    const QString pagina = PageControl1->tabText(PageControl1->currentIndex()).section(QStringLiteral(" ("), 0, 0);
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("La grabación se adjuntará como ") + pagina
                                  + QStringLiteral(". ¿Está conforme con esta opción?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta == QLatin1String("NO")) return;
    const QString grabacion = GrabarAudio(QString());
    if (grabacion.isEmpty() || grabacion.startsWith(QLatin1String("Error:"))) return;
    SelectItemON = false;
    try {
        AgregarArchivo(Sender, QStringLiteral("FileName=") + grabacion);
    } catch (...) {
        SelectItemON = true;
        throw;
    }
    SelectItemON = true;
}

void TfGENEDOCE::pbAgregar2_CarpetaClick(QObject *)
{
    if (!fGENEINIC) return;
    QString carpeta;
    if (!fGENEINIC->DlgAbrirArchivo(QStringLiteral("Seleccione la carpeta que desea incorporar"), carpeta,
                                    QStringLiteral("Carpetas")))
        return;
    const QString ubicacion = fGENEINIC->GetUNCName(carpeta);
    if (ubicacion.size() > kLongitudUbicacion) {
        MensajeSegunSilencio(QStringLiteral("¡La ubicación de la carpeta supera los 255 caracteres!"));
        return;
    }
    const QString titulo = Preguntar(kPreguntaNombre, QDir(carpeta).dirName()).left(kLongitudTitulo);
    if (titulo.isEmpty()) return;
    RegistrarReferencia(titulo, ubicacion, QString());
}

void TfGENEDOCE::pbWebClick(QObject *)
{
    const QString direccion = Preguntar(QStringLiteral("Introduzca la dirección de la página Web:"), QString());
    if (direccion.isEmpty()) return;
    if (direccion.size() > kLongitudUbicacion) {
        MensajeSegunSilencio(QStringLiteral("¡La url de la página web supera los 255 caracteres!"));
        return;
    }
    const QString titulo = Preguntar(kPreguntaNombre, direccion).left(kLongitudTitulo);
    if (titulo.isEmpty()) return;
    RegistrarReferencia(titulo, direccion, QString());
}

void TfGENEDOCE::pbEliminarClick(QObject *)
{
    const bool electronica = EnPaginaElectronica();
    QTreeWidget *lista = electronica ? ListView1 : ListView2;
    QTreeWidgetItem *fila = FilaSeleccionada(lista);
    if (!fila) return;
    const QString error = electronica
        ? Ejecutar(QStringLiteral("DELETE DOCUTRON") + CondicionRegistro() + QStringLiteral("    AND Nombre = ")
                   + Entrecomillar(fila->text(0)))
        : Ejecutar(QStringLiteral("DELETE BLOBTAB") + CondicionRegistro() + QStringLiteral("    AND IdObjeto = ")
                   + Entrecomillar(fila->text(0)));
    if (!error.isEmpty()) {
        MensajeSegunSilencio(electronica ? QStringLiteral("¡No ha sido posible eliminar el registro del Documento!")
                                         : QStringLiteral("¡No ha sido posible eliminar el registro de la Documentación Adjunta!"));
        return;
    }
    delete fila;
    CambiarContador(electronica ? PaginaDocumentacionElectronica : PaginaDocumentacionAdjunta, -1);
    if (electronica && ListView1->selectedItems().isEmpty()) {
        MemoDescripcion->clear();
        LimpiarVista();
    }
}

void TfGENEDOCE::pbEditar_DescripcionClick(QObject *)
{
    if (!fGENEINIC) return;
    QTreeWidgetItem *fila = FilaSeleccionada(ListView1);
    if (!fila) {
        // A note: a title and a text without a location.
        const QString titulo = Preguntar(QStringLiteral("Introduzca el Título:"), QString()).left(kLongitudTitulo);
        if (titulo.isEmpty()) return;
        const QString texto =
            fGENEINIC->EditarTexto(QStringLiteral("Titulo=Descripción"), MemoDescripcion->toPlainText());
        if (RegistrarReferencia(titulo, QString(), texto)) MemoDescripcion->setPlainText(texto);
        return;
    }
    const QString texto =
        fGENEINIC->EditarTexto(QStringLiteral("Titulo=Descripción del Documento"), MemoDescripcion->toPlainText());
    const QString error = Ejecutar(QStringLiteral("UPDATE DOCUTRON   SET Descripcion = ") + Entrecomillar(texto)
                                       + QStringLiteral("  WHERE NombreTabla = ") + Entrecomillar(NombreTabla)
                                       + QStringLiteral("    AND ClaveTabla = ") + Entrecomillar(ClaveTabla)
                                       + QStringLiteral("    AND Nombre = ") + Entrecomillar(fila->text(0)),
                                   QStringLiteral("Silenciosa,XML"));
    if (!error.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible registrar el Documento!"));
        return;
    }
    MemoDescripcion->setPlainText(texto);
}

void TfGENEDOCE::pbEditar_Descripcion2Click(QObject *)
{
    if (!fGENEINIC) return;
    QTreeWidgetItem *fila = FilaSeleccionada(ListView2);
    if (!fila) {
        MemoDescripcion2->clear();
        return;
    }
    const QString texto = fGENEINIC->EditarTexto(QStringLiteral("Titulo=Descripción del Documento adjunto"),
                                                 MemoDescripcion2->toPlainText());
    const QString error = Ejecutar(QStringLiteral("UPDATE BLOBTAB   SET Descripcion = ") + Entrecomillar(texto)
                                       + QStringLiteral("  WHERE NombreTabla = ") + Entrecomillar(NombreTabla)
                                       + QStringLiteral("    AND ClaveTabla = ") + Entrecomillar(ClaveTabla)
                                       + QStringLiteral("    AND IdObjeto = ") + Entrecomillar(fila->text(0)),
                                   QStringLiteral("Silenciosa,XML"));
    if (!error.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible registrar el Documento!"));
        return;
    }
    MemoDescripcion2->setPlainText(texto);
}

void TfGENEDOCE::TraspasarDocumentoClick(QObject *)
{
    QTreeWidgetItem *fila = FilaSeleccionada(ListView1);
    if (!fila) {
        MensajeSegunSilencio(QStringLiteral("¡Debe seleccionar algún documento electrónico para traspasar!"));
        return;
    }
    const QString ubicacion = fila->text(1);
    if (ubicacion.isEmpty() || !QFileInfo(ubicacion).isFile()) {
        MensajeSegunSilencio(QStringLiteral("¡No se puede traspasar este tipo de documento electrónico!"));
        return;
    }
    const QString titulo = fila->text(0);
    if (!AgregarDocumentoAdjunto(QFileInfo(ubicacion).suffix().toUpper(), TituloPropuesto(ubicacion), ubicacion)) return;
    const QString error = Ejecutar(QStringLiteral("DELETE DOCUTRON") + CondicionRegistro()
                                   + QStringLiteral("    AND Nombre = ") + Entrecomillar(titulo));
    if (!error.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar el registro del Documento!"));
        return;
    }
    delete fila;
    CambiarContador(PaginaDocumentacionElectronica, -1);
}
