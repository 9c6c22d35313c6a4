// libFuzzer entry: any bytes as a customer's order file, read as the EDIFACT, X12, VDA 4905
// and NexMart readers read it before anything is stored: its units, the interchange check,
// and every value the usual instructions locate, through the strict readings of numbers,
// whole numbers and dates. A unit or value that does not read must refuse the file with
// TRechazoFicheroEDI; a number read must be finite, any other exception, a crash or a hang is
// a fault.
#include "edi/lectura/RegistrosNexMart.h"
#include "edi/lectura/UnidadesEDI.h"
#include "edi/lectura/ValoresEDI.h"
#include "platform/rtl/Cp1252.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const char *const kEdifact = "[CABECERA]\nNumeroMensaje=BGM.3.1\nFechaMensaje=BGM.4.1\nFormatoMensaje=UNH.3.1\n"
                             "[LINEAS_CABECERA]\nCodigoAlternativo=LIN.4.1\nSuPedido=RFF.2.2\nUltimoAlbaran=RFF.2.2\n"
                             "[LINEAS_LINEAS]\nCantidad=QTY.2.2\nFechaEntrega=DTM.2.2\n";
const char *const kX12 = "[CABECERA]\nNumeroMensaje=BEG.4.1\nFechaMensaje=BEG.6.1\n[LINEAS_CABECERA]\nCodigoArticulo=PO1.8.1\n"
                         "[LINEAS_LINEAS]\nPrecio=PO1.5.1\nCantidad=PO1.3.1\nFechaEntrega=DTM.3.1\n";
const char *const kVda = "[CABECERA]\nNumeroMensaje=511.4.5\nFechaMensaje=511.9.6\n[LINEAS_CABECERA]\nCodigoAlternativo=512.4.6\n"
                         "[LINEAS_LINEAS]\nCantidad=513.4.5.9.5.14.5.19.5\nFechaEntrega=514.4.6.10.6.16.6.22.6\n";
const char *const kNexMart = "[CABECERA]\nNumeroMensaje=HDR.2\nFechaMensaje=HDR.3\n[LINEAS]\nCodigoEAN=POS.2\nCantidad=POS.3\n"
                             "Precio=PRI.2\nFechaEntrega=DTM.2\n";

// The value read as its field reads it.
void LeerValor(const QString &Campo, const QString &Valor, const QString &Formato, bool Vda)
{
    if (Campo.startsWith(QLatin1String("Fecha"))) {
        (void)(Vda ? FechaVda(Valor) : FechaEDI(Valor, Formato, true));
    } else if (Campo == QLatin1String("UltimoAlbaran")) {
        (void)EnteroEDI(Valor);
    } else if (Campo == QLatin1String("Cantidad") || Campo == QLatin1String("Precio")) {
        const std::optional<double> n = NumeroEDI(Valor);
        if (n && !std::isfinite(*n)) std::abort();
    } else {
        ComprobarAnchoEDI(Campo, Valor, kAnchoCodigoAlternativoEDI, Valor.left(80), QString());
    }
}

template <class FUnidades, class FValor>
void Leer(const QStringList &Lineas, const char *Instrucciones, FUnidades unidades, FValor valor, bool Edifact, bool Vda)
{
    const QList<TInstruccionEDI> instrucciones = LeerInstruccionesEDI(QString::fromLatin1(Instrucciones));
    try {
        const QStringList u = unidades(Lineas);
        if (Edifact) ComprobarIntercambioEdifact(u);
        for (const QString &unidad : u)
            for (const TInstruccionEDI &i : instrucciones) {
                if (!unidad.startsWith(i.Etiqueta)) continue;
                const QString v = valor(unidad, i);
                if (v.isEmpty()) continue;
                if (Vda && i.Seccion == QLatin1String("LINEAS_LINEAS"))
                    for (int k = 0; k < 8; ++k)
                        LeerValor(i.Campo, TramoVda(unidad, i.Numeros.value(2 * k), i.Numeros.value(2 * k + 1)), QString(), true);
                else
                    LeerValor(i.Campo, v, Edifact ? FormatoFechaEdifact(unidad, i) : QString(), false);
            }
    } catch (const TRechazoFicheroEDI &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 16 * 1024)
        return 0;
    // The file as its readers take it: Windows-1252 lines at CR LF, LF or CR.
    QString texto = Cp1252::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    QStringList lineas = texto.split(u'\n');
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();

    Leer(lineas, kEdifact, [](const QStringList &l) { return UnidadesEdifact(l, true); }, &ValorEdifact, true, false);
    Leer(lineas, kX12, [](const QStringList &l) { return UnidadesX12(l, true); }, &ValorX12, false, false);
    Leer(lineas, kVda, [](const QStringList &l) { return UnidadesVda(l, true); }, &ValorVda, false, true);
    // The previews cut the same files leniently.
    (void)UnidadesEdifact(lineas, false);
    (void)UnidadesX12(lineas, false);
    (void)UnidadesVda(lineas, false);

    const QList<TInstruccionNexMart> nexmart = InstruccionesNexMart(QString::fromLatin1(kNexMart));
    try {
        for (const TRegistroNexMart &r : RegistrosNexMart(lineas))
            for (const TInstruccionNexMart &i : nexmart) {
                const QString v = ValorNexMart(r.Texto, i);
                if (!v.isEmpty()) LeerValor(i.Campo, v, QString(), false);
            }
    } catch (const TRechazoFicheroEDI &) {
    }
    return 0;
}
