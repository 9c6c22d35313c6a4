// TfOPROSOLI: the rules every request line passes before it is saved: the check of the header's
// reference against the supplier's other requests, the resolution of what was typed in the
// article column (a supplier's own code becomes ours, production references must name an
// existing unit or an external operation, new articles may be created), the destination's route
// operation, the pick lists, and the completion of the line from the supplier's agreement,
// the production unit and the article's alternative purchase unit.
#include "supplier_offers/OPROSOLI.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/SpeedButton.h"
#include "offers/ReglasLineas.h"
#include "warehouse/Almamodu.h"

namespace {

TMDAlmacen &AlmacenSolicitud()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

bool ControlVersion()
{
    const TField *f = MDAlmacen && MDAlmacen->Parametros->Active()
        ? MDAlmacen->Parametros->FindField(QStringLiteral("ControlVersion"))
        : nullptr;
    return f && EsSI(f->AsString());
}

bool IncorporarDAmpliadaCompra()
{
    return ModuloDatos && ModuloDatos->ParamGeneralesIncorporarDAmpliadaCompra
        && EsSI(ModuloDatos->ParamGeneralesIncorporarDAmpliadaCompra->AsString());
}

QString LeerSilenciosoSolicitud(const QString &sentencia)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    return r.startsWith(QLatin1String("Error")) ? QString() : r.section(QStringLiteral("\r\n"), 0, 0);
}

Variant ElementoSolicitud(const Variant &fila, int i)
{
    return fila.isArray() && i < fila.count() ? fila[i] : Variant::null();
}

} // namespace

bool TfOPROSOLI::ValidacionSolicitudOK(QObject *Control)
{
    if (!EnEdicionAlguna() || pbCancelar->hasFocus()) return true;
    if (EnEdicion(Table1)) return Control != EditNuestraReferencia || ValidarReferenciaCabecera();
    if (!EnEdicion(Table2)) return true;

    const TField *actual = DBGrid1->SelectedField();
    const QString columna = actual ? actual->FieldName() : QString();
    // The calculated fields are worked out once the line is settled.
    const bool calculados = Table2->AutoCalcFields();
    Table2->SetAutoCalcFields(false);
    bool valida = true;
    try {
        if ((!Control || columna == QLatin1String("CodigoArticulo"))
            && !Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString().isEmpty())
            valida = ValidarArticuloLinea(Control);
        const QString destino = Table2->FieldByName(QStringLiteral("Destino"))->AsString();
        if (valida && (!Control || columna == QLatin1String("Destino")) && EsReferenciaRU(destino)
            && !EsArticuloSinPrefijo(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString())) {
            const QString mensaje = ComprobarOperacionRuta(destino);
            if (!mensaje.isEmpty()) {
                MensajeSegunSilencio(mensaje);
                valida = false;
            }
        }
        if (valida && actual) valida = ValidacionColumnaPickList(DBGrid1, columna);
    } catch (...) {
        Table2->SetAutoCalcFields(calculados);
        throw;
    }
    Table2->SetAutoCalcFields(calculados);
    if (valida) CalculoLineaSolicitud();
    return valida;
}

bool TfOPROSOLI::ValidarReferenciaCabecera()
{
    const QString referencia = Table1->FieldByName(QStringLiteral("NuestraReferencia"))->AsString();
    if (referencia.isEmpty()) return true;
    // The request being edited does not count against its own reference.
    const TField *numero = Table1->FieldByName(QStringLiteral("NumeroSolicitud"));
    const QString propia = numero->IsNull() ? QString()
                                            : QStringLiteral(" AND NumeroSolicitud <> ") + QString::number(numero->AsInteger());
    const QString cuenta = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT COUNT(*) FROM SOLICTD   WHERE CodigoProveedor = ")
            + QString::number(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger())
            + QStringLiteral("  AND NuestraReferencia =") + Entrecomillar(referencia) + propia,
        QStringLiteral("Database"), QString());
    if (cuenta.section(QStringLiteral("\r\n"), 0, 0).toInt() < 1) return true;
    MensajeSegunSilencio(QStringLiteral("¡Referencia duplicada para el proveedor!"));
    return false;
}

bool TfOPROSOLI::ValidarArticuloLinea(QObject *Control)
{
    TField *articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"));
    const QString codigo = articulo->AsString();
    QString resuelto;
    if (AlmacenSolicitud().ExisteCodigoProveedorArticulo(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(), codigo,
                                                resuelto)) {
        if (resuelto != codigo) articulo->SetAsString(resuelto);
        if (Control && CamposModificados.contains(QStringLiteral("CodigoArticulo")) && ControlVersion())
            Table2->FieldByName(QStringLiteral("Version"))
                ->SetAsString(LeerSilenciosoSolicitud(QStringLiteral("SELECT Version FROM ARTICULO WHERE Codigo = ") + Entrecomillar(resuelto)));
        return true;
    }
    QString mensaje;
    if (EsReferenciaUC(codigo)) mensaje = ComprobarUnidadComercial(codigo);
    else if (EsReferenciaUE(codigo)) mensaje = ComprobarUnidadExterna(codigo);
    else if (EsReferenciaOF(codigo)) mensaje = ComprobarOperacionOrden(codigo);
    else {
        if (!AlmacenSolicitud().AltaArticulo(codigo)) return false;
        const QString descripcion = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + ConvertirVariantEnTexto(Variant(codigo), QString()),
            QStringLiteral("Database"), QString());
        if (!descripcion.startsWith(QLatin1String("Error")))
            Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(descripcion.section(QStringLiteral("\r\n"), 0, 0));
        return true;
    }
    if (mensaje.isEmpty()) return true;
    MensajeSegunSilencio(mensaje);
    return false;
}

void TfOPROSOLI::CalculoLineaSolicitud()
{
    if (EsImportacionDatos) return;
    const TField *actual = DBGrid1->SelectedField();
    const QString cambiado = EsImportacionOperaciones ? QStringLiteral("CodigoArticulo") : actual ? actual->FieldName() : QString();
    const auto campo = [this](const char *nombre) { return Table2->FieldByName(QString::fromLatin1(nombre)); };
    const auto cambio = [&](const char *nombre) {
        const QString n = QString::fromLatin1(nombre);
        return cambiado == n && CamposModificados.contains(n);
    };

    // The destination's operation names the line.
    if (CamposModificados.contains(QStringLiteral("Destino"))) {
        const QString destino = campo("Destino")->AsString();
        if ((EsReferenciaRU(destino) && !EsArticuloSinPrefijo(campo("CodigoArticulo")->AsString())) || EsReferenciaOF(destino))
            CopiarDescripcionesOperacion(LeerOperacionRuta(destino), campo("Descripcion"), campo("DescripcionAmpliada"),
                                         IncorporarDAmpliadaCompra());
    }

    // The article: the supplier's agreement, or the production unit it names.
    if (cambio("CodigoArticulo")) {
        const QString articulo = campo("CodigoArticulo")->AsString();
        const Variant especificacion = AlmacenSolicitud().MirarEspecificacionProveedor(
            Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(), articulo,
            QStringLiteral("Descripcion;DescripcionAmpliada;UnidadAlternativaCompra"), 1);
        AsignarValorLeido(campo("Descripcion"), ElementoSolicitud(especificacion, 0));
        if (IncorporarDAmpliadaCompra()) AsignarValorLeido(campo("DescripcionAmpliada"), ElementoSolicitud(especificacion, 1));
        AsignarValorLeido(campo("UnidadMedida"), ElementoSolicitud(especificacion, 2));
        if (campo("UnidadMedida")->AsString().isEmpty())
            AsignarValorLeido(campo("UnidadMedida"),
                              Variant(LeerSilenciosoSolicitud(QStringLiteral("SELECT UnidadMedida FROM ARTICULO WHERE Codigo = ")
                                                     + Entrecomillar(articulo))));
        if (EsReferenciaUC(articulo) || EsReferenciaUE(articulo)) {
            if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
            campo("Destino")->SetAsString(articulo);
            if (EsReferenciaUC(articulo)) {
                const Variant unidad = ModuloDatos->MirarRegistroSinTabla(
                    QStringLiteral("UDADCOM"), ClaveUnidadOrden(articulo, QStringLiteral("UC")),
                    QStringLiteral("CodigoArticulo;Cantidad;FechaFinal;Precio;Descuento;Importe"));
                if (!ElementoSolicitud(unidad, 0).toString().isEmpty()) AsignarValorLeido(campo("CodigoArticulo"), ElementoSolicitud(unidad, 0));
                AsignarValorLeido(campo("Cantidad"), ElementoSolicitud(unidad, 1));
                AsignarValorLeido(campo("FechaEntrega"), ElementoSolicitud(unidad, 2));
            } else {
                const Variant unidad = ModuloDatos->MirarRegistroSinTabla(
                    QStringLiteral("UDADEXT"), ClaveUnidadOrden(articulo, QStringLiteral("UE")),
                    QStringLiteral("Cantidad;FechaFinal;PrecioTrabajos;PrecioMateriales"));
                AsignarValorLeido(campo("Cantidad"), ElementoSolicitud(unidad, 0));
                AsignarValorLeido(campo("FechaEntrega"), ElementoSolicitud(unidad, 1));
            }
        }
    }

    // The alternative purchase unit.
    if (cambio("Cantidad") || cambio("Cantidad2") || cambio("CodigoArticulo")) {
        const QString articulo = campo("CodigoArticulo")->AsString();
        if (AlmacenSolicitud().TieneUnidadAlternativa(articulo, QStringLiteral("Compra"))) {
            if (cambiado == QLatin1String("Cantidad2"))
                campo("Cantidad")->SetAsFloat(
                    AlmacenSolicitud().ConvertirCantidad(campo("Cantidad2")->AsFloat(), articulo, QStringLiteral("MedidaACompra")));
            else
                campo("Cantidad2")->SetAsFloat(
                    AlmacenSolicitud().ConvertirCantidad(campo("Cantidad")->AsFloat(), articulo, QStringLiteral("CompraAMedida")));
        }
    }
}

bool TfOPROSOLI::ValidacionColumnaPickList(TKRMDBGrid *Grid, const QString &Campo)
{
    return ::ValidacionColumnaPickList(Grid, Campo);
}

void TfOPROSOLI::CargarVersionesArticulo()
{
    if (!ControlVersion() || !Table2->Active()) return;
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (DBGrid1->Columns()[i]->FieldName() == QLatin1String("Version"))
            DBGrid1->Columns()[i]->SetPickList(
                VersionesArticulo(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString()));
}
