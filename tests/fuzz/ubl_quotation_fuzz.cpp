// libFuzzer entry: any bytes as a supplier's UBL quotation file, read into its header's and
// lines' values as the offer import takes them (attached files written next to it, in a
// folder of the run). It must come back read or with its "Error:" text; any exception, a
// crash or a hang is a fault.
#include "platform/comlib/bcQBX.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    static QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("Oferta.xml"));
    {
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TbcQBX::TDocumentoUBLLeido documento;
    (void)TbcQBX::LeerDocumentoOfertaUBL(archivo, documento);
    return 0;
}
