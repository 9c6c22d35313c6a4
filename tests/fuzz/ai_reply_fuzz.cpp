// libFuzzer entry: any bytes as the AI service's answer to a question, read whole. It must
// come back read, with token counts from 0 to 2^31, or refused with EOpenAIClient; any other
// exception, a crash or a hang is a fault.
#include "genew/ia/OpenAIClient.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    // The warnings of counts that do not read are expected; they need not fill the log.
    static const bool silencio = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return true;
    }();
    (void)silencio;
    try {
        const auto r = TOpenAIClient::LeerRespuestaPregunta(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        if (r.TokensEntrada < 0 || r.TokensEntrada > (qint64(1) << 31) || r.TokensSalida < 0 || r.TokensSalida > (qint64(1) << 31))
            std::abort();
        (void)TOpenAIClient::ExtraerBloqueSQL(r.Texto);
    } catch (const EOpenAIClient &) {
    }
    return 0;
}
