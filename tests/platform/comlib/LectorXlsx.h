/*
 * Unpacks a workbook in memory and turns its sheet, shared strings and styles into plain
 * structures a test can compare. LeerZip is the base: LeerHoja, LeerFormatos and LeerAgrupadas
 * each call it with the file's path, so they share no state, can be called in any order and unpack
 * the archive anew each time. The style index Hoja keeps for a cell is the position of its Formato
 * in the list from LeerFormatos. A file that cannot be opened gives empty results, not an
 * exception; for the sheet, Valida tells that case from an empty one.
 */
#pragma once
// A small reader of .xlsx files for tests: the ZIP container's central directory, one entry
// inflated with zlib, and the first sheet's cells and column widths read with
// QXmlStreamReader. Enough to check what a writer put in a workbook.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstring>

namespace lectorxlsx {

// Little-endian: bytes 50 4B 05 06 give 0x06054b50. The length is not checked, so p + 4 must not
// pass the end of `b`. Reading through uchar keeps bytes from 0x80 up from turning negative.
inline quint32 Le32(const QByteArray &b, qsizetype p)
{
    const auto *u = reinterpret_cast<const uchar *>(b.constData() + p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

inline quint16 Le16(const QByteArray &b, qsizetype p)
{
    const auto *u = reinterpret_cast<const uchar *>(b.constData() + p);
    return quint16(u[0] | u[1] << 8);
}

// The entries of a ZIP archive: name → uncompressed bytes. Empty when it is not a ZIP file.
inline QMap<QString, QByteArray> LeerZip(const QString &archivo)
{
    QMap<QString, QByteArray> out;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return out;
    const QByteArray z = f.readAll();
    qsizetype fin = -1;
    // The end record takes 22 bytes plus a comment of up to 65535, so it is searched backwards
    // from the last place it could start. A file under 22 bytes makes `p` negative and the loop
    // never runs.
    for (qsizetype p = z.size() - 22; p >= 0 && p >= z.size() - 22 - 65535; --p)
        if (Le32(z, p) == 0x06054b50) { fin = p; break; }
    if (fin < 0) return out;
    const int entradas = Le16(z, fin + 10);
    qsizetype p = Le32(z, fin + 16);
    // Stops at the first record without the directory signature, keeping the entries read until
    // then.
    for (int i = 0; i < entradas && p + 46 <= z.size() && Le32(z, p) == 0x02014b50; ++i) {
        const int metodo = Le16(z, p + 10);
        // Held in 64 bits because the ZIP64 field below may replace these 32-bit values.
        quint64 comprimido = Le32(z, p + 20);
        quint64 tamano = Le32(z, p + 24);
        const int lnombre = Le16(z, p + 28), lextra = Le16(z, p + 30), lcoment = Le16(z, p + 32);
        quint64 local = Le32(z, p + 42);
        const QString nombre = QString::fromUtf8(z.mid(p + 46, lnombre));
        // ZIP64 sizes and offset in the extra field
        for (qsizetype e = p + 46 + lnombre; e + 4 <= p + 46 + lnombre + lextra;) {
            const int id = Le16(z, e), len = Le16(z, e + 2);
            if (id == 1) {
                // The ZIP64 field holds just the values whose 32-bit place is all ones, in this
                // fixed order, so `q` advances only past those present. If only the offset is all
                // ones, it is the first eight bytes.
                qsizetype q = e + 4;
                auto le64 = [&](qsizetype x) { return quint64(Le32(z, x)) | quint64(Le32(z, x + 4)) << 32; };
                if (tamano == 0xFFFFFFFFu) { tamano = le64(q); q += 8; }
                if (comprimido == 0xFFFFFFFFu) { comprimido = le64(q); q += 8; }
                if (local == 0xFFFFFFFFu) local = le64(q);
            }
            e += 4 + len;
        }
        // The name and extra lengths come from the local header, since its extra field may differ
        // in length from the directory's. With the header at 0, a 24-byte name and no extra field,
        // the data starts at 54. The sizes stay those of the directory, because a local header may
        // leave them at zero.
        const qsizetype datos = qsizetype(local) + 30 + Le16(z, qsizetype(local) + 26) + Le16(z, qsizetype(local) + 28);
        const QByteArray bruto = z.mid(datos, qsizetype(comprimido));
        if (metodo == 0) {
            out.insert(nombre, bruto);
        } else if (metodo == 8) {
            // Sized from the directory, so a single inflate call has room for the whole entry.
            QByteArray plano(qsizetype(tamano), '\0');
            z_stream s;
            std::memset(&s, 0, sizeof s);
            // Negative window bits select raw deflate: ZIP entries carry no zlib header. The
            // zeroed structure makes zlib use its default allocators.
            inflateInit2(&s, -MAX_WBITS);
            s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bruto.constData()));
            s.avail_in = uInt(bruto.size());
            s.next_out = reinterpret_cast<Bytef *>(plano.data());
            s.avail_out = uInt(plano.size());
            inflate(&s, Z_FINISH);
            inflateEnd(&s);
            out.insert(nombre, plano);
        }
        p += 46 + lnombre + lextra + lcoment;
    }
    return out;
}

// Column letters of a cell reference to a 1-based number ("B3" → 2).
inline int ColumnaDe(const QString &ref)
{
    int c = 0;
    for (QChar ch : ref) {
        if (!ch.isLetter()) break;
        // Base 26 without a zero digit: "AA10" gives 1, then 1 * 26 + 1 = 27, and stops at the
        // digit. A reference with no letters gives 0.
        c = c * 26 + (ch.toUpper().unicode() - 'A' + 1);
    }
    return c;
}

struct Hoja
{
    // True only when the sheet was found and its XML was read to the end without error.
    bool Valida = false;
    // row → column → the cell's text (shared and inline strings resolved, numbers as written)
    QMap<int, QMap<int, QString>> Celdas;
    // column → width
    QMap<int, double> Anchos;
    // row → column → the cell's style index (0 without one)
    QMap<int, QMap<int, int>> Estilos;
    // A cell that is absent and one that is empty both read as an empty string.
    QString Texto(int fila, int columna) const { return Celdas.value(fila).value(columna); }
    // The highest row number with a cell, not a count: cells in rows 1 and 5 alone give 5.
    int Filas() const { return Celdas.isEmpty() ? 0 : Celdas.lastKey(); }
};

inline Hoja LeerHoja(const QString &archivo)
{
    Hoja h;
    const QMap<QString, QByteArray> zip = LeerZip(archivo);
    if (!zip.contains(QStringLiteral("xl/worksheets/sheet1.xml"))) return h;
    // Read before the sheet, whose cells refer to these strings by position. Without that part the
    // list stays empty.
    QStringList compartidas;
    {
        QXmlStreamReader x(zip.value(QStringLiteral("xl/sharedStrings.xml")));
        QString actual;
        bool dentro = false;
        while (!x.atEnd()) {
            x.readNext();
            // One entry may be split into several formatted runs, each with its own text, so they
            // are joined until the entry closes.
            if (x.isStartElement() && x.name() == QLatin1String("si")) { dentro = true; actual.clear(); }
            else if (x.isStartElement() && x.name() == QLatin1String("t") && dentro) actual += x.readElementText();
            else if (x.isEndElement() && x.name() == QLatin1String("si")) { compartidas << actual; dentro = false; }
        }
    }
    QXmlStreamReader x(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
    // The current row, column and type carry over from one element to the next: a value comes
    // after the cell it belongs to.
    int fila = 0, columna = 0;
    QString tipo;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto n = x.name();
        if (n == QLatin1String("col")) {
            const int desde = x.attributes().value(QLatin1String("min")).toInt();
            const int hasta = x.attributes().value(QLatin1String("max")).toInt();
            const double ancho = x.attributes().value(QLatin1String("width")).toDouble();
            // One element can cover several columns: min 2, max 4 and width 12.5 set columns 2, 3
            // and 4.
            for (int c = desde; c <= hasta; ++c) h.Anchos[c] = ancho;
        } else if (n == QLatin1String("row")) {
            fila = x.attributes().value(QLatin1String("r")).toInt();
        } else if (n == QLatin1String("c")) {
            columna = ColumnaDe(x.attributes().value(QLatin1String("r")).toString());
            tipo = x.attributes().value(QLatin1String("t")).toString();
            h.Estilos[fila][columna] = x.attributes().value(QLatin1String("s")).toInt();
            // Entered even without a value, so a cell that has only a style still counts in Filas.
            h.Celdas[fila][columna] = QString();
        } else if (n == QLatin1String("v")) {
            const QString v = x.readElementText();
            // With type "s" the value is a position, so 3 means the fourth shared string; one past
            // the list gives an empty text.
            h.Celdas[fila][columna] = tipo == QLatin1String("s") ? compartidas.value(v.toInt()) : v;
        } else if (n == QLatin1String("t")) {
            h.Celdas[fila][columna] += x.readElementText();
        }
    }
    h.Valida = !x.hasError();
    return h;
}

// A cell format of the workbook (styles.xml's cellXfs) with its font and border resolved.
struct Formato
{
    // The number format's id as stored; its pattern is not looked up.
    int formatoNumerico = 0;
    bool negrita = false;
    QString colorFuente;  // "FF008000"; empty without one
    QString alineado;     // "left", "center", "right"; empty without one
    bool izquierda = false, arriba = false, derecha = false, abajo = false;
    bool Recuadro() const { return izquierda && arriba && derecha && abajo; }
};

// The workbook's cell formats, by style index.
inline QList<Formato> LeerFormatos(const QString &archivo)
{
    // Only an rgb colour is taken, so a font coloured by theme leaves `color` empty.
    struct Fuente { bool negrita = false; QString color; };
    struct Borde { bool l = false, t = false, r = false, b = false; };
    QList<Fuente> fuentes;
    QList<Borde> bordes;
    QList<Formato> out;
    QList<int> fuenteDe, bordeDe;
    QXmlStreamReader x(LeerZip(archivo).value(QStringLiteral("xl/styles.xml")));
    // The enclosing section matters because fonts, borders and xf elements also appear elsewhere
    // in styles.xml, and counting those would shift the positions that the ids refer to.
    QString seccion;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && (x.name() == QLatin1String("fonts") || x.name() == QLatin1String("borders")
                                 || x.name() == QLatin1String("cellXfs")))
            seccion.clear();
        if (!x.isStartElement()) continue;
        const auto n = x.name();
        const auto a = x.attributes();
        if (n == QLatin1String("fonts") || n == QLatin1String("borders") || n == QLatin1String("cellXfs")) seccion = n.toString();
        else if (seccion == QLatin1String("fonts") && n == QLatin1String("font")) fuentes << Fuente();
        else if (seccion == QLatin1String("fonts") && n == QLatin1String("b") && !fuentes.isEmpty()) fuentes.last().negrita = true;
        else if (seccion == QLatin1String("fonts") && n == QLatin1String("color") && !fuentes.isEmpty())
            fuentes.last().color = a.value(QLatin1String("rgb")).toString();
        else if (seccion == QLatin1String("borders") && n == QLatin1String("border")) bordes << Borde();
        else if (seccion == QLatin1String("borders") && !bordes.isEmpty() && a.hasAttribute(QLatin1String("style"))) {
            // A side counts only if it has a style attribute; an empty side element means no line.
            if (n == QLatin1String("left")) bordes.last().l = true;
            else if (n == QLatin1String("top")) bordes.last().t = true;
            else if (n == QLatin1String("right")) bordes.last().r = true;
            else if (n == QLatin1String("bottom")) bordes.last().b = true;
        } else if (seccion == QLatin1String("cellXfs") && n == QLatin1String("xf")) {
            Formato f;
            f.formatoNumerico = a.value(QLatin1String("numFmtId")).toInt();
            // These two lists grow together with `out`, one element per xf, and are resolved by
            // the same index after the loop.
            fuenteDe << a.value(QLatin1String("fontId")).toInt();
            bordeDe << a.value(QLatin1String("borderId")).toInt();
            out << f;
        } else if (seccion == QLatin1String("cellXfs") && n == QLatin1String("alignment") && !out.isEmpty()) {
            // The alignment is a child of its xf, so it belongs to the format added last.
            out.last().alineado = a.value(QLatin1String("horizontal")).toString();
        }
    }
    for (int i = 0; i < out.size(); ++i) {
        // value() gives a default for an id outside the list: not bold, no colour, no borders.
        const Fuente fu = fuentes.value(fuenteDe[i]);
        const Borde b = bordes.value(bordeDe[i]);
        out[i].negrita = fu.negrita;
        out[i].colorFuente = fu.color;
        out[i].izquierda = b.l;
        out[i].arriba = b.t;
        out[i].derecha = b.r;
        out[i].abajo = b.b;
    }
    return out;
}

// The first sheet's merged ranges ("A1:H1"), in their order.
inline QStringList LeerAgrupadas(const QString &archivo)
{
    // Stays empty both for a sheet without merged cells and for a file that cannot be read.
    QStringList out;
    QXmlStreamReader x(LeerZip(archivo).value(QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("mergeCell"))
            out << x.attributes().value(QLatin1String("ref")).toString();
    }
    return out;
}

} // namespace lectorxlsx
