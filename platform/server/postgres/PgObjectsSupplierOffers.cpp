// The supplier-offer objects on PostgreSQL, the SQL twins of SupplierOfferObjects: an offer's
// totals computed as a purchase order's (krm.t_document_totals, PgBuiltinsTotals) over OFERTAP
// and LOFERTAP, answered as the eight lines the supplier-offer data module reads. The offer's
// number may come as text (krm.t_integer_argument reads it) or as a float.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

QString supplierOfferObjects()
{
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesofertaproveedor(o bigint, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_document_totals('OFERTAP', 'LOFERTAP', 'NumeroOferta', coalesce(o, 0), options, 'TotalOferta') $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesofertaproveedor(o double precision, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalesofertaproveedor(coalesce(o, 0)::bigint, options) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesofertaproveedor(o text, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalesofertaproveedor(krm.t_integer_argument(o), options) $f$;
)SQL");
}

} // namespace server::postgres::builtins
