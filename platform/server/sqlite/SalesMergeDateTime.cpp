// The date of one date-time with the time of another, as a scalar server function.
#include "platform/server/sqlite/SalesMergeDateTime.h"

#include "platform/server/SqlDateTime.h"

namespace server::sales {

namespace {

// The argument as a date-time: a date value, a number of days or a date text.
bool dateTimeArgument(const Variant &v, dates::DateTime *dt)
{
    if (v.isNullOrEmpty()) return false;
    if (v.isText()) return dates::fromText(v.toString().trimmed(), dates::Order::MDY, dt);
    *dt = dates::fromTDateTime(v.isDateTime() ? v.toDateTime() : v.toDouble());
    return true;
}

} // namespace

ScalarFunction mergeFechaYHoraFunction()
{
    ScalarFunction f;
    f.name = QStringLiteral("fnPralix_MergeFechaYHora");
    f.argumentCount = 2;
    f.returnType = SqlType::DateTime;
    f.call = [](const QList<Variant> &args) {
        dates::DateTime fecha;
        if (!dateTimeArgument(args.value(0), &fecha)) return Variant::null();
        dates::DateTime hora;
        const int ms = dateTimeArgument(args.value(1), &hora) ? hora.ms : 0;
        return Variant::fromDateTime(dates::toTDateTime(dates::DateTime{fecha.day, ms}));
    };
    return f;
}

} // namespace server::sales
