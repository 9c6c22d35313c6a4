// The Word document attached to a document header: opened for revision through the document
// program, or made from a template filled with the header's and its lines' values, and stored
// back in BLOBTAB.
#include "genew/modulo/GenemoduImpresion.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/FileDialogs.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include "platform/rtl/Crlf.h"

namespace {

// Fetches the attached document into a work file, or copies a template there, lets the Word hook
// work on it and writes the file back. The header's table name, the text of its first field and
// this object name identify the attachment both when it is read and when it is stored, so the
// three must stay the same on both sides. Field values are gathered for a new document alone; an
// existing one is opened with an empty value text.
const QString kObjeto = QStringLiteral("DocumentoWord");

// Numbers go out with thousands grouping and at most two decimals; a null or zero date becomes an
// empty text, so no meaningless date lands in the document.
QString ValorCampo(const TField &Campo)
{
    switch (Campo.DataType()) {
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        return FormatFloat(QStringLiteral("#,###.##"), Campo.AsFloat());
    case TFieldType::ftDateTime:
        return Campo.IsNull() || Campo.AsDateTime() == 0 ? QString() : Campo.AsString();
    default:
        return Campo.AsString();
    }
}

// The work file of the call: deleted when the call ends, however it ends.
struct ArchivoTrabajo
{
    // Empty means there is nothing to delete. The path is filled either by the stored document's
    // extraction or after the template copy has succeeded.
    QString Path;
    ~ArchivoTrabajo()
    {
        if (!Path.isEmpty()) QFile::remove(Path);
    }
};

} // namespace

namespace genemodu {

// Writes one name=value line per header field, then one "Linea=" line per record, with "|" after
// each of its fields, as in "Linea=Codigo=A1|Cantidad=2|". Lineas may be null, which leaves the
// header's values alone.
QString ValoresDocumentoWord(TDataSet &Cabecera, TDataSet *Lineas)
{
    QString valores;
    for (const TField *f : Cabecera.Fields()) valores += f->FieldName() + u'=' + ValorCampo(*f) + kCRLF;
    if (!Lineas) return valores;
    // The loop moves the caller's own dataset, so its position is kept here and restored at the
    // end if the bookmark is still valid.
    const TBookmark posicion = Lineas->GetBookmark();
    Lineas->First();
    while (!Lineas->Eof()) {
        QString linea = QStringLiteral("Linea=");
        for (const TField *f : Lineas->Fields()) {
            QString valor = ValorCampo(*f);
            // A line break inside a memo would split the record over several lines of the result.
            valor.replace(kCRLF, QStringLiteral("·"));
            linea += f->FieldName() + u'=' + valor + u'|';
        }
        valores += linea + kCRLF;
        Lineas->Next();
    }
    if (Lineas->BookmarkValid(posicion)) Lineas->GotoBookmark(posicion);
    return valores;
}

} // namespace genemodu

void TModuloDatos::CreacionRevisionDocumentoWord(TKRMTable *TablaCabecera, TKRMTable *TablaLineas)
{
    // The first field supplies the key, so a header without fields cannot be served.
    if (!TablaCabecera || TablaCabecera->FieldCount() == 0) return;
    const QString clave = TablaCabecera->Fields().first()->AsString();
    const QString tabla = TablaCabecera->TableName();
    ArchivoTrabajo archivo;
    archivo.Path = GetArchivoEnBLOBTAB(tabla, clave, kObjeto, QString());
    QString valores;
    if (archivo.Path.isEmpty()) {
        QString respuesta;
        ConfirmacionSegunSilencio(
            QStringLiteral("No existe un documento Word adjunto. ¿Desea adjuntar uno nuevo ahora a partir de una plantilla?"),
            QStringLiteral("NO"), respuesta);
        // Any answer but an exact "SI" ends the call with nothing created or stored.
        if (respuesta != QLatin1String("SI")) return;
        OpenDialog1->SetTitle(QStringLiteral("Buscar una plantilla de Word"));
        OpenDialog1->SetFilter(QStringLiteral("Archivos de Word 97-2003 (*.doc)|*.doc|Archivos de Word 2007 (*.docx)|*.docx"));
        if (!OpenDialog1->Execute()) return;
        const QString plantilla = OpenDialog1->FileName();
        QString motivo;
        const QString nombre = NombreTablaTemporal(this, 0, &motivo);
        if (nombre.isEmpty()) throw std::runtime_error(motivo.toStdString());
        // The copy keeps the template's format whatever the case of its name: "carta.docx" gives
        // ".DOCX", "carta.doc" gives ".DOC".
        const QString extension = plantilla.toUpper().contains(QLatin1String(".DOCX")) ? QStringLiteral(".DOCX")
                                                                                      : QStringLiteral(".DOC");
        const QString destino = generuti::UnirRuta(CarpetaTemporal, nombre + extension);
        // Work goes on in a copy, so the chosen template is not the file that gets filled in.
        if (!CopiarArchivo(plantilla, destino))
            throw std::runtime_error(QStringLiteral("No es posible copiar la plantilla %1 en %2").arg(plantilla, destino)
                                         .toStdString());
        archivo.Path = destino;
        valores = genemodu::ValoresDocumentoWord(*TablaCabecera, TablaLineas);
    }
    // Checked before the progress message is shown; the exception still deletes the work file
    // through archivo.
    if (!HooksGenemodu().abrirDocumentoWord) throw ENoDisponible(QStringLiteral("AbrirDocumentoWord"));
    MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Apertura de documento Word"), QStringLiteral("Abriendo documento..."),
                    QString());
    // Its destructor takes the progress message down even if the hook throws. Being declared after
    // archivo, it runs first, and the work file is deleted after that.
    struct Cierre
    {
        ~Cierre() { TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString()); }
    } cierre;
    // Only a document the program worked on and left behind replaces the stored one.
    if (HooksGenemodu().abrirDocumentoWord(archivo.Path, valores) && QFileInfo(archivo.Path).isFile())
        SetArchivoEnBLOBTAB(tabla, clave, kObjeto, QStringLiteral("DOC"), archivo.Path, QString(), QString());
}
