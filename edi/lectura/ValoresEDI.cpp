// The strict readings of an order file's values and the refusals that name them.
#include "edi/lectura/ValoresEDI.h"

#include "platform/rtl/FechasCalendario.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// The text brings its own leading space, so it can follow the closing parenthesis directly, and an
// empty message number adds nothing at all.
QString DelMensaje(const QString &Mensaje)
{
    return Mensaje.isEmpty() ? QString() : QStringLiteral(" del mensaje ") + Mensaje;
}

// Builds the refusal but does not throw it; that is left to the caller. Que carries its own
// article ("una fecha"), since it is placed straight after "no es".
TRechazoFicheroEDI RechazoValor(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje,
                                const QString &Que)
{
    return {NombreCampoEDI(Campo) + QStringLiteral(" \"") + Valor + QStringLiteral("\" (") + Donde + u')' + DelMensaje(Mensaje)
            + QStringLiteral(" no es ") + Que + u'.'};
}

// Turns the failure of TryEncodeDate into std::nullopt, so that a date that does not exist, such
// as 30 February, is not mistaken for 0, which FechaEDI returns for "no date".
std::optional<TDateTime> Dia(int Anio, int Mes, int DiaMes)
{
    TDateTime f = 0;
    if (!TryEncodeDate(Anio, Mes, DiaMes, f)) return std::nullopt;
    return f;
}

// The Monday of an ISO week.
std::optional<TDateTime> LunesSemana(int Anio, int Semana)
{
    // A result of 0 from FechaSemanaISO is taken as a week that does not exist and must not leave
    // here as a date, because 0 means "no date" to the callers of FechaEDI.
    const TDateTime f = FechaSemanaISO(Anio, Semana, 1);
    if (f == 0) return std::nullopt;
    return f;
}

} // namespace

QString NombreCampoEDI(const QString &Campo)
{
    // Built once, on the first call. The lookup is by exact letter case, and an unlisted field
    // such as "Peso" comes out as "el campo Peso".
    static const QHash<QString, QString> nombres{
        {QStringLiteral("Cantidad"), QStringLiteral("la cantidad")},
        {QStringLiteral("CantidadAtraso"), QStringLiteral("la cantidad")},
        {QStringLiteral("CantidadUrgente"), QStringLiteral("la cantidad")},
        {QStringLiteral("CantidadUltimoAlbaran"), QStringLiteral("la cantidad del último albarán")},
        {QStringLiteral("CantidadTotalSuministrada"), QStringLiteral("la cantidad total suministrada")},
        {QStringLiteral("Precio"), QStringLiteral("el precio")},
        {QStringLiteral("PrecioBruto"), QStringLiteral("el precio bruto")},
        {QStringLiteral("PrecioNeto"), QStringLiteral("el precio neto")},
        {QStringLiteral("Dto1"), QStringLiteral("el descuento")},
        {QStringLiteral("Descuento1"), QStringLiteral("el descuento 1")},
        {QStringLiteral("Descuento2"), QStringLiteral("el descuento 2")},
        {QStringLiteral("Descuento3"), QStringLiteral("el descuento 3")},
        {QStringLiteral("UltimoAlbaran"), QStringLiteral("el último albarán")},
        {QStringLiteral("FechaMensaje"), QStringLiteral("la fecha del mensaje")},
        {QStringLiteral("FechaEntrega"), QStringLiteral("la fecha de entrega")},
        {QStringLiteral("FechaUltimoAlbaran"), QStringLiteral("la fecha del último albarán")},
        {QStringLiteral("SuPedido"), QStringLiteral("la referencia")},
        {QStringLiteral("CodigoAlternativo"), QStringLiteral("el código alternativo")},
        {QStringLiteral("NumeroMensaje"), QStringLiteral("el número de mensaje")},
    };
    return nombres.value(Campo, QStringLiteral("el campo ") + Campo);
}

TRechazoFicheroEDI RechazoNumeroEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje)
{
    return RechazoValor(Campo, Valor, Donde, Mensaje, QStringLiteral("un número"));
}

TRechazoFicheroEDI RechazoEnteroEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje)
{
    return RechazoValor(Campo, Valor, Donde, Mensaje, QStringLiteral("un número entero"));
}

TRechazoFicheroEDI RechazoFechaEDI(const QString &Campo, const QString &Valor, const QString &Donde, const QString &Mensaje)
{
    return RechazoValor(Campo, Valor, Donde, Mensaje, QStringLiteral("una fecha"));
}

std::optional<double> NumeroEDI(const QString &Texto)
{
    QString t = Texto.trimmed();
    // Inner blanks go as well, so "1 500" reads as 1500 and "- 5" as -5.
    t.remove(u' ');
    if (t.isEmpty()) return 0.0;
    static const QRegularExpression numero(QStringLiteral("^[+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)$"));
    if (!numero.match(t).hasMatch()) return std::nullopt;
    // No more significant digits than a stored real keeps exactly.
    QString cifras = t;
    cifras.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // Counts significant digits between desde and hasta. "0,0012500" leaves the digits 00012500;
    // without the leading zeros that is 12500, and because there is a decimal mark the trailing
    // zeros go too, leaving 125, three digits.
    qsizetype desde = 0, hasta = cifras.size();
    while (desde < hasta && cifras[desde] == u'0') ++desde;
    // Trailing zeros are dropped only when there is a mark. In a whole number they count, so a 1
    // followed by fifteen zeros has sixteen digits and does not read.
    if (t.contains(u'.') || t.contains(u','))
        while (hasta > desde && cifras[hasta - 1] == u'0') --hasta;
    if (hasta - desde > kCifrasNumeroEDI) return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    // Invariant: the file fixes the decimal mark, whatever the regional settings.
    const double v = t.toDouble(&ok);
    // Still reachable after the pattern: a 1 followed by 400 zeros and a final mark counts as one
    // significant digit, yet overflows a double.
    if (!ok) return std::nullopt;
    return v;
}

std::optional<int> EnteroEDI(const QString &Texto)
{
    QString t = Texto.trimmed();
    t.remove(u' ');
    if (t.isEmpty()) return 0;
    static const QRegularExpression entero(QStringLiteral("^[+-]?[0-9]+$"));
    // A decimal mark fails here even when only zeros follow it: "12,0" is not a whole number.
    if (!entero.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    // The pattern sets no limit on length, so this catches what exceeds an int, such as
    // 2147483648.
    if (!ok) return std::nullopt;
    return v;
}

std::optional<TDateTime> FechaEDI(const QString &Texto, const QString &Formato, bool SeisAnioMes)
{
    QString t = Texto.trimmed();
    t.remove(u'-');
    t.remove(u'/');
    if (t.isEmpty()) return 0.0;
    // Checks that only digits remain and, in the same pass, whether all of them are zero. The zero
    // case has to return before any layout is tried, as month 00 would otherwise make "00000000"
    // an unreadable date instead of no date.
    bool ceros = true;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9') return std::nullopt;
        if (c != u'0') ceros = false;
    }
    if (ceros) return 0.0;
    // The conversion cannot fail: the loop above admitted digits only, and no part is longer than
    // four.
    const auto parte = [&](int desde, int cuantos) { return t.mid(desde, cuantos).toInt(); };
    const qsizetype n = t.size();
    const QString formato = Formato.trimmed();
    // A code counts only when the length fits it; otherwise the value falls through to the
    // readings by length. Once a code matches, its result is final, even if it is std::nullopt.
    // With 616, "202511" is week 11 of 2025 and gives Monday 10 March 2025; with 610 the same
    // digits would be month 11.
    if (formato == QLatin1String("102") && n == 8) return Dia(parte(0, 4), parte(4, 2), parte(6, 2));
    if (formato == QLatin1String("101") && n == 6) return Dia(CompletarAnio(parte(0, 2)), parte(2, 2), parte(4, 2));
    if (formato == QLatin1String("610") && n == 6) return Dia(parte(0, 4), parte(4, 2), 1);
    if (formato == QLatin1String("616") && n == 6) return LunesSemana(parte(0, 4), parte(4, 2));
    if (formato == QLatin1String("203") && n == 12) {
        // The time is checked although it is not kept, so a value with hour 24 is refused rather
        // than cut down to its day.
        if (parte(8, 2) > 23 || parte(10, 2) > 59) return std::nullopt;
        return Dia(parte(0, 4), parte(4, 2), parte(6, 2));
    }
    if (n >= 8) return Dia(parte(0, 4), parte(4, 2), parte(6, 2));
    if (n == 6 && SeisAnioMes) {
        // The century check tells CCYYMM from YYMMDD: "202503" gives 1 March 2025, while "250310"
        // begins with 25 and does not read.
        const int siglo = parte(0, 2);
        if (siglo != 19 && siglo != 20) return std::nullopt;
        return Dia(parte(0, 4), parte(4, 2), 1);
    }
    if (n == 6) return Dia(CompletarAnio(parte(0, 2)), parte(2, 2), parte(4, 2));
    // The single year digit is counted from 2000: "50310" is 10 March 2025.
    if (n == 5) return Dia(2000 + parte(0, 1), parte(1, 2), parte(3, 2));
    return std::nullopt;
}

void ComprobarAnchoEDI(const QString &Campo, const QString &Valor, int Ancho, const QString &Donde, const QString &Mensaje)
{
    // A value of exactly Ancho characters passes. The size is taken from the value as given,
    // blanks included.
    if (Valor.size() <= Ancho) return;
    throw TRechazoFicheroEDI{NombreCampoEDI(Campo) + QStringLiteral(" \"") + Valor + QStringLiteral("\" (") + Donde + u')'
                             + DelMensaje(Mensaje) + QStringLiteral(" tiene ") + QString::number(Valor.size())
                             + QStringLiteral(" caracteres y no caben más de ") + QString::number(Ancho) + u'.'};
}
