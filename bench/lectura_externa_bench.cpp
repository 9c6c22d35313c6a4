// The readers of outside input on the inputs that used to stop them: an XML delivery schedule
// of 800 repeated quantities and dates (41 KB) read as the schedule reader reads it (its
// repetitions numbered, the document parsed once, every value read), against the goal of half
// a second; and a carrier's SOAP reply of 60,000 nested elements inside its result (420 KB),
// refused, against the goal of a second. Prints each time as a ratio to its goal.
#include "bench/RatioReporter.h"
#include "edi/lectura/RepeticionesXML.h"
#include "edi/lectura/ValoresEDI.h"
#include "genew/nucleo/LectorAtributosXML.h"
#include "platform/net/ClienteSOAP.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString Programa()
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><Programa><Numero>X1</Numero><Fecha>2025-03-01</Fecha><Tipo>DELFOR</Tipo>"
                                 "<Articulo>ALT-1</Articulo><Puerta>PUERTA 5</Puerta>");
    for (int i = 1; i <= 800; ++i)
        xml += QStringLiteral("<Cantidad>%1.5</Cantidad><Entrega>%2</Entrega>")
                   .arg(i)
                   .arg(QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate));
    return xml + QStringLiteral("</Programa>");
}

void ProgramaXML(benchmark::State &state)
{
    const QString original = Programa();
    for (auto _ : state) {
        QString xml = original;
        const int cantidades = NumerarRepeticiones(xml, QStringLiteral("Cantidad"), false);
        const int entregas = NumerarRepeticiones(xml, QStringLiteral("Entrega"), false);
        const TLectorAtributosXML lector(QString(), xml);
        double suma = 0;
        for (const char *ruta : {"Programa.Numero", "Programa.Fecha", "Programa.Tipo", "Programa.Articulo", "Programa.Puerta"})
            benchmark::DoNotOptimize(lector.Valor(QString::fromLatin1(ruta), QStringLiteral("Texto")));
        for (int n = 1; n <= cantidades; ++n)
            suma += NumeroEDI(lector.Valor(QStringLiteral("Programa.Cantidad") + QString::number(n), QStringLiteral("Texto"))).value_or(0);
        for (int n = 1; n <= entregas; ++n)
            suma += FechaEDI(lector.Valor(QStringLiteral("Programa.Entrega") + QString::number(n), QStringLiteral("Texto"))).value_or(0);
        benchmark::DoNotOptimize(suma);
    }
    state.SetBytesProcessed(state.iterations() * original.toUtf8().size());
}

void RespuestaSOAPAnidada(benchmark::State &state)
{
    const QByteArray respuesta =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soapenv:Body><trataPeticionReturn>"
        + QByteArray("<a>").repeated(60000) + "x" + QByteArray("</a>").repeated(60000)
        + "</trataPeticionReturn></soapenv:Body></soapenv:Envelope>";
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(LeerRespuestaSOAP(respuesta, QStringLiteral("trataPeticionReturn")));
            state.SkipWithError("the nested reply was read");
        } catch (const ESOAPError &) {
        }
    }
}

BENCHMARK(ProgramaXML)->Unit(benchmark::kMillisecond);
BENCHMARK(RespuestaSOAPAnidada)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!InicializarRepetidas(argc, argv, 5)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double programa = reporter.median("ProgramaXML"), soap = reporter.median("RespuestaSOAPAnidada");
    if (programa >= 0) std::printf("XML schedule of 800 repetitions: %.1f ms\n", programa * 1000);
    if (soap >= 0) std::printf("SOAP reply of 60,000 nested elements refused: %.1f ms\n", soap * 1000);
    InformarRatio("XML schedule of 800 repetitions, time over half a second", programa >= 0 ? programa / 0.5 : -1, 1.0);
    InformarRatio("SOAP reply of 60,000 nested elements, time over a second", soap >= 0 ? soap / 1.0 : -1, 1.0);
    benchmark::Shutdown();
    return 0;
}
