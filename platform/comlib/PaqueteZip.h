#pragma once
// TPaqueteZip: a zip package (an Office Open XML document) read through libzip. Its parts are
// read whole, up to a size limit, and a copy of the package can be written with some parts
// replaced: every other part keeps its stored (compressed) bytes as they are.
//
// Errors raise std::runtime_error with a Spanish text that names the file.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

struct zip;

class TPaqueteZip
{
public:
    // Opens the package for reading; a missing file or one that is no zip package raises.
    explicit TPaqueteZip(const QString &Archivo);
    ~TPaqueteZip();
    TPaqueteZip(const TPaqueteZip &) = delete;
    TPaqueteZip &operator=(const TPaqueteZip &) = delete;

    QStringList Partes() const;
    bool Contiene(const QString &Parte) const;
    // The part's uncompressed bytes; a part larger than kTamanoMaximoParte raises.
    QByteArray Leer(const QString &Parte) const;

    // Writes the package to Destino (which must not be the package's own file) with the given
    // parts' bytes replaced; Destino is complete when this returns, or removed when it raises.
    void GuardarCopia(const QString &Destino, const QHash<QString, QByteArray> &Reemplazos) const;

    static constexpr qint64 kTamanoMaximoParte = 64 * 1024 * 1024;

private:
    QString m_archivo;
    zip *m_zip = nullptr;
};
