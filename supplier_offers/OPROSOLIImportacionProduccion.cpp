// TfOPROSOLI: "Importar datos desde O.F.": what production needs from outside as lines of a
// new request addressed to the supplier production names, or of the request on screen.
// Questions choose the source: commercial ("UC") or external ("UE") units of a work order,
// external operations ("OFE") or components ("OFC") of a manufacturing order, external
// operations ("OFRE") or components ("OFRC") of a route. Each line goes through the line
// rules, which read its production reference back; a line they refuse stops the import there,
// in insert, and the lines saved before it stay.
#include "supplier_offers/OPROSOLI.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "supplier_offers/ImportacionProduccion.h"

namespace {

bool EsSiSolicitud(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    // Only the exact answer "SI" is a yes, so an empty or different answer takes the other branch
    // in the chains of questions below.
    return respuesta == QLatin1String("SI");
}

QString ColumnaSolicitud(const QString &Fila, int Indice)
{
    // Columns count from 0: in "45| 2 |A10" index 1 gives "2", with the blanks around it removed.
    return ObtenerElemento(Indice, Fila, QStringLiteral("|")).trimmed();
}

// A line's production reference: code + ":" + order + "/" + second part, the order read as a
// whole number; empty when it does not read.
QString Referencia(const QString &Codigo, const QString &Orden, const QString &Parte)
{
    qint64 numero = 0;
    // An empty result tells the caller that the row gives no reference. Otherwise "UC", "45" and
    // "2" make "UC:45/2".
    if (!LeerEnteroTecleado(Orden, numero) || Parte.isEmpty()) return QString();
    return Codigo + u':' + QString::number(numero) + u'/' + Parte;
}

} // namespace

void TfOPROSOLI::pbImportar2_ProduccionClick(QObject *)
{
    // Checked before the first question, so the user does not answer the whole chain for nothing.
    if (TModuloDatos::TieneFiltros(Table1)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe eliminar los filtros antes de realizar este proceso!"));
        return;
    }
    // Two or three answers fix the source: SI, NO gives "UE"; NO, SI, NO gives "OFRE"; NO, NO, SI
    // gives "OFC".
    QString modo;
    if (EsSiSolicitud(QStringLiteral("¿Desea importar datos desde Fabricación?")))
        modo = EsSiSolicitud(QStringLiteral("¿Desea importar datos desde Unidades Comerciales?")) ? QStringLiteral("UC") : QStringLiteral("UE");
    else if (EsSiSolicitud(QStringLiteral("¿Desea importar datos desde Rutas?")))
        modo = EsSiSolicitud(QStringLiteral("¿Desea importar datos desde Componentes?")) ? QStringLiteral("OFRC") : QStringLiteral("OFRE");
    else
        modo = EsSiSolicitud(QStringLiteral("¿Desea importar datos desde Componentes?")) ? QStringLiteral("OFC") : QStringLiteral("OFE");
    // The object needs its name: an unnamed temporary would end with this statement, before the
    // import below has run.
    TBanderaImportacion importando(EsImportacionOperaciones);
    ImportarDatosProduccion(modo);
}

QString TfOPROSOLI::SeleccionUnidadesOrdenTrabajo(const QString &Modo)
{
    QString orden;
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Orden de Trabajo:"), orden);
    qint64 numero = 0;
    // A number that does not read gives an empty selection, the same as choosing nothing.
    if (!LeerEnteroTecleado(orden, numero)) return QString();
    return SeleccionUnidadesOrdenTrabajoProduccion(Modo, numero);
}

QString TfOPROSOLI::SeleccionOrdenFabricacion(const QString &Modo)
{
    QString orden;
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Orden de Fabricación:"), orden);
    qint64 numero = 0;
    if (!LeerEnteroTecleado(orden, numero)) return QString();
    return SeleccionOrdenFabricacionProduccion(Modo, numero);
}

void TfOPROSOLI::ImportarDatosProduccion(const QString &Modo)
{
    // An edited line would be mixed up with the imported ones, so it must be settled first. A line
    // in insert is accepted and becomes the first one filled.
    if (Table2->State() == TDataSetState::dsEdit) {
        MensajeSegunSilencio(QStringLiteral("¡Debe grabar o cancelar la edición previamente!"));
        return;
    }
    // With a line already in insert the question is not asked, and the rows go to the request on
    // screen. For a new request the number is settled here, before the rows are chosen.
    const bool nueva = Table2->State() != TDataSetState::dsInsert && EsSiSolicitud(QStringLiteral("¿ Desea crear una nueva solicitud ?"));
    int numero = 0;
    if (nueva && !NumeroSolicitudImportacion(numero)) return;

    QStringList filas;
    QString proveedor;
    TOperacionRutaElegida operacion;
    TComponenteRutaElegido componente;
    if (Modo == QLatin1String("UC") || Modo == QLatin1String("UE")) {
        filas = FilasElegidas(SeleccionUnidadesOrdenTrabajo(Modo));
        // value(0) gives an empty text when no row was chosen, so the list needs no test here;
        // first(), used for "OFC", does need one.
        proveedor = ColumnaSolicitud(filas.value(0), 5);
    } else if (Modo == QLatin1String("OFE")) {
        filas = FilasElegidas(SeleccionOrdenFabricacion(Modo));
        proveedor = ColumnaSolicitud(filas.value(0), 5);
    } else if (Modo == QLatin1String("OFC")) {
        filas = FilasElegidas(SeleccionOrdenFabricacion(Modo));
        // Component rows bring no supplier of their own to this point: it is looked up from the
        // article in column 2 of the first row. That one supplier serves the whole request.
        if (!filas.isEmpty()) proveedor = ProveedorArticulo(ColumnaSolicitud(filas.first(), 2));
    } else if (Modo == QLatin1String("OFRE")) {
        if (!ElegirOperacionRutaExterna(operacion)) return;
        // A route gives a single row, so the loop below runs once and takes its values from the
        // chosen operation, not from this text.
        filas << operacion.Articulo + u'|' + QString::number(operacion.Operacion);
        proveedor = operacion.Proveedor;
    } else if (Modo == QLatin1String("OFRC")) {
        if (!ElegirComponenteRuta(componente)) return;
        filas << componente.Articulo + u'|' + QString::number(componente.Secuencia) + u'|';
        proveedor = componente.Proveedor;
    }
    // Stands before the header is created, so a cancelled selection does not leave a request
    // without lines.
    if (filas.isEmpty()) return;

    if (nueva) {
        qint64 codigo = 0;
        if (!ProveedorDocumentoNuevo(proveedor, codigo)) return;
        // The header is saved at this point. It stays even if the first line is refused later.
        if (!CrearSolicitudImportacion(numero, int(codigo))) return;
    } else if (Table1->IsEmpty() || !ExisteProveedor(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger())) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el proveedor!"));
        return;
    }

    const auto campo = [this](const char *nombre) { return Table2->FieldByName(QString::fromLatin1(nombre)); };
    TVigiaGrabaciones grabaciones(Table2);
    for (const QString &fila : filas) {
        const QString a = ColumnaSolicitud(fila, 0), b = ColumnaSolicitud(fila, 1);
        QString articulo, destino;
        if (Modo == QLatin1String("UC") || Modo == QLatin1String("UE")) {
            articulo = Referencia(Modo, a, b);
        } else if (Modo == QLatin1String("OFE")) {
            qint64 secuencia = 0;
            // When the sequence does not read, both texts stay empty and the row is skipped
            // further down. Order 45 with sequence 10 gives "OF:45/10" for article and destination
            // alike.
            if (LeerEnteroTecleado(b, secuencia)) articulo = destino = Referencia(QStringLiteral("OF"), a, QString::number(secuencia));
        } else if (Modo == QLatin1String("OFC")) {
            qint64 secuencia = 0;
            if (LeerEnteroTecleado(b, secuencia)) destino = Referencia(QStringLiteral("OF"), a, QString::number(secuencia));
            // The component is taken once its destination has been built, so a row with an
            // unreadable order or sequence is left out whole.
            if (!destino.isEmpty()) articulo = ColumnaSolicitud(fila, 2);
        } else if (Modo == QLatin1String("OFRE")) {
            // A route operation has no article, just a destination: article A10, route 1 and
            // operation 20 give "RU:A10/1/20".
            destino = QStringLiteral("RU:") + operacion.Articulo + u'/' + operacion.Ruta + u'/' + QString::number(operacion.Operacion);
        } else {
            articulo = componente.Componente;
            destino = QStringLiteral("RU:") + componente.Articulo + u'/' + componente.Ruta + u'/' + QString::number(componente.Secuencia);
        }
        if (articulo.isEmpty() && destino.isEmpty()) continue;

        // From the second saved row on, GrabarDatos has already opened the next line; appending
        // again would act on a line still in insert.
        if (Table2->State() != TDataSetState::dsInsert) Table2->Append();
        if (!articulo.isEmpty()) campo("CodigoArticulo")->SetAsString(articulo);
        // An external operation takes its quantity from column 4. A component multiplies columns 4
        // and 6, so 3 and 4 give 12. The other sources set no quantity here.
        if (Modo == QLatin1String("OFE")) campo("Cantidad")->SetAsFloat(LeerCantidadLista(ColumnaSolicitud(fila, 4)));
        else if (Modo == QLatin1String("OFC"))
            campo("Cantidad")->SetAsFloat(LeerCantidadLista(ColumnaSolicitud(fila, 4)) * LeerCantidadLista(ColumnaSolicitud(fila, 6)));
        if (!destino.isEmpty()) campo("Destino")->SetAsString(destino);
        if (Modo == QLatin1String("OFRE"))
            campo("DescripcionAmpliada")
                ->SetAsString(DescripcionOperacionRuta(operacion.Articulo, operacion.Ruta, operacion.Operacion));
        else if (Modo == QLatin1String("OFRC"))
            campo("Descripcion")->SetAsString(DescripcionArticulo(componente.Componente));

        // The table's state cannot tell the outcome, because GrabarDatos leaves a line in insert
        // after a save, after a refusal and after dropping a duplicate. The number of posts tells
        // a real save from the other two.
        const int antes = grabaciones.Grabaciones();
        GrabarDatos(Table2);
        // A line the rules refuse stays in insert for the buyer; the import ends with it.
        if (grabaciones.Grabaciones() == antes) return;
    }
    // The empty line the last save appended is not kept.
    if (Table2->State() == TDataSetState::dsInsert) Table2->Cancel();
}
