// TfCCOMCEPA: the exchange file "PROVARTI.TXT" of every supplier-article terms row, one
// line each, every field followed by the general parameters' separator, in Windows-1252 with
// CR LF line ends. The export writes through a save-file, so that a failed write leaves the
// previous file whole; the import only adds terms rows and checks every line before it
// writes it.
#include "purchasing/Ccomcepa.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/TextEncoding.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>

#include <iterator>

namespace {

// The fields of a line, in the order of the file's layout.
const char *const kCcomcepaLayout[] = {"CodigoProveedor", "CodigoArticulo", "CodigoAlternativo", "Descripcion",
                                       "DescripcionAmpliada", "PrecioCompra", "DtoLinea1", "DtoLinea2",
                                       "DtoLinea3", "CuentaCompras", "NumeroPlano"};
// Counted from the layout, so the export loop and the import's line check stay in step. Adding a
// name changes both, and files written with the former 11 fields are then refused.
constexpr int kCcomcepaCamposLinea = int(std::size(kCcomcepaLayout));
const QString kCcomcepaFichero = QStringLiteral("PROVARTI.TXT");

// A line break inside a value would cut the record in two when the file is split into lines. The
// breaks are removed without a replacement, so "a", CR LF, "b" becomes "ab".
QString CcomcepaSinSaltos(QString Texto)
{
    return Texto.remove(u'\r').remove(u'\n');
}

// The file's bytes as text: a byte-order mark names its encoding, else it is Windows-1252.
QString CcomcepaDecodificar(const QByteArray &Bytes)
{
    if (Bytes.startsWith("\xEF\xBB\xBF")) return decodeText(Bytes, TextEncoding::Utf8Bom);
    if (Bytes.startsWith("\xFF\xFE")) return decodeText(Bytes, TextEncoding::Utf16LE);
    if (Bytes.startsWith("\xFE\xFF")) return decodeText(Bytes, TextEncoding::Utf16BE);
    return Cp1252::decode(Bytes);
}

// Holds a flag true for the life of a block and clears it on every way out, early returns and
// exceptions included. It sets false rather than the earlier value, so it must not be nested on
// one flag.
struct CcomcepaBandera
{
    bool &b;
    explicit CcomcepaBandera(bool &x) : b(x) { b = true; }
    ~CcomcepaBandera() { b = false; }
};

// Qt stacks override cursors, so each set needs its restore; tying them to a scope keeps the pair
// together when an exception passes.
struct CcomcepaCursorEspera
{
    CcomcepaCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CcomcepaCursorEspera() { QApplication::restoreOverrideCursor(); }
};

// A missing module, a missing parameter and a failed read all give the same result, an empty
// string.
QString CcomcepaSeparador()
{
    try {
        if (ModuloDatos && ModuloDatos->ParamGeneralesCaracterSeparadorASCII)
            return ModuloDatos->ParamGeneralesCaracterSeparadorASCII->AsString();
    } catch (const std::exception &) {
    }
    return QString();
}

} // namespace

// Reads the record Especificacion stands on and does not move it. A null field still writes its
// separator, so positions hold: with "|", a row having only supplier 12 and article A1 starts
// "12|A1|" and carries 11 separators in all.
QString TfCCOMCEPA::LineaExportacion(const QString &Separador) const
{
    QString linea;
    for (const char *n : kCcomcepaLayout) {
        const TField *f = Especificacion->FieldByName(QString::fromLatin1(n));
        QString valor;
        if (!f->IsNull()) {
            if (f->DataType() == TFieldType::ftFloat)
                valor = FloatToStr(f->AsFloat());
            else
                valor = f->AsString();
        }
        linea += valor + Separador;
    }
    // Stripped after joining, so the rule covers every field at once; the caller adds the real
    // line end afterwards.
    return CcomcepaSinSaltos(linea);
}

void TfCCOMCEPA::pbExportarClick(QObject *)
{
    if (!ModuloDatos || !ModuloDatos->SaveDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.SaveDialog1"));
    QByteArray contenido;
    {
        // Covers the whole block, dialog included, and ends before the repaint below, which would
        // otherwise find cell drawing still switched off.
        CcomcepaBandera exportando(EsExportacionDatos);
        const QString separador = CcomcepaSeparador();
        // Both tables are normally restricted to the current row's pair; without this the loop
        // would export that pair alone.
        for (TKRMTable *t : {Especificacion, EspecificacionRango}) t->CancelRange();
        {
            // Scoped to the gathering of the text, so the normal cursor is back before the save
            // dialog opens.
            CcomcepaCursorEspera espera;
            QString texto;
            for (Especificacion->First(); !Especificacion->Eof(); Especificacion->Next())
                texto += LineaExportacion(separador) + kCRLF;
            contenido = Cp1252::encode(texto);
        }
        // Puts back the restriction to the current pair that was lifted for the full pass.
        SituarRangoEspecificacion();
        TSaveDialog *d = ModuloDatos->SaveDialog1;
        d->SetFilter(QStringLiteral("Archivos de Texto (*.TXT)|*.TXT|Todos los Archivos (*.*)|*.*"));
        d->SetTitle(QStringLiteral("Introducir el Nombre del Fichero de Texto"));
        d->SetFileName(kCcomcepaFichero);
        if (!d->Execute()) return;
        QSaveFile archivo(d->FileName());
        // The order matters: commit, which replaces the target, is reached only after a complete
        // write. If an earlier step fails, the pending data is discarded when the object is
        // destroyed.
        const bool escrito =
            archivo.open(QIODevice::WriteOnly) && archivo.write(contenido) == contenido.size() && archivo.commit();
        if (!escrito)
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el fichero ") + d->FileName() + QStringLiteral("!"));
    }
    DBGrid1->viewport()->update();
}

// Works in two passes: the whole line is converted into a list first, and only then is a row
// appended from it. Refused text and a failed post both return false, without telling them apart.
bool TfCCOMCEPA::ImportarLinea(const QString &Linea, const QString &Separador)
{
    QStringList valores = Linea.split(Separador);
    // Every field is followed by the separator: a line of the layout has one item more, empty.
    // Any other count means a value held the separator, and every later value would be shifted.
    if (valores.size() != kCcomcepaCamposLinea + 1 || !valores.last().isEmpty()) return false;
    // Drops the empty item after the last separator, so that index i means the same field here and
    // in the layout.
    valores.removeLast();
    qint64 proveedor = 0;
    // The supplier code must be a whole number, blanks around it allowed; the article code only
    // has to be non-empty and is taken as written.
    if (!TryStrToInt64(valores[0].trimmed(), proveedor) || valores[1].isEmpty()) return false;
    // Every value is checked before the row is begun: a refused value leaves nothing half written.
    QList<Variant> convertidos;
    for (int i = 0; i < kCcomcepaCamposLinea; ++i) {
        const TField *f = Especificacion->FieldByName(QString::fromLatin1(kCcomcepaLayout[i]));
        const QString &v = valores[i];
        if (v.isEmpty()) {
            // Mirrors the export, which writes a null field as nothing between separators.
            convertidos << Variant::null();
        } else if (i == 0) {
            convertidos << Variant(proveedor);
        } else if (dynamic_cast<const TNumericField *>(f)) {
            double d = 0;
            if (!TryStrToFloat(v.trimmed(), d)) return false;
            convertidos << Variant(d);
        } else {
            // The length is checked only where the field declares a size; a size of 0 lets any
            // length through.
            if (f->Size() > 0 && v.size() > f->Size()) return false;
            convertidos << Variant(v);
        }
    }
    try {
        Especificacion->Append();
        // Null values are skipped rather than assigned, so those fields keep whatever the new
        // record starts with.
        for (int i = 0; i < kCcomcepaCamposLinea; ++i)
            if (!convertidos[i].isNull()) Especificacion->FieldByName(QString::fromLatin1(kCcomcepaLayout[i]))->SetValue(convertidos[i]);
        Especificacion->Post();
    } catch (const std::exception &) {
        // Takes the table out of insert state so the next line can append; a failure of the cancel
        // itself is swallowed and the line still counts as failed.
        try {
            Especificacion->Cancel();
        } catch (const std::exception &) {
        }
        return false;
    }
    return true;
}

void TfCCOMCEPA::pbImportarClick(QObject *)
{
    QString respuesta;
    ConfirmacionSegunSilencio(
        QStringLiteral("¿Realmente desea importar especificaciones proveedor/artículo de un fichero de texto (ASCII)?"),
        QStringLiteral("NO"), respuesta);
    // The answer starts empty, so anything other than an explicit "SI" abandons the import.
    if (respuesta != QLatin1String("SI")) return;
    if (!ModuloDatos || !ModuloDatos->OpenDialog1) throw ENoDisponible(QStringLiteral("TModuloDatos.OpenDialog1"));
    {
        CcomcepaBandera importando(EsImportacionDatos);
        QStringList lineas;
        TOpenDialog *d = ModuloDatos->OpenDialog1;
        d->SetFilter(QString());
        d->SetFileName(kCcomcepaFichero);
        if (d->Execute()) {
            QFile archivo(d->FileName());
            // Tested before reading, so an oversized file is never loaded into memory. The list of
            // lines then stays empty and the loop below has nothing to do.
            if (archivo.size() > kMaxBytesImportacion) {
                MensajeSegunSilencio(QStringLiteral("¡El fichero ") + d->FileName()
                                     + QStringLiteral(" es demasiado grande para importarlo!"));
            } else if (archivo.open(QIODevice::ReadOnly)) {
                lineas = CcomcepaDecodificar(archivo.readAll()).split(u'\n');
                // Splitting at LF and then removing one trailing CR accepts both CR LF and plain
                // LF files.
                for (QString &l : lineas)
                    if (l.endsWith(u'\r')) l.chop(1);
                // A file that ends with a line end yields one empty item after it. Only that one
                // is removed; other blank lines reach ImportarLinea and are refused.
                if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
            }
        }
        // An empty separator cannot delimit fields, so "|" stands in for it.
        const QString separador = CcomcepaSeparador().isEmpty() ? QStringLiteral("|") : CcomcepaSeparador();
        CcomcepaCursorEspera espera;
        for (TKRMTable *t : {Especificacion, EspecificacionRango}) t->CancelRange();
        for (const QString &linea : lineas) {
            if (ImportarLinea(linea, separador)) continue;
            QString seguir;
            ConfirmacionSegunSilencio(QStringLiteral("¡Imposible grabar la especificacion. Proveedor: ")
                                          + ObtenerElemento(0, linea, separador) + QStringLiteral(" Artículo: ")
                                          + ObtenerElemento(1, linea, separador) + QStringLiteral("!. ¿Desea continuar?"),
                                      QStringLiteral("NO"), seguir);
            // Stopping only ends the loop: rows posted from earlier lines stay in the table.
            if (seguir != QLatin1String("SI")) break;
        }
    }
    // Runs after the block, with the import flag cleared and the cursor restored, and also when
    // the dialog was cancelled, so the pivot is reloaded in every case that gets this far.
    CargarEspecificaciones(pbImportar);
}
