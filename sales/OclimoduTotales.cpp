// TMDOfertas: the totals of a customer offer, computed by the server's totals function.
#include "sales/Oclimodu.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "warehouse/AlmamoduSQL.h"

#include <QHash>

// Turns the text the server function returns, one name=value pair per line, into a list of numbers
// addressed by position. The static list of names fixes those positions, so code that reads
// TotalesOferta by index depends on its order: Subtotal is at 4, TotalOferta at 7. The lines are
// first gathered by lower-case name and then looked up in list order, so the order of the server's
// lines does not matter.
const QStringList &TMDOfertas::NombresTotalesOferta()
{
    static const QStringList nombres = {
        QStringLiteral("ImporteDtoComercial"), QStringLiteral("ImporteDtoEspecial"), QStringLiteral("ImporteDtoPPago"),
        QStringLiteral("ImporteRgoFinanciacion"), QStringLiteral("Subtotal"), QStringLiteral("BaseImponible"),
        QStringLiteral("Impuestos"), QStringLiteral("TotalOferta"), QStringLiteral("BaseImponible1"),
        QStringLiteral("BaseImponible2"), QStringLiteral("BaseImponible3"), QStringLiteral("PorcentajeIVA1"),
        QStringLiteral("PorcentajeIVA2"), QStringLiteral("PorcentajeIVA3"), QStringLiteral("ImporteIVA1"),
        QStringLiteral("ImporteIVA2"), QStringLiteral("ImporteIVA3"), QStringLiteral("PorcentajeRGO1"),
        QStringLiteral("PorcentajeRGO2"), QStringLiteral("PorcentajeRGO3"), QStringLiteral("ImporteRGO1"),
        QStringLiteral("ImporteRGO2"), QStringLiteral("ImporteRGO3"), QStringLiteral("TotalPesoNeto")};
    return nombres;
}

void TMDOfertas::CalculaTotalesOferta(int NumeroOferta, QList<double> &TotalesOferta, const QString &Opciones)
{
    // Without an offer the list stays as it came, size and old values included.
    if (NumeroOferta == 0) return;
    const QStringList &nombres = NombresTotalesOferta();
    if (TotalesOferta.size() < nombres.size()) TotalesOferta.resize(nombres.size());
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesOferta(")
                                                   + Entrecomillar(QString::number(NumeroOferta)) + QStringLiteral(", ")
                                                   + Entrecomillar(Opciones) + u')');
    // The first line of each name counts, its name in any case.
    QHash<QString, QString> valores;
    // A failed call leaves the map empty, so every named total becomes 0.0 instead of keeping an
    // earlier offer's figure.
    if (!r.fallo)
        for (const QString &linea : r.texto.split(u'\n')) {
            const qsizetype igual = linea.indexOf(u'=');
            // -1 is a line without '=', 0 a line without a name; "Subtotal=120.50" gives 8.
            if (igual <= 0) continue;
            const QString nombre = linea.left(igual).trimmed().toLower();
            if (!valores.contains(nombre)) valores.insert(nombre, linea.mid(igual + 1).trimmed());
        }
    for (int i = 0; i < nombres.size(); ++i) {
        const auto it = valores.constFind(nombres[i].toLower());
        TotalesOferta[i] = it == valores.cend() ? 0.0 : ConvertirTextoEnReal(*it, QStringLiteral("PuntoDecimal"));
    }
}
