// TfFACTFAC3: amounts and tax bases of a prepared invoice. The invoice's lines and charges are
// gathered first as contributions to pairs of VAT and surcharge percentages (in order of first
// appearance); an invoice with more than three pairs is refused before anything is computed, so
// the three bases always hold every amount. Each pair's slot then takes the invoice discounts
// and the financing surcharge; the bases, taxes and total are written into the TMPFactura row.
#include "sales/FACTFAC3.h"
#include "sales/FACTFAC3Campos.h"
#include "sales/FACTFAC3Cargos.h"
#include "sales/FACTFAC3Consultas.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "sales/Factmodu.h"
#include "sales/FactmoduTablasAbiertas.h"

#include <QList>
#include <QStringList>

#include <array>
#include <bit>

namespace {

// Where a contribution enters: a line (gross amount, discounts, surcharge), charges before or
// after the discounts, or a line numbered 9000 and above (outside discounts and surcharge).
enum class Aporte { Linea, CargoAntes, CargoDespues, LineaFuera };

struct Aportacion
{
    QString Clave;
    double Importe;
    double PorcentajeIVA;
    Aporte Tipo;
};

// The working slot of one pair.
struct Ranura
{
    double Base = 0, IVA = 0, Comercial = 0, Especial = 0, PPago = 0, Financiacion = 0;
};

constexpr int kMaximoBases = 3;
constexpr int kRanuras = 10;

// The pair's key: both percentages in their shortest text, joined by "/".
QString ClaveIVA(double IVA, double Rgo)
{
    return FloatToStr(IVA) + u'/' + FloatToStr(Rgo);
}

// The keys of the pairs: invoices repeat a few pairs, whose text is made once for the run (the
// percentages compared bit for bit, so that the text is the one ClaveIVA gives them, with the
// decimal separator it was made with).
class ClavesIVA
{
public:
    QString De(double IVA, double Rgo)
    {
        const quint64 iva = std::bit_cast<quint64>(IVA);
        const quint64 rgo = std::bit_cast<quint64>(Rgo);
        const QChar separador = FormatSettings.DecimalSeparator;
        QList<Par> &pares = Pares();
        for (const Par &p : std::as_const(pares))
            if (p.IVA == iva && p.Rgo == rgo && p.Separador == separador) return p.Clave;
        // A run meets a few pairs; any number of them keeps the list short.
        constexpr qsizetype kPares = 64;
        if (pares.size() >= kPares) pares.removeFirst();
        pares.append(Par{iva, rgo, separador, ClaveIVA(IVA, Rgo)});
        return pares.constLast().Clave;
    }

private:
    struct Par
    {
        quint64 IVA;
        quint64 Rgo;
        QChar Separador;
        QString Clave;
    };
    static QList<Par> &Pares()
    {
        thread_local QList<Par> pares;
        return pares;
    }
};

// The names of each base's fields (its VAT and surcharge percentages, base, VAT and surcharge
// amounts), made once.
const std::array<std::array<QString, 5>, kMaximoBases> &NombresCamposBase()
{
    static const std::array<std::array<QString, 5>, kMaximoBases> nombres = [] {
        std::array<std::array<QString, 5>, kMaximoBases> n;
        for (int i = 0; i < kMaximoBases; ++i) {
            const QString base = QString::number(i + 1);
            n[size_t(i)] = {QStringLiteral("PorcentajeIVA") + base, QStringLiteral("PorcentajeRgo") + base,
                            QStringLiteral("BaseImponible") + base, QStringLiteral("ImporteIVA") + base, QStringLiteral("ImporteRgo") + base};
        }
        return n;
    }();
    return nombres;
}

// The key's position in the invoice's pair list, -1 when absent.
int BuscarClaveIVA(const QStringList &Claves, const QString &Clave)
{
    return int(Claves.indexOf(Clave));
}

// NumeroAlbaran and Linea of the selection rows of the invoice (those its first two key
// columns hold for it, "*" and the number), in the order of the selection's key.
QList<QList<Variant>> FilasSeleccionFactura(TKRMTable *Seleccion, int Numero)
{
    const QStringList &clave = Seleccion->NombresCamposIndiceLista();
    if (clave.size() < 2) throw EDatabaseError(QStringLiteral("No se puede abrir ") + Seleccion->TableName());
    return facturacion::FilasTablaTrabajo(Seleccion,
                                          QStringLiteral("SELECT NumeroAlbaran, Linea FROM ") + Seleccion->TableName()
                                              + QStringLiteral(" WHERE ") + clave.at(0) + QStringLiteral(" = :Marca AND ") + clave.at(1)
                                              + QStringLiteral(" = :Numero ORDER BY ") + Seleccion->ListaOrdenacion(QStringLiteral("ASC")),
                                          {{QStringLiteral("Marca"), Variant(QStringLiteral("*"))}, {QStringLiteral("Numero"), Variant(Numero)}});
}

} // namespace

bool TfFACTFAC3::CalcularImportesFactura(const QString &Opciones)
{
    return CalcularImportesComun(Opciones, false);
}

bool TfFACTFAC3::CalcularImportesFacturaIVAIncluido(const QString &Opciones)
{
    return CalcularImportesComun(Opciones, true);
}

bool TfFACTFAC3::CalcularImportes(int NumeroFactura, const QString &Opciones)
{
    if (!TMPFactura->FindKey({Variant(NumeroFactura)})) return false;
    return ModalidadIVASerieFacturacion == QLatin1String("IVA Incluido") ? CalcularImportesFacturaIVAIncluido(Opciones)
                                                                          : CalcularImportesFactura(Opciones);
}

void TfFACTFAC3::DescartarFacturaPreparada(int NumeroFactura)
{
    const bool provisional = MDFacturacion
        && TextoCampoSiExiste(MDFacturacion->Parametros, QStringLiteral("ModalidadFacturacion")).contains(QLatin1String("Provisional"));
    EjecutarEnTablaTrabajo(TMPLAlbaran, QStringLiteral("DELETE FROM ") + NombreServidorTabla(TMPLAlbaran)
                                            + (provisional ? QStringLiteral(" WHERE NumeroFacturaProvisional = ")
                                                           : QStringLiteral(" WHERE NumeroFactura = "))
                                            + QString::number(NumeroFactura));
    TMPLAlbaran->Refresh();
    if (TMPFactura->FindKey({Variant(NumeroFactura)})) TMPFactura->Delete();
}

int TfFACTFAC3::DecimalesMonedaPreparada(int NumeroFactura, int CodigoMoneda)
{
    MonedaPreparada &m = MonedaFacturaPreparada;
    if (Preparando && m.Leida && m.Factura == NumeroFactura && m.Moneda == CodigoMoneda) return m.Decimales;
    const int decimales = ModuloDatosRequerido("TModuloDatos.DecimalesMoneda").DecimalesMoneda(CodigoMoneda);
    m = {Preparando, NumeroFactura, CodigoMoneda, decimales};
    return decimales;
}

bool TfFACTFAC3::CalcularImportesComun(const QString &Opciones, bool IVAIncluido, bool Grabar)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.DecimalesMoneda");
    try {
        TMPFactura->Edit();
    } catch (const std::exception &) {
        throw EAbort();
    }
    // The invoice row's columns, their places kept from one invoice to the next.
    thread_local facturacion::PosicionesLiterales posiciones;
    const auto campo = [this](const char *nombre) { return posiciones.Requerido(TMPFactura, nombre); };
    const int numero = campo("NumeroFactura")->AsInteger();
    const int decimales = DecimalesMonedaPreparada(numero, campo("CodigoMoneda")->AsInteger());
    const auto redondeo = [decimales](double v) { return RedondearDecimales(decimales, v); };

    const QString portesEnDtos = modulo.ValorParamGenerales(QStringLiteral("IncluirPortesEnDtosVenta"));
    const bool cascada = modulo.ValorParamGenerales(QStringLiteral("DtosCascadaVenta")) != QLatin1String("NO");
    const bool financiacionConIVA = modulo.ValorParamGenerales(QStringLiteral("IVARgoFinanciacionVenta")) == QLatin1String("SI");
    const bool ecologico = MDFacturacion
        && TextoCampoSiExiste(MDFacturacion->Parametros, QStringLiteral("TieneImpuestoEcologico")) == QLatin1String("SI");

    // Primary order without range; a table already so is not read again (the notes' rows are
    // read again one by one below).
    for (TKRMTable *t : {Albaran, TMPLAlbaran}) {
        if (!t->IndexName().isEmpty()) t->SetIndexName(QString());
        if (!t->Range().isEmpty()) t->CancelRange();
    }

    // The invoice's contributions, in the order the pairs take their slots: its rows of the
    // selection in the selection's order, read on the server without moving the selection.
    QList<Aportacion> lineas, cargos, fuera;
    ClavesIVA textosClaves;
    QList<int> albaranes;
    const TField *importeLinea = TMPLAlbaran->FindField(QStringLiteral("Importe"));
    const TField *ivaLinea = TMPLAlbaran->FindField(QStringLiteral("PorcentajeIVA"));
    const TField *rgoLinea = TMPLAlbaran->FindField(QStringLiteral("PorcentajeRgo"));
    const auto real = [](const TField *f) { return f ? f->AsFloat() : 0.0; };
    // The rows the preparation in progress walked stand for that read when they are whole.
    std::optional<QList<QList<Variant>>> recorridas = Preparando ? SeleccionRecorrida.De(numero) : std::nullopt;
    const QList<QList<Variant>> filas = recorridas ? *std::move(recorridas) : FilasSeleccionFactura(Temporal, numero);
    for (const QList<Variant> &fila : filas) {
        const int albaran = fila.value(0).toInt();
        const int linea = fila.value(1).toInt();
        if (albaran == 0) continue;
        if (linea == 0) {
            albaranes << albaran;
            continue;
        }
        if (linea > 8999 && !ecologico) continue;
        if (!TMPLAlbaran->FindKey({Variant(albaran), Variant(linea)})) continue;
        const double importe = real(importeLinea);
        if (importe == 0) continue;
        const double iva = real(ivaLinea);
        const double rgo = real(rgoLinea);
        (linea > 8999 ? fuera : lineas) << Aportacion{textosClaves.De(iva, rgo), importe, iva, linea > 8999 ? Aporte::LineaFuera : Aporte::Linea};
    }

    const bool cargosAntes = portesEnDtos == QLatin1String("SI");
    const bool cargosDespues = portesEnDtos == QLatin1String("NO") || portesEnDtos.isEmpty();
    if (cargosAntes || cargosDespues) {
        for (int albaran : albaranes) {
            // A note the preparation in progress read is not read again.
            facturacion::CargoAlbaran cargo;
            if (const facturacion::CargoAlbaran *preparado = Preparando ? CargosFacturaPreparada.De(numero, albaran) : nullptr)
                cargo = *preparado;
            else if (facturacion::BuscarRegistroActual(Albaran, {Variant(albaran)}))
                cargo = facturacion::CargoDe(Albaran);
            else
                continue;
            if (cargo.Importe == 0) continue;
            cargos << Aportacion{textosClaves.De(cargo.PorcentajeIVA, cargo.PorcentajeRgo), cargo.Importe, cargo.PorcentajeIVA,
                                 cargosAntes ? Aporte::CargoAntes : Aporte::CargoDespues};
        }
    }

    // The pairs in the order the calculation meets them; more than the invoice's bases: refused.
    QStringList claves;
    for (const QList<Aportacion> *grupo : {&lineas, &cargos, &fuera})
        for (const Aportacion &a : *grupo)
            if (BuscarClaveIVA(claves, a.Clave) < 0) claves << a.Clave;
    if (claves.size() > kMaximoBases) {
        TMPFactura->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡La factura ") + QString::number(numero)
                             + QStringLiteral(" tiene más de tres tipos de IVA y Recargo distintos (")
                             + claves.join(QStringLiteral(", ")) + QStringLiteral(") y no será facturada!"));
        DescartarFacturaPreparada(numero);
        return false;
    }
    static_assert(kMaximoBases <= kRanuras);
    std::array<Ranura, kRanuras> ranuras{};

    // Adds an amount to its pair's slot: whole without VAT, split into net and VAT with it.
    const auto sumar = [&](const Aportacion &a, bool despuesDeDtos) {
        Ranura &r = ranuras[size_t(BuscarClaveIVA(claves, a.Clave))];
        if (!IVAIncluido) {
            r.Base += a.Importe;
            return a.Importe;
        }
        const double v = a.PorcentajeIVA * a.Importe / (100 + a.PorcentajeIVA);
        double neto, iva;
        if (despuesDeDtos) {
            iva = redondeo(v);
            neto = redondeo(a.Importe - iva);
            iva = a.Importe - neto;
        } else {
            neto = redondeo(a.Importe - v);
            iva = redondeo(a.Importe - neto);
        }
        r.Base += neto;
        r.IVA += iva;
        return neto;
    };

    double bruto = 0;
    for (const Aportacion &a : lineas) bruto += sumar(a, false);
    for (const Aportacion &a : cargos)
        if (a.Tipo == Aporte::CargoAntes) sumar(a, false);

    const double pComercial = campo("DtoComercial")->AsFloat();
    const double pEspecial = campo("DtoEspecial")->AsFloat();
    const double pPPago = campo("DtoPPago")->AsFloat();
    const double pFinanciacion = campo("RgoFinanciacion")->AsFloat();
    for (Ranura &r : ranuras) {
        if (!IVAIncluido) {
            if (cascada) {
                r.Comercial = redondeo(r.Base * pComercial / 100);
                r.Base -= r.Comercial;
                r.Especial = redondeo(r.Base * pEspecial / 100);
                r.Base -= r.Especial;
                r.PPago = redondeo(r.Base * pPPago / 100);
                r.Base -= r.PPago;
            } else {
                r.Comercial = redondeo(r.Base * pComercial / 100);
                r.Especial = redondeo(r.Base * pEspecial / 100);
                r.PPago = redondeo(r.Base * pPPago / 100);
                r.Base -= r.Comercial + r.Especial + r.PPago;
            }
        } else if (cascada) {
            for (const auto &[porcentaje, dto] : {std::pair{pComercial, &r.Comercial}, std::pair{pEspecial, &r.Especial},
                                                   std::pair{pPPago, &r.PPago}}) {
                const double parteBase = redondeo(r.Base * porcentaje / 100);
                const double parteIVA = redondeo(r.IVA * porcentaje / 100);
                r.Base -= parteBase;
                r.IVA -= parteIVA;
                *dto = parteBase + parteIVA;
            }
        } else {
            const double base = r.Base, iva = r.IVA;
            for (double porcentaje : {pComercial, pEspecial, pPPago}) {
                r.Base -= redondeo(base * porcentaje / 100);
                r.IVA -= redondeo(iva * porcentaje / 100);
            }
            r.Comercial = redondeo((base + iva) * pComercial / 100);
            r.Especial = redondeo((base + iva) * pEspecial / 100);
            r.PPago = redondeo((base + iva) * pPPago / 100);
        }
    }

    for (const Aportacion &a : cargos)
        if (a.Tipo == Aporte::CargoDespues) sumar(a, true);

    for (Ranura &r : ranuras) {
        if (IVAIncluido && financiacionConIVA) {
            const double base = redondeo(r.Base * (100 + pFinanciacion) / 100);
            const double iva = redondeo(r.IVA * (100 + pFinanciacion) / 100);
            r.Financiacion = (base - r.Base) + (iva - r.IVA);
            r.Base = base;
            r.IVA = iva;
        } else {
            r.Financiacion = redondeo(r.Base * pFinanciacion / 100);
            if (!IVAIncluido && financiacionConIVA) r.Base += r.Financiacion;
        }
    }

    for (const Aportacion &a : fuera) sumar(a, false);

    const auto sumarCampo = [&](const char *nombre, double valor) {
        TField *f = campo(nombre);
        f->SetAsFloat(f->AsFloat() + valor);
    };
    double comercial = 0, especial = 0, ppago = 0, financiacion = 0;
    for (const Ranura &r : ranuras) {
        comercial += r.Comercial;
        especial += r.Especial;
        ppago += r.PPago;
        financiacion += r.Financiacion;
    }
    sumarCampo("ImporteBruto", bruto);
    sumarCampo("ImporteDtoComercial", comercial);
    sumarCampo("ImporteDtoEspecial", especial);
    sumarCampo("ImporteDtoPPago", ppago);
    sumarCampo("ImporteRgoFinanciacion", financiacion);

    // The fields of each base, found once.
    struct CamposBase
    {
        TField *PorcentajeIVA, *PorcentajeRgo, *BaseImponible, *ImporteIVA, *ImporteRgo;
    };
    std::array<CamposBase, kMaximoBases> camposBase;
    thread_local std::array<std::array<qsizetype, 5>, kMaximoBases> posicionesBase = [] {
        std::array<std::array<qsizetype, 5>, kMaximoBases> p;
        for (auto &base : p) base.fill(-1);
        return p;
    }();
    for (size_t n = 0; n < size_t(kMaximoBases); ++n) {
        const std::array<QString, 5> &nombres = NombresCamposBase().at(n);
        std::array<qsizetype, 5> &lugar = posicionesBase[n];
        const auto base = [&](size_t k) { return facturacion::CampoRequerido(TMPFactura, nombres[k], lugar[k]); };
        camposBase[n] = {base(0), base(1), base(2), base(3), base(4)};
    }
    for (int i = 0; i < claves.size(); ++i) {
        CamposBase &c = camposBase[size_t(i)];
        c.PorcentajeIVA->SetAsFloat(ConvertirTextoEnReal(claves.at(i).section(u'/', 0, 0), QString()));
        c.PorcentajeRgo->SetAsFloat(ConvertirTextoEnReal(claves.at(i).section(u'/', 1, 1), QString()));
        c.BaseImponible->SetAsFloat(ranuras[size_t(i)].Base);
    }
    double bases = 0, impuestos = 0;
    for (int n = 1; n <= kMaximoBases; ++n) {
        CamposBase &c = camposBase[size_t(n - 1)];
        const double base = c.BaseImponible->AsFloat();
        if (IVAIncluido) {
            c.ImporteIVA->SetAsFloat(n <= claves.size() ? ranuras[size_t(n - 1)].IVA : 0);
            c.ImporteRgo->SetAsFloat(0);
        } else {
            c.ImporteIVA->SetAsFloat(redondeo(base * c.PorcentajeIVA->AsFloat() / 100));
            c.ImporteRgo->SetAsFloat(redondeo(base * c.PorcentajeRgo->AsFloat() / 100));
        }
        bases += base;
        impuestos += c.ImporteIVA->AsFloat() + c.ImporteRgo->AsFloat();
    }
    if (!IVAIncluido)
        campo("ImporteRetencionIRPF")
            ->SetAsFloat(redondeo(bases * campo("PorcentajeRetencionIRPF")->AsFloat() / 100));

    if (financiacionConIVA) {
        campo("TotalFactura")->SetAsFloat(bases + impuestos);
    } else {
        const double recargo = campo("ImporteRgoFinanciacion")->AsFloat();
        campo("TotalFactura")->SetAsFloat(bases + impuestos + recargo);
        if (recargo != 0) {
            // The surcharge goes to a base without VAT: an empty one, or one whose VAT is 0.
            bool colocado = false;
            for (int n = 1; n <= kMaximoBases && !colocado; ++n) {
                TField *base = camposBase[size_t(n - 1)].BaseImponible;
                if (base->AsFloat() == 0) {
                    base->SetAsFloat(recargo);
                    colocado = true;
                } else if (camposBase[size_t(n - 1)].ImporteIVA->AsFloat() == 0) {
                    base->SetAsFloat(base->AsFloat() + recargo);
                    colocado = true;
                }
            }
            if (!colocado) MensajeSegunSilencio(QStringLiteral("¡ No hay suficientes bases para registrar el documento !"));
        }
    }

    AsignarCausasFiscalesFactura(Opciones);
    if (!Grabar) return true;
    try {
        TMPFactura->Post();
    } catch (const std::exception &) {
        if (TMPFactura->State() != TDataSetState::dsBrowse) TMPFactura->Cancel();
        throw EAbort();
    }
    return true;
}
