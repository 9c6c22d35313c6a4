// TMDFacturacion: invoice numbering: the next free number of a series in the real or the
// provisional invoices, the series a delivery note is invoiced in, the company that posts the
// invoices, the date of an invoice's last operation and the corrected invoices that do not
// count.
#include "sales/Factmodu.h"
#include "sales/FactmoduSentenciasGuardadas.h"
#include "sales/FactmoduTablasAbiertas.h"
#include "sales/FactmoduUltimaOperacion.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMLecturaUnica.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/modulo/GenemoduTablaIniciada.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"

#include <QRegularExpression>
#include <QStringList>

#include <limits>
#include <optional>

namespace {

// The lowest and highest number texts of a series: the code followed by "0" or "9" up to the
// effective digits (4 to 9 as set, 9 otherwise); a code as long as that or longer unchanged.
QPair<QString, QString> LimitesSerie(int CodigoSerie, int NumeroDigitos)
{
    const int digitos = NumeroDigitos >= 4 && NumeroDigitos <= 9 ? NumeroDigitos : 9;
    const QString codigo = QString::number(CodigoSerie);
    if (codigo.size() >= digitos) return {codigo, codigo};
    return {codigo + QString(digitos - codigo.size(), u'0'), codigo + QString(digitos - codigo.size(), u'9')};
}

// A table name as it may reach a statement: letters, digits, "_", "#" and a schema prefix.
bool EsNombreTabla(const QString &Nombre)
{
    static const QRegularExpression patron(QStringLiteral("^(dbo\\.)?#{0,2}[A-Za-z_][A-Za-z0-9_]*$"));
    return patron.match(Nombre).hasMatch();
}

// The highest invoice number of the table from Desde to Hasta (any without bounds), asked on
// the number's index: Vacia when there is none; false when the answer cannot be read.
bool UltimoNumeroFactura(const QString &Tabla, std::optional<QPair<int, int>> Limites, int &Ultimo, bool &Vacia)
{
    QString sql = QStringLiteral("SELECT TOP 1 NumeroFactura FROM ") + Tabla;
    QHash<QString, Variant> valores;
    if (Limites) {
        sql += QStringLiteral(" WHERE NumeroFactura >= :Desde AND NumeroFactura <= :Hasta");
        valores.insert(QStringLiteral("Desde"), Variant(Limites->first));
        valores.insert(QStringLiteral("Hasta"), Variant(Limites->second));
    }
    sql += QStringLiteral(" ORDER BY NumeroFactura DESC");
    bool fallida = false;
    const QString texto =
        facturacion::EjecutarSentenciaGuardada(sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"), valores, fallida).trimmed();
    if (fallida) return false;
    Vacia = texto.isEmpty();
    if (Vacia) return true;
    bool leido = false;
    Ultimo = texto.toInt(&leido);
    return leido;
}

// The end of an invoice's period (its columns qualified by Prefijo) when the period is exactly
// one calendar month, else NULL.
QString PeriodoMensual(const QString &Prefijo)
{
    const QString inicio = Prefijo + QStringLiteral("FechaInicioPeriodo"), fin = Prefijo + QStringLiteral("FechaFinalPeriodo");
    return QStringLiteral("CASE          WHEN DAY(") + inicio + QStringLiteral(") <> 1 THEN NULL          WHEN DATEADD(MONTH, 1, ") + inicio
        + QStringLiteral(") - 1 = ") + fin + QStringLiteral(" THEN ") + fin + QStringLiteral("          ELSE NULL        END");
}
const QString kPeriodoMensual = PeriodoMensual(QString());

// The server's smallest date, the last operation's date of an invoice that has none.
const QString kFechaMinima = QStringLiteral("dbo.fnPralix_MinDATETIME()");

// The date of the last operation of a provisional invoice, read by one statement.
TDateTime FechaUltimaOperacionProvisional(int NumeroFactura)
{
    TSentenciaRepetida sentencia(QStringLiteral("SELECT ") + facturacion::ColumnasUltimaOperacionProvisional(QStringLiteral("F"))
                                     + QStringLiteral("   FROM (SELECT 1 AS Uno) G   LEFT JOIN FACTURA2 F     ON F.NumeroFactura = :NumeroFactura"),
                                 QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    bool fallida = false;
    const QList<Variant> fila = sentencia.EjecutarFila(
        {{QStringLiteral("NumeroFactura"), Variant(NumeroFactura)}, {QStringLiteral("NumeroLineas"), Variant(NumeroFactura)}}, fallida);
    if (fallida || fila.size() < 3) return almacen::PrimeraFecha(QStringLiteral("SELECT ") + kFechaMinima);
    return facturacion::UltimaOperacionProvisional(fila.at(0).isNull() ? std::nullopt : std::optional<TDateTime>(fila.at(0).toDateTime()),
                                                   fila.at(1).toDateTime(), fila.at(2).toDateTime());
}

} // namespace

QString facturacion::ColumnasUltimaOperacionProvisional(const QString &Alias)
{
    // The notes are reached through their lines' join: a note of several lines counts once
    // for the latest date all the same.
    return PeriodoMensual(Alias + u'.') + QStringLiteral(" AS UltimaOperacionMensual,   (SELECT MAX(A.Fecha) FROM LALBARAN L     JOIN ALBARAN A "
                                                         "ON A.NumeroAlbaran = L.NumeroAlbaran     WHERE L.NumeroFacturaProvisional = :NumeroLineas)"
                                                         " AS UltimaOperacionAlbaranes, ")
        + kFechaMinima + QStringLiteral(" AS UltimaOperacionMinima");
}

TDateTime facturacion::UltimaOperacionProvisional(std::optional<TDateTime> Mensual, TDateTime Albaranes, TDateTime Minima)
{
    const TDateTime fecha = Mensual ? *Mensual : Albaranes;
    return fecha == 0 ? Minima : fecha;
}

int TMDFacturacion::SiguienteFacturaDisponible(int CodigoSerie)
{
    return SiguienteFacturaDisponible(CodigoSerie, QString());
}

int TMDFacturacion::SiguienteFacturaDisponible(int CodigoSerie, const QString &TipoFactura)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.AbrirEIniciarTablaOK");
    const bool provisional = TipoFactura.contains(QLatin1String("Provisional"));
    TKRMTable *tabla = provisional ? FacturaProvisional : Factura;
    const QString nombre = provisional ? QStringLiteral("FACTURA2") : QStringLiteral("FACTURA");
    // Tables open from an earlier invoice stay open; the series' row and the parameters' are
    // read again.
    const auto abrir = [&modulo](TKRMTable *t) { return genemodu::TablaComoIniciada(t) || modulo.AbrirEIniciarTablaOK(t); };
    if (!abrir(tabla) || !abrir(Serie)) return 0;
    // The parameters, the series and the last number are read as of one moment, by one read
    // of the database.
    const LecturaUnica lectura(Serie->Connection());
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Registro"));

    const bool conSeries = TextoCampoSiExiste(Parametros, QStringLiteral("Series")).trimmed() != QLatin1String("NO");
    if (conSeries && facturacion::BuscarRegistroActual(Serie, {Variant(CodigoSerie)})) {
        const auto [menor, mayor] = LimitesSerie(CodigoSerie, Serie->FieldByName(QStringLiteral("NumeroDigitos"))->AsInteger());
        bool menorNumero = false, mayorNumero = false;
        const qint64 desde = menor.toLongLong(&menorNumero);
        const qint64 hasta = mayor.toLongLong(&mayorNumero);
        if (!menorNumero || !mayorNumero || hasta > std::numeric_limits<int>::max()) return 0;
        int ultimo = 0;
        bool vacia = false;
        if (UltimoNumeroFactura(nombre, QPair<int, int>(int(desde), int(hasta)), ultimo, vacia))
            return vacia ? int(desde) + 1 : ultimo >= hasta ? -1 : ultimo + 1;
        tabla->SetRange({TVarRec(int(desde))}, {TVarRec(int(hasta))});
        int siguiente = 0;
        if (tabla->IsEmpty()) {
            siguiente = int(desde) + 1;
        } else {
            tabla->Last();
            const int ultimo = tabla->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger();
            siguiente = ultimo >= hasta ? -1 : ultimo + 1;
        }
        tabla->CancelRange();
        return siguiente;
    }
    // No series in use, or one that SERIE does not hold: after the highest of the table (the
    // first invoice of an empty table is 1).
    int ultimo = 0;
    bool vacia = false;
    if (UltimoNumeroFactura(nombre, std::nullopt, ultimo, vacia)) return vacia ? 1 : ultimo + 1;
    TModuloDatos::RefrescarTabla(tabla);
    if (tabla->IsEmpty()) return 1;
    tabla->Last();
    return tabla->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger() + 1;
}

int TMDFacturacion::SerieFacturacionAutomatica(int NumeroAlbaran)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.AbrirEIniciarTablaOK");
    if (!modulo.AbrirEIniciarTablaOK(Albaran) || !modulo.AbrirEIniciarTablaOK(Serie)) return -1;
    if (!Albaran->FindKey({Variant(NumeroAlbaran)})) return -1;
    Serie->First();
    auto situarEnFuncion = [this](const QString &funcion) {
        // Without a series of that function the first one stays current.
        if (!Serie->Locate(QStringLiteral("Funcion"), Variant(funcion))) Serie->First();
        return Serie->FieldByName(QStringLiteral("Codigo"))->AsInteger();
    };
    if (Albaran->FieldByName(QStringLiteral("EsFacturaTerceros"))->AsString().trimmed() == QLatin1String("SI"))
        return situarEnFuncion(QStringLiteral("Facturas de Terceros"));
    if (!Albaran->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->AsString().trimmed().isEmpty())
        return situarEnFuncion(QStringLiteral("Facturas Rectificativas"));

    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    if (TextoCampoSiExiste(Parametros, QStringLiteral("ForzarNFacturaANAlbaran")).trimmed() == QLatin1String("SI"))
        return SerieAlbaran(NumeroAlbaran);
    const TField *automatica = Parametros->FindField(QStringLiteral("SerieFacturacionAuto"));
    // Series 0 is no series: unset.
    if (automatica && automatica->AsInteger() != 0) return automatica->AsInteger();
    return SerieAlbaran(NumeroAlbaran);
}

int TMDFacturacion::GetEmpresaContable()
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    const TField *empresa = Parametros && Parametros->Active() ? Parametros->FindField(QStringLiteral("EmpresaContable")) : nullptr;
    if (empresa && empresa->AsInteger() != 0) return empresa->AsInteger();
    return CodigoEmpresaActual;
}

TDateTime TMDFacturacion::FechaUltimaOperacion(int NumeroFactura, const QString &Opciones)
{
    const QString numero = QString::number(NumeroFactura);
    TDateTime fecha = 0;
    const QString clave = QStringLiteral("TablaLAlbaran=");
    if (EsProgramaEnEjecucion(QStringLiteral("GANDRIS.EXE"))) {
        fecha = almacen::PrimeraFecha(QStringLiteral("SELECT dbo.fnPralix_FechaUltimaOperacion(") + numero + QStringLiteral(", 'GANDRIS')"));
    } else if (Opciones.contains(clave)) {
        const QString valor = Opciones.mid(Opciones.indexOf(clave) + clave.size()).section(u',', 0, 0).trimmed();
        // A provisional invoice's statement reads the smallest date too.
        if (valor == QLatin1String("Memo")) return FechaUltimaOperacionProvisional(NumeroFactura);
        // An invoice whose period is exactly one calendar month: the end of the period.
        const QString mensual =
            almacen::PrimerValor(QStringLiteral("SELECT ") + kPeriodoMensual + QStringLiteral("   FROM FACTURA  WHERE NumeroFactura = ") + numero);
        if (!mensual.isEmpty() && mensual.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0) {
            fecha = StrToDateTimeDef(mensual, 0);
        } else if (EsNombreTabla(valor)) {
            // The lines' table comes from the caller: only a plain table name reaches the
            // statement.
            fecha = almacen::PrimeraFecha((QStringLiteral("SELECT MAX(A.Fecha)   FROM ") + valor + QStringLiteral(" L ")
                                             + QStringLiteral("  JOIN ALBARAN A ") + QStringLiteral("    ON L.NumeroAlbaran = A.NumeroAlbaran ")
                                             + QStringLiteral("  WHERE L.NumeroFactura = ") + numero));
        }
    } else {
        fecha = almacen::PrimeraFecha(QStringLiteral("SELECT dbo.fnPralix_FechaUltimaOperacion(") + numero + QStringLiteral(", default)"));
    }
    if (fecha == 0) fecha = almacen::PrimeraFecha(QStringLiteral("SELECT ") + kFechaMinima);
    return fecha;
}

QString TMDFacturacion::GetClausulaINFacturasNoComputables(TDateTime DesdeFecha, TDateTime HastaFecha)
{
    const QString condicion =
        ConstruirFiltroRango(QStringLiteral("Fecha"), DateTimeToStr(DesdeFecha), DateTimeToStr(HastaFecha), QStringLiteral("ftDateTime"));
    bool fallida = false;
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT NumeroFacturaRectificada FROM dbo.vwPralix_AlbaranesNoComputables  WHERE ") + condicion,
        QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    // Each number a literal of its own.
    return GetClausulaINLineasAlbaran(fallida ? QString() : filas);
}
