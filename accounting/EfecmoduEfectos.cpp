// TMDEfectos: the rules bills share: the amount of a bill in the base currency and its
// currency's abbreviation, the payer's address of a receivable, whether a payable stands for a
// negative issued invoice, the situation a grouping bill hands to the bills gathered under it,
// and the next number of the grouping range. Values reach SQL as literals written by
// ConvertirVariantEnTexto (quotes doubled), numbers as plain integers.
#include "accounting/Efecmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <memory>

namespace {

QString EfecmoduLiteral(const QString &Texto)
{
    return ConvertirVariantEnTexto(Variant(Texto), QString());
}

// A query on the company database opened on the statement; nothing when it cannot be run.
std::unique_ptr<TKRMQuery> EfecmoduConsulta(const QString &Sentencia)
{
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return nullptr;
    return q;
}

double EfecmoduReal(TDataSet *Tabla, const char *Campo)
{
    const TField *f = Tabla ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsFloat() : 0;
}

QString EfecmoduTexto(TDataSet *Tabla, const char *Campo)
{
    const TField *f = Tabla ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString() : QString();
}

// The first six elements of an array of texts (empty texts where it has none).
QList<Variant> EfecmoduDireccion(const Variant &Valores)
{
    QList<Variant> d;
    for (int i = 0; i < 6; ++i) d << Variant(Valores.isArray() ? ConvertirVariantEnCadena(Valores.items().value(i)) : QString());
    return d;
}

} // namespace

double TMDEfectos::ImporteEfectoAlCambio(TDataSet *Tabla)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.ValorAlCambio");
    const double importe = modulo.ValorAlCambio(EfecmoduReal(Tabla, "Importe"), EfecmoduReal(Tabla, "Cambio"), QString());
    return RedondearDecimales(DecimalesMonedaBase, importe);
}

QString TMDEfectos::AbreviaturaMonedaEfecto(TDataSet *Tabla)
{
    bool fallida = false;
    const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Abreviatura FROM MONEDA WHERE Codigo = ") + EfecmoduLiteral(EfecmoduTexto(Tabla, "CodigoMoneda")),
        QStringLiteral("Database"), QString(), fallida);
    return fallida ? QString() : respuesta;
}

Variant TMDEfectos::DireccionPagoDocumento(const QString &NumeroDocumento)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.MirarRegistroSinTabla");
    QList<Variant> direccion = EfecmoduDireccion(Variant::null());
    QString naturaleza = QStringLiteral("Debe");
    const int ejercicio = ConvertirTextoEnEntero(ObtenerElemento(0, NumeroDocumento, QStringLiteral("/")));
    const int numero = ConvertirTextoEnEntero(ObtenerElemento(1, NumeroDocumento, QStringLiteral("/")));
    const int orden = ConvertirTextoEnEntero(ObtenerElemento(2, NumeroDocumento, QStringLiteral("/")));
    QString cuenta;
    {
        const auto q = EfecmoduConsulta(QStringLiteral("SELECT CodigoCuenta, Ejercicio, NumeroEfecto   FROM COBRO   WHERE Ejercicio = ")
                                        + QString::number(ejercicio) + QStringLiteral("    AND NumeroEfecto = ")
                                        + QString::number(numero) + QStringLiteral("    AND NumeroOrden = ")
                                        + QString::number(orden));
        if (!q || q->IsEmpty()) return Variant::fromArray(direccion);
        cuenta = q->FieldByName(QStringLiteral("CodigoCuenta"))->AsString();
    }
    const Variant datosCuenta = modulo.MirarRegistroSinTabla(
        QStringLiteral("CUENTA"), cuenta, QStringLiteral("Titulo;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia;Tipo"));
    if (datosCuenta.isArray()) {
        direccion = datosCuenta.items();
        const QString tipo = ConvertirVariantEnCadena(datosCuenta.items().value(6));
        if (!tipo.isEmpty()) naturaleza = tipo;
    }
    const bool cliente = naturaleza == QLatin1String("Debe");
    // A receivable's number is its invoice's: the sales invoice's number for a customer, the
    // purchase invoice's document number of the year otherwise.
    const Variant factura = cliente
        ? modulo.MirarRegistroSinTabla(QStringLiteral("FACTURA"), QString::number(numero),
                                       QStringLiteral("Nombre;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia;CodigoCliente"))
        : modulo.ConsultarRegistroSinTabla(QStringLiteral("FACTURAC"), QStringLiteral("Ejercicio;NumeroDocumento"),
                                           QString::number(ejercicio) + u';' + QString::number(numero),
                                           QStringLiteral("Nombre;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia"));
    if (factura.isArray()) {
        const QList<Variant> datos = EfecmoduDireccion(factura);
        while (direccion.size() < 6) direccion << Variant(QString());
        for (int i = 0; i < 6; ++i) direccion[i] = datos[i];
        if (cliente) {
            // The customer's payment address, when he has one, is the whole answer.
            const Variant pago = modulo.ConsultarRegistroSinTabla(
                QStringLiteral("DIRCCION"), QStringLiteral("CodigoCliente;Tipo;CodigoDireccion"),
                ConvertirVariantEnCadena(factura.items().value(6)) + QStringLiteral(";Pago;1"),
                QStringLiteral("Nombre;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia"));
            if (pago.isArray()) direccion = EfecmoduDireccion(pago);
        }
    }
    return Variant::fromArray(direccion);
}

bool TMDEfectos::EsPagoDeFacturaEmitida(int Ejercicio, int NumeroEfecto, int NumeroOrden)
{
    const auto q = EfecmoduConsulta(QStringLiteral("SELECT Importe, NumeroOrden FROM PAGO WHERE Ejercicio = ")
                                    + QString::number(Ejercicio) + QStringLiteral(" AND ")
                                    + QStringLiteral("      NumeroEfecto = ") + QString::number(NumeroEfecto)
                                    + QStringLiteral(" AND ") + QStringLiteral("      NumeroOrden = ")
                                    + QString::number(NumeroOrden));
    if (!q || q->IsEmpty()) return false;
    if (q->FieldByName(QStringLiteral("Importe"))->AsFloat() < 0) return false;
    if (q->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger() < 100) return false;
    TModuloDatos::RefrescarTabla(Parametros);
    return TextoCampoSiExiste(Parametros, QStringLiteral("GestionEfectosNegativos")).trimmed() == QLatin1String("SI");
}

bool TMDEfectos::CambiarSituacionEfectosAgrupados(TDataSet *Tabla)
{
    if (!Tabla) return true;
    QString tabla;
    if (auto *t = qobject_cast<TKRMTable *>(Tabla))
        tabla = t->TableName();
    else if (auto *q = qobject_cast<TADOQuery *>(Tabla))
        tabla = ObtenerTablaPrincipalSQL(q->SQLText());
    tabla = tabla.toUpper();
    QString tipo;
    if (tabla.contains(QLatin1String("COBRO")))
        tipo = QStringLiteral("COBRO");
    else if (tabla.contains(QLatin1String("PAGO")))
        tipo = QStringLiteral("PAGO");
    else
        return true;
    const QString posicion = ModuloDatosRequerido("TModuloDatos.PosicionActual").PosicionActual(Tabla);
    if (!EsEfectoAgrupacion(tipo, posicion)) return true;
    // One statement: every bill of the group takes the situation, or none does.
    bool fallida = false;
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE ") + tipo + QStringLiteral(" SET Situacion = ")
                                           + EfecmoduLiteral(EfecmoduTexto(Tabla, "Situacion"))
                                           + QStringLiteral("  WHERE Referencia = ")
                                           + EfecmoduLiteral(CambiarSeparador(posicion, QStringLiteral("/"))),
                                       QStringLiteral("Database"), QString(), fallida);
    if (fallida && TransaccionEnCurso) ErrorEnTransaccion = true;
    return !fallida;
}

int TMDEfectos::SiguienteEfectoAgrupacion(int ElEjercicio, const QString &Tipo)
{
    const QString tipo = Tipo.toUpper();
    if (tipo != QLatin1String("COBRO") && tipo != QLatin1String("PAGO")) return 0;
    TModuloDatos::RefrescarTabla(Parametros);
    const QString rango = TextoCampoSiExiste(Parametros, tipo == QLatin1String("COBRO") ? QStringLiteral("RangoAgrupacionCobros")
                                                                                         : QStringLiteral("RangoAgrupacionPagos"))
                              .trimmed();
    bool okDesde = false, okHasta = false;
    const qint64 desde = rango.section(u'-', 0, 0).trimmed().toLongLong(&okDesde);
    const qint64 hasta = rango.section(u'-', 1, 1).trimmed().toLongLong(&okHasta);
    // Only integers reach the statement.
    if (!okDesde || !okHasta) return 0;
    const QString anio = TextoCampoSiExiste(Parametros, QStringLiteral("ReinicioContadorEjercicio")).trimmed() == QLatin1String("SI")
        ? QStringLiteral(" AND Ejercicio = ") + QString::number(ElEjercicio)
        : QString();
    const auto q = EfecmoduConsulta(QStringLiteral("SELECT MAX(NumeroEfecto) AS Maximo FROM ") + tipo
                                    + QStringLiteral(" WHERE NumeroEfecto >= ") + QString::number(desde)
                                    + QStringLiteral("   AND NumeroEfecto <= ") + QString::number(hasta) + anio);
    if (q && !q->IsEmpty() && !q->FieldByName(QStringLiteral("Maximo"))->IsNull())
        return q->FieldByName(QStringLiteral("Maximo"))->AsInteger() + 1;
    return int(desde);
}
