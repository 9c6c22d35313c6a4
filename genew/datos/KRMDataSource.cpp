#include "genew/datos/KRMDataSource.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QMetaMethod>
#include <QMetaObject>

#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kMaxCamposMaestros = 6;

QString NombreDe(IKRMDetalle *detalle)
{
    const auto *objeto = dynamic_cast<QObject *>(detalle);
    return objeto ? objeto->objectName() : QString();
}

// MasterFields as a list of names: one per ";"-separated item, a final ";" adds none, blanks
// are kept.
QStringList NombresMaestros(const QString &masterFields)
{
    QString lineas = masterFields;
    lineas.replace(u';', QStringLiteral("\r\n"));
    return generuti::LeerLineas(lineas);
}

// A detail to drive, with a guard on the component behind it.
struct Detalle
{
    explicit Detalle(IKRMDetalle *t) : Detalle(t, dynamic_cast<QObject *>(t)) {}
    Detalle(IKRMDetalle *t, QObject *o) : tabla(t), objeto(o), esObjeto(o != nullptr) {}
    bool Vive() const { return !esObjeto || !objeto.isNull(); }

    IKRMDetalle *tabla;
    QPointer<QObject> objeto;
    bool esObjeto;
};

bool ContieneSinMayusculas(const QStringList &nombres, const QString &nombre)
{
    for (const QString &n : nombres)
        if (generuti::CompararSinMayusculas(n, nombre) == 0) return true;
    return false;
}

// A child of the owner as the last walk found it: what it is as a data set and as a detail,
// for the dynamic type it had then. A child whose dynamic type differs (being made or being
// freed) is looked at again.
struct Hijo
{
    QObject *objeto = nullptr;
    const std::type_info *tipo = nullptr;
    TDataSet *conjunto = nullptr;
    IKRMDetalle *detalle = nullptr;

    void Mirar()
    {
        tipo = &typeid(*objeto);
        conjunto = qobject_cast<TDataSet *>(objeto);
        detalle = conjunto ? dynamic_cast<IKRMDetalle *>(conjunto) : nullptr;
    }
};

// The owner's children as the data source last walked them. The list is held as the owner
// shares it: any child added, removed or moved makes the owner's list a new one, and the walk
// is built again.
struct HijosVistos
{
    const QObject *padre = nullptr;
    QObjectList lista;
    std::vector<Hijo> hijos;
    bool recorriendo = false;
    // The grid's "SetScrollPosicion" for the grid's class.
    const QMetaObject *claseRejilla = nullptr;
    QMetaMethod metodoRejilla;
};

std::unordered_map<const TKRMDataSource *, std::unique_ptr<HijosVistos>> &Vistos()
{
    static std::unordered_map<const TKRMDataSource *, std::unique_ptr<HijosVistos>> vistos;
    return vistos;
}

HijosVistos &VistosDe(const TKRMDataSource *fuente)
{
    std::unique_ptr<HijosVistos> &v = Vistos()[fuente];
    if (!v) v = std::make_unique<HijosVistos>();
    return *v;
}

// The details among the owner's children that follow `fuente`, in the owner's order; a data
// set other than `propio` that the source was showing shows none now.
void BuscarDetalles(HijosVistos &vistos, const QObject *padre, const TKRMDataSource *fuente, const TDataSet *propio,
                    QList<Detalle> &detalles)
{
    const QObjectList &actuales = padre->children();
    if (vistos.padre != padre || vistos.lista.size() != actuales.size() || vistos.lista.constData() != actuales.constData()) {
        vistos.padre = padre;
        vistos.lista = actuales;
        vistos.hijos.clear();
        vistos.hijos.reserve(size_t(actuales.size()));
        for (QObject *componente : actuales) {
            Hijo h;
            h.objeto = componente;
            if (componente) h.Mirar();
            vistos.hijos.push_back(h);
        }
    }
    for (Hijo &h : vistos.hijos) {
        if (!h.objeto) continue;
        if (&typeid(*h.objeto) != h.tipo) h.Mirar();
        IKRMDetalle *tabla = h.detalle;
        if (!tabla) continue;
        if (h.objeto != propio && tabla->MyDataSource() == fuente) tabla->SetMyDataSource(nullptr);
        if (tabla->MasterSource() == fuente) detalles.append(Detalle(tabla, h.objeto));
    }
}

} // namespace

TKRMDataSource::TKRMDataSource(QObject *owner) : TDataSource(owner) {}

TKRMDataSource::~TKRMDataSource()
{
    Vistos().erase(this);
}

void TKRMDataSource::Loaded(bool designMode)
{
    AplicandoSetRange = false;
    AsignandoDisplayWidth = false;
    if (designMode) return;
    FOldDataChangeEvent = OnDataChange;
    OnDataChange = [this](QObject *sender, TField *field) { DataSourceDataChange(sender, field); };
    FOldStateChangeEvent = OnStateChange;
    OnStateChange = [this](QObject *sender) { DataSourceStateChange(sender); };
}

void TKRMDataSource::actualizarTableDetail(IKRMDetalle *TableDetail)
{
    if (TableDetail) PropagarMasterDetail(this, nullptr, TableDetail);
}

void TKRMDataSource::DataSourceDataChange(QObject *Sender, TField *Field)
{
    try {
        PropagarMasterDetail(Sender, Field, nullptr);
    } catch (const EOleException &e) {
        if (e.Message().contains(QLatin1String("El nombre de columna"))) throw;
    }
}

void TKRMDataSource::DataSourceStateChange(QObject *Sender)
{
    if (AplicandoSetRange || !FOldStateChangeEvent) return;
    try {
        FOldStateChangeEvent(Sender);
    } catch (...) {
    }
}

void TKRMDataSource::PropagarMasterDetail(QObject *Sender, TField *Field, IKRMDetalle *TableDetail)
{
    if (!AsignandoDisplayWidth && !RefrescandoRegistro) {
        // The same object of the same dynamic type casts alike: the cast is made again only
        // for another data set, or one whose type changed (being made or freed).
        TDataSet *ds = DataSet();
        if (ds != fPropioVisto || !ds || &typeid(*ds) != fTipoPropioVisto) {
            fPropioVisto = ds;
            fTipoPropioVisto = ds ? &typeid(*ds) : nullptr;
            fPropio = dynamic_cast<IKRMDetalle *>(ds);
        }
        if (auto *propia = fPropio) {
            try {
                propia->SetMyDataSource(this);
            } catch (...) {
            }
        }

        // Details are kept with a guard: a range reload or a handler may free a component.
        QList<Detalle> detalles;
        if (TableDetail) {
            if (TableDetail->MasterSource() == this) detalles.append(Detalle(TableDetail));
        } else if (parent()) {
            HijosVistos &vistos = VistosDe(this);
            if (!vistos.recorriendo) {
                vistos.recorriendo = true;
                BuscarDetalles(vistos, parent(), this, DataSet(), detalles);
                vistos.recorriendo = false;
            } else {
                // A walk of this source started inside another one walks the children anew.
                HijosVistos propios;
                BuscarDetalles(propios, parent(), this, DataSet(), detalles);
            }
        }

        if (fMyGrid) {
            HijosVistos &vistos = VistosDe(this);
            QObject *rejilla = fMyGrid.data();
            if (vistos.claseRejilla != rejilla->metaObject()) {
                vistos.claseRejilla = rejilla->metaObject();
                const int indice = vistos.claseRejilla->indexOfMethod("SetScrollPosicion()");
                vistos.metodoRejilla = indice >= 0 ? vistos.claseRejilla->method(indice) : QMetaMethod();
            }
            if (vistos.metodoRejilla.isValid()) vistos.metodoRejilla.invoke(rejilla);
            else QMetaObject::invokeMethod(rejilla, "SetScrollPosicion");
        }

        for (const Detalle &d : detalles)
            if (d.Vive()) AplicarRango(d.tabla, Field);
    }
    if (!TableDetail && FOldDataChangeEvent) FOldDataChangeEvent(Sender, Field);
}

void TKRMDataSource::AplicarRango(IKRMDetalle *detalle, TField *Field)
{
    const QStringList nombres = NombresMaestros(detalle->MasterFields());
    if (nombres.isEmpty()) return;
    if (Field && !ContieneSinMayusculas(nombres, Field->FieldName())) return;

    const QString prefijo = QStringLiteral("Error en el evento OnDataChange de ") + objectName();
    const QString nombreDetalle = NombreDe(detalle);
    const Detalle guardia(detalle);
    detalle->SetAplicandoMasterDetail(true);
    try {
        if (nombres.size() > kMaxCamposMaestros) {
            generuti::MostrarMensajeSimple(prefijo
                                           + QStringLiteral(". Número de campos MasterFields excesivo (>6) en ")
                                           + nombreDetalle);
        } else {
            TDataSet *maestro = DataSet();
            if (!maestro) DatabaseError(QStringLiteral("Missing DataSet property"));
            QList<TVarRec> valores;
            for (const QString &nombre : nombres) valores << TVarRec(maestro->FieldByName(nombre)->AsString());
            detalle->SetRange(valores, valores);
        }
    } catch (const std::exception &e) {
        const QString motivo = ExceptionMessage(e);
        generuti::MostrarMensajeSimple(prefijo
                                       + QStringLiteral(". Error aplicando SetRange (Master/Detail) en ")
                                       + nombreDetalle + QStringLiteral("\r\n") + motivo);
        generuti::MostrarMensajeSimple(motivo);
    }
    if (guardia.Vive()) detalle->SetAplicandoMasterDetail(false);
}
