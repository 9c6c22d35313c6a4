// libFuzzer entry: any bytes as the reply file of each LROE request, loaded through its reply
// binding and read record by record as the reply processor reads them. It must load or be
// refused with EXMLBindingError; any other exception, a crash or a hang is a fault.
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0.h"
#include "fiscal/bindings/LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0.h"
#include "fiscal/bindings/LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// Joining the five strings makes each getter run on the loaded record; the joined text is
// discarded. It is a template because each reply binding brings its own classes for the id and the
// situation.
template <class IDFactura, class Situacion>
void Leer(IDFactura *id, Situacion *s)
{
    (void)(id->SerieFactura() + id->NumFactura() + s->EstadoRegistro() + s->CodigoErrorRegistro()
           + s->DescripcionErrorRegistroES());
}

// Loading and walking the records share one try block, so a refusal raised by a getter while the
// records are read counts the same as one raised by the loader. An exception of another type
// passes through and stops the fuzzer.
template <class FCargar, class FRegistros>
void Cargar(const QString &Archivo, FCargar cargar, FRegistros registros)
{
    try {
        registros(cargar(Archivo));
    } catch (const XMLBinding::EXMLBindingError &) {
    }
}

// Serves the four ConSG replies, where the invoice id sits one level down, under Identificador().
// The two SinSG replies hold it directly in the record, under different getters, so they have
// their own lambdas below.
template <class T>
void ConSG(const std::shared_ptr<T> &r)
{
    auto *lista = r->Registros();
    for (int i = 0; i < lista->Count(); ++i)
        Leer(lista->Registro(i)->Identificador()->IDFactura(), lista->Registro(i)->SituacionRegistro());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An input of exactly 65536 bytes is still tried.
    if (size > 64 * 1024)
        return 0;
    // The process id keeps fuzzers running in parallel from overwriting each other's file. The
    // name is built once and the file is reused for every input of the process.
    static const QString archivo = QDir::temp().filePath(QStringLiteral("lroe_reply_fuzz_%1.xml").arg(QCoreApplication::applicationPid()));
    {
        // The inner block closes the file, and so flushes it, before the loaders open it by name.
        QFile f(archivo);
        // Without Truncate, a 20-byte input after a 900-byte one would keep 880 bytes of the
        // earlier reply.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    namespace R140A = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2;
    namespace R140B = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0;
    namespace R140S = LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1;
    namespace R240A = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1;
    namespace R240B = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0;
    namespace R240S = LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1;
    // The same bytes go to all six loaders. Cargar() absorbs each refusal, so a reply that fits
    // only the last binding still reaches it.
    Cargar(archivo, &R140A::LoadLROEPF140IngresosConFacturaConSGAltaRespuesta, [](const auto &r) { ConSG(r); });
    Cargar(archivo, &R140B::LoadLROEPF140IngresosConFacturaConSGAnulacionRespuesta, [](const auto &r) { ConSG(r); });
    Cargar(archivo, &R240A::LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta, [](const auto &r) { ConSG(r); });
    Cargar(archivo, &R240B::LoadLROEPJ240FacturasEmitidasConSGAnulacionRespuesta, [](const auto &r) { ConSG(r); });
    Cargar(archivo, &R140S::LoadLROEPF140IngresosConFacturaSinSGAltaModifRespuesta, [](const auto &r) {
        auto *lista = r->Registros();
        for (int i = 0; i < lista->Count(); ++i) Leer(lista->Registro(i)->IDIngreso(), lista->Registro(i)->SituacionRegistro());
    });
    Cargar(archivo, &R240S::LoadLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta, [](const auto &r) {
        auto *lista = r->Registros();
        for (int i = 0; i < lista->Count(); ++i) Leer(lista->Registro(i)->IDFactura(), lista->Registro(i)->SituacionRegistro());
    });
    return 0;
}
