#pragma once
// The export filters of a report: the texts placed on the generated pages written as a text
// file (items in lines, each at its column), a delimited text file (the items of a line joined
// by the separator) or an HTML document (each item where it was on the page). A file is
// written whole or not at all; a file that cannot be written raises EQRImpresion.
#include <QList>
#include <QObject>
#include <QString>

class TQRPrinter;
struct TQRTextoPagina;

// The texts of a page in lines: texts whose tops are within a few pixels share a line; each
// line runs left to right.
QList<QList<TQRTextoPagina>> QRLineasPagina(QList<TQRTextoPagina> Textos);

class TQRExportFilter : public QObject
{
    Q_OBJECT
public:
    explicit TQRExportFilter(QObject *Owner = nullptr);
    virtual void Export(const TQRPrinter &Paginas, const QString &Archivo) const;

protected:
    virtual QByteArray Contenido(const TQRPrinter &Paginas) const = 0;
};

class TQRAsciiExportFilter : public TQRExportFilter
{
    Q_OBJECT
public:
    using TQRExportFilter::TQRExportFilter;
    // Report pixels per character column.
    static constexpr int PixelesPorCaracter = 8;

protected:
    QByteArray Contenido(const TQRPrinter &Paginas) const override;
};

class TQRCSVFilter : public TQRExportFilter
{
    Q_OBJECT
public:
    using TQRExportFilter::TQRExportFilter;
    QString Separator() const { return m_separator; }
    void SetSeparator(const QString &Separador) { m_separator = Separador; }

protected:
    QByteArray Contenido(const TQRPrinter &Paginas) const override;

private:
    QString m_separator = QStringLiteral(",");
};

class TQRHTMLDocumentFilter : public TQRExportFilter
{
    Q_OBJECT
public:
    using TQRExportFilter::TQRExportFilter;

protected:
    QByteArray Contenido(const TQRPrinter &Paginas) const override;
};
