// TMDAlmacen: the batch or serial numbers a movement insertion writes. A manufacturing entry
// ("EOF", "EDF") of a serialised article under batch control proposes one serial number per
// unit, from the order's range of serial numbers or from the automatic batch number, and the
// user edits the proposal in the kernel's list editor; any other movement writes one batch,
// "AUTOMATICO" taking the automatic number and "MANUAL" proposing it for the user to change.
#include "warehouse/Almamodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

using namespace almacen;

namespace {

const QString kAutomatico = QStringLiteral("AUTOMATICO");
const QString kManual = QStringLiteral("MANUAL");
// Candidates beyond the order's last serial number that are proposed without asking.
constexpr qint64 kExcesoSinConfirmar = 100;

const QString kDefinicionPropuesta = QStringLiteral("Titulo=Números de Lote Propuestos\r\nNumeroCampos=1\r\n"
                                                    "Opciones=NoPermitirInsercion\r\n"
                                                    "DefinicionCampos=NumeroLote,ftString,20;\r\n");

QString PreguntaLote(const QString &tipo, int documento, const QString &articulo)
{
    if (tipo == QLatin1String("EOF"))
        return QStringLiteral("Introduzca el Número de Lote para la OF: ") + QString::number(documento)
            + QStringLiteral(" (Artículo: ") + articulo + QStringLiteral("): ");
    if (tipo == QLatin1String("EDF"))
        return QStringLiteral("Introduzca el Número de Lote para las piezas defectuosas de la OF: ")
            + QString::number(documento) + QStringLiteral(" (Artículo: ") + articulo + QStringLiteral("): ");
    return QStringLiteral("Introduzca el Número de Lote para el Artículo: ") + articulo + QStringLiteral(": ");
}

// A whole number written as text, 0 when it is not one.
qint64 Entero(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

QStringList TMDAlmacen::PropuestaNumerosSerie(const QString &CodigoArticulo, const QString &TipoMovimiento,
                                              double Cantidad, int NumeroDocumento, int LineaDocumento)
{
    // A negative entry (an entry undone) takes as many serial numbers as a positive one.
    const qint64 unidades = qint64(std::fabs(std::trunc(Cantidad)));
    const QString loteOrden =
        PrimerValor(QStringLiteral("SELECT NumeroLote FROM ORDEN   WHERE Numero = ") + QString::number(NumeroDocumento));
    QStringList propuesta;
    if (!loteOrden.isEmpty() && loteOrden != QLatin1String("Auto")) {
        const QString desde = loteOrden.section(u'-', 0, 0);
        const qint64 ultimo = Entero(loteOrden.section(u'-', 1, 1));
        const int ancho = int(desde.size());
        for (qint64 candidato = Entero(desde);; ++candidato) {
            const QString numero = QString::number(candidato).rightJustified(ancho, u'0');
            if (PrimerValor(QStringLiteral("SELECT TOP 1 CodigoArticulo FROM MOVIMTO   WHERE CodigoArticulo = ")
                            + Literal(CodigoArticulo) + QStringLiteral("    AND NumeroLote = ") + Literal(numero))
                    .isEmpty())
                propuesta << numero;
            if (propuesta.size() >= unidades) break;
            if (candidato + 1 > ultimo + kExcesoSinConfirmar) {
                QString seguir;
                ConfirmacionSegunSilencio(QStringLiteral("¡Los Números de Serie que exceden a los definidos en la orden son "
                                                         "demasiados!. ¿Desea continuar?"),
                                          QStringLiteral("NO"), seguir);
                if (seguir != QLatin1String("SI")) break;
            }
        }
    } else if (unidades > 0) {
        const QString base = AsignaNumeroLoteAutomatico(TipoMovimiento, NumeroDocumento, LineaDocumento);
        for (qint64 unidad = 1; unidad <= unidades; ++unidad)
            propuesta << base + QString::number(unidad).rightJustified(4, u'0');
    }
    if (propuesta.isEmpty()) return {};

    const auto &mantenimiento = HooksGenemodu().mantenimientoLista;
    if (!mantenimiento) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    return Lineas(mantenimiento(kDefinicionPropuesta, propuesta.join(QStringLiteral("\r\n"))));
}

QStringList TMDAlmacen::NumerosLoteInsercion(const QString &CodigoArticulo, const QString &TipoMovimiento,
                                             double Cantidad, int NumeroDocumento, int LineaDocumento,
                                             const QString &NumeroLote, bool &EsEntradaSerie)
{
    EsEntradaSerie = false;
    // The markers are requests, never batch numbers: without batch control they ask for none.
    if (!SwitchSI("ControlNumeroLote"))
        return {NumeroLote == kAutomatico || NumeroLote == kManual ? QString() : NumeroLote};
    const bool serie = (TipoMovimiento == QLatin1String("EOF") || TipoMovimiento == QLatin1String("EDF"))
        && std::trunc(Cantidad) != 0
        && PrimerValor(QStringLiteral("SELECT ControlNumerosSerie FROM ARTICULO   WHERE Codigo = ") + Literal(CodigoArticulo))
            == QLatin1String("SI");
    if (serie) {
        const QStringList numeros =
            PropuestaNumerosSerie(CodigoArticulo, TipoMovimiento, Cantidad, NumeroDocumento, LineaDocumento);
        if (!numeros.isEmpty()) {
            EsEntradaSerie = true;
            return numeros;
        }
    }
    if (NumeroLote == kAutomatico) return {AsignaNumeroLoteAutomatico(TipoMovimiento, NumeroDocumento, LineaDocumento)};
    if (NumeroLote == kManual) {
        QString lote = AsignaNumeroLoteAutomatico(TipoMovimiento, NumeroDocumento, LineaDocumento);
        PreguntaSegunSilencio(PreguntaLote(TipoMovimiento, NumeroDocumento, CodigoArticulo), lote);
        return {lote};
    }
    return {NumeroLote};
}
