/*
 * Streams one workbook to disk under the control of a small state machine. m_fase records which
 * block is open: creation moves it to Documento, from there to Columnas and back, or to Hoja,
 * which in turn opens and closes Fila. The operations between creation and closing check the phase
 * through Comprobar before touching the workbook, so a call out of order fails without effect.
 * Cell values are converted to numbers where possible and otherwise fall back to EscribirTexto.
 * Output goes to m_temporal, and only a successful CerrarDocumentoMasivo gives it the name in
 * m_archivo.
 */
#include "platform/comlib/bcExcel.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Guid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <xlsxwriter.h>

#include <cmath>

namespace {

QString TextoError(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

// Three numbers separated by `sep` ("dd/mm/yyyy" or "hh:nn:ss"); false when the text is not so.
bool TresNumeros(const QString &texto, QChar sep, int &a, int &b, int &c)
{
    // "31/12/2024" with "/" gives 31, 12 and 2024. "31/12" has two parts and "31//2024" an empty
    // one, so both are refused. Ranges are not checked here: 45/13/2024 passes and is left to the
    // TryEncode functions.
    const QStringList partes = texto.trimmed().split(sep);
    if (partes.size() != 3) return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    a = partes[0].toInt(&ok1);
    b = partes[1].toInt(&ok2);
    c = partes[2].toInt(&ok3);
    return ok1 && ok2 && ok3;
}

} // namespace

bool TbcExcel::PrepararDestino(const QString &NombreArchivo, QString &Archivo, QString &Temporal, QString &msgError)
{
    const QFileInfo destino(NombreArchivo);
    // A name ending in "/" names a folder and has an empty file name, so it is refused along with
    // the empty string.
    if (NombreArchivo.isEmpty() || destino.fileName().isEmpty()) {
        msgError = QStringLiteral("Nombre de archivo no válido: \"%1\".").arg(NombreArchivo);
        return false;
    }
    const QFileInfo carpeta(destino.absolutePath());
    if (!carpeta.isDir() || !carpeta.isWritable()) {
        msgError = QStringLiteral("No se puede escribir en la carpeta \"%1\".").arg(QDir::toNativeSeparators(destino.absolutePath()));
        return false;
    }
    if (destino.exists() && (destino.isDir() || !destino.isWritable())) {
        msgError = QStringLiteral("No se puede reemplazar el archivo \"%1\".").arg(QDir::toNativeSeparators(destino.absoluteFilePath()));
        return false;
    }
    // The workbook is written beside the target under a work name and only takes the target's
    // name once complete: a failed write never leaves a broken or half-replaced file.
    Archivo = destino.absoluteFilePath();
    // Sharing the target's folder keeps the later rename within one file system, and the new GUID
    // keeps two documents being written there from using the same work name.
    Temporal = destino.absolutePath() + QStringLiteral("/.~") + GUIDToStringWithoutBraces(CreateGUID())
        + QStringLiteral(".xlsx");
    return true;
}

bool TbcExcel::InstalarArchivo(const QString &temporal, const QString &archivo, QString &msgError)
{
    // QFile::rename does not overwrite an existing file, so the old target has to go first.
    if (QFileInfo::exists(archivo) && !QFile::remove(archivo)) {
        msgError = QStringLiteral("No se puede reemplazar el archivo \"%1\".").arg(QDir::toNativeSeparators(archivo));
        QFile::remove(temporal);
        return false;
    }
    if (!QFile::rename(temporal, archivo)) {
        msgError = QStringLiteral("No se ha podido grabar el archivo \"%1\".").arg(QDir::toNativeSeparators(archivo));
        QFile::remove(temporal);
        return false;
    }
    return true;
}

TbcExcel::TbcExcel() = default;

TbcExcel::~TbcExcel()
{
    // An object destroyed with a document still open discards it; the target is only written by an
    // explicit close.
    DescartarDocumentoMasivo();
}

// Only forgets the pointers and resets the state. The sheet and formats belong to the workbook and
// are freed by workbook_close, so that call must come first, or the workbook leaks.
void TbcExcel::Liberar()
{
    m_libro = nullptr;
    m_hoja = nullptr;
    m_fFecha = m_fHora = m_fDecimal = m_fEntero = nullptr;
    m_fase = Fase::Ninguna;
    m_fila = 0;
    m_ultimaFila = 0;
}

void TbcExcel::DescartarDocumentoMasivo()
{
    // Makes the call harmless when nothing is open, which the destructor relies on after a normal
    // close.
    if (!m_libro) return;
    // The library only writes at close: the work file is written and removed at once.
    workbook_close(m_libro);
    QFile::remove(m_temporal);
    Liberar();
}

bool TbcExcel::Comprobar(Fase esperada, const char *operacion, QString &msgError) const
{
    // Reads state and changes none, so a refused operation can be followed by the right one.
    if (m_libro && m_fase == esperada) return true;
    msgError = QStringLiteral("Operación %1 fuera de orden en el documento.").arg(QLatin1String(operacion));
    return false;
}

bool TbcExcel::ComprobarCelda(int fila, int columna, QString &msgError) const
{
    if (!Comprobar(Fase::Fila, "AsignarValorCelda", msgError)) return false;
    // Rows are streamed, so a cell can only go into the row now open; the row number the caller
    // repeats is checked against it.
    if (fila != m_fila) {
        msgError = QStringLiteral("La celda de la fila %1 no pertenece a la fila abierta %2.").arg(fila).arg(m_fila);
        return false;
    }
    if (columna < 1 || columna > kMaxColumnas) {
        msgError = QStringLiteral("Número de columna fuera de rango: %1.").arg(columna);
        return false;
    }
    return true;
}

bool TbcExcel::CrearDocumentoMasivo(const QString &NombreArchivo, QString &msgError)
{
    msgError.clear();
    // Tested before PrepararDestino, which would otherwise overwrite the paths of the document
    // already open.
    if (m_libro) {
        msgError = QStringLiteral("Ya hay un documento abierto.");
        return false;
    }
    if (!PrepararDestino(NombreArchivo, m_archivo, m_temporal, msgError)) return false;
    const QByteArray temporal = QFile::encodeName(m_temporal);
    lxw_workbook_options opciones{};
    // Constant memory mode keeps only the current row in memory and flushes it when a later one
    // begins. This is why IniciarFilaMasivo insists on increasing rows.
    opciones.constant_memory = LXW_TRUE;
    // ZIP64 lifts the 4 GB limit of the plain ZIP format, which the sheet's XML could pass with
    // very many rows.
    opciones.use_zip64 = LXW_TRUE;
    m_libro = workbook_new_opt(temporal.constData(), &opciones);
    if (!m_libro) {
        msgError = QStringLiteral("No se ha podido crear el libro \"%1\".").arg(QDir::toNativeSeparators(m_archivo));
        return false;
    }
    m_hoja = workbook_add_worksheet(m_libro, "Hoja1");
    if (!m_hoja) {
        msgError = QStringLiteral("No se ha podido crear la hoja del libro.");
        // The workbook already exists at this point, so it must be closed and its work file
        // removed; after that the object can start a new document.
        DescartarDocumentoMasivo();
        return false;
    }
    m_fFecha = workbook_add_format(m_libro);
    format_set_num_format(m_fFecha, "dd/mm/yyyy");
    m_fHora = workbook_add_format(m_libro);
    format_set_num_format(m_fHora, "hh:mm:ss");
    m_fDecimal = workbook_add_format(m_libro);
    format_set_num_format(m_fDecimal, "General");
    m_fEntero = workbook_add_format(m_libro);
    format_set_num_format(m_fEntero, "0");
    m_fase = Fase::Documento;
    return true;
}

bool TbcExcel::IniciarDatosColumnas(QString &msgError)
{
    msgError.clear();
    if (!Comprobar(Fase::Documento, "IniciarDatosColumnas", msgError)) return false;
    m_fase = Fase::Columnas;
    return true;
}

bool TbcExcel::AsignarAnchoColumnaMasivo(int IndiceColumna, double Ancho, QString &msgError)
{
    msgError.clear();
    if (!Comprobar(Fase::Columnas, "AsignarAnchoColumnaMasivo", msgError)) return false;
    if (IndiceColumna < 1 || IndiceColumna > kMaxColumnas) {
        msgError = QStringLiteral("Número de columna fuera de rango: %1.").arg(IndiceColumna);
        return false;
    }
    // Written as a negation so that NaN, for which every comparison is false, is refused together
    // with negative widths.
    if (!(Ancho >= 0) || Ancho > kMaxAncho) {
        msgError = QStringLiteral("Ancho de columna fuera de rango: %1.").arg(Ancho);
        return false;
    }
    // Callers count columns from 1 and libxlsxwriter from 0: column 1 becomes 0. First and last
    // are the same, so one column is set per call.
    const auto c = lxw_col_t(IndiceColumna - 1);
    const lxw_error e = worksheet_set_column(m_hoja, c, c, Ancho, nullptr);
    if (e != LXW_NO_ERROR) {
        msgError = TextoError(e);
        return false;
    }
    return true;
}

bool TbcExcel::CerrarDatosColumnas(QString &msgError)
{
    msgError.clear();
    if (!Comprobar(Fase::Columnas, "CerrarDatosColumnas", msgError)) return false;
    // Back in Documento, either block may be opened next, including the columns again.
    m_fase = Fase::Documento;
    return true;
}

bool TbcExcel::IniciarDatosHoja(QString &msgError)
{
    msgError.clear();
    if (!Comprobar(Fase::Documento, "IniciarDatosHoja", msgError)) return false;
    m_fase = Fase::Hoja;
    return true;
}

bool TbcExcel::IniciarFilaMasivo(int IndiceFila, QString &msgError)
{
    msgError.clear();
    if (!Comprobar(Fase::Hoja, "IniciarFilaMasivo", msgError)) return false;
    if (IndiceFila < 1 || IndiceFila > kMaxFilas) {
        msgError = QStringLiteral("Número de fila fuera de rango: %1.").arg(IndiceFila);
        return false;
    }
    // With row 5 written last, 5 and 4 are refused while 8 is accepted and leaves 6 and 7 empty.
    // m_ultimaFila starts at 0, so any row in range can be the first.
    if (IndiceFila <= m_ultimaFila) {
        msgError = QStringLiteral("Las filas deben escribirse en orden: la fila %1 sigue a la %2.")
                       .arg(IndiceFila).arg(m_ultimaFila);
        return false;
    }
    m_fila = IndiceFila;
    m_ultimaFila = IndiceFila;
    m_fase = Fase::Fila;
    return true;
}

bool TbcExcel::EscribirTexto(int fila, int columna, const QString &valor, QString &msgError)
{
    // The length is counted in UTF-16 units, so a character outside the basic plane counts as two.
    // The typed cell operations also meet this limit when their value falls back to text.
    if (valor.size() > kMaxTexto) {
        msgError = QStringLiteral("Texto demasiado largo en la fila %1, columna %2.").arg(fila).arg(columna);
        return false;
    }
    if (valor.isEmpty()) return true; // an empty text is an empty cell
    const QByteArray utf8 = valor.toUtf8();
    const lxw_error e = worksheet_write_string(m_hoja, lxw_row_t(fila - 1), lxw_col_t(columna - 1),
                                               utf8.constData(), nullptr);
    if (e != LXW_NO_ERROR) {
        msgError = TextoError(e);
        return false;
    }
    return true;
}

bool TbcExcel::EscribirNumero(int fila, int columna, double valor, lxw_format *formato, QString &msgError)
{
    // Expects a row and column already checked by ComprobarCelda, since 0 would wrap around in
    // these unsigned types.
    const lxw_error e = worksheet_write_number(m_hoja, lxw_row_t(fila - 1), lxw_col_t(columna - 1), valor, formato);
    if (e != LXW_NO_ERROR) {
        msgError = TextoError(e);
        return false;
    }
    return true;
}

bool TbcExcel::AsignarValorCeldaStringMasivo(int IndiceFila, int IndiceColumna, const QString &Valor,
                                             QString &msgError)
{
    msgError.clear();
    if (!ComprobarCelda(IndiceFila, IndiceColumna, msgError)) return false;
    return EscribirTexto(IndiceFila, IndiceColumna, Valor, msgError);
}

bool TbcExcel::AsignarValorCeldaFechaMasivo(int IndiceFila, int IndiceColumna, const QString &Valor,
                                            QString &msgError)
{
    msgError.clear();
    if (!ComprobarCelda(IndiceFila, IndiceColumna, msgError)) return false;
    int d = 0, m = 0, y = 0;
    TDateTime fecha = 0;
    // Serial numbers before 1 March 1900 differ between the two calendars: kept as text.
    if (TresNumeros(Valor, FormatSettings.DateSeparator, d, m, y) && TryEncodeDate(y, m, d, fecha) && fecha >= 61)
        return EscribirNumero(IndiceFila, IndiceColumna, fecha, m_fFecha, msgError);
    return EscribirTexto(IndiceFila, IndiceColumna, Valor, msgError);
}

bool TbcExcel::AsignarValorCeldaHoraMasivo(int IndiceFila, int IndiceColumna, const QString &Valor,
                                           QString &msgError)
{
    msgError.clear();
    if (!ComprobarCelda(IndiceFila, IndiceColumna, msgError)) return false;
    int h = 0, n = 0, s = 0;
    TDateTime hora = 0;
    // Needs all three parts: "12:30" without seconds is stored as text.
    if (TresNumeros(Valor, FormatSettings.TimeSeparator, h, n, s) && TryEncodeTime(h, n, s, 0, hora))
        return EscribirNumero(IndiceFila, IndiceColumna, hora, m_fHora, msgError);
    return EscribirTexto(IndiceFila, IndiceColumna, Valor, msgError);
}

bool TbcExcel::AsignarValorCeldaDecimalMasivo(int IndiceFila, int IndiceColumna, const QString &Valor,
                                              QString &msgError)
{
    msgError.clear();
    if (!ComprobarCelda(IndiceFila, IndiceColumna, msgError)) return false;
    bool ok = false;
    const double v = Valor.trimmed().toDouble(&ok);
    if (ok && std::isfinite(v)) return EscribirNumero(IndiceFila, IndiceColumna, v, m_fDecimal, msgError);
    return EscribirTexto(IndiceFila, IndiceColumna, Valor, msgError);
}

bool TbcExcel::AsignarValorCeldaIntegerMasivo(int IndiceFila, int IndiceColumna, const QString &Valor,
                                              QString &msgError)
{
    msgError.clear();
    if (!ComprobarCelda(IndiceFila, IndiceColumna, msgError)) return false;
    bool ok = false;
    const qlonglong v = Valor.trimmed().toLongLong(&ok);
    // "12.0" and digits beyond the 64-bit range do not convert, so they are kept as text and no
    // digit is lost.
    if (ok) return EscribirNumero(IndiceFila, IndiceColumna, double(v), m_fEntero, msgError);
    return EscribirTexto(IndiceFila, IndiceColumna, Valor, msgError);
}

bool TbcExcel::CerrarFilaMasivo(QString &msgError)
{
    msgError.clear();
    if (!Comprobar(Fase::Fila, "CerrarFilaMasivo", msgError)) return false;
    // m_ultimaFila is deliberately kept: the next row must still come after this one, even if the
    // sheet block is closed and opened again.
    m_fila = 0;
    m_fase = Fase::Hoja;
    return true;
}

bool TbcExcel::CerrarDatosHoja(QString &msgError)
{
    msgError.clear();
    if (!Comprobar(Fase::Hoja, "CerrarDatosHoja", msgError)) return false;
    m_fase = Fase::Documento;
    return true;
}

bool TbcExcel::CerrarDocumentoMasivo(QString &msgError)
{
    msgError.clear();
    if (!m_libro) {
        msgError = QStringLiteral("No hay ningún documento abierto.");
        return false;
    }
    // Documento is the phase in which no block is open. A document with no columns or rows also
    // qualifies and gives an empty sheet.
    const bool completo = m_fase == Fase::Documento;
    if (!completo) {
        msgError = QStringLiteral("El documento no se ha terminado: falta cerrar una fila, la hoja o las columnas.");
        // The unfinished workbook is dropped, not kept for another try, so the caller has to start
        // again from CrearDocumentoMasivo.
        DescartarDocumentoMasivo();
        return false;
    }
    const lxw_error e = workbook_close(m_libro);
    const QString temporal = m_temporal;
    const QString archivo = m_archivo;
    // workbook_close frees the workbook even when it reports an error, so the pointers must be
    // cleared before the result is examined; otherwise the destructor would close it a second
    // time.
    Liberar();
    if (e != LXW_NO_ERROR) {
        msgError = TextoError(e);
        QFile::remove(temporal);
        return false;
    }
    return InstalarArchivo(temporal, archivo, msgError);
}

