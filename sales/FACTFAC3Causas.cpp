// TfFACTFAC3: fiscal classification of a prepared invoice. From the customer's origin, the
// bases and their VAT, the invoice-type key and, in the one-note run, the date of the invoice's
// delivery notes against the cut-over date, it names the base that is not subject to VAT and
// why (CausaBaseNoSujeta, NBaseNoSujeta) and why a base without VAT is exempt (CausaExencion).
#include "sales/FACTFAC3.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <QStringList>

namespace {

// From the invoices of this date on, an exempt national base of the one-note run is "E1".
const QString kFechaCorteExencion = QStringLiteral("01/10/2024");

} // namespace

void TfFACTFAC3::AsignarCausasFiscalesFactura(const QString &Opciones)
{
    const auto campo = [this](const QString &nombre) { return TMPFactura->FieldByName(nombre); };
    double bases[3], iva[3];
    for (int i = 0; i < 3; ++i) {
        bases[i] = campo(QStringLiteral("BaseImponible") + QString::number(i + 1))->AsFloat();
        iva[i] = campo(QStringLiteral("ImporteIVA") + QString::number(i + 1))->AsFloat();
    }
    const auto exenta = [&](int i) { return bases[i] != 0 && iva[i] == 0; };
    const bool algunaExenta = exenta(0) || exenta(1) || exenta(2);
    const QString origen = campo(QStringLiteral("Origen"))->AsString();
    const bool automatica = Opciones.contains(QLatin1String("FacturacionAutomatica"));
    const auto noSujeta = [&](const QString &causa, int n) {
        campo(QStringLiteral("CausaBaseNoSujeta"))->SetAsString(causa);
        campo(QStringLiteral("NBaseNoSujeta"))->SetAsInteger(n);
    };

    campo(QStringLiteral("CausaBaseNoSujeta"))->SetAsString(QString());

    if (origen == QLatin1String("Nacional")) {
        if (bases[0] == 0 && bases[1] == 0 && bases[2] == 0 && iva[0] == 0 && iva[1] == 0 && iva[2] == 0)
            noSujeta(QStringLiteral("OT"), 1);
        if (campo(QStringLiteral("ClaveTipoFactura"))->AsString() != QLatin1String("R2") && !automatica) {
            for (int i = 0; i < 3; ++i)
                if (exenta(i)) {
                    noSujeta(QStringLiteral("OT"), i + 1);
                    break;
                }
        }
    }
    if (origen == QLatin1String("Intracomunitario") && bases[0] == 0 && bases[1] == 0 && bases[2] == 0)
        noSujeta(QStringLiteral("RL"), 1);

    if (automatica && origen == QLatin1String("Nacional") && campo(QStringLiteral("CausaBaseNoSujeta"))->AsString().isEmpty()) {
        // The latest date of the invoice's delivery notes.
        const int numero = campo(QStringLiteral("NumeroFactura"))->AsInteger();
        QStringList albaranes;
        Temporal->SetRange({TVarRec(QStringLiteral("*")), TVarRec(numero)}, {TVarRec(QStringLiteral("*")), TVarRec(numero)});
        for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) {
            const int albaran = Temporal->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
            if (albaran == 0 || Temporal->FieldByName(QStringLiteral("Linea"))->AsInteger() != 0) continue;
            if (Albaran->FindKey({Variant(albaran)})) albaranes << Entrecomillar(QString::number(albaran));
        }
        Temporal->CancelRange();
        double fecha = 0;
        if (!albaranes.isEmpty()) {
            bool fallida = false;
            const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
                QStringLiteral("SELECT MAX(Fecha)   FROM ALBARAN   WHERE NumeroAlbaran IN (") + albaranes.join(u',')
                    + QStringLiteral(")"),
                QStringLiteral("Database"), QString(), fallida);
            if (!fallida) fecha = ConvertirTextoEnRealSimple(resultado.trimmed());
        }
        if (fecha >= ConvertirTextoEnRealSimple(kFechaCorteExencion) && algunaExenta)
            campo(QStringLiteral("CausaExencion"))->SetAsString(QStringLiteral("E1"));
    } else {
        if (origen == QLatin1String("Intracomunitario") && algunaExenta)
            campo(QStringLiteral("CausaExencion"))->SetAsString(QStringLiteral("E5"));
        if (origen == QLatin1String("Extracomunitario") && algunaExenta)
            campo(QStringLiteral("CausaExencion"))->SetAsString(QStringLiteral("E2"));
    }

    const bool sp = origen == QLatin1String("Intracomunitario SP") || origen == QLatin1String("Extracomunitario SP");
    if (sp || origen == QLatin1String("Plaza-Exenta")) {
        for (int i = 0; i < 3; ++i)
            if (bases[i] != 0) {
                campo(QStringLiteral("NBaseNoSujeta"))->SetAsInteger(i + 1);
                break;
            }
        if (sp) campo(QStringLiteral("CausaBaseNoSujeta"))->SetAsString(QStringLiteral("RL"));
    }
}
