#pragma once
// A small reader of .xlsx files for tests: the ZIP container's central directory, one entry
// inflated with zlib, and the first sheet's cells and column widths read with
// QXmlStreamReader. Enough to check what a writer put in a workbook.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstring>

namespace lectorxlsx {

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
    for (qsizetype p = z.size() - 22; p >= 0 && p >= z.size() - 22 - 65535; --p)
        if (Le32(z, p) == 0x06054b50) { fin = p; break; }
    if (fin < 0) return out;
    const int entradas = Le16(z, fin + 10);
    qsizetype p = Le32(z, fin + 16);
    for (int i = 0; i < entradas && p + 46 <= z.size() && Le32(z, p) == 0x02014b50; ++i) {
        const int metodo = Le16(z, p + 10);
        quint64 comprimido = Le32(z, p + 20);
        quint64 tamano = Le32(z, p + 24);
        const int lnombre = Le16(z, p + 28), lextra = Le16(z, p + 30), lcoment = Le16(z, p + 32);
        quint64 local = Le32(z, p + 42);
        const QString nombre = QString::fromUtf8(z.mid(p + 46, lnombre));
        // ZIP64 sizes and offset in the extra field
        for (qsizetype e = p + 46 + lnombre; e + 4 <= p + 46 + lnombre + lextra;) {
            const int id = Le16(z, e), len = Le16(z, e + 2);
            if (id == 1) {
                qsizetype q = e + 4;
                auto le64 = [&](qsizetype x) { return quint64(Le32(z, x)) | quint64(Le32(z, x + 4)) << 32; };
                if (tamano == 0xFFFFFFFFu) { tamano = le64(q); q += 8; }
                if (comprimido == 0xFFFFFFFFu) { comprimido = le64(q); q += 8; }
                if (local == 0xFFFFFFFFu) local = le64(q);
            }
            e += 4 + len;
        }
        const qsizetype datos = qsizetype(local) + 30 + Le16(z, qsizetype(local) + 26) + Le16(z, qsizetype(local) + 28);
        const QByteArray bruto = z.mid(datos, qsizetype(comprimido));
        if (metodo == 0) {
            out.insert(nombre, bruto);
        } else if (metodo == 8) {
            QByteArray plano(qsizetype(tamano), '\0');
            z_stream s;
            std::memset(&s, 0, sizeof s);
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
        c = c * 26 + (ch.toUpper().unicode() - 'A' + 1);
    }
    return c;
}

struct Hoja
{
    bool Valida = false;
    // row → column → the cell's text (shared and inline strings resolved, numbers as written)
    QMap<int, QMap<int, QString>> Celdas;
    // column → width
    QMap<int, double> Anchos;
    // row → column → the cell's style index (0 without one)
    QMap<int, QMap<int, int>> Estilos;
    QString Texto(int fila, int columna) const { return Celdas.value(fila).value(columna); }
    int Filas() const { return Celdas.isEmpty() ? 0 : Celdas.lastKey(); }
};

inline Hoja LeerHoja(const QString &archivo)
{
    Hoja h;
    const QMap<QString, QByteArray> zip = LeerZip(archivo);
    if (!zip.contains(QStringLiteral("xl/worksheets/sheet1.xml"))) return h;
    QStringList compartidas;
    {
        QXmlStreamReader x(zip.value(QStringLiteral("xl/sharedStrings.xml")));
        QString actual;
        bool dentro = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == QLatin1String("si")) { dentro = true; actual.clear(); }
            else if (x.isStartElement() && x.name() == QLatin1String("t") && dentro) actual += x.readElementText();
            else if (x.isEndElement() && x.name() == QLatin1String("si")) { compartidas << actual; dentro = false; }
        }
    }
    QXmlStreamReader x(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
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
            for (int c = desde; c <= hasta; ++c) h.Anchos[c] = ancho;
        } else if (n == QLatin1String("row")) {
            fila = x.attributes().value(QLatin1String("r")).toInt();
        } else if (n == QLatin1String("c")) {
            columna = ColumnaDe(x.attributes().value(QLatin1String("r")).toString());
            tipo = x.attributes().value(QLatin1String("t")).toString();
            h.Estilos[fila][columna] = x.attributes().value(QLatin1String("s")).toInt();
            h.Celdas[fila][columna] = QString();
        } else if (n == QLatin1String("v")) {
            const QString v = x.readElementText();
            h.Celdas[fila][columna] = tipo == QLatin1String("s") ? compartidas.value(v.toInt()) : v;
        } else if (n == QLatin1String("t")) {
            h.Celdas[fila][columna] += x.readElementText();
        }
    }
    h.Valida = !x.hasError();
    return h;
}

} // namespace lectorxlsx
