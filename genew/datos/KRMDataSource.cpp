#include "genew/datos/KRMDataSource.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QMetaObject>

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
    explicit Detalle(IKRMDetalle *t)
        : tabla(t), objeto(dynamic_cast<QObject *>(t)), esObjeto(!objeto.isNull())
    {
    }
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

} // namespace

TKRMDataSource::TKRMDataSource(QObject *owner) : TDataSource(owner) {}

TKRMDataSource::~TKRMDataSource() = default;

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
        if (auto *propia = dynamic_cast<IKRMDetalle *>(DataSet())) {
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
            const QObjectList componentes = parent()->children();
            for (QObject *componente : componentes) {
                // Details are data sets: other components are passed by without a cross-cast.
                auto *conjunto = qobject_cast<TDataSet *>(componente);
                auto *tabla = conjunto ? dynamic_cast<IKRMDetalle *>(conjunto) : nullptr;
                if (!tabla) continue;
                if (componente != DataSet() && tabla->MyDataSource() == this)
                    tabla->SetMyDataSource(nullptr);
                if (tabla->MasterSource() == this) detalles.append(Detalle(tabla));
            }
        }

        if (fMyGrid) QMetaObject::invokeMethod(fMyGrid.data(), "SetScrollPosicion");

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
