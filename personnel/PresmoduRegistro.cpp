// TMDPresencia: the registration run. Each operator's entry and exit readings are paired within
// the transfer window; then every pending production, manufacturing and incidence reading,
// whatever its date, becomes its punches. A start and an end reading make their two punches
// and both readings' marks in one unit of work. Readings that fail a check keep their reason in
// Observaciones and stay pending. The table of handled readings (Temporal) is made once and
// emptied by every later run; the pairs' readings enter it together at the end of the run.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <vector>

namespace registro {

// A pending reading as the run reads it.
struct Lectura
{
    int numero = 0;
    bool operarioNulo = false, fechaNula = false;
    int operario = 0;
    TDateTime fecha = 0, hora = 0;
    QString tipo;
    int incidencia = 0;
    int orden = 0, secuencia = 0;
    QString proceso, unidad, grado;
    Variant buenas, defectuosas, recuperables;
};

TDateTime HoraAlSegundo(TDateTime t)
{
    return std::round((t - std::floor(t)) * 86400.0) / 86400.0;
}

std::vector<Lectura> Pendientes(QObject *owner, int operario)
{
    TKRMQuery q(owner);
    q.SetSQLText(QStringLiteral("SELECT Numero, CodigoOperario, Fecha, Hora, TipoMarcaje, CodigoIncidencia, NumeroOrden, "
                                "NumeroSecuencia, CodigoProceso, UnidadInterna, GradoAvance, PiezasBuenas, "
                                "PiezasDefectuosas, PiezasRecuperables FROM LECTURA WHERE MarcajeTraspasado = 'NO'")
                 + (operario != 0 ? QStringLiteral(" AND CodigoOperario = ") + QString::number(operario) : QString())
                 + QStringLiteral(" ORDER BY MarcajeTraspasado, CodigoOperario, Fecha, Hora, Numero"));
    std::vector<Lectura> r;
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return r;
    auto f = [&q](const char *nombre) { return q.FieldByName(QString::fromLatin1(nombre)); };
    for (q.First(); !q.Eof(); q.Next()) {
        Lectura l;
        l.numero = f("Numero")->AsInteger();
        l.operarioNulo = f("CodigoOperario")->IsNull();
        l.fechaNula = f("Fecha")->IsNull();
        l.operario = f("CodigoOperario")->AsInteger();
        l.fecha = std::floor(f("Fecha")->AsDateTime());
        l.hora = HoraAlSegundo(f("Hora")->AsDateTime());
        l.tipo = f("TipoMarcaje")->AsString();
        l.incidencia = f("CodigoIncidencia")->AsInteger();
        l.orden = f("NumeroOrden")->AsInteger();
        l.secuencia = f("NumeroSecuencia")->AsInteger();
        l.proceso = f("CodigoProceso")->AsString();
        l.unidad = f("UnidadInterna")->AsString();
        l.grado = f("GradoAvance")->AsString();
        l.buenas = f("PiezasBuenas")->Value();
        l.defectuosas = f("PiezasDefectuosas")->Value();
        l.recuperables = f("PiezasRecuperables")->Value();
        r.push_back(l);
    }
    return r;
}


// The run's steps over the module's tables.
class Registro
{
public:
    explicit Registro(TMDPresencia &m) : m(m) {}

    void Traspasar(const std::vector<Lectura> &lecturas)
    {
        for (size_t i = 0; i < lecturas.size(); ++i) {
            const Lectura &r = lecturas[i];
            if (Anotada(r.numero)) continue;
            const bool produccion = r.tipo == QLatin1String("Produccion");
            const bool fabricacion = r.tipo == QLatin1String("Fabricacion");
            const bool incidencia = r.tipo == QLatin1String("Incidencia");
            if (!produccion && !fabricacion && !incidencia) continue;
            if (r.operarioNulo || r.fechaNula) {
                Observar(r, QStringLiteral("Lectura sin Operario o Fecha"));
                continue;
            }
            if (produccion) TraspasarLecturaProduccion(lecturas, i);
            else if (fabricacion) TraspasarLecturaFabricacion(lecturas, i);
            else TraspasarLecturaIncidencia(r);
        }
    }

    // Temporal receives the pairs' readings at once (their marks are written with their pairs).
    void AnotarPares()
    {
        for (size_t i = 0; i < pares.size(); i += kFilasInsercion) {
            QString valores;
            for (size_t k = i; k < std::min(pares.size(), i + kFilasInsercion); ++k)
                valores += (valores.isEmpty() ? QStringLiteral("(") : QStringLiteral(", (")) + QString::number(pares[k]) + u')';
            bool fallida = false;
            TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO ") + m.Temporal->TableName()
                                                   + QStringLiteral(" (Numero) VALUES ") + valores,
                                               u'?' + m.Temporal->DatabaseName(), QStringLiteral("Silenciosa"), fallida);
            // Row by row when the statement cannot be run (a failing row is left out).
            if (fallida)
                for (size_t k = i; k < std::min(pares.size(), i + kFilasInsercion); ++k) AnotarEnTemporal(pares[k], true);
        }
        if (!pares.empty()) TModuloDatos::RefrescarTabla(m.Temporal);
        pares.clear();
    }

    void MarcarAnotadas()
    {
        std::vector<int> numeros;
        for (m.Temporal->First(); !m.Temporal->Eof(); m.Temporal->Next())
            numeros.push_back(m.Temporal->FieldByName(QStringLiteral("Numero"))->AsInteger());
        for (int numero : numeros) {
            if (marcadas.contains(numero)) continue;
            try {
                Marcar(numero, numero);
            } catch (const std::exception &) {
            }
        }
    }

private:
    // Temporal holds the readings handled; the sets mirror it and the readings already marked.
    bool Anotada(int numero) const { return anotadas.contains(numero); }

    void AnotarLecturaTraspasada(int numero)
    {
        if (AnotarEnTemporal(numero)) anotadas.insert(numero);
    }

    // The reading's row in Temporal; false, with nothing added, when it cannot be posted.
    // `repetida`: the reading is in the sets already.
    bool AnotarEnTemporal(int numero, bool repetida = false)
    {
        if (!repetida && Anotada(numero)) return false;
        try {
            // Where its key puts it, as the punches: no need to move to the last one first.
            m.Temporal->Insert();
            m.Temporal->FieldByName(QStringLiteral("Numero"))->SetAsInteger(numero);
            m.Temporal->Post();
            return true;
        } catch (const std::exception &) {
            m.Temporal->Cancel();
            return false;
        }
    }

    // The "SI" mark of a pair's readings (or of one, given twice) in one statement (a missing
    // reading is left alone); raises when the statement fails.
    void Marcar(int inicio, int final)
    {
        bool fallida = false;
        marca.Ejecutar({{QStringLiteral("Inicio"), Variant(inicio)}, {QStringLiteral("Final"), Variant(final)}}, fallida);
        if (fallida) throw std::runtime_error("LECTURA");
    }

    // The reason in the reading's Observaciones; a failure is ignored.
    void Observar(const Lectura &r, const QString &motivo)
    {
        try {
            if (!m.Lectura->FindKey({Variant(r.numero)})) return;
            m.Lectura->Edit();
            m.Lectura->FieldByName(QStringLiteral("Observaciones"))->SetAsString(motivo);
            m.Lectura->Post();
        } catch (const std::exception &) {
            if (m.Lectura->Active()) m.Lectura->Cancel();
        }
    }

    // Whether the record exists; a failing look-up counts as found.
    static bool Existe(const QString &tabla, const QString &posicion)
    {
        try {
            return ModuloDatos->ExisteRegistroSinTabla(tabla, posicion, QString());
        } catch (const std::exception &) {
            return true;
        }
    }

    // The next punch number.
    static int SiguienteNumero() { return ModuloDatos->ContadorLinea(QStringLiteral("MARCAJE"), 1); }

    // The punch `numero` of a reading; raises when it cannot be posted (the insertion
    // cancelled).
    void InsertarMarcaje(const Lectura &x, const QString &tipo, int numero)
    {
        TKRMTable *t = m.Marcaje;
        auto f = [t](const char *nombre) { return t->FieldByName(QString::fromLatin1(nombre)); };
        try {
            // A new punch goes where its key puts it: no need to move to the last one first.
            t->Insert();
            f("Numero")->SetAsInteger(numero);
            f("CodigoOperario")->SetAsInteger(x.operario);
            f("Fecha")->SetAsDateTime(x.fecha);
            f("Hora")->SetAsDateTime(x.hora);
            f("TipoMarcaje")->SetAsString(tipo);
            f("NumeroLectura")->SetAsInteger(x.numero);
            f("TraspasadoProduccion")->SetAsString(QStringLiteral("NO"));
            if (tipo == QLatin1String("Incidencia")) {
                f("CodigoIncidencia")->SetAsInteger(x.incidencia);
            } else {
                f("NumeroOrden")->SetAsInteger(x.orden);
                if (x.tipo == QLatin1String("Produccion")) {
                    f("NumeroSecuencia")->SetAsInteger(x.secuencia);
                } else {
                    f("UnidadInterna")->SetAsString(x.unidad);
                    f("CodigoProceso")->SetAsString(x.proceso);
                }
                f("PiezasBuenas")->SetValue(x.buenas);
                f("PiezasDefectuosas")->SetValue(x.defectuosas);
                f("PiezasRecuperables")->SetValue(x.recuperables);
                f("GradoAvance")->SetAsString(x.grado);
            }
            t->Post();
        } catch (const std::exception &) {
            if (t->Active()) t->Cancel();
            throw;
        }
    }

    // Start and end punches and both readings' marks, all or nothing.
    void GrabarPar(const Lectura &r, const Lectura &e)
    {
        UnidadTrabajoServicio unidad;
        int lectura = r.numero;
        try {
            // Both numbers are taken at once: the unit of work writes them together.
            const int numero = SiguienteNumero();
            InsertarMarcaje(r, QStringLiteral("Inicio Trabajo"), numero);
            lectura = e.numero;
            InsertarMarcaje(e, QStringLiteral("Final Trabajo"), numero + 1);
            Marcar(r.numero, e.numero);
            if (!unidad.Terminar(true)) throw std::runtime_error("commit");
        } catch (const std::exception &) {
            if (m.Lectura->Active()) m.Lectura->Cancel();
            unidad.Deshacer();
            TModuloDatos::RefrescarTabla(m.Marcaje);
            TModuloDatos::RefrescarTabla(m.Lectura);
            MensajeSegunSilencio(QStringLiteral("¡Imposible grabar el marcaje de la lectura número ")
                                 + QString::number(lectura));
            return;
        }
        // Handled: Temporal receives them at the end of the run (AnotarPares).
        for (int numero : {r.numero, e.numero}) {
            marcadas.insert(numero);
            anotadas.insert(numero);
            pares.push_back(numero);
        }
    }

    template <class Igual>
    void Emparejar(const std::vector<Lectura> &lecturas, size_t i, Igual igual)
    {
        const Lectura &r = lecturas[i];
        for (size_t j = i + 1; j < lecturas.size() && lecturas[j].operario == r.operario; ++j) {
            if (lecturas[j].tipo == r.tipo && !Anotada(lecturas[j].numero) && igual(lecturas[j])) {
                GrabarPar(r, lecturas[j]);
                return;
            }
        }
    }

    void TraspasarLecturaProduccion(const std::vector<Lectura> &lecturas, size_t i)
    {
        const Lectura &r = lecturas[i];
        if (r.secuencia == 0 && !Existe(QStringLiteral("ORDEN"), QString::number(r.orden))) {
            Observar(r, QStringLiteral("No Existe La Orden"));
            return;
        }
        if (r.secuencia != 0
            && !Existe(QStringLiteral("OORDEN"), QString::number(r.orden) + u';' + QString::number(r.secuencia))) {
            Observar(r, QStringLiteral("No Existe la Orden/Secuencia"));
            return;
        }
        Emparejar(lecturas, i, [&r](const Lectura &e) { return e.orden == r.orden && e.secuencia == r.secuencia; });
    }

    void TraspasarLecturaFabricacion(const std::vector<Lectura> &lecturas, size_t i)
    {
        const Lectura &r = lecturas[i];
        if (r.unidad.isEmpty() && !Existe(QStringLiteral("ORDENF"), QString::number(r.orden))) {
            Observar(r, QStringLiteral("No Existe La Orden"));
            return;
        }
        if (!r.unidad.isEmpty() && !Existe(QStringLiteral("UDADINT"), QString::number(r.orden) + u';' + r.unidad)) {
            Observar(r, QStringLiteral("No Existe la Unidad Interna"));
            return;
        }
        Emparejar(lecturas, i, [&r](const Lectura &e) {
            return e.orden == r.orden && (!r.unidad.isEmpty() ? e.unidad == r.unidad : e.proceso == r.proceso);
        });
    }

    void TraspasarLecturaIncidencia(const Lectura &r)
    {
        if (!Existe(QStringLiteral("INCIDENC"), QString::number(r.incidencia))) {
            Observar(r, QStringLiteral("Incidencia Inexistente"));
            return;
        }
        try {
            InsertarMarcaje(r, QStringLiteral("Incidencia"), SiguienteNumero());
        } catch (const std::exception &) {
            return;
        }
        AnotarLecturaTraspasada(r.numero);
    }

    // Rows of one statement that writes pairs' readings into Temporal.
    static constexpr size_t kFilasInsercion = 500;

    TMDPresencia &m;
    QSet<int> anotadas, marcadas;
    std::vector<int> pares; // pairs' readings not yet in Temporal
    TSentenciaRepetida marca{QStringLiteral("UPDATE LECTURA SET MarcajeTraspasado = 'SI' WHERE Numero = :Inicio OR Numero = :Final"),
                             QStringLiteral("Database"), QStringLiteral("Silenciosa")};
};

// The progress display of the run, shown only outside silent runs.
class Progreso
{
public:
    Progreso() : silencio(generuti::GradoSilencioProceso() == QLatin1String("Silenciosa"))
    {
        Mostrar(QStringLiteral("ON"), QStringLiteral("Iniciando..."));
    }
    ~Progreso() { Mostrar(QStringLiteral("OFF"), QStringLiteral("Iniciando...")); }
    void Mostrar(const QString &funcion, const QString &mensaje)
    {
        if (!silencio) TModuloDatos::MensajeProgreso(funcion, QStringLiteral("Traspasando Operarios "), mensaje, QString());
    }

private:
    bool silencio;
};

} // namespace registro

void TMDPresencia::TraspasarMarcajes(int CodigoOperario)
{
    {
        TKRMQuery operarios(this);
        operarios.SetSQLText(QStringLiteral("SELECT Codigo FROM OPERARIO ")
                             + (CodigoOperario != 0 ? QStringLiteral("WHERE Codigo = ") + QString::number(CodigoOperario)
                                                    : QString()));
        registro::Progreso progreso;
        if (TModuloDatos::EjecutarQuery(&operarios, QStringLiteral("Open"))) {
            std::vector<int> codigos;
            for (operarios.First(); !operarios.Eof(); operarios.Next())
                codigos.push_back(operarios.FieldByName(QStringLiteral("Codigo"))->AsInteger());
            operarios.Close();
            for (int codigo : codigos) {
                FechaInicio = Date() - ParametroReal(QStringLiteral("DiasHorizonte"));
                FechaFinal = Date() - ParametroReal(QStringLiteral("DiasHorizonteHasta"));
                progreso.Mostrar(QString(), QStringLiteral("Traspasando Operario ") + QString::number(codigo)
                                                + QStringLiteral(" Desde:") + DateTimeToStr(FechaInicio)
                                                + QStringLiteral(" Hasta:") + DateTimeToStr(FechaFinal));
                TraspasaLecturasOperario(codigo, FechaInicio, FechaFinal);
            }
        }
    }
    if (!AbrirEIniciarTabla(Lectura) || !AbrirEIniciarTabla(Marcaje)) return;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ContadorLinea"));
    if (!PrepararTemporalLecturas()) return;
    registro::Registro run(*this);
    run.Traspasar(registro::Pendientes(this, CodigoOperario));
    run.AnotarPares();
    run.MarcarAnotadas();
    // The table is kept for the next run, which empties it.
    try {
        Temporal->Close();
    } catch (const std::exception &) {
    }
}

bool TMDPresencia::PrepararTemporalLecturas()
{
    const QString de = generuti::ValorKernel(QStringLiteral("IdProcesoSQL")) + u';'
                       + generuti::ValorKernel(QStringLiteral("CodigoUsuarioActual")) + u';'
                       + generuti::ValorKernel(QStringLiteral("CodigoEmpresaActual"));
    if (de == TemporalLecturasDe) {
        try {
            Temporal->Close();
            Temporal->EmptyTable();
            Temporal->Open();
            if (Temporal->Active() && Temporal->IsEmpty()) return true;
        } catch (const std::exception &) {
        }
    }
    TemporalLecturasDe.clear();
    CrearTablaTemporalLecturas();
    if (!Temporal->Active()) return false;
    Temporal->EmptyTable();
    TemporalLecturasDe = de;
    return true;
}

void TMDPresencia::CrearTablaTemporalLecturas()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC"));
    fGENEINIC->CreacionTablaOK(Temporal,
                               QStringLiteral("Tabla Temporal\r\n/C/1/Numero/ftInteger/0/*\r\n/I/1/<Primary>/Numero"), -1);
}

bool TMDPresencia::HayCopiaMarcaje(int CodigoOperario, TDateTime Fecha, TDateTime Hora, const QString &TipoMarcaje)
{
    const int w = int(ParametroReal(QStringLiteral("DepurarMarcajes")));
    if (w <= 0) return false;
    const int d = w / 86400;
    const TDateTime r = (w % 86400) / 86400.0;
    const TDateTime dia = std::floor(Fecha), hora = Hora - std::floor(Hora);
    // The time bounds stay within their dates.
    const TDateTime desde = std::max(0.0, hora - r), hasta = std::min(86399.0 / 86400.0, hora + r);
    auto texto = [](TDateTime t) { return ConvertirVariantEnTexto(Variant::fromDateTime(t), QString()); };
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM LECTURA   WHERE CodigoOperario = ") + QString::number(CodigoOperario)
                        + QStringLiteral("  AND TipoMarcaje = ") + ConvertirVariantEnTexto(Variant(TipoMarcaje), QString())
                        + QStringLiteral("  AND ((Fecha = ") + texto(dia - d) + QStringLiteral("        AND Hora >= ")
                        + texto(desde) + QStringLiteral(")") + QStringLiteral("       OR Fecha > ") + texto(dia - d)
                        + QStringLiteral(")") + QStringLiteral("  AND ((Fecha = ") + texto(dia + d)
                        + QStringLiteral("        AND Hora <= ") + texto(hasta) + QStringLiteral(")")
                        + QStringLiteral("       OR Fecha < ") + texto(dia + d) + QStringLiteral(")");
    bool fallida = false;
    const QString cuenta = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString(), fallida);
    return !fallida && cuenta.trimmed().toInt() > 0;
}

void TMDPresencia::LecturaFilterRecord(TDataSet *DataSet, bool &Accept)
{
    Accept = DataSet->FieldByName(QStringLiteral("TipoMarcaje"))->AsString() == QLatin1String("Indefinido");
}
