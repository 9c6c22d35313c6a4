// TMDOdette::ImportarMensajeVDA: VDA 4905 delivery schedules of fixed-length records read by
// the configuration's instructions (tag, position and length; eight slots for the schedule's
// quantities and dates). A file of one line is cut into records of 128 characters.
#include "edi/ODETMODU.h"

#include "edi/ODETMODULectorInstrucciones.h"
#include "edi/ODETMODX.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"

#include <QRegularExpression>

#include <optional>

namespace {

// Where a schedule record's first date begins (counted from 1).
constexpr qsizetype kInicioProgramaVda = 54;

class TLectorVda : public TLectorInstruccionesEDI
{
public:
    using TLectorInstruccionesEDI::TLectorInstruccionesEDI;

protected:
    QStringList Unidades(const QStringList &Lineas) const override { return UnidadesVda(Lineas, true); }


    QString Valor(const QString &Unidad, const TInstruccionEDI &Instruccion) const override
    {
        return ValorVda(Unidad, Instruccion);
    }

    void LineasLineas(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &) override
    {
        const QString &campo = Instruccion.Campo;
        const auto par = [&](int i) {
            return TramoVda(Unidad, Instruccion.Numeros.value(2 * i), Instruccion.Numeros.value(2 * i + 1));
        };
        if (campo == QLatin1String("Cantidad")) {
            for (int i = 0; i < 8; ++i) CantidadesVda[i] = Numero(Unidad, Instruccion, par(i));
            TipoEntrega.clear();
        } else if (campo == QLatin1String("FechaEntrega")) {
            for (int i = 0; i < 8; ++i) {
                if (CantidadesVda[i] == 0) continue;
                const std::optional<TDateTime> fecha = FechaVda(par(i));
                if (!fecha) throw RechazoFechaEDI(campo, par(i), Donde(Unidad), Mensajes.Actual());
                FechasVda[i] = *fecha;
            }
        }
        bool grabada = false;
        for (int i = 0; i < 8; ++i) {
            if (CantidadesVda[i] == 0 || FechasVda[i] == 0) continue;
            TipoEntrega.clear();
            TDateTime fecha = FechasVda[i];
            if (fecha == kMarcaAtrasoVda || fecha == kMarcaInmediataVda) {
                TipoEntrega = fecha == kMarcaAtrasoVda ? QStringLiteral("3") : QStringLiteral("4");
                fecha = FechaMensaje.isEmpty() ? 0 : StrToDateDef(FechaMensaje, 0);
            }
            GrabarLinea(CantidadesVda[i], fecha, TipoEntrega);
            LineaGrabada();
            grabada = true;
        }
        if (!grabada) return;
        for (int i = 0; i < 8; ++i) CantidadesVda[i] = FechasVda[i] = 0;
        SituacionPrograma.clear();
        TipoEntrega.clear();
    }

    // A schedule record ("513") that ends before its first date (position 54) says the article
    // has nothing scheduled: it is stored as one line of quantity 0 at the message date, so
    // the order run still sees the article in the schedule.
    void UnidadLeida(const QString &Unidad) override
    {
        if (!Unidad.startsWith(QLatin1String("513")) || Unidad.size() >= kInicioProgramaVda) return;
        GrabarLinea(0, FechaMensaje.isEmpty() ? 0 : StrToDateDef(FechaMensaje, 0), QString());
        LineaGrabada();
    }
};

} // namespace

QString TMDOdette::ImportarMensajeVDA(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                     const QString &CodigoCliente)
{
    if (MetodoExtImplementado(QStringLiteral("ImportarMensajeVDA")))
        return MDOdetteExt->ImportarMensajeVDA(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    TLectorVda lector(*this, TLectorInstruccionesEDI::TSintaxis::Vda, CodigoConfiguracionEDI, NombreFicheroMensaje,
                      CodigoCliente);
    return lector.Ejecutar(QStringLiteral("Importendo Mensaje VDA 4905"),
                           QStringLiteral("¡ No se ha generado ningún mensaje (Cantidades = 0)!"));
}
