// TfPRODLANZ: the hidden launch form, its creation and destruction, the launch itself, the
// order header with its number, independent orders, generic routes and the customer-order
// lines served.
#include "production/PRODLANZ.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/ui/Outline.h"
#include "production/CALIMODU.h"
#include "production/PRODLANZInterno.h"
#include "production/ProduccionSQL.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <map>

// Turns one launch request into written orders. LanzamientoOrden copies its arguments into the
// `...Var` members, and the other methods read and change those members instead of taking
// parameters, so one instance can run only one launch at a time. GenerarOrden writes the header
// first, because the header settles the final order number, and then builds the tree, its
// quantities and the detail rows. An independent launch repeats GenerarOrden for the nodes of a
// second tree. The links to customer orders and the commit come last, once the number is known.
TfPRODLANZ *fPRODLANZ = nullptr;

namespace lanzamiento {

// Gives an empty text when the table is null, closed or without rows, or when it lacks the field,
// so callers can compare the result without checking whether the area's module exists.
QString Parametro(const TKRMTable *Parametros, const char *Campo)
{
    if (!Parametros || !Parametros->Active() || Parametros->IsEmpty()) return QString();
    const TField *f = Parametros->FindField(QString::fromLatin1(Campo));
    return f ? f->AsString() : QString();
}

QString ParametroProduccion(const char *Campo)
{
    return MDProduccion ? Parametro(MDProduccion->Parametros, Campo) : QString();
}

QString ParametroAlmacen(const char *Campo)
{
    return MDAlmacen ? Parametro(MDAlmacen->Parametros, Campo) : QString();
}

QString ParametroCalidad(const char *Campo)
{
    return MDCalidad ? Parametro(MDCalidad->Parametros, Campo) : QString();
}

int IntervaloSecuencia()
{
    return int(produccion::NumeroDe(Variant(ParametroProduccion("IntervaloSecuencia"))));
}

// Node texts are fields joined by ";" and read by position: in "A1;R2;10;3", field 0 is the
// article A1 and field 1 the route R2. A missing node or a missing field gives an empty text.
QString Campo(const TOutlineNode *Nodo, int i)
{
    return Nodo ? Nodo->Text.section(u';', i, i) : QString();
}

} // namespace lanzamiento

using namespace lanzamiento;

namespace {

const QString kReservada = QStringLiteral("Reservada");
const QString kIndependientes = QStringLiteral("Ordenes Independientes");
const QString kGenerica = QStringLiteral("Generica:");

// The progress window of a launch, closed however the launch ends.
class ProgresoLanzamiento
{
public:
    explicit ProgresoLanzamiento(bool Mostrar) : m_mostrar(Mostrar)
    {
        if (m_mostrar)
            TModuloDatos::MensajeProgreso(QStringLiteral("ON"), QStringLiteral("Lanzamiento de orden de fabricación"),
                                          QStringLiteral("Lanzando..."), QString());
    }
    // Runs on the early returns and on a rethrown exception as well, so no exit of the launch has
    // to close the window itself.
    ~ProgresoLanzamiento()
    {
        if (m_mostrar) TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), QString(), QString(), QString());
    }
    // A copy would send "OFF" a second time from its own destructor, while the launch was still
    // running.
    ProgresoLanzamiento(const ProgresoLanzamiento &) = delete;
    ProgresoLanzamiento &operator=(const ProgresoLanzamiento &) = delete;

private:
    bool m_mostrar;
};

} // namespace

TfPRODLANZ::TfPRODLANZ(QObject *Owner) : TForm(Owner)
{
    setObjectName(QStringLiteral("fPRODLANZ"));
    SetCaption(QStringLiteral("fPRODLANZ"));
    Outline1 = new TOutline(this);
    Outline1->setObjectName(QStringLiteral("Outline1"));
    Outline2 = new TOutline(this);
    Outline2->setObjectName(QStringLiteral("Outline2"));
    // Assigned before Create() so that the handler is already in place when the form is created.
    OnCreate = [this](QObject *s) { FormCreate(s); };
    Create();
}

TfPRODLANZ::~TfPRODLANZ()
{
    // Only the instance published in the global pointer clears it. Freeing a private instance
    // leaves the main window's form reachable.
    if (fPRODLANZ == this) fPRODLANZ = nullptr;
}

void TfPRODLANZ::FormCreate(QObject *)
{
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    LanzamientoOrdenSinMensajeProgreso = false;
}

bool TfPRODLANZ::LanzamientoOrden(const QString &, int NumeroOrden, const QString &TipoLanzamiento,
                                  const QString &TipoOrden, const QString &Descripcion, const QString &CodigoArticulo,
                                  int CodigoCliente, double Cantidad, const QString &NumeroPedido, TDateTime FechaOrden,
                                  TDateTime FechaEntrega, TDateTime FechaInicioPrevista, const QString &CodigoRuta,
                                  const QString &, const QString &NumeroLote, const QString &NumerosLoteReservados,
                                  bool IncluirEstructurasVariables, bool OptimizarComponentes, const QString &Situacion,
                                  const QString &CodigoAlmacen, const QString &Observaciones, int &NuevoNumeroOrden)
{
    // Cleared before anything can fail, so that every exit other than the final success leaves the
    // caller with 0.
    NuevoNumeroOrden = 0;
    ProgresoLanzamiento progreso(!LanzamientoOrdenSinMensajeProgreso);
    // Declared after the progress window and therefore destroyed before it: the unit of work ends
    // while the window is still up.
    UnidadTrabajoServicio unidad;
    try {
        // An order without a warehouse takes the production warehouse from the parameters only
        // when warehouse control is "SI"; otherwise it stays empty.
        QString almacenOrden = CodigoAlmacen;
        if (almacenOrden.isEmpty() && ParametroAlmacen("ControlAlmacenes") == QLatin1String("SI"))
            almacenOrden = ParametroAlmacen("AlmacenProduccion");
        QString descripcion = Descripcion;
        if (descripcion.isEmpty())
            descripcion = almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                               + almacen::Literal(CodigoArticulo));

        // From here on the launch works on the members. All of them are set again on each call,
        // because the global instance keeps the values of its previous launch.
        TipoLanzamientoVar = TipoLanzamiento;
        TipoOrdenVar = TipoOrden;
        DescripcionVar = descripcion;
        ObservacionesVar = Observaciones;
        // Keeps the article that was asked for. With a generic route CodigoArticuloVar holds
        // another article, and RedefinirArticuloGenerico needs this one to put it back.
        CodigoArticuloOrigenVar = CodigoArticulo;
        CodigoClienteVar = CodigoCliente;
        CantidadVar = Cantidad;
        NumeroPedidoVar = NumeroPedido;
        FechaOrdenVar = FechaOrden;
        // The safety days bring the order's delivery forward: with 3 days, a delivery asked for
        // the 20th is stored as the 17th.
        FechaEntregaVar = FechaEntrega - produccion::NumeroDe(Variant(ParametroProduccion("DiasSeguridadFEntregaOF")));
        FechaInicioPrevistaVar = FechaInicioPrevista;
        SituacionVar = Situacion;
        VersionVar.clear();
        NumeroLoteVar = NumeroLote;
        NumerosLoteReservadosVar = NumerosLoteReservados;
        IncluirEstructurasVariablesVar = IncluirEstructurasVariables;
        CodigoAlmacenVar = almacenOrden;
        // A generic route names the article whose route is borrowed. "Generica:GEN;R1" gives GEN
        // as the article to expand and R1 as its route, while the order is meant for
        // CodigoArticulo.
        const bool generica = CodigoRuta.contains(kGenerica);
        if (generica) {
            const QString articuloRuta = CodigoRuta.section(u':', 1, 1);
            CodigoArticuloVar = articuloRuta.section(u';', 0, 0);
            CodigoRutaVar = articuloRuta.section(u';', 1, 1);
        } else {
            CodigoArticuloVar = CodigoArticulo;
            CodigoRutaVar = CodigoRuta;
        }

        int numero = NumeroOrden;
        // A number given by the caller is used as it stands; only 0 draws one from the counter.
        // Either may still move on in GrabarCabecera if it is already taken.
        if (numero == 0) {
            if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ContadorLinea"));
            numero = ModuloDatos->ContadorLinea(QStringLiteral("ORDEN"), 1);
        }
        if (!LanzamientoOrdenSinMensajeProgreso)
            TModuloDatos::MensajeProgreso(QString(), QString(),
                                          QStringLiteral("Numero Orden Fabricación...") + QString::number(numero), QString());
        NumeroOrdenVar = numero;
        // Stands until the user declines. GenerarOrden answers true on a refusal too, so this flag
        // is what tells a declined launch from a written one.
        LanzarOrden = true;

        bool correcto = true;
        int nuevo = 0;
        // Tested before the launch type: a reserved order is a single header even when the type
        // asks for independent orders, and its components are not optimized.
        if (Situacion == kReservada) {
            correcto = GenerarOrden(0);
            nuevo = NumeroOrdenVar;
        } else if (TipoLanzamiento != kIndependientes) {
            correcto = GenerarOrden(0);
            // Read back after the call, since GrabarCabecera may have moved the number past the
            // one requested.
            nuevo = NumeroOrdenVar;
            // Runs after the rows of the order are written and inside the same unit of work, so a
            // later failure undoes its changes too.
            if (correcto && LanzarOrden && OptimizarComponentes) {
                if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion.OptimizarComponentesOF"));
                MDProduccion->OptimizarComponentesOF(QString::number(NumeroOrdenVar), QString(),
                                                     !LanzamientoOrdenSinMensajeProgreso);
            }
        } else {
            nuevo = LanzarOrdenesIndependientes(correcto);
        }
        if (!correcto) {
            unidad.Deshacer();
            return false;
        }
        if (!LanzarOrden) nuevo = 0;
        // A declined launch wrote nothing: the customer-order lines keep the order they had.
        if (nuevo != 0) {
            if (generica) RedefinirArticuloGenerico(nuevo);
            if (!NumeroPedido.isEmpty()) AsignarOrdenAPedidos(nuevo);
            if (TipoLanzamiento == kIndependientes && Situacion != kReservada) {
                if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CreaOutlineOF"));
                // Loads Outline1 from the launched order. AsignarResponsabilidades walks that
                // tree, so the two calls must keep this order.
                MDAlmacen->CreaOutlineOF(nuevo, Outline1);
                AsignarResponsabilidades();
            }
        }
        // The number is handed out only after the unit of work has ended well; if it does not, the
        // caller sees false and 0.
        if (!unidad.Terminar(true)) return false;
        NuevoNumeroOrden = nuevo;
        // A missing module is passed on to the caller after the undo, whereas the other standard
        // exceptions are reported here and turned into false.
        return true;
    } catch (const ENoDisponible &) {
        unidad.Deshacer();
        throw;
    } catch (const std::exception &e) {
        unidad.Deshacer();
        MensajeErrorSegunSilencio(QString::fromUtf8(e.what()));
        return false;
    }
}

// Expects the members to describe the order to write. It answers false only when the header fails;
// a refusal by the user answers true with LanzarOrden cleared and nothing written.
bool TfPRODLANZ::GenerarOrden(int OrdenPadre)
{
    if (SituacionVar != kReservada && !TieneOperaciones(CodigoArticuloVar, CodigoRutaVar)) {
        if (!ConfirmadoSegunSilencio(QStringLiteral("¡El Artículo ") + CodigoArticuloVar
                                     + QStringLiteral(" no tiene definidas operaciones!. ¿Desea lanzar la Orden?"))) {
            LanzarOrden = false;
            return true;
        }
    }
    // Must come before the detail rows: they carry NumeroOrdenVar, which is final only once the
    // header has been accepted.
    if (!GrabarCabecera(OrdenPadre)) return false;
    if (SituacionVar == kReservada) return true;

    ConstruirEstructura(Outline1);
    // Needs the tree just built, because the list is matched to it by position.
    // GrabarComponentesOrden divides by these quantities.
    LlenarCantidades(Outline1, CantidadLista);
    SecuenciaOperaciones = 0;
    // "Nivel Inmediato" covers the top item alone, and the minimum keeps an empty tree from being
    // read at item 1. The other types go through every item.
    const int ultimo = TipoLanzamientoVar == QLatin1String("Nivel Inmediato") ? std::min(1, Outline1->ItemCount())
                                                                              : Outline1->ItemCount();
    for (int i = 1; i <= ultimo; ++i) {
        // An item without children is no assembly and gets no rows of its own here. The top item
        // is exempt, so an article with operations but no components still gets its operations.
        if (i != 1 && !Outline1->Items(i)->HasItems()) continue;
        GrabarComponentesOrden(i);
        GrabarOperacionesOrden(i);
    }
    return true;
}

bool TfPRODLANZ::GrabarCabecera(int OrdenPadre)
{
    // A parent number of 0 marks a top order. Only top orders carry the lot fields and announce a
    // changed number.
    const bool principal = OrdenPadre == 0;
    const QString version = almacen::PrimerValor(QStringLiteral("SELECT Version FROM RUTA WHERE CodigoArticulo = ")
                                                 + almacen::Literal(CodigoArticuloVar) + QStringLiteral(" AND CodigoRuta = ")
                                                 + almacen::Literal(CodigoRutaVar));
    for (int intento = 0;; ++intento) {
        // Built again on every attempt because the number in it changes.
        produccion::ValoresFila fila{
            {QStringLiteral("Numero"), Variant(NumeroOrdenVar)},
            {QStringLiteral("TipoOrden"), Variant(TipoOrdenVar)},
            {QStringLiteral("Descripcion"), Variant(DescripcionVar.left(40))},
            {QStringLiteral("Observaciones"), Variant(ObservacionesVar)},
            {QStringLiteral("CodigoArticulo"), Variant(CodigoArticuloVar)},
            {QStringLiteral("CodigoCliente"), Variant(CodigoClienteVar)},
            {QStringLiteral("Cantidad"), Variant(CantidadVar)},
            {QStringLiteral("NumeroPedido"), Variant(NumeroPedidoVar)},
            {QStringLiteral("Fecha"), Variant::fromDateTime(FechaOrdenVar)},
            {QStringLiteral("FechaEntrega"), Variant::fromDateTime(FechaEntregaVar)},
            {QStringLiteral("FechaInicioPrevista"), Variant::fromDateTime(FechaInicioPrevistaVar)},
            {QStringLiteral("Situacion"), Variant(SituacionVar)},
            {QStringLiteral("CodigoRuta"), Variant(CodigoRutaVar)},
            {QStringLiteral("OrdenPrincipal"), Variant(OrdenPadre)},
            {QStringLiteral("CodigoAlmacen"), Variant(CodigoAlmacenVar)},
            {QStringLiteral("Version"), Variant(version)},
        };
        if (principal) {
            fila.emplace_back(QStringLiteral("NumeroLote"), Variant(NumeroLoteVar));
            fila.emplace_back(QStringLiteral("NumerosLoteReservados"), Variant(NumerosLoteReservadosVar));
        }
        bool fallo = false;
        const QString respuesta = produccion::InsertarFila(QStringLiteral("ORDEN"), fila, true, fallo);
        if (!fallo) return true;
        // Only a number taken meanwhile is cured by the next number, and only so many times.
        if (!produccion::EsClaveDuplicada(respuesta) || intento >= kReintentosNumero) {
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar la orden ") + QString::number(NumeroOrdenVar)
                                 + QStringLiteral("!") + QStringLiteral(" Motivo: ") + respuesta);
            return false;
        }
        // Changes the member itself, so the components, the operations and the result of the
        // launch follow the new number.
        ++NumeroOrdenVar;
        if (principal)
            MensajeInformacionSegunSilencio(QStringLiteral("La orden será reasignada con el número: ")
                                            + QString::number(NumeroOrdenVar));
    }
}

// Writes one order for each node that has components or operations, linking it to the order of its
// parent node. The whole structure lives in Outline2 because GenerarOrden rebuilds Outline1 for
// every order. Returns the number of the top order.
int TfPRODLANZ::LanzarOrdenesIndependientes(bool &Correcto)
{
    Correcto = true;
    int resultado = 0;
    bool escrita = false;
    // Must run before the loop, which overwrites the article and route that this tree is built
    // from.
    ConstruirEstructura(Outline2);
    LlenarCantidades(Outline2, CantidadLista2);
    // CantidadVar is replaced for every node, so the launch quantity is kept here for the products
    // and for restoring it at the end.
    const double cantidad = CantidadVar;
    // Keyed by node address, which holds because Outline2 does not change during the loop. Parents
    // come before their children in the tree, so a parent's order is already here when its
    // children look for it.
    std::map<const TOutlineNode *, int> ordenes;
    for (int q = 1; q <= Outline2->ItemCount(); ++q) {
        const TOutlineNode *nodo = Outline2->Items(q);
        if (!nodo->HasItems() && !TieneOperaciones(Campo(nodo, 0), Campo(nodo, 1))) continue;
        CodigoArticuloVar = Campo(nodo, 0);
        CodigoRutaVar = Campo(nodo, 1);
        // The list holds units per unit of the top article: when launching 10 with 3 of this node
        // in each, its order is for 30.
        CantidadVar = CantidadLista2[size_t(q - 1)] * cantidad;
        // Each order writes only its own level, because the assemblies below it get orders of
        // their own.
        TipoLanzamientoVar = QStringLiteral("Nivel Inmediato");
        const auto padre = nodo->Parent() ? ordenes.find(nodo->Parent()) : ordenes.end();
        // A node whose parent got no order, because it was declined, is written as a top order
        // with parent 0.
        const int ordenPadre = padre != ordenes.end() ? padre->second : 0;
        // Set again for each node: a refusal drops that one order and the loop goes on with the
        // rest.
        LanzarOrden = true;
        if (!GenerarOrden(ordenPadre)) {
            Correcto = false;
            CantidadVar = cantidad;
            return 0;
        }
        if (LanzarOrden) {
            escrita = true;
            if (q == 1) resultado = NumeroOrdenVar;
            ordenes[nodo] = NumeroOrdenVar;
            // Moves on only after a written order, so a declined node does not use up a number. If
            // the next one is taken, GrabarCabecera moves it further.
            ++NumeroOrdenVar;
        }
    }
    CantidadVar = cantidad;
    TipoLanzamientoVar = kIndependientes;
    // Nothing written: no order to report, and nothing to tie the customer-order lines to.
    LanzarOrden = escrita;
    return escrita ? resultado : 0;
}

// Puts the requested article in place of the generic one in the rows just written. For an order of
// A1 launched through GEN, the header and the rows naming GEN change to A1, while the rows of
// lower assemblies keep their own codes.
void TfPRODLANZ::RedefinirArticuloGenerico(int NumeroOrden)
{
    const QString origen = almacen::Literal(CodigoArticuloOrigenVar);
    const QString orden = QString::number(NumeroOrden);
    // The header goes first: if it cannot be changed, the details are left alone and still agree
    // with it.
    if (almacen::EsFallo(almacen::Ejecutar(QStringLiteral("UPDATE ORDEN SET CodigoArticulo = ") + origen
                                               + QStringLiteral(" WHERE Numero = ") + orden,
                                           QStringLiteral("Silenciosa"))))
        return;
    if (almacen::EsFallo(almacen::Ejecutar(QStringLiteral("UPDATE OORDEN SET CodigoComponente = ") + origen
                                               + QStringLiteral(" WHERE NumeroOrden = ") + orden
                                               + QStringLiteral(" AND CodigoComponente = ")
                                               + almacen::Literal(CodigoArticuloVar),
                                           QStringLiteral("Silenciosa"))))
        MensajeSegunSilencio(QStringLiteral("Error redefiniendo las Operaciones de la Orden"));
    if (almacen::EsFallo(almacen::Ejecutar(QStringLiteral("UPDATE CORDEN SET CodigoArticulo = ") + origen
                                               + QStringLiteral(" WHERE NumeroOrden = ") + orden
                                               + QStringLiteral(" AND CodigoArticulo = ")
                                               + almacen::Literal(CodigoArticuloVar),
                                           QStringLiteral("Silenciosa"))))
        MensajeSegunSilencio(QStringLiteral("Error redefiniendo los Componentes de la Orden"));
}

void TfPRODLANZ::AsignarOrdenAPedidos(int NumeroOrden)
{
    for (const QString &referencia : NumeroPedidoVar.split(u',')) {
        if (referencia.isEmpty()) break;
        int registro = 0;
        int linea = 0;
        // A reference that is not "number/line" names no line.
        if (!produccion::EnteroDe(referencia.section(u'/', 0, 0), registro)
            || !produccion::EnteroDe(referencia.section(u'/', 1, 1), linea))
            continue;
        almacen::Ejecutar(QStringLiteral("UPDATE LPEDIDO SET NumeroOrden = ") + QString::number(NumeroOrden)
                              + QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(registro)
                              + QStringLiteral(" AND Linea = ") + QString::number(linea),
                          QStringLiteral("Silenciosa"));
    }
}

// Needs Outline1 loaded with the launched orders. Each node is passed with its parent's text as
// the origin; the top node has none, so its origin is just "|".
void TfPRODLANZ::AsignarResponsabilidades()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.AsignaResponsabilidadDocumental"));
    for (int i = 1; i <= Outline1->ItemCount(); ++i) {
        const TOutlineNode *nodo = Outline1->Items(i);
        const QString origen = nodo->Parent() ? nodo->Parent()->Text : QString();
        ModuloDatos->AsignaResponsabilidadDocumental(QStringLiteral("ORDEN"), origen + u'|', QStringLiteral("ORDEN"),
                                                     nodo->Text + u'|');
    }
}
