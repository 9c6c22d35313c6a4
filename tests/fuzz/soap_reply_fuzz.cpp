// libFuzzer entry: any bytes as the answer of a SOAP call, read as a text result and as an
// element tree. The answer must come back read or refused with ESOAPError (a fault
// included); any other exception, a crash or a hang is a fault.
#include "platform/net/ClienteSOAP.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The answers of the carriers' ports are limited to 1 MB; the search needs far less.
    if (size > 64 * 1024)
        return 0;
    const QByteArray respuesta(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &elemento : {QStringLiteral("trataPeticionReturn"), QStringLiteral("Body")}) {
        try {
            (void)LeerRespuestaSOAP(respuesta, elemento);
        } catch (const ESOAPError &) {
        }
        try {
            (void)LeerElementoSOAP(respuesta, elemento);
        } catch (const ESOAPError &) {
        }
    }
    return 0;
}
