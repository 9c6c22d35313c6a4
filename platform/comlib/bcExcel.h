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
