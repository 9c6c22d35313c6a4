// TfALMAMOVI: saving a movement through the warehouse data module, the transfer entry that
// mirrors a transfer exit, accepting, adding and moving between movements.
//
// The form's own table never posts: the values typed are read, its edit is cancelled and the
// data module writes the movement; a refused movement is put back in editing with what was
// typed, so nothing is lost.
#include "warehouse/Almamovi.h"

#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiMovimientos.h"
#include "genew/rutinas/GenerutiNavegacion.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBEdit.h"
#include "warehouse/Almamodu.h"

#include <QList>
#include <QPair>

#include <functional>

namespace {

// The values of a movement as the data module takes them.
struct DatosMovimiento
{
    QString articulo, tipo, almacen, lote, version, observaciones, ubicacion;
    TDateTime fecha = 0, hora = 0, caducidad = 0;
    int cuenta = 0, documento = 0, linea = 0;
    double cantidad = 0, precio = 0, importe = 0;
};

DatosMovimiento LeerMovimiento(TDataSet *t)
{
    const auto campo = [t](const char *n) { return t->FieldByName(QString::fromLatin1(n)); };
    DatosMovimiento d;
    d.articulo = campo("CodigoArticulo")->AsString();
    d.tipo = campo("TipoMovimiento")->AsString();
    d.almacen = campo("CodigoAlmacen")->AsString();
    d.lote = campo("NumeroLote")->AsString();
    d.version = campo("Version")->AsString();
    d.observaciones = campo("Observaciones")->AsString();
    d.ubicacion = campo("Ubicacion")->AsString();
    d.fecha = campo("Fecha")->AsDateTime();
    d.hora = campo("Hora")->AsDateTime();
    // An empty expiry date counts as 0.
    d.caducidad = campo("FechaCaducidad")->IsNull() ? 0 : campo("FechaCaducidad")->AsDateTime();
    d.cuenta = campo("CodigoCuenta")->AsInteger();
    d.documento = campo("NumeroDocumento")->AsInteger();
    d.linea = campo("LineaDocumento")->AsInteger();
    d.cantidad = campo("Cantidad")->AsFloat();
    d.precio = campo("Precio")->AsFloat();
    d.importe = campo("Importe")->AsFloat();
    return d;
}

// Runs the steps in one unit of work: its own, or the one already open. False when a step
// failed; its own unit is then rolled back.
bool EnUnidadDeTrabajo(const std::function<bool()> &Pasos)
{
    const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
    bool correcto = false;
    try {
        correcto = Pasos();
    } catch (const std::exception &) {
        correcto = false;
    }
    if (!propia) {
        if (!correcto && TransaccionEnCurso) ErrorEnTransaccion = true;
        return correcto;
    }
    if (correcto && !ErrorEnTransaccion && fGENEINIC->FinalizarTransaccion()) return true;
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    return false;
}

// Marks the movement as entered by hand.
bool MarcarEntradaManual(int Numero)
{
    bool fallida = false;
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE MOVIMTO SET ") + QStringLiteral("Auto") + QStringLiteral(" = ")
                                           + QStringLiteral("'NO'") + QStringLiteral("  WHERE Numero = ")
                                           + QString::number(Numero),
                                       QStringLiteral("Database"), QString(), fallida);
    return !fallida;
}

} // namespace

bool TfALMAMOVI::GrabarMovimiento()
{
    if (!EnEdicion(Table1)) return true;
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    // What is still in a box goes into its field; a text the field refuses stops the save.
    try {
        Table1->UpdateRecord();
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        MensajeSegunSilencio(ExceptionMessage(e));
        return false;
    }
    if (!ValidarDatosMovimiento(nullptr)) return false;

    CursorEspera reloj;
    const DatosMovimiento d = LeerMovimiento(Table1);
    const bool insercion = Table1->State() == TDataSetState::dsInsert;
    const int numero = Table1->FieldByName(QStringLiteral("Numero"))->AsInteger();
    // The typed values, to put back when the movement is refused.
    QList<QPair<QString, Variant>> tecleados;
    for (const TField *f : Table1->Fields())
        if (!f->Calculated()) tecleados << qMakePair(f->FieldName(), f->Value());
    m_grabando = true;
    Table1->Cancel();
    m_grabando = false;

    int resultado = 0;
    QString error;
    const bool correcto = EnUnidadDeTrabajo([&] {
        bool escrito;
        if (insercion) {
            escrito = MDAlmacen->InsertarMovimiento(d.articulo, d.fecha, d.hora, d.tipo, d.cuenta, d.almacen, d.cantidad,
                                                    d.precio, d.importe, d.documento, d.linea, d.lote, d.caducidad,
                                                    d.version, d.observaciones, d.ubicacion, resultado, error);
            if (escrito && (d.tipo == QLatin1String("SV") || d.tipo == QLatin1String("EOF")))
                MDAlmacen->InsertarMovimientosMontaje(resultado);
        } else {
            escrito = MDAlmacen->ModificarMovimiento(numero, d.articulo, d.fecha, d.hora, d.tipo, d.cuenta, d.almacen,
                                                     d.cantidad, d.precio, d.importe, d.documento, d.linea, d.lote,
                                                     d.caducidad, d.version, d.observaciones, d.ubicacion, resultado, error);
        }
        return escrito && MarcarEntradaManual(resultado);
    });
    if (insercion) {
        DupTipoMovimiento = d.tipo;
        DupFecha = d.fecha;
        DupHora = d.hora;
    }
    if (!correcto) {
        MensajeSegunSilencio(QStringLiteral("¡ Movimiento no registrado !"));
        // Back to editing with what was typed.
        m_restaurando = true;
        try {
            if (insercion) {
                Table1->Append();
            } else {
                LocalizarMovimiento(numero);
                Table1->Edit();
            }
            for (const auto &[campo, valor] : tecleados)
                if (TField *f = Table1->FindField(campo)) f->SetValue(valor);
        } catch (...) {
            m_restaurando = false;
            throw;
        }
        m_restaurando = false;
        return false;
    }

    int transferencia = 0;
    if (insercion && d.tipo == QLatin1String("ST")) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¿Desea realizar el movimiento de Entrada por Traspaso desde Almacén?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("SI")) {
            const Variant elegido = BuscarRegistro(QStringLiteral("NALMACEN"), 0, QString());
            const QString destino = elegido.isArray() && elegido.count() > 0 ? elegido[0].toString() : QString();
            if (!destino.isEmpty()) {
                QString errorEntrada;
                const bool entrada = EnUnidadDeTrabajo([&] {
                    return MDAlmacen->InsertarMovimiento(d.articulo, d.fecha, d.hora, QStringLiteral("ET"), d.cuenta, destino,
                                                         d.cantidad, d.precio, d.importe, d.documento, d.linea, d.lote,
                                                         d.caducidad, d.version, d.observaciones, d.ubicacion,
                                                         transferencia, errorEntrada)
                        && MarcarEntradaManual(transferencia);
                });
                if (!entrada) MensajeSegunSilencio(QStringLiteral("¡ Movimiento ET no registrado !"));
            }
        }
    }

    TModuloDatos::RefrescarTabla(Table1);
    LocalizarMovimiento(resultado);
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
    if (EsTipoMovimientoCompra(d.tipo) && !EsTipoMovimientoSinRecalculo(d.tipo)
        && ParametroAlmacen("RecalculoTarifaAuto") == QLatin1String("SI"))
        MDAlmacen->RecalculaTarifaAuto(d.articulo);
    // Movements are entered one after another.
    if (insercion && !m_grabandoDesdePost) {
        Table1->Append();
        EditCodigoArticulo->setFocus();
    }
    return true;
}

void TfALMAMOVI::Table1BeforePost()
{
    // The data set never writes the ledger: a post is the save, and the post itself is
    // abandoned whatever the save's outcome.
    if (!m_grabando) {
        m_grabandoDesdePost = true;
        try {
            GrabarMovimiento();
        } catch (...) {
            m_grabandoDesdePost = false;
            throw;
        }
        m_grabandoDesdePost = false;
    }
    Abort();
}

void TfALMAMOVI::pbConformeMovimientoClick(QObject *)
{
    GrabarMovimiento();
}

void TfALMAMOVI::AgregarMovimientoClick(QObject *)
{
    if (EnEdicion(Table1)) return;
    PosicionRegistroDuplicacion = ModuloDatos ? ModuloDatos->PosicionActual(Table1) : QString();
    Table1->Append();
    EditCodigoArticulo->setFocus();
}

namespace {

// An edited movement is saved before the move; the new movement that follows a save is left.
bool SalirDeEdicion(TfALMAMOVI &Forma)
{
    if (!EnEdicion(Forma.Table1)) return true;
    if (!Forma.GrabarMovimiento()) return false;
    if (Forma.Table1->State() == TDataSetState::dsInsert) Forma.Table1->Cancel();
    return true;
}

} // namespace

void TfALMAMOVI::pbPrimeroMovimientoClick(QObject *)
{
    if (SalirDeEdicion(*this)) Table1->First();
}

void TfALMAMOVI::pbAnteriorMovimientoClick(QObject *)
{
    if (SalirDeEdicion(*this)) RegistroAnterior(Table1);
}

void TfALMAMOVI::pbSiguienteMovimientoClick(QObject *)
{
    if (SalirDeEdicion(*this)) RegistroSiguiente(Table1);
}

void TfALMAMOVI::pbUltimoMovimientoClick(QObject *)
{
    if (SalirDeEdicion(*this)) Table1->Last();
}
