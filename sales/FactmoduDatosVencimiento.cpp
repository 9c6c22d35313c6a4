// The invoice, payment-form and customer values of the due dates: from the components' rows,
// or read together in one bound statement on the company connection.
#include "sales/FactmoduDatosVencimiento.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "platform/db/DbFormat.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace facturacion {

// The order is shared: position i here is position i of Banco, and these names are also the last
// six of kColumnasFactura in the same order. Changing one list alone would put bank data under the
// wrong field.
const std::array<const char *, 6> kCamposBanco{"CodigoEntidad", "CodigoSucursal", "DigitosControl",
                                               "NumeroCuenta",  "CodigoIBAN",     "CodigoSWIFT"};

namespace {

// The columns read of each table, in the order LeerDatosVencimiento takes them.
const char *const kColumnasFactura[] = {"NumeroFactura", "CodigoFPago",   "CodigoCliente", "EmpresaContable",
                                        "CodigoMoneda",  "TotalFactura",  "ImporteAnticipo", "ImporteRetencionIRPF",
                                        "Cambio",        "Fecha",         "FechaFinalPeriodo", "CodigoEntidad",
                                        "CodigoSucursal", "DigitosControl", "NumeroCuenta",  "CodigoIBAN",
                                        "CodigoSWIFT"};
// Codigo must stay first: Hacer requires position 0 to exist, and LeerDatosVencimiento takes a
// null there as a payment form that was not found.
const char *const kColumnasFPago[] = {"Codigo",        "NumeroEfectos",  "DiasPrimero",     "DiasCadencia",
                                      "DiasNaturales", "TipoFechaBase",  "AFavorLibrado",   "SituacionEfecto",
                                      "DomiciliacionFactura"};
// CuentaContable comes before CodigoBancoCobro here, and LeerDatosVencimiento must read them in
// this order. DatosDeTablas asks by name, so its own order is free.
const char *const kColumnasCliente[] = {"Codigo",        "DiaPago1",     "DiaPago2",        "DiaPago3",
                                        "MesVacaciones", "CuentaContable", "CodigoBancoCobro"};

double NumeroDeTabla(const TKRMTable *Tabla, const char *Campo)
{
    return RealCampoSiExiste(Tabla, QString::fromLatin1(Campo));
}

// Trimmed as in ValoresLeidos::Texto, so that both ways of reading give the same text for padded
// columns and comparisons such as the one with "SI" hold.
QString TextoDeTabla(const TKRMTable *Tabla, const char *Campo)
{
    return TextoCampoSiExiste(Tabla, QString::fromLatin1(Campo)).trimmed();
}

// A missing field and a null date both become 0, the value that stands for no date here.
TDateTime FechaDeTabla(const TKRMTable *Tabla, const char *Campo)
{
    const TField *f = Tabla->FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime(0);
}

// The values of a row read, each converted as the table's field reads it; a value that does not
// read stops the reading (the tables are asked instead).
class ValoresLeidos
{
public:
    // Keeps a reference to the row, not a copy, so the list must outlive this object and the
    // references that Siguiente hands out.
    explicit ValoresLeidos(const QList<Variant> &Fila) : m_fila(Fila) {}
    bool Correcto() const { return m_correcto; }
    // The next column's value; null for a column the table lacks (not in the statement).
    const Variant &Siguiente(bool Existe)
    {
        static const Variant nulo = Variant::null();
        // The position moves on just for columns that are in the statement. If the invoice table
        // lacks ImporteAnticipo, the seventh name, its call gives null and the next call takes
        // ImporteRetencionIRPF from position 6 of the row.
        return Existe ? m_fila.at(m_columna++) : nulo;
    }
    double Numero(const Variant &v)
    {
        if (v.isNullOrEmpty()) return 0;
        if (!v.isText()) return v.toDouble();
        double d = 0;
        // A text that does not read marks the whole reading as failed but does not interrupt it;
        // the caller checks Correcto once, after the last value. Null and empty values are not
        // failures and give 0.
        if (!DbFormat::TextToFloat(v.toString(), d)) m_correcto = false;
        return d;
    }
    TDateTime Fecha(const Variant &v)
    {
        if (v.isNullOrEmpty()) return 0;
        if (!v.isText()) return v.toDateTime();
        TDateTime d = 0;
        // The ISO form is tried second, when the field format has not read the text. The reading
        // fails if neither does.
        if (!DbFormat::TextToDateTime(v.toString(), d) && !DbFormat::IsoToDateTime(v.toString(), d)) m_correcto = false;
        return d;
    }
    static QString Texto(const Variant &v) { return v.isNullOrEmpty() ? QString() : v.toString().trimmed(); }

private:
    const QList<Variant> &m_fila;
    int m_columna = 0;
    bool m_correcto = true;
};

} // namespace

// Reads the current rows of the three tables, which the caller must have positioned. Ejercicio and
// ConVtosForzados are not set here; without the former, the writing of receivables and payments
// asks the accounting module for the year.
DatosVencimiento DatosDeTablas(const TKRMTable *Factura, const TKRMTable *FPago, const TKRMTable *Cliente)
{
    DatosVencimiento d;
    d.NumeroFactura = NumeroDeTabla(Factura, "NumeroFactura");
    d.CodigoFPago = NumeroDeTabla(Factura, "CodigoFPago");
    d.CodigoCliente = NumeroDeTabla(Factura, "CodigoCliente");
    d.EmpresaContable = NumeroDeTabla(Factura, "EmpresaContable");
    d.CodigoMoneda = NumeroDeTabla(Factura, "CodigoMoneda");
    d.TotalFactura = NumeroDeTabla(Factura, "TotalFactura");
    d.ImporteAnticipo = NumeroDeTabla(Factura, "ImporteAnticipo");
    d.ImporteRetencionIRPF = NumeroDeTabla(Factura, "ImporteRetencionIRPF");
    d.Cambio = NumeroDeTabla(Factura, "Cambio");
    d.Fecha = FechaDeTabla(Factura, "Fecha");
    d.FechaFinalPeriodo = FechaDeTabla(Factura, "FechaFinalPeriodo");
    for (size_t i = 0; i < kCamposBanco.size(); ++i) d.Banco[i] = TextoDeTabla(Factura, kCamposBanco[i]);
    d.NumeroEfectos = NumeroDeTabla(FPago, "NumeroEfectos");
    d.DiasPrimero = NumeroDeTabla(FPago, "DiasPrimero");
    d.DiasCadencia = NumeroDeTabla(FPago, "DiasCadencia");
    d.DiasNaturales = TextoDeTabla(FPago, "DiasNaturales");
    d.TipoFechaBase = TextoDeTabla(FPago, "TipoFechaBase");
    d.AFavorLibrado = TextoDeTabla(FPago, "AFavorLibrado");
    d.SituacionEfecto = TextoDeTabla(FPago, "SituacionEfecto");
    d.DomiciliacionFactura = TextoDeTabla(FPago, "DomiciliacionFactura");
    d.Codigo = NumeroDeTabla(Cliente, "Codigo");
    d.DiaPago1 = NumeroDeTabla(Cliente, "DiaPago1");
    d.DiaPago2 = NumeroDeTabla(Cliente, "DiaPago2");
    d.DiaPago3 = NumeroDeTabla(Cliente, "DiaPago3");
    d.MesVacaciones = NumeroDeTabla(Cliente, "MesVacaciones");
    d.CodigoBancoCobro = NumeroDeTabla(Cliente, "CodigoBancoCobro");
    d.CuentaContable = TextoDeTabla(Cliente, "CuentaContable");
    return d;
}

// With values in progress the tables are not touched, so their position does not matter; with null
// they are read as they stand now. The answer is a copy in both cases.
DatosVencimiento DatosEnUso(const DatosVencimiento *EnCurso, const TKRMTable *Factura, const TKRMTable *FPago,
                            const TKRMTable *Cliente)
{
    return EnCurso ? *EnCurso : DatosDeTablas(Factura, FPago, Cliente);
}

namespace {

// The statement of three tables and which of its columns each has: made again when a table
// is another one, or is named or holds fields otherwise than when it was made, or the forced
// due dates' table is named otherwise.
struct SentenciaDatos
{
    // Kept to be compared by address and not followed: Vale looks at the names and fields through
    // the pointers it is given, so a table destroyed since then does no harm here.
    std::array<const TKRMTable *, 3> Tablas{};
    std::array<QString, 3> Nombres;
    std::array<qsizetype, 3> Campos{};
    // One flag for every name of the kColumnas lists, in their order, also for absent columns.
    // This is what lets the reader match names to a row that holds just the present ones.
    std::array<QList<bool>, 3> Existe;
    QString NombreVencimientos;
    QString Texto;
    // The table columns, then the fiscal year (when the invoice has a date) and whether the
    // customer has forced due dates (when their table is named).
    qsizetype Columnas = 0;
    bool ConEjercicio = false, ConVencimientos = false;

    // The three tables must not be null. Fields are compared by number, not by name. An empty
    // Texto is not valid, so tables that lack a key column are examined again on the next call.
    bool Vale(const std::array<const TKRMTable *, 3> &tablas, const QString &vencimientos) const
    {
        for (size_t i = 0; i < tablas.size(); ++i)
            if (tablas[i] != Tablas[i] || tablas[i]->TableName() != Nombres[i] || tablas[i]->Fields().size() != Campos[i])
                return false;
        return vencimientos == NombreVencimientos && !Texto.isEmpty();
    }

    // Taking the array by reference lets the compiler deduce its length, so the flags cannot fall
    // out of step with the list of names.
    template <size_t N>
    static void Anotar(const TKRMTable *tabla, const char *alias, const char *const (&nombres)[N], QList<bool> &existe,
                       QStringList &columnas)
    {
        existe.clear();
        for (const char *nombre : nombres) {
            existe.append(tabla->FindField(QString::fromLatin1(nombre)) != nullptr);
            if (existe.last()) columnas << QLatin1String(alias) + u'.' + QLatin1String(nombre);
        }
    }

    void Hacer(const std::array<const TKRMTable *, 3> &tablas, const QString &vencimientos)
    {
        // Emptied first so that the early return below, when a key column is missing, leaves no
        // statement of the previous tables in use.
        Texto.clear();
        NombreVencimientos = vencimientos;
        QStringList columnas;
        Anotar(tablas[0], "f", kColumnasFactura, Existe[0], columnas);
        Anotar(tablas[1], "p", kColumnasFPago, Existe[1], columnas);
        Anotar(tablas[2], "c", kColumnasCliente, Existe[2], columnas);
        for (size_t i = 0; i < tablas.size(); ++i) {
            Tablas[i] = tablas[i];
            Nombres[i] = tablas[i]->TableName();
            Campos[i] = tablas[i]->Fields().size();
        }
        // Counted before the extra columns are added, so it is also the position of the first of
        // them in the row.
        Columnas = columnas.size();
        // NumeroFactura, CodigoFPago, CodigoCliente of the invoice; Codigo of the other two.
        if (!Existe[0].at(0) || !Existe[0].at(1) || !Existe[0].at(2) || !Existe[1].at(0) || !Existe[2].at(0)) return;
        // Position 9 is counted from 0 in kColumnasFactura; a name inserted before Fecha would
        // shift it. The year is added before the due-date flag, and the reader takes them in that
        // order.
        ConEjercicio = Existe[0].at(9); // Fecha
        if (ConEjercicio) columnas << QStringLiteral("dbo.fnPralix_GetEjercicio(f.Fecha)");
        ConVencimientos = !vencimientos.isEmpty();
        // EXISTS gives one 1 or 0 however many forced due dates the customer has, whereas a join
        // would repeat the invoice's row.
        if (ConVencimientos)
            columnas << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM ") + vencimientos
                            + QStringLiteral(" v WHERE v.CodigoCliente = c.Codigo) THEN 1 ELSE 0 END");
        // The left joins keep the invoice's row when its payment form or customer is missing, and
        // the null Codigo then tells the reader which case it is. A null code in the invoice is
        // looked up as 0. The table names are part of the text, while the invoice number is bound.
        Texto = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + Nombres[0]
                + QStringLiteral(" f LEFT JOIN ") + Nombres[1] + QStringLiteral(" p ON p.Codigo = COALESCE(f.CodigoFPago, 0) LEFT JOIN ")
                + Nombres[2] + QStringLiteral(" c ON c.Codigo = COALESCE(f.CodigoCliente, 0) WHERE f.NumeroFactura = :Factura");
    }
};

} // namespace

// Reads in one statement what DatosDeTablas takes from three positioned tables. False means that
// the values could not be had this way: a key column is missing, the statement failed, there is no
// such row, form or customer, or a value does not read. Datos is then left as it was. Vencimientos
// may be null; the other tables may not.
bool LeerDatosVencimiento(const TKRMTable *Factura, const TKRMTable *FPago, const TKRMTable *Cliente,
                          const TKRMTable *Vencimientos, int NumeroFactura, DatosVencimiento &Datos)
{
    // Kept between calls so that the text is built again just when Vale rejects it. Each thread
    // has its own, so no lock is needed.
    thread_local SentenciaDatos sentencia;
    const std::array<const TKRMTable *, 3> tablas{Factura, FPago, Cliente};
    const QString vencimientos = Vencimientos ? Vencimientos->TableName() : QString();
    if (!sentencia.Vale(tablas, vencimientos)) sentencia.Hacer(tablas, vencimientos);
    if (sentencia.Texto.isEmpty()) return false;
    const QList<bool> &enFactura = sentencia.Existe[0], &enFPago = sentencia.Existe[1], &enCliente = sentencia.Existe[2];

    bool fallida = false;
    const QList<Variant> fila =
        EjecutarSentenciaSQLFilaConValores(sentencia.Texto, QStringLiteral("Database"), QStringLiteral("Silenciosa No Crear Tabla"),
                                           {{QStringLiteral("Factura"), Variant(NumeroFactura)}}, fallida);
    // The two flags add 1 each when set: with every column present the row must hold 17 + 9 + 7 +
    // 2 = 35 values. The check also covers an empty answer and makes the accesses by position
    // below valid.
    if (fallida || fila.size() != sentencia.Columnas + sentencia.ConEjercicio + sentencia.ConVencimientos) return false;

    ValoresLeidos v(fila);
    DatosVencimiento d;
    int i = 0;
    // Each call takes the next name of the list, so the assignments must follow the order of
    // kColumnasFactura exactly. The index i starts again for every table, but the position inside
    // v runs on through the whole row.
    const auto f = [&]() -> const Variant & { return v.Siguiente(enFactura.at(i++)); };
    d.NumeroFactura = v.Numero(f());
    d.CodigoFPago = v.Numero(f());
    d.CodigoCliente = v.Numero(f());
    d.EmpresaContable = v.Numero(f());
    d.CodigoMoneda = v.Numero(f());
    d.TotalFactura = v.Numero(f());
    d.ImporteAnticipo = v.Numero(f());
    d.ImporteRetencionIRPF = v.Numero(f());
    d.Cambio = v.Numero(f());
    d.Fecha = v.Fecha(f());
    d.FechaFinalPeriodo = v.Fecha(f());
    for (QString &banco : d.Banco) banco = ValoresLeidos::Texto(f());
    i = 0;
    const auto p = [&]() -> const Variant & { return v.Siguiente(enFPago.at(i++)); };
    // This call also consumes Codigo, so it is needed for the alignment of the values after it and
    // not just for the test.
    if (p().isNull()) return false;
    d.NumeroEfectos = v.Numero(p());
    d.DiasPrimero = v.Numero(p());
    d.DiasCadencia = v.Numero(p());
    d.DiasNaturales = ValoresLeidos::Texto(p());
    d.TipoFechaBase = ValoresLeidos::Texto(p());
    d.AFavorLibrado = ValoresLeidos::Texto(p());
    d.SituacionEfecto = ValoresLeidos::Texto(p());
    d.DomiciliacionFactura = ValoresLeidos::Texto(p());
    i = 0;
    const auto c = [&]() -> const Variant & { return v.Siguiente(enCliente.at(i++)); };
    const Variant &codigo = c();
    if (codigo.isNull()) return false;
    d.Codigo = v.Numero(codigo);
    d.DiaPago1 = v.Numero(c());
    d.DiaPago2 = v.Numero(c());
    d.DiaPago3 = v.Numero(c());
    d.MesVacaciones = v.Numero(c());
    d.CuentaContable = ValoresLeidos::Texto(c());
    d.CodigoBancoCobro = v.Numero(c());
    // The extras are read directly from the row, after the table columns, but still through Numero
    // so that an unreadable one counts as a failure.
    qsizetype extra = sentencia.Columnas;
    // An invoice without a date leaves its fiscal year to be asked as it always is.
    if (sentencia.ConEjercicio)
        if (const Variant &ejercicio = fila.at(extra++); !ejercicio.isNullOrEmpty()) d.Ejercicio = int(v.Numero(ejercicio));
    if (sentencia.ConVencimientos) d.ConVtosForzados = v.Numero(fila.at(extra++)) != 0;
    if (!v.Correcto()) return false;
    // Assigned after the last check, so the caller does not see a half-read set of values.
    Datos = d;
    return true;
}

} // namespace facturacion
