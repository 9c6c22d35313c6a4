// The fiscal invoice model of a sales invoice (FACTURA row with its customer) or of an
// issued-invoice book entry (EMITIDA row with its account).
#include "fiscal/CFACMODU.h"

#include "accounting/Contmodu.h"
#include "sales/Factmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace {

// One VAT group: a pair of VAT and surcharge rates with its converted amounts.
struct Grupo
{
    // The two rates as text, such as "21/5.2"; slots with the same text are merged into one group.
    QString clave;
    double base = 0, iva = 0, rgo = 0, porcentajeIVA = 0, porcentajeRgo = 0;
};

// An absent field and a null one both read as empty text, so the same code can ask a FACTURA row
// and an EMITIDA row for fields that just one of them has.
QString Texto(TDataSet *q, const QString &campo)
{
    const TField *f = q->FindField(campo);
    return !f || f->IsNull() ? QString() : f->AsString();
}

// Gives 0 for an absent or null field. GetFacturaFiscal has a parameter of the same name that
// hides this function, hence the "::" in its calls.
double Numero(TDataSet *q, const QString &campo)
{
    const TField *f = q->FindField(campo);
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

// The date 0 stands for "no date", which is also the default of the model's date fields.
TDateTime Fecha(TDataSet *q, const QString &campo)
{
    const TField *f = q->FindField(campo);
    return !f || f->IsNull() ? 0 : f->AsDateTime();
}

// Doubling the inner quotes keeps the text one SQL literal: O'Neil becomes 'O''Neil'.
QString Literal(const QString &texto)
{
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The shortest text that reads back as the same number: 21 gives "21", 5.2 gives "5.2" and 0 gives
// "0". Group keys are compared as text, so equal rates must give equal text.
QString Corto(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// The comparison is exact, so callers trim the series function first.
bool EsSimplificada(const QString &funcion)
{
    return funcion == QLatin1String("Facturas Simplificadas") || funcion == QLatin1String("Facturas Autoencadenadas");
}

QString SinParentesis(const QString &texto)
{
    // The match is lazy, so "12 (a), 13 (b)" becomes "12 , 13 "; a greedy one would remove
    // everything from the first "(" to the last ")" and lose the 13.
    static const QRegularExpression parentesis(QStringLiteral("\\(.*?\\)"));
    return QString(texto).remove(parentesis);
}

// NumSerie and NumFactura of a number that is not a third party's: the series when above 0,
// and the number without the first occurrence of the series text it begins with.
void NumeroConSerie(TCabecera &c, const QString &numero, int serie)
{
    // With series 5, the number "500012" gives NumSerie "5" and NumFactura "00012"; with series 0,
    // NumSerie is empty and the number stays whole.
    c.NumSerie = serie > 0 ? QString::number(serie) : QString();
    c.NumFactura = numero;
    if (serie > 0 && numero.startsWith(c.NumSerie)) c.NumFactura = numero.mid(c.NumSerie.size());
}

// Query answers come as rows separated by CRLF with columns separated by "|"; an empty answer
// gives empty text, which callers use as "no row".
QString PrimeraColumna(const QString &respuesta)
{
    return respuesta.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed();
}

} // namespace

// Builds the model from the current row of Query in steps whose order matters: the series function
// decides the simplified flag, that flag decides whether a recipient is filled in, and the
// recipient and the operation date then shape the breakdown. EsContable chooses between the book
// entry's fields and the sales invoice's. Null means there is no row to read; ENoDisponible is
// thrown when a module whose method has to be called is not set.
std::unique_ptr<TFacturaFiscal> TMDCFactura::GetFacturaFiscal(TDataSet *Query, bool EsServicio, bool EsContable, int Numero)
{
    // 1.
    if (!Query || !Query->Active() || Query->IsEmpty()) return nullptr;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
    TModuloDatos &modulo = *ModuloDatos;
    // One rate converts all the amounts of this row; corrected invoices are converted further down
    // with their own rate.
    const double cambio = ::Numero(Query, QStringLiteral("Cambio"));
    const auto convertido = [&](double v) { return modulo.ValorAlCambio(v, cambio, QString()); };
    const auto texto = [&](const char *c) { return Texto(Query, QString::fromLatin1(c)); };
    const auto recortado = [&](const char *c) { return Texto(Query, QString::fromLatin1(c)).trimmed(); };
    const auto numero = [&](const char *c) { return ::Numero(Query, QString::fromLatin1(c)); };
    auto f = std::make_unique<TFacturaFiscal>();

    // 2. VAT groups, the non-subject slot left out; 3. zero-rate groups first.
    const int nBaseNoSujeta = int(numero("NBaseNoSujeta"));
    std::vector<Grupo> grupos;
    // A slot counts when its base or its VAT is not 0. NBaseNoSujeta names the slot, 1 to 3, that
    // holds the non-subject base; 0 leaves no slot out.
    for (int n = 1; n <= 3; ++n) {
        const QString s = QString::number(n);
        const double base = ::Numero(Query, QStringLiteral("BaseImponible") + s);
        const double iva = ::Numero(Query, QStringLiteral("ImporteIVA") + s);
        if ((base == 0 && iva == 0) || n == nBaseNoSujeta) continue;
        const double piva = ::Numero(Query, QStringLiteral("PorcentajeIVA") + s);
        const double prgo = ::Numero(Query, QStringLiteral("PorcentajeRgo") + s);
        const QString clave = Corto(piva) + u'/' + Corto(prgo);
        // Slots with equal rates add up: two slots at 21/0 with bases 100 and 50 and a rate that
        // changes nothing end as one group of 150. Each amount is converted before it is added.
        auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &x) { return x.clave == clave; });
        // The insertion may move the vector's storage, so g is taken again from its result.
        if (g == grupos.end()) g = grupos.insert(grupos.end(), Grupo{clave});
        g->base += convertido(base);
        g->iva += convertido(iva);
        g->rgo += convertido(::Numero(Query, QStringLiteral("ImporteRgo") + s));
        g->porcentajeIVA = piva;
        g->porcentajeRgo = prgo;
    }
    // Moves a zero-rate group to the front and shifts those before it one place back: 21/5.2, 0/0,
    // 10/1.4 becomes 0/0, 21/5.2, 10/1.4. The slash in the prefix keeps a rate such as 0.5 from
    // matching.
    for (size_t i = 0; i < grupos.size(); ++i)
        if (grupos[i].clave.startsWith(QLatin1String("0/"))) std::rotate(grupos.begin(), grupos.begin() + i, grupos.begin() + i + 1);

    // 4. Series.
    const int serie = modulo.GetSerie(Numero, QStringLiteral("Facturas"));
    const QString funcionSerie = modulo.GetFuncionSerie(serie).trimmed();

    // 5. Recipient identification.
    QString residencia = recortado("ClaveIdPaisResidencia");
    // A customer without a residence key is taken as "1", the key that makes the identifier a NIF.
    if (residencia.isEmpty()) residencia = QStringLiteral("1");
    QString pais = TModuloDatos::GetCodigoPaisISO(recortado("CodigoPais")).trimmed();
    if (pais.isEmpty()) pais = QStringLiteral("ES");
    QString identificador = recortado("CIF");
    // A book entry may have no identifier of its own; the account's is then used.
    if (EsContable && identificador.isEmpty()) identificador = recortado("CIFCuenta");
    // At most one of nif and extranjero has text, and step 8 chooses the form of identification by
    // whether nif is empty.
    const QString nif = residencia == QLatin1String("1") ? identificador : QString();
    const QString extranjero = residencia == QLatin1String("1") ? QString() : identificador;

    // 6. Simplified invoice.
    const QString rectificada = texto("NumeroFacturaRectificada");
    bool simplificada = EsSimplificada(funcionSerie);
    // A corrective invoice is also simplified when the first invoice it corrects belongs to a
    // simplified series: for "1200 (x), 1201" the series of 1200 decides. A text that is not a
    // number converts to 0.
    if (!simplificada && funcionSerie == QLatin1String("Facturas Rectificativas") && !rectificada.trimmed().isEmpty()) {
        const int primera = SinParentesis(rectificada).section(u',', 0, 0).trimmed().toInt();
        simplificada = EsSimplificada(modulo.GetFuncionSerie(modulo.GetSerie(primera, QStringLiteral("Facturas"))).trimmed());
    }
    f->Cabecera.EsFacturaSimplificada = simplificada;

    // 7. Issuer.
    const QString empresa = modulo.GetDatosEmpresaContable(Numero);
    f->Emisor.NIF = ObtenerValorParametro(QStringLiteral("CIF"), empresa);
    f->Emisor.Nombre = ObtenerValorParametro(QStringLiteral("RazonSocial"), empresa);

    // 8. Recipient.
    const QString causaExencion = recortado("CausaExencion");
    // A simplified invoice keeps an empty recipient, so the recipient tests of step 18 do not hold
    // for it.
    if (!simplificada) {
        TSujeto &d = f->Destinatario;
        if (!nif.isEmpty()) {
            // Cause E5 needs the identifier together with its country, so the NIF goes into IdOtro
            // and the NIF field stays empty.
            if (causaExencion == QLatin1String("E5")) d.IdOtro.reset(new TIdOtro{pais, QStringLiteral("02"), nif});
            else d.NIF = nif;
        } else {
            // The type is the residence key with a 0 before it, "3" giving "03", and the
            // identifier is cut to 20 characters.
            d.IdOtro.reset(new TIdOtro{pais, u'0' + residencia, extranjero.left(20)});
        }
        if (EsContable) {
            // The first name that is not empty wins: the entry's own, then the account's business
            // name, then the account's title.
            for (const char *c : {"Nombre", "RazonSocialCuenta", "TituloCuenta"}) {
                d.Nombre = recortado(c);
                if (!d.Nombre.isEmpty()) break;
            }
        } else {
            d.Nombre = recortado("RazonSocial");
            if (d.Nombre.isEmpty()) d.Nombre = recortado("Nombre");
            d.CodPostal = texto("CodigoPostal");
            d.Direccion = texto("Direccion");
        }
    }

    // 9. Third party or own numbering; 10. dates.
    f->EsEmitidaPorTerceros = recortado("EsFacturaTerceros") == QLatin1String("SI");
    // A third party's number is taken whole, and NumSerie stays empty because the series belongs
    // to this company's own numbering.
    if (f->EsEmitidaPorTerceros) f->Cabecera.NumFactura = texto("NumeroFacturaAuxiliar").trimmed();
    else NumeroConSerie(f->Cabecera, recortado(EsContable ? "NumeroDocumento" : "NumeroFactura"), serie);
    f->Cabecera.FechaExpedicion = Fecha(Query, QStringLiteral("Fecha"));
    if (!EsContable) f->Cabecera.HoraExpedicion = Fecha(Query, QStringLiteral("Hora"));

    // 11. Corrected invoices.
    const int ejercicio = int(numero("Ejercicio"));
    // Rectificada stays null for an invoice that corrects none.
    if (!rectificada.trimmed().isEmpty()) {
        auto r = std::make_unique<TRectificada>();
        r->Codigo = recortado("ClaveTipoFactura");
        // "I" is a correction by differences; any other value of the field, an empty one included,
        // counts as "S".
        r->Tipo = recortado("TipoFacturaRectificativa") == QLatin1String("Diferencias") ? QStringLiteral("I") : QStringLiteral("S");
        // Notes in parentheses go first, since a comma inside one would otherwise split a
        // reference: "1200 (a, b),1201" gives 1200 and 1201.
        const QStringList referencias = QuitarLineasVacias(SinParentesis(rectificada).replace(u',', QStringLiteral("\r\n")))
                                            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The column order is fixed by the reading below: 0 date, 1 bases, 2 VAT, 3 surcharge, 4
        // exchange rate.
        const QString sumas = QStringLiteral("SELECT Fecha,        (BaseImponible1 + BaseImponible2 + BaseImponible3) AS BaseRectificada, "
                                             "       (ImporteIVA1 + ImporteIVA2 + ImporteIVA3) AS CuotaRectificada, "
                                             "       (ImporteRgo1 + ImporteRgo2 + ImporteRgo3) AS RecargoRectificada,        Cambio ");
        for (const QString &bruta : referencias) {
            const QString ref = bruta.trimmed();
            if (ref.isEmpty()) continue;
            QString sql;
            int ejercicioRef = ejercicio;
            QString numeroRef = ref;
            // A sales invoice is sought by its number alone. A book reference with "/" carries its
            // own year, so year and number are taken out of it; one without "/" is sought by
            // number in any year, and the first row found is used.
            if (!EsContable) {
                sql = sumas + QStringLiteral("  FROM FACTURA   WHERE NumeroFactura = ") + Literal(ref);
            } else if (ref.contains(u'/')) {
                ejercicioRef = TMDContabilidad::GetValorCampoFraRectificada(QStringLiteral("Ejercicio"), ref, ejercicio).toInt();
                numeroRef = TMDContabilidad::GetValorCampoFraRectificada(QStringLiteral("NumeroFacturaRectificada"), ref, ejercicio);
                sql = sumas + QStringLiteral("  FROM EMITIDA   WHERE Ejercicio = ") + QString::number(ejercicioRef) +
                      QStringLiteral("    AND NumeroDocumento = ") + numeroRef;
            } else {
                sql = sumas + QStringLiteral("  FROM EMITIDA   WHERE NumeroDocumento = ") + Literal(ref);
            }
            const QStringList v = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString())
                                      .section(QStringLiteral("\r\n"), 0, 0)
                                      .split(u'|');
            TDetalleRectificada d;
            // QStringList::value gives empty text past the end, so a reference that was not found
            // leaves the date at 0 and does not fail.
            d.Cabecera.FechaExpedicion = StrToDateTimeDef(v.value(0).trimmed(), 0);
            if (r->Tipo == QLatin1String("S")) {
                // The corrected invoice may have had another exchange rate, so its own converts
                // its sums.
                const double cambioRef = ConvertirTextoEnReal(v.value(4).trimmed(), QString());
                const auto importe = [&](int i) { return modulo.ValorAlCambio(ConvertirTextoEnReal(v.value(i).trimmed(), QString()), cambioRef, QString()); };
                d.Base = importe(1);
                d.Cuota = importe(2);
                d.Recargo = importe(3);
                r->BaseRectificada += d.Base;
                r->CuotaRectificada += d.Cuota;
                r->RecargoRectificada += d.Recargo;
            }
            NumeroConSerie(d.Cabecera, ref, modulo.GetSerie(ref.toInt(), QStringLiteral("Facturas")));
            // As with the invoice itself, a third party's corrected invoice is known by its
            // auxiliary number, which replaces the one just set. For a book reference without "/",
            // ejercicioRef is still the year of this entry.
            if (f->EsEmitidaPorTerceros) {
                const QString auxiliar =
                    EsContable ? QStringLiteral("SELECT NumeroFacturaAuxiliar FROM EMITIDA   WHERE Ejercicio = ")
                                     + Literal(QString::number(ejercicioRef)) + QStringLiteral("    AND NumeroDocumento = ") + Literal(numeroRef)
                               : QStringLiteral("SELECT NumeroFacturaAuxiliar FROM FACTURA   WHERE NumeroFactura = ") + Literal(d.Cabecera.NumFactura);
                d.Cabecera.NumFactura = PrimeraColumna(TModuloDatos::EjecutarSentenciaSQL(auxiliar, QStringLiteral("Database"), QString()));
            }
            r->Detalle.push_back(std::move(d));
        }
        f->Rectificada = std::move(r);
    }

    // 12. Operation date.
    TDateTime fechaOperacion = 0;
    // The local date is kept besides the model's because step 18 tests it: a book entry whose
    // operation date equals its issue date leaves Datos.FechaOperacion at 0 but still has a date
    // to compare.
    if (EsContable) {
        fechaOperacion = Fecha(Query, QStringLiteral("FechaOperacion"));
        if (fechaOperacion > 0 && fechaOperacion != f->Cabecera.FechaExpedicion) f->Datos.FechaOperacion = fechaOperacion;
    } else {
        if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.FechaUltimaOperacion"));
        fechaOperacion = MDFacturacion->FechaUltimaOperacion(Numero, QString());
        f->Datos.FechaOperacion = fechaOperacion;
    }

    // 13. Description and lines.
    if (EsContable) {
        f->Datos.Descripcion = texto("DescripcionOperacion");
        // A description made of blanks counts as missing, and one is then obtained from the
        // accounting entry of the same year.
        if (f->Datos.Descripcion.trimmed().isEmpty()) {
            if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.GetDescripcionOperacion"));
            f->Datos.Descripcion = MDContabilidad->GetDescripcionOperacion(ejercicio, int(numero("NumeroAsiento")), QStringLiteral("Ventas"), 500);
        }
    } else {
        // Each text is followed by a comma, so lines "Mesa" and "Silla" give "Mesa,Silla,". The
        // same pass fills Detalle, so both keep the order of the lines.
        for (const TLineaDetalleTicketBAI &l : GetLineasDetalleParaTicketBAI(Numero, QString())) {
            f->Datos.Descripcion += l.Descripcion + u',';
            f->Datos.Detalle.push_back({l.Descripcion, l.Cantidad, l.PrecioSinIVA, l.ImporteDescuentoSinIVA, l.ImporteTotalConIVA});
        }
    }

    // 14. Base at cost; 15. totals.
    const QString origen = recortado("Origen");
    // Groups at a zero VAT rate do not count towards the base at cost.
    if (origen == QLatin1String("REGE"))
        for (const Grupo &g : grupos)
            if (g.porcentajeIVA != 0) f->Datos.BaseImponibleACoste += g.base;
    const double baseNoSujeta =
        nBaseNoSujeta > 0 ? convertido(::Numero(Query, QStringLiteral("BaseImponible") + QString::number(nBaseNoSujeta))) : 0;
    if (!EsContable) {
        f->Datos.ImporteTotal = convertido(numero("TotalFactura"));
        f->Datos.RetencionSoportada = convertido(numero("ImporteRetencionIRPF"));
    } else {
        // For these origins the total leaves out VAT and surcharge: a group of base 100, VAT 21
        // and surcharge 5.2 adds 100 here and 126.2 for other origins. The non-subject base is
        // added in both cases, as it was kept out of the groups.
        const bool soloBases = QStringList{QStringLiteral("Intracomunitario"), QStringLiteral("Inversion SP"), QStringLiteral("Autofactura"),
                                           QStringLiteral("Plaza-Exenta"), QStringLiteral("Intracomunitario SP")}
                                   .contains(origen);
        for (const Grupo &g : grupos) f->Datos.ImporteTotal += soloBases ? g.base : g.base + g.iva + g.rgo;
        f->Datos.ImporteTotal += baseNoSujeta;
    }

    // 16. and 17. The regime key.
    const QString regimen = MDContabilidad && MDContabilidad->Parametros && MDContabilidad->Parametros->FindField(QStringLiteral("RegimenIva"))
                                ? MDContabilidad->Parametros->FindField(QStringLiteral("RegimenIva"))->AsString().trimmed()
                                : QString();
    // A reference into the model: the chain below sets a first key, and the block after it may
    // overwrite that key.
    QString &clave = f->Datos.Clave;
    // The first condition that holds wins, so the series comes before the company's regime, and
    // the regime before the origin of the invoice.
    if (funcionSerie == QLatin1String("Facturas Clave R.Especial 15")) clave = QStringLiteral("15");
    else if (regimen == QLatin1String("Recargo de Equivalencia")) clave = QStringLiteral("51");
    else if (regimen == QLatin1String("Simplificado")) clave = QStringLiteral("52");
    else if (origen == QLatin1String("Plaza-Exenta")) clave = QStringLiteral("08");
    else if (origen == QLatin1String("REGE")) clave = QStringLiteral("06");
    else if (origen == QLatin1String("Extracomunitario")) clave = nBaseNoSujeta <= 0 ? QStringLiteral("02") : QStringLiteral("01");
    else if (origen == QLatin1String("Extracomunitario SP")) clave = QStringLiteral("01");
    else if (origen == QLatin1String("Nacional") && causaExencion == QLatin1String("E3")) clave = QStringLiteral("02");
    else if (recortado("VentanillaUnicaIVA") == QLatin1String("SI")) clave = QStringLiteral("17");
    else if (recortado("ClaveRegimenIVA") == QLatin1String("19")) clave = QStringLiteral("19");
    else clave = QStringLiteral("01");
    if (EsContable) {
        // Cash accounting replaces whatever key the chain chose, and the test for a rental is then
        // not made.
        if (recortado("IvaCaja") == QLatin1String("SI")) {
            clave = QStringLiteral("07");
        } else if (recortado("TipoFuncionCuenta") == QLatin1String("Arrendamiento") && !recortado("SituacionInmuebleCuenta").isEmpty()) {
            const QString cuentaIRPF = MDContabilidad && MDContabilidad->Parametros
                                           ? Texto(MDContabilidad->Parametros, QStringLiteral("CodigoCuentaHPAcreedIRPF")).trimmed()
                                           : QString();
            // Looks for a line of this accounting entry on the withholding account; finding one
            // gives key 11, finding none gives 12.
            const QString fila = TModuloDatos::EjecutarSentenciaSQL(
                QStringLiteral("SELECT CodigoCuenta FROM APUNTE WHERE NumeroAsiento = ") + QString::number(int(numero("NumeroAsiento")))
                    + QStringLiteral("  AND Ejercicio = ") + QString::number(ejercicio) + QStringLiteral("  AND CodigoCuenta = ") + Literal(cuentaIRPF),
                QStringLiteral("Database"), QString());
            clave = PrimeraColumna(fila).isEmpty() ? QStringLiteral("12") : QStringLiteral("11");
        }
    } else if (regimen == QLatin1String("IVA de Caja") && origen == QLatin1String("Nacional")) {
        clave = QStringLiteral("07");
    } else if (!recortado("ClaveRegimenIVA").isEmpty()) {
        // On a sales invoice, a key stored in the row replaces the chain's result, unless the cash
        // accounting case above has already applied.
        clave = recortado("ClaveRegimenIVA");
    }

    // 18. to 20. The breakdown.
    const bool porOperacion = origen.contains(QLatin1String("Intracomunitario")) || origen.contains(QLatin1String("Extracomunitario"))
                              || f->Destinatario.IdOtro || f->Destinatario.NIF.startsWith(u'N');
    const TDateTime corte = EncodeDate(2024, 10, 1);
    // The leading space matters: "Inversion SP" and "Intracomunitario SP" match, a plain
    // "Intracomunitario" does not.
    const bool inversion = origen.contains(QLatin1String(" SP"));
    auto desglose = std::make_unique<TDesglose>();
    // Without groups Sujeta stays null, as when the whole invoice is non-subject.
    if (!grupos.empty()) {
        desglose->Sujeta = std::make_unique<TSujeta>();
        TSujeta &s = *desglose->Sujeta;
        for (const Grupo &g : grupos) {
            // A group is exempt only if it has a base, no VAT and a cause, and the operation is
            // not earlier than corte. An invoice of type R2 or with reverse charge has no exempt
            // group. A missing operation date is 0, which is before corte.
            const bool exenta = g.base != 0 && g.iva == 0 && !causaExencion.isEmpty() && fechaOperacion >= corte
                                && recortado("ClaveTipoFactura") != QLatin1String("R2") && !inversion;
            if (exenta) {
                s.Exenta.reset(new TExenta{causaExencion, g.base});
                continue;
            }
            // Created at the first group that is not exempt, so it stays null when all are exempt.
            // The type depends on the invoice, not on the group, so one value serves them all.
            if (!s.NoExenta) s.NoExenta.reset(new TNoExenta{inversion ? QStringLiteral("S2") : QStringLiteral("S1"), {}});
            TDetalleNoExenta d{g.base, g.porcentajeIVA, g.iva, 0, 0};
            // The surcharge rate is given only together with an amount; otherwise both stay 0.
            if (g.rgo != 0) {
                d.TipoRecargoEquivalencia = g.porcentajeRgo;
                d.CuotaRecargoEquivalencia = g.rgo;
            }
            s.NoExenta->Detalle.push_back(d);
        }
    }
    if (nBaseNoSujeta > 0) {
        const QString causa = recortado("CausaBaseNoSujeta");
        // Without a stated cause, the amount decides: RL when the non-subject base is not 0, OT
        // when it is.
        desglose->NoSujeta.reset(new TNoSujeta{!causa.isEmpty() ? causa : baseNoSujeta != 0 ? QStringLiteral("RL") : QStringLiteral("OT"), baseNoSujeta});
    }
    // By operation, the breakdown goes to either Servicio or Entrega and the other stays null.
    // Exactly one of DesgloseOperacion and DesgloseFactura is set, since the breakdown is moved
    // and not copied.
    if (porOperacion) {
        f->Datos.DesgloseOperacion = std::make_unique<TDesgloseOperacion>();
        (EsServicio ? f->Datos.DesgloseOperacion->Servicio : f->Datos.DesgloseOperacion->Entrega) = std::move(desglose);
    } else {
        f->Datos.DesgloseFactura = std::move(desglose);
    }
    return f;
}
