// TfPEDIIOFE: the order's columns of the offer-line picker, its customer and whether the chosen
// lines are a whole single offer.
#include "sales/Pediiofe.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"

#include <QPushButton>

#include <cmath>
#include <set>

// The class only reads this value and does not reset it, so it stays in force for later dialogs
// until it is written again.
int CodigoClienteImportacion = 0;

// The base class receives two column sets, the offers' and then their lines'; the body adds only
// the hints.
TfPEDIIOFE::TfPEDIIOFE(QObject *Owner)
    : TSeleccionOfertasCliente(Owner, QStringLiteral("fPEDIIOFE"),
                               {{nullptr, "", 16, true},
                                {"NumeroOferta", "N.Oferta", 80, true},
                                {"FechaOferta", "Fecha", 90, true},
                                {"SuReferencia", "S/Referencia", 260, true},
                                {"EstadoGlobal", "Estado", 80, true}},
                               {{"VSeleccionado", "", 16, true},
                                {"CodigoArticulo", "Artículo", 110, true},
                                {"Descripcion", "Descripción", 220, true},
                                {"Cantidad", "Cantidad", 80, false},
                                {"Estado", "Estado", 80, false},
                                {"FechaEntrega", "F.Entrega", 80, true},
                                {"CantidadAceptada", "C. Aceptada", 80, true}})
{
    DBGrid1->setToolTip(QStringLiteral("Haga doble clic para activar/desactivar los registros de pedido"));
    DBGrid2->setToolTip(QStringLiteral("Haga doble clic para activar/desactivar las lineas del registro de pedido"));
    pbConforme->setToolTip(QStringLiteral("Incorpora las líneas señaladas al pedido"));
}

QString TfPEDIIOFE::ClienteAlMostrar()
{
    // A customer set beforehand wins; with 0 the base class decides.
    if (CodigoClienteImportacion != 0) return QString::number(CodigoClienteImportacion);
    return TSeleccionOfertasCliente::ClienteAlMostrar();
}

bool TfPEDIIOFE::ImportacionOfertas()
{
    // Cleared before the dialog runs, so a cancelled run does not keep the answer of an earlier
    // accepted one.
    EsOfertaParcial = false;
    const bool aceptado = TSeleccionOfertasCliente::ImportacionOfertas();
    // The calculation reads the chosen rows from LTemporal, so it has to follow the base class's
    // run.
    if (aceptado) EsOfertaParcial = CalcularOfertaParcial();
    return aceptado;
}

// Gathers the distinct offers, the row count and the total quantity in one pass over LTemporal,
// then compares count and quantity with what LOFERTA holds for the offer.
bool TfPEDIIOFE::CalcularOfertaParcial()
{
    std::set<int> ofertas;
    int lineas = 0;
    double cantidad = 0;
    for (LTemporal->First(); !LTemporal->Eof(); LTemporal->Next()) {
        ofertas.insert(LTemporal->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger());
        ++lineas;
        cantidad += LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    }
    // Goes back to the first row, since the loop leaves the table at its end and the caller reads
    // it next.
    LTemporal->First();
    if (ofertas.empty()) return false;
    // Lines from two offers count as partial even when both offers were taken whole.
    if (ofertas.size() > 1) return true;
    // One offer: partial unless every line of it (any state) comes with its whole quantity.
    const QString numero = QString::number(*ofertas.begin());
    const auto valor = [](const QString &sql) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        return r.startsWith(QLatin1String("Error")) ? QString() : r.section(QStringLiteral("\r\n"), 0, 0).trimmed();
    };
    const QString total = valor(QStringLiteral("SELECT COUNT(*) FROM LOFERTA WHERE NumeroOferta = ") + numero);
    // With 2 lines chosen of an offer that has 3, the result is true. A count that could not be
    // read also gives true, so a failure is not taken for a whole offer.
    if (total.isEmpty() || total.toInt() != lineas) return true;
    const double suma = ConvertirTextoEnReal(valor(QStringLiteral("SELECT SUM(Cantidad) FROM LOFERTA WHERE NumeroOferta = ") + numero), QStringLiteral("PuntoDecimal"));
    // Chosen quantities 10 and 3 against 10 and 5 in the offer differ by 2, so it is partial; the
    // small margin absorbs floating-point rounding in the sums.
    return std::fabs(suma - cantidad) > 0.00001;
}
