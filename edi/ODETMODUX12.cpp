// TMDOdette::ImportarMensajeX12: ANSI X12 850 purchase orders read by the configuration's
// instructions. Segments end at "~" and elements at "*"; an element is taken whole.
#include "edi/ODETMODU.h"

#include "edi/ODETMODULectorInstrucciones.h"
#include "edi/ODETMODX.h"

#include <QRegularExpression>

namespace {

class TLectorX12 : public TLectorInstruccionesEDI
{
public:
    using TLectorInstruccionesEDI::TLectorInstruccionesEDI;

protected:
    QStringList Unidades(const QStringList &Lineas) const override { return UnidadesX12(Lineas, true); }


    QString Valor(const QString &Unidad, const TInstruccionEDI &Instruccion) const override
    {
        return ValorX12(Unidad, Instruccion);
    }

    // A date before the message's first article is the date of all its lines; after it, of
    // the article's line. The line is stored when it ends, with its date.
    void LineasLineas(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor) override
    {
        const QString &campo = Instruccion.Campo;
        if (campo == QLatin1String("Cantidad")) {
            Cantidad = Numero(Unidad, Instruccion, Valor);
            TipoEntrega.clear();
        } else if (campo == QLatin1String("Precio")) {
            Precio = Numero(Unidad, Instruccion, Valor);
        } else if (campo == QLatin1String("FechaEntrega")) {
            FechaEntrega = Fecha(Unidad, Instruccion, Valor);
            if (CodigoAlternativo.isEmpty() && CodigoArticulo.isEmpty()) FechaEntregaCabecera = FechaEntrega;
        }
    }

    void TerminarLinea() override
    {
        if (Cantidad != 0 && !CodigoAlternativo.isEmpty()) {
            if (FechaEntrega == 0)
                throw TRechazoFicheroEDI{QStringLiteral("la línea del artículo ") + CodigoAlternativo + QStringLiteral(" del mensaje ")
                                         + Mensajes.Actual() + QStringLiteral(" no tiene fecha de entrega.")};
            GrabarLinea(Cantidad, FechaEntrega, TipoEntrega);
            LineaGrabada();
        }
        CodigoAlternativo.clear();
        CodigoArticulo.clear();
        Cantidad = 0;
        FechaEntrega = 0;
        SituacionPrograma.clear();
        TipoEntrega.clear();
    }
};

} // namespace

QString TMDOdette::ImportarMensajeX12(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                     const QString &CodigoCliente)
{
    if (MetodoExtImplementado(QStringLiteral("ImportarMensajeX12")))
        return MDOdetteExt->ImportarMensajeX12(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    TLectorX12 lector(*this, TLectorInstruccionesEDI::TSintaxis::X12, CodigoConfiguracionEDI, NombreFicheroMensaje,
                      CodigoCliente);
    return lector.Ejecutar(QStringLiteral("Importendo Mensaje X12"),
                           QStringLiteral("¡ No se ha generado ningún mensaje (Cantidades = 0 y Fecha Entrega = 0)!"));
}
