// TfPRODCDIS: the result rows, one per node of the article's exploded structure, with the
// quantities of the stock services and the available and needed quantities.
#include "production/PRODCDIS.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Outline.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QLineEdit>

#include <cmath>

QString TfPRODCDIS::ScriptTemporal()
{
    static const char *const columnas[] = {
        "NumeroLinea/ftInteger/0/*", "CodigoArticulo/ftString/30", "CodigoRuta/ftString/10", "DescripcionArticulo/ftString/40",
        "Cantidad/ftFloat/0", "StockExistencias/ftFloat/0", "CantidadPendienteEnviar/ftFloat/0", "DocPendienteEnviar/ftMemo/10",
        "CantidadPendienteRecibir/ftFloat/0", "DocPendienteRecibir/ftMemo/10", "ReservadoFabricacion/ftFloat/0",
        "DocReservadoFabricacion/ftMemo/10", "PendienteFabricar/ftFloat/0", "DocPendienteFabricar/ftMemo/10",
        "CantidadDisponible/ftFloat/0", "CantidadNecesaria/ftFloat/0"};
    QString script = QStringLiteral("Tabla Temporal") + kCRLF;
    int n = 1;
    for (const char *c : columnas) script += QStringLiteral("/C/%1/").arg(n++) + QString::fromLatin1(c) + u'/' + kCRLF;
    return script + QStringLiteral("/I/1/<Primary>/NumeroLinea") + kCRLF;
}

// Example: a component with quantity 2 and a requested amount of 5 needs 10; with stock 12, 4
// reserved and no composition set, 8 are available and 2 are reported as necessary.
void TfPRODCDIS::CalcularDisponibilidad()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.ConstruyeEstructuraComponentes"));
    CursorEspera reloj;
    TOutline estructura;
    QStringList datos;
    MDAlmacen->ConstruyeEstructuraComponentes(EditCodigoArticulo->text(), EditCodigoRuta->Text(), QString(),
                                              ExplosionarEstructura->isChecked() ? QStringLiteral("Extendido")
                                                                                 : QStringLiteral("Normal"),
                                              false, &estructura, datos);
    try {
        // Clears any filter and range, which could otherwise hide the rows about to be written. A
        // failure here is ignored and the refill goes on.
        Temporal->SetFiltered(false);
        Temporal->CancelRange();
    } catch (const std::exception &) {
    }
    Temporal->EmptyTable();
    bool conCantidad = false;
    // An empty or unreadable amount counts as 1 and leaves conCantidad false, so the structure's
    // own quantities stay as they are. A typed 0 is a valid number and turns them all into 0.
    const double pedida = [&] {
        const QString texto = EditCantidad->text().trimmed();
        if (texto.isEmpty()) return 1.0;
        double v = 0;
        conCantidad = TryStrToFloatRegional(texto, v);
        return conCantidad ? v : 1.0;
    }();
    // Stays empty when the parameters table is absent or closed, which selects the default formula
    // further down.
    const QString composicion = MDAlmacen->Parametros && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FieldByName(QStringLiteral("ComposicionDisponible"))->AsString()
        : QString();
    // Outline items count from 1 and datos from 0, hence the p - 1 below. Each node has its own
    // try: a failure cancels that row only, leaving a gap in NumeroLinea.
    for (int p = 1; p <= estructura.ItemCount(); ++p) {
        try {
            const QString texto = estructura.Items(p)->Text;
            const QString codigo = texto.section(u';', 0, 0);
            Temporal->Append();
            Temporal->FieldByName(QStringLiteral("NumeroLinea"))->SetValue(Variant(p));
            Temporal->FieldByName(QStringLiteral("CodigoArticulo"))->SetValue(Variant(codigo));
            Temporal->FieldByName(QStringLiteral("CodigoRuta"))->SetValue(Variant(texto.section(u';', 1, 1)));
            const QString descripcion =
                almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + almacen::Literal(codigo));
            if (!descripcion.isEmpty()) Temporal->FieldByName(QStringLiteral("DescripcionArticulo"))->SetValue(Variant(descripcion));
            double cantidad = produccion::NumeroDe(Variant(datos.value(p - 1).section(u'|', 0, 0)));
            if (conCantidad) cantidad *= pedida;
            Temporal->FieldByName(QStringLiteral("Cantidad"))->SetValue(Variant(cantidad));
            const double stock = MDAlmacen->Disponible(codigo, QStringLiteral("Stock"));
            QString lista;
            const double enviar = MDAlmacen->CantidadPteEnviarYLista(codigo, QString(), lista);
            Temporal->FieldByName(QStringLiteral("DocPendienteEnviar"))->SetValue(Variant(lista));
            // The same string receives each document list, so it is emptied between calls to keep
            // one list out of the next memo.
            lista.clear();
            const double recibir = MDAlmacen->CantidadPteRecibirYLista(codigo, QString(), lista, QStringLiteral("UnidadMedida"));
            Temporal->FieldByName(QStringLiteral("DocPendienteRecibir"))->SetValue(Variant(lista));
            lista.clear();
            const double fabricar = MDAlmacen->PendienteFabricacionYLista(codigo, lista);
            Temporal->FieldByName(QStringLiteral("DocPendienteFabricar"))->SetValue(Variant(lista));
            QString ordenes;
            QString secuencias;
            double reservado = MDAlmacen->ListaReservadoFabricacion(codigo, ordenes, secuencias);
            // The order being looked at must not compete with itself, so its own reservations are
            // given back. With NumeroOrden 57, 10 reserved and a line "57;4", 6 remain. The memo
            // still shows the full list.
            if (NumeroOrden != 0)
                for (const QString &linea : almacen::Lineas(ordenes))
                    if (linea.section(u';', 0, 0).trimmed() == QString::number(NumeroOrden))
                        reservado -= produccion::NumeroDe(Variant(linea.section(u';', 1, 1).trimmed()));
            Temporal->FieldByName(QStringLiteral("DocReservadoFabricacion"))->SetValue(Variant(secuencias));
            double disponible = stock;
            // Without a composition, available is stock less reservations. Otherwise only the
            // terms named in the text count: stock 5, 10 to receive and 3 reserved give 12 with
            // "Pte.Recibir" and "Res.Fabricar" present, but 15 with "Pte.Recibir" alone.
            if (composicion.isEmpty()) {
                disponible -= reservado;
            } else {
                if (composicion.contains(QLatin1String("Pte.Fabricar"))) disponible += fabricar;
                if (composicion.contains(QLatin1String("Pte.Recibir"))) disponible += recibir;
                if (composicion.contains(QLatin1String("Pte.Enviar"))) disponible -= enviar;
                if (composicion.contains(QLatin1String("Res.Fabricar"))) disponible -= reservado;
            }
            // The necessary amount never drops below 0, while a negative availability adds to it:
            // quantity 4 with -3 available gives 7.
            for (const auto &[campo, valor] : {std::pair{"StockExistencias", stock}, {"CantidadPendienteEnviar", enviar},
                                               {"CantidadPendienteRecibir", recibir}, {"PendienteFabricar", fabricar},
                                               {"ReservadoFabricacion", reservado}, {"CantidadDisponible", disponible},
                                               {"CantidadNecesaria", std::max(0.0, cantidad - disponible)}})
                Temporal->FieldByName(QString::fromLatin1(campo))->SetValue(Variant(valor));
            Temporal->Post();
        } catch (const std::exception &) {
            try {
                Temporal->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
    Temporal->First();
}
