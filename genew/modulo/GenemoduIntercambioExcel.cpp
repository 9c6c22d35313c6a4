// Records exported to a spreadsheet through the suite's workbook writer TbcExcel: one sheet,
// one column per field (fields whose Tag is 999 are left out), title rows of the fields'
// names in words, a row per record and, with lines, a block per header. The first refusal of
// the writer ends the export with its reason and leaves no file.
#include "genew/modulo/Genemodu.h"

#include "genew/datos/KRMCeldaExcel.h"
#include "genew/modulo/GenemoduIntercambio.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiCaracteres.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/comlib/bcExcel.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/FileDialogs.h"

#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

using genemodu::RecorridoRegistros;

namespace {

constexpr int kTagExcluido = 999;

// A refusal of the writer, with its reason.
struct FalloLibro : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Turns the writer's result into an exception, so a run of calls needs no check after each one.
// msgError is taken by reference and read only after the call in the first argument has filled it;
// taken by value, it could be copied while still empty.
void Comprobar(bool Correcto, const QString &msgError)
{
    // The reason travels as UTF-8, and the export's handler decodes it with fromUtf8, so accents
    // survive.
    if (!Correcto) throw FalloLibro(msgError.toStdString());
}

// A field's place in this list decides its column, so an excluded field leaves no gap. The
// pointers are the data set's own: ask for a new list after moving the data set instead of keeping
// an old one.
QList<const TField *> CamposExportados(const TDataSet &DataSet)
{
    QList<const TField *> campos;
    for (const TField *f : DataSet.Fields())
        if (f->Tag() != kTagExcluido) campos << f;
    return campos;
}

// The width of a field's column; 0 keeps the default.
double AnchoColumna(const TField *Campo)
{
    const TFieldType t = Campo->DataType();
    double ancho = 0;
    // A string of size 30 gets width 30, and one longer than kMaxAncho is cut to it below. Types
    // not named here stay at 0.
    if (t == TFieldType::ftFloat || t == TFieldType::ftBCD) ancho = 15;
    else if (t == TFieldType::ftDateTime || t == TFieldType::ftDate || t == TFieldType::ftTime
             || t == TFieldType::ftInteger || t == TFieldType::ftSmallint)
        ancho = 10;
    else if (t == TFieldType::ftString) ancho = Campo->Size();
    else if (krmexcel::EsMemo(Campo)) ancho = 40;
    return std::min(ancho, TbcExcel::kMaxAncho);
}

bool EsBinario(const TField *Campo)
{
    return Campo->IsBlob() && !krmexcel::EsMemo(Campo);
}

// Writes the rows of one sheet in sequence. m_fila counts the rows written so far and is raised
// before use, so the first row is 1 and titles, headers and lines share one numbering. The writer
// is only referenced and must outlive this object.
class LibroRegistros
{
public:
    explicit LibroRegistros(TbcExcel &Excel) : m_x(Excel) {}

    // To be called before the sheet's data is begun, since the column definitions come ahead of
    // the rows in a worksheet. Columns count from 1: Campos[0] is column 1.
    void Anchos(const QList<const TField *> &Campos)
    {
        Comprobar(m_x.IniciarDatosColumnas(m_error), m_error);
        for (int i = 0; i < Campos.size(); ++i)
            if (const double ancho = AnchoColumna(Campos[i]); ancho > 0)
                Comprobar(m_x.AsignarAnchoColumnaMasivo(i + 1, ancho, m_error), m_error);
        Comprobar(m_x.CerrarDatosColumnas(m_error), m_error);
    }

    void Titulos(const QList<const TField *> &Campos)
    {
        Comprobar(m_x.IniciarFilaMasivo(++m_fila, m_error), m_error);
        for (int i = 0; i < Campos.size(); ++i)
            Comprobar(m_x.AsignarValorCeldaStringMasivo(
                          m_fila, i + 1, TModuloDatos::GetMsgIdioma(SepararPalabras(Campos[i]->FieldName())), m_error),
                      m_error);
        Comprobar(m_x.CerrarFilaMasivo(m_error), m_error);
    }

    // A header row leaves the cells of binary fields empty; a line row writes them as text.
    void Fila(const QList<const TField *> &Campos, bool Cabecera)
    {
        Comprobar(m_x.IniciarFilaMasivo(++m_fila, m_error), m_error);
        // The column comes from the field's position, not from the cells written, so a skipped
        // binary cell leaves its column empty and later values stay under their titles.
        for (int i = 0; i < Campos.size(); ++i) {
            const TField *f = Campos[i];
            if (EsBinario(f)) {
                if (!Cabecera) Comprobar(m_x.AsignarValorCeldaStringMasivo(m_fila, i + 1, f->AsString(), m_error), m_error);
                continue;
            }
            Comprobar(krmexcel::EscribirCelda(m_x, m_fila, i + 1, f, m_error), m_error);
        }
        Comprobar(m_x.CerrarFilaMasivo(m_error), m_error);
    }

private:
    TbcExcel &m_x;
    QString m_error;
    int m_fila = 0;
};

// Only the exact answer "SI" counts as consent; an empty or different answer is a no.
bool EsSiExcel(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

// The module's save dialog for one choice, given back with the title and filter it had.
bool ElegirLibro(TSaveDialog &Dialogo, const QString &Propuesto, QString &Archivo)
{
    // The dialog belongs to the module and serves other uses, so its title and filter are kept
    // here and put back whether or not a file was chosen.
    const QString titulo = Dialogo.Title(), filtro = Dialogo.Filter();
    Dialogo.SetTitle(TModuloDatos::GetMsgIdioma(QStringLiteral("Introducir el Nombre del Fichero de Excel")));
    Dialogo.SetFileName(Propuesto + QStringLiteral(".xlsx"));
    Dialogo.SetFilter(TModuloDatos::GetMsgIdioma(QStringLiteral("Archivos Excel (*.xlsx)|*.XLSX|Todos los Archivos (*.*)")));
    const bool elegido = Dialogo.Execute();
    Archivo = Dialogo.FileName();
    Dialogo.SetTitle(titulo);
    Dialogo.SetFilter(filtro);
    return elegido;
}

} // namespace

void TModuloDatos::ExportarRegistrosAExcel(TDataSet *DataSetCab, TDataSet *DataSetLin, const QString &NombreFichero,
                                           const QString &Opciones)
{
    // 1.
    if (DataSetLin && !DataSetLin->Active()) DataSetLin = nullptr;
    // Options are looked for as case-sensitive substrings, so their order and separators don't
    // matter.
    const bool sinDialogo = Opciones.contains(QLatin1String("SinDialogo"));
    if (!DataSetCab || !DataSetCab->Active()) {
        if (!sinDialogo) MensajeSegunSilencio(QStringLiteral("¡La tabla o consulta debe estar activada previamente!"));
        return;
    }
    // 2.
    QString archivo = NombreFichero;
    if (!sinDialogo && !ElegirLibro(*SaveDialog1, NombreFichero, archivo)) return;
    // The name up to its first dot must not be empty: ".xlsx" ends the export here, while
    // "ventas.norte.xlsx" yields "ventas" and goes on.
    if (QFileInfo(archivo).fileName().section(u'.', 0, 0).isEmpty()) return;
    // Done before the existence check, so that the question is about the file really written.
    // "ventas.xls" becomes "ventas.xls.xlsx"; "VENTAS.XLSX" stays as it is.
    if (!archivo.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) archivo += QStringLiteral(".xlsx");
    if (QFileInfo::exists(archivo) && !EsSiExcel(QStringLiteral("El archivo ya existe. ¿Desea remplazarlo?"))) return;
    // 3.
    TbcExcel excel;
    const bool progreso = !Opciones.contains(QLatin1String("Silenciosa"));
    bool progresoAbierto = false;
    // Can be called twice: the flag lets "OFF" go out only after an "ON". The handler relies on
    // this when closing the workbook fails after the progress was already closed.
    const auto cerrarProgreso = [&] {
        if (progresoAbierto) MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
        progresoAbierto = false;
    };
    try {
        QString msgError;
        Comprobar(excel.CrearDocumentoMasivo(archivo, msgError), msgError);
        // Lives until the end of the try block, so it is gone before the failure message or the
        // closing question appears.
        CursorEspera espera;
        bool titulos = true;
        if (!sinDialogo && !Opciones.contains(QLatin1String("SinFormatoCampos")))
            titulos = EsSiExcel(QStringLiteral("¿Desea incluir la definición del formato de los campos?"));
        // 4.
        if (progreso) {
            MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Exportar a Excel"), QStringLiteral("Procesando..."), QString());
            progresoAbierto = true;
        }
        // Serves only the widths and the single title row, both written before the walk starts
        // moving the data set.
        const QList<const TField *> camposCab = CamposExportados(*DataSetCab);
        LibroRegistros libro(excel);
        // 5.
        if (!DataSetLin) libro.Anchos(camposCab);
        // 6. and 7.
        Comprobar(excel.IniciarDatosHoja(msgError), msgError);
        // Without lines, one title row heads the sheet; with lines, the titles are repeated inside
        // each header's block.
        if (!DataSetLin && titulos) libro.Titulos(camposCab);
        RecorridoRegistros cabeceras(DataSetCab);
        // The words of the progress text are translated once, not the text of every record.
        const QString exportando = progreso ? GetMsgIdioma(QStringLiteral("Exportando")) + u' ' : QString();
        const QString de = progreso ? u' ' + GetMsgIdioma(QStringLiteral("de")) + u' ' : QString();
        const QString total = progreso ? QString::number(DataSetCab->RecordCount()) : QString();
        const QString titulo = progreso ? GetMsgIdioma(QStringLiteral("Exportar a Excel")) : QString();
        int numero = 0;
        // Moving a table may make its fields anew (a TKRMTable reopens, a detail follows its
        // master): each row reads the fields the dataset has then.
        for (cabeceras.Primero(); !cabeceras.Fin(); cabeceras.Siguiente()) {
            if (progreso) MostrarProgreso(QString(), titulo, exportando + QString::number(++numero) + de + total, QString());
            if (DataSetLin && titulos) libro.Titulos(CamposExportados(*DataSetCab));
            // With titles, a header with two lines takes five rows: its titles, the header, the
            // line titles and two lines. The next block starts on the sixth, with no blank row
            // between.
            libro.Fila(CamposExportados(*DataSetCab), true);
            if (!DataSetLin) continue;
            if (titulos) libro.Titulos(CamposExportados(*DataSetLin));
            // Nothing here filters the lines: the block holds whatever DataSetLin offers at this
            // moment, so it must already follow the current header.
            RecorridoRegistros lineas(DataSetLin);
            for (lineas.Primero(); !lineas.Fin(); lineas.Siguiente()) libro.Fila(CamposExportados(*DataSetLin), false);
        }
        // 8.
        cerrarProgreso();
        // Sheet first, then document. Both stay inside the try, so a failure on closing also
        // discards the file.
        Comprobar(excel.CerrarDatosHoja(msgError), msgError);
        Comprobar(excel.CerrarDocumentoMasivo(msgError), msgError);
    } catch (const std::exception &e) {
        // Reached by any standard exception, such as one thrown while moving the data sets, not
        // just by the writer's refusals. The document is discarded before the user is told.
        excel.DescartarDocumentoMasivo();
        cerrarProgreso();
        if (!sinDialogo)
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el archivo!. Motivo: ") + QString::fromUtf8(e.what()));
        return;
    }
    // 9.
    if (sinDialogo) return;
    // The path goes in as a parameter, so the text to translate is the same for every file.
    if (!EsSiExcel(GetMsgIdioma(QStringLiteral("El resultado ha sido guardado en $Fichero"), QStringLiteral("Fichero=") + archivo)
              + QStringLiteral(". ") + QStringLiteral("¿Desea abrir el archivo y visualizar su contenido?")))
        return;
    if (!AbrirConProgramaDelUsuario(archivo)) MensajeSegunSilencio(QStringLiteral("¡Imposible ejecutar la aplicación!"));
}
