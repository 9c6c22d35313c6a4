// TfALMAARTI: the article's detail tables (warehouses, tariffs, descriptions by language,
// equivalent and eco-tax articles, analysis groups, technical data): their ranges,
// new rows, checks, calculated fields and pickers.
#include "warehouse/Almaarti.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/RejillaGruposAnalisis.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"

namespace {

// The key of a new detail row: the code typed for a new article, else the current one.
QString ClaveArticulo(const TfALMAARTI &f)
{
    const QString tecleado = f.CodigoTecleado();
    return tecleado.isEmpty() ? f.Table1->FieldByName(QStringLiteral("Codigo"))->AsString() : tecleado;
}

void Poner(TDataSet *Tabla, const char *Campo, const Variant &Valor)
{
    Tabla->FieldByName(QString::fromLatin1(Campo))->SetValue(Valor);
}

// Puts the row in edit; false when that fails.
bool EditarFila(TDataSet *Tabla)
{
    if (EnEdicion(Tabla)) return true;
    try {
        Tabla->Edit();
    } catch (const std::exception &) {
        return false;
    }
    return EnEdicion(Tabla);
}

// The text of the one field a look-up without a table read; empty when there is no row.
QString TextoMirado(const Variant &Valor)
{
    if (Valor.isArray()) return Valor.count() > 0 ? Valor[0].toString() : QString();
    return Valor.toString();
}

// The first key value of a record chosen in a search, or an empty variant.
Variant Elegido(const Variant &Resultado)
{
    if (Resultado.isArray() && Resultado.count() > 0) return Resultado[0];
    return Variant();
}

} // namespace

void TfALMAARTI::LimitarDetalles()
{
    const QString codigo = Table1->Active() ? Table1->FieldByName(QStringLiteral("Codigo"))->AsString() : QString();
    const QString tabla = TModuloDatos::NombreTablaOriginal(Table1->TableName());
    const auto limitar = [](TKRMTable *t, const QList<TVarRec> &valores) {
        if (!t->Active()) return;
        try {
            t->SetRange(valores, valores);
        } catch (const std::exception &) {
            // The detail keeps its previous range.
        }
    };
    limitar(GATablas, {TVarRec(tabla), TVarRec(codigo)});
    limitar(Almacen, {TVarRec(codigo)});
    limitar(Tarifa, {TVarRec(codigo)});
    limitar(DescArticulo, {TVarRec(codigo)});
    limitar(EqArticulo, {TVarRec(codigo)});
    limitar(EcoArticulo, {TVarRec(codigo)});
    limitar(Especificaciones, {TVarRec(QStringLiteral("ARTICULO")), TVarRec(codigo)});
}

// ---- Tariffs -----------------------------------------------------------------------------------

void TfALMAARTI::TarifaBeforeInsert()
{
    Tarifa->Last();
    ContadorTarifas = TModuloDatos::EsTablaVacia(Tarifa) ? 1 : Tarifa->FieldByName(QStringLiteral("NumeroTarifa"))->AsInteger() + 1;
}

void TfALMAARTI::TarifaNewRecord()
{
    Poner(Tarifa, "CodigoArticulo", Variant(ClaveArticulo(*this)));
    Poner(Tarifa, "NumeroTarifa", Variant(ContadorTarifas));
    Poner(Tarifa, "RedondeoA", Variant(0));
    Poner(Tarifa, "AplicarIVA", Variant(QStringLiteral("NO")));
    Poner(Tarifa, "RecalculoTarifaAuto", Variant(QStringLiteral("NO")));
    // The empty date.
    Poner(Tarifa, "DesdeFecha", Variant(TDateTime(0)));
    Poner(Tarifa, "HastaFecha", Variant(TDateTime(0)));
    DBGridTarifas->SetSelectedIndex(0);
}

void TfALMAARTI::TarifaBeforePost()
{
    PrevDataSetState = Tarifa->State();
}

void TfALMAARTI::TarifaAfterPost()
{
    if (PrevDataSetState == TDataSetState::dsInsert) TModuloDatos::RefrescarTabla(Tarifa);
}

// ---- Descriptions by language --------------------------------------------------------------------

void TfALMAARTI::DescArticuloNewRecord()
{
    Poner(DescArticulo, "CodigoArticulo", Variant(ClaveArticulo(*this)));
    DBGridDescArticulo->SetSelectedIndex(0);
}

void TfALMAARTI::EditarDescripcionAmpliada(TKRMDBGrid *Rejilla)
{
    const TField *seleccionado = Rejilla->SelectedField();
    if (!seleccionado || seleccionado->FieldName() != QLatin1String("DescripcionAmpliada")) return;
    TDataSet *tabla = Rejilla == DBGridDescArticulo ? static_cast<TDataSet *>(DescArticulo) : Especificaciones;
    if (TModuloDatos::EsTablaVacia(tabla) && !EnEdicion(tabla)) return;
    if (!EditarFila(tabla)) return;
    const QString titulo =
        Rejilla == DBGridDescArticulo
            ? QStringLiteral("Idioma ") + tabla->FieldByName(QStringLiteral("Idioma"))->AsString() + QStringLiteral(" - ")
                  + QStringLiteral("Artículo ") + ClaveArticulo(*this) + QStringLiteral(" - Descripción Ampliada")
            : QStringLiteral("Especificación Técnica ") + tabla->FieldByName(QStringLiteral("CodigoEspecificacion"))->AsString()
                  + QStringLiteral(" - Descripción Ampliada");
    const QString texto = VisualizarAsignarCampoTexto(tabla, titulo, QStringLiteral("DescripcionAmpliada"));
    tabla->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetAsString(texto);
}

// ---- Equivalent and eco-tax articles ---------------------------------------------------------------

void TfALMAARTI::EqArticuloNewRecord()
{
    Poner(EqArticulo, "CodigoArticulo", Variant(ClaveArticulo(*this)));
    if (ModuloDatos) Poner(EqArticulo, "OrdenPreferencia", Variant(ModuloDatos->ContadorLinea(EqArticulo, 1, -1, -1)));
}

void TfALMAARTI::EqArticuloBeforePost()
{
    const QString equivalente = EqArticulo->FieldByName(QStringLiteral("CodigoArticuloEq"))->AsString();
    if (!ModuloDatos || !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ARTICULO"), equivalente, QString())) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el artículo equivalente!"));
        Abort();
    }
}

void TfALMAARTI::EqArticuloCalcFields()
{
    QString descripcion;
    const QString codigo = EqArticulo->FieldByName(QStringLiteral("CodigoArticuloEq"))->AsString();
    if (ModuloDatos && !codigo.isEmpty())
        descripcion = TextoMirado(ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ARTICULO"), codigo, QStringLiteral("Descripcion")));
    if (TField *f = EqArticulo->FindField(QStringLiteral("DescripcionArticuloEq"))) f->SetAsString(descripcion);
}

void TfALMAARTI::EcoArticuloNewRecord()
{
    Poner(EcoArticulo, "CodigoArticulo", Variant(ClaveArticulo(*this)));
}

void TfALMAARTI::EcoArticuloBeforePost()
{
    const QString eco = EcoArticulo->FieldByName(QStringLiteral("CodigoArticuloEco"))->AsString();
    if (!ModuloDatos || !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ARTICULO"), eco, QString())) {
        MensajeSegunSilencio(QStringLiteral("¡No existe el artículo ecológico!"));
        Abort();
    }
}

void TfALMAARTI::EcoArticuloCalcFields()
{
    const QString codigo = EcoArticulo->FieldByName(QStringLiteral("CodigoArticuloEco"))->AsString();
    TField *descripcion = EcoArticulo->FindField(QStringLiteral("DescripcionArticuloEco"));
    TField *precio = EcoArticulo->FindField(QStringLiteral("PrecioArticuloEco"));
    if (!ModuloDatos || codigo.isEmpty()) return;
    try {
        if (descripcion)
            descripcion->SetAsString(
                TextoMirado(ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ARTICULO"), codigo, QStringLiteral("Descripcion"))).left(20));
        const Variant tarifa =
            ModuloDatos->MirarRegistroSinTabla(QStringLiteral("TARIFA"), codigo + QStringLiteral(";1"), QStringLiteral("Precio"));
        const Variant valor = tarifa.isArray() ? (tarifa.count() > 0 ? tarifa[0] : Variant()) : tarifa;
        if (precio && !valor.isNull() && !valor.isEmpty()) precio->SetValue(valor);
    } catch (const std::exception &) {
        // The values stay empty.
    }
}

void TfALMAARTI::DBGridEqArticuloDblClick(QObject *)
{
    if (!EditarFila(EqArticulo)) return;
    const Variant codigo = Elegido(BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString()));
    if (!codigo.isNull() && !codigo.isEmpty()) Poner(EqArticulo, "CodigoArticuloEq", codigo);
}

void TfALMAARTI::DBGridEcoArticuloDblClick(QObject *)
{
    if (!EditarFila(EcoArticulo)) return;
    const Variant codigo = Elegido(BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString()));
    if (!codigo.isNull() && !codigo.isEmpty()) Poner(EcoArticulo, "CodigoArticuloEco", codigo);
}

// ---- Analysis groups ---------------------------------------------------------------------------------

void TfALMAARTI::GATablasNewRecord()
{
    Poner(GATablas, "NombreTabla", Variant(TModuloDatos::NombreTablaOriginal(Table1->TableName())));
    Poner(GATablas, "ClaveTabla", Variant(ClaveArticulo(*this)));
    DBGridGA->SetSelectedIndex(0);
}

void TfALMAARTI::GATablasCalcFields()
{
    grupos_analisis::CalcularCampos(GATablas);
}

void TfALMAARTI::DBGridGADblClick(QObject *)
{
    grupos_analisis::ElegirGrupo(SeleccionMultipleGA1, DBGridGA, GATablas, QStringLiteral("Articulo"));
}

void TfALMAARTI::SeleccionMultipleGA1Click(QObject *)
{
    grupos_analisis::AlternarSeleccionMultiple(SeleccionMultipleGA1, DBGridGA, GATablas, CopiarGAsaotrosArticulos1,
                                               EliminarGAsenArticulos1);
}

void TfALMAARTI::CopiarGAsaotrosArticulos1Click(QObject *)
{
    grupos_analisis::CopiarSeleccionados(Table1, DBGridGA);
}

void TfALMAARTI::EliminarGAsenArticulos1Click(QObject *)
{
    grupos_analisis::EliminarSeleccionados(Table1, DBGridGA);
}

// ---- Warehouses and technical data -----------------------------------------------------------

void TfALMAARTI::AlmacenBeforeInsert()
{
    if (ModuloDatos) PosicionRegistroDuplicacion = ModuloDatos->PosicionActual(Almacen);
}

void TfALMAARTI::AlmacenNewRecord()
{
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Almacen, PosicionRegistroDuplicacion);
    Poner(Almacen, "CodigoArticulo", Variant(ClaveArticulo(*this)));
}

void TfALMAARTI::EspecificacionesNewRecord()
{
    Poner(Especificaciones, "NombreTabla", Variant(QStringLiteral("ARTICULO")));
    Poner(Especificaciones, "ClaveTabla", Variant(ClaveArticulo(*this)));
    if (ModuloDatos) Poner(Especificaciones, "Linea", Variant(ModuloDatos->ContadorLinea(Especificaciones, 1, 1, 8999)));
}

void TfALMAARTI::DBGridEspecificacionesDblClick(QObject *)
{
    const TField *campo = DBGridEspecificaciones->SelectedField();
    if (!campo) return;
    if (campo->FieldName() == QLatin1String("DescripcionAmpliada")) {
        EditarDescripcionAmpliada(DBGridEspecificaciones);
        return;
    }
    if (campo->FieldName() != QLatin1String("CodigoEspecificacion") || !EditarFila(Especificaciones)) return;
    const Variant codigo = Elegido(BuscarRegistro(QStringLiteral("CODSPECT"), 0, QString()));
    if (!codigo.isNull() && !codigo.isEmpty()) Poner(Especificaciones, "CodigoEspecificacion", codigo);
}
