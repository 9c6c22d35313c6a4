// TMDCompras: numbering of orders and material requests, order totals and the states of an
// order and of its lines.
#include "purchasing/CCommodu.h"

#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduBloqueoNumeracion.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiSeries.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QStringView>


#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>
#include <utility>

namespace {

// Runs one statement on the main database and answers with text: a failure comes back as text that
// starts with "Error", not as an exception, so the callers have to look at the answer.
QString SqlPedido(const QString &Sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString());
}

// The first line of an answer, split into its columns; nothing for an error text.
QStringList PrimeraFilaPedido(const QString &Respuesta)
{
    // "12|Pendiente" followed by a second row gives the two columns "12" and "Pendiente".
    if (Respuesta.startsWith(QLatin1String("Error"))) return {};
    const QString linea = Respuesta.section(QStringLiteral("\r\n"), 0, 0);
    // Splitting an empty text would give a list with one empty column; the empty list lets the
    // callers ask isEmpty() to learn that there was no row.
    return linea.isEmpty() ? QStringList() : linea.split(u'|');
}

// A text that is not a whole number counts as 0, the empty one included, so a missing column read
// with value(n) also ends as 0.
int EnteroFila(const QString &Texto)
{
    bool ok = false;
    const qint64 n = Texto.trimmed().toLongLong(&ok);
    return ok ? int(n) : 0;
}

// A null or closed table and a missing field all give the empty text, which the callers take as
// "not set".
QString ValorParametro(TKRMTable *Parametros, const char *Campo)
{
    const TField *f = Parametros && Parametros->Active() ? Parametros->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}


} // namespace

// Gives the next number in one of two ways: the highest of the whole table plus one, or, when the
// parameter named by ColumnaSeries is "SI", the highest within the range of the series plus one.
// Nothing is written here: the number is taken only when the caller stores its row.
int TMDCompras::NuevoNumero(const QString &Tabla, const QString &Campo, const QString &ColumnaSeries, int CodigoSerie)
{
    // The setting may have been changed since the table was read, and it decides which numbering
    // applies.
    TModuloDatos::RefrescarTabla(Parametros);
    // The text of BloqueoNumeracion goes directly behind the table name, so no clause may be put
    // between them. On a table without rows the maximum is empty, reads as 0 and the first number
    // is 1.
    if (ValorParametro(Parametros, ColumnaSeries.toLatin1().constData()) != QLatin1String("SI"))
        return EnteroFila(PrimeraFilaPedido(SqlPedido(QStringLiteral("SELECT MAX(%1) FROM %2").arg(Campo, Tabla) + genemodu::BloqueoNumeracion())).value(0)) + 1;

    const QStringList serie = PrimeraFilaPedido(SqlPedido(QStringLiteral("SELECT Codigo, NumeroDigitos FROM SERIE WHERE Codigo = ")
                                              + QString::number(CodigoSerie)));
    // -1 tells the caller that the series does not exist; it is not a number to store.
    if (serie.isEmpty()) return -1;
    // The series is looked up by its code with the sign, but its range is built from the absolute
    // value. The code is widened to 64 bits first because the lowest int has no positive
    // counterpart in 32.
    const TRangoSerie rango = RangoSerie(qAbs(qint64(CodigoSerie)), EnteroFila(serie.value(1)));
    const QString &menor = rango.Desde;
    const QString &mayor = rango.Hasta;
    // The descending order makes TOP 1 the highest number inside the range; numbers of other
    // series do not count.
    const QStringList ultimo = PrimeraFilaPedido(SqlPedido(QStringLiteral("SELECT TOP 1 %1 FROM %2").arg(Campo, Tabla) + genemodu::BloqueoNumeracion()
                                               + QStringLiteral(" WHERE ")
                                               + ConstruirFiltroRango(Campo, menor, mayor, QStringLiteral("ftInteger"))
                                               + QStringLiteral(" ORDER BY %1 DESC").arg(Campo)));
    // A series without numbers starts one above the lower end of its range: with a lower end of
    // 5000 the first number is 5001.
    if (ultimo.isEmpty()) return menor.toInt() + 1;
    return EnteroFila(ultimo.value(0)) + 1;
}

// The parameter SeriesPedidosC decides whether CodigoSerie counts; without "SI" in it the orders
// share a single numbering.
int TMDCompras::NuevoNumeroPedido(int CodigoSerie)
{
    return NuevoNumero(QStringLiteral("PEDIDOC"), QStringLiteral("NumeroPedido"), QStringLiteral("SeriesPedidosC"), CodigoSerie);
}

// Same scheme as for the orders, with a switch of its own, so requests can be numbered by series
// while orders are not.
int TMDCompras::NuevoNumeroSolicitud(int CodigoSerie)
{
    return NuevoNumero(QStringLiteral("SOLIMAT"), QStringLiteral("NumeroSolicitud"), QStringLiteral("SeriesSolicitudes"),
                       CodigoSerie);
}

void TMDCompras::CalculaTotalesPedido(int NumeroPedido, bool EnMonedaBase, TTotalesPedidoC &TotalesPedido)
{
    CalculaTotalesPedido(NumeroPedido, EnMonedaBase ? QStringLiteral("EnMonedaBase") : QString(), TotalesPedido);
}

// The server function does the sums and answers one text of "Name=value" lines, which
// LeerTotalesPedido turns into the structure. Params goes to the function as it comes; the
// overload with the flag sends "EnMonedaBase" or an empty text.
void TMDCompras::CalculaTotalesPedido(int NumeroPedido, const QString &Params, TTotalesPedidoC &TotalesPedido)
{
    // Cleared before any exit, so order 0 or a failed statement leaves fresh totals and not those
    // of the order the caller asked for before.
    TotalesPedido = TTotalesPedidoC();
    if (NumeroPedido == 0) return;
    const QString respuesta = SqlPedido(QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesPedidoProveedor(")
                                  + Entrecomillar(QString::number(NumeroPedido)) + QStringLiteral(", ")
                                  + Entrecomillar(Params) + u')');
    if (respuesta.startsWith(QLatin1String("Error"))) return;
    TotalesPedido = LeerTotalesPedido(respuesta);
}

namespace {

// The place of a "Name=value" line of the totals answer in the totals, found by its name in
// any case; null for a name the totals do not hold.
double *CampoTotales(TTotalesPedidoC &t, QStringView Nombre)
{
    // The lengths are compared first, which discards most names without looking at their letters.
    auto es = [&](QLatin1StringView n) { return Nombre.size() == n.size() && Nombre.compare(n, Qt::CaseInsensitive) == 0; };
    static const std::pair<QLatin1StringView, double TTotalesPedidoC::*> simples[] = {
        {QLatin1StringView("ImporteDtoComercial"), &TTotalesPedidoC::ImporteDtoComercial},
        {QLatin1StringView("ImporteDtoEspecial"), &TTotalesPedidoC::ImporteDtoEspecial},
        {QLatin1StringView("ImporteDtoPPago"), &TTotalesPedidoC::ImporteDtoPPago},
        {QLatin1StringView("ImporteRgoFinanciacion"), &TTotalesPedidoC::ImporteRgoFinanciacion},
        {QLatin1StringView("Subtotal"), &TTotalesPedidoC::Subtotal},
        {QLatin1StringView("BaseImponible"), &TTotalesPedidoC::BaseImponible},
        {QLatin1StringView("Impuestos"), &TTotalesPedidoC::Impuestos},
        {QLatin1StringView("TotalPedido"), &TTotalesPedidoC::TotalPedido},
        {QLatin1StringView("BaseImponibleRgoFinanciacion"), &TTotalesPedidoC::BaseImponibleRgoFinanciacion}};
    // The whole names have to be tried before the numbered groups: "BaseImponibleRgoFinanciacion"
    // also starts with the group name "BaseImponible" and would be refused there, because "R" is
    // not a digit.
    for (const auto &[n, campo] : simples)
        if (es(n)) return &(t.*campo);
    // The VAT groups, numbered 1 to 10 as written without leading zeros.
    static const std::pair<QLatin1StringView, double (TTotalesPedidoC::*)[10]> grupos[] = {
        {QLatin1StringView("BaseImponible"), &TTotalesPedidoC::BaseImponibleIVA},
        {QLatin1StringView("PorcentajeIVA"), &TTotalesPedidoC::PorcentajeIVA},
        {QLatin1StringView("ImporteIVA"), &TTotalesPedidoC::ImporteIVA},
        {QLatin1StringView("PorcentajeRgo"), &TTotalesPedidoC::PorcentajeRgo},
        {QLatin1StringView("ImporteRgo"), &TTotalesPedidoC::ImporteRgo}};
    // The first group name that fits decides. "BaseImponible3" leaves "3" and gives the element at
    // index 2 of BaseImponibleIVA.
    for (const auto &[n, campo] : grupos) {
        // A group name without a number, such as "ImporteIVA", is no longer than its prefix and
        // ends as unknown.
        if (Nombre.size() <= n.size() || !Nombre.startsWith(n, Qt::CaseInsensitive)) continue;
        const QStringView numero = Nombre.mid(n.size());
        if (numero.startsWith(u'0')) return nullptr;
        int grupo = 0;
        for (const QChar c : numero) {
            // Stopping once the group has passed 10 keeps a long row of digits from overflowing
            // the int: "123" goes 1, 12 and is refused at the 3.
            if (c < u'0' || c > u'9' || grupo > 10) return nullptr;
            grupo = grupo * 10 + (c.unicode() - u'0');
        }
        // The number 11 gets through the loop and is refused here, before it can index past the
        // ten elements.
        return grupo >= 1 && grupo <= 10 ? &(t.*campo)[grupo - 1] : nullptr;
    }
    return nullptr;
}

// A value written as the server writes it ("-12.5": a sign, digits and their decimals), read
// without building a text; nothing for any other writing, which ConvertirTextoEnReal reads.
std::optional<double> NumeroSimple(QStringView Valor)
{
    // from_chars works on a range, so the buffer needs no closing zero and a text of exactly 64
    // characters still fits.
    char texto[64];
    if (Valor.isEmpty() || Valor.size() > qsizetype(sizeof texto)) return std::nullopt;
    // For "-12.5" the loop ends with i = 5, digitos = 3 and punto = 3. A minus is taken only in
    // first place, and a point only once and after a digit.
    qsizetype i = 0, digitos = 0, punto = -1;
    for (; i < Valor.size(); ++i) {
        const char16_t c = Valor[i].unicode();
        if (c >= u'0' && c <= u'9')
            ++digitos;
        else if (c == u'.' && punto < 0 && digitos > 0)
            punto = i;
        else if (!(c == u'-' && i == 0))
            return std::nullopt;
        texto[i] = char(c);
    }
    // Refuses a lone "-" and a number that ends in its point, such as "12.".
    if (digitos == 0 || punto == i - 1) return std::nullopt;
    double valor = 0;
    // from_chars does not depend on the locale, so the point is the decimal sign on any machine.
    const auto [fin, error] = std::from_chars(texto, texto + i, valor);
    // A value out of the range of a double is handed to the slower reading as well.
    if (error != std::errc() || fin != texto + i) return std::nullopt;
    return valor;
}

} // namespace

namespace {

// The place of a field in the totals, counted in values from the first.
qsizetype PuestoEnTotales(const TTotalesPedidoC &t, const double *campo)
{
    // Measured in bytes and divided by the size of a double, because the fields belong to
    // different members and arrays. The field must lie inside the same object `t`.
    return qsizetype((reinterpret_cast<const char *>(campo) - reinterpret_cast<const char *>(&t)) / qsizetype(sizeof(double)));
}

// Also the size of the table of names already read in LeerTotalesPedido, so it follows the
// structure when amounts are added.
constexpr qsizetype kValoresTotales = qsizetype(sizeof(TTotalesPedidoC) / sizeof(double));
// LeerTotalesPedido reaches the amounts as a row of doubles from the start of the structure, so a
// member added to it has to be a double or an array of them.
static_assert(sizeof(TTotalesPedidoC) % sizeof(double) == 0, "the totals hold amounts only");

// The names of the answer as the server writes them, in its order, with the places CampoTotales
// gives them: a line found where it is expected is placed without comparing it with the others.
struct NombreEnOrden
{
    QString Nombre;
    // A distance and not a pointer, so the same entry serves any totals object.
    qsizetype Puesto;
};

// Built at the first call and shared by the later ones; nothing changes it afterwards. It holds 9
// single names and 5 for each of the 10 groups, 59 in all.
const std::vector<NombreEnOrden> &NombresEnOrden()
{
    static const std::vector<NombreEnOrden> nombres = [] {
        std::vector<NombreEnOrden> v;
        TTotalesPedidoC t;
        // `t` only lends its layout to measure the places. A name added to these lists must be one
        // CampoTotales knows: its null answer has no place to measure.
        const auto anadir = [&](const QString &n) { v.push_back({n, PuestoEnTotales(t, CampoTotales(t, n))}); };
        for (const char *n : {"ImporteDtoComercial", "ImporteDtoEspecial", "ImporteDtoPPago", "ImporteRgoFinanciacion",
                              "BaseImponibleRgoFinanciacion", "Subtotal", "BaseImponible", "Impuestos", "TotalPedido"})
            anadir(QString::fromLatin1(n));
        // The groups go number by number, the five names of group 1 before those of group 2.
        // Another order would still read correctly, but through the slow search.
        for (int i = 1; i <= 10; ++i)
            for (const char *n : {"BaseImponible", "PorcentajeIVA", "PorcentajeRgo", "ImporteIVA", "ImporteRgo"})
                anadir(QString::fromLatin1(n) + QString::number(i));
        return v;
    }();
    return nombres;
}

} // namespace

TTotalesPedidoC TMDCompras::LeerTotalesPedido(const QString &Respuesta)
{
    // The answer's "Name=value" lines read once; a name counts as the string list's Values
    // finds it (the first line of that name, in any case).
    TTotalesPedidoC t;
    // One mark per amount, by its place, so two writings of a name in different case share the
    // same mark.
    bool leidos[kValoresTotales] = {};
    const std::vector<NombreEnOrden> &esperados = NombresEnOrden();
    size_t siguiente = 0;
    QStringView resto(Respuesta);
    while (!resto.isEmpty()) {
        // The last line may come without a line end; it is then the whole rest, and the rest
        // becomes empty to end the loop.
        const qsizetype salto = resto.indexOf(u'\n');
        QStringView linea = salto < 0 ? resto : resto.left(salto);
        resto = salto < 0 ? QStringView() : resto.mid(salto + 1);
        if (linea.endsWith(u'\r')) linea.chop(1);
        const qsizetype igual = linea.indexOf(u'=');
        // Skips lines without "=" and those with nothing before it.
        if (igual <= 0) continue;
        const QStringView nombre = linea.left(igual);
        double *campo;
        // The expected place advances only on an exact match. If the server leaves a name out, the
        // pointer waits there and the following lines go through CampoTotales: slower, with the
        // same result.
        if (siguiente < esperados.size() && nombre == esperados[siguiente].Nombre)
            campo = reinterpret_cast<double *>(&t) + esperados[siguiente++].Puesto;
        else
            campo = CampoTotales(t, nombre);
        if (!campo) continue;
        bool &leido = leidos[PuestoEnTotales(t, campo)];
        // With "Subtotal=10" and later "subtotal=20" the 10 stays.
        if (leido) continue;
        leido = true;
        const QStringView valor = linea.mid(igual + 1);
        // The plain writing is tried first because it needs no new text; what it refuses goes to
        // the general conversion.
        const std::optional<double> simple = NumeroSimple(valor);
        *campo = simple ? *simple : ConvertirTextoEnReal(valor.toString(), QStringLiteral("PuntoDecimal"));
    }
    return t;
}

// Totals of many orders with one statement. Origen is the rest of a subquery that selects
// CampoNumero, so it has to begin with its FROM; both go into the statement as written. An order
// that was not found has no entry in the result, so the caller has to allow for a missing key.
QHash<int, TTotalesPedidoC> TMDCompras::CalculaTotalesPedidos(const QString &Origen, const QString &CampoNumero, bool EnMonedaBase)
{
    QHash<int, TTotalesPedidoC> totales;
    // The orders are valued through their key, in its order, whatever index the load's
    // conditions pick: the totals function reads ahead the orders asked for in key order.
    const std::unique_ptr<TKRMQuery> q = almacen::Abrir(
        nullptr, QStringLiteral("SELECT P.NumeroPedido, dbo.fnPralix_CalculaTotalesPedidoProveedor(P.NumeroPedido, ")
                     + Entrecomillar(EnMonedaBase ? QStringLiteral("EnMonedaBase") : QString())
                     + QStringLiteral(") FROM PEDIDOC P WHERE P.NumeroPedido IN (SELECT ") + CampoNumero + u' ' + Origen
                     + u')');
    if (!q) return totales;
    // Taken by position because the function's column has no name in the statement.
    TField *numero = q->Fields().value(0);
    TField *respuesta = q->Fields().value(1);
    if (!numero || !respuesta) return totales;
    for (q->First(); !q->Eof(); q->Next()) {
        const int n = numero->AsInteger();
        // Order 0 has no totals, as in CalculaTotalesPedido, and a repeated order is not read a
        // second time.
        if (n != 0 && !totales.contains(n)) totales.insert(n, LeerTotalesPedido(respuesta->AsString()));
    }
    return totales;
}

bool TMDCompras::AsignaEstadoPedido(int NumeroPedido)
{
    // The procedure's failure is told by the result alone.
    return !TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("dbo.spPralix_SetEstadoPedidoC ") + QString::number(NumeroPedido),
                                               QStringLiteral("Database"), QStringLiteral("Silenciosa"))
                .startsWith(QLatin1String("Error"));
}

// Answers false only when the line was found and could not be saved; order 0, a table that does
// not open and a missing line count as nothing to do. Only the line is written: the state of the
// order itself is not worked out again, as CambiarEstadoLinea does.
bool TMDCompras::AsignaEstadoPendienteLPedido(int NumeroPedido, int Linea)
{
    if (NumeroPedido == 0 || !AbrirEIniciarTabla(LPedidoC)) return true;
    if (!LPedidoC->FindKey({Variant(NumeroPedido), Variant(Linea)})) return true;
    try {
        LPedidoC->Edit();
        LPedidoC->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
        LPedidoC->Post();
    } catch (const std::exception &) {
        // Takes the table out of its edit state, so that the next user of this shared table does
        // not find the half-made change.
        LPedidoC->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡ El estado de la linea de pedido no ha sido asignado !"));
        return false;
    }
    return true;
}

// The line is written first and the order's state is set afterwards, so the procedure already
// finds the new state of the line.
void TMDCompras::CambiarEstadoLinea(int NumeroPedido, int Linea, const QString &Estado)
{
    SqlPedido(QStringLiteral("UPDATE LPEDIDOC SET Estado=") + Entrecomillar(Estado) + QStringLiteral("  WHERE NumeroPedido=")
        + QString::number(NumeroPedido) + QStringLiteral("   AND Linea=") + QString::number(Linea));
    AsignaEstadoPedido(NumeroPedido);
}

// Brings a line's state into step with what has been received. Ordered 10 and received 10 turns
// "Pendiente" into "Terminado" without asking; if the received quantity then drops to 8, going
// back needs a "SI". Lines in other states stay as they are.
void TMDCompras::ActualizarSituacionPedido(int NumeroPedido, int Linea)
{
    if (!MDAlmacen) return;
    const double recibida = MDAlmacen->CantidadRecibidaPedido(NumeroPedido, Linea);
    const QStringList fila = PrimeraFilaPedido(SqlPedido(QStringLiteral("SELECT Cantidad, Estado FROM LPEDIDOC   WHERE NumeroPedido=")
                                             + QString::number(NumeroPedido) + QStringLiteral("    AND Linea=")
                                             + QString::number(Linea)));
    if (fila.isEmpty()) return;
    const double pedida = ConvertirTextoEnReal(fila.value(0), QString());
    const QString estado = fila.value(1).trimmed();
    // Receiving more than was ordered also finishes the line.
    if (recibida >= pedida && estado == QLatin1String("Pendiente")) {
        CambiarEstadoLinea(NumeroPedido, Linea, QStringLiteral("Terminado"));
    } else if (pedida > recibida && estado == QLatin1String("Terminado")) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("Por la modificación de la cantidad del albarán la Línea %1 del Pedido %2 "
                                                 "que estaba en Terminado pasa a Pendiente ¿Desea continuar?")
                                      .arg(Linea)
                                      .arg(NumeroPedido),
                                  QStringLiteral("NO"), respuesta);
        // Any answer other than "SI" leaves the line finished although the quantity is short.
        if (respuesta == QLatin1String("SI")) CambiarEstadoLinea(NumeroPedido, Linea, QStringLiteral("Pendiente"));
    }
}

// True while no line of the order has left the state "Previsto"; a single "Pendiente" line makes
// it false. An order without lines counts as true, and a line with a null state is not counted,
// since SQL's <> does not match null.
bool TMDCompras::EsPedidoPrevistoComputable(int NumeroPedido, int)
{
    if (NumeroPedido == 0) return true;
    const QStringList fila = PrimeraFilaPedido(SqlPedido(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE NumeroPedido = ")
                                             + QString::number(NumeroPedido)
                                             + QStringLiteral(" AND       Estado <> 'Previsto'")));
    return EnteroFila(fila.value(0)) <= 0;
}
