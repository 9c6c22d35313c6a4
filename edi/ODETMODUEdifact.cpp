// TMDOdette::ImportarMensajeEDIFACT: EDIFACT DELINS, DELFOR, ORDERS and DELJIT messages read
// by the configuration's instructions. Segments end at "'", elements at "+", components at
// ":", and the release character "?" makes the next character plain text.
#include "edi/ODETMODU.h"

#include "edi/ODETMODULectorInstrucciones.h"
#include "edi/ODETMODX.h"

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
    QStringList Unidades(const QStringList &Lineas) const override { return UnidadesEdifact(Lineas); }


    QString Valor(const QString &Unidad, const TInstruccionEDI &Instruccion) const override
    {
        return ValorEdifact(Unidad, Instruccion);
    }

    void LineasLineas(const QString &, const TInstruccionEDI &Instruccion, const QString &Valor) override
    {
        const QString &campo = Instruccion.Campo;
        const bool fin = Instruccion.Etiqueta == EtiquetaFinLinea;
        if (campo == QLatin1String("Cantidad")) {
            Cantidad = NumeroMensajeEDI(Valor);
            TipoEntrega.clear();
            FinLinea = fin;
        } else if (campo == QLatin1String("CantidadAtraso")) {
            Cantidad = NumeroMensajeEDI(Valor);
            TipoEntrega = QStringLiteral("3");
        } else if (campo == QLatin1String("CantidadUrgente")) {
            Cantidad = NumeroMensajeEDI(Valor);
            TipoEntrega = QStringLiteral("4");
        } else if (campo == QLatin1String("FechaEntrega")) {
            // A year and month is the first day of that month.
            FechaEntrega = FechaMensajeEDI(Valor.size() == 6 ? Valor + QStringLiteral("01") : Valor);
            FinLinea = fin;
        } else if (campo == QLatin1String("SituacionPrograma")) {
            SituacionPrograma = Valor;
        } else if (campo == QLatin1String("PrecioBruto") || campo == QLatin1String("PrecioNeto")
                   || campo == QLatin1String("Dto1")) {
            NumeroMensajeEDI(Valor);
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

} // namespace

QStringList UnidadesEdifact(const QStringList &Lineas)
{
    QStringList r;
    for (const QString &linea : Lineas) {
        for (const QString &segmento : PartirEdifact(linea, u'\'')) {
            if (segmento.isEmpty()) break;
            r << segmento;
        }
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
