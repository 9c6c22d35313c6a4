// Statements of the production and quality operations read through query components.
#include "production/ProduccionSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"

#include <cmath>

namespace produccion {

std::unique_ptr<TKRMQuery> Consulta(const QString &Sentencia, const QString &Modo)
{
    auto q = std::make_unique<TKRMQuery>();
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), Modo) || !q->Active()) return nullptr;
    return q;
}

Variant PrimerDato(const QString &Sentencia, const QString &Modo)
{
    const std::unique_ptr<TKRMQuery> q = Consulta(Sentencia, Modo);
    if (!q) return Variant();
    if (q->Eof() || q->Fields().isEmpty()) return Variant::null();
    return q->Fields().first()->Value();
}

double NumeroDe(const Variant &Valor)
{
    if (Valor.isArray() || Valor.isNullOrEmpty()) return 0;
    const double numero = Valor.isText() ? ConvertirTextoEnReal(Valor.toString(), QString()) : Valor.toDouble();
    return std::isfinite(numero) ? numero : 0;
}

} // namespace produccion
