// TfOPROOFER: "Generar Especificaciones": the offer turned into the supplier's price
// conditions. On an article line it opens the supplier-article master, on a line that serves a
// route or manufacturing-order operation the supplier-operation master; when the supplier has
// no supplier agreement there yet, it writes one through the master's own data sets: the
// supplier agreement row first, then one date-and-quantity range per selected line (in grid order,
// as many as are selected), all in one unit of work, and leaves the row in edit for the buyer.
// Codes reach SQL only quoted and the order parts of a reference only as whole numbers.
#include "supplier_offers/OPROOFER.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/BookmarkList.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "supplier_offers/ImportacionProduccion.h"

#include <QPair>
#include <QWidget>

namespace {

const QString kDatabaseAcuerdos = QStringLiteral("Database");
const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

// What a supplier agreement takes from an offer line.
struct TLineaOferta
{
    QString Articulo;
    QString Destino;
    double Cantidad = 0, Precio = 0, Dto1 = 0, Dto2 = 0, Dto3 = 0;
};

TLineaOferta LeerLinea(TDataSet *Lineas)
{
    const auto campo = [Lineas](const char *nombre) { return Lineas->FieldByName(QString::fromLatin1(nombre)); };
    TLineaOferta l;
    l.Articulo = campo("CodigoArticulo")->AsString();
    l.Destino = campo("Destino")->AsString();
    l.Cantidad = campo("Cantidad")->AsFloat();
    l.Precio = campo("Precio")->AsFloat();
    l.Dto1 = campo("Dto1")->AsFloat();
    l.Dto2 = campo("Dto2")->AsFloat();
    l.Dto3 = campo("Dto3")->AsFloat();
    return l;
}

// The lines selected in the grid, in grid order; the lines move to each in turn and stay on
// the last one.
QList<TLineaOferta> LineasSeleccionadas(TKRMDBGrid *Grid, TDataSet *Lineas)
{
    QList<TLineaOferta> seleccion;
    TBookmarkList &marcas = Grid->SelectedRows();
    for (int i = 0; i < marcas.Count(); ++i) {
        if (!Lineas->BookmarkValid(marcas.Items(i))) continue;
        Lineas->GotoBookmark(marcas.Items(i));
        seleccion << LeerLinea(Lineas);
    }
    return seleccion;
}

// The first row of a statement on the company database, its columns; empty when none.
QStringList PrimeraFila(const QString &Sql)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, kDatabaseAcuerdos, QStringLiteral("Silenciosa"));
    if (r.isEmpty() || r.startsWith(QLatin1String("Error"))) return {};
    return r.section(QStringLiteral("\r\n"), 0, 0).split(u'|');
}

// A data set of the master form by its name.
TKRMTable *TablaDelMaestro(QWidget *Maestro, const char *Nombre)
{
    auto *tabla = Maestro ? Maestro->findChild<TKRMTable *>(QString::fromLatin1(Nombre)) : nullptr;
    if (!tabla) throw ENoDisponible(QStringLiteral("%1.%2").arg(Maestro ? Maestro->objectName() : QString(), QString::fromLatin1(Nombre)));
    return tabla;
}

using TValores = QList<QPair<QString, Variant>>;

void Asignar(TDataSet *Tabla, const TValores &Valores)
{
    for (const auto &[campo, valor] : Valores) Tabla->FieldByName(campo)->SetValue(valor);
}

void CancelarSiEdita(TDataSet *Tabla)
{
    try {
        if (Tabla->State() == TDataSetState::dsEdit || Tabla->State() == TDataSetState::dsInsert) Tabla->Cancel();
    } catch (const std::exception &) {
    }
}

// Posts the supplier agreement (its key and values) and then its ranges, numbered from 1, in one
// unit of work (the open one, when there is one), and leaves the supplier agreement in edit. A post
// that fails writes nothing and says so; false then.
bool GrabarEspecificacion(TKRMTable *Especificacion, TKRMTable *Rangos, const TValores &Clave, const TValores &Valores,
                          const QList<TValores> &FilasRango)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC->IniciarTransaccion();
    if (!propia && (!TransaccionEnCurso || ErrorEnTransaccion)) {
        MensajeSegunSilencio(kTransaccionIncompleta);
        return false;
    }
    QStringList camposClave;
    QList<Variant> valoresClave;
    for (const auto &[campo, valor] : Clave) {
        camposClave << campo;
        valoresClave << valor;
    }
    try {
        Especificacion->Append();
        Asignar(Especificacion, Clave);
        Asignar(Especificacion, Valores);
        Especificacion->Post();
        // A master that starts its next row after a post does not keep it.
        CancelarSiEdita(Especificacion);
        if (!Especificacion->Locate(camposClave.join(u';'), Variant::fromArray(valoresClave)))
            throw std::runtime_error("supplier agreement row not found after its post");
        int linea = 0;
        for (const TValores &fila : FilasRango) {
            Rangos->Append();
            Asignar(Rangos, Clave);
            Rangos->FieldByName(QStringLiteral("Linea"))->SetAsInteger(++linea);
            Asignar(Rangos, fila);
            Rangos->Post();
        }
    } catch (const std::exception &) {
        CancelarSiEdita(Rangos);
        CancelarSiEdita(Especificacion);
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        else ErrorEnTransaccion = true;
        TModuloDatos::RefrescarTabla(Especificacion);
        TModuloDatos::RefrescarTabla(Rangos);
        MensajeSegunSilencio(kTransaccionIncompleta);
        return false;
    }
    if (propia && !fGENEINIC->FinalizarTransaccion()) {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TModuloDatos::RefrescarTabla(Especificacion);
        TModuloDatos::RefrescarTabla(Rangos);
        MensajeSegunSilencio(kTransaccionIncompleta);
        return false;
    }
    Especificacion->Edit();
    return true;
}

// The ranges of the selected lines: from each line's quantity to the next one's less 1, the
// last one up to 9999999, from 01/01/1900 to 31/12/9940, with the values `Precios` takes.
QList<TValores> Rangos(const QList<TLineaOferta> &Lineas, const std::function<TValores(const TLineaOferta &)> &Precios)
{
    QList<TValores> filas;
    for (int i = 0; i < Lineas.size(); ++i) {
        TValores fila{{QStringLiteral("DesdeFecha"), Variant::fromDateTime(EncodeDate(1900, 1, 1))},
                      {QStringLiteral("HastaFecha"), Variant::fromDateTime(EncodeDate(9940, 12, 31))},
                      {QStringLiteral("DesdeCantidad"), Variant(Lineas[i].Cantidad)},
                      {QStringLiteral("HastaCantidad"), Variant(i + 1 < Lineas.size() ? Lineas[i + 1].Cantidad - 1 : 9999999.0)}};
        fila << Precios(Lineas[i]);
        filas << fila;
    }
    return filas;
}

} // namespace

void TfOPROOFER::pbGenerar_EspecificacionClick(QObject *)
{
    if (!Table2->Active() || Table2->IsEmpty()) return;
    if (EsArticuloSinPrefijo(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString())) {
        GenerarEspecificacionArticulo();
        return;
    }
    const QString destino = Table2->FieldByName(QStringLiteral("Destino"))->AsString();
    if (EsReferenciaRU(destino) || EsReferenciaOF(destino)) GenerarEspecificacionOperacion();
}

void TfOPROOFER::GenerarEspecificacionArticulo()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const QList<TLineaOferta> seleccion = LineasSeleccionadas(DBGrid1, Table2);
    for (const TLineaOferta &l : seleccion)
        if (l.Articulo != seleccion.first().Articulo) {
            MensajeSegunSilencio(QStringLiteral("Ha seleccionado artículos distintos!"));
            return;
        }
    // The line the grid stands on: the last selected one, or the current line.
    const TLineaOferta actual = LeerLinea(Table2);
    const QString articulo = seleccion.isEmpty() ? actual.Articulo : seleccion.first().Articulo;
    const int proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();

    QWidget *maestro = ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMEPRA"), QStringLiteral("fCCOMEPRA"));
    TKRMTable *especificacion = TablaDelMaestro(maestro, "Table1");
    TKRMTable *rangos = TablaDelMaestro(maestro, "EspecificacionRango");
    const TValores clave{{QStringLiteral("CodigoProveedor"), Variant(proveedor)}, {QStringLiteral("CodigoArticulo"), Variant(articulo)}};
    if (especificacion->Locate(QStringLiteral("CodigoProveedor;CodigoArticulo"), Variant::fromArray({Variant(proveedor), Variant(articulo)})))
        return;

    MensajeInformacionSegunSilencio(QStringLiteral("No existe el registro en el Maestro de Especificaciones Proveedor-Artículo. ")
                                    + QStringLiteral("Pulse aceptar para darlo de alta."));
    const TValores valores{{QStringLiteral("PrecioCompra"), Variant(actual.Precio)},
                           {QStringLiteral("DtoLinea1"), Variant(actual.Dto1)},
                           {QStringLiteral("DtoLinea2"), Variant(actual.Dto2)},
                           {QStringLiteral("DtoLinea3"), Variant(actual.Dto3)}};
    GrabarEspecificacion(especificacion, rangos, clave, valores, Rangos(seleccion, [](const TLineaOferta &l) {
                             return TValores{{QStringLiteral("PrecioCompra"), Variant(l.Precio)},
                                             {QStringLiteral("DtoLinea1"), Variant(l.Dto1)},
                                             {QStringLiteral("DtoLinea2"), Variant(l.Dto2)},
                                             {QStringLiteral("DtoLinea3"), Variant(l.Dto3)}};
                         }));
}

void TfOPROOFER::GenerarEspecificacionOperacion()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const QList<TLineaOferta> seleccion = LineasSeleccionadas(DBGrid1, Table2);
    // Operation lines are told apart by the operation they serve: "RU:" lines have no article.
    for (const TLineaOferta &l : seleccion)
        if (l.Destino != seleccion.first().Destino) {
            MensajeSegunSilencio(QStringLiteral("Ha seleccionado operaciones distintas!"));
            return;
        }
    const TLineaOferta actual = LeerLinea(Table2);

    QString articulo, ruta;
    qint64 operacion = 0;
    if (EsReferenciaRU(actual.Destino)) {
        const QString partes = actual.Destino.mid(3);
        articulo = ObtenerElemento(0, partes, QStringLiteral("/"));
        ruta = ObtenerElemento(1, partes, QStringLiteral("/"));
        if (!LeerEnteroTecleado(ObtenerElemento(2, partes, QStringLiteral("/")), operacion)) return;
    } else {
        qint64 orden = 0, secuencia = 0;
        if (!LeerEnteroTecleado(ObtenerParteReferencia(QStringLiteral("OF"), actual.Destino), orden)
            || !LeerEnteroTecleado(ObtenerParteReferencia(QStringLiteral("SEC"), actual.Destino), secuencia))
            return;
        const QStringList deOrden =
            PrimeraFila(QStringLiteral("SELECT CodigoArticulo, CodigoRuta FROM ORDEN WHERE Numero = ") + QString::number(orden));
        if (deOrden.isEmpty()) return;
        articulo = deOrden.value(0);
        ruta = deOrden.value(1);
        if (!LeerEnteroTecleado(PrimeraFila(QStringLiteral("SELECT NumeroOperacion FROM OORDEN WHERE NumeroOrden = ")
                                            + QString::number(orden) + QStringLiteral("   AND NumeroSecuencia = ")
                                            + QString::number(secuencia))
                                    .value(0),
                                operacion))
            return;
    }
    const int proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    // The master is the user's program: without its right nothing opens and nothing is written.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Maestro de Especificaciones Proveedor-Operación")))
        return;

    QWidget *maestro = ModuloDatos->LlamarPrograma(QStringLiteral("TfPRODEOPA"), QStringLiteral("fPRODEOPA"));
    TKRMTable *especificacion = TablaDelMaestro(maestro, "Table1");
    TKRMTable *rangos = TablaDelMaestro(maestro, "EspecificacionRango");
    const TValores clave{{QStringLiteral("CodigoProveedor"), Variant(proveedor)},
                         {QStringLiteral("CodigoArticulo"), Variant(articulo)},
                         {QStringLiteral("CodigoRuta"), Variant(ruta)},
                         {QStringLiteral("NumeroOperacion"), Variant(int(operacion))}};
    if (especificacion->Locate(QStringLiteral("CodigoProveedor;CodigoArticulo;CodigoRuta;NumeroOperacion"),
                               Variant::fromArray({Variant(proveedor), Variant(articulo), Variant(ruta), Variant(int(operacion))})))
        return;

    MensajeInformacionSegunSilencio(QStringLiteral("No existe el registro en el Maestro de Especificaciones Proveedor-Operación. ")
                                    + QStringLiteral("Pulse aceptar para darlo de alta."));
    GrabarEspecificacion(especificacion, rangos, clave, TValores{{QStringLiteral("Precio"), Variant(actual.Precio)}},
                         Rangos(seleccion, [](const TLineaOferta &l) {
                             return TValores{{QStringLiteral("Precio"), Variant(l.Precio)}};
                         }));
}
