// TMDPresencia: punches turned into production work reports. A start and an end punch (or an
// end punch alone, with its time given) make one report for the good pieces and one for each
// defect line of the end punch, the time shared by pieces; the reports, their posting through
// the production module and the punches' marks are one unit of work. A single punch of an
// existing operation opens that operation.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "personnel/PresmodX.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "production/Prodmodu.h"
#include "genew/modulo/GeneinicExcepciones.h"

#include <cmath>
#include <QRegularExpression>
#include <exception>

namespace {

// An SQL text literal, with inner quotes doubled: 5'A becomes '5''A'. Without the doubling, a
// quote in a code would end the literal early.
QString Literal(const QString &texto)
{
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// A defect entry "quantity/type": its quantity (0 when it does not read or is negative).
double Cantidad(const QString &entrada)
{
    // The part before the slash: "3/12" gives 3.
    const double c = ConvertirTextoEnReal(entrada.section(u'/', 0, 0).trimmed(), QString());
    return c > 0 ? c : 0;
}

// The part after the slash: "3/12" gives 12. An entry with no slash, or one whose type is not a
// whole number, gives 0.
int TipoDefecto(const QString &entrada)
{
    int tipo = 0;
    return TryStrToInt(entrada.section(u'/', 1).trimmed(), tipo) ? tipo : 0;
}

TDateTime SoloHora(TDateTime t)
{
    return t - std::floor(t);
}

} // namespace

// Gathers all the data first and writes inside one unit of work at the end. Missing punches,
// operators or tables return silently; a missing module or a failure while writing raises an
// exception.
void TMDPresencia::TraspasarMarcajeAProduccion(int NumeroMarcajeInicio, int NumeroMarcajeFinal,
                                               const QString &Parametros)
{
    // An external implementation replaces the whole method. If one is declared but its module is
    // absent, the call raises instead of falling back to the code below.
    if (MetodoExtImplementado(QStringLiteral("TraspasarMarcajeAProduccion"))) {
        if (!MDPresenciaExt) throw ENoDisponible(QStringLiteral("MDPresenciaExt"));
        MDPresenciaExt->TraspasarMarcajeAProduccion(NumeroMarcajeInicio, NumeroMarcajeFinal, Parametros);
        return;
    }
    if (!AbrirEIniciarTabla(Marcaje) || !AbrirEIniciarTabla(Parte)) return;
    auto campo = [](TDataSet *t, const char *nombre) { return t->FieldByName(QString::fromLatin1(nombre)); };
    // Looks up the operation of whichever punch Marcaje stands on at that moment, so the table
    // must be positioned before each call.
    auto operacion = [&](TKRMQuery &q) {
        return TMDPresencia::PrimeraFila(q, QStringLiteral("SELECT * FROM OORDEN WHERE NumeroOrden = ")
                                  + QString::number(campo(Marcaje, "NumeroOrden")->AsInteger())
                                  + QStringLiteral(" AND NumeroSecuencia = ")
                                  + QString::number(campo(Marcaje, "NumeroSecuencia")->AsInteger()));
    };

    // A single punch opens its operation.
    if (NumeroMarcajeInicio == NumeroMarcajeFinal && Marcaje->FindKey({Variant(NumeroMarcajeFinal)})) {
        TKRMQuery oorden(this);
        // When the punch has no existing operation, control falls through to the ordinary path
        // with the same punch as start and end.
        if (operacion(oorden)) {
            if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion"));
            const TDateTime fecha = campo(Marcaje, "Fecha")->AsDateTime(), hora = SoloHora(campo(Marcaje, "Hora")->AsDateTime());
            // Start and end are the same instant, so the report opens the operation without any
            // elapsed time.
            MDProduccion->GenerarPartePorDefecto(campo(Marcaje, "CodigoOperario")->AsInteger(),
                                                 campo(Marcaje, "NumeroOrden")->AsInteger(),
                                                 campo(Marcaje, "NumeroSecuencia")->AsInteger(), fecha, hora, fecha, hora,
                                                 QStringLiteral("Iniciar Operacion"));
            return;
        }
    }

    // A start number of zero means the end punch stands alone and its times come from Parametros.
    const bool finalSolo = NumeroMarcajeInicio == 0 && NumeroMarcajeFinal != 0;
    TDateTime fechaInicio = 0, horaInicio = 0;
    if (!finalSolo) {
        if (!Marcaje->FindKey({Variant(NumeroMarcajeInicio)})) return;
        fechaInicio = std::floor(campo(Marcaje, "Fecha")->AsDateTime());
        horaInicio = SoloHora(campo(Marcaje, "Hora")->AsDateTime());
    }
    // Marcaje must rest on the end punch from here on, since the pieces, notes, process and copied
    // fields below are read from it.
    if (!Marcaje->FindKey({Variant(NumeroMarcajeFinal)})) return;
    const int operario = campo(Marcaje, "CodigoOperario")->AsInteger();
    TKRMQuery operarioQ(this);
    if (!TMDPresencia::PrimeraFila(operarioQ, QStringLiteral("SELECT Codigo, TarifaHoraria FROM OPERARIO WHERE Codigo = ")
                                    + QString::number(operario)))
        return;
    // Checked before anything is written, because every report needs this module for its posting.
    if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion"));
    const TDateTime fechaFinal = std::floor(campo(Marcaje, "Fecha")->AsDateTime());
    const TDateTime horaFinal = SoloHora(campo(Marcaje, "Hora")->AsDateTime());
    // The report of a lone end punch starts and ends at the punch itself; its duration comes only
    // from the parameters.
    if (finalSolo) {
        fechaInicio = fechaFinal;
        horaInicio = horaFinal;
    }

    // T is the time to share and TP the preparation time. TP stays zero for a pair of punches.
    double T = 0, TP = 0;
    if (finalSolo) {
        T = ConvertirTextoEnReal(ObtenerValorParametro(QStringLiteral("Tiempo"), Parametros).trimmed(), QString());
        TP = ConvertirTextoEnReal(ObtenerValorParametro(QStringLiteral("TiempoPreparacion"), Parametros).trimmed(), QString());
    } else {
        T = CalculaTiempoSegunCalendario(operario, fechaInicio, horaInicio, fechaFinal, horaFinal);
    }
    // Rounded before it is shared, so every share derives from the same two-decimal total.
    T = RedondearDecimales(2, T);

    TKRMQuery oorden(this);
    const bool hayOperacion = operacion(oorden);

    // The list of reports: the good pieces, then one per defect line.
    const QString observaciones = campo(Marcaje, "Observaciones")->AsString();
    // "Def:3/12;2/7" gives the list "0", "3/12", "2/7". The leading "0" stands for the good pieces
    // and adds no defects. Entries without a positive quantity are left out. Without the mark
    // there is a single report, carrying the punch's own defect count.
    const int marca = observaciones.indexOf(QLatin1String("Def:"));
    QStringList lista;
    if (marca >= 0) {
        lista << QStringLiteral("0");
        for (const QString &e : observaciones.mid(marca + 4).split(u';', Qt::SkipEmptyParts))
            if (Cantidad(e) > 0) lista << e.trimmed();
    } else {
        lista << campo(Marcaje, "PiezasDefectuosas")->AsString();
    }
    const double buenas = campo(Marcaje, "PiezasBuenas")->AsFloat();
    // The divisor for sharing the time: good pieces plus listed defects. With 5 good and the
    // defects 3 and 2, N is 10.
    double N = buenas;
    for (const QString &e : lista) N += Cantidad(e);

    QString proceso = campo(Marcaje, "CodigoProceso")->AsString().trimmed();
    // The punch's own process wins; the operation's is used only when the punch has none.
    if (proceso.isEmpty() && hayOperacion) proceso = oorden.FieldByName(QStringLiteral("CodigoProceso"))->AsString();
    TKRMQuery procesoQ(this);
    const bool hayProceso = !proceso.isEmpty()
                            && TMDPresencia::PrimeraFila(procesoQ, QStringLiteral("SELECT Codigo, TarifaCTS FROM PROCESO WHERE Codigo = ")
                                                         + Literal(proceso));
    // The report's flag is the reverse of the plans': a single control plan with PiezasContables
    // "SI" makes it "NO". With no operation or no such plan it stays "SI".
    bool contables = true;
    if (hayOperacion) {
        // CodigoGama may hold several plan codes separated by blanks, so each is looked up until
        // one decides.
        const QStringList gamas = oorden.FieldByName(QStringLiteral("CodigoGama"))->AsString().split(
            QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString &g : gamas) {
            TKRMQuery plan(this);
            if (TMDPresencia::PrimeraFila(plan, QStringLiteral("SELECT Codigo, PiezasContables FROM GCNTROL WHERE Codigo = ") + Literal(g))
                && plan.FieldByName(QStringLiteral("PiezasContables"))->AsString() == QLatin1String("SI")) {
                contables = false;
                break;
            }
        }
    }
    // The parameter table may be absent, closed or lack the field; each of these cases counts as
    // not assigning operator time.
    TKRMTable *parametrosProduccion = MDProduccion->Parametros;
    TField *asignar = parametrosProduccion && parametrosProduccion->Active()
                          ? parametrosProduccion->FindField(QStringLiteral("AsignarTiempoOperarioAuto"))
                          : nullptr;
    const bool tiempoOperario = asignar && asignar->AsString() == QLatin1String("SI");
    const bool preparacion = campo(Marcaje, "TipoMarcaje")->AsString() == QLatin1String("Final Preparacion");

    // Declared outside the try so that the catch block can still undo it.
    UnidadTrabajoServicio unidad;
    try {
        for (int i = 0; i < lista.size(); ++i) {
            Parte->Append();
            // Copies every field whose name exists in both tables. It must come first, because the
            // assignments below replace some of the copied values.
            for (TField *f : Marcaje->Fields())
                if (TField *destino = Parte->FindField(f->FieldName())) destino->SetValue(f->Value());
            campo(Parte, "CodigoOperario")->SetAsInteger(operario);
            campo(Parte, "NumeroParte")->SetAsInteger(0);
            campo(Parte, "CodigoProceso")->SetAsString(proceso);
            if (hayProceso) campo(Parte, "Tarifa")->SetAsFloat(procesoQ.FieldByName(QStringLiteral("TarifaCTS"))->AsFloat());
            campo(Parte, "TarifaOperario")->SetAsFloat(operarioQ.FieldByName(QStringLiteral("TarifaHoraria"))->AsFloat());
            campo(Parte, "Fecha")->SetAsDateTime(fechaInicio);
            // Reports of one pair start a second apart, as 08:00:00, 08:00:01 and 08:00:02, so
            // they differ in Hora.
            campo(Parte, "Hora")->SetAsDateTime(finalSolo ? horaInicio : horaInicio + i / 86400.0);
            campo(Parte, "FechaFinal")->SetAsDateTime(fechaFinal);
            campo(Parte, "HoraFinal")->SetAsDateTime(horaFinal);
            // An order of zero means none, so the copied zeros become nulls.
            if (campo(Marcaje, "NumeroOrden")->AsInteger() == 0) {
                campo(Parte, "NumeroOrden")->Clear();
                campo(Parte, "NumeroSecuencia")->Clear();
            }
            if (i == 0) {
                campo(Parte, "CantidadTerminada")->SetAsFloat(buenas);
                campo(Parte, "CantidadDefectuosas")->SetAsFloat(campo(Marcaje, "PiezasDefectuosas")->AsFloat());
                campo(Parte, "CantidadRecuperable")->SetAsFloat(campo(Marcaje, "PiezasRecuperables")->AsFloat());
            } else {
                // The copied incidence stays with the first report only; a defect report carries
                // just its quantity and type.
                campo(Parte, "CodigoIncidencia")->Clear();
                campo(Parte, "CantidadTerminada")->SetAsFloat(0);
                campo(Parte, "CantidadDefectuosas")->SetAsFloat(Cantidad(lista[i]));
                campo(Parte, "CantidadRecuperable")->SetAsFloat(0);
                campo(Parte, "CodigoTipoDefectuosas")->SetAsInteger(TipoDefecto(lista[i]));
            }
            campo(Parte, "PiezasContables")->SetAsString(contables ? QStringLiteral("SI") : QStringLiteral("NO"));
            if (hayOperacion) {
                campo(Parte, "CodigoComponente")->SetAsString(oorden.FieldByName(QStringLiteral("CodigoComponente"))->AsString());
                campo(Parte, "NumeroOperacion")->SetAsInteger(oorden.FieldByName(QStringLiteral("NumeroOperacion"))->AsInteger());
            }
            // Read back from the report, so one formula serves both the good pieces and the defect
            // lines.
            const double piezas = campo(Parte, "CantidadDefectuosas")->AsFloat() + campo(Parte, "CantidadTerminada")->AsFloat();
            // With T at 2 hours, 5 good pieces, defects 3 and 2, and the punch's own
            // PiezasDefectuosas at 0, the shares are 1.0, 0.6 and 0.4. With no pieces at all, the
            // report takes the whole of T, which also avoids dividing by zero.
            const double proporcion = N != 0 ? piezas / N * T : T;
            // After a "Final Preparacion" punch the elapsed time is preparation, so it is stored
            // whole and no execution time is set.
            if (preparacion) {
                campo(Parte, "TiempoPreparacion")->SetAsFloat(T);
            } else {
                campo(Parte, "TiempoPreparacion")->SetAsFloat(TP);
                campo(Parte, "TiempoEjecucion")->SetAsFloat(proporcion);
            }
            if (tiempoOperario) campo(Parte, "TiempoOperario")->SetAsFloat(proporcion);
            // The defect list has already become reports of its own, so the copied text is not
            // kept.
            if (marca >= 0) campo(Parte, "Observaciones")->Clear();
            try {
                Parte->Post();
            } catch (const std::exception &e) {
                // A key clash is recognised only by the text of the message; other errors go
                // straight to the outer handler.
                if (!QString::fromUtf8(e.what()).contains(QLatin1String("PRIMARY KEY"))) throw;
                // One more try a second later.
                TField *hora = campo(Parte, "Hora");
                // The record is still being edited after the failed post, so moving Hora one
                // second is enough to post again. A second failure undoes the whole transfer.
                hora->SetAsDateTime(hora->AsDateTime() + 1 / 86400.0);
                Parte->Post();
            }
            // Read again after posting, since the retry may have moved it and the production
            // module needs the stored value.
            const TDateTime hora = campo(Parte, "Hora")->AsDateTime();
            // A refusal here is turned into an exception, so reports already posted in this loop
            // are undone as well.
            if (!MDProduccion->ActualizarParte(operario, fechaInicio, hora, campo(Parte, "NumeroParte")->AsInteger()))
                throw EAbort(QStringLiteral("ActualizarParte"));
        }
        // A lone end punch is deleted once its reports exist, while a pair is kept and marked. The
        // punch is looked up again so that the deletion cannot hit another record.
        if (finalSolo) {
            if (!Marcaje->FindKey({Variant(NumeroMarcajeFinal)})) throw EAbort(QStringLiteral("MARCAJE"));
            Marcaje->Delete();
        } else {
            for (int numero : {NumeroMarcajeFinal, NumeroMarcajeInicio}) {
                if (!Marcaje->FindKey({Variant(numero)})) throw EAbort(QStringLiteral("MARCAJE"));
                Marcaje->Edit();
                campo(Marcaje, "TraspasadoProduccion")->SetAsString(QStringLiteral("SI"));
                Marcaje->Post();
            }
        }
        // A commit that reports failure is handled like any other error, so the method returns
        // normally only once the work is recorded.
        if (!unidad.Terminar(true)) throw EAbort(QStringLiteral("COMMIT"));
    } catch (const std::exception &e) {
        // EAbort carries its text in Message(); other exceptions give theirs through what().
        const QString motivo = dynamic_cast<const EAbort *>(&e) ? static_cast<const EAbort &>(e).Message()
                                                                : QString::fromUtf8(e.what());
        // Pending edits are dropped before the unit of work is undone, so neither table is left
        // holding an unposted record.
        if (Parte->State() != TDataSetState::dsBrowse && Parte->Active()) Parte->Cancel();
        if (Marcaje->State() != TDataSetState::dsBrowse && Marcaje->Active()) Marcaje->Cancel();
        unidad.Deshacer();
        // The tables still show rows that were just undone, so both are reloaded before the error
        // reaches the caller.
        TModuloDatos::RefrescarTabla(Parte);
        TModuloDatos::RefrescarTabla(Marcaje);
        throw EAbort(QStringLiteral("¡Parte no registrado!. Motivo: ") + motivo);
    }
}
