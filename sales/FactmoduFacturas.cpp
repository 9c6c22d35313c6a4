// TMDFacturacion: invoice records: a provisional invoice made real (its number, its
// delivery-note lines, due dates, Intrastat items and fiscal records, in one unit of work
// under the lock "Facturación") and the removal of a real invoice with what its creation
// wrote.
#include "sales/Factmodu.h"
#include "sales/FactmoduClaves.h"

#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "fiscal/MDTicketBAI.h"
#include "fiscal/MDVRX.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/StrConvert.h"

#include <exception>

namespace {

// Name handed to LockTableON in ActualizarFactura. The lock is held from before the number is
// chosen until the unit of work is closed, so conversions that take it run one after another.
const QString kBloqueoFacturacion = QStringLiteral("Facturación");

// A failure whose message ActualizarFactura hands back as it is.
class EFacturaFallida : public std::runtime_error
{
public:
    // toStdString encodes the message as UTF-8, and the catch in ActualizarFactura reads what()
    // back with fromUtf8, so accented text survives the trip. Both ends must keep the same
    // encoding.
    explicit EFacturaFallida(const QString &Mensaje) : std::runtime_error(Mensaje.toStdString()) {}
};

// Runs a statement of the removal on the company database; its error report, if any.
QString EjecutarPaso(const QString &Sentencia)
{
    bool fallida = false;
    const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    // The text returned by a successful statement is dropped, because callers take any non-empty
    // result as a failure report.
    return fallida ? respuesta : QString();
}

// Runs a statement of the removal on the books of another company; its error report, if any.
QString EjecutarPasoEnEmpresa(const QString &Sentencia, int Empresa)
{
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.DatabaseNameEmpresa");
    bool fallida = false;
    const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("?") + nucleo.DatabaseNameEmpresa(Empresa),
                                                                 QStringLiteral("Silenciosa"), fallida);
    return fallida ? respuesta : QString();
}

// The company whose books hold the invoice's bills (0: the active company's).
int EmpresaContableFactura(int NumeroFactura)
{
    bool fallida = false;
    const QString empresa =
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT EmpresaContable FROM FACTURA   WHERE NumeroFactura = ") + QString::number(NumeroFactura),
                                           QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    // The answer's first line holds the value. A failed read, no row and a text that is not a
    // number all give 0, so each is treated as the active company.
    return fallida ? 0 : empresa.section(kCRLF, 0, 0).trimmed().toInt();
}

// Every field of a record as lines of name "=" text.
QString DatosRegistro(const TKRMTable *Tabla)
{
    QString datos;
    for (const TField *campo : Tabla->Fields()) datos += campo->FieldName() + u'=' + campo->AsString() + kCRLF;
    return datos;
}

} // namespace

// Returns the number of the new invoice, or 0 when none was made, with the reason or the fiscal
// service's answer in Msg. The early exits for a zero number, a table that does not open or an
// unknown provisional invoice leave Msg as the caller passed it.
int TMDFacturacion::ActualizarFactura(int NumeroFacturaProvisional, QString &Msg)
{
    if (NumeroFacturaProvisional == 0) return 0;
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.LockTableON");
    if (!modulo.AbrirEIniciarTablaOK(Factura) || !modulo.AbrirEIniciarTablaOK(FacturaProvisional)) return 0;
    // This positions FacturaProvisional on the record that is later copied field by field and
    // asked for its Origen, so nothing in between may move it.
    if (!FacturaProvisional->FindKey({Variant(NumeroFacturaProvisional)})) return 0;
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.IniciarTransaccion");
    // The books that receive the invoice's receivables are opened before anything is written;
    // what is written there belongs to this unit of work.
    const QString libros = nucleo.ComprobarEmpresaContable(int(RealCampoSiExiste(FacturaProvisional, QStringLiteral("EmpresaContable"))));
    // A non-empty text is a refusal. Returning here is possible because neither the lock nor the
    // unit of work has been taken yet.
    if (!libros.isEmpty()) {
        Msg = libros;
        return 0;
    }

    // The lock's table does not exist in a new company until something creates it.
    CrearTablasQueFaltan({"LOCKTAB"});
    // From here on there is no early return: failures are thrown to the catch below, so that
    // control reaches LockTableOFF at the end.
    modulo.LockTableON(kBloqueoFacturacion);
    int numero = 0;
    // Tells whether this call has a unit of work open. When IniciarTransaccion answers false, this
    // method neither commits nor undoes anything.
    bool transaccion = false;
    try {
        transaccion = nucleo.IniciarTransaccion();
        const int serie = modulo.GetSerie(NumeroFacturaProvisional, QStringLiteral("Facturas"));
        const QString funcion = modulo.GetFuncionSerie(serie);
        const bool ticketBAI = modulo.ValorParamGenerales(QStringLiteral("TieneTicketBAI")).trimmed() == QLatin1String("SI");
        const bool vrx = modulo.ValorParamGenerales(QStringLiteral("TieneVRX")).trimmed() == QLatin1String("SI");
        TMDTicketBAI &servicioTicketBAI = ServicioTicketBAI();
        TMDVRX &servicioVRX = ServicioVRX();

        // One of the two systems must be switched on and the series must be subject to one of
        // them; otherwise the number comes from the ordinary sequence below. With both switched
        // on, the VRX writer is the one called.
        if ((ticketBAI || vrx) && (servicioTicketBAI.SerieSujetaATicketBAI(funcion) || servicioVRX.SerieSujetaAVRX(funcion))) {
            // The fiscal writers number the invoice under their own rules.
            const QString datos = DatosRegistro(FacturaProvisional);
            Msg = vrx ? GenerarFacturaVRX(serie, datos, QString()) : GenerarFacturaTicketBAI(serie, datos);
            bool esNumero = false;
            // The writer answers with either the number or an error text in Msg. " 1042 " gives
            // 1042, while "1042 x" or "Error: ..." gives 0, and Msg is then thrown as the reason.
            numero = Msg.startsWith(QLatin1String("Error:")) ? 0 : Msg.trimmed().toInt(&esNumero);
            if (!esNumero) numero = 0;
        } else {
            // Another writer may take the number between the query and the post, so a key
            // collision asks for a fresh number and tries again. The loop ends on a successful
            // post, when no number is available, on another kind of failure, or when the attempts
            // run out.
            for (int intento = 0;; ++intento) {
                numero = SiguienteFacturaDisponible(serie);
                if (numero == -1) {
                    numero = 0;
                    Msg = QStringLiteral("Error: No se ha podido determinar un número de factura para la serie ") + QString::number(serie)
                        + u'.';
                    break;
                }
                try {
                    Factura->Append();
                    for (const TField *origen : FacturaProvisional->Fields()) {
                        TField *destino = Factura->FindField(origen->FieldName());
                        // Fields are matched by name: those that the invoice table lacks are
                        // skipped, and nulls are not copied, so such fields keep what Append gave
                        // them.
                        if (destino && !origen->IsNull()) destino->SetValue(origen->Value());
                    }
                    // Set after the copy, so that a NumeroFactura among the copied fields cannot
                    // replace the number just obtained.
                    Factura->FieldByName(QStringLiteral("NumeroFactura"))->SetAsInteger(numero);
                    Factura->Post();
                    break;
                } catch (const std::exception &e) {
                    const QString motivo = QString::fromUtf8(e.what());
                    try {
                        // Leaves the insert state so that the next Append starts afresh. A failure
                        // of Cancel itself is swallowed to keep the first reason in motivo.
                        Factura->Cancel();
                    } catch (const std::exception &) {
                    }
                    // intento counts from 0, so with a limit of 3 the third collision (intento 2)
                    // gives up. Errors other than a collision are not retried, as a new number
                    // would not cure them.
                    if (!EsColisionClaveFactura(motivo) || intento + 1 >= kReintentosClaveFactura) {
                        numero = 0;
                        Msg = QStringLiteral("Error: ") + motivo;
                        break;
                    }
                }
            }
        }

        if (numero == 0) throw EFacturaFallida(Msg);

        const QString texto = QString::number(numero);
        // Moves the delivery-note lines from the provisional invoice to the real one. Clearing
        // NumeroFacturaProvisional in the same statement keeps a line from belonging to both.
        const QString error = EjecutarPaso(QStringLiteral("UPDATE LALBARAN   SET NumeroFactura = ") + texto + QStringLiteral(", ")
                                           + QStringLiteral("      NumeroFacturaProvisional = 0 ")
                                           + QStringLiteral("  WHERE NumeroFacturaProvisional = ")
                                           + QString::number(NumeroFacturaProvisional));
        if (!error.isEmpty()) throw EFacturaFallida(QStringLiteral("Error: ") + error);
        bool fallida = false;
        // An UPDATE that matches no row is not an error, so the lines are read back to find out
        // whether the invoice got any.
        const QString lineas = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT NumeroAlbaran FROM LALBARAN WHERE NumeroFactura = ") + texto,
                                                                  QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
        if (fallida || lineas.trimmed().isEmpty()) {
            // The explicit removal also matters when this call opened no unit of work, since the
            // catch then undoes nothing. Whatever the removal could not do is added to the
            // message.
            const QString eliminacion = EliminarFactura(numero, QString());
            Msg = QStringLiteral("Error: Factura sin líneas de albarán asociadas");
            if (!eliminacion.isEmpty()) Msg += kCRLF + eliminacion;
            throw EFacturaFallida(Msg);
        }

        // A non-empty answer is the reason of a failure and goes to the caller unchanged.
        const QString vencimientos = CalcularVencimientosFactura(numero);
        if (!vencimientos.isEmpty()) throw EFacturaFallida(vencimientos);

        const QString origen = FacturaProvisional->FieldByName(QStringLiteral("Origen"))->AsString().trimmed();
        // Intrastat items are written for these three origins alone. This step must follow the
        // update of LALBARAN, because ActualizaDatosIntrastat finds the lines by the real invoice
        // number; an exception from it undoes the conversion.
        if (modulo.ValorParamGenerales(QStringLiteral("IntrastatActivado")).trimmed() == QLatin1String("SI")
            && (origen == QLatin1String("Intracomunitario") || origen == QLatin1String("Inversion SP")
                || origen == QLatin1String("Intracomunitario SP")))
            ActualizaDatosIntrastat(numero);

        if (ticketBAI && servicioTicketBAI.SerieSujetaATicketBAI(funcion)) {
            // The fiscal record is generated before the commit, so that an "Error:" answer can
            // still take the invoice back.
            Msg = servicioTicketBAI.GenerarTicketBAI(numero);
            if (Msg.startsWith(QLatin1String("Error:"))) {
                const QString eliminacion = EliminarFactura(numero, QString());
                if (!eliminacion.isEmpty()) Msg += kCRLF + eliminacion;
                throw EFacturaFallida(Msg);
            }
            // The commit comes before the sending, so the unit of work is not kept open while the
            // service answers. Clearing the flag stops the catch from undoing work already closed;
            // if the commit itself throws, the flag is still set and the undo is tried.
            if (transaccion) nucleo.FinalizarTransaccion();
            transaccion = false;
            // For Bizkaia nothing is sent or queued here, and Msg keeps the answer of
            // GenerarTicketBAI without the service mark.
            if (!modulo.ValorParamGenerales(QStringLiteral("OrganismoTributario")).contains(QLatin1String("Bizkaia"))) {
                TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
                // In an "Async" mode the sending is queued and Msg keeps the text of the
                // generation; otherwise the invoice is sent now and Msg is the service's answer.
                if (TextoCampoSiExiste(Parametros, QStringLiteral("ModalidadFacturacion")).contains(QLatin1String("Async"))) {
                    servicioTicketBAI.EncolarEnvioTicketBAI(numero, QStringLiteral("Enviar"));
                    Msg = QStringLiteral("N.Factura ") + texto + u' ' + Msg;
                } else {
                    Msg = servicioTicketBAI.EnviarTicketBAI(numero, QStringLiteral("Enviar"));
                    if (!Msg.isEmpty()) Msg = QStringLiteral("N.Factura ") + texto + u' ' + Msg;
                }
                // Marks the text as a service message. Invoice 1042 with the answer "OK" gives
                // "$MSGSERVICIO$N.Factura 1042 OK"; an empty answer to a direct sending leaves the
                // bare mark.
                Msg = QStringLiteral("$MSGSERVICIO$") + Msg;
            }
        } else {
            if (transaccion) nucleo.FinalizarTransaccion();
            transaccion = false;
        }

        // Both branches above have closed the unit of work by now, so this sending runs on a
        // committed invoice.
        if (vrx && servicioVRX.SerieSujetaAVRX(funcion)) {
            // The invoice stays written whatever the service answers.
            servicioVRX.EnviarFacturaVRX(numero, QStringLiteral("Enviar"), Msg, QString());
            if (!Msg.isEmpty()) Msg = QStringLiteral("N.Factura ") + texto + u' ' + Msg;
            Msg = QStringLiteral("$MSGSERVICIO$") + Msg;
        }
    } catch (const std::exception &e) {
        // Nothing of the failed conversion stays: the unit of work is undone without asking.
        // A step that failed carries its own report; any other exception is reported as an error.
        Msg = dynamic_cast<const EFacturaFallida *>(&e) ? QString::fromUtf8(e.what()) : QStringLiteral("Error: ") + QString::fromUtf8(e.what());
        // Undoes only what this call began and has not closed. A failure of the undo is swallowed
        // so that Msg keeps the original reason.
        if (transaccion) {
            try {
                nucleo.FinalizarTransaccionSinCambiosSinConfirmar();
            } catch (const std::exception &) {
            }
        }
        numero = 0;
    }
    // Released after the commit or the undo, so that the next holder of the lock finds the outcome
    // settled.
    modulo.LockTableOFF();
    return numero;
}

// Runs the removal step by step and returns the failures as lines ending in kCRLF, or an empty
// string when all went well. A reported failure does not stop the later steps. It opens no unit of
// work of its own: whether the steps are undone together is up to the caller.
QString TMDFacturacion::EliminarFactura(int NumeroFactura, const QString &)
{
    const QString numero = QString::number(NumeroFactura);
    const QString citado = Entrecomillar(numero);
    QString resultado;
    auto anotar = [&resultado](const QString &texto) {
        if (!texto.isEmpty()) resultado += texto + kCRLF;
    };
    try {
        // The lines are kept and merely released, with NULL as their invoice number, so the goods
        // can be invoiced again.
        anotar(EjecutarPaso(QStringLiteral("UPDATE LALBARAN   SET NumeroFactura = NULL   WHERE NumeroFactura = ") + numero));
        anotar(EjecutarPaso(QStringLiteral("UPDATE FACTROB   SET Estado = 'Pendiente'   WHERE NumeroFactura = ") + numero));

        bool fallida = false;
        // The total decides below which table holds the bills, so it has to be read before the
        // invoice row is deleted.
        const QString total = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT TotalFactura FROM FACTURA   WHERE NumeroFactura = ") + citado,
                                                                 QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
        QString gestionNegativos;
        if (MDEfectos) {
            TModuloDatos::RefrescarTabla(MDEfectos->Parametros, QStringLiteral("Apertura/Cierre"));
            gestionNegativos = TextoCampoSiExiste(MDEfectos->Parametros, QStringLiteral("GestionEfectosNegativos")).trimmed();
        }
        double importeTotal = 0;
        // A total of -120 has its bills in PAGO, unless GestionEfectosNegativos is "SI"; then, as
        // with a positive or zero total, they are in COBRO. A total that cannot be read or parsed
        // also falls to COBRO, and without MDEfectos the setting counts as not "SI".
        const bool pagos = !fallida && TryStrToFloatRegional(total.section(kCRLF, 0, 0), importeTotal) && importeTotal < 0
                        && gestionNegativos != QLatin1String("SI");
        const QString efectos =
            (pagos ? QStringLiteral("DELETE FROM PAGO   WHERE NumeroEfecto = ") : QStringLiteral("DELETE FROM COBRO   WHERE NumeroEfecto = "))
            + citado;
        // The bills are in the books the invoice's series wrote them to.
        const int empresa = EmpresaContableFactura(NumeroFactura);
        const bool otraEmpresa = empresa != 0 && empresa != CodigoEmpresaActual;
        if (!otraEmpresa) anotar(EjecutarPaso(efectos));

        if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.EliminarPartidasIntrastat"));
        // This call reports failure by returning false and gives no reason, so the line is
        // composed here.
        if (!MDContabilidad->EliminarPartidasIntrastat(QStringLiteral("Expedicion"), numero, GetEmpresaContable()))
            resultado += QStringLiteral("Error: Se ha producido un error eliminando las partidas de Intrastat asociadas a la factura: ") + numero
                       + kCRLF;

        // Rows of BLOBTAB are tied to the invoice by table name and key text, so they need a
        // statement of their own.
        anotar(EjecutarPaso(QStringLiteral("DELETE FROM BLOBTAB   WHERE NombreTabla = 'FACTURA'   AND ClaveTabla = ") + citado));
        anotar(EjecutarPaso(QStringLiteral("DELETE FROM FACTURA   WHERE NumeroFactura = ") + citado));
        // Another company's books lie outside the caller's unit of work: they lose the bills
        // only once everything else of the invoice went.
        if (otraEmpresa && resultado.isEmpty()) anotar(EjecutarPasoEnEmpresa(efectos, empresa));
    } catch (const std::exception &e) {
        // Unlike a reported failure, an exception skips the steps that remain. The lines noted
        // before it are kept.
        resultado += QStringLiteral("Error: ") + QString::fromUtf8(e.what()) + kCRLF;
    }
    return resultado;
}
