// TfOPROOFER: "Importar datos desde producción": commercial or external units of open work
// orders not yet in a purchase order, or an external route operation, as lines of a new offer
// addressed to the supplier production names (numbered as any offer an import makes, by series
// when offers use them) or of the offer on screen. Each line goes through the offer line rules,
// which read its production reference back; a line they refuse stops the import there and the
// lines saved before it stay.
#include "supplier_offers/OPROOFER.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "supplier_offers/ImportacionProduccion.h"

namespace {

bool EsSi(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

QString ColumnaOferta(const QString &Fila, int Indice)
{
    return ObtenerElemento(Indice, Fila, QStringLiteral("|")).trimmed();
}

} // namespace

void TfOPROOFER::pbImportar2_ProduccionClick(QObject *)
{
    if (TModuloDatos::TieneFiltros(Table1)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe eliminar los filtros antes de realizar este proceso!"));
        return;
    }
    QString modo = QStringLiteral("RU");
    if (EsSi(QStringLiteral("¿Desea importar datos desde Fabricación?")))
        modo = EsSi(QStringLiteral("¿Desea importar datos desde Unidades Comerciales?")) ? QStringLiteral("UC") : QStringLiteral("UE");
    TBanderaImportacion importando(EsImportacionOperaciones);
    ImportarDatosProduccion(modo);
}

QString TfOPROOFER::SeleccionUnidadesOrdenTrabajo(const QString &Modo)
{
    return SeleccionUnidadesOrdenTrabajoProduccion(Modo, -1);
}

void TfOPROOFER::ImportarDatosProduccion(const QString &Modo)
{
    if (Table2->State() == TDataSetState::dsEdit) {
        MensajeSegunSilencio(QStringLiteral("¡Debe grabar o cancelar la edición previamente!"));
        return;
    }
    const bool nueva = Table2->State() != TDataSetState::dsInsert && EsSi(QStringLiteral("¿ Desea crear una nueva oferta ?"));
    int numero = 0;
    if (nueva && !NumeroOfertaImportacion(numero)) return;

    const bool unidades = Modo == QLatin1String("UC") || Modo == QLatin1String("UE");
    QStringList filas;
    QString proveedor;
    TOperacionRutaElegida operacion;
    if (unidades) {
        filas = FilasElegidas(SeleccionUnidadesOrdenTrabajo(Modo));
        proveedor = ColumnaOferta(filas.value(0), 5);
    } else {
        if (!ElegirOperacionRutaExterna(operacion)) return;
        filas << operacion.Articulo + u'|' + QString::number(operacion.Operacion);
        proveedor = operacion.Proveedor;
    }
    if (filas.isEmpty()) return;

    if (nueva) {
        qint64 codigo = 0;
        if (!ProveedorDocumentoNuevo(proveedor, codigo)) return;
        Table1->Append();
        Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Date()));
        Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(int(codigo));
        EditCodigoProveedor->setText(QString::number(codigo));
        AsignarDatosProveedor();
        Table1->FieldByName(QStringLiteral("NumeroOferta"))->SetAsInteger(numero);
        GrabarDatos(Table1);
        if (Table1->State() != TDataSetState::dsBrowse) {
            Table1->Cancel();
            return;
        }
    } else {
        // The supplier production names must exist; the lines take the offer's own.
        qint64 codigo = 0;
        if (Table1->IsEmpty() || !LeerEnteroTecleado(proveedor, codigo) || !ExisteProveedor(codigo)) {
            MensajeSegunSilencio(QStringLiteral("¡No existe el proveedor!"));
            return;
        }
    }

    const auto campo = [this](const char *nombre) { return Table2->FieldByName(QString::fromLatin1(nombre)); };
    {
        TVigiaGrabaciones grabaciones(Table2);
        for (const QString &fila : filas) {
            qint64 orden = 0;
            if (unidades && (!LeerEnteroTecleado(ColumnaOferta(fila, 0), orden) || ColumnaOferta(fila, 1).isEmpty())) continue;
            if (Table2->State() != TDataSetState::dsInsert) Table2->Append();
            if (unidades) {
                campo("CodigoArticulo")->SetAsString(Modo + u':' + QString::number(orden) + u'/' + ColumnaOferta(fila, 1));
            } else {
                campo("Destino")->SetAsString(QStringLiteral("RU:") + operacion.Articulo + u'/' + operacion.Ruta + u'/'
                                              + QString::number(operacion.Operacion));
                campo("DescripcionAmpliada")
                    ->SetAsString(DescripcionOperacionRuta(operacion.Articulo, operacion.Ruta, operacion.Operacion));
            }
            const int antes = grabaciones.Grabaciones();
            GrabarDatos(Table2);
            // A line the rules refuse is not saved; the import ends with it.
            if (grabaciones.Grabaciones() == antes) return;
        }
    }
    // The empty line the last save appended is not kept.
    if (Table2->State() == TDataSetState::dsInsert) Table2->Cancel();
    TModuloDatos::RefrescarTabla(Table1);
}
