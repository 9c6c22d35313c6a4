// The invoices a corrective invoice corrects: the reference list checked, chosen in a search,
// split into year and number, and the received invoices' references converted.
#include "accounting/Contmodu.h"

#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/rtl/StrConvert.h"

#include <QStringList>

#include <cmath>
#include <exception>

namespace {

// Reads a whole number with surrounding blanks allowed: " 0045 " gives 45, while "A45", "4.5" and
// an empty text give false. Valor is overwritten even then, with 0, because toLongLong returns 0
// on failure.
bool EsEntero(const QString &Texto, qlonglong &Valor)
{
    bool ok = false;
    Valor = Texto.trimmed().toLongLong(&ok);
    return ok && !Texto.trimmed().isEmpty();
}

// Puts the number in canonical form, "0045" to "45" and anything that is not an integer to "0".
// The result holds only digits and perhaps a sign, which is why it can be joined into SQL without
// quotes.
QString EnteroTexto(const QString &Texto)
{
    qlonglong v = 0;
    return EsEntero(Texto, v) ? QString::number(v) : QStringLiteral("0");
}

// A statement that failed counts as not found, so the user then gets the same message as for a
// missing invoice.
bool Existe(const QString &Sql)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QString(), fallida);
    return !fallida && !r.trimmed().isEmpty();
}

// The ending " es incorrecto!" is also searched for in ValidarNumeroFacturaRectificada, which
// swaps it for the customer message; a change of wording here has to be made there too.
QString Incorrecto(const QString &Referencia)
{
    return QStringLiteral("¡El Número de Factura Rectificada ") + Referencia + QStringLiteral(" es incorrecto!");
}

QString NoExiste(const QString &Referencia)
{
    return QStringLiteral("¡El Número de Factura Rectificada ") + Referencia + QStringLiteral(" no existe!");
}

// Appends an item to a reference list.
QString Anadir(const QString &Lista, const QString &Item)
{
    // The loop below repeats because one replace does not close longer runs: "1,,,2" becomes
    // "1,,2" on the first pass and "1,2" on the second.
    QString r = Lista.isEmpty() ? Item : Lista + u',' + Item;
    while (r.contains(QLatin1String(",,"))) r.replace(QLatin1String(",,"), QLatin1String(","));
    return r;
}

// The pairs of an intra-community list: "ref(amount),ref(amount)".
QList<QPair<QString, QString>> Pares(const QString &Lista)
{
    QList<QPair<QString, QString>> r;
    // Splitting on ")," and not on "," keeps a comma inside an amount from cutting the pair.
    // "2023/5(10.5),2023/6(3)" gives "2023/5(10.5" and "2023/6(3)", so only the last piece still
    // has a bracket to chop.
    for (QString par : Lista.split(QStringLiteral("),"))) {
        if (par.endsWith(u')')) par.chop(1);
        if (par.trimmed().isEmpty()) continue;
        const qsizetype p = par.indexOf(u'(');
        r.append({p < 0 ? par : par.left(p), p < 0 ? QString() : par.mid(p + 1)});
    }
    return r;
}

} // namespace

// Accepts "year/number" or a bare number, which takes its year from Ejercicio: "45" with 2024
// gives "2024/45", and "2023/0045" gives "2023/45". Only the first slash divides, and a part that
// is not an integer becomes "0". An empty reference gives an empty text whatever field is asked
// for.
QString TMDContabilidad::GetValorCampoFraRectificada(const QString &NombreCampo, const QString &NumeroFacturaRectificada,
                                                     int Ejercicio)
{
    if (NumeroFacturaRectificada.isEmpty()) return QString();
    const qsizetype barra = NumeroFacturaRectificada.indexOf(u'/');
    const QString ejercicio = barra < 0 ? QString::number(Ejercicio) : EnteroTexto(NumeroFacturaRectificada.left(barra));
    const QString numero = EnteroTexto(barra < 0 ? NumeroFacturaRectificada : NumeroFacturaRectificada.mid(barra + 1));
    if (NombreCampo == QLatin1String("Ejercicio")) return ejercicio;
    if (NombreCampo == QLatin1String("NumeroFacturaRectificada")) return numero;
    return ejercicio + u'/' + numero;
}

// Checks the references in order and stops at the first bad one. What a reference looks like, and
// where it is looked up, depends on NombreTabla; intra-community lists must in addition add up to
// ImporteTotal. The caller gets only true or false, the reason going out through
// MensajeSegunSilencio.
bool TMDContabilidad::ValidarNumeroFacturaRectificada(const QString &NombreTabla, const QString &ValorActual,
                                                      const QString &OrigenDocumento, double ImporteTotal, int Ejercicio,
                                                      const QString &CodigoDestinatario)
{
    const bool intra = OrigenDocumento.contains(QLatin1String("Intracomunitario"));
    // An empty plain list still yields one empty reference, which the integer checks reject. An
    // empty intra-community list yields none, and then passes only when ImporteTotal is zero.
    QList<QPair<QString, QString>> referencias;
    if (intra) referencias = Pares(ValorActual);
    else
        for (const QString &r : ValorActual.split(u',')) referencias.append({r, QString()});

    // Each reference reaches SQL as integers (year, number) or as a quoted text.
    const auto Comprobar = [&](const QString &ref, QString &aviso) {
        qlonglong numero = 0, anio = 0;
        if (NombreTabla == QLatin1String("EMITIDA")) {
            // An issued invoice given by number alone matches that number in any year; "2023/45"
            // must match both year and number.
            if (!ref.contains(u'/')) {
                if (!EsEntero(ref, numero)) return aviso = Incorrecto(ref), false;
                if (!Existe(QStringLiteral("SELECT NumeroDocumento   FROM EMITIDA   WHERE NumeroDocumento = ") + QString::number(numero)))
                    return aviso = NoExiste(ref), false;
                return true;
            }
            const qsizetype barra = ref.indexOf(u'/');
            if (!EsEntero(ref.left(barra), anio))
                return aviso = QStringLiteral("¡El Ejercicio en ") + ref + QStringLiteral(" es incorrecto!"), false;
            if (!EsEntero(ref.mid(barra + 1), numero))
                return aviso = QStringLiteral("¡El Número de Factura Rectificada en ") + ref + QStringLiteral(" es incorrecto!"), false;
            if (!Existe(QStringLiteral("SELECT NumeroDocumento   FROM EMITIDA   WHERE Ejercicio = ") + QString::number(anio) +
                        QStringLiteral("    AND NumeroDocumento = ") + QString::number(numero)))
                return aviso = NoExiste(ref), false;
            return true;
        }
        // Numbers here are compared as quoted text, so one with letters, such as "A-17", is valid.
        // CodigoDestinatario is part of the condition: the same number under another supplier or
        // account does not count.
        if (NombreTabla == QLatin1String("FACTURAC") || NombreTabla == QLatin1String("RECIBIDA")) {
            const bool compras = NombreTabla == QLatin1String("FACTURAC");
            const QString sql = compras ? QStringLiteral("SELECT NumeroFactura   FROM FACTURAC   WHERE CodigoProveedor = ")
                                        : QStringLiteral("SELECT NumeroFactura   FROM RECIBIDA   WHERE CodigoCuenta = ");
            if (!Existe(sql + Entrecomillar(CodigoDestinatario) + QStringLiteral("    AND NumeroFactura = ") + Entrecomillar(ref)))
                return aviso = NoExiste(ref), false;
            return true;
        }
        // FACTURA (and any other invoicing table): a number, the year part dropped.
        QString parte = ref;
        // Only an intra-community reference may carry a year here: "2023/45" is looked up as 45,
        // the year being checked for being an integer and then left out of the query. In other
        // lists the slash makes the integer check below fail.
        if (intra && ref.contains(u'/')) {
            parte = ref.mid(ref.indexOf(u'/') + 1);
            if (!EsEntero(ref.left(ref.indexOf(u'/')), anio)) return aviso = Incorrecto(ref), false;
        }
        if (!EsEntero(parte, numero)) return aviso = Incorrecto(ref), false;
        if (!CodigoDestinatario.isEmpty()) {
            if (!Existe(QStringLiteral("SELECT NumeroFactura   FROM FACTURA   WHERE NumeroFactura = ") +
                        Entrecomillar(QString::number(numero)) + QStringLiteral("    AND CodigoCliente = ") +
                        Entrecomillar(CodigoDestinatario)))
                return aviso = Incorrecto(ref).replace(QStringLiteral(" es incorrecto!"), QStringLiteral(" no existe para ese cliente!")),
                       false;
            return true;
        }
        if (!ModuloDatos || !ModuloDatos->ExisteRegistroSinTabla(NombreTabla, QString::number(numero), QString()))
            return aviso = NoExiste(ref), false;
        return true;
    };

    bool correcto = true;
    double suma = 0;
    for (const auto &[bruta, importe] : referencias) {
        const QString ref = bruta.trimmed();
        if (intra) {
            bool ok = false;
            // Invariant: the amounts inside a reference list are kept with a "." decimal point.
            const double v = importe.trimmed().toDouble(&ok);
            // An amount that is empty or does not parse, such as "12,5", adds 0 and raises no
            // message of its own; it shows only as a difference from the total.
            suma += ok ? v : 0;
        }
        QString aviso;
        if (!Comprobar(ref, aviso)) {
            MensajeSegunSilencio(aviso);
            correcto = false;
            break;
        }
    }
    // The signs are dropped on both sides, so amounts of 60 and 40 agree with a total of -100. The
    // small margin absorbs binary rounding, as in 0.1 + 0.2 against 0.3.
    if (intra && std::abs(std::abs(suma) - std::abs(ImporteTotal)) > 0.00001) {
        MensajeSegunSilencio(QStringLiteral("¡La suma de los Importes a Rectificar no coincide con el Total del documento!"));
        correcto = false;
    }
    return correcto;
}

QString TMDContabilidad::SeleccionarNumeroFacturaRectificada(const QString &NombreTabla, const QString &Filtro,
                                                             const QString &ValorActual, const QString &OrigenDocumento)
{
    QString resultado = ValorActual;
    const Variant elegidos = BuscarRegistroConFiltro(NombreTabla, 0, Filtro, QStringLiteral("Multiseleccion"));
    if (elegidos.isNull()) return resultado;
    QStringList filas;
    if (elegidos.isArray()) {
        // In classic mode the array holds the key parts of one chosen row, so 2023 and 45 are
        // joined to "2023|45"; otherwise each element is already the key of a row.
        const bool clasica = ModuloDatos && ModuloDatos->ValorParamGenerales(QStringLiteral("BusquedaClasicaActivada")).trimmed() ==
                                                QLatin1String("SI");
        if (clasica) {
            QStringList claves;
            for (const Variant &v : elegidos.items()) claves << v.toString();
            filas << claves.join(u'|');
        } else {
            for (const Variant &v : elegidos.items()) filas << v.toString();
        }
    } else {
        filas << elegidos.toString();
    }
    // Turns a row's key into the form ValidarNumeroFacturaRectificada reads for the same table,
    // for example "2023|45" of EMITIDA into "2023/45". A received invoice is keyed by year and
    // document number, but its reference is NumeroFactura, so that is read from the table.
    const auto Referencia = [&](const QString &fila) {
        const QString a = ObtenerElemento(0, fila, QStringLiteral("|")), b = ObtenerElemento(1, fila, QStringLiteral("|"));
        if (NombreTabla == QLatin1String("EMITIDA")) return EnteroTexto(a) + u'/' + EnteroTexto(b);
        if (NombreTabla == QLatin1String("RECIBIDA"))
            return TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT NumeroFactura FROM RECIBIDA   WHERE Ejercicio = ") +
                                                          EnteroTexto(a) + QStringLiteral("    AND NumeroDocumento = ") + EnteroTexto(b),
                                                      QStringLiteral("Database"), QString())
                .section(QStringLiteral("\r\n"), 0, 0)
                .trimmed();
        // A purchase invoice's key is its supplier and its number: the reference is the number,
        // as the check of the list reads it.
        if (NombreTabla == QLatin1String("FACTURAC")) return b;
        return a;
    };
    const bool intra = OrigenDocumento.contains(QLatin1String("Intracomunitario"));
    if (filas.size() == 1) {
        const QString ref = Referencia(filas.first());
        // The commas added at both ends make whole items match: "5" is not found in "15,25".
        if ((u',' + resultado + u',').contains(u',' + ref + u',')) return resultado;
        if (intra) {
            QString importe;
            PreguntaSegunSilencio(QStringLiteral("Introduzca el importe a rectificar correspondiente a la factura ") + ref, importe);
            if (!ValidarReal(importe, QStringLiteral("Importe"))) return resultado;
            return Anadir(resultado, ref + u'(' + importe + u')');
        }
        return Anadir(resultado, ref);
    }
    if (!intra) {
        QStringList lista = resultado.split(u',', Qt::SkipEmptyParts);
        for (const QString &fila : filas) {
            const QString ref = Referencia(fila);
            if (!ref.isEmpty() && !lista.contains(ref)) lista << ref;
        }
        return lista.join(u',');
    }
    // References already listed keep their amounts and new ones start blank, as "ref=amount" lines
    // for the editor.
    QStringList lineas;
    QStringList nombres;
    for (const auto &[ref, importe] : Pares(resultado)) {
        lineas << ref + u'=' + importe;
        nombres << ref;
    }
    for (const QString &fila : filas) {
        const QString ref = Referencia(fila);
        if (!ref.isEmpty() && !nombres.contains(ref)) {
            lineas << ref + u'=';
            nombres << ref;
        }
    }
    if (!ModuloDatos) return resultado;
    QString editadas = lineas.join(QStringLiteral("\r\n"));
    // Repeats until every amount is valid or the user cancels. The edited text is fed back into
    // the editor, so amounts already typed survive a rejected one; cancelling returns the list as
    // it was on entry.
    for (;;) {
        editadas = ModuloDatos->EditarRegistroINI(editadas, editadas, QStringLiteral("Importes a rectificar"),
                                                  QStringLiteral("N.Factura;Importe"), QString(),
                                                  QStringLiteral("Accion=CancelacionEfectiva"));
        if (editadas == QLatin1String("Cancelada")) return ValorActual;
        bool validas = true;
        QStringList items;
        for (const QString &l : editadas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QString importe = l.section(u'=', 1);
            if (!ValidarReal(importe, QStringLiteral("Importe"))) {
                validas = false;
                break;
            }
            items << l.section(u'=', 0, 0) + u'(' + importe + u')';
        }
        // The list is rebuilt from the editor's lines alone, so a line deleted there leaves the
        // list.
        if (validas) return items.join(u',');
    }
}

// Replaces document numbers in NumeroFacturaRectificada by the invoice numbers of those documents.
// MsgError is written only when an exception arrives, so the caller must clear it beforehand to
// tell success from failure.
void TMDContabilidad::AsignarNumeroFacturaRectificada(const QString &DesdeFecha, QString &MsgError)
{
    try {
        const TDateTime desde = StrToDate(DesdeFecha);
        const QString fecha = ConvertirVariantEnTexto(Variant::fromDateTime(desde), QString());
        // Written without the server's UPDATE … FROM form so that it runs on every engine.
        const QString ultima = QStringLiteral(
            "(SELECT TOP 1 A.NumeroFactura FROM RECIBIDA AS A WHERE CAST(A.NumeroDocumento AS VARCHAR(20)) = "
            "RECIBIDA.NumeroFacturaRectificada ORDER BY A.Fecha DESC)");
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE RECIBIDA SET NumeroFacturaRectificada = COALESCE(") + ultima +
                                               QStringLiteral(", NumeroFacturaRectificada) WHERE NumeroFacturaRectificada <> '' "
                                                              "AND Fecha >= ") +
                                               fecha,
                                           QStringLiteral("Database"), QString());
    } catch (const std::exception &e) {
        MsgError = QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
}
