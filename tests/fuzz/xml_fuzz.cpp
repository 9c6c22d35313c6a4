// libFuzzer entry: any bytes as an XML document received from outside, read as the XML
// delivery-schedule reader and the platform order import read it before anything is stored:
// the schedule's repetitions numbered, the document parsed once, and the values of their
// paths, of a path's records by number and by condition, read through the strict readings of
// numbers and dates. A document that does not read must be refused with EXMLDocError; any
// other exception, a crash or a hang is a fault.
#include "edi/lectura/RepeticionesXML.h"
#include "edi/lectura/ValoresEDI.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/LectorAtributosXML.h"

#include <cstddef>
#include <cstdint>

namespace {

void Programa(QString Xml)
{
    const int cantidades = NumerarRepeticiones(Xml, QStringLiteral("Cantidad"), false);
    const int entregas = NumerarRepeticiones(Xml, QStringLiteral("Entrega"), false);
    NumerarRepeticiones(Xml, QStringLiteral("Q"), true);
    const TLectorAtributosXML lector(QString(), Xml);
    for (const char *ruta : {"Programa.Numero", "Programa.Fecha", "Programa.Tipo", "Programa.Articulo", "Programa.Puerta"})
        (void)lector.Valor(QString::fromLatin1(ruta), QStringLiteral("Texto"));
    (void)FechaEDI(lector.Valor(QStringLiteral("Programa.Fecha"), QStringLiteral("Texto")));
    for (int n = 1; n <= qMin(cantidades, 200); ++n)
        (void)NumeroEDI(lector.Valor(QStringLiteral("Programa.Cantidad") + QString::number(n), QStringLiteral("Texto")));
    for (int n = 1; n <= qMin(entregas, 200); ++n)
        (void)FechaEDI(lector.Valor(QStringLiteral("Programa.Entrega") + QString::number(n), QStringLiteral("Texto")));
    (void)lector.Valor(QStringLiteral("R.Q1"), QStringLiteral("v"));
}

void Pedido(const QString &Xml)
{
    const TLectorAtributosXML lector(QString(), Xml);
    const QString p = QStringLiteral("Pedido.InfoGeneral.");
    (void)lector.Valor(p + QStringLiteral("Numeros.NumeroTramitador"), QStringLiteral("Texto"));
    (void)lector.Valor(p + QStringLiteral("Entidades.Tramitador.ListIdentificadores"), QStringLiteral("Texto"),
                       QStringLiteral("Identificador"), QStringLiteral("tipo=NIF"), 0);
    const QString l = QStringLiteral("Pedido.ListLineas");
    for (int i = 1; i <= 64; ++i) {
        const QString articulo = lector.Valor(l, QStringLiteral("Texto"), QStringLiteral("Linea.ListArticulos.ArticuloID"),
                                              QStringLiteral("tipo=CODIGO_VENDEDOR"), i);
        const QString cantidad = lector.Valor(l, QStringLiteral("Texto"), QStringLiteral("Linea.Cantidad"), QString(), i);
        (void)NumeroEDI(cantidad);
        (void)lector.Valor(l, QStringLiteral("Texto"), QStringLiteral("Linea.ListDescuentosCargos.DescuentoCargo.Porcentaje"),
                           QStringLiteral("tipo=TD|secuencia=1"), i);
        if (articulo.isEmpty() && cantidad.isEmpty()) break;
    }
    (void)lector.Registros(QStringLiteral("Pedido"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString xml = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        Programa(xml);
    } catch (const EXMLDocError &) {
    }
    try {
        Pedido(xml);
    } catch (const EXMLDocError &) {
    }
    return 0;
}
