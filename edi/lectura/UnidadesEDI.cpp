// The units of order files and the values instructions locate in them, for EDIFACT, X12 and
// VDA 4905, and the instructions of a configuration.
#include "edi/lectura/UnidadesEDI.h"

#include "edi/lectura/LineasInstrucciones.h"

#include "platform/rtl/FechasCalendario.h"

#include <QRegularExpression>

namespace {

// The text cut at the separator where it is not released by "?"; the pieces keep their
// release characters.
QStringList PartirEdifact(const QString &Texto, QChar Separador)
{
    QStringList r;
    QString actual;
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto[i];
        if (c == u'?' && i + 1 < Texto.size()) {
            actual += c;
            actual += Texto[++i];
        } else if (c == Separador) {
            r << actual;
            actual.clear();
        } else {
            actual += c;
        }
    }
    r << actual;
    return r;
}

QString LiberarEdifact(const QString &Texto)
{
    QString r;
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        if (Texto[i] == u'?' && i + 1 < Texto.size()) ++i;
        r += Texto[i];
    }
    return r;
}

// A segment begins with its tag: three capital letters or digits, then the end of the segment
// or a separator.
bool EmpiezaPorEtiqueta(const QString &Segmento)
{
    static const QRegularExpression etiqueta(QStringLiteral("^[A-Z0-9]{3}(?:[+:]|$)"));
    return etiqueta.match(Segmento).hasMatch();
}

// The element of a segment counted from 0, the tag being element 0.
QString ElementoEdifact(const QString &Segmento, int Elemento)
{
    return LiberarEdifact(PartirEdifact(Segmento, u'+').value(Elemento));
}

} // namespace

QList<TInstruccionEDI> LeerInstruccionesEDI(const QString &Texto)
{
    QList<TInstruccionEDI> r;
    for (const TLineaInstruccion &l : LineasInstrucciones(Texto, SeccionesInstruccionesEDI())) {
        TInstruccionEDI i;
        i.Seccion = l.Seccion;
        i.Campo = l.Campo;
        const QStringList partes = l.Localizador.split(u'.');
        i.Etiqueta = partes.value(0);
        for (qsizetype n = 1; n < partes.size(); ++n) i.Numeros << partes[n].trimmed().toInt();
        if (i.Etiqueta.isEmpty()) continue;
        r << i;
    }
    return r;
}

QStringList SegmentosDeLinea(const QStringList &Piezas, bool Estrictas)
{
    QStringList r;
    for (qsizetype i = 0; i < Piezas.size(); ++i) {
        qsizetype k = 0;
        while (k < Piezas[i].size() && Piezas[i][k].isSpace()) ++k;
        if (k == Piezas[i].size()) {
            // Only what follows a line's last terminator may be empty.
            if (Estrictas && i + 1 < Piezas.size()) {
                for (qsizetype j = i + 1; j < Piezas.size(); ++j)
                    if (!Piezas[j].trimmed().isEmpty())
                        throw TRechazoFicheroEDI{QStringLiteral("hay un segmento vacío antes del segmento \"") + Piezas[j].trimmed()
                                                 + QStringLiteral("\".")};
                throw TRechazoFicheroEDI{r.isEmpty() ? QStringLiteral("hay una línea que empieza por un segmento vacío.")
                                                     : QStringLiteral("hay un segmento vacío después del segmento \"") + r.last()
                                                           + QStringLiteral("\".")};
            }
            break;
        }
        r << Piezas[i].mid(k);
    }
    return r;
}

TDateTime FechaMensajeEDI(const QString &Texto)
{
    return FechaEDI(Texto).value_or(0);
}

QStringList UnidadesEdifact(const QStringList &Lineas, bool Estrictas)
{
    QStringList r;
    for (const QString &linea : Lineas) r << SegmentosDeLinea(PartirEdifact(linea, u'\''), Estrictas);
    for (qsizetype i = 0; Estrictas && i < r.size(); ++i) {
        if (EmpiezaPorEtiqueta(r[i])) continue;
        QString mensaje;
        // The message it stands in, by the number of its BGM when there is one.
        for (qsizetype j = i - 1; j >= 0 && mensaje.isEmpty(); --j) {
            if (r[j].startsWith(QLatin1String("BGM"))) mensaje = ElementoEdifact(r[j], 2);
            if (r[j].startsWith(QLatin1String("UNH"))) break;
        }
        throw TRechazoFicheroEDI{QStringLiteral("el segmento \"") + r[i] + u'"'
                                 + (mensaje.isEmpty() ? QString() : QStringLiteral(" del mensaje ") + mensaje)
                                 + QStringLiteral(" no empieza por una etiqueta.")};
    }
    return r;
}

QString ValorEdifact(const QString &Unidad, const TInstruccionEDI &Instruccion)
{
    const int elemento = Instruccion.Numeros.value(0), componente = Instruccion.Numeros.value(1);
    if (elemento < 1 || componente < 1) return QString();
    const QString e = PartirEdifact(Unidad, u'+').value(elemento - 1);
    return LiberarEdifact(PartirEdifact(e, u':').value(componente - 1));
}

QString FormatoFechaEdifact(const QString &Unidad, const TInstruccionEDI &Instruccion)
{
    if (!Unidad.startsWith(QLatin1String("DTM"))) return QString();
    TInstruccionEDI formato = Instruccion;
    if (formato.Numeros.size() < 2) return QString();
    formato.Numeros[1] += 1;
    return ValorEdifact(Unidad, formato).trimmed();
}

void ComprobarIntercambioEdifact(const QStringList &Unidades)
{
    if (Unidades.isEmpty()
        || !(Unidades.first().startsWith(QLatin1String("UNA")) || Unidades.first().startsWith(QLatin1String("UNB"))))
        return;
    QString abierto; // the UNH of the message not yet closed
    int mensajes = 0, grupos = 0;
    bool cerrado = false;
    for (const QString &u : Unidades) {
        if (cerrado)
            throw TRechazoFicheroEDI{QStringLiteral("el segmento \"") + u + QStringLiteral("\" está después del UNZ del intercambio.")};
        const QString etiqueta = u.left(3);
        if (etiqueta == QLatin1String("UNH")) {
            if (!abierto.isEmpty())
                throw TRechazoFicheroEDI{QStringLiteral("el mensaje \"") + abierto + QStringLiteral("\" no termina con su UNT.")};
            abierto = u;
        } else if (etiqueta == QLatin1String("UNT")) {
            if (abierto.isEmpty())
                throw TRechazoFicheroEDI{QStringLiteral("el segmento \"") + u + QStringLiteral("\" no cierra ningún mensaje.")};
            abierto.clear();
            ++mensajes;
        } else if (etiqueta == QLatin1String("UNG")) {
            ++grupos;
        } else if (etiqueta == QLatin1String("UNZ")) {
            if (!abierto.isEmpty())
                throw TRechazoFicheroEDI{QStringLiteral("el mensaje \"") + abierto + QStringLiteral("\" no termina con su UNT.")};
            const int esperados = grupos > 0 ? grupos : mensajes;
            const std::optional<int> cuenta = EnteroEDI(ElementoEdifact(u, 1));
            if (!cuenta || *cuenta != esperados)
                throw TRechazoFicheroEDI{QStringLiteral("el UNZ (\"") + u + QStringLiteral("\") cuenta ") + ElementoEdifact(u, 1)
                                         + (grupos > 0 ? QStringLiteral(" grupos y el intercambio tiene ")
                                                       : QStringLiteral(" mensajes y el intercambio tiene "))
                                         + QString::number(esperados) + u'.'};
            cerrado = true;
        }
    }
    if (!abierto.isEmpty())
        throw TRechazoFicheroEDI{QStringLiteral("el mensaje \"") + abierto
                                 + QStringLiteral("\" no termina con su UNT: el fichero está cortado.")};
    if (!cerrado) throw TRechazoFicheroEDI{QStringLiteral("el intercambio no termina con su UNZ: el fichero está cortado.")};
}

QStringList UnidadesX12(const QStringList &Lineas, bool Estrictas)
{
    // A segment begins with its identifier, two or three capital letters or digits (the first
    // a letter), then an element separator or its end.
    static const QRegularExpression etiqueta(QStringLiteral("^[A-Z][A-Z0-9]{1,2}(?:\\*|$)"));
    QStringList r;
    for (const QString &linea : Lineas) {
        for (const QString &segmento : SegmentosDeLinea(linea.split(u'~'), Estrictas)) {
            if (Estrictas && !etiqueta.match(segmento).hasMatch())
                throw TRechazoFicheroEDI{QStringLiteral("el segmento \"") + segmento
                                         + QStringLiteral("\" no empieza por una etiqueta.")};
            r << segmento;
        }
    }
    return r;
}

QString ValorX12(const QString &Unidad, const TInstruccionEDI &Instruccion)
{
    const int elemento = Instruccion.Numeros.value(0);
    if (elemento < 1 || Instruccion.Numeros.value(1) != 1) return QString();
    return Unidad.split(u'*').value(elemento - 1);
}

QString TramoVda(const QString &Registro, int Posicion, int Longitud)
{
    if (Posicion < 1 || Longitud < 1) return QString();
    return Registro.mid(Posicion - 1, Longitud).trimmed();
}

std::optional<TDateTime> FechaVda(QString Valor)
{
    Valor.remove(u'-');
    Valor.remove(u'/');
    Valor = Valor.trimmed();
    if (Valor.size() != 6) return FechaEDI(Valor);
    for (const QChar c : Valor)
        if (c < u'0' || c > u'9') return std::nullopt;
    if (Valor == QLatin1String("000000")) return 0.0;
    const int anio = CompletarAnio(Valor.left(2).toInt());
    if (Valor.mid(2, 2) == QLatin1String("00")) {
        const int semana = Valor.mid(4, 2).toInt();
        const TDateTime f = FechaSemanaISO(anio, semana, 5);
        if (f == 0) return std::nullopt;
        return f;
    }
    if (Valor.mid(4, 2) == QLatin1String("00")) {
        const int mes = Valor.mid(2, 2).toInt();
        if (mes < 1 || mes > 12) return std::nullopt;
        TDateTime f = 0;
        if (!TryEncodeDate(anio, mes, DaysInAMonth(anio, mes), f)) return std::nullopt;
        return f;
    }
    if (Valor == QLatin1String("333333")) return kMarcaAtrasoVda;
    if (Valor == QLatin1String("444444")) return kMarcaInmediataVda;
    return FechaEDI(Valor);
}

QStringList UnidadesVda(const QStringList &Lineas, bool Estrictas)
{
    QStringList r;
    if (Lineas.size() != 1) {
        r = Lineas;
    } else {
        const QString &linea = Lineas.first();
        for (qsizetype i = 0; i < linea.size() / 128 + 1; ++i) r << linea.mid(i * 128, 128);
    }
    // Every record begins with its type, three digits; a blank record carries nothing.
    static const QRegularExpression tipo(QStringLiteral("^[0-9]{3}"));
    for (qsizetype i = 0; Estrictas && i < r.size(); ++i)
        if (!r[i].trimmed().isEmpty() && !tipo.match(r[i]).hasMatch())
            throw TRechazoFicheroEDI{QStringLiteral("el registro ") + QString::number(i + 1) + QStringLiteral(" (\"")
                                     + r[i].trimmed().left(40) + QStringLiteral("\") no empieza por su tipo de registro.")};
    return r;
}

QString ValorVda(const QString &Unidad, const TInstruccionEDI &Instruccion)
{
    return TramoVda(Unidad, Instruccion.Numeros.value(0), Instruccion.Numeros.value(1));
}
