// TMDContabilidad: the fiscal year of a date, entry numbers by journal, entry headers and
// items, the balances they post to, the deletion of an entry and its balance check. Every
// statement runs on the company database; values reach SQL as literals written by
// ConvertirVariantEnTexto (quotes doubled, "." decimals, the SQL date format).
#include "accounting/Contmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"


#include <limits>

namespace {

QString ContmoduAsientosSql(const QString &Sentencia, const QString &Opciones = QString())
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), Opciones);
}

bool ContmoduAsientosEsError(const QString &Respuesta)
{
    return Respuesta.startsWith(QLatin1String("Error"));
}

// The first column of the first row of an answer; empty for an error.
QString ContmoduAsientosValor(const QString &Respuesta)
{
    if (ContmoduAsientosEsError(Respuesta)) return QString();
    // Rows are parted by a line break and columns by "|": "12|ABC" followed by "13|DEF" gives
    // "12".
    return Respuesta.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed();
}

QString ContmoduAsientosLiteral(const Variant &Valor)
{
    return ConvertirVariantEnTexto(Valor, QString());
}

QString ContmoduAsientosFecha(TDateTime Fecha)
{
    return ContmoduAsientosLiteral(Variant::fromDateTime(Fecha));
}

QString ContmoduAsientosParametro(TKRMTable *Parametros, const char *Campo)
{
    return TextoCampoSiExiste(Parametros, QString::fromLatin1(Campo)).trimmed();
}

int ContmoduAsientosParametroEntero(TKRMTable *Parametros, const char *Campo)
{
    return int(RealCampoSiExiste(Parametros, QString::fromLatin1(Campo)));
}

// The highest entry number of the year from `Desde` to `Hasta`; nothing when there is none.
QString ContmoduAsientosMaximo(int Ejercicio, qint64 Desde, qint64 Hasta)
{
    return ContmoduAsientosValor(ContmoduAsientosSql(QStringLiteral("SELECT MAX(Numero) FROM ASIENTO WHERE Ejercicio = ")
                                                     + QString::number(Ejercicio) + QStringLiteral(" AND Numero >= ")
                                                     + QString::number(Desde) + QStringLiteral(" AND Numero <= ")
                                                     + QString::number(Hasta)));
}

bool ContmoduAsientosExiste(int Ejercicio, int NumeroAsiento)
{
    return ConvertirTextoEnEntero(ContmoduAsientosValor(ContmoduAsientosSql(
               QStringLiteral("SELECT COUNT(*) FROM ASIENTO WHERE Ejercicio = ") + QString::number(Ejercicio)
               + QStringLiteral(" AND Numero = ") + QString::number(NumeroAsiento), QStringLiteral("Silenciosa"))))
           > 0;
}

void ContmoduAsientosMarcarError()
{
    // The flag is raised just inside a transaction, where whoever opened it can look at it before
    // closing and undo the work, as ActualizarContabilidadAnalitica does.
    if (TransaccionEnCurso) ErrorEnTransaccion = true;
}

} // namespace

int TMDContabilidad::GetEjercicio(TDateTime Fecha)
{
    // The zero date reaches the server as the kernel writes it; any other date is bound, so
    // that every date runs the same kept statement.
    if (Fecha == 0)
        return ConvertirTextoEnEntero(ContmoduAsientosValor(ContmoduAsientosSql(
            QStringLiteral("SELECT dbo.fnPralix_GetEjercicio(") + ContmoduAsientosFecha(Fecha) + u')', QStringLiteral("Silenciosa"))));
    bool fallida = false;
    const QList<Variant> fila =
        EjecutarSentenciaSQLFilaConValores(QStringLiteral("SELECT dbo.fnPralix_GetEjercicio(:Fecha)"), QStringLiteral("Database"),
                                           QStringLiteral("Silenciosa"), {{QStringLiteral("Fecha"), Variant::fromDateTime(Fecha)}}, fallida);
    // A failed query, no row and a null year all give 0, the value that
    // SiguienteAsientoDisponibleAnalitica answers with 0 as well.
    if (fallida || fila.isEmpty() || fila.first().isNullOrEmpty()) return 0;
    const Variant &ejercicio = fila.first();
    // The year may arrive as text or as a number, and both forms are accepted.
    return ejercicio.isText() ? ConvertirTextoEnEntero(ejercicio.toString().trimmed()) : ejercicio.toInt();
}

// Turns a calendar month into its place in the fiscal year, 1 to 12. With a year that starts in
// April (m = 4), April gives 4 - 4 + 1 = 1, December 9, January 1 - 4 + 13 = 10 and March 12. A
// start month below 1 counts as January, which leaves the month unchanged.
int TMDContabilidad::GetMesRelativo(int MesReal) const
{
    const int m = MesInicioEjercicio < 1 ? 1 : MesInicioEjercicio;
    if (m == 1) return MesReal;
    return MesReal >= m ? MesReal - m + 1 : MesReal - m + 13;
}

// Finds the last number of the range that a counter opens by turning its trailing zeros into
// nines: 900000 gives 999999, 1200 gives 1299, and 905 stays 905.
int TMDContabilidad::ObtenerLimiteSuperiorRango(int Numero)
{
    QString texto = QString::number(Numero);
    for (qsizetype i = texto.size() - 1; i >= 0 && texto.at(i) == u'0'; --i) texto[i] = u'9';
    bool ok = false;
    // The nines can exceed an int: 2000000000 becomes 2999999999, so the text is read as 64 bits
    // and the result is capped at the highest int.
    const qint64 limite = texto.toLongLong(&ok);
    return ok && limite <= std::numeric_limits<int>::max() ? int(limite) : std::numeric_limits<int>::max();
}

int TMDContabilidad::SiguienteAsientoDisponible(int Ejercicio)
{
    return SiguienteAsientoDisponible(Ejercicio, 0);
}

// Reserved journals number their entries from their own counter, and the rest stay below the
// lowest active counter, so the ranges do not mix. The number is a proposal: nothing is reserved
// in the database, and AgregarAsiento settles a clash at insertion.
int TMDContabilidad::SiguienteAsientoDisponible(int Ejercicio, int NumeroDiario)
{
    TModuloDatos::RefrescarTabla(Parametros);
    const bool analitica = ContmoduAsientosParametro(Parametros, "ContabilidadAnalitica") == QLatin1String("SI");
    const bool recepciones = ContmoduAsientosParametro(Parametros, "ContabilAutoRecepciones") == QLatin1String("SI");
    const int contadorAnalitica = ContmoduAsientosParametroEntero(Parametros, "ContadorAnalitica");
    const int contadorRecepciones = ContmoduAsientosParametroEntero(Parametros, "ContadorRecepciones");
    // The test against 0 keeps a call without a journal out of the reserved range when the
    // parameter is 0 as well.
    if (analitica && NumeroDiario != 0 && NumeroDiario == ContmoduAsientosParametroEntero(Parametros, "NumeroDiarioAnalitica"))
        return SiguienteAsientoDisponibleAnalitica(Ejercicio);
    if (recepciones && NumeroDiario != 0 && NumeroDiario == ContmoduAsientosParametroEntero(Parametros, "NumeroDiarioRecepciones")) {
        // With a counter of 800000 the range runs to 899999. An empty range starts at 800001, and
        // a highest entry of 800005 gives 800006.
        const QString maximo = ContmoduAsientosMaximo(Ejercicio, contadorRecepciones, ObtenerLimiteSuperiorRango(contadorRecepciones));
        return maximo.isEmpty() ? contadorRecepciones + 1 : ConvertirTextoEnEntero(maximo) + 1;
    }
    if (Ejercicio == 0) return 0;
    // The general range ends just below the lowest active counter: with ContadorAnalitica 900000
    // and ContadorRecepciones 800000, entries up to 799999 are looked at. Without this limit the
    // highest reserved number would be found and the general numbering would jump into that range.
    qint64 limite = std::numeric_limits<int>::max();
    if (analitica && contadorAnalitica < limite) limite = contadorAnalitica;
    if (recepciones && contadorRecepciones < limite) limite = contadorRecepciones;
    const QString maximo = ContmoduAsientosMaximo(Ejercicio, std::numeric_limits<int>::min(), limite - 1);
    if (!maximo.isEmpty()) return ConvertirTextoEnEntero(maximo) + 1;
    MensajeInformacionSegunSilencio(QStringLiteral("Se reserva el asiento número 1 para la apertura del ejercicio ")
                                    + QString::number(Ejercicio));
    return 2;
}

// The counter is read from Parametros without a refresh, so callers refresh the table first, as
// SiguienteAsientoDisponible does.
int TMDContabilidad::SiguienteAsientoDisponibleAnalitica(int Ejercicio)
{
    if (Ejercicio == 0) return 0;
    const int contador = ContmoduAsientosParametroEntero(Parametros, "ContadorAnalitica");
    const QString maximo = ContmoduAsientosMaximo(Ejercicio, contador, ObtenerLimiteSuperiorRango(contador));
    const int candidato = maximo.isEmpty() ? contador : ConvertirTextoEnEntero(maximo) + 1;
    // The candidate equals the counter just when the range is empty, since a highest number found
    // is at least the counter and gains one. With counter 900000, an empty range gives 900001, as
    // 900000 is kept for the opening, and a highest entry of 900007 gives 900008.
    if (candidato != contador) return candidato;
    MensajeInformacionSegunSilencio(QStringLiteral("Se reserva el asiento de analítica número ") + QString::number(contador)
                                    + QStringLiteral(" para la apertura del ejercicio ") + QString::number(Ejercicio));
    return contador + 1;
}

// Inserts the header and returns the number it finally got, which may be higher than the one asked
// for: if 15 is taken, 16 is tried, up to kIntentosAsiento attempts. Callers must post their items
// to the returned number; 0 means that there is no header.
int TMDContabilidad::AgregarAsiento(int Ejercicio, int NumeroAsiento, TDateTime FechaAsiento, int NumeroDiario,
                                    const QString &Tipo)
{
    if (Ejercicio == 0 && NumeroAsiento == 0) return 0;
    for (int intento = 0; intento < kIntentosAsiento; ++intento) {
        const QString respuesta = ContmoduAsientosSql(
            QStringLiteral("INSERT INTO ASIENTO (Ejercicio, Numero, Fecha, NumeroDiario, Tipo) VALUES (")
                + QString::number(Ejercicio) + QStringLiteral(", ") + QString::number(NumeroAsiento) + QStringLiteral(", ")
                + ContmoduAsientosFecha(FechaAsiento) + QStringLiteral(", ") + QString::number(NumeroDiario)
                + QStringLiteral(", ") + ContmoduAsientosLiteral(Variant(Tipo)) + u')',
            QStringLiteral("Silenciosa"));
        if (!ContmoduAsientosEsError(respuesta)) return NumeroAsiento;
        // Only a number another workstation took is worth the next one; any other refusal
        // would repeat itself.
        if (!ContmoduAsientosExiste(Ejercicio, NumeroAsiento) || NumeroAsiento == std::numeric_limits<int>::max())
            return 0;
        ++NumeroAsiento;
    }
    return 0;
}

int TMDContabilidad::AgregarApunte(int Ejercicio, int NumeroAsiento, int NumeroApunte, TDateTime Fecha, int NumeroDiario,
                                   const QString &Tipo, const QString &CodigoCuenta, int CodigoConcepto,
                                   const QString &Descripcion, const QString &NumeroDocumento,
                                   const QString &CodigoContrapartida, double ImporteDebe, double ImporteHaber,
                                   const QString &Destino, const QString &Observaciones, double ImporteOrigen)
{
    if (Ejercicio == 0 && NumeroAsiento == 0) return 0;
    // An item without amounts is not written, and the 0 returned here does not raise the
    // transaction error flag, unlike a failed insert.
    if (EsCero(ImporteDebe) && EsCero(ImporteHaber)) return 0;
    CursorEspera cursor;
    // Rounding comes before both the insert and the balance posting, so that the balances add up
    // the same figures that the item stores, and a later deletion, which negates the stored
    // amounts, cancels them.
    const double debe = RedondearDecimales(DecimalesMonedaBase, ImporteDebe);
    const double haber = RedondearDecimales(DecimalesMonedaBase, ImporteHaber);
    int numero = NumeroApunte;
    // Number 0 asks for the highest number in the entry plus one; another value is inserted as
    // given.
    if (numero == 0) {
        const QString maximo = ContmoduAsientosValor(ContmoduAsientosSql(
            QStringLiteral("SELECT MAX(NumeroApunte) FROM APUNTE WHERE Ejercicio = ") + QString::number(Ejercicio)
            + QStringLiteral(" AND NumeroAsiento = ") + QString::number(NumeroAsiento)));
        numero = ConvertirTextoEnEntero(maximo) + 1;
    }
    // "OB1,F2" is stored as Destino "OB1" and Destino2 "F2"; without a comma Destino2 is empty,
    // and a third part would be dropped.
    const QString destino2 = Destino.section(u',', 1, 1);
    const QString respuesta = ContmoduAsientosSql(
        QStringLiteral("INSERT INTO APUNTE (Ejercicio, NumeroAsiento, NumeroApunte, Fecha, NumeroDiario, Tipo, "
                       "NumeroDocumento, CodigoContrapartida, Descripcion, CodigoCuenta, CodigoConcepto, ImporteDebe, "
                       "ImporteHaber, ImporteOrigen, Destino, Destino2, Observaciones) VALUES (")
            + QStringList{QString::number(Ejercicio), QString::number(NumeroAsiento), QString::number(numero),
                          ContmoduAsientosFecha(Fecha), QString::number(NumeroDiario), ContmoduAsientosLiteral(Variant(Tipo)),
                          ContmoduAsientosLiteral(Variant(NumeroDocumento)),
                          ContmoduAsientosLiteral(Variant(CodigoContrapartida)), ContmoduAsientosLiteral(Variant(Descripcion)),
                          ContmoduAsientosLiteral(Variant(CodigoCuenta)), QString::number(CodigoConcepto),
                          ContmoduAsientosLiteral(Variant(debe)), ContmoduAsientosLiteral(Variant(haber)),
                          ContmoduAsientosLiteral(Variant(ImporteOrigen)),
                          ContmoduAsientosLiteral(Variant(Destino.section(u',', 0, 0))),
                          ContmoduAsientosLiteral(Variant(destino2)), ContmoduAsientosLiteral(Variant(Observaciones))}
                  .join(QStringLiteral(", "))
            + u')',
        QStringLiteral("Silenciosa"));
    if (ContmoduAsientosEsError(respuesta)) {
        ContmoduAsientosMarcarError();
        return 0;
    }
    // The item is already in place when its balance fails: its number is still returned, and an
    // open transaction learns of the failure through the flag.
    if (!ActualizaSaldoCuenta(CodigoCuenta, Fecha, debe, haber)) ContmoduAsientosMarcarError();
    return numero;
}

// Posts the amounts to the account and to the shorter codes that exist in CUENTA: "4300001"
// updates itself, then 430000, 43000 and so on down to 4. Negative amounts take a posting back,
// which is how the deletions use it.
bool TMDContabilidad::ActualizaSaldoCuenta(const QString &CodigoCuenta, TDateTime Fecha, double ImporteDebe,
                                           double ImporteHaber)
{
    if (CodigoCuenta.isEmpty()) return true;
    // Year and month both come from the date and not from the entry, and the month is the relative
    // one, so the balance follows the fiscal calendar.
    const int mes = GetMesRelativo(MonthOf(Fecha));
    const QString ejercicio = QString::number(GetEjercicio(Fecha));
    const QString debe = ContmoduAsientosLiteral(Variant(ImporteDebe));
    const QString haber = ContmoduAsientosLiteral(Variant(ImporteHaber));
    bool resultado = true;
    // Codes count up to ten characters; a longer one starts from its first ten.
    for (qsizetype largo = qMin<qsizetype>(CodigoCuenta.size(), 10); largo >= 1; --largo) {
        const QString prefijo = ContmoduAsientosLiteral(Variant(CodigoCuenta.left(largo)));
        // A level with no account of its own has no balance to keep and is skipped, while the
        // shorter codes are still tried.
        if (ContmoduAsientosValor(ContmoduAsientosSql(QStringLiteral("SELECT Codigo FROM CUENTA   WHERE Codigo = ") + prefijo))
                .isEmpty())
            continue;
        for (int preguntas = 0;;) {
            const QString condicion = QStringLiteral(" WHERE CodigoCuenta = ") + prefijo + QStringLiteral("    AND Ejercicio = ")
                                      + ejercicio;
            const auto existe = [&condicion] {
                return !ContmoduAsientosValor(ContmoduAsientosSql(QStringLiteral("SELECT CodigoCuenta FROM SALDO  ") + condicion))
                            .isEmpty();
            };
            // The code's balance row, created when missing; one another workstation created
            // meanwhile serves as well. Without a row the update would post nothing: this
            // code's balance is given up.
            if (!existe()
                && !TModuloDatos::InsertSQL(QStringLiteral("SALDO\r\nCodigoCuenta=") + CodigoCuenta.left(largo)
                                                + QStringLiteral("\r\nEjercicio=") + ejercicio,
                                            QStringLiteral("Database"), QString())
                && !existe()) {
                resultado = false;
                break;
            }
            const QString m = QString::number(mes);
            // A debit of 60 in relative month 4 adds 60 to SaldoD4 and to SaldoD13, which thus
            // gathers the whole year; the SaldoH columns do the same with the credit. The server
            // adds to the stored value, so postings from several workstations add up instead of
            // overwriting one another.
            const QString respuesta = ContmoduAsientosSql(
                QStringLiteral("UPDATE SALDO SET SaldoD%1 = SaldoD%1 + %2, SaldoD13 = SaldoD13 + %2, "
                               "SaldoH%1 = SaldoH%1 + %3, SaldoH13 = SaldoH13 + %3")
                    .arg(m, debe, haber)
                + condicion);
            if (!respuesta.contains(QLatin1String("Error"))) break;
            // The user is asked at most kPreguntasSaldo times; a refusal, or a failure after
            // the last question, gives up this code's balance.
            if (preguntas++ >= kPreguntasSaldo || !PreguntarReintentoBloqueo()) {
                resultado = false;
                break;
            }
        }
    }
    // One level given up does not stop the rest; the failure is flagged once, after all levels
    // have been tried.
    if (!resultado) ContmoduAsientosMarcarError();
    return resultado;
}

bool TMDContabilidad::EliminarAsiento(int Ejercicio, int NumeroAsiento)
{
    const QString clave = QStringLiteral(" WHERE Ejercicio = ") + QString::number(Ejercicio)
                          + QStringLiteral(" AND NumeroAsiento = ") + QString::number(NumeroAsiento);
    // This local type hides the member table of the same name inside the method, so Apunte here
    // means a row to delete.
    struct Apunte
    {
        int numero;
        QString cuenta;
        TDateTime fecha;
        double debe, haber;
    };
    // The rows are kept in memory because, once deleted, their account, date and amounts could no
    // longer be read to correct the balances.
    QList<Apunte> apuntes;
    {
        TKRMQuery q(nullptr);
        q.SetSQLText(QStringLiteral("SELECT NumeroApunte, CodigoCuenta, Fecha, ImporteDebe, ImporteHaber FROM APUNTE") + clave
                     + QStringLiteral(" ORDER BY NumeroApunte"));
        if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return false;
        for (q.First(); !q.Eof(); q.Next())
            apuntes.append({q.FieldByName(QStringLiteral("NumeroApunte"))->AsInteger(),
                            q.FieldByName(QStringLiteral("CodigoCuenta"))->AsString().trimmed(),
                            q.FieldByName(QStringLiteral("Fecha"))->AsDateTime(),
                            q.FieldByName(QStringLiteral("ImporteDebe"))->AsFloat(),
                            q.FieldByName(QStringLiteral("ImporteHaber"))->AsFloat()});
    }
    bool resultado = true;
    for (const Apunte &a : apuntes) {
        if (ContmoduAsientosEsError(ContmoduAsientosSql(QStringLiteral("DELETE FROM APUNTE") + clave
                                                        + QStringLiteral(" AND NumeroApunte = ") + QString::number(a.numero),
                                                        QStringLiteral("Silenciosa")))) {
            MensajeSegunSilencio(QStringLiteral("¡No se ha podido eliminar el Apunte: %1/%2/%3!")
                                     .arg(Ejercicio)
                                     .arg(NumeroAsiento)
                                     .arg(a.numero));
            return false;
        }
        // The negated amounts undo what AgregarApunte posted: a credit of 40 is posted as -40.
        resultado = ActualizaSaldoCuenta(a.cuenta, a.fecha, -a.debe, -a.haber);
    }
    if (!ContmoduAsientosExiste(Ejercicio, NumeroAsiento)) return false;
    if (ContmoduAsientosEsError(ContmoduAsientosSql(QStringLiteral("DELETE FROM ASIENTO WHERE Ejercicio = ")
                                                    + QString::number(Ejercicio) + QStringLiteral(" AND Numero = ")
                                                    + QString::number(NumeroAsiento),
                                                    QStringLiteral("Silenciosa")))) {
        MensajeSegunSilencio(QStringLiteral("¡No se ha podido eliminar el Asiento: %1/%2!").arg(Ejercicio).arg(NumeroAsiento));
        return false;
    }
    return resultado;
}

// Half a cent is the tolerance: 0.004 counts as zero and 0.01 does not, so the tiny remainders of
// summing floating-point amounts do not unbalance an entry.
bool TMDContabilidad::EsCeroContable(double Valor)
{
    return qAbs(Valor) <= 0.005;
}

// DescuadreDebe is the debit minus the credit when it exceeds the tolerance: debits of 100 and
// credits of 99.50 give 0.50, and a lower debit gives a negative figure. A balanced entry leaves
// it at 0, not at the tiny remainder.
bool TMDContabilidad::CuadreAsientoOK(int Ejercicio, int NumeroAsiento, double &DescuadreDebe)
{
    DescuadreDebe = 0;
    if (Ejercicio == 0 && NumeroAsiento == 0) return true;
    const QString fila = ContmoduAsientosSql(QStringLiteral("SELECT SUM(ImporteDebe), SUM(ImporteHaber)  FROM APUNTE  WHERE Ejercicio = ")
                                             + QString::number(Ejercicio) + QStringLiteral("   AND NumeroAsiento = ")
                                             + QString::number(NumeroAsiento))
                             .section(QStringLiteral("\r\n"), 0, 0);
    // Both sums come in one row, as "100|99.5", so the columns are parted here instead of through
    // ContmoduAsientosValor, which keeps the first alone.
    const double diferencia = ConvertirTextoEnReal(fila.section(u'|', 0, 0), QString())
                              - ConvertirTextoEnReal(fila.section(u'|', 1, 1), QString());
    if (EsCeroContable(diferencia)) return true;
    DescuadreDebe = diferencia;
    return false;
}

bool TMDContabilidad::CuadreAsientoOK(int Ejercicio, int NumeroAsiento)
{
    double descuadre = 0;
    return CuadreAsientoOK(Ejercicio, NumeroAsiento, descuadre);
}

// Lists the account titles of the items whose concept has Funcion equal to Tipo, as one text:
// "Caja", "bancos" and "Caja" give "bancos, Caja".
QString TMDContabilidad::GetDescripcionOperacion(int Ejercicio, int NumeroAsiento, const QString &Tipo, int Caracteres)
{
    QStringList titulos;
    {
        TKRMQuery q(nullptr);
        q.SetSQLText(QStringLiteral("SELECT CUENTA.Titulo AS TituloCuenta FROM APUNTE "
                                    "  JOIN CONCEPTO ON APUNTE.CodigoConcepto = CONCEPTO.Codigo "
                                    "  JOIN CUENTA ON APUNTE.CodigoCuenta = CUENTA.Codigo "
                                    "  WHERE APUNTE.Ejercicio = ")
                     + QString::number(Ejercicio) + QStringLiteral("    AND APUNTE.NumeroAsiento = ")
                     + QString::number(NumeroAsiento) + QStringLiteral("    AND CONCEPTO.Funcion = ")
                     + ContmoduAsientosLiteral(Variant(Tipo)));
        // A query that fails gives no titles.
        if (TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open,Silencio")))
            for (q.First(); !q.Eof(); q.Next()) {
                const QString titulo = q.FieldByName(QStringLiteral("TituloCuenta"))->AsString();
                if (!titulo.isEmpty()) titulos << titulo;
            }
    }
    // Sorted without regard to letter case, each title once.
    const QStringList ordenados = generuti::LeerLineas(OrdenarLineas(titulos.join(QStringLiteral("\r\n"))));
    QStringList unicos;
    // Comparing with the last title kept is enough, because the sort has put equal titles side by
    // side.
    for (const QString &t : ordenados)
        if (unicos.isEmpty() || generuti::CompararSinMayusculas(unicos.last(), t) != 0) unicos << t;
    QString texto = unicos.join(QStringLiteral(", "));
    // A negative Caracteres sets no limit, and 0 gives an empty text. The cut is by characters and
    // may fall inside a title: "bancos, Caja" cut at 10 gives "bancos, Ca".
    if (Caracteres >= 0 && texto.size() > Caracteres) texto.truncate(Caracteres);
    return texto;
}
