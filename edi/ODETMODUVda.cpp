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

constexpr TDateTime kMarcaAtraso = 333;
constexpr TDateTime kMarcaInmediata = 444;
// Where a schedule record's first date begins (counted from 1).
constexpr qsizetype kInicioProgramaVda = 54;

QString Tramo(const QString &Registro, int Posicion, int Longitud)
{
    if (Posicion < 1 || Longitud < 1) return QString();
    return Registro.mid(Posicion - 1, Longitud).trimmed();
}

// A schedule date: yy00ww a week (its Friday), yymm00 the month's last day, the marks of
// backlog and immediate delivery, else a date of the file's compact form (yymmdd); 0 for no
// date, std::nullopt when it is none of them.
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
    if (Valor == QLatin1String("333333")) return kMarcaAtraso;
    if (Valor == QLatin1String("444444")) return kMarcaInmediata;
    return FechaEDI(Valor);
}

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
            return Tramo(Unidad, Instruccion.Numeros.value(2 * i), Instruccion.Numeros.value(2 * i + 1));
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
            if (fecha == kMarcaAtraso || fecha == kMarcaInmediata) {
                TipoEntrega = fecha == kMarcaAtraso ? QStringLiteral("3") : QStringLiteral("4");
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
    return Tramo(Unidad, Instruccion.Numeros.value(0), Instruccion.Numeros.value(1));
}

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
