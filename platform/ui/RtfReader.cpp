/*
 * Turns RTF into plain text in one forward pass. Leer splits the input into braces, backslash
 * controls and plain bytes; Control parses what follows a backslash and Palabra acts on control
 * words. Bytes in the document's code page wait in m_bytes until Volcar decodes them into m_texto,
 * which must happen before anything else is appended or the text would come out of order.
 */
#include "platform/ui/RtfReader.h"

#include "platform/rtl/Cp1252.h"

#include <QSet>
#include <QStringDecoder>

#include <vector>

namespace rtf {

namespace {

// Destinations whose content is no text of the document.
const QSet<QByteArray> &DestinosOmitidos()
{
    static const QSet<QByteArray> destinos = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable",
        "revtbl", "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
        "datastore", "latentstyles", "fldinst", "objdata", "footnote", "annotation", "filetbl",
        "pgdsctbl", "nonshppict", "shpinst", "userprops", "defchp", "defpap", "mmathPr"};
    return destinos;
}

// The state that a brace group inherits from its parent and that its closing brace undoes.
struct Grupo
{
    bool omitir = false;
    int uc = 1; // fallback characters after "\uN"
};

class Lector
{
public:
    explicit Lector(const QByteArray &documento) : m_doc(documento) {}

    QString Leer()
    {
        const qsizetype n = m_doc.size();
        while (m_pos < n) {
            const char c = m_doc.at(m_pos);
            if (c == '{') {
                Volcar();
                m_pila.push_back(m_grupo);
                // Fallback characters don't reach across a brace, so a pending count ends here and
                // at the closing one.
                m_saltar = 0;
                ++m_pos;
            } else if (c == '}') {
                Volcar();
                // A closing brace too many finds the stack empty and keeps the current state, so
                // reading goes on.
                if (!m_pila.empty()) {
                    m_grupo = m_pila.back();
                    m_pila.pop_back();
                }
                m_saltar = 0;
                ++m_pos;
            } else if (c == '\\') {
                ++m_pos;
                Control();
            } else if (c == '\r' || c == '\n') {
                // Bare line breaks merely wrap the RTF source; those of the text come from control
                // words or a backslash before the break.
                ++m_pos;
            } else {
                Byte(c);
                ++m_pos;
            }
        }
        Volcar();
        return m_texto;
    }

private:
    static bool EsLetra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool EsDigito(char c) { return c >= '0' && c <= '9'; }

    // A character of the document in its code page (a fallback one is skipped).
    void Byte(char c)
    {
        // The count goes down even in an omitted group. An escape such as "\'e9" arrives here as
        // one byte and so uses up one fallback character, not four.
        if (m_saltar > 0) {
            --m_saltar;
            return;
        }
        if (!m_grupo.omitir) m_bytes.append(c);
    }

    void Caracter(char16_t u)
    {
        if (m_saltar > 0) {
            --m_saltar;
            return;
        }
        if (m_grupo.omitir) return;
        Volcar();
        m_texto.append(QChar(u));
    }

    // Unlike Caracter, a break is never taken as a fallback character and leaves m_saltar alone.
    void Salto(char16_t u)
    {
        Volcar();
        if (!m_grupo.omitir) m_texto.append(QChar(u));
    }

    // The bytes collected so far, decoded in the document's code page.
    void Volcar()
    {
        if (m_bytes.isEmpty()) return;
        // Decoding a whole run keeps multi-byte characters together: in code page 65001,
        // "\'c3\'a9" is one letter and its bytes mean nothing apart.
        m_texto += Decodificar(m_bytes);
        m_bytes.clear();
    }

    QString Decodificar(const QByteArray &bytes) const
    {
        if (m_paginaCodigos == 1252 || m_paginaCodigos <= 0) return Cp1252::decode(bytes);
        if (m_paginaCodigos == 65001) return QString::fromUtf8(bytes);
        // Other code pages are tried under two names, for instance "windows-1250" and then
        // "CP1250"; if the decoder knows neither, the bytes are read as Windows-1252.
        QStringDecoder decodificador(QByteArray("windows-") + QByteArray::number(m_paginaCodigos));
        if (!decodificador.isValid())
            decodificador = QStringDecoder(QByteArray("CP") + QByteArray::number(m_paginaCodigos));
        if (!decodificador.isValid()) return Cp1252::decode(bytes);
        return decodificador.decode(bytes);
    }

    static int Hex(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Entered with m_pos just after the backslash; leaves it after the whole control, including
    // its parameter and delimiter.
    void Control()
    {
        const qsizetype n = m_doc.size();
        if (m_pos >= n) return;
        const char c = m_doc.at(m_pos);
        if (EsLetra(c)) {
            const qsizetype inicio = m_pos;
            while (m_pos < n && EsLetra(m_doc.at(m_pos))) ++m_pos;
            const QByteArray palabra = m_doc.mid(inicio, m_pos - inicio);
            bool conParametro = false;
            qint64 parametro = 0;
            bool negativo = false;
            // A minus sign belongs to the word only when a digit follows; otherwise it stays in
            // the input as text.
            if (m_pos < n && m_doc.at(m_pos) == '-' && m_pos + 1 < n && EsDigito(m_doc.at(m_pos + 1))) {
                negativo = true;
                ++m_pos;
            }
            while (m_pos < n && EsDigito(m_doc.at(m_pos))) {
                conParametro = true;
                // Digits past the limit are consumed but no longer counted. The value stays at or
                // below 999999999, which fits the later conversions to int.
                if (parametro < 100000000) parametro = parametro * 10 + (m_doc.at(m_pos) - '0');
                ++m_pos;
            }
            if (negativo) parametro = -parametro;
            // One space ends the control word and is no text; a second one is.
            if (m_pos < n && m_doc.at(m_pos) == ' ') ++m_pos;
            Palabra(palabra, conParametro, parametro);
            return;
        }
        ++m_pos;
        switch (c) {
        case '\'': {
            if (m_pos + 1 < n) {
                const int alto = Hex(m_doc.at(m_pos)), bajo = Hex(m_doc.at(m_pos + 1));
                // "\'e9" gives 14 * 16 + 9 = 233. If either digit is not hexadecimal, m_pos stays
                // put and both characters are read as ordinary input.
                if (alto >= 0 && bajo >= 0) {
                    m_pos += 2;
                    Byte(char(alto * 16 + bajo));
                }
            }
            break;
        }
        case '\\':
        case '{':
        case '}': Byte(c); break;
        case '~': Caracter(0x00A0); break;
        case '_': Caracter(0x2011); break;
        // Omits the rest of the current group; groups opened inside it copy the flag, and its
        // closing brace restores the parent's.
        case '*': m_grupo.omitir = true; break;
        case '\r':
        case '\n': Salto(u'\n'); break;
        default: break; // "\-" optional hyphen and other symbols without text
        }
    }

    void Palabra(const QByteArray &palabra, bool conParametro, qint64 parametro)
    {
        if (DestinosOmitidos().contains(palabra)) {
            m_grupo.omitir = true;
            return;
        }
        // Skipped by length because the data may contain braces or backslashes that would upset
        // the group stack. A length beyond the end stops at the end.
        if (palabra == "bin") {
            // Binary data: that many bytes belong to the control word.
            if (conParametro && parametro > 0) m_pos = qMin(m_doc.size(), m_pos + qsizetype(parametro));
            return;
        }
        if (palabra == "ansicpg" && conParametro) {
            // Bytes already collected belong to the previous code page and must be decoded before
            // it changes.
            Volcar();
            m_paginaCodigos = int(parametro);
        } else if (palabra == "ansi") {
            m_paginaCodigos = 1252;
        } else if (palabra == "mac") {
            m_paginaCodigos = 10000;
        } else if (palabra == "pc") {
            m_paginaCodigos = 437;
        } else if (palabra == "pca") {
            m_paginaCodigos = 850;
        } else if (palabra == "uc" && conParametro) {
            m_grupo.uc = int(qMax<qint64>(0, parametro));
        } else if (palabra == "u" && conParametro) {
            const qint64 unidad = parametro < 0 ? parametro + 65536 : parametro;
            if (m_saltar > 0) m_saltar = 0;
            if (!m_grupo.omitir) {
                Volcar();
                m_texto.append(QChar(char16_t(unidad & 0xFFFF)));
            }
            m_saltar = m_grupo.uc;
        } else if (palabra == "par" || palabra == "line" || palabra == "page" || palabra == "sect"
                   || palabra == "row") {
            Salto(u'\n');
        } else if (palabra == "tab" || palabra == "cell" || palabra == "nestcell") {
            Salto(u'\t');
        } else if (palabra == "emdash") {
            Caracter(0x2014);
        } else if (palabra == "endash") {
            Caracter(0x2013);
        } else if (palabra == "bullet") {
            Caracter(0x2022);
        } else if (palabra == "lquote") {
            Caracter(0x2018);
        } else if (palabra == "rquote") {
            Caracter(0x2019);
        } else if (palabra == "ldblquote") {
            Caracter(0x201C);
        } else if (palabra == "rdblquote") {
            Caracter(0x201D);
        } else if (palabra == "emspace" || palabra == "enspace" || palabra == "qmspace") {
            Caracter(u' ');
        }
    }

    // A reference, not a copy: the document must outlive the reader, as it does in PlainText.
    const QByteArray &m_doc;
    qsizetype m_pos = 0;
    Grupo m_grupo;
    std::vector<Grupo> m_pila;
    int m_saltar = 0;
    int m_paginaCodigos = 1252;
    QByteArray m_bytes;
    QString m_texto;
};

} // namespace

QString PlainText(const QByteArray &document)
{
    return Lector(document).Leer();
}

} // namespace rtf
