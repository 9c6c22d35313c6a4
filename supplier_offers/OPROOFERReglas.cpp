// TfOPROOFER: the rules every offer line passes before it is saved: the check of what was typed
// in the article column (a supplier's own code becomes ours, production references must name an
// external operation or an existing unit, new articles may be created), the pick lists, and the
// completion of the line from the supplier's agreements, the production unit and the
// article's alternative purchase unit, with the line amount.
#include "supplier_offers/OPROOFER.h"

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

// Gives the warehouse module as a reference, so the rules can chain calls without testing it each
// time; without the module they end in ENoDisponible.
TMDAlmacen &Almacen()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

// The answer is no when the module is missing, its parameters are closed or the column does not
// exist, so an optional setting counts as off and never throws.
bool ParametroAlmacenSI(const char *nombre)
{
    const TField *f = MDAlmacen && MDAlmacen->Parametros->Active() ? MDAlmacen->Parametros->FindField(QString::fromLatin1(nombre))
                                                                     : nullptr;
    return f && EsSI(f->AsString());
}

// The parameter is a pointer to a member of TModuloDatos, so one function serves several settings.
// A missing module or an unassigned field counts as no.
bool ParametroGeneralSI(TStringField *TModuloDatos::*campo)
{
    return ModuloDatos && ModuloDatos->*campo && EsSI((ModuloDatos->*campo)->AsString());
}

// The first row of a silent statement on the company database; empty on failure.
QString LeerSilencioso(const QString &sentencia, const QString &opciones = QStringLiteral("Silenciosa"))
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), opciones);
    // Rows are separated by line breaks: an answer of two rows, A and B, gives A. A caller can't
    // tell a failed query from one that found nothing.
    return r.startsWith(QLatin1String("Error")) ? QString() : r.section(QStringLiteral("\r\n"), 0, 0);
}

// A lookup that finds nothing may not return an array. Then, as for an index past its end, the
// element is null, so callers can ask for each position without checking first.
Variant ElementoReglas(const Variant &fila, int i)
{
    return fila.isArray() && i < fila.count() ? fila[i] : Variant::null();
}

// A price of 0 from the agreements means they have none for the article: the line keeps
// the price it had.
void AsignarPrecioLeido(TField *precio, const Variant &valor)
{
    // With a price of 12.50 on the line, a 0 read from the agreements leaves 12.50, while a 9
    // replaces it.
    if (ConvertirVariantEnReal(valor) != 0) AsignarValorLeido(precio, valor);
}

} // namespace

// Entry point of the line rules, called on leaving a column, on leaving the grid and before the
// save. An empty Campo means the whole line. The order is fixed: article, pick list, then
// calculation, because CalculoLineaOferta must work on a code already resolved. False means
// refused, and each caller decides how to stop.
bool TfOPROOFER::ValidacionOfertaOK(QObject *Control, const QString &Campo)
{
    // The user heading for the cancel button is not held back by a rule on data about to be
    // dropped.
    if (pbCancelar->hasFocus()) return true;
    if (EnEdicion(Table1)) {
        // While the header is being edited the line rules do not run. The one thing refused is a
        // new header without supplier, and only when no control is passed; calls from the grid go
        // through.
        if (!Control && Table1->State() == TDataSetState::dsInsert
            && Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger() == 0) {
            MensajeSegunSilencio(QStringLiteral("¡Debe asignar el Código del Proveedor!"));
            EditCodigoProveedor->setFocus();
            return false;
        }
        return true;
    }
    if (!EnEdicion(Table2)) return true;

    // The calculated fields are worked out once the line is settled.
    const bool calculados = Table2->AutoCalcFields();
    Table2->SetAutoCalcFields(false);
    bool valida = true;
    try {
        // An empty article is accepted at this point; its checks run only when there is a code and
        // either the whole line or the article column is being checked.
        if ((Campo.isEmpty() || Campo == QLatin1String("CodigoArticulo"))
            && !Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString().isEmpty())
            valida = ValidarArticuloLinea();
        if (valida) {
            // The pick list check looks at the column selected in the grid, which need not be the
            // one named in Campo.
            const TField *actual = DBGrid1->SelectedField();
            if (actual) valida = ValidacionColumnaPickList(DBGrid1, actual->FieldName());
        }
    } catch (...) {
        // The automatic calculation is restored on this path too; otherwise an exception would
        // leave the calculated fields switched off for the rest of the session.
        Table2->SetAutoCalcFields(calculados);
        throw;
    }
    Table2->SetAutoCalcFields(calculados);
    // Only an accepted line is calculated, so a refused code brings in no prices or descriptions.
    if (valida) CalculoLineaOferta();
    else if (Control == DBGrid1 && Campo.isEmpty()) DBGrid1->setFocus();
    return valida;
}

// Tries the code in a fixed order: an article known for this supplier, a production reference, and
// last a new article. Each route ends by accepting or refusing the line.
bool TfOPROOFER::ValidarArticuloLinea()
{
    TField *articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"));
    const QString codigo = articulo->AsString();
    const int proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    QString resuelto;
    if (Almacen().ExisteCodigoProveedorArticulo(proveedor, codigo, resuelto)) {
        // The field is rewritten only when the code typed was not already ours, as when a
        // supplier's own code is translated.
        if (resuelto != codigo) articulo->SetAsString(resuelto);
        // The part of the article's notes meant for supplier offers.
        // One row: the whole answer is the notes, whatever line breaks they keep.
        QString aviso = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT TextoAviso FROM ARTICULO  WHERE Codigo= ") + Entrecomillar(resuelto), QStringLiteral("Database"),
            QStringLiteral("Silenciosa,DelimitadorCRLFMemo=·"));
        if (aviso.startsWith(QLatin1String("Error"))) aviso.clear();
        // A single blank counts as no notice.
        if (!aviso.isEmpty() && aviso != QLatin1String(" ")) {
            // The query asked for line breaks in the notes to come back as this mark; they are
            // turned into real ones before the text is shown.
            aviso.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
            if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MostrarAviso"));
            ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Oferta de Proveedor:"), aviso);
        }
        return true;
    }
    QString mensaje;
    // Each check returns an empty text when the reference is good, or the message to show when it
    // is not. The kinds exclude each other, so one check at most runs.
    if (EsReferenciaRU(codigo)) mensaje = ComprobarOperacionRuta(codigo);
    else if (EsReferenciaOF(codigo)) mensaje = ComprobarOperacionOrden(codigo);
    else if (EsReferenciaUC(codigo)) mensaje = ComprobarUnidadComercial(codigo);
    else if (EsReferenciaUE(codigo)) mensaje = ComprobarUnidadExterna(codigo);
    else {
        // When no article is created the line is refused. Otherwise its description and VAT rate
        // are read back at once, as the line was opened before the article existed.
        if (!Almacen().AltaArticulo(codigo)) return false;
        const QString descripcion = LeerSilencioso(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                                       + ConvertirVariantEnTexto(Variant(codigo), QString()),
                                                   QString());
        Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(descripcion);
        Table2->FieldByName(QStringLiteral("PorcentajeIVA"))
            ->SetAsFloat(Almacen().PorcentajeIVACompra(Table2->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(),
                                                       codigo, QString()));
        return true;
    }
    if (mensaje.isEmpty()) return true;
    MensajeSegunSilencio(mensaje);
    return false;
}

// Fills the line in five steps whose order matters: the article brings price and unit, the
// quantity may replace that price with the one for its range, the amount uses both, and the
// alternative unit is converted last. ForzadoRecalculoLineas runs every step regardless of what
// was changed.
void TfOPROOFER::CalculoLineaOferta()
{
    if (EsImportacionSolicitudes) return;
    // The series' VAT mode rates the lines of the offer it was taken for only.
    OlvidarValoresSerieAjenos();
    const TField *actual = DBGrid1->SelectedField();
    // The column selected in the grid is taken as the one just changed. An import from production
    // fills the fields by code, with no column to look at, so it is treated as a change of
    // article.
    const QString cambiado = EsImportacionOperaciones ? QStringLiteral("CodigoArticulo") : actual ? actual->FieldName() : QString();
    const bool forzado = ForzadoRecalculoLineas;
    // A step depends on its column being both modified and the current one. If Cantidad was
    // changed earlier and the user is now in Precio, the quantity step does not run again and the
    // price typed stays.
    const auto cambio = [&](const char *nombre) {
        const QString n = QString::fromLatin1(nombre);
        return cambiado == n && CamposModificados.contains(n);
    };
    const auto campo = [this](const char *nombre) { return Table2->FieldByName(QString::fromLatin1(nombre)); };
    const int proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    const double cambioMoneda = Table1->FieldByName(QStringLiteral("Cambio"))->AsFloat();
    const bool ampliadaCompra = ParametroGeneralSI(&TModuloDatos::ParamGeneralesIncorporarDAmpliadaCompra);
    const auto tiposImpuesto = [&] {
        const QString articulo = campo("CodigoArticulo")->AsString();
        campo("PorcentajeIVA")->SetAsFloat(Almacen().PorcentajeIVACompra(proveedor, articulo, ModalidadIVASerie));
        campo("PorcentajeRgo")->SetAsFloat(Almacen().PorcentajeRgoCompra(proveedor, articulo, ModalidadIVASerie));
    };

    // 1. The destination's route operation names the line.
    if ((forzado || CamposModificados.contains(QStringLiteral("Destino"))) && EsReferenciaRU(campo("Destino")->AsString()))
        CopiarDescripcionesOperacion(LeerOperacionRuta(campo("Destino")->AsString()), campo("Descripcion"),
                                     campo("DescripcionAmpliada"), ampliadaCompra);

    // 2. The article: its data from the supplier's agreement, or the production item.
    if (forzado || cambio("CodigoArticulo")) {
        // This copy keeps the text as typed. The tests for UC and UE below rely on it, because the
        // field itself may be given another article in between.
        const QString articulo = campo("CodigoArticulo")->AsString();
        if (EsReferenciaRU(articulo)) {
            // The destination is set only when the operation was found and its descriptions could
            // be copied.
            if (CopiarDescripcionesOperacion(LeerOperacionRuta(articulo), campo("Descripcion"), campo("DescripcionAmpliada"),
                                             ampliadaCompra))
                campo("Destino")->SetAsString(articulo);
        } else {
            if (ParametroAlmacenSI("ControlVersion"))
                campo("Version")->SetAsString(
                    LeerSilencioso(QStringLiteral("SELECT Version FROM ARTICULO WHERE Codigo = ") + Entrecomillar(articulo)));
            tiposImpuesto();
            // The values come back in the order of the names asked for: 0 description, 1 extended
            // description, 2 price, 3 purchase unit.
            const Variant especificacion = Almacen().MirarEspecificacionProveedor(
                proveedor, articulo, QStringLiteral("Descripcion;DescripcionAmpliada;PrecioCompra;UnidadAlternativaCompra"),
                cambioMoneda);
            AsignarValorLeido(campo("Descripcion"), ElementoReglas(especificacion, 0));
            // Article lines take the extended description under the sales setting.
            if (ParametroGeneralSI(&TModuloDatos::ParamGeneralesIncorporarDAmpliadaVenta))
                AsignarValorLeido(campo("DescripcionAmpliada"), ElementoReglas(especificacion, 1));
            AsignarPrecioLeido(campo("Precio"), ElementoReglas(especificacion, 2));
            AsignarValorLeido(campo("UnidadMedida"), ElementoReglas(especificacion, 3));
            // Without a unit in the supplier's agreement, the article's own unit of measure is
            // used.
            if (campo("UnidadMedida")->AsString().isEmpty())
                AsignarValorLeido(campo("UnidadMedida"),
                                  Variant(LeerSilencioso(QStringLiteral("SELECT UnidadMedida FROM ARTICULO WHERE Codigo = ")
                                                         + Entrecomillar(articulo))));
            // Marks the price as changed even if the agreement had none, so that step 4 works out
            // the amount again for the new article.
            if (!CamposModificados.contains(QStringLiteral("Precio"))) CamposModificados << QStringLiteral("Precio");
        }
        if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
        if (EsReferenciaUC(articulo)) {
            // The reference moves to Destino because the next lines may replace it in
            // CodigoArticulo. With UC:125/2, Destino keeps UC:125/2 and the article column takes
            // the article of that unit.
            campo("Destino")->SetAsString(articulo);
            const Variant unidad = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("UDADCOM"), ClaveUnidadOrden(articulo, QStringLiteral("UC")),
                                                                      QStringLiteral("CodigoArticulo;Cantidad;FechaFinal;Precio;Descuento;Importe"));
            // A unit without an article leaves the reference itself in the column.
            if (!ElementoReglas(unidad, 0).toString().isEmpty()) AsignarValorLeido(campo("CodigoArticulo"), ElementoReglas(unidad, 0));
            // The unit's quantity doesn't start step 3, as the current column is the article; only
            // a forced calculation looks up the range for it.
            AsignarValorLeido(campo("Cantidad"), ElementoReglas(unidad, 1));
            AsignarValorLeido(campo("FechaEntrega"), ElementoReglas(unidad, 2));
        } else if (EsReferenciaUE(articulo)) {
            // An external unit brings no article, so the reference stays in both CodigoArticulo
            // and Destino.
            campo("Destino")->SetAsString(articulo);
            const Variant unidad = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("UDADEXT"), ClaveUnidadOrden(articulo, QStringLiteral("UE")),
                                                                      QStringLiteral("Cantidad;FechaFinal;PrecioTrabajos;PrecioMateriales"));
            AsignarValorLeido(campo("Cantidad"), ElementoReglas(unidad, 0));
            AsignarValorLeido(campo("FechaEntrega"), ElementoReglas(unidad, 1));
        }
    }

    // 3. The quantity: the supplier's range for it and the offer's date.
    if (forzado || cambio("Cantidad")) {
        tiposImpuesto();
        const Variant rango = Almacen().MirarEspecificacionRangoProveedor(
            proveedor, campo("CodigoArticulo")->AsString(), Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(),
            campo("Cantidad")->AsFloat(), cambioMoneda);
        // A range without price keeps the one the line had, while the three discounts are assigned
        // from the range whatever the price.
        AsignarPrecioLeido(campo("Precio"), ElementoReglas(rango, 0));
        AsignarValorLeido(campo("Dto1"), ElementoReglas(rango, 1));
        AsignarValorLeido(campo("Dto2"), ElementoReglas(rango, 2));
        AsignarValorLeido(campo("Dto3"), ElementoReglas(rango, 3));
    }

    // 4. The amount, in the offer's currency.
    static const QStringList importes = {QStringLiteral("Cantidad"), QStringLiteral("Precio"), QStringLiteral("Dto1"),
                                         QStringLiteral("Dto2"), QStringLiteral("Dto3")};
    // Here it is enough that one of these fields was modified; it need not be the current column.
    // A price changed by step 2 or typed before moving on to Dto1 still updates the amount.
    const bool recalcularImporte = forzado || std::any_of(importes.begin(), importes.end(), [this](const QString &n) {
                                       return CamposModificados.contains(n);
                                   });
    if (recalcularImporte)
        campo("Importe")->SetAsFloat(Almacen().CalculaImporteLinea(
            campo("Cantidad")->AsFloat(), campo("Precio")->AsFloat(), campo("Dto1")->AsFloat(), campo("Dto2")->AsFloat(),
            campo("Dto3")->AsFloat(), Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger()));

    // 5. The alternative purchase unit.
    if (forzado || cambio("Cantidad") || cambio("Cantidad2") || cambio("CodigoArticulo")) {
        // Read again instead of reusing the text of step 2, because a commercial unit may have put
        // its own article in the field.
        const QString articulo = campo("CodigoArticulo")->AsString();
        if (Almacen().TieneUnidadAlternativa(articulo, QStringLiteral("Compra"))) {
            // The quantity the user typed is the one kept: entering 50 in Cantidad2 recalculates
            // Cantidad, and in the other cases Cantidad2 follows Cantidad.
            if (cambiado == QLatin1String("Cantidad2"))
                campo("Cantidad")->SetAsFloat(
                    Almacen().ConvertirCantidad(campo("Cantidad2")->AsFloat(), articulo, QStringLiteral("MedidaACompra")));
            else
                campo("Cantidad2")->SetAsFloat(
                    Almacen().ConvertirCantidad(campo("Cantidad")->AsFloat(), articulo, QStringLiteral("CompraAMedida")));
        }
    }
}

bool TfOPROOFER::ValidacionColumnaPickList(TKRMDBGrid *Grid, const QString &Campo)
{
    // The leading :: picks the free function of the same name. Without it the method would call
    // itself without end.
    return ::ValidacionColumnaPickList(Grid, Campo);
}

// Offers the versions of the current line's article in the Version column, so it has to run again
// when the line or its article changes.
void TfOPROOFER::CargarVersionesArticulo()
{
    // Without version control, or with the lines closed, the column keeps the list it had.
    if (!ParametroAlmacenSI("ControlVersion") || !Table2->Active()) return;
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (DBGrid1->Columns()[i]->FieldName() == QLatin1String("Version"))
            DBGrid1->Columns()[i]->SetPickList(
                VersionesArticulo(Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString()));
}
