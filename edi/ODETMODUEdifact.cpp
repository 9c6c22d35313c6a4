// TMDOdette::ImportarMensajeEDIFACT: EDIFACT DELINS, DELFOR, ORDERS and DELJIT messages read
// by the configuration's instructions. Segments end at "'", elements at "+", components at
// ":", and the release character "?" makes the next character plain text.
#include "edi/ODETMODU.h"

#include "edi/ODETMODULectorInstrucciones.h"
#include "edi/ODETMODX.h"

#include <QRegularExpression>

#include <optional>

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

class TLectorEdifact : public TLectorInstruccionesEDI
{
public:
    using TLectorInstruccionesEDI::TLectorInstruccionesEDI;

protected:
    QStringList Unidades(const QStringList &Lineas) const override { return UnidadesEdifact(Lineas, true); }
    void ComprobarUnidades(const QStringList &Unidades) const override { ComprobarIntercambioEdifact(Unidades); }

    QString Valor(const QString &Unidad, const TInstruccionEDI &Instruccion) const override
    {
        return ValorEdifact(Unidad, Instruccion);
    }

    QString FormatoFecha(const QString &Unidad, const TInstruccionEDI &Instruccion) const override
    {
        return FormatoFechaEdifact(Unidad, Instruccion);
    }

    void LineasLineas(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor) override
    {
        const QString &campo = Instruccion.Campo;
        const bool fin = Instruccion.Etiqueta == EtiquetaFinLinea;
        if (campo == QLatin1String("Cantidad")) {
            Cantidad = Numero(Unidad, Instruccion, Valor);
            TipoEntrega.clear();
            FinLinea = fin;
        } else if (campo == QLatin1String("CantidadAtraso")) {
            Cantidad = Numero(Unidad, Instruccion, Valor);
            TipoEntrega = QStringLiteral("3");
        } else if (campo == QLatin1String("CantidadUrgente")) {
            Cantidad = Numero(Unidad, Instruccion, Valor);
            TipoEntrega = QStringLiteral("4");
        } else if (campo == QLatin1String("FechaEntrega")) {
            // A year and month is the first day of that month.
            FechaEntrega = Fecha(Unidad, Instruccion, Valor, true);
            FinLinea = fin;
        } else if (campo == QLatin1String("SituacionPrograma")) {
            SituacionPrograma = Valor;
        } else if (campo == QLatin1String("PrecioBruto") || campo == QLatin1String("PrecioNeto")
                   || campo == QLatin1String("Dto1")) {
            Numero(Unidad, Instruccion, Valor);
            FinLinea = fin;
        }
        const bool pedido = FormatoMensaje == QLatin1String("ORDERS");
        if ((pedido && Cantidad != 0 && FechaEntrega != 0 && FinLinea) || (!pedido && FechaEntrega != 0)) {
            GrabarLinea(Cantidad, FechaEntrega, TipoEntrega);
            Cantidad = 0;
            FechaEntrega = 0;
            SituacionPrograma.clear();
            TipoEntrega.clear();
            FinLinea = false;
            LineaGrabada();
        }
    }
};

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

QString TMDOdette::ImportarMensajeEDIFACT(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                         const QString &CodigoCliente)
{
    if (MetodoExtImplementado(QStringLiteral("ImportarMensajeEDIFACT")))
        return MDOdetteExt->ImportarMensajeEDIFACT(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    TLectorEdifact lector(*this, TLectorInstruccionesEDI::TSintaxis::Edifact, CodigoConfiguracionEDI, NombreFicheroMensaje,
                          CodigoCliente);
    return lector.Ejecutar(QStringLiteral("Importendo Mensaje EDIFACT"),
                           QStringLiteral("¡ No se ha generado ningún mensaje (Cantidades = 0 y Fecha Entrega = 0)!"));
}
