// TMDNominas: the footer of an arrears payslip. The month is recalculated with the arrears
// included in a temporary "Auxiliar" payslip (every line of the month's payslips and of the
// arrears payslip, the arrears' leave lines priced again from the regulatory bases), and the
// arrears payslip keeps what that recalculation adds to what the month's payslips declared.
// The whole run is one unit of work.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

#include <QSet>

using namespace nominas;

namespace {

QString Clave(int c, int a, int m)
{
    return QStringLiteral("CodigoOperario = ") + QString::number(c) + QStringLiteral(" AND Ano = ") + QString::number(a)
        + QStringLiteral(" AND Mes = ") + QString::number(m);
}

QString SentenciaNomina(int c, int a, int m, const QString &tipo)
{
    return QStringLiteral("SELECT * FROM NOMINA WHERE ") + Clave(c, a, m) + QStringLiteral(" AND TipoNomina = ") + Literal(tipo)
        + QStringLiteral(" ORDER BY CodigoOperario, Ano, Mes, TipoNomina");
}

QString SentenciaNominasMes(int c, int a, int m)
{
    return QStringLiteral("SELECT * FROM NOMINA WHERE ") + Clave(c, a, m) + QStringLiteral(" AND ((TipoNomina >= ")
        + Literal(QStringLiteral("1")) + QStringLiteral(" AND TipoNomina <= ") + Literal(QStringLiteral("9"))
        + QStringLiteral(") OR  (TipoNomina = ") + Literal(QStringLiteral("Extra"))
        + QStringLiteral(")) ORDER BY CodigoOperario, Ano, Mes, TipoNomina");
}

QString SentenciaLineas(int c, int a, int m, const QString &tipo, const QString &mas = QString())
{
    return QStringLiteral("SELECT * FROM LNOMINA WHERE ") + Clave(c, a, m) + QStringLiteral(" AND TipoNomina = ") + Literal(tipo) + mas
        + QStringLiteral(" ORDER BY CodigoOperario, Ano, Mes, TipoNomina, Linea");
}

void Sumar(TDataSet *d, const char *campo, double v)
{
    PonerNumero(d, campo, NumeroCampo(d, campo) + v);
}

const char *const kProrratas[] = {"ProrrataPagaAutomatica1", "ProrrataPagaAutomatica2", "ProrrataPagaAutomatica3",
                                  "ProrrataPagaAutomatica4", "ProrrataPagaAutomatica5", "ProrrataPagaManual1",
                                  "ProrrataPagaManual2",     "ProrrataPagaManual3",     "ProrrataPagaManual4",
                                  "ProrrataPagaManual5"};

// The bases of the month's payslips summed on the arrears payslip (the prorations apart).
const char *const kBasesMes[] = {"BaseBajaCC", "BaseBajaAT", "RemuneracionTotal", "ProrrataPE", "BaseTotalCotizacion", "BasePE",
                                 "BaseATNormalizada", "BaseTarifa", "BaseATEP", "BaseTarifaOperario", "BaseATEPOperario",
                                 "BaseIRPF", "BaseEspecie", "BaseHEE", "BaseHENE", "BasePSV"};
const char *const kDiasMes[] = {"DiasNoRetribuidos", "DiasDeVacaciones", "DiasILTEnfermedad", "DiasILTAccidente",
                                "DiasILTMaternidad"};

// The fields the auxiliary payslip passes to the arrears payslip (the prorations too).
const char *const kCopiados[] = {"RemuneracionTotal", "ProrrataPE", "BaseTotalCotizacion", "BasePE", "BaseATNormalizada",
                                 "BaseTarifa", "BaseATEP", "BaseTarifaOperario", "BaseATEPOperario", "BaseIRPF",
                                 "BaseEspecie", "BaseHEE", "BaseHENE", "BasePSV", "BaseBajaCC", "BaseBajaAT",
                                 "BaseILTEnfermedad", "BaseILTAccidente", "BaseILTMaternidad", "ImporteBonificacion60",
                                 "ImporReduccionCCExceptoIT", "BoniFormacionPresencial", "BoniFormacionADistancia",
                                 "BaseRegulacionCC", "BaseRegulacionAT", "DiasRegulacion"};
const char *const kTramos[] = {"ImporteExcesPrimerTramo", "ImporteExcesSegundoTramo", "ImporteExcesTercerTramo"};

} // namespace

void TMDNominas::SumarLineaAPie(TDataSet *Pie, const TDataSet *Linea)
{
    const double importe = NumeroCampo(Linea, "Importe");
    if (TextoCampo(Linea, "IntervieneSS") == QLatin1String("SI")) Sumar(Pie, "RemuneracionTotal", importe);
    if (TextoCampo(Linea, "IntervieneIRPF") == QLatin1String("SI")) Sumar(Pie, "BaseIRPF", importe);
    if (TextoCampo(Linea, "RetribucionEspecie") == QLatin1String("SI")) Sumar(Pie, "BaseEspecie", importe);
    const QString at = TextoCampo(Linea, "IntervieneAT");
    if (at == QLatin1String("SI") || at == QLatin1String("HEE") || at == QLatin1String("HENE")) {
        Sumar(Pie, "BaseATEP", importe);
        if (at == QLatin1String("HEE")) Sumar(Pie, "BaseHEE", importe);
        if (at == QLatin1String("HENE")) Sumar(Pie, "BaseHENE", importe);
    }
}

void TMDNominas::CalculoPieAtrasos(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                   bool RecalculoSubsidio, double PorcentajeAtrasos)
{
    if (!HayFila(SentenciaNomina(CodigoOperario, AnoActual, MesActual, QStringLiteral("Atrasos")))) {
        MensajeSegunSilencio(QStringLiteral("¡No se puede encontrar la nómina!"));
        return;
    }
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    // The auxiliary payslip rebuilt and the arrears payslip updated go together or not at all.
    const bool propia = !TransaccionEnCurso && !fGENEINIC->Database->InTransaction();
    if (propia && !fGENEINIC->IniciarTransaccion()) return;
    bool correcto = false;
    try {
        correcto = ReconstruirNominaAuxiliar(CodigoOperario, AnoActual, MesActual, PorcentajeAtrasos);
        if (correcto) AplicarDiferenciasAtrasos(CodigoOperario, AnoActual, MesActual, TipoNomina, RecalculoSubsidio);
    } catch (...) {
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        else ErrorEnTransaccion = true;
        for (TKRMTable *t : {Nomina, NominaAux, LNominaAux}) if (t->Active()) t->Refresh();
        throw;
    }
    if (propia) {
        if (correcto) fGENEINIC->FinalizarTransaccion();
        else fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else if (!correcto) {
        ErrorEnTransaccion = true;
    }
}

bool TMDNominas::ReconstruirNominaAuxiliar(int c, int a, int m, double PorcentajeAtrasos)
{
    const QString auxiliar = QStringLiteral("Auxiliar");
    auto atrasos = Consulta(this, SentenciaNomina(c, a, m, QStringLiteral("Atrasos")));
    if (!atrasos || atrasos->IsEmpty()) return false;
    atrasos->Edit();
    for (const char *f : kDiasMes) PonerNumero(atrasos.get(), f, 0);
    for (const char *f : kBasesMes) PonerNumero(atrasos.get(), f, 0);
    for (const char *f : kProrratas) PonerNumero(atrasos.get(), f, 0);
    for (const char *f : {"BaseRegulacionCC", "BaseRegulacionAT", "DeduccionPSV"}) PonerNumero(atrasos.get(), f, 0);
    atrasos->Post();

    auto mes = Consulta(this, SentenciaNominasMes(c, a, m));
    if (!mes) return false;
    for (mes->First(); !mes->Eof(); mes->Next()) {
        const QString tipo = TextoCampo(mes.get(), "TipoNomina");
        atrasos->Edit();
        if (tipo != QLatin1String("6") && tipo != QLatin1String("7"))
            for (const char *f : kDiasMes) Sumar(atrasos.get(), f, NumeroCampo(mes.get(), f));
        for (const char *f : kBasesMes) Sumar(atrasos.get(), f, NumeroCampo(mes.get(), f));
        for (const char *f : kProrratas) {
            const double v = NumeroCampo(mes.get(), f);
            Sumar(atrasos.get(), f, QLatin1String(f) == QLatin1String("ProrrataPagaManual1") ? RedondeoNomina(v * PorcentajeAtrasos / 100) : v);
        }
        atrasos->Post();
    }

    if (!EliminaNominaMes(c, a, m, auxiliar)) return false;
    NominaAux->Refresh();
    NominaAux->Append();
    ModuloDatos->CopiaCamposCoincidentes(atrasos.get(), NominaAux, QString(), QString());
    NominaAux->FieldByName(QStringLiteral("TipoNomina"))->SetAsString(auxiliar);
    for (const char *f : {"DiasDeAlta", "RemuneracionTotal", "ProrrataPE", "BaseIRPF", "BaseEspecie", "BaseHEE", "BaseHENE", "BasePSV",
                          "BaseILTEnfermedad", "BaseILTAccidente", "BaseILTMaternidad", "BaseBajaCC", "BaseBajaAT",
                          "BaseRegulacionCC", "BaseRegulacionAT", "DiasRegulacion", "DeduccionPSV"})
        PonerNumero(NominaAux, f, 0);
    NominaAux->Post();

    LNominaAux->Refresh();
    const auto copiarLinea = [&](const TDataSet *origen, int linea) {
        LNominaAux->Append();
        ModuloDatos->CopiaCamposCoincidentes(const_cast<TDataSet *>(origen), LNominaAux, QString(), QString());
        PonerNumero(LNominaAux, "Linea", linea);
        LNominaAux->FieldByName(QStringLiteral("TipoNomina"))->SetAsString(auxiliar);
    };

    // The numbers of the auxiliary lines: an arrears line keeps its own + 1000; a month line of
    // type t takes t × 100 + its own unless that number is taken or an arrears line's, then
    // the next free one from 2000 up.
    QSet<int> numerosAtrasos, numerosUsados;
    if (auto atrasosLineas = Consulta(this, SentenciaLineas(c, a, m, QStringLiteral("Atrasos"))))
        for (; !atrasosLineas->Eof(); atrasosLineas->Next())
            numerosAtrasos.insert(EnteroCampo(atrasosLineas.get(), QStringLiteral("Linea")) + 1000);
    int siguienteLibre = 2000;
    const auto numeroLineaMes = [&](int propio) {
        int numero = propio;
        if (numerosUsados.contains(numero) || numerosAtrasos.contains(numero)) {
            while (numerosUsados.contains(siguienteLibre) || numerosAtrasos.contains(siguienteLibre)) ++siguienteLibre;
            numero = siguienteLibre;
        }
        numerosUsados.insert(numero);
        return numero;
    };

    for (mes->First(); !mes->Eof(); mes->Next()) {
        const QString tipo = TextoCampo(mes.get(), "TipoNomina");
        NominaAux->Edit();
        if (tipo != QLatin1String("6") && tipo != QLatin1String("7") && tipo != QLatin1String("Atrasos"))
            for (const char *f : {"DiasDeAlta", "DiasRegulacion", "BaseRegulacionCC", "BaseRegulacionAT"})
                Sumar(NominaAux, f, NumeroCampo(mes.get(), f));
        if (tipo != QLatin1String("Extra")) {
            auto lineas = Consulta(this, SentenciaLineas(c, a, m, tipo, QStringLiteral(" AND NumeroConcepto <> 116")));
            for (; lineas && !lineas->Eof(); lineas->Next()) {
                copiarLinea(lineas.get(), numeroLineaMes(tipo.toInt() * 100 + EnteroCampo(lineas.get(), QStringLiteral("Linea"))));
                if (tipo == QLatin1String("2")) PonerNumero(LNominaAux, "DiasPE", 0);
                const int concepto = EnteroCampo(lineas.get(), QStringLiteral("NumeroConcepto"));
                const bool conPorcentaje = int(NumeroCampo(lineas.get(), "Porcentaje")) != 0;
                if ((concepto >= 101 && concepto <= 106) || ((concepto == 107 || concepto == 109) && conPorcentaje)) {
                    PonerNumero(LNominaAux, "Precio", 0);
                    PonerNumero(LNominaAux, "Importe", 0);
                }
                SumarLineaAPie(NominaAux, LNominaAux);
                LNominaAux->Post();
            }
        }
        NominaAux->Post();
    }

    // The arrears lines, their leave lines priced again. The bases found for a line with a
    // leave date serve the following lines without one.
    double baseCC = 0, baseAT = 0, mediaHE = 0;
    TDateTime ultimaBaja = 0;
    NominaAux->Edit();
    auto lineas = Consulta(this, SentenciaLineas(c, a, m, QStringLiteral("Atrasos")));
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        const TDataSet *l = lineas.get();
        const int linea = EnteroCampo(l, QStringLiteral("Linea"));
        const int concepto = EnteroCampo(l, QStringLiteral("NumeroConcepto"));
        const TDateTime fechaBaja = FechaCampo(l, QStringLiteral("FechaBaja"));
        copiarLinea(l, linea + 1000);
        LNominaAux->FieldByName(QStringLiteral("OrigenConcepto"))->SetAsString(QStringLiteral("X"));
        if (fechaBaja != 0) {
            baseCC = BuscaBaseReguladoraSSAtrasos(c, fechaBaja);
            baseAT = BuscaBaseReguladoraATAtrasos(c, fechaBaja);
        }
        const double cantidad = NumeroCampo(l, "Cantidad");
        const double porcentaje = NumeroCampo(l, "Porcentaje");
        if ((concepto == 101 || concepto == 104 || concepto == 107) && linea < 600) {
            PonerNumero(LNominaAux, "Precio", baseCC);
            if (porcentaje == 0) {
                if (NumeroCampo(l, "Importe") != 0) {
                    PonerNumero(LNominaAux, "Importe", RedondeoNomina(RedondeoNomina(baseCC * PorcentajeAtrasos / 100) * cantidad));
                    PonerNumero(LNominaAux, "Precio", 0);
                }
            } else {
                PonerNumero(LNominaAux, "Importe", RedondeoNomina(RedondeoNomina(baseCC * porcentaje / 100) * cantidad));
            }
        }
        if (fechaBaja != 0 && HayFila(QStringLiteral("SELECT 1 FROM BAJA WHERE CodigoOperario = ") + QString::number(c)
                                      + QStringLiteral(" AND ") + RangoFechas(QStringLiteral("FechaInicio"), fechaBaja, fechaBaja)))
            mediaHE = MediaHE12MesesAnteriores(EnteroCampo(l, QStringLiteral("CodigoOperario")), fechaBaja);
        if ((concepto == 102 || concepto == 105 || concepto == 108) && linea < 600) {
            // A failure pricing an accident line leaves it as priced so far.
            try {
                const double precio = BuscaBaseReguladoraATAtrasos(EnteroCampo(l, QStringLiteral("CodigoOperario")), fechaBaja) + mediaHE;
                PonerNumero(LNominaAux, "Precio", precio);
                PonerNumero(LNominaAux, "Importe", RedondeoNomina(RedondeoNomina(precio * porcentaje / 100) * cantidad));
            } catch (const std::exception &) {
            }
        }
        if (linea < 600 && concepto >= 101 && concepto <= 104) {
            const auto dias = [&](const QString &exclusiones, const QString &tipo) {
                return Numero(QStringLiteral("SELECT SUM(DiasDeCotizacion) FROM LTRAMOS WHERE ") + Clave(c, a, m) + exclusiones
                              + QStringLiteral(" AND Tipo LIKE ") + Literal(tipo) + QStringLiteral(" AND ")
                              + RangoFechas(QStringLiteral("FechaBaja"), fechaBaja, fechaBaja));
            };
            const QString sinAtrasos = QStringLiteral(" AND TipoNomina <> 'Atrasos' AND TipoNomina <> 'Auxiliar'");
            if (concepto == 101 || concepto == 104) {
                double d = dias(sinAtrasos + QStringLiteral(" AND TipoNomina <> '6'"), QStringLiteral("%Enfermedad%"));
                if (ultimaBaja == 0 && d == 0) d = NumeroCampo(NominaAux, "DiasILTEnfermedad");
                if (fechaBaja == ultimaBaja) d = 0;
                for (const char *f : {"BaseILTEnfermedad", "BaseBajaCC", "BaseBajaAT"}) Sumar(NominaAux, f, d * baseCC);
                ultimaBaja = fechaBaja;
            } else if (concepto == 102) {
                baseAT += mediaHE;
                double d = dias(sinAtrasos, QStringLiteral("%Accidente%"));
                if (fechaBaja == ultimaBaja) d = 0;
                Sumar(NominaAux, "BaseILTAccidente", d * baseAT);
                Sumar(NominaAux, "BaseBajaCC", d * baseCC);
                Sumar(NominaAux, "BaseBajaAT", d * baseAT);
                ultimaBaja = fechaBaja;
            } else if (concepto == 103) {
                const double d = dias(sinAtrasos, QStringLiteral("%Maternidad%"));
                Sumar(NominaAux, "BaseILTMaternidad", d * baseAT);
                Sumar(NominaAux, "BaseBajaCC", d * baseCC);
                Sumar(NominaAux, "BaseBajaAT", d * baseAT);
            }
        }
        SumarLineaAPie(NominaAux, LNominaAux);
        LNominaAux->Post();
    }
    NominaAux->Post();

    CalcularBases(c, a, m, auxiliar, PorcentajeAtrasos, 0, 0);
    BonificacionMayores60(c, a, m, auxiliar);
    PorReduccionCCExceptoIT(c, a, m, auxiliar);
    BonificacionERE(c, a, m, auxiliar);
    return true;
}

void TMDNominas::AplicarDiferenciasAtrasos(int c, int a, int m, const QString &TipoNomina, bool RecalculoSubsidio)
{
    auto atrasos = Consulta(this, SentenciaNomina(c, a, m, QStringLiteral("Atrasos")));
    auto auxiliar = Consulta(this, SentenciaNomina(c, a, m, QStringLiteral("Auxiliar")));
    if (!atrasos || atrasos->IsEmpty() || !auxiliar || auxiliar->IsEmpty()) return;
    TDataSet *n = atrasos.get();
    BuscaBasesYTipos(Base, a, m);
    n->Edit();
    for (const char *f : kCopiados) PonerNumero(n, f, NumeroCampo(auxiliar.get(), f));
    for (const char *f : kProrratas) PonerNumero(n, f, NumeroCampo(auxiliar.get(), f));
    PonerNumero(n, "ImporteBonificacion", 0);
    // The tranches of this run only: none of an earlier run survives.
    for (const char *f : kTramos) PonerNumero(n, f, 0);
    const double S = NumeroCampo(n, "BaseTotalCotizacion");
    const double T = NumeroCampo(n, "BaseTarifa");
    if (S > T && TextoCampo(n, "TipoCotizacion") != QLatin1String("Autonomo")) {
        const auto importes = TramosSolidaridad(S, T, {NumeroCampo(Base, "CotAdicSolidaridadTraTr1"), NumeroCampo(Base, "CotAdicSolidaridadTraTr2"),
                                                       NumeroCampo(Base, "CotAdicSolidaridadTraTr3")});
        for (int i = 0; i < 3; ++i) PonerNumero(n, kTramos[i], importes[i]);
    }
    n->Post();

    n->Edit();
    auto mes = Consulta(this, SentenciaNominasMes(c, a, m));
    for (; mes && !mes->Eof(); mes->Next()) {
        for (const char *f : kCopiados) Sumar(n, f, -NumeroCampo(mes.get(), f));
        for (const char *f : kProrratas) Sumar(n, f, -NumeroCampo(mes.get(), f));
        for (const char *f : kTramos) Sumar(n, f, -NumeroCampo(mes.get(), f));
        Sumar(n, "BaseILTMaternidad", -NumeroCampo(mes.get(), "BaseILTMaternidadParcial"));
    }
    if (NumeroCampo(n, "BaseILTEnfermedad") + NumeroCampo(n, "BaseILTAccidente") + NumeroCampo(n, "BaseILTMaternidad") != 0) {
        PonerNumero(n, "BaseATNormalizada", NumeroCampo(n, "BaseTotalCotizacion") + NumeroCampo(n, "BaseILTEnfermedad")
                                                 + NumeroCampo(n, "BaseILTAccidente") + NumeroCampo(n, "BaseILTMaternidad"));
        PonerNumero(n, "BaseTarifa", NumeroCampo(n, "BaseTotalCotizacion") + NumeroCampo(n, "BaseBajaCC"));
        PonerNumero(n, "BaseATEP", NumeroCampo(n, "BaseATNormalizada") + NumeroCampo(n, "BaseHEE") + NumeroCampo(n, "BaseHENE"));
        PonerNumero(n, "BaseTarifaOperario", NumeroCampo(n, "BaseTarifa"));
        PonerNumero(n, "BaseATEPOperario", NumeroCampo(n, "BaseATEP"));
    }
    n->Post();

    if (RecalculoSubsidio) {
        auto lineas = Consulta(this, SentenciaLineas(c, a, m, QStringLiteral("Atrasos")));
        for (; lineas && !lineas->Eof(); lineas->Next()) {
            TDataSet *l = lineas.get();
            const int concepto = EnteroCampo(l, QStringLiteral("NumeroConcepto"));
            if (concepto < 101 || concepto > 109 || NumeroCampo(l, "Importe") == 0) continue;
            const QString numero = QString::number(EnteroCampo(l, QStringLiteral("Linea")));
            const int clave = (QStringLiteral("1") + numero.left(3)).toInt();
            const QStringList aux = Leer(QStringLiteral("SELECT Precio, Importe FROM LNOMINA WHERE ") + Clave(c, a, m)
                                         + QStringLiteral(" AND TipoNomina = 'Auxiliar' AND Linea = ") + QString::number(clave))
                                        .PrimeraFila();
            if (aux.isEmpty()) continue;
            const double precioAux = ConvertirTextoEnReal(aux.value(0), QString());
            const double importeAux = ConvertirTextoEnReal(aux.value(1), QString());
            l->Edit();
            double precio = precioAux - NumeroCampo(l, "Precio");
            double importe = importeAux - NumeroCampo(l, "Importe");
            const QStringList pagado = Leer(QStringLiteral("SELECT Precio, Importe FROM LNOMINA   WHERE CodigoOperario = ") + QString::number(c)
                                            + QStringLiteral("   AND Ano = ") + QString::number(a) + QStringLiteral("   AND Mes = ")
                                            + QString::number(m) + QStringLiteral("   AND TipoNomina = '6'   AND Linea = ") + numero)
                                           .PrimeraFila();
            if (!pagado.isEmpty()) {
                precio -= ConvertirTextoEnReal(pagado.value(0), QString());
                importe -= ConvertirTextoEnReal(pagado.value(1), QString());
            }
            if (precio < 0 || importe < 0 || numero.toInt() > 700) precio = importe = 0;
            if (concepto > 108) {
                precio = precioAux - precio;
                importe = importeAux - importe;
            }
            PonerNumero(l, "Precio", precio);
            PonerNumero(l, "Importe", importe);
            l->Post();
        }
    }

    CerrarNominaAtrasos(c, a, m, TipoNomina);
}

void TMDNominas::CerrarNominaAtrasos(int c, int a, int m, const QString &TipoNomina)
{
    CalcularTiposEImportes(c, a, m, TipoNomina);
    Leer(QStringLiteral("UPDATE LNOMINA SET Importe = ") + ConvertirVariantEnTexto(Variant(NumeroCampo(Nomina, "DeduccionPSV")), QString())
         + QStringLiteral("  WHERE CodigoOperario = ") + QString::number(c) + QStringLiteral("  AND Ano = ") + QString::number(a)
         + QStringLiteral("  AND Mes = ") + QString::number(m) + QStringLiteral("  AND TipoNomina = 'Atrasos'  AND NumeroConcepto = 116"));
    CalcularLiquido(c, a, m, TipoNomina);
}
