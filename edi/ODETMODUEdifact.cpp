// TMDOdette::ImportarMensajeEDIFACT: EDIFACT DELINS, DELFOR, ORDERS and DELJIT messages read
// by the configuration's instructions. Segments end at "'", elements at "+", components at
// ":", and the release character "?" makes the next character plain text.
#include "edi/ODETMODU.h"

#include "edi/ODETMODULectorInstrucciones.h"
#include "edi/ODETMODX.h"

#include <QRegularExpression>

#include <optional>

namespace {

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

} // namespace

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
