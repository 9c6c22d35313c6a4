// TfFACTALBA: the choice of a line's lots among those with stock; several lots chosen split the
// line into one line per lot, each with that lot's quantity.
#include "sales/Factalba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/DBGridColumns.h"
#include "sales/VentasImpuestoEcologico.h"
#include "warehouse/Almamodu.h"

namespace {

const QString kParametrosLotes = QStringLiteral("Titulo=Selección de Numeros de Lote") + kCRLF + QStringLiteral("NumeroCampos=3") + kCRLF
                                 + QStringLiteral("DefinicionCampos=NumeroLote,ftString,20;Cantidad,ftFloat,0;FechaCaducidad,ftDateTime,0")
                                 + kCRLF + QStringLiteral("Modo=Consulta") + kCRLF;

} // namespace

void TfFACTALBA::SeleccionarNumerosLote()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ListaNumerosLote"));
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    QString lista = MDAlmacen->ListaNumerosLote(TextoCampo(Table2, QStringLiteral("CodigoAlmacenSalida")),
                                                TextoCampo(Table2, QStringLiteral("CodigoArticulo")), QString(),
                                                Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), QStringLiteral("Venta"),
                                                TextoCampo(Table2, QStringLiteral("Version")));
    lista.replace(u';', u'|');
    const QStringList filas = fGENEINIC->MantenimientoLista(kParametrosLotes, lista).split(kCRLF, Qt::SkipEmptyParts);
    if (filas.isEmpty()) return;
    const auto asignar = [this](const QString &Fila) {
        Table2->FieldByName(QStringLiteral("NumeroLote"))->SetAsString(ObtenerElemento(0, Fila, QStringLiteral("|")));
        Table2->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(ConvertirTextoEnReal(ObtenerElemento(1, Fila, QStringLiteral("|")), QString()));
    };
    if (filas.size() == 1) {
        asignar(filas.first());
        return;
    }

    // One line per lot, each a copy of the line being chosen for, which is given up.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.CopiarRegistroAlBuffer"));
    ModuloDatos->CopiarRegistroAlBuffer(Table2);
    Table2->Cancel();
    for (const QString &fila : filas) {
        try {
            Table2->Append();
            // The quantity's column first: leaving another column would check the line as it
            // stands before its values are in.
            SeleccionarColumnaLinea(QStringLiteral("Cantidad"));
            ModuloDatos->PegarRegistroDelBuffer(Table2, QStringLiteral("SinIndices"));
            Table2->FieldByName(QStringLiteral("Linea"))
                ->SetAsInteger(ModuloDatos->ContadorLinea(Table2, 1, 1, ventas::kPrimeraLineaImpuestoEcologico - 1));
            // A copy is a line of its own: its stock movements are made when it is posted.
            Table2->FieldByName(QStringLiteral("NumeroMovimiento"))->SetAsInteger(0);
            Table2->FieldByName(QStringLiteral("NumeroMovimientoEntrada"))->SetAsInteger(0);
            asignar(fila);
            if (ValidacionDatosOK(DBGrid1)) PostearLinea();
        } catch (const std::exception &) {
            // The lot whose line cannot be kept is left out, with the unit of work its post
            // opened; the others still enter.
            CerrarUnidadLinea(false);
        }
        if (EnEdicion(Table2)) Table2->Cancel();
    }
}

bool TfFACTALBA::SeleccionarColumnaLinea(const QString &Campo)
{
    int visible = 0;
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        const TColumn *c = DBGrid1->Columns()[i];
        if (!c->Visible()) continue;
        if (c->FieldName() == Campo) {
            DBGrid1->SetSelectedIndex(visible);
            return true;
        }
        ++visible;
    }
    return false;
}
