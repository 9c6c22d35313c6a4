#pragma once
// TbcExcel: the suite's spreadsheet writer. Its bulk ("Masivo") operations write one .xlsx
// workbook with one sheet, streaming rows to disk in order, so that memory stays bounded
// whatever the number of rows:
//
//   CrearDocumentoMasivo(file)
//   IniciarDatosColumnas; AsignarAnchoColumnaMasivo(col, width) …; CerrarDatosColumnas
//   IniciarDatosHoja
//     IniciarFilaMasivo(row); AsignarValorCelda…Masivo(row, col, text) …; CerrarFilaMasivo
//   CerrarDatosHoja
//   CerrarDocumentoMasivo
//
// Rows and columns are numbered from 1. Cell values arrive as texts: dates "dd/mm/yyyy" and
// times "hh:nn:ss" with the regional separators, decimals with "." and integers as digits;
// they are stored as numbers with a date, time, decimal or integer format. A value that does
// not read as its kind is stored as text. Every operation returns success and, on failure, the
// reason in msgError; a failed operation leaves the document as it was.
//
// CrearDocumento_2 writes a formatted workbook in one call from three texts in the bracketed
// notation of NotacionExcel.h:
//
//   Estilos   { Fuentes: [ {Nombre, Tamanio, Negrita, Cursiva, Subrayado, Color "AARRGGBB"} … ],
//               Rellenos: [ {Patron "Ninguno" | "Solido", Color} … ],
//               Bordes: [ {Izquierda, Arriba, Derecha, Abajo: 0 | 1} … ],
//               FormatosCelda: [ {IdFormatoNumerico (built-in id 0 to 49), IdFuente, IdRelleno,
//                                 IdBorde, Alineado "Izquierda" | "Centro" | "Derecha"} … ] }
//   Datos     { Celdas: [ {Id "B7", Valor "text", Estilo n} … ] }
//   Opciones  { CeldasAgrupadas: [ {Desde "A1", Hasta "H1"} … ], ColumnasAutoFit: true }
//
// Lists are referred to by position from 0. A merged range keeps the value and cell format of
// its first cell. Fitted columns take the width of their longest text outside merged ranges.
// Every cell value is written as text. A text that does not read, a reference out of range or
// an unwritable file gives false, the reason in msgError and no file.
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class TbcExcel
{
public:
    TbcExcel();
    ~TbcExcel();
    TbcExcel(const TbcExcel &) = delete;
    TbcExcel &operator=(const TbcExcel &) = delete;

    bool CrearDocumentoMasivo(const QString &NombreArchivo, QString &msgError);
    bool IniciarDatosColumnas(QString &msgError);
    bool AsignarAnchoColumnaMasivo(int IndiceColumna, double Ancho, QString &msgError);
    bool CerrarDatosColumnas(QString &msgError);
    bool IniciarDatosHoja(QString &msgError);
    bool IniciarFilaMasivo(int IndiceFila, QString &msgError);
    bool AsignarValorCeldaStringMasivo(int IndiceFila, int IndiceColumna, const QString &Valor,
                                       QString &msgError);
    bool AsignarValorCeldaFechaMasivo(int IndiceFila, int IndiceColumna, const QString &Valor,
                                      QString &msgError);
    bool AsignarValorCeldaHoraMasivo(int IndiceFila, int IndiceColumna, const QString &Valor,
                                     QString &msgError);
    bool AsignarValorCeldaDecimalMasivo(int IndiceFila, int IndiceColumna, const QString &Valor,
                                        QString &msgError);
    bool AsignarValorCeldaIntegerMasivo(int IndiceFila, int IndiceColumna, const QString &Valor,
                                        QString &msgError);
    bool CerrarFilaMasivo(QString &msgError);
    bool CerrarDatosHoja(QString &msgError);
    // Writes the file; the document is finished whatever the result.
    bool CerrarDocumentoMasivo(QString &msgError);

    bool CrearDocumento_2(const QString &NombreArchivo, const QString &Estilos, const QString &Datos,
                          const QString &Opciones, QString &msgError);

    // Drops an unfinished document without writing its file.
    void DescartarDocumentoMasivo();
    bool DocumentoAbierto() const { return m_libro != nullptr; }

    // Limits of the format.
    static constexpr int kMaxFilas = 1048576;
    static constexpr int kMaxColumnas = 16384;
    static constexpr int kMaxTexto = 32767;
    static constexpr double kMaxAncho = 255;

private:
    enum class Fase { Ninguna, Documento, Columnas, Hoja, Fila };

    bool Comprobar(Fase esperada, const char *operacion, QString &msgError) const;
    bool ComprobarCelda(int fila, int columna, QString &msgError) const;
    bool EscribirTexto(int fila, int columna, const QString &valor, QString &msgError);
    bool EscribirNumero(int fila, int columna, double valor, lxw_format *formato, QString &msgError);
    void Liberar();
    // The absolute target and the work name beside it under which the workbook is written;
    // false when the target's folder cannot take it.
    static bool PrepararDestino(const QString &NombreArchivo, QString &Archivo, QString &Temporal, QString &msgError);
    // The finished work file takes the target's name (replacing it); removed on failure.
    static bool InstalarArchivo(const QString &Temporal, const QString &Archivo, QString &msgError);

    lxw_workbook *m_libro = nullptr;
    lxw_worksheet *m_hoja = nullptr;
    lxw_format *m_fFecha = nullptr;
    lxw_format *m_fHora = nullptr;
    lxw_format *m_fDecimal = nullptr;
    lxw_format *m_fEntero = nullptr;
    QString m_archivo;
    QString m_temporal;
    Fase m_fase = Fase::Ninguna;
    int m_fila = 0;        // row open with IniciarFilaMasivo
    int m_ultimaFila = 0;  // last row opened, rows go in increasing order
};
