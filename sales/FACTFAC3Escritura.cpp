// TfFACTFAC3: the writing of the prepared invoices. Each invoice (its FACTURA or FACTURA2 row,
// the marks of its delivery-note lines, its receivables and Intrastat items) is written in one
// unit of work; its fiscal record is generated and sent after that unit is committed.
#include "sales/FACTFAC3.h"
#include "sales/FACTFAC3Campos.h"
#include "sales/FACTFAC3Consultas.h"

#include "fiscal/MDTicketBAI.h"
#include "fiscal/MDVRX.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiEsperaEscritura.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "sales/Factmodu.h"

#include <QMap>

#include <exception>
#include <stdexcept>

namespace {

const QString kBloqueo = QStringLiteral("Facturación");
// A number written by someone else between choosing and writing it: tried again at most this
// many times before the invoice is given up.
constexpr int kIntentosClave = 10;
// What a unit of work whose commit fails answers.
const QString kSinConfirmar = QStringLiteral("Error: ¡No se puede finalizar la transacción!");

// A failure of one invoice's unit of work, with the text the result reports.
class EEscrituraFallida : public std::runtime_error
{
public:
    explicit EEscrituraFallida(const QString &Texto) : std::runtime_error(Texto.toStdString()) {}
};

bool EsColisionClave(const QString &Mensaje)
{
    return Mensaje.toUpper().contains(QLatin1String("PRIMARY KEY")) || Mensaje.contains(QLatin1String("Key violation"));
}

QString TextoDe(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

void CancelarSinError(TKRMTable *Tabla)
{
    try {
        Tabla->Cancel();
    } catch (const std::exception &) {
    }
}

// Writes into Destino a row with every column of the current row of Origen it has, numbered
// Numero: one bound insert, or an append and a post while handlers hook the table. The written
// number; 0 when the write failed for another reason than a taken key (Motivo then holds it).
// A taken key is reported through Colision.
int GrabarCopia(TKRMTable *Origen, TKRMTable *Destino, int Numero, QString &Motivo, bool &Colision)
{
    Colision = false;
    try {
        if (Destino->AltaSinManejadores()) {
            const TField *numero = Destino->FieldByName(QStringLiteral("NumeroFactura"));
            Destino->InsertarFila([&](const TField *campo) {
                if (campo == numero) return Variant(Numero);
                const TField *origen = facturacion::CampoHomonimo(Origen, campo);
                return origen && !origen->IsNull() ? origen->Value() : Variant::null();
            });
            return Numero;
        }
        Destino->Append();
        for (const TField *campo : Origen->Fields()) {
            if (campo->IsNull()) continue;
            if (TField *destino = facturacion::CampoHomonimo(Destino, campo)) destino->SetValue(campo->Value());
        }
        Destino->FieldByName(QStringLiteral("NumeroFactura"))->SetAsInteger(Numero);
        Destino->Post();
        return Destino->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger();
    } catch (const std::exception &e) {
        Motivo = TextoDe(e);
        CancelarSinError(Destino);
        Colision = EsColisionClave(Motivo);
        return 0;
    }
}

// The delivery-note lines of a prepared invoice, by note: the prepared lines whose column
// Campo holds the invoice's temporary number, read on the server.
QMap<int, QStringList> LineasPorAlbaran(TKRMTable *Lineas, const QString &Campo, int Numero)
{
    QMap<int, QStringList> lineas;
    for (const QList<Variant> &fila : facturacion::FilasTablaTrabajo(
             Lineas, QStringLiteral("SELECT NumeroAlbaran, Linea FROM ") + Lineas->TableName() + QStringLiteral(" WHERE ") + Campo
                         + QStringLiteral(" = :Numero ORDER BY NumeroAlbaran, Linea"),
             {{QStringLiteral("Numero"), Variant(Numero)}}))
        lineas[fila.value(0).toInt()] << QString::number(fila.value(1).toInt());
    return lineas;
}

} // namespace

void TfFACTFAC3::MarcarLineasAlbaran(const QMap<int, QStringList> &Lineas, const QString &Campo, int Numero)
{
    TADOConnection *conexion = LAlbaran->Connection();
    if (!conexion) throw EDatabaseError(QStringLiteral("No se puede abrir ") + LAlbaran->TableName());
    // The invoice and the note are bound, so that notes with the same lines run the same text;
    // the text holds only integers and the column's own name. Only lines no invoice holds yet
    // are marked: when fewer are, a line gone since the preparation is left out, while one
    // another workstation invoiced meanwhile gives the invoice up.
    for (auto it = Lineas.cbegin(); it != Lineas.cend(); ++it) {
        const QHash<QString, Variant> valores{{QStringLiteral("Numero"), Variant(Numero)}, {QStringLiteral("Albaran"), Variant(it.key())}};
        const QString lineas = QStringLiteral(" WHERE NumeroAlbaran = :Albaran AND Linea IN (") + it.value().join(u',') + u')';
        const int marcadas = conexion->Execute(QStringLiteral("UPDATE ") + LAlbaran->TableName() + QStringLiteral(" SET ") + Campo
                                                   + QStringLiteral(" = :Numero") + lineas + QStringLiteral(" AND (") + Campo
                                                   + QStringLiteral(" IS NULL OR ") + Campo + QStringLiteral(" = 0)"),
                                               valores);
        if (marcadas >= it.value().size()) continue;
        const Variant otras = TModuloDatos::EjecutarSentenciaSQLValor(
            QStringLiteral("SELECT COUNT(*) FROM ") + LAlbaran->TableName() + QString(lineas).replace(QLatin1String(":Albaran"), QString::number(it.key()))
                + QStringLiteral(" AND ") + Campo + QStringLiteral(" <> 0 AND ") + Campo + QStringLiteral(" <> ") + QString::number(Numero),
            QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        if (otras.isEmpty() || otras.toInt() > 0)
            throw EEscrituraFallida(QStringLiteral("Error: ¡El albarán ") + QString::number(it.key())
                                    + QStringLiteral(" tiene líneas facturadas en otro puesto!"));
    }
}

QString TfFACTFAC3::ActualizarFacturas(const QString &Modalidad)
{
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.SiguienteFacturaDisponible"));
    TMDFacturacion &facturacion = *MDFacturacion;
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.LockTableON");
    TfGENEINIC &nucleo = NucleoRequerido("TfGENEINIC.IniciarTransaccion");

    QString resultado;
    const auto agregar = [&resultado](const QString &texto) {
        if (texto.isEmpty()) return;
        if (!resultado.isEmpty()) resultado += kCRLF + kCRLF;
        resultado += texto;
    };
    const auto marcarNumeroFacturaReal = [this](int numero) {
        TMPFactura->Edit();
        TMPFactura->FieldByName(QStringLiteral("NumeroFacturaReal"))->SetAsInteger(numero);
        TMPFactura->Post();
    };

    const QString modalidadParametros = TextoCampoSiExiste(facturacion.Parametros, QStringLiteral("ModalidadFacturacion"));
    QString modo = Modalidad;
    if (modo.isEmpty()) modo = modalidadParametros.isEmpty() ? QStringLiteral("Normal") : modalidadParametros;
    const bool provisional = modo == QLatin1String("Provisional");
    const bool real = modo == QLatin1String("Normal") || modo == QLatin1String("Automatica");
    const bool marcaProvisional =
        provisional || (modo == QLatin1String("Automatica") && modalidadParametros.contains(QLatin1String("Provisional")));
    const QString campoPreparada = marcaProvisional ? QStringLiteral("NumeroFacturaProvisional") : QStringLiteral("NumeroFactura");

    const bool ticketBAI = modulo.ValorParamGenerales(QStringLiteral("TieneTicketBAI")).trimmed() == QLatin1String("SI");
    const bool vrx = modulo.ValorParamGenerales(QStringLiteral("TieneVRX")).trimmed() == QLatin1String("SI");
    const bool intrastat = modulo.ValorParamGenerales(QStringLiteral("IntrastatActivado")).trimmed() == QLatin1String("SI");
    const bool bizkaia = modulo.ValorParamGenerales(QStringLiteral("OrganismoTributario")).contains(QLatin1String("Bizkaia"));
    const bool async = modalidadParametros.contains(QLatin1String("Async"));

    // A lock this workstation holds already (the one-note run takes it first) has its table.
    if (!modulo.LockTable || !modulo.LockTable->Active()) CrearTablasQueFaltan({"LOCKTAB"});
    modulo.LockTableON(kBloqueo);
    const auto liberar = [&]() {
        try {
            modulo.LockTableOFF();
        } catch (const std::exception &) {
        }
    };

    bool seguir = true;
    QString textoError;
    // An invoice whose unit another workstation's write lock refused is undone and written
    // again whole (the row is not left), while the run's wait lasts.
    EsperaEscritura espera(TMPFactura->RecordCount());
    bool repetir = false;
    // The walk ends on the last prepared invoice just read, without asking for more: whether
    // it is that one is asked before its number is written into it (a row written is no
    // longer one just read, though no other row comes after it then).
    bool ultimaLeida = false, ultima = false;
    const auto siguiente = [&] {
        if (ultimaLeida) ultima = true;
        else TMPFactura->Next();
    };
    try {
        for (TMPFactura->PrimeraFilaLeida(); !ultima && !TMPFactura->Eof(); repetir ? void() : siguiente()) {
            repetir = false;
            ultimaLeida = TMPFactura->EnUltimaFilaLeida();
            if (!textoError.isEmpty()) {
                QString respuesta;
                ConfirmacionSegunSilencio(QStringLiteral("¡El proceso ha detectado errores en una factura! ¿Desea detenerlo en este "
                                                         "punto y solventar el problema ahora? (Podrá ver el informe del resumen a "
                                                         "continuación)"),
                                          QStringLiteral("NO"), respuesta);
                if (respuesta == QLatin1String("SI")) break;
                textoError.clear();
            }
            if (!seguir) {
                marcarNumeroFacturaReal(-1);
                continue;
            }
            if (!provisional && !real) continue;

            const int preparada = TMPFactura->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger();
            int n = 0;
            // What the invoice writes into the books of another company belongs to its unit of
            // work (the kernel takes it back when the unit fails); books that cannot be opened
            // stop the invoice before anything is written.
            const int empresa = TMPFactura->FieldByName(QStringLiteral("EmpresaContable"))->AsInteger();
            bool transaccion = false;
            try {
                if (const QString libros = nucleo.ComprobarEmpresaContable(empresa); !libros.isEmpty()) throw EEscrituraFallida(libros);
                transaccion = nucleo.IniciarTransaccion();
                // A unit that cannot begin waited for another workstation's write lock.
                if (!transaccion) throw EOleException(QStringLiteral("Lock request time out period exceeded."), 1222);
                const int serie = real && !ticketBAI && !vrx ? 0 : modulo.GetSerie(preparada, QStringLiteral("Facturas"));
                if (real && !ticketBAI && !vrx) {
                    // Direct write: a taken number is tried again unchanged, a bounded number of times.
                    QString motivo;
                    bool colision = false;
                    for (int intento = 0; intento < kIntentosClave; ++intento) {
                        n = GrabarCopia(TMPFactura, Factura, preparada, motivo, colision);
                        if (n != 0 || !colision) break;
                    }
                    if (n == 0) throw EEscrituraFallida(QStringLiteral("Error: ") + motivo);
                } else if (provisional) {
                    // A taken number is replaced by the next free one.
                    QString motivo;
                    bool colision = false;
                    for (int intento = 0; intento < kIntentosClave; ++intento) {
                        const int numero = facturacion.SiguienteFacturaDisponible(serie, QStringLiteral("Provisional"));
                        if (numero == -1)
                            throw EEscrituraFallida(QStringLiteral("Error: No se ha podido determinar un número de factura."));
                        n = GrabarCopia(TMPFactura, FacturaProvisional, numero, motivo, colision);
                        if (n != 0 || !colision) break;
                    }
                    if (n == 0) throw EEscrituraFallida(QStringLiteral("Error: ") + motivo);
                } else {
                    // The fiscal writers number and write the invoice under their own rules.
                    QString datos;
                    for (const TField *campo : TMPFactura->Fields()) datos += campo->FieldName() + u'=' + campo->AsString() + kCRLF;
                    QString respuesta;
                    bool error = false;
                    if (ticketBAI) {
                        respuesta = facturacion.GenerarFacturaTicketBAI(serie, datos);
                        error = respuesta.startsWith(QLatin1String("Error:"));
                    } else {
                        respuesta = facturacion.GenerarFacturaVRX(serie, datos, modo);
                        error = modo == QLatin1String("Automatica") ? respuesta.contains(QLatin1String("Error:"))
                                                                     : respuesta.startsWith(QLatin1String("Error:"));
                    }
                    if (error) throw EEscrituraFallida(respuesta);
                    bool leido = false;
                    n = respuesta.trimmed().toInt(&leido);
                    if (!leido || n <= 0)
                        throw EEscrituraFallida(QStringLiteral("Error: No se ha podido determinar un número de factura."));
                }

                // The delivery-note lines of the invoice, each note's in one statement on the
                // server's rows as they are now (a line gone since the preparation is not
                // marked); the lines the module read are read again when next asked for.
                NumeroAlbaranEnRango = -1;
                MarcarLineasAlbaran(LineasPorAlbaran(TMPLAlbaran, campoPreparada, preparada), provisional ? QStringLiteral("NumeroFacturaProvisional")
                                                                  : QStringLiteral("NumeroFactura"),
                                    n);

                if (!provisional) {
                    const QString error = facturacion.CalcularVencimientosFactura(n);
                    if (!error.isEmpty()) throw EEscrituraFallida(error);
                    const QString origen = TMPFactura->FieldByName(QStringLiteral("Origen"))->AsString().trimmed();
                    if (intrastat && (origen == QLatin1String("Intracomunitario") || origen == QLatin1String("Intracomunitario SP")))
                        facturacion.ActualizaDatosIntrastat(n);
                }
                // A unit whose commit fails has written nothing: the invoice is not written.
                if (transaccion && !nucleo.FinalizarTransaccion())
                    throw EEscrituraFallida(kSinConfirmar);
                transaccion = false;
            } catch (const std::exception &e) {
                QString motivo = dynamic_cast<const EEscrituraFallida *>(&e) ? TextoDe(e) : QStringLiteral("Error: ") + TextoDe(e);
                for (TKRMTable *t : {Factura, FacturaProvisional, LAlbaran}) CancelarSinError(t);
                if (transaccion) {
                    try {
                        nucleo.FinalizarTransaccionSinCambiosSinConfirmar();
                    } catch (const std::exception &) {
                    }
                }
                for (TKRMTable *t : {Factura, FacturaProvisional, LAlbaran})
                    if (t->Active()) TModuloDatos::RefrescarTabla(t);
                if (EsEsperaBloqueoEscritura(e)) {
                    repetir = espera.OtraVez();
                    if (repetir) continue;
                    motivo = QStringLiteral("Error: ") + espera.Motivo(kBloqueo);
                }
                marcarNumeroFacturaReal(-1);
                agregar(motivo.startsWith(QLatin1String("Error:")) ? motivo : QStringLiteral("Error: ") + motivo);
                textoError = motivo;
                continue;
            }

            espera.DocumentoEscrito();
            marcarNumeroFacturaReal(n);
            if (provisional) continue;

            // The fiscal records follow the written invoice.
            if (ticketBAI) {
                QString t = ServicioTicketBAI().GenerarTicketBAI(n);
                if (t.startsWith(QLatin1String("Error:"))) {
                    textoError = t;
                    bool unidad = false;
                    QString eliminacion;
                    try {
                        unidad = nucleo.IniciarTransaccion();
                        eliminacion = facturacion.EliminarFactura(n, QString());
                    } catch (const std::exception &e) {
                        eliminacion = QStringLiteral("Error: ") + TextoDe(e);
                    }
                    // A deletion whose commit fails leaves the invoice standing.
                    if (eliminacion.isEmpty() && unidad && !nucleo.FinalizarTransaccion())
                        eliminacion = kSinConfirmar;
                    if (eliminacion.isEmpty()) {
                        n = -1;
                        marcarNumeroFacturaReal(-1);
                    } else {
                        // The invoice stands whole and the run writes no further invoices.
                        if (unidad) nucleo.FinalizarTransaccionSinCambiosSinConfirmar();
                        textoError += kCRLF + eliminacion;
                        agregar(eliminacion);
                        seguir = false;
                    }
                    for (TKRMTable *tabla : {Factura, LAlbaran})
                        if (tabla->Active()) TModuloDatos::RefrescarTabla(tabla);
                }
                if (!bizkaia && n > 0) {
                    if (async) {
                        ServicioTicketBAI().EncolarEnvioTicketBAI(n, QStringLiteral("Enviar"));
                        t = QStringLiteral("N.Factura ") + QString::number(n) + u' ' + t;
                    } else {
                        t = ServicioTicketBAI().EnviarTicketBAI(n, QStringLiteral("Enviar"));
                        if (!t.isEmpty()) t = QStringLiteral("N.Factura ") + QString::number(n) + u' ' + t;
                    }
                }
                if (seguir) agregar(t);
            }
            if (vrx) {
                QString t;
                if (n > 0) {
                    ServicioVRX().EnviarFacturaVRX(n, QStringLiteral("Enviar"), t, QString());
                    if (!t.isEmpty()) t = QStringLiteral("N.Factura ") + QString::number(n) + u' ' + t;
                }
                if (seguir) agregar(t);
            }
        }
    } catch (...) {
        liberar();
        throw;
    }
    liberar();
    return resultado;
}
