// TMDOfProveedor: the totals of an offer. The company database's function
// fnPralix_CalculaTotalesOfertaProveedor computes them and answers one text of name=value
// lines with "." as decimal point; the module only reads that answer.
#include "offers/Opromodu.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QHash>

// Splits the database's answer into names and values and fills the totals by name, so the order of
// the lines does not matter. CalculaTotalesOferta runs the function and hands its text here.
// Unknown names are ignored, and a name that does not come is converted from an empty text.
TTotalesOferta TMDOfProveedor::LeerTotalesOferta(const QString &Lineas)
{
    QHash<QString, QString> valores;
    for (const QString &linea : Lineas.split(QStringLiteral("\r\n"))) {
        const qsizetype igual = linea.indexOf(u'=');
        // Splits at the first "=", so "Subtotal=12.50" gives Subtotal and 12.50. Lines without a
        // name before the sign are skipped, and a repeated name keeps its last value.
        if (igual > 0) valores.insert(linea.left(igual).trimmed(), linea.mid(igual + 1).trimmed());
    }
    auto valor = [&](const char *nombre) {
        return ConvertirTextoEnReal(valores.value(QString::fromLatin1(nombre)), QStringLiteral("PuntoDecimal"));
    };
    TTotalesOferta t;
    t.ImporteDtoComercial = valor("ImporteDtoComercial");
    t.ImporteDtoEspecial = valor("ImporteDtoEspecial");
    t.ImporteDtoPPago = valor("ImporteDtoPPago");
    t.ImporteRgoFinanciacion = valor("ImporteRgoFinanciacion");
    t.Subtotal = valor("Subtotal");
    t.BaseImponible = valor("BaseImponible");
    t.Impuestos = valor("Impuestos");
    t.TotalOferta = valor("TotalOferta");
    return t;
}

void TMDOfProveedor::CalculaTotalesOferta(int NumeroOferta, TTotalesOferta &Totales)
{
    // Number 0 leaves Totales as the caller passed it; it is not cleared.
    if (NumeroOferta == 0) return;
    const QString respuesta = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT dbo.fnPralix_CalculaTotalesOfertaProveedor(") + Entrecomillar(QString::number(NumeroOferta))
            + QStringLiteral(", '')"),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    Totales = LeerTotalesOferta(respuesta);
}
