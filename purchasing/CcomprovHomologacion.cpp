// TfCCOMPROV: the page "Evaluación": the approved mark and data, the certificate and article
// lines with their numbering, pick lists, article check and deletion, the evaluation periods
// and the two approval listings.
#include "purchasing/Ccomprov.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/ColorLegible.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALIMODU.h"
#include "purchasing/CCOMLDH1.h"
#include "purchasing/CCOMLDH2.h"
#include "purchasing/PaginaControles.h"

#include "ui_CcomprovHomologacion.h"

#include <QTabWidget>

namespace {

// The date of a quality parameter; 0 when there is none.
TDateTime FechaCalidad(const char *Campo)
{
    // The quality module, its parameter table or the open table may each be lacking; 0 then stands
    // for "no date" in everything that follows.
    if (!MDCalidad || !MDCalidad->Parametros || !MDCalidad->Parametros->Active()) return 0;
    // FindField returns null for an absent column where FieldByName would throw, so a missing
    // parameter column also ends as 0.
    const TField *f = MDCalidad->Parametros->FindField(QString::fromLatin1(Campo));
    return f && !f->IsNull() ? f->AsDateTime() : 0;
}

// Grey, as the system writes colours (blue, green, red).
constexpr int kGris = 0x808080;

QString TextoFecha(TDateTime Fecha)
{
    // Without this case a missing date would be shown as the zero day of TDateTime, 30/12/1899.
    return Fecha == 0 ? QString() : DateToStr(Fecha);
}

QString TextoPeriodo(const QString &Texto, TDateTime Desde, TDateTime Hasta)
{
    // The values travel as Name=value lines whose names match the $DesdeFecha and $HastaFecha
    // marks of the text. Renaming a mark in a caption means renaming it here as well.
    return TModuloDatos::GetMsgIdioma(Texto, QStringLiteral("DesdeFecha=") + TextoFecha(Desde)
                                                 + QStringLiteral("\r\nHastaFecha=") + TextoFecha(Hasta));
}

} // namespace

// ---- Controls ------------------------------------------------------------------------------------

void TfCCOMPROV::CrearPaginaEvaluacion()
{
    // The page is a child of PageControl1 and in turn owns the widgets that setupUi creates. The
    // ui object is only a local set of pointers, so those needed later are copied to the members
    // before it goes.
    TabEvaluacion = new QWidget(PageControl1);
    Ui::PaginaEvaluacion ui;
    ui.setupUi(TabEvaluacion);
    PageControl1->addTab(TabEvaluacion, QStringLiteral("Evaluación"));
    PageControl2 = ui.PageControl2;
    TabEvaluacionGeneral = ui.TabEvaluacionGeneral;
    TabCertificados = ui.TabCertificados;
    TabArticulos = ui.TabArticulos;
    EditHomologado = ui.EditHomologado;
    EditDatosHomologacion = ui.EditDatosHomologacion;
    PanelEvaluacion = ui.PanelEvaluacion;
    EditPeriodoEvaluacion = ui.EditPeriodoEvaluacion;
    EditDatosEvaluacion = ui.EditDatosEvaluacion;
    EditPeriodoEvaluacionOficial = ui.EditPeriodoEvaluacionOficial;
    EditDatosEvaluacionOficial = ui.EditDatosEvaluacionOficial;
    DBGridHomoProv = ui.DBGridHomoProv;
    DBGridHomoArti = ui.DBGridHomoArti;
    pbImprimir_ListadoHomologados = ui.pbImprimir_ListadoHomologados;
    pbImprimir_ProveedorHomologado = ui.pbImprimir_ProveedorHomologado;

    EditHomologado->SetDataSource(DataSource1);
    EditHomologado->SetDataField(QStringLiteral("Homologado"));
    // The field stores the words SI and NO, not a boolean, so the check box has to be told both.
    EditHomologado->SetValueChecked(QStringLiteral("SI"));
    EditHomologado->SetValueUnchecked(QStringLiteral("NO"));
    EditDatosHomologacion->SetDataSource(DataSource1);
    EditDatosHomologacion->SetDataField(QStringLiteral("DatosHomologacion"));
    // Typing is blocked so that the text keeps its Name=value lines; it is changed through the
    // editor that a double click opens.
    EditDatosHomologacion->SetReadOnly(true);
    // BuscarDatosDBEdit recognises this memo by its object name, which comes from the .ui form.
    // Renaming it there would leave the double click without effect.
    EditDatosHomologacion->OnDblClick = [this](QObject *s) { BuscarDatosDBEdit(s); };

    const auto fuente = [this](const char *nombre, TKRMTable *t) {
        auto *f = new TKRMDataSource(this);
        f->setObjectName(QString::fromLatin1(nombre));
        f->SetDataSet(t);
        return f;
    };
    // The two tables must already exist when the page is built, because their pointers are taken
    // here and not looked up again.
    DSHomoProv = fuente("DSHomoProv", HomoProv);
    DSHomoArti = fuente("DSHomoArti", HomoArti);
    const TColumnaRejilla certificados[] = {{"Linea", "Línea", 40},
                                    {"TipoHomologacion", "Tipo Homologación", 180},
                                    {"TipoCertificado", "Tipo Certificado", 180},
                                    {"FechaHomologacion", "Fecha Homolog.", 90},
                                    {"FechaRevision", "Fecha Revisión", 90}};
    CrearColumnasRejilla(DBGridHomoProv, DSHomoProv, certificados);
    const TColumnaRejilla articulos[] = {{"Linea", "Línea", 40},
                                 {"CodigoArticulo", "Artículo", 130},
                                 {"Descripcion", "Descripción", 250},
                                 {"FechaHomologacion", "Fecha Homologación", 110}};
    CrearColumnasRejilla(DBGridHomoArti, DSHomoArti, articulos);

    // New lines: the supplier's last line plus 1.
    const auto nuevaLinea = [this](TKRMTable *tabla, TKRMDBGrid *rejilla, int &contador) {
        tabla->BeforeInsert = [this, tabla, &contador](TDataSet *) {
            tabla->Last();
            contador = TModuloDatos::EsTablaVacia(tabla) ? 1 : tabla->FieldByName(QStringLiteral("Linea"))->AsInteger() + 1;
        };
        tabla->OnNewRecord = [this, tabla, rejilla, &contador](TDataSet *) {
            rejilla->SetSelectedIndex(0);
            // The code is read from the key edit as a number, the same form in which
            // LimitarHomologacion sets the range, so the new line falls inside it. An empty edit
            // gives 0.
            tabla->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(EditCodigo->text().trimmed().toInt());
            tabla->FieldByName(QStringLiteral("Linea"))->SetAsInteger(contador);
        };
        rejilla->OnKeyDown = [this, tabla](QObject *, int &Key, Qt::KeyboardModifiers Shift) {
            // The modifiers are compared as a whole: Ctrl+Shift+Delete does not count, nor does
            // Delete alone, which stays available for editing a cell.
            if (Key != Qt::Key_Delete || Shift != Qt::ControlModifier) return;
            // A key set to 0 counts as handled, so the grid does not also act on it.
            Key = 0;
            EliminarLineaHomologacion(tabla);
        };
    };
    nuevaLinea(HomoProv, DBGridHomoProv, ContadorCertificados);
    nuevaLinea(HomoArti, DBGridHomoArti, ContadorArticulos);
    DSHomoProv->OnDataChange = [this](QObject *, TField *campo) {
        // Each reload runs two queries, so changes in the date and number columns, which do not
        // feed the lists, are passed over. A null field stands for a change of the whole record.
        if (!campo || campo->FieldName() == QLatin1String("TipoHomologacion")
            || campo->FieldName() == QLatin1String("TipoCertificado"))
            CargarListasHomologacion();
    };
    DBGridHomoArti->OnDblClick = [this](QObject *) { DBGridHomoArtiDblClick(); };
    DBGridHomoArti->OnColExit = [this](QObject *) {
        // The check runs only on a line being edited, so moving through the grid raises no
        // warnings. Abort interrupts the column change when the article is refused.
        if (EnEdicion(HomoArti) && !ValidarDatos(DBGridHomoArti, DBGridHomoArti->SelectedField())) Abort();
    };
    // A line is never written with an article that the check refuses, whatever way it is posted.
    HomoArti->BeforePost = [this](TDataSet *) {
        // The line is still in edit state at this point, which the check requires to do its work,
        // and which lets it fill the description just before the line is written.
        if (!ComprobarArticuloHomologado(HomoArti->FieldByName(QStringLiteral("CodigoArticulo")))) Abort();
    };
    // LimitarHomologacion skips a table being edited, so its range may lag behind; changing the
    // inner page gives it another chance to be set.
    QObject::connect(PageControl2, &QTabWidget::currentChanged, this, [this](int) { LimitarHomologacion(); });
    pbImprimir_ListadoHomologados->OnClick = [this](QObject *s) { pbImprimir_ListadoHomologadosClick(s); };
    pbImprimir_ProveedorHomologado->OnClick = [this](QObject *s) { pbImprimir_ProveedorHomologadoClick(s); };
}

void TfCCOMPROV::LimitarHomologacion()
{
    const TField *codigo = Table1->Active() ? Table1->FindField(QStringLiteral("Codigo")) : nullptr;
    // A closed supplier table gives 0, so the lines are limited to that number and not to the
    // supplier shown before.
    const int numero = codigo ? codigo->AsInteger() : 0;
    // Both ends of the range are the same number: for supplier 12 it runs from 12 to 12. A table
    // with a line in edit is left alone, because a new range would move the cursor away from the
    // unfinished line.
    for (TKRMTable *t : {HomoProv, HomoArti})
        if (t->Active() && !EnEdicion(t)) t->SetRange({TVarRec(numero)}, {TVarRec(numero)});
}

// ---- Evaluation ----------------------------------------------------------------------------------

void TfCCOMPROV::MostrarEvaluacion()
{
    // Both periods share this start and differ only in their end. If a parameter is missing its
    // date is blank in the caption, and 0 is what reaches the rating.
    const TDateTime desde = FechaCalidad("DesdeFechaEvalProveedor");
    const TDateTime hoy = Date();
    const TDateTime oficial = FechaCalidad("FechaOficialEvalProveedor");
    EditPeriodoEvaluacion->SetCaption(
        TextoPeriodo(QStringLiteral("Evaluación Contínua en el período $DesdeFecha - $HastaFecha ..."), desde, hoy));
    EditPeriodoEvaluacionOficial->SetCaption(TextoPeriodo(
        QStringLiteral("Evaluación Oficial en el período $DesdeFecha - $HastaFecha ..."), desde, oficial));
    const TField *codigo = Table1->Active() ? Table1->FindField(QStringLiteral("Codigo")) : nullptr;
    const int proveedor = codigo ? codigo->AsInteger() : 0;
    MostrarCategoria(EditDatosEvaluacion, proveedor, desde, hoy);
    MostrarCategoria(EditDatosEvaluacionOficial, proveedor, desde, oficial);
}

void TfCCOMPROV::MostrarCategoria(TLabel *Etiqueta, int Proveedor, TDateTime Desde, TDateTime Hasta)
{
    // Without a company there is no quality module to rate the supplier.
    if (!MDCalidad) {
        Etiqueta->SetCaption(QString());
        return;
    }
    // The call returns the category and hands back the index through this variable.
    double iqs = 0;
    const QString categoria = MDCalidad->CategoriaProveedor(Proveedor, Desde, Hasta, iqs);
    Etiqueta->SetCaption(TModuloDatos::GetMsgIdioma(QStringLiteral("Categoría $Categoria, Indice IQS = $IndiceIQS"),
                                                    QStringLiteral("Categoria=") + categoria
                                                        + QStringLiteral("\r\nIndiceIQS=") + FormatearNumero(5, iqs)));
    // Grey for no category, the look's text colour for the good ones, red for the others. The
    // look's style sheet paints labels over their palette: the colour goes into the label's own.
    QColor color;
    if (categoria == QLatin1String("?")) {
        // This case has to come first: "?" sorts before "C", so the next comparison would paint a
        // supplier without category as a good one.
        color = ColorLegible(kGris);
    } else if (categoria < QLatin1String("C")) {
        // The comparison is alphabetical, so A and B, or a longer text such as "B2", take the
        // normal colour, while C and whatever sorts after it turn red.
        int normal = clWindowText;
        try {
            if (fGENEINIC) normal = fGENEINIC->GetStyleSystemColor(clWindowText);
        } catch (const std::exception &) {
            // without looks the system's text colour stays
        }
        color = QColorDeColor(normal);
    } else {
        color = ColorLegible(clRed);
    }
    // The name has the form #rrggbb that style sheets accept. It is set on each call, so the
    // colour of the previous supplier does not remain.
    Etiqueta->setStyleSheet(QStringLiteral("color: ") + color.name());
}

// ---- Pick lists ----------------------------------------------------------------------------------

void TfCCOMPROV::CargarListasHomologacion()
{
    // The names serve both as grid fields and as column names in the query, so they must match the
    // table exactly.
    for (const char *campo : {"TipoHomologacion", "TipoCertificado"}) {
        TColumn *columna = DBGridHomoProv->Columns().ColumnOfField(QString::fromLatin1(campo));
        // A column taken out of the grid is skipped without querying for it.
        if (!columna) continue;
        const QString valores = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT DISTINCT(") + QString::fromLatin1(campo) + QStringLiteral(") FROM HOMOPROV"),
            QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        // The query returns one value per line, so "A", a line break and "B" give a list of two.
        // Its failures arrive as text starting with "Error" and must not be offered as a choice.
        // The empty text is tested separately because split would turn it into a list with one
        // blank entry.
        columna->SetPickList(valores.startsWith(QLatin1String("Error")) || valores.isEmpty()
                                 ? QStringList()
                                 : valores.split(QStringLiteral("\r\n")));
    }
}

// ---- Article check, search and deletion ----------------------------------------------------------

bool TfCCOMPROV::ComprobarArticuloHomologado(TField *Campo)
{
    // Other columns pass unchecked, and so does a line that is not being edited, where the
    // description could not be written.
    if (!Campo || Campo->FieldName() != QLatin1String("CodigoArticulo") || !EnEdicion(HomoArti)) return true;
    if (EnEdicion(Table1) || EnEdicion(HomoProv)) return true;
    const QString articulo = Campo->AsString();
    // An empty article is accepted here; this check only judges a code that has been entered.
    if (articulo.isEmpty()) return true;
    // Existence is tested before the approval condition so that a mistyped code gets its own
    // message. Without ModuloDatos the code cannot be confirmed and is refused too.
    if (!ModuloDatos || !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ARTICULO"), articulo, QString())) {
        MensajeSegunSilencio(QStringLiteral("No existe el Artículo"));
        return false;
    }
    const auto valor = [&articulo](const char *columna) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ") + QString::fromLatin1(columna)
                                                                 + QStringLiteral(" FROM ARTICULO WHERE Codigo = ")
                                                                 + Entrecomillar(articulo),
                                                             QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        // A failed query becomes an empty text. For Homologable that is not SI, so an article
        // whose mark cannot be read is refused.
        return r.startsWith(QLatin1String("Error")) ? QString() : r;
    };
    if (valor("Homologable") != QLatin1String("SI")) {
        MensajeSegunSilencio(QStringLiteral("¡Artículo No Homologable!"));
        return false;
    }
    // The description is copied into the line on each accepted check, replacing what was there, so
    // it follows a change of article.
    HomoArti->FieldByName(QStringLiteral("Descripcion"))->SetAsString(valor("Descripcion"));
    return true;
}

void TfCCOMPROV::DBGridHomoArtiDblClick()
{
    // The line enters edit mode before the column is looked at, so a double click on any column
    // starts editing; only the article column goes on to the search.
    if (!EnEdicion(HomoArti)) {
        try {
            HomoArti->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    const TColumn *columna = DBGridHomoArti->SelectedColumn();
    if (!columna || columna->FieldName() != QLatin1String("CodigoArticulo")) return;
    // The picked code is not judged here: leaving the column and posting the line both run
    // ComprobarArticuloHomologado on it.
    const Variant elegido = BuscarRegistro(QStringLiteral("ARTICULO"), 0, QString());
    if (elegido.isArray() && elegido.count() > 0)
        HomoArti->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(elegido[0].toString());
}

void TfCCOMPROV::EliminarLineaHomologacion(TKRMTable *Tabla)
{
    // A line being edited has to be posted or cancelled first, and an empty table has no line to
    // delete.
    if (EnEdicion(Tabla) || TModuloDatos::EsTablaVacia(Tabla)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"), respuesta);
    // Only the exact answer SI deletes; an empty or different one leaves the line in place.
    if (respuesta != QLatin1String("SI")) return;
    try {
        // The other lines keep their numbers: deleting 3 from 1 to 5 leaves a gap and the next new
        // line is 6, whereas deleting 5 lets the next one take 5 again.
        Tabla->Delete();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea!"));
    }
}

// ---- Listings ------------------------------------------------------------------------------------

void TfCCOMPROV::pbImprimir_ListadoHomologadosClick(QObject *)
{
    if (!ModuloDatos
        || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Listado de Proveedores Homologados")))
        return;
    // The supplier of the current certificate; without certificates the listing keeps its
    // own defaults.
    const int proveedor = HomoProv->Active() && !TModuloDatos::EsTablaVacia(HomoProv)
                              ? HomoProv->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger()
                              : 0;
    // The listing takes its limits from these variables, so they have to be set before
    // LlamarPrograma opens it. The same number at both ends limits it to one supplier.
    ListadoHomologadosDesdeProveedor = proveedor;
    ListadoHomologadosHastaProveedor = proveedor;
    // These limits are wide enough to take in practically any date, so the supplier is what
    // narrows the listing. The texts are written day first and need a date format that reads them
    // so.
    ListadoHomologadosDesdeFechaHomologacion = StrToDate(QStringLiteral("1/1/1900"));
    ListadoHomologadosHastaFechaHomologacion = StrToDate(QStringLiteral("31/12/9940"));
    ListadoHomologadosHastaFechaRevision = StrToDate(QStringLiteral("31/12/9940"));
    ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMLDH1"), QStringLiteral("fCCOMLDH1"), QStringLiteral("Create"));
}

void TfCCOMPROV::pbImprimir_ProveedorHomologadoClick(QObject *)
{
    if (!ModuloDatos
        || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual,
                                                  QStringLiteral("Listado de Artículos Homologados por Proveedor")))
        return;
    // Here the supplier comes from the key edit and not from a detail line, so the listing is
    // limited to the supplier on screen even when it has no approved articles. An empty edit gives
    // 0.
    ListadoArticulosHomologadosDesdeProveedor = EditCodigo->text().trimmed().toInt();
    ListadoArticulosHomologadosHastaProveedor = ListadoArticulosHomologadosDesdeProveedor;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMLDH2"), QStringLiteral("fCCOMLDH2"), QStringLiteral("Create"));
}
