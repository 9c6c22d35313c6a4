// TfALMAMOVI: the defaults of a new movement, the proposed price, the amount, the boxes the
// focus skips and the checks of the movement.
#include "warehouse/Almamovi.h"

#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiMovimientos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

namespace {

QString Texto(TDataSet *t, const char *campo)
{
    return t->FieldByName(QString::fromLatin1(campo))->AsString();
}

double Cifra(TDataSet *t, const char *campo)
{
    return t->FieldByName(QString::fromLatin1(campo))->AsFloat();
}

} // namespace

// The type, date and time come from the Dup members, which GrabarMovimiento fills after each
// insertion it tries, refused ones included, so a run of similar movements needs little retyping.
void TfALMAMOVI::ValoresIniciales()
{
    // A proposal only: the data module gives the real number.
    if (ModuloDatos) Table1->FieldByName(QStringLiteral("Numero"))->SetAsInteger(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
    Table1->FieldByName(QStringLiteral("TipoMovimiento"))->SetAsString(DupTipoMovimiento);
    Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(DupFecha);
    // For today's date the current time is proposed; for another date the last time is repeated.
    // If the last movement was dated yesterday at 18:30, the next one starts at yesterday, 18:30.
    Table1->FieldByName(QStringLiteral("Hora"))->SetAsDateTime(DupFecha == Date() ? HoraActual() : DupHora);
    // The proposal is the row NAlmacen stands on at this moment. With warehouse control off, or
    // the table closed or empty, the field is left as it was.
    if (ControlAlmacenes && NAlmacen->Active() && !TModuloDatos::EsTablaVacia(NAlmacen))
        Table1->FieldByName(QStringLiteral("CodigoAlmacen"))->SetAsString(Texto(NAlmacen, "Codigo"));
}

// Leaving the quantity proposes a price only while inserting; a movement being changed keeps its
// price and just has its amount worked out again.
void TfALMAMOVI::EditCantidadExit(QObject *)
{
    if (!EnEdicion(Table1)) return;
    const QString tipo = Texto(Table1, "TipoMovimiento");
    const QString articulo = Texto(Table1, "CodigoArticulo");
    if (Table1->State() == TDataSetState::dsInsert && MDAlmacen) {
        double precio;
        // EC takes the article's last purchase price and the other types its average price at the
        // movement's date. For EOF, an article with automatic assembly then swaps that average for
        // its assembly cost.
        if (tipo == QLatin1String("EC")) {
            precio = MDAlmacen->UltimoPrecioCompra(articulo, QString());
        } else {
            precio = MDAlmacen->PrecioMedioFecha(articulo, Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
            if (tipo == QLatin1String("EOF") && MDAlmacen->TieneMontajeAutomatico(articulo))
                precio = MDAlmacen->PrecioCosteMontaje(articulo, QString());
        }
        // This runs each time the quantity is left during an insertion, so a price typed before
        // going back to the quantity is replaced by the proposal.
        Table1->FieldByName(QStringLiteral("Precio"))->SetAsFloat(precio);
        if (EsTipoMovimientoSalida(tipo))
            MDAlmacen->ComprobacionAlertaStockArticulo(articulo, Texto(Table1, "CodigoAlmacen"), Texto(Table1, "Version"),
                                                       Texto(Table1, "NumeroLote"), Texto(Table1, "Ubicacion"),
                                                       Cifra(Table1, "Cantidad"));
    }
    // Called directly because setting the fields does not run the price box's exit; it ignores its
    // argument, so null will do.
    EditPrecioExit(nullptr);
}

// The amount is quantity times price, without rounding here: 3 at 2.5 gives 7.5. With either at 0
// it becomes 0, so an amount typed by hand has to be entered after leaving these boxes.
void TfALMAMOVI::EditPrecioExit(QObject *)
{
    if (!EnEdicion(Table1)) return;
    Table1->FieldByName(QStringLiteral("Importe"))->SetAsFloat(Cifra(Table1, "Cantidad") * Cifra(Table1, "Precio"));
}

void TfALMAMOVI::EditPrecioEnter(QObject *)
{
    // The types without recalculation take no typed price, so the focus jumps on to the
    // observations.
    if (EsTipoMovimientoSinRecalculo(Texto(Table1, "TipoMovimiento"))) EditObservaciones->setFocus();
}

void TfALMAMOVI::EditImporteEnter(QObject *)
{
    // The amount is typed by hand only for a movement without quantity and price.
    if (EsTipoMovimientoSinRecalculo(Texto(Table1, "TipoMovimiento")) || Cifra(Table1, "Cantidad") != 0
        || Cifra(Table1, "Precio") != 0)
        EditObservaciones->setFocus();
}

// With a Sender only that box is checked, as the focus leaves it; with null, as GrabarMovimiento
// calls it, the whole record is. Outside editing there is nothing to check and the answer is true.
bool TfALMAMOVI::ValidarDatosMovimiento(QObject *Sender)
{
    if (!EnEdicion(Table1)) return true;
    // Going to cancel, or to the type, the date or the time leaves the box unchecked. The
    // whole-record check of a save always runs.
    if (Sender) {
        const QWidget *activo = focusWidget();
        if (activo && activo != Sender
            && (activo == pbCancelar || activo == EditTipoMovimiento || activo == EditFecha || activo == EditHora))
            return true;
    }
    const auto revisar = [Sender](QObject *caja) { return !Sender || Sender == caja; };
    bool correcto = true;
    // A failure is shown and remembered but does not stop the checks, so one save can show several
    // messages, for example a missing date and an unknown article.
    const auto fallo = [&correcto](const QString &aviso) {
        MensajeSegunSilencio(aviso);
        correcto = false;
    };
    const QString tipo = Texto(Table1, "TipoMovimiento");

    if (revisar(EditCodigoArticulo)) {
        QString codigo;
        if (MDAlmacen && MDAlmacen->ExisteCodigoArticulo(Texto(Table1, "CodigoArticulo"), codigo)) {
            // The lookup may hand back the code written differently from what was typed. The field
            // takes that form, and since GrabarMovimiento reads the values after this check, it is
            // also the one saved.
            if (codigo != Texto(Table1, "CodigoArticulo")) Table1->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(codigo);
        } else {
            fallo(QStringLiteral("No existe el Artículo"));
        }
    }
    if (revisar(EditFecha) && Table1->FieldByName(QStringLiteral("Fecha"))->IsNull())
        fallo(QStringLiteral("Debe introducir la Fecha"));
    if (revisar(EditHora) && Table1->FieldByName(QStringLiteral("Hora"))->IsNull())
        fallo(QStringLiteral("Debe introducir la Hora"));
    if (revisar(EditCodigoCuenta)) {
        const int cuenta = Table1->FieldByName(QStringLiteral("CodigoCuenta"))->AsInteger();
        // Account 0 stands for no account and passes. Any other number is looked up among
        // suppliers or customers according to the type; a type in neither group is not looked up.
        // A closed table counts as not found.
        if (cuenta != 0) {
            if (EsTipoMovimientoProveedor(tipo)) {
                if (!Proveedor->Active() || !Proveedor->FindKey({Variant(cuenta)})) fallo(QStringLiteral("No existe el Proveedor"));
            } else if (EsTipoMovimientoVentaFabricacion(tipo)) {
                if (!Cliente->Active() || !Cliente->FindKey({Variant(cuenta)})) fallo(QStringLiteral("No existe el Cliente"));
            }
        }
    }
    // The warehouse of an entry is checked with the whole record only; an exit takes any.
    if (!Sender && ControlAlmacenes && EsTipoMovimientoEntrada(tipo)) {
        const QString almacen = Texto(Table1, "CodigoAlmacen");
        if (TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM NALMACEN WHERE Codigo = ") + Entrecomillar(almacen),
                                               QStringLiteral("Database"), QString())
                .toInt()
            == 0)
            fallo(QStringLiteral("No existe el Almacen") + almacen);
    }
    if (revisar(EditUbicacion) && ControlUbicaciones) {
        const QString ubicacion = Texto(Table1, "Ubicacion");
        // The location is optional: an empty one passes without a query, while an empty warehouse
        // on an entry is looked up like any other code.
        if (!ubicacion.isEmpty()
            && TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT (*) FROM UBICCION WHERE Ubicacion = ")
                                                      + Entrecomillar(ubicacion),
                                                  QStringLiteral("Database"), QString())
                       .toInt()
                   == 0)
            fallo(QStringLiteral("No existe la Ubicacion") + ubicacion);
    }
    return correcto;
}
