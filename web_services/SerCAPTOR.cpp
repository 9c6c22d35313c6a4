// The manufacturing-execution service's port.
#include "web_services/SerCAPTOR.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

// Saves one table row through a SOAP call and returns the text of the service's answer.
// GetSaveDataSoap prepares the operation from the settings and the optional transport, and the
// port keeps it. SaveTableRow then builds the body, in which each Column writes its own element,
// and passes it to LlamarSOAP.
TElementoSOAP Column::Elemento() const
{
    TElementoSOAP e(QStringLiteral("Column"));
    AgregarOpcional(e, QStringLiteral("name"), name_);
    AgregarOpcional(e, QStringLiteral("value"), value);
    return e;
}

namespace {

class PuertoSaveData : public SaveDataSoap
{
public:
    explicit PuertoSaveData(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    QString SaveTableRow(const QString &user, const QString &company, const QString &tableName,
                         const ArrayOfColumn &columnValues) override
    {
        // The call names the operation on a copy, leaving the port's stored one unchanged for the
        // next call.
        TOperacionSOAP o = m_operacion;
        o.Operacion = QStringLiteral("SaveTableRow");
        TElementoSOAP cuerpo(o.Operacion);
        cuerpo.Agregar(QStringLiteral("user"), user);
        cuerpo.Agregar(QStringLiteral("company"), company);
        cuerpo.Agregar(QStringLiteral("tableName"), tableName);
        QList<TElementoSOAP> columnas;
        // The columns are written in the order of columnValues; repeated names are neither merged
        // nor refused.
        for (const Column &c : columnValues) columnas << c.Elemento();
        AgregarArreglo(cuerpo, QStringLiteral("columnValues"), QStringLiteral("Column"), columnas);
        return LlamarSOAP(o, cuerpo, QStringLiteral("SaveTableRowResult")).Texto;
    }

private:
    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<SaveDataSoap> GetSaveDataSoap(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    const QString espacio = servicios_web::AjusteServicio(QStringLiteral("CAPTOR.EspacioNombres"));
    TOperacionSOAP o = servicios_web::Operacion(QStringLiteral("GetSaveDataSoap"), UseWSDL, Addr,
                                                servicios_web::AjusteServicio(QStringLiteral("CAPTOR.Direccion")), Transporte,
                                                espacio, espacio + QStringLiteral("%operationName%"));
    // The default encoding applies only without a caller's transport, so it does not override the
    // one a given transport brings.
    if (!Transporte) o.Codificacion = QStringLiteral("utf-8");
    return std::make_unique<PuertoSaveData>(std::move(o));
}
