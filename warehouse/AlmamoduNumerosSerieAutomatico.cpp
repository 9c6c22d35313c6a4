// TMDAlmacen: the automatic batch number. PARAALMA's pattern PrefijoNLote gives its parts:
// "DOC" (with a width digit after "DOC:", 0 for no leading zeros) puts the document number of
// purchase and manufacturing entries first, "/LIN" after it their line; a manufacturing
// order's own batch follows, and the company's counter ContadorNLote (when not 0) ends it.
// The counter is read and advanced under the parameter row's record lock, so two
// workstations never hand out the same value.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// The number with at least `digitos` digits, zeros in front ("%w.wd").
QString ConCeros(qint64 numero, int digitos)
{
    const QString cifras = QString::number(numero < 0 ? -numero : numero).rightJustified(digitos, u'0');
    return numero < 0 ? u'-' + cifras : cifras;
}

bool EsDeFabricacion(const QString &tipo)
{
    return tipo == QLatin1String("EOF") || tipo == QLatin1String("EDF");
}

// The types whose document and line numbers go into the pattern's "DOC" and "LIN" parts.
bool LlevaDocumento(const QString &tipo)
{
    return EsDeFabricacion(tipo) || tipo == QLatin1String("EC");
}

// The width of the document number: the digit after "DOC:", 8 when there is none or it is
// out of 1 to 8, 0 (no leading zeros) for "DOC:0".
int AnchoDocumento(const QString &patron)
{
    if (patron.contains(QLatin1String("DOC:0"))) return 0;
    int ancho = 0;
    if (patron.startsWith(QLatin1String("DOC")) && patron.size() > 4 && patron.at(4).isDigit())
        ancho = patron.at(4).digitValue();
    return ancho < 1 || ancho > 8 ? 8 : ancho;
}

} // namespace

QString TMDAlmacen::AsignaNumeroLoteAutomatico(const QString &TipoMovimiento, int NumeroDocumento, int LineaDocumento)
{
    QString resultado;
    if (!SwitchSI("ControlNumeroLote")) return resultado;
    const bool fabricacion = EsDeFabricacion(TipoMovimiento);
    if (fabricacion && !Orden->Active() && !AbrirEIniciarTabla(Orden)) return resultado;

    const QString patron = ValorParametro("PrefijoNLote");
    if (patron.startsWith(QLatin1String("DOC")) && LlevaDocumento(TipoMovimiento))
        resultado = ConCeros(NumeroDocumento, AnchoDocumento(patron));
    if (patron.contains(u'/') && patron.section(u'/', 1) == QLatin1String("LIN") && LlevaDocumento(TipoMovimiento))
        resultado += u'/' + ConCeros(LineaDocumento, 4);
    if (fabricacion && Orden->FindKey({Variant(NumeroDocumento)})) {
        const QString loteOrden = Orden->FieldByName(QStringLiteral("NumeroLote"))->AsString();
        if (!loteOrden.isEmpty() && loteOrden != QLatin1String("Auto"))
            resultado = resultado.isEmpty() ? loteOrden : resultado + u'/' + loteOrden;
    }

    if (ValorParametro("ContadorNLote").toLongLong() == 0) return resultado;
    TModuloDatos::RefrescarTabla(Parametros);
    const TLockType bloqueo = Parametros->LockType();
    Parametros->SetLockType(TLockType::ltPessimistic);
    try {
        for (;;) {
            try {
                Parametros->Edit();
                break;
            } catch (const std::exception &) {
                if (!PreguntarReintentoBloqueo()) throw;
            }
        }
        // The row as it is now that it is ours: another workstation may have advanced the
        // counter since it was read.
        const qint64 contador = qint64(PrimerNumero(QStringLiteral("SELECT ContadorNLote FROM PARAALMA WHERE IdRegistro = ")
                                                    + Parametros->FieldByName(QStringLiteral("IdRegistro"))->AsString()));
        if (!resultado.isEmpty()) resultado += u'/';
        resultado += ConCeros(contador, 8);
        Parametros->FieldByName(QStringLiteral("ContadorNLote"))->SetAsInteger(int(contador + 1));
        Parametros->Post();
    } catch (...) {
        if (Parametros->State() == TDataSetState::dsEdit) Parametros->Cancel();
        Parametros->SetLockType(bloqueo);
        throw;
    }
    Parametros->SetLockType(bloqueo);
    return resultado;
}
