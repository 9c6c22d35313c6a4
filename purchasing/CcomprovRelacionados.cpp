// TfCCOMPROV: the supplier's related records: its contact persons (grid and form), its analysis
// groups (grid, search, multiple selection, copy to and removal from every active supplier), its
// article terms rows in the view-detail grid, and its mail and web addresses.
#include "purchasing/Ccomprov.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/RejillaGruposAnalisis.h"
#include "genew/dialogos/Genecont.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/PaginaControles.h"
#include "genew/datos/TablaCamposCalculados.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// SeleccionMultipleGA1 starts with this caption, in step with the copy and removal entries, which
// start disabled.
const QString kSeleccionDesactivada = QStringLiteral("&Selección Múltiple de GA (Desactivada)");

// Each CRLF-separated line gives a column's title, field and width, as in "D1,DtoLinea1,30". The
// field names must be among those selected by the statement in
// pbVer_EspecificacionesPorArticuloClick.
const QString kColumnasEspecificaciones = QStringLiteral(
    "Artículo,CodigoArticulo,75\r\nDescripción,Descripcion,250\r\nC.Alternativo,CodigoAlternativo,75\r\n"
    "P.Compra,PrecioCompra,75\r\nD1,DtoLinea1,30\r\nD2,DtoLinea2,30\r\nD3,DtoLinea3,30");

// Captions and hints are read as UTF-8 because they carry accents, while the object name is plain
// Latin-1. The button comes without a click handler; CrearRelacionados connects its buttons at the
// end.
TSpeedButton *CcomprovBoton(QWidget *padre, const char *nombre, const char *texto, const char *pista)
{
    auto *b = new TSpeedButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(QString::fromUtf8(texto));
    b->SetHint(QString::fromUtf8(pista));
    return b;
}

// Adds the widgets below the page's own controls (the page keeps its grid layout); the last
// widgets added take the remaining height.
void CcomprovAlPie(QWidget *pagina, QWidget *contenido, bool ocupaAltura)
{
    // A page with another kind of layout just gets the content appended, and ocupaAltura then has
    // no effect.
    auto *rejilla = qobject_cast<QGridLayout *>(pagina->layout());
    if (!rejilla) {
        if (pagina->layout()) pagina->layout()->addWidget(contenido);
        return;
    }
    // rowCount() is the first free row: in a grid of 6 rows, numbered 0 to 5, the content goes
    // into row 6 and spans all columns.
    const int fila = rejilla->rowCount();
    if (ocupaAltura)
        for (int r = 0; r < fila; ++r) rejilla->setRowStretch(r, 0);
    // When the height is wanted, the earlier rows have just lost their stretch, so the new row
    // alone grows. A later call with ocupaAltura false leaves this untouched, and so the analysis
    // groups keep the height when the mail and web buttons are added below them.
    rejilla->addWidget(contenido, fila, 0, 1, rejilla->columnCount());
    if (ocupaAltura) rejilla->setRowStretch(fila, 1);
}

} // namespace

// Creates the controls for the related records and connects them to the form's tables. The pages
// TabComercial and TabGeneral and the tables Contactos and GrupoAnalisis must exist already. The
// data sources and the menu belong to the form, the other controls to their panels, so Qt destroys
// them along with their owners.
void TfCCOMPROV::CrearRelacionados()
{
    // Contact persons, page "Comercial".
    DSContactos = new TKRMDataSource(this);
    DSContactos->setObjectName(QStringLiteral("DSContactos"));
    DSContactos->SetDataSet(Contactos);
    auto *contactos = new QWidget(TabComercial);
    auto *columnaContactos = new QVBoxLayout(contactos);
    columnaContactos->setContentsMargins(0, 0, 0, 0);
    auto *tituloContactos = new TLabel(contactos);
    tituloContactos->SetCaption(QStringLiteral("Otras Personas de Contacto"));
    pbUsuarios_OtrosContactos = CcomprovBoton(contactos, "pbUsuarios_OtrosContactos", "...",
                                              "Agregar o Modificar Datos de Personas de Contacto");
    pbVer_EspecificacionesPorArticulo = CcomprovBoton(contactos, "pbVer_EspecificacionesPorArticulo", "Especificaciones",
                                                      "Ver Especificaciones del Proveedor por Artículo");
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(tituloContactos, 1);
    cabecera->addWidget(pbUsuarios_OtrosContactos);
    cabecera->addWidget(pbVer_EspecificacionesPorArticulo);
    columnaContactos->addLayout(cabecera);
    DBGridContacto = new TKRMDBGrid(contactos);
    DBGridContacto->setObjectName(QStringLiteral("DBGridContacto"));
    // The contacts grid only displays; contacts are changed through the dialog behind
    // pbUsuarios_OtrosContactos.
    DBGridContacto->SetReadOnly(true);
    const TColumnaRejilla columnasContacto[] = {{"Nombre", "Nombre", 150},
                                                {"Telefono", "Teléfono", 90},
                                                {"Cargo", "Cargo/Ocupación", 120},
                                                {"DirecCorreoElectronico", "Direc. Correo Electrónico", 180}};
    CrearColumnasRejilla(DBGridContacto, DSContactos, columnasContacto);
    columnaContactos->addWidget(DBGridContacto);
    CcomprovAlPie(TabComercial, contactos, true);

    // Analysis groups, page "General".
    if (auto *grupos = qobject_cast<TTablaCamposCalculados *>(GrupoAnalisis)) {
        // The second field names the first one in its last argument, so CategoriaGA has to be
        // added before DescripcionGA. Both are columns of the grid built further down, and their
        // values come from GrupoAnalisisCalcFields.
        grupos->AgregarCampoCalculado(QStringLiteral("CategoriaGA"), TFieldType::ftString, 30, QStringLiteral("GrupoAnalisis"));
        grupos->AgregarCampoCalculado(QStringLiteral("DescripcionGA"), TFieldType::ftString, 100, QStringLiteral("CategoriaGA"));
    }
    GrupoAnalisis->OnCalcFields = [this](TDataSet *) { GrupoAnalisisCalcFields(); };
    // Ties a new row to the supplier on screen through the table name and the supplier's code,
    // which the user never types in the grid. DBGridGA is created further down, but the lambda
    // reads the field only when a record is added, so no row may be inserted until this method has
    // finished.
    GrupoAnalisis->OnNewRecord = [this](TDataSet *) {
        GrupoAnalisis->FieldByName(QStringLiteral("NombreTabla"))->SetAsString(TModuloDatos::NombreTablaOriginal(Table1->TableName()));
        GrupoAnalisis->FieldByName(QStringLiteral("ClaveTabla"))->SetAsString(CodigoProveedor());
        // Puts the cursor on the group code, the only column the grid lets the user type in.
        DBGridGA->SetSelectedIndex(0);
    };
    DSGrupoAnalisis = new TKRMDataSource(this);
    DSGrupoAnalisis->setObjectName(QStringLiteral("DSGrupoAnalisis"));
    DSGrupoAnalisis->SetDataSet(GrupoAnalisis);
    auto *gruposPanel = new QWidget(TabGeneral);
    auto *columnaGrupos = new QVBoxLayout(gruposPanel);
    columnaGrupos->setContentsMargins(0, 0, 0, 0);
    auto *tituloGrupos = new TLabel(gruposPanel);
    tituloGrupos->SetCaption(QStringLiteral("Grupos de Análisis"));
    columnaGrupos->addWidget(tituloGrupos);
    DBGridGA = new TKRMDBGrid(gruposPanel);
    DBGridGA->setObjectName(QStringLiteral("DBGridGA"));
    DBGridGA->setToolTip(QStringLiteral("Pulsar FLECHA ABAJO para agregar registros aquí"));
    const TColumnaRejilla columnasGrupos[] = {
        {"GrupoAnalisis", "G.A.", 70}, {"CategoriaGA", "Categoría", 140}, {"DescripcionGA", "Descripción", 260}};
    CrearColumnasRejilla(DBGridGA, DSGrupoAnalisis, columnasGrupos);
    // Starts at 1 to leave the code column editable. The category and description are calculated
    // from that code, so they are read-only.
    for (int i = 1; i < DBGridGA->Columns().Count(); ++i) DBGridGA->Columns()[i]->SetReadOnly(true);
    columnaGrupos->addWidget(DBGridGA);
    CcomprovAlPie(TabGeneral, gruposPanel, true);
    DBGridGA->OnDblClick = [this](QObject *s) { DBGridGADblClick(s); };

    PopupMenuGA = new TPopupMenu(this);
    PopupMenuGA->setObjectName(QStringLiteral("PopupMenuGA"));
    // Creates a menu entry, appends it to PopupMenuGA and returns it. The name and the handler may
    // both be null, as for the separator, whose caption is "-". The method pointer is captured by
    // value because the click comes long after this call has returned.
    const auto item = [this](const char *nombre, const QString &titulo, void (TfCCOMPROV::*clic)(QObject *)) {
        auto *m = new TMenuItem(this);
        if (nombre) m->setObjectName(QString::fromLatin1(nombre));
        m->SetCaption(titulo);
        if (clic) m->OnClick = [this, clic](QObject *s) { (this->*clic)(s); };
        PopupMenuGA->Items()->Add(m);
        return m;
    };
    SeleccionMultipleGA1 = item("SeleccionMultipleGA1", kSeleccionDesactivada, &TfCCOMPROV::SeleccionMultipleGA1Click);
    item(nullptr, QStringLiteral("-"), nullptr);
    CopiarGAsaotrosProveedores1 = item("CopiarGAsaotrosProveedores1", QStringLiteral("Copiar GAs a otros Proveedores"),
                                       &TfCCOMPROV::CopiarGAsaotrosProveedores1Click);
    EliminarGAsenProveedores1 = item("EliminarGAsenProveedores1", QStringLiteral("Eliminar GAs en Proveedores"),
                                     &TfCCOMPROV::EliminarGAsenProveedores1Click);
    // Copying and removing work on a multiple selection, which is off at the start.
    // SeleccionMultipleGA1Click passes both entries along so that they can change together with
    // that mode.
    CopiarGAsaotrosProveedores1->SetEnabled(false);
    EliminarGAsenProveedores1->SetEnabled(false);
    DBGridGA->SetPopupMenu(PopupMenuGA);

    // Mail and web, page "General".
    auto *direcciones = new QWidget(TabGeneral);
    auto *filaDirecciones = new QHBoxLayout(direcciones);
    filaDirecciones->setContentsMargins(0, 0, 0, 0);
    pbIrA_CorreoElectronico = CcomprovBoton(direcciones, "pbIrA_CorreoElectronico", "Correo", "Abrir el Correo Electrónico");
    pbIrA_PaginaWeb = CcomprovBoton(direcciones, "pbIrA_PaginaWeb", "Web", "Abrir la Página Web");
    filaDirecciones->addStretch(1);
    filaDirecciones->addWidget(pbIrA_CorreoElectronico);
    filaDirecciones->addWidget(pbIrA_PaginaWeb);
    // Added after the groups panel so that it lies beneath it, and without claiming height, which
    // leaves the stretch with the grid.
    CcomprovAlPie(TabGeneral, direcciones, false);

    pbUsuarios_OtrosContactos->OnClick = [this](QObject *s) { pbUsuarios_OtrosContactosClick(s); };
    pbVer_EspecificacionesPorArticulo->OnClick = [this](QObject *s) { pbVer_EspecificacionesPorArticuloClick(s); };
    pbIrA_CorreoElectronico->OnClick = [this](QObject *s) { pbIrA_CorreoElectronicoClick(s); };
    pbIrA_PaginaWeb->OnClick = [this](QObject *s) { pbIrA_PaginaWebClick(s); };
}

void TfCCOMPROV::pbUsuarios_OtrosContactosClick(QObject *)
{
    // The dialog receives the table name and the supplier's code. A false result ends the method
    // here, with no refresh of the form.
    if (!MostrarPersonasContacto(this, Table1->TableName(), CodigoProveedor())) return;
    // The refresh is skipped when there is no main form, but LimitarDetalles runs in both cases,
    // and after the refresh, so it acts on the tables in their final state.
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QString());
    LimitarDetalles();
}

void TfCCOMPROV::GrupoAnalisisCalcFields()
{
    // Called through OnCalcFields, so it may run many times while rows are loaded or edited;
    // anything added here should stay quick and must not move the table's record.
    grupos_analisis::CalcularCampos(GrupoAnalisis);
}

void TfCCOMPROV::DBGridGADblClick(QObject *)
{
    // The menu entry is passed along with the grid and the table, so the shared routine has the
    // selection mode at hand. The last argument is the word for this kind of owner, here a
    // supplier.
    grupos_analisis::ElegirGrupo(SeleccionMultipleGA1, DBGridGA, GrupoAnalisis, QStringLiteral("Proveedor"));
}

void TfCCOMPROV::SeleccionMultipleGA1Click(QObject *)
{
    grupos_analisis::AlternarSeleccionMultiple(SeleccionMultipleGA1, DBGridGA, GrupoAnalisis, CopiarGAsaotrosProveedores1,
                                               EliminarGAsenProveedores1);
}

void TfCCOMPROV::CopiarGAsaotrosProveedores1Click(QObject *)
{
    grupos_analisis::CopiarSeleccionados(Table1, DBGridGA);
    // The copy may have changed group rows, so the detail tables are limited again to the supplier
    // on screen; the removal below ends the same way.
    LimitarDetalles();
}

void TfCCOMPROV::EliminarGAsenProveedores1Click(QObject *)
{
    grupos_analisis::EliminarSeleccionados(Table1, DBGridGA);
    LimitarDetalles();
}

// Fills a general detail dialog with the supplier's article terms and shows it modally. The order
// matters: detach the grid, define its columns, open the query, and only then connect the data and
// show the dialog.
void TfCCOMPROV::pbVer_EspecificacionesPorArticuloClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TfGENEVDET"));
    // Only a number reaches the SQL text and the window title. With the table closed it is 0, and
    // the query looks for supplier 0.
    const QString codigo = QString::number(Table1->Active() ? Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger() : 0);
    fGENEVDET = new TfGENEVDET(QCoreApplication::instance());
    // QPointer turns null by itself if the dialog is destroyed elsewhere, and deleting a null
    // pointer does nothing, so the delete in the error path cannot hit the same dialog twice.
    QPointer<TfGENEVDET> detalle = fGENEVDET;
    detalle->setWindowTitle(QStringLiteral("Especificaciones de Artículos del Proveedor: ") + codigo);
    // With no data source attached, the grid's columns can be cleared and replaced without regard
    // to any data set.
    detalle->DBGrid1->SetDataSource(nullptr);
    detalle->DBGrid1->Columns().Clear();
    ModuloDatos->AgregarColumnasDBGrid(kColumnasEspecificaciones, detalle->DBGrid1);
    detalle->QueryDetalle->Close();
    // With no main form or no database the name is left empty, and opening the query then decides
    // whether that works.
    detalle->QueryDetalle->SetDatabaseName(fGENEINIC && fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
    // No column is taken from ARTICULO; the join is there as a filter, since terms whose article
    // code is not in that table give no row.
    detalle->QueryDetalle->SetSQLText(
        QStringLiteral("SELECT E.CodigoArticulo, E.Descripcion, E.CodigoAlternativo, E.PrecioCompra, E.DtoLinea1, E.DtoLinea2, "
                       "E.DtoLinea3 FROM PROVARTI E JOIN ARTICULO A ON E.CodigoArticulo = A.Codigo WHERE E.CodigoProveedor = ")
        + codigo);
    try {
        detalle->QueryDetalle->Open();
    } catch (const std::exception &e) {
        // The dialog has not been shown yet, so it is removed before the message appears and the
        // user sees only the reason. Exceptions not derived from std::exception are not caught
        // here and go on to the caller.
        delete detalle.data();
        MensajeSegunSilencio(QStringLiteral("¡Imposible ejecutar la sentencia SQL!. Motivo: ") + QString::fromUtf8(e.what()));
        return;
    }
    // Data set and grid are joined only after a successful Open, so the columns defined above meet
    // fields that already exist.
    detalle->DataSource1->SetDataSet(detalle->QueryDetalle);
    detalle->DBGrid1->SetDataSource(detalle->DataSource1);
    detalle->ShowModal();
}

void TfCCOMPROV::pbIrA_CorreoElectronicoClick(QObject *)
{
    // The module is checked before the table is read, so its absence is reported by name instead
    // of ending in a null pointer call. The web button below follows the same pattern with its own
    // field.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.AbrirCorreoElectronico"));
    ModuloDatos->AbrirCorreoElectronico(Table1->FieldByName(QStringLiteral("DirecCorreoElectronico"))->AsString());
}

void TfCCOMPROV::pbIrA_PaginaWebClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.AbrirPaginaWeb"));
    ModuloDatos->AbrirPaginaWeb(Table1->FieldByName(QStringLiteral("DirecPaginaWeb"))->AsString());
}
