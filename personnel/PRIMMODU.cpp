// TMDPrimas: the module, its tables, its creation and destruction, and the moving activity.
#include "personnel/PRIMMODU.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/db/Field.h"

#include <memory>

TMDPrimas *MDPrimas = nullptr;

TMDPrimas::TMDPrimas(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDPrimas"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAPRIM"));
    Bono = CrearTabla(QStringLiteral("Bono"), QStringLiteral("BONO"));
}

TMDPrimas::~TMDPrimas()
{
    if (MDPrimas == this) MDPrimas = nullptr;
}

void TMDPrimas::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}

double TMDPrimas::ActividadMovilOperario(int CodigoOperario, TDateTime Fecha)
{
    if (CodigoOperario == 0) return 0;
    auto q = std::make_unique<TKRMQuery>(this);
    q->SetSQLText(QStringLiteral("SELECT CodigoOperario, Fecha, Hora, ActividadMovil   FROM BONO   WHERE CodigoOperario = ")
                  + QString::number(CodigoOperario) + QStringLiteral("  AND Fecha >= ")
                  + ConvertirVariantEnTexto(Variant::fromDateTime(SumarAnios(-1, Fecha)), QString())
                  + QStringLiteral("  AND Fecha <= ") + ConvertirVariantEnTexto(Variant::fromDateTime(Fecha), QString())
                  + QStringLiteral("  AND ActividadMovil <> 0   ORDER BY CodigoOperario DESC, Fecha DESC, Hora DESC"));
    try {
        if (!TModuloDatos::EjecutarQuery(q.get(), QString())) return 0;
    } catch (const std::exception &) {
        return 0;
    }
    q->First();
    if (q->Eof()) return 0;
    const TField *f = q->FindField(QStringLiteral("ActividadMovil"));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
