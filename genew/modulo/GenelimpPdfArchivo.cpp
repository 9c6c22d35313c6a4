// The file of the print engine's PDF writer. Object numbers are fixed before anything is
// written: 1 the catalog, 2 the page tree, 3 to 10 the fonts F1 to F8, then page by page its
// pictures, its content stream and its dictionary. Every line end outside the content streams
// is a single line feed; content lines end with CR LF, all counted in the stream's /Length.
// The cross-reference entries are 20 bytes each, and "%%EOF" closes the file without a line
// feed. The file is written beside its target and takes its name only once complete.
#include "genew/modulo/GenelimpPdf.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenelimpPdfSintaxis.h"

#include <QDir>
#include <QSaveFile>

#include <vector>

using namespace genelimppdf;

namespace {

constexpr int kCatalogo = 1;
constexpr int kArbolPaginas = 2;
constexpr int kPrimeraFuente = 3;
constexpr int kFuentes = 8;

// Writes the file and keeps each object's offset; the first failure is kept by QSaveFile,
// whose commit then fails.
class Salida
{
public:
    explicit Salida(QSaveFile &archivo) : m_archivo(archivo) {}

    void Escribir(const QByteArray &bytes)
    {
        if (m_archivo.write(bytes) == bytes.size()) m_posicion += bytes.size();
        else m_fallo = true;
    }
    void Objeto(int numero, const QByteArray &texto)
    {
        Inicio(numero);
        Escribir(texto);
        Fin();
    }
    void Inicio(int numero)
    {
        if (size_t(numero) >= m_posiciones.size()) m_posiciones.resize(size_t(numero) + 1);
        m_posiciones[size_t(numero)] = m_posicion;
        Escribir(QByteArray::number(numero) + " 0 obj\n");
    }
    void Fin() { Escribir("\nendobj\n"); }
    qint64 Posicion() const { return m_posicion; }
    qint64 PosicionObjeto(int numero) const { return m_posiciones.at(size_t(numero)); }
    bool Fallo() const { return m_fallo; }

private:
    QSaveFile &m_archivo;
    qint64 m_posicion = 0;
    std::vector<qint64> m_posiciones;
    bool m_fallo = false;
};

QByteArray Referencia(int numero)
{
    return QByteArray::number(numero) + " 0 R";
}

// Ten digits with leading zeros, more when the offset does not fit.
QByteArray Desplazamiento(qint64 posicion)
{
    return QByteArray::number(posicion).rightJustified(10, '0');
}

[[noreturn]] void ErrorArchivo(const QString &archivo, const QString &motivo)
{
    throw EFCreateError(QStringLiteral("Cannot create file \"") + QDir::toNativeSeparators(archivo)
                        + QStringLiteral("\". ") + motivo);
}

} // namespace

void TPdfVectorialWriter::SaveToFile(const QString &FileName) const
{
    // Object numbers, assigned afresh on every save.
    int siguiente = kPrimeraFuente + kFuentes;
    for (const auto &pagina : FPages) {
        for (const auto &imagen : pagina->Images) imagen->ObjectID = siguiente++;
        pagina->ContentObjectID = siguiente++;
        pagina->PageObjectID = siguiente++;
    }
    const int tamano = siguiente;

    QSaveFile archivo(FileName);
    if (!archivo.open(QIODevice::WriteOnly)) ErrorArchivo(FileName, archivo.errorString());
    Salida s(archivo);
    s.Escribir("%PDF-1.4\n%GENELIMP vector PDF\n");
    s.Objeto(kCatalogo, "<< /Type /Catalog /Pages " + Referencia(kArbolPaginas) + " >>");
    QByteArray hijos;
    for (const auto &pagina : FPages) hijos += Referencia(pagina->PageObjectID) + ' ';
    s.Objeto(kArbolPaginas, "<< /Type /Pages /Kids [" + hijos + "] /Count " + QByteArray::number(FPages.size())
                                + " >>");
    QByteArray fuentes;
    for (int f = 1; f <= kFuentes; ++f) {
        const int numero = kPrimeraFuente + f - 1;
        s.Objeto(numero, "<< /Type /Font /Subtype /Type1 /BaseFont /" + FuenteBase(f)
                             + " /Encoding /WinAnsiEncoding >>");
        fuentes += " /F" + QByteArray::number(f) + ' ' + Referencia(numero);
    }
    const QByteArray recursosFuentes = "<< /Font <<" + fuentes + " >>";

    for (const auto &pagina : FPages) {
        QByteArray xobjetos;
        for (const auto &imagen : pagina->Images) {
            s.Inicio(imagen->ObjectID);
            s.Escribir("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(imagen->Width) + " /Height "
                       + QByteArray::number(imagen->Height)
                       + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Length "
                       + QByteArray::number(imagen->Data.size()) + " >>\nstream\n");
            s.Escribir(imagen->Data);
            s.Escribir("\nendstream");
            s.Fin();
            xobjetos += '/' + imagen->Name.toLatin1() + ' ' + Referencia(imagen->ObjectID) + ' ';
        }
        QByteArray contenido;
        for (const QByteArray &linea : pagina->Content) contenido += linea + "\r\n";
        s.Objeto(pagina->ContentObjectID, "<< /Length " + QByteArray::number(contenido.size()) + " >>\nstream\n"
                                              + contenido + "endstream");
        QByteArray recursos = recursosFuentes;
        if (!pagina->Images.empty()) recursos += " /XObject << " + xobjetos + " >>";
        recursos += " >>";
        s.Objeto(pagina->PageObjectID, "<< /Type /Page /Parent " + Referencia(kArbolPaginas) + " /MediaBox [0 0 "
                                           + Real(pagina->WidthPt) + ' ' + Real(pagina->HeightPt)
                                           + "] /Resources " + recursos + " /Contents "
                                           + Referencia(pagina->ContentObjectID) + " >>");
    }

    const qint64 xref = s.Posicion();
    QByteArray tabla = "xref\n0 " + QByteArray::number(tamano) + "\n0000000000 65535 f \n";
    for (int n = 1; n < tamano; ++n) tabla += Desplazamiento(s.PosicionObjeto(n)) + " 00000 n \n";
    s.Escribir(tabla);
    s.Escribir("trailer << /Size " + QByteArray::number(tamano) + " /Root " + Referencia(kCatalogo) + " >>\nstartxref\n"
               + QByteArray::number(xref) + "\n%%EOF");
    if (s.Fallo() || !archivo.commit()) ErrorArchivo(FileName, archivo.errorString());
}
