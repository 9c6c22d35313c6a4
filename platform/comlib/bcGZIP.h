#pragma once
// TbcGZIP: the suite library's gzip files (RFC 1952) through zlib. Never throws; callers make
// one object per call.
#include <QString>

class TbcGZIP
{
public:
    // Writes the gzip-compressed copy of the source file to the target path. Resultado is empty
    // on success, else a text beginning "Error:".
    void ComprimirArchivo(const QString &pathArchivo, const QString &pathArchivoDestino, QString &Resultado);
    // Writes the decompressed copy of a gzip file (its members one after another) to the
    // target path. A file that is not gzip, or is damaged or cut short, gives a text beginning
    // "Error:" and no target file.
    void DescomprimirArchivo(const QString &pathArchivo, const QString &pathArchivoDestino, QString &Resultado);
};
