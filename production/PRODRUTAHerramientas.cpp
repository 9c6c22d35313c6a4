// TfPRODRUTA: the tools of the lines popup menu: which items each opening offers, the PERT
// conditions of an operation, the supplier-operation specification made from an external
// operation, and the search of a route by one of its operations or components.
#include "production/PRODRUTA.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "production/PRODEOPA.h"
#include "production/ProduccionSQL.h"

#include <QPointer>

namespace rutas_herramientas {

// Keyboard focus decides first. When none of the three grids has it, the grid the popup menu was
// opened on is taken, and GridActivo is the last resort. Callers compare the result with the grids
// they serve, so another grid or a null simply matches none of them.
TKRMDBGrid *GridConFoco(TfPRODRUTA *Form)
{
    for (TKRMDBGrid *g : {Form->DBGrid1, Form->DBGrid2, Form->DBGrid3})
        if (g->hasFocus()) return g;
    if (auto *g = qobject_cast<TKRMDBGrid *>(Form->PopupMenu1->PopupComponent())) return g;
    return Form->GridActivo;
}

} // namespace rutas_herramientas

using namespace rutas_herramientas;

void TfPRODRUTA::PopupMenu1Popup()
{
    TKRMDBGrid *grid = GridConFoco(this);
    // DBGrid1 lists the operations of Table2 and DBGrid3 the alternatives of Table4. The
    // components in DBGrid2 get no PERT items.
    const bool operaciones = grid == DBGrid1 || grid == DBGrid3;
    for (TMenuItem *m : {OperacionAnteriorIniciada, OperacionAnteriorFinalizada, ForzarFinalizacionOpSiguiente}) m->SetEnabled(operaciones);
    // The order of the conditions matters: TipoOperacion is read only once Table2 is known to be
    // open and to have a row. An external alternative in DBGrid3 does not enable the item.
    GenerarEspecificacionProveedorOperacion->SetEnabled(
        grid == DBGrid1 && Table2->Active() && !Table2->IsEmpty()
        && Table2->FieldByName(QStringLiteral("TipoOperacion"))->AsString() == QLatin1String("Externa"));
}

// One handler serves the three PERT items. Sender selects the mark, which is added to the end of
// the comma-separated list in OperacionPERT: a field with "Ant:1" becomes "Ant:1,Sig:3" after the
// third item.
void TfPRODRUTA::AsignarOperacionPERTClick(QObject *Sender)
{
    TKRMDBGrid *grid = GridConFoco(this);
    if (grid != DBGrid1 && grid != DBGrid3) return;
    TKRMTable *tabla = grid == DBGrid1 ? static_cast<TKRMTable *>(Table2) : static_cast<TKRMTable *>(Table4);
    try {
        // Edit can throw, for instance when another user holds the record; the click then ends
        // without a message and nothing has changed.
        if (!EnEdicion(tabla)) tabla->Edit();
    } catch (const std::exception &) {
        return;
    }
    const QString ficha = Sender == OperacionAnteriorIniciada     ? QStringLiteral("Ant:1")
                          : Sender == OperacionAnteriorFinalizada ? QStringLiteral("Ant:3")
                                                                  : QStringLiteral("Sig:3");
    TField *pert = tabla->FieldByName(QStringLiteral("OperacionPERT"));
    QString texto = pert->AsString().isEmpty() ? ficha : pert->AsString() + u',' + ficha;
    // A text already ending in a comma would give "Ant:1,,Sig:3"; the double comma is reduced to
    // one.
    texto.replace(QStringLiteral(",,"), QStringLiteral(","));
    pert->SetAsString(texto);
    GrabarDatos(tabla);
}

// Copies the external operation on screen into the supplier-operation form, as a new record or
// over the existing one. Each early return before the form opens leaves everything untouched.
void TfPRODRUTA::GenerarEspecificacionProveedorOperacionClick(QObject *)
{
    if (!Table2->Active() || Table2->IsEmpty()) return;
    const QString proceso = Table2->FieldByName(QStringLiteral("CodigoProceso"))->AsString();
    if (proceso.trimmed().isEmpty()) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Realmente desea generar una Especificación para el  Proveedor de esta Operación?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    int proveedor = 0;
    // In an external operation CodigoProceso holds the supplier's number as text, so it must
    // convert to an integer and be found in Proveedor.
    if (!produccion::EnteroDe(proceso.trimmed(), proveedor) || !Proveedor->FindKey({Variant(proveedor)})) return;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Maestro de Especificaciones Proveedor-Operación")))
        return;
    // The QPointer turns null if the form is destroyed, which is why it is tested again after
    // saving.
    QPointer<TfPRODEOPA> maestro = qobject_cast<TfPRODEOPA *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfPRODEOPA"), QStringLiteral("fPRODEOPA")));
    if (!maestro) return;
    const QString articulo = Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const QString ruta = Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString();
    const int operacion = Table2->FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger();
    // The values follow the order of the key: supplier, article, route, operation. The same list
    // finds an existing record and returns to the saved one.
    const QList<Variant> clave{Variant(proveedor), Variant(articulo), Variant(ruta), Variant(operacion)};
    TKRMTable *especificacion = maestro->Table1;
    // The form may come back with an edit pending; it is dropped before the search moves the
    // record.
    if (EnEdicion(especificacion)) especificacion->Cancel();
    if (especificacion->FindKey(clave)) {
        respuesta.clear();
        ConfirmacionSegunSilencio(QStringLiteral("La especificación para esta operación ya existe. ¿Desea sustituirla por una nueva?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) {
            maestro->Close();
            return;
        }
        especificacion->Edit();
    } else {
        especificacion->Append();
    }
    try {
        const auto poner = [especificacion](const char *campo, const Variant &valor) {
            especificacion->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
        };
        poner("CodigoProveedor", Variant(proveedor));
        poner("CodigoArticulo", Variant(articulo));
        poner("CodigoRuta", Variant(ruta));
        poner("NumeroOperacion", Variant(operacion));
        poner("Descripcion", Table2->FieldByName(QStringLiteral("Descripcion"))->Value());
        poner("DescripcionAmpliada", Table2->FieldByName(QStringLiteral("DescripcionAmpliada"))->Value());
        // The supplier-operation record keeps the price of one purchase unit: saving it multiplies it by
        // the operation's factor back into the operation, new or replaced alike.
        const double precio = produccion::NumeroDe(Table2->FieldByName(QStringLiteral("Precio"))->Value());
        const double factor = produccion::NumeroDe(Table2->FieldByName(QStringLiteral("FactorConversionCompra"))->Value());
        // A price of 30 with a factor of 4 is stored as 7.5. A factor of 0 gives a non-finite
        // quotient, which is replaced by 0.
        poner("Precio", Variant(RedondearDecimales(2, SustituirValorNoFinito(precio / factor, 0))));
        maestro->GrabarDatos(maestro->pbConforme);
        // If the record is still in edit after the save, its changes are cancelled so that the
        // search by key can move freely.
        if (maestro && EnEdicion(especificacion)) especificacion->Cancel();
        if (maestro) especificacion->FindKey(clave);
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el registro!. Motivo: ") + QString::fromUtf8(e.what()));
    }
}

void TfPRODRUTA::BuscarRutaEnClick(QObject *Sender)
{
    const bool componentes = Sender == BuscarRutaEnComponentes;
    TKRMTable *lineas = componentes ? static_cast<TKRMTable *>(Table3) : static_cast<TKRMTable *>(Table2);
    const Variant elegido = Buscar(TModuloDatos::NombreTablaOriginal(lineas->TableName()));
    // The choice must bring three values, used as article, route and line number; anything else,
    // such as no choice, leaves the form where it was.
    if (!elegido.isArray() || elegido.count() < 3) return;
    // The route is positioned first because line numbers repeat from one route to another, and
    // Locate below searches by the number alone.
    if (!Table1->FindKey({Variant(ConvertirVariantEnCadena(elegido[0])), Variant(ConvertirVariantEnCadena(elegido[1]))})) return;
    lineas->Locate(componentes ? QStringLiteral("NumeroSecuencia") : QStringLiteral("NumeroOperacion"), elegido[2]);
}
