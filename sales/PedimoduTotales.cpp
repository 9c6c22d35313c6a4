// TMDPedidos: the totals of a customer order, computed by the server's totals function.
#include "sales/Pedimodu.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "warehouse/AlmamoduSQL.h"

#include <QHash>

void TMDPedidos::CalculaTotalesPedido(int NumeroRegistro, const QString &Params, TTotalesPedido &TotalesPedido)
{
    // Cleared first, so that number 0 or a failed statement leaves zeros and not the totals of an
    // earlier order.
    TotalesPedido = TTotalesPedido();
    if (NumeroRegistro == 0) return;
    // The function answers with name=value lines in a single text, which LeerTotalesPedido takes
    // apart.
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesPedido(")
                                                   + Entrecomillar(QString::number(NumeroRegistro)) + QStringLiteral(", ")
                                                   + Entrecomillar(Params) + u')');
    if (r.fallo) return;
    TotalesPedido = LeerTotalesPedido(r.texto);
}

// Gives the totals by position, in the same order as CalculaTotalesPedidoWeb, so both lists can be
// read alike; a change of order must be made in both. The list grows to nine places if it is
// shorter, and places beyond the ninth are left alone. A failure writes nine zeros.
void TMDPedidos::CalculaTotalesPedido(int NumeroRegistro, bool EnMonedaBase, QList<double> &TotalesPedido)
{
    TTotalesPedido t;
    CalculaTotalesPedido(NumeroRegistro, EnMonedaBase ? QStringLiteral("EnMonedaBase") : QString(), t);
    if (TotalesPedido.size() < 9) TotalesPedido.resize(9);
    const double valores[9] = {t.ImporteDtoComercial, t.ImporteDtoEspecial, t.ImporteDtoPPago, t.ImporteRgoFinanciacion, t.Subtotal,
                               t.BaseImponible,       t.Impuestos,          t.TotalPedido,     t.PesoNeto};
    for (int i = 0; i < 9; ++i) TotalesPedido[i] = valores[i];
}

TTotalesPedido TMDPedidos::LeerTotalesPedido(const QString &Respuesta)
{
    // The first line of each name counts, its name in any case.
    QHash<QString, QString> valores;
    for (const QString &linea : Respuesta.split(u'\n')) {
        const qsizetype igual = linea.indexOf(u'=');
        // Lines without "=" or with nothing before it are skipped.
        if (igual <= 0) continue;
        // Trimming also removes the "\r" that splitting on "\n" leaves behind.
        const QString nombre = linea.left(igual).trimmed().toLower();
        if (!valores.contains(nombre)) valores.insert(nombre, linea.mid(igual + 1).trimmed());
    }
    // A name missing from the answer reads as 0, so a missing total looks the same as a zero one.
    auto leer = [&](const QString &nombre) {
        const auto it = valores.constFind(nombre.toLower());
        return it == valores.cend() ? 0.0 : ConvertirTextoEnReal(*it, QStringLiteral("PuntoDecimal"));
    };
    TTotalesPedido t;
    t.ImporteDtoComercial = leer(QStringLiteral("ImporteDtoComercial"));
    t.ImporteDtoEspecial = leer(QStringLiteral("ImporteDtoEspecial"));
    t.ImporteDtoPPago = leer(QStringLiteral("ImporteDtoPPago"));
    t.ImporteRgoFinanciacion = leer(QStringLiteral("ImporteRgoFinanciacion"));
    t.Subtotal = leer(QStringLiteral("Subtotal"));
    t.BaseImponible = leer(QStringLiteral("BaseImponible"));
    t.Impuestos = leer(QStringLiteral("Impuestos"));
    t.TotalPedido = leer(QStringLiteral("TotalPedido"));
    // The server's name for this one is TotalPesoNeto, unlike the field.
    t.PesoNeto = leer(QStringLiteral("TotalPesoNeto"));
    // Only the first three VAT groups are read; the others stay 0.
    for (int n = 1; n <= 3; ++n) {
        // Names count from 1 and the arrays from 0: "BaseImponible1" fills place 0, while
        // "BaseImponible" without a number is the overall base read above.
        const QString s = QString::number(n);
        t.BaseImponibleIVA[n - 1] = leer(QStringLiteral("BaseImponible") + s);
        t.PorcentajeIVA[n - 1] = leer(QStringLiteral("PorcentajeIVA") + s);
        t.ImporteIVA[n - 1] = leer(QStringLiteral("ImporteIVA") + s);
        t.PorcentajeRgo[n - 1] = leer(QStringLiteral("PorcentajeRgo") + s);
        t.ImporteRgo[n - 1] = leer(QStringLiteral("ImporteRgo") + s);
    }
    return t;
}
