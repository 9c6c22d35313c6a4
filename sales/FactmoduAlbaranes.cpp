// TMDFacturacion: the delivery-note services: numbering, invoicing state, totals, series,
// the last-accepted-shipment mark, lists for SQL IN clauses and the work-order link.
#include "sales/Factmodu.h"
#include "sales/FactmodX.h"
#include "sales/FactmoduSentenciasGuardadas.h"
#include "sales/PedimoduSQL.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiSeries.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatDateTime.h"

#include <QStringList>

#include <algorithm>
#include <exception>

namespace {


// The rows of a statement on the company database; nothing when it fails.
QStringList Filas(const QString &Sentencia, const QString &Opciones = QString())
{
    // The database layer answers with one text, rows separated by CRLF and, as
    // MarcarUltimoAlbaranEnvioAceptado relies on, columns by '|'. A failure and an empty result
    // both come back as an empty list, so callers cannot tell them apart.
    bool fallida = false;
    const QString texto = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), Opciones, fallida);
    // The empty text must be caught before the split: splitting an empty string gives a list with
    // one empty item, which callers would walk as a row.
    if (fallida || texto.isEmpty()) return {};
    return QuitarCRLFFinal(texto).split(kCRLF);
}

// A list of "note/line" entries (one per line) as quoted items for an IN clause: runs of
// empty lines collapsed, one final line break dropped, blanks and control characters trimmed
// at both ends; every item a literal of its own. An empty list gives ''.
QString ClausulaIN(const QString &Lineas)
{
    // For example "12/1", an empty line and "12/2" with a closing line break end up as
    // '12/1','12/2'.
    QString texto = QuitarCRLFFinal(ReemplazarRepetidamente(kCRLF + kCRLF, kCRLF, Lineas));
    // Only the two ends of the whole text are trimmed; spaces around an item in the middle of the
    // list stay inside its quotes.
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto.at(inicio).unicode() <= u' ') ++inicio;
    while (fin > inicio && texto.at(fin - 1).unicode() <= u' ') --fin;
    texto = texto.mid(inicio, fin - inicio);
    QStringList items;
    // An empty text still splits into one empty item, which keeps the clause valid: SQL accepts IN
    // ('') but not IN ().
    for (const QString &item : texto.split(kCRLF)) items << Entrecomillar(item);
    return items.join(u',');
}

} // namespace

// Gives the number that follows the highest one stored, over all notes or, when series are in use,
// within the range of the series. Nothing is reserved here: the number counts as taken only once a
// note is stored with it. A result of -1 means the series cannot be used.
int TMDFacturacion::NuevoNumeroAlbaran(int CodigoSerie)
{
    // The refresh comes before Series is read, because that field decides which of the two
    // numberings applies.
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    const TField *series = Parametros && Parametros->Active() ? Parametros->FindField(QStringLiteral("Series")) : nullptr;
    if (!series || series->AsString().trimmed() != QLatin1String("SI"))
        return pedidos::Entero(pedidos::PrimeraFila(QStringLiteral("SELECT TOP 1 NumeroAlbaran FROM ALBARAN") + pedidos::BloqueoLectura()
                                                    + QStringLiteral("   ORDER BY NumeroAlbaran DESC"))
                                   .value(0))
            + 1;

    const QString digitos =
        pedidos::PrimeraFila(QStringLiteral("SELECT NumeroDigitos FROM SERIE   WHERE Codigo = ") + QString::number(CodigoSerie)).value(0);
    // A series that does not exist, or has no digit count.
    if (digitos.trimmed().isEmpty()) return -1;
    // The code is widened to 64 bits before qAbs, since the absolute value of the smallest int
    // does not fit in an int.
    const TRangoSerie rango = RangoSerie(qAbs(qint64(CodigoSerie)), pedidos::Entero(digitos));
    const QStringList ultimo = pedidos::PrimeraFila(
        QStringLiteral("SELECT TOP 1 NumeroAlbaran FROM ALBARAN") + pedidos::BloqueoLectura() + QStringLiteral("   WHERE (NumeroAlbaran >= ")
        + rango.Desde + QStringLiteral(")") + QStringLiteral("  AND (NumeroAlbaran <= ") + rango.Hasta + QStringLiteral(")")
        + QStringLiteral("  ORDER BY NumeroAlbaran DESC"));
    // With no note in the range yet, numbering starts one above its lower bound, so Desde itself
    // is not handed out. If the highest stored number is 118, the line below gives 119.
    if (ultimo.isEmpty()) return rango.Desde.toInt() + 1;
    return pedidos::Entero(ultimo.value(0)) + 1;
}

bool TMDFacturacion::EsAlbaranFacturado(int NumeroAlbaran, int LineaAlbaran)
{
    const QString nota = QString::number(NumeroAlbaran);
    if (LineaAlbaran != 0) {
        const QStringList linea = pedidos::PrimeraFila(QStringLiteral("SELECT NumeroFactura, NumeroFacturaProvisional FROM LALBARAN   WHERE NumeroAlbaran = ")
                                                       + nota + QStringLiteral("    AND Linea = ") + QString::number(LineaAlbaran));
        return pedidos::Entero(linea.value(0)) > 0 || pedidos::Entero(linea.value(1)) > 0;
    }
    // The note's lines and those on no invoice, real or provisional, counted by one statement
    // bound to the note's number.
    bool fallida = false;
    // The answer holds two columns, the lines and the uninvoiced lines. "3|1" gives false and
    // "3|0" gives true. NULL is tested along with 0 because a comparison with NULL does not hold
    // in SQL, and such lines would be missed.
    const QString respuesta = facturacion::EjecutarSentenciaGuardada(
        QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN (NumeroFactura = 0 OR NumeroFactura IS NULL) "
                       "AND (NumeroFacturaProvisional = 0 OR NumeroFacturaProvisional IS NULL) THEN 1 ELSE 0 END) "
                       "  FROM LALBARAN   WHERE NumeroAlbaran = :NumeroAlbaran"),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"), {{QStringLiteral("NumeroAlbaran"), Variant(NumeroAlbaran)}}, fallida);
    // A count that cannot be read says nothing: the note is not taken as invoiced.
    const QStringList cuentas = respuesta.section(kCRLF, 0, 0).split(u'|');
    // A note without lines must stop here: its SUM is NULL rather than a count, and zero pending
    // lines would otherwise read as fully invoiced.
    if (fallida || cuentas.size() < 2 || pedidos::Entero(cuentas.value(0)) == 0) return false;
    return pedidos::Entero(cuentas.value(1)) == 0;
}

void TMDFacturacion::CalculaTotalesAlbaran(int NumeroAlbaran, const QString &Tipo, bool EnMonedaBase, TTotalesAlbaran &TotalesAlbaran)
{
    // An extension that implements this method replaces the calculation entirely; it receives the
    // same arguments and fills TotalesAlbaran itself.
    if (MetodoExtImplementado(QStringLiteral("CalculaTotalesAlbaran"))) {
        Extension().CalculaTotalesAlbaran(NumeroAlbaran, Tipo, EnMonedaBase, TotalesAlbaran);
        return;
    }
    // Note number 0 leaves TotalesAlbaran as the caller passed it, so a caller that needs zeros
    // must set them beforehand.
    if (NumeroAlbaran == 0) return;
    // Tipo is a comma-separated option list. Spaces are removed and the currency option is added
    // at the end: "A, B" becomes "A,B,EnMonedaBase".
    QString opciones = Tipo;
    opciones.remove(u' ');
    if (EnMonedaBase) opciones += QStringLiteral(",EnMonedaBase");
    bool fallida = false;
    const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesAlbaran(")
                                                                     + Entrecomillar(QString::number(NumeroAlbaran)) + QStringLiteral(", ")
                                                                     + Entrecomillar(opciones) + QStringLiteral(")"),
                                                                 QStringLiteral("Database"), QString(), fallida);
    // The answer is a text of named values. Each total is looked up by the name at its own
    // position, so NombresTotalesAlbaran and TTotalesAlbaran must keep the same order. A failed
    // statement sets all totals to 0.
    for (std::size_t i = 0; i < TotalesAlbaran.size(); ++i)
        TotalesAlbaran[i] = fallida ? 0.0
                                    : ConvertirTextoEnReal(ObtenerValorParametro(QString::fromLatin1(NombresTotalesAlbaran[i]), respuesta),
                                                           QStringLiteral("PuntoDecimal"));
}

int TMDFacturacion::SerieAlbaran(int NumeroAlbaran)
{
    return ModuloDatos ? ModuloDatos->GetSerie(NumeroAlbaran, QString()) : 0;
}

// Classifies the note by the real invoice number of its lines; provisional invoices are not
// considered, unlike in EsAlbaranFacturado. A note without lines is "Pendiente", and an empty
// string means that the lines could not be read.
QString TMDFacturacion::SituacionAlbaran(int NumeroAlbaran)
{
    if (!AbrirEIniciarTabla(LAlbaran)) return QString();
    int facturadas = 0, pendientes = 0;
    try {
        // One value at each end limits the cursor to the lines of this note, which requires the
        // active index of LAlbaran to begin with the note number.
        LAlbaran->SetRange({TVarRec(NumeroAlbaran)}, {TVarRec(NumeroAlbaran)});
        // The walk ends once one line of each kind has been seen, as further lines cannot change
        // the answer.
        for (LAlbaran->First(); !LAlbaran->Eof() && !(facturadas > 0 && pendientes > 0); LAlbaran->Next()) {
            if (LAlbaran->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger() != 0)
                ++facturadas;
            else
                ++pendientes;
        }
        LAlbaran->CancelRange();
    } catch (const std::exception &) {
        return QString();
    }
    if (facturadas > 0 && pendientes > 0) return QStringLiteral("ParcialmenteFacturado");
    if (facturadas > 0) return QStringLiteral("Facturado");
    return QStringLiteral("Pendiente");
}

// If several notes carry the mark for this customer and article, the highest number is the one
// returned.
int TMDFacturacion::UltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente)
{
    return pedidos::Entero(pedidos::PrimeraFila(
                               QStringLiteral("SELECT MAX(LALBARAN.NumeroAlbaran)   FROM LALBARAN JOIN ALBARAN     ON LALBARAN.NumeroAlbaran = "
                                              "ALBARAN.NumeroAlbaran   WHERE ALBARAN.CodigoCliente = ")
                               + QString::number(CodigoCliente) + QStringLiteral(" AND ") + QStringLiteral("        LALBARAN.CodigoArticulo = ")
                               + Entrecomillar(CodigoArticulo) + QStringLiteral(" AND ")
                               + QStringLiteral("        LALBARAN.UltimoEnvioAceptado = ") + QStringLiteral("'SI'"))
                               .value(0));
}

// Moves the mark: first it is removed from the lines that hold it for this customer and article,
// then it is set on the given note. The order matters, because a mark set first would be found by
// the query and cleared again. The note is not checked against CodigoCliente, so the caller must
// pass one of that customer.
void TMDFacturacion::MarcarUltimoAlbaranEnvioAceptado(const QString &CodigoArticulo, int CodigoCliente, int NumeroAlbaran)
{
    if (!AbrirEIniciarTabla(LAlbaran) || !AbrirEIniciarTabla(Albaran)) return;
    CursorEspera espera;
    // Writes to the current row of LAlbaran, so the cursor must be positioned first. After a
    // failure the edit is cancelled, so that the table is not left in edit state when the cursor
    // moves to the next line.
    auto grabar = [this](const QString &valor) {
        try {
            LAlbaran->Edit();
            LAlbaran->FieldByName(QStringLiteral("UltimoEnvioAceptado"))->SetAsString(valor);
            LAlbaran->Post();
            return true;
        } catch (const std::exception &) {
            try {
                LAlbaran->Cancel();
            } catch (const std::exception &) {
            }
            return false;
        }
    };
    // The old marks of the customer and article go; a line that refuses is left as it is.
    const QStringList marcadas = Filas(
        QStringLiteral("SELECT LALBARAN.NumeroAlbaran, Linea, UltimoEnvioAceptado FROM LALBARAN       JOIN ALBARAN ON LALBARAN.NumeroAlbaran = "
                       "ALBARAN.NumeroAlbaran WHERE ALBARAN.CodigoCliente = ")
        + QString::number(CodigoCliente) + QStringLiteral(" AND ") + QStringLiteral("      LALBARAN.CodigoArticulo = ")
        + Entrecomillar(CodigoArticulo) + QStringLiteral(" AND ") + QStringLiteral("      LALBARAN.UltimoEnvioAceptado = ")
        + QStringLiteral("'SI'"));
    for (const QString &fila : marcadas) {
        const QStringList columnas = fila.split(u'|');
        try {
            // The key is note number and then line, the order of the first two columns selected. A
            // line no longer found is skipped.
            if (LAlbaran->FindKey({Variant(pedidos::Entero(columnas.value(0))), Variant(pedidos::Entero(columnas.value(1)))}))
                grabar(QString());
        } catch (const std::exception &) {
        }
    }
    // The mark goes to the note's first line with the article (key order).
    bool hallada = false;
    try {
        hallada = LAlbaran->Locate(QStringLiteral("NumeroAlbaran;CodigoArticulo"),
                                   Variant::fromArray({Variant(NumeroAlbaran), Variant(CodigoArticulo)}));
    } catch (const std::exception &) {
        hallada = false;
    }
    // The message appears only when the line was found but could not be written. A note without
    // the article ends silently, with the old marks already removed.
    if (hallada && !grabar(QStringLiteral("SI")))
        MensajeSegunSilencio(QStringLiteral("¡Imposible asignar como Ultimo Envío Aceptado el albarán número: ") + QString::number(NumeroAlbaran)
                             + QStringLiteral("!"));
}

// A provisional invoice number other than 0 takes precedence and the list is then ignored. Both
// ways give distinct note numbers, one per line.
QString TMDFacturacion::GetNumerosAlbaran(int NumeroFacturaProvisional, const QString &StrListaAlbaranLinea)
{
    if (NumeroFacturaProvisional != 0)
        return Filas(QStringLiteral("SELECT DISTINCT NumeroAlbaran   FROM LALBARAN   WHERE NumeroFacturaProvisional = ")
                     + Entrecomillar(QString::number(NumeroFacturaProvisional)))
            .join(kCRLF);
    // The note of each entry, once; an entry whose note does not read as a number is left out,
    // as the list is put into statements.
    QList<int> notas;
    // Both CRLF and plain line feeds separate entries. "120/2", "98/1" and "120/3" give 98 and
    // 120.
    for (const QString &entrada : QString(StrListaAlbaranLinea).replace(kCRLF, QStringLiteral("\n")).split(u'\n')) {
        bool esNumero = false;
        const int nota = entrada.section(u'/', 0, 0).trimmed().toInt(&esNumero);
        if (esNumero && !notas.contains(nota)) notas << nota;
    }
    // Sorting the numbers as integers puts 98 before 120, which sorting them as text would not.
    std::sort(notas.begin(), notas.end());
    QStringList lineas;
    for (const int nota : notas) lineas << QString::number(nota);
    return lineas.join(kCRLF);
}

QString TMDFacturacion::GetClausulaINLineasAlbaran(const QString &LineasAlbaran)
{
    return ClausulaIN(LineasAlbaran);
}

QString TMDFacturacion::GetClausulaINAlbaranesNoComputables(TDateTime DesdeFecha, TDateTime HastaFecha)
{
    const QString condicion =
        ConstruirFiltroRango(QStringLiteral("Fecha"), DateTimeToStr(DesdeFecha), DateTimeToStr(HastaFecha), QStringLiteral("ftDateTime"));
    // Each row is built as "note/line", the form ClausulaIN expects. With no rows, or when the
    // statement fails, the result is ''.
    return ClausulaIN(Filas(QStringLiteral("SELECT CAST(NumeroAlbaran AS VARCHAR) + '/' + CAST(Linea AS VARCHAR) FROM "
                                           "dbo.vwPralix_AlbaranesNoComputables  WHERE ")
                            + condicion)
                          .join(kCRLF));
}

// The callee fills orden and motivo for the message. Having nothing to do counts as success, so a
// text without a work order shows no message.
void TMDFacturacion::AgregarAlbaranOrdenTrabajo(const QString &DescripcionAmpliada, int NumeroAlbaran, int Linea)
{
    int orden = 0;
    QString motivo;
    if (ActualizarAlbaranOrdenTrabajo(DescripcionAmpliada, NumeroAlbaran, Linea, true, orden, motivo)) return;
    MensajeSegunSilencio(QStringLiteral("¡No se ha podido agregar el albarán ") + QString::number(NumeroAlbaran) + u'/' + QString::number(Linea)
                         + QStringLiteral(" a la orden de trabajo ") + QString::number(orden) + QStringLiteral("! Motivo: ") + motivo);
}

// Adds or removes one "note/line" entry in the list kept by the work order. It returns true also
// when nothing needs changing: no order referenced, an order that does not exist, or an entry
// already in the wanted state. Only a failed read or update gives false, with the reason in
// Motivo.
bool TMDFacturacion::ActualizarAlbaranOrdenTrabajo(const QString &DescripcionAmpliada, int NumeroAlbaran, int Linea, bool Insertar,
                                                   int &Orden, QString &Motivo)
{
    Motivo.clear();
    // The work order of the last line that references one.
    int &orden = Orden;
    orden = 0;
    for (const QString &linea : QString(DescripcionAmpliada).replace(kCRLF, QStringLiteral("\n")).split(u'\n')) {
        if (!EsReferenciaOT(linea)) continue;
        bool esNumero = false;
        // Each reference overwrites the one before, even when unreadable: 45 followed by a
        // reference that is not a number leaves 0, and nothing is updated.
        orden = ObtenerParteReferencia(QStringLiteral("OT"), linea).trimmed().toInt(&esNumero);
        if (!esNumero) orden = 0;
    }
    if (orden == 0) return true;
    const QString donde = QStringLiteral(" WHERE NumeroOrden = ") + Entrecomillar(QString::number(orden));
    if (pedidos::PrimeraFila(QStringLiteral("SELECT NumeroOrden FROM ORDENF") + donde).isEmpty()) return true;

    bool fallida = false;
    // The field itself holds several entries separated by CRLF, so the whole answer is taken as
    // the list; reading just its first row would lose the remaining entries.
    const QString lista = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT NumeroAlbaran FROM ORDENF") + donde,
                                                             QStringLiteral("Database"), QString(), fallida);
    if (fallida) {
        Motivo = lista;
        return false;
    }
    QStringList entradas = QuitarLineasVacias(lista).split(kCRLF, Qt::SkipEmptyParts);
    const QString entrada = QString::number(NumeroAlbaran) + u'/' + QString::number(Linea);
    // Equality covers both idle cases: adding an entry already present (true, true) and removing
    // one that is absent (false, false).
    if (Insertar == entradas.contains(entrada)) return true;
    if (Insertar) entradas << entrada;
    else entradas.removeAll(entrada);
    // The complete list is written back, with the other entries kept in their order.
    const QString actualizacion = QStringLiteral("UPDATE ORDENF SET NumeroAlbaran = ") + Entrecomillar(entradas.join(kCRLF)) + donde;
    // A failing update is repeated at most three times.
    QString respuesta;
    for (int intento = 0; intento < 4; ++intento) {
        fallida = false;
        respuesta = TModuloDatos::EjecutarSentenciaSQL(actualizacion, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
        // Success needs both signs, the flag unset and no "Error" in the answer; otherwise the
        // next attempt follows.
        if (!fallida && !respuesta.contains(QLatin1String("Error"))) return true;
    }
    Motivo = respuesta;
    return false;
}
