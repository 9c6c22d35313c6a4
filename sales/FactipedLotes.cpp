// TfFACTIPED: the lots of one line, proposed from stock (the work order's lots first) and edited
// in the list dialog until their quantities add up to the line's or the user accepts the
// difference.
#include "sales/Factiped.h"
#include "sales/FactipedComun.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/StrConvert.h"
#include "warehouse/Almamodu.h"

#include <QRegularExpression>

#include <cmath>


namespace {

// The sum of the second item of every line of a lot list; items that are no number count 0.
double FactipedSumaLotes(const QString &Lotes)
{
    double suma = 0;
    for (const QString &l : Lotes.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        double cantidad = 0;
        // The quantity is the second item, so "A1;3" and "B2;2" on separate lines add up to 5.
        // Splitting on runs of CR and LF accepts either line ending and ignores blank lines.
        if (TryStrToFloat(l.section(u';', 1, 1).trimmed(), cantidad)) suma += cantidad;
    }
    return suma;
}

} // namespace

// Works directly on the DatosLotes field of the current row. The row is put into edit state here
// and is not posted by this method.
void TfFACTIPED::DBGrid2EditButtonClick(QObject *)
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ListaNumerosLote"));
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    if (!LTemporal->Active() || LTemporal->IsEmpty()) return;
    try {
        if (!EnEdicion(LTemporal)) LTemporal->Edit();
    } catch (const std::exception &) {
        // A row that refuses to be edited ends the action silently, before any lots are proposed.
        return;
    }
    TField *lotes = LTemporal->FieldByName(QStringLiteral("DatosLotes"));
    const QString articulo = FactipedTexto(LTemporal, "CodigoArticulo");
    const double cantidad = LTemporal->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    const QString parametros = QStringLiteral("Titulo=Selección de N.Lote (") + articulo + u')' + kCRLF + QStringLiteral("NumeroCampos=3")
                               + kCRLF + QStringLiteral("DefinicionCampos=NumeroLote,ftString,20;Cantidad,ftFloat,0;FechaCaducidad,ftDateTime,0")
                               + kCRLF;
    for (;;) {
        // Stock is asked only when the line has no lots yet. After a "NO" below, the loop
        // therefore reopens the dialog with the user's own list, and a fresh proposal appears only
        // if that list was emptied.
        if (lotes->AsString().trimmed().isEmpty())
            lotes->SetAsString(MDAlmacen->ListaNumerosLote(
                Factiped::CodigoAlmacenImportacionPedidos, articulo,
                MDAlmacen->ListaNumerosLoteOF(int(LTemporal->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger())), cantidad,
                QStringLiteral("Venta"), FactipedTexto(LTemporal, "Version")));
        QString datos = lotes->AsString();
        // The dialog separates fields with "|", the stored text with ";". "A1;3" goes in as "A1|3"
        // and is turned back before the sum is checked.
        lotes->SetAsString(fGENEINIC->MantenimientoLista(parametros, datos.replace(u';', u'|')).replace(u'|', u';'));
        // Decimal quantities rarely add up exactly: three lots of 0.1 give slightly more than 0.3.
        // The margin keeps such a list from being reported as a difference.
        if (std::fabs(FactipedSumaLotes(lotes->AsString()) - cantidad) < 0.000001) break;
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¡La cantidad seleccionada en los lotes no coincide la del pedido!. ¿Desea continuar en "
                                                 "cualquier caso?"),
                                  QStringLiteral("NO"), respuesta);
        // Only "NO" returns to the list. Any other answer keeps the lots as edited, with their
        // difference.
        if (respuesta != QLatin1String("NO")) break;
    }
}
